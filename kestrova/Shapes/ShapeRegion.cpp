// ShapeRegion.cpp: a note's outline, the window region that cuts it to its shape.
//
// Outlines by colour (a picture's transparent colour, a see-through background) are read
// from the note as it is painted, one band of rows at a time, so that the memory they take
// stays small whatever the note's size: a library from elsewhere may hold notes of any size.
#include "Shape.h"

#include "dbg_util.h"

#include <functional>
#include <vector>

namespace
{

const size_t BAND_PIXELS = 1 << 20; // pixels painted and read at a time
const size_t MAX_RUNS = 1 << 20;    // an outline finer than this keeps the full rectangle

// Runs of key-coloured pixels, column by column, gathered across bands of rows: for every
// column, each maximal vertical run from row y0 to row y1 - 1 becomes the rectangle
// (x, y0, x + 1, y1).
class KeyRuns
{
public:
    KeyRuns(int nWidth, int nHeight, COLORREF crKey)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_runStart(nWidth, -1),
          // A COLORREF is 0x00BBGGRR, a pixel of a 32-bit picture 0x00RRGGBB.
          m_dwKey((GetRValue(crKey) << 16) | (GetGValue(crKey) << 8) | GetBValue(crKey)), m_bTooFine(FALSE)
    {
    }

    // Rows y0 .. y0 + nRows - 1, top row first.
    void AddBand(const DWORD* pPixels, int y0, int nRows)
    {
        for (int y = y0; y < y0 + nRows && !m_bTooFine; ++y) {
            const DWORD* pRow = pPixels + (size_t)(y - y0) * m_nWidth;
            for (int x = 0; x < m_nWidth; ++x) {
                BOOL bKey = (pRow[x] & 0xFFFFFF) == m_dwKey;
                if (bKey && m_runStart[x] < 0)
                    m_runStart[x] = y;
                else if (!bKey && m_runStart[x] >= 0)
                    EndRun(x, y);
            }
        }
    }

    // The full rectangle less the runs; NULL when the outline is finer than a region should be.
    HRGN Region()
    {
        for (int x = 0; x < m_nWidth; ++x) {
            if (m_runStart[x] >= 0)
                EndRun(x, m_nHeight); // a run that reaches the bottom row
        }
        if (m_bTooFine)
            return NULL;
        HRGN hRegion = ::CreateRectRgn(0, 0, m_nWidth, m_nHeight);
        if (m_runs.empty())
            return hRegion;
        // All runs as one region, taken away at once.
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + m_runs.size() * sizeof(RECT));
        RGNDATA* pData = (RGNDATA*)data.data();
        pData->rdh.dwSize = sizeof(RGNDATAHEADER);
        pData->rdh.iType = RDH_RECTANGLES;
        pData->rdh.nCount = (DWORD)m_runs.size();
        pData->rdh.nRgnSize = (DWORD)(m_runs.size() * sizeof(RECT));
        SetRect(&pData->rdh.rcBound, 0, 0, m_nWidth, m_nHeight);
        memcpy(pData->Buffer, m_runs.data(), m_runs.size() * sizeof(RECT));
        HRGN hRuns = ::ExtCreateRegion(NULL, (DWORD)data.size(), pData);
        if (hRuns != NULL) {
            ::CombineRgn(hRegion, hRegion, hRuns, RGN_DIFF);
            ::DeleteObject(hRuns);
        }
        return hRegion;
    }

private:
    void EndRun(int x, int y1)
    {
        if (m_runs.size() == MAX_RUNS) {
            m_bTooFine = TRUE;
            return;
        }
        m_runs.push_back({x, m_runStart[x], x + 1, y1});
        m_runStart[x] = -1;
    }

    int m_nWidth, m_nHeight;
    std::vector<int> m_runStart; // per column: the first row of the run going on, or -1
    DWORD m_dwKey;
    std::vector<RECT> m_runs;
    BOOL m_bTooFine;
};

// The outline of what paint() draws on a w x h surface less its key-coloured pixels: painted
// into a 32-bit band whose origin moves down the surface. NULL when it cannot be made.
HRGN OutlineWithoutKey(CDC* pDC, int nWidth, int nHeight, COLORREF crKey, const std::function<void(CDC*)>& paint)
{
    int nBand = (int)(BAND_PIXELS / (size_t)nWidth);
    nBand = nBand < 1 ? 1 : nBand > nHeight ? nHeight : nBand;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nBand; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hBand = ::CreateDIBSection(pDC->GetSafeHdc(), &info, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hBand == NULL || pBits == NULL)
        return NULL;
    CDC dc;
    dc.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBand);
    KeyRuns runs(nWidth, nHeight, crKey);
    for (int y0 = 0; y0 < nHeight; y0 += nBand) {
        int nRows = nHeight - y0 < nBand ? nHeight - y0 : nBand;
        ::SetViewportOrgEx(dc.GetSafeHdc(), 0, -y0, NULL);
        paint(&dc);
        ::GdiFlush();
        runs.AddBand((const DWORD*)pBits, y0, nRows);
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBand);
    HRGN hRegion = runs.Region();
    if (hRegion == NULL)
        DbgTrace(2, "  Warning: the outline of %d x %d pixels is too fine; the note keeps its rectangle", nWidth,
                 nHeight);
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
    CDC dcPicture;
    dcPicture.CreateCompatibleDC(pDC);
    HGDIOBJ hOldPicture = ::SelectObject(dcPicture.GetSafeHdc(), m_hBitmap);
    BOOL bStretched = w != m_rectBase.Width() || h != m_rectBase.Height();
    HRGN hRegion = OutlineWithoutKey(pDC, w, h, crKey, [&](CDC* pBand) {
        if (bStretched)
            pBand->StretchBlt(0, 0, w, h, &dcPicture, 0, 0, m_rectBase.Width(), m_rectBase.Height(), SRCCOPY);
        else
            pBand->BitBlt(0, 0, w, h, &dcPicture, 0, 0, SRCCOPY);
    });
    ::SelectObject(dcPicture.GetSafeHdc(), hOldPicture);
    if (!::SetWindowRgn(m_hWnd, hRegion, TRUE) && hRegion != NULL)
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
    HRGN hRegion =
        OutlineWithoutKey(pDC, w, h, crKey, [&](CDC* pBand) { pShape->DrawShape(pBand, CRect(0, 0, w, h)); });
    if (!::SetWindowRgn(pShape->m_hWnd, hRegion, TRUE) && hRegion != NULL)
        ::DeleteObject(hRegion);
}
