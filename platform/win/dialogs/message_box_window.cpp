// The real message box: a modal dialog with the text, the icon and the buttons the type asks for.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/user/user.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The fallback is the label when the string table has no text for textId.
struct ButtonSpec {
    int id;
    UINT textId;
    const char* fallback;
};

// The order is both the left-to-right layout and the index that the MB_DEFBUTTON values select.
// Help goes last so that it doesn't shift the others, and an unknown button set gets a lone OK.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
    const ButtonSpec ok{IDOK, 800, "OK"}, cancel{IDCANCEL, 801, "Cancel"}, abort{IDABORT, 802, "&Abort"},
        retry{IDRETRY, 803, "&Retry"}, ignore{IDIGNORE, 804, "&Ignore"}, yes{IDYES, 805, "&Yes"},
        no{IDNO, 806, "&No"}, tryAgain{IDTRYAGAIN, 26101, "&Try Again"}, cont{IDCONTINUE, 26102, "&Continue"},
        help{IDHELP, 26100, "Help"};
    std::vector<ButtonSpec> buttons;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        buttons = {ok, cancel};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {abort, retry, ignore};
        break;
    case MB_YESNOCANCEL:
        buttons = {yes, no, cancel};
        break;
    case MB_YESNO:
        buttons = {yes, no};
        break;
    case MB_RETRYCANCEL:
        buttons = {retry, cancel};
        break;
    case MB_CANCELTRYCONTINUE:
        buttons = {cancel, tryAgain, cont};
        break;
    default:
        buttons = {ok};
        break;
    }
    if (type & MB_HELP)
        buttons.push_back(help);
    return buttons;
}

std::string Text(const ButtonSpec& b) {
    char buffer[64];
    return LoadStringA(nullptr, b.textId, buffer, sizeof buffer) ? std::string(buffer)
                                                                 : std::string(b.fallback);
}

LPCSTR IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

// Lives on the stack of WdShowMessageBoxWindow for the whole modal call, and BoxProc finds it
// through DWLP_USER.
struct BoxParams {
    const char* text;
    UINT type;
    HICON icon = nullptr;
    POINT iconAt{0, 0};
    bool hasCancel = false;
};

constexpr int kMargin = 12, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6, kIconGap = 12;

