// Dialog templates of the connections on a sheet: the connection name of a wire or a bus (4079).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 5352 the name, typed or chosen among those the connection carries; 5353 its properties.
const WdDialogItemTemplate s_connectionNameItems[] = {
    {"Static", "&Net name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"ComboBox", "", 5352, kTab | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 50, 7, 140, 80},
    {"Button", "&Properties...", 5353, kTab, 7, 28, 60, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 86, 28, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 140, 28, 50, 14},
};
const WdDialogTemplate s_connectionName = {
    kPopup, 0, 0, 197, 49, "Connection Name", s_connectionNameItems, std::size(s_connectionNameItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4079, &s_connectionName, sizeof s_connectionName},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
