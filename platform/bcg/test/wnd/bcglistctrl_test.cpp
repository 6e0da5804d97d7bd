// The kit's list control on real windows: the cell hooks colour the rows as the report view
// draws them (read back from the screen), the font hook gets the row's data, and the header
// object is bound to the list's header window whether the list is created or subclassed.
#include "BCGCB.h"
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{

const COLORREF GREY = RGB(0xC0, 0xC0, 0xC0);
const COLORREF LILAC = 0xF9F1FD;
const COLORREF RED = RGB(255, 0, 0);

// Row 0 grey, row 1 lilac with red text, row 2 the control's own colours; every cell of row
// 1 in a bold font.
class CColourList : public CBCGListCtrl
{
public:
    std::set<std::pair<int, DWORD>> fontAsks; // row, data
    CFont m_fontBold;

    COLORREF OnGetCellTextColor(int nRow, int) override { return nRow == 1 ? RED : (COLORREF)-1; }
    COLORREF OnGetCellBkColor(int nRow, int) override { return nRow == 0 ? GREY : nRow == 1 ? LILAC : (COLORREF)-1; }
    HFONT OnGetCellFont(int nRow, int, DWORD dwData) override
    {
        fontAsks.insert({nRow, dwData});
        return nRow == 1 ? (HFONT)m_fontBold.GetSafeHandle() : NULL;
    }
};

// The colours of a cell's rectangle on the screen and how many pixels have each.
int CountColour(const CRect& rcScreen, COLORREF cr)
{
    HDC hScreen = ::GetDC(NULL);
    int nCount = 0;
    for (int y = rcScreen.top; y < rcScreen.bottom; ++y)
        for (int x = rcScreen.left; x < rcScreen.right; ++x)
            nCount += ::GetPixel(hScreen, x, y) == cr;
    ::ReleaseDC(NULL, hScreen);
    return nCount;
}

class KitList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                                    "Kit list host", WS_POPUP | WS_VISIBLE, 60, 60, 420, 200, NULL, NULL));
        ::SetWindowPos(m_host.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        LOGFONTA lf = {};
        lf.lfHeight = -11;
        lf.lfWeight = FW_BOLD;
        lstrcpyA(lf.lfFaceName, "Tahoma");
        m_list.m_fontBold.CreateFontIndirect(&lf);
    }
    void TearDown() override { m_host.DestroyWindow(); }
    void Fill()
    {
        m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 200);
        m_list.InsertColumn(1, "End", LVCFMT_LEFT, 150);
        for (int i = 0; i < 3; ++i) {
            CString strName;
            strName.Format("Timer %d", i);
            m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, strName, 0, 0, 0, 100 + i);
            m_list.SetItemText(i, 1, "12:00");
        }
    }
    CWnd m_host;
    CColourList m_list;
};

TEST_F(KitList, CellHooksColourTheRowsAsTheyAreDrawn)
{
    ASSERT_TRUE(m_list.Create(WS_VISIBLE | LVS_REPORT | LVS_NOSORTHEADER, CRect(0, 0, 400, 180), &m_host, 100));
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    Fill();
    m_list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    for (int nRow = 0; nRow < 3; ++nRow) {
        for (int nColumn = 0; nColumn < 2; ++nColumn) {
            // The cell's empty part to the right of its text.
            CRect rc;
            ASSERT_TRUE(ListView_GetSubItemRect(m_list.m_hWnd, nRow, nColumn, LVIR_BOUNDS, &rc));
            if (nColumn == 0)
                rc.right = rc.left + m_list.GetColumnWidth(0);
            rc.DeflateRect(2, 2);
            rc.left = rc.right - 40;
            m_list.ClientToScreen(&rc);
            COLORREF crBack = nRow == 0 ? GREY : nRow == 1 ? LILAC : ::GetSysColor(COLOR_WINDOW);
            EXPECT_EQ(rc.Width() * rc.Height(), CountColour(rc, crBack)) << "row " << nRow << " column " << nColumn;
        }
        // The text itself: red only in row 1.
        CRect rcText;
        ASSERT_TRUE(ListView_GetSubItemRect(m_list.m_hWnd, nRow, 1, LVIR_BOUNDS, &rcText));
        m_list.ClientToScreen(&rcText);
        if (nRow == 1)
            EXPECT_GT(CountColour(rcText, RED), 5);
        else
            EXPECT_EQ(0, CountColour(rcText, RED)) << "row " << nRow;
    }
    // Every row asked for its font with its own item data.
    for (int nRow = 0; nRow < 3; ++nRow)
        EXPECT_EQ(1u, m_list.fontAsks.count({nRow, 100u + nRow})) << "row " << nRow;
}

TEST_F(KitList, HeaderIsBoundWhetherTheListIsCreatedOrSubclassed)
{
    ASSERT_TRUE(m_list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 180), &m_host, 100));
    HWND hHeader = ListView_GetHeader(m_list.m_hWnd);
    ASSERT_NE(nullptr, hHeader);
    EXPECT_EQ(hHeader, m_list.GetHeaderCtrl().m_hWnd);
    EXPECT_EQ(&m_list.GetHeaderCtrl(), CWnd::FromHandlePermanent(hHeader));
    Fill();
    EXPECT_EQ(2, m_list.GetHeaderCtrl().GetItemCount());
    EXPECT_EQ("End", m_list.GetHeaderCtrl().GetItemText(1));
    m_list.DestroyWindow();
    EXPECT_EQ(nullptr, m_list.GetHeaderCtrl().m_hWnd);

    // A list that exists already (as a dialog's list does) and is bound by subclassing.
    HWND hList = ::CreateWindowExA(0, WC_LISTVIEWA, NULL, WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 180,
                                   m_host.m_hWnd, (HMENU)101, AfxGetInstanceHandle(), NULL);
    ASSERT_NE(nullptr, hList);
    CColourList subclassed;
    ASSERT_TRUE(subclassed.SubclassWindow(hList));
    EXPECT_EQ(ListView_GetHeader(hList), subclassed.GetHeaderCtrl().m_hWnd);
    EXPECT_EQ(&subclassed.GetHeaderCtrl(), CWnd::FromHandlePermanent(ListView_GetHeader(hList)));
    subclassed.DestroyWindow();
}

} // namespace
