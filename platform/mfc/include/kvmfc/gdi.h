// GDI objects and device contexts. Every handle has an owner: a CGdiObject deletes its object
// and a CDC its device context when they go out of scope, unless Detach took the handle back.
// FromHandle gives a temporary, non-owning object that lives until the next idle time; the
// handle-only forms (CDCHandle) never release what they wrap. CPaintDC, CClientDC and
// CWindowDC end their painting or release their DC in the destructor, and CSelectGuard puts
// back what it selected.
#pragma once
#include "object.h"
#include "cstring.h"
#include "../atltypes.h"

// These classes pair a raw GDI handle with a C++ lifetime and mostly forward to the Win32 function
// of the same name, so results and failure codes are GDI's own. The inline creation methods pass
// the new handle to Attach, which makes the wrapper its owner. Drawing runs in a fixed order:
// create an object, select it into a CDC, draw, select the previous object back, and only then let
// the new one be destroyed. Selection hands back the previous object for that purpose.
class CWnd;

class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() : m_hObject(NULL) {}
    // The subclasses add no data, so this one destructor serves them too. An object still selected
    // into a DC must be deselected before it runs; call Detach first if the handle has to live on.
    ~CGdiObject() override { DeleteObject(); }

    HGDIOBJ m_hObject;
    operator HGDIOBJ() const { return m_hObject; }
    // Also callable on a NULL object pointer (gives NULL), as callers of the framework expect.
    HGDIOBJ GetSafeHandle() const;

    // From here on the wrapper owns hObject and its destructor deletes it, so do not attach a
    // handle that other code will delete.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    int GetObject(int nCount, LPVOID lpObject) const;
    // The leading :: is needed here and in the other wrappers: without it the name would find the
    // member itself instead of the Win32 function.
    UINT GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }

    static CGdiObject* AFXAPI FromHandle(HGDIOBJ hObject);
};

// A temporary object of class T for a handle (see FromHandle above).
CGdiObject* AFXAPI AfxTempGdiObject(HGDIOBJ hObject, CGdiObject* (*pfnNew)(), const CRuntimeClass* pClass);

// Gives a class its typed FromHandle. The lambda captures nothing and states its return type, so
// it converts to the plain function pointer that AfxTempGdiObject takes. Class needs a default
// constructor for the new and DECLARE_DYNAMIC for RUNTIME_CLASS.
#define AFX_GDI_FROMHANDLE(Class, Handle)                                                                              \
    static Class* AFXAPI FromHandle(Handle h)                                                                          \
    {                                                                                                                  \
        return static_cast<Class*>(AfxTempGdiObject(                                                                   \
            h, []() -> CGdiObject* { return new Class; }, RUNTIME_CLASS(Class)));                                      \
    }

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    // The constructor below suppresses the implicit default one, which FromHandle needs for its
    // temporary objects.
    CPen() = default;
    // A constructor cannot return the BOOL of CreatePen; test GetSafeHandle for NULL to learn
    // whether the pen was made.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    // The cast checks nothing: it relies on the attached handle really being a pen. The typed
    // operators of the sibling classes work the same way.
    operator HPEN() const { return (HPEN)m_hObject; }
    AFX_GDI_FROMHANDLE(CPen, HPEN)
};

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // explicit, because a COLORREF is a plain integer and could otherwise turn into a brush
    // unnoticed in a call.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
    BOOL CreatePatternBrush(class CBitmap* pBitmap);
    BOOL CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    AFX_GDI_FROMHANDLE(CBrush, HBRUSH)
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    // The call names the ANSI function, so LOGFONT has to be the char version; a Unicode build
    // would not compile here.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // nPointSize in tenths of a point, for the screen (or pDC) resolution.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, class CDC* pDC = NULL);
    // Gives the number of bytes copied; on 0 the structure has not been filled.
    int GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
    operator HFONT() const { return (HFONT)m_hObject; }
    AFX_GDI_FROMHANDLE(CFont, HFONT)
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // A NULL module means the system's own bitmaps, and MAKEINTRESOURCEA packs the OBM_ number
    // into the name pointer.
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapA(NULL, MAKEINTRESOURCEA(nIDBitmap))); }
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        // lpBits must hold rows padded to 16 bits: 17 pixels at 1 bit need 3 bytes, so each row
        // takes 4. With NULL the pixels start undefined.
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    AFX_GDI_FROMHANDLE(CBitmap, HBITMAP)
};

