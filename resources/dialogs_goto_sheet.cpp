// Page templates of the sheet's go-to sheet: a point by its coordinates (4134), by its zone
// (4135) or by a named part (4136).
#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPage = DS_CONTROL | WS_CHILD;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP;
constexpr DWORD kCombo = kTab | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP;

// 2219 and 2220 one group: absolute, or from the point the sheet was opened at.
const WdDialogItemTemplate s_coordinateItems[] = {
    {"Button", "&Absolute", 2219, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 70, 10},
    {"Button", "&Relative to the mouse point", 2220, kChild | BS_AUTORADIOBUTTON, 10, 22, 110, 10},
    {"Static", "&X:", 0xFFFF, kChild, 10, 42, 14, 8},
    {"Edit", "", 2218, kEdit, 28, 40, 70, 12},
    {"Static", "&Y:", 0xFFFF, kChild, 10, 60, 14, 8},
    {"Edit", "", 2217, kEdit, 28, 58, 70, 12},
};
const WdDialogTemplate s_coordinates = {
    kPage, 0, 0, 180, 90, "Coordinates", s_coordinateItems, std::size(s_coordinateItems),
};

const WdDialogItemTemplate s_zoneItems[] = {
    {"Static", "&Column:", 0xFFFF, kChild, 10, 12, 34, 8},
    {"ComboBox", "", 5292, kCombo, 48, 10, 50, 80},
    {"Static", "&Row:", 0xFFFF, kChild, 10, 32, 34, 8},
    {"ComboBox", "", 5062, kCombo, 48, 30, 50, 80},
};
const WdDialogTemplate s_zone = {kPage, 0, 0, 180, 90, "Zone", s_zoneItems, std::size(s_zoneItems)};

const WdDialogItemTemplate s_namedItems[] = {
    {"Static", "&Part:", 0xFFFF, kChild, 10, 12, 30, 8},
    {"ComboBox", "", 5063, kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_GROUP, 44, 10, 110, 100},
};
const WdDialogTemplate s_named = {kPage, 0, 0, 180, 90, "Part", s_namedItems, std::size(s_namedItems)};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4134, &s_coordinates, sizeof s_coordinates},
    {5 /* RT_DIALOG */, 4135, &s_zone, sizeof s_zone},
    {5 /* RT_DIALOG */, 4136, &s_named, sizeof s_named},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
