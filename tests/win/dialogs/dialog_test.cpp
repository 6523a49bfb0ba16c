/*
 * Runs dialogs under simulated keys and clicks and checks what they return and leave behind. A
 * modal call blocks, so a test first queues its input with Steps or WhenIdle and then starts the
 * dialog, whose loop gives the queued actions their turn. SampleProc copies the control states
 * through g_values on OK, which lets a test compare them once the window is gone. Nested dialogs
 * and child pages use small in-memory templates with procedures of their own, while the modeless
 * case pumps messages itself.
 */
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "tests/win/dialogs/dialogs_fixture.h"

namespace wd::test {
namespace {

// What the sample dialog's OK reads back.
struct Values {
    std::string name;
    // Stays -1 if no radio button is checked; otherwise the button's id minus 1010, so 0 to 2.
    int shape = -1;
    bool snap = false;
    // LB_GETCURSEL also answers -1 when nothing is selected, so -1 means either no selection or no
    // OK yet.
    int layer = -1;
    int colour = -1;
    int zoom = -1;
    bool ownerDisabled = false;
};

// Points at the running test's m_values and is null between tests; while null, OK still ends the
// dialog but copies nothing.
Values* g_values = nullptr;
std::function<void(HWND)> g_onCommand100; // a test's reaction to command 100 (posted by the test)

INT_PTR CALLBACK SampleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // The list gets no selection here, unlike the combo below. That is why two Downs are
        // needed to reach index 1 in the list, but a single one in the combo.
        for (const char* layer : {"Wires", "Symbols", "Labels"})
            SendDlgItemMessageA(dialog, 1030, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(layer));
        for (const char* colour : {"Black", "Red", "Blue"})
            SendDlgItemMessageA(dialog, 1040, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        SendDlgItemMessageA(dialog, 1040, CB_SETCURSEL, 0, 0);
        // The three ids must stay consecutive: this call clears the whole range, and OK derives
        // the shape from the distance to 1010.
        CheckRadioButton(dialog, 1010, 1012, 1010);
        SetScrollRange(GetDlgItem(dialog, 1050), SB_CTL, 0, 10, FALSE);
        SetScrollPos(GetDlgItem(dialog, 1050), SB_CTL, 5, FALSE);
        SendDlgItemMessageA(dialog, 1060, PBM_SETPOS, 60, 0);
        return TRUE;
    // A scroll bar control only reports the request; its position changes because the dialog sets
    // it here. SetScrollPos keeps the value within 0 to 10, so stepping past an end has no effect.
    case WM_HSCROLL: {
        auto bar = reinterpret_cast<HWND>(lParam);
        int pos = GetScrollPos(bar, SB_CTL);
        if (LOWORD(wParam) == SB_LINEDOWN)
            SetScrollPos(bar, SB_CTL, pos + 1, TRUE);
        else if (LOWORD(wParam) == SB_LINEUP)
            SetScrollPos(bar, SB_CTL, pos - 1, TRUE);
        return TRUE;
    }
    case WM_COMMAND:
        // The callback may run a whole nested dialog before it returns, so this message can stay
        // in progress for a long time.
        if (LOWORD(wParam) == 100 && g_onCommand100) {
            g_onCommand100(dialog);
            return TRUE;
        }
        // There is no return in this block: OK goes on to the EndDialog below, which it shares
        // with Cancel. Cancel skips the copy, so g_values keeps what it held before.
        if (LOWORD(wParam) == IDOK && g_values) {
            // Holds 63 characters and the terminator; longer text is cut off.
            char text[64];
            GetDlgItemTextA(dialog, 1001, text, sizeof text);
            g_values->name = text;
            for (int id = 1010; id <= 1012; ++id)
                if (IsDlgButtonChecked(dialog, id) == BST_CHECKED)
                    g_values->shape = id - 1010;
            g_values->snap = IsDlgButtonChecked(dialog, 1020) == BST_CHECKED;
            g_values->layer = static_cast<int>(SendDlgItemMessageA(dialog, 1030, LB_GETCURSEL, 0, 0));
            g_values->colour = static_cast<int>(SendDlgItemMessageA(dialog, 1040, CB_GETCURSEL, 0, 0));
            g_values->zoom = GetScrollPos(GetDlgItem(dialog, 1050), SB_CTL);
            // Has to be read before EndDialog, while the dialog is still modal over its owner.
            g_values->ownerDisabled = !IsWindowEnabled(GetWindow(dialog, GW_OWNER));
        }
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // The command id becomes the result of the DialogBox call. EndDialog only marks the
            // dialog as finished; the loop ends after this message returns.
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Gives each test an active frame window to own its dialogs and connects m_values to SampleProc
// for the length of the test.
class Dialogs : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        m_frame = CreateTop("Frame");
        SetActiveWindow(m_frame);
        // Handles the messages from creating and activating the frame before the log is cleared,
        // so that they don't count as part of the test.
        Pump();
        g_values = &m_values;
        s_log.clear();
    }
    void TearDown() override {
        // m_values goes away with the fixture, so the global must not outlive it.
        g_values = nullptr;
        // The function captures locals of the test body by reference, and those are already gone
        // at this point.
        g_onCommand100 = nullptr;
        DialogsTest::TearDown();
    }
    // Returns only after EndDialog, with the value given there. Input for the dialog must
    // therefore be queued before the call.
    INT_PTR RunSample(HWND owner) {
        return DialogBoxParamA(nullptr, MAKEINTRESOURCE(26000), owner, SampleProc, 0);
    }
    // The dialog that runs now (the active window).
    static HWND Current() { return GetActiveWindow(); }
    static int FocusId() { return GetDlgCtrlID(GetFocus()); }

