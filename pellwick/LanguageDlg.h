// LanguageDlg.h: the first start's dialog that picks the language and the button size.
#pragma once
#include <afxwin.h>

class CLanguageDlg : public CDialog
{
public:
    explicit CLanguageDlg(CWnd* pParent = NULL);
    CString m_strLanguage;
    BOOL m_bLargeButtons;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The language names of the "*.lan" files of a folder ("English" alone when there are none).
void ListLanguages(LPCTSTR pszFolder, CStringArray& names);
