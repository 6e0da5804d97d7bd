// QVScrRec.cpp: the recorder object's life cycle, reference count and its scalar and text
// properties. A putter changes nothing while a recording exists (VFW_E_NOT_STOPPED), except
// follow-mouse and the two Windows Media settings; numbers out of range are clamped.
#include "QVScrRec.h"

#include "SysQueries.h"
#include "dbg_util.h"

namespace
{

const char* YesNo(BOOL value)
{
    return value ? "Y" : "N";
}

// Both bounds are inclusive, so Clamp(700, 50, 500) gives 500. With LONG_MIN and LONG_MAX as the
// bounds, every value passes unchanged; putters without a range of their own use it that way.
LONG Clamp(LONG value, LONG low, LONG high)
{
    return value < low ? low : value > high ? high : value;
}

const char* RateText(LONG index)
{
    static const char* const TEXTS[] = {"8 KHz", "11 KHz", "22 KHz", "44 KHz"};
    return index >= 0 && index < 4 ? TEXTS[index] : "???";
}

// A getter's answer.
template <class T> HRESULT Answer(T* out, T value)
{
    // Getters built on Answer refuse a null pointer. Those for the flashing border, follow-mouse,
    // video format and the Windows Media settings test the pointer themselves and return S_OK for
    // null.
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// Only the first SetTraceLevel in the life of the process has an effect.
BOOL s_bTraceLevelSet = FALSE;

} // namespace

// The count starts at 0, so the creator has to take the first reference itself. State 0 means
// stopped, which leaves the putters open. The starting area is 200 by 200 pixels at full scale and
// 15 frames per second.
CQVScrRec::CQVScrRec()
    : m_cRef(0), m_bLoadingCodecs(FALSE), m_nLeft(0), m_nTop(0), m_nRight(200), m_nBottom(200), m_rcRecorded(),
      m_nAlignment(8), m_dFramesPerSecond(15.0), m_nKeyFrameInterval(100), m_bRecordCursor(TRUE),
      m_bCaptureLayered(FALSE), m_bFlashingBorder(FALSE), m_clrBorder(0), m_bBorderInverted(FALSE), m_bMoving(FALSE),
      m_bFollowMouse(FALSE), m_ptLastMouse(), m_rcBorder(), m_dVideoScale(1.0), m_bHighlightCursor(FALSE),
      m_nHighlightRadius(28), m_nHighlightThickness(2), m_clrHighlight(0), m_bRecordAudio(FALSE),
      m_bAudioStreamAsMaster(TRUE), m_nAudioBufferSize(100), m_dAudioVolume(0.5), m_nSamplesPerSecond(2),
      m_nChannels(1), m_nBytesPerSample(2), m_nVideoFormat(0), m_nWMQuality(8), m_nAudioSync(0), m_nState(0),
      m_hOwner(NULL)
{
    // -1 can't be an index into a catalogue, so neither list has a default codec until one is
    // chosen.
    m_VideoCodecs.m_nDefault = -1;
    m_AudioCodecs.m_nDefault = -1;
    DbgTrace(0, "[CQVScrRec: Constructor]");
}

// Runs from Release when the last reference goes. FreeGraph gets TRUE here, where Stop passes
// FALSE to it between recordings. The chosen codec filters are let go after the graph.
CQVScrRec::~CQVScrRec()
{
    DbgTrace(0, "[CQVScrRec: Destructor]");
    m_VideoCodecs.Clear();
    m_AudioCodecs.Clear();
    FreeGraph(TRUE);
    m_pVideoCodec.Reset();
    m_pAudioCodec.Reset();
}

// Answers no interface, not even IUnknown, and leaves the out pointer unwritten, so a caller must
// not read it afterwards.
STDMETHODIMP CQVScrRec::QueryInterface(REFIID, void**)
{
    return E_NOTIMPL;
}

// A plain increment, not an interlocked one. It is correct only while all references are taken and
// dropped on one thread.
STDMETHODIMP_(ULONG) CQVScrRec::AddRef()
{
    return static_cast<ULONG>(++m_cRef);
}

STDMETHODIMP_(ULONG) CQVScrRec::Release()
{
    if (--m_cRef == 0) {
        // After this the members are gone, so the answer is a literal 0 and not m_cRef.
        delete this;
        return 0;
    }
    return static_cast<ULONG>(m_cRef);
}

// The answer is the name and version joined by a space, as a newly allocated BSTR that the caller
// must free. GetAppInfo also fills the legal text, which is not used here.
STDMETHODIMP CQVScrRec::get_VersionString(BSTR* version)
{
    DbgTrace(0, "[CQVScrRec::get_VersionString]");
    if (!version)
        return E_POINTER;
    CString strName, strVersion, strLegal;
    GetAppInfo(strName, strVersion, strLegal);
    *version = (strName + _T(" ") + strVersion).AllocSysString();
    return S_OK;
}

STDMETHODIMP CQVScrRec::SetTraceLevel(LONG level)
{
    DbgTrace(0, "[CQVScrRec::SetTraceLevel]: %ld", level);
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    // The flag is shared by all recorders in the process. Later calls still return S_OK but leave
    // the level alone. A call refused above because of a recording does not use up the one chance.
    if (!s_bTraceLevelSet) {
        s_bTraceLevelSet = TRUE;
        DbgSetTraceLevel(static_cast<int>(level));
    }
    return S_OK;
}

// ---- property helpers

HRESULT CQVScrRec::PutLong(const char* name, LONG& field, LONG value, LONG low, LONG high, BOOL traceFirst)
{
    // traceFirst decides whether a refused call shows in the trace: TRUE traces before the state
    // check, FALSE traces accepted calls only. Either way the traced number is the caller's, not
    // the clamped one.
    if (traceFirst)
        DbgTrace(0, "[CQVScrRec::%s]: %ld", name, value);
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    if (!traceFirst)
        DbgTrace(0, "[CQVScrRec::%s]: %ld", name, value);
    // The caller is not told about a clamp: put_AudioBufferSize(20) traces 20, stores 50 and
    // returns S_OK. Reading the property back shows what was kept.
    field = Clamp(value, low, high);
    return S_OK;
}

// A nonzero value of any kind is stored as TRUE, so 5 reads back as 1 and callers may compare the
// getter's answer with TRUE.
HRESULT CQVScrRec::PutFlag(const char* name, BOOL& field, BOOL value)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::%s]: %s", name, YesNo(value));
    field = value ? TRUE : FALSE;
    return S_OK;
}

