// AudioRecorder.cpp: the audio wizard's level and recording graphs.
#include "AudioRecorder.h"

#include "VolumeMeterFilter.h"
#include "WavDestFilter.h"
#include "dbg_util.h"
#include "dsaudioutil.h"
#include "dsbase/graphutil.h"

// Builds and runs a DirectShow capture graph in one of two shapes. With bDummy set, sound goes
// from the device through the volume meter to a null renderer, so only the level is measured;
// otherwise it goes from the meter through the WAV filter to a file writer. The caller sets the
// names and the volume, then calls Start, which builds the graph, gives the window to the meter
// and to the event interface, and runs it. Stop ends the graph and also forgets the names and
// volume, so they are set again before the next Start.
EXTERN_C const CLSID CLSID_NullRenderer;

namespace
{

// With 2 bytes per sample, one channel and 44100 Hz a second of sound takes 88200 bytes, and 100
// ms take 8820.
const int TEST_BYTES_PER_SAMPLE = 2;
const int TEST_RATE_INDEX = 3; // 44100 Hz
const int TEST_CHANNELS = 1;
const int TEST_BUFFER_MS = 100;
const double DEFAULT_VOLUME = 0.5;

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// A text of the ANSI code page as a BSTR of the recorder.
void SetAnsi(CBstr& bstr, LPCTSTR pszText)
{
    // A null text empties the string, and BuildGraph turns empty names down.
    if (!pszText) {
        bstr.Clear();
        return;
    }
    // With a length of -1 the count includes the terminator: "Mic" gives 4. SysAllocStringLen adds
    // its own terminator, so it is asked for 3 and the second conversion may still write 4. A
    // failed conversion gives 0 and leaves an empty string.
    const int nChars = MultiByteToWideChar(CP_ACP, 0, pszText, -1, NULL, 0);
    BSTR wide = SysAllocStringLen(NULL, static_cast<UINT>(nChars > 0 ? nChars - 1 : 0));
    if (!wide)
        AfxThrowMemoryException();
    if (nChars > 0)
        MultiByteToWideChar(CP_ACP, 0, pszText, -1, wide, nChars);
    bstr.Set(wide);
    SysFreeString(wide);
}

} // namespace

CAudioRecorder::CAudioRecorder()
    : m_dVolume(DEFAULT_VOLUME), m_pMeter(nullptr), m_nBytesPerSample(TEST_BYTES_PER_SAMPLE),
      m_nRateIndex(TEST_RATE_INDEX), m_nChannels(TEST_CHANNELS), m_nBufferMs(TEST_BUFFER_MS)
{
    DbgTrace(3, "[CAudioRecorder: Constructor]");
}

CAudioRecorder::~CAudioRecorder()
{
    DbgTrace(3, "[CAudioRecorder: Destructor]");
    // Stops the capture before the interfaces go. Stop already releases them through Clear, so the
    // call after it finds empty pointers.
    Stop();
    FreeGraph();
}

void CAudioRecorder::put_AudioFile(LPCTSTR pszFile)
{
    SetAnsi(m_bstrAudioFile, pszFile);
}

void CAudioRecorder::put_AudioDeviceName(LPCTSTR pszName)
{
    SetAnsi(m_bstrDeviceName, pszName);
}

void CAudioRecorder::put_AudioInputName(LPCTSTR pszName)
{
    SetAnsi(m_bstrInputName, pszName);
}

void CAudioRecorder::put_AudioVolume(double dVolume)
{
    DbgTrace(3, "[CAudioRecorder: put_AudioVolume]");
    // Only stored here. Configure applies it while a graph is being built, so a running graph
    // keeps its volume.
    m_dVolume = dVolume;
}

void CAudioRecorder::FreeGraph()
{
    // Releases but does not stop, so a running graph goes through Stop first. The public settings
    // stay, which lets BuildGraph call this before it uses them.
    DbgTrace(3, "[CAudioRecorder::FreeGraph]\n");
    m_pInputMixer.Reset();
    m_pAudioSource.Reset();
    m_pVolumeMeter.Reset();
    m_pWavDest.Reset();
    m_pFileWriter.Reset();
    // A plain pointer to the object that m_pVolumeMeter and the graph hold by reference; it is
    // cleared along with them so that it never outlives the filter.
    m_pMeter = nullptr;
    m_pNullRenderer.Reset();
    m_pMediaControl.Reset();
    m_pMediaEvent.Reset();
    m_pGraph.Reset();
}

