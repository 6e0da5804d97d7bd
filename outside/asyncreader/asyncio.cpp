/*
 * Moves requests through two deques, m_work and m_done, and signals the changes with three
 * manual-reset events. Request appends to m_work and starts the thread on first use; Serve takes
 * the front item, reads it and puts it in m_done, from which WaitForNext hands it out. BeginFlush
 * moves the unread items straight to m_done, and new requests are refused until EndFlush. m_lock
 * guards the deques and flags but is not held across a file read or a wait. Open has to succeed
 * before reads can work.
 */
#include "asyncio.h"

#include <vfwmsgs.h>

#include <algorithm>

CAsyncFileIo::CAsyncFileIo()
    : m_file(INVALID_HANDLE_VALUE), m_requests(0), m_flushing(false), m_exiting(false), m_thread(nullptr),
      m_workEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_doneEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_idleEvent(CreateEventW(nullptr, TRUE, TRUE, nullptr))
{
}

CAsyncFileIo::~CAsyncFileIo()
{
    if (m_thread) {
        {
            CAutoLock lock(&m_lock);
            m_exiting = true;
            SetEvent(m_workEvent);
        }
        // Serve tests m_exiting before it takes an item, so queued requests stay in m_work, while
        // a read already running still ends in m_done. Once the thread is gone both deques can be
        // emptied without the lock.
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    for (const Item& item : m_work)
        item.sample->Release();
    for (const Item& item : m_done)
        item.sample->Release();
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
    for (HANDLE event : {m_workEvent, m_doneEvent, m_idleEvent})
        if (event)
            CloseHandle(event);
}

HRESULT CAsyncFileIo::Open(LPCWSTR name)
{
    // The constructor cannot return an error, so a failed CreateEventW is reported here.
    if (!m_workEvent || !m_doneEvent || !m_idleEvent)
        return E_OUTOFMEMORY;
    if (m_file != INVALID_HANDLE_VALUE)
        return E_UNEXPECTED;
    // A file that is still being written may be read as far as it goes.
    m_file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_file == INVALID_HANDLE_VALUE ? HRESULT_FROM_WIN32(GetLastError()) : S_OK;
}

HRESULT CAsyncFileIo::Length(LONGLONG* total, LONGLONG* available)
{
    if (!total || !available)
        return E_POINTER;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_file, &size))
        return HRESULT_FROM_WIN32(GetLastError());
    *total = *available = size.QuadPart;
    return S_OK;
}

HRESULT CAsyncFileIo::Read(LONGLONG position, LONG length, BYTE* buffer, LONG* done)
{
    *done = 0;
    if (position < 0 || length < 0)
        return E_INVALIDARG;
    while (*done < length) {
        OVERLAPPED at = {};
        ULONGLONG offset = static_cast<ULONGLONG>(position + *done);
        // An offset of 5368709120 (5 GiB) splits into Offset 1073741824 and OffsetHigh 1.
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        if (!ReadFile(m_file, buffer + *done, static_cast<DWORD>(length - *done), &read, &at)) {
            DWORD error = GetLastError();
            // With an OVERLAPPED on a synchronous handle, a read starting at the end of the file
            // fails with this code instead of succeeding with zero bytes. Both cases leave the
            // loop and give S_FALSE.
            if (error == ERROR_HANDLE_EOF)
                break;
            return HRESULT_FROM_WIN32(error);
        }
        if (read == 0)
            break;
        *done += static_cast<LONG>(read);
    }
    return *done == length ? S_OK : S_FALSE;
}

HRESULT CAsyncFileIo::ReadSample(IMediaSample* sample)
{
    REFERENCE_TIME start, stop;
    HRESULT hr = sample->GetTime(&start, &stop);
    if (FAILED(hr))
        return hr;
    LONGLONG position = start / UNITS;
    LONGLONG length = (stop - start) / UNITS;
    if (start < 0 || length < 0 || length > sample->GetSize())
        return E_INVALIDARG;
    BYTE* buffer = nullptr;
    hr = sample->GetPointer(&buffer);
    if (FAILED(hr))
        return hr;
    LONG done = 0;
    hr = Read(position, static_cast<LONG>(length), buffer, &done);
    if (FAILED(hr))
        return hr;
    sample->SetActualDataLength(done);
    if (done < length) {
        // If bytes 100 to 150 are asked of a 120-byte file, done is 20 and the stop time becomes
        // 120 * UNITS.
        REFERENCE_TIME end = start + static_cast<REFERENCE_TIME>(done) * UNITS;
        sample->SetTime(&start, &end);
    }
    return hr;
}

