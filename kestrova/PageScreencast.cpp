// PageScreencast.cpp: the settings page "Screencast": its controls and options, the file
// name, "Browse...", "More..." and "Publish..." ("Create..." is in PageScreencastCreate.cpp).
#include "PageScreencast.h"

#include "FtpManagerDlg.h"
#include "Options.h"
#include "ScreencastMore.h"
#include "Shapes/NoteControls.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <afxdlgs.h>
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CPageScreencast, CGenericPage)

BEGIN_MESSAGE_MAP(CPageScreencast, CGenericPage)
    ON_EN_CHANGE(IDC_SWF_FRAMERATE, OnChangeFrameRate)
    ON_CBN_SELCHANGE(IDC_SWF_KEYFRAME, OnSelChangeKeyframe)
    ON_BN_CLICKED(IDC_SWF_OPTIMIZE, OnClickedOptimize)
    ON_BN_CLICKED(IDC_SWF_AUDIO, OnClickedAudio)
    ON_CBN_SELCHANGE(IDC_SWF_AUDIO_BITRATE, OnSelChangeAudioBitrate)
    ON_CBN_SELCHANGE(IDC_SWF_SAMPLES, OnSelChangeSamples)
    ON_CBN_SELCHANGE(IDC_SWF_PLAYER, OnSelChangePlayer)
    ON_BN_CLICKED(IDC_SWF_AUTOSTART, OnClickedAutostart)
    ON_BN_CLICKED(IDC_SWF_LOOP, OnClickedLoop)
    ON_EN_CHANGE(IDC_SWF_TITLE, OnChangeTitle)
    ON_BN_CLICKED(IDC_SWF_PLAY_FINISHED, OnClickedPlayFinished)
    ON_BN_CLICKED(IDC_SWF_BROWSE, OnBnClickedBtnBrowse)
    ON_BN_CLICKED(IDC_MORE, OnBnClickedBtnMore)
    ON_BN_CLICKED(IDC_SWF_PUBLISH, OnBnClickedBtnPublish)
    ON_BN_CLICKED(IDC_SWF_CREATE, OnBnClickedBtnCreate)
END_MESSAGE_MAP()

namespace
{
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_SWF_FILE, IDS_TIP_SWF_FILE},
    {IDC_SWF_FRAMERATE, IDS_TIP_SWF_FRAMERATE},
    {IDC_SWF_KEYFRAME, IDS_TIP_SWF_KEYFRAME},
    {IDC_SWF_OPTIMIZE, IDS_TIP_SWF_OPTIMIZE},
    {IDC_SWF_AUDIO, IDS_TIP_SWF_AUDIO},
    {IDC_SWF_AUDIO_BITRATE, IDS_TIP_SWF_AUDIO_QUALITY},
    {IDC_SWF_SAMPLES, IDS_TIP_SWF_AUDIO_QUALITY},
    {IDC_SWF_PLAYER, IDS_TIP_SWF_PLAYER},
    {IDC_SWF_AUTOSTART, IDS_TIP_SWF_AUTOSTART},
    {IDC_SWF_LOOP, IDS_TIP_SWF_LOOP},
    {IDC_SWF_TITLE, IDS_TIP_SWF_TITLE},
};

const UINT KEYFRAME_CHOICES = 10;
const char* const AUDIO_BITRATES[] = {"8",  "16", "24", "32",  "40",  "48",  "56",
                                      "64", "80", "96", "112", "128", "144", "160"};
const char* const SAMPLE_RATES[] = {"11025", "22050", "44100"};
const char* const PLAYERS[] = {"None", "Default"};
const UINT PLAYER_NONE = 0;
const UINT PLAYER_DEFAULT = 1;
const UINT MIN_RATE = 1;
const UINT MAX_RATE = 25;

UINT HoldRate(int nRate)
{
    return nRate < static_cast<int>(MIN_RATE) ? MIN_RATE : (nRate > static_cast<int>(MAX_RATE) ? MAX_RATE : nRate);
}

template <size_t N> void FillList(CComboBox& combo, const char* const (&items)[N])
{
    combo.ResetContent();
    for (const char* pszItem : items)
        combo.AddString(pszItem);
}

// The item whose text is the number, or none.
void SelectNumber(CComboBox& combo, UINT nValue)
{
    CString strValue;
    strValue.Format(_T("%u"), nValue);
    combo.SetCurSel(combo.FindStringExact(-1, strValue));
}

} // namespace

