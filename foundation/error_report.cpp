#include "foundation/error_report.h"

#include "foundation/main_window.h"
#include "foundation/message_log.h"
#include "foundation/resource_text.h"
#include "platform/afx/windows/wnd.h"
#include "platform/win/dialogs/message_box.h"

BOOL g_messageBoxesOn = TRUE;

namespace {

// Short fixed texts of the reporting path.
constexpr const char* kErrorSuffix = ": ";
constexpr const char* kWarningSuffix = ": ";
constexpr const char* kLogSeparator1 = " ";
constexpr const char* kLogSeparator2 = " ";
constexpr const char* kLogSeparator3 = " ";

} // namespace

const char* const g_boxSeparator = "\n\n";

void SplitMessageText(const CString& text, CString& heading, CString& title, CString& message,
                      CString& details) {
    std::string_view rest = text.View();
    CString* parts[3] = {&heading, &title, &message};
    for (CString* part : parts) {
        size_t nFeed = rest.find('\n');
        if (nFeed == std::string_view::npos)
            return;
        *part = CString(rest.substr(0, nFeed));
        rest.remove_prefix(nFeed + 1);
    }
    details = CString(rest);
}

CString MakeBoxTitle(const CString& heading, const CString& title) {
    if (!title.IsEmpty())
        return title;
    if (heading.GetLength() <= 2)
        return CString();
    return heading.Mid(1, heading.GetLength() - 2);
}

void ShowReportBox(CWnd* pOwner, const CString& text, const CString& title, UINT nBoxStyle) {
    // The box belongs to the window given, else to the main window.
    HWND hOwner = pOwner && pOwner->m_hWnd ? pOwner->m_hWnd : GetMainWindowHandle();
    MessageBoxA(hOwner, text, title, nBoxStyle);
}

void ReportMessage(const CString& text, BOOL bShowBox, UINT nBoxStyle, int nKind, CWnd* pOwner) {
    CString prefix;
    if (nKind == WD_REPORT_ERROR)
        prefix = LoadText(2403) + kErrorSuffix;
    else if (nKind == WD_REPORT_WARNING)
        prefix = LoadText(2404) + kWarningSuffix;

    // A text without a line feed is not in the four-part form: it is the message alone, shown and
    // logged as it is (split, it would give an empty box).
    if (text.Find('\n') < 0) {
        if (bShowBox && g_messageBoxesOn)
            ShowReportBox(pOwner, text, CString(), nBoxStyle);
        AddLogItem(prefix + text);
        return;
    }
    CString heading, title, message, details;
    SplitMessageText(text, heading, title, message, details);

    if (bShowBox && g_messageBoxesOn)
        ShowReportBox(pOwner, message + g_boxSeparator + details, MakeBoxTitle(heading, title), nBoxStyle);

    AddLogItem(prefix + heading + kLogSeparator1 + title + kLogSeparator2 + message + kLogSeparator3 +
               details);
}

void ShowError(const CString& text, BOOL bShowBox, CWnd* pOwner) {
    ReportMessage(text, bShowBox, MB_ICONHAND, WD_REPORT_ERROR, pOwner);
}

void ShowErrorId(UINT nID, BOOL bShowBox, CWnd* pOwner) {
    ShowError(LoadText(nID), bShowBox, pOwner);
}

void ShowWarning(const CString& text, BOOL bShowBox, CWnd* pOwner) {
    ReportMessage(text, bShowBox, MB_ICONEXCLAMATION, WD_REPORT_WARNING, pOwner);
}

void ShowWarningId(UINT nID, BOOL bShowBox, CWnd* pOwner) {
    ShowWarning(LoadText(nID), bShowBox, pOwner);
}

void ShowNotice(const CString& text, BOOL bShowBox, CWnd* pOwner) {
    ReportMessage(text, bShowBox, MB_ICONEXCLAMATION, WD_REPORT_NOTICE, pOwner);
}

void ShowNoticeId(UINT nID, BOOL bShowBox, CWnd* pOwner) {
    ShowNotice(LoadText(nID), bShowBox, pOwner);
}
