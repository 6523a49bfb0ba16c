// Dialog templates of the application: the find dialog of the text-line documents (2054).
#include "platform/win/controls/button.h"
#include "platform/win/controls/edit.h"
#include "platform/win/controls/static_control.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/kernel/resource.h"
#include "resources/dialog_rows.h"
#include "resources/editor_ids.h"

#include <iterator>

namespace {

using namespace wd::dialog_rows;

// Describes one dialog as constant rows, wraps them in a template and registers it under IDD_FIND.
// Row order is also tab order: the label stands right before the edit field so that its Alt+N
// moves the focus there. WS_GROUP on Up opens the radio group in which choosing one direction
// clears the other.
const WdDialogItemTemplate s_findItems[] = {
    LText("Fi&nd what:", 7, 9, 40, 8),
    EditText(IDC_FIND_TEXT, 50, 7, 130, 12),
    AutoCheckBox("Match &case", IDC_FIND_MATCH_CASE, 7, 46, 60, 10),
    GroupBox("Direction", 80, 26, 100, 30),
    AutoRadioButton("&Up", IDC_FIND_UP, 86, 38, 40, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Down", IDC_FIND_DOWN, 130, 38, 44, 10),
    DefPushButton("&Find Next", IDOK, 188, 7, 50, 14),
    PushButton("Close", IDCANCEL, 188, 24, 50, 14),
};

// The width is the button column plus a margin: 188 + 50 + 7 = 245.
const WdDialogTemplate s_findDialog = DialogTemplate(
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 245, 62, "Find", s_findItems);

const WdResourceEntry s_appDialogs[] = {
    DialogResource(IDD_FIND, s_findDialog),
};

const WdResourceRegistrar s_appDialogRegistrar(s_appDialogs);

} // namespace
