/*
 * Exercises menus from the outside: building and changing them, tracking popups, driving the menu
 * bar, and turning keys into commands. The first tests work on handles alone, while those built on
 * Tracking use a frame window that owns a menu bar. Tracking a menu blocks in its own message
 * loop, so a test queues its input beforehand, or hands it to WhenIdle or a hook to run while the
 * menu waits. Results come back as return values, as posted WM_COMMAND messages, or through the
 * fixture's message log.
 */
#include "platform/win/menus/menu.h"
#include "tests/win/dialogs/dialogs_fixture.h"

namespace wd::test {
namespace {

using Menus = DialogsTest;

// The tree is written flat, depth first. A MF_POPUP entry is followed directly by its children,
// and MF_END marks the last item of a level. Thus 111 ends Recent, 103 ends File, and Edit carries
// both flags because it is the last entry of the bar and still has children after it. The tests
// below rely on these positions and ids.
const WdMenuTemplateItem kFrameMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 101, "&New\tCtrl+N"},
    {MF_STRING, 102, "&Open..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, "&Recent"},
    {MF_STRING, 110, "&1 first.wdd"},
    {MF_STRING | MF_END, 111, "&2 second.wdd"},
    {MF_STRING | MF_END, 103, "E&xit"},
    {MF_POPUP | MF_END, 0, "&Edit"},
    {MF_STRING, 201, "&Undo\tCtrl+Z"},
    {MF_STRING | MF_GRAYED, 202, "&Paste"},
    {MF_STRING | MF_END, 203, "&Grid"},
};

TEST_F(Menus, ItemsAreBuiltQueriedAndChanged) {
    HMENU bar = LoadMenuIndirectA(kFrameMenu, std::size(kFrameMenu));
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    HMENU file = GetSubMenu(bar, 0);
    HMENU edit = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(file), 5);
    ASSERT_EQ(GetMenuItemCount(edit), 3);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(file, 3)), 2);
    EXPECT_EQ(GetMenuItemID(file, 4), 103u);
    EXPECT_EQ(GetMenuItemID(file, 3), static_cast<UINT>(-1)) << "a submenu has no command";
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    // For a submenu the high byte of the state holds the item count and the low byte the flags,
    // hence the shift by 8.
    EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION) >> 8, 2u) << "a submenu tells its item count";
    char text[64];
    // The length excludes the terminator: three characters for "&2 " and ten for "second.wdd" make
    // 13.
    EXPECT_EQ(GetMenuStringA(bar, 111, text, sizeof text, MF_BYCOMMAND), 13)
        << "found in a submenu's submenu";
    EXPECT_STREQ(text, "&2 second.wdd");

    // Both calls return the previous state, so Paste reports the gray it had from the template and
    // Grid reports 0 for unchecked. An id found nowhere in the tree gives -1 instead.
    EXPECT_EQ(EnableMenuItem(bar, 202, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(bar, 203, MF_CHECKED), 0u);
    EXPECT_EQ(GetMenuState(edit, 203, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(bar, 999, MF_GRAYED), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Insertion goes before the named item. Starting from 201, 202, 203, Redo at position 1 gives
    // 201, 204, 202, 203; the separator then lands before command 203, and 205 goes at the end.
    // The separator reads back as id 0.
    ASSERT_TRUE(InsertMenuA(edit, 1, MF_BYPOSITION | MF_STRING, 204, "&Redo"));
    ASSERT_TRUE(InsertMenuA(edit, 203, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(edit, MF_STRING, 205, "Last"));
    UINT expected[] = {201, 204, 202, static_cast<UINT>(0), 203, 205};
    ASSERT_EQ(GetMenuItemCount(edit), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetMenuItemID(edit, i), expected[i]) << i;
    ASSERT_TRUE(ModifyMenuA(edit, 205, MF_BYCOMMAND | MF_STRING, 206, "Changed"));
    EXPECT_EQ(GetMenuItemID(edit, 5), 206u);
    // The arguments are first, last and the one to check, here as positions. Checking position 2
    // afterwards must clear position 1, which is in the same range.
    ASSERT_TRUE(CheckMenuRadioItem(edit, 0, 2, 1, MF_BYPOSITION));
    EXPECT_TRUE(GetMenuState(edit, 1, MF_BYPOSITION) & MF_CHECKED);
    ASSERT_TRUE(CheckMenuRadioItem(edit, 0, 2, 2, MF_BYPOSITION));
    EXPECT_FALSE(GetMenuState(edit, 1, MF_BYPOSITION) & MF_CHECKED) << "one radio item of the range checked";

    // The handle is fetched before the removal because File no longer leads to it afterwards. From
    // then on the test owns it and has to destroy it itself at the end.
    HMENU recent = GetSubMenu(file, 3);
    ASSERT_TRUE(RemoveMenu(file, 3, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(recent)) << "removed, not destroyed";
    ASSERT_TRUE(DeleteMenu(edit, 206, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(edit), 5);
    // Only Edit is left on the bar after this, so position 7 does not exist and the next deletion
    // fails. Destroying the bar then takes Edit along.
    ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(file)) << "deleting destroys the submenu";
    EXPECT_FALSE(DeleteMenu(bar, 7, MF_BYPOSITION));
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(edit));
    EXPECT_TRUE(DestroyMenu(recent));
}

// Resources of the test's own, in the dialog manager's range.
const ACCEL kTestAccelerators[] = {{FVIRTKEY | FCONTROL, 'N', 101}, {FVIRTKEY, VK_F5, 203}};
// The sizes are in bytes, not entries. The two ids are the ones the loading test asks for.
const WdResourceEntry kTestResources[] = {
    {4 /* RT_MENU */, 26098, kFrameMenu, sizeof kFrameMenu},
    {9 /* RT_ACCELERATOR */, 26097, kTestAccelerators, sizeof kTestAccelerators},
};

TEST_F(Menus, AWindowTakesItsMenuWithIt) {
    HMENU kept = LoadMenuIndirectA(kFrameMenu, std::size(kFrameMenu));
    HWND keeper = CreateTop("keeps its menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kept);
    // Detaching the menu is what saves it: DestroyWindow destroys the menu that is still attached,
    // with its submenus. The second half repeats the steps without this call and finds both
    // handles dead.
    SetMenu(keeper, nullptr);
    DestroyWindow(keeper);
    EXPECT_TRUE(IsMenu(kept));
    EXPECT_TRUE(IsMenu(GetSubMenu(kept, 0)));

    HWND frame = CreateTop("owns its menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kept);
    HMENU file = GetSubMenu(kept, 0);
    DestroyWindow(frame);
    EXPECT_FALSE(IsMenu(kept));
    EXPECT_FALSE(IsMenu(file));
}

TEST_F(Menus, MenusAndAcceleratorsLoadFromResources) {
    // The static makes the registration happen once per process, even when the test is run
    // repeatedly. The comma expression supplies the value true after the call.
    static const bool s_registered = (WdRegisterResources(kTestResources), true);
    ASSERT_TRUE(s_registered);
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCE(26098));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    // Follows position 0 (File), then 3 (Recent), then its second item, which shows that nesting
    // survives the load.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(bar, 0), 3), 1), 111u);
    DestroyMenu(bar);
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(26097));
    ASSERT_NE(table, nullptr);
    // Has more room than needed, so the returned 2 is the table's own count and not the limit
    // passed in.
    ACCEL copy[4];
    ASSERT_EQ(CopyAcceleratorTableA(table, copy, 4), 2);
    EXPECT_EQ(copy[1].cmd, 203);
    DestroyAcceleratorTable(table);
    // Neither a number that was not registered nor a string name finds anything, and both loads
    // answer null.
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(26096)), nullptr);
    EXPECT_EQ(LoadAcceleratorsA(nullptr, "named"), nullptr);
}

// Adds a visible frame with the template menu on its bar. The window's creation messages are
// dispatched and dropped before the test body, so the log begins with what the test causes. The
// frame owns the bar, and destroying the windows in the base TearDown destroys both.
class Tracking : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        m_bar = LoadMenuIndirectA(kFrameMenu, std::size(kFrameMenu));
        m_frame = CreateTop("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, m_bar);
        UpdateWindow(m_frame);
        Pump();
        s_log.clear();
    }
    // The first command posted to the frame.
    UINT PostedCommand() {
        // Takes messages off the queue without dispatching them, so they do not reach the log.
        // Everything ahead of the first WM_COMMAND is discarded, and 0 means that none was
        // waiting.
        MSG msg;
        while (PeekMessageA(&msg, m_frame, 0, 0, PM_REMOVE))
            if (msg.message == WM_COMMAND)
                return LOWORD(msg.wParam);
        return 0;
    }
    // The commands the frame received since the last call.
    std::vector<UINT> Commands() {
        // Pumping comes first because input and commands may still be queued. The whole log is
        // cleared at the end, not just the commands, so Sequence and Logged have to be read before
        // this is called.
        Pump();
        std::vector<UINT> out;
        for (const MSG& m : Logged(WM_COMMAND))
            out.push_back(LOWORD(m.wParam));
        s_log.clear();
        return out;
    }
    // Empties the queue as a message loop with the accelerator table does.
    void PumpThrough(HACCEL table) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message the table has used up must not be dispatched as well, or the same key
            // would also arrive as ordinary input.
            if (TranslateAcceleratorA(m_frame, table, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Keeps the order of arrival and any repeats, so a comparison fails on a message that comes
    // twice or too early.
    std::vector<UINT> Sequence(std::initializer_list<UINT> of) const {
        std::vector<UINT> out;
        for (const MSG& m : s_log)
            if (std::find(of.begin(), of.end(), m.message) != of.end())
                out.push_back(m.message);
        return out;
    }
    HMENU m_bar = nullptr;
    HWND m_frame = nullptr;
};

// The keys are queued before the call because TrackPopupMenu does not return until its loop has
// consumed them. The selection moves 201, 202, stays there when Enter is refused, then moves to
// 203, which is the value returned.
TEST_F(Tracking, PopupAnswersTheCommandChosenByKeyboard) {
    HMENU edit = GetSubMenu(m_bar, 1);
    // Down selects Undo, Down Paste (grayed, not runnable), Down Grid; Up goes back; Enter on Paste is
    // refused, Down and Enter choose Grid.
    for (unsigned vk : {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN})
        Key(vk);
    EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 300, 300, 0, m_frame, nullptr), 203);
    EXPECT_EQ(Sequence({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP}),
              (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
    EXPECT_EQ(PostedCommand(), 0u) << "TPM_RETURNCMD posts nothing";
    std::vector<MSG> selects = Logged(WM_MENUSELECT);
    ASSERT_GE(selects.size(), 2u);
    // The low word of wParam is the selected item's id and the high word its flags; a high word of
    // 0xFFFF is the closing notice.
    EXPECT_EQ(LOWORD(selects[0].wParam), 201u);
    EXPECT_EQ(HIWORD(selects.back().wParam), 0xFFFFu) << "the last one says the menu closed";

    Key(VK_ESCAPE);
    EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 300, 300, 0, m_frame, nullptr), 0) << "cancelled";
    // A mnemonic chooses at once.
    Type("u");
    EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 300, 300, 0, m_frame, nullptr), 201);
}

