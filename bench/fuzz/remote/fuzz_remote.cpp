// Mutation driver of the remote commands' argument: the input is the data of the
// WM_COPYDATA message, its size the size the sender gives, read as text and then as each
// command reads it (a switch, the frame rate, the screen area).
#include <afx.h>
#include <afxwin.h>

#include <cstring>

#include "FuzzDriver.h"
#include "RemoteArgs.h"

void FuzzSetUp(FuzzSettings& settings)
{
    settings.nMaxSize = 4096;
    settings.tokens = {",",          " ",           "\t",         "-",    "+",
                       "0",          "65535",       "65536",      "99",   "100",
                       "2147483647", "-2147483648", "4294967296", "0x10", "C:\\Videos\\rec.avi"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    // The bytes end where readable memory ends: a read past the size the sender gave faults.
    COPYDATASTRUCT data = {};
    data.lpData = nSize ? const_cast<uint8_t*>(FuzzGuardedCopy(pData, nSize)) : nullptr;
    data.cbData = static_cast<DWORD>(nSize);
    const CString strArgument = RemoteArgumentText(&data);

    const size_t nLength = static_cast<size_t>(strArgument.GetLength());
    FuzzCheck(nLength <= nSize && nLength <= REMOTE_MAX_ARGUMENT, "the argument lies within the message");
    FuzzCheck(nLength == strnlen(strArgument, nLength + 1), "the argument holds no zero byte");
    FuzzCheck(memcmp(static_cast<LPCTSTR>(strArgument), pData, nLength) == 0, "the argument is the message's text");

    long value = -1;
    if (ReadRemoteNumber(strArgument, 1, 99, &value))
        FuzzCheck(value >= 1 && value <= 99, "the frame rate within its range");
    if (ReadRemoteNumber(strArgument, LONG_MIN, LONG_MAX, &value))
        FuzzCheck(!CString(strArgument).Trim().IsEmpty(), "a number from text that holds one");

    long rect[4] = {-1, -1, -1, -1};
    if (ReadRemoteRect(strArgument, rect)) {
        for (long v : rect)
            FuzzCheck(v >= 0 && v <= 0xFFFF, "each value of the screen area fits 16 bits");
    } else {
        FuzzCheck(rect[0] == -1 && rect[3] == -1, "a refused screen area leaves the values alone");
    }
}
