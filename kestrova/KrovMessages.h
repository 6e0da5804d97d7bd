// KrovMessages.h: the program's private window messages, in one place.
#pragma once

#include <windows.h>

#define WM_NEWSIZE (WM_USER + 110)          // the main frame fits itself to its view
#define WM_SYSTRAY (WM_USER + 120)          // the tray icon's callback
#define WM_SCREENAREA (WM_USER + 130)       // remote control: a new capture area
#define WM_RESTARTWINDOWS (WM_USER + 140)   // restart of the system asked for
#define WM_STOPRECORD (WM_USER + 210)       // a recording error stops the recording
#define WM_AUDIODEVICEERROR (WM_USER + 220) // no audio capture device: to the settings view
#define WM_ALARMCLOCK (WM_USER + 230)       // a scheduled start or stop is due
#define WM_SWFPROGRESS (WM_USER + 115)      // Brazzle's progress, posted to its progress window

// Posted by the recording engine.
#include "EngineMessages.h"