TEST_F(Tracking, InitMenuPopupGraysAndChecksBeforeTheMenuShows) {
    HMENU edit = GetSubMenu(m_bar, 1);
    // The popup's handle arrives in wParam. Returning false lets the default procedure handle the
    // message too.
    s_hook = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_INITMENUPOPUP) {
            EnableMenuItem(reinterpret_cast<HMENU>(wParam), 201, MF_GRAYED);
            CheckMenuItem(reinterpret_cast<HMENU>(wParam), 203, MF_CHECKED);
        }
        // Sent while the menu waits for input, so this is a point inside the blocking call where
        // the test can look and type. The final 0 in the GetMenuState call means lookup by
        // command.
        if (message == WM_ENTERIDLE) {
            // What shows: Undo grayed, Grid checked.
            EXPECT_EQ(GetMenuState(GetSubMenu(GetMenu(GetActiveWindow()), 1), 201, 0),
                      static_cast<UINT>(MF_GRAYED));
            Display().TypeText("u"); // the grayed Undo cannot be chosen by its mnemonic
            Display().TypeKey(VK_ESCAPE);
        }
        return false;
    };
    // The mnemonic is refused and Escape then cancels. Had the gray state come too late, the
    // answer would be 201.
    EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 300, 300, 0, m_frame, nullptr), 0);
    EXPECT_EQ(GetMenuState(edit, 203, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
}

// Ends tracking from inside its own loop, through the hook, and expects the same 0 as for a
// cancelled menu. Once the call has returned there is no active menu, so EndMenu fails.
TEST_F(Tracking, EndMenuCancelsTheTracking) {
    s_hook = [](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_ENTERIDLE) {
            EXPECT_TRUE(EndMenu());
        }
        return false;
    };
    EXPECT_EQ(TrackPopupMenu(GetSubMenu(m_bar, 1), TPM_RETURNCMD, 300, 300, 0, m_frame, nullptr), 0);
    EXPECT_FALSE(EndMenu()) << "nothing to end";
}

