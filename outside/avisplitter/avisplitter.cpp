/*
 * Connects an AVI file source to one output pin per playable stream and feeds each from its own
 * worker thread. Connecting the input pin leads to CAviSplitter::Open, which reads the index into
 * m_streams and builds the pins; breaking that connection leads to Close, which deletes them. Each
 * pin keeps a reference into m_streams, so that vector must not change while pins exist. Workers
 * take the start and stop from the filter under m_positionLock: OnThreadStartPlay turns the start
 * into a chunk, and FillBuffer reads on from there until the stop. A new start set on one pin goes
 * through CAviSplitter::Seek and moves them all.
 */
#include "avisplitter.h"

#include <uuids.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <string>

namespace
{

const long PICTURE_BUFFERS = 4;
const long SOUND_BUFFERS = 8;

// A subtype of the form the system gives a four-character code or a sound format tag.
GUID SubtypeOf(DWORD code)
{
    // A sound format tag of 1 gives 00000001-0000-0010-8000-00AA00389B71, the subtype of PCM.
    GUID subtype = {code, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    return subtype;
}

// 16 bits are taken as 5-5-5 here, and PictureType replaces that when the colour masks say 5-6-5.
// Depths not listed, 24 among them, give RGB24.
const GUID& UncompressedSubtype(WORD bitCount)
{
    switch (bitCount) {
    case 1:
        return MEDIASUBTYPE_RGB1;
    case 4:
        return MEDIASUBTYPE_RGB4;
    case 8:
        return MEDIASUBTYPE_RGB8;
    case 16:
        return MEDIASUBTYPE_RGB555;
    case 32:
        return MEDIASUBTYPE_RGB32;
    default:
        return MEDIASUBTYPE_RGB24;
    }
}

bool PictureType(const avisplit::Stream& stream, CMediaType& type)
{
    const BITMAPINFOHEADER& bih = *reinterpret_cast<const BITMAPINFOHEADER*>(stream.format.data());
    // The stored format takes the place of the structure's own bmiHeader, so a palette or masks
    // behind the header are carried along: 1064 stored bytes make 48 + 1064 = 1112.
    const ULONG length = static_cast<ULONG>(sizeof(VIDEOINFOHEADER) - sizeof(BITMAPINFOHEADER) + stream.format.size());
    VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(length));
    if (!vih)
        return false;
    memcpy(&vih->bmiHeader, stream.format.data(), stream.format.size());
    // Taking the difference removes dwStart, which shifts both times alike.
    vih->AvgTimePerFrame = stream.TimeOfUnit(1) - stream.TimeOfUnit(0);
    type.SetType(&MEDIATYPE_Video);
    type.SetFormatType(&FORMAT_VideoInfo);
    const bool uncompressed = bih.biCompression == BI_RGB || bih.biCompression == BI_BITFIELDS;
    if (uncompressed) {
        GUID subtype = UncompressedSubtype(bih.biBitCount);
        // The masks follow the header as red, green, blue. A green mask of 0x07E0 has six bits,
        // which tells 5-6-5 from 5-5-5.
        if (bih.biCompression == BI_BITFIELDS && bih.biBitCount == 16 && stream.format.size() >= sizeof bih + 12 &&
            reinterpret_cast<const DWORD*>(stream.format.data() + sizeof bih)[1] == 0x07E0)
            subtype = MEDIASUBTYPE_RGB565;
        type.SetSubtype(&subtype);
        // biSizeImage may be zero for uncompressed pictures; the largest chunk then serves.
        type.SetSampleSize(bih.biSizeImage ? bih.biSizeImage : stream.largest);
    } else {
        const GUID subtype = SubtypeOf(bih.biCompression);
        type.SetSubtype(&subtype);
        type.SetVariableSize();
        type.SetTemporalCompression(TRUE);
    }
    return true;
}

bool SoundType(const avisplit::Stream& stream, CMediaType& type)
{
    // A format stored without its extra size gets one of none.
    const ULONG length = static_cast<ULONG>(std::max(stream.format.size(), sizeof(WAVEFORMATEX)));
    WAVEFORMATEX* wfx = reinterpret_cast<WAVEFORMATEX*>(type.AllocFormatBuffer(length));
    if (!wfx)
        return false;
    // ReadAvi lets formats of 14 bytes through, while WAVEFORMATEX has 18, so the bytes that were
    // not stored must read as zero.
    memset(wfx, 0, length);
    memcpy(wfx, stream.format.data(), stream.format.size());
    // cbSize must not promise more than the buffer holds: 20 stored bytes that claim 22 extra are
    // cut to 2.
    if (stream.format.size() < sizeof(WAVEFORMATEX))
        wfx->cbSize = 0;
    else
        wfx->cbSize = static_cast<WORD>(std::min<size_t>(wfx->cbSize, length - sizeof(WAVEFORMATEX)));
    GUID subtype = SubtypeOf(wfx->wFormatTag);
    // SubFormat lies within the 22 extra bytes, and the capped cbSize proves that they are there.
    if (wfx->wFormatTag == WAVE_FORMAT_EXTENSIBLE && wfx->cbSize >= 22)
        subtype = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(wfx)->SubFormat;
    type.SetType(&MEDIATYPE_Audio);
    type.SetSubtype(&subtype);
    type.SetFormatType(&FORMAT_WaveFormatEx);
    // A sample size of 0 would turn this into a type of variable size.
    type.SetSampleSize(std::max<ULONG>(1, wfx->nBlockAlign));
    return true;
}

// "Stream 00" and so on, by the stream's number in the file.
std::wstring PinName(const avisplit::Stream& stream)
{
    // The reader numbers streams 0 to 99, so the name fits. Numbers have gaps where a stream was
    // left out, unlike the ids FindPin takes.
    WCHAR name[16];
    swprintf(name, 16, L"Stream %02d", stream.number);
    return name;
}

// Bytes of the file through the reader of the file source.
class ReaderBytes : public avisplit::ByteSource
{
public:
    explicit ReaderBytes(IAsyncReader* reader) : m_reader(reader) {}
    uint64_t Length() override
    {
        LONGLONG total = 0, available = 0;
        // A failed or empty answer becomes length 0, which ReadAvi then reports as an invalid
        // format.
        return SUCCEEDED(m_reader->Length(&total, &available)) && total > 0 ? static_cast<uint64_t>(total) : 0;
    }
    bool Read(uint64_t offset, uint32_t length, void* buffer) override
    {
        // SyncRead takes a signed length, and it answers S_FALSE, a success code, when it got
        // fewer bytes than asked; only S_OK will do.
        return length <= 0x7FFFFFFF && m_reader->SyncRead(static_cast<LONGLONG>(offset), static_cast<LONG>(length),
                                                          static_cast<BYTE*>(buffer)) == S_OK;
    }

private:
    IAsyncReader* m_reader;
};

} // namespace

