// The timeline object: its groups, the nodes it makes, and its defaults.
#include "timeline.h"

#include <new>

// Private interface id that NonDelegatingQueryInterface answers with the raw CTimeline pointer, so
// From can get from any interface pointer back to the class. It differs from IID_ITimelineNodeSelf
// in the last byte alone (0x11 against 0x10); the two must stay distinct, or a node could be cast
// to a timeline.
const IID IID_ITimelineSelf = {0x2c3e0f51, 0x8a47, 0x4d2b, {0xb6, 0xe3, 0x41, 0xd9, 0xc0, 0x7a, 0x5e, 0x11}};

CTimeline::CTimeline(LPUNKNOWN outer, HRESULT* phr) : CUnknown(TEXT("timeline"), outer, phr) {}

CTimeline::~CTimeline()
{
    // The groups go first because they are the only nodes the timeline holds references on. Nodes
    // still listed afterwards belong to other holders, so they are not released; they only lose
    // their back pointer, which would otherwise dangle.
    ClearAllGroups();
    for (CTimelineNode* pNode : m_nodes)
        pNode->ForgetTimeline();
}

CTimelineNode* CTimeline::NewNode(TIMELINE_MAJOR_TYPE type)
{
    // The id is used up even when Create fails, so ids start at 1 and do not repeat, but may have
    // gaps.
    CTimelineNode* pNode = CTimelineNode::Create(this, type, m_nNextGenId++);
    if (pNode)
        m_nodes.push_back(pNode);
    return pNode;
}

// Compares addresses without touching the node, so it works for one that is already being
// destroyed. A pointer that is not listed is ignored.
void CTimeline::NodeGone(CTimelineNode* pNode)
{
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if (*it == pNode) {
            m_nodes.erase(it);
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

CUnknown* CALLBACK CTimeline::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    CTimeline* pTimeline = new (std::nothrow) CTimeline(outer, phr);
    if (!pTimeline && phr)
        *phr = E_OUTOFMEMORY;
    return pTimeline;
}

CTimeline* CTimeline::From(IUnknown* pUnknown)
{
    CTimeline* pTimeline = nullptr;
    if (!pUnknown || FAILED(pUnknown->QueryInterface(IID_ITimelineSelf, reinterpret_cast<void**>(&pTimeline))))
        return nullptr;
    pTimeline->Release(); // the caller holds it through its own pointer
    return pTimeline;
}

HRESULT STDMETHODCALLTYPE CTimeline::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_ITimelineSelf)) {
        // The pointer handed out is the CTimeline address itself, not one of its interface bases,
        // since From casts the result straight back. AddRef counts on the outer object when
        // aggregated, and the Release in From undoes it the same way.
        AddRef();
        *ppv = this;
        return S_OK;
    }
    if (IsEqualIID(riid, IID_IAMTimeline))
        return GetInterface(static_cast<IAMTimeline*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// NULL gives -1 as well, since AddGroup never stores it. RemGroupFromList relies on this for
// objects that are not our nodes.
LONG CTimeline::GroupIndex(const CTimelineNode* pGroup) const
{
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i] == pGroup)
            return static_cast<LONG>(i);
    return -1;
}

STDMETHODIMP CTimeline::CreateEmptyNode(IAMTimelineObj** ppObj, TIMELINE_MAJOR_TYPE type)
{
    if (!ppObj)
        return E_POINTER;
    *ppObj = nullptr;
    switch (type) {
    case TIMELINE_MAJOR_TYPE_GROUP:
    case TIMELINE_MAJOR_TYPE_COMPOSITE:
    case TIMELINE_MAJOR_TYPE_TRACK:
    case TIMELINE_MAJOR_TYPE_SOURCE:
        break;
    case TIMELINE_MAJOR_TYPE_TRANSITION:
    case TIMELINE_MAJOR_TYPE_EFFECT:
        return E_NOTIMPL; // effects and transitions are not built
    default:
        return E_INVALIDARG;
    }
    // The one reference from NewNode passes to the caller. A new group is not part of the timeline
    // until AddGroup takes it.
    CTimelineNode* pNode = NewNode(type);
    if (!pNode)
        return E_OUTOFMEMORY;
    *ppObj = static_cast<IAMTimelineObj*>(pNode);
    return S_OK;
}

