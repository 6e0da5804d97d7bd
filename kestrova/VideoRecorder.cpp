// VideoRecorder.cpp: the recorder wrapper.
#include "VideoRecorder.h"

#include <afxwin.h>

#include "Options.h"
#include "QVScrRec.h"
#include "dbg_util.h"

namespace
{

// Wraps a CQVScrRec object behind state checks, so that a recording command arriving in the wrong
// state is refused here with a VFW_E code before it reaches the recorder. Create makes the object
// and Init loads its codecs and devices; Start copies g_Options into it through SetParams and runs
// it, and Pause, Resume and Stop move m_nState after the recorder has answered. That state is
// counted here, not read back from the recorder. Name and codec-data queries share AskName, which
// turns the recorder's BSTR answers into CString, while text going the other way is held by
// CTempBstr.
unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

const char* YesNo(BOOL value)
{
    return value ? "Y" : "N";
}

// A BSTR for the length of a call.
class CTempBstr
{
public:
    // A null text stays a NULL BSTR instead of becoming an empty string, so the recorder can tell
    // the two apart. CString does the conversion from the ANSI code page to wide characters.
    explicit CTempBstr(const char* text) : m_bstr(text ? CString(text).AllocSysString() : NULL) {}
    // SysFreeString accepts NULL, so the null case needs no test.
    ~CTempBstr() { SysFreeString(m_bstr); }
    // A copy would hold the same BSTR and free it a second time.
    CTempBstr(const CTempBstr&) = delete;
    CTempBstr& operator=(const CTempBstr&) = delete;
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};

// The text of a BSTR the recorder handed out, which is freed here.
CString TakeBstr(BSTR bstr)
{
    // The characters are copied into the CString before the BSTR is freed; a NULL BSTR gives an
    // empty text.
    CString text = bstr ? CString(bstr) : CString();
    SysFreeString(bstr);
    return text;
}

// A name the recorder answers with, into the caller's text on success; a failure is
// traced with the name of the recorder's operation, when one is given.
template <class Call> HRESULT AskName(Call call, CString& strName, const char* operation)
{
    // Starts as NULL so that a call which succeeds without setting it still yields an empty name.
    BSTR bstr = NULL;
    HRESULT hr = call(&bstr);
    // On failure strName keeps what the caller had in it, and the BSTR is not looked at.
    if (FAILED(hr)) {
        if (operation)
            DbgTrace(1, "  Error: %s, hr=0x%08x", operation, Hr(hr));
        return hr;
    }
    strName = TakeBstr(bstr);
    return S_OK;
}

// The sample-rate index as the log shows it.
int RateOfIndex(UINT nIndex)
{
    // Indexes 0 to 2 pick from the table and anything above gives 44100, so 1 is shown as 11025
    // and 3 as 44100. This serves the trace; the recorder is handed the index itself.
    static const int RATES[] = {8000, 11025, 22050};
    return nIndex < 3 ? RATES[nIndex] : 44100;
}

// Modes 1 and 2 have their own texts; 0 and all values above 2 read as INTERLEAVE_NONE.
const char* InterleaveText(UINT nMode)
{
    return nMode == 1   ? "  Interleave: INTERLEAVE_CAPTURE"
           : nMode == 2 ? "  Interleave: INTERLEAVE_FULL"
                        : "  Interleave: INTERLEAVE_NONE";
}

} // namespace

// No recorder exists yet. Until Create has run, the methods that need one return E_POINTER, 0 or
// 0.0.
CVideoRecorder::CVideoRecorder() : m_pRecorder(NULL), m_nState(STOPPED)
{
    DbgTrace(0, "[CVideoRecorder: Constructor]");
}

CVideoRecorder::~CVideoRecorder()
{
    DbgTrace(0, "[CVideoRecorder: Destructor]");
    // Gives back the reference taken in Create. The recorder is not stopped here first, so a
    // caller that wants Stop's result has to call it before destroying the wrapper.
    if (m_pRecorder)
        m_pRecorder->Release();
    m_pRecorder = NULL;
    DbgTrace(0, "  CVideoRecorder: Destructor End");
}

// The common guard of the methods below. It traces the missing object itself, so callers just
// return E_POINTER.
BOOL CVideoRecorder::HaveRecorder() const
{
    if (!m_pRecorder)
        DbgTrace(1, "  QVScrRec object was not created!");
    return m_pRecorder != NULL;
}

