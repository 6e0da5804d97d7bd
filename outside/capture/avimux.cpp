#include "avimux.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

namespace
{

const DWORD AVIF_HASINDEX = 0x10;
const DWORD AVIF_ISINTERLEAVED = 0x100;
const DWORD AVIIF_KEYFRAME = 0x10;
const ULONGLONG kLargestFile = 0xFFFFFFFFull;

// A little-endian byte builder for RIFF structures.
struct Bytes {
    std::vector<BYTE> data;
    void Id(const char* id) { data.insert(data.end(), id, id + 4); }
    void U32(DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<BYTE>(v >> (8 * i)));
    }
    void U16(WORD v)
    {
        data.push_back(static_cast<BYTE>(v));
        data.push_back(static_cast<BYTE>(v >> 8));
    }
    void Raw(const std::vector<BYTE>& v) { data.insert(data.end(), v.begin(), v.end()); }
    size_t Size() const { return data.size(); }
    void Patch32(size_t at, DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<BYTE>(v >> (8 * i));
    }
};

bool IsVideo(const CMediaType* type)
{
    return IsEqualGUID(*type->Type(), MEDIATYPE_Video) && IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) &&
           type->Format() && type->FormatLength() >= sizeof(VIDEOINFOHEADER);
}

bool IsAudio(const CMediaType* type)
{
    return IsEqualGUID(*type->Type(), MEDIATYPE_Audio) && IsEqualGUID(*type->FormatType(), FORMAT_WaveFormatEx) &&
           type->Format() && type->FormatLength() >= sizeof(WAVEFORMAT);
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
    if (SUCCEEDED(hr))
        m_mux->AddInputPin();
    return hr;
}

STDMETHODIMP CAviMuxInput::Receive(IMediaSample* sample)
{
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    return m_mux->Deliver(this, sample);
}

STDMETHODIMP CAviMuxInput::EndOfStream()
{
    HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    m_ended = true;
    m_mux->StreamEnded();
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
    if (FAILED(pin->QueryInterface(IID_IStream, reinterpret_cast<void**>(&m_stream)))) {
        m_stream = nullptr;
        return VFW_E_NO_TRANSPORT;
    }
    return S_OK;
}

