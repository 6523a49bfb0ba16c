// Dialog templates of the item dialogs: the text pair of a new property (2050) and the item list
// with its table (2500).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 2237 the name, 2238 the value.
const WdDialogItemTemplate s_textPairItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 2237, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 7, 150, 12},
    {"Static", "&Value:", 0xFFFF, kChild | SS_LEFT, 7, 27, 30, 8},
    {"Edit", "", 2238, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 25, 150, 12},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 86, 44, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 140, 44, 50, 14},
};
const WdDialogTemplate s_textPair = {
    kPopup, 0, 0, 197, 65, "New Property", s_textPairItems, std::size(s_textPairItems),
};

// 2501 the table; 2263 paste, 2262 copy, 2226 delete, 2260 new property.
const WdDialogItemTemplate s_itemListItems[] = {
    {"WdGrid" /* the grid library's window */, "", 2501, kTab | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 7, 7,
     386, 170},
    {"Button", "&Paste", 2263, kTab, 7, 184, 50, 14},
    {"Button", "&Copy", 2262, kTab, 61, 184, 50, 14},
    {"Button", "&Delete Property", 2226, kTab, 115, 184, 70, 14},
    {"Button", "&New Property...", 2260, kTab, 189, 184, 70, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 289, 184, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 343, 184, 50, 14},
};
const WdDialogTemplate s_itemList = {
    kPopup | WS_THICKFRAME, 0, 0, 400, 205, "Properties", s_itemListItems, std::size(s_itemListItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 2050, &s_textPair, sizeof s_textPair},
    {5 /* RT_DIALOG */, 2500, &s_itemList, sizeof s_itemList},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
