// The MPEG library through its exports, as the program calls them: the file information
// record, the source callbacks asked index by index, the progress stages and values, the
// preview frames, the error callback and its answer, MclAbort and a progress callback that
// stops, foreign handles, and the log.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestAvi.h"
#include "mcl.h"

namespace
{

// Loads the library at run time and calls its exports by name, so the cases depend on the exported
// names and calling convention and not on an import library. Converter sets up a conversion with
// the callbacks below, which run inside MclConvert and record what they get in g_seen. A case
// fills in g_seen after calling Converter, because Converter resets it, then converts and compares
// the record. The library is loaded once per process, so its log and last error are shared by the
// cases that run there.
struct Library {
    HMODULE module = LoadLibraryA("libmcl-5.2.2.dll");
    ~Library()
    {
        if (module)
            FreeLibrary(module);
    }
    template <class T> T Get(const char* name) const
    {
        // The plain name is looked up, so the library must export its functions undecorated. The
        // cast checks nothing: T has to match the export's real signature.
        T function = reinterpret_cast<T>(GetProcAddress(module, name));
        EXPECT_TRUE(function) << name;
        return function;
    }
};

const Library& Mcl()
{
    // Loaded at the first use and released when the process ends.
    static Library library;
    return library;
}

// Turns the name into a string as well: MCL(MclFree, OnHandle) becomes
// Mcl().Get<OnHandle>("MclFree").
#define MCL(name, type) Mcl().Get<type>(#name)

// These types repeat the export signatures by hand. WINAPI matters in a 32-bit build, where the
// called function removes its arguments from the stack and a mismatch would upset it.
typedef MCLHANDLE(WINAPI* Create)();
// Shared by the exports that take just a handle and return an int, such as MclFree, MclConvert,
// MclAbort and the list counts.
typedef int(WINAPI* OnHandle)(MCLHANDLE);
typedef int(WINAPI* NoArgs)();
typedef int(WINAPI* SetPreset)(MCLHANDLE, int, int);
typedef int(WINAPI* SetFormat)(MCLHANDLE, int, int, int);
typedef int(WINAPI* SetName)(MCLHANDLE, const char*);
typedef int(WINAPI* LogStart)(const char*);
typedef int(WINAPI* LogExtra)(int);
typedef int(WINAPI* ListAdd)(MCLHANDLE, const char*, int, DWORD, DWORD);
typedef int(WINAPI* ListName)(MCLHANDLE, int, char*);
typedef int(WINAPI* FileInfo)(const char*, DWORD, MclFileInfo*, DWORD, DWORD);
typedef int(WINAPI* AssignSource)(MCLHANDLE, MclSourceCallback);
typedef int(WINAPI* AssignFrame)(MCLHANDLE, MclVideoFrameCallback);
typedef int(WINAPI* AssignProgress)(MCLHANDLE, MclProgressCallback);
typedef int(WINAPI* AssignError)(MCLHANDLE, MclErrorCallback);
typedef double(WINAPI* Elapsed)(MCLHANDLE);
typedef double(WINAPI* Remaining)(MCLHANDLE, int, int);

// A file of this process in the temporary folder: the suite's cases run as processes side by
// side, and one's source must not go while another reads it.
std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends the folder with a backslash, so the name follows directly, as in
    // 1234-kv-mcl.log for process 1234.
    return std::string(folder) + std::to_string(GetCurrentProcessId()) + "-" + name;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What the callbacks saw; one run at a time.
struct Seen {
    // The callbacks get a context and no handle, so the source callbacks find the converter to
    // answer here.
    MCLHANDLE converter = 0;
    std::vector<std::string> videoFiles;
    std::vector<int> videoIndexes, audioIndexes;
    std::vector<int> stages;
    int lastFrames = 0;
    // Stays true only while each encoding value is exactly one above the one before, starting at
    // 1.
    bool rising = true;
    int previews = 0;
    bool previewDrawn = false;
    std::vector<DWORD> errors;
    // By default a source error ends the conversion; a case that wants to go on sets another
    // answer.
    int answer = MCL_ANSWER_ABORT;
    int stopAt = -1; // frames after which the progress callback stops the run
    bool abortInstead = false;
};
// Global because the callbacks are plain functions and ignore their context.
Seen g_seen;

int WINAPI VideoSource(DWORD, int index)
{
    g_seen.videoIndexes.push_back(index);
    // With one file, index 0 names it and index 1 answers that the sources are finished.
    if (index < static_cast<int>(g_seen.videoFiles.size()))
        return MCL(MclSourceSetFile, SetName)(g_seen.converter, g_seen.videoFiles[index].c_str());
    return MCL(MclSourceFinished, OnHandle)(g_seen.converter);
}

int WINAPI AudioSource(DWORD, int index)
{
    g_seen.audioIndexes.push_back(index);
    // The sound comes from the same files as the pictures, so both callbacks answer from one list.
    if (index < static_cast<int>(g_seen.videoFiles.size()))
        return MCL(MclSourceSetFile, SetName)(g_seen.converter, g_seen.videoFiles[index].c_str());
    return MCL(MclSourceFinished, OnHandle)(g_seen.converter);
}

void WINAPI VideoFrame(DWORD, DWORD image, int)
{
    ++g_seen.previews;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(GetDC(nullptr), 40, 30);
    HGDIOBJ old = SelectObject(dc, bitmap);
    typedef int(WINAPI * Show)(DWORD, HDC, int, int, int, int, DWORD);
    // Draws while the callback still runs, as a program showing a preview would. The result is
    // that of the latest preview.
    g_seen.previewDrawn = MCL(MclImgShowInRect, Show)(image, dc, 0, 0, 40, 30, 0) != 0;
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

int WINAPI Progress(DWORD, int stage, int value, DWORD, DWORD)
{
    // Repeated reports of a stage are kept once, so thirty encoding calls leave one entry and the
    // order of stages can be compared as a whole.
    if (g_seen.stages.empty() || g_seen.stages.back() != stage)
        g_seen.stages.push_back(stage);
    if (stage == MCL_STAGE_ENCODE) {
        g_seen.rising = g_seen.rising && value == g_seen.lastFrames + 1;
        g_seen.lastFrames = value;
        if (g_seen.stopAt >= 0 && value >= g_seen.stopAt) {
            // MclAbort always answers 0, so both ways return 0 to the library; this one also
            // raises the converter's abort flag.
            if (g_seen.abortInstead)
                return MCL(MclAbort, OnHandle)(g_seen.converter);
            return 0;
        }
    }
    return 1;
}

void WINAPI Error(DWORD, DWORD code, int* answer)
{
    g_seen.errors.push_back(code);
    *answer = g_seen.answer;
}

// A converter set up as the program sets one up.
MCLHANDLE Converter(int format, const std::string& output)
{
    MCLHANDLE c = MCL(MclCreate, Create)();
    // The 0 chooses PAL.
    MCL(MclSetFormatPreset, SetPreset)(c, format, 0);
    MCL(MclVideoSetFileName, SetName)(c, output.c_str());
    MCL(MclAudioSetFileName, SetName)(c, output.c_str());
    MCL(MclAssignVideoSource, AssignSource)(c, VideoSource);
    MCL(MclAssignAudioSource, AssignSource)(c, AudioSource);
    MCL(MclAssignVideoFunc, AssignFrame)(c, VideoFrame);
    MCL(MclAssignProgress, AssignProgress)(c, Progress);
    MCL(MclAssignError, AssignError)(c, Error);
    // Wipes the record of the conversion before, including its files, answer and stop point.
    // Assigning the callbacks above calls none of them, so nothing is lost.
    g_seen = Seen();
    g_seen.converter = c;
    return c;
}

} // namespace

// One source AVI of 30 frames is written for the whole suite and deleted at its end. Cases only
// read it, so their order does not matter.
class MpegLibrary : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_source = TempPath("kv-mcl-source.avi");
        ASSERT_TRUE(WriteTestAvi(s_source, 30));
    }
    static void TearDownTestSuite() { DeleteFileA(s_source.c_str()); }
    // Without the library each case fails here, before it calls through a missing module.
    void SetUp() override { ASSERT_TRUE(Mcl().module); }

    static std::string s_source;
};
std::string MpegLibrary::s_source;

