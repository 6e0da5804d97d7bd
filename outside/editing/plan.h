// What the render engine makes of a timeline: for each group its output type, frame rate
// and its tracks flattened into lanes of sources, bottom lane first. A snapshot: the
// front end's threads read it while the caller may change the timeline.
#pragma once

#include <streams.h>

#include <string>
#include <vector>

class CTimeline;

// One source on a lane: a part of a media file shown over a span of the timeline.
struct ClipSpan {
    std::wstring strPath;
    LONG nStream = 0;
    REFERENCE_TIME rtStart = 0, rtStop = 0;           // on the timeline
    REFERENCE_TIME rtMediaStart = 0, rtMediaStop = 0; // in the file

    // The file time that a timeline time shows (stretched when the spans differ).
    REFERENCE_TIME MediaAt(REFERENCE_TIME time) const;
    // File time per timeline time.
    double Rate() const;
};

// A track's sources in time order.
struct Lane {
    std::vector<ClipSpan> clips;
    // The source that shows at the time, or NULL.
    const ClipSpan* At(REFERENCE_TIME time) const;
    // The first source that starts after the time, or NULL.
    const ClipSpan* NextAfter(REFERENCE_TIME time) const;
};

struct GroupPlan {
    bool bVideo = false;
    CMediaType type;
    double dFps = 15.0;
    std::vector<Lane> lanes; // bottom first: a higher lane covers the lower ones
};

// The plans of all groups; E_UNEXPECTED for a group without media type. The duration
// is the timeline's, the end of its last source in any group.
HRESULT BuildPlans(CTimeline* pTimeline, std::vector<GroupPlan>* pPlans, REFERENCE_TIME* pDuration);
