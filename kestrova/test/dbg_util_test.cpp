// The trace log: filter, line format, line ends, crash channel, bounds, sinks.
#include "dbg_util_impl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace __dbg_util;

namespace
{

// An unopened file reads as empty, so a log that was not written shows up as missing lines.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Splits at CR LF only, so a lone LF stays inside its line where a comparison will notice it.
// "a\r\nb" gives a and b, while "a\r\n" gives just a: a closing line end doesn't add an empty
// line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The message part of a line with Kestrova's prefix.
std::string Message(const std::string& line)
{
    // The first "] : " closes the thread id, and 4 is its length. A line without it comes back
    // whole.
    size_t at = line.find("] : ");
    return at == std::string::npos ? line : line.substr(at + 4);
}

// The process id in the name keeps test programs running side by side apart. The folder may exist
// from an earlier call; creating it then fails without harm and the same path is returned.
std::string ScratchFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "kv_trace_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Channels and trace level are process-wide state, so each test starts with reset channels, an
// empty file and level 9, and ends with its handles closed.
class TraceLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_log = ScratchFolder() + "\\Kestrova.log";
        DbgResetChannels();
        // -1 addresses the whole table of channels, so a line of any level from 0 to 9 ends up in
        // this one file.
        DbgSetChannelFile(-1, m_log.c_str(), DBG_FILE_TRUNCATE);
        DbgSetTraceLevel(9);
    }
    void TearDown() override
    {
        DbgSetTraceLevel(9);
        // Each slot has a handle of its own. It is set to null after closing so that later calls
        // don't use a closed handle, and the file is deleted last because Windows can't remove it
        // while handles are open.
        for (int i = 0; i < DBG_CHANNELS; ++i) {
            if (State().aChannelFiles[i])
                CloseHandle(State().aChannelFiles[i]);
            State().aChannelFiles[i] = nullptr;
        }
        DeleteFileA(m_log.c_str());
    }
    std::vector<std::string> LogLines() { return Lines(ReadAll(m_log)); }
    std::string m_log;
};

TEST_F(TraceLog, FilterWritesLevelsUpToTheMaximumAndCrashLinesAlways)
{
    // The level to set and the levels that must then reach the file. The value -2 is accepted and
    // silences all of these levels, unlike the -1 of the next test, which is ignored.
    struct Case {
        int nMax;
        std::vector<int> written;
    } cases[] = {
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, {0}},
        {3, {0, 1, 2, 3}},
        {-2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMax);
        // Empties the file for each row, so that lines of the row before don't count.
        DbgSetChannelFile(-1, m_log.c_str(), DBG_FILE_TRUNCATE);
        DbgSetTraceLevel(c.nMax);
        // Runs past both ends of the range 0 to 9: even at the highest setting -3, -1, 10 and 11
        // must write nothing.
        for (int level = -3; level <= 11; ++level)
            if (level != DBG_CRASH_CHANNEL)
                DbgTrace(level, "level %d", level);
        // Whole lists are compared, so a line written twice or out of order fails as well.
        std::vector<std::string> expected, got;
        for (int level : c.written)
            expected.push_back("level " + std::to_string(level));
        for (const std::string& line : LogLines())
            got.push_back(Message(line));
        EXPECT_EQ(got, expected);
    }
}

TEST_F(TraceLog, OutOfRangeTraceLevelIsIgnored)
{
    DbgSetTraceLevel(2);
    // Had 12 been taken, "three" would pass, and had -1 been taken, "two" could be lost. One line
    // means that the 2 set first is still in force.
    DbgSetTraceLevel(12);
    DbgSetTraceLevel(-1);
    DbgTrace(2, "two");
    DbgTrace(3, "three");
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Message(lines[0]), "two");
}

