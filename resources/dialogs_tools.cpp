// Dialog templates the mouse tools and palettes open: the text tool's settings (2045) and the
// text style of a new name (4106).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 2221 the text, 2241 the font's description, 2274 and 2275 the font buttons, 2280 the colour,
// 2276..2279 the orientation.
const WdDialogItemTemplate s_textStyleItems[] = {
    {"Static", "&Text:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 2221, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 7, 170, 12},
    {"Static", "", 2241, kChild | SS_LEFT, 7, 26, 203, 8},
    {"Button", "&Font...", 2274, kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 38, 60, 14},
    {"Button", "&Default Font", 2275, kChild | BS_PUSHBUTTON | WS_TABSTOP, 72, 38, 60, 14},
    {"Button", "Orientation", 0xFFFF, kChild | BS_GROUPBOX, 7, 57, 203, 26},
    {"Button", "&0", 2276, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 68, 40, 10},
    {"Button", "&90", 2277, kChild | BS_AUTORADIOBUTTON, 62, 68, 40, 10},
    {"Button", "&180", 2278, kChild | BS_AUTORADIOBUTTON, 110, 68, 40, 10},
    {"Button", "&270", 2279, kChild | BS_AUTORADIOBUTTON, 158, 68, 40, 10},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 106, 90, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 160, 90, 50, 14},
    // The text tool's only.
    {"Static", "&Colour:", 0xFFFF, kChild | SS_LEFT, 140, 41, 26, 8},
    {"ComboBox", "", 2280,
     kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 168, 38, 42,
     80},
};
constexpr size_t kColorListItems = 2;

// The text tool's settings (2045) and the text style of a new name (4106) share their fields; the
// name's has no colour list.
const WdDialogTemplate s_textTool = {
    kPopup, 0, 0, 217, 111, "Text", s_textStyleItems, std::size(s_textStyleItems),
};
const WdDialogTemplate s_textStyle = {
    kPopup, 0, 0, 217, 111, "Name", s_textStyleItems, std::size(s_textStyleItems) - kColorListItems,
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 2045, &s_textTool, sizeof s_textTool},
    {5 /* RT_DIALOG */, 4106, &s_textStyle, sizeof s_textStyle},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
