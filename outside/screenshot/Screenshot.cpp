// Screenshot.cpp: the screenshot library Kestrova loads from the screenshot program's folder.
// SaveScreenshot(left, top, right, bottom, path) copies that rectangle of the screen and
// writes it as a picture file in the format the path's extension names: ".jpg", ".jpeg" or
// ".jpe" a JPEG (quality 90), ".gif" a GIF, ".bmp", ".dib" and any other extension a 24-bit
// bitmap. An existing file of that name is replaced. Nonzero when the whole file was
// written; zero, with no file left behind, for an empty or huge rectangle, a path that is
// none, a screen that cannot be read or a file that cannot be written.
#include <windows.h>

#include <cstring>
#include <string>

#include "Picture.h"

namespace
{

const int JPEG_QUALITY = 90;
const int MAX_SIDE = 32767; // what a device-independent bitmap of the screen may be

enum class Format { Bmp, Jpeg, Gif };

Format FormatOf(const char* pszPath)
{
    const char* pszSlash = strrchr(pszPath, '\\');
    const char* pszName = pszSlash ? pszSlash + 1 : pszPath;
    const char* pszDot = strrchr(pszName, '.');
    if (!pszDot)
        return Format::Bmp;
    if (!lstrcmpiA(pszDot, ".jpg") || !lstrcmpiA(pszDot, ".jpeg") || !lstrcmpiA(pszDot, ".jpe"))
        return Format::Jpeg;
    if (!lstrcmpiA(pszDot, ".gif"))
        return Format::Gif;
    return Format::Bmp;
}

// The screen's pixels in the rectangle; false when the screen cannot be read.
bool GrabScreen(int nLeft, int nTop, int nWidth, int nHeight, RgbPicture& picture)
{
    HDC hScreen = GetDC(NULL);
    if (!hScreen)
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight; // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hMemory = hBitmap ? CreateCompatibleDC(hScreen) : NULL;
    bool bCopied = false;
    if (hMemory) {
        HGDIOBJ hOld = SelectObject(hMemory, hBitmap);
        bCopied = BitBlt(hMemory, 0, 0, nWidth, nHeight, hScreen, nLeft, nTop, SRCCOPY | CAPTUREBLT) != FALSE;
        GdiFlush();
        SelectObject(hMemory, hOld);
        DeleteDC(hMemory);
    }
    ReleaseDC(NULL, hScreen);
    if (bCopied) {
        picture.nWidth = nWidth;
        picture.nHeight = nHeight;
        const size_t nPixels = static_cast<size_t>(nWidth) * nHeight;
        picture.rgb.resize(nPixels * 3);
        const uint8_t* pBgrx = static_cast<const uint8_t*>(pBits);
        for (size_t i = 0; i < nPixels; ++i) {
            picture.rgb[3 * i] = pBgrx[4 * i + 2];
            picture.rgb[3 * i + 1] = pBgrx[4 * i + 1];
            picture.rgb[3 * i + 2] = pBgrx[4 * i];
        }
    }
    if (hBitmap)
        DeleteObject(hBitmap);
    return bCopied;
}

// The whole file, or none: a file that cannot be written completely is removed.
bool WriteWholeFile(const char* pszPath, const std::vector<uint8_t>& data)
{
    HANDLE hFile = CreateFileA(pszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD nWritten = 0;
    bool bDone =
        WriteFile(hFile, data.data(), static_cast<DWORD>(data.size()), &nWritten, NULL) && nWritten == data.size();
    bDone = CloseHandle(hFile) && bDone;
    if (!bDone)
        DeleteFileA(pszPath);
    return bDone;
}

} // namespace

extern "C" BOOL WINAPI SaveScreenshot(int nLeft, int nTop, int nRight, int nBottom, const char* pszPath)
{
    if (!pszPath || !*pszPath || strlen(pszPath) >= MAX_PATH)
        return FALSE;
    // In 64 bits: the corners may be anything a caller passes.
    long long nWidth = static_cast<long long>(nRight) - nLeft, nHeight = static_cast<long long>(nBottom) - nTop;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > MAX_SIDE || nHeight > MAX_SIDE)
        return FALSE;
    RgbPicture picture;
    if (!GrabScreen(nLeft, nTop, static_cast<int>(nWidth), static_cast<int>(nHeight), picture))
        return FALSE;
    std::vector<uint8_t> data;
    bool bEncoded = false;
    switch (FormatOf(pszPath)) {
    case Format::Jpeg:
        bEncoded = EncodeJpeg(picture, JPEG_QUALITY, data);
        break;
    case Format::Gif:
        bEncoded = EncodeGif(picture, data);
        break;
    case Format::Bmp:
        bEncoded = EncodeBmp(picture, data);
        break;
    }
    return bEncoded && WriteWholeFile(pszPath, data);
}
