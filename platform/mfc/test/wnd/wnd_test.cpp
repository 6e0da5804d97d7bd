// Windows and their objects: message-map dispatch with cracked arguments, reflection of
// child notifications, the handle map and subclassing, command routing with CCmdUI.
#include <afxwin.h>
#include <afxcmn.h>
#include <afxext.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "wndres.h"

namespace
{

UINT g_nRegisteredMsg = ::RegisterWindowMessageA("kvmfc.test.registered");

// A top-level window that records what its handlers saw.
class CProbeWnd : public CWnd
{
public:
    std::vector<std::string> log;
    int cxSize = -1, cySize = -1;
    BOOL bDestroyed = FALSE;
    BOOL bPostNcDestroy = FALSE;
    UINT nRangeId = 0;
    BOOL bEnableCmd = TRUE;

    BOOL CreateProbe()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, NULL, NULL);
    }

protected:
    // Each handler with the exact type its macro demands.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        log.push_back(std::string("create ") + lpcs->lpszName);
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT nType, int cx, int cy)
    {
        cxSize = cx;
        cySize = cy;
        CWnd::OnSize(nType, cx, cy);
    }
    void OnDestroy()
    {
        bDestroyed = TRUE;
        CWnd::OnDestroy();
    }
    LRESULT OnUser(WPARAM wParam, LPARAM lParam) { return (LRESULT)(wParam * 100 + lParam); }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) { return (LRESULT)(wParam + 7); }
    void OnCmdA() { log.push_back("cmdA"); }
    void OnCmdRange(UINT nID) { nRangeId = nID; }
    void OnUpdateCmdA(CCmdUI* pCmdUI) { pCmdUI->Enable(bEnableCmd); }
    void PostNcDestroy() override { bPostNcDestroy = TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_USER + 5, OnUser)
    ON_REGISTERED_MESSAGE(g_nRegisteredMsg, OnRegistered)
    ON_COMMAND(ID_CMD_ENABLED, OnCmdA)
    ON_UPDATE_COMMAND_UI(ID_CMD_ENABLED, OnUpdateCmdA)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnCmdRange)
END_MESSAGE_MAP()

TEST(MessageMap, HandlersGetTheirCrackedArgumentsAndResults)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateProbe());
    ASSERT_EQ(wnd.log.size(), 1u);
    EXPECT_EQ(wnd.log[0], "create probe"); // WM_CREATE reached the object: bound before it
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);

    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(123, 45));
    EXPECT_EQ(wnd.cxSize, 123);
    EXPECT_EQ(wnd.cySize, 45);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 3, 4), 304);
    EXPECT_EQ(wnd.SendMessage(g_nRegisteredMsg, 5, 0), 12);
    // Unmapped messages reach the default procedure.
    wnd.SendMessage(WM_SETTEXT, 0, (LPARAM) "renamed");
    CString strText;
    wnd.GetWindowText(strText);
    EXPECT_STREQ(strText, "renamed");

    wnd.SendMessage(WM_COMMAND, ID_CMD_RANGE_FIRST + 3);
    EXPECT_EQ(wnd.nRangeId, (UINT)ID_CMD_RANGE_FIRST + 3);

    HWND hWnd = wnd.m_hWnd;
    ASSERT_TRUE(wnd.DestroyWindow());
    EXPECT_TRUE(wnd.bDestroyed);
    EXPECT_TRUE(wnd.bPostNcDestroy);
    EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), (CWnd*)NULL);
}

TEST(MessageMap, DisabledCommandsAreRefusedAndUpdateRequestsRouted)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateProbe());
    wnd.SendMessage(WM_COMMAND, ID_CMD_ENABLED);
    wnd.bEnableCmd = FALSE;
    wnd.SendMessage(WM_COMMAND, ID_CMD_ENABLED); // a menu or accelerator command while disabled
    EXPECT_EQ(std::count(wnd.log.begin(), wnd.log.end(), "cmdA"), 1);

    // DoUpdate: a handled update, a command with a handler only, one with neither.
    class CRecordUI : public CCmdUI
    {
    public:
        int nEnabled = -1;
        void Enable(BOOL bOn) override
        {
            nEnabled = bOn;
            m_bEnableChanged = TRUE;
        }
    } ui;
    ui.m_nID = ID_CMD_ENABLED;
    EXPECT_TRUE(ui.DoUpdate(&wnd, TRUE));
    EXPECT_EQ(ui.nEnabled, 0);
    ui.m_nID = ID_CMD_RANGE_FIRST;
    ui.nEnabled = -1;
    EXPECT_FALSE(ui.DoUpdate(&wnd, TRUE));
    EXPECT_EQ(ui.nEnabled, 1);
    ui.m_nID = ID_CMD_NOHANDLER;
    EXPECT_FALSE(ui.DoUpdate(&wnd, TRUE));
    EXPECT_EQ(ui.nEnabled, 0);
    wnd.DestroyWindow();
}

