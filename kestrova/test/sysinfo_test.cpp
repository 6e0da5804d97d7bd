// The system information report: operating-system texts, the real report's sections,
// cutting to the caller's buffer, the exception names of the section guards.
#include "SysInfo.h"

#include <objbase.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Describes a made-up system, so that the texts can be tested for versions other than the one
// running the test. The defaults stand for a workstation without suites, with the extended
// structure present.
SysInfoOsFacts Facts(DWORD nPlatform, DWORD nMajor, DWORD nMinor, DWORD nBuild, const char* pszCsd,
                     BYTE nProductType = VER_NT_WORKSTATION, WORD nSuite = 0)
{
    // Zeroing first leaves the R2 flag, the hotfix flag and the product type unset; the tests that
    // need them set them afterwards.
    SysInfoOsFacts facts = {};
    facts.version.dwOSVersionInfoSize = sizeof facts.version;
    facts.version.dwPlatformId = nPlatform;
    facts.version.dwMajorVersion = nMajor;
    facts.version.dwMinorVersion = nMinor;
    facts.version.dwBuildNumber = nBuild;
    // The text has to fit szCSDVersion with its closing zero, since strcpy does not check the
    // length.
    strcpy(facts.version.szCSDVersion, pszCsd);
    facts.version.wProductType = nProductType;
    facts.version.wSuiteMask = nSuite;
    facts.bExtended = true;
    facts.nArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    // With -1 the report text has no Wow64 line; the NT 4 case below sets 0 and gets "Wow64: N".
    facts.nWow64 = -1;
    return facts;
}

TEST(SysInfoOsText, NamesEditionsServicePacksAndBuilds)
{
    const DWORD NT = VER_PLATFORM_WIN32_NT, W9X = VER_PLATFORM_WIN32_WINDOWS;
    struct Case {
        SysInfoOsFacts facts;
        const char* pszExpected;
    } cases[] = {
        {Facts(NT, 6, 1, 7601, "Service Pack 1"), "Windows 7 Professional Service Pack 1 (Build 7601)\r\n"},
        {Facts(NT, 6, 1, 7600, "", VER_NT_WORKSTATION, VER_SUITE_PERSONAL), "Windows 7 Home Edition  (Build 7600)\r\n"},
        {Facts(NT, 5, 1, 2600, "Service Pack 3", VER_NT_WORKSTATION, VER_SUITE_PERSONAL),
         "Microsoft Windows XP Home Edition Service Pack 3 (Build 2600)\r\n"},
        {Facts(NT, 5, 0, 2195, "Service Pack 4", VER_NT_SERVER, VER_SUITE_ENTERPRISE),
         "Microsoft Windows 2000 Advanced Server Service Pack 4 (Build 2195)\r\n"},
        {Facts(NT, 5, 2, 3790, "", VER_NT_SERVER, VER_SUITE_BLADE),
         "Microsoft Windows Server 2003, Web Edition  (Build 3790)\r\n"},
        {Facts(NT, 6, 0, 6002, "Service Pack 2"), "Windows Vista Professional Service Pack 2 (Build 6002)\r\n"},
        {Facts(W9X, 4, 10, 0x040A08AE, " A "), "Microsoft Windows 98 SE "},
        {Facts(W9X, 4, 0, 950, " C"), "Microsoft Windows 95 OSR2 "},
        {Facts(W9X, 4, 90, 3000, ""), "Microsoft Windows Millennium Edition\r\n"},
    };
    // An empty service pack leaves its two surrounding blanks, as in "Edition  (Build 7600)". The
    // Windows 95 and 98 texts end in a blank without build or line break, while the Millennium
    // text does end its line.
    for (auto& c : cases)
        EXPECT_EQ(c.pszExpected, SysInfoOsText(c.facts));

    SysInfoOsFacts r2 = Facts(NT, 5, 2, 3790, "Service Pack 2", VER_NT_SERVER, VER_SUITE_ENTERPRISE);
    // R2 has the same version and build as plain Server 2003, so it takes a flag of its own to
    // tell them apart.
    r2.bServerR2 = true;
    EXPECT_EQ("Microsoft Windows Server 2003 \"R2\" Enterprise Edition Service Pack 2 (Build 3790)\r\n",
              SysInfoOsText(r2));

    SysInfoOsFacts nt4 = Facts(NT, 4, 0, 1381, "Service Pack 6", VER_NT_WORKSTATION);
    // The hotfix turns "Service Pack 6" into "Service Pack 6a"; the service pack text alone does
    // not show it.
    nt4.bHotfixQ246009 = true;
    nt4.nWow64 = 0;
    EXPECT_EQ("Microsoft Windows NT Workstation 4.0 Service Pack 6a (Build 1381)\r\n  Wow64: N\r\n",
              SysInfoOsText(nt4));

    // Without the extended structure the edition comes from the product type.
    SysInfoOsFacts old = Facts(NT, 4, 0, 1381, "Service Pack 3");
    // Facts has filled in a workstation product type, but without the extended structure it must
    // be ignored: "lanmannt" makes this a server. With no product type at all the text stops after
    // "Windows NT ", without version or build.
    old.bExtended = false;
    old.pszProductType = "lanmannt";
    EXPECT_EQ("Microsoft Windows NT Server 4.0 Service Pack 3 (Build 1381)\r\n", SysInfoOsText(old));
    old.pszProductType = nullptr;
    EXPECT_EQ("Microsoft Windows NT ", SysInfoOsText(old));
}

