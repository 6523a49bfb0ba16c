// The one progress window of the program, for long operations: begin it, check it at the
// operation's own steps (which shows a text, handles the window's messages and tells whether to
// stop), end it. Besides, the measure of a font on the main window.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

class CProgressDialog;

// Closes a progress window still open, then opens one with the two texts.
void BeginProgress(LPCSTR lpszFirstText, LPCSTR lpszSecondText);
// Nonzero when the operation is to stop: the user cancelled the window, or the application does
// not let long operations go on. Without a window (and with the application's leave) 0.
int CheckProgress(LPCSTR lpszText);
void EndProgress();
// The open progress window, or null.
CProgressDialog* GetProgressWindow();

// A long operation whose progress window opens only once it has run for a while, so that a short
// one shows nothing; while another operation's window is open it reports in that one. Check
// answers nonzero once the operation is to stop (Cancel, or the application does not let it go on).
class CDelayedProgress {
public:
    CDelayedProgress(const CString& title, const CString& text);
    ~CDelayedProgress();
    CDelayedProgress(const CDelayedProgress&) = delete;
    CDelayedProgress& operator=(const CDelayedProgress&) = delete;

    int Check();
    // How long an operation runs before its window opens, in milliseconds; answers the one before.
    static DWORD SetDelay(DWORD dwMilliseconds);

private:
    CString m_strTitle;
    CString m_strText;
    DWORD m_dwStart;
    DWORD m_dwLastCheck = 0;
    bool m_bChecking = false; // past the delay
    bool m_bOwnWindow = false;
    int m_nStop = 0;
};
