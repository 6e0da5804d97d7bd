// Truevision TGA files: read uncompressed and run-length colour-mapped, true-colour and grey
// pictures of 8 to 32 bits in either row order; written as uncompressed true colour.
#include <cstring>
#include <vector>

#include "btimage/BTCImageData.h"
#include "btimage/BTCStreams.h"
#include "codecs.h"

namespace
{

// Reads and writes TGA pictures without a helper library. IsValidHeader judges the 18 header
// bytes; Decode loads the whole stream, reads the colour map, gathers the pixels in file order in
// one flat buffer and then places each by the origin bits of the header. Unpack fills that buffer
// for run-length files, and Color turns map entries and true-colour pixels into RGB. Encode goes
// the other way with a fixed header and rows from the bottom up.
class TgaCodec : public BTICodec
{
public:
    const char* GetFormat() const override { return "TGA"; }
    const char* GetDescription() const override { return "Truevision Targa"; }
    const char* GetExtensions() const override { return "tga"; }
    bool CanEncode() const override { return true; }
    // No signature: the layer asks this codec after the others.
    int Query(int nWhat) const override { return nWhat == 1 ? 1 : 0; }

    // TGA has no signature: the header's fields must make sense together.
    int IsValidHeader(BTIStream* pStream) override
    {
        BYTE h[18];
        if (!ReadExact(pStream, h, sizeof(h)))
            return 1;
        int nType = h[2], nMapType = h[1], bpp = h[16];
        bool bMapped = (nType & 7) == 1, bTrue = (nType & 7) == 2, bGrey = (nType & 7) == 3;
        // Leaves types 1, 2 and 3 and their run-length forms 9, 10 and 11: type 10 is 8 + 2,
        // run-length true colour, while 32 has a bit outside the mask. A mapped picture must bring
        // its map.
        if (nType & ~0x0B || !(bMapped || bTrue || bGrey) || nMapType > 1 || (bMapped && nMapType != 1))
            return 1;
        // Without a colour map its fields are zero.
        if (nMapType == 0 && (h[3] | h[4] | h[5] | h[6] | h[7]) != 0)
            return 1;
        if ((bMapped || bGrey) && bpp != 8)
            return 1;
        if (bTrue && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32)
            return 1;
        int nWidth = h[12] | h[13] << 8, nHeight = h[14] | h[15] << 8;
        // Zero sides are refused, and so are the two top descriptor bits, which mark interleaved
        // rows. 0 means accepted.
        return nWidth && nHeight && !(h[17] & 0xC0) ? 0 : 1;
    }

    bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                BTCDecoderOptions* pOptions) override
    {
        std::vector<BYTE> file;
        if (!ReadWholeStream(pStream, file, BTCImageData::MAX_PIXEL_BYTES) || file.size() < 18)
            return false;
        const BYTE* h = &file[0];
        int nType = h[2] & 7, bRle = (h[2] & 8) != 0;
        int nMapFirst = h[3] | h[4] << 8, nMapLength = h[5] | h[6] << 8, nMapBits = h[7];
        int nWidth = h[12] | h[13] << 8, nHeight = h[14] | h[15] << 8, bpp = h[16];
        bool bTopDown = (h[17] & 0x20) != 0, bRightToLeft = (h[17] & 0x10) != 0;
        // h[0] is the length of an identification field between the header and the map; it is
        // skipped.
        size_t nAt = 18 + (size_t)h[0];
        std::vector<RGBQUAD> map;
        // A map may accompany a true-colour picture too. It is then read just to move nAt past it
        // to the pixels.
        if (h[1]) {
            // Entry bits round up to whole bytes: 15 gives 2, 24 gives 3. The size test comes
            // before the loop, which reads the entries without further checks.
            int nEntry = (nMapBits + 7) / 8;
            if (nEntry < 2 || nEntry > 4 || nAt + (size_t)nMapLength * nEntry > file.size())
                return false;
            for (int i = 0; i < nMapLength; ++i)
                map.push_back(Color(&file[nAt + (size_t)i * nEntry], nMapBits));
            nAt += (size_t)nMapLength * nEntry;
        }
        int nPixelBytes = (bpp + 7) / 8;
        BTCImageData image;
        bool bIndexed = nType == 1 || nType == 3;
        if (!image.Create(nWidth, nHeight, bIndexed ? 8 : bpp == 32 ? 32 : 24))
            return false;
        if (nType == 1) {
            RGBQUAD* pTable = image.GetColorTable();
            // Indices the map does not cover show as black. The map may start above 0: first 250
            // and length 10 fill entries 250 to 255, and the last four are dropped.
            memset(pTable, 0, 256 * sizeof(RGBQUAD));
            for (int i = 0; i < nMapLength && nMapFirst + i < 256; ++i)
                pTable[nMapFirst + i] = map[i];
        }
        // Starts as zeros, so pixels missing from a short file stay 0 instead of being undefined.
        std::vector<BYTE> pixels((size_t)nWidth * nHeight * nPixelBytes);
        // The header fields can place nAt past the end of the file; the test keeps the unsigned
        // subtraction from wrapping.
        size_t nAvail = nAt < file.size() ? file.size() - nAt : 0;
        bool bWhole = bRle ? Unpack(file.data(), file.size(), nAt, nPixelBytes, pixels) : pixels.size() <= nAvail;
        if (!bRle && nAvail)
            memcpy(&pixels[0], file.data() + nAt, bWhole ? pixels.size() : nAvail);
        for (int row = 0; row < nHeight; ++row) {
            // The file's first row is the bottom one unless the descriptor says top-down: of 100
            // rows, row 0 then goes to y = 99.
            int y = bTopDown ? row : nHeight - 1 - row;
            BYTE* pDst = image.GetBits(0, y);
            for (int col = 0; col < nWidth; ++col) {
                int x = bRightToLeft ? nWidth - 1 - col : col;
                const BYTE* p = &pixels[((size_t)row * nWidth + col) * nPixelBytes];
                if (bIndexed) {
                    pDst[x] = p[0];
                    continue;
                }
                RGBQUAD c = Color(p, bpp);
                BYTE* q = pDst + x * (image.GetBitsPerPixel() / 8);
                q[0] = c.rgbBlue;
                q[1] = c.rgbGreen;
                q[2] = c.rgbRed;
                // Color leaves the fourth byte at 0, so alpha is copied from the file here.
                if (bpp == 32)
                    q[3] = p[3];
            }
            if ((row & 63) == 0 && !ReportProgress(pProgress, row * 100 / nHeight))
                return false;
        }
        *pData = image;
        // With a short file the caller gets the part that was read, and false as the result. A
        // cancel above returns before the copy and leaves *pData as it was.
        return bWhole;
    }

