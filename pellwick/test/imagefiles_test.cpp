// File types by extension, the stored saving layouts, the icon writer's fields and the
// decoder of icon files, and the DIB helpers.
#include <gtest/gtest.h>

#include "CaptureFinish.h"
#include "DibUtil.h"
#include "IconFile.h"
#include "ImageObjectEx.h"

namespace
{

TEST(ImageFiles, TypeCodesFromTheLastExtension)
{
    const struct {
        const char* pszPath;
        int nType;
    } cases[] = {{"a.bmp", 1},          {"photo.JPEG", 7}, {"x.jif", 7},  {"a.tar.gz", 0}, {"tiff", 11},
                 {"C:\\d.x\\f.Png", 9}, {"i.ico", 14},     {"c.cur", 15}, {"m.emf", 16},   {"w.wmf", 16},
                 {"s.ras", 18},         {"k.jpc", 8},      {"noext", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetImageFileType(c.pszPath), c.nType) << c.pszPath;
}

TEST(ImageFiles, StoredLayoutsBecomeTheEncodersRecords)
{
    SaveParams bmp = BmpSaveParams(0x0A);
    EXPECT_EQ(bmp.nBits, 8);
    EXPECT_TRUE(bmp.bRle);
    EXPECT_EQ(BmpSaveParams(7).nBits, 24);
    SaveParams gif = GifSaveParams(0x0F | 0x200 | 0x400 | (5 << 11));
    EXPECT_EQ(gif.nColors, 16);
    EXPECT_TRUE(gif.bInterlaced);
    EXPECT_EQ(gif.nTransparentIndex, 5);
    EXPECT_EQ(GifSaveParams(0).nColors, 1);
    EXPECT_EQ(GifSaveParams(0xFF).nTransparentIndex, -1);
    SaveParams jpg = JpegSaveParams(0x100 | 40);
    EXPECT_EQ(jpg.nQuality, 40);
    EXPECT_TRUE(jpg.bGrey);
    EXPECT_DOUBLE_EQ(Jp2SaveParams(0).dRate, 1.0);
    EXPECT_DOUBLE_EQ(Jp2SaveParams(10).dRate, 0.1);
    SaveParams png = PngSaveParams(0x0B);
    EXPECT_EQ(png.nBits, 24);
    EXPECT_TRUE(png.bInterlaced);
    const int codes[] = {1, 1, 32773, 3, 4, 7, 32946, 8, 1};
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(TiffCompressionCode(i), codes[i]) << i;
}

TEST(IconFiles, CursorKeepsItsHotSpotAndTheDecoderReadsItBack)
{
    RegisterIconCodec();
    HDC hScreen = GetDC(NULL);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, 20, 20);
    HDC hMem = CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = SelectObject(hMem, hBitmap);
    RECT rc = {0, 0, 20, 20};
    HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hMem, &rc, hRed);
    DeleteObject(hRed);
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
    ReleaseDC(NULL, hScreen);

    char szPath[MAX_PATH];
    GetTempPathA(MAX_PATH, szPath);
    strcat(szPath, "pw_hotspot.cur");
    CIconFile cursor;
    IconBuild build = IconBuildFromSettings(hBitmap, 2, 0x05202002, 7);
    EXPECT_EQ(build.nWidth, 32);
    EXPECT_EQ(build.xHotSpot, 5);
    EXPECT_EQ(build.yHotSpot, 7);
    ASSERT_TRUE(cursor.Create(build));
    ASSERT_EQ(cursor.Save(szPath, 2, IconColorsFromSettings(0x05202002)), 1);
    DeleteObject(hBitmap);