// A push button that answers its own click (reflected) and, when told, lets the parent see it too.
class CSelfButton : public CButton
{
public:
    int nClicks = 0;
    BOOL bPassOn = FALSE;
    HBRUSH hbrOwn = NULL;

protected:
    BOOL OnReflectedClick()
    {
        nClicks++;
        return !bPassOn;
    }
    HBRUSH CtlColor(CDC* pDC, UINT) { return hbrOwn; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A tree that answers its own selection notifications.
class CSelfTree : public CTreeCtrl
{
public:
    int nSelChanged = 0;

protected:
    void OnSelChanged(NMHDR*, LRESULT* pResult)
    {
        nSelChanged++;
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfTree, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
public:
    int nParentClicks = 0;
    int nParentSelChanged = 0;
    int nParentCtlColor = 0;

protected:
    void OnButton() { nParentClicks++; }
    void OnTreeSelChanged(NMHDR*, LRESULT*) { nParentSelChanged++; }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        nParentCtlColor++;
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(10, OnButton)
    ON_NOTIFY(TVN_SELCHANGED, 11, OnTreeSelChanged)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(Reflection, ChildNotificationsReachTheChildFirst)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, NULL, NULL));
    CSelfButton button;
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 60, 30), &parent, 10));
    CSelfTree tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASLINES, CRect(5, 40, 150, 200), &parent, 11));

    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.nClicks, 1);
    EXPECT_EQ(parent.nParentClicks, 0); // the child took it
    button.bPassOn = TRUE;
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.nClicks, 2);
    EXPECT_EQ(parent.nParentClicks, 1); // declined: the parent's map sees it too

    HTREEITEM hFirst = tree.InsertItem("first");
    HTREEITEM hSecond = tree.InsertItem("second");
    tree.SelectItem(hFirst);
    tree.SelectItem(hSecond);
    EXPECT_EQ(tree.nSelChanged, 2);
    EXPECT_EQ(parent.nParentSelChanged, 0);
    EXPECT_STREQ(tree.GetItemText(hSecond), "second");

    // WM_CTLCOLOR*: a control's own brush wins; a control that declines leaves it to the parent.
    CBrush brush(RGB(1, 2, 3));
    button.hbrOwn = brush;
    HDC hDC = ::GetDC(button.m_hWnd);
    EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)hDC, (LPARAM)button.m_hWnd), (HBRUSH)brush);
    EXPECT_EQ(parent.nParentCtlColor, 0);
    button.hbrOwn = NULL;
    parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)hDC, (LPARAM)button.m_hWnd);
    EXPECT_EQ(parent.nParentCtlColor, 1);
    ::ReleaseDC(button.m_hWnd, hDC);
    parent.DestroyWindow();
    EXPECT_EQ(button.m_hWnd, (HWND)NULL); // children are unbound with their windows
}

// An edit control taken over by an object: it sees the control's messages first.
class CUpperEdit : public CEdit
{
protected:
    void OnChar(UINT nChar, UINT, UINT) { DefWindowProc(WM_CHAR, (WPARAM)CharUpperA((LPSTR)(UINT_PTR)nChar), 0); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpperEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(HandleMap, TemporaryObjectsAttachAndSubclassing)
{
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE(hEdit, (HWND)NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), (CWnd*)NULL);
    CWnd* pTemp = CWnd::FromHandle(hEdit);
    ASSERT_NE(pTemp, (CWnd*)NULL);
    EXPECT_EQ(pTemp->m_hWnd, hEdit);
    EXPECT_EQ(CWnd::FromHandle(hEdit), pTemp); // the same temporary until idle time
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(hEdit)); // temporaries never destroy their windows

    CUpperEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), &edit);
    edit.SendMessage(WM_CHAR, 'a', 1);
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_STREQ(strText, "A");
    EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
    ::SendMessageA(hEdit, WM_CHAR, 'b', 1);
    char szText[16];
    ::GetWindowTextA(hEdit, szText, sizeof szText);
    EXPECT_STREQ(szText, "Ab"); // the control's own procedure again

    CWnd plain;
    ASSERT_TRUE(plain.Attach(hEdit));
    EXPECT_EQ(CWnd::FromHandle(hEdit), &plain);
    EXPECT_EQ(plain.Detach(), hEdit);
    ::DestroyWindow(hEdit);
}

// A frame whose menu is updated through CCmdUI before it opens.
class CMenuFrame : public CFrameWnd
{
public:
    int nAfterDestroy = 0;

protected:
    void OnEnabled() {}
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnChecked() {}
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void PostNcDestroy() override {} // the test owns the object
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
    ON_COMMAND(ID_CMD_ENABLED, OnEnabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_COMMAND(ID_CMD_CHECKED, OnChecked)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
END_MESSAGE_MAP()

TEST(CommandUI, MenusFollowTheirUpdateHandlers)
{
    CMenuFrame frame;
    ASSERT_TRUE(
        frame.Create(NULL, "frame", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, NULL, MAKEINTRESOURCEA(IDR_TESTMENU)));
    CMenu* pPopup = frame.GetMenu()->GetSubMenu(0);
    ASSERT_NE(pPopup, (CMenu*)NULL);
    frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)pPopup->m_hMenu, MAKELPARAM(0, FALSE));
    EXPECT_EQ(pPopup->GetMenuState(ID_CMD_ENABLED, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(pPopup->GetMenuState(ID_CMD_DISABLED, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(pPopup->GetMenuState(ID_CMD_CHECKED, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(pPopup->GetMenuState(ID_CMD_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED, 0u); // no handler at all
    frame.DestroyWindow();
}

} // namespace
