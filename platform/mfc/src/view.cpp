// CView, CScrollView and CFormView.
#include "afxstate.h"

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

void AFXAPI AfxRegisterFrameOrViewClass();
// A copy of a dialog template made into a child window's (see the pages and form views).
void* AFXAPI AfxMakeChildTemplate(LPCTSTR lpszTemplateName, DWORD dwAddStyle, DWORD dwRemoveStyle);

// ---- CView ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(NULL) {}

CView::~CView()
{
    if (m_pDocument != NULL)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL) {
        AfxRegisterFrameOrViewClass();
        cs.lpszClass = afxWndFrameOrView;
    }
    // Views draw their border as a client edge.
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = (CCreateContext*)lpcs->lpCreateParams;
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(NULL, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(NULL, 0, NULL);
}

void CView::OnUpdate(CView* pSender, LPARAM, CObject*)
{
    if (pSender != this)
        Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL && pFrame->IsWindowEnabled() && ::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus()))
            SetFocus();
    }
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != NULL && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CScrollView ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CScrollView::CScrollView() : m_nMapMode(0), m_totalLog(0, 0), m_pageDev(0, 0), m_lineDev(0, 0) {}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalLog.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalLog.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd != NULL)
        UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint ptOld = GetScrollPosition();
    SetScrollPos(SB_HORZ, pt.x);
    SetScrollPos(SB_VERT, pt.y);
    CPoint ptNew = GetScrollPosition();
    ::ScrollWindowEx(m_hWnd, ptOld.x - ptNew.x, ptOld.y - ptNew.y, NULL, NULL, NULL, NULL,
                     SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
}

void CScrollView::UpdateBars()
{
    CRect rectClient;
    GetClientRect(&rectClient);
    // With a scroll bar already shown the client area is smaller than the window allows.
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CSize sizeClient = rectClient.Size();
    for (int nBar = SB_HORZ; nBar <= SB_VERT; nBar++) {
        int nTotal = nBar == SB_HORZ ? m_totalLog.cx : m_totalLog.cy;
        int nPage = nBar == SB_HORZ ? sizeClient.cx : sizeClient.cy;
        SCROLLINFO si = {sizeof si, SIF_PAGE | SIF_RANGE, 0, nTotal > 0 ? nTotal - 1 : 0, (UINT)nPage, 0, 0};
        SetScrollInfo(nBar, &si, TRUE);
        ShowScrollBar(nBar, nTotal > nPage);
    }
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode != 0)
        UpdateBars();
}

void CScrollView::ScrollBy(int nBar, UINT nSBCode, UINT nPos)
{
    SCROLLINFO si;
    if (!GetScrollInfo(nBar, &si))
        return;
    int nLine = nBar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
    int nPageStep = nBar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
    int nNew = si.nPos;
    switch (nSBCode) {
    case SB_TOP:
        nNew = si.nMin;
        break;
    case SB_BOTTOM:
        nNew = si.nMax;
        break;
    case SB_LINEUP:
        nNew -= nLine;
        break;
    case SB_LINEDOWN:
        nNew += nLine;
        break;
    case SB_PAGEUP:
        nNew -= nPageStep;
        break;
    case SB_PAGEDOWN:
        nNew += nPageStep;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        nNew = si.nTrackPos;
        break;
    default:
        return;
    }
    (void)nPos;
    int nMax = si.nMax - (int)si.nPage + 1;
    if (nNew > nMax)
        nNew = nMax;
    if (nNew < si.nMin)
        nNew = si.nMin;
    CPoint pt = GetScrollPosition();
    if (nBar == SB_HORZ)
        pt.x = nNew;
    else
        pt.y = nNew;
    ScrollToPosition(pt);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && (HWND)(*reinterpret_cast<CWnd*>(pScrollBar)) != NULL) {
        CView::OnHScroll(nSBCode, nPos, pScrollBar); // a control's scroll message
        return;
    }
    ScrollBy(SB_HORZ, nSBCode, nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && (HWND)(*reinterpret_cast<CWnd*>(pScrollBar)) != NULL) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    ScrollBy(SB_VERT, nSBCode, nPos);
}

void CScrollView::OnPaint()
{
    CPaintDC dc(this);
    CPoint pt = GetScrollPosition();
    dc.SetViewportOrg(-pt.x, -pt.y);
    OnDraw(&dc);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        return;
    // The view's window that gives a client area of exactly the total size.
    CRect rectView;
    GetWindowRect(&rectView);
    CRect rectClient;
    GetClientRect(&rectClient);
    if (GetStyle() & WS_HSCROLL)
        rectClient.bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    if (GetStyle() & WS_VSCROLL)
        rectClient.right += ::GetSystemMetrics(SM_CXVSCROLL);
    CSize sizeBorder(rectView.Width() - rectClient.Width(), rectView.Height() - rectClient.Height());
    CSize sizeWanted(m_totalLog.cx + sizeBorder.cx, m_totalLog.cy + sizeBorder.cy);
    CSize sizeDelta(sizeWanted.cx - rectView.Width(), sizeWanted.cy - rectView.Height());
    if (bShrinkOnly) {
        if (sizeDelta.cx > 0)
            sizeDelta.cx = 0;
        if (sizeDelta.cy > 0)
            sizeDelta.cy = 0;
    }
    if (sizeDelta.cx == 0 && sizeDelta.cy == 0)
        return;
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    pFrame->SetWindowPos(NULL, 0, 0, rectFrame.Width() + sizeDelta.cx, rectFrame.Height() + sizeDelta.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- CFormView --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pCreateContext(NULL) {}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName), m_pCreateContext(NULL) {}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    CREATESTRUCTA cs = *lpcs;
    cs.lpCreateParams = m_pCreateContext;
    return CScrollView::OnCreate(&cs);
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwRequestedStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    CREATESTRUCTA cs = {};
    cs.style = dwRequestedStyle != 0 ? dwRequestedStyle : (WS_CHILD | WS_VISIBLE | WS_BORDER);
    if (!PreCreateWindow(cs))
        return FALSE;
    // The template becomes a borderless child; the requested style decides border and visibility.
    void* pTemplate = AfxMakeChildTemplate(m_lpszTemplateName, WS_CHILD,
                                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                                               WS_VISIBLE | WS_DISABLED | WS_BORDER);
    if (pTemplate == NULL)
        return FALSE;
    // The view joins its document in WM_CREATE, which a dialog's creation cannot carry: hook it.
    m_pCreateContext = pContext;
    AfxInitCommonControls();
    BOOL bCreated = CreateDlgIndirect((LPCDLGTEMPLATE)pTemplate, pParentWnd, NULL);
    m_pCreateContext = NULL;
    free(pTemplate);
    if (!bCreated)
        return FALSE;
    CRect rectTemplate;
    GetClientRect(&rectTemplate);
    ModifyStyleEx(WS_EX_CLIENTEDGE, cs.dwExStyle & WS_EX_CLIENTEDGE);
    SetDlgCtrlID(nID);
    SetScrollSizes(MM_TEXT, rectTemplate.Size());
    SetWindowPos(NULL, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (cs.style & WS_VISIBLE)
        ShowWindow(SW_NORMAL);
    return TRUE;
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    // The frames' accelerators come before the dialog manager, which would eat their keys.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != NULL; pFrame = pFrame->GetParentFrame()) {
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    }
    if (::GetWindow(m_hWnd, GW_CHILD) == NULL)
        return FALSE;
    return PreTranslateInput(pMsg);
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::OnEraseBkgnd(CDC* pDC)
{
    return (BOOL)Default(); // the dialog's own background
}
