// A clip source over a private filter graph: the system's source for the file and the
// splitter and decoders its graph builder finds, rendered into a grabbing sink that turns
// each decoded sample into a block and queues it. The graph runs without a clock, as fast
// as the queue is emptied.
#include "clipreader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>

namespace
{

// {2C3E0F51-8A47-4D2B-B6E3-41D9C07A5E20}
const CLSID CLSID_GrabSink = {0x2c3e0f51, 0x8a47, 0x4d2b, {0xb6, 0xe3, 0x41, 0xd9, 0xc0, 0x7a, 0x5e, 0x20}};
// In units of 100 ns, so about 66.7 ms or 15 pictures a second; used where a video type gives no
// frame time.
const REFERENCE_TIME DEFAULT_FRAME = 666667;

// Filled by the sink on the graph's streaming thread and emptied by the source on the reader's.
// Both hold it through a shared_ptr, so it lives until the last of them is gone. The blocks and
// the flags are touched under the lock.
struct BlockQueue {
    std::mutex lock;
    // One condition serves both directions: room for the sink; a block, the end or an abort for
    // the reader. So a change wakes all waiters, and each tests its own condition again.
    std::condition_variable changed;
    std::deque<ClipBlock> blocks;
    size_t nLimit = 4;
    bool bEnded = false;
    bool bAborted = false;
    // Unlike bAborted, which is final, this is cleared when the pin becomes active again or a
    // flush ends.
    bool bStopping = false;
};

class CGrabSink;

class CGrabPin : public CBaseInputPin
{
public:
    CGrabPin(CGrabSink* pSink, CCritSec* pLock, HRESULT* phr);

    HRESULT CheckMediaType(const CMediaType* pType) override;
    HRESULT SetMediaType(const CMediaType* pType) override;
    STDMETHODIMP Receive(IMediaSample* pSample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
    HRESULT Active() override;
    HRESULT Inactive() override;

    SoundFormat m_sound;

private:
    CGrabSink* m_pGrab;
    REFERENCE_TIME m_rtSegment = 0;
    // Where the next sample is expected to start, counted like sample times from the segment's
    // start.
    REFERENCE_TIME m_rtNext = 0;
    REFERENCE_TIME m_rtFrame = DEFAULT_FRAME;
};

class CGrabSink : public CBaseFilter, public IAMFilterMiscFlags
{
public:
    CGrabSink(bool bVideo, std::shared_ptr<BlockQueue> queue, HRESULT* phr)
        : CBaseFilter(TEXT("grab sink"), nullptr, &m_lock, CLSID_GrabSink), m_bVideo(bVideo), m_queue(std::move(queue)),
          m_pin(this, &m_lock, phr)
    {
    }

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IAMFilterMiscFlags))
            return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
        return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
    }
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }
    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? &m_pin : nullptr; }

    // Queues a block; waits while the queue is full. FALSE once the reader is gone or the
    // sink stops.
    bool Push(ClipBlock&& block)
    {
        BlockQueue& q = *m_queue;
        std::unique_lock<std::mutex> lock(q.lock);
        // This wait is what slows the graph down to the reader's pace: with a limit of 4, a fifth
        // picture stays here until Next takes one out.
        q.changed.wait(lock, [&q] { return q.blocks.size() < q.nLimit || q.bAborted || q.bStopping; });
        // Tested again after the wait, because a stop or an abort counts even when there is room;
        // the block is then dropped.
        if (q.bAborted || q.bStopping)
            return false;
        q.blocks.push_back(std::move(block));
        q.changed.notify_all();
        return true;
    }
    void SetStopping(bool bStopping)
    {
        std::lock_guard<std::mutex> lock(m_queue->lock);
        m_queue->bStopping = bStopping;
        m_queue->changed.notify_all();
    }
    void Ended()
    {
        std::lock_guard<std::mutex> lock(m_queue->lock);
        m_queue->bEnded = true;
        m_queue->changed.notify_all();
    }

    const bool m_bVideo;
    CGrabPin* Pin() { return &m_pin; }

private:
    CCritSec m_lock;
    std::shared_ptr<BlockQueue> m_queue;
    CGrabPin m_pin;
};

CGrabPin::CGrabPin(CGrabSink* pSink, CCritSec* pLock, HRESULT* phr)
    : CBaseInputPin(TEXT("grab pin"), pSink, pLock, phr, L"In"), m_pGrab(pSink)
{
}

