// CFile on a Win32 file handle.
#include <afx.h>

// Wraps a Win32 file handle and turns failed system calls into CFileException. Open sets the
// handle, the full path and m_bCloseOnDelete together, and Close and Abort clear all three, so
// hFileNull in m_hFile means that no file is open. Open reports failure by its result and an
// optional exception object; reading, writing, seeking and the length methods throw, while
// GetStatus just returns FALSE. The static methods work on names and need no object.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// Attaches a handle opened elsewhere. There is no file name for it, and with m_bCloseOnDelete
// FALSE the destructor leaves it open; an explicit Close or Abort still closes it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        CFile::Abort(); // a destructor does not throw
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pException)
{
    m_bCloseOnDelete = FALSE;
    m_hFile = hFileNull;
    m_strFileName.Empty();

    char szFull[MAX_PATH];
    DWORD nFull = lpszFileName == NULL ? 0 : GetFullPathNameA(lpszFileName, MAX_PATH, szFull, NULL);
    // GetFullPathNameA returns 0 on failure and the size it needs when the buffer is too small, so
    // szFull is usable for results from 1 to MAX_PATH - 1.
    if (nFull == 0 || nFull >= MAX_PATH) {
        if (pException != NULL) {
            pException->m_cause = CFileException::badPath;
            pException->m_lOsError = nFull == 0 ? static_cast<LONG>(GetLastError()) : ERROR_FILENAME_EXCED_RANGE;
            pException->m_strFileName = lpszFileName;
        }
        return FALSE;
    }

    DWORD dwAccess = 0;
    switch (nOpenFlags & 3) {
    case modeRead:
        dwAccess = GENERIC_READ;
        break;
    case modeWrite:
        dwAccess = GENERIC_WRITE;
        break;
    default:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    }
    DWORD dwShareMode = 0;
    // The flags name what others are denied, Win32 wants what they are allowed: shareDenyWrite
    // becomes FILE_SHARE_READ. The default of 0 lets nobody else open the file.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite:
        dwShareMode = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        dwShareMode = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        dwShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default: // shareCompat, shareExclusive
        break;
    }
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, (nOpenFlags & modeNoInherit) == 0};
    DWORD dwCreateFlag = OPEN_EXISTING;
    // Without modeCreate the file must exist. modeCreate alone empties an existing file; with
    // modeNoTruncate the contents stay and the file is created if it is missing.
    if (nOpenFlags & modeCreate)
        dwCreateFlag = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        dwFlags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        dwFlags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;

    HANDLE hFile = CreateFileA(szFull, dwAccess, dwShareMode, &sa, dwCreateFlag, dwFlags, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        if (pException != NULL) {
            pException->m_lOsError = static_cast<LONG>(GetLastError());
            pException->m_cause = CFileException::OsErrorToException(pException->m_lOsError);
            pException->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    // The full path is kept because a relative name would mean another file once the current
    // directory changes.
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    m_strFileName = szFull;
    return TRUE;
}

// Returns the bytes actually read: fewer than nCount near the end of the file and 0 at the end,
// neither of which is an error.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD dwRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &dwRead, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD nWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &nWritten, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    // A write can succeed and still be short. That is reported as a full disk, with -1 in place of
    // a system error code.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

// Returns the new position from the start of the file. The offset travels in two halves:
// 0x100000005 goes in as nHigh 1 and low part 5, and SetFilePointer writes the new high half back
// into nHigh.
ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONG nHigh = static_cast<LONG>(lOff >> 32);
    // The low half of a valid position can be 0xFFFFFFFF, the same as INVALID_SET_FILE_POINTER.
    // The error code tells the two apart, so it is cleared first.
    SetLastError(NO_ERROR);
    DWORD nLow = SetFilePointer(m_hFile, static_cast<LONG>(lOff & 0xFFFFFFFF), &nHigh, nFrom);
    if (nLow == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return (static_cast<ULONGLONG>(static_cast<DWORD>(nHigh)) << 32) | nLow;
}

ULONGLONG CFile::GetPosition() const
{
    // A move by 0 from the current place leaves the pointer where it is, so a const method can use
    // it.
    return const_cast<CFile*>(this)->CFile::Seek(0, current);
}

ULONGLONG CFile::GetLength() const
{
    DWORD nHigh = 0;
    SetLastError(NO_ERROR);
    DWORD nLow = GetFileSize(m_hFile, &nHigh);
    if (nLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return (static_cast<ULONGLONG>(nHigh) << 32) | nLow;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends the file at the file pointer, so the pointer moves first. It
    // stays at the new end afterwards.
    CFile::Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

void CFile::Close()
{
    BOOL bError = FALSE;
    LONG lOsError = 0;
    if (m_hFile != hFileNull && !CloseHandle(m_hFile)) {
        bError = TRUE;
        lOsError = static_cast<LONG>(GetLastError());
    }
    // The object is reset before the throw, so it counts as closed even when CloseHandle failed.
    // The name is copied for the exception before it is emptied.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString strFileName = m_strFileName;
    m_strFileName.Empty();
    if (bError)
        CFileException::ThrowOsError(lOsError, strFileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull) {
        CloseHandle(m_hFile);
        m_hFile = hFileNull;
    }
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

// Cuts the path after its last backslash, slash or colon: C:a.txt has the colon at 1 and gives
// a.txt. Without a separator nSep is -1, and Mid(0) returns the whole path.
CString CFile::GetFileName() const
{
    CString strPath = GetFilePath();
    int nSep = strPath.ReverseFind('\\');
    int nSlash = strPath.ReverseFind('/');
    int nColon = strPath.ReverseFind(':');
    if (nSlash > nSep)
        nSep = nSlash;
    if (nColon > nSep)
        nSep = nColon;
    return strPath.Mid(nSep + 1);
}

namespace
{
// A zero FILETIME means that no time is recorded. A time that CTime rejects also becomes an empty
// CTime, so one bad stamp does not fail the whole status.
CTime TimeOrZero(const FILETIME& ft)
{
    if (ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0)
        return CTime();
    try {
        return CTime(ft);
    } catch (CException* e) {
        e->Delete();
        return CTime();
    }
}
} // namespace

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    lstrcpynA(rStatus.m_szFullName, m_strFileName, MAX_PATH);
    if (m_hFile == hFileNull)
        return FALSE;
    FILETIME ftCreate, ftAccess, ftWrite;
    if (!GetFileTime(m_hFile, &ftCreate, &ftAccess, &ftWrite))
        return FALSE;
    DWORD nHigh = 0;
    DWORD nLow = GetFileSize(m_hFile, &nHigh);
    if (nLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return FALSE;
    rStatus.m_size = (static_cast<ULONGLONG>(nHigh) << 32) | nLow;
    // Attributes are looked up by name, so an attached handle without a name reports 0. The cast
    // keeps the low eight bits: 0x2020 becomes 0x20.
    DWORD dwAttributes = m_strFileName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(m_strFileName);
    rStatus.m_attribute = dwAttributes == INVALID_FILE_ATTRIBUTES ? 0 : static_cast<BYTE>(dwAttributes);
    rStatus.m_ctime = TimeOrZero(ftCreate);
    rStatus.m_atime = TimeOrZero(ftAccess);
    rStatus.m_mtime = TimeOrZero(ftWrite);
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    rStatus = CFileStatus();
    if (lpszFileName == NULL)
        return FALSE;
    DWORD nFull = GetFullPathNameA(lpszFileName, MAX_PATH, rStatus.m_szFullName, NULL);
    if (nFull == 0 || nFull >= MAX_PATH) {
        rStatus.m_szFullName[0] = '\0';
        return FALSE;
    }
    WIN32_FIND_DATAA findData;
    // The details come from the directory entry, so the file itself is not opened.
    HANDLE hFind = FindFirstFileA(lpszFileName, &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    FindClose(hFind);
    rStatus.m_attribute = static_cast<BYTE>(findData.dwFileAttributes);
    rStatus.m_size = (static_cast<ULONGLONG>(findData.nFileSizeHigh) << 32) | findData.nFileSizeLow;
    rStatus.m_ctime = TimeOrZero(findData.ftCreationTime);
    rStatus.m_atime = TimeOrZero(findData.ftLastAccessTime);
    rStatus.m_mtime = TimeOrZero(findData.ftLastWriteTime);
    return TRUE;
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!MoveFileA(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFileA(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}
