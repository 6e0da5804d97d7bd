// FtpManagerDlg.cpp: the FTP upload manager's window: sessions, source files, targets, OK
// and Cancel (the upload itself is in FtpManagerUpload.cpp).
#include "FtpManagerDlg.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "FtpSessionDlg.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <afxdlgs.h>
#include <shellapi.h>

BEGIN_MESSAGE_MAP(CFtpManagerDlg, CGenericDialog)
    ON_BN_CLICKED(IDC_FTP_NEW, OnBtnNew)
    ON_BN_CLICKED(IDC_FTP_EDIT, OnBtnEdit)
    ON_BN_CLICKED(IDC_FTP_DELETE, OnBtnDelete)
    ON_BN_CLICKED(IDC_FTP_ADD, OnBtnAdd)
    ON_BN_CLICKED(IDC_FTP_REMOVE, OnBtnRemove)
    ON_BN_CLICKED(IDC_FTP_CLEAR, OnBtnClear)
    ON_BN_CLICKED(IDC_FTP_VIEW, OnBtnView)
    ON_BN_CLICKED(IDC_FTP_COPY, OnBtnCopy)
    ON_BN_CLICKED(IDC_FTP_START, OnBtnStart)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

namespace
{
// The dialog's buttons, drawn by the kit with one look.
const int BUTTON_IDS[] = {IDC_FTP_NEW,  IDC_FTP_EDIT, IDC_FTP_DELETE, IDC_FTP_ADD, IDC_FTP_REMOVE, IDC_FTP_CLEAR,
                          IDC_FTP_VIEW, IDC_FTP_COPY, IDC_FTP_START,  IDOK,        IDCANCEL};
const int PROGRESS_MAX = 100;
} // namespace

CFtpManagerDlg::CFtpManagerDlg(CWnd* pParent)
    : CGenericDialog(IDD_FTP_MANAGER), m_pSession(NULL), m_pConnection(NULL), m_bRunning(FALSE), m_bCancel(FALSE),
      m_nEndAfterRun(0), m_strAborted(_T("Aborted.")), m_strStart(_T("Start...")), m_strStop(_T("Stop")),
      m_strDisconnected(_T("Disconnected.")), m_strDone(_T("Done."))
{
    DbgTrace(3, "[CFtpManagerDlg: Constructor]");
    m_pParentWnd = pParent;
}

CFtpManagerDlg::~CFtpManagerDlg()
{
    DbgTrace(3, "[CFtpManagerDlg: Destructor]");
    Disconnect();
}

bool CFtpManagerDlg::AddSourceFile(LPCTSTR pszPath)
{
    DbgTrace(3, "[CFtpManagerDlg::AddSourceFile]: %s", pszPath);
    if (GetFileAttributes(pszPath) == INVALID_FILE_ATTRIBUTES)
        return false;
    for (POSITION pos = m_sourceFiles.GetHeadPosition(); pos;) {
        if (m_sourceFiles.GetNext(pos) == pszPath)
            return false;
    }
    m_sourceFiles.AddTail(pszPath);
    return true;
}

INT_PTR CFtpManagerDlg::RunWithStoredSessions()
{
    m_strSession = g_Options.get_FtpSession();
    m_strSessionArray = g_Options.get_FtpSessionArray();
    INT_PTR nResult = DoModal();
    if (nResult == IDOK) {
        g_Options.put_FtpSession(m_strSession);
        g_Options.put_FtpSessionArray(m_strSessionArray);
    }
    return nResult;
}

void CFtpManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FTP_SESSIONS, m_listSessions);
    DDX_Control(pDX, IDC_FTP_SOURCES, m_listSources);
    DDX_Control(pDX, IDC_FTP_TARGETS, m_listTargets);
    DDX_Control(pDX, IDC_FTP_PROGRESS, m_progress);
    for (size_t i = 0; i < _countof(BUTTON_IDS); ++i)
        DDX_Control(pDX, BUTTON_IDS[i], m_buttons[i]);
}

