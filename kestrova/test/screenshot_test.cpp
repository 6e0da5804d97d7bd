// Screenshot names and the pictures of one call: the extension of each format, the base name
// with and without the day's subfolder, folders that cannot be made, the suffix that keeps
// a picture from replacing another, and whole calls through the screenshot library of the
// build (its pictures' pixels are checked by the library's own test).
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFiles.h"
#include "Options.h"
#include "TestFolder.h"

namespace
{

std::vector<std::string> Files(const CStringArray& files)
{
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        names.push_back((LPCTSTR)files[i]);
    return names;
}

// Width and height from a GIF's logical screen.
std::pair<int, int> GifSize(const std::string& data)
{
    if (data.size() < 10 || data.compare(0, 6, "GIF89a") != 0)
        return {-1, -1};
    auto u16 = [&](size_t at) {
        return static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8;
    };
    return {u16(6), u16(8)};
}

class ScreenshotNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Options.Init();
        g_Options.put_ScreenshotPath(m_folder.Path());
        g_Options.put_ScreenshotPrefix(_T("snapshot_"));
        g_Options.put_ScreenshotSubdir(TRUE);
        g_Options.put_ScreenshotSound(FALSE);
    }
    CScratchFolder m_folder;
    const CTime m_time{2025, 12, 26, 9, 30, 15};
};

TEST_F(ScreenshotNames, ExtensionOfEachFormat)
{
    const struct {
        UINT nFormat;
        const char* pszExtension;
    } CASES[] = {{0, "bmp"}, {1, "jpg"}, {2, "gif"}, {3, "unk"}, {7, "unk"}, {0xFFFFFFFF, "unk"}};
    for (const auto& c : CASES)
        EXPECT_STREQ(c.pszExtension, CScreenshot::GetExtension(c.nFormat)) << c.nFormat;
}

TEST_F(ScreenshotNames, BaseNameWithAndWithoutTheDaysSubfolder)
{
    EXPECT_EQ(m_folder.File("snapshot_251226\\snapshot_251226_093015"), CScreenshot::GetScreenshotBaseFile(m_time));
    EXPECT_TRUE(FolderExists(m_folder.File("snapshot_251226")));

    g_Options.put_ScreenshotSubdir(FALSE);
    g_Options.put_ScreenshotPrefix(_T("shot-"));
    EXPECT_EQ(m_folder.File("shot-251226_093015"), CScreenshot::GetScreenshotBaseFile(m_time));

    // A folder one level below an existing one is made.
    g_Options.put_ScreenshotPath(m_folder.File("new"));
    EXPECT_EQ(m_folder.File("new\\shot-251226_093015"), CScreenshot::GetScreenshotBaseFile(m_time));
    EXPECT_TRUE(FolderExists(m_folder.File("new")));
}

TEST_F(ScreenshotNames, NoBaseWhenAFolderCannotBeMade)
{
    g_Options.put_ScreenshotPath(m_folder.File("two\\levels"));
    EXPECT_EQ("", CScreenshot::GetScreenshotBaseFile(m_time));
    // A file where the folder would be.
    m_folder.Touch(_T("taken"));
    g_Options.put_ScreenshotPath(m_folder.File("taken"));
    EXPECT_EQ("", CScreenshot::GetScreenshotBaseFile(m_time));
    // A file where the day's subfolder would be.
    g_Options.put_ScreenshotPath(m_folder.Path());
    m_folder.Touch(_T("snapshot_251226"));
    EXPECT_EQ("", CScreenshot::GetScreenshotBaseFile(m_time));
}

