// Dialog templates of the main frame and of printing: the splash window, the About box, the
// progress window, the print dialog with the scaling choices and the printing status.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The splash: the picture is painted by the dialog, the line 2201 sits at its foot.
const WdDialogItemTemplate s_splashItems[] = {
    {"Static", "", 2201, kChild | SS_LEFT | SS_NOPREFIX, 8, 150, 200, 9},
};
const WdDialogTemplate s_splash = {
    DS_SETFONT | WS_POPUP | WS_BORDER | WS_VISIBLE,
    0,
    0,
    300,
    170,
    "",
    s_splashItems,
    std::size(s_splashItems),
};

const WdDialogItemTemplate s_aboutItems[] = {
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 125, 180, 50, 14},
};
const WdDialogTemplate s_about = {kFrame, 0, 0, 300, 200, "About", s_aboutItems, std::size(s_aboutItems)};

const WdDialogItemTemplate s_progressItems[] = {
    {"Static", "Working...", 2259, kChild | SS_LEFT | SS_NOPREFIX, 8, 8, 184, 9},
    {"Static", "", 2260, kChild | SS_LEFT | SS_NOPREFIX, 8, 22, 184, 9},
    {"Button", "Cancel", IDCANCEL, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 75, 40, 50, 14},
};
const WdDialogTemplate s_progress = {kFrame | WS_VISIBLE,       0, 0, 200, 62, "Progress", s_progressItems,
                                     std::size(s_progressItems)};

// The print dialog with the scaling choices below the system's controls (which it keeps, with
// their numbers).
const WdDialogItemTemplate s_printItems[] = {
    {"Static", "Printer:", stc2, kChild, 6, 6, 36, 9},
    {"Static", "", stc1, kChild | SS_NOPREFIX, 44, 6, 112, 9},
    {"Button", "&All", rad1, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 14, 32, 80, 10},
    {"Button", "S&election", rad2, kChild | BS_AUTORADIOBUTTON, 14, 44, 80, 10},
    {"Button", "&Pages", rad3, kChild | BS_AUTORADIOBUTTON, 14, 56, 40, 10},
    {"Static", "&from:", stc3, kChild, 56, 57, 20, 9},
    {"Edit", "", edt1, kTab | WS_BORDER | ES_NUMBER | WS_GROUP, 78, 55, 24, 12},
    {"Static", "&to:", stc4, kChild, 106, 57, 12, 9},
    {"Edit", "", edt2, kTab | WS_BORDER | ES_NUMBER, 120, 55, 24, 12},
    {"Button", "Print range", grp1, kChild | BS_GROUPBOX | WS_GROUP, 6, 20, 150, 52},
    {"Static", "&Copies:", stc5, kChild, 6, 80, 30, 9},
    {"Edit", "1", edt3, kTab | WS_BORDER | ES_NUMBER | WS_GROUP, 40, 78, 24, 12},
    {"Button", "Print to fi&le", chx1, kTab | BS_AUTOCHECKBOX | WS_GROUP, 72, 80, 70, 10},
    {"Button", "Coll&ate copies", chx2, kTab | BS_AUTOCHECKBOX, 72, 92, 80, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 162, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 162, 24, 50, 14},
    {"Button", "&Setup...", psh1, kTab, 162, 46, 50, 14},
    {"Button", "&Help", pshHelp, kTab, 162, 64, 50, 14},
    // Scaling.
    {"Button", "Scale", 0xFFFF, kChild | BS_GROUPBOX, 6, 108, 206, 112},
    {"Button", "&Fit to the page", 5167, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 14, 120, 90, 10},
    {"Button", "S&heet size", 5171, kChild | BS_AUTORADIOBUTTON, 14, 132, 90, 10},
    {"Button", "Pe&rcent:", 5172, kChild | BS_AUTORADIOBUTTON, 14, 204, 50, 10},
    {"Edit", "", 5169, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 66, 202, 36, 12},
    {"Button", "", 5324, kChild | BS_GROUPBOX, 22, 142, 184, 58},
    {"Button", "", 5161, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 28, 150, 86, 10},
    {"Button", "", 5162, kChild | BS_AUTORADIOBUTTON, 28, 162, 86, 10},
    {"Button", "", 5163, kChild | BS_AUTORADIOBUTTON, 28, 174, 86, 10},
    {"Button", "", 5164, kChild | BS_AUTORADIOBUTTON, 116, 150, 86, 10},
    {"Button", "", 5165, kChild | BS_AUTORADIOBUTTON, 116, 162, 86, 10},
    {"Static", "Sheet size on the page", 5628, kChild | SS_LEFT, 116, 176, 86, 18},
    {"Static", "Offset &x:", 0xFFFF, kChild, 110, 120, 34, 9},
    {"Edit", "", 5718, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 146, 118, 40, 12},
    {"Static", "Offset &y:", 0xFFFF, kChild, 110, 134, 34, 9},
    {"Edit", "", 5719, kTab | WS_BORDER | ES_AUTOHSCROLL, 146, 132, 40, 12},
};
const WdDialogTemplate s_print = {kFrame, 0, 0, 218, 226, "Print", s_printItems, std::size(s_printItems)};

// The printing status of the program's print loops: document, printer, port and page.
const WdDialogItemTemplate s_printStatusItems[] = {
    {"Static", "Printing", 0xFFFF, kChild | SS_CENTER, 0, 8, 160, 8},
    {"Static", "", 201, kChild | SS_CENTER | SS_NOPREFIX, 0, 18, 160, 8},
    {"Static", "", 202, kChild | SS_CENTER | SS_NOPREFIX, 0, 28, 160, 8},
    {"Static", "", 203, kChild | SS_CENTER | SS_NOPREFIX, 0, 38, 160, 8},
    {"Static", "", 204, kChild | SS_CENTER | SS_NOPREFIX, 0, 48, 160, 8},
    {"Button", "Cancel", IDCANCEL, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 55, 62, 50, 14},
};
const WdDialogTemplate s_printStatus = {
    kFrame | WS_VISIBLE, 0, 0, 160, 84, "Printing", s_printStatusItems, std::size(s_printStatusItems)};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 2001, &s_splash, sizeof s_splash},
    {5 /* RT_DIALOG */, 2002, &s_about, sizeof s_about},
    {5 /* RT_DIALOG */, 2055, &s_progress, sizeof s_progress},
    {5 /* RT_DIALOG */, 4112, &s_print, sizeof s_print},
    {5 /* RT_DIALOG */, 30722, &s_printStatus, sizeof s_printStatus},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
