// The scroll-bar control: arrows, track and thumb; it tells its parent what the user asked for
// (WM_HSCROLL/WM_VSCROLL with the control as lParam) and moves only when the parent sets it.
#include "platform/win/controls/control_base.h"

#include <algorithm>

namespace wd::controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

class ScrollBar final : public ControlBase {
public:
    using ControlBase::ControlBase;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };
    struct Geometry {
        int length;     // along the bar
        int arrow;      // size of each arrow
        int thumbStart; // from the start of the bar
        int thumbSize;
    };

    bool Vertical() const { return (Style() & SBS_VERT) != 0; }
    bool SizeBox() const { return (Style() & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }
    int MaxPos() const { return m_info.nMax - std::max<int>(static_cast<int>(m_info.nPage) - 1, 0); }
    Geometry Measure() const;
    RECT PartRect(Part part) const;
    Part PartAt(POINT p) const;
    int Along(POINT p) const { return Vertical() ? p.y : p.x; }
    void Send(WORD code, int pos = 0) const;
    void Act(Part part) const;
    int SetInfo(const SCROLLINFO& info, bool redraw);
    void Paint(HDC dc) override;

    SCROLLINFO m_info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    UINT m_disabledArrows = 0;
    Part m_pressed = Part::None; // the part the button went down on
    bool m_over = false;         // the pointer is still over it
    int m_dragOffset = 0;        // where in the thumb it was taken
    int m_trackPos = 0;
};

ScrollBar::Geometry ScrollBar::Measure() const {
    RECT r;
    GetClientRect(m_hwnd, &r);
    Geometry g{};
    g.length = Vertical() ? r.bottom : r.right;
    int thickness = Vertical() ? r.right : r.bottom;
    g.arrow = std::min(thickness, g.length / 2);
    int track = std::max(0, g.length - 2 * g.arrow);
    int range = m_info.nMax - m_info.nMin + 1;
    int minThumb = std::min(track, std::max(8, g.arrow / 2));
    g.thumbSize = m_info.nPage
                      ? std::clamp(MulDiv(track, static_cast<int>(m_info.nPage), range), minThumb, track)
                      : std::min(track, g.arrow);
    int span = MaxPos() - m_info.nMin;
    int pos = m_pressed == Part::Thumb ? m_trackPos : m_info.nPos;
    g.thumbStart = g.arrow + (span > 0 ? MulDiv(track - g.thumbSize, pos - m_info.nMin, span) : 0);
    // No thumb when there is nothing to scroll or no room for one.
    if (track < 8 || span <= 0)
        g.thumbSize = 0;
    return g;
}

RECT ScrollBar::PartRect(Part part) const {
    RECT r;
    GetClientRect(m_hwnd, &r);
    Geometry g = Measure();
    int from = 0, to = 0;
    switch (part) {
    case Part::LineUp:
        from = 0, to = g.arrow;
        break;
    case Part::PageUp:
        from = g.arrow, to = g.thumbStart;
        break;
    case Part::Thumb:
        from = g.thumbStart, to = g.thumbStart + g.thumbSize;
        break;
    case Part::PageDown:
        from = g.thumbStart + g.thumbSize, to = g.length - g.arrow;
        break;
    case Part::LineDown:
        from = g.length - g.arrow, to = g.length;
        break;
    case Part::None:
        return RECT{0, 0, 0, 0};
    }
    if (Vertical())
        return RECT{0, from, r.right, to};
    return RECT{from, 0, to, r.bottom};
}

ScrollBar::Part ScrollBar::PartAt(POINT p) const {
    for (Part part : {Part::LineUp, Part::Thumb, Part::PageUp, Part::PageDown, Part::LineDown}) {
        RECT r = PartRect(part);
        if (PtInRect(&r, p))
            return part;
    }
    return Part::None;
}

void ScrollBar::Send(WORD code, int pos) const {
    HWND owner = Owner();
    if (owner)
        SendMessageA(owner, Vertical() ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, static_cast<unsigned>(pos)), reinterpret_cast<LPARAM>(m_hwnd));
}

void ScrollBar::Act(Part part) const {
    switch (part) {
    case Part::LineUp:
        if (!(m_disabledArrows & ESB_DISABLE_UP))
            Send(SB_LINEUP);
        break;
    case Part::PageUp:
        Send(SB_PAGEUP);
        break;
    case Part::PageDown:
        Send(SB_PAGEDOWN);
        break;
    case Part::LineDown:
        if (!(m_disabledArrows & ESB_DISABLE_DOWN))
            Send(SB_LINEDOWN);
        break;
    default:
        break;
    }
}

int ScrollBar::SetInfo(const SCROLLINFO& info, bool redraw) {
    SCROLLINFO& s = m_info;
    if (info.fMask & SIF_RANGE) {
        s.nMin = info.nMin;
        s.nMax = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        s.nPage = std::min<UINT>(info.nPage, static_cast<UINT>(s.nMax - s.nMin + 1));
    if (info.fMask & SIF_POS)
        s.nPos = info.nPos;
    s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, MaxPos()));
    if (redraw)
        Redraw();
    return s.nPos;
}

