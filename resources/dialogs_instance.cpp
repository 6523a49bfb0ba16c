// Dialog template of a placed instance on a sheet (4107).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 5128 the instance's name and shown text; 5123, 5122 and 5124 its three texts; 5026 the entry of
// its list with 5023 their count; 5628 and 5629 the entry's normal or alternate drawing; 5129-5131
// its state; 5125 its flag; 5136-5138 its properties, file reference and two texts.
const WdDialogItemTemplate s_instanceItems[] = {
    LText("", 5128, 7, 7, 230, 8),
    LText("&Name:", 7, 23, 50, 8),
    EditText(5123, 60, 21, 177, 12, WS_GROUP),
    LText("&Title:", 7, 39, 50, 8),
    EditText(5122, 60, 37, 177, 12),
    LText("T&hird text:", 7, 55, 50, 8),
    EditText(5124, 60, 53, 177, 12),
    LText("&Entry:", 7, 71, 50, 8),
    {"ComboBox", "", 5026, kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 60, 69, 140, 80},
    LText("", 5023, 205, 71, 32, 8),
    AutoRadioButton("O&n", 5129, 7, 89, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("O&ff", 5130, 60, 89, 50, 10),
    AutoRadioButton("&Default", 5131, 113, 89, 60, 10),
    AutoRadioButton("No&rmal", 5628, 7, 104, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Alternate", 5629, 60, 104, 60, 10),
    AutoCheckBox("F&lag", 5125, 7, 119, 60, 10, WS_GROUP),
    PushButton("&Properties...", 5136, 7, 135, 74, 14, WS_GROUP),
    PushButton("F&ile...", 5137, 85, 135, 74, 14),
    PushButton("Te&xts...", 5138, 163, 135, 74, 14),
    DefPushButton("OK", IDOK, 133, 156, 50, 14),
    PushButton("Cancel", IDCANCEL, 187, 156, 50, 14),
};
const WdDialogTemplate s_instance = DialogTemplate(kPopup, 244, 177, "Instance", s_instanceItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4107, s_instance),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
