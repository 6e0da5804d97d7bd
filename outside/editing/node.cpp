// A timeline node: creation, its interfaces by kind, the times and fields every node has,
// and its place in the tree.
#include "timeline.h"

#include <cmath>
#include <cstring>
#include <new>

// Asking a node for this id yields the class pointer itself, not an interface. From uses it to
// tell this class's own nodes from any other COM object.
const IID IID_ITimelineNodeSelf = {0x2c3e0f51, 0x8a47, 0x4d2b, {0xb6, 0xe3, 0x41, 0xd9, 0xc0, 0x7a, 0x5e, 0x10}};

namespace
{

// Copies by length, so nulls inside the text survive. Empty text still gives an allocated BSTR,
// and a null result therefore means only that memory ran out.
HRESULT CopyBstr(const std::wstring& text, BSTR* pOut)
{
    if (!pOut)
        return E_POINTER;
    *pOut = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *pOut ? S_OK : E_OUTOFMEMORY;
}

} // namespace

HRESULT GuidToBstr(const GUID& guid, BSTR* pText)
{
    if (!pText)
        return E_POINTER;
    // The braced text form of a GUID is 38 characters, 39 with its terminator, so 40 is enough.
    WCHAR text[40];
    if (!StringFromGUID2(guid, text, 40))
        return E_FAIL;
    *pText = SysAllocString(text);
    return *pText ? S_OK : E_OUTOFMEMORY;
}

HRESULT BstrToGuid(BSTR text, GUID* pGuid)
{
    if (!text || !pGuid)
        return E_POINTER;
    return CLSIDFromString(text, pGuid) == NOERROR ? S_OK : E_INVALIDARG;
}

// The timeline and parent pointers are kept without taking a reference; a node owns only its
// children, so parent and child do not keep each other alive.
CTimelineNode::CTimelineNode(CTimeline* pTimeline, TIMELINE_MAJOR_TYPE type, LONG nGenId)
    : CUnknown(TEXT("timeline node"), nullptr), m_type(type), m_pTimeline(pTimeline), m_pParent(nullptr),
      m_nGenId(nGenId)
{
}

// The timeline is told first, while the node is still whole. Children that someone else still
// holds live on without a parent.
CTimelineNode::~CTimelineNode()
{
    if (m_pTimeline)
        m_pTimeline->NodeGone(this);
    for (CTimelineNode* pChild : m_children) {
        // Cleared before the release, because the release may delete the child, and a surviving
        // child must not point at a deleted parent.
        pChild->m_pParent = nullptr;
        pChild->NonDelegatingRelease();
    }
}

// Returns a node holding one reference that belongs to the caller, or null when memory runs out.
CTimelineNode* CTimelineNode::Create(CTimeline* pTimeline, TIMELINE_MAJOR_TYPE type, LONG nGenId)
{
    CTimelineNode* pNode = new (std::nothrow) CTimelineNode(pTimeline, type, nGenId);
    // A CUnknown starts with a count of zero, so the first reference has to be added by hand.
    if (pNode)
        pNode->NonDelegatingAddRef();
    return pNode;
}

// Gives a borrowed pointer, good only while the caller's own reference lasts. It is null for a
// null argument or for an object that does not answer the private id.
CTimelineNode* CTimelineNode::From(IUnknown* pUnknown)
{
    CTimelineNode* pNode = nullptr;
    if (!pUnknown || FAILED(pUnknown->QueryInterface(IID_ITimelineNodeSelf, reinterpret_cast<void**>(&pNode))))
        return nullptr;
    // The caller holds the node through its own pointer.
    pNode->NonDelegatingRelease();
    return pNode;
}

