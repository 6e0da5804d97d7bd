// The arithmetic of the screen-capture filter, apart from any screen: how a
// requested area, scale and alignment become the captured and the target
// rectangles, and on which slot of the frame grid the next picture starts.
#pragma once

#include <windows.h>

struct CaptureRects {
    RECT source; // screen area captured
    RECT target; // picture area the source is stretched into; equals source when not scaled
    LONG width;  // picture size
    LONG height;
    BOOL scaled;
};

// Scale below 1 shrinks the picture (never enlarges); the picture's width and height
// are cut down to a multiple of the alignment, cropping around the centre. The
// alignment must be at least 1.
CaptureRects ComputeCaptureRects(LONG left, LONG top, LONG right, LONG bottom, double scale, UINT alignment);

// Frames start on the grid of whole frame times counted from stream time 0. Given the
// start of the last frame and the stream time now, the slot the next frame takes:
// TRUE with *start when the current slot is not earlier than last start + frame
// time, else FALSE with the milliseconds until that slot comes. With a frame time of 0
// or less the next frame repeats the last start.
BOOL NextFrameSlot(LONGLONG lastStart, LONGLONG frameTime, DWORD streamMs, LONGLONG* start, DWORD* waitMs);

// Frames per second delivered: frames / elapsed milliseconds × 1000; 0 when no time passed.
double RealFrameRate(int frames, DWORD elapsedMs);
