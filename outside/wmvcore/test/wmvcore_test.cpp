// The Windows Media stand-in through its exports, as a program reaches it: profiles read
// from .prx text (the shipped ones, an imported one with other codecs, damaged ones),
// edited and saved; the writer's inputs and header attributes; the indexer's callbacks on a
// finished file, on Cancel and on a damaged file; the WM ASF Writer filter's pins and
// settings.
#include <gtest/gtest.h>

#include <windows.h>

#include <dshow.h>
#include <dvdmedia.h>
#include <mmreg.h>
#include <nserror.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "dsbase/comptr.h"
#include "dsbase/wmformat.h"

#ifndef KV_PROFILES_DIR
#error "KV_PROFILES_DIR names the shipped profiles"
#endif
// Two steps are needed: the outer macro expands KV_PROFILES_DIR to its string before the inner one
// pastes the L on. Pasting directly would give the unknown name LKV_PROFILES_DIR.
#define KV_WIDE2(text) L##text
#define KV_WIDE(text) KV_WIDE2(text)

namespace
{

// Owns the loaded DLL. A failed load leaves module null, which the fixture's SetUp checks before a
// test body runs.
struct Library {
    HMODULE module = LoadLibraryW(L"wmvcore.dll");
    ~Library()
    {
        if (module)
            FreeLibrary(module);
    }
    // Null when the DLL has no such export. The cast is unchecked, so T must be the export's real
    // signature.
    template <class T> T Get(const char* name) const { return reinterpret_cast<T>(GetProcAddress(module, name)); }
};

const Library& Core()
{
    // Loaded on first use and kept until the process ends, so code of the DLL stays mapped while
    // tests still hold its objects or its threads run.
    static Library library;
    return library;
}

ComPtr<IWMProfileManager> Manager()
{
    // Stays empty when the export is missing or the call hands nothing out.
    ComPtr<IWMProfileManager> manager;
    auto create = Core().Get<PFN_WMCreateProfileManager>("WMCreateProfileManager");
    if (create)
        create(manager.Out());
    return manager;
}

// An unreadable file and an empty one both give an empty string; callers see no difference.
std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return bytes;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, n);
    fclose(file);
    return bytes;
}

std::wstring ReadProfile(const std::wstring& name)
{
    std::string bytes = ReadBytes(std::wstring(KV_WIDE(KV_PROFILES_DIR)) + L"\\" + name);
    if (bytes.size() < 2)
        return {};
    // The text is taken as UTF-16 behind a two-byte mark, which is skipped without being checked.
    // A file of 102 bytes gives 50 characters.
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
}

std::wstring Name(IWMProfile* profile)
{
    // The first call, without a buffer, asks for the size; the second fills the string.
    DWORD size = 0;
    profile->GetName(nullptr, &size);
    std::wstring name(size, L'\0');
    profile->GetName(&name[0], &size);
    // Going through c_str() cuts the string at its first null. A terminator counted in size would
    // otherwise stay in the string and make comparisons with a literal fail.
    return name.c_str();
}

struct StreamFacts {
    bool video;
    DWORD bitrate;
};

// Lists the streams in profile order. Whatever is not video, a script stream included, has video
// false.
std::vector<StreamFacts> Streams(IWMProfile* profile)
{
    std::vector<StreamFacts> facts;
    DWORD count = 0;
    profile->GetStreamCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        ComPtr<IWMStreamConfig> stream;
        profile->GetStream(i, stream.Out());
        GUID type;
        DWORD bitrate = 0;
        stream->GetStreamType(&type);
        stream->GetBitrate(&bitrate);
        facts.push_back({IsEqualGUID(type, WMMEDIATYPE_Video) != 0, bitrate});
    }
    return facts;
}

