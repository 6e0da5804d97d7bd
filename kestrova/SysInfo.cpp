// SysInfo.cpp: the system information report of the log banner.
#include "SysInfo.h"

#include <dshow.h>
#include <process.h>
#include <winioctl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "SehGuard.h"

namespace
{

// A text of fixed room that bounded appends fill and cut; it allocates nothing, so a
// guarded section that a fault abandons leaves it consistent.
class SectionText
{
public:
    SectionText(char* pBuffer, int nSize) : m_p(pBuffer), m_nSize(nSize), m_nLen(0) { m_p[0] = '\0'; }

    void Add(const char* pszFormat, ...) __attribute__((format(ms_printf, 2, 3)))
    {
        int nRoom = m_nSize - 1 - m_nLen;
        if (nRoom <= 0)
            return;
        va_list args;
        va_start(args, pszFormat);
        int n = _vsnprintf(m_p + m_nLen, nRoom, pszFormat, args);
        va_end(args);
        m_nLen += (n < 0 || n > nRoom) ? nRoom : n;
        m_p[m_nLen] = '\0';
    }
    const char* Text() const { return m_p; }

private:
    char* m_p;
    int m_nSize;
    int m_nLen;
};

const char* DriveTypeName(UINT nType)
{
    static const char* const NAMES[] = {"Unknown", "Invalid", "Removable", "Fixed", "Remote", "CD-ROM", "RAM disk"};
    return nType < sizeof NAMES / sizeof NAMES[0] ? NAMES[nType] : "UNKNOWN";
}

// A registry text of at most nSize - 1 characters; empty when missing.
bool ReadRegistryText(HKEY hRoot, const char* pszKey, const char* pszValue, char* pszOut, DWORD nSize,
                      DWORD* pType = nullptr)
{
    pszOut[0] = '\0';
    HKEY hKey;
    if (RegOpenKeyExA(hRoot, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    DWORD nType = 0, nBytes = nSize - 1;
    LONG nResult = RegQueryValueExA(hKey, pszValue, nullptr, &nType, reinterpret_cast<BYTE*>(pszOut), &nBytes);
    RegCloseKey(hKey);
    if (nResult != ERROR_SUCCESS) {
        pszOut[0] = '\0';
        return false;
    }
    pszOut[nBytes < nSize ? nBytes : nSize - 1] = '\0';
    if (pType)
        *pType = nType;
    return true;
}

void AddOperatingSystem(SectionText& text, SYSINFO_REQUEST* pRequest)
{
    SysInfoOsFacts facts = {};
    facts.version.dwOSVersionInfoSize = sizeof facts.version;
    facts.bExtended = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&facts.version)) != FALSE;
    if (!facts.bExtended) {
        facts.version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&facts.version)))
            return;
    }
    HMODULE hKernel = GetModuleHandleA("kernel32.dll");
    typedef void(WINAPI * SystemInfoProc)(SYSTEM_INFO*);
    SystemInfoProc pfnNative = reinterpret_cast<SystemInfoProc>(GetProcAddress(hKernel, "GetNativeSystemInfo"));
    SYSTEM_INFO system = {};
    (pfnNative ? pfnNative : GetSystemInfo)(&system);
    pRequest->nProcessors = static_cast<int>(system.dwNumberOfProcessors);
    facts.nArchitecture = system.wProcessorArchitecture;
    facts.bServerR2 = GetSystemMetrics(SM_SERVERR2) != 0;

    char szProductType[64] = "";
    if (!facts.bExtended && ReadRegistryText(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                                             "ProductType", szProductType, sizeof szProductType))
        facts.pszProductType = szProductType;
    HKEY hKey;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009", 0,
                      KEY_QUERY_VALUE, &hKey) == ERROR_SUCCESS) {
        facts.bHotfixQ246009 = true;
        RegCloseKey(hKey);
    }
    typedef BOOL(WINAPI * Wow64Proc)(HANDLE, BOOL*);
    Wow64Proc pfnWow64 = reinterpret_cast<Wow64Proc>(GetProcAddress(hKernel, "IsWow64Process"));
    facts.nWow64 = -1;
    if (pfnWow64) {
        BOOL bWow64 = FALSE;
        pfnWow64(GetCurrentProcess(), &bWow64);
        facts.nWow64 = bWow64 ? 1 : 0;
    }
    text.Add("OS Version:\r\n  %s", SysInfoOsText(facts).c_str());
}

