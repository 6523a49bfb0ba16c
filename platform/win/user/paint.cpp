// Update regions, WM_PAINT and WM_ERASEBKGND, window DCs, scrolling and presenting to the display.
#include "platform/win/user/window_manager.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/surface_dc.h"
#include "platform/win/kernel/error.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace wd::user {

// RECT here is half-open: right and bottom lie one past the last pixel, so the differences are the
// width and height. A window at (30,40,130,90) gives (0,0,100,50).
static RECT WholeWindow(const Wnd* w) {
    return RECT{0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top};
}

// The client area in the window's own coordinates.
static RECT ClientInWindow(const Wnd* w) {
    // The window and client rectangles share one coordinate space (the parent's client area for a
    // child), so subtracting the window's corner is enough. A window at (100,50) with its client
    // at (104,74) yields a client rectangle starting at (4,24).
    RECT r = w->client;
    OffsetRect(&r, -w->window.left, -w->window.top);
    return r;
}

static bool RegionEmpty(HRGN region) {
    RECT box;
    return GetRgnBox(region, &box) == NULLREGION;
}

// Climbs from w through its parents, so locking a window also holds back everything nested in it.
// With no lock the loop ends at once.
static bool InLocked(const Wnd* w) {
    const Wnd* locked = S().locked;
    for (; locked && w; w = w->parent)
        if (w == locked)
            return true;
    return false;
}

// Adds to or removes from w->update, which is kept in window coordinates with the frame included,
// then carries the same change down to the children. A null windowRegion means the client area, or
// the whole window with RDW_FRAME. The caller keeps ownership of windowRegion, since the work is
// done on a copy. It sends no messages; it only records state for later painting.
void InvalidateWindow(Wnd* w, HRGN windowRegion, UINT flags) {
    // Requests for a window that is hidden, has a hidden ancestor or has redraw off are dropped,
    // not queued, so whoever shows it again has to invalidate it anew.
    if (!w || !IsVisibleAll(w) || w->redrawOff)
        return;
    HRGN region = windowRegion ? CreateRectRgn(0, 0, 0, 0) : nullptr;
    if (windowRegion)
        CombineRgn(region, windowRegion, nullptr, RGN_COPY);
    else {
        RECT whole = (flags & RDW_FRAME) ? WholeWindow(w) : ClientInWindow(w);
        region = CreateRectRgnIndirect(&whole);
    }
    RECT whole = WholeWindow(w);
    HRGN bounds = CreateRectRgnIndirect(&whole);
    // Clipping to the window keeps pixels outside it out of the update region, however large the
    // caller's region is.
    CombineRgn(region, region, bounds, RGN_AND);
    DeleteObject(bounds);
    RECT client = ClientInWindow(w);
    HRGN clientRegion = CreateRectRgnIndirect(&client);
    // Without RDW_FRAME the request concerns the client area only, so the frame's part of the
    // update region is left as it was.
    if (!(flags & RDW_FRAME) && (flags & (RDW_INVALIDATE | RDW_VALIDATE)))
        CombineRgn(region, region, clientRegion, RGN_AND);

    // Invalidation wins when both RDW_INVALIDATE and RDW_VALIDATE are set.
    if (flags & RDW_INVALIDATE) {
        if (!RegionEmpty(region)) {
            // The region is created on first need; a null update means nothing is invalid.
            if (!w->update)
                w->update = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(w->update, w->update, region, RGN_OR);
            if (flags & RDW_ERASE)
                w->eraseNeeded = true;
            // Anything left after taking away the client area touches the frame, and that is what
            // makes WM_NCPAINT due.
            HRGN outside = CreateRectRgn(0, 0, 0, 0);
            if (CombineRgn(outside, region, clientRegion, RGN_DIFF) != NULLREGION)
                w->ncPaintNeeded = true;
            DeleteObject(outside);
        }
    } else if (flags & RDW_VALIDATE) {
        if (w->update) {
            CombineRgn(w->update, w->update, region, RGN_DIFF);
            // Once the last invalid piece is gone, the pending erase and frame paint have nothing
            // to act on, so they go with the region. internalPaint stays, because it asks for
            // WM_PAINT without any invalid area.
            if (RegionEmpty(w->update)) {
                DeleteObject(w->update);
                w->update = nullptr;
                w->eraseNeeded = false;
                w->ncPaintNeeded = false;
            }
        }
        if (flags & RDW_NOERASE)
            w->eraseNeeded = false;
        if (flags & RDW_NOFRAME)
            w->ncPaintNeeded = false;
    }
    if (flags & RDW_INTERNALPAINT)
        w->internalPaint = true;
    if (flags & RDW_NOINTERNALPAINT)
        w->internalPaint = false;

    // RDW_ALLCHILDREN forces the descent and otherwise RDW_NOCHILDREN prevents it. With neither
    // flag, a WS_CLIPCHILDREN parent leaves its children alone, since its own drawing does not
    // touch their pixels.
    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (children && !w->children.empty()) {
        // What reaches the children is what falls in the client area.
        CombineRgn(region, region, clientRegion, RGN_AND);
        for (Wnd* c : w->children) {
            if (!(c->style & WS_VISIBLE))
                continue;
            HRGN childRegion = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(childRegion, region, nullptr, RGN_COPY);
            // Child rectangles are relative to this window's client area, while the region is
            // relative to its corner, so both offsets come off. With the client at (4,24) and a
            // child at (10,10), the region moves by (-14,-34).
            OffsetRgn(childRegion, -(c->window.left + client.left), -(c->window.top + client.top));
            // RDW_FRAME is added because the region may cover the child's frame; without it the
            // recursive call would cut the region down to the child's client area.
            if (!RegionEmpty(childRegion))
                InvalidateWindow(c, childRegion, flags | RDW_FRAME);
            DeleteObject(childRegion);
        }
    }
    DeleteObject(clientRegion);
    DeleteObject(region);
}

