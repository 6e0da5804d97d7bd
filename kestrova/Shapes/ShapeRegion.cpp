// ShapeRegion.cpp: a note's outline, the window region that cuts it to its shape.
#include "Shape.h"

#include "dbg_util.h"

#include <vector>

namespace
{

// The pixels of a bitmap selected into a device context, top row first, as 0x00RRGGBB.
std::vector<DWORD> ReadPixels(CDC* pDC, HBITMAP hBitmap, int nWidth, int nHeight)
{
    std::vector<DWORD> pixels((size_t)nWidth * nHeight);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (!::GetDIBits(pDC->GetSafeHdc(), hBitmap, 0, nHeight, pixels.data(), &info, DIB_RGB_COLORS))
        pixels.clear();
    return pixels;
}

DWORD KeyPixel(COLORREF crKey)
{
    // A COLORREF is 0x00BBGGRR, a pixel 0x00RRGGBB.
    return (GetRValue(crKey) << 16) | (GetGValue(crKey) << 8) | GetBValue(crKey);
}

// The full rectangle less every pixel of the key colour: for each column, each run of key
// pixels from row y0 to y1 - 1 goes as one rectangle (x, y0, x + 1, y1).
HRGN RegionWithoutKey(const std::vector<DWORD>& pixels, int nWidth, int nHeight, COLORREF crKey)
{
    HRGN hRegion = ::CreateRectRgn(0, 0, nWidth, nHeight);
    if (pixels.empty())
        return hRegion;
    const DWORD dwKey = KeyPixel(crKey);
    std::vector<RECT> runs;
    for (int x = 0; x < nWidth; ++x) {
        for (int y = 0; y < nHeight;) {
            if ((pixels[(size_t)y * nWidth + x] & 0xFFFFFF) != dwKey) {
                ++y;
                continue;
            }
            int y0 = y;
            while (y < nHeight && (pixels[(size_t)y * nWidth + x] & 0xFFFFFF) == dwKey)
                ++y;
            runs.push_back({x, y0, x + 1, y});
        }
    }
    if (runs.empty())
        return hRegion;
    // All runs as one region, taken away at once.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    RGNDATA* pData = (RGNDATA*)data.data();
    pData->rdh.dwSize = sizeof(RGNDATAHEADER);
    pData->rdh.iType = RDH_RECTANGLES;
    pData->rdh.nCount = (DWORD)runs.size();
    pData->rdh.nRgnSize = (DWORD)(runs.size() * sizeof(RECT));
    SetRect(&pData->rdh.rcBound, 0, 0, nWidth, nHeight);
    memcpy(pData->Buffer, runs.data(), runs.size() * sizeof(RECT));
    HRGN hRuns = ::ExtCreateRegion(NULL, (DWORD)data.size(), pData);
    if (hRuns != NULL) {
        ::CombineRgn(hRegion, hRegion, hRuns, RGN_DIFF);
        ::DeleteObject(hRuns);
    }
    return hRegion;
}

} // namespace

void CShape::SetupRegion2()
{
    DbgTrace(3, "[CShape::SetupRegion2]");
    if (m_hWnd == NULL)
        return;
    CWindowDC dc(this);
    SetupRegion(&dc);
}

void CShape::SetupRegion(CDC* pDC)
{
    DbgTrace(3, "[CShape::SetupRegion]: type %d, kind %d", m_nType, m_nKind);
    if (m_hWnd == NULL)
        return;
    CRect rect;
    GetWindowRect(&rect);
    int w = rect.Width(), h = rect.Height();
    HRGN hRegion = NULL;
    switch (m_nType) {
    case TYPE_PLAIN:
        ::SetWindowRgn(m_hWnd, NULL, TRUE);
        return;
    case TYPE_PICTURE:
        SetupRegionByTransparentColor(pDC, m_crTransparent);
        return;
    case TYPE_SHAPE:
        if (m_bTransparentBackground) {
            SetupTransparentShapeRegion(pDC, this, m_crFill);
            return;
        }
        if (m_nKind == KIND_ROUND_RECTANGLE) {
            int c = CornerDiameter(w, h);
            hRegion = ::CreateRoundRectRgn(0, 0, w, h, c, c);
        } else if (m_nKind == KIND_ELLIPSE) {
            hRegion = ::CreateEllipticRgn(0, 0, w, h);
        } else {
            hRegion = ::CreateRectRgn(0, 0, w, h);
        }
        break;
    default:
        return;
    }
    // The window owns the region from here on.
    if (hRegion != NULL && !::SetWindowRgn(m_hWnd, hRegion, TRUE))
        ::DeleteObject(hRegion);
}

void CShape::SetupRegionByTransparentColor(CDC* pDC, COLORREF crKey)
{
    DbgTrace(3, "[CShape::SetupRegionByTransparentColor]: 0x%06lx", crKey);
    if (m_hWnd == NULL || m_hBitmap == NULL)
        return;
    CRect rect;
    GetWindowRect(&rect);
    int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // The picture as the window shows it: stretched when the window is not of the base size.
    CDC dcPicture, dcWindow;
    dcPicture.CreateCompatibleDC(pDC);
    HGDIOBJ hOldPicture = ::SelectObject(dcPicture.GetSafeHdc(), m_hBitmap);
    CBitmap bmStretched;
    HBITMAP hShown = m_hBitmap;
    if (w != m_rectBase.Width() || h != m_rectBase.Height()) {
        dcWindow.CreateCompatibleDC(pDC);
        bmStretched.CreateCompatibleBitmap(pDC, w, h);
        HGDIOBJ hOld = ::SelectObject(dcWindow.GetSafeHdc(), bmStretched.m_hObject);
        dcWindow.StretchBlt(0, 0, w, h, &dcPicture, 0, 0, m_rectBase.Width(), m_rectBase.Height(), SRCCOPY);
        ::SelectObject(dcWindow.GetSafeHdc(), hOld);
        hShown = (HBITMAP)bmStretched.m_hObject;
    }
    ::SelectObject(dcPicture.GetSafeHdc(), hOldPicture);
    std::vector<DWORD> pixels = ReadPixels(pDC, hShown, w, h);
    HRGN hRegion = RegionWithoutKey(pixels, w, h, crKey);
    if (!::SetWindowRgn(m_hWnd, hRegion, TRUE))
        ::DeleteObject(hRegion);
}

void CShape::SetupTransparentShapeRegion(CDC* pDC, CShape* pShape, COLORREF crKey)
{
    DbgTrace(3, "[CShape::SetupTransparentShapeRegion]: 0x%06lx", crKey);
    if (pShape == NULL || pShape->m_hWnd == NULL)
        return;
    CRect rect;
    pShape->GetWindowRect(&rect);
    int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // The whole note painted off the screen; what has the fill colour is cut away.
    CDC dc;
    dc.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, w, h);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), bitmap.m_hObject);
    pShape->DrawShape(&dc, CRect(0, 0, w, h));
    ::SelectObject(dc.GetSafeHdc(), hOld);
    std::vector<DWORD> pixels = ReadPixels(pDC, (HBITMAP)bitmap.m_hObject, w, h);
    HRGN hRegion = RegionWithoutKey(pixels, w, h, crKey);
    if (!::SetWindowRgn(pShape->m_hWnd, hRegion, TRUE))
        ::DeleteObject(hRegion);
}