// A profile another program made: Windows Media 9 codecs, a fixed size, a script stream.
const wchar_t IMPORTED[] =
    L"<?xml version=\"1.0\"?>\r\n<!-- made elsewhere -->\r\n"
    L"<profile version=\"589824\" storageformat=\"1\" name=\"Imported &amp; Co\" description=\"x\">"
    L"<streamconfig majortype=\"{73647561-0000-0010-8000-00AA00389B71}\" streamnumber=\"1\" streamname=\"A\" "
    L"inputname=\"Audio409\" bitrate=\"48024\" bufferwindow=\"-1\">"
    L"<wmmediatype subtype=\"{00000162-0000-0010-8000-00AA00389B71}\" bfixedsizesamples=\"1\" "
    L"btemporalcompression=\"0\" lsamplesize=\"2230\"><waveformatex wFormatTag=\"354\" nChannels=\"2\" "
    L"nSamplesPerSec=\"48000\" nAvgBytesPerSec=\"6003\" nBlockAlign=\"2230\" wBitsPerSample=\"24\" "
    L"codecdata=\"1000030000000000000000000000E0000000\"/></wmmediatype></streamconfig>"
    L"<streamconfig majortype=\"{73646976-0000-0010-8000-00AA00389B71}\" streamnumber=\"2\" streamname=\"V\" "
    L"inputname=\"Video409\" bitrate=\"900000\" bufferwindow=\"5000\"><videomediaprops maxkeyframespacing=\"30000000\" "
    L"quality=\"75\"/><wmmediatype subtype=\"{33564D57-0000-0010-8000-00AA00389B71}\" bfixedsizesamples=\"0\" "
    L"btemporalcompression=\"1\" lsamplesize=\"0\"><videoinfoheader dwbitrate=\"900000\" dwbiterrorrate=\"0\" "
    L"avgtimeperframe=\"400000\"><rcsource left=\"0\" top=\"0\" right=\"640\" bottom=\"480\"/>"
    L"<bitmapinfoheader biwidth=\"640\" biheight=\"480\" biplanes=\"1\" bibitcount=\"24\" bicompression=\"WMV3\" "
    L"bisizeimage=\"0\" bixpelspermeter=\"0\" biypelspermeter=\"0\" biclrused=\"0\" biclrimportant=\"0\"/>"
    L"</videoinfoheader></wmmediatype></streamconfig>"
    L"<streamconfig majortype=\"{73636d64-0000-0010-8000-00AA00389B71}\" streamnumber=\"3\" streamname=\"S\" "
    L"inputname=\"Script409\" bitrate=\"2400\" bufferwindow=\"3000\"><wmmediatype "
    L"subtype=\"{82F38A70-C29F-11D1-97AD-00A0C95EA850}\" bfixedsizesamples=\"0\" btemporalcompression=\"0\" "
    L"lsamplesize=\"0\"/></streamconfig></profile>";

} // namespace

