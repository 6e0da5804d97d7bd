// The codec catalogues and their state blocks over the test prefix's compressors (the test
// codecs of tests/equipment/testcodecs, Wine's Video for Windows drivers), through the system
// device enumerator and real COM objects.
#include "codecs_fixture.h"
#include "strstream.h"

#include "EngineMessages.h"

#include <gtest/gtest.h>

#include <dmo.h>

#include <cstring>

namespace
{

// The persist codec's class under another friendly name in the video compressor category,
// for the length of a test.
class TemporaryCompressor
{
public:
    // pszName also goes in as the instance name, which keys the entry inside the category. With
    // null there, the class id would be the key, and two temporaries of this one class would
    // overwrite each other.
    explicit TemporaryCompressor(const wchar_t* pszName) : m_name(pszName)
    {
        HRESULT hr = m_mapper.CoCreate(CLSID_FilterMapper2, IID_IFilterMapper2);
        if (SUCCEEDED(hr)) {
            REGFILTER2 info = {};
            info.dwVersion = 1;
            info.dwMerit = MERIT_DO_NOT_USE;
            hr = m_mapper->RegisterFilter(CLSID_KvTestPersistCodec, pszName, nullptr, &CLSID_VideoCompressorCategory,
                                          pszName, &info);
        }
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(S_OK, hr);
    }
    // Removing the entry takes the same category, instance and class it was registered with, hence
    // the kept copy of the name. The mapper is null if its creation failed, and then nothing was
    // registered.
    ~TemporaryCompressor()
    {
        if (m_mapper)
            m_mapper->UnregisterFilter(&CLSID_VideoCompressorCategory, m_name.c_str(), CLSID_KvTestPersistCodec);
    }

private:
    ComPtr<IFilterMapper2> m_mapper;
    std::wstring m_name;
};

// {6E0B6A10-3C1F-4E2A-9B41-7D2C5A8E1F20}: a class nobody serves, listed as a video encoder
// DMO for the length of a test (the catalogue lists it without making it).
const CLSID CLSID_ListedDmo = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x20}};

class TemporaryDmo
{
public:
    TemporaryDmo()
    {
        // The cast is there because DMORegister takes a non-const name. Zero counts with null
        // arrays register the entry without any media types.
        EXPECT_EQ(S_OK, DMORegister(const_cast<LPWSTR>(L"Kestrova Listed DMO"), CLSID_ListedDmo,
                                    DMOCATEGORY_VIDEO_ENCODER, 0, 0, nullptr, 0, nullptr));
    }
    ~TemporaryDmo() { DMOUnregister(CLSID_ListedDmo, DMOCATEGORY_VIDEO_ENCODER); }
};

// A hidden window of this thread: the application's main window for a test, or a parent.
class TestWindow
{
public:
    // Without WS_VISIBLE the popup never shows. It belongs to the creating thread, so messages
    // posted to it wait in the queue that CountPosted reads.
    TestWindow() : m_hWnd(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 100, NULL, NULL, NULL, NULL)) {}
    ~TestWindow() { DestroyWindow(m_hWnd); }
    // A copy would destroy the same window a second time.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

CWinApp g_app("codecs test");

// The application's main window for the length of a test.
class MainWindowScope
{
public:
    MainWindowScope()
    {
        m_main.Attach(m_window.Get());
        g_app.m_pMainWnd = &m_main;
    }
    // The pointer goes first, so the application never refers to a CWnd without a handle.
    // Detaching then leaves m_window as the sole owner, and its destructor destroys the window.
    ~MainWindowScope()
    {
        g_app.m_pMainWnd = nullptr;
        m_main.Detach();
    }

    HWND Get() const { return m_window.Get(); }

private:
    // Declared before m_main so that it is built first and destroyed last; the wrapper never
    // outlives the window it was attached to.
    TestWindow m_window;
    CWnd m_main;
};

// Counts by removing: the filter has the same lower and upper bound, so other messages stay
// queued, and a second call sees just what was posted since the first.
int CountPosted(HWND hWnd, UINT message)
{
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, hWnd, message, message, PM_REMOVE))
        ++count;
    return count;
}

class CodecCatalogue : public ::testing::Test
{
protected:
    // As a fixture member it is destroyed after the test body has returned, so COM stays
    // initialised while the body's catalogues, filters and streams release their interfaces.
    ComScope m_com;
};

} // namespace

