// FtpSessionList.cpp: the saved FTP connections as text, with their passwords protected.
#include "FtpSessionList.h"

#include "HexCoding.h"
#include "dbg_util.h"

#include <windows.h>
#include <wincrypt.h>

#include <ctype.h>

namespace
{

// The marker of a protected password: a control character first, so that no typed
// password looks like it.
const char PROTECTED_MARKER[] = "\x01KVDP1:";
const int PROTECTED_MARKER_LENGTH = sizeof PROTECTED_MARKER - 1;

// The data protection's extra entropy: ties the blobs to this use, not a secret.
const char PROTECTION_ENTROPY[] = "Kestrova FTP session password";

DATA_BLOB EntropyBlob()
{
    DATA_BLOB entropy;
    entropy.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(PROTECTION_ENTROPY));
    entropy.cbData = sizeof PROTECTION_ENTROPY - 1;
    return entropy;
}

BOOL IsHexText(LPCTSTR pszText, size_t nLength)
{
    if (nLength % 2)
        return FALSE;
    for (size_t i = 0; i < nLength; ++i) {
        if (!isxdigit(static_cast<unsigned char>(pszText[i])))
            return FALSE;
    }
    return TRUE;
}

void ReadSessions(BYTE* pData, UINT nBytes, FtpSessionArray& sessions)
{
    CMemFile file(pData, nBytes);
    CArchive ar(&file, CArchive::load);
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i) {
        FtpSessionRecord record;
        CString strStored;
        ar >> record.strName >> record.strFtpPath >> record.strHttpPath >> record.strUser >> strStored;
        if (!UnprotectFtpPassword(strStored, record.strPassword))
            DbgTrace(1, "  Error: the password of session '%s' cannot be read by this user", (LPCTSTR)record.strName);
        sessions.Add(record);
    }
}

} // namespace

BOOL IsProtectedFtpPassword(const CString& strStored)
{
    return strStored.Left(PROTECTED_MARKER_LENGTH) == PROTECTED_MARKER;
}

CString ProtectFtpPassword(const CString& strPassword)
{
    if (strPassword.IsEmpty())
        return CString();
    DATA_BLOB in, out = {}, entropy = EntropyBlob();
    in.pbData = reinterpret_cast<BYTE*>(const_cast<LPTSTR>(static_cast<LPCTSTR>(strPassword)));
    in.cbData = static_cast<DWORD>(strPassword.GetLength());
    if (!CryptProtectData(&in, L"FTP session", &entropy, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        DbgTrace(1, "  Error: a password could not be protected, it is not kept, err=0x%08x",
                 static_cast<unsigned>(GetLastError()));
        return CString();
    }
    CString strHex;
    BinToHex(strHex, out.pbData, out.cbData);
    LocalFree(out.pbData);
    return PROTECTED_MARKER + strHex;
}

BOOL UnprotectFtpPassword(const CString& strStored, CString& strPassword)
{
    strPassword.Empty();
    if (!IsProtectedFtpPassword(strStored)) {
        strPassword = strStored; // an older list's plain password
        return TRUE;
    }
    CString strHex = strStored.Mid(PROTECTED_MARKER_LENGTH);
    BYTE* pBlob = NULL;
    UINT nBlob = 0;
    if (strHex.IsEmpty() || !IsHexText(strHex, strHex.GetLength()) || !HexToBin(strHex, pBlob, nBlob))
        return FALSE;
    DATA_BLOB in, out = {}, entropy = EntropyBlob();
    in.pbData = pBlob;
    in.cbData = nBlob;
    BOOL bOk = CryptUnprotectData(&in, NULL, &entropy, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out);
    delete[] pBlob;
    if (!bOk)
        return FALSE;
    strPassword = CString(reinterpret_cast<LPCSTR>(out.pbData), static_cast<int>(out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return TRUE;
}

BOOL ReadFtpSessionList(LPCTSTR pszText, FtpSessionArray& sessions)
{
    DbgTrace(3, "[ReadFtpSessionList]");
    sessions.RemoveAll();
    size_t nLength = pszText ? strlen(pszText) : 0;
    if (nLength == 0)
        return TRUE;
    BYTE* pData = NULL;
    UINT nBytes = 0;
    if (!IsHexText(pszText, nLength) || !HexToBin(pszText, pData, nBytes)) {
        DbgTrace(1, "  Error: the stored session list is not hexadecimal text, no session is read");
        return FALSE;
    }
    BOOL bOk = TRUE;
    try {
        ReadSessions(pData, nBytes, sessions);
    } catch (CException* e) {
        DbgTrace(1, "  Error: the stored session list is damaged, no session is read");
        e->Delete();
        sessions.RemoveAll();
        bOk = FALSE;
    }
    delete[] pData;
    DbgTrace(4, "  Sessions: %d", static_cast<int>(sessions.GetSize()));
    return bOk;
}

CString WriteFtpSessionList(const FtpSessionArray& sessions)
{
    DbgTrace(3, "[WriteFtpSessionList]: Sessions=%d", static_cast<int>(sessions.GetSize()));
    if (sessions.GetSize() == 0)
        return CString();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<int>(sessions.GetSize());
        for (INT_PTR i = 0; i < sessions.GetSize(); ++i) {
            const FtpSessionRecord& record = sessions[i];
            ar << record.strName << record.strFtpPath << record.strHttpPath << record.strUser
               << ProtectFtpPassword(record.strPassword);
        }
        ar.Close();
    }
    UINT nBytes = static_cast<UINT>(file.GetLength());
    BYTE* pData = file.Detach();
    CString strText;
    BinToHex(strText, pData, nBytes);
    free(pData);
    return strText;
}
