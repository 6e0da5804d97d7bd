// TestAvi.cpp: the RIFF writer of the tests' AVI.
#include "TestAvi.h"

#include <windows.h>
#include <mmreg.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

// Builds a whole AVI in memory and writes it to disk in one go. Riff collects the bytes: Open and
// Chunk leave a zero size field and return its position, and Close fills it in once the contents
// are known, so an inner piece must be closed before the one around it. WriteTestAvi puts down the
// headers, then a picture and a block of sound per frame, noting where each starts for the index
// at the end.
class Riff
{
public:
    void Fourcc(const char* code) { m_data.insert(m_data.end(), code, code + 4); }
    void U32(DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            m_data.push_back(static_cast<BYTE>(v >> (8 * i)));
    }
    void U16(WORD v)
    {
        m_data.push_back(static_cast<BYTE>(v));
        m_data.push_back(static_cast<BYTE>(v >> 8));
    }
    size_t Open(const char* list, const char* type)
    {
        Fourcc(list);
        size_t at = m_data.size();
        U32(0);
        Fourcc(type);
        return at;
    }
    size_t Chunk(const char* code)
    {
        Fourcc(code);
        size_t at = m_data.size();
        U32(0);
        return at;
    }
    void Close(size_t at)
    {
        // The size leaves out the field itself and the pad byte added below, but an enclosing
        // list, closed later, counts that byte.
        DWORD size = static_cast<DWORD>(m_data.size() - at - 4);
        memcpy(&m_data[at], &size, 4);
        if (m_data.size() % 2)
            m_data.push_back(0);
    }
    void Bytes(const void* data, size_t size)
    {
        const BYTE* p = static_cast<const BYTE*>(data);
        m_data.insert(m_data.end(), p, p + size);
    }
    const std::vector<BYTE>& Data() const { return m_data; }

private:
    std::vector<BYTE> m_data;
};

void StreamHeader(Riff& r, const char* type, const char* handler, DWORD scale, DWORD rate, DWORD length,
                  DWORD sampleSize)
{
    size_t strh = r.Chunk("strh");
    r.Fourcc(type);
    r.Bytes(handler, 4);
    r.U32(0);
    r.U32(0);
    r.U32(0);
    r.U32(scale);
    r.U32(rate);
    r.U32(0);
    r.U32(length);
    r.U32(0);
    r.U32(0xFFFFFFFF);
    r.U32(sampleSize);
    r.U32(0);
    r.U32(0);
    r.Close(strh);
}

} // namespace

bool WriteTestAvi(const std::string& path, int frames)
{
    const int width = 160, height = 120, rate = 22050, perFrame = rate / 10;
    Riff r;
    size_t riff = r.Open("RIFF", "AVI ");
    size_t hdrl = r.Open("LIST", "hdrl");
    size_t avih = r.Chunk("avih");
    // Microseconds per picture; this has to agree with the 10 a second in the stream header and
    // with perFrame.
    r.U32(100000);
    r.U32(0);
    r.U32(0);
    r.U32(0x10); // has an index
    r.U32(frames);
    r.U32(0);
    r.U32(2);
    r.U32(0);
    r.U32(width);
    r.U32(height);
    for (int i = 0; i < 4; ++i)
        r.U32(0);
    r.Close(avih);
    size_t strl = r.Open("LIST", "strl");
    StreamHeader(r, "vids", "DIB ", 1, 10, frames, 0);
    size_t strf = r.Chunk("strf");
    BITMAPINFOHEADER header = {sizeof header, width, height, 1, 24, BI_RGB, width * height * 3, 0, 0, 0, 0};
    r.Bytes(&header, sizeof header);
    r.Close(strf);
    r.Close(strl);
    strl = r.Open("LIST", "strl");
    // Rate over scale is samples a second: 44100 / 2 = 22050. The length counts samples, 2205 a
    // picture.
    StreamHeader(r, "auds", "\0\0\0\0", 2, rate * 2, frames * perFrame, 2);
    strf = r.Chunk("strf");
    WAVEFORMATEX wave = {WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16, 0};
    r.Bytes(&wave, 18);
    r.Close(strf);
    r.Close(strl);
    r.Close(hdrl);
    size_t movi = r.Open("LIST", "movi");
    std::vector<size_t> offsets;
    // 160 pixels take 480 bytes, already a multiple of four, so the rows need no padding.
    std::vector<BYTE> picture(width * height * 3);
    std::vector<short> samples(perFrame);
    for (int i = 0; i < frames; ++i) {
        // A pixel is the grey of its column plus 7 a frame, wrapping at 256: column 159 in frame
        // 14 gives 257, stored as 1.
        for (size_t p = 0; p < picture.size(); ++p)
            picture[p] = static_cast<BYTE>(p / 3 % width + i * 7);
        // Offsets count from the list's type code, four bytes past its size field, so the first
        // chunk is at 4 and the second at 4 + 8 + 57600 = 57612.
        offsets.push_back(r.Data().size() - movi - 4);
        size_t chunk = r.Chunk("00db");
        r.Bytes(picture.data(), picture.size());
        r.Close(chunk);
        // 25 samples low and 25 high make a period of 50, and 22050 / 50 is 441 Hz.
        for (size_t s = 0; s < samples.size(); ++s)
            samples[s] = static_cast<short>((s / 25) % 2 ? 8000 : -8000);
        offsets.push_back(r.Data().size() - movi - 4);
        chunk = r.Chunk("01wb");
        r.Bytes(samples.data(), samples.size() * 2);
        r.Close(chunk);
    }
    r.Close(movi);
    size_t idx1 = r.Chunk("idx1");
    for (size_t n = 0; n < offsets.size(); ++n) {
        r.Fourcc(n % 2 ? "01wb" : "00db");
        r.U32(0x10);
        r.U32(static_cast<DWORD>(offsets[n]));
        r.U32(n % 2 ? static_cast<DWORD>(samples.size() * 2) : static_cast<DWORD>(picture.size()));
    }
    r.Close(idx1);
    r.Close(riff);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = fwrite(r.Data().data(), 1, r.Data().size(), file) == r.Data().size();
    // Closing flushes what is still buffered, so its failure counts too; the file is closed even
    // after a short write.
    return fclose(file) == 0 && written;
}
