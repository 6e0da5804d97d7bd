// The list view's report view on a real window: columns with their titles and widths read
// back from the header, extended styles, and the header as a framework object.
#include <afxwin.h>
#include <afxcmn.h>
#include <gtest/gtest.h>

namespace
{

TEST(ListColumns, ColumnsExtendedStylesAndHeader)
{
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), "Report host", WS_POPUP | WS_VISIBLE, 100, 100, 420, 200, NULL, NULL));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 400, 180), &host, 100));
    EXPECT_EQ(0, list.InsertColumn(0, "Name", LVCFMT_LEFT, 150));
    EXPECT_EQ(1, list.InsertColumn(1, "Start Time", LVCFMT_LEFT, 120));
    EXPECT_EQ(2, list.InsertColumn(2, "Size", LVCFMT_RIGHT));
    EXPECT_EQ(150, list.GetColumnWidth(0));
    EXPECT_EQ(120, list.GetColumnWidth(1));
    EXPECT_TRUE(list.SetColumnWidth(2, 80));
    EXPECT_EQ(80, list.GetColumnWidth(2));

    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_EQ((DWORD)(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));

    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    ASSERT_NE(nullptr, pHeader);
    EXPECT_EQ(3, pHeader->GetItemCount());
    EXPECT_EQ("Start Time", pHeader->GetItemText(1));
    EXPECT_EQ("", pHeader->GetItemText(7));
    CRect rc;
    ASSERT_TRUE(pHeader->GetItemRect(1, &rc));
    EXPECT_EQ(150, rc.left);
    EXPECT_EQ(270, rc.right);
    HDITEMA item = {};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(pHeader->GetItem(2, &item));
    EXPECT_EQ(HDF_RIGHT, item.fmt & HDF_JUSTIFYMASK);

    // Row cells in their columns.
    ASSERT_EQ(0, list.InsertItem(0, "first"));
    EXPECT_TRUE(list.SetItemText(0, 1, "12:00"));
    EXPECT_EQ("12:00", list.GetItemText(0, 1));
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(2, pHeader->GetItemCount());
    host.DestroyWindow();
}

} // namespace
