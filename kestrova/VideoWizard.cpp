// VideoWizard.cpp: the video configuration wizard.
#include "VideoWizard.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "Options.h"
#include "PageScreen.h"
#include "PageVideo.h"
#include "ScreenMoreDlg.h"
#include "SettingsSite.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

// Runs the wizard from option values to option values: OnInitDialog copies them into members and
// then takes the backup, and the click handlers routed here change the members or the options. The
// area, file and cursor choices wait in members until OK, whereas the sequence and sync boxes
// write to g_Options at once, which is why Cancel has to restore the backup. OK hands the cursor,
// area and file to the options and pages, and then applies the preset of the chosen task. The site
// gives access to the recorder, pages and main window, and may be NULL.
BEGIN_MESSAGE_MAP(CVideoWizard, CGenericDialog)
    ON_BN_CLICKED(IDC_SCREEN_RECTANGLE, OnBnClickedBtnRectangle)
    ON_BN_CLICKED(IDC_SCREEN_WINDOW, OnBnClickedBtnWindow)
    ON_BN_CLICKED(IDC_SCREEN_FULL, OnBnClickedBtnFullScreen)
    ON_BN_CLICKED(IDC_MORE, OnBnClickedBtnMore)
    ON_BN_CLICKED(IDC_WIZARD_BROWSE, OnBnClickedBtnBrowse)
    ON_BN_CLICKED(IDC_WIZARD_SEQUENCE, OnBnClickedCheckAddseqnum)
    ON_BN_CLICKED(IDC_WIZARD_SYNC, OnBnClickedCheckAdvancedSync)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
    ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
END_MESSAGE_MAP()

namespace
{

// Pairs each control with the string resource of its tip; UpdateToolTips hands the table over.
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_WIZARD_BROWSE, IDS_TIP_WIZARD_BROWSE}, {IDC_WIZARD_SEQUENCE, IDS_TIP_VIDEO_SEQUENCE},
    {IDC_SCREEN_WINDOW, IDS_TIP_SCREEN_WINDOW}, {IDC_SCREEN_RECTANGLE, IDS_TIP_SCREEN_RECTANGLE},
    {IDC_WIZARD_SYNC, IDS_TIP_WIZARD_SYNC},
};

const int BOLD_WEIGHT = 700;
// The pause between minimizing the main window and starting the selection, giving the desktop time
// to redraw.
const DWORD SELECT_DELAY_MS = 100;
// What m_rcArea holds until OnInitDialog asks the options.
const RECT FIRST_AREA = {100, 100, 400, 400};

// What each kind of recording sets: the frame rate, the codecs tried in order, the warning
// when none of them is there (0: none), the overlay mode.
struct TaskPreset {
    int nFrameRate;
    // Tried from left to right; a NULL slot is skipped.
    LPCTSTR pszCodecs[2];
    // With 0 the fallback codec is chosen without telling the user.
    UINT nMissingWarning;
    // An index into the video page's overlay list, so it depends on the order of that list.
    int nOverlays;
};
// Indexed by m_nTask, so the rows must keep the order of the enum Task. Task 1, for example, gives
// 25 frames per second, XviD and then DivX, a warning if both are missing, and overlay entry 1.
const TaskPreset TASK_PRESETS[] = {
    {10, {_T("QV Screen Capture Codec"), NULL}, IDS_WIZARD_NO_SCREEN_CODEC, 0},
    {25, {_T("XviD"), _T("DivX")}, IDS_WIZARD_NO_STREAMING_CODEC, 1},
    {20, {_T("XviD"), NULL}, 0, 0},
};
// The codec every task falls back to.
const LPCTSTR FALLBACK_CODEC = _T("Microsoft Video 1");

} // namespace

// pSite is kept but not owned, so it must outlive the dialog.
CVideoWizard::CVideoWizard(ISettingsSite* pSite)
    : CGenericDialog(IDD_VIDEO_WIZARD), m_PathGenerator(_T(".avi")), m_nTask(TASK_TUTORIAL), m_rcArea(FIRST_AREA),
      m_bRecordCursor(FALSE), m_bAddSeqNum(FALSE), m_bAudioMaster(FALSE), m_pSite(pSite)
{
    DbgTrace(3, "[CVideoWizard::Constructor]");
}

CVideoWizard::~CVideoWizard()
{
    DbgTrace(3, "[CVideoWizard::Destructor]");
}

