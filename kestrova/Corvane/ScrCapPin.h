// The capture pin: offers RGB video of the fixed picture size, asks for three buffers
// of one picture, and on its streaming thread copies the capture area with cursor and
// highlight into each sample, time-stamped on the frame grid of the stream time; the
// samples go downstream from a delivery thread (CScrCapDelivery), so grabbing overlaps
// the work downstream.
//
// A frame is grabbed as soon as its slot comes, with no rest after it, so the pin keeps
// the asked rate whenever one grab fits in a slot. A screen that cannot be read for a
// moment (a secure desktop, a locked session) leaves its slots empty, and the recording
// goes on; only one that stays unreadable ends it. An 8-bit picture's colours travel
// with the first sample that has them, as its media type.
#pragma once

#include "ScrCapDelivery.h"
#include "ScreenGrab.h"

#include <streams.h>

#include <vector>

// How long reads of the screen may fail in a row before the recording ends (a test may
// shorten it).
extern DWORD g_dwLastingGrabFailureMs;

class CQVScrCap;

class CScrCapPin : public CSourceStream
{
    friend class CQVScrCap;

public:
    CScrCapPin(HRESULT* phr, CQVScrCap* filter);
    ~CScrCapPin() override;

    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT SetMediaType(const CMediaType* type) override;

    // Copies the source area into the destination in the connection format; FALSE
    // for an empty area. Called on the streaming thread with the pin lock held.
    BOOL GrabFrame(BYTE* destination, BITMAPINFO* format);

    int FrameCount() const { return m_iFrameNumber; }

protected:
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadDestroy() override;
    HRESULT DoBufferProcessingLoop() override;

private:
    // FillBuffer's answers when a thread command came while it waited for the frame slot,
    // and when the screen could not be read for this slot (no sample goes out).
    static const HRESULT S_COMMAND_PENDING = 2;
    static const HRESULT S_SLOT_SKIPPED = 3;

    // A failed grab: S_SLOT_SKIPPED while the failure may pass, E_FAIL when it lasts or
    // the area is empty.
    HRESULT GrabFailed();
    // The colours of an 8-bit picture go downstream when they differ from the last sent.
    void AttachPalette(IMediaSample* sample);

    CQVScrCap* m_pScrCap;
    volatile LONG m_iStreamState; // 0 stopped, 1 paused, 2 running, as last commanded
    int m_iFrameNumber;
    LONGLONG m_rtFrameLength;
    RECT m_rcSource;
    RECT m_rcTarget;
    int m_iImageHeight;
    int m_iImageWidth;
    CCritSec m_cSharedState; // the pin lock
    LONGLONG m_rtLastFrameStart;
    BOOL m_bCaptureCursor;
    HCURSOR m_hCursor;
    DWORD m_dwLastCursorRefresh;
    BOOL m_bHighlight;
    int m_iHighlightRadius;
    int m_iHighlightThickness;
    COLORREF m_cHighlightColor;
    BOOL m_bCaptureLayered;

    CFrameGrabber m_grabber; // the streaming thread's GDI objects, kept from frame to frame
    CScrCapDelivery m_delivery;
    BOOL m_bSlotTaken;                     // a slot of the grid was used since the thread started
    BOOL m_bFailing;                       // the last grab failed
    DWORD m_dwFailingSince;                // tick count of the first failed grab in a row
    int m_iSkippedSlots;                   // slots left empty since then
    std::vector<BYTE> m_connectionPalette; // the colour table of the connection type
    std::vector<BYTE> m_sentPalette;       // the one downstream has
};