INT_PTR CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer, which is why later cases test box before
    // using it.
    auto* box = reinterpret_cast<BoxParams*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        box = reinterpret_cast<BoxParams*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        auto font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
        // The text wraps at a width that keeps the box readable.
        HDC dc = GetDC(hwnd);
        // The text must be measured in the font the label will use, or the label would be cut off
        // or too large.
        HGDIOBJ old = SelectObject(dc, font);
        RECT textRect{0, 0, 420, 0};
        // DT_CALCRECT draws nothing; it sets the rectangle to the size needed, wrapping at 420
        // pixels. DT_NOPREFIX matches the label's SS_NOPREFIX, so an ampersand is measured as it
        // is shown.
        DrawTextA(dc, box->text, -1, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
        LPCSTR iconName = IconOf(box->type);
        box->icon = iconName ? LoadIconA(nullptr, iconName) : nullptr;
        int iconSize = box->icon ? GetSystemMetrics(SM_CXICON) : 0;
        int textX = kMargin + (iconSize ? iconSize + kIconGap : 0);
        int textHeight = std::max<int>(textRect.bottom, iconSize);
        std::vector<ButtonSpec> buttons = ButtonsOf(box->type);
        int count = static_cast<int>(buttons.size());
        // Two buttons take 2 * 75 + 6 = 156 pixels, so even a very short text gets a client area
        // at least 156 + 24 = 180 wide.
        int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
        int clientWidth =
            std::max(textX + static_cast<int>(textRect.right) + kMargin, buttonsWidth + 2 * kMargin);
        int buttonsY = kMargin + textHeight + kMargin + 4;
        int clientHeight = buttonsY + kButtonHeight + kMargin;
        box->iconAt = POINT{kMargin, kMargin};
        // Centres a text that is lower than the icon: 16 pixels of text beside a 32 pixel icon
        // start at 12 + 8 = 20.
        int textY = kMargin + (textHeight - static_cast<int>(textRect.bottom)) / 2;
        HWND label = CreateWindowExA(0, "Static", box->text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                     textX, textY, textRect.right, textRect.bottom, hwnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFF)), nullptr, nullptr);
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // MB_DEFBUTTON3 gives index 2; on a Yes/No box that is capped at 1, so No becomes the
        // default.
        int defaultIndex = std::min(static_cast<int>((box->type & MB_DEFMASK) >> 8), count - 1);
        int x = (clientWidth - buttonsWidth) / 2;
        HWND defaultButton = nullptr;
        for (int i = 0; i < count; ++i) {
            // Only the first button starts a group, so the arrow keys move among all the buttons.
            DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                          (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            HWND button = CreateWindowExA(
                0, "Button", Text(buttons[static_cast<size_t>(i)]).c_str(), style, x, buttonsY, kButtonWidth,
                kButtonHeight, hwnd,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttons[static_cast<size_t>(i)].id)), nullptr,
                nullptr);
            SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            if (i == defaultIndex)
                defaultButton = button;
            if (buttons[static_cast<size_t>(i)].id == IDCANCEL)
                box->hasCancel = true;
            x += kButtonWidth + kButtonGap;
        }
        // The layout above is in client coordinates, so the caption and border are added before
        // the window is sized.
        RECT frame{0, 0, clientWidth, clientHeight};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
        int width = frame.right - frame.left, height = frame.bottom - frame.top;
        // The box is centred on its owner, or on the screen without one, and its top left corner
        // is kept from going below 0.
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (HWND owner = GetWindow(hwnd, GW_OWNER))
            GetWindowRect(owner, &area);
        int left = std::max(0, static_cast<int>((area.left + area.right - width) / 2));
        int top = std::max(0, static_cast<int>((area.top + area.bottom - height) / 2));
        // SWP_NOZORDER has to be left out for a system-modal box, since it would make HWND_TOPMOST
        // have no effect.
        SetWindowPos(hwnd, (box->type & MB_SYSTEMMODAL) ? HWND_TOPMOST : nullptr, left, top, width, height,
                     (box->type & MB_SYSTEMMODAL) ? SWP_NOACTIVATE : SWP_NOZORDER | SWP_NOACTIVATE);
        // Sets the button that Enter presses. The FALSE returned below tells the dialog manager to
        // leave the focus where SetFocus put it.
        SendMessageA(hwnd, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(defaultButton)), 0);
        SetFocus(defaultButton);
        return FALSE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (box && box->icon)
            DrawIcon(dc, box->iconAt.x, box->iconAt.y, box->icon);
        EndPaint(hwnd, &ps);
        return TRUE;
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // Escape and the caption's close button arrive as IDCANCEL even when there is no Cancel
        // button. A Yes/No box ignores them, so the user has to choose one of its buttons.
        if (id == IDCANCEL && box && !box->hasCancel) {
            if ((box->type & MB_TYPEMASK) == MB_OK)
                EndDialog(hwnd, IDOK); // Escape on a lone OK answers OK
            return TRUE;
        }
        // Only an id that has a button in this box ends it. Help is left out, so pressing it keeps
        // the box open.
        if (id >= IDOK && id <= IDCONTINUE && id != IDHELP && GetDlgItem(hwnd, id))
            EndDialog(hwnd, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Windows that are already disabled are skipped, so the caller won't enable them by mistake
// afterwards.
BOOL CollectTopLevel(HWND hwnd, LPARAM lParam) {
    if (IsWindowEnabled(hwnd) && IsWindowVisible(hwnd))
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

} // namespace

int WdShowMessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    BoxParams box{text ? text : "", type};
    static const WdDialogTemplate kBox = {
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 40, "", nullptr, 0};
    // A copy, because the title and extended style differ per call while kBox is shared. The
    // template's size doesn't matter, as BoxProc resizes the window.
    WdDialogTemplate t = kBox;
    t.title = caption ? caption : "Error";
    if (type & (MB_SYSTEMMODAL | MB_TOPMOST))
        t.exStyle |= WS_EX_TOPMOST;
    // Task-modal with no owner: every window of the program waits for the answer.
    std::vector<HWND> disabled;
    if ((type & MB_MODEMASK) == MB_TASKMODAL && !owner) {
        // The list is taken before the box exists, so the box can't be disabled along with the
        // rest.
        EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&disabled));
        for (HWND hwnd : disabled)
            EnableWindow(hwnd, FALSE);
    }
    INT_PTR answer = DialogBoxIndirectParamA(nullptr, &t, owner, BoxProc, reinterpret_cast<LPARAM>(&box));
    // A window may have been destroyed while the box was open, hence the IsWindow test.
    for (HWND hwnd : disabled)
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    // A dialog that can't be created gives -1, while MessageBoxA reports failure as 0.
    return answer < 0 ? 0 : static_cast<int>(answer);
}
