// The Editing Services timeline: the timeline object with its groups, and the nodes of
// the tree below them. A node is a group (a composition with a media type and an output
// frame rate), a composition, a track or a source, answering the interfaces of its kind;
// effects and transitions are not built. Tracks and compositions are virtual tracks of the
// composition above them, by priority (the highest on top); a track holds its sources in
// time order, and a source added over others replaces them where they overlap.
#pragma once

#include <streams.h>

#include <dsbase/editing.h>

#include <string>
#include <vector>

class CTimeline;

// {2C3E0F51-8A47-4D2B-B6E3-41D9C07A5E10}: answered by our nodes only, with the node itself.
EXTERN_C const IID IID_ITimelineNodeSelf;

class CTimelineNode : public CUnknown,
                      public IAMTimelineObj,
                      public IAMTimelineGroup,
                      public IAMTimelineComp,
                      public IAMTimelineTrack,
                      public IAMTimelineVirtualTrack,
                      public IAMTimelineSrc
{
public:
    // A node of that kind with one reference, or NULL.
    static CTimelineNode* Create(CTimeline* pTimeline, TIMELINE_MAJOR_TYPE type, LONG nGenId);
    ~CTimelineNode() override;

    // Our node behind an interface pointer, or NULL for an object that is not ours.
    static CTimelineNode* From(IUnknown* pUnknown);

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // ---- IAMTimelineObj (node.cpp)
    STDMETHODIMP GetStartStop(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop) override;
    STDMETHODIMP GetStartStop2(REFTIME* pStart, REFTIME* pStop) override;
    STDMETHODIMP FixTimes(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop) override;
    STDMETHODIMP FixTimes2(REFTIME* pStart, REFTIME* pStop) override;
    STDMETHODIMP SetStartStop(REFERENCE_TIME start, REFERENCE_TIME stop) override;
    STDMETHODIMP SetStartStop2(REFTIME start, REFTIME stop) override;
    STDMETHODIMP GetPropertySetter(IPropertySetter** ppSetter) override;
    STDMETHODIMP SetPropertySetter(IPropertySetter* pSetter) override;
    STDMETHODIMP GetSubObject(IUnknown** ppObj) override;
    STDMETHODIMP SetSubObject(IUnknown* pObj) override;
    STDMETHODIMP SetSubObjectGUID(GUID guid) override;
    STDMETHODIMP SetSubObjectGUIDB(BSTR guid) override;
    STDMETHODIMP GetSubObjectGUID(GUID* pGuid) override;
    STDMETHODIMP GetSubObjectGUIDB(BSTR* pGuid) override;
    STDMETHODIMP GetSubObjectLoaded(WINBOOL* pLoaded) override;
    STDMETHODIMP GetTimelineType(TIMELINE_MAJOR_TYPE* pType) override;
    STDMETHODIMP SetTimelineType(TIMELINE_MAJOR_TYPE type) override;
    STDMETHODIMP GetUserID(LONG* pId) override;
    STDMETHODIMP SetUserID(LONG id) override;
    STDMETHODIMP GetGenID(LONG* pId) override;
    STDMETHODIMP GetUserName(BSTR* pName) override;
    STDMETHODIMP SetUserName(BSTR name) override;
    STDMETHODIMP GetUserData(BYTE* pData, LONG* pSize) override;
    STDMETHODIMP SetUserData(BYTE* pData, LONG size) override;
    STDMETHODIMP GetMuted(WINBOOL* pMuted) override;
    STDMETHODIMP SetMuted(WINBOOL muted) override;
    STDMETHODIMP GetLocked(WINBOOL* pLocked) override;
    STDMETHODIMP SetLocked(WINBOOL locked) override;
    STDMETHODIMP GetDirtyRange(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop) override;
    STDMETHODIMP GetDirtyRange2(REFTIME* pStart, REFTIME* pStop) override;
    STDMETHODIMP SetDirtyRange(REFERENCE_TIME start, REFERENCE_TIME stop) override;
    STDMETHODIMP SetDirtyRange2(REFTIME start, REFTIME stop) override;
    STDMETHODIMP ClearDirty() override;
    STDMETHODIMP Remove() override;
    STDMETHODIMP RemoveAll() override;
    STDMETHODIMP GetTimelineNoRef(IAMTimeline** ppTimeline) override;
    STDMETHODIMP GetGroupIBelongTo(IAMTimelineGroup** ppGroup) override;
    STDMETHODIMP GetEmbedDepth(LONG* pDepth) override;

    // ---- IAMTimelineGroup (nodegroup.cpp)
    STDMETHODIMP SetTimeline(IAMTimeline* pTimeline) override;
    STDMETHODIMP GetTimeline(IAMTimeline** ppTimeline) override;
    STDMETHODIMP GetPriority(LONG* pPriority) override;
    STDMETHODIMP GetMediaType(AM_MEDIA_TYPE* pType) override;
    STDMETHODIMP SetMediaType(AM_MEDIA_TYPE* pType) override;
    STDMETHODIMP SetOutputFPS(double fps) override;
    STDMETHODIMP GetOutputFPS(double* pFps) override;
    STDMETHODIMP SetGroupName(BSTR name) override;
    STDMETHODIMP GetGroupName(BSTR* pName) override;
    STDMETHODIMP SetPreviewMode(WINBOOL preview) override;
    STDMETHODIMP GetPreviewMode(WINBOOL* pPreview) override;
    STDMETHODIMP SetMediaTypeForVB(LONG type) override;
    STDMETHODIMP GetOutputBuffering(int* pBuffer) override;
    STDMETHODIMP SetOutputBuffering(int buffer) override;
    STDMETHODIMP SetSmartRecompressFormat(LONG* pFormat) override;
    STDMETHODIMP GetSmartRecompressFormat(LONG** ppFormat) override;
    STDMETHODIMP IsSmartRecompressFormatSet(WINBOOL* pSet) override;
    STDMETHODIMP IsRecompressFormatDirty(WINBOOL* pDirty) override;
    STDMETHODIMP ClearRecompressFormatDirty() override;
    STDMETHODIMP SetRecompFormatFromSource(IAMTimelineSrc* pSource) override;

    // ---- IAMTimelineComp, IAMTimelineVirtualTrack (nodetree.cpp)
    STDMETHODIMP VTrackInsBefore(IAMTimelineObj* pVirtualTrack, LONG priority) override;
    STDMETHODIMP VTrackSwapPriorities(LONG a, LONG b) override;
    STDMETHODIMP VTrackGetCount(LONG* pCount) override;
    STDMETHODIMP GetVTrack(IAMTimelineObj** ppVirtualTrack, LONG which) override;
    STDMETHODIMP GetCountOfType(LONG* pCount, LONG* pCountWithComps, TIMELINE_MAJOR_TYPE type) override;
    STDMETHODIMP GetRecursiveLayerOfType(IAMTimelineObj** ppVirtualTrack, REFERENCE_TIME time, LONG* pLayer,
                                         TIMELINE_MAJOR_TYPE type) override;
    STDMETHODIMP GetRecursiveLayerOfTypeI(IAMTimelineObj** ppVirtualTrack, REFERENCE_TIME* pTime, LONG* pLayer,
                                          TIMELINE_MAJOR_TYPE type, LONG direction) override;
    STDMETHODIMP GetNextVTrack(IAMTimelineObj* pVirtualTrack, IAMTimelineObj** ppNext) override;
    STDMETHODIMP TrackGetPriority(LONG* pPriority) override;
    STDMETHODIMP SetTrackDirty() override;

    // ---- IAMTimelineTrack (nodetrack.cpp)
    STDMETHODIMP SrcAdd(IAMTimelineObj* pSource) override;
    STDMETHODIMP GetNextSrc(IAMTimelineObj** ppSrc, REFERENCE_TIME* pInOut) override;
    STDMETHODIMP GetNextSrc2(IAMTimelineObj** ppSrc, REFTIME* pInOut) override;
    STDMETHODIMP MoveEverythingBy(REFERENCE_TIME start, REFERENCE_TIME moveBy) override;
    STDMETHODIMP MoveEverythingBy2(REFTIME start, REFTIME moveBy) override;
    STDMETHODIMP GetSourcesCount(LONG* pCount) override;
    STDMETHODIMP AreYouBlank(LONG* pBlank) override;
    STDMETHODIMP GetSrcAtTime(IAMTimelineObj** ppSrc, REFERENCE_TIME time, LONG direction) override;
    STDMETHODIMP GetSrcAtTime2(IAMTimelineObj** ppSrc, REFTIME time, LONG direction) override;
    STDMETHODIMP InsertSpace(REFERENCE_TIME start, REFERENCE_TIME end) override;
    STDMETHODIMP InsertSpace2(REFTIME start, REFTIME end) override;
    STDMETHODIMP ZeroBetween(REFERENCE_TIME start, REFERENCE_TIME end) override;
    STDMETHODIMP ZeroBetween2(REFTIME start, REFTIME end) override;
    STDMETHODIMP GetNextSrcEx(IAMTimelineObj* pLast, IAMTimelineObj** ppNext) override;

    // ---- IAMTimelineSrc (nodesource.cpp)
    STDMETHODIMP GetMediaTimes(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop) override;
    STDMETHODIMP GetMediaTimes2(REFTIME* pStart, REFTIME* pStop) override;
    STDMETHODIMP ModifyStopTime(REFERENCE_TIME stop) override;
    STDMETHODIMP ModifyStopTime2(REFTIME stop) override;
    STDMETHODIMP FixMediaTimes(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop) override;
    STDMETHODIMP FixMediaTimes2(REFTIME* pStart, REFTIME* pStop) override;
    STDMETHODIMP SetMediaTimes(REFERENCE_TIME start, REFERENCE_TIME stop) override;
    STDMETHODIMP SetMediaTimes2(REFTIME start, REFTIME stop) override;
    STDMETHODIMP SetMediaLength(REFERENCE_TIME length) override;
    STDMETHODIMP SetMediaLength2(REFTIME length) override;
    STDMETHODIMP GetMediaLength(REFERENCE_TIME* pLength) override;
    STDMETHODIMP GetMediaLength2(REFTIME* pLength) override;
    STDMETHODIMP GetMediaName(BSTR* pName) override;
    STDMETHODIMP SetMediaName(BSTR name) override;
    STDMETHODIMP SpliceWithNext(IAMTimelineObj* pNext) override;
    STDMETHODIMP GetStreamNumber(LONG* pNumber) override;
    STDMETHODIMP SetStreamNumber(LONG number) override;
    STDMETHODIMP IsNormalRate(WINBOOL* pNormal) override;
    STDMETHODIMP GetDefaultFPS(double* pFps) override;
    STDMETHODIMP SetDefaultFPS(double fps) override;
    STDMETHODIMP GetStretchMode(int* pMode) override;
    STDMETHODIMP SetStretchMode(int mode) override;

    // What the render engine reads (no references handed out).
    TIMELINE_MAJOR_TYPE Type() const { return m_type; }
    // Virtual tracks (compositions) or sources (tracks), in priority or time order.
    const std::vector<CTimelineNode*>& Children() const { return m_children; }
    CTimelineNode* Parent() const { return m_pParent; }
    REFERENCE_TIME Start() const { return m_rtStart; }
    REFERENCE_TIME Stop() const { return m_rtStop; }
    REFERENCE_TIME MediaStart() const { return m_rtMediaStart; }
    REFERENCE_TIME MediaStop() const { return m_rtMediaStop; }
    const std::wstring& MediaName() const { return m_strMediaName; }
    LONG StreamNumber() const { return m_nStream; }
    BOOL Muted() const { return m_bMuted; }
    const CMediaType& GroupType() const { return m_mediaType; }
    BOOL GroupTypeSet() const { return m_bTypeSet; }
    // The group's output rate, the timeline's default while none was set.
    double OutputFps() const;
    // The end of the last source below this node (0 without sources).
    REFERENCE_TIME ContentEnd() const;
    // The timeline that made the node (no reference); NULL once it is gone.
    CTimeline* Timeline() const { return m_pTimeline; }
    void ForgetTimeline() { m_pTimeline = nullptr; }

private:
    CTimelineNode(CTimeline* pTimeline, TIMELINE_MAJOR_TYPE type, LONG nGenId);

    bool IsComp() const { return m_type == TIMELINE_MAJOR_TYPE_GROUP || m_type == TIMELINE_MAJOR_TYPE_COMPOSITE; }
    bool IsVirtualTrack() const
    {
        return m_type == TIMELINE_MAJOR_TYPE_TRACK || m_type == TIMELINE_MAJOR_TYPE_COMPOSITE;
    }
    // The child leaves this node (its reference with it); FALSE when it is no child.
    BOOL DetachChild(CTimelineNode* pChild);
    // Takes a reference on the child and places it at the index (clamped).
    void AttachChild(CTimelineNode* pChild, size_t index);
    // Empties [start, stop) on a track: sources there are cut, split or removed.
    void ClearRange(REFERENCE_TIME start, REFERENCE_TIME stop);
    void SortSources();
    // A copy of this source (times, media and user fields), one reference.
    CTimelineNode* CloneSource() const;
    // Rounds a time down to a frame of the rate (unchanged for a rate of 0).
    static REFERENCE_TIME RoundToFrame(REFERENCE_TIME time, double fps);
    HRESULT ReturnNode(CTimelineNode* pNode, IAMTimelineObj** ppObj) const;

    const TIMELINE_MAJOR_TYPE m_type;
    CTimeline* m_pTimeline;
    CTimelineNode* m_pParent;               // no reference: the parent holds this node
    std::vector<CTimelineNode*> m_children; // one reference each
    const LONG m_nGenId;

    REFERENCE_TIME m_rtStart = 0, m_rtStop = 0;
    REFERENCE_TIME m_rtDirtyStart = 0, m_rtDirtyStop = 0;
    LONG m_nUserId = 0;
    std::wstring m_strUserName;
    std::vector<BYTE> m_userData;
    BOOL m_bMuted = FALSE, m_bLocked = FALSE;
    GUID m_subObjectGuid = GUID_NULL;
    ComPtr<IUnknown> m_pSubObject;
    ComPtr<IPropertySetter> m_pSetter;

    // Sources.
    std::wstring m_strMediaName;
    REFERENCE_TIME m_rtMediaStart = 0, m_rtMediaStop = 0, m_rtMediaLength = 0;
    LONG m_nStream = 0;
    double m_dDefaultFps = 0.0;
    int m_nStretchMode = 0;

    // Groups.
    CMediaType m_mediaType;
    BOOL m_bTypeSet = FALSE;
    double m_dOutputFps = 0.0;
    std::wstring m_strGroupName;
    BOOL m_bPreview = FALSE;
    int m_nBuffering = 30;
};

