// FlvSwfVideoTab.cpp: the video tab of the FLV/SWF page: output, type and format, bit
// rate, key frames, frame size and rate, and playing the result.
#include "FlvSwfTabs.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "ConvertRun.h"
#include "Options.h"
#include "TurbineVideoEncoder.h"
#include "dbg_util.h"
#include "res/resource.h"

// All zero until a source has been read: the size label would show 0x0, and the audio tab stays
// disabled.
TveVars g_TveVars = {};

namespace
{

const ToolTipEntry VIDEO_TIPS[] = {
    {IDC_FLV_OUTPUT, IDS_TIP_OUTPUT_FILE},
    {IDC_FLV_BROWSE, IDS_TIP_BROWSE_OUTPUT},
    {IDC_FLV_PLAY, IDS_TIP_PLAY_OUTPUT},
    {IDC_FLV_TYPE, IDS_TIP_FLV_TYPE},
    {IDC_FLV_FORMAT, IDS_TIP_FLV_FORMAT},
    {IDC_FLV_KEYFRAME, IDS_TIP_FLV_KEYFRAME},
    {IDC_FLV_VIDEO_BITRATE, IDS_TIP_FLV_VIDEO_BITRATE},
    {IDC_FLV_SIZE, IDS_TIP_FLV_SIZE},
    {IDC_FLV_RATE, IDS_TIP_FLV_RATE},
};

// Only suggestions: the box also takes typed numbers, and a stored rate need not be in this list.
const int VIDEO_BITRATES[] = {56,  80,  112, 140, 200, 240, 300,  340,  384,
                              400, 480, 512, 640, 768, 800, 1000, 1200, 1500};

CString IntText(int n)
{
    CString strText;
    strText.Format(_T("%d"), n);
    return strText;
}

// The engine's value of a file property, truncated; a negative one is 0 (and FALSE).
BOOL InfoValue(ITVE* pTve, LPCTSTR pszName, int& nValue)
{
    double dValue = 0;
    pTve->get_InfoGet(CBstr(pszName).Get(), &dValue);
    // A rate of 29.97 becomes 29. A value of -1 gives 0 and FALSE, while 0 itself counts as known
    // and gives TRUE.
    nValue = static_cast<int>(dValue);
    if (nValue >= 0)
        return TRUE;
    nValue = 0;
    return FALSE;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CFlvSwfVideoTab, CGenericPage)
    ON_BN_CLICKED(IDC_FLV_BROWSE, OnBnClickedBtnBrowse)
    ON_BN_CLICKED(IDC_FLV_PLAY, OnBnClickedBtnPlay)
    ON_WM_HSCROLL()
    ON_CBN_SELCHANGE(IDC_FLV_TYPE, OnCbnSelchangeComboVideoType)
    ON_CBN_SELCHANGE(IDC_FLV_FORMAT, OnCbnSelchangeComboOutputFormat)
    ON_EN_CHANGE(IDC_FLV_KEYFRAME, OnEnChangeEditKeyframe)
    ON_CBN_EDITCHANGE(IDC_FLV_VIDEO_BITRATE, OnCbnEditchangeComboBitrate)
    ON_CBN_SELENDCANCEL(IDC_FLV_VIDEO_BITRATE, OnCbnSelendcancelComboBitrate)
    ON_CBN_SELCHANGE(IDC_FLV_VIDEO_BITRATE, OnCbnSelchangeComboVideoBitrate)
END_MESSAGE_MAP()
// clang-format on

CFlvSwfVideoTab::CFlvSwfVideoTab() : CGenericPage(IDD_FLV_VIDEO_TAB)
{
    DbgTrace(3, "[CFlvSwfVideoTab: Constructor]");
}

CFlvSwfVideoTab::~CFlvSwfVideoTab()
{
    DbgTrace(3, "[CFlvSwfVideoTab: Destructor]");
}

void CFlvSwfVideoTab::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FLV_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_FLV_PLAY, m_btnPlay);
    DDX_Control(pDX, IDC_FLV_TYPE, m_comboType);
    DDX_Control(pDX, IDC_FLV_FORMAT, m_comboFormat);
    DDX_Control(pDX, IDC_FLV_VIDEO_BITRATE, m_comboBitrate);
    DDX_Control(pDX, IDC_FLV_SIZE, m_sliderSize);
    DDX_Control(pDX, IDC_FLV_RATE, m_sliderRate);
    DDX_Control(pDX, IDC_FLV_KEYFRAME_SPIN, m_spinKeyframe);
}

