// Dialog templates of the property editors: the item editor (2048) and its text settings (2053),
// and the pin record dialogs (4053, 4129) with the pin row's options (4056).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

constexpr DWORD kDropList = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;

// 2225 the set's name; 2229 the properties (name, value, read-only and shown marks); 2224 the
// selected name; the value in one of 2227, 2236, 2228 and 2233 (only one shown), its font or
// colour chooser (28678, 28679) beside it; 2231 and 2230 the type, hidden; 2223 a new property.
const WdDialogItemTemplate s_itemEditItems[] = {
    LText("&Set:", 7, 9, 30, 8),
    EditText(2225, 40, 7, 150, 12),
    {"ListBox", "", 2229, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS, 7, 23, 246,
     92},
    LText("Name:", 7, 122, 30, 8),
    EditText(2224, 40, 120, 150, 12, ES_READONLY),
    LText("&Value:", 7, 138, 30, 8),
    {"ComboBox", "", 2227, kDropList, 40, 136, 150, 80},
    {"ComboBox", "", 2236, kTab | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 40, 136, 150, 80},
    EditText(2228, 40, 136, 150, 12),
    PushButton("", 2233, 40, 136, 150, 12, BS_OWNERDRAW),
    {"ComboBox", "", 2231, kDropList, 196, 136, 57, 60},
    EditText(2230, 196, 136, 57, 12),
    PushButton("&Font...", 28678, 196, 135, 57, 14),
    PushButton("C&olour...", 28679, 196, 135, 57, 14),
    PushButton("&New...", 2223, 7, 156, 55, 14, WS_GROUP),
    PushButton("&Delete", 2226, 67, 156, 55, 14),
    PushButton("&Text...", 2232, 127, 156, 55, 14),
    DefPushButton("OK", IDOK, 148, 176, 50, 14),
    PushButton("Cancel", IDCANCEL, 203, 176, 50, 14),
};
const WdDialogTemplate s_itemEdit = DialogTemplate(kPopup, 260, 197, "Properties", s_itemEditItems);