STDMETHODIMP CTimeline::AddGroup(IAMTimelineObj* pGroup)
{
    CTimelineNode* pNode = CTimelineNode::From(pGroup);
    if (!pNode || pNode->Type() != TIMELINE_MAJOR_TYPE_GROUP || pNode->Timeline() != this)
        return E_INVALIDARG;
    // A group may be listed only once: GroupIndex finds just the first entry, and each entry owns
    // a reference.
    if (GroupIndex(pNode) >= 0)
        return E_INVALIDARG;
    // This is the list's own reference, given back by RemGroupFromList or ClearAllGroups.
    pNode->NonDelegatingAddRef();
    m_groups.push_back(pNode);
    return S_OK;
}

STDMETHODIMP CTimeline::RemGroupFromList(IAMTimelineObj* pGroup)
{
    CTimelineNode* pNode = CTimelineNode::From(pGroup);
    const LONG index = GroupIndex(pNode);
    if (index < 0)
        return E_INVALIDARG;
    // The entry leaves the list before the release, which may destroy the node, so the list never
    // holds a dead pointer.
    m_groups.erase(m_groups.begin() + index);
    pNode->NonDelegatingRelease();
    return S_OK;
}

STDMETHODIMP CTimeline::GetGroup(IAMTimelineObj** ppGroup, LONG index)
{
    if (!ppGroup)
        return E_POINTER;
    *ppGroup = nullptr;
    if (index < 0 || index >= static_cast<LONG>(m_groups.size()))
        return E_INVALIDARG;
    // The caller gets a reference of its own, apart from the one the list keeps.
    m_groups[index]->NonDelegatingAddRef();
    *ppGroup = static_cast<IAMTimelineObj*>(m_groups[index]);
    return S_OK;
}

STDMETHODIMP CTimeline::GetGroupCount(LONG* pCount)
{
    if (!pCount)
        return E_POINTER;
    *pCount = static_cast<LONG>(m_groups.size());
    return S_OK;
}

STDMETHODIMP CTimeline::ClearAllGroups()
{
    std::vector<CTimelineNode*> groups;
    // Swapping empties the member before the first release, so code that runs while a node is
    // destroyed already sees a timeline without groups.
    groups.swap(m_groups);
    for (CTimelineNode* pGroup : groups)
        pGroup->NonDelegatingRelease();
    return S_OK;
}

STDMETHODIMP CTimeline::GetInsertMode(LONG* pMode)
{
    if (!pMode)
        return E_POINTER;
    *pMode = m_nInsertMode;
    return S_OK;
}

STDMETHODIMP CTimeline::SetInsertMode(LONG mode)
{
    if (mode != TIMELINE_INSERT_MODE_INSERT && mode != TIMELINE_INSERT_MODE_OVERLAY)
        return E_INVALIDARG;
    m_nInsertMode = mode;
    return S_OK;
}