void CVideoWizard::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    // Turns the radio group into a zero-based index, or -1 when no button is set. The buttons must
    // follow IDC_WIZARD_TUTORIAL in the order of the enum Task.
    DDX_Radio(pDX, IDC_WIZARD_TUTORIAL, m_nTask);
    DDX_Check(pDX, IDC_WIZARD_CURSOR, m_bRecordCursor);
    DDX_Check(pDX, IDC_WIZARD_SEQUENCE, m_bAddSeqNum);
    DDX_Check(pDX, IDC_WIZARD_SYNC, m_bAudioMaster);
    DDX_Control(pDX, IDC_WIZARD_FILE, m_editFile);
    DDX_Control(pDX, IDC_SCREEN_RECTANGLE, m_btnRectangle);
    DDX_Control(pDX, IDC_SCREEN_WINDOW, m_btnWindow);
    DDX_Control(pDX, IDC_MORE, m_btnMore);
    DDX_Control(pDX, IDC_WIZARD_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_SCREEN_FULL, m_btnFullScreen);
}

BOOL CVideoWizard::OnInitDialog()
{
    DbgTrace(3, "[CVideoWizard::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    LOGFONT lf = {};
    // The headings use the dialog's own font with a different weight. Without a font the zeroed
    // LOGFONT leaves the choice of face to Windows.
    if (CFont* pFont = GetFont())
        pFont->GetLogFont(&lf);
    lf.lfWeight = BOLD_WEIGHT;
    // The font is a member because a control does not copy the font it is given; it must exist as
    // long as the headings do.
    m_fontBold.CreateFontIndirect(&lf);
    for (int nId : {IDC_WIZARD_STEP1, IDC_WIZARD_STEP2, IDC_WIZARD_STEP3})
        GetDlgItem(nId)->SetFont(&m_fontBold);

    g_Options.get_ScreenArea(m_rcArea);
    m_bRecordCursor = g_Options.get_RecordCursor();
    m_bAddSeqNum = g_Options.get_AddSeqNum();
    m_bAudioMaster = g_Options.get_EncodeAudioMaster();
    // The wizard has its own generator, started from the application's template and counter, so
    // browsing here does not disturb the application's until OK.
    if (CPathGenerator* pApp = m_pSite ? m_pSite->GetPathGenerator() : NULL)
        m_PathGenerator.Init(pApp->GetTemplate(), pApp->GetCounter());
    ShowFilePath();
    // Everything changed from here on goes back on Cancel.
    g_Options.Backup();
    // The members were filled after the base class's OnInitDialog ran, so they have to be sent to
    // the controls now.
    UpdateData(FALSE);
    return TRUE;
}

void CVideoWizard::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

void CVideoWizard::ShowFilePath()
{
    m_editFile.SetWindowText(m_PathGenerator.GetFilePath());
    // Selecting everything puts the caret at the end, and scrolling to it shows the file name of a
    // path too long for the box.
    m_editFile.SetSel(0, -1);
    m_editFile.SendMessage(EM_SCROLLCARET);
}

// ---- the screen area

void CVideoWizard::SelectArea(BOOL bWindow)
{
    // A recorder implies a site, so m_pSite needs no further test below.
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    if (!pRecorder)
        return;
    // Gets the main window out of the way of what the user wants to pick; the matching call with
    // FALSE follows whether or not the selection succeeded.
    m_pSite->MinimizeMainWindow(TRUE);
    Sleep(SELECT_DELAY_MS);
    // A cancelled selection leaves the area the recorder reports.
    if (bWindow)
        pRecorder->SelectWindow(&m_rcArea.left, &m_rcArea.top, &m_rcArea.right, &m_rcArea.bottom);
    else
        pRecorder->SelectRectangle(&m_rcArea.left, &m_rcArea.top, &m_rcArea.right, &m_rcArea.bottom);
    m_pSite->MinimizeMainWindow(FALSE);
}

void CVideoWizard::OnBnClickedBtnRectangle()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedBtnRectangle]");
    SelectArea(FALSE);
}

void CVideoWizard::OnBnClickedBtnWindow()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedBtnWindow]");
    SelectArea(TRUE);
}

void CVideoWizard::OnBnClickedBtnFullScreen()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedBtnFullScreen]");
    // These metrics describe the primary monitor: at 1920 by 1080 the area becomes 0,0,1920,1080.
    // It stays in m_rcArea until OK.
    SetRect(&m_rcArea, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    AppShowMessage(IDS_WIZARD_FULL_SCREEN, MB_OK, m_rcArea.left, m_rcArea.top, m_rcArea.right, m_rcArea.bottom);
}

void CVideoWizard::OnBnClickedBtnMore()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedBtnMore]");
    CScreenMoreDlg dialog;
    dialog.DoModal();
}

// ---- the output file

void CVideoWizard::OnBnClickedBtnBrowse()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedBtnBrowse]");
    CFileDialog dialog(FALSE, _T("avi"), NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       _T("Filters (*.avi)|*.avi|"), m_pSite ? m_pSite->GetMainWindow() : NULL);
    // CFileDialog switches sizing on in its constructor, so the flag can be cleared only
    // afterwards.
    dialog.m_ofn.Flags &= ~OFN_ENABLESIZING;
    if (dialog.DoModal() != IDOK)
        return;
    // A newly chosen file starts its numbering at 1 instead of continuing the application's
    // counter.
    m_PathGenerator.Init(dialog.GetPathName(), 1);
    ShowFilePath();
}

