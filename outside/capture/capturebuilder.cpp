/*
 * Offers both capture graph builder interfaces on top of the system's own builder and hands most
 * calls on to it. AVI output is the exception: SetOutputFileName then builds the multiplexer and
 * the file writer itself and connects them in the graph. The graph is shared with the system
 * builder through SetFiltergraph, and EnsureGraph creates one when a call needs it and none was
 * given. The older interface's methods go to their newer namesakes with a null media type.
 */
#include "capturebuilder.h"

#include "filewriter.h"

#include <new>

namespace
{

typedef HRESULT(WINAPI* GetClassObjectProc)(REFCLSID, REFIID, void**);

// The system's builder, taken straight from its DLL (the class id leads here).
HRESULT CreateSystemBuilder(HMODULE* module, ComPtr<ICaptureGraphBuilder2>& builder)
{
    *module = LoadLibraryA("qcap.dll");
    // On success the module stays loaded and the caller must hold it as long as it holds the
    // builder.
    if (!*module)
        return HRESULT_FROM_WIN32(GetLastError());
    GetClassObjectProc getClassObject =
        reinterpret_cast<GetClassObjectProc>(GetProcAddress(*module, "DllGetClassObject"));
    ComPtr<IClassFactory> factory;
    // The class factory is asked for directly, without a lookup of the class in the registry. A
    // DLL that lacks the entry point gives E_NOINTERFACE.
    HRESULT hr = getClassObject ? getClassObject(CLSID_CaptureGraphBuilder2, IID_IClassFactory, factory.OutVoid())
                                : E_NOINTERFACE;
    if (SUCCEEDED(hr))
        hr = factory->CreateInstance(nullptr, IID_ICaptureGraphBuilder2, builder.OutVoid());
    if (FAILED(hr)) {
        FreeLibrary(*module);
        *module = nullptr;
    }
    return hr;
}

} // namespace

// A constructor cannot return an error, so it goes out through phr, which is left as it was on
// success.
CCaptureBuilder::CCaptureBuilder(LPUNKNOWN outer, HRESULT* phr) : CUnknown(TEXT("capture graph builder"), outer)
{
    HRESULT hr = CreateSystemBuilder(&m_systemModule.handle, m_system);
    if (FAILED(hr) && phr)
        *phr = hr;
}

// The system builder's code lives in the loaded DLL, so its reference has to go while the module
// is still held. The destructor's body runs before the members are destroyed, which ensures that
// whatever their order in the class.
CCaptureBuilder::~CCaptureBuilder()
{
    m_graph.Reset();
    m_system.Reset();
}

CUnknown* CALLBACK CCaptureBuilder::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    CCaptureBuilder* builder = new (std::nothrow) CCaptureBuilder(outer, phr);
    // This covers a failed allocation; if the constructor fails, the object is still returned,
    // with the error in phr.
    if (!builder && phr)
        *phr = E_OUTOFMEMORY;
    return builder;
}

HRESULT STDMETHODCALLTYPE CCaptureBuilder::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    // ICaptureGraphBuilder2 does not derive from ICaptureGraphBuilder, so each id needs the
    // pointer to its own base.
    if (IsEqualIID(riid, IID_ICaptureGraphBuilder))
        return GetInterface(static_cast<ICaptureGraphBuilder*>(this), ppv);
    if (IsEqualIID(riid, IID_ICaptureGraphBuilder2))
        return GetInterface(static_cast<ICaptureGraphBuilder2*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CCaptureBuilder::SetFiltergraph(IGraphBuilder* graph)
{
    if (!graph)
        return E_POINTER;
    // The graph can be set once. This also refuses a caller's graph after EnsureGraph has made
    // one.
    if (m_graph)
        return E_UNEXPECTED;
    // The system builder takes the graph first, so a set m_graph means that both work on the same
    // one.
    HRESULT hr = m_system->SetFiltergraph(graph);
    if (FAILED(hr))
        return hr;
    m_graph = graph;
    return S_OK;
}

STDMETHODIMP CCaptureBuilder::GetFiltergraph(IGraphBuilder** graph)
{
    if (!graph)
        return E_POINTER;
    // Creates the graph if there is none yet, so a caller may ask for it before setting any.
    HRESULT hr = EnsureGraph();
    if (FAILED(hr))
        return hr;
    *graph = ComPtr<IGraphBuilder>(m_graph).Detach();
    return S_OK;
}

HRESULT CCaptureBuilder::EnsureGraph()
{
    if (m_graph)
        return S_OK;
    ComPtr<IGraphBuilder> graph;
    HRESULT hr = graph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder);
    // Goes through SetFiltergraph so that the system builder learns of the new graph too.
    return SUCCEEDED(hr) ? SetFiltergraph(graph) : hr;
}

