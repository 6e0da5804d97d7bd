// DocManagerEx.cpp: the open-file dialog of the document manager.
#include "DocManagerEx.h"

#include <afxdlgs.h>

#include "AppFiles.h"
#include "LockHotkeys.h"
#include "Options.h"
#include "dbg_util.h"

namespace
{
const UINT IDS_ALL_FILES_FILTER = 0xF002; // the framework's "All Files (*.*)"
} // namespace

// While the filter is built, nMaxCustFilter serves as the counter of its entries, so the caller
// must set it to 0 first. A template that lacks an extension or a filter name adds nothing and
// leaves counter and default extension alone.
void MyAppendFilterSuffix(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pstrDefaultExt)
{
    CString strFilterExt, strFilterName;
    if (!pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) || strFilterExt.IsEmpty() ||
        !pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) || strFilterName.IsEmpty())
        return;
    if (pstrDefaultExt) {
        *pstrDefaultExt = strFilterExt.Mid(1); // without the "."
        // Points into the caller's string, which must therefore stay unchanged until the dialog
        // has closed.
        ofn.lpstrDefExt = const_cast<LPTSTR>(static_cast<LPCTSTR>(*pstrDefaultExt));
        ofn.nFilterIndex = ofn.nMaxCustFilter + 1; // 1-based index of this entry
    }
    filter += strFilterName;
    // The terminator is added as a single character, since appending it as a string literal would
    // add nothing.
    filter += static_cast<TCHAR>('\0');
    filter += _T("*") + strFilterExt;
    filter += static_cast<TCHAR>('\0');
    ofn.nMaxCustFilter++;
}

// "C:\Out\clip.avi" gives "C:\Out"; text without a backslash comes back whole. The backslash added
// to the program folder makes the cut return that folder and not its parent.
CString CDocManagerEx::InitialFolder(const CString& strTemplate)
{
    CString strText = strTemplate.IsEmpty() ? GetAppFolder() + _T("\\") : strTemplate;
    int nSlash = strText.ReverseFind('\\');
    return nSlash >= 0 ? strText.Left(nSlash) : strText;
}

BOOL CDocManagerEx::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                     CDocTemplate* pTemplate)
{
    DbgTrace(3, "[CDocManagerEx::DoPromptFileName]");
    CFileDialog dialog(bOpenFileDialog);
    CString strTitle;
    strTitle.LoadString(nIDSTitle);
    dialog.m_ofn.Flags |= OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | lFlags;

    CString strFolder = InitialFolder(g_Options.get_FileTemplate());
    DbgTrace(3, "  Initial Dir: %s", (LPCTSTR)strFolder);
    dialog.m_ofn.lpstrInitialDir = strFolder;

    CString strFilter, strDefault;
    dialog.m_ofn.nMaxCustFilter = 0; // counts the entries while the filter is built
    if (pTemplate) {
        MyAppendFilterSuffix(strFilter, dialog.m_ofn, pTemplate, &strDefault);
    } else {
        BOOL bFirst = TRUE;
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos) {
            CDocTemplate* pNext = GetNextDocTemplate(pos);
            MyAppendFilterSuffix(strFilter, dialog.m_ofn, pNext, bFirst ? &strDefault : NULL);
            bFirst = FALSE;
        }
    }
    CString strAllFilter;
    strAllFilter.LoadString(IDS_ALL_FILES_FILTER);
    strFilter += strAllFilter;
    strFilter += static_cast<TCHAR>('\0');
    strFilter += _T("*.*");
    // Together with the terminator CString keeps behind its text, this gives the double null that
    // ends a filter list.
    strFilter += static_cast<TCHAR>('\0');
    dialog.m_ofn.nMaxCustFilter++;

    // The structure holds bare pointers, so these strings have to outlive DoModal unchanged.
    dialog.m_ofn.lpstrFilter = strFilter;
    dialog.m_ofn.lpstrTitle = strTitle;
    TCHAR szFile[MAX_PATH];
    lstrcpyn(szFile, fileName, _countof(szFile));
    dialog.m_ofn.lpstrFile = szFile;
    dialog.m_ofn.nMaxFile = _countof(szFile);

    INT_PTR nResult;
    {
        CLockHotkeys lock; // no global hot key while the dialog is open
        nResult = dialog.DoModal();
    }
    // Copied back after a cancel too; callers must go by the return value.
    fileName = szFile;
    return nResult == IDOK;
}
