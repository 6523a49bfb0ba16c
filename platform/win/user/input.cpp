// Input from the display turned into messages; focus, activation and capture; key state.
#include "platform/win/user/window_manager.h"

#include "platform/win/kernel/error.h"
#include "platform/win/user/drop_files.h"

#include <algorithm>
#include <cstdlib>

namespace wd::user {

using display::DisplayEvent;
using display::DisplayEventKind;
using display::MouseButton;

// Searches top-level windows only. Id 0 is refused first, since it stands for no display window
// and would match a window that has none.
static Wnd* WindowOfDisplay(display::DisplayWindowId id) {
    if (!id || !S().desktop)
        return nullptr;
    for (Wnd* w : S().desktop->children)
        if (w->display == id)
            return w;
    return nullptr;
}

// Events that are not input act at once; input waits in order until the queue asks for it.
void PumpDisplay() {
    State& s = S();
    DisplayEvent event;
    while (Disp().PollEvent(event)) {
        Wnd* w = WindowOfDisplay(event.window);
        switch (event.kind) {
        case DisplayEventKind::Configure:
            // A report of the rectangle the window already has is dropped, so it causes no further
            // move.
            if (w && !EqualRect(&w->window, &event.rect))
                SetWindowPos(w->hwnd, nullptr, event.rect.left, event.rect.top,
                             event.rect.right - event.rect.left, event.rect.bottom - event.rect.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case DisplayEventKind::FocusGained:
            // ActivateWindow sets s.active before it asks the display for the focus, so the report
            // that follows finds the window active and stops here.
            if (w && s.active != w && !(w->style & WS_DISABLED))
                ActivateWindow(w, false);
            break;
        case DisplayEventKind::FocusLost:
            if (w && s.active == w)
                ActivateWindow(nullptr, false);
            break;
        case DisplayEventKind::Iconified:
            if (w && !(w->style & WS_MINIMIZE))
                ShowWindow(w->hwnd, SW_MINIMIZE);
            break;
        case DisplayEventKind::Deiconified:
            if (w && (w->style & WS_MINIMIZE))
                ShowWindow(w->hwnd, SW_RESTORE);
            break;
        case DisplayEventKind::CloseRequest:
            // Posted rather than sent, so the window closes from its own message loop and not in
            // the middle of this one.
            if (w)
                PostMessageA(w->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case DisplayEventKind::FileDrop:
            // The target is found from the screen point, not from the window the event names.
            WdDropFiles(event.screen, event.files);
            break;
        default:
            s.raw.push_back(std::move(event));
            break;
        }
    }
}

static UINT KeyStateFlags(uint32_t mods) {
    UINT mk = 0;
    if (mods & display::kModLeftButton)
        mk |= MK_LBUTTON;
    if (mods & display::kModRightButton)
        mk |= MK_RBUTTON;
    if (mods & display::kModMiddleButton)
        mk |= MK_MBUTTON;
    if (mods & display::kModShift)
        mk |= MK_SHIFT;
    if (mods & display::kModControl)
        mk |= MK_CONTROL;
    return mk;
}

static UINT ButtonFlag(MouseButton b) {
    return b == MouseButton::Left ? MK_LBUTTON : b == MouseButton::Right ? MK_RBUTTON : MK_MBUTTON;
}

static int ButtonKey(MouseButton b) {
    return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

// Client messages of a button; the non-client ones are WM_NCLBUTTONDOWN - WM_LBUTTONDOWN apart.
static UINT ButtonMessage(MouseButton b, bool down) {
    UINT base = b == MouseButton::Left    ? WM_LBUTTONDOWN
                : b == MouseButton::Right ? WM_RBUTTONDOWN
                                          : WM_MBUTTONDOWN;
    // Each release message is its press plus one: WM_LBUTTONDOWN is 0x201 and WM_LBUTTONUP 0x202.
    return down ? base : base + 1;
}

static void SendButtonParentNotify(Wnd* w, UINT message, POINT screen) {
    State& s = S();
    HWND hwnd = w->hwnd;
    // A parent's handler may destroy windows, so the walk goes by handle and looks the window up
    // again at each step. It ends when that window is gone, is not a child, has
    // WS_EX_NOPARENTNOTIFY, or sits directly on the desktop.
    while ((w = FindWnd(hwnd)) && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) &&
           w->parent && w->parent != s.desktop) {
        Wnd* parent = w->parent;
        POINT p = screen;
        ScreenToClient(parent->hwnd, &p);
        hwnd = parent->hwnd;
        Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(message, 0),
             MAKELPARAM(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)));
    }
}

static void QueueInput(const MSG& msg) {
    S().input.push_back(msg);
}

static void ConvertMouse(const DisplayEvent& event) {
    State& s = S();
    POINT pt = event.screen;
    s.cursorPos = pt;
    bool down = event.kind == DisplayEventKind::ButtonDown;
    bool up = event.kind == DisplayEventKind::ButtonUp;
    if (down || up) {
        BYTE& k = s.asyncKeyState[ButtonKey(event.button)];
        // Bit 0x80 is the down state and the lowest bit flips with each press: from 0x00 a press
        // gives 0x81, the release 0x01, the next press 0x80.
        k = down ? static_cast<BYTE>((k ^ 1) | 0x80) : static_cast<BYTE>(k & ~0x80);
    }
    LPARAM screenParam = MAKELPARAM(static_cast<unsigned>(pt.x), static_cast<unsigned>(pt.y));
    UINT mk = KeyStateFlags(event.modifiers);
    // The MK flags must describe the state after the event, whichever state the display's
    // modifiers describe: a press includes its own button, a release leaves it out.
    if (down)
        mk |= ButtonFlag(event.button);
    if (up)
        mk &= ~ButtonFlag(event.button);

    if (event.kind == DisplayEventKind::Wheel) {
        // The wheel follows the focus, then the active window; the window under the pointer gets
        // it only when there is neither.
        Wnd* target = s.focus ? s.focus : s.active;
        if (!target)
            target = WindowAtPoint(pt);
        if (target)
            QueueInput(MSG{target->hwnd, WM_MOUSEWHEEL,
                           MAKEWPARAM(mk, static_cast<unsigned>(static_cast<WORD>(event.wheelDelta))),
                           screenParam, event.timeMs, pt});
        return;
    }

    // With a capture no hit test is made and the hit stays HTCLIENT, so the capturing window gets
    // client messages even for points outside it, where the client coordinates may be negative.
    Wnd* target = s.capture;
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = WindowAtPoint(pt);
        if (!target)
            return;
        HWND h = target->hwnd;
        hit = Send(target, WM_NCHITTEST, 0, screenParam);
        // A transparent window (a group box) lets the mouse through to what lies beneath it.
        std::vector<Wnd*> skip;
        while (hit == HTTRANSPARENT && (target = FindWnd(h))) {
            // Each transparent window joins the skip list before the next search, so the same
            // window is not found twice and the loop ends when nothing is left beneath the point.
            skip.push_back(target);
            if (!(target = WindowAtPoint(pt, skip)))
                return;
            h = target->hwnd;
            hit = Send(target, WM_NCHITTEST, 0, screenParam);
        }
        if (!(target = FindWnd(h)))
            return;
    }
    HWND hwnd = target->hwnd;
    bool client = hit == HTCLIENT;
    UINT message = down || up ? ButtonMessage(event.button, down) : WM_MOUSEMOVE;
    // The difference is negative, and the unsigned sum wraps to the right value: WM_LBUTTONDOWN
    // 0x201 becomes WM_NCLBUTTONDOWN 0xA1.
    if (!client)
        message += WM_NCMOUSEMOVE - WM_MOUSEMOVE;
    Wnd* top = TopLevelOf(target);
    // The style of the top-level window decides, whichever child was hit.
    bool disabled = top && (top->style & WS_DISABLED);

