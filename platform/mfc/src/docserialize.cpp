// The file side of a document's open and save: its Serialize on an archive over the file.
#include "afxstate.h"

BOOL AFXAPI AfxSerializeDocumentFile(CDocument* pDoc, HANDLE hFile, BOOL bStoring, LPCTSTR lpszPathName)
{
    CFile file(hFile); // the caller keeps and closes the handle
    try {
        CArchive ar(&file, bStoring ? CArchive::store : (CArchive::load | CArchive::bNoFlushOnDelete));
        ar.m_pDocument = pDoc;
        pDoc->Serialize(ar);
        ar.Close();
        return TRUE;
    } catch (CException* e) {
        pDoc->ReportSaveLoadException(lpszPathName, e, bStoring,
                                      bStoring ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
}
