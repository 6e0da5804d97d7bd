// CWnd's binding of windows to objects: the handle maps, the creation hook, the window
// procedure and the end of a window's life (WM_NCDESTROY).
#include "afxstate.h"
#include <stdio.h>
#include <string.h>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const char afxWnd[] = "AfxWnd";
const char afxWndFrameOrView[] = "AfxFrameOrView";

// ---- thread state -------------------------------------------------------------------------

AFX_THREAD_STATE::~AFX_THREAD_STATE()
{
    // The temporaries are ours; objects still bound belong to their owners and are left alone.
    nTempMapLock = 0;
    AfxDeleteTempMaps();
}

AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    static thread_local AFX_THREAD_STATE state;
    return &state;
}

void AFXAPI AfxDeleteTempMaps()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->nTempMapLock > 0)
        return;
    // Temporary objects never own their handles: detach before freeing them.
    for (auto& entry : pState->mapTempWnd)
        entry.second->m_hWnd = NULL;
    pState->mapTempWnd.clear();
    for (auto& entry : pState->mapTempDC)
        entry.second->m_hDC = entry.second->m_hAttribDC = NULL;
    pState->mapTempDC.clear();
    for (auto& entry : pState->mapTempGdi)
        entry.second->m_hObject = NULL;
    pState->mapTempGdi.clear();
    for (auto& entry : pState->mapTempMenu)
        entry.second->m_hMenu = NULL;
    pState->mapTempMenu.clear();
    for (auto& entry : pState->mapTempImageList)
        entry.second->m_hImageList = NULL;
    pState->mapTempImageList.clear();
}

void AFXAPI CWnd::DeleteTempMap()
{
    AfxDeleteTempMaps();
}

// ---- handle map ---------------------------------------------------------------------------

CWnd* AFXAPI CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    auto it = pState->mapPermanentWnd.find(hWnd);
    return it == pState->mapPermanentWnd.end() ? NULL : it->second;
}

CWnd* AFXAPI CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd != NULL)
        return pWnd;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    std::unique_ptr<CWnd>& pTemp = pState->mapTempWnd[hWnd];
    if (!pTemp) {
        pTemp.reset(new CWnd);
        pTemp->m_hWnd = hWnd;
    }
    return pTemp.get();
}

HWND CWnd::GetSafeHwnd() const
{
    const CWnd* pThis = this;
    return pThis == NULL ? NULL : m_hWnd;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    ASSERT(m_hWnd == NULL);
    if (hWndNew == NULL)
        return FALSE;
    m_hWnd = hWndNew;
    AfxGetThreadState()->mapPermanentWnd[hWndNew] = this;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != NULL) {
        AFX_THREAD_STATE* pState = AfxGetThreadState();
        auto it = pState->mapPermanentWnd.find(hWnd);
        if (it != pState->mapPermanentWnd.end() && it->second == this)
            pState->mapPermanentWnd.erase(it);
        m_hWnd = NULL;
    }
    return hWnd;
}

namespace
{
// Routes the window's messages to AfxWndProc; the replaced procedure becomes the super one.
void SubclassToFramework(CWnd* pWnd, HWND hWnd)
{
    WNDPROC oldProc = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    if (oldProc != &AfxWndProc && pWnd->m_pfnSuper == NULL)
        pWnd->m_pfnSuper = oldProc;
}
} // namespace

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    SubclassToFramework(this, hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), nID);
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper != NULL) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        m_pfnSuper = NULL;
    }
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// ---- creation hook ------------------------------------------------------------------------

namespace
{
LRESULT CALLBACK CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (nCode == HCBT_CREATEWND && pState->pWndInit != NULL) {
        HWND hWnd = (HWND)wParam;
        char szClass[16] = "";
        ::GetClassNameA(hWnd, szClass, sizeof szClass);
        if (_stricmp(szClass, "ime") != 0) { // input-method windows are not the one being made
            CWnd* pWndInit = pState->pWndInit;
            pState->pWndInit = NULL;
            pWndInit->Attach(hWnd);
            pWndInit->PreSubclassWindow();
            SubclassToFramework(pWndInit, hWnd);
        }
    }
    return ::CallNextHookEx(pState->hHookCbt, nCode, wParam, lParam);
}
} // namespace

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->hHookCbt == NULL)
        pState->hHookCbt = ::SetWindowsHookExA(WH_CBT, &CbtFilterHook, NULL, ::GetCurrentThreadId());
    pState->pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->hHookCbt != NULL) {
        ::UnhookWindowsHookEx(pState->hHookCbt);
        pState->hHookCbt = NULL;
    }
    if (pState->pWndInit != NULL) {
        pState->pWndInit = NULL;
        return FALSE; // the hook never saw the window
    }
    return TRUE;
}

// ---- window classes -----------------------------------------------------------------------

