// Exceptions: deletion, messages and the throw helpers.
#include <afxwin.h>
#include <errno.h>
#include <string.h>

// Defines the exception classes, turns system and C runtime error codes into causes, and turns
// causes into messages. A throw helper creates the object and throws it by pointer; the handler
// catches the pointer, may call ReportError, and finishes with Delete. ReportError asks
// GetErrorMessage, which simple exceptions answer with a fixed sentence and file and archive
// exceptions with a pattern filled with the file name. The memory exception is a shared static
// object, which is why deletion goes through a flag.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

void CException::Delete()
{
    // Handlers call this instead of using delete themselves: the object may be the static one from
    // AfxThrowMemoryException, whose flag is FALSE and for which this does nothing.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::CopyMessage(LPCTSTR lpszText, LPTSTR lpszError, UINT nMaxError)
{
    // With no buffer, or one without room for a terminator, there is nowhere to put text.
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // The size includes the terminator and longer text is cut: with nMaxError 4, "Out of memory."
    // arrives as "Out".
    lstrcpynA(lpszError, lpszText, static_cast<int>(nMaxError));
    return TRUE;
}

// Fallback for classes that have no text: it blanks the outputs and returns FALSE, which sends
// ReportError on to its other messages.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError > 0)
        *lpszError = '\0';
    return FALSE;
}

CString CException::GetErrorMessage() const
{
    TCHAR szMessage[1024];
    // Calls the three-argument form of the actual class. Text beyond 1023 characters is cut, and
    // an exception without a message gives an empty string.
    if (!GetErrorMessage(szMessage, _countof(szMessage)))
        return CString();
    return CString(szMessage);
}

int CException::ReportError(UINT nType, UINT nMessageID) const
{
    TCHAR szMessage[1024];
    UINT nHelpContext = 0;
    // The exception's own text comes first, then the caller's nMessageID, then a fixed sentence,
    // so the user sees a message in each case. The result is the button that AfxMessageBox
    // reports.
    if (GetErrorMessage(szMessage, _countof(szMessage), &nHelpContext))
        return AfxMessageBox(szMessage, nType, nHelpContext);
    if (nMessageID != 0)
        return AfxMessageBox(nMessageID, nType, nHelpContext);
    return AfxMessageBox(_T("No error message is available."), nType, nHelpContext);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // MessageText is supplied by the derived class, so a new simple exception just needs to
    // override that.
    return CopyMessage(MessageText(), lpszError, nMaxError);
}

LPCTSTR CMemoryException::MessageText() const
{
    return _T("Out of memory.");
}
LPCTSTR CNotSupportedException::MessageText() const
{
    return _T("The operation is not supported.");
}
LPCTSTR CInvalidArgException::MessageText() const
{
    return _T("An invalid argument was encountered.");
}
LPCTSTR CResourceException::MessageText() const
{
    return _T("A required resource was unavailable.");
}
LPCTSTR CUserException::MessageText() const
{
    return _T("The operation was stopped.");
}

namespace
{
// One row of the translation from a Windows error code to a CFileException cause.
struct OsErrorCause {
    LONG lOsError;
    int cause;
};

// Many system codes share one cause, so the cause alone does not give the code back; the exception
// carries lOsError for that. Each code appears once, so the order of the rows does not affect the
// result. A code without a row becomes genericException.
const OsErrorCause g_osErrorCauses[] = {
    {NO_ERROR, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_BAD_FORMAT, CFileException::invalidFile},
    {ERROR_INVALID_ACCESS, CFileException::accessDenied},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_NOT_SAME_DEVICE, CFileException::badPath},
    {ERROR_NO_MORE_FILES, CFileException::fileNotFound},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_BAD_UNIT, CFileException::hardIO},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_BAD_COMMAND, CFileException::hardIO},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_BAD_LENGTH, CFileException::badSeek},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_NOT_DOS_DISK, CFileException::invalidFile},
    {ERROR_SECTOR_NOT_FOUND, CFileException::badSeek},
    {ERROR_WRITE_FAULT, CFileException::accessDenied},
    {ERROR_READ_FAULT, CFileException::badSeek},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_WRONG_DISK, CFileException::badPath},
    {ERROR_SHARING_BUFFER_EXCEEDED, CFileException::tooManyOpenFiles},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_NETWORK_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_BAD_NET_NAME, CFileException::badPath},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {ERROR_CANNOT_MAKE, CFileException::accessDenied},
    {ERROR_DRIVE_LOCKED, CFileException::lockViolation},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK_ON_DEVICE, CFileException::badSeek},
    {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_LOCK_FAILED, CFileException::lockViolation},
    {ERROR_BUSY, CFileException::accessDenied},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_DIRECTORY, CFileException::badPath},
};

