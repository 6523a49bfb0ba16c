// Windows as a tree of rectangles with state: geometry, hit testing, moving and sizing by mouse,
// minimise and maximise, window words, scroll bars, the queue's filters, metrics and cursors.
#include "tests/win/user/user_fixture.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/resource.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace wd::test;
using wd::display::MouseButton;
using wd::display::StandardCursor;

namespace {

// Empty on purpose: deriving gives these tests a suite name of their own, while the window
// helpers, the message log and the simulated display come from UserTest.
class Windows : public UserTest {};

// Each row is checked in both directions: the window's client area must match the table, and
// AdjustWindowRectEx must turn that client area back into 400 x 300.
TEST_F(Windows, ClientAreaFollowsTheStyleAndAdjustWindowRectInvertsIt) {
    struct Case {
        DWORD style, exStyle;
        // For the first row the frame takes 4 pixels on each side and the caption 19, so 400 - 8 =
        // 392 and 300 - 8 - 19 = 273. The dialog frame takes 3 a side, a plain border 1 and a
        // client edge 2. Scroll bars take 16 more each way: 376 x 257.
        RECT client; // for a 400 x 300 window
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, {0, 0, 392, 273}},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {0, 0, 394, 275}},
        {WS_POPUP | WS_BORDER, 0, {0, 0, 398, 298}},
        {WS_POPUP, WS_EX_CLIENTEDGE, {0, 0, 396, 296}},
        {WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 376, 257}},
    };
    for (const Case& c : cases) {
        HWND hwnd = CreateWindowExA(c.exStyle, kClass, "w", c.style, 10, 20, 400, 300, nullptr, nullptr,
                                    nullptr, nullptr);
        RECT client;
        GetClientRect(hwnd, &client);
        EXPECT_TRUE(EqualRect(&client, &c.client))
            << std::hex << c.style << ": " << client.right << "x" << client.bottom;
        RECT window = client;
        // The rectangle grows outwards from a client origin of (0, 0), so its left and top turn
        // negative. That is why only the differences are compared below.
        AdjustWindowRectEx(&window, c.style, FALSE, c.exStyle);
        if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) { // scroll bars are not part of the adjustment
            EXPECT_EQ(window.right - window.left, 400);
            EXPECT_EQ(window.bottom - window.top, 300);
        }
        DestroyWindow(hwnd);
    }
}

// The frame of 4 and the caption of 19 put the client origin of a window at (100, 100) on screen
// point (104, 123). The later expectations build on that offset.
TEST_F(Windows, CoordinatesMapBetweenWindowsAndTheScreen) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    HWND child = CreateChild("child", top, 10, 20, 100, 50, WS_VISIBLE | WS_BORDER);
    POINT p{0, 0};
    ClientToScreen(top, &p);
    EXPECT_EQ(p.x, 104);
    EXPECT_EQ(p.y, 123);
    p = POINT{0, 0};
    ClientToScreen(child, &p);
    // The child's position counts from its parent's client origin, and its own one-pixel border
    // then moves its client area in by one more: 104 + 10 + 1 = 115 across and 123 + 20 + 1 = 144
    // down.
    EXPECT_EQ(p.x, 104 + 10 + 1);
    EXPECT_EQ(p.y, 123 + 20 + 1);
    POINT pts[2] = {{0, 0}, {5, 5}};
    // From child to parent the offset is the child's position plus its border, (11, 21), so (5, 5)
    // becomes (16, 26). The parent's place on the screen cancels out.
    MapWindowPoints(child, top, pts, 2);
    EXPECT_EQ(pts[1].x, 16);
    EXPECT_EQ(pts[1].y, 26);
    RECT r;
    GetWindowRect(child, &r);
    // The window rectangle includes the border, so it starts at 104 + 10 = 114, one pixel before
    // the child's client area.
    EXPECT_EQ(r.left, 114);
    EXPECT_EQ(r.right, 214);

    struct Case {
        // The child covers 114 to 214 across and 143 to 193 down on the screen. So (120, 150)
        // finds it, (200, 110) lies above it in the parent's caption, and (50, 50) is outside both
        // windows.
        POINT screen;
        HWND expected;
    } cases[] = {{{120, 150}, child}, {{300, 300}, top}, {{200, 110}, top}, {{50, 50}, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(c.screen), c.expected) << c.screen.x << "," << c.screen.y;
    // This call takes client coordinates of the parent, not screen ones: the child spans 10 to 110
    // and 20 to 70 there. A point inside the parent but on no child gives the parent itself, not
    // null.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 25}), child);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{300, 200}), top);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetAncestor(child, GA_ROOT), top);
    EXPECT_TRUE(IsChild(top, child));
}

