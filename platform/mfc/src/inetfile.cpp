// A remote file of an internet connection.
#include <afxinet.h>

IMPLEMENT_DYNAMIC(CInternetFile, CStdioFile)

CInternetFile::CInternetFile(HINTERNET hFile, LPCTSTR pstrFileName, CInternetConnection* pConnection, BOOL bReadMode)
    : m_hInternet(hFile), m_pConnection(pConnection), m_bReadMode(bReadMode), m_nPosition(0), m_lineBuffer(),
      m_nLineStart(0), m_nLineEnd(0)
{
    m_strFileName = pstrFileName;
}

CInternetFile::~CInternetFile()
{
    Abort();
}

UINT CInternetFile::Read(void* lpBuf, UINT nCount)
{
    BYTE* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    // Bytes the line readers took ahead come first.
    while (nDone < nCount && m_nLineStart < m_nLineEnd)
        pOut[nDone++] = m_lineBuffer[m_nLineStart++];
    while (nDone < nCount) {
        DWORD nRead = 0;
        if (!InternetReadFile(m_hInternet, pOut + nDone, nCount - nDone, &nRead))
            AfxThrowInternetException(m_pConnection ? m_pConnection->GetContext() : 0);
        if (nRead == 0)
            break;
        nDone += nRead;
    }
    m_nPosition += nDone;
    return nDone;
}

void CInternetFile::Write(const void* lpBuf, UINT nCount)
{
    const BYTE* pIn = static_cast<const BYTE*>(lpBuf);
    while (nCount > 0) {
        DWORD nWritten = 0;
        if (!InternetWriteFile(m_hInternet, pIn, nCount, &nWritten))
            AfxThrowInternetException(m_pConnection ? m_pConnection->GetContext() : 0);
        if (nWritten == 0)
            AfxThrowInternetException(m_pConnection ? m_pConnection->GetContext() : 0,
                                      ERROR_INTERNET_CONNECTION_ABORTED);
        pIn += nWritten;
        nCount -= nWritten;
        m_nPosition += nWritten;
    }
}

BOOL CInternetFile::NextByte(char& ch)
{
    if (m_nLineStart == m_nLineEnd) {
        DWORD nRead = 0;
        if (!InternetReadFile(m_hInternet, m_lineBuffer, sizeof m_lineBuffer, &nRead))
            AfxThrowInternetException(m_pConnection ? m_pConnection->GetContext() : 0);
        m_nLineStart = 0;
        m_nLineEnd = nRead;
        if (nRead == 0)
            return FALSE;
    }
    ch = static_cast<char>(m_lineBuffer[m_nLineStart++]);
    ++m_nPosition;
    return TRUE;
}

LPTSTR CInternetFile::ReadString(LPTSTR pstr, UINT nMax)
{
    if (pstr == NULL || nMax == 0)
        return NULL;
    UINT nLength = 0;
    char ch = 0;
    while (nLength + 1 < nMax && NextByte(ch)) {
        pstr[nLength++] = ch;
        if (ch == '\n')
            break;
    }
    pstr[nLength] = '\0';
    return nLength > 0 ? pstr : NULL;
}

BOOL CInternetFile::ReadString(CString& rString)
{
    rString.Empty();
    char ch = 0;
    BOOL bAny = FALSE;
    while (NextByte(ch)) {
        bAny = TRUE;
        if (ch == '\n')
            break;
        rString += ch;
    }
    if (!rString.IsEmpty() && rString[rString.GetLength() - 1] == '\r')
        rString.Truncate(rString.GetLength() - 1);
    return bAny;
}

void CInternetFile::WriteString(LPCTSTR pstr)
{
    Write(pstr, static_cast<UINT>(lstrlenA(pstr)));
}

ULONGLONG CInternetFile::GetLength() const
{
    DWORD dwHigh = 0;
    DWORD dwLow = FtpGetFileSize(m_hInternet, &dwHigh);
    if (dwLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return 0;
    return (static_cast<ULONGLONG>(dwHigh) << 32) | dwLow;
}

ULONGLONG CInternetFile::Seek(LONGLONG, UINT)
{
    AfxThrowNotSupportedException();
    return 0;
}

void CInternetFile::SetLength(ULONGLONG)
{
    AfxThrowNotSupportedException();
}

void CInternetFile::Close()
{
    if (m_hInternet == NULL)
        return;
    HINTERNET hFile = m_hInternet;
    m_hInternet = NULL;
    // Closing a file being written ends the transfer; the server's answer comes with it.
    if (!InternetCloseHandle(hFile))
        AfxThrowInternetException(m_pConnection ? m_pConnection->GetContext() : 0);
}

void CInternetFile::Abort()
{
    if (m_hInternet != NULL) {
        InternetCloseHandle(m_hInternet);
        m_hInternet = NULL;
    }
}
