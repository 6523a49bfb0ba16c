// The dialog manager: dialogs built from templates (dialog units from the dialog font), modal and
// modeless, the keyboard interface of IsDialogMessage, and the helpers that address controls by id.
#pragma once

#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/user/messages.h"

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define WM_NEXTDLGCTL 0x0028
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// The dialog window's words: the message result, the dialog procedure and the user's word.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 32

// The class of dialogs whose template names none.
#define WC_DIALOG "#32770"

constexpr LRESULT MAKELRESULT(unsigned lo, unsigned hi) {
    return static_cast<LRESULT>(MAKELONG(lo, hi));
}

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// A dialog resource (RT_DIALOG) as resources/ registers it. Coordinates are dialog units; the font
// is the dialog font (DS_SETFONT), which sets the size of a dialog unit.
struct WdDialogItemTemplate {
    const char* className; // "Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar" or another
    const char* text;
    WORD id;
    DWORD style; // WS_CHILD is implied; WS_VISIBLE as given
    short x, y, cx, cy;
    DWORD exStyle = 0;
};

struct WdDialogTemplate {
    DWORD style;
    short x, y, cx, cy; // the client area
    const char* title;
    const WdDialogItemTemplate* items;
    size_t itemCount;
    const char* fontName = "MS Sans Serif";
    WORD pointSize = 8;
    DWORD exStyle = 0;
    const char* className = nullptr; // null: the dialog class
};
using DLGTEMPLATE = WdDialogTemplate;
using LPCDLGTEMPLATE = const WdDialogTemplate*;

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATE dialog, HWND owner, DLGPROC proc,
                                LPARAM param);
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATE dialog, HWND owner, DLGPROC proc,
                                LPARAM param);
inline INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return DialogBoxParamA(instance, name, owner, proc, 0);
}
inline HWND CreateDialogA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return CreateDialogParamA(instance, name, owner, proc, 0);
}
// Ends the modal loop of a dialog with a result (any value); a modeless dialog is hidden.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the dialog keyboard for a message meant for the dialog or its controls (dispatching it)
// and answers TRUE; FALSE for any other message.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);

// Dialog units of the system font: width in the low word, height in the high word.
LONG GetDialogBaseUnits();
// Dialog units of this dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int max);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

#define DialogBoxParam DialogBoxParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define CreateDialogParam CreateDialogParamA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define DialogBox DialogBoxA
#define CreateDialog CreateDialogA
#define DefDlgProc DefDlgProcA
#define IsDialogMessage IsDialogMessageA
#define GetDlgItemText GetDlgItemTextA
#define SetDlgItemText SetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
