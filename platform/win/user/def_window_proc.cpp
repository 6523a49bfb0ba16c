// What a window does with a message it leaves to the system, and the mouse loops behind the
// non-client area (moving, sizing, caption buttons).
#include "platform/win/user/ctl_color.h"
#include "platform/win/user/window_channel.h"
#include "platform/win/user/window_manager.h"

#include "platform/win/gdi/gdi.h"

#include <algorithm>

namespace wd::user {

// Supplies the default answer to window messages: DefWindowProcA switches on the message and
// either answers it directly or turns it into a higher-level one sent back to the window. A mouse
// press on the frame becomes a WM_SYSCOMMAND, whose default handling then starts the move or size
// loop, scroll bar tracking or the menu bar. Sending these through the window lets its own
// procedure step in first. Caption buttons and move or size drags share CaptureLoop, which pumps
// messages itself until the drag ends. Handlers run during sends and dispatches can destroy the
// window, so these loops keep the handle and look the Wnd up again.
LRESULT DefTextMessage(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

// Runs a mouse loop with the capture until the left button goes up, Escape or Return is pressed or
// the capture is lost; other messages are dispatched as usual. The step gets each mouse position.
template <typename Step>
bool CaptureLoop(HWND hwnd, Step step) {
    SetCapture(hwnd);
    bool cancelled = false;
    for (;;) {
        // Checked before every message, because the step or a dispatched handler may have
        // destroyed the window or moved the capture elsewhere. Either one counts as a cancel.
        if (!FindWnd(hwnd) || GetCapture() != hwnd) {
            cancelled = true;
            break;
        }
        MSG msg;
        // The null window filter takes messages for all of the thread's windows, so they keep
        // working during the drag. With an empty queue the loop waits instead of spinning.
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            wd::user::WaitForEvent(-1);
            continue;
        }
        // PM_REMOVE has already taken the quit message off the queue, so it is posted again with
        // its exit code; otherwise the outer message loop would never see it.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            cancelled = true;
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
            step(msg.pt);
            continue;
        }
        // The step runs once more with the release position, so the result reflects where the
        // button went up even if no move message came just before.
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
            step(msg.pt);
            break;
        }
        // Both keys end the loop, but only Escape makes it return false; Return accepts the state
        // reached so far.
        if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
            cancelled = msg.wParam == VK_ESCAPE;
            break;
        }
        // Other mouse and keyboard input is swallowed during the drag, so no window reacts to,
        // say, a right click. This must follow the tests above, which pick their messages out of
        // the same ranges.
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
            continue;
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
            continue;
        DispatchMessageA(&msg);
    }
    // When the capture was lost to another window, that window keeps it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return !cancelled;
}

