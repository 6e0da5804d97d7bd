// The hardware acceleration level on each Windows family, and the exit-action queue.
#include "hwaccel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ActionQueue.h"
#include "TestFolder.h"
#include "dbg_util.h"

namespace
{

const int FAMILY_OTHER_NT = 1, FAMILY_95 = 2, FAMILY_98 = 3, FAMILY_XP = 7, FAMILY_VISTA = 8;

bool IniHas(const char* pszFile, const char* pszSection, const char* pszKey)
{
    char szValue[16];
    return GetPrivateProfileStringA(pszSection, pszKey, "<none>", szValue, sizeof szValue, pszFile) &&
           strcmp(szValue, "<none>") != 0;
}

TEST(HardwareAcceleration, FamiliesWithoutTheSetting)
{
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_95), -1);
    EXPECT_FALSE(SetHardwareAccelerationLevelOn(FAMILY_95, 5));
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_VISTA), 0);
    EXPECT_FALSE(SetHardwareAccelerationLevelOn(FAMILY_VISTA, 5));
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_OTHER_NT), -1);
    EXPECT_TRUE(SetHardwareAccelerationLevelOn(FAMILY_OTHER_NT, 5));
    // The running system (Wine presents a newer NT) is one of them.
    EXPECT_EQ(GetHardwareAccelerationLevel(), -1);
}

TEST(HardwareAcceleration, Windows98LevelsAreThreeDisplaySettings)
{
    // Nothing set anywhere: every setting at its default, level 3.
    SetHardwareAccelerationLevelOn(FAMILY_98, 3);
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_98), 3);
    EXPECT_FALSE(IniHas("System.ini", "Display", "Mmio"));

    ASSERT_TRUE(SetHardwareAccelerationLevelOn(FAMILY_98, 2));
    EXPECT_FALSE(IniHas("Win.ini", "Windows", "SafeMode"));
    EXPECT_FALSE(IniHas("System.ini", "Display", "Mmio"));
    EXPECT_EQ(GetPrivateProfileIntA("Display", "SwCursor", -1, "System.ini"), 1u);
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_98), 2);

    for (UINT nLevel : {0u, 1u, 3u}) {
        ASSERT_TRUE(SetHardwareAccelerationLevelOn(FAMILY_98, nLevel));
        EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_98), static_cast<int>(nLevel));
    }
    // Levels beyond the scale are the scale's end; the defaults leave nothing behind.
    ASSERT_TRUE(SetHardwareAccelerationLevelOn(FAMILY_98, 9));
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_98), 3);
    EXPECT_FALSE(IniHas("Win.ini", "Windows", "SafeMode"));
    EXPECT_FALSE(IniHas("System.ini", "Display", "SwCursor"));
    HKEY hKey;
    if (RegOpenKeyExA(HKEY_CURRENT_CONFIG, "Display\\Settings", 0, KEY_QUERY_VALUE, &hKey) == ERROR_SUCCESS) {
        EXPECT_NE(RegQueryValueExA(hKey, "SwCursor", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        RegCloseKey(hKey);
    }
}

TEST(HardwareAcceleration, Windows98ReadsTheRegistryWhenTheFileHasNoKey)
{
    SetHardwareAccelerationLevelOn(FAMILY_98, 3);
    HKEY hKey;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_CONFIG, "Display\\Settings", &hKey), ERROR_SUCCESS);
    RegSetValueExA(hKey, "Advanced", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2);
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_98), 1);
    RegDeleteValueA(hKey, "Advanced");
    RegCloseKey(hKey);
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_98), 3);
}

// The registry key of the primary display, below HKEY_LOCAL_MACHINE.
std::string PrimaryDisplayKey()
{
    DISPLAY_DEVICEA dd = {};
    dd.cb = sizeof dd;
    for (DWORD i = 0; EnumDisplayDevicesA(nullptr, i, &dd, 0); ++i, dd.cb = sizeof dd)
        if (dd.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) {
            const char* pszSystem = strstr(dd.DeviceKey, "System\\");
            return pszSystem ? pszSystem : "";
        }
    return "";
}

TEST(HardwareAcceleration, WindowsXPLevelIsTheDisplayKeysValue)
{
    std::string key = PrimaryDisplayKey();
    HKEY hKey;
    if (key.empty() || RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        GTEST_SKIP() << "no primary display key";
    DWORD nLevel = 2;
    RegSetValueExA(hKey, "Acceleration.Level", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nLevel), sizeof nLevel);
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_XP), 2);
    RegDeleteValueA(hKey, "Acceleration.Level");
    EXPECT_EQ(GetHardwareAccelerationLevelOn(FAMILY_XP), 0) << "a missing value reads as 0";
    RegCloseKey(hKey);

    // Setting writes the value capped to 5 and resets the display (which under Wine also
    // renews the display's key, so the value is checked in the log).
    CScratchFolder folder;
    CString strLog = folder.File(_T("hw.log"));
    DbgSetChannelFile(3, strLog, DBG_FILE_TRUNCATE);
    EXPECT_TRUE(SetHardwareAccelerationLevelOn(FAMILY_XP, 9));
    DbgSetChannelFile(3, _T(""), 0);
    std::string log = ReadFileBytes(strLog);
    EXPECT_NE(log.find("\tAcceleration.Level is set to 5\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tChangeDisplaySettingsEx(): DISP_CHANGE_SUCCESSFUL\r\n"), std::string::npos) << log;
}

TEST(ActionQueue, AcceptsOnlyItsActionsAndRunsThemOnce)
{
    CActionQueue queue;
    EXPECT_FALSE(queue.Process());
    EXPECT_FALSE(queue.Append({2, 0}));
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_TRUE(queue.Append({ACTION_SET_HW_ACCELERATION, -1}));
    EXPECT_TRUE(queue.Append({ACTION_SET_HW_ACCELERATION, 3}));
    EXPECT_EQ(queue.GetCount(), 2);
    EXPECT_TRUE(queue.Process());
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_FALSE(queue.Process());
}

} // namespace
