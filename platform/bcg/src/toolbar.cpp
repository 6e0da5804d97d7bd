// CBCGToolbarButton and CBCGToolBar.
#include "BCGCB.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CBCGToolbarButton, CObject)
IMPLEMENT_DYNAMIC(CBCGToolBar, CControlBar)

const UINT BCGM_TOOLBARMENU = ::RegisterWindowMessageA("BCGTOOLBAR_POPUPMENU");
const UINT BCGM_CUSTOMIZETOOLBAR = ::RegisterWindowMessageA("BCGTOOLBAR_CUSTOMIZE");
const UINT BCGM_RESETTOOLBAR = ::RegisterWindowMessageA("BCGTOOLBAR_RESETTOOLBAR");

namespace
{
// Space around a button's image, and between the bar's edge and its buttons.
const int cxButtonMargin = 7;
const int cyButtonMargin = 6;
const int cxSeparator = 8;
const int cxBarBorder = 2;
const int cyBarBorder = 2;
const COLORREF clrImageMask = RGB(192, 192, 192); // the resource images' transparent colour

std::vector<UINT>& BasicCommands()
{
    static std::vector<UINT> s_commands;
    return s_commands;
}

// A tool-bar resource: button size and commands (0 separators). Two layouts exist: words
// after a version word of 1 (the usual resource compilers), or double words without a version
// (GNU windres).
BOOL ParseToolBarResource(const BYTE* pData, DWORD nSize, CSize& sizeImage, std::vector<UINT>& items)
{
    const WORD* pWords = (const WORD*)pData;
    if (nSize >= 8 && pWords[0] == 1 && nSize >= 8u + 2u * pWords[3]) {
        sizeImage = CSize(pWords[1], pWords[2]);
        items.assign(pWords + 4, pWords + 4 + pWords[3]);
        return TRUE;
    }
    const DWORD* pDwords = (const DWORD*)pData;
    if (nSize >= 12 && nSize >= 12u + 4u * pDwords[2]) {
        sizeImage = CSize((int)pDwords[0], (int)pDwords[1]);
        items.assign(pDwords + 3, pDwords + 3 + pDwords[2]);
        return TRUE;
    }
    return FALSE;
}
} // namespace

// ---- buttons ----------------------------------------------------------------------------------

CBCGToolbarButton::CBCGToolbarButton()
    : m_nID(0), m_iImage(-1), m_bText(FALSE), m_bImage(TRUE), m_nStyle(TBBS_BUTTON), m_bLocked(FALSE)
{
}

CBCGToolbarButton::CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL, BOOL bLocked)
    : m_nID(uiID), m_iImage(iImage), m_strText(lpszText), m_bText(FALSE), m_bImage(iImage >= 0),
      m_nStyle(TBBS_BUTTON), m_bLocked(bLocked)
{
}

CBCGToolbarButton::CBCGToolbarButton(const CBCGToolbarButton& src) : CObject()
{
    *this = src;
}

CBCGToolbarButton& CBCGToolbarButton::operator=(const CBCGToolbarButton& src)
{
    m_nID = src.m_nID;
    m_iImage = src.m_iImage;
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_nStyle = src.m_nStyle;
    m_bLocked = src.m_bLocked;
    m_rect = src.m_rect;
    return *this;
}

CSize CBCGToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz, BOOL bTextLabels)
{
    if (IsSeparator())
        return bHorz ? CSize(cxSeparator, sizeDefault.cy) : CSize(sizeDefault.cx, cxSeparator);
    CSize size = m_bImage ? sizeDefault : CSize(0, sizeDefault.cy);
    BOOL bShowText = (m_bText || bTextLabels) && !m_strText.IsEmpty();
    if (bShowText) {
        CString strText = m_strText;
        strText.Remove('&');
        CSize sizeText = pDC->GetTextExtent(strText);
        if (m_bImage) {
            // The label goes under the image.
            size.cx = std::max<int>(size.cx, sizeText.cx + cxButtonMargin);
            size.cy += sizeText.cy + 2;
        } else {
            size.cx = sizeText.cx + 2 * cxButtonMargin;
        }
    }
    return size;
}

void CBCGToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CBCGToolBar* pToolBar,
                               CBCGVisualManager::BCGBUTTON_STATE state)
{
    CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
    if (IsSeparator()) {
        pManager->OnDrawSeparator(pDC, pToolBar, rect, TRUE);
        return;
    }
    BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    if (bDisabled)
        state = CBCGVisualManager::ButtonsIsRegular;
    pManager->OnFillButtonInterior(pDC, this, rect, state);
    CSize sizeImage = pToolBar->GetImageSize();
    BOOL bShowText = (m_bText || pToolBar->AreTextLabels()) && !m_strText.IsEmpty();
    int yText = rect.top;
    if (m_bImage && m_iImage >= 0 && m_iImage < pToolBar->m_Images.GetImageCount()) {
        int x = rect.left + (rect.Width() - sizeImage.cx) / 2;
        int y = rect.top + (bShowText ? cyButtonMargin / 2 : (rect.Height() - sizeImage.cy) / 2);
        if (state == CBCGVisualManager::ButtonsIsPressed) {
            x++;
            y++;
        }
        if (bDisabled) {
            // Disabled images are drawn embossed in the shadow colour.
            HICON hIcon = ImageList_GetIcon(pToolBar->m_Images, m_iImage, ILD_NORMAL);
            ::DrawStateA(pDC->m_hDC, NULL, NULL, (LPARAM)hIcon, 0, x, y, sizeImage.cx, sizeImage.cy,
                         DST_ICON | DSS_DISABLED);
            ::DestroyIcon(hIcon);
        } else {
            ImageList_Draw(pToolBar->m_Images, m_iImage, pDC->m_hDC, x, y, ILD_TRANSPARENT);
        }
        yText = y + sizeImage.cy + 1;
    }
    if (bShowText) {
        CRect rectText = rect;
        if (m_bImage && m_iImage >= 0)
            rectText.top = yText;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(pManager->GetToolbarButtonTextColor(this, state));
        UINT nFormat = DT_CENTER | DT_SINGLELINE | (m_bImage && m_iImage >= 0 ? DT_TOP : DT_VCENTER);
        pDC->DrawText(m_strText, &rectText, nFormat);
    }
    pManager->OnDrawButtonBorder(pDC, this, rect, state);
}

// ---- the bar ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBCGToolBar, CControlBar)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CBCGToolBar::CBCGToolBar()
    : m_sizeImage(16, 15), m_bTextLabels(FALSE), m_iHot(-1), m_iPressed(-1), m_bTracking(FALSE),
      m_uiCustomizeCmd(0), m_bCustomizeButton(FALSE)
{
}

CBCGToolBar::~CBCGToolBar()
{
    RemoveAllButtons();
}

BOOL CBCGToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    globalData.EnsureFonts();
    if ((dwStyle & CBRS_ALIGN_ANY) == 0)
        dwStyle |= CBRS_ALIGN_TOP;
    if (!CreateBar(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW)), dwStyle, pParentWnd, nID))
        return FALSE;
    BCGRegisterControlBar(this);
    return TRUE;
}

int CBCGToolBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CControlBar::OnCreate(lpcs) == -1)
        return -1;
    SetFont(&globalData.fontRegular, FALSE);
    return 0;
}

BOOL CBCGToolBar::LoadToolBar(UINT uiResID, UINT, UINT, BOOL bLocked, UINT, UINT, UINT uiHotResID)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(uiResID), MAKEINTRESOURCEA(241)); // RT_TOOLBAR
    if (hRes == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
    const BYTE* pData = hGlobal != NULL ? (const BYTE*)::LockResource(hGlobal) : NULL;
    std::vector<UINT> items;
    CSize sizeImage;
    if (pData == NULL || !ParseToolBarResource(pData, ::SizeofResource(hInst, hRes), sizeImage, items))
        return FALSE;
    m_sizeImage = sizeImage;
    m_Images.DeleteImageList();
    UINT uiImages = uiHotResID != 0 ? uiHotResID : uiResID;
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(hInst, MAKEINTRESOURCEA(uiImages), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (hBitmap != NULL) {
        BITMAP bm;
        ::GetObjectA(hBitmap, sizeof bm, &bm);
        UINT nFlags = ILC_MASK | (bm.bmBitsPixel > 8 ? ILC_COLOR24 : ILC_COLOR8);
        m_Images.Create(m_sizeImage.cx, m_sizeImage.cy, nFlags, 0, 4);
        ImageList_AddMasked(m_Images, hBitmap, clrImageMask);
        ::DeleteObject(hBitmap);
    }
    RemoveAllButtons();
    int iImage = 0;
    for (UINT nID : items) {
        if (nID == 0) {
            InsertSeparator();
            continue;
        }
        // The label is the command's tool-tip text (after '\n' in its string), else the text.
        CString strText;
        strText.LoadString(nID);
        int nNewLine = strText.Find('\n');
        if (nNewLine >= 0)
            strText = strText.Mid(nNewLine + 1);
        InsertButton(CBCGToolbarButton(nID, iImage++, strText, FALSE, bLocked));
    }
    AdjustLayout();
    return TRUE;
}

CBCGToolbarButton* CBCGToolBar::GetButton(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetCount() ? m_Buttons[iIndex] : NULL;
}

UINT CBCGToolBar::GetItemID(int iIndex) const
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    return pButton != NULL ? pButton->m_nID : 0;
}

int CBCGToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_Buttons[i]->m_nID == nIDFind)
            return i;
    }
    return -1;
}

int CBCGToolBar::InsertButton(const CBCGToolbarButton& button, int iInsertAt)
{
    if (iInsertAt < 0 || iInsertAt > GetCount())
        iInsertAt = GetCount();
    CBCGToolbarButton* pButton = (CBCGToolbarButton*)button.GetRuntimeClass()->CreateObject();
    if (pButton == NULL)
        pButton = new CBCGToolbarButton;
    *pButton = button;
    m_Buttons.insert(m_Buttons.begin() + iInsertAt, pButton);
    if (m_hWnd != NULL)
        AdjustLayout();
    return iInsertAt;
}

int CBCGToolBar::InsertSeparator(int iInsertAt)
{
    CBCGToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    separator.m_bImage = FALSE;
    return InsertButton(separator, iInsertAt);
}

BOOL CBCGToolBar::RemoveButton(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return FALSE;
    delete m_Buttons[iIndex];
    m_Buttons.erase(m_Buttons.begin() + iIndex);
    m_iHot = m_iPressed = -1;
    if (m_hWnd != NULL)
        AdjustLayout();
    return TRUE;
}

void CBCGToolBar::RemoveAllButtons()
{
    for (CBCGToolbarButton* pButton : m_Buttons)
        delete pButton;
    m_Buttons.clear();
    m_iHot = m_iPressed = -1;
}

BOOL CBCGToolBar::SetButtonText(int iIndex, LPCTSTR lpszText)
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    if (pButton == NULL || pButton->IsSeparator())
        return FALSE;
    pButton->m_strText = lpszText;
    if (m_hWnd != NULL)
        AdjustLayout();
    return TRUE;
}

CString CBCGToolBar::GetButtonText(int iIndex) const
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    return pButton != NULL ? pButton->m_strText : CString();
}

void CBCGToolBar::SetButtonStyle(int iIndex, UINT nStyle)
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    if (pButton != NULL && pButton->m_nStyle != nStyle) {
        pButton->m_nStyle = nStyle;
        InvalidateButton(iIndex);
    }
}

UINT CBCGToolBar::GetButtonStyle(int iIndex) const
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    return pButton != NULL ? pButton->m_nStyle : 0;
}

void CBCGToolBar::EnableTextLabels(BOOL bEnable)
{
    m_bTextLabels = bEnable;
    if (m_hWnd != NULL)
        AdjustLayout();
}

void CBCGToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText)
{
    m_bCustomizeButton = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = strCustomizeText;
}

CSize CBCGToolBar::GetButtonSize() const
{
    return CSize(m_sizeImage.cx + cxButtonMargin, m_sizeImage.cy + cyButtonMargin);
}

void CBCGToolBar::SetBasicCommands(const UINT* pCommands, int nCount)
{
    BasicCommands().assign(pCommands, pCommands + nCount);
}

void CBCGToolBar::SetBasicCommands(CList<UINT, UINT>& lstCommands)
{
    std::vector<UINT>& commands = BasicCommands();
    commands.clear();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != NULL;)
        commands.push_back(lstCommands.GetNext(pos));
}