HRESULT CVideoRecorder::Create()
{
    DbgTrace(0, "[CVideoRecorder::Create]");
    // A second call keeps the existing object, with its settings and state, and still reports
    // success.
    if (m_pRecorder) {
        DbgTrace(0, "  QVScrRec object is already created!");
        return S_OK;
    }
    m_pRecorder = new CQVScrRec;
    // The one reference this wrapper holds; the destructor's Release is its counterpart.
    m_pRecorder->AddRef();
    return S_OK;
}

HRESULT CVideoRecorder::Init()
{
    DbgTrace(0, "[CVideoRecorder::Init]");
    if (!HaveRecorder())
        return E_POINTER;
    // Set first, so that the level already applies while codecs and devices are being loaded.
    m_pRecorder->SetTraceLevel(static_cast<LONG>(g_Options.get_TraceLevel()));
    // A failure here ends Init, and the audio devices are then not enumerated. The object stays in
    // place, so Init can be called again.
    HRESULT hr = m_pRecorder->LoadCodecs();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: LoadCodecs(), hr=0x%08x", Hr(hr));
        return hr;
    }
    hr = m_pRecorder->EnumAudioDevices();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: EnumAudioDevices, hr=0x%08x", Hr(hr));
        return hr;
    }
    return S_OK;
}

// ---- recording control

HRESULT CVideoRecorder::Start(CString strFile)
{
    DbgTrace(0, "[CVideoRecorder::Start]");
    if (!HaveRecorder())
        return E_POINTER;
    // A paused recording is refused too; it continues through Resume, or must be stopped before a
    // new file can be started.
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    // The recorder's properties are refreshed from the options at each start, so an option changed
    // since the last recording takes effect now.
    HRESULT hr = SetParams(strFile);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not set QVScrRec parameters, hr=0x%x", Hr(hr));
        // The cause is traced above, but the caller sees E_INVALIDARG whatever SetParams returned.
        // With the recorder and state already checked, what remains is a missing output folder.
        return E_INVALIDARG;
    }
    hr = m_pRecorder->Start();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not start QVScrRec, hr=0x%x", Hr(hr));
        return hr;
    }
    // Reached after success alone: a failed start leaves the state STOPPED, so it can be tried
    // again.
    m_nState = RECORDING;
    return hr;
}

HRESULT CVideoRecorder::Pause()
{
    DbgTrace(0, "[CVideoRecorder::Pause]");
    if (!HaveRecorder())
        return E_POINTER;
    // Pausing twice is refused, as is pausing while stopped.
    if (m_nState != RECORDING)
        return VFW_E_NOT_RUNNING;
    HRESULT hr = m_pRecorder->Pause();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not pause QVScrRec, hr=0x%08x", Hr(hr));
        return hr;
    }
    // Had the recorder refused, the state would still be RECORDING and both Pause and Stop would
    // remain possible.
    m_nState = PAUSED;
    return hr;
}

HRESULT CVideoRecorder::Resume()
{
    DbgTrace(0, "[CVideoRecorder::Resume]");
    if (!HaveRecorder())
        return E_POINTER;
    if (m_nState != PAUSED)
        return VFW_E_NOT_PAUSED;
    // The recorder has one Start for both beginning and continuing. SetParams is not called here,
    // so options changed during the pause wait for the next recording.
    HRESULT hr = m_pRecorder->Start();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not resume QVScrRec, hr=0x%x", Hr(hr));
        return hr;
    }
    m_nState = RECORDING;
    return hr;
}

HRESULT CVideoRecorder::Stop()
{
    DbgTrace(0, "[CVideoRecorder::Stop]");
    if (!HaveRecorder())
        return E_POINTER;
    // Both a running and a paused recording can be stopped; a second stop gets VFW_E_NOT_RUNNING.
    if (m_nState == STOPPED)
        return VFW_E_NOT_RUNNING;
    HRESULT hr = m_pRecorder->Stop();
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not stop QVScrRec, hr=0x%08x", Hr(hr));
    // Not made to depend on hr: if the state stayed RECORDING after a failed stop, Start,
    // SetParams and the codec setters would go on being refused.
    m_nState = STOPPED;
    return hr;
}

