// The note editor and the New Note dialog on their real windows: the note follows every
// keystroke and alignment, the size sliders (and their refusal beyond 0..400), the View page's
// checks and colours picked from the screen, and the New Note dialog's rules, limits and the
// note it makes.
#include "NotesTestSupport.h"
#include "Shapes/ColorPicker.h"
#include "Shapes/Shape.h"
#include "Shapes/ShapeEditSheet.h"
#include "Shapes/ShapeLibrary.h"
#include "TestFolder.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class NoteEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_note.reset(new CShape);
        m_note->SetText("Hi");
        ASSERT_TRUE(m_note->CreateShape("Edited", NULL, FALSE, NULL, CRect(300, 300, 500, 400)));
        m_note->ShowShape();
        m_note->SetModified(FALSE);
        ASSERT_TRUE(m_note->StartEdit(FALSE));
        m_pSheet = m_note->GetEditor();
        ASSERT_NE(m_pSheet->m_hWnd, (HWND)NULL);
    }
    void TearDown() override
    {
        if (m_pSheet->m_hWnd != NULL)
            m_pSheet->DestroyWindow();
        m_note.reset();
    }
    // A page made current, with its window.
    CWnd* Show(CPropertyPage* pPage)
    {
        m_pSheet->SetActivePage(pPage);
        EXPECT_NE(pPage->m_hWnd, (HWND)NULL);
        return pPage;
    }
    void Slide(CShapeSizePage& page, CSliderCtrl& slider, int nPos)
    {
        slider.SetPos(nPos);
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, nPos), (LPARAM)slider.m_hWnd);
    }
    std::unique_ptr<CShape> m_note;
    CShapeEditSheet* m_pSheet = NULL;
};

TEST_F(NoteEditor, TheNoteFollowsEveryKeystrokeAndAlignment)
{
    CShapeTextPage& page = m_pSheet->m_pageText;
    ASSERT_NE(page.m_hWnd, (HWND)NULL); // the first page, shown at once
    HWND hEdit = ::GetDlgItem(page.m_hWnd, IDC_NOTE_TEXT);
    EXPECT_EQ(WindowText(hEdit), "Hi");
    EXPECT_FALSE(m_note->IsModified());
    ::SendMessageA(hEdit, EM_SETSEL, 2, 2);
    ::SendMessageA(hEdit, WM_CHAR, '!', 0);
    EXPECT_EQ(m_note->GetText(), "Hi!");
    ::SendMessageA(hEdit, WM_CHAR, '?', 0);
    EXPECT_EQ(m_note->GetText(), "Hi!?");
    EXPECT_TRUE(m_note->IsModified());
    struct Case {
        int nButton, nAlign;
    } cases[] = {{IDC_NOTE_ALIGN_RIGHT, 2}, {IDC_NOTE_ALIGN_LEFT, 0}, {IDC_NOTE_ALIGN_CENTER, 1}};
    for (const Case& c : cases) {
        Click(page.m_hWnd, c.nButton);
        EXPECT_EQ(m_note->GetTextHorzAlign(), c.nAlign);
    }
}

TEST_F(NoteEditor, SizeSlidersScaleTheNoteAndRefuseToLeaveTheirRange)
{
    CShapeSizePage& page = m_pSheet->m_pageSize;
    Show(&page);
    EXPECT_EQ(page.m_wndWidth.GetPos(), 200);
    EXPECT_EQ(page.m_wndSize.GetPos(), 200);
    Slide(page, page.m_wndWidth, 380);
    CRect rect;
    m_note->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 560); // 280 % of 200
    EXPECT_EQ(rect.Height(), 100);
    EXPECT_EQ(page.m_wndSize.GetPos(), 290);
    // Both at once: 50 more would take the width past 400, so nothing moves.
    Slide(page, page.m_wndSize, 340);
    EXPECT_EQ(page.m_wndSize.GetPos(), 290);
    EXPECT_EQ(m_note->GetHorzScale(), 380);
    EXPECT_EQ(m_note->GetVertScale(), 200);
    Slide(page, page.m_wndSize, 250);
    EXPECT_EQ(m_note->GetHorzScale(), 340);
    EXPECT_EQ(m_note->GetVertScale(), 160);
    EXPECT_EQ(page.m_wndHeight.GetPos(), 160);

    Click(page.m_hWnd, IDC_NOTE_RESET);
    EXPECT_EQ(m_note->GetHorzScale(), 200);
    EXPECT_EQ(page.m_wndWidth.GetPos(), 200);
    EXPECT_EQ(page.m_wndSize.GetPos(), 200);
    m_note->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(200, 100));
}

