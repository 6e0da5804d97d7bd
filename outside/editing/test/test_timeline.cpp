// The Editing Services timeline and what the render engine makes of it: groups, tracks
// and sources with the interfaces of their kind, sources placed over others, the plans
// of the groups, and the picture and sound conversions of the front end.
#include <gtest/gtest.h>

#include "pixels.h"
#include "plan.h"
#include "sound.h"
#include "timeline.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// One second in the 100 ns units of REFERENCE_TIME.
const REFERENCE_TIME SECOND = 10000000;

// Gives each test a new, empty timeline and helpers that build nodes through the public COM
// interfaces, as an application would.
class Timeline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HRESULT hr = S_OK;
        // The new object starts without a reference. The query for IAMTimeline takes the first
        // one, and from then on the ComPtr alone keeps the timeline alive.
        CUnknown* pUnknown = CTimeline::CreateInstance(nullptr, &hr);
        ASSERT_EQ(S_OK, hr);
        pUnknown->NonDelegatingQueryInterface(IID_IAMTimeline, timeline.OutVoid());
        ASSERT_TRUE(timeline);
    }

    // Makes a node of the kind that belongs to the timeline but is not placed in it yet. A failure
    // is recorded and an empty pointer returned.
    ComPtr<IAMTimelineObj> Node(TIMELINE_MAJOR_TYPE type)
    {
        ComPtr<IAMTimelineObj> obj;
        EXPECT_EQ(S_OK, timeline->CreateEmptyNode(obj.Out(), type));
        return obj;
    }
    // A video group of 320 x 240 RGB24 with one track, added to the timeline.
    ComPtr<IAMTimelineTrack> VideoGroupWithTrack(ComPtr<IAMTimelineObj>* pGroup = nullptr)
    {
        ComPtr<IAMTimelineObj> group = Node(TIMELINE_MAJOR_TYPE_GROUP);
        ComPtr<IAMTimelineGroup> g;
        group.QueryInterface(IID_IAMTimelineGroup, g);
        CMediaType type;
        MakeVideoType(&type, 320, 240);
        EXPECT_EQ(S_OK, g->SetMediaType(&type));
        EXPECT_EQ(S_OK, timeline->AddGroup(group));
        ComPtr<IAMTimelineObj> track = Node(TIMELINE_MAJOR_TYPE_TRACK);
        ComPtr<IAMTimelineComp> comp;
        group.QueryInterface(IID_IAMTimelineComp, comp);
        // A priority of -1 puts the track behind those already there, so it lies on top of them.
        EXPECT_EQ(S_OK, comp->VTrackInsBefore(track, -1));
        ComPtr<IAMTimelineTrack> t;
        track.QueryInterface(IID_IAMTimelineTrack, t);
        if (pGroup)
            *pGroup = group;
        return t;
    }
    // A source with its times in seconds, not yet on a track. When the media span is longer than
    // the timeline span, the source plays faster.
    ComPtr<IAMTimelineObj> Source(const wchar_t* name, double start, double stop, double mstart, double mstop)
    {
        ComPtr<IAMTimelineObj> obj = Node(TIMELINE_MAJOR_TYPE_SOURCE);
        ComPtr<IAMTimelineSrc> src;
        obj.QueryInterface(IID_IAMTimelineSrc, src);
        BSTR text = SysAllocString(name);
        src->SetMediaName(text);
        SysFreeString(text);
        obj->SetStartStop2(start, stop);
        src->SetMediaTimes2(mstart, mstop);
        return obj;
    }
    // An uncompressed RGB24 type, which SetMediaType takes; the group test changes its subtype to
    // get one that is refused.
    static void MakeVideoType(CMediaType* type, LONG width, LONG height)
    {
        type->SetType(&MEDIATYPE_Video);
        type->SetSubtype(&MEDIASUBTYPE_RGB24);
        type->SetFormatType(&FORMAT_VideoInfo);
        VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
        vih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        vih->bmiHeader.biWidth = width;
        vih->bmiHeader.biHeight = height;
        vih->bmiHeader.biPlanes = 1;
        vih->bmiHeader.biBitCount = 24;
    }
    // The sources of a track as "name start-stop media-start-media-stop" in seconds.
    static std::vector<std::string> Layout(IAMTimelineTrack* track)
    {
        std::vector<std::string> rows;
        ComPtr<IAMTimelineObj> obj, next;
        // An empty obj asks for the first source, and each one found is the starting point for the
        // next. The loop ends at the first answer other than S_OK.
        while (track->GetNextSrcEx(obj, next.Out()) == S_OK) {
            obj = next;
            ComPtr<IAMTimelineSrc> src;
            obj.QueryInterface(IID_IAMTimelineSrc, src);
            REFTIME a, b, ma, mb;
            obj->GetStartStop2(&a, &b);
            src->GetMediaTimes2(&ma, &mb);
            BSTR name = nullptr;
            src->GetMediaName(&name);
            char row[128];
            // %g leaves out trailing zeros, so ten seconds print as "10" and the expected rows can
            // be written briefly.
            snprintf(row, sizeof row, "%ls %g-%g %g-%g", name, a, b, ma, mb);
            SysFreeString(name);
            rows.push_back(row);
        }
        return rows;
    }

    ComPtr<IAMTimeline> timeline;
};

} // namespace

