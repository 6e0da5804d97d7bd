// The DirectShow reading path: the system's playback graph for the source, its
// renderers replaced by sample grabbers that feed the SWF writer filter.
#pragma once

#include <windows.h>

#include "SwfJobFile.h"

HRESULT BuildSwfGraph(const SwfJob& job, long& width, long& height);
HRESULT RunSwfGraph(const SwfJob& job);
// Releases the graph and the writer; safe when they were never made.
void ReleaseSwfGraph();
// True when a call into the graph did not answer in time and was left to its thread: the
// process then ends without unloading what that thread still runs in.
bool SwfGraphAbandoned();
