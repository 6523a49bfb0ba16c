// The non-client area: its layout, hit testing and drawing (frame, caption and its buttons,
// menu-bar hook, client edge, scroll bars).
#include "platform/win/user/window_manager.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/user/draw.h"

#include <algorithm>
#include <cstdio>

namespace wd::user {
namespace {

// The address of a temporary rectangle, for calls that take a pointer.
const RECT* Ptr(const RECT& r) {
    // The temporary lives until the end of the full expression that contains the call, so the
    // pointer may be passed on as an argument but not kept in a variable.
    return &r;
}

// WS_DLGFRAME without WS_BORDER cancels the sizing frame, while both together (WS_CAPTION) keep
// it. WS_EX_DLGMODALFRAME overrides it in either case.
bool HasThickFrame(DWORD style, DWORD exStyle) {
    return (style & WS_THICKFRAME) && !((style & (WS_DLGFRAME | WS_BORDER)) == WS_DLGFRAME) &&
           !(exStyle & WS_EX_DLGMODALFRAME);
}

bool HasDlgFrame(DWORD style, DWORD exStyle) {
    return (exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_THICKFRAME));
}

// A window that is neither child nor popup is an overlapped one, and it gets a border even if it
// did not ask for WS_BORDER.
bool HasThinFrame(DWORD style) {
    return (style & WS_BORDER) || !(style & (WS_CHILD | WS_POPUP));
}

// The order of the tests matters: a captioned window has the WS_BORDER bit too, so testing for the
// thin frame first would give 1 to sizable windows and dialogs. The results are 4, 3, 1 or 0. The
// horizontal metric serves for both directions, which holds as long as the SM_CX and SM_CY values
// are equal.
int FrameWidth(DWORD style, DWORD exStyle) {
    if (HasThickFrame(style, exStyle))
        return GetSystemMetrics(SM_CXFRAME);
    if (HasDlgFrame(style, exStyle))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (HasThinFrame(style))
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

int CaptionHeight(DWORD style, DWORD exStyle) {
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both have to be compared; a plain test
    // for nonzero would give a caption to a window that only has a border. The height returned
    // includes the line below the caption.
    if ((style & WS_CAPTION) != WS_CAPTION)
        return 0;
    return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// Every part of the non-client area, in window coordinates.
struct NcLayout {
    // Width of the frame on each of the four sides. A part the window lacks keeps its empty
    // rectangle, and the drawing code takes an empty rectangle to mean "not there".
    int frame = 0;
    RECT caption{}; // without the line below it
    RECT closeButton{}, maxButton{}, minButton{}, sysIcon{};
    RECT menuBar{};
    RECT clientEdge{}; // outside of the sunken edge
    RECT vscroll{}, hscroll{}, sizeBox{};
    RECT client{};
};

// Works from the outside in: r is what is left of the window, and each part takes its strip from
// it in the order frame, caption, menu bar, client edge, scroll bars. The remainder is the client
// area. A 300 by 200 WS_OVERLAPPEDWINDOW without a menu has a frame of 4, its caption at
// (4,4)-(296,22), the line below that, and its client area at (4,23)-(296,196). Hit testing and
// drawing both start from this result, so they agree on where things are.
NcLayout Layout(Wnd* w) {
    NcLayout l;
    RECT r{0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top};
    l.frame = FrameWidth(w->style, w->exStyle);
    InflateRect(&r, -l.frame, -l.frame);
    int caption = CaptionHeight(w->style, w->exStyle);
    if (caption) {
        l.caption = RECT{r.left, r.top, r.right, r.top + caption - 1};
        r.top += caption;
        if (w->style & WS_SYSMENU) {
            // Tool windows (floating palettes) have the small caption and small buttons.
            bool tool = w->exStyle & WS_EX_TOOLWINDOW;
            int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
            int bh = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE) - 4;
            LONG top = l.caption.top + (l.caption.bottom - l.caption.top - bh) / 2;
            // Buttons are placed from the right edge leftwards, centred in the caption's height.
            // In the 300-pixel example they are 16 by 14: close at 278 to 294, maximize at 260 to
            // 276, minimize at 244 to 260, with no gap between the last two.
            l.closeButton = RECT{l.caption.right - 2 - bw, top, l.caption.right - 2, top + bh};
            // Either style brings both buttons; the one whose style is missing is drawn grey by
            // DrawCaption. So maxButton and minButton are both empty or both set, and testing one
            // is enough.
            if (w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) {
                l.maxButton = RECT{l.closeButton.left - 2 - bw, top, l.closeButton.left - 2, top + bh};
                l.minButton = RECT{l.maxButton.left - bw, top, l.maxButton.left, top + bh};
            }
            if (!(w->exStyle & WS_EX_TOOLWINDOW))
                l.sysIcon =
                    RECT{l.caption.left + 2, l.caption.top + 1, l.caption.left + 18, l.caption.top + 17};
        }
    }
    if (HasMenuBar(w)) {
        int height = MenuBarHeight(w);
        l.menuBar = RECT{r.left, r.top, r.right, r.top + height};
        r.top += height;
    }
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        l.clientEdge = r;
        int e = GetSystemMetrics(SM_CXEDGE);
        InflateRect(&r, -e, -e);
    }
    if (w->style & WS_VSCROLL) {
        int sw = GetSystemMetrics(SM_CXVSCROLL);
        // A bar that does not fit is left out, and the client area keeps the space.
        if (r.right - r.left >= sw) {
            l.vscroll = RECT{r.right - sw, r.top, r.right, r.bottom};
            r.right -= sw;
        }
    }
    if (w->style & WS_HSCROLL) {
        int sh = GetSystemMetrics(SM_CYHSCROLL);
        if (r.bottom - r.top >= sh) {
            l.hscroll = RECT{r.left, r.bottom - sh, r.right, r.bottom};
            r.bottom -= sh;
            // With both bars present, the vertical one ends where the horizontal one starts, and
            // the square left in the corner becomes the size box. This needs the vertical bar to
            // be laid out first.
            if (!IsRectEmpty(&l.vscroll)) {
                l.vscroll.bottom = l.hscroll.top;
                l.sizeBox = RECT{l.vscroll.left, l.hscroll.top, l.vscroll.right, l.hscroll.bottom};
            }
        }
    }
    // A window smaller than its frame and caption would give an inverted rectangle; this makes it
    // empty instead.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    // A minimized window has a client area of no size, placed at the corner where it would begin.
    if (w->style & WS_MINIMIZE)
        r = RECT{r.left, r.top, r.left, r.top};
    l.client = r;
    return l;
}

HBRUSH Brush(int color) {
    return GetSysColorBrush(color);
}

void Fill(HDC dc, const RECT& r, int color) {
    FillRect(dc, &r, Brush(color));
}

HFONT CaptionFont() {
    // Made once, at the first caption drawn, and kept from then on; callers select it but must not
    // delete it. The negative height asks for a character height of 11 pixels rather than a cell
    // height.
    static HFONT s_font = [] {
        LOGFONTA font{};
        font.lfHeight = -11;
        font.lfWeight = 700;
        font.lfCharSet = 0;
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "DejaVu Sans");
        return CreateFontIndirectA(&font);
    }();
    return s_font;
}

