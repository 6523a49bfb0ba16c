// Dialog templates of the converters: the property-table export's options (4081), the parts list's
// (4153) and its list variant's (4154), the design check's option pages (4149, 4168).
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

// The design check's options, general page: 5397, 5398 the scope; 5404, 5405 check or remove
// the markers only (5405 disables the rest); the sections 5275, 5274, 5273, 5631, 5630, 5276,
// 5277, 5278, 5279; 5269 warnings marked too; 5401 the report (5406 its label, 5402 its browse
// button); 5741 open the report afterwards.
constexpr DWORD kPage = DS_CONTROL | WS_CHILD;
const WdDialogItemTemplate s_checkGeneralItems[] = {
    {"Button", "Run", 0xFFFF, kChild | BS_GROUPBOX, 7, 7, 158, 40},
    {"Button", "&Check the design", 5404, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 18, 148, 10},
    {"Button", "&Remove the check markers only", 5405, kChild | BS_AUTORADIOBUTTON, 13, 31, 148, 10},
    {"Button", "Scope", 0xFFFF, kChild | BS_GROUPBOX, 172, 7, 158, 40},
    {"Button", "&Whole design", 5397, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 178, 18, 148, 10},
    {"Button", "Current &part", 5398, kChild | BS_AUTORADIOBUTTON, 178, 31, 148, 10},
    {"Button", "Sections of the report", 0xFFFF, kChild | BS_GROUPBOX, 7, 53, 323, 82},
    {"Button", "C&onnections", 5275, kTab | BS_AUTOCHECKBOX | WS_GROUP, 13, 65, 150, 10},
    {"Button", "&Unused names", 5274, kTab | BS_AUTOCHECKBOX, 13, 78, 150, 10},
    {"Button", "&Definition pins", 5273, kTab | BS_AUTOCHECKBOX, 13, 91, 150, 10},
    {"Button", "Reference &names", 5631, kTab | BS_AUTOCHECKBOX, 13, 104, 150, 10},
    {"Button", "Duplicate r&eferences", 5630, kTab | BS_AUTOCHECKBOX, 13, 117, 150, 10},
    {"Button", "&Symbol rules", 5276, kTab | BS_AUTOCHECKBOX, 172, 65, 150, 10},
    {"Button", "Symbols off the &grid", 5277, kTab | BS_AUTOCHECKBOX, 172, 78, 150, 10},
    {"Button", "&Aliases of connections", 5278, kTab | BS_AUTOCHECKBOX, 172, 91, 150, 10},
    {"Button", "&Index of names", 5279, kTab | BS_AUTOCHECKBOX, 172, 104, 150, 10},
    {"Button", "Mark &warnings on the sheets too", 5269, kTab | BS_AUTOCHECKBOX | WS_GROUP, 7, 143, 200, 10},
    {"Static", "Report &file:", 5406, kChild | SS_LEFT, 7, 161, 50, 8},
    {"Edit", "", 5401, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 159, 220, 12},
    {"Button", "&Browse...", 5402, kTab, 284, 158, 46, 14},
    {"Button", "&Open the report afterwards", 5741, kTab | BS_AUTOCHECKBOX, 7, 179, 200, 10},
};
const WdDialogTemplate s_checkGeneral = {
    kPage, 0, 0, 340, 250, "General", s_checkGeneralItems, std::size(s_checkGeneralItems),
};

// The design check's options, matrix page: 5651 the cell grid (an owner-drawn button that the
// page subclasses; the grid needs 480 by 330 pixels with its labels), 5403 the defaults.
const WdDialogItemTemplate s_checkMatrixItems[] = {
    {"Button", "", 5651, kTab | BS_OWNERDRAW, 0, 0, 336, 228},
    {"Button", "&Defaults", 5403, kTab, 7, 231, 50, 14},
};
const WdDialogTemplate s_checkMatrix = {
    kPage, 0, 0, 340, 250, "Pin Classes", s_checkMatrixItems, std::size(s_checkMatrixItems),
};

// 5649 the keyword file, 5650 its browse button; 5647, 5648 the sheets it applies to.
const WdDialogItemTemplate s_keywordImportItems[] = {
    {"Static", "&Keyword file:", 0xFFFF, kChild | SS_LEFT, 7, 9, 50, 8},
    {"Edit", "", 5649, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 130, 12},
    {"Button", "&Browse...", 5650, kTab, 194, 6, 46, 14},
    {"Button", "Sheets", 0xFFFF, kChild | BS_GROUPBOX, 7, 25, 233, 40},
    {"Button", "The &containers' sheets", 5647, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 36, 150, 10},
    {"Button", "The sheets of the design's &tree", 5648, kChild | BS_AUTORADIOBUTTON, 13, 49, 150, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 136, 72, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 190, 72, 50, 14},
};
const WdDialogTemplate s_keywordImport = {
    kPopup, 0, 0, 247, 93, "Keyword Import", s_keywordImportItems, std::size(s_keywordImportItems),
};