TEST_F(Timeline, NodesAnswerTheInterfacesOfTheirKind)
{
    // The interfaces expected of each kind. A group holds tracks but is not itself one, so it has
    // no virtual track interface; a composition is both a holder and a track.
    struct Case {
        TIMELINE_MAJOR_TYPE type;
        bool group, comp, track, vtrack, src;
    } cases[] = {
        {TIMELINE_MAJOR_TYPE_GROUP, true, true, false, false, false},
        {TIMELINE_MAJOR_TYPE_COMPOSITE, false, true, false, true, false},
        {TIMELINE_MAJOR_TYPE_TRACK, false, false, true, true, false},
        {TIMELINE_MAJOR_TYPE_SOURCE, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        ComPtr<IAMTimelineObj> obj = Node(c.type);
        ComPtr<IUnknown> unknown;
        // Each query is made on the node itself, so the table checks what is refused as much as
        // what is answered.
        EXPECT_EQ(c.group, SUCCEEDED(obj.QueryInterface(IID_IAMTimelineGroup, unknown))) << c.type;
        EXPECT_EQ(c.comp, SUCCEEDED(obj.QueryInterface(IID_IAMTimelineComp, unknown))) << c.type;
        EXPECT_EQ(c.track, SUCCEEDED(obj.QueryInterface(IID_IAMTimelineTrack, unknown))) << c.type;
        EXPECT_EQ(c.vtrack, SUCCEEDED(obj.QueryInterface(IID_IAMTimelineVirtualTrack, unknown))) << c.type;
        EXPECT_EQ(c.src, SUCCEEDED(obj.QueryInterface(IID_IAMTimelineSrc, unknown))) << c.type;
        TIMELINE_MAJOR_TYPE type;
        obj->GetTimelineType(&type);
        EXPECT_EQ(c.type, type);
    }
    ComPtr<IAMTimelineObj> none;
    // Effects are not built, and asking for one fails at creation rather than giving a node that
    // does nothing.
    EXPECT_EQ(E_NOTIMPL, timeline->CreateEmptyNode(none.Out(), TIMELINE_MAJOR_TYPE_EFFECT));
}

TEST_F(Timeline, GroupsTracksAndTheirPriorities)
{
    ComPtr<IAMTimelineObj> group;
    ComPtr<IAMTimelineTrack> first = VideoGroupWithTrack(&group);
    ComPtr<IAMTimelineComp> comp;
    group.QueryInterface(IID_IAMTimelineComp, comp);
    ComPtr<IAMTimelineObj> second = Node(TIMELINE_MAJOR_TYPE_TRACK);
    // Inserted before position 0, the second track becomes 0 and moves the first one to 1, which
    // the priorities below confirm.
    EXPECT_EQ(S_OK, comp->VTrackInsBefore(second, 0));
    EXPECT_EQ(E_INVALIDARG, comp->VTrackInsBefore(second, 0)) << "already placed";
    LONG count = 0, priority = -1;
    comp->VTrackGetCount(&count);
    EXPECT_EQ(2, count);
    ComPtr<IAMTimelineVirtualTrack> vt;
    second.QueryInterface(IID_IAMTimelineVirtualTrack, vt);
    vt->TrackGetPriority(&priority);
    EXPECT_EQ(0, priority);
    // The same variable is used for the other track; the query replaces the pointer it held.
    first.QueryInterface(IID_IAMTimelineVirtualTrack, vt);
    vt->TrackGetPriority(&priority);
    EXPECT_EQ(1, priority);

    LONG groups = 0;
    timeline->GetGroupCount(&groups);
    EXPECT_EQ(1, groups);
    // A group can be in the timeline only once, and the refused calls must leave the count and
    // priority as they were.
    EXPECT_EQ(E_INVALIDARG, timeline->AddGroup(group)) << "twice";
    EXPECT_EQ(E_INVALIDARG, timeline->AddGroup(second)) << "not a group";
    ComPtr<IAMTimelineGroup> g;
    group.QueryInterface(IID_IAMTimelineGroup, g);
    g->GetPriority(&priority);
    EXPECT_EQ(0, priority);
    double fps = 0;
    g->GetOutputFPS(&fps);
    EXPECT_EQ(15.0, fps) << "the timeline's default";
    EXPECT_EQ(S_OK, g->SetOutputFPS(29.97));
    g->GetOutputFPS(&fps);
    EXPECT_EQ(29.97, fps);
    // A frame rate of 0 would leave a frame without a length, so it is refused.
    EXPECT_EQ(E_INVALIDARG, g->SetOutputFPS(0));

    // A compressed type is no group output.
    CMediaType mjpg;
    MakeVideoType(&mjpg, 320, 240);
    // Only the subtype is changed, so the refusal is due to the compression and not to the size or
    // the format block.
    mjpg.SetSubtype(&MEDIASUBTYPE_MJPG);
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, g->SetMediaType(&mjpg));

    // A node of another timeline belongs to none of this one's groups.
    HRESULT hr = S_OK;
    // The second timeline is made in the same way as in SetUp: the query takes the first
    // reference.
    CUnknown* pOther = CTimeline::CreateInstance(nullptr, &hr);
    ComPtr<IAMTimeline> other;
    pOther->NonDelegatingQueryInterface(IID_IAMTimeline, other.OutVoid());
    ComPtr<IAMTimelineObj> foreign;
    other->CreateEmptyNode(foreign.Out(), TIMELINE_MAJOR_TYPE_TRACK);
    EXPECT_EQ(E_INVALIDARG, comp->VTrackInsBefore(foreign, -1));
}

