/*
 * Implements the dialog manager: it builds dialog windows from templates, runs them modally and
 * handles their keyboard. CreateFromTemplate makes the window, a DialogInfo record for it and the
 * controls, then sends WM_INITDIALOG. DefDlgProcA offers a message to the dialog procedure first
 * and supplies the default behaviour after that. RunModal feeds messages through IsDialogMessageA
 * until EndDialog marks the record as ended or the window is gone. The record is found by window
 * handle and is freed at WM_NCDESTROY, so a pointer to it must not be used once the window may
 * have been destroyed.
 */
#include "platform/win/dialogs/dialog.h"

#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/kernel/error.h"
#include "platform/win/menus/menu.h"
#include "platform/win/user/ctl_color.h"
#include "platform/win/user/user.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// What the dialog manager keeps for one dialog window, from its creation to WM_NCDESTROY.
struct DialogInfo {
    HFONT font = nullptr;
    // True while font is the one made from the template, which then has to be deleted here; a font
    // set later with WM_SETFONT stays its sender's.
    bool ownFont = false;
    // Pixel size of 4 horizontal and 8 vertical dialog units; CreateFromTemplate replaces these
    // figures with those measured from the dialog's font.
    SIZE baseUnits{6, 13};
    bool modal = false;
    // Set by EndDialog, which does not destroy the window; RunModal sees the flag and does that.
    bool ended = false;
    INT_PTR result = 0;
    int defId = IDOK;
    // The control that had the focus when the dialog was deactivated or hidden. It may have been
    // destroyed since, so its users check IsWindow.
    HWND savedFocus = nullptr;
    HWND disabledOwner = nullptr; // the owner the modal loop disabled, enabled again when it ends
};

std::unordered_map<HWND, std::unique_ptr<DialogInfo>>& Dialogs() {
    static std::unordered_map<HWND, std::unique_ptr<DialogInfo>> dialogs;
    return dialogs;
}

// Null for a window this code did not create as a dialog, and for a dialog past WM_NCDESTROY.
DialogInfo* Info(HWND dialog) {
    auto it = Dialogs().find(dialog);
    return it == Dialogs().end() ? nullptr : it->second.get();
}

// The fonts dialog templates name are the classic ones; DejaVu Sans stands in for them.
std::string MapFace(const char* face) {
    if (!face || !*face)
        return "DejaVu Sans";
    static const char* const kSans[] = {
        "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif",
        "Tahoma",        "Arial",        "Helv",           "System"};
    for (const char* sans : kSans)
        if (strcasecmp(face, sans) == 0)
            return "DejaVu Sans";
    return face;
}

HFONT MakeDialogFont(const char* face, int pointSize) {
    LOGFONTA font{};
    // Points to pixels at 96 dpi: 8 points give MulDiv(8, 96, 72) = 11. The minus sign asks for
    // that character height rather than a cell height.
    font.lfHeight = -MulDiv(pointSize, 96, 72);
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", MapFace(face).c_str());
    return CreateFontIndirectA(&font);
}

// Dialog units of a font: the average width of the letters (rounded) and the cell height.
SIZE BaseUnitsOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    // The font has to be selected before measuring, and the old one put back before the DC is
    // released.
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{0, 0};
    GetTextExtentPoint32A(dc, kLetters, 52, &extent);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Rounds extent / 52 to the nearest pixel in whole numbers. An extent of 340 gives 340 / 26 =
    // 13, then (13 + 1) / 2 = 7, where the exact average is 6.5.
    return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

