// Dialog templates of the drawing editor and the placement pickers: the new drawing, the drawing
// picker, the symbol part picker and the library browser.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

// 5105 the name; the kinds 33, 34, 35 and 64 by 5106, 5108, 5107 and 5109.
const WdDialogItemTemplate s_newDrawingItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 5105, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 7, 150, 12},
    {"Button", "Kind", 0xFFFF, kChild | BS_GROUPBOX, 7, 25, 183, 62},
    {"Button", "&Symbol drawing", 5106, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 14, 36, 160, 10},
    {"Button", "&Block drawing", 5108, kChild | BS_AUTORADIOBUTTON, 14, 48, 160, 10},
    {"Button", "&Port drawing", 5107, kChild | BS_AUTORADIOBUTTON, 14, 60, 160, 10},
    {"Button", "&Frame drawing", 5109, kChild | BS_AUTORADIOBUTTON, 14, 72, 160, 10},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 86, 94, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 140, 94, 50, 14},
};
const WdDialogTemplate s_newDrawing = {
    kPopup, 0, 0, 197, 115, "New Drawing", s_newDrawingItems, std::size(s_newDrawingItems),
};

// 5020 the documents, 5156 their drawings, 5105 the name or pattern, 5587 the text placed with
// the drawing, 5010 the preview's place; 5011 adds a document, 5012 takes the selected ones off.
const WdDialogItemTemplate s_drawingPickerItems[] = {
    {"Static", "&Documents:", 0xFFFF, kChild | SS_LEFT, 7, 7, 100, 8},
    {"ListBox", "", 5020, kList | LBS_EXTENDEDSEL, 7, 17, 100, 62},
    {"Button", "&Add...", 5011, kTab, 7, 82, 48, 14},
    {"Button", "&Remove", 5012, kTab, 59, 82, 48, 14},
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 115, 7, 100, 8},
    {"Edit", "", 5105, kTab | WS_BORDER | ES_AUTOHSCROLL, 115, 17, 110, 12},
    {"ListBox", "", 5156, kList, 115, 32, 110, 64},
    {"Static", "&Text:", 0xFFFF, kChild | SS_LEFT, 7, 104, 30, 8},
    {"Edit", "", 5587, kTab | WS_BORDER | ES_AUTOHSCROLL, 40, 102, 185, 12},
    {"Static", "", 5010, kChild | SS_LEFT, 233, 17, 110, 97},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 239, 122, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 293, 122, 50, 14},
};
const WdDialogTemplate s_drawingPicker = {
    kPopup, 0, 0, 350, 143, "Choose Drawing", s_drawingPickerItems, std::size(s_drawingPickerItems),
};

// 5020 the library files, 5021 their named lists, 5019 the name or pattern, 5026 the list's
// parts and 5023 their number, 5628 and 5629 the main or alternate view, 5010 the preview's
// place; 5013 adds a file, 5012 takes the selected ones off, 5011 opens the list in its design.
const WdDialogItemTemplate s_symbolPickerItems[] = {
    {"Static", "&Libraries:", 0xFFFF, kChild | SS_LEFT, 7, 7, 100, 8},
    {"ListBox", "", 5020, kList | LBS_EXTENDEDSEL, 7, 17, 100, 78},
    {"Button", "&Add...", 5013, kTab, 7, 98, 48, 14},
    {"Button", "&Remove", 5012, kTab, 59, 98, 48, 14},
    {"Static", "&Symbol:", 0xFFFF, kChild | SS_LEFT, 115, 7, 100, 8},
    {"Edit", "", 5019, kTab | WS_BORDER | ES_AUTOHSCROLL, 115, 17, 110, 12},
    {"ListBox", "", 5021, kList, 115, 32, 110, 64},
    {"Static", "&Part:", 0xFFFF, kChild | SS_LEFT, 115, 101, 24, 8},
    {"ComboBox", "", 5026, kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 140, 99, 45, 80},
    {"Static", "", 5023, kChild | SS_LEFT, 190, 101, 40, 8},
    {"Button", "&Main view", 5628, kTab | BS_AUTORADIOBUTTON | WS_GROUP, 115, 116, 60, 10},
    {"Button", "A&lternate view", 5629, kChild | BS_AUTORADIOBUTTON, 178, 116, 66, 10},
    {"Static", "", 5010, kChild | SS_LEFT, 233, 17, 110, 92},
    {"Button", "&Open Design", 5011, kTab | WS_GROUP, 7, 130, 70, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON, 239, 130, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 293, 130, 50, 14},
};
const WdDialogTemplate s_symbolPicker = {
    kPopup, 0, 0, 350, 151, "Choose Symbol", s_symbolPickerItems, std::size(s_symbolPickerItems),
};

// 5020 the library files, 5734 the name or pattern, 5733 the stored circuits of the selected
// files (sorted by name), 5010 the preview's place; 5013 adds a file, 5012 takes the selected ones off.
const WdDialogItemTemplate s_libraryBrowserItems[] = {
    {"Static", "&Libraries:", 0xFFFF, kChild | SS_LEFT, 7, 7, 100, 8},
    {"ListBox", "", 5020, kList | LBS_EXTENDEDSEL, 7, 17, 100, 78},
    {"Button", "&Add...", 5013, kTab, 7, 98, 48, 14},
    {"Button", "&Remove", 5012, kTab, 59, 98, 48, 14},
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 115, 7, 100, 8},
    {"Edit", "", 5734, kTab | WS_BORDER | ES_AUTOHSCROLL, 115, 17, 110, 12},
    {"ListBox", "", 5733, kList | LBS_SORT, 115, 32, 110, 80},
    {"Static", "", 5010, kChild | SS_LEFT, 233, 17, 110, 95},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 239, 120, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 293, 120, 50, 14},
};
const WdDialogTemplate s_libraryBrowser = {
    kPopup, 0, 0, 350, 141, "Place from Library", s_libraryBrowserItems, std::size(s_libraryBrowserItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4130, &s_newDrawing, sizeof s_newDrawing},
    {5 /* RT_DIALOG */, 4137, &s_drawingPicker, sizeof s_drawingPicker},
    {5 /* RT_DIALOG */, 4156, &s_symbolPicker, sizeof s_symbolPicker},
    {5 /* RT_DIALOG */, 4205, &s_libraryBrowser, sizeof s_libraryBrowser},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
