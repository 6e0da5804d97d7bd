// fuzz_images: mutation runs over Pellwick's loaders of outside input: every image format
// through the image layer (with Pellwick's icon decoder) and language files through their
// parser, all in one process.
//
//   fuzz_images <cases per format> [seed] [format ...]
//
// Each case mutates a valid seed file of its format (bit flips, bytes set to edge values,
// 32-bit fields made huge, cut files, repeated and dropped spans) and loads it from memory.
// Prints, per format, the cases run, how many loaded, the slowest case; a case slower than
// the hang limit (5 s) ends the run with 2. A crash ends the process.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BTImage.h"
#include "GifWriter.h"
#include "IconFile.h"
#include "LanguageFile.h"

namespace
{

// The same seed and arguments give the same cases. One generator runs through all the formats, so
// naming fewer of them changes the cases of the later ones. A state of zero would stay zero
// through every shift and xor, so main puts 1 in its place.
struct Rng {
    unsigned long long s;
    unsigned Next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return (unsigned)(s >> 16);
    }
    // Gives 0 to n - 1. An n of 0 gives 0 instead of a division by zero, and leaves the state as
    // it was.
    unsigned Below(unsigned n) { return n ? Next() % n : 0; }
};

// The odd size is useful: 23 pixels of 3 bytes make rows of 69 bytes, which a format with rows
// aligned to four bytes, such as BMP, has to pad to 72.
BTCImageData SeedPicture(int bpp)
{
    BTCImageData image;
    image.Create(23, 17, 24);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            BYTE* p = image.GetBits(0, y) + 3 * x;
            p[0] = (BYTE)(x * 11), p[1] = (BYTE)(y * 15), p[2] = (BYTE)((x + y) * 5);
        }
    if (bpp <= 8)
        image.Quantize(bpp);
    return image;
}

// A format without an encoder gives an empty result, and the outcome of Encode is not looked at
// here: main finds a bad seed by loading it before any mutation.
std::vector<BYTE> EncodeWith(const char* pszFormat, const BTCImageData& image, BTCEncoderOptions* pOptions)
{
    BTICodec* pCodec = BTCImageObject::GetCodec(BTCImageObject::GetCodecIdFromFormat(pszFormat, BTCODEC_ENCODERS));
    BTCMemoryStream out;
    if (pCodec)
        pCodec->Encode(&out, image, NULL, pOptions);
    return out.Written();
}

