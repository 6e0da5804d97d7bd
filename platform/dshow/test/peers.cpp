/*
 * Provides the filters and helpers that the tests build their graphs from. The source fills each
 * frame with its frame number, the increment filter adds one to each byte in place, the invert
 * filter writes the complement into a new buffer, and the sink records what reaches it, so a test
 * can work out the expected bytes from the frame index alone. The sink's streaming calls and the
 * test's thread share its records under m_dataLock. Filters start with a reference count of zero
 * and need a first QueryInterface before use.
 */
#include "peers.h"

#include <cstring>
#include <cwchar>

// {5A0C9E61-3B1F-4D7C-9E25-7A9A1D2B4E01}
const CLSID CLSID_TestSource = {0x5a0c9e61, 0x3b1f, 0x4d7c, {0x9e, 0x25, 0x7a, 0x9a, 0x1d, 0x2b, 0x4e, 0x01}};
// {5A0C9E61-3B1F-4D7C-9E25-7A9A1D2B4E02}
const CLSID CLSID_TestSink = {0x5a0c9e61, 0x3b1f, 0x4d7c, {0x9e, 0x25, 0x7a, 0x9a, 0x1d, 0x2b, 0x4e, 0x02}};
// {5A0C9E61-3B1F-4D7C-9E25-7A9A1D2B4E03}
const CLSID CLSID_TestInvert = {0x5a0c9e61, 0x3b1f, 0x4d7c, {0x9e, 0x25, 0x7a, 0x9a, 0x1d, 0x2b, 0x4e, 0x03}};
// {5A0C9E61-3B1F-4D7C-9E25-7A9A1D2B4E04}
const CLSID CLSID_TestIncrement = {0x5a0c9e61, 0x3b1f, 0x4d7c, {0x9e, 0x25, 0x7a, 0x9a, 0x1d, 0x2b, 0x4e, 0x04}};

void MakeTestType(CMediaType* type, LONG width, LONG height)
{
    type->InitMediaType();
    type->SetType(&MEDIATYPE_Video);
    type->SetSubtype(&MEDIASUBTYPE_RGB24);
    type->SetFormatType(&FORMAT_VideoInfo);
    VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    // In units of 100 ns, so 400000 is 40 ms a frame, or 25 frames a second. It matches the source
    // pin's m_frameTime.
    vih->AvgTimePerFrame = 400000;
    vih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    vih->bmiHeader.biWidth = width;
    vih->bmiHeader.biHeight = height;
    vih->bmiHeader.biPlanes = 1;
    vih->bmiHeader.biBitCount = 24;
    vih->bmiHeader.biCompression = BI_RGB;
    // Rows of a DIB are padded to a multiple of 4 bytes. At width 64 a row is 192 bytes and needs
    // no padding, giving 768 for 4 rows; at width 5 the 15 bytes become 16.
    vih->bmiHeader.biSizeImage = static_cast<DWORD>(((width * 3 + 3) & ~3) * height);
    type->SetSampleSize(vih->bmiHeader.biSizeImage);
    type->SetTemporalCompression(FALSE);
}

// Release reports the count left after undoing the AddRef, so the result is the count before the
// call. It is meaningful only while no other thread takes or drops references.
ULONG RefCount(IUnknown* unknown)
{
    unknown->AddRef();
    return unknown->Release();
}

IPin* PinOf(IBaseFilter* filter, PIN_DIRECTION wanted)
{
    // Detach gives the smart pointer's reference to the caller, who must release the pin.
    return FindPin(filter, wanted).Detach();
}

void DisconnectAll(IBaseFilter* filter)
{
    IEnumPins* pins = nullptr;
    filter->EnumPins(&pins);
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        // This breaks only this filter's end of each connection; the pin at the other end has to
        // be disconnected by a call of its own.
        pin->Disconnect();
        pin->Release();
    }
    pins->Release();
}

namespace
{

IBaseFilter* FindAudioDevice(const wchar_t* wanted)
{
    ICreateDevEnum* devices = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                reinterpret_cast<void**>(&devices))))
        return nullptr;
    IEnumMoniker* monikers = nullptr;
    IBaseFilter* found = nullptr;
    // For an empty category the call returns S_FALSE and no enumerator, so SUCCEEDED would not be
    // enough here.
    if (devices->CreateClassEnumerator(CLSID_AudioInputDeviceCategory, &monikers, 0) == S_OK) {
        IMoniker* moniker = nullptr;
        // found is tested before Next, so no further moniker is fetched, and left unreleased, once
        // the device is bound.
        while (!found && monikers->Next(1, &moniker, nullptr) == S_OK) {
            IPropertyBag* bag = nullptr;
            moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag));
            VARIANT name;
            // VariantClear runs below even if the name was never read, so the variant must be
            // valid from the start.
            VariantInit(&name);
            if (bag && SUCCEEDED(bag->Read(L"FriendlyName", &name, nullptr)) && wcscmp(name.bstrVal, wanted) == 0)
                moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&found));
            VariantClear(&name);
            if (bag)
                bag->Release();
            moniker->Release();
        }
        monikers->Release();
    }
    devices->Release();
    return found;
}

} // namespace

