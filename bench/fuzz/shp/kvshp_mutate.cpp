// Mutation driver of note library files (*.shp): real libraries (the shipped default.shp and
// libraries made here of notes of every type, kind, picture and record version), changed at
// random, loaded through the note library as the Notes page loads them, their notes painted
// as the preview paints them, and (every eighth) the library written and read back again.
//
//   kvshp_mutate <count> [seed] [library.shp ...]
//
// Every load must end (at most five seconds a library), no single allocation may be larger
// than the input plus what the largest outline of a note takes, and a library that loaded must save and load again
// with as many notes.
// Prints the executions, their rate, failures and the slowest input. Exit code 0 when every
// input passed, 1 on a failure (the input is kept as kvshp_failure.shp), 2 on bad arguments.
// A crash or a hang is a failure too: the input being read is always in kvshp_current.shp.
#include <afxwin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AppFiles.h"
#include "AppWindows.h"
#include "Options.h"
#include "Shapes/Shape.h"
#include "Shapes/ShapeFormat.h"
#include "Shapes/ShapeLibrary.h"

// ---- the largest single allocation --------------------------------------------------------

namespace
{
std::atomic<size_t> g_nLargest(0);
std::atomic<bool> g_bCounting(false);
} // namespace

void* operator new(size_t nSize)
{
    if (g_bCounting && nSize > g_nLargest)
        g_nLargest = nSize;
    void* p = ::HeapAlloc(::GetProcessHeap(), 0, nSize ? nSize : 1);
    if (p == NULL)
        throw std::bad_alloc();
    return p;
}

void operator delete(void* p) noexcept
{
    if (p != NULL)
        ::HeapFree(::GetProcessHeap(), 0, p);
}

void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}

// The notes find no Notes page here.
HWND GetShapeDialogHwnd()
{
    return NULL;
}

namespace
{

typedef std::vector<uint8_t> Bytes;

// Besides what the input holds: a note's outline may take up to a million pieces of 16 bytes
// (twice, while its region is made), whatever the size of the file that asked for the note.
const size_t ALLOCATION_SLACK = 17 * 1024 * 1024;
const DWORD HANG_MS = 5000;
const long long ROUND_TRIP_EVERY = 8; // libraries saved and loaded again

Bytes Library(const std::vector<ShapeRecord>& notes, uint32_t nCount)
{
    ShapeMemorySink sink;
    WriteShapeLibraryHeader(sink, nCount);
    for (const ShapeRecord& note : notes)
        WriteShapeRecord(sink, note);
    return sink.bytes;
}

// A 24-bit BMP of w x h in two colours.
Bytes Bitmap(int w, int h)
{
    int nRow = (w * 3 + 3) & ~3;
    Bytes bmp = {'B', 'M'};
    auto u32 = [&](uint32_t n) {
        for (int i = 0; i < 4; ++i)
            bmp.push_back((uint8_t)(n >> (8 * i)));
    };
    auto u16 = [&](uint32_t n) {
        bmp.push_back((uint8_t)n);
        bmp.push_back((uint8_t)(n >> 8));
    };
    u32(54 + nRow * h), u32(0), u32(54), u32(40), u32(w), u32(h), u16(1), u16(24), u32(0), u32(nRow * h);
    u32(3780), u32(3780), u32(0), u32(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < nRow; ++x)
            bmp.push_back(x < w * 3 && (x / 3 + y) % 7 == 0 ? 0xC0 : 0x30);
    return bmp;
}

// A 2 x 2 GIF.
Bytes Gif()
{
    return {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00,
            0x00, 0x00, 0x00, 0xFF, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
            0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x44, 0x34, 0x05, 0x00, 0x3B};
}

std::vector<Bytes> MadeSeeds()
{
    std::vector<ShapeRecord> notes;
    for (uint16_t nType = 0; nType <= 2; ++nType) {
        for (uint16_t nKind = 0; nKind <= 2; ++nKind) {
            ShapeRecord note;
            note.strName = "Note " + std::to_string(nType) + std::to_string(nKind);
            note.strText = "Text of a note";
            note.nType = nType;
            note.nKind = nKind;
            note.rectWindow = {-20 + 40 * nKind, 30 * nType, 180 + 40 * nKind, 130 + 30 * nType};
            note.rectBase = note.rectWindow;
            note.rectText = {20, 20, 180, 80};
            note.bTransparentBackground = nKind == 2;
            if (nType == 1)
                note.picture = Bitmap(60, 40);
            notes.push_back(note);
        }
    }
    ShapeRecord gif;
    gif.strName = "Gif";
    gif.rectWindow = gif.rectBase = {10, 10, 12, 12};
    gif.picture = Gif();
    notes.push_back(gif);
    ShapeRecord old;
    old.nVersion = 100;
    old.strName = "Old";
    old.rectWindow = old.rectBase = {0, 0, 100, 60};
    std::vector<Bytes> seeds;
    seeds.push_back(Library(notes, (uint32_t)notes.size()));
    seeds.push_back(Library({old, notes[0]}, 2));
    seeds.push_back(Library({notes[4]}, 0x7FFFFFFF));
    return seeds;
}

bool ReadWhole(const char* pszPath, Bytes& bytes)
{
    FILE* pFile = fopen(pszPath, "rb");
    if (pFile == NULL)
        return false;
    uint8_t buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pFile)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(pFile);
    return true;
}

