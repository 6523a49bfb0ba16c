// Dialog templates of the drawing editor and the placement pickers: the new drawing, the drawing
// picker, the symbol part picker and the library browser.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

// 5105 the name; the kinds 33, 34, 35 and 64 by 5106, 5108, 5107 and 5109.
const WdDialogItemTemplate s_newDrawingItems[] = {
    LText("&Name:", 7, 9, 30, 8),
    EditText(5105, 40, 7, 150, 12),
    GroupBox("Kind", 7, 25, 183, 62),
    AutoRadioButton("&Symbol drawing", 5106, 14, 36, 160, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("&Block drawing", 5108, 14, 48, 160, 10),
    AutoRadioButton("&Port drawing", 5107, 14, 60, 160, 10),
    AutoRadioButton("&Frame drawing", 5109, 14, 72, 160, 10),
    DefPushButton("OK", IDOK, 86, 94, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 94, 50, 14),
};
const WdDialogTemplate s_newDrawing = DialogTemplate(kPopup, 197, 115, "New Drawing", s_newDrawingItems);

// 5020 the documents, 5156 their drawings, 5105 the name or pattern, 5587 the text placed with
// the drawing, 5010 the preview's place; 5011 adds a document, 5012 takes the selected ones off.
const WdDialogItemTemplate s_drawingPickerItems[] = {
    LText("&Documents:", 7, 7, 100, 8),
    {"ListBox", "", 5020, kList | LBS_EXTENDEDSEL, 7, 17, 100, 62},
    PushButton("&Add...", 5011, 7, 82, 48, 14),
    PushButton("&Remove", 5012, 59, 82, 48, 14),
    LText("&Name:", 115, 7, 100, 8),
    EditText(5105, 115, 17, 110, 12),
    {"ListBox", "", 5156, kList, 115, 32, 110, 64},
    LText("&Text:", 7, 104, 30, 8),
    EditText(5587, 40, 102, 185, 12),
    LText("", 5010, 233, 17, 110, 97),
    DefPushButton("OK", IDOK, 239, 122, 50, 14),
    PushButton("Cancel", IDCANCEL, 293, 122, 50, 14),
};
const WdDialogTemplate s_drawingPicker =
    DialogTemplate(kPopup, 350, 143, "Choose Drawing", s_drawingPickerItems);

// 5020 the library files, 5021 their named lists, 5019 the name or pattern, 5026 the list's
// parts and 5023 their number, 5628 and 5629 the main or alternate view, 5010 the preview's
// place; 5013 adds a file, 5012 takes the selected ones off, 5011 opens the list in its design.
const WdDialogItemTemplate s_symbolPickerItems[] = {
    LText("&Libraries:", 7, 7, 100, 8),
    {"ListBox", "", 5020, kList | LBS_EXTENDEDSEL, 7, 17, 100, 78},
    PushButton("&Add...", 5013, 7, 98, 48, 14),
    PushButton("&Remove", 5012, 59, 98, 48, 14),
    LText("&Symbol:", 115, 7, 100, 8),
    EditText(5019, 115, 17, 110, 12),
    {"ListBox", "", 5021, kList, 115, 32, 110, 64},
    LText("&Part:", 115, 101, 24, 8),
    {"ComboBox", "", 5026, kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 140, 99, 45, 80},
    LText("", 5023, 190, 101, 40, 8),
    AutoRadioButton("&Main view", 5628, 115, 116, 60, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("A&lternate view", 5629, 178, 116, 66, 10),
    LText("", 5010, 233, 17, 110, 92),
    PushButton("&Open Design", 5011, 7, 130, 70, 14, WS_GROUP),
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON, 239, 130, 50, 14},
    PushButton("Cancel", IDCANCEL, 293, 130, 50, 14),
};
const WdDialogTemplate s_symbolPicker =
    DialogTemplate(kPopup, 350, 151, "Choose Symbol", s_symbolPickerItems);

// 5020 the library files, 5734 the name or pattern, 5733 the stored circuits of the selected
// files (sorted by name), 5010 the preview's place; 5013 adds a file, 5012 takes the selected ones off.
const WdDialogItemTemplate s_libraryBrowserItems[] = {
    LText("&Libraries:", 7, 7, 100, 8),
    {"ListBox", "", 5020, kList | LBS_EXTENDEDSEL, 7, 17, 100, 78},
    PushButton("&Add...", 5013, 7, 98, 48, 14),
    PushButton("&Remove", 5012, 59, 98, 48, 14),
    LText("&Name:", 115, 7, 100, 8),
    EditText(5734, 115, 17, 110, 12),
    {"ListBox", "", 5733, kList | LBS_SORT, 115, 32, 110, 80},
    LText("", 5010, 233, 17, 110, 95),
    DefPushButton("OK", IDOK, 239, 120, 50, 14),
    PushButton("Cancel", IDCANCEL, 293, 120, 50, 14),
};
const WdDialogTemplate s_libraryBrowser =
    DialogTemplate(kPopup, 350, 141, "Place from Library", s_libraryBrowserItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(4130, s_newDrawing),
    DialogResource(4137, s_drawingPicker),
    DialogResource(4156, s_symbolPicker),
    DialogResource(4205, s_libraryBrowser),
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
