// Folders, path splitters, the log and settings files, and the player page.
#include "AppFiles.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <string>

#include "TestFolder.h"

namespace
{

// The full path of the running test program, from which the expected folders are worked out.
CString ModulePath()
{
    TCHAR szPath[MAX_PATH];
    GetModuleFileName(nullptr, szPath, _countof(szPath));
    return szPath;
}

TEST(AppFiles, FoldersOfTheProgramAndTheSystem)
{
    CString strModule = ModulePath();
    CString strFolder = GetAppFolder();
    // The two functions differ in the last character: GetAppFolder() leaves the backslash off,
    // ExtractPathFromFileName() keeps it.
    EXPECT_EQ(strFolder, strModule.Left(strModule.ReverseFind('\\')));
    EXPECT_NE(strFolder.Right(1), CString("\\"));
    EXPECT_EQ(ExtractPathFromFileName(strModule), strFolder + _T("\\"));

    TCHAR szWindows[MAX_PATH];
    GetWindowsDirectory(szWindows, _countof(szWindows));
    // The expected folder is temp under the Windows folder, not the user's own temporary folder
    // that GetTempPath would name.
    EXPECT_EQ(GetTempFolder(), CString(szWindows) + _T("\\temp"));

    char szDocuments[MAX_PATH], szProgramFiles[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, szDocuments), S_OK);
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, szProgramFiles), S_OK);
    EXPECT_STREQ(GetDefaultVideoFolder(), szDocuments);
    EXPECT_STREQ(GetSpecialFolderPath(), szProgramFiles);
}

TEST(AppFiles, PathSplitters)
{
    // The expected results at the edges: extensions come back in lower case (Clip.AVI gives avi).
    // A path without a backslash comes back whole as its folder, and its name is what follows the
    // dot, so movie.flv gives flv and README gives nothing. The extension is all that follows the
    // last dot of the whole path, so C:\a.b\noext gives b\noext.
    struct {
        const char* pszPath;
        const char* pszFolder;
        const char* pszName;
        const char* pszExt;
    } cases[] = {
        {"C:\\Apps\\Kestrova.exe", "C:\\Apps\\", "Kestrova.exe", "exe"},
        {"D:\\clips\\Clip.AVI", "D:\\clips\\", "Clip.AVI", "avi"},
        {"movie.flv", "movie.flv", "flv", "flv"},
        {"README", "README", "", ""},
        {"C:\\a.b\\noext", "C:\\a.b\\", "noext", "b\\noext"},
        {"C:\\folder\\", "C:\\folder\\", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszPath);
        EXPECT_STREQ(ExtractPathFromFileName(c.pszPath), c.pszFolder);
        EXPECT_STREQ(ExtractFileNameFromPath(c.pszPath), c.pszName);
        EXPECT_STREQ(ExtractFileExtension(c.pszPath), c.pszExt);
    }
}

TEST(AppFiles, BackupLogsKeepsOneBackupPerLog)
{
    // Kestrova.log already has a backup, which the new one must replace; Other.LOG has none and an
    // extension in capitals; old_bak.log is a backup without its log; user.xml is no log at all.
    CScratchFolder folder;
    folder.Touch(_T("Kestrova.log"), "last run");
    folder.Touch(_T("kestrova_bak.log"), "run before");
    folder.Touch(_T("Other.LOG"), "other");
    folder.Touch(_T("old_bak.log"), "already a backup");
    folder.Touch(_T("user.xml"), "settings");
    BackupLogsIn(folder.Path());
    EXPECT_FALSE(FileExists(folder.File(_T("Kestrova.log"))));
    EXPECT_EQ(ReadFileBytes(folder.File(_T("kestrova_bak.log"))), "last run");
    EXPECT_EQ(ReadFileBytes(folder.File(_T("other_bak.log"))), "other");
    EXPECT_EQ(ReadFileBytes(folder.File(_T("old_bak.log"))), "already a backup");
    // A backup must not be taken for a log and backed up in turn, or each run would add another
    // _bak.
    EXPECT_FALSE(FileExists(folder.File(_T("old_bak_bak.log"))));
    EXPECT_EQ(ReadFileBytes(folder.File(_T("user.xml"))), "settings");

    // Deleting takes the backups as well, but still leaves files of other types.
    DeleteLogFilesIn(folder.Path());
    EXPECT_FALSE(FileExists(folder.File(_T("kestrova_bak.log"))));
    EXPECT_FALSE(FileExists(folder.File(_T("old_bak.log"))));
    EXPECT_TRUE(FileExists(folder.File(_T("user.xml"))));
}

