// IconFile.cpp: building icons from bitmaps and writing them as files.
#include "IconFile.h"

#include <vector>

#include "PellwickApp.h"
#include "ShellUtil.h"
#include "res/resource.h"

BOOL CIconFile::Attach(HICON hIcon)
{
    if (m_hIcon)
        return FALSE;
    m_hIcon = hIcon;
    m_bAttached = true;
    return TRUE;
}

HICON CIconFile::Detach()
{
    HICON hIcon = m_hIcon;
    m_hIcon = NULL;
    m_bAttached = false;
    return hIcon;
}

void CIconFile::Destroy()
{
    if (m_hIcon && !m_bAttached)
        ::DestroyIcon(m_hIcon);
    m_hIcon = NULL;
    m_bAttached = false;
}

BOOL CIconFile::Create(const IconBuild& build)
{
    Destroy();
    BITMAP bm;
    if (!::GetObject(build.hBitmap, sizeof(bm), &bm))
        return FALSE;
    int cx = build.nWidth, cy = build.nHeight;
    if (cx <= 0 || cy <= 0) {
        cx = ::GetSystemMetrics(SM_CXICON);
        cy = ::GetSystemMetrics(SM_CYICON);
    }
    HDC hScreen = ::GetDC(NULL);
    HDC hSrc = ::CreateCompatibleDC(hScreen), hDst = ::CreateCompatibleDC(hScreen);
    HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, NULL);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOldSrc = ::SelectObject(hSrc, build.hBitmap);
    HGDIOBJ hOldDst = ::SelectObject(hDst, hColor);
    ::SetStretchBltMode(hDst, COLORONCOLOR);
    ::StretchBlt(hDst, 0, 0, cx, cy, hSrc, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    ::SelectObject(hSrc, hMask);
    if (build.bTransparent) {
        COLORREF clr = build.clrTransparent ? build.clrTransparent : ::GetPixel(hDst, 0, 0);
        // Copying colour into monochrome: the background colour becomes 1.
        ::SetBkColor(hDst, clr);
        ::BitBlt(hSrc, 0, 0, cx, cy, hDst, 0, 0, SRCCOPY);
    } else {
        ::PatBlt(hSrc, 0, 0, cx, cy, BLACKNESS);
    }
    // Transparent pixels turn black in the colour bitmap.
    ::SetBkColor(hDst, RGB(255, 255, 255));
    ::SetTextColor(hDst, RGB(0, 0, 0));
    ::BitBlt(hDst, 0, 0, cx, cy, hSrc, 0, 0, 0x00220326); // DSna: AND with the inverted mask
    ::SelectObject(hSrc, hOldSrc);
    ::SelectObject(hDst, hOldDst);
    ::DeleteDC(hSrc);
    ::DeleteDC(hDst);
    ICONINFO info;
    info.fIcon = build.bIcon;
    info.xHotspot = build.bIcon ? 0 : build.xHotSpot;
    info.yHotspot = build.bIcon ? 0 : build.yHotSpot;
    info.hbmMask = hMask;
    info.hbmColor = hColor;
    m_hIcon = ::CreateIconIndirect(&info);
    m_bAttached = false;
    ::DeleteObject(hMask);
    ::DeleteObject(hColor);
    return m_hIcon != NULL;
}

namespace
{

// The bitmap's bits as a bottom-up DIB of nBits with its header and colour table.
bool ReadDib(HBITMAP hBitmap, int nBits, std::vector<BYTE>& header, std::vector<BYTE>& bits, BITMAP& bm)
{
    if (!::GetObject(hBitmap, sizeof(bm), &bm))
        return false;
    int nColors = nBits <= 8 ? 1 << nBits : 0;
    header.assign(sizeof(BITMAPINFOHEADER) + 4 * nColors, 0);
    BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(&header[0]);
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = bm.bmWidth;
    h->biHeight = bm.bmHeight;
    h->biPlanes = 1;
    h->biBitCount = (WORD)nBits;
    h->biCompression = BI_RGB;
    DWORD nSize = (DWORD)bm.bmHeight * ((((DWORD)bm.bmWidth * nBits + 31) >> 5) << 2);
    h->biSizeImage = nSize;
    bits.assign(nSize, 0);
    HDC hScreen = ::GetDC(NULL);
    int nLines =
        ::GetDIBits(hScreen, hBitmap, 0, bm.bmHeight, &bits[0], reinterpret_cast<BITMAPINFO*>(h), DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hScreen);
    h->biSizeImage = nSize;
    h->biClrUsed = 0;
    h->biClrImportant = 0;
    return nLines == bm.bmHeight;
}

} // namespace

