/*
 * Checks the "ComboBox" class in its simple, drop-down and drop-down list forms, driven by mouse,
 * keyboard and messages. The tests build a filled combo box, act on its field or on its list
 * window, then compare the selection, the text and the exact order of CBN_ codes the parent
 * received. A dropped list is a separate top-level window and has to be searched for, while a
 * simple combo box has its list as a child. Where a test installs a parent hook, it does so before
 * creating the combo box, because measuring and colouring can start at once.
 */
#include "tests/win/controls/controls_fixture.h"

namespace wd::test {
namespace {

class ComboBoxTest : public ControlsTest {
protected:
    // Items keep the order given unless CBS_SORT is set: by default red, green, blue and cyan are
    // 0 to 3, sorted they become blue, cyan, green, red. The height of 150 counts the list too,
    // not just the field. The log is cleared last, so a test starts with no codes from the setup.
    HWND Combo(DWORD style, std::vector<const char*> items = {"red", "green", "blue", "cyan"}) {
        HWND combo = Create("ComboBox", "", style | WS_VSCROLL | WS_TABSTOP, 20, 20, 150, 150, 12);
        for (const char* item : items)
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        Pump();
        s_commands.clear();
        return combo;
    }
    // The drop-down list of a combo box: the popup it shows.
    HWND DroppedList() {
        // The popup is not a child of the combo box, so the top-level windows are walked in
        // z-order. A closed list may still exist as a hidden window, hence the visibility test;
        // the result is null when nothing is dropped.
        for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
            char name[32];
            GetClassNameA(top, name, sizeof name);
            if (std::string(name) == "ComboLBox" && IsWindowVisible(top))
                return top;
        }
        return nullptr;
    }
    // Gives a point in the list's own client coordinates, halfway down the item, ready to pass to
    // Click or MoveTo with the list as the window. The item must be scrolled into view for the
    // point to hit it.
    POINT ItemPoint(HWND list, int index) {
        RECT r;
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return POINT{r.left + 10, (r.top + r.bottom) / 2};
    }
};

TEST_F(ComboBoxTest, ListMessagesAndTheSelectionText) {
    HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    char text[32];
    SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "blue");
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(TextOf(combo), "green");
    // A start index of -1 searches from the first item. The match is by prefix and ignores case,
    // so "RE" finds "red", which sorting has put at 3.
    EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("RE")),
              3);
    EXPECT_EQ(TextOf(combo), "red");
    EXPECT_EQ(
        SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Cyan")),
        1);
    // The search starts after item 1 and wraps round, so CB_ERR means that no item at all begins
    // with "x".
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, 1, reinterpret_cast<LPARAM>("x")), CB_ERR);
    SendMessageA(combo, CB_SETITEMDATA, 1, 42);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 42);
    EXPECT_TRUE(CodesFrom(combo).empty()) << "messages do not notify";
    // A drop-down combo box is as high as its field; the rest is the list's.
    RECT window, dropped;
    GetWindowRect(combo, &window);
    EXPECT_LT(window.bottom - window.top, 40);
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 150);
    // Emptying the list also drops the selection, so the field's text goes with it.
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(TextOf(combo), "");
}

