// CFrameWnd: creation from a resource id, layout, command routing and menu updates.
#include "afxstate.h"
#include <afxext.h>
#include <shellapi.h>

// Runs a frame window from creation to its own deletion. LoadFrame gathers the resources and calls
// Create, whose WM_CREATE leads through OnCreateHelper to the view and the first layout;
// InitialUpdateFrame then activates the view and shows the frame. Commands go through OnCmdMsg,
// which menu updates rely on as well. m_pViewActive ties it together: focus, title, routing and
// closing all start from it. The frame deletes itself when its window is gone, so it has to be
// made with new.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

void AFXAPI AfxRegisterFrameOrViewClass();

// Create passes right - left as the width. In 32 bits 0 - 0x80000000 is 0x80000000 again, so the
// width and height come out as CW_USEDEFAULT too.
const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The command ids of the status bar and toolbar are also the child window ids of those bars, which
// is how the shared handlers find them.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_nIDHelp(0), m_hMenuDefault(NULL), m_hAccelTable(NULL), m_pViewActive(NULL),
      m_bInRecalcLayout(FALSE), m_nIdleFlags(0)
{
}

CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

// Supplies the default window class when the caller named none. A frame that shows the document in
// its title gets the document name first, through FWS_PREFIXTITLE.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL) {
        AfxRegisterFrameOrViewClass();
        cs.lpszClass = afxWndFrameOrView;
    }
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

// Looks for the menu in the resource module and then in the program itself. Once the window exists
// it owns the menu; if creation fails, the menu is destroyed here. By then the frame may have
// deleted itself, so the failure path uses the local hMenu and no member.
BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL) {
        hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
        if (hMenu == NULL)
            hMenu = ::LoadMenuA(AfxGetInstanceHandle(), lpszMenuName);
    }
    m_strTitle = lpszWindowName;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hMenu, (LPVOID)pContext)) {
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

namespace
{
// The frame class with the resource's icon, when the program has one of that id.
LPCTSTR IconWndClass(UINT nIDResource)
{
    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    // NULL makes PreCreateWindow fall back to the default frame class.
    if (hIcon == NULL)
        return NULL;
    return AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                               (HBRUSH)(COLOR_WINDOW + 1), hIcon);
}
} // namespace

// One resource id names the title string, icon, menu, accelerators and help topic. Without a title
// string m_strTitle stays as it was, and without an icon the default class is used.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    // The title is the first part of the resource's string.
    CString strFull;
    if (strFull.LoadString(nIDResource)) {
        // "Editor\nText" gives the title Editor; a string without a line break is used whole.
        int nNewLine = strFull.Find('\n');
        m_strTitle = nNewLine < 0 ? strFull : strFull.Left(nNewLine);
    }
    LPCTSTR lpszClass = IconWndClass(nIDResource);
    // Create assigns its title argument to m_strTitle, so it gets a copy and not a pointer into
    // that same string.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCEA(nIDResource), 0L,
                pContext))
        return FALSE; // the frame deleted itself
    // Kept so that OnDestroy can put this menu back if another one is showing by then.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCEA(nIDResource));
    // With a context, sending the first update is left to InitialUpdateFrame.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // A table that is already loaded stays, and the call returns FALSE.
    if (m_hAccelTable != NULL)
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), lpszResourceName);
    return m_hAccelTable != NULL;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // lpCreateParams is the pContext that was given to Create, and can be NULL.
    return OnCreateHelper(lpcs, (CCreateContext*)lpcs->lpCreateParams);
}

// Returning -1 makes the window creation fail. The layout comes last because it needs the view
// that OnCreateClient makes.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // The pane id matters: RecalcLayout gives that child the remaining space, and
    // InitialUpdateFrame looks for the view under it.
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != NULL;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // The runtime class must derive from CWnd. The view starts with an empty rectangle and gets
    // its size from RecalcLayout.
    CWnd* pView = (CWnd*)pContext->m_pNewViewClass->CreateObject();
    if (pView == NULL)
        return NULL;
    // A view that fails deletes itself (PostNcDestroy).
    if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL;
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is told, the frame has no active view. The new one is stored before its
    // own call, so it already finds itself active there. Setting the same view again does nothing.
    m_pViewActive = NULL;
    if (pViewOld != NULL && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew != NULL && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

// Adopts the first pane as the active view if there is none, then updates, shows and activates in
// that order. pView stays NULL when a view was already active, and that view gets no activation
// calls from here.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = NULL;
    if (GetActiveView() == NULL) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = (CView*)pWnd;
            // Made active without notice, because the frame is not shown yet; OnActivateView
            // follows after ActivateFrame.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != NULL)
            pView->OnActivateFrame(WA_INACTIVE, this);
        // The program's first window shows as WinMain was told.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            // The start-up show command is used once. From then on -1 lets ActivateFrame choose.
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != NULL)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != NULL)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // For -1, a hidden frame is shown normally and a minimized one restored. A frame that is
    // already visible keeps -1, so neither its size nor its place among the windows changes.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        if (nCmdShow != SW_HIDE && !IsIconic())
            BringWindowToTop();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Without FWS_ADDTOTITLE the title is left to the program.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != NULL)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(NULL);
}

