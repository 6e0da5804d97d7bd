// ConvertAviPlus.cpp: the AVI+ page's controls: clips, output, size, key frames and the
// sound settings.
#include "ConvertAviPlus.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "AviPlusAudioMore.h"
#include "ConvertRun.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <cmath>

namespace
{

// Runs the page on which the user lists clips, names the output and sets the size, frame rate, key
// frames and compressors for joining. The first clip in the list supplies the source size and
// frame rate, which GetVideoInfo reads and writes into the edit fields. That source size is also
// the ratio by which LockSize keeps width and height in proportion. Because setting a field's text
// raises the same change message as typing, m_bSizeUpdating is set around the code's own writes to
// the size fields. Key frame and sound settings go straight to the options.
const ToolTipEntry AVIPLUS_TIPS[] = {
    {IDC_AVIPLUS_FILES, IDS_TIP_AVIPLUS_FILES},
    {IDC_AVIPLUS_ADD, IDS_TIP_AVIPLUS_ADD},
    {IDC_AVIPLUS_REMOVE, IDS_TIP_AVIPLUS_REMOVE},
    {IDC_AVIPLUS_UP, IDS_TIP_AVIPLUS_UP},
    {IDC_AVIPLUS_DOWN, IDS_TIP_AVIPLUS_DOWN},
    {IDC_AVIPLUS_OUTPUT, IDS_TIP_OUTPUT_FILE},
    {IDC_AVIPLUS_BROWSE, IDS_TIP_BROWSE_OUTPUT},
    {IDC_AVIPLUS_PLAY, IDS_TIP_PLAY_OUTPUT},
    {IDC_AVIPLUS_VIDEO_CODEC, IDS_TIP_VIDEO_CODEC},
    {IDC_AVIPLUS_CONFIGURE, IDS_TIP_CONFIGURE_VIDEO_CODEC},
    {IDC_AVIPLUS_AUDIO_CODEC, IDS_TIP_AUDIO_CODEC},
    {IDC_AVIPLUS_MORE, IDS_TIP_AVIPLUS_MORE},
    {IDC_AVIPLUS_WIDTH, IDS_TIP_AVIPLUS_WIDTH},
    {IDC_AVIPLUS_HEIGHT, IDS_TIP_AVIPLUS_HEIGHT},
    {IDC_AVIPLUS_PROPORTIONAL, IDS_TIP_AVIPLUS_PROPORTIONAL},
    {IDC_AVIPLUS_REFRESH, IDS_TIP_AVIPLUS_REFRESH},
    {IDC_AVIPLUS_FRAMERATE, IDS_TIP_AVIPLUS_FRAMERATE},
    {IDC_AVIPLUS_KEYFRAME, IDS_TIP_KEYFRAME},
    {IDC_AVIPLUS_RUN, IDS_TIP_CONVERT},
};

const TCHAR CLIP_FILTER[] = _T("Audio Video Interleave Files (*.avi)|*.avi|MPEG Files (*.mpg)|*.mpg|")
                            _T("Windows Media Video Files (*.wmv)|*.wmv||");

CString IntText(int n)
{
    CString strText;
    strText.Format(_T("%d"), n);
    return strText;
}

} // namespace

IMPLEMENT_DYNAMIC(CConvertAviPlus, CConvertPage)

// clang-format off
BEGIN_MESSAGE_MAP(CConvertAviPlus, CConvertPage)
    ON_BN_CLICKED(IDC_AVIPLUS_ADD, OnBnClickedBtnAdd)
    ON_BN_CLICKED(IDC_AVIPLUS_REMOVE, OnBnClickedBtnRemove)
    ON_BN_CLICKED(IDC_AVIPLUS_UP, OnBnClickedBtnUp)
    ON_BN_CLICKED(IDC_AVIPLUS_DOWN, OnBnClickedBtnDown)
    ON_BN_CLICKED(IDC_AVIPLUS_BROWSE, OnBnClickedBtnBrowseOutput)
    ON_BN_CLICKED(IDC_AVIPLUS_PLAY, OnBnClickedBtnPlay)
    ON_BN_CLICKED(IDC_AVIPLUS_CONFIGURE, OnBnClickedBtnVideoCodecConfigure)
    ON_BN_CLICKED(IDC_AVIPLUS_MORE, OnBnClickedBtnMore)
    ON_BN_CLICKED(IDC_AVIPLUS_REFRESH, OnBnClickedBtnRefresh)
    ON_BN_CLICKED(IDC_AVIPLUS_RUN, OnBnClickedBtnRun)
    ON_EN_CHANGE(IDC_AVIPLUS_KEYFRAME, OnEnChangeEditKeyFrame)
    ON_EN_CHANGE(IDC_AVIPLUS_WIDTH, OnEnChangeEditWidth)
    ON_EN_CHANGE(IDC_AVIPLUS_HEIGHT, OnEnChangeEditHeight)
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