TEST_F(ComboBoxTest, MouseDropsAndChoosesAnItem) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    Click(combo, 10, 5);
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    RECT comboRect, listRect;
    GetWindowRect(combo, &comboRect);
    GetWindowRect(list, &listRect);
    // The popup opens directly under the field, with both rectangles in screen coordinates.
    EXPECT_EQ(listRect.top, comboRect.bottom);
    EXPECT_EQ(listRect.left, comboRect.left);
    EXPECT_EQ(GetActiveWindow(), m_parent) << "the list does not take activation";
    POINT p = ItemPoint(list, 2);
    Click(list, p.x, p.y);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(TextOf(combo), "blue");
    // The log covers both clicks: the first gives CBN_SETFOCUS and CBN_DROPDOWN, the second the
    // other three. The selection change is reported before the list closes.
    EXPECT_EQ(CodesFrom(combo),
              (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBoxTest, PressDragAndReleaseOnAnItemChoosesIt) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    // Press does not advance the clock as Click does, so the gap that rules out a double click is
    // made by hand.
    Display().AdvanceClock(1000);
    MoveTo(combo, 10, 5);
    Press(combo, 10, 5);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    POINT p = ItemPoint(list, 1);
    // The button is still held here. The move carries the drag from the field into the popup, and
    // the release over item 1 then counts as the choice.
    MoveTo(list, p.x, p.y);
    Release(list, p.x, p.y);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(TextOf(combo), "green");
    // A plain click leaves the list open: its release is not a choice.
    Click(combo, 10, 5);
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxTest, EnterTakesTheHighlightedItem) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    Click(combo, 10, 5);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    POINT p = ItemPoint(list, 3);
    MoveTo(list, p.x, p.y);
    // Cleared after the highlight has moved, so the CBN_SELCHANGE expected below must come from
    // Enter itself.
    s_commands.clear();
    Key(VK_RETURN);
    EXPECT_EQ(TextOf(combo), "cyan");
    EXPECT_EQ(CodesFrom(combo), (std::vector<int>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

// The list follows what is typed while the edit keeps the user's own text: "gr" highlights item 1,
// "grx" matches nothing and clears the highlight, and Backspace brings "gr" and its match back.
// Enter then completes the text to "green".
TEST_F(ComboBoxTest, TypingInADroppedComboHighlightsTheMatch) {
    HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    SetFocus(combo);
    Key(VK_F4);
    Type("gr");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(TextOf(combo), "gr");
    Type("x");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    Key(VK_BACK);
    Key(VK_RETURN);
    EXPECT_EQ(TextOf(combo), "green");
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ComboBoxTest, ClickOutsideCancels) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    // Gives the cancel something to return to: the highlight goes to 3 and the selection must come
    // back as 0.
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    Click(combo, 10, 5);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    POINT p = ItemPoint(list, 3);
    MoveTo(list, p.x, p.y); // the highlight follows the mouse
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
    s_commands.clear();
    // This point is in the parent's client area, well clear of the field and the popup.
    Click(m_parent, 400, 400);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(CodesFrom(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, KeysChooseWithAndWithoutTheList) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    SetFocus(combo);
    s_commands.clear();
    // With nothing selected, the first Down goes to item 0 and the second to item 1. The list
    // stays closed, and each step still sends CBN_SELCHANGE.
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CodesFrom(combo), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE}));
    // Typing a letter looks for the next item that starts with it: from "green" at 1 this skips
    // "blue" and lands on "cyan" at 3.
    Type("c");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
    s_commands.clear();
    Key(VK_F4);
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    // Up moves from 3 to 2 and Enter accepts it, yet the pair produces a single CBN_SELCHANGE.
    EXPECT_EQ(CodesFrom(combo), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    // Alt+Down drops too; Escape closes.
    Display().Key(VK_MENU, true);
    // The fixture's Key helper has no Alt parameter, so the key is held down through the display
    // directly.
    Display().TypeKey(VK_DOWN);
    Display().Key(VK_MENU, false);
    Pump();
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    Key(VK_ESCAPE);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // A dialog passes the pending message in lParam to ask whether the control wants it. Closed,
    // the combo box leaves Enter to the dialog's default button; dropped, it claims the key to
    // accept the highlighted item.
    MSG enter{combo, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_EQ(SendMessageA(combo, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)),
              DLGC_WANTARROWS | DLGC_WANTCHARS);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessageA(combo, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxTest, DropDownEditTypesAndFollowsTheList) {
    HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    // 1001 is the id of the inner edit control, just as 1000 is that of the list in a simple combo
    // box.
    HWND edit = GetDlgItem(combo, 1001);
    ASSERT_NE(edit, nullptr);
    // Focus given to the combo box is passed on to its edit, so typing works without addressing
    // the child.
    SetFocus(combo);
    EXPECT_EQ(GetFocus(), edit);
    s_commands.clear();
    Type("te");
    EXPECT_EQ(TextOf(combo), "te");
    EXPECT_EQ(CodesFrom(combo),
              (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    s_commands.clear();
    // "te" matches no item, so Down starts at item 0. The edit takes over "red" and selects all of
    // it, giving 0 to 3, and the parent hears CBN_SELCHANGE but no edit codes.
    Key(VK_DOWN);
    EXPECT_EQ(TextOf(combo), "red");
    EXPECT_EQ(CodesFrom(combo), std::vector<int>{CBN_SELCHANGE});
    DWORD start = 0, end = 0;
    SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    SendMessageA(combo, CB_LIMITTEXT, 2, 0);
    // Selects the whole text so that the typing replaces it. The limit of 2 then lets "a" and "b"
    // in and refuses "c".
    SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    Type("abc");
    EXPECT_EQ(TextOf(combo), "ab");
    // Leaving the combo box tells of it.
    HWND other = Create("Button", "x", BS_PUSHBUTTON, 300, 20, 50, 20, 3);
    s_commands.clear();
    SetFocus(other);
    // It is the inner edit that loses the focus, but the parent is told once, in the combo box's
    // name.
    EXPECT_EQ(CodesFrom(combo), std::vector<int>{CBN_KILLFOCUS});
}

TEST_F(ComboBoxTest, SimpleComboShowsItsList) {
    HWND combo = Combo(CBS_SIMPLE);
    HWND list = GetDlgItem(combo, 1000);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT window;
    GetWindowRect(combo, &window);
    EXPECT_EQ(window.bottom - window.top, 150);
    POINT p = ItemPoint(list, 1);
    Click(list, p.x, p.y);
    EXPECT_EQ(TextOf(combo), "green");
    // The last argument keeps the clock still, so this press pairs with the click before it at the
    // same point and becomes a double click.
    Click(list, p.x, p.y, true);
    std::vector<int> codes = CodesFrom(combo);
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
    EXPECT_EQ(codes.back(), CBN_DBLCLK);
    // A simple combo box has nothing to drop: the check accepts either a refused CB_SHOWDROPDOWN
    // or a dropped state that stays false.
    EXPECT_FALSE(SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0) &&
                 SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ComboBoxTest, ParentColoursTheFieldAndTheList) {
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    std::vector<UINT> asked;
    // The lambda holds references to local variables, so the hook has to be cleared before the
    // test returns.
    s_hook = [&](UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORLISTBOX)
            return false;
        asked.push_back(message);
        result = reinterpret_cast<LRESULT>(green);
        return true;
    };
    HWND combo = Combo(CBS_DROPDOWNLIST);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    RECT r;
    GetClientRect(list, &r);
    // Near the right edge and clear of the short item texts, so the pixel shows the background
    // brush.
    EXPECT_EQ(Pixel(list, r.right - 3, r.bottom - 2), RGB(0, 200, 0));
    EXPECT_EQ(Pixel(combo, 6, 6), RGB(0, 200, 0));
    EXPECT_NE(std::find(asked.begin(), asked.end(), static_cast<UINT>(WM_CTLCOLORLISTBOX)), asked.end());
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    s_hook = nullptr;
    DestroyWindow(combo);
    DeleteObject(green);
}

TEST_F(ComboBoxTest, OwnerDrawnComboTalksToItsParent) {
    std::vector<MEASUREITEMSTRUCT> measured;
    s_hook = [&measured](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        if (message != WM_MEASUREITEM)
            return false;
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The copy is taken before the height is filled in. The structure belongs to the sender
        // and is valid only while the message is handled.
        measured.push_back(*mis);
        mis->itemHeight = 18;
        result = TRUE;
        return true;
    };
    // The list starts empty because an owner-drawn combo box without CBS_HASSTRINGS stores the
    // LPARAM of CB_ADDSTRING as item data. Passing string pointers would store those instead.
    HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {});
    ASSERT_GE(measured.size(), 2u);
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(measured[0].itemID, static_cast<UINT>(-1)); // the selection field
    EXPECT_EQ(measured[1].itemID, 0u);
    EXPECT_EQ(measured[1].CtlID, 12u);
    for (LPARAM data : {100, 200})
        SendMessageA(combo, CB_ADDSTRING, 0, data);
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    s_drawn.clear();
    InvalidateRect(combo, nullptr, TRUE);
    Pump();
    ASSERT_FALSE(s_drawn.empty());
    EXPECT_EQ(s_drawn.back().CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(s_drawn.back().hwndItem, combo);
    // ODS_COMBOBOXEDIT marks drawing in the selection field, as opposed to the list. Item 1 is
    // selected, so its data, 200, comes with it.
    EXPECT_TRUE(s_drawn.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(s_drawn.back().itemData, 200u);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // Cleared between dropping and pumping, so the count below covers what the pump paints.
    s_drawn.clear();
    Pump();
    int listItems = 0;
    for (const DRAWITEMSTRUCT& d : s_drawn)
        if (!(d.itemState & ODS_COMBOBOXEDIT)) {
            ++listItems;
            // Items in the popup still name the combo box as their window, so the parent needs to
            // know one handle only.
            EXPECT_EQ(d.hwndItem, combo);
            EXPECT_EQ(d.itemData, d.itemID == 0 ? 100u : 200u);
        }
    EXPECT_EQ(listItems, 2);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // Emptying the list sends one WM_DELETEITEM for each of the two items.
    ASSERT_EQ(s_deleted.size(), 2u);
    EXPECT_EQ(s_deleted[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(s_deleted[0].hwndItem, combo);
    s_hook = nullptr;
}

} // namespace
} // namespace wd::test
