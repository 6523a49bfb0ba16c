// Dialog templates of the page and sheet views: the zoom dialog, the go-to dialog and the two
// search dialogs (a text with a match option and a class, or a layer).
#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;

// Preset percents and a custom one typed in the field.
const WdDialogItemTemplate s_zoomItems[] = {
    {"Button", "Zoom", 0xFFFF, kChild | BS_GROUPBOX, 6, 4, 120, 92},
    {"Button", "&25 %", 2212, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 14, 16, 50, 10},
    {"Button", "&50 %", 2208, kChild | BS_AUTORADIOBUTTON, 14, 28, 50, 10},
    {"Button", "&100 %", 2210, kChild | BS_AUTORADIOBUTTON, 14, 40, 50, 10},
    {"Button", "2&00 %", 2209, kChild | BS_AUTORADIOBUTTON, 68, 16, 50, 10},
    {"Button", "&300 %", 2214, kChild | BS_AUTORADIOBUTTON, 68, 28, 50, 10},
    {"Button", "&400 %", 2207, kChild | BS_AUTORADIOBUTTON, 68, 40, 50, 10},
    {"Button", "&Custom:", 2211, kChild | BS_AUTORADIOBUTTON, 14, 60, 44, 10},
    {"Edit", "", 2216, kEdit | ES_NUMBER | WS_GROUP, 60, 58, 40, 12},
    {"Static", "%", 0xFFFF, kChild, 104, 60, 10, 9},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 134, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 134, 24, 50, 14},
};
const WdDialogTemplate s_zoom = {kFrame, 0, 0, 190, 102, "Zoom", s_zoomItems, std::size(s_zoomItems)};

// A position on the page, or from the top left of the window when not absolute.
const WdDialogItemTemplate s_gotoItems[] = {
    {"Static", "&X:", 0xFFFF, kChild, 8, 10, 14, 9},
    {"Edit", "", 2218, kEdit | WS_GROUP, 24, 8, 70, 12},
    {"Static", "&Y:", 0xFFFF, kChild, 8, 28, 14, 9},
    {"Edit", "", 2217, kEdit, 24, 26, 70, 12},
    {"Button", "&Absolute position", 2219, kTab | BS_AUTOCHECKBOX | WS_GROUP, 8, 46, 90, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 104, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 104, 24, 50, 14},
};
const WdDialogTemplate s_goto = {
    kFrame, 0, 0, 160, 62, "Go To Position", s_gotoItems, std::size(s_gotoItems)};

// Find on a sheet: the text, whether case matters, and what to search.
const WdDialogItemTemplate s_valueItems[] = {
    {"Static", "&Find:", 0xFFFF, kChild, 8, 10, 24, 9},
    {"Edit", "", 5612, kEdit | WS_GROUP, 34, 8, 110, 12},
    {"Button", "Match &case", 5614, kTab | BS_AUTOCHECKBOX | WS_GROUP, 34, 24, 80, 10},
    {"Button", "Search", 0xFFFF, kChild | BS_GROUPBOX, 6, 38, 140, 106},
    {"Button", "&Instances", 5637, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 14, 50, 120, 10},
    {"Button", "I&tems", 5638, kChild | BS_AUTORADIOBUTTON, 14, 62, 120, 10},
    {"Button", "&Net names", 5639, kChild | BS_AUTORADIOBUTTON, 14, 74, 120, 10},
    {"Button", "&Labels", 5640, kChild | BS_AUTORADIOBUTTON, 14, 86, 120, 10},
    {"Button", "&Ports", 5641, kChild | BS_AUTORADIOBUTTON, 14, 98, 120, 10},
    {"Button", "&Sheet connectors", 5642, kChild | BS_AUTORADIOBUTTON, 14, 110, 120, 10},
    {"Button", "&Objects", 5643, kChild | BS_AUTORADIOBUTTON, 14, 122, 120, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 152, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 152, 24, 50, 14},
};
const WdDialogTemplate s_value = {kFrame, 0, 0, 208, 150, "Find", s_valueItems, std::size(s_valueItems)};

// Find in a symbol: the text, whether case matters, and the layer.
const WdDialogItemTemplate s_numberItems[] = {
    {"Static", "&Find:", 0xFFFF, kChild, 8, 10, 24, 9},
    {"Edit", "", 5612, kEdit | WS_GROUP, 34, 8, 110, 12},
    {"Button", "Match &case", 5614, kTab | BS_AUTOCHECKBOX | WS_GROUP, 34, 24, 80, 10},
    {"Button", "Layer", 0xFFFF, kChild | BS_GROUPBOX, 6, 38, 140, 42},
    {"Button", "&Drawing", 5721, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 14, 50, 120, 10},
    {"Button", "&Second layer", 5722, kChild | BS_AUTORADIOBUTTON, 14, 62, 120, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 152, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 152, 24, 50, 14},
};
const WdDialogTemplate s_number = {kFrame, 0, 0, 208, 86, "Find", s_numberItems, std::size(s_numberItems)};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 2014, &s_zoom, sizeof s_zoom},
    {5 /* RT_DIALOG */, 2043, &s_goto, sizeof s_goto},
    {5 /* RT_DIALOG */, 4163, &s_value, sizeof s_value},
    {5 /* RT_DIALOG */, 4192, &s_number, sizeof s_number},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