// ---- input pin

CAviInputPin::CAviInputPin(CAviSplitter* filter, CCritSec* lock, HRESULT* phr)
    : CBasePin(TEXT("AVI splitter input"), filter, lock, phr, L"input pin", PINDIR_INPUT), m_splitter(filter)
{
}

HRESULT CAviInputPin::CheckMediaType(const CMediaType* type)
{
    if (*type->Type() != MEDIATYPE_Stream)
        return VFW_E_TYPE_NOT_ACCEPTED;
    const GUID& subtype = *type->Subtype();
    // A source that does not know the subtype may offer GUID_NULL; Open then judges by the
    // contents.
    return subtype == MEDIASUBTYPE_Avi || subtype == GUID_NULL ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAviInputPin::CheckConnect(IPin* pin)
{
    HRESULT hr = CBasePin::CheckConnect(pin);
    if (FAILED(hr))
        return hr;
    // Asking for the reader while connecting is what tells the file source that this pin pulls.
    ComPtr<IAsyncReader> reader;
    hr = pin->QueryInterface(IID_IAsyncReader, reinterpret_cast<void**>(reader.Out()));
    return FAILED(hr) || !reader ? VFW_E_NO_TRANSPORT : S_OK;
}

HRESULT CAviInputPin::CompleteConnect(IPin* pin)
{
    ComPtr<IAsyncReader> reader;
    HRESULT hr = pin->QueryInterface(IID_IAsyncReader, reinterpret_cast<void**>(reader.Out()));
    if (FAILED(hr) || !reader)
        return VFW_E_NO_TRANSPORT;
    // The file's index is read during the connection, so the output pins exist once it succeeds,
    // and an error from Open makes it fail.
    return m_splitter->Open(reader.Get());
}

HRESULT CAviInputPin::BreakConnect()
{
    m_splitter->Close();
    return S_OK;
}

// ---- stream pins

CAviStreamPin::CAviStreamPin(CAviSplitter* filter, const avisplit::Stream& stream, const CMediaType& type, HRESULT* phr)
    : CSourceStream(TEXT("AVI splitter output"), phr, filter, PinName(stream).c_str()), m_splitter(filter),
      m_stream(stream), m_type(type), m_next(0), m_discontinuity(true), m_start(0), m_delivered(0)
{
}

HRESULT STDMETHODCALLTYPE CAviStreamPin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IMediaSeeking))
        return GetInterface(static_cast<IMediaSeeking*>(this), ppv);
    return CSourceStream::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CAviStreamPin::GetMediaType(CMediaType* type)
{
    // CSourceStream compares a proposed type with this one, so the pin accepts no other.
    return type->Set(m_type);
}

