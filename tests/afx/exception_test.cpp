/*
 * Checks how the TRY/CATCH macros pick a handler and free the exception, and how error codes
 * become causes and message texts. The ExceptionTest cases mostly throw CCountedException, whose
 * static counter tells whether the block end, a rethrow or an explicit Delete freed the object;
 * the fixture zeroes it before each test. The FileException cases feed errno and system codes to
 * the exception classes and compare the cause, file name and text that come out. ReportError runs
 * against scripted message boxes, so answers are queued before the calls and the script is reset
 * around them.
 */
#include "platform/afx/afx.h"
#include "platform/win/kernel/error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Counts its deletions so that the tests see who frees what.
class CCountedException : public CException {
    // CATCH and IsKindOf go by the run-time class declared here; it needs the matching
    // IMPLEMENT_DYNAMIC at file scope.
    DECLARE_DYNAMIC(CCountedException)
public:
    explicit CCountedException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    ~CCountedException() override { ++s_deleted; }
    // Static, because the count is read after the counted object is gone.
    static inline int s_deleted = 0;
};

} // namespace

IMPLEMENT_DYNAMIC(CCountedException, CException)

class ExceptionTest : public testing::Test {
protected:
    void SetUp() override { CCountedException::s_deleted = 0; }
};

TEST_F(ExceptionTest, HandlerChosenByRunTimeClassAndExceptionDeletedAtBlockEnd) {
    const char* handled = nullptr;
    TRY {
        THROW(new CCountedException);
    }
    // The thrown class is a sibling of CFileException, not derived from it, so this handler must
    // be passed over and the chain go on to the next.
    CATCH(CFileException, e) {
        handled = "file";
    }
    AND_CATCH(CCountedException, e) {
        // The exception has to live until the handler block ends, so that e stays usable
        // throughout the handler.
        EXPECT_EQ(CCountedException::s_deleted, 0);
        handled = "counted";
    }
    AND_CATCH_ALL(e) {
        handled = "all";
    }
    END_CATCH_ALL
    EXPECT_STREQ(handled, "counted");
    // Exactly one deletion: the end of the block freed the exception, with no Delete call in the
    // handler.
    EXPECT_EQ(CCountedException::s_deleted, 1);
}

TEST_F(ExceptionTest, CatchMatchesTheDynamicClassEvenThroughABasePointer) {
    // A plain C++ throw goes by the declared pointer type, so catch (CFileException*) would miss
    // this one. CATCH looks at the object's own run-time class instead.
    CException* pBase = new CFileException(CFileException::diskFull);
    int cause = -1;
    TRY {
        THROW(pBase);
    }
    CATCH(CFileException, e) {
        cause = e->m_cause;
    }
    END_CATCH
    EXPECT_EQ(cause, CFileException::diskFull);
}

TEST_F(ExceptionTest, UnmatchedExceptionPassesOnUndeleted) {
    CException* caught = nullptr;
    // The native try stands outside the macros to receive whatever END_CATCH passes on when no
    // handler matched.
    try {
        TRY {
            AfxThrowUserException();
        }
        CATCH(CFileException, e) {
            ADD_FAILURE() << "wrong handler";
        }
        END_CATCH
    } catch (CException* e) {
        caught = e;
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CUserException)));
    // A native catch frees nothing by itself, so the test has to.
    caught->Delete();
}

TEST_F(ExceptionTest, RethrowKeepsTheExceptionAliveForTheOuterHandler) {
    int outerSeen = 0;
    // Pass 0 rethrows with THROW(e), pass 1 with THROW_LAST(). The counter is not reset between
    // the passes.
    for (int viaThrowLast = 0; viaThrowLast < 2; ++viaThrowLast) {
        TRY{TRY{THROW(new CCountedException);
    }
    CATCH(CCountedException, e) {
        if (viaThrowLast)
            THROW_LAST();
        THROW(e);
    }
    END_CATCH
}
CATCH_ALL(e) {
    // Pass 0 expects 0 deletions and pass 1 expects 1, the exception of the pass before. An inner
    // block that freed what it rethrows would make the count one too high and leave e dangling.
    EXPECT_EQ(CCountedException::s_deleted, viaThrowLast);
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CCountedException)));
    ++outerSeen;
}
END_CATCH_ALL
}
EXPECT_EQ(outerSeen, 2);
EXPECT_EQ(CCountedException::s_deleted, 2);
}

