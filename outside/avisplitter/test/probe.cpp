// kv_avisplit_probe: runs an AVI file through the system's file source and AVI splitter
// into a sink of its own that takes every stream as it comes, without a clock, and prints
// what arrives, for the test to compare with what an independent reader finds in the file.
//
//     kv_avisplit_probe <avi> [seek <seconds>]        every sample of every stream
//     kv_avisplit_probe <avi> stops <runs>            runs stopped in the middle, one after the other
//
// Lines: "pin <n> <name> <major> <subtype data1> <format bytes>", then for each sample
// "s <pin> <start> <stop> <size> <sync> <preroll> <crc32>" (times in 100 ns), "eos <pin>",
// and "done"; "stopped <run> <samples>" for each stopped run; "error <what> <hr>".
#include <streams.h>

#include <evcode.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Bitwise CRC-32 in the common reflected form: the register starts as all ones and is inverted at
// the end, so that another program's ordinary CRC-32 gives the same number. A size of 0 returns 0
// and never touches data.
uint32_t Crc32(const BYTE* data, long size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (long i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask 0u - (crc & 1u) is 0xFFFFFFFF when the low bit is 1 and 0 otherwise, so the
        // polynomial is mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class CProbeSink;

// An input that takes whatever type the splitter offers and hands samples and stream ends to the
// sink under its own number. That number ties the "s" and "eos" lines to the "pin" line.
class CProbePin : public CBaseInputPin
{
public:
    CProbePin(CProbeSink* sink, int number, HRESULT* phr);
    HRESULT CheckMediaType(const CMediaType*) override { return S_OK; }
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;

private:
    // Not counted as a reference: the sink owns its pins and deletes them in its destructor, so
    // this pointer lasts as long as the pin.
    CProbeSink* m_sink;
    int m_number;
};

// Collects what the pins receive. The pins may be called on different streaming threads while main
// polls the count, so the counters and the output are guarded by m_printLock.
class CProbeSink : public CBaseFilter
{
public:
    explicit CProbeSink(int pins) : CBaseFilter(TEXT("probe sink"), nullptr, &m_lock, GUID_NULL)
    {
        // Manual reset: once set, the event stays set until Stop clears it, so a wait that begins
        // after the last stream ended still returns at once.
        m_ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HRESULT hr = S_OK;
        for (int i = 0; i < pins; ++i)
            m_pins.push_back(new CProbePin(this, i, &hr));
    }
    ~CProbeSink() override
    {
        // The base class pins pass their reference counts on to the filter, so they are deleted
        // here directly and not released.
        for (CProbePin* pin : m_pins)
            delete pin;
        CloseHandle(m_ended);
    }
    int GetPinCount() override { return static_cast<int>(m_pins.size()); }
    CBasePin* GetPin(int n) override
    {
        return n >= 0 && n < static_cast<int>(m_pins.size()) ? m_pins[static_cast<size_t>(n)] : nullptr;
    }
    // Makes the sink ready for another run by clearing the event and the number of ended pins. The
    // sample count is left alone, because StopRuns prints it after the stop.
    STDMETHODIMP Stop() override
    {
        HRESULT hr = CBaseFilter::Stop();
        ResetEvent(m_ended);
        CAutoLock lock(&m_printLock);
        m_endedPins = 0;
        return hr;
    }

    void Sample(int pin, IMediaSample* sample)
    {
        CAutoLock lock(&m_printLock);
        // Counted before the quiet test, since StopRuns works in quiet mode and still waits on
        // this number.
        ++m_samples;
        if (m_quiet)
            return;
        // These zeros are what gets printed if the sample sets no times.
        REFERENCE_TIME start = 0, stop = 0;
        sample->GetTime(&start, &stop);
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        const long size = sample->GetActualDataLength();
        // IsSyncPoint and IsPreroll answer no with S_FALSE, which is a success code too, so they
        // are compared with S_OK to print 1 or 0.
        printf("s %d %lld %lld %ld %d %d %08x\n", pin, static_cast<long long>(start), static_cast<long long>(stop),
               size, sample->IsSyncPoint() == S_OK, sample->IsPreroll() == S_OK, Crc32(data, size));
    }
    void Ended(int pin)
    {
        CAutoLock lock(&m_printLock);
        if (!m_quiet)
            printf("eos %d\n", pin);
        // The event is set when the count reaches the number of pins. With two pins the first end
        // gives 1 and the second gives 2, which wakes PlayAll.
        if (++m_endedPins == static_cast<int>(m_pins.size()))
            SetEvent(m_ended);
    }
    long Samples()
    {
        CAutoLock lock(&m_printLock);
        return m_samples;
    }
    void ResetSamples()
    {
        CAutoLock lock(&m_printLock);
        m_samples = 0;
    }

    CCritSec* Lock() { return &m_lock; }

    HANDLE m_ended;
    bool m_quiet = false;

private:
    // m_lock is the filter's state lock, shared with the pins through Lock(); m_printLock covers
    // the output and the two counters below.
    CCritSec m_lock, m_printLock;
    std::vector<CProbePin*> m_pins;
    int m_endedPins = 0;
    long m_samples = 0;
};

CProbePin::CProbePin(CProbeSink* sink, int number, HRESULT* phr)
    : CBaseInputPin(TEXT("probe pin"), sink, sink->Lock(), phr, L"In"), m_sink(sink), m_number(number)
{
}

STDMETHODIMP CProbePin::Receive(IMediaSample* sample)
{
    // The base class checks the state first. It returns S_FALSE during a flush and an error when
    // stopped, and such samples are neither counted nor printed.
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr == S_OK)
        m_sink->Sample(m_number, sample);
    return hr;
}

STDMETHODIMP CProbePin::EndOfStream()
{
    m_sink->Ended(m_number);
    return S_OK;
}

// The graph: file source, splitter, and the sink with a pin for each stream.
struct Graph {
    ComPtr<IGraphBuilder> graph;
    ComPtr<IMediaControl> control;
    // The same object as sinkFilter, kept with its own type to reach the probe's methods. The
    // reference is held through sinkFilter.
    CProbeSink* sink = nullptr;
    IBaseFilter* sinkFilter = nullptr;
    ComPtr<IMediaSeeking> seeking; // of the splitter's first stream
    ~Graph()
    {
        // Streaming ends before any reference is dropped, so no sample is on its way to the sink
        // while it goes. The control is null if Build gave up early.
        if (control)
            control->Stop();
        graph.Reset();
        if (sinkFilter)
            sinkFilter->Release();
    }
};

HRESULT Fail(const char* what, HRESULT hr)
{
    printf("error %s 0x%08lx\n", what, static_cast<unsigned long>(hr));
    return hr;
}

HRESULT Build(const wchar_t* path, Graph& g)
{
    HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                  reinterpret_cast<void**>(g.graph.Out()));
    if (FAILED(hr))
        return Fail("graph", hr);
    ComPtr<IBaseFilter> source, splitter;
    hr = g.graph->AddSourceFilter(path, L"source", source.Out());
    if (FAILED(hr))
        return Fail("source", hr);
    hr = CoCreateInstance(CLSID_AviSplitter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                          reinterpret_cast<void**>(splitter.Out()));
    if (SUCCEEDED(hr))
        hr = g.graph->AddFilter(splitter.Get(), L"splitter");
    if (FAILED(hr))
        return Fail("splitter", hr);
    ComPtr<IEnumPins> pins;
    source->EnumPins(pins.Out());
    ComPtr<IPin> out, in;
    pins->Next(1, out.Out(), nullptr);
    splitter->FindPin(L"input pin", in.Out());
    // A direct connection puts no other filter in between, so the splitter reads straight from the
    // file source.
    hr = g.graph->ConnectDirect(out.Get(), in.Get(), nullptr);
    if (FAILED(hr))
        return Fail("open", hr);

    std::vector<ComPtr<IPin>> outputs;
    // The outputs are listed after the input is connected, because the streams are known once the
    // splitter has read the file.
    splitter->EnumPins(pins.Out());
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.Out(), nullptr) == S_OK) {
        PIN_DIRECTION direction;
        pin->QueryDirection(&direction);
        if (direction == PINDIR_OUTPUT)
            outputs.push_back(pin);
    }
    g.sink = new CProbeSink(static_cast<int>(outputs.size()));
    g.sinkFilter = g.sink;
    // A base class filter starts with a count of zero, so this is the struct's own reference,
    // released in ~Graph.
    g.sinkFilter->AddRef();
    g.graph->AddFilter(g.sinkFilter, L"sink");
    for (size_t i = 0; i < outputs.size(); ++i) {
        PIN_INFO info = {};
        outputs[i]->QueryPinInfo(&info);
        // QueryPinInfo adds a reference to the filter it reports, which has to be given back.
        if (info.pFilter)
            info.pFilter->Release();
        AM_MEDIA_TYPE* type = nullptr;
        ComPtr<IEnumMediaTypes> types;
        outputs[i]->EnumMediaTypes(types.Out());
        if (types && types->Next(1, &type, nullptr) == S_OK) {
            printf("pin %u %ls %08lx %08lx %lu\n", static_cast<unsigned>(i), info.achName,
                   static_cast<unsigned long>(type->majortype.Data1), static_cast<unsigned long>(type->subtype.Data1),
                   type->cbFormat);
            DeleteMediaType(type);
        }
        // Output i goes to sink pin i, which keeps the pin numbers the same in all printed lines.
        hr = g.graph->ConnectDirect(outputs[i].Get(), g.sink->GetPin(static_cast<int>(i)), nullptr);
        if (FAILED(hr))
            return Fail("connect", hr);
    }
    if (!outputs.empty())
        outputs[0]->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(g.seeking.Out()));
    ComPtr<IMediaFilter> filter;
    g.graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(filter.Out()));
    // Without a clock nothing waits for presentation times, so the file passes as fast as it can
    // be read.
    filter->SetSyncSource(nullptr);
    return g.graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(g.control.Out()));
}