TEST_F(Tracking, PopupPostsTheCommandClickedWithTheMouse) {
    HMENU file = GetSubMenu(m_bar, 0);
    // Items are one menu line high below a three-pixel border: Open is the second.
    int y = 200 + 3 + GetSystemMetrics(SM_CYMENU) + 5;
    // With a menu line of 20 pixels y is 200 + 3 + 20 + 5 = 228, five pixels into the second row.
    // The popup's left edge is at 200, so x 230 is well inside it.
    POINT item{230, y};
    // Has to be set up before the tracking call, which blocks; the clicks are then made while the
    // menu is open.
    WhenIdle([&] {
        Display().MoveMouse(item);
        Display().PressButton(item, display::MouseButton::Left);
        Display().ReleaseButton(item, display::MouseButton::Left);
    });
    EXPECT_TRUE(TrackPopupMenu(file, 0, 200, 200, 0, m_frame, nullptr));
    EXPECT_EQ(PostedCommand(), 102u);

    // A press outside every menu cancels.
    WhenIdle([&] { Display().PressButton(POINT{900, 900}, display::MouseButton::Left); });
    EXPECT_FALSE(TrackPopupMenu(file, 0, 200, 200, 0, m_frame, nullptr));
    // The press ended the tracking, so the button is still down here and has to be let go before
    // the test continues.
    Display().ReleaseButton(POINT{900, 900}, display::MouseButton::Left);
    EXPECT_EQ(PostedCommand(), 0u);
}

