// The WAV writer behind the tone device, into the file writer: the header it
// writes at the end, the data at the byte positions it stamps, a run without samples
// and a second run over the same file.
#include <gtest/gtest.h>

#include "WavDestFilter.h"
#include "audio_fixture.h"
#include "peers.h"

#include <string>
#include <vector>

namespace
{

// Records the tone device through the WAV writer into a real file, then reads the file back and
// checks it byte by byte. SetUp builds the graph device, Wav Dest, File Writer over one temporary
// path, and the tests drive it through the graph's media control. The file is read only after
// Stop, because the header is written at the end of a run. CheckFile then holds the header's sizes
// against the actual file length.
DWORD Le32(const BYTE* p)
{
    // The top byte is widened to DWORD before the shift, so a value of 0x80 or more does not run
    // into the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// Returns an empty vector when the file can't be opened, which the callers' size checks then
// report. The share flags let the open succeed even while another handle has the file open for
// writing.
std::vector<BYTE> ReadFileBytes(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
}

class WavDest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        // The process id keeps test programs running side by side from writing to the same file.
        path = std::wstring(dir) + L"kv_wavdest" + std::to_wstring(GetCurrentProcessId()) + L".wav";
        HRESULT hr = S_OK;
        dest = new CWavDestFilter(&hr);
        ASSERT_EQ(S_OK, hr);
        destFilter = Take(dest);
        device = AudioDeviceByName(L"Kestrova Test Tone");
        ASSERT_NE(nullptr, device);
        ASSERT_TRUE(SetCaptureFormat(device, 11025, 1, 8)); // odd byte counts can happen
        ASSERT_TRUE(SelectInput(device, L"Line In"));
        ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FileWriter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                         reinterpret_cast<void**>(&writer)));
        IFileSinkFilter* sink = nullptr;
        writer->QueryInterface(IID_IFileSinkFilter, reinterpret_cast<void**>(&sink));
        sink->SetFileName(path.c_str(), nullptr);
        sink->Release();
        CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                         reinterpret_cast<void**>(&graph));
        graph->AddFilter(device, L"Audio Capture");
        graph->AddFilter(destFilter, L"Wav Dest");
        graph->AddFilter(writer, L"File Writer");
        IPin* out = PinOf(device, PINDIR_OUTPUT);
        IPin* in = PinOf(writer, PINDIR_INPUT);
        // Pin 0 of the writer filter takes the device's output and pin 1 feeds the file writer.
        ASSERT_EQ(S_OK, graph->Connect(out, dest->GetPin(0)));
        ASSERT_EQ(S_OK, graph->Connect(dest->GetPin(1), in));
        out->Release();
        in->Release();
        graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    }
    void TearDown() override
    {
        if (control)
            control->Release();
        // The graph holds references to its filters, so it has to go before the count of
        // destFilter can reach zero below.
        if (graph)
            graph->Release();
        if (writer)
            writer->Release();
        EXPECT_EQ(0u, destFilter->Release());
        if (device)
            device->Release();
        DeleteFileW(path.c_str());
    }
    // The header's promises against the file: sizes, the format block, the data.
    void CheckFile(const std::vector<BYTE>& file, DWORD* dataSize)
    {
        // Guards the fixed offsets below, the last of which reads bytes 42 to 45. On failure the
        // function returns with dataSize untouched, so callers set it to 0 first.
        ASSERT_GE(file.size(), 46u);
        EXPECT_EQ(0, memcmp(&file[0], "RIFF", 4));
        EXPECT_EQ(file.size() - 8, Le32(&file[4]));
        EXPECT_EQ(0, memcmp(&file[8], "WAVEfmt ", 8));
        EXPECT_EQ(18u, Le32(&file[16])); // the whole WAVEFORMATEX, extra size included
        // The format starts at 20, after the 12-byte RIFF header and the 8-byte chunk header; its
        // 18 bytes put "data" at 38, the data size at 42 and the first sample at 46.
        const WAVEFORMATEX* format = reinterpret_cast<const WAVEFORMATEX*>(&file[20]);
        EXPECT_EQ(WAVE_FORMAT_PCM, format->wFormatTag);
        EXPECT_EQ(11025u, format->nSamplesPerSec);
        EXPECT_EQ(8, format->wBitsPerSample);
        EXPECT_EQ(0, memcmp(&file[38], "data", 4));
        *dataSize = Le32(&file[42]);
        EXPECT_EQ(file.size() - 46, *dataSize);
    }

    ComScope com;
    std::wstring path;
    CWavDestFilter* dest = nullptr;
    IBaseFilter* destFilter = nullptr;
    IBaseFilter* device = nullptr;
    IBaseFilter* writer = nullptr;
    IGraphBuilder* graph = nullptr;
    IMediaControl* control = nullptr;
};

} // namespace

TEST_F(WavDest, RecordingBecomesAWholeWaveFile)
{
    ASSERT_EQ(S_OK, control->Run());
    Sleep(800);
    ASSERT_EQ(S_OK, control->Stop());
    std::vector<BYTE> file = ReadFileBytes(path);
    DWORD data = 0;
    CheckFile(file, &data);
    // One byte per sample at 11025 Hz makes this 4410 bytes, or 0.4 s: half of the time slept,
    // which leaves room for a slow start.
    EXPECT_GT(data, 11025u * 4 / 10);
    // The tone is in the data (8-bit, around 128).
    int low = 255, high = 0;
    for (size_t i = 46; i < file.size(); ++i) {
        low = std::min(low, static_cast<int>(file[i]));
        high = std::max(high, static_cast<int>(file[i]));
    }
    // Both limits lie 48 away from the 8-bit midpoint of 128, so silence or a very faint signal
    // fails.
    EXPECT_LT(low, 80);
    EXPECT_GT(high, 176);
}

TEST_F(WavDest, NoSamplesGiveAnEmptyFileAndASecondRunReplacesTheFirst)
{
    // Pause may answer S_FALSE while the change of state is still under way, so any success code
    // is accepted.
    ASSERT_TRUE(SUCCEEDED(control->Pause())); // streaming starts, no sample comes
    ASSERT_EQ(S_OK, control->Stop());
    std::vector<BYTE> file = ReadFileBytes(path);
    ASSERT_EQ(46u, file.size());
    // F is the 18-byte format: 4 for "WAVE", 8 for the format chunk's header, 18, and 8 for the
    // data chunk's header make 38, which is 46 - 8.
    EXPECT_EQ(38u, Le32(&file[4])); // 20 + F
    EXPECT_EQ(0u, Le32(&file[42]));

    // The same graph runs again without being rebuilt, so the header and data positions must start
    // over at the top of the file.
    ASSERT_EQ(S_OK, control->Run());
    Sleep(500);
    ASSERT_EQ(S_OK, control->Stop());
    DWORD data = 0;
    CheckFile(ReadFileBytes(path), &data);
    EXPECT_GT(data, 0u);
}