HRESULT CQVScrRec::PutText(const char* name, CBstr& field, BSTR value)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    // The cast is needed because a variadic call can't take a CString object. The temporary lives
    // to the end of the full expression, so its text is still valid while DbgTrace runs.
    DbgTrace(0, "[CQVScrRec::%s]: %s", name, value ? (LPCTSTR)CString(value) : "NULL");
    field.Set(value);
    return S_OK;
}

// ---- the recorded file and area

STDMETHODIMP CQVScrRec::get_VideoFile(BSTR* file)
{
    DbgTrace(0, "[CQVScrRec::get_VideoFile]");
    return AnswerChoice(m_bstrVideoFile, file, 0, "  Warning: Empty string!");
}

STDMETHODIMP CQVScrRec::put_VideoFile(BSTR file)
{
    return PutText("put_VideoFile", m_bstrVideoFile, file);
}

STDMETHODIMP CQVScrRec::get_Left(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_Left]: %ld", m_nLeft);
    return Answer(out, m_nLeft);
}

// The full LONG range is allowed because a monitor to the left of the primary one has negative
// coordinates. Edges are not compared with each other here, so they can be set in any order; Start
// refuses an empty or reversed area.
STDMETHODIMP CQVScrRec::put_Left(LONG value)
{
    return PutLong("put_Left", m_nLeft, value, LONG_MIN, LONG_MAX, FALSE);
}

STDMETHODIMP CQVScrRec::get_Top(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_Top]: %ld", m_nTop);
    return Answer(out, m_nTop);
}

STDMETHODIMP CQVScrRec::put_Top(LONG value)
{
    return PutLong("put_Top", m_nTop, value, LONG_MIN, LONG_MAX, FALSE);
}

STDMETHODIMP CQVScrRec::get_Right(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_Right]: %ld", m_nRight);
    return Answer(out, m_nRight);
}

STDMETHODIMP CQVScrRec::put_Right(LONG value)
{
    return PutLong("put_Right", m_nRight, value, LONG_MIN, LONG_MAX, FALSE);
}

STDMETHODIMP CQVScrRec::get_Bottom(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_Bottom]: %ld", m_nBottom);
    return Answer(out, m_nBottom);
}

STDMETHODIMP CQVScrRec::put_Bottom(LONG value)
{
    return PutLong("put_Bottom", m_nBottom, value, LONG_MIN, LONG_MAX, FALSE);
}

