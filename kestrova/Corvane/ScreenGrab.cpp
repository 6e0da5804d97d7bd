/*
 * Reads areas of the screen through GDI for two separate uses. GrabScreenRect takes a 24-bit
 * picture of a ScreenGrabState's area and tells whether it differs from the one the record owns.
 * CFrameGrabber works in two steps: CopyScreen fills a 32-bit capture surface and returns its
 * device context, on which the caller may still draw, and Deliver then converts that surface,
 * stretched first if asked, into the caller's buffer. Its surfaces live from frame to frame and
 * are rebuilt when the size changes or after Release. Both uses share the row size and header
 * helpers.
 */
#include "ScreenGrab.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

HCURSOR GetCursorUnderMouse()
{
    POINT pt;
    GetCursorPos(&pt);
    HWND window = WindowFromPoint(pt);
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    DWORD self = GetCurrentThreadId();
    // GetCursor answers for the calling thread's input state, so a window of this very thread
    // needs no attaching; a thread cannot be attached to itself.
    if (thread == self)
        return GetCursor();
    // While attached, both threads share one input state and GetCursor sees the other thread's
    // cursor. The attachment has to be undone right after the read, or the two threads would go on
    // sharing focus and key state.
    if (!AttachThreadInput(self, thread, TRUE))
        return nullptr;
    HCURSOR cursor = GetCursor();
    AttachThreadInput(self, thread, FALSE);
    return cursor;
}

namespace
{

BOOL DrawAtHotSpot(HCURSOR cursor, POINT position, HDC dc)
{
    ICONINFO info;
    if (!GetIconInfo(cursor, &info))
        return FALSE;
    // The hot spot, not the top left corner, lands on the position: with a hot spot of (5, 3) and
    // position (100, 50) the image starts at (95, 47). Zero width and height without
    // DI_DEFAULTSIZE keep the cursor's own size.
    BOOL drawn = DrawIconEx(dc, position.x - static_cast<int>(info.xHotspot),
                            position.y - static_cast<int>(info.yHotspot), cursor, 0, 0, 0, nullptr, DI_NORMAL);
    // GetIconInfo makes new bitmaps that the caller owns; without these deletes each drawn cursor
    // would leak GDI objects. A monochrome cursor has no colour bitmap.
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return drawn;
}

// Rows of a bottom-up DIB padded to 4 bytes.
DWORD RowBytes(LONG width, WORD bits)
{
    // Rounds the bits up to whole 32-bit words. Five pixels of 24 bits are 120 bits: 120 + 31 =
    // 151, / 8 = 18, and clearing the low two bits gives 16 bytes, 15 of pixels and 1 of padding.
    return ((static_cast<DWORD>(width) * bits + 31) / 8) & ~3u;
}

BITMAPINFO BottomUpRgb(LONG width, LONG height, WORD bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height makes the rows run from the bottom up.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = RowBytes(width, bits) * static_cast<DWORD>(height);
    return info;
}

} // namespace

void DrawCursorAt(HCURSOR cursor, POINT position, HDC dc)
{
    if (!cursor)
        return;
    if (!DrawAtHotSpot(cursor, position, dc))
        DrawAtHotSpot(LoadCursor(nullptr, IDC_ARROW), position, dc);
}

// ---- screen-change test

ScreenGrabState::ScreenGrabState(BOOL recordCursor, LONG left, LONG top, LONG right, LONG bottom)
    : bRecordCursor(recordCursor), hCursor(GetCursorUnderMouse()), rect{left, top, right, bottom}, pPrevious(nullptr)
{
}

ScreenGrabState::~ScreenGrabState()
{
    // The picture comes from malloc in GrabScreenRect, so it goes back through free.
    std::free(pPrevious);
}