CConvertAviPlus::CConvertAviPlus()
    : CConvertPage(IDD_CONVERT_AVIPLUS), m_nSourceWidth(0), m_nSourceHeight(0), m_bProportional(TRUE),
      m_bSizeUpdating(FALSE)
{
    DbgTrace(3, "[CConvertAviPlus: Constructor]");
}

CConvertAviPlus::~CConvertAviPlus()
{
    DbgTrace(3, "[CConvertAviPlus: Destructor]");
}

void CConvertAviPlus::DoDataExchange(CDataExchange* pDX)
{
    CConvertPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AVIPLUS_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_AVIPLUS_REMOVE, m_btnRemove);
    DDX_Control(pDX, IDC_AVIPLUS_UP, m_btnUp);
    DDX_Control(pDX, IDC_AVIPLUS_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_AVIPLUS_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_AVIPLUS_PLAY, m_btnPlay);
    DDX_Control(pDX, IDC_AVIPLUS_CONFIGURE, m_btnConfigure);
    DDX_Control(pDX, IDC_AVIPLUS_MORE, m_btnMore);
    DDX_Control(pDX, IDC_AVIPLUS_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_AVIPLUS_RUN, m_btnRun);
    DDX_Control(pDX, IDC_AVIPLUS_FILES, m_listFiles);
    DDX_Control(pDX, IDC_AVIPLUS_VIDEO_CODEC, m_comboVideoCodec);
    DDX_Control(pDX, IDC_AVIPLUS_AUDIO_CODEC, m_comboAudioCodec);
    DDX_Control(pDX, IDC_AVIPLUS_OUTPUT, m_editOutput);
    DDX_Control(pDX, IDC_AVIPLUS_WIDTH, m_editWidth);
    DDX_Control(pDX, IDC_AVIPLUS_HEIGHT, m_editHeight);
    DDX_Control(pDX, IDC_AVIPLUS_FRAMERATE, m_editFrameRate);
    DDX_Control(pDX, IDC_AVIPLUS_KEYFRAME, m_editKeyFrame);
    DDX_Check(pDX, IDC_AVIPLUS_PROPORTIONAL, m_bProportional);
}

void CConvertAviPlus::UpdateToolTips()
{
    // When tips are switched off, the table and its count are replaced together by NULL and -1.
    SetToolTips(g_Options.get_ShowToolTips() ? AVIPLUS_TIPS : NULL,
                g_Options.get_ShowToolTips() ? ToolTipCount(AVIPLUS_TIPS) : -1);
}

BOOL CConvertAviPlus::OnInitDialog()
{
    DbgTrace(3, "[CConvertAviPlus::OnInitDialog]");
    // Comes first because it attaches the control members through DoDataExchange; the buttons and
    // combo boxes below cannot be used before that.
    CConvertPage::OnInitDialog();
    m_btnBrowse.SetImage(IDB_BROWSE);
    m_btnPlay.SetImage(IDB_PLAY);
    m_btnAdd.SetImage(IDB_ADD);
    m_btnRemove.SetImage(IDB_REMOVE);
    m_btnUp.SetImage(IDB_UP);
    m_btnDown.SetImage(IDB_DOWN);

    m_VideoCodecs.Load();
    m_VideoCodecs.FillComboBox(&m_comboVideoCodec);
    LoadCodecsParameters(0);

    // The system's own MPEG Layer-3 compressor is left out where the built-in one does better.
    if (GetWin32Type() >= 6)
        EnableAudioCodec(_T("MPEG Layer-3"), FALSE);
    // Has to follow the EnableAudioCodec call, so that the list is read with that compressor
    // already switched off.
    m_AudioCodecs.Load();
    m_AudioCodecs.FillComboBox(&m_comboAudioCodec);
    CString strLame;
    strLame.LoadString(IDS_LAME_ENCODER);
    // The built-in encoder is not part of m_AudioCodecs, so it is added by hand and marked by its
    // own item data. The returned index is used because a sorted combo box may insert the string
    // anywhere.
    const int nLame = m_comboAudioCodec.AddString(strLame);
    m_comboAudioCodec.SetItemData(nLame, static_cast<DWORD_PTR>(LameItemData()));
    // The built-in encoder is always there, so a count of 1 means that there is nothing to choose.
    m_comboAudioCodec.EnableWindow(m_comboAudioCodec.GetCount() > 1);
    LoadCodecsParameters(1);

    // This raises a change message, whose handler merely writes the same number back to the
    // option.
    m_editKeyFrame.SetWindowText(IntText(static_cast<int>(g_Options.get_AviPlusKeyFrame())));
    OnNewData();
    // The page has just been filled by the direct call, so no refresh is left to do.
    m_bNewDataPending = FALSE;
    return TRUE;
}