// Both scroll bars are on, so that the frame, the caption, the bars and the corner between them
// can be probed in one window.
TEST_F(Windows, HitTestFindsEveryPartOfTheFrame) {
    HWND top =
        CreateTop("top", 100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
    struct Case {
        // The outer 4 pixels are frame, so x = 398 is the right edge. The client area is 376 x 257
        // from (4, 23), which puts the vertical bar at x 380 to 396 and the horizontal one at y
        // 280 to 296. The point (388, 288) is in both ranges: the size corner.
        POINT at; // window coordinates
        LRESULT hit;
    } cases[] = {
        {{1, 1}, HTTOPLEFT},      {{200, 1}, HTTOP},           {{398, 150}, HTRIGHT},
        {{1, 298}, HTBOTTOMLEFT}, {{398, 298}, HTBOTTOMRIGHT}, {{150, 12}, HTCAPTION},
        {{385, 12}, HTCLOSE},     {{367, 12}, HTMAXBUTTON},    {{351, 12}, HTMINBUTTON},
        {{12, 12}, HTSYSMENU},    {{50, 50}, HTCLIENT},        {{388, 100}, HTVSCROLL},
        {{100, 288}, HTHSCROLL},  {{388, 288}, HTSIZE},        {{500, 500}, HTNOWHERE},
    };
    for (const Case& c : cases) {
        // WM_NCHITTEST carries screen coordinates, so the window's origin of (100, 100) is added
        // to each point.
        LRESULT hit = SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(100 + c.at.x, 100 + c.at.y));
        EXPECT_EQ(hit, c.hit) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Windows, ToolWindowsHaveTheSmallCaption) {
    HWND tool =
        CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "tool", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                        100, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
    RECT client;
    GetClientRect(tool, &client);
    // With this style the frame is 3 pixels on each side, hence 2 * 3, and the caption height
    // comes from the small caption metric instead of SM_CYCAPTION.
    EXPECT_EQ(client.bottom, 150 - 2 * 3 - GetSystemMetrics(SM_CYSMCAPTION));
    // The close button: 10 x 11, centred in the 14-pixel caption, 2 pixels from the frame's right.
    EXPECT_EQ(SendMessageA(tool, WM_NCHITTEST, 0, MAKELPARAM(100 + 200 - 3 - 2 - 5, 100 + 3 + 7)), HTCLOSE);
    // Ten pixels left of the button's centre is beyond its half width of 5, so the point falls on
    // bare caption.
    EXPECT_EQ(SendMessageA(tool, WM_NCHITTEST, 0, MAKELPARAM(100 + 200 - 3 - 2 - 15, 100 + 3 + 7)),
              HTCAPTION);
    DestroyWindow(tool);
}

// Press, move and release are all given to the display before Pump runs, so the drag that the
// press starts finds its end already waiting. Pump must come before the rectangle is read.
TEST_F(Windows, TheMouseMovesAndSizesWindowsByTheirFrame) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    Pump();
    ClearLog();
    // The point (250, 110) lies in the caption, clear of the system menu and the buttons. The drag
    // goes 30 right and 20 down, so the corner moves from (100, 100) to (130, 120) and the size
    // stays.
    Display().PressButton(POINT{250, 110}, MouseButton::Left);
    Display().MoveMouse(POINT{280, 130});
    Display().ReleaseButton(POINT{280, 130}, MouseButton::Left);
    Pump();
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, 400);
    bool entered = false, exited = false;
    for (const Logged& l : Log()) {
        // The flags gather over the whole log, so other messages may lie before, between or after
        // the two; their order is not checked.
        entered |= l.message == WM_ENTERSIZEMOVE;
        exited |= l.message == WM_EXITSIZEMOVE;
    }
    EXPECT_TRUE(entered && exited);

    // Sizing from the bottom-right corner, then below the smallest size.
    Display().PressButton(POINT{r.right - 1, r.bottom - 1}, MouseButton::Left);
    // Right and bottom are exclusive, so the press was on the last frame pixel, right - 1. Moving
    // to right + 49 is a drag of 50, and likewise 40 down: 400 x 300 becomes 450 x 340.
    Display().MoveMouse(POINT{r.right + 49, r.bottom + 39});
    Display().ReleaseButton(POINT{r.right + 49, r.bottom + 39}, MouseButton::Left);
    Pump();
    RECT sized;
    GetWindowRect(top, &sized);
    EXPECT_EQ(sized.right - sized.left, 450);
    EXPECT_EQ(sized.bottom - sized.top, 340);
    Display().PressButton(POINT{sized.right - 1, sized.bottom - 1}, MouseButton::Left);
    // Dragging the bottom-right corner onto the top-left one asks for almost no size at all, so
    // the result has to be the minimum tracking size.
    Display().MoveMouse(POINT{sized.left, sized.top});
    Display().ReleaseButton(POINT{sized.left, sized.top}, MouseButton::Left);
    Pump();
    GetWindowRect(top, &sized);
    EXPECT_EQ(sized.right - sized.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(sized.bottom - sized.top, GetSystemMetrics(SM_CYMINTRACK));
}

TEST_F(Windows, CaptionButtonsCloseAndMaximize) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    Pump();
    // The same spot that the hit test above names HTMAXBUTTON, (367, 12) in a 400-pixel window,
    // moved to the screen.
    POINT maxButton{100 + 367, 100 + 12};
    Display().PressButton(maxButton, MouseButton::Left);
    Display().ReleaseButton(maxButton, MouseButton::Left);
    Pump();
    EXPECT_TRUE(IsZoomed(top));
    // A press that leaves the button before the release does nothing.
    RECT r;
    // Maximising has moved the window, so the place of the close button must be worked out from
    // the new rectangle.
    GetWindowRect(top, &r);
    // From the right edge: 4 of frame, 2 of margin and 8 to the middle of the button. From the
    // top: 4 of frame, 2 of margin and 7 to the middle.
    POINT close{r.right - 4 - 2 - 8, r.top + 4 + 2 + 7};
    // Proves that the point is on the button. Without this the press below could miss it, and the
    // window would survive for the wrong reason.
    EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    Display().PressButton(close, MouseButton::Left);
    Display().MoveMouse(POINT{close.x - 100, close.y + 100});
    Display().ReleaseButton(POINT{close.x - 100, close.y + 100}, MouseButton::Left);
    Pump();
    EXPECT_TRUE(IsWindow(top));
    Display().AdvanceClock(1000); // not a double click
    Display().PressButton(close, MouseButton::Left);
    Display().ReleaseButton(close, MouseButton::Left);
    Pump();
    EXPECT_FALSE(IsWindow(top));
}