CPageScreencast::CPageScreencast() : CGenericPage(IDD_PAGE_SCREENCAST), m_bShowing(FALSE), m_bRunning(FALSE)
{
    DbgTrace(3, "[CPageScreencast: Constructor]");
}

CPageScreencast::~CPageScreencast()
{
    DbgTrace(3, "[CPageScreencast: Destructor]");
}

void CPageScreencast::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

void CPageScreencast::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SWF_FRAMERATE, m_editFrameRate);
    DDX_Control(pDX, IDC_SWF_KEYFRAME, m_comboKeyframe);
    DDX_Control(pDX, IDC_SWF_AUDIO_BITRATE, m_comboAudioBitrate);
    DDX_Control(pDX, IDC_SWF_SAMPLES, m_comboSamples);
    DDX_Control(pDX, IDC_SWF_PLAYER, m_comboPlayer);
}

BOOL CPageScreencast::OnInitDialog()
{
    DbgTrace(3, "[CPageScreencast::OnInitDialog]");
    CGenericPage::OnInitDialog();
    m_bShowing = TRUE;
    m_editFrameRate.EnableMask(_T("DD"), _T("__"));
    m_comboKeyframe.ResetContent();
    for (UINT i = 1; i <= KEYFRAME_CHOICES; ++i) {
        CString strItem;
        strItem.Format(_T("%u"), i);
        m_comboKeyframe.AddString(strItem);
    }
    FillList(m_comboAudioBitrate, AUDIO_BITRATES);
    FillList(m_comboSamples, SAMPLE_RATES);
    FillList(m_comboPlayer, PLAYERS);
    m_bShowing = FALSE;
    ShowOptions();
    return TRUE;
}

void CPageScreencast::ShowOptions()
{
    m_bShowing = TRUE;
    CString strRate;
    strRate.Format(_T("%d"), static_cast<int>(HoldRate(static_cast<int>(g_Options.get_SwfFrameRate()))));
    m_editFrameRate.SetWindowText(strRate);
    m_comboKeyframe.SetCurSel(static_cast<int>(g_Options.get_SwfKeyframe()) - 1);
    CheckDlgButton(IDC_SWF_OPTIMIZE, g_Options.get_SwfOptimizeKeyframe() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SWF_AUDIO, g_Options.get_SwfAudio() ? BST_CHECKED : BST_UNCHECKED);
    SelectNumber(m_comboAudioBitrate, g_Options.get_SwfAudioBitrate());
    SelectNumber(m_comboSamples, g_Options.get_SwfSamplerate());
    m_comboPlayer.SetCurSel(static_cast<int>(g_Options.get_SwfPlayer()));
    CheckDlgButton(IDC_SWF_AUTOSTART, g_Options.get_SwfAutostart() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SWF_LOOP, g_Options.get_SwfLoop() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SWF_PLAY_FINISHED, g_Options.get_SwfPlayFinished() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_SWF_TITLE, g_Options.get_SwfTitle());
    m_bShowing = FALSE;
}

CString CPageScreencast::SwfFileName(const CString& strVideoPath)
{
    CString strPath = strVideoPath;
    strPath.MakeLower();
    int nName = strPath.ReverseFind('\\') + 1;
    int nExt = strPath.ReverseFind('.');
    return (nExt >= nName ? strPath.Left(nExt) : strPath) + _T(".swf");
}

void CPageScreencast::UpdateSwfFileName()
{
    DbgTrace(3, "[CPageScreencast::UpdateSwfFileName]");
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CDocument* pDoc = pFrame ? pFrame->GetActiveDocument() : NULL;
    if (!pDoc || !GetSafeHwnd())
        return;
    SetDlgItemText(IDC_SWF_FILE, SwfFileName(pDoc->GetPathName()));
}

UINT CPageScreencast::SelectedNumber(const CComboBox& combo) const
{
    int nItem = combo.GetCurSel();
    if (nItem < 0)
        return 0;
    CString strItem;
    combo.GetLBText(nItem, strItem);
    return static_cast<UINT>(atoi(strItem));
}

void CPageScreencast::OnChangeFrameRate()
{
    if (m_bShowing || !m_editFrameRate.GetSafeHwnd())
        return;
    CString strRate;
    m_editFrameRate.GetWindowText(strRate);
    g_Options.put_SwfFrameRate(HoldRate(atoi(strRate)));
}

void CPageScreencast::OnSelChangeKeyframe()
{
    if (!m_bShowing && m_comboKeyframe.GetCurSel() >= 0)
        g_Options.put_SwfKeyframe(static_cast<UINT>(m_comboKeyframe.GetCurSel()) + 1);
}