TEST_F(ScreenshotNames, PicturesOfOneCallNeverReplaceEarlierOnes)
{
    CString strBase = m_folder.File("b");
    CStringArray files;
    ASSERT_TRUE(CScreenshot::GetScreenshotFiles(strBase, ".jpg", 1, files));
    EXPECT_EQ(std::vector<std::string>{(LPCTSTR)m_folder.File("b.jpg")}, Files(files));
    ASSERT_TRUE(CScreenshot::GetScreenshotFiles(strBase, ".gif", 3, files));
    EXPECT_EQ((std::vector<std::string>{(LPCTSTR)m_folder.File("b_01.gif"), (LPCTSTR)m_folder.File("b_02.gif"),
                                        (LPCTSTR)m_folder.File("b_03.gif")}),
              Files(files));

    // Any picture of the call taken already: the whole call moves to the next suffix.
    m_folder.Touch(_T("b.jpg"));
    m_folder.Touch(_T("b-2.jpg"));
    m_folder.Touch(_T("b_02.gif"));
    ASSERT_TRUE(CScreenshot::GetScreenshotFiles(strBase, ".jpg", 1, files));
    EXPECT_EQ(std::vector<std::string>{(LPCTSTR)m_folder.File("b-3.jpg")}, Files(files));
    ASSERT_TRUE(CScreenshot::GetScreenshotFiles(strBase, ".gif", 3, files));
    EXPECT_EQ((std::vector<std::string>{(LPCTSTR)m_folder.File("b-2_01.gif"), (LPCTSTR)m_folder.File("b-2_02.gif"),
                                        (LPCTSTR)m_folder.File("b-2_03.gif")}),
              Files(files));
    ASSERT_TRUE(CScreenshot::GetScreenshotFiles(strBase, ".gif", 0, files));
    EXPECT_EQ(0, files.GetSize());
}

// The folder's files, sorted.
std::vector<std::string> Listing(const CString& strFolder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA fd;
    HANDLE hFind = FindFirstFile(strFolder + _T("\\*"), &fd);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(fd.cFileName);
        } while (FindNextFile(hFind, &fd));
        FindClose(hFind);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ScreenshotNames, CallsThroughTheLibraryWriteEachPictureOnce)
{
    CScreenshot::FreeScreenshotDll();
    EXPECT_FALSE(CScreenshot::TakeScreenshots(1)); // no library: nothing, silently
    ASSERT_TRUE(CScreenshot::LoadScreenshotDll());
    g_Options.put_ScreenshotSubdir(FALSE);
    g_Options.put_ScreenshotFormat(2);
    g_Options.put_ScreenArea(10, 10, 50, 40);

    ASSERT_TRUE(CScreenshot::TakeScreenshots(3));
    std::vector<std::string> first = Listing(m_folder.Path());
    ASSERT_EQ(3u, first.size());
    std::string strFirst = ReadFileBytes(m_folder.File(first[0].c_str()));
    EXPECT_EQ(std::make_pair(40, 30), GifSize(strFirst));
    EXPECT_EQ(first[0].substr(first[0].size() - 7), "_01.gif");
    // At once again, mostly within the same second: new names, the first pictures kept.
    ASSERT_TRUE(CScreenshot::TakeScreenshots(3));
    std::vector<std::string> both = Listing(m_folder.Path());
    EXPECT_EQ(6u, both.size());
    EXPECT_EQ(strFirst, ReadFileBytes(m_folder.File(first[0].c_str())));

    // An unknown format writes ".unk" files (bitmaps); no count writes nothing.
    g_Options.put_ScreenshotFormat(7);
    g_Options.put_ScreenshotSound(TRUE);
    ASSERT_TRUE(CScreenshot::TakeScreenshots(1));
    EXPECT_TRUE(CScreenshot::TakeScreenshots(0));
    std::vector<std::string> all = Listing(m_folder.Path());
    ASSERT_EQ(7u, all.size());
    auto unk = std::find_if(all.begin(), all.end(), [](const std::string& s) { return s.find(".unk") != s.npos; });
    ASSERT_NE(all.end(), unk);
    EXPECT_EQ("BM", ReadFileBytes(m_folder.File(unk->c_str())).substr(0, 2));

    // A folder that cannot be made: no picture, FALSE, nothing shown.
    m_folder.Touch(_T("taken"));
    g_Options.put_ScreenshotPath(m_folder.File("taken"));
    EXPECT_FALSE(CScreenshot::TakeScreenshots(1));
    // An empty area is the library's to refuse.
    g_Options.put_ScreenshotPath(m_folder.Path());
    g_Options.put_ScreenArea(10, 10, 10, 40);
    EXPECT_FALSE(CScreenshot::TakeScreenshots(1));
    EXPECT_EQ(8u, Listing(m_folder.Path()).size()); // "taken" only
    CScreenshot::FreeScreenshotDll();
}

} // namespace
