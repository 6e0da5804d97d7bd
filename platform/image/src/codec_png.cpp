// PNG files through libpng: read as 24-bit colour, or 32 bits when the file has
// transparency; written at the picture's depth (palette depths as palette files, 32 bits as
// colour without alpha), optionally interlaced and with a transparent colour.
#include <csetjmp>
#include <cstring>
#include <vector>

#include "btimage/BTCImageData.h"
#include "btimage/BTCOptions.h"
#include "codecs.h"

#include <png.h>

namespace
{

// Connects libpng to the layer's streams in both directions. libpng calls ReadData and WriteData
// with the Io passed as user pointer, and its errors leave through OnError, which jumps back to
// the setjmp in Decode or Encode. Control therefore skips everything between the failing call and
// the cleanup below the setjmp block, so what must be freed there is created before it. A short
// read raises such an error, while a short write just sets bFailed, which Encode checks at the
// end.
struct Io {
    BTIStream* pStream;
    bool bFailed;
};

void ReadData(png_structp png, png_bytep pData, png_size_t nLength)
{
    Io* io = static_cast<Io*>(png_get_io_ptr(png));
    if (io->pStream->Read(pData, (DWORD)nLength) != nLength)
        png_error(png, "file ends early");
}

void WriteData(png_structp png, png_bytep pData, png_size_t nLength)
{
    Io* io = static_cast<Io*>(png_get_io_ptr(png));
    if (io->pStream->Write(pData, (DWORD)nLength) != nLength)
        io->bFailed = true;
}

void Flush(png_structp) {}

// libpng requires that an error handler does not return, so this jumps, and setjmp then yields 1
// instead of 0. The message is dropped; the caller sees a plain false.
void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

class PngCodec : public BTICodec
{
public:
    const char* GetFormat() const override { return "PNG"; }
    const char* GetDescription() const override { return "Portable Network Graphics"; }
    const char* GetExtensions() const override { return "png"; }
    bool CanEncode() const override { return true; }

    int IsValidHeader(BTIStream* pStream) override
    {
        BYTE h[8];
        // 0 means the header is accepted and 1 that it is not; fewer than eight bytes also give 1.
        return ReadExact(pStream, h, 8) && png_sig_cmp(h, 0, 8) == 0 ? 0 : 1;
    }

    bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                BTCDecoderOptions* pOptions) override
    {
        Io io = {pStream, false};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, OnError, OnWarning);
        if (!png)
            return false;
        png_infop info = png_create_info_struct(png);
        BTCImageData* pImage = new BTCImageData;
        // Held through pointers set before setjmp and not changed afterwards, so they are still
        // valid after a jump and can be deleted on either route.
        std::vector<png_bytep>* pRows = new std::vector<png_bytep>;
        std::vector<BYTE>* pPixels = new std::vector<BYTE>;
        // Set to true after the last libpng call that can jump, so after an error it still holds
        // false.
        bool bOk = false;
        if (info && setjmp(png_jmpbuf(png)) == 0) {
            png_set_read_fn(png, &io, ReadData);
            // A width or height above MAX_SIDE becomes an error inside png_read_info, before the
            // picture is allocated. The next call caps the memory for one chunk at 64 * 1048576 =
            // 67108864 bytes.
            png_set_user_limits(png, BTCImageData::MAX_SIDE, BTCImageData::MAX_SIDE);
            png_set_chunk_malloc_max(png, 64u << 20);
            png_read_info(png, info);
            png_uint_32 nWidth = png_get_image_width(png, info), nHeight = png_get_image_height(png, info);
            int nColorType = png_get_color_type(png, info);
            // A tRNS chunk counts as transparency too: a palette file that has one expands to four
            // channels and so to a 32-bit picture.
            bool bAlpha = (nColorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
            // These transformations bring the colour types to 8-bit BGR or BGRA: palettes and
            // small grey depths are expanded, tRNS becomes alpha, 16-bit samples are cut to 8 and
            // grey is tripled.
            png_set_expand(png);
            png_set_strip_16(png);
            png_set_gray_to_rgb(png);
            png_set_bgr(png);
            if (!bAlpha)
                png_set_strip_alpha(png);
            // Gives 7 for an Adam7 file and 1 otherwise. It has to come before
            // png_read_update_info, which fixes the row layout; the row size and channel count
            // read after it describe the transformed rows.
            int nPasses = png_set_interlace_handling(png);
            png_read_update_info(png, info);
            size_t nRowBytes = png_get_rowbytes(png, info);
            int nChannels = png_get_channels(png, info);
            // libpng writes nRowBytes through each row pointer, so the size must match the
            // picture's pixels exactly: 100 pixels of 3 channels need 300 bytes.
            if ((nChannels == 3 || nChannels == 4) && pImage->Create(nWidth, nHeight, nChannels * 8) &&
                nRowBytes == (size_t)nWidth * nChannels) {
                // The rows go straight into the picture (top row first).
                for (png_uint_32 y = 0; y < nHeight; ++y)
                    pRows->push_back(pImage->GetBits(0, y));
                bool bGoOn = true;
                for (int nPass = 0; nPass < nPasses && bGoOn; ++nPass)
                    for (png_uint_32 y = 0; y < nHeight && bGoOn; ++y) {
                        // Each pass of an interlaced file fills in some pixels and needs those of
                        // earlier passes still in the row, hence one lasting pointer per row
                        // rather than a shared buffer.
                        png_read_row(png, (*pRows)[y], NULL);
                        // Asked every 32 rows; a false answer ends both loops and the decode
                        // fails. Example: pass 3 of 7, height 100, row 32 gives 332 * 100 / 700,
                        // reported as 47.
                        if ((y & 31) == 0)
                            bGoOn = ReportProgress(pProgress,
                                                   (int)((nPass * nHeight + y) * 100.0 / ((double)nPasses * nHeight)));
                    }
                if (bGoOn) {
                    // Reads the chunks after the pixels. An error here still jumps, so a file
                    // damaged at its end is refused as a whole.
                    png_read_end(png, NULL);
                    bOk = true;
                }
            }
        }
        png_destroy_read_struct(&png, info ? &info : NULL, NULL);
        // The caller's picture is replaced after a full decode and stays untouched after an error
        // or a cancel.
        if (bOk)
            *pData = *pImage;
        delete pPixels;
        delete pRows;
        delete pImage;
        return bOk;
    }

