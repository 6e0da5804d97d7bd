// The FLV/SWF engine as the program reaches it: TVE3COM.DLL loaded by its full path, the
// object made through DllGetClassObject without registration, its settings and presets
// (the shipped ones and damaged ones), what it tells of a file, a background encoding with
// a rising percentage, its abort, its result and text, and the dispatch interface.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "TestAvi.h"
#include "tve3com.h"

#ifndef KV_PRESETS_DIR
#error "KV_PRESETS_DIR names the shipped presets"
#endif

namespace
{

// The folder of the running test program, without a trailing backslash; the DLL is expected beside
// it.
std::wstring Folder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.rfind(L'\\'));
}

// Holds the DLL and one engine object for a test. If any step of the creation fails, tve stays
// null, and SetUp reports that.
struct Engine {
    // Member initializers run in order before the constructor body, so the module is loaded when
    // GetProcAddress looks for the export.
    HMODULE module = LoadLibraryW((Folder() + L"\\TVE3COM.DLL").c_str());
    ITVE* tve = nullptr;
    Engine()
    {
        typedef HRESULT(WINAPI * GetClass)(REFCLSID, REFIID, void**);
        auto get = reinterpret_cast<GetClass>(GetProcAddress(module, "DllGetClassObject"));
        IClassFactory* factory = nullptr;
        if (get && SUCCEEDED(get(CLSID_TVE, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
            // Asks the factory directly, with no outer object and no registry lookup. The factory
            // is released at once, as the object holds its own references.
            factory->CreateInstance(nullptr, IID_ITVE, reinterpret_cast<void**>(&tve));
            factory->Release();
        }
    }
    ~Engine()
    {
        // The object goes before the library, because the code of its Release lies in the DLL.
        if (tve)
            tve->Release();
        if (module)
            FreeLibrary(module);
    }
};

// Owns a BSTR for the length of a call: a temporary in an argument list lives until the full
// expression ends, so the text is freed after the callee has returned.
struct Bstr {
    BSTR text;
    explicit Bstr(const std::wstring& s) : text(SysAllocString(s.c_str())) {}
    ~Bstr() { SysFreeString(text); }
    operator BSTR() const { return text; }
};

// Takes over the BSTR an engine getter handed out and frees it, so the caller must not use it
// again. A null BSTR counts as an empty string.
std::wstring Text(BSTR text)
{
    std::wstring s = text ? text : L"";
    SysFreeString(text);
    return s;
}

// A file of this process in the temporary folder: the suite's cases run as processes side by
// side, and one's source must not go while another reads it.
std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + std::to_string(GetCurrentProcessId()) + "-" + name;
}

// Widens char by char without a code page, which is right for ASCII text only.
std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

std::wstring Preset(const wchar_t* name)
{
    std::string folder = KV_PRESETS_DIR;
    return Wide(folder) + L"\\" + name;
}

// Waits for the end of an encoding; the percentages read meanwhile.
std::vector<float> WaitDone(ITVE* tve, int stopAfter = -1)
{
    std::vector<float> seen;
    // Gives up after 3000 rounds of 10 ms, at least 30 seconds, so a hung engine fails the checks
    // that follow instead of blocking the suite.
    for (int round = 0; round < 3000; ++round) {
        LONG encoding = 0;
        tve->get_EncodeAsyncIsEncoding(&encoding);
        if (!encoding)
            break;
        float percent = 0;
        tve->get_EncodeAsyncPercentage(&percent);
        seen.push_back(percent);
        // Aborts once, when the stopAfter-th reading has been taken, then keeps polling until the
        // engine reports its end. The default of -1 never aborts.
        if (stopAfter >= 0 && static_cast<int>(seen.size()) == stopAfter)
            tve->EncodeAsyncAbort();
        Sleep(10);
    }
    return seen;
}

} // namespace

class TurbineEngine : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One source serves all cases of the suite, which only read it: 100 frames, at the 10
        // frames a second that the information test expects.
        s_source = TempPath("kv-tve-source.avi");
        ASSERT_TRUE(WriteTestAvi(s_source, 100));
    }
    static void TearDownTestSuite() { DeleteFileA(s_source.c_str()); }
    void SetUp() override
    {
        CoInitialize(nullptr);
        ASSERT_TRUE(m_engine.tve) << "no engine object";
    }
    void TearDown() override { CoUninitialize(); }

    Engine m_engine;
    static std::string s_source;
};
std::string TurbineEngine::s_source;

