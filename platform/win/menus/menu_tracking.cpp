// Menu layout, drawing and tracking: popup windows of class "#32768", the menu bar in a frame's
// non-client area (through the window manager's hook), and the modal loop that follows the mouse
// and the keyboard until a command is chosen or the menu is cancelled.
#include "platform/win/dialogs/message_box.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/menus/menu_data.h"
#include "platform/win/user/draw.h"
#include "platform/win/user/user.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace wd::menus {
namespace {

constexpr const char* kPopupClass = "#32768";
constexpr int kBorder = 3;      // raised edge and a pixel of face
constexpr int kCheckWidth = 18; // the gutter of check marks
constexpr int kArrowWidth = 16; // the gutter of submenu arrows
constexpr int kBarPadding = 7;  // each side of a bar item's text
constexpr int kSeparatorHeight = 9;

// Measuring and drawing both use this font, so the laid-out widths fit the drawn text. It is a
// stock object and needs no deleting.
HFONT MenuFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// "Open\tCtrl+O" splits at the first tab: this part gives "Open", AcceleratorText gives "Ctrl+O".
std::string Label(const std::string& text) {
    size_t tab = text.find('\t');
    return tab == std::string::npos ? text : text.substr(0, tab);
}

std::string AcceleratorText(const std::string& text) {
    size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// DT_CALCRECT measures without drawing. A single '&' is handled as a prefix, as it is when the
// label is drawn, so it adds no width. Empty text measures 0 by 0.
SIZE TextSize(HDC dc, const std::string& text) {
    RECT r{0, 0, 0, 0};
    if (!text.empty())
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

int ItemHeight() {
    return GetSystemMetrics(SM_CYMENU);
}

// A grayed item can be selected too; it just cannot be chosen, which Enabled decides.
bool Selectable(const MenuItem& item) {
    return !(item.flags & MF_SEPARATOR);
}

bool Enabled(const MenuItem& item) {
    return !(item.flags & (MF_GRAYED | MF_DISABLED));
}

// --- Layout ---

struct PopupLayout {
    SIZE size{0, 0};
    std::vector<RECT> items; // client coordinates
    // The left edge of the accelerator column, the same for all items so that their texts line up.
    int acceleratorX = 0;
};

PopupLayout LayoutPopup(Menu& menu) {
    PopupLayout layout;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    int labelWidth = 0, accelWidth = 0;
    for (const MenuItem& item : menu.items) {
        labelWidth = std::max<int>(labelWidth, TextSize(dc, Label(item.text)).cx);
        accelWidth = std::max<int>(accelWidth, TextSize(dc, AcceleratorText(item.text)).cx);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The accelerator column and its gap of 16 count only if some item has such a text. With
    // labels up to 60 wide and accelerators up to 40, width is 18 + 60 + 56 + 16 = 150 and the
    // window is 156 wide.
    int width = kCheckWidth + labelWidth + (accelWidth ? accelWidth + 16 : 0) + kArrowWidth;
    int y = kBorder;
    for (const MenuItem& item : menu.items) {
        int h = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : ItemHeight();
        layout.items.push_back(RECT{kBorder, y, kBorder + width, y + h});
        y += h;
    }
    // For the same widths the column starts at 3 + 18 + 60 + 16 = 97 and ends at 137, just where
    // the arrow gutter begins.
    layout.acceleratorX = kBorder + kCheckWidth + labelWidth + 16;
    layout.size = {width + 2 * kBorder, y + kBorder};
    return layout;
}

// Bar items in bar coordinates (the bar's own rectangle starts at 0, 0).
std::vector<RECT> LayoutBar(Menu& menu, int width) {
    std::vector<RECT> rects;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    int x = 0, y = 0, h = ItemHeight();
    for (const MenuItem& item : menu.items) {
        int w = TextSize(dc, Label(item.text)).cx + 2 * kBarPadding;
        // With a width of 100, items of 60 and 50 take two rows, since 60 + 50 passes the edge.
        // The test for x > 0 keeps an item wider than the bar from leaving an empty row before it.
        if (x > 0 && x + w > width) { // wraps onto another row
            x = 0;
            y += h;
        }
        rects.push_back(RECT{x, y, x + w, y + h});
        x += w;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return rects;
}

// --- Drawing ---

void DrawItemText(HDC dc, const MenuItem& item, const RECT& r, const std::string& text, UINT format,
                  bool selected) {
    RECT t = r;
    if (!Enabled(item) && !selected) {
        // Grayed text is embossed in the classic look.
        OffsetRect(&t, 1, 1);
        // The light copy goes one pixel down and right, and the gray one is drawn over it. A
        // selected grayed item skips the light copy and is drawn once.
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &t, format);
        t = r;
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else if (!Enabled(item)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else {
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    }
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &t, format);
}

void DrawCheck(HDC dc, const RECT& gutter, bool radio, COLORREF color) {
    int cx = (gutter.left + gutter.right) / 2, cy = (gutter.top + gutter.bottom) / 2;
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    if (radio) {
        Ellipse(dc, cx - 3, cy - 3, cx + 3, cy + 3);
    } else {
        for (int i = 0; i < 3; ++i) { // a tick, three pixels thick
            MoveToEx(dc, cx - 3, cy - 1 + i, nullptr);
            LineTo(dc, cx - 1, cy + 1 + i);
            LineTo(dc, cx + 4, cy - 4 + i);
        }
    }
    // The old brush and pen go back first: GDI objects must not be deleted while selected into a
    // device context.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void DrawSubmenuArrow(HDC dc, const RECT& r, COLORREF color) {
    // Centered in the arrow gutter at the right end: for r.right 153 the middle is 153 - 8 - 1 =
    // 144.
    int cx = r.right - kArrowWidth / 2 - 1, cy = (r.top + r.bottom) / 2;
    POINT points[3] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    Polygon(dc, points, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void DrawPopup(HWND hwnd, HDC dc, HMENU handle, int selected) {
    Menu* menu = FindMenu(handle);
    RECT client;
    GetClientRect(hwnd, &client);
    // The whole client area is filled here because PopupProc answers WM_ERASEBKGND without
    // painting.
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    RECT edge = client;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    if (!menu)
        return;
    // Laid out anew for each paint, while the tracker keeps the rectangles from the moment the
    // popup opened. Items changed while it shows would be drawn in places the mouse test does not
    // know.
    PopupLayout layout = LayoutPopup(*menu);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        RECT r = layout.items[i];
        if (item.flags & MF_SEPARATOR) {
            RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        bool isSelected = static_cast<int>(i) == selected;
        if (isSelected)
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        // The check mark and the arrow take the same color as the item's text, and gray wins over
        // the selection.
        COLORREF ink = !Enabled(item) ? GetSysColor(COLOR_GRAYTEXT)
                       : isSelected   ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                      : GetSysColor(COLOR_MENUTEXT);
        if (item.flags & MF_CHECKED)
            DrawCheck(dc, RECT{r.left, r.top, r.left + kCheckWidth, r.bottom},
                      (item.flags & MFT_RADIOCHECK) != 0, ink);
        RECT text{r.left + kCheckWidth, r.top, layout.acceleratorX, r.bottom};
        DrawItemText(dc, item, text, Label(item.text), DT_SINGLELINE | DT_VCENTER | DT_LEFT, isSelected);
        std::string accel = AcceleratorText(item.text);
        if (!accel.empty()) {
            RECT a{layout.acceleratorX, r.top, r.right - kArrowWidth, r.bottom};
            // DT_NOPREFIX shows an '&' in the accelerator text as it is; in the label it
            // underlines the mnemonic.
            DrawItemText(dc, item, a, accel, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX, isSelected);
        }
        if (item.sub)
            DrawSubmenuArrow(dc, r, ink);
    }
    SelectObject(dc, oldFont);
}

// The tracking state the bar drawing needs: which bar and item show highlighted.
struct BarHighlight {
    HWND hwnd = nullptr;
    int item = -1;
    bool open = false; // its popup shows: drawn pushed in
};
// Written by the tracker and read by DrawBar, which also runs for ordinary repaints. The window is
// part of it so that the bars of other windows stay plain.
BarHighlight g_barHighlight;

void DrawBar(HWND hwnd, HMENU handle, HDC dc, const RECT& bar) {
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    Menu* menu = FindMenu(handle);
    if (!menu)
        return;
    std::vector<RECT> rects = LayoutBar(*menu, bar.right - bar.left);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        RECT r = rects[i];
        // The layout starts at 0, 0; this moves it to where the window manager placed the bar.
        OffsetRect(&r, bar.left, bar.top);
        bool highlighted = g_barHighlight.hwnd == hwnd && g_barHighlight.item == static_cast<int>(i);
        if (highlighted) {
            RECT e = r;
            DrawEdge(dc, &e, g_barHighlight.open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
        RECT t = r;
        // The text shifts by one pixel along with the sunken edge, so the item looks pressed.
        if (highlighted && g_barHighlight.open)
            OffsetRect(&t, 1, 1);
        DrawItemText(dc, menu->items[i], t, Label(menu->items[i].text),
                     DT_SINGLELINE | DT_VCENTER | DT_CENTER, false);
    }
    SelectObject(dc, oldFont);
}

int BarHeight(HWND, HMENU handle, int width) {
    Menu* menu = FindMenu(handle);
    if (!menu || menu->items.empty())
        return GetSystemMetrics(SM_CYMENU);
    std::vector<RECT> rects = LayoutBar(*menu, width);
    // Rows are laid out from top to bottom, so the last item's lower edge is the height of all
    // rows. A bar without items still takes one row.
    return rects.back().bottom;
}

// The bar's rectangle on the screen: the window's rectangle less the frame and caption, as tall as the
// bar is.
RECT BarScreenRect(HWND hwnd) {
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    int height = BarHeight(hwnd, GetMenu(hwnd), client.right - client.left);
    // The bar sits right above the client area (and its edge), across the client's width.
    int frame = origin.x - window.left;
    LONG_PTR ex = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    int edge = (ex & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0;
    RECT bar{window.left + frame - edge, origin.y - edge - height, window.right - frame + edge,
             origin.y - edge};
    return bar;
}

// --- The popup window ---

struct PopupData {
    // The part of a level that its window procedure reads through GWLP_USERDATA. The level owns it
    // by pointer, so its address stays the same when the level is moved within the vector.
    HMENU menu = nullptr;
    int selected = -1;
};

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* data = reinterpret_cast<PopupData*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_MOUSEACTIVATE:
        // The popup never takes the activation, so the owner keeps looking active while its menu
        // shows.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Null until OpenPopup attaches it after the window is created. BeginPaint and EndPaint
        // run in either case, since otherwise the area would stay invalid and WM_PAINT would keep
        // coming.
        if (data)
            DrawPopup(hwnd, dc, data->menu, data->selected);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void RegisterPopupClass() {
    static bool s_registered = false;
    if (s_registered)
        return;
    WNDCLASSA wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = kPopupClass;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A failed registration leaves the flag false, so the next menu tries again.
    s_registered = RegisterClassA(&wc) != 0;
}

// --- Tracking ---

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr; // null for the bar
    int selected = -1;
    std::unique_ptr<PopupData> data;
    RECT screen{};           // the popup's (or the bar's) rectangle on the screen
    std::vector<RECT> items; // screen coordinates
};

class Tracker {
public:
    Tracker(HWND owner, UINT flags) : m_owner(owner), m_flags(flags) {}
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    // The popup menu at a screen point.
    UINT RunPopup(HMENU menu, POINT at) {
        Begin(menu, true);
        // A popup that does not open still goes through Finish, so the owner gets WM_EXITMENULOOP
        // for the WM_ENTERMENULOOP it has received.
        if (!OpenPopup(menu, 0, at, true))
            return Finish();
        Loop();
        return Finish();
    }

    // The menu bar of the owner: from a press at a screen point, from a mnemonic, or from the keyboard
    // alone (the first item selected, no popup open).
    UINT RunBar(POINT press, char mnemonic) {
        HMENU bar = GetMenu(m_owner);
        Begin(bar, false);
        Level level;
        level.menu = bar;
        level.screen = BarScreenRect(m_owner);
        Menu* m = FindMenu(bar);
        RECT barRect = level.screen;
        // Kept in screen coordinates, like the mouse points they are tested against.
        for (RECT r : LayoutBar(*m, barRect.right - barRect.left)) {
            OffsetRect(&r, barRect.left, barRect.top);
            level.items.push_back(r);
        }
        m_levels.push_back(std::move(level));
        m_bar = true;
        // The point (-1, -1) means that the keyboard started the menu; any other point is a press.
        if (press.x != -1 || press.y != -1) {
            int hit = HitItem(0, press);
            if (hit < 0)
                return Finish();
            SelectBar(hit, true);
            m_mouseTracking = true;
        } else if (mnemonic) {
            int hit = FindMnemonic(0, mnemonic);
            if (hit < 0) {
                MessageBeep(0);
                return Finish();
            }
            SelectBar(hit, true);
            // A bar item without a submenu is a command of its own and runs at once, without the
            // modal loop.
            if (!m_levels[0].menu || !FindMenu(m_levels[0].menu)->items[static_cast<size_t>(hit)].sub) {
                Choose(0, hit);
                return Finish();
            }
            // Opened from the keyboard, the popup starts with its first item selected; opened by a
            // press, it starts with none.
            SelectFirst(1);
        } else {
            SelectBar(0, false);
        }
        Loop();
        return Finish();
    }

private:
    void Begin(HMENU menu, bool popup) {
        RegisterPopupClass();
        SendMessageA(m_owner, WM_ENTERMENULOOP, popup, 0);
        // Sent before a popup is laid out, so the owner can still change the items. Each popup
        // gets its own WM_INITMENUPOPUP later.
        SendMessageA(m_owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    }

    UINT Finish() {
        ReleaseCapture();
        // Closes from the deepest popup up, on every way out of the tracker: choice, cancel or
        // failure to open.
        while (!m_levels.empty())
            CloseLevel();
        if (g_barHighlight.hwnd == m_owner) {
            g_barHighlight = BarHighlight{};
            DrawMenuBar(m_owner);
        }
        // A handler may have destroyed the owner during tracking. Flags of 0xFFFF with a null menu
        // are the standard sign that the menu has closed.
        if (IsWindow(m_owner)) {
            SendMessageA(m_owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
            SendMessageA(m_owner, WM_EXITMENULOOP, !m_bar, 0);
        }
        return m_chosen;
    }

    void CloseLevel() {
        Level& level = m_levels.back();
        // The window goes first: its procedure holds a raw pointer to the data that pop_back
        // frees.
        if (level.window)
            DestroyWindow(level.window);
        m_levels.pop_back();
    }

    // Opens the submenu of a level's item (or the root popup) at a screen point.
    bool OpenPopup(HMENU menu, int indexInParent, POINT at, bool root) {
        Menu* m = FindMenu(menu);
        if (!m)
            return false;
        SendMessageA(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(static_cast<unsigned>(indexInParent), 0));
        // Looked up again because the owner may have rebuilt or destroyed the menu while handling
        // the message. A menu without items does not open.
        if (!(m = FindMenu(menu)) || m->items.empty())
            return false;
        PopupLayout layout = LayoutPopup(*m);
        int x = at.x, y = at.y;
        // Alignment flags apply to the first popup only. At x 500 with a width of 156,
        // TPM_RIGHTALIGN puts the left edge at 344.
        if (root) {
            if (m_flags & TPM_RIGHTALIGN)
                x -= layout.size.cx;
            else if (m_flags & TPM_CENTERALIGN)
                x -= layout.size.cx / 2;
            if (m_flags & TPM_BOTTOMALIGN)
                y -= layout.size.cy;
            else if (m_flags & TPM_VCENTERALIGN)
                y -= layout.size.cy / 2;
        }
        // Kept on the screen.
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        // On a screen 1024 wide, a popup of 156 starts at 868 at most. The inner max keeps the
        // upper bound from falling below 0, which std::clamp does not allow, so a popup larger
        // than the screen starts at 0.
        x = std::clamp(x, 0, std::max(0, static_cast<int>(sw - layout.size.cx)));
        y = std::clamp(y, 0, std::max(0, static_cast<int>(sh - layout.size.cy)));
        Level level;
        level.menu = menu;
        level.data = std::make_unique<PopupData>();
        level.data->menu = menu;
        level.window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, x, y,
                                       layout.size.cx, layout.size.cy, m_owner, nullptr, nullptr, nullptr);
        // Attached before the window is shown, so the first paint already finds its menu.
        SetWindowLongPtrA(level.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(level.data.get()));
        level.screen = RECT{x, y, x + layout.size.cx, y + layout.size.cy};
        for (RECT r : layout.items) {
            OffsetRect(&r, x, y);
            level.items.push_back(r);
        }
        m_levels.push_back(std::move(level));
        // Shown without activation and painted at once, not when the queue next runs empty.
        ShowWindow(m_levels.back().window, SW_SHOWNA);
        UpdateWindow(m_levels.back().window);
        return true;
    }

    // Looks the menu up on each call, since message handlers may change it between calls. An index
    // of -1, for no selection, gives null.
    MenuItem* Item(size_t levelIndex, int index) {
        Menu* m = FindMenu(m_levels[levelIndex].menu);
        if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size())
            return nullptr;
        return &m->items[static_cast<size_t>(index)];
    }

    void Select(size_t levelIndex, int index) {
        Level& level = m_levels[levelIndex];
        // Moves within one item end here, so the owner gets no repeated WM_MENUSELECT.
        if (level.selected == index)
            return;
        level.selected = index;
        // The bar has no window data; SelectBar redraws it through DrawMenuBar.
        if (level.data) {
            level.data->selected = index;
            InvalidateRect(level.window, nullptr, FALSE);
            UpdateWindow(level.window);
        }
        if (MenuItem* item = Item(levelIndex, index)) {
            UINT flags = (item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP)) |
                         MF_HILITE | (m_mouseTracking ? MF_MOUSESELECT : 0);
            // WM_MENUSELECT names a submenu by its position and a command by its id; MF_POPUP in
            // the flags tells which.
            UINT idOrIndex = item->sub ? static_cast<UINT>(index) : item->id;
            SendMessageA(m_owner, WM_MENUSELECT, MAKEWPARAM(idOrIndex, flags),
                         reinterpret_cast<LPARAM>(level.menu));
        }
    }

    // Selects a bar item; open: its popup shows too.
    void SelectBar(int index, bool open) {
        // Only the bar's own level stays. Popups of the previous item must go before another one
        // opens.
        while (m_levels.size() > 1)
            CloseLevel();
        Select(0, index);
        g_barHighlight = BarHighlight{m_owner, index, false};
        MenuItem* item = Item(0, index);
        if (open && item && item->sub) {
            // Set before the redraw, so the item is drawn pressed by the time its popup drops from
            // its lower left corner.
            g_barHighlight.open = true;
            DrawMenuBar(m_owner);
            RECT r = m_levels[0].items[static_cast<size_t>(index)];
            OpenPopup(item->sub, index, POINT{r.left, r.bottom}, false);
        } else {
            DrawMenuBar(m_owner);
        }
    }

    void SelectFirst(size_t levelIndex) {
        // The level is absent when its popup did not open, for example because it was empty.
        if (levelIndex >= m_levels.size())
            return;
        Move(levelIndex, 1, -1);
    }

    // Moves the selection of a level by one in a direction, skipping separators, wrapping around.
    void Move(size_t levelIndex, int direction, int from) {
        Menu* m = FindMenu(m_levels[levelIndex].menu);
        if (!m || m->items.empty())
            return;
        int n = static_cast<int>(m->items.size());
        int i = from;
        // At most one round, so a menu of separators alone leaves the selection as it is.
        for (int step = 0; step < n; ++step) {
            // The second modulo keeps the index from going negative: with 5 items, one up from 0
            // is (-1 + 5) % 5 = 4. Starting at -1 and going down gives 0.
            i = ((i + direction) % n + n) % n;
            if (Selectable(m->items[static_cast<size_t>(i)])) {
                // On the bar an open popup follows the selection: the neighbor's opens if one was
                // showing.
                if (levelIndex == 0 && m_bar)
                    SelectBar(i, m_levels.size() > 1);
                else
                    Select(levelIndex, i);
                return;
            }
        }
    }

    int HitItem(size_t levelIndex, POINT screen) {
        const Level& level = m_levels[levelIndex];
        for (size_t i = 0; i < level.items.size(); ++i)
            if (PtInRect(&level.items[i], screen))
                return static_cast<int>(i);
        return -1;
    }

    int FindMnemonic(size_t levelIndex, char c) {
        Menu* m = FindMenu(m_levels[levelIndex].menu);
        if (!m)
            return -1;
        // Mnemonics are stored in lower case, so Shift and Caps Lock make no difference. When
        // several items share a letter, the first one is found.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (size_t i = 0; i < m->items.size(); ++i)
            if (Selectable(m->items[i]) && Mnemonic(m->items[i].text) == c)
                return static_cast<int>(i);
        return -1;
    }

    // Runs an item: a submenu opens, an enabled command ends the loop with it.
    void Choose(size_t levelIndex, int index) {
        MenuItem* item = Item(levelIndex, index);
        if (!item || !Selectable(*item))
            return;
        // A submenu opens even when its item is grayed, because the check for that comes later and
        // concerns commands only.
        if (item->sub) {
            if (levelIndex == 0 && m_bar) {
                SelectBar(index, true);
                SelectFirst(1);
                return;
            }
            OpenSubmenu(levelIndex, index);
            SelectFirst(levelIndex + 1);
            return;
        }
        // Choosing a grayed command does nothing, and the menu stays open.
        if (!Enabled(*item))
            return;
        m_chosen = item->id;
        // Only ends the loop; Finish closes the popups, and the command goes out after that.
        m_done = true;
    }

    void OpenSubmenu(size_t levelIndex, int index) {
        // Closes whatever was open below this level, so that the new popup becomes the next one.
        while (m_levels.size() > levelIndex + 1)
            CloseLevel();
        Select(levelIndex, index);
        MenuItem* item = Item(levelIndex, index);
        if (!item || !item->sub)
            return;
        RECT r = m_levels[levelIndex].items[static_cast<size_t>(index)];
        // The parent's outer edge is at r.right + 3, so the submenu overlaps it by one pixel.
        // Starting kBorder higher puts its first item level with the item it belongs to.
        OpenPopup(item->sub, index, POINT{r.right + kBorder - 1, r.top - kBorder}, false);
    }

    void OnKey(UINT vk) {
        // Keys go to the deepest open level. Loop runs only while a level is open, so the
        // subtraction cannot wrap.
        size_t deepest = m_levels.size() - 1;
        Level& level = m_levels[deepest];
        bool onBar = m_bar && deepest == 0;
        switch (vk) {
        case VK_UP:
        case VK_DOWN:
            if (onBar) {
                Choose(0, level.selected); // the bar item's popup drops down
            } else {
                // With nothing selected, Up counts from 0 and so reaches the last item; counting
                // from -1 would land on the one before it.
                Move(deepest, vk == VK_DOWN ? 1 : -1, level.selected < 0 && vk == VK_UP ? 0 : level.selected);
            }
            return;
        case VK_LEFT:
        case VK_RIGHT:
            if (onBar) {
                Move(0, vk == VK_RIGHT ? 1 : -1, level.selected);
                return;
            }
            if (vk == VK_RIGHT) {
                // Right opens the selected submenu. On any other item it moves to the next bar
                // item and opens its popup, while a menu without a bar ignores it.
                MenuItem* item = Item(deepest, level.selected);
                if (item && item->sub) {
                    Choose(deepest, level.selected);
                    return;
                }
                if (m_bar) {
                    Move(0, 1, m_levels[0].selected);
                    SelectFirst(1);
                }
                return;
            }
            // Left closes a submenu and returns to its parent. The first popup under a bar is
            // level 1 and does not close: there Left goes on to the previous bar item.
            if (deepest > 1 || (!m_bar && deepest > 0)) {
                CloseLevel();
                return;
            }
            if (m_bar) {
                Move(0, -1, m_levels[0].selected);
                SelectFirst(1);
            }
            return;
        case VK_RETURN:
            Choose(deepest, level.selected);
            return;
        case VK_ESCAPE:
            // Escape goes back one level at a time. From the first popup under a bar it returns to
            // the bar with the item still highlighted, and the next press ends tracking.
            if (deepest == 0) {
                m_done = true;
            } else if (m_bar && deepest == 1) {
                CloseLevel();
                g_barHighlight.open = false;
                DrawMenuBar(m_owner);
            } else {
                CloseLevel();
                if (!m_bar && m_levels.empty())
                    m_done = true;
            }
            return;
        case VK_MENU:
        case VK_F10:
            m_done = true;
            return;
        default:
            return;
        }
    }

    void OnChar(char c) {
        size_t deepest = m_levels.size() - 1;
        // Only the deepest level is searched, so a letter never reaches the bar while a popup is
        // open.
        int hit = FindMnemonic(deepest, c);
        if (hit < 0) {
            MessageBeep(0);
            return;
        }
        // Just highlights the bar item; Choose then drops its popup or runs it as a command.
        if (m_bar && deepest == 0)
            SelectBar(hit, false);
        else
            Select(deepest, hit);
        Choose(deepest, hit);
    }

    // Which level and item lie under a screen point; the deepest popup is tested first.
    bool Hit(POINT p, size_t& levelIndex, int& item) {
        // Counts down, since a submenu lies over its parent where they overlap. A hit with item -1
        // is a point on a border.
        for (size_t i = m_levels.size(); i-- > 0;) {
            if (PtInRect(&m_levels[i].screen, p)) {
                levelIndex = i;
                item = HitItem(i, p);
                return true;
            }
        }
        return false;
    }

    void OnMouse(const MSG& msg) {
        POINT p = msg.pt;
        size_t levelIndex = 0;
        int item = -1;
        bool inside = Hit(p, levelIndex, item);
        // Presses in the title bar or frame arrive as the NC messages and count too, as does the
        // second press of a double click.
        bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                    msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN ||
                    msg.message == WM_LBUTTONDBLCLK || msg.message == WM_NCLBUTTONDBLCLK;
        // A right-button release chooses only when the caller asked for it with TPM_RIGHTBUTTON.
        bool up =
            msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP ||
            ((m_flags & TPM_RIGHTBUTTON) && (msg.message == WM_RBUTTONUP || msg.message == WM_NCRBUTTONUP));
        if (!inside) {
            // The press is used up by cancelling: it is not passed on to the window under it.
            if (down)
                m_done = true; // a press elsewhere cancels
            return;
        }
        m_mouseTracking = true;
        bool onBar = m_bar && levelIndex == 0;
        if (item < 0)
            return;
        if (onBar) {
            // On the bar only presses and movement matter. A release there does nothing, so the
            // popup stays open after a click.
            if (down) {
                if (m_levels.size() > 1 && m_levels[0].selected == item)
                    m_done = true; // a second press on the open item closes it
                else
                    SelectBar(item, true);
            } else if (m_levels[0].selected != item && m_levels.size() > 1) {
                // Once a popup is open, moving along the bar switches to the popup of the item
                // under the mouse.
                SelectBar(item, true);
            }
            return;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE || down) {
            MenuItem* it = Item(levelIndex, item);
            // A submenu opens as soon as the mouse reaches its item. Going back to a parent item
            // that is still selected leaves its submenu open.
            if (it && it->sub && m_levels[levelIndex].selected != item)
                OpenSubmenu(levelIndex, item);
            else if (m_levels[levelIndex].selected != item) {
                // Moving to another item of a parent level closes the popups that hang deeper.
                while (m_levels.size() > levelIndex + 1)
                    CloseLevel();
                Select(levelIndex, item);
            }
            return;
        }
        if (up) {
            MenuItem* it = Item(levelIndex, item);
            // A command is chosen on release, which also lets the user press on the bar, drag to
            // an item and let go.
            if (it && !it->sub)
                Choose(levelIndex, item);
        }
    }

    void Loop() {
        // Every press comes here, also one outside the menus (which cancels).
        SetCapture(m_levels.back().window ? m_levels.back().window : m_owner);
        // With TPM_NONOTIFY no window hears WM_ENTERIDLE.
        WdModalIdle idle{(m_flags & TPM_NONOTIFY) ? nullptr : m_owner, MSGF_MENU, m_levels.back().window};
        // Checked before each message, since the previous one may have closed the last popup or
        // destroyed the owner.
        while (!m_done && !m_levels.empty() && IsWindow(m_owner)) {
            MSG msg;
            // The deepest popup changes as levels open and close, and WM_ENTERIDLE reports it.
            idle.window = m_levels.back().window;
            if (!WdGetModalMessage(msg, idle))
                break;
            // EndMenu posts this without a window. A WM_CANCELMODE meant for a window is
            // dispatched below like any other message.
            if (msg.message == WM_CANCELMODE && !msg.hwnd) { // EndMenu
                m_done = true;
                break;
            }
            // Taken whatever window they are for; OnMouse goes by the screen point alone.
            if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)) {
                OnMouse(msg);
                continue;
            }
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
                // The arrow keys have consecutive codes from VK_LEFT to VK_DOWN, so one range
                // covers all four.
                if (msg.wParam == VK_MENU || msg.wParam == VK_F10 || msg.wParam == VK_ESCAPE ||
                    msg.wParam == VK_RETURN || (msg.wParam >= VK_LEFT && msg.wParam <= VK_DOWN))
                    OnKey(static_cast<UINT>(msg.wParam));
                else
                    TranslateMessage(&msg); // letters come back as characters
                continue;
            }
            if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
                // Leaves out the space and the control characters, which are no mnemonics.
                if (msg.wParam > ' ')
                    OnChar(static_cast<char>(msg.wParam));
                continue;
            }
            // Key releases are dropped, so the owner does not see the release of a key whose press
            // the menu used.
            if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)
                continue;
            // Painting, timers and the rest go on as usual while the menu is open.
            DispatchMessageA(&msg);
        }
    }

    HWND m_owner;
    UINT m_flags;
    // Level 0 is the bar, or the first popup when there is no bar; each later level hangs from the
    // one before it, and the last is the deepest.
    std::vector<Level> m_levels;
    bool m_bar = false;
    bool m_done = false;
    // Set by the first mouse message inside the menu and kept until tracking ends; it adds
    // MF_MOUSESELECT to WM_MENUSELECT.
    bool m_mouseTracking = false;
    UINT m_chosen = 0;
};

// Set while a menu is tracked, so that a second one is refused and EndMenu knows there is
// something to end. It points to a local of the tracking call, which clears it before returning.
Tracker* g_tracker = nullptr;

// The mnemonic of Alt+letter: the letter key still down as the menu key arrives.
char HeldLetter() {
    for (int vk = '0'; vk <= 'Z'; ++vk)
        if ((vk <= '9' || vk >= 'A') && (GetKeyState(vk) & 0x8000))
            return static_cast<char>(std::tolower(vk));
    return 0;
}

void TrackBar(HWND hwnd, HMENU, POINT screen) {
    if (g_tracker)
        return;
    Tracker tracker(hwnd, 0);
    g_tracker = &tracker;
    char mnemonic = (screen.x == -1 && screen.y == -1) ? HeldLetter() : 0;
    UINT chosen = tracker.RunBar(screen, mnemonic);
    g_tracker = nullptr;
    // Posted after tracking is over and g_tracker is clear, so the command's handler can open a
    // menu itself.
    if (chosen && IsWindow(hwnd))
        PostMessageA(hwnd, WM_COMMAND, chosen, 0);
}

} // namespace
} // namespace wd::menus

using namespace wd::menus;

void WdInstallMenuBar() {
    static bool s_installed = false;
    if (s_installed)
        return;
    // Set before the hooks go in; later calls return at once.
    s_installed = true;
    WdMenuBarHooks hooks;
    hooks.height = BarHeight;
    hooks.draw = DrawBar;
    hooks.track = TrackBar;
    WdSetMenuBarHooks(hooks);
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS*) {
    if (!FindMenu(menu) || !IsWindow(owner) || g_tracker)
        return FALSE;
    Tracker tracker(owner, flags);
    g_tracker = &tracker;
    UINT chosen = tracker.RunPopup(menu, POINT{x, y});
    g_tracker = nullptr;
    // The caller gets the command itself here, and nothing is posted.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && !(flags & TPM_NONOTIFY))
        PostMessageA(owner, WM_COMMAND, chosen, 0);
    return chosen != 0;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
    if (!g_tracker)
        return FALSE;
    // Only a request: the menu closes when the loop reads the message, after the handler that
    // called this has returned.
    PostMessageA(nullptr, WM_CANCELMODE, 0, 0);
    return TRUE;
}