TEST_F(Timeline, SourcesPlacedOverOthersReplaceThemWhereTheyOverlap)
{
    ComPtr<IAMTimelineTrack> track = VideoGroupWithTrack();
    EXPECT_EQ(S_OK, track->SrcAdd(Source(L"a", 0, 10, 0, 10)));
    // Twenty seconds of file in ten of timeline. The different speed shows below whether a cut is
    // converted into file time or merely copied.
    EXPECT_EQ(S_OK, track->SrcAdd(Source(L"b", 20, 30, 0, 20))); // played at twice the speed
    EXPECT_EQ((std::vector<std::string>{"a 0-10 0-10", "b 20-30 0-20"}), Layout(track));
    // Over the end of a and the start of b: both are cut.
    EXPECT_EQ(S_OK, track->SrcAdd(Source(L"c", 8, 22, 0, 14)));
    // Two seconds are cut off the start of b. At twice the speed that is four seconds of file, so
    // it goes on from 4. Source a plays at normal speed and loses two seconds of both.
    EXPECT_EQ((std::vector<std::string>{"a 0-8 0-8", "c 8-22 0-14", "b 22-30 4-20"}), Layout(track));
    // Inside c: it is split in two around the new one.
    EXPECT_EQ(S_OK, track->SrcAdd(Source(L"d", 10, 12, 0, 2)));
    // The part of c from 10 to 12 is covered by d. The second half starts four seconds after the
    // start of c, so its file time starts at 4 and the picture does not jump back.
    EXPECT_EQ((std::vector<std::string>{"a 0-8 0-8", "c 8-10 0-2", "d 10-12 0-2", "c 12-22 4-14", "b 22-30 4-20"}),
              Layout(track));
    // Over all of a: a goes.
    EXPECT_EQ(S_OK, track->ZeroBetween2(0, 8));
    EXPECT_EQ(std::string("c 8-10 0-2"), Layout(track).front());

    LONG count = 0;
    track->GetSourcesCount(&count);
    // Four sources remain: both halves of c, d between them, and b.
    EXPECT_EQ(4, count);
    // The time goes in as the place to search from and comes back as the stop of the source found.
    // At 11 the source d is already running, so the next one is the second half of c, from 12 to
    // 22.
    REFERENCE_TIME at = 11 * SECOND;
    ComPtr<IAMTimelineObj> next;
    EXPECT_EQ(S_OK, track->GetNextSrc(next.Out(), &at));
    EXPECT_EQ(22 * SECOND, at) << "the stop of the source that starts at 12";
    // This call looks for the source that covers the time, not the one after it: 11 lies in d,
    // which starts at 10.
    EXPECT_EQ(S_OK, track->GetSrcAtTime(next.Out(), 11 * SECOND, DEXTERF_EXACTLY_AT));
    REFTIME a, b;
    next->GetStartStop2(&a, &b);
    EXPECT_EQ(10.0, a);
    // The last source ends at 30, so at 40 there is nothing, which is S_FALSE and no error.
    EXPECT_EQ(S_FALSE, track->GetSrcAtTime(next.Out(), 40 * SECOND, DEXTERF_EXACTLY_AT));

    ComPtr<IAMTimelineObj> placed = Source(L"e", 40, 41, 0, 1);
    EXPECT_EQ(S_OK, track->SrcAdd(placed));
    EXPECT_EQ(E_INVALIDARG, track->SrcAdd(placed)) << "already on a track";
    REFERENCE_TIME duration = 0;
    timeline->GetDuration(&duration);
    // The duration is the end of the last source. The empty stretch from 30 to 40 counts, and when
    // e is removed the duration falls back to 30.
    EXPECT_EQ(41 * SECOND, duration);
    EXPECT_EQ(S_OK, placed->Remove());
    timeline->GetDuration(&duration);
    EXPECT_EQ(30 * SECOND, duration);
}

