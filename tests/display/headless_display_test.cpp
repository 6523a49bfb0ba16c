// The headless display: what tests inject comes out as events with the fixed clock, and a
// window's surface can be saved as PNG.
#include "platform/display/headless/headless_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

using namespace wd::display;

// Drives the headless display without a server: input is injected by calls, queued, and handed
// back in order by PollEvent. The display keeps its own clock, which starts at kStartTimeMs and
// moves by AdvanceClock or a timed wait, so the tests can compare exact times. Later tests end an
// endless wait from a second thread, read a window's cairo surface back from a PNG, and let the
// environment decide which backend GetDisplay creates.
TEST(HeadlessDisplay, InjectedInputBecomesEventsOfTheWindowUnderThePointer) {
    HeadlessDisplay display;
    DisplayWindowId back = display.NewWindow(RECT{0, 0, 300, 300}, "back");
    DisplayWindowId front = display.NewWindow(RECT{100, 100, 200, 200}, "front");
    display.Show(back, true);
    display.Show(front, true);
    display.PressButton(POINT{150, 150}, MouseButton::Left);
    // Nothing has been polled yet, so the times and windows checked below show that an event is
    // stamped when it is injected, not when it is read.
    display.AdvanceClock(25);
    display.MoveMouse(POINT{50, 50});
    display.ReleaseButton(POINT{50, 50}, MouseButton::Left);
    DisplayEvent e;
    ASSERT_TRUE(display.PollEvent(e));
    EXPECT_EQ(e.kind, DisplayEventKind::ButtonDown);
    EXPECT_EQ(e.window, front);
    EXPECT_EQ(e.timeMs, HeadlessDisplay::kStartTimeMs);
    EXPECT_EQ(e.modifiers & kModLeftButton, 0u) << "the state before the press";
    ASSERT_TRUE(display.PollEvent(e));
    EXPECT_EQ(e.kind, DisplayEventKind::MouseMove);
    EXPECT_EQ(e.window, back);
    EXPECT_EQ(e.timeMs, HeadlessDisplay::kStartTimeMs + 25);
    EXPECT_NE(e.modifiers & kModLeftButton, 0u);
    ASSERT_TRUE(display.PollEvent(e));
    EXPECT_EQ(e.kind, DisplayEventKind::ButtonUp);
    EXPECT_FALSE(display.PollEvent(e));

    display.Raise(back);
    EXPECT_EQ(display.WindowAt(POINT{150, 150}), back);
    display.Show(back, false);
    EXPECT_EQ(display.WindowAt(POINT{150, 150}), front);
    // The point lies in the hidden window alone, as the front one ends at 200; 0 stands for no
    // window.
    EXPECT_EQ(display.WindowAt(POINT{250, 250}), 0u);
}

TEST(HeadlessDisplay, KeysTypeTheUsLayoutWithShiftAndControl) {
    struct Case {
        unsigned key;
        bool shift, control;
        const char* text;
    } cases[] = {
        {'A', false, false, "a"}, {'A', true, false, "A"},           {'A', false, true, "\x01"},
        {'1', true, false, "!"},  {key::Return, false, false, "\r"}, {key::Left, false, false, ""},
    };
    // Control turns a letter into its control code, A into 1, and a key without a character gives
    // an empty string.
    for (const Case& c : cases)
        EXPECT_EQ(UsKeyboardText(c.key, c.shift, c.control), c.text) << c.key;
    HeadlessDisplay display;
    // Shift is left down, so the display's own modifier state must make the next key a capital.
    display.Key(key::Shift, true);
    display.TypeKey('Q');
    DisplayEvent e;
    ASSERT_TRUE(display.PollEvent(e));
    EXPECT_EQ(e.keyCode, key::Shift);
    ASSERT_TRUE(display.PollEvent(e));
    EXPECT_EQ(e.text, "Q");
    EXPECT_NE(e.modifiers & kModShift, 0u);
}

