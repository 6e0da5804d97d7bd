// The front end's sound pin: chunks of a tenth of a second of the group's PCM, every
// lane's sources resampled to the group's rate and mixed, silence where none sounds.
#include "frontend.h"

#include <cmath>

// Without a usable format in the plan m_format stays zero, the chunk length comes out as 0 and the
// pin reports VFW_E_TYPE_NOT_ACCEPTED, unless an earlier failure is already in phr.
CAudioGroupPin::CAudioGroupPin(HRESULT* phr, CFrontEnd* pFilter, const GroupPlan& plan, int nIndex, LPCWSTR pszName)
    : CGroupPin(phr, pFilter, plan, nIndex, pszName), m_format(), m_nChunk(0)
{
    if (plan.type.Format() && plan.type.FormatLength() >= sizeof(WAVEFORMAT) + sizeof(WORD))
        m_format = *reinterpret_cast<const WAVEFORMATEX*>(plan.type.Format());
    m_format.cbSize = 0;
    // Counted in sample frames, not bytes: 44100 Hz gives 4410.
    m_nChunk = static_cast<long>(m_format.nSamplesPerSec / 10);
    if (m_nChunk <= 0 && phr && SUCCEEDED(*phr))
        *phr = VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAudioGroupPin::DecideBufferSize(IMemAllocator* pAllocator, ALLOCATOR_PROPERTIES* pRequest)
{
    pRequest->cBuffers = 4;
    pRequest->cbBuffer = m_nChunk * m_format.nBlockAlign;
    if (pRequest->cbAlign <= 0)
        pRequest->cbAlign = 1;
    ALLOCATOR_PROPERTIES actual;
    HRESULT hr = pAllocator->SetProperties(pRequest, &actual);
    if (FAILED(hr))
        return hr;
    // An allocator may grant less than was asked, and FillBuffer needs room for a full chunk.
    return actual.cbBuffer < pRequest->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CAudioGroupPin::FillBuffer(IMediaSample* pSample)
{
    const double rate = m_format.nSamplesPerSec;
    const int channels = m_format.nChannels;
    // Times come from the sample's index, not from a running sum, so rounding never builds up.
    auto timeOf = [&](LONGLONG sample) { return m_rtFrom + std::llround(sample * 10000000.0 / rate); };
    // Samples before a time of the run.
    auto samplesTo = [&](REFERENCE_TIME time) {
        // Rounding up counts the samples that start before the time; the small subtraction keeps
        // floating-point noise from adding one at an exact boundary. At 44100 Hz, 1000000 units
        // after m_rtFrom give 4410.
        return static_cast<LONGLONG>(std::ceil((time - m_rtFrom) * rate / 10000000.0 - 1e-9));
    };
    const LONGLONG first = m_nUnit * m_nChunk;
    const LONGLONG total = samplesTo(m_rtTo);
    if (first >= total)
        return S_FALSE;
    // The last chunk may be short: with 10000 samples in total and chunks of 4410, the third holds
    // 1180.
    const long count = static_cast<long>(std::min<LONGLONG>(m_nChunk, total - first));
    const REFERENCE_TIME t0 = timeOf(first);
    if (!m_pFrontEnd->WaitForTurn(m_nIndex, t0 - m_rtFrom))
        return S_FALSE;
    BYTE* pData = nullptr;
    pSample->GetPointer(&pData);
    if (pSample->GetSize() < count * m_format.nBlockAlign)
        return E_UNEXPECTED;

    CloseEndedReaders(t0);
    // Starts as silence, which remains wherever no lane has a source.
    m_mix.assign(static_cast<size_t>(count) * channels, 0.0f);
    for (size_t lane = 0; lane < m_plan.lanes.size(); ++lane) {
        long i = 0;
        while (i < count) {
            const REFERENCE_TIME t = timeOf(first + i);
            const ClipSpan* pClip = m_plan.lanes[lane].At(t);
            if (!pClip) {
                const ClipSpan* pNext = m_plan.lanes[lane].NextAfter(t);
                // Skips the gap up to the next source in this lane, or the rest of the chunk if
                // none follows.
                i = pNext ? static_cast<long>(std::min<LONGLONG>(count, samplesTo(pNext->rtStart) - first)) : count;
                continue;
            }
            long end = static_cast<long>(std::min<LONGLONG>(count, samplesTo(pClip->rtStop) - first));
            // At least one sample is taken, so the loop always moves on.
            if (end <= i)
                end = i + 1; // rounding at the source's very end
            if (CClipReader* pReader = ReaderFor(lane, *pClip))
                pReader->MixInto(pClip->MediaAt(t), 10000000.0 / rate * pClip->Rate(), end - i,
                                 &m_mix[static_cast<size_t>(i) * channels], channels);
            i = end;
        }
    }
    WriteSound(m_mix.data(), static_cast<long>(m_mix.size()), m_format.wBitsPerSample, pData);

    pSample->SetActualDataLength(count * m_format.nBlockAlign);
    // The stop time is computed just as the next chunk's start will be, so consecutive chunks meet
    // without gap or overlap.
    REFERENCE_TIME start = t0 - m_rtFrom, stop = timeOf(first + count) - m_rtFrom;
    pSample->SetTime(&start, &stop);
    pSample->SetSyncPoint(TRUE);
    pSample->SetDiscontinuity(m_nUnit == 0);
    ++m_nUnit;
    return S_OK;
}