TEST(CodecKind, FromTheDisplayNamePrefix)
{
    // The prefix is compared without regard to case, and its closing colon is part of it:
    // "@device:sw" alone is unknown, while "@Device:Cm:x" is enough for a VFW codec. Empty and
    // null names are unknown as well.
    const struct {
        const wchar_t* name;
        int kind;
    } cases[] = {
        {L"@device:dmo:{6E0B6A10-3C1F-4E2A-9B41-7D2C5A8E1F20}{33D9A760-90C8-11D0-BD43-00A0C911CE86}", CODEC_KIND_DMO},
        {L"@device:sw:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\{6E0B6A10-3C1F-4E2A-9B41-7D2C5A8E1F01}",
         CODEC_KIND_DSHOW},
        {L"@DEVICE:SW:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\x", CODEC_KIND_DSHOW},
        {L"@device:cm:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\cvid", CODEC_KIND_VFW},
        {L"@Device:Cm:x", CODEC_KIND_VFW},
        {L"@device:pnp:\\\\?\\usb#vid", CODEC_KIND_UNKNOWN},
        {L"@device:sw", CODEC_KIND_UNKNOWN},
        {L"", CODEC_KIND_UNKNOWN},
        {nullptr, CODEC_KIND_UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? CString(c.name) : CString("(null)"));
        EXPECT_EQ(c.kind, CodecKindFromDisplayName(c.name));
    }
}

TEST_F(CodecCatalogue, VideoListsEveryKindOfCompressorUnbound)
{
    // Registered before Load, since the catalogue is a snapshot taken by that call.
    TemporaryDmo dmo;
    CDSVideoCodecs codecs;
    EXPECT_EQ(-1, codecs.m_nDefault);
    ASSERT_TRUE(codecs.Load());

    EXPECT_GE(IndexOf(codecs, "Kestrova Listed DMO", CODEC_KIND_DMO), 0);
    EXPECT_GE(IndexOf(codecs, KVTEST_PERSIST_CODEC, CODEC_KIND_DSHOW), 0);
    EXPECT_GE(IndexOf(codecs, "Cinepak Video codec", CODEC_KIND_VFW), 0);
    // A driver with a filter of its own is listed twice under Wine: the filter first.
    int filter = IndexOf(codecs, KVTEST_VFW_CODEC);
    // Without a kind, IndexOf gives the first entry of that name, so the two checks below pin both
    // the kind of the first entry and the order of the pair.
    ASSERT_GE(filter, 0);
    EXPECT_EQ(CODEC_KIND_DSHOW, codecs.m_codecs[filter].nType);
    EXPECT_GT(IndexOf(codecs, KVTEST_VFW_CODEC, CODEC_KIND_VFW), filter);
    for (INT_PTR i = 0; i < codecs.m_codecs.GetSize(); ++i) {
        // Loading keeps a moniker per entry and creates no filter; GetCodec binds it later. This
        // is why a listed class that nobody serves does no harm here.
        EXPECT_TRUE(codecs.m_codecs[i].pMoniker);
        EXPECT_FALSE(codecs.m_codecs[i].pFilter);
        EXPECT_FALSE(codecs.m_codecs[i].bConfigured);
    }
    // Neither the screen codec nor "Microsoft Video 1" is installed: the first entry.
    EXPECT_EQ(0, codecs.m_nDefault);

    codecs.Clear();
    EXPECT_EQ(0, codecs.m_codecs.GetSize());
}

