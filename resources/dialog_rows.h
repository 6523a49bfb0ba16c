// Rows of the dialog templates, one function a kind of control, named after the resource-script
// statement it stands for. Each gives its control the class and the usual styles of that kind
// (every control WS_CHILD | WS_VISIBLE; WS_TABSTOP where the control takes the focus); `more` adds
// styles to them. A control that fits none of them is written as a plain row.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>

#include "platform/win/controls/button.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace wd::dialog_rows {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
// A modal dialog with a caption and a close box, and a property sheet's page.
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kPage = DS_CONTROL | WS_CHILD;
// The id of a control that nothing addresses.
constexpr WORD kNoId = 0xFFFF;

constexpr WdDialogItemTemplate Row(const char* className, const char* text, WORD id, DWORD style, short x,
                                   short y, short cx, short cy) {
    return {className, text, id, style, x, y, cx, cy};
}

// Static texts, left-aligned and centred.
constexpr WdDialogItemTemplate LText(const char* text, WORD id, short x, short y, short cx, short cy,
                                     DWORD more = 0) {
    return Row("Static", text, id, kChild | SS_LEFT | more, x, y, cx, cy);
}
constexpr WdDialogItemTemplate LText(const char* text, short x, short y, short cx, short cy) {
    return LText(text, kNoId, x, y, cx, cy);
}
constexpr WdDialogItemTemplate CText(const char* text, WORD id, short x, short y, short cx, short cy,
                                     DWORD more = 0) {
    return Row("Static", text, id, kChild | SS_CENTER | more, x, y, cx, cy);
}
constexpr WdDialogItemTemplate CText(const char* text, short x, short y, short cx, short cy) {
    return CText(text, kNoId, x, y, cx, cy);
}

// A one-line edit field with a border that scrolls its text sideways.
constexpr WdDialogItemTemplate EditText(WORD id, short x, short y, short cx, short cy, DWORD more = 0) {
    return Row("Edit", "", id, kTab | WS_BORDER | ES_AUTOHSCROLL | more, x, y, cx, cy);
}

// Buttons. The default push button starts a group of its own.
constexpr WdDialogItemTemplate PushButton(const char* text, WORD id, short x, short y, short cx, short cy,
                                          DWORD more = 0) {
    return Row("Button", text, id, kTab | BS_PUSHBUTTON | more, x, y, cx, cy);
}
constexpr WdDialogItemTemplate DefPushButton(const char* text, WORD id, short x, short y, short cx, short cy,
                                             DWORD more = 0) {
    return Row("Button", text, id, kTab | BS_DEFPUSHBUTTON | WS_GROUP | more, x, y, cx, cy);
}
constexpr WdDialogItemTemplate AutoCheckBox(const char* text, WORD id, short x, short y, short cx, short cy,
                                            DWORD more = 0) {
    return Row("Button", text, id, kTab | BS_AUTOCHECKBOX | more, x, y, cx, cy);
}
// The first button of a radio group adds WS_GROUP | WS_TABSTOP; the others follow it.
constexpr WdDialogItemTemplate AutoRadioButton(const char* text, WORD id, short x, short y, short cx,
                                               short cy, DWORD more = 0) {
    return Row("Button", text, id, kChild | BS_AUTORADIOBUTTON | more, x, y, cx, cy);
}
constexpr WdDialogItemTemplate GroupBox(const char* text, WORD id, short x, short y, short cx, short cy,
                                        DWORD more = 0) {
    return Row("Button", text, id, kChild | BS_GROUPBOX | more, x, y, cx, cy);
}
constexpr WdDialogItemTemplate GroupBox(const char* text, short x, short y, short cx, short cy) {
    return GroupBox(text, kNoId, x, y, cx, cy);
}

// The number of rows of a part of a template: a table or the rows a function made.
template <class TRows>
constexpr size_t kRowCount = std::extent_v<TRows>;
template <size_t N>
constexpr size_t kRowCount<std::array<WdDialogItemTemplate, N>> = N;

// One template's rows made of parts (tables, or the rows a function made for a repeated block),
// in the order given.
template <class... TParts>
constexpr std::array<WdDialogItemTemplate, (kRowCount<TParts> + ...)> JoinRows(const TParts&... parts) {
    std::array<WdDialogItemTemplate, (kRowCount<TParts> + ...)> rows{};
    auto at = rows.begin();
    ((at = std::copy(std::begin(parts), std::end(parts), at)), ...);
    return rows;
}

// A dialog at the origin of its owner, in the dialog font, of the rows given.
template <size_t N>
constexpr WdDialogTemplate DialogTemplate(DWORD style, short cx, short cy, const char* title,
                                          const WdDialogItemTemplate (&rows)[N]) {
    return {style, 0, 0, cx, cy, title, rows, N};
}
template <size_t N>
constexpr WdDialogTemplate DialogTemplate(DWORD style, short cx, short cy, const char* title,
                                          const std::array<WdDialogItemTemplate, N>& rows) {
    return {style, 0, 0, cx, cy, title, rows.data(), N};
}

// A dialog template's entry in a file's resource table.
constexpr WdResourceEntry DialogResource(WORD id, const WdDialogTemplate& dialog) {
    return {5 /* RT_DIALOG */, id, &dialog, sizeof dialog};
}

} // namespace wd::dialog_rows
