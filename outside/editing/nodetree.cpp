// A composition (a group is one): its virtual tracks, tracks and compositions by priority.
#include "timeline.h"

namespace
{

// Objects of a kind below a node, and the same with the compositions on the way.
void CountOfType(const CTimelineNode* pNode, TIMELINE_MAJOR_TYPE type, LONG* pCount, LONG* pComps)
{
    // Goes down through children of every kind, and pNode itself is not counted. A composition
    // with two tracks and a nested composition holding one more gives 3 tracks and 1 composition,
    // which GetCountOfType reports as 3 and 4.
    for (const CTimelineNode* pChild : pNode->Children()) {
        if (pChild->Type() == type)
            ++*pCount;
        if (pChild->Type() == TIMELINE_MAJOR_TYPE_COMPOSITE)
            ++*pComps;
        CountOfType(pChild, type, pCount, pComps);
    }
}

} // namespace

STDMETHODIMP CTimelineNode::VTrackInsBefore(IAMTimelineObj* pVirtualTrack, LONG priority)
{
    CTimelineNode* pTrack = From(pVirtualTrack);
    if (!pTrack || !pTrack->IsVirtualTrack() || pTrack->Timeline() != m_pTimeline)
        return E_INVALIDARG;
    if (pTrack->m_pParent)
        return E_INVALIDARG; // already in a composition
    // Refuses to put a composition under itself or under one of its own descendants. Such a loop
    // would make the recursive walks, such as CountOfType, run without end.
    for (const CTimelineNode* pUp = this; pUp; pUp = pUp->m_pParent)
        if (pUp == pTrack)
            return E_INVALIDARG;
    // A negative priority means the last place.
    const size_t index = priority < 0 ? m_children.size() : static_cast<size_t>(priority);
    AttachChild(pTrack, index);
    return S_OK;
}

STDMETHODIMP CTimelineNode::VTrackSwapPriorities(LONG a, LONG b)
{
    const LONG count = static_cast<LONG>(m_children.size());
    // Both positions must exist, since they index m_children directly.
    if (a < 0 || b < 0 || a >= count || b >= count)
        return E_INVALIDARG;
    // Priority is nothing but the position in the list, so exchanging the pointers is the whole
    // change.
    std::swap(m_children[a], m_children[b]);
    return S_OK;
}

STDMETHODIMP CTimelineNode::VTrackGetCount(LONG* pCount)
{
    if (!pCount)
        return E_POINTER;
    *pCount = static_cast<LONG>(m_children.size());
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetVTrack(IAMTimelineObj** ppVirtualTrack, LONG which)
{
    if (!ppVirtualTrack)
        return E_POINTER;
    *ppVirtualTrack = nullptr;
    // Valid priorities run from 0 to the count less one; the output is already null when this
    // fails.
    if (which < 0 || which >= static_cast<LONG>(m_children.size()))
        return E_INVALIDARG;
    return ReturnNode(m_children[which], ppVirtualTrack);
}

STDMETHODIMP CTimelineNode::GetCountOfType(LONG* pCount, LONG* pCountWithComps, TIMELINE_MAJOR_TYPE type)
{
    if (!pCount || !pCountWithComps)
        return E_POINTER;
    // Compositions are added on top of the asked type. Asking for compositions themselves
    // therefore counts each one twice in the second result.
    LONG count = 0, comps = 0;
    CountOfType(this, type, &count, &comps);
    *pCount = count;
    *pCountWithComps = count + comps;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetRecursiveLayerOfType(IAMTimelineObj**, REFERENCE_TIME, LONG*, TIMELINE_MAJOR_TYPE)
{
    return E_NOTIMPL;
}

STDMETHODIMP CTimelineNode::GetRecursiveLayerOfTypeI(IAMTimelineObj**, REFERENCE_TIME*, LONG*, TIMELINE_MAJOR_TYPE,
                                                     LONG)
{
    return E_NOTIMPL;
}

STDMETHODIMP CTimelineNode::GetNextVTrack(IAMTimelineObj* pVirtualTrack, IAMTimelineObj** ppNext)
{
    if (!ppNext)
        return E_POINTER;
    *ppNext = nullptr;
    // A null pVirtualTrack starts at priority 0. After that each call finds the given track by its
    // pointer and takes the one behind it; a track from elsewhere gives E_INVALIDARG.
    if (!pVirtualTrack)
        return ReturnNode(m_children.empty() ? nullptr : m_children.front(), ppNext);
    CTimelineNode* pTrack = From(pVirtualTrack);
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] == pTrack)
            return ReturnNode(i + 1 < m_children.size() ? m_children[i + 1] : nullptr, ppNext);
    return E_INVALIDARG;
}

STDMETHODIMP CTimelineNode::TrackGetPriority(LONG* pPriority)
{
    if (!pPriority)
        return E_POINTER;
    *pPriority = -1;
    // Without a parent there is no list to have a place in, and the caller is left with -1.
    if (!m_pParent)
        return E_UNEXPECTED;
    const std::vector<CTimelineNode*>& siblings = m_pParent->m_children;
    // The place is searched for on each call rather than stored, so inserting or swapping siblings
    // needs no renumbering.
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == this)
            *pPriority = static_cast<LONG>(i);
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetTrackDirty()
{
    return S_OK;
}
