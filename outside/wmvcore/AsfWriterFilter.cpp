// AsfWriterFilter.cpp: pins, runs and passes of the WM ASF Writer.
#include "AsfWriterFilter.h"

#include <dshow.h>
#include <dvdmedia.h>
#include <mmreg.h>
#include <nserror.h>

#include <algorithm>
#include <cwchar>

#include "Profile.h"
#include "Samples.h"
#include "Writer.h"

namespace
{

// Feeds media samples from the input pins to one CWmWriter, in runs that begin with a Pause out of
// the stopped state. ConfigureFilterUsingProfile makes the pins and SetFileName names the file;
// BeginRun refuses to start without both. Receive passes samples to Deliver, which picks analysis
// or writing by m_pass, and EndOfStream leads to PinEnded, which closes the pass once the last
// connected pin has ended. m_stateLock guards configuration and state changes, m_writeLock the
// writer and the run's state; where both are held, m_stateLock is taken first.
WmStreamData TypeOf(const AM_MEDIA_TYPE& mt)
{
    WmStreamData type;
    type.majorType = mt.majortype;
    type.subtype = mt.subtype;
    type.fixedSizeSamples = mt.bFixedSizeSamples;
    type.temporalCompression = mt.bTemporalCompression;
    type.sampleSize = mt.lSampleSize;
    type.formatType = mt.formattype;
    if (mt.pbFormat && mt.cbFormat)
        type.format.assign(mt.pbFormat, mt.pbFormat + mt.cbFormat);
    return type;
}

// Compares by position and kind alone: a profile with video then audio fits pins made for video
// then audio, whatever their formats or stream numbers. The caller has already dropped streams of
// other kinds, so not video means audio.
bool SameLayout(const std::vector<CAsfInputPin*>& pins, const std::vector<WmStreamData>& streams)
{
    if (pins.size() != streams.size())
        return false;
    for (size_t i = 0; i < pins.size(); ++i)
        if (pins[i]->IsVideo() != streams[i].IsVideo())
            return false;
    return true;
}

} // namespace

// ---- pin

CAsfInputPin::CAsfInputPin(CAsfWriterFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name,
                           const WmStreamData& stream)
    : CBaseInputPin(TEXT("ASF writer input"), filter, lock, phr, name), m_owner(filter), m_stream(stream)
{
}

// Joins two sources: the format comes from the type agreed with the upstream pin, while the stream
// number and connection come from the profile, since a media type carries neither.
WmStreamData CAsfInputPin::InputType() const
{
    WmStreamData type = TypeOf(m_mt);
    type.number = m_stream.number;
    type.connection = m_stream.connection;
    return type;
}

// BeginRun calls this for each pin. An m_ended left over from the analysing run would let PinEnded
// close the writing run as soon as the first pin ended.
void CAsfInputPin::Restart()
{
    m_position = 0;
    m_ended = false;
}

// The base class takes any result but S_OK as a refusal. A type must be one the writer can take as
// input and of the same kind as the pin's stream.
HRESULT CAsfInputPin::CheckMediaType(const CMediaType* type)
{
    WmStreamData input = TypeOf(*type);
    if (!IsInputFormat(input) || input.IsVideo() != IsVideo())
        return S_FALSE;
    return S_OK;
}

// Offers one type, derived from the profile's stream, at position 0; position 1 already ends the
// enumeration.
HRESULT CAsfInputPin::GetMediaType(int position, CMediaType* type)
{
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0)
        return VFW_S_NO_MORE_ITEMS;
    WmStreamData proposal = DefaultInputFormat(m_stream);
    type->SetType(&proposal.majorType);
    type->SetSubtype(&proposal.subtype);
    type->SetFormatType(&proposal.formatType);
    type->SetSampleSize(proposal.sampleSize);
    type->SetTemporalCompression(FALSE);
    return type->SetFormat(proposal.format.data(), static_cast<ULONG>(proposal.format.size())) ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CAsfInputPin::Receive(IMediaSample* sample)
{
    // The base class checks the state first. Its S_FALSE during a flush is passed back as it is,
    // and the sample goes no further.
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    BYTE* data = nullptr;
    hr = sample->GetPointer(&data);
    if (FAILED(hr))
        return hr;
    REFERENCE_TIME start = 0, stop = 0;
    hr = sample->GetTime(&start, &stop);
    // A sample without times is placed where the last one ended: after a stop of 400000 it starts
    // and stops at 400000. VFW_S_NO_STOP_TIME is a success code, so it needs its own test, and the
    // sample then counts as having no length.
    if (FAILED(hr))
        start = stop = m_position;
    else if (hr == VFW_S_NO_STOP_TIME)
        stop = start;
    // The position does not move back within a segment: stops of 800000 and then 600000 leave it
    // at 800000.
    m_position = std::max(m_position, stop);
    return m_owner->Deliver(this, data, sample->GetActualDataLength(), start);
}

