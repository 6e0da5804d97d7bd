// The list view control on a real window: items, data and the selection walk; label editing
// ended by Enter and Escape with the parent's answer; a drag started by the real mouse, and the
// image list's drag image shown over the screen and taken away again.
#include <afxwin.h>
#include <afxcmn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const UINT IDC_LIST = 100;

class CListHost : public CWnd
{
public:
    CListCtrl m_list;
    CImageList m_images;
    std::vector<std::string> endedLabels; // "(none)" for a cancelled edit
    BOOL bAcceptLabel = TRUE;
    std::vector<int> dragItems;

    BOOL Make()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH)), "List host",
                      WS_POPUP | WS_VISIBLE, 100, 100, 320, 240, NULL, NULL))
            return FALSE;
        if (!m_list.Create(WS_VISIBLE | WS_BORDER | LVS_SMALLICON | LVS_EDITLABELS | LVS_AUTOARRANGE |
                               LVS_SHOWSELALWAYS,
                           CRect(0, 0, 300, 220), this, IDC_LIST))
            return FALSE;
        // One red 16 x 16 image for every item.
        m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 10);
        CClientDC screen(NULL);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 16, 16);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 0));
        dc.SelectObject(pOld);
        m_images.Add(&bitmap, RGB(255, 255, 255));
        m_list.SetImageList(&m_images, LVSIL_SMALL);
        return TRUE;
    }

protected:
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMLVDISPINFOA* pInfo = (NMLVDISPINFOA*)pNMHDR;
        endedLabels.push_back(pInfo->item.pszText ? pInfo->item.pszText : "(none)");
        *pResult = bAcceptLabel;
    }
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
    {
        dragItems.push_back(((NMLISTVIEW*)pNMHDR)->iItem);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListHost, CWnd)
    ON_NOTIFY(LVN_ENDLABELEDITA, IDC_LIST, OnEndLabelEdit)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_LIST, OnBeginDrag)
END_MESSAGE_MAP()

void Pump(DWORD nMs)
{
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < nMs;) {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    }
}

// The real mouse: to a screen point, and its left button.
void MouseTo(CPoint pt)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(pt.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = MulDiv(pt.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}
void MouseButton(BOOL bDown)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof input);
}

class ListWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Make());
        for (const char* psz : {"zero", "one", "two", "three"})
            m_host.m_list.InsertItem(m_host.m_list.GetItemCount(), psz, 0);
        m_host.UpdateWindow();
    }
    void TearDown() override { m_host.DestroyWindow(); }
    CListHost m_host;
};

TEST_F(ListWindow, ItemsDataAndTheSelectionWalk)
{
    CListCtrl& list = m_host.m_list;
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_STREQ(list.GetItemText(2, 0), "two");
    std::string strLong(1000, 'x');
    EXPECT_TRUE(list.SetItemText(3, 0, strLong.c_str()));
    EXPECT_EQ(std::string((LPCTSTR)list.GetItemText(3, 0)), strLong);
    EXPECT_TRUE(list.SetItemData(1, 0x1234));
    EXPECT_EQ(list.GetItemData(1), (DWORD_PTR)0x1234);
    EXPECT_EQ(list.FindItemByData(0x1234), 1);
    EXPECT_EQ(list.FindItemByData(0x9999), -1);

    EXPECT_EQ(list.GetFirstSelectedItemPosition(), (POSITION)NULL);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    std::vector<int> selected;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != NULL;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 0u);

    // Hit test on the item's own rectangle; nothing over empty space.
    CRect rectItem;
    ASSERT_TRUE(list.GetItemRect(2, &rectItem, LVIR_ICON));
    EXPECT_EQ(list.HitTest(rectItem.CenterPoint()), 2);
    EXPECT_EQ(list.HitTest(CPoint(290, 210)), -1);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_STREQ(list.GetItemText(0, 0), "one");
}

