// The Audio page on a real window with the test prefix's capture devices: the stored format,
// device, input and volume shown (a stored device or input that is not there falls back to
// the first of the list), and each control stored the moment it changes.
#include "KrovApp.h"
#include "Options.h"
#include "PagesTestSite.h"
#include "ShellTestApp.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

const CString MICROPHONE_DEVICE = "Kestrova Test Microphone", TONE_DEVICE = "Kestrova Test Tone";

class AudioPage : public ::testing::Test
{
protected:
    void SetUp() override { ResetOptions(); }
    // The volume slider moved by the user to a position (0 at the top: the loudest).
    void MoveVolume(CTestSettingsSite& site, int nPos)
    {
        CSliderCtrl& slider = site.m_pageAudio.m_sliderVolume;
        slider.SetPos(nPos);
        site.m_pageAudio.SendMessage(WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, nPos),
                                     reinterpret_cast<LPARAM>(slider.GetSafeHwnd()));
    }
};

TEST_F(AudioPage, ShowsTheStoredOptionsAndStoresEachControlAtOnce)
{
    g_Options.put_RecordSound(TRUE);
    g_Options.put_BytesPerSample(1);
    g_Options.put_Channels(2);
    g_Options.put_SamplesPerSecond(1);
    g_Options.put_AudioDevice(TONE_DEVICE);
    g_Options.put_AudioInput("CD Audio");
    g_Options.put_AudioVolume(30);
    CTestSettingsSite site;
    site.CreatePages();
    CPageAudio& page = site.m_pageAudio;

    // 8 bits, stereo, 11025 Hz.
    EXPECT_TRUE(IsChecked(&page, IDC_RECORD_SOUND));
    const struct {
        int nId;
        BOOL bChecked;
    } FORMAT[] = {{IDC_AUDIO_8BITS, TRUE},  {IDC_AUDIO_16BITS, FALSE}, {IDC_AUDIO_MONO, FALSE},
                  {IDC_AUDIO_STEREO, TRUE}, {IDC_AUDIO_8000, FALSE},   {IDC_AUDIO_11025, TRUE},
                  {IDC_AUDIO_22050, FALSE}, {IDC_AUDIO_44100, FALSE}};
    for (const auto& button : FORMAT)
        EXPECT_EQ(button.bChecked, IsChecked(&page, button.nId)) << button.nId;
    EXPECT_EQ(TONE_DEVICE, ComboSelection(&page, IDC_AUDIO_DEVICE));
    EXPECT_EQ((std::vector<CString>{"Microphone", "Line In", "CD Audio"}), ComboTexts(&page, IDC_AUDIO_INPUT));
    EXPECT_STREQ("CD Audio", ComboSelection(&page, IDC_AUDIO_INPUT));
    EXPECT_EQ(100 - 30, page.m_sliderVolume.GetPos());
    EXPECT_STREQ("PCM", ComboSelection(&page, IDC_AUDIO_CODEC));

    ClickControl(&page, IDC_AUDIO_16BITS);
    EXPECT_EQ(2u, g_Options.get_BytesPerSample());
    ClickControl(&page, IDC_AUDIO_MONO);
    EXPECT_EQ(1u, g_Options.get_Channels());
    ClickControl(&page, IDC_AUDIO_44100);
    EXPECT_EQ(3u, g_Options.get_SamplesPerSecond());

    // Another device: its inputs listed, the stored input (which it lacks) replaced by its first.
    ASSERT_TRUE(ChooseComboText(&page, IDC_AUDIO_DEVICE, MICROPHONE_DEVICE));
    EXPECT_EQ(MICROPHONE_DEVICE, g_Options.get_AudioDevice());
    EXPECT_EQ((std::vector<CString>{"Line In", "Microphone Rear", "Microphone"}), ComboTexts(&page, IDC_AUDIO_INPUT));
    EXPECT_STREQ("Line In", g_Options.get_AudioInput());
    ASSERT_TRUE(ChooseComboText(&page, IDC_AUDIO_INPUT, "Microphone"));
    EXPECT_STREQ("Microphone", g_Options.get_AudioInput());

    MoveVolume(site, 20);
    EXPECT_EQ(80u, g_Options.get_AudioVolume());

    // Record Sound: the Video page's box follows.
    ClickControl(&page, IDC_RECORD_SOUND);
    EXPECT_FALSE(g_Options.get_RecordSound());
    EXPECT_FALSE(IsChecked(&site.m_pageVideo, IDC_RECORD_SOUND));
}

TEST_F(AudioPage, StoredDeviceAndInputAreFoundInAnyCaseOrFallBackToTheFirst)
{
    const struct {
        LPCTSTR pszDevice, pszInput;
        CString strDevice, strInput;
    } CASES[] = {
        {"KESTROVA TEST TONE", "line in", TONE_DEVICE, "Line In"},
        {"Kestrova Test Tone", "No Such Input", TONE_DEVICE, "Microphone"},
        {"No Such Device", "Microphone Rear", MICROPHONE_DEVICE, "Microphone Rear"},
    };
    for (const auto& c : CASES) {
        ResetOptions();
        g_Options.put_AudioDevice(c.pszDevice);
        g_Options.put_AudioInput(c.pszInput);
        CTestSettingsSite site;
        site.CreatePages();
        EXPECT_EQ(c.strDevice, ComboSelection(&site.m_pageAudio, IDC_AUDIO_DEVICE)) << c.pszDevice;
        EXPECT_EQ(c.strInput, ComboSelection(&site.m_pageAudio, IDC_AUDIO_INPUT)) << c.pszInput;
        // What is shown is what records.
        EXPECT_EQ(c.strDevice, g_Options.get_AudioDevice());
        EXPECT_EQ(c.strInput, g_Options.get_AudioInput());
    }
}

} // namespace
