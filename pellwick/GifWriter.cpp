// GifWriter.cpp: pixels and palette, then the file with its LZW code stream.
#include "GifWriter.h"

#include "OctreeQuantizer.h"

namespace
{

// Turns a bitmap into a GIF file in three stages: pixels are read as packed RGB, reduced to
// palette indices, and compressed with LZW into a byte vector that is then written to disk.
// CGifWriter does the compression: its constructor emits the clear code, Feed takes one index at a
// time, and Finish must be called once at the end to flush what is held back. Palettes travel
// between the stages as blue, green, red and are turned round only when the file bytes are made.
const DWORD EMPTY = 0xFFFFFFFF;
const int TABLE_SIZE = 8192;
// Lies above the largest 12-bit code, 4095, so it cannot be mistaken for a real prefix.
const int NO_PREFIX = 4097;

class CGifWriter
{
public:
    // Appends to the caller's vector, which must outlive the writer. Reset has to run before the
    // clear code is written, because it sets the code width.
    CGifWriter(std::vector<BYTE>& out, int nMinCodeSize) : m_out(out), m_nMin(nMinCodeSize)
    {
        m_nClear = 1 << m_nMin;
        m_nEnd = m_nClear + 1;
        Reset();
        m_nPrefix = NO_PREFIX;
        m_nAccumulator = 0;
        m_nPending = 0;
        m_nBlock = 0;
        WriteCode(m_nClear);
    }

    // Extends the current string while the table knows it; otherwise writes the string's code and
    // starts a new one at b. Values of b must be below the clear code.
    void Feed(BYTE b)
    {
        if (m_nPrefix == NO_PREFIX) {
            m_nPrefix = b;
            return;
        }
        // The key joins the prefix code and the new byte, 20 bits in all, which leaves 12 bits of
        // a table entry for the code.
        DWORD key = (DWORD)m_nPrefix << 8 | b;
        int nSlot = Find(key);
        if (m_Table[nSlot] != EMPTY) {
            m_nPrefix = (int)(m_Table[nSlot] & 0xFFF);
            return;
        }
        WriteCode(m_nPrefix);
        m_nPrefix = b;
        if (m_nNext < 4095) {
            // Stored codes stop at 4094, so the low 12 bits are never all ones and no entry can
            // equal EMPTY. WriteCode does not touch the table, so nSlot is still the right place.
            m_Table[nSlot] = key << 12 | (DWORD)m_nNext;
            ++m_nNext;
        } else {
            // The clear code must go out at the old width, before Reset narrows it, because the
            // decoder changes width only after reading it.
            WriteCode(m_nClear);
            Reset();
        }
    }

    void Finish()
    {
        if (m_nPrefix != NO_PREFIX)
            WriteCode(m_nPrefix);
        WriteCode(m_nEnd);
        // The last bits are padded with zeros to a full byte; 3 pending bits still take one byte.
        while (m_nPending > 0) {
            PutByte((BYTE)m_nAccumulator);
            m_nAccumulator >>= 8;
            m_nPending = m_nPending > 8 ? m_nPending - 8 : 0;
        }
        if (m_nBlock > 0) {
            m_out.push_back((BYTE)m_nBlock);
            m_out.insert(m_out.end(), m_Buffer, m_Buffer + m_nBlock);
        }
        // A block of length zero ends the image data.
        m_out.push_back(0);
    }

private:
    std::vector<BYTE>& m_out;
    int m_nMin, m_nClear, m_nEnd, m_nNext, m_nWidth, m_nLimit, m_nPrefix;
    DWORD m_nAccumulator;
    int m_nPending;
    BYTE m_Buffer[255];
    int m_nBlock;
    DWORD m_Table[TABLE_SIZE];

    void Reset()
    {
        m_nNext = m_nEnd + 1;
        m_nWidth = m_nMin + 1;
        m_nLimit = 1 << m_nWidth;
        for (DWORD& e : m_Table)
            e = EMPTY;
    }

