// ConvertWmv.cpp: the WMV page: the output, the profiles of the program folder, author,
// title and frame index, and the conversion.
#include "ConvertWmv.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "ConvertRun.h"
#include "Options.h"
#include "SehGuard.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

// Collects the settings of a WMV conversion and runs it into a temporary file that replaces the
// output only on success. LoadProfiles lists the .prx files of the program folder and keeps their
// paths in m_ProfilePaths, which the combo box items refer to by index. Edits and clicks go
// straight into g_Options, and OnNewData shows them again from there. The convert handler checks
// source and output, Convert fills the parameters and owns the progress window, and MakeWmvFileEx
// calls the maker under a guard that turns an access violation into a result.
const ToolTipEntry WMV_TIPS[] = {
    {IDC_WMV_OUTPUT, IDS_TIP_OUTPUT_FILE},          {IDC_WMV_PROFILE, IDS_TIP_WMV_PROFILE},
    {IDC_WMV_AUTHOR, IDS_TIP_WMV_AUTHOR},           {IDC_WMV_TITLE, IDS_TIP_WMV_TITLE},
    {IDC_WMV_BROWSE, IDS_TIP_BROWSE_OUTPUT},        {IDC_WMV_PLAY, IDS_TIP_PLAY_OUTPUT},
    {IDC_WMV_IMPORT, IDS_TIP_WMV_IMPORT},           {IDC_WMV_DELETE, IDS_TIP_WMV_DELETE},
    {IDC_WMV_FRAME_INDEX, IDS_TIP_WMV_FRAME_INDEX}, {IDC_WMV_CONVERT, IDS_TIP_CONVERT},
};

// These are the names written inside the profile files, not file names. IsBuiltInProfile compares
// them exactly, including case, to keep the profiles from being deleted.
const TCHAR* const BUILT_IN_PROFILES[] = {
    _T("Screen Video High (CBR)"),   _T("Screen Video/Audio High (CBR)"),
    _T("Screen Video Medium (CBR)"), _T("Screen Video/Audio Medium (CBR)"),
    _T("Screen Video Low (CBR)"),    _T("Screen Video/Audio Low (CBR)"),
    _T("Movie High (VBR)"),          _T("Movie/Audio High (VBR)"),
};

// Becomes the wanted profile after a deletion. It is one of the built-in names, which the page
// refuses to delete.
const TCHAR DEFAULT_PROFILE[] = _T("Screen Video/Audio High (CBR)");
// Limit in characters for the author and title that are passed to the maker; the options keep the
// text at full length.
const int MAX_TEXT = 255;

CString OutputNameFor(const CString& strSource)
{
    const int nDot = strSource.ReverseFind('.');
    // "clip.avi" becomes "clip.wmv"; a name without a dot gets the extension added.
    return (nDot >= 0 ? strSource.Left(nDot) : strSource) + _T(".wmv");
}

CString ProfileFolder()
{
    return GetAppFolder();
}

} // namespace

IMPLEMENT_DYNAMIC(CConvertWmv, CConvertPage)

// clang-format off
BEGIN_MESSAGE_MAP(CConvertWmv, CConvertPage)
    ON_BN_CLICKED(IDC_WMV_BROWSE, OnBnClickedBtnBrowse)
    ON_BN_CLICKED(IDC_WMV_PLAY, OnBnClickedBtnPlay)
    ON_CBN_SELCHANGE(IDC_WMV_PROFILE, OnCbnSelchangeComboProfiles)
    ON_BN_CLICKED(IDC_WMV_IMPORT, OnBnClickedBtnImportProfile)
    ON_BN_CLICKED(IDC_WMV_DELETE, OnBnClickedBtnDeleteProfile)
    ON_EN_CHANGE(IDC_WMV_AUTHOR, OnEnChangeEditAuthor)
    ON_EN_CHANGE(IDC_WMV_TITLE, OnEnChangeEditTitle)
    ON_BN_CLICKED(IDC_WMV_MULTIPASS, OnBnClickedCheckMultipass)
    ON_BN_CLICKED(IDC_WMV_FRAME_INDEX, OnBnClickedCheckFrameIndexing)
    ON_BN_CLICKED(IDC_WMV_SMPTE, OnBnClickedCheckSmpte)
    ON_BN_CLICKED(IDC_WMV_CONVERT, OnBnClickedBtnConvert)