// With a null region it forgets all pending painting, internal paints included, and works even on
// a hidden window. With a region it takes just that part away, frame included, and leaves the
// children untouched.
void ValidateWindow(Wnd* w, HRGN windowRegion) {
    if (!windowRegion) {
        if (w->update)
            DeleteObject(w->update);
        w->update = nullptr;
        w->eraseNeeded = false;
        w->ncPaintNeeded = false;
        w->internalPaint = false;
        return;
    }
    InvalidateWindow(w, windowRegion, RDW_VALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// Depth-first search for the next window that needs WM_PAINT, or null when none does. A parent is
// returned before its children, so children paint over it, and a hidden window rules out its whole
// subtree.
Wnd* FindWindowToPaint(Wnd* root) {
    if (!(root->style & WS_VISIBLE))
        return nullptr;
    // The desktop itself is never returned. A minimized window counts only if it has an update
    // region; an internal paint alone does not select it.
    if (root != S().desktop && (root->update || root->internalPaint) &&
        !(root->style & WS_MINIMIZE && !root->update))
        return root;
    // Bottom of the z-order first, so that what lies on top paints last.
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it)
        if (Wnd* found = FindWindowToPaint(*it))
            return found;
    return nullptr;
}

// Computes which pixels of w really show, as disjoint rectangles in the coordinates of the
// top-level window's surface, which its descendants share. It starts from the window or client
// rectangle, cuts it to each ancestor's client area, then removes covering siblings and, if asked,
// children. Hidden or locked windows get an empty set, so a DC made for them draws nowhere.
RectSet VisibleRects(Wnd* w, bool windowArea, DWORD flags) {
    State& s = S();
    Wnd* top = TopLevelOf(w);
    if (!top || !IsVisibleAll(w) || InLocked(w))
        return RectSet();
    POINT topOrigin{top->window.left, top->window.top};
    // Goes from the parent's client coordinates to the screen, then to the surface. With the
    // top-level window at (100,50) and its client origin at (104,74), a child at (10,10,60,40)
    // becomes (114,84,164,114) on the screen and (14,34,64,64) on the surface.
    auto toSurface = [&](RECT r, const Wnd* of) {
        if (of->parent != s.desktop) {
            POINT o = ClientOrigin(of->parent);
            OffsetRect(&r, o.x, o.y);
        }
        OffsetRect(&r, -topOrigin.x, -topOrigin.y);
        return r;
    };
    RectSet set(toSurface(windowArea ? w->window : w->client, w));
    for (Wnd* a = w->parent; a && a != s.desktop; a = a->parent)
        set.Intersect(toSurface(a->client, a));
    set.Intersect(RECT{0, 0, top->window.right - top->window.left, top->window.bottom - top->window.top});
    // The walk stops below the top-level window, so overlap between top-level windows plays no
    // part here. Each ancestor is checked as well, because a window lying over the parent covers w
    // too.
    for (Wnd* x = w; x && x != top; x = x->parent) {
        bool clipSiblings = (x->style & WS_CLIPSIBLINGS) || (x == w && (flags & DCX_CLIPSIBLINGS));
        if (!clipSiblings)
            continue;
        // Children are listed from the top of the z-order down, so only the siblings before x can
        // cover it, and the loop ends on reaching x.
        for (Wnd* sib : x->parent->children) {
            if (sib == x)
                break;
            if (sib->style & WS_VISIBLE)
                set.Subtract(toSurface(sib->window, sib));
        }
    }
    if ((flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN))
        for (Wnd* c : w->children)
            if (c->style & WS_VISIBLE)
                set.Subtract(toSurface(c->window, c));
    return set;
}

// Builds a DC on the shared surface, clipped to what shows of w and then to surfaceClip, which is
// either kept (intersect) or cut out. surfaceClip must be in surface coordinates and remains the
// caller's. The DC has to be given back through ReleaseDC, which uses the record stored here.
HDC MakeDC(Wnd* w, bool windowArea, DWORD flags, HRGN surfaceClip, bool intersect) {
    State& s = S();
    cairo_surface_t* surface = SurfaceOf(w);
    Wnd* top = TopLevelOf(w);
    if (!surface || !top)
        return nullptr;
    RectSet visible = VisibleRects(w, windowArea, flags);
    HRGN region = visible.ToRegion();
    if (surfaceClip)
        CombineRgn(region, region, surfaceClip, intersect ? RGN_AND : RGN_DIFF);
    // The clip's bounding box is kept with the DC, because ReleaseDC has no other account of where
    // drawing may have happened.
    RECT bounds;
    GetRgnBox(region, &bounds);
    POINT origin;
    if (windowArea) {
        origin = SurfaceOffset(w);
    } else {
        POINT c = ClientOrigin(w);
        origin = POINT{c.x - top->window.left, c.y - top->window.top};
    }
    HDC dc = WdCreateSurfaceDC(surface, origin, region, w->hwnd);
    DeleteObject(region);
    if (dc)
        s.dcs[dc] = DcRecord{w->hwnd, top->display, bounds};
    return dc;
}

// Widens the one dirty rectangle kept per display. Marking (0,0,10,10) and then (50,50,60,60)
// leaves (0,0,60,60). A new map entry starts as an empty rectangle, which UnionRect ignores.
void MarkDrawn(Wnd* w, const RECT& rect) {
    Wnd* top = TopLevelOf(w);
    if (!top || !top->display || IsRectEmpty(&rect))
        return;
    RECT& dirty = S().dirty[top->display];
    UnionRect(&dirty, &dirty, &rect);
}

void PresentDrawn() {
    State& s = S();
    if (s.dirty.empty())
        return;
    // The map is taken over before presenting, so a rectangle marked while Present runs lands in a
    // fresh map and waits for the next call instead of disturbing this loop.
    auto dirty = std::move(s.dirty);
    s.dirty.clear();
    for (auto& [id, rect] : dirty)
        Disp().Present(id, rect);
}

// Returns a new region that the caller must delete; it is empty when there is no update region.
static HRGN NcPaintRegion(Wnd* w) {
    // WM_NCPAINT carries the update region in screen coordinates.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (w->update)
        CombineRgn(region, w->update, nullptr, RGN_COPY);
    RECT screen = ScreenWindowRect(w);
    OffsetRgn(region, screen.left, screen.top);
    return region;
}

static void SendNcPaint(Wnd* w) {
    // The flag is cleared before sending, so that a frame invalidated by the handler sets it again
    // and is not lost. The handler may also destroy the window, so w is not touched after Send and
    // callers look it up again by handle.
    w->ncPaintNeeded = false;
    HRGN region = NcPaintRegion(w);
    Send(w, WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    DeleteObject(region);
}

// The update region within the client area, in surface coordinates (null when there is none).
static HRGN ClientUpdateInSurface(Wnd* w) {
    if (!w->update)
        return nullptr;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    RECT client = ClientInWindow(w);
    HRGN clientRegion = CreateRectRgnIndirect(&client);
    CombineRgn(region, w->update, clientRegion, RGN_AND);
    DeleteObject(clientRegion);
    POINT offset = SurfaceOffset(w);
    OffsetRgn(region, offset.x, offset.y);
    return region;
}

// Sends WM_ERASEBKGND with a client DC clipped to the update region. It answers false when there
// was nothing to erase, no DC could be made, or the handler returned zero. The handle is saved
// first because w may be gone after Send.
static bool SendErase(Wnd* w) {
    HWND hwnd = w->hwnd;
    HRGN clip = ClientUpdateInSurface(w);
    HDC dc = clip ? MakeDC(w, false, 0, clip, true) : nullptr;
    if (clip)
        DeleteObject(clip);
    if (!dc)
        return false;
    bool erased = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    if (Wnd* still = FindWnd(hwnd))
        ReleaseDC(still->hwnd, dc);
    else
        ReleaseDC(nullptr, dc);
    return erased;
}

// Sends the pending frame paint first and the background erase second, without validating
// anything, so WM_PAINT stays due. The window is looked up again after each message, as a handler
// may destroy it.
void EraseNow(Wnd* w) {
    HWND hwnd = w->hwnd;
    if (w->ncPaintNeeded)
        SendNcPaint(w);
    if (!(w = FindWnd(hwnd)))
        return;
    if (w->eraseNeeded && w->update) {
        // Cleared before sending so that an erase requested by the handler itself survives; it is
        // set again below only when the erase was not done.
        w->eraseNeeded = false;
        if (!SendErase(w) && (w = FindWnd(hwnd)))
            w->eraseNeeded = true; // BeginPaint tells the window to erase itself (fErase)
    }
}

// Sends WM_PAINT straight away to w and then, if asked, to its descendants from the bottom of the
// z-order up.
static void PaintNow(Wnd* w, bool children) {
    HWND hwnd = w->hwnd;
    if ((w->update || w->internalPaint) && (w->style & WS_VISIBLE)) {
        Send(w, WM_PAINT, 0, 0);
        // If the handler left the window invalid, the frame is painted and the rest is validated
        // by force. Otherwise FindWindowToPaint would keep returning the same window.
        if ((w = FindWnd(hwnd)) && (w->update || w->internalPaint)) {
            if (w->ncPaintNeeded)
                SendNcPaint(w);
            if ((w = FindWnd(hwnd)))
                ValidateWindow(w, nullptr);
        }
    }
    if (!children || !(w = FindWnd(hwnd)))
        return;
    // Handles are collected rather than pointers, because painting one child may destroy others or
    // change the child list; those that are gone are skipped.
    std::vector<HWND> list;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        list.push_back((*it)->hwnd);
    for (HWND c : list)
        if (Wnd* cw = FindWnd(c))
            PaintNow(cw, true);
}

static void EraseTree(Wnd* w, bool children) {
    HWND hwnd = w->hwnd;
    EraseNow(w);
    if (!children || !(w = FindWnd(hwnd)))
        return;
    std::vector<HWND> list;
    for (Wnd* c : w->children)
        list.push_back(c->hwnd);
    for (HWND c : list)
        if (Wnd* cw = FindWnd(c))
            EraseTree(cw, true);
}

} // namespace wd::user

using namespace wd::user;

// --- DCs ---

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    // A null handle or the desktop yields a memory DC recorded with display 0, which tells
    // ReleaseDC to delete it and mark nothing dirty.
    State& s = S();
    if (!hwnd || (s.desktop && hwnd == s.desktop->hwnd)) {
        // The screen DC measures and has no pixels of its own.
        HDC dc = CreateCompatibleDC(nullptr);
        if (dc)
            s.dcs[dc] = DcRecord{nullptr, 0, RECT{}};
        return dc;
    }
    Wnd* w = FindWnd(hwnd);
    if (!w) {
        SetLastError(1400);
        return nullptr;
    }
    // This drops only the caller's flag; a window with the WS_CLIPSIBLINGS style is still clipped
    // by its siblings in VisibleRects.
    if (flags & DCX_PARENTCLIP && w->parent && w->parent != s.desktop)
        flags &= ~DCX_CLIPSIBLINGS;
    HRGN surfaceClip = nullptr;
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        // The clip region comes in screen coordinates.
        Wnd* top = TopLevelOf(w);
        // The copy lets the region be shifted without altering the caller's, which stays the
        // caller's to delete. If both region flags are given, exclusion wins.
        surfaceClip = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(surfaceClip, clip, nullptr, RGN_COPY);
        OffsetRgn(surfaceClip, -top->window.left, -top->window.top);
    }
    HDC dc = MakeDC(w, flags & DCX_WINDOW, flags, surfaceClip, !(flags & DCX_EXCLUDERGN));
    if (surfaceClip)
        DeleteObject(surfaceClip);
    return dc;
}