TEST_F(NoteEditor, ViewChecksGoTogetherAndPickedColoursReachTheNote)
{
    CShapeViewPage& page = m_pSheet->m_pageView;
    Show(&page);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_NOTE_SHAPE), (UINT)BST_CHECKED);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_NOTE_BORDER), (UINT)BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_NOTE_IMAGE)));
    EXPECT_EQ(WindowText(::GetDlgItem(page.m_hWnd, IDC_NOTE_BORDER_SIZE)), "4");
    // Unchecking Shape on a bordered shape turns the border off; checking Border turns Shape on.
    Click(page.m_hWnd, IDC_NOTE_SHAPE);
    EXPECT_EQ(m_note->m_nType, CShape::TYPE_PLAIN);
    EXPECT_FALSE(m_note->m_bBorder);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_NOTE_BORDER), (UINT)BST_UNCHECKED);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_NOTE_KIND)));
    Click(page.m_hWnd, IDC_NOTE_BORDER);
    EXPECT_TRUE(m_note->m_bBorder);
    EXPECT_EQ(m_note->m_nType, CShape::TYPE_SHAPE);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_NOTE_SHAPE), (UINT)BST_CHECKED);
    // The kind and the border's width.
    ::SendDlgItemMessageA(page.m_hWnd, IDC_NOTE_KIND, CB_SETCURSEL, 1, 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NOTE_KIND, CBN_SELCHANGE),
                     (LPARAM)::GetDlgItem(page.m_hWnd, IDC_NOTE_KIND));
    EXPECT_EQ(m_note->m_nKind, CShape::KIND_ELLIPSE);
    ::SetDlgItemTextA(page.m_hWnd, IDC_NOTE_BORDER_SIZE, "12");
    EXPECT_EQ(m_note->m_nBorderWidth, 12);

    // Colours picked from the screen: the border's does not mark the note, the fill's does.
    m_note->SetModified(FALSE);
    page.m_crBorder = RGB(1, 2, 3);
    page.SendMessage(WM_COLORPICKED, IDC_NOTE_BORDER_COLOR, RGB(1, 2, 3));
    EXPECT_EQ(m_note->m_crBorder, RGB(1, 2, 3));
    EXPECT_FALSE(m_note->IsModified());
    page.m_crFill = RGB(4, 5, 6);
    page.SendMessage(WM_COLORPICKED, IDC_NOTE_FILL, RGB(4, 5, 6));
    EXPECT_EQ(m_note->GetFillColor(), RGB(4, 5, 6));
    EXPECT_TRUE(m_note->IsModified());
    // The pick button starts the picker with the page as its window.
    Click(page.m_hWnd, IDC_NOTE_PICK_FILL);
    HWND hPicker = ::FindWindowA(NULL, "Color Picker");
    ASSERT_NE(hPicker, (HWND)NULL);
    ::SendMessageA(hPicker, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    Pump(50);
    EXPECT_EQ(::FindWindowA(NULL, "Color Picker"), (HWND)NULL);
}

// ---- the New Note dialog --------------------------------------------------------------------

BOOL Enabled(HWND hDlg, int nId)
{
    return ::IsWindowEnabled(::GetDlgItem(hDlg, nId));
}

UINT Checked(HWND hDlg, int nId)
{
    return (UINT)::SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0);
}

