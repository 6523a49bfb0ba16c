// Templates of the class library's dialogs that the program adds to: the file dialog's extra
// controls (the new-folder command of the program's save dialog).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// Below the Help button of the file dialog's right-hand column.
const WdDialogItemTemplate s_saveAsItems[] = {
    {"Button", "New &Folder...", 2061, WS_VISIBLE | WS_TABSTOP, 210, 68, 50, 14},
};
const WdDialogTemplate s_saveAs = DialogTemplate(WS_CHILD | DS_CONTROL, 266, 134, "", s_saveAsItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(0x7005, s_saveAs),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
