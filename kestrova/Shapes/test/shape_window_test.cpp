// Notes on the screen: every type and kind top-most and cut by its region (points in and out),
// its pixels on the screen, the text rectangle and the sizes, moving with the real mouse,
// clones, the context menu from the real mouse and keyboard, the edit mode with its editor
// beside the note, and the reduced preview.
#include "NotesTestSupport.h"
#include "Shapes/Shape.h"
#include "Shapes/ShapeEditSheet.h"
#include "TestFolder.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{

const COLORREF KEY = RGB(192, 192, 192);
const COLORREF FILL = RGB(255, 255, 160);
const COLORREF BORDER = RGB(200, 0, 0);

// A shown note of a kind, at a place of the screen where nothing else is.
std::unique_ptr<CShape> ShowNote(int nType, int nKind, const CRect& rect, BOOL bBorder = TRUE)
{
    std::unique_ptr<CShape> pShape(new CShape);
    pShape->m_nType = nType;
    pShape->m_nKind = nKind;
    pShape->m_bBorder = bBorder;
    pShape->m_crBorder = BORDER;
    pShape->SetFillColor(FILL);
    pShape->SetText("");
    EXPECT_TRUE(pShape->CreateShape("Note", NULL, FALSE, NULL, rect));
    pShape->ShowShape();
    pShape->UpdateWindow();
    Pump(50);
    return pShape;
}

// TRUE when the first window stands above the second in the system's order of windows.
BOOL IsAbove(HWND hFirst, HWND hSecond)
{
    for (HWND h = ::GetTopWindow(NULL); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == hFirst)
            return TRUE;
        if (h == hSecond)
            return FALSE;
    }
    return FALSE;
}

COLORREF KeyHoles(int x, int y)
{
    // The left third, and one column's lower quarter down to the bottom row, in the key colour.
    if (x < 20 || (x == 30 && y >= 30))
        return KEY;
    return RGB(0, 0, 200);
}

TEST(NoteWindow, EveryTypeAndKindIsTopMostAndCutByItsRegion)
{
    struct Point {
        int x, y;
        BOOL bIn;
    };
    struct Case {
        const char* pszName;
        int nType, nKind;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"plain", CShape::TYPE_PLAIN, 0, {{0, 0, TRUE}, {299, 199, TRUE}, {150, 100, TRUE}}},
        // Corners of diameter 40 (a fifth of the shorter side).
        {"round rectangle",
         CShape::TYPE_SHAPE,
         CShape::KIND_ROUND_RECTANGLE,
         {{2, 2, FALSE}, {297, 197, FALSE}, {20, 20, TRUE}, {150, 0, TRUE}, {0, 100, TRUE}, {25, 0, TRUE}}},
        {"ellipse",
         CShape::TYPE_SHAPE,
         CShape::KIND_ELLIPSE,
         {{5, 5, FALSE}, {20, 10, FALSE}, {150, 100, TRUE}, {150, 2, TRUE}, {2, 100, TRUE}}},
        {"rectangle", CShape::TYPE_SHAPE, CShape::KIND_RECTANGLE, {{0, 0, TRUE}, {299, 199, TRUE}, {299, 0, TRUE}}},
    };
    int nLeft = 100;
    std::vector<std::unique_ptr<CShape>> notes;
    for (const Case& c : cases) {
        notes.push_back(ShowNote(c.nType, c.nKind, CRect(nLeft, 100, nLeft + 300, 300)));
        nLeft += 320;
    }
    // A plain window brought to the front afterwards stays below every note. (The order is
    // the system's own; without a window manager the X server's stacking may differ.)
    CWnd wndOther;
    ASSERT_TRUE(
        wndOther.CreateEx(0, AfxRegisterWndClass(0), "Other", WS_POPUP | WS_VISIBLE, 50, 700, 200, 100, NULL, NULL));
    ::SetWindowPos(wndOther.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    for (size_t i = 0; i < notes.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.pszName);
        CShape* pShape = notes[i].get();
        EXPECT_TRUE(pShape->GetExStyle() & WS_EX_TOPMOST);
        EXPECT_TRUE(IsAbove(pShape->m_hWnd, wndOther.m_hWnd));
        for (const Point& p : c.points)
            EXPECT_EQ(WindowRegionHas(pShape->m_hWnd, p.x, p.y), p.bIn) << p.x << "," << p.y;
        // On the screen: the fill inside, the border at the edge of a shape.
        CRect rect;
        pShape->GetWindowRect(&rect);
        EXPECT_EQ(ScreenPixel(rect.left + 150, rect.top + 100), FILL);
        EXPECT_EQ(ScreenPixel(rect.left + 150, rect.top + 1), c.nType == CShape::TYPE_SHAPE ? BORDER : FILL);
    }
    wndOther.DestroyWindow();
}