TEST_F(TraceLog, LineHasTimeThreadAndMessage)
{
    DbgTrace(3, "[CMainFrame::StartRecording]");
    std::string text = ReadAll(m_log);
    // Holds iterators into text, so text must stay unchanged while the groups are read. As the
    // whole text has to match, the file must hold exactly one line.
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m,
                                 std::regex(R"((\d\d):(\d\d):(\d\d):(\d{3})\.(\d{3}) \[(\d{5,})\] : )"
                                            R"(\[CMainFrame::StartRecording\]\r\n)")))
        << text;
    // The id is padded with zeros to five digits; as a decimal number "00420" is 420 again.
    EXPECT_EQ(std::stoul(m[6].str()), GetCurrentThreadId());
    EXPECT_LT(std::stoi(m[1].str()), 24);
    EXPECT_LT(std::stoi(m[2].str()), 60);

    // The time of day is the local clock's.
    SYSTEMTIME now;
    GetLocalTime(&now);
    int traced = std::stoi(m[1].str()) * 3600 + std::stoi(m[2].str()) * 60 + std::stoi(m[3].str());
    int local = now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
    // Adding a day before the remainder covers midnight: traced at 23:59:59 (86399) and compared
    // at 00:00:00 (0) gives 1 second and not -86399.
    EXPECT_LE((local - traced + 86400) % 86400, 2);
}

TEST_F(TraceLog, LineEndIsCompletedToCrLf)
{
    DbgTrace(0, "a\n");
    DbgTrace(0, "b\r\n");
    DbgTrace(0, "c");
    // An empty message still makes a line, with the prefix alone; it is the fourth one counted
    // below.
    DbgTrace(0, "%s", "");
    std::string text = ReadAll(m_log);
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(Message(lines[0]), "a");
    EXPECT_EQ(Message(lines[1]), "b");
    EXPECT_EQ(Message(lines[2]), "c");
    // The first LF must directly follow the first CR, so "a\n" had its CR put in before the LF and
    // not after it.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
}

TEST_F(TraceLog, ArgumentsAreNotFormatsAndLongLinesAreCut)
{
    // The argument is full of format marks that must come out as plain text; formatting the
    // finished line a second time would act on them.
    DbgTrace(0, "  Folder: %s", "C:\\100%d\\%s%n");
    // More than the line buffer takes, so this line is cut.
    std::string huge(30000, 'x');
    DbgTrace(0, "%s", huge.c_str());
    // 2 to the 40th doesn't fit 32 bits, so it shows that the 64-bit format works. It also shows
    // that the cut line before it kept its line end.
    DbgTrace(0, "after %I64d", 1LL << 40);
    std::string text = ReadAll(m_log);
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Message(lines[0]), "  Folder: C:\\100%d\\%s%n");
    // A line holds at most the line buffer: 20480 bytes with its CR LF and terminating zero.
    EXPECT_EQ(lines[1].size() + 2, static_cast<size_t>(DBG_LINE_SIZE - 1));
    EXPECT_EQ(Message(lines[1]), std::string(Message(lines[1]).size(), 'x'));
    EXPECT_EQ(Message(lines[2]), "after 1099511627776");
}

TEST_F(TraceLog, ReopeningWithoutTruncateAppends)
{
    DbgTrace(0, "first");
    DbgSetChannelFile(0, m_log.c_str(), 0);
    DbgTrace(0, "second");
    // Empties the file again, which removes both lines written before and leaves only "third".
    DbgSetChannelFile(0, m_log.c_str(), DBG_FILE_TRUNCATE);
    DbgTrace(0, "third");
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Message(lines[0]), "third");
}

TEST_F(TraceLog, FileThatCannotBeOpenedLosesFileOutputSilently)
{
    // Two folders of this path don't exist, so opening fails. The slots must then be null and not
    // an invalid handle value, because TearDown closes whatever is not null.
    DbgSetChannelFile(-1, (ScratchFolder() + "\\missing\\folder\\Kestrova.log").c_str(), DBG_FILE_TRUNCATE);
    for (int i = 0; i < DBG_CHANNELS; ++i)
        EXPECT_EQ(State().aChannelFiles[i], nullptr);
    DbgTrace(0, "still fine");
}

