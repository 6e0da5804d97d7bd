// FtpManagerDlg.h: "FTP Manager", the upload of files to a web server by FTP.
//
//   CFtpManagerDlg dialog;
//   dialog.AddSourceFile(strMovie);
//   dialog.m_strSession = g_Options.get_FtpSession();
//   dialog.m_strSessionArray = g_Options.get_FtpSessionArray();
//   if (dialog.DoModal() == IDOK) { store both back }
//
// The user keeps named connections (an FTP folder, the HTTP folder it is seen under, a user
// name and a password), picks one, gathers source files and presses "Start...": every file
// goes into the FTP folder, and the address it can be reached under on the web (the HTTP
// folder and the file's name) is listed as a target. The upload runs on this thread and
// keeps the windows alive between blocks (PumpMessages), so "Stop" can end it; a file whose
// upload is stopped or fails is taken off the server again. OK and Cancel during an upload
// stop it first and close the dialog when it has ended. The dialog's files: the dialog
// (FtpManagerDlg.cpp) and the upload (FtpManagerUpload.cpp).
#pragma once

#include <afxcmn.h>
#include <afxinet.h>
#include <afxwin.h>

#include "BCGButton.h"
#include "FtpSessionList.h"
#include "GenericDialog.h"

class CFtpManagerDlg : public CGenericDialog
{
public:
    explicit CFtpManagerDlg(CWnd* pParent = NULL);
    ~CFtpManagerDlg() override;

    // Before the dialog runs: a file to upload. false when it does not exist or exactly that
    // text is in the list already.
    bool AddSourceFile(LPCTSTR pszPath);

    CString m_strSession;      // the selected session's name, in and (after OK) out
    CString m_strSessionArray; // the stored session list, in and (after OK) out

    // Runs the dialog modally on the stored session and session list and, when it ends with
    // OK, stores both back in the options. Returns how it ended.
    INT_PTR RunWithStoredSessions();

    // FTP_TRANSFER_TYPE_ASCII for the text files of a web site (htm, html, xml, txt, c, cpp,
    // h, php, css, whole extensions in any case), FTP_TRANSFER_TYPE_BINARY for every other
    // file, also one without an extension.
    static DWORD GetTransferType(LPCTSTR pszPath);
    // The name on the server: the part of the path after its last "\".
    static CString RemoteName(LPCTSTR pszPath);
    // A folder address with a "/" at its end.
    static CString FolderAddress(const CString& strFolder);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnBtnNew();
    void OnBtnEdit();
    void OnBtnDelete();
    void OnBtnAdd();
    void OnBtnRemove();
    void OnBtnClear();
    void OnBtnView();
    void OnBtnCopy();
    void OnBtnStart();
    void OnDropFiles(HDROP hDropInfo);
    DECLARE_MESSAGE_MAP()

    // The session list text into the sessions and the list box, and back.
    void LoadSessions();
    void SaveSessions();
    // The connection list's entry, selected.
    void ShowSession(int nIndex, BOOL bReplace);
    CString FirstSelectedTarget() const;

    // The upload (FtpManagerUpload.cpp).
    void UploadAll(const FtpSessionRecord& session);
    BOOL Connect(const FtpSessionRecord& session);
    // A connection of the session on its folder; NULL when the address cannot be read or
    // the folder not entered; throws CInternetException* when the login fails.
    static CFtpConnection* OpenFolder(CInternetSession& internet, const FtpSessionRecord& session);
    static CString SessionAgent();
    void Disconnect();
    BOOL UploadFile(const CString& strPath);
    // Sends the file's blocks; FALSE when stopped or failed (a failure has been shown).
    BOOL SendBlocks(CFile& local, CInternetFile& remote);
    // A file that did not arrive whole is taken off the server (connecting again when the
    // connection is gone).
    void RemovePartialFile(const CString& strRemote);
    void EnableControls(BOOL bEnable);
    void SetStatus(LPCTSTR pszText);

    CListBox m_listSessions;
    CListBox m_listSources;
    CListBox m_listTargets;
    CProgressCtrl m_progress;
    CBCGButton m_buttons[11];
    CStringList m_sourceFiles;
    FtpSessionArray m_sessions;
    FtpSessionRecord m_current; // the session of the upload under way
    CInternetSession* m_pSession;
    CFtpConnection* m_pConnection;
    BOOL m_bRunning;
    BOOL m_bCancel;
    int m_nEndAfterRun; // IDOK or IDCANCEL asked for while an upload ran, else 0

    CString m_strAborted;
    CString m_strStart;
    CString m_strStop;
    CString m_strDisconnected;
    CString m_strDone;
};
