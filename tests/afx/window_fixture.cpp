/*
 * Gives each window test the same headless display and an empty desktop. The first SetUp installs
 * the display, and later tests reuse it through Display(). Click only feeds the mouse input in;
 * tests call Pump afterwards to dispatch what was posted. TearDown removes windows, messages and
 * temporary objects.
 */
#include "tests/afx/window_fixture.h"

#include "tests/support/when_idle.h"

#include <memory>

namespace wd::test {

namespace {

// Not owned: SetDisplay takes the object, and this pointer is fetched before the move empties the
// unique_ptr.
display::HeadlessDisplay* g_headless = nullptr;

} // namespace

void AfxWindowTest::SetUp() {
    if (!g_headless) {
        auto display = std::make_unique<display::HeadlessDisplay>();
        g_headless = display.get();
        display::SetDisplay(std::move(display));
    }
    ResetIdleWork();
}

void AfxWindowTest::TearDown() {
    ResetIdleWork();
    // Asks for the top window afresh each time, since destroying one also destroys the windows it
    // owns.
    while (HWND top = ::GetTopWindow(nullptr))
        ::DestroyWindow(top);
    ::ReleaseCapture();
    MSG msg;
    // Discards messages undispatched, including a WM_QUIT that would end a later test's loop.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    Display().AdvanceClock(10000); // no double click reaches into the next test
    AfxDeleteTempMaps();
}

display::HeadlessDisplay& AfxWindowTest::Display() {
    return *g_headless;
}

void AfxWindowTest::Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void AfxWindowTest::Click(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(hwnd, &p);
    Display().MoveMouse(p);
    Display().PressButton(p, display::MouseButton::Left);
    Display().ReleaseButton(p, display::MouseButton::Left);
}

std::vector<COLORREF> AfxWindowTest::WindowPixels(HWND hwnd, bool vertical, int offset) {
    RECT window;
    ::GetWindowRect(hwnd, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    // With a width of 60, offset -1 becomes column 59.
    if (offset < 0)
        offset += vertical ? width : height;
    HDC hDC = ::GetWindowDC(hwnd);
    std::vector<COLORREF> pixels;
    for (int i = 0; i < (vertical ? height : width); ++i)
        pixels.push_back(vertical ? ::GetPixel(hDC, offset, i) : ::GetPixel(hDC, i, offset));
    ::ReleaseDC(hwnd, hDC);
    return pixels;
}

std::string AfxWindowTest::OutputPath(const std::string& name) {
    return std::string(WD_BINARY_DIR) + "/tests/afx/" + name;
}

} // namespace wd::test
