// Streams over a file and over memory.
#pragma once
#include <vector>

#include "BTICodec.h"

class BTCFileStream : public BTIStream
{
public:
    BTCFileStream() : m_hFile(INVALID_HANDLE_VALUE) {}
    ~BTCFileStream() override { Close(); }
    bool OpenRead(LPCTSTR pszPath);
    bool Create(LPCTSTR pszPath);
    void Close();
    bool Seek(LONG nOffset, int nOrigin) override;
    LONG Tell() override;
    LONG Size() override;
    DWORD Read(void* pBuffer, DWORD nCount) override;
    DWORD Write(const void* pBuffer, DWORD nCount) override;

private:
    HANDLE m_hFile;
};

// Reads a block it does not own, or writes into a growing block of its own.
class BTCMemoryStream : public BTIStream
{
public:
    BTCMemoryStream() : m_pData(NULL), m_nSize(0), m_nPos(0) {}
    BTCMemoryStream(const void* pData, DWORD nSize)
        : m_pData(static_cast<const BYTE*>(pData)), m_nSize(nSize), m_nPos(0)
    {
    }
    bool Seek(LONG nOffset, int nOrigin) override;
    LONG Tell() override { return (LONG)m_nPos; }
    LONG Size() override { return (LONG)m_nSize; }
    DWORD Read(void* pBuffer, DWORD nCount) override;
    DWORD Write(const void* pBuffer, DWORD nCount) override;
    const std::vector<BYTE>& Written() const { return m_Own; }

private:
    const BYTE* m_pData;
    DWORD m_nSize, m_nPos;
    std::vector<BYTE> m_Own;
};

// Reads a whole stream (at most nLimit bytes) into a block; false when larger or unreadable.
bool ReadWholeStream(BTIStream* pStream, std::vector<BYTE>& data, DWORD nLimit);
