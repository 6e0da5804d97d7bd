// TurbineVideoEncoder.h: the binding of the FLV/SWF encoding engine ("TVE3COM.DLL" in the
// program folder, created without registration) and the job of the batch mode of the
// command line ("flash <job file>").
//
// The job file holds one setting a line, "KEY: value": OUTPUTFORMAT, INPUTFILE, OUTPUTFILE,
// FRAMERATE, RELATIVESIZE, QUALITY, VIDEOTYPE. Encode runs the engine on the first job
// under a progress window; the file appears under the output name only when the encoding
// succeeded.
#pragma once

#include <afxtempl.h>
#include <afxwin.h>

#include "Bstr.h"
#include "tve3com.h"

struct TveJob {
    int nVideoType;    // 0 screen demonstration, else a movie
    int nOutputFormat; // 0 FLV, else SWF
    CString strInputFile;
    CString strOutputFile;
    CString strSettingsFile; // engine preset in the folder "TVE" of the program folder
    int nFrameRate;          // upper bound of the encoded frame rate; 0 none
    float dRelativeSize;     // output size as a fraction of the source size

    TveJob() : nVideoType(1), nOutputFormat(0), strSettingsFile(_T("Default.settings")), nFrameRate(0), dRelativeSize(0)
    {
    }
};

class CGenericProgress;

// The text of a string the engine returned; the string is freed.
CString TextOf(BSTR bstr);

class CTurbineVideoEncoder
{
public:
    // Characters of a key and of a value that the job reader holds. A longer key is no key
    // it knows; a line with a longer value is refused.
    static const int MAX_KEY = 40;
    static const int MAX_VALUE = 259;

    CTurbineVideoEncoder();
    ~CTurbineVideoEncoder();
    CTurbineVideoEncoder(const CTurbineVideoEncoder&) = delete;
    CTurbineVideoEncoder& operator=(const CTurbineVideoEncoder&) = delete;

    // S_OK when the engine object exists afterwards.
    HRESULT CreateObject();
    // 0 taken (also an unknown key), -1 an empty line or a value longer than MAX_VALUE.
    int ProcessLine(LPCTSTR pszLine);
    // 0 read, -1 the file cannot be opened, -2 a line was refused.
    int LoadJobFromFile(LPCTSTR pszPath);
    // 0 encoded; -3 input missing, -4 no output, an output that is the input, or one that
    // cannot be replaced, -5 no engine, -6 cancelled, -7 the engine failed.
    int Encode();
    // Releases the engine object (the module stays until the wrapper goes).
    void ReleaseEngine();

    // The engine's encoding of a source, polled under the progress window until it ends:
    // 0 done (and flushed), -6 cancelled (the engine stopped), -7 the engine's error (shown).
    static int RunEncoding(ITVE* pTve, BSTR bstrSource, long nEncodeAudio, CGenericProgress& progress, int* pContinue);

    CList<TveJob, const TveJob&> m_Jobs;
    TveJob m_Job;      // the job the file reader fills line by line
    ITVE* m_pTve;      // the engine object, or NULL
    HMODULE m_hModule; // TVE3COM.DLL, or NULL
};

// The program's one engine binding, shared by the batch mode and the FLV/SWF page; the
// application releases its engine when it ends.
CTurbineVideoEncoder& AppTurbineVideoEncoder();