    // A press without a capture is announced in this order: WM_PARENTNOTIFY, WM_MOUSEACTIVATE,
    // WM_SETCURSOR; only then is it queued. Each of these runs window code that may destroy the
    // target, hence the new lookup by handle after each step. With a capture, none of them is
    // sent.
    if (down && !s.capture) {
        bool eat = false;
        // The ancestors of a child hear of the press first (an MDI client activates the child
        // that was clicked), as a press, even of a double click.
        SendButtonParentNotify(target, ButtonMessage(event.button, true), pt);
        if (!(target = FindWnd(hwnd)))
            return;
        top = TopLevelOf(target);
        HWND topHandle = top ? top->hwnd : nullptr;
        // Every window but the active one itself is asked (a view activates its frame).
        if (!disabled && top && target != s.active) {
            LRESULT answer = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topHandle),
                                  MAKELPARAM(static_cast<unsigned>(hit), message));
            // An answer of 0 activates just as MA_ACTIVATE does. The two answers that eat the
            // press still let WM_SETCURSOR through and drop the press after it.
            if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) &&
                (top = FindWnd(topHandle)) && top != s.active)
                ActivateWindow(top, true);
            eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
        }
        if (!(target = FindWnd(hwnd)))
            return;
        // HTERROR in place of the hit code tells the window that its top-level window is disabled.
        Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
             MAKELPARAM(static_cast<unsigned>(disabled ? HTERROR : hit), message));
        if (disabled && (top = FindWnd(topHandle))) {
            // A click on a window that a modal dialog disabled brings the dialog forward.
            Wnd* popup = FindWnd(GetLastActivePopup(topHandle));
            if (popup && popup != top)
                ActivateWindow(popup, true);
        }
        // A press dropped here does not enter the double-click record below, so it cannot be the
        // first half of a double click. Its key state has already been noted.
        if (eat || disabled)
            return;
    } else if (!s.capture) {
        // Moves and releases set the cursor too, but they do not activate anything.
        Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
             MAKELPARAM(static_cast<unsigned>(disabled ? HTERROR : hit), message));
        if (disabled)
            return;
    }
    if (!(target = FindWnd(hwnd)))
        return;

    if (down) {
        // A second press of the same button close by in time and place is a double click, for
        // the non-client area always, for the client area when the class asks.
        bool wantsDouble = !client || (target->cls && (target->cls->style & CS_DBLCLKS));
        // With a limit of 500 ms and a metric of 4, a second press 300 ms later and 2 pixels away
        // is a double click; at 3 pixels it is a new first press.
        bool isDouble = wantsDouble && s.lastClickMessage == message && s.lastClickWindow == hwnd &&
                        event.timeMs - s.lastClickTime <= s.doubleClickTime &&
                        std::abs(pt.x - s.lastClickPos.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(pt.y - s.lastClickPos.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (isDouble) {
            // Clearing the record makes a third quick press a plain press, which starts a new
            // pair.
            s.lastClickMessage = 0;
            // The distance is 2 for each button, client and non-client alike: 0x201 becomes 0x203,
            // 0xA1 becomes 0xA3.
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        } else {
            s.lastClickMessage = message;
            s.lastClickWindow = hwnd;
            s.lastClickTime = event.timeMs;
            s.lastClickPos = pt;
        }
    }
    // A client message carries the MK flags and client coordinates, a non-client one the hit code
    // and screen coordinates.
    MSG msg{hwnd, message, client ? mk : static_cast<WPARAM>(hit), screenParam, event.timeMs, pt};
    if (client) {
        POINT c = pt;
        ScreenToClient(hwnd, &c);
        msg.lParam = MAKELPARAM(static_cast<unsigned>(c.x), static_cast<unsigned>(c.y));
    }
    QueueInput(msg);
}

static void ConvertKey(const DisplayEvent& event) {
    State& s = S();
    UINT vk = event.keyCode & 0xff;
    bool down = event.kind == DisplayEventKind::KeyDown;
    // Read before the state changes, because the toggle bit and bit 30 of lParam depend on it.
    // While a key is held, repeats leave the toggle alone: 0x81 stays 0x81.
    bool wasDown = s.asyncKeyState[vk] & 0x80;
    BYTE& k = s.asyncKeyState[vk];
    k = down ? static_cast<BYTE>((wasDown ? k : (k ^ 1)) | 0x80) : static_cast<BYTE>(k & ~0x80);
    bool alt = (event.modifiers & display::kModAlt) || (vk == VK_MENU && down);
    if (vk == VK_MENU && !down)
        alt = true; // the release of Alt itself is a system key
    Wnd* target = s.focus;
    bool sys = false;
    if (!target) {
        target = s.active;
        sys = true; // with no focus the active window gets the keys as system keys
    }
    if (!target)
        return;
    // Control together with Alt does not make a system key, so such combinations arrive as
    // WM_KEYDOWN when a window has the focus.
    if ((alt && !(event.modifiers & display::kModControl)) || vk == VK_F10)
        sys = true;
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is the repeat count, here 1 for each message. Bit 29 says that Alt is down, bit
    // 30 that the key was down before, bit 31 that it is being released; a plain release gives
    // 0xC0000001. Keys that are system keys only for want of a focus keep bit 29 clear, which
    // tells them from real Alt keys.
    LPARAM lParam = 1;
    if (alt && !(event.modifiers & display::kModControl))
        lParam |= 1 << 29;
    if (down && (wasDown || event.keyRepeat))
        lParam |= 1 << 30;
    if (!down)
        lParam |= (1 << 30) | static_cast<LPARAM>(1u << 31);
    // The cast through DWORD leaves the upper half of a 64-bit LPARAM zero.
    MSG msg{target->hwnd, message,     vk, static_cast<LPARAM>(static_cast<DWORD>(lParam)),
            event.timeMs, event.screen};
    if (down && !event.text.empty()) {
        // A MSG has no room for the text of the press, so it is kept aside under time and key for
        // KeyTextFor. Only the last 32 are held; for an older press KeyTextFor falls back to the
        // US layout.
        s.keyTexts.push_back(KeyText{event.timeMs, vk, event.text});
        if (s.keyTexts.size() > 32)
            s.keyTexts.pop_front();
    }
    QueueInput(msg);
}

static void ConvertText(const DisplayEvent& event) {
    State& s = S();
    Wnd* target = s.focus ? s.focus : s.active;
    if (!target)
        return;
    // Each byte becomes a WM_CHAR of its own, so a character of several bytes takes several
    // messages. The unsigned type keeps bytes from 0x80 up from being sign-extended in wParam.
    for (unsigned char c : event.text)
        QueueInput(MSG{target->hwnd, WM_CHAR, c, 1, event.timeMs, s.cursorPos});
}

// Converts raw events only until one yields a message. Later events wait unconverted, so they are
// routed by the focus, capture and activation the program has set up by then. An event may yield
// nothing, such as an eaten press, and the loop then goes on to the next.
static void ConvertNext() {
    State& s = S();
    while (s.input.empty() && !s.raw.empty()) {
        // The event leaves the list before it is converted, because conversion sends messages
        // whose handlers may ask for input themselves and come back here.
        DisplayEvent event = std::move(s.raw.front());
        s.raw.pop_front();
        // Moves are coalesced: only the latest of a run counts, as in Win32.
        while (event.kind == DisplayEventKind::MouseMove && !s.raw.empty() &&
               s.raw.front().kind == DisplayEventKind::MouseMove) {
            // Only neighbours merge: move, move, press, move becomes the second move, the press
            // and the last move, so a press keeps its place among the moves.
            event = std::move(s.raw.front());
            s.raw.pop_front();
        }
        switch (event.kind) {
        case DisplayEventKind::MouseMove:
        case DisplayEventKind::ButtonDown:
        case DisplayEventKind::ButtonUp:
        case DisplayEventKind::Wheel:
            ConvertMouse(event);
            break;
        case DisplayEventKind::KeyDown:
        case DisplayEventKind::KeyUp:
            ConvertKey(event);
            break;
        case DisplayEventKind::Text:
            ConvertText(event);
            break;
        default:
            break;
        }
    }
}

// Brings keyState, which GetKeyState reads, up to date as a message leaves the queue. The program
// thus sees the keys as they were at the message it is handling, while asyncKeyState changed at
// conversion and may be ahead.
static void NoteRetrieved(const MSG& msg) {
    State& s = S();
    auto set = [&](UINT vk, bool down) {
        BYTE& k = s.keyState[vk & 0xff];
        bool was = k & 0x80;
        k = down ? static_cast<BYTE>((was ? k : (k ^ 1)) | 0x80) : static_cast<BYTE>(k & ~0x80);
    };
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        set(static_cast<UINT>(msg.wParam), true);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        set(static_cast<UINT>(msg.wParam), false);
        break;
    case WM_LBUTTONDOWN:
    // A double click takes the place of the second press, so it puts the button down as well.
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        set(VK_LBUTTON, true);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        set(VK_LBUTTON, false);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        set(VK_RBUTTON, true);
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        set(VK_RBUTTON, false);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        set(VK_MBUTTON, true);
        break;
    case WM_MBUTTONUP:
        set(VK_MBUTTON, false);
        break;
    default:
        break;
    }
}

