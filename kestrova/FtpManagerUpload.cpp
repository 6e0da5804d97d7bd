// FtpManagerUpload.cpp: the FTP upload manager's upload: connecting, sending every source
// file in blocks while the windows stay alive, stopping, and taking an unfinished file off
// the server.
#include "FtpManagerDlg.h"

#include "AppFiles.h"
#include "AppWindows.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <math.h>

namespace
{
const UINT BLOCK_BYTES = 10240;
const int ERROR_TEXT_CHARS = 1024;
const char TEXT_EXTENSIONS[] = "htm,html,xml,txt,c,cpp,h,php,css";
// The buttons that wait while an upload runs.
const int LOCKED_BUTTONS[] = {IDC_FTP_ADD,  IDC_FTP_REMOVE, IDC_FTP_CLEAR, IDC_FTP_VIEW,
                              IDC_FTP_COPY, IDC_FTP_NEW,    IDC_FTP_EDIT,  IDC_FTP_DELETE};

CString ErrorText(CException* e)
{
    TCHAR szText[ERROR_TEXT_CHARS] = _T("");
    e->GetErrorMessage(szText, ERROR_TEXT_CHARS);
    return szText;
}

} // namespace

DWORD CFtpManagerDlg::GetTransferType(LPCTSTR pszPath)
{
    CString strName = RemoteName(pszPath);
    int nDot = strName.ReverseFind('.');
    CString strExtension = nDot > 0 ? strName.Mid(nDot + 1) : CString();
    if (strExtension.IsEmpty())
        return FTP_TRANSFER_TYPE_BINARY;
    CString strList = TEXT_EXTENSIONS;
    for (int nStart = 0; nStart <= strList.GetLength();) {
        int nComma = strList.Find(',', nStart);
        int nEnd = nComma < 0 ? strList.GetLength() : nComma;
        if (strList.Mid(nStart, nEnd - nStart).CompareNoCase(strExtension) == 0)
            return FTP_TRANSFER_TYPE_ASCII;
        nStart = nEnd + 1;
    }
    return FTP_TRANSFER_TYPE_BINARY;
}

CString CFtpManagerDlg::RemoteName(LPCTSTR pszPath)
{
    CString strPath = pszPath;
    return strPath.Mid(strPath.ReverseFind('\\') + 1);
}

CString CFtpManagerDlg::FolderAddress(const CString& strFolder)
{
    return strFolder.Right(1) == _T("/") ? strFolder : strFolder + _T("/");
}

void CFtpManagerDlg::EnableControls(BOOL bEnable)
{
    for (int nId : LOCKED_BUTTONS)
        GetDlgItem(nId)->EnableWindow(bEnable);
}

void CFtpManagerDlg::OnBtnStart()
{
    DbgTrace(3, "[CFtpManagerDlg::OnBtnStart]");
    if (m_bRunning) {
        m_bCancel = TRUE;
        return;
    }
    int nSelected = m_listSessions.GetCurSel();
    if (nSelected < 0 || nSelected >= m_sessions.GetSize())
        return;
    FtpSessionRecord session = m_sessions[nSelected];
    if (session.strFtpPath.IsEmpty() || session.strHttpPath.IsEmpty())
        AfxThrowInvalidArgException();
    session.strFtpPath = FolderAddress(session.strFtpPath);
    session.strHttpPath = FolderAddress(session.strHttpPath);
    m_listTargets.ResetContent();
    BOOL bConnected = FALSE;
    try {
        bConnected = Connect(session);
    } catch (CInternetException* e) {
        // The internet classes' own words (a wrong password, a server that is not there).
        CString strText = ErrorText(e);
        e->Delete();
        Disconnect();
        DbgTrace(1, "  Error: %s", (LPCTSTR)strText);
        AppShowError(_T("%s"), MB_OK, (LPCTSTR)strText);
        return;
    }
    if (!bConnected) {
        Disconnect();
        AppShowError(IDS_CONNECTION_ERROR, MB_OK);
        return;
    }
    UploadAll(session);
    if (m_nEndAfterRun == IDOK)
        OnOK();
    else if (m_nEndAfterRun == IDCANCEL)
        OnCancel();
}

void CFtpManagerDlg::UploadAll(const FtpSessionRecord& session)
{
    m_bRunning = TRUE;
    m_bCancel = FALSE;
    SetDlgItemText(IDC_FTP_START, m_strStop);
    EnableControls(FALSE);
    for (int i = 0; i < m_listSources.GetCount() && !m_bCancel; ++i) {
        CString strPath;
        m_listSources.GetText(i, strPath);
        if (UploadFile(strPath))
            m_listTargets.AddString(session.strHttpPath + RemoteName(strPath));
    }
    SetStatus(m_bCancel ? m_strAborted : m_strDone);
    SetDlgItemText(IDC_FTP_START, m_strStart);
    m_progress.SetPos(0);
    m_bRunning = FALSE;
    EnableControls(TRUE);
    m_bCancel = FALSE;
    Disconnect();
}

BOOL CFtpManagerDlg::Connect(const FtpSessionRecord& session)
{
    DbgTrace(3, "[CFtpManagerDlg::Connect]: %s", (LPCTSTR)session.strFtpPath);
    Disconnect();
    m_current = session;
    m_pSession = new CInternetSession(SessionAgent(), 1, PRE_CONFIG_INTERNET_ACCESS);
    m_pConnection = OpenFolder(*m_pSession, session);
    return m_pConnection != NULL;
}

CString CFtpManagerDlg::SessionAgent()
{
    CTime now = CTime::GetCurrentTime();
    CString strAgent;
    strAgent.Format(_T("FTP session %4d.%02d.%02d %02d:%02d:%02d"), now.GetYear(), now.GetMonth(), now.GetDay(),
                    now.GetHour(), now.GetMinute(), now.GetSecond());
    return strAgent;
}

