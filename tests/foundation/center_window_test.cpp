/*
 * Checks where a dialog lands when it is centred over the main window, over a main window too
 * small for it, and over the desktop when there is none. The windows live on a headless display
 * that is installed once, before the first window is created. Each test names its main window
 * through a provider, which is cleared afterwards so that the next test starts without one.
 */
#include "foundation/main_window.h"
#include "foundation/window_utils.h"
#include "platform/display/headless/headless_display.h"
#include "platform/win/user/window.h"

#include <gtest/gtest.h>

namespace {

class CenterWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "WdFoundationTest";
        RegisterClassA(&wc);
    }
    void TearDown() override {
        SetMainWindowProvider(nullptr);
        // Destroying the top window brings up the next one, so the loop ends when none is left.
        while (HWND hTop = GetTopWindow(nullptr))
            DestroyWindow(hTop);
    }
    static HWND Create(int x, int y, int cx, int cy) {
        return CreateWindowExA(0, "WdFoundationTest", "", WS_POPUP, x, y, cx, cy, nullptr, nullptr, nullptr,
                               nullptr);
    }
    static RECT RectOf(HWND hWnd) {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        return rc;
    }

    // Static so that the captureless provider lambdas can reach it.
    static inline HWND s_hMain = nullptr;
};

TEST_F(CenterWindowTest, OverTheMainWindowKeepingTheSize) {
    s_hMain = Create(100, 100, 401, 300);
    SetMainWindowProvider([] { return s_hMain; });
    HWND hDialog = Create(0, 0, 200, 100);
    CenterOverMainWindow(hDialog);
    RECT rc = RectOf(hDialog);
    // 201 / 2 rounds down to 100, so the left edge is 200.
    EXPECT_EQ(rc.left, 100 + (401 - 200) / 2);
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(rc.right - rc.left, 200);
    EXPECT_EQ(rc.bottom - rc.top, 100);
}

TEST_F(CenterWindowTest, LargerThanTheMainWindowGoesToItsCorner) {
    s_hMain = Create(100, 100, 400, 300);
    SetMainWindowProvider([] { return s_hMain; });
    // The width alone would fit and centre at 150, but one side that is too large sends both
    // coordinates to the corner.
    HWND hDialog = Create(0, 0, 300, 500); // taller only
    CenterOverMainWindow(hDialog);
    RECT rc = RectOf(hDialog);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.bottom - rc.top, 500);
}

TEST_F(CenterWindowTest, WithoutAMainWindowOverTheDesktop) {
    HWND hDialog = Create(0, 0, 200, 100);
    CenterOverMainWindow(hDialog);
    RECT desktop = RectOf(GetDesktopWindow());
    RECT rc = RectOf(hDialog);
    EXPECT_EQ(rc.left, desktop.left + (desktop.right - desktop.left - 200) / 2);
    EXPECT_EQ(rc.top, desktop.top + (desktop.bottom - desktop.top - 100) / 2);
}

} // namespace
