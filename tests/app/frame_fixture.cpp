/*
 * Drives window tests through one headless display, made by the first SetUp and shared by the
 * tests after it. SetUp and TearDown both destroy the top-level windows and advance the display's
 * clock, so a test starts without the windows of the one before. The input helpers turn client
 * coordinates into screen coordinates, feed the display and then pump the message queue.
 * RegisterTestBitmap stands apart: it builds a picture in memory and registers it as a resource.
 */
#include "tests/app/frame_fixture.h"

#include "platform/win/kernel/resource.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <deque>
#include <map>
#include <memory>

namespace wd::test {

namespace {

// Not an owner: SetDisplay receives the unique_ptr. Display() dereferences this unchecked, so
// SetUp must have run first.
display::HeadlessDisplay* g_headless = nullptr;

} // namespace

void FrameTest::SetUp() {
    if (!g_headless) {
        auto display = std::make_unique<display::HeadlessDisplay>();
        g_headless = display.get();
        display::SetDisplay(std::move(display));
    }
    ResetIdleWork();
    // What a test of another fixture left on the desktop would take this one's input.
    while (HWND top = ::GetTopWindow(nullptr))
        ::DestroyWindow(top);
    Display().AdvanceClock(10000);
}

void FrameTest::TearDown() {
    ResetIdleWork();
    while (HWND top = ::GetTopWindow(nullptr))
        ::DestroyWindow(top);
    ::ReleaseCapture();
    MSG msg;
    // Left-over messages are dropped undispatched, since the windows are already destroyed.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    Display().AdvanceClock(10000); // no double click reaches into the next test
    AfxDeleteTempMaps();
}

display::HeadlessDisplay& FrameTest::Display() {
    return *g_headless;
}

void FrameTest::Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

namespace {

POINT ToScreen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(hwnd, &p);
    return p;
}

} // namespace

void FrameTest::Press(HWND hwnd, int x, int y) {
    POINT p = ToScreen(hwnd, x, y);
    Display().MoveMouse(p);
    Display().PressButton(p, display::MouseButton::Left);
    Pump();
}

void FrameTest::MoveTo(HWND hwnd, int x, int y) {
    Display().MoveMouse(ToScreen(hwnd, x, y));
    Pump();
}

void FrameTest::Release(HWND hwnd, int x, int y) {
    POINT p = ToScreen(hwnd, x, y);
    Display().MoveMouse(p);
    Display().ReleaseButton(p, display::MouseButton::Left);
    Pump();
}

void FrameTest::Click(HWND hwnd, int x, int y) {
    Press(hwnd, x, y);
    Release(hwnd, x, y);
}

COLORREF FrameTest::PixelAt(HWND hwnd, int x, int y) {
    ::UpdateWindow(hwnd);
    HDC dc = ::GetDC(hwnd);
    COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return colour;
}

void RegisterTestBitmap(WORD id, int cx, int cy, const std::function<COLORREF(int, int)>& colour) {
    // A known id returns before the size or colour is looked at, so the first picture stands.
    if (WdFindResource(2 /* RT_BITMAP */, id))
        return;
    // A bottom-up 24-bit DIB, rows padded to 4 bytes; kept for the life of the program.
    static std::deque<std::vector<uint8_t>> s_bytes;
    // A deque's push_back leaves its elements where they are, so the entry pointers registered by
    // earlier calls stay valid.
    static std::deque<WdResourceEntry> s_entries;
    // Three pixels take 9 bytes and are padded to 12; four take 12 and need no padding.
    int stride = (cx * 3 + 3) & ~3;
    std::vector<uint8_t> bytes(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride * cy), 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = cx;
    header.biHeight = cy;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    std::memcpy(bytes.data(), &header, sizeof header);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            COLORREF c = colour(x, y);
            // Row 0 goes last in memory: with cy = 2, y = 0 lands one stride in and y = 1 directly
            // after the header.
            uint8_t* p = bytes.data() + sizeof header + static_cast<size_t>((cy - 1 - y) * stride + x * 3);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    s_bytes.push_back(std::move(bytes));
    s_entries.push_back(WdResourceEntry{2 /* RT_BITMAP */, id, s_bytes.back().data(), s_bytes.back().size()});
    WdRegisterResources(&s_entries.back(), 1);
}

} // namespace wd::test
