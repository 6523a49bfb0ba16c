// Dialog templates of the main frame and of printing: the splash window, the About box, the
// progress window, the print dialog with the scaling choices and the printing status.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"
#include "resources/print_dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The splash: the picture is painted by the dialog, the line 2201 sits at its foot.
const WdDialogItemTemplate s_splashItems[] = {
    LText("", 2201, 8, 150, 200, 9, SS_NOPREFIX),
};
const WdDialogTemplate s_splash =
    DialogTemplate(DS_SETFONT | WS_POPUP | WS_BORDER | WS_VISIBLE, 300, 170, "", s_splashItems);

const WdDialogItemTemplate s_aboutItems[] = {
    DefPushButton("OK", IDOK, 125, 180, 50, 14),
};
const WdDialogTemplate s_about = DialogTemplate(kFrame, 300, 200, "About", s_aboutItems);

const WdDialogItemTemplate s_progressItems[] = {
    LText("Working...", 2259, 8, 8, 184, 9, SS_NOPREFIX),
    LText("", 2260, 8, 22, 184, 9, SS_NOPREFIX),
    DefPushButton("Cancel", IDCANCEL, 75, 40, 50, 14),
};
const WdDialogTemplate s_progress = DialogTemplate(kFrame | WS_VISIBLE, 200, 62, "Progress", s_progressItems);

// The print dialog: the system's controls (which it keeps, with their numbers) and the scaling
// choices below them.
constexpr WdDialogItemTemplate s_scaleItems[] = {
    GroupBox("Scale", 6, 108, 206, 112),
    AutoRadioButton("&Fit to the page", 5167, 14, 120, 90, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("S&heet size", 5171, 14, 132, 90, 10),
    AutoRadioButton("Pe&rcent:", 5172, 14, 204, 50, 10),
    EditText(5169, 66, 202, 36, 12, WS_GROUP),
    GroupBox("", 5324, 22, 142, 184, 58),
    AutoRadioButton("", 5161, 28, 150, 86, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("", 5162, 28, 162, 86, 10),
    AutoRadioButton("", 5163, 28, 174, 86, 10),
    AutoRadioButton("", 5164, 116, 150, 86, 10),
    AutoRadioButton("", 5165, 116, 162, 86, 10),
    LText("Sheet size on the page", 5628, 116, 176, 86, 18),
    LText("Offset &x:", 110, 120, 34, 9),
    EditText(5718, 146, 118, 40, 12, WS_GROUP),
    LText("Offset &y:", 110, 134, 34, 9),
    EditText(5719, 146, 132, 40, 12),
};
constexpr auto s_printItems = JoinRows(kPrintDialogRows, s_scaleItems);
const WdDialogTemplate s_print = DialogTemplate(kFrame, 218, 226, "Print", s_printItems);

// The printing status of the program's print loops: document, printer, port and page.
const WdDialogItemTemplate s_printStatusItems[] = {
    CText("Printing", 0, 8, 160, 8),
    CText("", 201, 0, 18, 160, 8, SS_NOPREFIX),
    CText("", 202, 0, 28, 160, 8, SS_NOPREFIX),
    CText("", 203, 0, 38, 160, 8, SS_NOPREFIX),
    CText("", 204, 0, 48, 160, 8, SS_NOPREFIX),
    DefPushButton("Cancel", IDCANCEL, 55, 62, 50, 14),
};
const WdDialogTemplate s_printStatus =
    DialogTemplate(kFrame | WS_VISIBLE, 160, 84, "Printing", s_printStatusItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(2001, s_splash), DialogResource(2002, s_about),        DialogResource(2055, s_progress),
    DialogResource(4112, s_print),  DialogResource(30722, s_printStatus),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
