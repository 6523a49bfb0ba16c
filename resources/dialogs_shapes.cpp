// Dialog templates of the shapes: the graphic library's chooser and the block dialog (its text
// dialogs are the front end's, in dialogs_named_lists.cpp).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 5156 the list of names, 5155 the place of the preview.
const WdDialogItemTemplate s_libraryItems[] = {
    LText("&Graphics:", 7, 7, 90, 8),
    {"ListBox", "", 5156, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 7, 17, 90, 110},
    LText("", 5155, 104, 17, 110, 110),
    DefPushButton("OK", IDOK, 108, 134, 50, 14),
    PushButton("Cancel", IDCANCEL, 164, 134, 50, 14),
};

const WdDialogTemplate s_library = DialogTemplate(kPopup, 221, 155, "Graphic Library", s_libraryItems);

// 5120 the name; 5130..5132 the kind (one button per instance state); 5140..5142 the buttons.
const WdDialogItemTemplate s_blockItems[] = {
    LText("&Name:", 7, 9, 30, 8),
    EditText(5120, 40, 7, 150, 12),
    GroupBox("Kind", 7, 25, 183, 26),
    AutoRadioButton("&Own", 5130, 14, 36, 50, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Shared", 5131, 70, 36, 50, 10),
    AutoRadioButton("&Default", 5132, 126, 36, 55, 10),
    PushButton("&Texts...", 5140, 7, 58, 58, 14, WS_GROUP),
    PushButton("&Note...", 5141, 70, 58, 58, 14),
    PushButton("&Properties...", 5142, 133, 58, 57, 14),
    DefPushButton("OK", IDOK, 86, 80, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 80, 50, 14),
};

const WdDialogTemplate s_block = DialogTemplate(kPopup, 197, 101, "Block", s_blockItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4110, s_library),
    DialogResource(4126, s_block),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
