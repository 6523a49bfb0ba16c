// Dialog templates of the symbol and drawing editors: the target of a copy into a design.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// 5120 the name in the target, 5113 the target design's path, 5121 browse for it.
const WdDialogItemTemplate s_copyTargetItems[] = {
    {"Static", "&Name:", 0xFFFF, kChild | SS_LEFT, 7, 9, 40, 8},
    {"Edit", "", 5120, kTab | WS_BORDER | ES_AUTOHSCROLL, 50, 7, 150, 12},
    {"Static", "&Design file:", 0xFFFF, kChild | SS_LEFT, 7, 27, 40, 8},
    {"Edit", "", 5113, kTab | WS_BORDER | ES_AUTOHSCROLL, 50, 25, 150, 12},
    {"Button", "&Browse...", 5121, kTab, 204, 24, 50, 14},
    {"Button", "OK", IDOK, kTab | BS_DEFPUSHBUTTON | WS_GROUP, 150, 46, 50, 14},
    {"Button", "Cancel", IDCANCEL, kTab, 204, 46, 50, 14},
};
const WdDialogTemplate s_copyTarget = {
    kPopup, 0, 0, 261, 67, "Save Into Design", s_copyTargetItems, std::size(s_copyTargetItems),
};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4206, &s_copyTarget, sizeof s_copyTarget},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
