// The one reporting path of errors, warnings and notices. Every reported text reaches the message
// log; a message box is shown as well when the caller asks for one and g_messageBoxesOn is on.
//
// A reported text has up to four parts separated by line feeds: heading, title, message and
// details (the details take the rest, further line feeds included).
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

class CWnd;

// Kinds of a reported message.
enum : int { WD_REPORT_ERROR = 0, WD_REPORT_WARNING = 1, WD_REPORT_NOTICE = 2 };

// On from the start; steps that run inside another command switch it off for one call. It only
// suppresses boxes: the log is always written.
extern BOOL g_messageBoxesOn;

// Message boxes off for a scope, back as they were however it ends.
class CMessageBoxesOff {
public:
    CMessageBoxesOff() : m_bWasOn(g_messageBoxesOn) { g_messageBoxesOn = FALSE; }
    ~CMessageBoxesOff() { g_messageBoxesOn = m_bWasOn; }
    CMessageBoxesOff(const CMessageBoxesOff&) = delete;
    CMessageBoxesOff& operator=(const CMessageBoxesOff&) = delete;

private:
    BOOL m_bWasOn;
};

// Each output is assigned only when its part is found (its closing line feed is present; the
// details when the third line feed is).
void SplitMessageText(const CString& text, CString& heading, CString& title, CString& message,
                      CString& details);

// The central operation. nKind: 0 error, 1 warning, 2 notice. A null owner means the main window.
void ReportMessage(const CString& text, BOOL bShowBox, UINT nBoxStyle, int nKind, CWnd* pOwner);

void ShowError(const CString& text, BOOL bShowBox, CWnd* pOwner);
void ShowErrorId(UINT nID, BOOL bShowBox, CWnd* pOwner);
void ShowWarning(const CString& text, BOOL bShowBox, CWnd* pOwner);
void ShowWarningId(UINT nID, BOOL bShowBox, CWnd* pOwner);
void ShowNotice(const CString& text, BOOL bShowBox, CWnd* pOwner);
void ShowNoticeId(UINT nID, BOOL bShowBox, CWnd* pOwner);

// Inside the reporting path: the box title made from a text's title part, or from its heading
// less the first and last character when the title is empty; and the box itself.
CString MakeBoxTitle(const CString& heading, const CString& title);
void ShowReportBox(CWnd* pOwner, const CString& text, const CString& title, UINT nBoxStyle);
// Separator between message and details in a box.
extern const char* const g_boxSeparator;
