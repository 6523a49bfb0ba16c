// Dialog templates of the entry dialogs: the name entry, the four-button question, the one text
// of the placed-object tool, the object name, the file pair, the name pair and the texts of a
// placed net symbol.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The caption is a format: %s becomes the prompt. 2062 the name.
const WdDialogItemTemplate s_nameEntryItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 2062, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 7, 150, 12},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 86, 26, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 140, 26, 50, 14},
};
const WdDialogTemplate s_nameEntry = {
    kPopup, 0, 0, 197, 47, "New %s", s_nameEntryItems, std::size(s_nameEntryItems),
};

// 5656 the question; 5652..5655 the answers.
const WdDialogItemTemplate s_questionItems[] = {
    {"Static", "", 5656, kChild | SS_LEFT, 7, 7, 250, 36},
    {"Button", "&Replace", 5652, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 7, 50, 58, 14},
    {"Button", "&Cancel", 5653, kTab, 71, 50, 58, 14},
    {"Button", "&Skip", 5654, kTab, 135, 50, 58, 14},
    {"Button", "Replace &All", 5655, kTab, 199, 50, 58, 14},
};
const WdDialogTemplate s_question = {
    kPopup, 0, 0, 264, 71, "", s_questionItems, std::size(s_questionItems),
};

// 5663 the name of the object to place.
const WdDialogItemTemplate s_singleTextItems[] = {
    {"Static", "&Object name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 50, 8},
    {"Edit", "", 5663, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 130, 12},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 86, 26, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 140, 26, 50, 14},
};
const WdDialogTemplate s_singleText = {
    kPopup, 0, 0, 197, 47, "Place Object", s_singleTextItems, std::size(s_singleTextItems),
};

// 5110 the object's new name; the caption is completed with the object's kind.
const WdDialogItemTemplate s_itemNameItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 5110, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 7, 150, 12},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 86, 26, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 140, 26, 50, 14},
};
const WdDialogTemplate s_itemName = {
    kPopup, 0, 0, 197, 47, "Rename", s_itemNameItems, std::size(s_itemNameItems),
};

// 5605 a list link's design file and 5604 its list; 5607 browses for the file.
const WdDialogItemTemplate s_filePairItems[] = {
    {"Static", "&Design file:", 0xFFFF, kChild | SS_LEFT, 7, 9, 45, 8},
    {"Edit", "", 5605, kTab | WS_BORDER | ES_AUTOHSCROLL, 55, 7, 150, 12},
    {"Button", "&Browse...", 5607, kTab, 210, 6, 50, 14},
    {"Static", "&List:", 0xFFFF, kChild | SS_LEFT, 7, 27, 45, 8},
    {"Edit", "", 5604, kTab | WS_BORDER | ES_AUTOHSCROLL, 55, 25, 150, 12},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 156, 46, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 210, 46, 50, 14},
};
const WdDialogTemplate s_filePair = {
    kPopup, 0, 0, 267, 67, "List Link", s_filePairItems, std::size(s_filePairItems),
};

// 5613 and 5606 the two names, 5269 the first name's flag, 5646, 5645, 5644 the options; 5641..5643
// hand the names over, Close ends the dialog (modeless: it has no OK).
const WdDialogItemTemplate s_namePairItems[] = {
    {"Static", "&First name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 50, 8},
    {"Edit", "", 5613, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 140, 12},
    {"Static", "&Second name:", 0xFFFF, kChild | SS_LEFT, 7, 27, 50, 8},
    {"Edit", "", 5606, kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 25, 140, 12},
    {"Button", "&Enabled", 5269, kTab | BS_AUTOCHECKBOX, 60, 43, 140, 10},
    {"Button", "Option &1", 5646, kTab | BS_AUTOCHECKBOX | WS_GROUP, 7, 59, 60, 10},
    {"Button", "Option &2", 5645, kTab | BS_AUTOCHECKBOX, 73, 59, 60, 10},
    {"Button", "Option &3", 5644, kTab | BS_AUTOCHECKBOX, 139, 59, 60, 10},
    {"Button", "&Apply", 5641, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 207, 6, 50, 14},
    {"Button", "Apply &Next", 5642, kTab, 207, 24, 50, 14},
    {"Button", "Apply A&ll", 5643, kTab, 207, 42, 50, 14},
    {"Button", "Close", IDCANCEL, kTab, 207, 60, 50, 14},
};
const WdDialogTemplate s_namePair = {
    kPopup | WS_VISIBLE, 0, 0, 264, 81, "Name Pair", s_namePairItems, std::size(s_namePairItems),
};

// 5669 the symbol's texts, to read.
const WdDialogItemTemplate s_objectInfoItems[] = {
    {"Edit", "", 5669, kTab | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, 7, 7, 190,
     40},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 147, 53, 50, 14},
};
const WdDialogTemplate s_objectInfo = {
    kPopup, 0, 0, 204, 74, "Object Information", s_objectInfoItems, std::size(s_objectInfoItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4101, &s_itemName, sizeof s_itemName},
    {5 /* RT_DIALOG */, 4162, &s_filePair, sizeof s_filePair},
    {5 /* RT_DIALOG */, 4165, &s_nameEntry, sizeof s_nameEntry},
    {5 /* RT_DIALOG */, 4178, &s_singleText, sizeof s_singleText},
    {5 /* RT_DIALOG */, 4177, &s_question, sizeof s_question},
    {5 /* RT_DIALOG */, 4164, &s_namePair, sizeof s_namePair},
    {5 /* RT_DIALOG */, 4181, &s_objectInfo, sizeof s_objectInfo},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