STDMETHODIMP CAsfInputPin::EndOfStream()
{
    // An end that arrives while the pin is flushing or the filter is stopped does not count.
    HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    // Must be set before PinEnded, which looks at the flags of all connected pins, this one
    // included.
    m_ended = true;
    m_owner->PinEnded();
    return S_OK;
}

STDMETHODIMP CAsfInputPin::BeginFlush()
{
    // More data may follow a flush, so an end already signalled is taken back and the pin counts
    // as open again. A run that is already done stays done.
    m_ended = false;
    return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CAsfInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    // Sample times start over with a new segment. Without the reset, the maximum in Receive would
    // hold the position at the old segment's end.
    m_position = 0;
    return CBaseInputPin::NewSegment(start, stop, rate);
}

// ---- filter

CUnknown* CALLBACK CAsfWriterFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    CAsfWriterFilter* filter = new CAsfWriterFilter(outer, phr);
    if (FAILED(*phr)) {
        delete filter;
        return nullptr;
    }
    return filter;
}

CAsfWriterFilter::CAsfWriterFilter(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter(TEXT("WM ASF Writer"), outer, &m_stateLock, CLSID_WMAsfWriter, phr), m_writer(new CWmWriter)
{
    // The one reference that the destructor gives back. With it, a caller of QueryService that
    // releases its interface cannot bring the writer's count to zero while the filter lives.
    m_writer->NonDelegatingAddRef();
}

CAsfWriterFilter::~CAsfWriterFilter()
{
    // Pins are deleted, not released: a base class pin passes its reference counting on to its
    // filter, so the filter alone owns the objects.
    for (CAsfInputPin* pin : m_pins)
        delete pin;
    m_writer->NonDelegatingRelease();
}

HRESULT STDMETHODCALLTYPE CAsfWriterFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    // IFileSinkFilter2 and IConfigAsfWriter2 derive from the older interfaces, so one pointer
    // answers for both versions. The casts choose the right base among the several this class has.
    if (IsEqualIID(riid, IID_IFileSinkFilter) || IsEqualIID(riid, IID_IFileSinkFilter2))
        return GetInterface(static_cast<IFileSinkFilter2*>(this), ppv);
    if (IsEqualIID(riid, __uuidof(IConfigAsfWriter)) || IsEqualIID(riid, __uuidof(IConfigAsfWriter2)))
        return GetInterface(static_cast<IConfigAsfWriter2*>(this), ppv);
    if (IsEqualIID(riid, IID_IServiceProvider))
        return GetInterface(static_cast<IServiceProvider*>(this), ppv);
    if (IsEqualIID(riid, IID_IAMFilterMiscFlags))
        return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
    if (IsEqualIID(riid, IID_IMediaSeeking))
        return GetInterface(static_cast<IMediaSeeking*>(this), ppv);
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

int CAsfWriterFilter::GetPinCount()
{
    return static_cast<int>(m_pins.size());
}

CBasePin* CAsfWriterFilter::GetPin(int n)
{
    return n >= 0 && n < static_cast<int>(m_pins.size()) ? m_pins[static_cast<size_t>(n)] : nullptr;
}

// ---- runs

HRESULT CAsfWriterFilter::BeginRun()
{
    // Pause calls this with m_stateLock held, so neither the profile nor the name can change
    // during the setup.
    if (!m_hasProfile || m_fileName.empty())
        return NS_E_NOT_CONFIGURED;
    CAutoLock lock(&m_writeLock);
    for (CAsfInputPin* pin : m_pins) {
        if (!pin->IsConnected())
            return VFW_E_NOT_CONNECTED;
        pin->Restart();
    }
    m_runDone = false;
    // A run that ended while paused and was then stopped leaves this set; the new run must not
    // report that old end.
    m_completePending = false;
    // After an analysis the writer is still between BeginWriting and EndWriting, because PinEnded
    // closed only the preprocessing pass. The inputs, file name and BeginWriting must therefore
    // not be repeated.
    if (m_analysed) {
        m_pass = 2; // the writing run after the analysis
        return S_OK;
    }
    m_videoInput = -1;
    for (CAsfInputPin* pin : m_pins) {
        // Pins know their stream number, but the writer's calls take an input number, so it is
        // looked up here and again in Deliver.
        int input = m_writer->InputOfStream(pin->Stream().number);
        if (pin->IsVideo())
            m_videoInput = input;
        ComPtr<IWMInputMediaProps> props;
        HRESULT hr = HandOut(new CWmInputProps(pin->InputType()), IID_IWMInputMediaProps, props.OutVoid());
        if (SUCCEEDED(hr))
            hr = m_writer->SetInputProps(static_cast<DWORD>(input), props);
        if (FAILED(hr))
            return hr;
    }
    m_writer->SetAutoIndex(m_index);
    HRESULT hr = m_writer->SetOutputFilename(m_fileName.c_str());
    // Only pictures are analysed. A profile with sound alone writes in its first run even when two
    // passes are set.
    bool analyse = m_multipass && m_videoInput >= 0;
    if (SUCCEEDED(hr) && analyse)
        hr = m_writer->SetNumPreprocessingPasses(static_cast<DWORD>(m_videoInput), 0, 1);
    if (SUCCEEDED(hr))
        hr = m_writer->BeginWriting();
    if (SUCCEEDED(hr) && analyse) {
        // The pass count is set before BeginWriting and the pass itself is opened after it. If the
        // opening fails, EndWriting closes what BeginWriting began, so that a failed start leaves
        // no session open.
        hr = m_writer->BeginPreprocessingPass(static_cast<DWORD>(m_videoInput), 0);
        if (FAILED(hr))
            m_writer->EndWriting();
    }
    if (FAILED(hr))
        return hr;
    // Set last, once the whole setup has succeeded, because Deliver and PinEnded read it to choose
    // their calls.
    m_pass = analyse ? 1 : 2;
    return S_OK;
}

void CAsfWriterFilter::EndRun()
{
    CAutoLock lock(&m_writeLock);
    // PinEnded or Deliver has already closed this run. After a full analysis m_pass stays 1 and
    // m_analysed stays set, so the next BeginRun goes straight to pass 2.
    if (m_runDone) {
        if (m_pass == 2)
            m_pass = 0;
        return;
    }
    // Stopped before the end: an analysis is dropped, a file is finished with what it has.
    if (m_pass == 1) {
        // Closed in the reverse order of the opening: the pass first, then the writing session
        // around it.
        m_writer->EndPreprocessingPass(static_cast<DWORD>(m_videoInput), 0);
        m_writer->EndWriting();
        m_analysed = false;
    } else if (m_pass == 2) {
        m_writer->EndWriting();
        m_analysed = false;
    }
    m_pass = 0;
    m_runDone = true;
}

// Copies one sample into a buffer of the writer and sends it to the current pass. The lock is held
// throughout, so pins on different threads take turns and EndRun cannot close the writer halfway
// through a sample.
HRESULT CAsfWriterFilter::Deliver(CAsfInputPin* pin, const BYTE* data, long length, REFERENCE_TIME time)
{
    CAutoLock lock(&m_writeLock);
    // S_FALSE tells the upstream filter to send no more, without counting as an error.
    if (m_pass == 0 || m_runDone)
        return S_FALSE;
    if (m_pass == 1 && !pin->IsVideo())
        return S_OK; // the analysis looks at the pictures only
    int input = m_writer->InputOfStream(pin->Stream().number);
    ComPtr<INSSBuffer> buffer;
    // A negative length is treated as 0 here, in the copy and in SetLength alike, so the three
    // sizes agree.
    HRESULT hr = m_writer->AllocateSample(static_cast<DWORD>(std::max(0L, length)), buffer.Out());
    BYTE* bytes = nullptr;
    if (SUCCEEDED(hr))
        hr = buffer->GetBuffer(&bytes);
    if (SUCCEEDED(hr)) {
        memcpy(bytes, data, static_cast<size_t>(std::max(0L, length)));
        buffer->SetLength(static_cast<DWORD>(std::max(0L, length)));
        // The writer's time is unsigned. A start of -1 would turn into a huge number, so times
        // before zero become 0.
        QWORD when = static_cast<QWORD>(std::max<REFERENCE_TIME>(0, time));
        hr = m_pass == 1 ? m_writer->PreprocessSample(static_cast<DWORD>(input), when, 0, buffer)
                         : m_writer->WriteSample(static_cast<DWORD>(input), when, 0, buffer);
    }
    // A failed sample ends the whole run. With m_runDone set, later samples get S_FALSE and
    // PinEnded returns at once, so no EC_COMPLETE follows the error.
    if (FAILED(hr)) {
        m_runDone = true;
        m_writer->EndWriting();
        m_pass = 0;
        m_analysed = false;
        NotifyEvent(EC_ERRORABORT, hr, 0);
    }
    return hr;
}

void CAsfWriterFilter::PinEnded()
{
    // Pins may end on different threads. Under the lock the check and the closing are one step, so
    // the pass is closed only once.
    CAutoLock lock(&m_writeLock);
    if (m_runDone || m_pass == 0)
        return;
    // With a video and an audio pin, the end of the sound finds the video still open and returns;
    // the end of the video then closes the pass.
    for (CAsfInputPin* pin : m_pins)
        if (pin->IsConnected() && !pin->Ended())
            return;
    m_runDone = true;
    HRESULT hr;
    if (m_pass == 1) {
        // Only the analysis ends here; the writer stays open for the second run. A successful
        // analysis sends EC_PREPROCESS_COMPLETE in addition to the normal end of the run below.
        hr = m_writer->EndPreprocessingPass(static_cast<DWORD>(m_videoInput), 0);
        m_analysed = SUCCEEDED(hr);
        if (m_analysed)
            NotifyEvent(EC_PREPROCESS_COMPLETE, 0, 0);
    } else {
        hr = m_writer->EndWriting();
        m_analysed = false;
    }
    if (FAILED(hr)) {
        NotifyEvent(EC_ERRORABORT, hr, 0);
        return;
    }
    // A run that is still paused hears of its end when it runs (see Run).
    if (m_State == State_Running)
        NotifyEvent(EC_COMPLETE, S_OK, 0);
    else
        m_completePending = true;
}

STDMETHODIMP CAsfWriterFilter::Pause()
{
    CAutoLock lock(&m_stateLock);
    if (m_State == State_Stopped) {
        // The run is set up before the base class activates the pins and changes the state, so the
        // first sample finds m_pass set. A failure leaves the filter stopped. Pausing a running
        // filter skips this and keeps the run going.
        HRESULT hr = BeginRun();
        if (FAILED(hr))
            return hr;
    }
    return CBaseFilter::Pause();
}

STDMETHODIMP CAsfWriterFilter::Run(REFERENCE_TIME start)
{
    CAutoLock lock(&m_stateLock);
    // From the stopped state the base class calls Pause first, and so BeginRun.
    HRESULT hr = CBaseFilter::Run(start);
    // Taken after the state has become running. PinEnded, under the same lock, either sees that
    // state and reports the end itself or has left m_completePending for this method, so the end
    // is reported once.
    CAutoLock writing(&m_writeLock);
    if (SUCCEEDED(hr) && m_completePending) {
        m_completePending = false;
        NotifyEvent(EC_COMPLETE, S_OK, 0);
    }
    return hr;
}

STDMETHODIMP CAsfWriterFilter::Stop()
{
    CAutoLock lock(&m_stateLock);
    // The base class comes first: once the state is stopped, Receive turns new samples away.
    // EndRun then waits on m_writeLock for a sample still being written before it closes the
    // writer.
    HRESULT hr = CBaseFilter::Stop();
    EndRun();
    return hr;
}

// ---- IFileSinkFilter2

STDMETHODIMP CAsfWriterFilter::SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE*)
{
    if (!name || !*name)
        return E_POINTER;
    CAutoLock lock(&m_stateLock);
    if (!IsStopped())
        return VFW_E_NOT_STOPPED;
    // Kept because BeginRun hands the name to the writer again at each setup, and because
    // GetCurFile reports it.
    m_fileName = name;
    return m_writer->SetOutputFilename(name);
}