void CFlvSwfVideoTab::UpdateToolTips()
{
    SetToolTips(g_Options.get_ShowToolTips() ? VIDEO_TIPS : NULL,
                g_Options.get_ShowToolTips() ? ToolTipCount(VIDEO_TIPS) : -1);
}

BOOL CFlvSwfVideoTab::OnInitDialog()
{
    DbgTrace(3, "[CFlvSwfVideoTab::OnInitDialog]");
    CGenericPage::OnInitDialog();
    m_btnBrowse.SetImage(IDB_BROWSE);
    m_btnPlay.SetImage(IDB_PLAY);
    // Limits typing to digits, as StoreBitrate converts the text to a number.
    SetComboEditNumeric(&m_comboBitrate);
    InitControls();
    return TRUE;
}

void CFlvSwfVideoTab::InitControls()
{
    DbgTrace(3, "[CFlvSwfVideoTab::InitControls]");
    m_comboType.ResetContent();
    CString strText;
    strText.LoadString(IDS_FLV_LOSSLESS);
    m_comboType.AddString(strText);
    strText.LoadString(IDS_FLV_LOSSY);
    m_comboType.AddString(strText);
    // The list index is the stored value: 0 lossless, 1 lossy. The format box below works the same
    // way with 0 FLV and 1 SWF, so the order of the AddString calls must not change.
    m_comboType.SetCurSel(static_cast<int>(g_Options.get_TveVideoType()));
    m_comboFormat.ResetContent();
    m_comboFormat.AddString(_T("FLV"));
    m_comboFormat.AddString(_T("SWF"));
    m_comboFormat.SetCurSel(static_cast<int>(g_Options.get_TveOutputFormat()));
    m_spinKeyframe.SetBuddy(GetDlgItem(IDC_FLV_KEYFRAME));
    // Bounds the arrows only; a number typed into the edit field is stored as it stands.
    m_spinKeyframe.SetRange32(1, 100);
    // Setting the text raises the edit field's change notification, so OnEnChangeEditKeyframe
    // writes the same value back to the options.
    SetDlgItemText(IDC_FLV_KEYFRAME, IntText(static_cast<int>(g_Options.get_TveVideoKeyframe())));
    m_comboBitrate.ResetContent();
    for (int nRate : VIDEO_BITRATES)
        m_comboBitrate.AddString(IntText(nRate));
    // Set as text and not as a selection, so that a rate missing from the list, such as 700, is
    // still shown.
    m_comboBitrate.SetWindowText(IntText(static_cast<int>(g_Options.get_TveVideoBitrate())));
    UpdateState();
}

// The bit rate applies to lossy video only, so entry 0, lossless, disables its box.
void CFlvSwfVideoTab::UpdateState()
{
    m_comboBitrate.EnableWindow(m_comboType.GetCurSel() != 0);
}

// "C:\v\clip.avi" gives "C:\v\clip.flv" for format 0 and "C:\v\clip.swf" for format 1; a path
// without a dot gets the extension appended.
CString CFlvSwfVideoTab::OutputNameFor(const CString& strPath, int nFormat)
{
    const int nDot = strPath.ReverseFind('.');
    return (nDot >= 0 ? strPath.Left(nDot) : strPath) + (nFormat != 0 ? _T(".swf") : _T(".flv"));
}

