// A source: the media file, the part of it (media times) that its timeline span shows,
// and the stream of the file it takes.
#include "timeline.h"

#include <cmath>

// Media times are positions within the file and are kept apart from the span on the timeline;
// setting one does not move the other.
STDMETHODIMP CTimelineNode::GetMediaTimes(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop)
{
    if (!pStart || !pStop)
        return E_POINTER;
    *pStart = m_rtMediaStart;
    *pStop = m_rtMediaStop;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetMediaTimes2(REFTIME* pStart, REFTIME* pStop)
{
    if (!pStart || !pStop)
        return E_POINTER;
    *pStart = SecondsOf(m_rtMediaStart);
    *pStop = SecondsOf(m_rtMediaStop);
    return S_OK;
}

STDMETHODIMP CTimelineNode::ModifyStopTime(REFERENCE_TIME stop)
{
    // A stop equal to the start is accepted. The timeline span stays as it was, so this can change
    // the playing rate that IsNormalRate judges.
    if (stop < m_rtMediaStart)
        return E_INVALIDARG;
    m_rtMediaStop = stop;
    return S_OK;
}

STDMETHODIMP CTimelineNode::ModifyStopTime2(REFTIME stop)
{
    return ModifyStopTime(UnitsOf(stop));
}

STDMETHODIMP CTimelineNode::FixMediaTimes(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop)
{
    // To frames of the source's own rate, when it was given one.
    if (pStart)
        *pStart = RoundToFrame(*pStart, m_dDefaultFps);
    // A rate of 0 leaves both times unchanged. At 25 frames a second, 1,000,000 becomes 800,000.
    // FixTimes differs in using the group's rate.
    if (pStop)
        *pStop = RoundToFrame(*pStop, m_dDefaultFps);
    return S_OK;
}

STDMETHODIMP CTimelineNode::FixMediaTimes2(REFTIME* pStart, REFTIME* pStop)
{
    return FixInSeconds(pStart, pStop, [this](REFERENCE_TIME* a, REFERENCE_TIME* b) { return FixMediaTimes(a, b); });
}

STDMETHODIMP CTimelineNode::SetMediaTimes(REFERENCE_TIME start, REFERENCE_TIME stop)
{
    // The stored media length plays no part here, so length and times can be set in either order.
    if (start < 0 || stop < start)
        return E_INVALIDARG;
    m_rtMediaStart = start;
    m_rtMediaStop = stop;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetMediaTimes2(REFTIME start, REFTIME stop)
{
    return SetMediaTimes(UnitsOf(start), UnitsOf(stop));
}

STDMETHODIMP CTimelineNode::SetMediaLength(REFERENCE_TIME length)
{
    // Zero is accepted; only a negative length is refused, and the earlier one then stays.
    if (length < 0)
        return E_INVALIDARG;
    m_rtMediaLength = length;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetMediaLength2(REFTIME length)
{
    return SetMediaLength(UnitsOf(length));
}

STDMETHODIMP CTimelineNode::GetMediaLength(REFERENCE_TIME* pLength)
{
    if (!pLength)
        return E_POINTER;
    *pLength = m_rtMediaLength;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetMediaLength2(REFTIME* pLength)
{
    if (!pLength)
        return E_POINTER;
    *pLength = SecondsOf(m_rtMediaLength);
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetMediaName(BSTR* pName)
{
    // With no name set, the caller gets an allocated empty string that it must free, not a null.
    if (!pName)
        return E_POINTER;
    *pName = SysAllocStringLen(m_strMediaName.c_str(), static_cast<UINT>(m_strMediaName.size()));
    return *pName ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CTimelineNode::SetMediaName(BSTR name)
{
    m_strMediaName = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
    return S_OK;
}

STDMETHODIMP CTimelineNode::SpliceWithNext(IAMTimelineObj*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CTimelineNode::GetStreamNumber(LONG* pNumber)
{
    if (!pNumber)
        return E_POINTER;
    *pNumber = m_nStream;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetStreamNumber(LONG number)
{
    // Only the sign is checked; the number is not compared with the streams the file has.
    if (number < 0)
        return E_INVALIDARG;
    m_nStream = number;
    return S_OK;
}

STDMETHODIMP CTimelineNode::IsNormalRate(WINBOOL* pNormal)
{
    // The two spans must match to the unit. Media 0 to 4 s shown at 10 to 14 s is normal; shown at
    // 10 to 12 s it runs at double speed and gives FALSE.
    if (!pNormal)
        return E_POINTER;
    *pNormal = (m_rtMediaStop - m_rtMediaStart) == (m_rtStop - m_rtStart) ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetDefaultFPS(double* pFps)
{
    if (!pFps)
        return E_POINTER;
    *pFps = m_dDefaultFps;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetDefaultFPS(double fps)
{
    if (fps < 0)
        return E_INVALIDARG;
    m_dDefaultFps = fps;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetStretchMode(int* pMode)
{
    if (!pMode)
        return E_POINTER;
    *pMode = m_nStretchMode;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetStretchMode(int mode)
{
    // Kept as given, for GetStretchMode to return.
    m_nStretchMode = mode;
    return S_OK;
}