BOOL CFtpManagerDlg::OnInitDialog()
{
    DbgTrace(3, "[CFtpManagerDlg::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    LoadSessions();
    if (m_listSessions.GetCount() > 0) {
        int nSelect = 0;
        for (int i = 0; i < m_listSessions.GetCount(); ++i) {
            CString strName;
            m_listSessions.GetText(i, strName);
            if (strName.CompareNoCase(m_strSession) == 0) {
                nSelect = i;
                break;
            }
        }
        m_listSessions.SetCurSel(nSelect);
    }
    for (POSITION pos = m_sourceFiles.GetHeadPosition(); pos;)
        m_listSources.AddString(m_sourceFiles.GetNext(pos));
    m_progress.SetRange32(0, PROGRESS_MAX);
    m_progress.SetPos(0);
    SetStatus(m_strDisconnected);
    DragAcceptFiles(TRUE);
    return TRUE;
}

void CFtpManagerDlg::SetStatus(LPCTSTR pszText)
{
    SetDlgItemText(IDC_FTP_STATUS, pszText);
}

void CFtpManagerDlg::LoadSessions()
{
    DbgTrace(3, "[CFtpManagerDlg::LoadSessions]");
    m_listSessions.ResetContent();
    m_sessions.RemoveAll();
    if (m_strSessionArray.IsEmpty())
        return;
    // A damaged list reads as no session at all.
    ReadFtpSessionList(m_strSessionArray, m_sessions);
    for (INT_PTR i = 0; i < m_sessions.GetSize(); ++i)
        m_listSessions.SetCurSel(m_listSessions.AddString(m_sessions[i].strName));
}

void CFtpManagerDlg::SaveSessions()
{
    DbgTrace(3, "[CFtpManagerDlg::SaveSessions]");
    m_strSessionArray = WriteFtpSessionList(m_sessions);
}

void CFtpManagerDlg::ShowSession(int nIndex, BOOL bReplace)
{
    if (bReplace)
        m_listSessions.DeleteString(nIndex);
    int nItem = m_listSessions.InsertString(bReplace ? nIndex : -1, m_sessions[nIndex].strName);
    m_listSessions.SetCurSel(nItem);
}

void CFtpManagerDlg::OnBtnNew()
{
    DbgTrace(3, "[CFtpManagerDlg::OnBtnNew]");
    CFtpSessionDlg dialog(this);
    dialog.m_strTitle.LoadString(IDS_NEW_CONNECTION);
    if (dialog.DoModal() != IDOK)
        return;
    FtpSessionRecord record;
    dialog.GetRecord(record);
    ShowSession(static_cast<int>(m_sessions.Add(record)), FALSE);
}

void CFtpManagerDlg::OnBtnEdit()
{
    DbgTrace(3, "[CFtpManagerDlg::OnBtnEdit]");
    int nSelected = m_listSessions.GetCurSel();
    if (nSelected < 0 || nSelected >= m_sessions.GetSize())
        return;
    CFtpSessionDlg dialog(this);
    dialog.m_strTitle.LoadString(IDS_EDIT_CONNECTION);
    dialog.SetRecord(m_sessions[nSelected]);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetRecord(m_sessions[nSelected]);
    ShowSession(nSelected, TRUE);
}

void CFtpManagerDlg::OnBtnDelete()
{
    DbgTrace(3, "[CFtpManagerDlg::OnBtnDelete]");
    int nSelected = m_listSessions.GetCurSel();
    if (nSelected < 0 || nSelected >= m_sessions.GetSize())
        return;
    m_sessions.RemoveAt(nSelected);
    m_listSessions.DeleteString(nSelected);
    int nCount = m_listSessions.GetCount();
    if (nCount > 0)
        m_listSessions.SetCurSel(nSelected < nCount ? nSelected : nCount - 1);
}

void CFtpManagerDlg::OnBtnAdd()
{
    DbgTrace(3, "[CFtpManagerDlg::OnBtnAdd]");
    CFileDialog dialog(TRUE, NULL, NULL, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, _T("All Files (*.*)|*.*|"), this);
    if (dialog.DoModal() == IDOK)
        m_listSources.AddString(dialog.GetPathName());
}

void CFtpManagerDlg::OnBtnRemove()
{
    for (int i = m_listSources.GetCount() - 1; i >= 0; --i) {
        if (m_listSources.GetSel(i) > 0)
            m_listSources.DeleteString(i);
    }
}

void CFtpManagerDlg::OnBtnClear()
{
    m_listSources.ResetContent();
}

void CFtpManagerDlg::OnDropFiles(HDROP hDropInfo)
{
    UINT nFiles = DragQueryFile(hDropInfo, 0xFFFFFFFF, NULL, 0);
    for (UINT i = 0; i < nFiles; ++i) {
        TCHAR szPath[MAX_PATH] = _T("");
        if (DragQueryFile(hDropInfo, i, szPath, MAX_PATH))
            m_listSources.AddString(szPath);
    }
    DragFinish(hDropInfo);
}

CString CFtpManagerDlg::FirstSelectedTarget() const
{
    CString strTarget;
    for (int i = 0; i < m_listTargets.GetCount(); ++i) {
        if (m_listTargets.GetSel(i) > 0) {
            m_listTargets.GetText(i, strTarget);
            break;
        }
    }
    return strTarget;
}

void CFtpManagerDlg::OnBtnView()
{
    CString strTarget = FirstSelectedTarget();
    if (!strTarget.IsEmpty())
        AppShellExecute(m_hWnd, strTarget);
}

void CFtpManagerDlg::OnBtnCopy()
{
    CString strTarget = FirstSelectedTarget();
    if (strTarget.IsEmpty() || !::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, strTarget.GetLength() + 1);
    if (hText) {
        lstrcpy(static_cast<LPTSTR>(::GlobalLock(hText)), strTarget);
        ::GlobalUnlock(hText);
        if (!::SetClipboardData(CF_TEXT, hText))
            ::GlobalFree(hText);
    }
    ::CloseClipboard();
}

void CFtpManagerDlg::OnOK()
{
    DbgTrace(3, "[CFtpManagerDlg::OnOK]");
    if (m_bRunning) {
        // The upload ends first; the dialog closes when it has.
        m_bCancel = TRUE;
        m_nEndAfterRun = IDOK;
        return;
    }
    Disconnect();
    SaveSessions();
    int nSelected = m_listSessions.GetCurSel();
    m_strSession.Empty();
    if (nSelected >= 0)
        m_listSessions.GetText(nSelected, m_strSession);
    EndDialog(IDOK);
}

void CFtpManagerDlg::OnCancel()
{
    DbgTrace(3, "[CFtpManagerDlg::OnCancel]");
    if (m_bRunning) {
        m_bCancel = TRUE;
        m_nEndAfterRun = IDCANCEL;
        return;
    }
    Disconnect();
    EndDialog(IDCANCEL);
}
