// The DirectShow Editing Services declarations that the mingw headers lack: the
// composition, track and virtual-track interfaces of the timeline and the render engine.
// (The timeline, group, object and source interfaces come from <qedit.h>.) The interface
// and class ids are those of the system's libstrmiids; the method order is the system's.
#pragma once

#include <windows.h>

#include <dshow.h>
#include <qedit.h>

// Lets C++ code call the system's editing objects through their vtables: the structs hold no data
// and no bodies, just pure virtual slots. Their ids come in two forms, as extern constants that
// the linker must find in a library and as __uuidof values attached at the end of the header. A
// program asks a timeline object for the composition or track interface, arranges sources through
// it, and gives the finished timeline to a render engine. The engine is told its timeline first,
// then builds the front end, and after that its pins can be fetched or rendered.
EXTERN_C const IID IID_IAMTimelineComp;
EXTERN_C const IID IID_IAMTimelineTrack;
EXTERN_C const IID IID_IAMTimelineVirtualTrack;
EXTERN_C const IID IID_IRenderEngine;
// A class id, not an interface id: it goes to CoCreate as the first argument, while the interface
// id follows from the ComPtr's own type, here IRenderEngine.
EXTERN_C const CLSID CLSID_RenderEngine;

// Insert modes of IAMTimeline::SetInsertMode.
#ifndef TIMELINE_INSERT_MODE_INSERT
#define TIMELINE_INSERT_MODE_INSERT 1
// The guard tests just the first name, so this value is defined together with it or left to the
// header that already defined it.
#define TIMELINE_INSERT_MODE_OVERLAY 2
#endif

// Directions of the searches by time (IAMTimelineTrack::GetSrcAtTime).
#ifndef DEXTERF_JUMP
#define DEXTERF_JUMP 0
// These three share the guard on DEXTERF_JUMP. They are alternatives numbered 0 to 3, not bits, so
// they must not be combined: 1 | 2 would give 3, which is DEXTERF_FORWARDS.
#define DEXTERF_BOUNDS 1
#define DEXTERF_EXACTLY_AT 2
#define DEXTERF_FORWARDS 3
#endif