TEST(NewNoteDialog, ChecksExcludeEachOtherLimitsHoldAndCancelMakesNothing)
{
    CShapeLibrary library;
    int nNext = CShape::GetShapeCount() + 1;
    WhileModal([&] { EXPECT_EQ(library.CreateNewShape(), nullptr); },
               [&] {
                   HWND hDlg = WaitForWindow("New Note");
                   ASSERT_NE(hDlg, (HWND)NULL);
                   EXPECT_EQ(WindowText(::GetDlgItem(hDlg, IDC_NOTE_NAME)), "New Note " + std::to_string(nNext));
                   EXPECT_EQ(WindowText(::GetDlgItem(hDlg, IDC_NOTE_WIDTH)), "300");
                   EXPECT_EQ(WindowText(::GetDlgItem(hDlg, IDC_NOTE_HEIGHT)), "200");
                   EXPECT_EQ(WindowText(::GetDlgItem(hDlg, IDC_NOTE_TEXT)), "Right Click to Edit");
                   EXPECT_EQ(Checked(hDlg, IDC_NOTE_SHAPE), (UINT)BST_CHECKED);
                   EXPECT_FALSE(Enabled(hDlg, IDC_NOTE_CHOOSE_TRANSPARENT));
                   EXPECT_FALSE(Enabled(hDlg, IDC_NOTE_IMAGE_PATH));
                   for (auto limit : {std::make_pair(IDC_NOTE_NAME, 80), std::make_pair(IDC_NOTE_WIDTH, 4),
                                      std::make_pair(IDC_NOTE_HEIGHT, 4), std::make_pair(IDC_NOTE_TEXT, 512),
                                      std::make_pair(IDC_NOTE_IMAGE_PATH, 255)})
                       EXPECT_EQ(::SendDlgItemMessageA(hDlg, limit.first, EM_GETLIMITTEXT, 0, 0), limit.second);
                   // The transparent colour takes the shape away, and with it the kind.
                   Click(hDlg, IDC_NOTE_TRANSPARENT);
                   EXPECT_EQ(Checked(hDlg, IDC_NOTE_SHAPE), (UINT)BST_UNCHECKED);
                   EXPECT_TRUE(Enabled(hDlg, IDC_NOTE_CHOOSE_TRANSPARENT));
                   EXPECT_TRUE(Enabled(hDlg, IDC_NOTE_PICK_TRANSPARENT));
                   EXPECT_FALSE(Enabled(hDlg, IDC_NOTE_KIND));
                   EXPECT_FALSE(Enabled(hDlg, IDC_NOTE_TRANSPARENT_BACKGROUND));
                   // The shape takes the transparent colour away again.
                   Click(hDlg, IDC_NOTE_SHAPE);
                   EXPECT_EQ(Checked(hDlg, IDC_NOTE_TRANSPARENT), (UINT)BST_UNCHECKED);
                   EXPECT_TRUE(Enabled(hDlg, IDC_NOTE_TRANSPARENT_BACKGROUND));
                   // A picture note takes its size from the picture.
                   Click(hDlg, IDC_NOTE_IMAGE);
                   EXPECT_FALSE(Enabled(hDlg, IDC_NOTE_WIDTH));
                   EXPECT_FALSE(Enabled(hDlg, IDC_NOTE_HEIGHT));
                   EXPECT_TRUE(Enabled(hDlg, IDC_NOTE_IMAGE_PATH));
                   EXPECT_TRUE(Enabled(hDlg, IDC_NOTE_BROWSE));
                   EXPECT_FALSE(Enabled(hDlg, IDC_NOTE_TRANSPARENT_BACKGROUND));
                   Click(hDlg, IDCANCEL);
               });
    EXPECT_EQ(library.GetCount(), 0);
}

TEST(NewNoteDialog, OkMakesTheNoteAsAsked)
{
    CScratchFolder folder;
    folder.Touch(_T("pic.bmp"), BitmapFile(48, 36, RGB(0, 90, 0)));
    struct Case {
        const char* pszName;
        std::function<void(HWND)> fill;
        CSize size;
        int nType;
        COLORREF crFill;
    };
    const Case cases[] = {
        {"a shape of the default size", [](HWND) {}, {300, 200}, CShape::TYPE_SHAPE, RGB(255, 255, 0)},
        {"a plain note of its own size",
         [](HWND hDlg) {
             Click(hDlg, IDC_NOTE_SHAPE);
             ::SetDlgItemTextA(hDlg, IDC_NOTE_WIDTH, "120");
             ::SetDlgItemTextA(hDlg, IDC_NOTE_HEIGHT, "80");
         },
         {120, 80},
         CShape::TYPE_PLAIN,
         RGB(255, 255, 0)},
        {"a picture note with its transparent colour",
         [&](HWND hDlg) {
             Click(hDlg, IDC_NOTE_IMAGE);
             Click(hDlg, IDC_NOTE_TRANSPARENT);
             ::SetDlgItemTextA(hDlg, IDC_NOTE_IMAGE_PATH, folder.File(_T("pic.bmp")));
         },
         {48, 36},
         CShape::TYPE_PICTURE,
         RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CShapeLibrary library;
        CShape* pShape = NULL;
        WhileModal([&] { pShape = library.CreateNewShape(); },
                   [&] {
                       HWND hDlg = WaitForWindow("New Note");
                       ASSERT_NE(hDlg, (HWND)NULL);
                       ::SetDlgItemTextA(hDlg, IDC_NOTE_NAME, "Made");
                       c.fill(hDlg);
                       Click(hDlg, IDOK);
                   });
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(library.GetCount(), 1);
        EXPECT_EQ(library.GetShape(0), pShape);
        EXPECT_EQ(pShape->GetName(), "Made");
        EXPECT_EQ(pShape->m_nType, c.nType);
        EXPECT_EQ(pShape->GetFillColor(), c.crFill);
        EXPECT_TRUE(pShape->IsWindowVisible());
        EXPECT_TRUE(pShape->IsModified());
        CRect rect;
        pShape->GetWindowRect(&rect);
        EXPECT_EQ(rect.Size(), c.size);
        EXPECT_GE(rect.left, 100);
        EXPECT_LT(rect.left, 200);
        EXPECT_GE(rect.top, 100);
        EXPECT_LT(rect.top, 200);
    }
}

} // namespace
