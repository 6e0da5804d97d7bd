// DocManagerEx.cpp: the open prompt.
#include "DocManagerEx.h"

#include <afxdlgs.h>

#include "ImageObjectEx.h"
#include "PellwickApp.h"
#include "res/resource.h"

// Builds the open prompt's filter and runs the prompt, starting in theApp.InDir and storing the
// chosen file's folder there afterwards. Save prompts go to the base class.
CString CDocManagerEx::OpenFilter(int& nAllFormatsIndex)
{
    CString strTypes, strAll;
    int nEntries = CImageObjectEx::GetFileFilter(strTypes, false, "All graphical formats");
    strAll.LoadString(IDS_ALL_FILES_FILTER);
    // The cursor entry is the first; the all-formats entry is the library's last.
    nAllFormatsIndex = nEntries + 1;
    return "Windows cursors (*.cur)|*.cur|" + strTypes + strAll + "|";
}

// Cancel returns FALSE and leaves both fileName and InDir unchanged.
BOOL CDocManagerEx::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                     CDocTemplate* pTemplate)
{
    if (!bOpenFileDialog)
        return CDocManager::DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
    int nAll = 1;
    CString strFilter = OpenFilter(nAll);
    CFileDialog dialog(TRUE, ".*", NULL, OFN_EXPLORER | lFlags, strFilter, AfxGetMainWnd());
    dialog.m_ofn.nFilterIndex = nAll;
    CString strTitle;
    strTitle.LoadString(nIDSTitle);
    // The dialog structure stores only pointers, so the title string and InDir must stay unchanged
    // until DoModal returns.
    dialog.m_ofn.lpstrTitle = strTitle;
    dialog.m_ofn.lpstrInitialDir = theApp.InDir;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    int nSlash = fileName.ReverseFind('\\');
    theApp.InDir = nSlash > 0 ? fileName.Left(nSlash) : CString();
    return TRUE;
}
