// Dialog templates of the symbol and drawing editors: the target of a copy into a design.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 5120 the name in the target, 5113 the target design's path, 5121 browse for it.
const WdDialogItemTemplate s_copyTargetItems[] = {
    LText("&Name:", 7, 9, 40, 8),
    EditText(5120, 50, 7, 150, 12),
    LText("&Design file:", 7, 27, 40, 8),
    EditText(5113, 50, 25, 150, 12),
    PushButton("&Browse...", 5121, 204, 24, 50, 14),
    DefPushButton("OK", IDOK, 150, 46, 50, 14),
    PushButton("Cancel", IDCANCEL, 204, 46, 50, 14),
};
const WdDialogTemplate s_copyTarget = DialogTemplate(kPopup, 261, 67, "Save Into Design", s_copyTargetItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4206, s_copyTarget),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