HDC GetDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, 0);
}

HDC GetWindowDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_WINDOW);
}

// Gives a DC back and marks the bounds of its clip as drawn, whether or not anything was drawn, so
// that PresentDrawn shows it. The window handle is ignored: the DC alone finds the record, and an
// unknown or already released DC returns 0.
int ReleaseDC(HWND, HDC dc) {
    State& s = S();
    auto it = s.dcs.find(dc);
    if (it == s.dcs.end())
        return 0;
    DcRecord record = it->second;
    s.dcs.erase(it);
    if (!record.display) {
        DeleteDC(dc);
        return 1;
    }
    WdReleaseSurfaceDC(dc);
    if (!IsRectEmpty(&record.bounds)) {
        RECT& dirty = s.dirty[record.display];
        UnionRect(&dirty, &dirty, &record.bounds);
    }
    return 1;
}

// The order matters: the frame is painted while the update region still exists, the clip and the
// erase flag are saved, the window is validated, and only then is the DC made and the background
// erased. Anything invalidated by the erase handler therefore counts as new and causes another
// WM_PAINT.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Wnd* w = FindWnd(hwnd);
    if (!w || !paint) {
        SetLastError(1400);
        return nullptr;
    }
    std::memset(paint, 0, sizeof *paint);
    if (w->ncPaintNeeded)
        SendNcPaint(w);
    if (!(w = FindWnd(hwnd)))
        return nullptr;
    HRGN clip = ClientUpdateInSurface(w);
    RECT box{0, 0, 0, 0};
    if (clip) {
        GetRgnBox(clip, &box);
        POINT offset = SurfaceOffset(w);
        RECT client = ClientInWindow(w);
        // rcPaint must be in client coordinates, so the window's place on the surface and the
        // client's place in the window are both taken off.
        OffsetRect(&box, -(offset.x + client.left), -(offset.y + client.top));
    }
    bool erase = w->eraseNeeded;
    ValidateWindow(w, nullptr);
    HDC dc = MakeDC(w, false, 0, clip ? clip : nullptr, true);
    if (!clip && dc) {
        // Nothing was invalid (an internal paint): draw nowhere.
        HRGN none = CreateRectRgn(0, 0, 0, 0);
        ReleaseDC(hwnd, dc);
        // An empty region has to be passed here, because a null clip means no limit and would open
        // the whole visible client area.
        dc = MakeDC(w, false, 0, none, true);
        DeleteObject(none);
    }
    if (clip)
        DeleteObject(clip);
    paint->hdc = dc;
    paint->rcPaint = box;
    paint->fErase = FALSE;
    // fErase ends up true only if an erase was due and the handler returned zero, leaving the
    // background to the painting code.
    if (erase && dc && !IsRectEmpty(&box))
        paint->fErase = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint)
        return FALSE;
    // Validation already took place in BeginPaint; this releases the DC, which marks the painted
    // area for presenting.
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

