// The order of messages that calls and input produce, as Win32 sends them.
#include "tests/win/user/user_fixture.h"

using namespace wd::test;
using wd::display::MouseButton;

namespace {

// Adds nothing to UserTest but a suite name. The tests name each expected message with E, as
// window, message and where it matters wParam, and compare the list with the log through
// ExpectSequence.
class MessageOrder : public UserTest {};

TEST_F(MessageOrder, CreatingAVisibleTopLevelWindowActivatesAndErasesIt) {
    HWND top = CreateTop("top");
    ASSERT_NE(top, nullptr);
    // The size is settled before WM_CREATE, so a handler of that message can already ask for the
    // client area. Activation, focus and the first painting of the frame and background all fall
    // between WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
    ExpectSequence({E("top", WM_GETMINMAXINFO), E("top", WM_NCCREATE), E("top", WM_NCCALCSIZE, FALSE),
                    E("top", WM_CREATE), E("top", WM_SIZE, SIZE_RESTORED), E("top", WM_MOVE),
                    E("top", WM_SHOWWINDOW, TRUE), E("top", WM_WINDOWPOSCHANGING),
                    E("top", WM_ACTIVATEAPP, TRUE), E("top", WM_NCACTIVATE, TRUE),
                    E("top", WM_ACTIVATE, WA_ACTIVE), E("top", WM_SETFOCUS), E("top", WM_NCPAINT),
                    E("top", WM_ERASEBKGND), E("top", WM_WINDOWPOSCHANGED)},
                   "create top-level");
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);

    ASSERT_NE(CreateChild("child", top, 10, 10, 100, 50), nullptr);
    // The list holds just what came after the previous check, though no ClearLog stands between
    // them: a check uses up the log. A child gets no WM_GETMINMAXINFO and no activation. Its
    // parent is told by WM_PARENTNOTIFY, with the event in the low word and the child's
    // identifier, 1, in the high word.
    ExpectSequence({E("child", WM_NCCREATE), E("child", WM_NCCALCSIZE, FALSE), E("child", WM_CREATE),
                    E("child", WM_SIZE, SIZE_RESTORED), E("child", WM_MOVE),
                    E("top", WM_PARENTNOTIFY, WM_CREATE | (1 << 16)), E("child", WM_SHOWWINDOW, TRUE),
                    E("child", WM_WINDOWPOSCHANGING), E("child", WM_WINDOWPOSCHANGED)},
                   "create child");
    // The children paint later, from the queue; the parent paints first. A child without a frame
    // has no non-client area to paint.
    Pump();
    // The parent's background was already erased when it was shown, so just the child still gets
    // WM_ERASEBKGND.
    ExpectSequence({E("top", WM_PAINT), E("child", WM_PAINT), E("child", WM_ERASEBKGND)}, "first paint");
}