TEST(NoteWindow, PictureOutlinesLeaveOutTheKeyColour)
{
    CScratchFolder folder;
    folder.Touch(_T("holes.bmp"), BitmapFile(60, 40, &KeyHoles));
    CShape shape;
    shape.SetImageShape(-1, TRUE, KEY);
    ASSERT_TRUE(shape.CreateShape3("Picture", folder.File(_T("holes.bmp")), TRUE, NULL, CRect(200, 400, 300, 500)));
    CRect rect;
    shape.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(200, 400, 260, 440)); // the picture's size
    struct Point {
        int x, y;
        BOOL bIn;
    } points[] = {{5, 5, FALSE}, {19, 39, FALSE}, {40, 5, TRUE}, {30, 10, TRUE}, {30, 35, FALSE}, {30, 39, FALSE}};
    for (const Point& p : points)
        EXPECT_EQ(WindowRegionHas(shape.m_hWnd, p.x, p.y), p.bIn) << p.x << "," << p.y;
    shape.ShowShape();
    shape.UpdateWindow();
    Pump(50);
    EXPECT_EQ(ScreenPixel(240, 410), RGB(0, 0, 200));

    // A shape with a see-through background keeps only what differs from its fill: the border.
    std::unique_ptr<CShape> frame = ShowNote(CShape::TYPE_SHAPE, CShape::KIND_RECTANGLE, CRect(400, 400, 600, 520));
    frame->m_bTransparentBackground = TRUE;
    frame->SetupRegion2();
    EXPECT_FALSE(WindowRegionHas(frame->m_hWnd, 100, 60));
    EXPECT_TRUE(WindowRegionHas(frame->m_hWnd, 1, 60));
    EXPECT_TRUE(WindowRegionHas(frame->m_hWnd, 100, 118));

    // A picture outline without a picture keeps the outline it had.
    std::unique_ptr<CShape> ellipse = ShowNote(CShape::TYPE_SHAPE, CShape::KIND_ELLIPSE, CRect(700, 400, 900, 520));
    ellipse->SetImageShape(-1, TRUE, KEY);
    EXPECT_FALSE(WindowRegionHas(ellipse->m_hWnd, 3, 3));
    EXPECT_TRUE(WindowRegionHas(ellipse->m_hWnd, 100, 60));
}

COLORREF RowStripes(int, int y)
{
    return y % 2 ? KEY : RGB(0, 0, 200);
}

TEST(NoteWindow, OutlinesOfHugeOrVeryFineNotesStayBounded)
{
    // Far larger than any screen, with a see-through background: read in bands of rows.
    CShape huge;
    huge.m_nType = CShape::TYPE_SHAPE;
    huge.m_nKind = CShape::KIND_RECTANGLE;
    huge.m_bTransparentBackground = TRUE;
    huge.SetText("");
    ASSERT_TRUE(huge.CreateShape("Huge", NULL, FALSE, NULL, CRect(-3000, -4000, 3000, 16000)));
    EXPECT_FALSE(WindowRegionHas(huge.m_hWnd, 3000, 10000));
    EXPECT_TRUE(WindowRegionHas(huge.m_hWnd, 1, 10000));
    EXPECT_TRUE(WindowRegionHas(huge.m_hWnd, 3000, 19998));

    // A picture of alternating rows stretched across a wide window: more pieces than an
    // outline takes, so the note keeps its full rectangle.
    CScratchFolder folder;
    folder.Touch(_T("stripes.bmp"), BitmapFile(2, 2048, &RowStripes));
    CShape fine;
    fine.SetImageShape(-1, TRUE, KEY);
    ASSERT_TRUE(fine.CreateShape3("Fine", folder.File(_T("stripes.bmp")), TRUE, NULL, CRect(0, 0, 10, 10)));
    EXPECT_FALSE(WindowRegionHas(fine.m_hWnd, 0, 1));
    fine.MoveWindow(0, 0, 1200, 2048);
    fine.SetupRegion2();
    EXPECT_TRUE(WindowRegionHas(fine.m_hWnd, 600, 1));
    EXPECT_TRUE(WindowRegionHas(fine.m_hWnd, 600, 2));
}

