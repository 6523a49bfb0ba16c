/*
 * Checks message boxes in two modes. RealMessageBox switches to boxes that show on the display,
 * creates an active owner window, and restores the earlier mode afterwards. MessageBoxA blocks
 * until it is answered, so the input and any look at the open box are arranged beforehand with
 * WhenIdle or Steps. ScriptedMessageBox leaves the mode alone and takes its answers from a script.
 */
#include "platform/win/dialogs/dialog.h"
#include "tests/win/dialogs/dialogs_fixture.h"

namespace wd::test {
namespace {

class RealMessageBox : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        m_previous = WdSetMessageBoxMode(WdMessageBoxMode::Real);
        m_frame = CreateTop("Frame");
        SetActiveWindow(m_frame);
        Pump();
    }
    void TearDown() override {
        // The mode is shared by the whole process, so it has to be put back for tests that rely on
        // scripted answers.
        WdSetMessageBoxMode(m_previous);
        DialogsTest::TearDown();
    }
    // The button texts of the box that shows, in order.
    static std::vector<std::string> Buttons(HWND box) {
        std::vector<std::string> out;
        char text[64];
        // Walks all child windows and filters by class, since a box may have children other than
        // buttons. The buffer serves first for the class name and then for the caption.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            GetClassNameA(child, text, sizeof text);
            if (std::string(text) == "Button") {
                GetWindowTextA(child, text, sizeof text);
                out.emplace_back(text);
            }
        }
        return out;
    }
    WdMessageBoxMode m_previous = WdMessageBoxMode::Automatic;
    HWND m_frame = nullptr;
};

// Pairs each button set with one key and the answer it must give. With MB_DEFBUTTON2, Enter
// presses the second button, so OK/Cancel answers IDCANCEL. Escape answers IDOK where OK is the
// sole button.
TEST_F(RealMessageBox, EveryButtonSetAnswersAsTheUserPresses) {
    struct Case {
        UINT type;
        std::vector<std::string> buttons;
        unsigned key; // pressed on the box
        int answer;
    } cases[] = {
        {MB_OK, {"OK"}, VK_RETURN, IDOK},
        {MB_OK, {"OK"}, VK_ESCAPE, IDOK},
        {MB_OKCANCEL, {"OK", "Cancel"}, VK_ESCAPE, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {"OK", "Cancel"}, VK_RETURN, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}, 'R', IDRETRY},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {"&Yes", "&No", "Cancel"}, VK_ESCAPE, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, {"&Yes", "&No"}, VK_RETURN, IDNO},
        {MB_YESNO, {"&Yes", "&No"}, 'Y', IDYES},
        {MB_RETRYCANCEL | MB_ICONHAND, {"&Retry", "Cancel"}, VK_RETURN, IDRETRY},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        bool ownerDisabled = false;
        // The box no longer exists once MessageBoxA returns, so its captions and the owner's state
        // are copied out here and compared afterwards.
        WhenIdle([&] {
            HWND box = GetActiveWindow();
            shown = Buttons(box);
            ownerDisabled = !IsWindowEnabled(m_frame);
            Key(c.key);
        });
        EXPECT_EQ(MessageBoxA(m_frame, "The design changed.", "Wiredraw", c.type), c.answer) << c.type;
        EXPECT_EQ(shown, c.buttons) << c.type;
        EXPECT_TRUE(ownerDisabled) << c.type;
        EXPECT_TRUE(IsWindowEnabled(m_frame));
    }
    EXPECT_EQ(WdShownMessageBoxes().size(), 0u) << "the real box keeps no script";
}

TEST_F(RealMessageBox, YesNoIgnoresEscapeAndTheCloseBox) {
    // The first two steps try to dismiss the box and must leave it open, so that the third still
    // finds it and can click No.
    Steps({
        [&] { Key(VK_ESCAPE); },
        [&] { PostMessageA(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); },
        [&] {
            EXPECT_TRUE(IsWindowVisible(GetActiveWindow())) << "still asking";
            Click(GetDlgItem(GetActiveWindow(), IDNO), 10, 10);
        },
    });
    EXPECT_EQ(MessageBoxA(m_frame, "Save?", "Wiredraw", MB_YESNO), IDNO);
}

TEST_F(RealMessageBox, TaskModalWithoutOwnerHoldsEveryWindow) {
    HWND other = CreateTop("Other");
    bool bothDisabled = false, topmost = false;
    // Without an owner, MB_TASKMODAL must disable both of the thread's top-level windows while the
    // box is open, and enable them again afterwards.
    WhenIdle([&] {
        bothDisabled = !IsWindowEnabled(m_frame) && !IsWindowEnabled(other);
        Key(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Stop.", "Wiredraw", MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_TRUE(bothDisabled);
    EXPECT_TRUE(IsWindowEnabled(m_frame) && IsWindowEnabled(other));
    // The style is read while the box is open, because its handle is gone after the answer.
    WhenIdle([&] {
        topmost = (GetWindowLongA(GetActiveWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        Key(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxA(m_frame, "Stop.", "Wiredraw", MB_OK | MB_SYSTEMMODAL | MB_ICONHAND), IDOK);
    EXPECT_TRUE(topmost);
}

TEST_F(RealMessageBox, ScreenshotOfAQuestion) {
    std::string path = OutputPath("message_box.png");
    WhenIdle([&] {
        RECT r;
        GetWindowRect(GetActiveWindow(), &r);
        // Widens the area by 10 pixels on each side so that the picture shows some of what
        // surrounds the box.
        InflateRect(&r, 10, 10);
        EXPECT_TRUE(SaveScreen(r, path));
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(MessageBoxA(m_frame, "Save the changes to Board 7 before closing?", "Wiredraw",
                          MB_YESNOCANCEL | MB_ICONQUESTION),
              IDCANCEL);
}

using ScriptedMessageBox = DialogsTest;

TEST_F(ScriptedMessageBox, StaysTheWayTestsAnswerOnTheHeadlessDisplay) {
    WdResetMessageBoxScript();
    // One answer for two boxes: the first takes IDNO, the second finds the script used up, returns
    // 0 and is listed as unexpected.
    WdScriptMessageBoxAnswers({IDNO});
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Wiredraw", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Again?", "Wiredraw", MB_YESNO), 0) << "unexpected";
    EXPECT_NE(WdDescribeUnexpectedMessageBoxes(), "");
    WdResetMessageBoxScript();
}

} // namespace
} // namespace wd::test
