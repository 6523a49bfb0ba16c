// Dialog template of a placed instance on a sheet (4107).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 5128 the instance's name and shown text; 5123, 5122 and 5124 its three texts; 5026 the entry of
// its list with 5023 their count; 5628 and 5629 the entry's normal or alternate drawing; 5129-5131
// its state; 5125 its flag; 5136-5138 its properties, file reference and two texts.
const WdDialogItemTemplate s_instanceItems[] = {
    {"Static", "", 5128, kChild | SS_LEFT, 7, 7, 230, 8},
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 23, 50, 8},
    {"Edit", "", 5123, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 60, 21, 177, 12},
    {"Static", "&Title:", 0xFFFF, kChild | SS_LEFT, 7, 39, 50, 8},
    {"Edit", "", 5122, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 37, 177, 12},
    {"Static", "T&hird text:", 0xFFFF, kChild | SS_LEFT, 7, 55, 50, 8},
    {"Edit", "", 5124, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 53, 177, 12},
    {"Static", "&Entry:", 0xFFFF, kChild | SS_LEFT, 7, 71, 50, 8},
    {"ComboBox", "", 5026, kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 60, 69, 140, 80},
    {"Static", "", 5023, kChild | SS_LEFT, 205, 71, 32, 8},
    {"Button", "O&n", 5129, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 7, 89, 50, 10},
    {"Button", "O&ff", 5130, kChild | BS_AUTORADIOBUTTON, 60, 89, 50, 10},
    {"Button", "&Default", 5131, kChild | BS_AUTORADIOBUTTON, 113, 89, 60, 10},
    {"Button", "No&rmal", 5628, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 7, 104, 50, 10},
    {"Button", "&Alternate", 5629, kChild | BS_AUTORADIOBUTTON, 60, 104, 60, 10},
    {"Button", "F&lag", 5125, kTab | BS_AUTOCHECKBOX | WS_GROUP, 7, 119, 60, 10},
    {"Button", "&Properties...", 5136, kTab | WS_GROUP, 7, 135, 74, 14},
    {"Button", "F&ile...", 5137, kTab, 85, 135, 74, 14},
    {"Button", "Te&xts...", 5138, kTab, 163, 135, 74, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 133, 156, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 187, 156, 50, 14},
};
const WdDialogTemplate s_instance = {
    kPopup, 0, 0, 244, 177, "Instance", s_instanceItems, std::size(s_instanceItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4107, &s_instance, sizeof s_instance},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
