// ConvertWmv.h: the WMV page of the conversion dialog. It converts the current document (an
// AVI file) into a Windows Media file with a profile from the *.prx files of the program
// folder, an author, a title and optionally a frame index, through the WMV writer under its
// progress dialog. Profiles can be imported into the program folder and deleted again; the
// eight that come with the program cannot be deleted.
//
// The writer writes under a temporary name beside the output, which takes the output's name
// only when the conversion succeeded: a failed or cancelled run keeps an older file.
#pragma once

#include <afxtempl.h>

#include "BCGCB.h"
#include "ConvertPage.h"
#include "WmvWriter.h"

class CConvertWmv : public CConvertPage
{
    DECLARE_DYNAMIC(CConvertWmv)
public:
    CConvertWmv();
    ~CConvertWmv() override;

    void OnNewData() override;
    void UpdateToolTips() override;

    // Fills the profile list from the program folder's *.prx files and selects the one the
    // options name (the first when none is).
    void LoadProfiles();
    // The display name of a profile file: the text after its first name=" up to the next
    // double quote (at most 255 characters). 0, or -1 when the file cannot be read or has
    // no name.
    static int GetProfileName(LPCTSTR pszPath, CString& strName);
    // The path of the selected profile; -1 when none is selected.
    int GetCurrentProfilePath(CString& strPath);
    // TRUE for the names of the profiles that come with the program.
    static BOOL IsBuiltInProfile(const CString& strName);
    // The writer run under a guard against access violations (which third-party decoders
    // can raise); bCrashed tells of one.
    HRESULT MakeWmvFileEx(WmvMakerParams* pParams, BOOL& bCrashed);

    CBCGButton m_btnBrowse;
    CBCGButton m_btnPlay;
    CBCGButton m_btnImport;
    CBCGButton m_btnDelete;
    CBCGButton m_btnConvert;
    CEdit m_editOutput;
    CComboBox m_comboProfiles;
    CStringArray m_ProfilePaths;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedBtnBrowse();
    void OnBnClickedBtnPlay();
    void OnCbnSelchangeComboProfiles();
    void OnBnClickedBtnImportProfile();
    void OnBnClickedBtnDeleteProfile();
    void OnEnChangeEditAuthor();
    void OnEnChangeEditTitle();
    void OnBnClickedCheckMultipass();
    void OnBnClickedCheckFrameIndexing();
    void OnBnClickedCheckSmpte();
    void OnBnClickedBtnConvert();
    DECLARE_MESSAGE_MAP()

private:
    // The run itself once the source and the output are known to be good.
    void Convert(const CString& strSource, const CString& strOutput);
};
