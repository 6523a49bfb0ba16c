// The progress bar: a sunken box filled in blocks (or smoothly) up to the position.
#include "platform/win/controls/control_base.h"

#include <algorithm>

namespace wd::controls {

namespace {

// Keeps a range, a position and a step, and draws them as a sunken bar filled from the left, or
// from the bottom when vertical. Messages arrive through ControlProc and reach Handle, which
// updates the fields. Position changes go through SetPos, which keeps the value inside the range
// and asks for a redraw, while Paint derives the filled length from the current fields.
class Progress final : public ControlBase {
public:
    using ControlBase::ControlBase;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT SetPos(int pos);
    void Paint(HDC dc) override;

    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
    // CLR_DEFAULT in either colour selects a system brush at paint time.
    COLORREF m_bar = CLR_DEFAULT;
    COLORREF m_background = CLR_DEFAULT;
};

LRESULT Progress::SetPos(int pos) {
    int old = m_pos;
    // std::clamp needs its lower bound first, so min and max order the limits even when the range
    // is set backwards. With 0 to 100, a request for 150 stores 100.
    m_pos = std::clamp(pos, std::min(m_low, m_high), std::max(m_low, m_high));
    if (m_pos != old)
        Redraw();
    return old;
}

void Progress::Paint(HDC dc) {
    RECT r;
    GetClientRect(m_hwnd, &r);
    // BF_ADJUST shrinks r to the area inside the edge, so the fills below leave the border intact.
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    HBRUSH background =
        m_background == CLR_DEFAULT ? GetSysColorBrush(COLOR_3DFACE) : CreateSolidBrush(m_background);
    FillRect(dc, &r, background);
    // Only a brush created here is deleted; system colour brushes belong to the system.
    if (m_background != CLR_DEFAULT)
        DeleteObject(background);
    InflateRect(&r, -1, -1);
    // An empty or reversed range stops here, which also keeps the divisor below above zero.
    if (m_high <= m_low || IsRectEmpty(&r))
        return;
    bool vertical = (Style() & PBS_VERTICAL) != 0;
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    // MulDiv uses a 64-bit intermediate product and rounds. A length of 200 at position 25 of 0 to
    // 100 gives 50.
    int filled = MulDiv(length, m_pos - m_low, m_high - m_low);
    HBRUSH bar = m_bar == CLR_DEFAULT ? GetSysColorBrush(COLOR_HIGHLIGHT) : CreateSolidBrush(m_bar);
    if (Style() & PBS_SMOOTH) {
        RECT part = r;
        if (vertical)
            part.top = r.bottom - filled;
        else
            part.right = r.left + filled;
        FillRect(dc, &part, bar);
    } else {
        // Blocks two thirds as wide as the bar is high, two pixels apart.
        int thickness = vertical ? r.right - r.left : r.bottom - r.top;
        int block = std::max(2, thickness * 2 / 3);
        // Blocks are drawn whole once started: thickness 18 gives 12-pixel blocks every 14, so
        // filled 50 draws four, the last ending at 54. Only the bar's length cuts one short.
        for (int at = 0; at < filled; at += block + 2) {
            int end = std::min(at + block, length);
            RECT part = vertical ? RECT{r.left, r.bottom - end, r.right, r.bottom - at}
                                 : RECT{r.left + at, r.top, r.left + end, r.bottom};
            FillRect(dc, &part, bar);
        }
    }
    if (m_bar != CLR_DEFAULT)
        DeleteObject(bar);
}

LRESULT Progress::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        LRESULT old = MAKELONG(static_cast<unsigned>(m_low), static_cast<unsigned>(m_high));
        if (message == PBM_SETRANGE) {
            // The cast to short keeps the sign, so a word of 0xFFF6 becomes -10.
            m_low = static_cast<short>(LOWORD(lParam));
            m_high = static_cast<short>(HIWORD(lParam));
        } else {
            m_low = static_cast<int>(wParam);
            m_high = static_cast<int>(lParam);
        }
        // Pulls the old position into the new range. SetPos redraws only if the position moves,
        // yet new limits alter the filled share anyway, hence the explicit Redraw.
        SetPos(m_pos);
        Redraw();
        return old;
    }
    case PBM_GETRANGE:
        if (lParam) {
            auto* range = reinterpret_cast<PBRANGE*>(lParam);
            range->iLow = m_low;
            range->iHigh = m_high;
        }
        return wParam ? m_low : m_high;
    case PBM_SETPOS:
        return SetPos(static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return SetPos(m_pos + static_cast<int>(wParam));
    case PBM_GETPOS:
        return m_pos;
    case PBM_SETSTEP: {
        int old = m_step;
        m_step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        int old = m_pos;
        int pos = m_pos + m_step;
        // Past the end the bar starts over.
        if (pos > m_high)
            pos = m_low + (pos - m_high);
        else if (pos < m_low)
            pos = m_high - (m_low - pos);
        SetPos(pos);
        return old;
    }
    case PBM_SETBARCOLOR: {
        COLORREF old = m_bar;
        m_bar = static_cast<COLORREF>(lParam);
        Redraw();
        return static_cast<LRESULT>(old);
    }
    case PBM_SETBKCOLOR: {
        COLORREF old = m_background;
        m_background = static_cast<COLORREF>(lParam);
        Redraw();
        return static_cast<LRESULT>(old);
    }
    default:
        return Default(message, wParam, lParam);
    }
}

} // namespace

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<Progress>(hwnd, message, wParam, lParam);
}

} // namespace wd::controls
