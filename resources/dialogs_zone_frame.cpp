// Dialog template of the sheet's zone frame (4052): its columns and rows, its two borders, the
// label font and the two colours.
#include "platform/win/controls/controls.h"
#include "platform/win/controls/edit.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Each radio pair is one group: letters or digits, ascending or descending (first = 0).
const WdDialogItemTemplate s_zoneFrameItems[] = {
    GroupBox("Columns", 6, 4, 136, 96),
    LText("&Count:", 12, 18, 40, 8),
    EditText(5082, 56, 16, 24, 12, WS_GROUP | ES_NUMBER),
    AutoRadioButton("&Letters", 5040, 12, 32, 56, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Digits", 5041, 72, 32, 56, 10),
    AutoRadioButton("Ascending", 5071, 12, 44, 56, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Descending", 5072, 72, 44, 60, 10),
    AutoCheckBox("Division lines", 5089, 12, 58, 100, 10, WS_GROUP),
    LText("Width:", 12, 74, 24, 8),
    EditText(5084, 38, 72, 24, 12, WS_GROUP),
    LText("Style:", 72, 74, 24, 8),
    EditText(5083, 98, 72, 24, 12, WS_GROUP),

    GroupBox("Rows", 148, 4, 136, 96),
    LText("C&ount:", 154, 18, 40, 8),
    EditText(5085, 198, 16, 24, 12, WS_GROUP | ES_NUMBER),
    AutoRadioButton("Letters", 5091, 154, 32, 56, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Digits", 5092, 214, 32, 56, 10),
    AutoRadioButton("Ascending", 5094, 154, 44, 56, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Descending", 5093, 214, 44, 60, 10),
    AutoCheckBox("Division lines", 5049, 154, 58, 100, 10, WS_GROUP),
    LText("Width:", 154, 74, 24, 8),
    EditText(5038, 180, 72, 24, 12, WS_GROUP),
    LText("Style:", 214, 74, 24, 8),
    EditText(5087, 240, 72, 24, 12, WS_GROUP),

    GroupBox("Inner border", 6, 104, 136, 60),
    AutoCheckBox("&Inner border shown", 5095, 12, 116, 100, 10, WS_GROUP),
    LText("Left:", 12, 132, 24, 8),
    EditText(5079, 38, 130, 30, 12, WS_GROUP),
    LText("Top:", 76, 132, 20, 8),
    EditText(5053, 98, 130, 30, 12, WS_GROUP),
    LText("Width:", 12, 148, 24, 8),
    EditText(5081, 38, 146, 30, 12, WS_GROUP),
    LText("Style:", 76, 148, 20, 8),
    EditText(5080, 98, 146, 30, 12, WS_GROUP),

    GroupBox("Outer border", 148, 104, 136, 60),
    AutoCheckBox("O&uter border shown", 5051, 154, 116, 100, 10, WS_GROUP),
    LText("Left:", 154, 132, 24, 8),
    EditText(5027, 180, 130, 30, 12, WS_GROUP),
    LText("Top:", 218, 132, 20, 8),
    EditText(5039, 240, 130, 30, 12, WS_GROUP),
    LText("Width:", 154, 148, 24, 8),
    EditText(5029, 180, 146, 30, 12, WS_GROUP),
    LText("Style:", 218, 148, 20, 8),
    EditText(5028, 240, 146, 30, 12, WS_GROUP),

    LText("Lines:", 8, 174, 24, 8),
    PushButton("", 5057, 34, 171, 30, 14, BS_OWNERDRAW | WS_GROUP),
    LText("Labels:", 74, 174, 26, 8),
    PushButton("", 5056, 102, 171, 30, 14, BS_OWNERDRAW | WS_GROUP),
    PushButton("&Font...", 5090, 148, 171, 50, 14, WS_GROUP),

    DefPushButton("OK", IDOK, 292, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 292, 24, 50, 14),
};
const WdDialogTemplate s_zoneFrame = DialogTemplate(kFrame, 348, 192, "Zone Frame", s_zoneFrameItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4052, s_zoneFrame),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