    BYTE head[22];
    HANDLE hFile = CreateFileA(szPath, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    DWORD nRead = 0;
    ReadFile(hFile, head, sizeof(head), &nRead, NULL);
    CloseHandle(hFile);
    EXPECT_EQ(head[2], 2);                  // a cursor
    EXPECT_EQ(head[6], 32);                 // 32 wide
    EXPECT_EQ(head[8], 16);                 // sixteen colours
    EXPECT_EQ(head[10] | head[11] << 8, 5); // hot spot x
    EXPECT_EQ(head[12] | head[13] << 8, 7); // hot spot y

    CImageObjectEx image;
    ASSERT_EQ(LoadImageFile(image, szPath), 0);
    EXPECT_EQ(image.GetObjectDataPtr()->GetWidth(), 32);
    EXPECT_EQ(image.GetObjectDataPtr()->GetPixelColor(16, 16), RGB(255, 0, 0));
    DeleteFileA(szPath);
}

TEST(IconFiles, ImageNumberPastTheCountDecodesToNothing)
{
    RegisterIconCodec();
    BYTE file[6] = {0, 0, 1, 0, 0, 0};
    BTCMemoryStream in(file, sizeof(file));
    BTCDecoderOptions options;
    options.SetOption(0, 3);
    BTCImageObject object;
    EXPECT_GE(object.Load(&in, &options), 0);
    EXPECT_FALSE(object.GetObjectDataPtr()->IsLoaded());
    EXPECT_EQ(options.GetInt(1, -1), 0);
}

TEST(DibHelpers, DepthsAndColourTables)
{
    HGLOBAL hDib = DibCreate(10, 4, 32);
    ASSERT_NE(hDib, nullptr);
    BITMAPINFOHEADER* h = (BITMAPINFOHEADER*)GlobalLock(hDib);
    EXPECT_EQ(h->biBitCount, 32); // 32 stays 32
    GlobalUnlock(hDib);
    EXPECT_EQ(DibGetWidth(hDib), 10);
    HBITMAP hBitmap = DibToBitmap(hDib, NULL);
    ASSERT_NE(hBitmap, nullptr);
    DibFree(hDib);
    HGLOBAL hBack = BitmapToDib(hBitmap, NULL);
    ASSERT_NE(hBack, nullptr);
    h = (BITMAPINFOHEADER*)GlobalLock(hBack);
    EXPECT_GE(h->biBitCount, 24);
    GlobalUnlock(hBack);
    DibFree(hBack);
    DeleteObject(hBitmap);
    BITMAPINFOHEADER h16 = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 16, BI_RGB};
    EXPECT_EQ(DibNumColors(&h16), 0);
    BITMAPINFOHEADER h8 = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 8, BI_RGB};
    EXPECT_EQ(DibNumColors(&h8), 256);
    // A packed 16-bit DIB with masks: no colour table, the masks read.
    BYTE packed[sizeof(BITMAPINFOHEADER) + 12 + 32] = {};
    BITMAPINFOHEADER* ph = (BITMAPINFOHEADER*)packed;
    *ph = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 16, BI_BITFIELDS};
    DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    memcpy(packed + sizeof(BITMAPINFOHEADER), masks, 12);
    HBITMAP h565 = PackedDibToBitmap(packed);
    EXPECT_NE(h565, nullptr);
    DeleteObject(h565);
    // A true-colour screen has no system palette to take.
    HDC hScreen = GetDC(NULL);
    bool bPaletteDisplay = (GetDeviceCaps(hScreen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(NULL, hScreen);
    EXPECT_EQ(CreateSystemPalette() != NULL, bPaletteDisplay);
}

} // namespace

namespace
{

// A 16-bit screen gives packed DIBs with three masks: they open through the device path
// with their colours expanded.
TEST(CapturedDibs, SixteenBitMasksOpen)
{
    struct {
        BITMAPINFOHEADER h;
        DWORD masks[3];
        WORD pixels[2 * 2];
    } dib = {{sizeof(BITMAPINFOHEADER), 2, 2, 1, 16, BI_BITFIELDS, 8},
             {0xF800, 0x07E0, 0x001F},
             {0xF800, 0x07E0, 0x001F, 0xFFFF}};
    CImageObjectEx image;
    ASSERT_TRUE(LoadDibIntoImage(image, &dib, sizeof(dib)));
    const BTCImageData& data = *image.GetObjectDataPtr();
    ASSERT_EQ(data.GetWidth(), 2);
    // Rows bottom-up: the first stored row is the lower one.
    EXPECT_EQ(data.GetPixelColor(0, 1) & 0xF8F8F8, RGB(0xF8, 0, 0));
    EXPECT_EQ(data.GetPixelColor(1, 1) & 0xF8FCF8, RGB(0, 0xFC, 0));
    EXPECT_EQ(data.GetPixelColor(0, 0) & 0xF8F8F8, RGB(0, 0, 0xF8));
    EXPECT_EQ(data.GetPixelColor(1, 0) & 0xF8F8F8, RGB(0xF8, 0xF8, 0xF8));
}

} // namespace
