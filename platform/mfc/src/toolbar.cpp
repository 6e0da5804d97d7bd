// CToolBar: the common tool-bar control as a frame's control bar.
#include "afxstate.h"
#include <afxext.h>

// Wraps the Windows tool-bar control as a control bar: creates it, fills it with buttons, reports
// its size for layout and keeps button states in step with command handlers. Button data lives in
// the control itself, and the methods read and write it through TB_ messages; the object keeps
// just the button and image sizes and the bar style. Most calls address a button by index, while
// checking and enabling go by command ID. Wrapping follows the bar's orientation and is reapplied
// whenever the buttons or the bar style change. Commands from child controls are passed to the
// parent, and tool tips come from the command's string resource.
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    // BOOL OnEraseBkgnd(CDC* pDC)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace
{

// The command's tip: its string after the '\n' (the whole string when there is none).
CString TipOfCommand(UINT nID)
{
    CString strText;
    if (!strText.LoadString(nID))
        return strText;
    // For "Open a file\nOpen" the tip is "Open". An ID without a string gives an empty tip.
    int nAt = strText.Find('\n');
    return nAt >= 0 ? strText.Mid(nAt + 1) : strText;
}

} // namespace

CToolBar::CToolBar() : m_sizeButton(23, 22), m_sizeImage(16, 15) {}

CToolBar::~CToolBar() {}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

// The rectangle argument is ignored: the window starts at zero size.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    // Our layout places the bar: the control neither sizes nor aligns itself.
    DWORD dwCtrl = dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (dwStyle & CBRS_TOOLTIPS)
        dwCtrl |= TBSTYLE_TOOLTIPS;
    // The bar's own style bits share the low word with the control's: they stay apart.
    m_dwStyle = dwStyle & CBRS_ALL;
    // Only the high word of dwStyle reaches the window, less the CBRS_ bits, so WS_VISIBLE gets
    // through; the low word comes from dwCtrl.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL & 0xFFFF0000) | WS_CHILD | WS_CLIPSIBLINGS | dwCtrl;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, NULL, dwWndStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        (HMENU)(UINT_PTR)nID))
        return FALSE;
    // The control needs the structure size before the first TB_ADDBUTTONS, since it uses it to
    // tell which version of TBBUTTON it is given.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(m_sizeImage.cx, m_sizeImage.cy));
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
}

void CToolBar::SetImageList(HIMAGELIST hNormal, HIMAGELIST hDisabled, HIMAGELIST hHot)
{
    SendMessage(TB_SETIMAGELIST, 0, (LPARAM)hNormal);
    // A null disabled or hot list leaves the one already set in place; the normal list is sent in
    // any case.
    if (hDisabled)
        SendMessage(TB_SETDISABLEDIMAGELIST, 0, (LPARAM)hDisabled);
    if (hHot)
        SendMessage(TB_SETHOTIMAGELIST, 0, (LPARAM)hHot);
    // A new image list can change the button size, so the chosen size is set again.
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(m_sizeButton.cx, m_sizeButton.cy));
}

void CToolBar::SetExtendedStyle(DWORD dwExStyle)
{
    // With a zero mask in wParam, the given value replaces all extended styles instead of adding
    // to them.
    SendMessage(TB_SETEXTENDEDSTYLE, 0, dwExStyle);
}

// Replaces all buttons. If one cannot be added, the result is FALSE and those added before it
// stay.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Deletes the first button until the control reports that none is left.
    while (SendMessage(TB_DELETEBUTTON, 0, 0))
        ;
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button;
        memset(&button, 0, sizeof(button));
        button.idCommand = (int)lpIDArray[i];
        button.fsState = TBSTATE_ENABLED;
        if (lpIDArray[i] == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            // Separators use up no image: for the IDs A, separator, B the images are 0 for A and 1
            // for B.
            button.iBitmap = iImage++;
        }
        if (!SendMessage(TB_ADDBUTTONS, 1, (LPARAM)&button))
            return FALSE;
    }
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(m_sizeButton.cx, m_sizeButton.cy));
    // The new buttons carry just the enabled state, so a vertical bar needs its wrap bits set
    // again.
    ApplyWrap();
    return TRUE;
}

int CToolBar::GetCount() const
{
    return (int)::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0);
}