TEST(HeadlessDisplay, AWaitWithATimeoutPassesTheClockAtOnce) {
    HeadlessDisplay display;
    uint32_t before = display.TimeMs();
    display.WaitEvent(250);
    EXPECT_EQ(display.TimeMs(), before + 250);
    display.TypeText("x");
    display.WaitEvent(250); // an event waits: no time passes
    EXPECT_EQ(display.TimeMs(), before + 250);
}

// The socket our other processes post to joins the wait: its input ends it, as do Wake and input
// from other threads.
TEST(HeadlessDisplay, AnEndlessWaitEndsForInputOnTheWatchedDescriptorWakeOrAnEvent) {
    HeadlessDisplay display;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    display.WatchInput(fds[0]);
    for (int how = 0; how < 3; ++how) {
        std::thread other([&] {
            // The pause gives the main thread time to enter the wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (how == 0)
                EXPECT_EQ(write(fds[1], "x", 1), 1);
            else if (how == 1)
                display.Wake();
            else
                display.TypeText("y");
        });
        display.WaitEvent(-1);
        // The thread reads how by reference, so it has to end before the loop changes it.
        other.join();
        char c;
        // The byte is taken out, or the descriptor would stay readable and end the later waits by
        // itself.
        if (how == 0) {
            EXPECT_EQ(read(fds[0], &c, 1), 1);
        }
    }
    DisplayEvent e;
    // The wait ended for the typed key without removing its event.
    EXPECT_TRUE(display.PollEvent(e));
    display.Wake(); // from the waiting thread itself: the next wait passes at once
    display.WaitEvent(-1);
    close(fds[0]);
    close(fds[1]);
}

TEST(HeadlessDisplay, SavesAWindowAsPngAndResizesItsSurface) {
    HeadlessDisplay display;
    DisplayWindowId id = display.NewWindow(RECT{10, 10, 50, 40}, "w");
    cairo_surface_t* surface = display.Surface(id);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 40);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The process id keeps test runs that share a directory from writing the same file.
    std::string path = std::string(::testing::TempDir()) + "/headless-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(display.SavePng(id, path));
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(loaded), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(loaded), 40);
    EXPECT_EQ(cairo_image_surface_get_height(loaded), 30);
    // Cairo keeps a pixel as a native 32-bit word with blue in the low byte; the mask drops the
    // top byte, which is not colour.
    uint32_t pixel = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(loaded)) & 0xFFFFFF;
    EXPECT_EQ(pixel, 0x0000FFu);
    cairo_surface_destroy(loaded);
    std::remove(path.c_str());
    // The surface is asked for again after the resize, not taken from the pointer fetched at the
    // old size.
    display.Place(id, RECT{0, 0, 80, 20});
    EXPECT_EQ(cairo_image_surface_get_width(display.Surface(id)), 80);
    EXPECT_FALSE(display.SavePng(999, path));
}

TEST(DisplayChoice, TheEnvironmentChoosesTheBackend) {
    // The display in use is set aside and put back at the end; with none set, GetDisplay makes one
    // from the environment.
    std::unique_ptr<Display> previous = SetDisplay(nullptr);
    setenv("WIREDRAW_DISPLAY", "headless", 1);
    EXPECT_STREQ(GetDisplay().Name(), "headless");
    EXPECT_NE(CurrentHeadlessDisplay(), nullptr);
    // Asked for X11 with no server to answer: headless, with a word on stderr.
    SetDisplay(nullptr);
    setenv("WIREDRAW_DISPLAY", "x11", 1);
    // An unset DISPLAY and an empty one are both saved as "", and both end up unset.
    std::string saved = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    setenv("DISPLAY", ":65000", 1);
    EXPECT_STREQ(GetDisplay().Name(), "headless");
    if (saved.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", saved.c_str(), 1);
    setenv("WIREDRAW_DISPLAY", "headless", 1);
    SetDisplay(std::move(previous));
}