HRESULT CAviMuxOutput::BreakConnect()
{
    if (m_stream) {
        m_stream->Release();
        m_stream = nullptr;
    }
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

CBasePin* CAviMux::GetPin(int n)
{
    CAutoLock lock(&m_stateLock);
    if (n >= 0 && n < static_cast<int>(m_inputs.size()))
        return m_inputs[n];
    return n == static_cast<int>(m_inputs.size()) ? m_output : nullptr;
}

STDMETHODIMP CAviMux::Pause()
{
    CAutoLock lock(&m_stateLock);
    if (m_State == State_Stopped) {
        CAutoLock writeLock(&m_writeLock);
        m_streams.clear();
        m_index.clear();
        m_writing = false;
        m_failed = false;
        for (CAviMuxInput* pin : m_inputs)
            pin->m_ended = false;
    }
    return CBaseFilter::Pause();
}

STDMETHODIMP CAviMux::Stop()
{
    CAutoLock lock(&m_stateLock);
    const bool wasActive = m_State != State_Stopped;
    HRESULT hr = CBaseFilter::Stop();
    if (wasActive) {
        CAutoLock writeLock(&m_writeLock);
        HRESULT hrFile = FinishFile();
        if (SUCCEEDED(hr))
            hr = hrFile;
    }
    return hr;
}

HRESULT CAviMux::Write(ULONGLONG position, const void* data, ULONG size)
{
    IStream* stream = m_output->Stream();
    if (!stream)
        return VFW_E_NOT_CONNECTED;
    LARGE_INTEGER where;
    where.QuadPart = static_cast<LONGLONG>(position);
    HRESULT hr = stream->Seek(where, STREAM_SEEK_SET, nullptr);
    if (SUCCEEDED(hr) && size)
        hr = stream->Write(data, size, nullptr);
    return hr;
}

std::vector<BYTE> CAviMux::Header() const
{
    const Stream* firstVideo = nullptr;
    DWORD largest = 0;
    for (const Stream& s : m_streams) {
        if (s.video && !firstVideo)
            firstVideo = &s;
        if (s.largest > largest)
            largest = s.largest;
    }
    const BITMAPINFOHEADER* picture =
        firstVideo ? reinterpret_cast<const BITMAPINFOHEADER*>(firstVideo->format.data()) : nullptr;

    Bytes b;
    b.Id("RIFF");
    b.U32(0); // patched when the file is finished
    b.Id("AVI ");
    b.Id("LIST");
    const size_t hdrlSize = b.Size();
    b.U32(0);
    b.Id("hdrl");
    b.Id("avih");
    b.U32(56);
    b.U32(firstVideo ? static_cast<DWORD>(firstVideo->frameTime / 10) : 0); // microseconds a frame
    b.U32(0);                                                               // max bytes a second
    b.U32(0);                                                               // padding granularity
    b.U32(AVIF_HASINDEX | AVIF_ISINTERLEAVED);
    b.U32(firstVideo ? firstVideo->chunks : 0); // total frames
    b.U32(0);
    b.U32(static_cast<DWORD>(m_streams.size()));
    b.U32(largest);
    b.U32(picture ? static_cast<DWORD>(picture->biWidth) : 0);
    b.U32(picture ? static_cast<DWORD>(std::abs(picture->biHeight)) : 0);
    for (int i = 0; i < 4; ++i)
        b.U32(0);

    for (const Stream& s : m_streams) {
        b.Id("LIST");
        const size_t strlSize = b.Size();
        b.U32(0);
        b.Id("strl");
        b.Id("strh");
        b.U32(56);
        if (s.video) {
            const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(s.format.data());
            b.Id("vids");
            b.U32(s.compressed ? h->biCompression : 0);
            b.U32(0);
            b.U16(0);
            b.U16(0);
            b.U32(0);
            b.U32(static_cast<DWORD>(s.frameTime)); // scale: 100 ns units a frame
            b.U32(10000000);                        // rate
            b.U32(0);
            b.U32(s.chunks);
            b.U32(s.largest);
            b.U32(0xFFFFFFFF);
            b.U32(0);
            b.U16(0);
            b.U16(0);
            b.U16(static_cast<WORD>(h->biWidth));
            b.U16(static_cast<WORD>(std::abs(h->biHeight)));
        } else {
            const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(s.format.data());
            const DWORD block = w->nBlockAlign ? w->nBlockAlign : 1;
            b.Id("auds");
            b.U32(0);
            b.U32(0);
            b.U16(0);
            b.U16(0);
            b.U32(0);
            b.U32(block);
            b.U32(w->nAvgBytesPerSec);
            b.U32(0);
            b.U32(static_cast<DWORD>(s.bytes / block));
            b.U32(s.largest);
            b.U32(0xFFFFFFFF);
            b.U32(block);
            for (int i = 0; i < 4; ++i)
                b.U16(0);
        }
        b.Id("strf");
        b.U32(static_cast<DWORD>(s.format.size()));
        b.Raw(s.format);
        if (s.format.size() & 1)
            b.data.push_back(0);
        b.Patch32(strlSize, static_cast<DWORD>(b.Size() - strlSize - 4));
    }
    b.Patch32(hdrlSize, static_cast<DWORD>(b.Size() - hdrlSize - 4));
    return b.data;
}

HRESULT CAviMux::StartFile()
{
    if (m_writing || m_failed)
        return m_failed ? E_FAIL : S_OK;
    // The streams of the file: the connected inputs, in pin order.
    char number = 0;
    for (CAviMuxInput* pin : m_inputs) {
        if (!pin->IsConnected())
            continue;
        const CMediaType& type = pin->CurrentMediaType();
        Stream s;
        s.pin = pin;
        s.video = IsVideo(&type);
        if (s.video) {
            const VIDEOINFOHEADER* vih = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format());
            const BYTE* header = reinterpret_cast<const BYTE*>(&vih->bmiHeader);
            s.format.assign(header, header + (type.FormatLength() - offsetof(VIDEOINFOHEADER, bmiHeader)));
            // Only the header and the colours or masks it announces.
            size_t extra =
                vih->bmiHeader.biCompression == BI_BITFIELDS ? 12
                : vih->bmiHeader.biBitCount <= 8
                    ? 4 * (vih->bmiHeader.biClrUsed ? vih->bmiHeader.biClrUsed : (1u << vih->bmiHeader.biBitCount))
                    : 0;
            if (s.format.size() > sizeof(BITMAPINFOHEADER) + extra)
                s.format.resize(sizeof(BITMAPINFOHEADER) + extra);
            s.compressed = vih->bmiHeader.biCompression != BI_RGB && vih->bmiHeader.biCompression != BI_BITFIELDS;
            s.frameTime = vih->AvgTimePerFrame;
        } else {
            s.format.assign(type.Format(), type.Format() + type.FormatLength());
        }
        std::snprintf(s.id, sizeof s.id, "%02d", static_cast<int>(number++));
        std::memcpy(s.id + 2, s.video ? (s.compressed ? "dc" : "db") : "wb", 2);
        m_streams.push_back(s);
    }
    m_writing = true;
    m_end = 0;
    return S_OK;
}

