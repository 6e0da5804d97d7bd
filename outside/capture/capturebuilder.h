// Capture graph builder: the system's own builder for everything it does, plus
// SetOutputFileName, which puts the AVI multiplexer and a file writer into the
// graph and connects them, as the builder does on Windows.
#pragma once

#include <streams.h>

class CCaptureBuilder : public CUnknown, public ICaptureGraphBuilder, public ICaptureGraphBuilder2
{
public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CCaptureBuilder() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // Both versions.
    STDMETHODIMP SetFiltergraph(IGraphBuilder* graph) override;
    STDMETHODIMP GetFiltergraph(IGraphBuilder** graph) override;
    STDMETHODIMP SetOutputFileName(const GUID* type, LPCOLESTR file, IBaseFilter** mux,
                                   IFileSinkFilter** sink) override;
    STDMETHODIMP AllocCapFile(LPCOLESTR file, DWORDLONG size) override;
    STDMETHODIMP CopyCaptureFile(LPOLESTR oldFile, LPOLESTR newFile, int allowEscAbort,
                                 IAMCopyCaptureFileProgress* callback) override;

    // Version 1 (no media type argument).
    STDMETHODIMP FindInterface(const GUID* category, IBaseFilter* filter, REFIID riid, void** ppv) override;
    STDMETHODIMP RenderStream(const GUID* category, IUnknown* source, IBaseFilter* compressor,
                              IBaseFilter* renderer) override;
    STDMETHODIMP ControlStream(const GUID* category, IBaseFilter* filter, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                               WORD startCookie, WORD stopCookie) override;

    // Version 2.
    STDMETHODIMP FindInterface(const GUID* category, const GUID* type, IBaseFilter* filter, REFIID riid,
                               void** ppv) override;
    STDMETHODIMP RenderStream(const GUID* category, const GUID* type, IUnknown* source, IBaseFilter* compressor,
                              IBaseFilter* renderer) override;
    STDMETHODIMP ControlStream(const GUID* category, const GUID* type, IBaseFilter* filter, REFERENCE_TIME* start,
                               REFERENCE_TIME* stop, WORD startCookie, WORD stopCookie) override;
    STDMETHODIMP FindPin(IUnknown* source, PIN_DIRECTION direction, const GUID* category, const GUID* type,
                         BOOL unconnected, int index, IPin** pin) override;

private:
    CCaptureBuilder(LPUNKNOWN outer, HRESULT* phr);
    HRESULT EnsureGraph();

    // The system's DLL stays loaded while its builder lives: the builder is released first.
    struct Module {
        HMODULE handle = nullptr;
        ~Module()
        {
            if (handle)
                FreeLibrary(handle);
        }
    } m_systemModule;
    ComPtr<ICaptureGraphBuilder2> m_system; // the system's builder
    ComPtr<IGraphBuilder> m_graph;
};
