// Filters of ours connected to each other without a graph: connection and
// allocator agreement, the streaming thread across state changes, end of stream,
// flushing, the copying and the in-place transform.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "peers.h"

namespace
{

// Waits until the sink holds at least n samples.
bool WaitForSamples(CTestSink* sink, size_t n, DWORD timeoutMs = 5000)
{
    DWORD start = GetTickCount();
    for (;;) {
        {
            // The lock ends with this block, before the wait below; held across the wait, it would
            // keep out the thread that adds samples.
            CAutoLock lock(&sink->m_dataLock);
            if (sink->m_samples.size() >= n)
                return true;
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        if (GetTickCount() - start > timeoutMs)
            return false;
        // The wait is capped at 50 ms, so a signal that was missed or already used up only delays
        // the next look at the list.
        WaitForSingleObject(sink->m_gotSample, 50);
    }
}

bool WaitFor(const int& counter, int value, DWORD timeoutMs = 5000)
{
    return kvtest::WaitUntil([&] { return counter >= value; }, timeoutMs);
}

// Gives each test an unconnected source and sink. The fixture owns one reference to each filter
// through the IBaseFilter pointers; source and sink are plain pointers to the same objects and
// stay valid only as long as those references. A test that puts a transform between them adds its
// reference to middle, and TearDown then stops, disconnects and releases it too.
class DShowStreaming : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = CTestSource::Create();
        sink = CTestSink::Create();
        sourceFilter = Take(source);
        sinkFilter = Take(sink);
    }
    void TearDown() override
    {
        // The source stops first so that its thread has ended before the filters it delivers to
        // stop.
        sourceFilter->Stop();
        for (IBaseFilter* f : middle)
            f->Stop();
        sinkFilter->Stop();
        // Pins refuse to disconnect while their filter is not stopped, so this follows the stops.
        // It precedes the releases because connected pins hold references to each other, and the
        // counts could not reach 0.
        DisconnectAll(sourceFilter);
        DisconnectAll(sinkFilter);
        for (IBaseFilter* f : middle)
            DisconnectAll(f);
        for (IBaseFilter* f : middle)
            EXPECT_EQ(0u, f->Release());
        EXPECT_EQ(0u, sourceFilter->Release());
        EXPECT_EQ(0u, sinkFilter->Release());
    }
    void PauseAll()
    {
        // Goes from the sink up to the source: pausing the source starts its thread, and by then
        // the filters below must be ready to take samples. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(S_OK, sinkFilter->Pause());
        for (IBaseFilter* f : middle)
            ASSERT_EQ(S_OK, f->Pause());
        ASSERT_EQ(S_OK, sourceFilter->Pause());
    }

    ComScope com;
    CTestSource* source = nullptr;
    CTestSink* sink = nullptr;
    IBaseFilter* sourceFilter = nullptr;
    IBaseFilter* sinkFilter = nullptr;
    std::vector<IBaseFilter*> middle;
};

} // namespace

TEST_F(DShowStreaming, ConnectAgreesTypeAndAllocator)
{
    ASSERT_EQ(S_OK, source->Pin()->Connect(sink->Pin(), nullptr));
    EXPECT_EQ(VFW_E_ALREADY_CONNECTED, source->Pin()->Connect(sink->Pin(), nullptr));
    IPin* peer = nullptr;
    ASSERT_EQ(S_OK, sink->Pin()->ConnectedTo(&peer));
    EXPECT_EQ(static_cast<IPin*>(source->Pin()), peer);
    peer->Release();
    AM_MEDIA_TYPE type;
    ASSERT_EQ(S_OK, source->Pin()->ConnectionMediaType(&type));
    CMediaType expected;
    MakeTestType(&expected);
    EXPECT_TRUE(*reinterpret_cast<CMediaType*>(&type) == expected);
    // The structure is on the stack, so only its format block is freed; DeleteMediaType would free
    // the structure as well.
    FreeMediaType(type);

    // The sink's allocator, sized by the source.
    ASSERT_NE(nullptr, source->Pin()->PeekAllocator());
    EXPECT_EQ(source->Pin()->PeekAllocator(), sink->Pin()->PeekAllocator());
    ALLOCATOR_PROPERTIES props;
    source->Pin()->PeekAllocator()->GetProperties(&props);
    EXPECT_EQ(2, props.cBuffers);
    // One buffer holds exactly one whole sample of the agreed type.
    EXPECT_EQ(static_cast<long>(expected.GetSampleSize()), props.cbBuffer);

    // Each side is disconnected by a call of its own; neither call does it for the other pin.
    EXPECT_EQ(S_OK, source->Pin()->Disconnect());
    EXPECT_EQ(S_OK, sink->Pin()->Disconnect());
    EXPECT_FALSE(source->Pin()->IsConnected());
    EXPECT_EQ(nullptr, source->Pin()->PeekAllocator());
}