STDMETHODIMP CCaptureBuilder::SetOutputFileName(const GUID* type, LPCOLESTR file, IBaseFilter** mux,
                                                IFileSinkFilter** sink)
{
    if (!type || !file || !mux)
        return E_POINTER;
    *mux = nullptr;
    if (sink)
        *sink = nullptr;
    // Other file types are left to the system builder.
    if (!IsEqualGUID(*type, MEDIASUBTYPE_Avi))
        return m_system->SetOutputFileName(type, file, mux, sink);
    HRESULT hr = EnsureGraph();
    if (FAILED(hr))
        return hr;

    ComPtr<IBaseFilter> multiplexer;
    hr = multiplexer.CoCreate(CLSID_AviDest, IID_IBaseFilter);
    if (FAILED(hr))
        return hr;
    HRESULT hrCreate = S_OK;
    // The new object is held by a bare pointer until the query below takes the first reference.
    CUnknown* writerObject = CFileWriter::CreateInstance(nullptr, &hrCreate);
    if (!writerObject)
        return E_OUTOFMEMORY;
    ComPtr<IBaseFilter> writer;
    writerObject->NonDelegatingQueryInterface(IID_IBaseFilter, writer.OutVoid());
    ComPtr<IFileSinkFilter> fileSink;
    writer.QueryInterface(IID_IFileSinkFilter, fileSink);

    // The name is set before either filter joins the graph, so a name that is refused leaves the
    // graph as it was.
    hr = fileSink->SetFileName(file, nullptr);
    if (SUCCEEDED(hr))
        hr = m_graph->AddFilter(multiplexer, L"Mux");
    if (SUCCEEDED(hr))
        hr = m_graph->AddFilter(writer, L"File Writer");
    if (SUCCEEDED(hr)) {
        // The global FindPin is meant; without the colons the class's own method of that name
        // would hide it.
        ComPtr<IPin> out = ::FindPin(multiplexer, PINDIR_OUTPUT);
        ComPtr<IPin> in = ::FindPin(writer, PINDIR_INPUT);
        // A direct connection lets the graph put no other filter between the two.
        hr = (out && in) ? m_graph->ConnectDirect(out, in, nullptr) : E_UNEXPECTED;
    }
    if (FAILED(hr)) {
        // Also runs when a filter was not added yet; the results are ignored, and the caller gets
        // the first error and null pointers.
        m_graph->RemoveFilter(writer);
        m_graph->RemoveFilter(multiplexer);
        return hr;
    }
    *mux = multiplexer.Detach();
    if (sink)
        *sink = fileSink.Detach();
    return S_OK;
}

STDMETHODIMP CCaptureBuilder::AllocCapFile(LPCOLESTR file, DWORDLONG size)
{
    return m_system->AllocCapFile(file, size);
}

STDMETHODIMP CCaptureBuilder::CopyCaptureFile(LPOLESTR oldFile, LPOLESTR newFile, int allowEscAbort,
                                              IAMCopyCaptureFileProgress* callback)
{
    return m_system->CopyCaptureFile(oldFile, newFile, allowEscAbort, callback);
}

STDMETHODIMP CCaptureBuilder::FindInterface(const GUID* category, IBaseFilter* filter, REFIID riid, void** ppv)
{
    // The older interface knows no media type; null stands for its absence.
    return FindInterface(category, nullptr, filter, riid, ppv);
}

STDMETHODIMP CCaptureBuilder::RenderStream(const GUID* category, IUnknown* source, IBaseFilter* compressor,
                                           IBaseFilter* renderer)
{
    return RenderStream(category, nullptr, source, compressor, renderer);
}

STDMETHODIMP CCaptureBuilder::ControlStream(const GUID* category, IBaseFilter* filter, REFERENCE_TIME* start,
                                            REFERENCE_TIME* stop, WORD startCookie, WORD stopCookie)
{
    return ControlStream(category, nullptr, filter, start, stop, startCookie, stopCookie);
}

STDMETHODIMP CCaptureBuilder::FindInterface(const GUID* category, const GUID* type, IBaseFilter* filter, REFIID riid,
                                            void** ppv)
{
    return m_system->FindInterface(category, type, filter, riid, ppv);
}

STDMETHODIMP CCaptureBuilder::RenderStream(const GUID* category, const GUID* type, IUnknown* source,
                                           IBaseFilter* compressor, IBaseFilter* renderer)
{
    // Rendering needs a graph to put filters in, so one is created here, while FindInterface and
    // ControlStream pass straight through.
    HRESULT hr = EnsureGraph();
    if (FAILED(hr))
        return hr;
    return m_system->RenderStream(category, type, source, compressor, renderer);
}

STDMETHODIMP CCaptureBuilder::ControlStream(const GUID* category, const GUID* type, IBaseFilter* filter,
                                            REFERENCE_TIME* start, REFERENCE_TIME* stop, WORD startCookie,
                                            WORD stopCookie)
{
    return m_system->ControlStream(category, type, filter, start, stop, startCookie, stopCookie);
}

STDMETHODIMP CCaptureBuilder::FindPin(IUnknown* source, PIN_DIRECTION direction, const GUID* category, const GUID* type,
                                      BOOL unconnected, int index, IPin** pin)
{
    return m_system->FindPin(source, direction, category, type, unconnected, index, pin);
}