HRESULT CAviStreamPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    const long wanted = m_stream.IsVideo() ? PICTURE_BUFFERS : SOUND_BUFFERS;
    // The request may already carry the peer's wishes, so values are only raised. Size and
    // alignment are at least 1 even for a stream without data.
    request->cBuffers = std::max(request->cBuffers, wanted);
    request->cbBuffer = std::max<long>(request->cbBuffer, static_cast<long>(std::max<uint32_t>(m_stream.largest, 1)));
    request->cbAlign = std::max<long>(request->cbAlign, 1);
    ALLOCATOR_PROPERTIES actual = {};
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    // The allocator may grant less than asked. A chunk is never split over samples, so the largest
    // one must fit.
    return actual.cbBuffer < static_cast<long>(m_stream.largest) ? E_FAIL : S_OK;
}

HRESULT CAviStreamPin::OnThreadStartPlay()
{
    LONGLONG stop;
    {
        // Both are taken under one lock so that they belong to the same seek.
        CAutoLock lock(&m_splitter->m_positionLock);
        m_start = m_splitter->m_start;
        stop = m_splitter->m_stop;
    }
    // This runs each time the worker starts to play, so a seek needs only new positions and a
    // restart. For pictures the chunk may lie well before m_start.
    m_next = m_stream.ChunkAt(m_start);
    m_discontinuity = true;
    return DeliverNewSegment(m_start, stop, 1.0);
}

HRESULT CAviStreamPin::FillBuffer(IMediaSample* sample)
{
    LONGLONG stop;
    {
        // Read anew for each sample, which lets a change of the stop alone take effect without a
        // restart.
        CAutoLock lock(&m_splitter->m_positionLock);
        stop = m_splitter->m_stop;
    }
    // A chunk without data repeats the picture before it: only its time passes.
    while (m_next < m_stream.chunks.size() && m_stream.chunks[m_next].size == 0)
        ++m_next;
    // S_FALSE makes the base class send the end of the stream.
    if (m_next >= m_stream.chunks.size())
        return S_FALSE;
    const avisplit::Chunk& chunk = m_stream.chunks[m_next];
    const LONGLONG begin = m_stream.TimeOfUnit(chunk.firstUnit);
    const LONGLONG end = m_stream.TimeOfUnit(chunk.firstUnit + m_stream.UnitsOf(chunk));
    if (begin >= stop)
        return S_FALSE;
    BYTE* data = nullptr;
    HRESULT hr = sample->GetPointer(&data);
    if (FAILED(hr))
        return hr;
    if (static_cast<LONG>(chunk.size) > sample->GetSize())
        return E_UNEXPECTED;
    hr = m_splitter->ReadChunk(chunk, data);
    if (FAILED(hr))
        return hr;
    sample->SetActualDataLength(static_cast<LONG>(chunk.size));
    // Times count from the segment's start, so pre-roll is negative: with a start of 10 s and a
    // key picture at 9.6 s, that sample begins at -4000000.
    REFERENCE_TIME sampleStart = begin - m_start, sampleStop = end - m_start;
    sample->SetTime(&sampleStart, &sampleStop);
    sample->SetSyncPoint(chunk.key ? TRUE : FALSE);
    // Pictures that end by the start are needed for decoding later ones but are not to be shown.
    sample->SetPreroll(end <= m_start ? TRUE : FALSE);
    sample->SetDiscontinuity(m_discontinuity ? TRUE : FALSE);
    m_discontinuity = false;
    {
        CAutoLock lock(&m_splitter->m_positionLock);
        m_delivered = end;
    }
    ++m_next;
    return S_OK;
}

