// CWinApp's windowing half: documents, the recent files, resources, help and the
// framework's commands.
#include "afxstate.h"

// Connects the application object to its document manager, recent-file list and main window,
// mostly by forwarding a call when the target exists and giving a neutral result such as NULL, 0
// or TRUE when it does not. AddDocTemplate creates the manager on first use, and
// LoadStdProfileSettings creates the list, so both belong in start-up before the commands that
// rely on them. The recent-file commands share one handler that turns the command ID into a list
// index. OLE start-up and shutdown are paired through a file-local flag.
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (m_pDocManager == NULL)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != NULL ? m_pDocManager->GetFirstDocTemplatePosition() : NULL;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager != NULL ? m_pDocManager->GetNextDocTemplate(pos) : NULL;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != NULL ? m_pDocManager->OpenDocumentFile(lpszFileName) : NULL;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified()
{
    // Without a manager there are no documents to save, so the answer is TRUE and does not hold up
    // a caller that is about to close.
    return m_pDocManager == NULL || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != NULL)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager != NULL ? m_pDocManager->GetDocumentCount() : 0;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    // Cleared at once because a zero nMaxMRU returns below without a new list, and the other
    // methods test this pointer before using it.
    m_pRecentFileList = NULL;
    if (nMaxMRU == 0)
        return;
    // The message map covers sixteen command IDs, so a request for 20 entries is cut to 16.
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", (int)nMaxMRU);
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->WriteList();
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit()
{
    // Sent rather than destroying the window directly, so that the window's own WM_CLOSE handling
    // runs and can still refuse.
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp()
{
    if (m_bHtmlHelp)
        HtmlHelp(0, 0x0000); // HH_DISPLAY_TOPIC
    else
        WinHelp(0, HELP_FINDER);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == NULL)
        return FALSE;
    // ID_FILE_MRU_FILE1 gives index 0 and the ID two above it gives 2. The list may be shorter
    // than the command range, hence the size test; FALSE lets OnCmdMsg go on looking for another
    // handler.
    int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A file that no longer opens leaves the list.
    if (OpenDocumentFile((*m_pRecentFileList)[nIndex]) == NULL)
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == NULL)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Count 0 runs the base class's first step and asks for another call; count 1 runs its second
    // step and returns FALSE, which ends the idle work until the next message.
    if (lCount <= 0) {
        CWinThread::OnIdle(lCount);
        return TRUE; // the temporary objects are freed on the next call
    }
    if (lCount == 1)
        CWinThread::OnIdle(lCount);
    return lCount < 1;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    // A NULL instance selects the system's predefined icons, where the LoadIcon overloads search
    // the module given by AfxGetResourceHandle.
    return ::LoadIconA(NULL, lpszIconName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursorA(NULL, lpszCursorName);
}

HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const
{
    return ::LoadCursorA(NULL, MAKEINTRESOURCEA(nIDCursor));
}

void CWinApp::EnableHtmlHelp()
{
    m_bHtmlHelp = TRUE;
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (m_pMainWnd != NULL)
        m_pMainWnd->WinHelp(dwData, nCmd);
}

void CWinApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (m_pMainWnd != NULL)
        m_pMainWnd->HtmlHelp(dwData, nCmd);
}

namespace
{
BOOL g_bOleInitialized = FALSE;
}

BOOL AFXAPI AfxOleInit()
{
    // Once per program; AfxWinTerm undoes it when the program ends.
    if (g_bOleInitialized)
        return TRUE;
    // FAILED lets S_FALSE through: OLE was already initialised on this thread, and that call too
    // must be balanced by OleUninitialize.
    if (FAILED(::OleInitialize(NULL)))
        return FALSE;
    g_bOleInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxOleTerm()
{
    if (g_bOleInitialized) {
        // Cleared before the call, so a nested or repeated AfxOleTerm does not uninitialise twice.
        g_bOleInitialized = FALSE;
        ::OleUninitialize();
    }
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->m_pMainWnd : NULL;
}