END_MESSAGE_MAP()
// clang-format on

CConvertWmv::CConvertWmv() : CConvertPage(IDD_CONVERT_WMV)
{
    DbgTrace(3, "[CConvertWmv: Constructor]");
}

CConvertWmv::~CConvertWmv()
{
    DbgTrace(3, "[CConvertWmv: Destructor]");
}

void CConvertWmv::DoDataExchange(CDataExchange* pDX)
{
    CConvertPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WMV_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_WMV_PLAY, m_btnPlay);
    DDX_Control(pDX, IDC_WMV_IMPORT, m_btnImport);
    DDX_Control(pDX, IDC_WMV_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_WMV_CONVERT, m_btnConvert);
    DDX_Control(pDX, IDC_WMV_OUTPUT, m_editOutput);
    DDX_Control(pDX, IDC_WMV_PROFILE, m_comboProfiles);
}

void CConvertWmv::UpdateToolTips()
{
    SetToolTips(g_Options.get_ShowToolTips() ? WMV_TIPS : NULL,
                g_Options.get_ShowToolTips() ? ToolTipCount(WMV_TIPS) : -1);
}

BOOL CConvertWmv::OnInitDialog()
{
    DbgTrace(3, "[CConvertWmv::OnInitDialog]");
    // Attaches the control members through DoDataExchange, which the image and list calls below
    // depend on.
    CConvertPage::OnInitDialog();
    m_btnBrowse.SetImage(IDB_BROWSE);
    m_btnPlay.SetImage(IDB_PLAY);
    m_btnImport.SetImage(IDB_ADD);
    m_btnDelete.SetImage(IDB_REMOVE);
    OnNewData();
    m_bNewDataPending = TRUE; // once more when the page is first shown
    // The profile list does not depend on the source, so it is filled here and after an import or
    // a deletion, not in OnNewData.
    LoadProfiles();
    return TRUE;
}

void CConvertWmv::OnNewData()
{
    DbgTrace(3, "[CConvertWmv::OnNewData]");
    m_editOutput.SetWindowText(OutputNameFor(GetActiveDocumentPath()));
    m_editOutput.SetSel(0, -1);
    // Setting the text of a single-line edit raises EN_CHANGE, so the handler writes the same text
    // back to the option. It touches only its own option, so the title read next is unaffected.
    SetDlgItemText(IDC_WMV_AUTHOR, g_Options.get_WMAuthor());
    SetDlgItemText(IDC_WMV_TITLE, g_Options.get_WMTitle());
    CheckDlgButton(IDC_WMV_MULTIPASS, g_Options.get_WMMultipass() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_WMV_FRAME_INDEX, g_Options.get_WMFrameIndex() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_WMV_SMPTE, g_Options.get_WMSMPTE() ? BST_CHECKED : BST_UNCHECKED);
}

void CConvertWmv::LoadProfiles()
{
    DbgTrace(3, "[CConvertWmv::LoadProfiles]");
    m_comboProfiles.ResetContent();
    // Cleared together with the list, because the item data are indexes into this array.
    m_ProfilePaths.RemoveAll();
    const CString strFolder = ProfileFolder();
    const CString strWanted = g_Options.get_WMProfileName();
    int nWanted = -1;
    WIN32_FIND_DATA found;
    HANDLE hFind = ::FindFirstFile(strFolder + _T("\\*.prx"), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            // In a do loop, continue goes on to the condition, so FindNextFile still advances past
            // the folder.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            const CString strPath = strFolder + _T("\\") + found.cFileName;
            CString strName;
            GetProfileName(strPath, strName);
            // The size before the Add below is the index this path will get: the first file gets
            // 0, the second 1.
            const int nIndex = static_cast<int>(m_ProfilePaths.GetSize());
            if (strName == strWanted)
                nWanted = nIndex;
            const int nItem = m_comboProfiles.AddString(strName);
            // The link to the path travels with the item, so GetCurrentProfilePath finds the right
            // file wherever the combo box places the name.
            m_comboProfiles.SetItemData(nItem, static_cast<DWORD_PTR>(nIndex));
            m_ProfilePaths.Add(strPath);
        } while (::FindNextFile(hFind, &found));
        ::FindClose(hFind);
    }
    // Without profiles, or when the search fails, the list is empty and is disabled.
    m_comboProfiles.EnableWindow(m_comboProfiles.GetCount() > 0);
    m_comboProfiles.SetCurSel(nWanted >= 0 ? nWanted : 0);
}