TEST(AppFiles, UnknownDataFolderTouchesNoFileElsewhere)
{
    // A folder that cannot be named must not turn into the root of the current drive.
    TCHAR szCurrent[MAX_PATH];
    GetCurrentDirectory(_countof(szCurrent), szCurrent);
    // An empty folder joined with a backslash and a file name gives a path such as \kv_probe.log,
    // which Windows resolves against the root of the current drive. Making C: the current drive
    // puts the probe file exactly where such a path would lead. The assertion comes before the
    // probe is written, so a failure leaves no file behind.
    ASSERT_TRUE(SetCurrentDirectory(_T("C:\\users")));
    WriteFileBytes(_T("C:\\kv_probe.log"), "not ours");
    BackupLogsIn(_T(""));
    DeleteLogFilesIn(_T(""));
    // The probe must be neither renamed by the backup nor removed by the deletion.
    EXPECT_EQ(ReadFileBytes(_T("C:\\kv_probe.log")), "not ours");
    EXPECT_FALSE(FileExists(_T("C:\\kv_probe_bak.log")));
    DeleteFile(_T("C:\\kv_probe.log"));
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow.
    SetCurrentDirectory(szCurrent);
}

// CreateHTML() takes the player from the program's folder, which the tests share. Each test
// therefore notes whether a player was there beforehand, and only one that was not is deleted
// afterwards.
class PlayerPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strPlayer = GetAppFolder() + _T("\\mediaplayer.swf");
        m_bHadPlayer = FileExists(m_strPlayer);
    }
    void TearDown() override
    {
        if (!m_bHadPlayer)
            DeleteFile(m_strPlayer);
    }
    CScratchFolder m_out;
    CString m_strPlayer;
    bool m_bHadPlayer = false;
};

TEST_F(PlayerPage, PageBesideTheMovieAndACopyOfThePlayer)
{
    if (!m_bHadPlayer)
        WriteFileBytes(m_strPlayer, "player movie");
    // The arguments after the path show up in the page as autostart, repeat, width, height and
    // displayheight: 320, 260 and 240 here. A flag that is FALSE leaves its variable out instead
    // of writing false.
    EXPECT_EQ(CreateHTML(m_out.File(_T("movie.flv")), TRUE, FALSE, 320, 260, 240), 0);
    EXPECT_EQ(ReadFileBytes(m_out.File(_T("movie.html"))),
              "<html>\r\n<head>\r\n<script type=\"text/javascript\" src=\"swfobject.js\"></script>\r\n"
              "</head>\r\n<body>\r\n<embed src=\"mediaplayer.swf\" width=\"320\" height=\"260\"\r\n"
              "type=\"application/x-shockwave-flash\" pluginspage=\"http://www.macromedia.com/go/getflashplayer\"\r\n"
              "flashvars=\"file=movie.flv&displayheight=240&autostart=true\"/>\r\n"
              "</body>\r\n</html>\r\n");
    // Compared with the source file and not with a fixed text, as a real player may stand there.
    EXPECT_EQ(ReadFileBytes(m_out.File(_T("mediaplayer.swf"))), ReadFileBytes(m_strPlayer));

    // A player copy already beside the movie is kept.
    m_out.Touch(_T("mediaplayer.swf"), "their own player");
    // The flags are swapped against the first call, so repeat=true appears without autostart, and
    // displayheight is the last number, 3.
    EXPECT_EQ(CreateHTML(m_out.File(_T("other.swf")), FALSE, TRUE, 1, 2, 3), 0);
    EXPECT_EQ(ReadFileBytes(m_out.File(_T("mediaplayer.swf"))), "their own player");
    EXPECT_NE(
        ReadFileBytes(m_out.File(_T("other.html"))).find("flashvars=\"file=other.swf&displayheight=3&repeat=true\""),
        std::string::npos);
}

TEST_F(PlayerPage, FileNameIsPercentEncodedInTheFlashVariables)
{
    // The name holds characters with a meaning inside flashvars: a bare & would end the file
    // variable and start another. Each becomes % and its hex code (& is %26, the space %20), while
    // letters and the dot stay. The page's own file name on disk is not encoded.
    CreateHTML(m_out.File(_T("a&b+c%d#e f.flv")), FALSE, FALSE, 320, 240, 220);
    std::string page = ReadFileBytes(m_out.File(_T("a&b+c%d#e f.html")));
    EXPECT_NE(page.find("flashvars=\"file=a%26b%2Bc%25d%23e%20f.flv&displayheight=220\""), std::string::npos) << page;
}

TEST_F(PlayerPage, MissingPlayerOrFolder)
{
    // With a real player present the copy would succeed, and the missing-player result could not
    // be seen.
    if (m_bHadPlayer)
        GTEST_SKIP() << "a player movie stands next to the test program";
    // -2 reports that the player could not be copied. The page is written before that, so it
    // exists all the same.
    EXPECT_EQ(CreateHTML(m_out.File(_T("movie.flv")), FALSE, FALSE, 320, 240, 220), -2);
    EXPECT_TRUE(FileExists(m_out.File(_T("movie.html"))));
    EXPECT_FALSE(FileExists(m_out.File(_T("mediaplayer.swf"))));

    // -1 is the result for a path with neither folder nor drive; no page is written then, not even
    // into the current directory.
    EXPECT_EQ(CreateHTML(_T("movie.flv"), FALSE, FALSE, 320, 240, 220), -1);
    EXPECT_FALSE(FileExists(_T("movie.html")));
    // A drive without folder splits at the colon.
    EXPECT_EQ(CreateHTML(_T("Q:movie.flv"), FALSE, FALSE, 320, 240, 220), -2);
}

} // namespace
