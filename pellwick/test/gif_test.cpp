// Pellwick's GIF writer and its octree quantiser: bytes the format fixes, checked against
// files worked out by hand, and the writer's output read back by giflib.
#include <gtest/gtest.h>

#include <cstring>

#include "BTImage.h"
#include "GifWriter.h"
#include "OctreeQuantizer.h"

namespace
{

std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> out;
    for (int v : values)
        out.push_back((BYTE)v);
    return out;
}

std::vector<BYTE> Write(const std::vector<BYTE>& rgb, int w, int h, int n, bool bGrey, bool bInterlaced,
                        int nTransparent)
{
    std::vector<BYTE> indices, palette, out;
    EXPECT_EQ(PrepareGifPixels(&rgb[0], w, h, n, bGrey, indices, palette), 0);
    EncodeGif(indices, w, h, palette, n, bInterlaced, nTransparent, out);
    return out;
}

TEST(GifWriter, OnePixelTwoGreysIsTheFileWorkedOutByHand)
{
    std::vector<BYTE> file = Write({0, 0, 0}, 1, 1, 2, true, false, -1);
    std::vector<BYTE> expected = Bytes({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0xF0, 0, 0,
                                        // two entries: 0 and 1 * 256 / 2
                                        0, 0, 0, 0x80, 0x80, 0x80,
                                        // graphic control: no transparency
                                        0x21, 0xF9, 4, 0, 0, 0, 0, 0,
                                        // image descriptor, minimum code size 2
                                        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x07, 2,
                                        // clear (4), the pixel (0), end (5) in 3-bit codes
                                        2, 0x44, 0x01, 0, 0x3B});
    EXPECT_EQ(file, expected);
}

TEST(GifWriter, ColourTableSizeInterlaceAndTransparency)
{
    std::vector<BYTE> rgb(8 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (BYTE)(i * 13);
    std::vector<BYTE> file = Write(rgb, 8, 8, 17, true, true, 200);
    EXPECT_EQ(file[10], 0xF4); // five bits: a 32-entry table
    for (int i = 0; i < 32; ++i) {
        int v = i < 17 ? i * 256 / 17 : 0;
        EXPECT_EQ(file[13 + 3 * i], v) << i;
    }
    size_t nControl = 13 + 3 * 32;
    EXPECT_EQ(file[nControl + 3], 1);   // transparent
    EXPECT_EQ(file[nControl + 6], 200); // written as given, even past the palette
    EXPECT_EQ(file[nControl + 8 + 9], 0x47);
}

TEST(GifWriter, LongStreamsClearTheirTableAndReadBackExactly)
{
    // Noise over 256 colours: the table fills and clears many times.
    const int w = 300, h = 200;
    std::vector<BYTE> rgb((size_t)w * h * 3);
    unsigned n = 12345;
    for (size_t i = 0; i < rgb.size(); ++i) {
        n = n * 1103515245u + 12345u;
        rgb[i] = (BYTE)(n >> 16);
    }
    std::vector<BYTE> indices, palette, out;
    ASSERT_EQ(PrepareGifPixels(&rgb[0], w, h, 256, false, indices, palette), 0);
    for (bool bInterlaced : {false, true}) {
        EncodeGif(indices, w, h, palette, 256, bInterlaced, -1, out);
        BTCMemoryStream in(&out[0], (DWORD)out.size());
        BTCImageObject object;
        ASSERT_GE(object.Load(&in), 0);
        const BTCImageData& back = *object.GetObjectDataPtr();
        ASSERT_EQ(back.GetBitsPerPixel(), 8);
        for (int y = 0; y < h; ++y)
            ASSERT_EQ(memcmp(back.GetBits(0, y), &indices[(size_t)y * w], w), 0) << y;
    }
}

TEST(OctreeQuantizer, FewCellsKeepTheirAverageColours)
{
    // Two colours in two cells, one of them from two shades of one cell.
    BYTE rgb[] = {200, 10, 10, 202, 12, 12, 10, 10, 200, 10, 10, 200};
    BYTE indices[4], palette[768];
    ASSERT_EQ(QuantizeColors(rgb, indices, 4, 1, 16, true, palette), 1);
    int nRed = indices[0];
    EXPECT_EQ(indices[1], nRed);
    EXPECT_NE(indices[2], nRed);
    EXPECT_EQ(palette[nRed], 201);
    EXPECT_EQ(palette[256 + nRed], 11);
    EXPECT_EQ(palette[indices[2] + 512], 200);
    for (int i = 2; i < 256; ++i)
        EXPECT_EQ(palette[i] | palette[256 + i] | palette[512 + i], 0) << i;
}

TEST(OctreeQuantizer, OneColourAndManyColours)
{
    std::vector<BYTE> rgb(64 * 64 * 3, 77), indices(64 * 64);
    BYTE palette[768];
    ASSERT_EQ(QuantizeColors(&rgb[0], &indices[0], 64, 64, 256, true, palette), 1);
    EXPECT_EQ(palette[0], 77);
    EXPECT_EQ(palette[1] | palette[257] | palette[513], 0);
    for (BYTE i : indices)
        ASSERT_EQ(i, 0);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (BYTE)(i % 3 == 0 ? (i / 3) % 64 * 4 : i % 3 == 1 ? (i / 192) * 4 : 128);
    ASSERT_EQ(QuantizeColors(&rgb[0], &indices[0], 64, 64, 16, true, palette), 1);
    int nMax = 0;
    for (BYTE i : indices)
        nMax = std::max<int>(nMax, i);
    EXPECT_LT(nMax, 16);
}

} // namespace
