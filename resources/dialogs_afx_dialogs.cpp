// Templates of the class library's dialogs that the program adds to: the file dialog's extra
// controls (the new-folder command of the program's save dialog).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

// Below the Help button of the file dialog's right-hand column.
const WdDialogItemTemplate s_saveAsItems[] = {
    {"Button", "New &Folder...", 2061, WS_VISIBLE | WS_TABSTOP, 210, 68, 50, 14},
};
const WdDialogTemplate s_saveAs = {WS_CHILD | DS_CONTROL,   0, 0, 266, 134, "", s_saveAsItems,
                                   std::size(s_saveAsItems)};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 0x7005, &s_saveAs, sizeof s_saveAs},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