void CBCGToolBar::AddBasicCommand(UINT uiCmd)
{
    if (!IsBasicCommand(uiCmd))
        BasicCommands().push_back(uiCmd);
}

BOOL CBCGToolBar::IsBasicCommand(UINT uiCmd)
{
    const std::vector<UINT>& commands = BasicCommands();
    return std::find(commands.begin(), commands.end(), uiCmd) != commands.end();
}

int CBCGToolBar::GetGripperWidth() const
{
    return (m_dwStyle & CBRS_GRIPPER) ? 8 : 0;
}

void CBCGToolBar::AdjustLayout()
{
    // Buttons side by side, all as tall as the tallest.
    CClientDC dc(this);
    CSelectGuard font(dc.m_hDC, globalData.fontRegular.m_hObject);
    CSize sizeDefault = GetButtonSize();
    int cyMax = 0;
    std::vector<CSize> sizes;
    for (CBCGToolbarButton* pButton : m_Buttons) {
        CSize size = pButton->OnCalculateSize(&dc, sizeDefault, TRUE, m_bTextLabels);
        sizes.push_back(size);
        cyMax = std::max<int>(cyMax, size.cy);
    }
    int x = cxBarBorder + GetGripperWidth();
    for (size_t i = 0; i < m_Buttons.size(); i++) {
        m_Buttons[i]->m_rect = CRect(x, cyBarBorder, x + sizes[i].cx, cyBarBorder + cyMax);
        x += sizes[i].cx;
    }
    UpdateToolTips();
    Invalidate();
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && IsWindowVisible())
        pFrame->RecalcLayout();
}

void CBCGToolBar::UpdateToolTips()
{
    if (!(m_dwStyle & CBRS_TOOLTIPS) || IsMenuBar())
        return;
    if (m_wndToolTip.m_hWnd == NULL) {
        if (!m_wndToolTip.Create(this, TTS_ALWAYSTIP))
            return;
        m_wndToolTip.Activate(TRUE);
    }
    // One tool per button, its text the command's tip (the part after '\n'), else its label.
    while (m_wndToolTip.GetToolCount() > 0) {
        TTTOOLINFOA ti = {TTTOOLINFOA_V1_SIZE};
        m_wndToolTip.SendMessage(TTM_ENUMTOOLSA, 0, (LPARAM)&ti);
        m_wndToolTip.SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    for (int i = 0; i < GetCount(); i++) {
        CBCGToolbarButton* pButton = m_Buttons[i];
        if (pButton->IsSeparator())
            continue;
        CString strTip;
        strTip.LoadString(pButton->m_nID);
        int nNewLine = strTip.Find('\n');
        strTip = nNewLine >= 0 ? strTip.Mid(nNewLine + 1) : pButton->m_strText;
        if (!strTip.IsEmpty())
            m_wndToolTip.AddTool(this, strTip, &pButton->m_rect, i + 1);
    }
}

BOOL CBCGToolBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_wndToolTip.m_hWnd != NULL && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_wndToolTip.RelayEvent(pMsg);
    return CControlBar::PreTranslateMessage(pMsg);
}

void CBCGToolBar::OnDestroy()
{
    if (m_wndToolTip.m_hWnd != NULL)
        m_wndToolTip.DestroyWindow();
    CControlBar::OnDestroy();
}

void CBCGToolBar::OnContextMenu(CWnd*, CPoint point)
{
    // The frame decides what a right click on a bar shows.
    CWnd* pOwner = GetOwner();
    if (pOwner != NULL)
        pOwner->SendMessage(BCGM_TOOLBARMENU, (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y));
}

CSize CBCGToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    int cy = GetButtonSize().cy;
    int cx = cxBarBorder * 2 + GetGripperWidth();
    for (CBCGToolbarButton* pButton : m_Buttons) {
        cy = std::max<int>(cy, pButton->m_rect.Height());
        cx += pButton->m_rect.Width();
    }
    cy += 2 * cyBarBorder;
    if (bStretch)
        cx = 32767;
    return bHorz ? CSize(cx, cy) : CSize(cy, cx);
}

int CBCGToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (!m_Buttons[i]->IsSeparator() && m_Buttons[i]->m_rect.PtInRect(point))
            return i;
    }
    return -1;
}

