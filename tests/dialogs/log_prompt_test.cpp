// The question that offers the message log after a job: Yes brings the log's window to the front
// (restored when it was minimised), No leaves the windows as they are.
#include "app/log_doc.h"
#include "dialogs/text_dialogs.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/editor_fixture.h"

namespace wd::test {
namespace {

class LogPrompt : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(Start());
        WdResetMessageBoxScript();
    }
    void TearDown() override {
        WdResetMessageBoxScript();
        EditorTest::TearDown();
    }
    // The log's frame, or null when the log has no window.
    static CFrameWnd* LogFrame() {
        CLogDoc* pLog = GetLogDocument();
        if (pLog == nullptr)
            return nullptr;
        POSITION pos = pLog->GetFirstViewPosition();
        CView* pView = pos != nullptr ? pLog->GetNextView(pos) : nullptr;
        return pView != nullptr ? pView->GetParentFrame() : nullptr;
    }
};

TEST_F(LogPrompt, YesBringsTheMinimisedLogToTheFrontAndNoLeavesIt) {
    if (LogFrame() == nullptr)
        ToggleLogWindow();
    CFrameWnd* pLog = LogFrame();
    ASSERT_NE(pLog, nullptr);
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    ASSERT_NE(pMain, nullptr);
    for (const int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer);
        pLog->ShowWindow(SW_MINIMIZE);
        ASSERT_TRUE(pLog->IsIconic());
        WdScriptMessageBoxAnswers({nAnswer});
        EXPECT_EQ(ConfirmAndActivateFrame(), nAnswer);
        EXPECT_EQ(pLog->IsIconic() == FALSE, nAnswer == IDYES);
        if (nAnswer == IDYES) {
            EXPECT_EQ(pMain->MDIGetActive(), pLog);
        }
    }
    // A log without a window has nothing to bring forward.
    ToggleLogWindow();
    ASSERT_EQ(LogFrame(), nullptr);
    WdScriptMessageBoxAnswers({IDYES});
    EXPECT_EQ(ConfirmAndActivateFrame(), IDYES);
}

} // namespace
} // namespace wd::test
