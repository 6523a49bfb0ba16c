// The X11 backend on a virtual X server: a window shows what was drawn, input sent with xdotool
// arrives, and a screenshot of the screen shows the drawing.
#include "platform/display/headless/headless_display.h"
#include "platform/display/x11/x11_display.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/user/user.h"
#include "tests/display/xvfb.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace wd::display;
using wd::test::ToolInstalled;
using wd::test::Xvfb;

namespace {

// Runs the X11 backend against one Xvfb server, created on first use and shared by the tests here.
// Clicks and keys come from xdotool and pictures from screenshots, so both directions pass through
// the server. The first two tests use the Display interface directly; the last installs the
// backend as the program's display and works through window classes and messages. The server
// answers in its own time, so the tests pump events until a condition holds or a deadline passes
// before they look.
Xvfb& Server() {
    static Xvfb s_server;
    return s_server;
}

// The colour of a screen pixel in a PNG screenshot, as 0xRRGGBB.
uint32_t PixelAt(const std::string& png, int x, int y) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    // The answer for an unreadable picture or a point beyond its right or bottom edge; it lies
    // above 0xFFFFFF, so it equals no colour.
    uint32_t pixel = 0xFFFFFFFFu;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(image) &&
        y < cairo_image_surface_get_height(image)) {
        const unsigned char* data = cairo_image_surface_get_data(image);
        // The stride is the length of a row in bytes, and a pixel takes four: with a stride of
        // 3200, x 3 and y 2 is at 2 * 3200 + 3 * 4 = 6412.
        int stride = cairo_image_surface_get_stride(image);
        pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    }
    cairo_surface_destroy(image);
    return pixel;
}

std::string TempPath(const char* name) {
    // An empty TMPDIR counts as unset. In process 1234, "a.png" then becomes
    // /tmp/wiredraw-1234-a.png.
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/wiredraw-" + std::to_string(getpid()) + "-" + name;
}

class X11Display : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies use the server and the
        // tools without asking again.
        if (!Server().Running())
            GTEST_SKIP() << "Xvfb is not installed or did not start";
        if (!ToolInstalled("xdotool") || !ToolInstalled("import"))
            GTEST_SKIP() << "xdotool or ImageMagick's import is missing";
    }
};

TEST_F(X11Display, WindowShowsTheSurfaceAndReceivesAClick) {
    std::unique_ptr<Display> display = OpenX11Display(Server().Name().c_str());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->ScreenSize().cx, 800);
    DisplayWindowId id = display->NewWindow(RECT{50, 40, 250, 190}, "Wiredraw test");
    display->Show(id, true);
    cairo_t* cr = cairo_create(display->Surface(id));
    cairo_set_source_rgb(cr, 1, 0, 0);
    // With the window at (50, 40) this covers x 70 to 170 and y 60 to 120 on the screen. The click
    // and the first pixel at (100, 80) fall inside it, the second pixel at (55, 45) outside.
    cairo_rectangle(cr, 20, 20, 100, 60);
    cairo_fill(cr);
    cairo_destroy(cr);
    display->Present(id, RECT{0, 0, 200, 150});

    // Let the server map the window (the exposure copies the surface again).
    DisplayEvent event;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // Events read here are dropped. The short wait lets the loop look at its deadline again when
    // nothing arrives.
    while (std::chrono::steady_clock::now() < deadline)
        if (!display->PollEvent(event))
            display->WaitEvent(20);
    ASSERT_EQ(Server().Run("xdotool mousemove 100 80 click 1"), 0);
    bool down = false, up = false;
    // Five seconds is a limit, not a delay: the loop ends as soon as both halves of the click are
    // in.
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(down && up) && std::chrono::steady_clock::now() < deadline) {
        if (!display->PollEvent(event)) {
            display->WaitEvent(50);
            continue;
        }
        if (event.kind == DisplayEventKind::ButtonDown) {
            down = true;
            EXPECT_EQ(event.window, id);
            EXPECT_EQ(event.button, MouseButton::Left);
            // The event gives the position on the screen, the same numbers xdotool was sent, not
            // one relative to the window.
            EXPECT_EQ(event.screen.x, 100);
            EXPECT_EQ(event.screen.y, 80);
        }
        if (event.kind == DisplayEventKind::ButtonUp)
            up = true;
    }
    EXPECT_TRUE(down && up) << "the click did not arrive";

    std::string shot = Server().Screenshot(TempPath("display.png"));
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(PixelAt(shot, 100, 80), 0xFF0000u) << "inside the red rectangle";
    EXPECT_EQ(PixelAt(shot, 55, 45), 0xFFFFFFu) << "the surface's white outside it";
    std::remove(shot.c_str());
    display->RemoveWindow(id);
}