void DrawCaption(Wnd* w, HDC dc, const NcLayout& l) {
    bool active = w->ncActive;
    Fill(dc, l.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // The line below the caption, which Layout leaves out of the caption rectangle but counts in
    // the caption height.
    Fill(dc, RECT{l.caption.left, l.caption.bottom, l.caption.right, l.caption.bottom + 1}, COLOR_3DFACE);
    // textRight moves left as buttons are found, so the title ends 2 pixels before the leftmost
    // one. With the 300-pixel example the text runs from 24, after the icon, to 242.
    LONG textRight = l.caption.right - 2;
    if (!IsRectEmpty(&l.closeButton)) {
        WdDrawButtonFace(dc, l.closeButton, false);
        WdDrawGlyph(dc, l.closeButton, WdGlyph::Close, GetSysColor(COLOR_BTNTEXT));
        textRight = l.closeButton.left - 2;
    }
    if (!IsRectEmpty(&l.maxButton)) {
        bool enabled = w->style & WS_MAXIMIZEBOX;
        WdDrawButtonFace(dc, l.maxButton, false);
        WdDrawGlyph(dc, l.maxButton, (w->style & WS_MAXIMIZE) ? WdGlyph::Restore : WdGlyph::Maximize,
                    GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        WdDrawButtonFace(dc, l.minButton, false);
        enabled = w->style & WS_MINIMIZEBOX;
        WdDrawGlyph(dc, l.minButton, (w->style & WS_MINIMIZE) ? WdGlyph::Restore : WdGlyph::Minimize,
                    GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        textRight = l.minButton.left - 2;
    }
    RECT text{l.caption.left + 4, l.caption.top, textRight, l.caption.bottom};
    if (!IsRectEmpty(&l.sysIcon)) {
        // The window's small icon, else its class's, else the application's.
        HICON icon = w->iconSmall ? w->iconSmall : w->icon;
        if (!icon && w->cls)
            icon = w->cls->iconSmall ? w->cls->iconSmall : w->cls->icon;
        if (!icon)
            icon = LoadIconA(nullptr, IDI_APPLICATION);
        DrawIconEx(dc, l.sysIcon.left, l.sysIcon.top, icon, 16, 16, 0, nullptr, DI_NORMAL);
        text.left = l.sysIcon.right + 2;
    }
    if (!w->text.empty() && text.right > text.left) {
        HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        SetBkMode(dc, TRANSPARENT);
        // DT_NOPREFIX keeps an ampersand in a title as a plain character, and a title too long for
        // the space ends in an ellipsis.
        DrawTextA(dc, w->text.c_str(), static_cast<int>(w->text.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT);
        SelectObject(dc, oldFont);
    }
}

void DrawFrame(Wnd* w, HDC dc, const NcLayout& l) {
    RECT r{0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top};
    if (HasThickFrame(w->style, w->exStyle) || HasDlgFrame(w->style, w->exStyle)) {
        // The raised edge takes 2 pixels and BF_ADJUST moves r inside it. The rest of the frame is
        // then filled with one-pixel rings: two for a sizing frame of 4, one for a dialog frame of
        // 3.
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        int rest = l.frame - 2;
        int color = HasThickFrame(w->style, w->exStyle)
                        ? (w->ncActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                        : COLOR_3DFACE;
        for (int i = 0; i < rest; ++i) {
            FrameRect(dc, &r, Brush(color));
            InflateRect(&r, -1, -1);
        }
    } else if (l.frame) {
        FrameRect(dc, &r, Brush(COLOR_WINDOWFRAME));
    }
}

} // namespace

// In Win32 the menu argument of a child window is its control id, so a nonzero value there does
// not mean a menu bar.
bool HasMenuBar(const Wnd* w) {
    return w->menu && !(w->style & WS_CHILD) && IsTopLevel(w);
}

int MenuBarHeight(Wnd* w) {
    const WdMenuBarHooks& hooks = S().menuBar;
    // The hook is told the width inside the frame and may answer with a taller bar, for instance
    // for a menu that wraps. Zero or less falls back to the standard 19. Layout calls this
    // function, so a hook that needs the layout of the same window would recurse.
    if (hooks.height) {
        int width = w->window.right - w->window.left - 2 * FrameWidth(w->style, w->exStyle);
        int h = hooks.height(w->hwnd, w->menu, width);
        if (h > 0)
            return h;
    }
    return GetSystemMetrics(SM_CYMENU);
}

// The reverse of Layout: grows a client rectangle to the window around it. For
// WS_OVERLAPPEDWINDOW, (0,0)-(292,173) becomes (-4,-23)-(296,177), which is 300 by 200. Scroll
// bars are not counted, and a menu counts as one standard row whatever the hook would say.
void AdjustRectForStyle(RECT& rect, DWORD style, DWORD exStyle, bool menu) {
    int frame = FrameWidth(style, exStyle);
    InflateRect(&rect, frame, frame);
    rect.top -= CaptionHeight(style, exStyle);
    if (menu)
        rect.top -= GetSystemMetrics(SM_CYMENU);
    if (exStyle & WS_EX_CLIENTEDGE)
        InflateRect(&rect, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
}

// Takes a window rectangle in rect and replaces it with the client rectangle, in the same
// coordinates: (100,50)-(400,250) becomes (104,73)-(396,246) for the example in Layout.
void CalcClientRect(Wnd* w, RECT& rect) {
    NcLayout l = Layout(w);
    RECT client = l.client;
    // The layout is of the current size; place it in rect, which may be a new size.
    LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    LONG oldWidth = w->window.right - w->window.left, oldHeight = w->window.bottom - w->window.top;
    if (width != oldWidth || height != oldHeight) {
        // Layout reads the size from the window itself, so the new size is put there for the one
        // call and the old rectangle is restored afterwards. A menu height hook that runs
        // meanwhile sees the new size, at position 0,0.
        RECT saved = w->window;
        w->window = RECT{0, 0, width, height};
        l = Layout(w);
        w->window = saved;
        client = l.client;
    }
    OffsetRect(&client, rect.left, rect.top);
    rect = client;
}

RECT ScrollBarRect(Wnd* w, int bar) {
    NcLayout l = Layout(w);
    // A value other than SB_VERT means the horizontal bar. The rectangle is in window coordinates,
    // and empty if the bar is absent or did not fit.
    return bar == SB_VERT ? l.vscroll : l.hscroll;
}

// Takes a point in screen coordinates and tests it against the same layout that is drawn. The
// order carries meaning: the frame is settled before the parts inside it, and the buttons and icon
// come before the caption they lie in.
LRESULT NcHitTest(Wnd* w, POINT screen) {
    RECT win = ScreenWindowRect(w);
    if (!PtInRect(&win, screen))
        return HTNOWHERE;
    if (w->style & WS_MINIMIZE)
        return HTCAPTION;
    POINT p{screen.x - win.left, screen.y - win.top};
    NcLayout l = Layout(w);
    if (PtInRect(&l.client, p))
        return HTCLIENT;
    RECT inner{l.frame, l.frame, win.right - win.left - l.frame, win.bottom - win.top - l.frame};
    if (!PtInRect(&inner, p)) {
        // Only a sizing frame gives resize codes, and not while the window is maximized.
        if (!HasThickFrame(w->style, w->exStyle) || (w->style & WS_MAXIMIZE))
            return HTBORDER;
        // The corners reach further along the sides than the frame is thick, so that they are
        // easier to grab: 19 + 4 = 23 pixels. On a 300-pixel window a point at (10,2) is HTTOPLEFT
        // and one at (150,2) is HTTOP. If the window is so small that both corners claim the
        // point, left and top win.
        int corner = GetSystemMetrics(SM_CYCAPTION) + l.frame;
        LONG width = win.right - win.left, height = win.bottom - win.top;
        bool left = p.x < corner, right = p.x >= width - corner;
        bool top = p.y < corner, bottom = p.y >= height - corner;
        if (p.y < l.frame)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (p.y >= height - l.frame)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (p.x < l.frame)
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (PtInRect(&l.closeButton, p))
        return HTCLOSE;
    if (PtInRect(&l.maxButton, p))
        return HTMAXBUTTON;
    if (PtInRect(&l.minButton, p))
        return HTMINBUTTON;
    if (PtInRect(&l.sysIcon, p))
        return HTSYSMENU;
    RECT captionArea = l.caption;
    captionArea.bottom += 1;
    if (PtInRect(&captionArea, p))
        return HTCAPTION;
    if (PtInRect(&l.menuBar, p))
        return HTMENU;
    if (PtInRect(&l.vscroll, p))
        return HTVSCROLL;
    if (PtInRect(&l.hscroll, p))
        return HTHSCROLL;
    if (PtInRect(&l.sizeBox, p))
        return HasThickFrame(w->style, w->exStyle) ? HTSIZE : HTBORDER;
    // What remains is mostly the sunken client edge, which has no code of its own.
    return HTBORDER;
}

void DrawNonClient(Wnd* w, HRGN screenRegion, unsigned parts) {
    // Cleared before drawing, and only by a full paint, since a partial one leaves the other parts
    // still owed. RedrawNonClient draws nothing while this flag is set.
    if (parts == kNcAll)
        w->ncPaintNeeded = false;
    NcLayout l = Layout(w);
    if (EqualRect(&l.client,
                  Ptr(RECT{0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top})))
        return; // no non-client area
    // A window DC that leaves the client area alone and, for a WM_NCPAINT, keeps to the part of
    // the frame that it carries (in screen coordinates; 1 or an empty region: all of it).
    POINT offset = SurfaceOffset(w);
    RECT client = l.client;
    OffsetRect(&client, offset.x, offset.y);
    HRGN clientRegion = CreateRectRgnIndirect(&client);
    RECT box;
    HRGN clip = nullptr;
    // The value 1 stands for the whole frame and is not a handle, so it must be ruled out before
    // GetRgnBox gets to see it.
    if (reinterpret_cast<INT_PTR>(screenRegion) > 1 && GetRgnBox(screenRegion, &box) != NULLREGION) {
        clip = CreateRectRgn(0, 0, 0, 0);
        // The region belongs to the caller, so the moving and cutting below is done on a copy.
        CombineRgn(clip, screenRegion, nullptr, RGN_COPY);
        RECT screen = ScreenWindowRect(w);
        // From screen to surface coordinates: off with the window's screen origin, on with its
        // offset in the surface. The client area is already in surface coordinates and can then be
        // cut out.
        OffsetRgn(clip, offset.x - screen.left, offset.y - screen.top);
        CombineRgn(clip, clip, clientRegion, RGN_DIFF);
    }
    // clip is the area that may be drawn, with the client area already removed; clientRegion on
    // its own is the area to keep out of. clip has to outlive this call because wanted tests
    // against it, and it is deleted on both ways out below.
    HDC dc = clip ? MakeDC(w, true, 0, clip, true) : MakeDC(w, true, 0, clientRegion, false);
    DeleteObject(clientRegion);
    // Whether a part, in window coordinates, has pixels to draw.
    auto wanted = [&](unsigned part, const RECT& r) {
        if (!(parts & part) || IsRectEmpty(&r))
            return false;
        RECT s = r;
        OffsetRect(&s, offset.x, offset.y);
        return !clip || RectInRegion(clip, &s);
    };
    if (!dc) {
        if (clip)
            DeleteObject(clip);
        return;
    }
    // The frame is drawn without asking wanted; the clipping of the DC holds it to the requested
    // region.
    if (parts & kNcFrame)
        DrawFrame(w, dc, l);
    RECT captionArea = l.caption;
    // Without a caption this gives a rectangle of height 1 but width 0, which still counts as
    // empty, so no caption is drawn.
    captionArea.bottom += 1; // with the line below it
    if (wanted(kNcCaption, captionArea))
        DrawCaption(w, dc, l);
    if (wanted(kNcMenuBar, l.menuBar)) {
        const WdMenuBarHooks& hooks = S().menuBar;
        if (hooks.draw)
            hooks.draw(w->hwnd, w->menu, dc, l.menuBar);
        else
            Fill(dc, l.menuBar, COLOR_MENU);
    }
    // The client edge, scroll bars and size box are drawn in a full paint only; a call for single
    // parts leaves them as they are.
    if (parts == kNcAll) {
        if (!IsRectEmpty(&l.clientEdge)) {
            RECT edge = l.clientEdge;
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
        }
        if (!IsRectEmpty(&l.vscroll))
            DrawScrollBar(w, dc, SB_VERT);
        if (!IsRectEmpty(&l.hscroll))
            DrawScrollBar(w, dc, SB_HORZ);
        if (!IsRectEmpty(&l.sizeBox))
            Fill(dc, l.sizeBox, COLOR_3DFACE);
    }
    if (clip)
        DeleteObject(clip);
    ReleaseDC(w->hwnd, dc);
}

void InvalidateMenuBar(Wnd* w) {
    RECT bar = Layout(w).menuBar;
    HRGN region = CreateRectRgnIndirect(&bar);
    InvalidateWindow(w, region, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    DeleteObject(region);
}

void RedrawNonClient(Wnd* w, unsigned parts) {
    // If a full paint of the frame is still due it will cover these parts too, so drawing them now
    // would be wasted.
    if (!w->ncPaintNeeded && IsVisibleAll(w))
        DrawNonClient(w, nullptr, parts);
}

// Which caption button is at a point, as a hit-test code; draws it pushed or not.
void DrawCaptionButton(Wnd* w, int hit, bool pushed) {
    NcLayout l = Layout(w);
    // A code other than HTCLOSE and HTMAXBUTTON is taken as the minimize button, so callers should
    // pass only the three button codes.
    RECT r = hit == HTCLOSE ? l.closeButton : hit == HTMAXBUTTON ? l.maxButton : l.minButton;
    if (IsRectEmpty(&r))
        return;
    // A window DC has its origin at the window's corner, so the layout's rectangles can be used as
    // they are.
    HDC dc = GetWindowDC(w->hwnd);
    if (!dc)
        return;
    WdDrawButtonFace(dc, r, pushed);
    WdGlyph glyph = hit == HTCLOSE       ? WdGlyph::Close
                    : hit == HTMINBUTTON ? ((w->style & WS_MINIMIZE) ? WdGlyph::Restore : WdGlyph::Minimize)
                                         : ((w->style & WS_MAXIMIZE) ? WdGlyph::Restore : WdGlyph::Maximize);
    // Only the glyph moves, down and right by one pixel; the button face keeps its place.
    if (pushed)
        OffsetRect(&r, 1, 1);
    WdDrawGlyph(dc, r, glyph, GetSysColor(COLOR_BTNTEXT));
    ReleaseDC(w->hwnd, dc);
}

HCURSOR CursorForHit(Wnd* w, int hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return LoadCursorA(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
        return LoadCursorA(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTSIZE:
        return LoadCursorA(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return LoadCursorA(nullptr, IDC_SIZENESW);
    // The class's cursor, which can be null; a caller has to be ready for that.
    case HTCLIENT:
        return w->cls ? w->cls->cursor : nullptr;
    default:
        return LoadCursorA(nullptr, IDC_ARROW);
    }
}

} // namespace wd::user

using namespace wd::user;

// Draws up to two nested one-pixel borders, the outer and then the inner, and shrinks r after each
// so that the next lies inside it. BF_MIDDLE fills what is left.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    if (!dc || !rect)
        return FALSE;
    RECT r = *rect;
    auto line = [&](int color, bool topLeft) {
        HBRUSH brush = GetSysColorBrush(color);
        if (topLeft) {
            if (flags & BF_TOP)
                FillRect(dc, Ptr(RECT{r.left, r.top, r.right, r.top + 1}), brush);
            if (flags & BF_LEFT)
                FillRect(dc, Ptr(RECT{r.left, r.top, r.left + 1, r.bottom}), brush);
        } else {
            if (flags & BF_BOTTOM)
                FillRect(dc, Ptr(RECT{r.left, r.bottom - 1, r.right, r.bottom}), brush);
            if (flags & BF_RIGHT)
                FillRect(dc, Ptr(RECT{r.right - 1, r.top, r.right, r.bottom}), brush);
        }
    };
    // Only sides that were drawn move in, so with BF_TOP alone the left, right and bottom stay
    // where they are.
    auto shrink = [&]() {
        if (flags & BF_LEFT)
            r.left++;
        if (flags & BF_TOP)
            r.top++;
        if (flags & BF_RIGHT)
            r.right--;
        if (flags & BF_BOTTOM)
            r.bottom--;
    };
    bool mono = flags & BF_MONO, flat = flags & BF_FLAT;
    if (edge & BDR_OUTER) {
        if (mono) {
            line(COLOR_WINDOWFRAME, true), line(COLOR_WINDOWFRAME, false);
        } else if (flat) {
            line(COLOR_3DSHADOW, true), line(COLOR_3DSHADOW, false);
        } else if (edge & BDR_RAISEDOUTER) {
            // Bottom and right first so that the top-left colour wins the shared corners.
            line(COLOR_3DDKSHADOW, false), line(COLOR_3DLIGHT, true);
        } else {
            line(COLOR_3DHILIGHT, false), line(COLOR_3DSHADOW, true);
        }
        shrink();
    }
    if (edge & BDR_INNER) {
        if (mono || flat) {
            line(flat ? COLOR_3DFACE : COLOR_WINDOW, true), line(flat ? COLOR_3DFACE : COLOR_WINDOW, false);
        } else if (edge & BDR_RAISEDINNER) {
            line(COLOR_3DSHADOW, false), line(COLOR_3DHILIGHT, true);
        } else {
            line(COLOR_3DLIGHT, false), line(COLOR_3DDKSHADOW, true);
        }
        shrink();
    }
    if (flags & BF_MIDDLE)
        FillRect(dc, &r, GetSysColorBrush(mono ? COLOR_WINDOW : COLOR_3DFACE));
    // Hands back the space inside the edge: EDGE_RAISED with BF_RECT turns (0,0)-(100,50) into
    // (2,2)-(98,48). Without this flag the caller's rectangle is untouched.
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

void WdDrawButtonFace(HDC dc, const RECT& rect, bool pushed) {
    // BF_ADJUST changes the copy only, so a caller can centre its glyph in the full button
    // afterwards.
    RECT r = rect;
    DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
}

TEXTMETRICA WdFontMetrics(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    // Zeroed first, so that a failed query gives metrics of 0 rather than leftover memory. The old
    // font goes back into the DC before it is released.
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return tm;
}

void WdDrawGlyph(HDC dc, const RECT& rect, WdGlyph glyph, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    // Glyphs have a fixed size around the centre and do not scale with rect. For the close button
    // at (278,6)-(294,20) the centre is (286,13).
    LONG cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    auto box = [&](LONG l, LONG t, LONG r, LONG b) { FillRect(dc, Ptr(RECT{l, t, r, b}), brush); };
    switch (glyph) {
    case WdGlyph::Close:
        // Two diagonals of seven rows, each step 2 pixels wide; they meet in the fourth row, where
        // both boxes cover cx - 1 and cx.
        for (int i = 0; i < 7; ++i) {
            box(cx - 4 + i, cy - 3 + i, cx - 2 + i, cy - 2 + i);
            box(cx + 2 - i, cy - 3 + i, cx + 4 - i, cy - 2 + i);
        }
        break;
    case WdGlyph::Maximize:
        box(cx - 5, cy - 5, cx + 4, cy - 3);
        box(cx - 5, cy - 3, cx - 4, cy + 4);
        box(cx + 3, cy - 3, cx + 4, cy + 4);
        box(cx - 5, cy + 3, cx + 4, cy + 4);
        break;
    case WdGlyph::Restore:
        // The first two boxes are the visible top and right side of the window behind; the other
        // four outline the one in front.
        box(cx - 2, cy - 5, cx + 4, cy - 3);
        box(cx + 3, cy - 3, cx + 4, cy + 1);
        box(cx - 5, cy - 2, cx + 1, cy);
        box(cx - 5, cy, cx - 4, cy + 4);
        box(cx, cy, cx + 1, cy + 4);
        box(cx - 5, cy + 3, cx + 1, cy + 4);
        break;
    case WdGlyph::Minimize:
        box(cx - 4, cy + 2, cx + 2, cy + 4);
        break;
    case WdGlyph::ArrowUp:
    case WdGlyph::ArrowDown:
        // Rows of 1, 3, 5 and 7 pixels, starting from the tip: an up arrow begins at cy - 2 and
        // grows downwards, a down arrow begins at cy + 1 and grows upwards. The left and right
        // arrows do the same with columns.
        for (int i = 0; i < 4; ++i) {
            LONG y = glyph == WdGlyph::ArrowUp ? cy - 2 + i : cy + 1 - i;
            box(cx - i, y, cx + i + 1, y + 1);
        }
        break;
    case WdGlyph::ArrowLeft:
    case WdGlyph::ArrowRight:
        for (int i = 0; i < 4; ++i) {
            LONG x = glyph == WdGlyph::ArrowLeft ? cx - 2 + i : cx + 1 - i;
            box(x, cy - i, x + 1, cy + i + 1);
        }
        break;
    }
    DeleteObject(brush);
}
