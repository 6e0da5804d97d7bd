// LanguageDlg.cpp: the language dialog, the string loader and loading the language file.
#include "LanguageDlg.h"

#include "LanguageFile.h"
#include "PellwickApp.h"
#include "ProcessUtil.h"
#include "ShellUtil.h"
#include "res/resource.h"

namespace
{

CLanguageFile g_language;

BOOL LanguageLoader(UINT nID, CString& strText)
{
    return g_pLanguage && g_pLanguage->GetString(nID, strText);
}

bool BuiltInString(UINT nID, CString& strText)
{
    char szText[4096] = "";
    int n = ::LoadStringA(AfxGetResourceHandle(), nID, szText, sizeof(szText));
    strText = CString(szText, n > 0 ? n : 0);
    return n > 0;
}

} // namespace

void InstallLanguageStringLoader()
{
    g_pLanguage = &g_language;
    AfxSetStringLoader(LanguageLoader);
}

int LoadLanguageFile()
{
    CString strFolder = theApp.GetProgramFolder();
    CString strPath = strFolder + theApp.Language + ".lan";
    int nResult = g_language.Load(strPath);
    if (nResult == CLanguageFile::OK) {
        g_language.CheckFormats(BuiltInString);
        return nResult;
    }
    CString strText;
    if (nResult == CLanguageFile::CANT_OPEN) {
        strText.LoadString(IDS_LANGUAGE_OPEN_ERROR);
        strText += "\n" + strPath;
    } else if (nResult == CLanguageFile::FORMAT_ERROR) {
        // The format is the built-in text (a translation that converts otherwise was dropped).
        CString strName = strPath.Mid(strPath.ReverseFind('\\') + 1);
        strText.Format(IDS_LANGUAGE_PARSER_ERROR, (LPCTSTR)strName, g_language.GetLineCount());
    } else {
        strText.LoadString(IDS_LANGUAGE_ERROR);
    }
    ShowError(strText);
    return nResult;
}

void LanguageNameFromFile(CString& strName, LPCTSTR pszFileName)
{
    strName = pszFileName;
    int nDot = strName.Find('.');
    if (nDot >= 0)
        strName = strName.Left(nDot);
    if (!strName.IsEmpty())
        strName.SetAt(0, (TCHAR)toupper((unsigned char)strName[0]));
}

void ListLanguages(LPCTSTR pszFolder, CStringArray& names)
{
    names.RemoveAll();
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(CString(pszFolder) + "*.lan", &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            CString strName;
            LanguageNameFromFile(strName, data.cFileName);
            names.Add(strName);
        } while (FindNextFileA(hFind, &data));
        FindClose(hFind);
    }
    if (names.GetSize() == 0)
        names.Add("English");
}

CLanguageDlg::CLanguageDlg(CWnd* pParent) : CDialog(IDD_LANGUAGE, pParent), m_bLargeButtons(TRUE) {}

BOOL CLanguageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (g_pLanguage)
        g_pLanguage->TranslateDialog(this, IDD_LANGUAGE);
    ForceForegroundWindow(m_hWnd);
    // The languages beside the program (not in whatever folder is current).
    CStringArray names;
    ListLanguages(theApp.GetProgramFolder(), names);
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_LANGUAGE_COMBO);
    int nSelect = 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        pCombo->AddString(names[i]);
        if (names[i].CompareNoCase("English") == 0)
            nSelect = i;
    }
    // The combo sorts: find the selection by its text.
    pCombo->SetCurSel(pCombo->FindStringExact(-1, names[nSelect]));
    CheckRadioButton(IDC_LARGE_BUTTONS, IDC_SMALL_BUTTONS, IDC_LARGE_BUTTONS);
    return TRUE;
}

void CLanguageDlg::OnOK()
{
    GetDlgItemText(IDC_LANGUAGE_COMBO, m_strLanguage);
    m_bLargeButtons = IsDlgButtonChecked(IDC_LARGE_BUTTONS) == BST_CHECKED;
    CDialog::OnOK();
}
