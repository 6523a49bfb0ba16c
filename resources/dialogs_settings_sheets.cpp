// The pages of the design settings, document properties and page setup sheets: the document fonts
// (4113), the title-block texts (4114), the sheet size (4115), the page layout (4116), the document
// options (4158), the document texts (4159), the document information (4122) and the page
// information (4124). A radio group runs up to the next control that starts a group.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 4113: the document fonts, one button per font showing it (a click chooses another), below each
// other in two columns of eight.
struct FontChoice {
    const char* label;
    WORD button;
};
constexpr FontChoice kFontChoices[] = {
    {"Sheet text:", 5278},     {"Title text:", 5385},     {"Symbol name:", 5289}, {"Symbol text:", 5281},
    {"Attribute text:", 5387}, {"Attribute name:", 5388}, {"Pin name:", 5267},    {"Pin number:", 5254},
    {"Net label:", 5258},      {"Connector:", 5301},      {"Bus label:", 5250},   {"Frame zones:", 5386},
    {"Title block:", 5266},    {"Instance name:", 5262},  {"Listing:", 5285},
};
constexpr auto FontRows() {
    std::array<WdDialogItemTemplate, 2 * std::size(kFontChoices)> rows{};
    for (size_t i = 0; i < std::size(kFontChoices); ++i) {
        const short x = static_cast<short>(10 + 128 * (i / 8));
        const short y = static_cast<short>(10 + 18 * (i % 8));
        rows[2 * i] = LText(kFontChoices[i].label, x, y, 56, 8);
        rows[2 * i + 1] = PushButton("", kFontChoices[i].button, x + 58, y - 2, 66, 14, BS_OWNERDRAW);
    }
    return rows;
}
constexpr auto s_fontsItems = FontRows();

