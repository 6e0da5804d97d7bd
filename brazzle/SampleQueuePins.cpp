#include "SampleQueuePins.h"

#include <dvdmedia.h>

#include <cmath>
#include <cstring>

#include "SwfWriterFilter.h"
#include "VideoReader.h"

namespace
{

const size_t kQueueLimit = 100;
// How long the worker waits for the next picture before it takes the stream for
// ended. Decoding under load can stall for a moment; a stall is not the end.
const int kPictureTries = 1000;
const DWORD kPictureWaitMs = 10;

} // namespace

CGenericInputPin::CGenericInputPin(LPCTSTR objectName, CSwfWriterFilter* filter, CCritSec* lock, HRESULT* phr,
                                   LPCWSTR pinName)
    : CBaseInputPin(objectName, filter, lock, phr, pinName), m_writer(filter), m_notFull(TRUE, phr),
      m_notEmpty(TRUE, phr)
{
}

std::vector<BYTE> CGenericInputPin::Buffer(size_t size)
{
    std::vector<BYTE> buffer;
    {
        CAutoLock lock(&m_queueLock);
        if (!m_spare.empty()) {
            buffer.swap(m_spare.back());
            m_spare.pop_back();
        }
    }
    buffer.resize(size);
    return buffer;
}

void CGenericInputPin::Recycle(std::vector<BYTE>&& buffer)
{
    CAutoLock lock(&m_queueLock);
    if (buffer.capacity() && m_spare.size() < kQueueLimit / 4)
        m_spare.push_back(std::move(buffer));
}

HRESULT CGenericInputPin::MakeItem(IMediaSample* sample, QueueItem& item, size_t head)
{
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    BYTE* data = nullptr;
    if (FAILED(sample->GetPointer(&data)) || !data)
        return S_FALSE; // dropped
    long length = sample->GetActualDataLength();
    size_t bytes = length > 0 ? static_cast<size_t>(length) : 0;
    item.data = Buffer(head + bytes);
    item.head = head;
    std::memcpy(item.data.data() + head, data, bytes);
    if (sample->IsSyncPoint() == S_OK)
        item.flags |= ItemSyncPoint;
    if (m_mt.majortype == MEDIATYPE_Audio && !m_mt.bTemporalCompression)
        item.flags |= ItemSyncPoint;
    REFERENCE_TIME start, stop;
    if (sample->GetTime(&start, &stop) == S_OK) {
        item.start = start;
        item.stop = stop;
        item.flags |= ItemTimesValid;
        if ((item.flags & ItemSyncPoint) && start < m_latestStart)
            item.flags = (item.flags & ~ItemSyncPoint) | ItemSyncWithdrawn;
        if (start > m_latestStart)
            m_latestStart = start;
    } else if (item.flags & ItemSyncPoint) {
        item.flags = (item.flags & ~ItemSyncPoint) | ItemSyncWithdrawn;
    }
    if (sample->IsDiscontinuity() == S_OK)
        item.flags |= ItemDiscontinuity;
    item.sequence = m_nextSequence++;
    return S_OK;
}

bool CGenericInputPin::IsFull()
{
    CAutoLock lock(&m_queueLock);
    return m_full;
}

void CGenericInputPin::Append(QueueItem&& item)
{
    // Waits in steps of a millisecond, woken as soon as the worker makes room.
    for (int i = 0; i < 1000 && !IsStopped() && !IsFlushing() && IsFull(); ++i)
        m_notFull.Wait(1);
    if (IsStopped() || IsFlushing())
        return;
    CAutoLock lock(&m_queueLock);
    m_queue.push_back(std::move(item));
    if (m_queue.size() == 1)
        m_notEmpty.Set();
    if (m_queue.size() >= kQueueLimit && !m_full) {
        m_full = true;
        m_notFull.Reset();
    }
}

STDMETHODIMP CGenericInputPin::Receive(IMediaSample* sample)
{
    CAutoLock lock(&m_receiveLock);
    QueueItem item;
    HRESULT hr = MakeItem(sample, item);
    if (hr == S_OK)
        Append(std::move(item));
    return hr == S_FALSE ? S_OK : hr;
}

STDMETHODIMP CGenericInputPin::EndOfStream()
{
    CAutoLock lock(&m_receiveLock);
    QueueItem item;
    item.flags = ItemEndOfStream;
    item.sequence = m_nextSequence++;
    Append(std::move(item));
    return S_OK; // the run ends when the writer has closed its file, not by an event
}

STDMETHODIMP CGenericInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    CAutoLock lock(&m_receiveLock);
    return CBaseInputPin::NewSegment(start, stop, rate);
}

HRESULT CGenericInputPin::Active()
{
    CAutoLock lock(&m_queueLock);
    m_latestStart = kNoTime;
    m_position = kNoTime;
    m_nextSequence = 0;
    m_full = false;
    m_notFull.Set();
    m_notEmpty.Reset();
    return CBaseInputPin::Active();
}

