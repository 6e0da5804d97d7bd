// Internet addresses split into service, server, object, port and the user's part.
#include <afxinet.h>
#include <gtest/gtest.h>

namespace
{

struct UrlCase {
    const char* pszUrl;
    BOOL bOk;
    DWORD dwService;
    const char* pszServer;
    const char* pszObject;
    INTERNET_PORT nPort;
    const char* pszUser;
    const char* pszPassword;
};

TEST(AfxParseURL, SplitsAddressesAndRefusesWhatIsNotOne)
{
    const UrlCase CASES[] = {
        {"ftp://example.com/pub/movies/", TRUE, AFX_INET_SERVICE_FTP, "example.com", "/pub/movies/", 21, "", ""},
        {"FTP://Example.com", TRUE, AFX_INET_SERVICE_FTP, "Example.com", "/", 21, "", ""},
        {"ftp://127.0.0.1:2121/a b/%41%2fc%zz", TRUE, AFX_INET_SERVICE_FTP, "127.0.0.1", "/a b/A/c%zz", 2121, "", ""},
        {"ftp://me:p%40ss@host:21/x", TRUE, AFX_INET_SERVICE_FTP, "host", "/x", 21, "me", "p@ss"},
        {"ftp://me:a@b@host/", TRUE, AFX_INET_SERVICE_FTP, "host", "/", 21, "me", "a@b"},
        {"http://www.example.com/movies/page.html", TRUE, AFX_INET_SERVICE_HTTP, "www.example.com", "/movies/page.html",
         80, "", ""},
        {"  https://host:8443  ", TRUE, AFX_INET_SERVICE_HTTPS, "host", "/", 8443, "", ""},
        {"example.com/pub", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
        {"ftp:/example.com", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
        {"ftp:///pub", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
        {"ftp://host:/pub", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
        {"ftp://host:0/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
        {"ftp://host:65536/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
        {"ftp://host:21x/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
        {"zzz://host/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
        {"", FALSE, AFX_INET_SERVICE_UNK, "", "", 0, "", ""},
    };
    for (const UrlCase& c : CASES) {
        SCOPED_TRACE(c.pszUrl);
        DWORD dwService = 99;
        CString strServer = "old", strObject = "old", strUser = "old", strPassword = "old";
        INTERNET_PORT nPort = 7;
        EXPECT_EQ(AfxParseURLEx(c.pszUrl, dwService, strServer, strObject, nPort, strUser, strPassword), c.bOk);
        EXPECT_EQ(dwService, c.dwService);
        EXPECT_STREQ(strServer, c.pszServer);
        EXPECT_STREQ(strObject, c.pszObject);
        EXPECT_EQ(nPort, c.nPort);
        if (c.bOk) {
            EXPECT_STREQ(strUser, c.pszUser);
            EXPECT_STREQ(strPassword, c.pszPassword);
        }
        CString strServer2, strObject2;
        EXPECT_EQ(AfxParseURL(c.pszUrl, dwService, strServer2, strObject2, nPort), c.bOk);
        EXPECT_STREQ(strServer2, c.pszServer);
    }
    DWORD dwService = 0;
    CString strServer, strObject;
    INTERNET_PORT nPort = 0;
    EXPECT_FALSE(AfxParseURL(NULL, dwService, strServer, strObject, nPort));
}

TEST(CInternetException, TellsTheErrorInWordsAndKeepsTheServersAnswer)
{
    CInternetException login(ERROR_INTERNET_LOGIN_FAILURE);
    CString strText = login.GetErrorMessage();
    EXPECT_FALSE(strText.IsEmpty());
    EXPECT_EQ(strText.Find("Internet error"), -1) << (LPCTSTR)strText;
    CInternetException extended(ERROR_INTERNET_EXTENDED_ERROR);
    extended.m_strResponse = "550 No such file or directory.\r\n";
    strText = extended.GetErrorMessage();
    EXPECT_NE(strText.Find("\r\n550 No such file or directory."), -1) << (LPCTSTR)strText;
    EXPECT_EQ(strText.Right(1), ".");
    CInternetException unknown(12999);
    EXPECT_STREQ(unknown.GetErrorMessage(), "Internet error 12999.");
    try {
        SetLastError(ERROR_INTERNET_TIMEOUT);
        AfxThrowInternetException(5);
    } catch (CInternetException* e) {
        EXPECT_EQ(e->m_dwError, static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
        EXPECT_EQ(e->m_dwContext, 5u);
        e->Delete();
    }
}

} // namespace
