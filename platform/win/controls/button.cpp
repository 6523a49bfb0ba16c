// Push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
#include "platform/win/controls/control_base.h"

#include <algorithm>

namespace wd::controls {

namespace {

// Side of the square check or radio mark, in pixels.
constexpr int kCheckSize = 13;

// One button window of any type; the type is read from the window style on each use, so
// BM_SETSTYLE takes effect at once. A press comes from the mouse (m_tracking) or the space bar
// (m_spaceDown), while m_pushed is the state shown. A press turns into a Click only if the button
// is still shown as pushed at the release.
class Button final : public ControlBase {
public:
    using ControlBase::ControlBase;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT Type() const { return Style() & BS_TYPEMASK; }
    bool IsCheck() const {
        UINT t = Type();
        return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
    }
    bool IsRadio() const { return Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON; }
    bool IsPush() const {
        return Type() == BS_PUSHBUTTON || Type() == BS_DEFPUSHBUTTON || Type() == BS_USERBUTTON;
    }
    void SetPushed(bool pushed);
    void SetCheck(UINT check);
    void Click();
    void CheckAutoRadio();
    void Paint(HDC dc) override { Draw(dc, ODA_DRAWENTIRE); }
    void Draw(HDC dc, UINT action);
    void PaintPush(HDC dc, const RECT& client);
    void PaintCheck(HDC dc, const RECT& client);
    void PaintGroup(HDC dc, const RECT& client);
    void PaintOwner(HDC dc, UINT action);
    void DrawLabel(HDC dc, RECT rect, UINT format);
    void Repaint(UINT action);