// The normal rectangle, 100 to 500 across and 100 to 400 down, has to survive maximising,
// minimising and restoring. Each step starts from the state the one before left.
TEST_F(Windows, MaximizeMinimizeAndRestoreKeepTheNormalPlacement) {
    // A second window is needed so that activation has somewhere to go when the first is
    // minimised.
    HWND other = CreateTop("other", 600, 100, 300, 200);
    HWND top = CreateTop("top", 100, 100, 400, 300);
    Pump();
    ClearLog();
    ShowWindow(top, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(top));
    bool maximizedSize = false;
    for (const Logged& l : Log())
        maximizedSize |= l.hwnd == top && l.message == WM_SIZE && l.wParam == SIZE_MAXIMIZED;
    EXPECT_TRUE(maximizedSize);
    RECT r;
    GetWindowRect(top, &r);
    // A maximised window hangs its 4-pixel frame over the screen's edges, so it runs from -4 to
    // 1924 on a screen 1920 wide.
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.right, 1920 + 4);
    WINDOWPLACEMENT wp{};
    GetWindowPlacement(top, &wp);
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // The placement still reports the rectangle from before: left 100 and right 100 + 400, not the
    // maximised bounds read just above.
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    EXPECT_EQ(wp.rcNormalPosition.right, 500);

    ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(top));
    EXPECT_EQ(GetActiveWindow(), other) << "the minimised window gives up activation";
    GetWindowPlacement(top, &wp);
    // The minimised window remembers that it was maximised through this flag. The first SW_RESTORE
    // below therefore goes back to maximised, and only the second reaches the normal rectangle.
    EXPECT_EQ(wp.flags & WPF_RESTORETOMAXIMIZED, static_cast<UINT>(WPF_RESTORETOMAXIMIZED));
    ShowWindow(top, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(top)) << "restore goes back to maximised";
    ShowWindow(top, SW_RESTORE);
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 400);

    // The desktop's task bar minimises and restores too.
    wd::display::DisplayWindowId id = Display().Windows().front();
    // The event comes from the display side instead of from a ShowWindow call, and it takes effect
    // once Pump has handled it.
    Display().DesktopEvent(id, wd::display::DisplayEventKind::Iconified);
    Pump();
    EXPECT_TRUE(IsIconic(top));
    Display().DesktopEvent(id, wd::display::DisplayEventKind::Deiconified);
    Pump();
    EXPECT_FALSE(IsIconic(top));

    wp.showCmd = SW_SHOWNORMAL;
    // The structure still holds what GetWindowPlacement filled in, with WPF_RESTORETOMAXIMIZED
    // set, so the flags are cleared before it is used as input.
    wp.flags = 0;
    wp.rcNormalPosition = RECT{50, 60, 350, 260};
    SetWindowPlacement(top, &wp);
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.bottom, 260);
}

// The messages depend on what really changed. A pure move has no WM_NCCALCSIZE or WM_SIZE, and a
// pure resize has no WM_MOVE, though MoveWindow is given both position and size each time.
TEST_F(Windows, MovingAWindowSendsPositionAndSizeMessages) {
    HWND top = CreateTop("top");
    HWND child = CreateChild("child", top, 10, 10, 100, 50);
    Pump();
    ClearLog();
    MoveWindow(child, 20, 30, 100, 50, TRUE);
    ExpectSequence({E("child", WM_WINDOWPOSCHANGING), E("child", WM_WINDOWPOSCHANGED), E("child", WM_MOVE)},
                   "move only");
    MoveWindow(child, 20, 30, 120, 60, TRUE);
    ExpectSequence({E("child", WM_WINDOWPOSCHANGING), E("child", WM_NCCALCSIZE, TRUE),
                    E("child", WM_WINDOWPOSCHANGED), E("child", WM_SIZE, SIZE_RESTORED)},
                   "size only");
    // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored. Only the z-order request is left,
    // and that is what brings WM_CHILDACTIVATE.
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ExpectSequence(
        {E("child", WM_WINDOWPOSCHANGING), E("child", WM_CHILDACTIVATE), E("child", WM_WINDOWPOSCHANGED)},
        "bring a child to the top");
    HDWP defer = BeginDeferWindowPos(2);
    // Two requests for the same window: the first sets only the size, 10 x 10, the second only the
    // position, (5, 6). The handle is taken anew from each call, since DeferWindowPos may return a
    // different one.
    defer = DeferWindowPos(defer, child, nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOMOVE);
    defer = DeferWindowPos(defer, child, nullptr, 5, 6, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    EXPECT_TRUE(EndDeferWindowPos(defer));
    RECT r;
    GetWindowRect(child, &r);
    // A RECT is two POINTs in a row, so both corners go from screen to the parent's client
    // coordinates in one call.
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 5);
    // Right is 5 + 10. Had the size request been lost, the child would still be 120 wide and end
    // at 125; had the move been lost, left would still be 20.
    EXPECT_EQ(r.right, 15) << "both deferred requests apply";
}

