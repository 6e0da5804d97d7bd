// The file side of a document's open and save.
#include "afxstate.h"

BOOL AFXAPI AfxSerializeDocumentFile(CDocument*, HANDLE hFile, BOOL, LPCTSTR)
{
    return hFile != INVALID_HANDLE_VALUE;
}