TEST_F(ExceptionTest, HandlerLeavingEarlyStillDeletes) {
    // The lambda lets the handler return from inside its block without ending the test itself.
    auto run = [] {
        TRY {
            THROW(new CCountedException);
        }
        CATCH(CCountedException, e) {
            return 1;
        }
        END_CATCH
        return 0;
    };
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(CCountedException::s_deleted, 1);
}

TEST_F(ExceptionTest, HandlerThatDeletesItselfIsNotFreedTwice) {
    TRY {
        THROW(new CCountedException);
    }
    CATCH(CCountedException, e) {
        // The block end must notice this call; a second deletion would bring the count to 2.
        e->Delete();
    }
    END_CATCH
    EXPECT_EQ(CCountedException::s_deleted, 1);
}

TEST_F(ExceptionTest, AutoDeleteFalseSurvivesDelete) {
    // FALSE turns automatic deletion off, so the block end leaves this stack object alone. Its
    // destructor runs only when the test returns, after the counter has been checked.
    CCountedException onStack(FALSE);
    TRY {
        THROW(&onStack);
    }
    CATCH_ALL(e) {}
    END_CATCH_ALL
    EXPECT_EQ(CCountedException::s_deleted, 0);

    // The memory exception is preallocated and never freed.
    CException* first = nullptr;
    CException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        first = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        second = e;
        e->Delete();
    }
    EXPECT_EQ(first, second);
    // Reading through first after its Delete is valid only because that call left the object in
    // place.
    EXPECT_FALSE(first->m_bAutoDelete);
}

