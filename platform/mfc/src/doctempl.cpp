// Document templates: CDocTemplate and CSingleDocTemplate.
#include "afxstate.h"

// Creates documents with their frames and views from runtime classes, and supplies the strings
// that describe a document type. The base class does the matching, creating, saving and closing by
// walking documents through GetFirstDocPosition and GetNextDoc; the single-document class answers
// these from one pointer. OpenDocumentFile ties it together: get a document, get a frame, load or
// start new, then run the initial update. Document and template point at each other, and
// AddDocument and RemoveDocument keep both ends in step.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CString AFXAPI AfxLoadFrameworkString(UINT nID, LPCTSTR lpszDefault)
{
    // The default is used when the resource is missing and also when it is empty.
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszDefault;
    return str;
}

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // Called by the constructor and again by CDocManager::AddDocTemplate; strings already loaded
    // are kept.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    // The index-th part of the template string, parts separated by '\n'.
    rString.Empty();
    // Skips index separators. In A\n\nC, index 1 starts at offset 2 and finds the next separator
    // there too, so the part is empty and the result still TRUE. FALSE means too few parts, which
    // is why callers test for an empty string as well.
    int nStart = 0;
    for (int i = 0; i < (int)index; i++) {
        int nNext = m_strDocStrings.Find('\n', nStart);
        if (nNext < 0)
            return FALSE;
        nStart = nNext + 1;
    }
    int nEnd = m_strDocStrings.Find('\n', nStart);
    // The last part has no separator after it and runs to the end of the string.
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = NULL;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = NULL;
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL) {
        CDocument* pDoc = GetNextDoc(pos);
        // An open document beats an extension match, so this search comes first.
        if (pDoc->GetPathName().CompareNoCase(lpszPathName) == 0) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    // The template's own extension, compared without case.
    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty()) {
        CString strPath(lpszPathName);
        // The last dot counts: a.tar.gz is compared as .gz. The template's extension includes its
        // dot.
        int nDot = strPath.ReverseFind('.');
        if (nDot >= 0 && strPath.Mid(nDot).CompareNoCase(strFilterExt) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL)
        return NULL;
    // The cast is unchecked, so m_pDocClass must describe a class derived from CDocument.
    // CreateObject gives NULL when the object cannot be made.
    CDocument* pDocument = (CDocument*)m_pDocClass->CreateObject();
    if (pDocument != NULL)
        AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // Travels through LoadFrame to the window creation code, which learns from it which view class
    // to create and which document to attach.
    CCreateContext context = {m_pViewClass, pDoc, this, NULL, pOther};
    if (m_pFrameClass == NULL)
        return NULL;
    CFrameWnd* pFrame = (CFrameWnd*)m_pFrameClass->CreateObject();
    if (pFrame == NULL)
        return NULL;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
        return NULL; // the frame deleted itself when its window failed
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL) {
        // GetNextDoc moves pos on before the document is used. CloseAllDocuments relies on the
        // same order, since closing may delete the document.
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL) {
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}

// ---- CSingleDocTemplate ---------------------------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(NULL)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document can outlive its template; without this its destructor would call RemoveDocument
    // on a dead object.
    if (m_pOnlyDoc != NULL)
        m_pOnlyDoc->m_pDocTemplate = NULL;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // With one document at most, the position is just a marker: 1 for the document, NULL for none.
    return m_pOnlyDoc == NULL ? NULL : (POSITION)1;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos == (POSITION)1 ? m_pOnlyDoc : NULL;
    rPos = NULL;
    return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    // The single slot must be free; a second document would overwrite the pointer to the first.
    ASSERT(m_pOnlyDoc == NULL);
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document other than the current one is ignored, so it cannot empty the slot.
    if (m_pOnlyDoc == pDoc) {
        CDocTemplate::RemoveDocument(pDoc);
        m_pOnlyDoc = NULL;
    }
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = AfxLoadFrameworkString(AFX_IDS_UNTITLED, "Untitled");
    pDocument->SetTitle(strDocName);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = NULL;
    CFrameWnd* pFrame = NULL;
    // Decides the cleanup on failure: a document created here is removed again, a reused one
    // stays.
    BOOL bCreated = FALSE;
    if (m_pOnlyDoc != NULL) {
        // One document: it is reused for the next file.
        pDocument = m_pOnlyDoc;
        // Runs before anything changes, so a cancel leaves the old document and its frame in
        // place.
        if (!pDocument->SaveModified())
            return NULL;
        CWinThread* pThread = AfxGetThread();
        if (pThread != NULL && pThread->m_pMainWnd != NULL && pThread->m_pMainWnd->IsFrameWnd())
            pFrame = (CFrameWnd*)pThread->m_pMainWnd;
    } else {
        pDocument = CreateNewDocument();
        bCreated = TRUE;
    }
    if (pDocument == NULL)
        return NULL;
    if (pFrame == NULL) {
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        // A frame that fails halfway may already have attached and lost a view, and losing the
        // last view deletes an auto-deleting document. The delete below would then hit it a second
        // time.
        pDocument->m_bAutoDelete = FALSE; // a failing frame must not take the document with it
        pFrame = CreateNewFrame(pDocument, NULL);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == NULL) {
            // The destructor calls RemoveDocument, which frees the template's slot for the next
            // attempt.
            if (bCreated)
                delete pDocument;
            return NULL;
        }
    }
    if (lpszPathName == NULL) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            if (bCreated)
                pFrame->DestroyWindow(); // takes the document with it
            return NULL;
        }
    } else {
        BOOL bWasModified = pDocument->IsModified();
        // Cleared so that the flag can report back: OnOpenDocument sets it once it has dropped the
        // old contents.
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                // Destroying the frame destroys its view, and the loss of the last view deletes
                // the document.
                pFrame->DestroyWindow();
            } else if (!pDocument->IsModified()) {
                pDocument->SetModifiedFlag(bWasModified); // the document was left as it was
            } else {
                // The old contents are gone: fall back to a new document.
                SetDefaultTitle(pDocument);
                pDocument->OnNewDocument();
            }
            return NULL;
        }
        // Set after a successful load, so a failed open does not put the new path on the document.
        pDocument->SetPathName(lpszPathName);
    }
    CWinThread* pThread = AfxGetThread();
    // A main window that already exists is not replaced.
    if (bCreated && pThread != NULL && pThread->m_pMainWnd == NULL)
        pThread->m_pMainWnd = pFrame;
    // Comes after loading, so the views start from the finished contents.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