STDMETHODIMP CQVScrRec::get_VideoScale(LONG* out)
{
    // Adding 0.5 makes the cast round instead of truncate. 29 percent is stored as 0.29, and 0.29
    // * 100.0 comes out just below 29, which would otherwise read back as 28.
    const LONG percent = static_cast<LONG>(m_dVideoScale * 100.0 + 0.5);
    DbgTrace(0, "[CQVScrRec::get_VideoScale]: %ld%%", percent);
    return Answer(out, percent);
}

STDMETHODIMP CQVScrRec::put_VideoScale(LONG percent)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_VideoScale]: %ld%%", percent);
    // Clamped as a percentage before the division, so the factor stays between 0.05 and 1.0: 250
    // is stored as 1.0 and 3 as 0.05. Dividing by 100.0 and not 100 keeps the fraction.
    m_dVideoScale = Clamp(percent, 5, 100) / 100.0;
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_FramesPerSecond(double* out)
{
    DbgTrace(0, "[CQVScrRec::get_FramesPerSecond]: %g", m_dFramesPerSecond);
    return Answer(out, m_dFramesPerSecond);
}

STDMETHODIMP CQVScrRec::put_FramesPerSecond(double fps)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_FramesPerSecond]: Value=%g", fps);
    // Zero and negative rates become 0.01, one frame in 100 seconds, so a frame duration worked
    // out as 1 / fps stays finite. There is no upper limit.
    m_dFramesPerSecond = fps < 0.01 ? 0.01 : fps;
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_KeyFrameInterval(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_KeyFrameInterval]: %ld", m_nKeyFrameInterval);
    return Answer(out, m_nKeyFrameInterval);
}

STDMETHODIMP CQVScrRec::put_KeyFrameInterval(LONG frames)
{
    // The smallest interval is 1, which makes every frame a key frame; 0 and negative values are
    // raised to it.
    return PutLong("put_KeyFrameInterval", m_nKeyFrameInterval, frames, 1, LONG_MAX, FALSE);
}

STDMETHODIMP CQVScrRec::get_Alignment(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_Alignment]: %ld", m_nAlignment);
    return Answer(out, m_nAlignment);
}

STDMETHODIMP CQVScrRec::put_Alignment(LONG value)
{
    return PutLong("put_Alignment", m_nAlignment, value, LONG_MIN, LONG_MAX, TRUE);
}

// ---- cursor, layered windows, border, follow-mouse

STDMETHODIMP CQVScrRec::get_RecordCursor(BOOL* out)
{
    DbgTrace(0, "[CQVScrRec::get_RecordCursor]: %s", YesNo(m_bRecordCursor));
    return Answer(out, m_bRecordCursor);
}

STDMETHODIMP CQVScrRec::put_RecordCursor(BOOL value)
{
    return PutFlag("put_RecordCursor", m_bRecordCursor, value);
}

STDMETHODIMP CQVScrRec::get_CaptureLayeredWindows(BOOL* out)
{
    DbgTrace(0, "[CQVScrRec::get_CaptureLayeredWindows]: %s", YesNo(m_bCaptureLayered));
    return Answer(out, m_bCaptureLayered);
}

STDMETHODIMP CQVScrRec::put_CaptureLayeredWindows(BOOL value)
{
    return PutFlag("put_CaptureLayeredWindows", m_bCaptureLayered, value);
}

STDMETHODIMP CQVScrRec::get_HighlightCursor(BOOL* out)
{
    DbgTrace(0, "[CQVScrRec::get_HighlightCursor]: %s", YesNo(m_bHighlightCursor));
    return Answer(out, m_bHighlightCursor);
}

STDMETHODIMP CQVScrRec::put_HighlightCursor(BOOL value)
{
    return PutFlag("put_HighlightCursor", m_bHighlightCursor, value);
}

STDMETHODIMP CQVScrRec::get_HighlightRadius(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_HighlightRadius]: %ld", m_nHighlightRadius);
    return Answer(out, m_nHighlightRadius);
}

STDMETHODIMP CQVScrRec::put_HighlightRadius(LONG value)
{
    return PutLong("put_HighlightRadius", m_nHighlightRadius, value, LONG_MIN, LONG_MAX, FALSE);
}

STDMETHODIMP CQVScrRec::get_HighlightThickness(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_HighlightThickness]: %ld", m_nHighlightThickness);
    return Answer(out, m_nHighlightThickness);
}

STDMETHODIMP CQVScrRec::put_HighlightThickness(LONG value)
{
    return PutLong("put_HighlightThickness", m_nHighlightThickness, value, LONG_MIN, LONG_MAX, FALSE);
}