// 5717 the table, 5721 its browse button; 5709, 5710 the objects matched; 5707, 5708 the sheets;
// 5714 the report, 5716 its file, 5722 its browse button; 5713 overwrite; 5711, 5712 upper case.
const WdDialogItemTemplate s_keywordTableItems[] = {
    {"Static", "&Table file:", 0xFFFF, kChild | SS_LEFT, 7, 9, 50, 8},
    {"Edit", "", 5717, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 130, 12},
    {"Button", "&Browse...", 5721, kTab, 194, 6, 46, 14},
    {"Button", "Match the keys of", 0xFFFF, kChild | BS_GROUPBOX, 7, 25, 114, 40},
    {"Button", "The design's &objects", 5709, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 36, 104, 10},
    {"Button", "Every &stored item", 5710, kChild | BS_AUTORADIOBUTTON, 13, 49, 104, 10},
    {"Button", "Sheets", 0xFFFF, kChild | BS_GROUPBOX, 126, 25, 114, 40},
    {"Button", "The &containers'", 5707, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 132, 36, 104, 10},
    {"Button", "The design's t&ree", 5708, kChild | BS_AUTORADIOBUTTON, 132, 49, 104, 10},
    {"Button", "&Write a report", 5714, kTab | BS_AUTOCHECKBOX | WS_GROUP, 7, 71, 110, 10},
    {"Static", "Re&port file:", 0xFFFF, kChild | SS_LEFT, 17, 86, 43, 8},
    {"Edit", "", 5716, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 84, 130, 12},
    {"Button", "Bro&wse...", 5722, kTab, 194, 83, 46, 14},
    {"Button", "O&verwrite values", 5713, kTab | BS_AUTOCHECKBOX, 7, 102, 110, 10},
    {"Button", "Upper-case the &design's keys", 5711, kTab | BS_AUTOCHECKBOX, 7, 115, 140, 10},
    {"Button", "Upper-case the t&able's values", 5712, kTab | BS_AUTOCHECKBOX, 7, 128, 140, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 136, 144, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 190, 144, 50, 14},
};
const WdDialogTemplate s_keywordTable = {
    kPopup, 0, 0, 247, 165, "Keyword Table Import", s_keywordTableItems, std::size(s_keywordTableItems),
};

// The converter options sheet's pages (4182 to 4189). Shared: 5680 the output file and 5681 its
// browse button, 5671 and 5672 the option texts, 5152 and 5153 the switches, 5322 the version.
#define WD_CONVERTER_FILE_ROW                                                                                \
    {"Static", "Output &file:", 0xFFFF, kChild | SS_LEFT, 7, 9, 50, 8},                                      \
        {"Edit", "", 5680, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 134, 12}, {                             \
        "Button", "&Browse...", 5681, kTab, 198, 6, 46, 14                                                   \
    }

// 5673, 5675 to 5679 what is checked (5679 only with 5678).
const WdDialogItemTemplate s_convCheckItems[] = {
    WD_CONVERTER_FILE_ROW,
    {"Static", "Option &1:", 0xFFFF, kChild | SS_LEFT, 7, 27, 50, 8},
    {"Edit", "", 5671, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 25, 184, 12},
    {"Static", "Option &2:", 0xFFFF, kChild | SS_LEFT, 7, 43, 50, 8},
    {"Edit", "", 5672, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 41, 184, 12},
    {"Button", "&Pages", 5673, kTab | BS_AUTOCHECKBOX, 7, 60, 110, 10},
    {"Button", "&Instances", 5675, kTab | BS_AUTOCHECKBOX, 7, 73, 110, 10},
    {"Button", "&Nets", 5676, kTab | BS_AUTOCHECKBOX, 7, 86, 110, 10},
    {"Button", "Pi&ns", 5677, kTab | BS_AUTOCHECKBOX, 124, 60, 110, 10},
    {"Button", "P&roperties", 5678, kTab | BS_AUTOCHECKBOX, 124, 73, 110, 10},
    {"Button", "&Unconnected too", 5679, kTab | BS_AUTOCHECKBOX, 134, 86, 110, 10},
    {"Button", "&Open the file afterwards", 5152, kTab | BS_AUTOCHECKBOX, 7, 104, 150, 10},
};
const WdDialogTemplate s_convCheck = {
    kPage, 0, 0, 251, 150, "Check", s_convCheckItems, std::size(s_convCheckItems),
};

