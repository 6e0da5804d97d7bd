// Indexer.cpp: one indexing run at a time, on its own thread, holding a reference on the
// caller's callback from StartIndexing to its WMT_CLOSED.
#include "Indexer.h"

#include <nserror.h>

#include <vector>

#include "AsfFile.h"

// Adds an index to an existing ASF file on a worker thread. Configure chooses the kind of index;
// StartIndexing takes the references the thread needs and starts ThreadMain, which runs Index and
// reports the outcome. Index has the entries built while the file is read, then rewrites the file
// with them. m_lock keeps Configure and StartIndexing apart, while m_cancel reaches the running
// thread without it.
CWmIndexer::CWmIndexer() : CUnknown(TEXT("WM indexer"), nullptr) {}

CWmIndexer::~CWmIndexer()
{
    InterlockedExchange(&m_cancel, 1);
    Join();
}

STDMETHODIMP CWmIndexer::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, __uuidof(IWMIndexer)) || IsEqualIID(riid, __uuidof(IWMIndexer2)))
        return GetInterface(static_cast<IWMIndexer2*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// ThreadMain's final release can run the destructor on the worker thread itself. Waiting there
// would never end, so in that case only the handle is closed.
void CWmIndexer::Join()
{
    if (!m_thread)
        return;
    // The thread lets the indexer go last when the caller has released it already.
    if (m_threadId != GetCurrentThreadId())
        WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

STDMETHODIMP CWmIndexer::Configure(WORD stream, WMT_INDEXER_TYPE type, void* interval, void* indexType)
{
    CAutoLock lock(&m_lock);
    // The handle stays set after the thread has finished, so a wait of zero length tells a running
    // thread from a finished one.
    if (m_thread && WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT)
        return NS_E_INVALID_REQUEST;
    switch (type) {
    case WMT_IT_FRAME_NUMBERS:
        m_frameInterval = interval ? *static_cast<DWORD*>(interval) : 1;
        if (m_frameInterval == 0)
            return E_INVALIDARG;
        break;
    case WMT_IT_PRESENTATION_TIME:
        // Without an interval, an entry is made every 30000000 units of 100 ns, which is 3
        // seconds.
        m_timeInterval = interval ? *static_cast<QWORD*>(interval) : 30000000;
        if (m_timeInterval == 0)
            return E_INVALIDARG;
        break;
    default:
        return E_NOTIMPL; // no time codes are written into the files
    }
    WORD where = indexType ? *static_cast<WORD*>(indexType) : static_cast<WORD>(WMT_IT_NEAREST_CLEAN_POINT);
    if (where < WMT_IT_NEAREST_DATA_UNIT || where > WMT_IT_NEAREST_CLEAN_POINT)
        return E_INVALIDARG;
    // The stream number and index type matter to the frame index alone; BuildTimeIndex is given
    // neither.
    m_stream = stream;
    m_type = type;
    m_indexType = where;
    return S_OK;
}

STDMETHODIMP CWmIndexer::StartIndexing(const WCHAR* url, IWMStatusCallback* callback, void* context)
{
    if (!url || !callback)
        return E_INVALIDARG;
    CAutoLock lock(&m_lock);
    if (m_thread) {
        if (WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT)
            return NS_E_INVALID_REQUEST;
        Join();
    }
    if (GetFileAttributesW(url) == INVALID_FILE_ATTRIBUTES)
        return NS_E_FILE_OPEN_FAILED;
    m_path = url;
    m_callback = callback;
    // Both references are taken before CreateThread, as the thread may finish before this call
    // returns. If it cannot be created, both are given back here.
    m_callback->AddRef();
    m_context = context;
    m_cancel = 0;
    NonDelegatingAddRef(); // the thread's own
    m_thread = CreateThread(nullptr, 0, ThreadMain, this, 0, &m_threadId);
    if (!m_thread) {
        m_callback->Release();
        m_callback = nullptr;
        NonDelegatingRelease();
        return HRESULT_FROM_WIN32(GetLastError());
    }
    return S_OK;
}

STDMETHODIMP CWmIndexer::Cancel()
{
    InterlockedExchange(&m_cancel, 1);
    return S_OK;
}

void CWmIndexer::Report(WMT_STATUS status, HRESULT hr, DWORD* value)
{
    m_callback->OnStatus(status, hr, WMT_TYPE_DWORD, reinterpret_cast<BYTE*>(value), m_context);
}

DWORD WINAPI CWmIndexer::ThreadMain(void* self)
{
    CWmIndexer* indexer = static_cast<CWmIndexer*>(self);
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    indexer->Report(WMT_STARTED, S_OK, nullptr);
    HRESULT result = indexer->Index();
    DWORD done = 100;
    // The one last word: the caller may go away once it has it.
    IWMStatusCallback* callback = indexer->m_callback;
    indexer->m_callback = nullptr;
    callback->OnStatus(WMT_CLOSED, result, WMT_TYPE_DWORD, reinterpret_cast<BYTE*>(&done), indexer->m_context);
    callback->Release();
    if (SUCCEEDED(hr))
        CoUninitialize();
    // May destroy the indexer, so nothing touches it afterwards.
    indexer->NonDelegatingRelease();
    return 0;
}

HRESULT CWmIndexer::Index()
{
    AsfFile file;
    std::string why;
    HRESULT hr = file.Open(m_path, why);
    if (FAILED(hr))
        return hr;
    // No percentage equals this value, so even a first 0 is reported.
    DWORD reported = ~0u;
    auto progress = [&](int percent) {
        if (m_cancel)
            return false;
        // The file is read once and written once: the reading is the first nine tenths.
        DWORD value = static_cast<DWORD>(percent * 9 / 10);
        // 50 and 51 percent read both give 45, which is reported once; 52 gives 46.
        if (value != reported) {
            reported = value;
            Report(WMT_INDEX_PROGRESS, S_OK, &value);
        }
        return true;
    };
    std::vector<uint8_t> index, parameters;
    if (m_type == WMT_IT_FRAME_NUMBERS)
        hr = BuildFrameIndex(file, m_stream, m_frameInterval, m_indexType, progress, index, parameters, why);
    else
        hr = BuildTimeIndex(file, m_timeInterval, progress, index, why);
    if (FAILED(hr))
        return hr;
    // The last look at the flag. A Cancel that comes during the rewriting has no effect on the
    // result.
    if (m_cancel)
        return E_ABORT;
    hr = file.Rewrite(parameters, false, index, why);
    if (FAILED(hr))
        return hr;
    DWORD all = 100;
    // Reading ends at 90, so 100 is reported only after the file has been rewritten.
    Report(WMT_INDEX_PROGRESS, S_OK, &all);
    return S_OK;
}
