// Dialog templates of the converters: the property-table export's options (4081).
#include "platform/win/controls/button.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 5351 the file; 5141, 5142 the pin rows; 5133, 5134 the pages.
const WdDialogItemTemplate s_tabExportItems[] = {
    {"Static", "&File:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 5351, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 7, 180, 12},
    {"Button", "Rows", 0xFFFF, kChild | BS_GROUPBOX, 7, 25, 104, 40},
    {"Button", "&Objects only", 5141, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 36, 94, 10},
    {"Button", "A row per &pin too", 5142, kChild | BS_AUTORADIOBUTTON, 13, 49, 94, 10},
    {"Button", "Pages", 0xFFFF, kChild | BS_GROUPBOX, 116, 25, 104, 40},
    {"Button", "&Whole design", 5133, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 122, 36, 94, 10},
    {"Button", "&Current part", 5134, kChild | BS_AUTORADIOBUTTON, 122, 49, 94, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 116, 72, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 170, 72, 50, 14},
};
const WdDialogTemplate s_tabExport = {
    kPopup, 0, 0, 227, 93, "Export Property Table", s_tabExportItems, std::size(s_tabExportItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4081, &s_tabExport, sizeof s_tabExport},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
