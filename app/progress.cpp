#include "app/progress.h"

#include "app/app_base.h"
#include "dialogs/progress_dialog.h"
#include "platform/win/user/message_queue.h"

namespace {

// Cleared by the window itself when it is destroyed.
CProgressDialog* s_pProgress = nullptr;

void CloseProgressWindow() {
    if (s_pProgress && s_pProgress->m_hWnd)
        s_pProgress->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

} // namespace

void BeginProgress(LPCSTR lpszFirstText, LPCSTR lpszSecondText) {
    CloseProgressWindow();
    auto* pDialog = new CProgressDialog;
    s_pProgress = pDialog;
    if (!pDialog->Create(lpszFirstText ? lpszFirstText : "", lpszSecondText ? lpszSecondText : "", nullptr,
                         &s_pProgress)) {
        // A window that was made took its object with it and cleared the pointer.
        if (s_pProgress == pDialog)
            delete pDialog;
        s_pProgress = nullptr;
    }
}

int CheckProgress(LPCSTR lpszText) {
    if (CAppBase* pApp = GetAppBase(); pApp && !pApp->CanContinue())
        return 1;
    return s_pProgress ? s_pProgress->Check(lpszText) : 0;
}

void EndProgress() {
    CloseProgressWindow();
}

CProgressDialog* GetProgressWindow() {
    return s_pProgress;
}