// Only the front message is tested against the filters, so input is not taken out of order; a
// front message that does not match holds back those behind it.
bool TakeInput(MSG& msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
    State& s = S();
    ConvertNext();
    if (s.input.empty())
        return false;
    const MSG& next = s.input.front();
    // A range of 0 to 0 means no range.
    bool inRange = (minMsg == 0 && maxMsg == 0) || (next.message >= minMsg && next.message <= maxMsg);
    bool windowOk = !filter || next.hwnd == filter || IsChild(filter, next.hwnd);
    if (!inRange || !windowOk)
        return false;
    // Copied first, since pop_front destroys the message that next refers to.
    msg = next;
    // A message that is only looked at stays queued and leaves the key state alone, so looking and
    // then taking it counts as one press.
    if (remove) {
        s.input.pop_front();
        NoteRetrieved(msg);
    }
    return true;
}

std::string KeyTextFor(const MSG& msg) {
    State& s = S();
    // Searches from the newest entry, and both time and key must match, since different keys may
    // share a time.
    for (auto it = s.keyTexts.rbegin(); it != s.keyTexts.rend(); ++it)
        if (it->time == msg.time && it->vk == msg.wParam)
            return it->text;
    // A key message the program made itself: the US layout with the current shift state.
    bool shift = s.keyState[VK_SHIFT] & 0x80;
    bool control = s.keyState[VK_CONTROL] & 0x80;
    return display::UsKeyboardText(static_cast<unsigned>(msg.wParam), shift, control);
}