bool WriteWhole(const char* pszPath, const Bytes& bytes)
{
    FILE* pFile = fopen(pszPath, "wb");
    if (pFile == NULL)
        return false;
    bool bWritten = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    return fclose(pFile) == 0 && bWritten;
}

class Mutator
{
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    Bytes Mutate(const std::vector<Bytes>& seeds)
    {
        Bytes bytes = seeds[Below(seeds.size())];
        int nRounds = 1 + (int)Below(4);
        for (int i = 0; i < nRounds; ++i)
            MutateOnce(bytes, seeds);
        return bytes;
    }

private:
    std::mt19937 m_random;

    size_t Below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(m_random) : 0; }

    void Put(Bytes& bytes, size_t nAt, uint32_t nValue, int nWidth)
    {
        for (int i = 0; i < nWidth && nAt + i < bytes.size(); ++i)
            bytes[nAt + i] = (uint8_t)(nValue >> (8 * i));
    }

    void MutateOnce(Bytes& bytes, const std::vector<Bytes>& seeds)
    {
        // Sizes and counts that readers trip over, written as 16 or 32 bits.
        static const uint32_t VALUES[] = {0,          1,          2,      3,      0x7F,    0x80,       0xFF,
                                          0x100,      0x7FFF,     0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000,
                                          0xFFFFFFFE, 0xFFFFFFFF, 100,    101,    200,     400};
        size_t nAt = Below(bytes.size() + 1);
        switch (Below(9)) {
        case 0: // a bit
            if (!bytes.empty())
                bytes[Below(bytes.size())] ^= (uint8_t)(1 << Below(8));
            break;
        case 1: // a byte
            if (!bytes.empty())
                bytes[Below(bytes.size())] = (uint8_t)Below(256);
            break;
        case 2: // a 16-bit field
            Put(bytes, nAt, VALUES[Below(sizeof VALUES / sizeof VALUES[0])], 2);
            break;
        case 3: // a 32-bit field
            Put(bytes, nAt, VALUES[Below(sizeof VALUES / sizeof VALUES[0])], 4);
            break;
        case 4: // cut short
            bytes.resize(Below(bytes.size() + 1));
            break;
        case 5: // bytes taken out
            if (nAt < bytes.size())
                bytes.erase(bytes.begin() + nAt, bytes.begin() + std::min(bytes.size(), nAt + 1 + Below(64)));
            break;
        case 6: // bytes put in
            bytes.insert(bytes.begin() + nAt, 1 + Below(64), (uint8_t)Below(256));
            break;
        case 7: { // a piece of the file again, elsewhere
            if (bytes.empty())
                break;
            size_t nFrom = Below(bytes.size()), nLength = 1 + Below(std::min<size_t>(256, bytes.size() - nFrom));
            Bytes piece(bytes.begin() + nFrom, bytes.begin() + nFrom + nLength);
            bytes.insert(bytes.begin() + Below(bytes.size() + 1), piece.begin(), piece.end());
            break;
        }
        default: { // the end of another library
            const Bytes& other = seeds[Below(seeds.size())];
            size_t nFrom = Below(other.size() + 1);
            bytes.resize(nAt);
            bytes.insert(bytes.end(), other.begin() + nFrom, other.end());
            break;
        }
        }
    }
};

// Paints every note of the library as the Notes page's preview does.
void PaintPreviews(CShapeLibrary& library)
{
    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 88, 51);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (int i = 0; i < library.GetCount(); ++i)
        CShape::StretchShapeTransparent(CRect(0, 0, 88, 51), library.GetShape(i), &dc);
    dc.SelectObject(pOld);
}

struct Run {
    long long nExecutions = 0;
    long long nFailures = 0;
    double dSlowestMs = 0;
    Bytes slowest;
};