TEST(NoteWindow, TextRectangleAndSizes)
{
    CShape narrow, square, note;
    ASSERT_TRUE(narrow.CreateShape("Narrow", NULL, FALSE, NULL, CRect(0, 0, 60, 200)));
    EXPECT_EQ(narrow.GetTextRect(), CRect(1, 1, 58, 198));
    ASSERT_TRUE(square.CreateShape("Square", NULL, FALSE, NULL, CRect(0, 0, 61, 61)));
    EXPECT_EQ(square.GetTextRect(), CRect(20, 20, 41, 41));

    ASSERT_TRUE(note.CreateShape("Note", NULL, FALSE, NULL, CRect(400, 300, 700, 500)));
    struct Case {
        int h, v;
        CRect rectAfter;
    };
    const Case cases[] = {
        {100, 200, {400, 300, 700, 500}}, // width 0: refused
        {300, 300, {250, 200, 850, 600}}, // twice the base size about the same centre
        {-1, -1, {400, 300, 700, 500}},   // back to the base size
        {201, 200, {399, 300, 702, 500}},
    };
    for (const Case& c : cases) {
        note.SetModified(FALSE);
        note.SetSize(c.h, c.v);
        EXPECT_TRUE(note.IsModified());
        CRect rect;
        note.GetWindowRect(&rect);
        EXPECT_EQ(rect, c.rectAfter) << c.h << "," << c.v;
    }
    EXPECT_EQ(note.GetHorzScale(), 201);
    note.SetSize(-1, -1);
    EXPECT_EQ(note.GetHorzScale(), 200);
    EXPECT_EQ(note.GetTextRect().TopLeft(), CPoint(20, 20));
    EXPECT_EQ(note.GetTextRect().Size(), CSize(260, 160));
}

TEST(NoteWindow, TheMouseMovesIt)
{
    std::unique_ptr<CShape> note = ShowNote(CShape::TYPE_SHAPE, CShape::KIND_RECTANGLE, CRect(300, 300, 500, 420));
    MouseTo(CPoint(400, 360));
    Pump(50);
    MouseButton(TRUE, TRUE);
    Pump(50);
    for (int i = 1; i <= 5; ++i) {
        MouseTo(CPoint(400 + 6 * i, 360 + 4 * i));
        Pump(20);
    }
    MouseButton(TRUE, FALSE);
    Pump(100);
    CRect rect;
    note->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(330, 320, 530, 440));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_TRUE(note->GetExStyle() & WS_EX_TOPMOST);
}

TEST(NoteWindow, ClonesStandBesideTheirNoteWithItsPicture)
{
    CScratchFolder folder;
    folder.Touch(_T("p.bmp"), BitmapFile(40, 30, RGB(10, 200, 10)));
    CShape source;
    source.SetName("Pic");
    ASSERT_TRUE(source.CreateShape3("Pic", folder.File(_T("p.bmp")), TRUE, NULL, CRect(100, 600, 200, 700)));
    source.SetModified(FALSE);
    int nCount = CShape::GetShapeCount();
    CShape* pClone = source.Clone();
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->GetName(), CString("Pic") + std::to_string(nCount + 1).c_str());
    CRect rect;
    pClone->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(110, 610, 150, 640));
    EXPECT_FALSE(pClone->IsWindowVisible());
    EXPECT_FALSE(pClone->IsModified());
    ASSERT_EQ(source.GetClones().size(), 1u);
    // The picture came over in memory: the same bytes, no file in between.
    std::vector<BYTE> a, b;
    ASSERT_TRUE(source.GetPicture().GetSavedData(a));
    ASSERT_TRUE(pClone->GetPicture().GetSavedData(b));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(pClone->HasBitmap());

    CShape* pCentred = CShape::Clone2(&source, 500, 400);
    ASSERT_NE(pCentred, nullptr);
    pCentred->GetWindowRect(&rect);
    EXPECT_EQ(rect.CenterPoint(), CPoint(500, 400));
    // A clone of a clone belongs to the clone; closing all hides them all.
    CShape* pGrandChild = pClone->Clone();
    ASSERT_NE(pGrandChild, nullptr);
    for (CShape* p : {&source, pClone, pGrandChild})
        p->ShowShape();
    source.CloseAll();
    for (CShape* p : {&source, pClone, pGrandChild})
        EXPECT_FALSE(p->IsWindowVisible());
    EXPECT_TRUE(source.ReleaseClone(pCentred));
    EXPECT_FALSE(source.ReleaseClone(pCentred));
    delete pCentred;
    source.FreeClones();
    EXPECT_TRUE(source.GetClones().empty());
}