int CIconFile::Save(LPCTSTR pszPath, int nType, int nColors)
{
    ICONINFO info;
    if (!m_hIcon || !::GetIconInfo(m_hIcon, &info))
        return 0;
    int nBits = nColors <= 2 ? 1 : nColors <= 16 ? 4 : 8;
    std::vector<BYTE> maskHeader, maskBits, colorHeader, colorBits;
    BITMAP bmMask, bmColor;
    bool bOk = ReadDib(info.hbmMask, 1, maskHeader, maskBits, bmMask);
    bool bColor = info.hbmColor != NULL;
    if (bColor)
        bOk = bOk && ReadDib(info.hbmColor, nBits, colorHeader, colorBits, bmColor);
    BYTE file[22] = {0, 0, (BYTE)nType, 0, 1, 0};
    std::vector<BYTE> image;
    if (bOk && bColor) {
        reinterpret_cast<BITMAPINFOHEADER*>(&colorHeader[0])->biHeight *= 2;
        reinterpret_cast<BITMAPINFOHEADER*>(&colorHeader[0])->biSizeImage += (DWORD)maskBits.size();
        file[6] = (BYTE)bmColor.bmWidth;
        file[7] = (BYTE)bmColor.bmHeight;
        file[8] = (BYTE)(nColors < 256 ? nColors : 0);
        image.insert(image.end(), colorHeader.begin(), colorHeader.end());
        image.insert(image.end(), colorBits.begin(), colorBits.end());
        image.insert(image.end(), maskBits.begin(), maskBits.end());
    } else if (bOk) {
        file[6] = (BYTE)bmMask.bmWidth;
        file[7] = (BYTE)(bmMask.bmHeight / 2);
        image.insert(image.end(), maskHeader.begin(), maskHeader.end());
        image.insert(image.end(), maskBits.begin(), maskBits.end());
    }
    if (nType == 2) {
        file[10] = (BYTE)info.xHotspot;
        file[11] = (BYTE)(info.xHotspot >> 8);
        file[12] = (BYTE)info.yHotspot;
        file[13] = (BYTE)(info.yHotspot >> 8);
    }
    DWORD nSize = (DWORD)image.size(), nOffset = 22;
    memcpy(file + 14, &nSize, 4);
    memcpy(file + 18, &nOffset, 4);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (!bOk)
        return 0;
    HANDLE hFile = ::CreateFileA(pszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return 0;
    DWORD nWritten = 0;
    BOOL bWritten = ::WriteFile(hFile, file, sizeof(file), &nWritten, NULL) &&
                    ::WriteFile(hFile, &image[0], nSize, &nWritten, NULL) && nWritten == nSize;
    ::CloseHandle(hFile);
    return bWritten ? 1 : 0;
}

IconBuild IconBuildFromSettings(HBITMAP hBitmap, int nType, DWORD n1, DWORD n2)
{
    IconBuild build;
    build.hBitmap = hBitmap;
    build.bIcon = nType == 1;
    build.nWidth = (int)((n1 >> 8) & 0xFF);
    build.nHeight = (int)((n1 >> 16) & 0xFF);
    build.bTransparent = (n1 & 8) != 0;
    build.clrTransparent = (COLORREF)(n2 >> 8);
    if (!build.bIcon) {
        build.xHotSpot = (int)((n1 >> 24) & 0xFF);
        build.yHotSpot = (int)(n2 & 0xFF);
    }
    return build;
}

int IconColorsFromSettings(DWORD n1)
{
    int nChoice = (int)((n1 >> 1) & 3);
    return nChoice == 0 ? 2 : nChoice == 1 ? 16 : 256;
}

int SaveIconFile(LPCTSTR pszPath, HBITMAP hBitmap, int nType)
{
    CIconFile icon;
    if (!icon.Create(IconBuildFromSettings(hBitmap, nType, theApp.IcoParams1, theApp.IcoParams2))) {
        ShowWarningId(IDS_CANT_CREATE_ICON);
        return 0;
    }
    return icon.Save(pszPath, nType, IconColorsFromSettings(theApp.IcoParams1));
}
