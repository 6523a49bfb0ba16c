// Positions, z-order, showing and hiding, minimising and maximising, placement.
#include "platform/win/user/window_manager.h"

#include "platform/win/kernel/error.h"

#include <algorithm>

using namespace wd::user;

namespace {

// Moves w to its new place among its siblings. The two topmost handles count as HWND_TOP, so no
// separate topmost band is kept here. A handle that FindWnd does not know also ends up meaning the
// top.
void Relink(Wnd* w, HWND after) {
    auto& list = w->parent->children;
    if (after == HWND_TOPMOST || after == HWND_NOTOPMOST)
        after = HWND_TOP;
    Wnd* a = (after == HWND_TOP || after == HWND_BOTTOM) ? nullptr : FindWnd(after);
    // Placing a window after itself changes nothing. Going on would erase w and then fail to find
    // it as the anchor.
    if (a == w)
        return;
    if (!a && after != HWND_BOTTOM && IsTopLevel(w)) {
        RaiseTopLevel(w);
        return;
    }
    // w leaves the list before the anchor is looked up, so the iterator stays valid for the
    // insertion. With {A, B, C}, moving C after A gives {A, B} and then {A, C, B}.
    std::erase(list, w);
    if (after == HWND_BOTTOM) {
        list.push_back(w);
    } else if (!a) {
        list.insert(list.begin(), w);
    } else {
        auto it = std::find(list.begin(), list.end(), a);
        // An anchor that exists but is no sibling is not in this list; w then goes to the front.
        list.insert(it == list.end() ? list.begin() : it + 1, w);
    }
    if (IsTopLevel(w) && w->display && list.front() == w)
        Disp().Raise(w->display);
}

// The parent's window-coordinate region of a rectangle given in the parent's client coordinates.
HRGN ParentRegion(Wnd* parent, const RECT& inParentClient) {
    // The parent's window and client rectangles share one coordinate system, so their difference
    // is the client area's offset inside the window. With window.left 100 and client.left 104, an
    // x of 0 becomes 4. The caller owns the region and must delete it.
    RECT r = inParentClient;
    OffsetRect(&r, parent->client.left - parent->window.left, parent->client.top - parent->window.top);
    return CreateRectRgnIndirect(&r);
}

// A child that changed places in the z-order with overlapping siblings, without moving: the
// parts now on top were covered and hold the other's pixels, so they are painted again (the
// window raised, or the siblings it went below), children and all.
void InvalidateUncovered(Wnd* w, const std::vector<Wnd*>& oldOrder) {
    const auto& order = w->parent->children;
    // A smaller index means higher in the z-order, since the lists run from the top down.
    const auto place = [](const std::vector<Wnd*>& list, const Wnd* x) {
        return std::find(list.begin(), list.end(), x) - list.begin();
    };
    for (Wnd* sibling : order) {
        RECT overlap;
        if (sibling == w || !(sibling->style & WS_VISIBLE) ||
            !IntersectRect(&overlap, &sibling->window, &w->window))
            continue;
        // Only siblings whose order relative to w has flipped matter. If {A, B, w} becomes {A, w,
        // B}, w passed B but is still below A, so just the overlap with B is painted again.
        const bool wasAbove = place(oldOrder, w) < place(oldOrder, sibling);
        const bool isAbove = place(order, w) < place(order, sibling);
        if (wasAbove == isAbove)
            continue;
        Wnd* uncovered = isAbove ? w : sibling;
        // Sibling rectangles are in the parent's client coordinates, while InvalidateWindow takes
        // a region in the window's own coordinates.
        OffsetRect(&overlap, -uncovered->window.left, -uncovered->window.top);
        HRGN region = CreateRectRgnIndirect(&overlap);
        InvalidateWindow(uncovered, region, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        DeleteObject(region);
    }
}

// Carries out every position, size, z-order and visibility change. The steps are: tidy the
// request, let the window edit it, store the new rectangles, relink, show or hide, activate,
// invalidate, report. Messages sent on the way may destroy the window, so w is looked up again by
// handle before further use, and FALSE is returned once it is gone.
BOOL DoSetWindowPos(Wnd* w, WINDOWPOS& pos) {
    HWND hwnd = w->hwnd;
    UINT flags = pos.flags;
    // Showing a visible window or hiding a hidden one is dropped here, so further down these flags
    // stand for a real change of visibility.
    bool wasVisible = w->style & WS_VISIBLE;
    if (wasVisible)
        flags &= ~SWP_SHOWWINDOW;
    else
        flags &= ~SWP_HIDEWINDOW;
    if (pos.cx < 0)
        pos.cx = 0;
    if (pos.cy < 0)
        pos.cy = 0;
    // A size or position equal to the current one counts as not requested. This spares an
    // unchanged window the WM_NCCALCSIZE and the repaint of a resize.
    LONG oldWidth = w->window.right - w->window.left, oldHeight = w->window.bottom - w->window.top;
    if (!(flags & SWP_NOSIZE) && pos.cx == oldWidth && pos.cy == oldHeight)
        flags |= SWP_NOSIZE;
    if (!(flags & SWP_NOMOVE) && pos.x == w->window.left && pos.y == w->window.top)
        flags |= SWP_NOMOVE;
    // The parts not requested are filled with current values, so the WM_WINDOWPOSCHANGING handler
    // sees a complete rectangle and newWindow can be built straight from pos.
    if (flags & SWP_NOSIZE) {
        pos.cx = oldWidth;
        pos.cy = oldHeight;
    }
    if (flags & SWP_NOMOVE) {
        pos.x = w->window.left;
        pos.y = w->window.top;
    }
    pos.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING)) {
        Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!(w = FindWnd(hwnd)))
            return FALSE;
        // The handler receives a pointer to pos and may change it, so the flags are read back.
        flags = pos.flags;
    }

    RECT oldWindow = w->window, oldClient = w->client;
    RECT newWindow{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    RECT newClient = oldClient;
    // By default the client area travels with the window: a window moved by (10, 5) has its client
    // rectangle moved by (10, 5). This result stands unless the size or frame changes.
    OffsetRect(&newClient, newWindow.left - oldWindow.left, newWindow.top - oldWindow.top);
    w->window = newWindow;
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        // The window gets the new window rectangle, the old one and the old client rectangle, in
        // that order, and answers by overwriting the first with its new client rectangle. The
        // message's return value is not used.
        NCCALCSIZE_PARAMS params{{newWindow, oldWindow, oldClient}, &pos};
        Send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!(w = FindWnd(hwnd)))
            return FALSE;
        newClient = params.rgrc[0];
    }
    w->client = newClient;
    std::vector<Wnd*> oldOrder;
    if (!(flags & SWP_NOZORDER) && w->parent) {
        // The order before relinking is kept for InvalidateUncovered. An empty oldOrder later
        // means that no z-order change was asked for.
        oldOrder = w->parent->children;
        Relink(w, pos.hwndInsertAfter);
    }
    bool geometryChanged = !EqualRect(&oldWindow, &newWindow);
    if (geometryChanged && IsTopLevel(w))
        UpdateDisplayRect(w);
    if (flags & SWP_SHOWWINDOW) {
        w->style |= WS_VISIBLE;
        // A minimised window gets the visible style, but its display window is not brought up.
        if (w->display && !(w->style & WS_MINIMIZE))
            Disp().Show(w->display, true);
    } else if (flags & SWP_HIDEWINDOW) {
        w->style &= ~WS_VISIBLE;
        if (w->display)
            Disp().Show(w->display, false);
    }
    // These two flags are worked out from the actual client rectangles, for the receiver of
    // WM_WINDOWPOSCHANGED.
    if (oldClient.right - oldClient.left == newClient.right - newClient.left &&
        oldClient.bottom - oldClient.top == newClient.bottom - newClient.top)
        flags |= SWP_NOCLIENTSIZE;
    if (oldClient.left == newClient.left && oldClient.top == newClient.top)
        flags |= SWP_NOCLIENTMOVE;

    // A window being shown is invalid before it is activated: the activation's caption then
    // waits for the WM_NCPAINT that paints the whole frame, instead of being drawn before it.
    if ((flags & SWP_SHOWWINDOW) && !(flags & SWP_NOREDRAW))
        InvalidateWindow(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (!(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW))) {
        // Child windows (MDI children) are told and activate themselves.
        if ((w->style & (WS_CHILD | WS_POPUP)) == WS_CHILD)
            Send(w, WM_CHILDACTIVATE, 0, 0);
        else if (IsTopLevel(w) && (w->style & WS_VISIBLE))
            ActivateWindow(w, false);
    }
    if (!(w = FindWnd(hwnd)))
        return FALSE;

    if (!(flags & SWP_NOREDRAW)) {
        // Children are drawn on their top-level window's surface, so hiding or moving one leaves
        // its pixels on the parent, which must repaint the old place. A top-level window that
        // merely moved needs no invalidation here.
        bool child = !IsTopLevel(w);
        if (flags & SWP_SHOWWINDOW) {
            if (!child)
                EraseNow(w);
        } else if (flags & SWP_HIDEWINDOW) {
            // Nothing needs repainting if the parent or one of its ancestors is hidden.
            if (child && IsVisibleAll(w->parent)) {
                HRGN r = ParentRegion(w->parent, oldWindow);
                InvalidateWindow(w->parent, r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
                DeleteObject(r);
            }
        } else if ((w->style & WS_VISIBLE) && (geometryChanged || (flags & SWP_FRAMECHANGED))) {
            if (child && geometryChanged && IsVisibleAll(w->parent)) {
                HRGN r = ParentRegion(w->parent, oldWindow);
                InvalidateWindow(w->parent, r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
                DeleteObject(r);
            }
            bool resized = !(flags & SWP_NOSIZE);
            // A child, or any window that was resized, is repainted whole with its children. A
            // top-level window with just SWP_FRAMECHANGED keeps its background and children and is
            // invalidated without an erase.
            if (child || resized || (flags & SWP_FRAMECHANGED)) {
                UINT how = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME;
                if (child || resized)
                    how |= RDW_ALLCHILDREN;
                if (!child && !resized) {
                    how = RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN;
                }
                InvalidateWindow(w, nullptr, how);
            }
        }
        // A child whose rectangle changed was invalidated as a whole above, so this covers the
        // pure z-order change.
        if (child && (w->style & WS_VISIBLE) && !geometryChanged && !oldOrder.empty() &&
            !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
            InvalidateUncovered(w, oldOrder);
    }

    if (!(w = FindWnd(hwnd)))
        return FALSE;
    // Handlers were given a pointer to pos, so it is filled again from the rectangle really
    // applied before it is reported.
    pos.x = newWindow.left;
    pos.y = newWindow.top;
    pos.cx = newWindow.right - newWindow.left;
    pos.cy = newWindow.bottom - newWindow.top;
    pos.flags = flags;
    Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

// Where a window goes when it is minimised: top-level windows leave the screen (the display hides
// them), child windows (MDI) line up as captions at the bottom of the parent's client area.
RECT MinimizedRect(Wnd* w) {
    int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
    if (IsTopLevel(w))
        return RECT{-32000, -32000, -32000 + cx, -32000 + cy};
    // An x of -1 means that no minimised position was set; SetWindowPlacement can store one.
    if (w->minPosition.x != -1)
        return RECT{w->minPosition.x, w->minPosition.y, w->minPosition.x + cx, w->minPosition.y + cy};
    LONG parentHeight = w->parent->client.bottom - w->parent->client.top;
    // Taking at least cx as the width keeps perRow at 1 or more, even in a parent narrower than
    // one caption.
    LONG parentWidth = std::max<LONG>(cx, w->parent->client.right - w->parent->client.left);
    int perRow = std::max<int>(1, parentWidth / cx);
    for (int slot = 0;; ++slot) {
        // Slots run from left to right and rows from the bottom up. With captions of 160 by 24 in
        // a parent of 500 by 300, perRow is 3, and slot 4 is column 1 of the second row: left 160,
        // top 300 - 2 * 24 = 252.
        RECT r{(slot % perRow) * cx, parentHeight - (slot / perRow + 1) * cy, 0, 0};
        r.right = r.left + cx;
        r.bottom = r.top + cy;
        bool taken = false;
        // Only a minimised sibling at exactly this rectangle blocks a slot; one placed elsewhere
        // does not.
        for (Wnd* sib : w->parent->children)
            if (sib != w && (sib->style & WS_MINIMIZE) && EqualRect(&sib->window, &r))
                taken = true;
        if (!taken)
            return r;
    }
}

RECT MaximizedRect(Wnd* w) {
    if (IsTopLevel(w)) {
        MINMAXINFO info{};
        SIZE screen = Disp().ScreenSize();
        int fx = GetSystemMetrics((w->style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXBORDER);
        int fy = GetSystemMetrics((w->style & WS_THICKFRAME) ? SM_CYFRAME : SM_CYBORDER);
        // The frame hangs over the screen edge on every side. On a 1920 by 1080 screen with a
        // frame of 4, the size is 1928 by 1088 at (-4, -4), so the right edge is at 1924.
        info.ptMaxSize = {screen.cx + 2 * fx, screen.cy + 2 * fy};
        info.ptMaxPosition = {-fx, -fy};
        info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
        // The window may change the proposal. Only the maximised position and size are read back;
        // the track sizes are there for the handler to see.
        Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return RECT{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
                    info.ptMaxPosition.y + info.ptMaxSize.y};
    }
    // A child fills its parent's client area with its frame outside it.
    RECT r{0, 0, w->parent->client.right - w->parent->client.left,
           w->parent->client.bottom - w->parent->client.top};
    AdjustRectForStyle(r, w->style & ~(WS_MAXIMIZE | WS_MINIMIZE), w->exStyle, false);
    return r;
}

} // namespace

namespace wd::user {
void NotifyOwnedPopups(Wnd* owner, int reason) {
    // Handles are collected first, because the handlers of WM_SHOWWINDOW may create, destroy or
    // reorder windows and so change the list being walked.
    std::vector<HWND> owned;
    for (Wnd* c : S().desktop->children)
        if (c->owner == owner && (c->style & WS_POPUP))
            owned.push_back(c->hwnd);
    bool closing = reason == SW_PARENTCLOSING;
    for (HWND h : owned) {
        Wnd* c = FindWnd(h);
        // Closing concerns popups that are visible now. Opening concerns hidden ones marked
        // hiddenWithOwner, so a popup hidden for another reason stays hidden.
        if (!c || ((c->style & WS_VISIBLE) != 0) != closing || (!closing && !c->hiddenWithOwner))
            continue;
        Send(c, WM_SHOWWINDOW, !closing, reason);
    }
}
} // namespace wd::user

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Wnd* w = FindWnd(hwnd);
    if (!w || w == S().desktop) {
        SetLastError(1400);
        return FALSE;
    }
    // The two client flags are results that DoSetWindowPos computes itself, so a caller's values
    // are cleared.
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags & 0x7FFF & ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE)};
    return DoSetWindowPos(w, pos);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!repaint)
        flags |= SWP_NOREDRAW;
    return SetWindowPos(hwnd, nullptr, x, y, width, height, flags);
}

