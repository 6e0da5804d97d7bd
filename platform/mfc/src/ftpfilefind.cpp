// Searches of an FTP folder.
#include <afxinet.h>

IMPLEMENT_DYNAMIC(CFtpFileFind, CFileFind)

CFtpFileFind::CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext)
    : m_pConnection(pConnection), m_dwContext(dwContext)
{
    m_chDirSeparator = '/';
}

CFtpFileFind::~CFtpFileFind()
{
    // The base's destructor would close the handle as a file search of the system's.
    Close();
}

void CFtpFileFind::CloseContext()
{
    if (m_hContext != NULL)
        InternetCloseHandle(m_hContext);
}

BOOL CFtpFileFind::FindFile(LPCTSTR pstrName, DWORD dwFlags)
{
    Close();
    m_hContext = FtpFindFirstFileA(*m_pConnection, pstrName, &m_nextInfo, dwFlags, m_dwContext);
    if (m_hContext == NULL)
        return FALSE;
    // The root is the folder the search looked in: the current folder, or the name's own.
    CString strFolder;
    m_pConnection->GetCurrentDirectory(strFolder);
    CString strName = pstrName != NULL ? pstrName : "";
    int nSlash = strName.ReverseFind('/');
    if (nSlash == 0)
        strFolder = "/";
    else if (nSlash > 0)
        strFolder = strName[0] == '/' ? strName.Left(nSlash) : strFolder.TrimRight('/') + "/" + strName.Left(nSlash);
    m_strRoot = strFolder;
    return TRUE;
}

BOOL CFtpFileFind::FindNextFile()
{
    if (m_hContext == NULL)
        return FALSE;
    m_foundInfo = m_nextInfo;
    m_bHasFound = TRUE;
    return InternetFindNextFileA(m_hContext, &m_nextInfo);
}

CString CFtpFileFind::GetFileURL() const
{
    if (!m_bHasFound)
        return CString();
    CString strPath = GetFilePath();
    if (strPath.IsEmpty() || strPath[0] != '/')
        strPath = "/" + strPath;
    CString strServer = m_pConnection->GetServerName();
    INTERNET_PORT nPort = m_pConnection->GetPort();
    if (nPort != INTERNET_INVALID_PORT_NUMBER && nPort != INTERNET_DEFAULT_FTP_PORT)
        strServer.AppendFormat(":%u", static_cast<unsigned>(nPort));
    return "ftp://" + strServer + strPath;
}
