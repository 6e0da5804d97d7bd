// The recorder's codec choices over the test prefix's compressors: names and indices, the
// codec-state text with its checksum, and the codecs in the recording graph.
#include <gtest/gtest.h>

#include "QVScrRec.h"
#include "engine_support.h"
#include "testcodecs.h"

#include <string>

namespace
{

std::wstring Take(BSTR bstr)
{
    std::wstring text = bstr ? bstr : L"";
    SysFreeString(bstr);
    return text;
}

class RecorderCodecs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        rec = new CQVScrRec;
        rec->AddRef();
        ASSERT_EQ(S_OK, rec->LoadCodecs());
    }
    void TearDown() override
    {
        rec->Release();
        CoUninitialize();
    }

    HRESULT Put(HRESULT (STDMETHODCALLTYPE IQVScrRec::*put)(BSTR), const wchar_t* text)
    {
        BSTR bstr = text ? SysAllocString(text) : nullptr;
        HRESULT hr = (rec->*put)(bstr);
        SysFreeString(bstr);
        return hr;
    }
    std::wstring Get(HRESULT (STDMETHODCALLTYPE IQVScrRec::*get)(BSTR*))
    {
        BSTR bstr = nullptr;
        EXPECT_EQ(S_OK, (rec->*get)(&bstr));
        return Take(bstr);
    }

    CQVScrRec* rec = nullptr;
};

} // namespace

TEST_F(RecorderCodecs, LoadChoosesPcmAndNoScreenCodecWhereNoneIsInstalled)
{
    EXPECT_EQ(L"<empty>", Get(&IQVScrRec::get_VideoCodecName));
    EXPECT_EQ(L"PCM", Get(&IQVScrRec::get_AudioCodecName));

    LONG count = 0, index = 0;
    ASSERT_EQ(S_OK, rec->get_VideoCodecCount(&count));
    BSTR name = SysAllocString(L"kestrova test PERSIST codec");
    EXPECT_EQ(S_OK, rec->GetVideoCodecIndexByName(name, &index));
    SysFreeString(name);
    BSTR byIndex = nullptr;
    ASSERT_EQ(S_OK, rec->GetVideoCodecNameByIndex(index, &byIndex));
    EXPECT_EQ(L"" KVTEST_PERSIST_CODEC, Take(byIndex));
    name = SysAllocString(L"No Such Codec");
    EXPECT_EQ(E_INVALIDARG, rec->GetVideoCodecIndexByName(name, &index));
    SysFreeString(name);
    EXPECT_EQ(-1, index);
    EXPECT_EQ(E_INVALIDARG, rec->GetVideoCodecNameByIndex(count, &byIndex));

    // A name that is not installed leaves no codec chosen, not the one before.
    ASSERT_EQ(S_OK, Put(&IQVScrRec::put_VideoCodecName, L"" KVTEST_PERSIST_CODEC));
    EXPECT_EQ(E_INVALIDARG, Put(&IQVScrRec::put_VideoCodecName, L"No Such Codec"));
    EXPECT_EQ(L"<empty>", Get(&IQVScrRec::get_VideoCodecName));

    LONG audioCount = 0;
    ASSERT_EQ(S_OK, rec->get_AudioCodecCount(&audioCount));
    EXPECT_EQ(S_OK, rec->ConfigureAudioCodec(audioCount, nullptr)); // one past the end: nothing to show
    EXPECT_EQ(E_INVALIDARG, rec->ConfigureAudioCodec(audioCount + 1, nullptr));
    EXPECT_EQ(E_INVALIDARG, rec->ConfigureVideoCodec(count, nullptr));
}

TEST_F(RecorderCodecs, StateTextIsChecksummedAndBoundToItsCodec)
{
    // "PCM": the check of the state part, least significant byte first, then the block
    // (an 8-bit name of three characters).
    EXPECT_EQ(L"620374f6000000000300000050434d", Get(&IQVScrRec::get_AudioCodecData));
    EXPECT_EQ(E_INVALIDARG, Put(&IQVScrRec::put_AudioCodecData, L"620374f6"));
    EXPECT_EQ(E_INVALIDARG, Put(&IQVScrRec::put_AudioCodecData, L"620374f6000000000300000050434e"));
    EXPECT_EQ(L"PCM", Get(&IQVScrRec::get_AudioCodecName));
    EXPECT_EQ(S_OK, Put(&IQVScrRec::put_AudioCodecData, L"620374f6000000000300000050434d"));

    // Without a chosen codec there is no state to give.
    BSTR none = nullptr;
    EXPECT_EQ(E_NOINTERFACE, rec->get_VideoCodecData(&none));

    // A state taken out and given back selects the same codec with the same settings.
    ASSERT_EQ(S_OK, Put(&IQVScrRec::put_VideoCodecName, L"" KVTEST_PERSIST_CODEC));
    const std::wstring text = Get(&IQVScrRec::get_VideoCodecData);
    ASSERT_GT(text.size(), 8u);
    ASSERT_EQ(S_OK, Put(&IQVScrRec::put_VideoCodecName, L"" KVTEST_VFW_CODEC));
    EXPECT_EQ(S_OK, Put(&IQVScrRec::put_VideoCodecData, text.c_str()));
    EXPECT_EQ(L"" KVTEST_PERSIST_CODEC, Get(&IQVScrRec::get_VideoCodecName));
    EXPECT_EQ(text, Get(&IQVScrRec::get_VideoCodecData));
}

TEST_F(RecorderCodecs, ChosenCodecsStandInTheGraphButPcmDoesNot)
{
    const std::string file = TempFilePath("kv_recorder_codecs.avi");
    BSTR bstr = CString(file.c_str()).AllocSysString();
    rec->put_VideoFile(bstr);
    SysFreeString(bstr);
    rec->put_Right(64);
    rec->put_Bottom(48);
    ASSERT_EQ(S_OK, Put(&IQVScrRec::put_VideoCodecName, L"" KVTEST_PERSIST_CODEC));
    ASSERT_EQ(S_OK, Put(&IQVScrRec::put_AudioDeviceName, L"Kestrova Test Tone"));
    ASSERT_EQ(S_OK, Put(&IQVScrRec::put_AudioInputName, L"Line In"));
    ASSERT_EQ(S_OK, rec->put_RecordAudio(TRUE));
    ASSERT_EQ(S_OK, rec->Start());
    ComPtr<IBaseFilter> video, audio, patch;
    EXPECT_EQ(S_OK, rec->Graph()->FindFilterByName(L"Video Codec", video.Out()));
    EXPECT_NE(S_OK, rec->Graph()->FindFilterByName(L"Audio Codec", audio.Out()));
    ASSERT_EQ(S_OK, rec->Graph()->FindFilterByName(L"Audio Patch", patch.Out()));
    // The compressor sits between the source and the multiplexer.
    ComPtr<IBaseFilter> source;
    ASSERT_EQ(S_OK, rec->Graph()->FindFilterByName(L"QVScrCap Source", source.Out()));
    EXPECT_EQ(video.Get(), PinFilter(ConnectedPin(FindPin(source, PINDIR_OUTPUT))).Get());
    Sleep(300);
    ASSERT_EQ(S_OK, rec->Stop());
    DeleteFileA(file.c_str());
}
