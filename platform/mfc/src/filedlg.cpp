// CFileDialog: the system's open and save dialogs.
#include "afxstate.h"
#include <afxdlgs.h>

// Fills an OPENFILENAME structure, runs the system dialog on it and takes the answer apart. The
// constructor points the structure at buffers inside the object, DoModal lets the system write the
// choice there, and the path methods read it back. With several files chosen, GetStartPosition and
// GetNextPathName walk the list in that same buffer, so a position holds until the buffer changes.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog((LPCTSTR)NULL, pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_szFileTitle(), m_szFileName()
{
    m_ofn.lStructSize = sizeof(m_ofn);
    // The structure keeps raw pointers to members, so they stay valid just as long as this object
    // does.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _countof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = _countof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt != NULL) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != NULL)
        lstrcpynA(m_szFileName, lpszFileName, _countof(m_szFileName));
    if (lpszFilter != NULL) {
        // "Name|pattern|...||" becomes the system's "Name\0pattern\0...\0\0".
        // Every bar of the whole text is replaced (CharNextA stays on a terminator, so the
        // walk goes by the length).
        m_strFilter = lpszFilter;
        // The length is taken before any bar turns into a terminator, and ReleaseBuffer gets it
        // too, or the string would end at its first NUL. "Text|*.txt||" keeps its 12 characters.
        // CharNextA steps over double-byte characters, whose second byte can equal a bar.
        int nLength = m_strFilter.GetLength();
        LPTSTR pch = m_strFilter.GetBuffer(0);
        for (LPTSTR pEnd = pch + nLength; pch < pEnd;) {
            if (*pch == '|')
                *pch++ = '\0';
            else
                pch = ::CharNextA(pch);
        }
        m_strFilter.ReleaseBuffer(nLength);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    // Owned by the main window (or the dialog open over it), which is disabled meanwhile.
    HWND hWndTop = NULL;
    m_ofn.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    // A failed dialog gives IDCANCEL just as a cancelled one does.
    return bResult ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
        m_ofn.lpstrFile[m_ofn.nFileOffset - 1] == '\0') {
        // Several files: the first one's full path.
        POSITION pos = GetStartPosition();
        return GetNextPathName(pos);
    }
    return m_ofn.lpstrFile;
}

CString CFileDialog::GetFileName() const
{
    CString strPath = GetPathName();
    return strPath.Mid(strPath.ReverseFind('\\') + 1);
}

// Takes what follows the last dot, without the dot: a.tar.gz gives gz, and a name without a dot
// gives an empty string.
CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot < 0 ? CString() : strName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot < 0 ? strName : strName.Left(nDot);
}

CString CFileDialog::GetFolderPath() const
{
    CString strPath = GetPathName();
    int nSlash = strPath.ReverseFind('\\');
    return nSlash < 0 ? CString() : strPath.Left(nSlash);
}

POSITION CFileDialog::GetStartPosition() const
{
    return m_ofn.lpstrFile[0] == '\0' ? NULL : (POSITION)m_ofn.lpstrFile;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    LPCTSTR lpsz = (LPCTSTR)pos;
    LPCTSTR lpszFirst = m_ofn.lpstrFile;
    // With several files a NUL stands before the first name, with one file a separator. For
    // "C:\docs", NUL, "a.txt", the offset is 8 and character 7 is the NUL.
    BOOL bMulti =
        (m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 && lpszFirst[m_ofn.nFileOffset - 1] == '\0';
    if (!bMulti) {
        pos = NULL;
        return lpszFirst;
    }
    // The folder, then each file name, NUL-separated, ended by an empty name.
    if (lpsz == lpszFirst)
        lpsz += lstrlenA(lpsz) + 1;
    CString strFolder(lpszFirst);
    CString strPath = strFolder;
    if (strPath.Right(1) != "\\")
        strPath += '\\';
    strPath += lpsz;
    lpsz += lstrlenA(lpsz) + 1;
    // With a.txt at 8 and b.txt at 14, the first call leaves pos at 14. The second reaches the
    // empty name at 20 and sets pos to NULL, which ends the walk.
    pos = *lpsz == '\0' ? NULL : (POSITION)lpsz;
    return strPath;
}