TEST_F(MpegLibrary, FileInformationRecordHoldsTheSizeAtItsOffsets)
{
    MclFileInfo info;
    memset(&info, 0, sizeof info);
    ASSERT_EQ(1, MCL(MclGetFileInfo, FileInfo)(s_source.c_str(), 0, &info, 0, 0));
    // Reads at fixed byte offsets instead of through the members, because programs rely on the
    // layout itself: 404 is the readable flag, 568 the width and 572 the height.
    const BYTE* raw = reinterpret_cast<const BYTE*>(&info);
    EXPECT_EQ(1u, *reinterpret_cast<const DWORD*>(raw + 404));
    EXPECT_EQ(160u, *reinterpret_cast<const DWORD*>(raw + 568));
    EXPECT_EQ(120u, *reinterpret_cast<const DWORD*>(raw + 572));
    // 30 frames in 3000 ms, so the source runs at 10 frames per second.
    EXPECT_EQ(3000u, info.dwDurationMs);
    EXPECT_EQ(1u, info.bHasAudio);
    EXPECT_EQ(22050u, info.dwSampleRate);

    // A text file is not readable, and the flag says so.
    std::string text = TempPath("kv-mcl-text.avi");
    FILE* file = fopen(text.c_str(), "w");
    // Begins with the letters of an AVI file but has no valid structure, so the reader has to look
    // further than the first four bytes.
    fputs("RIFF? not at all\n", file);
    fclose(file);
    memset(&info, 0, sizeof info);
    EXPECT_EQ(0, MCL(MclGetFileInfo, FileInfo)(text.c_str(), 0, &info, 0, 0));
    EXPECT_EQ(0u, info.bReadable);
    DeleteFileA(text.c_str());
}