void CBCGToolBar::InvalidateButton(int iButton)
{
    CBCGToolbarButton* pButton = GetButton(iButton);
    if (pButton != NULL && m_hWnd != NULL)
        InvalidateRect(&pButton->m_rect);
}

void CBCGToolBar::DrawButtons(CDC* pDC)
{
    CSelectGuard font(pDC->m_hDC, globalData.fontRegular.m_hObject);
    for (int i = 0; i < GetCount(); i++) {
        CBCGVisualManager::BCGBUTTON_STATE state = CBCGVisualManager::ButtonsIsRegular;
        if (i == m_iPressed && i == m_iHot)
            state = CBCGVisualManager::ButtonsIsPressed;
        else if (i == m_iHot && m_iPressed < 0)
            state = CBCGVisualManager::ButtonsIsHighlighted;
        m_Buttons[i]->OnDraw(pDC, m_Buttons[i]->m_rect, this, state);
    }
}

void CBCGToolBar::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    // Drawn off screen first, so the bar does not flicker.
    CDC dc;
    dc.CreateCompatibleDC(&dcPaint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcPaint, rectClient.Width(), rectClient.Height());
    CSelectGuard selBitmap(dc, bitmap);
    CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
    pManager->OnFillBarBackground(&dc, this, rectClient);
    if (m_dwStyle & CBRS_GRIPPER)
        pManager->OnDrawBarGripper(&dc, CRect(0, 0, GetGripperWidth() + 2, rectClient.bottom), TRUE, this);
    DrawButtons(&dc);
    dcPaint.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dc, 0, 0, SRCCOPY);
}

BOOL CBCGToolBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBCGToolBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Invalidate();
}

void CBCGToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    int iHot = HitTest(point);
    if (iHot != m_iHot) {
        InvalidateButton(m_iHot);
        m_iHot = iHot;
        InvalidateButton(m_iHot);
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
    CControlBar::OnMouseMove(nFlags, point);
}

LRESULT CBCGToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    if (m_iPressed < 0) {
        InvalidateButton(m_iHot);
        m_iHot = -1;
    }
    return 0;
}

void CBCGToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    int iButton = HitTest(point);
    if (iButton < 0 || (m_Buttons[iButton]->m_nStyle & TBBS_DISABLED)) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    m_iPressed = m_iHot = iButton;
    InvalidateButton(iButton);
    if (IsMenuBar()) {
        // Menus open at once, while the button is down.
        UpdateWindow();
        OnClickButton(iButton);
        m_iPressed = -1;
        InvalidateButton(iButton);
        return;
    }
    SetCapture();
}

void CBCGToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    int iPressed = m_iPressed;
    if (iPressed < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    m_iPressed = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    InvalidateButton(iPressed);
    if (HitTest(point) == iPressed)
        OnClickButton(iPressed);
}

void CBCGToolBar::OnCaptureChanged(CWnd* pWnd)
{
    if (m_iPressed >= 0 && !IsMenuBar()) {
        InvalidateButton(m_iPressed);
        m_iPressed = -1;
    }
    CControlBar::OnCaptureChanged(pWnd);
}

void CBCGToolBar::OnClickButton(int iButton)
{
    CBCGToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL || pButton->m_nID == 0)
        return;
    CWnd* pOwner = GetOwner();
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, pButton->m_nID);
}

// The update of one tool-bar button through its command's handlers.
class CBCGToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        CBCGToolBar* pBar = (CBCGToolBar*)m_pOther;
        UINT nOld = pBar->GetButtonStyle(m_nIndex);
        pBar->SetButtonStyle(m_nIndex, bOn ? (nOld & ~TBBS_DISABLED) : (nOld | TBBS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        CBCGToolBar* pBar = (CBCGToolBar*)m_pOther;
        UINT nOld = pBar->GetButtonStyle(m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nOld |= TBBS_CHECKED;
        else if (nCheck == 2)
            nOld |= TBBS_INDETERMINATE;
        pBar->SetButtonStyle(m_nIndex, nOld);
    }
    void SetText(LPCTSTR) override {}
};

void CBCGToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CBCGToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        CBCGToolbarButton* pButton = m_Buttons[state.m_nIndex];
        if (pButton->IsSeparator() || pButton->m_nID == 0)
            continue;
        state.m_nID = pButton->m_nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
