// The audio wizard on real windows with the test prefix's capture devices: its microphone
// search passes over the quiet "Microphone Rear" and finds the "Microphone" input of the test
// microphone, whose pulsed 1 kHz tone its level bar shows; the test recording holds that tone
// at the wizard's volume, read back by a WAV reader of the test's own; the player plays it to
// the end and rewinds, the file is gone when the player closes, and OK stores the choice. The
// player's volume slider sets the renderer's volume on a logarithmic scale.
#include "AudioPlayer.h"
#include "AudioWizardDlg.h"
#include "KrovApp.h"
#include "Options.h"
#include "PagesTestSite.h"
#include "ShellTestApp.h"
#include "TestFolder.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

const CString MICROPHONE_DEVICE = "Kestrova Test Microphone";
const int RATE = 44100;
const DWORD RECORD_MS = 2000;

// A PCM WAV file as its chunks say, read without the program's code.
struct WavFile {
    bool bValid = false;
    uint32_t nRiffSize = 0, nFileSize = 0;
    uint16_t nFormat = 0, nChannels = 0, nBits = 0;
    uint32_t nRate = 0;
    std::vector<int16_t> samples;
};

uint32_t Le(const std::string& s, size_t nAt, int nBytes)
{
    uint32_t n = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        n = n << 8 | static_cast<unsigned char>(s[nAt + i]);
    return n;
}

WavFile ReadWav(const CString& strPath)
{
    WavFile wav;
    const std::string s = ReadFileBytes(strPath);
    wav.nFileSize = static_cast<uint32_t>(s.size());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        return wav;
    wav.nRiffSize = Le(s, 4, 4);
    for (size_t nAt = 12; nAt + 8 <= s.size();) {
        const std::string strId = s.substr(nAt, 4);
        const uint32_t nSize = Le(s, nAt + 4, 4);
        const size_t nBody = nAt + 8;
        if (nBody + nSize > s.size())
            return wav;
        if (strId == "fmt " && nSize >= 16) {
            wav.nFormat = static_cast<uint16_t>(Le(s, nBody, 2));
            wav.nChannels = static_cast<uint16_t>(Le(s, nBody + 2, 2));
            wav.nRate = Le(s, nBody + 4, 4);
            wav.nBits = static_cast<uint16_t>(Le(s, nBody + 14, 2));
        } else if (strId == "data") {
            for (size_t i = 0; i + 1 < nSize; i += 2)
                wav.samples.push_back(static_cast<int16_t>(Le(s, nBody + i, 2)));
            wav.bValid = wav.nFormat != 0;
        }
        nAt = nBody + nSize + (nSize & 1);
    }
    return wav;
}

// What the samples hold, in windows of 10 ms: a window is loud when its RMS passes a tenth of
// the tone's; the tone's frequency from the sign changes of the loud windows.
struct Sound {
    int nPeak = 0;
    double dLoudShare = 0, dFrequency = 0;
};

Sound Analyse(const std::vector<int16_t>& samples)
{
    Sound sound;
    const size_t nWindow = RATE / 100;
    size_t nWindows = 0, nLoud = 0, nCrossings = 0;
    for (size_t nAt = 0; nAt + nWindow <= samples.size(); nAt += nWindow, ++nWindows) {
        double dSquares = 0;
        size_t nSignChanges = 0;
        for (size_t i = nAt; i < nAt + nWindow; ++i) {
            dSquares += static_cast<double>(samples[i]) * samples[i];
            sound.nPeak = std::max(sound.nPeak, std::abs(static_cast<int>(samples[i])));
            if (i > nAt && (samples[i] >= 0) != (samples[i - 1] >= 0))
                ++nSignChanges;
        }
        if (sqrt(dSquares / nWindow) > 500) {
            ++nLoud;
            nCrossings += nSignChanges;
        }
    }
    if (nWindows)
        sound.dLoudShare = static_cast<double>(nLoud) / nWindows;
    if (nLoud)
        sound.dFrequency = nCrossings / 2.0 / (nLoud * 0.01);
    return sound;
}

std::string ItemText(HWND hDlg, int nId)
{
    return WindowText(GetDlgItem(hDlg, nId));
}

std::string ComboChoice(HWND hDlg, int nId)
{
    HWND hCombo = GetDlgItem(hDlg, nId);
    const LRESULT nItem = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    char szText[512] = "";
    if (nItem != CB_ERR)
        SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(szText));
    return szText;
}

// A button pressed without waiting for what its handler does (a search, a modal player).
void PostClick(HWND hDlg, int nId)
{
    PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}