// Each test gets COM initialized before its body and released after it. ComPtr locals of the body
// are gone by the time TearDown runs, so interfaces are released while COM is still up. If the
// assertion in SetUp fails, the body is skipped.
class WmvCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ASSERT_TRUE(Core().module) << "wmvcore.dll does not load";
    }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(WmvCore, ShippedProfilesLoadWithTheirNamesAndStreams)
{
    // One row for each shipped profile: streams is 2 where audio goes with the video, and
    // videoBitrate is in bits per second.
    struct Case {
        const wchar_t* file;
        const wchar_t* name;
        size_t streams;
        DWORD videoBitrate;
    } cases[] = {
        {L"ScreenHigh.prx", L"Screen Video High (CBR)", 1, 600000},
        {L"ScreenHigha.prx", L"Screen Video/Audio High (CBR)", 2, 600000},
        {L"ScreenMedium.prx", L"Screen Video Medium (CBR)", 1, 300000},
        {L"ScreenMediuma.prx", L"Screen Video/Audio Medium (CBR)", 2, 300000},
        {L"ScreenLow.prx", L"Screen Video Low (CBR)", 1, 120000},
        {L"ScreenLowa.prx", L"Screen Video/Audio Low (CBR)", 2, 120000},
        {L"MovieHigh.prx", L"Movie High (VBR)", 1, 1000000},
        {L"MovieHigha.prx", L"Movie/Audio High (VBR)", 2, 1000000},
    };
    ComPtr<IWMProfileManager> manager = Manager();
    ASSERT_TRUE(manager);
    for (const Case& c : cases) {
        std::wstring text = ReadProfile(c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        EXPECT_NE(text.find(L"biwidth=\"0\""), std::wstring::npos) << c.file << ": the size comes from the source";
        ComPtr<IWMProfile> profile;
        ASSERT_EQ(S_OK, manager->LoadProfileByData(text.c_str(), profile.Out())) << c.file;
        EXPECT_EQ(c.name, Name(profile));
        std::vector<StreamFacts> streams = Streams(profile);
        ASSERT_EQ(c.streams, streams.size()) << c.file;
        // Video is expected last. With a single stream, front and back are the same one, so the
        // check for audio in front is made only for two.
        EXPECT_TRUE(streams.back().video);
        EXPECT_EQ(c.videoBitrate, streams.back().bitrate);
        if (c.streams == 2) {
            EXPECT_FALSE(streams.front().video);
        }
    }
}

TEST_F(WmvCore, ImportedProfileKeepsItsStreamsAndSavesToTheSameProfile)
{
    ComPtr<IWMProfileManager> manager = Manager();
    ComPtr<IWMProfile> profile;
    ASSERT_EQ(S_OK, manager->LoadProfileByData(IMPORTED, profile.Out()));
    EXPECT_EQ(L"Imported & Co", Name(profile));
    DWORD count = 0;
    profile->GetStreamCount(&count);
    // The script stream counts as well, although the writer makes inputs of audio and video only.
    EXPECT_EQ(3u, count);

    ComPtr<IWMStreamConfig> video;
    ASSERT_EQ(S_OK, profile->GetStreamByNumber(2, video.Out()));
    ComPtr<IWMMediaProps> props;
    ASSERT_EQ(S_OK, video.QueryInterface(props));
    DWORD size = 0;
    // The size covers the WM_MEDIA_TYPE and the format block behind it, so a buffer of
    // sizeof(WM_MEDIA_TYPE) would be too small.
    ASSERT_EQ(S_OK, props->GetMediaType(nullptr, &size));
    std::vector<BYTE> buffer(size);
    WM_MEDIA_TYPE* type = reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data());
    ASSERT_EQ(S_OK, props->GetMediaType(type, &size));
    // Must hold before pbFormat may be read as a VIDEOINFOHEADER.
    ASSERT_TRUE(IsEqualGUID(type->formattype, WMFORMAT_VideoInfo));
    VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat);
    EXPECT_EQ(640, vih->bmiHeader.biWidth);
    EXPECT_EQ(WmFourCC('W', 'M', 'V', '3'), vih->bmiHeader.biCompression);
    // In units of 100 ns: 400000 is 40 ms a frame, or 25 frames a second.
    EXPECT_EQ(400000, vih->AvgTimePerFrame);
    ComPtr<IWMVideoMediaProps> videoProps;
    ASSERT_EQ(S_OK, video.QueryInterface(videoProps));
    LONGLONG spacing = 0;
    videoProps->GetMaxKeyFrameSpacing(&spacing);
    // Also in 100 ns units, so a key frame at least every 3 seconds. The value comes from the
    // videomediaprops element, not from the media type.
    EXPECT_EQ(30000000, spacing);

    // The size as the program sets it from the source, then back into the profile.
    vih->bmiHeader.biWidth = 320;
    vih->bmiHeader.biHeight = 240;
    // Two steps: the changed type goes into the stream's properties, then ReconfigStream hands the
    // stream to the profile. The saved text below shows whether the new width arrived.
    ASSERT_EQ(S_OK, props->SetMediaType(type));
    ASSERT_EQ(S_OK, profile->ReconfigStream(video));

    // Without a buffer, SaveProfile only reports the length needed.
    DWORD length = 0;
    ASSERT_EQ(S_OK, manager->SaveProfile(profile, nullptr, &length));
    std::wstring saved(length, L'\0');
    ASSERT_EQ(S_OK, manager->SaveProfile(profile, &saved[0], &length));
    EXPECT_NE(saved.find(L"biwidth=\"320\""), std::wstring::npos);
    ComPtr<IWMProfile> again;
    ASSERT_EQ(S_OK, manager->LoadProfileByData(saved.c_str(), again.Out()));
    EXPECT_EQ(L"Imported & Co", Name(again));
    // The reloaded profile is saved in the same two calls, so both strings are sized alike and can
    // be compared whole.
    DWORD length2 = 0;
    manager->SaveProfile(again, nullptr, &length2);
    std::wstring twice(length2, L'\0');
    manager->SaveProfile(again, &twice[0], &length2);
    EXPECT_EQ(saved, twice) << "saving a saved profile changes nothing";
}