// The extension always follows the format box, whatever the given path ends in.
void CFlvSwfVideoTab::UpdateOutput(const CString& strPath)
{
    SetDlgItemText(IDC_FLV_OUTPUT, OutputNameFor(strPath, m_comboFormat.GetCurSel()));
}

// Adding 0.5 before the cast rounds to the nearest pixel: 50 percent of 853x480 is 426.5 by 240
// and becomes 427x240. Negative results become 0.
CSize CFlvSwfVideoTab::ScaledSize(int nPercent, int nWidth, int nHeight)
{
    const double p = nPercent / 100.0;
    const int cx = static_cast<int>(p * nWidth + 0.5);
    const int cy = static_cast<int>(p * nHeight + 0.5);
    return CSize(cx < 0 ? 0 : cx, cy < 0 ? 0 : cy);
}

// Uses the source size in g_TveVars, so it is meaningful once OnNewData has read a source.
void CFlvSwfVideoTab::ShowSizeLabel()
{
    const CSize size = ScaledSize(m_sliderSize.GetPos(), g_TveVars.nVideoWidth, g_TveVars.nVideoHeight);
    CString strText;
    strText.Format(_T("%dx%d"), size.cx, size.cy);
    SetDlgItemText(IDC_FLV_SIZE_LABEL, strText);
}

// The output path is set first and appears even if the engine cannot be created or the source file
// is missing. Those two early returns leave g_TveVars and the sliders as they were for the
// previous source.
void CFlvSwfVideoTab::OnNewData()
{
    DbgTrace(3, "[CFlvSwfVideoTab::OnNewData]");
    const CString strSource = GetActiveDocumentPath();
    UpdateOutput(strSource);
    CEdit* pOutput = static_cast<CEdit*>(GetDlgItem(IDC_FLV_OUTPUT));
    pOutput->SetSel(0, -1);
    CTurbineVideoEncoder& encoder = AppTurbineVideoEncoder();
    // The engine object is created at the first source that needs it and then reused.
    if (!encoder.m_pTve)
        encoder.CreateObject();
    if (!encoder.m_pTve) {
        DbgTrace(1, "  Could not get TVE3COM object!");
        return;
    }
    if (::GetFileAttributes(strSource) == INVALID_FILE_ATTRIBUTES) {
        DbgTrace(1, "  File doesn't exist: %s", static_cast<LPCTSTR>(strSource));
        return;
    }
    ITVE* pTve = encoder.m_pTve;
    {
        const HCURSOR hOld = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
        // The property queries belong between InfoOpen and InfoClose, so a new one has to go
        // before the close.
        pTve->InfoOpen(CBstr(strSource).Get());
        const BOOL bRate = InfoValue(pTve, _T("videoFrameRate"), g_TveVars.nVideoFrameRate);
        const BOOL bWidth = InfoValue(pTve, _T("videoWidth"), g_TveVars.nVideoWidth);
        const BOOL bHeight = InfoValue(pTve, _T("videoHeight"), g_TveVars.nVideoHeight);
        // A slider is usable only if the engine knows the property behind it; the size slider
        // needs both width and height.
        m_sliderRate.EnableWindow(bRate);
        m_sliderSize.EnableWindow(bWidth && bHeight);
        DbgTrace(3, "  g_TveVars.nVideoFrameRate: %d", g_TveVars.nVideoFrameRate);
        DbgTrace(3, "  g_TveVars.nVideoWidth: %d", g_TveVars.nVideoWidth);
        DbgTrace(3, "  g_TveVars.nVideoHeight: %d", g_TveVars.nVideoHeight);
        double dAudio = 0;
        pTve->get_InfoGet(CBstr(_T("hasAudio")).Get(), &dAudio);
        // The audio tab reads this in its own OnNewData to enable its controls.
        g_TveVars.bHasAudio = dAudio != 0;
        DbgTrace(3, "  g_TveVars.bHasAudio: %s", g_TveVars.bHasAudio ? "Y" : "N");
        pTve->InfoClose();
        ::SetCursor(hOld);
    }
    // Range before position, because a slider clamps its position to the current range; the label
    // comes last as it reads the position back.
    m_sliderSize.SetRange(1, 100);
    m_sliderSize.SetPos(100);
    m_sliderSize.SetTicFreq(10);
    ShowSizeLabel();
    // A source rate of 29 gives a slider from 1 to 29, starting at 29, so the rate can only be
    // lowered. An unknown rate gives 1 to 25, while the label shows the source's own figure, 0.
    const int nTop = g_TveVars.nVideoFrameRate < 1 ? 25 : g_TveVars.nVideoFrameRate;
    m_sliderRate.SetRange(1, nTop);
    m_sliderRate.SetPos(nTop);
    m_sliderRate.SetTicFreq(1);
    SetDlgItemText(IDC_FLV_RATE_LABEL, IntText(g_TveVars.nVideoFrameRate));
    Invalidate();
}

