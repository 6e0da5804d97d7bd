// The internet classes over WinInet (FTP):
//
//   CInternetSession session("agent");                 // InternetOpen
//   CFtpConnection* pFtp = session.GetFtpConnection(host, user, password, port);
//   pFtp->SetCurrentDirectory("/pub");
//   CInternetFile* pFile = pFtp->OpenFile("a.txt", GENERIC_WRITE, FTP_TRANSFER_TYPE_ASCII);
//   pFile->Write(data, n); pFile->Close(); delete pFile;
//   delete pFtp;                                        // closes the connection
//
// Opening a session, a connection or a remote file, and reading or writing one, throw
// CInternetException* when WinInet fails; the BOOL members (folders, removing, renaming,
// searching) answer FALSE and leave the reason in GetLastError. WinInet serves one transfer
// or search at a time on an FTP connection: close a remote file or a search (CFtpFileFind)
// before the next command.
#pragma once
#include <windows.h>
#include <wininet.h>

#include "except.h"
#include "filefind.h"
#include "stdiofile.h"

// Service types that AfxParseURL reports.
#define AFX_INET_SERVICE_FTP INTERNET_SERVICE_FTP
#define AFX_INET_SERVICE_HTTP INTERNET_SERVICE_HTTP
#define AFX_INET_SERVICE_GOPHER INTERNET_SERVICE_GOPHER
#define AFX_INET_SERVICE_FILE 0x0004
#define AFX_INET_SERVICE_MAILTO 0x0005
#define AFX_INET_SERVICE_MID 0x0006
#define AFX_INET_SERVICE_CID 0x0007
#define AFX_INET_SERVICE_NEWS 0x0008
#define AFX_INET_SERVICE_NNTP 0x0009
#define AFX_INET_SERVICE_PROSPERO 0x000A
#define AFX_INET_SERVICE_TELNET 0x000B
#define AFX_INET_SERVICE_WAIS 0x000C
#define AFX_INET_SERVICE_AFS 0x000D
#define AFX_INET_SERVICE_HTTPS 0x000E
#define AFX_INET_SERVICE_UNK 0x1000

class CFtpConnection;

// A failed WinInet call: its error code, and the server's last response when WinInet had
// one to tell (ERROR_INTERNET_EXTENDED_ERROR), taken when the exception was made.
class CInternetException : public CException
{
    DECLARE_DYNAMIC(CInternetException)
public:
    explicit CInternetException(DWORD dwError);

    DWORD m_dwError;
    DWORD_PTR m_dwContext;
    CString m_strResponse;

    // WinInet's text of the error (the system's for other codes), followed by the server's
    // response when there is one.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;
};

// Throws a CInternetException* with the error code (0: the thread's last error).
[[noreturn]] void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);

class CInternetSession : public CObject
{
    DECLARE_DYNAMIC(CInternetSession)
public:
    // The agent name defaults to the application's name. Throws when WinInet refuses.
    explicit CInternetSession(LPCTSTR pstrAgent = NULL, DWORD_PTR dwContext = 1,
                              DWORD dwAccessType = PRE_CONFIG_INTERNET_ACCESS, LPCTSTR pstrProxyName = NULL,
                              LPCTSTR pstrProxyBypass = NULL, DWORD dwFlags = 0);
    ~CInternetSession() override;

    // Connects and logs in (port 0: the FTP port); the caller deletes the connection, and
    // deletes or closes it before the session. Throws when there is no connection.
    CFtpConnection* GetFtpConnection(LPCTSTR pstrServer, LPCTSTR pstrUserName = NULL, LPCTSTR pstrPassword = NULL,
                                     INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, BOOL bPassive = FALSE);

    BOOL SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags = 0);
    BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;
    virtual void Close();

    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hSession; }

protected:
    HINTERNET m_hSession;
    DWORD_PTR m_dwContext;

private:
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;
};

class CInternetConnection : public CObject
{
    DECLARE_DYNAMIC(CInternetConnection)
public:
    CInternetConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort, DWORD_PTR dwContext);
    ~CInternetConnection() override;

    virtual void Close();
    CInternetSession* GetSession() const { return m_pSession; }
    CString GetServerName() const { return m_strServerName; }
    INTERNET_PORT GetPort() const { return m_nPort; }
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hConnection; }

protected:
    HINTERNET m_hConnection;
    CInternetSession* m_pSession;
    CString m_strServerName;
    INTERNET_PORT m_nPort;
    DWORD_PTR m_dwContext;

private:
    CInternetConnection(const CInternetConnection&) = delete;
    CInternetConnection& operator=(const CInternetConnection&) = delete;
};

class CInternetFile;