class CTimeline : public CUnknown, public IAMTimeline
{
public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CTimeline() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    STDMETHODIMP CreateEmptyNode(IAMTimelineObj** ppObj, TIMELINE_MAJOR_TYPE type) override;
    STDMETHODIMP AddGroup(IAMTimelineObj* pGroup) override;
    STDMETHODIMP RemGroupFromList(IAMTimelineObj* pGroup) override;
    STDMETHODIMP GetGroup(IAMTimelineObj** ppGroup, LONG index) override;
    STDMETHODIMP GetGroupCount(LONG* pCount) override;
    STDMETHODIMP ClearAllGroups() override;
    STDMETHODIMP GetInsertMode(LONG* pMode) override;
    STDMETHODIMP SetInsertMode(LONG mode) override;
    STDMETHODIMP EnableTransitions(WINBOOL enabled) override;
    STDMETHODIMP TransitionsEnabled(WINBOOL* pEnabled) override;
    STDMETHODIMP EnableEffects(WINBOOL enabled) override;
    STDMETHODIMP EffectsEnabled(WINBOOL* pEnabled) override;
    STDMETHODIMP SetInterestRange(REFERENCE_TIME start, REFERENCE_TIME stop) override;
    STDMETHODIMP GetDuration(REFERENCE_TIME* pDuration) override;
    STDMETHODIMP GetDuration2(double* pDuration) override;
    STDMETHODIMP SetDefaultFPS(double fps) override;
    STDMETHODIMP GetDefaultFPS(double* pFps) override;
    STDMETHODIMP IsDirty(WINBOOL* pDirty) override;
    STDMETHODIMP GetDirtyRange(REFERENCE_TIME* pStart, REFERENCE_TIME* pStop) override;
    STDMETHODIMP GetCountOfType(LONG group, LONG* pCount, LONG* pCountWithComps, TIMELINE_MAJOR_TYPE type) override;
    STDMETHODIMP ValidateSourceNames(LONG flags, IMediaLocator* pOverride, LONG_PTR notifyEvent) override;
    STDMETHODIMP SetDefaultTransition(GUID* pGuid) override;
    STDMETHODIMP GetDefaultTransition(GUID* pGuid) override;
    STDMETHODIMP SetDefaultEffect(GUID* pGuid) override;
    STDMETHODIMP GetDefaultEffect(GUID* pGuid) override;
    STDMETHODIMP SetDefaultTransitionB(BSTR guid) override;
    STDMETHODIMP GetDefaultTransitionB(BSTR* pGuid) override;
    STDMETHODIMP SetDefaultEffectB(BSTR guid) override;
    STDMETHODIMP GetDefaultEffectB(BSTR* pGuid) override;

