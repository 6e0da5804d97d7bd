// FtpSessionList.h: the FTP upload manager's saved connections and the text they are kept
// in (option FtpSessionArray).
//
// The text is lower-case hexadecimal, two digits a byte, of: the number of sessions (32
// bits, little-endian), then for each session five strings in the framework archive's
// layout (a length of 1, 3 or 7 bytes and the ANSI characters): name, FTP folder, HTTP
// folder, user name, password. No session is an empty text.
//
// Passwords are kept protected for the current Windows user (the system's data
// protection): the stored string is a marker that begins with a control character, which
// no password typed into an edit can hold, and the protected bytes in hexadecimal. A
// string without the marker is the plain password of an older list; it is read as it is
// and protected at the next save. A password is never written to the trace log.
#pragma once

#include <afx.h>
#include <afxtempl.h>

struct FtpSessionRecord {
    CString strName;
    CString strFtpPath;
    CString strHttpPath;
    CString strUser;
    CString strPassword; // in the clear, in memory only
};

typedef CArray<FtpSessionRecord, const FtpSessionRecord&> FtpSessionArray;

// The sessions of a stored text. An empty text is no session. A text that is not even-length
// hexadecimal, that ends before the count or a string it announces, or whose count is
// negative gives no session at all and FALSE; bytes after the last session are ignored.
BOOL ReadFtpSessionList(LPCTSTR pszText, FtpSessionArray& sessions);
// The text of the sessions, passwords protected; empty for none.
CString WriteFtpSessionList(const FtpSessionArray& sessions);

// The stored form of a password (empty stays empty; empty also when the system cannot
// protect it, so that it is never kept in the clear) and the password of a stored form:
// FALSE, with an empty password, for a protected form this user cannot open.
CString ProtectFtpPassword(const CString& strPassword);
BOOL UnprotectFtpPassword(const CString& strStored, CString& strPassword);
BOOL IsProtectedFtpPassword(const CString& strStored);