TEST_F(WmvCore, DamagedProfilesAreRefused)
{
    // This profile has both an audio and a video stream, so one text offers all the places damaged
    // below.
    std::wstring good = ReadProfile(L"ScreenHigha.prx");
    // Changes the first occurrence in a fresh copy, so each case has a single fault. If the text
    // to replace is not there the test fails; otherwise an undamaged profile would pass for a
    // damaged one.
    auto replace = [&](const wchar_t* from, const wchar_t* to) {
        std::wstring t = good;
        size_t at = t.find(from);
        EXPECT_NE(at, std::wstring::npos) << from;
        if (at != std::wstring::npos)
            t.replace(at, wcslen(from), to);
        return t;
    };
    // A long run of opening brackets, to see that the parser refuses it instead of failing on its
    // depth.
    std::wstring deep(2000, L'<');
    // In order: no text, no streams, text cut in half, a stream number used twice, one above ASF's
    // limit of 63, a GUID one digit short, seven hex digits where bytes need pairs, a number
    // beyond 64 bits, a negative width, a closing tag that does not match, a value without its
    // opening quote, the bracket run and a null character reference.
    const std::wstring cases[] = {
        L"",
        L"<profile name=\"empty\"></profile>",
        good.substr(0, good.size() / 2),
        replace(L"streamnumber=\"2\"", L"streamnumber=\"1\""),
        replace(L"streamnumber=\"2\"", L"streamnumber=\"99\""),
        replace(L"{73646976-0000-0010-8000-00AA00389B71}", L"{7364697-0000-0010-8000-00AA00389B71}"),
        replace(L"codecdata=\"008800000F0000000000\"", L"codecdata=\"0088000\""),
        replace(L"nChannels=\"2\"", L"nChannels=\"99999999999999999999\""),
        replace(L"biwidth=\"0\"", L"biwidth=\"-5\""),
        replace(L"</wmmediatype>", L"</wmmediatyp>"),
        replace(L"name=\"Screen", L"name=Screen"),
        L"<profile>" + deep,
        std::wstring(L"<profile name=\"a\">&#0;</profile>"),
    };
    ComPtr<IWMProfileManager> manager = Manager();
    for (const std::wstring& text : cases) {
        // New for each case, so the check that it is empty speaks for this call alone.
        ComPtr<IWMProfile> profile;
        // The message shows at most the first 60 characters, narrowed one by one, which is enough
        // to tell the cases apart.
        EXPECT_EQ(NS_E_INVALIDPROFILE, manager->LoadProfileByData(text.c_str(), profile.Out()))
            << std::string(text.begin(), text.begin() + std::min<size_t>(text.size(), 60));
        EXPECT_FALSE(profile);
    }
}

