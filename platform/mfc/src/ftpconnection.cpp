// Internet connections and the FTP connection's commands.
#include <afxinet.h>

// Holds a WinINet connection handle and sends FTP commands over it. The base class stores the
// connection details and closes the handle; the FTP constructor does the connecting and throws if
// that fails. Most commands return the WinINet result, with the reason in GetLastError, whereas
// OpenFile throws.
IMPLEMENT_DYNAMIC(CInternetConnection, CObject)
IMPLEMENT_DYNAMIC(CFtpConnection, CInternetConnection)

CInternetConnection::CInternetConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                         DWORD_PTR dwContext)
    : m_hConnection(NULL), m_pSession(pSession), m_strServerName(pstrServer), m_nPort(nPort), m_dwContext(dwContext)
{
}

CInternetConnection::~CInternetConnection()
{
    Close();
}

void CInternetConnection::Close()
{
    if (m_hConnection != NULL) {
        InternetCloseHandle(m_hConnection);
        // Clearing the handle makes Close repeatable, which the destructors need: the FTP class
        // calls it first and the base class again.
        m_hConnection = NULL;
    }
}

CFtpConnection::CFtpConnection(CInternetSession* pSession, LPCTSTR pstrServer, LPCTSTR pstrUserName,
                               LPCTSTR pstrPassword, DWORD_PTR dwContext, INTERNET_PORT nPort, BOOL bPassive)
    : CInternetConnection(pSession, pstrServer, nPort, dwContext)
{
    // The session converts to its own handle here, so pSession must be a live object. If the
    // connection fails, the base destructor still runs and finds a NULL handle.
    m_hConnection = InternetConnectA(*pSession, pstrServer, nPort, pstrUserName, pstrPassword, INTERNET_SERVICE_FTP,
                                     bPassive ? INTERNET_FLAG_PASSIVE : 0, dwContext);
    if (m_hConnection == NULL)
        AfxThrowInternetException(dwContext);
}

CFtpConnection::~CFtpConnection()
{
    Close();
}

BOOL CFtpConnection::SetCurrentDirectory(LPCTSTR pstrDirName)
{
    return FtpSetCurrentDirectoryA(m_hConnection, pstrDirName);
}

// Goes in with the buffer size in nDir. strDirName is left unchanged on failure.
BOOL CFtpConnection::GetCurrentDirectory(CString& strDirName) const
{
    char szDir[INTERNET_MAX_PATH_LENGTH + 1] = "";
    DWORD nDir = sizeof szDir;
    if (!FtpGetCurrentDirectoryA(m_hConnection, szDir, &nDir))
        return FALSE;
    strDirName = szDir;
    return TRUE;
}

BOOL CFtpConnection::CreateDirectory(LPCTSTR pstrDirName)
{
    return FtpCreateDirectoryA(m_hConnection, pstrDirName);
}

BOOL CFtpConnection::RemoveDirectory(LPCTSTR pstrDirName)
{
    return FtpRemoveDirectoryA(m_hConnection, pstrDirName);
}

BOOL CFtpConnection::Remove(LPCTSTR pstrFileName)
{
    return FtpDeleteFileA(m_hConnection, pstrFileName);
}

BOOL CFtpConnection::Rename(LPCTSTR pstrExisting, LPCTSTR pstrNew)
{
    return FtpRenameFileA(m_hConnection, pstrExisting, pstrNew);
}

CInternetFile* CFtpConnection::OpenFile(LPCTSTR pstrFileName, DWORD dwAccess, DWORD dwFlags, DWORD_PTR dwContext)
{
    HINTERNET hFile = FtpOpenFileA(m_hConnection, pstrFileName, dwAccess, dwFlags, dwContext);
    if (hFile == NULL)
        AfxThrowInternetException(dwContext);
    // The caller owns the returned object. WinINet refuses other FTP commands on this connection
    // until the file is closed.
    return new CInternetFile(hFile, pstrFileName, this, dwAccess == GENERIC_READ);
}

BOOL CFtpConnection::PutFile(LPCTSTR pstrLocalFile, LPCTSTR pstrRemoteFile, DWORD dwFlags, DWORD_PTR dwContext)
{
    return FtpPutFileA(m_hConnection, pstrLocalFile, pstrRemoteFile, dwFlags, dwContext);
}

// The remote name comes first here, the local one first in PutFile. dwAttributes applies to the
// new local file, and bFailIfExists protects one that is already there.
BOOL CFtpConnection::GetFile(LPCTSTR pstrRemoteFile, LPCTSTR pstrLocalFile, BOOL bFailIfExists, DWORD dwAttributes,
                             DWORD dwFlags, DWORD_PTR dwContext)
{
    return FtpGetFileA(m_hConnection, pstrRemoteFile, pstrLocalFile, bFailIfExists, dwAttributes, dwFlags, dwContext);
}