TEST_F(Timeline, InsertModeMovesTheLaterSourcesOn)
{
    ComPtr<IAMTimelineTrack> track = VideoGroupWithTrack();
    // In this mode a new source covers nothing: whatever lies after its start is moved on by its
    // length.
    timeline->SetInsertMode(TIMELINE_INSERT_MODE_INSERT);
    track->SrcAdd(Source(L"a", 0, 10, 0, 10));
    track->SrcAdd(Source(L"b", 10, 20, 0, 10));
    track->SrcAdd(Source(L"c", 5, 7, 0, 2));
    // The two seconds of c go in at 5, in the middle of a. The rest of a moves from 5-10 to 7-12
    // and b from 10-20 to 12-22, while their file times stay the same. No second of a or b is
    // lost.
    EXPECT_EQ((std::vector<std::string>{"a 0-5 0-5", "c 5-7 0-2", "a 7-12 5-10", "b 12-22 0-10"}), Layout(track));
}

TEST_F(Timeline, PlansFlattenTheTracksBottomFirstAndKeepTheMediaTimes)
{
    ComPtr<IAMTimelineObj> group;
    ComPtr<IAMTimelineTrack> lower = VideoGroupWithTrack(&group);
    lower->SrcAdd(Source(L"low.avi", 0, 10, 0, 10));
    ComPtr<IAMTimelineComp> comp;
    group.QueryInterface(IID_IAMTimelineComp, comp);
    ComPtr<IAMTimelineObj> upper = Node(TIMELINE_MAJOR_TYPE_TRACK);
    // The upper track is added after the lower one and so becomes the later lane, the one that
    // covers the other.
    comp->VTrackInsBefore(upper, -1);
    ComPtr<IAMTimelineTrack> upperTrack;
    upper.QueryInterface(IID_IAMTimelineTrack, upperTrack);
    upperTrack->SrcAdd(Source(L"high.avi", 2, 4, 1, 5));
    // The muted track has no sources of its own; the test counts lanes to see that it is skipped
    // as a track.
    ComPtr<IAMTimelineObj> muted = Node(TIMELINE_MAJOR_TYPE_TRACK);
    comp->VTrackInsBefore(muted, -1);
    muted->SetMuted(TRUE);

    std::vector<GroupPlan> plans;
    REFERENCE_TIME duration = 0;
    // The timeline is read through its implementation class, as the render engine does it.
    ASSERT_EQ(S_OK, BuildPlans(CTimeline::From(timeline), &plans, &duration));
    ASSERT_EQ(1u, plans.size());
    EXPECT_TRUE(plans[0].bVideo);
    // The lower track ends at 10 and the upper at 4; the later end counts.
    EXPECT_EQ(10 * SECOND, duration);
    ASSERT_EQ(2u, plans[0].lanes.size()) << "the muted track is left out";
    const Lane& top = plans[0].lanes[1];
    // The upper source covers 2 to 4 only, so at 1 the lane has nothing to show and a lower lane
    // can be seen.
    EXPECT_EQ(nullptr, top.At(1 * SECOND));
    const ClipSpan* clip = top.At(3 * SECOND);
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(std::wstring(L"high.avi"), clip->strPath);
    // One second into the source, at rate 2, is two seconds of file after its media start of 1,
    // which gives 3.
    EXPECT_EQ(3 * SECOND, clip->MediaAt(3 * SECOND)) << "two seconds of file in one of timeline: from 1 on";
    // Four seconds of file (1 to 5) over two of timeline (2 to 4).
    EXPECT_EQ(2.0, clip->Rate());
    EXPECT_EQ(nullptr, top.At(4 * SECOND)) << "the stop is not in the span";
    // Searching from 0 finds the source that starts at 2, the same object in the lane that At
    // returned.
    EXPECT_EQ(clip, top.NextAfter(0));

    // A group without media type cannot be planned.
    ComPtr<IAMTimelineObj> untyped = Node(TIMELINE_MAJOR_TYPE_GROUP);
    timeline->AddGroup(untyped);
    // One group without a type is enough to fail the call, although the first group is complete.
    // The pointers top and clip point into plans and are not used after it is passed in again.
    EXPECT_EQ(E_UNEXPECTED, BuildPlans(CTimeline::From(timeline), &plans, &duration));
}