// --- Invalidation ---

static HRGN ClientRectToWindowRegion(Wnd* w, const RECT* rect) {
    RECT r = *rect;
    OffsetRect(&r, w->client.left - w->window.left, w->client.top - w->window.top);
    return CreateRectRgnIndirect(&r);
}

// The common path behind the invalidate, validate and update calls. It first changes the update
// state, with rect and region given in client coordinates, then optionally paints or erases at
// once. A region takes precedence over a rect, and RDW_UPDATENOW over RDW_ERASENOW.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    State& s = S();
    Wnd* w = hwnd ? FindWnd(hwnd) : s.desktop;
    if (!w) {
        SetLastError(1400);
        return FALSE;
    }
    if (w == s.desktop) {
        // The desktop stands for every top-level window.
        std::vector<HWND> list;
        // rect and region are not passed on: each top-level window is redrawn whole. Handles are
        // listed first because RDW_UPDATENOW runs handlers that may destroy windows.
        for (Wnd* c : w->children)
            list.push_back(c->hwnd);
        for (HWND h : list)
            RedrawWindow(h, nullptr, nullptr, flags | RDW_FRAME | RDW_ALLCHILDREN);
        return TRUE;
    }
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT)) {
        HRGN windowRegion = nullptr;
        if (region) {
            windowRegion = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(windowRegion, region, nullptr, RGN_COPY);
            OffsetRgn(windowRegion, w->client.left - w->window.left, w->client.top - w->window.top);
        } else if (rect) {
            windowRegion = ClientRectToWindowRegion(w, rect);
        }
        // Validating the whole window, frame included, also clears a pending internal paint, which
        // the InvalidateWindow path would leave set.
        if ((flags & RDW_VALIDATE) && !windowRegion && (flags & RDW_FRAME) && !(flags & RDW_ALLCHILDREN))
            ValidateWindow(w, nullptr);
        else
            InvalidateWindow(w, windowRegion, flags);
        if (windowRegion)
            DeleteObject(windowRegion);
    }
    // Immediate painting reaches the children unless RDW_NOCHILDREN is given alone; unlike the
    // descent in InvalidateWindow, WS_CLIPCHILDREN does not stop it.
    bool children = (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN);
    if (flags & RDW_UPDATENOW)
        PaintNow(w, children);
    else if (flags & RDW_ERASENOW)
        EraseTree(w, children);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE);
}