TEST_F(DShowStreaming, RefusedTypeLeavesBothUnconnected)
{
    CMediaType other;
    MakeTestType(&other, 32, 4);
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, source->Pin()->Connect(sink->Pin(), &other));
    EXPECT_FALSE(source->Pin()->IsConnected());
    EXPECT_FALSE(sink->Pin()->IsConnected());
    CMediaType good;
    MakeTestType(&good);
    IPin* input = sink->Pin();
    // A connection is started from the output pin. The type passed here is one the pins accept, so
    // only the direction can be the reason for the refusal.
    EXPECT_EQ(VFW_E_INVALID_DIRECTION, input->Connect(sink->Pin(), &good));
}

TEST_F(DShowStreaming, ThreadLivesFromPauseToStopAndStartsAfresh)
{
    ASSERT_EQ(S_OK, source->Pin()->Connect(sink->Pin(), nullptr));
    EXPECT_FALSE(source->Pin()->ThreadExists());
    PauseAll();
    EXPECT_TRUE(source->Pin()->ThreadExists());
    // Paused does not count as stopped: the thread is still delivering over this connection.
    EXPECT_EQ(VFW_E_NOT_STOPPED, source->Pin()->Disconnect());
    ASSERT_TRUE(WaitForSamples(sink, 3));
    EXPECT_EQ(S_OK, sourceFilter->Run(0));
    EXPECT_EQ(S_OK, sinkFilter->Run(0));
    ASSERT_TRUE(WaitForSamples(sink, 6));

    // Stop returns only once the thread has ended, so no further sample can arrive while the list
    // is checked.
    EXPECT_EQ(S_OK, sourceFilter->Stop());
    EXPECT_FALSE(source->Pin()->ThreadExists());
    {
        CAutoLock lock(&sink->m_dataLock);
        for (size_t i = 0; i < sink->m_samples.size(); ++i) {
            const CTestSink::Received& r = sink->m_samples[i];
            EXPECT_EQ(S_OK, r.timeResult);
            // Samples are numbered from 0 and last 400000 units (40 ms) each: sample 3 runs from
            // 1200000 to 1600000 and begins with byte 3. The cast to BYTE lets the number wrap
            // after 255.
            EXPECT_EQ(static_cast<REFERENCE_TIME>(i) * 400000, r.start);
            EXPECT_EQ(r.start + 400000, r.stop);
            EXPECT_EQ(static_cast<BYTE>(i), r.first);
        }
        // Without this the wait below would be met by the old samples, and samples[0] would not
        // come from the second start.
        sink->m_samples.clear();
    }
    EXPECT_EQ(S_OK, sinkFilter->Stop());

    PauseAll();
    ASSERT_TRUE(WaitForSamples(sink, 1));
    EXPECT_EQ(2, source->Pin()->m_threadsCreated);
    // Released when the test body returns, before TearDown stops the source and waits for its
    // thread.
    CAutoLock lock(&sink->m_dataLock);
    EXPECT_EQ(0, sink->m_samples[0].start);
}

TEST_F(DShowStreaming, StopDownstreamFirstEndsDeliveryQuietly)
{
    ASSERT_EQ(S_OK, source->Pin()->Connect(sink->Pin(), nullptr));
    PauseAll();
    ASSERT_TRUE(WaitForSamples(sink, 2));
    // Stopping the sink under a running source makes delivery fail. The thread must then end
    // without sending an end of stream, which is why the counter stays 0.
    EXPECT_EQ(S_OK, sinkFilter->Stop());
    EXPECT_EQ(S_OK, sourceFilter->Stop());
    EXPECT_FALSE(source->Pin()->ThreadExists());
    EXPECT_EQ(0, sink->m_endOfStreams);
}