TEST_F(Timeline, NodesOutliveTheirTimelineWithoutIt)
{
    ComPtr<IAMTimelineObj> track = Node(TIMELINE_MAJOR_TYPE_TRACK);
    // Starts with a value that is neither NULL nor a real object, so that the tests see the call
    // write the pointer in both cases. It is never dereferenced while it holds that value.
    IAMTimeline* pTimeline = reinterpret_cast<IAMTimeline*>(1);
    // As the name says, no reference is added, so this pointer must not be released, and it does
    // not keep the timeline alive.
    EXPECT_EQ(S_OK, track->GetTimelineNoRef(&pTimeline));
    EXPECT_EQ(timeline.Get(), pTimeline);
    // This drops the last reference. The node holds none of its own to the timeline, so the
    // timeline goes while the node stays and has to answer without it.
    timeline = nullptr;
    EXPECT_EQ(E_NOINTERFACE, track->GetTimelineNoRef(&pTimeline));
    EXPECT_EQ(nullptr, pTimeline);
}

// ---- pictures

namespace
{

// A type for one frame in the given format. A positive height means that the bottom row comes
// first, a negative one the top row. The extra bytes make room behind the header for a palette or
// colour masks.
CMediaType FrameType(const GUID& subtype, WORD bits, LONG width, LONG height, ULONG extra = 0)
{
    CMediaType type;
    type.SetType(&MEDIATYPE_Video);
    type.SetSubtype(&subtype);
    type.SetFormatType(&FORMAT_VideoInfo);
    VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER) + extra));
    vih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    vih->bmiHeader.biWidth = width;
    vih->bmiHeader.biHeight = height;
    vih->bmiHeader.biPlanes = 1;
    vih->bmiHeader.biBitCount = bits;
    return type;
}

} // namespace

