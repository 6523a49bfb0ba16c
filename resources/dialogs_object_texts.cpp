// Dialog templates of the texts of placed objects: an instance pin's signal texts (4199) and a
// symbol's text with its colour (4201).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;

// 5724 the kind; 5069, 5013 and 5016 the signal name, pin number and signal type, read-only (5015
// edits them through the properties).
const WdDialogItemTemplate s_instanceTextItems[] = {
    {"Static", "", 5724, kChild | SS_LEFT, 7, 7, 160, 8},
    {"Static", "&Signal:", 0xFFFF, kChild | SS_LEFT, 7, 23, 40, 8},
    {"Edit", "", 5069, kEdit | ES_READONLY, 50, 21, 117, 12},
    {"Static", "&Pin:", 0xFFFF, kChild | SS_LEFT, 7, 39, 40, 8},
    {"Edit", "", 5013, kEdit | ES_READONLY, 50, 37, 117, 12},
    {"Static", "T&ype:", 0xFFFF, kChild | SS_LEFT, 7, 55, 40, 8},
    {"Edit", "", 5016, kEdit | ES_READONLY, 50, 53, 117, 12},
    {"Button", "&Properties...", 5015, kTab | BS_PUSHBUTTON | WS_GROUP, 7, 74, 60, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 63, 96, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 117, 96, 50, 14},
};
const WdDialogTemplate s_instanceText = {
    kPopup, 0, 0, 174, 117, "Instance Texts", s_instanceTextItems, std::size(s_instanceTextItems),
};

// 5110 the text, 5016 its colour.
const WdDialogItemTemplate s_symbolTextItems[] = {
    {"Static", "&Text:", 0xFFFF, kChild | SS_LEFT, 7, 9, 34, 8},
    {"Edit", "", 5110, kEdit, 44, 7, 123, 12},
    {"Static", "&Colour:", 0xFFFF, kChild | SS_LEFT, 7, 25, 34, 8},
    {"ComboBox", "", 5016, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 44, 23,
     123, 90},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 63, 44, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 117, 44, 50, 14},
};
const WdDialogTemplate s_symbolText = {
    kPopup, 0, 0, 174, 65, "Text", s_symbolTextItems, std::size(s_symbolTextItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4199, &s_instanceText, sizeof s_instanceText},
    {5 /* RT_DIALOG */, 4201, &s_symbolText, sizeof s_symbolText},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
