// The render engine: the front end made from the timeline, and its graph.
#include "renderengine.h"

#include "clipreader.h"
#include "frontend.h"
#include "plan.h"
#include "timeline.h"

#include <cmath>
#include <new>
#include <set>
#include <utility>

CRenderEngine::CRenderEngine(LPUNKNOWN outer, HRESULT* phr) : CUnknown(TEXT("render engine"), outer, phr) {}

CRenderEngine::~CRenderEngine()
{
    // A caller may still hold the graph it got from GetFilterGraph, so the front end is stopped
    // and taken out of it before the engine goes.
    RemoveFrontEnd();
}

CUnknown* CALLBACK CRenderEngine::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    // A failed nothrow new gives NULL without running the constructor, so the error has to be put
    // into phr here.
    CRenderEngine* pEngine = new (std::nothrow) CRenderEngine(outer, phr);
    if (!pEngine && phr)
        *phr = E_OUTOFMEMORY;
    return pEngine;
}

HRESULT STDMETHODCALLTYPE CRenderEngine::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IRenderEngine))
        return GetInterface(static_cast<IRenderEngine*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CRenderEngine::SetTimelineObject(IAMTimeline* pTimeline)
{
    // NULL passes this test and clears the timeline held so far.
    if (pTimeline && !CTimeline::From(pTimeline))
        return E_INVALIDARG; // only a timeline of these services can be read
    m_pTimeline = pTimeline;
    return S_OK;
}

STDMETHODIMP CRenderEngine::GetTimelineObject(IAMTimeline** ppTimeline)
{
    if (!ppTimeline)
        return E_POINTER;
    *ppTimeline = ComPtr<IAMTimeline>(m_pTimeline).Detach();
    // The temporary ComPtr took a reference of its own and Detach hands it to the caller, who has
    // to release it. With no timeline set the caller gets NULL and S_FALSE, which SUCCEEDED does
    // not tell apart from S_OK.
    return *ppTimeline ? S_OK : S_FALSE;
}

STDMETHODIMP CRenderEngine::GetFilterGraph(IGraphBuilder** ppGraph)
{
    if (!ppGraph)
        return E_POINTER;
    *ppGraph = ComPtr<IGraphBuilder>(m_pGraph).Detach();
    return *ppGraph ? S_OK : S_FALSE;
}

STDMETHODIMP CRenderEngine::SetFilterGraph(IGraphBuilder* pGraph)
{
    // A graph is given before the front end is made in it.
    if (m_pFrontEndFilter)
        return E_UNEXPECTED;
    // From here on ConnectFrontEnd builds in this graph; with NULL it creates one itself.
    m_pGraph = pGraph;
    return S_OK;
}

STDMETHODIMP CRenderEngine::SetInterestRange(REFERENCE_TIME, REFERENCE_TIME)
{
    return S_OK; // nothing is cached ahead
}

STDMETHODIMP CRenderEngine::SetInterestRange2(double, double)
{
    return S_OK;
}

STDMETHODIMP CRenderEngine::SetRenderRange(REFERENCE_TIME start, REFERENCE_TIME stop)
{
    // The stop is compared with the start only when it is above 0: a start of 5 s with a stop of 0
    // is accepted, with a stop of 5 s it is refused.
    if (start < 0 || (stop > 0 && stop <= start))
        return E_INVALIDARG;
    m_rtRenderStart = start;
    m_rtRenderStop = stop;
    if (m_pFrontEnd) {
        // The state lock is held over both the test and SetRange, so that the filter cannot be
        // started between them.
        CAutoLock lock(m_pFrontEnd->pStateLock());
        if (!m_pFrontEnd->IsStopped())
            return VFW_E_WRONG_STATE;
        m_pFrontEnd->SetRange(start, stop);
    }
    return S_OK;
}

STDMETHODIMP CRenderEngine::SetRenderRange2(double start, double stop)
{
    // Seconds become 100 ns units, rounded to the nearest: 1.5 gives 15000000.
    return SetRenderRange(std::llround(start * 10000000.0), std::llround(stop * 10000000.0));
}

STDMETHODIMP CRenderEngine::GetGroupOutputPin(LONG group, IPin** ppPin)
{
    if (!ppPin)
        return E_POINTER;
    *ppPin = nullptr;
    if (!m_pFrontEndFilter)
        return E_UNEXPECTED;
    if (group < 0)
        return E_INVALIDARG;
    ComPtr<IPin> pin = FindPin(m_pFrontEndFilter, PINDIR_OUTPUT, group);
    // S_FALSE counts as success, so a caller has to compare with S_OK before using the pin, which
    // is NULL here.
    if (!pin)
        return S_FALSE; // no such group
    *ppPin = pin.Detach();
    return S_OK;
}

void CRenderEngine::RemoveFrontEnd()
{
    // Its pins are disconnected, which needs it stopped.
    if (m_pFrontEndFilter)
        m_pFrontEndFilter->Stop();
    if (m_pFrontEndFilter && m_pGraph)
        m_pGraph->RemoveFilter(m_pFrontEndFilter);
    // Both members go together, because m_pFrontEnd holds no reference and would dangle once the
    // filter is released.
    m_pFrontEndFilter = nullptr;
    m_pFrontEnd = nullptr;
}

STDMETHODIMP CRenderEngine::ScrapIt()
{
    // The graph is taken apart and let go; the timeline stays.
    if (m_pGraph) {
        // The whole graph is stopped first, then emptied, also of filters that the caller added.
        // The next ConnectFrontEnd makes a new graph.
        StopGraph(m_pGraph);
        RemoveFrontEnd();
        for (const ComPtr<IBaseFilter>& f : GraphFilters(m_pGraph))
            m_pGraph->RemoveFilter(f);
    }
    m_pGraph = nullptr;
    return S_OK;
}

STDMETHODIMP CRenderEngine::RenderOutputPins()
{
    if (!m_pFrontEndFilter)
        return E_UNEXPECTED;
    HRESULT result = S_OK;
    // The pins are asked for by index until there is none. m_pGraph is set whenever the front end
    // is, as SetFilterGraph refuses a change while it exists.
    for (int n = 0;; ++n) {
        ComPtr<IPin> pin = FindPin(m_pFrontEndFilter, PINDIR_OUTPUT, n);
        if (!pin)
            break;
        if (ConnectedPin(pin))
            continue;
        HRESULT hr = m_pGraph->Render(pin);
        // One pin that fails does not keep the later ones from being rendered; the last failure is
        // returned.
        if (FAILED(hr))
            result = hr;
    }
    return result;
}

STDMETHODIMP CRenderEngine::GetVendorString(BSTR* pVendor)
{
    if (!pVendor)
        return E_POINTER;
    *pVendor = SysAllocString(L"Kestrova editing services for Wine");
    return *pVendor ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CRenderEngine::ConnectFrontEnd()
{
    CTimeline* pTimeline = CTimeline::From(m_pTimeline);
    if (!pTimeline)
        return E_UNEXPECTED;
    std::vector<GroupPlan> plans;
    REFERENCE_TIME duration = 0;
    HRESULT hr = BuildPlans(pTimeline, &plans, &duration);
    if (FAILED(hr))
        return hr;
    if (plans.empty())
        return E_UNEXPECTED;

    // Each source file with the stream its group needs, opened once now.
    std::set<std::pair<std::wstring, bool>> checked;
    // Plans and files are checked before anything is changed, so a failure up to here leaves an
    // earlier front end and its connections in place.
    for (const GroupPlan& plan : plans) {
        for (const Lane& lane : plan.lanes) {
            for (const ClipSpan& clip : lane.clips) {
                // The key includes the kind of stream: a file used ten times for pictures and once
                // for sound is opened twice.
                if (!checked.insert({clip.strPath, plan.bVideo}).second)
                    continue;
                // The reader is closed again at the end of each turn; only whether it opens
                // matters.
                std::unique_ptr<CClipReader> reader;
                hr = CClipReader::Open(clip.strPath, plan.bVideo, 0, false, &reader);
                if (FAILED(hr))
                    return hr;
            }
        }
    }

    if (!m_pGraph) {
        hr = m_pGraph.CoCreate(CLSID_FilterGraph);
        if (FAILED(hr))
            return hr;
    }
    // Made again from the timeline as it is now.
    RemoveFrontEnd();
    CFrontEnd* pFrontEnd = CFrontEnd::Create(plans, duration, m_rtRenderStart, m_rtRenderStop, &hr);
    if (!pFrontEnd)
        return hr;
    ComPtr<IBaseFilter> filter(pFrontEnd);
    hr = m_pGraph->AddFilter(filter, L"Editing Front End");
    if (FAILED(hr))
        return hr;
    // The members are set only once the filter is in the graph, since the other methods take
    // m_pFrontEndFilter as the sign that a front end is there to be used.
    m_pFrontEndFilter = filter;
    m_pFrontEnd = pFrontEnd;
    return S_OK;
}

STDMETHODIMP CRenderEngine::SetSourceConnectCallback(IGrfCache*)
{
    return S_OK; // sources are connected by the system's graph builder
}

STDMETHODIMP CRenderEngine::SetDynamicReconnectLevel(LONG level)
{
    m_nReconnectLevel = level;
    return S_OK;
}

STDMETHODIMP CRenderEngine::DoSmartRecompression()
{
    return E_NOTIMPL;
}

STDMETHODIMP CRenderEngine::UseInSmartRecompressionGraph()
{
    return E_NOTIMPL;
}

STDMETHODIMP CRenderEngine::SetSourceNameValidation(BSTR, IMediaLocator*, LONG)
{
    return S_OK;
}

STDMETHODIMP CRenderEngine::Commit()
{
    return S_OK;
}

STDMETHODIMP CRenderEngine::Decommit()
{
    return S_OK;
}

STDMETHODIMP CRenderEngine::GetCaps(LONG, LONG* pReturn)
{
    if (!pReturn)
        return E_POINTER;
    *pReturn = 0;
    return E_NOTIMPL;
}
