// The combo box: an edit field or a selection field over a list box ("ComboLBox"), the list shown
// below (simple) or dropped down as a popup (drop-down, drop-down list).
#include "platform/win/controls/control_base.h"

#include <algorithm>
#include <cstring>

namespace wd::controls {

namespace {

// Runs a combo box by wrapping a list box and, unless it is a drop-down list, an edit. Window
// messages enter Handle, which answers many CB_ messages by passing the LB_ equivalent to the
// list, so the items and the current selection are kept there and not here. Create builds the
// inner windows once, LayOut places them after a size or font change, and Drop and CloseUp open
// and close the popup as a pair around m_dropped and m_selAtDrop. Keys from either window go
// through Key; SyncText carries the list's selection into the field, and MatchTypedText goes the
// other way.
class ComboBox final : public ControlBase {
public:
    using ControlBase::ControlBase;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT EditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3, so the last serves as the mask for
    // the kind. Compare the result for equality: a test of the CBS_SIMPLE bit alone would also
    // hold for a drop-down list.
    UINT Kind() const { return Style() & CBS_DROPDOWNLIST; }
    bool Simple() const { return Kind() == CBS_SIMPLE; }
    bool ListOnly() const { return Kind() == CBS_DROPDOWNLIST; }
    bool OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    // An owner-drawn list without CBS_HASSTRINGS stores only the program's own values, and
    // LB_GETTEXT would then yield such a value instead of characters. Check this before asking for
    // text.
    bool HasStrings() const { return !OwnerDraw() || (Style() & CBS_HASSTRINGS); }
    // Without a list, before Create or after WM_DESTROY, this answers CB_ERR. That is -1, the same
    // as LB_ERR, so callers read it as "no selection" or "failed" and need no check of their own.
    LRESULT List(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return m_list ? SendMessageA(m_list, message, wParam, lParam) : CB_ERR;
    }
    int Width() const {
        RECT r;
        GetClientRect(m_hwnd, &r);
        return r.right;
    }
    RECT ButtonRect() const;
    RECT TextRect() const;
    void Create(const CREATESTRUCTA& cs);
    void LayOut();
    void Drop();
    void CloseUp(bool ok);
    void SyncText();
    void MatchTypedText();
    void Paint(HDC dc) override;
    bool Key(WPARAM vk, bool alt);
    void FocusLeft(HWND to);

    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    // The edit's procedure before ComboEditProc took its place; EditMessage hands on to it what
    // the combo box does not use.
    WNDPROC m_editProc = nullptr;
    int m_fieldHeight = 20;
    // Height the popup may take, before Drop rounds it to whole items.
    int m_dropHeight = 100;
    // Least width of the popup. The combo box's own width wins when it is larger, so 0 means "as
    // wide as the combo box".
    int m_droppedWidth = 0;
    bool m_dropped = false;
    bool m_extendedUI = false;
    bool m_sizing = false;
    // The selection last known to the parent while the list is open: taken in Drop, moved on by
    // LBN_SELCHANGE. CloseUp compares with it to decide whether there is a change to report, and
    // goes back to it on cancel.
    int m_selAtDrop = -1;
    DWORD m_listScrollBars = 0; // WS_VSCROLL and WS_HSCROLL asked of the combo box are its list's
};

LRESULT CALLBACK ComboEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* combo = static_cast<ComboBox*>(ControlOf(GetParent(hwnd), "ComboBox")))
        return combo->EditMessage(hwnd, message, wParam, lParam);
    // Without its combo box the edit is an edit of its own.
    auto proc = reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwnd, GCLP_WNDPROC));
    return CallWindowProcA(proc, hwnd, message, wParam, lParam);
}

// Relative to the client area, inside the 2-pixel sunken edge. A simple combo box has no button:
// its empty rectangle contains no point, so PtInRect fails for it even at 0,0.
RECT ComboBox::ButtonRect() const {
    if (Simple())
        return RECT{0, 0, 0, 0};
    int width = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{Width() - 2 - width, 2, Width() - 2, m_fieldHeight - 2};
}

