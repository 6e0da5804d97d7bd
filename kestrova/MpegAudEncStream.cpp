// MpegAudEncStream.cpp: the MP3 encoder filter's streaming: input times and their jumps,
// encoding, and delivery as timed frames or as a byte stream.
#include "MpegAudEnc.h"

#include "dbg_util.h"

namespace
{
const REFERENCE_TIME RESYNC_THRESHOLD = 10000; // 1 ms
} // namespace

HRESULT CMpegAudEnc::StartStreaming()
{
    DbgTrace(3, "[CMpegAudEnc::StartStreaming]");
    CAutoLock lock(&m_csStream);
    WAVEFORMATEX input;
    MPEG_ENCODER_CONFIG config;
    if (!m_Encoder.GetInputType(&input))
        return E_UNEXPECTED;
    m_nBytesPerSample = input.nChannels * 2;
    DWORD rate = 0;
    if (m_bStreamOutput) {
        if (!m_Encoder.GetConfig(&config))
            return E_UNEXPECTED;
        rate = config.dwSampleRate;
    } else {
        const CMediaType& type = m_pOutput->CurrentMediaType();
        if (!type.Format() || type.FormatLength() < sizeof(WAVEFORMATEX))
            return E_UNEXPECTED;
        rate = reinterpret_cast<const WAVEFORMATEX*>(type.Format())->nSamplesPerSec;
    }
    if (!rate)
        return E_UNEXPECTED;
    m_nSamplesPerFrame = SamplesPerFrame(rate);
    m_rtFrameTime = MulDiv(10000000, m_nSamplesPerFrame, static_cast<int>(rate));

    m_nSamplesIn = m_nSamplesOut = 0;
    m_nBytePosition = 0;
    m_rtFrameStart = -1;
    m_rtEstimatedBase = 0;
    m_nBytesSinceBase = 0;
    m_nBytesPerSecond = input.nSamplesPerSec * m_nBytesPerSample;
    for (ResyncPoint& point : m_Resync)
        point.bApplied = true;
    m_nResyncIn = m_nResyncOut = 0;
    if (m_Encoder.GetConfig(&config)) {
        m_bSetDuration = config.bSetDuration != 0;
        m_bSampleOverlap = config.bSampleOverlap != 0;
    }
    HRESULT hr = m_Encoder.Open();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: could not open the encoder, hr=0x%08x", static_cast<unsigned>(hr));
        return hr;
    }
    m_bFinished = FALSE;
    return S_OK;
}

HRESULT CMpegAudEnc::StopStreaming()
{
    DbgTrace(3, "[CMpegAudEnc::StopStreaming]");
    CAutoLock lock(&m_csStream);
    m_Encoder.Close(m_bStreamOutput ? DownstreamStream().Get() : nullptr);
    return S_OK;
}

ComPtr<IStream> CMpegAudEnc::DownstreamStream() const
{
    ComPtr<IStream> stream;
    if (IPin* pPeer = m_pOutput ? m_pOutput->GetConnected() : nullptr)
        pPeer->QueryInterface(IID_IStream, stream.OutVoid());
    return stream;
}

void CMpegAudEnc::NoteInputTime(IMediaSample* sample, long length)
{
    REFERENCE_TIME start = 0, stop = 0;
    const bool bTimed = sample->GetTime(&start, &stop) != VFW_E_SAMPLE_TIME_NOT_SET;
    if (bTimed) {
        if (m_rtFrameStart < 0) {
            // The first frame starts with the first timed sample.
            m_rtFrameStart = m_rtEstimatedBase = start;
            m_nBytesSinceBase = 0;
        } else if (m_Resync[m_nResyncIn].bApplied) {
            const REFERENCE_TIME gap = start - EstimatedTime();
            if (gap > RESYNC_THRESHOLD || (m_bSampleOverlap && gap < -RESYNC_THRESHOLD)) {
                m_Resync[m_nResyncIn] = {m_nSamplesIn, gap, false};
                m_rtEstimatedBase += gap;
                m_nResyncIn = (m_nResyncIn + 1) % RESYNC_POINTS;
            }
        }
    }
    m_nBytesSinceBase += length;
    m_nSamplesIn += length / m_nBytesPerSample;
}

REFERENCE_TIME CMpegAudEnc::EstimatedTime() const
{
    // Counted in bytes, so that no rounding adds up over a long stream.
    return m_rtEstimatedBase + static_cast<REFERENCE_TIME>(m_nBytesSinceBase * 10000000.0 / m_nBytesPerSecond);
}

HRESULT CMpegAudEnc::Receive(IMediaSample* sample)
{
    CAutoLock lock(&m_csStream);
    BYTE* pData = nullptr;
    const long length = sample->GetActualDataLength();
    if (FAILED(sample->GetPointer(&pData)) || !pData || length <= 0 || m_bFinished)
        return S_OK;
    REFERENCE_TIME start = 0, stop = 0;
    if (SUCCEEDED(sample->GetTime(&start, &stop)) && start < 0)
        return S_OK;
    NoteInputTime(sample, length);

    long nDone = 0;
    while (nDone < length) {
        const int nTaken = m_Encoder.Encode(pData + nDone, static_cast<int>(length - nDone));
        HRESULT hr = DeliverWaiting();
        if (FAILED(hr))
            return hr;
        if (nTaken <= 0)
            break;
        nDone += nTaken;
    }
    return S_OK;
}