HRESULT CVideoRecorder::SetParams(CString strFile)
{
    DbgTrace(0, "[CVideoRecorder::SetParams]");
    if (!HaveRecorder())
        return E_POINTER;
    // Checked again although Start has done so, which keeps the rule that properties are not
    // rewritten during a recording within this method as well.
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    IQVScrRec* rec = m_pRecorder;
    CWnd* pMain = AfxGetMainWnd();
    // Without a main window the recorder is given a NULL handle.
    rec->put_WindowHandle(pMain ? pMain->GetSafeHwnd() : NULL);

    RECT rc;
    g_Options.get_ScreenArea(rc);
    // The trace shows width and height, while the recorder gets right and bottom: an area of
    // 100,100,400,400 is logged as 100,100,300,300.
    DbgTrace(4, "  Screen Area (L,T,W,H): (%ld,%ld,%ld,%ld)", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    rec->put_VideoFormat(0);
    rec->put_VideoScale(100);
    rec->put_Left(rc.left);
    rec->put_Top(rc.top);
    rec->put_Right(rc.right);
    rec->put_Bottom(rc.bottom);
    rec->put_Alignment(static_cast<LONG>(g_Options.get_ScreenAreaAlignment()));
    rec->put_FlashingBorder(g_Options.get_FlashingRect() ? TRUE : FALSE);

    // The folder is the part before the last backslash: in C:\Video\a.avi that is index 8, which
    // gives C:\Video. A name without a backslash skips the test.
    const int nSlash = strFile.ReverseFind('\\');
    if (nSlash >= 0) {
        const CString strFolder = strFile.Left(nSlash);
        if (GetFileAttributes(strFolder) == INVALID_FILE_ATTRIBUTES) {
            DbgTrace(0, "  Folder doesn't exist: %s", (LPCTSTR)strFolder);
            // Leaves early with the area properties above already written and the file name and
            // everything after it unchanged. The next successful call writes them all again.
            return E_INVALIDARG;
        }
    }
    // Named rather than temporary, so the BSTR lives until the method returns.
    CTempBstr file(strFile);
    rec->put_VideoFile(file);
    DbgTrace(4, "  Video File: %s", (LPCTSTR)strFile);
    rec->put_FramesPerSecond(g_Options.get_RecordRate());
    DbgTrace(4, "  Record Rate: %5.2f fps", g_Options.get_RecordRate());
    rec->put_KeyFrameInterval(static_cast<LONG>(g_Options.get_KeyFrameEvery()));
    DbgTrace(4, "  KeyFrame Interval: %u", g_Options.get_KeyFrameEvery());

    // Asked for the trace alone. A failed query leaves its text empty and does not stop the
    // recording, since the codecs themselves are set through SetVideoCodecName and
    // SetAudioCodecName.
    CString strVideoCodec, strAudioCodec;
    GetVideoCodecName(strVideoCodec);
    GetAudioCodecName(strAudioCodec);
    DbgTrace(4, "  Video Codec: \"%s\"", (LPCTSTR)strVideoCodec);
    DbgTrace(4, "  Audio Codec: \"%s\"", (LPCTSTR)strAudioCodec);

    const CString strDevice = g_Options.get_AudioDevice();
    const CString strInput = g_Options.get_AudioInput();
    // Both strings are built from the CString copies above, which also serve the trace lines.
    CTempBstr device(strDevice), input(strInput);
    rec->put_AudioDeviceName(device);
    DbgTrace(4, "  Audio Device: %s", (LPCTSTR)strDevice);
    rec->put_AudioInputName(input);
    DbgTrace(4, "  Audio Input: %s", (LPCTSTR)strInput);

    // Options are reduced to exactly TRUE or FALSE before they are passed on, here and for the
    // flags below.
    const BOOL bCursor = g_Options.get_RecordCursor() ? TRUE : FALSE;
    rec->put_RecordCursor(bCursor);
    DbgTrace(4, "  Record Cursor: %s", YesNo(bCursor));
    const BOOL bSound = g_Options.get_RecordSound() ? TRUE : FALSE;
    rec->put_RecordAudio(bSound);
    DbgTrace(4, "  Record Audio: %s", YesNo(bSound));
    // With sound off the audio format properties are not touched and keep the values of an earlier
    // recording.
    if (bSound) {
        rec->put_BytesPerSample(static_cast<LONG>(g_Options.get_BytesPerSample()));
        DbgTrace(4, "  BytesPerSample: %u", g_Options.get_BytesPerSample());
        rec->put_Channels(static_cast<LONG>(g_Options.get_Channels()));
        DbgTrace(4, "  Channels: %u", g_Options.get_Channels());
        // The recorder receives the rate as an index; RateOfIndex turns it into hertz for the
        // trace.
        rec->put_SamplesPerSecond(static_cast<LONG>(g_Options.get_SamplesPerSecond()));
        DbgTrace(4, "  SamplesPerSecond: %d", RateOfIndex(g_Options.get_SamplesPerSecond()));
        rec->put_AudioBufferSize(static_cast<LONG>(g_Options.get_AudioBufferLength()));
        DbgTrace(4, "  AudioBufferSize: %u", g_Options.get_AudioBufferLength());
        DbgTrace(4, "%s", InterleaveText(g_Options.get_EncodeInterleave()));
        rec->put_AudioStreamAsMaster(TRUE);
        DbgTrace(4, "  AudioStreamAsMaster: %s", YesNo(g_Options.get_EncodeAudioMaster()));
        rec->put_AudioSync(g_Options.get_EncodeAudioMaster() ? TRUE : FALSE);
    }
    const BOOL bHighlight = g_Options.get_HighlightCursor() ? TRUE : FALSE;
    rec->put_HighlightCursor(bHighlight);
    DbgTrace(4, "  HighlightCursor: %s", YesNo(bHighlight));
    rec->put_HighlightRadius(static_cast<LONG>(g_Options.get_CursorRadius()));
    DbgTrace(4, "  HighlightRadius: %u", g_Options.get_CursorRadius());
    rec->put_HighlightThickness(static_cast<LONG>(g_Options.get_CursorThickness()));
    DbgTrace(4, "  HighlightThickness: %u", g_Options.get_CursorThickness());
    rec->put_HighlightColor(g_Options.get_CursorColor());
    DbgTrace(4, "  HighlightColor: 0x%06X", g_Options.get_CursorColor());
    const BOOL bLayered = g_Options.get_RecordLayered() ? TRUE : FALSE;
    rec->put_CaptureLayeredWindows(bLayered);
    DbgTrace(4, "  CaptureLayeredWindows: %s", YesNo(bLayered));
    // The option is a percentage and the recorder takes a fraction, so 60 becomes 0.60. Dividing
    // by 100.0 rather than 100 keeps the fraction.
    const double dVolume = g_Options.get_AudioVolume() / 100.0;
    rec->put_AudioVolume(dVolume);
    DbgTrace(4, "  AudioVolume: %5.2f", dVolume);
    // Each start begins with mouse following off, so a caller that wants it has to call
    // SetFollowMouse after Start.
    rec->put_FollowMouse(FALSE);
    // Replaces the 100 written near the top of this method, so the user's scale is the one in
    // force when the recorder starts.
    rec->put_VideoScale(static_cast<LONG>(g_Options.get_VideoScale()));
    return S_OK;
}

// ---- settings and questions

HRESULT CVideoRecorder::SetVideoCodecName(const char* pszName)
{
    DbgTrace(0, "[CVideoRecorder::SetVideoCodecName]: %s", pszName ? pszName : "NULL");
    if (!HaveRecorder())
        return E_POINTER;
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    // The temporary BSTR lives until the full expression ends, that is, until the recorder's call
    // has returned. A null name arrives as NULL.
    return m_pRecorder->put_VideoCodecName(CTempBstr(pszName));
}

HRESULT CVideoRecorder::SetAudioCodecName(const char* pszName)
{
    DbgTrace(0, "[CVideoRecorder::SetAudioCodecName]: %s", pszName ? pszName : "NULL");
    if (!HaveRecorder())
        return E_POINTER;
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    return m_pRecorder->put_AudioCodecName(CTempBstr(pszName));
}

HRESULT CVideoRecorder::ConfigureVideoCodec(int nCodec, HWND hParent)
{
    DbgTrace(0, "[CVideoRecorder::ConfigureVideoCodec]");
    // The selection and configuration calls test the state first, so during a recording they
    // answer VFW_E_NOT_STOPPED.
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    if (!HaveRecorder())
        return E_POINTER;
    return m_pRecorder->ConfigureVideoCodec(nCodec, hParent);
}

HRESULT CVideoRecorder::SelectRectangle(LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom)
{
    DbgTrace(0, "[CVideoRecorder::SelectRectangle]");
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    if (!HaveRecorder())
        return E_POINTER;
    // Starting from zero gives the caller defined numbers if the recorder fails without setting
    // them.
    LONG l = 0, t = 0, r = 0, b = 0;
    // The four results are copied out whatever hr says, so a caller must not expect its old
    // rectangle to survive a failed selection. The two early returns above do leave it untouched.
    HRESULT hr = m_pRecorder->SelectRectangle(&l, &t, &r, &b);
    *pLeft = l, *pTop = t, *pRight = r, *pBottom = b;
    return hr;
}

HRESULT CVideoRecorder::SelectWindow(LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom)
{
    DbgTrace(0, "[CVideoRecorder::SelectWindow]");
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    if (!HaveRecorder())
        return E_POINTER;
    // Handled as in SelectRectangle: zeros to begin with, then copied to the caller on success and
    // failure alike.
    LONG l = 0, t = 0, r = 0, b = 0;
    HRESULT hr = m_pRecorder->SelectWindow(&l, &t, &r, &b);
    *pLeft = l, *pTop = t, *pRight = r, *pBottom = b;
    return hr;
}

double CVideoRecorder::GetRealFPS()
{
    DbgTrace(0, "[CVideoRecorder::GetRealFPS]");
    // The rate can be asked for once the recording has stopped. A result of 0.0 also stands for a
    // missing recorder and a failed query.
    if (!m_pRecorder || m_nState != STOPPED)
        return 0.0;
    double fps = 0.0;
    HRESULT hr = m_pRecorder->GetRealFPS(&fps);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get real FPS, hr=0x%x", Hr(hr));
        return 0.0;
    }
    return fps;
}

