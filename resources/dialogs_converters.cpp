// Dialog templates of the converters: the property-table export's options (4081), the parts list's
// (4153) and its list variant's (4154).
#include "platform/win/controls/button.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 5351 the file, 5352 its browse button; 5141, 5142 the pin rows; 5133, 5134 the pages.
const WdDialogItemTemplate s_tabExportItems[] = {
    {"Static", "&File:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 5351, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 7, 130, 12},
    {"Button", "&Browse...", 5352, kTab, 174, 6, 46, 14},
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

// 5207 the list, 5212 its browse button; 5204, 5205 the pages; 5210 the merge, 5211 its file
// (5368 its browse button), 5209 the type template;
// 5208 the value template, 5659 the column header; 5720 one part a line; 5738 open afterwards.
const WdDialogItemTemplate s_partsListItems[] = {
    {"Static", "&List file:", 0xFFFF, kChild | SS_LEFT, 7, 9, 50, 8},
    {"Edit", "", 5207, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 134, 12},
    {"Button", "&Browse...", 5212, kTab, 198, 6, 42, 14},
    {"Button", "Pages", 0xFFFF, kChild | BS_GROUPBOX, 7, 24, 233, 26},
    {"Button", "&Whole design", 5204, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 35, 100, 10},
    {"Button", "&Current part", 5205, kChild | BS_AUTORADIOBUTTON, 122, 35, 100, 10},
    {"Button", "&Merge with an earlier list", 5210, kTab | BS_AUTOCHECKBOX | WS_GROUP, 7, 56, 150, 10},
    {"Static", "Merge &file:", 5214, kChild | SS_LEFT, 17, 71, 45, 8},
    {"Edit", "", 5211, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 69, 134, 12},
    {"Button", "B&rowse...", 5368, kTab, 198, 68, 42, 14},
    {"Static", "&Type:", 5728, kChild | SS_LEFT, 17, 87, 45, 8},
    {"Edit", "", 5209, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 85, 180, 12},
    {"Static", "&Value property:", 0xFFFF, kChild | SS_LEFT, 7, 103, 50, 8},
    {"Edit", "", 5208, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 101, 180, 12},
    {"Static", "C&olumns:", 0xFFFF, kChild | SS_LEFT, 7, 119, 50, 8},
    {"Edit", "", 5659, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 117, 180, 12},
    {"Button", "O&ne part a line", 5720, kTab | BS_AUTOCHECKBOX, 7, 135, 110, 10},
    {"Button", "&Open the list afterwards", 5738, kTab | BS_AUTOCHECKBOX, 122, 135, 118, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 136, 152, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 190, 152, 50, 14},
};
const WdDialogTemplate s_partsList = {
    kPopup, 0, 0, 247, 173, "Parts List", s_partsListItems, std::size(s_partsListItems),
};

// 5218 the list, 5217 its browse button; 5215, 5216 the pages; 5219, 5220 the order; 5634
// positions; 5633 parts with units missing; 5740 open afterwards.
const WdDialogItemTemplate s_positionsListItems[] = {
    {"Static", "&List file:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"Edit", "", 5218, kTab | WS_BORDER | ES_AUTOHSCROLL, 50, 7, 124, 12},
    {"Button", "&Browse...", 5217, kTab, 178, 6, 42, 14},
    {"Button", "Pages", 0xFFFF, kChild | BS_GROUPBOX, 7, 25, 104, 40},
    {"Button", "&Whole design", 5215, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 36, 94, 10},
    {"Button", "&Current part", 5216, kChild | BS_AUTORADIOBUTTON, 13, 49, 94, 10},
    {"Button", "Order", 0xFFFF, kChild | BS_GROUPBOX, 116, 25, 104, 40},
    {"Button", "By &value", 5219, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 122, 36, 94, 10},
    {"Button", "By &reference", 5220, kChild | BS_AUTORADIOBUTTON, 122, 49, 94, 10},
    {"Button", "&Positions", 5634, kTab | BS_AUTOCHECKBOX | WS_GROUP, 7, 71, 104, 10},
    {"Button", "Parts with &units missing", 5633, kTab | BS_AUTOCHECKBOX, 116, 71, 104, 10},
    {"Button", "&Open the list afterwards", 5740, kTab | BS_AUTOCHECKBOX, 7, 85, 150, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 116, 101, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 170, 101, 50, 14},
};
const WdDialogTemplate s_positionsList = {
    kPopup, 0, 0, 227, 122, "Parts List (Positions)", s_positionsListItems, std::size(s_positionsListItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4081, &s_tabExport, sizeof s_tabExport},
    {5 /* RT_DIALOG */, 4153, &s_partsList, sizeof s_partsList},
    {5 /* RT_DIALOG */, 4154, &s_positionsList, sizeof s_positionsList},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