// Returns the first match, so ID_SEPARATOR finds the first plain separator; -1 means not found.
int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemID(i) == nIDFind)
            return i;
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    memset(&button, 0, sizeof(button));
    if (!::SendMessage(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button))
        return 0;
    // A separator that was given a command ID, for instance to hold a place for a control, reports
    // that ID.
    return button.fsStyle & TBSTYLE_SEP && button.idCommand == 0 ? ID_SEPARATOR : (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    ::SendMessage(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    memset(&button, 0, sizeof(button));
    ::SendMessage(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button);
    // Style goes in the low word and state in the high word: a check button (2) that is enabled
    // (4) gives 0x00040002. SetButtonInfo takes the same packing.
    return MAKELONG(button.fsStyle, button.fsState);
}

// Reads the button first so that its command ID and image survive the change.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    UINT nID;
    UINT nOld;
    int iImage;
    GetButtonInfo(nIndex, nID, nOld, iImage);
    SetButtonInfo(nIndex, nID, nStyle, iImage);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    memset(&button, 0, sizeof(button));
    ::SendMessage(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button);
    nID = (UINT)button.idCommand;
    nStyle = MAKELONG(button.fsStyle, button.fsState);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTONINFO info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    // TBIF_BYINDEX makes wParam a position; without it the control would take nIndex for a command
    // ID.
    info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_IMAGE | TBIF_STATE;
    SendMessage(TB_GETBUTTONINFO, nIndex, (LPARAM)&info);
    info.idCommand = (int)nID;
    info.fsStyle = LOBYTE(LOWORD(nStyle));
    // The wrap bit belongs to ApplyWrap, so the button's present one is kept and the caller's is
    // ignored; the other state bits come from nStyle.
    info.fsState = (BYTE)((info.fsState & TBSTATE_WRAP) | (HIWORD(nStyle) & ~TBSTATE_WRAP));
    // A caller that passes a bare style, such as 0x0002, has a zero high word and gets an enabled
    // button.
    if (HIWORD(nStyle) == 0)
        info.fsState |= TBSTATE_ENABLED;
    if (info.fsStyle & TBSTYLE_SEP) {
        // A separator's width is its image number, as tool bars keep it.
        info.dwMask |= TBIF_SIZE;
        // An iImage of 100 makes the separator 100 pixels wide.
        info.cx = (WORD)iImage;
        info.iImage = iImage;
    } else {
        info.iImage = iImage;
    }
    SendMessage(TB_SETBUTTONINFO, nIndex, (LPARAM)&info);
}

void CToolBar::SetDropDown(int nIndex, BOOL bDropDown)
{
    UINT nID, nStyle;
    int iImage;
    GetButtonInfo(nIndex, nID, nStyle, iImage);
    nStyle = bDropDown ? (nStyle | BTNS_DROPDOWN) : (nStyle & ~BTNS_DROPDOWN);
    SetButtonInfo(nIndex, nID, nStyle, iImage);
}

BOOL CToolBar::IsButtonChecked(UINT nID) const
{
    return (BOOL)::SendMessage(m_hWnd, TB_ISBUTTONCHECKED, nID, 0);
}

BOOL CToolBar::IsButtonEnabled(UINT nID) const
{
    return (BOOL)::SendMessage(m_hWnd, TB_ISBUTTONENABLED, nID, 0);
}

void CToolBar::SetBarStyle(DWORD dwStyle)
{
    // The base class gets the new style first, so that ApplyWrap asks IsVertical afterwards.
    CControlBar::SetBarStyle(dwStyle);
    ApplyWrap();
}

// A standing bar wraps after every button.
void CToolBar::ApplyWrap()
{
    // The style can be set before the window exists; there are no buttons to wrap then.
    if (!m_hWnd)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        TBBUTTONINFO info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        // The state is read before it is written back, so enabled and checked bits are preserved.
        SendMessage(TB_GETBUTTONINFO, i, (LPARAM)&info);
        info.fsState = (BYTE)(IsVertical() ? info.fsState | TBSTATE_WRAP : info.fsState & ~TBSTATE_WRAP);
        SendMessage(TB_SETBUTTONINFO, i, (LPARAM)&info);
    }
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect rcAll(0, 0, 0, 0);
    for (int i = 0; i < GetCount(); ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        // UnionRect skips empty rectangles, so an item for which GetItemRect yields none adds
        // nothing.
        rcAll.UnionRect(&rcAll, &rc);
    }
    // Measured from the client origin, not from the first button: items reaching to right 69 and
    // bottom 22 give 73 by 26.
    CSize size(rcAll.right + 4, rcAll.bottom + 4);
    if (bStretch) {
        // bHorz only chooses which side is stretched; the rows come from the wrap bits already in
        // the control.
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Turns the calls an update handler makes on CCmdUI into messages for one button, found by
    // m_nID.
    class CToolCmdUI : public CCmdUI
    {
    public:
        void Enable(BOOL bOn) override
        {
            // Records that a handler has decided the enabled state, so that DoUpdate does not
            // apply its own default.
            m_bEnableChanged = TRUE;
            m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELONG(bOn != FALSE, 0));
        }
        // Any nonzero value, including 2 for indeterminate, shows as checked.
        void SetCheck(int nCheck) override { m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELONG(nCheck != 0, 0)); }
        void SetText(LPCTSTR) override {}
    } state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        UINT nID, nStyle;
        int iImage;
        GetButtonInfo(state.m_nIndex, nID, nStyle, iImage);
        if (LOBYTE(LOWORD(nStyle)) & TBSTYLE_SEP)
            continue;
        state.m_nID = nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// The controls on the bar talk to the bar; the frame is the one to hear them.
// A flat tool bar lets its parent paint under it; the frame does not (its view covers it),
// so the bar paints its own face.
BOOL CToolBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(pDC->m_hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

BOOL CToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* pOwner = GetParent();
    // A nonzero lParam is the window of the control that sent the command. The bar's own handle is
    // excluded and goes to the base class, as do menu and accelerator commands.
    if (pOwner && lParam && (HWND)lParam != m_hWnd) {
        pOwner->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CControlBar::OnCommand(wParam, lParam);
}

BOOL CToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader->code == TTN_GETDISPINFOA) {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // The tool tip receives only a pointer, so the text must outlive this call. The string is
        // shared by all tool bars and overwritten by the next request.
        static CString s_strTip;
        s_strTip = TipOfCommand((UINT)pHeader->idFrom);
        pInfo->lpszText = const_cast<LPSTR>((LPCTSTR)s_strTip);
        *pResult = 0;
        return TRUE;
    }
    return CControlBar::OnNotify(wParam, lParam, pResult);
}