STDMETHODIMP CTimeline::EnableTransitions(WINBOOL enabled)
{
    // Any nonzero value is stored as TRUE, so passing -1 reads back as 1.
    m_bTransitions = enabled ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CTimeline::TransitionsEnabled(WINBOOL* pEnabled)
{
    if (!pEnabled)
        return E_POINTER;
    *pEnabled = m_bTransitions;
    return S_OK;
}

STDMETHODIMP CTimeline::EnableEffects(WINBOOL enabled)
{
    m_bEffects = enabled ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CTimeline::EffectsEnabled(WINBOOL* pEnabled)
{
    if (!pEnabled)
        return E_POINTER;
    *pEnabled = m_bEffects;
    return S_OK;
}

STDMETHODIMP CTimeline::SetInterestRange(REFERENCE_TIME start, REFERENCE_TIME stop)
{
    m_rtInterestStart = start;
    m_rtInterestStop = stop;
    return S_OK;
}

STDMETHODIMP CTimeline::GetDuration(REFERENCE_TIME* pDuration)
{
    if (!pDuration)
        return E_POINTER;
    // The groups run side by side, so the longest one counts, not the sum: ends at 50000000 and
    // 80000000 give 80000000. Without groups the result is 0.
    REFERENCE_TIME duration = 0;
    for (const CTimelineNode* pGroup : m_groups)
        if (pGroup->ContentEnd() > duration)
            duration = pGroup->ContentEnd();
    *pDuration = duration;
    return S_OK;
}

STDMETHODIMP CTimeline::GetDuration2(double* pDuration)
{
    if (!pDuration)
        return E_POINTER;
    REFERENCE_TIME duration = 0;
    // The result can be ignored, as GetDuration fails only for a null pointer. 80000000 units of
    // 100 ns become 8.0 seconds.
    GetDuration(&duration);
    *pDuration = static_cast<double>(duration) / 10000000.0;
    return S_OK;
}

STDMETHODIMP CTimeline::SetDefaultFPS(double fps)
{
    // Written as !(fps > 0) so that NaN is refused too, along with 0 and negative rates. 1000
    // itself is still accepted.
    if (!(fps > 0) || fps > 1000)
        return E_INVALIDARG;
    m_dDefaultFps = fps;
    return S_OK;
}

STDMETHODIMP CTimeline::GetDefaultFPS(double* pFps)
{
    if (!pFps)
        return E_POINTER;
    *pFps = m_dDefaultFps;
    return S_OK;
}

// No dirty state is kept at this level: the answer is FALSE whatever has changed, and
// GetDirtyRange matches it with the empty range 0 to 0.
STDMETHODIMP CTimeline::IsDirty(WINBOOL* pDirty)
{
    if (!pDirty)
        return E_POINTER;
    *pDirty = FALSE;
    return S_OK;
}

STDMETHODIMP CTimeline::GetDirtyRange(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop)
{
    if (!pStart || !pStop)
        return E_POINTER;
    *pStart = *pStop = 0;
    return S_OK;
}

STDMETHODIMP CTimeline::GetCountOfType(LONG group, LONG* pCount, LONG* pCountWithComps, TIMELINE_MAJOR_TYPE type)
{
    if (!pCount || !pCountWithComps)
        return E_POINTER;
    // The index is checked here, and the counting is left to the group node. With two groups, 0
    // and 1 pass and 2 is refused.
    if (group < 0 || group >= static_cast<LONG>(m_groups.size()))
        return E_INVALIDARG;
    return m_groups[group]->GetCountOfType(pCount, pCountWithComps, type);
}

STDMETHODIMP CTimeline::ValidateSourceNames(LONG, IMediaLocator*, LONG_PTR)
{
    // Sources are looked for where their names say; the render engine reports a missing one.
    return S_OK;
}

STDMETHODIMP CTimeline::SetDefaultTransition(GUID* pGuid)
{
    if (!pGuid)
        return E_POINTER;
    m_defaultTransition = *pGuid;
    return S_OK;
}

STDMETHODIMP CTimeline::GetDefaultTransition(GUID* pGuid)
{
    if (!pGuid)
        return E_POINTER;
    *pGuid = m_defaultTransition;
    return S_OK;
}

STDMETHODIMP CTimeline::SetDefaultEffect(GUID* pGuid)
{
    if (!pGuid)
        return E_POINTER;
    m_defaultEffect = *pGuid;
    return S_OK;
}

STDMETHODIMP CTimeline::GetDefaultEffect(GUID* pGuid)
{
    if (!pGuid)
        return E_POINTER;
    *pGuid = m_defaultEffect;
    return S_OK;
}

STDMETHODIMP CTimeline::SetDefaultTransitionB(BSTR guid)
{
    // Writes the same field as SetDefaultTransition, so a value set as text can be read back as a
    // GUID and the other way round.
    return BstrToGuid(guid, &m_defaultTransition);
}

STDMETHODIMP CTimeline::GetDefaultTransitionB(BSTR* pGuid)
{
    return GuidToBstr(m_defaultTransition, pGuid);
}

STDMETHODIMP CTimeline::SetDefaultEffectB(BSTR guid)
{
    return BstrToGuid(guid, &m_defaultEffect);
}

STDMETHODIMP CTimeline::GetDefaultEffectB(BSTR* pGuid)
{
    // The text is a new BSTR, which the caller has to free.
    return GuidToBstr(m_defaultEffect, pGuid);
}