CFtpConnection* CFtpManagerDlg::OpenFolder(CInternetSession& internet, const FtpSessionRecord& session)
{
    CString strAddress = session.strFtpPath;
    if (strAddress.Left(6).CompareNoCase(_T("ftp://")) != 0)
        strAddress = _T("ftp://") + strAddress;
    DWORD dwService = 0;
    CString strServer, strFolder;
    INTERNET_PORT nPort = 0;
    if (!AfxParseURL(strAddress, dwService, strServer, strFolder, nPort)) {
        DbgTrace(1, "  Error: the FTP address cannot be read");
        return NULL;
    }
    // The address's own port; the FTP port when it names none.
    CFtpConnection* pConnection =
        internet.GetFtpConnection(strServer, session.strUser, session.strPassword, nPort, FALSE);
    if (pConnection && !pConnection->SetCurrentDirectory(strFolder)) {
        DbgTrace(1, "  Error: the folder %s cannot be entered, err=%u", (LPCTSTR)strFolder,
                 static_cast<unsigned>(GetLastError()));
        delete pConnection;
        return NULL;
    }
    return pConnection;
}

void CFtpManagerDlg::Disconnect()
{
    // While an upload runs it only asks it to stop; the run closes the connection itself.
    if (m_bRunning) {
        m_bCancel = TRUE;
        return;
    }
    delete m_pConnection;
    m_pConnection = NULL;
    delete m_pSession;
    m_pSession = NULL;
}

BOOL CFtpManagerDlg::UploadFile(const CString& strPath)
{
    DbgTrace(3, "[CFtpManagerDlg::UploadFile]: %s", (LPCTSTR)strPath);
    DWORD dwType = GetTransferType(strPath);
    CFile local;
    if (!local.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        AppShowError(IDS_COULD_NOT_OPEN_FILE, MB_OK);
        return FALSE;
    }
    m_progress.SetPos(0);
    int nLower = 0, nUpper = 0;
    m_progress.GetRange(nLower, nUpper);
    CString strRemote = RemoteName(strPath);
    SetStatus(_T("File: ") + strRemote);
    if (!m_pConnection)
        return FALSE;

    BOOL bExists = FALSE;
    {
        CFtpFileFind find(m_pConnection);
        bExists = find.FindFile(strRemote, INTERNET_FLAG_RELOAD);
    }
    if (bExists && AppShowQuestion(IDS_FTP_FILE_EXISTS_QUESTION, (LPCTSTR)strRemote) != IDYES) {
        m_progress.SetPos(nUpper);
        return TRUE;
    }
    if (m_bCancel || !m_pConnection)
        return FALSE;

    CInternetFile* pRemote = NULL;
    try {
        pRemote = m_pConnection->OpenFile(strRemote, GENERIC_WRITE, dwType, 1);
    } catch (CInternetException* e) {
        CString strText = ErrorText(e);
        e->Delete();
        DbgTrace(1, "  Error: %s", (LPCTSTR)strText);
        AppShowError(_T("%s"), MB_OK, (LPCTSTR)strText);
        return FALSE;
    }
    BOOL bSent = SendBlocks(local, *pRemote);
    delete pRemote;
    local.Close();
    if (!bSent)
        RemovePartialFile(strRemote);
    return bSent && !m_bCancel;
}

BOOL CFtpManagerDlg::SendBlocks(CFile& local, CInternetFile& remote)
{
    int nLower = 0, nUpper = 0;
    m_progress.GetRange(nLower, nUpper);
    ULONGLONG nLength = local.GetLength();
    ULONGLONG nSent = 0;
    BYTE buffer[BLOCK_BYTES];
    try {
        for (;;) {
            UINT nRead = local.Read(buffer, BLOCK_BYTES);
            if (nRead == 0)
                break;
            if (!PumpMessages())
                m_bCancel = TRUE;
            if (m_bCancel)
                break;
            remote.Write(buffer, nRead);
            nSent += nRead;
            m_progress.SetPos(nSent == nLength
                                  ? nUpper
                                  : static_cast<int>(floor(static_cast<double>(nSent) / nLength * nUpper + 0.5)));
        }
        if (m_bCancel) {
            remote.Abort();
            return FALSE;
        }
        // The server's answer to the whole transfer comes with the close.
        remote.Close();
        return TRUE;
    } catch (CException* e) {
        CString strText = ErrorText(e);
        e->Delete();
        remote.Abort();
        DbgTrace(1, "  Error: the upload failed: %s", (LPCTSTR)strText);
        AppShowError(_T("%s"), MB_OK, (LPCTSTR)strText);
        m_bCancel = TRUE;
        SetDlgItemText(IDC_FTP_START, m_strStart);
        return FALSE;
    }
}

void CFtpManagerDlg::RemovePartialFile(const CString& strRemote)
{
    DbgTrace(3, "[CFtpManagerDlg::RemovePartialFile]: %s", (LPCTSTR)strRemote);
    if (m_pConnection && m_pConnection->Remove(strRemote))
        return;
    // The connection may have gone with the failure: one of its own, only to take the file
    // off.
    BOOL bRemoved = FALSE;
    try {
        CInternetSession internet(SessionAgent(), 1, PRE_CONFIG_INTERNET_ACCESS);
        CFtpConnection* pConnection = OpenFolder(internet, m_current);
        bRemoved = pConnection && pConnection->Remove(strRemote);
        delete pConnection;
    } catch (CInternetException* e) {
        e->Delete();
    }
    if (!bRemoved)
        DbgTrace(1, "  Error: the unfinished file %s could not be taken off the server", (LPCTSTR)strRemote);
}
