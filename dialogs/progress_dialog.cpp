/*
 * Shows a modeless dialog during long work on the same thread, which calls Check between steps to
 * keep it responsive and learn of a cancel. The object deletes itself when its window goes, so it
 * must be created with new. An owner that passes ppCurrent has to store the dialog there before
 * the first Check, because a null there reads as cancelled.
 */
#include "dialogs/progress_dialog.h"

#include "foundation/window_utils.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

IMPLEMENT_DYNAMIC(CProgressDialog, CDialog)

BEGIN_MESSAGE_MAP(CProgressDialog, CDialog)
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CProgressDialog::CProgressDialog() = default;

BOOL CProgressDialog::Create(LPCSTR lpszTitle, LPCSTR lpszMessage, CWnd* pParentWnd,
                             CProgressDialog** ppCurrent) {
    // Stored before CDialog::Create, because OnInitDialog runs inside that call and reads the
    // texts.
    m_strTitle = lpszTitle ? lpszTitle : "";
    m_strMessage = lpszMessage ? lpszMessage : "";
    m_ppCurrent = ppCurrent;
    return CDialog::Create(kTemplate, pParentWnd);
}

void CProgressDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMessageControl, m_wndMessage);
    DDX_Control(pDX, kStatusControl, m_wndStatus);
}

BOOL CProgressDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    if (!m_strMessage.IsEmpty())
        m_wndMessage.SetWindowText(m_strMessage);
    return TRUE;
}

int CProgressDialog::Check(LPCSTR lpszText) {
    if (lpszText)
        ::SetDlgItemTextA(m_hWnd, kStatusControl, lpszText);
    // A message may destroy the window and this object with it: only the owner's pointer (or,
    // without one, the window handle) tells afterwards.
    CProgressDialog** ppCurrent = m_ppCurrent;
    HWND hWnd = m_hWnd;
    MSG msg;
    // Filtering by hWnd takes window messages of the dialog and its children only, so input to
    // other windows stays queued.
    while (::PeekMessageA(&msg, hWnd, 0, 0, PM_REMOVE | PM_NOYIELD)) {
        if (!::IsDialogMessageA(hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (ppCurrent ? *ppCurrent == nullptr : !::IsWindow(hWnd))
            return 1;
        if (m_nRepaintPending == 1) {
            // Cleared before painting, so a move during it asks for another pass.
            m_nRepaintPending = 0;
            while (::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    return 0;
}

void CProgressDialog::OnCancel() {
    // The base class would call EndDialog, which only hides a modeless dialog.
    DestroyWindow();
}

void CProgressDialog::PostNcDestroy() {
    // The comparison spares a pointer already set to another dialog.
    if (m_ppCurrent && *m_ppCurrent == this)
        *m_ppCurrent = nullptr;
    delete this;
}

void CProgressDialog::OnWindowPosChanged(WINDOWPOS*) {
    // The window moved or was covered and uncovered: let the program's windows repaint.
    Default();
    m_nRepaintPending = 1;
}
