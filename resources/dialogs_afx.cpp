// Dialog templates of the class library: the printing-status dialog that the print loop shows, the
// print preview's bar (a dialog bar) and the new-folder dialog of the file dialog.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const WdDialogItemTemplate s_printingItems[] = {
    {"Static", "Printing", 0xFFFF, kChild | SS_CENTER, 0, 8, 133, 8},
    {"Static", "", 201, kChild | SS_CENTER | SS_NOPREFIX, 0, 18, 133, 8},
    {"Static", "", 202, kChild | SS_CENTER | SS_NOPREFIX, 0, 28, 133, 8},
    {"Static", "", 203, kChild | SS_CENTER | SS_NOPREFIX, 0, 38, 133, 8},
    {"Static", "", 204, kChild | SS_CENTER | SS_NOPREFIX, 0, 48, 133, 8},
    {"Button", "Cancel", IDCANCEL, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 46, 62, 40, 14},
};

const WdDialogTemplate s_printing = {
    DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
    0,
    0,
    133,
    83,
    "Printing",
    s_printingItems,
    std::size(s_printingItems),
};

// The preview bar's buttons carry the preview commands (AFX_ID_PREVIEW_*).
const WdDialogItemTemplate s_previewBarItems[] = {
    {"Button", "&Print...", 0xE304, kChild | BS_PUSHBUTTON | WS_TABSTOP, 2, 2, 44, 12},
    {"Button", "&Next Page", 0xE302, kChild | BS_PUSHBUTTON | WS_TABSTOP, 48, 2, 44, 12},
    {"Button", "Pre&v Page", 0xE303, kChild | BS_PUSHBUTTON | WS_TABSTOP, 94, 2, 44, 12},
    {"Button", "", 0xE301, kChild | BS_PUSHBUTTON | WS_TABSTOP, 140, 2, 44, 12},
    {"Button", "Zoom &In", 0xE305, kChild | BS_PUSHBUTTON | WS_TABSTOP, 186, 2, 44, 12},
    {"Button", "Zoom &Out", 0xE306, kChild | BS_PUSHBUTTON | WS_TABSTOP, 232, 2, 44, 12},
    {"Button", "&Close", 0xE300, kChild | BS_PUSHBUTTON | WS_TABSTOP, 278, 2, 44, 12},
};

const WdDialogTemplate s_previewBar = {
    WS_CHILD | DS_SETFONT, 0, 0, 324, 16, "", s_previewBarItems, std::size(s_previewBarItems),
};

const WdDialogItemTemplate s_newFolderItems[] = {
    {"Static", "In:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 2063, kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 40, 7, 150, 12},
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 27, 30, 8},
    {"Edit", "", 2062, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 25, 150, 12},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 86, 46, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 140, 46, 50, 14},
};

const WdDialogTemplate s_newFolder = {
    DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    197,
    67,
    "New Folder",
    s_newFolderItems,
    std::size(s_newFolderItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 2036, &s_newFolder, sizeof s_newFolder},
    {5 /* RT_DIALOG */, 0x7801, &s_printing, sizeof s_printing},
    {5 /* RT_DIALOG */, 0x7803, &s_previewBar, sizeof s_previewBar},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
