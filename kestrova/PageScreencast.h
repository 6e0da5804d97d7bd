// PageScreencast.h: the settings page "Screencast": the SWF movie that Brazzle makes of the
// current recording, with an HTML page beside it. Every setting lives in the options and is
// stored as soon as its control changes. "Create..." writes Brazzle's job file, starts
// Brazzle hidden and waits for it while the progress window shows its reports (the main
// window stays disabled for the run, so that nothing closes the page under it);
// "Publish..." hands the movie and its page to the FTP upload manager.
#pragma once

#include <afxwin.h>

#include "GenericPage.h"

class CSwfProgress;
struct SwfJobSettings;

class CPageScreencast : public CGenericPage
{
    DECLARE_DYNAMIC(CPageScreencast)
public:
    CPageScreencast();
    ~CPageScreencast() override;

    // The SWF file edit gets the current document's path in lower case with the extension
    // ".swf".
    void UpdateSwfFileName();
    // The movie's path of a video: lower case, the file's extension (or none) replaced by
    // ".swf"; a dot in a folder's name is no extension.
    static CString SwfFileName(const CString& strVideoPath);

    void UpdateToolTips() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnChangeFrameRate();
    void OnSelChangeKeyframe();
    void OnClickedOptimize();
    void OnClickedAudio();
    void OnSelChangeAudioBitrate();
    void OnSelChangeSamples();
    void OnSelChangePlayer();
    void OnClickedAutostart();
    void OnClickedLoop();
    void OnChangeTitle();
    void OnClickedPlayFinished();
    void OnBnClickedBtnBrowse();
    void OnBnClickedBtnMore();
    void OnBnClickedBtnPublish();
    void OnBnClickedBtnCreate();
    DECLARE_MESSAGE_MAP()

    // The controls from the options.
    void ShowOptions();
    // The number shown by a list's selected item; 0 without a selection.
    UINT SelectedNumber(const CComboBox& combo) const;
    void SetPlayerNone();

    // The steps of "Create...": the movie's settings from the source and the options (FALSE
    // when the run stops there), the run of Brazzle, and what happens after it.
    BOOL PrepareJob(const CString& strVideo, SwfJobSettings& job);
    void RunBrazzle(SwfJobSettings& job);
    // Waits for the process, keeping the windows alive; FALSE when the program is quitting.
    BOOL WaitForProcess(HANDLE hProcess, CSwfProgress& progress, int& nContinue);

    CMFCMaskedEdit m_editFrameRate;
    CComboBox m_comboKeyframe;
    CComboBox m_comboAudioBitrate;
    CComboBox m_comboSamples;
    CComboBox m_comboPlayer;
    BOOL m_bShowing; // the controls are being filled: their notices store nothing
    BOOL m_bRunning; // a Brazzle run is under way
};
