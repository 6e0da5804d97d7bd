// PageVideo.cpp: the Video page's controls and their options, the output file and the test
// recording.
#include "PageVideo.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "MessageBoxDialog.h"
#include "Options.h"
#include "PageAudio.h"
#include "PathGenerator.h"
#include "SettingsSite.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <math.h>

IMPLEMENT_DYNAMIC(CPageVideo, CGenericPage)

BEGIN_MESSAGE_MAP(CPageVideo, CGenericPage)
    ON_BN_CLICKED(IDC_VIDEO_SEQUENCE, OnBnClickedCheckAddSeqNum)
    ON_BN_CLICKED(IDC_VIDEO_CURSOR, OnBnClickedCheckRecordCursor)
    ON_BN_CLICKED(IDC_RECORD_SOUND, OnBnClickedCheckRecordSound)
    ON_BN_CLICKED(IDC_VIDEO_APPROVED, OnBnClickedCheckOnlyApproved)
    ON_EN_CHANGE(IDC_VIDEO_RATE, OnChangeRecordRate)
    ON_EN_CHANGE(IDC_VIDEO_KEYFRAME, OnChangeKeyFrame)
    ON_EN_CHANGE(IDC_VIDEO_INTERVAL, OnChangeFewFrames)
    ON_BN_CLICKED(IDC_VIDEO_BROWSE, OnBnClickedBtnBrowse)
    ON_BN_CLICKED(IDC_VIDEO_RESET, OnBnClickedBtnReset)
    ON_BN_CLICKED(IDC_VIDEO_CONFIGURE, OnBnClickedBtnConfigure)
    ON_BN_CLICKED(IDC_VIDEO_TEST, OnBnClickedBtnTestRecord)
    ON_BN_CLICKED(IDC_MORE, OnBnClickedBtnMore)
    ON_CBN_SELCHANGE(IDC_VIDEO_OVERLAYS, OnCbnSelchangeComboOverlays)
    ON_CBN_SELCHANGE(IDC_VIDEO_COMPRESSOR, OnCbnSelchangeComboCompressor)
END_MESSAGE_MAP()

namespace
{

const ToolTipEntry TOOL_TIPS[] = {
    {IDC_VIDEO_FILE, IDS_TIP_VIDEO_FILE},
    {IDC_VIDEO_BROWSE, IDS_TIP_BROWSE_OUTPUT},
    {IDC_VIDEO_SEQUENCE, IDS_TIP_VIDEO_SEQUENCE},
    {IDC_VIDEO_RESET, IDS_TIP_VIDEO_RESET},
    {IDC_VIDEO_RATE, IDS_TIP_VIDEO_RATE},
    {IDC_VIDEO_PLAYBACK_RATE, IDS_TIP_VIDEO_PLAYBACK_RATE},
    {IDC_VIDEO_KEYFRAME, IDS_TIP_KEYFRAME},
    {IDC_VIDEO_TEST, IDS_TIP_VIDEO_TEST},
    {IDC_VIDEO_CURSOR, IDS_TIP_VIDEO_CURSOR},
    {IDC_RECORD_SOUND, IDS_TIP_RECORD_SOUND},
    {IDC_VIDEO_COMPRESSOR, IDS_TIP_VIDEO_COMPRESSOR},
    {IDC_VIDEO_CONFIGURE, IDS_TIP_VIDEO_CONFIGURE},
    {IDC_VIDEO_APPROVED, IDS_TIP_VIDEO_APPROVED},
    {IDC_VIDEO_OVERLAYS, IDS_TIP_VIDEO_OVERLAYS},
    {IDC_VIDEO_INTERVAL, IDS_TIP_VIDEO_INTERVAL},
};

const int MAX_RATE_DIGITS = 2, MAX_KEYFRAME_DIGITS = 3, MAX_INTERVAL_DIGITS = 4;
const int MIN_RECORD_RATE = 1, MAX_RECORD_RATE = 99;
// A test recording of this length or less tells no frame rate.
const DWORD SHORTEST_TEST_MS = 3000;
const DWORD TEST_POLL_MS = 100;
const DWORD HELP_PERFORMANCE_TIPS = 1020;
const UINT HH_HELP_CONTEXT_COMMAND = 0x000F;

} // namespace

CPageVideo::CPageVideo()
    : CGenericPage(IDD_PAGE_VIDEO), m_bAddSeqNum(FALSE), m_bRecordCursor(FALSE), m_bRecordSound(FALSE),
      m_bOnlyApproved(FALSE), m_pSite(NULL), m_bFilling(FALSE)
{
    DbgTrace(3, "[CPageVideo: Constructor]");
}

CPageVideo::~CPageVideo()
{
    DbgTrace(3, "[CPageVideo: Destructor]");
}