// Each text holds exactly one %s, which FormatCause fills with the file name. A new text must keep
// to that, because the pattern goes to a printf-style Format with a single string argument.
LPCTSTR FileCauseText(int cause)
{
    switch (cause) {
    case CFileException::none:
        return _T("No error occurred while accessing %s.");
    case CFileException::fileNotFound:
        return _T("%s was not found.");
    case CFileException::badPath:
        return _T("%s contains an invalid path.");
    case CFileException::tooManyOpenFiles:
        return _T("%s could not be opened because there are too many open files.");
    case CFileException::accessDenied:
        return _T("Access to %s was denied.");
    case CFileException::invalidFile:
        return _T("An invalid file handle was used with %s.");
    // The text names two reasons because the table maps both ERROR_CURRENT_DIRECTORY and
    // ERROR_DIR_NOT_EMPTY to this cause.
    case CFileException::removeCurrentDir:
        return _T("%s could not be removed because it is the current folder or is not empty.");
    // No row of the table leads here; the text serves exceptions thrown with this cause directly.
    case CFileException::directoryFull:
        return _T("%s could not be created because the folder is full.");
    case CFileException::badSeek:
        return _T("Seeking failed on %s.");
    case CFileException::hardIO:
        return _T("A hardware error was reported while accessing %s.");
    case CFileException::sharingViolation:
        return _T("A sharing violation occurred while accessing %s.");
    case CFileException::lockViolation:
        return _T("A locking violation occurred while accessing %s.");
    case CFileException::diskFull:
        return _T("The disk is full while accessing %s.");
    case CFileException::endOfFile:
        return _T("An attempt was made to access %s past its end.");
    // Also the text for genericException, which has no case of its own.
    default:
        return _T("An unexpected error occurred while accessing %s.");
    }
}

// Follows the same rule as FileCauseText: one %s in each text, for the archive's file name.
LPCTSTR ArchiveCauseText(int cause)
{
    switch (cause) {
    case CArchiveException::none:
        return _T("No error occurred while reading or writing %s.");
    case CArchiveException::readOnly:
        return _T("An attempt was made to write to %s while it was open for reading.");
    case CArchiveException::endOfFile:
        return _T("An unexpected end of file was found while reading %s.");
    case CArchiveException::writeOnly:
        return _T("An attempt was made to read from %s while it was open for writing.");
    // Both causes mean that the data does not have the expected structure, so they share a text.
    case CArchiveException::badIndex:
    case CArchiveException::badClass:
        return _T("%s has an unexpected format.");
    case CArchiveException::badSchema:
        return _T("%s holds an object of an unknown version.");
    case CArchiveException::bufferFull:
        return _T("The buffer of %s is full.");
    default:
        return _T("An unexpected error occurred while reading or writing %s.");
    }
}

BOOL FormatCause(LPCTSTR lpszText, const CString& strFileName, LPTSTR lpszError, UINT nMaxError)
{
    CString strMessage;
    // The name is passed as an argument, so a percent sign in it is not read as a format. With
    // fileNotFound, a.txt gives "a.txt was not found." and an empty name gives "an unnamed file
    // was not found."
    strMessage.Format(lpszText, strFileName.IsEmpty() ? _T("an unnamed file") : (LPCTSTR)strFileName);
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // Cuts a long message to nMaxError - 1 characters and always terminates it.
    lstrcpynA(lpszError, strMessage, static_cast<int>(nMaxError));
    return TRUE;
}
} // namespace

int AFXAPI CFileException::OsErrorToException(LONG lOsError)
{
    // A plain search from the top is enough for a table this short that is read when an error has
    // already happened. ERROR_DISK_FULL, for example, gives diskFull.
    for (const OsErrorCause& entry : g_osErrorCauses) {
        if (entry.lOsError == lOsError)
            return entry.cause;
    }
    return genericException;
}

int AFXAPI CFileException::ErrnoToException(int nErrno)
{
    // Takes errno values, which are numbered differently from Windows error codes; passing one
    // kind to the other function would give a wrong cause.
    switch (nErrno) {
    case EPERM:
    case EACCES:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EDEADLOCK:
        return sharingViolation;
    case EMFILE:
        return tooManyOpenFiles;
    case ENOENT:
    case ENFILE:
        return fileNotFound;
    case ENOSPC:
        return diskFull;
    case EINVAL:
    case EIO:
        return hardIO;
    // Values without a case end up here, as codes without a row do in OsErrorToException.
    default:
        return genericException;
    }
}

void AFXAPI CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // Zero means success and simply returns, so a caller can pass a result without testing it but
    // must expect control to come back.
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void AFXAPI CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    // The cause comes from nErrno, while the system code stored beside it is read from _doserrno.
    // That variable belongs to the C runtime and a later failing call can change it, so this
    // should run straight after the failure.
    if (nErrno != 0)
        AfxThrowFileException(ErrnoToException(nErrno), _doserrno, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // The message is built anew at each call from the stored cause and name. The result is FALSE
    // when there is no buffer to write to.
    return FormatCause(FileCauseText(m_cause), m_strFileName, lpszError, nMaxError);
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // Differs from the file version just in the set of texts; the cause numbers of the two classes
    // are separate and must not be mixed.
    return FormatCause(ArchiveCauseText(m_cause), m_strFileName, lpszError, nMaxError);
}

void AFXAPI AfxThrowMemoryException()
{
    // Out of memory there may be no room for a new exception object: throw a static one.
    static CMemoryException s_memoryException(FALSE);
    // Throws the address of the shared object, so handlers catch a pointer as with the other
    // helpers. It was constructed with FALSE, which makes Delete leave it alone.
    throw &s_memoryException;
}

void AFXAPI AfxThrowNotSupportedException()
{
    // Created with new, like the exceptions of the helpers below. The handler that ends the
    // exception has to call Delete, or the object leaks.
    throw new CNotSupportedException;
}
void AFXAPI AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}
void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}
void AFXAPI AfxThrowUserException()
{
    // CDocument::ReportSaveLoadException recognises this class and shows no message for it.
    throw new CUserException;
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // Takes a finished cause; callers holding a raw error code go through ThrowOsError or
    // ThrowErrno, which translate it first.
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    // Carries no system error code, just the cause and the name that appears in the message.
    throw new CArchiveException(cause, lpszArchiveName);
}
