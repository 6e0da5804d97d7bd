// AudioWizardDlg.cpp: the audio wizard's lists, level, volume, test recording and OK.
#include "AudioWizardDlg.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "AudioPlayer.h"
#include "Options.h"
#include "PageAudio.h"
#include "SettingsSite.h"
#include "VolumeMeterFilter.h"
#include "dbg_util.h"
#include "dsaudioutil.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAudioWizardDlg, CGenericDialog)
    ON_MESSAGE(WM_VOLUMELEVEL, OnVolumeLevel)
    ON_CBN_SELCHANGE(IDC_AWIZ_DEVICE, OnCbnSelchangeComboAudioDevice)
    ON_CBN_SELCHANGE(IDC_AWIZ_INPUT, OnCbnSelchangeComboAudioInput)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_AWIZ_MICROPHONE, OnBnClickedBtnMicrophone)
    ON_BN_CLICKED(IDC_AWIZ_SPEAKERS, OnBnClickedBtnSpeakers)
    ON_BN_CLICKED(IDC_AWIZ_RECORD, OnBnClickedBtnRecord)
    ON_BN_CLICKED(IDC_AWIZ_TEST, OnBnClickedBtnTest)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
    ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
    ON_BN_CLICKED(IDC_AWIZ_MORE, OnBnClickedBtnMore)
END_MESSAGE_MAP()

namespace
{

const ToolTipEntry TOOL_TIPS[] = {
    {IDC_AWIZ_MICROPHONE, IDS_TIP_AWIZ_MICROPHONE}, {IDC_AWIZ_SPEAKERS, IDS_TIP_AWIZ_SPEAKERS},
    {IDC_AWIZ_RECORD, IDS_TIP_AWIZ_RECORD},         {IDC_AWIZ_VOLUME, IDS_TIP_AWIZ_VOLUME},
    {IDC_AWIZ_LEVEL, IDS_TIP_AWIZ_VOLUME},          {IDC_AWIZ_DEVICE, IDS_TIP_AUDIO_DEVICE},
    {IDC_AWIZ_INPUT, IDS_TIP_AUDIO_INPUT},          {IDC_AWIZ_MORE, IDS_TIP_SOUND_CONTROL_PANEL},
};

const UINT DEFAULT_VOLUME = 50;
const int VOLUME_MIN = 1, VOLUME_MAX = 100, VOLUME_TICKS = 10;
const int LEVEL_MAX = 100;
const int LEVEL_WITHOUT_GRAPH = 1;
const int PLAYBACK_VOLUME = 80;
const char TEMP_PREFIX[] = "~t";

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

} // namespace

CAudioWizardDlg::CAudioWizardDlg(ISettingsSite* pSite)
    : CGenericDialog(IDD_AUDIO_WIZARD), m_nWin32Type(GetWin32Type()), m_bLevelSeen(FALSE), m_nVolume(DEFAULT_VOLUME),
      m_bRecording(FALSE), m_pSite(pSite)
{
    DbgTrace(3, "[CAudioWizardDlg: Constructor]");
}

CAudioWizardDlg::~CAudioWizardDlg()
{
    DbgTrace(3, "[CAudioWizardDlg: Destructor]");
}

void CAudioWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AWIZ_DEVICE, m_comboDevices);
    DDX_Control(pDX, IDC_AWIZ_INPUT, m_comboInputs);
    DDX_Control(pDX, IDC_AWIZ_LEVEL, m_progressLevel);
    DDX_Control(pDX, IDC_AWIZ_VOLUME, m_sliderVolume);
    DDX_Control(pDX, IDC_AWIZ_MICROPHONE, m_btnMicrophone);
    DDX_Control(pDX, IDC_AWIZ_SPEAKERS, m_btnSpeakers);
    DDX_Control(pDX, IDC_AWIZ_RECORD, m_btnRecord);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_AWIZ_LINK, m_btnLink);
    DDX_Control(pDX, IDC_AWIZ_MORE, m_btnMore);
}

