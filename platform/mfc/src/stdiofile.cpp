// CStdioFile over a C run-time stream on the file's handle.
#include <afx.h>
#include <fcntl.h>
#include <io.h>
#include <string.h>

// Puts a C run-time stream on top of the handle that CFile opens, so that reading, writing and
// seeking get buffering and text translation. Opening runs from file handle to descriptor to
// stream, and closing the stream closes everything beneath it. That is why the handle is reset
// after each close: the base class must not close it a second time. Failures after opening are
// thrown as CFileException, except in the abort path that the destructor uses.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(NULL) {}

// The handle is taken from the stream, so that both parts of the object refer to the same file.
CStdioFile::CStdioFile(FILE* pOpenStream)
    : CFile(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pOpenStream)))), m_pStream(pOpenStream)
{
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pStream(NULL)
{
    CFileException e;
    // If this throws, the destructor of this class does not run; Open has by then closed whatever
    // it had opened.
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (m_pStream != NULL && m_bCloseOnDelete)
        Abort(); // a destructor does not throw
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pException)
{
    m_pStream = NULL;
    // typeText concerns only the stream, so it is taken off before the base class sees the flags.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~typeText, pException))
        return FALSE;

    // The stream's mode letter follows the open flags ("a" where the file is kept, which on a
    // handle that was not opened for appending leaves the position at the start), and "+"
    // adds the access that the letter lacks.
    char szMode[4];
    // modeCreate with modeWrite gives "wt" and with modeReadWrite "w+t"; modeReadWrite alone gives
    // "r+t" and modeWrite alone "at". Letter, "+", "b" or "t" and the end mark fill the four
    // characters exactly.
    int nMode = 0;
    if (nOpenFlags & modeCreate)
        szMode[nMode++] = (nOpenFlags & modeNoTruncate) ? 'a' : 'w';
    else if (nOpenFlags & modeWrite)
        szMode[nMode++] = 'a';
    else
        szMode[nMode++] = 'r';
    if ((szMode[0] == 'r' && (nOpenFlags & modeReadWrite)) || (szMode[0] != 'r' && !(nOpenFlags & modeWrite)))
        szMode[nMode++] = '+';
    int nFlags = _O_RDONLY | _O_TEXT;
    if (nOpenFlags & (modeWrite | modeReadWrite))
        nFlags ^= _O_RDONLY;
    if (nOpenFlags & typeBinary) {
        szMode[nMode++] = 'b';
        // Takes away the _O_TEXT set above, so that the descriptor agrees with the "b" in the
        // mode.
        nFlags ^= _O_TEXT;
    } else {
        szMode[nMode++] = 't';
    }
    szMode[nMode] = '\0';

    // On success the descriptor owns the file's handle, and closing the descriptor closes both.
    int nHandle = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), nFlags);
    if (nHandle != -1)
        m_pStream = _fdopen(nHandle, szMode);
    if (m_pStream == NULL) {
        if (pException != NULL) {
            // The error is read before the closing calls below, which could overwrite it.
            pException->m_lOsError = _doserrno;
            pException->m_cause = CFileException::OsErrorToException(_doserrno);
            pException->m_strFileName = lpszFileName;
        }
        if (nHandle != -1)
            _close(nHandle); // closes the file's handle too
        else
            CloseHandle(m_hFile);
        // The handle is closed by now; with these resets the base class destructor does not close
        // it again.
        m_hFile = hFileNull;
        m_bCloseOnDelete = FALSE;
        m_strFileName.Empty();
        return FALSE;
    }
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    LPTSTR lpszResult = fgets(lpsz, static_cast<int>(nMax), m_pStream);
    // fgets returns NULL at the end of the file as well as on an error. Only the error throws; the
    // end is reported as NULL.
    if (lpszResult == NULL && !feof(m_pStream)) {
        // Clears the stream's error mark, so that calls after the exception do not see this
        // failure again.
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
    }
    return lpszResult;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    const int nChunk = 128;
    for (;;) {
        int nLen = rString.GetLength();
        LPTSTR lpsz = rString.GetBuffer(nLen + nChunk) + nLen;
        // Reads up to 128 characters plus the terminator behind what is already there. A line of
        // 300 characters and its "\n" arrives as 128, 128 and 45, and the short piece ends the
        // loop.
        LPTSTR lpszResult = fgets(lpsz, nChunk + 1, m_pStream);
        int nRead = lpszResult == NULL ? 0 : static_cast<int>(strlen(lpsz));
        // Done before the error check, so that the string has a valid length even when the
        // exception leaves this method.
        rString.ReleaseBuffer(nLen + nRead);
        if (lpszResult == NULL && !feof(m_pStream)) {
            clearerr(m_pStream);
            AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
        }
        // A full piece may end exactly at the line's "\n"; without the last test the next line
        // would be joined to it.
        if (lpszResult == NULL || nRead < nChunk || lpsz[nRead - 1] == '\n')
            break;
    }
    int nLen = rString.GetLength();
    if (nLen != 0 && rString[nLen - 1] == '\n')
        rString.Truncate(nLen - 1);
    return nLen != 0; // an empty line still counts: it had its "\n"
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (fputs(lpsz, m_pStream) == EOF)
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    // Without this, a request for nothing would return 0 before the end of the file and look like
    // an error below.
    if (nCount == 0)
        return 0;
    UINT nRead = static_cast<UINT>(fread(lpBuf, 1, nCount, m_pStream));
    if (nRead == 0 && !feof(m_pStream)) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
    }
    // An error can also come after some bytes were read, when the check for zero does not catch
    // it.
    if (ferror(m_pStream)) {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
    }
    return nRead;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    int nOrigin = nFrom == begin ? SEEK_SET : (nFrom == end ? SEEK_END : SEEK_CUR);
    if (_fseeki64(m_pStream, lOff, nOrigin) != 0)
        AfxThrowFileException(CFileException::badSeek, _doserrno, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    // Asks the stream and not the handle, whose position differs by whatever is buffered.
    __int64 pos = _ftelli64(m_pStream);
    if (pos == -1)
        AfxThrowFileException(CFileException::invalidFile, _doserrno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::GetLength() const
{
    __int64 pos = _ftelli64(m_pStream);
    // Seeking to the end writes out pending data first, so the length includes it. The old
    // position is put back afterwards.
    if (pos == -1 || _fseeki64(m_pStream, 0, SEEK_END) != 0)
        AfxThrowFileException(CFileException::invalidFile, _doserrno, m_strFileName);
    __int64 length = _ftelli64(m_pStream);
    _fseeki64(m_pStream, pos, SEEK_SET);
    return static_cast<ULONGLONG>(length);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    // Buffered data has to reach the file first; written later, it could extend the file again.
    Flush();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush()
{
    if (m_pStream != NULL && fflush(m_pStream) != 0)
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
}

void CStdioFile::Close()
{
    int nErr = 0;
    // fclose writes the remaining buffer and can fail doing so, on a full disk for instance. The
    // stream is gone either way, so the members are reset before the exception is thrown.
    if (m_pStream != NULL)
        nErr = fclose(m_pStream); // closes the file's handle as well
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_pStream = NULL;
    // Copied because the member is emptied before the exception needs the name.
    CString strFileName = m_strFileName;
    m_strFileName.Empty();
    if (nErr != 0)
        AfxThrowFileException(CFileException::diskFull, _doserrno, strFileName);
}

void CStdioFile::Abort()
{
    // The result of fclose is ignored, so nothing is thrown. A stream that is not to be closed
    // with the object is only let go and stays open.
    if (m_pStream != NULL && m_bCloseOnDelete)
        fclose(m_pStream);
    m_hFile = hFileNull;
    m_pStream = NULL;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}