// Waits until the test holds, polling; false after the time-out.
bool WaitUntil(const std::function<bool()>& pfnTest, DWORD nTimeoutMs = 10000)
{
    const DWORD nStart = GetTickCount();
    while (!pfnTest()) {
        if (GetTickCount() - nStart > nTimeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

// What the driver saw of the wizard and its player.
struct WizardRun {
    std::string strHint, strFirstInput, strFound, strRecordButton;
    int nLevel = -1;
    DWORD nRecordMs = 0;
    CString strFile;
    WavFile wav;
    int nPlayerVolume = -1;
    std::vector<std::string> times; // the player's time display, each change
    bool bPlayedOn = false, bRewound = false, bDeleted = false;
};

TEST(AudioWizard, FindsTheMicrophoneRecordsTheToneAndPlaysItBack)
{
    ResetOptions();
    g_Options.put_AudioDevice(MICROPHONE_DEVICE);
    CTestSettingsSite site;
    site.CreatePages();
    const UINT nVolume = g_Options.get_AudioVolume();
    CAudioWizardDlg wizard(&site);
    WizardRun run;
    INT_PTR nResult = 0;
    WhileModal(
        [&] { nResult = wizard.DoModal(); },
        [&] {
            HWND hDlg = WaitForWindow("Audio Configuration Wizard");
            if (!hDlg)
                return;
            run.strFirstInput = ComboChoice(hDlg, IDC_AWIZ_INPUT);
            // More than one device: the hint that only the inputs are searched comes first.
            PostClick(hDlg, IDC_AWIZ_MICROPHONE);
            if (HWND hBox = WaitForDialogWithText("Audio Wizard will search")) {
                run.strHint = DialogTexts(hBox);
                PostMessageA(hBox, WM_COMMAND, IDOK, 0);
            }
            HWND hWait = WaitForWindow("Audio Wizard");
            WaitUntil([&] { return !IsWindow(hWait); }, 20000);
            run.strFound = ComboChoice(hDlg, IDC_AWIZ_INPUT);
            // The pulses come and go: the bar shows them now and then.
            WaitUntil(
                [&] {
                    run.nLevel = std::max(
                        run.nLevel, static_cast<int>(SendMessageA(GetDlgItem(hDlg, IDC_AWIZ_LEVEL), PBM_GETPOS, 0, 0)));
                    return run.nLevel > 0;
                },
                3000);

            PostClick(hDlg, IDC_AWIZ_RECORD);
            WaitUntil([&] { return ItemText(hDlg, IDC_AWIZ_RECORD) == "Stop"; });
            run.strRecordButton = ItemText(hDlg, IDC_AWIZ_RECORD);
            const DWORD nStart = GetTickCount();
            Sleep(RECORD_MS);
            PostClick(hDlg, IDC_AWIZ_RECORD);
            HWND hPlayer = WaitForWindowWhere([](HWND hWnd) { return WindowText(hWnd).compare(0, 2, "~t") == 0; });
            run.nRecordMs = GetTickCount() - nStart;
            if (!hPlayer) {
                PostClick(hDlg, IDCANCEL);
                return;
            }
            run.strFile = wizard.m_strTestFile;
            run.wav = ReadWav(run.strFile);
            run.nPlayerVolume =
                static_cast<int>(SendMessageA(GetDlgItem(hPlayer, CVolumeCtrl::IDC_VOLUME), TBM_GETPOS, 0, 0));
            // Played to its end, then rewound by itself.
            run.bRewound = WaitUntil(
                [&] {
                    const std::string strTime = ItemText(hPlayer, IDC_PLAYER_TIME);
                    if (run.times.empty() || run.times.back() != strTime)
                        run.times.push_back(strTime);
                    run.bPlayedOn = run.bPlayedOn || strTime != "00:00";
                    return run.bPlayedOn && strTime == "00:00" &&
                           SendMessageA(GetDlgItem(hPlayer, IDC_PLAYER_POSITION), TBM_GETPOS, 0, 0) == 0;
                },
                15000);
            PostMessageA(hPlayer, WM_COMMAND, IDCANCEL, 0);
            run.bDeleted = WaitUntil([&] { return !FileExists(run.strFile); });
            PostClick(hDlg, IDOK);
        });

    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ("Line In", run.strFirstInput);
    EXPECT_NE(std::string::npos, run.strHint.find("Choose another audio device if needed.")) << run.strHint;
    EXPECT_EQ("Microphone", run.strFound);
    EXPECT_GT(run.nLevel, 0);
    EXPECT_EQ("Stop", run.strRecordButton);

    // 16-bit mono at 44100 Hz, the header written whole at the stop.
    ASSERT_TRUE(run.wav.bValid) << run.strFile;
    EXPECT_EQ(1, run.wav.nFormat);
    EXPECT_EQ(1, run.wav.nChannels);
    EXPECT_EQ(static_cast<uint32_t>(RATE), run.wav.nRate);
    EXPECT_EQ(16, run.wav.nBits);
    EXPECT_EQ(run.wav.nFileSize - 8, run.wav.nRiffSize);
    const double dSeconds = static_cast<double>(run.wav.samples.size()) / RATE;
    EXPECT_GT(dSeconds, RECORD_MS / 2000.0);
    EXPECT_LT(dSeconds, run.nRecordMs / 1000.0 + 0.2);
    // The tone at half scale, at the wizard's volume, sounding half of the time.
    const Sound sound = Analyse(run.wav.samples);
    const double dPeak = 0.5 * 32767 * nVolume / 100.0;
    EXPECT_NEAR(dPeak, sound.nPeak, dPeak * 0.05);
    EXPECT_NEAR(0.5, sound.dLoudShare, 0.1);
    EXPECT_NEAR(1000.0, sound.dFrequency, 50.0);

    EXPECT_EQ(80, run.nPlayerVolume);
    EXPECT_TRUE(run.bPlayedOn);
    std::string strTimes;
    for (const std::string& strTime : run.times)
        strTimes += strTime + " ";
    EXPECT_TRUE(run.bRewound) << strTimes;
    EXPECT_TRUE(run.bDeleted) << run.strFile;

    EXPECT_EQ(MICROPHONE_DEVICE, g_Options.get_AudioDevice());
    EXPECT_STREQ("Microphone", g_Options.get_AudioInput());
    EXPECT_EQ(nVolume, g_Options.get_AudioVolume());
    EXPECT_STREQ("Microphone", ComboSelection(&site.m_pageAudio, IDC_AUDIO_INPUT));
}

// The player with its renderer's volume in sight.
class CVolumePlayer : public CAudioPlayer
{
public:
    using CAudioPlayer::CAudioPlayer;
    // The renderer's volume once the slider is moved to the position (0: left where it is).
    long RendererVolume(int nPosition = 0)
    {
        if (nPosition) {
            m_volume.SetPos(nPosition);
            SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, nPosition),
                        reinterpret_cast<LPARAM>(m_volume.GetSafeHwnd()));
        }
        long nVolume = 1;
        if (!m_pBasicAudio || FAILED(m_pBasicAudio->get_Volume(&nVolume)))
            return 1;
        return nVolume;
    }
};

TEST(AudioPlayer, VolumeSliderSetsTheRenderersVolumeInHundredthsOfADecibel)
{
    // One second of silence.
    CScratchFolder folder;
    const CString strFile = folder.File("silence.wav");
    {
        const uint32_t nData = RATE * 2;
        std::string s = "RIFF____WAVEfmt ____________________data____";
        const auto put = [&](size_t nAt, uint32_t n, int nBytes) {
            for (int i = 0; i < nBytes; ++i)
                s[nAt + i] = static_cast<char>(n >> (8 * i));
        };
        put(4, 36 + nData, 4);
        put(16, 16, 4);
        put(20, 1, 2);
        put(22, 1, 2);
        put(24, RATE, 4);
        put(28, RATE * 2, 4);
        put(32, 2, 2);
        put(34, 16, 2);
        put(40, nData, 4);
        s.append(nData, '\0');
        folder.Touch("silence.wav", s);
    }
    CVolumePlayer player(strFile, 80, TestMainWindow());
    ASSERT_TRUE(player.Create(IDD_AUDIO_PLAYER, TestMainWindow()));
    RunPendingMessages();
    EXPECT_EQ(-484, player.RendererVolume());

    const struct {
        int nPosition;
        long nVolume;
    } TABLE[] = {{100, 0}, {80, -484}, {60, -1109}, {50, -1505}, {10, -5000}, {1, -10000}};
    for (const auto& row : TABLE) {
        EXPECT_EQ(row.nVolume, CAudioPlayer::VolumeForPosition(row.nPosition)) << row.nPosition;
        EXPECT_EQ(row.nVolume, player.RendererVolume(row.nPosition)) << row.nPosition;
    }
    player.DestroyWindow();
}

} // namespace