TEST_F(WmvCore, WriterTakesUncompressedInputsAndKeepsTheHeaderAttributes)
{
    ComPtr<IWMProfile> profile;
    ASSERT_EQ(S_OK, Manager()->LoadProfileByData(ReadProfile(L"ScreenHigha.prx").c_str(), profile.Out()));
    auto create = Core().Get<PFN_WMCreateWriter>("WMCreateWriter");
    ComPtr<IWMWriter> writer;
    ASSERT_EQ(S_OK, create(nullptr, writer.Out()));
    ASSERT_EQ(S_OK, writer->SetProfile(profile));
    DWORD inputs = 0;
    writer->GetInputCount(&inputs);
    ASSERT_EQ(2u, inputs);

    // The video input's proposal is RGB; a compressed type is refused.
    ComPtr<IWMInputMediaProps> input;
    // Inputs follow the profile's stream order, audio first, so input 1 is the video.
    ASSERT_EQ(S_OK, writer->GetInputProps(1, input.Out()));
    DWORD size = 0;
    input->GetMediaType(nullptr, &size);
    std::vector<BYTE> buffer(size);
    WM_MEDIA_TYPE* type = reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data());
    input->GetMediaType(type, &size);
    EXPECT_TRUE(IsEqualGUID(type->subtype, MEDIASUBTYPE_RGB24));
    // Only the subtype changes; the rest of the proposed type stays, so the refusal is down to the
    // compressed format.
    type->subtype = WmSubtype(WmFourCC('W', 'M', 'V', '3'));
    EXPECT_EQ(NS_E_INVALID_INPUT_FORMAT, input->SetMediaType(type));

    ComPtr<IWMHeaderInfo3> header;
    ASSERT_EQ(S_OK, writer.QueryInterface(header));
    const wchar_t author[] = L"Ada";
    // Starts at a value the call should not give, so that 0 below proves the index was written.
    WORD index = 99;
    // 6 is the length in bytes: three characters of two bytes each, without the terminator.
    ASSERT_EQ(S_OK,
              header->AddAttribute(0, L"Author", &index, WMT_TYPE_STRING, 0, reinterpret_cast<const BYTE*>(author), 6));
    EXPECT_EQ(0, index);
    WORD stream = 0, length = 0;
    WMT_ATTR_DATATYPE kind;
    // A null value buffer asks for the length only, so the zero in length does not make the call
    // fail.
    ASSERT_EQ(S_OK, header->GetAttributeByName(&stream, L"Author", &kind, nullptr, &length));
    EXPECT_EQ(6, length);
    // An attribute that was not set is reported as missing, not as an empty string.
    EXPECT_EQ(ASF_E_NOTFOUND, header->GetAttributeByName(&stream, L"Title", &kind, nullptr, &length));

    // Writing needs a file name.
    EXPECT_EQ(NS_E_INVALID_REQUEST, writer->BeginWriting());
}

namespace
{

// A status callback that records what the indexer says, and when it is done.
class StatusRecorder : public IWMStatusCallback
{
public:
    // The event is manual-reset: once closed has been reported it stays set, so a late or repeated
    // Wait returns at once.
    StatusRecorder() : m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~StatusRecorder() { CloseHandle(m_done); }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IWMStatusCallback)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    // Does not delete at zero, because the tests keep the recorder on the stack. The count starts
    // at 1 for the test's own hold, so 1 again means that others have released it.
    STDMETHODIMP_(ULONG) Release() override { return --m_refs; }
    STDMETHODIMP OnStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE, BYTE* value, void* context) override
    {
        m_context = context;
        if (status == WMT_STARTED)
            ++m_started;
        // Progress without a value is passed over. m_rising turns false at the first step back, as
        // in 40, 60, 50, and stays false; a repeated percentage is allowed.
        if (status == WMT_INDEX_PROGRESS && value) {
            DWORD percent = *reinterpret_cast<DWORD*>(value);
            m_rising = m_rising && percent >= m_percent;
            m_percent = percent;
            ++m_progress;
        }
        if (status == WMT_ERROR)
            ++m_errors;
        if (status == WMT_CLOSED) {
            // The result is stored before the event is set, so a test that wakes from Wait reads
            // the final one.
            m_result = hr;
            ++m_closed;
            SetEvent(m_done);
        }
        return S_OK;
    }
    // False after 60 seconds, so an indexer that never reports its end fails the test instead of
    // hanging it.
    bool Wait() const { return WaitForSingleObject(m_done, 60000) == WAIT_OBJECT_0; }

    std::atomic<ULONG> m_refs{1};
    int m_started = 0, m_progress = 0, m_errors = 0, m_closed = 0;
    DWORD m_percent = 0;
    bool m_rising = true;
    // E_PENDING marks that no closing status has come yet.
    HRESULT m_result = E_PENDING;
    void* m_context = nullptr;
    HANDLE m_done;
};