TEST_F(ListWindow, LabelEditEndsWithTheParentsAnswer)
{
    CListCtrl& list = m_host.m_list;
    struct Case {
        const char* pszName;
        BOOL bAccept;
        UINT nKey;
        const char* pszEnded;
        const char* pszLabel;
    };
    const Case cases[] = {
        {"enter, accepted", TRUE, VK_RETURN, "renamed", "renamed"},
        {"enter, refused", FALSE, VK_RETURN, "renamed", "one"},
        {"escape", TRUE, VK_ESCAPE, "(none)", "one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        list.SetItemText(1, 0, "one");
        m_host.endedLabels.clear();
        m_host.bAcceptLabel = c.bAccept;
        CEdit* pEdit = list.EditLabel(1);
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(list.GetEditControl()->GetSafeHwnd(), pEdit->m_hWnd);
        CString strShown;
        pEdit->GetWindowText(strShown);
        EXPECT_STREQ(strShown, "one");
        pEdit->SetWindowText("renamed");
        pEdit->SendMessage(WM_KEYDOWN, c.nKey, 0);
        Pump(50);
        EXPECT_EQ(list.GetEditControl(), nullptr);
        ASSERT_EQ(m_host.endedLabels.size(), 1u);
        EXPECT_EQ(m_host.endedLabels[0], c.pszEnded);
        EXPECT_STREQ(list.GetItemText(1, 0), c.pszLabel);
    }
}

TEST_F(ListWindow, MouseDragStartsADragOfTheItemUnderIt)
{
    CListCtrl& list = m_host.m_list;
    CRect rectItem;
    ASSERT_TRUE(list.GetItemRect(2, &rectItem, LVIR_ICON));
    CPoint pt = rectItem.CenterPoint();
    list.ClientToScreen(&pt);
    MouseTo(pt);
    Pump(50);
    MouseButton(TRUE);
    for (int i = 1; i <= 4; ++i)
        MouseTo(CPoint(pt.x + 10 * i, pt.y + 6 * i));
    Pump(200);
    MouseButton(FALSE);
    Pump(100);
    EXPECT_EQ(m_host.dragItems, std::vector<int>{2});
}

// The screen's pixels of a rectangle.
std::vector<COLORREF> ScreenPixels(const CRect& rect)
{
    HDC hScreen = ::GetDC(NULL);
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(::GetPixel(hScreen, x, y));
    ::ReleaseDC(NULL, hScreen);
    return pixels;
}

TEST_F(ListWindow, DragImageIsShownOverTheScreenAndTakenAway)
{
    CListCtrl& list = m_host.m_list;
    CPoint ptImage;
    CImageList* pDrag = list.CreateDragImage(1, &ptImage);
    ASSERT_NE(pDrag, nullptr);
    EXPECT_EQ(pDrag->GetImageCount(), 1);
    IMAGEINFO info = {};
    ASSERT_TRUE(pDrag->GetImageInfo(0, &info));
    EXPECT_GE(info.rcImage.right - info.rcImage.left, 16);

    // Over an empty part of the screen, away from every window.
    const CPoint ptCursor(900, 700);
    const CRect rectShown(ptCursor.x + 10, ptCursor.y + 14, ptCursor.x + 10 + 16, ptCursor.y + 14 + 16);
    CRect rectMoved = rectShown;
    rectMoved.OffsetRect(100, 0);
    std::vector<COLORREF> before = ScreenPixels(rectShown), beforeMoved = ScreenPixels(rectMoved);
    ASSERT_TRUE(pDrag->BeginDrag(0, CPoint(-10, -14)));
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    ASSERT_TRUE(CImageList::DragEnter(pDesktop, ptCursor));
    CPoint ptDrag, ptHotSpot;
    EXPECT_NE(CImageList::GetDragImage(&ptDrag, &ptHotSpot), nullptr);
    EXPECT_EQ(ptHotSpot, CPoint(-10, -14));
    EXPECT_NE(ScreenPixels(rectShown), before);
    // The image in its own colours (the system may draw it in fewer of them).
    int nRed = 0;
    for (COLORREF c : ScreenPixels(rectShown))
        nRed += GetRValue(c) >= 0x80 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40;
    EXPECT_GT(nRed, 16 * 16 / 2);

    // Moved away, the place is as it was; left and ended, nothing stays.
    EXPECT_TRUE(CImageList::DragMove(CPoint(ptCursor.x + 100, ptCursor.y)));
    EXPECT_EQ(ScreenPixels(rectShown), before);
    EXPECT_NE(ScreenPixels(rectMoved), beforeMoved);
    EXPECT_TRUE(CImageList::DragLeave(pDesktop));
    CImageList::EndDrag();
    EXPECT_EQ(CImageList::GetDragImage(&ptDrag, &ptHotSpot), nullptr);
    EXPECT_EQ(ScreenPixels(rectMoved), beforeMoved);
    delete pDrag;
}

} // namespace