BOOL GrabScreenRect(ScreenGrabState* state, BOOL keep)
{
    const RECT& rc = state->rect;
    if (IsRectEmpty(&rc))
        return FALSE;
    const LONG width = rc.right - rc.left;
    const LONG height = rc.bottom - rc.top;

    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    POINT pt;
    if (state->bRecordCursor && GetCursorPos(&pt) && PtInRect(&rc, pt)) {
        // The memory bitmap starts at the area's top left, so the screen position is shifted: a
        // mouse at (110, 60) over an area starting at (100, 50) is drawn at (10, 10).
        pt.x -= rc.left;
        pt.y -= rc.top;
        DrawCursorAt(state->hCursor, pt, memory);
    }
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // before the read below.
    SelectObject(memory, old);

    BITMAPINFO info = BottomUpRgb(width, height, 24);
    const DWORD size = info.bmiHeader.biSizeImage;
    BYTE* picture = static_cast<BYTE*>(std::malloc(size));
    BOOL changed = FALSE;
    if (picture && GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), picture, &info, DIB_RGB_COLORS)) {
        // The first picture is kept whatever keep says, since there is nothing to compare with.
        // Setting picture to null hands the buffer to the record and turns the free at the end
        // into a no-op.
        if (!state->pPrevious) {
            state->pPrevious = picture;
            picture = nullptr;
            changed = TRUE;
        } else {
            // Compared as 32-bit words from the start.
            const DWORD* now = reinterpret_cast<const DWORD*>(picture);
            const DWORD* before = reinterpret_cast<const DWORD*>(state->pPrevious);
            // Rows are padded to 4 bytes, so size divides evenly into words. Both buffers are read
            // for the same size, so the record's rect must keep its dimensions once a picture is
            // kept.
            for (DWORD i = 0; i < size / 4; ++i) {
                if (now[i] != before[i]) {
                    changed = TRUE;
                    break;
                }
            }
            // Without keep, later grabs are still compared with the older picture, so small
            // changes add up against one fixed reference. The old buffer is freed before its
            // pointer is replaced.
            if (changed && keep) {
                std::free(state->pPrevious);
                state->pPrevious = picture;
                picture = nullptr;
            }
        }
    }
    std::free(picture);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteDC(screen);
    return changed;
}

// ---- frame grabber

ScreenCopyProc g_pfnScreenCopy = BitBlt;

namespace
{

// 32-bit rows into the output format: 24 bits, or 16 bits with the output's masks
// (5-6-5 or 5-5-5), in the way GDI converts (the low bits dropped); row padding zeroed.
void ConvertRows(const BYTE* from, LONG width, LONG height, BYTE* to, const BITMAPINFO* output)
{
    const WORD bits = output->bmiHeader.biBitCount;
    const DWORD toRow = RowBytes(width, bits);
    const DWORD used = static_cast<DWORD>(width) * (bits / 8);
    // With BI_BITFIELDS the three colour masks stand where the colour table would, and the second
    // is green. A six-bit green mask means 5-6-5; other 16-bit output is written as 5-5-5.
    const bool rgb565 = output->bmiHeader.biCompression == BI_BITFIELDS &&
                        reinterpret_cast<const DWORD*>(output->bmiColors)[1] == 0x07E0;
    for (LONG y = 0; y < height; ++y) {
        // Source rows are 32 bits per pixel and so never need padding; only the target rows step
        // by the padded toRow.
        const BYTE* s = from + static_cast<size_t>(y) * width * 4;
        BYTE* d = to + static_cast<size_t>(y) * toRow;
        std::memset(d + used, 0, toRow - used);
        if (bits == 24) {
            // Four pixels at a time: four 32-bit words in, three out.
            LONG x = 0;
            const DWORD* in = reinterpret_cast<const DWORD*>(s);
            DWORD* out = reinterpret_cast<DWORD*>(d);
            for (; x + 4 <= width; x += 4, in += 4, out += 3) {
                const DWORD p0 = in[0], p1 = in[1], p2 = in[2], p3 = in[3];
                // The fourth byte of each source pixel is dropped. In memory the three words hold
                // B0 G0 R0 B1, then G1 R1 B2 G2, then R2 B3 G3 R3.
                out[0] = (p0 & 0xFFFFFF) | (p1 << 24);
                out[1] = ((p1 >> 8) & 0xFFFF) | (p2 << 16);
                out[2] = ((p2 >> 16) & 0xFF) | (p3 << 8);
            }
            // The 0 to 3 pixels left over go byte by byte, as a whole-word write could run past
            // the row. For width 5 the loop above writes 12 bytes and this one the last 3.
            for (s += x * 4, d += x * 3; x < width; ++x, s += 4, d += 3) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        } else {
            WORD* w = reinterpret_cast<WORD*>(d);
            for (LONG x = 0; x < width; ++x, s += 4) {
                const unsigned b = s[0], g = s[1], r = s[2];
                // For r = 255, g = 128, b = 8 the result is 0xFC01 in 5-6-5 and 0x7E01 in 5-5-5.
                w[x] = static_cast<WORD>(rgb565 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                                : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            }
        }
    }
}

} // namespace

BOOL CFrameGrabber::Prepare(Surface& surface, LONG width, LONG height)
{
    // The usual case from the second frame on: the same size reuses the bitmap, so no GDI objects
    // are made per frame.
    if (surface.bitmap && surface.header.biWidth == width && surface.header.biHeight == height)
        return TRUE;
    Free(surface);
    BITMAPINFO info = BottomUpRgb(width, height, 32);
    surface.bitmap = CreateDIBSection(m_screen, &info, DIB_RGB_COLORS, &surface.bits, nullptr, 0);
    surface.dc = CreateCompatibleDC(m_screen);
    // Either object may have failed; Free copes with a half-made surface and leaves it empty, so
    // the next call tries again.
    if (!surface.bitmap || !surface.dc) {
        Free(surface);
        return FALSE;
    }
    surface.previous = SelectObject(surface.dc, surface.bitmap);
    surface.header = info.bmiHeader;
    return TRUE;
}

void CFrameGrabber::Free(Surface& surface)
{
    if (surface.dc) {
        // The bitmap must leave the device context before it is deleted, as GDI does not delete a
        // selected bitmap.
        if (surface.previous)
            SelectObject(surface.dc, surface.previous);
        DeleteDC(surface.dc);
    }
    if (surface.bitmap)
        DeleteObject(surface.bitmap);
    surface = Surface();
}

void CFrameGrabber::Release()
{
    // Everything ends up empty, so a second call does nothing, Deliver returns FALSE, and the next
    // CopyScreen builds the objects anew.
    Free(m_capture);
    Free(m_scaled);
    if (m_screen) {
        DeleteDC(m_screen);
        m_screen = nullptr;
    }
}

HDC CFrameGrabber::CopyScreen(const RECT& source, DWORD rop)
{
    if (!m_screen)
        m_screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!m_screen)
        return nullptr;
    const LONG width = source.right - source.left;
    const LONG height = source.bottom - source.top;
    if (!Prepare(m_capture, width, height))
        return nullptr;
    // In bands of about 160 KB: a screen read that large is about two and a half times
    // faster per byte than one of the whole area, which the display driver fetches in
    // one piece (measured from 640x480 to 1920x1080).
    const LONG band = width > 0 ? (std::max)(1L, 160L * 1024 / (width * 4)) : height;
    for (LONG y = 0; y < height; y += band) {
        const LONG rows = (std::min)(band, height - y);
        if (!g_pfnScreenCopy(m_capture.dc, 0, y, width, rows, m_screen, source.left, source.top + y, rop))
            return nullptr;
    }
    return m_capture.dc;
}