BOOL CAudioWizardDlg::OnInitDialog()
{
    DbgTrace(3, "[CAudioWizardDlg::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    CString strPage;
    strPage.LoadString(IDS_AWIZ_HELP_PAGE);
    m_btnLink.SetURL(strPage);
    m_btnLink.SizeToContent();

    m_nVolume = g_Options.get_AudioVolume();
    m_sliderVolume.SetRange(VOLUME_MIN, VOLUME_MAX);
    m_sliderVolume.SetTicFreq(VOLUME_TICKS);
    m_sliderVolume.SetPos(VOLUME_MAX - static_cast<int>(m_nVolume));
    m_progressLevel.SetRange32(0, LEVEL_MAX);
    ShowVolume();

    m_comboDevices.ResetContent();
    const HRESULT hr = ::EnumAudioDevices(&m_comboDevices);
    m_comboDevices.EnableWindow(m_comboDevices.GetCount() > 1);
    if (FAILED(hr) || m_comboDevices.GetCount() == 0) {
        // Nothing to record from: only the control panel, the help page and Cancel are left.
        EnableChildWindows(m_hWnd, FALSE);
        for (int nId : {IDC_AWIZ_MORE, IDC_AWIZ_LINK, IDCANCEL})
            GetDlgItem(nId)->EnableWindow(TRUE);
        AppShowWarning(IDS_NO_AUDIO_INPUT_DEVICES, MB_OK);
        OpenSoundControlPanel();
        return TRUE;
    }
    SelectComboBoxItem(m_comboDevices, g_Options.get_AudioDevice());
    OnCbnSelchangeComboAudioDevice();
    return TRUE;
}

void CAudioWizardDlg::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

void CAudioWizardDlg::SelectComboBoxItem(CComboBox& combo, LPCTSTR pszText)
{
    if (combo.GetCount() <= 0)
        return;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString strItem;
        combo.GetLBText(i, strItem);
        if (strItem == pszText) {
            combo.SetCurSel(i);
            return;
        }
    }
    combo.SetCurSel(0);
}

CString CAudioWizardDlg::GetTempAudioFileName()
{
    char szName[MAX_PATH] = "";
    if (!GetTempFileNameA(GetTempFolder(), TEMP_PREFIX, 0, szName))
        return CString();
    return szName;
}

// ---- the lists and the level graph

CString CAudioWizardDlg::SelectedText(CComboBox& combo)
{
    CString strText;
    const int nItem = combo.GetCurSel();
    if (nItem >= 0)
        combo.GetLBText(nItem, strText);
    return strText;
}

void CAudioWizardDlg::OnCbnSelchangeComboAudioDevice()
{
    DbgTrace(3, "[CAudioWizardDlg::OnCbnSelchangeComboAudioDevice]");
    const CString strDevice = SelectedText(m_comboDevices);
    m_comboInputs.ResetContent();
    int nSelected = 0;
    EnumAudioInputs2(strDevice, &m_comboInputs, &nSelected);
    m_comboInputs.EnableWindow(m_comboInputs.GetCount() > 1);
    SelectComboBoxItem(m_comboInputs, _T(""));
    OnCbnSelchangeComboAudioInput();
}

void CAudioWizardDlg::OnCbnSelchangeComboAudioInput()
{
    DbgTrace(3, "[CAudioWizardDlg::OnCbnSelchangeComboAudioInput]");
    RunDummyGraph();
}

BOOL CAudioWizardDlg::RemoveVolumeLevelMessages()
{
    MSG msg;
    while (PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_VOLUMELEVEL) {
            PeekMessage(&msg, msg.hwnd, WM_VOLUMELEVEL, WM_VOLUMELEVEL, PM_REMOVE);
            continue;
        }
        if (!AfxGetApp()->PumpMessage()) {
            PostQuitMessage(0);
            return FALSE;
        }
    }
    return TRUE;
}

HRESULT CAudioWizardDlg::RunGraph(BOOL bDummy)
{
    if (m_AudioRecorder.HasGraph())
        m_AudioRecorder.Stop();
    RemoveVolumeLevelMessages();
    if (!bDummy) {
        m_strTestFile = GetTempAudioFileName();
        m_AudioRecorder.put_AudioFile(m_strTestFile);
    }
    m_AudioRecorder.put_AudioDeviceName(SelectedText(m_comboDevices));
    m_AudioRecorder.put_AudioInputName(SelectedText(m_comboInputs));
    m_AudioRecorder.put_AudioVolume(m_nVolume / 100.0);
    return m_AudioRecorder.Start(m_hWnd, bDummy);
}

HRESULT CAudioWizardDlg::RunDummyGraph()
{
    DbgTrace(3, "[CAudioWizardDlg::RunDummyGraph]");
    return RunGraph(TRUE);
}

HRESULT CAudioWizardDlg::RunRecordGraph()
{
    DbgTrace(3, "[CAudioWizardDlg::RunRecordGraph]");
    return RunGraph(FALSE);
}