TEST_F(Windows, SetWindowPosPlacesAWindowRightAfterTheSiblingNamed) {
    HWND top = CreateTop("top");
    // Children are made at the bottom of their siblings; all overlap at (60, 60).
    std::map<std::string, HWND> child;
    for (const char* name : {"a", "b", "c", "d"})
        child[name] = CreateChild(name, top, 50, 50, 100, 100, WS_VISIBLE);
    // Reads the siblings from top to bottom as one string, by following the links from the first
    // child on. The names come from the fixture's map from window to name.
    auto order = [&] {
        std::string names;
        for (HWND w = GetWindow(top, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            names += m_names[w];
        return names;
    };
    ASSERT_EQ(order(), "abcd");
    // The rows run in sequence, each starting from the order the row before left, so a row can't
    // be moved or taken out alone.
    struct Move {
        const char* window;
        // Used only when afterName is empty. HWND_TOP is itself a null handle, so a null here
        // can't tell a named sibling from the top; the name decides.
        HWND after; // a sibling, or HWND_TOP / HWND_BOTTOM
        const char* afterName;
        const char* order;
    };
    // From "abcd", d after a gives "adbc", then a after c gives "dbca". Placing b after itself, or
    // after d where it already stands, changes nothing. The later rows move windows up, down and
    // to both ends.
    const Move moves[] = {
        {"d", nullptr, "a", "adbc"}, {"a", nullptr, "c", "dbca"}, {"b", nullptr, "b", "dbca"},
        {"b", nullptr, "d", "dbca"}, {"d", nullptr, "a", "bcad"}, {"c", HWND_BOTTOM, "", "badc"},
        {"c", HWND_TOP, "", "cbad"}, {"a", nullptr, "d", "cbda"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.window) + " after " + (*m.afterName ? m.afterName : "top/bottom"));
        HWND after = *m.afterName ? child[m.afterName] : m.after;
        EXPECT_TRUE(
            SetWindowPos(child[m.window], after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
        EXPECT_EQ(order(), m.order);
    }
    // The order decides which sibling a point finds, and the links both ways.
    POINT inside{60, 60};
    // The children share one rectangle, 50 to 150 both ways, so (60, 60) is inside each of them
    // and the topmost, c in "cbda", must be the one found.
    EXPECT_EQ(ChildWindowFromPoint(top, inside), child["c"]);
    EXPECT_EQ(GetWindow(child["c"], GW_HWNDLAST), child["a"]);
    EXPECT_EQ(GetWindow(child["d"], GW_HWNDPREV), child["b"]);
    EXPECT_EQ(GetWindow(child["c"], GW_HWNDPREV), nullptr);
    // SWP_NOZORDER leaves the order whatever the window named.
    SetWindowPos(child["a"], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(order(), "cbda");
}

TEST_F(Windows, ShowingCallsRefuseWindowsThatAreGoneOrTheDesktop) {
    HWND top = CreateTop("top");
    HWND gone = CreateTop("gone");
    DestroyWindow(gone);
    // Clears the thread's error first, so that the code read below can only come from the
    // ShowWindow call on the destroyed window. 1400 is ERROR_INVALID_WINDOW_HANDLE.
    SetLastError(0);
    EXPECT_FALSE(ShowWindow(gone, SW_SHOW));
    EXPECT_EQ(GetLastError(), 1400u);
    EXPECT_FALSE(ShowWindow(GetDesktopWindow(), SW_HIDE));
    // ShowWindow answers whether the window was visible before, not whether the call worked. So
    // hiding the same window twice gives TRUE and then FALSE.
    EXPECT_TRUE(ShowWindow(top, SW_HIDE)) << "it was visible";
    EXPECT_FALSE(ShowWindow(top, SW_HIDE));
    EXPECT_TRUE(ShowOwnedPopups(top, TRUE));
    EXPECT_FALSE(ShowOwnedPopups(gone, TRUE));
}

TEST_F(Windows, WindowWordsClassesAndTheTree) {
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, kClass, &wc));
    EXPECT_EQ(wc.lpfnWndProc, &UserTest::LogProc);
    // The structure just read back names a class that exists already, and registering it again
    // must fail. The copy below gets its own name for that reason.
    EXPECT_EQ(RegisterClassA(&wc), 0) << "a class name is registered once";
    WNDCLASSA extra = wc;
    extra.lpszClassName = "WdExtraBytes";
    extra.cbWndExtra = 16;
    ASSERT_NE(RegisterClassA(&extra), 0);
    HWND top = CreateTop("top", 100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "wdextrabytes");
    ASSERT_NE(top, nullptr) << "class names ignore case";
    // The previous value comes back, so the 0 also shows that extra bytes start out cleared. An
    // 8-byte value at offset 8 ends exactly at the 16 bytes asked for, which makes offset 16 the
    // first one outside.
    EXPECT_EQ(SetWindowLongPtrA(top, 8, 0x1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(top, 8), 0x1234);
    EXPECT_EQ(GetWindowLongA(top, 16), 0) << "past the extra bytes";
    HWND a = CreateChild("a", top, 0, 0, 10, 10, WS_VISIBLE, kClass, 101);
    HWND b = CreateChild("b", top, 0, 0, 10, 10, WS_VISIBLE, kClass, 102);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a) << "creation order is z-order";
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetDlgItem(top, 102), b);
    EXPECT_EQ(GetDlgCtrlID(b), 102);
    EXPECT_EQ(GetWindowLongA(b, GWL_ID), 102);
    ClearLog();
    SetWindowLongA(b, GWL_STYLE, GetWindowLongA(b, GWL_STYLE) | WS_BORDER);
    ExpectSequence({E("b", WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE)),
                    E("b", WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE))},
                   "style change");
    // Static because a lambda that is to become a plain function pointer can't capture, yet it
    // needs the old procedure to pass messages on to.
    static WNDPROC s_previous = nullptr;
    s_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            // Only WM_USER is answered here. The rest goes on to the previous procedure, so the
            // window keeps its logging and its normal handling.
            if (m == WM_USER)
                return 42;
            return CallWindowProcA(s_previous, h, m, w, l);
        })));
    EXPECT_EQ(s_previous, &UserTest::LogProc);
    EXPECT_EQ(SendMessageA(b, WM_USER, 0, 0), 42);
    SetWindowTextA(top, "A caption \xc3\xa9");
    char text[32];
    // Lengths are in bytes: ten for "A caption " and two for the accented letter in UTF-8, so 12.
    EXPECT_EQ(GetWindowTextA(top, text, sizeof text), 12);
    EXPECT_STREQ(text, "A caption \xc3\xa9");
    // A buffer of 12 has room for 11 bytes and the terminator. That would cut the two-byte letter
    // in half, so the text stops at 10.
    EXPECT_EQ(GetWindowTextA(top, text, 12), 10) << "a cut never splits a character";
    EXPECT_EQ(Display().Title(Display().Windows().front()), "A caption \xc3\xa9");
    EXPECT_TRUE(SetPropA(top, "key", reinterpret_cast<HANDLE>(7)));
    // Set as "key" and found as "KEY": property names ignore case, as class names do.
    EXPECT_EQ(GetPropA(top, "KEY"), reinterpret_cast<HANDLE>(7));
    // A class can't be unregistered while a window of it exists, so the window goes first.
    // Unregistering frees the name for another run of this test in the same process.
    DestroyWindow(top);
    EXPECT_TRUE(UnregisterClassA("WdExtraBytes", nullptr));
}

