// FuzzMain.cpp: the mutation loop that every driver of bench/fuzz/ runs.
//
//   fuzz_<name>.exe [--runs N] [--seed N] [--corpus FOLDER]... [--out FOLDER]
//                   [--timeout SECONDS] [--max-len BYTES] [--replay FILE|FOLDER]...
//                   [--keep-current 1]
//
// Every seed file of the corpus folders runs first, then mutations of the inputs kept so
// far, until N inputs (seeds included, default 1,000,000) have run. An input that reaches
// an edge of the instrumented code that no input reached before joins the inputs kept. The
// last line on stdout is the result (FuzzRun.h); a crash or hang ends the run early with
// exit code 70 or 71 after a "finding:" line that names the file holding the input. With
// --replay only the inputs given run, once each, with their times. --keep-current 1 writes
// each input to <out>/current.bin before it runs, for a process that ends in a way no
// finding reports (a system library that corrupts memory and takes the fault handler down).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCoverage.h"
#include "FuzzDriver.h"
#include "FuzzMutator.h"
#include "FuzzRun.h"

namespace
{

struct Arguments {
    unsigned long long nRuns = 1000000;
    unsigned long long nSeed = 0; // 0: from the clock
    std::vector<std::string> corpus, replay;
    std::string strOut;
    unsigned nTimeout = 10;
    size_t nMaxSize = 0; // 0: the driver's
    bool bKeepCurrent = false;
};

const size_t MAX_KEPT = 8192;       // inputs kept in memory
const size_t MAX_FILE = 16 << 20;   // longest seed read
const double PROGRESS_SECONDS = 30; // a line on stderr this often

bool IsFolder(const std::string& strPath)
{
    DWORD nAttributes = GetFileAttributesA(strPath.c_str());
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file's bytes, at most MAX_FILE of them; false when it cannot be read.
bool ReadFileBytes(const std::string& strPath, FuzzBytes& bytes)
{
    HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD nSize = GetFileSize(hFile, NULL);
    if (nSize > MAX_FILE)
        nSize = MAX_FILE;
    bytes.resize(nSize);
    DWORD nRead = 0;
    bool bRead = nSize == 0 || (ReadFile(hFile, bytes.data(), nSize, &nRead, NULL) && nRead == nSize);
    CloseHandle(hFile);
    return bRead;
}

// The files of a folder (not its subfolders) in name order, or the one file named.
std::vector<std::string> FilesOf(const std::string& strPath)
{
    std::vector<std::string> files;
    if (!IsFolder(strPath)) {
        files.push_back(strPath);
        return files;
    }
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((strPath + "/*").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(strPath + "/" + found.cFileName);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    std::sort(files.begin(), files.end());
    return files;
}

void MakeFolders(const std::string& strPath)
{
    for (size_t i = 3; i <= strPath.size(); ++i)
        if (i == strPath.size() || strPath[i] == '/' || strPath[i] == '\\')
            CreateDirectoryA(strPath.substr(0, i).c_str(), NULL);
}

void Usage()
{
    fprintf(stderr,
            "usage: fuzz_%s [--runs N] [--seed N] [--corpus FOLDER]... [--out FOLDER] [--timeout SECONDS]\n"
            "       [--max-len BYTES] [--replay FILE|FOLDER]... [--keep-current 1]\n",
            g_run.strName.c_str());
    exit(1);
}

Arguments ParseArguments(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        std::string strName = argv[i];
        if (i + 1 >= argc)
            Usage();
        const char* pszValue = argv[++i];
        if (strName == "--runs")
            args.nRuns = strtoull(pszValue, NULL, 10);
        else if (strName == "--seed")
            args.nSeed = strtoull(pszValue, NULL, 10);
        else if (strName == "--corpus")
            args.corpus.push_back(pszValue);
        else if (strName == "--out")
            args.strOut = pszValue;
        else if (strName == "--timeout")
            args.nTimeout = static_cast<unsigned>(strtoul(pszValue, NULL, 10));
        else if (strName == "--max-len")
            args.nMaxSize = static_cast<size_t>(strtoull(pszValue, NULL, 10));
        else if (strName == "--replay")
            args.replay.push_back(pszValue);
        else if (strName == "--keep-current")
            args.bKeepCurrent = strtoul(pszValue, NULL, 10) != 0;
        else
            Usage();
    }
    return args;
}

// The driver's name from the program's: fuzz_settings.exe is "settings".
std::string DriverName(const char* pszProgram)
{
    std::string strName = pszProgram;
    size_t nSlash = strName.find_last_of("/\\");
    if (nSlash != std::string::npos)
        strName.erase(0, nSlash + 1);
    if (strName.size() > 4 && _stricmp(strName.c_str() + strName.size() - 4, ".exe") == 0)
        strName.resize(strName.size() - 4);
    if (strName.compare(0, 5, "fuzz_") == 0)
        strName.erase(0, 5);
    return strName;
}

// The scratch folder emptied of what an earlier run left there.
void EmptyScratch()
{
    const std::string& strScratch = FuzzScratchFolder();
    for (const std::string& strFile : FilesOf(strScratch))
        DeleteFileA(strFile.c_str());
}

class CLoop
{
public:
    CLoop(const Arguments& args, const FuzzSettings& settings)
        : m_args(args), m_random(args.nSeed), m_mutator(m_random, settings.tokens),
          m_nMaxSize(args.nMaxSize ? args.nMaxSize : settings.nMaxSize)
    {
        memset(m_edges, 0, sizeof m_edges);
    }

    void LoadSeeds()
    {
        for (const std::string& strFolder : m_args.corpus)
            for (const std::string& strFile : FilesOf(strFolder)) {
                FuzzBytes bytes;
                if (ReadFileBytes(strFile, bytes))
                    m_kept.push_back(bytes);
                else
                    fprintf(stderr, "fuzz_%s: cannot read %s\n", g_run.strName.c_str(), strFile.c_str());
            }
        g_run.nSeeds = m_kept.size();
    }

    void RunSeeds()
    {
        for (size_t i = 0; i < m_kept.size() && g_run.nExecutions < m_args.nRuns; ++i)
            Run(m_kept[i]);
        if (m_kept.empty())
            m_kept.push_back(FuzzBytes());
    }

    void Mutate()
    {
        double dNextProgress = FuzzSeconds() + PROGRESS_SECONDS;
        FuzzBytes input;
        while (g_run.nExecutions < m_args.nRuns) {
            input = Pick();
            m_mutator.Mutate(input, m_nMaxSize, &Pick());
            if (Run(input) && m_kept.size() < MAX_KEPT) {
                m_kept.push_back(input);
                ++g_run.nFound;
            }
            if (FuzzSeconds() > dNextProgress) {
                dNextProgress += PROGRESS_SECONDS;
                fprintf(stderr, "fuzz_%s: %llu executions, %u inputs kept\n", g_run.strName.c_str(),
                        static_cast<unsigned long long>(g_run.nExecutions), static_cast<unsigned>(m_kept.size()));
            }
        }
    }

    void Replay()
    {
        for (const std::string& strPath : m_args.replay)
            for (const std::string& strFile : FilesOf(strPath)) {
                FuzzBytes bytes;
                if (!ReadFileBytes(strFile, bytes)) {
                    fprintf(stderr, "fuzz_%s: cannot read %s\n", g_run.strName.c_str(), strFile.c_str());
                    continue;
                }
                double dStart = FuzzSeconds();
                Run(bytes);
                printf("replay: %s %u bytes %.3f ms\n", strFile.c_str(), static_cast<unsigned>(bytes.size()),
                       (FuzzSeconds() - dStart) * 1000);
            }
    }

    void KeepSlowest()
    {
        if (g_run.nExecutions > 0)
            g_run.strSlowest = FuzzKeepInput("slowest-", m_slowest.data(), m_slowest.size());
    }

private:
    // An input kept so far; the newest ones a little more often.
    const FuzzBytes& Pick()
    {
        size_t nCount = m_kept.size();
        if (nCount > 16 && m_random.OneIn(4))
            return m_kept[nCount - 1 - m_random.Below(16)];
        return m_kept[m_random.Below(nCount)];
    }

    // Runs one input; true when it reached an edge no input reached before. An input that
    // seems the slowest so far runs once more and counts with its better time, so that a
    // moment of a busy machine does not make it the slowest.
    bool Run(const FuzzBytes& input)
    {
        static const uint8_t NOTHING = 0;
        g_run.pInput = input.empty() ? &NOTHING : input.data();
        g_run.nInput = input.size();
        FuzzCoverageStart();
        double dMs = TimedRun();
        ++g_run.nExecutions;
        bool bNew = FuzzCoverageMerge(m_edges) > 0;
        if (dMs > g_run.dSlowestMs) {
            double dAgain = TimedRun();
            dMs = dAgain < dMs ? dAgain : dMs;
        }
        if (dMs > g_run.dSlowestMs) {
            g_run.dSlowestMs = dMs;
            m_slowest = input;
        }
        return bNew;
    }

    // The input of g_run through the parser; its time in milliseconds.
    double TimedRun()
    {
        double dStart = FuzzSeconds();
        if (g_run.bKeepCurrent)
            FuzzKeepInput("current", g_run.pInput, g_run.nInput, false);
        g_run.nStartTick = GetTickCount();
        g_run.bInside = 1;
        try {
            FuzzOne(g_run.pInput, g_run.nInput);
        } catch (...) {
            FuzzFinding("crash", "an exception left the parser");
        }
        g_run.bInside = 0;
        return (FuzzSeconds() - dStart) * 1000;
    }

    const Arguments& m_args;
    CFuzzRandom m_random;
    CFuzzMutator m_mutator;
    size_t m_nMaxSize;
    std::vector<FuzzBytes> m_kept;
    FuzzBytes m_slowest;
    alignas(16) uint8_t m_edges[FUZZ_COVERAGE_BYTES];
};

} // namespace

const std::string& FuzzScratchFolder()
{
    static std::string s_strScratch;
    if (s_strScratch.empty()) {
        s_strScratch = g_run.strOut + "/scratch";
        MakeFolders(s_strScratch);
    }
    return s_strScratch;
}

std::string FuzzScratchFile(const char* pszName, const uint8_t* pData, size_t nSize)
{
    std::string strPath = FuzzScratchFolder() + "/" + pszName;
    HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return std::string();
    DWORD nWritten = 0;
    bool bWritten =
        nSize == 0 || (WriteFile(hFile, pData, static_cast<DWORD>(nSize), &nWritten, NULL) && nWritten == nSize);
    CloseHandle(hFile);
    return bWritten ? strPath : std::string();
}

int main(int argc, char** argv)
{
    g_run.strName = DriverName(argv[0]);
    Arguments args = ParseArguments(argc, argv);
    if (!args.nSeed)
        args.nSeed = static_cast<unsigned long long>(GetTickCount()) * 2654435761ull + GetCurrentProcessId();
    g_run.strOut = args.strOut.empty() ? "fuzz-" + g_run.strName : args.strOut;
    MakeFolders(g_run.strOut);
    EmptyScratch();

    FuzzSettings settings;
    FuzzSetUp(settings);
    g_run.bKeepCurrent = args.bKeepCurrent;
    FuzzWatch(args.nTimeout);
    g_run.dStartSeconds = FuzzSeconds();

    CLoop loop(args, settings);
    if (!args.replay.empty()) {
        loop.Replay();
        FuzzPrintResult(0, 0);
        return 0;
    }
    fprintf(stderr, "fuzz_%s: seed %llu, %llu runs\n", g_run.strName.c_str(), args.nSeed, args.nRuns);
    loop.LoadSeeds();
    loop.RunSeeds();
    loop.Mutate();
    loop.KeepSlowest();
    FuzzPrintResult(0, 0);
    return 0;
}
