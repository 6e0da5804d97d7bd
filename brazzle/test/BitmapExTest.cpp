// The picture class: loading bitmaps of each depth, refusing broken ones, comparing,
// masking and drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BitmapEx.h"
#include "TempFiles.h"

namespace
{

// A .bmp file's bytes: headers, optional palette, pixel rows bottom first.
std::vector<uint8_t> BmpFile(int width, int height, int bits, const std::vector<uint8_t>& pixels,
                             const std::vector<uint8_t>& palette = {}, uint32_t colours = 0)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bits);
    // Stored as given, without a check against the palette's length, so a test can claim more
    // colours than it supplies.
    info.biClrUsed = colours;
    // 19778 is 0x4D42, which is stored as the letters B and M.
    file.bfType = 19778;
    file.bfOffBits = static_cast<DWORD>(sizeof file + sizeof info + palette.size());
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    std::vector<uint8_t> out(sizeof file + sizeof info);
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + sizeof file, &info, sizeof info);
    out.insert(out.end(), palette.begin(), palette.end());
    // Pixels are copied as they come, so the caller must pad each row to a multiple of four bytes.
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Creates the picture anew, so one object can be refilled at another size between checks.
void Fill(CBitmapEx& b, long w, long h, uint32_t value)
{
    b.Create(w, h);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            b.SetPixel(x, y, value);
}

} // namespace

TEST(BitmapEx, LoadsEachDepthTopDownAddressed)
{
    // 2 x 2, bottom row first in the file: bottom = blue, green; top = red, white.
    std::vector<uint8_t> rows24 = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    // Each row is two pixels of three bytes plus two bytes of padding, which makes eight.
    std::wstring path = WriteTemp(L"bx24.bmp", BmpFile(2, 2, 24, rows24));
    CBitmapEx b;
    ASSERT_TRUE(b.Load(path.c_str()));
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(b.GetPixel(0, 1), 0x0000FFu);
    EXPECT_EQ(b.GetPixel(1, 1), 0x00FF00u);
    EXPECT_EQ(b.Info().biBitCount, 32);
    // Four pixels at four bytes each, because a loaded picture is held at 32 bits whatever the
    // file's depth.
    EXPECT_EQ(b.DataSize(), 16u);

    // Entries are blue, green, red and a spare byte. Index 1 is 40, 50, 60, which reads back as
    // 0x3C3228.
    std::vector<uint8_t> palette = {10, 20, 30, 0, 40, 50, 60, 0};
    std::vector<uint8_t> rows8 = {1, 0, 0, 0};
    path = WriteTemp(L"bx8.bmp", BmpFile(1, 1, 8, rows8, palette, 2));
    ASSERT_TRUE(b.Load(path.c_str()));
    EXPECT_EQ(b.GetPixel(0, 0), 0x3C3228u);

    std::vector<uint8_t> rows16 = {0x1F, 0x7C, 0, 0}; // 0x7C1F: red 31, blue 31
    path = WriteTemp(L"bx16.bmp", BmpFile(1, 1, 16, rows16));
    ASSERT_TRUE(b.Load(path.c_str()));
    // A five-bit channel at its maximum of 31 must widen to 255; a plain shift by three would stop
    // at 248.
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF00FFu);
}