TEST(SystemInfoReport, HasEverySectionInOrderOnThisMachine)
{
    HRESULT hr = CoInitialize(nullptr);
    static char s_szReport[SYSINFO_REPORT_SIZE];
    SYSINFO_REQUEST request = {SYSINFO_ALL, 0};
    EXPECT_TRUE(SystemInfoReport(s_szReport, &request));
    // CoUninitialize may only follow a CoInitialize that succeeded. S_FALSE, for a thread already
    // initialised, counts as success and has to be balanced too.
    if (SUCCEEDED(hr))
        CoUninitialize();
    std::string report = s_szReport;

    size_t at = 0;
    for (const char* pszHeading :
         {"OS Version:\r\n  ", "Processor:\r\n  Type  : ", "Memory:\r\n  Total: ", "BIOS:\r\n  ",
          "Video:\r\n  Adapter: ", "Audio:\r\n", "Disks:\r\n", "Storage:\r\n  C: Type : Fixed"}) {
        // Each search begins where the last heading was found, so a heading that exists but comes
        // too early counts as missing.
        size_t found = report.find(pszHeading, at);
        ASSERT_NE(std::string::npos, found) << pszHeading << "\n" << report;
        at = found;
    }
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // The report writes the processor count back into the request, so the structure is output as
    // well as input.
    EXPECT_EQ(static_cast<int>(system.dwNumberOfProcessors), request.nProcessors);
    EXPECT_NE(std::string::npos, report.find("  Number Of Processors: " + std::to_string(request.nProcessors)))
        << report;
    EXPECT_NE(std::string::npos, report.find("ScrRes: ")) << report;
    // A section that fails under its guard leaves an "Exception:" line in the report, so the
    // headings alone do not prove that all went well.
    EXPECT_EQ(std::string::npos, report.find("Exception:")) << report;
}

TEST(SystemInfoReport, SelectedSectionsOnlyAndCutToTheBuffer)
{
    char szReport[SYSINFO_REPORT_SIZE];
    // The count starts at 5 to show that the report sets it to 0 itself and does not keep the
    // caller's value.
    SYSINFO_REQUEST request = {SYSINFO_MEMORY | SYSINFO_PROCESSOR, 5};
    SystemInfoReport(szReport, &request);
    std::string report = szReport;
    EXPECT_EQ(0u, report.find("Processor:\r\n")) << report;
    EXPECT_NE(std::string::npos, report.find("Memory:\r\n")) << report;
    EXPECT_EQ(std::string::npos, report.find("OS Version:")) << report;
    EXPECT_EQ(0, request.nProcessors); // no operating-system section counted them
    EXPECT_NE(std::string::npos, report.find("  Number Of Processors: 0\r\n")) << report;

    // The array has 70 bytes but the report is told 64: it may write 63 characters and the closing
    // zero, at indexes 0 to 63, so the 'x' at 64 must survive.
    char szSmall[70];
    memset(szSmall, 'x', sizeof szSmall);
    request = {SYSINFO_ALL, 0};
    SystemInfoReport(szSmall, 64, &request);
    EXPECT_EQ(63u, strlen(szSmall));
    EXPECT_EQ('x', szSmall[64]);
    EXPECT_EQ(0, strncmp(szSmall, "OS Version:", 11));
}