// Goes through a file in the temp folder because Save takes a path. Type 1 makes an icon, 2 a
// cursor. The bitmap must outlive Create, as build carries just its handle. If Create or Save
// fails, the result is empty.
std::vector<BYTE> IconSeed(int nType)
{
    BTCImageData image = SeedPicture(24);
    HBITMAP hBitmap = image.GetBitmap();
    CIconFile icon;
    IconBuild build;
    build.hBitmap = hBitmap;
    build.bIcon = nType == 1;
    build.nWidth = build.nHeight = 16;
    build.bTransparent = true;
    build.xHotSpot = 3;
    std::vector<BYTE> bytes;
    char szPath[MAX_PATH];
    GetTempPathA(MAX_PATH, szPath);
    strcat(szPath, nType == 1 ? "fuzz_seed.ico" : "fuzz_seed.cur");
    if (icon.Create(build) && icon.Save(szPath, nType, 16)) {
        HANDLE h = CreateFileA(szPath, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
        DWORD n = GetFileSize(h, NULL), nRead = 0;
        bytes.resize(n);
        ReadFile(h, &bytes[0], n, &nRead, NULL);
        CloseHandle(h);
        DeleteFileA(szPath);
    }
    DeleteObject(hBitmap);
    return bytes;
}

// The name is the label in the output, the word matched against the command line and, for "lan",
// what sends the bytes to the language parser in Load.
struct Seed {
    std::string strName;
    std::vector<BYTE> bytes;
};

std::vector<Seed> Seeds()
{
    std::vector<Seed> seeds;
    BTCEncoderOptions rle, interlaced, packbits, lossy;
    rle.SetOption(0, true);
    interlaced.SetOption(9, true);
    packbits.SetOption(5, 32773);
    lossy.SetOption(0, true);
    lossy.SetOption(1, 0.1);
    seeds.push_back({"bmp", EncodeWith("BMP", SeedPicture(24), NULL)});
    seeds.push_back({"bmp-rle8", EncodeWith("BMP", SeedPicture(8), &rle)});
    seeds.push_back({"bmp-rle4", EncodeWith("BMP", SeedPicture(4), &rle)});
    seeds.push_back({"jpeg", EncodeWith("JPEG", SeedPicture(24), NULL)});
    seeds.push_back({"png", EncodeWith("PNG", SeedPicture(24), &interlaced)});
    seeds.push_back({"png-palette", EncodeWith("PNG", SeedPicture(8), NULL)});
    seeds.push_back({"tiff", EncodeWith("TIFF", SeedPicture(24), &packbits)});
    seeds.push_back({"tga", EncodeWith("TGA", SeedPicture(24), NULL)});
    seeds.push_back({"jp2", EncodeWith("JP2", SeedPicture(24), &lossy)});
    seeds.push_back({"jpc", EncodeWith("JPC", SeedPicture(24), &lossy)});
    std::vector<BYTE> indices, palette, gif;
    std::vector<BYTE> rgb(23 * 17 * 3);
    // The values wrap at 256, which gives the 391 pixels 256 different colours.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (BYTE)(i * 7);
    PrepareGifPixels(&rgb[0], 23, 17, 64, false, indices, palette);
    EncodeGif(indices, 23, 17, palette, 64, true, 3, gif);
    seeds.push_back({"gif", gif});
    seeds.push_back({"ico", IconSeed(1)});
    seeds.push_back({"cur", IconSeed(2)});
    // The second [Menu] opens before the first has ended, so the seed holds a nested menu, and
    // "&Bearbeiten" is back in the outer one. The doubled backslashes put a plain backslash into
    // the text, before a comma and before a t.
    const char* pszLan = "# seed\n[Strings]\n59217, Bild\\, leider\n59235, %s Taste\n[End]\n[Dialog]\n211\nSprache\n"
                         "1255, Sprache:\n[End]\n[Menu]\n128\n0, 0, &Datei\n[Menu]\n0, 57601, &Offnen\\tStrg+O\n"
                         "[End]\n1, 0, &Bearbeiten\n[End]\n";
    seeds.push_back({"lan", std::vector<BYTE>(pszLan, pszLan + strlen(pszLan))});
    return seeds;
}

// Up to six changes are stacked. A cut at 0 or a dropped span can empty the data, which ends the
// rounds early, so "at" is a valid index in every round. Some rounds change nothing, so a case may
// equal its seed.
void Mutate(std::vector<BYTE>& data, Rng& rng)
{
    static const BYTE EDGES[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE, 0x40};
    int nRounds = 1 + (int)rng.Below(6);
    for (int r = 0; r < nRounds && !data.empty(); ++r) {
        size_t n = data.size(), at = rng.Below((unsigned)n);
        switch (rng.Below(7)) {
        case 0:
            data[at] ^= (BYTE)(1 << rng.Below(8));
            break;
        case 1:
            data[at] = EDGES[rng.Below(sizeof(EDGES))];
            break;
        case 2: // a huge or negative 32-bit field
            if (at + 4 <= n) {
                // Either 0xFFFFFFB1 to 0xFFFFFFF0, which is -79 to -16 when read as signed, or
                // 0x7FFF0000 to 0x7FFFFFFF, the top of the positive range. The field may start at
                // any offset, hence the memcpy.
                DWORD v = rng.Below(2) ? 0xFFFFFFF0u - rng.Below(64) : 0x7FFF0000u + rng.Below(0x10000);
                memcpy(&data[at], &v, 4);
            }
            break;
        case 3: // cut
            data.resize(at);
            break;
        case 4: { // repeat a span
            // A span that would pass the end is skipped, not shortened, so six rounds add at most
            // 6 * 64 = 384 bytes.
            size_t len = 1 + rng.Below(64);
            if (at + len <= n && n < (1u << 20))
                data.insert(data.begin() + at, data.begin() + at, data.begin() + at + len);
            break;
        }
        case 5: { // drop a span
            size_t len = 1 + rng.Below(32);
            // Here the span is shortened to fit: with n = 100, at = 95 and len = 20, the last five
            // bytes go.
            data.erase(data.begin() + at, data.begin() + (at + len < n ? at + len : n));
            break;
        }
        default:
            data[at] = (BYTE)rng.Next();
        }
    }
}

// False means the input was refused, which is a normal outcome for a mutated case. Empty data gets
// a pointer of its own, since an empty vector has no element 0 to point to.
bool Load(const Seed& seed, const std::vector<BYTE>& data)
{
    if (seed.strName == "lan") {
        CLanguageFile file;
        return file.Parse(data.empty() ? "" : (const char*)&data[0], data.size()) == CLanguageFile::OK;
    }
    BTCMemoryStream in(data.empty() ? NULL : &data[0], (DWORD)data.size());
    BTCImageObject object;
    // The GIF decoder walks every frame to count them, whichever it is asked for.
    BTCDecoderOptionsGIF options;
    return object.Load(&in, &options) >= 0 && object.GetObjectDataPtr()->IsLoaded();
}

} // namespace

