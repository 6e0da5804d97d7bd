// How a run of the encoder ended, as a result and the console lines that tell it.
#pragma once

#include <windows.h>

#include "Video2Swf.h"
#include "VideoReader.h"

// A whole movie of what the format holds, though the source goes on.
const HRESULT SWF_S_CUT_SHORT = MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_ITF, 0x0201);

// Says so when the source's sound cannot go into the movie.
void ReportLeftOutSound(const CVideoReaderBase& reader);
// The failure of a set-up that refused the reader, told on the console.
HRESULT ReportSetupFailure(const CVideo2Swf& encoder, const IVideoReader& reader);
// The result of a run that has written its file: S_OK, SWF_S_CUT_SHORT at the format's
// limits, or a failure (a bitmap not compressed, the file not written, pictures that
// could not be decoded), each told on the console.
HRESULT ReportMovieResult(const CVideo2Swf& encoder, bool written, bool decodingFailed);
