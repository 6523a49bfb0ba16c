/*
 * Supports the window classes of the standard controls: it registers them, finds the state object
 * behind a window, and gives that object its owner, font, text and colours. Registration reserves
 * room in each window for one pointer, which ControlProc fills at WM_NCCREATE and ControlOf reads
 * back. Notifications and colour requests both go to the window that Owner picks, and are sent
 * synchronously, so the owner's handler has run before the control goes on. The free functions at
 * the end do the measuring and drawing that do not depend on one control's state.
 */
#include "platform/win/controls/control_base.h"

#include <algorithm>

namespace wd::controls {

HWND ControlBase::Owner() const {
    if (m_owner)
        return m_owner;
    HWND parent = GetParent(m_hwnd);
    // A child window reports to its parent; any other window prefers its owner and falls back on
    // the parent.
    if (GetWindowLongA(m_hwnd, GWL_STYLE) & WS_CHILD)
        return parent;
    HWND owner = GetWindow(m_hwnd, GW_OWNER);
    return owner ? owner : parent;
}

void ControlBase::Notify(int code) const {
    HWND owner = Owner();
    if (owner)
        SendMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(Id()), static_cast<unsigned>(code)),
                     reinterpret_cast<LPARAM>(m_hwnd));
}

HBRUSH ControlBase::ControlColor(HDC dc, UINT message) const {
    HWND owner = Owner();
    LRESULT brush = 0;
    if (owner)
        brush = SendMessageA(owner, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hwnd));
    // An owner that answers nothing leaves the system's colours.
    if (!brush)
        brush =
            DefWindowProcA(m_hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hwnd));
    return reinterpret_cast<HBRUSH>(brush);
}

HFONT ControlBase::Font() const {
    // Also covers WM_SETFONT with a null font, which returns the control to the GUI font.
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

TEXTMETRICA ControlBase::Metrics() const {
    return WdFontMetrics(nullptr, Font());
}

std::string ControlBase::Text() const {
    int length = GetWindowTextLengthA(m_hwnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(m_hwnd, text.data(), length + 1);
    // Trims the terminator's byte, and whatever else was not filled if fewer characters were
    // copied than announced.
    text.resize(static_cast<size_t>(got));
    return text;
}

bool ControlBase::HandleFont(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_SETFONT) {
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            Redraw();
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        // Null until a font is set: the GUI font that Font falls back on is not reported.
        result = reinterpret_cast<LRESULT>(m_font);
        return true;
    }
    return false;
}

// The class name is compared before the window's extra bytes are read, since in a window of
// another class they need not hold a ControlBase pointer.
ControlBase* ControlOf(HWND hwnd, const char* className) {
    char name[32] = "";
    if (!hwnd || !GetClassNameA(hwnd, name, sizeof name) || lstrcmpiA(name, className) != 0)
        return nullptr;
    return reinterpret_cast<ControlBase*>(GetWindowLongPtrA(hwnd, 0));
}

void RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor) {
    WNDCLASSA wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    // Windows zeroes these bytes, and ControlProc takes zero to mean that no state exists yet.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursorA(nullptr, cursor);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

void DrawDisabledText(HDC dc, const char* text, RECT rect, UINT format) {
    int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    // The highlight copy goes down first, one pixel right and lower, so that the shadow copy
    // covers it except at the edges.
    RECT shifted = rect;
    OffsetRect(&shifted, 1, 1);
    DrawTextA(dc, text, -1, &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    DrawTextA(dc, text, -1, &rect, format);
    SetTextColor(dc, old);
    SetBkMode(dc, mode);
}

SIZE TextSize(HDC dc, const std::string& text) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

POINT PointOf(LPARAM lParam) {
    // The casts keep the sign: a mouse captured left of the window gives 0xFFFF, which must become
    // -1 and not 65535.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

UINT ComboListDoneMessage() {
    static UINT s_message = RegisterWindowMessageA("WdComboListDone");
    return s_message;
}

int AverageCharWidth(HDC dc) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return std::max<int>(1, tm.tmAveCharWidth);
}

std::vector<int> TabStopPixels(HDC dc, const std::vector<int>& dialogUnits) {
    int average = AverageCharWidth(dc);
    std::vector<int> pixels;
    // With an average width of 6, a stop at 32 units lands at 32 * 6 / 4 = 48 pixels.
    for (int t : dialogUnits)
        pixels.push_back(t * average / 4);
    return pixels;
}

LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabControlProc(HWND, UINT, WPARAM, LPARAM);

} // namespace wd::controls

using namespace wd::controls;

void WdRegisterControlClasses() {
    // Set before registering: RegisterClass looks classes up, and a lookup that misses comes here.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    RegisterControlClass("Button", ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    RegisterControlClass("Static", StaticProc, CS_DBLCLKS, IDC_ARROW);
    RegisterControlClass("Edit", EditProc, CS_DBLCLKS, IDC_IBEAM);
    RegisterControlClass("ListBox", ListBoxProc, CS_DBLCLKS, IDC_ARROW);
    // The drop-down list of a combo box runs the list box code under its own class name.
    RegisterControlClass("ComboLBox", ListBoxProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW);
    RegisterControlClass("ComboBox", ComboBoxProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    RegisterControlClass("ScrollBar", ScrollBarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    RegisterControlClass(PROGRESS_CLASSA, ProgressProc, CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    RegisterControlClass(WC_TABCONTROLA, TabControlProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
}