TEST_F(MessageOrder, DestroyingSendsDestroyToParentFirstAndNcDestroyToChildrenFirst) {
    HWND top = CreateTop("top");
    HWND child = CreateChild("child", top, 10, 10, 100, 50);
    CreateChild("grandchild", child, 5, 5, 20, 20);
    SetFocus(child);
    Pump();
    ClearLog();
    DestroyWindow(top);
    // The window is hidden and deactivated first, and the focus leaves the child. WM_DESTROY then
    // goes down the tree while the children still exist, and WM_NCDESTROY comes back up, so a
    // parent gets its last message after its children.
    ExpectSequence({E("top", WM_WINDOWPOSCHANGING), E("top", WM_WINDOWPOSCHANGED),
                    E("top", WM_NCACTIVATE, FALSE), E("top", WM_ACTIVATE, WA_INACTIVE),
                    E("top", WM_ACTIVATEAPP, FALSE), E("child", WM_KILLFOCUS), E("top", WM_DESTROY),
                    E("child", WM_DESTROY), E("grandchild", WM_DESTROY), E("grandchild", WM_NCDESTROY),
                    E("child", WM_NCDESTROY), E("top", WM_NCDESTROY)},
                   "destroy");
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageOrder, HidingAFocusedChildNotifiesTheParentAndMovesTheFocusThere) {
    HWND top = CreateTop("top");
    HWND child = CreateChild("child", top, 10, 10, 100, 50);
    SetFocus(child);
    Pump();
    ClearLog();
    DestroyWindow(child);
    // The parent hears of it before anything happens to the child. The focus moves in the hiding
    // step, so the child has already lost it when WM_DESTROY arrives.
    ExpectSequence({E("top", WM_PARENTNOTIFY, WM_DESTROY | (1 << 16)), E("child", WM_SHOWWINDOW, FALSE),
                    E("child", WM_WINDOWPOSCHANGING), E("child", WM_WINDOWPOSCHANGED),
                    E("child", WM_KILLFOCUS), E("top", WM_SETFOCUS), E("child", WM_DESTROY),
                    E("child", WM_NCDESTROY)},
                   "destroy focused child");
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(MessageOrder, PressCaptureMovesReleaseAndDoubleClick) {
    HWND top = CreateTop("top");
    HWND child = CreateChild("child", top, 10, 10, 100, 50, WS_VISIBLE, kDblClass);
    HWND plain = CreateChild("plain", top, 150, 10, 100, 50);
    // Takes the capture on a press and gives it up on the release. It returns false throughout, so
    // the messages still reach the normal handling.
    s_hook = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
            SetCapture(hwnd);
        if (message == WM_LBUTTONUP)
            ReleaseCapture();
        return false;
    };
    Pump();
    ClearLog();
    POINT p = ClientPoint(child, 20, 20);
    Display().PressButton(p, MouseButton::Left);
    Pump();
    // While the capture is held, moves go straight to the child without WM_NCHITTEST or
    // WM_SETCURSOR; the list below therefore has nothing but WM_MOUSEMOVE for both moves.
    Display().MoveMouse(POINT{p.x + 5, p.y});
    Pump();
    Display().MoveMouse(POINT{p.x + 200, p.y + 200}); // outside: the capture keeps it ours
    Pump();
    Display().ReleaseButton(POINT{p.x + 200, p.y + 200}, MouseButton::Left);
    Pump();
    // A press in a child: its parent hears of it, and the child is asked about activation even
    // in the active window.
    ExpectSequence({E("child", WM_NCHITTEST), E("top", WM_PARENTNOTIFY, WM_LBUTTONDOWN),
                    E("child", WM_MOUSEACTIVATE), E("top", WM_MOUSEACTIVATE), E("child", WM_SETCURSOR),
                    E("top", WM_SETCURSOR), E("child", WM_LBUTTONDOWN, MK_LBUTTON),
                    E("child", WM_MOUSEMOVE, MK_LBUTTON), E("child", WM_MOUSEMOVE, MK_LBUTTON),
                    E("child", WM_LBUTTONUP, 0), E("child", WM_CAPTURECHANGED)},
                   "press, moves, release");
    EXPECT_EQ(GetCapture(), nullptr);

    // Each case clicks once, waits for pause milliseconds and presses again; second is the message
    // that press should bring. 100 is within the double-click time and 600 is beyond it.
    struct Case {
        const char* what;
        HWND window;
        uint32_t pause;
        UINT second;
    } cases[] = {
        {"quick second press with CS_DBLCLKS", child, 100, WM_LBUTTONDBLCLK},
        {"too slow for a double click", child, 600, WM_LBUTTONDOWN},
        {"class without CS_DBLCLKS", plain, 100, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        // Sets the case apart from the one before, whose last press could otherwise pair with this
        // first one.
        Display().AdvanceClock(2000);
        POINT q = ClientPoint(c.window, 30, 30);
        Display().PressButton(q, MouseButton::Left);
        Display().ReleaseButton(q, MouseButton::Left);
        Pump();
        Display().AdvanceClock(c.pause);
        // Drops the messages of the first click, so the log holds the second press alone.
        ClearLog();
        Display().PressButton(q, MouseButton::Left);
        Pump();
        std::vector<Logged> log = Log();
        ASSERT_FALSE(log.empty()) << c.what;
        // The button message ends the sequence of a press, after the hit test, activation and
        // cursor messages, so the last entry is the one to look at.
        EXPECT_EQ(MessageName(log.back().message), MessageName(c.second)) << c.what;
        Display().ReleaseButton(q, MouseButton::Left);
        Pump();
    }
    // The third click of a quick run is a press again.
    Display().AdvanceClock(2000);
    POINT q = ClientPoint(child, 30, 30);
    std::vector<UINT> got;
    // Three clicks 50 milliseconds apart. The double click uses up the pair, so the third press
    // starts a new count instead of pairing with the second.
    for (int i = 0; i < 3; ++i) {
        ClearLog();
        Display().PressButton(q, MouseButton::Left);
        Display().ReleaseButton(q, MouseButton::Left);
        Pump();
        for (const Logged& l : Log())
            if (l.message == WM_LBUTTONDOWN || l.message == WM_LBUTTONDBLCLK)
                got.push_back(l.message);
        Display().AdvanceClock(50);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(MessageOrder, ClickInAnInactiveWindowActivatesItBeforeThePress) {
    HWND first = CreateTop("first", 100, 100, 300, 200);
    HWND child = CreateChild("child", first, 10, 10, 100, 50);
    HWND second = CreateTop("second", 600, 100, 300, 200);
    Pump();
    // The window created last is the active one, which leaves first inactive for the click.
    ASSERT_EQ(GetActiveWindow(), second);
    ClearLog();
    POINT p = ClientPoint(child, 5, 5);
    Display().PressButton(p, MouseButton::Left);
    Pump();
    // The change of activation falls between WM_MOUSEACTIVATE and WM_SETCURSOR, so first is active
    // by the time the press arrives. The focus goes to first, not to the child that was clicked.
    // There is no WM_ACTIVATEAPP, since both windows belong to the same application.
    ExpectSequence({E("child", WM_NCHITTEST), E("first", WM_PARENTNOTIFY, WM_LBUTTONDOWN),
                    E("child", WM_MOUSEACTIVATE), E("first", WM_MOUSEACTIVATE),
                    E("second", WM_NCACTIVATE, FALSE), E("second", WM_ACTIVATE, WA_INACTIVE),
                    E("first", WM_NCACTIVATE, TRUE), E("first", WM_ACTIVATE, WA_CLICKACTIVE),
                    E("second", WM_KILLFOCUS), E("first", WM_SETFOCUS), E("child", WM_SETCURSOR),
                    E("first", WM_SETCURSOR), E("child", WM_LBUTTONDOWN)},
                   "click to activate");
    EXPECT_EQ(GetActiveWindow(), first);
    Display().ReleaseButton(p, MouseButton::Left);
    Pump();
    // A press that the window eats activates without a button message.
    ClearLog();
    // Returning true makes result the answer to the message, so each window asked about activation
    // says to activate and drop the press.
    s_hook = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message == WM_MOUSEACTIVATE) {
            result = MA_ACTIVATEANDEAT;
            return true;
        }
        return false;
    };
    Display().PressButton(ClientPoint(second, 5, 5), MouseButton::Left);
    Pump();
    EXPECT_EQ(GetActiveWindow(), second);
    for (const Logged& l : Log())
        EXPECT_NE(l.message, static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST_F(MessageOrder, KeysComeDownTranslatedAndUp) {
    HWND top = CreateTop("top");
    HWND child = CreateChild("child", top, 10, 10, 100, 50);
    SetFocus(child);
    Pump();
    ClearLog();
    Display().TypeKey('A');
    Pump();
    // WM_CHAR is made from the key press while messages are pumped, and it overtakes the WM_KEYUP
    // already waiting. It is a small 'a' because Shift is up, while the key messages carry the key
    // code 'A'.
    ExpectSequence({E("child", WM_KEYDOWN, 'A'), E("child", WM_CHAR, 'a'), E("child", WM_KEYUP, 'A')},
                   "plain key");

    SHORT shiftDuringKey = 0;
    // The Shift release is queued before Pump runs, yet Shift has to read as down while 'B' is
    // handled: GetKeyState follows the messages taken from the queue, not the latest input.
    s_hook = [&shiftDuringKey](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_KEYDOWN && wParam == 'B')
            shiftDuringKey = GetKeyState(VK_SHIFT);
        return false;
    };
    Display().Key(VK_SHIFT, true);
    Display().TypeKey('B');
    Display().Key(VK_SHIFT, false);
    Pump();
    ExpectSequence({E("child", WM_KEYDOWN, VK_SHIFT), E("child", WM_KEYDOWN, 'B'), E("child", WM_CHAR, 'B'),
                    E("child", WM_KEYUP, 'B'), E("child", WM_KEYUP, VK_SHIFT)},
                   "shifted key");
    // GetKeyState sets the top bit of the SHORT for a key that is down, so a negative value means
    // down.
    EXPECT_LT(shiftDuringKey, 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);

    Display().Key(VK_MENU, true);
    Display().TypeKey('X');
    Display().Key(VK_MENU, false);
    Pump();
    // With Alt held, each message comes in its WM_SYS form, the character included.
    ExpectSequence({E("child", WM_SYSKEYDOWN, VK_MENU), E("child", WM_SYSKEYDOWN, 'X'),
                    E("child", WM_SYSCHAR, 'x'), E("child", WM_SYSKEYUP, 'X'),
                    E("child", WM_SYSKEYUP, VK_MENU)},
                   "alt key");

    // Characters of several bytes come as one WM_CHAR per byte, lead byte first.
    Display().TypeText("\xc3\xa9");
    Pump();
    // Typed text brings characters without any key messages around them. The two bytes are é in
    // UTF-8.
    ExpectSequence({E("child", WM_CHAR, 0xc3), E("child", WM_CHAR, 0xa9)}, "text");
}

TEST_F(MessageOrder, FocusMovesBetweenWindowsAndAcrossTopLevelWindows) {
    HWND first = CreateTop("first", 100, 100, 300, 200);
    HWND a = CreateChild("a", first, 10, 10, 50, 50);
    HWND second = CreateTop("second", 600, 100, 300, 200);
    HWND b = CreateChild("b", second, 10, 10, 50, 50);
    SetFocus(b);
    Pump();
    ClearLog();
    // The answer is the focus as it was after the activation moved it to the frame.
    EXPECT_EQ(SetFocus(a), first);
    // SetFocus has to activate the other top-level window first. That gives the focus to first,
    // which loses it again at once to a; hence the return value above is first and not b.
    ExpectSequence({E("second", WM_NCACTIVATE, FALSE), E("second", WM_ACTIVATE, WA_INACTIVE),
                    E("first", WM_NCACTIVATE, TRUE), E("first", WM_ACTIVATE, WA_ACTIVE), E("b", WM_KILLFOCUS),
                    E("first", WM_SETFOCUS), E("first", WM_KILLFOCUS), E("a", WM_SETFOCUS)},
                   "focus into another top-level window");
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(SetFocus(a), a);
    // Setting the focus where it already is sends nothing.
    ExpectSequence({}, "focus again");
    EnableWindow(a, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
    EXPECT_EQ(SetFocus(a), nullptr);
}

TEST_F(MessageOrder, TimersFireFromTheQueueAfterPaintAndStopWhenKilled) {
    HWND top = CreateTop("top");
    Pump();
    ClearLog();
    // For a timer with a window, the caller's own number is the identifier, and it comes back in
    // wParam of WM_TIMER.
    ASSERT_EQ(SetTimer(top, 7, 100, nullptr), 7u);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "not due yet";
    // Makes a paint pending before the clock reaches the timer, so both are ready at the next look
    // into the queue.
    InvalidateRect(top, nullptr, FALSE);
    Display().AdvanceClock(100);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT)) << "paint comes before a due timer";
    DispatchMessageA(&msg);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "one WM_TIMER per period";
    // GetMessage waits for the next period (the headless clock passes the wait at once).
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_TRUE(KillTimer(top, 7));
    // The second call finds no such timer and says so.
    EXPECT_FALSE(KillTimer(top, 7));
    Display().AdvanceClock(1000);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    // A thread timer with a procedure: DispatchMessage calls it.
    static int s_calls = 0;
    // Set back explicitly, because a static keeps its value if the test runs again in the same
    // process.
    s_calls = 0;
    // Without a window the system picks the identifier, so the returned value has to be kept for
    // KillTimer. The lambda captures nothing, which lets it convert to a function pointer; that is
    // why the counter is static.
    UINT_PTR id = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { ++s_calls; });
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    DispatchMessageA(&msg);
    EXPECT_EQ(s_calls, 1);
    KillTimer(nullptr, id);
}

