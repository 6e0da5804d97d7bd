/*
 * Samples from the input pins become chunks of one AVI file, written to the IStream of the pin
 * connected downstream. Pause from stopped sets up one track for each connected input, and the
 * first sample to arrive begins the file. Each sample then gets a time from its frame slot or byte
 * count and passes through Emit, which writes it at once or, in full interleaving, queues it for
 * Drain to write in order. Stop refuses further samples, writes out what is queued and finishes
 * the file. The write lock guards this path; where both locks are needed, the state lock is taken
 * first.
 */
#include "avimux.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <new>

namespace
{

// Full interleaving holds chunks back until every stream has caught up, up to this much;
// past it the oldest go out anyway (a stream that stalls must not hold the others).
const size_t kQueueLimit = 64u << 20;
// In units of 100 ns, about 66.7 ms a frame. It stands in when neither the media type nor the time
// stamps give a frame time, and it orders chunks without being passed to the writer.
const LONGLONG kDefaultFrameTime = 666667;

// The length test is what allows VideoFormat and PrepareFile to read the block as a
// VIDEOINFOHEADER.
bool IsVideo(const CMediaType* type)
{
    return IsEqualGUID(*type->Type(), MEDIATYPE_Video) && IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) &&
           type->Format() && type->FormatLength() >= sizeof(VIDEOINFOHEADER);
}

// The shorter WAVEFORMAT is enough, so a type without the cbSize field is taken too; AudioFormat
// allows for that.
bool IsAudio(const CMediaType* type)
{
    return IsEqualGUID(*type->Type(), MEDIATYPE_Audio) && IsEqualGUID(*type->FormatType(), FORMAT_WaveFormatEx) &&
           type->Format() && type->FormatLength() >= sizeof(WAVEFORMAT);
}

bool IsUncompressed(const BITMAPINFOHEADER& h)
{
    return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
}

// The stream format of a video type: the bitmap header (biSize bytes) and what follows
// it. Uncompressed pictures keep their colours or masks; a codec's data after the header
// is kept whole, whether biSize counts it or not.
std::vector<BYTE> VideoFormat(const AM_MEDIA_TYPE& type)
{
    const VIDEOINFOHEADER* vih = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
    const BITMAPINFOHEADER& h = vih->bmiHeader;
    // What the block holds from the bitmap header on. IsVideo has made sure that this is at least
    // a whole BITMAPINFOHEADER.
    const size_t available = type.cbFormat - offsetof(VIDEOINFOHEADER, bmiHeader);
    size_t size = (std::max)(static_cast<size_t>(h.biSize), sizeof(BITMAPINFOHEADER));
    // With a 40-byte header, 8 bits and biClrUsed 0 the size is 40 + 4 * 256 = 1064; 4 bits give
    // 40 + 4 * 16 = 104. Masks are added just for the plain header, as the longer header versions
    // contain them. The result is cut to what the block really holds.
    if (!IsUncompressed(h))
        size = (std::max)(size, available);
    else if (h.biBitCount <= 8)
        size += 4 * static_cast<size_t>(h.biClrUsed && h.biClrUsed < 256u ? h.biClrUsed : 1u << h.biBitCount);
    else if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        size += 3 * sizeof(DWORD);
    const BYTE* header = reinterpret_cast<const BYTE*>(&h);
    return std::vector<BYTE>(header, header + (std::min)(size, available));
}

// The stream format of a sound type: the WAVEFORMATEX with its cbSize bytes of extra data.
std::vector<BYTE> AudioFormat(const AM_MEDIA_TYPE& type)
{
    size_t size = type.cbFormat;
    // A block of 50 bytes with cbSize 22 gives 18 + 22 = 40, so bytes after the declared extra
    // data are dropped. This matters when ChangeType compares two formats. A cbSize larger than
    // the block is cut to the block.
    if (size >= sizeof(WAVEFORMATEX))
        size = (std::min)(size, sizeof(WAVEFORMATEX) + reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat)->cbSize);
    return std::vector<BYTE>(type.pbFormat, type.pbFormat + size);
}