void CAudioRecorder::Clear()
{
    // The sample format and buffer length are not reset; only the names and the volume return to
    // their initial state.
    FreeGraph();
    m_bstrAudioFile.Clear();
    m_bstrDeviceName.Clear();
    m_bstrInputName.Clear();
    m_dVolume = DEFAULT_VOLUME;
}

HRESULT CAudioRecorder::AddVolumeMeterFilter()
{
    DbgTrace(3, "[CAudioRecorder::AddVolumeMeterFilter]");
    if (!m_pGraph) {
        DbgTrace(1, "  !m_pGraph");
        return E_POINTER;
    }
    if (m_pVolumeMeter) {
        DbgTrace(1, "  m_pVolumeMeter already exists!");
        m_pVolumeMeter.Reset();
    }
    HRESULT hr = S_OK;
    CVolumeMeterFilter* pMeter = new (std::nothrow) CVolumeMeterFilter(&hr);
    if (!pMeter) {
        DbgTrace(1, "  Error: Could not create CVolumeMeterFilter object, hr=0x%08x\n", Hr(E_OUTOFMEMORY));
        m_pMeter = nullptr;
        return E_OUTOFMEMORY;
    }
    m_pMeter = pMeter;
    // A new filter object starts with a reference count of 0, and this query takes the first
    // reference. From here m_pVolumeMeter owns the object. If the query fails no reference exists,
    // so the object is deleted directly.
    hr = pMeter->NonDelegatingQueryInterface(IID_IBaseFilter, m_pVolumeMeter.OutVoid());
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: NonDelegatingQueryInterface(IID_IBaseFilter), hr=0x%08x\n", Hr(hr));
        delete pMeter;
        m_pMeter = nullptr;
        return hr;
    }
    hr = m_pGraph->AddFilter(m_pVolumeMeter, L"Volume Meter");
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not add the AudioMeter filter to graph hr=0x%08x\n", Hr(hr));
        return hr;
    }
    return S_OK;
}

HRESULT CAudioRecorder::AddWavDestFilter()
{
    DbgTrace(3, "[CAudioRecorder::AddWavDestFilter]");
    if (!m_pGraph) {
        DbgTrace(1, "  !m_pGraph");
        return E_POINTER;
    }
    if (m_pWavDest) {
        DbgTrace(1, "  m_pWavDest already exists!");
        m_pWavDest.Reset();
    }
    HRESULT hr = S_OK;
    CWavDestFilter* pWavDest = new (std::nothrow) CWavDestFilter(&hr);
    if (!pWavDest) {
        DbgTrace(1, "  Error: Could not create CWavDestFilter object, hr=0x%08x\n", Hr(E_OUTOFMEMORY));
        return E_OUTOFMEMORY;
    }
    // Ownership passes as in AddVolumeMeterFilter. No plain pointer is kept, because nothing calls
    // the filter's own methods later.
    hr = pWavDest->NonDelegatingQueryInterface(IID_IBaseFilter, m_pWavDest.OutVoid());
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: NonDelegatingQueryInterface(IID_IBaseFilter), hr=0x%08x\n", Hr(hr));
        delete pWavDest;
        return hr;
    }
    hr = m_pGraph->AddFilter(m_pWavDest, L"Wav Dest");
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not add the WavDest filter to graph hr=0x%08x\n", Hr(hr));
        return hr;
    }
    return S_OK;
}

