/*
 * Presents one file as a DirectShow source whose data is pulled, not pushed. Load opens the file
 * and settles the media type; the output pin then offers that type and hands out IAsyncReader,
 * whose read and flush calls it passes on to the filter's m_io. Load and GetCurFile take
 * m_stateLock, which the filter and pin base classes share, while the read calls do without it and
 * rely on the locking inside m_io.
 */
#include "asyncreader.h"

#include "filetype.h"

#include <cwchar>
#include <new>

// ---- pin

CAsyncOutputPin::CAsyncOutputPin(CAsyncFileReader* filter, CCritSec* lock, HRESULT* phr)
    : CBasePin(TEXT("file source output"), filter, lock, phr, L"Output", PINDIR_OUTPUT), m_reader(filter),
      m_readerQueried(false)
{
}

HRESULT STDMETHODCALLTYPE CAsyncOutputPin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IAsyncReader)) {
        // Remembers that the interface was asked for since CheckConnect last cleared the flag;
        // CompleteConnect decides by it.
        m_readerQueried = true;
        return GetInterface(static_cast<IAsyncReader*>(this), ppv);
    }
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CAsyncOutputPin::CheckConnect(IPin* pin)
{
    // Cleared for each attempt, so that a query made before it does not count for the pin now
    // connecting.
    m_readerQueried = false;
    return CBasePin::CheckConnect(pin);
}

// CBasePin calls this after the other pin has accepted the connection, so a query made while
// accepting has already set the flag.
HRESULT CAsyncOutputPin::CompleteConnect(IPin*)
{
    // A pin that never asked for the reader could not read a byte of the file.
    return m_readerQueried ? S_OK : VFW_E_NO_TRANSPORT;
}

// Only the major type and subtype have to match; the format block is not compared. S_FALSE is a
// success code, but CBasePin takes only S_OK as acceptance.
HRESULT CAsyncOutputPin::CheckMediaType(const CMediaType* type)
{
    const CMediaType& own = m_reader->m_type;
    return IsEqualGUID(*type->Type(), *own.Type()) && IsEqualGUID(*type->Subtype(), *own.Subtype()) ? S_OK : S_FALSE;
}

HRESULT CAsyncOutputPin::GetMediaType(int position, CMediaType* type)
{
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0)
        return VFW_S_NO_MORE_ITEMS;
    return type->Set(m_reader->m_type);
}

STDMETHODIMP CAsyncOutputPin::RequestAllocator(IMemAllocator* preferred, ALLOCATOR_PROPERTIES* props,
                                               IMemAllocator** actual)
{
    if (!props || !actual)
        return E_POINTER;
    *actual = nullptr;
    // Reads need no alignment of their own: any the caller asks for will do.
    ALLOCATOR_PROPERTIES wanted = *props;
    // An alignment of 0 is raised to 1, which every address satisfies.
    if (wanted.cbAlign == 0)
        wanted.cbAlign = 1;
    ALLOCATOR_PROPERTIES agreed;
    // An allocator that refuses the properties is not an error; a standard memory allocator is
    // created instead. AddRef gives the caller a reference to release, just as CoCreateInstance
    // does on the other path.
    if (preferred && SUCCEEDED(preferred->SetProperties(&wanted, &agreed))) {
        preferred->AddRef();
        *actual = preferred;
        return S_OK;
    }
    IMemAllocator* allocator = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                                  reinterpret_cast<void**>(&allocator));
    if (FAILED(hr))
        return hr;
    hr = allocator->SetProperties(&wanted, &agreed);
    if (FAILED(hr)) {
        allocator->Release();
        return hr;
    }
    *actual = allocator;
    return S_OK;
}

STDMETHODIMP CAsyncOutputPin::Request(IMediaSample* sample, DWORD_PTR user)
{
    return m_reader->m_io.Request(sample, user);
}

STDMETHODIMP CAsyncOutputPin::WaitForNext(DWORD timeoutMs, IMediaSample** sample, DWORD_PTR* user)
{
    return m_reader->m_io.WaitForNext(timeoutMs, sample, user);
}

STDMETHODIMP CAsyncOutputPin::SyncReadAligned(IMediaSample* sample)
{
    if (!sample)
        return E_POINTER;
    // Runs on the caller's thread and bypasses the queue, so m_flushing does not stop it.
    return m_reader->m_io.ReadSample(sample);
}

