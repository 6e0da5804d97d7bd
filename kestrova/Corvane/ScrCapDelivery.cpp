#include "ScrCapDelivery.h"

#include <chrono>

void CScrCapDelivery::Start()
{
    Stop();
    std::lock_guard<std::mutex> lock(m_lock);
    m_quit = false;
    m_result = S_OK;
    m_pending = 0;
    m_thread = std::thread([this] {
        // COM on this thread as on the streaming thread: downstream filters may need it.
        const HRESULT hr = CAMThread::CoInitializeHelper();
        Loop();
        if (SUCCEEDED(hr))
            CoUninitialize();
    });
}

void CScrCapDelivery::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_quit = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_lock);
    for (IMediaSample* sample : m_queue)
        if (sample)
            sample->Release();
    m_queue.clear();
    m_pending = 0;
}

BOOL CScrCapDelivery::BeginFrame(volatile LONG* streamState)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_pending;
    }
    // Counted first, then the state read: a pause that sets the state and then waits for
    // the deliveries either sees this frame or is seen by it.
    if (InterlockedCompareExchange(streamState, 0, 0) == 2)
        return TRUE;
    Cancel();
    return FALSE;
}

void CScrCapDelivery::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        --m_pending;
    }
    m_changed.notify_all();
}

void CScrCapDelivery::Put(IMediaSample* sample)
{
    if (sample)
        sample->AddRef();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!sample)
            ++m_pending; // the end of the stream counts as a delivery of its own
        m_queue.push_back(sample);
    }
    m_changed.notify_all();
}

HRESULT CScrCapDelivery::Result()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_result;
}

void CScrCapDelivery::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_result = S_OK;
}

BOOL CScrCapDelivery::WaitUntilDelivered(DWORD timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_pending == 0; });
}

void CScrCapDelivery::Loop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_quit || !m_queue.empty(); });
        if (m_quit)
            return;
        IMediaSample* sample = m_queue.front();
        m_queue.pop_front();
        // After a refusal nothing more goes down until the streaming thread starts anew.
        const bool deliver = m_result == S_OK;
        lock.unlock();
        HRESULT hr = S_OK;
        if (!sample)
            m_pin->DeliverEndOfStream();
        else if (deliver)
            hr = m_pin->Deliver(sample);
        if (sample)
            sample->Release();
        lock.lock();
        if (hr != S_OK && m_result == S_OK)
            m_result = hr;
        --m_pending;
        m_changed.notify_all();
    }
}
