// The crash-report stand-in: calls are recorded, a report lists what the callback added.
#include "CrashRpt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

// Binary mode keeps each "\r\n" as written, so the expected strings can spell it out; a file that
// cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The callback receives nothing but the handle, so the function and path it needs lie in globals,
// filled in before the report is generated.
CRASHRPT_ADDFILE g_pfnAddFile;
std::string g_settings;

// Runs inside pfnGenerate, on the same thread. The library empties its file list before each
// report, so the files have to be named anew every time.
BOOL CALLBACK AddReportFiles(LPVOID hState)
{
    g_pfnAddFile(hState, g_settings.c_str(), "Application Settings");
    return TRUE;
}

TEST(CrashRptStandIn, RecordsCallsAndWritesReportWithTheCallbacksFiles)
{
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof szTemp, szTemp);
    std::string folder = std::string(szTemp) + "kv_crashrpt_" + std::to_string(GetCurrentProcessId());
    SetEnvironmentVariableA("CRASHRPT_REPORT_DIR", folder.c_str());
    g_settings = folder + "\\user.xml";
    CreateDirectoryA(folder.c_str(), nullptr);
    // The temporary stream closes at the end of this statement, so all 11 bytes are on disk when
    // the report measures the file.
    std::ofstream(g_settings) << "<settings/>";

    HMODULE hLibrary = LoadLibraryA("CrashRpt.dll");
    ASSERT_NE(nullptr, hLibrary);
    auto pfnInstall = reinterpret_cast<CRASHRPT_INSTALL>(GetProcAddress(hLibrary, "Install"));
    g_pfnAddFile = reinterpret_cast<CRASHRPT_ADDFILE>(GetProcAddress(hLibrary, "AddFile"));
    auto pfnGenerate = reinterpret_cast<CRASHRPT_GENERATEERRORREPORT>(GetProcAddress(hLibrary, "GenerateErrorReport"));
    ASSERT_TRUE(pfnInstall && g_pfnAddFile && pfnGenerate);

    LPVOID hState = pfnInstall(AddReportFiles, "bugs@example.com", "Kestrova Bug Report");
    ASSERT_NE(nullptr, hState);
    pfnGenerate(hState, nullptr);

    std::string pid = "[" + std::to_string(GetCurrentProcessId()) + "] ";
    // GenerateErrorReport comes before AddFile because the library records its own call before it
    // runs the callback.
    EXPECT_EQ(pid + "Install to=bugs@example.com subject=Kestrova Bug Report callback\r\n" + pid +
                  "GenerateErrorReport no exception\r\n" + pid + "AddFile " + g_settings +
                  " | Application Settings\r\n",
              ReadAll(folder + "\\calls.log"));
    EXPECT_EQ("To: bugs@example.com\r\nSubject: Kestrova Bug Report\r\nException: none\r\nFile: " + g_settings +
                  " | Application Settings (11 bytes)\r\n",
              ReadAll(folder + "\\report-" + std::to_string(GetCurrentProcessId()) + "-1.txt"));
    // Install left a filter that points into the library; it must go before the library is
    // unloaded, or a later crash would call unmapped code.
    SetUnhandledExceptionFilter(nullptr);
    FreeLibrary(hLibrary);
}

} // namespace