STDMETHODIMP CQVScrRec::get_HighlightColor(COLORREF* out)
{
    DbgTrace(0, "[CQVScrRec::get_HighlightColor]: 0x%06lX", m_clrHighlight);
    return Answer(out, m_clrHighlight);
}

// A COLORREF is laid out as 0x00BBGGRR, so pure red appears in the trace as 0x0000FF. The value is
// stored as given.
STDMETHODIMP CQVScrRec::put_HighlightColor(COLORREF value)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_HighlightColor]: 0x%06lX", value);
    m_clrHighlight = value;
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_FlashingBorder(BOOL* value)
{
    DbgTrace(0, "[CQVScrRec::get_FlashingBorder]: %s", YesNo(m_bFlashingBorder));
    if (value)
        *value = m_bFlashingBorder;
    return S_OK;
}

// The value is stored as given, without PutFlag's conversion to TRUE. Refusing a change during a
// recording also means Start and Stop see the same setting, so a border that Start shows is one
// that Stop hides.
STDMETHODIMP CQVScrRec::put_FlashingBorder(BOOL value)
{
    DbgTrace(0, "[CQVScrRec::put_FlashingBorder]: %s", YesNo(value));
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    m_bFlashingBorder = value;
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_FollowMouse(BOOL* value)
{
    if (value)
        *value = m_bFollowMouse;
    return S_OK;
}

// Stop clears this flag, so follow-mouse has to be switched on again for each recording.
STDMETHODIMP CQVScrRec::put_FollowMouse(BOOL value)
{
    // In every state: the next tick of the signal window's timer takes it up.
    m_bFollowMouse = value;
    return S_OK;
}

// ---- sound

STDMETHODIMP CQVScrRec::get_RecordAudio(BOOL* out)
{
    DbgTrace(0, "[CQVScrRec::get_RecordAudio]: %s", YesNo(m_bRecordAudio));
    return Answer(out, m_bRecordAudio);
}

// Besides the graph, the end of a recording depends on this flag: Stop fits the frame rate to the
// sound only when it is set.
STDMETHODIMP CQVScrRec::put_RecordAudio(BOOL value)
{
    return PutFlag("put_RecordAudio", m_bRecordAudio, value);
}

STDMETHODIMP CQVScrRec::get_AudioStreamAsMaster(BOOL* out)
{
    DbgTrace(0, "[CQVScrRec::get_AudioStreamAsMaster]: %s", YesNo(m_bAudioStreamAsMaster));
    return Answer(out, m_bAudioStreamAsMaster);
}

STDMETHODIMP CQVScrRec::put_AudioStreamAsMaster(BOOL value)
{
    return PutFlag("put_AudioStreamAsMaster", m_bAudioStreamAsMaster, value);
}

STDMETHODIMP CQVScrRec::get_AudioBufferSize(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_AudioBufferSize]: %ld", m_nAudioBufferSize);
    return Answer(out, m_nAudioBufferSize);
}

STDMETHODIMP CQVScrRec::put_AudioBufferSize(LONG ms)
{
    // The range is 50 to 500 milliseconds, so 1000 is stored as 500.
    return PutLong("put_AudioBufferSize", m_nAudioBufferSize, ms, 50, 500, TRUE);
}

STDMETHODIMP CQVScrRec::get_AudioVolume(double* out)
{
    DbgTrace(0, "[CQVScrRec::get_AudioVolume]: %g", m_dAudioVolume);
    return Answer(out, m_dAudioVolume);
}

STDMETHODIMP CQVScrRec::put_AudioVolume(double volume)
{
    DbgTrace(0, "[CQVScrRec::put_AudioVolume]: %g", volume);
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    m_dAudioVolume = volume;
    return S_OK;
}

// The answer is an index, not a rate in hertz: 0 to 3 stand for the 8, 11, 22 and 44 KHz of
// RateText. The constructor's 2 is therefore 22 KHz.
STDMETHODIMP CQVScrRec::get_SamplesPerSecond(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_SamplesPerSecond]: %s", RateText(m_nSamplesPerSecond));
    return Answer(out, m_nSamplesPerSecond);
}

STDMETHODIMP CQVScrRec::put_SamplesPerSecond(LONG index)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    // Clamped before the trace, unlike in PutLong, so the trace names the rate actually stored:
    // index 9 shows as "44 KHz".
    m_nSamplesPerSecond = Clamp(index, 0, 3);
    DbgTrace(0, "[CQVScrRec::put_SamplesPerSecond]: %s", RateText(m_nSamplesPerSecond));
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_Channels(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_Channels]: %ld", m_nChannels);
    return Answer(out, m_nChannels);
}