// Request calls this with m_lock held, so two first requests cannot both create a thread. After a
// failure m_thread is still null and the next request tries again.
HRESULT CAsyncFileIo::StartWorker()
{
    if (m_thread)
        return S_OK;
    m_thread = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
    return m_thread ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

HRESULT CAsyncFileIo::Request(IMediaSample* sample, DWORD_PTR user)
{
    if (!sample)
        return E_POINTER;
    REFERENCE_TIME start, stop;
    HRESULT hr = sample->GetTime(&start, &stop);
    if (FAILED(hr))
        return hr;
    // A bad range fails here at once rather than later through WaitForNext.
    if (start < 0 || stop < start || (stop - start) / UNITS > sample->GetSize())
        return E_INVALIDARG;
    CAutoLock lock(&m_lock);
    if (m_flushing)
        return VFW_E_WRONG_STATE;
    hr = StartWorker();
    if (FAILED(hr))
        return hr;
    // This reference keeps the sample alive while it is queued; WaitForNext or the destructor
    // gives it back.
    sample->AddRef();
    m_work.push_back(Item{sample, user, S_OK, m_requests++});
    SetEvent(m_workEvent);
    return S_OK;
}

void CAsyncFileIo::UpdateDoneEvent()
{
    if (m_flushing || !m_done.empty())
        SetEvent(m_doneEvent);
    else
        ResetEvent(m_doneEvent);
}

HRESULT CAsyncFileIo::WaitForNext(DWORD timeoutMs, IMediaSample** sample, DWORD_PTR* user)
{
    if (!sample || !user)
        return E_POINTER;
    *sample = nullptr;
    *user = 0;
    DWORD started = GetTickCount();
    // The manual-reset event can wake several waiters for a single item. Those that find m_done
    // empty go round again with the time they have left.
    for (;;) {
        {
            CAutoLock lock(&m_lock);
            if (!m_done.empty()) {
                Item item = m_done.front();
                m_done.pop_front();
                UpdateDoneEvent();
                // The caller holds a reference of its own.
                item.sample->Release();
                *sample = item.sample;
                *user = item.user;
                return item.hr;
            }
            if (m_flushing)
                return VFW_E_WRONG_STATE;
        }
        // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives
        // 32 ms.
        DWORD waited = GetTickCount() - started;
        DWORD left = timeoutMs == INFINITE ? INFINITE : (waited >= timeoutMs ? 0 : timeoutMs - waited);
        if (WaitForSingleObject(m_doneEvent, left) != WAIT_OBJECT_0)
            return VFW_E_TIMEOUT;
    }
}

HRESULT CAsyncFileIo::BeginFlush()
{
    {
        CAutoLock lock(&m_lock);
        m_flushing = true;
        for (Item& item : m_work) {
            item.hr = VFW_E_WRONG_STATE;
            m_done.push_back(item);
        }
        m_work.clear();
        ResetEvent(m_workEvent);
        UpdateDoneEvent();
    }
    // The wait must be outside the lock, because the worker needs m_lock to store its result
    // before it sets m_idleEvent. No further read can start meanwhile: m_work is empty and Request
    // refuses.
    WaitForSingleObject(m_idleEvent, INFINITE);
    return S_OK;
}

HRESULT CAsyncFileIo::EndFlush()
{
    CAutoLock lock(&m_lock);
    m_flushing = false;
    // Cancelled items that nobody has collected stay in m_done and keep the event set.
    UpdateDoneEvent();
    return S_OK;
}

DWORD WINAPI CAsyncFileIo::ThreadMain(void* self)
{
    static_cast<CAsyncFileIo*>(self)->Serve();
    return 0;
}

void CAsyncFileIo::Serve()
{
    for (;;) {
        WaitForSingleObject(m_workEvent, INFINITE);
        Item item;
        {
            CAutoLock lock(&m_lock);
            if (m_exiting)
                return;
            if (m_work.empty()) {
                // Testing and resetting under one lock keeps a Request from adding an item in
                // between and losing its signal.
                ResetEvent(m_workEvent);
                continue;
            }
            item = m_work.front();
            m_work.pop_front();
            // Done in the same locked step as the pop, so BeginFlush finds the item either still
            // in m_work or covered by a reset m_idleEvent.
            ResetEvent(m_idleEvent);
        }
        item.hr = ReadSample(item.sample);
        CAutoLock lock(&m_lock);
        // A flush may have handed back the requests behind this one meanwhile.
        auto later =
            std::find_if(m_done.begin(), m_done.end(), [&](const Item& done) { return done.order > item.order; });
        // If request 4 was being read when a flush moved 5 and 6 to m_done, the search stops at 5
        // and 4 goes in front of it. Otherwise the item goes to the end.
        m_done.insert(later, item);
        UpdateDoneEvent();
        SetEvent(m_idleEvent);
    }
}