TEST_F(DShowStreaming, EndOfStreamAfterTheLastSample)
{
    // Set before the thread exists, so the limit holds from the first sample on.
    source->Pin()->m_limit = 5;
    ASSERT_EQ(S_OK, source->Pin()->Connect(sink->Pin(), nullptr));
    PauseAll();
    // End of stream comes after the last sample, so once it is counted the list is complete and
    // can be compared with the limit exactly.
    ASSERT_TRUE(WaitFor(sink->m_endOfStreams, 1));
    CAutoLock lock(&sink->m_dataLock);
    EXPECT_EQ(5u, sink->m_samples.size());
}

TEST_F(DShowStreaming, CopyingTransformInvertsAndPassesFlushes)
{
    CTestInvert* invert = CTestInvert::Create();
    middle.push_back(Take(invert));
    ASSERT_EQ(S_OK, source->Pin()->Connect(invert->GetPin(0), nullptr));
    ASSERT_EQ(S_OK, invert->OutputPin()->Connect(sink->Pin(), nullptr));
    // Input and output use separate allocators, because each result is written into a new sample.
    EXPECT_NE(invert->InputPin()->PeekAllocator(), invert->OutputPin()->PeekAllocator());
    PauseAll();
    EXPECT_EQ(1, invert->m_starts);
    ASSERT_TRUE(WaitForSamples(sink, 3));
    {
        CAutoLock lock(&sink->m_dataLock);
        // The source's first bytes 0 and 1 come out as 255 - 0 = 255 and 255 - 1 = 254, while the
        // times pass through unchanged.
        EXPECT_EQ(255, sink->m_samples[0].first);
        EXPECT_EQ(254, sink->m_samples[1].first);
        EXPECT_EQ(400000, sink->m_samples[1].start);
    }
    // Called straight on the input pin, in place of the source; each call must reach the sink
    // exactly once.
    EXPECT_EQ(S_OK, invert->InputPin()->BeginFlush());
    EXPECT_EQ(S_OK, invert->InputPin()->EndFlush());
    EXPECT_EQ(1, sink->m_beginFlushes);
    EXPECT_EQ(1, sink->m_endFlushes);
    EXPECT_EQ(S_OK, invert->InputPin()->EndOfStream());
    EXPECT_EQ(1, sink->m_endOfStreams);

    EXPECT_EQ(S_OK, sourceFilter->Stop());
    EXPECT_EQ(S_OK, middle[0]->Stop());
    EXPECT_EQ(1, invert->m_stops);
    // Stopped: samples are refused.
    EXPECT_EQ(VFW_E_WRONG_STATE, invert->InputPin()->CheckStreaming());
}

TEST_F(DShowStreaming, InPlaceTransformSharesTheAllocator)
{
    CTestIncrement* increment = CTestIncrement::Create();
    middle.push_back(Take(increment));
    // The input has to be connected first, since the output takes its type from that connection.
    ASSERT_EQ(S_OK, source->Pin()->Connect(increment->GetPin(0), nullptr));
    // The output offers exactly the input's type.
    IEnumMediaTypes* types = nullptr;
    ASSERT_EQ(S_OK, increment->OutputPin()->EnumMediaTypes(&types));
    AM_MEDIA_TYPE* offered = nullptr;
    ASSERT_EQ(S_OK, types->Next(1, &offered, nullptr));
    EXPECT_TRUE(*reinterpret_cast<CMediaType*>(offered) == source->Pin()->CurrentMediaType());
    DeleteMediaType(offered);
    EXPECT_EQ(S_FALSE, types->Next(1, &offered, nullptr));
    types->Release();

    ASSERT_EQ(S_OK, increment->OutputPin()->Connect(sink->Pin(), nullptr));
    // One allocator on both sides means the sample that arrives is changed and passed on without a
    // copy.
    EXPECT_EQ(increment->InputPin()->PeekAllocator(), increment->OutputPin()->PeekAllocator());
    PauseAll();
    ASSERT_TRUE(WaitForSamples(sink, 2));
    CAutoLock lock(&sink->m_dataLock);
    // The source's first bytes 0 and 1 each go up by one.
    EXPECT_EQ(1, sink->m_samples[0].first);
    EXPECT_EQ(2, sink->m_samples[1].first);
    // At least, not exactly, 2: the source is still running and may have sent more samples by now.
    EXPECT_GE(increment->m_transforms, 2);
}