// --- Activation and focus ---

static void SendActivateApp(bool active) {
    // The handles are gathered first because a handler may create, destroy or reorder top-level
    // windows, which would upset a walk over the children; a window that has gone meanwhile is
    // passed over.
    std::vector<HWND> list;
    for (Wnd* c : S().desktop->children)
        list.push_back(c->hwnd);
    for (HWND h : list)
        if (Wnd* w = FindWnd(h))
            Send(w, WM_ACTIVATEAPP, active, 0);
}

void FocusWindow(Wnd* w) {
    State& s = S();
    Wnd* prev = s.focus;
    if (prev == w)
        return;
    HWND target = w ? w->hwnd : nullptr;
    // A nonzero answer from the hook leaves the focus where it is.
    if (CallHook(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(target),
                 reinterpret_cast<LPARAM>(prev ? prev->hwnd : nullptr)))
        return;
    // The hook ran program code: the change is given up if the new window is gone or the focus has
    // already moved.
    if ((target && !(w = FindWnd(target))) || s.focus != prev)
        return;
    // Set before WM_KILLFOCUS goes out, so GetFocus names the new window inside that handler.
    s.focus = w;
    HWND prevHandle = prev ? prev->hwnd : nullptr;
    if (prev)
        Send(prev, WM_KILLFOCUS, reinterpret_cast<WPARAM>(w ? w->hwnd : nullptr), 0);
    // If the WM_KILLFOCUS handler moved the focus again or destroyed the window, WM_SETFOCUS is
    // not sent to it.
    if (target && s.focus == w && FindWnd(target))
        Send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(prevHandle), 0);
}

