// CArchive: the buffer between the serialised values and the file.
#include <afx.h>
#include <string.h>

#include "archmaps.h"

// Moves bytes between callers and a CFile through one buffer, in a single direction fixed by the
// mode. When storing, the bytes before m_lpBufCur wait to be written and m_lpBufMax is the
// buffer's end; when loading, the bytes from m_lpBufCur to m_lpBufMax are read but not yet
// consumed. Loading therefore starts with the two equal, which makes the first Read fetch data.
// Close flushes and detaches the file, while Abort detaches it without flushing; neither closes
// the CFile, which stays the caller's.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_nMode(nMode), m_pFile(pFile), m_nObjectSchema(static_cast<UINT>(-1)), m_nObjectDepth(0),
      m_pMaps(NULL)
{
    ASSERT(pFile != NULL);
    if (pFile != NULL)
        m_strFileName = pFile->GetFilePath();
    if (nBufSize < 128)
        nBufSize = 128;
    m_nBufSize = static_cast<UINT>(nBufSize);
    m_bUserBuf = lpBuf != NULL;
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufMax = m_lpBufStart + m_nBufSize;
    m_lpBufCur = IsLoading() ? m_lpBufMax : m_lpBufStart;
}

CArchive::~CArchive()
{
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) { // a destructor does not throw; Close first to see errors
            e->Delete();
        }
    }
    // If Close threw, the file is still attached; this detaches it before the buffer goes.
    Abort();
    // A buffer passed to the constructor belongs to the caller and is not freed here.
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
    delete m_pMaps;
}

UINT CArchive::GetObjectSchema()
{
    // Reading the schema also resets it, so a second call gets (UINT)-1. A Serialize that needs
    // the value more than once must keep it in a variable.
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

void CArchive::CheckMode(BOOL bLoading) const
{
    if (bLoading && !IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (!bLoading && !IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckMode(TRUE);
    BYTE* pDest = static_cast<BYTE*>(lpBuf);
    UINT nLeft = nMax;
    while (nLeft > 0) {
        UINT nBuffered = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (nBuffered == 0) {
            if (m_pFile == NULL)
                break;
            // Only whole multiples of the buffer size bypass the buffer. With a 128-byte buffer
            // that is empty, a 300-byte request reads 256 bytes directly, then refills the buffer
            // and copies the last 44.
            if (nLeft >= m_nBufSize) {
                // A long read goes to its destination directly.
                UINT nRead = m_pFile->Read(pDest, nLeft - nLeft % m_nBufSize);
                if (nRead == 0)
                    break;
                pDest += nRead;
                nLeft -= nRead;
                continue;
            }
            UINT nRead = m_pFile->Read(m_lpBufStart, m_nBufSize);
            m_lpBufCur = m_lpBufStart;
            m_lpBufMax = m_lpBufStart + nRead;
            if (nRead == 0)
                break;
            continue;
        }
        UINT nCopy = nBuffered < nLeft ? nBuffered : nLeft;
        memcpy(pDest, m_lpBufCur, nCopy);
        m_lpBufCur += nCopy;
        pDest += nCopy;
        nLeft -= nCopy;
    }
    // A count below nMax means that the file ended early or is detached. EnsureRead turns that
    // into an exception.
    return nMax - nLeft;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckMode(FALSE);
    const BYTE* pSrc = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        UINT nRoom = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (nRoom == 0) {
            // The buffered bytes must reach the file before any direct write, or the output would
            // be out of order. Flushing also makes room for the next pass.
            Flush();
            if (nMax >= m_nBufSize) {
                // A long write goes to the file directly.
                UINT nDirect = nMax - nMax % m_nBufSize;
                m_pFile->Write(pSrc, nDirect);
                pSrc += nDirect;
                nMax -= nDirect;
            }
            continue;
        }
        UINT nCopy = nRoom < nMax ? nRoom : nMax;
        memcpy(m_lpBufCur, pSrc, nCopy);
        m_lpBufCur += nCopy;
        pSrc += nCopy;
        nMax -= nCopy;
    }
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsStoring()) {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, static_cast<UINT>(m_lpBufCur - m_lpBufStart));
        m_lpBufCur = m_lpBufStart;
    } else {
        // The file is ahead of the reader by the unread bytes. Stepping back over them puts its
        // position where the archive's reader stands; the buffer is then marked empty so they are
        // not delivered twice.
        if (m_lpBufMax != m_lpBufCur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax;
    }
}

// Keeps the unread bytes and requires nBytesNeeded more on top of them: with 3 unread and 5
// needed, 8 must be present afterwards. The total has to fit in the buffer, because the loop stops
// when it is full and a shortfall throws endOfFile.
void CArchive::FillBuffer(UINT nBytesNeeded)
{
    CheckMode(TRUE);
    UINT nUnused = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    // The unread tail may overlap its new place at the start, which memmove allows and memcpy does
    // not.
    if (nUnused > 0)
        memmove(m_lpBufStart, m_lpBufCur, nUnused);
    UINT nHave = nUnused;
    while (m_pFile != NULL && nHave < nUnused + nBytesNeeded && nHave < m_nBufSize) {
        UINT nRead = m_pFile->Read(m_lpBufStart + nHave, m_nBufSize - nHave);
        if (nRead == 0)
            break;
        nHave += nRead;
    }
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nHave;
    if (nHave < nUnused + nBytesNeeded)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Close()
{
    // If the flush throws, m_pFile stays set and the exception reaches the caller.
    Flush();
    m_pFile = NULL;
}

void CArchive::Abort()
{
    m_pFile = NULL;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF is reserved as the escape: 65534 takes one WORD, while 65535 takes the escape and a
    // DWORD, six bytes in all. ReadCount must use the same limit.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        *this << static_cast<DWORD>(dwCount);
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

CArchive& AFXAPI operator<<(CArchive& ar, SIZE size)
{
    // Stored as the structure's memory image, so the layout of SIZE is part of the file format;
    // the same holds for POINT and RECT.
    ar.Write(&size, sizeof(size));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, POINT point)
{
    ar.Write(&point, sizeof(point));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    ar.Write(&rect, sizeof(rect));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size)
{
    // EnsureRead throws on a short read, so a truncated file does not pass for a complete value.
    ar.EnsureRead(&size, sizeof(size));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, POINT& point)
{
    ar.EnsureRead(&point, sizeof(point));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    ar.EnsureRead(&rect, sizeof(rect));
    return ar;
}
