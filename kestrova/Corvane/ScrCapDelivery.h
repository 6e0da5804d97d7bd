// The capture pin's delivery thread: the samples the streaming thread fills go downstream
// from a thread of their own, in order, so the next grab overlaps the work downstream (a
// codec compressing, the multiplexer writing to disk). With three buffers one is grabbed
// into, one waits and one is being delivered.
#pragma once

#include <streams.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class CScrCapDelivery
{
public:
    explicit CScrCapDelivery(CBaseOutputPin* pin) : m_pin(pin) {}
    ~CScrCapDelivery() { Stop(); }
    CScrCapDelivery(const CScrCapDelivery&) = delete;
    CScrCapDelivery& operator=(const CScrCapDelivery&) = delete;

    // Starts the thread (with the streaming thread) and ends it; samples still waiting
    // when it ends are dropped.
    void Start();
    void Stop();

    // A frame is begun while the stream state is running (2): FALSE, and nothing begun,
    // when it is not. A begun frame ends with Put, or with Cancel when it is not delivered.
    BOOL BeginFrame(volatile LONG* streamState);
    void Cancel();
    // Queues the sample (the queue takes a reference); NULL: the end of the stream, after
    // the samples before it.
    void Put(IMediaSample* sample);

    // S_OK while downstream has taken every sample, else its first refusal; Clear makes
    // a new start after a refusal.
    HRESULT Result();
    void Clear();
    // Waits, at most that long, until no frame is begun, queued or being delivered.
    BOOL WaitUntilDelivered(DWORD timeoutMs);

private:
    void Loop();

    CBaseOutputPin* m_pin;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<IMediaSample*> m_queue;
    int m_pending = 0; // begun, queued or being delivered
    bool m_quit = false;
    HRESULT m_result = S_OK;
};