// Makes up to ten tries, 100 ms apart, so a device that does not exist costs at least a second
// before null comes back.
IBaseFilter* AudioDeviceByName(const wchar_t* wanted)
{
    // The system lists its own devices anew at each enumeration; a test running beside
    // another may look in between.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (IBaseFilter* found = FindAudioDevice(wanted))
            return found;
        Sleep(100);
    }
    return nullptr;
}

// ---- source

CTestSourcePin::CTestSourcePin(HRESULT* phr, CSource* filter)
    : CSourceStream(TEXT("test source pin"), phr, filter, L"Out")
{
}

HRESULT CTestSourcePin::GetMediaType(CMediaType* type)
{
    MakeTestType(type);
    return S_OK;
}

HRESULT CTestSourcePin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    request->cBuffers = 2;
    // Uses the connection's media type, 768 bytes for the default test type, so m_mt must be set
    // before buffers are decided.
    request->cbBuffer = static_cast<long>(m_mt.GetSampleSize());
    ALLOCATOR_PROPERTIES granted;
    HRESULT hr = allocator->SetProperties(request, &granted);
    if (FAILED(hr))
        return hr;
    // A smaller buffer could not hold a whole frame, so the connection fails.
    return granted.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CTestSourcePin::OnThreadCreate()
{
    // Each streaming thread starts again at frame 0, so a filter that is run twice produces the
    // same samples twice. m_threadsCreated keeps adding up across runs.
    m_frames = 0;
    ++m_threadsCreated;
    return S_OK;
}

HRESULT CTestSourcePin::FillBuffer(IMediaSample* sample)
{
    // S_FALSE ends the stream. With m_limit at 10, ten calls fill samples, the eleventh stops, and
    // m_frames remains 10.
    if (m_frames >= m_limit)
        return S_FALSE;
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    long size = sample->GetSize();
    // The fill byte wraps after 255: frame 256 is filled with 0 again.
    std::memset(data, m_frames & 0xFF, static_cast<size_t>(size));
    sample->SetActualDataLength(size);
    // m_frameTime is 64 bits wide, so the product is too. Frame 2 runs from 800000 to 1200000, and
    // each stop equals the next start.
    REFERENCE_TIME start = m_frames * m_frameTime;
    REFERENCE_TIME stop = start + m_frameTime;
    sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    ++m_frames;
    Sleep(m_sleepMs);
    return S_OK;
}

CTestSource::CTestSource(HRESULT* phr) : CSource(TEXT("test source"), nullptr, CLSID_TestSource)
{
    m_pin = new CTestSourcePin(phr, this);
}

CTestSource* CTestSource::Create()
{
    HRESULT hr = S_OK;
    return new CTestSource(&hr);
}

// ---- sink

CTestSinkPin::CTestSinkPin(CTestSink* filter, HRESULT* phr)
    : CBaseInputPin(TEXT("test sink pin"), filter, &filter->m_lock, phr, L"In"), m_sink(filter)
{
}

// In audio mode any wave format passes. Otherwise the type must equal the default test type as a
// whole, so another width or height is refused.
HRESULT CTestSinkPin::CheckMediaType(const CMediaType* type)
{
    if (m_sink->m_audio) {
        return IsEqualGUID(*type->Type(), MEDIATYPE_Audio) && IsEqualGUID(*type->FormatType(), FORMAT_WaveFormatEx)
                   ? S_OK
                   : S_FALSE;
    }
    CMediaType wanted;
    MakeTestType(&wanted);
    if (!IsEqualGUID(*type->Type(), MEDIATYPE_Video) || !IsEqualGUID(*type->Subtype(), MEDIASUBTYPE_RGB24))
        return S_FALSE;
    return *type == wanted ? S_OK : S_FALSE;
}

STDMETHODIMP CTestSinkPin::Receive(IMediaSample* sample)
{
    // The base class goes first: when it does not return S_OK, for instance during a flush, the
    // sample is not recorded.
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    CTestSink::Received r = {};
    r.timeResult = sample->GetTime(&r.start, &r.stop);
    r.length = sample->GetActualDataLength();
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    // An empty sample has no first byte to read, so 0 is stored.
    r.first = r.length > 0 ? data[0] : 0;
    {
        CAutoLock lock(&m_sink->m_dataLock);
        m_sink->m_samples.push_back(r);
        if (m_sink->m_audio)
            m_sink->m_bytes.insert(m_sink->m_bytes.end(), data, data + r.length);
    }
    // The event is auto-reset and does not count: several samples between two waits wake the
    // waiter once, so a test should look at m_samples for the number.
    SetEvent(m_sink->m_gotSample);
    return S_OK;
}