// 2266 the name, 2264 the text (2265 when it is fixed, with the note 2282); 2250 own settings,
// 2253..2256 the orientation, 2241 the font (2240 and 2274 choose it), 2239 the colour.
const WdDialogItemTemplate s_textSettingsItems[] = {
    LText("Name:", 7, 9, 30, 8),
    EditText(2266, 40, 7, 170, 12, ES_READONLY),
    LText("&Text:", 7, 25, 30, 8),
    EditText(2264, 40, 23, 170, 12),
    {"Static", "", 2265, WS_CHILD | SS_LEFT, 40, 25, 170, 8},
    {"Static", "", 2282, WS_CHILD | SS_LEFT, 40, 37, 170, 8},
    AutoCheckBox("Own &settings", 2250, 7, 50, 80, 10, WS_GROUP),
    GroupBox("Orientation", 7, 64, 203, 26),
    AutoRadioButton("&0", 2253, 14, 75, 40, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&90", 2254, 60, 75, 40, 10),
    AutoRadioButton("&180", 2255, 106, 75, 40, 10),
    AutoRadioButton("&270", 2256, 152, 75, 40, 10),
    LText("Font:", 7, 98, 30, 8),
    LText("", 2241, 40, 98, 170, 8),
    PushButton("&Font...", 2240, 40, 110, 60, 14, WS_GROUP),
    PushButton("&Default font", 2274, 105, 110, 60, 14),
    LText("&Colour:", 7, 132, 30, 8),
    {"ComboBox", "", 2239, kDropList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 40, 130, 120, 90},
    DefPushButton("OK", IDOK, 105, 152, 50, 14),
    PushButton("Cancel", IDCANCEL, 160, 152, 50, 14),
};
const WdDialogTemplate s_textSettings =
    DialogTemplate(kPopup, 217, 173, "Text Settings", s_textSettingsItems);

// 5069 the name, 5013 the number; 5070 / 5342 plain or range name; 5009 name shown; 5017 the
// line form, 5016 the electrical type; 5015 the properties.
const WdDialogItemTemplate s_pinItems[] = {
    LText("&Name:", 7, 9, 34, 8),
    EditText(5069, 44, 7, 120, 12),
    LText("N&umber:", 7, 25, 34, 8),
    EditText(5013, 44, 23, 120, 12),
    GroupBox("Name", 7, 40, 157, 26),
    AutoRadioButton("&Plain", 5070, 14, 51, 60, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Range", 5342, 80, 51, 60, 10),
    AutoCheckBox("Name &shown", 5009, 7, 72, 80, 10, WS_GROUP),
    LText("&Line:", 7, 90, 34, 8),
    {"ComboBox", "", 5017, kDropList, 44, 88, 120, 80},
    LText("&Type:", 7, 106, 34, 8),
    {"ComboBox", "", 5016, kDropList, 44, 104, 120, 80},
    PushButton("&Properties...", 5015, 7, 126, 60, 14, WS_GROUP),
    DefPushButton("OK", IDOK, 60, 146, 50, 14),
    PushButton("Cancel", IDCANCEL, 114, 146, 50, 14),
};
const WdDialogTemplate s_pin = DialogTemplate(kPopup, 171, 167, "Pin", s_pinItems);

// 5069 the name; 5070 / 5342 plain or range name; 5016 the type; 5015 the properties.
const WdDialogItemTemplate s_blockPinItems[] = {
    LText("&Name:", 7, 9, 34, 8),
    EditText(5069, 44, 7, 120, 12),
    GroupBox("Name", 7, 24, 157, 26),
    AutoRadioButton("&Plain", 5070, 14, 35, 60, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Range", 5342, 80, 35, 60, 10),
    LText("&Type:", 7, 58, 34, 8),
    {"ComboBox", "", 5016, kDropList, 44, 56, 120, 80},
    PushButton("&Properties...", 5015, 7, 78, 60, 14, WS_GROUP),
    DefPushButton("OK", IDOK, 60, 98, 50, 14),
    PushButton("Cancel", IDCANCEL, 114, 98, 50, 14),
};
const WdDialogTemplate s_blockPin = DialogTemplate(kPopup, 171, 119, "", s_blockPinItems);

// 5046 the first name, 5092 the first number; 5090 how many pins, 5345 the numbering step, 5047
// the distance in grid steps; 5017 the line form, 5016 the type.
const WdDialogItemTemplate s_pinRowItems[] = {
    LText("&Name:", 7, 9, 40, 8),
    EditText(5046, 50, 7, 114, 12),
    LText("N&umber:", 7, 25, 40, 8),
    EditText(5092, 50, 23, 114, 12),
    LText("&Count:", 7, 41, 40, 8),
    EditText(5090, 50, 39, 40, 12),
    LText("&Step:", 7, 57, 40, 8),
    EditText(5345, 50, 55, 40, 12),
    LText("&Distance:", 7, 73, 40, 8),
    EditText(5047, 50, 71, 40, 12),
    LText("&Line:", 7, 91, 40, 8),
    {"ComboBox", "", 5017, kDropList, 50, 89, 114, 80},
    LText("&Type:", 7, 107, 40, 8),
    {"ComboBox", "", 5016, kDropList, 50, 105, 114, 80},
    DefPushButton("OK", IDOK, 60, 127, 50, 14),
    PushButton("Cancel", IDCANCEL, 114, 127, 50, 14),
};
const WdDialogTemplate s_pinRow = DialogTemplate(kPopup, 171, 148, "Pin Row", s_pinRowItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(2048, s_itemEdit), DialogResource(2053, s_textSettings), DialogResource(4053, s_pin),
    DialogResource(4056, s_pinRow),   DialogResource(4129, s_blockPin),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