int CConvertWmv::GetProfileName(LPCTSTR pszPath, CString& strName)
{
    DbgTrace(3, "[CConvertWmv::GetProfileName]");
    // The profiles are read as UTF-16 text. An unreadable file and one without a name differ only
    // in the trace; the caller gets -1 for both, with strName empty.
    const int nRead = ReadNameAttribute(pszPath, TRUE, strName);
    if (nRead < 0)
        DbgTrace(3, "Could not open file: %s", pszPath);
    else if (nRead > 0)
        DbgTrace(3, "Could not find \"name=\"");
    return nRead == 0 ? 0 : -1;
}

int CConvertWmv::GetCurrentProfilePath(CString& strPath)
{
    DbgTrace(3, "[CConvertWmv::GetCurrentProfilePath]");
    const int nSel = m_comboProfiles.GetCurSel();
    // On failure strPath is left untouched, so a caller that passes an empty string still has one
    // afterwards.
    if (nSel < 0)
        return -1;
    const INT_PTR nIndex = static_cast<INT_PTR>(m_comboProfiles.GetItemData(nSel));
    // GetItemData gives CB_ERR, which is -1, on an error; the lower bound catches that.
    if (nIndex < 0 || nIndex >= m_ProfilePaths.GetSize())
        return -1;
    strPath = m_ProfilePaths[nIndex];
    return 0;
}

BOOL CConvertWmv::IsBuiltInProfile(const CString& strName)
{
    for (const TCHAR* pszBuiltIn : BUILT_IN_PROFILES) {
        if (strName == pszBuiltIn)
            return TRUE;
    }
    return FALSE;
}

void CConvertWmv::OnBnClickedBtnBrowse()
{
    DbgTrace(3, "[CConvertWmv::OnBnClickedBtnBrowse]");
    CFileDialog dialog(TRUE, _T("wmv"), NULL, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, _T("Filters (*.wmv)|*.wmv|"),
                       AfxGetMainWnd());
    if (dialog.DoModal() == IDOK)
        m_editOutput.SetWindowText(dialog.GetPathName());
}

void CConvertWmv::OnBnClickedBtnPlay()
{
    DbgTrace(3, "[CConvertWmv::OnBnClickedBtnPlay]");
    CString strOutput;
    m_editOutput.GetWindowText(strOutput);
    if (strOutput.IsEmpty())
        AppShowError(IDS_NOTHING_TO_PLAY, MB_OK);
    else
        AppShellExecute(AfxGetMainWnd()->GetSafeHwnd(), strOutput);
}

void CConvertWmv::OnCbnSelchangeComboProfiles()
{
    DbgTrace(3, "[CConvertWmv::OnCbnSelchangeComboProfiles]");
    // Runs only for a choice made by the user: SetCurSel sends no CBN_SELCHANGE, so filling the
    // list does not change the stored profile.
    const int nSel = m_comboProfiles.GetCurSel();
    if (nSel < 0)
        return;
    CString strName;
    m_comboProfiles.GetLBText(nSel, strName);
    g_Options.put_WMProfileName(strName);
}

