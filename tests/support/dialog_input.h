// What the tests of modal dialogs do as a user would: the dialog in front, its controls by id, a
// list row chosen as a click chooses it.
#pragma once

#include "platform/win/controls/controls.h"
#include "platform/win/user/window.h"

#include <string>
#include <vector>

namespace wd::test {

// The dialog that has the keyboard.
inline HWND ActiveDialog() {
    return ::GetActiveWindow();
}

inline HWND DialogItem(UINT nId, HWND hDialog = ActiveDialog()) {
    return ::GetDlgItem(hDialog, static_cast<int>(nId));
}

// Selects the first row of the list box that begins with the text and tells the dialog, as a click.
inline void SelectListRow(UINT nList, LPCSTR lpszText, HWND hDialog = ActiveDialog()) {
    HWND hList = DialogItem(nList, hDialog);
    const auto nRow =
        ::SendMessageA(hList, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(lpszText));
    ::SendMessageA(hList, LB_SETCURSEL, nRow, 0);
    ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

// The rows of a list box.
inline std::vector<std::string> ListRows(UINT nList, HWND hDialog = ActiveDialog()) {
    std::vector<std::string> rows;
    HWND hList = DialogItem(nList, hDialog);
    const auto nCount = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        std::string row(static_cast<size_t>(::SendMessageA(hList, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        ::SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
        rows.emplace_back(row.c_str());
    }
    return rows;
}

} // namespace wd::test