// The colour table of an 8-bit (or less) video format, NULL for others; count set.
const RGBQUAD* Palette(const std::vector<BYTE>& format, int* count)
{
    const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(format.data());
    // The size is tested first, so the header fields are not read from a block that is too short.
    if (format.size() < sizeof(BITMAPINFOHEADER) || h->biSize > format.size() || h->biBitCount > 8 ||
        !IsUncompressed(*h))
        return nullptr;
    // The table is what follows the header: 1064 bytes with a biSize of 40 leave 1024, or 256
    // colours. The pointer returned leads into the caller's vector and is good only while that
    // vector is unchanged.
    const size_t colours = (format.size() - h->biSize) / sizeof(RGBQUAD);
    *count = static_cast<int>((std::min)(colours, static_cast<size_t>(256)));
    return *count ? reinterpret_cast<const RGBQUAD*>(format.data() + h->biSize) : nullptr;
}

// Rounds down for negative values as well, for a positive b. The preroll can make sound times
// negative: -1 over 10 gives -1 here, where plain division gives 0 and would put the chunk into
// the period after its own.
LONGLONG FloorDiv(LONGLONG a, LONGLONG b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

// ---- pins

CAviMuxInput::CAviMuxInput(CAviMux* mux, CCritSec* lock, HRESULT* phr, LPCWSTR name)
    : CBaseInputPin(TEXT("avi mux input"), mux, lock, phr, name), m_mux(mux)
{
}

HRESULT CAviMuxInput::CheckMediaType(const CMediaType* type)
{
    return IsVideo(type) || IsAudio(type) ? S_OK : S_FALSE;
}

HRESULT CAviMuxInput::CompleteConnect(IPin* receivePin)
{
    HRESULT hr = CBaseInputPin::CompleteConnect(receivePin);
    // The base class has already stored the peer at this point, so AddInputPin sees this pin as
    // taken and adds a free one.
    if (SUCCEEDED(hr))
        m_mux->AddInputPin();
    return hr;
}

STDMETHODIMP CAviMuxInput::Receive(IMediaSample* sample)
{
    // The base call also fills in the sample properties, which the mux reads afterwards to find a
    // change of type.
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    return m_mux->Receive(this, sample);
}

STDMETHODIMP CAviMuxInput::EndOfStream()
{
    // An end that comes during a flush or while stopped does not count as the end of the stream.
    HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    m_mux->StreamEnded(this);
    return S_OK;
}

CAviMuxOutput::CAviMuxOutput(CAviMux* mux, CCritSec* lock, HRESULT* phr)
    : CBasePin(TEXT("avi mux output"), mux, lock, phr, L"AVI Out", PINDIR_OUTPUT),
      m_seeking(static_cast<IPin*>(this), [mux]() { return mux->InputPins(); })
{
}

HRESULT STDMETHODCALLTYPE CAviMuxOutput::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IMediaSeeking))
        return GetInterface(static_cast<IMediaSeeking*>(&m_seeking), ppv);
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CAviMuxOutput::CheckMediaType(const CMediaType* type)
{
    return IsEqualGUID(*type->Type(), MEDIATYPE_Stream) && IsEqualGUID(*type->Subtype(), MEDIASUBTYPE_Avi) ? S_OK
                                                                                                           : S_FALSE;
}

HRESULT CAviMuxOutput::GetMediaType(int position, CMediaType* type)
{
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0)
        return VFW_S_NO_MORE_ITEMS;
    type->InitMediaType();
    type->SetType(&MEDIATYPE_Stream);
    type->SetSubtype(&MEDIASUBTYPE_Avi);
    return S_OK;
}

HRESULT CAviMuxOutput::CheckConnect(IPin* pin)
{
    HRESULT hr = CBasePin::CheckConnect(pin);
    if (FAILED(hr))
        return hr;
    // The stream is fetched here and kept for the writer. BreakConnect lets it go, and the base
    // class calls that also when an attempt to connect fails.
    if (FAILED(pin->QueryInterface(IID_IStream, m_stream.OutVoid())))
        return VFW_E_NO_TRANSPORT;
    return S_OK;
}

HRESULT CAviMuxOutput::BreakConnect()
{
    m_stream.Reset();
    return S_OK;
}

// ---- filter

CAviMux::CAviMux(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter(TEXT("avi mux"), outer, &m_stateLock, CLSID_AviDest), m_output(nullptr)
{
    m_output = new (std::nothrow) CAviMuxOutput(this, &m_stateLock, phr);
    AddInputPin();
    if ((!m_output || m_inputs.empty()) && phr)
        *phr = E_OUTOFMEMORY;
}

CAviMux::~CAviMux()
{
    // The pins forward their reference counts to this filter, so nothing else deletes them.
    for (CAviMuxInput* pin : m_inputs)
        delete pin;
    delete m_output;
}

CUnknown* CALLBACK CAviMux::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    CAviMux* mux = new (std::nothrow) CAviMux(outer, phr);
    if (!mux && phr)
        *phr = E_OUTOFMEMORY;
    return mux;
}