STDMETHODIMP CAsfWriterFilter::GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type)
{
    if (!name)
        return E_POINTER;
    CAutoLock lock(&m_stateLock);
    *name = nullptr;
    if (type)
        memset(type, 0, sizeof *type);
    if (m_fileName.empty())
        return E_FAIL;
    // The caller gets its own copy in task memory and frees it with CoTaskMemFree.
    return AMGetWideString(m_fileName.c_str(), name);
}

STDMETHODIMP CAsfWriterFilter::SetMode(DWORD flags)
{
    return flags & ~AM_FILE_OVERWRITE ? E_INVALIDARG : S_OK;
}

STDMETHODIMP CAsfWriterFilter::GetMode(DWORD* flags)
{
    if (!flags)
        return E_POINTER;
    *flags = AM_FILE_OVERWRITE;
    return S_OK;
}

// ---- IConfigAsfWriter2

STDMETHODIMP CAsfWriterFilter::ConfigureFilterUsingProfileId(DWORD)
{
    return NS_E_INVALIDPROFILE; // system profiles are not carried
}

STDMETHODIMP CAsfWriterFilter::GetCurrentProfileId(DWORD* id)
{
    if (!id)
        return E_POINTER;
    *id = 0;
    return E_NOTIMPL;
}

STDMETHODIMP CAsfWriterFilter::ConfigureFilterUsingProfileGuid(REFGUID)
{
    return NS_E_INVALIDPROFILE;
}

