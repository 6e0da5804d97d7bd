// QVScrRecGraph.cpp: the recording graph, built anew for every recording:
//
//   screen source -> [video compressor] -> AVI multiplexer -> file writer
//   audio capture -> audio re-timing -> [audio compressor] -> the multiplexer's sound stream
//
// The screen source (with its control interface), the audio re-timing filter and the
// DirectSound renderer whose clock paces the graphs with sound are made once and kept from
// one recording to the next; everything else belongs to one recording. Each step returns
// its failure and undoes nothing: the next build, or the destructor, frees what was made.
#include "QVScrRec.h"

#include "QVAudioPatch.h"
#include "dbg_util.h"
#include "dsaudioutil.h"

#include <utility>

namespace
{

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// One of the program's own filters, made with new and kept in filter; the two traces name
// what failed. A filter already made is kept.
template <class Filter>
HRESULT MakeOwnFilter(ComPtr<IBaseFilter>& filter, const char* createError, const char* queryError)
{
    if (filter)
        return S_OK;
    HRESULT hr = S_OK;
    Filter* object = Filter::CreateInstance(&hr);
    if (!object || FAILED(hr)) {
        DbgTrace(1, createError, Hr(hr));
        return FAILED(hr) ? hr : E_OUTOFMEMORY;
    }
    hr = object->NonDelegatingQueryInterface(IID_IBaseFilter, filter.OutVoid());
    if (FAILED(hr)) {
        DbgTrace(1, queryError, Hr(hr));
        delete object;
    }
    return hr;
}

} // namespace

void CQVScrRec::FreeGraph(BOOL all)
{
    DbgTrace(0, "[CQVScrRec::FreeGraph]: FreeAllObjects: %s", all ? "Y" : "N");
    m_pControl.Reset();
    m_pBuilder.Reset();
    m_pGraph.Reset();
    if (all) {
        m_pScrCapCtl.Reset();
        m_pScrCap.Reset();
    }
    m_pAudioSource.Reset();
    m_pEvent.Reset();
    m_pMux.Reset();
    if (all) {
        m_pSoundRenderer.Reset();
        m_pAudioPatch.Reset();
        m_pDSoundClock.Reset();
    }
}

