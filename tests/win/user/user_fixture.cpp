/*
 * Gives window tests a headless display and checks the messages their windows receive. Windows of
 * the two classes registered here run LogProc, which appends to the shared s_log before the hook
 * or the default handling sees a message; ExpectSequence compares that log, filtered, with a table
 * and empties it. The display and the classes are made once per process and outlive the test,
 * while SetUp and TearDown reset the shared state around each one. CreateTop and CreateChild
 * record the names the comparison looks up, so a window made in another way matches no expected
 * entry.
 */
#include "tests/win/user/user_fixture.h"

#include <algorithm>
#include <cstdio>

namespace wd::test {

std::vector<Logged> UserTest::s_log;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> UserTest::s_hook;

// The message is logged before it is handled, so messages sent from inside the hook or
// DefWindowProcA stand after the one that caused them.
LRESULT CALLBACK UserTest::LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    s_log.push_back(Logged{hwnd, message, wParam, lParam});
    LRESULT result = 0;
    // A hook that answers true without setting result makes the procedure return 0; when it
    // answers false, whatever it put there is dropped.
    if (s_hook && s_hook(hwnd, message, wParam, lParam, result))
        return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Not an owner: ownership goes to SetDisplay. Being non-null also marks that the display and the
// classes exist.
static display::HeadlessDisplay* g_headless = nullptr;

void UserTest::SetUp() {
    if (!g_headless) {
        auto display = std::make_unique<display::HeadlessDisplay>();
        // Taken before the move, which leaves the unique_ptr empty.
        g_headless = display.get();
        display::SetDisplay(std::move(display));
        WNDCLASSA wc{};
        wc.lpfnWndProc = LogProc;
        wc.lpszClassName = kClass;
        // A system color given as a class brush needs one added, so that color 0 is not mistaken
        // for a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
        // Windows get double-click messages only if their class has CS_DBLCLKS; in a kClass window
        // the second press arrives as a plain button-down.
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = kDblClass;
        RegisterClassA(&wc);
    }
    s_hook = nullptr;
    s_log.clear();
}

void UserTest::TearDown() {
    // The test body has returned by now, so a hook that captured its locals by reference must not
    // run for the messages that destroying the windows sends.
    s_hook = nullptr;
    // Asks for the top window anew each time, because destroying one can take the windows it owns
    // with it.
    while (HWND top = GetTopWindow(nullptr))
        DestroyWindow(top);
    ReleaseCapture();
    // Leave nothing in the queue for the next test.
    MSG msg;
    // Removes without dispatching, so no window procedure runs for what was posted. PeekMessageA
    // returns nonzero for WM_QUIT too, so the loop goes on past it.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT)
            continue;
    // Bit 0x8000 means the key is down now. Only a held key is released, since one left down would
    // change how the next test's input is read.
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (GetAsyncKeyState(vk) & 0x8000)
            Display().Key(static_cast<unsigned>(vk), false);
    // No button stays down into the next test.
    const std::pair<int, display::MouseButton> buttons[] = {{VK_LBUTTON, display::MouseButton::Left},
                                                            {VK_RBUTTON, display::MouseButton::Right},
                                                            {VK_MBUTTON, display::MouseButton::Middle}};
    for (auto [vk, button] : buttons)
        if (GetAsyncKeyState(vk) & 0x8000)
            Display().ReleaseButton(POINT{0, 0}, button);
    // A second drain, for messages the releases above may have queued.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    Display().AdvanceClock(10000); // no double click reaches into the next test
    // Cleared last, as destroying the windows logged messages too.
    s_log.clear();
}

display::HeadlessDisplay& UserTest::Display() {
    return *g_headless;
}

// Messages sent during creation, such as WM_CREATE, are logged before the name is recorded.
// Comparisons still find it, as they look names up later, but a hook running then does not.
HWND UserTest::CreateTop(const char* name, int x, int y, int cx, int cy, DWORD style, const char* cls) {
    HWND hwnd = CreateWindowExA(0, cls, name, style, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
    m_names[hwnd] = name;
    return hwnd;
}

// WS_CHILD is added here, so style carries only the rest. For a child window the menu argument is
// its control id.
HWND UserTest::CreateChild(const char* name, HWND parent, int x, int y, int cx, int cy, DWORD style,
                           const char* cls, int id) {
    HWND hwnd = CreateWindowExA(0, cls, name, WS_CHILD | style, x, y, cx, cy, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    m_names[hwnd] = name;
    return hwnd;
}

// Runs until the queue is empty, including what handlers post meanwhile. Translating comes first,
// so the WM_CHAR made from a key-down is handled in the same call.
void UserTest::Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A table that lists one of these can't match, because Log drops them before the comparison.
static bool Followed(UINT message) {
    // Asked for information only; their order says nothing.
    switch (message) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return false;
    default:
        return true;
    }
}

// s_log itself stays whole, so the messages left out here can still be found there.
std::vector<Logged> UserTest::Log() const {
    std::vector<Logged> out;
    for (const Logged& l : s_log)
        if (Followed(l.message))
            out.push_back(l);
    return out;
}

// ExpectSequence compares the entries themselves, so neither the ? for an unnamed window nor the
// cut at 127 characters affects its verdict.
std::vector<std::string> UserTest::Describe(const std::vector<Logged>& log) const {
    std::vector<std::string> out;
    for (const Logged& l : log) {
        auto it = m_names.find(l.hwnd);
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%s %s(%llu)", it == m_names.end() ? "?" : it->second.c_str(),
                      MessageName(l.message).c_str(), static_cast<unsigned long long>(l.wParam));
        out.emplace_back(buffer);
    }
    return out;
}

std::vector<std::string> UserTest::Describe(const std::vector<Expect>& expected) const {
    std::vector<std::string> out;
    for (const Expect& e : expected) {
        char buffer[128];
        if (e.checkWParam)
            std::snprintf(buffer, sizeof buffer, "%s %s(%llu)", e.window, MessageName(e.message).c_str(),
                          static_cast<unsigned long long>(e.wParam));
        else
            std::snprintf(buffer, sizeof buffer, "%s %s", e.window, MessageName(e.message).c_str());
        out.emplace_back(buffer);
    }
    return out;
}

// The lengths must agree as well, so an extra message at the end fails just as a missing one does;
// lParam is not compared. A mismatch doesn't stop the test, and the log is emptied either way, so
// the next call sees only later messages.
void UserTest::ExpectSequence(const std::vector<Expect>& expected, const char* what) {
    std::vector<Logged> log = Log();
    bool same = log.size() == expected.size();
    for (size_t i = 0; same && i < log.size(); ++i) {
        auto it = m_names.find(log[i].hwnd);
        same = it != m_names.end() && it->second == expected[i].window &&
               log[i].message == expected[i].message &&
               (!expected[i].checkWParam || log[i].wParam == expected[i].wParam);
    }
    if (!same) {
        // Print both sides; the wParam of an expected message is shown only where it is checked.
        std::vector<std::string> got = Describe(log);
        std::vector<std::string> want = Describe(expected);
        std::string text;
        // Runs to the longer side: with 3 expected and 5 received, the last two rows have a dash
        // on the left.
        for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
            text += (i < want.size() ? want[i] : std::string("-"));
            text += std::string(std::max<size_t>(1, 34 - (i < want.size() ? want[i].size() : 1)), ' ');
            text += (i < got.size() ? got[i] : std::string("-"));
            text += "\n";
        }
        ADD_FAILURE() << what << ": expected (left) and got (right):\n" << text;
    }
    s_log.clear();
}

