// Dialog templates of the shapes: the graphic library's chooser and the block dialog (its text
// dialogs are the front end's, in dialogs_named_lists.cpp).
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 5156 the list of names, 5155 the place of the preview.
const WdDialogItemTemplate s_libraryItems[] = {
    {"Static", "&Graphics:", 0xFFFF, kChild | SS_LEFT, 7, 7, 90, 8},
    {"ListBox", "", 5156, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 7, 17, 90, 110},
    {"Static", "", 5155, kChild | SS_LEFT, 104, 17, 110, 110},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 108, 134, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 164, 134, 50, 14},
};

const WdDialogTemplate s_library = {
    kPopup, 0, 0, 221, 155, "Graphic Library", s_libraryItems, std::size(s_libraryItems),
};

// 5120 the name; 5130..5132 the kind (one button per instance state); 5140..5142 the buttons.
const WdDialogItemTemplate s_blockItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 30, 8},
    {"Edit", "", 5120, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 7, 150, 12},
    {"Button", "Kind", 0xFFFF, kChild | BS_GROUPBOX, 7, 25, 183, 26},
    {"Button", "&Own", 5130, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 36, 50, 10},
    {"Button", "&Shared", 5131, kChild | BS_AUTORADIOBUTTON, 70, 36, 50, 10},
    {"Button", "&Default", 5132, kChild | BS_AUTORADIOBUTTON, 126, 36, 55, 10},
    {"Button", "&Texts...", 5140, kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 58, 58, 14},
    {"Button", "&Note...", 5141, kChild | BS_PUSHBUTTON | WS_TABSTOP, 70, 58, 58, 14},
    {"Button", "&Properties...", 5142, kChild | BS_PUSHBUTTON | WS_TABSTOP, 133, 58, 57, 14},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 86, 80, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 140, 80, 50, 14},
};

const WdDialogTemplate s_block = {
    kPopup, 0, 0, 197, 101, "Block", s_blockItems, std::size(s_blockItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4110, &s_library, sizeof s_library},
    {5 /* RT_DIALOG */, 4126, &s_block, sizeof s_block},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
