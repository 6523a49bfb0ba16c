// Dialog templates of the item dialogs: the text pair of a new property (2050) and the item list
// with its table (2500).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 2237 the name, 2238 the value.
const WdDialogItemTemplate s_textPairItems[] = {
    LText("&Name:", 7, 9, 30, 8),
    EditText(2237, 40, 7, 150, 12),
    LText("&Value:", 7, 27, 30, 8),
    EditText(2238, 40, 25, 150, 12),
    DefPushButton("OK", IDOK, 86, 44, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 44, 50, 14),
};
const WdDialogTemplate s_textPair = DialogTemplate(kPopup, 197, 65, "New Property", s_textPairItems);

// 2501 the table; 2263 paste, 2262 copy, 2226 delete, 2260 new property.
const WdDialogItemTemplate s_itemListItems[] = {
    {"WdGrid" /* the grid library's window */, "", 2501, kTab | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 7, 7,
     386, 170},
    PushButton("&Paste", 2263, 7, 184, 50, 14),
    PushButton("&Copy", 2262, 61, 184, 50, 14),
    PushButton("&Delete Property", 2226, 115, 184, 70, 14),
    PushButton("&New Property...", 2260, 189, 184, 70, 14),
    DefPushButton("OK", IDOK, 289, 184, 50, 14),
    PushButton("Cancel", IDCANCEL, 343, 184, 50, 14),
};
const WdDialogTemplate s_itemList =
    DialogTemplate(kPopup | WS_THICKFRAME, 400, 205, "Properties", s_itemListItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(2050, s_textPair),
    DialogResource(2500, s_itemList),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