HRESULT STDMETHODCALLTYPE CAviMux::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IConfigAviMux))
        return GetInterface(static_cast<IConfigAviMux*>(this), ppv);
    if (IsEqualIID(riid, IID_IConfigInterleaving))
        return GetInterface(static_cast<IConfigInterleaving*>(this), ppv);
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

void CAviMux::AddInputPin()
{
    // CompleteConnect may come here with this lock already held; a critical section can be entered
    // again by the thread that owns it.
    CAutoLock lock(&m_stateLock);
    for (CAviMuxInput* pin : m_inputs) {
        if (!pin->IsConnected())
            return; // one free input is enough
    }
    WCHAR name[16];
    swprintf(name, 16, L"Input %02d", static_cast<int>(m_inputs.size()) + 1);
    HRESULT hr = S_OK;
    CAviMuxInput* pin = new (std::nothrow) CAviMuxInput(this, &m_stateLock, &hr, name);
    if (pin) {
        m_inputs.push_back(pin);
        // Tells pin enumerators that are already open that their list is out of date.
        IncrementPinVersion();
    }
}

std::vector<IPin*> CAviMux::InputPins()
{
    CAutoLock lock(&m_stateLock);
    return std::vector<IPin*>(m_inputs.begin(), m_inputs.end());
}

int CAviMux::GetPinCount()
{
    CAutoLock lock(&m_stateLock);
    return static_cast<int>(m_inputs.size()) + 1;
}

// Inputs come first and the output last, so the output's index moves up as inputs are added: with
// two inputs it is 2.
CBasePin* CAviMux::GetPin(int n)
{
    CAutoLock lock(&m_stateLock);
    if (n >= 0 && n < static_cast<int>(m_inputs.size()))
        return m_inputs[n];
    return n == static_cast<int>(m_inputs.size()) ? m_output : nullptr;
}

// ---- the file's life

void CAviMux::PrepareFile()
{
    // Runs with both locks held, from Pause. A fresh writer and empty tracks keep anything of the
    // previous file out of this one.
    m_file = CAviWriter();
    m_tracks.clear();
    m_queued = 0;
    m_errorReported = false;
    m_endSent = false;
    // The mode, period and preroll are copied, so changing them during a run cannot mix two ways
    // of ordering within one file.
    m_fileMode = m_mode;
    m_fileLeave = m_leave;
    m_filePreroll = m_preroll;
    // The streams of the file: the connected inputs, in pin order.
    for (CAviMuxInput* pin : m_inputs) {
        if (!pin->IsConnected())
            continue;
        const CMediaType& type = pin->CurrentMediaType();
        Track t;
        t.pin = pin;
        t.video = IsVideo(&type);
        if (t.video) {
            const VIDEOINFOHEADER* vih = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format());
            t.format = VideoFormat(type);
            t.compressed = !IsUncompressed(vih->bmiHeader);
            t.stream = m_file.AddVideo(t.format, t.compressed);
            // This may be 0 when the type gives no rate; VideoFrames then takes the frame time
            // from the first sample with usable times.
            m_file.SetFrameTime(t.stream, vih->AvgTimePerFrame);
        } else {
            t.compressed = false;
            t.format = AudioFormat(type);
            t.bytesPerSecond = reinterpret_cast<const WAVEFORMATEX*>(type.Format())->nAvgBytesPerSec;
            t.stream = m_file.AddAudio(t.format);
        }
        m_tracks.push_back(t);
    }
    m_file.SetMasterStream(m_masterStream);
}

STDMETHODIMP CAviMux::Pause()
{
    CAutoLock lock(&m_stateLock);
    // Going from running back to paused keeps the current file; a new one is prepared just when
    // leaving the stopped state. The tracks must be ready before the base class starts the pins,
    // as samples can follow at once.
    if (m_State == State_Stopped) {
        CAutoLock writeLock(&m_writeLock);
        PrepareFile();
        m_accepting = true;
    }
    return CBaseFilter::Pause();
}