// The export hands out IWMIndexer, while Configure belongs to IWMIndexer2. The result is empty if
// that interface is refused.
ComPtr<IWMIndexer2> Indexer()
{
    ComPtr<IWMIndexer> indexer;
    Core().Get<PFN_WMCreateIndexer>("WMCreateIndexer")(indexer.Out());
    ComPtr<IWMIndexer2> second;
    indexer.QueryInterface(second);
    return second;
}

std::wstring TempFile(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    // The path returned ends in a backslash, so the name can be appended directly.
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

// Replaces an existing file. A failure to open is silent and shows only in the test that reads the
// file.
void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file) {
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
}

} // namespace

TEST_F(WmvCore, IndexerSaysClosedOnceWithTheFailureOfADamagedFile)
{
    std::wstring path = TempFile(L"kv-damaged.wmv");
    // The explicit length of 28 takes in four leading bytes, 23 characters of text and the
    // literal's terminator.
    WriteBytes(path, std::string("\x30\x26\xb2\x75 not an ASF file at all", 28));
    ComPtr<IWMIndexer2> indexer = Indexer();
    ASSERT_TRUE(indexer);
    WORD where = WMT_IT_NEAREST_CLEAN_POINT;
    ASSERT_EQ(S_OK, indexer->Configure(0, WMT_IT_FRAME_NUMBERS, nullptr, &where));
    // A stack object handed to the indexer as a callback: it must have been released before the
    // test ends, which is why the reference count is checked.
    StatusRecorder status;
    int context = 7;
    // Starting succeeds although the file is damaged; the failure arrives later through the
    // callback.
    ASSERT_EQ(S_OK, indexer->StartIndexing(path.c_str(), &status, &context));
    ASSERT_TRUE(status.Wait());
    // Wait returns at the first closed status. The pause leaves time for a wrong second one to
    // show and for the indexer to release the callback.
    Sleep(100);
    EXPECT_EQ(1, status.m_started);
    EXPECT_EQ(1, status.m_closed);
    EXPECT_EQ(NS_E_INVALID_DATA, status.m_result);
    // The context must come back as the same pointer; the 7 behind it does not matter.
    EXPECT_EQ(&context, status.m_context);
    EXPECT_EQ(1u, status.m_refs.load()) << "the indexer let the callback go";
    DeleteFileW(path.c_str());

    // A file that cannot be opened is refused by the call itself, unlike damaged content.
    EXPECT_EQ(NS_E_FILE_OPEN_FAILED, indexer->StartIndexing(L"C:\\no\\such\\file.wmv", &status, nullptr));
    EXPECT_EQ(E_NOTIMPL, indexer->Configure(0, WMT_IT_TIMECODE, nullptr, nullptr));
}