TEST_F(Windows, AWindowGivenAnotherParentLeavesTheOldOnesChildren) {
    HWND first = CreateTop("first", 0, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND second = CreateTop("second", 0, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = CreateChild("child", first, 0, 0, 10, 10, WS_VISIBLE, kClass, 101);
    // SetParent answers the previous parent, which is how each of the two moves is checked: first,
    // and then second when the child goes to the desktop.
    EXPECT_EQ(SetParent(child, second), first);
    EXPECT_EQ(GetWindow(first, GW_CHILD), nullptr);
    EXPECT_EQ(GetWindow(second, GW_CHILD), child);
    EXPECT_EQ(SetParent(child, nullptr), second);
    EXPECT_EQ(GetWindow(second, GW_CHILD), nullptr);
    // Neither old parent still holds the window once it is gone.
    DestroyWindow(child);
    DestroyWindow(first);
    DestroyWindow(second);
    EXPECT_FALSE(IsWindow(first));
}

// Each of the five messages reaches the window procedure while CreateTop is still running.
// Whichever one destroys the window, the caller must get null and no half-made window may stay
// behind.
TEST_F(Windows, AWindowThatDestroysItselfWhileBeingCreatedIsNotMade) {
    for (UINT during :
         {static_cast<UINT>(WM_GETMINMAXINFO), static_cast<UINT>(WM_NCCREATE),
          static_cast<UINT>(WM_NCCALCSIZE), static_cast<UINT>(WM_CREATE), static_cast<UINT>(WM_SIZE)}) {
        s_hook = [during](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
            // Returning false leaves a message to the usual handling. That includes those
            // DestroyWindow sends from inside the hook, which come back through here.
            if (message != during)
                return false;
            DestroyWindow(hwnd);
            // WM_NCCREATE has to answer TRUE, because FALSE would itself refuse the window and the
            // test would pass without the destruction mattering. For WM_CREATE, 0 means go on.
            result = message == WM_NCCREATE ? TRUE : 0;
            return true;
        };
        HWND hwnd = CreateTop("top");
        EXPECT_EQ(hwnd, nullptr) << MessageName(during);
        EXPECT_FALSE(IsWindow(hwnd));
    }
    // The hook is static and would otherwise act on windows made by later tests.
    s_hook = nullptr;
    // With no other window made here, an empty top-level list shows that none of the five attempts
    // left an entry.
    EXPECT_EQ(GetTopWindow(nullptr), nullptr);
}

TEST_F(Windows, PostedMessagesHonourTheFiltersAndQuitComesLast) {
    HWND first = CreateTop("first", 100, 100, 300, 200);
    HWND second = CreateTop("second", 600, 100, 300, 200);
    Pump();
    // Asked for first but delivered last: the quit message waits until the posted ones are gone,
    // though they were posted after it.
    PostQuitMessage(3);
    PostMessageA(first, WM_USER + 1, 0, 0);
    PostMessageA(second, WM_USER + 2, 0, 0);
    PostMessageA(first, WM_USER + 3, 0, 0);
    MSG msg;
    // The window filter skips the earlier message for the first window. PM_NOREMOVE leaves the one
    // found in the queue, so it turns up again in the loop below.
    ASSERT_TRUE(PeekMessageA(&msg, second, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    // The message range filter takes WM_USER + 3 out ahead of the two older messages, which keep
    // their order.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first);
    std::vector<UINT> order;
    // WM_QUIT makes GetMessageA answer 0, which ends the loop without entering the list, and its
    // wParam holds the exit code 3.
    while (GetMessageA(&msg, nullptr, 0, 0))
        order.push_back(msg.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(PostMessageA(reinterpret_cast<HWND>(0x7777), WM_USER, 0, 0), FALSE);
    // An invalid window gives -1, not 0. A loop that only tests for non-zero, like the one above,
    // would take that as a message.
    EXPECT_EQ(GetMessageA(&msg, reinterpret_cast<HWND>(0x7777), 0, 0), -1);

    PostMessageA(HWND_BROADCAST, WM_USER + 5, 0, 0);
    std::vector<HWND> reached;
    while (PeekMessageA(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE))
        reached.push_back(msg.hwnd);
    EXPECT_EQ(reached.size(), 2u);

    UINT a = RegisterWindowMessageA("WiredrawSomething");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageA("wiredrawsomething"), a);
    EXPECT_NE(RegisterWindowMessageA("WiredrawOther"), a);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

// A filtered GetMessageA has to wait until another thread posts a match, and must leave the
// broadcast that arrived earlier in the queue.
TEST_F(Windows, AnotherThreadPostsAndWakesTheWaitingLoop) {
    HWND first = CreateTop("first", 100, 100, 300, 200);
    HWND second = CreateTop("second", 600, 100, 300, 200);
    Pump();
    std::thread poster([first] {
        // The pause gives the main thread time to be waiting in GetMessageA already, so that the
        // post has to wake it. The result is the same if it isn't.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The broadcast goes out before the message the main thread waits for. Once that one
        // arrives the broadcast is queued too, so the PeekMessageA loop below needs no wait.
        PostMessageA(HWND_BROADCAST, WM_USER + 10, 0, 0);
        PostMessageA(first, WM_USER + 9, 1, 2);
    });
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, WM_USER + 9, WM_USER + 9));
    poster.join();
    EXPECT_EQ(msg.hwnd, first);
    EXPECT_EQ(msg.lParam, 2);
    std::vector<HWND> reached;
    while (PeekMessageA(&msg, nullptr, WM_USER + 10, WM_USER + 10, PM_REMOVE))
        reached.push_back(msg.hwnd);
    EXPECT_EQ(reached, (std::vector<HWND>{second, first})) << "a broadcast reaches every top-level window";
}

TEST_F(Windows, OwnedWindowsStayAboveTheirOwnerAndModalOwnersPassTheClickOn) {
    HWND owner = CreateTop("owner", 100, 100, 400, 300);
    HWND palette = CreateWindowExA(0, kClass, "palette", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 100,
                                   100, owner, nullptr, nullptr, nullptr);
    // Made directly with CreateWindowExA because it needs an owner, so its name is entered in the
    // fixture's map by hand.
    m_names[palette] = "palette";
    HWND other = CreateTop("other", 120, 120, 400, 300);
    Pump();
    EXPECT_EQ(GetWindow(owner, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindow(palette, GW_OWNER), owner);
    // Only the owner is activated, yet the order must become palette, owner, other, with the owned
    // popup carried along on top.
    SetActiveWindow(owner);
    EXPECT_EQ(GetTopWindow(nullptr), palette) << "raising the owner raises what it owns above it";
    EXPECT_EQ(GetWindow(palette, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
    // All three windows cover (160, 160), so the display's answer shows which is on top there: the
    // palette, its first window.
    EXPECT_EQ(Display().WindowAt(POINT{160, 160}), Display().Windows().front());

    // The owner's last active popup is the palette while it was the last active, the owner again
    // once the owner itself is (a message box that takes its owner from there goes back to it).
    SetActiveWindow(palette);
    EXPECT_EQ(GetLastActivePopup(owner), palette);
    SetActiveWindow(owner);
    EXPECT_EQ(GetLastActivePopup(owner), owner);

    // Owned popups go while the owner is minimised and come back with it.
    ShowWindow(owner, SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(palette));
    ShowWindow(owner, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(palette));

    // A modal popup: the owner is disabled; a click on it brings the popup forward.
    SetActiveWindow(palette);
    EnableWindow(owner, FALSE);
    SetActiveWindow(other);
    Display().AdvanceClock(1000);
    // At x = 110 the point is inside the owner, which starts at 100, but left of the other window
    // at 120 and the palette at 150.
    Display().PressButton(POINT{110, 300}, MouseButton::Left); // on the owner, outside the others
    Display().ReleaseButton(POINT{110, 300}, MouseButton::Left);
    Pump();
    EXPECT_EQ(GetActiveWindow(), palette);
    EnableWindow(owner, TRUE);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(palette)) << "owned windows go with their owner";
}

TEST_F(Windows, ScrollInfoIsClampedAndTheBarComesAndGoes) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    Pump();
    RECT before;
    GetClientRect(top, &before);
    ClearLog();
    // The members in order are size, mask, minimum 0, maximum 99, page 10, position 500 and track
    // position. A position may go no higher than max - page + 1, so 500 becomes 90.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0};
    EXPECT_EQ(SetScrollInfo(top, SB_VERT, &info, TRUE), 90);
    // The window was made without a scroll bar. Setting a range larger than the page adds the
    // style, and the bar takes 16 pixels from the client width.
    EXPECT_TRUE(GetWindowLongA(top, GWL_STYLE) & WS_VSCROLL);
    RECT after;
    GetClientRect(top, &after);
    EXPECT_EQ(after.right, before.right - 16);
    bool sized = false;
    for (const Logged& l : Log())
        sized |= l.message == WM_SIZE;
    EXPECT_TRUE(sized) << "showing the bar resizes the client area";
    // SetScrollPos answers the old position, 90. The new one, -5, is raised to the minimum, which
    // the next line reads back.
    EXPECT_EQ(SetScrollPos(top, SB_VERT, -5, TRUE), 90);
    EXPECT_EQ(GetScrollPos(top, SB_VERT), 0);

    // A click on the lower arrow scrolls a line and ends the scroll.
    RECT w;
    GetWindowRect(top, &w);
    ClearLog();
    // In from the corner by the 4-pixel frame and half of the 16-pixel arrow. There is no
    // horizontal bar, so the arrow reaches down to the frame.
    POINT arrow{w.right - 4 - 8, w.bottom - 4 - 8};
    Display().PressButton(arrow, MouseButton::Left);
    Display().ReleaseButton(arrow, MouseButton::Left);
    Pump();
    std::vector<WPARAM> codes;
    for (const Logged& l : Log())
        if (l.message == WM_VSCROLL)
            codes.push_back(LOWORD(l.wParam));
    EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));

    // A page of 10 covers the whole range of 0 to 9, so there is nothing to scroll. Without
    // SIF_DISABLENOSCROLL that removes the bar; with it the bar stays.
    info = SCROLLINFO{sizeof info, SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0};
    SetScrollInfo(top, SB_VERT, &info, TRUE);
    EXPECT_FALSE(GetWindowLongA(top, GWL_STYLE) & WS_VSCROLL) << "nothing to scroll: the bar goes";
    info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(top, SB_VERT, &info, TRUE);
    EXPECT_TRUE(GetWindowLongA(top, GWL_STYLE) & WS_VSCROLL) << "kept, disabled";
    int low = -1, high = -1;
    GetScrollRange(top, SB_VERT, &low, &high);
    EXPECT_EQ(high, 9);
}

// One step of the scroll table: what is passed to SetScrollInfo, and what GetScrollInfo must
// report afterwards.
struct ScrollCase {
    const char* name;
    bool fresh; // starts from a bar at 0..99, page 0, position 99
    // Decides which of the values below count; those it leaves out are passed all the same and
    // must have no effect.
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    // What the bar holds afterwards.
    int wantPos, wantMin, wantMax;
    UINT wantPage;
    bool shown;
};

TEST_F(Windows, ScrollRangesPagesAndPositionsAreKeptConsistent) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    constexpr UINT kAll = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The highest position is max - page + 1, or max for a page of 0. So -10 to 10 with page 5
    // stops at 6, and 0 to 9 with page 9 at 1. A page is cut to the size of the range: 50 becomes
    // 10 for 0 to 9.
    const ScrollCase cases[] = {
        {"min equal to max", true, kAll, 5, 5, 0, 7, 5, 5, 5, 0, false},
        {"max below min becomes min", true, kAll, 10, 3, 0, 0, 10, 10, 10, 0, false},
        {"page clamped to the range", true, kAll, 0, 9, 50, 4, 0, 0, 9, 10, false},
        {"page of the whole range", true, kAll, 0, 9, 10, 3, 0, 0, 9, 10, false},
        {"page one short of the range", true, kAll, 0, 9, 9, 3, 1, 0, 9, 9, true},
        {"last page starts at max - page + 1", true, kAll, 0, 99, 10, 95, 90, 0, 99, 10, true},
        {"no page: the position reaches max", true, kAll, 0, 99, 0, 120, 99, 0, 99, 0, true},
        {"page of one: the position reaches max", true, kAll, 0, 99, 1, 99, 99, 0, 99, 1, true},
        {"negative range, below", true, kAll, -10, 10, 5, -20, -10, -10, 10, 5, true},
        {"negative range, above", true, kAll, -10, 10, 5, 100, 6, -10, 10, 5, true},
        {"a new range clamps the old position", true, SIF_RANGE, 0, 20, 0, 0, 20, 0, 20, 0, true},
        {"a new page clamps the old position", false, SIF_PAGE, 0, 0, 6, 0, 15, 0, 20, 6, true},
        {"a position alone is clamped", false, SIF_POS, 0, 0, 0, -1, 0, 0, 20, 6, true},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two rows skip the reset and depend on the rows before them: position 20 falls
        // to 20 - 6 + 1 = 15 when the page becomes 6, and then -1 is raised to 0. Keep those three
        // rows together and in order.
        if (c.fresh) {
            SCROLLINFO reset{sizeof reset, kAll, 0, 99, 0, 99, 0};
            SetScrollInfo(top, SB_VERT, &reset, FALSE);
        }
        SCROLLINFO info{sizeof info, c.mask, c.min, c.max, c.page, c.pos, 0};
        EXPECT_EQ(SetScrollInfo(top, SB_VERT, &info, TRUE), c.wantPos);
        // Filled beforehand with values that no row expects, so a member that GetScrollInfo leaves
        // unset shows up as a failure.
        SCROLLINFO out{sizeof out, kAll, -1, -1, 99, -1, 0};
        ASSERT_TRUE(GetScrollInfo(top, SB_VERT, &out));
        EXPECT_EQ(out.nPos, c.wantPos);
        EXPECT_EQ(out.nMin, c.wantMin);
        EXPECT_EQ(out.nMax, c.wantMax);
        EXPECT_EQ(out.nPage, c.wantPage);
        // A position alone never shows or hides the bar.
        EXPECT_EQ((GetWindowLongA(top, GWL_STYLE) & WS_VSCROLL) != 0, c.shown);
    }
    // SetScrollRange keeps the page and answers the old position through SetScrollPos.
    SetScrollRange(top, SB_HORZ, 3, 3, TRUE);
    EXPECT_FALSE(GetWindowLongA(top, GWL_STYLE) & WS_HSCROLL) << "a range of one position needs no bar";
    SetScrollRange(top, SB_HORZ, 0, 50, TRUE);
    EXPECT_EQ(SetScrollPos(top, SB_HORZ, 70, TRUE), 3);
    EXPECT_EQ(GetScrollPos(top, SB_HORZ), 50);
}

TEST_F(Windows, AClickOnAScrollBarFindsItsPartAndADisabledBarIgnoresIt) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(top, SB_VERT, &info, TRUE);
    SetScrollInfo(top, SB_HORZ, &info, TRUE);
    Pump();
    // The vertical bar runs beside the client area, its lower arrow the last SM_CYVSCROLL pixels.
    RECT client;
    GetClientRect(top, &client);
    // The client area's bottom-right corner, as a screen point, is where the vertical bar's left
    // edge and its lower end meet. Both bars are set before this is read, because each one shrinks
    // the client area.
    POINT corner{client.right, client.bottom};
    ClientToScreen(top, &corner);
    int x = corner.x + GetSystemMetrics(SM_CXVSCROLL) / 2;
    int arrowTop = corner.y - GetSystemMetrics(SM_CYVSCROLL);
    // One full click at the given height, answering the scroll codes it caused. Moving the clock
    // on by 1000 first keeps two clicks from counting as a double click.
    auto click = [&](int y) {
        ClearLog();
        Display().AdvanceClock(1000);
        Display().PressButton(POINT{x, y}, MouseButton::Left);
        Display().ReleaseButton(POINT{x, y}, MouseButton::Left);
        Pump();
        std::vector<WPARAM> codes;
        for (const Logged& l : Log())
            if (l.message == WM_VSCROLL)
                codes.push_back(LOWORD(l.wParam));
        return codes;
    };
    EXPECT_EQ(click(arrowTop), (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL})) << "the arrow's first pixel";
    // One pixel above the arrow is already track, and with position 0 the thumb is at the top, so
    // the click pages down.
    EXPECT_EQ(click(arrowTop - 1), (std::vector<WPARAM>{SB_PAGEDOWN, SB_ENDSCROLL}))
        << "the track below the thumb";
    // The pixels of the lower arrow in the grey text colour: a disabled bar draws its arrows so.
    auto greyInArrow = [&] {
        RECT window;
        GetWindowRect(top, &window);
        // A window DC has its origin at the window's corner and also covers the frame, so screen
        // points are made relative to the window rectangle.
        HDC dc = GetWindowDC(top);
        int count = 0;
        for (int y = arrowTop; y < corner.y; ++y)
            for (int ax = corner.x; ax < corner.x + GetSystemMetrics(SM_CXVSCROLL); ++ax)
                count += GetPixel(dc, ax - window.left, y - window.top) == GetSysColor(COLOR_GRAYTEXT);
        ReleaseDC(top, dc);
        return count;
    };
    // Taken as a baseline, since an enabled arrow may contain that grey as well. The test asks for
    // more grey after disabling, not for any fixed count.
    int enabledGrey = greyInArrow();
    // Disabling one bar leaves the other alone.
    EXPECT_TRUE(EnableScrollBar(top, SB_VERT, ESB_DISABLE_BOTH));
    EXPECT_GT(greyInArrow(), enabledGrey);
    EXPECT_TRUE(click(arrowTop).empty());
    EXPECT_TRUE(EnableScrollBar(top, SB_HORZ, ESB_ENABLE_BOTH));
    EXPECT_TRUE(click(arrowTop).empty()) << "enabling the horizontal bar does not enable the vertical one";
    EXPECT_TRUE(EnableScrollBar(top, SB_BOTH, ESB_ENABLE_BOTH));
    EXPECT_EQ(click(arrowTop), (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));

    // For SB_CTL the window is the bar itself: it is shown and hidden.
    HWND bar = CreateChild("bar", top, 10, 10, 16, 100);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, FALSE));
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, TRUE));
    EXPECT_TRUE(IsWindowVisible(bar));
    // Both window bars at once, also when they are as asked already.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(ShowScrollBar(top, SB_BOTH, FALSE));
        EXPECT_FALSE(GetWindowLongA(top, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    }
    EXPECT_TRUE(ShowScrollBar(top, SB_BOTH, TRUE));
    EXPECT_EQ(GetWindowLongA(top, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
}

// Hooks stand in for the menu code: one sets the bar's height, one paints it and one is told where
// it was pressed. The lambdas record into static variables, so they need no captures.
TEST_F(Windows, TheMenuBarHookSizesDrawsAndTracksTheBar) {
    static POINT s_tracked{0, 0};
    static int s_draws = 0;
    WdMenuBarHooks hooks;
    hooks.height = [](HWND, HMENU, int) { return 25; };
    hooks.draw = [](HWND, HMENU, HDC dc, const RECT& bar) {
        ++s_draws;
        FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    };
    hooks.track = [](HWND, HMENU, POINT screen) { s_tracked = screen; };
    WdSetMenuBarHooks(hooks);
    // A made-up handle. The hooks ignore it and the test only compares it, so it need not be a
    // real menu.
    HMENU menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x1234));
    HWND top = CreateWindowExA(0, kClass, "menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                               nullptr, menu, nullptr, nullptr);
    m_names[top] = "top";
    Pump();
    EXPECT_EQ(GetMenu(top), menu);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.bottom, 273 - 25);
    EXPECT_GT(s_draws, 0);
    // Below the frame of 4 and the caption of 19 the bar covers y 123 to 148, so 128 is inside it.
    // The press below uses the same screen point, and the hook must receive it unchanged.
    EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(150, 100 + 4 + 19 + 5)), HTMENU);
    Display().PressButton(POINT{150, 128}, MouseButton::Left);
    Display().ReleaseButton(POINT{150, 128}, MouseButton::Left);
    Pump();
    EXPECT_EQ(s_tracked.x, 150);
    EXPECT_EQ(s_tracked.y, 128);
    // Taking the menu away gives its 25 pixels back to the client area: 248 becomes 273 again.
    SetMenu(top, nullptr);
    GetClientRect(top, &client);
    EXPECT_EQ(client.bottom, 273);
    // The hooks are set without naming a window, so they are put back to empty ones for the
    // windows of later tests.
    WdSetMenuBarHooks(WdMenuBarHooks{});
}

