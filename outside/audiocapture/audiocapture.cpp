/*
 * Records PCM audio from a waveIn device and delivers it downstream as timed samples, mixing the
 * enabled input lines on the way. The filter lists its output pin first and then its input pins,
 * which carry no data and hold only the settings that Mix reads. Format and buffer sizes are
 * settled before connection; Run and Pause then send commands to the output pin's worker thread.
 * That thread alone starts the device, waits for full buffers, mixes, delivers and requeues them.
 * The state lock guards the format interfaces, while mixer settings take effect during recording.
 */
#include "audiocapture.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>

namespace
{

const DWORD kRates[] = {44100, 22050, 11025, 8000};
const WORD kChannels[] = {2, 1};
const WORD kBits[] = {16, 8};
// 4 rates x 2 channel counts x 2 sample sizes. FormatAt's divisors rest on the same table lengths,
// so a new entry means changing both.
const int kFormatCount = 16;

WAVEFORMATEX MakeFormat(DWORD rate, WORD channels, WORD bits)
{
    WAVEFORMATEX f = {};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    // Derived here so the fields cannot disagree: 44100 Hz, 2 channels and 16 bits give 4 bytes a
    // frame and 176400 bytes a second.
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

// Bits change fastest, then channels, then the rate. Index 5 takes kRates[1], kChannels[0] and
// kBits[1], which is 22050 Hz stereo 8-bit. Callers keep the index within 0 to 15.
WAVEFORMATEX FormatAt(int index)
{
    return MakeFormat(kRates[index / 4], kChannels[(index / 2) % 2], kBits[index % 2]);
}

HRESULT FillType(CMediaType* type, const WAVEFORMATEX& format)
{
    type->InitMediaType();
    type->SetType(&MEDIATYPE_Audio);
    type->SetSubtype(&MEDIASUBTYPE_PCM);
    type->SetFormatType(&FORMAT_WaveFormatEx);
    type->SetTemporalCompression(FALSE);
    type->SetSampleSize(format.nBlockAlign);
    // SetFormat copies the block into memory owned by the media type and returns null when it
    // cannot allocate it.
    return type->SetFormat(reinterpret_cast<const BYTE*>(&format), sizeof format) ? S_OK : E_OUTOFMEMORY;
}

// Shared by CheckMediaType and SetFormat; a null type is refused. The format block is read only
// after its kind, size and pointer have been tested. The least size is 14 + 2 = 16 bytes, so a PCM
// header without the cbSize field passes.
bool UsableFormat(const AM_MEDIA_TYPE* type)
{
    if (!type || !IsEqualGUID(type->majortype, MEDIATYPE_Audio) ||
        !IsEqualGUID(type->formattype, FORMAT_WaveFormatEx) || type->cbFormat < sizeof(WAVEFORMAT) + 2 ||
        !type->pbFormat)
        return false;
    const WAVEFORMATEX* f = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
    return f->wFormatTag == WAVE_FORMAT_PCM && (f->nChannels == 1 || f->nChannels == 2) &&
           (f->wBitsPerSample == 8 || f->wBitsPerSample == 16) && f->nSamplesPerSec >= 8000 &&
           f->nSamplesPerSec <= 48000;
}

} // namespace

// ---- input lines

CAudioInputPin::CAudioInputPin(CAudioCapture* filter, CCritSec* lock, HRESULT* phr, const AudioInputLine& line)
    : CBasePin(TEXT("audio input line"), filter, lock, phr, line.name, PINDIR_INPUT), m_tone(line.tone),
      m_pulsed(line.pulsed), m_enabled(line.enabled ? 1 : 0), m_level(1.0), m_pan(0.0)
{
}

HRESULT STDMETHODCALLTYPE CAudioInputPin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IAMAudioInputMixer))
        return GetInterface(static_cast<IAMAudioInputMixer*>(this), ppv);
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CAudioInputPin::put_Enable(BOOL enable)
{
    // Mix reads this flag on the recording thread without a lock, so it is written atomically.
    InterlockedExchange(&m_enabled, enable ? 1 : 0);
    return S_OK;
}