STDMETHODIMP CQVScrRec::put_Channels(LONG channels)
{
    return PutLong("put_Channels", m_nChannels, channels, 1, 2, TRUE);
}

STDMETHODIMP CQVScrRec::get_BytesPerSample(LONG* out)
{
    DbgTrace(0, "[CQVScrRec::get_BytesPerSample]: %ld", m_nBytesPerSample);
    return Answer(out, m_nBytesPerSample);
}

STDMETHODIMP CQVScrRec::put_BytesPerSample(LONG bytes)
{
    // One or two bytes, that is 8-bit or 16-bit samples; a bit count such as 16 passed by mistake
    // would be stored as 2.
    return PutLong("put_BytesPerSample", m_nBytesPerSample, bytes, 1, 2, TRUE);
}

STDMETHODIMP CQVScrRec::get_UseSystemClock(BOOL*)
{
    DbgTrace(0, "[CQVScrRec::get_UseSystemClock]");
    return E_NOTIMPL;
}

// Not supported, but the state check still comes first: a caller gets VFW_E_NOT_STOPPED during a
// recording and E_NOTIMPL otherwise.
STDMETHODIMP CQVScrRec::put_UseSystemClock(BOOL)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_UseSystemClock]");
    return E_NOTIMPL;
}

// ---- output format, owner window, Windows Media settings

STDMETHODIMP CQVScrRec::get_VideoFormat(LONG* format)
{
    DbgTrace(7, "[CQVScrRec::get_VideoFormat]: %ld", m_nVideoFormat);
    if (format)
        *format = m_nVideoFormat;
    return S_OK;
}

STDMETHODIMP CQVScrRec::put_VideoFormat(LONG format)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(7, "[CQVScrRec::put_VideoFormat]: %ld", format);
    // Only 0 and 1 can be stored. Stop looks at the value too: the frame rate is fitted to the
    // sound for format 0 alone.
    m_nVideoFormat = Clamp(format, 0, 1);
    return S_OK;
}

STDMETHODIMP CQVScrRec::put_WindowHandle(HWND window)
{
    DbgTrace(0, "[CQVScrRec::put_WindowHandle]: 0x%p", static_cast<void*>(window));
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    // A null or dead handle does not keep the former owner: it clears it and returns E_HANDLE.
    // Passing NULL is thus the way to detach the owner, despite the error code.
    m_hOwner = window && IsWindow(window) ? window : NULL;
    return m_hOwner ? S_OK : E_HANDLE;
}

STDMETHODIMP CQVScrRec::get_AudioSync(LONG* sync)
{
    DbgTrace(7, "[CQVScrRec::get_AudioSync]: %ld", m_nAudioSync);
    if (!sync)
        return E_POINTER;
    *sync = m_nAudioSync;
    return S_OK;
}

// The number is stored without a range. Stop acts on the value 1 alone; with any other value the
// finished file keeps its frame rate.
STDMETHODIMP CQVScrRec::put_AudioSync(LONG sync)
{
    DbgTrace(7, "[CQVScrRec::put_AudioSync]: %ld", sync);
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    m_nAudioSync = sync;
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_WMQuality(LONG* quality)
{
    DbgTrace(0, "[CQVScrRec::get_WMQuality]: %ld", m_nWMQuality);
    if (quality)
        *quality = m_nWMQuality;
    return S_OK;
}

// Accepted in every state. The trace shows the number asked for, while the stored one is held
// between 1 and 1000.
STDMETHODIMP CQVScrRec::put_WMQuality(LONG quality)
{
    DbgTrace(0, "[CQVScrRec::put_WMQuality]: %ld", quality);
    m_nWMQuality = Clamp(quality, 1, 1000);
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_WMCustomProfile(BSTR* profile)
{
    DbgTrace(0, "[CQVScrRec::get_WMCustomProfile]");
    // An unset profile is answered as NULL, which counts as an empty string by the BSTR
    // convention, and not as a placeholder text as for the video file.
    if (profile)
        *profile = m_bstrWMCustomProfile.IsEmpty() ? NULL : m_bstrWMCustomProfile.Copy();
    return S_OK;
}

STDMETHODIMP CQVScrRec::put_WMCustomProfile(BSTR profile)
{
    DbgTrace(0, "[CQVScrRec::put_WMCustomProfile]: %s", profile ? (LPCTSTR)CString(profile) : "NULL");
    m_bstrWMCustomProfile.Set(profile);
    return S_OK;
}
