// The tab control: one row of tabs, the selected one raised and joined to the display area below.
#include "platform/win/controls/control_base.h"

#include <algorithm>

namespace wd::controls {

namespace {

class TabControl final : public ControlBase {
public:
    using ControlBase::ControlBase;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Tab {
        std::string text;
        LPARAM param = 0;
        int image = -1;
        DWORD state = 0;
    };

    // Takes what the item's mask names.
    static void Assign(Tab& tab, const TCITEMA& item);
    void Paint(HDC dc) override;
    // The tabs' rectangles in client coordinates (the selected one not yet raised).
    std::vector<RECT> Layout() const;
    int RowHeight() const { return LineHeight() + 6; }
    int HitTest(POINT p) const;
    // Selects a tab as the user does: the parent may refuse, and hears of the change.
    void UserSelect(int index);
    LRESULT NotifyParent(UINT code) const;
    void Adjust(BOOL larger, RECT* rect) const;

    std::vector<Tab> m_tabs;
    int m_selected = -1;
};

void TabControl::Assign(Tab& tab, const TCITEMA& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText)
        tab.text = item.pszText;
    if (item.mask & TCIF_PARAM)
        tab.param = item.lParam;
    if (item.mask & TCIF_IMAGE)
        tab.image = item.iImage;
    if (item.mask & TCIF_STATE)
        tab.state = (tab.state & ~item.dwStateMask) | (item.dwState & item.dwStateMask);
}

std::vector<RECT> TabControl::Layout() const {
    std::vector<RECT> rects;
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, Font());
    int x = 2, top = 2, bottom = 2 + RowHeight();
    for (const Tab& tab : m_tabs) {
        int width = TextSize(dc, tab.text).cx + 12;
        rects.push_back(RECT{x, top, x + width, bottom});
        x += width;
    }
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    return rects;
}

int TabControl::HitTest(POINT p) const {
    std::vector<RECT> rects = Layout();
    for (size_t i = 0; i < rects.size(); ++i) {
        RECT r = rects[i];
        if (static_cast<int>(i) == m_selected)
            InflateRect(&r, 2, 2);
        if (PtInRect(&r, p))
            return static_cast<int>(i);
    }
    return -1;
}

LRESULT TabControl::NotifyParent(UINT code) const {
    NMHDR header{m_hwnd, static_cast<UINT_PTR>(Id()), code};
    return SendMessageA(Owner(), WM_NOTIFY, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&header));
}

void TabControl::UserSelect(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabs.size()) || index == m_selected)
        return;
    if (NotifyParent(TCN_SELCHANGING))
        return; // the parent keeps the tab it has
    if (!IsWindow(m_hwnd))
        return;
    m_selected = index;
    Redraw();
    NotifyParent(TCN_SELCHANGE);
}

void TabControl::Adjust(BOOL larger, RECT* rect) const {
    int top = 2 + RowHeight();
    if (larger) {
        rect->left -= 4;
        rect->right += 4;
        rect->top -= top + 2;
        rect->bottom += 4;
    } else {
        rect->left += 4;
        rect->right -= 4;
        rect->top += top + 2;
        rect->bottom -= 4;
    }
}

void TabControl::Paint(HDC dc) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    HBRUSH background = ControlColor(dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, background ? background : GetSysColorBrush(COLOR_3DFACE));
    RECT body = client;
    body.top = 2 + RowHeight();
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT | BF_SOFT);

    HGDIOBJ oldFont = SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(m_hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    std::vector<RECT> rects = Layout();
    // The selected tab is drawn last, larger, over its neighbours and the body's top edge.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < rects.size(); ++i) {
            bool selected = static_cast<int>(i) == m_selected;
            if (selected != (pass == 1))
                continue;
            RECT r = rects[i];
            if (selected) {
                InflateRect(&r, 2, 2);
                r.bottom += 1;
            }
            RECT fill = r;
            FillRect(dc, &fill, GetSysColorBrush(COLOR_3DFACE));
            DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
            RECT text = r;
            DrawTextA(dc, m_tabs[i].text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (selected && Focused()) {
                RECT focus = r;
                InflateRect(&focus, -3, -3);
                DrawFocusRect(dc, &focus);
            }
        }
    }
    SelectObject(dc, oldFont);
}

LRESULT TabControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFont(message, wParam, lParam, result))
        return result;
    switch (message) {
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(m_tabs.size());
    case TCM_INSERTITEMA: {
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (!item)
            return -1;
        int index = std::clamp(static_cast<int>(wParam), 0, static_cast<int>(m_tabs.size()));
        Tab tab;
        Assign(tab, *item);
        m_tabs.insert(m_tabs.begin() + index, std::move(tab));
        if (m_selected >= index)
            ++m_selected;
        if (m_selected < 0)
            m_selected = 0;
        Redraw();
        return index;
    }
    case TCM_SETITEMA:
    case TCM_GETITEMA: {
        auto* item = reinterpret_cast<TCITEMA*>(lParam);
        auto index = static_cast<size_t>(wParam);
        if (!item || index >= m_tabs.size())
            return FALSE;
        Tab& tab = m_tabs[index];
        if (message == TCM_SETITEMA) {
            Assign(tab, *item);
            Redraw();
            return TRUE;
        }
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            size_t n = std::min(tab.text.size(), static_cast<size_t>(item->cchTextMax - 1));
            tab.text.copy(item->pszText, n);
            item->pszText[n] = '\0';
        }
        if (item->mask & TCIF_PARAM)
            item->lParam = tab.param;
        if (item->mask & TCIF_IMAGE)
            item->iImage = tab.image;
        if (item->mask & TCIF_STATE)
            item->dwState = tab.state & item->dwStateMask;
        return TRUE;
    }
    case TCM_DELETEITEM: {
        auto index = static_cast<size_t>(wParam);
        if (index >= m_tabs.size())
            return FALSE;
        m_tabs.erase(m_tabs.begin() + static_cast<std::ptrdiff_t>(index));
        if (m_selected == static_cast<int>(index))
            m_selected = m_tabs.empty() ? -1 : std::min(m_selected, static_cast<int>(m_tabs.size()) - 1);
        else if (m_selected > static_cast<int>(index))
            --m_selected;
        Redraw();
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        m_tabs.clear();
        m_selected = -1;
        Redraw();
        return TRUE;
    case TCM_GETITEMRECT: {
        std::vector<RECT> rects = Layout();
        auto index = static_cast<size_t>(wParam);
        if (index >= rects.size() || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = rects[index];
        return TRUE;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
        return m_selected;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
        int old = m_selected;
        auto index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(m_tabs.size()))
            return -1;
        m_selected = index;
        Redraw();
        return old;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int index = HitTest(info->pt);
        info->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
        return index;
    }
    case TCM_ADJUSTRECT:
        if (lParam)
            Adjust(static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
        return 0;
    case TCM_GETROWCOUNT:
        return 1;
    case WM_LBUTTONDOWN: {
        int index = HitTest(PointOf(lParam));
        if (index >= 0) {
            if (!(Style() & TCS_FOCUSNEVER))
                SetFocus(m_hwnd);
            UserSelect(index);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT)
            UserSelect(m_selected - 1);
        else if (wParam == VK_RIGHT)
            UserSelect(m_selected + 1);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Redraw();
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

} // namespace

LRESULT CALLBACK TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<TabControl>(hwnd, message, wParam, lParam);
}

} // namespace wd::controls