TEST_F(WmvCore, AsfWriterFilterMakesPinsForTheProfileAndNamesItsFile)
{
    ComPtr<IBaseFilter> filter;
    ASSERT_EQ(S_OK, filter.CoCreate(CLSID_WMAsfWriter));
    ComPtr<IConfigAsfWriter2> config;
    ASSERT_EQ(S_OK, filter.QueryInterface(config));
    ComPtr<IWMProfile> profile;
    ASSERT_EQ(S_OK, Manager()->LoadProfileByData(ReadProfile(L"MovieHigha.prx").c_str(), profile.Out()));
    // The profile decides the pins, so this has to come before they are enumerated.
    ASSERT_EQ(S_OK, config->ConfigureFilterUsingProfile(profile));
    ComPtr<IEnumPins> pins;
    filter->EnumPins(pins.Out());
    std::vector<std::wstring> names;
    for (ComPtr<IPin> pin; pins->Next(1, pin.Out(), nullptr) == S_OK;) {
        PIN_INFO info;
        pin->QueryPinInfo(&info);
        // QueryPinInfo returns the filter with a reference added; without this release the filter
        // would never be freed.
        if (info.pFilter)
            info.pFilter->Release();
        names.push_back(info.achName);
        WORD number = 0;
        EXPECT_EQ(S_OK, config->StreamNumFromPin(pin, &number));
        // The name has just been added, so the size is the pin's position counted from 1: audio is
        // stream 1 and video stream 2.
        EXPECT_EQ(names.size(), number);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Audio Input 01", L"Video Input 01"}), names);

    ComPtr<IFileSinkFilter> sink;
    ASSERT_EQ(S_OK, filter.QueryInterface(sink));
    ASSERT_EQ(S_OK, sink->SetFileName(L"C:\\out.wmv", nullptr));
    LPOLESTR name = nullptr;
    ASSERT_EQ(S_OK, sink->GetCurFile(&name, nullptr));
    EXPECT_STREQ(L"C:\\out.wmv", name);
    // GetCurFile allocates the name with the COM task allocator, and the caller frees it.
    CoTaskMemFree(name);

    EXPECT_EQ(S_OK, config->SetIndexMode(FALSE));
    EXPECT_EQ(S_OK, config->SetParam(AM_CONFIGASFWRITER_PARAM_MULTIPASS, TRUE, 0));
    // Starts at 0, so the 1 below can only have come from the filter.
    DWORD multipass = 0;
    config->GetParam(AM_CONFIGASFWRITER_PARAM_MULTIPASS, &multipass, nullptr);
    EXPECT_EQ(1u, multipass);

    // The header attributes are the writer's, reached as a service.
    ComPtr<IServiceProvider> provider;
    ASSERT_EQ(S_OK, filter.QueryInterface(provider));
    ComPtr<IWMWriterAdvanced2> advanced;
    // The service is asked for one interface, and the header attributes are then queried from that
    // same object.
    ASSERT_EQ(S_OK, provider->QueryService(IID_IWMWriterAdvanced2, IID_IWMWriterAdvanced2, advanced.OutVoid()));
    ComPtr<IWMHeaderInfo3> header;
    EXPECT_EQ(S_OK, advanced.QueryInterface(header));

    // Running unconnected fails.
    EXPECT_EQ(VFW_E_NOT_CONNECTED, filter->Pause());
}

// The size is put into the profile text itself, so that BeginWriting meets it without any input
// type being set.
TEST_F(WmvCore, WriterRefusesAFrameSizeItsEncoderCannotTake)
{
    std::wstring text = ReadProfile(L"ScreenHigh.prx");
    size_t at = text.find(L"biwidth=\"0\" biheight=\"0\"");
    ASSERT_NE(at, std::wstring::npos);
    // 24 is the length of the text searched for: 11 characters for the width, a space and 12 for
    // the height.
    text.replace(at, 24, L"biwidth=\"8\" biheight=\"8\"");
    ComPtr<IWMProfile> profile;
    // Loading accepts 8 by 8, so the refusal has to come from the writer.
    ASSERT_EQ(S_OK, Manager()->LoadProfileByData(text.c_str(), profile.Out()));
    ComPtr<IWMWriter> writer;
    ASSERT_EQ(S_OK, Core().Get<PFN_WMCreateWriter>("WMCreateWriter")(nullptr, writer.Out()));
    ASSERT_EQ(S_OK, writer->SetProfile(profile));
    std::wstring out = TempFile(L"kv-tiny.wmv");
    ASSERT_EQ(S_OK, writer->SetOutputFilename(out.c_str()));
    // The name and the profile were both accepted, so the size is only refused when writing
    // begins.
    EXPECT_EQ(NS_E_FILE_INIT_FAILED, writer->BeginWriting());
    // A failed start must leave no file behind.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(out.c_str()));
}