HRESULT CVideoRecorder::SetFollowMouse(BOOL bFollow)
{
    if (!HaveRecorder())
        return E_POINTER;
    // There is no state check, unlike in the codec setters, so following can be switched while a
    // recording runs.
    return m_pRecorder->put_FollowMouse(bFollow ? TRUE : FALSE);
}

int CVideoRecorder::GetVideoCodecCount()
{
    DbgTrace(0, "[CVideoRecorder::GetVideoCodecCount]");
    LONG count = 0;
    // Tests the pointer directly, so a missing recorder gives 0 without an error trace. A loop
    // over the codecs then simply does nothing.
    if (!m_pRecorder)
        return 0;
    HRESULT hr = m_pRecorder->get_VideoCodecCount(&count);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: get_VideoCodecCount, hr=0x%08x", Hr(hr));
        return 0;
    }
    return static_cast<int>(count);
}

int CVideoRecorder::GetAudioCodecCount()
{
    DbgTrace(0, "[CVideoRecorder::GetAudioCodecCount]");
    LONG count = 0;
    if (!m_pRecorder)
        return 0;
    HRESULT hr = m_pRecorder->get_AudioCodecCount(&count);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: get_AudioCodecCount, hr=0x%08x", Hr(hr));
        return 0;
    }
    return static_cast<int>(count);
}