TEST_F(MessageOrder, AnInvalidatedRectangleIsPaintedOnce) {
    HWND top = CreateTop("top");
    HWND child = CreateChild("child", top, 10, 10, 100, 50);
    Pump();
    ClearLog();
    RECT paintRect{};
    // Paints in place of the normal handling to read the rectangle that BeginPaint reports.
    // BeginPaint also clears the update region; without it WM_PAINT would keep coming.
    s_hook = [&paintRect](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        paintRect = ps.rcPaint;
        EndPaint(hwnd, &ps);
        result = 0;
        return true;
    };
    RECT r{5, 5, 20, 15};
    InvalidateRect(child, &r, TRUE);
    RECT update;
    // FALSE means the background is not erased by asking; the region stays pending for the paint.
    EXPECT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &r));
    Pump();
    // WM_ERASEBKGND follows WM_PAINT because it is sent from inside BeginPaint.
    ExpectSequence({E("child", WM_PAINT), E("child", WM_ERASEBKGND)}, "paint once");
    EXPECT_TRUE(EqualRect(&paintRect, &r));
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
    // Validated before the queue looks: nothing to paint.
    InvalidateRect(child, &r, TRUE);
    ValidateRect(child, nullptr);
    Pump();
    ExpectSequence({}, "validated");
    // UpdateWindow paints at once, without the queue.
    InvalidateRect(child, &r, FALSE);
    // Called on the parent, which has nothing to paint itself, yet the child is painted. No
    // WM_ERASEBKGND comes, because the last InvalidateRect passed FALSE.
    UpdateWindow(top);
    ExpectSequence({E("child", WM_PAINT)}, "update window");
}

} // namespace

