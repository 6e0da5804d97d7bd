// The owning COM pointer's reference counts through every way of filling and emptying
// it, and the graph helpers on connected peer filters.
#include <gtest/gtest.h>

#include "peers.h"

// Follows the source's count through each operation. raw keeps one reference throughout, so the
// expected number is always that one plus those held by the smart pointers.
TEST(ComPtr, HoldsExactlyOneReferenceWhateverFillsOrEmptiesIt)
{
    ComScope com;
    IBaseFilter* raw = Take(CTestSource::Create());
    ASSERT_EQ(1u, RefCount(raw));
    {
        ComPtr<IBaseFilter> first(raw);
        EXPECT_EQ(2u, RefCount(raw));
        ComPtr<IBaseFilter> copy(first);
        EXPECT_EQ(3u, RefCount(raw));
        // A move hands over the reference: the count stays at 3 and the pointer moved from is
        // empty.
        ComPtr<IBaseFilter> moved(std::move(copy));
        EXPECT_EQ(nullptr, copy.Get());
        EXPECT_EQ(3u, RefCount(raw));
        copy = moved; // copy-assignment
        EXPECT_EQ(4u, RefCount(raw));
        // Self-assignment must neither lose nor add a reference.
        copy = copy; // to itself
        EXPECT_EQ(4u, RefCount(raw));
        moved = nullptr;
        EXPECT_EQ(3u, RefCount(raw));
        copy.Reset();
        EXPECT_EQ(2u, RefCount(raw));

        ComPtr<IMediaFilter> media;
        EXPECT_EQ(S_OK, first.QueryInterface(media));
        EXPECT_EQ(3u, RefCount(raw));
        ComPtr<IAMFilterMiscFlags> none;
        // The source does not offer this interface, so the target must stay null.
        EXPECT_EQ(E_NOINTERFACE, first.QueryInterface(none));
        EXPECT_EQ(nullptr, none.Get());
        // Querying through an empty pointer also clears the target. media gives up its reference,
        // which takes the count from 3 to 2.
        EXPECT_EQ(E_POINTER, none.QueryInterface(media));
        EXPECT_EQ(nullptr, media.Get());
        EXPECT_EQ(2u, RefCount(raw));

        // Out() releases what it held before the call fills it again.
        raw->AddRef();
        // The extra AddRef made it 3 and Out() drops the one first held, leaving 2. Storing raw in
        // the slot then gives first the added reference, as a COM call would.
        IBaseFilter** slot = first.Out();
        EXPECT_EQ(2u, RefCount(raw));
        *slot = raw;
        IBaseFilter* handed = first.Detach();
        EXPECT_EQ(raw, handed);
        EXPECT_EQ(2u, RefCount(raw));
        // Adopt takes over the reference that Detach let go, without an AddRef, so the count is 2
        // before and after.
        ComPtr<IBaseFilter> adopted = ComPtr<IBaseFilter>::Adopt(handed);
        EXPECT_EQ(2u, RefCount(raw));
    }
    // Every smart pointer is gone by now, so the last reference is raw's own and releasing it
    // destroys the filter.
    EXPECT_EQ(0u, raw->Release());
}

TEST(GraphUtil, PinsByDirectionConnectionsAndTheirFilters)
{
    // Declared first so that it is destroyed last: the COM pointers below must be released before
    // CoUninitialize.
    ComScope com;
    ComPtr<IBaseFilter> source = ComPtr<IBaseFilter>::Adopt(Take(CTestSource::Create()));
    ComPtr<IBaseFilter> sink = ComPtr<IBaseFilter>::Adopt(Take(CTestSink::Create()));
    ComPtr<IGraphBuilder> graph;
    ASSERT_EQ(S_OK, graph.CoCreate(CLSID_FilterGraph));
    ASSERT_EQ(S_OK, graph->AddFilter(source, L"Source"));
    ASSERT_EQ(S_OK, graph->AddFilter(sink, L"Sink"));

    // A non-null start value shows that a failed search really clears the output.
    IPin* pin = reinterpret_cast<IPin*>(1);
    EXPECT_EQ(E_FAIL, FindPin(source, PINDIR_INPUT, 0, &pin));
    EXPECT_EQ(nullptr, pin);
    // The source has a single output pin, so index 1 is past the end.
    EXPECT_EQ(E_FAIL, FindPin(source, PINDIR_OUTPUT, 1, &pin));
    EXPECT_EQ(E_POINTER, FindPin(nullptr, PINDIR_OUTPUT, 0, &pin));
    EXPECT_EQ(E_POINTER, FindPin(source, PINDIR_OUTPUT, 0, nullptr));

    ComPtr<IPin> out = FindPin(source, PINDIR_OUTPUT);
    ComPtr<IPin> in = FindPin(sink, PINDIR_INPUT);
    ASSERT_NE(nullptr, out.Get());
    ASSERT_NE(nullptr, in.Get());
    // Before connecting, both searches find the same pin. Afterwards the unconnected search must
    // find none.
    EXPECT_EQ(out.Get(), FindUnconnectedPin(source, PINDIR_OUTPUT).Get());
    EXPECT_EQ(nullptr, ConnectedPin(out).Get());

    ASSERT_EQ(S_OK, graph->Connect(out, in));
    EXPECT_EQ(in.Get(), ConnectedPin(out).Get());
    EXPECT_EQ(out.Get(), ConnectedPin(in).Get());
    EXPECT_EQ(nullptr, FindUnconnectedPin(source, PINDIR_OUTPUT).Get());
    EXPECT_EQ(sink.Get(), PinFilter(in).Get());
    // Goes across the connection: the sink's input leads to the source's output, and from there to
    // the source filter.
    EXPECT_EQ(source.Get(), PinFilter(ConnectedPin(in)).Get());
    EXPECT_EQ(nullptr, PinFilter(nullptr).Get());
    EXPECT_EQ(nullptr, ConnectedPin(nullptr).Get());
}
