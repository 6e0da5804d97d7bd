/*
 * Paints a computed block pattern in a popup window, collects the samples a capture source
 * delivers, and works out the bytes a picture of that window should hold, so a test can compare
 * the two. PatternColour feeds both the painting and ExpectedPattern, which keeps them in step.
 * Samples enter through the sink pin's Receive and are stored under m_dataLock; the test copies
 * them out by Frames or waits on their number. The window's messages belong to the thread that
 * made it, so waiting there means pumping, not sleeping.
 */
#include "scrcap_fixture.h"

#include <cstring>

// Sums wrap at 256. Pixel (20, 9) in variant 1 lies in block (2, 1): red 2*37 + 90 = 164, green 53
// + 17 = 70, blue 3*29 + 40 = 127. Variants 0 and 1 differ in red and blue at every pixel, so a
// stale picture can't pass for the new one.
COLORREF PatternColour(int x, int y, int variant)
{
    int bx = x / 8, by = y / 8;
    return RGB((bx * 37 + variant * 90) & 0xFF, (by * 53 + 17) & 0xFF, ((bx + by) * 29 + variant * 40) & 0xFF);
}

// ---- window

CPatternWindow::CPatternWindow(int left, int top, int width, int height, int variant)
    : m_width(width), m_height(height), m_variant(variant), m_cursor(LoadCursor(nullptr, IDC_CROSS)), m_hwnd(nullptr)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KvPatternWindow";
    wc.hCursor = nullptr;
    RegisterClassA(&wc);
    // A popup without border styles has no frame, so the client area starts at (left, top) and
    // pattern pixel (0, 0) lands there. The object rides along as the creation parameter for
    // WM_NCCREATE to pick up.
    m_hwnd = CreateWindowExA(WS_EX_TOPMOST, "KvPatternWindow", "pattern", WS_POPUP, left, top, width, height, nullptr,
                             nullptr, wc.hInstance, this);
    ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(m_hwnd);
    Pump(300);
}

CPatternWindow::~CPatternWindow()
{
    DestroyWindow(m_hwnd);
    Pump(50);
}

void CPatternWindow::SetVariant(int variant)
{
    m_variant = variant;
    // No erase, because WM_PAINT covers the whole client area; UpdateWindow then has WndProc paint
    // before it returns.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    UpdateWindow(m_hwnd);
    GdiFlush();
    Pump(100);
}

