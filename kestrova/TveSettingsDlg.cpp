// TveSettingsDlg.cpp: the engine preset dialog.
#include "TveSettingsDlg.h"

#include "AppFiles.h"
#include "ConvertRun.h"
#include "dbg_util.h"
#include "res/resource.h"

// clang-format off
BEGIN_MESSAGE_MAP(CTveSettingsDlg, CGenericDialog)
    ON_LBN_DBLCLK(IDC_TVE_PRESETS, OnLbnDblclkList)
END_MESSAGE_MAP()
// clang-format on

CTveSettingsDlg::CTveSettingsDlg(CWnd* pParent) : CGenericDialog(IDD_TVE_SETTINGS)
{
    DbgTrace(3, "[CTveSettingsDlg: Constructor]");
    // The base constructor gets only the template id, so the parent is set by hand; it must be in
    // place before DoModal, which reads it.
    m_pParentWnd = pParent;
}

CTveSettingsDlg::~CTveSettingsDlg()
{
    DbgTrace(3, "[CTveSettingsDlg: Destructor]");
}

void CTveSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TVE_PRESETS, m_listPresets);
}

BOOL CTveSettingsDlg::GetDescription(LPCTSTR pszPath, CString& strDescription)
{
    DbgTrace(3, "[CTveSettingsDlg::GetDescription]");
    CString strFound;
    // Reads into a local, so strDescription keeps its value when no name can be read.
    if (ReadNameAttribute(pszPath, FALSE, strFound) < 0)
        return FALSE;
    strDescription = strFound;
    return TRUE;
}

BOOL CTveSettingsDlg::OnInitDialog()
{
    DbgTrace(3, "[CTveSettingsDlg::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    const CString strFolder = GetAppFolder() + _T("\\TVE\\");
    WIN32_FIND_DATA found;
    HANDLE hFind = ::FindFirstFile(strFolder + _T("*.settings"), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            // In a do-while loop, continue jumps to the FindNextFile condition, so the search
            // still moves on.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            const CString strPath = strFolder + found.cFileName;
            CString strDescription;
            GetDescription(strPath, strDescription);
            const int nItem = m_listPresets.AddString(strDescription);
            // A list box may sort its rows, so a row number need not match the position in
            // m_Paths. Each row therefore carries that position, taken before the path is added:
            // the third file gets 2.
            m_listPresets.SetItemData(nItem, static_cast<DWORD_PTR>(m_Paths.GetSize()));
            m_Paths.Add(strPath);
        } while (::FindNextFile(hFind, &found));
        ::FindClose(hFind);
    }
    // With no preset found this selects nothing, and GetSettingsPath then returns a negative
    // value.
    m_listPresets.SetCurSel(0);
    return TRUE;
}

int CTveSettingsDlg::GetSettingsPath(CString& strPath)
{
    DbgTrace(3, "[CTveSettingsDlg::GetSettingsPath]");
    // The result is the row in the list, not the position in m_Paths. strPath is written only when
    // a preset is selected.
    const int nSel = m_listPresets.GetCurSel();
    if (nSel < 0)
        return nSel;
    const INT_PTR nIndex = static_cast<INT_PTR>(m_listPresets.GetItemData(nSel));
    // An entry always carries its own position; anything else is no preset.
    if (nIndex < 0 || nIndex >= m_Paths.GetSize())
        return -1;
    strPath = m_Paths[nIndex];
    DbgTrace(7, "  Settings Path: %s", static_cast<LPCTSTR>(strPath));
    return nSel;
}

void CTveSettingsDlg::OnOK()
{
    DbgTrace(3, "[CTveSettingsDlg::OnOK]");
    // Without a selection m_strSettingsPath keeps its former value, and the dialog still ends with
    // IDOK.
    GetSettingsPath(m_strSettingsPath);
    EndDialog(IDOK);
}

void CTveSettingsDlg::OnLbnDblclkList()
{
    // The first click of the pair has already selected the row, so OnOK picks up the entry under
    // the mouse.
    OnOK();
}