STDMETHODIMP CAudioInputPin::get_Enable(BOOL* enable)
{
    if (!enable)
        return E_POINTER;
    *enable = m_enabled ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CAudioInputPin::put_MixLevel(double level)
{
    // AMF_AUTOMATICGAIN is negative and would fail the range test below, so it becomes full level
    // first.
    if (level == AMF_AUTOMATICGAIN)
        level = 1.0;
    if (level < 0.0 || level > 1.0)
        return E_INVALIDARG;
    m_level = level;
    return S_OK;
}

STDMETHODIMP CAudioInputPin::get_MixLevel(double* level)
{
    if (!level)
        return E_POINTER;
    *level = m_level;
    return S_OK;
}

STDMETHODIMP CAudioInputPin::put_Pan(double pan)
{
    if (pan < -1.0 || pan > 1.0)
        return E_INVALIDARG;
    m_pan = pan;
    return S_OK;
}

STDMETHODIMP CAudioInputPin::get_Pan(double* pan)
{
    if (!pan)
        return E_POINTER;
    *pan = m_pan;
    return S_OK;
}

// ---- output

CAudioCapturePin::CAudioCapturePin(CAudioCapture* filter, HRESULT* phr)
    : CSourceStream(TEXT("audio capture pin"), phr, filter, L"Capture"), m_capture(filter),
      m_format(MakeFormat(44100, 2, 16)), m_suggested(), m_wave(nullptr),
      m_waveEvent(CreateEventA(nullptr, FALSE, FALSE, nullptr)), m_recording(false), m_bytesDelivered(0),
      m_tonePhase(0.0), m_toneFrames(0)
{
}

CAudioCapturePin::~CAudioCapturePin()
{
    // The device signals m_waveEvent until it is closed, so it has to stop before the handle goes.
    StopDevice();
    CloseHandle(m_waveEvent);
}

HRESULT STDMETHODCALLTYPE CAudioCapturePin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IAMStreamConfig))
        return GetInterface(static_cast<IAMStreamConfig*>(this), ppv);
    if (IsEqualIID(riid, IID_IAMBufferNegotiation))
        return GetInterface(static_cast<IAMBufferNegotiation*>(this), ppv);
    return CSourceStream::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CAudioCapturePin::GetMediaType(int position, CMediaType* type)
{
    if (!type)
        return E_POINTER;
    if (position < 0)
        return E_INVALIDARG;
    // Position 0 is the current format and 1 to 16 are table entries 0 to 15, so the enumeration
    // ends at 17.
    if (position > kFormatCount)
        return VFW_S_NO_MORE_ITEMS;
    CAutoLock lock(m_pFilter->pStateLock());
    return FillType(type, position == 0 ? m_format : FormatAt(position - 1));
}

HRESULT CAudioCapturePin::CheckMediaType(const CMediaType* type)
{
    return UsableFormat(type) ? S_OK : S_FALSE;
}

HRESULT CAudioCapturePin::SetMediaType(const CMediaType* type)
{
    // Runs during connection, before DecideBufferSize. The accepted format then sets the buffer
    // size, the device's format and the arithmetic in Mix.
    HRESULT hr = CSourceStream::SetMediaType(type);
    if (SUCCEEDED(hr))
        m_format = *reinterpret_cast<const WAVEFORMATEX*>(type->Format());
    m_format.cbSize = 0;
    return hr;
}

HRESULT CAudioCapturePin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    const long block = m_format.nBlockAlign;
    request->cBuffers = m_suggested.cBuffers > 0 ? m_suggested.cBuffers : 4;
    // Without a suggestion a buffer holds a tenth of a second, 17640 bytes for 44100 Hz stereo
    // 16-bit.
    long size = m_suggested.cbBuffer > 0 ? m_suggested.cbBuffer : static_cast<long>(m_format.nAvgBytesPerSec / 10);
    // Buffers hold whole frames only: 2205 suggested bytes with 2-byte frames become 2204. A
    // suggestion smaller than one frame drops to 0 here and is raised to one frame below.
    size -= size % block;
    request->cbBuffer = size > 0 ? size : block;
    request->cbAlign = m_suggested.cbAlign > 0 ? m_suggested.cbAlign : 1;
    request->cbPrefix = m_suggested.cbPrefix > 0 ? m_suggested.cbPrefix : 0;
    ALLOCATOR_PROPERTIES granted;
    HRESULT hr = allocator->SetProperties(request, &granted);
    if (FAILED(hr))
        return hr;
    // An allocator may succeed and still grant less than was asked for.
    return granted.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

