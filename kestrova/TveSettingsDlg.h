// TveSettingsDlg.h: the choice of one of the engine's presets (the *.settings files of the
// folder "TVE" in the program folder), listed by the description each file holds.
//
//     CTveSettingsDlg dlg;
//     if (dlg.DoModal() == IDOK) LoadPreset(dlg.m_strSettingsPath);
#pragma once

#include <afxcoll.h>

#include "GenericDialog.h"

class CTveSettingsDlg : public CGenericDialog
{
public:
    CTveSettingsDlg(CWnd* pParent = NULL);
    ~CTveSettingsDlg() override;

    // The text after the file's first name=" up to the next double quote (at most 255
    // characters; empty without the mark). FALSE when the file cannot be read.
    static BOOL GetDescription(LPCTSTR pszPath, CString& strDescription);
    // The chosen preset's path; the list's selection, negative when there is none.
    int GetSettingsPath(CString& strPath);

    CStringArray m_Paths;
    CString m_strSettingsPath; // empty until OK
    CListBox m_listPresets;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLbnDblclkList();
    DECLARE_MESSAGE_MAP()
};
