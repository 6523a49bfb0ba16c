// Templates of the common dialogs (open and save file, print setup, print, font, colour), with the
// classic control ids that hook procedures address.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "resources/dialog_rows.h"
#include "resources/print_dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// Builds five dialogs that share one frame style, so a style changed here reaches them all.
// Constant rows give the controls, DialogTemplate adds size and caption, and the table at the end
// pairs each template with the number it is registered under. The print dialog takes its rows from
// print_dialog_rows.h. Ids such as stc1, cmb1 and grp1 recur from dialog to dialog and identify a
// control only within its own dialog.
constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The file list sorts itself (LBS_SORT), while the folder list keeps the order in which entries
// are added, so whoever fills it decides that order. The path line stc1 shows ampersands literally
// and cuts a long path off at the edge instead of wrapping it.
const WdDialogItemTemplate s_fileItems[] = {
    LText("File &name:", stc3, 6, 6, 90, 9),
    EditText(edt1, 6, 16, 90, 12, WS_GROUP),
    {"ListBox", "", lst1, kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 6, 32, 90, 68},
    LText("&Folders:", stc4, 106, 6, 96, 9),
    {"Static", "", stc1, kChild | SS_NOPREFIX | SS_LEFTNOWORDWRAP, 106, 18, 96, 9},
    {"ListBox", "", lst2, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_GROUP, 106, 32, 96, 68},
    LText("List files of &type:", stc2, 6, 104, 90, 9),
    {"ComboBox", "", cmb1, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 6, 114, 90, 60},
    AutoCheckBox("&Read only", chx1, 106, 115, 96, 10, WS_GROUP),
    DefPushButton("OK", IDOK, 210, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 210, 24, 50, 14),
    PushButton("&Help", pshHelp, 210, 46, 50, 14),
};
// The save dialog's extra template in dialogs_afx_dialogs.cpp has the same 266 by 134 size and
// puts its button at 210, 68, below Help, which ends at 60. Moving the right-hand column or
// resizing this dialog means changing that template too.
const WdDialogTemplate s_file = DialogTemplate(kFrame, 266, 134, "Open", s_fileItems);

// The radio group is exactly rad1 and rad2: WS_GROUP on rad1 opens it and WS_GROUP on the box grp3
// closes it. The height of a drop-down combo box includes its open list, which is why cmb1 can
// reach from 18 to 98 in a dialog only 82 high.
const WdDialogItemTemplate s_setupItems[] = {
    LText("&Name:", stc1, 14, 20, 30, 9),
    {"ComboBox", "", cmb1, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 46, 18, 150, 80},
    GroupBox("Printer", grp1, 6, 6, 198, 32),
    LText("Si&ze:", stc2, 14, 56, 30, 9),
    {"ComboBox", "", cmb2, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 46, 54, 50, 80},
    GroupBox("Paper", grp2, 6, 42, 98, 32),
    AutoRadioButton("P&ortrait", rad1, 116, 52, 80, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("L&andscape", rad2, 116, 62, 80, 10),
    GroupBox("Orientation", grp3, 108, 42, 96, 32, WS_GROUP),
    DefPushButton("OK", IDOK, 210, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 210, 24, 50, 14),
    PushButton("&Help", pshHelp, 210, 46, 50, 14),
};
const WdDialogTemplate s_setup = DialogTemplate(kFrame, 266, 82, "Print Setup", s_setupItems);

// rad3 is the third range button of the classic print dialog.
const WdDialogTemplate s_print = DialogTemplate(kFrame, 218, 108, "Print", kPrintDialogRows);

// The CBS_SIMPLE boxes keep their lists open, so their full height counts in the layout: 13 + 76 =
// 89, just above the group boxes at 94. Only the font names are sorted; sorted as text, size 10
// would come before 8.
const WdDialogItemTemplate s_fontItems[] = {
    LText("&Font:", stc1, 6, 3, 94, 9),
    {"ComboBox", "", cmb1, kTab | CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 6, 13, 94,
     76},
    LText("Font st&yle:", stc2, 108, 3, 64, 9),
    {"ComboBox", "", cmb2, kTab | CBS_SIMPLE | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 108, 13, 64, 76},
    LText("&Size:", stc3, 180, 3, 32, 9),
    {"ComboBox", "", cmb3, kTab | CBS_SIMPLE | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 180, 13, 32, 76},
    DefPushButton("OK", IDOK, 218, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 218, 24, 50, 14),
    PushButton("&Help", pshHelp, 218, 46, 50, 14),
    AutoCheckBox("Stri&keout", chx1, 12, 104, 76, 10, WS_GROUP),
    AutoCheckBox("&Underline", chx2, 12, 116, 76, 10),
    LText("&Colour:", stc4, 12, 130, 28, 9),
    {"ComboBox", "", cmb4, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 40, 128, 48, 100},
    GroupBox("Effects", grp1, 6, 94, 88, 50, WS_GROUP),
    CText("AaBbYyZz", stc5, 104, 104, 104, 36, SS_CENTERIMAGE | SS_NOPREFIX),
    GroupBox("Sample", grp2, 98, 94, 116, 50),
};
const WdDialogTemplate s_font = DialogTemplate(kFrame, 274, 150, "Font", s_fontItems);

// The swatches are drawn by the dialog itself in the empty areas the labels head.
const WdDialogItemTemplate s_colourItems[] = {
    LText("&Basic colours:", stc1, 4, 4, 140, 9),
    LText("&Custom colours:", stc2, 4, 92, 140, 9),
    PushButton("&Define Custom Colours >>", COLOR_MIX, 4, 134, 140, 14, WS_GROUP),
    DefPushButton("OK", IDOK, 4, 156, 44, 14),
    PushButton("Cancel", IDCANCEL, 52, 156, 44, 14),
    PushButton("&Help", pshHelp, 100, 156, 44, 14),
    LText("&Red:", stc3, 156, 86, 30, 9),
    {"Edit", "", COLOR_RED, kTab | WS_BORDER | ES_NUMBER | WS_GROUP, 190, 84, 30, 12},
    LText("&Green:", stc4, 156, 102, 30, 9),
    {"Edit", "", COLOR_GREEN, kTab | WS_BORDER | ES_NUMBER, 190, 100, 30, 12},
    LText("Bl&ue:", stc5, 156, 118, 30, 9),
    {"Edit", "", COLOR_BLUE, kTab | WS_BORDER | ES_NUMBER, 190, 116, 30, 12},
    PushButton("&Add to Custom Colours", COLOR_ADD, 152, 134, 140, 14, WS_GROUP),
};
// The labels leave y 13 to 92 free for the basic swatches and 101 to 134 for the custom ones, so
// moving a row here also changes the room for drawing.
const WdDialogTemplate s_colour = DialogTemplate(kFrame, 298, 176, "Colour", s_colourItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(26010, s_file), DialogResource(26011, s_setup),  DialogResource(26012, s_print),
    DialogResource(26013, s_font), DialogResource(26014, s_colour),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
