// The front end's video pin: one frame of the group's type for each frame interval of
// the run, from the highest lane that shows a source then, black where none does.
#include "frontend.h"

#include <cmath>

CVideoGroupPin::CVideoGroupPin(HRESULT* phr, CFrontEnd* pFilter, const GroupPlan& plan, int nIndex, LPCWSTR pszName)
    : CGroupPin(phr, pFilter, plan, nIndex, pszName)
{
    if (!LayoutOf(plan.type, &m_layout) && phr && SUCCEEDED(*phr))
        *phr = VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CVideoGroupPin::DecideBufferSize(IMemAllocator* pAllocator, ALLOCATOR_PROPERTIES* pRequest)
{
    pRequest->cBuffers = 2;
    pRequest->cbBuffer = m_layout.nSize;
    if (pRequest->cbAlign <= 0)
        pRequest->cbAlign = 1;
    ALLOCATOR_PROPERTIES actual;
    HRESULT hr = pAllocator->SetProperties(pRequest, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < m_layout.nSize ? E_FAIL : S_OK;
}

HRESULT CVideoGroupPin::FillBuffer(IMediaSample* pSample)
{
    const double frame = 10000000.0 / m_plan.dFps;
    const REFERENCE_TIME t0 = m_rtFrom + std::llround(m_nUnit * frame);
    if (t0 >= m_rtTo)
        return S_FALSE;
    const REFERENCE_TIME t1 = std::min(m_rtFrom + std::llround((m_nUnit + 1) * frame), m_rtTo);
    if (!m_pFrontEnd->WaitForTurn(m_nIndex, t0 - m_rtFrom))
        return S_FALSE;
    BYTE* pData = nullptr;
    pSample->GetPointer(&pData);
    if (pSample->GetSize() < m_layout.nSize)
        return E_UNEXPECTED;

    CloseEndedReaders(t0);
    const Picture* pPicture = nullptr;
    for (size_t lane = m_plan.lanes.size(); lane-- > 0 && !pPicture;) {
        const ClipSpan* pClip = m_plan.lanes[lane].At(t0);
        if (!pClip)
            continue;
        if (CClipReader* pReader = ReaderFor(lane, *pClip)) {
            // The source frame nearest the time: half an output frame either way.
            const REFERENCE_TIME tolerance = std::llround(frame * pClip->Rate() / 2);
            pPicture = pReader->FrameAt(pClip->MediaAt(t0), tolerance);
        }
    }
    if (pPicture)
        WritePicture(*pPicture, m_layout, pData);
    else
        WriteBlack(m_layout, pData);

    pSample->SetActualDataLength(m_layout.nSize);
    REFERENCE_TIME start = t0 - m_rtFrom, stop = t1 - m_rtFrom;
    pSample->SetTime(&start, &stop);
    pSample->SetSyncPoint(TRUE);
    pSample->SetDiscontinuity(m_nUnit == 0);
    ++m_nUnit;
    return S_OK;
}