BOOL BringWindowToTop(HWND hwnd) {
    // Without SWP_NOACTIVATE this also activates a visible top-level window, and sends a child
    // WM_CHILDACTIVATE.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Turns a show command into SetWindowPos flags, a target rectangle and a new minimised or
// maximised state, then applies them. Returns whether the window was visible before, not whether
// the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
    Wnd* w = FindWnd(hwnd);
    if (!w || w == S().desktop) {
        SetLastError(1400);
        return FALSE;
    }
    bool wasVisible = w->style & WS_VISIBLE;
    bool child = !IsTopLevel(w);
    UINT swp = 0;
    RECT newRect = w->window;
    DWORD newState = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
    bool stateChange = false;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        swp |= SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        // An inactive window keeps its place in the z-order when it is hidden.
        if (w != S().active)
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        // These commands minimise without activating; SW_SHOWMINIMIZED enters below and leaves
        // activation allowed.
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        [[fallthrough]];
    case SW_SHOWMINIMIZED:
        swp |= SWP_SHOWWINDOW | SWP_FRAMECHANGED;
        if (!(w->style & WS_MINIMIZE)) {
            stateChange = true;
            newState = WS_MINIMIZE;
            newRect = MinimizedRect(w);
        } else {
            // Already minimised: the window keeps its rectangle, and normalRect is not touched.
            swp |= SWP_NOSIZE | SWP_NOMOVE;
        }
        break;
    case SW_SHOWMAXIMIZED:
        swp |= SWP_SHOWWINDOW | SWP_FRAMECHANGED;
        if (!(w->style & WS_MAXIMIZE)) {
            stateChange = true;
            newState = WS_MAXIMIZE;
            newRect = MaximizedRect(w);
        } else {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
        }
        break;
    case SW_SHOWNA:
        swp |= SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        if (child)
            swp |= SWP_NOZORDER;
        break;
    case SW_SHOW:
        // Returns before any message is sent.
        if (wasVisible)
            return TRUE;
        swp |= SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        if (child)
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    case SW_SHOWNOACTIVATE:
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        [[fallthrough]];
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    default:
        swp |= SWP_SHOWWINDOW;
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            stateChange = true;
            // A maxPosition.x of -2 marks a window minimised from the maximised state. Only
            // SW_RESTORE honours it: maximised, then minimised, then SW_RESTORE gives maximised
            // again, while SW_SHOWNORMAL goes to normalRect.
            bool backToMax = (w->style & WS_MINIMIZE) && cmd == SW_RESTORE && w->maxPosition.x == -2;
            newState = backToMax ? WS_MAXIMIZE : 0;
            newRect = backToMax ? MaximizedRect(w) : w->normalRect;
            swp |= SWP_FRAMECHANGED;
        } else {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
        }
        if (child && !stateChange)
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    }
    bool show = cmd != SW_HIDE;
    // WM_SHOWWINDOW goes out when visibility changes and for every SW_SHOWNA, but not for
    // SW_SHOWMAXIMIZED.
    if ((show != wasVisible || cmd == SW_SHOWNA) && cmd != SW_SHOWMAXIMIZED) {
        Send(w, WM_SHOWWINDOW, show, 0);
        if (!(w = FindWnd(hwnd)))
            return wasVisible;
    }
    if (stateChange) {
        // Saved only when leaving the normal state, and before the style is overwritten. Going
        // from maximised to minimised therefore keeps the original restored rectangle.
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normalRect = w->window;
        // Remember that a minimised window came from the maximised state (restore goes back there).
        if (newState == WS_MINIMIZE)
            w->maxPosition.x = (w->style & WS_MAXIMIZE) ? -2 : -1;
        // The style changes before SetWindowPos, so WM_NCCALCSIZE is handled with the new state
        // and DoSetWindowPos knows not to show a minimised window's display.
        w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | newState;
        // A window that is already visible must be shown here, because DoSetWindowPos drops
        // SWP_SHOWWINDOW for it. A hidden one is left to that later call.
        if (w->display) {
            if (newState == WS_MINIMIZE)
                Disp().Iconify(w->display);
            else if (w->style & WS_VISIBLE)
                Disp().Show(w->display, true);
        }
    }
    if (child && !IsVisibleAll(w->parent)) {
        // Below a hidden parent only the style changes.
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        if (stateChange) {
            // SetWindowPos is bypassed, so the window and client rectangles are both set by hand
            // to stay in step.
            w->window = newRect;
            RECT client = newRect;
            CalcClientRect(w, client);
            w->client = client;
        }
    } else {
        // HWND_TOP takes effect only for commands that did not add SWP_NOZORDER.
        SetWindowPos(hwnd, HWND_TOP, newRect.left, newRect.top, newRect.right - newRect.left,
                     newRect.bottom - newRect.top, swp);
    }
    if (!(w = FindWnd(hwnd)))
        return wasVisible;
    if (cmd == SW_HIDE) {
        State& s = S();
        // The focus may be on the hidden window or on any of its descendants.
        if (s.focus && (s.focus == w || IsChild(hwnd, s.focus->hwnd))) {
            // A hidden window cannot keep the focus: it goes to the parent (nowhere for a top-level window).
            SetFocus(child ? w->parent->hwnd : nullptr);
        }
        if (s.active == w)
            ActivateOtherWindow(w);
    } else if (stateChange && newState == WS_MINIMIZE && S().active == w && IsTopLevel(w)) {
        ActivateOtherWindow(w);
    }
    // The popups a top-level window owns (floating palettes) go and come with it.
    if ((w = FindWnd(hwnd)) && IsTopLevel(w) && stateChange)
        NotifyOwnedPopups(w, newState == WS_MINIMIZE ? SW_PARENTCLOSING : SW_PARENTOPENING);
    return wasVisible;
}

