// Test equipment: lays clips out on a timeline of the Editing Services and writes what
// the render engine's front end gives into an AVI file through the capture graph
// builder's multiplexer (uncompressed), for the tests that read the file with ffprobe.
//
//     kvtimeline <out.avi> <fps> <width> <height> <rate|0> <channels> <bits> <clip>...
//
// A clip is "v|a|va,<path>,<start>,<stop>[,<media start>,<media stop>]" with times in
// seconds: v puts it on the video track, a on the sound track (rate 0: no sound group).
// Prints the graph's duration, its position while it runs ("position=<100 ns>"), the
// final event ("event=<code>,<param>") and "hr=0x..."; ends with 0 when the run completed.
#include <streams.h>

#include <dsbase/editing.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Seconds as text into 100 ns units, rounded: "2.5" gives 25000000. Text that is no number gives
// 0, as atof does.
REFERENCE_TIME Units(const char* seconds)
{
    return static_cast<REFERENCE_TIME>(std::llround(std::atof(seconds) * 10000000.0));
}

std::wstring Wide(const char* text)
{
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, MAX_PATH);
    return wide;
}

// Makes a group with the output type, adds it to the timeline and puts one track into it, which is
// returned for the sources. Each step runs only while hr is good, so the first failure is what the
// caller gets.
HRESULT AddGroup(IAMTimeline* timeline, const CMediaType& type, double fps, ComPtr<IAMTimelineTrack>* track)
{
    ComPtr<IAMTimelineObj> groupObj, trackObj;
    HRESULT hr = timeline->CreateEmptyNode(groupObj.Out(), TIMELINE_MAJOR_TYPE_GROUP);
    ComPtr<IAMTimelineGroup> group;
    if (SUCCEEDED(hr))
        hr = groupObj.QueryInterface(IID_IAMTimelineGroup, group);
    if (SUCCEEDED(hr))
        hr = group->SetMediaType(const_cast<CMediaType*>(&type));
    // The sound group passes 0 and keeps the timeline's default rate, because SetOutputFPS refuses
    // 0.
    if (SUCCEEDED(hr) && fps > 0)
        hr = group->SetOutputFPS(fps);
    if (SUCCEEDED(hr))
        hr = timeline->AddGroup(groupObj);
    if (SUCCEEDED(hr))
        hr = timeline->CreateEmptyNode(trackObj.Out(), TIMELINE_MAJOR_TYPE_TRACK);
    ComPtr<IAMTimelineComp> comp;
    if (SUCCEEDED(hr))
        hr = groupObj.QueryInterface(IID_IAMTimelineComp, comp);
    if (SUCCEEDED(hr))
        hr = comp->VTrackInsBefore(trackObj, 0);
    if (SUCCEEDED(hr))
        hr = trackObj.QueryInterface(IID_IAMTimelineTrack, *track);
    return hr;
}

// Places one clip given as the fields of Split; the caller has made sure that there are at least
// four.
HRESULT AddSource(IAMTimeline* timeline, IAMTimelineTrack* track, const std::vector<std::string>& f)
{
    ComPtr<IAMTimelineObj> obj;
    HRESULT hr = timeline->CreateEmptyNode(obj.Out(), TIMELINE_MAJOR_TYPE_SOURCE);
    ComPtr<IAMTimelineSrc> src;
    if (SUCCEEDED(hr))
        hr = obj.QueryInterface(IID_IAMTimelineSrc, src);
    // The temporary wstring lives until the end of this statement, long enough for SysAllocString
    // to copy it. The string is freed below whether or not the steps between succeeded.
    BSTR name = SysAllocString(Wide(f[1].c_str()).c_str());
    if (SUCCEEDED(hr))
        hr = src->SetMediaName(name);
    SysFreeString(name);
    const REFERENCE_TIME start = Units(f[2].c_str()), stop = Units(f[3].c_str());
    if (SUCCEEDED(hr))
        hr = obj->SetStartStop(start, stop);
    // Without media times the clip plays from the beginning of the file at normal speed: 2 to 5 on
    // the timeline shows 0 to 3 of the file. With both given, the spans may differ: 0 to 2 showing
    // 1 to 5 plays at twice the speed. A lone media start without a stop is ignored.
    if (SUCCEEDED(hr))
        hr = f.size() >= 6 ? src->SetMediaTimes(Units(f[4].c_str()), Units(f[5].c_str()))
                           : src->SetMediaTimes(0, stop - start);
    if (SUCCEEDED(hr))
        hr = track->SrcAdd(obj);
    return hr;
}

