// CDocument: title, path, views and the open, save and close steps.
#include "afxstate.h"
#include <shellapi.h>

// Keeps a document's list of views and drives its life from loading to deletion. Views enter
// through AddView and leave through RemoveView; both end in OnChangedViewList, which retitles the
// frames or, when an auto-deleting document has lost its last view, closes it. Opening and saving
// pass a file handle to AfxSerializeDocumentFile and use the modified flag to record the outcome.
// OnCloseDocument may delete the object, so code that can reach it must not touch members
// afterwards unless m_bAutoDelete is off.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument()
    : m_bAutoDelete(TRUE), m_bEmbedded(FALSE), m_pDocTemplate(NULL), m_bModified(FALSE), m_pViews(NULL), m_nViews(0),
      m_nViewAlloc(0)
{
}

CDocument::~CDocument()
{
    // Views still attached no longer point here.
    for (int i = 0; i < m_nViews; i++)
        m_pViews[i]->m_pDocument = NULL;
    free(m_pViews);
    // The template still holds a pointer to this document and has to drop it before the memory
    // goes.
    if (m_pDocTemplate != NULL)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    char szFull[MAX_PATH * 2] = "";
    LPSTR lpszFilePart = NULL;
    // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small. In
    // both cases szFull is not usable and the name is kept as given.
    DWORD nLen = ::GetFullPathNameA(lpszPathName, sizeof szFull, szFull, &lpszFilePart);
    m_strPathName = nLen > 0 && nLen < sizeof szFull ? szFull : lpszPathName;
    // The title is the file's display name (without extension when the system hides it).
    char szTitle[MAX_PATH] = "";
    if (::GetFileTitleA(m_strPathName, szTitle, sizeof szTitle) != 0) {
        // Without a backslash ReverseFind gives -1, so Mid(0) keeps the whole name. For
        // C:\docs\a.txt the title becomes a.txt.
        int nSlash = m_strPathName.ReverseFind('\\');
        lstrcpynA(szTitle, m_strPathName.Mid(nSlash + 1), sizeof szTitle);
    }
    SetTitle(szTitle);
    if (bAddToMRU) {
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL)
            pApp->AddToRecentFileList(m_strPathName);
    }
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A position is the view's index plus one, so that index 0 can be told from NULL, which marks
    // the end.
    return m_nViews > 0 ? (POSITION)(INT_PTR)1 : NULL;
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    INT_PTR nIndex = (INT_PTR)rPosition - 1;
    if (nIndex < 0 || nIndex >= m_nViews) {
        rPosition = NULL;
        return NULL;
    }
    // With two views, position 1 yields view 0 and becomes 2; position 2 yields view 1 and becomes
    // NULL.
    rPosition = nIndex + 1 < m_nViews ? (POSITION)(nIndex + 2) : NULL;
    return m_pViews[nIndex];
}

void CDocument::AddView(CView* pView)
{
    if (m_nViews == m_nViewAlloc) {
        // Capacity runs 4, 8, 16 and so on. The new block goes to a local first, because after a
        // failed realloc the old one is still valid and m_pViews must keep it.
        int nNew = m_nViewAlloc == 0 ? 4 : m_nViewAlloc * 2;
        CView** pNew = (CView**)realloc(m_pViews, nNew * sizeof(CView*));
        if (pNew == NULL)
            AfxThrowMemoryException();
        m_pViews = pNew;
        m_nViewAlloc = nNew;
    }
    m_pViews[m_nViews++] = pView;
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    for (int i = 0; i < m_nViews; i++) {
        if (m_pViews[i] == pView) {
            // Closes the gap and keeps the order of the rest: with 4 views and i = 1, two pointers
            // move down.
            memmove(&m_pViews[i], &m_pViews[i + 1], (m_nViews - i - 1) * sizeof(CView*));
            m_nViews--;
            pView->m_pDocument = NULL;
            // This may delete the document, so the method returns at once without going back to
            // the loop condition.
            OnChangedViewList();
            return;
        }
    }
}

void CDocument::OnChangedViewList()
{
    // The last view gone: an auto-deleting document goes with it.
    if (m_nViews == 0 && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (int i = 0; i < m_nViews; i++) {
        // A NULL pSender matches no view, so each of them is updated.
        if (m_pViews[i] != pSender)
            m_pViews[i]->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::UpdateFrameCounts()
{
    for (int i = 0; i < m_nViews; i++) {
        CFrameWnd* pFrame = m_pViews[i]->GetParentFrame();
        if (pFrame != NULL)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    HANDLE hFile = ::CreateFileA(lpszPathName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        CString strPrompt;
        strPrompt.Format(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."));
        AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // The old contents go only after the file has been opened, so a missing file leaves the
    // document as it was.
    DeleteContents();
    // CSingleDocTemplate::OpenDocumentFile clears this flag beforehand and reads it after a
    // failure: still clear means the old contents survived.
    SetModifiedFlag(TRUE); // dirty while loading
    BOOL bLoaded = AfxSerializeDocumentFile(this, hFile, FALSE, lpszPathName);
    ::CloseHandle(hFile);
    if (!bLoaded) {
        DeleteContents();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    HANDLE hFile = ::CreateFileA(lpszPathName, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bSaved = AfxSerializeDocumentFile(this, hFile, TRUE, lpszPathName);
    ::CloseHandle(hFile);
    if (!bSaved) {
        ::DeleteFileA(lpszPathName);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames (and with them the views) go first; the document must outlive that.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag on, removing the last view would re-enter this method through
    // OnChangedViewList and delete the document inside the loop.
    m_bAutoDelete = FALSE;
    // One frame can take several views with it, so each round starts again from the first view
    // left instead of counting an index.
    while (m_nViews > 0) {
        CView* pView = m_pViews[0];
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // pView may already be destroyed; its address is only compared, and it is used again only
        // if it is still in the list.
        if (m_nViews > 0 && m_pViews[0] == pView)
            RemoveView(pView); // a view that did not leave by itself
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// TRUE lets the caller go on: nothing was modified, the save worked, or the user declined it.
// Cancel and a failed save both give FALSE.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString strPrompt;
    strPrompt.Format("Save changes to %s?", (LPCTSTR)strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        if (m_strPathName.IsEmpty())
            return FALSE; // nowhere to save without asking for a name
        return OnSaveDocument(m_strPathName);
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame still shows the document: nothing is lost by closing this one.
    for (int i = 0; i < m_nViews; i++) {
        CFrameWnd* pFrame = m_pViews[i]->GetParentFrame();
        if (pFrame != NULL && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

void CDocument::ReportSaveLoadException(LPCTSTR, CException* e, BOOL, UINT nIDPDefault)
{
    // A CUserException stands for a deliberate stop, so it ends here without a message box.
    if (e != NULL && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;
    if (e != NULL)
        e->ReportError(MB_ICONEXCLAMATION, nIDPDefault);
    else
        AfxMessageBox(nIDPDefault, MB_ICONEXCLAMATION);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first; the template sees just the commands they leave.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != NULL && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