    // One of the BST check values, changed only through SetCheck. It stays BST_UNCHECKED unless
    // the type was a check box or radio button when SetCheck ran.
    UINT m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_tracking = false; // the mouse went down on the button and the capture is ours
    bool m_spaceDown = false;
};

LRESULT Button::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFont(message, wParam, lParam, result))
        return result;
    switch (message) {
    // The dialog manager uses this answer to move the default-button frame and to recognize radio
    // buttons, so it has to follow the current type.
    case WM_GETDLGCODE:
        switch (Type()) {
        case BS_PUSHBUTTON:
        case BS_USERBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    case WM_NCHITTEST:
        // A group box is a frame: clicks go to what lies under it.
        if (Type() == BS_GROUPBOX)
            return HTTRANSPARENT;
        return Default(message, wParam, lParam);
    case WM_SETTEXT:
        // The default handling stores the new text first; a redraw before it would show the old
        // one.
        result = Default(message, wParam, lParam);
        Redraw();
        return result;
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_SETFOCUS:
        Repaint(ODA_FOCUS);
        if (Style() & BS_NOTIFY)
            Notify(BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus in the middle of a press cancels it without a click. Both flags are
        // cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds nothing left to undo.
        if (m_tracking || m_spaceDown) {
            m_tracking = m_spaceDown = false;
            if (GetCapture() == m_hwnd)
                ReleaseCapture();
            SetPushed(false);
        }
        Repaint(ODA_FOCUS);
        if (Style() & BS_NOTIFY)
            Notify(BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Only radio and owner-drawn buttons with BS_NOTIFY report a double click. For the others
        // the second press counts as an ordinary one, so two quick clicks on a push button give
        // two BN_CLICKED.
        if ((IsRadio() || Type() == BS_OWNERDRAW) && (Style() & BS_NOTIFY)) {
            Notify(BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (Type() == BS_GROUPBOX)
            return 0;
        // The focus moves before the capture and m_tracking are set, so code run by the focus
        // change does not meet a half-started press.
        SetFocus(m_hwnd);
        SetCapture(m_hwnd);
        m_tracking = true;
        SetPushed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (m_tracking && GetCapture() == m_hwnd) {
            RECT client;
            GetClientRect(m_hwnd, &client);
            // Dragging off the button pops it up and dragging back pushes it again, with the
            // capture held all the time.
            SetPushed(PtInRect(&client, PointOf(lParam)) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!m_tracking)
            return 0;
        // Cleared before ReleaseCapture, so that the WM_CAPTURECHANGED it causes is not taken for
        // a cancelled press.
        m_tracking = false;
        bool pushed = m_pushed;
        RECT client;
        GetClientRect(m_hwnd, &client);
        bool inside = PtInRect(&client, PointOf(lParam)) != FALSE;
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        SetPushed(false);
        // Click comes last, once capture and pushed state are settled, since the parent may do
        // anything in answer to BN_CLICKED. Both the shown state and the release point must agree;
        // a release outside only pops the button up.
        if (pushed && inside)
            Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the capture during a press, so the press ends without a click.
        if (m_tracking) {
            m_tracking = false;
            SetPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        // A held key repeats WM_KEYDOWN; m_spaceDown lets only the first one through.
        if (wParam == VK_SPACE && Type() != BS_GROUPBOX && !m_spaceDown) {
            m_spaceDown = true;
            SetPushed(true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && m_spaceDown) {
            m_spaceDown = false;
            // Read before SetPushed clears it. If the button was popped up while the key was down,
            // for example by BM_SETSTATE, no click follows.
            bool pushed = m_pushed;
            SetPushed(false);
            if (pushed)
                Click();
        }
        return 0;
    case WM_CHAR:
        // Typed characters go to the dialog (mnemonics), not into a button.
        return 0;
    case BM_GETCHECK:
        return (IsCheck() || IsRadio()) ? m_check : 0;
    case BM_SETCHECK:
        SetCheck(static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        // Combines three things in one value: the check state in the low bits, then the pushed and
        // focus flags.
        return m_check | (m_pushed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        // Changes the look only; no click comes from it, though BS_NOTIFY buttons still report the
        // change.
        SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // Only the type bits come from wParam. Window styles and flags such as BS_NOTIFY keep
        // their values.
        DWORD style = (Style() & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(style));
        if (LOWORD(lParam))
            Redraw();
        return 0;
    }
    case BM_CLICK:
        if (!IsWindowEnabled(m_hwnd))
            return 0;
        // As Win32 does it: a press and release of the mouse on the button.
        SendMessageA(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        // Position (0, 0) lies inside any client area that is not empty, so the release passes the
        // inside test and leads to Click.
        SendMessageA(m_hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

void Button::SetPushed(bool pushed) {
    // Mouse moves call this again and again with the same value; returning early avoids flicker
    // and repeated BN_HILITE notices.
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    Repaint(ODA_SELECT);
    if (Style() & BS_NOTIFY)
        Notify(pushed ? BN_HILITE : BN_UNHILITE);
}

void Button::SetCheck(UINT check) {
    if (!IsCheck() && !IsRadio())
        return;
    UINT type = Type();
    // A two-state button has no third state, so BST_INDETERMINATE counts as checked there.
    if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
        check = BST_CHECKED;
    check = std::min<UINT>(check, BST_INDETERMINATE);
    if (IsRadio()) {
        // The checked button of a group is the one Tab stops at.
        DWORD style = Style();
        DWORD wanted = check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        // Writes the style only when it differs, since SetWindowLongA sends style-change messages
        // to the window.
        if (wanted != style)
            SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    }
    if (check != m_check) {
        m_check = check;
        Redraw();
    }
}

// Automatic types change their own state first, so a parent that asks during BN_CLICKED gets the
// new one. The non-automatic types, such as BS_CHECKBOX, are left unchanged, and the parent sets
// them with BM_SETCHECK.
void Button::Click() {
    switch (Type()) {
    case BS_AUTOCHECKBOX:
        SetCheck(m_check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles from unchecked to checked to indeterminate and back to unchecked.
        SetCheck(m_check == BST_UNCHECKED ? BST_CHECKED
                 : m_check == BST_CHECKED ? BST_INDETERMINATE
                                          : BST_UNCHECKED);
        break;
    case BS_AUTORADIOBUTTON:
        CheckAutoRadio();
        break;
    default:
        break;
    }
    Notify(BN_CLICKED);
}

// Checks this button and clears every other auto radio button of its group: the siblings from
// the group's WS_GROUP start up to the next WS_GROUP.
void Button::CheckAutoRadio() {
    HWND parent = GetParent(m_hwnd);
    if (!parent) {
        SetCheck(BST_CHECKED);
        return;
    }
    HWND start = m_hwnd;
    // Walks back to the nearest sibling with WS_GROUP, which may be this button itself, or to the
    // first sibling if none has it. For A (WS_GROUP), B, C and D (WS_GROUP), a click on C starts
    // at A, clears A and B, and stops at D.
    while (!(GetWindowLongA(start, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(start, GW_HWNDPREV);
        if (!previous)
            break;
        start = previous;
    }
    for (HWND h = start; h; h = GetWindow(h, GW_HWNDNEXT)) {
        // The start normally carries WS_GROUP itself, so it must not end the loop.
        if (h != start && (GetWindowLongA(h, GWL_STYLE) & WS_GROUP))
            break;
        if (h == m_hwnd)
            continue;
        char name[16];
        GetClassNameA(h, name, sizeof name);
        // The type bits mean something only for buttons, so the class is checked as well; another
        // control in the group may have the same low style bits. A class name cut to fit the
        // buffer still has 15 letters and cannot match.
        if (lstrcmpiA(name, "Button") == 0 &&
            (GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    // This button is set after the others are cleared, so the group does not show two checked
    // buttons in between.
    SetCheck(BST_CHECKED);
}

// Draws at once on a window DC instead of waiting for WM_PAINT, and passes on the action so that
// an owner-drawn button's parent learns what changed.
void Button::Repaint(UINT action) {
    if (!IsWindowVisible(m_hwnd))
        return;
    HDC dc = GetDC(m_hwnd);
    Draw(dc, action);
    ReleaseDC(m_hwnd, dc);
}

void Button::Draw(HDC dc, UINT action) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    // Owner-drawn buttons leave before the font is selected; their drawing belongs to the owner
    // window.
    if (Type() == BS_OWNERDRAW) {
        PaintOwner(dc, action);
        return;
    }
    HGDIOBJ oldFont = SelectObject(dc, Font());
    if (IsPush() || (Style() & BS_PUSHLIKE && (IsCheck() || IsRadio())))
        PaintPush(dc, client);
    else if (IsCheck() || IsRadio())
        PaintCheck(dc, client);
    else if (Type() == BS_GROUPBOX)
        PaintGroup(dc, client);
    // The previous font goes back in, so the DC does not keep the control's font selected after
    // drawing.
    SelectObject(dc, oldFont);
}

UINT AlignFormat(DWORD style, UINT fallback) {
    // DT_LEFT is zero and cannot override another alignment, so the centre and right bits have to
    // be removed first.
    UINT format = fallback & ~(DT_CENTER | DT_RIGHT);
    // BS_CENTER is BS_LEFT and BS_RIGHT together and so serves as the mask. With neither bit set,
    // the caller's fallback applies: centred for push buttons, beside the mark for check boxes.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return format | DT_LEFT;
    case BS_RIGHT:
        return format | DT_RIGHT;
    case BS_CENTER:
        return format | DT_CENTER;
    default:
        return fallback;
    }
}

void Button::DrawLabel(HDC dc, RECT rect, UINT format) {
    std::string text = Text();
    // DT_VCENTER works only together with DT_SINGLELINE, so multiline text starts at the top and
    // wraps.
    if (!(Style() & BS_MULTILINE))
        format |= DT_SINGLELINE | DT_VCENTER;
    else
        format |= DT_WORDBREAK;
    if (!IsWindowEnabled(m_hwnd)) {
        DrawDisabledText(dc, text.c_str(), rect, format);
        return;
    }
    int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &rect, format);
    SetBkMode(dc, mode);
}

void Button::PaintPush(HDC dc, const RECT& client) {
    HBRUSH brush = ControlColor(dc, WM_CTLCOLORBTN);
    RECT r = client;
    FillRect(dc, &r, brush);
    bool checkedLike = (IsCheck() || IsRadio()) && m_check == BST_CHECKED;
    // Each frame shrinks r, and the label gets what is left. For a default button 75 wide and not
    // pushed, the outer frame leaves 1 to 74 and the two-pixel raised edge 3 to 72.
    if (Type() == BS_DEFPUSHBUTTON || m_pushed) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (m_pushed) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW));
        InflateRect(&r, -1, -1);
    } else {
        DrawEdge(dc, &r, checkedLike ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT label = r;
    // Text moves one pixel right and down with the press, while the focus rectangle below is
    // measured from the client area and stays put.
    if (m_pushed)
        OffsetRect(&label, 1, 1);
    DrawLabel(dc, label, AlignFormat(Style(), DT_CENTER));
    if (Focused()) {
        RECT focus = client;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

void Button::PaintCheck(HDC dc, const RECT& client) {
    HBRUSH brush = ControlColor(dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    bool leftText = (Style() & BS_LEFTTEXT) != 0;
    // Centres the mark vertically: in a client area 20 high, (20 - 13) / 2 gives 3, so the box
    // runs from 3 to 16.
    int top = client.top + (client.bottom - client.top - kCheckSize) / 2;
    RECT box{leftText ? client.right - kCheckSize : client.left, top, 0, top + kCheckSize};
    box.right = box.left + kCheckSize;
    bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    COLORREF mark = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    if (IsRadio()) {
        HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
        HBRUSH inside = GetSysColorBrush(m_pushed || !enabled ? COLOR_3DFACE : COLOR_WINDOW);
        HGDIOBJ oldPen = SelectObject(dc, shadow);
        HGDIOBJ oldBrush = SelectObject(dc, inside);
        Ellipse(dc, box.left, box.top, box.right - 1, box.bottom - 1);
        // A GDI object must not be deleted while it is selected, so the old pen goes back before
        // the new one is deleted. The dot's pen and brush below follow the same order.
        SelectObject(dc, oldPen);
        DeleteObject(shadow);
        if (m_check) {
            HBRUSH dot = CreateSolidBrush(mark);
            HPEN dotPen = CreatePen(PS_SOLID, 1, mark);
            SelectObject(dc, dot);
            oldPen = SelectObject(dc, dotPen);
            // The ring was drawn from 0 to 12 within the box, so a dot from 4 to 8 leaves 4 on
            // each side.
            Ellipse(dc, box.left + 4, box.top + 4, box.left + 8, box.top + 8);
            SelectObject(dc, oldPen);
            DeleteObject(dotPen);
            SelectObject(dc, oldBrush);
            DeleteObject(dot);
        }
        SelectObject(dc, oldBrush);
    } else {
        RECT inner = box;
        DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        // A gray face marks a box that is pressed, disabled or indeterminate; the tick is still
        // drawn over it.
        bool grayFace = m_pushed || !enabled || m_check == BST_INDETERMINATE;
        FillRect(dc, &inner, GetSysColorBrush(grayFace ? COLOR_3DFACE : COLOR_WINDOW));
        if (m_check) {
            COLORREF colour = m_check == BST_INDETERMINATE ? GetSysColor(COLOR_3DSHADOW) : mark;
            // The classic tick: three pixels thick, from the left down and up to the right.
            for (int i = 0; i < 7; ++i) {
                int x = inner.left + 1 + i;
                int y = inner.top + (i < 3 ? 3 + i : 7 - i + 1);
                for (int t = 0; t < 3; ++t)
                    SetPixelV(dc, x, y + t, colour);
            }
        }
    }
    RECT label = client;
    // Keeps four pixels between mark and text. With BS_LEFTTEXT and a width of 100, the box takes
    // 87 to 100 and the label ends at 83.
    if (leftText)
        label.right = box.left - 4;
    else
        label.left = box.right + 4;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(dc, label, AlignFormat(Style(), leftText ? DT_RIGHT : DT_LEFT));
    if (Focused()) {
        std::string text = Text();
        RECT focus = label;
        UINT format = DT_CALCRECT | ((Style() & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
        DrawTextA(dc, text.c_str(), -1, &focus, format);
        int height = focus.bottom - focus.top;
        // DT_CALCRECT measures from the top of the label, so the rectangle is moved down to the
        // middle: with a label 20 high and text 14 high it runs from 3 to 17, then grows by one
        // pixel on each side.
        focus.top = label.top + (label.bottom - label.top - height) / 2;
        focus.bottom = focus.top + height;
        InflateRect(&focus, 1, 1);
        // Keeps the enlarged rectangle within the client area.
        IntersectRect(&focus, &focus, &client);
        if (!text.empty())
            DrawFocusRect(dc, &focus);
    }
}

void Button::PaintGroup(HDC dc, const RECT& client) {
    HBRUSH brush = ControlColor(dc, WM_CTLCOLORSTATIC);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT frame = client;
    // Lowers the frame by half a text line, so that its top edge runs through the middle of the
    // caption.
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    std::string text = Text();
    if (text.empty())
        return;
    RECT label{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
    RECT measured = label;
    DrawTextA(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    // The caption ends two pixels after its text, but no closer than eight to the right edge. With
    // the client area starting at 0 and text 40 wide, the label runs from 8 to 50.
    label.right = std::min(label.right, measured.right + 2);
    label.left -= 2;
    // Erases the piece of frame behind the caption, including two pixels to its left, before the
    // text is drawn there.
    FillRect(dc, &label, brush);
    label.left += 2;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(dc, label, DT_LEFT | DT_TOP);
}

void Button::PaintOwner(HDC dc, UINT action) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(Id());
    dis.itemAction = action;
    dis.itemState = (m_pushed ? ODS_SELECTED : 0) | (Focused() ? ODS_FOCUS : 0) |
                    (IsWindowEnabled(m_hwnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = m_hwnd;
    dis.hDC = dc;
    GetClientRect(m_hwnd, &dis.rcItem);
    HBRUSH brush = ControlColor(dc, WM_CTLCOLORBTN);
    // Only a complete draw erases the background; for focus and selection changes the owner draws
    // over what is already there.
    if (action == ODA_DRAWENTIRE)
        FillRect(dc, &dis.rcItem, brush);
    // The structure lives on this stack frame, which is enough because SendMessageA returns only
    // after the owner has handled the message.
    HWND owner = Owner();
    if (owner)
        SendMessageA(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

} // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<Button>(hwnd, message, wParam, lParam);
}

} // namespace wd::controls