// The parts of a report that do not change from one moment to the next: the system, the
// processor, the video adapters and the audio devices.
namespace
{

// Joins the text before "Memory:" with the text from "Video:" up to "Disks:". When a heading is
// missing the whole report comes back, which avoids cutting at npos and keeps the difference
// visible in the comparison.
std::string SteadyParts(const std::string& report)
{
    size_t memory = report.find("Memory:"), video = report.find("Video:"), disks = report.find("Disks:");
    if (memory == std::string::npos || video == std::string::npos || disks == std::string::npos)
        return report;
    return report.substr(0, memory) + report.substr(video, disks - video);
}

} // namespace

TEST(SysInfoReportAhead, GivesTheReportOfItsThreadOrMakesItWhenNotStarted)
{
    HRESULT hr = CoInitialize(nullptr);
    static char s_szHere[SYSINFO_REPORT_SIZE];
    SYSINFO_REQUEST request = {SYSINFO_ALL, 0};
    SystemInfoReport(s_szHere, &request);
    if (SUCCEEDED(hr))
        CoUninitialize();
    // Guards the comparisons below: the report made here has to reach the audio section before it
    // can serve as the pattern for the other two.
    ASSERT_NE(std::string::npos, std::string(s_szHere).find("Audio:\r\n"));

    static char s_szAhead[SYSINFO_REPORT_SIZE], s_szNotStarted[SYSINFO_REPORT_SIZE];
    {
        // The inner block ends the object, and whatever it still holds, before the state of COM on
        // this thread is checked at the end.
        CSysInfoReportAhead ahead;
        ahead.Start();
        ahead.Start(); // a second start makes no second thread
        ahead.Take(s_szAhead);
    }
    {
        CSysInfoReportAhead notStarted;
        notStarted.Take(s_szNotStarted);
    }
    EXPECT_EQ(SteadyParts(s_szHere), SteadyParts(s_szAhead));
    EXPECT_EQ(SteadyParts(s_szHere), SteadyParts(s_szNotStarted));
    // The caller's thread is left as it was: no COM of the report stays initialised on it.
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    // The check above wants S_OK and not S_FALSE, which would mean an initialisation was left over
    // on this thread. Its own initialisation is undone here.
    CoUninitialize();
}

TEST(GetExceptionName, NamesTheSixGuardedExceptionsOnly)
{
    struct {
        DWORD nCode;
        const char* pszName;
    } cases[] = {
        {STATUS_ACCESS_VIOLATION, "ACCESS_VIOLATION"},       {STATUS_INTEGER_DIVIDE_BY_ZERO, "INT_DIVIDE_BY_ZERO"},
        {STATUS_ILLEGAL_INSTRUCTION, "ILLEGAL_INSTRUCTION"}, {STATUS_PRIVILEGED_INSTRUCTION, "PRIV_INSTRUCTION"},
        {STATUS_STACK_OVERFLOW, "STACK_OVERFLOW"},           {0x80000003, "BREAKPOINT"}};
    for (auto& c : cases) {
        EXCEPTION_RECORD record = {};
        record.ExceptionCode = c.nCode;
        record.ExceptionAddress = reinterpret_cast<void*>(0x401a2b);
        // The text starts with a line of its own to show that the exception line is appended and
        // does not replace what is there.
        std::string text = "before\r\n";
        EXPECT_TRUE(GetExceptionName(&record, text));
        EXPECT_EQ(std::string("before\r\n  Exception: ") + c.pszName + " at 0x401a2b\r\n", text);
    }
    EXCEPTION_RECORD other = {};
    other.ExceptionCode = STATUS_FLOAT_OVERFLOW;
    std::string text;
    // For a code outside the list the result is FALSE and the text is left alone.
    EXPECT_FALSE(GetExceptionName(&other, text));
    EXPECT_TRUE(text.empty());
}

} // namespace
