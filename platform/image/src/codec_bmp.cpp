// Windows bitmap files: read in every form of the file header (core, info, V4, V5; 1 to 32
// bits; run-length, bit fields; top-down rows), written as BI_RGB or run-length.
#include <cstring>
#include <vector>

#include "btimage/BTCImageData.h"
#include "btimage/BTCOptions.h"
#include "btimage/BTCStreams.h"
#include "codecs.h"

namespace
{

// The bytes are put together one by one, so p needs no alignment: 36 00 00 00 gives 54. The top
// byte is cast to DWORD first, because a value of 0x80 or more shifted left by 24 would not fit a
// signed int.
DWORD Le32(const BYTE* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | (DWORD)p[3] << 24;
}

// Expands run-length data into 8-bit indices, bottom-up rows of nWidth bytes; false on
// data that runs past its end (what was decoded up to there stays).
bool DecodeRle(const BYTE* p, size_t n, bool bFour, int nWidth, int nHeight, std::vector<BYTE>& out)
{
    // Pixels that a delta or an early end of line jumps over keep index 0.
    out.assign((size_t)nWidth * nHeight, 0);
    int x = 0, y = 0;
    size_t i = 0;
    // x moves on even when the pixel falls outside the picture, so a run that is too long loses
    // its tail instead of wrapping into the next row.
    auto put = [&](BYTE v) {
        if (x < nWidth && y < nHeight)
            out[(size_t)y * nWidth + x] = v;
        ++x;
    };
    // A code is two bytes, so a single byte left over ends the loop.
    while (i + 1 < n) {
        BYTE nCount = p[i], nValue = p[i + 1];
        i += 2;
        if (nCount) {
            // With 4 bits the value byte holds two pixels that alternate, high half first: count 5
            // and value 0x12 give 1, 2, 1, 2, 1.
            for (int k = 0; k < nCount; ++k)
                put(bFour ? (BYTE)((k & 1) ? nValue & 0x0F : nValue >> 4) : nValue);
            continue;
        }
        if (nValue == 0) { // end of line
            x = 0;
            ++y;
        } else if (nValue == 1) { // end of bitmap
            return true;
        } else if (nValue == 2) { // delta
            // Both offset bytes must be there before either is used.
            if (i + 1 >= n)
                return false;
            x += p[i];
            y += p[i + 1];
            i += 2;
        } else { // absolute run of nValue pixels
            // Two 4-bit pixels share a byte, rounded up: 5 pixels take 3 bytes. The data is padded
            // to an even length, so i then moves on by 4.
            size_t nBytes = bFour ? (nValue + 1) / 2 : nValue;
            if (i + nBytes > n)
                return false;
            for (int k = 0; k < nValue; ++k)
                put(bFour ? (BYTE)((k & 1) ? p[i + k / 2] & 0x0F : p[i + k / 2] >> 4) : p[i + k]);
            i += (nBytes + 1) & ~(size_t)1;
        }
        // Leaving the top row counts as a complete picture, even if the end-of-bitmap code is
        // absent.
        if (y >= nHeight)
            return true;
    }
    return false;
}

class BmpCodec : public BTICodec
{
public:
    const char* GetFormat() const override { return "BMP"; }
    const char* GetDescription() const override { return "Windows Bitmap"; }
    const char* GetExtensions() const override { return "bmp,dib"; }
    bool CanEncode() const override { return true; }

    // Returns 0 for a match and 1 otherwise. The 18 bytes read are the 14-byte file header and the
    // size field of the info header, which tells the header forms apart.
    int IsValidHeader(BTIStream* pStream) override
    {
        BYTE h[18];
        if (!ReadExact(pStream, h, sizeof(h)) || h[0] != 'B' || h[1] != 'M')
            return 1;
        DWORD nInfo = Le32(h + 14);
        return nInfo == 12 || nInfo == 40 || nInfo == 52 || nInfo == 56 || nInfo == 64 || nInfo == 108 || nInfo == 124
                   ? 0
                   : 1;
    }

