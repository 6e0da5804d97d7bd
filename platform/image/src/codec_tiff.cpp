// TIFF files through libtiff: the first page read in any photometric and compression
// libtiff knows (as 24-bit colour, 32 with an alpha channel); written as bilevel, palette,
// or RGB by the picture's depth with the chosen compression and three text fields.
#include <cstring>
#include <vector>

#include "btimage/BTCImageData.h"
#include "btimage/BTCOptions.h"
#include "codecs.h"

#include <tiffio.h>

namespace
{

// Lets libtiff work on the layer's streams: Open hands it the stream as client handle, and the
// callbacks turn its reads, writes and seeks into stream calls. Decode has libtiff convert the
// first page to packed RGBA and copies that into a picture. Encode converts a copy of the picture
// to a depth the compression can take, sets the tags, and writes it row by row. Tag order matters
// there, because libtiff knows some tags just after the compression is chosen.
tmsize_t ReadProc(thandle_t h, void* p, tmsize_t n)
{
    return (tmsize_t) static_cast<BTIStream*>(h)->Read(p, (DWORD)n);
}

tmsize_t WriteProc(thandle_t h, void* p, tmsize_t n)
{
    // The stream's count goes back unchanged, so libtiff notices a short write by comparing it
    // with n.
    return (tmsize_t) static_cast<BTIStream*>(h)->Write(p, (DWORD)n);
}

toff_t SeekProc(thandle_t h, toff_t nOffset, int nWhence)
{
    BTIStream* s = static_cast<BTIStream*>(h);
    // The stream seeks with a LONG, so offsets above 2147483647 are refused. toff_t is unsigned,
    // so a negative offset arrives as a huge value and fails here too.
    if (nOffset > 0x7FFFFFFF)
        return (toff_t)-1;
    // The stream numbers its origins 1 for the start, 2 for the current position and 3 for the
    // end. libtiff expects the new absolute position back, or -1 on failure.
    if (!s->Seek((LONG)nOffset, nWhence == SEEK_CUR ? 2 : nWhence == SEEK_END ? 3 : 1))
        return (toff_t)-1;
    return (toff_t)s->Tell();
}

// TIFFClose calls this, but the stream belongs to the caller and stays open.
int CloseProc(thandle_t)
{
    return 0;
}

toff_t SizeProc(thandle_t h)
{
    LONG n = static_cast<BTIStream*>(h)->Size();
    // A negative size, which would turn into a huge unsigned value, is given as 0.
    return n < 0 ? 0 : (toff_t)n;
}

// 0 says that mapping is not available, and libtiff then goes through ReadProc.
int MapProc(thandle_t, void**, toff_t*)
{
    return 0;
}

void UnmapProc(thandle_t, void*, toff_t) {}

void Quiet(const char*, const char*, va_list) {}

// The handlers are global to libtiff, so its messages are also silenced for other users of the
// library in the same process.
struct Handlers {
    Handlers()
    {
        TIFFSetErrorHandler(Quiet);
        TIFFSetWarningHandler(Quiet);
    }
};

TIFF* Open(BTIStream* pStream, const char* pszMode)
{
    // Being a static local, it is constructed once, at the first Open and before libtiff can
    // report anything about that stream.
    static Handlers s_quiet;
    return TIFFClientOpen("stream", pszMode, pStream, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                          UnmapProc);
}

class TiffCodec : public BTICodec
{
public:
    const char* GetFormat() const override { return "TIFF"; }
    const char* GetDescription() const override { return "Tagged Image File Format"; }
    const char* GetExtensions() const override { return "tif,tiff"; }
    bool CanEncode() const override { return true; }

    int IsValidHeader(BTIStream* pStream) override
    {
        BYTE h[4];
        if (!ReadExact(pStream, h, 4))
            return 1;
        // Either byte order is accepted, with 42 for classic TIFF or 43 for BigTIFF stored in that
        // order. 0 means accepted.
        bool bLittle = h[0] == 'I' && h[1] == 'I' && (h[2] == 42 || h[2] == 43) && h[3] == 0;
        bool bBig = h[0] == 'M' && h[1] == 'M' && h[2] == 0 && (h[3] == 42 || h[3] == 43);
        return bLittle || bBig ? 0 : 1;
    }

    bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                BTCDecoderOptions* pOptions) override
    {
        // The m in the mode turns off memory mapping, in line with MapProc.
        TIFF* tif = Open(pStream, "rm");
        if (!tif)
            return false;
        // Preset to 0 because TIFFGetField leaves them alone when a tag is missing; the size test
        // below then refuses the file.
        uint32_t nWidth = 0, nHeight = 0;
        uint16_t nExtra = 0, *pExtraTypes = NULL;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &nWidth);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &nHeight);
        TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &nExtra, &pExtraTypes);
        bool bOk = false;
        char szError[1024];
        BTCImageData image;
        // The product is formed in 64 bits. In 32 bits, 65536 * 65536 * 4 would wrap to 0 and pass
        // the limit.
        if (nWidth && nHeight && (unsigned long long)nWidth * nHeight * 4 <= BTCImageData::MAX_PIXEL_BYTES &&
            TIFFRGBAImageOK(tif, szError) && image.Create((int)nWidth, (int)nHeight, nExtra ? 32 : 24)) {
            std::vector<uint32_t> raster;
            // The raster takes four bytes a pixel besides the picture itself. If that memory
            // cannot be had, the raster stays empty and the decode returns false, with the TIFF
            // still closed below.
            try {
                raster.resize((size_t)nWidth * nHeight);
            } catch (...) {
                raster.clear();
            }
            ReportProgress(pProgress, 0);
            // What a damaged file yields up to the damage stays in the raster.
            if (!raster.empty() &&
                TIFFReadRGBAImageOriented(tif, nWidth, nHeight, &raster[0], ORIENTATION_TOPLEFT, 0)) {
                int nBytes = image.GetBitsPerPixel() / 8;
                for (uint32_t y = 0; y < nHeight; ++y) {
                    BYTE* pDst = image.GetBits(0, y);
                    const uint32_t* pSrc = &raster[(size_t)y * nWidth];
                    for (uint32_t x = 0; x < nWidth; ++x, pDst += nBytes) {
                        // libtiff packs each pixel into one 32-bit value; its macros take the
                        // samples out, and they are stored in the picture's order of blue, green,
                        // red.
                        pDst[0] = (BYTE)TIFFGetB(pSrc[x]);
                        pDst[1] = (BYTE)TIFFGetG(pSrc[x]);
                        pDst[2] = (BYTE)TIFFGetR(pSrc[x]);
                        if (nBytes == 4)
                            pDst[3] = (BYTE)TIFFGetA(pSrc[x]);
                    }
                }
                bOk = ReportProgress(pProgress, 100);
            }
        }
        TIFFClose(tif);
        if (bOk)
            *pData = image;
        return bOk;
    }

    bool Encode(BTIStream* pStream, const BTCImageData& data, BTIProgressNotification* pProgress,
                BTCEncoderOptions* pOptions) override
    {
        int nCompression = pOptions ? pOptions->GetInt(5, COMPRESSION_NONE) : COMPRESSION_NONE;
        BTCImageData image(data);
        int bpp = image.GetBitsPerPixel();
        bool bFax = nCompression == COMPRESSION_CCITTFAX3 || nCompression == COMPRESSION_CCITTFAX4;
        // The fax compressions code black and white alone, so deeper pictures are reduced to one
        // bit first.
        if (bFax && bpp != 1 && !image.Quantize(1))
            return false;
        // JPEG takes colour only; palette pictures go as RGB then.
        if ((nCompression == COMPRESSION_JPEG && bpp <= 8) || bpp == 32)
            if (!image.ConvertTo24BPP())
                return false;
        // Read again, as the conversions above may have changed the depth; the tags and row sizes
        // below rely on it.
        bpp = image.GetBitsPerPixel();
        TIFF* tif = Open(pStream, "w");
        if (!tif)
            return false;
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, (uint32_t)image.GetWidth());
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, (uint32_t)image.GetHeight());
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, (uint16_t)(bpp == 24 ? 8 : bpp));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, (uint16_t)(bpp == 24 ? 3 : 1));
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, (uint16_t)nCompression);
        std::vector<uint16_t> map(3 * 256, 0);
        const RGBQUAD* pTable = image.GetColorTable();
        bool bInverted = false;
        // Comparing the red values is enough to tell which entry is the lighter one. With white at
        // 0 and black at 1, the bits are flipped on writing, so white becomes 1 as MINISBLACK
        // demands.
        if (bpp == 1 && pTable[0].rgbRed > pTable[1].rgbRed)
            bInverted = true;
        if (bpp == 24) {
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        } else if (bpp == 1) {
            // Bilevel: black is 0 in the file; a palette with white first is written inverted.
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        } else {
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
            int nColors = 1 << bpp;
            for (int i = 0; i < nColors; ++i) {
                // TIFF colour maps hold 16-bit values; the factor 257 maps 0 to 0, 128 to 32896
                // and 255 to 65535.
                map[i] = (uint16_t)(pTable[i].rgbRed * 257);
                map[256 + i] = (uint16_t)(pTable[i].rgbGreen * 257);
                map[512 + i] = (uint16_t)(pTable[i].rgbBlue * 257);
            }
            TIFFSetField(tif, TIFFTAG_COLORMAP, &map[0], &map[256], &map[512]);
        }
        if (nCompression == COMPRESSION_JPEG) {
            // The quality tag exists once JPEG is the chosen compression, so it must follow that
            // tag. JPEG strips need a multiple of the block height in rows, which 16 satisfies.
            TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 75);
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, (uint32_t)16);
        } else {
            // The default is computed from the row size, so width, depth and samples must be set
            // before this call.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        }
        // Storing differences between neighbouring pixels helps deflate on 8-bit colour samples;
        // palette indices and packed bits are written as they are. This tag too depends on the
        // compression set earlier.
        if (nCompression == COMPRESSION_DEFLATE || nCompression == COMPRESSION_ADOBE_DEFLATE)
            TIFFSetField(tif, TIFFTAG_PREDICTOR, bpp == 24 ? PREDICTOR_HORIZONTAL : PREDICTOR_NONE);
        // The position in this table is the option number, so its order must not change.
        static const int TEXT_TAGS[3] = {TIFFTAG_DOCUMENTNAME, TIFFTAG_ARTIST, TIFFTAG_IMAGEDESCRIPTION};
        for (int k = 0; k < 3 && pOptions; ++k) {
            std::string strText = pOptions->GetText(k);
            if (!strText.empty())
                TIFFSetField(tif, TEXT_TAGS[k], strText.c_str());
        }
        std::vector<BYTE> row((size_t)image.GetBytesPerLine());
        bool bOk = true;
        // Bits are rounded up to whole bytes without the picture's row padding: 10 pixels of 1 bit
        // take 2 bytes, 5 pixels of 4 bits take 3.
        size_t nRowBytes = ((size_t)image.GetWidth() * bpp + 7) / 8;
        for (int y = 0; y < image.GetHeight() && bOk; ++y) {
            memcpy(&row[0], image.GetBits(0, y), nRowBytes);
            // TIFF wants red first, so the outer bytes of each pixel trade places. This happens in
            // the row copy and leaves the picture unchanged.
            for (size_t i = 0; bpp == 24 && i + 2 < nRowBytes; i += 3)
                std::swap(row[i], row[i + 2]);
            for (size_t i = 0; bInverted && i < nRowBytes; ++i)
                row[i] = (BYTE)~row[i];
            bOk = TIFFWriteScanline(tif, &row[0], (uint32_t)y, 0) == 1;
            if (bOk && (y & 63) == 0)
                bOk = ReportProgress(pProgress, y * 100 / image.GetHeight());
        }
        // Flushes the last strip and writes the tags, so a late write failure shows up here. It is
        // skipped after a failed row or a cancel, but TIFFClose still runs to free the handle.
        bOk = bOk && TIFFWriteDirectory(tif) == 1;
        TIFFClose(tif);
        return bOk;
    }
};

} // namespace

BTICodec* CreateTiffCodec()
{
    return new TiffCodec;
}