// Makes the top-level window of w active, or none when w is null. The order is: the hook, the
// messages to the old window, the switch of s.active, WM_ACTIVATEAPP, raising, the messages to the
// new window, and last the focus. Hooks and handlers may destroy windows or activate others, so
// windows are kept as handles between the steps and looked up again.
void ActivateWindow(Wnd* w, bool byMouse) {
    State& s = S();
    if (w)
        w = TopLevelOf(w);
    Wnd* prev = s.active;
    if (w == prev)
        return;
    HWND hwnd = w ? w->hwnd : nullptr;
    HWND prevHandle = prev ? prev->hwnd : nullptr;
    if (w) {
        CBTACTIVATESTRUCT cbt{byMouse, prevHandle};
        // The hook may refuse an activation; a deactivation to no window does not ask it.
        if (CallHook(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)))
            return;
        if (!FindWnd(hwnd))
            return;
    }
    prev = FindWnd(prevHandle);
    if (prev) {
        // The old window hears of its loss while s.active still names it.
        Send(prev, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
        // The high word of wParam tells whether the window is minimized.
        if ((prev = FindWnd(prevHandle)))
            Send(prev, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (prev->style & WS_MINIMIZE) ? 1 : 0),
                 reinterpret_cast<LPARAM>(hwnd));
    }
    w = FindWnd(hwnd);
    // If the new window was destroyed by those handlers, no window is active from here on.
    s.active = w;
    // WM_ACTIVATEAPP goes out only on a change between no active window and some; a switch between
    // two windows of the program sends none.
    if (w && !s.appActive) {
        s.appActive = true;
        SendActivateApp(true);
    } else if (!w && s.appActive) {
        s.appActive = false;
        SendActivateApp(false);
    }
    // A WM_ACTIVATEAPP handler may have activated another window, and then this one is not raised.
    if ((w = FindWnd(hwnd)) && s.active == w) {
        RaiseTopLevel(w);
        if (w->display)
            Disp().Focus(w->display);
        // The owner's most recently active window: an owned popup, or the owner itself once it
        // is active again (a box that takes its owner from here then goes back to it).
        if (w->owner)
            w->owner->lastActivePopup = hwnd;
        else
            w->lastActivePopup = hwnd;
        Send(w, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(prevHandle));
        if ((w = FindWnd(hwnd)))
            Send(w, WM_ACTIVATE,
                 MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, (w->style & WS_MINIMIZE) ? 1 : 0),
                 reinterpret_cast<LPARAM>(prevHandle));
    }
    // An activation made inside a handler wins, and this call leaves the focus to it.
    if (s.active != FindWnd(hwnd))
        return;
    if (s.active) {
        // A focus that a handler already placed inside the active window is kept; otherwise the
        // top-level window gets it.
        if (!s.focus || TopLevelOf(s.focus) != s.active)
            FocusWindow(s.active);
    } else if (s.focus) {
        FocusWindow(nullptr);
    }
}