void AddProcessor(SectionText& text, SYSINFO_REQUEST* pRequest)
{
    const char* pszKey = "Hardware\\Description\\System\\CentralProcessor\\0";
    char szType[256], szVendor[256], szName[256];
    ReadRegistryText(HKEY_LOCAL_MACHINE, pszKey, "Identifier", szType, sizeof szType);
    ReadRegistryText(HKEY_LOCAL_MACHINE, pszKey, "VendorIdentifier", szVendor, sizeof szVendor);
    ReadRegistryText(HKEY_LOCAL_MACHINE, pszKey, "ProcessorNameString", szName, sizeof szName);
    DWORD nMHz = 0;
    HKEY hKey;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, pszKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        DWORD nBytes = sizeof nMHz;
        if (RegQueryValueExA(hKey, "~MHz", nullptr, nullptr, reinterpret_cast<BYTE*>(&nMHz), &nBytes) != ERROR_SUCCESS)
            nMHz = 0;
        RegCloseKey(hKey);
    }
    const char* pszName = szName;
    while (*pszName == ' ' || *pszName == '\t')
        ++pszName;

    static const struct {
        DWORD nFeature;
        const char* pszName;
    } FEATURES[] = {{3, "MMX"}, {6, "SSE"}, {10, "SSE2"}, {13, "SSE3"}, {7, "3DNow"}};
    char szFeatures[128] = "";
    SectionText features(szFeatures, sizeof szFeatures);
    for (const auto& feature : FEATURES) {
        if (IsProcessorFeaturePresent(feature.nFeature))
            features.Add("%s%s", szFeatures[0] ? ", " : "", feature.pszName);
    }
    text.Add("Processor:\r\n  Type  : %s\r\n  Vendor: %s\r\n  Name  : %s (%d MHz)\r\n  Features: %s\r\n"
             "  Number Of Processors: %d\r\n",
             szType, szVendor, pszName, static_cast<int>(nMHz), szFeatures, pRequest->nProcessors);
}

void AddMemory(SectionText& text, SYSINFO_REQUEST*)
{
    MEMORYSTATUSEX memory = {};
    memory.dwLength = sizeof memory;
    if (!GlobalMemoryStatusEx(&memory))
        memory.ullTotalPhys = memory.ullAvailPhys = 0;
    text.Add("Memory:\r\n  Total: %d MB, Available: %d MB\r\n", static_cast<int>(memory.ullTotalPhys / 1048576),
             static_cast<int>(memory.ullAvailPhys / 1048576));
}

void AddBios(SectionText& text, SYSINFO_REQUEST*)
{
    char szBios[300] = "N/A";
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        szBios[0] = '\0';
        const char* pszKey = "HARDWARE\\DESCRIPTION\\System";
        char szVersion[262], szDate[262];
        DWORD nType = 0;
        if (ReadRegistryText(HKEY_LOCAL_MACHINE, pszKey, "SystemBiosVersion", szVersion, sizeof szVersion, &nType) &&
            strlen(szVersion) <= 260 &&
            ReadRegistryText(HKEY_LOCAL_MACHINE, pszKey, "SystemBiosDate", szDate, sizeof szDate) &&
            strlen(szDate) <= 260) {
            // A multi-string: its parts joined by blanks.
            if (nType == REG_MULTI_SZ) {
                HKEY hKey;
                DWORD nBytes = sizeof szVersion - 2;
                if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, pszKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
                    memset(szVersion, 0, sizeof szVersion);
                    RegQueryValueExA(hKey, "SystemBiosVersion", nullptr, nullptr, reinterpret_cast<BYTE*>(szVersion),
                                     &nBytes);
                    RegCloseKey(hKey);
                    for (DWORD i = 0; i + 1 < nBytes && i + 1 < sizeof szVersion; ++i)
                        if (szVersion[i] == '\0' && szVersion[i + 1] != '\0')
                            szVersion[i] = ' ';
                }
            }
            snprintf(szBios, sizeof szBios, "%s (%s)", szVersion, szDate);
        }
    }
    text.Add("BIOS:\r\n  %s\r\n", szBios);
}