HRESULT CGrabPin::CheckMediaType(const CMediaType* pType)
{
    SoundFormat format;
    // A sink takes one kind of stream, pictures or sound. S_FALSE refuses the type, so that the
    // graph builder goes on looking for a decoder that gives a readable one.
    if (m_pGrab->m_bVideo)
        return IsReadableVideoType(*pType) ? S_OK : S_FALSE;
    return ReadableSoundFormat(*pType, &format) ? S_OK : S_FALSE;
}

HRESULT CGrabPin::SetMediaType(const CMediaType* pType)
{
    HRESULT hr = CBaseInputPin::SetMediaType(pType);
    if (FAILED(hr))
        return hr;
    if (m_pGrab->m_bVideo) {
        // The frame time is looked for in a VIDEOINFOHEADER alone; a type with another format
        // block gets DEFAULT_FRAME.
        const VIDEOINFOHEADER* vih = IsEqualGUID(*pType->FormatType(), FORMAT_VideoInfo)
                                         ? reinterpret_cast<const VIDEOINFOHEADER*>(pType->Format())
                                         : nullptr;
        m_rtFrame = vih && vih->AvgTimePerFrame > 0 ? vih->AvgTimePerFrame : DEFAULT_FRAME;
    } else {
        ReadableSoundFormat(*pType, &m_sound);
    }
    return S_OK;
}

HRESULT CGrabPin::Active()
{
    // The stopping flag left by the last Inactive has to go before samples arrive, or Push would
    // turn each of them away.
    m_rtNext = 0;
    m_pGrab->SetStopping(false);
    return CBaseInputPin::Active();
}

HRESULT CGrabPin::Inactive()
{
    // A Receive waiting for room in the queue returns.
    m_pGrab->SetStopping(true);
    return CBaseInputPin::Inactive();
}

STDMETHODIMP CGrabPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    m_rtSegment = start;
    return CBaseInputPin::NewSegment(start, stop, rate);
}

STDMETHODIMP CGrabPin::Receive(IMediaSample* pSample)
{
    // The base class answers other than S_OK while the pin is flushing or stopped; such a sample
    // must not reach the queue.
    HRESULT hr = CBaseInputPin::Receive(pSample);
    if (hr != S_OK)
        return hr;
    BYTE* pData = nullptr;
    pSample->GetPointer(&pData);
    const long nLength = pSample->GetActualDataLength();
    REFERENCE_TIME start = 0, stop = 0;
    // A sample without a time follows directly on the one before it.
    if (FAILED(pSample->GetTime(&start, &stop)))
        start = m_rtNext;
    ClipBlock block;
    // Sample times count from the segment's start, the file time of a seek.
    block.rtStart = m_rtSegment + start;
    if (m_pGrab->m_bVideo) {
        if (!ConvertToPicture(m_mt, pData, nLength, &block.picture))
            return S_OK; // a frame shorter than its type: left out
        m_rtNext = start + m_rtFrame;
    } else {
        ReadSound(m_sound, pData, nLength, &block.sound);
        if (block.sound.empty())
            return S_OK;
        // Values are counted per channel first: 8820 values in 2 channels are 4410 per channel, at
        // 44100 a second 0.1 s, or 1000000 units.
        m_rtNext =
            start + static_cast<REFERENCE_TIME>(block.sound.size() / m_sound.nChannels * 10000000.0 / m_sound.nRate);
    }
    // S_FALSE tells the filter upstream to send no more.
    return m_pGrab->Push(std::move(block)) ? S_OK : S_FALSE;
}

STDMETHODIMP CGrabPin::EndOfStream()
{
    // The end is a flag and not a block, so it needs no room in the queue, and Next still hands
    // out what was queued before it.
    m_pGrab->Ended();
    return S_OK;
}

