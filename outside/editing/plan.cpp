// Flattening a timeline into the render engine's plans.
#include "plan.h"

#include "timeline.h"

#include <cmath>

// Turns the tree of groups, compositions, tracks and sources into flat plans that can be searched
// by time. BuildPlans makes one plan for each group and lets CollectLanes walk down from it,
// adding a lane for each unmuted track and a clip for each usable source. The clips copy paths and
// times out of the nodes, so later edits do not change a finished plan. Lane lookups need clips
// ordered by start and without overlap, the order the track's sources are kept in.
REFERENCE_TIME ClipSpan::MediaAt(REFERENCE_TIME time) const
{
    return MediaTimeAt(rtStart, rtStop, rtMediaStart, rtMediaStop, time);
}

double ClipSpan::Rate() const
{
    const REFERENCE_TIME span = rtStop - rtStart;
    // Media time per timeline time: 10 seconds of media shown in 5 give 2.0. An empty span gives
    // 1.0 instead of a division by zero.
    return span > 0 ? static_cast<double>(rtMediaStop - rtMediaStart) / span : 1.0;
}

const ClipSpan* Lane::At(REFERENCE_TIME time) const
{
    // Sources do not overlap on a track: the last that starts at or before the time.
    size_t lo = 0, hi = clips.size();
    // Clips before lo start at or before the time, clips from hi on start after it. With clips
    // 0..5 and 8..10, time 9 ends at lo = 2 and finds the second. Time 6 ends at lo = 1, but the
    // first clip has already stopped, so the result is null.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (clips[mid].rtStart <= time)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0)
        return nullptr;
    const ClipSpan& clip = clips[lo - 1];
    return time < clip.rtStop ? &clip : nullptr;
}

const ClipSpan* Lane::NextAfter(REFERENCE_TIME time) const
{
    // The first hit is the nearest one, as the clips are ordered by start.
    for (const ClipSpan& clip : clips)
        if (clip.rtStart > time)
            return &clip;
    return nullptr;
}

namespace
{

// Tracks below a composition in priority order, a nested composition's at its place.
void CollectLanes(const CTimelineNode* pComp, std::vector<Lane>* pLanes)
{
    for (const CTimelineNode* pChild : pComp->Children()) {
        // Muting a composition leaves out everything below it, since the walk does not go down.
        if (pChild->Muted())
            continue;
        if (pChild->Type() == TIMELINE_MAJOR_TYPE_COMPOSITE) {
            CollectLanes(pChild, pLanes);
            continue;
        }
        if (pChild->Type() != TIMELINE_MAJOR_TYPE_TRACK)
            continue;
        Lane lane;
        for (const CTimelineNode* pSrc : pChild->Children()) {
            // A source without a file name or without length has nothing to show and becomes a
            // gap.
            if (pSrc->Muted() || pSrc->Stop() <= pSrc->Start() || pSrc->MediaName().empty())
                continue;
            ClipSpan clip;
            clip.strPath = pSrc->MediaName();
            clip.nStream = pSrc->StreamNumber();
            clip.rtStart = pSrc->Start();
            clip.rtStop = pSrc->Stop();
            clip.rtMediaStart = pSrc->MediaStart();
            // Media times left unset show the file at its own pace.
            clip.rtMediaStop = pSrc->MediaStop() > pSrc->MediaStart()
                                   ? pSrc->MediaStop()
                                   : pSrc->MediaStart() + (pSrc->Stop() - pSrc->Start());
            lane.clips.push_back(clip);
        }
        // A track with no usable source still gives an empty lane, so At on it returns null at any
        // time.
        pLanes->push_back(lane);
    }
}

} // namespace

HRESULT BuildPlans(CTimeline* pTimeline, std::vector<GroupPlan>* pPlans, REFERENCE_TIME* pDuration)
{
    pPlans->clear();
    REFERENCE_TIME duration = 0;
    for (const CTimelineNode* pGroup : pTimeline->Groups()) {
        // Stops at the first group without a type; pDuration is then left unwritten.
        if (!pGroup->GroupTypeSet())
            return E_UNEXPECTED;
        GroupPlan plan;
        plan.type = pGroup->GroupType();
        plan.bVideo = IsEqualGUID(*plan.type.Type(), MEDIATYPE_Video) != FALSE;
        plan.dFps = pGroup->OutputFps();
        // A muted group keeps its plan, without lanes, and still counts towards the duration, so
        // plans stay in step with the timeline's groups.
        if (!pGroup->Muted())
            CollectLanes(pGroup, &plan.lanes);
        if (pGroup->ContentEnd() > duration)
            duration = pGroup->ContentEnd();
        pPlans->push_back(plan);
    }
    *pDuration = duration;
    return S_OK;
}