LRESULT CAudioWizardDlg::OnVolumeLevel(WPARAM, LPARAM lParam)
{
    if (!m_AudioRecorder.HasGraph()) {
        m_progressLevel.SetPos(LEVEL_WITHOUT_GRAPH);
        return 1;
    }
    const int nLevel = static_cast<int>(lParam);
    if (nLevel > 0)
        m_bLevelSeen = TRUE;
    m_progressLevel.SetPos(nLevel < 0 ? 0 : nLevel);
    return 1;
}

// ---- the volume

void CAudioWizardDlg::ShowVolume()
{
    CString strVolume;
    strVolume.Format("%u%%", m_nVolume);
    SetDlgItemText(IDC_AWIZ_VOLUME_TEXT, strVolume);
}

void CAudioWizardDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CGenericDialog::OnVScroll(nSBCode, nPos, pScrollBar);
    if (!pScrollBar || pScrollBar->GetSafeHwnd() != m_sliderVolume.GetSafeHwnd())
        return;
    m_nVolume = static_cast<UINT>(VOLUME_MAX - m_sliderVolume.GetPos());
    ShowVolume();
    if (!m_AudioRecorder.HasGraph())
        return;
    m_AudioRecorder.m_dVolume = m_nVolume / 100.0;
    if (IAMAudioInputMixer* pMixer = m_AudioRecorder.GetInputMixer())
        pMixer->put_MixLevel(m_AudioRecorder.m_dVolume);
}

// ---- the test recording

void CAudioWizardDlg::UpdateRecordButton()
{
    for (int nId : {IDC_AWIZ_DEVICE, IDC_AWIZ_INPUT, IDC_AWIZ_MICROPHONE, IDC_AWIZ_SPEAKERS})
        GetDlgItem(nId)->EnableWindow(!m_bRecording);
    // A list with a single entry stays disabled.
    if (!m_bRecording) {
        m_comboDevices.EnableWindow(m_comboDevices.GetCount() > 1);
        m_comboInputs.EnableWindow(m_comboInputs.GetCount() > 1);
    }
    CString strText;
    strText.LoadString(m_bRecording ? IDS_AWIZ_STOP : IDS_AWIZ_RECORD);
    m_btnRecord.SetWindowText(strText);
    m_btnRecord.RedrawWindow();
}

void CAudioWizardDlg::OnBnClickedBtnRecord()
{
    DbgTrace(3, "[CAudioWizardDlg::OnBnClickedBtnRecord]");
    if (!m_bRecording) {
        m_bRecording = TRUE;
        UpdateRecordButton();
        HRESULT hr = RunRecordGraph();
        if (FAILED(hr)) {
            // The next press runs the stop path.
            DbgTrace(1, "  Error: Could not start graph, hr=0x%x\n", Hr(hr));
            AppShowError(IDS_AWIZ_CANNOT_RECORD, MB_OK);
        }
        return;
    }
    m_bRecording = FALSE;
    UpdateRecordButton();
    m_AudioRecorder.Stop();
    RunDummyGraph();
    {
        CAudioPlayer player(m_strTestFile, PLAYBACK_VOLUME, this);
        player.DoModal();
    }
    if (!m_strTestFile.IsEmpty())
        DeleteFile(m_strTestFile);
    m_strTestFile.Empty();
}

void CAudioWizardDlg::OnBnClickedBtnTest() {}

void CAudioWizardDlg::OnBnClickedBtnMore()
{
    DbgTrace(3, "[CAudioWizardDlg::OnBnClickedBtnMore]");
    OpenSoundControlPanel();
}

// ---- OK and Cancel

void CAudioWizardDlg::OnBnClickedOk()
{
    DbgTrace(3, "[CAudioWizardDlg::OnBnClickedOk]");
    if (CPageAudio* pAudio = m_pSite ? m_pSite->GetAudioPage() : NULL) {
        pAudio->SelectAudioDevice(SelectedText(m_comboDevices));
        pAudio->SelectAudioInput(SelectedText(m_comboInputs));
        if (pAudio->m_sliderVolume.GetSafeHwnd())
            pAudio->m_sliderVolume.SetPos(VOLUME_MAX - static_cast<int>(m_nVolume));
    }
    g_Options.put_AudioVolume(m_nVolume);
    EndDialog(IDOK);
}

void CAudioWizardDlg::OnBnClickedCancel()
{
    DbgTrace(3, "[CAudioWizardDlg::OnBnClickedOk]");
    EndDialog(IDCANCEL);
}
