/*
 * Connects a CommonDialog object to a modal dialog window and keeps the error code that the common
 * dialogs share. A caller runs Prepare to check the structure and attach the hook, then
 * RunCommonDialog, which passes the object as the WM_INITDIALOG parameter. CommonProc stores that
 * pointer in the window and from then on offers messages first to the hook, then to Accept for
 * IDOK, then to Handle.
 */
#include "platform/win/dialogs/common_dialog_base.h"

#include "platform/win/user/user.h"

namespace wd::dialogs {
namespace {

DWORD g_lastError = 0;

INT_PTR CALLBACK CommonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = reinterpret_cast<CommonDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<CommonDialog*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        if (dialog->m_title)
            SetWindowTextA(hwnd, dialog->m_title);
        bool focusSet = dialog->Init(hwnd);
        // The hook sees the dialog filled, with its own structure, and may set the focus itself.
        if (dialog->m_hook) {
            UINT_PTR answer = dialog->m_hook(hwnd, WM_INITDIALOG, wParam, dialog->m_hookInit);
            // When Init has placed the focus the answer is FALSE whatever the hook says, or the
            // dialog manager would move the focus to the first tab stop.
            return focusSet ? FALSE : static_cast<INT_PTR>(answer);
        }
        return focusSet ? FALSE : TRUE;
    }
    // WM_SETFONT arrives before WM_INITDIALOG has stored the pointer.
    if (!dialog)
        return FALSE;
    if (dialog->m_hook && dialog->m_hook(hwnd, message, wParam, lParam))
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // Cancel does not ask Accept. When Accept answers false the dialog stays open.
        if (LOWORD(wParam) == IDCANCEL || dialog->Accept())
            EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return dialog->Handle(hwnd, message, wParam, lParam);
}

} // namespace

bool Prepare(CommonDialog& dialog, DWORD structSize, size_t expected, bool hookEnabled,
             UINT_PTR (*hook)(HWND, UINT, WPARAM, LPARAM), const void* structure) {
    if (structSize != expected) {
        g_lastError = CDERR_STRUCTSIZE;
        return false;
    }
    if (hookEnabled) {
        if (!hook) {
            g_lastError = CDERR_NOHOOK;
            return false;
        }
        dialog.m_hook = hook;
        dialog.m_hookInit = reinterpret_cast<LPARAM>(structure);
    }
    return true;
}

INT_PTR RunCommonDialog(WORD templateId, HWND owner, CommonDialog& dialog) {
    // Clears the error of an earlier dialog, so that 0 remains after OK or Cancel and a -1 below
    // can be told from an error already set.
    g_lastError = 0;
    INT_PTR answer = DialogBoxParamA(nullptr, MAKEINTRESOURCE(templateId), owner, CommonProc,
                                     reinterpret_cast<LPARAM>(&dialog));
    if (answer == -1 && g_lastError == 0)
        g_lastError = CDERR_DIALOGFAILURE;
    return answer;
}

void SetCommonDialogError(DWORD error) {
    g_lastError = error;
}

std::string ItemText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return {};
    // The extra character holds the terminator GetWindowTextA writes; the resize then cuts it off
    // again.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

int Warn(HWND dialog, const std::string& text, UINT type) {
    char title[128];
    GetWindowTextA(dialog, title, sizeof title);
    return MessageBoxA(dialog, text.c_str(), title, type);
}

} // namespace wd::dialogs

DWORD CommDlgExtendedError() {
    return wd::dialogs::g_lastError;
}