TEST_F(CodecCatalogue, VideoDefaultIsTheScreenCodecThenMicrosoftVideo1)
{
    const struct {
        // In the first case both names are present, with the screen codec registered last, and it
        // still wins. The second case has the other name alone, in capitals, so the match must
        // ignore case.
        std::vector<const wchar_t*> installed;
        const char* expected;
    } cases[] = {
        {{L"Microsoft Video 1", L"qv screen capture codec"}, "qv screen capture codec"},
        {{L"MICROSOFT VIDEO 1"}, "MICROSOFT VIDEO 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Held by pointer because a growing vector would otherwise copy the objects, and
        // destroying the old ones would unregister the names. Declared inside the loop so that the
        // first case's screen codec is gone before the second case loads.
        std::vector<std::unique_ptr<TemporaryCompressor>> installed;
        for (const wchar_t* name : c.installed)
            installed.emplace_back(new TemporaryCompressor(name));
        CDSVideoCodecs codecs;
        ASSERT_TRUE(codecs.Load());
        // Without this check, a missing name would give -1 and could equal an unset default of -1
        // below.
        ASSERT_GE(IndexOf(codecs, c.expected), 0);
        EXPECT_EQ(IndexOf(codecs, c.expected), codecs.m_nDefault);
    }
}

TEST_F(CodecCatalogue, AudioDefaultIsPcmAndTheDisabledListLeavesCodecsOut)
{
    CDSAudioCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    int pcm = IndexOf(codecs, KVTEST_PCM_CODEC);
    ASSERT_GE(pcm, 0);
    EXPECT_EQ(pcm, codecs.m_nDefault);
    EXPECT_TRUE(codecs.Configure(pcm, NULL)); // no property pages: nothing shown

    // Disabled twice, enabled once: off the list again.
    EnableAudioCodec("pcm", FALSE);
    // The list ignores case, so this is the same codec again. One enabling call must undo both,
    // whatever the spelling used.
    EnableAudioCodec("Pcm", FALSE);
    EXPECT_TRUE(IsAudioCodecDisabled("PCM"));
    // A separate catalogue sees the change, so the disabled list is shared state outside the
    // catalogue objects. It has to be restored before the test ends, or later tests would miss the
    // codec.
    CDSAudioCodecs without;
    ASSERT_TRUE(without.Load());
    EXPECT_EQ(-1, IndexOf(without, KVTEST_PCM_CODEC));
    EnableAudioCodec("PCM", TRUE);
    EXPECT_FALSE(IsAudioCodecDisabled("pcm"));
    // Loading again replaces the earlier contents.
    ASSERT_TRUE(codecs.Load());
    EXPECT_GE(IndexOf(codecs, KVTEST_PCM_CODEC), 0);
}

TEST_F(CodecCatalogue, EmptyCatalogueReportsDefaultZero)
{
    // "PCM" is the test prefix's only audio compressor.
    EnableAudioCodec(KVTEST_PCM_CODEC, FALSE);
    CDSAudioCodecs codecs;
    // EXPECT rather than ASSERT: an early return here would skip the next line and leave the codec
    // disabled for the tests that follow.
    EXPECT_TRUE(codecs.Load());
    EnableAudioCodec(KVTEST_PCM_CODEC, TRUE);
    // Enabling the codec again does not alter a catalogue that is already loaded.
    EXPECT_EQ(0, codecs.m_codecs.GetSize());
    // Zero is not a valid index here, so callers must look at the size before using the default.
    // Configure(0) accordingly returns FALSE below.
    EXPECT_EQ(0, codecs.m_nDefault);
    IBaseFilter* pFilter = nullptr;
    EXPECT_EQ(E_INVALIDARG, codecs.GetCodecByName(KVTEST_PCM_CODEC, &pFilter));
    EXPECT_FALSE(codecs.Configure(0, NULL));
}

TEST_F(CodecCatalogue, GetCodecBindsOnceAndByNameWithoutRegardToCase)
{
    CDSVideoCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    int persist = IndexOf(codecs, KVTEST_PERSIST_CODEC);
    ASSERT_GE(persist, 0);
    ComPtr<IBaseFilter> first, second;
    ASSERT_EQ(S_OK, codecs.GetCodec(persist, first.Out()));
    ASSERT_EQ(S_OK, codecs.GetCodecByName("kestrova test PERSIST codec", second.Out()));
    // The first call stores the filter in its entry and the second returns that same object.
    // Settings made through one pointer are therefore the ones that a later save through the
    // catalogue finds.
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first.Get(), codecs.m_codecs[persist].pFilter.Get());
    EXPECT_TRUE(IsEqualCLSID(CLSID_KvTestPersistCodec, FilterClassOf(first)));

    ComPtr<IBaseFilter> none;
    EXPECT_EQ(E_INVALIDARG, codecs.GetCodecByName("No Such Codec", none.Out()));
    EXPECT_FALSE(none);
    // Both ends of the range are tried: -1 and one past the last entry.
    EXPECT_FALSE(codecs.Configure(-1, NULL));
    EXPECT_FALSE(codecs.Configure(static_cast<int>(codecs.m_codecs.GetSize()), NULL));
    // A bad index makes GetCodec throw, whereas an unknown name comes back from GetCodecByName as
    // E_INVALIDARG. The exception is caught by pointer and must be released with Delete, which
    // EXPECT_THROW would not do.
    bool thrown = false;
    try {
        codecs.GetCodec(static_cast<int>(codecs.m_codecs.GetSize()), none.Out());
    } catch (CInvalidArgException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST_F(CodecCatalogue, FillComboBoxOnARealComboBox)
{
    TestWindow parent;
    CComboBox combo;
    ASSERT_TRUE(combo.Attach(
        CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, parent.Get(), NULL, NULL, NULL)));
    // A leftover row that filling must clear; otherwise the count below would be one too high.
    combo.AddString("left over");

    CDSVideoCodecs video;
    ASSERT_TRUE(video.Load());
    ASSERT_TRUE(video.FillComboBox(&combo));
    ASSERT_EQ(video.m_codecs.GetSize(), combo.GetCount());
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        EXPECT_EQ(video.m_codecs[i].strName, text);
        // The item data carries the catalogue index. The box has no CBS_SORT style, so rows keep
        // catalogue order and row i stands for entry i.
        EXPECT_EQ(static_cast<DWORD_PTR>(i), combo.GetItemData(i));
    }
    EXPECT_EQ(video.m_nDefault, combo.GetCurSel());
    EXPECT_TRUE(combo.IsWindowEnabled());

    // One entry: shown, but nothing to choose.
    CDSAudioCodecs audio;
    ASSERT_TRUE(audio.Load());
    ASSERT_EQ(1, audio.m_codecs.GetSize());
    // The same box is reused while enabled, so this shows that filling it with a single entry
    // disables it.
    ASSERT_TRUE(audio.FillComboBox(&combo));
    EXPECT_EQ(1, combo.GetCount());
    EXPECT_EQ(0, combo.GetCurSel());
    EXPECT_FALSE(combo.IsWindowEnabled());
    // Detached first, so that the wrapper no longer holds a handle to a destroyed window.
    DestroyWindow(combo.Detach());
}

