// VideoRecorder.h: the user interface's side of the recorder, as much of it as start-up
// and shut-down use until the recording engine joins the program: Create and Init
// succeed, and the codec states are empty (so the stored ones stay as they are).
#pragma once

#include <afx.h>

class CVideoRecorder
{
public:
    CVideoRecorder();
    ~CVideoRecorder();

    // The recorder object; FALSE when it cannot be made.
    BOOL Create();
    // Its set-up from the options; FALSE is only traced by the caller.
    BOOL Init();

    // The saved codec states (option texts); an empty text leaves the option alone.
    HRESULT SetVideoCodecData(LPCTSTR pszData);
    HRESULT SetAudioCodecData(LPCTSTR pszData);
    HRESULT GetVideoCodecData(CString& strData);
    HRESULT GetAudioCodecData(CString& strData);

    // 0 stopped, 1 recording, 2 paused.
    int GetState() const { return 0; }
};