HRESULT CVideoRecorder::GetVideoCodecName(CString& strName)
{
    DbgTrace(0, "[CVideoRecorder::GetVideoCodecName]");
    if (!HaveRecorder())
        return E_POINTER;
    return AskName([this](BSTR* b) { return m_pRecorder->get_VideoCodecName(b); }, strName, "get_VideoCodecName()");
}

HRESULT CVideoRecorder::GetAudioCodecName(CString& strName)
{
    DbgTrace(0, "[CVideoRecorder::GetAudioCodecName]");
    if (!HaveRecorder())
        return E_POINTER;
    // NULL as the operation keeps AskName from tracing a failure; the caller still gets the code.
    return AskName([this](BSTR* b) { return m_pRecorder->get_AudioCodecName(b); }, strName, NULL);
}

HRESULT CVideoRecorder::GetVideoCodecNameByIndex(int nIndex, CString& strName)
{
    DbgTrace(0, "[CVideoRecorder::GetVideoCodecNameByIndex]: %d", nIndex);
    if (!HaveRecorder())
        return E_POINTER;
    // The index goes to the recorder unchecked; one it refuses comes back as a failure code with
    // strName unchanged.
    return AskName([this, nIndex](BSTR* b) { return m_pRecorder->GetVideoCodecNameByIndex(nIndex, b); }, strName,
                   "GetVideoCodecNameByIndex()");
}