// One class implements the interfaces of every kind of node, and the kind decides which of them
// can be reached. A track asked for IAMTimelineSrc falls through to CUnknown, which refuses it.
HRESULT STDMETHODCALLTYPE CTimelineNode::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_ITimelineNodeSelf)) {
        // The reference is added directly because the result is the class pointer and not one of
        // its interface bases. From takes this reference away again.
        NonDelegatingAddRef();
        *ppv = this;
        return S_OK;
    }
    if (IsEqualIID(riid, IID_IAMTimelineObj))
        return GetInterface(static_cast<IAMTimelineObj*>(this), ppv);
    if (IsEqualIID(riid, IID_IAMTimelineGroup) && m_type == TIMELINE_MAJOR_TYPE_GROUP)
        return GetInterface(static_cast<IAMTimelineGroup*>(this), ppv);
    if (IsEqualIID(riid, IID_IAMTimelineComp) && IsComp())
        return GetInterface(static_cast<IAMTimelineComp*>(this), ppv);
    if (IsEqualIID(riid, IID_IAMTimelineTrack) && m_type == TIMELINE_MAJOR_TYPE_TRACK)
        return GetInterface(static_cast<IAMTimelineTrack*>(this), ppv);
    if (IsEqualIID(riid, IID_IAMTimelineVirtualTrack) && IsVirtualTrack())
        return GetInterface(static_cast<IAMTimelineVirtualTrack*>(this), ppv);
    if (IsEqualIID(riid, IID_IAMTimelineSrc) && m_type == TIMELINE_MAJOR_TYPE_SOURCE)
        return GetInterface(static_cast<IAMTimelineSrc*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// A missing node is S_FALSE with a null pointer. That is a success code, so callers must test the
// pointer as well. A node that is found comes back with a reference added.
HRESULT CTimelineNode::ReturnNode(CTimelineNode* pNode, IAMTimelineObj** ppObj) const
{
    if (!ppObj)
        return E_POINTER;
    *ppObj = pNode ? static_cast<IAMTimelineObj*>(pNode) : nullptr;
    if (!pNode)
        return S_FALSE;
    pNode->NonDelegatingAddRef();
    return S_OK;
}

// Rounds down to the start of the frame that holds the time. At 25 frames a second a frame is
// 400,000 units, so 1,000,000 is 2.5 frames and becomes 800,000. A rate of zero or less leaves the
// time as it is.
REFERENCE_TIME CTimelineNode::RoundToFrame(REFERENCE_TIME time, double fps)
{
    if (fps <= 0)
        return time;
    const double frame = 10000000.0 / fps;
    // The small addition keeps a time that is already on a frame from slipping back one. At 24
    // frames a second, frame 2 is stored as 833,333, which divides to 1.9999992; without the
    // addition it would become frame 1, at 416,667.
    return static_cast<REFERENCE_TIME>(std::llround(std::floor(time / frame + 1e-6) * frame));
}

// The latest stop of any source below this node, or 0 when there is none. Unlike GetStartStop, it
// also counts sources of zero length.
REFERENCE_TIME CTimelineNode::ContentEnd() const
{
    if (m_type == TIMELINE_MAJOR_TYPE_SOURCE)
        return m_rtStop;
    REFERENCE_TIME end = 0;
    for (const CTimelineNode* pChild : m_children)
        if (pChild->ContentEnd() > end)
            end = pChild->ContentEnd();
    return end;
}

// Drops the reference the list held, which may delete the child. A caller that goes on using the
// child needs a reference of its own.
BOOL CTimelineNode::DetachChild(CTimelineNode* pChild)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (*it == pChild) {
            // The entry goes before the release, so the list does not hold a deleted node while
            // the child's destructor runs.
            m_children.erase(it);
            pChild->m_pParent = nullptr;
            pChild->NonDelegatingRelease();
            return TRUE;
        }
    }
    return FALSE;
}

// The list takes its own reference. A former parent's list is not touched, so the node must be
// detached from it beforehand. An index past the end appends: 9 in a list of three becomes 3.
void CTimelineNode::AttachChild(CTimelineNode* pChild, size_t index)
{
    pChild->NonDelegatingAddRef();
    pChild->m_pParent = this;
    if (index > m_children.size())
        index = m_children.size();
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), pChild);
}

// ---- times

