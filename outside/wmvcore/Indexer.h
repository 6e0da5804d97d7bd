// The Windows Media indexer of the stand-in: adds a time index (the default) or a frame
// index to a finished ASF file on a thread of its own, telling the caller's status callback
// WMT_STARTED, the percentage (WMT_INDEX_PROGRESS with a DWORD) and, once, WMT_CLOSED with
// the outcome: S_OK, E_ABORT after Cancel, or the failure.
#pragma once

#include <streams.h>

#include <string>

#include "dsbase/wmformat.h"

class CWmIndexer : public CUnknown, public IWMIndexer2
{
public:
    CWmIndexer();
    ~CWmIndexer() override;
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    STDMETHODIMP StartIndexing(const WCHAR* url, IWMStatusCallback* callback, void* context) override;
    STDMETHODIMP Cancel() override;
    STDMETHODIMP Configure(WORD stream, WMT_INDEXER_TYPE type, void* interval, void* indexType) override;

private:
    static DWORD WINAPI ThreadMain(void* self);
    HRESULT Index();
    void Report(WMT_STATUS status, HRESULT hr, DWORD* value);
    void Join();

    CCritSec m_lock;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    volatile LONG m_cancel = 0;
    std::wstring m_path;
    IWMStatusCallback* m_callback = nullptr;
    void* m_context = nullptr;
    WORD m_stream = 0;
    WMT_INDEXER_TYPE m_type = WMT_IT_PRESENTATION_TIME;
    DWORD m_frameInterval = 1;       // frames between entries
    QWORD m_timeInterval = 30000000; // 100-ns units between entries
    WORD m_indexType = WMT_IT_NEAREST_CLEAN_POINT;
};