void CPageVideo::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIDEO_FILE, m_editFile);
    DDX_Control(pDX, IDC_VIDEO_OVERLAYS, m_comboOverlays);
    DDX_Check(pDX, IDC_VIDEO_SEQUENCE, m_bAddSeqNum);
    DDX_Control(pDX, IDC_VIDEO_RATE, m_editRecordRate);
    DDX_Control(pDX, IDC_VIDEO_KEYFRAME, m_editKeyFrame);
    DDX_Control(pDX, IDC_VIDEO_INTERVAL, m_editFewFrames);
    DDX_Check(pDX, IDC_VIDEO_CURSOR, m_bRecordCursor);
    DDX_Check(pDX, IDC_RECORD_SOUND, m_bRecordSound);
    DDX_Control(pDX, IDC_VIDEO_COMPRESSOR, m_comboCompressor);
    DDX_Check(pDX, IDC_VIDEO_APPROVED, m_bOnlyApproved);
}

BOOL CPageVideo::OnInitDialog()
{
    DbgTrace(3, "[CPageVideo::OnInitDialog]");
    CGenericPage::OnInitDialog();
    m_bAddSeqNum = g_Options.get_AddSeqNum();
    ShowFilePath();
    m_bRecordCursor = g_Options.get_RecordCursor();
    m_bRecordSound = g_Options.get_RecordSound();
    m_bOnlyApproved = g_Options.get_OnlyApprovedCodecs();

    // Showing the stored values writes nothing back (a rate of 12.5 shown as 13 stays 12.5).
    m_bFilling = TRUE;
    m_editRecordRate.SetLimitText(MAX_RATE_DIGITS);
    m_editKeyFrame.SetLimitText(MAX_KEYFRAME_DIGITS);
    m_editFewFrames.SetLimitText(MAX_INTERVAL_DIGITS);
    SetDlgItemInt(IDC_VIDEO_RATE, static_cast<UINT>(floor(g_Options.get_RecordRate() + 0.5)), FALSE);
    SetDlgItemInt(IDC_VIDEO_KEYFRAME, g_Options.get_KeyFrameEvery(), FALSE);
    SetDlgItemInt(IDC_VIDEO_INTERVAL, g_Options.get_FewFramesInterval(), FALSE);
    m_bFilling = FALSE;
    UpdateData(FALSE);

    FillVideoCodecsComboBox();
    if (m_bOnlyApproved)
        ShowOnlyApprovedCodecs();
    FillOverlays();
    // Windows Vista and later have no hardware acceleration level to lower.
    if (GetWin32Type() > 7)
        m_comboOverlays.EnableWindow(FALSE);
    return TRUE;
}

void CPageVideo::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

// ---- the output file

void CPageVideo::ShowFilePath()
{
    CPathGenerator* pGenerator = m_pSite ? m_pSite->GetPathGenerator() : NULL;
    if (!pGenerator || !m_editFile.GetSafeHwnd())
        return;
    m_editFile.SetWindowText(pGenerator->GetFilePath());
    m_editFile.SetSel(0, -1);
    m_editFile.SendMessage(EM_SCROLLCARET);
}

void CPageVideo::SetAddSeqNum(BOOL bAddSeqNum)
{
    DbgTrace(3, "[CPageVideo::SetAddSeqNum]: %d", bAddSeqNum);
    m_bAddSeqNum = bAddSeqNum;
    if (GetSafeHwnd())
        UpdateData(FALSE);
    ShowFilePath();
}

void CPageVideo::SetFileTemplate(LPCTSTR pszTemplate)
{
    DbgTrace(3, "[CPageVideo::SetFileTemplate]: %s", pszTemplate);
    if (CPathGenerator* pGenerator = m_pSite ? m_pSite->GetPathGenerator() : NULL)
        pGenerator->Init(pszTemplate, 1);
    ShowFilePath();
}

void CPageVideo::OnBnClickedCheckAddSeqNum()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedCheckAddSeqNum]");
    UpdateData(TRUE);
    g_Options.put_AddSeqNum(m_bAddSeqNum);
    ShowFilePath();
}

void CPageVideo::OnBnClickedBtnBrowse()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedBtnBrowse]");
    CFileDialog dialog(FALSE, _T("avi"), NULL, OFN_HIDEREADONLY | OFN_EXPLORER, _T("Filters (*.avi)|*.avi|"),
                       m_pSite ? m_pSite->GetMainWindow() : NULL);
    dialog.m_ofn.Flags &= ~OFN_ENABLESIZING;
    if (dialog.DoModal() != IDOK)
        return;
    if (CPathGenerator* pGenerator = m_pSite ? m_pSite->GetPathGenerator() : NULL)
        pGenerator->Init(dialog.GetPathName(), 1);
    ShowFilePath();
}

void CPageVideo::OnBnClickedBtnReset()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedBtnReset]");
    if (CPathGenerator* pGenerator = m_pSite ? m_pSite->GetPathGenerator() : NULL)
        pGenerator->ResetCounter();
    ShowFilePath();
}

// ---- frame rate, key frames, few frames

void CPageVideo::SetRecordRate(int nRate)
{
    DbgTrace(3, "[CPageVideo::SetRecordRate]: %d", nRate);
    nRate = nRate < MIN_RECORD_RATE ? MIN_RECORD_RATE : nRate > MAX_RECORD_RATE ? MAX_RECORD_RATE : nRate;
    if (GetSafeHwnd())
        SetDlgItemInt(IDC_VIDEO_RATE, static_cast<UINT>(nRate), FALSE);
    else
        g_Options.put_RecordRate(nRate);
}