// For document Report and program Editor, FWS_PREFIXTITLE gives "Report - Editor", otherwise
// "Editor - Report".
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    // "Document - Program" (or the other way round); a document without a name leaves the
    // program's title alone.
    CString strText;
    BOOL bDoc = lpszDocName != NULL && *lpszDocName != '\0';
    if (!bDoc)
        strText = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        strText.Format("%s - %s", lpszDocName, (LPCTSTR)m_strTitle);
    else
        strText.Format("%s - %s", (LPCTSTR)m_strTitle, lpszDocName);
    CString strOld;
    GetWindowText(strOld);
    // Setting an unchanged text would repaint the caption for nothing.
    if (strOld != strText)
        SetWindowText(strText);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars can lead back here; the nested call returns at once instead of starting a
    // second layout inside the first.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // The control bars take their edges first, and the pane gets what is left.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, reposExtra, NULL);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    RecalcLayout(bNotify);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return NULL;
    // FromHandlePermanent finds windows that have a lasting C++ object, so no temporary wrapper is
    // returned. The class is checked before the cast, and a child of another kind gives NULL.
    CWnd* pWnd = FromHandlePermanent(::GetDlgItem(m_hWnd, nID));
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)) ? (CControlBar*)pWnd : NULL;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    // SW_SHOWNA shows the bar without activating it. With bDelay set the space is not shared out
    // again here, so the caller has to see to the layout.
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (!bDelay)
        RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // FALSE tells the routing that the command was not handled, so another target can take it.
    // ContinueRouting does the same for the menu update below.
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, !pBar->IsWindowVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsWindowVisible());
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The base class goes first, so a key it handles never reaches the accelerator table.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != NULL)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and its document) first, then the frame, then the application.
    CView* pView = GetActiveView();
    // The first target that handles the command ends the search. FALSE at the end means that
    // nobody did, and a menu item updated with automatic enabling is then greyed.
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::PostNcDestroy()
{
    // Nothing may touch the frame after this, and pointers to it are invalid once DestroyWindow
    // has finished.
    delete this;
}

BOOL CFrameWnd::DestroyWindow()
{
    return CWnd::DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The window's own menu goes with it; put the default one back first.
    if (m_hMenuDefault != NULL && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

// Asks before it closes: the active document through CanCloseFrame, or, for a main window without
// one, the application through SaveAllModified. A refusal leaves the window open.
void CFrameWnd::OnClose()
{
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this) {
        if (pDocument == NULL && !pApp->SaveAllModified())
            return;
        // The documents close first; that may take this window with them.
        pApp->CloseAllDocuments(FALSE);
        // A NULL main window means that this frame is already gone, so the test goes through the
        // local pApp and the method returns without touching a member.
        if (pApp->m_pMainWnd == NULL)
            return;
    }
    if (pDocument != NULL && pDocument->m_bAutoDelete && pApp != NULL && pApp->m_pMainWnd != this) {
        pDocument->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no client area to share out.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // Hands the focus on, so that keys typed into the frame reach the view.
    if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view covers the client area; erasing under it would only flicker.
    if (m_pViewActive != NULL)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID(state.m_nIndex);
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == (UINT)-1) {
            // A popup follows the state of its first command.
            state.m_pSubMenu = pMenu->GetSubMenu(state.m_nIndex);
            // A popup whose first item is a separator or another popup has no command to follow
            // and is left as it is.
            if (state.m_pSubMenu == NULL || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = NULL;
            // Items that nobody handles are greyed if m_bAutoMenuEnable is set; ids from 0xF000 up
            // are exempt.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // The update may have added or removed items (the recent-file list does).
        UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax) {
            // The index moves back by the number of items that went: 8 items cut to 5 take index 6
            // to 3. Items that still carry the id just handled are then stepped over.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID(state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        // The new count keeps the loop from running past the end and lets it reach added items.
        state.m_nIndexMax = nCount;
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM, LPARAM)
{
    return 0;
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    CWinApp* pApp = AfxGetApp();
    // The index (UINT)-1 asks for the number of files instead of a name.
    UINT nFiles = ::DragQueryFileA(hDropInfo, (UINT)-1, NULL, 0);
    for (UINT iFile = 0; iFile < nFiles; iFile++) {
        char szFileName[_MAX_PATH];
        if (::DragQueryFileA(hDropInfo, iFile, szFileName, _MAX_PATH) && pApp != NULL)
            pApp->OpenDocumentFile(szFileName);
    }
    ::DragFinish(hDropInfo);
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* pApp = AfxGetApp();
    // The main window asks for all documents, and FALSE stops the session from ending. Other
    // frames agree, so the user is not asked again for each one.
    if (pApp != NULL && pApp->m_pMainWnd == this)
        return pApp->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this) {
        // Windows may end the process once this message is answered, so the documents are closed
        // and ExitInstance runs here, not after the message loop. Both calls go through pApp, as
        // this frame may be gone after the first.
        pApp->CloseAllDocuments(TRUE);
        pApp->ExitInstance();
    }
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    CView* pActiveView = GetActiveView();
    // The view hears of activation here, not of deactivation or of a minimized frame.
    if (nState != WA_INACTIVE && !bMinimized && pActiveView != NULL)
        pActiveView->OnActivateFrame(nState, this);
}

void CFrameWnd::OnHelp()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->OnHelp();
}
