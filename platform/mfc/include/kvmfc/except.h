// The framework's exceptions. They are thrown as pointers (throw new CFileException(...));
// whoever catches one calls e->Delete(). The TRY/CATCH macros delete the caught exception at
// END_CATCH by themselves unless THROW_LAST passes it on.
#pragma once
#include "object.h"
#include "cstring.h"

// Errors travel as pointers to objects whose class tells the kind of failure and whose members,
// where there are some, tell its cause and file. Code raises one with an AfxThrow function or
// THROW, and a handler picks it by class and asks for its text through GetErrorMessage. In the TRY
// macros a link object outside the try block holds the caught pointer, so leaving by the end, a
// return or a new throw deletes it. Handlers are tried from top to bottom, so a derived class must
// stand before its base.
class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Frees the exception when it was made on the heap for throwing.
    void Delete();

    // The message for the user; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    virtual CString GetErrorMessage() const;
    // Shows the message in a message box (nMessageID: text used when there is no message).
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const;

    // Decides whether Delete frees the object. Pass FALSE for an exception that does not live on
    // the heap.
    BOOL m_bAutoDelete;

protected:
    static BOOL CopyMessage(LPCTSTR lpszText, LPTSTR lpszError, UINT nMaxError);
};

// Exceptions that carry no data of their own.
class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    // Overriding this form alone would hide the CString form from callers of this class; the using
    // declaration below makes both visible again.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;

protected:
    // Pure virtual, so a subclass has to supply the text before it can be created. It hands out a
    // bare pointer: the text must outlive the call.
    virtual LPCTSTR MessageText() const = 0;
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR MessageText() const override;
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR MessageText() const override;
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR MessageText() const override;
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR MessageText() const override;
};

// Thrown to abort an operation after the user has been told why; shows nothing more.
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR MessageText() const override;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    // The values count up from none = 0, so endOfFile is 14 here but 3 in CArchiveException. Both
    // classes keep m_cause as a plain int, so compare it with the constants of the class that was
    // caught.
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    // There is no bAutoDelete parameter, so the base default TRUE applies even to a local object,
    // such as one handed to CFile::Open for its error. Never call Delete on such a local.
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
    {
    }

    static void AFXAPI ThrowErrno(int nErrno, LPCTSTR lpszFileName = NULL);
    static void AFXAPI ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);
    // The two mappings take different number sets: access denied is 5 as a Win32 error but 13
    // (EACCES) as a C runtime errno. Choose the function by where the code came from.
    static int AFXAPI OsErrorToException(LONG lOsError);
    static int AFXAPI ErrnoToException(int nErrno);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;

    int m_cause;
    // The system's own error code beside the portable m_cause; -1 when the thrower gave none.
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_strFileName(lpszArchiveName)
    {
    }

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;

    int m_cause;
    CString m_strFileName;
};

// With noreturn a caller needs no return statement after the call. In exchange each of these
// functions must leave by throwing; coming back would be undefined behaviour.
[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();
// cause is one of the CFileException constants, not a system error code; the system code goes into
// lOsError.
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);

// The exception caught by the innermost TRY block of the calling code, deleted when the
// block ends.
struct AFX_EXCEPTION_LINK {
    // Owned by the link once a CATCH has stored it. NULL while the try body runs and again after
    // THROW_LAST.
    CException* m_pException = NULL;
    AFX_EXCEPTION_LINK() = default;
    // A copy would hold the same pointer and delete the exception twice.
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;
    ~AFX_EXCEPTION_LINK()
    {
        // NULL when the try body ended without an exception or THROW_LAST gave the pointer up;
        // then there is nothing to delete.
        if (m_pException != NULL)
            m_pException->Delete();
    }
};

// Opens two braces, the outer scope and the try body, which CATCH and END_CATCH close, so the
// macros work only as a full set. The link is declared before try to be still in scope in the
// handlers.
#define TRY                                                                                                            \
    {                                                                                                                  \
        AFX_EXCEPTION_LINK _afxExceptionLink;                                                                          \
        try {
// Stores the pointer before the handler's own code runs, so an early return still deletes it. Do
// not call e->Delete() inside, and do not keep e after END_CATCH.
#define CATCH(class_name, e)                                                                                           \
    }                                                                                                                  \
    catch (class_name * e)                                                                                             \
    {                                                                                                                  \
        _afxExceptionLink.m_pException = e;
#define AND_CATCH(class_name, e)                                                                                       \
    }                                                                                                                  \
    catch (class_name * e)                                                                                             \
    {                                                                                                                  \
        _afxExceptionLink.m_pException = e;
#define END_CATCH                                                                                                      \
    }                                                                                                                  \
    }
// Catches pointers to CException and its subclasses; an exception of another type, such as
// std::bad_alloc, passes through.
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
// To pass on the exception just caught use THROW_LAST instead: with THROW(e) the link would delete
// the object while it is still on its way.
#define THROW(e) throw e
// Inside a CATCH block: passes the caught exception on instead of deleting it.
#define THROW_LAST()                                                                                                   \
    do {                                                                                                               \
        _afxExceptionLink.m_pException = NULL;                                                                         \
        throw;                                                                                                         \
    } while (0)