BOOL UpdateWindow(HWND hwnd) {
    // Invalidates nothing: windows in the tree with no pending update get no WM_PAINT.
    return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Always returns a region for the caller to delete, empty when nothing is invalid, unlike
// ClientUpdateInSurface, which may return null.
static HRGN ClientUpdateInClient(Wnd* w) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (!w->update)
        return region;
    RECT client = ClientInWindow(w);
    HRGN clientRegion = CreateRectRgnIndirect(&client);
    CombineRgn(region, w->update, clientRegion, RGN_AND);
    DeleteObject(clientRegion);
    OffsetRgn(region, -client.left, -client.top);
    return region;
}

// Reports the bounding box of the invalid client area without validating it. Asking for an erase
// sends messages, so the window is looked up again before its region is read.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Wnd* w = FindWnd(hwnd);
    if (!w)
        return FALSE;
    if (erase)
        EraseNow(w);
    if (!(w = FindWnd(hwnd)))
        return FALSE;
    HRGN region = ClientUpdateInClient(w);
    RECT box;
    int kind = GetRgnBox(region, &box);
    DeleteObject(region);
    if (rect)
        *rect = kind == NULLREGION ? RECT{0, 0, 0, 0} : box;
    return kind != NULLREGION;
}

int GetUpdateRgn(HWND hwnd, HRGN out, BOOL erase) {
    Wnd* w = FindWnd(hwnd);
    if (!w || !out)
        return ERROR;
    if (erase)
        EraseNow(w);
    if (!(w = FindWnd(hwnd)))
        return ERROR;
    HRGN region = ClientUpdateInClient(w);
    int kind = CombineRgn(out, region, nullptr, RGN_COPY);
    DeleteObject(region);
    return kind;
}

