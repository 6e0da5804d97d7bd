// CBCGStatusBar.
#include "BCGCB.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CBCGStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CBCGStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
END_MESSAGE_MAP()

namespace
{
// The margin applies on both sides of a pane's text and the gap follows the pane, so a fixed pane
// with cxText 40 is 48 wide and the next one starts 50 further on.
const int cxPaneGap = 2;
const int cxPaneMargin = 4;
} // namespace

CBCGStatusBar::CBCGStatusBar() = default;

BOOL CBCGStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CBCGStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    globalData.EnsureFonts();
    // A style without an alignment docks at the bottom; one the caller gave is kept.
    if ((dwStyle & CBRS_ALIGN_ANY) == 0)
        dwStyle |= CBRS_ALIGN_BOTTOM;
    if (!CreateBar(AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW)), dwStyle, pParentWnd, nID))
        return FALSE;
    SetFont(&globalData.fontRegular, FALSE);
    BCGRegisterControlBar(this);
    return TRUE;
}

BOOL CBCGStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // The old panes are dropped first, so a second call replaces the set and any text, style or
    // width given to it.
    m_Panes.clear();
    CClientDC dc(this);
    CSelectGuard font(dc.m_hDC, globalData.fontRegular.m_hObject);
    for (int i = 0; i < nIDCount; i++) {
        Pane pane;
        pane.nID = lpIDArray[i];
        pane.nStyle = SBPS_NORMAL;
        pane.cxText = 0;
        if (pane.nID == ID_SEPARATOR) {
            pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
            // Only a leading separator carries the idle message; a later one starts as a blank
            // stretching pane.
            if (i == 0)
                pane.strText = AfxLoadFrameworkString(AFX_IDS_IDLEMESSAGE, "Ready");
        } else {
            // As wide as the command's text, which it shows until its update handler says otherwise.
            CString strText;
            if (strText.LoadString(pane.nID))
                pane.strText = strText;
            // A missing or empty string gives 80, and a very short one at least 16. The width is
            // fixed here: SetPaneText does not change it, so longer text later is cut with an
            // ellipsis.
            pane.cxText = strText.IsEmpty() ? 80 : std::max<int>(dc.GetTextExtent(strText).cx, 16);
        }
        m_Panes.push_back(pane);
    }
    RecalcPanes();
    return TRUE;
}

int CBCGStatusBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins. Separators share one ID, so looking for ID_SEPARATOR finds only the
    // leftmost.
    for (int i = 0; i < GetCount(); i++) {
        if (m_Panes[i].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CBCGStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_Panes[nIndex].nID : 0;
}

BOOL CBCGStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    CString strNew = lpszNewText != NULL ? lpszNewText : "";
    // Update handlers set the same text again and again, so unchanged text counts as success
    // without a repaint. FALSE is left for an index out of range.
    if (m_Panes[nIndex].strText == strNew)
        return TRUE;
    m_Panes[nIndex].strText = strNew;
    if (bUpdate && m_hWnd != NULL && nIndex < (int)m_rects.size())
        InvalidateRect(&m_rects[nIndex]);
    return TRUE;
}

CString CBCGStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_Panes[nIndex].strText : CString();
}

void CBCGStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_Panes[nIndex].nID = nID;
    m_Panes[nIndex].nStyle = nStyle;
    m_Panes[nIndex].cxText = cxWidth;
    RecalcPanes();
}

void CBCGStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // The outputs are untouched for a bad index, so callers should initialise them, as
    // CBCGStatusCmdUI does.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    nID = m_Panes[nIndex].nID;
    nStyle = m_Panes[nIndex].nStyle;
    cxWidth = m_Panes[nIndex].cxText;
}

void CBCGStatusBar::SetPaneWidth(int nIndex, int cx)
{
    if (nIndex >= 0 && nIndex < GetCount()) {
        m_Panes[nIndex].cxText = cx;
        RecalcPanes();
    }
}

void CBCGStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (nIndex >= 0 && nIndex < (int)m_rects.size())
        *lpRect = m_rects[nIndex];
    else
        ::SetRectEmpty(lpRect);
}