TEST_F(Tracking, RightButtonTrackingChoosesOnTheRightButtonsRelease) {
    HMENU edit = GetSubMenu(m_bar, 1);
    // Two full menu lines below the border is the third item, Grid.
    POINT grid{330, 300 + 3 + 2 * GetSystemMetrics(SM_CYMENU) + 5};
    WhenIdle([&] {
        Display().MoveMouse(grid);
        Display().PressButton(grid, display::MouseButton::Right);
        Display().ReleaseButton(grid, display::MouseButton::Right);
    });
    EXPECT_EQ(TrackPopupMenu(edit, TPM_RIGHTBUTTON | TPM_RETURNCMD, 300, 300, 0, m_frame, nullptr), 203);
    // Without TPM_RIGHTBUTTON the right button's release chooses nothing.
    WhenIdle([&] {
        Display().PressButton(grid, display::MouseButton::Right);
        Display().ReleaseButton(grid, display::MouseButton::Right);
        // Escape waits for a second idle moment, after the release has been handled. The menu must
        // still be open then, and the result 0 comes from the cancel.
        WhenIdle([&] { Display().TypeKey(VK_ESCAPE); });
    });
    EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 300, 300, 0, m_frame, nullptr), 0);
}

TEST_F(Tracking, MenuBarOpensByMouseAndByKeyboard) {
    RECT window;
    GetWindowRect(m_frame, &window);
    POINT client{0, 0};
    ClientToScreen(m_frame, &client);
    // Half a menu line above the client area is the middle of the bar: for a 20-pixel line, 11
    // pixels above the client's top edge.
    POINT edit{client.x + 60, client.y - GetSystemMetrics(SM_CYMENU) / 2 - 1};
    // Press on "Edit" in the bar: its popup drops down; a click on Grid (third item) runs it.
    POINT grid{edit.x, client.y + 3 + 2 * GetSystemMetrics(SM_CYMENU) + 5};
    Display().MoveMouse(edit);
    Display().PressButton(edit, display::MouseButton::Left);
    Display().ReleaseButton(edit, display::MouseButton::Left);
    // The click on the bar is only queued so far. Pump dispatches it and thereby enters the menu's
    // loop, and this runs once that loop waits with the popup open.
    WhenIdle([&] {
        Display().MoveMouse(grid);
        Display().PressButton(grid, display::MouseButton::Left);
        Display().ReleaseButton(grid, display::MouseButton::Left);
    });
    Pump();
    // Read before Commands(), which clears the log.
    EXPECT_EQ(Sequence({WM_INITMENU, WM_INITMENUPOPUP}), (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP}));
    EXPECT_EQ(Commands(), std::vector<UINT>{203});

    // Alt+F opens File; Down, Down (skipping the separator to Recent), Right opens Recent, Enter runs
    // its first item.
    KeyWith(VK_MENU, 'F');
    // File opens with New selected, so the first Down reaches Open and the second Recent. Enter
    // then runs 110, the first item of the submenu.
    for (unsigned vk : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN})
        Key(vk);
    EXPECT_EQ(Commands(), std::vector<UINT>{110});

    // Alt alone selects the bar; Right moves to Edit, Down opens it, Escape twice leaves.
    Key(VK_MENU);
    for (unsigned vk : {VK_RIGHT, VK_DOWN, VK_ESCAPE, VK_ESCAPE})
        Key(vk);
    EXPECT_EQ(Commands(), std::vector<UINT>{});
    // F10, Enter drops File down, Up wraps round to Exit, Enter.
    for (unsigned vk : {VK_F10, VK_RETURN, VK_UP, VK_RETURN})
        Key(vk);
    EXPECT_EQ(Commands(), std::vector<UINT>{103});
}