// CallWorker blocks until the worker replies, so the command has been handled when this returns.
// An unconnected pin has no thread and nothing to start.
HRESULT CAudioCapturePin::Run(REFERENCE_TIME)
{
    return ThreadExists() ? static_cast<HRESULT>(CallWorker(CMD_RUN)) : S_OK;
}

STDMETHODIMP CAudioCapturePin::SetFormat(AM_MEDIA_TYPE* type)
{
    if (!UsableFormat(type))
        return VFW_E_INVALIDMEDIATYPE;
    CAutoLock lock(m_pFilter->pStateLock());
    // Once connected, the format is an agreement with the downstream pin and cannot be changed
    // from one side.
    if (IsConnected())
        return VFW_E_ALREADY_CONNECTED;
    const WAVEFORMATEX* f = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
    m_format = MakeFormat(f->nSamplesPerSec, f->nChannels, f->wBitsPerSample);
    return S_OK;
}

STDMETHODIMP CAudioCapturePin::GetFormat(AM_MEDIA_TYPE** type)
{
    if (!type)
        return E_POINTER;
    CAutoLock lock(m_pFilter->pStateLock());
    CMediaType current;
    HRESULT hr = FillType(&current, m_format);
    if (FAILED(hr))
        return hr;
    *type = CreateMediaType(&current);
    return *type ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CAudioCapturePin::GetNumberOfCapabilities(int* count, int* size)
{
    if (!count || !size)
        return E_POINTER;
    *count = kFormatCount;
    *size = sizeof(AUDIO_STREAM_CONFIG_CAPS);
    return S_OK;
}

STDMETHODIMP CAudioCapturePin::GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps)
{
    if (!type || !caps)
        return E_POINTER;
    // Indexes here run from 0 to 15 and leave out the current format, unlike the positions in
    // GetMediaType, which are one higher.
    if (index < 0 || index >= kFormatCount)
        return S_FALSE;
    CMediaType offered;
    HRESULT hr = FillType(&offered, FormatAt(index));
    if (FAILED(hr))
        return hr;
    *type = CreateMediaType(&offered);
    AUDIO_STREAM_CONFIG_CAPS* c = reinterpret_cast<AUDIO_STREAM_CONFIG_CAPS*>(caps);
    ZeroMemory(c, sizeof *c);
    c->guid = MEDIATYPE_Audio;
    c->MinimumChannels = 1;
    c->MaximumChannels = 2;
    c->ChannelsGranularity = 1;
    c->MinimumBitsPerSample = 8;
    c->MaximumBitsPerSample = 16;
    c->BitsPerSampleGranularity = 8;
    c->MinimumSampleFrequency = 8000;
    c->MaximumSampleFrequency = 48000;
    c->SampleFrequencyGranularity = 1;
    return *type ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CAudioCapturePin::SuggestAllocatorProperties(const ALLOCATOR_PROPERTIES* props)
{
    if (!props)
        return E_POINTER;
    CAutoLock lock(m_pFilter->pStateLock());
    if (IsConnected())
        return VFW_E_ALREADY_CONNECTED;
    // Only kept here; DecideBufferSize applies it at the next connection and uses its own default
    // for each field that is zero or negative.
    m_suggested = *props;
    return S_OK;
}

STDMETHODIMP CAudioCapturePin::GetAllocatorProperties(ALLOCATOR_PROPERTIES* props)
{
    if (!props)
        return E_POINTER;
    // The allocator is agreed on during connection, so there is none to ask before that.
    if (!m_pAllocator)
        return E_FAIL;
    return m_pAllocator->GetProperties(props);
}

HRESULT CAudioCapturePin::OnThreadCreate()
{
    // The thread is created when the filter leaves the stopped state. Sample times therefore
    // restart at zero after a stop but carry on after a pause.
    m_bytesDelivered = 0;
    m_tonePhase = 0.0;
    m_toneFrames = 0;
    return S_OK;
}

HRESULT CAudioCapturePin::OnThreadDestroy()
{
    StopDevice();
    return S_OK;
}

HRESULT CAudioCapturePin::StartDevice()
{
    if (m_recording)
        return S_OK;
    ALLOCATOR_PROPERTIES props = {};
    // The device buffers take the allocator's size, so that one full recording fits one media
    // sample.
    if (!m_pAllocator || FAILED(m_pAllocator->GetProperties(&props)) || props.cbBuffer <= 0)
        return E_FAIL;
    if (waveInOpen(&m_wave, m_capture->m_device, &m_format, reinterpret_cast<DWORD_PTR>(m_waveEvent), 0,
                   CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        m_wave = nullptr;
        return E_FAIL;
    }
    // At least four, so the device still has buffers to fill while the worker mixes and delivers
    // one.
    const int count = props.cBuffers > 4 ? props.cBuffers : 4;
    // The driver keeps the addresses of these headers and buffers until StopDevice, so neither
    // vector may be resized while recording.
    m_buffers.assign(count, std::vector<BYTE>(props.cbBuffer));
    m_headers.assign(count, WAVEHDR());
    for (int i = 0; i < count; ++i) {
        m_headers[i].lpData = reinterpret_cast<LPSTR>(m_buffers[i].data());
        m_headers[i].dwBufferLength = static_cast<DWORD>(props.cbBuffer);
        waveInPrepareHeader(m_wave, &m_headers[i], sizeof(WAVEHDR));
        waveInAddBuffer(m_wave, &m_headers[i], sizeof(WAVEHDR));
    }
    waveInStart(m_wave);
    m_recording = true;
    return S_OK;
}

// The order matters: the reset hands back the queued buffers, which can then be unprepared, and
// the device closes only with none queued. The memory is freed last. Without an open device
// nothing happens, so the worker, OnThreadDestroy and the destructor can all call it. Recordings
// not yet delivered are dropped.
void CAudioCapturePin::StopDevice()
{
    if (!m_wave)
        return;
    waveInReset(m_wave);
    for (WAVEHDR& header : m_headers)
        waveInUnprepareHeader(m_wave, &header, sizeof(WAVEHDR));
    waveInClose(m_wave);
    m_wave = nullptr;
    m_recording = false;
    m_headers.clear();
    m_buffers.clear();
}

// Works value by value, with channels interleaved. Phase and frame count live in the pin, so the
// tone runs on smoothly across buffers; they advance even when no tone is enabled. With no input
// enabled the result is silence.
void CAudioCapturePin::Mix(const BYTE* recorded, DWORD bytes, BYTE* out)
{
    const bool sixteen = m_format.wBitsPerSample == 16;
    const DWORD values = bytes / (sixteen ? 2 : 1);
    // Phase advance per frame for 1 kHz; at 22050 Hz one cycle takes 22.05 frames.
    const double step = 2.0 * 3.14159265358979323846 * 1000.0 / m_format.nSamplesPerSec;
    const int full = sixteen ? 32767 : 127;
    for (DWORD i = 0; i < values; ++i) {
        // 8-bit PCM is unsigned with silence at 128, so it is shifted to -128 to 127 and shifted
        // back on output.
        const int device = sixteen ? reinterpret_cast<const short*>(recorded)[i] : recorded[i] - 128;
        // One tone value for all channels of a frame.
        const double tone = 0.5 * full * std::sin(m_tonePhase);
        // At 22050 Hz frames 0 to 2204 sound, 2205 to 4409 are silent, and so on.
        const bool pulseOn = (m_toneFrames / (m_format.nSamplesPerSec / 10)) % 2 == 0;
        double mixed = 0.0;
        for (CAudioInputPin* input : m_capture->m_inputs) {
            if (!input->Enabled())
                continue;
            if (!input->IsTone())
                mixed += input->Level() * device;
            else if (pulseOn || !input->IsPulsed())
                mixed += input->Level() * tone;
        }
        // Inputs are summed and can exceed the range: a device value of 30000 plus a tone peak of
        // 16383 is 46383, which is cut to 32767 instead of wrapping to a negative value.
        long value = std::lround(mixed);
        if (value > full)
            value = full;
        if (value < -full - 1)
            value = -full - 1;
        if (sixteen)
            reinterpret_cast<short*>(out)[i] = static_cast<short>(value);
        else
            out[i] = static_cast<BYTE>(value + 128);
        // Advances after a frame's last channel, so both stereo channels get the same tone value.
        if ((i + 1) % m_format.nChannels == 0) {
            m_tonePhase = std::fmod(m_tonePhase + step, 2.0 * 3.14159265358979323846);
            ++m_toneFrames;
        }
    }
}

HRESULT CAudioCapturePin::DoBufferProcessingLoop()
{
    // The device fills buffers in the order they were queued, so next is the one due to finish
    // first.
    size_t next = 0;
    for (;;) {
        Command command;
        if (CheckRequest(&command)) {
            switch (command) {
            case CMD_RUN:
                StartDevice();
                next = 0;
                Reply(S_OK);
                break;
            case CMD_PAUSE:
                StopDevice();
                Reply(S_OK);
                break;
            case CMD_STOP:
                StopDevice();
                return S_FALSE; // ThreadProc answers the stop
            default:
                Reply(static_cast<DWORD>(E_UNEXPECTED));
                break;
            }
            continue;
        }
        if (!m_recording) {
            // Nothing is delivered while paused; the thread sleeps until a command comes, looking
            // again every 50 ms.
            WaitForSingleObject(GetRequestHandle(), 50);
            continue;
        }
        HANDLE handles[2] = {GetRequestHandle(), m_waveEvent};
        // The request handle comes first, so a command wins when both are signaled. The wait does
        // not consume it, and CheckRequest finds it on the next pass.
        if (WaitForMultipleObjects(2, handles, FALSE, 200) == WAIT_OBJECT_0)
            continue;
        // The event only says that something happened. Several buffers may have finished for one
        // signal, so the flags decide and all finished ones are drained.
        while (m_recording && (m_headers[next].dwFlags & WHDR_DONE)) {
            WAVEHDR& header = m_headers[next];
            IMediaSample* sample = nullptr;
            if (header.dwBytesRecorded > 0 && SUCCEEDED(GetDeliveryBuffer(&sample, nullptr, nullptr, 0))) {
                BYTE* data = nullptr;
                sample->GetPointer(&data);
                DWORD bytes = header.dwBytesRecorded;
                if (static_cast<long>(bytes) > sample->GetSize())
                    bytes = static_cast<DWORD>(sample->GetSize());
                Mix(reinterpret_cast<const BYTE*>(header.lpData), bytes, data);
                sample->SetActualDataLength(static_cast<long>(bytes));
                // Times come from the byte count, not a clock, so each start equals the previous
                // stop. At 44100 bytes a second, 2204 bytes end at 499773 units of 100 ns.
                REFERENCE_TIME start = m_bytesDelivered * 10000000 / m_format.nAvgBytesPerSec;
                m_bytesDelivered += bytes;
                REFERENCE_TIME stop = m_bytesDelivered * 10000000 / m_format.nAvgBytesPerSec;
                sample->SetTime(&start, &stop);
                sample->SetSyncPoint(TRUE);
                HRESULT hr = Deliver(sample);
                sample->Release();
                // Downstream refuses data, for example during a flush. Leaving the loop returns to
                // ThreadProc, which takes the next command.
                if (hr != S_OK) {
                    StopDevice();
                    return S_OK;
                }
            }
            // A flag left set would make the loop take this buffer for finished again before the
            // device has refilled it.
            header.dwFlags &= ~WHDR_DONE;
            waveInAddBuffer(m_wave, &header, sizeof(WAVEHDR));
            next = (next + 1) % m_headers.size();
        }
    }
}

// ---- filter

CAudioCapture::CAudioCapture(LPUNKNOWN outer, REFCLSID clsid, const AudioInputLine* lines, int lineCount, HRESULT* phr)
    : CSource(TEXT("audio capture"), outer, clsid), m_output(nullptr), m_device(WAVE_MAPPER)
{
    // The CSourceStream constructor adds the pin to CSource's own list, so CSource::GetPinCount
    // counts it. The input pins are known only to m_inputs.
    m_output = new (std::nothrow) CAudioCapturePin(this, phr);
    for (int i = 0; i < lineCount; ++i) {
        CAudioInputPin* input = new (std::nothrow) CAudioInputPin(this, &m_cStateLock, phr, lines[i]);
        if (input)
            m_inputs.push_back(input);
    }
    if ((!m_output || static_cast<int>(m_inputs.size()) != lineCount) && phr)
        *phr = E_OUTOFMEMORY;
}

CAudioCapture::~CAudioCapture()
{
    for (CAudioInputPin* input : m_inputs)
        delete input;
    delete m_output;
}

HRESULT STDMETHODCALLTYPE CAudioCapture::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IPersistPropertyBag))
        return GetInterface(static_cast<IPersistPropertyBag*>(this), ppv);
    return CSource::NonDelegatingQueryInterface(riid, ppv);
}

