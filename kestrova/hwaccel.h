// hwaccel.h: the hardware acceleration level of the primary display, on Windows' own scale
// for the running system (2000/XP: 0 all acceleration on .. 5 all off, in the display's
// registry key; 98/Me: 0 .. 3 from three display settings, 3 being the system defaults).
#pragma once

#include <windows.h>

// The current level; -1 when it cannot be read; 0 on Vista and later.
int GetHardwareAccelerationLevel();

// Sets the level (capped to the system's scale) and resets the display. FALSE only on
// Windows 95 and on Vista and later.
BOOL SetHardwareAccelerationLevel(UINT nLevel);

// The same for a given Windows family (GetWin32Type codes).
int GetHardwareAccelerationLevelOn(int nFamily);
BOOL SetHardwareAccelerationLevelOn(int nFamily, UINT nLevel);
