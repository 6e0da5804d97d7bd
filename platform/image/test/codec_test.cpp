// Each codec writes a picture and reads it back; damaged files are refused or read up to
// the damage, never a crash.
#include <gtest/gtest.h>

#include <cstring>

#include "BTImage.h"

namespace
{

// The channels follow x, y and x ^ y, so shifted, flipped or swapped data shows up as a colour
// difference. The BYTE casts wrap: x = 39 gives 273, stored as 17.
BTCImageData Pattern(int w, int h)
{
    BTCImageData image;
    image.Create(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = image.GetBits(0, y) + 3 * x;
            p[0] = (BYTE)(x * 7);
            p[1] = (BYTE)(y * 11);
            p[2] = (BYTE)((x ^ y) * 3);
        }
    return image;
}

// EXPECT is used because the ASSERT macros need a function returning void. The && keeps a missing
// codec from being called, so it is reported as a failure instead of ending the run.
std::vector<BYTE> Encode(const char* pszFormat, const BTCImageData& image, BTCEncoderOptions* pOptions = NULL)
{
    BTICodec* pCodec = BTCImageObject::GetCodec(BTCImageObject::GetCodecIdFromFormat(pszFormat, BTCODEC_ENCODERS));
    EXPECT_NE(pCodec, nullptr) << pszFormat;
    BTCMemoryStream out;
    EXPECT_TRUE(pCodec && pCodec->Encode(&out, image, NULL, pOptions)) << pszFormat;
    return out.Written();
}

// Compares colours, not stored bytes, so the two pictures may differ in depth. The loops follow
// the size of a; b must be at least as large.
int MaxDifference(const BTCImageData& a, const BTCImageData& b)
{
    int nMax = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            COLORREF p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            nMax = std::max({nMax, abs(GetRValue(p) - GetRValue(q)), abs(GetGValue(p) - GetGValue(q)),
                             abs(GetBValue(p) - GetBValue(q))});
        }
    return nMax;
}

// nMaxError is the largest accepted difference per channel, inclusive; 0 demands an exact copy.
struct RoundTrip {
    const char* pszFormat;
    int nMaxError;
};

class CodecRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

TEST_P(CodecRoundTrip, WritesAndReadsBack)
{
    BTCImageData image = Pattern(37, 23);
    // GIF holds at most 256 colours. Reducing the reference itself first lets the limit of 0 test
    // the codec and not the colour reduction.
    if (strcmp(GetParam().pszFormat, "GIF") == 0)
        image.Quantize(8);
    std::vector<BYTE> file = Encode(GetParam().pszFormat, image);
    ASSERT_FALSE(file.empty());
    BTCMemoryStream in(&file[0], (DWORD)file.size());
    BTCImageObject object;
    // Load is given no format name, so the returned id also proves that the content was
    // recognised.
    int nId = object.Load(&in);
    ASSERT_EQ(nId, BTCImageObject::GetCodecIdFromFormat(GetParam().pszFormat, BTCODEC_DECODERS));
    const BTCImageData& back = *object.GetObjectDataPtr();
    ASSERT_EQ(back.GetWidth(), 37);
    ASSERT_EQ(back.GetHeight(), 23);
    EXPECT_LE(MaxDifference(image, back), GetParam().nMaxError);
}

INSTANTIATE_TEST_SUITE_P(Formats, CodecRoundTrip,
                         ::testing::Values(RoundTrip{"BMP", 0}, RoundTrip{"PNG", 0}, RoundTrip{"TIFF", 0},
                                           RoundTrip{"TGA", 0}, RoundTrip{"GIF", 0}, RoundTrip{"JP2", 0},
                                           RoundTrip{"JPC", 0}, RoundTrip{"JPEG", 40}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.pszFormat; });

TEST(CodecDamage, CutAndScrambledFilesNeverCrash)
{
    const char* formats[] = {"BMP", "PNG", "TIFF", "TGA", "GIF", "JP2", "JPEG"};
    for (const char* pszFormat : formats) {
        SCOPED_TRACE(pszFormat);
        BTCImageData image = Pattern(40, 30);
        if (strcmp(pszFormat, "GIF") == 0)
            image.Quantize(8);
        std::vector<BYTE> file = Encode(pszFormat, image);
        // Load's result is ignored here: a cut file may be refused or partly read. Three bytes end
        // even inside PNG's eight-byte signature.
        for (size_t nCut : {file.size() / 2, file.size() / 5, (size_t)20, (size_t)3}) {
            BTCMemoryStream in(&file[0], (DWORD)nCut);
            BTCImageObject object;
            object.Load(&in);
        }
        std::vector<BYTE> bad = file;
        // Damage starts at offset 8, so a PNG signature stays whole and the decoder behind it is
        // reached. XOR with a non-zero value changes each byte it touches.
        for (size_t i = 8; i < bad.size(); i += 7)
            bad[i] ^= 0x5A;
        BTCMemoryStream in(&bad[0], (DWORD)bad.size());
        BTCImageObject object;
        object.Load(&in);
    }
}

TEST(CodecDamage, HugeSizesAreRefused)
{
    // A bitmap header claiming 60000 x 60000 pixels of 32 bits, with no pixels behind it.
    BYTE bmp[54] = {'B', 'M'};
    // Pixels start at 54, after the 14-byte file header and the 40-byte info header. The claimed
    // picture needs 14,400,000,000 bytes, which wraps to 1,515,098,112 in 32 bits.
    bmp[10] = 54;
    bmp[14] = 40;
    DWORD n = 60000;
    memcpy(bmp + 18, &n, 4);
    memcpy(bmp + 22, &n, 4);
    bmp[26] = 1;
    bmp[28] = 32;
    BTCMemoryStream in(bmp, sizeof(bmp));
    BTCImageObject object;
    EXPECT_EQ(object.Load(&in), -1);
    EXPECT_FALSE(object.GetObjectDataPtr()->IsLoaded());
}

TEST(ImageData, QuantizeKeepsFewColoursExactly)
{
    BTCImageData image;
    image.Create(16, 16, 24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The two halves in x and y give four colours, which fit the 16 entries of a 4-bit
            // palette, so no error is allowed.
            BYTE* p = image.GetBits(x, y);
            p[0] = (BYTE)(x < 8 ? 200 : 10), p[1] = (BYTE)(y < 8 ? 50 : 150), p[2] = 77;
        }
    BTCImageData four(image);
    ASSERT_TRUE(four.Quantize(4));
    EXPECT_EQ(four.GetBitsPerPixel(), 4);
    EXPECT_EQ(MaxDifference(image, four), 0);
    BTCImageData mono(image);
    ASSERT_TRUE(mono.Quantize(1));
    EXPECT_EQ(mono.GetPixelColor(0, 0), RGB(0, 0, 0));
}

} // namespace