namespace {

TEST_F(MessageOrder, TheCbtHookHearsOfCreationFirstAndMayRefuse) {
    // These are static because a hook procedure is a plain function pointer and cannot capture
    // locals. The s_hook here holds the Windows hook and hides the fixture's message hook of the
    // same name.
    static std::vector<int> s_codes;
    static HHOOK s_hook = nullptr;
    static bool s_refuseFocus = false;
    // The static list would still hold codes if the test ran again in the same process.
    s_codes.clear();
    s_hook = SetWindowsHookExA(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            s_codes.push_back(code);
            if (code == HCBT_CREATEWND) {
                const char* name = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszName;
                // A window may be created without a name, and building a std::string from null is
                // undefined, so the pointer is tested first. A nonzero return refuses the action.
                if (name && std::string(name) == "refused")
                    return 1;
            }
            if (code == HCBT_SETFOCUS && s_refuseFocus)
                return 1;
            return CallNextHookEx(s_hook, code, wParam, lParam);
        },
        nullptr, 0);
    ASSERT_NE(s_hook, nullptr);
    HWND top = CreateTop("top");
    // The hook is asked before each step: creation, then activation, then the focus.
    EXPECT_EQ(s_codes, (std::vector<int>{HCBT_CREATEWND, HCBT_ACTIVATE, HCBT_SETFOCUS}));
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().message, static_cast<UINT>(WM_GETMINMAXINFO))
        << "the hook comes before any message";
    ClearLog();
    EXPECT_EQ(CreateTop("refused"), nullptr);
    // The refusal comes before the window receives anything, so there is no WM_NCCREATE and no
    // WM_DESTROY either.
    ExpectSequence({}, "refused creation");
    HWND child = CreateChild("child", top, 0, 0, 10, 10);
    s_refuseFocus = true;
    // The hook refuses this change, so the focus stays with top, as the next line checks.
    SetFocus(child);
    EXPECT_EQ(GetFocus(), top);
    s_refuseFocus = false;
    EXPECT_TRUE(UnhookWindowsHookEx(s_hook));
    EXPECT_FALSE(UnhookWindowsHookEx(s_hook));
    // With the hook removed, destroying a window must leave this list empty.
    s_codes.clear();
    DestroyWindow(top);
    EXPECT_TRUE(s_codes.empty());
}

} // namespace