TEST_F(MpegLibrary, ConversionAsksTheSourcesAndReportsEveryFrame)
{
    std::string out = TempPath("kv-mcl-out.mpg");
    std::string log = TempPath("kv-mcl.log");
    MCL(MclLogStart, LogStart)(log.c_str());
    // Asks for the detail lines, which the check for "video source" at the end of this case relies
    // on.
    MCL(MclLogExtra, LogExtra)(-1);
    MCLHANDLE c = Converter(MCL_FORMAT_VCD, out);
    g_seen.videoFiles = {s_source};
    MCLHANDLE list = MCL(MclListCreate, Create)();
    // The list answers with the index of the new entry, so 0 is a success here.
    EXPECT_EQ(0, MCL(MclListAdd, ListAdd)(list, s_source.c_str(), MCL_KIND_VIDEO, 0, 0));
    EXPECT_EQ(1, MCL(MclListAdd, ListAdd)(list, s_source.c_str(), MCL_KIND_AUDIO, 0, 0));
    EXPECT_EQ(30, MCL(MclListGetFrameCount, OnHandle)(list));
    // Three seconds at 22050 sample frames each. The video entry of the same file is not counted.
    EXPECT_EQ(66150, MCL(MclListGetSampleCount, OnHandle)(list));
    char name[MAX_PATH] = {};
    EXPECT_EQ(1, MCL(MclListGetName, ListName)(list, 0, name));
    EXPECT_EQ(s_source, name);
    EXPECT_EQ(0, MCL(MclListGetName, ListName)(list, 2, name));
    MCL(MclListFree, OnHandle)(list);

    EXPECT_EQ(MCL_OK, MCL(MclConvert, OnHandle)(c));
    EXPECT_EQ(MCL_OK, MCL(MclGetError, NoArgs)());
    // Stopped before the file is read back below, so that the log is complete.
    MCL(MclLogStop, NoArgs)();
    EXPECT_EQ((std::vector<int>{0, 1}), g_seen.videoIndexes) << "the source for 0, finished for 1";
    EXPECT_EQ((std::vector<int>{0, 1}), g_seen.audioIndexes);
    EXPECT_EQ((std::vector<int>{MCL_STAGE_START, MCL_STAGE_OPEN, MCL_STAGE_ENCODE, MCL_STAGE_FINISH, MCL_STAGE_DONE}),
              g_seen.stages);
    EXPECT_TRUE(g_seen.rising);
    // Progress counts the source's frames: three seconds at the PAL rate of 25 would make 75.
    EXPECT_EQ(30, g_seen.lastFrames);
    EXPECT_GE(g_seen.previews, 1);
    EXPECT_TRUE(g_seen.previewDrawn);
    EXPECT_TRUE(g_seen.errors.empty());
    EXPECT_GT(MCL(MclGetElapsedTime, Elapsed)(c), 0.0);
    // All 30 frames are done, so the share is 1 and elapsed / 1 - elapsed is exactly 0.
    EXPECT_EQ(0.0, MCL(MclGetRemainingTime, Remaining)(c, 30, 66150)) << "nothing remains at the end";
    EXPECT_TRUE(Exists(out));

    FILE* file = fopen(log.c_str(), "r");
    ASSERT_TRUE(file);
    char line[512];
    std::string text;
    while (fgets(line, sizeof line, file))
        text += line;
    fclose(file);
    EXPECT_NE(text.find("conversion finished: 30 frames"), std::string::npos) << text;
    EXPECT_NE(text.find("video source"), std::string::npos) << "the detail lines: " << text;
    MCL(MclFree, OnHandle)(c);
    DeleteFileA(out.c_str());
    DeleteFileA(log.c_str());
}