// 4115: one row per size, A..E and custom: its button, width and height fields (the design
// defaults) or labels (a page, which only chooses), and the unit; then the grid and the units.
const WdDialogItemTemplate s_sheetSizeItems[] = {
    AutoRadioButton("A", 5245, 10, 20, 44, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("B", 5248, 10, 34, 44, 10),
    AutoRadioButton("C", 5252, 10, 48, 44, 10),
    AutoRadioButton("D", 5256, 10, 62, 44, 10),
    AutoRadioButton("E", 5260, 10, 76, 44, 10),
    AutoRadioButton("C&ustom", 5264, 10, 90, 44, 10),
    LText("Width", kNoId, 62, 8, 44, 8, WS_GROUP),
    LText("Height", 114, 8, 44, 8),
    EditText(5318, 62, 19, 44, 12, WS_GROUP),
    EditText(5268, 114, 19, 44, 12),
    EditText(5319, 62, 33, 44, 12),
    EditText(5320, 114, 33, 44, 12),
    EditText(5279, 62, 47, 44, 12),
    EditText(5282, 114, 47, 44, 12),
    EditText(5271, 62, 61, 44, 12),
    EditText(5275, 114, 61, 44, 12),
    EditText(5293, 62, 75, 44, 12),
    EditText(5296, 114, 75, 44, 12),
    EditText(5286, 62, 89, 44, 12),
    EditText(5290, 114, 89, 44, 12),
    LText("", 5369, 64, 21, 44, 8),
    LText("", 5370, 116, 21, 44, 8),
    LText("", 5371, 64, 35, 44, 8),
    LText("", 5372, 116, 35, 44, 8),
    LText("", 5373, 64, 49, 44, 8),
    LText("", 5374, 116, 49, 44, 8),
    LText("", 5375, 64, 63, 44, 8),
    LText("", 5376, 116, 63, 44, 8),
    LText("", 5377, 64, 77, 44, 8),
    LText("", 5378, 116, 77, 44, 8),
    LText("", 5596, 164, 21, 24, 8),
    LText("", 5597, 164, 35, 24, 8),
    LText("", 5598, 164, 49, 24, 8),
    LText("", 5599, 164, 63, 24, 8),
    LText("", 5600, 164, 77, 24, 8),
    LText("", 5601, 164, 91, 24, 8),
    LText("&Grid:", 10, 112, 44, 8),
    EditText(5299, 62, 110, 44, 12),
    LText("", 5395, 64, 112, 44, 8),
    LText("", 5602, 164, 112, 24, 8),
    LText("Units:", 10, 132, 44, 8),
    AutoRadioButton("&Inch", 5316, 62, 131, 44, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Millimetre", 5317, 114, 131, 60, 10),
    LText("", kNoId, 0, 0, 0, 0, WS_GROUP),
};

// 4116: the zones (their counts, how each axis is labelled and from where), the margins and the
// display switches.
const WdDialogItemTemplate s_pageLayoutItems[] = {
    LText("Zone &columns:", 10, 10, 60, 8),
    EditText(5082, 74, 8, 36, 12),
    LText("Zone &rows:", 120, 10, 50, 8),
    EditText(5327, 172, 8, 36, 12),
    LText("Columns by:", 10, 28, 60, 8),
    AutoRadioButton("Letters", 5040, 74, 27, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Numbers", 5041, 130, 27, 50, 10),
    LText("Columns from:", kNoId, 10, 42, 60, 8, WS_GROUP),
    AutoRadioButton("The origin", 5071, 74, 41, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("The far side", 5072, 130, 41, 60, 10),
    LText("Rows by:", kNoId, 10, 56, 60, 8, WS_GROUP),
    AutoRadioButton("Letters", 5042, 74, 55, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Numbers", 5043, 130, 55, 50, 10),
    LText("Rows from:", kNoId, 10, 70, 60, 8, WS_GROUP),
    AutoRadioButton("The origin", 5346, 74, 69, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("The far side", 5347, 130, 69, 60, 10),
    LText("&Top and bottom margin:", kNoId, 10, 88, 80, 8, WS_GROUP),
    EditText(5589, 94, 86, 44, 12, WS_GROUP),
    LText("", 5591, 142, 88, 24, 8),
    LText("&Side margin:", 10, 104, 80, 8),
    EditText(5590, 94, 102, 44, 12),
    LText("", 5592, 142, 104, 24, 8),
    AutoCheckBox("Show &grid", 5726, 10, 122, 80, 10),
    AutoCheckBox("Sna&p to grid", 5727, 10, 134, 80, 10),
    AutoCheckBox("Show &frame", 5359, 10, 146, 80, 10),
    AutoCheckBox("Show &zones", 5360, 100, 122, 80, 10),
    AutoCheckBox("Show &border", 5391, 100, 134, 80, 10),
    AutoCheckBox("Show title &block", 5362, 100, 146, 80, 10),
    AutoCheckBox("Show page br&eak", 5735, 190, 122, 70, 10),
};

// 4114: the title-block texts, in the order of their items.
const WdDialogItemTemplate s_textSettingsItems[] = {
    LText("Text &1:", 10, 10, 70, 8), EditText(5326, 84, 8, 160, 12),   LText("Library:", 10, 24, 70, 8),
    EditText(5265, 84, 22, 160, 12),  LText("Text 6:", 10, 38, 70, 8),  EditText(5247, 84, 36, 160, 12),
    LText("Text 7:", 10, 52, 70, 8),  EditText(5251, 84, 50, 160, 12),  LText("Text 8:", 10, 66, 70, 8),
    EditText(5255, 84, 64, 160, 12),  LText("Text 9:", 10, 80, 70, 8),  EditText(5389, 84, 78, 160, 12),
    LText("Text 5:", 10, 94, 70, 8),  EditText(5244, 84, 92, 160, 12),  LText("Drawing:", 10, 108, 70, 8),
    EditText(5270, 84, 106, 160, 12), LText("Text 2:", 10, 122, 70, 8), EditText(5238, 84, 120, 160, 12),
    LText("Text 4:", 10, 136, 70, 8), EditText(5241, 84, 134, 160, 12), LText("Text 3:", 10, 150, 70, 8),
    EditText(5392, 84, 148, 160, 12),
};

// 4158: two yes/no options of a document.
const WdDialogItemTemplate s_docOptionsItems[] = {
    LText("First option:", 10, 12, 70, 8),
    AutoRadioButton("&Yes", 5597, 84, 11, 40, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&No", 5598, 130, 11, 40, 10),
    LText("Second option:", kNoId, 10, 30, 70, 8, WS_GROUP),
    AutoRadioButton("Y&es", 5593, 84, 29, 40, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("N&o", 5594, 130, 29, 40, 10),
    LText("", kNoId, 0, 0, 0, 0, WS_GROUP),
};

// 4159: the eight document texts.
const WdDialogItemTemplate s_textEntriesItems[] = {
    LText("Text &1:", 10, 10, 40, 8),  EditText(5617, 54, 8, 180, 12),   LText("Text &2:", 10, 26, 40, 8),
    EditText(5618, 54, 24, 180, 12),   LText("Text &3:", 10, 42, 40, 8), EditText(5619, 54, 40, 180, 12),
    LText("Text &4:", 10, 58, 40, 8),  EditText(5620, 54, 56, 180, 12),  LText("Text &5:", 10, 74, 40, 8),
    EditText(5621, 54, 72, 180, 12),   LText("Text &6:", 10, 90, 40, 8), EditText(5622, 54, 88, 180, 12),
    LText("Text &7:", 10, 106, 40, 8), EditText(5623, 54, 104, 180, 12), LText("Text &8:", 10, 122, 40, 8),
    EditText(5624, 54, 120, 180, 12),
};

// 4122: what is known of a document, and its one switch.
const WdDialogItemTemplate s_docInfoItems[] = {
    LText("File:", 10, 12, 50, 8),
    EditText(5329, 64, 10, 180, 12, ES_READONLY),
    LText("Name:", 10, 30, 50, 8),
    EditText(5328, 64, 28, 180, 12, ES_READONLY),
    LText("Created:", 10, 48, 50, 8),
    EditText(5330, 64, 46, 180, 12, ES_READONLY),
    LText("Modified:", 10, 66, 50, 8),
    EditText(5331, 64, 64, 180, 12, ES_READONLY),
    AutoCheckBox("&Document option", 5332, 10, 86, 160, 10),
};

// 4124: what is known of a page.
const WdDialogItemTemplate s_pageInfoItems[] = {
    LText("Created:", 10, 12, 50, 8),  EditText(5381, 64, 10, 180, 12, ES_READONLY),
    LText("Modified:", 10, 30, 50, 8), EditText(5382, 64, 28, 180, 12, ES_READONLY),
    LText("Paper:", 10, 48, 50, 8),    EditText(5383, 64, 46, 180, 12, ES_READONLY),
};

// 4123: the sheet's notice.
const WdDialogItemTemplate s_sheetNoticeItems[] = {
    LText("Changes made on this sheet reach the design's file when the design is saved.", 10, 10, 200, 24),
    DefPushButton("OK", IDOK, 160, 40, 50, 14),
};
const WdDialogTemplate s_sheetNotice = DialogTemplate(kPopup, 220, 61, "Sheet Notice", s_sheetNoticeItems);

const WdDialogTemplate s_fonts = DialogTemplate(kPage, 262, 160, "Fonts", s_fontsItems);
const WdDialogTemplate s_sheetSize = DialogTemplate(kPage, 262, 160, "Sheet Size", s_sheetSizeItems);
const WdDialogTemplate s_pageLayout = DialogTemplate(kPage, 262, 160, "Page Layout", s_pageLayoutItems);
const WdDialogTemplate s_textSettings = DialogTemplate(kPage, 262, 160, "Title Block", s_textSettingsItems);
const WdDialogTemplate s_docOptions = DialogTemplate(kPage, 262, 160, "Options", s_docOptionsItems);
const WdDialogTemplate s_textEntries = DialogTemplate(kPage, 262, 160, "Document Texts", s_textEntriesItems);
const WdDialogTemplate s_docInfo = DialogTemplate(kPage, 262, 160, "Information", s_docInfoItems);
const WdDialogTemplate s_pageInfo = DialogTemplate(kPage, 262, 160, "Information", s_pageInfoItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4113, s_fonts),       DialogResource(4114, s_textSettings),
    DialogResource(4115, s_sheetSize),   DialogResource(4116, s_pageLayout),
    DialogResource(4122, s_docInfo),     DialogResource(4123, s_sheetNotice),
    DialogResource(4124, s_pageInfo),    DialogResource(4158, s_docOptions),
    DialogResource(4159, s_textEntries),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