STDMETHODIMP CAsfWriterFilter::GetCurrentProfileGuid(GUID* id)
{
    if (!id)
        return E_POINTER;
    *id = GUID_NULL;
    return S_OK;
}

STDMETHODIMP CAsfWriterFilter::ConfigureFilterUsingProfile(IWMProfile* profile)
{
    CAutoLock lock(&m_stateLock);
    if (!IsStopped())
        return VFW_E_NOT_STOPPED;
    WmProfileData data;
    if (!CWmProfile::Read(profile, data))
        return E_INVALIDARG;
    std::vector<WmStreamData> streams;
    for (const WmStreamData& s : data.streams)
        if (s.IsVideo() || s.IsAudio())
            streams.push_back(s);
    if (streams.empty())
        return NS_E_INVALIDPROFILE;
    // The profile has been read and its streams checked by now. If the writer refuses it, the pins
    // and the stored profile are still the old ones.
    HRESULT hr = m_writer->SetProfile(profile);
    if (FAILED(hr))
        return hr;
    // With the same layout the pins and their connections stay and only their streams are
    // exchanged, so a connected graph survives a change of encoding settings.
    if (SameLayout(m_pins, streams)) {
        for (size_t i = 0; i < m_pins.size(); ++i)
            m_pins[i]->SetStream(streams[i]);
    } else {
        for (CAsfInputPin* pin : m_pins) {
            // Both ends must be disconnected before the pin is deleted, or the peer would keep a
            // pointer to a freed object. The graph does it when there is one; peer holds its own
            // reference meanwhile.
            if (ComPtr<IPin> peer = ConnectedPin(pin)) {
                if (m_pGraph) {
                    m_pGraph->Disconnect(peer);
                    m_pGraph->Disconnect(pin);
                } else {
                    peer->Disconnect();
                    pin->Disconnect();
                }
            }
            delete pin;
        }
        m_pins.clear();
        int videos = 0, sounds = 0;
        // Each kind is counted separately: video, audio, audio gives Video Input 01, Audio Input
        // 01 and Audio Input 02.
        for (const WmStreamData& s : streams) {
            wchar_t name[32];
            _snwprintf(name, 32, L"%ls Input %02d", s.IsVideo() ? L"Video" : L"Audio",
                       s.IsVideo() ? ++videos : ++sounds);
            HRESULT pinResult = S_OK;
            m_pins.push_back(new CAsfInputPin(this, &m_stateLock, &pinResult, name, s));
        }
        // Tells pin enumerators already open that their list is out of date.
        IncrementPinVersion();
    }
    // The whole profile is stored, including streams that got no pin, as GetCurrentProfile builds
    // its answer from it.
    m_profile = data;
    m_hasProfile = true;
    m_analysed = false;
    return S_OK;
}

