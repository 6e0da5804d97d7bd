// VideoWizard.h: the "Video Configuration Wizard", which sets up a typical recording in three
// steps: the kind of recording (frame rate, codec and overlay mode), the screen area and the
// output file. It works on the options directly, backed up when it opens and put back on
// Cancel; OK applies its choices through the Video and Screen pages, so that the pages, the
// options and the recorder stay in step.
#pragma once

#include <afxcmn.h>

#include "BCGButton.h"
#include "GenericDialog.h"
#include "PathGenerator.h"
#include "ReadOnlyEdit.h"

class ISettingsSite;
class CPageVideo;

class CVideoWizard : public CGenericDialog
{
public:
    enum Task { TASK_TUTORIAL = 0, TASK_STREAMING = 1, TASK_OTHER = 2 };

    explicit CVideoWizard(ISettingsSite* pSite);
    ~CVideoWizard() override;

    // Selects the first compressor of the video page whose name holds the text (in any
    // letter case) and passes it to the recorder; FALSE, and nothing changed, when none does.
    static BOOL SelectComboItemByText(CPageVideo* pPage, LPCTSTR pszText);

    void UpdateToolTips() override;

    CFont m_fontBold;
    CPathGenerator m_PathGenerator;
    int m_nTask;
    RECT m_rcArea;
    BOOL m_bRecordCursor;
    BOOL m_bAddSeqNum;
    BOOL m_bAudioMaster;
    CReadOnlyEdit m_editFile;
    CBCGButton m_btnRectangle, m_btnWindow, m_btnMore, m_btnBrowse, m_btnOK, m_btnCancel, m_btnFullScreen;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnBnClickedBtnRectangle();
    void OnBnClickedBtnWindow();
    void OnBnClickedBtnFullScreen();
    void OnBnClickedBtnMore();
    void OnBnClickedBtnBrowse();
    void OnBnClickedCheckAddseqnum();
    void OnBnClickedCheckAdvancedSync();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    DECLARE_MESSAGE_MAP()

private:
    void SelectArea(BOOL bWindow);
    void ShowFilePath();
    void ApplyTask();

    ISettingsSite* m_pSite;
};