    HWND m_frame = nullptr;
    Values m_values;
};

// Each early step notes the focus and then presses Tab, so the effect of the key shows in the next
// step's note. The nine steps give the nine ids compared at the end.
TEST_F(Dialogs, SampleRunsModallyDrivenByTheKeyboard) {
    std::vector<int> focusOrder;
    auto record = [&] { focusOrder.push_back(FocusId()); };
    auto tab = [&] {
        record();
        Key(VK_TAB);
    };
    Steps({
        [&] {
            EXPECT_FALSE(IsWindowEnabled(m_frame)) << "the owner waits";
            EXPECT_EQ(GetWindow(Current(), GW_OWNER), m_frame);
            Type("Board 7");
            tab(); // the first tab stop has the focus
        },
        tab,
        tab,
        tab,
        tab,
        tab,
        tab,
        [&] {
            record();
            // Focus is on Cancel here; one step back puts it on OK, which is the last id recorded.
            KeyWith(VK_SHIFT, VK_TAB);
        },
        [&] {
            record();
            // Back to the radio group; Down moves within it and checks.
            for (int i = 0; i < 5; ++i)
                KeyWith(VK_SHIFT, VK_TAB);
            // Five steps back from OK pass 1050, 1040, 1030 and 1020 and end at 1010. Down, Down,
            // Up then visits 1011, 1012 and 1011, so the shape is 1011 - 1010 = 1.
            Key(VK_DOWN);
            Key(VK_DOWN);
            Key(VK_UP);
            Key(VK_TAB);
            Key(VK_SPACE); // Snap to grid
            Key(VK_TAB);
            Key(VK_DOWN); // the list's first item, then the second
            Key(VK_DOWN);
            Key(VK_TAB);
            Key(VK_DOWN); // the combo's next colour
            Key(VK_TAB);
            // The bar starts at 5, and SampleProc moves it to 6, 7 and back to 6.
            Key(VK_RIGHT); // the zoom one step up
            Key(VK_RIGHT);
            Key(VK_LEFT);
            Key(VK_TAB);
            Key(VK_TAB); // onto Cancel: Enter there would cancel
            Key(VK_TAB); // round to the edit: Enter is the default button
            Key(VK_RETURN);
        },
    });
    // The steps above have only been queued; they run inside this call.
    EXPECT_EQ(RunSample(m_frame), IDOK);
    EXPECT_TRUE(IsWindowEnabled(m_frame)) << "the owner is back";
    EXPECT_EQ(focusOrder, (std::vector<int>{1001, 1010, 1020, 1030, 1040, 1050, IDOK, IDCANCEL, IDOK}));
    EXPECT_EQ(m_values.name, "Board 7");
    EXPECT_EQ(m_values.shape, 1);
    EXPECT_TRUE(m_values.snap);
    EXPECT_EQ(m_values.layer, 1);
    EXPECT_EQ(m_values.colour, 1);
    EXPECT_EQ(m_values.zoom, 6);
    EXPECT_TRUE(m_values.ownerDisabled);
    EXPECT_FALSE(Logged(WM_ENTERIDLE).empty()) << "the owner hears the loop is idle";
}

// Every run creates a new dialog, so each needs its own queued action before it.
TEST_F(Dialogs, EscapeTheCloseBoxAndEnterOnAButtonEndTheDialog) {
    WhenIdle([&] { Key(VK_ESCAPE); });
    EXPECT_EQ(RunSample(m_frame), IDCANCEL);
    // SC_CLOSE leads to WM_CLOSE, which default dialog handling turns into a WM_COMMAND with
    // IDCANCEL. SampleProc handles only that last message.
    WhenIdle([&] { PostMessageA(Current(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(RunSample(m_frame), IDCANCEL);
    WhenIdle([&] {
        // Without this focus change Enter would press the default button and the result would be
        // IDOK.
        SetFocus(GetDlgItem(Current(), IDCANCEL));
        Key(VK_RETURN); // Enter on a focused push button presses that one
    });
    EXPECT_EQ(RunSample(m_frame), IDCANCEL);
    // Mnemonics: Alt+S checks Snap to grid, "n" (the label of the edit) is typed into it as text.
    WhenIdle([&] {
        KeyWith(VK_MENU, 'S');
        KeyWith(VK_MENU, 'P'); // Polygon
        KeyWith(VK_MENU, 'N'); // the label moves the focus to the edit
        Type("x");
        Key(VK_RETURN);
    });
    EXPECT_EQ(RunSample(m_frame), IDOK);
    EXPECT_TRUE(m_values.snap);
    EXPECT_EQ(m_values.shape, 2);
    EXPECT_EQ(m_values.name, "x");
}

TEST_F(Dialogs, SelectionByMouseInListAndCombo) {
    WhenIdle([&] {
        HWND dialog = Current();
        HWND list = GetDlgItem(dialog, 1030);
        // Row 2 starts two item heights down, and the extra 3 pixels land inside it. With a height
        // of 13, y is 29, within rows 26 to 38.
        Click(list, 10, 3 + 2 * static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0))); // Labels
        HWND ellipse = GetDlgItem(dialog, 1011);
        Click(ellipse, 5, 5);
        HWND combo = GetDlgItem(dialog, 1040);
        RECT r;
        GetClientRect(combo, &r);
        Click(combo, r.right - 5, r.bottom / 2); // drops down
        // Waits for another idle moment so that the list is open before the next click. The outer
        // action has returned by then, so this one looks its windows up again instead of using the
        // outer locals.
        WhenIdle([&] {
            // The list dropped below the combo: its third item.
            HWND combo = GetDlgItem(Current(), 1040);
            RECT r;
            GetWindowRect(combo, &r);
            int item = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
            // Two full rows, half a row and one pixel for the border reach the middle of the third
            // item. With rows of 16 pixels that is 32 + 8 + 1 = 41 below the combo.
            POINT p{r.left + 10, r.bottom + 2 * item + item / 2 + 1};
            // The dropped list is a separate window and not a dialog item with an id, so it is
            // clicked at a screen position.
            Display().MoveMouse(p);
            Display().PressButton(p, display::MouseButton::Left);
            Display().ReleaseButton(p, display::MouseButton::Left);
            // Clicking OK waits until the combo has taken the selection and closed its list.
            WhenIdle([&] { Click(GetDlgItem(Current(), IDOK), 10, 10); });
        });
    });
    EXPECT_EQ(RunSample(m_frame), IDOK);
    EXPECT_EQ(m_values.layer, 2);
    EXPECT_EQ(m_values.shape, 1);
    EXPECT_EQ(m_values.colour, 2);
}

const WdDialogItemTemplate kInnerItems[] = {
    {"Button", "OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14},
};
// The last value is the number of entries in kInnerItems and has to change with that array.
const WdDialogTemplate kInner = {
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 30, 30, 80, 40, "Inner", kInnerItems, 1,
};

// Adds 40 to the id, so OK gives 41 and Cancel 42, which can't be confused with the outer dialog's
// 1 and 2. There is no Cancel button; IDCANCEL comes from Escape.
INT_PTR CALLBACK InnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 40 + LOWORD(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// Command 100 makes SampleProc call the function below, which runs the inner dialog from within
// the outer one's message handling. After the inner dialog ends, the queued Enter finishes the
// outer one.
TEST_F(Dialogs, NestedModalsStayModalOverTheDialogThatOpenedThem) {
    INT_PTR innerResult = 0;
    bool outerDisabled = false, frameDisabled = false;
    g_onCommand100 = [&](HWND outer) {
        WhenIdle([&, outer] {
            outerDisabled = !IsWindowEnabled(outer);
            frameDisabled = !IsWindowEnabled(m_frame);
            // A click on the outer dialog's Cancel does nothing while the inner one runs.
            Click(GetDlgItem(outer, IDCANCEL), 10, 10);
            Key(VK_ESCAPE); // ends the inner one only
        });
        innerResult = DialogBoxIndirectParamA(nullptr, &kInner, outer, InnerProc, 0);
        EXPECT_TRUE(IsWindowEnabled(outer));
        EXPECT_EQ(GetActiveWindow(), outer) << "activation returns to the outer dialog";
        WhenIdle([&] { Key(VK_RETURN); });
    };
    // Posted, not sent, so that this idle action finishes before the inner dialog starts its own
    // loop.
    WhenIdle([&] { PostMessageA(Current(), WM_COMMAND, 100, 0); });
    // IDOK also proves that the click on the outer Cancel button had no effect, since it would
    // have ended the dialog with IDCANCEL.
    EXPECT_EQ(RunSample(m_frame), IDOK);
    EXPECT_EQ(innerResult, 40 + IDCANCEL);
    EXPECT_TRUE(outerDisabled);
    EXPECT_TRUE(frameDisabled);
}

// The result is larger than 16 bits can hold, so a shortened return value would fail the test.
INT_PTR CALLBACK EndsAtOnceProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG)
        EndDialog(dialog, 1234567);
    return message == WM_INITDIALOG;
}

TEST_F(Dialogs, EndDialogDuringInitReturnsWithoutShowing) {
    s_log.clear();
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kInner, m_frame, EndsAtOnceProc, 0), 1234567);
    EXPECT_TRUE(IsWindowEnabled(m_frame));
    EXPECT_TRUE(Logged(WM_ENTERIDLE).empty()) << "no loop ran";

    // An owner that was disabled already stays so: the dialog gives back only what it took.
    EnableWindow(m_frame, FALSE);
    WhenIdle([&] { Key(VK_ESCAPE); });
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kInner, m_frame, InnerProc, 0), 40 + IDCANCEL);
    EXPECT_FALSE(IsWindowEnabled(m_frame));
    EnableWindow(m_frame, TRUE);
}

