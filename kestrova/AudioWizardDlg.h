// AudioWizardDlg.h: the "Audio Configuration Wizard". It shows the live input level of the
// chosen capture device and input, searches for a microphone input or for an input that
// hears what the computer plays, sets the capture volume, records a test and plays it back.
// OK hands device, input and volume to the Audio page, which stores them.
//
//   AudioWizardDlg.cpp        the lists, the level, the volume, the test recording, OK
//   AudioWizardSearch.cpp     the microphone and speakers searches
#pragma once

#include <afxcmn.h>

#include "AudioRecorder.h"
#include "BCGButton.h"
#include "GenericDialog.h"

class ISettingsSite;

class CAudioWizardDlg : public CGenericDialog
{
public:
    explicit CAudioWizardDlg(ISettingsSite* pSite);
    ~CAudioWizardDlg() override;

    // Selects the first entry equal to the text in exact letter case, else the first one.
    static void SelectComboBoxItem(CComboBox& combo, LPCTSTR pszText);
    // The name of a new empty file "~t..." in the temporary folder.
    static CString GetTempAudioFileName();
    // The text of a list's selected entry; empty without one.
    static CString SelectedText(CComboBox& combo);

    void UpdateToolTips() override;

    int m_nWin32Type;
    CAudioRecorder m_AudioRecorder;
    BOOL m_bLevelSeen;
    CString m_strTestFile;
    UINT m_nVolume;
    BOOL m_bRecording;

    CComboBox m_comboDevices;
    CComboBox m_comboInputs;
    CProgressCtrl m_progressLevel;
    CSliderCtrl m_sliderVolume;
    CBCGButton m_btnMicrophone;
    CBCGButton m_btnSpeakers;
    CBCGButton m_btnRecord;
    CBCGButton m_btnOK;
    CBCGButton m_btnCancel;
    CBCGURLLinkButton m_btnLink;
    CBCGButton m_btnMore;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnCbnSelchangeComboAudioDevice();
    void OnCbnSelchangeComboAudioInput();
    void OnBnClickedBtnMicrophone();
    void OnBnClickedBtnSpeakers();
    void OnBnClickedBtnRecord();
    void OnBnClickedBtnTest();
    void OnBnClickedBtnMore();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    LRESULT OnVolumeLevel(WPARAM wParam, LPARAM lParam);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    // Drops the level readings still queued (of a graph about to go), dispatching every other
    // message; FALSE when the program is quitting.
    BOOL RemoveVolumeLevelMessages();
    HRESULT RunDummyGraph();
    HRESULT RunRecordGraph();
    void UpdateRecordButton();

private:
    HRESULT RunGraph(BOOL bDummy);
    void ShowVolume();
    // One search: bMicrophone tries the entries that begin with "Microphone" (waiting for a
    // level), else the others (playing a sound). TRUE when an entry gave a level.
    BOOL Search(BOOL bMicrophone, BOOL& bHadCandidate, BOOL& bCancelled);
    BOOL SearchDevices() const { return m_nWin32Type >= 8; }

    ISettingsSite* m_pSite;
};
