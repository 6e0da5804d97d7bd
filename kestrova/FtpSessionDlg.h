// FtpSessionDlg.h: one connection of the FTP upload manager: its name, the FTP folder, the
// HTTP folder the files are seen under, the user name and the password (hidden as it is
// typed). The window's title is set by the caller ("New Connection", "Edit Connection").
#pragma once

#include "FtpSessionList.h"
#include "GenericDialog.h"

class CFtpSessionDlg : public CGenericDialog
{
public:
    explicit CFtpSessionDlg(CWnd* pParent = NULL);
    ~CFtpSessionDlg() override;

    void SetRecord(const FtpSessionRecord& record);
    void GetRecord(FtpSessionRecord& record) const;

    CString m_strTitle;
    CString m_strName;
    CString m_strFtpPath;
    CString m_strHttpPath;
    CString m_strUser;
    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
