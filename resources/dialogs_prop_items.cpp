// Dialog templates of the property editors: the item editor (2048) and its text settings (2053),
// and the pin record dialogs (4053, 4129) with the pin row's options (4056).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kDropList = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;

// 2225 the set's name; 2229 the properties (name, value, read-only and shown marks); 2224 the
// selected name; the value in one of 2227, 2236, 2228 and 2233 (only one shown), its font or
// colour chooser (28678, 28679) beside it; 2231 and 2230 the type, hidden; 2223 a new property.
const WdDialogItemTemplate s_itemEditItems[] = {
    {"Static", "&Set:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 2225, kEdit, 40, 7, 150, 12},
    {"ListBox", "", 2229, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS, 7, 23, 246,
     92},
    {"Static", "Name:", 0xFFFF, kChild | SS_LEFT, 7, 122, 30, 8},
    {"Edit", "", 2224, kTab | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 40, 120, 150, 12},
    {"Static", "&Value:", 0xFFFF, kChild | SS_LEFT, 7, 138, 30, 8},
    {"ComboBox", "", 2227, kDropList, 40, 136, 150, 80},
    {"ComboBox", "", 2236, kTab | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 40, 136, 150, 80},
    {"Edit", "", 2228, kEdit, 40, 136, 150, 12},
    {"Button", "", 2233, kTab | BS_OWNERDRAW, 40, 136, 150, 12},
    {"ComboBox", "", 2231, kDropList, 196, 136, 57, 60},
    {"Edit", "", 2230, kEdit, 196, 136, 57, 12},
    {"Button", "&Font...", 28678, kTab | BS_PUSHBUTTON, 196, 135, 57, 14},
    {"Button", "C&olour...", 28679, kTab | BS_PUSHBUTTON, 196, 135, 57, 14},
    {"Button", "&New...", 2223, kTab | BS_PUSHBUTTON | WS_GROUP, 7, 156, 55, 14},
    {"Button", "&Delete", 2226, kTab | BS_PUSHBUTTON, 67, 156, 55, 14},
    {"Button", "&Text...", 2232, kTab | BS_PUSHBUTTON, 127, 156, 55, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 148, 176, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 203, 176, 50, 14},
};
const WdDialogTemplate s_itemEdit = {
    kPopup, 0, 0, 260, 197, "Properties", s_itemEditItems, std::size(s_itemEditItems),
};

// 2266 the name, 2264 the text (2265 when it is fixed, with the note 2282); 2250 own settings,
// 2253..2256 the orientation, 2241 the font (2240 and 2274 choose it), 2239 the colour.
const WdDialogItemTemplate s_textSettingsItems[] = {
    {"Static", "Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 2266, kTab | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 40, 7, 170, 12},
    {"Static", "&Text:", 0xFFFF, kChild | SS_LEFT, 7, 25, 30, 8},
    {"Edit", "", 2264, kEdit, 40, 23, 170, 12},
    {"Static", "", 2265, WS_CHILD | SS_LEFT, 40, 25, 170, 8},
    {"Static", "", 2282, WS_CHILD | SS_LEFT, 40, 37, 170, 8},
    {"Button", "Own &settings", 2250, kTab | BS_AUTOCHECKBOX | WS_GROUP, 7, 50, 80, 10},
    {"Button", "Orientation", 0xFFFF, kChild | BS_GROUPBOX, 7, 64, 203, 26},
    {"Button", "&0", 2253, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 75, 40, 10},
    {"Button", "&90", 2254, kChild | BS_AUTORADIOBUTTON, 60, 75, 40, 10},
    {"Button", "&180", 2255, kChild | BS_AUTORADIOBUTTON, 106, 75, 40, 10},
    {"Button", "&270", 2256, kChild | BS_AUTORADIOBUTTON, 152, 75, 40, 10},
    {"Static", "Font:", 0xFFFF, kChild | SS_LEFT, 7, 98, 30, 8},
    {"Static", "", 2241, kChild | SS_LEFT, 40, 98, 170, 8},
    {"Button", "&Font...", 2240, kTab | BS_PUSHBUTTON | WS_GROUP, 40, 110, 60, 14},
    {"Button", "&Default font", 2274, kTab | BS_PUSHBUTTON, 105, 110, 60, 14},
    {"Static", "&Colour:", 0xFFFF, kChild | SS_LEFT, 7, 132, 30, 8},
    {"ComboBox", "", 2239, kDropList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 40, 130, 120, 90},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 105, 152, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 160, 152, 50, 14},
};
const WdDialogTemplate s_textSettings = {
    kPopup, 0, 0, 217, 173, "Text Settings", s_textSettingsItems, std::size(s_textSettingsItems),
};

// 5069 the name, 5013 the number; 5070 / 5342 plain or range name; 5009 name shown; 5017 the
// line form, 5016 the electrical type; 5015 the properties.
const WdDialogItemTemplate s_pinItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 34, 8},
    {"Edit", "", 5069, kEdit, 44, 7, 120, 12},
    {"Static", "N&umber:", 0xFFFF, kChild | SS_LEFT, 7, 25, 34, 8},
    {"Edit", "", 5013, kEdit, 44, 23, 120, 12},
    {"Button", "Name", 0xFFFF, kChild | BS_GROUPBOX, 7, 40, 157, 26},
    {"Button", "&Plain", 5070, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 51, 60, 10},
    {"Button", "&Range", 5342, kChild | BS_AUTORADIOBUTTON, 80, 51, 60, 10},
    {"Button", "Name &shown", 5009, kTab | BS_AUTOCHECKBOX | WS_GROUP, 7, 72, 80, 10},
    {"Static", "&Line:", 0xFFFF, kChild | SS_LEFT, 7, 90, 34, 8},
    {"ComboBox", "", 5017, kDropList, 44, 88, 120, 80},
    {"Static", "&Type:", 0xFFFF, kChild | SS_LEFT, 7, 106, 34, 8},
    {"ComboBox", "", 5016, kDropList, 44, 104, 120, 80},
    {"Button", "&Properties...", 5015, kTab | BS_PUSHBUTTON | WS_GROUP, 7, 126, 60, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 60, 146, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 114, 146, 50, 14},
};
const WdDialogTemplate s_pin = {
    kPopup, 0, 0, 171, 167, "Pin", s_pinItems, std::size(s_pinItems),
};

