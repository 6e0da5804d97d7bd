// CDocManager: the application's templates and the New and Open commands.
#include "afxstate.h"
#include <afxdlgs.h>

// Holds the list of document templates and sends each request to the right one. To open a file it
// asks the templates in turn how well they match, then either activates the document already open
// or lets the best template load it. The file dialog builds its filter list from the same
// templates. Counting, saving and closing walk the templates, which in turn walk their documents,
// so the manager keeps no document list of its own.
IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::CDocManager() : m_pTemplates(NULL), m_nTemplates(0) {}

CDocManager::~CDocManager()
{
    // The manager owns the templates added to it: they must come from new and must not be deleted
    // elsewhere.
    for (int i = 0; i < m_nTemplates; i++)
        delete m_pTemplates[i];
    free(m_pTemplates);
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // Grows by one slot per template. If this fails, the old array stays valid and the new
    // template has not been taken over.
    CDocTemplate** pNew = (CDocTemplate**)realloc(m_pTemplates, (m_nTemplates + 1) * sizeof(CDocTemplate*));
    if (pNew == NULL)
        AfxThrowMemoryException();
    m_pTemplates = pNew;
    m_pTemplates[m_nTemplates++] = pTemplate;
    // Gives the template another chance to load its strings; LoadTemplate does nothing when they
    // are already there.
    pTemplate->LoadTemplate();
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    // Same scheme as the view positions of CDocument: index plus one, with NULL for the end.
    return m_nTemplates > 0 ? (POSITION)(INT_PTR)1 : NULL;
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    INT_PTR nIndex = (INT_PTR)pos - 1;
    if (nIndex < 0 || nIndex >= m_nTemplates) {
        pos = NULL;
        return NULL;
    }
    pos = nIndex + 1 < m_nTemplates ? (POSITION)(nIndex + 2) : NULL;
    return m_pTemplates[nIndex];
}

int CDocManager::GetDocumentCount()
{
    int nCount = 0;
    for (int i = 0; i < m_nTemplates; i++) {
        POSITION pos = m_pTemplates[i]->GetFirstDocPosition();
        while (pos != NULL) {
            // The returned document is not needed, but the call is what advances pos and ends the
            // loop.
            m_pTemplates[i]->GetNextDoc(pos);
            nCount++;
        }
    }
    return nCount;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == NULL || *lpszFileName == '\0')
        return NULL;
    // The template that claims the file most confidently (an open document wins at once).
    CDocTemplate* pBestTemplate = NULL;
    CDocument* pOpenDocument = NULL;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (int i = 0; i < m_nTemplates; i++) {
        CDocument* pOpen = NULL;
        CDocTemplate::Confidence match = m_pTemplates[i]->MatchDocType(lpszFileName, pOpen);
        // Strictly greater, so on a tie the template added first wins. For a.doc with templates
        // for .txt and .doc, the first answers yesAttemptForeign, the second yesAttemptNative, and
        // the second is taken.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = m_pTemplates[i];
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pOpen;
            break;
        }
    }
    if (pOpenDocument != NULL) {
        POSITION pos = pOpenDocument->GetFirstViewPosition();
        if (pos != NULL) {
            // An open document is not read again; the frame of its first view is just brought
            // forward.
            CView* pView = pOpenDocument->GetNextView(pos);
            CFrameWnd* pFrame = pView->GetParentFrame();
            if (pFrame != NULL)
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }
    if (pBestTemplate == NULL) {
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."));
        return NULL;
    }
    return pBestTemplate->OpenDocumentFile(lpszFileName);
}

BOOL CDocManager::SaveAllModified()
{
    for (int i = 0; i < m_nTemplates; i++) {
        // Stops at the first refusal. Documents saved before that stay saved.
        if (!m_pTemplates[i]->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    // Does not ask about unsaved changes; a caller that wants the question runs SaveAllModified
    // first.
    for (int i = 0; i < m_nTemplates; i++)
        m_pTemplates[i]->CloseAllDocuments(bEndSession);
}

void CDocManager::OnFileNew()
{
    if (m_nTemplates == 0)
        return;
    // With several templates a program chooses itself; the first one serves here.
    m_pTemplates[0]->OpenDocumentFile(NULL);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->OpenDocumentFile(newName);
}

void AFXAPI AfxAppendFilterSuffix(CString& filter, OPENFILENAMEA& ofn, CDocTemplate* pTemplate, CString* pstrDefaultExt)
{
    CString strFilterExt, strFilterName;
    // A template lacking either string adds nothing and leaves the count alone, so list and count
    // stay in step.
    if (!pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) || strFilterExt.IsEmpty() ||
        !pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) || strFilterName.IsEmpty())
        return;
    if (pstrDefaultExt != NULL) {
        *pstrDefaultExt = strFilterExt.Mid(1); // without the '.'
        // Stores a pointer into the caller's string, which therefore has to stay alive and
        // unchanged until the dialog has closed.
        ofn.lpstrDefExt = *pstrDefaultExt;
        ofn.nFilterIndex = ofn.nMaxCustFilter + 1; // the entries so far plus this one
    }
    // Each entry is a pair of null-terminated strings, a name and a pattern: the name Text Files
    // with the extension .txt is followed by *.txt.
    filter += strFilterName;
    filter += '\0';
    filter += '*';
    filter += strFilterExt;
    filter += '\0';
    ofn.nMaxCustFilter++;
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CFileDialog dlgFile(bOpenFileDialog, NULL, NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, NULL, NULL);
    CString title = AfxLoadFrameworkString(nIDSTitle, bOpenFileDialog ? "Open" : "Save As");
    dlgFile.m_ofn.Flags |= lFlags;
    CString strFilter;
    CString strDefault;
    // The entry count travels in nMaxCustFilter while the list is built, as the framework always did.
    dlgFile.m_ofn.nMaxCustFilter = 0;
    if (pTemplate != NULL) {
        AfxAppendFilterSuffix(strFilter, dlgFile.m_ofn, pTemplate, &strDefault);
    } else {
        BOOL bFirst = TRUE;
        for (int i = 0; i < m_nTemplates; i++) {
            AfxAppendFilterSuffix(strFilter, dlgFile.m_ofn, m_pTemplates[i], bFirst ? &strDefault : NULL);
            bFirst = FALSE;
        }
    }
    strFilter += AfxLoadFrameworkString(AFX_IDS_ALLFILTER, "All Files (*.*)");
    strFilter += '\0';
    strFilter += "*.*";
    strFilter += '\0';
    dlgFile.m_ofn.nMaxCustFilter++;
    // Taken after the last append, since appending can move the buffer. The string's own
    // terminator follows the null added last, giving the double null that ends the list.
    dlgFile.m_ofn.lpstrFilter = strFilter;
    dlgFile.m_ofn.lpstrTitle = title;
    // The dialog writes straight into the CString's buffer, and text already in fileName shows up
    // as the proposed name.
    dlgFile.m_ofn.lpstrFile = fileName.GetBuffer(_MAX_PATH);
    dlgFile.m_ofn.nMaxFile = _MAX_PATH;
    INT_PTR nResult = dlgFile.DoModal();
    // Sets the string's length from the terminator. It is needed after a cancel too, before
    // fileName is used again.
    fileName.ReleaseBuffer();
    return nResult == IDOK;
}
