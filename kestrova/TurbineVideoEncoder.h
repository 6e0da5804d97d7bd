// TurbineVideoEncoder.h: the wrapper of the outside FLV/SWF encoding engine
// ("TVE3COM.DLL" in the program folder, created without registration) and the job of the
// batch mode of the command line ("flash <job file>").
//
// The job file holds one setting a line, "KEY: value": OUTPUTFORMAT, INPUTFILE,
// OUTPUTFILE, FRAMERATE, RELATIVESIZE, QUALITY, VIDEOTYPE. Encode checks the job and the
// engine; this build does not encode through the engine.
#pragma once

#include <afxtempl.h>
#include <afxwin.h>

struct TveJob {
    int nVideoType;          // 0 screen demonstration, else a movie
    int nOutputFormat;       // 0 FLV, else SWF
    CString strInputFile;
    CString strOutputFile;
    CString strSettingsFile; // engine preset in the folder "TVE" of the program folder
    int nFrameRate;          // upper bound of the encoded frame rate; 0 none
    float dRelativeSize;     // output size as a fraction of the source size

    TveJob() : nVideoType(1), nOutputFormat(0), strSettingsFile(_T("Default.settings")), nFrameRate(0), dRelativeSize(0)
    {
    }
};

class CTurbineVideoEncoder
{
public:
    CTurbineVideoEncoder();
    ~CTurbineVideoEncoder();
    CTurbineVideoEncoder(const CTurbineVideoEncoder&) = delete;
    CTurbineVideoEncoder& operator=(const CTurbineVideoEncoder&) = delete;

    // S_OK when the engine object exists afterwards.
    HRESULT CreateObject();
    // 0 taken (also an unknown key), -1 an empty line.
    int ProcessLine(LPCTSTR pszLine);
    // 0 read, -1 the file cannot be opened, -2 a line was refused.
    int LoadJobFromFile(LPCTSTR pszPath);
    // 0 encoded; -3 input missing, -4 no output or it cannot be deleted, -5 no engine,
    // -6 cancelled, -7 the engine failed.
    int Encode();
    // Releases the engine object (the module stays until the wrapper goes).
    void ReleaseEngine();

    CList<TveJob, const TveJob&> m_Jobs;
    TveJob m_Job;       // the job the file reader fills line by line
    IUnknown* m_pTve;   // the engine object, or NULL
    HMODULE m_hModule;  // TVE3COM.DLL, or NULL
};