// The events a backend reports while it settles for a while.
std::vector<DisplayEvent> Settle(Display& display, std::chrono::milliseconds time) {
    // Runs for the whole time even when nothing arrives, which lets a caller conclude from an
    // empty result that an event was not sent.
    std::vector<DisplayEvent> events;
    DisplayEvent event;
    auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline)
        if (display.PollEvent(event))
            events.push_back(event);
        else
            display.WaitEvent(20);
    return events;
}

size_t CountOf(const std::vector<DisplayEvent>& events, DisplayEventKind kind) {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                             [kind](const DisplayEvent& e) { return e.kind == kind; }));
}

// The server's answers to our own placements and focus requests are no news to the program: told
// as changes, they were applied again and the two requests of a start echoed back and forth.
TEST_F(X11Display, OwnRequestsAreNotEchoedAndOutsideChangesAreToldOnce) {
    std::unique_ptr<Display> display = OpenX11Display(Server().Name().c_str());
    ASSERT_NE(display, nullptr);
    DisplayWindowId first = display->NewWindow(RECT{40, 40, 240, 190}, "first");
    DisplayWindowId second = display->NewWindow(RECT{300, 40, 500, 190}, "second");
    display->Show(first, true);
    display->Show(second, true);
    // The events of showing the windows are thrown away here, so the counts below start from a
    // settled state.
    Settle(*display, std::chrono::milliseconds(300));

    // Two placements without a poll between them: the server's answer to the first may be read
    // when the window already has its second place, and must not be told as a move.
    display->Place(first, RECT{0, 0, 700, 500});
    display->Place(first, RECT{60, 50, 560, 350});
    display->Focus(first);
    display->Focus(second);
    display->Focus(first);
    std::vector<DisplayEvent> events = Settle(*display, std::chrono::milliseconds(400));
    EXPECT_EQ(CountOf(events, DisplayEventKind::Configure), 0u);
    EXPECT_EQ(CountOf(events, DisplayEventKind::FocusGained), 0u);
    EXPECT_EQ(CountOf(events, DisplayEventKind::FocusLost), 0u);

    // The move comes from another client of the server, and the anchored pattern matches the one
    // title exactly.
    ASSERT_EQ(Server().Run("xdotool search --name '^second$' windowmove 320 70"), 0);
    events = Settle(*display, std::chrono::milliseconds(400));
    // Has to stop the test on failure, since the iterator found next is dereferenced.
    ASSERT_EQ(CountOf(events, DisplayEventKind::Configure), 1u);
    auto moved = std::find_if(events.begin(), events.end(),
                              [](const DisplayEvent& e) { return e.kind == DisplayEventKind::Configure; });
    EXPECT_EQ(moved->window, second);
    EXPECT_EQ(moved->rect.left, 320);
    EXPECT_EQ(moved->rect.top, 70);
    // Applying it places the window where it already is: nothing goes back to the server.
    display->Place(second, moved->rect);
    EXPECT_EQ(CountOf(Settle(*display, std::chrono::milliseconds(300)), DisplayEventKind::Configure), 0u);

    display->RemoveWindow(second);
    display->RemoveWindow(first);
}