void CAviStreamPin::BeginSeek()
{
    // The worker exists only while the filter is active; otherwise the new positions wait for the
    // next start.
    if (!ThreadExists())
        return;
    // The flush comes first because the worker may be blocked in the peer or waiting for a buffer,
    // and Stop waits until it answers.
    DeliverBeginFlush();
    Stop();
}

void CAviStreamPin::EndSeek()
{
    if (!ThreadExists())
        return;
    // The flush has to end before the worker runs, or the peer would refuse the new samples.
    DeliverEndFlush();
    Run();
}

STDMETHODIMP CAviStreamPin::GetCapabilities(DWORD* capabilities)
{
    if (!capabilities)
        return E_POINTER;
    *capabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
                    AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;
    return S_OK;
}

STDMETHODIMP CAviStreamPin::GetDuration(LONGLONG* duration)
{
    if (!duration)
        return E_POINTER;
    *duration = m_splitter->Duration();
    return S_OK;
}

STDMETHODIMP CAviStreamPin::GetStopPosition(LONGLONG* stop)
{
    if (!stop)
        return E_POINTER;
    CAutoLock lock(&m_splitter->m_positionLock);
    *stop = m_splitter->m_stop;
    return S_OK;
}

STDMETHODIMP CAviStreamPin::GetCurrentPosition(LONGLONG* current)
{
    if (!current)
        return E_POINTER;
    CAutoLock lock(&m_splitter->m_positionLock);
    *current = std::max(m_delivered, m_splitter->m_start);
    return S_OK;
}

STDMETHODIMP CAviStreamPin::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags)
{
    const DWORD currentHow = currentFlags & AM_SEEKING_PositioningBitsMask;
    const DWORD stopHow = stopFlags & AM_SEEKING_PositioningBitsMask;
    if ((currentHow && !current) || (stopHow && !stop))
        return E_POINTER;
    LONGLONG start, end;
    {
        // Released before Seek, which takes the state lock first and this one inside it; holding
        // it across the call would reverse that order.
        CAutoLock lock(&m_splitter->m_positionLock);
        start = m_splitter->m_start;
        end = m_splitter->m_stop;
    }
    if (currentHow == AM_SEEKING_AbsolutePositioning)
        start = *current;
    else if (currentHow == AM_SEEKING_RelativePositioning)
        start += *current;
    if (stopHow == AM_SEEKING_AbsolutePositioning)
        end = *stop;
    else if (stopHow == AM_SEEKING_RelativePositioning)
        end += *stop;
    start = std::max<LONGLONG>(0, start);
    // The flags decide whether the start counts as changed, so asking for the same start again
    // still flushes and restarts the streams.
    return m_splitter->Seek(start, end, currentHow != AM_SEEKING_NoPositioning);
}

STDMETHODIMP CAviStreamPin::GetAvailable(LONGLONG* earliest, LONGLONG* latest)
{
    if (earliest)
        *earliest = 0;
    if (latest)
        *latest = m_splitter->Duration();
    return S_OK;
}

STDMETHODIMP CAviStreamPin::SetRate(double rate)
{
    // OnThreadStartPlay announces segments with a rate of 1.0, so no other is accepted.
    return rate == 1.0 ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CAviStreamPin::GetRate(double* rate)
{
    if (!rate)
        return E_POINTER;
    *rate = 1.0;
    return S_OK;
}

STDMETHODIMP CAviStreamPin::GetPreroll(LONGLONG* preroll)
{
    if (!preroll)
        return E_POINTER;
    *preroll = 0;
    return S_OK;
}

// ---- filter

CUnknown* CALLBACK CAviSplitter::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    CAviSplitter* filter = new (std::nothrow) CAviSplitter(outer);
    if (!filter)
        *phr = E_OUTOFMEMORY;
    return filter;
}

CAviSplitter::CAviSplitter(LPUNKNOWN outer)
    : CSource(TEXT("AVI Splitter"), outer, CLSID_AviSplitter), m_input(this, &m_cStateLock, nullptr), m_start(0),
      m_stop(0)
{
}