LRESULT Code(HWND control, const MSG* msg = nullptr) {
    // With a message the control can judge that very key and claim it with DLGC_WANTMESSAGE;
    // without one it reports its general kind.
    return SendMessageA(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(HWND control) {
    return (Code(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Whether a control can take the focus: its own visible and enabled state (the dialog may be hidden).
bool Usable(HWND control) {
    LONG style = GetWindowLongA(control, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The default push button shows the thick frame; a push button with the focus takes it meanwhile.
void ShowDefault(HWND dialog, HWND focus) {
    DialogInfo* info = Info(dialog);
    HWND defaultButton = info ? GetDlgItem(dialog, info->defId) : nullptr;
    // A focused control that is no push button, such as an edit, leaves the frame with the default
    // button. defId itself does not change here.
    HWND wanted = focus && IsPushButton(focus) ? focus : defaultButton;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The frame is removed from a push button that should not have it as well as given to the
        // wanted one, so at most one keeps it. Buttons already in the right state are not
        // restyled.
        LRESULT code = Code(child);
        if ((code & DLGC_DEFPUSHBUTTON) && child != wanted)
            SendMessageA(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        else if ((code & DLGC_UNDEFPUSHBUTTON) && child == wanted)
            SendMessageA(child, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

// Focus to a control the way the dialog manager gives it: an edit's text is selected whole.
void DlgSetFocus(HWND dialog, HWND control) {
    if (!control)
        return;
    if (Code(control) & DLGC_HASSETSEL)
        SendMessageA(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    // Comes after SetFocus, so the thick frame follows the focus onto a push button or returns to
    // the default button.
    ShowDefault(dialog, control);
}

// The controls of a dialog in tab order. A child window with WS_EX_CONTROLPARENT (a page of a
// property sheet, a child dialog) is not a control: its own controls stand in its place.
void CollectItems(HWND parent, std::vector<HWND>& items, int depth) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        // The depth limit bounds the recursion; from level 8 on such a container is listed as an
        // ordinary item.
        if (depth < 8 && (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && (style & WS_CHILD)) {
            // The controls of a hidden or disabled page are left out as a group, because their own
            // styles would still call them usable.
            if ((style & WS_VISIBLE) && !(style & WS_DISABLED))
                CollectItems(child, items, depth + 1);
        } else {
            items.push_back(child);
        }
    }
}

std::vector<HWND> Items(HWND dialog) {
    std::vector<HWND> items;
    CollectItems(dialog, items, 0);
    return items;
}

// The dialog item that holds a window (controls may have children of their own, such as the
// edit of a combo box), or null.
HWND ItemOf(HWND dialog, HWND hwnd) {
    std::vector<HWND> items = Items(dialog);
    // Climbs from the window towards the dialog, so the edit inside a combo box yields the combo
    // box. The dialog itself, or a window outside it, yields null.
    for (; hwnd && hwnd != dialog; hwnd = GetParent(hwnd))
        if (std::find(items.begin(), items.end(), hwnd) != items.end())
            return hwnd;
    return nullptr;
}

// Index of a window in the items, or -1.
int IndexOf(const std::vector<HWND>& items, HWND hwnd) {
    auto it = std::find(items.begin(), items.end(), hwnd);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

bool IsTabStop(HWND control) {
    return Usable(control) && (GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP);
}

void SendCommand(HWND dialog, int id) {
    // An id without a control is still sent, with a null handle, so Escape reaches a dialog that
    // has no Cancel button. A disabled control beeps instead, and its command is not sent.
    HWND control = GetDlgItem(dialog, id);
    if (control && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

char MnemonicOf(HWND control) {
    char text[256];
    GetWindowTextA(control, text, sizeof text);
    return WdMnemonicOf(text);
}

// A mnemonic typed in the dialog: a label gives the focus to the control after it, a button is
// clicked (a check box or radio button also takes the focus).
bool HandleMnemonic(HWND dialog, char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<HWND> items = Items(dialog);
    if (items.empty())
        return false;
    int n = static_cast<int>(items.size());
    // The search begins after the focused item and comes to that item last, so repeated presses go
    // round controls that share a letter. With 5 items and the focus on 3 the order is 4, 0, 1, 2,
    // 3. Without a focused item it begins at 1 and ends at 0.
    int start = std::max(0, IndexOf(items, ItemOf(dialog, GetFocus())));
    for (int step = 1; step <= n; ++step) {
        HWND child = items[static_cast<size_t>((start + step) % n)];
        LRESULT code = Code(child);
        if (!Usable(child) || MnemonicOf(child) != c || !(code & (DLGC_STATIC | DLGC_BUTTON)))
            continue;
        if (code & DLGC_STATIC) {
            // A label: the focus goes to the next tab stop after it.
            int at = IndexOf(items, child);
            // Looks forward to the end of the list without wrapping. When no tab stop follows the
            // label the key still counts as handled and the focus stays.
            for (int k = at + 1; k < n; ++k)
                if (IsTabStop(items[static_cast<size_t>(k)])) {
                    DlgSetFocus(dialog, items[static_cast<size_t>(k)]);
                    break;
                }
        } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            SendMessageA(child, BM_CLICK, 0, 0);
        } else {
            DlgSetFocus(dialog, child);
            SendMessageA(child, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcA(hwnd, message, wParam, lParam);
}

void RegisterDialogClass() {
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    WdRegisterControlClasses();
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DialogClassProc;
    // Reserves the window bytes behind DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER, which
    // DefDlgProcA and dialog procedures rely on.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    RegisterClassA(&wc);
}

// A null owner is the main window's last active popup; a child owner stands for its top-level window.
HWND ResolveOwner(HWND owner) {
    // A window that is itself disabled as a child's parent would leave the rest of its frame
    // usable, so the modal loop needs the top-level one.
    if (owner)
        return GetAncestor(owner, GA_ROOT);
    HWND active = GetActiveWindow();
    if (!active)
        return nullptr;
    HWND root = GetAncestor(active, GA_ROOTOWNER);
    return GetLastActivePopup(root ? root : active);
}

const WdDialogTemplate* FindTemplate(LPCSTR name) {
    // Templates are found by number; a textual name fails with the error set.
    if (!IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const WdResourceEntry* entry =
        WdFindResource(5 /* RT_DIALOG */, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    // The size comparison guards the cast below against an entry of another layout.
    if (!entry || entry->size != sizeof(WdDialogTemplate)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return static_cast<const WdDialogTemplate*>(entry->data);
}

HWND CreateFromTemplate(const WdDialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
    if (!t) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    RegisterDialogClass();
    HFONT font = MakeDialogFont(t->fontName, t->pointSize ? t->pointSize : 8);
    SIZE units = BaseUnitsOf(font);
    auto px = [&](int v, bool horizontal) {
        // One unit is a quarter of the base width or an eighth of the base height. At 6 by 13, 200
        // units across are 300 pixels and 100 units down are 163 (162.5 rounded).
        return horizontal ? MulDiv(v, units.cx, 4) : MulDiv(v, units.cy, 8);
    };

    // The window is made hidden even if the template wants it visible, so it first appears with
    // its controls made and WM_INITDIALOG done.
    DWORD style = t->style & ~WS_VISIBLE;
    if (t->style & DS_CONTROL) // a dialog inside another one, like a property page
        style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP | WS_THICKFRAME)) | WS_CHILD;
    // A modal dialog has to be a top-level window: its owner gets disabled, and a child of a
    // disabled window would receive no input either.
    if (modal)
        style &= ~WS_CHILD;
    DWORD exStyle = t->exStyle | WS_EX_CONTROLPARENT;
    if (t->style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    RECT rect{0, 0, px(t->cx, true), px(t->cy, false)};
    // The template's size is that of the client area; this adds caption and borders around it.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    int x = px(t->x, true), y = px(t->y, false);
    bool child = (style & WS_CHILD) != 0;
    if (!child) {
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (owner && (t->style & DS_CENTER))
            GetWindowRect(owner, &area);
        // DS_CENTER ignores the template's position and centres on the owner, or on the screen
        // when there is none. Otherwise the position counts from the owner's client area, unless
        // DS_ABSALIGN makes it a screen position.
        if (t->style & DS_CENTER) {
            x = (area.left + area.right - width) / 2;
            y = (area.top + area.bottom - height) / 2;
        } else if (owner && !(t->style & DS_ABSALIGN)) {
            POINT origin{0, 0};
            ClientToScreen(owner, &origin);
            x += origin.x;
            y += origin.y;
        }
        // Keeps the dialog on the screen: at 1024 pixels across, a dialog 300 wide placed at 900
        // moves to 724. One wider than the screen starts at 0, so its left part shows.
        x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - width));
        y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - height));
    }
    HWND dialog = CreateWindowExA(exStyle, t->className ? t->className : WC_DIALOG, t->title ? t->title : "",
                                  style, x, y, width, height, owner, nullptr, nullptr, nullptr);
    if (!dialog) {
        // No record owns the font yet, so it is deleted here. After the record exists WM_NCDESTROY
        // does that, also when a control fails below.
        DeleteObject(font);
        return nullptr;
    }
    auto info = std::make_unique<DialogInfo>();
    info->font = font;
    info->ownFont = true;
    info->baseUnits = units;
    info->modal = modal;
    DialogInfo* raw = info.get();
    Dialogs()[dialog] = std::move(info);
    // The procedure is attached after CreateWindowExA, so it does not see the creation messages;
    // the WM_SETFONT on the next line is the first it gets.
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    bool defaultFound = false;
    for (size_t i = 0; i < t->itemCount; ++i) {
        const WdDialogItemTemplate& item = t->items[i];
        DWORD itemStyle = (item.style | WS_CHILD) & ~WS_POPUP;
        DWORD itemExStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
        // Bordered controls of a dialog take the sunken 3-D edge, as the classic dialog manager gives them.
        if ((itemStyle & WS_BORDER) && !(itemStyle & WS_DLGFRAME)) {
            itemStyle &= ~WS_BORDER;
            itemExStyle |= WS_EX_CLIENTEDGE;
        }
        HWND control = CreateWindowExA(
            itemExStyle, item.className, item.text ? item.text : "", itemStyle, px(item.x, true),
            px(item.y, false), px(item.cx, true), px(item.cy, false), dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), nullptr, nullptr);
        if (!control) {
            // With DS_NOFAILCREATE the dialog goes on without the control; otherwise one failure
            // gives up the whole dialog.
            if (t->style & DS_NOFAILCREATE)
                continue;
            std::fprintf(stderr, "dialog \"%s\": no control of class \"%s\"\n", t->title ? t->title : "",
                         item.className ? item.className : "");
            DestroyWindow(dialog);
            return nullptr;
        }
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The first default push button in template order sets the id Enter uses. If there is
        // none, defId stays IDOK.
        if (!defaultFound && (Code(control) & DLGC_DEFPUSHBUTTON)) {
            raw->defId = item.id;
            defaultFound = true;
        }
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // TRUE asks for the default focus. The first tab stop is looked up again because the procedure
    // may have hidden, enabled or disabled controls, and IsWindow is checked because it may have
    // destroyed the dialog.
    if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && IsWindow(dialog)) {
        first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        DlgSetFocus(dialog, first);
    }
    if (!IsWindow(dialog))
        return nullptr;
    // A dialog that called EndDialog during WM_INITDIALOG is not shown. Reading raw is valid here
    // since the window, and with it the record, still exists.
    if ((t->style & WS_VISIBLE) && !(raw->ended)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    return dialog;
}

INT_PTR RunModal(HWND dialog, HWND owner) {
    // Creation failed, or the dialog was destroyed during WM_INITDIALOG.
    if (!dialog)
        return -1;
    // An owner that was already disabled, for instance by an outer modal dialog, is left alone
    // here and at the end; enabling it would open it under that other dialog.
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    DialogInfo* info = Info(dialog);
    if (ownerWasEnabled && info && !info->ended) {
        EnableWindow(owner, FALSE);
        info->disabledOwner = owner;
    }
    if (info && !info->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        SetActiveWindow(dialog);
        UpdateWindow(dialog);
    }
    bool sendIdle = !(GetWindowLongA(dialog, GWL_STYLE) & DS_NOIDLEMSG);
    // DS_NOIDLEMSG leaves the idle record without an owner to notify.
    WdModalIdle idle{sendIdle ? owner : nullptr, MSGF_DIALOGBOX, dialog};
    // The record is looked up afresh on every turn, because a dispatched message may have
    // destroyed the dialog and freed it.
    while ((info = Info(dialog)) && !info->ended) {
        MSG msg;
        if (!WdGetModalMessage(msg, idle))
            break;
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // The result is read before DestroyWindow below frees the record. A dialog destroyed without
    // EndDialog has none left and gives -1.
    INT_PTR result = info ? info->result : -1;
    // The owner comes back before the dialog goes, so that it is the one activated.
    if (ownerWasEnabled && IsWindow(owner) && !IsWindowEnabled(owner) && (!info || info->disabledOwner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

// Messages whose answer is the procedure's own return value, such as a brush or an item index,
// instead of a flag with the answer in DWLP_MSGRESULT.
bool ReturnsValueDirectly(UINT message) {
    if (IsCtlColorMessage(message))
        return true;
    switch (message) {
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

} // namespace

INT_PTR DialogBoxIndirectParamA(HINSTANCE, LPCDLGTEMPLATE dialog, HWND owner, DLGPROC proc, LPARAM param) {
    owner = ResolveOwner(owner);
    // The same resolved owner goes to both steps: it positions and owns the window, and it is the
    // one disabled during the loop.
    return RunModal(CreateFromTemplate(dialog, owner, proc, param, true), owner);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    const WdDialogTemplate* t = FindTemplate(name);
    return t ? DialogBoxIndirectParamA(instance, t, owner, proc, param) : -1;
}

HWND CreateDialogIndirectParamA(HINSTANCE, LPCDLGTEMPLATE dialog, HWND owner, DLGPROC proc, LPARAM param) {
    // The owner is used as given, not replaced by its top-level window, because a DS_CONTROL
    // template needs the actual parent for its child window.
    return CreateFromTemplate(dialog, owner, proc, param, false);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    const WdDialogTemplate* t = FindTemplate(name);
    return t ? CreateDialogIndirectParamA(instance, t, owner, proc, param) : nullptr;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogInfo* info = Info(dialog);
    if (!info) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The window is hidden here and destroyed later by RunModal, so the code after EndDialog in a
    // dialog procedure still has its window. For a modeless dialog nothing here destroys it.
    info->ended = true;
    info->result = result;
    if (info->disabledOwner) {
        // The owner is enabled before the dialog hides, so that activation returns to it.
        if (IsWindow(info->disabledOwner))
            EnableWindow(info->disabledOwner, TRUE);
        info->disabledOwner = nullptr;
    }
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    if (proc) {
        // A message sent to the same dialog from within the procedure clears this slot again, so a
        // procedure has to store its answer last, just before returning TRUE.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, message, wParam, lParam);
        // The procedure may have destroyed the dialog; its window data and record are then gone.
        if (!IsWindow(dialog))
            return 0;
        // For WM_INITDIALOG a zero is an answer too, namely that the focus is already set. For the
        // others zero means unhandled and goes on to the defaults.
        if (ReturnsValueDirectly(message) && (handled || message == WM_INITDIALOG))
            return handled;
        if (handled)
            return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
    }
    DialogInfo* info = Info(dialog);
    switch (message) {
    case WM_INITDIALOG:
        return 0;
    case WM_ERASEBKGND: {
        // The dialog asks itself for its background, which gives the dialog procedure the chance
        // to supply a brush; a null answer falls back to the standard face colour.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT client;
        GetClientRect(dialog, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
        return 1;
    }
    case WM_CLOSE: {
        // The close box is Cancel, unless the Cancel button is disabled.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ACTIVATE:
        if (info && LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                info->savedFocus = focus;
        } else if (info && LOWORD(wParam) != WA_INACTIVE) {
            HWND focus = info->savedFocus && IsWindow(info->savedFocus)
                             ? info->savedFocus
                             : GetNextDlgTabItem(dialog, nullptr, FALSE);
            // Plain SetFocus, unlike WM_SETFOCUS below: DlgSetFocus would select an edit's whole
            // text each time the user comes back to the window.
            if (focus)
                SetFocus(focus);
        }
        return 0;
    case WM_SETFOCUS: {
        HWND focus = info && info->savedFocus && IsWindow(info->savedFocus)
                         ? info->savedFocus
                         : GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (focus)
            DlgSetFocus(dialog, focus);
        return 0;
    }
    case WM_SHOWWINDOW:
        // Hiding takes the focus away from the control, so it is noted first and can be restored
        // when the dialog gets the focus again.
        if (!wParam && info) {
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                info->savedFocus = focus;
        }
        return DefWindowProcA(dialog, message, wParam, lParam);
    case WM_NEXTDLGCTL: {
        // With lParam set, wParam is the control itself; otherwise wParam gives the direction,
        // nonzero meaning the previous tab stop.
        HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                             : GetNextDlgTabItem(dialog, ItemOf(dialog, GetFocus()), wParam != 0);
        DlgSetFocus(dialog, target);
        return 0;
    }
    case DM_GETDEFID:
        // DC_HASDEFID in the high word tells a real id from the plain 0 returned when there is
        // none.
        if (info && info->defId)
            return MAKELRESULT(static_cast<unsigned>(info->defId), DC_HASDEFID);
        return 0;
    case DM_SETDEFID:
        if (info) {
            info->defId = static_cast<int>(wParam);
            ShowDefault(dialog, GetFocus());
        }
        return TRUE;
    case DM_REPOSITION:
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(info ? info->font : nullptr);
    case WM_SETFONT:
        // CreateFromTemplate sends the record's own font through here; without the comparison that
        // font would be deleted just before the controls receive it.
        if (info && reinterpret_cast<HFONT>(wParam) != info->font) {
            if (info->ownFont)
                DeleteObject(info->font);
            info->font = reinterpret_cast<HFONT>(wParam);
            info->ownFont = false;
        }
        return 0;
    case WM_NCDESTROY: {
        // The end of the record: Info answers null from here on, which also stops RunModal if it
        // is still looping.
        auto it = Dialogs().find(dialog);
        if (it != Dialogs().end()) {
            if (it->second->ownFont)
                DeleteObject(it->second->font);
            Dialogs().erase(it);
        }
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
    case WM_COMMAND:
        return 0;
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
    // FALSE means the message is not for this dialog and the caller has to dispatch it. In the
    // other cases it has been dealt with here, so dispatching it again would deliver it twice.
    if (!msg || !dialog || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    HWND target = msg->hwnd;
    switch (msg->message) {
    case WM_KEYDOWN: {
        LRESULT code = Code(target, msg);
        // The control wants the key itself, so it skips the navigation and is dispatched normally
        // at the end.
        if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
            break;
        bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        HWND focus = ItemOf(dialog, GetFocus());
        switch (msg->wParam) {
        case VK_TAB:
            // This break leaves the inner switch, and the key reaches the control through the
            // dispatch at the end, as with the arrows below.
            if (code & DLGC_WANTTAB)
                break;
            DlgSetFocus(dialog, GetNextDlgTabItem(dialog, focus, shift));
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            HWND next = GetNextDlgGroupItem(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            if (next && next != focus) {
                DlgSetFocus(dialog, next);
                // Moving onto an automatic radio button also checks it, so the arrows change the
                // choice and not just the focus.
                if ((Code(next) & DLGC_RADIOBUTTON) &&
                    (GetWindowLongA(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessageA(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            int id;
            // A focused push button takes Enter ahead of the default button. The default is asked
            // for by message, which lets the dialog procedure answer it.
            if (focus && IsPushButton(focus) && IsWindowEnabled(focus)) {
                id = GetDlgCtrlID(focus);
            } else {
                LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
                id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            }
            SendCommand(dialog, id);
            return TRUE;
        }
        case VK_ESCAPE:
            SendCommand(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    }
    case WM_CHAR: {
        LRESULT code = Code(target, msg);
        // A control that takes text keeps its letters, so a plain letter works as a mnemonic
        // elsewhere, such as on a button. WM_SYSCHAR below skips this question, and Alt with a
        // letter works from an edit too.
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE | DLGC_WANTALLKEYS))
            break;
        if (msg->wParam > ' ' && HandleMnemonic(dialog, static_cast<char>(msg->wParam)))
            return TRUE;
        break;
    }
    case WM_SYSCHAR:
        if (msg->wParam > ' ' && HandleMnemonic(dialog, static_cast<char>(msg->wParam)))
            return TRUE;
        break;
    default:
        break;
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    // Measured once, at the first call. The width goes in the low word and the height in the high
    // word.
    static SIZE s_units = BaseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    return static_cast<LONG>(MAKELONG(static_cast<unsigned>(s_units.cx), static_cast<unsigned>(s_units.cy)));
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    DialogInfo* info = Info(dialog);
    if (!info || !rect)
        return FALSE;
    // Turns dialog units into pixels in place, rounding to the nearest: at 6 by 13, a right edge
    // of 148 becomes 222 and a top of 14 becomes 23. On failure the rectangle is left unchanged.
    rect->left = MulDiv(rect->left, info->baseUnits.cx, 4);
    rect->right = MulDiv(rect->right, info->baseUnits.cx, 4);
    rect->top = MulDiv(rect->top, info->baseUnits.cy, 8);
    rect->bottom = MulDiv(rect->bottom, info->baseUnits.cy, 8);
    return TRUE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int max) {
    if (buffer && max > 0)
        buffer[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(GetWindowTextA(control, buffer, max)) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Zero is both a valid number and the failure answer, so a caller that must tell them apart
    // needs translated; it turns TRUE just before the final return.
    if (translated)
        *translated = FALSE;
    char text[64];
    if (!GetDlgItemTextA(dialog, id, text, sizeof text))
        return 0;
    const char* p = text;
    while (*p == ' ')
        ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    unsigned long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        // Tested after each digit, so value cannot overflow however many digits follow. Signed
        // input may reach 0x80000000 here, since that is valid behind a minus.
        if (value > (isSigned ? 0x80000000ull : 0xFFFFFFFFull))
            return 0; // out of range: not translated
        ++p;
    }
    while (*p == ' ')
        ++p;
    // Spaces may surround the number, but other text after it makes the whole field fail: "12a"
    // gives 0, not 12.
    if (*p)
        return 0;
    // Without a minus the signed limit is 2147483647; 2147483648 passed the test in the loop and
    // is refused here.
    if (isSigned && !negative && value > 0x7FFFFFFFull)
        return 0;
    if (translated)
        *translated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The longest text is "-2147483648", 11 characters and the terminator.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessageA(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    // The range runs over control ids, not over the tab order, and ids without a control are
    // skipped. A check outside the range clears the whole group.
    for (int id = first; id <= last; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageA(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, message, wParam, lParam) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> items = Items(dialog);
    if (items.empty())
        return nullptr;
    int n = static_cast<int>(items.size());
    control = control ? ItemOf(dialog, control) : nullptr;
    int at = IndexOf(items, control);
    // With no starting item the walk begins just outside the list: among 4 items, forward goes
    // from 3 to (3 + 1) % 4 = 0, the first, and backward from 0 to 3, the last.
    if (at < 0)
        at = previous ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        // In C++ the remainder of a negative number is negative, so n is added before the second
        // remainder: from 0 back by 1 is -1, then 3 with 4 items.
        HWND child = items[static_cast<size_t>(((at + (previous ? -step : step)) % n + n) % n)];
        if (IsTabStop(child))
            return child;
    }
    // The last step tries the starting item itself, so this is reached when there is no tab stop
    // at all.
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    control = ItemOf(dialog, control);
    if (!control)
        return GetNextDlgTabItem(dialog, nullptr, previous);
    // The group: the controls of the same parent from the one with WS_GROUP at or before this one
    // up to the next WS_GROUP.
    std::vector<HWND> items = Items(dialog);
    HWND parent = GetParent(control);
    std::vector<HWND> siblings;
    for (HWND item : items)
        if (GetParent(item) == parent)
            siblings.push_back(item);
    int at = IndexOf(siblings, control);
    int first = at;
    // Stops on an item with WS_GROUP, which opens the group and belongs to it, or on the first
    // sibling if none has the style.
    while (first > 0 && !(GetWindowLongA(siblings[static_cast<size_t>(first)], GWL_STYLE) & WS_GROUP))
        --first;
    int last = at;
    while (last + 1 < static_cast<int>(siblings.size()) &&
           !(GetWindowLongA(siblings[static_cast<size_t>(last + 1)], GWL_STYLE) & WS_GROUP))
        ++last;
    int size = last - first + 1;
    for (int step = 1; step <= size; ++step) {
        // Wraps inside the group. With items 2 to 4, next from 4 is 2 + (2 + 1) % 3 = 2, and
        // previous from 2 is 2 + (-1 + 3) % 3 = 4. The tab stop style plays no part here.
        int i = first + (((at - first) + (previous ? -step : step)) % size + size) % size;
        if (Usable(siblings[static_cast<size_t>(i)]))
            return siblings[static_cast<size_t>(i)];
    }
    return control;
}