TEST_F(X11Display, TheWindowManagerPaintsAndGetsTheClickAsMessages) {
    std::unique_ptr<Display> x11 = OpenX11Display(Server().Name().c_str());
    ASSERT_NE(x11, nullptr);
    // Must come before the window is created: from here on the window calls and GetDisplay use
    // this connection.
    SetDisplay(std::move(x11));

    // Static because the window procedure is a lambda turned into a plain function pointer, which
    // cannot capture. -1 means that no such message has come yet.
    static POINT s_click{-1, -1};
    static std::string s_typed;
    static POINT s_moved{-1, -1};
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_LBUTTONDOWN)
            s_click = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Characters arrive as bytes, so a letter of two UTF-8 bytes adds two to the length.
        if (message == WM_CHAR)
            s_typed += static_cast<char>(wParam);
        if (message == WM_MOUSEMOVE)
            s_moved = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return DefWindowProcA(hwnd, message, wParam, lParam);
    };
    wc.hbrBackground = CreateSolidBrush(RGB(0, 160, 0));
    wc.lpszClassName = "WdX11Test";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND top = CreateWindowExA(0, "WdX11Test", "Wiredraw", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 300,
                               200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    // Dispatches messages until done() holds or the time is up. The condition is tested before
    // each message, so the pump stops right after the one that fulfils it; with a condition that
    // stays false it just lets the time pass.
    auto pumpFor = [](std::chrono::milliseconds time, auto done) {
        auto deadline = std::chrono::steady_clock::now() + time;
        MSG msg;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            } else {
                GetDisplay().WaitEvent(20);
            }
        }
    };
    pumpFor(std::chrono::milliseconds(500), [] { return false; });

    RECT client;
    GetClientRect(top, &client);
    POINT centre{client.right / 2, client.bottom / 2};
    // The screenshot and xdotool count from the screen's corner, the client rectangle from its
    // own.
    ClientToScreen(top, &centre);
    std::string shot = Server().Screenshot(TempPath("user.png"));
    ASSERT_FALSE(shot.empty());
    // RGB(0, 160, 0) reads as 0x00A000, since 160 is 0xA0.
    EXPECT_EQ(PixelAt(shot, centre.x, centre.y), 0x00A000u) << "the class brush filled the client area";
    EXPECT_EQ(PixelAt(shot, 160, 80 + 4 + 3), 0x0A246Au) << "the active caption";
    std::remove(shot.c_str());

    char command[64];
    std::snprintf(command, sizeof command, "xdotool mousemove %ld %ld click 1", static_cast<long>(centre.x),
                  static_cast<long>(centre.y));
    ASSERT_EQ(Server().Run(command), 0);
    pumpFor(std::chrono::seconds(5), [] { return s_click.x >= 0; });
    EXPECT_EQ(s_click.x, client.right / 2);
    EXPECT_EQ(s_click.y, client.bottom / 2);

    // With the capture, the pointer's moves come from outside the window too.
    SetCapture(top);
    ASSERT_EQ(Server().Run("xdotool mousemove 700 500"), 0);
    // The click was near x 150 of a window 300 wide, so a value above 400 can come only from the
    // move outside it.
    pumpFor(std::chrono::seconds(5), [] { return s_moved.x > 400; });
    POINT outside{700, 500};
    ScreenToClient(top, &outside);
    EXPECT_EQ(s_moved.x, outside.x);
    EXPECT_EQ(s_moved.y, outside.y);
    ReleaseCapture();

    // Keys typed on the X server's keyboard become key messages and, translated, characters.
    ASSERT_EQ(Server().Run("xdotool key a shift+b space"), 0);
    // Three characters are due: a, the shifted B and the blank.
    pumpFor(std::chrono::seconds(5), [] { return s_typed.size() >= 3; });
    EXPECT_EQ(s_typed, "aB ");
    // With a German layout the key right of P types a letter the US layout lacks, in UTF-8.
    if (ToolInstalled("setxkbmap") && Server().Run("setxkbmap de") == 0) {
        // Gives the backend time to take in the new layout before the key is pressed.
        pumpFor(std::chrono::milliseconds(200), [] { return false; });
        ASSERT_EQ(Server().Run("xdotool key udiaeresis"), 0);
        // The three characters from before and the two bytes of the new letter make five.
        pumpFor(std::chrono::seconds(5), [] { return s_typed.size() >= 5; });
        EXPECT_EQ(s_typed, "aB \xc3\xbc");
    }

    // The window goes first, while the display it was created on is still installed.
    DestroyWindow(top);
    // Close the connection while the server still runs.
    SetDisplay(std::make_unique<HeadlessDisplay>());
}

} // namespace