STDMETHODIMP CAsfWriterFilter::GetCurrentProfile(IWMProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    CAutoLock lock(&m_stateLock);
    if (!m_hasProfile)
        return NS_E_NOT_CONFIGURED;
    return HandOut(new CWmProfile(m_profile), IID_IWMProfile, reinterpret_cast<void**>(profile));
}

STDMETHODIMP CAsfWriterFilter::SetIndexMode(BOOL index)
{
    CAutoLock lock(&m_stateLock);
    // Reaches the writer only in BeginRun's setup. A change during a run waits for a later one,
    // and the writing run after an analysis keeps the setting the analysis began with.
    m_index = index != FALSE;
    return S_OK;
}

STDMETHODIMP CAsfWriterFilter::GetIndexMode(BOOL* index)
{
    if (!index)
        return E_POINTER;
    *index = m_index;
    return S_OK;
}

STDMETHODIMP CAsfWriterFilter::StreamNumFromPin(IPin* pin, WORD* number)
{
    if (!pin || !number)
        return E_POINTER;
    CAutoLock lock(&m_stateLock);
    for (CAsfInputPin* own : m_pins)
        if (static_cast<IPin*>(own) == pin) {
            *number = own->Stream().number;
            return S_OK;
        }
    return E_INVALIDARG;
}

