// Dialog templates of the entry dialogs: the name entry, the four-button question and the one
// text of the placed-object tool.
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

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4165, &s_nameEntry, sizeof s_nameEntry},
    {5 /* RT_DIALOG */, 4178, &s_singleText, sizeof s_singleText},
    {5 /* RT_DIALOG */, 4177, &s_question, sizeof s_question},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
