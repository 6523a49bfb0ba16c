// Dialog templates of the page and sheet views: the zoom dialog, the go-to dialog and the two
// search dialogs (a text with a match option and a class, or a layer).
#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Preset percents and a custom one typed in the field.
const WdDialogItemTemplate s_zoomItems[] = {
    GroupBox("Zoom", 6, 4, 120, 92),
    AutoRadioButton("&25 %", 2212, 14, 16, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&50 %", 2208, 14, 28, 50, 10),
    AutoRadioButton("&100 %", 2210, 14, 40, 50, 10),
    AutoRadioButton("2&00 %", 2209, 68, 16, 50, 10),
    AutoRadioButton("&300 %", 2214, 68, 28, 50, 10),
    AutoRadioButton("&400 %", 2207, 68, 40, 50, 10),
    AutoRadioButton("&Custom:", 2211, 14, 60, 44, 10),
    EditText(2216, 60, 58, 40, 12, ES_NUMBER | WS_GROUP),
    LText("%", 104, 60, 10, 9),
    DefPushButton("OK", IDOK, 134, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 134, 24, 50, 14),
};
const WdDialogTemplate s_zoom = DialogTemplate(kFrame, 190, 102, "Zoom", s_zoomItems);

// A position on the page, or from the top left of the window when not absolute.
const WdDialogItemTemplate s_gotoItems[] = {
    LText("&X:", 8, 10, 14, 9),
    EditText(2218, 24, 8, 70, 12, WS_GROUP),
    LText("&Y:", 8, 28, 14, 9),
    EditText(2217, 24, 26, 70, 12),
    AutoCheckBox("&Absolute position", 2219, 8, 46, 90, 10, WS_GROUP),
    DefPushButton("OK", IDOK, 104, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 104, 24, 50, 14),
};
const WdDialogTemplate s_goto = DialogTemplate(kFrame, 160, 62, "Go To Position", s_gotoItems);

// Find on a sheet: the text, whether case matters, and what to search.
const WdDialogItemTemplate s_valueItems[] = {
    LText("&Find:", 8, 10, 24, 9),
    EditText(5612, 34, 8, 110, 12, WS_GROUP),
    AutoCheckBox("Match &case", 5614, 34, 24, 80, 10, WS_GROUP),
    GroupBox("Search", 6, 38, 140, 106),
    AutoRadioButton("&Instances", 5637, 14, 50, 120, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("I&tems", 5638, 14, 62, 120, 10),
    AutoRadioButton("&Net names", 5639, 14, 74, 120, 10),
    AutoRadioButton("&Labels", 5640, 14, 86, 120, 10),
    AutoRadioButton("&Ports", 5641, 14, 98, 120, 10),
    AutoRadioButton("&Sheet connectors", 5642, 14, 110, 120, 10),
    AutoRadioButton("&Objects", 5643, 14, 122, 120, 10),
    DefPushButton("OK", IDOK, 152, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 152, 24, 50, 14),
};
const WdDialogTemplate s_value = DialogTemplate(kFrame, 208, 150, "Find", s_valueItems);

// Find in a symbol: the text, whether case matters, and the layer.
const WdDialogItemTemplate s_numberItems[] = {
    LText("&Find:", 8, 10, 24, 9),
    EditText(5612, 34, 8, 110, 12, WS_GROUP),
    AutoCheckBox("Match &case", 5614, 34, 24, 80, 10, WS_GROUP),
    GroupBox("Layer", 6, 38, 140, 42),
    AutoRadioButton("&Drawing", 5721, 14, 50, 120, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Second layer", 5722, 14, 62, 120, 10),
    DefPushButton("OK", IDOK, 152, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 152, 24, 50, 14),
};
const WdDialogTemplate s_number = DialogTemplate(kFrame, 208, 86, "Find", s_numberItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(2014, s_zoom),
    DialogResource(2043, s_goto),
    DialogResource(4163, s_value),
    DialogResource(4192, s_number),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