HRESULT CQVScrRec::CreateEmptyGraph()
{
    DbgTrace(0, "[CQVScrRec::CreateEmptyGraph]");
    HRESULT hr = m_pGraph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder, CLSCTX_ALL);
    if (!m_pGraph) {
        DbgTrace(1, " Error: CoCreateInstance(CLSID_FilterGraph), hr=0x%08x", Hr(hr));
        return FAILED(hr) ? hr : E_FAIL;
    }
    hr = m_pBuilder.CoCreate(CLSID_CaptureGraphBuilder, IID_ICaptureGraphBuilder, CLSCTX_ALL);
    if (!m_pBuilder) {
        DbgTrace(1, "  Error: CoCreateInstance(CLSID_CaptureGraphBuilder), hr=0x%08x", Hr(hr));
        return FAILED(hr) ? hr : E_FAIL;
    }
    hr = m_pBuilder->SetFiltergraph(m_pGraph);
    if (FAILED(hr))
        DbgTrace(1, "  Error: SetFiltergraph(), hr=0x%08x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::AddVideoSource()
{
    DbgTrace(0, "[CQVScrRec::AddVideoSource]");
    if (!m_pGraph)
        return E_POINTER;
    HRESULT hr = MakeOwnFilter<CQVScrCap>(m_pScrCap, "  Error: Could not create CQVScrCap object, hr=0x%x",
                                          "  Error: NonDelegatingQueryInterface(IID_IBaseFilter), hr=0x%x");
    if (FAILED(hr))
        return hr;
    if (!m_pScrCapCtl) {
        hr = m_pScrCap.QueryInterface(IID_QVScrCapControl, m_pScrCapCtl);
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: Could not get IQVcrCapControl interface, hr=0x%x", Hr(hr));
            return hr;
        }
    }
    hr = m_pGraph->AddFilter(m_pScrCap, L"QVScrCap Source");
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not add video source filter, hr=0x%x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::AddVideoCodec()
{
    DbgTrace(0, "[CQVScrRec::AddVideoCodec]");
    HRESULT hr = m_pGraph->AddFilter(m_pVideoCodec, L"Video Codec");
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not add video codec, hr=0x%x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::AddMuxAndFileWriter()
{
    DbgTrace(0, "[CQVScrRec::AddMuxAndFileWriter]");
    if (m_bstrVideoFile.IsEmpty()) {
        DbgTrace(1, "  Error: Empty Video File!");
        return E_POINTER;
    }
    ComPtr<IFileSinkFilter> sink;
    HRESULT hr = m_pBuilder->SetOutputFileName(&MEDIASUBTYPE_Avi, m_bstrVideoFile.Get(), m_pMux.Out(), sink.Out());
    if (FAILED(hr))
        DbgTrace(1, "  Error: Cannot set up MUX and FileWriter hr=0x%x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::AddAudioPatchFilter()
{
    DbgTrace(0, "[CQVScrRec::AddAudioPatchFilter]");
    HRESULT hr =
        MakeOwnFilter<CQVAudioPatch>(m_pAudioPatch, "  Error: Could not create CQVAudioPatch object, hr=0x%08x",
                                     "  Error: NonDelegatingQueryInterface(IID_IBaseFilter), hr=0x%08x");
    if (FAILED(hr))
        return hr;
    hr = m_pGraph->AddFilter(m_pAudioPatch, L"Audio Patch");
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not add audio patch filter to graph hr=0x%08x", Hr(hr));
    return hr;
}

void CQVScrRec::NormalizeCoord()
{
    DbgTrace(7, "  Before: Left=%ld, Top=%ld, Right=%ld, Bottom=%ld", m_nLeft, m_nTop, m_nRight, m_nBottom);
    if (m_nLeft > m_nRight)
        std::swap(m_nLeft, m_nRight);
    if (m_nTop > m_nBottom)
        std::swap(m_nTop, m_nBottom);
    DbgTrace(7, "  After : Left=%ld, Top=%ld, Right=%ld, Bottom=%ld", m_nLeft, m_nTop, m_nRight, m_nBottom);
}

HRESULT CQVScrRec::ConfigVideoSource()
{
    DbgTrace(0, "[CQVScrRec::ConfigVideoSource]");
    m_pScrCapCtl->Reset();
    m_pScrCapCtl->SetFrameRate(m_dFramesPerSecond);
    NormalizeCoord();
    m_rcRecorded = {m_nLeft, m_nTop, m_nRight, m_nBottom};
    m_pScrCapCtl->SetScrRect(m_rcRecorded.left, m_rcRecorded.top, m_rcRecorded.right, m_rcRecorded.bottom,
                             m_dVideoScale, static_cast<UINT>(m_nAlignment));
    m_pScrCapCtl->SetCaptureCursor(m_bRecordCursor);
    m_pScrCapCtl->SetHighlightParams(m_bHighlightCursor, m_nHighlightRadius, m_nHighlightThickness, m_clrHighlight);
    m_pScrCapCtl->SetCaptureLayeredWindows(m_bCaptureLayered);
    return S_OK;
}

HRESULT CQVScrRec::ConfigVideo()
{
    DbgTrace(0, "[CQVScrRec::ConfigVideo]");
    IPin* out = GetOutPin(m_pVideoCodec ? m_pVideoCodec.Get() : m_pScrCap.Get(), 0);
    if (!out) {
        DbgTrace(1, "  Error: Could not get video output pin!");
        return E_POINTER;
    }
    ComPtr<IAMVideoCompression> compression;
    if (SUCCEEDED(ComPtr<IPin>(out).QueryInterface(IID_IAMVideoCompression, compression))) {
        long capabilities = 0;
        if (SUCCEEDED(compression->GetInfo(NULL, NULL, NULL, NULL, NULL, NULL, NULL, &capabilities)) &&
            (capabilities & CompressionCaps_CanKeyFrame))
            compression->put_KeyFrameRate(m_nKeyFrameInterval);
    }
    return ConfigVideoSource();
}

HRESULT CQVScrRec::BuildVideoBranch()
{
    DbgTrace(0, "[CQVScrRec::BuildVideoBranch]");
    IPin* sourceOut = GetOutPin(m_pScrCap, 0);
    if (!sourceOut) {
        DbgTrace(1, "  Error: Could not get an output pin for video source!");
        return E_POINTER;
    }
    IPin* muxIn = GetInPin(m_pMux, 0);
    if (!muxIn) {
        DbgTrace(1, "  Error: Could not get an input pin for muxer!");
        return E_POINTER;
    }
    if (!m_pVideoCodec) {
        HRESULT hr = m_pGraph->Connect(sourceOut, muxIn);
        if (FAILED(hr))
            DbgTrace(1, "Error: Could not connect a video source to muxer hr=0x%x", Hr(hr));
        return hr;
    }
    IPin* codecIn = GetInPin(m_pVideoCodec, 0);
    IPin* codecOut = GetOutPin(m_pVideoCodec, 0);
    if (!codecIn || !codecOut) {
        DbgTrace(1, "  Error: Could not get pins for video codec!");
        return E_POINTER;
    }
    HRESULT hr = m_pGraph->Connect(sourceOut, codecIn);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not connect a video source to video codec, hr=0x%x", Hr(hr));
        return hr;
    }
    hr = m_pGraph->Connect(codecOut, muxIn);
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not connect a video codec to muxer hr=0x%x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::AddAudioSource()
{
    DbgTrace(0, "[CQVScrRec::AddAudioSource]");
    HRESULT hr = GetAudioSourceByDeviceName(m_bstrAudioDevice.Get(), m_pAudioSource.Out());
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: GetAudioSourceByDeviceName(), hr=0x%x", Hr(hr));
        return hr;
    }
    hr = m_pGraph->AddFilter(m_pAudioSource, L"Audio Capture");
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not add audio source to graph: hr=0x%x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::AddAudioCodec()
{
    DbgTrace(0, "[CQVScrRec::AddAudioCodec]");
    HRESULT hr = m_pGraph->AddFilter(m_pAudioCodec, L"Audio Codec");
    if (FAILED(hr))
        DbgTrace(1, "  Error: [AddAudioCodec()],  hr=%x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::ConfigAudioSource()
{
    DbgTrace(0, "[CQVScrRec::ConfigAudioSource]");
    HRESULT hr = SetAudioInput(m_pAudioSource, m_bstrAudioInput.Get(), NULL, m_dAudioVolume);
    if (FAILED(hr))
        DbgTrace(2, "  Warning: SetAudioInput() failed, hr=0x%08x", Hr(hr));
    hr = SetAudioProperties(m_nSamplesPerSecond, m_pAudioSource, m_nChannels, m_nBytesPerSample,
                            static_cast<unsigned>(m_nAudioBufferSize));
    if (FAILED(hr))
        DbgTrace(2, "  Warning: SetAudioProperties() failed, hr=0x%08x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::ConfigAudio()
{
    DbgTrace(0, "[CQVScrRec::ConfigAudio]");
    ConfigAudioSource();
    if (m_bAudioStreamAsMaster) {
        ComPtr<IConfigAviMux> config;
        HRESULT hr = m_pMux.QueryInterface(IID_IConfigAviMux, config);
        if (SUCCEEDED(hr))
            hr = config->SetMasterStream(1);
        if (FAILED(hr))
            DbgTrace(2, "  Warning: SetMasterStream(), hr=0x%08x", Hr(hr));
    }
    return S_OK;
}

HRESULT CQVScrRec::BuildAudioBranch()
{
    DbgTrace(0, "[CQVScrRec::BuildAudioBranch]");
    IPin* sourceOut = GetOutPin(m_pAudioSource, 0);
    if (!sourceOut) {
        DbgTrace(1, "  Error: Could not get an output pin for audio source!");
        return E_POINTER;
    }
    IPin* feed = sourceOut;
    if (m_pAudioPatch) {
        IPin* patchIn = GetInPin(m_pAudioPatch, 0);
        IPin* patchOut = GetOutPin(m_pAudioPatch, 0);
        if (patchIn) {
            HRESULT hr = m_pGraph->Connect(sourceOut, patchIn);
            if (FAILED(hr)) {
                DbgTrace(1, "  Error: Could not connect Audio Source with Audio Patch, hr=0x%x", Hr(hr));
                return hr;
            }
        }
        if (patchOut)
            feed = patchOut;
    }
    ComPtr<IFilterGraph2> graph2;
    if (FAILED(m_pGraph.QueryInterface(IID_IFilterGraph2, graph2))) {
        DbgTrace(1, "  Error: Could not get IFilterGraph2 interface!");
        return E_POINTER;
    }
    // Rendering into the filters already in the graph takes the sound to the multiplexer.
    if (m_pAudioCodec && !IsPcmAudioCodec()) {
        IPin* codecIn = GetInPin(m_pAudioCodec, 0);
        IPin* codecOut = GetOutPin(m_pAudioCodec, 0);
        if (!codecIn || !codecOut) {
            DbgTrace(1, "  Error: Could not get pins for audio codec!");
            return E_POINTER;
        }
        HRESULT hr = m_pGraph->Connect(feed, codecIn);
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: Connect(pAudioPatchOutPin, pAudioCodecInPin, hr=0x%08x", Hr(hr));
            return hr;
        }
        hr = graph2->RenderEx(codecOut, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, NULL);
        if (FAILED(hr))
            DbgTrace(1, "  Error: RenderEx(pAudioCodecOutPin,...) error hr=0x%08x", Hr(hr));
        return hr;
    }
    HRESULT hr = graph2->RenderEx(feed, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, NULL);
    if (FAILED(hr))
        DbgTrace(1, "  Error: pGraph2->RenderEx() failed, hr=0x%08x", Hr(hr));
    return hr;
}

HRESULT CQVScrRec::CreateClock()
{
    DbgTrace(0, "[CQVScrRec::CreateClock]");
    if (m_pSoundRenderer)
        return S_OK;
    HRESULT hr = m_pSoundRenderer.CoCreate(CLSID_DSoundRender, IID_IBaseFilter, CLSCTX_ALL);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not create CLSID_DSoundRender hr=0x%x", Hr(hr));
        return S_OK;
    }
    hr = m_pSoundRenderer.QueryInterface(IID_IReferenceClock, m_pDSoundClock);
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not get IID_IReferenceClock interface hr=0x%x", Hr(hr));
    else
        DbgTrace(0, "  IID_IReferenceClock interface received.");
    return S_OK;
}

HRESULT CQVScrRec::BuildAviGraph()
{
    DbgTrace(0, "[CQVScrRec::BuildAviGraph]");
    FreeGraph(FALSE);
    HRESULT hr = CreateEmptyGraph();
    if (SUCCEEDED(hr))
        hr = AddVideoSource();
    if (SUCCEEDED(hr) && m_pVideoCodec)
        hr = AddVideoCodec();
    if (SUCCEEDED(hr))
        hr = AddMuxAndFileWriter();
    if (SUCCEEDED(hr) && m_bRecordAudio)
        hr = AddAudioPatchFilter();
    if (SUCCEEDED(hr))
        hr = ConfigVideo();
    if (SUCCEEDED(hr))
        hr = BuildVideoBranch();
    if (SUCCEEDED(hr) && m_bRecordAudio) {
        hr = AddAudioSource();
        if (SUCCEEDED(hr) && m_pAudioCodec && !IsPcmAudioCodec())
            hr = AddAudioCodec();
        if (SUCCEEDED(hr))
            hr = ConfigAudio();
        if (SUCCEEDED(hr))
            hr = BuildAudioBranch();
        if (SUCCEEDED(hr))
            CreateClock();
    }
    if (FAILED(hr))
        return hr;
    m_pBuilder.Reset();
    return S_OK;
}
