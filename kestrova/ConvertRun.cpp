// ConvertRun.cpp: the conversion runs' shared plumbing.
#include "ConvertRun.h"

#include <afxext.h>
#include <afxtempl.h>
#include <shellapi.h>

#include "AppWindows.h"
#include "WaitDlg.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <commctrl.h>

namespace
{

// Gives the conversion pages their progress bar, window guard, path tests, name reader and
// temporary output. The bar functions all go through SendToBar, which drops a message when there
// is no dialog or its window is gone. The two guard classes tie cleanup to scope: one enables its
// window again, the other deletes an output that was not committed. FullPath serves both
// IsSameFile and the choice of the temporary file's folder.
void SendToBar(CWaitDlg* pDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pDlg && ::IsWindow(pDlg->GetSafeHwnd()))
        pDlg->SendDlgItemMessage(IDC_PROGRESS_BAR, message, wParam, lParam);
}

} // namespace

void WaitDlgInitProgress(CWaitDlg* pDlg)
{
    SendToBar(pDlg, PBM_SETRANGE32, 0, 100);
}

void WaitDlgSetProgress(CWaitDlg* pDlg, int nPosition)
{
    SendToBar(pDlg, PBM_SETPOS, static_cast<WPARAM>(nPosition), 0);
}

void WaitDlgResetProgress(CWaitDlg* pDlg)
{
    // The range is set again along with the position, so the bar is ready even if
    // WaitDlgInitProgress was not called.
    SendToBar(pDlg, PBM_SETRANGE32, 0, 100);
    SendToBar(pDlg, PBM_SETPOS, 0, 0);
}

CDisableWindowGuard::CDisableWindowGuard(CWnd* pWnd) : m_pWnd(pWnd)
{
    if (m_pWnd && ::IsWindow(m_pWnd->GetSafeHwnd()))
        m_pWnd->EnableWindow(FALSE);
}

CDisableWindowGuard::~CDisableWindowGuard()
{
    // The window is tested again because it may have been destroyed during the run.
    if (m_pWnd && ::IsWindow(m_pWnd->GetSafeHwnd())) {
        m_pWnd->EnableWindow(TRUE);
        AppSetForegroundWindow(m_pWnd->GetSafeHwnd());
    }
}

CString TakeFirstDroppedFile(HDROP hDrop)
{
    CString strFile;
    // A longer name is left out rather than cut into the name of another file.
    if (::DragQueryFileA(hDrop, 0xFFFFFFFF, NULL, 0) > 0 && ::DragQueryFileA(hDrop, 0, NULL, 0) <= MAX_PATH) {
        // DragQueryFile reports a length without the terminator, so a name of MAX_PATH (260)
        // characters needs 261 bytes.
        char szFile[MAX_PATH + 1] = "";
        ::DragQueryFileA(hDrop, 0, szFile, sizeof szFile);
        strFile = szFile;
    }
    ::DragFinish(hDrop);
    return strFile;
}

CString GetActiveDocumentPath()
{
    // The cast gives NULL when the main window is missing or is no frame window, and the result is
    // then an empty path.
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CDocument* pDoc = pFrame ? pFrame->GetActiveDocument() : NULL;
    return pDoc ? pDoc->GetPathName() : CString();
}