TEST_F(Dialogs, NullOwnerMeansTheMainWindowsLastActivePopup) {
    HWND owner = nullptr;
    WhenIdle([&] {
        // The owner must be read while the dialog exists; its window is gone once RunSample
        // returns.
        owner = GetWindow(Current(), GW_OWNER);
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(RunSample(nullptr), IDCANCEL);
    EXPECT_EQ(owner, m_frame);
}

// Creation returns at once here, so the keys can simply be put in the queue and then handled by
// the loop below.
TEST_F(Dialogs, ModelessDialogWithTheProgramsOwnLoop) {
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCE(26000), m_frame, SampleProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowEnabled(m_frame)) << "modeless: the owner stays usable";
    ShowWindow(dialog, SW_SHOW);
    SetActiveWindow(dialog);
    Type("abc");
    Key(VK_TAB);
    MSG msg;
    // Peeking ends the loop when the queue is empty, where GetMessageA would wait for more.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageA(dialog, &msg)) {
            // IsDialogMessageA has already translated and dispatched whatever it accepted.
            // Dispatching those messages again would handle them twice.
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    EXPECT_EQ(FocusId(), 1010);
    char text[16];
    EXPECT_EQ(GetDlgItemTextA(dialog, 1001, text, sizeof text), 3u);
    EXPECT_STREQ(text, "abc");
    // A modeless dialog is ended with DestroyWindow; EndDialog belongs to the modal calls.
    EXPECT_TRUE(DestroyWindow(dialog));
}

TEST_F(Dialogs, ItemHelpersAndDialogUnits) {
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCE(26000), m_frame, SampleProc, 0);
    ASSERT_NE(dialog, nullptr);
    // Spaces around a number are accepted, other trailing characters are not, and failure gives 0
    // with translated FALSE. The large values sit on both sides of the limits: 4294967295 is the
    // last unsigned one, and -2147483648 fits as signed while 2147483648 does not.
    struct IntCase {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {
        {"42", FALSE, 42, TRUE},
        {" -17 ", TRUE, static_cast<UINT>(-17), TRUE},
        {"-17", FALSE, 0, FALSE},
        {"12x", TRUE, 0, FALSE},
        {"", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, 0x80000000u, TRUE},
    };
    for (const IntCase& c : cases) {
        SetDlgItemTextA(dialog, 1001, c.text);
        // Neither TRUE nor FALSE, so a call that fails to write the flag is noticed.
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, 1001, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    // The last argument asks for a signed reading; as unsigned the text would be 4294967291.
    SetDlgItemInt(dialog, 1001, static_cast<UINT>(-5), TRUE);
    char text[16];
    GetDlgItemTextA(dialog, 1001, text, sizeof text);
    EXPECT_STREQ(text, "-5");

    CheckRadioButton(dialog, 1010, 1012, 1012);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1010), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1012), static_cast<UINT>(BST_CHECKED));
    CheckDlgButton(dialog, 1020, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1020), static_cast<UINT>(BST_CHECKED));

    HWND rectangle = GetDlgItem(dialog, 1010), polygon = GetDlgItem(dialog, 1012);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, polygon, FALSE), rectangle) << "the group wraps round";
    EXPECT_EQ(GetNextDlgGroupItem(dialog, rectangle, TRUE), polygon);
    // Takes the check box out of the tab order for the checks below, so the stop after the radio
    // group is the list, 1030.
    EnableWindow(GetDlgItem(dialog, 1020), FALSE);
    // The checked radio button is the group's tab stop.
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 1001), FALSE), polygon);
    EXPECT_EQ(GetNextDlgTabItem(dialog, polygon, FALSE), GetDlgItem(dialog, 1030)) << "disabled ones skipped";
    // Going back from the first tab stop wraps round to the last.
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 1001), TRUE), GetDlgItem(dialog, IDCANCEL));

    // The answer packs two values: the id in the low word and the DC_HASDEFID mark in the high
    // word.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDCANCEL);
    // Changing the default id must also move the default button style from OK to Cancel. The mask
    // leaves just the button type for comparison.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);

    // Dialog units come from the dialog font: 8-point text makes a unit about 1.5 by 1.6 pixels.
    RECT r{0, 0, 4, 8};
    // Four horizontal and eight vertical units are one average character cell, so r becomes the
    // font's cell in pixels, about 6 by 13. The limits leave room for font differences.
    ASSERT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_GE(r.right, 5);
    EXPECT_LE(r.right, 8);
    EXPECT_GE(r.bottom, 12);
    EXPECT_LE(r.bottom, 15);
    RECT client;
    GetClientRect(dialog, &client);
    RECT expected{0, 0, 187, 145};
    MapDialogRect(dialog, &expected);
    // The template size describes the client area; caption and border come on top of it.
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
    EXPECT_NE(GetDialogBaseUnits(), 0);
    DestroyWindow(dialog);
    // Creation fails before any loop starts, so no closing input has to be queued.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(26099), m_frame, SampleProc, 0), -1)
        << "no such template";
}