BOOL CFrameGrabber::Emit(Surface& surface, BYTE* destination, BITMAPINFO* output)
{
    // GDI may batch its drawing. The bits of a DIB section are read directly below, so pending
    // copies and cursor drawing must be finished first.
    GdiFlush();
    const BITMAPINFOHEADER& out = output->bmiHeader;
    switch (out.biBitCount) {
    case 32: {
        // The smaller of the two sizes bounds the copy, so neither the surface nor the stated
        // output size is overrun.
        DWORD size = surface.header.biSizeImage < out.biSizeImage ? surface.header.biSizeImage : out.biSizeImage;
        std::memcpy(destination, surface.bits, size);
        return TRUE;
    }
    case 24:
    case 16:
        ConvertRows(static_cast<const BYTE*>(surface.bits), surface.header.biWidth, surface.header.biHeight,
                    destination, output);
        return TRUE;
    default:
        // Palettised output: GDI maps the colours and writes the colour table into the format.
        SelectObject(surface.dc, surface.previous);
        int lines = GetDIBits(surface.dc, surface.bitmap, 0, static_cast<UINT>(out.biHeight), destination, output,
                              DIB_RGB_COLORS);
        SelectObject(surface.dc, surface.bitmap);
        return lines != 0;
    }
}

// Needs a successful CopyScreen first. The capture is only read, so anything drawn on its device
// context since then is delivered and scaled with it. Unscaled 16-bit and 24-bit output takes its
// dimensions from the capture, so the destination must have room for that size.
BOOL CFrameGrabber::Deliver(BOOL scaled, BYTE* destination, BITMAPINFO* output)
{
    if (!m_capture.bitmap)
        return FALSE;
    if (!scaled)
        return Emit(m_capture, destination, output);
    const LONG width = output->bmiHeader.biWidth;
    const LONG height = output->bmiHeader.biHeight;
    if (!Prepare(m_scaled, width, height))
        return FALSE;
    SetStretchBltMode(m_scaled.dc, HALFTONE);
    // GDI asks for the brush origin to be set again after switching to HALFTONE; otherwise the
    // brush may be misaligned.
    SetBrushOrgEx(m_scaled.dc, 0, 0, nullptr);
    if (!StretchBlt(m_scaled.dc, 0, 0, width, height, m_capture.dc, 0, 0, m_capture.header.biWidth,
                    m_capture.header.biHeight, SRCCOPY))
        return FALSE;
    return Emit(m_scaled, destination, output);
}
