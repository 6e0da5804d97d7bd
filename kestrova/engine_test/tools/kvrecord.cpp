// kvrecord: test equipment that makes a recording the way the program does: the options
// are set as a user sets them (by their keys, as in user.xml), the recorder wrapper starts,
// pauses, resumes and stops the recorder object, and a hidden main window receives the
// recorder's messages.
//
//   kvrecord out.avi [<option key> <value>]... [seconds S] [pause AT_MS FOR_MS]
//            [abort AT_MS] [videocodec NAME] [audiocodec NAME]
//
// "abort" makes the graph report an error (EC_ERRORABORT) as a failing filter would.
// Prints "complete=N", "error=N", "order=..." (c for completion, e for error, in arrival
// order), "errorcode=0x...", "realfps=F", "stop=0x..." and the standard arrow (see
// PrintArrow), then ends 0; "error: ..." and 1 on a failure.
#include <afxwin.h>

#include "Options.h"
#include "QVScrRec.h"
#include "engine_support.h"
#include "VideoRecorder.h"

#include <streams.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

CWinApp s_App; // AfxGetMainWnd answers the application's main window

// The main window: counts the recorder's messages in the order they come.
class CRecorderOwner : public CWnd
{
public:
    std::string m_order;
    LPARAM m_errorCode = 0;

protected:
    LRESULT OnComplete(WPARAM, LPARAM)
    {
        m_order += 'c';
        return 0;
    }
    LRESULT OnError(WPARAM, LPARAM lParam)
    {
        m_order += 'e';
        m_errorCode = lParam;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecorderOwner, CWnd)
    ON_MESSAGE(WM_APP_RECORDING_COMPLETE, OnComplete)
    ON_MESSAGE(WM_RECORDINGERROR, OnError)
END_MESSAGE_MAP()

struct Script {
    double seconds = 2;
    int pauseAt = -1, pauseFor = 0;
    int abortAt = -1;
    CString videoCodec, audioCodec;
};

int Fail(const char* what, HRESULT hr)
{
    std::printf("error: %s hr=0x%08lx\n", what, static_cast<unsigned long>(hr));
    std::fflush(stdout);
    return 1;
}

// An option by its key, from text, as the settings file would hold it.
BOOL SetOption(const char* key, const char* value)
{
    for (unsigned n = 0; n < COptions::OPTION_COUNT; ++n) {
        const OptionDef* def = COptions::GetDef(n);
        if (_stricmp(def->pszKey, key) != 0)
            continue;
        switch (def->nType) {
        case OPTION_INT:
            return g_Options.SetInt(n, std::atoi(value));
        case OPTION_UINT:
            return g_Options.SetUInt(n, static_cast<UINT>(std::strtoul(value, nullptr, 0)));
        case OPTION_BOOL:
            return g_Options.SetBool(n, std::atoi(value) != 0);
        case OPTION_DOUBLE:
            return g_Options.SetDouble(n, std::atof(value));
        default:
            return g_Options.SetString(n, value);
        }
    }
    return FALSE;
}

bool Parse(int argc, char** argv, Script& script)
{
    for (int i = 2; i < argc; ++i) {
        auto next = [&]() { return i + 1 < argc ? argv[++i] : "0"; };
        const std::string key = argv[i];
        if (key == "seconds")
            script.seconds = std::atof(next());
        else if (key == "pause") {
            script.pauseAt = std::atoi(next());
            script.pauseFor = std::atoi(next());
        } else if (key == "abort")
            script.abortAt = std::atoi(next());
        else if (key == "videocodec")
            script.videoCodec = next();
        else if (key == "audiocodec")
            script.audioCodec = next();
        else {
            const char* value = next();
            if (!SetOption(key.c_str(), value))
                return false;
        }
    }
    return true;
}

// The graph reports an error as a failing filter does.
HRESULT AbortGraph(IQVScrRec* recorder)
{
    IGraphBuilder* graph = static_cast<CQVScrRec*>(recorder)->Graph();
    ComPtr<IMediaEventSink> sink;
    HRESULT hr = ComPtr<IGraphBuilder>(graph).QueryInterface(IID_IMediaEventSink, sink);
    return SUCCEEDED(hr) ? sink->Notify(EC_ERRORABORT, E_FAIL, 0) : hr;
}

// The standard arrow as the capture draws it: its hot spot, and its 32x32 picture
// drawn over white and over black (hexadecimal RGB, rows from the top), from which a
// test tells opaque, transparent and inverting pixels apart.
void PrintArrow()
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ICONINFO info;
    if (!GetIconInfo(arrow, &info))
        return;
    std::printf("arrow=%lu,%lu\n", info.xHotspot, info.yHotspot);
    CBitmap mask, colour;
    mask.Attach(info.hbmMask);
    if (info.hbmColor)
        colour.Attach(info.hbmColor);
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        CBitmap picture;
        picture.Attach(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&picture);
        dc.FillSolidRect(0, 0, 32, 32, background);
        DrawIconEx(dc.GetSafeHdc(), 0, 0, arrow, 0, 0, 0, nullptr, DI_NORMAL);
        GdiFlush();
        std::printf(background ? "arrowwhite=" : "arrowblack=");
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        for (int i = 0; i < 32 * 32; ++i)
            std::printf("%06lx", static_cast<unsigned long>(pixels[i] & 0xFFFFFF));
        std::printf("\n");
        dc.SelectObject(old);
    }
}

} // namespace

