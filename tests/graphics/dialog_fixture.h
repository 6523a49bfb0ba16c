// What the tests of the shapes' dialogs share: the headless display, a main window for the
// dialogs to centre over, the steps a modal loop runs, and screenshots kept in the build tree.
#pragma once

#include "graphics_fixture.h"
#include "platform/afx/core/handle_map.h"
#include "platform/afx/windows/wnd.h"
#include "platform/display/headless/headless_display.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <string>

class ShapeDialogTest : public GraphicsTest {
protected:
    ShapeDialogTest() {
        if (!wd::display::HasDisplay())
            wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
        wd::test::ResetIdleWork();
        WdResetMessageBoxScript();
        AfxSetMainWndSlot(&m_pMainSlot);
        m_main.CreateEx(0, AFX_WNDFRAMEORVIEW, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                        nullptr, nullptr);
        m_pMainSlot = &m_main;
    }
    ~ShapeDialogTest() override {
        wd::test::ResetIdleWork();
        while (HWND top = ::GetTopWindow(nullptr))
            ::DestroyWindow(top);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        AfxSetMainWndSlot(nullptr);
        WdResetMessageBoxScript();
        AfxDeleteTempMaps();
    }

    static wd::display::HeadlessDisplay& Display() {
        return static_cast<wd::display::HeadlessDisplay&>(wd::display::GetDisplay());
    }

    // Saves a top-level window as a PNG in the build tree; its path.
    static std::string Screenshot(HWND hwnd, const std::string& name) {
        RECT rect;
        ::GetWindowRect(hwnd, &rect);
        const wd::display::DisplayWindowId id = Display().WindowAt(POINT{rect.left + 5, rect.top + 5});
        const std::string path = std::string(WD_TEST_OUTPUT_DIR) + "/" + name;
        EXPECT_TRUE(Display().SavePng(id, path)) << name;
        return path;
    }

    CWnd m_main;
    CWnd* m_pMainSlot = nullptr;
};