int CAudioCapture::GetPinCount()
{
    return CSource::GetPinCount() + static_cast<int>(m_inputs.size());
}

// The output comes first, then the inputs: with three inputs, 0 is the output, 1 to 3 are inputs
// and 4 gives null.
CBasePin* CAudioCapture::GetPin(int n)
{
    int outputs = CSource::GetPinCount();
    if (n < outputs)
        return CSource::GetPin(n);
    n -= outputs;
    return n < static_cast<int>(m_inputs.size()) ? m_inputs[n] : nullptr;
}

STDMETHODIMP CAudioCapture::FindPin(LPCWSTR id, IPin** ppPin)
{
    if (!id || !ppPin)
        return E_POINTER;
    for (int i = 0; i < GetPinCount(); ++i) {
        CBasePin* pin = GetPin(i);
        if (pin && wcscmp(pin->Name(), id) == 0) {
            *ppPin = pin;
            pin->AddRef();
            return S_OK;
        }
    }
    return CSource::FindPin(id, ppPin);
}

STDMETHODIMP CAudioCapture::GetState(DWORD, FILTER_STATE* state)
{
    if (!state)
        return E_POINTER;
    *state = m_State;
    // A live source sends no data while paused; this code tells the graph not to wait for a first
    // sample.
    return m_State == State_Paused ? VFW_S_CANT_CUE : S_OK;
}

STDMETHODIMP CAudioCapture::Pause()
{
    CAutoLock lock(&m_cStateLock);
    // Read before the base call, which changes m_State. The base class activates pins only when
    // leaving the stopped state, so a running worker has to be told to pause here.
    const bool wasRunning = m_State == State_Running;
    HRESULT hr = CSource::Pause();
    if (SUCCEEDED(hr) && wasRunning && m_output && m_output->ThreadExists()) {
        // A paused renderer downstream holds a delivery; the flush lets it go, so the
        // recording thread gets to the pause command.
        m_output->DeliverBeginFlush();
        m_output->CallWorker(CSourceStream::CMD_PAUSE);
        m_output->DeliverEndFlush();
    }
    return hr;
}

STDMETHODIMP CAudioCapture::Load(IPropertyBag* bag, IErrorLog* log)
{
    if (!bag)
        return E_POINTER;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    // A missing value leaves the current device and is no error. The number is used when
    // StartDevice next opens the device.
    if (SUCCEEDED(bag->Read(L"WaveInId", &value, log)) && value.vt == VT_I4)
        m_device = static_cast<UINT>(value.lVal);
    VariantClear(&value);
    return S_OK;
}
