// CFileDialog: the system's open and save dialogs. The filter is written as
// "Name|pattern|Name|pattern||"; the chosen path is read with GetPathName after DoModal
// returned IDOK.
#pragma once
#include "dialog.h"
#include <commdlg.h>

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL);

    // IDOK or IDCANCEL (also when the dialog could not be shown; CommDlgExtendedError tells).
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Multiple selection (OFN_ALLOWMULTISELECT): the chosen paths one by one.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    OPENFILENAMEA m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    CString m_strFilter; // the filter with NULs in place of '|'
    CString m_strDefExt;
    CString m_strTitle;
    TCHAR m_szFileTitle[64];
    TCHAR m_szFileName[_MAX_PATH * 8];
};