HRESULT CMpegAudEnc::NewOutputSample(ComPtr<IMediaSample>& out, BYTE** ppData)
{
    HRESULT hr = m_pOutput->GetDeliveryBuffer(out.Out(), nullptr, nullptr, 0);
    if (FAILED(hr))
        return hr;
    return out->GetPointer(ppData);
}

HRESULT CMpegAudEnc::DeliverFrames()
{
    if (m_rtFrameStart < 0)
        m_rtFrameStart = 0;
    const BYTE* pFrame = nullptr;
    int nLength = 0;
    while (m_Encoder.GetFrame(&pFrame, &nLength)) {
        ResyncPoint& point = m_Resync[m_nResyncOut];
        if (!point.bApplied && point.nSample <= m_nSamplesOut) {
            m_rtFrameStart += point.rtDelta;
            point.bApplied = true;
            m_nResyncOut = (m_nResyncOut + 1) % RESYNC_POINTS;
        }
        ComPtr<IMediaSample> out;
        BYTE* pDest = nullptr;
        HRESULT hr = NewOutputSample(out, &pDest);
        if (FAILED(hr))
            return hr;
        if (nLength > out->GetSize()) {
            DbgTrace(1, "  Error: an MP3 frame of %d bytes is larger than the buffer", nLength);
            return E_UNEXPECTED;
        }
        CopyMemory(pDest, pFrame, nLength);
        out->SetActualDataLength(nLength);
        out->SetSyncPoint(TRUE);
        REFERENCE_TIME rtStart = m_rtFrameStart;
        REFERENCE_TIME rtStop = rtStart + m_rtFrameTime;
        out->SetTime(&rtStart, m_bSetDuration ? &rtStop : nullptr);
        m_nSamplesOut += m_nSamplesPerFrame;
        m_rtFrameStart = rtStop;
        hr = m_pOutput->Deliver(out);
        if (hr != S_OK)
            return FAILED(hr) ? hr : S_OK;
    }
    return S_OK;
}

HRESULT CMpegAudEnc::DeliverBytes()
{
    int nWaiting = m_Encoder.WaitingBytes();
    if (!m_Encoder.IsFinished())
        nWaiting -= nWaiting % m_cbAlign;
    if (nWaiting <= 0)
        return S_OK;
    ComPtr<IMediaSample> out;
    BYTE* pDest = nullptr;
    HRESULT hr = NewOutputSample(out, &pDest);
    if (FAILED(hr))
        return hr;
    if (nWaiting > out->GetSize())
        nWaiting = out->GetSize();
    const int nTaken = m_Encoder.TakeBytes(pDest, nWaiting);
    // At the end the size is rounded up to the alignment; the rest of the buffer is zero.
    long nReported = nTaken;
    if (nReported % m_cbAlign) {
        const long nPadded = nReported + m_cbAlign - nReported % m_cbAlign;
        if (nPadded <= out->GetSize()) {
            ZeroMemory(pDest + nReported, nPadded - nReported);
            nReported = nPadded;
        }
    }
    out->SetActualDataLength(nReported);
    REFERENCE_TIME rtStart = m_nBytePosition;
    REFERENCE_TIME rtStop = m_nBytePosition + nReported;
    out->SetTime(&rtStart, &rtStop);
    m_nBytePosition += nTaken;
    hr = m_pOutput->Deliver(out);
    return FAILED(hr) ? hr : S_OK;
}

void CMpegAudEnc::SetStreamSize()
{
    if (!m_bStreamOutput)
        return;
    if (ComPtr<IStream> stream = DownstreamStream()) {
        ULARGE_INTEGER size;
        size.QuadPart = static_cast<ULONGLONG>(m_nBytePosition);
        stream->SetSize(size);
    }
}

HRESULT CMpegAudEnc::EndOfStream()
{
    DbgTrace(3, "[CMpegAudEnc::EndOfStream]");
    {
        CAutoLock lock(&m_csStream);
        m_Encoder.Finish();
        DeliverWaiting();
        SetStreamSize();
        m_Encoder.Close(m_bStreamOutput ? DownstreamStream().Get() : nullptr);
        m_bFinished = TRUE;
    }
    return CTransformFilter::EndOfStream();
}

HRESULT CMpegAudEnc::BeginFlush()
{
    DbgTrace(3, "[CMpegAudEnc::BeginFlush]");
    HRESULT hr = CTransformFilter::BeginFlush();
    if (FAILED(hr))
        return hr;
    CAutoLock lock(&m_csStream);
    m_Encoder.Finish();
    DeliverWaiting();
    SetStreamSize();
    m_rtFrameStart = -1;
    m_nBytePosition = 0;
    return S_OK;
}

HRESULT CMpegAudEnc::EndFlush()
{
    DbgTrace(3, "[CMpegAudEnc::EndFlush]");
    {
        // The flush ended the session: what comes after it (from a new position) starts a
        // new one, with counts of its own.
        CAutoLock lock(&m_csStream);
        if (IsActive()) {
            m_Encoder.Close(nullptr);
            m_nSamplesIn = m_nSamplesOut = 0;
            for (ResyncPoint& point : m_Resync)
                point.bApplied = true;
            m_nResyncIn = m_nResyncOut = 0;
            if (SUCCEEDED(m_Encoder.Open()))
                m_bFinished = FALSE;
        }
    }
    return CTransformFilter::EndFlush();
}
