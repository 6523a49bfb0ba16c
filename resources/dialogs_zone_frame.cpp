// Dialog template of the sheet's zone frame (4052): its columns and rows, its two borders, the
// label font and the two colours.
#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP;
constexpr DWORD kRadioFirst = kTab | BS_AUTORADIOBUTTON | WS_GROUP;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX | WS_GROUP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;

// Each radio pair is one group: letters or digits, ascending or descending (first = 0).
const WdDialogItemTemplate s_zoneFrameItems[] = {
    {"Button", "Columns", 0xFFFF, kGroupBox, 6, 4, 136, 96},
    {"Static", "&Count:", 0xFFFF, kChild, 12, 18, 40, 8},
    {"Edit", "", 5082, kEdit | ES_NUMBER, 56, 16, 24, 12},
    {"Button", "&Letters", 5040, kRadioFirst, 12, 32, 56, 10},
    {"Button", "Digits", 5041, kRadio, 72, 32, 56, 10},
    {"Button", "Ascending", 5071, kRadioFirst, 12, 44, 56, 10},
    {"Button", "Descending", 5072, kRadio, 72, 44, 60, 10},
    {"Button", "Division lines", 5089, kCheck, 12, 58, 100, 10},
    {"Static", "Width:", 0xFFFF, kChild, 12, 74, 24, 8},
    {"Edit", "", 5084, kEdit, 38, 72, 24, 12},
    {"Static", "Style:", 0xFFFF, kChild, 72, 74, 24, 8},
    {"Edit", "", 5083, kEdit, 98, 72, 24, 12},

    {"Button", "Rows", 0xFFFF, kGroupBox, 148, 4, 136, 96},
    {"Static", "C&ount:", 0xFFFF, kChild, 154, 18, 40, 8},
    {"Edit", "", 5085, kEdit | ES_NUMBER, 198, 16, 24, 12},
    {"Button", "Letters", 5091, kRadioFirst, 154, 32, 56, 10},
    {"Button", "Digits", 5092, kRadio, 214, 32, 56, 10},
    {"Button", "Ascending", 5094, kRadioFirst, 154, 44, 56, 10},
    {"Button", "Descending", 5093, kRadio, 214, 44, 60, 10},
    {"Button", "Division lines", 5049, kCheck, 154, 58, 100, 10},
    {"Static", "Width:", 0xFFFF, kChild, 154, 74, 24, 8},
    {"Edit", "", 5038, kEdit, 180, 72, 24, 12},
    {"Static", "Style:", 0xFFFF, kChild, 214, 74, 24, 8},
    {"Edit", "", 5087, kEdit, 240, 72, 24, 12},

    {"Button", "Inner border", 0xFFFF, kGroupBox, 6, 104, 136, 60},
    {"Button", "&Inner border shown", 5095, kCheck, 12, 116, 100, 10},
    {"Static", "Left:", 0xFFFF, kChild, 12, 132, 24, 8},
    {"Edit", "", 5079, kEdit, 38, 130, 30, 12},
    {"Static", "Top:", 0xFFFF, kChild, 76, 132, 20, 8},
    {"Edit", "", 5053, kEdit, 98, 130, 30, 12},
    {"Static", "Width:", 0xFFFF, kChild, 12, 148, 24, 8},
    {"Edit", "", 5081, kEdit, 38, 146, 30, 12},
    {"Static", "Style:", 0xFFFF, kChild, 76, 148, 20, 8},
    {"Edit", "", 5080, kEdit, 98, 146, 30, 12},

    {"Button", "Outer border", 0xFFFF, kGroupBox, 148, 104, 136, 60},
    {"Button", "O&uter border shown", 5051, kCheck, 154, 116, 100, 10},
    {"Static", "Left:", 0xFFFF, kChild, 154, 132, 24, 8},
    {"Edit", "", 5027, kEdit, 180, 130, 30, 12},
    {"Static", "Top:", 0xFFFF, kChild, 218, 132, 20, 8},
    {"Edit", "", 5039, kEdit, 240, 130, 30, 12},
    {"Static", "Width:", 0xFFFF, kChild, 154, 148, 24, 8},
    {"Edit", "", 5029, kEdit, 180, 146, 30, 12},
    {"Static", "Style:", 0xFFFF, kChild, 218, 148, 20, 8},
    {"Edit", "", 5028, kEdit, 240, 146, 30, 12},

    {"Static", "Lines:", 0xFFFF, kChild, 8, 174, 24, 8},
    {"Button", "", 5057, kTab | BS_OWNERDRAW | WS_GROUP, 34, 171, 30, 14},
    {"Static", "Labels:", 0xFFFF, kChild, 74, 174, 26, 8},
    {"Button", "", 5056, kTab | BS_OWNERDRAW | WS_GROUP, 102, 171, 30, 14},
    {"Button", "&Font...", 5090, kTab | WS_GROUP, 148, 171, 50, 14},

    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 292, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 292, 24, 50, 14},
};
const WdDialogTemplate s_zoneFrame = {
    kFrame, 0, 0, 348, 192, "Zone Frame", s_zoneFrameItems, std::size(s_zoneFrameItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4052, &s_zoneFrame, sizeof s_zoneFrame},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
