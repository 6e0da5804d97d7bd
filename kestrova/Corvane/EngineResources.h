// EngineResources.h: the resources of the recording engine that live in the program's
// resource script (the engine loads them from the resource handle).
#pragma once

// The pointers shown over the frozen screen while the user picks an area.
#define IDC_SELECT_RECTANGLE 132 // drawing a rectangle
#define IDC_SELECT_WINDOW 146    // pointing at a window

// The message of the Windows Media utilities when WMVCORE.DLL cannot be loaded.
#define IDS_WMVCORE_MISSING 60136
