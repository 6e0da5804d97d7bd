// PageAudio.h: the settings page "Audio": whether sound is recorded, the capture format
// (sample size, channels, sampling rate), the capture device and its input, the audio
// compressor and the capture volume; ">>" opens the additional audio options and the tools
// button the system's sound control panel. Every control writes its option the moment it
// changes; the audio wizard hands its results to this page.
#pragma once

#include <afxcmn.h>

#include "BCGButton.h"
#include "GenericPage.h"

class ISettingsSite;

class CPageAudio : public CGenericPage
{
    DECLARE_DYNAMIC(CPageAudio)
public:
    CPageAudio();
    ~CPageAudio() override;

    void SetSite(ISettingsSite* pSite) { m_pSite = pSite; }

    HRESULT EnumAudioDevices();
    HRESULT EnumAudioInputs(int nDevice);
    HRESULT FillAudioCodecsComboBox();
    // Selects the entry equal to the text (in any letter case), else the first one.
    static void SelectComboBoxItem(CComboBox& combo, LPCTSTR pszText);
    // For the audio wizard: every device (input) entry of that name is selected in turn and
    // its change handled, so the options hold the last; the number of entries.
    int SelectAudioDevice(LPCTSTR pszName);
    int SelectAudioInput(LPCTSTR pszName);

    void UpdateToolTips() override;

    BOOL m_bRecordSound; // public: the view and the main window set it and refresh the page
    int m_nBytesPerSample;
    int m_nChannels;
    int m_nSamplesPerSecond;
    CComboBox m_comboDevices;
    CComboBox m_comboInputs;
    CComboBox m_comboCodecs;
    CSliderCtrl m_sliderVolume;
    CBCGButton m_btnTools;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedCheckRecordSound();
    void OnBnClickedBytesPerSample();
    void OnBnClickedChannels();
    void OnBnClickedSamplesPerSecond();
    void OnCbnSelchangeComboAudioDevices();
    void OnCbnSelchangeComboAudioInputs();
    void OnCbnSelchangeComboAudioCodecs();
    void OnBnClickedBtnSoundMore();
    void OnBnClickedBtnTools();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // Entries whose text equals the name in turn selected and passed to the handler.
    int SelectEveryMatch(CComboBox& combo, LPCTSTR pszName, void (CPageAudio::*pfnChanged)());

    ISettingsSite* m_pSite;
};