int PlayAll(Graph& g, double seek)
{
    if (seek > 0) {
        if (!g.seeking)
            return Fail("seeking", E_NOINTERFACE);
        // Seconds become units of 100 ns: 1.5 gives 15000000.
        LONGLONG start = static_cast<LONGLONG>(seek * 1e7);
        HRESULT hr = g.seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
        if (FAILED(hr))
            return Fail("seek", hr);
    }
    // The pin lines go out before the run, so they are there even if it never comes back.
    fflush(stdout);
    g.control->Run();
    if (WaitForSingleObject(g.sink->m_ended, 60000) != WAIT_OBJECT_0)
        return Fail("end", E_ABORT);
    g.control->Stop();
    printf("done\n");
    return 0;
}

// Each run is stopped once a few samples more than the last went through.
int StopRuns(Graph& g, int runs)
{
    g.sink->m_quiet = true;
    for (int run = 0; run < runs; ++run) {
        LONGLONG zero = 0;
        if (g.seeking)
            g.seeking->SetPositions(&zero, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
        // Done while the graph is stopped, so no sample of the previous run is counted in this
        // one.
        g.sink->ResetSamples();
        g.control->Run();
        // Run 0 waits for 1 sample, run 1 for 4 and run 2 for 7, so the stops fall at different
        // places in the file.
        const long wanted = 1 + run * 3;
        // The number of waits is limited, so a file with fewer samples than wanted does not hold
        // the loop for good.
        for (int wait = 0; wait < 2000 && g.sink->Samples() < wanted; ++wait)
            Sleep(1);
        g.control->Stop();
        printf("stopped %d %ld\n", run, g.sink->Samples());
        fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: kv_avisplit_probe <avi> [seek <seconds> | stops <runs>]\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code;
    {
        wchar_t path[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path, MAX_PATH);
        // The inner block ends the graph's life before CoUninitialize, so its COM pointers are
        // released while COM is still up.
        Graph g;
        if (FAILED(Build(path, g)))
            code = 1;
        else if (argc >= 4 && !strcmp(argv[2], "stops"))
            code = StopRuns(g, atoi(argv[3]));
        else
            code = PlayAll(g, argc >= 4 && !strcmp(argv[2], "seek") ? atof(argv[3]) : 0);
    }
    fflush(stdout);
    CoUninitialize();
    return code;
}
