// Templates of the common dialogs (open and save file, print setup, print, font, colour), with the
// classic control ids that hook procedures address.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/common_dialogs.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kFrame = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const WdDialogItemTemplate s_fileItems[] = {
    {"Static", "File &name:", stc3, kChild, 6, 6, 90, 9},
    {"Edit", "", edt1, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 6, 16, 90, 12},
    {"ListBox", "", lst1, kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 6, 32, 90, 68},
    {"Static", "&Folders:", stc4, kChild, 106, 6, 96, 9},
    {"Static", "", stc1, kChild | SS_NOPREFIX | SS_LEFTNOWORDWRAP, 106, 18, 96, 9},
    {"ListBox", "", lst2, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_GROUP, 106, 32, 96, 68},
    {"Static", "List files of &type:", stc2, kChild, 6, 104, 90, 9},
    {"ComboBox", "", cmb1, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 6, 114, 90, 60},
    {"Button", "&Read only", chx1, kTab | BS_AUTOCHECKBOX | WS_GROUP, 106, 115, 96, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 210, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 210, 24, 50, 14},
    {"Button", "&Help", pshHelp, kTab, 210, 46, 50, 14},
};
const WdDialogTemplate s_file = {kFrame, 0, 0, 266, 134, "Open", s_fileItems, std::size(s_fileItems)};

const WdDialogItemTemplate s_setupItems[] = {
    {"Static", "&Name:", stc1, kChild, 14, 20, 30, 9},
    {"ComboBox", "", cmb1, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 46, 18, 150, 80},
    {"Button", "Printer", grp1, kChild | BS_GROUPBOX, 6, 6, 198, 32},
    {"Static", "Si&ze:", stc2, kChild, 14, 56, 30, 9},
    {"ComboBox", "", cmb2, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 46, 54, 50, 80},
    {"Button", "Paper", grp2, kChild | BS_GROUPBOX, 6, 42, 98, 32},
    {"Button", "P&ortrait", rad1, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 116, 52, 80, 10},
    {"Button", "L&andscape", rad2, kChild | BS_AUTORADIOBUTTON, 116, 62, 80, 10},
    {"Button", "Orientation", grp3, kChild | BS_GROUPBOX | WS_GROUP, 108, 42, 96, 32},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 210, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 210, 24, 50, 14},
    {"Button", "&Help", pshHelp, kTab, 210, 46, 50, 14},
};
const WdDialogTemplate s_setup = {
    kFrame, 0, 0, 266, 82, "Print Setup", s_setupItems, std::size(s_setupItems)};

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
};
// rad3 is the third range button of the classic print dialog.
const WdDialogTemplate s_print = {kFrame, 0, 0, 218, 108, "Print", s_printItems, std::size(s_printItems)};

const WdDialogItemTemplate s_fontItems[] = {
    {"Static", "&Font:", stc1, kChild, 6, 3, 94, 9},
    {"ComboBox", "", cmb1, kTab | CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 6, 13, 94,
     76},
    {"Static", "Font st&yle:", stc2, kChild, 108, 3, 64, 9},
    {"ComboBox", "", cmb2, kTab | CBS_SIMPLE | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 108, 13, 64, 76},
    {"Static", "&Size:", stc3, kChild, 180, 3, 32, 9},
    {"ComboBox", "", cmb3, kTab | CBS_SIMPLE | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 180, 13, 32, 76},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 218, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 218, 24, 50, 14},
    {"Button", "&Help", pshHelp, kTab, 218, 46, 50, 14},
    {"Button", "Stri&keout", chx1, kTab | BS_AUTOCHECKBOX | WS_GROUP, 12, 104, 76, 10},
    {"Button", "&Underline", chx2, kTab | BS_AUTOCHECKBOX, 12, 116, 76, 10},
    {"Static", "&Colour:", stc4, kChild, 12, 130, 28, 9},
    {"ComboBox", "", cmb4, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 40, 128, 48, 100},
    {"Button", "Effects", grp1, kChild | BS_GROUPBOX | WS_GROUP, 6, 94, 88, 50},
    {"Static", "AaBbYyZz", stc5, kChild | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 104, 104, 104, 36},
    {"Button", "Sample", grp2, kChild | BS_GROUPBOX, 98, 94, 116, 50},
};
const WdDialogTemplate s_font = {kFrame, 0, 0, 274, 150, "Font", s_fontItems, std::size(s_fontItems)};

// The swatches are drawn by the dialog itself in the empty areas the labels head.
const WdDialogItemTemplate s_colourItems[] = {
    {"Static", "&Basic colours:", stc1, kChild, 4, 4, 140, 9},
    {"Static", "&Custom colours:", stc2, kChild, 4, 92, 140, 9},
    {"Button", "&Define Custom Colours >>", COLOR_MIX, kTab | WS_GROUP, 4, 134, 140, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 4, 156, 44, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 52, 156, 44, 14},
    {"Button", "&Help", pshHelp, kTab, 100, 156, 44, 14},
    {"Static", "&Red:", stc3, kChild, 156, 86, 30, 9},
    {"Edit", "", COLOR_RED, kTab | WS_BORDER | ES_NUMBER | WS_GROUP, 190, 84, 30, 12},
    {"Static", "&Green:", stc4, kChild, 156, 102, 30, 9},
    {"Edit", "", COLOR_GREEN, kTab | WS_BORDER | ES_NUMBER, 190, 100, 30, 12},
    {"Static", "Bl&ue:", stc5, kChild, 156, 118, 30, 9},
    {"Edit", "", COLOR_BLUE, kTab | WS_BORDER | ES_NUMBER, 190, 116, 30, 12},
    {"Button", "&Add to Custom Colours", COLOR_ADD, kTab | WS_GROUP, 152, 134, 140, 14},
};
const WdDialogTemplate s_colour = {kFrame, 0, 0, 298, 176, "Colour", s_colourItems, std::size(s_colourItems)};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 26010, &s_file, sizeof s_file},
    {5, 26011, &s_setup, sizeof s_setup},
    {5, 26012, &s_print, sizeof s_print},
    {5, 26013, &s_font, sizeof s_font},
    {5, 26014, &s_colour, sizeof s_colour},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