TEST_F(Windows, MetricsAndColoursAreTheClassicTable) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    // An index outside the table gives 0, which is also the value of black, so the result alone
    // can't tell a failure.
    EXPECT_EQ(GetSysColor(999), 0u);
    HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_HIGHLIGHT), brush) << "one brush per colour";
    LOGBRUSH lb{};
    GetObjectA(brush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Windows, CursorsFollowTheClassAndTheFrame) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    // Copies the test class and changes only the name and the cursor, so that a child with its own
    // cursor can sit inside a parent of the ordinary class.
    WNDCLASSA wc{};
    GetClassInfoA(nullptr, kClass, &wc);
    wc.lpszClassName = "WdIBeamWindow";
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    RegisterClassA(&wc);
    HWND top = CreateTop("top", 100, 100, 400, 300);
    HWND child = CreateChild("child", top, 10, 10, 100, 50, WS_VISIBLE, "WdIBeamWindow");
    Pump();
    Display().MoveMouse(ClientPoint(child, 5, 5));
    Pump();
    EXPECT_EQ(Display().LastCursor(), StandardCursor::IBeam);
    // The window's left frame covers x 100 to 104, so at 101 the cursor is chosen by the frame and
    // not by a class.
    Display().MoveMouse(POINT{101, 250});
    Pump();
    EXPECT_EQ(Display().LastCursor(), StandardCursor::SizeWE);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    // ShowCursor counts: from 0 it drops to -1, which hides the cursor, and the next call brings
    // it back to 0. The shape set before is kept meanwhile and returns by itself.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(Display().LastCursor(), StandardCursor::None);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(Display().LastCursor(), StandardCursor::SizeWE);
    // Closing from the display (the X window manager's close button) goes through SC_CLOSE.
    ClearLog();
    Display().RequestClose(Display().Windows().front());
    Pump();
    EXPECT_FALSE(IsWindow(top));
    // The order of the end matters: the parent gets WM_DESTROY before its child, but its
    // WM_NCDESTROY only after the child is gone completely.
    ExpectSequence({E("top", WM_SYSCOMMAND, SC_CLOSE), E("top", WM_CLOSE), E("top", WM_WINDOWPOSCHANGING),
                    E("top", WM_WINDOWPOSCHANGED), E("top", WM_NCACTIVATE, FALSE),
                    E("top", WM_ACTIVATE, WA_INACTIVE), E("top", WM_ACTIVATEAPP, FALSE),
                    E("top", WM_KILLFOCUS), E("top", WM_DESTROY), E("child", WM_DESTROY),
                    E("child", WM_NCDESTROY), E("top", WM_NCDESTROY)},
                   "close request");
    UnregisterClassA("WdIBeamWindow", nullptr);

    // A made cursor: 16 x 2, a black top row and a transparent bottom one.
    BYTE andMask[4] = {0x00, 0x00, 0xFF, 0xFF};
    BYTE xorMask[4] = {0x00, 0x00, 0x00, 0x00};
    HCURSOR made = CreateCursor(nullptr, 3, 1, 16, 2, andMask, xorMask);
    ASSERT_NE(made, nullptr);
    // SetCursor answers the cursor that was set before. That is still the sizing one, although the
    // window it was chosen for is gone.
    EXPECT_EQ(SetCursor(made), LoadCursorA(nullptr, IDC_SIZEWE));
    // Another cursor is set before the made one is destroyed, so that the current cursor is never
    // a destroyed one. Destroying it a second time must fail.
    EXPECT_EQ(SetCursor(arrow), made);
    EXPECT_TRUE(DestroyCursor(made));
    EXPECT_FALSE(DestroyCursor(made));
    EXPECT_TRUE(DestroyCursor(arrow)) << "shared cursors are kept";
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
}

