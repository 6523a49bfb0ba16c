// The MDI client: children with captions inside the frame's client area, one of them active,
// maximised, minimised to captions, cascaded and tiled.
#include "platform/win/user/mdi.h"

#include "platform/win/menus/menu.h"
#include "platform/win/user/window_manager.h"

#include <algorithm>
#include <map>

namespace wd::user {
namespace {

// Keeps one record per MDI client window and drives everything about its children from there.
// Messages reach the three procedures for client, frame and child, and nearly every change of the
// active child ends in Activate, which then brings the frame's title and the window menu up to
// date. The records live in one map keyed by the client's handle, made at WM_CREATE and erased at
// WM_NCDESTROY, so a lookup outside that span gives null and the callers check for it. Children
// are not stored: their list is read from the window tree in z-order each time, and their window
// ids double as menu command ids. Nothing here locks, so it all has to run on the thread that owns
// the windows.
struct MdiClient {
    UINT idFirstChild = 0;
    HANDLE windowMenu = nullptr;
    HWND active = nullptr;
    std::string frameTitle; // the frame's own text while a child is maximised
    bool titleChanged = false;
    UINT listed = 0;        // children listed at the end of the window menu
    bool separator = false; // and the separator before them
};

// Made at the first use. A map keeps its nodes in place, so a pointer from ClientOf stays good
// while other clients come and go, but not past the WM_NCDESTROY of its own client.
std::map<HWND, MdiClient>& Clients() {
    static std::map<HWND, MdiClient> s_clients;
    return s_clients;
}

// Null for any window that is not a live MDI client. DefMDIChildProcA relies on this, since it
// asks with whatever parent the child has.
MdiClient* ClientOf(HWND client) {
    auto it = Clients().find(client);
    return it == Clients().end() ? nullptr : &it->second;
}

// The MDI children in z-order (top first).
std::vector<HWND> Children(HWND client) {
    // The list holds copies of the handles, not the tree's own pointers, so callers may raise,
    // show or destroy windows while they walk it. An unknown client gives an empty list.
    std::vector<HWND> list;
    if (Wnd* w = FindWnd(client))
        for (Wnd* c : w->children)
            if (c->exStyle & WS_EX_MDICHILD)
                list.push_back(c->hwnd);
    return list;
}

// Closes the gap a destroyed child leaves. With a first id of 100 and children 100, 101 and 102,
// destroying 101 leaves 100 and 102, and 102 becomes 101. CreateChild counts on this: it takes the
// first id plus the number of children as the next free id.
void RenumberChildren(HWND client) {
    MdiClient* state = ClientOf(client);
    if (!state)
        return;
    // Ids run from the first id without gaps, in the order of creation.
    std::vector<std::pair<LONG, HWND>> byId;
    for (HWND c : Children(client))
        byId.emplace_back(GetWindowLongA(c, GWL_ID), c);
    std::sort(byId.begin(), byId.end());
    UINT id = state->idFirstChild;
    for (auto& [old, c] : byId)
        SetWindowLongA(c, GWL_ID, static_cast<LONG>(id++));
}

// The window menu ends with a separator and one entry per child ("&1 title" ...), the active
// one checked; the entries' ids are the children's ids.
void RefreshWindowMenu(HWND client) {
    MdiClient* state = ClientOf(client);
    if (!state || !state->windowMenu)
        return;
    HMENU menu = static_cast<HMENU>(state->windowMenu);
    if (!IsMenu(menu))
        return;
    // Old entries are found by the count listed last time, not by asking the children, whose ids
    // may have been renumbered since. The listed ids always start at the first id and have no
    // gaps, so counting up from it reaches each one.
    for (UINT i = 0; i < state->listed; ++i)
        DeleteMenu(menu, state->idFirstChild + i, MF_BYCOMMAND);
    // With the entries gone, our separator should be the last item. The check on its type keeps an
    // item that the program appended after it from being deleted in its place.
    if (state->separator) {
        int last = GetMenuItemCount(menu) - 1;
        if (last >= 0 && (GetMenuState(menu, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
            DeleteMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
    }
    state->listed = 0;
    state->separator = false;
    std::vector<std::pair<LONG, HWND>> byId;
    for (HWND c : Children(client))
        byId.emplace_back(GetWindowLongA(c, GWL_ID), c);
    std::sort(byId.begin(), byId.end());
    if (byId.empty())
        return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    state->separator = true;
    for (auto& [id, c] : byId) {
        // Nine entries at most, so that each has a one-digit mnemonic. With twelve children the
        // last three get no entry, though DefFrameProcA still accepts their ids as commands.
        if (state->listed == 9)
            break;
        char title[256];
        GetWindowTextA(c, title, sizeof title);
        std::string entry = "&" + std::to_string(state->listed + 1) + " " + title;
        AppendMenuA(menu, MF_STRING | (c == state->active ? MF_CHECKED : MF_UNCHECKED),
                    static_cast<UINT_PTR>(id), entry.c_str());
        ++state->listed;
    }
}

// Composes the title from the active child only. It may be called at any time and as often as
// needed: with nothing maximised and no composed title showing, it leaves the frame's text alone.
void UpdateFrameTitle(HWND client) {
    MdiClient* state = ClientOf(client);
    HWND frame = GetParent(client);
    if (!state || !frame)
        return;
    HWND maximized = state->active && IsZoomed(state->active) ? state->active : nullptr;
    if (maximized) {
        // The frame's own text is read only on the way into the maximised state. With "Editor" and
        // the child "a.txt" the title is "Editor - [a.txt]"; a switch to "b.txt" builds on the
        // stored "Editor" again. Reading the frame's text each time would give "Editor - [a.txt] -
        // [b.txt]".
        if (!state->titleChanged) {
            char text[512];
            GetWindowTextA(frame, text, sizeof text);
            state->frameTitle = text;
            state->titleChanged = true;
        }
        char child[512];
        GetWindowTextA(maximized, child, sizeof child);
        std::string title = state->frameTitle + " - [" + child + "]";
        SetWindowTextA(frame, title.c_str());
    } else if (state->titleChanged) {
        // Cleared so that the next maximising reads the frame's text afresh and picks up a title
        // the program has set in between.
        state->titleChanged = false;
        SetWindowTextA(frame, state->frameTitle.c_str());
    }
}

// The one place where the active child changes; a null child means none is active. Asking for the
// child that is already active does nothing.
void Activate(HWND client, HWND child) {
    MdiClient* state = ClientOf(client);
    if (!state || state->active == child)
        return;
    HWND previous = state->active;
    // Read before anything is shown or hidden, because the steps below change the state of both
    // windows.
    bool wasMaximized = previous && IsZoomed(previous);
    // Set before the first message goes out. Raising, showing and focusing the child can lead back
    // here through DefMDIChildProcA, and such a nested call must find the child already active and
    // return at once.
    state->active = child;
    if (previous && IsWindow(previous))
        SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
    if (child) {
        // Raises without activating, since the activation itself is done by the steps that follow.
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The maximised state goes over to the child that becomes active.
        if (wasMaximized && !IsZoomed(child))
            ShowWindow(child, SW_MAXIMIZE);
        HWND frame = GetParent(client);
        // The caption is drawn as active only if the frame's top-level window is the active one; a
        // child activated in a background frame keeps an inactive caption until WM_NCACTIVATE is
        // passed down.
        SendMessageA(child, WM_NCACTIVATE, frame && GetActiveWindow() == GetAncestor(client, GA_ROOT), 0);
    }
    if (previous && IsWindow(previous)) {
        // The old child is restored only after the new one is maximised, and it is no longer the
        // active one by then, so its WM_SIZE in DefMDIChildProcA does not touch the frame's title.
        if (wasMaximized && child)
            ShowWindow(previous, SW_SHOWNOACTIVATE);
        // Both children get the same pair, the one losing activation in wParam and the one gaining
        // it in lParam, and tell their role by comparing with their own handle. The IsWindow
        // checks are repeated because a handler of an earlier message may have destroyed either
        // window.
        SendMessageA(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous),
                     reinterpret_cast<LPARAM>(child));
    }
    if (child && IsWindow(child)) {
        SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous),
                     reinterpret_cast<LPARAM>(child));
        HWND focus = GetFocus();
        // Focus moves only within the active top-level window, and not if it is already on the
        // child or a control inside it, which would otherwise lose it.
        if (GetActiveWindow() == GetAncestor(client, GA_ROOT) && focus != child && !IsChild(child, focus))
            SetFocus(child);
    }
    UpdateFrameTitle(client);
    RefreshWindowMenu(client);
}

// The next child after (or before) the given one in z-order, skipping hidden and disabled ones.
HWND NextChild(HWND client, HWND from, bool previous) {
    std::vector<HWND> list = Children(client);
    // The starting child stays in the list even when hidden or disabled, so that its place can be
    // found and the walk can go on from there.
    std::erase_if(list, [from](HWND c) { return c != from && (!IsWindowVisible(c) || !IsWindowEnabled(c)); });
    if (list.size() < 2)
        return nullptr;
    // Going back takes the bottom child, which undoes a step forward. With A, B, C from the top,
    // forward from A raises B and WM_MDINEXT sends A to the bottom, giving B, C, A; going back
    // then takes A and restores A, B, C.
    if (previous)
        return list.back();
    auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end())
        return list.front();
    ++it;
    return it == list.end() ? list.front() : *it;
}

HWND CreateChild(HWND client, MDICREATESTRUCTA* mcs) {
    MdiClient* state = ClientOf(client);
    if (!state || !mcs)
        return nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                  WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // With MDIS_ALLCHILDSTYLES the caller's style counts whole, so the child may lack WS_VISIBLE.
    // Without it the standard frame is used, the child is always visible, and only the minimise,
    // maximise and scroll bar bits of the caller are let in.
    if (GetWindowLongA(client, GWL_STYLE) & MDIS_ALLCHILDSTYLES)
        style = mcs->style | WS_CHILD | WS_CLIPSIBLINGS;
    else
        style |= mcs->style & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL);
    int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
    RECT area;
    GetClientRect(client, &area);
    int count = static_cast<int>(Children(client).size());
    if (x == CW_USEDEFAULT) {
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // Each new child sits one caption and border further down and right, and the ninth starts
        // again at the corner: with a step of 24, a count of 3 gives 72 and a count of 8 gives 0.
        // A default x sets y as well, just as a default cx sets cy.
        x = y = (count % 8) * step;
    }
    if (cx == CW_USEDEFAULT) {
        cx = area.right * 3 / 4;
        cy = area.bottom * 3 / 4;
    }
    HWND previous = state->active;
    bool maximize = previous && IsZoomed(previous);
    // If the active child is maximised the new one will be too, whatever its style says. The bit
    // is taken out here and the state is applied by ShowWindow below.
    if (maximize)
        style &= ~WS_MAXIMIZE;
    UINT id = state->idFirstChild + static_cast<UINT>(count);
    // Created hidden, so that it first appears through ShowWindow in its final state. The last
    // argument hands the MDICREATESTRUCTA to the child, which finds it in lpCreateParams at
    // WM_CREATE.
    HWND child = CreateWindowExA(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style & ~WS_VISIBLE, x, y, cx,
                                 cy, client, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 static_cast<HINSTANCE>(mcs->hOwner), mcs);
    if (!child)
        return nullptr;
    // A child made invisible (the class library shows and activates its frames itself) waits.
    if (!(style & WS_VISIBLE))
        return child;
    if (maximize) {
        ShowWindow(child, SW_SHOWMAXIMIZED);
    } else {
        ShowWindow(child, (style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                          : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                  : SW_SHOW);
    }
    // The child's own procedure may have destroyed it while it was being shown or activated. The
    // handle is tested again after each step, and the caller gets null for a child that is gone.
    if (IsWindow(child))
        Activate(client, child);
    return IsWindow(child) ? child : nullptr;
}

// Ignores windows that are not direct children of this client. The order matters: another child is
// made active while this one still exists, then the window goes, and only then can ids, title and
// menu be set from the children that remain.
void DestroyChild(HWND client, HWND child) {
    MdiClient* state = ClientOf(client);
    if (!state || !IsWindow(child) || GetParent(child) != client)
        return;
    if (state->active == child) {
        HWND next = NextChild(client, child, false);
        if (next) {
            Activate(client, next);
        } else {
            // Activate restores the old child only when there is a new one to take over. The last
            // child is therefore restored here, before the active child becomes null.
            if (IsZoomed(child))
                ShowWindow(child, SW_SHOWNOACTIVATE);
            Activate(client, nullptr);
        }
    }
    DestroyWindow(child);
    RenumberChildren(client);
    UpdateFrameTitle(client);
    RefreshWindowMenu(client);
}

void Cascade(HWND client) {
    RECT area;
    GetClientRect(client, &area);
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    std::vector<HWND> list = Children(client);
    std::erase_if(list, [](HWND c) { return !IsWindowVisible(c) || IsIconic(c); });
    int i = 0;
    // The bottom of the z-order goes first, so that the active child ends on top, last.
    for (auto it = list.rbegin(); it != list.rend(); ++it, ++i) {
        // A maximised child is restored first, so that the size below is given to a normal window.
        // Minimised children were left out above and keep their places.
        if (IsZoomed(*it))
            ShowWindow(*it, SW_SHOWNOACTIVATE);
        int offset = (i % 8) * step;
        SetWindowPos(*it, nullptr, offset, offset, area.right * 3 / 4, area.bottom * 3 / 4,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ArrangeIcons(HWND client) {
    RECT area;
    GetClientRect(client, &area);
    int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
    // At least one per row, even in a client area narrower than a caption; zero would make the
    // division below fail.
    int perRow = std::max<int>(1, area.right / cx);
    int slot = 0;
    std::vector<HWND> list = Children(client);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (IsIconic(*it)) {
            // Rows fill from the bottom edge upwards. In an area 500 wide with captions of 160,
            // three fit in a row, so slot 3 goes to column 0 of the second row, two caption
            // heights above the bottom.
            SetWindowPos(*it, nullptr, (slot % perRow) * cx, area.bottom - (slot / perRow + 1) * cy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ++slot;
        }
}

void Tile(HWND client, WPARAM how) {
    std::vector<HWND> list = Children(client);
    std::erase_if(list, [how](HWND c) {
        return !IsWindowVisible(c) || IsIconic(c) || ((how & MDITILE_SKIPDISABLED) && !IsWindowEnabled(c));
    });
    if (list.empty())
        return;
    RECT area;
    GetClientRect(client, &area);
    bool icons = false;
    for (HWND c : Children(client))
        icons |= IsIconic(c) != FALSE;
    // One row of minimised captions stays uncovered at the bottom.
    if (icons)
        area.bottom -= GetSystemMetrics(SM_CYMINIMIZED);
    int n = static_cast<int>(list.size());
    int columns = 1;
    // Finds the smallest square grid that holds all children, then drops the rows not needed. Five
    // children give 3 columns and (5 + 2) / 3 = 2 rows; MDITILE_HORIZONTAL swaps these to 2
    // columns and 3 rows.
    while (columns * columns < n)
        ++columns;
    int rows = (n + columns - 1) / columns;
    if (how & MDITILE_HORIZONTAL)
        std::swap(columns, rows);
    int i = 0;
    for (HWND c : list) {
        if (IsZoomed(c))
            ShowWindow(c, SW_SHOWNOACTIVATE);
        int col, row;
        // Horizontal tiling fills column by column, the other way row by row. With five children,
        // number 3 lands in column 1, row 0 of the 2 by 3 grid, or in column 0, row 1 of the 3 by
        // 2 grid.
        if (how & MDITILE_HORIZONTAL) {
            col = i / rows;
            row = i % rows;
        } else {
            col = i % columns;
            row = i / columns;
        }
        // Both edges come from the same formula, so neighbours meet without gaps despite the
        // rounding. A width of 800 in three columns gives edges at 0, 266, 533 and 800.
        int left = area.right * col / columns, right = area.right * (col + 1) / columns;
        int top = area.bottom * row / rows, bottom = area.bottom * (row + 1) / rows;
        SetWindowPos(c, nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
        ++i;
    }
}

LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        MdiClient& state = Clients()[hwnd];
        // Without a CLIENTCREATESTRUCT the client still works, with ids from 0 and no window menu.
        if (cs && cs->lpCreateParams) {
            auto* ccs = static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams);
            state.idFirstChild = ccs->idFirstChild;
            state.windowMenu = ccs->hWindowMenu;
        }
        return 0;
    }
    case WM_NCDESTROY:
        Clients().erase(hwnd);
        break;
    case WM_MDICREATE:
        return reinterpret_cast<LRESULT>(CreateChild(hwnd, reinterpret_cast<MDICREATESTRUCTA*>(lParam)));
    case WM_MDIDESTROY:
        DestroyChild(hwnd, reinterpret_cast<HWND>(wParam));
        return 0;
    // Sent to the client, this message names the child to activate in wParam. The one Activate
    // sends on to the children has a different meaning for wParam.
    case WM_MDIACTIVATE: {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (IsWindow(child) && GetParent(child) == hwnd)
            Activate(hwnd, child);
        return 0;
    }
    case WM_MDIGETACTIVE: {
        MdiClient* state = ClientOf(hwnd);
        HWND active = state ? state->active : nullptr;
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = active && IsZoomed(active);
        return reinterpret_cast<LRESULT>(active);
    }
    case WM_MDINEXT: {
        MdiClient* state = ClientOf(hwnd);
        HWND from = wParam ? reinterpret_cast<HWND>(wParam) : state ? state->active : nullptr;
        HWND next = NextChild(hwnd, from, lParam != 0);
        if (next) {
            Activate(hwnd, next);
            // Going forward sends the one left behind to the bottom.
            if (!lParam && from && IsWindow(from))
                SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return 0;
    }
    case WM_MDIMAXIMIZE:
        ShowWindow(reinterpret_cast<HWND>(wParam), SW_MAXIMIZE);
        UpdateFrameTitle(hwnd);
        return 0;
    case WM_MDIRESTORE:
        ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE);
        UpdateFrameTitle(hwnd);
        return 0;
    case WM_MDICASCADE:
        Cascade(hwnd);
        return TRUE;
    case WM_MDITILE:
        Tile(hwnd, wParam);
        return TRUE;
    case WM_MDIICONARRANGE:
        ArrangeIcons(hwnd);
        return 0;
    case WM_MDISETMENU: {
        HWND frame = GetParent(hwnd);
        HMENU old = frame ? GetMenu(frame) : nullptr;
        // An lParam of null keeps the window menu, and a wParam of null below keeps the frame's
        // menu. The result is the frame's menu from before the call in either case.
        if (MdiClient* state = ClientOf(hwnd); state && lParam) {
            // The entries move from the old window menu to the new one.
            RefreshWindowMenu(hwnd);
            for (UINT i = 0; i < state->listed; ++i)
                DeleteMenu(static_cast<HMENU>(state->windowMenu), state->idFirstChild + i, MF_BYCOMMAND);
            if (state->separator && IsMenu(static_cast<HMENU>(state->windowMenu))) {
                HMENU old = static_cast<HMENU>(state->windowMenu);
                int last = GetMenuItemCount(old) - 1;
                if (last >= 0 && (GetMenuState(old, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
                    DeleteMenu(old, static_cast<UINT>(last), MF_BYPOSITION);
            }
            // Reset before the refresh, which would otherwise try to delete from the new menu
            // entries that were only ever put into the old one.
            state->listed = 0;
            state->separator = false;
            state->windowMenu = reinterpret_cast<HANDLE>(lParam);
            RefreshWindowMenu(hwnd);
        }
        if (wParam && frame)
            SetMenu(frame, reinterpret_cast<HMENU>(wParam));
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU: {
        HWND frame = GetParent(hwnd);
        return reinterpret_cast<LRESULT>(frame ? GetMenu(frame) : nullptr);
    }
    case WM_PARENTNOTIFY:
        // A press anywhere in an MDI child activates it.
        if (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN ||
            LOWORD(wParam) == WM_MBUTTONDOWN) {
            // The coordinates are signed: a press left of or above the client's origin must stay
            // negative and not become a large positive number.
            POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            HWND child = ChildWindowFromPoint(hwnd, p);
            MdiClient* state = ClientOf(hwnd);
            if (state && child && child != hwnd && child != state->active &&
                (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD))
                SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        }
        return 0;
    // The client does not keep the focus while it has an active child that is not minimised, so
    // keys go to that child.
    case WM_SETFOCUS:
        if (MdiClient* state = ClientOf(hwnd);
            state && state->active && IsWindow(state->active) && !IsIconic(state->active))
            SetFocus(state->active);
        return 0;
    case WM_NCACTIVATE:
        // The frame's activation shows in the active child's caption.
        if (MdiClient* state = ClientOf(hwnd); state && state->active)
            SendMessageA(state->active, WM_NCACTIVATE, wParam, lParam);
        return TRUE;
    case WM_SIZE:
        if (MdiClient* state = ClientOf(hwnd); state && state->active && IsZoomed(state->active)) {
            RECT r{0, 0, LOWORD(lParam), HIWORD(lParam)};
            // Grows the child outwards until its client area fills ours, which pushes caption and
            // borders out of sight. With an area of 800 by 600, borders of 4 and a caption of 20,
            // the child goes to -4, -24 with a size of 808 by 628.
            AdjustWindowRectEx(&r, GetWindowLongA(state->active, GWL_STYLE) & ~WS_MAXIMIZE, FALSE,
                               GetWindowLongA(state->active, GWL_EXSTYLE));
            SetWindowPos(state->active, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace
} // namespace wd::user

using namespace wd::user;

void WdRegisterMdiClientClass() {
    static bool s_registered = false;
    if (s_registered)
        return;
    // Set before registering, so that a call that comes back here from within the registration
    // returns at once.
    s_registered = true;
    WNDCLASSA wc{};
    wc.lpfnWndProc = MdiClientProc;
    wc.lpszClassName = "MDICLIENT";
    wc.style = CS_GLOBALCLASS;
    // A class may give a system colour in place of a brush, as its index plus one, since zero
    // means no background.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
}

LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    MdiClient* state = client ? ClientOf(client) : nullptr;
    switch (message) {
    case WM_COMMAND:
        if (state) {
            UINT id = LOWORD(wParam);
            for (HWND c : Children(client))
                if (static_cast<UINT>(GetWindowLongA(c, GWL_ID)) == id && id >= state->idFirstChild) {
                    // A minimised child chosen from the window menu is opened first, because
                    // Activate does not change a minimised state.
                    if (IsIconic(c))
                        ShowWindow(c, SW_RESTORE);
                    Activate(client, c);
                    return 0;
                }
        }
        return 0;
    case WM_SETFOCUS:
        if (client && IsWindow(client))
            SetFocus(client);
        return 0;
    // The client fills the whole client area of the frame. A frame that needs room for bars has to
    // size the client itself and not pass this message on.
    case WM_SIZE:
        if (client && IsWindow(client))
            MoveWindow(client, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_NCACTIVATE:
        // The client passes it on to its active child, so both captions change together;
        // DefWindowProcA then handles the frame's own.
        if (client && IsWindow(client))
            SendMessageA(client, WM_NCACTIVATE, wParam, lParam);
        break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command belong to the system and must be masked off before
        // comparing.
        if (client && ((wParam & 0xFFF0) == SC_NEXTWINDOW || (wParam & 0xFFF0) == SC_PREVWINDOW)) {
            SendMessageA(client, WM_MDINEXT, 0, (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND client = GetParent(child);
    MdiClient* state = client ? ClientOf(client) : nullptr;
    switch (message) {
    case WM_CHILDACTIVATE:
        // A child still hidden is not made active; CreateChild activates visible ones itself.
        if (state && IsWindowVisible(child))
            Activate(client, child);
        return 0;
    case WM_SETFOCUS:
        if (state && state->active != child)
            Activate(client, child);
        break;
    case WM_CLOSE:
        // Goes through the client and never reaches DefWindowProcA, which would destroy the window
        // directly and leave the active child, the ids and the menu as they were.
        if (client)
            SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
        return 0;
    case WM_SETTEXT: {
        // The text is stored first, because the title and the menu entries are read back from the
        // window.
        LRESULT result = DefWindowProcA(child, message, wParam, lParam);
        if (state && state->active == child)
            UpdateFrameTitle(client);
        if (state)
            RefreshWindowMenu(client);
        return result;
    }
    case WM_SIZE:
        // Maximising and restoring both arrive as a change of size, and this is where the frame's
        // title follows them.
        if (state && state->active == child)
            UpdateFrameTitle(client);
        break;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            if (client)
                SendMessageA(client, WM_MDINEXT, 0, (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        case SC_MAXIMIZE:
        case SC_RESTORE:
            // Activated before DefWindowProcA changes its state, so that a maximised state is
            // first handed over from the child that was active.
            if (state && state->active != child)
                Activate(client, child);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(child, message, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND client, LPMSG msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) ||
        !(GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    MdiClient* state = ClientOf(client);
    if (!state || !state->active)
        return FALSE;
    switch (msg->wParam) {
    case VK_F4:
        // Sent as a system command and not as a direct destroy, so the child's procedure can still
        // ask the user or refuse. A return of TRUE tells the message loop that the key is used up.
        SendMessageA(state->active, WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    case VK_F6:
    case VK_TAB:
        SendMessageA(client, WM_MDINEXT, 0, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0);
        return TRUE;
    default:
        return FALSE;
    }
}
