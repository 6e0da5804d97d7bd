// Tool and status bars on a real frame: layout beside the view, buttons following their
// commands, panes showing their texts, tips from the command strings.
#include <afxwin.h>
#include <afxext.h>
#include <gtest/gtest.h>
#include "wndres.h"

namespace
{

class CBarFrame : public CFrameWnd
{
public:
    CToolBar m_wndTop, m_wndLeft;
    CStatusBar m_wndStatus;

protected:
    void OnEnabled() {}
    void OnChecked() {}
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnUpdatePane(CCmdUI* pCmdUI) { pCmdUI->SetText("W,H: 3,4"); }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_COMMAND(ID_CMD_ENABLED, OnEnabled)
    ON_COMMAND(ID_CMD_CHECKED, OnChecked)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdatePane)
END_MESSAGE_MAP()

TEST(ControlBars, ToolAndStatusBarsTakeTheirPlacesAndFollowCommands)
{
    CBarFrame frame;
    ASSERT_TRUE(frame.Create(NULL, "bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310)));
    const UINT buttons[] = {ID_CMD_ENABLED, ID_SEPARATOR, ID_CMD_CHECKED, ID_CMD_NOHANDLER};
    ASSERT_TRUE(frame.m_wndTop.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    ASSERT_TRUE(frame.m_wndTop.SetButtons(buttons, 4));
    ASSERT_TRUE(frame.m_wndLeft.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 0, 0),
                                         AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(frame.m_wndLeft.SetButtons(buttons, 3));
    ASSERT_TRUE(frame.m_wndStatus.Create(&frame));
    const UINT panes[] = {ID_SEPARATOR, ID_CMD_DISABLED};
    ASSERT_TRUE(frame.m_wndStatus.SetIndicators(panes, 2));
    frame.RecalcLayout();

    CRect rcClient, rcTop, rcLeft, rcStatus;
    frame.GetClientRect(&rcClient);
    frame.m_wndTop.GetWindowRect(&rcTop);
    frame.m_wndLeft.GetWindowRect(&rcLeft);
    frame.m_wndStatus.GetWindowRect(&rcStatus);
    frame.ScreenToClient(&rcTop);
    frame.ScreenToClient(&rcLeft);
    frame.ScreenToClient(&rcStatus);
    EXPECT_EQ(rcTop.top, 0);
    EXPECT_EQ(rcTop.Width(), rcClient.Width());
    EXPECT_EQ(rcLeft.top, rcTop.bottom);
    EXPECT_LT(rcLeft.Width(), 60);
    EXPECT_GT(rcLeft.Height(), rcLeft.Width());
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);

    EXPECT_EQ(frame.m_wndTop.CommandToIndex(ID_CMD_CHECKED), 2);
    EXPECT_EQ(frame.m_wndTop.GetItemID(1), (UINT)ID_SEPARATOR);
    frame.m_wndTop.OnUpdateCmdUI(&frame, TRUE);
    frame.m_wndStatus.OnUpdateCmdUI(&frame, TRUE);
    EXPECT_TRUE(frame.m_wndTop.IsButtonEnabled(ID_CMD_ENABLED));
    EXPECT_TRUE(frame.m_wndTop.IsButtonChecked(ID_CMD_CHECKED));
    EXPECT_FALSE(frame.m_wndTop.IsButtonEnabled(ID_CMD_NOHANDLER));
    EXPECT_STREQ(frame.m_wndStatus.GetPaneText(1), "W,H: 3,4");
    EXPECT_STREQ(frame.m_wndStatus.GetPaneText(0), "Ready");
    frame.m_wndTop.SetButtonInfo(1, 4242, TBBS_SEPARATOR, 80);
    CRect rcWide;
    frame.m_wndTop.GetItemRect(1, &rcWide);
    EXPECT_EQ(rcWide.Width(), 80);
    frame.DestroyWindow();
}

} // namespace