void AddVideo(SectionText& text, SYSINFO_REQUEST*)
{
    text.Add("Video:\r\n");
    typedef BOOL(WINAPI * EnumProc)(LPCSTR, DWORD, DISPLAY_DEVICEA*, DWORD);
    EnumProc pfnEnum =
        reinterpret_cast<EnumProc>(GetProcAddress(GetModuleHandleA("user32.dll"), "EnumDisplayDevicesA"));
    if (!pfnEnum)
        return;
    DISPLAY_DEVICEA adapter = {};
    adapter.cb = sizeof adapter;
    for (DWORD i = 0; pfnEnum(nullptr, i, &adapter, 0); ++i, adapter.cb = sizeof adapter) {
        if (!(adapter.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP))
            continue;
        text.Add("  Adapter: %.81s, ", adapter.DeviceString);
        DISPLAY_DEVICEA monitor = {};
        monitor.cb = sizeof monitor;
        if (pfnEnum(adapter.DeviceName, 0, &monitor, 0))
            text.Add("%.129s, ", monitor.DeviceString);
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        if (!EnumDisplaySettingsA(adapter.DeviceName, ENUM_CURRENT_SETTINGS, &mode))
            mode.dmPelsWidth = mode.dmPelsHeight = 0;
        text.Add("ScrRes: %dx%d\r\n", static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight));
    }
}

void AddAudio(SectionText& text, SYSINFO_REQUEST*)
{
    text.Add("Audio:\r\n");
    ICreateDevEnum* pDevEnum = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                reinterpret_cast<void**>(&pDevEnum))))
        return;
    IEnumMoniker* pEnum = nullptr;
    if (pDevEnum->CreateClassEnumerator(CLSID_AudioInputDeviceCategory, &pEnum, 0) == S_OK && pEnum) {
        IMoniker* pMoniker = nullptr;
        while (pEnum->Next(1, &pMoniker, nullptr) == S_OK) {
            IPropertyBag* pBag = nullptr;
            if (SUCCEEDED(
                    pMoniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&pBag)))) {
                VARIANT name;
                VariantInit(&name);
                if (SUCCEEDED(pBag->Read(L"FriendlyName", &name, nullptr)) && name.vt == VT_BSTR) {
                    char szName[256];
                    int n = 0;
                    for (const wchar_t* p = name.bstrVal; *p && n < static_cast<int>(sizeof szName) - 1; ++p)
                        szName[n++] = static_cast<char>(*p & 0xFF);
                    szName[n] = '\0';
                    text.Add("  Device: %s\r\n", szName);
                }
                VariantClear(&name);
                pBag->Release();
            }
            pMoniker->Release();
        }
        pEnum->Release();
    }
    pDevEnum->Release();
}

void AddDisks(SectionText& text, SYSINFO_REQUEST*)
{
    text.Add("Disks:\r\n");
    for (int nDisk = 0;; ++nDisk) {
        char szDevice[64];
        snprintf(szDevice, sizeof szDevice, "\\\\.\\PhysicalDrive%d", nDisk);
        HANDLE hDisk = CreateFileA(szDevice, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hDisk == INVALID_HANDLE_VALUE)
            break;
        DISK_GEOMETRY geometry = {};
        DWORD nBytes = 0;
        if (DeviceIoControl(hDisk, IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, &geometry, sizeof geometry, &nBytes,
                            nullptr)) {
            const char* pszMedia = geometry.MediaType == Unknown          ? "Unknown"
                                   : geometry.MediaType == RemovableMedia ? "Removable"
                                   : geometry.MediaType == FixedMedia     ? "Fixed"
                                                                          : "Floppy";
            long long nSize = geometry.Cylinders.QuadPart * geometry.TracksPerCylinder * geometry.SectorsPerTrack *
                              geometry.BytesPerSector;
            text.Add("  Disk: \"%s\", Media: %s, Bytes Per Sector: %d\r\n        Size: %I64d MB (%g GB)\r\n", szDevice,
                     pszMedia, static_cast<int>(geometry.BytesPerSector), nSize / 1048576,
                     static_cast<double>(nSize) / 1073741824.0);
        } else if (GetLastError() == ERROR_NOT_READY) {
            text.Add("  Disk: \"%s\", Not ready.\r\n", szDevice);
        }
        CloseHandle(hDisk);
    }
}

