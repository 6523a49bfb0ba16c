// Dialog templates of the application: the find dialog of the text-line documents (2054).
#include "platform/win/controls/button.h"
#include "platform/win/controls/edit.h"
#include "platform/win/controls/static_control.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/kernel/resource.h"
#include "resources/editor_ids.h"

#include <iterator>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const WdDialogItemTemplate s_findItems[] = {
    {"Static", "Fi&nd what:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"Edit", "", IDC_FIND_TEXT, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 7, 130, 12},
    {"Button", "Match &case", IDC_FIND_MATCH_CASE, kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 7, 46, 60, 10},
    {"Button", "Direction", 0xFFFF, kChild | BS_GROUPBOX, 80, 26, 100, 30},
    {"Button", "&Up", IDC_FIND_UP, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 86, 38, 40, 10},
    {"Button", "&Down", IDC_FIND_DOWN, kChild | BS_AUTORADIOBUTTON, 130, 38, 44, 10},
    {"Button", "&Find Next", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 188, 7, 50, 14},
    {"Button", "Close", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 188, 24, 50, 14},
};

const WdDialogTemplate s_findDialog = {
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    245,
    62,
    "Find",
    s_findItems,
    std::size(s_findItems),
};

const WdResourceEntry s_appDialogs[] = {
    {5 /* RT_DIALOG */, IDD_FIND, &s_findDialog, sizeof s_findDialog},
};

const WdResourceRegistrar s_appDialogRegistrar(s_appDialogs);

} // namespace
