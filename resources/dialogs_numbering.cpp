// Dialog templates of the reference numbering's settings (4109) and the sheet text export's (4155).
#include "platform/win/controls/button.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 5133, 5134 the pages; 5135..5137 the mode; 5140 the key template; 5138 each page from 1;
// 5139 the page order kept.
const WdDialogItemTemplate s_numberingItems[] = {
    GroupBox("Pages", 7, 7, 104, 40),
    AutoRadioButton("&Whole design", 5133, 13, 18, 94, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Current part", 5134, 13, 31, 94, 10),
    GroupBox("References", 116, 7, 124, 53),
    AutoRadioButton("Number &new ones (?)", 5135, 122, 18, 114, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Renumber all", 5136, 122, 31, 114, 10),
    AutoRadioButton("&Take numbers away", 5137, 122, 44, 114, 10),
    LText("Units &key:", 7, 68, 40, 8),
    EditText(5140, 50, 66, 190, 12, WS_GROUP),
    AutoCheckBox("&Start each page at 1", 5138, 7, 84, 110, 10),
    AutoCheckBox("&Keep page order and sheet numbers", 5139, 7, 97, 160, 10),
    DefPushButton("OK", IDOK, 136, 114, 50, 14),
    PushButton("Cancel", IDCANCEL, 190, 114, 50, 14),
};
const WdDialogTemplate s_numbering = DialogTemplate(kPopup, 247, 135, "Number References", s_numberingItems);

// 5225, 5226 every file or the selected one, 5367 and 5228 the selection; 5223, 5224 the pages;
// 5229 the value template, 5230 the type template; 5227 the list file, 5632 its path (the files'
// folder), 5036 its browse button.
const WdDialogItemTemplate s_sheetTextItems[] = {
    GroupBox("Files", 7, 7, 233, 40),
    AutoRadioButton("&Every marked file", 5225, 13, 18, 100, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Only the file:", 5226, 13, 31, 70, 10),
    LText("Name", 5367, 86, 32, 20, 8),
    EditText(5228, 110, 29, 124, 12, WS_GROUP),
    GroupBox("Pages", 7, 51, 233, 26),
    AutoRadioButton("&Whole design", 5223, 13, 62, 100, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Current part", 5224, 122, 62, 100, 10),
    LText("&Value:", 7, 85, 40, 8),
    EditText(5229, 50, 83, 190, 12),
    LText("&Type:", 7, 101, 40, 8),
    EditText(5230, 50, 99, 190, 12),
    AutoCheckBox("Write a list &file:", 5227, 7, 117, 80, 10),
    EditText(5632, 7, 130, 183, 12),
    PushButton("&Browse...", 5036, 194, 129, 46, 14),
    DefPushButton("OK", IDOK, 136, 150, 50, 14),
    PushButton("Cancel", IDCANCEL, 190, 150, 50, 14),
};
const WdDialogTemplate s_sheetText = DialogTemplate(kPopup, 247, 171, "Export Sheet Texts", s_sheetTextItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4109, s_numbering),
    DialogResource(4155, s_sheetText),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