void CConvertWmv::OnBnClickedBtnImportProfile()
{
    DbgTrace(3, "[CConvertWmv::OnBnClickedBtnImportProfile]");
    CFileDialog dialog(TRUE, _T("prx"), NULL, OFN_HIDEREADONLY, _T("Filters (*.prx)|*.prx|"), AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    const CString strSource = dialog.GetPathName();
    CString strName;
    if (GetProfileName(strSource, strName) != 0)
        return; // a file without a name is no profile
    // The copy keeps the file name of the source, while the list shows the name read from inside
    // the file.
    const CString strTarget = ProfileFolder() + _T("\\") + ExtractFileNameFromPath(strSource);
    // TRUE makes the copy fail when the target exists, so a profile already in the folder is not
    // overwritten. The failure is only traced, and the import goes on with the name it read.
    if (!::CopyFile(strSource, strTarget, TRUE))
        DbgTrace(3, "  Not copied (error %lu): %s", ::GetLastError(), static_cast<LPCTSTR>(strTarget));
    // Stored before LoadProfiles, which reads this option to learn which profile is wanted.
    g_Options.put_WMProfileName(strName);
    LoadProfiles();
}

void CConvertWmv::OnBnClickedBtnDeleteProfile()
{
    DbgTrace(3, "[CConvertWmv::OnBnClickedBtnDeleteProfile]");
    CString strPath;
    // Also covers an empty list, so the GetLBText below has a valid selection.
    if (GetCurrentProfilePath(strPath) != 0)
        return;
    CString strName;
    m_comboProfiles.GetLBText(m_comboProfiles.GetCurSel(), strName);
    if (IsBuiltInProfile(strName)) {
        AppShowWarning(IDS_WMV_DEFAULT_PROFILE, MB_OK);
        return;
    }
    if (AppShowQuestion(IDS_WMV_DELETE_PROFILE) != IDYES)
        return;
    // A failed deletion is only traced. The reload below reads the folder again, so a file that is
    // still there is listed again.
    if (!::DeleteFile(strPath))
        DbgTrace(1, "  Could not delete %s (error %lu)", static_cast<LPCTSTR>(strPath), ::GetLastError());
    g_Options.put_WMProfileName(DEFAULT_PROFILE);
    LoadProfiles();
}

void CConvertWmv::OnEnChangeEditAuthor()
{
    CString strText;
    GetDlgItemText(IDC_WMV_AUTHOR, strText);
    g_Options.put_WMAuthor(strText);
}

void CConvertWmv::OnEnChangeEditTitle()
{
    CString strText;
    GetDlgItemText(IDC_WMV_TITLE, strText);
    g_Options.put_WMTitle(strText);
}

void CConvertWmv::OnBnClickedCheckMultipass()
{
    g_Options.put_WMMultipass(IsDlgButtonChecked(IDC_WMV_MULTIPASS) ? 1 : 0);
}

void CConvertWmv::OnBnClickedCheckFrameIndexing()
{
    g_Options.put_WMFrameIndex(IsDlgButtonChecked(IDC_WMV_FRAME_INDEX) ? 1 : 0);
}

void CConvertWmv::OnBnClickedCheckSmpte()
{
    g_Options.put_WMSMPTE(IsDlgButtonChecked(IDC_WMV_SMPTE) ? 1 : 0);
}

// Runs the maker so that a crash and an ordinary failure can be told apart: both return E_FAIL,
// but only the crash sets bCrashed.
HRESULT CConvertWmv::MakeWmvFileEx(WmvMakerParams* pParams, BOOL& bCrashed)
{
    DbgTrace(3, "[CConvertWmv::MakeWmvFileEx]");
    bCrashed = FALSE;
    // Sent before the maker starts, so the progress window has a state to show from the beginning.
    // Without a window the step is skipped.
    if (pParams->hwndProgress)
        ::SendMessage(pParams->hwndProgress, WM_USER_STATE, WMV_STATE_PREPARING, 0);
    HRESULT hr = E_FAIL;
    // Only an access violation is caught; the graph's objects the fault abandons stay.
    const BOOL bCompleted = SehGuard([&] { hr = MakeWmvFileSafe(pParams); },
                                     [](EXCEPTION_POINTERS* pException) -> LONG {
                                         // Other exceptions continue to the outer handlers as if
                                         // this guard were not there.
                                         return pException->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION
                                                    ? EXCEPTION_EXECUTE_HANDLER
                                                    : EXCEPTION_CONTINUE_SEARCH;
                                     });
    if (!bCompleted) {
        DbgTrace(1, "  Access violation in MakeWmvFile() !");
        bCrashed = TRUE;
        return E_FAIL;
    }
    return hr;
}

void CConvertWmv::OnBnClickedBtnConvert()
{
    DbgTrace(3, "[CConvertWmv::OnBnClickedBtnConvert]");
    const CString strSource = GetActiveDocumentPath();
    // This check comes before the output is looked at, so a wrong kind of source is reported
    // first.
    if (ExtractFileExtension(strSource) != _T("avi")) {
        AppShowError(IDS_CONVERTER_AVI_ONLY, MB_OK, _T("WMV"));
        return;
    }
    UpdateData(TRUE);
    CString strOutput;
    m_editOutput.GetWindowText(strOutput);
    if (strOutput.IsEmpty()) {
        AppShowError(IDS_ENTER_OUTPUT_NAME, MB_OK);
        return;
    }
    // Writing the source over itself would destroy it.
    if (IsSameFile(strOutput, strSource)) {
        DbgTrace(1, "  Error: the output is the source %s", static_cast<LPCTSTR>(strSource));
        AppShowError(IDS_OUTPUT_IS_INPUT, MB_OK);
        return;
    }
    Convert(strSource, strOutput);
}

// Objects go in reverse order at the end: the progress window's object, then the guard, which
// enables the dialog again, and last the temporary output, which deletes its file unless it was
// committed.
void CConvertWmv::Convert(const CString& strSource, const CString& strOutput)
{
    // Made before the dialog is disabled, so an unwritable folder is reported at once and an
    // earlier output is not touched.
    CTempOutputFile output(strOutput);
    if (!output.IsValid()) {
        AppShowError(IDS_OUTPUT_NOT_WRITABLE, MB_OK, static_cast<LPCTSTR>(strOutput));
        return;
    }
    CString strAuthor, strTitle, strProfile;
    GetDlgItemText(IDC_WMV_AUTHOR, strAuthor);
    GetDlgItemText(IDC_WMV_TITLE, strTitle);
    strAuthor = strAuthor.Left(MAX_TEXT);
    strTitle = strTitle.Left(MAX_TEXT);
    // The result is not needed: without a selection strProfile stays empty and is passed on that
    // way.
    GetCurrentProfilePath(strProfile);

    CDisableWindowGuard guard(GetParent());
    // One variable serves both sides: the progress window and the maker get its address, so it
    // must outlive them both. It starts at 1, the value for going on.
    int nContinue = 1;
    CWmvProgress progress(&nContinue, this, this);
    CString strCaption;
    strCaption.LoadString(IDS_WMV_CREATING);
    progress.SetWindowText(strCaption);
    WaitDlgResetProgress(&progress);

    WmvMakerParams params = {};
    params.hwndProgress = progress.GetSafeHwnd();
    // The text members point into the local strings and the output's path, which must stay
    // unchanged until MakeWmvFileEx returns.
    params.pszAviPath = strSource;
    params.pszWmvPath = output.Path();
    params.pszAuthor = strAuthor;
    params.pszTitle = strTitle;
    params.pszProfile = strProfile;
    params.bMultipass = FALSE;
    params.bFrameIndex = IsDlgButtonChecked(IDC_WMV_FRAME_INDEX) ? TRUE : FALSE;
    params.bSMPTE = FALSE;
    params.pbContinue = &nContinue;
    params.dwMaxTimeMs = 0xFFFFFFFF;
    BOOL bCrashed = FALSE;
    HRESULT hr = MakeWmvFileEx(&params, bCrashed);
    // Tested first, because a crash also returns E_FAIL and would otherwise be reported as an
    // ordinary error.
    if (bCrashed) {
        AppShowError(IDS_WMV_FATAL, MB_OK);
    } else if (FAILED(hr) && params.nError != WMV_ERR_STOPPED) {
        // A run that ended with WMV_ERR_STOPPED shows no error. It skips the Commit as well, since
        // its result is a failure, and reaches the last branch with the earlier output intact.
        AppShowError(IDS_WMV_ERROR, MB_OK, static_cast<unsigned>(hr), params.nError);
    } else if (SUCCEEDED(hr) && FAILED(output.Commit())) {
        // The Commit happens inside the condition and only after a successful run. If the move
        // fails, the temporary file is deleted on return and the target is reported.
        AppShowError(IDS_OUTPUT_NOT_REPLACED, MB_OK, static_cast<LPCTSTR>(strOutput));
    } else {
        progress.Finish();
        DbgTrace(3, "  Conversion finished.");
    }
    // Closed in every outcome while the guard still holds the dialog disabled; the guard then
    // enables it and brings it to the front.
    progress.DestroyWindow();
}
