// DocFiles.cpp: saving, temporary names, the external editor and the HTML background.
#include "PellwickDoc.h"

#include <afxdlgs.h>

#include "MainFrm.h"
#include "PellwickApp.h"
#include "PellwickView.h"
#include "ProcessUtil.h"
#include "ShellUtil.h"
#include "res/resource.h"

namespace
{

// Writes the picture, or just the selected part, to a file, and builds on that to hand temporary
// copies to an external editor or to a browser page. The commands pass through SaveToFile, which
// picks what to save from the first view's selection and reports failures itself. Only a
// whole-picture save with bSetPath set changes the document's path, title and modified flag. The
// saving parameters in theApp are shared state, so commands that may change them back them up
// first and restore them afterwards.
CPellwickView* DocView(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    return pos ? dynamic_cast<CPellwickView*>(pDoc->GetNextView(pos)) : NULL;
}

// True for folders as well as files, which MakeTempFileName relies on when it checks its
// directories.
bool Exists(const CString& strPath)
{
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

CString FolderOf(const CString& strPath)
{
    int nSlash = strPath.ReverseFind('\\');
    return nSlash >= 0 ? strPath.Left(nSlash) : CString();
}

} // namespace

// The file type comes from the path alone, so an unknown type is refused before any file is
// touched. Returns FALSE after showing a message when nothing could be saved.
BOOL CPellwickDoc::SaveToFile(LPCTSTR pszPath, BOOL bSetPath)
{
    int nType = GetImageFileType(pszPath);
    if (nType == IMAGE_UNKNOWN) {
        ShowErrorId(IDS_INVALID_FILE_TYPE);
        return FALSE;
    }
    HCURSOR hOld = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    SetProgressVisible(true);
    m_nLastPercent = -1;
    CPellwickView* pView = DocView(this);
    BOOL bSaved;
    // A selection is saved as a separate picture: even with bSetPath set, the document keeps its
    // path and stays modified, because the whole picture has not been written.
    if (pView && pView->HasSelection()) {
        bSaved = SaveImageFile(nType, pszPath, GetImageToActOn());
    } else {
        bSaved = SaveImageFile(nType, pszPath, m_Image);
        // A failed save keeps the old path and the modified state: the picture is not lost.
        if (bSaved && bSetPath) {
            SetPathName(pszPath, TRUE);
            CString strTitle = pszPath;
            // The title is the name after the last backslash, cut to 80 characters. It is set
            // after SetPathName, which sets a title of its own.
            strTitle = strTitle.Mid(strTitle.ReverseFind('\\') + 1).Left(80);
            SetTitle(strTitle);
            UpdateAllViews(NULL);
            SetModifiedFlag(FALSE);
        }
    }
    // The progress display and the cursor are put back before the message box, so the error does
    // not appear under a wait cursor.
    SetProgressVisible(false);
    ::SetCursor(hOld);
    if (!bSaved) {
        CString strText = "Can't save image!";
        strText += CString("\n") + pszPath;
        ShowError(strText);
    }
    return bSaved;
}

void CPellwickDoc::OnFileSave()
{
    CPellwickView* pView = DocView(this);
    // With a selection, saving straight to the current path would replace the whole picture's file
    // with the selected part, so a name is asked for instead.
    if (GetPathName().IsEmpty() || (pView && pView->HasSelection()))
        OnFileSaveAs();
    else
        SaveToFile(GetPathName(), TRUE);
}

void CPellwickDoc::OnFileSaveAs()
{
    CString strFilter, strAll, strIcons, strTypes;
    strAll.LoadString(IDS_ALL_FILES_FILTER);
    strIcons.LoadString(IDS_ICON_FILTERS);
    CImageObjectEx::GetFileFilter(strTypes, true, NULL);
    strFilter = strAll + strTypes + strIcons + "|";
    // Paired with the restore at the end, which runs after Cancel too, so changes made to the
    // parameters for this save do not last.
    theApp.BackupSavingParams();
    CFileDialog dialog(FALSE, ".bmp", NULL, OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, strFilter,
                       AfxGetMainWnd());
    dialog.m_ofn.lpstrInitialDir = theApp.OutDir;
    if (dialog.DoModal() == IDOK) {
        CString strPath = dialog.GetPathName();
        SaveToFile(strPath, TRUE);
        theApp.OutDir = FolderOf(strPath);
    }
    theApp.RestoreSavingParams();
}

// Returns a path that is free if possible, creating its folder on the way, and keeps a copy in
// m_strLastTempName. An empty result means the temporary folder could not be found and the message
// has already been shown.
CString CPellwickDoc::MakeTempFileName(LPCTSTR pszSubFolder, LPCTSTR pszName, LPCTSTR pszExtension, BOOL bUseExtension)
{
    CString strBase, strSub = pszSubFolder;
    // A leading backslash puts the subfolder under the temporary folder; any other text is used as
    // the folder itself.
    if (!strSub.IsEmpty() && strSub[0] == '\\') {
        char szTemp[MAX_PATH + 1] = "";
        if (!::GetTempPathA(MAX_PATH, szTemp)) {
            ShowErrorId(IDS_CANT_TEMP_NAME);
            m_strLastTempName.Empty();
            return m_strLastTempName;
        }
        char szProgram[MAX_PATH] = "";
        ::GetModuleFileNameA(NULL, szProgram, MAX_PATH);
        CString strProgram = szProgram;
        strProgram = strProgram.Mid(strProgram.ReverseFind('\\') + 1);
        int nDot = strProgram.ReverseFind('.');
        if (nDot > 0)
            strProgram = strProgram.Left(nDot);
        // GetTempPath ends its result with a backslash, which is removed before the next one is
        // added. For a program file named app.exe and "\edit", the folder is <temp>\~app\edit.
        strBase = RemoveTrailingChar(szTemp, '\\') + "\\~" + strProgram;
    }
    CString strFolder = strBase + strSub;
    // CreateDirectory makes one level at a time, so the base must come before the subfolder.
    if (!strBase.IsEmpty() && !Exists(strBase))
        ::CreateDirectoryA(strBase, NULL);
    if (!Exists(strFolder))
        ::CreateDirectoryA(strFolder, NULL);
    CString strName = pszName, strExtension = pszExtension;
    // A document with a path lends its own name. For D:\pics\cat.jpg, the editor's call
    // (bUseExtension FALSE) gives cat.jpg, while the GIF call (TRUE) gives cat.gif.
    if (!GetPathName().IsEmpty()) {
        CString strFile = GetPathName().Mid(GetPathName().ReverseFind('\\') + 1);
        int nDot = strFile.ReverseFind('.');
        strName = nDot > 0 ? strFile.Left(nDot) : strFile;
        if (!bUseExtension)
            strExtension = nDot > 0 ? strFile.Mid(nDot) : CString();
    }
    CString strResult = strFolder + "\\" + strName + strExtension;
    // Taken names are numbered: cat.jpg, cat1.jpg, up to cat99.jpg. If all of them exist, the
    // plain name is returned and the caller writes over that file.
    for (int i = 1; i <= 99 && Exists(strResult); ++i)
        strResult.Format("%s\\%s%d%s", (LPCTSTR)strFolder, (LPCTSTR)strName, i, (LPCTSTR)strExtension);
    if (Exists(strResult))
        strResult = strFolder + "\\" + strName + strExtension;
    m_strLastTempName = strResult;
    return strResult;
}

CString CPellwickDoc::EditorCommandLine(const CString& strEditor, const CString& strFile)
{
    // The placeholder is replaced as text: the editor's setting is never a format.
    int nAt = strEditor.Find('%');
    // Two characters are replaced, the percent sign and the one after it: edit.exe %1 /n becomes
    // edit.exe "C:\t\a.bmp" /n. A percent sign at the very end does not count as a placeholder.
    if (nAt >= 0 && nAt + 1 < strEditor.GetLength())
        return strEditor.Left(nAt) + "\"" + strFile + "\"" + strEditor.Mid(nAt + 2);
    return "\"" + strEditor + "\" \"" + strFile + "\"";
}

void CPellwickDoc::OnExternalEditor()
{
    CString strFile = MakeTempFileName("\\edit", "Untitled", ".bmp", FALSE);
    if (strFile.IsEmpty())
        return;
    theApp.BackupSavingParams();
    // Each masked line replaces only the bits in its mask and keeps the rest; for JPG the low nine
    // bits become 75.
    theApp.BmpParams = (theApp.BmpParams & ~0x0C) | 0x03;
    theApp.GifParams = (theApp.GifParams & ~0x7FFFF) | 0xFF;
    theApp.JpgParams = (theApp.JpgParams & ~0x1FF) | 75;
    theApp.TiffParams = 1;
    theApp.IcoParams1 = ((theApp.IcoParams1 & ~0x06) | 0x02);
    theApp.IcoParams1 = (int)(((DWORD)theApp.IcoParams1 & 0xFF2020F7) | 0x202000);
    theApp.PngParams = (theApp.PngParams & ~0x04) | 0x03;
    // FALSE keeps the document tied to its own file instead of the temporary copy.
    SaveToFile(strFile, FALSE);
    theApp.RestoreSavingParams();
    if (theApp.UseDefEditor) {
        // ShellExecute reports success with a value above 32.
        if ((INT_PTR)::ShellExecuteA(AfxGetMainWnd()->GetSafeHwnd(), "edit", strFile, NULL, NULL, SW_SHOWNORMAL) <= 32)
            ShowErrorId(IDS_SHELLEXECUTE_ERROR);
        return;
    }
    if (!RunProgram(EditorCommandLine(theApp.EditorPath, strFile)))
        ShowErrorId(IDS_CANT_RUN_EDITOR);
}

void CPellwickDoc::OnHtmlBackground()
{
    CString strGif = MakeTempFileName("\\bkgnd", "bkgnd", ".gif", TRUE);
    if (strGif.IsEmpty() || !SaveToFile(strGif, FALSE))
        return;
    CString strHtml = MakeTempFileName("\\bkgnd", "bkgnd", ".htm", TRUE);
    CString strPage = "<html><head><title>Background test</title></head><body  background=\"";
    // Both files are in the same folder, so the page can name the GIF without a path. Their
    // numbers are chosen separately and may differ.
    strPage += strGif.Mid(strGif.ReverseFind('\\') + 1) + "\"";
    if (!theApp.RepeatHtmlBkgnd)
        strPage += " STYLE=\"background-repeat:no-repeat;\"";
    strPage += "></body></html>";
    HANDLE hFile = ::CreateFileA(strHtml, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    DWORD nWritten = 0;
    ::WriteFile(hFile, (LPCTSTR)strPage, strPage.GetLength(), &nWritten, NULL);
    ::CloseHandle(hFile);
    ShellOpen(AfxGetMainWnd()->GetSafeHwnd(), strHtml);
}
