// ConvertMpeg.cpp: the MPEG page: the conversion type, the output, its size and the run.
#include "ConvertMpeg.h"

#include "AppUtil.h"
#include "AppWindows.h"
#include "ConvertRun.h"
#include "MclMpeg.h"
#include "MclWrapper.h"
#include "MpegSettings.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

// Keeps the conversion type in step between the radio buttons, the stored option, the library's
// preset and the output's extension, and hands source, output, size and type to MclMpegConvert. A
// document's data comes in through OnNewData, which takes the type from the options and the size
// from the source. A radio click goes the other way: the type is read from the buttons, stored in
// the options and set as the preset. The library is created in the constructor, so it is there
// before the dialog's setup sets the first preset.
const ToolTipEntry MPEG_TIPS[] = {
    {IDC_MPEG_OUTPUT, IDS_TIP_OUTPUT_FILE},     {IDC_MPEG_BROWSE, IDS_TIP_MPEG_BROWSE},
    {IDC_MPEG_PLAY, IDS_TIP_PLAY_OUTPUT},       {IDC_MPEG_VCD_NTSC, IDS_TIP_MPEG_VCD_NTSC},
    {IDC_MPEG_VCD_PAL, IDS_TIP_MPEG_VCD_PAL},   {IDC_MPEG_SVCD_NTSC, IDS_TIP_MPEG_SVCD_NTSC},
    {IDC_MPEG_SVCD_PAL, IDS_TIP_MPEG_SVCD_PAL}, {IDC_MPEG_DVD_NTSC, IDS_TIP_MPEG_DVD_NTSC},
    {IDC_MPEG_DVD_PAL, IDS_TIP_MPEG_DVD_PAL},   {IDC_MPEG_CONVERT, IDS_TIP_CONVERT},
};

// Decides both whether "Settings..." is enabled and whether its handler opens the size dialog, so
// the two cannot disagree.
BOOL HasSize(int nType)
{
    return nType == MPEG_TYPE_MPEG4 || nType == MPEG_TYPE_MPEG1;
}

} // namespace

IMPLEMENT_DYNAMIC(CConvertMpeg, CConvertPage)

// clang-format off
BEGIN_MESSAGE_MAP(CConvertMpeg, CConvertPage)
    ON_BN_CLICKED(IDC_MPEG_VCD_NTSC, OnBnClickedRadioMpegConvertType)
    ON_BN_CLICKED(IDC_MPEG_VCD_PAL, OnBnClickedRadioMpegConvertType)
    ON_BN_CLICKED(IDC_MPEG_SVCD_NTSC, OnBnClickedRadioMpegConvertType)
    ON_BN_CLICKED(IDC_MPEG_SVCD_PAL, OnBnClickedRadioMpegConvertType)
    ON_BN_CLICKED(IDC_MPEG_DVD_NTSC, OnBnClickedRadioMpegConvertType)
    ON_BN_CLICKED(IDC_MPEG_DVD_PAL, OnBnClickedRadioMpegConvertType)
    ON_BN_CLICKED(IDC_MPEG_MPEG4, OnBnClickedRadioMpegConvertType)
    ON_BN_CLICKED(IDC_MPEG_MPEG1, OnBnClickedRadioMpegConvertType)
    ON_BN_CLICKED(IDC_MPEG_BROWSE, OnBnClickedBtnBrowse)
    ON_BN_CLICKED(IDC_MPEG_PLAY, OnBnClickedBtnPlay)
    ON_BN_CLICKED(IDC_MPEG_CONVERT, OnBnClickedBtnConvert)
    ON_BN_CLICKED(IDC_MPEG_SETTINGS, OnBnClickedBtnSettings)
END_MESSAGE_MAP()
// clang-format on

CConvertMpeg::CConvertMpeg() : CConvertPage(IDD_CONVERT_MPEG), m_nType(0), ResX(0), ResY(0)
{
    DbgTrace(3, "[CConvertMpeg: Constructor]");
    // Paired with _MclFree in the destructor. The preset and file information calls of this page
    // come later than this one.
    _MclCreate();
}