namespace {

TEST_F(MessageOrder, RedrawWindowFlagsDecideWhatIsPaintedAndWhen) {
    HWND top = CreateTop("top");
    CreateChild("child", top, 10, 10, 100, 50);
    // Each row gives the flags and the messages they should bring. WM_ERASEBKGND and WM_NCPAINT
    // normally follow WM_PAINT, because they are sent while it is handled; RDW_ERASENOW moves the
    // erasing ahead of it. RDW_INTERNALPAINT brings a WM_PAINT although no area is invalid.
    struct Case {
        const char* what;
        UINT flags;
        std::vector<Expect> expected;
    } cases[] = {
        {"invalidate", RDW_INVALIDATE, {E("top", WM_PAINT), E("child", WM_PAINT)}},
        {"and erase",
         RDW_INVALIDATE | RDW_ERASE,
         {E("top", WM_PAINT), E("top", WM_ERASEBKGND), E("child", WM_PAINT), E("child", WM_ERASEBKGND)}},
        {"no children", RDW_INVALIDATE | RDW_NOCHILDREN, {E("top", WM_PAINT)}},
        {"the frame too",
         RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN,
         {E("top", WM_PAINT), E("top", WM_NCPAINT)}},
        {"erase now",
         RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN,
         {E("top", WM_ERASEBKGND), E("top", WM_PAINT)}},
        {"update now", RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN, {E("top", WM_PAINT)}},
        {"internal paint", RDW_INTERNALPAINT | RDW_NOCHILDREN, {E("top", WM_PAINT)}},
    };
    for (const Case& c : cases) {
        // Finishes any painting still pending, so that what is logged afterwards comes from this
        // row's flags.
        Pump();
        ClearLog();
        RedrawWindow(top, nullptr, nullptr, c.flags);
        Pump();
        ExpectSequence(c.expected, c.what);
    }
}

TEST_F(MessageOrder, RegionsInvalidateAndValidateExactly) {
    HWND top = CreateTop("top", 100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    Pump();
    HRGN a = CreateRectRgn(5, 5, 10, 10);
    HRGN b = CreateRectRgn(50, 50, 60, 55);
    InvalidateRgn(top, a, FALSE);
    InvalidateRgn(top, b, FALSE);
    // GetUpdateRgn fills a region that already exists, so an empty one is made first.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    // Two rectangles that do not touch cannot be held as one, hence COMPLEXREGION. Their bounding
    // box runs from the left edge of a, 5, to the bottom of b, 55.
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), COMPLEXREGION);
    RECT box;
    GetRgnBox(update, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 55);
    EXPECT_FALSE(PtInRegion(update, 30, 30)) << "two pieces, not their bounding box";
    ValidateRgn(top, a);
    // Taking a out leaves the single rectangle b, and taking b out as well leaves nothing.
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), SIMPLEREGION);
    ValidateRgn(top, b);
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), NULLREGION);
    // Invalidating and validating does not take over the regions passed in, so the test still owns
    // all three.
    for (HRGN r : {a, b, update})
        DeleteObject(r);
}

} // namespace

