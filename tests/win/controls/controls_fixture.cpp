/*
 * Implements the shared test bench: one headless display for the whole process, and a fresh parent
 * window for each test. Input helpers post events to the display and then pump the message queue;
 * the controls react and notify the parent, whose window procedure stores copies in static logs.
 * SetUp empties those logs after the parent has settled, and TearDown undoes windows, capture,
 * held keys and queued messages, so that tests do not affect one another.
 */
#include "tests/win/controls/controls_fixture.h"

namespace wd::test {

std::vector<Command> ControlsTest::s_commands;
std::vector<UINT> ControlsTest::s_ownerMessages;
std::vector<DRAWITEMSTRUCT> ControlsTest::s_drawn;
std::vector<DELETEITEMSTRUCT> ControlsTest::s_deleted;
std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> ControlsTest::s_hook;

// Does not own the display, which SetDisplay takes over. Being non-null also marks the one-time
// setup as done.
static display::HeadlessDisplay* g_headless = nullptr;
static constexpr const char* kParentClass = "WdControlsTestParent";

LRESULT CALLBACK ControlsTest::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The hook comes before any recording, so a message it handles does not show up in the logs.
    if (s_hook && s_hook(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_COMMAND:
        // The cast to short keeps the sign of the code: a high word of 0xFFFF is stored as -1 and
        // not 65535.
        s_commands.push_back(
            Command{LOWORD(wParam), static_cast<short>(HIWORD(wParam)), reinterpret_cast<HWND>(lParam)});
        return 0;
    case WM_DRAWITEM:
        s_ownerMessages.push_back(message);
        // Copied because the pointer is good only during the message. The handles inside the copy,
        // such as the device context, must not be used for drawing later.
        s_drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        s_ownerMessages.push_back(message);
        s_deleted.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
        s_ownerMessages.push_back(message);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void ControlsTest::SetUp() {
    if (!g_headless) {
        auto display = std::make_unique<display::HeadlessDisplay>();
        g_headless = display.get();
        display::SetDisplay(std::move(display));
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = kParentClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
    }
    s_hook = nullptr;
    m_parent =
        CreateWindowExA(0, kParentClass, "Controls", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50,
                        50, 640, 480, nullptr, nullptr, nullptr, nullptr);
    // Creation and the first paint send messages of their own, so they are worked off before the
    // logs are cleared.
    Pump();
    s_commands.clear();
    s_ownerMessages.clear();
    s_drawn.clear();
    s_deleted.clear();
}

void ControlsTest::TearDown() {
    s_hook = nullptr;
    // Destroys popups as well as the parent, whose children go with it. The top window is fetched
    // afresh each time, since destroying one may take others along.
    while (HWND top = GetTopWindow(nullptr))
        DestroyWindow(top);
    ReleaseCapture();
    // A modifier left down by a test that ended early would change the meaning of the next test's
    // keys.
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (GetAsyncKeyState(vk) & 0x8000)
            Display().Key(static_cast<unsigned>(vk), false);
    MSG msg;
    // The windows are gone, so what is left in the queue is thrown away without being dispatched.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    Display().AdvanceClock(10000); // no double click reaches into the next test
    s_commands.clear();
}

display::HeadlessDisplay& ControlsTest::Display() {
    return *g_headless;
}

HWND ControlsTest::Create(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy,
                          int id, DWORD exStyle) {
    // For a child window the menu parameter carries the control id, which comes back in
    // WM_COMMAND.
    HWND hwnd = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr) << cls;
    return hwnd;
}

void ControlsTest::Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Turns key presses into the character messages that edit controls need for text.
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

static POINT Screen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

void ControlsTest::Press(HWND hwnd, int x, int y) {
    Display().PressButton(Screen(hwnd, x, y), display::MouseButton::Left);
    Pump();
}

void ControlsTest::Release(HWND hwnd, int x, int y) {
    Display().ReleaseButton(Screen(hwnd, x, y), display::MouseButton::Left);
    Pump();
}

void ControlsTest::MoveTo(HWND hwnd, int x, int y) {
    Display().MoveMouse(Screen(hwnd, x, y));
    Pump();
}

void ControlsTest::Click(HWND hwnd, int x, int y, bool doubleClick) {
    if (!doubleClick)
        Display().AdvanceClock(1000);
    MoveTo(hwnd, x, y);
    Press(hwnd, x, y);
    Release(hwnd, x, y);
}

void ControlsTest::Key(unsigned vk, bool shift, bool control) {
    if (shift)
        Display().Key(VK_SHIFT, true);
    if (control)
        Display().Key(VK_CONTROL, true);
    Display().TypeKey(vk);
    if (control)
        Display().Key(VK_CONTROL, false);
    if (shift)
        Display().Key(VK_SHIFT, false);
    // Pumping comes after the modifiers are already up again, so the controls must see the key
    // state as it was at each message in the queue.
    Pump();
}

void ControlsTest::Type(const std::string& text) {
    Display().TypeText(text);
    Pump();
}

std::string ControlsTest::TextOf(HWND hwnd) {
    char buffer[1024] = {};
    // Holds at most 1023 characters; longer text comes back cut off.
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

std::vector<int> ControlsTest::CodesFrom(HWND hwnd) const {
    std::vector<int> codes;
    for (const Command& c : s_commands)
        if (c.control == hwnd)
            codes.push_back(c.code);
    return codes;
}

COLORREF ControlsTest::Pixel(HWND hwnd, int x, int y) {
    UpdateWindow(m_parent);
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

} // namespace wd::test