BOOL ShowOwnedPopups(HWND owner, BOOL show) {
    Wnd* w = FindWnd(owner);
    if (!w)
        return FALSE;
    // Nothing is shown or hidden directly; the popups concerned get a WM_SHOWWINDOW. TRUE is
    // returned even when there are none.
    NotifyOwnedPopups(w, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
    return TRUE;
}

BOOL CloseWindow(HWND hwnd) {
    // Minimises the window rather than destroying it, and returns TRUE whatever ShowWindow did.
    return ShowWindow(hwnd, SW_MINIMIZE), TRUE;
}

BOOL OpenIcon(HWND hwnd) {
    // SW_SHOWNORMAL skips the return to the maximised state that SW_RESTORE would make.
    return ShowWindow(hwnd, SW_SHOWNORMAL), TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    Wnd* w = FindWnd(hwnd);
    if (!w || !placement)
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = (w->style & WS_MINIMIZE) && w->maxPosition.x == -2 ? WPF_RESTORETOMAXIMIZED : 0;
    if (w->style & WS_MINIMIZE)
        placement->showCmd = SW_SHOWMINIMIZED;
    else if (w->style & WS_MAXIMIZE)
        placement->showCmd = SW_SHOWMAXIMIZED;
    else
        placement->showCmd = SW_SHOWNORMAL;
    // While minimised or maximised, the current rectangle is not the normal one, so the saved one
    // is reported.
    placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->window;
    placement->ptMinPosition =
        (w->style & WS_MINIMIZE) ? POINT{w->window.left, w->window.top} : w->minPosition;
    // maxPosition.x doubles as the restore marker, so a fixed value is reported instead of the
    // field.
    placement->ptMaxPosition = POINT{-1, -1};
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    Wnd* w = FindWnd(hwnd);
    if (!w || !placement)
        return FALSE;
    if (placement->flags & WPF_SETMINPOSITION)
        w->minPosition = placement->ptMinPosition;
    // Stored in every state. A minimised or maximised window does not move now but uses it when it
    // is next restored.
    w->normalRect = placement->rcNormalPosition;
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        const RECT& r = placement->rcNormalPosition;
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!(w = FindWnd(hwnd)))
        return FALSE;
    UINT cmd = placement->showCmd;
    // SW_RESTORE honours the maximised marker, which SW_SHOWNORMAL would ignore.
    if (cmd == SW_SHOWNORMAL && (w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        cmd = SW_RESTORE;
    ShowWindow(hwnd, static_cast<int>(cmd));
    // This must follow ShowWindow, which rewrites maxPosition.x when it minimises the window and
    // would wipe out an earlier mark.
    if ((w = FindWnd(hwnd)) && (w->style & WS_MINIMIZE) && (placement->flags & WPF_RESTORETOMAXIMIZED))
        w->maxPosition.x = -2;
    return TRUE;
}

namespace {
// The requests behind an HDWP, at most one per window. BeginDeferWindowPos allocates it and
// EndDeferWindowPos frees it.
struct DeferInfo {
    std::vector<WINDOWPOS> list;
};
} // namespace

HDWP BeginDeferWindowPos(int count) {
    if (count < 0)
        return nullptr;
    auto* info = new DeferInfo;
    // The count is only a hint; the list grows past it if needed.
    info->list.reserve(static_cast<size_t>(count));
    return info;
}

HDWP DeferWindowPos(HDWP handle, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto* info = static_cast<DeferInfo*>(handle);
    // A request for an unknown window is dropped and the handle returned unchanged, so the rest of
    // the batch still goes through.
    if (!info || !FindWnd(hwnd))
        return info;
    for (WINDOWPOS& pos : info->list)
        if (pos.hwnd == hwnd) {
            // A second request for the same window merges into the first.
            if (!(flags & SWP_NOMOVE)) {
                // Each part is taken over only if the new request sets it. A move to (10, 20) with
                // SWP_NOSIZE, followed by a size of 300 by 200 with SWP_NOMOVE, becomes one
                // request with both.
                pos.x = x;
                pos.y = y;
                pos.flags &= ~SWP_NOMOVE;
            }
            if (!(flags & SWP_NOSIZE)) {
                pos.cx = cx;
                pos.cy = cy;
                pos.flags &= ~SWP_NOSIZE;
            }
            if (!(flags & SWP_NOZORDER)) {
                pos.hwndInsertAfter = insertAfter;
                pos.flags &= ~SWP_NOZORDER;
            }
            // Show, hide and frame changes add up over the merged requests.
            pos.flags |= flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED);
            // SWP_NOREDRAW and SWP_NOACTIVATE survive only if both requests carry them; the other
            // bits pass through the mask unchanged.
            pos.flags &= flags | ~(SWP_NOREDRAW | SWP_NOACTIVATE);
            return info;
        }
    info->list.push_back(WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags});
    return info;
}

BOOL EndDeferWindowPos(HDWP handle) {
    auto* info = static_cast<DeferInfo*>(handle);
    if (!info)
        return FALSE;
    // Takes ownership, so the batch is freed on leaving and the handle must not be used again.
    std::unique_ptr<DeferInfo> owned(info);
    // Requests are applied one at a time, in the order in which their windows were first added. A
    // failure, such as a window destroyed meanwhile, does not stop the rest or change the result.
    for (const WINDOWPOS& pos : info->list)
        SetWindowPos(pos.hwnd, pos.hwndInsertAfter, pos.x, pos.y, pos.cx, pos.cy, pos.flags);
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    // The rectangle is changed in place, from the wanted client area to the window around it.
    AdjustRectForStyle(*rect, style, exStyle, menu != FALSE);
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}