TEST_F(TurbineEngine, PresetsSetTheirGroupsAndDamagedOnesChangeNothing)
{
    ITVE* tve = m_engine.tve;
    // The mask has the video, audio and output bits set, so every group of the preset applies.
    ASSERT_EQ(S_OK, tve->LoadSettings(Bstr(Preset(L"HighQuality.settings")), nullptr, 0x7FFFFFFF));
    LONG bitRate = 0, channels = 0, mp3 = 0;
    tve->get_VideoBitRate(&bitRate);
    tve->get_AudioChannels(&channels);
    tve->get_AudioMP3BitRate(&mp3);
    EXPECT_EQ(800000, bitRate);
    EXPECT_EQ(2, channels);
    EXPECT_EQ(128000, mp3);

    // Only the video group of another preset.
    ASSERT_EQ(S_OK, tve->LoadSettings(Bstr(Preset(L"LowQuality.settings")), nullptr, 1));
    tve->get_VideoBitRate(&bitRate);
    tve->get_AudioChannels(&channels);
    EXPECT_EQ(200000, bitRate);
    EXPECT_EQ(2, channels) << "the sound group was not asked for";

    // Each text fails in its own way: no content, a number below its range, an unknown method, a
    // word for a number, a wrong root and an unclosed element. The last holds a valid bit rate of
    // 400000, which would show if it were applied.
    const char* damaged[] = {
        "",
        "<preset name=\"x\"><video bitrate=\"-5\"/></preset>",
        "<preset name=\"x\"><video method=\"VP6\"/></preset>",
        "<preset name=\"x\"><audio channels=\"two\"/></preset>",
        "<settings name=\"x\"/>",
        "<preset name=\"x\"><video bitrate=\"400000\"></preset>",
    };
    for (const char* text : damaged) {
        std::string path = TempPath("kv-damaged.settings");
        FILE* file = fopen(path.c_str(), "wb");
        fputs(text, file);
        fclose(file);
        EXPECT_EQ(E_INVALIDARG, tve->LoadSettings(Bstr(Wide(path)), nullptr, 0x7FFFFFFF)) << text;
        // Still the 200000 of the low-quality preset, so a refused file has changed nothing.
        tve->get_VideoBitRate(&bitRate);
        EXPECT_EQ(200000, bitRate) << text;
        DeleteFileA(path.c_str());
    }
    EXPECT_EQ(E_INVALIDARG, tve->LoadSettings(Bstr(L"C:\\no\\such.settings"), nullptr, 0x7FFFFFFF));

    ASSERT_EQ(S_OK, tve->Reset());
    tve->get_VideoBitRate(&bitRate);
    EXPECT_EQ(400000, bitRate);
    EXPECT_EQ(L"CBR", Text([&] {
                  BSTR b = nullptr;
                  tve->get_VideoMethod(&b);
                  return b;
              }()));
    // One above the highest accepted value, 5; the setters refuse what a preset may not hold
    // either.
    EXPECT_EQ(E_INVALIDARG, tve->put_AudioADPCMBits(6));
}

TEST_F(TurbineEngine, InformationOfAFile)
{
    ITVE* tve = m_engine.tve;
    double value = 0;
    EXPECT_EQ(E_FAIL, tve->get_InfoGet(Bstr(L"videoWidth"), &value)) << "nothing open";
    // The value began as 0, so -1 shows that the failing call wrote it.
    EXPECT_EQ(-1, value);
    ASSERT_EQ(S_OK, tve->InfoOpen(Bstr(Wide(s_source))));
    struct Case {
        const wchar_t* name;
        // The duration is in milliseconds: 100 frames at 10 a second make 10000.
        double value;
    } cases[] = {{L"videoFrameRate", 10}, {L"videoWidth", 160},          {L"videoHeight", 120},    {L"hasAudio", 1},
                 {L"duration", 10000},    {L"audioSamplingRate", 22050}, {L"videoFrameCount", 100}};
    for (const Case& c : cases) {
        ASSERT_EQ(S_OK, tve->get_InfoGet(Bstr(c.name), &value)) << c.name;
        EXPECT_DOUBLE_EQ(c.value, value) << c.name;
    }
    // With a file open, an unknown name is a bad argument, unlike the E_FAIL when nothing is open.
    EXPECT_EQ(E_INVALIDARG, tve->get_InfoGet(Bstr(L"colour"), &value));
    EXPECT_EQ(-1, value);
    tve->InfoClose();
    EXPECT_EQ(E_FAIL, tve->InfoOpen(Bstr(L"C:\\no\\such.avi")));
}

