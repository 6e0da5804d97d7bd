/*
 * Shows a rectangle's dimensions in a small popup that fits its text. ShowSize formats and
 * measures the text, centres the window over the rectangle and forces a repaint; OnPaint then
 * draws the stored text. Key messages go to the owner window by SendMessage, so they are handled
 * before the label's handler returns.
 */
#include "SizeWnd.h"

namespace
{
const COLORREF kLabelPaper = RGB(0xFF, 0xFF, 0xE1); // pale yellow
} // namespace

CSizeWnd::CSizeWnd() : m_nWidth(0), m_nHeight(0) {}

BOOL CSizeWnd::Create(CWnd* pOwner)
{
    return CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "Size", WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                    pOwner->GetSafeHwnd(), NULL);
}

void CSizeWnd::ShowSize(const RECT& rect)
{
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNORMAL);
    const int nRectWidth = rect.right - rect.left;
    const int nRectHeight = rect.bottom - rect.top;
    m_strText.Format("%dx%d", nRectWidth, nRectHeight);
    CSize text;
    {
        CClientDC dc(this);
        text = dc.GetTextExtent(m_strText);
    }
    m_nWidth = text.cx + 2;
    m_nHeight = text.cy;
    // With a rectangle from x = 100, 300 wide, and a text of 48 pixels, the label is 50 wide and
    // starts at 100 + (300 - 50) / 2 = 225.
    MoveWindow(rect.left + (nRectWidth - m_nWidth) / 2, rect.top + (nRectHeight - m_nHeight) / 2, m_nWidth, m_nHeight);
    // RDW_UPDATENOW paints before the call returns, so the new text does not wait for the message
    // queue.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BEGIN_MESSAGE_MAP(CSizeWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

void CSizeWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Drawn off screen and copied at once, so the label never flickers while it moves.
    CDC buffer;
    buffer.CreateCompatibleDC(&dc);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    // Declared after buffer and picture, and so destroyed before both of them.
    CSelectGuard selected(buffer, picture);
    CBrush paper(kLabelPaper);
    buffer.FillRect(&client, &paper);
    buffer.SetTextColor(RGB(0, 0, 0));
    buffer.SetBkColor(kLabelPaper);
    buffer.ExtTextOut(0, 0, 0, NULL, m_strText, m_strText.GetLength(), NULL);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &buffer, 0, 0, SRCCOPY);
}

// The keys go on to the selection window; it may end (and take this label with it) there.
void CSizeWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    ::SendMessageA(::GetWindow(m_hWnd, GW_OWNER), WM_KEYDOWN, nChar, 0);
}

void CSizeWnd::OnKeyUp(UINT nChar, UINT, UINT)
{
    ::SendMessageA(::GetWindow(m_hWnd, GW_OWNER), WM_KEYUP, nChar, 0);
}