HRESULT CAviMux::WriteChunk(Stream& stream, const BYTE* data, DWORD size, DWORD flags)
{
    const ULONGLONG chunkSize = 8 + size + (size & 1);
    // Room is kept for the index (16 bytes a chunk) within the 32-bit sizes of RIFF.
    if (m_end + chunkSize + 16 * (m_index.size() + 1) + 8 > kLargestFile) {
        m_failed = true;
        NotifyEvent(EC_ERRORABORT, STG_E_MEDIUMFULL, 0);
        return STG_E_MEDIUMFULL;
    }
    BYTE head[8];
    std::memcpy(head, stream.id, 4);
    for (int i = 0; i < 4; ++i)
        head[4 + i] = static_cast<BYTE>(size >> (8 * i));
    HRESULT hr = Write(m_end, head, 8);
    if (SUCCEEDED(hr) && size)
        hr = Write(m_end + 8, data, size);
    if (SUCCEEDED(hr) && (size & 1)) {
        const BYTE pad = 0;
        hr = Write(m_end + 8 + size, &pad, 1);
    }
    if (FAILED(hr)) {
        m_failed = true;
        NotifyEvent(EC_ERRORABORT, hr, 0);
        return hr;
    }
    IndexEntry entry;
    std::memcpy(entry.id, stream.id, 4);
    entry.flags = flags;
    entry.offset = static_cast<DWORD>(m_end - m_moviStart);
    entry.size = size;
    m_index.push_back(entry);
    m_end += chunkSize;
    if (size > stream.largest)
        stream.largest = size;
    if (stream.video)
        ++stream.chunks;
    else {
        ++stream.chunks;
        stream.bytes += size;
    }
    return S_OK;
}