HRESULT CAudioRecorder::ConnectFilters(IBaseFilter* pFrom, IBaseFilter* pTo, BOOL bIntelligent, const char* pszError)
{
    ComPtr<IPin> pOut = FindPin(pFrom, PINDIR_OUTPUT);
    ComPtr<IPin> pIn = FindPin(pTo, PINDIR_INPUT);
    // Connect may insert converters between the two pins, while ConnectDirect joins exactly these
    // two or fails. A missing pin gives E_FAIL without a call to the graph.
    HRESULT hr = !pOut || !pIn  ? E_FAIL
                 : bIntelligent ? m_pGraph->Connect(pOut, pIn)
                                : m_pGraph->ConnectDirect(pOut, pIn, nullptr);
    if (FAILED(hr))
        DbgTrace(1, pszError, Hr(hr));
    return hr;
}

HRESULT CAudioRecorder::BuildGraph(BOOL bDummy)
{
    DbgTrace(3, "[CAudioRecorder::BuildGraph]");
    // Checked before FreeGraph, so a refused call leaves an existing graph alone. The file name
    // matters only when a file is written.
    if (m_bstrDeviceName.IsEmpty() || m_bstrInputName.IsEmpty() || (!bDummy && m_bstrAudioFile.IsEmpty())) {
        DbgTrace(1, " Empty string!");
        return E_INVALIDARG;
    }
    FreeGraph();
    DbgTrace(7, "[AudioDeviceName: %s", (LPCTSTR)m_bstrDeviceName.Ansi());
    DbgTrace(7, "[AudioInputName: %s", (LPCTSTR)m_bstrInputName.Ansi());
    DbgTrace(7, "[AudioVolume: %.2f", m_dVolume);

    HRESULT hr = m_pGraph.CoCreate(CLSID_FilterGraph, IID_IGraphBuilder, CLSCTX_ALL);
    if (!m_pGraph) {
        DbgTrace(1, " Error: Could not create graph: CLSID_FilterGraph, hr=0x%x\n", Hr(hr));
        // The pointer is what was tested, so a success code without an object is turned into a
        // failure.
        return FAILED(hr) ? hr : E_FAIL;
    }
    hr = GetAudioSourceByDeviceName(m_bstrDeviceName.Get(), m_pAudioSource.Out());
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: GetAudioSourceByDeviceName(), hr=0x%x\n", Hr(hr));
        return hr;
    }
    hr = m_pGraph->AddFilter(m_pAudioSource, L"Audio Source");
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not add audio source to graph: hr=0x%x\n", Hr(hr));
        return hr;
    }
    // A capture pin takes a new format and buffer size only while it is unconnected: once
    // connected it would keep the device's own (16-bit stereo) whatever is asked.
    Configure();
    AddVolumeMeterFilter();
    // The only connection that allows converters, for a device whose format the meter does not
    // take directly. The later ones join filters chosen here and are direct.
    hr = ConnectFilters(m_pAudioSource, m_pVolumeMeter, TRUE,
                        "  Error: Could not connect Audio Source to VolumeMeter: hr=0x%x\n");
    if (FAILED(hr))
        return hr;

    if (bDummy) {
        // Takes the samples and discards them: the meter needs a filter after it for the sound to
        // flow through.
        hr = m_pNullRenderer.CoCreate(CLSID_NullRenderer, IID_IBaseFilter);
        if (!m_pNullRenderer) {
            DbgTrace(1, " Error: Could not create CLSID_NullRenderer, hr=0x%x\n", Hr(hr));
            return FAILED(hr) ? hr : E_FAIL;
        }
        hr = m_pGraph->AddFilter(m_pNullRenderer, L"Null Renderer");
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: Could not NullRenderer to graph: hr=0x%x\n", Hr(hr));
            return hr;
        }
        return ConnectFilters(m_pVolumeMeter, m_pNullRenderer, FALSE,
                              "  Error: Could not connect VolumeMeter to NullRenderer: hr=0x%x\n");
    }

    AddWavDestFilter();
    hr = m_pFileWriter.CoCreate(CLSID_FileWriter, IID_IBaseFilter);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not create FileWriter: hr=0x%x\n", Hr(hr));
        return hr;
    }
    ComPtr<IFileSinkFilter> pSink;
    // The writer gets its file name before it is connected and run, since it has nowhere to write
    // without one.
    if (SUCCEEDED(m_pFileWriter.QueryInterface(IID_IFileSinkFilter, pSink)))
        pSink->SetFileName(m_bstrAudioFile.Get(), nullptr);
    hr = m_pGraph->AddFilter(m_pFileWriter, L"File Writer");
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not add FileWriter to graph: hr=0x%x\n", Hr(hr));
        return hr;
    }
    // The chain is joined from the source downwards, so the WAV filter has its input before its
    // output is connected.
    hr = ConnectFilters(m_pVolumeMeter, m_pWavDest, FALSE,
                        "  Error: Could not connect VolumeMeter to WavDest: hr=0x%x\n");
    if (FAILED(hr))
        return hr;
    return ConnectFilters(m_pWavDest, m_pFileWriter, FALSE,
                          "  Error: Could not connect WavDest to FileWriter: hr=0x%x\n");
}