TEST(BitmapEx, RefusesBitmapsItCannotTrust)
{
    CBitmapEx b;
    // The eight bytes are enough for two padded rows, so the depth alone is the reason to refuse.
    EXPECT_FALSE(b.Load(WriteTemp(L"bx4.bmp", BmpFile(2, 2, 4, {0, 0, 0, 0, 0, 0, 0, 0})).c_str()));
    EXPECT_FALSE(b.HasData());
    // Dimensions beyond the pixels that the file holds.
    EXPECT_FALSE(b.Load(WriteTemp(L"bxbig.bmp", BmpFile(30000, 30000, 24, {1, 2, 3, 4})).c_str()));
    // Two rows of five pixels would need 32 bytes and 64 are there, so only the negative width can
    // cause the refusal. A negative height, by contrast, is valid and means top row first.
    EXPECT_FALSE(b.Load(WriteTemp(L"bxneg.bmp", BmpFile(-5, 2, 24, std::vector<uint8_t>(64))).c_str()));
    // A colour count over 256 reads 256 entries, which this file does not have.
    EXPECT_FALSE(b.Load(WriteTemp(L"bxpal.bmp", BmpFile(1, 1, 8, {0, 0, 0, 0}, {1, 2, 3, 0}, 70000)).c_str()));
    // Four bytes are less than the file header alone.
    EXPECT_FALSE(b.Load(WriteTemp(L"bxcut.bmp", {'B', 'M', 0, 0}).c_str()));
    EXPECT_FALSE(b.Load(L"Z:\\no\\such\\logo.bmp"));
    EXPECT_FALSE(b.HasData());
    // Bit fields behind a header longer than the plain one but too short to hold the masks.
    std::vector<uint8_t> shortMasks = BmpFile(1, 1, 32, {1, 2, 3, 4});
    BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(shortMasks.data() + sizeof(BITMAPFILEHEADER));
    // 44 bytes leave room for one mask after the 40-byte plain header, while three masks need 12
    // bytes.
    info->biSize = 44;
    info->biCompression = BI_BITFIELDS;
    EXPECT_FALSE(b.LoadFromMemory(shortMasks.data() + sizeof(BITMAPFILEHEADER), 44));
    EXPECT_FALSE(b.HasData());

    // After the refusals b holds no data, which makes it the empty source for this draw.
    CBitmapEx target;
    Fill(target, 2, 2, 0x123456);
    target.DrawBlended(0, 0, b, 100); // an empty picture changes nothing
    EXPECT_EQ(target.GetPixel(1, 1), 0x123456u);
}

TEST(BitmapEx, BitFieldsAsWideAsThePixel)
{
    // One mask covering all 32 bits: each channel takes the pixel's top 8 bits.
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + 12 + 4);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = 1;
    info.biHeight = 1;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_BITFIELDS;
    std::memcpy(dib.data(), &info, sizeof info);
    // All three channels use the same mask, so 0x11223344 yields 0x11 for each. A width of 32 bits
    // is the edge case: shifting a 32-bit value by its full width is undefined in C++.
    const uint32_t masks[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, pixel = 0x11223344u;
    // With the plain header size, the masks sit between the header and the first pixel.
    std::memcpy(dib.data() + sizeof info, masks, sizeof masks);
    std::memcpy(dib.data() + sizeof info + sizeof masks, &pixel, sizeof pixel);
    CBitmapEx b;
    ASSERT_TRUE(b.LoadFromMemory(dib.data(), dib.size()));
    EXPECT_EQ(b.GetPixel(0, 0), 0x111111u);
}

TEST(BitmapEx, LoadsTopDownPackedBitmaps)
{
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + 8);
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    info->biSize = sizeof *info;
    info->biWidth = 1;
    // A negative height marks rows stored top first, so the loader must not flip them.
    info->biHeight = -2;
    info->biPlanes = 1;
    info->biBitCount = 32;
    uint32_t pixels[2] = {0x111111, 0x222222}; // top row first
    std::memcpy(dib.data() + sizeof *info, pixels, 8);
    CBitmapEx b;
    ASSERT_TRUE(b.LoadFromMemory(dib.data(), dib.size()));
    EXPECT_EQ(b.GetPixel(0, 0), 0x111111u);
    EXPECT_EQ(b.GetPixel(0, 1), 0x222222u);
    // One byte short of the last pixel is enough for a refusal.
    EXPECT_FALSE(b.LoadFromMemory(dib.data(), dib.size() - 1));
}

