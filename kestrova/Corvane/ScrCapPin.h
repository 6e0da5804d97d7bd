// The capture pin: offers RGB video of the fixed picture size, asks for one buffer
// of one picture, and on its streaming thread copies the capture area with cursor
// and highlight into each sample, time-stamped on the frame grid of the stream time.
#pragma once

#include "ScreenGrab.h"

#include <streams.h>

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
    // FillBuffer's answer when a thread command came while it waited for the frame slot.
    static const HRESULT S_COMMAND_PENDING = 2;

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
};