// With a client width of 100, a scroll bar width of 17 and a field height of 24, the button spans
// 81 to 98 and the text 2 to 81, both from 2 to 22 vertically.
RECT ComboBox::TextRect() const {
    RECT button = ButtonRect();
    return RECT{2, 2, Simple() ? Width() - 2 : button.left, m_fieldHeight - 2};
}

void ComboBox::Create(const CREATESTRUCTA& cs) {
    HINSTANCE instance = cs.hInstance;
    DWORD style = Style();
    m_fieldHeight = LineHeight() + 8;
    // The height sent along starts as one line, so it stands if the parent leaves it alone. The 6
    // added afterwards are the 2-pixel edge and the 1-pixel inset above and below, which gives the
    // owner exactly the height it asked for: 20 makes a field of 26, and Paint's item rectangle
    // runs from 3 to 23.
    if (OwnerDraw()) {
        // The owner says how high the selection field is (item -1) and the items are.
        MEASUREITEMSTRUCT mis{ODT_COMBOBOX,
                              static_cast<UINT>(Id()),
                              static_cast<UINT>(-1),
                              0,
                              static_cast<UINT>(LineHeight()),
                              0};
        if (HWND parent = GetParent(m_hwnd))
            SendMessageA(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        m_fieldHeight = static_cast<int>(mis.itemHeight) + 6;
    }
    // The height given at creation covers field and list together: 124 with a field of 24 leaves
    // 100 for the list. A combo box created only as high as its field still gets one line.
    m_dropHeight = std::max(LineHeight(), cs.cy - m_fieldHeight);
    // LBS_NOINTEGRALHEIGHT stops the list from rounding its own height; Drop does the rounding,
    // and a simple list has to fill the space LayOut gives it.
    DWORD listStyle = m_listScrollBars | LBS_COMBOBOX | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (style & CBS_SORT)
        listStyle |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    if (style & CBS_DISABLENOSCROLL)
        listStyle |= LBS_DISABLENOSCROLL;
    // A simple list is a child inside the client area. The other kinds need a popup, since a child
    // would be clipped to a window that is only as high as the field.
    if (Simple())
        m_list =
            CreateWindowExA(WS_EX_CLIENTEDGE, "ComboLBox", "", WS_CHILD | WS_VISIBLE | listStyle, 0,
                            m_fieldHeight, cs.cx, std::max(0, cs.cy - m_fieldHeight), m_hwnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboListId)), instance, m_hwnd);
    else
        m_list = CreateWindowExA(WS_EX_TOOLWINDOW, "ComboLBox", "", WS_POPUP | WS_BORDER | listStyle, 0, 0,
                                 cs.cx, m_dropHeight, m_hwnd, nullptr, instance, m_hwnd);
    if (!ListOnly()) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE;
        if (style & CBS_AUTOHSCROLL)
            editStyle |= ES_AUTOHSCROLL;
        if (style & CBS_UPPERCASE)
            editStyle |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE)
            editStyle |= ES_LOWERCASE;
        // The window name may be a resource ordinal instead of a pointer, and it must not be read
        // as a string then. The 10 by 10 size is provisional; LayOut at the end of Create sets the
        // real one.
        m_edit = CreateWindowExA(
            0, "Edit", cs.lpszName && !IS_INTRESOURCE(cs.lpszName) ? cs.lpszName : "", editStyle, 0, 0, 10,
            10, m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboEditId)), instance, nullptr);
        if (m_edit)
            m_editProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboEditProc)));
    }
    if (m_font) {
        if (m_edit)
            SendMessageA(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        List(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    LayOut();
}

// For a drop-down kind, a window set to 124 high with a field of 24 gives m_dropHeight 100 and
// shrinks to 24. A window lower than the field grows to it and leaves m_dropHeight as it was.
void ComboBox::LayOut() {
    RECT window;
    GetWindowRect(m_hwnd, &window);
    if (!Simple() && window.bottom - window.top != m_fieldHeight && !m_sizing) {
        // A drop-down combo box is as high as its field; the rest of the height is the list's.
        if (window.bottom - window.top > m_fieldHeight)
            m_dropHeight = window.bottom - window.top - m_fieldHeight;
        // SetWindowPos sends WM_SIZE, which enters LayOut again before the call returns. The flag
        // limits that inner call to placing the edit and the list, so the two cannot chase each
        // other if the window ends up at some other height.
        m_sizing = true;
        SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, m_fieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_sizing = false;
    }
    RECT text = TextRect();
    if (m_edit)
        MoveWindow(m_edit, text.left + 1, text.top + 1, text.right - text.left - 2,
                   text.bottom - text.top - 2, TRUE);
    if (Simple() && m_list) {
        RECT client;
        GetClientRect(m_hwnd, &client);
        MoveWindow(m_list, 0, m_fieldHeight, client.right, std::max<int>(0, client.bottom - m_fieldHeight),
                   TRUE);
    }
}

// Shows the list's selection in the field. With an edit, its text is replaced and selected; with
// no selection, or items without strings, it becomes empty. Without an edit, the repaint is what
// shows the new item, as Paint reads the selection from the list.
void ComboBox::SyncText() {
    int index = static_cast<int>(List(LB_GETCURSEL));
    if (m_edit) {
        std::string text;
        if (index >= 0 && HasStrings()) {
            // One byte more than the length, for the terminator LB_GETTEXT writes; a failed length
            // of -1 counts as 0.
            text.resize(
                static_cast<size_t>(std::max<LRESULT>(0, List(LB_GETTEXTLEN, static_cast<WPARAM>(index)))) +
                1);
            List(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
            // LB_GETTEXTLEN may report more than the text really has, so the string is cut at its
            // terminator.
            text.resize(std::strlen(text.c_str()));
        }
        SetWindowTextA(m_edit, text.c_str());
        SendMessageA(m_edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// The list follows what is typed in the edit: the first item it begins, if any.
void ComboBox::MatchTypedText() {
    char text[256] = "";
    GetWindowTextA(m_edit, text, sizeof text);
    // An empty text begins every item, so it is not searched for but treated as no match. LB_ERR
    // then goes to LB_SETCURSEL as -1, which clears the selection.
    LRESULT found =
        *text ? List(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)) : LB_ERR;
    List(LB_SETCURSEL, static_cast<WPARAM>(found));
    if (found >= 0)
        List(LB_SETTOPINDEX, static_cast<WPARAM>(found));
}

void ComboBox::Drop() {
    if (m_dropped || Simple() || !m_list)
        return;
    // The parent is told before anything is measured, so items it adds in its handler are counted
    // below.
    Notify(CBN_DROPDOWN);
    RECT window;
    GetWindowRect(m_hwnd, &window);
    int width = std::max<int>(m_droppedWidth, window.right - window.left);
    int count = static_cast<int>(List(LB_GETCOUNT));
    int itemHeight = static_cast<int>(List(LB_GETITEMHEIGHT, 0));
    int height = m_dropHeight;
    if (!(Style() & CBS_NOINTEGRALHEIGHT) && itemHeight > 0) {
        // As many whole items as the list may show, and no more than there are.
        int items = std::clamp(m_dropHeight / itemHeight, 1, std::max(1, count));
        height = items * itemHeight + 2 * GetSystemMetrics(SM_CYBORDER);
    }
    int top = window.bottom;
    // The list goes above the field only if it would pass the bottom of the screen and fits above.
    // On a screen 1080 high, a field from 1000 to 1024 with a list of 100 would end at 1124, so
    // the list starts at 900.
    if (top + height > GetSystemMetrics(SM_CYSCREEN) && window.top - height >= 0)
        top = window.top - height;
    m_selAtDrop = static_cast<int>(List(LB_GETCURSEL));
    m_dropped = true;
    // The popup is shown without being activated, so the keyboard focus stays with the combo box
    // or its edit, from where Key steers the list.
    SetWindowPos(m_list, HWND_TOP, window.left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (m_selAtDrop >= 0)
        List(LB_SETTOPINDEX, static_cast<WPARAM>(m_selAtDrop));
    // With the capture, the list also gets mouse messages for clicks outside it, at least on
    // windows of this thread.
    SetCapture(m_list);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void ComboBox::CloseUp(bool ok) {
    if (!m_dropped)
        return;
    // Cleared before anything else runs: a parent that closes the list again from a notification
    // returns at the check above, and text written to the edit by SyncText is not matched against
    // the list as if it had been typed.
    m_dropped = false;
    if (GetCapture() == m_list)
        ReleaseCapture();
    // The item the mouse or the typed text left highlighted is the choice.
    int chosen = static_cast<int>(List(LB_GETCURSEL));
    // Opened on item 2 and accepted on 5, the field is updated first, so the parent finds the new
    // text when CBN_SELCHANGE arrives. Accepted on 2, only CBN_SELENDOK is sent.
    if (ok && chosen >= 0 && chosen != m_selAtDrop) {
        SyncText();
        Notify(CBN_SELCHANGE);
    }
    Notify(ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    // On cancel, the highlight returns to m_selAtDrop; if that is -1, the selection is cleared
    // again.
    if (!ok && chosen != m_selAtDrop)
        List(LB_SETCURSEL, static_cast<WPARAM>(m_selAtDrop));
    ShowWindow(m_list, SW_HIDE);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    Notify(CBN_CLOSEUP);
}

// Keys of the combo box, and those its edit passes on. Answers true when the key was used.
bool ComboBox::Key(WPARAM vk, bool alt) {
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP)) ||
        (m_extendedUI && vk == VK_DOWN && !m_dropped)) {
        if (Simple())
            return false;
        if (m_dropped)
            CloseUp(true);
        else
            Drop();
        return true;
    }
    if (m_dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        CloseUp(vk == VK_RETURN);
        return true;
    }
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // The list moves its selection even while hidden. An LBN_SELCHANGE it sends back reaches
        // the field through WM_COMMAND.
        List(WM_KEYDOWN, vk);
        return true;
    case VK_HOME:
    case VK_END:
        // In an edit field these move the caret; in a selection field they choose.
        if (m_edit && !m_dropped)
            return false;
        List(WM_KEYDOWN, vk);
        return true;
    default:
        return false;
    }
}

// Focus moving between the combo box, its edit and its list is no loss to the outside. A real loss
// cancels an open list before the parent hears CBN_KILLFOCUS.
void ComboBox::FocusLeft(HWND to) {
    if (to == m_hwnd || to == m_edit || to == m_list)
        return;
    CloseUp(false);
    Notify(CBN_KILLFOCUS);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

LRESULT ComboBox::EditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (Key(wParam, message == WM_SYSKEYDOWN))
            return 0;
        break;
    case WM_CHAR:
        if (m_dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE))
            return 0;
        break;
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcA(m_editProc, edit, message, wParam, lParam);
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        // A dialog asks this before using Return for its default button or Escape for cancel.
        // While the list is open, both keys are claimed so that they close the list instead of the
        // dialog; otherwise the dialog keeps them.
        if (m_dropped && msg && msg->message == WM_KEYDOWN &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    default:
        break;
    }
    return CallWindowProcA(m_editProc, edit, message, wParam, lParam);
}

void ComboBox::Paint(HDC dc) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    RECT field{0, 0, client.right, m_fieldHeight};
    bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    HBRUSH face = ControlColor(dc, WM_CTLCOLORSTATIC);
    if (!Simple())
        FillRect(dc, &client, face);
    RECT edge = field;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH background = ControlColor(dc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    RECT text = TextRect();
    FillRect(dc, &text, background);
    if (!Simple()) {
        RECT button = ButtonRect();
        WdDrawButtonFace(dc, button, m_dropped);
        RECT glyph = button;
        if (m_dropped)
            OffsetRect(&glyph, 1, 1);
        WdDrawGlyph(dc, glyph, WdGlyph::ArrowDown, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    // Where there is an edit, it draws the text itself.
    if (!ListOnly())
        return;
    int index = static_cast<int>(List(LB_GETCURSEL));
    // While the list is open, the highlight is shown there, so the field goes without it.
    bool focused = Focused() && !m_dropped;
    RECT item = text;
    InflateRect(&item, -1, -1);
    if (OwnerDraw()) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = static_cast<UINT>(Id());
        // With no selection, this is -1 as an unsigned value and itemData is 0. The parent is
        // still asked to draw, since the field needs its empty look too.
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState =
            ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        dis.hwndItem = m_hwnd;
        dis.hDC = dc;
        dis.rcItem = item;
        dis.itemData =
            index >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(index))) : 0;
        if (HWND parent = GetParent(m_hwnd))
            SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (focused) {
        FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    // HasStrings needs no check here: owner-drawn combo boxes have returned above, and all others
    // hold strings.
    if (index >= 0) {
        std::string label(
            static_cast<size_t>(std::max<LRESULT>(0, List(LB_GETTEXTLEN, static_cast<WPARAM>(index)))) + 1,
            '\0');
        List(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(label.data()));
        HGDIOBJ old = SelectObject(dc, Font());
        SetBkMode(dc, TRANSPARENT);
        RECT r = item;
        r.left += 2;
        DrawTextA(dc, label.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    if (focused)
        DrawFocusRect(dc, &item);
}

LRESULT ComboBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        DWORD style = Style();
        // The scroll bar styles are kept for Create, which runs later at WM_CREATE, and removed
        // before default handling so that the combo box window gets no scroll bars of its own.
        m_listScrollBars = style & (WS_VSCROLL | WS_HSCROLL);
        SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
        return Default(message, wParam, lParam);
    }
    case WM_CREATE:
        Create(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_DESTROY:
        // The popup list belongs to the combo box, not to the window it is owned by.
        if (m_list && !Simple())
            DestroyWindow(m_list);
        // Messages that still arrive after this find no list, and List answers CB_ERR instead of
        // sending to a destroyed window.
        m_list = nullptr;
        return 0;
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_SETFONT: {
        m_font = reinterpret_cast<HFONT>(wParam);
        if (m_edit)
            SendMessageA(m_edit, WM_SETFONT, wParam, lParam);
        List(WM_SETFONT, wParam, lParam);
        if (!OwnerDraw())
            m_fieldHeight = LineHeight() + 8;
        LayOut();
        if (LOWORD(lParam))
            Redraw();
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (m_dropped && msg && msg->message == WM_KEYDOWN &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_ENABLE:
        if (m_edit)
            EnableWindow(m_edit, static_cast<BOOL>(wParam));
        if (m_list)
            EnableWindow(m_list, static_cast<BOOL>(wParam));
        Redraw();
        return 0;
    case WM_SETFOCUS:
        // With an edit, the focus is only passed on, and CBN_SETFOCUS follows from EN_SETFOCUS.
        // Notifying here as well would tell the parent twice.
        if (m_edit) {
            SetFocus(m_edit);
        } else {
            Redraw();
            Notify(CBN_SETFOCUS);
        }
        return 0;
    case WM_KILLFOCUS:
        if (!m_edit)
            FocusLeft(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT p = PointOf(lParam);
        RECT button = ButtonRect();
        // A drop-down list opens from a click anywhere in it, the others only from the button. The
        // focus is taken first and verified, because losing it is what closes the list; a list
        // opened without it might stay open.
        if (ListOnly() || PtInRect(&button, p)) {
            SetFocus(m_edit ? m_edit : m_hwnd);
            if (GetFocus() == m_hwnd || GetFocus() == m_edit)
                Drop();
        } else if (m_edit) {
            SetFocus(m_edit);
        }
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (Key(wParam, message == WM_SYSKEYDOWN))
            return 0;
        return Default(message, wParam, lParam);
    case WM_CHAR:
        if (ListOnly())
            List(WM_CHAR, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        // One message moves one item whatever its delta, so 240 counts the same as 120. An open
        // list is left alone here.
        if (!m_dropped)
            List(WM_KEYDOWN, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN);
        return 0;
    case WM_COMMAND: {
        auto child = reinterpret_cast<HWND>(lParam);
        // Some list notifications are negative: LBN_ERRSPACE is -2 and arrives as 65534 in the
        // high word, so without the signed cast its case would never match.
        int code = static_cast<short>(HIWORD(wParam));
        // The second test matters for a drop-down list, where m_edit is null and a WM_COMMAND with
        // lParam 0 would otherwise pass for the edit's.
        if (child == m_edit && m_edit) {
            switch (code) {
            case EN_CHANGE:
                Notify(CBN_EDITCHANGE);
                // While a drop-down list is closed, typing leaves its selection alone.
                if (Simple() || m_dropped)
                    MatchTypedText();
                break;
            case EN_UPDATE:
                Notify(CBN_EDITUPDATE);
                break;
            case EN_SETFOCUS:
                SendMessageA(m_edit, EM_SETSEL, 0, -1);
                Notify(CBN_SETFOCUS);
                break;
            case EN_KILLFOCUS:
                FocusLeft(GetFocus());
                break;
            default:
                break;
            }
        } else if (child == m_list && m_list) {
            switch (code) {
            case LBN_SELCHANGE:
                SyncText();
                Notify(CBN_SELCHANGE);
                m_selAtDrop = static_cast<int>(List(LB_GETCURSEL)); // told already: closing is no change
                break;
            case LBN_DBLCLK:
                Notify(CBN_DBLCLK);
                break;
            case LBN_ERRSPACE:
                Notify(CBN_ERRSPACE);
                break;
            default:
                break;
            }
        }
        return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: {
        // The parent chooses for the parts of the combo box too.
        LRESULT brush = 0;
        if (HWND parent = GetParent(m_hwnd))
            brush = SendMessageA(parent, message, wParam, lParam);
        // A parent that answers 0 has chosen no brush, and the default colours apply.
        return brush ? brush : Default(message, wParam, lParam);
    }
    case WM_SETTEXT: {
        if (m_edit)
            return SendMessageA(m_edit, WM_SETTEXT, wParam, lParam);
        // A drop-down list takes a text by selecting the item equal to it. If none is, the
        // selection is cleared and the answer is CB_ERR.
        LRESULT found = lParam ? List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam) : LB_ERR;
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
        Redraw();
        return found >= 0 ? TRUE : CB_ERR;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (m_edit)
            return SendMessageA(m_edit, message, wParam, lParam);
        int index = static_cast<int>(List(LB_GETCURSEL));
        if (index < 0 || !HasStrings()) {
            if (message == WM_GETTEXT && wParam && lParam)
                *reinterpret_cast<char*>(lParam) = '\0';
            return 0;
        }
        LRESULT length = List(LB_GETTEXTLEN, static_cast<WPARAM>(index));
        if (message == WM_GETTEXTLENGTH)
            return length;
        std::string text(static_cast<size_t>(length) + 1, '\0');
        List(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        if (!wParam || !lParam)
            return 0;
        // wParam counts the terminator. A text of 10 in a buffer of 8 gives 7 characters and the
        // terminator, and returns 7. The check for 0 has to come first, or the subtraction would
        // wrap to a huge size.
        size_t n = std::min(static_cast<size_t>(length), static_cast<size_t>(wParam) - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case CB_ADDSTRING:
        // List results can be returned as they are, because LB_ERR and CB_ERR are both -1 and
        // LB_ERRSPACE and CB_ERRSPACE both -2.
        return List(LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING:
        return List(LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        LRESULT result = List(LB_DELETESTRING, wParam);
        Redraw();
        return result;
    }
    case CB_RESETCONTENT:
        List(LB_RESETCONTENT);
        if (m_edit)
            SetWindowTextA(m_edit, "");
        Redraw();
        return CB_OKAY;
    case CB_GETCOUNT:
        return List(LB_GETCOUNT);
    case CB_GETCURSEL:
        return List(LB_GETCURSEL);
    // The program made this change itself, so no CBN_SELCHANGE is sent. An index of -1 clears the
    // selection, and SyncText then empties the edit.
    case CB_SETCURSEL: {
        LRESULT result = List(LB_SETCURSEL, wParam);
        SyncText();
        return result;
    }
    case CB_SELECTSTRING: {
        LRESULT found = List(LB_FINDSTRING, wParam, lParam);
        // A failed search leaves both selection and edit text as they were.
        if (found < 0)
            return CB_ERR;
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
        SyncText();
        return found;
    }
    case CB_FINDSTRING:
        return List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETLBTEXT:
        return List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return List(LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA:
        return List(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
        return List(LB_SETITEMDATA, wParam, lParam);
    case CB_DIR:
        return List(LB_DIR, wParam, lParam);
    case CB_GETTOPINDEX:
        return List(LB_GETTOPINDEX);
    case CB_SETTOPINDEX:
        return List(LB_SETTOPINDEX, wParam) == LB_ERR ? CB_ERR : CB_OKAY;
    case CB_GETHORIZONTALEXTENT:
        return List(LB_GETHORIZONTALEXTENT);
    case CB_SETHORIZONTALEXTENT:
        List(LB_SETHORIZONTALEXTENT, wParam);
        return 0;
    case CB_SETITEMHEIGHT:
        // Index -1 means the field and not an item. The cast to int also accepts a -1 that was
        // widened from 32 bits without its sign.
        if (static_cast<int>(wParam) == -1) {
            if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
                return CB_ERR;
            m_fieldHeight = LOWORD(lParam) + 6;
            LayOut();
            Redraw();
            return 0;
        }
        return List(LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1)
            return m_fieldHeight - 6;
        return List(LB_GETITEMHEIGHT, wParam);
    case CB_LIMITTEXT:
        if (m_edit)
            SendMessageA(m_edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        return m_edit ? SendMessageA(m_edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (!m_edit)
            return CB_ERR;
        // Each half of lParam is sign-extended, so that 0xFFFF becomes the -1 EM_SETSEL
        // understands. A start of 0 and an end of 0xFFFF thus select the whole text.
        SendMessageA(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                     static_cast<LPARAM>(static_cast<short>(HIWORD(lParam))));
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop();
        else
            CloseUp(false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lParam)
            return CB_ERR;
        RECT window;
        GetWindowRect(m_hwnd, &window);
        if (!Simple()) {
            // Reports the combo box with its list open, in screen coordinates and whether or not
            // it is open now. It uses the full m_dropHeight, not the height Drop rounds: a field
            // of 24 and a list of 100 give 124.
            window.right = window.left + std::max<int>(m_droppedWidth, window.right - window.left);
            window.bottom = window.top + m_fieldHeight + m_dropHeight;
        }
        *reinterpret_cast<RECT*>(lParam) = window;
        return TRUE;
    }
    case CB_SETEXTENDEDUI:
        m_extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return m_extendedUI;
    case CB_GETDROPPEDWIDTH: {
        RECT window;
        GetWindowRect(m_hwnd, &window);
        return std::max<int>(m_droppedWidth, window.right - window.left);
    }
    case CB_SETDROPPEDWIDTH:
        m_droppedWidth = static_cast<int>(wParam);
        // Answers the width that will apply: on a combo box 150 wide, asking for 100 gives 150 and
        // asking for 200 gives 200. An open list keeps its width until the next Drop.
        return Handle(CB_GETDROPPEDWIDTH, 0, 0);
    default:
        // Closes an open list, taking the highlighted item if wParam is not 0 and cancelling if it
        // is.
        if (message == ComboListDoneMessage()) {
            CloseUp(wParam != 0);
            return 0;
        }
        return Default(message, wParam, lParam);
    }
}

} // namespace

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ComboBox>(hwnd, message, wParam, lParam);
}

} // namespace wd::controls