TEST_F(CodecCatalogue, PcmStateBlockIsItsNameExactly)
{
    CDSAudioCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    int pcm = IndexOf(codecs, KVTEST_PCM_CODEC);
    ASSERT_GE(pcm, 0);
    // Four bytes of flag and padding, then the count 3 as a little-endian DWORD, then three
    // characters with no terminator: 4 + 4 + 3 = 11 bytes. Nothing follows, as this codec has no
    // state to add.
    const Bytes expected = {0, 0, 0, 0, 3, 0, 0, 0, 'P', 'C', 'M'};
    EXPECT_EQ(expected, SaveBlock(codecs, pcm));

    CDSAudioCodecs fresh;
    ASSERT_TRUE(fresh.Load());
    EXPECT_EQ(pcm, fresh.ReadState(expected.data(), static_cast<DWORD>(expected.size())));
}

TEST_F(CodecCatalogue, CountedNamesAsTheyAreRead)
{
    // The raw UTF-16 bytes without the terminator, two per character: L"PCM" gives 6 bytes.
    auto wide = [](const wchar_t* text) {
        const BYTE* p = reinterpret_cast<const BYTE*>(text);
        return Bytes(p, p + 2 * wcslen(text));
    };
    // The count is in characters, not bytes: "Wave" has count 4 and takes 8 bytes, and a UTF-16
    // count of 3 with 5 bytes behind it is cut short. A count of 0xFFFFFFFF must end as an
    // end-of-file error too. Bytes after the name are no error; they are where a codec's state
    // would be.
    const struct {
        const char* label;
        Bytes block;
        HRESULT hr;
        const char* name;
        bool pcm; // the audio catalogue finds "PCM" by it
    } cases[] = {
        {"8-bit", NameBlock("PCM"), S_OK, "PCM", true},
        {"UTF-16", Header(1, 3) + wide(L"PCM"), S_OK, "PCM", true},
        {"UTF-16, count 4", Header(1, 4) + wide(L"Wave"), S_OK, "Wave", false},
        {"padding ignored", Header(0, 3, 0xFF) + Bytes{'P', 'C', 'M'}, S_OK, "PCM", true},
        {"other flags are 8-bit", Header(7, 3) + Bytes{'P', 'C', 'M'}, S_OK, "PCM", true},
        {"rest of the block ignored", NameBlock("PCM") + Bytes{1, 2, 3}, S_OK, "PCM", true},
        {"case matters", NameBlock("pcm"), S_OK, "pcm", false},
        {"empty name", Header(0, 0), S_OK, "", false},
        {"header cut short", Bytes{0, 0, 0, 0, 3, 0, 0}, HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "", false},
        {"characters cut short", Header(0, 4) + Bytes{'P', 'C', 'M'}, HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "", false},
        {"UTF-16 cut short", Header(1, 3) + Bytes{'P', 0, 'C', 0, 'M'}, HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "",
         false},
        {"count beyond any stream", Header(1, 0xFFFFFFFF) + NameBlock("PCM"), HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "",
         false},
        {"nothing", Bytes(), HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "", false},
    };
    CDSAudioCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    const int pcm = IndexOf(codecs, KVTEST_PCM_CODEC);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ComPtr<IStream> stream;
        ASSERT_EQ(S_OK, CreateStreamOnHGlobal(NULL, TRUE, stream.Out()));
        if (!c.block.empty()) {
            ASSERT_EQ(S_OK, stream->Write(c.block.data(), static_cast<ULONG>(c.block.size()), nullptr));
        }
        LARGE_INTEGER zero = {};
        // Writing leaves the position at the end; without going back, each read would report end
        // of file.
        stream->Seek(zero, STREAM_SEEK_SET, nullptr);
        // Starts non-empty so that the failing cases prove the string is cleared, not just left
        // alone.
        CString name("was here");
        EXPECT_EQ(c.hr, LoadStringFromStream(stream, name));
        EXPECT_STREQ(c.name, name);
        // The same bytes go through the catalogue. "pcm" reads well as a string yet finds no
        // codec, because ReadState compares names exactly, unlike GetCodecByName.
        EXPECT_EQ(c.pcm ? pcm : -1, codecs.ReadState(c.block.data(), static_cast<DWORD>(c.block.size())));
    }
}