void CPageVideo::OnChangeRecordRate()
{
    DbgTrace(3, "[CPageVideo::OnChangeRecordRate]");
    if (m_bFilling)
        return;
    CString strRate;
    GetDlgItemText(IDC_VIDEO_RATE, strRate);
    // A rate below one frame a second (a field emptied or "0" typed) records as one.
    double dRate = _ttof(strRate);
    g_Options.put_RecordRate(dRate < MIN_RECORD_RATE ? MIN_RECORD_RATE : dRate);
}

void CPageVideo::OnChangeKeyFrame()
{
    DbgTrace(3, "[CPageVideo::OnChangeKeyFrame]");
    if (!m_bFilling)
        g_Options.put_KeyFrameEvery(GetDlgItemInt(IDC_VIDEO_KEYFRAME, NULL, FALSE));
}

void CPageVideo::OnChangeFewFrames()
{
    DbgTrace(3, "[CPageVideo::OnChangeFewFrames]");
    if (!m_bFilling)
        g_Options.put_FewFramesInterval(GetDlgItemInt(IDC_VIDEO_INTERVAL, NULL, FALSE));
}

// ---- cursor and sound

void CPageVideo::OnBnClickedCheckRecordCursor()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedCheckRecordCursor]");
    UpdateData(TRUE);
    g_Options.put_RecordCursor(m_bRecordCursor);
}

void CPageVideo::OnBnClickedCheckRecordSound()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedCheckRecordSound]");
    UpdateData(TRUE);
    // The audio page's box says the same.
    if (CPageAudio* pAudio = m_pSite ? m_pSite->GetAudioPage() : NULL) {
        pAudio->m_bRecordSound = m_bRecordSound;
        if (pAudio->GetSafeHwnd())
            pAudio->UpdateData(FALSE);
    }
    UpdateData(FALSE);
    g_Options.put_RecordSound(m_bRecordSound);
}

// ---- overlays

void CPageVideo::FillOverlays()
{
    m_comboOverlays.ResetContent();
    CString strItem;
    strItem.LoadString(IDS_OVERLAYS_DO_NOTHING);
    m_comboOverlays.AddString(strItem);
    strItem.LoadString(IDS_OVERLAYS_DISABLE_ACCELERATION);
    m_comboOverlays.AddString(strItem);
    // A stored value of 2 or more shows the second item.
    m_comboOverlays.SetCurSel(g_Options.get_Overlays() >= 1 ? 1 : 0);
}

void CPageVideo::OnCbnSelchangeComboOverlays()
{
    DbgTrace(3, "[CPageVideo::OnCbnSelchangeComboOverlays]");
    int nMode = m_comboOverlays.GetCurSel();
    nMode = nMode < 0 ? 0 : nMode > 1 ? 1 : nMode;
    g_Options.put_Overlays(static_cast<UINT>(nMode));
    SwitchOverlayMode(nMode);
}

void CPageVideo::SwitchOverlayMode(int nMode)
{
    DbgTrace(3, "[CPageVideo::SwitchOverlayMode]: %d", nMode);
    if (AppSwitchOverlayMode(nMode))
        return;
    DbgTrace(1, "  Error: Could not set overlay mode (Vista?)!\n");
    m_comboOverlays.SetCurSel(0);
    g_Options.put_Overlays(0);
}

// ---- the test recording

void CPageVideo::OnBnClickedBtnTestRecord()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedBtnTestRecord]");
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    CPathGenerator* pGenerator = m_pSite ? m_pSite->GetPathGenerator() : NULL;
    if (!pRecorder || !pGenerator)
        return;
    AppShowMessageEx(MB_ICONINFORMATION | MB_DONT_DISPLAY_AGAIN, IDS_TEST_RECORD_HINT);
    const CString strPath = pGenerator->GetTempPath();
    m_pSite->StartTestRecording(strPath);

    // The user stops it (hot key, tray, control panel); the program stays responsive meanwhile.
    const DWORD nStart = GetTickCount();
    while (pRecorder->GetState() != CVideoRecorder::STOPPED) {
        if (!PumpMessages())
            return;
        Sleep(TEST_POLL_MS);
    }
    DeleteFile(strPath);
    if (GetTickCount() - nStart <= SHORTEST_TEST_MS) {
        DbgTrace(3, "  Video length is too small!");
        AppShowWarning(IDS_TEST_RECORD_TOO_SHORT, MB_OK);
        return;
    }
    if (AppShowQuestion(IDS_TEST_RECORD_FPS_QUESTION, pRecorder->GetRealFPS()) == IDYES) {
        DbgTrace(3, "  Displaying Performance Tips...");
        HtmlHelp(HELP_PERFORMANCE_TIPS, HH_HELP_CONTEXT_COMMAND);
    }
}

void CPageVideo::OnBnClickedBtnMore()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedBtnMore]");
}
