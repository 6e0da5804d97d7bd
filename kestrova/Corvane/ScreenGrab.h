// Screen helpers of the capture pin, shared with the main frame: the cursor of the
// window under the mouse, drawing a cursor at its hot spot, the screen-change test
// of watch-and-decide, and the pin's frame grabber.
#pragma once

#include <windows.h>

// The cursor shape of the window under the mouse pointer; NULL when the input of
// that window's thread cannot be attached.
HCURSOR GetCursorUnderMouse();

// Draws the cursor at its natural size with its hot spot at the position. A cursor
// that cannot be drawn here (Wine keeps cursor handles per process) is drawn as the
// standard arrow. Nothing for NULL.
void DrawCursorAt(HCURSOR cursor, POINT position, HDC dc);

// The screen-change test's record (owned by the main frame).
struct ScreenGrabState {
    ScreenGrabState(BOOL recordCursor, LONG left, LONG top, LONG right, LONG bottom);
    ~ScreenGrabState();
    ScreenGrabState(const ScreenGrabState&) = delete;
    ScreenGrabState& operator=(const ScreenGrabState&) = delete;

    BOOL bRecordCursor;
    HCURSOR hCursor; // taken when the record was filled; never refreshed
    RECT rect;
    BYTE* pPrevious; // 24-bit picture kept for comparison; NULL until the first grab
};

// Grabs the record's area as a 24-bit picture and compares it with the kept one:
// TRUE when it changed (or on the first grab). With keep the changed picture replaces
// the kept one; without, the kept picture stays. FALSE for an empty area.
BOOL GrabScreenRect(ScreenGrabState* state, BOOL keep);

// The screen copy the frame grabber makes (BitBlt, the signature of BitBlt). A test may
// put another in its place to make reads of the screen fail for a while.
typedef BOOL(WINAPI* ScreenCopyProc)(HDC, int, int, int, int, HDC, int, int, DWORD);
extern ScreenCopyProc g_pfnScreenCopy;

// The streaming thread's GDI objects for grabbing frames: one screen device context
// and one 32-bit DIB section for the captured area (and one for the scaled picture),
// made at the first frame and kept while the size stays. The screen is copied in 32
// bits (the display's own depth, the fastest copy) and converted once, into the sample.
class CFrameGrabber
{
public:
    CFrameGrabber() = default;
    ~CFrameGrabber() { Release(); }
    CFrameGrabber(const CFrameGrabber&) = delete;
    CFrameGrabber& operator=(const CFrameGrabber&) = delete;

    // Copies the screen area into the capture bitmap and returns its device context
    // (origin at the area's top left) for drawing the cursor; NULL on failure.
    HDC CopyScreen(const RECT& source, DWORD rop);
    // Puts the captured (and, when scaled, HALFTONE-stretched) picture into the
    // destination in the output format.
    BOOL Deliver(BOOL scaled, BYTE* destination, BITMAPINFO* output);
    void Release();

private:
    struct Surface {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ previous = nullptr;
        void* bits = nullptr;
        BITMAPINFOHEADER header = {};
    };
    BOOL Prepare(Surface& surface, LONG width, LONG height);
    BOOL Emit(Surface& surface, BYTE* destination, BITMAPINFO* output);
    static void Free(Surface& surface);

    HDC m_screen = nullptr;
    Surface m_capture;
    Surface m_scaled;
};