TEST_F(CodecCatalogue, EmptyNameWritesOnlyTheHeader)
{
    ComPtr<IStream> stream;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(NULL, TRUE, stream.Out()));
    ASSERT_EQ(S_OK, SaveStringToStream(stream, CString()));
    // Written straight after the empty name, so a stray terminator or padding byte from the first
    // call would shift this one and show in the comparison.
    ASSERT_EQ(S_OK, SaveStringToStream(stream, CString("Cinepak Video codec")));
    HGLOBAL hMemory = NULL;
    ASSERT_EQ(S_OK, GetHGlobalFromStream(stream, &hMemory));
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER end = {};
    // The length comes from the stream position, because the memory block behind the stream may be
    // larger than what was written. The stream owns that block (TRUE at creation), so it is not
    // freed here.
    stream->Seek(zero, STREAM_SEEK_END, &end);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hMemory));
    Bytes written(p, p + end.QuadPart);
    GlobalUnlock(hMemory);
    EXPECT_EQ(Header(0, 0) + NameBlock("Cinepak Video codec"), written);
}

TEST_F(CodecCatalogue, PersistedCodecStateRoundTrip)
{
    CDSVideoCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    int persist = IndexOf(codecs, KVTEST_PERSIST_CODEC);
    ASSERT_GE(persist, 0);
    ASSERT_EQ(S_OK, SetPersistQuality(codecs, persist, 77));

    // Name, the object's class, then its own data.
    const Bytes block = SaveBlock(codecs, persist);
    // With the 27-character name this is 8 + 27 + 16 + 4 + 4 = 59 bytes: header, name, class id,
    // the codec's tag and its quality.
    const Bytes expected =
        NameBlock(KVTEST_PERSIST_CODEC) + GuidBytes(CLSID_KvTestPersistCodec) + Bytes{'K', 'V', 'P', 'Q'} + Dword(77);
    EXPECT_EQ(expected, block);

    CDSVideoCodecs fresh;
    ASSERT_TRUE(fresh.Load());
    ASSERT_EQ(persist, fresh.ReadState(block.data(), static_cast<DWORD>(block.size())));
    EXPECT_TRUE(fresh.m_codecs[persist].bConfigured);
    EXPECT_EQ(77, PersistQuality(fresh.m_codecs[persist].pFilter));
    // Saving what was just read must give identical bytes, so repeated loading and saving does not
    // change a stored block.
    EXPECT_EQ(block, SaveBlock(fresh, persist));
}

