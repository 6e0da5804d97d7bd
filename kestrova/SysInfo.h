// SysInfo.h: the description of the machine that the program writes into the banner of
// its log: operating system, processor, memory, BIOS, video adapters, audio input
// devices, physical disks and logical drives, as plain text in sections.
//
// Each section runs under its own structured exception guard: an exception of the kinds
// GetExceptionName names spoils only that section, which then ends with a line naming it.
// The caller initialises COM first (the audio section enumerates devices).
#pragma once

#include <windows.h>

#include <string>

// Sections of the report.
enum SysInfoSection : UINT {
    SYSINFO_OS = 0x1,
    SYSINFO_PROCESSOR = 0x2,
    SYSINFO_MEMORY = 0x4,
    SYSINFO_BIOS = 0x8,
    SYSINFO_VIDEO = 0x10,
    SYSINFO_AUDIO = 0x20,
    SYSINFO_DISKS = 0x40,
    SYSINFO_DRIVES = 0x80,
    SYSINFO_ALL = 0xFFFFFFFF,
};

struct SYSINFO_REQUEST {
    UINT nSections;  // SysInfoSection bits
    int nProcessors; // set by the operating-system section, printed by the processor section
};

const int SYSINFO_REPORT_SIZE = 20480;  // the log banner's buffer
const int SYSINFO_SECTION_SIZE = 10240; // one section's text, terminator included

// Fills a buffer of SYSINFO_REPORT_SIZE bytes; always TRUE.
BOOL SystemInfoReport(char* pszBuffer, SYSINFO_REQUEST* pRequest);
// The same into a buffer of nSize bytes (the report is cut to nSize - 1 characters).
BOOL SystemInfoReport(char* pszBuffer, int nSize, SYSINFO_REQUEST* pRequest);

// A whole report made on a thread of its own, between a CoInitialize and a CoUninitialize
// there, so that the caller goes on while the devices are asked (the first question to the
// sound drivers and the device enumerator loads them, which takes long): start-up starts
// it early and takes its text where the log banner needs it. Nothing is traced. The
// destructor waits for the thread.
class CSysInfoReportAhead
{
public:
    CSysInfoReportAhead();
    ~CSysInfoReportAhead() { Wait(); }
    CSysInfoReportAhead(const CSysInfoReportAhead&) = delete;
    CSysInfoReportAhead& operator=(const CSysInfoReportAhead&) = delete;

    // Starts the report of all sections once.
    void Start();
    // Waits for the report and copies it into a buffer of SYSINFO_REPORT_SIZE bytes; when
    // no thread was started (or none could be), the report is made here and now.
    void Take(char* pszBuffer);

private:
    static unsigned __stdcall Run(void* pThis);
    void Make();
    void Wait();

    HANDLE m_hThread;
    bool m_bMade;
    char m_szReport[SYSINFO_REPORT_SIZE];
};

// For the six exceptions a section guard handles (access violation, division by zero,
// illegal and privileged instruction, stack overflow, breakpoint): appends
// "  Exception: <name> at 0x<address>\r\n" to strText and returns TRUE; FALSE for others.
BOOL GetExceptionName(const EXCEPTION_RECORD* pRecord, std::string& strText);

// What the operating-system text is made of, so that it can be built for any system.
struct SysInfoOsFacts {
    OSVERSIONINFOEXA version;   // as GetVersionExA gave it
    bool bExtended;             // the extended structure was filled
    WORD nArchitecture;         // PROCESSOR_ARCHITECTURE_*
    bool bServerR2;             // GetSystemMetrics(SM_SERVERR2)
    const char* pszProductType; // "ProductType" of the product options, or null
    bool bHotfixQ246009;        // the NT 4 service pack 6a hot fix is installed
    int nWow64;                 // -1 no IsWow64Process, else its answer
};

// "Microsoft Windows XP Professional Service Pack 3 (Build 2600)\r\n" and the like.
std::string SysInfoOsText(const SysInfoOsFacts& facts);
