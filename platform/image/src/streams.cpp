// File and memory streams.
#include "btimage/BTCStreams.h"

#include <cstring>

// Gives files and memory blocks the same stream interface, with seek origins 1 for the start, 2
// for the current position and 3 for the end. The file stream wraps one Windows handle; the memory
// stream reads a buffer given to it or grows its own. Failed reads and writes report 0 bytes.
bool BTCFileStream::OpenRead(LPCTSTR pszPath)
{
    Close();
    m_hFile = CreateFile(pszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    return m_hFile != INVALID_HANDLE_VALUE;
}

bool BTCFileStream::Create(LPCTSTR pszPath)
{
    Close();
    m_hFile = CreateFile(pszPath, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    return m_hFile != INVALID_HANDLE_VALUE;
}

// Resetting the handle makes a second Close harmless, and OpenRead and Create count on that.
void BTCFileStream::Close()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

bool BTCFileStream::Seek(LONG nOffset, int nOrigin)
{
    DWORD nMethod = nOrigin == 2 ? FILE_CURRENT : nOrigin == 3 ? FILE_END : FILE_BEGIN;
    if (nMethod == FILE_BEGIN && nOffset < 0)
        return false;
    return SetFilePointer(m_hFile, nOffset, NULL, nMethod) != INVALID_SET_FILE_POINTER;
}

LONG BTCFileStream::Tell()
{
    return (LONG)SetFilePointer(m_hFile, 0, NULL, FILE_CURRENT);
}

LONG BTCFileStream::Size()
{
    DWORD n = GetFileSize(m_hFile, NULL);
    // A size past 0x7FFFFFFF doesn't fit a LONG and is reported as -1.
    return n == INVALID_FILE_SIZE || n > 0x7FFFFFFF ? -1 : (LONG)n;
}

DWORD BTCFileStream::Read(void* pBuffer, DWORD nCount)
{
    DWORD nRead = 0;
    if (!ReadFile(m_hFile, pBuffer, nCount, &nRead, NULL))
        return 0;
    return nRead;
}

DWORD BTCFileStream::Write(const void* pBuffer, DWORD nCount)
{
    DWORD nWritten = 0;
    if (!WriteFile(m_hFile, pBuffer, nCount, &nWritten, NULL))
        return 0;
    return nWritten;
}

bool BTCMemoryStream::Seek(LONG nOffset, int nOrigin)
{
    DWORD nSize = m_pData ? m_nSize : (DWORD)m_Own.size();
    // The sum is made in 64 bits so that it can't wrap before the range check. Positions past the
    // end are allowed.
    long long nBase = nOrigin == 2 ? m_nPos : nOrigin == 3 ? nSize : 0;
    long long nNew = nBase + nOffset;
    if (nNew < 0 || nNew > 0x7FFFFFFF)
        return false;
    m_nPos = (DWORD)nNew;
    return true;
}

DWORD BTCMemoryStream::Read(void* pBuffer, DWORD nCount)
{
    const BYTE* pData = m_pData ? m_pData : (m_Own.empty() ? NULL : &m_Own[0]);
    DWORD nSize = m_pData ? m_nSize : (DWORD)m_Own.size();
    if (!pData || m_nPos >= nSize)
        return 0;
    // With 10 bytes, position 7 and a request for 5, the 3 remaining bytes are returned.
    DWORD n = nSize - m_nPos < nCount ? nSize - m_nPos : nCount;
    memcpy(pBuffer, pData + m_nPos, n);
    m_nPos += n;
    return n;
}

DWORD BTCMemoryStream::Write(const void* pBuffer, DWORD nCount)
{
    // A buffer given from outside is read-only.
    if (m_pData)
        return 0;
    // Grows just when the write passes the end; a gap left by an earlier seek is filled with
    // zeros.
    if (m_nPos + nCount > m_Own.size())
        m_Own.resize(m_nPos + nCount);
    memcpy(&m_Own[m_nPos], pBuffer, nCount);
    m_nPos += nCount;
    m_nSize = (DWORD)m_Own.size();
    return nCount;
}

bool ReadWholeStream(BTIStream* pStream, std::vector<BYTE>& data, DWORD nLimit)
{
    LONG nSize = pStream->Size();
    // The limit is tested before the buffer is allocated.
    if (nSize < 0 || (DWORD)nSize > nLimit || !pStream->Seek(0, 1))
        return false;
    data.resize(nSize);
    // An empty stream succeeds without touching data[0], which doesn't exist then.
    return nSize == 0 || pStream->Read(&data[0], nSize) == (DWORD)nSize;
}
