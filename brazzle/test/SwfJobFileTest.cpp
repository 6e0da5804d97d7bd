// The job file: how each value is read and bounded, and how lines are cut and split.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SwfJobFile.h"

namespace
{

// Starts from a default SwfJob, so a field the text does not name keeps its default. Each
// expectation can therefore parse a single line and look at a single field.
SwfJob Parse(const std::wstring& text)
{
    SwfJob job;
    ParseSwfJobText(text, job);
    return job;
}

// GetTempPathA ends its path with a backslash, so the name is appended directly.
std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    return std::string(dir) + name;
}

// Returns void because ASSERT_NE needs that. A failed assertion leaves only this helper, and the
// calling test runs on.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps CR LF pairs and UTF-16 bytes exactly as given; text mode would put an
    // extra CR before each LF.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

TEST(SwfJobFile, DefaultsWhenTheJobIsEmpty)
{
    SwfJob job = Parse(L"");
    EXPECT_EQ(job.colorDepth, 5);
    EXPECT_EQ(job.blockSize, 16);
    EXPECT_EQ(job.frameRate, 12);
    EXPECT_DOUBLE_EQ(job.keyFrameTime, 5.0);
    EXPECT_TRUE(job.optimizeKeyFrame);
    EXPECT_TRUE(job.encodeAudio);
    EXPECT_EQ(job.audioBitrate, 32);
    EXPECT_EQ(job.sampleRate, 22050);
    EXPECT_EQ(job.player, 1);
    EXPECT_FALSE(job.autoStart);
    EXPECT_FALSE(job.loop);
    EXPECT_EQ(job.logoAlpha, 100);
    EXPECT_FALSE(job.directShow);
    EXPECT_TRUE(job.window.empty());
}

TEST(SwfJobFile, NumbersAreBoundedAsTheFormatSays)
{
    // Each row names its int field by a member pointer, so one loop serves them all. Bitrates and
    // sample rates go up to the next permitted step, not to the nearest: 30000 becomes 44100
    // though 22050 is closer. A bitrate also loses its sign, so -100 is taken as 100 and becomes
    // 112. The row with -2147483648 matters because that value has no positive int counterpart.
    // Text without digits counts as 0 and is then bounded, which makes "fast" a frame rate of 1.
    struct Case {
        const wchar_t* line;
        int SwfJob::*field;
        int expected;
    } cases[] = {
        {L"FRAMERATE: 0", &SwfJob::frameRate, 1},
        {L"FRAMERATE: 26", &SwfJob::frameRate, 25},
        {L"FRAMERATE: fast", &SwfJob::frameRate, 1},
        {L"FRAMERATE:  7fps", &SwfJob::frameRate, 7},
        {L"AUDIOBITRATE: -100", &SwfJob::audioBitrate, 112},
        {L"AUDIOBITRATE: 0", &SwfJob::audioBitrate, 8},
        {L"AUDIOBITRATE: 200", &SwfJob::audioBitrate, 160},
        {L"AUDIOBITRATE: -2147483648", &SwfJob::audioBitrate, 160},
        {L"SAMPLERATE: 8000", &SwfJob::sampleRate, 11025},
        {L"SAMPLERATE: 30000", &SwfJob::sampleRate, 44100},
        {L"SAMPLERATE: 50000", &SwfJob::sampleRate, 44100},
        {L"COLORDEPTH: 16", &SwfJob::colorDepth, 16},
        {L"COLORDEPTH: 24", &SwfJob::colorDepth, 32},
        {L"BLOCKSIZE: 15", &SwfJob::blockSize, 16},
        {L"BLOCKSIZE: 20", &SwfJob::blockSize, 20},
        {L"BLOCKSIZE: 33", &SwfJob::blockSize, 32},
        {L"PLAYER: -4", &SwfJob::player, 0},
        {L"PLAYER: 101", &SwfJob::player, 100},
        {L"LOGOALPHA: 150", &SwfJob::logoAlpha, 100},
        {L"LOGOPOS: 7", &SwfJob::logoPos, 3},
        {L"LOGOPOS: -1", &SwfJob::logoPos, 0},
        {L"FRAMERATE: 99999999999999999999", &SwfJob::frameRate, 25},
    };
    for (const Case& c : cases) {
        SwfJob job = Parse(c.line);
        EXPECT_EQ(job.*c.field, c.expected) << std::string(c.line, c.line + wcslen(c.line));
    }
    // Kept out of the table because this field is a double. The range is 2 to 30, and nan must
    // land on the lower bound, although comparisons with it are false.
    EXPECT_DOUBLE_EQ(Parse(L"KEYFRAMETIME: 1.5").keyFrameTime, 2.0);
    EXPECT_DOUBLE_EQ(Parse(L"KEYFRAMETIME: 45").keyFrameTime, 30.0);
    EXPECT_DOUBLE_EQ(Parse(L"KEYFRAMETIME: 30").keyFrameTime, 30.0);
    EXPECT_DOUBLE_EQ(Parse(L"KEYFRAMETIME: 7.25s").keyFrameTime, 7.25);
    EXPECT_DOUBLE_EQ(Parse(L"KEYFRAMETIME: nan").keyFrameTime, 2.0);
    EXPECT_EQ(Parse(L"LOGOTRANSCOLOR: 00ff80").logoTransColor, 0x00FF80u);
    EXPECT_EQ(Parse(L"LOGOTRANSCOLOR: 0xABCDEF").logoTransColor, 0xABCDEFu);
    // A colour without hex digits leaves the earlier value alone, unlike a bad frame rate, which
    // is replaced by the lower bound.
    EXPECT_EQ(Parse(L"LOGOTRANSCOLOR: 12\nLOGOTRANSCOLOR: zz").logoTransColor, 0x12u);
}