TEST_F(Dialogs, ScreenshotOfTheSampleDialog) {
    std::string path = OutputPath("sample_dialog.png");
    WhenIdle([&] {
        HWND dialog = Current();
        SetDlgItemTextA(dialog, 1001, "Board 7");
        SendDlgItemMessageA(dialog, 1030, LB_SETCURSEL, 1, 0);
        CheckDlgButton(dialog, 1020, BST_CHECKED);
        Key(VK_TAB); // the focus rectangle shows on Rectangle
        // The second idle moment lets the changes be painted before the screen is saved. The
        // handle is captured by value because the first action's locals no longer exist by then.
        WhenIdle([&, dialog] {
            RECT r;
            GetWindowRect(dialog, &r);
            InflateRect(&r, 10, 10);
            EXPECT_TRUE(SaveScreen(r, path));
            Key(VK_ESCAPE);
        });
    });
    EXPECT_EQ(RunSample(m_frame), IDCANCEL);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// A control that wants every key, as a grid does: Tab, Enter and Escape reach it.
std::vector<WPARAM> g_gridKeys;
// Stores the keys it receives and does nothing else with them, so the test can tell which ones the
// dialog let through.
LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The dialog asks this before it uses a key for navigation. Without DLGC_WANTALLKEYS, Tab
    // would move the focus and Escape would close the sheet.
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        g_gridKeys.push_back(wParam);
        return 0;
    // A click gives a window the focus only if its procedure asks for it, and the test depends on
    // this to return to the grid.
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

const WdDialogItemTemplate kPageItems[] = {
    {"Static", "&Width:", 0xFFFF, WS_VISIBLE, 4, 6, 30, 8},
    {"Edit", "", 301, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 36, 4, 40, 12},
    {"Button", "&Visible", 302, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 4, 20, 60, 10},
};
// DS_CONTROL makes the page's controls part of the parent dialog's tab order and mnemonics. The
// style lacks WS_VISIBLE, so SheetProc has to show the page.
const WdDialogTemplate kPage = {DS_CONTROL | DS_SETFONT | WS_CHILD, 0, 0, 100, 40, "", kPageItems, 3};

// The WdTestGrid class must be registered before a dialog is created from these items.
const WdDialogItemTemplate kSheetItems[] = {
    {"WdTestGrid", "", 200, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 4, 60, 100, 30},
    {"Button", "OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 4, 50, 14},
    {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 110, 22, 50, 14},
};
const WdDialogTemplate kSheet = {
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 20, 20, 170, 96, "Sheet", kSheetItems, 3,
};

// Messages from the page's own controls arrive here, not in SheetProc, and are left to default
// handling.
INT_PTR CALLBACK SampleProcForPage(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// Set each time the sheet initialises. The page is a child of the sheet and is destroyed with it,
// so the handle is valid only while the sheet runs.
HWND g_page = nullptr;
INT_PTR CALLBACK SheetProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // Being created after the sheet's own items, the page comes last in the tab order. Tab
        // from Cancel therefore enters 301, goes on to 302 and wraps round to the grid, the
        // sheet's first item.
        g_page = CreateDialogIndirectParamA(nullptr, &kPage, dialog, SampleProcForPage, 0);
        ShowWindow(g_page, SW_SHOW);
        // The dialog chooses its own focus and says so by answering FALSE.
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        // With TRUE the dialog would set the focus to its first tab stop, and the first recorded
        // id would not be IDCANCEL.
        return FALSE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

TEST_F(Dialogs, ChildPagesJoinTheTabOrderAndAGridKeepsItsKeys) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = GridProc;
    wc.lpszClassName = "WdTestGrid";
    RegisterClassA(&wc);
    // The vector is global and would otherwise keep keys from an earlier run.
    g_gridKeys.clear();
    std::vector<int> order;
    auto record = [&] { order.push_back(FocusId()); };
    Steps({
        [&] {
            record(); // the dialog's own choice
            EXPECT_EQ(GetParent(g_page), Current());
            EXPECT_FALSE(GetWindowLongA(g_page, GWL_STYLE) & WS_CAPTION);
            Key(VK_TAB);
        },
        [&] {
            record();
            Key(VK_TAB);
        },
        [&] {
            record();
            Key(VK_TAB);
        },
        [&] {
            record();              // the grid: from here Tab is its own
            // Alt combinations arrive as WM_SYSKEYDOWN, which GridProc does not record, so this
            // one doesn't appear in g_gridKeys.
            KeyWith(VK_MENU, 'V'); // a mnemonic inside the page
        },
        [&] {
            EXPECT_EQ(IsDlgButtonChecked(g_page, 302), static_cast<UINT>(BST_CHECKED));
            // Makes sure the grid has the focus again before the next step types.
            Click(GetDlgItem(Current(), 200), 10, 10);
        },
        [&] {
            for (unsigned vk : {VK_TAB, VK_RETURN, VK_ESCAPE, VK_DOWN})
                Key(vk);
        },
        [&] {
            record();
            // The sheet is closed with the mouse because the grid keeps Enter and Escape for
            // itself.
            Click(GetDlgItem(Current(), IDOK), 10, 10);
        },
    });
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kSheet, m_frame, SheetProc, 0), IDOK);
    // Cancel, then the page's edit and check box, the grid; the grid kept its keys.
    EXPECT_EQ(order, (std::vector<int>{IDCANCEL, 301, 302, 200, 200}));
    EXPECT_EQ(g_gridKeys, (std::vector<WPARAM>{VK_TAB, VK_RETURN, VK_ESCAPE, VK_DOWN}));
}

} // namespace
} // namespace wd::test
