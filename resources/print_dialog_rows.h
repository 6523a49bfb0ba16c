// The controls of the classic print dialog, with the numbers that hook procedures address
// (common_dialogs.h): the common print dialog's template is made of them, and the frame's print
// dialog keeps them and adds its scaling choices below.
#pragma once

#include "platform/win/dialogs/common_dialogs.h"
#include "resources/dialog_rows.h"

namespace wd::dialog_rows {

inline constexpr WdDialogItemTemplate kPrintDialogRows[] = {
    LText("Printer:", stc2, 6, 6, 36, 9),
    LText("", stc1, 44, 6, 112, 9, SS_NOPREFIX),
    AutoRadioButton("&All", rad1, 14, 32, 80, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("S&election", rad2, 14, 44, 80, 10),
    AutoRadioButton("&Pages", rad3, 14, 56, 40, 10),
    LText("&from:", stc3, 56, 57, 20, 9),
    {"Edit", "", edt1, kTab | WS_BORDER | ES_NUMBER | WS_GROUP, 78, 55, 24, 12},
    LText("&to:", stc4, 106, 57, 12, 9),
    {"Edit", "", edt2, kTab | WS_BORDER | ES_NUMBER, 120, 55, 24, 12},
    GroupBox("Print range", grp1, 6, 20, 150, 52, WS_GROUP),
    LText("&Copies:", stc5, 6, 80, 30, 9),
    {"Edit", "1", edt3, kTab | WS_BORDER | ES_NUMBER | WS_GROUP, 40, 78, 24, 12},
    AutoCheckBox("Print to fi&le", chx1, 72, 80, 70, 10, WS_GROUP),
    AutoCheckBox("Coll&ate copies", chx2, 72, 92, 80, 10),
    DefPushButton("OK", IDOK, 162, 6, 50, 14),
    PushButton("Cancel", IDCANCEL, 162, 24, 50, 14),
    PushButton("&Setup...", psh1, 162, 46, 50, 14),
    PushButton("&Help", pshHelp, 162, 64, 50, 14),
};

} // namespace wd::dialog_rows