// 5069 the name; 5070 / 5342 plain or range name; 5016 the type; 5015 the properties.
const WdDialogItemTemplate s_blockPinItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 34, 8},
    {"Edit", "", 5069, kEdit, 44, 7, 120, 12},
    {"Button", "Name", 0xFFFF, kChild | BS_GROUPBOX, 7, 24, 157, 26},
    {"Button", "&Plain", 5070, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 35, 60, 10},
    {"Button", "&Range", 5342, kChild | BS_AUTORADIOBUTTON, 80, 35, 60, 10},
    {"Static", "&Type:", 0xFFFF, kChild | SS_LEFT, 7, 58, 34, 8},
    {"ComboBox", "", 5016, kDropList, 44, 56, 120, 80},
    {"Button", "&Properties...", 5015, kTab | BS_PUSHBUTTON | WS_GROUP, 7, 78, 60, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 60, 98, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 114, 98, 50, 14},
};
const WdDialogTemplate s_blockPin = {
    kPopup, 0, 0, 171, 119, "", s_blockPinItems, std::size(s_blockPinItems),
};

// 5046 the first name, 5092 the first number; 5090 how many pins, 5345 the numbering step, 5047
// the distance in grid steps; 5017 the line form, 5016 the type.
const WdDialogItemTemplate s_pinRowItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"Edit", "", 5046, kEdit, 50, 7, 114, 12},
    {"Static", "N&umber:", 0xFFFF, kChild | SS_LEFT, 7, 25, 40, 8},
    {"Edit", "", 5092, kEdit, 50, 23, 114, 12},
    {"Static", "&Count:", 0xFFFF, kChild | SS_LEFT, 7, 41, 40, 8},
    {"Edit", "", 5090, kEdit, 50, 39, 40, 12},
    {"Static", "&Step:", 0xFFFF, kChild | SS_LEFT, 7, 57, 40, 8},
    {"Edit", "", 5345, kEdit, 50, 55, 40, 12},
    {"Static", "&Distance:", 0xFFFF, kChild | SS_LEFT, 7, 73, 40, 8},
    {"Edit", "", 5047, kEdit, 50, 71, 40, 12},
    {"Static", "&Line:", 0xFFFF, kChild | SS_LEFT, 7, 91, 40, 8},
    {"ComboBox", "", 5017, kDropList, 50, 89, 114, 80},
    {"Static", "&Type:", 0xFFFF, kChild | SS_LEFT, 7, 107, 40, 8},
    {"ComboBox", "", 5016, kDropList, 50, 105, 114, 80},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 60, 127, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 114, 127, 50, 14},
};
const WdDialogTemplate s_pinRow = {
    kPopup, 0, 0, 171, 148, "Pin Row", s_pinRowItems, std::size(s_pinRowItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 2048, &s_itemEdit, sizeof s_itemEdit},
    {5 /* RT_DIALOG */, 2053, &s_textSettings, sizeof s_textSettings},
    {5 /* RT_DIALOG */, 4053, &s_pin, sizeof s_pin},
    {5 /* RT_DIALOG */, 4056, &s_pinRow, sizeof s_pinRow},
    {5 /* RT_DIALOG */, 4129, &s_blockPin, sizeof s_blockPin},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