// Works like a push button: the face follows the mouse in and out of the button, and the command
// goes out only if the release happens over it.
void TrackCaptionButton(Wnd* w, int hit) {
    HWND hwnd = w->hwnd;
    bool pushed = true;
    DrawCaptionButton(w, hit, true);
    bool done = CaptureLoop(hwnd, [&](POINT p) {
        Wnd* now = FindWnd(hwnd);
        if (!now)
            return;
        // Redraws only when the mouse crosses the button's border, not on every move.
        bool over = NcHitTest(now, p) == hit;
        if (over != pushed) {
            pushed = over;
            DrawCaptionButton(now, hit, pushed);
        }
    });
    // The loop dispatches messages, so the pointer passed in may be stale by now.
    if (!(w = FindWnd(hwnd)))
        return;
    if (pushed)
        DrawCaptionButton(w, hit, false);
    if (!done || !pushed)
        return;
    // A button whose state is already in force undoes it: the maximise button of a maximised
    // window sends SC_RESTORE, and so does the minimise button of a minimised one.
    WPARAM command = hit == HTCLOSE       ? SC_CLOSE
                     : hit == HTMINBUTTON ? ((w->style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE)
                                          : ((w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE);
    // A button that lacks its style bit still tracks the mouse but sends no command.
    if ((hit == HTMAXBUTTON && !(w->style & WS_MAXIMIZEBOX)) ||
        (hit == HTMINBUTTON && !(w->style & WS_MINIMIZEBOX)))
        return;
    POINT pt = S().cursorPos;
    Send(w, WM_SYSCOMMAND, command, MAKELPARAM(static_cast<unsigned>(pt.x), static_cast<unsigned>(pt.y)));
}

LRESULT DefSetCursor(Wnd* w, WPARAM wParam, LPARAM lParam) {
    // The hit code is signed: HTERROR is -2 and arrives as 0xFFFE in the low word, so without the
    // cast to short the comparison below would fail.
    int hit = static_cast<short>(LOWORD(lParam));
    // The parent decides first, except on a sizing border of the child itself.
    bool sizingBorder = hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
    // A nonzero answer means the parent has set the cursor. A parent that also defaults asks its
    // own parent, so the question climbs until the desktop or a non-child window.
    if ((w->style & WS_CHILD) && w->parent && w->parent != S().desktop && !sizingBorder)
        if (Send(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
    if (hit == HTERROR) {
        UINT message = HIWORD(lParam);
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
            Disp().Beep();
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
    }
    // The cursor is that of the window under the mouse (wParam), whoever sets it.
    Wnd* under = FindWnd(reinterpret_cast<HWND>(wParam));
    HCURSOR cursor = CursorForHit(under ? under : w, hit);
    // In the client area a missing cursor leaves the current one alone, and the zero result says
    // that nothing was set.
    if (hit == HTCLIENT) {
        if (cursor)
            SetCursor(cursor);
        return cursor != nullptr;
    }
    SetCursor(cursor);
    return TRUE;
}

// The DC passed in wParam gets the text colours, and the returned brush is for the control's
// background. For scroll bars the two differ: the text background is the 3-D face, the brush the
// scroll bar colour.
LRESULT DefCtlColor(UINT message, WPARAM wParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    if (message == WM_CTLCOLORSCROLLBAR) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_3DFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
    }
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_3DFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
}

LRESULT DefNcLButtonDown(Wnd* w, WPARAM hit, LPARAM lParam) {
    switch (hit) {
    case HTCAPTION:
        return Send(w, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // The hit codes run in the same order as the sizing edges: HTLEFT (10) gives 1, HTTOP (12)
        // gives 3 and HTBOTTOMRIGHT (17) gives 8. MoveOrSizeLoop reads the edge back from the low
        // four bits.
        return Send(w, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), lParam);
    // The size box acts as the bottom right corner, edge 8.
    case HTSIZE:
        return Send(w, WM_SYSCOMMAND, SC_SIZE + 8, lParam);
    case HTVSCROLL:
        return Send(w, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, lParam);
    case HTHSCROLL:
        return Send(w, WM_SYSCOMMAND, SC_HSCROLL | HTHSCROLL, lParam);
    case HTMENU:
        return Send(w, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lParam);
    case HTCLOSE:
    case HTMAXBUTTON:
    case HTMINBUTTON:
        TrackCaptionButton(w, static_cast<int>(hit));
        return 0;
    default:
        return 0;
    }
}

LRESULT DefSysCommand(Wnd* w, WPARAM wParam, LPARAM lParam) {
    // The words are sign-extended because screen coordinates can be negative on a monitor left of
    // or above the primary one: 0xFFFF means -1, not 65535.
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // The low four bits carry a hit code or sizing edge, so they are masked off to find the
    // command: SC_MOVE | HTCAPTION is 0xF012 and becomes 0xF010.
    switch (wParam & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE:
        MoveOrSizeLoop(w, wParam, pt);
        return 0;
    case SC_CLOSE:
        if (w->cls && (w->cls->style & CS_NOCLOSE))
            return 0;
        // Closing is a request: the window may handle WM_CLOSE and stay, while the default
        // handling destroys it.
        return Send(w, WM_CLOSE, 0, 0);
    case SC_MINIMIZE:
        ShowWindow(w->hwnd, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        ShowWindow(w->hwnd, SW_MAXIMIZE);
        return 0;
    case SC_RESTORE:
        ShowWindow(w->hwnd, SW_RESTORE);
        return 0;
    case SC_VSCROLL:
        TrackScrollBar(w, SB_VERT, pt);
        return 0;
    case SC_HSCROLL:
        TrackScrollBar(w, SB_HORZ, pt);
        return 0;
    case SC_MOUSEMENU:
    case SC_KEYMENU: {
        // The menu bar belongs to the top-level window, so a command sent to a child still reaches
        // it. The keyboard has no mouse position and passes (-1, -1) instead.
        Wnd* top = TopLevelOf(w);
        const WdMenuBarHooks& hooks = S().menuBar;
        if (top && HasMenuBar(top) && hooks.track)
            hooks.track(top->hwnd, top->menu, (wParam & 0xFFF0) == SC_KEYMENU ? POINT{-1, -1} : pt);
        return 0;
    }
    default:
        return 0;
    }
}

// Where a dragged edge goes: moved by delta, but keeping the window's size between the track limits
// from the opposite edge (side -1 for a left or top edge, 1 for a right or bottom one).
LONG DraggedEdge(LONG edge, LONG delta, LONG opposite, int side, LONG least, LONG most) {
    // With a left edge at 100, the right at 400 and limits of 120 to 1000, a delta of 350 asks for
    // 450; the range is -600 to 280, so the edge stops at 280 and the window stays 120 wide.
    return side < 0 ? std::clamp<LONG>(edge + delta, opposite - most, opposite - least)
                    : std::clamp<LONG>(edge + delta, opposite + least, opposite + most);
}

} // namespace

// Each step computes the rectangle afresh from the original one and the total mouse travel since
// start. Rounding or clamping therefore never accumulates, and an edge held at a limit moves again
// only once the mouse comes back to it.
void MoveOrSizeLoop(Wnd* w, WPARAM command, POINT start) {
    HWND hwnd = w->hwnd;
    if (w->style & WS_MAXIMIZE)
        return; // a maximised window stays where it is
    bool moving = (command & 0xFFF0) == SC_MOVE;
    int edge = static_cast<int>(command & 0x0F); // WMSZ_LEFT .. WMSZ_BOTTOMRIGHT when sizing
    // A plain SC_SIZE without an edge has 0 here and starts no loop.
    if (!moving && (edge < 1 || edge > 8))
        return;
    RECT origin = w->window;
    Send(w, WM_ENTERSIZEMOVE, 0, 0);
    MINMAXINFO limits{};
    limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // The system's track limits stand unless the window has a sizing frame or is neither child nor
    // popup; such a window may change them. The lookup is repeated because the WM_ENTERSIZEMOVE
    // handler may have destroyed it.
    if ((w = FindWnd(hwnd)) && ((w->style & WS_THICKFRAME) || !(w->style & (WS_CHILD | WS_POPUP))))
        Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // A corner sets two flags: edge 4 is top and left, edge 8 bottom and right.
    bool left = edge == 1 || edge == 4 || edge == 7, right = edge == 2 || edge == 5 || edge == 8;
    bool top = edge == 3 || edge == 4 || edge == 5, bottom = edge == 6 || edge == 7 || edge == 8;
    bool done = CaptureLoop(hwnd, [&](POINT p) {
        Wnd* now = FindWnd(hwnd);
        if (!now)
            return;
        LONG dx = p.x - start.x, dy = p.y - start.y;
        RECT r = origin;
        if (moving) {
            OffsetRect(&r, dx, dy);
            // The handler gets the address of r and may alter it, for instance to snap to a grid;
            // what it leaves there is applied below.
            Send(now, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
        } else {
            const POINT &least = limits.ptMinTrackSize, &most = limits.ptMaxTrackSize;
            if (left)
                r.left = DraggedEdge(origin.left, dx, origin.right, -1, least.x, most.x);
            if (right)
                r.right = DraggedEdge(origin.right, dx, origin.left, 1, least.x, most.x);
            if (top)
                r.top = DraggedEdge(origin.top, dy, origin.bottom, -1, least.y, most.y);
            if (bottom)
                r.bottom = DraggedEdge(origin.bottom, dy, origin.top, 1, least.y, most.y);
            Send(now, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
        }
        // The handler may have destroyed the window, and an unchanged rectangle needs no call. The
        // comparison is with the current position, not the origin, so dragging back to the start
        // still moves the window.
        if ((now = FindWnd(hwnd)) && !EqualRect(&r, &now->window)) {
            SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // Paints at once, so the contents keep up with the drag.
            UpdateWindow(hwnd);
        }
    });
    if (!(w = FindWnd(hwnd)))
        return;
    // Escape, a lost capture and a quit message all put the window back where the drag began.
    if (!done)
        SetWindowPos(hwnd, nullptr, origin.left, origin.top, origin.right - origin.left,
                     origin.bottom - origin.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Sent after cancelled drags too, to pair with WM_ENTERSIZEMOVE; looked up again because the
    // move above can run handlers.
    if ((w = FindWnd(hwnd)))
        Send(w, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace wd::user

using namespace wd::user;

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Wnd* w = FindWnd(hwnd);
    if (!w)
        return 0;
    State& s = S();
    if (IsCtlColorMessage(message))
        return DefCtlColor(message, wParam);
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The name can be an integer resource id in place of a pointer, and reading that as a
        // string would fault.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
        // proposed window; otherwise it is a bare RECT. Both are turned into the client rectangle
        // in place.
        RECT* rect =
            wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (rect)
            CalcClientRect(w, *rect);
        return 0;
    }
    case WM_NCHITTEST:
        return NcHitTest(w, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    case WM_NCPAINT:
        if (IsVisibleAll(w))
            DrawNonClient(w, reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_NCACTIVATE:
        w->ncActive = wParam != FALSE;
        RedrawNonClient(w, kNcFrame | kNcCaption);
        return TRUE;
    case WM_NCLBUTTONDOWN:
        return DefNcLButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            return Send(w, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE,
                        lParam);
        if (wParam == HTSYSMENU)
            return Send(w, WM_SYSCOMMAND, SC_CLOSE, lParam);
        // The second press of a quick pair arrives as a double click, so it is treated as a normal
        // press; otherwise fast clicking on a scroll bar would lose every other click.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            return DefNcLButtonDown(w, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // WM_RBUTTONUP carries client coordinates but WM_CONTEXTMENU wants screen ones. The
        // non-client message below already has screen coordinates and passes them on unchanged.
        ClientToScreen(hwnd, &p);
        return Send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                    MAKELPARAM(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)));
    }
    case WM_NCRBUTTONUP:
        return Send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
    case WM_CONTEXTMENU:
        // Climbs from child to parent until one handles it, and ends with 0 at a non-child window
        // or just below the desktop. WM_MOUSEWHEEL does the same.
        if ((w->style & WS_CHILD) && w->parent && w->parent != s.desktop)
            return Send(w->parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        if ((w->style & WS_CHILD) && w->parent && w->parent != s.desktop)
            return Send(w->parent, WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    case WM_PAINT: {
        // The pair is needed even though nothing is drawn: BeginPaint validates the update region,
        // and without it WM_PAINT would keep coming.
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps))
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls ? w->cls->background : nullptr;
        if (!brush)
            return 0;
        auto value = reinterpret_cast<UINT_PTR>(brush);
        // A class background may be a system colour index plus one rather than a brush handle:
        // COLOR_WINDOW (5) is stored as 6 and brought back to 5 here. The added one keeps index 0
        // apart from no brush.
        if (value <= COLOR_GRADIENTINACTIVECAPTION + 1)
            brush = GetSysColorBrush(static_cast<int>(value) - 1);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return DefTextMessage(w, message, wParam, lParam);
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return -1; // an owner that does not answer leaves the key to the list box
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETCURSOR:
        return DefSetCursor(w, wParam, lParam);
    case WM_MOUSEACTIVATE:
        if ((w->style & WS_CHILD) && w->parent && w->parent != s.desktop) {
            LRESULT answer = Send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (answer)
                return answer;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE))
            SetFocus(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        // Limits apply only when the size may change and the window is in its normal state, since
        // minimised and maximised sizes can lie outside the track range.
        if (pos && !(pos->flags & SWP_NOSIZE) && !(w->style & WS_MINIMIZE) && !(w->style & WS_MAXIMIZE) &&
            ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)))) {
            MINMAXINFO info{};
            info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
            info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
            Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            // The std::min keeps the lower bound from passing the upper one, which std::clamp
            // requires; if the limits conflict, the maximum wins. With limits of 120 and 1000, a
            // width of 50 becomes 120.
            pos->cx = std::clamp<int>(pos->cx, std::min(info.ptMinTrackSize.x, info.ptMaxTrackSize.x),
                                      info.ptMaxTrackSize.x);
            pos->cy = std::clamp<int>(pos->cy, std::min(info.ptMinTrackSize.y, info.ptMaxTrackSize.y),
                                      info.ptMaxTrackSize.y);
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        if (!(pos->flags & SWP_NOCLIENTMOVE))
            Send(w, WM_MOVE, 0,
                 MAKELPARAM(static_cast<unsigned>(w->client.left), static_cast<unsigned>(w->client.top)));
        // The WM_MOVE handler may have destroyed the window, so it is looked up again before its
        // size is read.
        if (!(pos->flags & SWP_NOCLIENTSIZE) && (w = FindWnd(hwnd))) {
            WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                          : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                     : SIZE_RESTORED;
            Send(w, WM_SIZE, type,
                 MAKELPARAM(static_cast<unsigned>(w->client.right - w->client.left),
                            static_cast<unsigned>(w->client.bottom - w->client.top)));
        }
        return 0;
    }
    case WM_SYSCOMMAND:
        return DefSysCommand(w, wParam, lParam);
    case WM_SYSKEYDOWN:
        // Bit 29 is set while Alt is down. The close command is posted, not sent, so this key
        // message finishes before the window goes, and it targets the top-level window because the
        // focus may be in a child.
        if (wParam == VK_F4 && (lParam & (1 << 29))) {
            Wnd* top = TopLevelOf(w);
            if (top)
                PostMessageA(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SYSKEYUP:
        if (wParam == VK_MENU || wParam == VK_F10) {
            Wnd* top = TopLevelOf(w);
            if (top && HasMenuBar(top))
                Send(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR: {
        Wnd* top = TopLevelOf(w);
        if (top && HasMenuBar(top) && wParam != VK_SPACE)
            Send(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    }
    case WM_SETREDRAW:
        w->redrawOff = !wParam;
        return 0;
    case WM_CANCELMODE:
        // A capture held by another window is left alone.
        if (s.capture == w)
            ReleaseCapture();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SHOWWINDOW:
        // An owned popup goes while its owner is minimised and comes back with it.
        if ((w->style & WS_POPUP) && w->owner) {
            // The flag is set only for a popup that was visible, so one the program had hidden
            // itself stays hidden when the owner returns. It changes before ShowWindow, whose
            // handlers could destroy the window.
            if (lParam == SW_PARENTCLOSING && !wParam && (w->style & WS_VISIBLE)) {
                w->hiddenWithOwner = true;
                ShowWindow(hwnd, SW_HIDE);
            } else if (lParam == SW_PARENTOPENING && wParam && w->hiddenWithOwner) {
                w->hiddenWithOwner = false;
                ShowWindow(hwnd, SW_SHOWNOACTIVATE);
            }
        }
        return 0;
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? w->icon : w->iconSmall;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            RedrawNonClient(w, kNcCaption);
        // The previous icon goes back to the caller and is not destroyed here.
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        // A request for the small icon falls back to the big one when no small one is set.
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->icon
                                         : w->iconSmall     ? w->iconSmall
                                                            : w->icon);
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(w->cls ? w->cls->icon : nullptr);
    default:
        return 0;
    }
}