// A key on the real keyboard.
void Key(UINT nKey)
{
    keybd_event((BYTE)nKey, 0, 0, 0);
    keybd_event((BYTE)nKey, 0, KEYEVENTF_KEYUP, 0);
    Sleep(30);
}

// The open pop-up menu of this process, or NULL after the time-out.
HWND WaitForMenu(DWORD nMs)
{
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < nMs; ::Sleep(20)) {
        HWND hMenu = ::FindWindowA("#32768", NULL);
        if (hMenu != NULL && ::IsWindowVisible(hMenu))
            return hMenu;
    }
    return NULL;
}

TEST(NoteWindow, ContextMenuClonesAndClosesButNotWhileEdited)
{
    std::unique_ptr<CShape> note = ShowNote(CShape::TYPE_SHAPE, CShape::KIND_RECTANGLE, CRect(300, 300, 500, 420));
    // Right click, then the second item ("Clone") by the keyboard.
    std::string strItems;
    std::thread driver([&] {
        HWND hMenu = WaitForMenu(5000);
        if (hMenu == NULL)
            return;
        HMENU hPopup = (HMENU)::SendMessageA(hMenu, 0x01E1 /* MN_GETHMENU */, 0, 0);
        for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i) {
            char sz[64] = "";
            ::GetMenuStringA(hPopup, i, sz, sizeof sz, MF_BYPOSITION);
            strItems += std::string(i ? "|" : "") + sz;
        }
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_RETURN);
    });
    MouseClick(CPoint(400, 360), FALSE);
    Pump(600);
    driver.join();
    EXPECT_EQ(strItems, "Edit ...|Clone||Close|Close All");
    ASSERT_EQ(note->GetClones().size(), 1u);
    EXPECT_TRUE(note->GetClones()[0]->IsWindowVisible());

    // "Close" hides the note; "Close All" of a note without an owner does nothing.
    note->SendMessage(WM_COMMAND, ID_SHAPE_CLOSE);
    EXPECT_FALSE(note->IsWindowVisible());
    note->GetClones()[0]->SendMessage(WM_COMMAND, ID_SHAPE_CLOSEALL);
    EXPECT_TRUE(note->GetClones()[0]->IsWindowVisible());

    // While the note is edited, a right click opens nothing.
    note->ShowShape();
    note->StartEdit(FALSE);
    Pump(100);
    HWND hMenuSeen = NULL;
    std::thread watcher([&] { hMenuSeen = WaitForMenu(700); });
    MouseClick(CPoint(400, 360), FALSE);
    Pump(800);
    watcher.join();
    EXPECT_EQ(hMenuSeen, (HWND)NULL);
    if (hMenuSeen != NULL)
        Key(VK_ESCAPE);
    note->GetEditor()->DestroyWindow();
}

