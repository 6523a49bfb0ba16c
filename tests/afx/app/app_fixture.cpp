/*
 * Gives each test a new application with its own temporary folder and profile, on a headless
 * display that is made once and kept for the tests after it. SetUp has to run first, because it
 * installs the display and creates m_app. RunApp starts the application, queues the test's steps
 * with an exit command behind them and enters the message loop. The helpers that steps call inject
 * input into the display or post commands, so their effect is checked in a later step.
 */
#include "tests/afx/app/app_fixture.h"

#include "platform/win/dialogs/message_box.h"
#include "platform/win/gdi/device_caps.h"

#include <cstdlib>
#include <filesystem>

namespace wd::test {

namespace {

// Does not own the display: SetUp moves the unique_ptr into SetDisplay and keeps this pointer to
// reach the headless type.
display::HeadlessDisplay* g_headless = nullptr;

} // namespace

display::HeadlessDisplay& AppTest::Display() {
    return *g_headless;
}

void AppTest::SetUp() {
    if (!g_headless) {
        auto display = std::make_unique<display::HeadlessDisplay>();
        g_headless = display.get();
        display::SetDisplay(std::move(display));
    }
    char pattern[] = "/tmp/wd-afx-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    WdSetPrintFolder(TempPath("").c_str());
    WdResetMessageBoxScript();
    m_app = std::make_unique<CTestApp>(TempPath("test.ini"));
}

void AppTest::TearDown() {
    // Whatever the test left open goes with the application.
    if (m_app && m_app->m_pMainWnd && m_app->m_pMainWnd->m_hWnd)
        m_app->m_pMainWnd->DestroyWindow();
    MSG msg;
    // Empties the queue so that no message of this test reaches the loop of the next one.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    m_app.reset();
    ResetIdleWork();
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

void AppTest::Click(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(hwnd, &p);
    Display().MoveMouse(p);
    Display().PressButton(p, display::MouseButton::Left);
    Display().ReleaseButton(p, display::MouseButton::Left);
}

void AppTest::ClickToolButton(UINT nID) {
    CToolBar& bar = MainFrame()->m_wndToolBar;
    CRect rect;
    bar.GetItemRect(bar.CommandToIndex(nID), &rect);
    Click(bar.m_hWnd, rect.CenterPoint().x, rect.CenterPoint().y);
}

void AppTest::KeyWith(unsigned modifier, unsigned vk) {
    Display().Key(modifier, true);
    Display().TypeKey(vk);
    Display().Key(modifier, false);
}

void AppTest::Command(UINT nID) {
    MainFrame()->PostMessage(WM_COMMAND, nID, 0);
}

CNoteDoc* AppTest::ActiveNote() const {
    CFrameWnd* pFrame = MainFrame()->GetActiveFrame();
    return pFrame ? dynamic_cast<CNoteDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

std::string AppTest::Screenshot(HWND hwnd, const std::string& name) {
    RECT rect;
    ::GetWindowRect(hwnd, &rect);
    // Looks the window up by a point 5 pixels inside its top left corner, so that corner must not
    // be covered by another window.
    display::DisplayWindowId id = Display().WindowAt(POINT{rect.left + 5, rect.top + 5});
    std::string path = std::string(WD_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(Display().SavePng(id, path)) << name;
    return path;
}

void AppTest::RunApp(std::vector<std::function<void()>> steps) {
    ASSERT_TRUE(m_app->InitInstance());
    // The exit is the last step and lets Run return. A document still modified by then raises the
    // save prompt, so the test must have scripted an answer.
    steps.push_back([this] { Command(ID_APP_EXIT); });
    Steps(std::move(steps));
    m_app->Run();
}

} // namespace wd::test