    bool Encode(BTIStream* pStream, const BTCImageData& data, BTIProgressNotification* pProgress,
                BTCEncoderOptions* pOptions) override
    {
        // Works on a copy, since the conversion changes the picture and data is const. Pictures of
        // 32 bits skip it and keep their alpha.
        BTCImageData image(data);
        if (image.GetBitsPerPixel() != 32 && !image.ConvertTo24BPP())
            return false;
        int nBytes = image.GetBitsPerPixel() / 8;
        BYTE h[18] = {0, 0, 2};
        // Sizes are stored low byte first in 16 bits: width 800 is 0x0320, written as 0x20, 0x03.
        h[12] = (BYTE)image.GetWidth();
        h[13] = (BYTE)(image.GetWidth() >> 8);
        h[14] = (BYTE)image.GetHeight();
        h[15] = (BYTE)(image.GetHeight() >> 8);
        h[16] = (BYTE)(nBytes * 8);
        h[17] = nBytes == 4 ? 8 : 0; // bottom-up rows; eight attribute bits for 32
        if (pStream->Write(h, 18) != 18)
            return false;
        // TGA rows have no padding, so just the pixel bytes are written: 5 pixels of 3 bytes make
        // 15. The order from the last row to the first matches the descriptor.
        DWORD nRow = (DWORD)image.GetWidth() * nBytes;
        for (int y = image.GetHeight() - 1; y >= 0; --y)
            if (pStream->Write(image.GetBits(0, y), nRow) != nRow)
                return false;
        return ReportProgress(pProgress, 100);
    }

private:
    static RGBQUAD Color(const BYTE* p, int nBits)
    {
        RGBQUAD c = {0, 0, 0, 0};
        if (nBits == 15 || nBits == 16) {
            int v = p[0] | p[1] << 8;
            // Scales 5 bits to the full 8-bit range: 0 stays 0, 16 becomes 16 * 255 / 31 = 131 and
            // 31 becomes 255. The top bit of a 16-bit pixel is ignored.
            c.rgbRed = (BYTE)(((v >> 10) & 31) * 255 / 31);
            c.rgbGreen = (BYTE)(((v >> 5) & 31) * 255 / 31);
            c.rgbBlue = (BYTE)((v & 31) * 255 / 31);
        } else if (nBits == 8) {
            c.rgbRed = c.rgbGreen = c.rgbBlue = p[0];
        } else {
            c.rgbBlue = p[0];
            c.rgbGreen = p[1];
            c.rgbRed = p[2];
        }
        return c;
    }

    // Run-length packets into pixels; false when the data ends first.
    static bool Unpack(const BYTE* p, size_t n, size_t nAt, int nPixel, std::vector<BYTE>& out)
    {
        size_t nOut = 0;
        while (nOut < out.size()) {
            if (nAt >= n)
                return false;
            BYTE nHead = p[nAt++];
            // The low seven bits hold the count less one and the top bit marks a run: 0x83 is one
            // stored pixel used four times, 0x03 is four stored pixels.
            size_t nCount = (nHead & 0x7F) + 1;
            bool bRun = (nHead & 0x80) != 0;
            // Packets may cross row ends, as out is one flat buffer. A count reaching past its end
            // is cut off there; out.size() is a multiple of nPixel, so each copy fits.
            for (size_t k = 0; k < nCount && nOut < out.size(); ++k) {
                if (!bRun || k == 0) {
                    if (nAt + nPixel > n)
                        return false;
                    memcpy(&out[nOut], p + nAt, nPixel);
                    nAt += nPixel;
                } else {
                    // Later pixels of a run repeat the one just written; k is at least 1 here, so
                    // there is a previous pixel.
                    memcpy(&out[nOut], &out[nOut - nPixel], nPixel);
                }
                nOut += nPixel;
            }
        }
        return true;
    }
};

} // namespace

BTICodec* CreateTgaCodec()
{
    return new TgaCodec;
}
