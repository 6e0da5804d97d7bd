// GDI objects and device contexts.
#include "afxstate.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// ---- GDI objects --------------------------------------------------------------------------

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    const CGdiObject* pThis = this;
    return pThis == NULL ? NULL : m_hObject;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    ASSERT(m_hObject == NULL);
    if (hObject == NULL)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Stock objects and system colour brushes survive this: the system keeps them.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    return Attach(::GetStockObject(nIndex));
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

CGdiObject* AFXAPI AfxTempGdiObject(HGDIOBJ hObject, CGdiObject* (*pfnNew)(), const CRuntimeClass* pClass)
{
    if (hObject == NULL)
        return NULL;
    std::unique_ptr<CGdiObject>& pTemp = AfxGetThreadState()->mapTempGdi[hObject];
    if (!pTemp || !pTemp->IsKindOf(pClass)) {
        if (pTemp)
            pTemp->m_hObject = NULL; // a temporary object owns nothing
        pTemp.reset(pfnNew());
        pTemp->m_hObject = hObject;
    }
    return pTemp.get();
}

CGdiObject* AFXAPI CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return AfxTempGdiObject(
        hObject, []() { return new CGdiObject; }, RUNTIME_CLASS(CGdiObject));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle()));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    HDC hDC = pDC != NULL ? pDC->m_hDC : ::GetDC(NULL);
    // Tenths of a point to logical units of the device.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), nPointSize, 720)};
    ::DPtoLP(hDC, &pt, 1);
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    logFont.lfHeight = -abs(pt.y - ptOrg.y);
    if (pDC == NULL)
        ::ReleaseDC(NULL, hDC);
    return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEA(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {0, 0};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return size;
}

// ---- device contexts --------------------------------------------------------------------------

CDC::~CDC()
{
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const
{
    const CDC* pThis = this;
    return pThis == NULL ? NULL : m_hDC;
}

BOOL CDC::Attach(HDC hDC)
{
    ASSERT(m_hDC == NULL);
    if (hDC == NULL)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = m_hAttribDC = NULL;
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const DEVMODE* lpInitData)
{
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

CDC* AFXAPI CDC::FromHandle(HDC hDC)
{
    if (hDC == NULL)
        return NULL;
    std::unique_ptr<CDC>& pTemp = AfxGetThreadState()->mapTempDC[hDC];
    if (!pTemp) {
        pTemp.reset(new CDC);
        pTemp->m_hDC = pTemp->m_hAttribDC = hDC;
    }
    return pTemp.get();
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    HGDIOBJ hOld = ::SelectObject(m_hDC, pPen->GetSafeHandle());
    return CPen::FromHandle((HPEN)hOld);
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    HGDIOBJ hOld = ::SelectObject(m_hDC, pBrush->GetSafeHandle());
    return CBrush::FromHandle((HBRUSH)hOld);
}

CFont* CDC::SelectObject(CFont* pFont)
{
    HGDIOBJ hOld = ::SelectObject(m_hDC, pFont->GetSafeHandle());
    return CFont::FromHandle((HFONT)hOld);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    HGDIOBJ hOld = ::SelectObject(m_hDC, pBitmap->GetSafeHandle());
    return CBitmap::FromHandle((HBITMAP)hOld);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    HGDIOBJ hOld = ::SelectObject(m_hDC, pObject->GetSafeHandle());
    return CGdiObject::FromHandle(hOld);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt;
    ::SetViewportOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt;
    ::SetWindowOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::GetViewportOrg() const
{
    POINT pt;
    ::GetViewportOrgEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt;
    ::MoveToEx(m_hDC, x, y, &pt);
    return pt;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    COLORREF clrOld = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
    ::SetBkColor(m_hDC, clrOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

namespace
{
// The frame of a drag rectangle: the rectangle less its inside, thickness by thickness.
void FrameRegion(CRgn& frame, LPCRECT lpRect, SIZE thickness)
{
    CRect inside(lpRect);
    inside.DeflateRect(thickness.cx, thickness.cy);
    inside.IntersectRect(inside, lpRect);
    CRgn outer, inner;
    outer.CreateRectRgnIndirect(lpRect);
    inner.CreateRectRgnIndirect(inside);
    frame.CreateRectRgn(0, 0, 0, 0);
    frame.CombineRgn(&outer, &inner, RGN_XOR);
}

void InvertRegion(CDC& dc, CRgn& region, CBrush* pBrush)
{
    dc.SelectClipRgn(&region);
    CRect box;
    dc.GetClipBox(&box);
    CSelectGuard brush(dc, *pBrush);
    dc.PatBlt(box.left, box.top, box.Width(), box.Height(), PATINVERT);
}
} // namespace

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush, CBrush* pBrushLast)
{
    if (pBrushLast == NULL)
        pBrushLast = pBrush;
    CRgn frame;
    FrameRegion(frame, lpRect, size);
    if (lpRectLast == NULL) {
        InvertRegion(*this, frame, pBrush);
    } else {
        CRgn last;
        FrameRegion(last, lpRectLast, sizeLast);
        if (pBrushLast != pBrush) {
            InvertRegion(*this, last, pBrushLast);
            InvertRegion(*this, frame, pBrush);
        } else {
            // Pixels in both frames would be inverted twice: leave them alone.
            CRgn change;
            change.CreateRectRgn(0, 0, 0, 0);
            change.CombineRgn(&last, &frame, RGN_XOR);
            InvertRegion(*this, change, pBrush);
        }
    }
    ::SelectClipRgn(m_hDC, NULL);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