int main(int argc, char** argv)
{
    long nCases = argc > 1 ? atol(argv[1]) : 1000;
    // Base 0 lets the seed be written in decimal or, with 0x, in hexadecimal.
    Rng rng = {argc > 2 ? strtoull(argv[2], NULL, 0) : 0x9E3779B97F4A7C15ull};
    if (rng.s == 0)
        rng.s = 1;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // Has to come before the first Load of an icon or cursor, which the image layer decodes
    // through this codec.
    RegisterIconCodec();
    std::vector<Seed> seeds = Seeds();
    int nStatus = 0;
    for (const Seed& seed : seeds) {
        // Without named formats all of them run; a name that matches no seed is passed over
        // silently.
        bool bWanted = argc <= 3;
        for (int i = 3; i < argc; ++i)
            bWanted = bWanted || seed.strName == argv[i];
        if (!bWanted)
            continue;
        // The unchanged seed must load first, or its mutations would mostly be refused early and
        // test little. A failure makes the exit code 1, but the other formats still run.
        if (seed.bytes.empty() || !Load(seed, seed.bytes)) {
            printf("%-12s seed does not load\n", seed.strName.c_str());
            nStatus = 1;
            continue;
        }
        long nLoaded = 0;
        double dSlowest = 0;
        DWORD nStart = GetTickCount();
        for (long k = 0; k < nCases; ++k) {
            // Each case starts from the seed again, so changes do not pile up from case to case.
            std::vector<BYTE> data = seed.bytes;
            Mutate(data, rng);
            auto t0 = std::chrono::steady_clock::now();
            nLoaded += Load(seed, data) ? 1 : 0;
            double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (dMs > dSlowest)
                dSlowest = dMs;
            // Judged once Load has returned. The formats after this one are not run.
            if (dMs > 5000) {
                printf("%-12s case %ld took %.0f ms: a hang\n", seed.strName.c_str(), k, dMs);
                return 2;
            }
        }
        double dTotal = (GetTickCount() - nStart) / 1000.0;
        printf("%-12s cases %ld loaded %ld refused %ld slowest %.1f ms total %.1f s\n", seed.strName.c_str(), nCases,
               nLoaded, nCases - nLoaded, dSlowest, dTotal);
        // Flushed per format so that a crash in a later one does not lose this line when the
        // output goes to a file or pipe.
        fflush(stdout);
    }
    return nStatus;
}
