// ColorPicker.cpp: the screen colour picker and its readout.
#include "ColorPicker.h"

#ifdef KV_COLOR_PICKER_NO_TRACE
#define PickerTrace(...) ((void)0)
#else
#include "dbg_util.h"
#define PickerTrace(...) DbgTrace(__VA_ARGS__)
#endif

namespace
{
const int SWATCH_RIGHT = 15; // the swatch's right edge, where the text starts
const int TEXT_MARGIN = 19;  // swatch and margin beside the text
} // namespace

// ---- the readout ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CColorWnd::CColorWnd()
    : m_color(0), m_cxScreen(::GetSystemMetrics(SM_CXSCREEN)), m_cyScreen(::GetSystemMetrics(SM_CYSCREEN))
{
    PickerTrace(3, "[CColorWnd: Constructor]");
}

CColorWnd::~CColorWnd()
{
    PickerTrace(3, "[CColorWnd: Destructor]");
    DestroyWindow();
}

BOOL CColorWnd::Create(HWND hOwner)
{
    PickerTrace(3, "[CColorWnd::Create]");
    LPCTSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_CROSS), NULL, NULL);
    if (!CreateEx(WS_EX_TOPMOST, pszClass, _T("Color Window"), WS_POPUP | WS_BORDER, 0, 0, 10, 10, hOwner, NULL))
        return FALSE;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

CString CColorWnd::ColorText(COLORREF color)
{
    CString strText;
    strText.Format(_T(" RGB: %2.2X%2.2X%2.2X"), GetRValue(color), GetGValue(color), GetBValue(color));
    return strText;
}

CSize CColorWnd::GetTextSize(CDC* pDC, const CString& strText)
{
    PickerTrace(3, "[CColorWnd::GetTextSize]");
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
    return size;
}

void CColorWnd::PlaceNearCursor(CRect& rect) const
{
    int w = rect.Width(), h = rect.Height();
    const CPoint OFFSETS[] = {{5, 5}, {5, -5 - h}, {-5 - w, 5}, {-5 - w, -5 - h}};
    for (const CPoint& offset : OFFSETS) {
        CRect rectTry = rect;
        rectTry.OffsetRect(offset);
        if (rectTry.left > 0 && rectTry.top > 0 && rectTry.right < m_cxScreen && rectTry.bottom < m_cyScreen) {
            rect = rectTry;
            return;
        }
    }
}

void CColorWnd::Update(COLORREF color, CPoint ptCursor)
{
    PickerTrace(3, "[CColorWnd::Update]");
    m_color = color;
    if (m_hWnd == NULL)
        return;
    CSize size;
    {
        CClientDC dc(this);
        size = GetTextSize(&dc, ColorText(color));
    }
    CRect rect(ptCursor.x, ptCursor.y, ptCursor.x + size.cx + TEXT_MARGIN, ptCursor.y + size.cy);
    PlaceNearCursor(rect);
    MoveWindow(&rect, TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rect;
    GetClientRect(&rect);
    // Through an off-screen bitmap, so the readout never flickers as it follows the cursor.
    CDC dc;
    dc.CreateCompatibleDC(&dcPaint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcPaint, rect.Width(), rect.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    dc.FillSolidRect(CRect(2, 2, SWATCH_RIGHT, rect.bottom - 2), m_color);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    CString strText = ColorText(m_color);
    ::TextOutA(dc.GetSafeHdc(), SWATCH_RIGHT, 0, strText, strText.GetLength());
    dcPaint.BitBlt(0, 0, rect.Width(), rect.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(pOld);
}

// ---- the picker -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorPicker, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CColorPicker::CColorPicker(COLORREF* pResult)
    : m_cxScreen(::GetSystemMetrics(SM_CXSCREEN)), m_cyScreen(::GetSystemMetrics(SM_CYSCREEN)), m_hOldBitmap(NULL),
      m_pResult(pResult), m_hNotify(NULL), m_nNotifyId(0)
{
    PickerTrace(3, "[CColorPicker: Constructor]");
}

CColorPicker::~CColorPicker()
{
    PickerTrace(3, "[CColorPicker: Destructor]");
    if (m_hOldBitmap != NULL)
        ::SelectObject(m_dcScreen.GetSafeHdc(), m_hOldBitmap);
}

BOOL CColorPicker::Start(CWnd* pNotify, UINT nNotifyId)
{
    PickerTrace(3, "[CColorPicker::Start]");
    m_hNotify = pNotify->GetSafeHwnd();
    m_nNotifyId = nNotifyId;
    ::Sleep(50);
    LPCTSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_CROSS), NULL, NULL);
    if (!CreateEx(WS_EX_TOPMOST, pszClass, _T("Color Picker"), WS_POPUP, 0, 0, m_cxScreen, m_cyScreen, NULL, NULL)) {
        Cancel();
        return FALSE;
    }
    // The screen as it is, before the picker's own window shows.
    SaveScreen();
    ShowWindow(SW_SHOW);
    UpdateWindow();
    SetActiveWindow();
    SetForegroundWindow();
    m_wndColor.Create(m_hNotify);
    ::Sleep(50);
    return TRUE;
}

void CColorPicker::SaveScreen()
{
    PickerTrace(3, "[CColorPicker::SaveScreen]");
    CClientDC dcScreen(NULL);
    m_dcScreen.CreateCompatibleDC(&dcScreen);
    m_bmpScreen.CreateCompatibleBitmap(&dcScreen, m_cxScreen, m_cyScreen);
    m_hOldBitmap = ::SelectObject(m_dcScreen.GetSafeHdc(), m_bmpScreen.m_hObject);
    m_dcScreen.BitBlt(0, 0, m_cxScreen, m_cyScreen, &dcScreen, 0, 0, SRCCOPY);
}

void CColorPicker::OnPaint()
{
    CPaintDC dc(this);
    dc.BitBlt(0, 0, m_cxScreen, m_cyScreen, &m_dcScreen, 0, 0, SRCCOPY);
}

void CColorPicker::OnMouseMove(UINT, CPoint point)
{
    // The frozen screen's pixel (what the window shows there); the window covers the screen,
    // so its client point is the screen point.
    COLORREF color = m_dcScreen.GetPixel(point.x, point.y);
    if (color == CLR_INVALID)
        color = 0;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    m_wndColor.Update(color, ptScreen);
}

void CColorPicker::OnLButtonDown(UINT, CPoint)
{
    End();
}

void CColorPicker::OnRButtonDown(UINT, CPoint)
{
    Cancel();
}

void CColorPicker::End()
{
    PickerTrace(3, "[CColorPicker::End]");
    COLORREF color = m_wndColor.m_color;
    if (m_pResult != NULL)
        *m_pResult = color;
    if (m_hNotify != NULL)
        ::PostMessageA(m_hNotify, WM_COLORPICKED, m_nNotifyId, (LPARAM)color);
    Cancel();
}

void CColorPicker::Cancel()
{
    PickerTrace(3, "[CColorPicker::Cancel]");
    // Without a window the picker goes at once; with one, when the window is gone.
    if (m_hWnd == NULL)
        delete this;
    else
        DestroyWindow();
}

void CColorPicker::PostNcDestroy()
{
    delete this;
}