// One input through the library: loaded, painted, and (bRoundTrip) saved and loaded again.
// Empty text when it passed, else what went wrong.
std::string Check(const Bytes& input, const CString& strCurrent, const CString& strAgain, bool bRoundTrip)
{
    CShapeLibrary library;
    g_nLargest = 0;
    g_bCounting = true;
    BOOL bLoaded = library.Load(strCurrent);
    if (bLoaded)
        PaintPreviews(library);
    g_bCounting = false;
    if (g_nLargest > input.size() + ALLOCATION_SLACK)
        return "an allocation of " + std::to_string(g_nLargest) + " bytes for " + std::to_string(input.size());
    if (!bLoaded || library.GetCount() == 0 || !bRoundTrip)
        return std::string();
    int nNotes = library.GetCount();
    if (!library.Save2(strAgain))
        return "a loaded library did not save";
    CShapeLibrary again;
    if (!again.Load(strAgain) || again.GetCount() != nNotes)
        return "a saved library did not load again whole";
    return std::string();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || atoll(argv[1]) <= 0) {
        fprintf(stderr, "usage: kvshp_mutate <count> [seed] [library.shp ...]\n");
        return 2;
    }
    long long nCount = atoll(argv[1]);
    unsigned nSeed = argc > 2 ? (unsigned)strtoul(argv[2], NULL, 10) : 1;
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    g_Options.Init();
    AppSetUnattended(TRUE); // boxes of damaged pictures go to the log

    std::vector<Bytes> seeds = MadeSeeds();
    std::vector<std::string> files;
    for (int i = 3; i < argc; ++i)
        files.push_back(argv[i]);
    if (files.empty())
        files.push_back((LPCTSTR)(GetAppFolder() + _T("\\default.shp")));
    for (const std::string& file : files) {
        Bytes bytes;
        if (!ReadWhole(file.c_str(), bytes)) {
            fprintf(stderr, "kvshp_mutate: cannot read %s\n", file.c_str());
            return 2;
        }
        seeds.push_back(bytes);
    }

    const CString strCurrent = _T("kvshp_current.shp"), strAgain = _T("kvshp_again.shp");
    // A load that does not end is a failure: the watchdog ends the run and says so.
    std::atomic<long long> nStarted(0), nFinished(0);
    std::thread watchdog([&] {
        long long nSeen = -1;
        DWORD dwSince = ::GetTickCount();
        while (nFinished < nCount) {
            ::Sleep(200);
            long long nNow = nStarted;
            if (nNow != nSeen) {
                nSeen = nNow;
                dwSince = ::GetTickCount();
            } else if (nFinished<nStarted&& ::GetTickCount() - dwSince> HANG_MS) {
                printf("hang: input %lld did not load in %u ms (kept as kvshp_current.shp)\n", nNow, (unsigned)HANG_MS);
                fflush(stdout);
                ::ExitProcess(1);
            }
        }
    });

    Mutator mutator(nSeed);
    Run run;
    auto start = std::chrono::steady_clock::now();
    for (long long i = 0; i < nCount; ++i) {
        Bytes input = i < (long long)seeds.size() ? seeds[(size_t)i] : mutator.Mutate(seeds);
        if (!WriteWhole(strCurrent, input)) {
            fprintf(stderr, "kvshp_mutate: cannot write %s\n", (LPCTSTR)strCurrent);
            return 2;
        }
        nStarted = i + 1;
        auto before = std::chrono::steady_clock::now();
        std::string strProblem = Check(input, strCurrent, strAgain, i % ROUND_TRIP_EVERY == 0);
        double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        nFinished = i + 1;
        run.nExecutions++;
        if (dMs > run.dSlowestMs) {
            run.dSlowestMs = dMs;
            run.slowest = input;
        }
        if (!strProblem.empty()) {
            run.nFailures++;
            WriteWhole("kvshp_failure.shp", input);
            printf("failure at input %lld: %s (kept as kvshp_failure.shp)\n", i, strProblem.c_str());
            break;
        }
        // Now and then the windows' temporary objects go, as at the program's idle time.
        if (i % 64 == 0)
            CWnd::DeleteTempMap();
    }
    double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    nFinished = nCount;
    watchdog.join();
    WriteWhole("kvshp_slowest.shp", run.slowest);
    printf("libraries %lld, failures %lld, hangs 0, %.0f per second, slowest %.1f ms (%u bytes, kept as "
           "kvshp_slowest.shp)\n",
           run.nExecutions, run.nFailures, dSeconds > 0 ? run.nExecutions / dSeconds : 0.0, run.dSlowestMs,
           (unsigned)run.slowest.size());
    ::DeleteFileA(strCurrent);
    ::DeleteFileA(strAgain);
    return run.nFailures ? 1 : 0;
}