void CVideoWizard::OnBnClickedCheckAddseqnum()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedCheckAddseqnum]");
    UpdateData(TRUE);
    // Stored at once rather than on OK; Cancel undoes it through Restore.
    g_Options.put_AddSeqNum(m_bAddSeqNum);
    ShowFilePath();
}

void CVideoWizard::OnBnClickedCheckAdvancedSync()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedCheckAdvancedSync]");
    UpdateData(TRUE);
    g_Options.put_EncodeAudioMaster(m_bAudioMaster);
}

// ---- OK and Cancel

BOOL CVideoWizard::SelectComboItemByText(CPageVideo* pPage, LPCTSTR pszText)
{
    // Both texts are upper-cased and compared as a substring, so "XviD" finds an entry such as
    // "XVID MPEG-4 Codec".
    CString strWanted = pszText;
    strWanted.MakeUpper();
    CComboBox& combo = pPage->m_comboCompressor;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString strItem;
        combo.GetLBText(i, strItem);
        strItem.MakeUpper();
        if (strItem.Find(strWanted) < 0)
            continue;
        combo.SetCurSel(i);
        // SetCurSel sends no CBN_SELCHANGE, so the page's handler is called directly; otherwise
        // the list would show a codec the page had not acted on.
        pPage->OnCbnSelchangeComboCompressor();
        return TRUE;
    }
    return FALSE;
}

// Uses m_pSite without a test; OnBnClickedOk calls it only with a site.
void CVideoWizard::ApplyTask()
{
    CPageVideo* pVideo = m_pSite->GetVideoPage();
    // Keeps a -1 from an empty radio group from being used as an index into the table.
    if (m_nTask < TASK_TUTORIAL || m_nTask > TASK_OTHER || !pVideo)
        return;
    const TaskPreset& preset = TASK_PRESETS[m_nTask];
    pVideo->SetRecordRate(preset.nFrameRate);
    BOOL bFound = FALSE;
    // Once one codec has been found the remaining names are passed over.
    for (LPCTSTR pszCodec : preset.pszCodecs)
        if (pszCodec && !bFound)
            bFound = SelectComboItemByText(pVideo, pszCodec);
    // For TASK_OTHER without XviD the warning is 0, so the fallback is selected silently. If the
    // fallback is missing too, the page keeps its current codec.
    if (!bFound) {
        if (preset.nMissingWarning)
            AppShowWarning(preset.nMissingWarning, MB_OK);
        SelectComboItemByText(pVideo, FALLBACK_CODEC);
    }
    pVideo->m_comboOverlays.SetCurSel(preset.nOverlays);
    // Called by hand for the same reason as the compressor's handler: setting the selection sends
    // no notification.
    pVideo->OnCbnSelchangeComboOverlays();
}

void CVideoWizard::OnBnClickedOk()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedOk]");
    UpdateData(TRUE);
    if (CPageVideo* pVideo = m_pSite ? m_pSite->GetVideoPage() : NULL) {
        // CheckDlgButton does not send BN_CLICKED, so the page's click handler is run explicitly
        // to take over the new state.
        pVideo->CheckDlgButton(IDC_VIDEO_CURSOR, m_bRecordCursor ? BST_CHECKED : BST_UNCHECKED);
        pVideo->OnBnClickedCheckRecordCursor();
    }
    // Written before the Screen page is told to update, so that the new area is already in the
    // options by then.
    g_Options.put_ScreenArea(m_rcArea.left, m_rcArea.top, m_rcArea.right, m_rcArea.bottom);
    if (CPageScreen* pScreen = m_pSite ? m_pSite->GetScreenPage() : NULL)
        pScreen->UpdateScreenArea();
    g_Options.put_AddSeqNum(m_bAddSeqNum);
    if (CPageVideo* pVideo = m_pSite ? m_pSite->GetVideoPage() : NULL) {
        pVideo->SetAddSeqNum(m_bAddSeqNum);
        pVideo->SetFileTemplate(m_PathGenerator.GetTemplate());
    }
    // Comes last and may show a warning, by which time the cursor, area and file choices have been
    // handed on.
    if (m_pSite)
        ApplyTask();
    EndDialog(IDOK);
}

void CVideoWizard::OnBnClickedCancel()
{
    DbgTrace(3, "[CVideoWizard::OnBnClickedCancel]");
    // Returns the options to the backup taken in OnInitDialog. The area and file choices need no
    // undoing, as they were held in members; Escape arrives here too, as IDCANCEL.
    g_Options.Restore();
    EndDialog(IDCANCEL);
}
