// Dialog templates the mouse tools and palettes open: the text tool's settings (2045) and the
// text style of a new name (4106).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 2221 the text, 2241 the font's description, 2274 and 2275 the font buttons, 2280 the colour,
// 2276..2279 the orientation.
const WdDialogItemTemplate s_textStyleItems[] = {
    LText("&Text:", 7, 9, 30, 8),
    EditText(2221, 40, 7, 170, 12),
    LText("", 2241, 7, 26, 203, 8),
    PushButton("&Font...", 2274, 7, 38, 60, 14, WS_GROUP),
    PushButton("&Default Font", 2275, 72, 38, 60, 14),
    GroupBox("Orientation", 7, 57, 203, 26),
    AutoRadioButton("&0", 2276, 14, 68, 40, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&90", 2277, 62, 68, 40, 10),
    AutoRadioButton("&180", 2278, 110, 68, 40, 10),
    AutoRadioButton("&270", 2279, 158, 68, 40, 10),
    DefPushButton("OK", IDOK, 106, 90, 50, 14),
    PushButton("Cancel", IDCANCEL, 160, 90, 50, 14),
    // The text tool's only.
    LText("&Colour:", 140, 41, 26, 8),
    {"ComboBox", "", 2280,
     kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 168, 38, 42,
     80},
};
constexpr size_t kColorListItems = 2;

// The text tool's settings (2045) and the text style of a new name (4106) share their fields; the
// name's has no colour list.
const WdDialogTemplate s_textTool = DialogTemplate(kPopup, 217, 111, "Text", s_textStyleItems);
const WdDialogTemplate s_textStyle = {
    kPopup, 0, 0, 217, 111, "Name", s_textStyleItems, std::size(s_textStyleItems) - kColorListItems,
};

const WdResourceEntry s_dialogs[] = {
    DialogResource(2045, s_textTool),
    DialogResource(4106, s_textStyle),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