void AddDrives(SectionText& text, SYSINFO_REQUEST*)
{
    text.Add("Storage:\r\n");
    DWORD nDrives = GetLogicalDrives();
    for (int nLetter = 2; nLetter < 26; ++nLetter) {
        if (!(nDrives & (1u << nLetter)))
            continue;
        char cLetter = static_cast<char>('A' + nLetter);
        char szRoot[4] = {cLetter, ':', '\\', '\0'};
        char szName[3] = {cLetter, ':', '\0'};
        char szDevice[8] = {'\\', '\\', '.', '\\', cLetter, ':', '\0'};
        text.Add("  %c: Type : %s", cLetter, DriveTypeName(GetDriveTypeA(szRoot)));

        PARTITION_INFORMATION partition = {};
        bool bPartition = false;
        HANDLE hDrive =
            CreateFileA(szDevice, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hDrive != INVALID_HANDLE_VALUE) {
            DWORD nBytes = 0;
            bPartition = DeviceIoControl(hDrive, IOCTL_DISK_GET_PARTITION_INFO, nullptr, 0, &partition,
                                         sizeof partition, &nBytes, nullptr) != FALSE;
            CloseHandle(hDrive);
        }
        char szTarget[MAX_PATH] = "";
        bool bTarget = QueryDosDeviceA(szName, szTarget, sizeof szTarget) != 0;
        if (bPartition && partition.BootIndicator)
            text.Add(", BOOT");
        if (bTarget)
            text.Add(", DOS Device: \"%s\"\r\n", szTarget);
        else
            text.Add(bPartition ? "\r\n" : "\r\n\r\n");

        char szLabel[MAX_PATH] = "", szFileSystem[MAX_PATH] = "";
        if (GetVolumeInformationA(szRoot, szLabel, sizeof szLabel, nullptr, nullptr, nullptr, szFileSystem,
                                  sizeof szFileSystem))
            text.Add("     Label: \"%s\", File System: %s\r\n", szLabel, szFileSystem);
        ULARGE_INTEGER nFree, nTotal, nTotalFree;
        if (GetDiskFreeSpaceExA(szRoot, &nFree, &nTotal, &nTotalFree)) {
            double dTotal = static_cast<double>(nTotal.QuadPart), dFree = static_cast<double>(nTotalFree.QuadPart);
            text.Add("     Total: %g MB (%g GB), Free: %g MB (%g GB)\r\n", dTotal / 1048576, dTotal / 1073741824,
                     dFree / 1048576, dFree / 1073741824);
        }
    }
}

// One section under its guard: a handled exception ends the section with its name.
template <class Build> void GuardedSection(char* pszJoined, int nJoinedSize, Build build)
{
    char szSection[SYSINFO_SECTION_SIZE];
    SectionText text(szSection, sizeof szSection);
    std::string exceptionLine;
    SehGuard([&] { build(text); },
             [&](EXCEPTION_POINTERS* p) -> LONG {
                 return GetExceptionName(p->ExceptionRecord, exceptionLine) ? EXCEPTION_EXECUTE_HANDLER
                                                                            : EXCEPTION_CONTINUE_SEARCH;
             });
    if (!exceptionLine.empty())
        text.Add("%s", exceptionLine.c_str());
    size_t nJoined = strlen(pszJoined);
    snprintf(pszJoined + nJoined, nJoinedSize - nJoined, "%s", text.Text());
}

} // namespace

