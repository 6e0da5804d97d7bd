// The render engine: makes the front end of a filter graph from a timeline (one output
// pin per group, CFrontEnd) in a graph of its own or one given to it. Every source file is
// opened once while the front end is connected, so that a missing or unreadable file is
// reported there. Smart recompression is not built.
#pragma once

#include <streams.h>

#include <dsbase/editing.h>

class CFrontEnd;

class CRenderEngine : public CUnknown, public IRenderEngine
{
public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CRenderEngine() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    STDMETHODIMP SetTimelineObject(IAMTimeline* pTimeline) override;
    STDMETHODIMP GetTimelineObject(IAMTimeline** ppTimeline) override;
    STDMETHODIMP GetFilterGraph(IGraphBuilder** ppGraph) override;
    STDMETHODIMP SetFilterGraph(IGraphBuilder* pGraph) override;
    STDMETHODIMP SetInterestRange(REFERENCE_TIME start, REFERENCE_TIME stop) override;
    STDMETHODIMP SetInterestRange2(double start, double stop) override;
    STDMETHODIMP SetRenderRange(REFERENCE_TIME start, REFERENCE_TIME stop) override;
    STDMETHODIMP SetRenderRange2(double start, double stop) override;
    STDMETHODIMP GetGroupOutputPin(LONG group, IPin** ppPin) override;
    STDMETHODIMP ScrapIt() override;
    STDMETHODIMP RenderOutputPins() override;
    STDMETHODIMP GetVendorString(BSTR* pVendor) override;
    STDMETHODIMP ConnectFrontEnd() override;
    STDMETHODIMP SetSourceConnectCallback(IGrfCache* pCallback) override;
    STDMETHODIMP SetDynamicReconnectLevel(LONG level) override;
    STDMETHODIMP DoSmartRecompression() override;
    STDMETHODIMP UseInSmartRecompressionGraph() override;
    STDMETHODIMP SetSourceNameValidation(BSTR filter, IMediaLocator* pOverride, LONG flags) override;
    STDMETHODIMP Commit() override;
    STDMETHODIMP Decommit() override;
    STDMETHODIMP GetCaps(LONG index, LONG* pReturn) override;

private:
    CRenderEngine(LPUNKNOWN outer, HRESULT* phr);
    // Takes the front end out of the graph.
    void RemoveFrontEnd();

    ComPtr<IAMTimeline> m_pTimeline;
    ComPtr<IGraphBuilder> m_pGraph;
    ComPtr<IBaseFilter> m_pFrontEndFilter;
    CFrontEnd* m_pFrontEnd = nullptr; // held through m_pFrontEndFilter
    REFERENCE_TIME m_rtRenderStart = 0, m_rtRenderStop = 0;
    LONG m_nReconnectLevel = 0;
};