HRESULT CAviMux::Deliver(CAviMuxInput* pin, IMediaSample* sample)
{
    CAutoLock lock(&m_writeLock);
    if (!m_writing) {
        HRESULT hr = StartFile();
        if (FAILED(hr))
            return hr;
        // The header is written again, complete, when the file is finished.
        std::vector<BYTE> header = Header();
        hr = Write(0, header.data(), static_cast<ULONG>(header.size()));
        const BYTE movi[12] = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'm', 'o', 'v', 'i'};
        if (SUCCEEDED(hr))
            hr = Write(header.size(), movi, sizeof movi);
        if (FAILED(hr)) {
            m_failed = true;
            return hr;
        }
        m_moviStart = header.size() + 8;
        m_end = header.size() + 12;
    }
    if (m_failed)
        return E_FAIL;
    Stream* stream = nullptr;
    for (Stream& s : m_streams)
        if (s.pin == pin)
            stream = &s;
    if (!stream)
        return S_OK; // connected after the file began: not part of it

    BYTE* data = nullptr;
    sample->GetPointer(&data);
    const DWORD size = static_cast<DWORD>(sample->GetActualDataLength());
    REFERENCE_TIME start = 0, stop = 0;
    const bool timed = sample->GetTime(&start, &stop) == S_OK;
    if (stream->video) {
        if (stream->frameTime <= 0 && timed && stop > start)
            stream->frameTime = stop - start;
        if (stream->frameTime <= 0)
            stream->frameTime = 666667;
        if (timed && start >= 0) {
            // Frames that the time stamps skip stay in the file as empty chunks.
            const ULONGLONG frame = static_cast<ULONGLONG>((start + stream->frameTime / 2) / stream->frameTime);
            while (stream->chunks < frame) {
                HRESULT hr = WriteChunk(*stream, nullptr, 0, 0);
                if (FAILED(hr))
                    return hr;
            }
        }
    }
    const DWORD flags = stream->video ? (sample->IsSyncPoint() == S_OK ? AVIIF_KEYFRAME : 0) : AVIIF_KEYFRAME;
    return WriteChunk(*stream, data, size, flags);
}

void CAviMux::StreamEnded()
{
    CAutoLock lock(&m_stateLock);
    for (CAviMuxInput* pin : m_inputs)
        if (pin->IsConnected() && !pin->m_ended)
            return;
    if (IPin* peer = m_output->GetConnected())
        peer->EndOfStream();
}

HRESULT CAviMux::FinishFile()
{
    if (!m_output->Stream())
        return S_OK;
    if (!m_writing) {
        // No sample came: an empty movie with the connected streams.
        HRESULT hr = StartFile();
        if (FAILED(hr))
            return hr;
        std::vector<BYTE> header = Header();
        m_moviStart = header.size() + 8;
        m_end = header.size() + 12;
    }
    Bytes index;
    index.Id("idx1");
    index.U32(static_cast<DWORD>(m_index.size() * 16));
    for (const IndexEntry& e : m_index) {
        index.data.insert(index.data.end(), e.id, e.id + 4);
        index.U32(e.flags);
        index.U32(e.offset);
        index.U32(e.size);
    }
    HRESULT hr = Write(m_end, index.data.data(), static_cast<ULONG>(index.Size()));
    const ULONGLONG fileSize = m_end + index.Size();
    std::vector<BYTE> header = Header();
    Bytes sizes;
    sizes.U32(static_cast<DWORD>(fileSize - 8));
    if (SUCCEEDED(hr)) {
        std::memcpy(&header[4], sizes.data.data(), 4);
        hr = Write(0, header.data(), static_cast<ULONG>(header.size()));
    }
    if (SUCCEEDED(hr)) {
        Bytes movi;
        movi.Id("LIST");
        movi.U32(static_cast<DWORD>(m_end - m_moviStart));
        movi.Id("movi");
        hr = Write(m_moviStart - 8, movi.data.data(), static_cast<ULONG>(movi.Size()));
    }
    m_writing = false;
    return hr;
}

STDMETHODIMP CAviMux::SetMasterStream(LONG stream)
{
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
    if (leave)
        m_leave = *leave;
    if (preroll)
        m_preroll = *preroll;
    return S_OK;
}

STDMETHODIMP CAviMux::get_Interleaving(REFERENCE_TIME* leave, REFERENCE_TIME* preroll)
{
    if (!leave || !preroll)
        return E_POINTER;
    *leave = m_leave;
    *preroll = m_preroll;
    return S_OK;
}
