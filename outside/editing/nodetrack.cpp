// A track: its sources in time order. A source placed over others replaces them where
// they overlap (cut, split in two, or removed); in the insert mode the later sources move
// on by the new source's length first.
#include "timeline.h"

#include <algorithm>
#include <cmath>

namespace
{

// Keeps a track's sources in time order while they are added, cut, split, moved and looked up.
// SrcAdd first frees the new source's range, through InsertSpace or ClearRange, and only then
// attaches it. The lookups walk m_children from the front and take the first match, so they rely
// on SortSources having run after the last change of start times. A split keeps the first part in
// the old node and puts the rest in a node from CloneSource. The REFTIME variants convert their
// seconds and forward to the REFERENCE_TIME methods.
REFERENCE_TIME MediaAt(const CTimelineNode* pSrc, REFERENCE_TIME time)
{
    return MediaTimeAt(pSrc->Start(), pSrc->Stop(), pSrc->MediaStart(), pSrc->MediaStop(), time);
}

} // namespace

void CTimelineNode::SortSources()
{
    // One node class serves several kinds. In a composition the position in m_children is the
    // priority, so sorting there by time would destroy it.
    if (m_type != TIMELINE_MAJOR_TYPE_TRACK)
        return;
    // Stable, so sources with equal starts keep their order in the list.
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const CTimelineNode* a, const CTimelineNode* b) { return a->m_rtStart < b->m_rtStart; });
}

CTimelineNode* CTimelineNode::CloneSource() const
{
    CTimelineNode* pCopy = m_pTimeline ? m_pTimeline->NewNode(TIMELINE_MAJOR_TYPE_SOURCE) : nullptr;
    // Null also covers a node without a timeline. On success the caller holds a reference, which
    // it drops once AttachChild has put the copy on the track.
    if (!pCopy)
        return nullptr;
    pCopy->m_rtStart = m_rtStart;
    pCopy->m_rtStop = m_rtStop;
    pCopy->m_rtMediaStart = m_rtMediaStart;
    pCopy->m_rtMediaStop = m_rtMediaStop;
    pCopy->m_rtMediaLength = m_rtMediaLength;
    pCopy->m_strMediaName = m_strMediaName;
    pCopy->m_nStream = m_nStream;
    pCopy->m_dDefaultFps = m_dDefaultFps;
    pCopy->m_nStretchMode = m_nStretchMode;
    pCopy->m_nUserId = m_nUserId;
    pCopy->m_strUserName = m_strUserName;
    pCopy->m_userData = m_userData;
    pCopy->m_bMuted = m_bMuted;
    return pCopy;
}

void CTimelineNode::ClearRange(REFERENCE_TIME start, REFERENCE_TIME stop)
{
    if (stop <= start)
        return;
    // Detaching and attaching change m_children, so both wait until the loop over it has ended.
    std::vector<CTimelineNode*> gone;
    std::vector<CTimelineNode*> added;
    for (CTimelineNode* pSrc : m_children) {
        // Ranges are half-open: a source that stops exactly at start, or starts exactly at stop,
        // is not touched.
        if (pSrc->m_rtStop <= start || pSrc->m_rtStart >= stop)
            continue;
        if (pSrc->m_rtStart >= start && pSrc->m_rtStop <= stop) {
            // Four cases follow: inside the range, across all of it, across its start, across its
            // stop. A source at 0..10 with 4..6 cleared takes the second case and leaves 0..4 and
            // 6..10.
            gone.push_back(pSrc);
        } else if (pSrc->m_rtStart < start && pSrc->m_rtStop > stop) {
            // Split: the part after the range becomes a source of its own.
            if (CTimelineNode* pTail = pSrc->CloneSource()) {
                // Must come before pSrc is cut below, because MediaAt works from the source's
                // present start, stop and media times. The tail keeps the old stop and media stop
                // from the clone.
                pTail->m_rtMediaStart = MediaAt(pSrc, stop);
                pTail->m_rtStart = stop;
                added.push_back(pTail);
            }
            // Media time first, then the timeline time: with m_rtStop already changed, MediaAt
            // would map through the shortened source.
            pSrc->m_rtMediaStop = MediaAt(pSrc, start);
            pSrc->m_rtStop = start;
        } else if (pSrc->m_rtStart < start) {
            pSrc->m_rtMediaStop = MediaAt(pSrc, start);
            pSrc->m_rtStop = start;
        } else {
            pSrc->m_rtMediaStart = MediaAt(pSrc, stop);
            pSrc->m_rtStart = stop;
        }
    }
    for (CTimelineNode* pSrc : gone)
        DetachChild(pSrc);
    for (CTimelineNode* pTail : added) {
        AttachChild(pTail, m_children.size());
        pTail->NonDelegatingRelease(); // the track holds it now
    }
    SortSources();
}

