// Output file names: template correction, counter limits and the generated paths.
#include "PathGenerator.h"

#include <gtest/gtest.h>

#include "AppFiles.h"
#include "Options.h"
#include "TestFolder.h"

namespace
{

class PathGenerator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Options.Init();
        m_strFolder = m_scratch.Path();
    }
    CString Folder(LPCTSTR pszTail = _T("")) const { return m_strFolder + pszTail; }

    CScratchFolder m_scratch;
    CString m_strFolder;
};

TEST_F(PathGenerator, CounterIsKeptBetween1And9999AndStoredInTheOptions)
{
    CPathGenerator gen(_T(".avi"));
    EXPECT_EQ(gen.Init(Folder(), 0), 0);
    EXPECT_EQ(gen.GetCounter(), 1u);
    EXPECT_EQ(g_Options.get_FileCount(), 1u);
    EXPECT_EQ(gen.Init(Folder(), 12000), 0);
    EXPECT_EQ(gen.GetCounter(), 9999u);
    EXPECT_EQ(g_Options.get_FileCount(), 9999u);
    EXPECT_EQ(gen.Init(Folder(), 42), 0);
    EXPECT_EQ(g_Options.get_FileCount(), 42u);
    EXPECT_EQ(g_Options.get_FileTemplate(), Folder(_T("\\")));
    EXPECT_TRUE(gen.IsInitialized());
}

TEST_F(PathGenerator, FolderTemplateGetsItsBackslash)
{
    CPathGenerator gen(_T(".avi"));
    ASSERT_EQ(gen.Init(Folder(), 1), 0);
    EXPECT_EQ(gen.GetTemplate(), Folder(_T("\\")));
    EXPECT_EQ(gen.GetPath(), Folder(_T("\\video.avi")));
    EXPECT_EQ(gen.GetNextPath(), Folder(_T("\\0001.avi")));
}

TEST_F(PathGenerator, PrefixTemplateNumbersAfterThePrefix)
{
    CPathGenerator gen(_T(".avi"));
    ASSERT_EQ(gen.Init(Folder(_T("\\demo")), 7), 0);
    EXPECT_EQ(gen.GetNextPath(), Folder(_T("\\demo0007.avi")));
    EXPECT_EQ(gen.GetPath(), Folder(_T("\\demo.avi")));
}

TEST_F(PathGenerator, ExtensionInTheTemplateCutsItAtItsFirstOccurrence)
{
    CPathGenerator gen(_T(".avi"));
    int nError = -1;
    EXPECT_EQ(gen.CorrectTemplate(Folder(_T("\\demo.avi")), nError), Folder(_T("\\demo")));
    EXPECT_EQ(nError, 0);
    EXPECT_EQ(gen.CorrectTemplate(Folder(_T("\\take.AVI.old.avi")), nError), Folder(_T("\\take")));
    EXPECT_EQ(gen.CorrectTemplate(Folder(_T("\\plain")), nError), Folder(_T("\\plain")));
}

TEST_F(PathGenerator, BadTemplatesGiveTheirErrorAndLeaveTheState)
{
    CPathGenerator gen(_T(".avi"));
    ASSERT_EQ(gen.Init(Folder(_T("\\demo")), 5), 0);
    int nError = -1;
    EXPECT_EQ(gen.CorrectTemplate(_T("demo"), nError), CString());
    EXPECT_EQ(nError, CPathGenerator::TEMPLATE_NO_FOLDER_PART);
    EXPECT_EQ(gen.CorrectTemplate(Folder(_T("\\missing\\demo")), nError), CString());
    EXPECT_EQ(nError, CPathGenerator::TEMPLATE_NO_FOLDER);

    EXPECT_EQ(gen.Init(Folder(_T("\\missing\\demo")), 77), CPathGenerator::TEMPLATE_NO_FOLDER);
    EXPECT_EQ(gen.GetCounter(), 5u);
    EXPECT_EQ(g_Options.get_FileCount(), 5u);
    EXPECT_EQ(g_Options.get_FileTemplate(), Folder(_T("\\demo")));
    // The generated paths fall back to the program folder.
    EXPECT_EQ(gen.GetPath(), GetAppFolder() + _T("\\video.avi"));
    EXPECT_EQ(gen.GetNextPath(), GetAppFolder() + _T("\\0005.avi"));
}

TEST_F(PathGenerator, EmptyTemplateIsTheProgramFolder)
{
    CPathGenerator gen(_T(".avi"));
    ASSERT_EQ(gen.Init(_T(""), 3), 0);
    EXPECT_EQ(gen.GetTemplate(), GetAppFolder() + _T("\\"));
    EXPECT_EQ(gen.GetNextPath(), GetAppFolder() + _T("\\0003.avi"));
}

TEST_F(PathGenerator, TempPathSkipsNamesThatExist)
{
    CPathGenerator gen(_T(".avi"));
    ASSERT_EQ(gen.Init(Folder(_T("\\demo")), 1), 0);
    EXPECT_EQ(gen.GetTempPath(), Folder(_T("\\~temp0001.avi")));
    m_scratch.Touch(_T("~temp0001.avi"));
    CreateDirectory(Folder(_T("\\~temp0002.avi")), nullptr);
    EXPECT_EQ(gen.GetTempPath(), Folder(_T("\\~temp0003.avi")));
}

TEST_F(PathGenerator, FilePathFollowsOptionAddSeqNumAndResetCounter)
{
    CPathGenerator gen(_T(".avi"));
    ASSERT_EQ(gen.Init(Folder(_T("\\clip")), 12), 0);
    g_Options.put_AddSeqNum(TRUE);
    EXPECT_EQ(gen.GetFilePath(), Folder(_T("\\clip0012.avi")));
    g_Options.put_AddSeqNum(FALSE);
    EXPECT_EQ(gen.GetFilePath(), Folder(_T("\\clip.avi")));
    gen.ResetCounter();
    EXPECT_EQ(gen.GetCounter(), 1u);
    EXPECT_EQ(g_Options.get_FileCount(), 1u);
}

} // namespace
