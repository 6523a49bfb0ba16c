// The pages of the drawing options sheet: the drawing colours (4117), the view switches (4118),
// numbers (4119) and palette settings (4120) of sheets and symbols side by side, and the general
// settings' channel switch and default font (4121).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 4117: one button per colour of the drawing palette, named after it; a click chooses another.
const WdDialogItemTemplate s_colorItems[] = {
    LText("&Selection:", 10, 12, 70, 8),
    PushButton("", 27001, 84, 10, 40, 12, BS_OWNERDRAW),
    LText("&Grid:", 10, 30, 70, 8),
    PushButton("", 27002, 84, 28, 40, 12, BS_OWNERDRAW),
    LText("Sheet &background:", 10, 48, 70, 8),
    PushButton("", 27003, 84, 46, 40, 12, BS_OWNERDRAW),
    LText("Sheet &frame:", 10, 66, 70, 8),
    PushButton("", 27004, 84, 64, 40, 12, BS_OWNERDRAW),
    LText("Single &colour:", 134, 12, 70, 8),
    PushButton("", 27005, 208, 10, 40, 12, BS_OWNERDRAW),
    LText("&Overlay:", 134, 30, 70, 8),
    PushButton("", 27006, 208, 28, 40, 12, BS_OWNERDRAW),
    LText("Connection &marker:", 134, 48, 70, 8),
    PushButton("", 27007, 208, 46, 40, 12, BS_OWNERDRAW),
};

// 4118: per template the grid switches and the grid style.
const WdDialogItemTemplate s_flagsItems[] = {
    LText("Sheets", 90, 8, 60, 8),
    LText("Symbols", 170, 8, 60, 8),
    LText("Tenths:", 10, 22, 76, 8),
    AutoCheckBox("", 5335, 90, 21, 12, 10),
    AutoCheckBox("", 5365, 170, 21, 12, 10),
    LText("Print grid:", 10, 36, 76, 8),
    AutoCheckBox("", 5355, 90, 35, 12, 10),
    AutoCheckBox("", 5356, 170, 35, 12, 10),
    LText("Snap to grid:", 10, 50, 76, 8),
    AutoCheckBox("", 5357, 90, 49, 12, 10),
    AutoCheckBox("", 5358, 170, 49, 12, 10),
    LText("Grid style:", 10, 66, 76, 8),
    AutoRadioButton("Beside", 5336, 90, 65, 60, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Below", 5337, 90, 77, 60, 10),
    AutoRadioButton("Beside", 5339, 170, 65, 60, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Below", 5340, 170, 77, 60, 10),
    LText("", kNoId, 0, 0, 0, 0, WS_GROUP),
};

// 4119: per template the autoscroll margin and speed and the zoom factor.
const WdDialogItemTemplate s_numbersItems[] = {
    LText("Sheets", 120, 8, 60, 8),
    LText("Symbols", 180, 8, 60, 8),
    LText("Autoscroll margin:", 10, 24, 106, 8),
    EditText(5234, 120, 22, 44, 12),
    EditText(5235, 180, 22, 44, 12),
    LText("Autoscroll speed:", 10, 42, 106, 8),
    EditText(5232, 120, 40, 44, 12),
    EditText(5233, 180, 40, 44, 12),
    LText("Zoom factor:", 10, 60, 106, 8),
    EditText(5236, 120, 58, 44, 12),
    EditText(5237, 180, 58, 44, 12),
};

// 4120: per template the selection preview limit, the tool palette and the rectangle selection.
const WdDialogItemTemplate s_paletteItems[] = {
    LText("Sheets", 120, 8, 60, 8),
    LText("Symbols", 180, 8, 60, 8),
    LText("Selection preview limit:", 10, 24, 106, 8),
    EditText(5338, 120, 22, 44, 12),
    EditText(5366, 180, 22, 44, 12),
    LText("Tool palette shown:", 10, 42, 106, 8),
    AutoCheckBox("", 5353, 120, 41, 12, 10),
    AutoCheckBox("", 5354, 180, 41, 12, 10),
    LText("Rectangle selection:", 10, 58, 106, 8),
    AutoRadioButton("Lines", 5239, 120, 57, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Dots", 5241, 120, 69, 50, 10),
    AutoRadioButton("Lines", 5240, 180, 57, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Dots", 5242, 180, 69, 50, 10),
    LText("", kNoId, 0, 0, 0, 0, WS_GROUP),
};

// 4121: the channel switch and the default font of lists and the log.
const WdDialogItemTemplate s_styleItems[] = {
    AutoCheckBox("&Tell the other running programs", 5737, 10, 10, 180, 10),
    LText("Default &font:", 10, 30, 60, 8),
    PushButton("", 5670, 74, 28, 170, 14, BS_OWNERDRAW),
};

const WdDialogTemplate s_colors = DialogTemplate(kPage, 262, 120, "Colours", s_colorItems);
const WdDialogTemplate s_flags = DialogTemplate(kPage, 262, 120, "Grid", s_flagsItems);
const WdDialogTemplate s_numbers = DialogTemplate(kPage, 262, 120, "Scrolling", s_numbersItems);
const WdDialogTemplate s_palette = DialogTemplate(kPage, 262, 120, "Selection", s_paletteItems);
const WdDialogTemplate s_style = DialogTemplate(kPage, 262, 120, "General", s_styleItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4117, s_colors),  DialogResource(4118, s_flags), DialogResource(4119, s_numbers),
    DialogResource(4120, s_palette), DialogResource(4121, s_style),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
