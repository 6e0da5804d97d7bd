// CMemFile: growth by the grow-bytes step, attached buffers, detaching.
#include <afx.h>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace
{

TEST(MemFile, GrowsByItsStep)
{
    CMemFile file(1024);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("a", 1);
    EXPECT_EQ(file.GetBufferSize(), 1024u);
    char block[1500] = {};
    file.Write(block, sizeof(block));
    EXPECT_EQ(file.GetBufferSize(), 2048u);
    EXPECT_EQ(file.GetLength(), 1501u);
    file.Seek(3000, CFile::begin); // past the end: the gap is written over later
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 3001u);
    EXPECT_EQ(file.GetBufferSize(), 3072u);
    file.SeekToBegin();
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'a');
    file.SetLength(1);
    EXPECT_EQ(file.GetPosition(), 1u);
    EXPECT_EQ(file.Read(&c, 1), 0u);

    bool thrown = false;
    try {
        file.Seek(-5, CFile::begin);
    } catch (CFileException* e) {
        thrown = e->m_cause == CFileException::badSeek;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(MemFile, AttachedBuffers)
{
    BYTE fixed[4] = {1, 2, 3, 4};
    CMemFile file(fixed, sizeof(fixed)); // no growth: the file is the buffer
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE b[4];
    EXPECT_EQ(file.Read(b, 4), 4u);
    EXPECT_EQ(b[3], 4);
    file.SeekToBegin();
    file.Write("\x09", 1);
    EXPECT_EQ(fixed[0], 9);
    file.SeekToEnd();
    bool thrown = false;
    try {
        file.Write("x", 1);
    } catch (CMemoryException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    file.Close();
    EXPECT_EQ(fixed[1], 2); // the caller's buffer survives

    // With a step the attached buffer starts empty and is reallocated as it grows.
    CMemFile growing;
    growing.Attach(static_cast<BYTE*>(malloc(16)), 16, 64);
    EXPECT_EQ(growing.GetLength(), 0u);
    char text[40] = "forty bytes of text to outgrow 16 bytes";
    growing.Write(text, sizeof(text));
    EXPECT_EQ(growing.GetBufferSize(), 80u);
    BYTE* p = growing.Detach();
    EXPECT_EQ(growing.GetLength(), 0u);
    EXPECT_STREQ(reinterpret_cast<char*>(p), text);
    free(p);
}

} // namespace