STDMETHODIMP CAviMux::Stop()
{
    CAutoLock lock(&m_stateLock);
    const bool wasActive = m_State != State_Stopped;
    if (wasActive) {
        // A sample on its way in now finds the door shut.
        CAutoLock writeLock(&m_writeLock);
        m_accepting = false;
    }
    HRESULT hr = CBaseFilter::Stop();
    // Without a downstream stream there is nowhere to write, so nothing is finished.
    if (wasActive && m_output->Stream()) {
        CAutoLock writeLock(&m_writeLock);
        if (!m_file.Begun()) // no sample came: an empty movie with the connected streams
            m_file.Begin(m_output->Stream(), m_oldIndex != FALSE,
                         m_fileMode == INTERLEAVE_CAPTURE || m_fileMode == INTERLEAVE_FULL);
        // Chunks held back for interleaving have to be in the file before Finish writes the
        // indexes.
        Drain(true);
        HRESULT hrFile = m_file.Finish();
        m_tracks.clear();
        if (SUCCEEDED(hr))
            hr = hrFile;
    }
    return hr;
}

CAviMux::Track* CAviMux::TrackOf(CAviMuxInput* pin)
{
    for (Track& t : m_tracks)
        if (t.pin == pin)
            return &t;
    return nullptr;
}

// Reports the error to the graph once, however many streams run into it, and throws away the
// queues. Drain has moved its packet out by then, so the data it is writing is not among what is
// cleared.
HRESULT CAviMux::Failed(HRESULT hr)
{
    if (!m_errorReported) {
        m_errorReported = true;
        NotifyEvent(EC_ERRORABORT, hr, 0);
    }
    for (Track& t : m_tracks)
        t.queue.clear();
    m_queued = 0;
    return hr;
}

// ---- samples

HRESULT CAviMux::Receive(CAviMuxInput* pin, IMediaSample* sample)
{
    CAutoLock lock(&m_writeLock);
    if (!m_accepting)
        return VFW_E_WRONG_STATE;
    // After a failure of the writer, later samples are turned away with the same code.
    if (FAILED(m_file.Failure()))
        return m_file.Failure();
    Track* track = TrackOf(pin);
    if (!track)
        return S_OK; // connected after the file began: not part of it
    if (track->ended)
        return VFW_E_SAMPLE_REJECTED_EOS;

    const AM_SAMPLE2_PROPERTIES* props = pin->SampleProps();
    // The new type describes this very sample, so it is dealt with before the sample's data.
    if ((props->dwSampleFlags & AM_SAMPLE_TYPECHANGED) && props->pMediaType) {
        HRESULT hr = ChangeType(*track, props->pMediaType);
        if (FAILED(hr))
            return Failed(hr);
    }
    if (!m_file.Begun()) {
        if (!m_output->Stream())
            return VFW_E_NOT_CONNECTED;
        HRESULT hr = m_file.Begin(m_output->Stream(), m_oldIndex != FALSE,
                                  m_fileMode == INTERLEAVE_CAPTURE || m_fileMode == INTERLEAVE_FULL);
        if (FAILED(hr))
            return Failed(hr);
    }

    BYTE* data = nullptr;
    sample->GetPointer(&data);
    const DWORD size = static_cast<DWORD>((std::max)(0L, sample->GetActualDataLength()));
    if (track->video)
        return VideoFrames(*track, sample, data, size);
    // Sound is timed by the bytes taken before this chunk and not by its stamps: at 176400 bytes a
    // second, 88200 bytes so far give 5000000, half a second. The count goes up afterwards, so the
    // time is that of the chunk's start.
    const LONGLONG time =
        track->bytesPerSecond ? static_cast<LONGLONG>(track->bytes * 10000000 / track->bytesPerSecond) : 0;
    track->bytes += size;
    return Emit(*track, time - m_filePreroll, data, size, true, false);
}

