// PageScreenDisplays.cpp: the displays attached to the desktop, one row each for "Displays".
#include "PageScreen.h"

#include "dbg_util.h"

namespace
{

const int MAX_ADAPTER_TEXT = 81;  // characters of an adapter's description kept
const int MAX_MONITOR_TEXT = 129; // and of its monitor's

CString Clipped(const char* pszText, int nMax)
{
    return CString(pszText, static_cast<int>(strnlen(pszText, static_cast<size_t>(nMax))));
}

} // namespace

DisplayFunctions DisplayFunctions::System()
{
    DisplayFunctions functions = {NULL, EnumDisplaySettingsA};
    // Windows 95 and NT 4 have no display enumeration.
    if (HMODULE hUser = GetModuleHandleA("user32.dll"))
        functions.pfnEnumDevices = reinterpret_cast<EnumDevicesFn>(GetProcAddress(hUser, "EnumDisplayDevicesA"));
    return functions;
}

void CPageScreen::ListDisplays(const DisplayFunctions& functions, CArray<DisplayDescription>& displays)
{
    displays.RemoveAll();
    if (!functions.pfnEnumDevices) {
        DbgTrace(1, "  Could not find \"EnumDisplayDevicesA\" function!");
        return;
    }
    for (DWORD i = 0;; ++i) {
        DISPLAY_DEVICEA adapter = {};
        adapter.cb = sizeof adapter;
        if (!functions.pfnEnumDevices(NULL, i, &adapter, 0))
            break;
        if (!(adapter.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP))
            continue;
        // The names are not trusted to end within their fields.
        adapter.DeviceName[sizeof adapter.DeviceName - 1] = '\0';
        DbgTrace(4, "  Monitor name for \"%s\" device", adapter.DeviceName);
        DISPLAY_DEVICEA monitor = {};
        monitor.cb = sizeof monitor;
        if (!functions.pfnEnumDevices(adapter.DeviceName, 0, &monitor, 0))
            monitor.DeviceString[0] = '\0';
        DbgTrace(7, "  EnumDisplaySettingsA(\"%s\") call", adapter.DeviceName);
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        if (!functions.pfnEnumSettings(adapter.DeviceName, ENUM_CURRENT_SETTINGS, &mode)) {
            mode = DEVMODEA();
            mode.dmSize = sizeof mode;
        }
        DisplayDescription display;
        display.strRow.Format("%s, %s, %dx%d\r\n", (LPCTSTR)Clipped(adapter.DeviceString, MAX_ADAPTER_TEXT),
                              (LPCTSTR)Clipped(monitor.DeviceString, MAX_MONITOR_TEXT),
                              static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight));
        display.size = CSize(static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight));
        display.origin = CPoint(mode.dmPosition.x, mode.dmPosition.y);
        displays.Add(display);
    }
}
