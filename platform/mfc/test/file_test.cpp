// CFile, CFileStatus, CFileFind on real files of the prefix.
#include <afx.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "tempdir.h"

namespace
{

// Runs an action and turns a thrown CFileException into its cause, deleting the exception, or
// returns -1 if none is thrown, so that error cases fit in one expectation. The file tests each
// work in a TempDir of their own and check results through CFile as well as by reading the file
// back. Open reports failure by its return value and an optional exception object, while
// constructors, Write, Remove and Rename throw. The directory search and the time classes that
// file status relies on are tested here too.
int FileErrorCause(const std::function<void()>& action)
{
    try {
        action();
    } catch (CFileException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST(File, OpenModesCreateTruncateAndKeep)
{
    TempDir dir;
    CString path = dir.Path("data.bin");
    CFile file;
    CFileException e;
    // A failed Open does not throw; it fills in the exception object passed to it.
    EXPECT_FALSE(file.Open(path, CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(e.m_strFileName, path);

    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    EXPECT_STREQ(file.GetFilePath(), path);
    EXPECT_STREQ(file.GetFileName(), "data.bin");
    file.Write("hello world", 11);
    file.Close();
    EXPECT_EQ(TempDir::Read(path), "hello world");
    // Close resets the handle, and the same object can then open a file again.
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);

    // modeNoTruncate keeps the 11 bytes already there; modeCreate without it, as in the last open
    // below, empties the file.
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.Seek(6, CFile::begin), 6u);
    file.Write("W", 1);
    // Writing one byte at 6 replaces the 'w' and moves the position to 7.
    EXPECT_EQ(file.GetPosition(), 7u);
    EXPECT_EQ(file.SeekToEnd(), 11u);
    file.Write("!", 1);
    file.SeekToBegin();
    char buf[32] = {};
    // Fewer bytes than asked for is not an error: 12 arrive here and 0 at the end of the file. The
    // zeroed buffer supplies the terminator for the comparison.
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 12u);
    EXPECT_STREQ(buf, "hello World!");
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 0u);
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    file.Close();
    EXPECT_EQ(TempDir::Read(path), "hello");

    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(file.GetLength(), 0u);
    file.Close();
}

TEST(File, SharingModesAreEnforced)
{
    TempDir dir;
    CString path = dir.Path("shared.txt");
    CFile writer(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
    CFile reader;
    // Sharing is checked both ways: the writer lets others read, and the reader has to tolerate
    // the writer's open write access.
    EXPECT_TRUE(reader.Open(path, CFile::modeRead | CFile::shareDenyNone));
    reader.Close();
    CFileException e;
    EXPECT_FALSE(reader.Open(path, CFile::modeWrite | CFile::shareDenyNone, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    // The writer must be closed first, or the exclusive open below would itself fail.
    writer.Close();

    CFile exclusive(path, CFile::modeRead); // share compatibility: exclusive
    EXPECT_FALSE(reader.Open(path, CFile::modeRead | CFile::shareDenyNone, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
}

TEST(File, ErrorsThrowFileExceptions)
{
    TempDir dir;
    CString missing = dir.Path("missing.txt");
    // The constructor has no return value to report through, so it throws where Open would return
    // FALSE.
    EXPECT_EQ(FileErrorCause([&] { CFile file(missing, CFile::modeRead); }), CFileException::fileNotFound);
    EXPECT_EQ(FileErrorCause([&] { CFile::Remove(missing); }), CFileException::fileNotFound);
    EXPECT_EQ(FileErrorCause([&] { CFile::Rename(missing, dir.Path("other.txt")); }), CFileException::fileNotFound);
    // A missing folder on the way gives badPath, unlike a missing file in an existing folder.
    EXPECT_EQ(FileErrorCause([&] { CFile file(dir.Path("no\\such\\folder.txt"), CFile::modeCreate); }),
              CFileException::badPath);
    CFile readOnly;
    TempDir::Write(dir.Path("ro.txt"), "x");
    ASSERT_TRUE(readOnly.Open(dir.Path("ro.txt"), CFile::modeRead));
    // The file itself is writable; the write is refused because the handle was opened for reading
    // only.
    EXPECT_EQ(FileErrorCause([&] { readOnly.Write("y", 1); }), CFileException::accessDenied);
}

TEST(File, RenameRemoveAndStatus)
{
    TempDir dir;
    TempDir::Write(dir.Path("a.txt"), "12345");
    CFile::Rename(dir.Path("a.txt"), dir.Path("b.txt"));
    CFileStatus status;
    // For a missing file the static GetStatus returns FALSE and does not throw.
    EXPECT_FALSE(CFile::GetStatus(dir.Path("a.txt"), status));
    ASSERT_TRUE(CFile::GetStatus(dir.Path("b.txt"), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_STREQ(status.m_szFullName, dir.Path("b.txt"));
    EXPECT_FALSE(status.m_attribute & CFile::directory);
    // The margin of two minutes either way allows for a slow run and for small differences between
    // the clock and file times.
    CTimeSpan age = CTime::GetCurrentTime() - status.m_mtime;
    EXPECT_LT(age.GetTotalSeconds(), 120);
    EXPECT_GT(age.GetTotalSeconds(), -120);

    CFile file(dir.Path("b.txt"), CFile::modeRead | CFile::shareDenyNone);
    CFileStatus open;
    // The member form asks about the open file and must agree with the query by path.
    ASSERT_TRUE(file.GetStatus(open));
    EXPECT_EQ(open.m_size, 5u);
    EXPECT_EQ(open.m_mtime, status.m_mtime);
    // Windows will not delete a file while a handle that does not share deletion is open.
    file.Close();

    CFile::Remove(dir.Path("b.txt"));
    EXPECT_FALSE(CFile::GetStatus(dir.Path("b.txt"), status));
}

TEST(FileFind, FindsTheMatchingFiles)
{
    TempDir dir;
    TempDir::Write(dir.Path("a.log"), "1");
    TempDir::Write(dir.Path("b_bak.log"), "22");
    TempDir::Write(dir.Path("c.txt"), "333");
    CFileFind finder;
    // Sets are used because the order in which a directory search returns files is not fixed.
    std::set<std::string> names, paths;
    BOOL bMore = finder.FindFile(dir.Folder() + "\\*.log");
    EXPECT_TRUE(bMore);
    while (bMore) {
        // FindFile only starts the search, so this call must come before the getters. Its result
        // says whether another file follows, which is why the last file is still handled after
        // FALSE.
        bMore = finder.FindNextFile();
        names.insert(std::string(finder.GetFileName()));
        paths.insert(std::string(finder.GetFilePath()));
        EXPECT_EQ(finder.GetLength(), finder.GetFileName() == "a.log" ? 1u : 2u);
        EXPECT_FALSE(finder.IsDirectory());
    }
    EXPECT_EQ(names, (std::set<std::string>{"a.log", "b_bak.log"}));
    EXPECT_EQ(paths, (std::set<std::string>{std::string(dir.Path("a.log")), std::string(dir.Path("b_bak.log"))}));
    EXPECT_STREQ(finder.GetRoot(), dir.Folder());
    finder.Close();

    EXPECT_FALSE(finder.FindFile(dir.Folder() + "\\*.none"));
    EXPECT_TRUE(finder.FindFile(dir.Folder() + "\\*"));
    int nDots = 0;
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        // The pattern * also returns the entries "." and "..", so the sum is 2.
        nDots += finder.IsDots();
    }
    EXPECT_EQ(nDots, 2);
}

TEST(Time, FieldsFormatsAndArithmetic)
{
    CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    // Days count from Sunday as 1.
    EXPECT_EQ(t.GetDayOfWeek(), 5); // a Thursday
    EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), "2024-02-29 13:05:09");
    // One day and 11 hours, 35 in all, lead from 29 February 13:05 over 1 March to 2 March 00:05.
    CTime later = t + CTimeSpan(1, 11, 0, 0);
    EXPECT_STREQ(later.Format("%d.%m. %H:%M"), "02.03. 00:05");
    EXPECT_EQ((later - t).GetTotalHours(), 35);
    // This is the minutes field of the span, not its total in minutes.
    EXPECT_EQ(CTimeSpan(1, 2, 3, 4).GetMinutes(), 3);
    EXPECT_TRUE(t < later);

    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(CTime(st), t);
    FILETIME local, utc;
    SystemTimeToFileTime(&st, &local);
    // The SYSTEMTIME holds local time but a FILETIME is taken as UTC, so without this step the
    // result would be off by the time zone.
    LocalFileTimeToFileTime(&local, &utc);
    EXPECT_EQ(CTime(utc), t);

    bool thrown = false;
    try {
        // Month 13 is refused and not carried over into the next year.
        CTime bad(2024, 13, 1, 0, 0, 0);
    } catch (CInvalidArgException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

} // namespace