HRESULT CVideoRecorder::GetAudioCodecNameByIndex(int nIndex, CString& strName)
{
    DbgTrace(0, "[CVideoRecorder::GetAudioCodecNameByIndex]: %d", nIndex);
    if (!HaveRecorder())
        return E_POINTER;
    return AskName([this, nIndex](BSTR* b) { return m_pRecorder->GetAudioCodecNameByIndex(nIndex, b); }, strName,
                   "GetAudioCodecNameByIndex()");
}

HRESULT CVideoRecorder::GetVideoCodecData(CString& strData)
{
    DbgTrace(0, "[CVideoRecorder::GetVideoCodecData]");
    if (!HaveRecorder())
        return E_POINTER;
    // AskName serves here as well, because the codec state travels as text in a BSTR like a name
    // does.
    return AskName([this](BSTR* b) { return m_pRecorder->get_VideoCodecData(b); }, strData, "get_VideoCodecData()");
}

HRESULT CVideoRecorder::GetAudioCodecData(CString& strData)
{
    DbgTrace(0, "[CVideoRecorder::GetAudioCodecData]");
    if (!HaveRecorder())
        return E_POINTER;
    return AskName([this](BSTR* b) { return m_pRecorder->get_AudioCodecData(b); }, strData, "get_AudioCodecData()");
}

HRESULT CVideoRecorder::SetVideoCodecData(CString strData)
{
    DbgTrace(0, "[CVideoRecorder::SetVideoCodecData]");
    if (!HaveRecorder())
        return E_POINTER;
    // Reading the codec state is possible at any time, but replacing it needs a stopped recorder.
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    HRESULT hr = m_pRecorder->put_VideoCodecData(CTempBstr(strData));
    if (FAILED(hr))
        DbgTrace(1, "  Error: put_VideoCodecData(), hr=0x%08x", Hr(hr));
    return hr;
}

HRESULT CVideoRecorder::SetAudioCodecData(CString strData)
{
    DbgTrace(0, "[CVideoRecorder::SetAudioCodecData]");
    if (!HaveRecorder())
        return E_POINTER;
    if (m_nState != STOPPED)
        return VFW_E_NOT_STOPPED;
    HRESULT hr = m_pRecorder->put_AudioCodecData(CTempBstr(strData));
    if (FAILED(hr))
        DbgTrace(1, "  Error: put_AudioCodecData(), hr=0x%08x", Hr(hr));
    return hr;
}

int CVideoRecorder::GetAudioDeviceCount()
{
    LONG count = 0;
    // No recorder and a failed query both count as no devices, and neither is traced.
    if (!m_pRecorder || FAILED(m_pRecorder->get_AudioDeviceCount(&count)))
        return 0;
    return static_cast<int>(count);
}

int CVideoRecorder::GetAudioInputCount(int nDevice)
{
    LONG count = 0;
    // Also 0 when the recorder refuses nDevice.
    if (!m_pRecorder || FAILED(m_pRecorder->get_AudioInputCount(nDevice, &count)))
        return 0;
    return static_cast<int>(count);
}

HRESULT CVideoRecorder::GetAudioDeviceNameByIndex(int nIndex, CString& strName)
{
    DbgTrace(0, "[CVideoRecorder::GetAudioDeviceNameByIndex]: %d", nIndex);
    if (!HaveRecorder())
        return E_POINTER;
    return AskName([this, nIndex](BSTR* b) { return m_pRecorder->GetAudioDeviceNameByIndex(nIndex, b); }, strName,
                   "GetAudioDeviceNameByIndex()");
}

HRESULT CVideoRecorder::GetAudioInputNameByIndex(int nDevice, int nInput, CString& strName)
{
    DbgTrace(0, "[CVideoRecorder::GetAudioInputNameByIndex]: %d, %d", nDevice, nInput);
    if (!HaveRecorder())
        return E_POINTER;
    // nInput counts within the device nDevice, so the pair has to be used together, with
    // GetAudioInputCount giving the number of inputs for that device.
    return AskName(
        [this, nDevice, nInput](BSTR* b) { return m_pRecorder->GetAudioInputNameByIndex(nDevice, nInput, b); }, strName,
        "GetAudioInputNameByIndex()");
}