void CPatternWindow::Pump(DWORD ms)
{
    DWORD start = GetTickCount();
    // Drains the queue at least once, even for 0 ms. The wait ends early on input and keeps the
    // loop from spinning; the unsigned subtraction stays right when the tick count wraps.
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

LRESULT CALLBACK CPatternWindow::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages that come earlier find no object and get default handling. This one goes on to
    // DefWindowProcA too, whose TRUE lets the creation continue.
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    CPatternWindow* self = reinterpret_cast<CPatternWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_SETCURSOR && self) {
        SetCursor(self->m_cursor);
        return TRUE;
    }
    if (msg == WM_PAINT && self) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        std::vector<DWORD> pixels(static_cast<size_t>(self->m_width) * self->m_height);
        for (int y = 0; y < self->m_height; ++y)
            for (int x = 0; x < self->m_width; ++x) {
                COLORREF c = PatternColour(x, y, self->m_variant);
                // COLORREF has red in its low byte, a 32-bit DIB has blue there: 0x007F46A4
                // becomes 0x00A4467F.
                pixels[static_cast<size_t>(y) * self->m_width + x] =
                    (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = self->m_width;
        info.bmiHeader.biHeight = -self->m_height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        SetDIBitsToDevice(dc, 0, 0, self->m_width, self->m_height, 0, 0, 0, self->m_height, pixels.data(), &info,
                          DIB_RGB_COLORS);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// ---- sink

// {7E2D43C1-0F55-4B6A-9C1E-3D4A5B6C7D01}
static const CLSID CLSID_FrameSink = {0x7e2d43c1, 0x0f55, 0x4b6a, {0x9c, 0x1e, 0x3d, 0x4a, 0x5b, 0x6c, 0x7d, 0x01}};

CFrameSinkPin::CFrameSinkPin(CFrameSink* filter, HRESULT* phr)
    : CBaseInputPin(TEXT("frame sink pin"), filter, &filter->m_lock, phr, L"In"), m_sink(filter)
{
}

// Header() reads the format block as a VIDEOINFOHEADER, which holds because other format types are
// refused here.
HRESULT CFrameSinkPin::CheckMediaType(const CMediaType* type)
{
    // The pixel formats a recording keeps: 24-bit first, 16 and 8 bits when offered alone.
    if (!IsEqualGUID(*type->Type(), MEDIATYPE_Video) || !IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo))
        return S_FALSE;
    const GUID& sub = *type->Subtype();
    return (IsEqualGUID(sub, MEDIASUBTYPE_RGB24) || IsEqualGUID(sub, MEDIASUBTYPE_RGB565) ||
            IsEqualGUID(sub, MEDIASUBTYPE_RGB555) || IsEqualGUID(sub, MEDIASUBTYPE_RGB8))
               ? S_OK
               : S_FALSE;
}

STDMETHODIMP CFrameSinkPin::Receive(IMediaSample* sample)
{
    HRESULT hr = CBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    CFrameSink::Frame frame;
    sample->GetTime(&frame.start, &frame.stop);
    frame.arrivalMs = GetTickCount();
    // The buffer belongs to the allocator and gets reused, so its bytes are copied, and that
    // before the lock is taken, to hold it briefly.
    if (m_sink->m_keepBytes) {
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        frame.bytes.assign(data, data + sample->GetActualDataLength());
    }
    CAutoLock lock(&m_sink->m_dataLock);
    m_sink->m_frames.push_back(std::move(frame));
    return S_OK;
}

STDMETHODIMP CFrameSinkPin::EndOfStream()
{
    ++m_sink->m_endOfStreams;
    return S_OK;
}

STDMETHODIMP CFrameSinkPin::BeginFlush()
{
    ++m_sink->m_flushes;
    return CBaseInputPin::BeginFlush();
}

CFrameSink::CFrameSink() : CBaseFilter(TEXT("frame sink"), nullptr, &m_lock, CLSID_FrameSink)
{
    HRESULT hr = S_OK;
    m_pin = new CFrameSinkPin(this, &hr);
}

CFrameSink::~CFrameSink()
{
    delete m_pin;
}

// The new object's reference count is 0; the caller takes the first reference, as CCaptureGraph
// does.
CFrameSink* CFrameSink::Create()
{
    return new CFrameSink();
}

std::vector<CFrameSink::Frame> CFrameSink::Frames()
{
    CAutoLock lock(&m_dataLock);
    return m_frames;
}

size_t CFrameSink::FrameCount()
{
    CAutoLock lock(&m_dataLock);
    return m_frames.size();
}

BITMAPINFOHEADER CFrameSink::Header()
{
    return reinterpret_cast<VIDEOINFOHEADER*>(m_pin->CurrentMediaType().Format())->bmiHeader;
}

// ---- graph

CCaptureGraph::CCaptureGraph(IBaseFilter* source, IPin* out)
    : m_sink(CFrameSink::Create()), m_sinkFilter(nullptr), m_graph(nullptr), m_control(nullptr), m_connected(false)
{
    // This reference keeps the sink alive until the destructor's last line; m_sink is the same
    // object, uncounted.
    m_sink->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&m_sinkFilter));
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&m_graph));
    m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_control));
    m_graph->AddFilter(source, L"QVScrCap Source");
    m_graph->AddFilter(m_sinkFilter, L"Frame Sink");
    m_connected = SUCCEEDED(m_graph->ConnectDirect(out, m_sink->m_pin, nullptr));
}

CCaptureGraph::~CCaptureGraph()
{
    // Streaming has to end before the graph goes. The sink's frames can go with its last
    // reference, so a test copies them out first.
    m_control->Stop();
    m_control->Release();
    m_graph->Release();
    m_sinkFilter->Release();
}

HRESULT CCaptureGraph::Run()
{
    return m_control->Run();
}

HRESULT CCaptureGraph::Pause()
{
    return m_control->Pause();
}

HRESULT CCaptureGraph::Stop()
{
    return m_control->Stop();
}

// n is the total since the sink was made, so a test wanting two more passes FrameCount() + 2.
bool CCaptureGraph::WaitForFrames(size_t n, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (m_sink->FrameCount() < n) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        CPatternWindow::Pump(20);
    }
    return true;
}

// ---- expected pictures

std::vector<BYTE> ExpectedPattern(const RECT& area, const RECT& window, int variant)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Rows are padded to a multiple of 4 bytes: 253 pixels take 759 bytes, stored as 760.
    const int row = ((width * 3) + 3) & ~3;
    std::vector<BYTE> bytes(static_cast<size_t>(row) * height);
    for (int y = 0; y < height; ++y) {
        // Bottom-up: the top row, y = 0, goes last in the buffer.
        BYTE* line = &bytes[static_cast<size_t>(height - 1 - y) * row];
        for (int x = 0; x < width; ++x) {
            POINT p = {area.left + x, area.top + y};
            // PtInRect leaves out the right and bottom edges, as a window's rectangle does. With
            // the area at 164 and the window at 100, x = 0 shows pattern column 64; pixels off the
            // window are set to black.
            COLORREF c = PtInRect(&window, p) ? PatternColour(p.x - window.left, p.y - window.top, variant) : 0;
            line[x * 3] = GetBValue(c);
            line[x * 3 + 1] = GetGValue(c);
            line[x * 3 + 2] = GetRValue(c);
        }
    }
    return bytes;
}

COLORREF PixelAt(const std::vector<BYTE>& bytes, int width, int height, int x, int y)
{
    const int row = ((width * 3) + 3) & ~3;
    const BYTE* p = &bytes[static_cast<size_t>(height - 1 - y) * row + x * 3];
    return RGB(p[2], p[1], p[0]);
}