    // The groups in order (no references handed out), for the render engine.
    const std::vector<CTimelineNode*>& Groups() const { return m_groups; }
    double DefaultFps() const { return m_dDefaultFps; }
    LONG InsertMode() const { return m_nInsertMode; }
    // The position of a group, -1 when it is not one of ours.
    LONG GroupIndex(const CTimelineNode* pGroup) const;
    // Our timeline behind an interface pointer, or NULL.
    static CTimeline* From(IUnknown* pUnknown);
    // A new node of this timeline with one reference, or NULL.
    CTimelineNode* NewNode(TIMELINE_MAJOR_TYPE type);
    // The nodes the timeline made and that still live: they forget it when it goes.
    void NodeGone(CTimelineNode* pNode);

private:
    CTimeline(LPUNKNOWN outer, HRESULT* phr);

    std::vector<CTimelineNode*> m_groups; // one reference each
    std::vector<CTimelineNode*> m_nodes;  // every live node made here, no references
    LONG m_nNextGenId = 1;
    LONG m_nInsertMode = TIMELINE_INSERT_MODE_OVERLAY;
    BOOL m_bTransitions = TRUE, m_bEffects = TRUE;
    double m_dDefaultFps = 15.0;
    REFERENCE_TIME m_rtInterestStart = 0, m_rtInterestStop = 0;
    GUID m_defaultTransition = GUID_NULL, m_defaultEffect = GUID_NULL;
};

