// PageVideo.h: the settings page "Video": what a recording produces. The output file
// (template, sequential numbers, counter), frame rate, key frames, cursor and sound, the
// interval of the few-frames command, the overlay mode and the video codec, and a short test
// recording that tells the real frame rate. Every control writes its option as soon as it
// changes.
//
//   PageVideo.cpp        the controls and their options, the output file, the test recording
//   PageVideoCodecs.cpp  the compressor list: filled from the recorder, the approved ones
#pragma once

#include "GenericPage.h"
#include "NumericEdit.h"
#include "ReadOnlyEdit.h"

class ISettingsSite;

class CPageVideo : public CGenericPage
{
    DECLARE_DYNAMIC(CPageVideo)
public:
    CPageVideo();
    ~CPageVideo() override;

    // The program around the page (recorder, output names, the audio page); set before the
    // page window is made.
    void SetSite(ISettingsSite* pSite) { m_pSite = pSite; }

    // Set from outside (remote control, the video wizard). The frame rate is clamped to
    // 1..99 and goes through the rate edit, whose change stores it.
    void SetRecordRate(int nRate);
    void SetAddSeqNum(BOOL bAddSeqNum);
    // The template of the output names, with the counter back at 1.
    void SetFileTemplate(LPCTSTR pszTemplate);
    // The file edit shows the next output path, all selected, scrolled to its end.
    void ShowFilePath();

    // The compressor list from the recorder's catalogue, the recorder's codec chosen.
    HRESULT FillVideoCodecsComboBox();
    // Only the approved compressors stay in the list; the choice stays when it can.
    void ShowOnlyApprovedCodecs();
    static BOOL IsApprovedCodec(LPCTSTR pszName);

    // The handlers the video wizard runs after setting their controls.
    void OnCbnSelchangeComboCompressor();
    void OnBnClickedCheckRecordCursor();
    void OnCbnSelchangeComboOverlays();

    void UpdateToolTips() override;

    CReadOnlyEdit m_editFile; // the path of the next recording
    CComboBox m_comboOverlays;
    BOOL m_bAddSeqNum;
    CNumericEdit m_editRecordRate;
    CNumericEdit m_editKeyFrame;
    CNumericEdit m_editFewFrames;
    BOOL m_bRecordCursor;
    BOOL m_bRecordSound;
    CComboBox m_comboCompressor;
    BOOL m_bOnlyApproved;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedCheckAddSeqNum();
    void OnBnClickedCheckRecordSound();
    void OnBnClickedCheckOnlyApproved();
    void OnChangeRecordRate();
    void OnChangeKeyFrame();
    void OnChangeFewFrames();
    void OnBnClickedBtnBrowse();
    void OnBnClickedBtnReset();
    void OnBnClickedBtnConfigure();
    void OnBnClickedBtnTestRecord();
    void OnBnClickedBtnMore();
    DECLARE_MESSAGE_MAP()

private:
    void SwitchOverlayMode(int nMode);
    void FillOverlays();
    // The recorder's video codec becomes the text of that item; FALSE when it refused.
    BOOL ApplyCompressor(int nItem);

    ISettingsSite* m_pSite;
    BOOL m_bFilling; // the page itself is writing its edits: nothing to store
};