void CFlvSwfVideoTab::OnBnClickedBtnBrowse()
{
    DbgTrace(3, "[CFlvSwfVideoTab::OnBnClickedBtnBrowse]");
    CFileDialog dialog(FALSE, _T("flv"), NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       _T("FLV (*.flv)|*.flv|SWF (*.swf)|*.swf|"), AfxGetMainWnd());
    if (dialog.DoModal() == IDOK)
        UpdateOutput(dialog.GetPathName());
}

void CFlvSwfVideoTab::OnBnClickedBtnPlay()
{
    DbgTrace(3, "[CFlvSwfVideoTab::OnBnClickedBtnPlay]");
    PlayVideo();
}

void CFlvSwfVideoTab::PlayVideo()
{
    DbgTrace(3, "[CFlvSwfVideoTab::PlayVideo]");
    // Refreshes the output path and frame size from the controls, so playback uses what the tab
    // shows now.
    UpdateGlobalVars();
    const CString& strOutput = g_TveVars.strOutputPath;
    if (strOutput.IsEmpty()) {
        AppShowError(IDS_NOTHING_TO_PLAY, MB_OK);
        return;
    }
    const int nDot = strOutput.ReverseFind('.');
    // With the page option off, or a path without a dot to build the page name from, the result
    // file itself is opened.
    if (g_Options.get_FlashCreateHTML() && nDot >= 0) {
        const CString strPage = strOutput.Left(nDot) + _T(".html");
        ::DeleteFile(strPage);
        const int nHeight = g_TveVars.nOutHeight < 0 ? 0 : g_TveVars.nOutHeight;
        // For 640x480 at 50 percent the arguments are width 320 and heights 260 and 240; a width
        // of 0 is replaced by 300. The call gets no page path, so the page it writes must bear the
        // name built above for the next call to open it.
        CreateHTML(strOutput, g_Options.get_FlashAutoPlay(), g_Options.get_FlashLoop(),
                   g_TveVars.nOutWidth > 0 ? g_TveVars.nOutWidth : 300, nHeight + 20, nHeight);
        AppShellExecute(m_hWnd, strPage);
    } else {
        AppShellExecute(m_hWnd, strOutput);
    }
}

// Reads the controls that have no option behind them. The audio bit rate is not among these
// values: CFlvSwfAudioTabUpdateGlobalVars sets it, so a conversion needs both calls.
void CFlvSwfVideoTab::UpdateGlobalVars()
{
    DbgTrace(3, "[CFlvSwfVideoTab::UpdateGlobalVars]");
    g_TveVars.strSourcePath = GetActiveDocumentPath();
    GetDlgItemText(IDC_FLV_OUTPUT, g_TveVars.strOutputPath);
    const CSize size = ScaledSize(m_sliderSize.GetPos(), g_TveVars.nVideoWidth, g_TveVars.nVideoHeight);
    g_TveVars.nOutWidth = size.cx;
    g_TveVars.nOutHeight = size.cy;
    g_TveVars.nOutFrameRate = static_cast<UINT>(m_sliderRate.GetPos());
}