void CBCGStatusBar::RecalcPanes()
{
    // Keeps m_rects the same length as m_Panes even without a window; the rectangles are then
    // empty until OnSize or another change calls this again.
    m_rects.assign(m_Panes.size(), CRect());
    if (m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    rectClient.DeflateRect(2, 2);
    // Fixed panes from the right, stretching panes share what is left.
    int nStretch = 0;
    int cxFixed = 0;
    for (const Pane& pane : m_Panes) {
        if (pane.nStyle & SBPS_STRETCH)
            nStretch++;
        else
            cxFixed += pane.cxText + 2 * cxPaneMargin + cxPaneGap;
    }
    // In a client area 300 wide, 296 remain after the deflate. Two fixed panes with cxText 40 take
    // 2 * (40 + 8 + 2) = 100, so one stretching pane gets 196. If it comes first, the panes span
    // 2-198, 200-248 and 250-298. When the fixed panes need more than there is, the stretching
    // ones shrink to 0.
    int cxStretch = nStretch > 0 ? std::max<int>(0, rectClient.Width() - cxFixed) / nStretch : 0;
    int x = rectClient.left;
    for (size_t i = 0; i < m_Panes.size(); i++) {
        int cx = (m_Panes[i].nStyle & SBPS_STRETCH) ? cxStretch : m_Panes[i].cxText + 2 * cxPaneMargin;
        m_rects[i] = CRect(x, rectClient.top, x + cx, rectClient.bottom);
        x += cx + cxPaneGap;
    }
    Invalidate();
}

CSize CBCGStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    // 32767 asks the frame for its full width; only the height is a real measure.
    return CSize(32767, globalData.m_nTextHeight + 8);
}

void CBCGStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    RecalcPanes();
}

BOOL CBCGStatusBar::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CBCGStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
    pManager->OnFillBarBackground(&dc, this, rectClient);
    CSelectGuard font(dc.m_hDC, globalData.fontRegular.m_hObject);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(globalData.clrBarText);
    for (size_t i = 0; i < m_Panes.size() && i < m_rects.size(); i++) {
        // A copy, because it is shrunk for the text below while m_rects must keep the full pane
        // for SetPaneText and GetItemRect.
        CRect rect = m_rects[i];
        pManager->OnDrawStatusBarPaneBorder(&dc, this, rect, m_Panes[i].nID, m_Panes[i].nStyle);
        if (m_Panes[i].nStyle & SBPS_DISABLED)
            continue; // a disabled pane shows no text
        rect.DeflateRect(cxPaneMargin, 1);
        dc.DrawText(m_Panes[i].strText, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

LRESULT CBCGStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window text is the first pane's (the frame's message line).
    return SetPaneText(0, (LPCTSTR)lParam) ? TRUE : FALSE;
}

LRESULT CBCGStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    CString strText = GetPaneText(0);
    if (wParam == 0 || lParam == 0)
        return 0;
    // wParam counts the terminator: with 4 and the text "Ready" the buffer gets "Rea" and the
    // result is 3.
    lstrcpynA((LPSTR)lParam, strText, (int)wParam);
    return lstrlenA((LPSTR)lParam);
}

// The update of one pane through its command's handlers.
class CBCGStatusCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        CBCGStatusBar* pBar = (CBCGStatusBar*)m_pOther;
        UINT nID = 0, nStyle = 0;
        int cx = 0;
        pBar->GetPaneInfo(m_nIndex, nID, nStyle, cx);
        UINT nNew = bOn ? (nStyle & ~SBPS_DISABLED) : (nStyle | SBPS_DISABLED);
        // SetPaneInfo lays out and repaints the whole bar, so it is called only for a real change;
        // otherwise each update pass would redraw everything.
        if (nNew != nStyle)
            pBar->SetPaneInfo(m_nIndex, nID, nNew, cx);
    }
    void SetCheck(int nCheck) override
    {
        CBCGStatusBar* pBar = (CBCGStatusBar*)m_pOther;
        UINT nID = 0, nStyle = 0;
        int cx = 0;
        pBar->GetPaneInfo(m_nIndex, nID, nStyle, cx);
        // Any nonzero check value pops the pane out, including 2 for indeterminate, which has no
        // look of its own here.
        UINT nNew = nCheck ? (nStyle | SBPS_POPOUT) : (nStyle & ~SBPS_POPOUT);
        if (nNew != nStyle)
            pBar->SetPaneInfo(m_nIndex, nID, nNew, cx);
    }
    void SetText(LPCTSTR lpszText) override { ((CBCGStatusBar*)m_pOther)->SetPaneText(m_nIndex, lpszText); }
};

void CBCGStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CBCGStatusCmdUI state;
    // CBCGStatusCmdUI casts m_pOther back to CBCGStatusBar without a test, so it must be this bar.
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = m_Panes[state.m_nIndex].nID;
        // Separators have no command to route, so the message line keeps the text that SetPaneText
        // gave it.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // Panes are indicators: without a handler they stay as they are.
        state.DoUpdate(pTarget, FALSE);
    }
    (void)bDisableIfNoHndler;
}
