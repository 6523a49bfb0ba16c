// The graphic style dialogs: colour, pen and fill of a closed figure (2071), colour and pen of a
// line (2501). The three lists are owner-drawn combo boxes that the dialogs bind to their items.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

constexpr DWORD kStyleList =
    kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

// 2280 the colour, 2282 the pen, 2281 the fill; the fill's pair comes last.
const WdDialogItemTemplate s_styleItems[] = {
    LText("&Colour:", 7, 9, 30, 8),
    {"ComboBox", "", 2280, kStyleList, 40, 7, 90, 120},
    LText("&Pen:", 7, 27, 30, 8),
    {"ComboBox", "", 2282, kStyleList, 40, 25, 90, 100},
    DefPushButton("OK", IDOK, 140, 7, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 25, 50, 14),
    LText("&Fill:", 7, 45, 30, 8),
    {"ComboBox", "", 2281, kStyleList, 40, 43, 90, 100},
};
constexpr size_t kFillItems = 2;

const WdDialogTemplate s_closedStyle = DialogTemplate(kPopup, 197, 64, "Graphic Style", s_styleItems);
const WdDialogTemplate s_lineStyle = {
    kPopup, 0, 0, 197, 46, "Line Style", s_styleItems, std::size(s_styleItems) - kFillItems,
};

const WdResourceEntry s_dialogs[] = {
    DialogResource(2071, s_closedStyle),
    DialogResource(2501, s_lineStyle),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
