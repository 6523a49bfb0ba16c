// Dialog templates of the platform layer: a sample dialog with every kind of standard control, which
// the dialog manager's tests drive and photograph.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const WdDialogItemTemplate s_sampleItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"Edit", "", 1001, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 7, 130, 12},
    {"Button", "&Rectangle", 1010, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 37, 70, 10},
    {"Button", "&Ellipse", 1011, kChild | BS_AUTORADIOBUTTON, 14, 50, 70, 10},
    {"Button", "&Polygon", 1012, kChild | BS_AUTORADIOBUTTON, 14, 63, 70, 10},
    // The frame comes after the buttons it holds, so that they lie above it for the mouse.
    {"Button", "Shape", 0xFFFF, kChild | BS_GROUPBOX | WS_GROUP, 7, 25, 84, 56},
    {"Button", "&Snap to grid", 1020, kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 7, 87, 84, 10},
    {"Static", "&Layer:", 0xFFFF, kChild | SS_LEFT, 98, 25, 40, 8},
    {"ListBox", "", 1030, kChild | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 98, 35, 82,
     46},
    {"Static", "&Colour:", 0xFFFF, kChild | SS_LEFT, 98, 88, 30, 8},
    {"ComboBox", "", 1040, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 130, 86, 50, 60},
    {"Static", "&Zoom:", 0xFFFF, kChild | SS_LEFT, 7, 106, 24, 8},
    {"ScrollBar", "", 1050, kChild | SBS_HORZ | WS_TABSTOP | WS_GROUP, 32, 105, 59, 10},
    {"msctls_progress32", "", 1060, kChild | WS_BORDER, 98, 105, 82, 10},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 76, 124, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 130, 124, 50, 14},
};

const WdDialogTemplate s_sample = {
    DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    187,
    145,
    "Sample Settings",
    s_sampleItems,
    std::size(s_sampleItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 26000, &s_sample, sizeof s_sample},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
