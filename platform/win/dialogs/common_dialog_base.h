// What the common dialogs share: the modal run over a template, the hook procedure that sees every
// message first, and the error of the last failure. Private to this folder.
#pragma once

#include "platform/win/dialogs/common_dialogs.h"

#include <string>

namespace wd::dialogs {

class CommonDialog {
public:
    virtual ~CommonDialog() = default;
    // Fills the controls; answers whether the dialog sets the focus itself.
    virtual bool Init(HWND dialog) = 0;
    virtual INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // OK: answers whether the choice stands (the caller's structure then holds it).
    virtual bool Accept() = 0;

    UINT_PTR (*m_hook)(HWND, UINT, WPARAM, LPARAM) = nullptr;
    LPARAM m_hookInit = 0; // the structure the hook's WM_INITDIALOG receives
    const char* m_title = nullptr;
};

// Checks the caller's structure size and takes its hook (enabled: the flag that asks for it); false
// with the error set when one is wrong.
bool Prepare(CommonDialog& dialog, DWORD structSize, size_t expected, bool hookEnabled,
             UINT_PTR (*hook)(HWND, UINT, WPARAM, LPARAM), const void* structure);
// Runs the dialog of a template modally; the answer is EndDialog's (IDOK, IDCANCEL) or -1.
INT_PTR RunCommonDialog(WORD templateId, HWND owner, CommonDialog& dialog);
void SetCommonDialogError(DWORD error);
// The text of a control.
std::string ItemText(HWND dialog, int id);
// A warning box of the dialog's, answering the button pressed.
int Warn(HWND dialog, const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION);

} // namespace wd::dialogs