TEST_F(Windows, CursorResourcesAreReadFromTheRegistry) {
    // The rows, the image and the entries refer to one another by address. Static storage keeps
    // those addresses good after the test ends, when the entries are still registered.
    static const char* const rows[] = {"#o.", "o#"};
    static const WdImageResource image{3, 2, {1, 0}, rows, nullptr};
    static const WdResourceEntry entries[] = {{1, 60001, &image, sizeof image}};
    static bool s_registered = false;
    // Registers once per process, as nothing here takes the entries out again: a repeated run of
    // this test would otherwise add them twice.
    if (!s_registered) {
        WdRegisterResources(entries);
        s_registered = true;
    }
    // Any instance that is not null will do here. A null one asks for the standard cursors
    // instead, as in the test above.
    HINSTANCE program = reinterpret_cast<HINSTANCE>(1);
    HCURSOR cursor = LoadCursorA(program, MAKEINTRESOURCE(60001));
    ASSERT_NE(cursor, nullptr);
    // The second load must give the same handle and not a new copy. An unregistered number and a
    // name that matches nothing both give null.
    EXPECT_EQ(LoadCursorA(program, MAKEINTRESOURCE(60001)), cursor);
    EXPECT_EQ(LoadCursorA(program, MAKEINTRESOURCE(60002)), nullptr);
    EXPECT_EQ(LoadCursorA(program, "named"), nullptr);
}

} // namespace
