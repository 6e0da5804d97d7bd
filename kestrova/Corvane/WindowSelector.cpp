/*
 * Lets the user pick a window rectangle by pointing. Open walks the window tree once and stores
 * screen rectangles in a linked list whose order decides which window wins. Each mouse move looks
 * up the first match, converts it to client coordinates and frames it; a click hands the framed
 * rectangle to Finish. Windows that move after Open keep their old rectangles in the list.
 */
#include "WindowSelector.h"

#include "EngineResources.h"

namespace
{
const CSize kFrameBorder(4, 4);

BOOL TakesWindow(HWND hWnd, DWORD dwStyle, int nDepth)
{
    // Popups, child windows and anything below the first level pass without a further test, so an
    // untitled popup is still offered.
    if ((dwStyle & (WS_POPUP | WS_CHILD)) != 0 || nDepth > 1)
        return TRUE;
    // A top-level overlapped window: only one the user can see and name.
    return ::GetWindowTextLengthA(hWnd) > 0 && !::IsIconic(hWnd);
}
} // namespace

CWindowSelector::CWindowSelector(IQVScrRec* pRecorder)
    : CGenericSelector(pRecorder), m_pLast(NULL), m_bFramed(FALSE), m_rcFramed{0, 0, 0, 0},
      m_brFrame(RGB(0xFF, 0xFF, 0xFF))
{
}

CWindowSelector::~CWindowSelector()
{
    // One node at a time, however long the list.
    while (m_pFirst)
        m_pFirst = std::move(m_pFirst->pNext);
}

HCURSOR CWindowSelector::LoadSelectorCursor()
{
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_SELECT_WINDOW));
}

HWND CWindowSelector::Open()
{
    CollectWindows(::GetWindow(::GetDesktopWindow(), GW_CHILD), 1);
    return CGenericSelector::Open();
}

void CWindowSelector::CollectWindows(HWND hFirst, int nDepth)
{
    CString strOwnClass;
    strOwnClass.LoadString(AFX_IDS_APP_TITLE);
    for (HWND hWnd = hFirst; hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
        char szClass[81] = "";
        ::GetClassNameA(hWnd, szClass, 81);
        // Skipping happens before the recursion, so the children of a skipped window are left out
        // too.
        if (strOwnClass.CompareNoCase(szClass) == 0 || !::IsWindowVisible(hWnd))
            continue;
        if (!TakesWindow(hWnd, dwStyle, nDepth))
            continue;
        // Children are appended before their parent because FindWindowRect returns the first hit.
        // A dialog with a scrolled list gives the list's client area, the list, then the dialog,
        // so the innermost area wins.
        CollectWindows(::GetWindow(hWnd, GW_CHILD), nDepth + 1);
        AddWindowRects(hWnd, dwStyle);
    }
}

void CWindowSelector::AddWindowRects(HWND hWnd, DWORD dwStyle)
{
    if ((dwStyle & (WS_HSCROLL | WS_VSCROLL)) != 0) {
        // The scrolled picture itself first, without its scroll bars.
        CRect client;
        ::GetClientRect(hWnd, &client);
        ::MapWindowPoints(hWnd, NULL, reinterpret_cast<POINT*>(&client), 2);
        Append(client);
    }
    CRect window;
    ::GetWindowRect(hWnd, &window);
    Append(window);
}

void CWindowSelector::Append(const RECT& rect)
{
    std::unique_ptr<Candidate> pNode(new Candidate{rect, nullptr});
    Candidate* pNew = pNode.get();
    // m_pLast only points at the tail, so that appending needs no walk; ownership runs from
    // m_pFirst through the pNext links.
    if (m_pLast != NULL)
        m_pLast->pNext = std::move(pNode);
    else
        m_pFirst = std::move(pNode);
    m_pLast = pNew;
}

const CWindowSelector::Candidate* CWindowSelector::FindWindowRect(POINT point, RECT* pRect) const
{
    for (const Candidate* pNode = m_pFirst.get(); pNode != NULL; pNode = pNode->pNext.get()) {
        const RECT& r = pNode->rect;
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) {
            *pRect = r;
            return pNode;
        }
    }
    ::SetRect(pRect, 0, 0, ::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    return NULL;
}

void CWindowSelector::DrawFrame(const RECT& rect)
{
    // DrawDragRect removes the previous frame by drawing it again, so m_rcFramed must be exactly
    // what was last drawn. The window and the snapshot get the same pair of rectangles to stay
    // alike.
    const RECT* pLast = m_bFramed ? &m_rcFramed : NULL;
    {
        CClientDC dc(this);
        dc.DrawDragRect(&rect, kFrameBorder, pLast, kFrameBorder, &m_brFrame);
    }
    m_dcSnapshot.DrawDragRect(&rect, kFrameBorder, pLast, kFrameBorder, &m_brFrame);
    m_rcFramed = rect;
    m_bFramed = TRUE;
}

BEGIN_MESSAGE_MAP(CWindowSelector, CGenericSelector)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CWindowSelector::OnMouseMove(UINT, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect found;
    // Over no candidate the old frame stays, and a click still takes it.
    if (FindWindowRect(screen, &found) == NULL)
        return;
    ScreenToClient(&found);
    // Without this test, each mouse move inside one window would redraw the same frame.
    if (!::EqualRect(&found, &m_rcFramed))
        DrawFrame(found);
}

void CWindowSelector::OnLButtonDown(UINT, CPoint)
{
    // Must stay the last statement, as no member may be touched afterwards.
    Finish(m_rcFramed.left, m_rcFramed.top, m_rcFramed.right, m_rcFramed.bottom); // deletes the selector
}
