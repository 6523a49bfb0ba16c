// Dialog templates of the connections on a sheet: the connection name of a wire or a bus (4079).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 5352 the name, typed or chosen among those the connection carries; 5353 its properties.
const WdDialogItemTemplate s_connectionNameItems[] = {
    LText("&Net name:", 7, 9, 40, 8),
    {"ComboBox", "", 5352, kTab | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 50, 7, 140, 80},
    PushButton("&Properties...", 5353, 7, 28, 60, 14),
    DefPushButton("OK", IDOK, 86, 28, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 28, 50, 14),
};
const WdDialogTemplate s_connectionName =
    DialogTemplate(kPopup, 197, 49, "Connection Name", s_connectionNameItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4079, s_connectionName),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
