// The recorder object through its interface: defaults, clamps and refusals, the recording
// states with their DirectShow codes, the completion message, the graph it builds, and the
// frame-rate fitting of a finished file. Recordings here are of a small screen area into a
// temporary file; their pictures are the end-to-end tests' business.
#include <gtest/gtest.h>

#include "AviFrameRate.h"
#include "QVScrRec.h"
#include "engine_support.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

class Com
{
public:
    Com() { CoInitialize(nullptr); }
    ~Com() { CoUninitialize(); }
};

BSTR Bstr(const wchar_t* text)
{
    return SysAllocString(text);
}

std::wstring Take(BSTR bstr)
{
    std::wstring text = bstr ? bstr : L"";
    SysFreeString(bstr);
    return text;
}

// A recorder with one reference, released at the end of the scope.
struct Recorder {
    CQVScrRec* rec;
    Recorder() : rec(new CQVScrRec) { rec->AddRef(); }
    ~Recorder() { rec->Release(); }
    CQVScrRec* operator->() const { return rec; }
};

// A recorder set up to record a small area into a temporary file.
void SetUpArea(CQVScrRec* rec, const std::string& file)
{
    ASSERT_EQ(S_OK, rec->put_Left(10));
    ASSERT_EQ(S_OK, rec->put_Top(10));
    ASSERT_EQ(S_OK, rec->put_Right(74));
    ASSERT_EQ(S_OK, rec->put_Bottom(58));
    BSTR bstr = CString(file.c_str()).AllocSysString();
    ASSERT_EQ(S_OK, rec->put_VideoFile(bstr));
    SysFreeString(bstr);
}

// Messages of one kind waiting for a window, taken out of its queue.
int TakeMessages(HWND window, UINT message)
{
    int count = 0;
    MSG msg;
    while (PeekMessage(&msg, window, message, message, PM_REMOVE))
        ++count;
    return count;
}

std::vector<std::wstring> FilterNames(IGraphBuilder* graph)
{
    std::vector<std::wstring> names;
    ComPtr<IEnumFilters> filters;
    if (!graph || FAILED(graph->EnumFilters(filters.Out())))
        return names;
    ComPtr<IBaseFilter> filter;
    while (filters->Next(1, filter.Out(), nullptr) == S_OK) {
        FILTER_INFO info = {};
        filter->QueryFilterInfo(&info);
        if (info.pGraph)
            info.pGraph->Release();
        names.push_back(info.achName);
    }
    return names;
}

} // namespace

TEST(Recorder, DefaultsOfANewObject)
{
    Com com;
    Recorder rec;
    LONG l = -1;
    double d = -1;
    BOOL b = -1;
    struct {
        HRESULT (STDMETHODCALLTYPE IQVScrRec::*get)(LONG*);
        LONG expected;
        const char* name;
    } longs[] = {
        {&IQVScrRec::get_Left, 0, "Left"},
        {&IQVScrRec::get_Top, 0, "Top"},
        {&IQVScrRec::get_Right, 200, "Right"},
        {&IQVScrRec::get_Bottom, 200, "Bottom"},
        {&IQVScrRec::get_KeyFrameInterval, 100, "KeyFrameInterval"},
        {&IQVScrRec::get_VideoScale, 100, "VideoScale"},
        {&IQVScrRec::get_Alignment, 8, "Alignment"},
        {&IQVScrRec::get_HighlightRadius, 28, "HighlightRadius"},
        {&IQVScrRec::get_HighlightThickness, 2, "HighlightThickness"},
        {&IQVScrRec::get_AudioBufferSize, 100, "AudioBufferSize"},
        {&IQVScrRec::get_SamplesPerSecond, 2, "SamplesPerSecond"},
        {&IQVScrRec::get_Channels, 1, "Channels"},
        {&IQVScrRec::get_BytesPerSample, 2, "BytesPerSample"},
        {&IQVScrRec::get_WMQuality, 8, "WMQuality"},
    };
    for (const auto& row : longs) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(S_OK, (rec.rec->*row.get)(&l));
        EXPECT_EQ(row.expected, l);
    }
    EXPECT_EQ(S_OK, rec->get_FramesPerSecond(&d));
    EXPECT_EQ(15.0, d);
    EXPECT_EQ(S_OK, rec->get_AudioVolume(&d));
    EXPECT_EQ(0.5, d);
    EXPECT_EQ(S_OK, rec->get_RecordCursor(&b));
    EXPECT_EQ(1, b);
    EXPECT_EQ(S_OK, rec->get_AudioStreamAsMaster(&b));
    EXPECT_EQ(1, b);
    BSTR file = nullptr;
    EXPECT_EQ(S_OK, rec->get_VideoFile(&file));
    EXPECT_EQ(L"<empty>", Take(file));
    BSTR profile = Bstr(L"x");
    EXPECT_EQ(S_OK, rec->get_WMCustomProfile(&profile));
    EXPECT_EQ(nullptr, profile);
    // These getters take a NULL pointer; the others want a place for the answer.
    EXPECT_EQ(S_OK, rec->get_FlashingBorder(nullptr));
    EXPECT_EQ(S_OK, rec->get_FollowMouse(nullptr));
    EXPECT_EQ(S_OK, rec->get_VideoFormat(nullptr));
    EXPECT_EQ(S_OK, rec->get_WMQuality(nullptr));
    EXPECT_EQ(E_POINTER, rec->get_Left(nullptr));
    EXPECT_EQ(E_NOTIMPL, rec->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&file)));
}

