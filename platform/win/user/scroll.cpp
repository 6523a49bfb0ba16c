// Scroll bars of windows: their state, drawing and tracking with the mouse.
#include "platform/win/user/window_channel.h"
#include "platform/win/user/window_manager.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/user/draw.h"

#include <algorithm>

namespace wd::user {
namespace {

// Keeps the scroll state of a window's horizontal and vertical bars, draws them and turns mouse
// presses on them into WM_HSCROLL and WM_VSCROLL messages. Drawing and tracking measure a bar with
// the same Geometry, so a press hits what was painted. Every setter of range, page or position
// ends in SetScrollInfo, which clamps, stores, then shows or hides the bar and repaints. Tracking
// runs its own message loop and finds the window again by handle, since a handler may destroy it.
// Bar gives null for anything but SB_HORZ and SB_VERT, so callers deal with SB_CTL and SB_BOTH
// first.
ScrollBarState* Bar(Wnd* w, int bar) {
    if (bar == SB_HORZ)
        return &w->hscroll;
    if (bar == SB_VERT)
        return &w->vscroll;
    return nullptr;
}

// The last position that still shows a full page: a range of 0 to 99 with a page of 10 ends at 90.
// A page of 0 or 1 leaves nMax itself as the end.
int MaxPos(const SCROLLINFO& info) {
    return info.nMax - std::max<int>(static_cast<int>(info.nPage) - 1, 0);
}

// Pixel geometry of a bar along its length.
struct BarGeometry {
    bool vertical;
    RECT rect;    // window coordinates
    int arrow;    // arrow button length
    int thumbPos; // from the bar's start; 0 when there is no thumb
    int thumbSize;
};

// Needs SB_HORZ or SB_VERT, as the state is dereferenced unchecked. An early return leaves
// thumbSize at 0, which callers read as a bar without a thumb; the rectangle and arrows are filled
// in by then.
BarGeometry Geometry(Wnd* w, int bar) {
    BarGeometry g{};
    g.vertical = bar == SB_VERT;
    g.rect = ScrollBarRect(w, bar);
    int length = g.vertical ? g.rect.bottom - g.rect.top : g.rect.right - g.rect.left;
    g.arrow = GetSystemMetrics(g.vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    // A bar too short for both arrows splits its length between them: 20 pixels give two arrows of
    // 10, no track and so no thumb.
    if (length < 2 * g.arrow)
        g.arrow = length / 2;
    const ScrollBarState& state = *Bar(w, bar);
    const SCROLLINFO& info = state.info;
    int pixels = length - 2 * g.arrow;
    if (state.disabledArrows == ESB_DISABLE_BOTH || info.nMin >= info.nMax || pixels <= 0)
        return g;
    int thumb = GetSystemMetrics(g.vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (info.nPage) {
        // The thumb covers the share of the track that the page has in the range: 200 pixels, a
        // page of 10 and a range of 0 to 99 give 20. The product is taken in 64 bits because a
        // large page would overflow an int.
        thumb = static_cast<int>(static_cast<long long>(pixels) * info.nPage / (info.nMax - info.nMin + 1));
        thumb = std::max(thumb, 6);
    }
    if (thumb >= pixels)
        return g;
    int maxPos = MaxPos(info);
    g.thumbSize = thumb;
    g.thumbPos = g.arrow;
    // The start of the thumb travels over the track less the thumb. With a track of 200, a thumb
    // of 20, an arrow of 16 and positions 0 to 90, position 45 gives 16 + 180 * 45 / 90 = 106. The
    // test also keeps the divisor from being zero.
    if (maxPos > info.nMin)
        g.thumbPos += static_cast<int>(static_cast<long long>(pixels - thumb) * (info.nPos - info.nMin) /
                                       (maxPos - info.nMin));
    return g;
}

RECT Along(const BarGeometry& g, int from, int to) {
    RECT r = g.rect;
    if (g.vertical) {
        // The far edge is set first because it is measured from the near edge, which the next line
        // moves.
        r.bottom = r.top + to;
        r.top += from;
    } else {
        r.right = r.left + to;
        r.left += from;
    }
    return r;
}

int LengthOf(const BarGeometry& g) {
    return g.vertical ? g.rect.bottom - g.rect.top : g.rect.right - g.rect.left;
}

// One brush is made on the first call and shared by later draws, so callers must not delete it.
HBRUSH TrackBrush() {
    // The classic track is a checker of the highlight and face colours; this is its average.
    static HBRUSH s_brush = CreateSolidBrush(RGB(233, 231, 227));
    return s_brush;
}

// Paints at once through the window DC instead of waiting for a paint message. A hidden window or
// an empty bar is left alone.
void RedrawBar(Wnd* w, int bar) {
    RECT rect = ScrollBarRect(w, bar);
    if (!IsVisibleAll(w) || IsRectEmpty(&rect))
        return;
    HDC dc = GetWindowDC(w->hwnd);
    if (!dc)
        return;
    DrawScrollBar(w, dc, bar);
    ReleaseDC(w->hwnd, dc);
}

void ShowBar(Wnd* w, int bar, bool show) {
    DWORD flag = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    bool shown = w->style & flag;
    // Stops when nothing changes, as SWP_FRAMECHANGED has the frame worked out again. That sends
    // messages to the window, so callers should look it up again afterwards.
    if (shown == show)
        return;
    if (show)
        w->style |= flag;
    else
        w->style &= ~flag;
    SetWindowPos(w->hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

void DrawScrollBar(Wnd* w, HDC dc, int bar) {
    BarGeometry g = Geometry(w, bar);
    if (IsRectEmpty(&g.rect))
        return;
    int length = LengthOf(g);
    const ScrollBarState& state = *Bar(w, bar);
    // An empty range greys the arrows just as ESB_DISABLE_BOTH does, matching the cases in which
    // TrackScrollBar ignores a press.
    bool disabled = state.disabledArrows == ESB_DISABLE_BOTH || state.info.nMin >= state.info.nMax;
    RECT first = Along(g, 0, g.arrow), second = Along(g, length - g.arrow, length);
    COLORREF arrowColor = GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    WdDrawButtonFace(dc, first, false);
    WdDrawGlyph(dc, first, g.vertical ? WdGlyph::ArrowUp : WdGlyph::ArrowLeft, arrowColor);
    WdDrawButtonFace(dc, second, false);
    WdDrawGlyph(dc, second, g.vertical ? WdGlyph::ArrowDown : WdGlyph::ArrowRight, arrowColor);
    RECT track = Along(g, g.arrow, length - g.arrow);
    // The track is filled over its whole length before the thumb, which is then drawn on top.
    FillRect(dc, &track, TrackBrush());
    if (g.thumbSize)
        WdDrawButtonFace(dc, Along(g, g.thumbPos, g.thumbPos + g.thumbSize), false);
}

// Takes the point of the press in screen coordinates and returns only when the button is up, the
// capture is lost, a quit arrives or the window is gone.
void TrackScrollBar(Wnd* w, int bar, POINT screen) {
    HWND hwnd = w->hwnd;
    BarGeometry g = Geometry(w, bar);
    RECT win = ScreenWindowRect(w);
    auto along = [&](POINT p) {
        return g.vertical ? p.y - win.top - g.rect.top : p.x - win.left - g.rect.left;
    };
    int at = along(screen);
    int length = LengthOf(g);
    UINT message = g.vertical ? WM_VSCROLL : WM_HSCROLL;
    const SCROLLINFO& info = Bar(w, bar)->info;
    if (info.nMin >= info.nMax || Bar(w, bar)->disabledArrows == ESB_DISABLE_BOTH)
        return;
    // The part is settled by the press and stays the same however the mouse moves later.
    enum class Part { LineUp, LineDown, PageUp, PageDown, Thumb } part;
    if (at < g.arrow)
        part = Part::LineUp;
    else if (at >= length - g.arrow)
        part = Part::LineDown;
    else if (g.thumbSize && at >= g.thumbPos && at < g.thumbPos + g.thumbSize)
        part = Part::Thumb;
    else
        part = at < g.thumbPos ? Part::PageUp : Part::PageDown;
    auto code = [&]() -> WPARAM {
        switch (part) {
        case Part::LineUp:
            return SB_LINEUP;
        case Part::LineDown:
            return SB_LINEDOWN;
        case Part::PageUp:
            return SB_PAGEUP;
        default:
            return SB_PAGEDOWN;
        }
    };
    SetCapture(hwnd);
    // How far into the thumb the press fell. Taking it off each later mouse position keeps the
    // thumb from jumping to the pointer.
    int grab = at - g.thumbPos;
    // Starting from the current position means that a click on the thumb without a move reports
    // that same position at the end.
    int trackPos = info.nPos;
    if (part != Part::Thumb)
        Send(w, message, code(), 0);
    uint32_t next = Disp().TimeMs() + 400; // held down, the action repeats
    for (;;) {
        MSG msg;
        // Checked on each round, since a message handled below may have destroyed the window or
        // passed the capture on.
        if (!FindWnd(hwnd) || GetCapture() != hwnd)
            break;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The signed difference stays right when the millisecond count wraps: with next at
            // 0x10 and the clock at 0xFFFFFFF0 it is -32, so not yet due.
            if (part != Part::Thumb && static_cast<int32_t>(Disp().TimeMs() - next) >= 0) {
                if ((w = FindWnd(hwnd)))
                    Send(w, message, code(), 0);
                next = Disp().TimeMs() + 50;
                continue;
            }
            // A thumb drag has nothing to repeat and passes -1; the other parts wait no longer
            // than the time left until the next repeat.
            wd::user::WaitForEvent(
                part == Part::Thumb ? -1 : std::max(0, static_cast<int>(next - Disp().TimeMs())));
            continue;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
            break;
        }
        if (msg.message == WM_MOUSEMOVE && part == Part::Thumb && (w = FindWnd(hwnd))) {
            // Measured afresh on each move, because the window may have changed its range or page
            // in answer to the last message.
            g = Geometry(w, bar);
            const SCROLLINFO& now = Bar(w, bar)->info;
            int pixels = length - 2 * g.arrow - g.thumbSize;
            int offset = std::clamp(along(msg.pt) - grab - g.arrow, 0, std::max(pixels, 0));
            int maxPos = MaxPos(now);
            // The reverse of the sum in Geometry: an offset of 90 in 180 free pixels over
            // positions 0 to 90 gives 45.
            int pos = pixels > 0 ? now.nMin + static_cast<int>(static_cast<long long>(offset) *
                                                               (maxPos - now.nMin) / pixels)
                                 : now.nMin;
            if (pos != trackPos) {
                trackPos = pos;
                // The message carries just 16 bits of the position, so 70000 would arrive as 4464;
                // a window with a long range reads the full value from nTrackPos.
                Bar(w, bar)->info.nTrackPos = pos;
                Send(w, message, MAKEWPARAM(SB_THUMBTRACK, static_cast<unsigned>(pos)), 0);
            }
            continue;
        }
        // Other mouse messages are swallowed, so no window acts on them during the drag.
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!(w = FindWnd(hwnd)))
        return;
    // Tracking never writes nPos. The window does that itself, through SetScrollInfo or
    // SetScrollPos, when it handles these messages.
    if (part == Part::Thumb)
        Send(w, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(trackPos)), 0);
    if ((w = FindWnd(hwnd)))
        Send(w, message, SB_ENDSCROLL, 0);
}

} // namespace wd::user

using namespace wd::user;

// Changes just the fields named in fMask and returns the position after clamping, which may differ
// from the one asked for.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(
            SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    Wnd* w = FindWnd(hwnd);
    ScrollBarState* state = w ? Bar(w, bar) : nullptr;
    if (!state)
        return 0;
    SCROLLINFO& s = state->info;
    if (info->fMask & SIF_RANGE) {
        s.nMin = info->nMin;
        // A maximum below the minimum is raised to it, so nMax >= nMin holds for the sums that
        // follow.
        s.nMax = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        s.nPage = info->nPage;
    if (s.nPage > static_cast<UINT>(s.nMax - s.nMin + 1))
        s.nPage = static_cast<UINT>(s.nMax - s.nMin + 1);
    if (info->fMask & SIF_POS)
        s.nPos = info->nPos;
    // Done even when only the range or page changed: with 0 to 99 and a page of 10, a position of
    // 95 becomes 90.
    s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, MaxPos(s)));
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        // A bar with nothing to scroll goes away (or stays disabled when asked to).
        bool needed = s.nMin < s.nMax && s.nPage <= static_cast<UINT>(s.nMax - s.nMin);
        // A page as large as the range needs no bar: 0 to 9 with a page of 10 shows everything,
        // with a page of 9 it does not.
        if (info->fMask & SIF_DISABLENOSCROLL) {
            state->disabledArrows = needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
            ShowBar(w, bar, true);
        } else {
            ShowBar(w, bar, needed);
        }
    }
    // Looked up again because ShowBar may have run the window's own code.
    if (redraw && (w = FindWnd(hwnd)))
        RedrawBar(w, bar);
    return s.nPos;
}