void CPageScreencast::OnClickedOptimize()
{
    g_Options.put_SwfOptimizeKeyframe(IsDlgButtonChecked(IDC_SWF_OPTIMIZE) == BST_CHECKED);
}

void CPageScreencast::OnClickedAudio()
{
    g_Options.put_SwfAudio(IsDlgButtonChecked(IDC_SWF_AUDIO) == BST_CHECKED);
}

void CPageScreencast::OnSelChangeAudioBitrate()
{
    if (!m_bShowing && m_comboAudioBitrate.GetCurSel() >= 0)
        g_Options.put_SwfAudioBitrate(SelectedNumber(m_comboAudioBitrate));
}

void CPageScreencast::OnSelChangeSamples()
{
    if (!m_bShowing && m_comboSamples.GetCurSel() >= 0)
        g_Options.put_SwfSamplerate(SelectedNumber(m_comboSamples));
}

void CPageScreencast::OnSelChangePlayer()
{
    int nPlayer = m_comboPlayer.GetCurSel();
    if (m_bShowing || nPlayer < 0)
        return;
    g_Options.put_SwfPlayer(static_cast<UINT>(nPlayer));
    // The default player starts and loops the movie itself.
    if (static_cast<UINT>(nPlayer) == PLAYER_DEFAULT) {
        CheckDlgButton(IDC_SWF_AUTOSTART, BST_UNCHECKED);
        CheckDlgButton(IDC_SWF_LOOP, BST_UNCHECKED);
        g_Options.put_SwfAutostart(FALSE);
        g_Options.put_SwfLoop(FALSE);
    }
}

void CPageScreencast::SetPlayerNone()
{
    m_comboPlayer.SetCurSel(static_cast<int>(PLAYER_NONE));
    g_Options.put_SwfPlayer(PLAYER_NONE);
}

void CPageScreencast::OnClickedAutostart()
{
    SetPlayerNone();
    BOOL bAutostart = IsDlgButtonChecked(IDC_SWF_AUTOSTART) == BST_CHECKED;
    g_Options.put_SwfAutostart(bAutostart);
    if (!bAutostart) {
        CheckDlgButton(IDC_SWF_LOOP, BST_UNCHECKED);
        g_Options.put_SwfLoop(FALSE);
    }
}

void CPageScreencast::OnClickedLoop()
{
    SetPlayerNone();
    BOOL bLoop = IsDlgButtonChecked(IDC_SWF_LOOP) == BST_CHECKED;
    g_Options.put_SwfLoop(bLoop);
    if (bLoop) {
        CheckDlgButton(IDC_SWF_AUTOSTART, BST_CHECKED);
        g_Options.put_SwfAutostart(TRUE);
    }
}

void CPageScreencast::OnChangeTitle()
{
    if (m_bShowing)
        return;
    CString strTitle;
    GetDlgItemText(IDC_SWF_TITLE, strTitle);
    g_Options.put_SwfTitle(strTitle);
}

void CPageScreencast::OnClickedPlayFinished()
{
    g_Options.put_SwfPlayFinished(IsDlgButtonChecked(IDC_SWF_PLAY_FINISHED) == BST_CHECKED);
}

void CPageScreencast::OnBnClickedBtnBrowse()
{
    DbgTrace(3, "[CPageScreencast::OnBnClickedBtnBrowse]");
    CString strPath;
    GetDlgItemText(IDC_SWF_FILE, strPath);
    CFileDialog dialog(FALSE, _T("swf"), strPath, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, _T("*.swf |*.swf|"), this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_SWF_FILE, dialog.GetPathName());
}

void CPageScreencast::OnBnClickedBtnMore()
{
    DbgTrace(3, "[CPageScreencast::OnBnClickedBtnMore]");
    CScreencastMore dialog(this);
    dialog.DoModal();
}

void CPageScreencast::OnBnClickedBtnPublish()
{
    DbgTrace(3, "[CPageScreencast::OnBnClickedBtnPublish]");
    UpdateData(TRUE);
    CString strSwf;
    GetDlgItemText(IDC_SWF_FILE, strSwf);
    if (strSwf.IsEmpty())
        return;
    CFtpManagerDlg dialog(this);
    dialog.AddSourceFile(strSwf);
    if (g_Options.get_SwfPlayer() != PLAYER_NONE)
        dialog.AddSourceFile(strSwf + _T(".html"));
    dialog.RunWithStoredSessions();
}
