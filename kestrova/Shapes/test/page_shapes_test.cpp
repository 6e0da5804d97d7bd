// The Notes page on a real window: the library it starts with, the reorder rules by drops on
// the list, copy and paste (also after the copied note is gone), deleting, notes dragged with
// the real mouse onto the screen and within the list, Save As and Load through the real file
// dialogs giving the same bytes, Close All from a note's menu, the edit refusals, the list's
// menu and renaming.
#include "NotesTestSupport.h"
#include "AppFiles.h"
#include "Options.h"
#include "Shapes/PageShapes.h"
#include "Shapes/Shape.h"
#include "Shapes/ShapeEditSheet.h"
#include "TestFolder.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <memory>
#include <thread>

namespace
{

// A library file of five round notes named N0 ... N4.
void WriteFiveNotes(LPCTSTR pszPath)
{
    CShapeLibrary library;
    for (int i = 0; i < 5; ++i) {
        CShape* pShape = new CShape;
        CString strName;
        strName.Format(_T("N%d"), i);
        pShape->SetName(strName);
        // The notes stand in a staggered row, each 160 x 100 and 40 further right: N0 starts at x
        // = 100, N4 at 260.
        ASSERT_TRUE(pShape->CreateShape(strName, NULL, FALSE, NULL, CRect(100 + 40 * i, 500, 260 + 40 * i, 600)));
        library.AppendShape(pShape);
    }
    ASSERT_TRUE(library.Save2(pszPath));
}

class NotesPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strLibrary = m_folder.File(_T("five.shp"));
        WriteFiveNotes(m_strLibrary);
        // The path has to be in the options before Open, because the page loads its library from
        // there. The host window starts at x = 1100, which leaves the screen point the drag test
        // drops on uncovered.
        g_Options.put_ShapeLibPath(m_strLibrary);
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), "Notes host",
                                    WS_POPUP | WS_VISIBLE, 1100, 100, 520, 300, NULL, NULL));
    }
    void TearDown() override
    {
        // The notes must stop finding the page before it goes, and the page goes before the host
        // window that is its parent.
        SetTestNotesPage(NULL);
        m_page.reset();
        m_host.DestroyWindow();
        g_Options.put_ShapeLibPath(_T(""));
    }
    void Open()
    {
        // Can be called again within a test: the new page is constructed first, then the old one
        // is deleted. The window is registered at the end, once it exists.
        m_page.reset(new CPageShapes);
        ASSERT_TRUE(m_page->Create(IDD_PAGE_SHAPES, &m_host));
        m_page->MoveWindow(0, 0, 520, 300);
        m_page->ShowWindow(SW_SHOW);
        m_page->UpdateWindow();
        SetTestNotesPage(m_page->m_hWnd);
        Pump(50);
    }
    CListCtrl& List() { return m_page->GetList(); }
    std::string Names()
    {
        std::string str;
        for (int i = 0; i < List().GetItemCount(); ++i)
            str += std::string(i ? " " : "") + (LPCTSTR)List().GetItemText(i, 0);
        return str;
    }
    std::vector<int> Selected()
    {
        std::vector<int> items;
        // GetNextSelectedItem returns the current item and moves the position on, so the indexes
        // come out ascending and can be compared with a plain list.
        for (POSITION pos = List().GetFirstSelectedItemPosition(); pos != NULL;)
            items.push_back(List().GetNextSelectedItem(pos));
        return items;
    }
    void Select(const std::vector<int>& items)
    {
        // Item -1 addresses all items, so the old selection is cleared first; an empty vector
        // leaves nothing selected.
        List().SetItemState(-1, 0, LVIS_SELECTED);
        for (int i : items)
            List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Sent, not posted: the command has been carried out when this returns, and its result can be
    // checked at once.
    void Command(UINT nId) { m_page->SendMessage(WM_COMMAND, nId); }
    // The list keeps the pointer to the note as item data. It is good only as long as the note is
    // in the library, so tests ask again after deleting or reordering.
    CShape* Note(int nItem) { return (CShape*)List().GetItemData(nItem); }
    CPoint ItemCentre(int nItem)
    {
        CRect rect;
        List().GetItemRect(nItem, &rect, LVIR_ICON);
        // Aims at the icon, and converts to screen coordinates because the real mouse works in
        // those.
        CPoint pt = rect.CenterPoint();
        List().ClientToScreen(&pt);
        return pt;
    }
    // The real mouse pressed at one point and let go at another, by small steps. The first
    // steps come with the press, so the list sees a drag when it looks for one.
    void Drag(CPoint ptFrom, CPoint ptTo)
    {
        MouseTo(ptFrom);
        Pump(50);
        MouseButton(TRUE, TRUE);
        for (int i = 1; i <= 3; ++i)
            MouseTo(CPoint(ptFrom.x + 4 * i, ptFrom.y + 4 * i));
        Pump(50);
        for (int i = 1; i <= 10; ++i) {
            // Multiplying before dividing makes the tenth step land exactly on ptTo, whatever the
            // distance.
            MouseTo(CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / 10, ptFrom.y + (ptTo.y - ptFrom.y) * i / 10));
            Pump(20);
        }
        MouseButton(TRUE, FALSE);
        Pump(150);
    }

    // Members are destroyed in reverse order, so the scratch folder goes last, after the page that
    // works with a file in it.
    CScratchFolder m_folder;
    CString m_strLibrary;
    CWnd m_host;
    std::unique_ptr<CPageShapes> m_page;
};