// Chooses who follows a window that leaves: its owner if usable, otherwise the first usable
// top-level window in the order of the desktop's children. Usable means visible, enabled, not
// minimized and not being destroyed.
void ActivateOtherWindow(Wnd* leaving) {
    State& s = S();
    Wnd* next = nullptr;
    auto usable = [&](Wnd* c) {
        return c != leaving && (c->style & WS_VISIBLE) && !(c->style & (WS_DISABLED | WS_MINIMIZE)) &&
               !c->destroying;
    };
    if (leaving && leaving->owner && usable(leaving->owner))
        next = leaving->owner;
    if (!next)
        for (Wnd* c : s.desktop->children)
            if (usable(c)) {
                next = c;
                break;
            }
    // Another window that is already active is left so. With no usable window next is null, and
    // the program loses its activation.
    if (s.active == leaving || !s.active)
        ActivateWindow(next, false);
}

// Clears capture, focus and activation where they point to this window, without sending it
// messages. The state holds plain pointers, so this must run before the window's object goes away.
void LoseWindowState(Wnd* w) {
    State& s = S();
    if (s.capture == w) {
        s.capture = nullptr;
        Disp().GrabPointer(0);
    }
    if (s.focus == w)
        s.focus = nullptr;
    if (s.active == w)
        s.active = nullptr;
    // No press has message 0, so a later press cannot pair with a click on this window.
    if (s.lastClickWindow == w->hwnd)
        s.lastClickMessage = 0;
}

} // namespace wd::user

using namespace wd::user;

