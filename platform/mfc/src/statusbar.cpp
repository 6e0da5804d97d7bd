// CStatusBar: the common status-bar control as a frame's control bar.
#include "afxstate.h"
#include <afxext.h>

// Drives the status-bar control from a list of panes that holds each pane's ID, style, width and
// text. The window must be created before the indicators are set, because their widths are
// measured with the control's font. Changes go to the list first and are then sent to the control
// as part edges or texts. Resizing works out the edges again, and command updating walks the panes
// so that handlers can set their texts.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    // void OnSize(UINT nType, int cx, int cy)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CStatusBar::CStatusBar() {}

CStatusBar::~CStatusBar() {}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    // A bar without a side goes to the bottom.
    if ((dwStyle & CBRS_ALIGN_ANY) == 0)
        dwStyle |= CBRS_ALIGN_BOTTOM;
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CBRS bits are kept in m_dwStyle and do not reach the window; of the rest only the high
    // word, the general window styles, passes. The CCS flags stop the control from placing and
    // sizing itself, which is left to the layout of the control bars.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL & 0xFFFF0000) | WS_CHILD | WS_CLIPSIBLINGS | CCS_NOPARENTALIGN |
                       CCS_NORESIZE | CCS_NODIVIDER | SBARS_SIZEGRIP;
    if (!CreateEx(0, STATUSCLASSNAME, NULL, dwWndStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID))
        return FALSE;
    SendMessage(WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_Panes.clear();
    CClientDC dc(this);
    // Measured in the font the control draws with; the device context's default font would give
    // other widths.
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HGDIOBJ)SendMessage(WM_GETFONT));
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.nID = lpIDArray[i];
        pane.nStyle = SBPS_NORMAL;
        pane.cxText = 0;
        if (pane.nID == ID_SEPARATOR) {
            // A separator has no text to measure, so it takes the spare width. Only one in first
            // place gets the idle message.
            pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
            if (i == 0)
                pane.strText = AfxLoadFrameworkString(AFX_IDS_IDLEMESSAGE, "Ready");
        } else {
            CString strText;
            strText.LoadString(pane.nID);
            SIZE size = {0, 0};
            ::GetTextExtentPoint32A(dc.m_hDC, strText, strText.GetLength(), &size);
            // A pane whose string is missing or empty gets 80, so that it does not shrink to its
            // margin.
            pane.cxText = strText.IsEmpty() ? 80 : size.cx;
        }
        m_Panes.push_back(pane);
    }
    ::SelectObject(dc.m_hDC, hOld);
    // The parts have to exist before their texts can be set.
    UpdateParts();
    for (int i = 0; i < (int)m_Panes.size(); ++i)
        SendMessage(SB_SETTEXTA, i, (LPARAM)(LPCTSTR)m_Panes[i].strText);
    return TRUE;
}

// The fixed panes sit at the right; the stretching one takes what is left.
void CStatusBar::UpdateParts()
{
    // WM_SIZE can arrive before there are panes, and an empty list would make edges.back() and
    // edges[0] invalid.
    if (!m_hWnd || m_Panes.empty())
        return;
    CRect rc;
    GetClientRect(&rc);
    std::vector<int> edges(m_Panes.size());
    int nFixed = 0;
    for (const Pane& pane : m_Panes)
        if (!(pane.nStyle & SBPS_STRETCH))
            nFixed += pane.cxText + 12;
    // With a width of 600, a stretching pane first and fixed ones of 40 and 30, nFixed is 52 + 42
    // = 94 and nStretch is 600 - 94 - 20 = 486. The right edges are then 486, 538 and 580, the
    // last replaced by -1.
    int nStretch = rc.Width() - nFixed - 20; // room for the size grip
    int x = 0;
    for (size_t i = 0; i < m_Panes.size(); ++i) {
        // The stretching pane never gets less than 20, so in a narrow window the fixed panes run
        // out past the right edge.
        x += m_Panes[i].nStyle & SBPS_STRETCH ? (nStretch > 20 ? nStretch : 20) : m_Panes[i].cxText + 12;
        edges[i] = x;
    }
    // -1 extends the last part to the right border of the control.
    edges.back() = -1;
    SendMessage(SB_SETPARTS, (WPARAM)edges.size(), (LPARAM)&edges[0]);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdateParts();
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins when several panes share an ID, as separators do.
    for (size_t i = 0; i < m_Panes.size(); ++i)
        if (m_Panes[i].nID == nIDFind)
            return (int)i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    // An index out of range gives 0, which is also the value of ID_SEPARATOR.
    return nIndex >= 0 && nIndex < (int)m_Panes.size() ? m_Panes[nIndex].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    ::SendMessage(m_hWnd, SB_GETRECT, nIndex, (LPARAM)lpRect);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= (int)m_Panes.size())
        return FALSE;
    CString strNew = lpszNewText ? lpszNewText : _T("");
    // Command updating can set the same text again and again; skipping equal text saves needless
    // redrawing.
    if (m_Panes[nIndex].strText == strNew)
        return TRUE;
    m_Panes[nIndex].strText = strNew;
    // The drawing type shares wParam with the index and applies to this text only, so it is sent
    // along each time.
    SendMessage(SB_SETTEXTA, nIndex | ((m_Panes[nIndex].nStyle & SBPS_NOBORDERS) ? SBT_NOBORDERS : 0),
                (LPARAM)(LPCTSTR)strNew);
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_Panes.size() ? m_Panes[nIndex].strText : CString();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    nID = GetItemID(nIndex);
    nStyle = nIndex >= 0 && nIndex < (int)m_Panes.size() ? m_Panes[nIndex].nStyle : 0;
    cxWidth = nIndex >= 0 && nIndex < (int)m_Panes.size() ? m_Panes[nIndex].cxText : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= (int)m_Panes.size())
        return;
    m_Panes[nIndex].nID = nID;
    m_Panes[nIndex].nStyle = nStyle;
    m_Panes[nIndex].cxText = cxWidth;
    // Style and width both affect the edges. The text stays as it was.
    UpdateParts();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    TEXTMETRICA tm;
    CClientDC dc(this);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HGDIOBJ)SendMessage(WM_GETFONT));
    ::GetTextMetricsA(dc.m_hDC, &tm);
    ::SelectObject(dc.m_hDC, hOld);
    // The large width lets the layout cut the bar to the space there is. The height follows the
    // font: a tmHeight of 13 gives 23.
    return CSize(bStretch ? 32767 : 200, tm.tmHeight + 10);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    class CPaneCmdUI : public CCmdUI
    {
    public:
        // Records that a handler answered, without changing the look of the pane.
        void Enable(BOOL) override { m_bEnableChanged = TRUE; }
        void SetCheck(int) override {}
        void SetText(LPCTSTR lpszText) override
        {
            // m_pOther is the bar and m_nIndex the pane being visited, both set by the loop below,
            // so the text lands in the right pane.
            static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, lpszText);
        }
    } state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_Panes.size();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = m_Panes[state.m_nIndex].nID;
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, FALSE);
    }
}
