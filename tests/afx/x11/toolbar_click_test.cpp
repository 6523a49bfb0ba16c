// The test application on a virtual X server: a click that xdotool sends on a tool bar button runs
// the button's command (a new note opens), and a screenshot of the screen is kept.
#include "platform/display/x11/x11_display.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/sync.h"
#include "tests/afx/app/test_app.h"
#include "tests/display/xvfb.h"
#include "tests/support/when_idle.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using wd::test::ToolInstalled;
using wd::test::Xvfb;

TEST(AfxX11, AClickSentWithXdotoolOnAToolBarButtonRunsItsCommand) {
    static Xvfb s_server;
    if (!s_server.Running() || !ToolInstalled("xdotool") || !ToolInstalled("import"))
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing";
    std::unique_ptr<wd::display::Display> previous =
        wd::display::SetDisplay(wd::display::OpenX11Display(s_server.Name().c_str()));
    WdSetMessageBoxMode(WdMessageBoxMode::Scripted);
    char pattern[] = "/tmp/wd-afx-x11-XXXXXX";
    std::string folder = mkdtemp(pattern);
    int documentsBefore = -1, documentsAfter = -1;
    std::string screenshot = std::string(WD_TEST_OUTPUT_DIR) + "/afx_x11_toolbar_click.png";
    {
        CTestApp app(folder + "/x11.ini");
        ASSERT_TRUE(app.InitInstance());
        auto* pFrame = static_cast<CMainFrame*>(app.m_pMainWnd);
        int waits = 0;
        std::function<void()> waitForNote;
        waitForNote = [&] {
            // The X server delivers the click in its own time.
            if (app.GetOpenDocumentCount() == 0 && ++waits < 200) {
                ::Sleep(10);
                wd::test::WhenIdle(waitForNote);
                return;
            }
            documentsAfter = app.GetOpenDocumentCount();
            // The screenshot once the new window has been painted and shown.
            wd::test::WhenIdle([&] {
                ::RedrawWindow(pFrame->m_hWnd, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                MSG msg;
                ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // hands the drawing to the display
                ::Sleep(200);
                s_server.Screenshot(screenshot);
                WdScriptMessageBoxAnswers({IDNO});
                pFrame->PostMessage(WM_COMMAND, ID_APP_EXIT);
            });
        };
        wd::test::Steps({
            [&] {
                documentsBefore = app.GetOpenDocumentCount();
                CToolBar& bar = pFrame->m_wndToolBar;
                CRect button;
                bar.GetItemRect(bar.CommandToIndex(ID_FILE_NEW), &button);
                CPoint center = button.CenterPoint();
                bar.ClientToScreen(&center);
                s_server.Run("xdotool mousemove " + std::to_string(center.x) + " " +
                             std::to_string(center.y) + " click 1");
            },
            waitForNote,
        });
        app.Run();
    }
    wd::test::ResetIdleWork();
    wd::display::SetDisplay(std::move(previous));
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    EXPECT_EQ(documentsBefore, 0);
    EXPECT_EQ(documentsAfter, 1);
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

} // namespace