void CFlvSwfVideoTab::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // Both sliders report here, so the window handle tells them apart. The position is asked from
    // the slider itself, because the message carries it only for some scroll codes. Only the
    // labels change; g_TveVars follows in UpdateGlobalVars.
    const HWND hBar = pScrollBar ? pScrollBar->GetSafeHwnd() : NULL;
    if (hBar == m_sliderRate.GetSafeHwnd())
        SetDlgItemText(IDC_FLV_RATE_LABEL, IntText(m_sliderRate.GetPos()));
    else if (hBar == m_sliderSize.GetSafeHwnd())
        ShowSizeLabel();
}

void CFlvSwfVideoTab::OnCbnSelchangeComboVideoType()
{
    DbgTrace(3, "[CFlvSwfVideoTab::OnCbnSelchangeComboVideoType]");
    // Lossless video goes only into FLV.
    if (m_comboType.GetCurSel() == 0 && m_comboFormat.GetCurSel() != 0) {
        m_comboFormat.SetCurSel(0);
        // A selection set from code sends no notification, so the format handler is called
        // directly to correct the extension and store the format. It finds FLV selected and
        // therefore leaves the type at lossless.
        OnCbnSelchangeComboOutputFormat();
    }
    UpdateState();
    g_Options.put_TveVideoType(static_cast<UINT>(m_comboType.GetCurSel()));
}

void CFlvSwfVideoTab::OnCbnSelchangeComboOutputFormat()
{
    DbgTrace(3, "[CFlvSwfVideoTab::OnCbnSelchangeComboOutputFormat]");
    // SWF holds only lossy video.
    if (m_comboFormat.GetCurSel() == 1) {
        m_comboType.SetCurSel(1);
        // The type is stored here because SetCurSel does not trigger the type handler; for the
        // same reason the two handlers cannot call each other in a loop.
        g_Options.put_TveVideoType(1);
    }
    UpdateState();
    CString strOutput;
    GetDlgItemText(IDC_FLV_OUTPUT, strOutput);
    // An empty path stays empty; UpdateOutput would turn it into a bare ".swf" or ".flv".
    if (!strOutput.IsEmpty())
        UpdateOutput(strOutput);
    g_Options.put_TveOutputFormat(static_cast<UINT>(m_comboFormat.GetCurSel()));
}

void CFlvSwfVideoTab::OnEnChangeEditKeyframe()
{
    CString strText;
    GetDlgItemText(IDC_FLV_KEYFRAME, strText);
    // Runs at each change of the text, so typing 25 stores 2 and then 25; an empty field stores 0.
    g_Options.put_TveVideoKeyframe(static_cast<UINT>(_tcstoul(strText, NULL, 10)));
}

void CFlvSwfVideoTab::StoreBitrate(const CString& strText)
{
    DbgTrace(3, "  Video Bitrate: %s", static_cast<LPCTSTR>(strText));
    g_Options.put_TveVideoBitrate(static_cast<UINT>(_tcstoul(strText, NULL, 10)));
}

void CFlvSwfVideoTab::OnCbnEditchangeComboBitrate()
{
    CString strText;
    m_comboBitrate.GetWindowText(strText);
    StoreBitrate(strText);
}

// Closing the list without a pick stores the text the box shows at that moment.
void CFlvSwfVideoTab::OnCbnSelendcancelComboBitrate()
{
    OnCbnEditchangeComboBitrate();
}

void CFlvSwfVideoTab::OnCbnSelchangeComboVideoBitrate()
{
    // The box's text follows the pick only after this notification: the entry's own text.
    const int nSel = m_comboBitrate.GetCurSel();
    CString strText;
    if (nSel >= 0)
        m_comboBitrate.GetLBText(nSel, strText);
    else
        m_comboBitrate.GetWindowText(strText);
    StoreBitrate(strText);
}
