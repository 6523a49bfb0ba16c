/*
 * Gives GUI tests a window, simulated input and a record of received messages. SetUp installs the
 * display and window class once, then clears the shared hook and log. The window procedure writes
 * to that log before it asks the hook, so answered messages are recorded too. Input helpers feed
 * the display, and Pump dispatches what is queued. TearDown removes windows, held keys and queued
 * messages so that the next test starts without them.
 */
#include "tests/win/dialogs/dialogs_fixture.h"

#include <memory>

namespace wd::test {

std::vector<MSG> DialogsTest::s_log;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> DialogsTest::s_hook;

namespace {

// Not an owner: SetDisplay takes the unique_ptr, and this pointer only keeps access to it. Being
// non-null also marks the one-time setup as done, and Display() must not be called before that.
display::HeadlessDisplay* g_headless = nullptr;

} // namespace

LRESULT CALLBACK DialogsTest::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    s_log.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
    LRESULT result = 0;
    if (s_hook && s_hook(hwnd, message, wParam, lParam, result))
        return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void DialogsTest::SetUp() {
    if (!g_headless) {
        auto display = std::make_unique<display::HeadlessDisplay>();
        g_headless = display.get();
        display::SetDisplay(std::move(display));
        WNDCLASSA wc{};
        wc.lpfnWndProc = WindowProc;
        wc.lpszClassName = kClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
    }
    s_hook = nullptr;
    s_log.clear();
    ResetIdleWork();
}

void DialogsTest::TearDown() {
    // The hook goes first, because the windows destroyed below still send messages and a hook may
    // refer to locals of a test that has ended.
    s_hook = nullptr;
    ResetIdleWork();
    // Asks for the top window afresh each round, since destroying an owner also destroys the
    // windows it owns.
    while (HWND top = GetTopWindow(nullptr))
        DestroyWindow(top);
    ReleaseCapture();
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (GetAsyncKeyState(vk) & 0x8000)
            Display().Key(static_cast<unsigned>(vk), false);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    Display().AdvanceClock(10000);
    s_log.clear();
}

display::HeadlessDisplay& DialogsTest::Display() {
    return *g_headless;
}

HWND DialogsTest::CreateTop(const char* title, DWORD style, HMENU menu) {
    return CreateWindowExA(0, kClass, title, style, 100, 100, 480, 360, nullptr, menu, nullptr, nullptr);
}

void DialogsTest::Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void DialogsTest::Click(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    Display().MoveMouse(p);
    Display().PressButton(p, display::MouseButton::Left);
    Display().ReleaseButton(p, display::MouseButton::Left);
}

void DialogsTest::KeyWith(unsigned modifier, unsigned vk) {
    Display().Key(modifier, true);
    Display().TypeKey(vk);
    Display().Key(modifier, false);
}

std::string DialogsTest::OutputPath(const std::string& name) {
    return std::string(WD_TEST_OUTPUT_DIR) + "/" + name;
}

bool DialogsTest::SaveScreen(const RECT& area, const std::string& path) {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.right - area.left, area.bottom - area.top);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 0.0, 0.5, 0.5); // the classic desktop
    cairo_paint(cr);
    // Walked in reverse so that the topmost window is painted last.
    std::vector<display::DisplayWindowId> windows = Display().Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!Display().IsShown(*it))
            continue;
        RECT r = Display().WindowRect(*it);
        // Screen coordinates become image coordinates: a window at left 100 in an area starting at
        // 90 is drawn at x 10.
        cairo_set_source_surface(cr, Display().Surface(*it), r.left - area.left, r.top - area.top);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}

std::vector<MSG> DialogsTest::Logged(UINT message) const {
    std::vector<MSG> out;
    for (const MSG& m : s_log)
        if (m.message == message)
            out.push_back(m);
    return out;
}

} // namespace wd::test
