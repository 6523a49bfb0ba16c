// The pages of the drawing options sheet: the drawing colours (4117), the view switches (4118),
// numbers (4119) and palette settings (4120) of sheets and symbols side by side, and the general
// settings' channel switch and default font (4121).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPage = DS_CONTROL | WS_CHILD;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kFirstRadio = kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kGroupLabel = kLabel | WS_GROUP;
constexpr DWORD kSwatch = kChild | WS_TABSTOP | BS_OWNERDRAW;

// 4117: one button per colour of the drawing palette, named after it; a click chooses another.
const WdDialogItemTemplate s_colorItems[] = {
    {"Static", "&Selection:", 0xFFFF, kLabel, 10, 12, 70, 8},
    {"Button", "", 27001, kSwatch, 84, 10, 40, 12},
    {"Static", "&Grid:", 0xFFFF, kLabel, 10, 30, 70, 8},
    {"Button", "", 27002, kSwatch, 84, 28, 40, 12},
    {"Static", "Sheet &background:", 0xFFFF, kLabel, 10, 48, 70, 8},
    {"Button", "", 27003, kSwatch, 84, 46, 40, 12},
    {"Static", "Sheet &frame:", 0xFFFF, kLabel, 10, 66, 70, 8},
    {"Button", "", 27004, kSwatch, 84, 64, 40, 12},
    {"Static", "Single &colour:", 0xFFFF, kLabel, 134, 12, 70, 8},
    {"Button", "", 27005, kSwatch, 208, 10, 40, 12},
    {"Static", "&Overlay:", 0xFFFF, kLabel, 134, 30, 70, 8},
    {"Button", "", 27006, kSwatch, 208, 28, 40, 12},
    {"Static", "Connection &marker:", 0xFFFF, kLabel, 134, 48, 70, 8},
    {"Button", "", 27007, kSwatch, 208, 46, 40, 12},
};

// 4118: per template the grid switches and the grid style.
const WdDialogItemTemplate s_flagsItems[] = {
    {"Static", "Sheets", 0xFFFF, kLabel, 90, 8, 60, 8},
    {"Static", "Symbols", 0xFFFF, kLabel, 170, 8, 60, 8},
    {"Static", "Tenths:", 0xFFFF, kLabel, 10, 22, 76, 8},
    {"Button", "", 5335, kCheck, 90, 21, 12, 10},
    {"Button", "", 5365, kCheck, 170, 21, 12, 10},
    {"Static", "Print grid:", 0xFFFF, kLabel, 10, 36, 76, 8},
    {"Button", "", 5355, kCheck, 90, 35, 12, 10},
    {"Button", "", 5356, kCheck, 170, 35, 12, 10},
    {"Static", "Snap to grid:", 0xFFFF, kLabel, 10, 50, 76, 8},
    {"Button", "", 5357, kCheck, 90, 49, 12, 10},
    {"Button", "", 5358, kCheck, 170, 49, 12, 10},
    {"Static", "Grid style:", 0xFFFF, kLabel, 10, 66, 76, 8},
    {"Button", "Beside", 5336, kFirstRadio, 90, 65, 60, 10},
    {"Button", "Below", 5337, kRadio, 90, 77, 60, 10},
    {"Button", "Beside", 5339, kFirstRadio, 170, 65, 60, 10},
    {"Button", "Below", 5340, kRadio, 170, 77, 60, 10},
    {"Static", "", 0xFFFF, kGroupLabel, 0, 0, 0, 0},
};

// 4119: per template the autoscroll margin and speed and the zoom factor.
const WdDialogItemTemplate s_numbersItems[] = {
    {"Static", "Sheets", 0xFFFF, kLabel, 120, 8, 60, 8},
    {"Static", "Symbols", 0xFFFF, kLabel, 180, 8, 60, 8},
    {"Static", "Autoscroll margin:", 0xFFFF, kLabel, 10, 24, 106, 8},
    {"Edit", "", 5234, kEdit, 120, 22, 44, 12},
    {"Edit", "", 5235, kEdit, 180, 22, 44, 12},
    {"Static", "Autoscroll speed:", 0xFFFF, kLabel, 10, 42, 106, 8},
    {"Edit", "", 5232, kEdit, 120, 40, 44, 12},
    {"Edit", "", 5233, kEdit, 180, 40, 44, 12},
    {"Static", "Zoom factor:", 0xFFFF, kLabel, 10, 60, 106, 8},
    {"Edit", "", 5236, kEdit, 120, 58, 44, 12},
    {"Edit", "", 5237, kEdit, 180, 58, 44, 12},
};

// 4120: per template the selection preview limit, the tool palette and the rectangle selection.
const WdDialogItemTemplate s_paletteItems[] = {
    {"Static", "Sheets", 0xFFFF, kLabel, 120, 8, 60, 8},
    {"Static", "Symbols", 0xFFFF, kLabel, 180, 8, 60, 8},
    {"Static", "Selection preview limit:", 0xFFFF, kLabel, 10, 24, 106, 8},
    {"Edit", "", 5338, kEdit, 120, 22, 44, 12},
    {"Edit", "", 5366, kEdit, 180, 22, 44, 12},
    {"Static", "Tool palette shown:", 0xFFFF, kLabel, 10, 42, 106, 8},
    {"Button", "", 5353, kCheck, 120, 41, 12, 10},
    {"Button", "", 5354, kCheck, 180, 41, 12, 10},
    {"Static", "Rectangle selection:", 0xFFFF, kLabel, 10, 58, 106, 8},
    {"Button", "Lines", 5239, kFirstRadio, 120, 57, 50, 10},
    {"Button", "Dots", 5241, kRadio, 120, 69, 50, 10},
    {"Button", "Lines", 5240, kFirstRadio, 180, 57, 50, 10},
    {"Button", "Dots", 5242, kRadio, 180, 69, 50, 10},
    {"Static", "", 0xFFFF, kGroupLabel, 0, 0, 0, 0},
};

// 4121: the channel switch and the default font of lists and the log.
const WdDialogItemTemplate s_styleItems[] = {
    {"Button", "&Tell the other running programs", 5737, kCheck, 10, 10, 180, 10},
    {"Static", "Default &font:", 0xFFFF, kLabel, 10, 30, 60, 8},
    {"Button", "", 5670, kSwatch, 74, 28, 170, 14},
};

const WdDialogTemplate s_colors = {kPage, 0, 0, 262, 120, "Colours", s_colorItems, std::size(s_colorItems)};
const WdDialogTemplate s_flags = {kPage, 0, 0, 262, 120, "Grid", s_flagsItems, std::size(s_flagsItems)};
const WdDialogTemplate s_numbers = {
    kPage, 0, 0, 262, 120, "Scrolling", s_numbersItems, std::size(s_numbersItems)};
const WdDialogTemplate s_palette = {
    kPage, 0, 0, 262, 120, "Selection", s_paletteItems, std::size(s_paletteItems)};
const WdDialogTemplate s_style = {kPage, 0, 0, 262, 120, "General", s_styleItems, std::size(s_styleItems)};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4117, &s_colors, sizeof s_colors},
    {5 /* RT_DIALOG */, 4118, &s_flags, sizeof s_flags},
    {5 /* RT_DIALOG */, 4119, &s_numbers, sizeof s_numbers},
    {5 /* RT_DIALOG */, 4120, &s_palette, sizeof s_palette},
    {5 /* RT_DIALOG */, 4121, &s_style, sizeof s_style},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