STDMETHODIMP CTimelineNode::SrcAdd(IAMTimelineObj* pSource)
{
    CTimelineNode* pSrc = From(pSource);
    // A source that already has a parent must be detached first, and nodes of another timeline are
    // refused.
    if (!pSrc || pSrc->m_type != TIMELINE_MAJOR_TYPE_SOURCE || pSrc->m_pParent || pSrc->m_pTimeline != m_pTimeline)
        return E_INVALIDARG;
    if (pSrc->m_rtStop <= pSrc->m_rtStart)
        return E_INVALIDARG;
    if (m_pTimeline && m_pTimeline->InsertMode() == TIMELINE_INSERT_MODE_INSERT)
        InsertSpace(pSrc->m_rtStart, pSrc->m_rtStop);
    else
        ClearRange(pSrc->m_rtStart, pSrc->m_rtStop);
    // The range is free by now, so appending and sorting is enough to put the source in its place.
    AttachChild(pSrc, m_children.size());
    SortSources();
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetNextSrc(IAMTimelineObj** ppSrc, REFERENCE_TIME* pInOut)
{
    if (!ppSrc || !pInOut)
        return E_POINTER;
    for (CTimelineNode* pSrc : m_children) {
        // The stop is handed back as the next search time, so a caller can walk the track by
        // passing it in again. With sources at 0..5 and 8..10, time 0 gives the first and 5, then
        // 5 gives the second and 10, then the result is S_FALSE.
        if (pSrc->m_rtStart >= *pInOut) {
            *pInOut = pSrc->m_rtStop;
            return ReturnNode(pSrc, ppSrc);
        }
    }
    *ppSrc = nullptr;
    return S_FALSE;
}

STDMETHODIMP CTimelineNode::GetNextSrc2(IAMTimelineObj** ppSrc, REFTIME* pInOut)
{
    if (!pInOut)
        return E_POINTER;
    REFERENCE_TIME time = UnitsOf(*pInOut);
    HRESULT hr = GetNextSrc(ppSrc, &time);
    *pInOut = static_cast<REFTIME>(time) / 10000000.0;
    return hr;
}

STDMETHODIMP CTimelineNode::MoveEverythingBy(REFERENCE_TIME start, REFERENCE_TIME moveBy)
{
    // All moves are checked before the first one is made, so a refused call leaves the track as it
    // was.
    for (CTimelineNode* pSrc : m_children) {
        if (pSrc->m_rtStart >= start && pSrc->m_rtStart + moveBy < 0)
            return E_INVALIDARG;
    }
    for (CTimelineNode* pSrc : m_children) {
        // A source that begins before start stays where it is, even when it reaches past start.
        if (pSrc->m_rtStart >= start) {
            pSrc->m_rtStart += moveBy;
            pSrc->m_rtStop += moveBy;
        }
    }
    // A negative move can carry sources in front of ones that stayed.
    SortSources();
    return S_OK;
}

STDMETHODIMP CTimelineNode::MoveEverythingBy2(REFTIME start, REFTIME moveBy)
{
    return MoveEverythingBy(UnitsOf(start), UnitsOf(moveBy));
}

STDMETHODIMP CTimelineNode::GetSourcesCount(LONG* pCount)
{
    if (!pCount)
        return E_POINTER;
    *pCount = static_cast<LONG>(m_children.size());
    return S_OK;
}

STDMETHODIMP CTimelineNode::AreYouBlank(LONG* pBlank)
{
    if (!pBlank)
        return E_POINTER;
    *pBlank = m_children.empty() ? 1 : 0;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetSrcAtTime(IAMTimelineObj** ppSrc, REFERENCE_TIME time, LONG direction)
{
    if (!ppSrc)
        return E_POINTER;
    for (CTimelineNode* pSrc : m_children) {
        // The stop is exclusive, so where two sources touch, the later one covers the shared time.
        const bool covers = pSrc->m_rtStart <= time && time < pSrc->m_rtStop;
        // DEXTERF_JUMP passes over the source under the time and takes the next start. With 0..5
        // and 8..10, a jump from 3 gives the second source; time 6 gives it for DEXTERF_FORWARDS
        // too.
        if (covers && direction != DEXTERF_JUMP)
            return ReturnNode(pSrc, ppSrc);
        if (pSrc->m_rtStart > time && (direction == DEXTERF_FORWARDS || direction == DEXTERF_JUMP))
            return ReturnNode(pSrc, ppSrc);
    }
    *ppSrc = nullptr;
    return S_FALSE;
}

STDMETHODIMP CTimelineNode::GetSrcAtTime2(IAMTimelineObj** ppSrc, REFTIME time, LONG direction)
{
    return GetSrcAtTime(ppSrc, UnitsOf(time), direction);
}

STDMETHODIMP CTimelineNode::InsertSpace(REFERENCE_TIME start, REFERENCE_TIME end)
{
    if (end <= start)
        return E_INVALIDARG;
    // A source across the start is split there, so that its second part moves on too.
    for (size_t i = 0; i < m_children.size(); ++i) {
        // Walked by index because AttachChild below adds to the list. The added tail starts
        // exactly at start, so it fails the next test and is not split again.
        CTimelineNode* pSrc = m_children[i];
        if (pSrc->m_rtStart < start && pSrc->m_rtStop > start) {
            if (CTimelineNode* pTail = pSrc->CloneSource()) {
                pTail->m_rtMediaStart = MediaAt(pSrc, start);
                pTail->m_rtStart = start;
                pSrc->m_rtMediaStop = pTail->m_rtMediaStart;
                pSrc->m_rtStop = start;
                AttachChild(pTail, m_children.size());
                pTail->NonDelegatingRelease();
            }
        }
    }
    // The tail starts at start and so moves with the later sources. Inserting 4..6 into a source
    // at 0..10 leaves 0..4 and 6..12.
    return MoveEverythingBy(start, end - start);
}

STDMETHODIMP CTimelineNode::InsertSpace2(REFTIME start, REFTIME end)
{
    return InsertSpace(UnitsOf(start), UnitsOf(end));
}

STDMETHODIMP CTimelineNode::ZeroBetween(REFERENCE_TIME start, REFERENCE_TIME end)
{
    if (end <= start)
        return E_INVALIDARG;
    // Leaves a gap: the sources after the range keep their times, unlike in InsertSpace.
    ClearRange(start, end);
    return S_OK;
}

STDMETHODIMP CTimelineNode::ZeroBetween2(REFTIME start, REFTIME end)
{
    return ZeroBetween(UnitsOf(start), UnitsOf(end));
}

STDMETHODIMP CTimelineNode::GetNextSrcEx(IAMTimelineObj* pLast, IAMTimelineObj** ppNext)
{
    if (!ppNext)
        return E_POINTER;
    *ppNext = nullptr;
    // A null pLast starts the walk at the earliest source; an object that is not on this track
    // gives E_INVALIDARG.
    if (!pLast)
        return ReturnNode(m_children.empty() ? nullptr : m_children.front(), ppNext);
    CTimelineNode* pSrc = From(pLast);
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] == pSrc)
            return ReturnNode(i + 1 < m_children.size() ? m_children[i + 1] : nullptr, ppNext);
    return E_INVALIDARG;
}