    // Returns the slot holding the key, or the empty slot where it belongs. Fewer than 4096 codes
    // ever share the 8192 slots, so the probing always meets an empty one.
    int Find(DWORD key) const
    {
        int n = (int)(((key >> 12) ^ key) & 0x1FFF);
        while (m_Table[n] != EMPTY && (m_Table[n] >> 12) != key)
            n = (n + 1) & (TABLE_SIZE - 1);
        return n;
    }

    void WriteCode(int nCode)
    {
        // Codes are packed lowest bit first. At most 7 bits are left over from before and a code
        // adds at most 12, so 32 bits are enough.
        m_nAccumulator |= (DWORD)nCode << m_nPending;
        m_nPending += m_nWidth;
        while (m_nPending >= 8) {
            PutByte((BYTE)m_nAccumulator);
            m_nAccumulator >>= 8;
            m_nPending -= 8;
        }
        // The width grows before Feed adds the next entry, in step with a decoder, whose table
        // runs one entry behind. With 8-bit pixels, codes have 9 bits until m_nNext reaches 512,
        // then 10.
        if (m_nNext >= m_nLimit && m_nWidth < 12) {
            ++m_nWidth;
            m_nLimit <<= 1;
        }
    }

    void PutByte(BYTE b)
    {
        // A full block is written only when another byte arrives, so Finish deals with the last
        // block whether it is full or partial.
        if (m_nBlock == 255) {
            m_out.push_back(255);
            m_out.insert(m_out.end(), m_Buffer, m_Buffer + 255);
            m_nBlock = 0;
        }
        m_Buffer[m_nBlock++] = b;
    }
};

// Low byte first, as GIF requires: 640 is written as 0x80, 0x02.
void Put16(std::vector<BYTE>& out, int n)
{
    out.push_back((BYTE)n);
    out.push_back((BYTE)(n >> 8));
}

} // namespace

int PrepareGifPixels(const BYTE* pRgb, int nWidth, int nHeight, int nColors, bool bGrey, std::vector<BYTE>& indices,
                     std::vector<BYTE>& palette)
{
    size_t nPixels = (size_t)nWidth * nHeight;
    indices.assign(nPixels, 0);
    palette.assign(768, 0);
    if (bGrey) {
        // Grey levels are evenly spaced from black: 4 colours give 0, 64, 128 and 192. Entries
        // beyond nColors stay black.
        for (int i = 0; i < nColors && i < 256; ++i)
            palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = (BYTE)((unsigned)i * 256 / nColors);
        for (size_t i = 0; i < nPixels; ++i) {
            const BYTE* p = pRgb + 3 * i;
            int nLuminance = (int)(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
            // Luminance is at most 255, so the index stays below nColors. With 16 colours,
            // luminance 200 gives 3200 >> 8 = 12, whose palette grey is 192.
            indices[i] = (BYTE)((nColors * nLuminance) >> 8);
        }
        return 0;
    }
    std::vector<BYTE> rows(768);
    if (!QuantizeColors(pRgb, &indices[0], nWidth, nHeight, nColors, true, &rows[0]))
        return -1;
    // The quantiser returns three runs of 256 bytes, one per colour channel; here they are
    // interleaved.
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = rows[512 + i]; // blue
        palette[3 * i + 1] = rows[256 + i];
        palette[3 * i + 2] = rows[i];
    }
    return 0;
}

