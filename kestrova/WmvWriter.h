// WmvWriter: an AVI file into a Windows Media file. MakeWmvFileSafe builds a graph from the
// AVI source through the AVI splitter (and the AVI decompressor when the video needs one)
// into the WM ASF Writer configured with a .prx profile, runs it once or twice (multi-pass),
// adds author and title, and can add a frame index to the finished file through the Windows
// Media indexer (IndexFileByFrames with the callback object CASFCallback). It tells its state
// and progress to a window by messages, which CWmvProgress shows.
#pragma once

#include <afxwin.h>

#include "GenericProgress.h"
#include "dsbase/wmformat.h"

#define WM_USER_STATE (WM_USER + 114) // wParam: one of the WMV_STATE values
#define WM_USER_TIMES (WM_USER + 115) // wParam: elapsed ms, lParam: remaining ms

enum {
    WMV_STATE_PREPARING = 0,
    STATE_PREPROCESSING = 1, // the first of two passes
    STATE_ENCODING = 2,
    WMV_STATE_INDEXING = 3,
    WMV_STATE_FINISHED = 4,
};

// Step codes of a failure (nError).
enum {
    WMV_ERR_PATHS = 1,
    WMV_ERR_PROFILE = 2,
    WMV_ERR_NATIVE_SIZE = 3,
    WMV_ERR_GRAPH = 4,
    WMV_ERR_WRITER = 5,
    WMV_ERR_NO_FILE_SINK = 6,
    WMV_ERR_FILE_NAME = 7,
    WMV_ERR_ADD_WRITER = 8,
    WMV_ERR_NO_CONFIG = 9,
    WMV_ERR_CONFIGURE = 10,
    WMV_ERR_INPUTS = 13,
    WMV_ERR_METADATA = 14,
    WMV_ERR_NO_CONTROL = 15,
    WMV_ERR_NO_SEEKING = 16,
    WMV_ERR_CAPABILITIES = 17,
    WMV_ERR_RUN = 18,
    WMV_ERR_NO_EVENT = 19,
    WMV_ERR_INDEX_MODE = 20,
    WMV_ERR_MULTIPASS_ON = 21,
    WMV_ERR_MULTIPASS_OFF = 22,
    WMV_ERR_FRAME_INDEX = 23,
    WMV_ERR_GRAPH_EVENT = 24, // the graph stopped with an error event; the result is its code
    WMV_ERR_STALLED = 25,     // the graph stopped moving before the end
    WMV_ERR_DECODER = 100,
    WMV_ERR_STOPPED = 999,
};

struct WmvMakerParams {
    HWND hwndProgress;  // receives the progress messages; may be NULL
    LPCTSTR pszAviPath; // required
    LPCTSTR pszWmvPath; // required
    LPCTSTR pszAuthor;  // NULL is taken as empty
    LPCTSTR pszTitle;   // NULL is taken as empty
    LPCTSTR pszProfile; // path of the .prx file; required
    BOOL bMultipass;
    BOOL bFrameIndex;
    BOOL bSMPTE; // carried and traced only
    int nError;  // out: the step of a failure, WMV_ERR_STOPPED when the user stopped, else 0
    int* pbContinue;
    DWORD dwMaxTimeMs; // stop once the source passes this time; 0 or all ones: no limit
};
static_assert(sizeof(WmvMakerParams) == 48, "the parameter record is 48 bytes");

// 0 on success; E_INVALIDARG for missing paths; E_FAIL after a stop by the user; otherwise
// the failing call's result (E_NOTIMPL when the writer has no file sink or the graph has no
// IMediaControl). Also tells the user when WMVCORE.DLL is missing.
HRESULT MakeWmvFileSafe(WmvMakerParams* pParams);

class CASFCallback;
// Adds a frame-based index to the file; waits for the indexer's end.
HRESULT IndexFileByFrames(CASFCallback* pCallback, LPCWSTR pszFile);

// Every message waiting in the calling thread's queue is dispatched.
void DrainMessageQueue();

// The indexer's status callback, also the writer pins' buffer callback that stamps SMPTE
// time codes. Its count starts at 0 and it deletes itself at 0.
class CASFCallback : public IWMStatusCallback, public IAMWMBufferPassCallback
{
public:
    explicit CASFCallback(HWND hwndProgress);

    // The event that ends the wait and where the final status goes.
    void SetWait(HANDLE hEvent, HRESULT* phrResult);

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP OnStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE type, BYTE* pValue,
                          void* pvContext) override;
    STDMETHODIMP Notify(INSSBuffer3* pBuffer, IPin* pPin, REFERENCE_TIME* prtStart, REFERENCE_TIME* prtEnd) override;

    // The SMPTE time code (BCD hhmmssff at 30 frames a second) of a start time.
    static DWORD TimecodeOf(REFERENCE_TIME rtStart);

private:
    virtual ~CASFCallback() = default;
    void Finished(HRESULT hr);

    HANDLE volatile m_hEvent;
    HRESULT* volatile m_phrResult;
    volatile LONG m_cRef;
    HWND m_hwndProgress;
};

// The progress dialog of the WMV conversion: a state text over the bar and the times.
class CWmvProgress : public CGenericProgress
{
public:
    CWmvProgress(int* pContinue, CWnd* pParent, CWnd* pDisable);

protected:
    LRESULT OnUserState(WPARAM wParam, LPARAM lParam);
    LRESULT OnUserTimes(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
