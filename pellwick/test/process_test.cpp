// Command lines, the program's temporary folder, the trace log.
#include <gtest/gtest.h>

#include <afxcoll.h>

#include <thread>

#include "PellwickDoc.h"
#include "ProcessUtil.h"
#include "TraceLog.h"

namespace
{

TEST(ProcessServices, CommandLinesQuoteProgramAndArguments)
{
    CStringArray args;
    args.Add("C:\\my pictures\\a.bmp");
    args.Add("say \"hi\"");
    args.Add("end\\");
    EXPECT_STREQ(QuoteCommandLine("C:\\Program Files\\Kestrova\\Kestrova.exe", &args),
                 "\"C:\\Program Files\\Kestrova\\Kestrova.exe\" \"C:\\my pictures\\a.bmp\" \"say \\\"hi\\\"\" "
                 "\"end\\\\\"");
    EXPECT_STREQ(RemoveTrailingChar("C:\\Temp\\", '\\'), "C:\\Temp");
    EXPECT_STREQ(RemoveTrailingChar("C:\\Temp", '\\'), "C:\\Temp");
}

TEST(ProcessServices, EditorCommandsNeverFormatTheirSetting)
{
    EXPECT_STREQ(CPellwickDoc::EditorCommandLine("paint.exe %1", "C:\\t\\a b.bmp"), "paint.exe \"C:\\t\\a b.bmp\"");
    EXPECT_STREQ(CPellwickDoc::EditorCommandLine("C:\\Tools\\Edit It.exe", "C:\\t\\a.bmp"),
                 "\"C:\\Tools\\Edit It.exe\" \"C:\\t\\a.bmp\"");
    // "%n" or "%s" in the setting is text, not a conversion.
    EXPECT_STREQ(CPellwickDoc::EditorCommandLine("ed %n%s", "f.bmp"), "ed \"f.bmp\"%s");
}

TEST(ProcessServices, TempFolderIsMadeOnceAndLogsGo)
{
    CString strFolder = GetProgramTempFolder();
    EXPECT_NE(strFolder.Find("\\~pellwick_test"), -1);
    EXPECT_NE(GetFileAttributesA(strFolder), INVALID_FILE_ATTRIBUTES);
    EXPECT_STREQ(GetProgramTempFolder(), strFolder);
    CString strLog = strFolder + "\\old.log", strOther = strFolder + "\\keep.txt";
    for (const CString& strPath : {strLog, strOther}) {
        HANDLE h = CreateFileA(strPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        CloseHandle(h);
    }
    DeleteTempLogs();
    EXPECT_EQ(GetFileAttributesA(strLog), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(strOther), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(strOther);
}

TEST(TraceLog, LevelsNamesAndWholeLines)
{
    // A folder of its own: the temporary-folder test deletes the program's logs meanwhile.
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    CString strFolder = CString(szTemp) + "pw_tracetest";
    CreateDirectoryA(strFolder, NULL);
    CString strBase = strFolder + "\\tracetest";
    TraceSetBase(strBase);
    TraceSetLevel(0);
    EXPECT_EQ(TraceWrite(1, "nothing"), 0);
    TraceSetLevel(40);
    std::thread a([] {
        for (int i = 0; i < 200; ++i)
            TraceWrite(20, "thread-a line %d with some text", i);
    });
    for (int i = 0; i < 200; ++i)
        TraceWrite(20, "thread-b line %d with some text", i);
    a.join();
    EXPECT_EQ(TraceWrite(41, "too detailed"), 40);
    TraceClose();
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(strBase + "_*.log", &data);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    FindClose(hFind);
    CString strName = data.cFileName;
    CString strPid;
    strPid.Format("_%lX.log", GetCurrentProcessId());
    EXPECT_EQ(strName.Right(strPid.GetLength()), strPid);
    CString strPath = strFolder + "\\" + strName;
    CStdioFile file;
    ASSERT_TRUE(file.Open(strPath, CFile::modeRead));
    CString strLine;
    int nLines = 0;
    while (file.ReadString(strLine)) {
        ++nLines;
        EXPECT_TRUE(strLine.Find(": thread-") > 0 && strLine.Right(9) == "some text") << (LPCTSTR)strLine;
    }
    file.Close();
    EXPECT_EQ(nLines, 400);
    DeleteFileA(strPath);
}

} // namespace