STDMETHODIMP CAsyncOutputPin::SyncRead(LONGLONG position, LONG length, BYTE* buffer)
{
    // A null buffer is accepted for zero bytes, since the loop in Read then never runs.
    if (!buffer && length > 0)
        return E_POINTER;
    LONG done = 0;
    // The count is dropped, so the caller learns of a short read only from S_FALSE.
    return m_reader->m_io.Read(position, length, buffer, &done);
}

STDMETHODIMP CAsyncOutputPin::Length(LONGLONG* total, LONGLONG* available)
{
    return m_reader->m_io.Length(total, available);
}

STDMETHODIMP CAsyncOutputPin::BeginFlush()
{
    return m_reader->m_io.BeginFlush();
}

STDMETHODIMP CAsyncOutputPin::EndFlush()
{
    return m_reader->m_io.EndFlush();
}

// ---- filter

CAsyncFileReader::CAsyncFileReader(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter(TEXT("file source"), outer, &m_stateLock, CLSID_AsyncReader), m_pin(nullptr), m_fileName(nullptr)
{
    m_pin = new (std::nothrow) CAsyncOutputPin(this, &m_stateLock, phr);
    if (!m_pin && phr)
        *phr = E_OUTOFMEMORY;
}

CAsyncFileReader::~CAsyncFileReader()
{
    // CBasePin forwards its reference counting to the filter, so the pin has no count of its own
    // to end its life and is deleted here, while m_io still exists.
    delete m_pin;
    delete[] m_fileName;
}

CUnknown* CALLBACK CAsyncFileReader::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    CAsyncFileReader* reader = new (std::nothrow) CAsyncFileReader(outer, phr);
    if (!reader && phr)
        *phr = E_OUTOFMEMORY;
    return reader;
}

HRESULT STDMETHODCALLTYPE CAsyncFileReader::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IFileSourceFilter))
        return GetInterface(static_cast<IFileSourceFilter*>(this), ppv);
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CAsyncFileReader::Load(LPCOLESTR name, const AM_MEDIA_TYPE* type)
{
    if (!name)
        return E_POINTER;
    CAutoLock lock(&m_stateLock);
    if (m_fileName)
        return E_UNEXPECTED; // one file for the filter's life
    size_t length = std::wcslen(name) + 1;
    // Allocated before the file is opened, so running out of memory here leaves no file open. The
    // length includes the terminator: a name of 4 characters takes 5 WCHARs, or 10 bytes.
    WCHAR* copy = new (std::nothrow) WCHAR[length];
    if (!copy)
        return E_OUTOFMEMORY;
    CopyMemory(copy, name, length * sizeof(WCHAR));
    HRESULT hr = m_io.Open(name);
    if (FAILED(hr)) {
        delete[] copy;
        return hr;
    }
    if (type) {
        // A type given by the caller is used as it is, without looking at the file's content.
        hr = m_type.Set(*type);
    } else {
        m_type.InitMediaType();
        m_type.SetType(&MEDIATYPE_Stream);
        // Needs the handle, so it has to follow Open.
        GUID subtype = FileStreamSubtype(m_io.File(), name);
        m_type.SetSubtype(&subtype);
        // Each byte counts as a sample of its own, so the stream can be cut at any position.
        m_type.SetSampleSize(1);
        m_type.SetTemporalCompression(FALSE);
    }
    if (FAILED(hr)) {
        delete[] copy;
        return hr;
    }
    // Set last, because a non-null m_fileName is what tells GetCurFile and a later Load that a
    // file is loaded.
    m_fileName = copy;
    // Makes existing pin enumerators out of date, so that their users enumerate again.
    IncrementPinVersion();
    return S_OK;
}

STDMETHODIMP CAsyncFileReader::GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type)
{
    if (!name)
        return E_POINTER;
    CAutoLock lock(&m_stateLock);
    *name = nullptr;
    if (!m_fileName) {
        // Cleared so that the caller finds no stray format pointer to free after the failure.
        if (type)
            ZeroMemory(type, sizeof *type);
        return E_FAIL;
    }
    // The copy comes from CoTaskMemAlloc and belongs to the caller on success.
    HRESULT hr = AMGetWideString(m_fileName, name);
    if (SUCCEEDED(hr) && type) {
        hr = CopyMediaType(type, &m_type);
        if (FAILED(hr)) {
            // A failed call must not leave the caller owning a name, so the copy is taken back.
            CoTaskMemFree(*name);
            *name = nullptr;
        }
    }
    return hr;
}