int main(int argc, char** argv)
{
    g_Options.Init();
    Script script;
    if (argc < 2 || !Parse(argc, argv, script)) {
        std::printf("error: usage: kvrecord out.avi [option value]... [seconds S] [pause AT FOR] [abort AT]\n");
        return 1;
    }
    CoInitialize(nullptr);
    CRecorderOwner owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), _T("kvrecord owner"), WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    s_App.m_pMainWnd = &owner;

    int result = 0;
    {
        CVideoRecorder recorder;
        HRESULT hr = recorder.Create();
        if (SUCCEEDED(hr))
            hr = recorder.Init();
        if (FAILED(hr))
            return Fail("recorder", hr);
        if (!script.videoCodec.IsEmpty() && FAILED(hr = recorder.SetVideoCodecName(script.videoCodec)))
            return Fail("video codec", hr);
        if (!script.audioCodec.IsEmpty() && FAILED(hr = recorder.SetAudioCodecName(script.audioCodec)))
            return Fail("audio codec", hr);

        if (FAILED(hr = recorder.Start(argv[1])))
            return Fail("start", hr);
        const DWORD total = static_cast<DWORD>(script.seconds * 1000);
        DWORD elapsed = 0;
        if (script.pauseAt >= 0) {
            PumpFor(static_cast<DWORD>(script.pauseAt));
            if (FAILED(hr = recorder.Pause()))
                return Fail("pause", hr);
            PumpFor(static_cast<DWORD>(script.pauseFor));
            if (FAILED(hr = recorder.Resume()))
                return Fail("resume", hr);
            elapsed = static_cast<DWORD>(script.pauseAt);
        }
        if (script.abortAt >= 0) {
            PumpFor(static_cast<DWORD>(script.abortAt) - elapsed);
            if (FAILED(hr = AbortGraph(recorder.Recorder())))
                return Fail("abort", hr);
            elapsed = static_cast<DWORD>(script.abortAt);
        }
        PumpFor(total > elapsed ? total - elapsed : 0);
        // After an abort the main frame stops its own state; the recorder has stopped itself.
        hr = recorder.Stop();
        std::printf("stop=0x%08lx\n", static_cast<unsigned long>(hr));
        PumpFor(300);
        std::printf("complete=%d\nerror=%d\norder=%s\nerrorcode=0x%08lx\n",
                    static_cast<int>(std::count(owner.m_order.begin(), owner.m_order.end(), 'c')),
                    static_cast<int>(std::count(owner.m_order.begin(), owner.m_order.end(), 'e')),
                    owner.m_order.c_str(), static_cast<unsigned long>(owner.m_errorCode));
        std::printf("realfps=%g\n", recorder.GetRealFPS());
        PrintArrow();
        std::fflush(stdout);
    }
    s_App.m_pMainWnd = nullptr;
    owner.DestroyWindow();
    CoUninitialize();
    return result;
}