TEST(Pixels, EveryDecoderFormatGivesTheSamePicture)
{
    // A 2 x 2 picture in the RGB formats: top row red and white, bottom row blue and black.
    struct Case {
        const char* name;
        CMediaType type;
        std::vector<BYTE> data;
    } rgb[] = {
        // Bottom-up rows, each padded to 4 bytes.
        {"RGB24", FrameType(MEDIASUBTYPE_RGB24, 24, 2, 2), {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0}},
        {"RGB32 top-down",
         FrameType(MEDIASUBTYPE_RGB32, 32, 2, -2),
         {0, 0, 255, 0, 255, 255, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0}},
        {"RGB565", FrameType(MEDIASUBTYPE_RGB565, 16, 2, 2), {0x1F, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xFF, 0xFF}},
        {"RGB555", FrameType(MEDIASUBTYPE_RGB555, 16, 2, 2), {0x1F, 0x00, 0x00, 0x00, 0x00, 0x7C, 0xFF, 0x7F}},
    };
    // The one result that all formats must come to: three bytes a pixel, without padding between
    // the rows.
    const BYTE expected[12] = {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0}; // BGR, top-down
    for (Case& c : rgb) {
        Picture picture;
        ASSERT_TRUE(ConvertToPicture(c.type, c.data.data(), static_cast<long>(c.data.size()), &picture)) << c.name;
        ASSERT_EQ(2, picture.nWidth) << c.name;
        ASSERT_EQ(2, picture.nHeight) << c.name;
        EXPECT_EQ(0, memcmp(expected, picture.bgr.data(), 12)) << c.name;
        // With one byte missing the frame must be refused, even where that byte is only padding at
        // the end of a row.
        EXPECT_FALSE(ConvertToPicture(c.type, c.data.data(), static_cast<long>(c.data.size()) - 1, &picture))
            << c.name << ": a short frame";
    }
    // Studio-range red (Y 81, U 90, V 240) in packed and planar YUV.
    const GUID I420 = {0x30323449, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    // The same colour in four byte orders. YV12 stores the V plane before the U plane and I420 the
    // other way round, so a reader that mixed them up would show blue instead of red.
    Case yuv[] = {
        {"YUY2", FrameType(MEDIASUBTYPE_YUY2, 16, 2, 2), {81, 90, 81, 240, 81, 90, 81, 240}},
        {"UYVY", FrameType(MEDIASUBTYPE_UYVY, 16, 2, 2), {90, 81, 240, 81, 90, 81, 240, 81}},
        {"I420", FrameType(I420, 12, 2, 2), {81, 81, 81, 81, 90, 240}},
        {"YV12", FrameType(MEDIASUBTYPE_YV12, 12, 2, 2), {81, 81, 81, 81, 240, 90}},
    };
    for (Case& c : yuv) {
        Picture picture;
        ASSERT_TRUE(ConvertToPicture(c.type, c.data.data(), static_cast<long>(c.data.size()), &picture)) << c.name;
        for (size_t i = 0; i < picture.bgr.size(); i += 3) {
            // A few steps of tolerance allow for rounding in the conversion: red comes to about
            // 1.164 x 65 + 1.596 x 112 = 254, not exactly 255.
            EXPECT_NEAR(0, picture.bgr[i], 3) << c.name;
            EXPECT_NEAR(0, picture.bgr[i + 1], 3) << c.name;
            EXPECT_NEAR(255, picture.bgr[i + 2], 3) << c.name;
        }
    }
    EXPECT_FALSE(IsReadableVideoType(FrameType(MEDIASUBTYPE_MJPG, 24, 2, 2)));
    // An 8-bit picture holds indexes into a palette, and without one there are no colours to look
    // up.
    EXPECT_FALSE(IsReadableVideoType(FrameType(MEDIASUBTYPE_RGB8, 8, 2, 2))) << "no palette";
}

TEST(Pixels, ADibReadsOnlyWithinItsBytes)
{
    // A packed 2 x 2 DIB as a file stores it; the cases change the header so that it claims
    // more than the bytes hold, which is refused instead of read past the end.
    struct Case {
        const char* name;
        LONG width, height;
        WORD bits;
        // The huge count in the table is chosen for its product: 0x40000000 entries of four bytes
        // are 2^32, which wraps to 0 in 32 bits and would seem to fit.
        DWORD clrUsed;
        size_t cbCut; // bytes taken off the end
        BOOL expected;
    } cases[] = {
        {"whole", 2, 2, 24, 0, 0, TRUE},
        {"one byte short", 2, 2, 24, 0, 1, FALSE},
        {"more rows than bytes", 2, 4000, 24, 0, 0, FALSE},
        {"wider than the bytes", 3000, 2, 24, 0, 0, FALSE},
        {"height of -2^31", 2, LONG_MIN, 24, 0, 0, FALSE},
        {"a palette larger than 256 colours", 2, 2, 8, 0x40000000, 0, FALSE},
        {"a palette beyond the bytes", 2, 2, 8, 256, 0, FALSE},
        {"only the header", 2, 2, 24, 0, 16, FALSE},
    };
    for (const Case& c : cases) {
        // A header and 16 bytes of pixels, just what two rows of two RGB24 pixels need: 6 bytes
        // each, padded to 8.
        std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 16, 0x40);
        BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
        *h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), c.width, c.height, 1, c.bits, BI_RGB, 0, 0, 0, c.clrUsed, 0};
        // The header is written before the cut. Making the vector smaller does not move its
        // memory, so h stays valid for the call below.
        dib.resize(dib.size() - c.cbCut);
        Picture picture;
        // The size includes the header, so the reader has to subtract it, and the palette too,
        // before it compares the rows with what is left.
        EXPECT_EQ(c.expected, PictureFromDib(*h, dib.size(), &picture)) << c.name;
        // The same claims go through the media type path, where the pixels come without a header.
        // It is made for RGB24 only, so the 8-bit cases are left out.
        CMediaType type = FrameType(MEDIASUBTYPE_RGB24, 24, c.width, c.height);
        if (c.bits == 24)
            EXPECT_EQ(c.expected, ConvertToPicture(type, dib.data() + sizeof(BITMAPINFOHEADER),
                                                   static_cast<long>(dib.size() - sizeof(BITMAPINFOHEADER)), &picture))
                << c.name;
    }
}

