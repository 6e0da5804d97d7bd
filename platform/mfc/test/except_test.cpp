// Exceptions: pointer throwing, automatic deletion by the TRY macros, messages.
#include <afx.h>
#include <gtest/gtest.h>

namespace
{

// Counts living CCountedException objects to show who destroys an exception thrown by pointer. The
// constructor and destructor keep the count, and the tests that use it set it to zero first. The
// TRY macros delete what they caught when the handler ends, whereas a plain catch has to call
// Delete itself. The remaining tests cover handler selection, the static memory exception, and the
// mapping of system errors to causes and messages.
int g_nLive = 0;

class CCountedException : public CException
{
public:
    CCountedException() { ++g_nLive; }
    ~CCountedException() override { --g_nLive; }
};

TEST(Exceptions, CatchMacrosDeleteTheException)
{
    g_nLive = 0;
    bool caught = false;
    TRY
    {
        throw new CCountedException;
    }
    CATCH(CException, e)
    {
        caught = true;
        // The object must still be alive here, since the handler may use e up to END_CATCH.
        EXPECT_EQ(g_nLive, 1);
    }
    END_CATCH
    EXPECT_TRUE(caught);
    EXPECT_EQ(g_nLive, 0);
}

TEST(Exceptions, ThrowLastPassesTheExceptionOn)
{
    g_nLive = 0;
    CException* pOuter = NULL;
    try {
        TRY
        {
            throw new CCountedException;
        }
        CATCH_ALL(e)
        {
            // Passing the exception on also passes on its ownership, so the macros must not delete
            // it and the count is still 1 outside.
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CException* e) {
        pOuter = e;
    }
    ASSERT_NE(pOuter, nullptr);
    EXPECT_EQ(g_nLive, 1);
    pOuter->Delete();
    EXPECT_EQ(g_nLive, 0);
}

TEST(Exceptions, AndCatchPicksTheMatchingHandler)
{
    int handler = 0;
    TRY
    {
        AfxThrowArchiveException(CArchiveException::badClass, "a.dat");
    }
    // An archive exception is not a CFileException, so this handler is skipped and the next one is
    // tried.
    CATCH(CFileException, e)
    {
        handler = 1;
    }
    AND_CATCH(CArchiveException, e)
    {
        handler = 2;
        EXPECT_EQ(e->m_cause, CArchiveException::badClass);
        EXPECT_STREQ(e->m_strFileName, "a.dat");
    }
    END_CATCH
    EXPECT_EQ(handler, 2);
}

TEST(Exceptions, MemoryExceptionIsStatic)
{
    CMemoryException* pSeen = NULL;
    for (int i = 0; i < 2; ++i) {
        try {
            AfxThrowMemoryException();
        } catch (CMemoryException* e) {
            // The first pass has nothing to compare with; the second must see the same address.
            EXPECT_TRUE(pSeen == NULL || pSeen == e);
            pSeen = e;
            e->Delete(); // does nothing for the static instance
        }
    }
    // The pointer is still usable after two Delete calls because the instance is static.
    EXPECT_STREQ(pSeen->GetErrorMessage(), "Out of memory.");
}

TEST(Exceptions, FileExceptionCausesAndMessages)
{
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_FILE_NOT_FOUND), CFileException::fileNotFound);
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_PATH_NOT_FOUND), CFileException::badPath);
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_ACCESS_DENIED), CFileException::accessDenied);
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_SHARING_VIOLATION), CFileException::sharingViolation);
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_DISK_FULL), CFileException::diskFull);
    // A code without a mapping of its own falls back to the generic cause.
    EXPECT_EQ(CFileException::OsErrorToException(12345), CFileException::genericException);

    try {
        CFileException::ThrowOsError(ERROR_FILE_NOT_FOUND, "C:\\x\\user.xml");
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e->m_lOsError, ERROR_FILE_NOT_FOUND);
        TCHAR sz[64];
        EXPECT_TRUE(e->GetErrorMessage(sz, _countof(sz)));
        EXPECT_STREQ(sz, "C:\\x\\user.xml was not found.");
        // Five elements hold four characters and the terminator, so the message is cut to "C:\x"
        // and the call still succeeds.
        TCHAR tiny[5];
        EXPECT_TRUE(e->GetErrorMessage(tiny, _countof(tiny)));
        EXPECT_STREQ(tiny, "C:\\x");
        e->Delete();
    }
    // This one lives on the stack, so Delete is not called for it.
    CFileException unnamed(CFileException::diskFull);
    EXPECT_STREQ(unnamed.GetErrorMessage(), "The disk is full while accessing an unnamed file.");
}

} // namespace
