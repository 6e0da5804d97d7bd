/*
 * Grabs the screen into DirectShow samples of a fixed picture size, paced by the filter's stream
 * time. Connecting settles the format in m_mt; the streaming thread then runs
 * DoBufferProcessingLoop, which answers commands, gets a buffer, lets FillBuffer wait for a slot
 * and grab, and queues the sample on m_delivery. A refusal downstream comes back later through
 * m_delivery.Result. The pin lock m_cSharedState is held while a slot is chosen and while a frame
 * is made, but not during the wait between. OnThreadCreate starts the delivery before the loop
 * runs, and OnThreadDestroy ends it.
 */
#include "ScrCapPin.h"

#include "QVScrCap.h"
#include "ScrCapMath.h"
#include "dbg_util.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace
{

// One row of the list of formats. The masks are copied into the format block only when compression
// is BI_BITFIELDS.
struct OfferedType {
    const GUID* subtype;
    WORD bits;
    DWORD compression;
    DWORD masks[3];
};

// GetMediaType uses its position as the index here, so the order of the rows is the order in which
// the formats are proposed.
const OfferedType g_offered[] = {
    {&MEDIASUBTYPE_RGB32, 32, BI_RGB, {}},
    {&MEDIASUBTYPE_RGB24, 24, BI_RGB, {}},
    {&MEDIASUBTYPE_RGB565, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
    {&MEDIASUBTYPE_RGB555, 16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}},
    {&MEDIASUBTYPE_RGB8, 8, BI_RGB, {}},
};
const int g_offeredCount = sizeof g_offered / sizeof g_offered[0];

DWORD ImageSize(LONG width, LONG height, WORD bits)
{
    // Rows of a bitmap are padded to four bytes: 5 pixels of 24 bits give (120 + 31) / 8 = 18, cut
    // to 16, for 15 bytes of colour.
    return (((static_cast<DWORD>(width) * bits + 31) / 8) & ~3u) * static_cast<DWORD>(height);
}

// The colour table of a palettised connection format; empty for the other depths.
std::vector<BYTE> ColourTable(const CMediaType& type)
{
    const size_t at = offsetof(VIDEOINFO, bmiColors);
    const VIDEOINFOHEADER* format = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format());
    if (!format || format->bmiHeader.biBitCount > 8 || type.FormatLength() <= at)
        return std::vector<BYTE>();
    // The format block may hold fewer colours than the full table, so the copy ends with the
    // block; it also ends at 256 entries, the most that 8-bit pixels can index.
    const size_t size = (std::min)(static_cast<size_t>(type.FormatLength()) - at, 256 * sizeof(RGBQUAD));
    return std::vector<BYTE>(type.Format() + at, type.Format() + at + size);
}

} // namespace

DWORD g_dwLastingGrabFailureMs = 10000;

// Times are in units of 100 ns, so the initial frame length of 2000000 is 200 ms, five frames a
// second. m_delivery only stores the pointer here; its thread starts in OnThreadCreate.
CScrCapPin::CScrCapPin(HRESULT* phr, CQVScrCap* filter)
    : CSourceStream(TEXT(""), phr, filter, L"Out"), m_pScrCap(filter), m_iStreamState(0), m_iFrameNumber(0),
      m_rtFrameLength(2000000), m_rcSource(), m_rcTarget(), m_iImageHeight(0), m_iImageWidth(0), m_rtLastFrameStart(0),
      m_bCaptureCursor(TRUE), m_hCursor(nullptr), m_dwLastCursorRefresh(0), m_bHighlight(FALSE), m_iHighlightRadius(28),
      m_iHighlightThickness(2), m_cHighlightColor(0), m_bCaptureLayered(FALSE), m_bSlotTaken(FALSE), m_bFailing(FALSE),
      m_dwFailingSince(0), m_iSkippedSlots(0), m_delivery(this)
{
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    m_iImageWidth = GetDeviceCaps(display, HORZRES);
    m_iImageHeight = GetDeviceCaps(display, VERTRES);
    DeleteDC(display);
    // The initial area is the whole display, with source and target equal, which GrabFrame takes
    // as not scaled.
    m_rcSource = {0, 0, m_iImageWidth, m_iImageHeight};
    m_rcTarget = m_rcSource;
    DbgTrace(3, "[CScrCapPin: Constructor]");
}