// "c:\clips\a.mpg" becomes "c:\clips\a_c.avi", and a name without a dot just gets the ending. The
// "_c" keeps the result apart from an AVI clip of the same name. An empty clip name gives an empty
// output name.
CString CConvertAviPlus::OutputNameFor(const CString& strClip)
{
    if (strClip.IsEmpty())
        return CString();
    const int nDot = strClip.ReverseFind('.');
    return (nDot >= 0 ? strClip.Left(nDot) : strClip) + _T("_c.avi");
}

void CConvertAviPlus::OnNewData()
{
    DbgTrace(3, "[CConvertAviPlus::OnNewData]");
    CString strPath = GetActiveDocumentPath();
    strPath.MakeLower();
    // The list starts again with the active document alone, so clips added by hand are dropped.
    m_listFiles.ResetContent();
    if (!strPath.IsEmpty())
        m_listFiles.AddString(strPath);
    m_editOutput.SetWindowText(OutputNameFor(strPath));
    GetVideoInfo();
}

void CConvertAviPlus::GetVideoInfo()
{
    DbgTrace(3, "[CConvertAviPlus::GetVideoInfo]");
    long nWidth = 0, nHeight = 0;
    double dFrameRate = 0;
    CString strClip;
    // Only the first clip counts. With an empty list the size stays 0 x 0 and the rate 0.00, and a
    // source size of 0 also switches the proportional lock off.
    if (m_listFiles.GetCount() > 0)
        m_listFiles.GetText(0, strClip);
    if (!strClip.IsEmpty())
        GetVideoFileParams(strClip, nWidth, nHeight, dFrameRate);
    m_nSourceWidth = nWidth;
    // A negative height marks a picture stored from the top down, so -480 is taken as 480.
    m_nSourceHeight = nHeight < 0 ? -nHeight : nHeight;
    // The source's own size: the lock has nothing to do.
    m_bSizeUpdating = TRUE;
    m_editWidth.SetWindowText(IntText(m_nSourceWidth));
    m_editHeight.SetWindowText(IntText(m_nSourceHeight));
    m_bSizeUpdating = FALSE;
    CString strRate;
    strRate.Format(_T("%4.2f"), dFrameRate);
    m_editFrameRate.SetWindowText(strRate);
}

void CConvertAviPlus::OnBnClickedBtnAdd()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnAdd]");
    CFileDialog dialog(TRUE, _T("avi"), NULL, OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, CLIP_FILTER,
                       AfxGetMainWnd());
    // The dialog structure only gets a pointer to this text, so the string has to live until
    // DoModal returns.
    const CString strFolder = ExtractPathFromFileName(GetActiveDocumentPath());
    if (!strFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = strFolder;
    if (dialog.DoModal() != IDOK)
        return;
    CString strPath = dialog.GetPathName();
    strPath.MakeLower();
    // The returned index is used for the selection, since a sorted list may not put the new clip
    // at the end.
    const int nItem = m_listFiles.AddString(strPath);
    m_listFiles.SetCurSel(nItem);
    // Only a clip that is alone in the list sets size and rate; later ones leave the fields as
    // they are.
    if (m_listFiles.GetCount() == 1)
        GetVideoInfo();
}

void CConvertAviPlus::OnBnClickedBtnRemove()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnRemove]");
    const int nSel = m_listFiles.GetCurSel();
    if (nSel < 0)
        return;
    m_listFiles.DeleteString(nSel);
    const int nCount = m_listFiles.GetCount();
    // The selection moves to the clip before the removed one, or to the new first clip, so that
    // repeated clicks can empty the list.
    if (nSel > 0)
        m_listFiles.SetCurSel(nSel - 1);
    else if (nCount > 0)
        m_listFiles.SetCurSel(0);
    if (nCount == 0) {
        // The old source size is still set at this point. Without the flag, clearing the width
        // would make LockSize read it as 0 and write 1 into the height.
        m_bSizeUpdating = TRUE;
        m_editWidth.SetWindowText(_T(""));
        m_editHeight.SetWindowText(_T(""));
        m_bSizeUpdating = FALSE;
        m_editFrameRate.SetWindowText(_T(""));
        m_nSourceWidth = m_nSourceHeight = 0;
    } else if (nCount == 1) {
        GetVideoInfo();
    }
}

// Moves the selected clip by nStep places and keeps it selected, so a button can be clicked
// repeatedly. No selection, or a target beyond either end, changes nothing.
void CConvertAviPlus::MoveSelection(int nStep)
{
    const int nSel = m_listFiles.GetCurSel();
    const int nTo = nSel + nStep;
    if (nSel < 0 || nTo < 0 || nTo >= m_listFiles.GetCount())
        return;
    CString strItem;
    m_listFiles.GetText(nSel, strItem);
    // The target index also holds after the deletion: with A, B, C and A moving down, deleting
    // leaves B, C, and inserting at 1 gives B, A, C. InsertString puts the text exactly there,
    // whereas AddString could sort it.
    m_listFiles.DeleteString(nSel);
    m_listFiles.InsertString(nTo, strItem);
    m_listFiles.SetCurSel(nTo);
}

