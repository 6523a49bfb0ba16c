// Dialog templates of the texts of placed objects: an instance pin's signal texts (4199) and a
// symbol's text with its colour (4201).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 5724 the kind; 5069, 5013 and 5016 the signal name, pin number and signal type, read-only (5015
// edits them through the properties).
const WdDialogItemTemplate s_instanceTextItems[] = {
    LText("", 5724, 7, 7, 160, 8),
    LText("&Signal:", 7, 23, 40, 8),
    EditText(5069, 50, 21, 117, 12, ES_READONLY),
    LText("&Pin:", 7, 39, 40, 8),
    EditText(5013, 50, 37, 117, 12, ES_READONLY),
    LText("T&ype:", 7, 55, 40, 8),
    EditText(5016, 50, 53, 117, 12, ES_READONLY),
    PushButton("&Properties...", 5015, 7, 74, 60, 14, WS_GROUP),
    DefPushButton("OK", IDOK, 63, 96, 50, 14),
    PushButton("Cancel", IDCANCEL, 117, 96, 50, 14),
};
const WdDialogTemplate s_instanceText =
    DialogTemplate(kPopup, 174, 117, "Instance Texts", s_instanceTextItems);

// 5110 the text, 5016 its colour.
const WdDialogItemTemplate s_symbolTextItems[] = {
    LText("&Text:", 7, 9, 34, 8),
    EditText(5110, 44, 7, 123, 12),
    LText("&Colour:", 7, 25, 34, 8),
    {"ComboBox", "", 5016, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 44, 23,
     123, 90},
    DefPushButton("OK", IDOK, 63, 44, 50, 14),
    PushButton("Cancel", IDCANCEL, 117, 44, 50, 14),
};
const WdDialogTemplate s_symbolText = DialogTemplate(kPopup, 174, 65, "Text", s_symbolTextItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4199, s_instanceText),
    DialogResource(4201, s_symbolText),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
