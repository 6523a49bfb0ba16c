// The application's two exception classes and their throwers. Both are thrown as pointers to a
// new object, in the manner of the class library, and the catching block deletes them.
//
// The catch idiom of the layers above: catch CException*; a CAppException (or derived) is
// reported with ReportId and a context message number of the catching code, any other exception
// with ShowErrorId and the same number; then the exception is deleted.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/exception.h"

class CWnd;

class CAppException : public CException {
    DECLARE_DYNAMIC(CAppException)
public:
    CAppException();                         // the default message
    explicit CAppException(UINT nIDMessage); // that string-table entry
    explicit CAppException(LPCSTR lpszMessage);

    // Reports a context text (four-part form) together with this exception: at most one box,
    // then the context and this exception's message in the log.
    virtual void Report(LPCSTR lpszContext, BOOL bShowBox, CWnd* pOwner);
    virtual void ReportId(UINT nIDContext, BOOL bShowBox, CWnd* pOwner);

    // This exception's own message as an error (stop icon) or a warning (exclamation icon).
    using CException::ReportError;
    void ReportError(BOOL bShowBox, CWnd* pOwner);
    void ReportWarning(BOOL bShowBox, CWnd* pOwner);

    const CString& GetMessageText() const { return m_strMessage; }
    // The text of the message, without its heading and title: what a report of the class library
    // (a handler's exception caught by the window procedure) shows.
    CString GetErrorText() const override;

protected:
    CString m_strMessage;
};

class CStatusException : public CAppException {
    DECLARE_DYNAMIC(CStatusException)
public:
    CStatusException() = default;
    explicit CStatusException(const CStatus& status) : m_status(status) {}

    // As the base, and the carried status's message is logged last.
    void Report(LPCSTR lpszContext, BOOL bShowBox, CWnd* pOwner) override;

    const CStatus& GetStatus() const { return m_status; }
    // The status's message, else the base's.
    CString GetErrorText() const override;

protected:
    CStatus m_status;
};

[[noreturn]] void ThrowAppError();
[[noreturn]] void ThrowAppErrorId(UINT nIDMessage);
[[noreturn]] void ThrowAppErrorText(LPCSTR lpszMessage);
// How the application layer turns a failed database status into an exception.
[[noreturn]] void ThrowStatusException(const CStatus& status);

// Throws a failed status; a success or a warning passes.
inline void ThrowIfFailed(const CStatus& status) {
    if (status.IsFailure())
        ThrowStatusException(status);
}
