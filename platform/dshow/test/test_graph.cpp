// Filters of ours in the system's filter graph: joining and leaving graphs,
// intelligent connection, allocator agreement with the stock filters, running to
// the end of the stream and reuse of one filter in a second graph.
#include <gtest/gtest.h>

#include "peers.h"

#include <qedit.h>

namespace
{

// Returns a graph with one reference for the caller, or null if it could not be created, as the
// pointer is then never written.
IGraphBuilder* NewGraph()
{
    IGraphBuilder* graph = nullptr;
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&graph));
    return graph;
}

IBaseFilter* NewFilter(REFCLSID clsid)
{
    IBaseFilter* filter = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    return filter;
}

// Runs the graph until the stream is complete.
HRESULT RunToCompletion(IGraphBuilder* graph, long timeoutMs = 10000)
{
    IMediaControl* control = nullptr;
    IMediaEvent* events = nullptr;
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events));
    HRESULT hr = control->Run();
    long code = 0;
    if (SUCCEEDED(hr))
        hr = events->WaitForCompletion(timeoutMs, &code);
    // The wait also succeeds when the graph ends through an error or a user abort, so the event
    // code has to be checked as well.
    if (SUCCEEDED(hr) && code != EC_COMPLETE)
        hr = E_FAIL;
    // Stops the graph on failure and timeout too, so the streaming threads have ended before the
    // caller inspects or releases the filters. hr keeps the earlier result.
    control->Stop();
    control->Release();
    events->Release();
    return hr;
}

} // namespace

TEST(DShowGraph, FilterLeavesOneGraphAndJoinsTheNext)
{
    ComScope com;
    IBaseFilter* source = Take(CTestSource::Create());
    IGraphBuilder* first = NewGraph();
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(S_OK, first->AddFilter(source, L"Source"));
    // One reference is the test's and one is the graph's.
    EXPECT_EQ(2u, RefCount(source));
    FILTER_INFO info;
    ASSERT_EQ(S_OK, source->QueryFilterInfo(&info));
    EXPECT_STREQ(L"Source", info.achName);
    EXPECT_EQ(static_cast<IFilterGraph*>(first), info.pGraph);
    // QueryFilterInfo adds a reference to the graph it returns. Without this release the graph
    // would outlive the test.
    info.pGraph->Release();

    ASSERT_EQ(S_OK, first->RemoveFilter(source));
    EXPECT_EQ(1u, RefCount(source));
    // After removal pGraph is null, so there is nothing to release this time.
    source->QueryFilterInfo(&info);
    EXPECT_EQ(nullptr, info.pGraph);

    IGraphBuilder* second = NewGraph();
    ASSERT_EQ(S_OK, second->AddFilter(source, L"Again"));
    // The graph is destroyed with the filter still in it. It has to drop its reference and tell
    // the filter that it has left, which the next checks confirm.
    EXPECT_EQ(0u, second->Release()); // the graph lets go of the filter
    EXPECT_EQ(1u, RefCount(source));
    source->QueryFilterInfo(&info);
    EXPECT_EQ(nullptr, info.pGraph);
    first->Release();
    EXPECT_EQ(0u, source->Release());
}

// A graph of our source and a fresh system Null Renderer, connected.
IGraphBuilder* SourceIntoNullRenderer(IBaseFilter* source, IPin* out)
{
    IBaseFilter* renderer = NewFilter(CLSID_NullRenderer);
    IGraphBuilder* graph = NewGraph();
    if (!renderer || !graph)
        return nullptr;
    graph->AddFilter(source, L"Source");
    graph->AddFilter(renderer, L"Null Renderer");
    IPin* in = PinOf(renderer, PINDIR_INPUT);
    HRESULT hr = graph->Connect(out, in);
    in->Release();
    // The graph now holds the only lasting reference to the renderer, so releasing the returned
    // graph also frees it. The caller owns that graph.
    renderer->Release();
    if (FAILED(hr)) {
        graph->Release();
        return nullptr;
    }
    return graph;
}

