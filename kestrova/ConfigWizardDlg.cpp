// ConfigWizardDlg.cpp: the configuration wizard's first dialog.
#include "ConfigWizardDlg.h"

#include "Options.h"
#include "res/resource.h"

// Asks which wizards to run and keeps the start-up choice in the options, while the two wizard
// choices stay in the members for the caller to read.
BEGIN_MESSAGE_MAP(CConfigWizardDlg, CDialog)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
END_MESSAGE_MAP()

CConfigWizardDlg::CConfigWizardDlg()
    : CDialog(IDD_CONFIG_WIZARD), m_bRunOnStart(FALSE), m_bRunVideoWizard(TRUE), m_bRunAudioWizard(TRUE)
{
}

void CConfigWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_RUN_WIZARD_ON_START, m_bRunOnStart);
    DDX_Check(pDX, IDC_RUN_VIDEO_WIZARD, m_bRunVideoWizard);
    DDX_Check(pDX, IDC_RUN_AUDIO_WIZARD, m_bRunAudioWizard);
}

BOOL CConfigWizardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bRunOnStart = g_Options.get_RunConfigWizardOnStart();
    // Sends the option just read to the check box, since the base call has already filled the
    // controls.
    UpdateData(FALSE);
    return TRUE;
}

void CConfigWizardDlg::OnBnClickedOk()
{
    // The members must be refreshed from the controls before the option is stored.
    UpdateData(TRUE);
    g_Options.put_RunConfigWizardOnStart(m_bRunOnStart);
    CDialog::OnOK();
}
