// Internet addresses split into service, server, object and port.
#include <afxinet.h>

namespace
{

struct Scheme {
    const char* pszName;
    DWORD dwService;
    INTERNET_PORT nPort;
};

// A port of 0 means the scheme has no default here: the caller gets 0 unless the address names a
// port.
const Scheme SCHEMES[] = {
    {"ftp", AFX_INET_SERVICE_FTP, INTERNET_DEFAULT_FTP_PORT},
    {"http", AFX_INET_SERVICE_HTTP, INTERNET_DEFAULT_HTTP_PORT},
    {"https", AFX_INET_SERVICE_HTTPS, INTERNET_DEFAULT_HTTPS_PORT},
    {"gopher", AFX_INET_SERVICE_GOPHER, INTERNET_DEFAULT_GOPHER_PORT},
    {"file", AFX_INET_SERVICE_FILE, 0},
    {"mailto", AFX_INET_SERVICE_MAILTO, 0},
    {"news", AFX_INET_SERVICE_NEWS, 0},
    {"nntp", AFX_INET_SERVICE_NNTP, 119},
    {"telnet", AFX_INET_SERVICE_TELNET, 23},
    {"wais", AFX_INET_SERVICE_WAIS, 0},
    {"mid", AFX_INET_SERVICE_MID, 0},
    {"cid", AFX_INET_SERVICE_CID, 0},
    {"prospero", AFX_INET_SERVICE_PROSPERO, 0},
    {"afs", AFX_INET_SERVICE_AFS, 0},
};

// -1 marks a character that is no hexadecimal digit, so that it stays distinct from the digit 0.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// %XX escapes decoded; a "%" without two hexadecimal digits stays as it is.
CString Unescape(const CString& strText)
{
    CString strOut;
    int nLength = strText.GetLength();
    for (int i = 0; i < nLength; ++i) {
        char ch = strText[i];
        // Both digits must lie inside the string, so a "%4" at the very end is copied as it
        // stands.
        if (ch == '%' && i + 2 < nLength) {
            int nHigh = HexDigit(strText[i + 1]);
            int nLow = HexDigit(strText[i + 2]);
            if (nHigh >= 0 && nLow >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, an "A". The result is not scanned again: "%2541"
                // becomes "%41".
                strOut += static_cast<char>(nHigh * 16 + nLow);
                i += 2;
                continue;
            }
        }
        strOut += ch;
    }
    return strOut;
}

BOOL ParsePort(const CString& strPort, INTERNET_PORT& nPort)
{
    // At most five digits keeps nValue at 99999 or below, so the sum cannot overflow before the
    // range check.
    if (strPort.IsEmpty() || strPort.GetLength() > 5)
        return FALSE;
    long nValue = 0;
    for (int i = 0; i < strPort.GetLength(); ++i) {
        if (strPort[i] < '0' || strPort[i] > '9')
            return FALSE;
        nValue = nValue * 10 + (strPort[i] - '0');
    }
    if (nValue < 1 || nValue > 65535)
        return FALSE;
    nPort = static_cast<INTERNET_PORT>(nValue);
    return TRUE;
}

} // namespace

BOOL AFXAPI AfxParseURLEx(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                          INTERNET_PORT& nPort, CString& strUsername, CString& strPassword)
{
    dwServiceType = AFX_INET_SERVICE_UNK;
    strServer.Empty();
    strObject.Empty();
    strUsername.Empty();
    strPassword.Empty();
    nPort = 0;
    if (pstrURL == NULL)
        return FALSE;
    CString strURL = CString(pstrURL).Trim();
    int nSchemeEnd = strURL.Find("://");
    // Refuses an address without "://" (-1) as well as one with nothing before it (0).
    if (nSchemeEnd <= 0)
        return FALSE;
    CString strScheme = strURL.Left(nSchemeEnd);
    DWORD dwService = AFX_INET_SERVICE_UNK;
    INTERNET_PORT nDefaultPort = 0;
    for (const Scheme& scheme : SCHEMES) {
        if (strScheme.CompareNoCase(scheme.pszName) == 0) {
            dwService = scheme.dwService;
            nDefaultPort = scheme.nPort;
        }
    }
    if (dwService == AFX_INET_SERVICE_UNK)
        return FALSE;

    CString strRest = strURL.Mid(nSchemeEnd + 3);
    int nSlash = strRest.Find('/');
    CString strAuthority = nSlash < 0 ? strRest : strRest.Left(nSlash);
    CString strPath = nSlash < 0 ? CString("/") : strRest.Mid(nSlash);

    // user[:password]@ before the server; the last "@" ends it (a password may hold one).
    int nAt = strAuthority.ReverseFind('@');
    if (nAt >= 0) {
        CString strUser = strAuthority.Left(nAt);
        strAuthority = strAuthority.Mid(nAt + 1);
        // The first colon ends the user name, so a password may hold more of them. The cut comes
        // before the decoding, which lets "%3A" put a colon into the name.
        int nColon = strUser.Find(':');
        strUsername = Unescape(nColon < 0 ? strUser : strUser.Left(nColon));
        if (nColon >= 0)
            strPassword = Unescape(strUser.Mid(nColon + 1));
    }
    INTERNET_PORT nGivenPort = nDefaultPort;
    int nColon = strAuthority.ReverseFind(':');
    if (nColon >= 0) {
        // A colon with no digits after it ("server:") fails here too, because ParsePort refuses an
        // empty string.
        if (!ParsePort(strAuthority.Mid(nColon + 1), nGivenPort))
            return FALSE;
        strAuthority = strAuthority.Left(nColon);
    }
    if (strAuthority.IsEmpty())
        return FALSE;

    dwServiceType = dwService;
    strServer = strAuthority;
    // Only the object is decoded; the server is stored as written.
    strObject = Unescape(strPath);
    nPort = nGivenPort;
    return TRUE;
}

BOOL AFXAPI AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                        INTERNET_PORT& nPort)
{
    CString strUsername, strPassword;
    return AfxParseURLEx(pstrURL, dwServiceType, strServer, strObject, nPort, strUsername, strPassword);
}
