// EngineMessages.h: the window messages the recording engine posts: to the recorder's
// owner window (the main frame), to the application's main window, and from the graph to
// the recorder's signal window.
#pragma once

#include <windows.h>

#define WM_GRAPHNOTIFY (WM_USER + 160)           // graph event notification, to the signal window
#define WM_APP_RECORDING_COMPLETE (WM_APP + 300) // a recording has been stopped; wParam, lParam 0
#define WM_RECORDINGERROR (WM_APP + 310)         // the graph aborted: wParam event code, lParam error code
#define WM_CODECSTATEERROR (WM_APP + 320)        // a saved codec state could not be loaded into its codec