BOOL GetExceptionName(const EXCEPTION_RECORD* pRecord, std::string& strText)
{
    const char* pszName = nullptr;
    switch (pRecord->ExceptionCode) {
    case STATUS_ACCESS_VIOLATION:
        pszName = "ACCESS_VIOLATION";
        break;
    case STATUS_INTEGER_DIVIDE_BY_ZERO:
        pszName = "INT_DIVIDE_BY_ZERO";
        break;
    case STATUS_ILLEGAL_INSTRUCTION:
        pszName = "ILLEGAL_INSTRUCTION";
        break;
    case STATUS_PRIVILEGED_INSTRUCTION:
        pszName = "PRIV_INSTRUCTION";
        break;
    case STATUS_STACK_OVERFLOW:
        pszName = "STACK_OVERFLOW";
        break;
    case 0x80000003:
        pszName = "BREAKPOINT";
        break;
    default:
        return FALSE;
    }
    char szLine[128];
    snprintf(szLine, sizeof szLine, "  Exception: %s at 0x%llx\r\n", pszName,
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(pRecord->ExceptionAddress)));
    strText += szLine;
    return TRUE;
}

CSysInfoReportAhead::CSysInfoReportAhead() : m_hThread(nullptr), m_bMade(false)
{
    m_szReport[0] = '\0';
}

void CSysInfoReportAhead::Start()
{
    if (!m_hThread && !m_bMade)
        m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Run, this, 0, nullptr));
}

unsigned __stdcall CSysInfoReportAhead::Run(void* pThis)
{
    static_cast<CSysInfoReportAhead*>(pThis)->Make();
    return 0;
}

void CSysInfoReportAhead::Make()
{
    HRESULT hr = CoInitialize(nullptr);
    SYSINFO_REQUEST request = {SYSINFO_ALL, 0};
    SystemInfoReport(m_szReport, &request);
    if (SUCCEEDED(hr))
        CoUninitialize();
    m_bMade = true;
}

void CSysInfoReportAhead::Wait()
{
    if (!m_hThread)
        return;
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
}

void CSysInfoReportAhead::Take(char* pszBuffer)
{
    Wait();
    if (!m_bMade)
        Make();
    memcpy(pszBuffer, m_szReport, SYSINFO_REPORT_SIZE);
}

BOOL SystemInfoReport(char* pszBuffer, SYSINFO_REQUEST* pRequest)
{
    return SystemInfoReport(pszBuffer, SYSINFO_REPORT_SIZE, pRequest);
}

BOOL SystemInfoReport(char* pszBuffer, int nSize, SYSINFO_REQUEST* pRequest)
{
    if (!pszBuffer || nSize <= 0)
        return TRUE;
    char szJoined[SYSINFO_REPORT_SIZE];
    szJoined[0] = '\0';
    UINT nSections = pRequest->nSections;
    if (!(nSections & SYSINFO_OS))
        pRequest->nProcessors = 0;
    static const struct {
        UINT nBit;
        void (*pfnAdd)(SectionText&, SYSINFO_REQUEST*);
    } SECTIONS[] = {{SYSINFO_OS, AddOperatingSystem}, {SYSINFO_PROCESSOR, AddProcessor}, {SYSINFO_MEMORY, AddMemory},
                    {SYSINFO_BIOS, AddBios},          {SYSINFO_VIDEO, AddVideo},         {SYSINFO_AUDIO, AddAudio},
                    {SYSINFO_DISKS, AddDisks},        {SYSINFO_DRIVES, AddDrives}};
    for (const auto& section : SECTIONS)
        if (nSections & section.nBit)
            GuardedSection(szJoined, sizeof szJoined, [&](SectionText& t) { section.pfnAdd(t, pRequest); });
    snprintf(pszBuffer, nSize, "%s", szJoined);
    return TRUE;
}