class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    // The right and bottom edges lie outside: a region from 0, 0 to 10, 10 contains the point 9, 9
    // but not 10, 10.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        // x3 and y3 are the width and height of the ellipse that rounds the corners, not a third
        // point.
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
    {
        return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    // The region becomes pRgn1 combined with pRgn2 by nCombineMode (RGN_AND, RGN_OR ...).
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
    {
        // GDI writes into an existing region, so this object must already own one, for example an
        // empty CreateRectRgn(0, 0, 0, 0). The result is a region kind: ERROR is 0, while an empty
        // result is NULLREGION (1) and still a success.
        return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->GetSafeHandle(), (HRGN)pRgn2->GetSafeHandle(), nCombineMode);
    }
    // RGN_COPY takes just the first region, so there is no second one. As with CombineRgn, this
    // object must already own a region.
    int CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, NULL, RGN_COPY); }
    BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)pRgn->GetSafeHandle()); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
    // Reshapes the region already held and keeps its handle, whereas CreateRectRgn makes a new
    // one.
    BOOL SetRectRgn(int x1, int y1, int x2, int y2) { return ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
    operator HRGN() const { return (HRGN)m_hObject; }
    AFX_GDI_FROMHANDLE(CRgn, HRGN)
};

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
    AFX_GDI_FROMHANDLE(CPalette, HPALETTE)
};

// A device context. The owning form deletes a DC it created (CreateCompatibleDC, CreateDC)
// when destroyed; the subclasses below release theirs their own way.
class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
public:
    CDC() : m_hDC(NULL), m_hAttribDC(NULL) {}
    ~CDC() override;

    HDC m_hDC;
    // The inline methods below, getters included, go through m_hDC and not through this handle, so
    // setting this one alone does not change what they report.
    HDC m_hAttribDC;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const; // NULL for a NULL object pointer

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL DeleteDC();
    // A GDI memory DC starts with a monochrome bitmap of one pixel; select a real bitmap into it
    // before drawing.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const DEVMODE* lpInitData);
    static CDC* AFXAPI FromHandle(HDC hDC);
    CWnd* GetWindow() const;

    // Returns a number for RestoreDC, 0 on failure. On a DC without saved states three calls give
    // 1, 2 and 3; RestoreDC(1) then drops 2 and 3 as well, and RestoreDC(-1) takes the latest.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

    // Selection: the previous object as a temporary object of the same kind.
    CPen* SelectObject(CPen* pPen);
    // Keep the result just long enough to select it back: it is a temporary that idle time clears
    // away. Restore it before pBrush is destroyed.
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // A region becomes the clipping region and there is no previous object to return, so the
    // result is a region kind. The cast goes through INT_PTR because a handle may be wider than
    // int. GDI copies the region, so pRgn may be destroyed afterwards.
    int SelectObject(CRgn* pRgn) { return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->GetSafeHandle()); }
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Works on raw handles and makes no temporary object, so the result may be kept beyond the
    // next idle time.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Call it after SelectPalette; selecting a palette does not by itself map its colours to the
    // device.
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    // Looks at the selected pen without changing the selection. The wrapper is temporary and does
    // not own the pen.
    CPen* GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
    CFont* GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

    // Attributes.
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    // With TRANSPARENT the colour from SetBkColor is not painted behind text; with OPAQUE it is.
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetWindowOrg(int x, int y);
    CPoint GetViewportOrg() const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
    // A RECT is laid out as two points, left/top and right/bottom, hence the cast and the count 2.
    // With a viewport origin of 10, 20 in MM_TEXT, the device rectangle 10, 20, 110, 70 becomes 0,
    // 0, 100, 50. In a mapping mode whose y axis points up, top comes out greater than bottom.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, (LPPOINT)lpRect, 2); }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, (LPPOINT)lpRect, 2); }

    // Clipping.
    int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
    int IntersectClipRect(LPCRECT lpRect)
    {
        // Can only shrink the clipping area. To get the old area back, wrap the change in SaveDC
        // and RestoreDC.
        return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int ExcludeClipRect(LPCRECT lpRect)
    {
        return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // The region is taken in device units, unlike the rectangles of the clip methods above, which
    // are logical. A CRgn that holds no handle passes NULL, which removes the clipping region.
    int SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

    // Drawing.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws from the current position and leaves out the end point: MoveTo(0, 0) and LineTo(10, 0)
    // with a one-pixel pen paint x = 0 to 9. The end point becomes the new current position.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    // Closes the figure and fills it with the current brush; Polyline does neither.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    // Outlines with the current pen and fills with the current brush, so select a null brush to
    // get the outline alone.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
    // Inverting the same rectangle a second time restores the pixels.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    // Drawn by XOR: a second call with the same rectangle erases it, so calls have to come in
    // pairs.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // lpRect is not const because BF_ADJUST in nFlags shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush)
    {
        return ::FillRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle());
    }
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
    {
        return ::FrameRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle(), nWidth, nHeight);
    }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    // CLR_INVALID for a point outside the clipping region, so compare with that before using the
    // colour.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        // Takes a width and a height where Rectangle takes a second corner: 10, 10, 20, 20 reaches
        // to 30 here but to 20 there.
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    // The rubber band of a drag: inverts (PATINVERT) the frame of size.cx by size.cy pixels
    // inside lpRect with pBrush, and takes away the previous frame (lpRectLast, sizeLast,
    // drawn with pBrushLast, NULL: pBrush) in the same stroke. Drawing a frame again with
    // no previous one removes it. Leaves the DC without a clipping region.
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                      CBrush* pBrushLast = NULL);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
    }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop)
    {
        // Source and target sizes are separate: a 16 by 16 source drawn at 32 by 32 is doubled.
        // The stretch mode is that of this DC, the target, so call SetStretchBltMode here and not
        // on pSrcDC.
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight,
                            dwRop);
    }

    // Text.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }
    // Passes the length from the string, so the text is not cut at an embedded NUL.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
    {
        return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        // With DT_CALCRECT nothing is drawn and lpRect receives the size needed. nCount -1 means
        // that the string ends at its NUL.
        return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        return DrawText(str, str.GetLength(), lpRect, nFormat);
    }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }
};