// 5685 the second file (5736 its browse button), 5682 and 5684 the switches; 5684 set disables
// the second file, its switch 5153 and note 5686.
const WdDialogItemTemplate s_convTwoFileItems[] = {
    WD_CONVERTER_FILE_ROW,
    {"Static", "&Second file:", 5686, kChild | SS_LEFT, 7, 27, 50, 8},
    {"Edit", "", 5685, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 25, 134, 12},
    {"Button", "Br&owse...", 5736, kTab, 198, 24, 46, 14},
    {"Static", "Option &1:", 0xFFFF, kChild | SS_LEFT, 7, 45, 50, 8},
    {"Edit", "", 5671, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 43, 184, 12},
    {"Button", "Switch &A", 5682, kTab | BS_AUTOCHECKBOX, 7, 62, 110, 10},
    {"Button", "One file &only", 5684, kTab | BS_AUTOCHECKBOX, 124, 62, 110, 10},
    {"Button", "&Open the file afterwards", 5152, kTab | BS_AUTOCHECKBOX, 7, 75, 110, 10},
    {"Button", "Open the s&econd file", 5153, kTab | BS_AUTOCHECKBOX, 124, 75, 110, 10},
};
const WdDialogTemplate s_convTwoFile = {
    kPage, 0, 0, 251, 150, "Two Files", s_convTwoFileItems, std::size(s_convTwoFileItems),
};

// 5687 and 5737 the choice; 5685 the text block (Tab and Enter typed into it), 5739 its reset
// button; 5686 the note.
const WdDialogItemTemplate s_convTextBlockItems[] = {
    WD_CONVERTER_FILE_ROW,
    {"Static", "Option &1:", 0xFFFF, kChild | SS_LEFT, 7, 27, 50, 8},
    {"Edit", "", 5671, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 25, 184, 12},
    {"Button", "&Plain", 5687, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 7, 43, 60, 10},
    {"Button", "&Framed", 5737, kChild | BS_AUTORADIOBUTTON, 70, 43, 60, 10},
    {"Edit", "", 5685, kTab | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 7, 57, 237, 44},
    {"Button", "&Default", 5739, kTab, 198, 104, 46, 14},
    {"Static", "&Note:", 0xFFFF, kChild | SS_LEFT, 7, 107, 30, 8},
    {"Edit", "", 5686, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 105, 150, 12},
    {"Button", "&Open the file afterwards", 5152, kTab | BS_AUTOCHECKBOX, 7, 122, 150, 10},
};
const WdDialogTemplate s_convTextBlock = {
    kPage, 0, 0, 251, 150, "Text Block", s_convTextBlockItems, std::size(s_convTextBlockItems),
};

const WdDialogItemTemplate s_convSimpleItems[] = {
    WD_CONVERTER_FILE_ROW,
    {"Static", "Option &1:", 0xFFFF, kChild | SS_LEFT, 7, 27, 50, 8},
    {"Edit", "", 5671, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 25, 184, 12},
    {"Static", "Option &2:", 0xFFFF, kChild | SS_LEFT, 7, 43, 50, 8},
    {"Edit", "", 5672, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 41, 184, 12},
    {"Button", "&Open the file afterwards", 5152, kTab | BS_AUTOCHECKBOX, 7, 60, 150, 10},
    {"Static", "", 5322, kChild | SS_LEFT, 7, 134, 237, 8},
};
const WdDialogTemplate s_convSimple = {
    kPage, 0, 0, 251, 150, "Simple", s_convSimpleItems, std::size(s_convSimpleItems),
};

// Captioned by the sheet (6854 to 6856).
const WdDialogItemTemplate s_convFormatItems[] = {
    WD_CONVERTER_FILE_ROW,
    {"Static", "Option &1:", 0xFFFF, kChild | SS_LEFT, 7, 27, 50, 8},
    {"Edit", "", 5671, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 25, 184, 12},
    {"Button", "&Open the file afterwards", 5152, kTab | BS_AUTOCHECKBOX, 7, 44, 150, 10},
    {"Static", "", 5322, kChild | SS_LEFT, 7, 134, 237, 8},
};
const WdDialogTemplate s_convFormat = {
    kPage, 0, 0, 251, 150, "Format", s_convFormatItems, std::size(s_convFormatItems),
};