// Splits at commas and keeps empty fields: "v,,3" gives three. There is no quoting, so a path must
// not contain a comma.
std::vector<std::string> Split(const char* text)
{
    std::vector<std::string> fields;
    std::string field;
    for (const char* p = text;; ++p) {
        // The end of the text closes a field as a comma does, which is how the last one gets into
        // the list; an empty text gives one empty field.
        if (*p == ',' || !*p) {
            fields.push_back(field);
            field.clear();
            if (!*p)
                break;
        } else {
            field += *p;
        }
    }
    return fields;
}

void VideoType(CMediaType* type, LONG width, LONG height)
{
    type->SetType(&MEDIATYPE_Video);
    type->SetSubtype(&MEDIASUBTYPE_RGB24);
    type->SetFormatType(&FORMAT_VideoInfo);
    VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    vih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    vih->bmiHeader.biWidth = width;
    vih->bmiHeader.biHeight = height;
    vih->bmiHeader.biPlanes = 1;
    vih->bmiHeader.biBitCount = 24;
    // Rows are padded to a multiple of 4 bytes: a width of 322 has 966 bytes of pixels and takes
    // 968.
    vih->bmiHeader.biSizeImage = ((width * 3 + 3) & ~3) * height;
    type->SetSampleSize(vih->bmiHeader.biSizeImage);
}

void SoundType(CMediaType* type, DWORD rate, WORD channels, WORD bits)
{
    type->SetType(&MEDIATYPE_Audio);
    type->SetSubtype(&MEDIASUBTYPE_PCM);
    type->SetFormatType(&FORMAT_WaveFormatEx);
    WAVEFORMATEX* wf = reinterpret_cast<WAVEFORMATEX*>(type->AllocFormatBuffer(sizeof(WAVEFORMATEX)));
    wf->wFormatTag = WAVE_FORMAT_PCM;
    wf->nChannels = channels;
    wf->nSamplesPerSec = rate;
    wf->wBitsPerSample = bits;
    // Derived from the other fields so that they agree: two channels of 16 bits make blocks of 4
    // bytes, at 44100 Hz 176400 bytes a second.
    wf->nBlockAlign = static_cast<WORD>(channels * bits / 8);
    wf->nAvgBytesPerSec = wf->nBlockAlign * rate;
}