class CFtpConnection : public CInternetConnection
{
    DECLARE_DYNAMIC(CFtpConnection)
public:
    // Connects and logs in; throws CInternetException* when that fails.
    CFtpConnection(CInternetSession* pSession, LPCTSTR pstrServer, LPCTSTR pstrUserName = NULL,
                   LPCTSTR pstrPassword = NULL, DWORD_PTR dwContext = 0,
                   INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, BOOL bPassive = FALSE);
    ~CFtpConnection() override;

    BOOL SetCurrentDirectory(LPCTSTR pstrDirName);
    BOOL GetCurrentDirectory(CString& strDirName) const;
    BOOL CreateDirectory(LPCTSTR pstrDirName);
    BOOL RemoveDirectory(LPCTSTR pstrDirName);
    BOOL Remove(LPCTSTR pstrFileName);
    BOOL Rename(LPCTSTR pstrExisting, LPCTSTR pstrNew);

    // The remote file for reading (GENERIC_READ) or writing (GENERIC_WRITE), in the transfer
    // type of dwFlags (FTP_TRANSFER_TYPE_ASCII or _BINARY); the caller deletes it. Throws.
    CInternetFile* OpenFile(LPCTSTR pstrFileName, DWORD dwAccess = GENERIC_READ,
                            DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY, DWORD_PTR dwContext = 1);
    BOOL PutFile(LPCTSTR pstrLocalFile, LPCTSTR pstrRemoteFile, DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY,
                 DWORD_PTR dwContext = 1);
    BOOL GetFile(LPCTSTR pstrRemoteFile, LPCTSTR pstrLocalFile, BOOL bFailIfExists = TRUE,
                 DWORD dwAttributes = FILE_ATTRIBUTE_NORMAL, DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY,
                 DWORD_PTR dwContext = 1);
};

// A remote file opened by a connection. Reads and writes go straight to WinInet; Read gives
// fewer bytes than asked only at the end. Failures throw CInternetException*; Close throws
// when the transfer could not be finished, Abort never.
class CInternetFile : public CStdioFile
{
    DECLARE_DYNAMIC(CInternetFile)
public:
    CInternetFile(HINTERNET hFile, LPCTSTR pstrFileName, CInternetConnection* pConnection, BOOL bReadMode);
    ~CInternetFile() override;

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Lines end with "\n" (a "\r" before it is dropped in the CString form).
    LPTSTR ReadString(LPTSTR pstr, UINT nMax) override;
    BOOL ReadString(CString& rString) override;
    void WriteString(LPCTSTR pstr) override;

    ULONGLONG GetLength() const override; // a remote FTP file's size as WinInet tells it (Wine: 0)
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override; // not supported: throws
    void SetLength(ULONGLONG dwNewLen) override;        // not supported: throws
    void Flush() override {}
    void Close() override;
    void Abort() override;

    CInternetConnection* GetConnection() const { return m_pConnection; }
    operator HINTERNET() const { return m_hInternet; }

protected:
    // One byte of a line; FALSE at the end.
    BOOL NextByte(char& ch);

    HINTERNET m_hInternet; // the file's own handle (CFile's m_hFile stays unused)
    CInternetConnection* m_pConnection;
    BOOL m_bReadMode;
    ULONGLONG m_nPosition;
    BYTE m_lineBuffer[512]; // read ahead by the line readers only
    UINT m_nLineStart;
    UINT m_nLineEnd;
};

// The files of an FTP folder that match a name or pattern (NULL: all):
//   CFtpFileFind find(pFtp); BOOL bMore = find.FindFile("*.swf");
//   while (bMore) { bMore = find.FindNextFile(); ... find.GetFileName() ... }
class CFtpFileFind : public CFileFind
{
    DECLARE_DYNAMIC(CFtpFileFind)
public:
    explicit CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext = 1);
    ~CFtpFileFind() override;

    // dwFlags: INTERNET_FLAG_RELOAD asks the server instead of the cache.
    BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwFlags = INTERNET_FLAG_RELOAD) override;
    BOOL FindNextFile() override;
    // "ftp://server[:port]/folder/name" of the file found last.
    CString GetFileURL() const;

protected:
    void CloseContext() override;

    CFtpConnection* m_pConnection;
    DWORD_PTR m_dwContext;
};

// Splits an address "scheme://[user[:password]@]server[:port][/object]": the service, the
// server, the object (the path from its "/", "/" when there is none, %XX escapes decoded)
// and the port (the scheme's own when none is given). FALSE, with AFX_INET_SERVICE_UNK, for
// a text without "://", an empty server or a port that is not a number from 1 to 65535.
BOOL AFXAPI AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                        INTERNET_PORT& nPort);
BOOL AFXAPI AfxParseURLEx(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                          INTERNET_PORT& nPort, CString& strUsername, CString& strPassword);
