// What the front end's window tests share: the headless display, a clean desktop between tests,
// input at windows in client coordinates, and bitmaps made for the test.
#pragma once

#include "platform/afx/windows/wnd_message_map.h"
#include "platform/display/headless/headless_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wd::test {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static display::HeadlessDisplay& Display();
    static void Pump();
    static void Press(HWND hwnd, int x, int y);
    static void MoveTo(HWND hwnd, int x, int y);
    static void Release(HWND hwnd, int x, int y);
    static void Click(HWND hwnd, int x, int y);
    // The colour of a pixel of a window's client area as drawn.
    static COLORREF PixelAt(HWND hwnd, int x, int y);
};

// A bitmap resource of cx by cy pixels registered under id for the rest of the test program, its
// pixels from colour(x, y); the same id must be made with the same picture.
void RegisterTestBitmap(WORD id, int cx, int cy, const std::function<COLORREF(int, int)>& colour);

} // namespace wd::test
