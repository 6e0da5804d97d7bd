// Mutation driver of Brazzle's bitmap reader as the logo picture takes it: the input is a
// .bmp file. Once read, the logo is drawn onto a frame in every way the encoder draws it
// (blended, or with a transparent colour, in each corner).
#include <windows.h>

#include <string>

#include "BitmapEx.h"
#include "FuzzDriver.h"

void FuzzSetUp(FuzzSettings& settings)
{
    settings.nMaxSize = 64 * 1024;
    settings.tokens = {"BM", std::string("\x28\x00\x00\x00", 4), std::string("\x03\x00\x00\x00", 4),
                       std::string("\x00\x00\x00\x80", 4), std::string("\xff\xff\xff\x7f", 4)};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    std::string strPath = FuzzScratchFile("logo.bmp", pData, nSize);
    if (strPath.empty())
        return;

    CBitmapEx logo;
    if (!logo.Load(std::wstring(strPath.begin(), strPath.end()).c_str()))
        return;
    FuzzCheck(logo.Width() > 0 && logo.Height() > 0, "a picture read has a size");
    FuzzCheck(logo.DataSize() >= static_cast<size_t>(logo.Width()) * static_cast<size_t>(logo.Height()) * 4,
              "a picture read has all its pixels");
    if (static_cast<size_t>(logo.Width()) * static_cast<size_t>(logo.Height()) > 1 << 20)
        return; // drawing a huge logo onto a frame takes long and shows nothing new
    CBitmapEx frame;
    frame.Create(64, 48);
    uint32_t transparent = logo.GetPixel(0, 0) & 0x00FFFFFF;
    for (int nCorner = 0; nCorner < 4; ++nCorner) {
        long x = nCorner == 1 || nCorner == 2 ? frame.Width() - logo.Width() : 0;
        long y = nCorner >= 2 ? frame.Height() - logo.Height() : 0;
        frame.DrawBlended(x, y, logo, 60);
        frame.DrawTransparent(x, y, logo.Width(), logo.Height(), logo, transparent, 100);
    }
}