TEST(NoteWindow, EditShowsTheFullRectangleAndTheEditorBesideIt)
{
    std::unique_ptr<CShape> note = ShowNote(CShape::TYPE_SHAPE, CShape::KIND_ELLIPSE, CRect(300, 300, 600, 500));
    EXPECT_FALSE(WindowRegionHas(note->m_hWnd, 3, 3));
    ASSERT_TRUE(note->StartEdit(TRUE));
    Pump(100);
    EXPECT_TRUE(note->IsEditing());
    EXPECT_TRUE(WindowRegionHas(note->m_hWnd, 3, 3));
    CShapeEditSheet* pEditor = note->GetEditor();
    ASSERT_NE(pEditor, nullptr);
    ASSERT_NE(pEditor->m_hWnd, (HWND)NULL);
    EXPECT_EQ(WindowText(pEditor->m_hWnd), "Notes Editor");
    EXPECT_EQ(pEditor->GetPageCount(), 3);
    CRect rectEditor;
    pEditor->GetWindowRect(&rectEditor);
    EXPECT_EQ(rectEditor.TopLeft(), CPoint(610, 300));
    // The full rectangle painted (its corner was cut away before), and the text rectangle's
    // black handle left of and above its top-left corner.
    EXPECT_EQ(ScreenPixel(300 + 14, 300 + 14), FILL);
    EXPECT_EQ(ScreenPixel(300 + 17, 300 + 17), RGB(0, 0, 0));

    // Closing the editor ends the edit: the outline is back, and the note, shown only for
    // the edit, goes again.
    pEditor->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    Pump(50);
    EXPECT_FALSE(note->IsEditing());
    EXPECT_EQ(pEditor->m_hWnd, (HWND)NULL);
    EXPECT_FALSE(WindowRegionHas(note->m_hWnd, 3, 3));
    EXPECT_FALSE(note->IsWindowVisible());

    // The same editor again, moved left where it would pass the screen's right edge.
    note->MoveWindow(::GetSystemMetrics(SM_CXSCREEN) - 320, 300, 300, 200);
    note->ShowShape();
    ASSERT_TRUE(note->StartEdit(FALSE));
    EXPECT_EQ(note->GetEditor(), pEditor);
    pEditor->GetWindowRect(&rectEditor);
    EXPECT_EQ(rectEditor.right, ::GetSystemMetrics(SM_CXSCREEN));
    pEditor->DestroyWindow();
    EXPECT_TRUE(note->IsWindowVisible());
}

TEST(NoteWindow, EditorPlacementStaysLeftOfTheScreenWhenPlacedThere)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Placed", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int x, y;
        CPoint ptAt;
    };
    const Case cases[] = {{100, 100, {100, 100}}, {cx - 50, 100, {cx - 200, 100}}, {-30, cy, {-30, cy - 100}}};
    for (const Case& c : cases) {
        MoveWindowInsideScreen(&wnd, c.x, c.y);
        CRect rect;
        wnd.GetWindowRect(&rect);
        EXPECT_EQ(rect.TopLeft(), c.ptAt) << c.x << "," << c.y;
        EXPECT_EQ(rect.Size(), CSize(200, 100));
    }
    wnd.DestroyWindow();
}

TEST(NoteWindow, PreviewIsNeverEnlargedAndGreyShowsTheButtonFace)
{
    CShape note;
    note.m_nType = CShape::TYPE_PLAIN;
    note.SetFillColor(KEY);
    note.SetText("");
    ASSERT_TRUE(note.CreateShape("Grey", NULL, FALSE, NULL, CRect(0, 0, 100, 60)));
    note.m_nType = CShape::TYPE_SHAPE;
    note.m_nKind = CShape::KIND_RECTANGLE;
    note.m_nBorderWidth = 4;
    note.m_crBorder = RGB(0, 0, 255);
    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 150);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 150, RGB(255, 0, 0));
    CShape::StretchShapeTransparent(CRect(0, 0, 200, 150), &note, &dc);
    COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    // Centred at its own size, from (50, 45) to (150, 105): the border there, the grey as the face.
    EXPECT_EQ(dc.GetPixel(10, 10), crFace);
    EXPECT_EQ(dc.GetPixel(100, 75), crFace);
    EXPECT_EQ(dc.GetPixel(51, 75), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(148, 75), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(48, 75), crFace);
    EXPECT_EQ(dc.GetPixel(152, 75), crFace);
    // A smaller target takes a reduced copy.
    dc.FillSolidRect(0, 0, 200, 150, RGB(255, 0, 0));
    CShape::StretchShapeTransparent(CRect(0, 0, 50, 30), &note, &dc);
    EXPECT_EQ(dc.GetPixel(60, 20), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(25, 15), crFace);
    // A note far larger than the screen is painted reduced at once, border and all.
    CShape huge;
    huge.m_nType = CShape::TYPE_SHAPE;
    huge.m_nKind = CShape::KIND_RECTANGLE;
    huge.m_nBorderWidth = 99;
    huge.m_crBorder = RGB(0, 0, 255);
    huge.SetFillColor(RGB(0, 160, 0));
    ASSERT_TRUE(huge.CreateShape("Huge", NULL, FALSE, NULL, CRect(0, 0, 9000, 6000)));
    CShape::StretchShapeTransparent(CRect(0, 0, 180, 120), &huge, &dc);
    EXPECT_EQ(dc.GetPixel(90, 60), RGB(0, 160, 0));
    EXPECT_EQ(dc.GetPixel(0, 60), RGB(0, 0, 255));
    dc.SelectObject(pOld);
}

} // namespace