TEST(DShowGraph, SourceRunsIntoTheNullRendererToCompletion)
{
    ComScope com;
    CTestSource* ours = CTestSource::Create();
    ours->Pin()->m_limit = 10;
    IBaseFilter* source = Take(ours);
    IGraphBuilder* graph = SourceIntoNullRenderer(source, ours->Pin());
    ASSERT_NE(nullptr, graph);
    EXPECT_EQ(S_OK, RunToCompletion(graph));
    EXPECT_EQ(10, ours->Pin()->m_frames);
    // Stopping has to end the streaming thread, not just leave it idle.
    EXPECT_FALSE(ours->Pin()->ThreadExists());
    graph->Release();

    // The same filter object in a fresh graph.
    graph = SourceIntoNullRenderer(source, ours->Pin());
    ASSERT_NE(nullptr, graph);
    EXPECT_EQ(S_OK, RunToCompletion(graph));
    // One thread was created for each of the two runs, and none was left over from the first
    // graph.
    EXPECT_EQ(2, ours->Pin()->m_threadsCreated);
    graph->Release();
    EXPECT_EQ(0u, source->Release());
}

// Checks the bytes after both transforms: frame i is filled with i, becomes i + 1 in place, passes
// the grabber unchanged and is inverted. Frame 0 arrives as 254 and frame 7 as 247.
TEST(DShowGraph, TransformsBetweenStockFilters)
{
    ComScope com;
    CTestSource* ours = CTestSource::Create();
    ours->Pin()->m_limit = 8;
    IBaseFilter* source = Take(ours);
    CTestIncrement* increment = CTestIncrement::Create();
    IBaseFilter* inPlace = Take(increment);
    increment->GetPin(0); // the pins are made on first use
    IBaseFilter* invert = Take(CTestInvert::Create());
    IBaseFilter* grabber = NewFilter(CLSID_SampleGrabber);
    CTestSink* sink = CTestSink::Create();
    IBaseFilter* sinkFilter = Take(sink);
    ASSERT_NE(nullptr, grabber);

    IGraphBuilder* graph = NewGraph();
    graph->AddFilter(source, L"Source");
    graph->AddFilter(inPlace, L"Increment");
    graph->AddFilter(grabber, L"Grabber");
    graph->AddFilter(invert, L"Invert");
    graph->AddFilter(sinkFilter, L"Sink");
    // source -> in-place -> system grabber -> copying transform -> our sink
    ASSERT_EQ(S_OK, graph->Connect(ours->Pin(), increment->InputPin()));
    IPin* grabIn = PinOf(grabber, PINDIR_INPUT);
    IPin* grabOut = PinOf(grabber, PINDIR_OUTPUT);
    ASSERT_EQ(S_OK, graph->Connect(increment->OutputPin(), grabIn));
    IPin* invertIn = PinOf(invert, PINDIR_INPUT);
    IPin* invertOut = PinOf(invert, PINDIR_OUTPUT);
    ASSERT_EQ(S_OK, graph->Connect(grabOut, invertIn));
    ASSERT_EQ(S_OK, graph->Connect(invertOut, sink->Pin()));
    // A pin's reference keeps its filter alive, so these are dropped before the counts are checked
    // at the end.
    grabIn->Release();
    grabOut->Release();
    invertIn->Release();
    invertOut->Release();

    EXPECT_EQ(S_OK, RunToCompletion(graph));
    {
        // The sink writes its samples under this lock from the streaming thread.
        CAutoLock lock(&sink->m_dataLock);
        ASSERT_EQ(8u, sink->m_samples.size());
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(static_cast<BYTE>(255 - (i + 1)), sink->m_samples[i].first);
            // Start times must come through both transforms unchanged, 400000 units apart.
            EXPECT_EQ(static_cast<REFERENCE_TIME>(i) * 400000, sink->m_samples[i].start);
        }
    }
    EXPECT_EQ(1, sink->m_endOfStreams);
    // The graph goes first, as it holds a reference to each filter. After that, releasing the
    // test's own reference must bring each of our filters to zero.
    graph->Release();
    grabber->Release();
    EXPECT_EQ(0u, invert->Release());
    EXPECT_EQ(0u, inPlace->Release());
    EXPECT_EQ(0u, sinkFilter->Release());
    EXPECT_EQ(0u, source->Release());
}
