// The internet session and the internet exception.
#include <afxinet.h>

IMPLEMENT_DYNAMIC(CInternetException, CException)
IMPLEMENT_DYNAMIC(CInternetSession, CObject)

namespace
{

// Texts of the commonest WinInet errors, for systems whose WinInet has no message table.
struct ErrorText {
    DWORD dwError;
    const char* pszText;
};

const ErrorText INTERNET_ERROR_TEXTS[] = {
    {ERROR_INTERNET_TIMEOUT, "The operation timed out."},
    {ERROR_INTERNET_EXTENDED_ERROR, "The server returned extended information."},
    {ERROR_INTERNET_INVALID_URL, "The URL is invalid."},
    {ERROR_INTERNET_NAME_NOT_RESOLVED, "The server name or address could not be resolved."},
    {ERROR_INTERNET_INCORRECT_USER_NAME, "The request to connect and log on to an FTP server could not be completed "
                                         "because the supplied user name is incorrect."},
    {ERROR_INTERNET_INCORRECT_PASSWORD, "The request to connect and log on to an FTP server could not be completed "
                                        "because the supplied password is incorrect."},
    {ERROR_INTERNET_LOGIN_FAILURE, "The request to connect to and log on to an FTP server failed."},
    {ERROR_INTERNET_CANNOT_CONNECT, "The attempt to connect to the server failed."},
    {ERROR_INTERNET_CONNECTION_ABORTED, "The connection with the server has been terminated."},
    {ERROR_INTERNET_CONNECTION_RESET, "The connection with the server has been reset."},
    {ERROR_FTP_TRANSFER_IN_PROGRESS, "The requested operation cannot be made on the FTP session handle because an "
                                     "operation is already in progress."},
    {ERROR_FTP_DROPPED, "The FTP operation was not completed because the session was aborted."},
};

} // namespace

CInternetException::CInternetException(DWORD dwError) : m_dwError(dwError), m_dwContext(0) {}

BOOL CInternetException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    char szText[512] = "";
    DWORD nText = 0;
    if (m_dwError >= INTERNET_ERROR_BASE && m_dwError <= INTERNET_ERROR_LAST)
        nText = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                               GetModuleHandleA("wininet.dll"), m_dwError, 0, szText, sizeof szText, NULL);
    if (nText == 0)
        nText = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, m_dwError, 0, szText,
                               sizeof szText, NULL);
    CString strText;
    for (const ErrorText& entry : INTERNET_ERROR_TEXTS) {
        if (nText == 0 && entry.dwError == m_dwError) {
            lstrcpynA(szText, entry.pszText, sizeof szText);
            nText = 1;
        }
    }
    if (nText == 0)
        strText.Format("Internet error %lu.", static_cast<unsigned long>(m_dwError));
    else
        strText = CString(szText).TrimRight();
    if (!m_strResponse.IsEmpty())
        strText += "\r\n" + CString(m_strResponse).TrimRight();
    return CopyMessage(strText, lpszError, nMaxError);
}

void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    if (dwError == 0)
        dwError = GetLastError();
    CInternetException* pException = new CInternetException(dwError);
    pException->m_dwContext = dwContext;
    if (dwError == ERROR_INTERNET_EXTENDED_ERROR) {
        DWORD dwResponseError = 0;
        char szResponse[1024] = "";
        DWORD nResponse = sizeof szResponse;
        if (InternetGetLastResponseInfoA(&dwResponseError, szResponse, &nResponse))
            pException->m_strResponse = CString(szResponse, static_cast<int>(nResponse));
    }
    throw pException;
}

CInternetSession::CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCTSTR pstrProxyName,
                                   LPCTSTR pstrProxyBypass, DWORD dwFlags)
    : m_hSession(NULL), m_dwContext(dwContext)
{
    if (pstrAgent == NULL)
        pstrAgent = AfxGetAppName();
    m_hSession = InternetOpenA(pstrAgent, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    if (m_hSession == NULL)
        AfxThrowInternetException(m_dwContext);
}

CInternetSession::~CInternetSession()
{
    Close();
}

void CInternetSession::Close()
{
    if (m_hSession != NULL) {
        InternetCloseHandle(m_hSession);
        m_hSession = NULL;
    }
}

CFtpConnection* CInternetSession::GetFtpConnection(LPCTSTR pstrServer, LPCTSTR pstrUserName, LPCTSTR pstrPassword,
                                                   INTERNET_PORT nPort, BOOL bPassive)
{
    return new CFtpConnection(this, pstrServer, pstrUserName, pstrPassword, m_dwContext, nPort, bPassive);
}

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue, DWORD)
{
    return InternetSetOptionA(m_hSession, dwOption, &dwValue, sizeof dwValue);
}

BOOL CInternetSession::QueryOption(DWORD dwOption, DWORD& dwValue) const
{
    DWORD nSize = sizeof dwValue;
    return InternetQueryOptionA(m_hSession, dwOption, &dwValue, &nSize);
}