TEST_F(MpegLibrary, StoppingLeavesNoFileWhetherByAbortOrByTheProgressAnswer)
{
    // The first round stops through MclAbort, the second just by returning 0; both must end with
    // the same result and no output.
    for (bool abortInstead : {true, false}) {
        std::string out = TempPath("kv-mcl-stopped.mpg");
        MCLHANDLE c = Converter(MCL_FORMAT_MPEG1, out);
        g_seen.videoFiles = {s_source};
        // Set after Converter, which would have put it back to -1.
        g_seen.stopAt = 5;
        g_seen.abortInstead = abortInstead;
        EXPECT_EQ(MCL_ERROR_ABORTED, MCL(MclConvert, OnHandle)(c));
        EXPECT_EQ(MCL_ERROR_ABORTED, MCL(MclGetError, NoArgs)());
        // The callback stops at value 5, so a higher number would mean that encoding went on after
        // the stop.
        EXPECT_EQ(5, g_seen.lastFrames) << "no frame after the stop";
        EXPECT_FALSE(Exists(out));
        MCL(MclFree, OnHandle)(c);
    }
}

TEST_F(MpegLibrary, MissingSourceAsksTheErrorCallbackAndItsAnswerDecides)
{
    std::string out = TempPath("kv-mcl-missing.mpg");
    MCLHANDLE c = Converter(MCL_FORMAT_MPEG4, out);
    g_seen.videoFiles = {TempPath("kv-no-such-file.avi")};
    EXPECT_EQ(MCL_ERROR_SOURCE, MCL(MclConvert, OnHandle)(c));
    // Exactly one report: with the abort answer the file is neither tried again nor reported a
    // second time.
    EXPECT_EQ((std::vector<DWORD>{MCL_ERROR_SOURCE}), g_seen.errors);
    EXPECT_FALSE(Exists(out));

    // Skipped, the readable one is converted.
    MCLHANDLE second = Converter(MCL_FORMAT_MPEG4, out);
    g_seen.videoFiles = {TempPath("kv-no-such-file.avi"), s_source};
    // Only the missing first file is skipped. The count of one error below belongs to this
    // conversion alone, since Converter cleared the record.
    g_seen.answer = MCL_ANSWER_SKIP;
    EXPECT_EQ(MCL_OK, MCL(MclConvert, OnHandle)(second));
    EXPECT_EQ(1u, g_seen.errors.size());
    EXPECT_TRUE(Exists(out));
    DeleteFileA(out.c_str());
    MCL(MclFree, OnHandle)(c);
    MCL(MclFree, OnHandle)(second);
}

TEST_F(MpegLibrary, ForeignHandlesAndUnknownFormatsAreRefused)
{
    MCLHANDLE c = MCL(MclCreate, Create)();
    // 3 lies in the gap between the disc formats and MPEG-1, and 8 is beyond the last number.
    EXPECT_EQ(0, MCL(MclSetFormatPreset, SetPreset)(c, 3, 1));
    EXPECT_EQ(0, MCL(MclSetFormatPreset, SetPreset)(c, 8, 0));
    EXPECT_EQ(1, MCL(MclSetFormatPreset, SetPreset)(c, MCL_FORMAT_DVD, 1));
    // Above the limit of 4095, so the call is refused although the height and the bits are valid.
    EXPECT_EQ(0, MCL(MclVideoSetFormat, SetFormat)(c, 99999, 10, 24));
    // Without an output name nothing is converted.
    EXPECT_EQ(MCL_ERROR_SETTINGS, MCL(MclConvert, OnHandle)(c));
    EXPECT_EQ(1, MCL(MclFree, OnHandle)(c));
    EXPECT_EQ(0, MCL(MclFree, OnHandle)(c)) << "a freed converter is no converter";
    // The freed handle and a number that was never given out must get the same error.
    EXPECT_EQ(MCL_ERROR_HANDLE, MCL(MclConvert, OnHandle)(c));
    EXPECT_EQ(MCL_ERROR_HANDLE, MCL(MclConvert, OnHandle)(0x12345678));
    EXPECT_EQ(-1, MCL(MclListGetFrameCount, OnHandle)(c));
    // MclAbort answers 0 for a live converter too, so this shows that a foreign handle does no
    // harm to the call, not that it is reported.
    EXPECT_EQ(0, MCL(MclAbort, OnHandle)(0xDEADBEEF));
}