STDMETHODIMP CAsfWriterFilter::SetParam(DWORD param, DWORD value, DWORD)
{
    CAutoLock lock(&m_stateLock);
    switch (param) {
    case AM_CONFIGASFWRITER_PARAM_AUTOINDEX:
        m_index = value != 0;
        return S_OK;
    case AM_CONFIGASFWRITER_PARAM_MULTIPASS:
        if (!IsStopped())
            return VFW_E_NOT_STOPPED;
        m_multipass = value != 0;
        // Without this a finished analysis would still send the next run down the second-pass
        // path.
        if (!m_multipass)
            ResetMultiPassState();
        return S_OK;
    case AM_CONFIGASFWRITER_PARAM_DONTCOMPRESS:
        return value ? E_NOTIMPL : S_OK; // the writer always encodes
    default:
        return E_INVALIDARG;
    }
}

STDMETHODIMP CAsfWriterFilter::GetParam(DWORD param, DWORD* value, DWORD* unused)
{
    if (!value)
        return E_POINTER;
    if (unused)
        *unused = 0;
    CAutoLock lock(&m_stateLock);
    switch (param) {
    case AM_CONFIGASFWRITER_PARAM_AUTOINDEX:
        *value = m_index;
        return S_OK;
    case AM_CONFIGASFWRITER_PARAM_MULTIPASS:
        *value = m_multipass;
        return S_OK;
    case AM_CONFIGASFWRITER_PARAM_DONTCOMPRESS:
        *value = 0;
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

STDMETHODIMP CAsfWriterFilter::ResetMultiPassState()
{
    CAutoLock lock(&m_writeLock);
    // After an analysis the writer is still open for its second run, so it has to be closed before
    // the analysis is forgotten.
    if (m_analysed)
        m_writer->EndWriting();
    m_analysed = false;
    if (m_pass == 1)
        m_pass = 0;
    return S_OK;
}

// ---- IServiceProvider: the writer's own interfaces.

STDMETHODIMP CAsfWriterFilter::QueryService(REFGUID, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The service identifier is not looked at; the interface alone decides. IUnknown is refused,
    // as it would stand for the writer and not for the filter.
    if (IsEqualIID(riid, IID_IUnknown))
        return E_NOINTERFACE;
    return m_writer->NonDelegatingQueryInterface(riid, ppv);
}

// ---- IMediaSeeking: the source's, except where the writing stands.

ComPtr<IMediaSeeking> CAsfWriterFilter::Upstream() const
{
    // Pass 0 looks at video pins and pass 1 at the others, so the video source is asked first even
    // when an audio pin comes earlier. The first connected peer with IMediaSeeking wins; without
    // one the result is empty.
    ComPtr<IMediaSeeking> seeking;
    for (int pass = 0; pass < 2 && !seeking; ++pass)
        for (CAsfInputPin* pin : m_pins) {
            if ((pass == 0) != pin->IsVideo())
                continue;
            if (ComPtr<IPin> peer = ConnectedPin(pin)) {
                peer.QueryInterface(seeking);
                if (seeking)
                    break;
            }
        }
    return seeking;
}

// Declares a local and returns, so it has to be the last statement of a method. The local keeps
// the source's interface alive during the call.
#define KV_FORWARD(call)                                                                                               \
    ComPtr<IMediaSeeking> upstream = Upstream();                                                                       \
    return upstream ? upstream->call : E_NOTIMPL

STDMETHODIMP CAsfWriterFilter::GetCapabilities(DWORD* capabilities)
{
    KV_FORWARD(GetCapabilities(capabilities));
}

STDMETHODIMP CAsfWriterFilter::CheckCapabilities(DWORD* capabilities)
{
    KV_FORWARD(CheckCapabilities(capabilities));
}

STDMETHODIMP CAsfWriterFilter::IsFormatSupported(const GUID* format)
{
    if (!format)
        return E_POINTER;
    return IsEqualGUID(*format, TIME_FORMAT_MEDIA_TIME) ? S_OK : S_FALSE;
}

STDMETHODIMP CAsfWriterFilter::QueryPreferredFormat(GUID* format)
{
    return GetTimeFormat(format);
}

STDMETHODIMP CAsfWriterFilter::GetTimeFormat(GUID* format)
{
    if (!format)
        return E_POINTER;
    *format = TIME_FORMAT_MEDIA_TIME;
    return S_OK;
}

STDMETHODIMP CAsfWriterFilter::IsUsingTimeFormat(const GUID* format)
{
    return IsFormatSupported(format);
}

STDMETHODIMP CAsfWriterFilter::SetTimeFormat(const GUID* format)
{
    // Compared with S_OK because the S_FALSE for an unsupported format would pass a SUCCEEDED
    // test.
    return IsFormatSupported(format) == S_OK ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CAsfWriterFilter::GetDuration(LONGLONG* duration)
{
    KV_FORWARD(GetDuration(duration));
}

STDMETHODIMP CAsfWriterFilter::GetStopPosition(LONGLONG* stop)
{
    KV_FORWARD(GetStopPosition(stop));
}

STDMETHODIMP CAsfWriterFilter::GetCurrentPosition(LONGLONG* current)
{
    if (!current)
        return E_POINTER;
    CAutoLock lock(&m_writeLock);
    // The stream behind the others is where the writing stands.
    LONGLONG position = -1, latest = 0;
    // With video at 50000000 and audio at 30000000, both open, the answer is 30000000. Once the
    // audio has ended it no longer holds the value back and the video's position counts; when all
    // have ended, the latest one does. Positions never fall below 0, so -1 can mark that no open
    // pin was found.
    for (CAsfInputPin* pin : m_pins) {
        if (!pin->IsConnected())
            continue;
        latest = std::max(latest, pin->Position());
        if (!pin->Ended())
            position = position < 0 ? pin->Position() : std::min(position, pin->Position());
    }
    *current = position < 0 ? latest : position;
    return S_OK;
}

STDMETHODIMP CAsfWriterFilter::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                                 const GUID* sourceFormat)
{
    KV_FORWARD(ConvertTimeFormat(target, targetFormat, source, sourceFormat));
}

STDMETHODIMP CAsfWriterFilter::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags)
{
    // The source does the seeking. A flush or new segment it then sends down clears the pins'
    // ended marks and positions.
    KV_FORWARD(SetPositions(current, currentFlags, stop, stopFlags));
}

STDMETHODIMP CAsfWriterFilter::GetPositions(LONGLONG* current, LONGLONG* stop)
{
    // The two values have different origins: the current position is this filter's own, the stop
    // position the source's. Either pointer may be null.
    if (current)
        GetCurrentPosition(current);
    return stop ? GetStopPosition(stop) : S_OK;
}

STDMETHODIMP CAsfWriterFilter::GetAvailable(LONGLONG* earliest, LONGLONG* latest)
{
    KV_FORWARD(GetAvailable(earliest, latest));
}

STDMETHODIMP CAsfWriterFilter::SetRate(double rate)
{
    return rate == 1.0 ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CAsfWriterFilter::GetRate(double* rate)
{
    if (!rate)
        return E_POINTER;
    *rate = 1.0;
    return S_OK;
}

STDMETHODIMP CAsfWriterFilter::GetPreroll(LONGLONG* preroll)
{
    if (!preroll)
        return E_POINTER;
    *preroll = 0;
    return S_OK;
}