STDMETHODIMP CGrabPin::BeginFlush()
{
    // Comes before the base class's part, so that a Receive waiting in Push returns and does not
    // hold up the flush.
    m_pGrab->SetStopping(true);
    return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CGrabPin::EndFlush()
{
    m_pGrab->SetStopping(false);
    return CBaseInputPin::EndFlush();
}

class CGraphSource : public CClipSource
{
public:
    ~CGraphSource() override
    {
        // Lets go of a streaming thread waiting in Push before the graph is stopped, since
        // stopping has to wait for that thread.
        Abort();
        if (m_graph) {
            // Connected pins hold each other: the graph's filters are stopped and taken out.
            StopGraph(m_graph);
            for (const ComPtr<IBaseFilter>& f : GraphFilters(m_graph))
                m_graph->RemoveFilter(f);
        }
    }

    bool Next(ClipBlock* pBlock) override
    {
        BlockQueue& q = *m_queue;
        std::unique_lock<std::mutex> lock(q.lock);
        q.changed.wait(lock, [&q] { return !q.blocks.empty() || q.bEnded || q.bAborted; });
        // After an abort nothing more is handed out, even if blocks are left. After the end of the
        // stream FALSE comes only once the queue is empty.
        if (q.bAborted || q.blocks.empty())
            return false;
        *pBlock = std::move(q.blocks.front());
        q.blocks.pop_front();
        q.changed.notify_all();
        return true;
    }

    void Abort() override
    {
        std::lock_guard<std::mutex> lock(m_queue->lock);
        m_queue->bAborted = true;
        m_queue->changed.notify_all();
    }

    // For sound this is settled when the pin connects, so it can be asked for before the first
    // block is read.
    SoundFormat Format() const override { return m_pSink->Pin()->m_sound; }

    std::shared_ptr<BlockQueue> m_queue = std::make_shared<BlockQueue>();
    ComPtr<IGraphBuilder> m_graph;
    ComPtr<IMediaControl> m_control;
    CGrabSink* m_pSink = nullptr; // held by the graph
};

} // namespace

HRESULT OpenGraphSource(const std::wstring& strPath, bool bVideo, REFERENCE_TIME rtFrom, bool bStart,
                        std::unique_ptr<CClipSource>* pSource)
{
    std::unique_ptr<CGraphSource> source(new (std::nothrow) CGraphSource());
    if (!source)
        return E_OUTOFMEMORY;
    // About a second of sound, a few pictures.
    source->m_queue->nLimit = bVideo ? 4 : 16;
    HRESULT hr = source->m_graph.CoCreate(CLSID_FilterGraph);
    if (FAILED(hr))
        return hr;
    // The constructors write to hr only when they fail, so it must hold a success beforehand.
    hr = S_OK;
    CGrabSink* pSink = new (std::nothrow) CGrabSink(bVideo, source->m_queue, &hr);
    if (!pSink)
        return E_OUTOFMEMORY;
    // Takes hold of the sink before hr is tested, so that a sink whose construction failed is
    // released on return.
    ComPtr<IBaseFilter> sink(pSink);
    if (FAILED(hr))
        return hr;
    source->m_pSink = pSink;
    hr = source->m_graph->AddFilter(sink, L"Grab");
    if (FAILED(hr))
        return hr;
    ComPtr<IBaseFilter> file;
    hr = source->m_graph->AddSourceFilter(strPath.c_str(), L"Source", file.Out());
    if (FAILED(hr))
        return hr;

    // Every stream of the file is offered to the sink; the first of its kind connects.
    ComPtr<IFilterGraph2> graph2;
    hr = source->m_graph.QueryInterface(IID_IFilterGraph2, graph2);
    if (FAILED(hr))
        return hr;
    for (int n = 0; !pSink->Pin()->IsConnected(); ++n) {
        ComPtr<IPin> out = FindPin(file, PINDIR_OUTPUT, n);
        if (!out)
            break;
        // The flag keeps the graph from adding renderers of its own, such as a video window. The
        // result is not looked at, because a stream of the other kind is expected to fail: for a
        // sound sink, pin 0 with pictures fails and pin 1 with sound connects. The sink's
        // connection decides.
        graph2->RenderEx(out, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr);
    }
    if (!pSink->Pin()->IsConnected())
        return VFW_E_CANNOT_CONNECT;

    ComPtr<IMediaFilter> filter;
    if (SUCCEEDED(source->m_graph.QueryInterface(IID_IMediaFilter, filter)))
        filter->SetSyncSource(nullptr);
    if (rtFrom > 0) {
        ComPtr<IMediaSeeking> seeking;
        // A file that cannot seek is no error: it is read from where it starts, and the blocks'
        // times, built on the segment's start, show the reader where it is.
        if (SUCCEEDED(source->m_graph.QueryInterface(IID_IMediaSeeking, seeking)))
            seeking->SetPositions(&rtFrom, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    }
    hr = source->m_graph.QueryInterface(IID_IMediaControl, source->m_control);
    if (FAILED(hr))
        return hr;
    // Without bStart the graph stays connected but stopped: Format can be asked for, but nothing
    // is queued, so Next would wait until Abort.
    if (bStart) {
        hr = source->m_control->Run();
        if (FAILED(hr))
            return hr; // the source's destructor stops what did start
    }
    *pSource = std::move(source);
    return S_OK;
}