TEST_F(NotesPage, StartsWithTheRememberedLibraryOrTheShippedOne)
{
    Open();
    EXPECT_EQ(Names(), "N0 N1 N2 N3 N4");
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(m_page->GetLibrary().m_hOwner, m_page->GetOwnerWindow());
    // The notes' owner is a window that itself stays hidden, so notes can stand on the screen
    // without a visible parent.
    EXPECT_EQ(::GetWindow(Note(0)->m_hWnd, GW_OWNER), m_page->GetOwnerWindow());
    EXPECT_FALSE(::IsWindowVisible(m_page->GetOwnerWindow()));

    g_Options.put_ShapeLibPath(_T(""));
    Open();
    EXPECT_EQ(m_page->GetLibrary().GetPath(), GetAppFolder() + _T("\\default.shp"));
    EXPECT_GE(List().GetItemCount(), 5);

    g_Options.put_ShapeLibPath(m_folder.File(_T("missing.shp")));
    // A remembered file that is missing brings exactly one box, and the page still opens, with an
    // empty list.
    std::vector<std::string> boxes = BoxesShownWhile([&] { Open(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Could not load notes library!"), std::string::npos);
    EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(NotesPage, DroppedItemsMoveAfterTheTarget)
{
    Open();
    struct Case {
        std::vector<int> selected;
        int nTarget;
        const char* pszOrder;
        std::vector<int> selectedAfter;
    };
    // The selected notes move as a block to just after the target and stay selected at their new
    // places: {0, 1} dropped on 3 leaves N2 N3 in front and gives the selection {2, 3}. A target
    // from the first to the last selected item changes nothing, even if it is not selected itself,
    // as with {0, 2} on 1.
    const Case cases[] = {
        {{0, 1}, 3, "N2 N3 N0 N1 N4", {2, 3}}, {{0, 1}, 1, "N0 N1 N2 N3 N4", {0, 1}}, // onto its own item
        {{0, 2}, 1, "N0 N1 N2 N3 N4", {0, 2}},                                        // between its first and last
        {{1}, -1, "N0 N2 N3 N4 N1", {4}},                                             // empty space: to the end
        {{3, 4}, 0, "N0 N3 N4 N1 N2", {1, 2}}, {{}, 2, "N0 N1 N2 N3 N4", {}},
        {{4}, 9, "N0 N1 N2 N3 N4", {4}}, // past the end is the last item: its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszOrder);
        // The cases reorder the library itself, so each starts from the file again; the list holds
        // the old notes until it is refilled.
        m_page->GetLibrary().Load(m_strLibrary);
        m_page->GetLibrary().FillListCtrl(&List());
        Select(c.selected);
        m_page->DropItems(c.nTarget);
        EXPECT_EQ(Names(), c.pszOrder);
        EXPECT_EQ(Selected(), c.selectedAfter);
    }
}

TEST_F(NotesPage, PastedNotesAreTheirOwnAndOutliveTheirSource)
{
    Open();
    Select({1});
    Command(ID_LIST_COPY);
    ASSERT_EQ(m_page->GetCopyList().size(), 1u);
    // The name is taken from the copy, not assumed to be N1, and is read before the source is
    // deleted, so the later checks do not depend on how copies are named.
    CString strCopy = m_page->GetCopyList()[0]->GetName();
    // The copied note goes; its copy stays.
    Command(ID_LIST_DELETESHAPE);
    EXPECT_EQ(Names(), "N0 N2 N3 N4");
    // The selection stays at the index of the deleted note, where N2 has moved up.
    EXPECT_EQ(Selected(), std::vector<int>{1});
    Select({0});
    Command(ID_LIST_PASTE);
    // A note is pasted right after the selected one and becomes the selection itself.
    EXPECT_EQ(Names(), std::string("N0 ") + (LPCTSTR)strCopy + " N2 N3 N4");
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // Pasted again: another note of its own.
    Select({0});
    Command(ID_LIST_PASTE);
    ASSERT_EQ(List().GetItemCount(), 6);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // Both pastes went in after item 0, so the later one stands at 1 and has pushed the earlier
    // one to 2.
    CShape* pSecond = Note(1);
    CShape* pFirst = Note(2);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_NE(pFirst, m_page->GetCopyList()[0]);
    EXPECT_TRUE(m_page->GetLibrary().GetShapeInfo(1)->bOwned);
    EXPECT_TRUE(m_page->GetLibrary().GetShapeInfo(2)->bOwned);
    // Each stands alone: one deleted, the other whole, the library saved.
    Select({1});
    Command(ID_LIST_DELETESHAPE);
    EXPECT_EQ(List().GetItemCount(), 5);
    // With the second paste deleted, the first moves back to index 1 and must be the same object
    // with its name intact; pSecond may no longer be used from here.
    EXPECT_EQ(Note(1), pFirst);
    EXPECT_EQ(pFirst->GetName(), strCopy);
    EXPECT_TRUE(m_page->GetLibrary().Save2(m_folder.File(_T("pasted.shp"))));

    // Nothing selected: after the last item; an empty library takes nothing.
    Select({});
    Command(ID_LIST_PASTE);
    EXPECT_EQ(List().GetItemText(List().GetItemCount() - 1, 0), strCopy);
    Click(m_page->m_hWnd, IDC_SHAPES_NEW_LIBRARY);
    EXPECT_EQ(List().GetItemCount(), 0);
    // The copy list still holds a note here, so it is the empty library that makes the paste do
    // nothing.
    Command(ID_LIST_PASTE);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(m_page->GetLibrary().GetCount(), 0);
}

TEST_F(NotesPage, DeletingTheLastItemSelectsTheNewLast)
{
    Open();
    Select({4});
    Command(ID_LIST_DELETESHAPE);
    EXPECT_EQ(Names(), "N0 N1 N2 N3");
    // Index 4 no longer exists, so the selection falls back to the new last item, 3.
    EXPECT_EQ(Selected(), std::vector<int>{3});
    EXPECT_TRUE(m_page->GetLibrary().IsModified());
    Select({0, 1, 2});
    Command(ID_LIST_DELETESHAPE);
    EXPECT_EQ(Names(), "N3");
    // After several deletions the place of the first one counts: 0, 1 and 2 go, and N3 takes index
    // 0.
    EXPECT_EQ(Selected(), std::vector<int>{0});
}

TEST_F(NotesPage, NotesDraggedOntoTheScreenStandThereInASteppedRow)
{
    Open();
    Select({0, 1, 2});
    Drag(ItemCentre(0), CPoint(500, 400));
    std::vector<CPoint> centres;
    for (int i = 0; i < 3; ++i) {
        // Dropping on the screen leaves the note in the list and puts one clone of it on the
        // screen; this holds for the whole selection, not just the item under the mouse.
        const std::vector<CShape*>& clones = Note(i)->GetClones();
        ASSERT_EQ(clones.size(), 1u) << i;
        EXPECT_TRUE(clones[0]->IsWindowVisible());
        CRect rect;
        clones[0]->GetWindowRect(&rect);
        centres.push_back(rect.CenterPoint());
    }
    // Centre number i lies at the drop point plus 20 * (i + 1) both ways: from (500, 400) the
    // third is at (560, 460).
    EXPECT_EQ(centres, (std::vector<CPoint>{{520, 420}, {540, 440}, {560, 460}}));
    // A drag captures the mouse; if the capture were kept, later clicks would go to the wrong
    // window.
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    // Within the list: a new order (a while later, so that the press is no double click).
    Pump(::GetDoubleClickTime() + 100);
    Select({0});
    Drag(ItemCentre(0), ItemCentre(3));
    // The note moves behind the one it was dropped on, as in the DropItems cases, but this time
    // with the target found from the mouse position.
    EXPECT_EQ(Names(), "N1 N2 N3 N0 N4");
    EXPECT_EQ(Selected(), std::vector<int>{3});

    // Close All from any note hides every note and clone of the list.
    Note(1)->ShowShape();
    // The command goes to a clone of N1, while the note shown just before is N2: the closing has
    // to reach beyond the note whose menu was used.
    Note(0)->GetClones()[0]->SendMessage(WM_COMMAND, ID_SHAPE_CLOSEALL);
    for (int i = 0; i < List().GetItemCount(); ++i) {
        EXPECT_FALSE(Note(i)->IsWindowVisible()) << i;
        for (CShape* pClone : Note(i)->GetClones())
            EXPECT_FALSE(pClone->IsWindowVisible()) << i;
    }
}

// Types a name into the file dialog with that caption and presses its OK button.
void ChooseFile(const char* pszCaption, const CString& strPath)
{
    HWND hDlg = WaitForWindow(pszCaption);
    ASSERT_NE(hDlg, (HWND)NULL) << pszCaption;
    HWND hField = NULL;
    // The name field is either an edit control or a combo box, depending on the dialog's style.
    // The search for an inner Edit finds the combo box's field; a plain edit has none and is used
    // itself.
    for (int nId : {edt1, cmb13}) {
        HWND hItem = ::GetDlgItem(hDlg, nId);
        if (hItem != NULL) {
            HWND hEdit = ::FindWindowExA(hItem, NULL, "Edit", NULL);
            hField = hEdit != NULL ? hEdit : hItem;
            break;
        }
    }
    ASSERT_NE(hField, (HWND)NULL);
    ::SendMessageTimeoutA(hField, WM_SETTEXT, 0, (LPARAM)(LPCTSTR)strPath, SMTO_ABORTIFHUNG, 5000, NULL);
    ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
}

TEST_F(NotesPage, SaveAsAndLoadThroughTheFileDialogsGiveTheSameBytes)
{
    Open();
    Select({1, 3});
    Command(ID_LIST_DELETESHAPE);
    CString strSaved = m_folder.File(_T("saved.shp")), strAgain = m_folder.File(_T("again.shp"));
    // The click does not return until the dialog closes, so the name is typed by the second
    // function meanwhile.
    WhileModal([&] { Click(m_page->m_hWnd, IDC_SHAPES_SAVE_AS); }, [&] { ChooseFile("Save Notes Library", strSaved); });
    ASSERT_TRUE(FileExists(strSaved));
    // Save As makes the new file the remembered library and clears the modified mark.
    EXPECT_EQ(g_Options.get_ShapeLibPath(), strSaved);
    EXPECT_FALSE(m_page->GetLibrary().IsModified());

    Click(m_page->m_hWnd, IDC_SHAPES_NEW_LIBRARY);
    EXPECT_EQ(List().GetItemCount(), 0);
    WhileModal([&] { Click(m_page->m_hWnd, IDC_SHAPES_LOAD); }, [&] { ChooseFile("Open Notes Library", strSaved); });
    EXPECT_EQ(Names(), "N0 N2 N4");
    WhileModal([&] { Click(m_page->m_hWnd, IDC_SHAPES_SAVE_AS); }, [&] { ChooseFile("Save Notes Library", strAgain); });
    // The second file was written from notes loaded out of the first, so equal bytes show that
    // nothing is lost or changed on the way through loading.
    EXPECT_EQ(FirstDifference(ReadFileBytes(strAgain), ReadFileBytes(strSaved)), "same");

    // Save Library writes to the library's own file; with no notes there is nothing to save.
    Note(0)->SetName("Renamed");
    Click(m_page->m_hWnd, IDC_SHAPES_SAVE);
    // The last Save As moved the library to strAgain, so that is the file a plain save must
    // change.
    EXPECT_NE(ReadFileBytes(strAgain).find("Renamed"), std::string::npos);
    Click(m_page->m_hWnd, IDC_SHAPES_NEW_LIBRARY);
    // The refusal comes before any file dialog, which is why this click needs no ChooseFile.
    std::vector<std::string> boxes = BoxesShownWhile([&] { Click(m_page->m_hWnd, IDC_SHAPES_SAVE_AS); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Nothing to save!"), std::string::npos);
}

TEST_F(NotesPage, EditNeedsExactlyOneNoteAndHidesItAgainAfterwards)
{
    Open();
    struct Case {
        std::vector<int> selected;
        // The refusals differ: none selected and too many selected have their own texts.
        const char* pszBox;
    } cases[] = {{{}, "No note selected!"}, {{0, 1}, "Can't perform operation on several notes!"}};
    for (const Case& c : cases) {
        Select(c.selected);
        std::vector<std::string> boxes = BoxesShownWhile([&] { Click(m_page->m_hWnd, IDC_SHAPES_EDIT); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.pszBox), std::string::npos);
    }
    Select({2});
    Click(m_page->m_hWnd, IDC_SHAPES_EDIT);
    CShape* pShape = Note(2);
    EXPECT_TRUE(pShape->IsWindowVisible());
    ASSERT_TRUE(pShape->IsEditing());
    // Destroying the editor ends the edit. The note was hidden when the edit began, so it has to
    // be hidden again.
    pShape->GetEditor()->DestroyWindow();
    EXPECT_FALSE(pShape->IsWindowVisible());
}

TEST_F(NotesPage, ListMenuFollowsTheSelectionAndLabelsRenameNotes)
{
    Open();
    struct Case {
        std::vector<int> selected;
        BOOL bCopied;
        std::vector<std::pair<UINT, BOOL>> enabled;
    };
    // The order of the cases matters: the first needs an empty copy list, so Paste is grey; the
    // second fills it, and it stays filled for the third.
    const Case cases[] = {
        {{0},
         FALSE,
         {{ID_LIST_EDITSHAPE, TRUE},
          {ID_LIST_EDITLABEL, TRUE},
          {ID_LIST_DELETESHAPE, TRUE},
          {ID_LIST_COPY, TRUE},
          {ID_LIST_PASTE, FALSE},
          {ID_LIST_SHOWSHAPE, TRUE}}},
        {{0, 1},
         TRUE,
         {{ID_LIST_EDITSHAPE, FALSE}, {ID_LIST_EDITLABEL, FALSE}, {ID_LIST_DELETESHAPE, TRUE}, {ID_LIST_PASTE, TRUE}}},
        {{}, TRUE, {{ID_LIST_DELETESHAPE, FALSE}, {ID_LIST_COPY, FALSE}, {ID_LIST_NEWSHAPE, TRUE}}},
    };
    for (const Case& c : cases) {
        Select(c.selected);
        if (c.bCopied && m_page->GetCopyList().empty()) {
            Command(ID_LIST_COPY);
            Select(c.selected);
        }
        std::vector<std::pair<UINT, BOOL>> seen;
        // The menu runs its own message loop inside the SendMessage below, so a second thread has
        // to read and close it. It looks every 20 ms, 250 times, about five seconds; if no menu
        // comes, seen stays empty and the comparison fails.
        std::thread driver([&] {
            for (int i = 0; i < 250; ++i, ::Sleep(20)) {
                HWND hMenu = ::FindWindowA("#32768", NULL);
                if (hMenu == NULL || !::IsWindowVisible(hMenu))
                    continue;
                HMENU hPopup = (HMENU)::SendMessageA(hMenu, 0x01E1 /* MN_GETHMENU */, 0, 0);
                // The states are gathered in the order of c.enabled, so the two lists can be
                // compared as a whole.
                for (const auto& e : c.enabled)
                    seen.push_back({e.first, !(::GetMenuState(hPopup, e.first, MF_BYCOMMAND) & MF_GRAYED)});
                ::PostMessageA(hMenu, WM_KEYDOWN, VK_ESCAPE, 0);
                return;
            }
        });
        // The list's right-click notification is sent by hand, which opens the menu without moving
        // the mouse or touching the selection.
        NMHDR nmhdr = {List().m_hWnd, IDC_SHAPES_LIST, (UINT)NM_RCLICK};
        m_page->SendMessage(WM_NOTIFY, IDC_SHAPES_LIST, (LPARAM)&nmhdr);
        // Joined before the comparison, as the other thread writes to seen.
        driver.join();
        EXPECT_EQ(seen, c.enabled) << c.selected.size();
    }

    // Edit Label, a new name and Enter: the note is called so.
    Select({2});
    Command(ID_LIST_EDITLABEL);
    CEdit* pEdit = List().GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText("Second thoughts");
    // Enter in the label's edit field ends the editing, and the new text must reach the note as
    // well as the list.
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    Pump(50);
    EXPECT_EQ(Note(2)->GetName(), "Second thoughts");
    EXPECT_STREQ(List().GetItemText(2, 0), "Second thoughts");
}

} // namespace