STDMETHODIMP CTimelineNode::GetStartStop(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop)
{
    if (!pStart || !pStop)
        return E_POINTER;
    if (m_type == TIMELINE_MAJOR_TYPE_SOURCE) {
        *pStart = m_rtStart;
        *pStop = m_rtStop;
        return S_OK;
    }
    // A container spans its contents: a group from 0, the others from their first source.
    REFERENCE_TIME start = -1, stop = 0;
    // A start of -1 means that no child with any length has been found yet. Sources at 2 to 5 s
    // and 7 to 9 s give a track 2 to 9 s, and the group above it 0 to 9 s. An empty container
    // gives 0 and 0.
    for (CTimelineNode* pChild : m_children) {
        REFERENCE_TIME childStart = 0, childStop = 0;
        pChild->GetStartStop(&childStart, &childStop);
        // An empty container reports 0 to 0; counting it would pull the start of this one to 0.
        if (childStop <= childStart)
            continue;
        if (start < 0 || childStart < start)
            start = childStart;
        if (childStop > stop)
            stop = childStop;
    }
    *pStart = m_type == TIMELINE_MAJOR_TYPE_GROUP || start < 0 ? 0 : start;
    *pStop = stop;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetStartStop2(REFTIME* pStart, REFTIME* pStop)
{
    if (!pStart || !pStop)
        return E_POINTER;
    REFERENCE_TIME start = 0, stop = 0;
    HRESULT hr = GetStartStop(&start, &stop);
    *pStart = SecondsOf(start);
    *pStop = SecondsOf(stop);
    return hr;
}

STDMETHODIMP CTimelineNode::FixTimes(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop)
{
    // To frames of the group's rate.
    const CTimelineNode* pGroup = this;
    while (pGroup && pGroup->m_type != TIMELINE_MAJOR_TYPE_GROUP)
        pGroup = pGroup->m_pParent;
    // A node outside any group uses the timeline's default rate. With no timeline either, the rate
    // is 0 and RoundToFrame changes nothing.
    const double fps = pGroup ? pGroup->OutputFps() : (m_pTimeline ? m_pTimeline->DefaultFps() : 0.0);
    if (pStart)
        *pStart = RoundToFrame(*pStart, fps);
    if (pStop)
        *pStop = RoundToFrame(*pStop, fps);
    return S_OK;
}

STDMETHODIMP CTimelineNode::FixTimes2(REFTIME* pStart, REFTIME* pStop)
{
    return FixInSeconds(pStart, pStop, [this](REFERENCE_TIME* a, REFERENCE_TIME* b) { return FixTimes(a, b); });
}

STDMETHODIMP CTimelineNode::SetStartStop(REFERENCE_TIME start, REFERENCE_TIME stop)
{
    // Containers take their times from what they hold.
    if (m_type != TIMELINE_MAJOR_TYPE_SOURCE)
        return E_NOTIMPL;
    // Equal times are accepted and make a source of zero length.
    if (start < 0 || stop < start)
        return E_INVALIDARG;
    m_rtStart = start;
    m_rtStop = stop;
    // The new times are stored first, since the parent's order depends on them. A source not yet
    // attached has nothing to sort.
    if (m_pParent)
        m_pParent->SortSources();
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetStartStop2(REFTIME start, REFTIME stop)
{
    return SetStartStop(UnitsOf(start), UnitsOf(stop));
}

STDMETHODIMP CTimelineNode::GetDirtyRange(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop)
{
    if (!pStart || !pStop)
        return E_POINTER;
    *pStart = m_rtDirtyStart;
    *pStop = m_rtDirtyStop;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetDirtyRange2(REFTIME* pStart, REFTIME* pStop)
{
    if (!pStart || !pStop)
        return E_POINTER;
    *pStart = SecondsOf(m_rtDirtyStart);
    *pStop = SecondsOf(m_rtDirtyStop);
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetDirtyRange(REFERENCE_TIME start, REFERENCE_TIME stop)
{
    // The new range replaces the old one; the two are not joined.
    m_rtDirtyStart = start;
    m_rtDirtyStop = stop;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetDirtyRange2(REFTIME start, REFTIME stop)
{
    return SetDirtyRange(UnitsOf(start), UnitsOf(stop));
}

STDMETHODIMP CTimelineNode::ClearDirty()
{
    m_rtDirtyStart = m_rtDirtyStop = 0;
    return S_OK;
}

// ---- the object's own fields

STDMETHODIMP CTimelineNode::GetPropertySetter(IPropertySetter** ppSetter)
{
    // The temporary ComPtr adds a reference and Detach passes it to the caller. With no setter
    // stored, the result is null and still S_OK.
    if (!ppSetter)
        return E_POINTER;
    *ppSetter = ComPtr<IPropertySetter>(m_pSetter).Detach();
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetPropertySetter(IPropertySetter* pSetter)
{
    m_pSetter = pSetter;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetSubObject(IUnknown** ppObj)
{
    if (!ppObj)
        return E_POINTER;
    *ppObj = ComPtr<IUnknown>(m_pSubObject).Detach();
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetSubObject(IUnknown* pObj)
{
    m_pSubObject = pObj;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetSubObjectGUID(GUID guid)
{
    m_subObjectGuid = guid;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetSubObjectGUIDB(BSTR guid)
{
    // Parsed into a local, so text that is no GUID leaves the stored one unchanged.
    GUID value;
    HRESULT hr = BstrToGuid(guid, &value);
    if (SUCCEEDED(hr))
        m_subObjectGuid = value;
    return hr;
}

STDMETHODIMP CTimelineNode::GetSubObjectGUID(GUID* pGuid)
{
    if (!pGuid)
        return E_POINTER;
    *pGuid = m_subObjectGuid;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetSubObjectGUIDB(BSTR* pGuid)
{
    return GuidToBstr(m_subObjectGuid, pGuid);
}

STDMETHODIMP CTimelineNode::GetSubObjectLoaded(WINBOOL* pLoaded)
{
    // Tells whether an object is held. A node given only a GUID answers FALSE.
    if (!pLoaded)
        return E_POINTER;
    *pLoaded = m_pSubObject ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetTimelineType(TIMELINE_MAJOR_TYPE* pType)
{
    if (!pType)
        return E_POINTER;
    *pType = m_type;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetTimelineType(TIMELINE_MAJOR_TYPE type)
{
    // A node keeps the kind it was made as.
    return type == m_type ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CTimelineNode::GetUserID(LONG* pId)
{
    if (!pId)
        return E_POINTER;
    *pId = m_nUserId;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetUserID(LONG id)
{
    m_nUserId = id;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetGenID(LONG* pId)
{
    if (!pId)
        return E_POINTER;
    *pId = m_nGenId;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetUserName(BSTR* pName)
{
    return CopyBstr(m_strUserName, pName);
}

STDMETHODIMP CTimelineNode::SetUserName(BSTR name)
{
    // A null name clears the stored one.
    m_strUserName = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetUserData(BYTE* pData, LONG* pSize)
{
    // On entry the size is the room in the buffer, on return the bytes stored. With 10 bytes
    // stored, a null buffer asks for the size and gets 10; a buffer of 4 is refused and its size
    // left unchanged.
    if (!pSize)
        return E_POINTER;
    const LONG size = static_cast<LONG>(m_userData.size());
    if (pData) {
        if (*pSize < size)
            return E_INVALIDARG;
        if (size)
            std::memcpy(pData, m_userData.data(), size);
    }
    *pSize = size;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetUserData(BYTE* pData, LONG size)
{
    // Null data with size 0 is valid and empties the stored data.
    if (size < 0 || (size > 0 && !pData))
        return E_INVALIDARG;
    m_userData.assign(pData, pData + size);
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetMuted(WINBOOL* pMuted)
{
    if (!pMuted)
        return E_POINTER;
    *pMuted = m_bMuted;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetMuted(WINBOOL muted)
{
    // Reduced to 1 or 0, so a Visual Basic True, which is -1, reads back as 1.
    m_bMuted = muted ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetLocked(WINBOOL* pLocked)
{
    if (!pLocked)
        return E_POINTER;
    *pLocked = m_bLocked;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetLocked(WINBOOL locked)
{
    m_bLocked = locked ? TRUE : FALSE;
    return S_OK;
}

// ---- place in the tree

STDMETHODIMP CTimelineNode::Remove()
{
    if (m_pParent) {
        // The caller holds a reference of its own: the node outlives its detachment.
        m_pParent->DetachChild(this);
        return S_OK;
    }
    // A group without a parent is held by the timeline's list, so the timeline must take it out.
    // Other nodes without a parent are already detached, which counts as success.
    if (m_type == TIMELINE_MAJOR_TYPE_GROUP && m_pTimeline)
        return m_pTimeline->RemGroupFromList(static_cast<IAMTimelineObj*>(this));
    return S_OK;
}

STDMETHODIMP CTimelineNode::RemoveAll()
{
    HRESULT hr = Remove();
    std::vector<CTimelineNode*> children;
    // The list is emptied before anything is released, so code run by a child's destructor finds
    // no half-released list here. The children go even if Remove failed, and its result is what
    // the caller gets.
    children.swap(m_children);
    for (CTimelineNode* pChild : children) {
        pChild->m_pParent = nullptr;
        pChild->NonDelegatingRelease();
    }
    return hr;
}

// The pointer carries no reference, so the caller must not release it; GetTimeline is the variant
// that adds one.
STDMETHODIMP CTimelineNode::GetTimelineNoRef(IAMTimeline** ppTimeline)
{
    if (!ppTimeline)
        return E_POINTER;
    *ppTimeline = m_pTimeline;
    return m_pTimeline ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP CTimelineNode::GetGroupIBelongTo(IAMTimelineGroup** ppGroup)
{
    if (!ppGroup)
        return E_POINTER;
    // The search starts at the node itself, so a group answers with itself.
    CTimelineNode* pNode = this;
    while (pNode && pNode->m_type != TIMELINE_MAJOR_TYPE_GROUP)
        pNode = pNode->m_pParent;
    *ppGroup = nullptr;
    if (!pNode)
        return S_FALSE;
    pNode->NonDelegatingAddRef();
    *ppGroup = static_cast<IAMTimelineGroup*>(pNode);
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetEmbedDepth(LONG* pDepth)
{
    if (!pDepth)
        return E_POINTER;
    // Counts the ancestors: a group has depth 0, a track directly in it 1, and a source on that
    // track 2.
    LONG depth = 0;
    for (const CTimelineNode* pNode = m_pParent; pNode; pNode = pNode->m_pParent)
        ++depth;
    *pDepth = depth;
    return S_OK;
}