    // Works on a copy of the whole file in memory, so every offset taken from the headers can be
    // compared with nSize. A picture cut short is still handed over in pData, but with false as
    // the result; the other failures leave pData untouched.
    bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                BTCDecoderOptions* pOptions) override
    {
        std::vector<BYTE> file;
        // 26 bytes are the file header plus the smallest info header (14 + 12). The limit leaves 1
        // MB beyond the largest pixel data for headers and palette.
        if (!ReadWholeStream(pStream, file, BTCImageData::MAX_PIXEL_BYTES + (1u << 20)) || file.size() < 26)
            return false;
        const BYTE* p = &file[0];
        size_t nSize = file.size();
        DWORD nOffBits = Le32(p + 10), nInfo = Le32(p + 14);
        if (nInfo < 12 || 14 + (size_t)nInfo > nSize)
            return false;
        int nWidth, nHeight, bpp;
        DWORD nCompression = BI_RGB, nClrUsed = 0;
        DWORD masks[4] = {0, 0, 0, 0};
        bool bCore = nInfo == 12;
        const BYTE* pInfo = p + 14;
        if (bCore) {
            nWidth = pInfo[4] | pInfo[5] << 8;
            nHeight = (short)(pInfo[6] | pInfo[7] << 8);
            bpp = pInfo[10] | pInfo[11] << 8;
        } else {
            if (nInfo < 40)
                return false;
            nWidth = (int)Le32(pInfo + 4);
            nHeight = (int)Le32(pInfo + 8);
            bpp = pInfo[14] | pInfo[15] << 8;
            nCompression = Le32(pInfo + 16);
            nClrUsed = Le32(pInfo + 32);
            // From 52 bytes on, the header itself holds the three colour masks at offset 40. A
            // 40-byte header has them behind it instead, where they push the colour table back by
            // 12 bytes.
            if (nInfo >= 52)
                for (int k = 0; k < 3; ++k)
                    masks[k] = Le32(pInfo + 40 + 4 * k);
        }
        bool bTopDown = nHeight < 0;
        // INT_MIN has to go before the sign is turned, since its positive counterpart does not fit
        // an int.
        if (nHeight == INT_MIN || nWidth <= 0)
            return false;
        if (bTopDown)
            nHeight = -nHeight;
        size_t nColorsAt = 14 + (size_t)nInfo;
        if (!bCore && nInfo == 40 && nCompression == BI_BITFIELDS) {
            if (nColorsAt + 12 > nSize)
                return false;
            for (int k = 0; k < 3; ++k)
                masks[k] = Le32(p + nColorsAt + 4 * k);
            nColorsAt += 12;
        }
        bool bPalette = bpp == 1 || bpp == 4 || bpp == 8;
        if (!bPalette && bpp != 16 && bpp != 24 && bpp != 32)
            return false;
        if (!((nCompression == BI_RGB) || (nCompression == BI_RLE8 && bpp == 8) ||
              (nCompression == BI_RLE4 && bpp == 4) || (nCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))))
            return false;
        if (bTopDown && (nCompression == BI_RLE8 || nCompression == BI_RLE4))
            return false;
        // 16-bit pixels are widened to 24 bits. RLE4 becomes 8 bits because DecodeRle puts out one
        // byte per pixel, whatever the depth in the file.
        int nTarget = bPalette ? bpp : bpp == 32 ? 32 : 24;
        if (nCompression == BI_RLE4)
            nTarget = 8;
        BTCImageData image;
        if (!image.Create(nWidth, nHeight, nTarget))
            return false;
        if (bPalette) {
            // Zero or too large a count means the full table: at 8 bits, 0 gives 256 entries and
            // 16 gives 16.
            size_t nEntries = nClrUsed && nClrUsed < (1u << bpp) ? nClrUsed : 1u << bpp;
            size_t nEntrySize = bCore ? 3 : 4;
            RGBQUAD* pTable = image.GetColorTable();
            // Cleared first, so that entries the file does not supply, or that lie past its end,
            // are black.
            memset(pTable, 0, sizeof(RGBQUAD) * BTCImageData::GetNumColorEntries(nTarget));
            for (size_t i = 0; i < nEntries && nColorsAt + (i + 1) * nEntrySize <= nSize; ++i) {
                const BYTE* q = p + nColorsAt + i * nEntrySize;
                pTable[i].rgbBlue = q[0];
                pTable[i].rgbGreen = q[1];
                pTable[i].rgbRed = q[2];
            }
        }
        if (nOffBits >= nSize)
            return false;
        const BYTE* pBits = p + nOffBits;
        size_t nAvail = nSize - nOffBits;
        if (nCompression == BI_RLE8 || nCompression == BI_RLE4) {
            std::vector<BYTE> indices;
            bool bWhole = DecodeRle(pBits, nAvail, nCompression == BI_RLE4, nWidth, nHeight, indices);
            // Row 0 of the indices is the bottom row of the picture, hence the reversed line
            // number. Top-down files cannot get here, as they were refused for run-length data
            // above.
            for (int y = 0; y < nHeight; ++y)
                memcpy(image.GetBits(0, nHeight - 1 - y), &indices[(size_t)y * nWidth], nWidth);
            *pData = image;
            return bWhole;
        }
        // Taken from the depth in the file, not from nTarget, because it is the step between rows
        // in pBits.
        DWORD nStride = DibStride(nWidth, bpp);
        bool bWhole = true;
        for (int row = 0; row < nHeight; ++row) {
            // Asked every 64 rows; a cancelled read returns before pData is touched.
            if ((row & 63) == 0 && !ReportProgress(pProgress, row * 100 / nHeight))
                return false;
            int y = bTopDown ? row : nHeight - 1 - row;
            size_t nAt = (size_t)row * nStride;
            // When the next row is not wholly there, reading stops and the rows so far are kept.
            if (nAt + nStride > nAvail) {
                bWhole = false;
                break;
            }
            const BYTE* pRow = pBits + nAt;
            BYTE* pDst = image.GetBits(0, y);
            // In these forms the file's row already has the layout of the target row and is copied
            // as it is. The shorter of the two row lengths limits the copy, so neither buffer is
            // overrun.
            if (bpp != 16 && !(bpp == 32 && nCompression == BI_BITFIELDS)) {
                memcpy(pDst, pRow, image.GetBytesPerLine() < (int)nStride ? image.GetBytesPerLine() : nStride);
                continue;
            }
            // The remaining rows, 16 bits or with bit fields, go through FromDIB one at a time as
            // a picture one row high. The masks follow the header directly, where a BI_BITFIELDS
            // bitmap has them.
            BITMAPINFOHEADER h = {sizeof(h), nWidth, 1, 1, (WORD)bpp, nCompression, 0, 0, 0, 0, 0};
            BYTE info[sizeof(BITMAPINFOHEADER) + 12];
            memcpy(info, &h, sizeof(h));
            memcpy(info + sizeof(h), masks, 12);
            BTCImageData line;
            if (nCompression == BI_RGB) {
                BITMAPINFOHEADER* ph = reinterpret_cast<BITMAPINFOHEADER*>(info);
                ph->biCompression = BI_RGB;
            }
            if (!line.FromDIB(reinterpret_cast<BITMAPINFO*>(info), pRow))
                return false;
            memcpy(pDst, line.GetBits(0, 0), image.GetBytesPerLine());
        }
        *pData = image;
        return bWhole;
    }

    // Option 0 asks for run-length output; it is ignored unless the picture has 4 or 8 bits. The
    // packed bits are made before the headers, since both headers contain their size.
    bool Encode(BTIStream* pStream, const BTCImageData& data, BTIProgressNotification* pProgress,
                BTCEncoderOptions* pOptions) override
    {
        int bpp = data.GetBitsPerPixel();
        bool bRle = pOptions && pOptions->GetInt(0, 0) != 0 && (bpp == 8 || bpp == 4);
        std::vector<BYTE> bits;
        if (bRle)
            EncodeRle(data, bits);
        else
            bits.assign(data.GetDibBits(), data.GetDibBits() + (size_t)data.GetBytesPerLine() * data.GetHeight());
        int nColors = BTCImageData::GetNumColorEntries(bpp);
        // With 256 colours the pixels begin at 14 + 40 + 1024 = 1078.
        DWORD nOff = 14 + 40 + 4 * nColors;
        BYTE fh[14] = {'B', 'M'};
        DWORD nFile = nOff + (DWORD)bits.size();
        memcpy(fh + 2, &nFile, 4);
        memcpy(fh + 10, &nOff, 4);
        BITMAPINFOHEADER h = data.GetBitmapInfo()->bmiHeader;
        h.biCompression = bRle ? (bpp == 8 ? BI_RLE8 : BI_RLE4) : BI_RGB;
        h.biSizeImage = (DWORD)bits.size();
        h.biXPelsPerMeter = h.biYPelsPerMeter = 3780; // 96 dots per inch
        // The parts must go out in this order to agree with nOff; the first short write ends the
        // chain.
        return pStream->Write(fh, 14) == 14 && pStream->Write(&h, 40) == 40 &&
               (nColors == 0 || pStream->Write(data.GetColorTable(), 4 * nColors) == (DWORD)(4 * nColors)) &&
               pStream->Write(&bits[0], (DWORD)bits.size()) == bits.size() && ReportProgress(pProgress, 100);
    }