// {2C3E0F51-8A47-4D2B-B6E3-41D9C07A5E11}: our timeline answers it with itself.
EXTERN_C const IID IID_ITimelineSelf;

// Seconds of the "2" forms of the interfaces and 100 ns units.
inline REFERENCE_TIME UnitsOf(REFTIME seconds)
{
    return static_cast<REFERENCE_TIME>(seconds * 10000000.0 + (seconds < 0 ? -0.5 : 0.5));
}
inline REFTIME SecondsOf(REFERENCE_TIME units)
{
    return static_cast<REFTIME>(units) / 10000000.0;
}
// The media time that a timeline time of a source shows, its media span stretched over its
// timeline span.
inline REFERENCE_TIME MediaTimeAt(REFERENCE_TIME start, REFERENCE_TIME stop, REFERENCE_TIME mediaStart,
                                  REFERENCE_TIME mediaStop, REFERENCE_TIME time)
{
    if (stop <= start)
        return mediaStart;
    const double rate = static_cast<double>(mediaStop - mediaStart) / static_cast<double>(stop - start);
    const double offset = static_cast<double>(time - start) * rate;
    return mediaStart + static_cast<REFERENCE_TIME>(offset + (offset < 0 ? -0.5 : 0.5));
}

// A "fix" of a pair of times (each may be NULL) done in units for a pair in seconds.
template <class Fix> HRESULT FixInSeconds(REFTIME* pStart, REFTIME* pStop, Fix fix)
{
    REFERENCE_TIME start = pStart ? UnitsOf(*pStart) : 0, stop = pStop ? UnitsOf(*pStop) : 0;
    HRESULT hr = fix(pStart ? &start : nullptr, pStop ? &stop : nullptr);
    if (pStart)
        *pStart = SecondsOf(start);
    if (pStop)
        *pStop = SecondsOf(stop);
    return hr;
}

// Text of a GUID as "{...}" in a new BSTR, and back.
HRESULT GuidToBstr(const GUID& guid, BSTR* pText);
HRESULT BstrToGuid(BSTR text, GUID* pGuid);
