// CStdioFile: text-mode lines, binary mode, appending.
#include <afx.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tempdir.h"

namespace
{

std::vector<std::string> ReadLines(LPCTSTR lpszPath, UINT nFlags = CFile::modeRead)
{
    std::vector<std::string> lines;
    CStdioFile file;
    if (!file.Open(lpszPath, nFlags))
        return lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(std::string(line));
    return lines;
}

TEST(StdioFile, TextModeTranslatesLineEnds)
{
    TempDir dir;
    CString path = dir.Path("text.txt");
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("first\n");
        file.WriteString("\nthird");
        file.WriteString(" line\n");
        file.Close();
    }
    EXPECT_EQ(TempDir::Read(path), "first\r\n\r\nthird line\r\n");
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"first", "", "third line"}));
}

TEST(StdioFile, LinesOfAnyLengthAndALastLineWithoutEnd)
{
    TempDir dir;
    CString path = dir.Path("long.txt");
    std::string longLine(1000, 'L');
    TempDir::Write(path, "a\r\n" + longLine + "\r\nlast");
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"a", longLine, "last"}));

    // The buffer form keeps the line end and stops at the buffer's size.
    CStdioFile file(path, CFile::modeRead);
    char buf[8];
    EXPECT_STREQ(file.ReadString(buf, sizeof(buf)), "a\n");
    EXPECT_STREQ(file.ReadString(buf, sizeof(buf)), "LLLLLLL");
}

TEST(StdioFile, BinaryModeKeepsCarriageReturns)
{
    TempDir dir;
    CString path = dir.Path("bin.txt");
    TempDir::Write(path, "x\r\ny\n");
    EXPECT_EQ(ReadLines(path, CFile::modeRead | CFile::typeBinary), (std::vector<std::string>{"x\r", "y"}));
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString("p\nq");
    }
    EXPECT_EQ(TempDir::Read(path), "p\nq");
}

// Keeping the file leaves the position at its start; appending needs SeekToEnd.
TEST(StdioFile, CreateWithoutTruncateKeepsTheFile)
{
    TempDir dir;
    CString path = dir.Path("log.txt");
    TempDir::Write(path, "old\r\n");
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.SeekToEnd();
        file.WriteString("new\n");
    }
    EXPECT_EQ(TempDir::Read(path), "old\r\nnew\r\n");
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.WriteString("N\n");
    }
    EXPECT_EQ(TempDir::Read(path), "N\r\n\r\nnew\r\n");
    CStdioFile file;
    CFileException e;
    EXPECT_FALSE(file.Open(dir.Path("none.txt"), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
}

TEST(StdioFile, SeekLengthAndRawReads)
{
    TempDir dir;
    CString path = dir.Path("tips.txt");
    TempDir::Write(path, "tip one\r\ntip two\r\n");
    CStdioFile file(path, CFile::modeRead);
    EXPECT_EQ(file.GetLength(), 18u);
    file.Seek(9, CFile::begin);
    CString line;
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "tip two");
    EXPECT_EQ(file.GetPosition(), 18u);
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    file.SeekToBegin();
    char buf[4] = {};
    EXPECT_EQ(file.Read(buf, 3), 3u);
    EXPECT_STREQ(buf, "tip");
}

} // namespace
