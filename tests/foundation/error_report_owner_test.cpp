// Whose window a report box belongs to when the reporter names one (the window headers come with
// names of their own, so this case lives apart from the other reporting tests).
#include "foundation/error_report.h"
#include "foundation/main_window.h"
#include "platform/afx/windows/wnd.h"
#include "report_fixture.h"

namespace {

TEST_F(ReportTest, ABoxBelongsToTheWindowGivenWhenThereIsOne) {
    static const HWND s_hMain = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
    MainWindowProc pfnOld = SetMainWindowProvider([] { return s_hMain; });
    CWnd owner;
    owner.m_hWnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5678)); // stands for a dialog
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    ShowError("[H]\nT\nM\nD", TRUE, &owner);
    CWnd detached; // an object without a window: the main window owns the box
    ShowError("[H]\nT\nM\nD", TRUE, &detached);
    owner.m_hWnd = nullptr;
    SetMainWindowProvider(pfnOld);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5678)));
    EXPECT_EQ(boxes[1].owner, s_hMain);
}

} // namespace
