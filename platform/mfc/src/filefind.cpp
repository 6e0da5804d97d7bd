// CFileFind over FindFirstFile/FindNextFile.
#include <afx.h>

// Lists directory entries while reading one ahead. FindFile puts the first match in m_nextInfo;
// FindNextFile makes it the current entry in m_foundInfo and fetches the one after. The getters
// therefore need a FindNextFile call first, and its FALSE on the last match still leaves that
// entry current, so a loop must use the entry before testing the result.
IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind() : m_hContext(NULL), m_bHasFound(FALSE), m_foundInfo(), m_nextInfo(), m_chDirSeparator('\\') {}

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::CloseContext()
{
    if (m_hContext != NULL && m_hContext != INVALID_HANDLE_VALUE)
        FindClose(m_hContext);
}

void CFileFind::Close()
{
    CloseContext();
    m_hContext = NULL;
    m_bHasFound = FALSE;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    if (pstrName == NULL)
        pstrName = "*.*";
    m_hContext = FindFirstFileA(pstrName, &m_nextInfo);
    if (m_hContext == INVALID_HANDLE_VALUE) {
        DWORD dwError = GetLastError();
        // With NULL here the destructor and FindNextFile see no open search. The error code is put
        // back for the caller.
        m_hContext = NULL;
        SetLastError(dwError);
        return FALSE;
    }
    // The root is the folder part of the full search path.
    char szFull[MAX_PATH];
    DWORD nFull = GetFullPathNameA(pstrName, MAX_PATH, szFull, NULL);
    if (nFull == 0 || nFull >= MAX_PATH) {
        Close();
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    m_strRoot = szFull;
    // C:\docs\*.txt leaves the root C:\docs, and C:\*.* leaves C:, to which GetFilePath adds the
    // separator again.
    int nSep = m_strRoot.ReverseFind('\\');
    int nSlash = m_strRoot.ReverseFind('/');
    if (nSlash > nSep)
        nSep = nSlash;
    if (nSep >= 0)
        m_strRoot.Truncate(nSep);
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_hContext == NULL)
        return FALSE;
    m_foundInfo = m_nextInfo;
    m_bHasFound = TRUE;
    return ::FindNextFileA(m_hContext, &m_nextInfo);
}

CString CFileFind::GetFileName() const
{
    return m_bHasFound ? CString(m_foundInfo.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_bHasFound)
        return CString();
    CString strResult = m_strRoot;
    if (strResult.IsEmpty() || (strResult.Right(1) != "\\" && strResult.Right(1) != "/"))
        strResult += m_chDirSeparator;
    return strResult + m_foundInfo.cFileName;
}

ULONGLONG CFileFind::GetLength() const
{
    return m_bHasFound ? (static_cast<ULONGLONG>(m_foundInfo.nFileSizeHigh) << 32) | m_foundInfo.nFileSizeLow : 0;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    if (!m_bHasFound)
        return FALSE;
    refTime = CTime(m_foundInfo.ftLastWriteTime);
    return TRUE;
}

// One matching bit of the mask is enough.
BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return m_bHasFound && (m_foundInfo.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!IsDirectory())
        return FALSE;
    const char* name = m_foundInfo.cFileName;
    // Matches exactly "." and "..": a folder named .git fails at its second character.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