HRESULT CAudioRecorder::Configure()
{
    DbgTrace(3, "[CAudioRecorder::Configure]");
    // Failures here and below are only logged. A device that refuses the input, volume or format
    // still records, with what it has set.
    HRESULT hr = SetAudioInput(m_pAudioSource, m_bstrInputName.Get(), m_pInputMixer.Out(), m_dVolume);
    if (FAILED(hr))
        DbgTrace(1, "  Warning: SetAudioInput() failed, hr=0x%x\n", Hr(hr));
    DbgTrace(3, "  SamplesPerSecond: %d, Channels: %d, BytesPerSample: %d\n", m_nRateIndex, m_nChannels,
             m_nBytesPerSample);
    hr = SetAudioProperties(m_nRateIndex, m_pAudioSource, m_nChannels, m_nBytesPerSample,
                            static_cast<unsigned>(m_nBufferMs));
    if (FAILED(hr))
        DbgTrace(1, "  Warning: SetAudioProperties() failed, hr=0x%x\n", Hr(hr));
    return S_OK;
}

HRESULT CAudioRecorder::Start(HWND hWnd, BOOL bDummy)
{
    DbgTrace(3, "[CAudioRecorder::Start]");
    // On failure the filters added so far stay in the members until the next BuildGraph, Stop or
    // the destructor releases them.
    HRESULT hr = BuildGraph(bDummy);
    if (FAILED(hr))
        return hr;
    hr = m_pGraph.QueryInterface(IID_IMediaControl, m_pMediaControl);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not get IMediaControl interface hr=0x%x\n", Hr(hr));
        return hr;
    }
    hr = m_pGraph.QueryInterface(IID_IMediaEventEx, m_pMediaEvent);
    // Not fatal: the graph runs without notifications, and the window then receives no
    // WM_GRAPHNOTIFY.
    if (FAILED(hr))
        DbgTrace(1, "  Error: Could not get IID_IMediaEventEx interface, hr=0x%x\n", Hr(hr));
    else
        m_pMediaEvent->SetNotifyWindow(reinterpret_cast<OAHWND>(hWnd), WM_GRAPHNOTIFY, 0);
    // Set before Run, so the meter knows its window when the first samples arrive.
    if (m_pMeter)
        m_pMeter->m_hTargetWnd = hWnd;
    hr = m_pMediaControl->Run();
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not run graph hr=0x%x\n", Hr(hr));
        // Releases the graph but keeps the names, so Start can be called again without setting
        // them.
        FreeGraph();
        return hr;
    }
    return S_OK;
}

HRESULT CAudioRecorder::Stop()
{
    DbgTrace(3, "[CAudioRecorder::Stop]");
    // Without a graph the result stays S_OK and only the log mentions it, which is what the
    // destructor meets after an earlier Stop.
    HRESULT hr = S_OK;
    if (m_pMediaControl) {
        hr = m_pMediaControl->Stop();
        if (FAILED(hr))
            DbgTrace(1, "  Error: could not stop graph, hr=0x%x\n", Hr(hr));
        else
            DbgTrace(3, "  Graph stopped.\n");
    } else {
        DbgTrace(1, "  Error: m_pMediaControl == NULL\n");
    }
    // Runs even when stopping failed. It comes after the stop because it releases m_pMediaControl.
    Clear();
    return hr;
}