TEST_F(TurbineEngine, EncodingRisesToItsEndAndAbortStopsIt)
{
    ITVE* tve = m_engine.tve;
    std::string out = TempPath("kv-tve-out.flv");
    // Removes any leftover, so that the file found at the end comes from this encoding.
    DeleteFileA(out.c_str());
    tve->Reset();
    tve->SetOutputFile(Bstr(Wide(out)));
    ASSERT_EQ(S_OK, tve->EncodeAsync(Bstr(Wide(s_source)), 0, -1, 1, 1, 1));
    std::vector<float> seen = WaitDone(tve);
    // Starts at the second reading; an encoding that ends before the first poll leaves the list
    // empty and the loop does nothing.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]) << "the percentage never falls";
    float last = 0;
    tve->get_EncodeAsyncPercentage(&last);
    EXPECT_EQ(100.0f, last);
    // Starts at a value that is no result code, so the 0 checked below must come from the engine.
    LONG result = -1;
    tve->get_EncodeAsyncResult(&result);
    EXPECT_EQ(0, result);
    BSTR text = nullptr;
    tve->get_EncodeAsyncResultString(&text);
    EXPECT_EQ(L"", Text(text));
    EXPECT_EQ(S_OK, tve->EncodeFlush());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(out.c_str()));
    DeleteFileA(out.c_str());

    // Stopped: the engine ends, says so, and leaves no file.
    tve->put_VideoMethod(Bstr(L"Screen1"));
    // The output path set earlier still applies, and the finished file was deleted above, so the
    // later check for no file speaks of this run alone.
    ASSERT_EQ(S_OK, tve->EncodeAsync(Bstr(Wide(s_source)), 0, -1, 1, 1, 1));
    // Aborts at the first reading, so the encoding must still be running then for the result to be
    // 5, TVE_ERROR_ABORTED.
    WaitDone(tve, 1);
    tve->get_EncodeAsyncResult(&result);
    EXPECT_EQ(5, result);
    tve->get_EncodeAsyncResultString(&text);
    EXPECT_EQ(L"Encoding aborted", Text(text));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(out.c_str()));

    // A source that is not there: a result and its text.
    ASSERT_EQ(S_OK, tve->EncodeAsync(Bstr(L"C:\\no\\such.avi"), 0, -1, 1, 1, 1));
    WaitDone(tve);
    tve->get_EncodeAsyncResult(&result);
    EXPECT_EQ(1, result);
    tve->get_EncodeAsyncResultString(&text);
    EXPECT_EQ(L"Cannot open the source file", Text(text));
}

TEST_F(TurbineEngine, DispatchInterfaceReachesTheProperties)
{
    ITVE* tve = m_engine.tve;
    // A value other than the default 400000, so reading it back through Invoke proves that both
    // routes reach the same setting.
    tve->put_VideoBitRate(123000);
    OLECHAR name[] = L"VideoBitRate";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    ASSERT_EQ(S_OK, tve->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
    // The number is part of the interface, as callers may bind to it without asking for the name.
    EXPECT_EQ(27, id);
    DISPPARAMS none = {};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(S_OK, tve->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(123000, result.lVal);

    OLECHAR method[] = L"VideoMethod";
    names[0] = method;
    ASSERT_EQ(S_OK, tve->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(L"Screen1");
    // A property put passes its new value as a named argument with this reserved id; the 1, 1
    // below are one argument in all and one named.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS args = {&value, &put, 1, 1};
    ASSERT_EQ(S_OK, tve->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &args, nullptr, nullptr, nullptr));
    // The caller keeps ownership of the arguments of Invoke, so the string is freed here. The
    // setting is read afterwards and must not depend on it.
    VariantClear(&value);
    BSTR text = nullptr;
    tve->get_VideoMethod(&text);
    EXPECT_EQ(L"Screen1", Text(text));
}