TEST(Pixels, ScalingKeepsFlatAreasAndGradientsAndCopiesTheSameSize)
{
    Picture source;
    source.nWidth = 16;
    source.nHeight = 8;
    // Blue and red are flat, and green rises by 16 a column from 0 to 240, so each channel shows a
    // different kind of scaling error.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c)
                source.bgr.push_back(static_cast<BYTE>(c == 0 ? 100 : (c == 1 ? x * 16 : 200)));
    // One size is smaller than the source, one as wide, and one larger by a factor that is not
    // whole. The heights are 3, 9 and 17 against 8 rows in the source.
    for (int size : {4, 16, 33}) {
        Picture scaled;
        ScalePicture(source, size, size / 2 + 1, &scaled);
        // The result has no row padding: 4 x 3 pixels take 36 bytes.
        ASSERT_EQ(static_cast<size_t>(size * (size / 2 + 1) * 3), scaled.bgr.size());
        for (int y = 0; y < scaled.nHeight; ++y) {
            // Starts anew for each row below the smallest value, so that a first green of 0
            // passes.
            int previous = -1;
            for (int x = 0; x < scaled.nWidth; ++x) {
                const BYTE* p = &scaled.bgr[(y * scaled.nWidth + x) * 3];
                // The flat channels must come out exactly: weights that do not add up to one would
                // already show as 99 or 101.
                EXPECT_EQ(100, p[0]) << size;
                EXPECT_EQ(200, p[2]) << size;
                EXPECT_GE(p[1], previous) << "the gradient keeps rising, size " << size;
                previous = p[1];
            }
        }
    }
    // Into a bottom-up RGB24 frame of the same size: the rows are reversed and padded.
    CMediaType type = FrameType(MEDIASUBTYPE_RGB24, 24, 16, 8);
    FrameLayout layout;
    ASSERT_TRUE(LayoutOf(type, &layout));
    // Sixteen pixels of three bytes are 48, already a multiple of 4, so here the padding is 0.
    EXPECT_EQ(48, layout.nStride);
    std::vector<BYTE> frame(layout.nSize);
    WritePicture(source, layout, frame.data());
    EXPECT_EQ(0, memcmp(&frame[7 * 48], &source.bgr[0], 48)) << "the top row is written last";
}

