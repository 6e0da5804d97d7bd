#include "ScreenGrab.h"

#include <cstdlib>
#include <cstring>

HCURSOR GetCursorUnderMouse()
{
    POINT pt;
    GetCursorPos(&pt);
    HWND window = WindowFromPoint(pt);
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    DWORD self = GetCurrentThreadId();
    if (thread == self)
        return GetCursor();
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
    BOOL drawn = DrawIconEx(dc, position.x - static_cast<int>(info.xHotspot),
                            position.y - static_cast<int>(info.yHotspot), cursor, 0, 0, 0, nullptr, DI_NORMAL);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return drawn;
}

// Rows of a bottom-up DIB padded to 4 bytes.
DWORD RowBytes(LONG width, WORD bits)
{
    return ((static_cast<DWORD>(width) * bits + 31) / 8) & ~3u;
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
        pt.x -= rc.left;
        pt.y -= rc.top;
        DrawCursorAt(state->hCursor, pt, memory);
    }
    SelectObject(memory, old);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const DWORD size = RowBytes(width, 24) * static_cast<DWORD>(height);
    info.bmiHeader.biSizeImage = size;
    BYTE* picture = static_cast<BYTE*>(std::malloc(size));
    BOOL changed = FALSE;
    if (picture && GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), picture, &info, DIB_RGB_COLORS)) {
        if (!state->pPrevious) {
            state->pPrevious = picture;
            picture = nullptr;
            changed = TRUE;
        } else {
            // Compared as 32-bit words from the start.
            const DWORD* now = reinterpret_cast<const DWORD*>(picture);
            const DWORD* before = reinterpret_cast<const DWORD*>(state->pPrevious);
            for (DWORD i = 0; i < size / 4; ++i) {
                if (now[i] != before[i]) {
                    changed = TRUE;
                    break;
                }
            }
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

BOOL CFrameGrabber::Prepare(Surface& surface, LONG width, LONG height, const BITMAPINFO* output)
{
    const BITMAPINFOHEADER& out = output->bmiHeader;
    const bool outputFormat = out.biBitCount >= 16;
    const WORD bits = outputFormat ? out.biBitCount : 32;
    const DWORD compression = outputFormat ? out.biCompression : BI_RGB;
    const DWORD* masks = reinterpret_cast<const DWORD*>(output->bmiColors);
    if (surface.bitmap && surface.header.biWidth == width && surface.header.biHeight == height &&
        surface.header.biBitCount == bits && surface.header.biCompression == compression &&
        (compression != BI_BITFIELDS || std::memcmp(surface.masks, masks, sizeof surface.masks) == 0))
        return TRUE;
    Free(surface);

    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = bits;
    info.header.biCompression = compression;
    info.header.biSizeImage = RowBytes(width, bits) * static_cast<DWORD>(height);
    if (compression == BI_BITFIELDS)
        std::memcpy(info.masks, masks, sizeof info.masks);
    surface.bitmap =
        CreateDIBSection(m_screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &surface.bits, nullptr, 0);
    surface.dc = CreateCompatibleDC(m_screen);
    if (!surface.bitmap || !surface.dc) {
        Free(surface);
        return FALSE;
    }
    surface.previous = SelectObject(surface.dc, surface.bitmap);
    surface.header = info.header;
    std::memcpy(surface.masks, info.masks, sizeof surface.masks);
    return TRUE;
}

void CFrameGrabber::Free(Surface& surface)
{
    if (surface.dc) {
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
    Free(m_capture);
    Free(m_scaled);
    if (m_screen) {
        DeleteDC(m_screen);
        m_screen = nullptr;
    }
}

HDC CFrameGrabber::CopyScreen(const RECT& source, BOOL scaled, const BITMAPINFO* output, DWORD rop)
{
    if (!m_screen)
        m_screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!m_screen)
        return nullptr;
    const LONG width = source.right - source.left;
    const LONG height = source.bottom - source.top;
    static const BITMAPINFO deep = {{sizeof(BITMAPINFOHEADER), 0, 0, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    if (!Prepare(m_capture, width, height, scaled ? &deep : output))
        return nullptr;
    if (!BitBlt(m_capture.dc, 0, 0, width, height, m_screen, source.left, source.top, rop))
        return nullptr;
    return m_capture.dc;
}

BOOL CFrameGrabber::Emit(Surface& surface, BYTE* destination, BITMAPINFO* output)
{
    GdiFlush();
    const BITMAPINFOHEADER& out = output->bmiHeader;
    if (surface.header.biBitCount == out.biBitCount) {
        DWORD size = surface.header.biSizeImage < out.biSizeImage ? surface.header.biSizeImage : out.biSizeImage;
        std::memcpy(destination, surface.bits, size);
        return TRUE;
    }
    // Palettised output: GDI maps the colours and writes the colour table into the format.
    SelectObject(surface.dc, surface.previous);
    int lines =
        GetDIBits(surface.dc, surface.bitmap, 0, static_cast<UINT>(out.biHeight), destination, output, DIB_RGB_COLORS);
    SelectObject(surface.dc, surface.bitmap);
    return lines != 0;
}

BOOL CFrameGrabber::Deliver(BOOL scaled, BYTE* destination, BITMAPINFO* output)
{
    if (!m_capture.bitmap)
        return FALSE;
    if (!scaled)
        return Emit(m_capture, destination, output);
    const LONG width = output->bmiHeader.biWidth;
    const LONG height = output->bmiHeader.biHeight;
    if (!Prepare(m_scaled, width, height, output))
        return FALSE;
    SetStretchBltMode(m_scaled.dc, HALFTONE);
    SetBrushOrgEx(m_scaled.dc, 0, 0, nullptr);
    if (!StretchBlt(m_scaled.dc, 0, 0, width, height, m_capture.dc, 0, 0, m_capture.header.biWidth,
                    m_capture.header.biHeight, SRCCOPY))
        return FALSE;
    return Emit(m_scaled, destination, output);
}