std::string SysInfoOsText(const SysInfoOsFacts& facts)
{
    const OSVERSIONINFOEXA& v = facts.version;
    std::string text;
    DWORD nMajor = v.dwMajorVersion, nMinor = v.dwMinorVersion;
    bool bWorkstation = v.wProductType == VER_NT_WORKSTATION;
    bool bX64 = facts.nArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    switch (v.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        text = "Microsoft Win32s\r\n";
        break;
    case VER_PLATFORM_WIN32_WINDOWS:
        if (nMajor == 4 && nMinor == 0) {
            text = "Microsoft Windows 95 ";
            if (v.szCSDVersion[1] == 'C' || v.szCSDVersion[1] == 'B')
                text += "OSR2 ";
        } else if (nMajor == 4 && nMinor == 10) {
            text = "Microsoft Windows 98 ";
            if (v.szCSDVersion[1] == 'A' || v.szCSDVersion[1] == 'B')
                text += "SE ";
        } else if (nMajor == 4 && nMinor == 90) {
            text = "Microsoft Windows Millennium Edition\r\n";
        }
        break;
    case VER_PLATFORM_WIN32_NT: {
        if (nMajor == 6 && nMinor == 0)
            text = bWorkstation ? "Windows Vista " : "Windows Server 2008";
        else if (nMajor == 6 && nMinor == 1)
            text = bWorkstation ? "Windows 7 " : "Windows Server 2008 R2 ";
        else if (nMajor == 5 && nMinor == 2)
            text = facts.bServerR2        ? "Microsoft Windows Server 2003 \"R2\" "
                   : bWorkstation && bX64 ? "Microsoft Windows XP Professional x64 Edition "
                                          : "Microsoft Windows Server 2003, ";
        else if (nMajor == 5 && nMinor == 1)
            text = "Microsoft Windows XP ";
        else if (nMajor == 5 && nMinor == 0)
            text = "Microsoft Windows 2000 ";
        else if (nMajor <= 4)
            text = "Microsoft Windows NT ";

        WORD nSuite = v.wSuiteMask;
        bool bDatacenter = (nSuite & VER_SUITE_DATACENTER) != 0, bEnterprise = (nSuite & VER_SUITE_ENTERPRISE) != 0;
        if (facts.bExtended) {
            if (bWorkstation) {
                if (nMajor == 4)
                    text += "Workstation 4.0 ";
                else if (!bX64)
                    text += (nSuite & VER_SUITE_PERSONAL) ? "Home Edition " : "Professional ";
            } else if (nMajor == 5 && nMinor == 2) {
                if (facts.nArchitecture == PROCESSOR_ARCHITECTURE_IA64)
                    text += bDatacenter   ? "Datacenter Edition for Itanium-based Systems"
                            : bEnterprise ? "Enterprise Edition for Itanium-based Systems"
                                          : "";
                else if (bX64)
                    text += bDatacenter   ? "Datacenter x64 Edition "
                            : bEnterprise ? "Enterprise x64 Edition "
                                          : "Standard x64 Edition ";
                else
                    text += bDatacenter                 ? "Datacenter Edition "
                            : bEnterprise               ? "Enterprise Edition "
                            : nSuite == VER_SUITE_BLADE ? "Web Edition "
                                                        : "Standard Edition ";
            } else if (nMajor == 5 && nMinor == 0) {
                text += bDatacenter ? "Datacenter Server " : bEnterprise ? "Advanced Server " : "Server ";
            } else if (nMajor == 4) {
                text += bEnterprise ? "Server 4.0, Enterprise Edition " : "Server 4.0 ";
            } else if (nMajor == 6) {
                text += bDatacenter ? "Datacenter Edition " : bEnterprise ? "Enterprise Edition " : "Standard Edition ";
            }
        } else {
            if (!facts.pszProductType)
                return text;
            if (lstrcmpiA(facts.pszProductType, "WINNT") == 0)
                text += "Workstation ";
            else if (lstrcmpiA(facts.pszProductType, "LANMANNT") == 0)
                text += "Server ";
            else if (lstrcmpiA(facts.pszProductType, "SERVERNT") == 0)
                text += "Advanced Server ";
            char szVersion[32];
            snprintf(szVersion, sizeof szVersion, "%d.%d ", static_cast<int>(nMajor), static_cast<int>(nMinor));
            text += szVersion;
        }
        char szEnd[200];
        int nBuild = static_cast<int>(v.dwBuildNumber & 0xFFFF);
        if (nMajor == 4 && lstrcmpiA(v.szCSDVersion, "Service Pack 6") == 0 && facts.bHotfixQ246009)
            snprintf(szEnd, sizeof szEnd, "Service Pack 6a (Build %d)\r\n", nBuild);
        else
            snprintf(szEnd, sizeof szEnd, "%s (Build %d)\r\n", v.szCSDVersion, nBuild);
        text += szEnd;
        break;
    }
    }
    if (facts.nWow64 >= 0)
        text += facts.nWow64 ? "  Wow64: Y\r\n" : "  Wow64: N\r\n";
    return text;
}