TEST_F(TraceLog, ChannelOutsideTheTableIsIgnored)
{
    // One index above the table and one below it. If either call opened the file, it would appear
    // in the current folder.
    DbgSetChannelFile(10, "ignored.log", DBG_FILE_TRUNCATE);
    DbgSetChannelFile(-3, "ignored.log", DBG_FILE_TRUNCATE);
    EXPECT_EQ(GetFileAttributesA("ignored.log"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(TraceLog, LinesFromSeveralThreadsAndChannelsArriveWhole)
{
    const int kThreads = 4, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Threads 0 and 2 write to channel 4, threads 1 and 3 to channel 5, so lines meet both
            // within a channel and between two channels that share a file. 4 times 300 makes 1200
            // lines.
            for (int i = 0; i < kLines; ++i)
                DbgTrace(4 + t % 2, "  thread %d line %04d %s", t, i, "payload-payload-payload-payload");
        });
    for (std::thread& th : threads)
        th.join();
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    std::regex whole(
        R"(\d\d:\d\d:\d\d:\d{3}\.\d{3} \[\d{5,}\] :   thread \d line \d{4} payload-payload-payload-payload)");
    // The pattern must cover the whole line, so a line that is torn or mixed with another fails
    // even if the count is right.
    for (const std::string& line : lines)
        ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

TEST(TraceCrashChannel, CrashLinesGoBarePrefixlessToCrashRptAndFollowARedirect)
{
    // The first context made the crash file path: "Crash.rpt" next to the program.
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, sizeof module);
    std::string programCrash = module;
    // Keeps the backslash: "C:\\t\\x.exe" becomes "C:\\t\\Crash.rpt".
    programCrash = programCrash.substr(0, programCrash.find_last_of("\\/") + 1) + "Crash.rpt";
    EXPECT_STREQ(State().szCrashFile, programCrash.c_str());
    EXPECT_EQ(State().nCrashFlags, 0u);
    EXPECT_EQ(State().nCrashOpenMode, DBG_FILE_WRITE_THROUGH | DBG_FILE_TRUNCATE);

    std::string crash1 = ScratchFolder() + "\\one.rpt", crash2 = ScratchFolder() + "\\two.rpt";
    DbgSetTraceLevel(0);
    // Stores only the name and the mode; the file must not exist until the first crash line is
    // traced.
    DbgSetChannelFile(DBG_CRASH_CHANNEL, crash1.c_str(), DBG_FILE_WRITE_THROUGH | DBG_FILE_TRUNCATE);
    EXPECT_EQ(GetFileAttributesA(crash1.c_str()), INVALID_FILE_ATTRIBUTES) << "opened by the first line only";
    DbgTrace(DBG_CRASH_CHANNEL, "crash %d", 1);
    DbgTrace(DBG_CRASH_CHANNEL, "crash %d\n", 2);
    // Redirects between two lines: the first file keeps its two lines and the third goes to the
    // new one.
    DbgSetChannelFile(DBG_CRASH_CHANNEL, crash2.c_str(), DBG_FILE_TRUNCATE);
    DbgTrace(DBG_CRASH_CHANNEL, "crash 3");
    // Even at this setting a crash line is still written.
    DbgSetTraceLevel(DBG_CRASH_CHANNEL);
    DbgTrace(DBG_CRASH_CHANNEL, "crash 4");
    EXPECT_EQ(ReadAll(crash1), "crash 1\r\ncrash 2\r\n");
    EXPECT_EQ(ReadAll(crash2), "crash 3\r\ncrash 4\r\n");

    // The crash file and the level belong to the whole process and no fixture resets them here, so
    // the test puts them back itself.
    DbgSetChannelFile(DBG_CRASH_CHANNEL, programCrash.c_str(), DBG_FILE_WRITE_THROUGH | DBG_FILE_TRUNCATE);
    DbgSetTraceLevel(9);
    DeleteFileA(crash1.c_str());
    DeleteFileA(crash2.c_str());
}

TEST(TracePrefix, FlagWordSelectsThePrefixParts)
{
    DbgTraceContext& ctx = *g_DbgTraceContext.At("clip.cpp", 42);
    char prefix[DBG_PREFIX_SIZE];
    unsigned pid = GetCurrentProcessId(), tid = GetCurrentThreadId();
    char ids[64], hexIds[64], thread[64];
    // Decimal ids have at least five digits and hexadecimal ones at least four: 420 appears as
    // 00420 or 01A4.
    snprintf(ids, sizeof ids, "[%05u,%05u] : ", pid, tid);
    snprintf(hexIds, sizeof hexIds, "[%04X,%04X] : ", pid, tid);
    snprintf(thread, sizeof thread, "[%04X] : ", tid);

    // The buffer is uninitialised here, so with no flags BuildPrefix still has to write the
    // terminating zero.
    BuildPrefix(ctx, 0, prefix);
    EXPECT_STREQ(prefix, "");
    BuildPrefix(ctx, DBG_SOURCE, prefix);
    EXPECT_STREQ(prefix, "clip.cpp(42) : ");
    BuildPrefix(ctx, DBG_PROCESS_ID | DBG_THREAD_ID, prefix);
    EXPECT_STREQ(prefix, ids);
    BuildPrefix(ctx, DBG_PROCESS_ID | DBG_THREAD_ID | DBG_HEX_IDS, prefix);
    EXPECT_STREQ(prefix, hexIds);
    BuildPrefix(ctx, DBG_THREAD_ID | DBG_HEX_IDS, prefix);
    EXPECT_STREQ(prefix, thread);

    // Times differ from run to run, so only their shape is checked from here on.
    BuildPrefix(ctx, DBG_TIME, prefix);
    EXPECT_TRUE(std::regex_match(prefix, std::regex(R"(\d\d:\d\d:\d\d\.\d{3} : )"))) << prefix;
    BuildPrefix(ctx, DBG_PROCESS_TIME, prefix);
    EXPECT_TRUE(std::regex_match(prefix, std::regex(R"(\{\d{4}\.\d{3}\} : )"))) << prefix;
    BuildPrefix(ctx, DBG_THREAD_TIME | DBG_MICROSECONDS, prefix);
    EXPECT_TRUE(std::regex_match(prefix, std::regex(R"(\{\d{4}:\d{3}\.\d{3}\} : )"))) << prefix;
    // Both times share one pair of braces, and here DBG_MICROSECONDS does not add the extra group
    // that the thread time has on its own above.
    BuildPrefix(ctx, DBG_PROCESS_TIME | DBG_THREAD_TIME | DBG_CPU_TIME | DBG_MICROSECONDS, prefix);
    EXPECT_TRUE(std::regex_match(prefix, std::regex(R"(\{\d{4}\.\d{3},\d{4}\.\d{3}\} : )"))) << prefix;
    BuildPrefix(ctx, DBG_SOURCE | DBG_THREAD_ID, prefix);
    char both[128];
    snprintf(both, sizeof both, "clip.cpp(42) : [%05u] : ", tid);
    EXPECT_STREQ(prefix, both);
}

TEST(TraceRingBuffer, LinesWrapAndMarkWhereThePreviousPassEnds)
{
    const LONG size = 64;
    // A line that starts before the end of the ring is written whole, even past the end, so the
    // buffer needs room for one full line beyond size. The dots show that the terminating zeros
    // come from RingWrite.
    std::vector<char> buffer(size + DBG_LINE_SIZE, '.');
    SetRingBuffer(buffer.data(), size);
    DbgSharedState& state = State();
    RingWrite(state, "0123456789012345678", 19); // 20 bytes at 0
    RingWrite(state, "abcdefghijklmnopqrs", 19); // 20 bytes at 20
    RingWrite(state, "ABCDEFGHIJKLMNOPQRS", 19); // 20 bytes at 40
    EXPECT_EQ(state.nRingPos, 60);
    RingWrite(state, "tail-line-crossing!", 19); // starts at 60, crosses 64: written whole, wraps
    EXPECT_EQ(std::string(buffer.data() + 60), "tail-line-crossing!");
    EXPECT_EQ(state.nRingPos, 0);
    // 60 plus 20 bytes: the mark is where the last line really ended and not the ring's size of
    // 64.
    EXPECT_EQ(state.nRingWrap, 80);
    RingWrite(state, "again", 5);
    EXPECT_EQ(std::string(buffer.data()), "again");
    // Five characters and the terminating zero; the next line therefore starts at 6.
    EXPECT_EQ(state.nRingPos, 6);

    // A channel that sends to the ring buffer bypasses the file and the debugger.
    unsigned saved = state.aChannelFlags[4];
    state.aChannelFlags[4] = DBG_RING_BUFFER;
    DbgTrace(4, "to the ring");
    state.aChannelFlags[4] = saved;
    EXPECT_EQ(std::string(buffer.data() + 6), "to the ring\r\n");
    // Takes the buffer away before the vector is destroyed, or later ring output would go to freed
    // memory.
    SetRingBuffer(nullptr, 0);
}

} // namespace