HRESULT CAviMux::VideoFrames(Track& track, IMediaSample* sample, const BYTE* data, DWORD size)
{
    REFERENCE_TIME start = 0, stop = 0;
    const bool timed = sample->GetTime(&start, &stop) == S_OK;
    LONGLONG frameTime = m_file.FrameTime(track.stream);
    if (frameTime <= 0 && timed && stop > start) {
        frameTime = stop - start;
        m_file.SetFrameTime(track.stream, frameTime);
    }
    if (timed && start >= 0 && frameTime > 0) {
        // Frames that the time stamps skip stay in the file as empty chunks.
        const ULONGLONG frame = static_cast<ULONGLONG>((start + frameTime / 2) / frameTime);
        while (track.nextFrame < frame) {
            HRESULT hr = Emit(track, static_cast<LONGLONG>(track.nextFrame) * frameTime, nullptr, 0, false, false);
            if (FAILED(hr))
                return hr;
            ++track.nextFrame;
        }
    }
    const LONGLONG time = static_cast<LONGLONG>(track.nextFrame) * (frameTime > 0 ? frameTime : kDefaultFrameTime);
    ++track.nextFrame;
    // Each uncompressed picture stands alone, so it is a key frame whatever the sample says.
    const bool key = !track.compressed || sample->IsSyncPoint() == S_OK;
    return Emit(track, time, data, size, key, false);
}

HRESULT CAviMux::ChangeType(Track& track, const AM_MEDIA_TYPE* type)
{
    const CMediaType* changed = static_cast<const CMediaType*>(type);
    // Sound keeps its format; video may change it as below.
    if (!track.video)
        return IsAudio(changed) && AudioFormat(*type) == track.format ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
    if (!IsVideo(changed))
        return VFW_E_TYPE_NOT_ACCEPTED;
    std::vector<BYTE> format = VideoFormat(*type);
    // Repeating the current format is no change and leaves nothing in the file.
    if (format == track.format)
        return S_OK;
    if (m_file.ReplaceFormat(track.stream, format)) {
        track.format = format;
        return S_OK;
    }
    // Later only the colours may change: everything but the palette stays.
    int count = 0;
    const RGBQUAD* colours = Palette(format, &count);
    const size_t header = reinterpret_cast<const BITMAPINFOHEADER*>(format.data())->biSize;
    // The sizes must agree as well as the headers, so the new table has just as many colours as
    // the old one.
    if (!colours || format.size() != track.format.size() ||
        std::memcmp(format.data(), track.format.data(), header) != 0)
        return VFW_E_TYPE_NOT_ACCEPTED;
    // Kept up to date so that the next change is compared with this palette and not with the
    // first.
    track.format = format;
    const LONGLONG frameTime = m_file.FrameTime(track.stream);
    // The palette gets the time of the frame about to come and enters the track's queue before it,
    // so it is written ahead of the picture that needs it.
    const LONGLONG time = static_cast<LONGLONG>(track.nextFrame) * (frameTime > 0 ? frameTime : kDefaultFrameTime);
    return Emit(track, time, reinterpret_cast<const BYTE*>(colours), static_cast<DWORD>(count * sizeof(RGBQUAD)), true,
                true);
}

// The one place where chunks reach the writer, so a failed write always goes through Failed.
// Palette bytes are turned back into a count here: 1024 bytes are 256 colours.
HRESULT CAviMux::Put(Track& track, const BYTE* data, DWORD size, bool key, bool palette)
{
    HRESULT hr = palette ? m_file.WritePaletteChange(track.stream, reinterpret_cast<const RGBQUAD*>(data),
                                                     static_cast<int>(size / sizeof(RGBQUAD)))
                         : m_file.WriteChunk(track.stream, data, size, key);
    return FAILED(hr) ? Failed(hr) : S_OK;
}

HRESULT CAviMux::Emit(Track& track, LONGLONG time, const BYTE* data, DWORD size, bool key, bool palette)
{
    // In the other modes the chunk is written at once and its time has no effect.
    if (m_fileMode != INTERLEAVE_FULL)
        return Put(track, data, size, key, palette);
    Packet p;
    p.time = time;
    // With a period of 10000000, a time of 12500000 falls into block 1 and -2500000 into block -1.
    // With no period the time itself is the block, so sound goes first just where times are equal.
    p.block = m_fileLeave > 0 ? FloorDiv(time, m_fileLeave) : time;
    // A copy is needed, since the sample's buffer can be used again once Receive has returned.
    p.data.assign(data, data + size);
    p.key = key;
    p.palette = palette;
    m_queued += size;
    track.queue.push_back(std::move(p));
    return Drain(false);
}

