// ConfigWizardDlg.h: the first dialog of the configuration wizard: which of the video and
// audio wizards to run, and whether the dialog comes up at every start (option
// RunConfigWizardOnStart, stored on OK only).
#pragma once

#include <afxwin.h>

class CConfigWizardDlg : public CDialog
{
public:
    CConfigWizardDlg();

    BOOL m_bRunOnStart;
    BOOL m_bRunVideoWizard;
    BOOL m_bRunAudioWizard;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnBnClickedOk();
    DECLARE_MESSAGE_MAP()
};