// A composition (a group is one too): virtual tracks by priority.
struct IAMTimelineComp : public IUnknown {
    // Calls go by slot number, so declaration order is binary contract. IUnknown takes slots 0 to
    // 2, this method is slot 3 and GetNextVTrack is slot 10; adding, removing or moving a method
    // would send later calls to the wrong function.
    virtual HRESULT STDMETHODCALLTYPE VTrackInsBefore(IAMTimelineObj* pVirtualTrack, LONG Priority) = 0;
    virtual HRESULT STDMETHODCALLTYPE VTrackSwapPriorities(LONG VirtualTrackA, LONG VirtualTrackB) = 0;
    virtual HRESULT STDMETHODCALLTYPE VTrackGetCount(LONG* pVal) = 0;
    // Comes back as a plain timeline object with a reference the caller must release; query it for
    // IAMTimelineTrack or IAMTimelineComp to learn which kind it is.
    virtual HRESULT STDMETHODCALLTYPE GetVTrack(IAMTimelineObj** ppVirtualTrack, LONG Which) = 0;
    // One call fills two counts, the second of them with compositions included.
    virtual HRESULT STDMETHODCALLTYPE GetCountOfType(LONG* pVal, LONG* pValWithComps,
                                                     TIMELINE_MAJOR_TYPE MajorType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRecursiveLayerOfType(IAMTimelineObj** ppVirtualTrack, REFERENCE_TIME clTime,
                                                              LONG* pLayer, TIMELINE_MAJOR_TYPE MajorType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRecursiveLayerOfTypeI(IAMTimelineObj** ppVirtualTrack, REFERENCE_TIME* pTime,
                                                               LONG* pLayer, TIMELINE_MAJOR_TYPE MajorType,
                                                               LONG SearchDirection) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextVTrack(IAMTimelineObj* pVirtualTrack,
                                                    IAMTimelineObj** ppNextVirtualTrack) = 0;
};

// A track: sources in time order.
struct IAMTimelineTrack : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SrcAdd(IAMTimelineObj* pSource) = 0;
    // The time is read and written through the same pointer, so the caller needs a variable of its
    // own rather than a constant.
    virtual HRESULT STDMETHODCALLTYPE GetNextSrc(IAMTimelineObj** ppSrc, REFERENCE_TIME* pInOut) = 0;
    // The methods ending in 2 take REFTIME, a double in seconds, where their partners take
    // REFERENCE_TIME, a 64-bit count of 100 ns units: 1.5 here is 15000000 there. Both are
    // arithmetic types, so a value in the wrong unit still compiles.
    virtual HRESULT STDMETHODCALLTYPE GetNextSrc2(IAMTimelineObj** ppSrc, REFTIME* pInOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEverythingBy(REFERENCE_TIME Start, REFERENCE_TIME MoveBy) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEverythingBy2(REFTIME Start, REFTIME MoveBy) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSourcesCount(LONG* pVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE AreYouBlank(LONG* pVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSrcAtTime(IAMTimelineObj** ppSrc, REFERENCE_TIME Time,
                                                   LONG SearchDirection) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSrcAtTime2(IAMTimelineObj** ppSrc, REFTIME Time, LONG SearchDirection) = 0;
    virtual HRESULT STDMETHODCALLTYPE InsertSpace(REFERENCE_TIME rtStart, REFERENCE_TIME rtEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE InsertSpace2(REFTIME rtStart, REFTIME rtEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE ZeroBetween(REFERENCE_TIME rtStart, REFERENCE_TIME rtEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE ZeroBetween2(REFTIME rtStart, REFTIME rtEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextSrcEx(IAMTimelineObj* pLast, IAMTimelineObj** ppNext) = 0;
};

// What tracks and compositions share: their priority in the composition above them.
struct IAMTimelineVirtualTrack : public IUnknown {
    // Derives from IUnknown alone, so a track or composition pointer reaches it through
    // QueryInterface and not through a cast.
    virtual HRESULT STDMETHODCALLTYPE TrackGetPriority(LONG* pPriority) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTrackDirty() = 0;
};

// Declared without a body because it is used just as a pointer type in SetSourceConnectCallback.
struct IGrfCache;

// Builds the front of a filter graph from a timeline: one output pin per group.
struct IRenderEngine : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetTimelineObject(IAMTimeline* pTimeline) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTimelineObject(IAMTimeline** ppTimeline) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFilterGraph(IGraphBuilder** ppFG) = 0;
    // To have the engine build into a graph of the caller's, set it before ConnectFrontEnd.
    virtual HRESULT STDMETHODCALLTYPE SetFilterGraph(IGraphBuilder* pFG) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInterestRange(REFERENCE_TIME Start, REFERENCE_TIME Stop) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInterestRange2(double Start, double Stop) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRenderRange(REFERENCE_TIME Start, REFERENCE_TIME Stop) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRenderRange2(double Start, double Stop) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGroupOutputPin(LONG Group, IPin** ppRenderPin) = 0;
    virtual HRESULT STDMETHODCALLTYPE ScrapIt() = 0;
    // Slot order is not call order: this sits at slot 13 and ConnectFrontEnd at 15, yet the front
    // end has to be connected before its output pins can be rendered.
    virtual HRESULT STDMETHODCALLTYPE RenderOutputPins() = 0;
    // The string is allocated for the caller, who frees it with SysFreeString.
    virtual HRESULT STDMETHODCALLTYPE GetVendorString(BSTR* pVendorID) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConnectFrontEnd() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSourceConnectCallback(IGrfCache* pCallback) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDynamicReconnectLevel(LONG Level) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoSmartRecompression() = 0;
    virtual HRESULT STDMETHODCALLTYPE UseInSmartRecompressionGraph() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSourceNameValidation(BSTR FilterString, IMediaLocator* pOverride,
                                                              LONG Flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit() = 0;
    virtual HRESULT STDMETHODCALLTYPE Decommit() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LONG Index, LONG* pReturn) = 0;
};

#ifdef __CRT_UUID_DECL
// Attaches the id to the type so that __uuidof works, which ComPtr's QueryInterface and CoCreate
// without an IID rely on. Each value must equal the matching IID_ constant, or the two ways of
// asking would name different interfaces.
__CRT_UUID_DECL(IAMTimelineComp, 0xeae58536, 0x622e, 0x11d2, 0x8c, 0xad, 0x00, 0xa0, 0x24, 0x58, 0x09, 0x02)
__CRT_UUID_DECL(IAMTimelineTrack, 0xeae58538, 0x622e, 0x11d2, 0x8c, 0xad, 0x00, 0xa0, 0x24, 0x58, 0x09, 0x02)
__CRT_UUID_DECL(IAMTimelineVirtualTrack, 0xa8ed5f80, 0xc2c7, 0x11d2, 0x8d, 0x39, 0x00, 0xa0, 0xc9, 0x44, 0x1e, 0x20)
__CRT_UUID_DECL(IRenderEngine, 0x6bee3a81, 0x66c9, 0x11d2, 0x91, 0x8f, 0x00, 0xc0, 0xdf, 0x10, 0xd4, 0x34)
#endif
