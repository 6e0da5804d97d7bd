// Test equipment for the capture filter: a window of this process that shows a
// known picture at a known place, a sink filter that keeps the samples it gets, and
// a graph that runs our source into it.
#pragma once

#include <streams.h>

#include <vector>

// The picture: 8x8 blocks of flat colours, so scaled copies keep exact block centres.
COLORREF PatternColour(int x, int y, int variant = 0);

class CPatternWindow
{
public:
    CPatternWindow(int left, int top, int width, int height, int variant = 0);
    ~CPatternWindow();
    HWND Handle() const { return m_hwnd; }
    // Repaints with another variant of the pattern and waits until it shows.
    void SetVariant(int variant);
    // Runs this thread's messages for a while (the window is painted by them).
    static void Pump(DWORD ms);

    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    int m_width, m_height, m_variant;
    HCURSOR m_cursor;

private:
    HWND m_hwnd;
};

class CFrameSink;

class CFrameSinkPin : public CBaseInputPin
{
public:
    CFrameSinkPin(CFrameSink* filter, HRESULT* phr);
    HRESULT CheckMediaType(const CMediaType* type) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;

private:
    CFrameSink* m_sink;
};

// Accepts uncompressed RGB video and keeps every sample it receives.
class CFrameSink : public CBaseFilter
{
public:
    static CFrameSink* Create();
    ~CFrameSink() override;
    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? m_pin : nullptr; }

    struct Frame {
        REFERENCE_TIME start, stop;
        DWORD arrivalMs; // GetTickCount at arrival
        std::vector<BYTE> bytes;
    };
    std::vector<Frame> Frames();
    size_t FrameCount();
    BITMAPINFOHEADER Header();
    bool m_keepBytes = true;
    int m_endOfStreams = 0;
    int m_flushes = 0;

    CCritSec m_lock;
    CCritSec m_dataLock;
    std::vector<Frame> m_frames;
    CFrameSinkPin* m_pin;

private:
    CFrameSink();
};

// source -> frame sink in a system filter graph with its default clock.
class CCaptureGraph
{
public:
    CCaptureGraph(IBaseFilter* source, IPin* out);
    ~CCaptureGraph();
    bool Connected() const { return m_connected; }
    HRESULT Run();
    HRESULT Pause();
    HRESULT Stop();
    // Waits (pumping messages) until the sink holds n frames; false on time-out.
    bool WaitForFrames(size_t n, DWORD timeoutMs);

    CFrameSink* m_sink;
    IBaseFilter* m_sinkFilter;
    IGraphBuilder* m_graph;
    IMediaControl* m_control;

private:
    bool m_connected;
};

// The expected bytes of a bottom-up 24-bit picture of a screen area showing the
// pattern window (outside the window: whatever is read back from the screen).
std::vector<BYTE> ExpectedPattern(const RECT& area, const RECT& window, int variant);
// One pixel of a bottom-up 24-bit picture (x, y from the top left).
COLORREF PixelAt(const std::vector<BYTE>& bytes, int width, int height, int x, int y);
