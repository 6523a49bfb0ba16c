// The class library's exceptions. They are thrown as pointers (throw pException) and caught as
// pointers; whoever catches one ends it with Delete(). The TRY/CATCH macros do that for the
// block's own exception when the block ends, unless the handler rethrows it with THROW_LAST.
#pragma once

#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"
#include "platform/win/dialogs/message_box.h"

using PUINT = UINT*;

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

    // Frees a heap exception; one made with bAutoDelete FALSE (static or on the stack) stays.
    // Inside a TRY block's handler the block then no longer frees it.
    void Delete();

    // Writes the user's text for this error (cut to nMaxError bytes with its terminator);
    // FALSE when the exception has no text.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr);
    // Shows the error text in a message box (the string nMessageID, or a general text, when the
    // exception has none) and returns the box's answer.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete = TRUE;

protected:
    // The text GetErrorMessage hands out; empty when there is none.
    virtual CString GetErrorText() const { return CString(); }
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    explicit CMemoryException(BOOL bAutoDelete) : CException(bAutoDelete) {}

protected:
    CString GetErrorText() const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
    explicit CNotSupportedException(BOOL bAutoDelete) : CException(bAutoDelete) {}

protected:
    CString GetErrorText() const override;
};

// The user has been told already (or cancelled): handlers end the operation quietly.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
    explicit CUserException(BOOL bAutoDelete) : CException(bAutoDelete) {}
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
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

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

    // Cause for a Win32 error code (GetLastError) and for a C library errno value.
    static int OsErrorToException(LONG lOsError);
    static int ErrnoToException(int nErrno);
    // Throw for a failure; a zero code means success and returns. ThrowErrno keeps the matching
    // Win32 code in m_lOsError.
    static void ThrowOsError(LONG lOsError, LPCSTR lpszFileName = nullptr);
    static void ThrowErrno(int nErrno, LPCSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

protected:
    CString GetErrorText() const override;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, LPCSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName) {}

    int m_cause;
    CString m_strFileName;

protected:
    CString GetErrorText() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = nullptr);

// The guarded block of the class library:
//     TRY { ... } CATCH(CFileException, e) { ... } AND_CATCH(CMemoryException, e) { ... } END_CATCH
// A handler is chosen by the exception's run-time class (IsKindOf), in the order written. The
// caught exception is deleted when the block ends unless the handler rethrows it with
// THROW_LAST() or THROW(e); an exception no handler names passes on untouched.
struct AFX_EXCEPTION_LINK {
    AFX_EXCEPTION_LINK();
    ~AFX_EXCEPTION_LINK();
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;

    AFX_EXCEPTION_LINK* m_pLinkPrev;
    CException* m_pException = nullptr;
};
// Lets the innermost block's exception go (it is being rethrown).
void AfxThrowLastCleanup();
// Lets any enclosing block's hold on pException go (it is being thrown again).
void AfxThrowCleanup(CException* pException);

#define TRY                                                                                                  \
    {                                                                                                        \
        AFX_EXCEPTION_LINK wdExceptionLink_;                                                                 \
        try {

#define CATCH(class_name, e)                                                                                 \
    }                                                                                                        \
    catch (CException * wdCaught_) {                                                                         \
        if (wdCaught_->IsKindOf(RUNTIME_CLASS(class_name))) {                                                \
            class_name* e = static_cast<class_name*>(wdCaught_);                                             \
            wdExceptionLink_.m_pException = e;

#define AND_CATCH(class_name, e)                                                                             \
    }                                                                                                        \
    else if (wdCaught_->IsKindOf(RUNTIME_CLASS(class_name))) {                                               \
        class_name* e = static_cast<class_name*>(wdCaught_);                                                 \
        wdExceptionLink_.m_pException = e;

#define END_CATCH                                                                                            \
    }                                                                                                        \
    else {                                                                                                   \
        throw;                                                                                               \
    }                                                                                                        \
    }                                                                                                        \
    }

#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL END_CATCH

#define THROW(e)                                                                                             \
    do {                                                                                                     \
        auto* wdThrown_ = (e);                                                                               \
        AfxThrowCleanup(wdThrown_);                                                                          \
        throw wdThrown_;                                                                                     \
    } while (0)
#define THROW_LAST()                                                                                         \
    do {                                                                                                     \
        AfxThrowLastCleanup();                                                                               \
        throw;                                                                                               \
    } while (0)
