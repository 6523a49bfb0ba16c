// Dialog templates of the named lists and the small question dialogs: the symbol dialog (4058),
// the choice of a named list among the open designs (4059),
// its alias list (4105) with the name of a new alias (4200), the one-text and two-text dialogs
// (4078, 4108), the three-way choice (4104) and the two yes/no questions (4179, 4180).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kPush = kChild | BS_PUSHBUTTON | WS_TABSTOP;

// 5019 name, 5076 document, 5044 and 5045 the list's texts; 5379 and 5035 the part count;
// 5033/5034 shared or own views, 5031/5032 letters or numbers, 5030 the second view; 5088..5091
// the editors.
const WdDialogItemTemplate s_namedListItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 50, 8},
    {"Edit", "", 5019, kEdit, 60, 7, 140, 12},
    {"Static", "Design:", 0xFFFF, kChild | SS_LEFT, 7, 25, 50, 8},
    {"Static", "", 5076, kChild | SS_LEFT, 60, 25, 140, 8},
    {"Static", "View &text:", 0xFFFF, kChild | SS_LEFT, 7, 41, 50, 8},
    {"Edit", "", 5044, kEdit, 60, 39, 140, 12},
    {"Static", "&Comment:", 0xFFFF, kChild | SS_LEFT, 7, 57, 50, 8},
    {"Edit", "", 5045, kEdit, 60, 55, 140, 12},
    {"Button", "Parts", 0xFFFF, kChild | BS_GROUPBOX, 7, 73, 193, 74},
    {"Static", "Number of &parts:", 5379, kChild | SS_LEFT, 14, 87, 60, 8},
    {"Edit", "", 5035, kEdit, 78, 85, 30, 12},
    {"Button", "&Shared views", 5033, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 102, 80, 10},
    {"Button", "&Own views", 5034, kChild | BS_AUTORADIOBUTTON, 14, 114, 80, 10},
    {"Button", "&Letters", 5031, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 110, 102, 80, 10},
    {"Button", "N&umbers", 5032, kChild | BS_AUTORADIOBUTTON, 110, 114, 80, 10},
    {"Button", "Second &view", 5030, kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 14, 130, 80, 10},
    {"Button", "Drawing te&xts...", 5088, kPush | WS_GROUP, 7, 154, 70, 14},
    {"Button", "&Attributes...", 5089, kPush, 81, 154, 60, 14},
    {"Button", "P&roperty...", 5090, kPush, 7, 172, 70, 14},
    {"Button", "Al&iases...", 5091, kPush, 81, 172, 60, 14},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 150, 154, 50, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 150, 172, 50, 14},
};

const WdDialogTemplate s_namedList = {
    kPopup, 0, 0, 207, 193, "Symbol", s_namedListItems, std::size(s_namedListItems),
};

// 5020 the open designs, 5021 the named lists of the one chosen; 5077 the list's name (or a
// pattern), 5076 the design's path, 5036 opens another design.
const WdDialogItemTemplate s_listRefItems[] = {
    {"Static", "&Design:", 0xFFFF, kChild | SS_LEFT, 7, 7, 100, 8},
    {"ListBox", "", 5020, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 7, 17, 100,
     76},
    {"Static", "&Named list:", 0xFFFF, kChild | SS_LEFT, 115, 7, 110, 8},
    {"Edit", "", 5077, kEdit, 115, 17, 110, 12},
    {"ListBox", "", 5021, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 115, 33, 110,
     60},
    {"Static", "&File:", 0xFFFF, kChild | SS_LEFT, 7, 101, 30, 8},
    {"Edit", "", 5076, kEdit, 40, 99, 185, 12},
    {"Button", "&Browse...", 5036, kPush | WS_GROUP, 7, 117, 50, 14},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 121, 117, 50, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 175, 117, 50, 14},
};

const WdDialogTemplate s_listRef = {
    kPopup, 0, 0, 232, 138, "Named List", s_listRefItems, std::size(s_listRefItems),
};

// 5116 the aliases (several may be selected), 5121 add, 5118 remove.
const WdDialogItemTemplate s_aliasItems[] = {
    {"Static", "&Aliases:", 0xFFFF, kChild | SS_LEFT, 7, 7, 120, 8},
    {"ListBox", "", 5116,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_SORT, 7, 17, 120, 90},
    {"Button", "A&dd...", 5121, kPush | WS_GROUP, 134, 17, 50, 14},
    {"Button", "&Remove", 5118, kPush, 134, 35, 50, 14},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 134, 75, 50, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 134, 93, 50, 14},
};

const WdDialogTemplate s_alias = {
    kPopup, 0, 0, 191, 114, "Aliases", s_aliasItems, std::size(s_aliasItems),
};

