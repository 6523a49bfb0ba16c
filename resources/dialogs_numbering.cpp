// Dialog templates of the reference numbering's settings (4109) and the sheet text export's (4155).
#include "platform/win/controls/button.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 5133, 5134 the pages; 5135..5137 the mode; 5140 the key template; 5138 each page from 1;
// 5139 the page order kept.
const WdDialogItemTemplate s_numberingItems[] = {
    {"Button", "Pages", 0xFFFF, kChild | BS_GROUPBOX, 7, 7, 104, 40},
    {"Button", "&Whole design", 5133, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 18, 94, 10},
    {"Button", "&Current part", 5134, kChild | BS_AUTORADIOBUTTON, 13, 31, 94, 10},
    {"Button", "References", 0xFFFF, kChild | BS_GROUPBOX, 116, 7, 124, 53},
    {"Button", "Number &new ones (?)", 5135, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 122, 18, 114, 10},
    {"Button", "&Renumber all", 5136, kChild | BS_AUTORADIOBUTTON, 122, 31, 114, 10},
    {"Button", "&Take numbers away", 5137, kChild | BS_AUTORADIOBUTTON, 122, 44, 114, 10},
    {"Static", "Units &key:", 0xFFFF, kChild | SS_LEFT, 7, 68, 40, 8},
    {"Edit", "", 5140, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 50, 66, 190, 12},
    {"Button", "&Start each page at 1", 5138, kTab | BS_AUTOCHECKBOX, 7, 84, 110, 10},
    {"Button", "&Keep page order and sheet numbers", 5139, kTab | BS_AUTOCHECKBOX, 7, 97, 160, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 136, 114, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 190, 114, 50, 14},
};
const WdDialogTemplate s_numbering = {
    kPopup, 0, 0, 247, 135, "Number References", s_numberingItems, std::size(s_numberingItems),
};

// 5225, 5226 every file or the selected one, 5367 and 5228 the selection; 5223, 5224 the pages;
// 5229 the value template, 5230 the type template; 5227 the list file, 5632 its path (the files'
// folder), 5036 its browse button.
const WdDialogItemTemplate s_sheetTextItems[] = {
    {"Button", "Files", 0xFFFF, kChild | BS_GROUPBOX, 7, 7, 233, 40},
    {"Button", "&Every marked file", 5225, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 18, 100, 10},
    {"Button", "&Only the file:", 5226, kChild | BS_AUTORADIOBUTTON, 13, 31, 70, 10},
    {"Static", "Name", 5367, kChild | SS_LEFT, 86, 32, 20, 8},
    {"Edit", "", 5228, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP, 110, 29, 124, 12},
    {"Button", "Pages", 0xFFFF, kChild | BS_GROUPBOX, 7, 51, 233, 26},
    {"Button", "&Whole design", 5223, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 13, 62, 100, 10},
    {"Button", "&Current part", 5224, kChild | BS_AUTORADIOBUTTON, 122, 62, 100, 10},
    {"Static", "&Value:", 0xFFFF, kChild | SS_LEFT, 7, 85, 40, 8},
    {"Edit", "", 5229, kTab | WS_BORDER | ES_AUTOHSCROLL, 50, 83, 190, 12},
    {"Static", "&Type:", 0xFFFF, kChild | SS_LEFT, 7, 101, 40, 8},
    {"Edit", "", 5230, kTab | WS_BORDER | ES_AUTOHSCROLL, 50, 99, 190, 12},
    {"Button", "Write a list &file:", 5227, kTab | BS_AUTOCHECKBOX, 7, 117, 80, 10},
    {"Edit", "", 5632, kTab | WS_BORDER | ES_AUTOHSCROLL, 7, 130, 183, 12},
    {"Button", "&Browse...", 5036, kTab, 194, 129, 46, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 136, 150, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 190, 150, 50, 14},
};
const WdDialogTemplate s_sheetText = {
    kPopup, 0, 0, 247, 171, "Export Sheet Texts", s_sheetTextItems, std::size(s_sheetTextItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4109, &s_numbering, sizeof s_numbering},
    {5 /* RT_DIALOG */, 4155, &s_sheetText, sizeof s_sheetText},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
