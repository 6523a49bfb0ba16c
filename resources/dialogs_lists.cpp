// Dialog templates of the entry dialogs: the name entry, the four-button question, the one text
// of the placed-object tool, the object name, the file pair, the name pair and the texts of a
// placed net symbol.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// The caption is a format: %s becomes the prompt. 2062 the name.
const WdDialogItemTemplate s_nameEntryItems[] = {
    LText("&Name:", 7, 9, 30, 8),
    EditText(2062, 40, 7, 150, 12),
    DefPushButton("OK", IDOK, 86, 26, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 26, 50, 14),
};
const WdDialogTemplate s_nameEntry = DialogTemplate(kPopup, 197, 47, "New %s", s_nameEntryItems);

// 5656 the question; 5652..5655 the answers.
const WdDialogItemTemplate s_questionItems[] = {
    LText("", 5656, 7, 7, 250, 36),
    DefPushButton("&Replace", 5652, 7, 50, 58, 14),
    PushButton("&Cancel", 5653, 71, 50, 58, 14),
    PushButton("&Skip", 5654, 135, 50, 58, 14),
    PushButton("Replace &All", 5655, 199, 50, 58, 14),
};
const WdDialogTemplate s_question = DialogTemplate(kPopup, 264, 71, "", s_questionItems);

// 5663 the name of the object to place.
const WdDialogItemTemplate s_singleTextItems[] = {
    LText("&Object name:", 7, 9, 50, 8),
    EditText(5663, 60, 7, 130, 12),
    DefPushButton("OK", IDOK, 86, 26, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 26, 50, 14),
};
const WdDialogTemplate s_singleText = DialogTemplate(kPopup, 197, 47, "Place Object", s_singleTextItems);

// 5110 the object's new name; the caption is completed with the object's kind.
const WdDialogItemTemplate s_itemNameItems[] = {
    LText("&Name:", 7, 9, 30, 8),
    EditText(5110, 40, 7, 150, 12),
    DefPushButton("OK", IDOK, 86, 26, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 26, 50, 14),
};
const WdDialogTemplate s_itemName = DialogTemplate(kPopup, 197, 47, "Rename", s_itemNameItems);

// 5605 a list link's design file and 5604 its list; 5607 browses for the file.
const WdDialogItemTemplate s_filePairItems[] = {
    LText("&Design file:", 7, 9, 45, 8),
    EditText(5605, 55, 7, 150, 12),
    PushButton("&Browse...", 5607, 210, 6, 50, 14),
    LText("&List:", 7, 27, 45, 8),
    EditText(5604, 55, 25, 150, 12),
    DefPushButton("OK", IDOK, 156, 46, 50, 14),
    PushButton("Cancel", IDCANCEL, 210, 46, 50, 14),
};
const WdDialogTemplate s_filePair = DialogTemplate(kPopup, 267, 67, "List Link", s_filePairItems);

// 5613 and 5606 the two names, 5269 the first name's flag, 5646, 5645, 5644 the options; 5641..5643
// hand the names over, Close ends the dialog (modeless: it has no OK).
const WdDialogItemTemplate s_namePairItems[] = {
    LText("&First name:", 7, 9, 50, 8),
    EditText(5613, 60, 7, 140, 12),
    LText("&Second name:", 7, 27, 50, 8),
    EditText(5606, 60, 25, 140, 12),
    AutoCheckBox("&Enabled", 5269, 60, 43, 140, 10),
    AutoCheckBox("Option &1", 5646, 7, 59, 60, 10, WS_GROUP),
    AutoCheckBox("Option &2", 5645, 73, 59, 60, 10),
    AutoCheckBox("Option &3", 5644, 139, 59, 60, 10),
    DefPushButton("&Apply", 5641, 207, 6, 50, 14),
    PushButton("Apply &Next", 5642, 207, 24, 50, 14),
    PushButton("Apply A&ll", 5643, 207, 42, 50, 14),
    PushButton("Close", IDCANCEL, 207, 60, 50, 14),
};
const WdDialogTemplate s_namePair =
    DialogTemplate(kPopup | WS_VISIBLE, 264, 81, "Name Pair", s_namePairItems);

// 5669 the symbol's texts, to read.
const WdDialogItemTemplate s_objectInfoItems[] = {
    {"Edit", "", 5669, kTab | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, 7, 7, 190,
     40},
    DefPushButton("OK", IDOK, 147, 53, 50, 14),
};
const WdDialogTemplate s_objectInfo =
    DialogTemplate(kPopup, 204, 74, "Object Information", s_objectInfoItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4101, s_itemName),   DialogResource(4162, s_filePair), DialogResource(4165, s_nameEntry),
    DialogResource(4178, s_singleText), DialogResource(4177, s_question), DialogResource(4164, s_namePair),
    DialogResource(4181, s_objectInfo),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
