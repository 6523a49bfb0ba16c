// Menus: menu bars and popup menus, their items, tracking by mouse and keyboard, and accelerators.
#pragma once

#include "platform/win/kernel/resource.h"
#include "platform/win/types.h"
#include "platform/win/user/messages.h"

// Item flags (AppendMenu, InsertMenu, ModifyMenu) and states (GetMenuState).
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
// Ends a level of a menu template.
#define MF_END 0x00000080L
#define MFT_RADIOCHECK 0x00000200L

// TrackPopupMenu
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

// WM_ENTERIDLE sources
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2

// Accelerators
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using LPACCEL = ACCEL*;

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};

// A menu resource (RT_MENU) as resources/ registers it: items in order; an MF_POPUP item opens a
// level that the item with MF_END closes (the last item of every level carries MF_END).
struct WdMenuTemplateItem {
    UINT flags;
    UINT id;
    const char* text;
};
// An accelerator resource (RT_ACCELERATOR) is an array of ACCEL.

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu); // with its submenus
BOOL IsMenu(HMENU menu);
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
HMENU LoadMenuIndirectA(const WdMenuTemplateItem* items, size_t count);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags); // destroys a submenu
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags); // keeps it
// Answer the previous state, or -1 (0xFFFFFFFF) when the item does not exist.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position); // -1 for a submenu or a bad position
HMENU GetSubMenu(HMENU menu, int position);

// Shows the popup at a screen point and tracks it until the user chooses or cancels. With
// TPM_RETURNCMD the answer is the chosen command (0 for none); else WM_COMMAND is posted to the owner
// and the answer is nonzero when something was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
BOOL EndMenu();

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count);
// A key message matching an entry becomes WM_COMMAND (WM_SYSCOMMAND for a system-menu command) to the
// window, sent at once; answers whether it did.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg);

// The mnemonic of a menu or control text (the character after a single '&'), lower-cased; 0 if none.
char WdMnemonicOf(const char* text);

// The next message of a modal loop (menus, dialogs), waiting for one. Once per idle stretch the
// owner hears WM_ENTERIDLE (no owner: no one). False for WM_QUIT, posted again for the outer loop.
struct WdModalIdle {
    HWND owner;
    WPARAM source; // MSGF_*
    HWND window;
    bool sent = false;
};
bool WdGetModalMessage(MSG& msg, WdModalIdle& idle);

// Installs the menu bar's drawing and tracking in the window manager; done on first use of a menu.
void WdInstallMenuBar();

#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define ModifyMenu ModifyMenuA
#define GetMenuString GetMenuStringA
#define LoadAccelerators LoadAcceleratorsA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
#define TranslateAccelerator TranslateAcceleratorA