TEST(Recorder, NumbersOutOfRangeAreClampedNeverRefused)
{
    Com com;
    Recorder rec;
    struct {
        HRESULT (STDMETHODCALLTYPE IQVScrRec::*put)(LONG);
        HRESULT (STDMETHODCALLTYPE IQVScrRec::*get)(LONG*);
        LONG value, stored;
        const char* name;
    } rows[] = {
        {&IQVScrRec::put_VideoScale, &IQVScrRec::get_VideoScale, 3, 5, "VideoScale 3"},
        {&IQVScrRec::put_VideoScale, &IQVScrRec::get_VideoScale, 250, 100, "VideoScale 250"},
        {&IQVScrRec::put_VideoScale, &IQVScrRec::get_VideoScale, 33, 33, "VideoScale 33"},
        {&IQVScrRec::put_KeyFrameInterval, &IQVScrRec::get_KeyFrameInterval, 0, 1, "KeyFrameInterval 0"},
        {&IQVScrRec::put_AudioBufferSize, &IQVScrRec::get_AudioBufferSize, 10, 50, "AudioBufferSize 10"},
        {&IQVScrRec::put_AudioBufferSize, &IQVScrRec::get_AudioBufferSize, 1000, 500, "AudioBufferSize 1000"},
        {&IQVScrRec::put_SamplesPerSecond, &IQVScrRec::get_SamplesPerSecond, 7, 3, "SamplesPerSecond 7"},
        {&IQVScrRec::put_SamplesPerSecond, &IQVScrRec::get_SamplesPerSecond, -1, 0, "SamplesPerSecond -1"},
        {&IQVScrRec::put_Channels, &IQVScrRec::get_Channels, 0, 1, "Channels 0"},
        {&IQVScrRec::put_BytesPerSample, &IQVScrRec::get_BytesPerSample, 9, 2, "BytesPerSample 9"},
        {&IQVScrRec::put_WMQuality, &IQVScrRec::get_WMQuality, 5000, 1000, "WMQuality 5000"},
        {&IQVScrRec::put_VideoFormat, &IQVScrRec::get_VideoFormat, 4, 1, "VideoFormat 4"},
        {&IQVScrRec::put_HighlightRadius, &IQVScrRec::get_HighlightRadius, -5, -5, "HighlightRadius -5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LONG got = -12345;
        EXPECT_EQ(S_OK, (rec.rec->*row.put)(row.value));
        EXPECT_EQ(S_OK, (rec.rec->*row.get)(&got));
        EXPECT_EQ(row.stored, got);
    }
    double fps = 0;
    rec->put_FramesPerSecond(0);
    rec->get_FramesPerSecond(&fps);
    EXPECT_EQ(0.01, fps);
    rec->put_FramesPerSecond(120);
    rec->get_FramesPerSecond(&fps);
    EXPECT_EQ(120.0, fps);

    // Flags: most become 1 or 0, the border and follow-mouse keep the value given.
    BOOL b = 0;
    rec->put_RecordCursor(5);
    rec->get_RecordCursor(&b);
    EXPECT_EQ(1, b);
    rec->put_FlashingBorder(5);
    rec->get_FlashingBorder(&b);
    EXPECT_EQ(5, b);
    rec->put_FollowMouse(7);
    rec->get_FollowMouse(&b);
    EXPECT_EQ(7, b);
    EXPECT_EQ(E_NOTIMPL, rec->put_UseSystemClock(TRUE));
    EXPECT_EQ(E_NOTIMPL, rec->get_UseSystemClock(&b));
}

TEST(Recorder, StartRefusesAnEmptyAreaOrNoFile)
{
    Com com;
    Recorder rec;
    rec->put_Left(100);
    rec->put_Right(100);
    BSTR file = Bstr(L"C:\\never.avi");
    rec->put_VideoFile(file);
    EXPECT_EQ(E_INVALIDARG, rec->Start());
    EXPECT_EQ(nullptr, rec->Graph());
    rec->put_Left(300); // swapped only when a valid start configures the area
    EXPECT_EQ(E_INVALIDARG, rec->Start());
    rec->put_Left(0);
    rec->put_VideoFile(nullptr);
    EXPECT_EQ(E_INVALIDARG, rec->Start());
    EXPECT_EQ(0, rec->GetState());
    SysFreeString(file);
}

TEST(Recorder, StatesAnswerWithDirectShowCodesAndPropertiesWaitForTheStop)
{
    Com com;
    Recorder rec;
    const std::string file = TempFilePath("kv_recorder_states.avi");
    SetUpArea(rec.rec, file);
    EXPECT_EQ(VFW_E_NOT_RUNNING, rec->Pause());
    EXPECT_EQ(VFW_E_NOT_RUNNING, rec->Stop());
    ASSERT_EQ(S_OK, rec->Start());
    EXPECT_EQ(2, rec->GetState());
    EXPECT_EQ(VFW_E_NOT_STOPPED, rec->Start());

    LONG left = 0;
    EXPECT_EQ(VFW_E_NOT_STOPPED, rec->put_Left(33));
    rec->get_Left(&left);
    EXPECT_EQ(10, left);
    EXPECT_EQ(VFW_E_NOT_STOPPED, rec->put_AudioBufferSize(300));
    EXPECT_EQ(VFW_E_NOT_STOPPED, rec->put_UseSystemClock(TRUE));
    EXPECT_EQ(VFW_E_NOT_STOPPED, rec->SetTraceLevel(5));
    EXPECT_EQ(VFW_E_NOT_STOPPED, rec->put_WindowHandle(nullptr));
    EXPECT_EQ(S_OK, rec->put_FollowMouse(TRUE));
    EXPECT_EQ(S_OK, rec->put_WMQuality(50));
    BSTR profile = Bstr(L"profile.prx");
    EXPECT_EQ(S_OK, rec->put_WMCustomProfile(profile));
    SysFreeString(profile);

    PumpFor(300);
    ASSERT_EQ(S_OK, rec->Pause());
    EXPECT_EQ(1, rec->GetState());
    EXPECT_EQ(VFW_E_NOT_RUNNING, rec->Pause());
    ASSERT_EQ(S_OK, rec->Start()); // resumes
    EXPECT_EQ(2, rec->GetState());
    PumpFor(300);
    ASSERT_EQ(S_OK, rec->Stop());
    EXPECT_EQ(0, rec->GetState());
    EXPECT_EQ(nullptr, rec->Graph());
    BOOL follow = TRUE;
    rec->get_FollowMouse(&follow);
    EXPECT_FALSE(follow); // every stop ends follow-mouse
    double fps = 0;
    EXPECT_EQ(S_OK, rec->GetRealFPS(&fps)); // the kept source still knows its last recording
    EXPECT_GT(fps, 0.0);
    EXPECT_EQ(S_OK, rec->put_Left(33));
    DeleteFileA(file.c_str());
}

TEST(Recorder, CompletionIsPostedOnceToALiveOwnerOnly)
{
    Com com;
    Recorder rec;
    const std::string file = TempFilePath("kv_recorder_owner.avi");
    SetUpArea(rec.rec, file);
    HWND owner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(S_OK, rec->put_WindowHandle(owner));
    ASSERT_EQ(S_OK, rec->Start());
    Sleep(200);
    ASSERT_EQ(S_OK, rec->Stop());
    EXPECT_EQ(1, TakeMessages(owner, WM_APP_RECORDING_COMPLETE));

    HWND gone = CreateWindowA("STATIC", "gone", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(E_HANDLE, rec->put_WindowHandle(gone));
    ASSERT_EQ(S_OK, rec->Start());
    Sleep(200);
    ASSERT_EQ(S_OK, rec->Stop());
    EXPECT_EQ(0, TakeMessages(owner, WM_APP_RECORDING_COMPLETE));
    EXPECT_EQ(S_OK, rec->Dummy()); // without an owner it posts nothing either
    EXPECT_EQ(0, TakeMessages(owner, WM_APP_RECORDING_COMPLETE));
    DestroyWindow(owner);
    DeleteFileA(file.c_str());
}

namespace
{

// A filter without pins whose Stop fails, as a broken filter's might.
class CFailingStop : public CBaseFilter
{
public:
    CFailingStop() : CBaseFilter(TEXT("failing stop"), nullptr, &m_lock, GUID_NULL) {}
    int GetPinCount() override { return 0; }
    CBasePin* GetPin(int) override { return nullptr; }
    STDMETHODIMP Stop() override
    {
        CBaseFilter::Stop();
        return E_FAIL;
    }

private:
    CCritSec m_lock;
};

} // namespace

TEST(Recorder, FailedStopReleasesTheGraphAndTheNextRecordingStarts)
{
    Com com;
    Recorder rec;
    const std::string file = TempFilePath("kv_recorder_failed_stop.avi");
    SetUpArea(rec.rec, file);
    ASSERT_EQ(S_OK, rec->Start());
    ComPtr<IBaseFilter> failing;
    (new CFailingStop)->NonDelegatingQueryInterface(IID_IBaseFilter, failing.OutVoid());
    ASSERT_EQ(S_OK, rec->Graph()->AddFilter(failing, L"Failing"));
    Sleep(200);
    EXPECT_TRUE(FAILED(rec->Stop()));
    EXPECT_EQ(0, rec->GetState());
    EXPECT_EQ(nullptr, rec->Graph());
    ASSERT_EQ(S_OK, rec->Start());
    Sleep(200);
    EXPECT_EQ(S_OK, rec->Stop());
    DeleteFileA(file.c_str());
}

TEST(Recorder, VideoGraphHoldsSourceMuxAndWriterAndKeepsItsSource)
{
    Com com;
    Recorder rec;
    const std::string file = TempFilePath("kv_recorder_graph.avi");
    SetUpArea(rec.rec, file);
    IBaseFilter* firstSource = nullptr;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(S_OK, rec->Start());
        std::vector<std::wstring> names = FilterNames(rec->Graph());
        EXPECT_EQ(3u, names.size());
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), L"QVScrCap Source"));
        EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), L"Audio Patch"));
        EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), L"Audio Capture"));
        ComPtr<IBaseFilter> source;
        ASSERT_EQ(S_OK, rec->Graph()->FindFilterByName(L"QVScrCap Source", source.Out()));
        if (round == 0)
            firstSource = source;
        else
            EXPECT_EQ(firstSource, source.Get()); // one source filter for every recording
        Sleep(200);
        ASSERT_EQ(S_OK, rec->Stop());
    }
    DeleteFileA(file.c_str());
}

