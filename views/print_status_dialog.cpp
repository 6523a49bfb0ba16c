/*
 * Shows a modeless box during a print job and lets its Cancel button stop the job through
 * g_bUserAbort, which PrintAbortProc reports to the printing system.
 */
#include "views/print_status_dialog.h"

#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/wnd.h"

BOOL g_bUserAbort = FALSE;

IMPLEMENT_DYNAMIC(CPrintStatusDialog, CDialog)

CPrintStatusDialog::CPrintStatusDialog(CWnd* pParentWnd) {
    // Cleared before the window exists, or an earlier job's cancel would end this one.
    g_bUserAbort = FALSE;
    Create(kTemplate, pParentWnd);
}

BOOL CPrintStatusDialog::OnInitDialog() {
    LPCSTR name = AfxGetAppName();
    SetWindowText(name ? name : "");
    CenterWindow();
    return CDialog::OnInitDialog();
}

void CPrintStatusDialog::OnCancel() {
    g_bUserAbort = TRUE;
    CDialog::OnCancel();
}

BOOL CALLBACK PrintAbortProc(HDC, int) {
    MSG msg;
    // Pumping messages here lets the Cancel click arrive while printing keeps the thread busy.
    while (!g_bUserAbort && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return !g_bUserAbort;
}
