// What the dialog, menu and clipboard tests share: the headless display, a plain top-level window
// class whose procedure a test can hook, and input helpers in client coordinates.
#pragma once

#include "platform/display/headless/headless_display.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/user/user.h"
#include "tests/support/when_idle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wd::test {

class DialogsTest : public ::testing::Test {
protected:
    static constexpr const char* kClass = "WdDialogsTestWindow";

    void SetUp() override;
    void TearDown() override;

    static display::HeadlessDisplay& Display();
    HWND CreateTop(const char* title, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, HMENU menu = nullptr);
    void Pump();
    // Clicks at a point of a window's client area.
    void Click(HWND hwnd, int x, int y);
    void Key(unsigned vk) { Display().TypeKey(vk); }
    void KeyWith(unsigned modifier, unsigned vk);
    void Type(const std::string& text) { Display().TypeText(text); }
    // Where the test's files go (inside the build tree).
    static std::string OutputPath(const std::string& name);
    // Saves what the screen shows in an area (every shown window, bottom first) as a PNG.
    static bool SaveScreen(const RECT& area, const std::string& path);

public:
    // Messages the test window received, and a hook that may answer them.
    static std::vector<MSG> s_log;
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> s_hook;
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<MSG> Logged(UINT message) const;
};

} // namespace wd::test