CScrCapPin::~CScrCapPin()
{
    DbgTrace(3, "[CScrCapPin: Destructor]");
}

HRESULT CScrCapPin::GetMediaType(int position, CMediaType* type)
{
    DbgTrace(3, "[CScrCapPin::GetMediaType]");
    if (!type)
        return E_POINTER;
    CAutoLock lock(m_pFilter->pStateLock());
    if (position < 0) {
        DbgTrace(1, "  Error: iPosition < 0, iPosition=%d", position);
        return E_INVALIDARG;
    }
    if (position >= g_offeredCount) {
        DbgTrace(1, "  Error: VFW_S_NO_MORE_ITEMS, iPosition=%d", position);
        return VFW_S_NO_MORE_ITEMS;
    }
    VIDEOINFO* info = reinterpret_cast<VIDEOINFO*>(type->AllocFormatBuffer(sizeof(VIDEOINFO)));
    if (!info) {
        DbgTrace(1, "  Error: Out of memory!");
        return E_OUTOFMEMORY;
    }
    DbgTrace(3, "  iPosition=%d", position);
    // The new buffer's contents are undefined. Clearing it leaves the masks and the colour table
    // zero wherever they are not set below.
    ZeroMemory(info, sizeof(VIDEOINFO));
    const OfferedType& offered = g_offered[position];
    BITMAPINFOHEADER& header = info->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_iImageWidth;
    header.biHeight = m_iImageHeight;
    header.biPlanes = 1;
    header.biBitCount = offered.bits;
    header.biCompression = offered.compression;
    header.biSizeImage = ImageSize(m_iImageWidth, m_iImageHeight, offered.bits);
    if (offered.compression == BI_BITFIELDS) {
        for (int i = 0; i < 3; ++i)
            info->dwBitMasks[i] = offered.masks[i];
    }
    if (offered.bits == 8)
        header.biClrUsed = 256;
    type->SetType(&MEDIATYPE_Video);
    type->SetSubtype(offered.subtype);
    type->SetFormatType(&FORMAT_VideoInfo);
    type->SetTemporalCompression(FALSE);
    type->SetSampleSize(header.biSizeImage);
    return S_OK;
}