// A non-owning view of a device context: releases nothing.
class CDCHandle : public CDC
{
public:
    // Sets both handles directly, so attribute and output DC are the same one.
    explicit CDCHandle(HDC hDC = NULL) { m_hDC = m_hAttribDC = hDC; }
    // Has to run before the base destructor, which would otherwise find the handle and delete a DC
    // that belongs to someone else.
    ~CDCHandle() override { Detach(); }
};

// The painting DC of a window's WM_PAINT (BeginPaint ... EndPaint).
class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // rcPaint holds the rectangle that needs painting, and EndPaint needs the same structure
    // again.
    PAINTSTRUCT m_ps;

protected:
    // Kept because EndPaint wants the window as well as the paint structure.
    HWND m_hWnd;
};

// The client-area DC of a window (GetDC ... ReleaseDC); NULL window: the screen.
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    // ReleaseDC needs the window that GetDC was called with; NULL stands for the screen.
    HWND m_hWnd;
};

// The whole-window DC (GetWindowDC ... ReleaseDC); NULL window: the screen.
class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    // The origin is the corner of the whole window, title bar and border included, so client
    // coordinates do not fit here.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

// Selects an object into a DC for the lifetime of the guard and puts the old one back.
class CSelectGuard
{
public:
    // A NULL hObject selects nothing and leaves m_hOld NULL, so the destructor has nothing to
    // undo; the same holds when the selection fails.
    CSelectGuard(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC), m_hOld(hObject != NULL ? ::SelectObject(hDC, hObject) : NULL)
    {
    }
    // Declare the object before the guard: locals are destroyed in reverse order, so the guard
    // puts the old object back before the new one is deleted. The DC must outlive the guard too.
    CSelectGuard(CDC& dc, CGdiObject& object) : CSelectGuard(dc.m_hDC, object.m_hObject) {}
    ~CSelectGuard()
    {
        if (m_hOld != NULL)
            ::SelectObject(m_hDC, m_hOld);
    }
    // A copy would select the old object back a second time, possibly after something else had
    // been selected.
    CSelectGuard(const CSelectGuard&) = delete;
    CSelectGuard& operator=(const CSelectGuard&) = delete;

private:
    HDC m_hDC;
    // Borrowed, never deleted here; NULL means there is nothing to put back.
    HGDIOBJ m_hOld;
};