CAviSplitter::~CAviSplitter()
{
    // The pins must go while m_streams still exists; the base destructor runs after the members
    // are gone.
    Close();
}

int CAviSplitter::GetPinCount()
{
    return 1 + CSource::GetPinCount();
}

CBasePin* CAviSplitter::GetPin(int n)
{
    // CSource holds only the stream pins and counts them from 0, so they move up by one behind the
    // input pin.
    return n == 0 ? &m_input : CSource::GetPin(n - 1);
}

STDMETHODIMP CAviSplitter::FindPin(LPCWSTR id, IPin** ppPin)
{
    if (!id || !ppPin)
        return E_POINTER;
    // The streams' pins are found by the numbers their ids give, "1" the first.
    CBasePin* pin = wcscmp(id, L"input pin") == 0 ? static_cast<CBasePin*>(&m_input)
                                                  : CSource::GetPin(static_cast<int>(wcstol(id, nullptr, 10)) - 1);
    *ppPin = pin;
    // An id that is no number gives 0 and so index -1, for which CSource has no pin.
    if (!pin)
        return VFW_E_NOT_FOUND;
    pin->AddRef();
    return S_OK;
}

HRESULT CAviSplitter::Open(IAsyncReader* reader)
{
    Close();
    ReaderBytes bytes(reader);
    HRESULT hr = avisplit::ReadAvi(bytes, m_streams);
    if (FAILED(hr))
        return hr;
    m_reader = reader;
    for (const avisplit::Stream& stream : m_streams) {
        CMediaType type;
        if (!(stream.IsVideo() ? PictureType(stream, type) : SoundType(stream, type))) {
            Close();
            return E_OUTOFMEMORY;
        }
        hr = S_OK;
        CAviStreamPin* pin = new (std::nothrow) CAviStreamPin(this, stream, type, &hr);
        // Stored before its result is looked at, so that Close also deletes a pin whose
        // constructor reported an error.
        if (pin)
            m_pins.push_back(pin);
        if (!pin || FAILED(hr)) {
            Close();
            return pin ? hr : E_OUTOFMEMORY;
        }
    }
    CAutoLock lock(&m_positionLock);
    m_start = 0;
    m_stop = Duration();
    return S_OK;
}

void CAviSplitter::Close()
{
    for (CAviStreamPin* pin : m_pins) {
        IPin* peer = pin->GetConnected();
        if (peer)
            peer->Disconnect();
        pin->Disconnect();
        delete pin;
    }
    m_pins.clear();
    // Cleared only after the pins are deleted, since each pin refers to an element.
    m_streams.clear();
    m_reader.Reset();
}

HRESULT CAviSplitter::Seek(LONGLONG start, LONGLONG stop, bool startChanged)
{
    CAutoLock state(&m_cStateLock);
    // Workers pick up a new stop by themselves in FillBuffer, so nothing is flushed.
    if (!startChanged) {
        CAutoLock lock(&m_positionLock);
        m_stop = stop;
        return S_OK;
    }
    // Every worker is stopped before the positions change and restarted only afterwards, so all
    // streams begin at the same start. m_positionLock is not held here, because a worker being
    // waited for may need it to finish FillBuffer.
    for (CAviStreamPin* pin : m_pins)
        pin->BeginSeek();
    {
        CAutoLock lock(&m_positionLock);
        m_start = start;
        m_stop = stop;
    }
    for (CAviStreamPin* pin : m_pins)
        pin->EndSeek();
    return S_OK;
}

LONGLONG CAviSplitter::Duration() const
{
    LONGLONG duration = 0;
    for (const avisplit::Stream& stream : m_streams)
        duration = std::max(duration, stream.Duration());
    return duration;
}

HRESULT CAviSplitter::ReadChunk(const avisplit::Chunk& chunk, BYTE* buffer)
{
    if (!chunk.size)
        return S_OK;
    HRESULT hr = m_reader->SyncRead(static_cast<LONGLONG>(chunk.offset), static_cast<LONG>(chunk.size), buffer);
    // S_FALSE from SyncRead must not pass through: FillBuffer tests only for failure and would
    // hand on a partly filled sample.
    return hr == S_OK ? S_OK : (FAILED(hr) ? hr : VFW_E_FILE_TOO_SHORT);
}
