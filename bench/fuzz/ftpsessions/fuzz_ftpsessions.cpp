// Mutation driver of the FTP upload manager's stored session list. An input that begins
// with "T" is the option's text itself (after the "T", up to a zero byte); any other input
// is the list's bytes, which the driver turns into the hexadecimal text the option holds,
// so that most mutations reach the layout rather than the digits. A list read whole must
// write out and read back the same sessions; a list refused leaves no session.
#include <afx.h>

#include <cstring>

#include "FtpSessionList.h"
#include "FuzzDriver.h"
#include "HexCoding.h"
#include "dbg_util.h"

namespace
{

bool SameSessions(const FtpSessionArray& a, const FtpSessionArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        const FtpSessionRecord &x = a[i], &y = b[i];
        if (x.strName != y.strName || x.strFtpPath != y.strFtpPath || x.strHttpPath != y.strHttpPath ||
            x.strUser != y.strUser || x.strPassword != y.strPassword)
            return false;
    }
    return true;
}

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    DbgSetTraceLevel(DBG_CRASH_CHANNEL);
    settings.nMaxSize = 8192;
    settings.tokens = {std::string("\x01\0\0\0", 4),
                       std::string("\xff\xff\xff\x7f", 4),
                       "\xff",
                       "\xff\xff\xff",
                       "\xff\xfe\xff",
                       std::string("\x01KVDP1:", 7),
                       "ftp://",
                       "http://",
                       "T"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    CString strText;
    if (nSize > 0 && pData[0] == 'T') {
        const char* pszText = reinterpret_cast<const char*>(pData + 1);
        strText = CString(pszText, static_cast<int>(strnlen(pszText, nSize - 1)));
    } else {
        BinToHex(strText, FuzzGuardedCopy(pData, nSize), static_cast<UINT>(nSize));
    }
    FtpSessionArray sessions;
    sessions.Add(FtpSessionRecord()); // a reader starts from an empty list
    BOOL bRead = ReadFtpSessionList(strText, sessions);
    FuzzCheck(bRead || sessions.GetSize() == 0, "a refused list leaves no session");
    if (!bRead)
        return;
    FuzzCheck(sessions.GetSize() <= static_cast<INT_PTR>(nSize / 5 + 1), "no more sessions than the bytes hold");
    // Protected passwords of another user read as empty ones; what was read writes out and
    // reads back the same, passwords protected.
    CString strAgain = WriteFtpSessionList(sessions);
    FuzzCheck(sessions.GetSize() > 0 || strAgain.IsEmpty(), "no session is an empty text");
    FtpSessionArray again;
    FuzzCheck(ReadFtpSessionList(strAgain, again), "a written list reads back");
    FuzzCheck(SameSessions(sessions, again), "a written list reads back the same");
}