POINT UserTest::ClientPoint(HWND hwnd, int x, int y) const {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

// The display window is found by its rectangle, so of two windows with equal rectangles the first
// listed is read. x and y index the surface itself, not the client area, and must lie inside it.
COLORREF UserTest::SurfacePixel(HWND top, int x, int y) {
    // Straight from the backing surface, whatever a DC would be allowed to see.
    RECT rect;
    GetWindowRect(top, &rect);
    for (display::DisplayWindowId id : Display().Windows()) {
        RECT r = Display().WindowRect(id);
        if (!EqualRect(&r, &rect))
            continue;
        cairo_surface_t* surface = Display().Surface(id);
        // Cairo may hold drawing back; the flush brings it into memory before the bytes are read.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        uint32_t pixel =
            *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
        // The surface pixel has red in bits 16 to 23, a COLORREF has it lowest: 0x00FF8000 becomes
        // RGB(255, 128, 0), which is 0x000080FF.
        return RGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
    }
    ADD_FAILURE() << "no display window for the window";
    return CLR_INVALID;
}

std::string MessageName(UINT message) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_CANCELMODE, "WM_CANCELMODE"},
        {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
        {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
        {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_HSCROLL, "WM_HSCROLL"},
        {WM_VSCROLL, "WM_VSCROLL"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
        {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
        {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"},
        {WM_MOVING, "WM_MOVING"},
        {WM_SIZING, "WM_SIZING"},
        {WM_USER, "WM_USER"},
        {WM_QUIT, "WM_QUIT"},
    };
    auto it = names.find(message);
    if (it != names.end())
        return it->second;
    char buffer[16];
    // At least four digits, so 1026 gives 0x0402; the longest, 0x and eight digits, fits with its
    // terminator.
    std::snprintf(buffer, sizeof buffer, "0x%04x", message);
    return buffer;
}

} // namespace wd::test