HRESULT CGenericInputPin::Inactive()
{
    {
        CAutoLock lock(&m_queueLock);
        m_queue.clear();
        m_full = false;
        m_notFull.Set();
        m_notEmpty.Set(); // a waiting worker sees the pin stopped
    }
    return CBaseInputPin::Inactive();
}

bool CGenericInputPin::Take(QueueItem& item)
{
    CAutoLock lock(&m_queueLock);
    if (m_queue.empty())
        return false;
    item = std::move(m_queue.front());
    m_queue.pop_front();
    if (!(item.flags & ItemEndOfStream))
        m_position = item.start;
    if (m_queue.empty())
        m_notEmpty.Reset();
    if (m_full && m_queue.size() < kQueueLimit) {
        m_full = false;
        m_notFull.Set();
    }
    return true;
}

bool CGenericInputPin::TakeWaiting(QueueItem& item, int tries, DWORD pauseMs)
{
    // Each try waits its pause at most, and ends as soon as an item comes.
    for (int i = 0; i < tries; ++i) {
        if (Take(item))
            return true;
        if (IsStopped())
            return false;
        m_notEmpty.Wait(pauseMs);
    }
    return false;
}

REFERENCE_TIME CGenericInputPin::Position()
{
    CAutoLock lock(&m_queueLock);
    return m_position;
}

bool CGenericInputPin::HasReceived()
{
    CAutoLock lock(&m_queueLock);
    return m_nextSequence > 0;
}

// Video: RGB24 pictures.

CVideoInputPin::CVideoInputPin(CSwfWriterFilter* filter, CCritSec* lock, HRESULT* phr)
    : CGenericInputPin(TEXT("Video input"), filter, lock, phr, L"Video")
{
}

HRESULT CVideoInputPin::CheckMediaType(const CMediaType* type)
{
    return type && type->majortype == MEDIATYPE_Video && type->subtype == MEDIASUBTYPE_RGB24 ? S_OK : S_FALSE;
}

HRESULT CVideoInputPin::SetMediaType(const CMediaType* type)
{
    HRESULT hr = CGenericInputPin::SetMediaType(type);
    if (FAILED(hr))
        return hr;
    m_header = {};
    m_averageTimePerFrame = 0;
    if (type->formattype == FORMAT_VideoInfo && type->cbFormat >= sizeof(VIDEOINFOHEADER)) {
        auto* vih = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
        m_header = vih->bmiHeader;
        m_averageTimePerFrame = vih->AvgTimePerFrame;
    } else if (type->formattype == FORMAT_VideoInfo2 && type->cbFormat >= sizeof(VIDEOINFOHEADER2)) {
        auto* vih = reinterpret_cast<const VIDEOINFOHEADER2*>(type->pbFormat);
        m_header = vih->bmiHeader;
        m_averageTimePerFrame = vih->AvgTimePerFrame;
    }
    return S_OK;
}

HRESULT CVideoInputPin::BreakConnect()
{
    CAutoLock lock(&m_queueLock);
    m_header = {};
    m_frameRate = 0;
    m_previousStart = 0;
    m_shown = QueueItem();
    return CGenericInputPin::BreakConnect();
}

STDMETHODIMP CVideoInputPin::Receive(IMediaSample* sample)
{
    CAutoLock lock(&m_receiveLock);
    QueueItem item;
    HRESULT hr = MakeItem(sample, item, sizeof(BITMAPINFOHEADER));
    if (hr != S_OK)
        return hr == S_FALSE ? S_OK : hr;
    // A gap in the times repeats the picture, so that the movie keeps the source's pace.
    long repeat = 1;
    double rate = FrameRate();
    if (rate >= 0.0001 && (item.flags & ItemTimesValid)) {
        double ms = static_cast<double>((item.start - m_previousStart) / 10000);
        repeat = static_cast<long>(std::floor(ms / (1000.0 / rate) + 0.5));
    }
    if (item.flags & ItemTimesValid)
        m_previousStart = item.start;
    std::vector<BYTE> copy;
    if (repeat > 1)
        copy = item.data;
    Append(std::move(item));
    for (long i = 1; i < repeat && !IsStopped(); ++i) {
        QueueItem again;
        again.data = copy;
        again.head = sizeof(BITMAPINFOHEADER);
        again.start = kNoTime;
        again.stop = kNoTime;
        again.sequence = m_nextSequence++;
        Append(std::move(again));
    }
    return S_OK;
}

void CVideoInputPin::MeasureFrameRate()
{
    CAutoLock lock(&m_queueLock);
    if (m_frameRate >= 0.0001)
        return;
    if (!m_queue.empty()) {
        const QueueItem& first = m_queue.front();
        if ((first.flags & ItemTimesValid) && first.stop > first.start) {
            m_frameRate = 10000000.0 / static_cast<double>(first.stop - first.start);
            return;
        }
        // Samples without a stop time: the connection's average, or the distance to the next.
        if (m_averageTimePerFrame > 0) {
            m_frameRate = 10000000.0 / static_cast<double>(m_averageTimePerFrame);
            return;
        }
        if (m_queue.size() >= 2 && (first.flags & ItemTimesValid) && (m_queue[1].flags & ItemTimesValid) &&
            m_queue[1].start > first.start)
            m_frameRate = 10000000.0 / static_cast<double>(m_queue[1].start - first.start);
    }
}