TEST(FileException, ErrnoAndOsErrorMapping) {
    struct Case {
        int code;
        int cause;
    };
    // Several codes may share a cause, as EACCES, EPERM and EROFS do. EINTR yields
    // genericException, which is distinct from none, the result for code 0.
    const Case errnos[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {EACCES, CFileException::accessDenied},
        {EPERM, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {EMFILE, CFileException::tooManyOpenFiles},
        {ENOSPC, CFileException::diskFull},
        {ENOTDIR, CFileException::badPath},
        {ENAMETOOLONG, CFileException::badPath},
        {EDEADLK, CFileException::sharingViolation},
        {ESPIPE, CFileException::badSeek},
        {EIO, CFileException::hardIO},
        {EINTR, CFileException::genericException},
    };
    for (const Case& c : errnos)
        EXPECT_EQ(CFileException::ErrnoToException(c.code), c.cause) << "errno " << c.code;

    // Here a missing path is badPath, apart from the fileNotFound of a missing file.
    const Case osErrors[] = {
        {0, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
        {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
        {ERROR_INVALID_PARAMETER, CFileException::genericException},
    };
    for (const Case& c : osErrors)
        EXPECT_EQ(CFileException::OsErrorToException(c.code), c.cause) << "error " << c.code;
}

TEST(FileException, ThrowHelpersCarryCauseCodeAndName) {
    // Code 0 means success, so the helpers can be handed a result unconditionally and throw only
    // on a real error.
    EXPECT_NO_THROW(CFileException::ThrowErrno(0, "x"));
    EXPECT_NO_THROW(CFileException::ThrowOsError(0, "x"));
    try {
        CFileException::ThrowErrno(ENOENT, "/tmp/missing.wdd");
        // Reached only if the helper returned without throwing.
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        // ENOENT and ERROR_FILE_NOT_FOUND are both 2, so the same number is expected under either
        // name.
        EXPECT_EQ(e->m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(e->m_strFileName, "/tmp/missing.wdd");
        e->Delete();
    }
    try {
        CFileException::ThrowOsError(ERROR_ACCESS_DENIED);
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        EXPECT_EQ(e->m_lOsError, static_cast<LONG>(ERROR_ACCESS_DENIED));
        e->Delete();
    }
    try {
        AfxThrowArchiveException(CArchiveException::badSchema, "a.wdd");
        FAIL();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
        EXPECT_EQ(e->m_strFileName, "a.wdd");
        e->Delete();
    }
}

TEST(FileException, ErrorMessageNamesTheFileAndIsCutSafely) {
    CFileException e(CFileException::fileNotFound, 2, "plan\xC3\xA9.wdd");
    char text[96];
    // Starts at a value other than 0 so that the check below proves the call wrote it.
    UINT help = 99;
    ASSERT_TRUE(e.GetErrorMessage(text, sizeof text, &help));
    EXPECT_STREQ(text, "plan\xC3\xA9.wdd was not found.");
    EXPECT_EQ(help, 0u);

    // Cut inside the two-byte character: it is dropped whole.
    char small[6];
    // Six bytes hold five and the terminator. "plan" takes four, and the fifth would be a lone
    // 0xC3.
    e.GetErrorMessage(small, sizeof small);
    EXPECT_STREQ(small, "plan");
    // Without a buffer, or with one of no room, it only says whether there is a message.
    EXPECT_TRUE(e.GetErrorMessage(nullptr, sizeof text));
    // The marker shows that a size of 0 writes nothing, not even a terminator.
    small[0] = 'x';
    EXPECT_TRUE(e.GetErrorMessage(small, 0));
    EXPECT_EQ(small[0], 'x');

    CArchiveException unnamed(CArchiveException::endOfFile);
    unnamed.GetErrorMessage(text, sizeof text);
    EXPECT_STREQ(text, "Unexpected end of file while reading an unnamed file.");

    // A cause outside the table, however near its end, reads as the generic one.
    for (int cause : {1234, CFileException::endOfFile + 1, -1}) {
        CFileException odd(cause);
        odd.GetErrorMessage(text, sizeof text);
        EXPECT_STREQ(text, "An unexpected error occurred while accessing an unnamed file.") << cause;
    }
    CFileException none(CFileException::none);
    none.GetErrorMessage(text, sizeof text);
    EXPECT_STREQ(text, "No error occurred while accessing an unnamed file.")
        << "the first cause is in the table";
    CArchiveException pastSchema(CArchiveException::badSchema + 1);
    pastSchema.GetErrorMessage(text, sizeof text);
    EXPECT_STREQ(text, "An unexpected error occurred while reading or writing an unnamed file.");

    CUserException user;
    // The marker shows that the buffer is emptied even when there is no message and the result is
    // FALSE.
    text[0] = 'x';
    EXPECT_FALSE(user.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "");
}

TEST(FileException, ReportErrorShowsTheTextInAMessageBox) {
    WdResetMessageBoxScript();
    // One answer for each of the four ReportError calls below, used in order; the second call
    // therefore returns IDCANCEL.
    WdScriptMessageBoxAnswers({IDOK, IDCANCEL, IDOK, IDOK});
    CFileException e(CFileException::accessDenied, 5, "a.wdd");
    EXPECT_EQ(e.ReportError(MB_ICONEXCLAMATION), IDOK);
    CUserException quiet;
    EXPECT_EQ(quiet.ReportError(MB_OKCANCEL), IDCANCEL);
    constexpr UINT kNoSuchString = 0xFFF0;
    quiet.ReportError(MB_OK, kNoSuchString);
    // The exception has no text of its own, so the string with this id is shown instead.
    quiet.ReportError(MB_OK, AFX_IDP_COMMAND_FAILURE);
    CString failure;
    ASSERT_TRUE(failure.LoadString(AFX_IDP_COMMAND_FAILURE));
    const std::vector<WdShownMessageBox> shown = WdShownMessageBoxes();
    // An assertion, since the entries are indexed below.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Access to a.wdd was denied.");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(shown[1].text, "No error message is available.");
    EXPECT_EQ(shown[2].text, "No error message is available.") << "a message that cannot be loaded";
    EXPECT_EQ(shown[3].text, failure.GetString()) << "the message asked for in place of none";
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdResetMessageBoxScript();
}