// Reports completion at once if the filter is running. If it is paused, the event is left pending
// for Run to send, because the graph expects EC_COMPLETE from a renderer only while it runs.
STDMETHODIMP CTestSinkPin::EndOfStream()
{
    CAutoLock lock(&m_sink->m_dataLock);
    ++m_sink->m_endOfStreams;
    if (m_sink->IsActive()) {
        FILTER_STATE state;
        m_sink->GetState(0, &state);
        if (state == State_Running)
            m_sink->NotifyEvent(EC_COMPLETE, S_OK, 0);
        else
            m_sink->m_pendingComplete = true;
    }
    return S_OK;
}

STDMETHODIMP CTestSinkPin::BeginFlush()
{
    ++m_sink->m_beginFlushes;
    return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CTestSinkPin::EndFlush()
{
    ++m_sink->m_endFlushes;
    return CBaseInputPin::EndFlush();
}

CTestSink::CTestSink(HRESULT* phr) : CBaseFilter(TEXT("test sink"), nullptr, &m_lock, CLSID_TestSink)
{
    m_gotSample = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_pin = new CTestSinkPin(this, phr);
}

CTestSink::~CTestSink()
{
    // The filter owns its pin, whose lock is the filter's m_lock, so the pin goes before the
    // members do.
    delete m_pin;
    CloseHandle(m_gotSample);
}

CTestSink* CTestSink::Create()
{
    HRESULT hr = S_OK;
    return new CTestSink(&hr);
}

HRESULT STDMETHODCALLTYPE CTestSink::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IAMFilterMiscFlags)
        return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CTestSink::Run(REFERENCE_TIME start)
{
    // The state changes before the pending flag is looked at. An EndOfStream that still saw the
    // paused state has its flag picked up below, and a later one sends the event itself.
    HRESULT hr = CBaseFilter::Run(start);
    CAutoLock lock(&m_dataLock);
    if (SUCCEEDED(hr) && m_pendingComplete) {
        // Cleared so that a later Run does not report the same end of stream again.
        m_pendingComplete = false;
        NotifyEvent(EC_COMPLETE, S_OK, 0);
    }
    return hr;
}

// ---- copying transform

CTestInvert::CTestInvert() : CTransformFilter(TEXT("test invert"), nullptr, CLSID_TestInvert) {}

CTestInvert* CTestInvert::Create()
{
    return new CTestInvert();
}

HRESULT CTestInvert::CheckInputType(const CMediaType* in)
{
    return IsEqualGUID(*in->Subtype(), MEDIASUBTYPE_RGB24) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CTestInvert::CheckTransform(const CMediaType* in, const CMediaType* out)
{
    // Transform changes byte values but neither size nor layout, so both sides must have the same
    // type.
    return *in == *out ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CTestInvert::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    request->cBuffers = 1;
    // Output is as long as input, so the input type's sample size is enough. The input pin must be
    // connected by now.
    request->cbBuffer = static_cast<long>(m_pInput->CurrentMediaType().GetSampleSize());
    ALLOCATOR_PROPERTIES granted;
    HRESULT hr = allocator->SetProperties(request, &granted);
    return FAILED(hr) ? hr : (granted.cbBuffer < request->cbBuffer ? E_FAIL : S_OK);
}

HRESULT CTestInvert::GetMediaType(int position, CMediaType* type)
{
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0)
        return VFW_S_NO_MORE_ITEMS;
    return type->Set(m_pInput->CurrentMediaType());
}

// Writes 255 minus each byte, so 1 becomes 254, and gives the output the input's length. The input
// buffer is left unchanged.
HRESULT CTestInvert::Transform(IMediaSample* in, IMediaSample* out)
{
    BYTE* from = nullptr;
    BYTE* to = nullptr;
    in->GetPointer(&from);
    out->GetPointer(&to);
    long length = in->GetActualDataLength();
    for (long i = 0; i < length; ++i)
        to[i] = static_cast<BYTE>(255 - from[i]);
    out->SetActualDataLength(length);
    return S_OK;
}

HRESULT CTestInvert::StartStreaming()
{
    ++m_starts;
    return S_OK;
}

HRESULT CTestInvert::StopStreaming()
{
    ++m_stops;
    return S_OK;
}

// ---- in-place transform

CTestIncrement::CTestIncrement(HRESULT* phr)
    : CTransInPlaceFilter(TEXT("test increment"), nullptr, CLSID_TestIncrement, phr, true)
{
}

CTestIncrement* CTestIncrement::Create()
{
    HRESULT hr = S_OK;
    return new CTestIncrement(&hr);
}

HRESULT CTestIncrement::CheckInputType(const CMediaType* in)
{
    return IsEqualGUID(*in->Type(), MEDIATYPE_Video) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// Bytes wrap from 255 to 0. The length stays as it is, so only the data has to be touched.
HRESULT CTestIncrement::Transform(IMediaSample* sample)
{
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    long length = sample->GetActualDataLength();
    for (long i = 0; i < length; ++i)
        ++data[i];
    ++m_transforms;
    return S_OK;
}