// Opens File and Recent by keyboard and saves the screen while both show. The queued keys take
// effect only in the Commands() call at the end, which pumps. Three Escapes are needed, for
// Recent, File and the bar; without them that call would stay in the menu's loop.
TEST_F(Tracking, ScreenshotOfAnOpenMenu) {
    HMENU file = GetSubMenu(m_bar, 0);
    CheckMenuItem(file, 102, MF_CHECKED);
    POINT client{0, 0};
    ClientToScreen(m_frame, &client);
    RECT window;
    GetWindowRect(m_frame, &window);
    std::string path = OutputPath("open_menu.png");
    KeyWith(VK_MENU, 'F');
    for (unsigned vk : {VK_DOWN, VK_DOWN, VK_RIGHT})
        Key(vk);
    WhenIdle([&] {
        EXPECT_TRUE(SaveScreen(window, path));
        Display().TypeKey(VK_ESCAPE);
        Display().TypeKey(VK_ESCAPE);
        Display().TypeKey(VK_ESCAPE);
    });
    EXPECT_EQ(Commands(), std::vector<UINT>{});
}

TEST_F(Tracking, AcceleratorsSendTheirCommands) {
    ACCEL entries[] = {
        {FVIRTKEY | FCONTROL, 'N', 101},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', 204},
        {FVIRTKEY, VK_F5, 203},
        {FVIRTKEY | FCONTROL, 'V', 202}, // its menu item is grayed
    };
    HACCEL table = CreateAcceleratorTableA(entries, 4);
    ASSERT_NE(table, nullptr);
    // With no destination the call just reports the number of entries.
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 4);
    // One round: queue the keys, run them through the table, then collect and clear the commands
    // so that the next round starts empty.
    auto run = [&](std::function<void()> input) {
        input();
        PumpThrough(table);
        return Commands();
    };
    EXPECT_EQ(run([&] { KeyWith(VK_CONTROL, 'N'); }), std::vector<UINT>{101});
    EXPECT_EQ(run([&] { Key('N'); }), std::vector<UINT>{}) << "without Control";
    // Shift is held around the whole Control chord, so both modifiers are down when Z arrives.
    // Command 204 is on no menu of the frame and is sent all the same.
    EXPECT_EQ(run([&] {
                  Display().Key(VK_SHIFT, true);
                  KeyWith(VK_CONTROL, 'Z');
                  Display().Key(VK_SHIFT, false);
              }),
              std::vector<UINT>{204});
    EXPECT_EQ(run([&] { KeyWith(VK_CONTROL, 'Z'); }), std::vector<UINT>{}) << "Shift is part of it";
    EXPECT_EQ(run([&] { Key(VK_F5); }), std::vector<UINT>{203});
    EXPECT_EQ(run([&] { KeyWith(VK_CONTROL, 'V'); }), std::vector<UINT>{}) << "grayed in the menu";
    EXPECT_TRUE(DestroyAcceleratorTable(table));
}