// Builds the timeline, connects the engine, adds the multiplexer and runs the graph to its end.
// The COM pointers are locals of this function, so they are released on return, before main calls
// CoUninitialize.
HRESULT Render(int argc, char** argv)
{
    ComPtr<IAMTimeline> timeline;
    HRESULT hr = timeline.CoCreate(CLSID_AMTimeline, IID_IAMTimeline);
    if (FAILED(hr))
        return hr;
    CMediaType video, sound;
    VideoType(&video, std::atol(argv[3]), std::atol(argv[4]));
    ComPtr<IAMTimelineTrack> videoTrack, soundTrack;
    hr = AddGroup(timeline, video, std::atof(argv[2]), &videoTrack);
    const DWORD rate = std::strtoul(argv[5], nullptr, 10);
    // With rate 0 soundTrack stays empty, and the sound part of the clips below is passed over
    // without an error.
    if (SUCCEEDED(hr) && rate) {
        SoundType(&sound, rate, static_cast<WORD>(std::atoi(argv[6])), static_cast<WORD>(std::atoi(argv[7])));
        hr = AddGroup(timeline, sound, 0, &soundTrack);
    }
    for (int i = 8; i < argc && SUCCEEDED(hr); ++i) {
        const std::vector<std::string> f = Split(argv[i]);
        if (f.size() < 4)
            return E_INVALIDARG;
        // The two letters are looked for separately, so "va" puts the same file and times on both
        // tracks.
        if (f[0].find('v') != std::string::npos)
            hr = AddSource(timeline, videoTrack, f);
        if (SUCCEEDED(hr) && soundTrack && f[0].find('a') != std::string::npos)
            hr = AddSource(timeline, soundTrack, f);
    }
    if (FAILED(hr))
        return hr;

    ComPtr<IRenderEngine> engine;
    hr = engine.CoCreate(CLSID_RenderEngine, IID_IRenderEngine);
    if (SUCCEEDED(hr))
        hr = engine->SetTimelineObject(timeline);
    if (SUCCEEDED(hr))
        hr = engine->ConnectFrontEnd();
    std::printf("connect=0x%08lx\n", static_cast<unsigned long>(hr));
    if (FAILED(hr))
        return hr;
    ComPtr<IGraphBuilder> graph;
    engine->GetFilterGraph(graph.Out());
    ComPtr<ICaptureGraphBuilder2> builder;
    hr = builder.CoCreate(CLSID_CaptureGraphBuilder2, IID_ICaptureGraphBuilder2);
    if (SUCCEEDED(hr))
        hr = builder->SetFiltergraph(graph);
    ComPtr<IBaseFilter> mux;
    ComPtr<IFileSinkFilter> sink;
    const std::wstring out = Wide(argv[1]);
    // A file of an earlier run is deleted first, so that the tests cannot read old output. That
    // there may be none is no error, and the result is not looked at.
    DeleteFileW(out.c_str());
    if (SUCCEEDED(hr))
        hr = builder->SetOutputFileName(&MEDIASUBTYPE_Avi, out.c_str(), mux.Out(), sink.Out());
    if (FAILED(hr))
        return hr;
    LONG groups = 0;
    timeline->GetGroupCount(&groups);
    for (LONG g = 0; g < groups; ++g) {
        ComPtr<IPin> pin;
        // The comparison is with S_OK because the engine answers S_FALSE, a success code, with a
        // NULL pin when there is no such group.
        if (engine->GetGroupOutputPin(g, pin.Out()) == S_OK) {
            hr = builder->RenderStream(nullptr, nullptr, pin, nullptr, mux);
            std::printf("render%ld=0x%08lx\n", static_cast<long>(g), static_cast<unsigned long>(hr));
        }
    }

    ComPtr<IMediaControl> control;
    ComPtr<IMediaSeeking> seeking;
    ComPtr<IMediaEvent> events;
    graph.QueryInterface(IID_IMediaControl, control);
    graph.QueryInterface(IID_IMediaSeeking, seeking);
    graph.QueryInterface(IID_IMediaEvent, events);
    LONGLONG duration = 0;
    HRESULT hrDuration = seeking->GetDuration(&duration);
    std::printf("duration=%lld hr=0x%08lx\n", duration, static_cast<unsigned long>(hrDuration));
    hr = control->Run();
    if (FAILED(hr)) {
        StopGraph(graph); // filters that did start are stopped before the graph goes
        return hr;
    }
    long code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    for (;;) {
        LONGLONG position = 0;
        seeking->GetCurrentPosition(&position);
        std::printf("position=%lld\n", position);
        std::fflush(stdout);
        // Waits up to 100 ms for an event, which also sets the pace of the position lines: about
        // ten a second while nothing happens.
        if (events->GetEvent(&code, &p1, &p2, 100) == S_OK) {
            // The parameters are freed for every event, also those that are not acted on. p1 is
            // still used after the loop, but only as a number, the HRESULT that EC_ERRORABORT
            // carries.
            events->FreeEventParams(code, p1, p2);
            if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT)
                break;
        }
    }
    control->Stop();
    std::printf("event=%ld,0x%08lx\n", code, static_cast<unsigned long>(p1));
    // An abort returns the error the filter reported; a user abort has none and becomes E_FAIL.
    return code == EC_COMPLETE ? S_OK : (code == EC_ERRORABORT ? static_cast<HRESULT>(p1) : E_FAIL);
}

} // namespace

int main(int argc, char** argv)
{
    // The program name, seven fixed arguments and at least one clip make nine.
    if (argc < 9) {
        std::fprintf(stderr,
                     "usage: kvtimeline <out.avi> <fps> <width> <height> <rate|0> <channels> <bits> <clip>...\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HRESULT hr = Render(argc, argv);
    std::printf("hr=0x%08lx\n", static_cast<unsigned long>(hr));
    std::fflush(stdout);
    CoUninitialize();
    // Only S_OK counts as passed; another success code ends with 1 as well.
    return hr == S_OK ? 0 : 1;
}
