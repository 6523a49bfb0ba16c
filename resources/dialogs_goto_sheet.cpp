// Page templates of the sheet's go-to sheet: a point by its coordinates (4134), by its zone
// (4135) or by a named part (4136).
#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

constexpr DWORD kCombo = kTab | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP;

// 2219 and 2220 one group: absolute, or from the point the sheet was opened at.
const WdDialogItemTemplate s_coordinateItems[] = {
    AutoRadioButton("&Absolute", 2219, 10, 10, 70, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Relative to the mouse point", 2220, 10, 22, 110, 10),
    LText("&X:", 10, 42, 14, 8),
    EditText(2218, 28, 40, 70, 12, WS_GROUP),
    LText("&Y:", 10, 60, 14, 8),
    EditText(2217, 28, 58, 70, 12, WS_GROUP),
};
const WdDialogTemplate s_coordinates = DialogTemplate(kPage, 180, 90, "Coordinates", s_coordinateItems);

const WdDialogItemTemplate s_zoneItems[] = {
    LText("&Column:", 10, 12, 34, 8),
    {"ComboBox", "", 5292, kCombo, 48, 10, 50, 80},
    LText("&Row:", 10, 32, 34, 8),
    {"ComboBox", "", 5062, kCombo, 48, 30, 50, 80},
};
const WdDialogTemplate s_zone = DialogTemplate(kPage, 180, 90, "Zone", s_zoneItems);

const WdDialogItemTemplate s_namedItems[] = {
    LText("&Part:", 10, 12, 30, 8),
    {"ComboBox", "", 5063, kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_GROUP, 44, 10, 110, 100},
};
const WdDialogTemplate s_named = DialogTemplate(kPage, 180, 90, "Part", s_namedItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4134, s_coordinates),
    DialogResource(4135, s_zone),
    DialogResource(4136, s_named),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