namespace {

TEST_F(MessageOrder, HidingTheActiveWindowActivatesTheNextOne) {
    CreateTop("first", 100, 100, 300, 200);
    HWND second = CreateTop("second", 600, 100, 300, 200);
    Pump();
    ClearLog();
    ShowWindow(second, SW_HIDE);
    // The window is hidden first and loses the focus before it is deactivated, unlike a click on
    // another window, where WM_KILLFOCUS comes after the activation messages.
    ExpectSequence({E("second", WM_SHOWWINDOW, FALSE), E("second", WM_WINDOWPOSCHANGING),
                    E("second", WM_WINDOWPOSCHANGED), E("second", WM_KILLFOCUS),
                    E("second", WM_NCACTIVATE, FALSE), E("second", WM_ACTIVATE, WA_INACTIVE),
                    E("first", WM_NCACTIVATE, TRUE), E("first", WM_ACTIVATE, WA_ACTIVE),
                    E("first", WM_SETFOCUS)},
                   "hide the active window");
}

TEST_F(MessageOrder, TheWheelGoesToTheFocusAndUpToTheParent) {
    HWND top = CreateTop("top");
    HWND child = CreateChild("child", top, 10, 10, 100, 50);
    SetFocus(child);
    Pump();
    ClearLog();
    Display().Wheel(POINT{700, 700}, -120);
    Pump();
    // The focus decides the target, not the point. The child does not handle the wheel, so the
    // default handling passes it to the parent with the same wParam. The high word is -120 as an
    // unsigned word, 0xFF88.
    ExpectSequence({E("child", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120))),
                    E("top", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)))},
                   "wheel");
}