private:
    // For 8 and 4 bits only. Of two pixels in a byte, the even x is the high half, the same order
    // DecodeRle uses.
    static BYTE Index(const BTCImageData& data, int x, int y)
    {
        const BYTE* pRow = data.GetBits(0, y);
        return data.GetBitsPerPixel() == 8 ? pRow[x] : (x & 1) ? pRow[x >> 1] & 0x0F : pRow[x >> 1] >> 4;
    }

    // Runs of equal pixels (at most 255, two for 4 bits when the two halves alternate);
    // every row ends with an end-of-line, the picture with end-of-bitmap.
    static void EncodeRle(const BTCImageData& data, std::vector<BYTE>& out)
    {
        bool bFour = data.GetBitsPerPixel() == 4;
        int nWidth = data.GetWidth();
        // The bottom row comes first, as run-length bitmaps require.
        for (int y = data.GetHeight() - 1; y >= 0; --y) {
            int x = 0;
            while (x < nWidth) {
                BYTE v = Index(data, x, y);
                int n = 1;
                // 300 equal pixels of index 7 become the pairs 255 7 and 45 7. A pixel unlike its
                // neighbours costs a full pair, so busy pictures can grow.
                while (x + n < nWidth && n < 255 && Index(data, x + n, y) == v)
                    ++n;
                out.push_back((BYTE)n);
                // Both halves get the same index, so the alternation on reading yields one colour:
                // 5 is written as 0x55.
                out.push_back(bFour ? (BYTE)(v << 4 | v) : v);
                x += n;
            }
            out.push_back(0);
            out.push_back(0);
        }
        out.push_back(0);
        out.push_back(1);
    }
};

} // namespace

// The class is hidden in the unnamed namespace, so codecs are made here; the caller owns the new
// object.
BTICodec* CreateBmpCodec()
{
    return new BmpCodec;
}
