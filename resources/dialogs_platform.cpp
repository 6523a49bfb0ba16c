// Dialog templates of the platform layer: a sample dialog with every kind of standard control, which
// the dialog manager's tests drive and photograph.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

const WdDialogItemTemplate s_sampleItems[] = {
    LText("&Name:", 7, 9, 40, 8),
    EditText(1001, 50, 7, 130, 12),
    AutoRadioButton("&Rectangle", 1010, 14, 37, 70, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Ellipse", 1011, 14, 50, 70, 10),
    AutoRadioButton("&Polygon", 1012, 14, 63, 70, 10),
    // The frame comes after the buttons it holds, so that they lie above it for the mouse.
    GroupBox("Shape", kNoId, 7, 25, 84, 56, WS_GROUP),
    AutoCheckBox("&Snap to grid", 1020, 7, 87, 84, 10, WS_GROUP),
    LText("&Layer:", 98, 25, 40, 8),
    {"ListBox", "", 1030, kChild | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 98, 35, 82,
     46},
    LText("&Colour:", 98, 88, 30, 8),
    {"ComboBox", "", 1040, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 130, 86, 50, 60},
    LText("&Zoom:", 7, 106, 24, 8),
    {"ScrollBar", "", 1050, kChild | SBS_HORZ | WS_TABSTOP | WS_GROUP, 32, 105, 59, 10},
    {"msctls_progress32", "", 1060, kChild | WS_BORDER, 98, 105, 82, 10},
    DefPushButton("OK", IDOK, 76, 124, 50, 14),
    PushButton("Cancel", IDCANCEL, 130, 124, 50, 14),
};

const WdDialogTemplate s_sample =
    DialogTemplate(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 187, 145,
                   "Sample Settings", s_sampleItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(26000, s_sample),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
