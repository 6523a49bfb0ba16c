#include "app/progress.h"

#include "app/app_base.h"
#include "dialogs/progress_dialog.h"
#include "platform/win/kernel/sync.h"
#include "platform/win/user/message_queue.h"

#include <utility>

namespace {

// Cleared by the window itself when it is destroyed.
CProgressDialog* s_pProgress = nullptr;

DWORD s_dwProgressDelay = 700;
// Between two looks at the window, so that a check at every step of an operation costs little.
constexpr DWORD kCheckInterval = 50;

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

CDelayedProgress::CDelayedProgress(const CString& title, const CString& text)
    : m_strTitle(title), m_strText(text), m_dwStart(::GetTickCount()) {}

CDelayedProgress::~CDelayedProgress() {
    if (m_bOwnWindow)
        EndProgress();
}

int CDelayedProgress::Check() {
    if (m_nStop != 0)
        return m_nStop;
    const DWORD dwNow = ::GetTickCount();
    if (!m_bChecking) {
        if (dwNow - m_dwStart < s_dwProgressDelay)
            return 0;
        m_bChecking = true;
        if (s_pProgress == nullptr) {
            BeginProgress(m_strTitle, m_strText);
            m_bOwnWindow = true;
        }
    } else if (dwNow - m_dwLastCheck < kCheckInterval) {
        return 0;
    }
    m_dwLastCheck = dwNow;
    m_nStop = CheckProgress(nullptr);
    return m_nStop;
}

DWORD CDelayedProgress::SetDelay(DWORD dwMilliseconds) {
    return std::exchange(s_dwProgressDelay, dwMilliseconds);
}