// 5689 the page's switch.
const WdDialogItemTemplate s_convFlagItems[] = {
    WD_CONVERTER_FILE_ROW,
    {"Static", "Option &2:", 0xFFFF, kChild | SS_LEFT, 7, 27, 50, 8},
    {"Edit", "", 5672, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 25, 184, 12},
    {"Button", "&Flag", 5689, kTab | BS_AUTOCHECKBOX, 7, 44, 150, 10},
};
const WdDialogTemplate s_convFlag = {
    kPage, 0, 0, 251, 150, "Flags", s_convFlagItems, std::size(s_convFlagItems),
};

// 5691 the programs, 5690 the name typed (a pattern relists); 5692 to 5698 the program's
// switches; 5321, 5682 and 5683 the second file, with 5153, only for a program that offers it.
const WdDialogItemTemplate s_convExternalItems[] = {
    WD_CONVERTER_FILE_ROW,
    {"Static", "Se&cond file:", 5321, kChild | SS_LEFT, 7, 27, 50, 8},
    {"Edit", "", 5682, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 25, 134, 12},
    {"Button", "Br&owse...", 5683, kTab, 198, 24, 46, 14},
    {"Static", "&Program:", 0xFFFF, kChild | SS_LEFT, 7, 45, 50, 8},
    {"Edit", "", 5690, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 43, 80, 12},
    {"ListBox", "", 5691, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 60, 57, 80, 60},
    {"Button", "", 5692, kTab | BS_AUTOCHECKBOX, 146, 43, 98, 10},
    {"Button", "", 5693, kTab | BS_AUTOCHECKBOX, 146, 55, 98, 10},
    {"Button", "", 5694, kTab | BS_AUTOCHECKBOX, 146, 67, 98, 10},
    {"Button", "", 5695, kTab | BS_AUTOCHECKBOX, 146, 79, 98, 10},
    {"Button", "", 5696, kTab | BS_AUTOCHECKBOX, 146, 91, 98, 10},
    {"Button", "", 5697, kTab | BS_AUTOCHECKBOX, 146, 103, 98, 10},
    {"Button", "", 5698, kTab | BS_AUTOCHECKBOX, 146, 115, 98, 10},
    {"Static", "Option &1:", 0xFFFF, kChild | SS_LEFT, 7, 121, 30, 8},
    {"Edit", "", 5671, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 119, 45, 12},
    {"Static", "Option &2:", 0xFFFF, kChild | SS_LEFT, 7, 135, 30, 8},
    {"Edit", "", 5672, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 133, 45, 12},
    {"Button", "&Open after", 5152, kTab | BS_AUTOCHECKBOX, 90, 121, 54, 10},
    {"Button", "Open s&econd", 5153, kTab | BS_AUTOCHECKBOX, 90, 135, 54, 10},
    {"Static", "", 5322, kChild | SS_LEFT, 148, 135, 96, 8},
};
const WdDialogTemplate s_convExternal = {
    kPage, 0, 0, 251, 150, "External Program", s_convExternalItems, std::size(s_convExternalItems),
};

#undef WD_CONVERTER_FILE_ROW

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4081, &s_tabExport, sizeof s_tabExport},
    {5 /* RT_DIALOG */, 4153, &s_partsList, sizeof s_partsList},
    {5 /* RT_DIALOG */, 4154, &s_positionsList, sizeof s_positionsList},
    {5 /* RT_DIALOG */, 4149, &s_checkGeneral, sizeof s_checkGeneral},
    {5 /* RT_DIALOG */, 4168, &s_checkMatrix, sizeof s_checkMatrix},
    {5 /* RT_DIALOG */, 4166, &s_keywordImport, sizeof s_keywordImport},
    {5 /* RT_DIALOG */, 4191, &s_keywordTable, sizeof s_keywordTable},
    {5 /* RT_DIALOG */, 4182, &s_convCheck, sizeof s_convCheck},
    {5 /* RT_DIALOG */, 4183, &s_convTwoFile, sizeof s_convTwoFile},
    {5 /* RT_DIALOG */, 4184, &s_convTextBlock, sizeof s_convTextBlock},
    {5 /* RT_DIALOG */, 4186, &s_convSimple, sizeof s_convSimple},
    {5 /* RT_DIALOG */, 4187, &s_convFormat, sizeof s_convFormat},
    {5 /* RT_DIALOG */, 4188, &s_convFlag, sizeof s_convFlag},
    {5 /* RT_DIALOG */, 4189, &s_convExternal, sizeof s_convExternal},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
