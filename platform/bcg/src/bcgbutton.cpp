// CBCGButton and CBCGURLLinkButton.
#include "BCGCB.h"
#include <shellapi.h>

// Two owner-drawn buttons built on the system button control. Once its window is attached, a
// button keeps its own kind, check state and hover state, because the control is switched to owner
// draw and no longer holds them. Mouse and check messages change those fields and invalidate the
// window; the system then asks for a repaint through DrawItem, which hands over to OnDraw. The
// link button reuses the hover tracking and tool tip, but replaces the drawing and the click
// handling.
IMPLEMENT_DYNAMIC(CBCGButton, CButton)
IMPLEMENT_DYNAMIC(CBCGURLLinkButton, CBCGButton)

BEGIN_MESSAGE_MAP(CBCGButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CBCGButton::CBCGButton()
    : m_bTopImage(FALSE), m_bRightImage(FALSE), m_sizeImage(0, 0), m_bHighlighted(FALSE), m_bTracking(FALSE),
      m_pToolTip(NULL), m_bCheckButton(FALSE), m_bRadioButton(FALSE), m_bAutoCheck(FALSE), m_bChecked(FALSE)
{
}

void CBCGButton::PreSubclassWindow()
{
    // What kind of button the template made, and its checked state, before the kit draws
    // it itself.
    const UINT type = GetButtonStyle() & BS_TYPEMASK;
    // BS_OWNERDRAW replaces the type bits below, so the kind must be read first; afterwards these
    // flags are the only record of it.
    m_bCheckButton = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
    m_bRadioButton = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    m_bAutoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON;
    // The window's own procedure still answers here, so this gets the system's check state; it has
    // to be asked before the style changes.
    if (m_bCheckButton || m_bRadioButton)
        m_bChecked = ::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    globalData.EnsureFonts();
    CButton::PreSubclassWindow();
}

void CBCGButton::SetTooltip(LPCTSTR lpszToolTipText)
{
    // NULL gives an empty tip text.
    m_strToolTip = lpszToolTipText != NULL ? lpszToolTipText : "";
    if (m_hWnd == NULL)
        return;
    // The first call with a window makes the tip control; later calls only change its text.
    if (m_pToolTip == NULL) {
        m_pToolTip = new CToolTipCtrl;
        m_pToolTip->Create(this, TTS_ALWAYSTIP);
        m_pToolTip->AddTool(this, m_strToolTip);
        m_pToolTip->Activate(TRUE);
    } else {
        m_pToolTip->UpdateTipText(m_strToolTip, this);
    }
}

BOOL CBCGButton::PreTranslateMessage(MSG* pMsg)
{
    // The tip was added without subclassing the button, so it learns of mouse movement only
    // through these relayed messages. They still go on to normal handling.
    if (m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL && pMsg->message >= WM_MOUSEFIRST &&
        pMsg->message <= WM_MOUSELAST)
        m_pToolTip->RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

void CBCGButton::OnDestroy()
{
    delete m_pToolTip;
    // Cleared so that PreTranslateMessage stops relaying to the deleted control.
    m_pToolTip = NULL;
    CButton::OnDestroy();
}

CSize CBCGButton::SizeToContent(BOOL bCalcOnly)
{
    CClientDC dc(this);
    // The margin is 8 across and 6 down in total: content of 40 by 16 gives a button of 48 by 22.
    CSize size = GetContentSize(&dc) + CSize(8, 6);
    if (!bCalcOnly)
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

LRESULT CBCGButton::OnGetCheck(WPARAM, LPARAM)
{
    return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT CBCGButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    // Any value other than BST_CHECKED, the indeterminate state included, counts as unchecked.
    const BOOL bChecked = wParam == BST_CHECKED;
    if (bChecked != m_bChecked) {
        m_bChecked = bChecked;
        Invalidate();
    }
    return 0;
}

BOOL CBCGButton::OnClicked()
{
    // An owner-drawn button does not toggle itself, so the automatic kinds are handled here; the
    // others leave their check state to the program.
    if (m_bAutoCheck && m_bCheckButton) {
        OnSetCheck(m_bChecked ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (m_bAutoCheck && m_bRadioButton) {
        OnSetCheck(BST_CHECKED, 0);
        CWnd* pParent = GetParent();
        // The other radio buttons of the group are cleared.
        for (CWnd* pWnd = pParent ? pParent->GetNextDlgGroupItem(this, FALSE) : NULL; pWnd && pWnd != this;
             pWnd = pParent->GetNextDlgGroupItem(pWnd, FALSE)) {
            // A kit radio button now has the owner-draw style, so its type bits no longer identify
            // it and it is asked directly. The style test serves plain system buttons.
            CBCGButton* pKit = DYNAMIC_DOWNCAST(CBCGButton, CWnd::FromHandlePermanent(pWnd->m_hWnd));
            const UINT type = static_cast<UINT>(::GetWindowLongA(pWnd->m_hWnd, GWL_STYLE)) & BS_TYPEMASK;
            if (pKit ? pKit->IsRadioButton() : (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON))
                pWnd->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    return FALSE; // the parent sees the click too
}

BOOL CBCGButton::OnEraseBkgnd(CDC*)
{
    // Reported as erased because drawing fills the background itself; a separate erase would
    // flicker.
    return TRUE;
}

void CBCGButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHighlighted) {
        m_bHighlighted = TRUE;
        Invalidate();
    }
    // A tracking request ends once WM_MOUSELEAVE is delivered, so OnMouseLeave clears the flag and
    // the next move asks again.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CBCGButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    if (m_bHighlighted) {
        m_bHighlighted = FALSE;
        Invalidate();
    }
    return 0;
}

void CBCGButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDCHandle dc(lpDIS->hDC);
    OnDraw(&dc, lpDIS->rcItem, lpDIS->itemState);
}

void CBCGButton::DrawFace(CDC* pDC, const CRect& rect, UINT uiState)
{
    // The parent's background behind the button (its WM_CTLCOLORBTN brush).
    HBRUSH hbr = (HBRUSH)::SendMessageA(::GetParent(m_hWnd), WM_CTLCOLORBTN, (WPARAM)pDC->m_hDC, (LPARAM)m_hWnd);
    if (hbr != NULL)
        ::FillRect(pDC->m_hDC, &rect, hbr);
    else
        pDC->FillSolidRect(&rect, globalData.clrBarFace);
    // Pressed wins over hovered: shadow at the top left looks sunken, highlight there looks
    // raised. In neither state is there an edge.
    if (uiState & ODS_SELECTED)
        pDC->Draw3dRect(&rect, globalData.clrBarShadow, globalData.clrBarHilite);
    else if (m_bHighlighted)
        pDC->Draw3dRect(&rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

void CBCGButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    // A checked button looks pressed.
    if (m_bChecked)
        uiState |= ODS_SELECTED;
    // The face fills the whole rectangle, so it must come before the image and text.
    DrawFace(pDC, rect, uiState);
    CRect rectContent = rect;
    // Only the content moves by a pixel when pressed; the focus rectangle below stays put.
    if (uiState & ODS_SELECTED)
        rectContent.OffsetRect(1, 1);
    CRect rectImage, rectText;
    LayOutContent(pDC, rectContent, rectImage, rectText);
    DrawImage(pDC, rectImage, uiState);
    CString strText;
    GetWindowText(strText);
    CSelectGuard font(pDC->m_hDC, GetTextFont()->m_hObject);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor((uiState & ODS_DISABLED) ? globalData.clrGrayedText : globalData.clrBarText);
    // Text beside an image starts at the left of its rectangle; text alone or under a top image is
    // centred.
    UINT nFormat = DT_VCENTER | DT_SINGLELINE | (HasImage() && !m_bTopImage ? DT_LEFT : DT_CENTER);
    pDC->DrawText(strText, &rectText, nFormat);
    if (uiState & ODS_FOCUS) {
        CRect rectFocus = rect;
        rectFocus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&rectFocus);
    }
}

// ---- link buttons -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBCGURLLinkButton, CBCGButton)
    ON_WM_SETCURSOR()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CBCGURLLinkButton::CBCGURLLinkButton() : m_bVisited(FALSE) {}

// Without a stored address the caption serves as one: prefix "mailto:" and caption "info" give
// "mailto:info".
CString CBCGURLLinkButton::GetTarget() const
{
    CString strTarget = m_strURL;
    if (strTarget.IsEmpty())
        GetWindowText(strTarget);
    return m_strPrefix + strTarget;
}

void CBCGURLLinkButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    HBRUSH hbr = (HBRUSH)::SendMessageA(::GetParent(m_hWnd), WM_CTLCOLORBTN, (WPARAM)pDC->m_hDC, (LPARAM)m_hWnd);
    if (hbr != NULL)
        ::FillRect(pDC->m_hDC, &rect, hbr);
    CString strText;
    GetWindowText(strText);
    CSelectGuard font(pDC->m_hDC, globalData.fontUnderline.m_hObject);
    pDC->SetBkMode(TRANSPARENT);
    // Hover red comes before visited purple, then blue; the disabled colour overrides all three.
    COLORREF clrLink = m_bHighlighted ? RGB(255, 0, 0) : m_bVisited ? RGB(128, 0, 128) : RGB(0, 0, 255);
    pDC->SetTextColor((uiState & ODS_DISABLED) ? globalData.clrGrayedText : clrLink);
    CRect rectText = rect;
    pDC->DrawText(strText, &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (uiState & ODS_FOCUS)
        pDC->DrawFocusRect(&rect);
}

BOOL CBCGURLLinkButton::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursorA(NULL, IDC_HAND));
    // TRUE ends cursor handling, so the default does not put the arrow back.
    return TRUE;
}

// This entry is found before the base class's, so a link click never runs the check logic. A
// failed open leaves the visited mark as it was.
BOOL CBCGURLLinkButton::OnClicked()
{
    if (OnOpenURL())
        m_bVisited = TRUE;
    Invalidate();
    return FALSE; // the parent sees the click too
}

BOOL CBCGURLLinkButton::OnOpenURL()
{
    // Opening the address is what the user asked for by clicking.
    HINSTANCE hResult = ::ShellExecuteA(GetParent()->GetSafeHwnd(), NULL, GetTarget(), NULL, NULL, SW_SHOWNORMAL);
    // ShellExecute returns a value above 32 on success; 2, for a file not found, gives FALSE.
    return (INT_PTR)hResult > 32;
}
