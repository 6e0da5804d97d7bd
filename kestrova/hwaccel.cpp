// hwaccel.cpp: reading and writing the display's hardware acceleration level.
#include "hwaccel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SysQueries.h"
#include "dbg_util.h"

namespace
{

// The values are compared with what GetWin32Type returns. Their order matters, because anything
// from VISTA upward is treated alike; a number in a gap, such as 5, matches no branch.
enum Family { WIN95 = 2, WIN98 = 3, WINME = 4, WIN2000 = 6, WINXP = 7, VISTA = 8 };

// One display setting of Windows 98/Me: an initialisation-file key and its registry twin.
struct DisplaySetting {
    const char* pszFile;
    const char* pszSection;
    const char* pszKey;
    const char* pszSubKey; // under HKEY_CURRENT_CONFIG, or none
    const char* pszValue;
    // ReadSetting clamps to nMin..nMax, and nDefault also stands for a setting that is stored
    // nowhere.
    UINT nMin, nMax, nDefault;
};

const DisplaySetting SAFE_MODE = {"Win.ini", "Windows", "SafeMode", nullptr, nullptr, 0, 2, 0};
const DisplaySetting MMIO = {"System.ini", "Display", "Mmio", "Display\\Settings", "Advanced", 0, 1, 1};
const DisplaySetting SW_CURSOR = {"System.ini", "Display", "SwCursor", "Display\\Settings", "SwCursor", 0, 1, 0};

// The three settings for the levels 0 to 3 of Windows 98/Me.
const UINT LEVEL_SETTINGS[4][3] = {{2, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 1, 0}};

const char ACCELERATION_VALUE[] = "Acceleration.Level";

// The file entry wins over the registry twin, and the default applies when neither can be read.
UINT ReadSetting(const DisplaySetting& s)
{
    // The -1 comes back as 0xFFFFFFFF in a UINT and marks a missing key, so a stored 0 is still
    // taken as a real value.
    UINT nValue = GetPrivateProfileIntA(s.pszSection, s.pszKey, -1, s.pszFile);
    if (nValue == 0xFFFFFFFF) {
        nValue = s.nDefault;
        HKEY hKey;
        if (s.pszSubKey &&
            RegOpenKeyExA(HKEY_CURRENT_CONFIG, s.pszSubKey, 0, KEY_QUERY_VALUE, &hKey) == ERROR_SUCCESS) {
            BYTE data[16] = {};
            // One byte of the zeroed buffer is held back so that a string stored without its
            // terminator still ends in a zero for strtoul. Longer data makes the query fail and
            // leaves the default.
            DWORD nType = 0, nSize = sizeof data - 1;
            if (RegQueryValueExA(hKey, s.pszValue, nullptr, &nType, data, &nSize) == ERROR_SUCCESS) {
                if (nType == REG_SZ)
                    nValue = strtoul(reinterpret_cast<const char*>(data), nullptr, 10);
                else
                    memcpy(&nValue, data, sizeof nValue);
            }
            RegCloseKey(hKey);
        }
    }
    // Clamping keeps GetLevel98 within 0 to 3: a stored SafeMode of 7 becomes 2, which gives level
    // 0 rather than -5.
    if (nValue < s.nMin)
        nValue = s.nMin;
    if (nValue > s.nMax)
        nValue = s.nMax;
    return nValue;
}

// A setting at its default is removed rather than written.
void WriteSetting(const DisplaySetting& s, UINT nValue)
{
    HKEY hKey;
    if (nValue == s.nDefault) {
        // A null string deletes the key. The registry twin has to go as well, or ReadSetting would
        // fall back to its old value instead of the default.
        WritePrivateProfileStringA(s.pszSection, s.pszKey, nullptr, s.pszFile);
        if (s.pszSubKey && RegOpenKeyExA(HKEY_CURRENT_CONFIG, s.pszSubKey, 0, KEY_SET_VALUE, &hKey) == ERROR_SUCCESS) {
            RegDeleteValueA(hKey, s.pszValue);
            RegCloseKey(hKey);
        }
        return;
    }
    char szValue[16];
    snprintf(szValue, sizeof szValue, "%u", nValue);
    WritePrivateProfileStringA(s.pszSection, s.pszKey, szValue, s.pszFile);
    if (s.pszSubKey && RegCreateKeyExA(HKEY_CURRENT_CONFIG, s.pszSubKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey,
                                       nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(hKey, s.pszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(szValue), strlen(szValue) + 1);
        RegCloseKey(hKey);
    }
}

// Reverses LEVEL_SETTINGS, testing SafeMode first, then Mmio, then SwCursor. The row {1, 0, 1}
// gives 2 - 1 = 1, {0, 1, 1} gives 2 and {0, 1, 0} gives 3.
int GetLevel98()
{
    UINT s = ReadSetting(SAFE_MODE), m = ReadSetting(MMIO), c = ReadSetting(SW_CURSOR);
    if (s != 0)
        return 2 - static_cast<int>(s);
    if (m == 0)
        return 1;
    return c != 0 ? 2 : 3;
}

// Opens the registry key of the primary display; none when it cannot be found or opened.
HKEY OpenPrimaryDisplayKey()
{
    DISPLAY_DEVICEA dd;
    for (DWORD i = 0;; ++i) {
        memset(&dd, 0, sizeof dd);
        // The structure size must be set before each call, as the memset has just cleared it.
        dd.cb = sizeof dd;
        if (!EnumDisplayDevicesA(nullptr, i, &dd, 0))
            return nullptr;
        DbgTrace(7, "************************************************************\n");
        DbgTrace(7, "Device%lu\n", i);
        DbgTrace(7, "\tDevice Name: %s\n", dd.DeviceName);
        DbgTrace(7, "\tDevice String: %s\n", dd.DeviceString);
        DbgTrace(7, "\tDevice ID: %s\n", dd.DeviceID);
        DbgTrace(7, "\tDevice Key: %s\n", dd.DeviceKey);
        const DWORD nPrimary = DISPLAY_DEVICE_PRIMARY_DEVICE | DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
        if ((dd.StateFlags & nPrimary) == nPrimary)
            break;
    }
    const char* pszSystem = strstr(dd.DeviceKey, "System\\");
    if (!pszSystem) {
        DbgTrace(1, "\tError: Could not find 'System\\' substring! \n");
        return nullptr;
    }
    char szSubKey[257];
    snprintf(szSubKey, sizeof szSubKey, "%s", pszSystem);
    HKEY hKey;
    if (RegOpenKeyA(HKEY_LOCAL_MACHINE, szSubKey, &hKey) != ERROR_SUCCESS) {
        DbgTrace(1, "\tError: Could not open %s key!\n", szSubKey);
        return nullptr;
    }
    // The caller owns the handle and must close it; GetLevelXP reads through it and
    // SetHardwareAccelerationLevelOn writes through it.
    return hKey;
}

// Returns -1 when the display's key is unavailable, but 0 when the key exists without the value.
int GetLevelXP()
{
    HKEY hKey = OpenPrimaryDisplayKey();
    if (!hKey)
        return -1;
    DWORD nLevel = 0, nType, nSize = sizeof nLevel;
    int nResult = 0;
    if (RegQueryValueExA(hKey, ACCELERATION_VALUE, nullptr, &nType, reinterpret_cast<BYTE*>(&nLevel), &nSize) ==
        ERROR_SUCCESS) {
        DbgTrace(3, "\t*** Original Acceleration.Level = 0x%lX\n", nLevel);
        nResult = static_cast<int>(nLevel);
    } else {
        DbgTrace(3, "\t*** Acceleration.Level not defined\n");
    }
    RegCloseKey(hKey);
    return nResult;
}

void ResetDisplay()
{
    // With no mode given, the mode stored in the registry is applied, and CDS_RESET forces the
    // change even if that mode is already current.
    LONG nResult = ChangeDisplaySettingsExA(nullptr, nullptr, nullptr, CDS_RESET, nullptr);
    if (nResult == DISP_CHANGE_SUCCESSFUL)
        DbgTrace(3, "\tChangeDisplaySettingsEx(): DISP_CHANGE_SUCCESSFUL\n");
    else if (nResult == DISP_CHANGE_RESTART)
        DbgTrace(3, "\tChangeDisplaySettingsEx(): DISP_CHANGE_RESTART\n");
    else
        DbgTrace(3, "\tChangeDisplaySettingsEx() Error: %ld\n", nResult);
}

} // namespace

int GetHardwareAccelerationLevel()
{
    return GetHardwareAccelerationLevelOn(GetWin32Type());
}

BOOL SetHardwareAccelerationLevel(UINT nLevel)
{
    return SetHardwareAccelerationLevelOn(GetWin32Type(), nLevel);
}

// The scales differ by family: with nothing stored, Windows 98/Me reads as 3 and 2000/XP as 0. A
// result of -1 means the level is unknown.
int GetHardwareAccelerationLevelOn(int nFamily)
{
    DbgTrace(3, "[GetHardwareAccelerationLevel]\n");
    if (nFamily == WIN95)
        return -1;
    if (nFamily >= VISTA)
        return 0;
    if (nFamily == WIN98 || nFamily == WINME)
        return GetLevel98();
    if (nFamily == WIN2000 || nFamily == WINXP)
        return GetLevelXP();
    return -1;
}

// FALSE is returned just for Windows 95 and for Vista onward. TRUE does not prove a change, since
// it also covers an unknown family and a key that could not be opened or written.
BOOL SetHardwareAccelerationLevelOn(int nFamily, UINT nLevel)
{
    DbgTrace(3, "[SetHardwareAccelerationLevel]\n");
    if (nFamily == WIN95 || nFamily >= VISTA)
        return FALSE;
    if (nFamily == WIN98 || nFamily == WINME) {
        // The limit also guards the index into LEVEL_SETTINGS, which has four rows; a request for
        // 7 uses row 3, whose values are all defaults, so the stored entries are removed.
        if (nLevel > 3)
            nLevel = 3;
        WriteSetting(SAFE_MODE, LEVEL_SETTINGS[nLevel][0]);
        WriteSetting(MMIO, LEVEL_SETTINGS[nLevel][1]);
        WriteSetting(SW_CURSOR, LEVEL_SETTINGS[nLevel][2]);
        // The reset comes after all three writes, so the display is not reset with a half-written
        // level.
        ResetDisplay();
        return TRUE;
    }
    if (nFamily != WIN2000 && nFamily != WINXP)
        return TRUE;
    if (nLevel > 5)
        nLevel = 5;
    HKEY hKey = OpenPrimaryDisplayKey();
    if (!hKey)
        return TRUE;
    DWORD nValue = nLevel;
    if (RegSetValueExA(hKey, ACCELERATION_VALUE, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nValue), sizeof nValue) !=
        ERROR_SUCCESS) {
        DbgTrace(1, "\tError: Could not set the Acceleration.Level!\n");
        RegCloseKey(hKey);
        return TRUE;
    }
    DbgTrace(3, "\tAcceleration.Level is set to %u\n", nLevel);
    RegCloseKey(hKey);
    ResetDisplay();
    return TRUE;
}
