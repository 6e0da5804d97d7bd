// MclMpeg: one MPEG conversion through the MPEG library: the output preset, the library's
// source lists, output file, callbacks and log, the run under CMpegProgress (progress,
// elapsed and remaining time, a live preview) and the clean-up. The file appears under its
// name only when the library finished it without an error; a missing library and a failed
// conversion are told to the user.
#pragma once

#include <afxwin.h>

#include "WaitDlg.h"

struct MclMpegParams {
    int ResX;          // output width, MPEG-4 and MPEG-1 only
    int ResY;          // output height, likewise
    int nType;         // conversion type 0..7
    LPCSTR pszInFile;  // source video
    LPCSTR pszOutFile; // output file
};

enum {
    MPEG_TYPE_VCD_NTSC,
    MPEG_TYPE_VCD_PAL,
    MPEG_TYPE_SVCD_NTSC,
    MPEG_TYPE_SVCD_PAL,
    MPEG_TYPE_DVD_NTSC,
    MPEG_TYPE_DVD_PAL,
    MPEG_TYPE_MPEG4,
    MPEG_TYPE_MPEG1,
    MPEG_TYPE_COUNT
};

// The library preset of a conversion type; other values change nothing.
void MclMpegPresetFormat(int nType);
// TRUE when a conversion was run (whatever its outcome), FALSE when a path is missing.
BOOL MclMpegConvert(const MclMpegParams* pParams, CWnd* pOwner);
BOOL MclMpegInit(LPCSTR pszOutFile, LPCSTR pszInFile);
void MclMpegClose();

// How the last conversion ended: 0 done, the library's error code, or -1 when the user
// stopped it.
int MclMpegLastResult();

class CMpegProgress : public CWaitDlg
{
public:
    CMpegProgress(int* pContinue, CWnd* pOwner);
    ~CMpegProgress() override;

    void SetRange(int nLow, int nHigh);
    void SetPos(int nPosition);
    // Elapsed and remaining milliseconds as hh:mm:ss (hours not wrapped).
    void ShowTimes(DWORD nElapsed, DWORD nRemaining);
    // "OK" on the button; waits until the user presses it (or the window is gone).
    void WaitFinished();

protected:
    BOOL OnInitDialog() override;
};