CConvertMpeg::~CConvertMpeg()
{
    DbgTrace(3, "[CConvertMpeg: Destructor]");
    _MclFree();
}

void CConvertMpeg::DoDataExchange(CDataExchange* pDX)
{
    CConvertPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MPEG_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_MPEG_PLAY, m_btnPlay);
    DDX_Control(pDX, IDC_MPEG_OUTPUT, m_editOutput);
    // The radio buttons are not all in one run of ids: the last one is apart.
    static const UINT RADIOS[MPEG_TYPE_COUNT] = {IDC_MPEG_VCD_NTSC, IDC_MPEG_VCD_PAL,  IDC_MPEG_SVCD_NTSC,
                                                 IDC_MPEG_SVCD_PAL, IDC_MPEG_DVD_NTSC, IDC_MPEG_DVD_PAL,
                                                 IDC_MPEG_MPEG4,    IDC_MPEG_MPEG1};
    // The position in RADIOS is the type itself, so the order of the array must follow the type
    // numbers: IDC_MPEG_SVCD_NTSC stands at index 2 and gives m_nType 2. With no button checked,
    // m_nType keeps its former value.
    if (pDX->m_bSaveAndValidate) {
        for (int i = 0; i < MPEG_TYPE_COUNT; ++i) {
            if (IsDlgButtonChecked(RADIOS[i]))
                m_nType = i;
        }
    } else {
        for (int i = 0; i < MPEG_TYPE_COUNT; ++i)
            CheckDlgButton(RADIOS[i], i == m_nType ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CConvertMpeg::UpdateToolTips()
{
    SetToolTips(g_Options.get_ShowToolTips() ? MPEG_TIPS : NULL,
                g_Options.get_ShowToolTips() ? ToolTipCount(MPEG_TIPS) : -1);
}

CString CConvertMpeg::OutputNameFor(const CString& strSource, int nType)
{
    const int nDot = strSource.ReverseFind('.');
    // With no document open the source is empty and stays empty, which Play and Convert then
    // answer with an error message.
    if (nDot < 0)
        return strSource;
    // Only the last extension is replaced: "clip.v2.avi" becomes "clip.v2.mp4" for MPEG-4 and
    // "clip.v2.mpg" for the other types.
    return strSource.Left(nDot) + (nType == MPEG_TYPE_MPEG4 ? _T(".mp4") : _T(".mpg"));
}

void CConvertMpeg::ShowOutputFor(int nType)
{
    m_editOutput.SetWindowText(OutputNameFor(GetActiveDocumentPath(), nType));
    m_editOutput.SetSel(0, -1);
}

void CConvertMpeg::ApplyType()
{
    MclMpegPresetFormat(m_nType);
    GetDlgItem(IDC_MPEG_SETTINGS)->EnableWindow(HasSize(m_nType));
}

BOOL CConvertMpeg::OnInitDialog()
{
    DbgTrace(3, "[CConvertMpeg::OnInitDialog]");
    // MFC's dialog setup runs DoDataExchange, which attaches the button members to their controls;
    // they can take images only after that.
    CConvertPage::OnInitDialog();
    m_btnBrowse.SetImage(IDB_BROWSE);
    m_btnPlay.SetImage(IDB_PLAY);
    OnNewData();
    // The reload has just been made, so RefreshIfPending must not repeat it when the page is first
    // shown.
    m_bNewDataPending = FALSE;
    // Comes after OnNewData, which brings m_nType from the options into its valid range.
    ApplyType();
    return TRUE;
}

void CConvertMpeg::OnNewData()
{
    DbgTrace(3, "[CConvertMpeg::OnNewData]");
    m_nType = static_cast<int>(g_Options.get_MpegConvertType());
    // The option is unsigned and may hold a value outside the types. A stored 0xFFFFFFFF turns
    // into -1 in the cast and is replaced by 0, and so is 8 or more when there are eight types.
    if (m_nType < 0 || m_nType >= MPEG_TYPE_COUNT)
        m_nType = 0;
    ShowOutputFor(m_nType);
    // Must follow the assignment of m_nType, as it checks the radio button of that type.
    UpdateData(FALSE);
    MclFileInfoRecord info = {};
    _MclGetFileInfo(GetActiveDocumentPath(), &info);
    // An unreadable source leaves the former size in place. Width and height fall back separately,
    // so a readable source that reports 0 for both gets 320 x 240.
    if (info.Readable()) {
        ResX = info.Width() ? static_cast<int>(info.Width()) : 320;
        ResY = info.Height() ? static_cast<int>(info.Height()) : 240;
    }
}

void CConvertMpeg::OnBnClickedRadioMpegConvertType()
{
    DbgTrace(3, "[CConvertMpeg::OnBnClickedRadioMpegConvertType]");
    // Brings the clicked button into m_nType; the steps below all work from that member.
    UpdateData(TRUE);
    // The path is built anew from the source, so a path typed or browsed before the click is
    // replaced.
    ShowOutputFor(m_nType);
    DbgTrace(3, "  Mpeg Conversion Type: %d", m_nType);
    g_Options.put_MpegConvertType(static_cast<UINT>(m_nType));
    ApplyType();
}

void CConvertMpeg::OnBnClickedBtnBrowse()
{
    DbgTrace(3, "[CConvertMpeg::OnBnClickedBtnBrowse]");
    CFileDialog dialog(TRUE, _T("mpg"), NULL, OFN_HIDEREADONLY | OFN_EXPLORER, _T("Filters (*.mpg)|*.mpg|"),
                       AfxGetMainWnd());
    if (dialog.DoModal() == IDOK)
        m_editOutput.SetWindowText(dialog.GetPathName());
}

void CConvertMpeg::OnBnClickedBtnPlay()
{
    DbgTrace(3, "[CConvertMpeg::OnBnClickedBtnPlay]");
    CString strOutput;
    m_editOutput.GetWindowText(strOutput);
    if (strOutput.IsEmpty()) {
        AppShowError(IDS_CANT_PLAY, MB_OK);
        return;
    }
    DbgTrace(6, "  Path: %s", static_cast<LPCTSTR>(strOutput));
    AppShellExecute(m_hWnd, strOutput);
}

void CConvertMpeg::OnBnClickedBtnConvert()
{
    DbgTrace(3, "[CConvertMpeg::OnBnClickedBtnConvert]");
    // Refreshes m_nType from the buttons, so the type passed below is the one on the screen.
    UpdateData(TRUE);
    const CString strSource = GetActiveDocumentPath();
    CString strOutput;
    m_editOutput.GetWindowText(strOutput);
    if (strSource.IsEmpty()) {
        AppShowError(IDS_NO_ACTIVE_AVI, MB_OK);
        return;
    }
    if (strOutput.IsEmpty()) {
        AppShowError(IDS_SET_OUTPUT_PATH, MB_OK);
        return;
    }
    // Writing the source over itself would destroy it.
    if (IsSameFile(strOutput, strSource)) {
        DbgTrace(1, "  Error: the output is the source %s", static_cast<LPCTSTR>(strSource));
        AppShowError(IDS_OUTPUT_IS_INPUT, MB_OK);
        return;
    }
    MclMpegParams params = {};
    params.ResX = ResX;
    params.ResY = ResY;
    params.nType = m_nType;
    // The parameters take pointers into the two strings, which therefore have to live, unchanged,
    // until MclMpegConvert returns.
    params.pszInFile = strSource;
    params.pszOutFile = strOutput;
    // The page sits in the conversion dialog, so the parent is what gets disabled. The guard
    // enables it again when this handler returns.
    CDisableWindowGuard guard(GetParent());
    MclMpegConvert(&params, this);
}

void CConvertMpeg::OnBnClickedBtnSettings()
{
    DbgTrace(3, "[CConvertMpeg::OnBnClickedBtnSettings]");
    if (!HasSize(m_nType))
        return;
    // The dialog starts from the current size. Its result is taken over only on OK and holds until
    // a readable source is loaded by OnNewData.
    CMpegSettings dialog(ResX, ResY, this);
    if (dialog.DoModal() == IDOK) {
        ResX = dialog.m_nResultWidth;
        ResY = dialog.m_nResultHeight;
    }
}