    bool Encode(BTIStream* pStream, const BTCImageData& data, BTIProgressNotification* pProgress,
                BTCEncoderOptions* pOptions) override
    {
        Io io = {pStream, false};
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, OnError, OnWarning);
        if (!png)
            return false;
        png_infop info = png_create_info_struct(png);
        // Room for one row packed to three bytes a pixel, used when the picture has 32 bits. Like
        // the palette, it is created before setjmp so that the cleanup can reach it after a jump.
        std::vector<BYTE>* pRow = new std::vector<BYTE>((size_t)data.GetWidth() * 3 + 4);
        std::vector<png_color>* pPalette = new std::vector<png_color>;
        bool bOk = false;
        int bpp = data.GetBitsPerPixel();
        bool bInterlaced = pOptions && pOptions->GetInt(9, 0) != 0;
        bool bTransparent = pOptions && pOptions->GetInt(8, 0) != 0;
        tagBTColorRGB key = {0, 0, 0};
        if (pOptions)
            pOptions->GetOption(7, key);
        if (info && setjmp(png_jmpbuf(png)) == 0) {
            png_set_write_fn(png, &io, WriteData, Flush);
            bool bPalette = bpp <= 8;
            // Palette pictures keep their depth as the bit depth; 24 and 32 bits become three
            // samples of 8. The header must be set before the palette and transparency, which are
            // checked against it.
            png_set_IHDR(png, info, data.GetWidth(), data.GetHeight(), bPalette ? bpp : 8,
                         bPalette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                         bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            // Screen pictures: fast deflate with the filter that suits them, as PNG writers do.
            png_set_compression_level(png, 6);
            std::vector<BYTE> alpha;
            if (bPalette) {
                const RGBQUAD* pTable = data.GetColorTable();
                int nColors = BTCImageData::GetNumColorEntries(bpp);
                for (int i = 0; i < nColors; ++i) {
                    png_color c = {pTable[i].rgbRed, pTable[i].rgbGreen, pTable[i].rgbBlue};
                    pPalette->push_back(c);
                    // Each entry equal to the key becomes fully transparent, duplicates included:
                    // with a red key and red at entries 3 and 9, both get 0 and the rest 255.
                    alpha.push_back(
                        bTransparent && c.red == key.red && c.green == key.green && c.blue == key.blue ? 0 : 255);
                }
                png_set_PLTE(png, info, &(*pPalette)[0], nColors);
                if (bTransparent)
                    png_set_tRNS(png, info, &alpha[0], nColors, NULL);
            } else if (bTransparent) {
                // Without a palette, tRNS names one colour, and pixels of exactly that value read
                // as transparent. The first and last fields, palette index and grey, play no part
                // for RGB.
                png_color_16 c = {0, key.red, key.green, key.blue, 0};
                png_set_tRNS(png, info, NULL, 0, &c);
            }
            // Writes the chunks that precede the pixels, so palette and transparency must be set
            // by now. The BGR swap concerns the rows and follows it.
            png_write_info(png, info);
            if (!bPalette)
                png_set_bgr(png);
            // With interlacing this is 7, and the loop sends the full picture in each pass; libpng
            // picks the pixels belonging to that pass.
            int nPasses = png_set_interlace_handling(png);
            bool bGoOn = true;
            for (int nPass = 0; nPass < nPasses && bGoOn; ++nPass)
                for (int y = 0; y < data.GetHeight() && bGoOn; ++y) {
                    const BYTE* pSrc = data.GetBits(0, y);
                    if (bpp == 32) {
                        for (int x = 0; x < data.GetWidth(); ++x)
                            memcpy(&(*pRow)[3 * x], pSrc + 4 * x, 3);
                        pSrc = &(*pRow)[0];
                    }
                    png_write_row(png, const_cast<png_bytep>(pSrc));
                    if ((y & 31) == 0)
                        bGoOn = ReportProgress(pProgress, y * 100 / data.GetHeight());
                }
            if (bGoOn) {
                png_write_end(png, info);
                // A failed write did not stop the loop, so success also depends on bFailed having
                // stayed false.
                bOk = !io.bFailed;
            }
        }
        png_destroy_write_struct(&png, info ? &info : NULL);
        delete pPalette;
        delete pRow;
        return bOk;
    }
};

} // namespace

BTICodec* CreatePngCodec()
{
    return new PngCodec;
}
