// KrovDoc.cpp: the document.
#include "KrovDoc.h"

#include "dbg_util.h"

IMPLEMENT_DYNCREATE(CKrovDoc, CDocument)

BEGIN_MESSAGE_MAP(CKrovDoc, CDocument)
END_MESSAGE_MAP()

namespace
{
const UINT IDS_UNTITLED = 0xF003; // the framework's "Untitled"
} // namespace

CKrovDoc::CKrovDoc()
{
    DbgTrace(3, "[CKrovDoc: Constructor]");
}

CKrovDoc::~CKrovDoc()
{
    DbgTrace(3, "[CKrovDoc: Destructor]");
}

BOOL CKrovDoc::OnNewDocument()
{
    DbgTrace(3, "[CKrovDoc::OnNewDocument]");
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

void CKrovDoc::Serialize(CArchive&)
{
    // The file is the document: nothing is read or written.
}

void CKrovDoc::SetTitle(LPCTSTR lpszTitle)
{
    CString strTitle = lpszTitle;
    int nDot = strTitle.ReverseFind('.');
    if (nDot >= 0)
        strTitle = strTitle.Left(nDot);
    CString strUntitled;
    strUntitled.LoadString(IDS_UNTITLED);
    if (strTitle == strUntitled) {
        strTitle.Empty();
    } else {
        // The extension of the file's own name; a dot in a folder name is none.
        CString strPath = GetPathName();
        int nName = strPath.ReverseFind('\\') + 1;
        int nExt = strPath.ReverseFind('.');
        if (nExt >= nName)
            strTitle += strPath.Mid(nExt);
    }
    m_strTitle = strTitle;
    UpdateFrameCounts();
}
