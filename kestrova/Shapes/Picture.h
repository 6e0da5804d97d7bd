// Picture.h: a picture loaded from a file through OLE picture loading (JPEG, GIF, BMP,
// icons, metafiles), with its size in pixels, drawn stretched into a rectangle.
#pragma once

#include <afxwin.h>
#include <ole2.h>
#include <olectl.h>

class CPicture
{
public:
    CPicture();
    ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Reads the whole file; FALSE when it cannot be read or holds no picture. The size is
    // then the picture's own at 96 pixels per inch.
    BOOL Load(LPCTSTR pszPath);
    // The size for the logical pixels per inch of a device context.
    void UpdateSizeForDC(CDC* pDC);
    // The picture stretched into a rectangle.
    void Draw(CDC* pDC, const CRect& rc);
    void Free();

    IPicture* m_pPicture;
    LONG m_nHeight; // pixels
    LONG m_nStatus; // load status: 0 empty, 1 loaded
    LONG m_nWidth;  // pixels
};
