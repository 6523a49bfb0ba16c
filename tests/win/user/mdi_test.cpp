// The MDI client: children created, activated, cycled, maximised and arranged through WM_MDI*
// messages, and the frame's and children's default procedures.
#include "tests/win/user/user_fixture.h"

#include "platform/win/menus/menu.h"

#include <cstring>

using namespace wd::test;

namespace {

// Builds a frame with an MDI client in it for each test; the tests then drive the client by
// messages. NewChild and Active wrap the two messages used most.
class Mdi : public UserTest {
protected:
    // Static because FrameProc is a plain callback without a test object, yet has to pass the
    // client to DefFrameProcA.
    static HWND s_client;

    static LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // Logged before the default procedure runs, so messages sent from within that procedure
        // come later in the log.
        s_log.push_back(Logged{hwnd, message, wParam, lParam});
        return DefMDIChildProcA(hwnd, message, wParam, lParam);
    }
    static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return DefFrameProcA(hwnd, s_client, message, wParam, lParam);
    }

    void SetUp() override {
        UserTest::SetUp();
        // A window class stays registered after a test ends, so both are registered once for the
        // process.
        static bool s_registered = false;
        if (!s_registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = ChildProc;
            wc.lpszClassName = "WdMdiChild";
            // A system colour can stand in for a brush handle as its index plus one; the one keeps
            // colour 0 apart from a null brush.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
            RegisterClassA(&wc);
            wc.lpfnWndProc = FrameProc;
            wc.lpszClassName = "WdMdiFrame";
            RegisterClassA(&wc);
            s_registered = true;
        }
        m_frame = CreateWindowExA(0, "WdMdiFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                  nullptr, nullptr, nullptr, nullptr);
        // No window menu at first, and child identifiers count up from 0xFF00. The menu test and
        // the WM_COMMAND below rely on that number.
        CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
        RECT area;
        GetClientRect(m_frame, &area);
        s_client =
            CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                            0, 0, area.right, area.bottom, m_frame, nullptr, nullptr, &ccs);
        ASSERT_NE(s_client, nullptr);
    }

    HWND NewChild(const char* title) {
        // The position and size are left to the client, and the style is 0, so the client supplies
        // the usual child styles.
        MDICREATESTRUCTA mcs{"WdMdiChild",  title, nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, 0,     0};
        HWND child =
            reinterpret_cast<HWND>(SendMessageA(s_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        // The handle is known once WM_MDICREATE returns, so the name is entered after the creation
        // messages have gone out.
        m_names[child] = title;
        return child;
    }

    // Passing null asks just for the active child; otherwise the client also stores whether it is
    // maximised.
    HWND Active(BOOL* maximized = nullptr) {
        return reinterpret_cast<HWND>(
            SendMessageA(s_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    }

    std::string FrameTitle() {
        char text[256];
        GetWindowTextA(m_frame, text, sizeof text);
        return text;
    }

    HWND m_frame = nullptr;
};
HWND Mdi::s_client = nullptr;

TEST_F(Mdi, ChildrenAreNumberedActivatedAndFocused) {
    HWND a = NewChild("a");
    ClearLog();
    HWND b = NewChild("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(GetDlgCtrlID(a), 0xFF00);
    EXPECT_EQ(GetDlgCtrlID(b), 0xFF01);
    EXPECT_TRUE(GetWindowLongA(b, GWL_EXSTYLE) & WS_EX_MDICHILD);
    bool bActivated = false, aDeactivated = false;
    for (const Logged& l : Log()) {
        if (l.message != WM_MDIACTIVATE)
            continue;
        // Both children get WM_MDIACTIVATE with the same parameters: wParam is the child losing
        // activation, lParam the one gaining it. Here those are a and b.
        bActivated |=
            l.hwnd == b && reinterpret_cast<HWND>(l.lParam) == b && reinterpret_cast<HWND>(l.wParam) == a;
        aDeactivated |= l.hwnd == a && reinterpret_cast<HWND>(l.wParam) == a;
    }
    EXPECT_TRUE(bActivated && aDeactivated);

    // A press inside a child activates it (through WM_PARENTNOTIFY and WM_CHILDACTIVATE), and
    // so do the frame's window commands.
    SendMessageA(s_client, WM_MDITILE, MDITILE_VERTICAL, 0);
    // Tiled children do not overlap, so this point in a is not covered by b, which was active
    // until now.
    POINT inA{5, 5};
    ClientToScreen(a, &inA);
    Display().AdvanceClock(1000);
    Display().PressButton(inA, wd::display::MouseButton::Left);
    Display().ReleaseButton(inA, wd::display::MouseButton::Left);
    Pump();
    EXPECT_EQ(Active(), a);
    // The frame takes a command number in the child range as a request to activate that child:
    // 0xFF01 is b.
    SendMessageA(m_frame, WM_COMMAND, 0xFF01, 0);
    EXPECT_EQ(Active(), b);

    // Closing the active child activates the next and the ids close up.
    HWND c = NewChild("c");
    SendMessageA(a, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(a));
    // With a gone, b moves from 0xFF01 to 0xFF00 and c from 0xFF02 to 0xFF01, so an identifier
    // must not be kept across a removal.
    EXPECT_EQ(GetDlgCtrlID(b), 0xFF00);
    EXPECT_EQ(GetDlgCtrlID(c), 0xFF01);
    SendMessageA(s_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(c), 0);
    EXPECT_EQ(Active(), b);
}

TEST_F(Mdi, WithAllChildStylesAnInvisibleChildWaitsToBeShown) {
    HWND a = NewChild("a");
    // With this style the client takes the styles in the create structure as they are. The
    // structure below has no WS_VISIBLE, so the child is created hidden and a stays active.
    SetWindowLongA(s_client, GWL_STYLE, GetWindowLongA(s_client, GWL_STYLE) | MDIS_ALLCHILDSTYLES);
    MDICREATESTRUCTA mcs{"WdMdiChild", "hidden", nullptr, 0, 0, 200, 100, WS_CAPTION | WS_THICKFRAME, 0};
    HWND hidden =
        reinterpret_cast<HWND>(SendMessageA(s_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(Active(), a);
    ShowWindow(hidden, SW_SHOW);
    SendMessageA(s_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hidden), 0);
    EXPECT_EQ(Active(), hidden);
}

TEST_F(Mdi, NextCyclesThroughTheChildren) {
    HWND a = NewChild("a");
    HWND b = NewChild("b");
    HWND c = NewChild("c");
    ASSERT_EQ(Active(), c);
    std::vector<HWND> seen;
    for (int i = 0; i < 3; ++i) {
        // The stacking order is c, b, a from the top. Each step activates the next child and sends
        // the one left to the bottom, which gives b, a and then c again.
        SendMessageA(s_client, WM_MDINEXT, 0, 0);
        seen.push_back(Active());
    }
    EXPECT_EQ(seen, (std::vector<HWND>{b, a, c}));
    // A nonzero lParam reverses the direction.
    SendMessageA(s_client, WM_MDINEXT, 0, 1);
    EXPECT_NE(Active(), c) << "backwards";
}

TEST_F(Mdi, MaximisingShowsInTheFrameTitleAndPassesToTheNextActiveChild) {
    HWND a = NewChild("a");
    HWND b = NewChild("b");
    SendMessageA(s_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    BOOL maximized = FALSE;
    EXPECT_EQ(Active(&maximized), b);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(FrameTitle(), "Frame - [b]");
    RECT client, child;
    GetClientRect(s_client, &client);
    GetClientRect(b, &child);
    EXPECT_EQ(child.right, client.right) << "the child's client area fills the MDI client";
    // The maximised state belongs to whichever child is active: a takes it over, b is restored,
    // and the frame title follows.
    SendMessageA(s_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(FrameTitle(), "Frame - [a]");
    SendMessageA(s_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_EQ(FrameTitle(), "Frame");
}

TEST_F(Mdi, TileAndCascadeArrangeTheChildren) {
    HWND a = NewChild("a");
    HWND b = NewChild("b");
    RECT area;
    GetClientRect(s_client, &area);
    SendMessageA(s_client, WM_MDITILE, MDITILE_VERTICAL, 0);
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    // Two children tiled vertically stand side by side, each with half the width and the full
    // height of the client area.
    EXPECT_EQ(ra.right - ra.left, area.right / 2);
    EXPECT_EQ(rb.bottom - rb.top, area.bottom);
    EXPECT_NE(ra.left, rb.left) << "side by side";
    SendMessageA(s_client, WM_MDICASCADE, 0, 0);
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // The difference is taken without its sign, so the check holds whichever child is placed
    // first.
    EXPECT_EQ(std::abs(rb.top - ra.top), step);
    // Minimised children line up at the bottom.
    ShowWindow(a, SW_MINIMIZE);
    SendMessageA(s_client, WM_MDIICONARRANGE, 0, 0);
    POINT corner{0, 0};
    GetWindowRect(a, &ra);
    // GetWindowRect gives screen coordinates. The RECT is converted as two points, from the screen
    // (null) to the client, to compare it with area.
    MapWindowPoints(nullptr, s_client, reinterpret_cast<POINT*>(&ra), 2);
    EXPECT_EQ(ra.left, corner.x);
    EXPECT_EQ(ra.bottom, area.bottom);
}

} // namespace

namespace {

TEST_F(Mdi, TheWindowMenuListsTheChildrenWithTheActiveOneChecked) {
    // The menu is handed over before there are children, so the client has to update it with each
    // child created, activated, renamed or destroyed.
    HMENU windowMenu = CreatePopupMenu();
    AppendMenuA(windowMenu, MF_STRING, 100, "&Cascade");
    SendMessageA(s_client, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(windowMenu));
    HWND a = NewChild("a");
    HWND b = NewChild("b");
    // Four entries: "&Cascade", a separator and one for each child.
    ASSERT_EQ(GetMenuItemCount(windowMenu), 4);
    char text[64];
    GetMenuStringA(windowMenu, 0xFF00, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&1 a");
    EXPECT_TRUE(GetMenuState(windowMenu, 0xFF01, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(windowMenu, 0xFF00, MF_BYCOMMAND) & MF_CHECKED);
    SendMessageA(s_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(GetMenuState(windowMenu, 0xFF00, MF_BYCOMMAND) & MF_CHECKED);
    // Destroying a leaves "&Cascade", the separator and b, which now has the identifier 0xFF00 and
    // the number 1.
    SendMessageA(s_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    SetWindowTextA(b, "renamed");
    ASSERT_EQ(GetMenuItemCount(windowMenu), 3);
    GetMenuStringA(windowMenu, 0xFF00, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&1 renamed");
    SendMessageA(s_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_EQ(GetMenuItemCount(windowMenu), 1) << "no children, no list and no separator";
    // The client lets go of the menu before it is destroyed. It was not put in a menu bar, so no
    // window destroys it for the test.
    SendMessageA(s_client, WM_MDISETMENU, 0, 0);
    DestroyMenu(windowMenu);
}

} // namespace