TEST_F(CodecCatalogue, PersistedStateOfAnotherClassIsRefused)
{
    const CLSID other = CLSID_KvTestPersistTwin; // served, loadable, and not the catalogued codec
    // The data is well formed and holds 99, so if the twin were created or its data applied, the
    // class or quality checks below would show it.
    const Bytes block = NameBlock(KVTEST_PERSIST_CODEC) + GuidBytes(other) + Bytes{'K', 'V', 'P', 'Q'} + Dword(99);
    CDSVideoCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    int persist = IndexOf(codecs, KVTEST_PERSIST_CODEC);
    ASSERT_GE(persist, 0);
    // The codec is still the one chosen, with its defaults and its own class.
    EXPECT_EQ(persist, codecs.ReadState(block.data(), static_cast<DWORD>(block.size())));
    const VideoCodec& codec = codecs.m_codecs[persist];
    // The refused state leaves the entry unconfigured although its filter has been created.
    EXPECT_FALSE(codec.bConfigured);
    ASSERT_TRUE(codec.pFilter);
    EXPECT_TRUE(IsEqualCLSID(CLSID_KvTestPersistCodec, FilterClassOf(codec.pFilter)));
    EXPECT_EQ(KVTEST_DEFAULT_QUALITY, PersistQuality(codec.pFilter));
}

TEST_F(CodecCatalogue, DriverStateRoundTripOfAnySize)
{
    const struct {
        const char* name;
        DWORD size;
    } cases[] = {
        {KVTEST_VFW_CODEC, KVTEST_SMALL_STATE_SIZE},
        {KVTEST_VFW_LARGE_CODEC, KVTEST_LARGE_STATE_SIZE}, // over 512 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDSVideoCodecs codecs;
        ASSERT_TRUE(codecs.Load());
        // The kind is given because a driver may also be listed as a VFW entry of the same name,
        // and this test wants the filter.
        int vfw = IndexOf(codecs, c.name, CODEC_KIND_DSHOW);
        ASSERT_GE(vfw, 0);
        // Never configured: the name alone, the codec starts with its defaults.
        EXPECT_EQ(NameBlock(c.name), SaveBlock(codecs, vfw));

        {
            // The variable supplies the test driver's answer to its configuration dialog, here 33.
            // The braces end its life before the saving and reading that follow.
            ScopedEnv answer(KVTEST_CONFIGURE_ANSWER, "33");
            EXPECT_TRUE(codecs.Configure(vfw, NULL));
        }
        EXPECT_TRUE(codecs.m_codecs[vfw].bConfigured);
        const Bytes block = SaveBlock(codecs, vfw);
        // Driver state follows the name directly, with no class id between them, unlike a
        // persisted codec's block.
        EXPECT_EQ(NameBlock(c.name) + DriverState(c.size, 33), block);

        CDSVideoCodecs fresh;
        ASSERT_TRUE(fresh.Load());
        ASSERT_EQ(vfw, fresh.ReadState(block.data(), static_cast<DWORD>(block.size())));
        EXPECT_TRUE(fresh.m_codecs[vfw].bConfigured);
        EXPECT_EQ(block, SaveBlock(fresh, vfw));

        // Configured again: through the installed driver, from the state that was set.
        {
            ScopedEnv answer(KVTEST_CONFIGURE_ANSWER, "61");
            EXPECT_TRUE(fresh.Configure(vfw, NULL));
        }
        EXPECT_EQ(NameBlock(c.name) + DriverState(c.size, 61), SaveBlock(fresh, vfw));

        // A state cut short is not the driver's: the codec is chosen with its defaults.
        CDSVideoCodecs cut;
        ASSERT_TRUE(cut.Load());
        // One byte short is enough for refusal. The name is still whole, so the codec's index
        // comes back, not -1.
        ASSERT_EQ(vfw, cut.ReadState(block.data(), static_cast<DWORD>(block.size() - 1)));
        EXPECT_FALSE(cut.m_codecs[vfw].bConfigured);
        ComPtr<IAMVfwCompressDialogs> dialogs;
        ASSERT_EQ(S_OK, cut.m_codecs[vfw].pFilter.QueryInterface(IID_IAMVfwCompressDialogs, dialogs));
        Bytes state(c.size);
        // GetState takes the buffer size in and out as an int, hence the signed copy.
        int size = static_cast<int>(c.size);
        ASSERT_EQ(S_OK, dialogs->GetState(state.data(), &size));
        EXPECT_EQ(DriverState(c.size, KVTEST_DEFAULT_QUALITY), state);
    }
}

