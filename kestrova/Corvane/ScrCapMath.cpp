/*
 * Works out rectangles and times from the arguments alone and keeps no state, so the caller brings
 * the last start and the stream time with every call.
 */
#include "ScrCapMath.h"

#include <cmath>

CaptureRects ComputeCaptureRects(LONG left, LONG top, LONG right, LONG bottom, double scale, UINT alignment)
{
    CaptureRects r;
    r.source = {left, top, right, bottom};
    r.target = {0, 0, right - left, bottom - top};
    r.scaled = scale < 1.0; // false for NaN too
    if (r.scaled) {
        r.target.right = static_cast<LONG>((right - left) * scale + 0.5);
        r.target.bottom = static_cast<LONG>((bottom - top) * scale + 0.5);
    }
    // Only the rectangle that sets the picture size is trimmed: the target when scaled, else the
    // source, which the target then copies. A width of 1023 at alignment 8 becomes 1016, and left
    // moves in by 7 / 2 = 3.
    RECT& work = r.scaled ? r.target : r.source;
    UINT width = static_cast<UINT>(work.right - work.left);
    UINT height = static_cast<UINT>(work.bottom - work.top);
    LONG alignedWidth = static_cast<LONG>(width / alignment * alignment);
    LONG alignedHeight = static_cast<LONG>(height / alignment * alignment);
    if (alignedWidth != static_cast<LONG>(width) || alignedHeight != static_cast<LONG>(height)) {
        work.left += (static_cast<LONG>(width) - alignedWidth) / 2;
        work.top += (static_cast<LONG>(height) - alignedHeight) / 2;
        work.right = work.left + alignedWidth;
        work.bottom = work.top + alignedHeight;
    }
    r.width = work.right - work.left;
    r.height = work.bottom - work.top;
    if (!r.scaled)
        r.target = r.source;
    return r;
}

BOOL NextFrameSlot(LONGLONG lastStart, LONGLONG frameTime, DWORD streamMs, LONGLONG* start, DWORD* waitMs)
{
    *waitMs = 0;
    if (frameTime <= 0) {
        *start = lastStart;
        return TRUE;
    }
    const double frameMs = frameTime / 10000.0;
    // The cut to a whole number passes over missed slots: with 200 ms frames at 1050 ms the slot
    // is number 5, start 10000000, even if the last start was 2000000.
    const LONGLONG slot = static_cast<LONGLONG>(streamMs / frameMs) * frameTime;
    const LONGLONG next = lastStart + frameTime;
    if (slot >= next) {
        *start = slot;
        return TRUE;
    }
    // The next slot's stream time, rounded up to a whole millisecond.
    double due = std::ceil(next / 10000.0);
    *waitMs = due > streamMs ? static_cast<DWORD>(due - streamMs) : 1;
    return FALSE;
}

double RealFrameRate(int frames, DWORD elapsedMs)
{
    if (elapsedMs == 0)
        return 0.0;
    return static_cast<double>(frames) / elapsedMs * 1000.0;
}
