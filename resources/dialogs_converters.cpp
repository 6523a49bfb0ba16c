// Dialog templates of the converters: the property-table export's options (4081), the parts list's
// (4153) and its list variant's (4154), the design check's option pages (4149, 4168).
#include "platform/win/controls/button.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 5351 the file, 5352 its browse button; 5141, 5142 the pin rows; 5133, 5134 the pages.
const WdDialogItemTemplate s_tabExportItems[] = {
    LText("&File:", 7, 9, 30, 8),
    EditText(5351, 40, 7, 130, 12),
    PushButton("&Browse...", 5352, 174, 6, 46, 14),
    GroupBox("Rows", 7, 25, 104, 40),
    AutoRadioButton("&Objects only", 5141, 13, 36, 94, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("A row per &pin too", 5142, 13, 49, 94, 10),
    GroupBox("Pages", 116, 25, 104, 40),
    AutoRadioButton("&Whole design", 5133, 122, 36, 94, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Current part", 5134, 122, 49, 94, 10),
    DefPushButton("OK", IDOK, 116, 72, 50, 14),
    PushButton("Cancel", IDCANCEL, 170, 72, 50, 14),
};
const WdDialogTemplate s_tabExport =
    DialogTemplate(kPopup, 227, 93, "Export Property Table", s_tabExportItems);

// 5207 the list, 5212 its browse button; 5204, 5205 the pages; 5210 the merge, 5211 its file
// (5368 its browse button), 5209 the type template;
// 5208 the value template, 5659 the column header; 5720 one part a line; 5738 open afterwards.
const WdDialogItemTemplate s_partsListItems[] = {
    LText("&List file:", 7, 9, 50, 8),
    EditText(5207, 60, 7, 134, 12),
    PushButton("&Browse...", 5212, 198, 6, 42, 14),
    GroupBox("Pages", 7, 24, 233, 26),
    AutoRadioButton("&Whole design", 5204, 13, 35, 100, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Current part", 5205, 122, 35, 100, 10),
    AutoCheckBox("&Merge with an earlier list", 5210, 7, 56, 150, 10, WS_GROUP),
    LText("Merge &file:", 5214, 17, 71, 45, 8),
    EditText(5211, 60, 69, 134, 12),
    PushButton("B&rowse...", 5368, 198, 68, 42, 14),
    LText("&Type:", 5728, 17, 87, 45, 8),
    EditText(5209, 60, 85, 180, 12),
    LText("&Value property:", 7, 103, 50, 8),
    EditText(5208, 60, 101, 180, 12),
    LText("C&olumns:", 7, 119, 50, 8),
    EditText(5659, 60, 117, 180, 12),
    AutoCheckBox("O&ne part a line", 5720, 7, 135, 110, 10),
    AutoCheckBox("&Open the list afterwards", 5738, 122, 135, 118, 10),
    DefPushButton("OK", IDOK, 136, 152, 50, 14),
    PushButton("Cancel", IDCANCEL, 190, 152, 50, 14),
};
const WdDialogTemplate s_partsList = DialogTemplate(kPopup, 247, 173, "Parts List", s_partsListItems);

// 5218 the list, 5217 its browse button; 5215, 5216 the pages; 5219, 5220 the order; 5634
// positions; 5633 parts with units missing; 5740 open afterwards.
const WdDialogItemTemplate s_positionsListItems[] = {
    LText("&List file:", 7, 9, 40, 8),
    EditText(5218, 50, 7, 124, 12),
    PushButton("&Browse...", 5217, 178, 6, 42, 14),
    GroupBox("Pages", 7, 25, 104, 40),
    AutoRadioButton("&Whole design", 5215, 13, 36, 94, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Current part", 5216, 13, 49, 94, 10),
    GroupBox("Order", 116, 25, 104, 40),
    AutoRadioButton("By &value", 5219, 122, 36, 94, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("By &reference", 5220, 122, 49, 94, 10),
    AutoCheckBox("&Positions", 5634, 7, 71, 104, 10, WS_GROUP),
    AutoCheckBox("Parts with &units missing", 5633, 116, 71, 104, 10),
    AutoCheckBox("&Open the list afterwards", 5740, 7, 85, 150, 10),
    DefPushButton("OK", IDOK, 116, 101, 50, 14),
    PushButton("Cancel", IDCANCEL, 170, 101, 50, 14),
};
const WdDialogTemplate s_positionsList =
    DialogTemplate(kPopup, 227, 122, "Parts List (Positions)", s_positionsListItems);

// The design check's options, general page: 5397, 5398 the scope; 5404, 5405 check or remove
// the markers only (5405 disables the rest); the sections 5275, 5274, 5273, 5631, 5630, 5276,
// 5277, 5278, 5279; 5269 warnings marked too; 5401 the report (5406 its label, 5402 its browse
// button); 5741 open the report afterwards.
const WdDialogItemTemplate s_checkGeneralItems[] = {
    GroupBox("Run", 7, 7, 158, 40),
    AutoRadioButton("&Check the design", 5404, 13, 18, 148, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Remove the check markers only", 5405, 13, 31, 148, 10),
    GroupBox("Scope", 172, 7, 158, 40),
    AutoRadioButton("&Whole design", 5397, 178, 18, 148, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Current &part", 5398, 178, 31, 148, 10),
    GroupBox("Sections of the report", 7, 53, 323, 82),
    AutoCheckBox("C&onnections", 5275, 13, 65, 150, 10, WS_GROUP),
    AutoCheckBox("&Unused names", 5274, 13, 78, 150, 10),
    AutoCheckBox("&Definition pins", 5273, 13, 91, 150, 10),
    AutoCheckBox("Reference &names", 5631, 13, 104, 150, 10),
    AutoCheckBox("Duplicate r&eferences", 5630, 13, 117, 150, 10),
    AutoCheckBox("&Symbol rules", 5276, 172, 65, 150, 10),
    AutoCheckBox("Symbols off the &grid", 5277, 172, 78, 150, 10),
    AutoCheckBox("&Aliases of connections", 5278, 172, 91, 150, 10),
    AutoCheckBox("&Index of names", 5279, 172, 104, 150, 10),
    AutoCheckBox("Mark &warnings on the sheets too", 5269, 7, 143, 200, 10, WS_GROUP),
    LText("Report &file:", 5406, 7, 161, 50, 8),
    EditText(5401, 60, 159, 220, 12),
    PushButton("&Browse...", 5402, 284, 158, 46, 14),
    AutoCheckBox("&Open the report afterwards", 5741, 7, 179, 200, 10),
};
const WdDialogTemplate s_checkGeneral = DialogTemplate(kPage, 340, 250, "General", s_checkGeneralItems);

// The design check's options, matrix page: 5651 the cell grid (an owner-drawn button that the
// page subclasses; the grid needs 480 by 330 pixels with its labels), 5403 the defaults.
const WdDialogItemTemplate s_checkMatrixItems[] = {
    PushButton("", 5651, 0, 0, 336, 228, BS_OWNERDRAW),
    PushButton("&Defaults", 5403, 7, 231, 50, 14),
};
const WdDialogTemplate s_checkMatrix = DialogTemplate(kPage, 340, 250, "Pin Classes", s_checkMatrixItems);

// 5649 the keyword file, 5650 its browse button; 5647, 5648 the sheets it applies to.
const WdDialogItemTemplate s_keywordImportItems[] = {
    LText("&Keyword file:", 7, 9, 50, 8),
    EditText(5649, 60, 7, 130, 12),
    PushButton("&Browse...", 5650, 194, 6, 46, 14),
    GroupBox("Sheets", 7, 25, 233, 40),
    AutoRadioButton("The &containers' sheets", 5647, 13, 36, 150, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("The sheets of the design's &tree", 5648, 13, 49, 150, 10),
    DefPushButton("OK", IDOK, 136, 72, 50, 14),
    PushButton("Cancel", IDCANCEL, 190, 72, 50, 14),
};
const WdDialogTemplate s_keywordImport =
    DialogTemplate(kPopup, 247, 93, "Keyword Import", s_keywordImportItems);

// 5717 the table, 5721 its browse button; 5709, 5710 the objects matched; 5707, 5708 the sheets;
// 5714 the report, 5716 its file, 5722 its browse button; 5713 overwrite; 5711, 5712 upper case.
const WdDialogItemTemplate s_keywordTableItems[] = {
    LText("&Table file:", 7, 9, 50, 8),
    EditText(5717, 60, 7, 130, 12),
    PushButton("&Browse...", 5721, 194, 6, 46, 14),
    GroupBox("Match the keys of", 7, 25, 114, 40),
    AutoRadioButton("The design's &objects", 5709, 13, 36, 104, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Every &stored item", 5710, 13, 49, 104, 10),
    GroupBox("Sheets", 126, 25, 114, 40),
    AutoRadioButton("The &containers'", 5707, 132, 36, 104, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("The design's t&ree", 5708, 132, 49, 104, 10),
    AutoCheckBox("&Write a report", 5714, 7, 71, 110, 10, WS_GROUP),
    LText("Re&port file:", 17, 86, 43, 8),
    EditText(5716, 60, 84, 130, 12),
    PushButton("Bro&wse...", 5722, 194, 83, 46, 14),
    AutoCheckBox("O&verwrite values", 5713, 7, 102, 110, 10),
    AutoCheckBox("Upper-case the &design's keys", 5711, 7, 115, 140, 10),
    AutoCheckBox("Upper-case the t&able's values", 5712, 7, 128, 140, 10),
    DefPushButton("OK", IDOK, 136, 144, 50, 14),
    PushButton("Cancel", IDCANCEL, 190, 144, 50, 14),
};
const WdDialogTemplate s_keywordTable =
    DialogTemplate(kPopup, 247, 165, "Keyword Table Import", s_keywordTableItems);

// The converter options sheet's pages (4182 to 4189). Shared: 5680 the output file and 5681 its
// browse button, 5671 and 5672 the option texts, 5152 and 5153 the switches, 5322 the version.
constexpr WdDialogItemTemplate s_converterFileRows[] = {
    LText("Output &file:", 7, 9, 50, 8),
    EditText(5680, 60, 7, 134, 12),
    PushButton("&Browse...", 5681, 198, 6, 46, 14),
};

// 5673, 5675 to 5679 what is checked (5679 only with 5678).
constexpr WdDialogItemTemplate s_convCheckOwn[] = {
    LText("Option &1:", 7, 27, 50, 8),
    EditText(5671, 60, 25, 184, 12),
    LText("Option &2:", 7, 43, 50, 8),
    EditText(5672, 60, 41, 184, 12),
    AutoCheckBox("&Pages", 5673, 7, 60, 110, 10),
    AutoCheckBox("&Instances", 5675, 7, 73, 110, 10),
    AutoCheckBox("&Nets", 5676, 7, 86, 110, 10),
    AutoCheckBox("Pi&ns", 5677, 124, 60, 110, 10),
    AutoCheckBox("P&roperties", 5678, 124, 73, 110, 10),
    AutoCheckBox("&Unconnected too", 5679, 134, 86, 110, 10),
    AutoCheckBox("&Open the file afterwards", 5152, 7, 104, 150, 10),
};
constexpr auto s_convCheckItems = JoinRows(s_converterFileRows, s_convCheckOwn);
const WdDialogTemplate s_convCheck = DialogTemplate(kPage, 251, 150, "Check", s_convCheckItems);

// 5685 the second file (5736 its browse button), 5682 and 5684 the switches; 5684 set disables
// the second file, its switch 5153 and note 5686.
constexpr WdDialogItemTemplate s_convTwoFileOwn[] = {
    LText("&Second file:", 5686, 7, 27, 50, 8),
    EditText(5685, 60, 25, 134, 12),
    PushButton("Br&owse...", 5736, 198, 24, 46, 14),
    LText("Option &1:", 7, 45, 50, 8),
    EditText(5671, 60, 43, 184, 12),
    AutoCheckBox("Switch &A", 5682, 7, 62, 110, 10),
    AutoCheckBox("One file &only", 5684, 124, 62, 110, 10),
    AutoCheckBox("&Open the file afterwards", 5152, 7, 75, 110, 10),
    AutoCheckBox("Open the s&econd file", 5153, 124, 75, 110, 10),
};
constexpr auto s_convTwoFileItems = JoinRows(s_converterFileRows, s_convTwoFileOwn);
const WdDialogTemplate s_convTwoFile = DialogTemplate(kPage, 251, 150, "Two Files", s_convTwoFileItems);

// 5687 and 5737 the choice; 5685 the text block (Tab and Enter typed into it), 5739 its reset
// button; 5686 the note.
constexpr WdDialogItemTemplate s_convTextBlockOwn[] = {
    LText("Option &1:", 7, 27, 50, 8),
    EditText(5671, 60, 25, 184, 12),
    AutoRadioButton("&Plain", 5687, 7, 43, 60, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Framed", 5737, 70, 43, 60, 10),
    {"Edit", "", 5685, kTab | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 7, 57, 237, 44},
    PushButton("&Default", 5739, 198, 104, 46, 14),
    LText("&Note:", 7, 107, 30, 8),
    EditText(5686, 40, 105, 150, 12),
    AutoCheckBox("&Open the file afterwards", 5152, 7, 122, 150, 10),
};
constexpr auto s_convTextBlockItems = JoinRows(s_converterFileRows, s_convTextBlockOwn);
const WdDialogTemplate s_convTextBlock = DialogTemplate(kPage, 251, 150, "Text Block", s_convTextBlockItems);

constexpr WdDialogItemTemplate s_convSimpleOwn[] = {
    LText("Option &1:", 7, 27, 50, 8),
    EditText(5671, 60, 25, 184, 12),
    LText("Option &2:", 7, 43, 50, 8),
    EditText(5672, 60, 41, 184, 12),
    AutoCheckBox("&Open the file afterwards", 5152, 7, 60, 150, 10),
    LText("", 5322, 7, 134, 237, 8),
};
constexpr auto s_convSimpleItems = JoinRows(s_converterFileRows, s_convSimpleOwn);
const WdDialogTemplate s_convSimple = DialogTemplate(kPage, 251, 150, "Simple", s_convSimpleItems);

// Captioned by the sheet (6854 to 6856).
constexpr WdDialogItemTemplate s_convFormatOwn[] = {
    LText("Option &1:", 7, 27, 50, 8),
    EditText(5671, 60, 25, 184, 12),
    AutoCheckBox("&Open the file afterwards", 5152, 7, 44, 150, 10),
    LText("", 5322, 7, 134, 237, 8),
};
constexpr auto s_convFormatItems = JoinRows(s_converterFileRows, s_convFormatOwn);
const WdDialogTemplate s_convFormat = DialogTemplate(kPage, 251, 150, "Format", s_convFormatItems);

// 5689 the page's switch.
constexpr WdDialogItemTemplate s_convFlagOwn[] = {
    LText("Option &2:", 7, 27, 50, 8),
    EditText(5672, 60, 25, 184, 12),
    AutoCheckBox("&Flag", 5689, 7, 44, 150, 10),
};
constexpr auto s_convFlagItems = JoinRows(s_converterFileRows, s_convFlagOwn);
const WdDialogTemplate s_convFlag = DialogTemplate(kPage, 251, 150, "Flags", s_convFlagItems);

// 5691 the programs, 5690 the name typed (a pattern relists); 5692 to 5698 the program's
// switches; 5321, 5682 and 5683 the second file, with 5153, only for a program that offers it.
constexpr WdDialogItemTemplate s_convExternalOwn[] = {
    LText("Se&cond file:", 5321, 7, 27, 50, 8),
    EditText(5682, 60, 25, 134, 12),
    PushButton("Br&owse...", 5683, 198, 24, 46, 14),
    LText("&Program:", 7, 45, 50, 8),
    EditText(5690, 60, 43, 80, 12),
    {"ListBox", "", 5691, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 60, 57, 80, 60},
    AutoCheckBox("", 5692, 146, 43, 98, 10),
    AutoCheckBox("", 5693, 146, 55, 98, 10),
    AutoCheckBox("", 5694, 146, 67, 98, 10),
    AutoCheckBox("", 5695, 146, 79, 98, 10),
    AutoCheckBox("", 5696, 146, 91, 98, 10),
    AutoCheckBox("", 5697, 146, 103, 98, 10),
    AutoCheckBox("", 5698, 146, 115, 98, 10),
    LText("Option &1:", 7, 121, 30, 8),
    EditText(5671, 40, 119, 45, 12),
    LText("Option &2:", 7, 135, 30, 8),
    EditText(5672, 40, 133, 45, 12),
    AutoCheckBox("&Open after", 5152, 90, 121, 54, 10),
    AutoCheckBox("Open s&econd", 5153, 90, 135, 54, 10),
    LText("", 5322, 148, 135, 96, 8),
};
constexpr auto s_convExternalItems = JoinRows(s_converterFileRows, s_convExternalOwn);
const WdDialogTemplate s_convExternal =
    DialogTemplate(kPage, 251, 150, "External Program", s_convExternalItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4081, s_tabExport),     DialogResource(4153, s_partsList),
    DialogResource(4154, s_positionsList), DialogResource(4149, s_checkGeneral),
    DialogResource(4168, s_checkMatrix),   DialogResource(4166, s_keywordImport),
    DialogResource(4191, s_keywordTable),  DialogResource(4182, s_convCheck),
    DialogResource(4183, s_convTwoFile),   DialogResource(4184, s_convTextBlock),
    DialogResource(4186, s_convSimple),    DialogResource(4187, s_convFormat),
    DialogResource(4188, s_convFlag),      DialogResource(4189, s_convExternal),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
