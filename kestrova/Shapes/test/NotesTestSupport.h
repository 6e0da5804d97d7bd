// NotesTestSupport.h: what the notes' tests share: the Notes page the notes find (the test
// programs stand in for the main window's view), the message pump, the real mouse, the
// screen's pixels and library bytes written by hand.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The window GetShapeDialogHwnd answers with (the Notes page of a test), or NULL.
void SetTestNotesPage(HWND hPage);

// Lets the thread's messages through for nMs milliseconds.
void Pump(DWORD nMs = 50);

// The real mouse: to a screen point, a button down or up.
void MouseTo(CPoint pt);
void MouseButton(BOOL bLeft, BOOL bDown);
// A click at a screen point.
void MouseClick(CPoint pt, BOOL bLeft = TRUE);

COLORREF ScreenPixel(int x, int y);

// A region's hit test in window coordinates.
BOOL WindowRegionHas(HWND hWnd, int x, int y);

// A 24-bit BMP file of w x h whose pixel (x, y) (top row first) is colour(x, y).
std::string BitmapFile(int w, int h, COLORREF (*colour)(int x, int y));
// A one-colour BMP file.
std::string BitmapFile(int w, int h, COLORREF color);
// Bytes from hexadecimal text.
std::string FromHex(const char* pszHex);

// The texts of the message boxes that come up while fn runs on this thread, each answered
// with its first button; boxes are shown for real for the time of the call.
std::vector<std::string> BoxesShownWhile(const std::function<void()>& fn);

// Where two byte strings first differ ("same" when they do not), for short failure texts.
std::string FirstDifference(const std::string& a, const std::string& b);

// Little-endian bytes put together field by field, apart from the program's own writer.
class LibraryBytes
{
public:
    LibraryBytes& U16(uint32_t n);
    LibraryBytes& U32(uint32_t n);
    LibraryBytes& F64(double d);
    LibraryBytes& Raw(const std::string& bytes);
    LibraryBytes& Zeros(size_t n);
    LibraryBytes& Rect(int l, int t, int r, int b);
    // A u16 length and the bytes.
    LibraryBytes& Counted(const std::string& bytes);
    // The library header: version 100, 256 zero bytes, the count.
    LibraryBytes& Header(uint32_t nCount);
    // A LOGFONTA of that height, width and weight with its face name.
    LibraryBytes& Font(int nHeight, int nWidth, int nWeight, uint8_t nCharSet, const char* pszFace);
    std::string str;
};