TEST_F(CodecCatalogue, ConfigureVfwFindsTheInstalledDriverByItsDescription)
{
    CDSVideoCodecs codecs; // not even loaded: the drivers themselves are asked
    const DWORD size = KVTEST_LARGE_STATE_SIZE;
    ScopedEnv answer(KVTEST_CONFIGURE_ANSWER, "45");
    // The state is edited in place: it goes in as 20 and comes back as 45, the answer set above.
    // The description is matched without regard to case.
    Bytes state = DriverState(size, 20);
    EXPECT_TRUE(codecs.ConfigureVFW("kestrova test VFW codec large", state.data(), size, NULL));
    EXPECT_EQ(DriverState(size, 45), state);
    Bytes untouched = DriverState(size, 20);
    // An unknown driver still gives TRUE and leaves the buffer alone. The answer 45 is still in
    // force, so a driver called by mistake would change the 20.
    EXPECT_TRUE(codecs.ConfigureVFW("No Such Driver", untouched.data(), size, NULL));
    EXPECT_EQ(DriverState(size, 20), untouched);
}

TEST_F(CodecCatalogue, FaultingCodecStateChoosesTheDefaultAndTellsTheMainWindowOnce)
{
    MainWindowScope main;
    CDSVideoCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    int faulting = IndexOf(codecs, KVTEST_FAULTING_CODEC);
    ASSERT_GE(faulting, 0);
    // Configuring first makes SaveBlock add the driver's state; an unconfigured codec would save
    // its name alone and there would be nothing to fault on.
    ASSERT_TRUE(codecs.Configure(faulting, NULL));
    const Bytes block = SaveBlock(codecs, faulting);
    EXPECT_EQ(NameBlock(KVTEST_FAULTING_CODEC) + Bytes(KVTEST_FAULTING_STATE_SIZE, 0xA5), block);

    CDSVideoCodecs fresh;
    ASSERT_TRUE(fresh.Load());
    // The default is moved to a codec known to differ from the faulting one, so the index returned
    // below shows which of the two was chosen.
    fresh.m_nDefault = IndexOf(fresh, KVTEST_PERSIST_CODEC);
    ASSERT_NE(faulting, fresh.m_nDefault);
    // Proves the queue holds no such message beforehand, so the one counted after ReadState was
    // posted by that call.
    EXPECT_EQ(0, CountPosted(main.Get(), WM_CODECSTATEERROR));
    EXPECT_EQ(fresh.m_nDefault, fresh.ReadState(block.data(), static_cast<DWORD>(block.size())));
    EXPECT_EQ(1, CountPosted(main.Get(), WM_CODECSTATEERROR));

    // The catalogue goes on working.
    const Bytes cinepak = NameBlock("Cinepak Video codec");
    EXPECT_EQ(IndexOf(fresh, "Cinepak Video codec"),
              fresh.ReadState(cinepak.data(), static_cast<DWORD>(cinepak.size())));
    // The earlier count removed its message, so zero here means that the good block posted none.
    EXPECT_EQ(0, CountPosted(main.Get(), WM_CODECSTATEERROR));
}

TEST_F(CodecCatalogue, BlockOfACodecNoLongerInstalledReadsAsMinusOne)
{
    CDSVideoCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    // The 20 bytes stand for leftover state. With no entry of that name they are not interpreted,
    // and the result is -1, not the default that a faulting codec falls back to.
    const Bytes block = NameBlock("Removed Codec") + Bytes(20, 1);
    EXPECT_EQ(-1, codecs.ReadState(block.data(), static_cast<DWORD>(block.size())));
    // A null block gives -1 even with a non-zero size.
    EXPECT_EQ(-1, codecs.ReadState(nullptr, 4));
}
