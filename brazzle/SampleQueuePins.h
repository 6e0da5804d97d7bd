// The input pins of the SWF writer filter: every sample received is copied into a
// first-in first-out queue that the filter's worker thread reads.
#pragma once

#include <streams.h>

#include <deque>
#include <vector>

class CSwfWriterFilter;

// The most negative 64-bit time: "no time".
const REFERENCE_TIME kNoTime = static_cast<REFERENCE_TIME>(0x8000000000000000ull);

enum QueueItemFlags : DWORD {
    ItemTimesValid = 0x01,
    ItemSyncPoint = 0x02,
    ItemDiscontinuity = 0x04,
    ItemEndOfStream = 0x08, // carries no data
    ItemSyncWithdrawn = 0x10,
};

struct QueueItem {
    REFERENCE_TIME start = kNoTime, stop = kNoTime;
    // The sample's bytes, after `head` bytes kept free for a header in front of them.
    std::vector<BYTE> data;
    size_t head = 0;
    DWORD flags = 0;
    DWORD sequence = 0;
};

class CGenericInputPin : public CBaseInputPin
{
public:
    CGenericInputPin(LPCTSTR objectName, CSwfWriterFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName);

    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
    STDMETHODIMP ReceiveCanBlock() override { return S_FALSE; }
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    HRESULT Active() override;
    HRESULT Inactive() override;

    // The worker's side. Take gives the first item, if any; TakeWaiting tries again
    // after each pause, and gives up early when the filter stops.
    bool Take(QueueItem& item);
    bool TakeWaiting(QueueItem& item, int tries, DWORD pauseMs);
    // The start time of the item last taken; kNoTime before the first.
    REFERENCE_TIME Position();
    bool HasReceived();

    // Gives an item's buffer back for the next samples.
    void Recycle(std::vector<BYTE>&& buffer);

protected:
    // The common steps of receiving: the base checks and a copy of the sample, after
    // `head` free bytes.
    HRESULT MakeItem(IMediaSample* sample, QueueItem& item, size_t head = 0);
    // A buffer of this size, one given back when there is one (their memory stays mapped).
    std::vector<BYTE> Buffer(size_t size);
    // Waits (about a second at most) for room, then appends while the pin streams.
    void Append(QueueItem&& item);
    bool IsFull();

    CSwfWriterFilter* m_writer;
    CCritSec m_receiveLock;
    CCritSec m_queueLock;
    std::deque<QueueItem> m_queue;
    CAMEvent m_notFull, m_notEmpty; // both set and reset under the queue lock
    bool m_full = false;
    std::vector<std::vector<BYTE>> m_spare; // under the queue lock
    REFERENCE_TIME m_latestStart = kNoTime;
    REFERENCE_TIME m_position = kNoTime;
    DWORD m_nextSequence = 0;
};

class CVideoInputPin : public CGenericInputPin
{
public:
    CVideoInputPin(CSwfWriterFilter* filter, CCritSec* lock, HRESULT* phr);

    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT SetMediaType(const CMediaType* type) override;
    HRESULT BreakConnect() override;
    STDMETHODIMP Receive(IMediaSample* sample) override;

    // Measures the rate from the first queued sample's duration, leaving the sample
    // in the queue; 0 while nothing tells it yet.
    void MeasureFrameRate();
    double FrameRate();
    // True when the stream ended before any sample came.
    bool EndedEmpty();
    // The next picture as a packed bitmap (header, then pixels); nullptr when the
    // stream has ended or nothing came for the waiting time.
    const BYTE* NextPicture(size_t& size);
    const BITMAPINFOHEADER& Header() const { return m_header; }

private:
    double m_frameRate = 0;
    REFERENCE_TIME m_previousStart = 0;
    REFERENCE_TIME m_averageTimePerFrame = 0;
    BITMAPINFOHEADER m_header = {};
    QueueItem m_shown; // the item whose picture was handed out last
};

class CAudioInputPin : public CGenericInputPin
{
public:
    CAudioInputPin(CSwfWriterFilter* filter, CCritSec* lock, HRESULT* phr);

    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT SetMediaType(const CMediaType* type) override;
    HRESULT BreakConnect() override;
    // Sound of a format the movie cannot take is dropped here, so that it never
    // fills the queue that nobody reads.
    STDMETHODIMP Receive(IMediaSample* sample) override;

    // Copies the source bytes of up to bytes / 2 / channels sample frames (as 16-bit
    // samples would take `bytes`); returns the bytes copied, 0 at the end.
    long Read(void* buffer, long bytes);
    const WAVEFORMATEX& Format() const { return m_wave; }

private:
    WAVEFORMATEX m_wave = {};
    QueueItem m_current;
    bool m_haveCurrent = false;
    size_t m_offset = 0;
};