int PrepareGifImage(HBITMAP hBitmap, int nColors, bool bGrey, std::vector<BYTE>& indices, int& nWidth, int& nHeight,
                    std::vector<BYTE>& palette)
{
    BITMAP bm;
    if (!::GetObject(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return -1;
    nWidth = bm.bmWidth;
    nHeight = bm.bmHeight;
    BITMAPINFO bi;
    memset(&bi, 0, sizeof(bi));
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = nWidth;
    // A negative height asks for rows from top to bottom, the order the indices need.
    bi.bmiHeader.biHeight = -nHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    size_t nStride = ((size_t)nWidth * 3 + 3) & ~(size_t)3;
    std::vector<BYTE> dib(nStride * nHeight);
    HDC hScreen = ::GetDC(NULL);
    int nLines = ::GetDIBits(hScreen, hBitmap, 0, nHeight, &dib[0], &bi, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hScreen);
    if (nLines != nHeight)
        return -1;
    // Packed rows, red first.
    std::vector<BYTE> rgb((size_t)nWidth * nHeight * 3);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const BYTE* p = &dib[y * nStride + 3 * x];
            BYTE* q = &rgb[((size_t)y * nWidth + x) * 3];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    return PrepareGifPixels(&rgb[0], nWidth, nHeight, nColors, bGrey, indices, palette);
}

void EncodeGif(const std::vector<BYTE>& indices, int nWidth, int nHeight, const std::vector<BYTE>& palette, int nColors,
               bool bInterlaced, int nTransparentIndex, std::vector<BYTE>& out)
{
    // Finds the smallest table of 2^b entries that holds nColors: 100 colours give b = 7 and 128
    // entries. The palette must have that many entries.
    int b = 1;
    while (b < 8 && (1 << b) < nColors)
        ++b;
    out.clear();
    const char* pszSignature = "GIF89a";
    out.insert(out.end(), pszSignature, pszSignature + 6);
    Put16(out, nWidth);
    Put16(out, nHeight);
    // The top bit announces a global colour table and the low three bits hold its size as b - 1,
    // so b = 7 gives 0xF6.
    out.push_back((BYTE)((b - 1) | 0xF0));
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < (1 << b); ++i) {
        out.push_back(palette[3 * i + 2]);
        out.push_back(palette[3 * i + 1]);
        out.push_back(palette[3 * i]);
    }
    BYTE control[8] = {0x21,
                       0xF9,
                       4,
                       (BYTE)(nTransparentIndex >= 0 ? 1 : 0),
                       0,
                       0,
                       (BYTE)(nTransparentIndex >= 0 ? nTransparentIndex : 0),
                       0};
    out.insert(out.end(), control, control + 8);
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, nWidth);
    Put16(out, nHeight);
    out.push_back(bInterlaced ? 0x47 : 0x07);
    // GIF needs a minimum code size of 2 even for two colours. With 1, the first free code, 4,
    // would already reach the width limit.
    int m = b < 2 ? 2 : b;
    out.push_back((BYTE)m);
    CGifWriter* pWriter = new CGifWriter(out, m);
    auto feedRow = [&](int y) {
        for (int x = 0; x < nWidth; ++x)
            pWriter->Feed(indices[(size_t)y * nWidth + x]);
    };
    // Interlaced rows go out in four passes. For a height of 10 the order is 0, 8, then 4, then 2,
    // 6, then 1, 3, 5, 7, 9.
    if (bInterlaced) {
        static const int START[4] = {0, 4, 2, 1}, STEP[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = START[pass]; y < nHeight; y += STEP[pass])
                feedRow(y);
    } else {
        for (int y = 0; y < nHeight; ++y)
            feedRow(y);
    }
    pWriter->Finish();
    delete pWriter;
    out.push_back(0x3B);
}

int SaveGifFile(const GifJob& job)
{
    std::vector<BYTE> indices, palette, out;
    int nWidth = 0, nHeight = 0;
    int nColors = job.nColors < 1 ? 1 : job.nColors > 256 ? 256 : job.nColors;
    if (PrepareGifImage(job.hBitmap, nColors, job.bGrey, indices, nWidth, nHeight, palette) != 0)
        return -1;
    EncodeGif(indices, nWidth, nHeight, palette, nColors, job.bInterlaced, job.nTransparentIndex, out);
    // The file is created only after encoding, so a picture that cannot be prepared leaves an
    // existing file untouched.
    HANDLE hFile = ::CreateFileA(job.strPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return -1;
    DWORD nWritten = 0;
    ::WriteFile(hFile, &out[0], (DWORD)out.size(), &nWritten, NULL);
    ::CloseHandle(hFile);
    return 0;
}
