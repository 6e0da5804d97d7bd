// A worker thread driven by requests: the controlling thread sends a request and
// waits for the worker's reply; the worker takes requests with GetRequest or looks
// for one with CheckRequest between pieces of work.
#pragma once

#include "dsbase/lock.h"

class CAMThread
{
public:
    explicit CAMThread(HRESULT* phr = nullptr);
    virtual ~CAMThread();
    CAMThread(const CAMThread&) = delete;
    CAMThread& operator=(const CAMThread&) = delete;

    // Starts the thread; FALSE when it already runs or cannot be created.
    BOOL Create();
    // Sends a request and waits for the reply (E_FAIL when there is no thread).
    DWORD CallWorker(DWORD param);
    // Waits for the thread to end and forgets it.
    void Close();
    BOOL ThreadExists() const { return m_hThread != nullptr; }

    // Worker side. The request stays signalled until Reply, so a worker may wait on
    // GetRequestHandle() without taking the request.
    DWORD GetRequest();
    BOOL CheckRequest(DWORD* param);
    void Reply(DWORD result);
    HANDLE GetRequestHandle() const { return m_EventSend; }
    DWORD GetRequestParam() const { return m_dwParam; }

    // Initialises COM (free-threaded) on the calling thread.
    static HRESULT CoInitializeHelper();

    CCritSec m_AccessLock; // serialises callers of CallWorker
    CCritSec m_WorkerLock; // for the worker's own use

protected:
    virtual DWORD ThreadProc() = 0;

    HANDLE m_hThread;

private:
    static DWORD WINAPI InitialThreadProc(LPVOID param);

    CAMEvent m_EventSend;
    CAMEvent m_EventComplete;
    DWORD m_dwParam;
    DWORD m_dwReturnVal;
};
