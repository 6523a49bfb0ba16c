// Dialog template of the reference numbering's settings (4109).
#include "platform/win/controls/button.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 5133, 5134 the pages; 5135..5137 the mode; 5140 the key template; 5138 each page from 1;
// 5139 the page order kept.
const WdDialogItemTemplate s_numberingItems[] = {
    {"Button", "Pages", 0xFFFF, kChild | BS_GROUPBOX, 7, 7, 104, 40},
    {"Button", "&Whole design", 5133, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 18, 94, 10},
    {"Button", "&Current part", 5134, kChild | BS_AUTORADIOBUTTON, 13, 31, 94, 10},
    {"Button", "References", 0xFFFF, kChild | BS_GROUPBOX, 116, 7, 124, 53},
    {"Button", "Number &new ones (?)", 5135, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 122, 18, 114, 10},
    {"Button", "&Renumber all", 5136, kChild | BS_AUTORADIOBUTTON, 122, 31, 114, 10},
    {"Button", "&Take numbers away", 5137, kChild | BS_AUTORADIOBUTTON, 122, 44, 114, 10},
    {"Static", "Units &key:", 0xFFFF, kChild | SS_LEFT, 7, 68, 40, 8},
    {"Edit", "", 5140, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 50, 66, 190, 12},
    {"Button", "&Start each page at 1", 5138, kTab | BS_AUTOCHECKBOX, 7, 84, 110, 10},
    {"Button", "&Keep page order and sheet numbers", 5139, kTab | BS_AUTOCHECKBOX, 7, 97, 160, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 136, 114, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 190, 114, 50, 14},
};
const WdDialogTemplate s_numbering = {
    kPopup, 0, 0, 247, 135, "Number References", s_numberingItems, std::size(s_numberingItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4109, &s_numbering, sizeof s_numbering},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
