// Files dropped from outside: the window under the point that accepts files (it or a parent) gets
// WM_DROPFILES with the names and the point; nothing is posted where no window takes files.
#include "tests/win/user/user_fixture.h"

#include <string>
#include <vector>

namespace wd::test {
namespace {

// Records the last drop a window received: the target, the names, the point and whether it lay in
// the client area. The names add up over several drops, since nothing here clears them.
class DropFiles : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The hook captures this, so it is valid just as long as the test object. Returning false
        // leaves a message to the normal handling.
        s_hook = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            if (message != WM_DROPFILES)
                return false;
            auto drop = reinterpret_cast<HDROP>(wParam);
            m_target = hwnd;
            // The index 0xFFFFFFFF asks for the number of files instead of a name.
            UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                // Without a buffer the call returns the length without the NUL; the string serves
                // just to keep that length for the check below.
                std::string name(DragQueryFileA(drop, i, nullptr, 0), '\0');
                char buffer[300];
                EXPECT_EQ(DragQueryFileA(drop, i, buffer, sizeof buffer), name.size());
                m_files.push_back(buffer);
            }
            m_inClient = DragQueryPoint(drop, &m_point);
            // Frees the drop, so names and point have to be copied out before this.
            DragFinish(drop);
            result = 0;
            return true;
        };
    }

    HWND m_target = nullptr;
    std::vector<std::string> m_files;
    POINT m_point{};
    BOOL m_inClient = FALSE;
};

TEST_F(DropFiles, TheAcceptingParentOfTheWindowUnderThePointGetsTheNamesAndThePoint) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    HWND child = CreateChild("child", top, 10, 10, 100, 80);
    DragAcceptFiles(top, TRUE);
    Pump();
    POINT screen = ClientPoint(child, 5, 6);
    Display().DropFiles(screen, {"/tmp/a b.wdd", "/tmp/ünïcode.txt"});
    Pump();
    EXPECT_EQ(m_target, top);
    EXPECT_EQ(m_files, (std::vector<std::string>{"/tmp/a b.wdd", "/tmp/ünïcode.txt"}));
    // The point arrives in the client coordinates of the window that gets the message, so it is
    // not the child's 5, 6.
    POINT inTop = screen;
    ScreenToClient(top, &inTop);
    EXPECT_TRUE(m_inClient);
    EXPECT_EQ(m_point.x, inTop.x);
    EXPECT_EQ(m_point.y, inTop.y);
    (void)child;
}

TEST_F(DropFiles, NothingArrivesWhereNoWindowAcceptsOrAfterAcceptingEnds) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    Pump();
    POINT screen = ClientPoint(top, 50, 50);
    EXPECT_FALSE(WdDropFiles(screen, {"/tmp/x"}));
    DragAcceptFiles(top, TRUE);
    // True says that a window takes the files; the message itself is delivered by Pump.
    EXPECT_TRUE(WdDropFiles(screen, {"/tmp/x"}));
    Pump();
    EXPECT_EQ(m_files, std::vector<std::string>{"/tmp/x"});
    DragAcceptFiles(top, FALSE);
    EXPECT_FALSE(WdDropFiles(screen, {"/tmp/y"}));
    EXPECT_FALSE(WdDropFiles(POINT{5, 5}, {"/tmp/z"})); // the desktop
}

TEST_F(DropFiles, ADropOnTheCaptionGivesWindowCoordinates) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    DragAcceptFiles(top, TRUE);
    Pump();
    RECT window;
    GetWindowRect(top, &window);
    // The caption lies outside the client area, so the point is counted from the window's corner:
    // 40 and 5.
    ASSERT_TRUE(WdDropFiles(POINT{window.left + 40, window.top + 5}, {"/tmp/c"}));
    Pump();
    EXPECT_FALSE(m_inClient);
    EXPECT_EQ(m_point.x, 40);
    EXPECT_EQ(m_point.y, 5);
}

} // namespace
} // namespace wd::test