TEST(BitmapEx, CompareAndMask)
{
    CBitmapEx a, b, result, small, empty;
    Fill(a, 3, 2, 0x00AABBCC);
    Fill(b, 3, 2, 0x00AABBCC);
    // The result is the count of differing pixels, and each result pixel is the exclusive or of
    // the two inputs. Equal pictures therefore give 0 and an all-zero result.
    EXPECT_EQ(CBitmapEx::Compare(&result, &a, &b), 0);
    EXPECT_EQ(result.GetPixel(2, 1), 0u);
    b.SetPixel(1, 0, 0x00AABBCD);
    b.SetPixel(2, 1, 0);
    EXPECT_EQ(CBitmapEx::Compare(&result, &a, &b), 2);
    // 0xCC and 0xCD differ only in the lowest bit, hence 1.
    EXPECT_EQ(result.GetPixel(1, 0), 1u);
    // Negative values tell the refusals apart: -1 for a missing picture, -2 for an empty one, -3
    // for unequal sizes.
    EXPECT_EQ(CBitmapEx::Compare(nullptr, &a, &b), -1);
    EXPECT_EQ(CBitmapEx::Compare(&result, &a, &empty), -2);
    Fill(small, 2, 2, 0);
    EXPECT_EQ(CBitmapEx::Compare(&result, &a, &small), -3);

    CBitmapEx masked;
    // Uses the differences found before the refused comparisons, so those must leave result as it
    // was. Where result is nonzero the pixel of b is kept with full alpha; elsewhere the output is
    // 0.
    EXPECT_EQ(CBitmapEx::Mask(&masked, &b, &result), 0);
    EXPECT_EQ(masked.GetPixel(1, 0), 0xFFAABBCDu);
    EXPECT_EQ(masked.GetPixel(0, 0), 0u);
}

TEST(BitmapEx, DrawingClipsAndBlends)
{
    CBitmapEx target, source;
    Fill(target, 4, 4, 0x00000000);
    Fill(source, 2, 2, 0x00FF8040);
    target.Draw(3, 3, 2, 2, source, 0, 0); // clipped to one pixel
    EXPECT_EQ(target.GetPixel(3, 3), 0x00FF8040u);
    EXPECT_EQ(target.GetPixel(2, 3), 0u);
    // The source starts one pixel outside the corner, so only its last pixel lands, at (0, 0).
    target.Draw(-1, -1, 2, 2, source, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), 0x00FF8040u);
    EXPECT_EQ(target.GetPixel(1, 1), 0u);

    Fill(target, 2, 2, 0x00102030);
    target.DrawBlended(0, 0, source, 100); // q = 256: the source exactly
    EXPECT_EQ(target.GetPixel(0, 0), 0x00FF8040u);
    Fill(target, 2, 2, 0x00102030);
    target.DrawBlended(0, 0, source, 0);
    EXPECT_EQ(target.GetPixel(1, 1), 0x00102030u);
    // Each channel is the mean of both: 0xFF and 0x10 give 0x87, 0x80 and 0x20 give 0x50, 0x40 and
    // 0x30 give 0x38.
    target.DrawBlended(1, 1, source, 50); // q = 128, only the overlapping pixel
    EXPECT_EQ(target.GetPixel(1, 1),
              static_cast<uint32_t>(((0xFF + 0x10) / 2) << 16 | ((0x80 + 0x20) / 2) << 8 | (0x40 + 0x30) / 2));
    EXPECT_EQ(target.GetPixel(0, 0), 0x00102030u);

    Fill(target, 2, 1, 0x00000000);
    Fill(source, 2, 1, 0x00FFFFFF);
    source.SetPixel(0, 0, 0x00123456);
    // The source pixel equal to the key colour is skipped, so the target keeps its 0 there.
    target.DrawTransparent(0, 0, 2, 1, source, 0x00123456, 100);
    EXPECT_EQ(target.GetPixel(0, 0), 0u);
    EXPECT_EQ(target.GetPixel(1, 0), 0x00FFFFFFu);
}