// ---- the frame rate fitted to the sound, on files whose first stream header we write

namespace
{

std::string HeaderFile(const char* type)
{
    const std::string path = TempFilePath("kv_framerate.avi");
    std::vector<unsigned char> head(200, 0);
    memcpy(&head[0], "RIFF", 4);
    memcpy(&head[108], type, 4);
    head[128] = 1;  // dwScale 1
    head[132] = 15; // dwRate 15
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(head.data(), 1, head.size(), f);
    fclose(f);
    return path;
}

void ReadScaleAndRate(const std::string& path, DWORD* scale, DWORD* rate)
{
    unsigned char head[136] = {};
    FILE* f = fopen(path.c_str(), "rb");
    fread(head, 1, sizeof head, f);
    fclose(f);
    *scale = head[128] | head[129] << 8 | head[130] << 16 | static_cast<DWORD>(head[131]) << 24;
    *rate = head[132] | head[133] << 8 | head[134] << 16 | static_cast<DWORD>(head[135]) << 24;
}

} // namespace

TEST(AviFrameRate, FittedToTheSoundOnlyWhenItDiffers)
{
    struct {
        VideoProperties props;
        const char* type;
        HRESULT result;
        DWORD scale, rate;
        const char* name;
    } rows[] = {
        {{15, 20, 25}, "vids", S_OK, 1000, 12000, "300 frames at 15 fps over 25 s of sound"},
        {{15, 20, 20.25}, "VIDS", S_OK, 1000, 14814, "the marker in other letter case"},
        {{9.87654, 10, 10}, "vids", S_OK, 1000, 9876, "thousandths truncated"},
        {{14.9995, 10, 10}, "vids", S_OK, 1, 15, "within 0.001 of the asked rate: nothing written"},
        {{15, 20, 0}, "vids", S_OK, 1, 15, "no sound: nothing written"},
        {{15, 20, 25}, "auds", E_UNEXPECTED, 1, 15, "no video stream first: nothing written"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = HeaderFile(row.type);
        EXPECT_EQ(row.result, FitFrameRate(file.c_str(), row.props, 15.0));
        DWORD scale = 0, rate = 0;
        ReadScaleAndRate(file, &scale, &rate);
        EXPECT_EQ(row.scale, scale);
        EXPECT_EQ(row.rate, rate);
        DeleteFileA(file.c_str());
    }
    EXPECT_FALSE(SetFrameRate("C:\\no such folder\\x.avi", 10));
    VideoProperties none;
    EXPECT_EQ(E_INVALIDARG, GetVideoProperties("C:\\no such folder\\x.avi", &none));
}
