// The reads behind IAsyncReader on one open file: queued requests that a worker
// thread serves in order and WaitForNext hands back, and synchronous reads on the
// caller's thread. Every read names its own file position, so reads from several
// threads never disturb each other.
#pragma once

#include <streams.h>

#include <deque>

class CAsyncFileIo
{
public:
    CAsyncFileIo();
    // Ends the worker and releases the samples still queued or not yet collected.
    ~CAsyncFileIo();
    CAsyncFileIo(const CAsyncFileIo&) = delete;
    CAsyncFileIo& operator=(const CAsyncFileIo&) = delete;

    HRESULT Open(LPCWSTR name);
    BOOL IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }
    HANDLE File() const { return m_file; }

    HRESULT Length(LONGLONG* total, LONGLONG* available);
    // Reads up to length bytes at position: S_OK for all of them, S_FALSE when the
    // file ends first (done says how many were read).
    HRESULT Read(LONGLONG position, LONG length, BYTE* buffer, LONG* done);
    // Reads into the sample the bytes its times name (byte positions in reference
    // time units); a read cut short by the end of the file shortens the sample's
    // stop time and data length and gives S_FALSE.
    HRESULT ReadSample(IMediaSample* sample);

    // Queues a read into the sample; refused while flushing.
    HRESULT Request(IMediaSample* sample, DWORD_PTR user);
    // The next finished request, in the order of the requests. While flushing the
    // requests that were never read come back with VFW_E_WRONG_STATE, and once all
    // are back WaitForNext answers VFW_E_WRONG_STATE with no sample at once.
    HRESULT WaitForNext(DWORD timeoutMs, IMediaSample** sample, DWORD_PTR* user);
    // Cancels the queued requests and waits for a read in progress to finish.
    HRESULT BeginFlush();
    HRESULT EndFlush();

private:
    struct Item {
        IMediaSample* sample;
        DWORD_PTR user;
        HRESULT hr;
        ULONGLONG order; // requests are handed back in this order
    };

    static DWORD WINAPI ThreadMain(void* self);
    void Serve();
    HRESULT StartWorker();
    // With m_lock held: the done event is set while a request waits to be collected
    // or the reader flushes.
    void UpdateDoneEvent();

    HANDLE m_file;
    CCritSec m_lock; // the lists and flags below
    std::deque<Item> m_work;
    std::deque<Item> m_done;
    ULONGLONG m_requests; // requests taken so far
    bool m_flushing;
    bool m_exiting;
    HANDLE m_thread;
    HANDLE m_workEvent; // manual reset: set while there is work or the worker must end
    HANDLE m_doneEvent; // manual reset, see UpdateDoneEvent
    HANDLE m_idleEvent; // manual reset: set while the worker reads nothing
};
