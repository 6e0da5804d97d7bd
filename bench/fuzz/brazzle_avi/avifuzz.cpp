// Mutation driver of Brazzle's Video for Windows reader: small AVI files of every kind
// the reader takes (24-bit, 8-bit with a palette, 32-bit with channel masks, MS-RLE
// compressed, with 16-bit, 8-bit stereo and no sound), written here through the AVI file
// library, changed at random and read back with CVideoReaderVfw in this one process, each
// readable one then encoded into a movie.
//
//   brazzle_avifuzz <count> [seed] [folder]
//
// A mutated file may be refused or read in part, but the reader and the encoder must not
// crash or hang, the pictures they hand out must have the size the reader gave, and
// every movie the encoder finishes must read back as a whole movie. Exit code 0 when all
// files passed, 1 on a wrong answer (the file is kept as avifuzz-failed.avi in the
// folder), 2 on bad arguments or a folder that cannot be written. Each case is written
// to avifuzz-case.avi before it is read, so that a crash leaves it behind.
#include <windows.h>
#include <vfw.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BitmapEx.h"
#include "SwfMovie.h"
#include "Video2Swf.h"
#include "VideoReaderVfw.h"

namespace
{

using Bytes = std::vector<uint8_t>;

struct SeedKind {
    const char* name;
    int width, height, bits, frames;
    DWORD compression; // BI_RGB, BI_BITFIELDS or BI_RLE8
    int channels, sampleBits, rate;
};

const SeedKind kSeeds[] = {
    {"rgb24 with 16-bit sound", 33, 17, 24, 6, BI_RGB, 1, 16, 11025},
    {"palette with 8-bit stereo", 17, 9, 8, 4, BI_RGB, 2, 8, 22050},
    {"masks without sound", 8, 8, 32, 3, BI_BITFIELDS, 0, 0, 0},
    {"rle8 with 16-bit stereo", 24, 12, 8, 5, BI_RLE8, 2, 16, 44100},
};

// One frame's pixels: a moving pattern, so that frames differ.
Bytes Pixels(const SeedKind& k, int frame)
{
    size_t pitch = ((static_cast<size_t>(k.width) * k.bits + 31) / 32) * 4;
    Bytes pixels(pitch * k.height);
    for (int y = 0; y < k.height; ++y)
        for (size_t x = 0; x < pitch; ++x)
            pixels[y * pitch + x] = static_cast<uint8_t>((x * 7 + y * 13 + frame * 29) & (k.bits == 8 ? 15 : 255));
    return pixels;
}

// MS-RLE: runs of one colour per row, an end of line after each row, an end of bitmap.
Bytes Rle8(const SeedKind& k, const Bytes& pixels)
{
    size_t pitch = (static_cast<size_t>(k.width) + 3) & ~size_t(3);
    Bytes out;
    for (int y = 0; y < k.height; ++y) {
        for (int x = 0; x < k.width;) {
            int run = 1;
            while (x + run < k.width && run < 255 && pixels[y * pitch + x + run] == pixels[y * pitch + x])
                ++run;
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(pixels[y * pitch + x]);
            x += run;
        }
        out.push_back(0);
        out.push_back(y + 1 == k.height ? 1 : 0);
    }
    return out;
}

bool ReadFile(const std::wstring& path, Bytes& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return false;
    bytes.clear();
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

bool WriteFile(const std::wstring& path, const Bytes& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Writes a seed through the AVI file library and returns its bytes. Both streams are
// made before anything is written (the library takes no new stream after that).
bool MakeSeed(const SeedKind& k, const std::wstring& path, Bytes& bytes)
{
    DeleteFileW(path.c_str());
    PAVIFILE file = nullptr;
    if (AVIFileOpenW(&file, path.c_str(), OF_CREATE | OF_WRITE, nullptr) != 0)
        return false;
    AVISTREAMINFOW vi = {};
    vi.fccType = streamtypeVIDEO;
    vi.fccHandler = k.compression == BI_RLE8 ? mmioFOURCC('m', 'r', 'l', 'e') : mmioFOURCC('D', 'I', 'B', ' ');
    vi.dwScale = 1;
    vi.dwRate = 10;
    SetRect(&vi.rcFrame, 0, 0, k.width, k.height);
    PAVISTREAM video = nullptr, sound = nullptr;
    bool ok = AVIFileCreateStreamW(file, &video, &vi) == 0;
    Bytes format(sizeof(BITMAPINFOHEADER) + (k.bits == 8 ? 256 * 4 : 0) + (k.compression == BI_BITFIELDS ? 12 : 0));
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(format.data());
    h->biSize = sizeof *h;
    h->biWidth = k.width;
    h->biHeight = k.height;
    h->biPlanes = 1;
    h->biBitCount = static_cast<WORD>(k.bits);
    h->biCompression = k.compression;
    if (k.bits == 8) {
        h->biClrUsed = 256;
        for (int i = 0; i < 256; ++i) {
            uint8_t* q = format.data() + sizeof *h + 4 * i;
            q[0] = static_cast<uint8_t>(i * 16);
            q[1] = static_cast<uint8_t>(255 - i * 8);
            q[2] = static_cast<uint8_t>(i * 40);
        }
    }
    if (k.compression == BI_BITFIELDS) {
        const uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
        std::memcpy(format.data() + sizeof *h, masks, sizeof masks);
    }
    ok = ok && AVIStreamSetFormat(video, 0, format.data(), static_cast<LONG>(format.size())) == 0;
    WAVEFORMATEX wave = {};
    if (ok && k.channels) {
        wave.wFormatTag = WAVE_FORMAT_PCM;
        wave.nChannels = static_cast<WORD>(k.channels);
        wave.nSamplesPerSec = static_cast<DWORD>(k.rate);
        wave.wBitsPerSample = static_cast<WORD>(k.sampleBits);
        wave.nBlockAlign = static_cast<WORD>(k.channels * k.sampleBits / 8);
        wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
        AVISTREAMINFOW ai = {};
        ai.fccType = streamtypeAUDIO;
        ai.dwScale = wave.nBlockAlign;
        ai.dwRate = wave.nAvgBytesPerSec;
        ai.dwSampleSize = wave.nBlockAlign;
        ok = AVIFileCreateStreamW(file, &sound, &ai) == 0 && AVIStreamSetFormat(sound, 0, &wave, sizeof wave) == 0;
    }
    for (int f = 0; ok && f < k.frames; ++f) {
        Bytes pixels = Pixels(k, f);
        if (k.compression == BI_RLE8)
            pixels = Rle8(k, pixels);
        ok = AVIStreamWrite(video, f, 1, pixels.data(), static_cast<LONG>(pixels.size()), AVIIF_KEYFRAME, nullptr,
                            nullptr) == 0;
    }
    if (ok && sound) {
        long samples = k.rate * k.frames / 10;
        Bytes data(static_cast<size_t>(samples) * wave.nBlockAlign);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>((i * 37) >> 2);
        ok = AVIStreamWrite(sound, 0, samples, data.data(), static_cast<LONG>(data.size()), 0, nullptr, nullptr) == 0;
    }
    if (sound)
        AVIStreamRelease(sound);
    if (video)
        AVIStreamRelease(video);
    AVIFileRelease(file);
    return ok && ReadFile(path, bytes) && !bytes.empty();
}

// Where the fields worth aiming at lie: the headers, formats and chunk sizes.
std::vector<size_t> FieldOffsets(const Bytes& b)
{
    std::vector<size_t> offsets;
    for (size_t i = 0; i + 8 <= b.size(); ++i) {
        const char* tag = reinterpret_cast<const char*>(&b[i]);
        bool known = !std::memcmp(tag, "strf", 4) || !std::memcmp(tag, "strh", 4) || !std::memcmp(tag, "avih", 4) ||
                     !std::memcmp(tag, "idx1", 4) || !std::memcmp(tag, "LIST", 4) || !std::memcmp(tag, "00dc", 4) ||
                     !std::memcmp(tag, "00db", 4) || !std::memcmp(tag, "01wb", 4) || !std::memcmp(tag, "RIFF", 4);
        if (!known)
            continue;
        // The chunk's size, and its first words.
        for (size_t at = i + 4; at < i + 64 && at + 4 <= b.size(); at += 2)
            offsets.push_back(at);
    }
    return offsets;
}

class Mutator
{
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    Bytes Mutate(const Bytes& seed, const std::vector<size_t>& fields)
    {
        Bytes b = seed;
        int changes = 1 + Below(4);
        for (int c = 0; c < changes && !b.empty(); ++c) {
            switch (Below(6)) {
            case 0: // bits
                for (int i = 1 + Below(8); i > 0; --i)
                    b[Below(b.size())] ^= static_cast<uint8_t>(1u << Below(8));
                break;
            case 1: // a byte
                b[Below(b.size())] = Interesting8();
                break;
            case 2: // a field aimed at, 16 or 32 bits
            case 3: {
                if (fields.empty())
                    break;
                size_t at = fields[Below(fields.size())];
                uint32_t v = Interesting32();
                int width = Below(2) ? 4 : 2;
                for (int i = 0; i < width && at + i < b.size(); ++i)
                    b[at + i] = static_cast<uint8_t>(v >> (8 * i));
                break;
            }
            case 4: // cut short
                b.resize(Below(b.size()) + 1);
                break;
            case 5: { // a range taken out or repeated
                size_t from = Below(b.size()), length = 1 + Below(std::min<size_t>(256, b.size() - from));
                if (Below(2))
                    b.erase(b.begin() + static_cast<ptrdiff_t>(from),
                            b.begin() + static_cast<ptrdiff_t>(from + length));
                else
                    b.insert(b.begin() + static_cast<ptrdiff_t>(from), b.begin() + static_cast<ptrdiff_t>(from),
                             b.begin() + static_cast<ptrdiff_t>(from + length));
                break;
            }
            }
        }
        return b;
    }

private:
    size_t Below(size_t n) { return n ? static_cast<size_t>(m_random() % n) : 0; }
    uint8_t Interesting8()
    {
        static const uint8_t values[] = {0, 1, 0x7F, 0x80, 0xFF, 8, 16, 24, 32};
        return values[Below(sizeof values)];
    }
    uint32_t Interesting32()
    {
        static const uint32_t values[] = {0,          1,          2,          3,          8,          9,
                                          16,         24,         32,         255,        256,        1000,
                                          65535,      65536,      192001,     2508900,    0x7FFFFFFF, 0x80000000,
                                          0xFFFFFFFF, 0xFFFFFFFE, 0x40000000, 0x10000001, 100000,     3277};
        return Below(4) ? values[Below(sizeof values / sizeof values[0])] : static_cast<uint32_t>(m_random());
    }
    std::mt19937 m_random;
};

struct Tally {
    long refused = 0, read = 0, cutShort = 0, movies = 0, setupRefused = 0;
};

// Reads one file as Brazzle does; false when an answer is wrong.
bool Check(const std::wstring& path, Tally& tally)
{
    CVideoReaderVfw reader;
    if (!reader.Open(path.c_str())) {
        ++tally.refused;
        return true;
    }
    ++tally.read;
    if (reader.GetWidth() <= 0 || reader.GetHeight() <= 0)
        return false;
    SwfOptions options;
    options.frameRate = 10;
    options.keyFrameTime = 2;
    options.colorDepth = (tally.read % 3) ? 32 : 16;
    options.sampleRate = 11025;
    options.audioBitrate = 16;
    options.sound = 1;
    options.noPlayer = 1;
    CVideo2Swf encoder(1);
    if (!encoder.Setup(&reader, options)) {
        ++tally.setupRefused;
        return reader.GetWidth() > CVideo2Swf::kMaxPictureSide || reader.GetHeight() > CVideo2Swf::kMaxPictureSide;
    }
    Bytes movie;
    char piece[CVideo2Swf::kPieceBytes];
    // A damaged index may claim many frames: a few hundred are enough to judge them.
    while (long n = encoder.Read(piece, sizeof piece)) {
        movie.insert(movie.end(), piece, piece + n);
        if (reader.GetFrameIndex() > 300)
            break;
    }
    if (!encoder.IsFinished()) {
        ++tally.cutShort;
        return true;
    }
    ++tally.movies;
    for (int i = 0; i < 4; ++i)
        movie[4 + i] = static_cast<uint8_t>(encoder.BytesWritten() >> (8 * i));
    swf::Movie parsed;
    return swf::ReadMovie(movie, parsed) == swf::ReadResult::Ok && parsed.frame.xmax == reader.GetWidth() * 20 &&
           parsed.frame.ymax == reader.GetHeight() * 20;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: brazzle_avifuzz <count> [seed] [folder]\n");
        return 2;
    }
    long count = std::atol(argv[1]);
    unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = temp;
    if (argc > 3) {
        folder.assign(argv[3], argv[3] + std::strlen(argv[3]));
        folder += L"\\";
    }
    AVIFileInit();
    std::vector<Bytes> seeds;
    std::vector<std::vector<size_t>> fields;
    for (const SeedKind& kind : kSeeds) {
        Bytes bytes;
        if (!MakeSeed(kind, folder + L"avifuzz-seed.avi", bytes)) {
            std::fprintf(stderr, "cannot write the seed '%s' in the folder\n", kind.name);
            AVIFileExit();
            return 2;
        }
        seeds.push_back(bytes);
        fields.push_back(FieldOffsets(bytes));
    }
    // The seeds themselves first: they must make whole movies.
    Tally tally;
    std::wstring path = folder + L"avifuzz-case.avi";
    Mutator mutator(seed);
    int result = 0;
    for (long i = 0; i < count + static_cast<long>(seeds.size()); ++i) {
        size_t which = static_cast<size_t>(i) % seeds.size();
        bool plain = i < static_cast<long>(seeds.size());
        Bytes file = plain ? seeds[which] : mutator.Mutate(seeds[which], fields[which]);
        if (!WriteFile(path, file)) {
            std::fprintf(stderr, "cannot write the case file\n");
            result = 2;
            break;
        }
        long movies = tally.movies;
        bool ok = Check(path, tally);
        if (plain && tally.movies == movies)
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "case %ld (seed %u, from '%s') answered wrong; kept as avifuzz-failed.avi\n", i, seed,
                         kSeeds[which].name);
            WriteFile(folder + L"avifuzz-failed.avi", file);
            result = 1;
            break;
        }
    }
    DeleteFileW(path.c_str());
    DeleteFileW((folder + L"avifuzz-seed.avi").c_str());
    AVIFileExit();
    std::printf("%ld files: %ld refused, %ld read (%ld refused by the encoder, %ld cut short, %ld whole movies)\n",
                count + static_cast<long>(seeds.size()), tally.refused, tally.read, tally.setupRefused, tally.cutShort,
                tally.movies);
    return result;
}