TEST_F(MessageOrder, DraggingTheThumbTracksAndEndsWithItsPosition) {
    HWND top = CreateTop("top", 100, 100, 400, 300);
    // Range 0 to 99 with a page of 10, so the position can go from 0 to 99 - 10 + 1 = 90.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(top, SB_VERT, &info, TRUE);
    Pump();
    ClearLog();
    // The thumb: 24 pixels after the 16-pixel arrow at the top of the client area's height.
    POINT thumb{100 + 400 - 4 - 8, 100 + 4 + 19 + 16 + 12};
    Display().PressButton(thumb, MouseButton::Left);
    Display().MoveMouse(POINT{thumb.x, thumb.y + 50});
    Display().ReleaseButton(POINT{thumb.x, thumb.y + 50}, MouseButton::Left);
    Pump();
    std::vector<std::pair<WORD, WORD>> got;
    for (const Logged& l : Log())
        if (l.message == WM_VSCROLL)
            got.emplace_back(LOWORD(l.wParam), HIWORD(l.wParam));
    // The client height is 300 - 4 - 19 - 4 = 273, which leaves 241 between the arrows. The thumb
    // takes a tenth, 24, so 217 pixels stand for 90 positions, and 50 pixels give 50 * 90 / 217 =
    // 20.7, cut to 20. SB_ENDSCROLL carries no position.
    std::vector<std::pair<WORD, WORD>> want{{SB_THUMBTRACK, 20}, {SB_THUMBPOSITION, 20}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(GetScrollPos(top, SB_VERT), 0) << "the window sets the position itself";
}

} // namespace

namespace {

TEST_F(MessageOrder, ATransparentWindowLetsTheMouseThroughToTheOneBeneath) {
    HWND top = CreateTop("top");
    HWND group = CreateChild("group", top, 10, 10, 200, 100); // first made: on top of the other
    HWND inside = CreateChild("inside", top, 20, 30, 50, 20);
    // GW_CHILD gives the topmost child, so this makes sure that group really covers inside;
    // otherwise the press would reach inside without any help.
    ASSERT_EQ(GetWindow(top, GW_CHILD), group);
    s_hook = [group](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
        // Just group answers HTTRANSPARENT; each other message and window keeps its normal
        // handling.
        if (hwnd == group && message == WM_NCHITTEST) {
            result = HTTRANSPARENT;
            return true;
        }
        return false;
    };
    Pump();
    ClearLog();
    Display().PressButton(ClientPoint(inside, 5, 5), MouseButton::Left);
    Pump();
    // After HTTRANSPARENT the search goes on to the sibling beneath, so group gets the hit test
    // and nothing more. From there the press runs as it does for any child.
    ExpectSequence({E("group", WM_NCHITTEST), E("inside", WM_NCHITTEST),
                    E("top", WM_PARENTNOTIFY, WM_LBUTTONDOWN), E("inside", WM_MOUSEACTIVATE),
                    E("top", WM_MOUSEACTIVATE), E("inside", WM_SETCURSOR), E("top", WM_SETCURSOR),
                    E("inside", WM_LBUTTONDOWN)},
                   "through the transparent window");
    Display().ReleaseButton(ClientPoint(inside, 5, 5), MouseButton::Left);
}

} // namespace