HWND SetFocus(HWND hwnd) {
    State& s = S();
    HWND prev = s.focus ? s.focus->hwnd : nullptr;
    if (!hwnd) {
        FocusWindow(nullptr);
        return prev;
    }
    Wnd* w = FindWnd(hwnd);
    if (!w) {
        SetLastError(1400);
        return nullptr;
    }
    // A minimized or disabled window anywhere up the parent chain refuses the focus.
    for (Wnd* a = w; a && a != s.desktop; a = a->parent)
        if (a->style & (WS_MINIMIZE | WS_DISABLED))
            return nullptr;
    Wnd* top = TopLevelOf(w);
    if (top != s.active) {
        ActivateWindow(top, false);
        // A hook may have refused the activation, or a handler may have activated another window
        // or destroyed this one.
        if (s.active != top || !FindWnd(hwnd))
            return nullptr;
        // Activation usually gives the focus to the top-level window first, so the previous focus
        // is read again: the caller gets the window that loses it in the last step.
        prev = s.focus ? s.focus->hwnd : nullptr;
    }
    FocusWindow(FindWnd(hwnd));
    return prev;
}

HWND GetFocus() {
    return S().focus ? S().focus->hwnd : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    State& s = S();
    HWND prev = s.active ? s.active->hwnd : nullptr;
    Wnd* w = hwnd ? FindWnd(hwnd) : nullptr;
    if (hwnd && !w) {
        SetLastError(1400);
        return nullptr;
    }
    // Only a top-level window can be active; a child is refused, not replaced by its top-level
    // window.
    if (w && (w->style & WS_CHILD))
        return nullptr;
    ActivateWindow(w, false);
    return prev;
}

HWND GetActiveWindow() {
    return S().active ? S().active->hwnd : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
    // SetActiveWindow also returns null when no window was active before, so the second test
    // recognizes success in that case.
    return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd;
}

HWND GetForegroundWindow() {
    return S().appActive ? GetActiveWindow() : nullptr;
}

HWND SetCapture(HWND hwnd) {
    State& s = S();
    Wnd* prev = s.capture;
    Wnd* w = FindWnd(hwnd);
    // Switched before WM_CAPTURECHANGED is sent, so GetCapture already gives the new window in
    // that handler.
    s.capture = w;
    Wnd* top = TopLevelOf(w);
    // The display grabs the pointer for the top-level window, while s.capture remembers the exact
    // one. Capturing the same window again neither renews the grab nor sends a message.
    if (w != prev)
        Disp().GrabPointer(top ? top->display : 0);
    if (prev && prev != w)
        Send(prev, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return prev ? prev->hwnd : nullptr;
}

BOOL ReleaseCapture() {
    State& s = S();
    Wnd* prev = s.capture;
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again finds no
    // capture and does not cause a second message.
    s.capture = nullptr;
    if (prev)
        Disp().GrabPointer(0);
    if (prev)
        Send(prev, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return S().capture ? S().capture->hwnd : nullptr;
}

SHORT GetKeyState(int vk) {
    BYTE k = S().keyState[vk & 0xff];
    // A state of 0x81 gives 0xFF81, which is -127 as a SHORT: negative for down, with the toggle
    // in the lowest bit.
    return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int vk) {
    PumpDisplay();
    BYTE k = S().asyncKeyState[vk & 0xff];
    return static_cast<SHORT>((k & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(PBYTE state) {
    if (!state)
        return FALSE;
    // The whole array is copied, so the caller's buffer must have room for as many bytes as
    // keyState.
    std::copy(std::begin(S().keyState), std::end(S().keyState), state);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    *point = Disp().PointerPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    Disp().WarpPointer(POINT{x, y});
    // ConvertText stamps its messages with cursorPos, so it is set here and does not wait for the
    // next mouse event.
    S().cursorPos = POINT{x, y};
    return TRUE;
}

BOOL ClipCursor(const RECT*) {
    return TRUE; // the pointer is never confined
}

UINT GetDoubleClickTime() {
    return S().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms) {
    // Zero stands for 500 ms.
    S().doubleClickTime = ms ? ms : 500;
    return TRUE;
}

BOOL SwapMouseButton(BOOL) {
    return FALSE;
}
