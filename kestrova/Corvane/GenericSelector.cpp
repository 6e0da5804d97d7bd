/*
 * Lets the user pick a screen area over a still picture and hands the result to a recorder. Run
 * keeps the thread's messages flowing while the window that Open made exists. Finish, Cancel or
 * the window's own end deletes the object, so callers may hold the window handle but must not
 * touch the selector afterwards.
 */
#include "GenericSelector.h"

CGenericSelector::CGenericSelector(IQVScrRec* pRecorder)
    : m_nVirtualWidth(::GetSystemMetrics(SM_CXVIRTUALSCREEN)), m_nVirtualHeight(::GetSystemMetrics(SM_CYVIRTUALSCREEN)),
      m_nVirtualLeft(::GetSystemMetrics(SM_XVIRTUALSCREEN)), m_nVirtualTop(::GetSystemMetrics(SM_YVIRTUALSCREEN)),
      m_pRecorder(pRecorder), m_bDeleting(FALSE)
{
}

CGenericSelector::~CGenericSelector()
{
    // Set before DestroyWindow, whose PostNcDestroy would otherwise delete this object a second
    // time.
    m_bDeleting = TRUE;
    // The bitmap must leave the context before either is destroyed, because GDI does not delete a
    // selected bitmap.
    m_snapshotSelected.reset();
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

void CGenericSelector::Run(CGenericSelector* pSelector)
{
    // The loop tests the handle, not pSelector, which may already be deleted; a NULL handle ends
    // it at once.
    HWND hWnd = pSelector->Open();
    MSG msg;
    while (::IsWindow(hWnd)) {
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
}

HWND CGenericSelector::Open()
{
    ::Sleep(50);
    LPCTSTR pszClass = AfxRegisterWndClass(0, LoadSelectorCursor());
    if (!CreateEx(WS_EX_TOPMOST, pszClass, "Selection", WS_POPUP, m_nVirtualLeft, m_nVirtualTop, m_nVirtualWidth,
                  m_nVirtualHeight, NULL, NULL)) {
        Cancel();
        return NULL;
    }
    // Made but not shown yet: the picture does not hold the selection window.
    TakeSnapshot();
    ShowWindow(SW_SHOW);
    UpdateWindow();
    SetActiveWindow();
    SetForegroundWindow();
    ::Sleep(50);
    return m_hWnd;
}

void CGenericSelector::TakeSnapshot()
{
    // A NULL window gives the context of the whole screen, whose coordinates can be negative left
    // of or above the primary monitor.
    CClientDC screen(NULL);
    m_bmpSnapshot.CreateCompatibleBitmap(&screen, m_nVirtualWidth, m_nVirtualHeight);
    m_dcSnapshot.CreateCompatibleDC(&screen);
    m_snapshotSelected.emplace(m_dcSnapshot, m_bmpSnapshot);
    m_dcSnapshot.BitBlt(0, 0, m_nVirtualWidth, m_nVirtualHeight, &screen, m_nVirtualLeft, m_nVirtualTop, SRCCOPY);
}

BOOL CGenericSelector::Finish(LONG left, LONG top, LONG right, LONG bottom)
{
    // With a virtual screen starting at (-1920, 0), client point (100, 50) is written as (-1820,
    // 50).
    CRect rect(left, top, right, bottom);
    ClientToScreen(&rect);
    m_pRecorder->put_Left(rect.left);
    m_pRecorder->put_Top(rect.top);
    m_pRecorder->put_Right(rect.right);
    m_pRecorder->put_Bottom(rect.bottom);
    delete this;
    return TRUE;
}

BOOL CGenericSelector::Cancel()
{
    delete this;
    return TRUE;
}

void CGenericSelector::PostNcDestroy()
{
    if (!m_bDeleting)
        delete this; // nothing written: the area stays as it was
}

BEGIN_MESSAGE_MAP(CGenericSelector, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void CGenericSelector::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE)
        Cancel();
}

void CGenericSelector::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &m_dcSnapshot, 0, 0, SRCCOPY);
}

BOOL CGenericSelector::OnEraseBkgnd(CDC*)
{
    return TRUE; // the snapshot covers everything
}

void CGenericSelector::OnRButtonUp(UINT, CPoint)
{
    Cancel();
}