// Before it decides, an accelerator gives the frame WM_INITMENU and the popup that holds its
// command WM_INITMENUPOPUP (with the popup's position in its parent), so the state it reads is
// that of now, not of the last time the popup was open.
TEST_F(Tracking, AnAcceleratorInitialisesThePopupOfItsCommandFirst) {
    // The commands cover three places: 201 sits in Edit, 110 in the nested Recent, and 999 in no
    // menu.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'Z', 201}, {FVIRTKEY, VK_F6, 110}, {FVIRTKEY, VK_F7, 999}};
    HACCEL table = CreateAcceleratorTableA(entries, 3);
    ASSERT_NE(table, nullptr);
    static bool s_grayUndo = false;
    // A static outlives the test body, so a repeated run would otherwise start with the last
    // value.
    s_grayUndo = false;
    s_hook = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_INITMENUPOPUP)
            EnableMenuItem(reinterpret_cast<HMENU>(wParam), 201, s_grayUndo ? MF_GRAYED : MF_ENABLED);
        return false;
    };
    HMENU file = GetSubMenu(m_bar, 0);
    HMENU edit = GetSubMenu(m_bar, 1);
    struct Case {
        std::function<void()> input;
        bool grayUndo;
        std::vector<UINT> sequence;
        HMENU popup; // the one WM_INITMENUPOPUP names, or none
        UINT position;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {[&] { KeyWith(VK_CONTROL, 'Z'); },
         false,
         {WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND},
         edit,
         1,
         {201}},
        // Grayed now, though it was enabled when the popup last opened.
        {[&] { KeyWith(VK_CONTROL, 'Z'); }, true, {WM_INITMENU, WM_INITMENUPOPUP}, edit, 1, {}},
        // An item of a submenu: its own popup, at its place in File.
        {[&] { Key(VK_F6); },
         false,
         {WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND},
         GetSubMenu(file, 3),
         3,
         {110}},
        // A command on no menu initialises no popup and is sent.
        {[&] { Key(VK_F7); }, false, {WM_INITMENU, WM_COMMAND}, nullptr, 0, {999}},
    };
    EnableMenuItem(m_bar, 201, MF_ENABLED);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The flag is set before the input because the hook reads it while the accelerator is
        // being translated. The log is inspected before Commands() clears it.
        const Case& c = cases[i];
        s_grayUndo = c.grayUndo;
        c.input();
        PumpThrough(table);
        EXPECT_EQ(Sequence({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}), c.sequence) << "case " << i;
        std::vector<MSG> popups = Logged(WM_INITMENUPOPUP);
        if (c.popup) {
            ASSERT_EQ(popups.size(), 1u) << "case " << i;
            EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), c.popup) << "case " << i;
            // The low word is the popup's position in its parent, and the FALSE in the high word
            // says it is not the window menu. For 110 this is 3, Recent's place in File.
            EXPECT_EQ(popups[0].lParam, MAKELPARAM(c.position, FALSE)) << "case " << i;
        }
        EXPECT_EQ(Commands(), c.commands) << "case " << i;
    }
    EXPECT_TRUE(DestroyAcceleratorTable(table));
}

} // namespace
} // namespace wd::test
