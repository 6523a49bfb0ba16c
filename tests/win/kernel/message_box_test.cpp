/*
 * Checks message boxes that are answered from a script, without a user: answers are queued, taken
 * in order, and each box is recorded with its text, caption and type. A box with no answer left is
 * reported as unexpected, and an installed handler takes the place of the script altogether.
 */
#include "platform/win/dialogs/message_box.h"

#include <gtest/gtest.h>

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    // The script and its records outlive a single test, so they are cleared on both sides of it.
    void SetUp() override { WdResetMessageBoxScript(); }
    void TearDown() override { WdResetMessageBoxScript(); }
};

TEST_F(MessageBoxTest, ScriptedAnswersAreTakenInOrderAndRecorded) {
    WdScriptMessageBoxAnswers({IDYES, IDCANCEL});
    EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Wiredraw", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(MessageBox(nullptr, "Really?", nullptr, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);
    std::vector<WdShownMessageBox> shown = WdShownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Save changes?");
    EXPECT_EQ(shown[0].caption, "Wiredraw");
    EXPECT_EQ(shown[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(shown[1].caption, "Error"); // Win32's caption for a null one
    EXPECT_EQ(shown[1].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(MessageBoxTest, BoxWithoutScriptedAnswerIsUnexpected) {
    testing::internal::CaptureStderr();
    // Returns 0, which is no button's identifier, and names the box on stderr.
    EXPECT_EQ(MessageBoxA(nullptr, "Disk full", "Save", MB_OK), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Disk full"), std::string::npos);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "unexpected message box: [Save] Disk full\n");
    EXPECT_TRUE(WdShownMessageBoxes().at(0).unexpected);
}

int AlwaysRetry(HWND, LPCSTR, LPCSTR, UINT) {
    return IDRETRY;
}

TEST_F(MessageBoxTest, InstalledImplementationReplacesTheScript) {
    WdMessageBoxHandler previous = WdSetMessageBoxHandler(AlwaysRetry);
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_RETRYCANCEL), IDRETRY);
    // A box the handler answers is not recorded.
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    // The handler is put back so that later tests meet the script again.
    WdSetMessageBoxHandler(previous);
    MessageBeep(MB_ICONHAND);
    EXPECT_EQ(WdMessageBeepCount(), 1);
}

} // namespace
