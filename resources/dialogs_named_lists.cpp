// Dialog templates of the named lists and the small question dialogs: the symbol dialog (4058),
// the choice of a named list among the open designs (4059),
// its alias list (4105) with the name of a new alias (4200), the one-text and two-text dialogs
// (4078, 4108), the three-way choice (4104) and the two yes/no questions (4179, 4180).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// 5019 name, 5076 document, 5044 and 5045 the list's texts; 5379 and 5035 the part count;
// 5033/5034 shared or own views, 5031/5032 letters or numbers, 5030 the second view; 5088..5091
// the editors.
const WdDialogItemTemplate s_namedListItems[] = {
    LText("&Name:", 7, 9, 50, 8),
    EditText(5019, 60, 7, 140, 12),
    LText("Design:", 7, 25, 50, 8),
    LText("", 5076, 60, 25, 140, 8),
    LText("View &text:", 7, 41, 50, 8),
    EditText(5044, 60, 39, 140, 12),
    LText("&Comment:", 7, 57, 50, 8),
    EditText(5045, 60, 55, 140, 12),
    GroupBox("Parts", 7, 73, 193, 74),
    LText("Number of &parts:", 5379, 14, 87, 60, 8),
    EditText(5035, 78, 85, 30, 12),
    AutoRadioButton("&Shared views", 5033, 14, 102, 80, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Own views", 5034, 14, 114, 80, 10),
    AutoRadioButton("&Letters", 5031, 110, 102, 80, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("N&umbers", 5032, 110, 114, 80, 10),
    AutoCheckBox("Second &view", 5030, 14, 130, 80, 10, WS_GROUP),
    PushButton("Drawing te&xts...", 5088, 7, 154, 70, 14, WS_GROUP),
    PushButton("&Attributes...", 5089, 81, 154, 60, 14),
    PushButton("P&roperty...", 5090, 7, 172, 70, 14),
    PushButton("Al&iases...", 5091, 81, 172, 60, 14),
    DefPushButton("OK", IDOK, 150, 154, 50, 14),
    PushButton("Cancel", IDCANCEL, 150, 172, 50, 14),
};

const WdDialogTemplate s_namedList = DialogTemplate(kPopup, 207, 193, "Symbol", s_namedListItems);

// 5020 the open designs, 5021 the named lists of the one chosen; 5077 the list's name (or a
// pattern), 5076 the design's path, 5036 opens another design.
const WdDialogItemTemplate s_listRefItems[] = {
    LText("&Design:", 7, 7, 100, 8),
    {"ListBox", "", 5020, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 7, 17, 100,
     76},
    LText("&Named list:", 115, 7, 110, 8),
    EditText(5077, 115, 17, 110, 12),
    {"ListBox", "", 5021, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 115, 33, 110,
     60},
    LText("&File:", 7, 101, 30, 8),
    EditText(5076, 40, 99, 185, 12),
    PushButton("&Browse...", 5036, 7, 117, 50, 14, WS_GROUP),
    DefPushButton("OK", IDOK, 121, 117, 50, 14),
    PushButton("Cancel", IDCANCEL, 175, 117, 50, 14),
};

const WdDialogTemplate s_listRef = DialogTemplate(kPopup, 232, 138, "Named List", s_listRefItems);

// 5116 the aliases (several may be selected), 5121 add, 5118 remove.
const WdDialogItemTemplate s_aliasItems[] = {
    LText("&Aliases:", 7, 7, 120, 8),
    {"ListBox", "", 5116,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_SORT, 7, 17, 120, 90},
    PushButton("A&dd...", 5121, 134, 17, 50, 14, WS_GROUP),
    PushButton("&Remove", 5118, 134, 35, 50, 14),
    DefPushButton("OK", IDOK, 134, 75, 50, 14),
    PushButton("Cancel", IDCANCEL, 134, 93, 50, 14),
};

const WdDialogTemplate s_alias = DialogTemplate(kPopup, 191, 114, "Aliases", s_aliasItems);

// 5120 the new name.
const WdDialogItemTemplate s_nameItems[] = {
    LText("&Name:", 7, 9, 30, 8),
    EditText(5120, 40, 7, 150, 12),
    DefPushButton("OK", IDOK, 86, 26, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 26, 50, 14),
};

const WdDialogTemplate s_name = DialogTemplate(kPopup, 197, 47, "New Alias", s_nameItems);

// One text (5351) with its browse button (5352).
const WdDialogItemTemplate s_oneTextItems[] = {
    EditText(5351, 7, 7, 183, 12),
    PushButton("&Browse...", 5352, 7, 26, 50, 14, WS_GROUP),
    DefPushButton("OK", IDOK, 86, 26, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 26, 50, 14),
};

const WdDialogTemplate s_oneText = DialogTemplate(kPopup, 197, 47, "Text", s_oneTextItems);

// The prompt (5636) over the first text (5112) and the second (5113), which the browse button
// (5637) fills.
const WdDialogItemTemplate s_twoTextItems[] = {
    LText("", 5636, 7, 7, 183, 8),
    EditText(5112, 7, 19, 183, 12),
    EditText(5113, 7, 36, 128, 12),
    PushButton("&Browse...", 5637, 140, 35, 50, 14),
    DefPushButton("OK", IDOK, 86, 56, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 56, 50, 14),
};

const WdDialogTemplate s_twoText = DialogTemplate(kPopup, 197, 77, "Texts", s_twoTextItems);

// The icon's place (5668) and the three answers (5114, 5115, 5350).
const WdDialogItemTemplate s_choiceItems[] = {
    LText("", 5668, 7, 7, 20, 20),
    LText("The design has changes. What should happen to them?", 34, 9, 160, 16),
    DefPushButton("&Save", 5114, 7, 34, 50, 14),
    PushButton("&Discard", 5115, 61, 34, 50, 14),
    PushButton("&Keep open", 5350, 115, 34, 50, 14),
    PushButton("Cancel", IDCANCEL, 169, 34, 50, 14),
};

const WdDialogTemplate s_choice = DialogTemplate(kPopup, 226, 55, "Close Design", s_choiceItems);

// The icon's place (5667), Yes and No.
const WdDialogItemTemplate s_yesNo1Items[] = {
    LText("", 5667, 7, 7, 20, 20),
    LText("Reload every selected list link from its design file?", 34, 9, 150, 16),
    DefPushButton("&Yes", IDYES, 80, 34, 50, 14),
    PushButton("&No", IDNO, 134, 34, 50, 14),
};

const WdDialogTemplate s_yesNo1 = DialogTemplate(kPopup, 191, 55, "Reload List Links", s_yesNo1Items);

const WdDialogItemTemplate s_yesNo2Items[] = {
    LText("", 5667, 7, 7, 20, 20),
    LText("Remove the stored hierarchy data from the design file? It goes with the next save.", 34, 9, 150,
          24),
    DefPushButton("&Yes", IDYES, 80, 40, 50, 14),
    PushButton("&No", IDNO, 134, 40, 50, 14),
};

const WdDialogTemplate s_yesNo2 = DialogTemplate(kPopup, 191, 61, "Remove Stored Data", s_yesNo2Items);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4058, s_namedList), DialogResource(4059, s_listRef), DialogResource(4078, s_oneText),
    DialogResource(4104, s_choice),    DialogResource(4105, s_alias),   DialogResource(4108, s_twoText),
    DialogResource(4179, s_yesNo1),    DialogResource(4180, s_yesNo2),  DialogResource(4200, s_name),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