// Fills in only the fields that fMask asks for and leaves the rest of the caller's structure as it
// was.
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
    Wnd* w = FindWnd(hwnd);
    ScrollBarState* state = w ? Bar(w, bar) : nullptr;
    if (!state)
        return FALSE;
    const SCROLLINFO& s = state->info;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.nMin;
        info->nMax = s.nMax;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s.nPage;
    if (info->fMask & SIF_POS)
        info->nPos = s.nPos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s.nTrackPos;
    return TRUE;
}

// The old position is read before the new one is set; it is 0 when there is no such bar.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    SCROLLINFO old{sizeof old, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &old);
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

// Going through SetScrollInfo, a range of 0 to 0 also hides the bar, and a position outside the
// new range is pulled into it.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    BOOL ok = GetScrollInfo(hwnd, bar, &info);
    if (minPos)
        *minPos = info.nMin;
    if (maxPos)
        *maxPos = info.nMax;
    return ok;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Wnd* w = FindWnd(hwnd);
    if (!w)
        return FALSE;
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    if (bar == SB_BOTH) {
        DWORD both = WS_HSCROLL | WS_VSCROLL;
        DWORD want = show ? both : 0;
        // Both bits change in one step, so the frame is worked out once rather than once per bar.
        if ((w->style & both) == want)
            return TRUE;
        w->style = (w->style & ~both) | want;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return TRUE;
    }
    ShowBar(w, bar, show);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    Wnd* w = FindWnd(hwnd);
    if (!w)
        return FALSE;
    if (bar == SB_CTL)
        return SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0) != 0;
    // The loop serves SB_BOTH as well as a single bar. Only the stored flags and the painting
    // change; the bar keeps its place in the frame.
    for (int b : {SB_HORZ, SB_VERT})
        if (bar == SB_BOTH || static_cast<int>(bar) == b) {
            Bar(w, b)->disabledArrows = arrows;
            RedrawBar(w, b);
        }
    return TRUE;
}
