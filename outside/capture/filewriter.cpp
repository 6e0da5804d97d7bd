/*
 * Samples reaching the input pin and calls on its IStream end in one file handle, which the filter
 * owns. SetFileName opens the file, Pause from stopped empties it through StartFile, Receive
 * places timed samples with WriteAt and untimed ones with WriteHere, and the destructor closes it.
 * m_fileLock guards the handle together with its position; m_stateLock guards state changes, the
 * name and the pending end of stream. Where both locks are needed, m_stateLock is taken first.
 */
#include "filewriter.h"

#include <new>

namespace
{

LARGE_INTEGER Offset(LONGLONG value)
{
    LARGE_INTEGER offset;
    offset.QuadPart = value;
    return offset;
}

// The error of a failed write: a full disk as storage calls it, others as they come.
HRESULT WriteError(DWORD error)
{
    // ERROR_SUCCESS arrives here when the system reported no error but wrote fewer bytes than
    // asked; a short write counts as a full disk.
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_SUCCESS)
        return STG_E_MEDIUMFULL;
    return HRESULT_FROM_WIN32(error);
}

} // namespace

// ---- pin

CFileWriterPin::CFileWriterPin(CFileWriter* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(TEXT("file writer input"), filter, lock, phr, L"in"), m_writer(filter)
{
}

HRESULT STDMETHODCALLTYPE CFileWriterPin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    // A multiplexer reaches the stream by querying the pin it is connected to, so IStream is
    // offered here and not by the filter.
    if (IsEqualIID(riid, IID_IStream))
        return GetInterface(static_cast<IStream*>(this), ppv);
    return CBaseInputPin::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CFileWriterPin::CheckMediaType(const CMediaType* type)
{
    // Only the major type is compared, so a byte stream of any subtype connects. S_FALSE is how a
    // pin turns a type down.
    return IsEqualGUID(*type->Type(), MEDIATYPE_Stream) ? S_OK : S_FALSE;
}

HRESULT CFileWriterPin::Inactive()
{
    HRESULT hr = CBaseInputPin::Inactive();
    // Without an allocator there was nothing to decommit. Passed on, the code would come out of
    // the filter's Stop as an error.
    return hr == VFW_E_NO_ALLOCATOR ? S_OK : hr;
}

STDMETHODIMP CFileWriterPin::Receive(IMediaSample* sample)
{
    // The base class checks that the pin is streaming. Its S_FALSE during a flush is handed back
    // as well, and nothing is written.
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    BYTE* data = nullptr;
    hr = sample->GetPointer(&data);
    if (FAILED(hr))
        return hr;
    const ULONG size = static_cast<ULONG>(sample->GetActualDataLength());
    REFERENCE_TIME start, stop;
    // Held over the seek and the write together, so that an IStream call cannot move the file
    // pointer between them.
    CAutoLock lock(&m_writer->m_fileLock);
    // VFW_S_NO_STOP_TIME still gives a valid start, and the stop is not used. A start of 2048 with
    // 512 bytes of data fills bytes 2048 to 2559.
    HRESULT hrTime = sample->GetTime(&start, &stop);
    if (hrTime == S_OK || hrTime == VFW_S_NO_STOP_TIME) {
        // The start time is the byte position in the file.
        hr = m_writer->WriteAt(static_cast<ULONGLONG>(start), data, size);
    } else {
        // An untimed sample goes wherever the last write or seek left the file pointer.
        ULONG done = 0;
        hr = m_writer->WriteHere(data, size, &done);
    }
    return FAILED(hr) ? m_writer->SampleFailed(hr) : S_OK;
}

STDMETHODIMP CFileWriterPin::EndOfStream()
{
    HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    // Completion is announced at once only while running; in pause it is remembered and Run sends
    // it. The lock keeps Run from slipping in between the test and the flag.
    CAutoLock lock(&m_writer->m_stateLock);
    FILTER_STATE state;
    m_writer->GetState(0, &state);
    if (state == State_Running)
        m_writer->NotifyEvent(EC_COMPLETE, S_OK, 0);
    else
        m_writer->m_completePending = true;
    return S_OK;
}

STDMETHODIMP CFileWriterPin::Read(void* data, ULONG size, ULONG* done)
{
    CAutoLock lock(&m_writer->m_fileLock);
    if (done)
        *done = 0;
    if (m_writer->m_file == INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    DWORD read = 0;
    if (!ReadFile(m_writer->m_file, data, size, &read, nullptr))
        return HRESULT_FROM_WIN32(GetLastError());
    if (done)
        *done = read;
    // A read cut short by the end of the file is still a success: 100 bytes asked with 40 left
    // gives a count of 40 and S_FALSE.
    return read == size ? S_OK : S_FALSE;
}

STDMETHODIMP CFileWriterPin::Write(const void* data, ULONG size, ULONG* done)
{
    CAutoLock lock(&m_writer->m_fileLock);
    ULONG written = 0;
    HRESULT hr = m_writer->WriteHere(data, size, &written);
    // The count is given after a failure too, so the caller learns how much of a short write
    // reached the file.
    if (done)
        *done = written;
    return hr;
}

STDMETHODIMP CFileWriterPin::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    CAutoLock lock(&m_writer->m_fileLock);
    if (m_writer->m_file == INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    DWORD method = origin == STREAM_SEEK_CUR ? FILE_CURRENT : origin == STREAM_SEEK_END ? FILE_END : FILE_BEGIN;
    LARGE_INTEGER now;
    if (!SetFilePointerEx(m_writer->m_file, move, &now, method))
        return STG_E_INVALIDFUNCTION;
    if (position)
        position->QuadPart = static_cast<ULONGLONG>(now.QuadPart);
    return S_OK;
}

STDMETHODIMP CFileWriterPin::SetSize(ULARGE_INTEGER size)
{
    CAutoLock lock(&m_writer->m_fileLock);
    if (m_writer->m_file == INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    // SetEndOfFile cuts or extends at the file pointer, so the pointer goes to the new size first
    // and back afterwards: callers expect SetSize to leave their position alone.
    LARGE_INTEGER here;
    SetFilePointerEx(m_writer->m_file, Offset(0), &here, FILE_CURRENT);
    if (!SetFilePointerEx(m_writer->m_file, Offset(static_cast<LONGLONG>(size.QuadPart)), nullptr, FILE_BEGIN) ||
        !SetEndOfFile(m_writer->m_file))
        return WriteError(GetLastError());
    SetFilePointerEx(m_writer->m_file, here, nullptr, FILE_BEGIN);
    return S_OK;
}

STDMETHODIMP CFileWriterPin::Commit(DWORD)
{
    CAutoLock lock(&m_writer->m_fileLock);
    if (m_writer->m_file == INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    return FlushFileBuffers(m_writer->m_file) ? S_OK : WriteError(GetLastError());
}

STDMETHODIMP CFileWriterPin::Stat(STATSTG* stat, DWORD)
{
    if (!stat)
        return E_POINTER;
    CAutoLock lock(&m_writer->m_fileLock);
    ZeroMemory(stat, sizeof *stat);
    stat->type = STGTY_STREAM;
    LARGE_INTEGER size = {};
    if (m_writer->m_file != INVALID_HANDLE_VALUE)
        GetFileSizeEx(m_writer->m_file, &size);
    stat->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
    return S_OK;
}

// ---- filter

// {8596E5F0-0DA5-11D0-BD21-00A0C911CE86}: the system's file writer class.
CFileWriter::CFileWriter(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter(TEXT("file writer"), outer, &m_stateLock, CLSID_FileWriter), m_pin(nullptr),
      m_file(INVALID_HANDLE_VALUE), m_completePending(false), m_errorReported(false),
      m_seeking(static_cast<IBaseFilter*>(this), [this]() { return std::vector<IPin*>{m_pin}; })
{
    // The function given to m_seeking captures the filter and reads m_pin when called, so it could
    // be set up while the pin was still null.
    m_pin = new (std::nothrow) CFileWriterPin(this, &m_stateLock, phr);
    if (!m_pin && phr)
        *phr = E_OUTOFMEMORY;
}

CFileWriter::~CFileWriter()
{
    CloseFile();
    // The filter owns the pin, whose reference counting is the filter's own.
    delete m_pin;
}

CUnknown* CALLBACK CFileWriter::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    CFileWriter* writer = new (std::nothrow) CFileWriter(outer, phr);
    if (!writer && phr)
        *phr = E_OUTOFMEMORY;
    return writer;
}

HRESULT STDMETHODCALLTYPE CFileWriter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IFileSinkFilter))
        return GetInterface(static_cast<IFileSinkFilter*>(this), ppv);
    if (IsEqualIID(riid, IID_IAMFilterMiscFlags))
        return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
    if (IsEqualIID(riid, IID_IMediaSeeking))
        return GetInterface(static_cast<IMediaSeeking*>(&m_seeking), ppv);
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CFileWriter::Pause()
{
    CAutoLock lock(&m_stateLock);
    // Only the step out of stopped empties the file; a pause while running must keep what is
    // written. The base class's Run calls Pause when stopped, so a direct start passes here too.
    if (m_State == State_Stopped) {
        m_completePending = false;
        m_errorReported = false;
        CAutoLock fileLock(&m_fileLock);
        // Done before the base class activates the pin, so that a failure leaves the filter
        // stopped.
        HRESULT hr = StartFile();
        if (FAILED(hr))
            return hr;
    }
    return CBaseFilter::Pause();
}

STDMETHODIMP CFileWriter::Run(REFERENCE_TIME start)
{
    CAutoLock lock(&m_stateLock);
    HRESULT hr = CBaseFilter::Run(start);
    if (SUCCEEDED(hr) && m_completePending) {
        m_completePending = false;
        NotifyEvent(EC_COMPLETE, S_OK, 0);
    }
    return hr;
}

HRESULT CFileWriter::OpenFile(LPCWSTR name)
{
    // Others may read the file meanwhile but not write to it. A failure overwrites m_file with
    // INVALID_HANDLE_VALUE, so a caller that wants to keep an earlier handle saves it first.
    m_file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_file == INVALID_HANDLE_VALUE)
        return HRESULT_FROM_WIN32(GetLastError());
    return S_OK;
}

HRESULT CFileWriter::StartFile()
{
    // The caller holds m_fileLock. With neither handle nor name the start fails; with a handle the
    // file is emptied in place.
    if (m_file == INVALID_HANDLE_VALUE)
        return m_fileName.empty() ? E_UNEXPECTED : OpenFile(m_fileName.c_str());
    if (!SetFilePointerEx(m_file, Offset(0), nullptr, FILE_BEGIN) || !SetEndOfFile(m_file))
        return HRESULT_FROM_WIN32(GetLastError());
    return S_OK;
}

void CFileWriter::CloseFile()
{
    CAutoLock lock(&m_fileLock);
    if (m_file != INVALID_HANDLE_VALUE) {
        CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
    }
}

HRESULT CFileWriter::WriteHere(const void* data, ULONG size, ULONG* done)
{
    *done = 0;
    if (m_file == INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    DWORD written = 0;
    const BOOL ok = WriteFile(m_file, data, size, &written, nullptr);
    // With 600 of 1000 bytes written and no error, this stays ERROR_SUCCESS, which WriteError
    // turns into STG_E_MEDIUMFULL, while the count says 600.
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    *done = written;
    return ok && written == size ? S_OK : WriteError(error);
}

HRESULT CFileWriter::WriteAt(ULONGLONG position, const void* data, ULONG size)
{
    if (m_file == INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    // A position past the end is allowed and the write then extends the file, so samples need not
    // come in file order.
    if (!SetFilePointerEx(m_file, Offset(static_cast<LONGLONG>(position)), nullptr, FILE_BEGIN))
        return HRESULT_FROM_WIN32(GetLastError());
    ULONG done = 0;
    return WriteHere(data, size, &done);
}

HRESULT CFileWriter::SampleFailed(HRESULT hr)
{
    // Later failures in the same run still return their error to the sender but raise no further
    // event; Pause from stopped clears the flag.
    if (!m_errorReported) {
        m_errorReported = true;
        NotifyEvent(EC_ERRORABORT, hr, 0);
    }
    return hr;
}

STDMETHODIMP CFileWriter::SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE*)
{
    if (!name)
        return E_POINTER;
    CAutoLock lock(&m_stateLock);
    if (!IsStopped())
        return VFW_E_NOT_STOPPED;
    std::wstring copy;
    try {
        // Copied before any handle is touched, so that running out of memory changes nothing; the
        // swap at the end cannot fail.
        copy = name;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    CAutoLock fileLock(&m_fileLock);
    // The file is opened here, so that a file that cannot be written fails the graph's
    // construction rather than its start; a name that cannot be opened leaves the
    // current file as it was.
    HANDLE previous = m_file;
    HRESULT hr = OpenFile(copy.c_str());
    if (hr == HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) && previous != INVALID_HANDLE_VALUE) {
        // The same file again (our own handle shares no writing): named anew, emptied.
        CloseHandle(previous);
        previous = INVALID_HANDLE_VALUE;
        hr = OpenFile(copy.c_str());
        if (FAILED(hr)) {
            // The old handle is closed by now, so the name goes too: StartFile then answers
            // E_UNEXPECTED instead of opening the old name again.
            m_fileName.clear();
            return hr;
        }
    }
    if (FAILED(hr)) {
        m_file = previous;
        return hr;
    }
    if (previous != INVALID_HANDLE_VALUE)
        CloseHandle(previous);
    m_fileName.swap(copy);
    return S_OK;
}

STDMETHODIMP CFileWriter::GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type)
{
    if (!name)
        return E_POINTER;
    CAutoLock lock(&m_stateLock);
    *name = nullptr;
    if (type) {
        ZeroMemory(type, sizeof *type);
        type->majortype = MEDIATYPE_Stream;
    }
    if (m_fileName.empty())
        return E_FAIL;
    // The string is allocated with CoTaskMemAlloc, and the caller frees it.
    return AMGetWideString(m_fileName.c_str(), name);
}
