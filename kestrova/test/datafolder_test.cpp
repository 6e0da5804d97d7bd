// The data folder, and the crash-report library (the stand-in of the test run): its
// installation with the program's callback, which attaches the data folder's logs and
// settings to a report. These tests share the prefix's data folder with Kestrova.exe's.
#include "AppFiles.h"
#include "AppUtil.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

#include "TestFolder.h"

namespace
{

TEST(DataFolder, IsKestrovaProInTheLocalApplicationData)
{
    char szLocal[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szLocal), S_OK);
    CString strData = GetAppDataFolder();
    EXPECT_EQ(strData, CString(szLocal) + _T("\\KestrovaPro"));
    DWORD nAttributes = GetFileAttributes(strData);
    ASSERT_NE(nAttributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(nAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(CrashReporter, InstalledWithTheCallbackThatAttachesTheDataFiles)
{
    CScratchFolder reports;
    SetEnvironmentVariable(_T("CRASHRPT_REPORT_DIR"), reports.Path());
    EXPECT_FALSE(GenerateCrashReport()) << "nothing installed yet";

    CString strData = GetAppDataFolder();
    CString strLog = strData + _T("\\crash_test.log"), strXml = strData + _T("\\crash_test.xml");
    WriteFileBytes(strLog, "log");
    WriteFileBytes(strXml, "<CURRENT_USER>\r\n</CURRENT_USER>\r\n");

    ASSERT_TRUE(InstallCrashReporter());
    ASSERT_TRUE(GenerateCrashReport());
    std::string calls = ReadFileBytes(reports.File(_T("calls.log")));
    EXPECT_NE(calls.find("Install to=support@quorvel.com subject=Kestrova Bug Report callback\r\n"), std::string::npos)
        << calls;
    EXPECT_NE(calls.find("AddFile " + std::string(strLog) + " | Application Log\r\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("AddFile " + std::string(strXml) + " | Application Settings\r\n"), std::string::npos) << calls;

    DeleteFile(strLog);
    DeleteFile(strXml);
}

} // namespace