TEST(SwfJobFile, FlagsAreYesUnlessN)
{
    EXPECT_TRUE(Parse(L"LOOP").loop);  // a key without a colon
    EXPECT_TRUE(Parse(L"LOOP:").loop); // nothing after the colon
    EXPECT_TRUE(Parse(L"LOOP: yes").loop);
    EXPECT_TRUE(Parse(L"LOOP: 1").loop);
    EXPECT_FALSE(Parse(L"LOOP: n").loop);
    EXPECT_FALSE(Parse(L"loop: N  ").loop);
    // This flag is on by default, so only an explicit N shows that the line was read.
    EXPECT_FALSE(Parse(L"ENCODEAUDIO: N").encodeAudio);
    EXPECT_TRUE(Parse(L"VIDEOLIB: directshow").directShow);
    EXPECT_FALSE(Parse(L"VIDEOLIB: Vfw").directShow);
    EXPECT_FALSE(Parse(L"LOOP: Y\nLOOP: N").loop); // the last one counts
}

TEST(SwfJobFile, LinesKeysAndComments)
{
    // The first three lines are comments despite the blanks before them. The fourth has a single
    // slash, which makes it an unknown key. Each carries its own number, so a failure shows which
    // line got through.
    SwfJob job = Parse(L"   # FRAMERATE: 3\n\t; FRAMERATE: 4\n  // FRAMERATE: 5\n/FRAMERATE: 6\n");
    EXPECT_EQ(job.frameRate, 12);
    EXPECT_EQ(Parse(L"FRAMERATE : 3").frameRate, 12); // the blank belongs to the key
    EXPECT_FALSE(Parse(L"LOOP \n").loop);             // a trailing blank before the line feed too
    EXPECT_TRUE(Parse(L"LOOP \t").loop);              // a last line loses its trailing blanks
    // Blanks around the value go, those inside it stay.
    job = Parse(L"  VIDEOFILE:   C:\\a b\\c.avi  \t\nTITLE: My movie\n");
    EXPECT_EQ(job.videoFile, L"C:\\a b\\c.avi");
    EXPECT_EQ(job.title, L"My movie");
    // Only the first colon separates key from value.
    EXPECT_EQ(Parse(L"TITLE: a:b: c").title, L"a:b: c");
}

TEST(SwfJobFile, LongValuesAreCutOrKeptWhole)
{
    // The caption Kestrova writes is "Brazzle: " and the file name: kept whole, or the
    // run would take its own window for gone.
    std::wstring caption = L"Brazzle: " + std::wstring(150, L'w') + L".swf";
    // The caption has 9 + 150 + 4 = 163 characters.
    EXPECT_EQ(Parse(L"WINDOW: " + caption).window, caption);
    EXPECT_EQ(Parse(L"TITLE: " + std::wstring(300, L't')).title.size(), kSwfJobTitleChars);
    // A line of more than 509 characters is cut; its rest is read as a line of its own.
    std::wstring longLine = L"SWFFILE: " + std::wstring(500, L'p') + L"FRAMERATE: 9";
    // "SWFFILE: " takes 9 characters and the 500 letters fill the line to exactly 509, so the cut
    // falls right before FRAMERATE, which is then read as a key.
    SwfJob job = Parse(longLine);
    EXPECT_EQ(job.swfFile.size(), 509u - 9u);
    EXPECT_EQ(job.frameRate, 9);
}

TEST(SwfJobFile, ReadsAnsiAndUtf16Files)
{
    SwfJob job;
    EXPECT_FALSE(ReadSwfJob("", job));
    EXPECT_FALSE(ReadSwfJob(TempPath("no such job.pdu").c_str(), job));
    std::string one = TempPath("brazzle one byte.pdu");
    WriteBytes(one, "F");
    // The file exists and can be opened, yet a single byte is refused as a job.
    EXPECT_FALSE(ReadSwfJob(one.c_str(), job));

    std::string ansi = TempPath("brazzle ansi.pdu");
    // The byte E9 must arrive as U+00E9, the mapping of Windows-1252. The full stop after it also
    // ends the hex escape.
    WriteBytes(ansi, "VIDEOFILE: C:\\Caf\xe9.avi\r\nFRAMERATE: 8\r\nLOOP\r\n");
    // A fresh job, so that the values checked come from this file or the defaults, not from an
    // earlier read.
    job = SwfJob();
    ASSERT_TRUE(ReadSwfJob(ansi.c_str(), job));
    EXPECT_EQ(job.videoFile, L"C:\\Caf\u00e9.avi");
    EXPECT_EQ(job.frameRate, 8);
    EXPECT_TRUE(job.loop); // the CR of CR LF is not part of the key

    std::string wide = TempPath("brazzle wide.pdu");
    std::wstring text = L"TITLE: \u65e5\u672c\r\nFRAMERATE: 20\r\nVIDEOLIB: DirectShow";
    // FF FE is the byte order mark of little-endian UTF-16. The low byte of each character follows
    // first, so U+65E5 is written as E5 65.
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    WriteBytes(wide, bytes);
    job = SwfJob();
    ASSERT_TRUE(ReadSwfJob(wide.c_str(), job));
    EXPECT_EQ(job.title, L"\u65e5\u672c");
    EXPECT_EQ(job.frameRate, 20);
    EXPECT_TRUE(job.directShow);
    DeleteFileA(one.c_str());
    DeleteFileA(ansi.c_str());
    DeleteFileA(wide.c_str());
}