namespace
{
BOOL RegisterFrameworkClass(LPCTSTR lpszName, UINT nStyle, HCURSOR hCursor, HBRUSH hbr, HICON hIcon)
{
    WNDCLASSA wc;
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (::GetClassInfoA(hInst, lpszName, &wc))
        return TRUE;
    memset(&wc, 0, sizeof wc);
    wc.style = nStyle;
    wc.lpfnWndProc = ::DefWindowProcA; // the creation hook routes the window to AfxWndProc
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbr;
    wc.hIcon = hIcon;
    wc.lpszClassName = lpszName;
    return ::RegisterClassA(&wc) != 0;
}
} // namespace

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One name per combination, kept for the life of the program.
    static CString s_names[64];
    static int s_nNames = 0;
    CString strName;
    strName.Format("Afx:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), nClassStyle, (void*)hCursor,
                   (void*)hbrBackground, (void*)hIcon);
    for (int i = 0; i < s_nNames; ++i) {
        if (s_names[i] == strName)
            return s_names[i];
    }
    if (!RegisterFrameworkClass(strName, nClassStyle, hCursor, hbrBackground, hIcon))
        return NULL;
    if (s_nNames == _countof(s_names))
        return afxWnd; // more combinations than any program makes: fall back to the plain class
    s_names[s_nNames] = strName;
    return s_names[s_nNames++];
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL) {
        RegisterFrameworkClass(afxWnd, CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), NULL, NULL);
        cs.lpszClass = afxWnd;
    }
    return TRUE;
}

// Frames and views share one class with the window background and a standard icon.
void AFXAPI AfxRegisterFrameOrViewClass()
{
    RegisterFrameworkClass(afxWndFrameOrView, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                           (HBRUSH)(COLOR_WINDOW + 1), ::LoadIconA(NULL, IDI_APPLICATION));
}

// ---- construction and creation ------------------------------------------------------------

CWnd::CWnd() : m_hWnd(NULL), m_pfnSuper(NULL), m_nFlags(0), m_hWndOwner(NULL), m_nModalResult(0) {}

CWnd::~CWnd()
{
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow(); // PostNcDestroy of the base runs here: nothing is deleted twice
    else
        m_hWnd = NULL;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCTA cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy(); // no window was ever bound: the object is told as if it had died
    // A window that failed in WM_CREATE is destroyed again and the object may be gone: touch nothing.
    return hWnd != NULL;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    ASSERT(pParentWnd != NULL && (dwStyle & WS_POPUP) == 0);
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (lpDialogTemplate == NULL)
        return FALSE;
    if (hInst == NULL)
        hInst = AfxGetResourceHandle();
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), &AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    return hWnd != NULL;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    BOOL bBound = FromHandlePermanent(m_hWnd) == this;
    HWND hWnd = m_hWnd;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A bound object was detached at WM_NCDESTROY (and may have deleted itself).
    if (!bBound)
        m_hWnd = NULL;
    return bResult;
}

void CWnd::PostNcDestroy() {}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    ::AdjustWindowRectEx(lpClientRect, GetStyle() & ~WS_VSCROLL & ~WS_HSCROLL, FALSE, GetExStyle());
}

// ---- the window procedure -----------------------------------------------------------------

namespace
{
LRESULT HandleWndProcException(CException* e, const MSG* pMsg)
{
    if (pMsg->message == WM_CREATE)
        return -1; // the window is not made
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, NULL);
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION | MB_OK);
    return 0;
}
} // namespace

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    MSG oldState = pState->lastSentMsg;
    pState->lastSentMsg.hwnd = hWnd;
    pState->lastSentMsg.message = nMsg;
    pState->lastSentMsg.wParam = wParam;
    pState->lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    // No C++ exception may leave through the system's frames.
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        lResult = HandleWndProcException(e, &pState->lastSentMsg);
        e->Delete();
    } catch (...) {
        ::OutputDebugStringA("kvmfc: unexpected exception in a window procedure\n");
        lResult = nMsg == WM_CREATE ? -1 : 0;
    }
    // The end of the window: unbind it and let the object finish (some delete themselves).
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        CWinThread* pThread = AfxGetThread();
        if (pThread != NULL && pThread->m_pMainWnd == pWnd) {
            pThread->m_pMainWnd = NULL;
            AfxPostQuitMessage(0);
        }
        pWnd->m_pfnSuper = NULL;
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    pState->lastSentMsg = oldState;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
    if (pDlg == NULL)
        return TRUE;
    try {
        return pDlg->OnInitDialog();
    } catch (CException* e) {
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            e->ReportError(MB_ICONEXCLAMATION | MB_OK);
        e->Delete();
        return TRUE;
    } catch (...) {
        ::OutputDebugStringA("kvmfc: unexpected exception in OnInitDialog\n");
        return TRUE;
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != NULL)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* AFXAPI CWnd::GetCurrentMessage()
{
    return &AfxGetThreadState()->lastSentMsg;
}