void CConvertAviPlus::OnBnClickedBtnUp()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnUp]");
    MoveSelection(-1);
}

void CConvertAviPlus::OnBnClickedBtnDown()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnDown]");
    MoveSelection(+1);
}

void CConvertAviPlus::OnBnClickedBtnBrowseOutput()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnBrowseOutput]");
    CFileDialog dialog(FALSE, _T("avi"), NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, _T("*.avi |*.avi|"),
                       AfxGetMainWnd());
    if (dialog.DoModal() == IDOK)
        m_editOutput.SetWindowText(dialog.GetPathName());
}

void CConvertAviPlus::OnBnClickedBtnPlay()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnPlay]");
    CString strOutput;
    m_editOutput.GetWindowText(strOutput);
    // An empty name is not looked up at all, and a folder of that name counts as missing, just
    // like a file that does not exist.
    const DWORD dwAttributes = strOutput.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(strOutput);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        AppShellExecute(AfxGetMainWnd()->GetSafeHwnd(), strOutput);
    else
        AppShowError(IDS_INPUT_FILE_MISSING, MB_OK);
}

void CConvertAviPlus::OnBnClickedBtnVideoCodecConfigure()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnVideoCodecConfigure]");
    const int nSel = m_comboVideoCodec.GetCurSel();
    // The codec list is addressed by the item data, not by the row in the combo box, as the two
    // need not agree.
    if (nSel >= 0)
        m_VideoCodecs.Configure(static_cast<int>(m_comboVideoCodec.GetItemData(nSel)), m_hWnd);
}

void CConvertAviPlus::OnBnClickedBtnMore()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnMore]");
    CAviPlusAudioMore dialog;
    // The dialog is new on each click, so it must be filled from the options first; after Cancel
    // its choices are simply dropped.
    dialog.LoadFromOptions();
    if (dialog.DoModal() == IDOK)
        dialog.StoreInOptions();
}

void CConvertAviPlus::OnBnClickedBtnRefresh()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnRefresh]");
    // Overwrites whatever was typed for size and frame rate with the first clip's values.
    GetVideoInfo();
}

void CConvertAviPlus::OnEnChangeEditKeyFrame()
{
    CString strText;
    m_editKeyFrame.GetWindowText(strText);
    // Stored at every keystroke. An empty or non-numeric field counts as 0.
    g_Options.put_AviPlusKeyFrame(static_cast<UINT>(_ttoi(strText)));
}

// Scales the entered side by the source's ratio and rounds to the nearest pixel: for a 640 x 480
// source, a width of 333 gives 249.75 + 0.5, cut to 250. An entry of 0 gives 1, so the result is
// never 0. The product is formed in floating point and cannot overflow an integer. nSourceThis
// must not be 0, which LockSize checks.
int CConvertAviPlus::ProportionalSize(UINT nEntered, UINT nSourceThis, UINT nSourceOther)
{
    const long double other = static_cast<long double>(nEntered) * nSourceOther / nSourceThis + 0.5L;
    const int n = static_cast<int>(other);
    return n == 0 ? 1 : n;
}

void CConvertAviPlus::LockSize(CEdit& changed, CEdit& other, int nSourceThis, int nSourceOther)
{
    // The check box is asked directly, because m_bProportional only follows it when data is
    // exchanged.
    if (!IsDlgButtonChecked(IDC_AVIPLUS_PROPORTIONAL) || !nSourceThis || !nSourceOther || m_bSizeUpdating)
        return;
    // Writing the other field raises its change message, which calls this method again with the
    // roles swapped. Without the flag, the rounded value would be calculated back into the field
    // the user is typing in.
    m_bSizeUpdating = TRUE;
    CString strText;
    changed.GetWindowText(strText);
    other.SetWindowText(IntText(ProportionalSize(static_cast<UINT>(_ttoi(strText)), static_cast<UINT>(nSourceThis),
                                                 static_cast<UINT>(nSourceOther))));
    m_bSizeUpdating = FALSE;
}

void CConvertAviPlus::OnEnChangeEditWidth()
{
    LockSize(m_editWidth, m_editHeight, m_nSourceWidth, m_nSourceHeight);
}

void CConvertAviPlus::OnEnChangeEditHeight()
{
    // The source sizes are swapped along with the fields, so that the height is the entered side
    // and the width the calculated one.
    LockSize(m_editHeight, m_editWidth, m_nSourceHeight, m_nSourceWidth);
}