void ScrollBar::Paint(HDC dc) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    if (SizeBox()) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
        return;
    }
    bool enabled = IsWindowEnabled(m_hwnd) && m_info.nMin < MaxPos();
    HBRUSH track = ControlColor(dc, WM_CTLCOLORSCROLLBAR);
    if (track == GetSysColorBrush(COLOR_SCROLLBAR)) {
        // As the window scroll bars draw it: the average of the classic highlight-and-face checker.
        static HBRUSH s_checker = CreateSolidBrush(RGB(233, 231, 227));
        track = s_checker;
    }
    for (Part part : {Part::PageUp, Part::PageDown}) {
        RECT r = PartRect(part);
        bool down = m_pressed == part && m_over;
        FillRect(dc, &r, down ? GetSysColorBrush(COLOR_3DDKSHADOW) : track);
    }
    if (!enabled) {
        RECT r{0, 0, client.right, client.bottom};
        RECT up = PartRect(Part::LineUp), dn = PartRect(Part::LineDown);
        if (Vertical())
            r.top = up.bottom, r.bottom = dn.top;
        else
            r.left = up.right, r.right = dn.left;
        FillRect(dc, &r, track);
    }
    struct Arrow {
        Part part;
        WdGlyph glyph;
        UINT disabled;
    } arrows[] = {
        {Part::LineUp, Vertical() ? WdGlyph::ArrowUp : WdGlyph::ArrowLeft, ESB_DISABLE_UP},
        {Part::LineDown, Vertical() ? WdGlyph::ArrowDown : WdGlyph::ArrowRight, ESB_DISABLE_DOWN},
    };
    for (const Arrow& a : arrows) {
        RECT r = PartRect(a.part);
        bool down = m_pressed == a.part && m_over;
        WdDrawButtonFace(dc, r, down);
        if (down)
            OffsetRect(&r, 1, 1);
        bool grey = !enabled || (m_disabledArrows & a.disabled);
        WdDrawGlyph(dc, r, a.glyph, GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    }
    if (enabled) {
        RECT thumb = PartRect(Part::Thumb);
        if (!IsRectEmpty(&thumb))
            WdDrawButtonFace(dc, thumb, false);
    }
}

LRESULT ScrollBar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (SizeBox())
            return 0;
        if (Style() & WS_TABSTOP)
            SetFocus(m_hwnd);
        POINT p = PointOf(lParam);
        Part part = PartAt(p);
        if (part == Part::None || m_info.nMin >= MaxPos())
            return 0;
        m_pressed = part;
        m_over = true;
        SetCapture(m_hwnd);
        if (part == Part::Thumb) {
            m_trackPos = m_info.nPos;
            m_dragOffset = Along(p) - Measure().thumbStart;
        } else {
            Act(part);
            SetTimer(m_hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
        }
        Redraw();
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (m_pressed == Part::None || GetCapture() != m_hwnd)
            return 0;
        POINT p = PointOf(lParam);
        if (m_pressed == Part::Thumb) {
            Geometry g = Measure();
            int track = g.length - 2 * g.arrow - g.thumbSize;
            int span = MaxPos() - m_info.nMin;
            int at = std::clamp(Along(p) - m_dragOffset - g.arrow, 0, std::max(0, track));
            int pos = m_info.nMin + (track > 0 ? MulDiv(at, span, track) : 0);
            if (pos != m_trackPos) {
                m_trackPos = pos;
                m_info.nTrackPos = pos;
                Redraw();
                Send(SB_THUMBTRACK, pos);
            }
            return 0;
        }
        RECT r = PartRect(m_pressed);
        bool over = PtInRect(&r, p) != FALSE;
        if (over != m_over) {
            m_over = over;
            Redraw();
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            if (m_pressed != Part::None && m_pressed != Part::Thumb && m_over) {
                POINT p;
                GetCursorPos(&p);
                ScreenToClient(m_hwnd, &p);
                // A page step stops once the thumb has reached the pointer.
                if (PartAt(p) == m_pressed)
                    Act(m_pressed);
            }
            SetTimer(m_hwnd, kRepeatTimer, kRepeatMs, nullptr);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        if (m_pressed == Part::None)
            return 0;
        Part pressed = m_pressed;
        m_pressed = Part::None;
        KillTimer(m_hwnd, kRepeatTimer);
        if (message == WM_LBUTTONUP && GetCapture() == m_hwnd)
            ReleaseCapture();
        if (pressed == Part::Thumb)
            Send(SB_THUMBPOSITION, m_trackPos);
        Send(SB_ENDSCROLL);
        Redraw();
        return 0;
    }
    case WM_KEYDOWN: {
        WORD code;
        switch (wParam) {
        case VK_UP:
        case VK_LEFT:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            return 0;
        }
        Send(code);
        Send(SB_ENDSCROLL);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Redraw();
        return 0;
    case SBM_SETPOS: {
        int old = m_info.nPos;
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetInfo(info, lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return m_info.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = m_info.nPos;
        SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        SetInfo(info, message == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<LPINT>(wParam) = m_info.nMin;
        if (lParam)
            *reinterpret_cast<LPINT>(lParam) = m_info.nMax;
        return 0;
    case SBM_SETSCROLLINFO:
        if (!lParam)
            return 0;
        return SetInfo(*reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info)
            return FALSE;
        if (info->fMask & SIF_RANGE) {
            info->nMin = m_info.nMin;
            info->nMax = m_info.nMax;
        }
        if (info->fMask & SIF_PAGE)
            info->nPage = m_info.nPage;
        if (info->fMask & SIF_POS)
            info->nPos = m_info.nPos;
        if (info->fMask & SIF_TRACKPOS)
            info->nTrackPos = m_pressed == Part::Thumb ? m_trackPos : m_info.nPos;
        return TRUE;
    }
    case SBM_ENABLE_ARROWS:
        m_disabledArrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        Redraw();
        return TRUE;
    default:
        return Default(message, wParam, lParam);
    }
}

} // namespace

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ScrollBar>(hwnd, message, wParam, lParam);
}

} // namespace wd::controls