namespace
{

CString FullPath(LPCTSTR pszPath)
{
    char szFull[MAX_PATH * 2] = "";
    DWORD n = ::GetFullPathNameA(pszPath, sizeof szFull, szFull, NULL);
    // On success the count leaves out the terminator; for a short buffer it is the size needed. A
    // result of 520 or more therefore means that nothing usable was written, and the path is
    // returned as given.
    return n > 0 && n < sizeof szFull ? CString(szFull) : CString(pszPath);
}

// The volume and index of an existing file; FALSE when it cannot be opened.
BOOL FileIdentity(LPCTSTR pszPath, BY_HANDLE_FILE_INFORMATION* pInfo)
{
    // Access 0 asks only for the file's attributes, and full sharing avoids getting in the way of
    // other users of the file. FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
    HANDLE hFile = ::CreateFileA(pszPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bOk = ::GetFileInformationByHandle(hFile, pInfo);
    ::CloseHandle(hFile);
    return bOk;
}

} // namespace

BOOL IsSameFile(LPCTSTR pszFirst, LPCTSTR pszSecond)
{
    if (!pszFirst || !pszSecond || !*pszFirst || !*pszSecond)
        return FALSE;
    // The text comparison comes first because it also works for an output that does not exist yet.
    if (FullPath(pszFirst).CompareNoCase(FullPath(pszSecond)) == 0)
        return TRUE;
    BY_HANDLE_FILE_INFORMATION a, b;
    // Finds one file behind two names, such as a hard link or a short 8.3 name. The records are
    // filled only when both files open, so the order of the && terms matters.
    return FileIdentity(pszFirst, &a) && FileIdentity(pszSecond, &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

namespace
{

const int MAX_NAME_ATTRIBUTE = 255;
// Profiles and presets are short texts; a larger file is none the program reads.
const DWORD MAX_NAME_FILE_BYTES = 1 << 20;

BOOL ReadSmallFile(LPCTSTR pszPath, CByteArray& bytes)
{
    HANDLE hFile = ::CreateFile(pszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    const DWORD dwSize = ::GetFileSize(hFile, NULL);
    BOOL bRead = dwSize != INVALID_FILE_SIZE && dwSize <= MAX_NAME_FILE_BYTES;
    if (bRead) {
        bytes.SetSize(dwSize);
        DWORD dwDone = 0;
        // An empty file counts as read, without a call to ReadFile; the search then finds no name
        // in it. A partial read counts as a failure.
        bRead = dwSize == 0 || (::ReadFile(hFile, bytes.GetData(), dwSize, &dwDone, NULL) && dwDone == dwSize);
    }
    ::CloseHandle(hFile);
    return bRead;
}

// The characters after the mark up to the next quote; FALSE without the mark.
template <typename Char> BOOL FindNameAttribute(const Char* pText, int nChars, CArray<Char, Char>& name)
{
    static const char MARK[] = "name=\"";
    const int nMark = static_cast<int>(sizeof(MARK) - 1);
    // The bound keeps the whole mark, six characters, inside the text, which has no terminator to
    // stop at.
    for (int i = 0; i + nMark <= nChars; ++i) {
        int n = 0;
        while (n < nMark && pText[i + n] == static_cast<Char>(MARK[n]))
            ++n;
        if (n < nMark)
            continue;
        // The end of the text and the length limit end the name as well as a quote does. In
        // name="Movie" at position 0, copying starts at 6 and yields the five letters of Movie.
        for (int j = i + nMark; j < nChars && name.GetSize() < MAX_NAME_ATTRIBUTE && pText[j] != '"'; ++j)
            name.Add(pText[j]);
        return TRUE;
    }
    return FALSE;
}

} // namespace

int ReadNameAttribute(LPCTSTR pszPath, BOOL bWide, CString& strName)
{
    strName.Empty();
    CByteArray bytes;
    if (!ReadSmallFile(pszPath, bytes))
        return -1;
    if (bWide) {
        CArray<WCHAR, WCHAR> name;
        // The length is passed in characters, and the division drops an odd last byte: 7 bytes
        // give 3 characters.
        if (!FindNameAttribute(reinterpret_cast<const WCHAR*>(bytes.GetData()),
                               static_cast<int>(bytes.GetSize() / sizeof(WCHAR)), name))
            return 1;
        // The array holds just the copied characters, while the CString below reads up to a
        // terminator.
        name.Add(L'\0');
        strName = CString(name.GetData());
        return 0;
    }
    CArray<char, char> name;
    if (!FindNameAttribute(reinterpret_cast<const char*>(bytes.GetData()), static_cast<int>(bytes.GetSize()), name))
        return 1;
    name.Add('\0');
    strName = name.GetData();
    return 0;
}

CTempOutputFile::CTempOutputFile(LPCTSTR pszTarget) : m_strTarget(pszTarget), m_hrError(S_OK), m_bCommitted(FALSE)
{
    // The full path supplies a folder even for a relative target such as "out.wmv".
    CString strFolder = FullPath(pszTarget);
    int nSlash = strFolder.ReverseFind('\\');
    strFolder = nSlash >= 0 ? strFolder.Left(nSlash + 1) : CString(".\\");
    char szTemp[MAX_PATH] = "";
    // With 0 as the number, GetTempFileName picks an unused name and creates the file, which
    // reserves it. Staying in the target's folder normally makes the later move a plain rename.
    if (::GetTempFileNameA(strFolder, "kv", 0, szTemp))
        m_strTemp = szTemp;
    else
        m_hrError = HRESULT_FROM_WIN32(::GetLastError());
    DbgTrace(6, "  Temporary output: %s", static_cast<LPCTSTR>(m_strTemp));
}

CTempOutputFile::~CTempOutputFile()
{
    if (!m_bCommitted && !m_strTemp.IsEmpty())
        ::DeleteFileA(m_strTemp);
}

HRESULT CTempOutputFile::Commit()
{
    if (m_strTemp.IsEmpty())
        return m_hrError;
    // The writer should have closed the file by now, since an open file usually cannot be moved.
    // After a failed move the object stays uncommitted, so the destructor deletes the temporary
    // file.
    if (!::MoveFileExA(m_strTemp, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return HRESULT_FROM_WIN32(::GetLastError());
    m_bCommitted = TRUE;
    return S_OK;
}
