/*
 * Carries an error text or a database status in a thrown exception and turns it into log entries
 * and at most one message box. Report receives the catching code's context text and chooses
 * between the context's own box and one that joins it with the cause; ReportId loads the context
 * and goes through the same virtual Report, so a status exception is handled its own way there
 * too. BodyOf prepares what GetErrorText returns in both classes.
 */
#include "foundation/app_exception.h"

#include "foundation/error_report.h"
#include "platform/win/dialogs/message_box.h"

IMPLEMENT_DYNAMIC(CAppException, CException)
IMPLEMENT_DYNAMIC(CStatusException, CAppException)

namespace {

// The message of an exception made without a text, in the four-part form.
constexpr const char* kDefaultMessage = "[Error]\nWiredraw\n\nThe operation could not be completed.";

// Shows the one combined box of a report: the context's details joined with the details of the
// exception's text, over the main window.
void ShowCombinedBox(const CString& contextHeading, const CString& contextTitle,
                     const CString& contextDetails, const CString& text) {
    CString heading, title, message, details;
    SplitMessageText(text, heading, title, message, details);
    if (g_messageBoxesOn)
        ShowReportBox(nullptr, contextDetails + g_boxSeparator + details,
                      MakeBoxTitle(contextHeading, contextTitle), MB_ICONHAND);
}

} // namespace

CAppException::CAppException() : m_strMessage(kDefaultMessage) {}

CAppException::CAppException(UINT nIDMessage) {
    m_strMessage.LoadString(nIDMessage);
}

CAppException::CAppException(LPCSTR lpszMessage) : m_strMessage(lpszMessage) {}

void CAppException::Report(LPCSTR lpszContext, BOOL bShowBox, CWnd* pOwner) {
    CString context(lpszContext);
    CString heading, title, message, details;
    SplitMessageText(context, heading, title, message, details);
    // A context with details but no message is joined with the cause in one box. The context is
    // then only logged, because passing bShowBox on would open a second box.
    if (message.IsEmpty() && !details.IsEmpty() && !m_strMessage.IsEmpty() && bShowBox) {
        ShowCombinedBox(heading, title, details, m_strMessage);
        ReportMessage(context, FALSE, MB_ICONHAND, WD_REPORT_ERROR, pOwner);
    } else {
        ReportMessage(context, bShowBox, MB_ICONHAND, WD_REPORT_ERROR, pOwner);
    }
    ReportMessage(m_strMessage, FALSE, MB_ICONHAND, WD_REPORT_ERROR, nullptr);
}

void CAppException::ReportId(UINT nIDContext, BOOL bShowBox, CWnd* pOwner) {
    CString context;
    context.LoadString(nIDContext);
    Report(context, bShowBox, pOwner);
}

namespace {

// A four-part text's message and details as a box shows them; a plain text as it is.
CString BodyOf(const CString& text) {
    // A text without a newline is not in parts, so it is returned before any splitting.
    if (text.Find('\n') < 0)
        return text;
    CString heading, title, message, details;
    SplitMessageText(text, heading, title, message, details);
    // The default message takes this path: its third line is empty, so the result is "The
    // operation could not be completed."
    if (message.IsEmpty())
        return details;
    return details.IsEmpty() ? message : message + g_boxSeparator + details;
}

} // namespace

CString CAppException::GetErrorText() const {
    return BodyOf(m_strMessage);
}

// The base text stands in when the status has none, so a default-constructed exception still has
// something to show.
CString CStatusException::GetErrorText() const {
    const CString statusText = BodyOf(m_status.GetMessage());
    return !statusText.IsEmpty() ? statusText : CAppException::GetErrorText();
}

void CAppException::ReportError(BOOL bShowBox, CWnd* pOwner) {
    ReportMessage(m_strMessage, bShowBox, MB_ICONHAND, WD_REPORT_ERROR, pOwner);
}

void CAppException::ReportWarning(BOOL bShowBox, CWnd* pOwner) {
    ReportMessage(m_strMessage, bShowBox, MB_ICONEXCLAMATION, WD_REPORT_WARNING, pOwner);
}

void CStatusException::Report(LPCSTR lpszContext, BOOL bShowBox, CWnd* pOwner) {
    CString statusMessage = m_status.GetMessage();
    CString context(lpszContext);
    CString heading, title, message, details;
    SplitMessageText(context, heading, title, message, details);
    // Same choice as in the base, but the status's message is the cause shown. The base then gets
    // FALSE, since it would find the same kind of context and open a second box with m_strMessage.
    if (message.IsEmpty() && !details.IsEmpty() && !statusMessage.IsEmpty() && bShowBox) {
        ShowCombinedBox(heading, title, details, statusMessage);
        CAppException::Report(lpszContext, FALSE, pOwner);
    } else {
        CAppException::Report(lpszContext, bShowBox, pOwner);
    }
    ShowError(statusMessage, FALSE, nullptr);
}

void ThrowAppError() {
    throw new CAppException();
}

void ThrowAppErrorId(UINT nIDMessage) {
    throw new CAppException(nIDMessage);
}

void ThrowAppErrorText(LPCSTR lpszMessage) {
    throw new CAppException(lpszMessage);
}

void ThrowStatusException(const CStatus& status) {
    throw new CStatusException(status);
}