HRESULT CAviMux::Drain(bool all)
{
    for (;;) {
        // The earliest waiting chunk: by period, sound before video within one, then by time.
        Track* next = nullptr;
        for (Track& t : m_tracks) {
            if (t.queue.empty())
                continue;
            if (!next)
                next = &t;
            else {
                const Packet &a = t.queue.front(), &b = next->queue.front();
                // Looking at the front of each queue is enough, as the chunks within a stream stay
                // in the order they came. With periods of 10000000, sound at 9000000 goes before
                // video at 0, both being in block 0, while video at 9600000 goes before sound at
                // 10000000, which is in block 1.
                if (a.block != b.block ? a.block < b.block : t.video != next->video ? !t.video : a.time < b.time)
                    next = &t;
            }
        }
        if (!next)
            return S_OK;
        // As long as a stream that has not ended has nothing queued, the others wait for it. Once
        // more than the limit is held, the earliest chunk goes out regardless, until the total is
        // back within the limit.
        if (!all && m_queued <= kQueueLimit) {
            // A stream that has nothing waiting may still send something earlier.
            for (const Track& t : m_tracks)
                if (!t.ended && t.queue.empty())
                    return S_OK;
        }
        Packet p = std::move(next->queue.front());
        next->queue.pop_front();
        m_queued -= p.data.size();
        HRESULT hr = Put(*next, p.data.data(), static_cast<DWORD>(p.data.size()), p.key, p.palette);
        if (FAILED(hr))
            return hr;
    }
}

// Marks one track as ended and does more only for the last one: the queues are written out and the
// end is passed on. If writing fails, no end goes downstream, as Failed has reported the error.
// The file itself is finished in Stop.
void CAviMux::StreamEnded(CAviMuxInput* pin)
{
    {
        CAutoLock lock(&m_writeLock);
        Track* track = TrackOf(pin);
        if (!m_accepting || !track || track->ended)
            return;
        track->ended = true;
        for (const Track& t : m_tracks)
            if (!t.ended)
                return;
        if (m_endSent || FAILED(Drain(true)))
            return;
        m_endSent = true;
    }
    // Called after the write lock is released, so the downstream filter is not entered with it
    // held.
    if (IPin* peer = m_output->GetConnected())
        peer->EndOfStream();
}

// ---- settings

STDMETHODIMP CAviMux::SetMasterStream(LONG stream)
{
    // PrepareFile hands this to the writer, so a change during a run waits for the next file.
    m_masterStream = stream;
    return S_OK;
}

STDMETHODIMP CAviMux::GetMasterStream(LONG* stream)
{
    if (!stream)
        return E_POINTER;
    *stream = m_masterStream;
    return S_OK;
}

STDMETHODIMP CAviMux::SetOutputCompatibilityIndex(BOOL oldIndex)
{
    m_oldIndex = oldIndex;
    return S_OK;
}

STDMETHODIMP CAviMux::GetOutputCompatibilityIndex(BOOL* oldIndex)
{
    if (!oldIndex)
        return E_POINTER;
    *oldIndex = m_oldIndex;
    return S_OK;
}

STDMETHODIMP CAviMux::put_Mode(InterleavingMode mode)
{
    // The range test relies on the enumeration running from INTERLEAVE_NONE to
    // INTERLEAVE_NONE_BUFFERED without gaps.
    if (mode < INTERLEAVE_NONE || mode > INTERLEAVE_NONE_BUFFERED)
        return E_INVALIDARG;
    m_mode = mode;
    return S_OK;
}

STDMETHODIMP CAviMux::get_Mode(InterleavingMode* mode)
{
    if (!mode)
        return E_POINTER;
    *mode = m_mode;
    return S_OK;
}

STDMETHODIMP CAviMux::put_Interleaving(const REFERENCE_TIME* leave, const REFERENCE_TIME* preroll)
{
    // Either pointer may be null, which leaves that value as it is. Both are checked before either
    // is stored, so a refused call changes nothing.
    if ((leave && *leave < 0) || (preroll && *preroll < 0))
        return E_INVALIDARG;
    if (leave)
        m_leave = *leave;
    if (preroll)
        m_preroll = *preroll;
    return S_OK;
}

STDMETHODIMP CAviMux::get_Interleaving(REFERENCE_TIME* leave, REFERENCE_TIME* preroll)
{
    // Unlike the setter, this needs both pointers and writes neither value if one is missing.
    if (!leave || !preroll)
        return E_POINTER;
    *leave = m_leave;
    *preroll = m_preroll;
    return S_OK;
}