double CVideoInputPin::FrameRate()
{
    CAutoLock lock(&m_queueLock);
    return m_frameRate;
}

bool CVideoInputPin::EndedEmpty()
{
    CAutoLock lock(&m_queueLock);
    return !m_queue.empty() && (m_queue.front().flags & ItemEndOfStream);
}

const BYTE* CVideoInputPin::NextPicture(size_t& size)
{
    if (!m_shown.data.empty())
        Recycle(std::move(m_shown.data));
    m_shown = QueueItem();
    if (!TakeWaiting(m_shown, kPictureTries, kPictureWaitMs) || (m_shown.flags & ItemEndOfStream))
        return nullptr;
    uint64_t height = m_header.biHeight < 0 ? 0 - static_cast<uint64_t>(m_header.biHeight) : m_header.biHeight;
    uint64_t pitch = (static_cast<uint64_t>(m_header.biWidth) * 24 + 31) / 32 * 4;
    if (m_header.biWidth <= 0 || height == 0 || pitch * height > kMaxSourcePixels * 4)
        return nullptr;
    size_t image = static_cast<size_t>(pitch * height);
    // The header goes into the room kept in front of the sample's bytes; a short
    // sample gives what it holds, and the rest of the picture stays black.
    std::vector<BYTE>& data = m_shown.data;
    data.resize(sizeof m_header + image); // added bytes are zeros
    BITMAPINFOHEADER header = m_header;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(image);
    std::memcpy(data.data(), &header, sizeof header);
    size = data.size();
    return data.data();
}

// Sound: PCM.

CAudioInputPin::CAudioInputPin(CSwfWriterFilter* filter, CCritSec* lock, HRESULT* phr)
    : CGenericInputPin(TEXT("Audio input"), filter, lock, phr, L"Audio")
{
}

HRESULT CAudioInputPin::CheckMediaType(const CMediaType* type)
{
    if (!type || type->formattype != FORMAT_WaveFormatEx || type->cbFormat < sizeof(PCMWAVEFORMAT))
        return S_FALSE;
    // PCM, and only of the channels, rates and sample sizes a movie can take: other sound
    // stays out of the graph instead of streaming into a pin that drops it.
    WAVEFORMATEX wave = {};
    std::memcpy(&wave, type->pbFormat, std::min<size_t>(type->cbFormat, sizeof wave));
    return SoundFormatUsable(wave) ? S_OK : S_FALSE;
}

HRESULT CAudioInputPin::SetMediaType(const CMediaType* type)
{
    HRESULT hr = CGenericInputPin::SetMediaType(type);
    if (FAILED(hr))
        return hr;
    m_wave = {};
    std::memcpy(&m_wave, type->pbFormat, std::min<size_t>(type->cbFormat, sizeof m_wave));
    return S_OK;
}

HRESULT CAudioInputPin::BreakConnect()
{
    m_wave = {};
    m_current = QueueItem();
    m_haveCurrent = false;
    m_offset = 0;
    return CGenericInputPin::BreakConnect();
}

STDMETHODIMP CAudioInputPin::Receive(IMediaSample* sample)
{
    if (SoundFormatUsable(m_wave))
        return CGenericInputPin::Receive(sample);
    CAutoLock lock(&m_receiveLock);
    HRESULT hr = CBaseInputPin::Receive(sample);
    return hr == S_FALSE ? S_OK : hr;
}

long CAudioInputPin::Read(void* buffer, long bytes)
{
    int channels = m_wave.nChannels, sampleBytes = m_wave.wBitsPerSample / 8;
    if (channels <= 0 || sampleBytes <= 0)
        return 0;
    size_t wanted = static_cast<size_t>(bytes / (channels * 2)) * static_cast<size_t>(channels * sampleBytes);
    if (!m_haveCurrent) {
        if (!TakeWaiting(m_current, 100, 10))
            return 0;
        m_haveCurrent = true;
        m_offset = 0;
    }
    BYTE* out = static_cast<BYTE*>(buffer);
    size_t copied = 0;
    while (copied < wanted) {
        if (m_current.flags & ItemEndOfStream)
            break;
        size_t n = std::min(wanted - copied, m_current.data.size() - m_offset);
        std::memcpy(out + copied, m_current.data.data() + m_offset, n);
        copied += n;
        m_offset += n;
        if (m_offset >= m_current.data.size()) {
            Recycle(std::move(m_current.data));
            if (!Take(m_current)) {
                m_haveCurrent = false;
                break;
            }
            m_offset = 0;
        }
    }
    return static_cast<long>(copied);
}