HRESULT CScrCapPin::CheckMediaType(const CMediaType* type)
{
    DbgTrace(3, "[CScrCapPin::CheckMediaType]");
    if (!type)
        return E_POINTER;
    if (!IsEqualGUID(*type->Type(), MEDIATYPE_Video) || !type->IsFixedSize()) {
        DbgTrace(1, "  Error: Invalid media type!");
        return E_INVALIDARG;
    }
    const GUID& subtype = *type->Subtype();
    if (!IsEqualGUID(subtype, MEDIASUBTYPE_RGB24) && !IsEqualGUID(subtype, MEDIASUBTYPE_RGB565) &&
        !IsEqualGUID(subtype, MEDIASUBTYPE_RGB555) && !IsEqualGUID(subtype, MEDIASUBTYPE_RGB8)) {
        DbgTrace(1, "  Error: Invalid media subtype!");
        return E_INVALIDARG;
    }
    // A block too short for the header counts as missing.
    if (!type->Format() || type->FormatLength() < sizeof(VIDEOINFOHEADER))
        return E_INVALIDARG;
    const BITMAPINFOHEADER& header = reinterpret_cast<const VIDEOINFOHEADER*>(type->Format())->bmiHeader;
    // The picture size is settled before connecting, so another size is refused. Taking the
    // absolute height lets a top-down picture of the right size through to the next test, which
    // refuses it with a message of its own.
    if (header.biWidth != m_iImageWidth || std::abs(header.biHeight) != m_iImageHeight) {
        DbgTrace(1, "  Error: image width/height have changed!");
        return E_INVALIDARG;
    }
    if (header.biHeight < 0) {
        DbgTrace(1, "  Error: negative height!");
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT CScrCapPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    DbgTrace(3, "[CScrCapPin::DecideBufferSize]");
    if (!allocator || !request)
        return E_POINTER;
    CAutoLock lock(m_pFilter->pStateLock());
    const VIDEOINFOHEADER* format = reinterpret_cast<const VIDEOINFOHEADER*>(m_mt.Format());
    // One to grab into while another waits and a third is delivered.
    request->cBuffers = 3;
    request->cbBuffer = format ? static_cast<long>(format->bmiHeader.biSizeImage) : 0;
    ALLOCATOR_PROPERTIES granted;
    HRESULT hr = allocator->SetProperties(request, &granted);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not set allocator properties, hr=0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    // An allocator may grant something other than what was asked. A buffer smaller than one
    // picture is of no use, since each grab fills in a whole one.
    if (granted.cbBuffer < request->cbBuffer) {
        DbgTrace(1, "  Error: unsuitable allocator!");
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CScrCapPin::SetMediaType(const CMediaType* type)
{
    DbgTrace(3, "[CScrCapPin::SetMediaType]");
    CAutoLock lock(m_pFilter->pStateLock());
    HRESULT hr = CSourceStream::SetMediaType(type);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: Could not set media type, hr=0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    const VIDEOINFOHEADER* format = reinterpret_cast<const VIDEOINFOHEADER*>(m_mt.Format());
    if (!format)
        return E_UNEXPECTED;
    // Kept apart from m_mt because every run starts its comparison of colours from this table
    // again (see OnThreadCreate). It is empty above 8 bits.
    m_connectionPalette = ColourTable(m_mt);
    switch (format->bmiHeader.biBitCount) {
    case 8:
    case 16:
    case 24:
    case 32:
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

HRESULT CScrCapPin::OnThreadCreate()
{
    DbgTrace(3, "[CScrCapPin::OnThreadCreate]");
    // The pin outlives its thread, so what the last run left must go. With m_bSlotTaken FALSE the
    // first frame starts at 0 again, and the frame number counts one run only.
    m_rtLastFrameStart = 0;
    m_hCursor = nullptr;
    m_dwLastCursorRefresh = 0;
    m_iFrameNumber = 0;
    m_iStreamState = 0;
    m_bSlotTaken = FALSE;
    m_bFailing = FALSE;
    // Each run writes a new file downstream, which starts from the connection's colours.
    m_sentPalette = m_connectionPalette;
    m_delivery.Start();
    return S_OK;
}

HRESULT CScrCapPin::OnThreadDestroy()
{
    DbgTrace(3, "[CScrCapPin::OnThreadDestroy]");
    // Stop joins the delivery thread, so a sample still being taken downstream is finished with
    // before this thread ends; those still queued are released undelivered.
    m_delivery.Stop();
    m_grabber.Release();
    return S_OK;
}

HRESULT CScrCapPin::DoBufferProcessingLoop()
{
    DbgTrace(3, "[DoBufferProcessingLoop]");
    // ThreadProc can enter this loop more than once in the life of the thread, and a refusal left
    // from the last time would end the new one at once.
    m_delivery.Clear();
    for (;;) {
        Command command;
        // CheckRequest only looks: the command stays pending, and its sender blocked, until a
        // Reply. So each case must reply, except the stop, which ThreadProc then finds still
        // waiting.
        if (CheckRequest(&command)) {
            switch (command) {
            case CMD_PAUSE:
                DbgTrace(3, "  CMD_PAUSE");
                m_iStreamState = 1;
                Reply(S_OK);
                break;
            case CMD_RUN:
                DbgTrace(3, "  CMD_RUN");
                m_iStreamState = 2;
                Reply(S_OK);
                break;
            case CMD_STOP:
                // ThreadProc answers the stop.
                m_iStreamState = 0;
                DbgTrace(3, "  CMD_STOP");
                DbgTrace(3, "  Exiting DoBufferProcessingLoop()");
                return S_FALSE;
            default:
                Reply(static_cast<DWORD>(E_UNEXPECTED));
                DbgTrace(1, "  Error: Unexpected command!");
                break;
            }
            continue;
        }
        // The state can be 0 here as well as 1: ThreadProc itself answers the pause that leads
        // into this loop, so m_iStreamState changes only with the next command.
        if (m_iStreamState != 2) {
            // Paused: nothing to do until the next command.
            WaitForSingleObject(GetRequestHandle(), 50);
            continue;
        }
        // This is the answer to an earlier sample, since the delivery runs behind the grabbing.
        // S_FALSE counts too: by it downstream says that it wants no more samples.
        HRESULT hr = m_delivery.Result();
        if (hr != S_OK) {
            DbgTrace(3, "  Deliver() returned 0x%08x, stopping", static_cast<unsigned>(hr));
            return S_OK;
        }
        IMediaSample* sample = nullptr;
        // The call blocks while all buffers are in use, which holds the grabbing to the pace of
        // the work downstream. It fails once the allocator is decommitted, as when the graph
        // stops; the short sleep keeps the loop from spinning until the command arrives.
        if (FAILED(GetDeliveryBuffer(&sample, nullptr, nullptr, 0))) {
            Sleep(1);
            continue;
        }
        hr = FillBuffer(sample);
        // Every branch gives up the reference that GetDeliveryBuffer returned. Put has taken one
        // of its own, so a queued buffer is free again only after the delivery thread releases it.
        if (hr == S_OK) {
            m_delivery.Put(sample);
            sample->Release();
        } else if (hr == S_COMMAND_PENDING || hr == S_SLOT_SKIPPED) {
            sample->Release();
        } else if (hr == S_FALSE) {
            sample->Release();
            m_delivery.Put(nullptr); // the end of the stream, after the frames before it
            return S_OK;
        } else {
            sample->Release();
            DbgTrace(1, "  Error 0x%08x from FillBuffer!", static_cast<unsigned>(hr));
            // The frames already queued still go down, followed by the end of the stream, while
            // EC_ERRORABORT reports the error code to the filter graph.
            m_delivery.Put(nullptr);
            m_pFilter->NotifyEvent(EC_ERRORABORT, hr, 0);
            return hr;
        }
    }
}

HRESULT CScrCapPin::FillBuffer(IMediaSample* sample)
{
    if (!sample)
        return E_POINTER;
    BYTE* data = nullptr;
    sample->GetPointer(&data);

    // The wait for the frame slot holds no lock and ends at once when a command comes.
    LONGLONG start = 0;
    DWORD streamMs = 0;
    for (;;) {
        CRefTime now(static_cast<REFERENCE_TIME>(0));
        m_pFilter->StreamTime(now);
        // The graph starts its clock a little ahead: until then the stream time counts as 0.
        streamMs = now.GetUnits() > 0 ? static_cast<DWORD>(now.GetUnits() / 10000) : 0;
        DWORD waitMs = 0;
        {
            CAutoLock lock(&m_cSharedState);
            // The first frame takes slot 0 without asking the grid, so the stream begins at 0 even
            // when the first buffer comes 130 ms into it.
            if (!m_bSlotTaken) {
                m_rtLastFrameStart = 0;
                m_dwLastCursorRefresh = 0;
                start = 0;
                break;
            }
            if (NextFrameSlot(m_rtLastFrameStart, m_rtFrameLength, streamMs, &start, &waitMs))
                break;
        }
        // A long wait is cut into pieces so that the stream time and the frame length are read
        // anew: 180 ms are waited as 100 and then 80.
        if (waitMs > 100)
            waitMs = 100;
        // The request event is manual-reset, so this wait does not use up the command;
        // CheckRequest in the processing loop still finds it.
        if (WaitForSingleObject(GetRequestHandle(), waitMs) == WAIT_OBJECT_0)
            return S_COMMAND_PENDING;
    }

    // A pause that came while the thread waited makes no more frames.
    if (!m_delivery.BeginFrame(&m_iStreamState))
        return S_COMMAND_PENDING;
    // No rest follows the frame: the wait for the next slot yields the processor.
    CAutoLock lock(&m_cSharedState);
    VIDEOINFOHEADER* format = reinterpret_cast<VIDEOINFOHEADER*>(m_mt.Format());
    // The slot is taken whether or not the screen can be read in it.
    m_bSlotTaken = TRUE;
    // Set before the grab, so that after a failure NextFrameSlot waits for a later slot instead of
    // trying this one again at once.
    m_rtLastFrameStart = start;
    if (!GrabFrame(data, reinterpret_cast<BITMAPINFO*>(&format->bmiHeader))) {
        // Takes back the count of BeginFrame; otherwise WaitUntilDelivered would wait for a frame
        // that never comes. On success the count stays until the delivery thread is done with the
        // sample.
        m_delivery.Cancel();
        return GrabFailed();
    }
    if (m_bFailing) {
        DbgTrace(2, "  The screen can be read again after %u ms, %d slots left empty",
                 static_cast<unsigned>(GetTickCount() - m_dwFailingSince), m_iSkippedSlots);
        m_bFailing = FALSE;
    }
    format->AvgTimePerFrame = m_rtFrameLength;
    // A sample lasts one frame length whatever comes next: start 4000000 at 200 ms stops at
    // 6000000, and a skipped slot shows as a gap before the next start.
    REFERENCE_TIME stop = start + m_rtFrameLength;
    sample->SetTime(&start, &stop);
    ++m_iFrameNumber;
    sample->SetSyncPoint(TRUE);
    if (format->bmiHeader.biBitCount <= 8)
        AttachPalette(sample);
    // Only the cursor's shape is kept between frames; its position is read at each grab. The shape
    // is read after the grab, so a new one appears from the next frame on. With frames every 200
    // ms from 0 the first reading falls at about 800 ms.
    if (m_bCaptureCursor && streamMs - m_dwLastCursorRefresh > 700) {
        m_hCursor = GetCursorUnderMouse();
        m_dwLastCursorRefresh = streamMs;
    }
    return S_OK;
}

HRESULT CScrCapPin::GrabFailed()
{
    // An empty area will not mend with time, so it fails at once instead of using up the time
    // allowed for a passing failure.
    if (IsRectEmpty(&m_rcSource))
        return E_FAIL;
    const DWORD now = GetTickCount();
    if (!m_bFailing) {
        DbgTrace(2, "  Warning: the screen could not be read; the frame slot stays empty");
        m_bFailing = TRUE;
        m_dwFailingSince = now;
        m_iSkippedSlots = 0;
    }
    ++m_iSkippedSlots;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF9C to 100 is 200
    // ms. The time runs from the first failure in a row, since one good grab clears m_bFailing in
    // FillBuffer.
    if (now - m_dwFailingSince < g_dwLastingGrabFailureMs)
        return S_SLOT_SKIPPED;
    DbgTrace(1, "  Error: the screen could not be read for %u ms!", static_cast<unsigned>(now - m_dwFailingSince));
    return E_FAIL;
}

void CScrCapPin::AttachPalette(IMediaSample* sample)
{
    std::vector<BYTE> colours = ColourTable(m_mt);
    // With unchanged colours the sample carries no type, so downstream handles a change of format
    // only when there is one.
    if (colours == m_sentPalette)
        return;
    m_sentPalette.swap(colours);
    // The type change the downstream pin takes: the same type with the screen's colours.
    IPin* peer = GetConnected();
    // A type attached to a sample takes effect without reconnecting, so the peer is asked first
    // whether it accepts it.
    if (peer && peer->QueryAccept(&m_mt) == S_OK)
        sample->SetMediaType(&m_mt);
}

BOOL CScrCapPin::GrabFrame(BYTE* destination, BITMAPINFO* format)
{
    if (IsRectEmpty(&m_rcSource))
        return FALSE;
    const BOOL scaled = !EqualRect(&m_rcSource, &m_rcTarget);
    // CAPTUREBLT brings layered windows into the copy, which a plain SRCCOPY from the screen may
    // leave out.
    const DWORD rop = m_bCaptureLayered ? (SRCCOPY | CAPTUREBLT) : SRCCOPY;
    HDC dc = m_grabber.CopyScreen(m_rcSource, rop);
    if (!dc)
        return FALSE;
    POINT pt;
    if (m_bCaptureCursor && GetCursorPos(&pt) && PtInRect(&m_rcSource, pt)) {
        // From screen coordinates to those of the copy, whose origin is the corner of the source:
        // with left at -1280 a pointer at -1000 lands at 280.
        pt.x -= m_rcSource.left;
        pt.y -= m_rcSource.top;
        if (m_bHighlight) {
            HPEN pen = CreatePen(PS_SOLID, m_iHighlightThickness, m_cHighlightColor);
            HGDIOBJ old = SelectObject(dc, pen);
            const int r = m_iHighlightRadius;
            // Arc draws the whole ellipse when its start and end points are the same, and unlike
            // Ellipse it leaves the inside unfilled, so the screen shows through. Radius 28 gives
            // a box 56 wide.
            Arc(dc, pt.x - r, pt.y - r, pt.x + r, pt.y + r, pt.x - r, pt.y - r, pt.x - r, pt.y - r);
            // A pen cannot be deleted while it is selected into a device context, so the old one
            // goes back first.
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        // Drawn after the highlight so that the cursor lies on top of the ring, and before Deliver
        // so that both are part of the picture.
        DrawCursorAt(m_hCursor, pt, dc);
    }
    return m_grabber.Deliver(scaled, destination, format);
}