// 5120 the new name.
const WdDialogItemTemplate s_nameItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 5120, kEdit, 40, 7, 150, 12},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 86, 26, 50, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 140, 26, 50, 14},
};

const WdDialogTemplate s_name = {
    kPopup, 0, 0, 197, 47, "New Alias", s_nameItems, std::size(s_nameItems),
};

// One text (5351) with its browse button (5352).
const WdDialogItemTemplate s_oneTextItems[] = {
    {"Edit", "", 5351, kEdit, 7, 7, 183, 12},
    {"Button", "&Browse...", 5352, kPush | WS_GROUP, 7, 26, 50, 14},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 86, 26, 50, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 140, 26, 50, 14},
};

const WdDialogTemplate s_oneText = {
    kPopup, 0, 0, 197, 47, "Text", s_oneTextItems, std::size(s_oneTextItems),
};

// The prompt (5636) over the first text (5112) and the second (5113), which the browse button
// (5637) fills.
const WdDialogItemTemplate s_twoTextItems[] = {
    {"Static", "", 5636, kChild | SS_LEFT, 7, 7, 183, 8},
    {"Edit", "", 5112, kEdit, 7, 19, 183, 12},
    {"Edit", "", 5113, kEdit, 7, 36, 128, 12},
    {"Button", "&Browse...", 5637, kPush, 140, 35, 50, 14},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 86, 56, 50, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 140, 56, 50, 14},
};

const WdDialogTemplate s_twoText = {
    kPopup, 0, 0, 197, 77, "Texts", s_twoTextItems, std::size(s_twoTextItems),
};

// The icon's place (5668) and the three answers (5114, 5115, 5350).
const WdDialogItemTemplate s_choiceItems[] = {
    {"Static", "", 5668, kChild | SS_LEFT, 7, 7, 20, 20},
    {"Static", "The design has changes. What should happen to them?", 0xFFFF, kChild | SS_LEFT, 34, 9, 160,
     16},
    {"Button", "&Save", 5114, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 34, 50, 14},
    {"Button", "&Discard", 5115, kPush, 61, 34, 50, 14},
    {"Button", "&Keep open", 5350, kPush, 115, 34, 50, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 169, 34, 50, 14},
};

const WdDialogTemplate s_choice = {
    kPopup, 0, 0, 226, 55, "Close Design", s_choiceItems, std::size(s_choiceItems),
};

// The icon's place (5667), Yes and No.
const WdDialogItemTemplate s_yesNo1Items[] = {
    {"Static", "", 5667, kChild | SS_LEFT, 7, 7, 20, 20},
    {"Static", "Reload every selected list link from its design file?", 0xFFFF, kChild | SS_LEFT, 34, 9, 150,
     16},
    {"Button", "&Yes", IDYES, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 80, 34, 50, 14},
    {"Button", "&No", IDNO, kPush, 134, 34, 50, 14},
};

const WdDialogTemplate s_yesNo1 = {
    kPopup, 0, 0, 191, 55, "Reload List Links", s_yesNo1Items, std::size(s_yesNo1Items),
};

const WdDialogItemTemplate s_yesNo2Items[] = {
    {"Static", "", 5667, kChild | SS_LEFT, 7, 7, 20, 20},
    {"Static", "Remove the stored hierarchy data from the design file? It goes with the next save.", 0xFFFF,
     kChild | SS_LEFT, 34, 9, 150, 24},
    {"Button", "&Yes", IDYES, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 80, 40, 50, 14},
    {"Button", "&No", IDNO, kPush, 134, 40, 50, 14},
};

const WdDialogTemplate s_yesNo2 = {
    kPopup, 0, 0, 191, 61, "Remove Stored Data", s_yesNo2Items, std::size(s_yesNo2Items),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4058, &s_namedList, sizeof s_namedList},
    {5 /* RT_DIALOG */, 4059, &s_listRef, sizeof s_listRef},
    {5 /* RT_DIALOG */, 4078, &s_oneText, sizeof s_oneText},
    {5 /* RT_DIALOG */, 4104, &s_choice, sizeof s_choice},
    {5 /* RT_DIALOG */, 4105, &s_alias, sizeof s_alias},
    {5 /* RT_DIALOG */, 4108, &s_twoText, sizeof s_twoText},
    {5 /* RT_DIALOG */, 4179, &s_yesNo1, sizeof s_yesNo1},
    {5 /* RT_DIALOG */, 4180, &s_yesNo2, sizeof s_yesNo2},
    {5 /* RT_DIALOG */, 4200, &s_name, sizeof s_name},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