BOOL WdSaveWindowPng(HWND hwnd, const char* path) {
    Wnd* w = FindWnd(hwnd);
    cairo_surface_t* surface = w ? SurfaceOf(w) : nullptr;
    if (!surface || !path)
        return FALSE;
    cairo_surface_flush(surface);
    POINT offset = SurfaceOffset(w);
    int width = w->window.right - w->window.left, height = w->window.bottom - w->window.top;
    if (width <= 0 || height <= 0)
        return FALSE;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(image);
    // The negative offset brings the window's corner to (0,0) of the image, as a child's pixels
    // lie somewhere inside the shared surface. The source operator copies pixels instead of
    // blending them.
    cairo_set_source_surface(cr, surface, -offset.x, -offset.y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(image, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}

BOOL LockWindowUpdate(HWND hwnd) {
    State& s = S();
    if (hwnd) {
        Wnd* w = FindWnd(hwnd);
        // One window at a time can be locked: locking the same one again succeeds, another one
        // fails until the lock is released with a null handle.
        if (!w || (s.locked && s.locked != w))
            return FALSE;
        s.locked = w;
        return TRUE;
    }
    Wnd* was = s.locked;
    s.locked = nullptr;
    // Invalidation went on during the lock but drawing was clipped away, so the whole tree is
    // marked invalid. Painting follows later, since RDW_UPDATENOW is not set.
    if (was)
        RedrawWindow(was->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

// --- Scrolling ---

// Moves the pixels of the visible part of rect by (dx, dy) within the surface; answers what moved
// in (in surface coordinates).
static RectSet MovePixels(Wnd* w, const RECT& surfaceRect, const RECT& surfaceClip, int dx, int dy) {
    // Both source and destination are limited to visible pixels, so that what covers the window is
    // neither dragged along nor overwritten.
    RectSet visible = VisibleRects(w, false, 0);
    RectSet source = visible;
    source.Intersect(surfaceRect);
    RectSet dest = source;
    dest.Offset(dx, dy);
    dest.Intersect(surfaceClip);
    dest.Intersect(visible);
    cairo_surface_t* surface = SurfaceOf(w);
    if (!surface || dest.Empty())
        return dest;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    RECT b = dest.Bounds();
    // Copy the source first: pieces may overlap each other's sources.
    std::vector<unsigned char> copy(static_cast<size_t>(stride) * static_cast<size_t>(height));
    std::memcpy(copy.data(), data, copy.size());
    for (const RECT& piece : dest.Rects()) {
        RECT p;
        RECT limits{0, 0, width, height};
        if (!IntersectRect(&p, &piece, &limits))
            continue;
        for (LONG y = p.top; y < p.bottom; ++y) {
            // Each destination row is read from where it came from: with dy = -10, row 0 takes row
            // 10. Pixels are four bytes wide.
            LONG sy = y - dy, sx = p.left - dx;
            if (sy < 0 || sy >= height || sx < 0 || sx + (p.right - p.left) > width)
                continue;
            std::memcpy(data + y * stride + p.left * 4, copy.data() + sy * stride + sx * 4,
                        static_cast<size_t>(p.right - p.left) * 4);
        }
    }
    // Cairo must be told about pixels changed behind its back, just as the flush above was needed
    // before reading them.
    cairo_surface_mark_dirty(surface);
    MarkDrawn(w, b);
    return dest;
}

// Moves the visible pixels, shifts the pending update region with them, and works out what is left
// to repaint. That remainder goes to updateRegion and updateRect in client coordinates, and its
// region kind is the result. It is added to the window's own update region only with
// SW_INVALIDATE.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, HRGN updateRegion,
                   LPRECT updateRect, UINT flags) {
    Wnd* w = FindWnd(hwnd);
    if (!w) {
        SetLastError(1400);
        return ERROR;
    }
    RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT rc = client, clip = client;
    if (scrollRect)
        IntersectRect(&rc, scrollRect, &client);
    if (clipRect)
        IntersectRect(&clip, clipRect, &client);
    Wnd* top = TopLevelOf(w);
    POINT co = ClientOrigin(w);
    LONG ox = co.x - (top ? top->window.left : 0), oy = co.y - (top ? top->window.top : 0);
    RECT surfaceRc = rc, surfaceClip = clip;
    OffsetRect(&surfaceRc, ox, oy);
    OffsetRect(&surfaceClip, ox, oy);

    // When the window is hidden or locked no pixels move, so the whole scrolled area within the
    // clip counts as invalid.
    RectSet moved =
        IsVisibleAll(w) && !InLocked(w) ? MovePixels(w, surfaceRc, surfaceClip, dx, dy) : RectSet();
    moved.Offset(-ox, -oy);
    // What of the scrolled area did not receive valid pixels must be painted.
    RectSet invalid(rc);
    invalid.Intersect(clip);
    for (const RECT& r : moved.Rects())
        invalid.Subtract(r);

    // The part of the update region inside the scrolled area moves with the pixels.
    if (w->update) {
        RECT rcw = rc;
        OffsetRect(&rcw, w->client.left - w->window.left, w->client.top - w->window.top);
        HRGN inside = CreateRectRgnIndirect(&rcw);
        HRGN moving = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(moving, w->update, inside, RGN_AND);
        // The old position is cut out before the shifted part is added back. Otherwise the area
        // would stay invalid in the old place, while stale pixels moved elsewhere would never be
        // repainted.
        CombineRgn(w->update, w->update, inside, RGN_DIFF);
        OffsetRgn(moving, dx, dy);
        RECT clipw = clip;
        OffsetRect(&clipw, w->client.left - w->window.left, w->client.top - w->window.top);
        HRGN clipRegion = CreateRectRgnIndirect(&clipw);
        CombineRgn(moving, moving, clipRegion, RGN_AND);
        CombineRgn(w->update, w->update, moving, RGN_OR);
        DeleteObject(clipRegion);
        DeleteObject(moving);
        DeleteObject(inside);
    }

    HRGN invalidRegion = invalid.ToRegion();
    if (updateRegion)
        CombineRgn(updateRegion, invalidRegion, nullptr, RGN_COPY);
    if (updateRect) {
        RECT box;
        GetRgnBox(invalidRegion, &box);
        *updateRect = box;
    }
    if (flags & SW_INVALIDATE) {
        HRGN windowRegion = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(windowRegion, invalidRegion, nullptr, RGN_COPY);
        OffsetRgn(windowRegion, w->client.left - w->window.left, w->client.top - w->window.top);
        // RDW_NOCHILDREN keeps this to the window itself; children are moved and invalidated
        // separately under SW_SCROLLCHILDREN.
        InvalidateWindow(w, windowRegion,
                         RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) | RDW_NOCHILDREN);
        DeleteObject(windowRegion);
    }
    int kind = GetRgnBox(invalidRegion, updateRect ? updateRect : &rc);
    DeleteObject(invalidRegion);

    if (flags & SW_SCROLLCHILDREN) {
        std::vector<HWND> list;
        for (Wnd* c : w->children) {
            RECT inter;
            if (!scrollRect || IntersectRect(&inter, &c->window, &rc))
                list.push_back(c->hwnd);
        }
        for (HWND c : list) {
            Wnd* cw = FindWnd(c);
            if (!cw)
                continue;
            // The move itself is done without redrawing, and the child is then invalidated whole
            // by the call after it.
            SetWindowPos(c, nullptr, cw->window.left + dx, cw->window.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            RedrawWindow(c, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
    }
    return kind;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
    // Children move along only when the whole client area scrolls; with a scroll rectangle they
    // stay in place.
    UINT flags = SW_INVALIDATE | SW_ERASE | (scrollRect ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, scrollRect, clipRect, nullptr, nullptr, flags) != ERROR;
}