// ---- sound

TEST(Sound, FormatsReadToFloatsAndWriteBack)
{
    // Two channels of 16 bits: a frame has 4 bytes.
    SoundFormat f16{2, 44100, 16, false};
    const short pcm[] = {0, 16384, -32768, 32767};
    std::vector<float> floats;
    // Nine bytes are claimed and eight exist. The division into whole frames gives two, so the
    // ninth is never read.
    ReadSound(f16, reinterpret_cast<const BYTE*>(pcm), sizeof pcm + 1, &floats);
    ASSERT_EQ(4u, floats.size()) << "the odd byte is no frame";
    // 16384 / 32768 is 0.5, and the lowest value, -32768, is exactly -1.
    EXPECT_FLOAT_EQ(0.5f, floats[1]);
    EXPECT_FLOAT_EQ(-1.0f, floats[2]);
    short back[4];
    WriteSound(floats.data(), 4, 16, reinterpret_cast<BYTE*>(back));
    // Reading divides by 32768 and writing multiplies by it, so each 16-bit value comes back
    // unchanged, the two extremes included.
    EXPECT_EQ(0, memcmp(pcm, back, sizeof pcm));

    SoundFormat f8{1, 8000, 8, false};
    // Unsigned bytes have their silence at 128: the three values are silence, the highest and the
    // lowest.
    const BYTE bytes[] = {128, 255, 0};
    // ReadSound appends, so without this the earlier four floats would be written back first.
    floats.clear();
    ReadSound(f8, bytes, 3, &floats);
    BYTE bytesBack[3];
    WriteSound(floats.data(), 3, 8, bytesBack);
    EXPECT_EQ(0, memcmp(bytes, bytesBack, 3));

    // Louder than full scale is clipped.
    const float loud[] = {1.5f, -2.0f};
    // 1.5 is limited to 1.0, which would be 32768, and then cut to 32767. -2.0 is limited to -1.0
    // and fits as -32768.
    WriteSound(loud, 2, 16, reinterpret_cast<BYTE*>(back));
    EXPECT_EQ(32767, back[0]);
    EXPECT_EQ(-32768, back[1]);

    // Stereo to mono is the average; mono to stereo is the same on both.
    float mono = 0, stereo[2] = {0, 0};
    const float lr[2] = {0.2f, 0.6f}, m[1] = {0.3f};
    // MixFrame adds to its target, which is why mono and stereo start at 0.
    MixFrame(lr, 2, &mono, 1);
    MixFrame(m, 1, stereo, 2);
    EXPECT_FLOAT_EQ(0.4f, mono);
    EXPECT_FLOAT_EQ(0.3f, stereo[0]);
    EXPECT_FLOAT_EQ(0.3f, stereo[1]);

    CMediaType type;
    type.SetType(&MEDIATYPE_Audio);
    type.SetFormatType(&FORMAT_WaveFormatEx);
    // The block of 8 bytes matches two channels of 32 bits; a different value would make the
    // format unreadable.
    WAVEFORMATEX wf = {WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 48000 * 8, 8, 32, 0};
    type.SetFormat(reinterpret_cast<BYTE*>(&wf), sizeof wf);
    SoundFormat read;
    ASSERT_TRUE(ReadableSoundFormat(type, &read));
    EXPECT_TRUE(read.bFloat);
    wf.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    // The type keeps its own copy of the format, so the changed tag has to be set again to be
    // seen.
    type.SetFormat(reinterpret_cast<BYTE*>(&wf), sizeof wf);
    EXPECT_FALSE(ReadableSoundFormat(type, &read)) << "compressed sound is decoded before it reaches the mix";
}
