// pwbench: the timings of Pellwick's side of its benchmark, in one process.
//   pwbench save <picture> <output.png|.jpg> <runs> [Setting=value]   ms per save
//   pwbench capture <runs>     ms per whole-screen grab into a picture (Pellwick's path)
//                              and per bare BitBlt + GetDIBits of the screen
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CaptureFinish.h"
#include "IconFile.h"
#include "ImageObjectEx.h"
#include "PellwickApp.h"
#include "ShellUtil.h"

namespace
{

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1000.0 / (double)f.QuadPart;
}

double BareGrab()
{
    double t0 = Now();
    HDC hScreen = GetDC(NULL);
    int w = GetDeviceCaps(hScreen, HORZRES), h = GetDeviceCaps(hScreen, VERTRES);
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, w, h);
    HGDIOBJ hOld = SelectObject(hMem, hBitmap);
    BitBlt(hMem, 0, 0, w, h, hScreen, 0, 0, SRCCOPY);
    SelectObject(hMem, hOld);
    BITMAPINFO bi;
    memset(&bi, 0, sizeof(bi));
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB};
    std::vector<BYTE> bits((size_t)w * h * 4);
    GetDIBits(hScreen, hBitmap, 0, h, &bits[0], &bi, DIB_RGB_COLORS);
    ReleaseDC(NULL, hScreen);
    DeleteDC(hMem);
    DeleteObject(hBitmap);
    return Now() - t0;
}

double PellwickGrab()
{
    double t0 = Now();
    BYTE* pDib = NULL;
    DWORD nSize = GrabScreenDib(&pDib, false);
    CImageObjectEx image;
    LoadDibIntoImage(image, pDib, nSize);
    delete[] pDib;
    return Now() - t0;
}

} // namespace

int main(int argc, char** argv)
{
    SetUnattendedAnswer(IDOK);
    if (argc >= 3 && strcmp(argv[1], "capture") == 0) {
        int nRuns = atoi(argv[2]);
        double dBare = 1e9, dPellwick = 1e9;
        PellwickGrab();
        BareGrab();
        for (int i = 0; i < nRuns; ++i) {
            dBare = std::min(dBare, BareGrab());
            dPellwick = std::min(dPellwick, PellwickGrab());
        }
        HDC hScreen = GetDC(NULL);
        printf("screen %dx%dx%d pellwick_ms %.2f bare_ms %.2f\n", GetDeviceCaps(hScreen, HORZRES),
               GetDeviceCaps(hScreen, VERTRES), GetDeviceCaps(hScreen, BITSPIXEL), dPellwick, dBare);
        ReleaseDC(NULL, hScreen);
        return 0;
    }
    if (argc < 5 || strcmp(argv[1], "save") != 0)
        return 1;
    RegisterIconCodec();
    CImageObjectEx image;
    if (LoadImageFile(image, argv[2]) != 0)
        return 2;
    theApp.PngParams = 3;
    for (int i = 5; i < argc; ++i)
        if (strncmp(argv[i], "JpgParams=", 10) == 0)
            theApp.JpgParams = atoi(argv[i] + 10);
    int nRuns = atoi(argv[4]);
    double dBest = 1e9;
    for (int i = 0; i < nRuns; ++i) {
        double t0 = Now();
        if (SaveImageFile(GetImageFileType(argv[3]), argv[3], image) != 1)
            return 3;
        dBest = std::min(dBest, Now() - t0);
    }
    printf("save_ms %.2f\n", dBest);
    return 0;
}
