/*
 * Drives a ListBox control with window messages and simulated mouse and key input, then checks its
 * return values, the notifications its parent gets and the drawing requests it sends. The
 * fixture's helpers build a filled list, read back its contents and click items by index, so the
 * tests can speak in item numbers instead of pixels. What the parent side sees collects in shared
 * records (s_commands, s_drawn, s_deleted), which a test clears before a step whose effects it
 * wants to see alone. A test that plays the owner installs s_hook before it creates the list,
 * since the list may already ask its questions during creation and filling.
 */
#include "tests/win/controls/controls_fixture.h"

#include <filesystem>
#include <fstream>

namespace wd::test {
namespace {

class ListBoxTest : public ControlsTest {
protected:
    // Strings go in after creation through LB_ADDSTRING, so LBS_SORT applies to them. An
    // owner-drawn list without strings is made with no items and filled by the test, because its
    // LPARAM is then the item data itself.
    HWND List(DWORD style, std::vector<const char*> items = {}, int cy = 100) {
        HWND list = Create("ListBox", "", style | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 150, cy, 8);
        for (const char* item : items)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // Lets the first painting happen here, and the clear below drops notifications from setup,
        // so a test starts with an empty command record. Drawing records are not cleared here.
        Pump();
        s_commands.clear();
        return list;
    }
    // Works for lists that hold strings. LB_GETTEXT takes no buffer size, so each text must fit in
    // 255 characters plus the terminator.
    std::vector<std::string> Items(HWND list) {
        std::vector<std::string> out;
        for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char buffer[256];
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }
    // Gives the selected indexes in ascending order, 64 at most. A single-selection list answers
    // LB_GETSELITEMS with LB_ERR (-1), which the max turns into an empty vector.
    std::vector<int> Selected(HWND list) {
        int items[64];
        LRESULT n = SendMessageA(list, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(items));
        return std::vector<int>(items, items + std::max<LRESULT>(0, n));
    }
    // The point is in client coordinates, halfway down the item's row. An item scrolled out of
    // view has a rectangle outside the client area, so scroll it into view before clicking.
    POINT ItemPoint(HWND list, int index) {
        RECT r;
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return POINT{r.left + 10, (r.top + r.bottom) / 2};
    }
    // The modifier keys must be down while the click is handled, as the list reads their state to
    // choose between replacing, extending and toggling. They are released before returning, so
    // they can't leak into the next click.
    void ClickItem(HWND list, int index, bool shift = false, bool control = false) {
        POINT p = ItemPoint(list, index);
        if (shift)
            Display().Key(VK_SHIFT, true);
        if (control)
            Display().Key(VK_CONTROL, true);
        Click(list, p.x, p.y);
        if (control)
            Display().Key(VK_CONTROL, false);
        if (shift)
            Display().Key(VK_SHIFT, false);
        Pump();
    }
};

TEST_F(ListBoxTest, SortedAndUnsortedInsertion) {
    // The order ignores case: a byte-wise sort would also put "Apple" first, but would not be
    // bound to place words of mixed case alphabetically. "cherry" then lands at 3, between
    // "banana" at 2 and "pear".
    HWND sorted = List(LBS_SORT, {"pear", "Apple", "banana", "apple"});
    EXPECT_EQ(Items(sorted), (std::vector<std::string>{"Apple", "apple", "banana", "pear"}));
    EXPECT_EQ(SendMessageA(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("cherry")), 3);
    HWND plain = List(0, {"pear", "Apple"});
    EXPECT_EQ(SendMessageA(plain, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("mid")), 1);
    // Index -1 appends, giving 3 after the three items already there. Index 9 is past the end of a
    // list of four and is refused without adding anything.
    EXPECT_EQ(SendMessageA(plain, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("end")),
              3);
    EXPECT_EQ(SendMessageA(plain, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(Items(plain), (std::vector<std::string>{"pear", "mid", "Apple", "end"}));
    // LB_DELETESTRING returns the number of items left, not the index: four minus one is 3. Item 0
    // is now "mid", hence the text length of 3 checked below.
    EXPECT_EQ(SendMessageA(plain, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageA(plain, LB_DELETESTRING, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(plain, LB_GETTEXTLEN, 0, 0), 3);
    EXPECT_EQ(SendMessageA(plain, LB_GETTEXTLEN, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(plain, LB_SETITEMDATA, 1, 77), TRUE);
    EXPECT_EQ(SendMessageA(plain, LB_GETITEMDATA, 1, 0), 77);
    EXPECT_EQ(SendMessageA(plain, LB_GETITEMDATA, 9, 0), LB_ERR);
    SendMessageA(plain, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, FindStringByPrefixWithWrapAndExactly) {
    HWND list = List(0, {"apple", "Banana", "band", "cherry"});
    // The search begins at the item after start, wraps round and looks at start itself last. From
    // 2, "ban" passes "cherry" and "apple" and finds "Banana" at 1; from 0, "apple" comes all the
    // way back to 0. Start 40, beyond the end, still finds "cherry". An empty or null text matches
    // the first item looked at, so null from 0 gives 1.
    struct Case {
        UINT message;
        int start;
        const char* text;
        LRESULT found;
    } cases[] = {
        {LB_FINDSTRING, -1, "ban", 1},       {LB_FINDSTRING, 1, "ban", 2},
        {LB_FINDSTRING, 2, "ban", 1},        {LB_FINDSTRING, 3, "APP", 0},
        {LB_FINDSTRING, 0, "apple", 0},      {LB_FINDSTRING, -1, "x", LB_ERR},
        {LB_FINDSTRING, 40, "c", 3},         {LB_FINDSTRING, -1, "", 0},
        {LB_FINDSTRINGEXACT, -1, "BAND", 2}, {LB_FINDSTRINGEXACT, -1, "ban", LB_ERR},
        {LB_FINDSTRINGEXACT, 2, "band", 2},  {LB_FINDSTRING, 0, nullptr, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SendMessageA(list, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
            c.found)
            << c.text << " from " << c.start;
    // LB_SELECTSTRING searches by prefix in the same way, but also selects what it finds.
    EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ch")),
              3);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, SingleSelectionByMouseKeysAndMessages) {
    HWND list = List(LBS_NOTIFY, {"a", "b", "c", "d", "e"});
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    ClickItem(list, 2);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    // The focus has to arrive before the selection changes, so the parent hears LBN_SETFOCUS
    // first.
    EXPECT_EQ(CodesFrom(list), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    s_commands.clear();
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
    Key(VK_END);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);
    Key(VK_END); // no move, no notification
    Key(VK_HOME);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    // Four keys were pressed but three moved the selection: Down to 3, End to 4 and Home to 0.
    EXPECT_EQ(CodesFrom(list), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    s_commands.clear();
    // A typed character selects an item that begins with it.
    Type("d");
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
    // Messages change the selection without telling the parent.
    s_commands.clear();
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageA(list, LB_GETSEL, 1, 0), TRUE);
    // LB_SETCURSEL with -1 returns LB_ERR even though it succeeds in clearing the selection, so
    // the next line checks the result separately.
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // Counting selections and setting them one by one belong to multiple-selection lists; a
    // single-selection list refuses both.
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, 1), LB_ERR);
    EXPECT_TRUE(CodesFrom(list).empty());
    // Deleting the selected item clears the selection; deleting one before it moves it.
    SendMessageA(list, LB_SETCURSEL, 3, 0);
    // Removing "a" shifts the selected "d" from index 3 to 2. Deleting index 2 then removes "d"
    // itself, leaving nothing selected.
    SendMessageA(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    SendMessageA(list, LB_DELETESTRING, 2, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    ClickItem(list, 1);
    ClickItem(list, 1, false, false);
    Click(list, ItemPoint(list, 1).x, ItemPoint(list, 1).y, true);
    // The first click of a double click selects; the second tells of the double click.
    std::vector<int> codes = CodesFrom(list);
    // Stops the test before size() - 2 is used as an index, which would wrap to a huge number on a
    // shorter vector. Only the last two codes are compared because the earlier clicks leave codes
    // of their own.
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[codes.size() - 2], LBN_SELCHANGE);
    EXPECT_EQ(codes.back(), LBN_DBLCLK);
}

TEST_F(ListBoxTest, OwnerMayTakeKeysFirst) {
    // The owner's reply to WM_VKEYTOITEM: -1 asks the list for its default handling, -2 says the
    // key is dealt with, and zero or more names the item the key should act from.
    LRESULT answer = -1;
    std::vector<WPARAM> asked;
    s_hook = [&](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message != WM_VKEYTOITEM)
            return false;
        asked.push_back(wParam);
        result = answer;
        return true;
    };
    HWND list = List(LBS_WANTKEYBOARDINPUT, {"a", "b", "c", "d", "e"});
    SetFocus(list);
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    ASSERT_EQ(asked.size(), 1u);
    // The low word carries the key and the high word the caret index before the move, here 1 from
    // LB_SETCURSEL.
    EXPECT_EQ(asked[0], MAKEWPARAM(VK_DOWN, 1));
    answer = -2; // taken: nothing moves
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    answer = 3; // the key acts from item 3
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    s_hook = nullptr;
}

// An owner that leaves WM_VKEYTOITEM to DefWindowProc gets the list box's own key handling.
TEST_F(ListBoxTest, AnOwnerThatDoesNotAnswerKeysLeavesThemToTheList) {
    HWND list = List(LBS_WANTKEYBOARDINPUT, {"a", "b", "c", "d", "e"});
    SetFocus(list);
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    // DefWindowProc answers WM_VKEYTOITEM with -1. An answer of 0 would mean "act from item 0",
    // and Down would end at 1 instead of 3.
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, MultipleSelectionToggles) {
    HWND list = List(LBS_MULTIPLESEL | LBS_NOTIFY, {"a", "b", "c", "d"});
    ClickItem(list, 1);
    ClickItem(list, 3);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    ClickItem(list, 1);
    EXPECT_EQ(Selected(list), (std::vector<int>{3}));
    s_commands.clear();
    Key(VK_DOWN); // the focus moves from the last click, the selection stays
    EXPECT_TRUE(CodesFrom(list).empty()) << "no selection change, no notification";
    EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), 2);
    EXPECT_EQ(Selected(list), (std::vector<int>{3}));
    // Space toggles the item under the caret, which Down has just moved to 2.
    Key(VK_SPACE);
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 2);
    // Index -1 applies the change to the whole list, so the count becomes 4. Clearing item 0
    // leaves 1, 2 and 3, and the reversed range then takes away 2 and 3.
    SendMessageA(list, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 4);
    SendMessageA(list, LB_SETSEL, FALSE, 0);
    SendMessageA(list, LB_SELITEMRANGEEX, 3, 2); // last before first: deselects
    EXPECT_EQ(Selected(list), (std::vector<int>{1}));
    // LB_SETCURSEL is for single-selection lists and fails here.
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndControl) {
    HWND list = List(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e", "f"});
    // A plain click replaces the selection and sets the anchor. Shift then selects from the anchor
    // to the clicked item, 1 to 3, while Control toggles one item and leaves the others: 5 is
    // added, 2 is taken out.
    ClickItem(list, 1);
    ClickItem(list, 3, true);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
    ClickItem(list, 5, false, true);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3, 5}));
    ClickItem(list, 2, false, true);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3, 5}));
    ClickItem(list, 4);
    EXPECT_EQ(Selected(list), (std::vector<int>{4}));
    // With Shift held, Down extends from the anchor at 4 to 5. The plain Up that follows moves the
    // caret back to 4 and reduces the selection to that item.
    Key(VK_DOWN, true);
    EXPECT_EQ(Selected(list), (std::vector<int>{4, 5}));
    Key(VK_UP);
    EXPECT_EQ(Selected(list), (std::vector<int>{4}));
    // Dragging selects from the anchor.
    Display().AdvanceClock(1000);
    POINT from = ItemPoint(list, 0), to = ItemPoint(list, 2);
    Press(list, from.x, from.y);
    MoveTo(list, to.x, to.y);
    Release(list, to.x, to.y);
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2}));
}

TEST_F(ListBoxTest, TopIndexScrollsAndClamps) {
    std::vector<const char*> items;
    static const char* names[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09",
                                  "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"};
    for (const char* n : names)
        items.push_back(n);
    HWND list = List(0, items, 100);
    LRESULT height = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    RECT client;
    GetClientRect(list, &client);
    // Without LBS_NOINTEGRALHEIGHT the list trims its height so that no row is cut off. The sums
    // below rely on this whole number of visible rows.
    EXPECT_EQ(client.bottom % height, 0) << "integral height";
    int visible = static_cast<int>(client.bottom / height);
    EXPECT_EQ(SendMessageA(list, LB_SETTOPINDEX, 5, 0), 0);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 5);
    // The scroll position counts items, not pixels.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 5);
    SendMessageA(list, LB_SETTOPINDEX, 19, 0);
    // The top stops where the last item reaches the bottom row: with 6 visible rows, asking for 19
    // gives 14. Index 20 equals the item count, so it is an error and not clamped.
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 20 - visible);
    EXPECT_EQ(SendMessageA(list, LB_SETTOPINDEX, 20, 0), LB_ERR);
    // Selecting an item scrolls it into view, which brings the top back to 0.
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
    SetFocus(list);
    // The caret starts at 0 and ends at index visible, one row below the window, so the list
    // scrolls by exactly one.
    for (int i = 0; i < visible; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 1);
    // A page moves by one row less than is visible, keeping one row in common: from top 1, 1 +
    // (visible - 1) = visible.
    SendMessageA(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), visible);
    // This window has no border style, so the client height is the full 101 asked for, whatever
    // the row height.
    HWND loose = Create("ListBox", "", LBS_NOINTEGRALHEIGHT, 200, 10, 100, 101, 9);
    GetClientRect(loose, &client);
    EXPECT_EQ(client.bottom, 101);
}

TEST_F(ListBoxTest, HorizontalExtentSetsTheScrollRange) {
    HWND list = Create("ListBox", "", WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10, 100, 80);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a long line of text that does not fit"));
    SendMessageA(list, LB_SETHORIZONTALEXTENT, 400, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 400);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_HORZ, &si);
    // The range runs from 0 to the extent minus one.
    EXPECT_EQ(si.nMax, 399);
    SendMessageA(list, WM_HSCROLL, SB_RIGHT, 0);
    RECT r;
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    RECT client;
    GetClientRect(list, &client);
    // Scrolled fully right, the item's right end meets the client's right edge, so its left goes
    // negative: with a client 100 wide, 100 - 400 = -300.
    EXPECT_EQ(r.left, client.right - 400);
}

TEST_F(ListBoxTest, WithRedrawingOffTheScrollBarCatchesUpWhenItComesBackOn) {
    HWND list = List(LBS_NOTIFY, {"a"});
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < 40; ++i)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_VERT, &si);
    // The range still describes the single item from before redrawing was turned off, index 0 to
    // 0. Turning it on again accounts for all 41 items, so the maximum becomes 40.
    EXPECT_EQ(si.nMax, 0) << "many inserts, no scroll bar work in between";
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    GetScrollInfo(list, SB_VERT, &si);
    EXPECT_EQ(si.nMax, 40);
}

TEST_F(ListBoxTest, OwnerDrawnFixedListAsksItsParent) {
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<COMPAREITEMSTRUCT> compared;
    s_hook = [&](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        if (message == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Copied before the height is filled in, so the record shows what the list sent.
            measured.push_back(*mis);
            mis->itemHeight = 20;
            result = TRUE;
            return true;
        }
        if (message == WM_COMPAREITEM) {
            auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
            compared.push_back(*cis);
            // The reply is the sign of the comparison: -1 sorts the first item before the second,
            // 1 after it, 0 means equal.
            result = cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
            return true;
        }
        return false;
    };
    // Without LBS_HASSTRINGS the list can't compare items itself, so LBS_SORT makes it ask the
    // parent with WM_COMPAREITEM. With a fixed height it measures once, during creation, not once
    // per item.
    HWND list = List(LBS_OWNERDRAWFIXED | LBS_SORT, {}, 200);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(measured[0].CtlID, 8u);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 20);
    for (LPARAM data : {30, 10, 20})
        SendMessageA(list, LB_ADDSTRING, 0, data);
    EXPECT_FALSE(compared.empty());
    EXPECT_EQ(compared[0].hwndItem, list);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), 10);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 2, 0), 30);
    // With no strings stored, the search value is item data too: 20 sits at index 1 of 10, 20, 30.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
    // Drops earlier drawing, so the Pump paints the three new items and nothing else is counted.
    // Item 1 starts at 1 * 20 = 20.
    s_drawn.clear();
    Pump();
    ASSERT_EQ(s_drawn.size(), 3u);
    EXPECT_EQ(s_drawn[1].itemID, 1u);
    EXPECT_EQ(s_drawn[1].itemData, 20u);
    EXPECT_EQ(s_drawn[1].rcItem.top, 20);
    EXPECT_EQ(s_drawn[1].itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    s_drawn.clear();
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    // The selection change is drawn at once, without a Pump. Nothing was selected before, so there
    // is no second request for an item losing its selection.
    ASSERT_EQ(s_drawn.size(), 1u);
    EXPECT_EQ(s_drawn[0].itemID, 1u);
    EXPECT_EQ(s_drawn[0].itemAction, static_cast<UINT>(ODA_SELECT));
    EXPECT_TRUE(s_drawn[0].itemState & ODS_SELECTED);
    // Items go with WM_DELETEITEM: one, then the rest (last first), then none on destroy.
    SendMessageA(list, LB_DELETESTRING, 0, 0);
    ASSERT_EQ(s_deleted.size(), 1u);
    EXPECT_EQ(s_deleted[0].itemData, 10u);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    ASSERT_EQ(s_deleted.size(), 3u);
    // The reset goes from the end: of the remaining 20 and 30, item 30 is reported first.
    EXPECT_EQ(s_deleted[1].itemData, 30u);
    EXPECT_EQ(s_deleted[2].itemData, 20u);
    SendMessageA(list, LB_ADDSTRING, 0, 5);
    // The item with data 5 was added after the reset and is still in the list, so destroying the
    // window reports it as the fourth deletion.
    DestroyWindow(list);
    ASSERT_EQ(s_deleted.size(), 4u);
    EXPECT_EQ(s_deleted[3].itemData, 5u);
    s_hook = nullptr;
}

TEST_F(ListBoxTest, OwnerDrawnChangesComeAsSelectAndFocusActions) {
    HWND list = List(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, {"a", "b", "c"});
    Pump();
    struct Drawn {
        UINT item;
        UINT action;
        bool selected;
        bool focus;
        bool operator==(const Drawn&) const = default;
    };
    // Reduces the records to the compared fields and empties them, so each call returns the
    // requests made since the last one. A call whose result is ignored, as just below, simply
    // throws the initial painting away.
    auto drawn = [] {
        std::vector<Drawn> out;
        for (const DRAWITEMSTRUCT& d : s_drawn)
            out.push_back(
                {d.itemID, d.itemAction, (d.itemState & ODS_SELECTED) != 0, (d.itemState & ODS_FOCUS) != 0});
        s_drawn.clear();
        return out;
    };
    drawn();
    SetFocus(list);
    Pump();
    // The caret rests on item 0 though nothing is selected, so the focus is drawn there.
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{0, ODA_FOCUS, false, true}}));
    ClickItem(list, 2);
    // The clicked item is drawn selected first; after that the focus is taken off item 0 and put
    // on item 2.
    EXPECT_EQ(drawn(),
              (std::vector<Drawn>{
                  {2, ODA_SELECT, true, false}, {0, ODA_FOCUS, false, false}, {2, ODA_FOCUS, true, true}}));
    Key(VK_UP);
    // The focus leaves item 2 before it is drawn unselected, and comes back to item 1 after.
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{2, ODA_FOCUS, false, false},
                                           {2, ODA_SELECT, false, false},
                                           {2, ODA_FOCUS, false, true},
                                           {1, ODA_SELECT, true, false},
                                           {2, ODA_FOCUS, false, false},
                                           {1, ODA_FOCUS, true, true}}));
    InvalidateRect(list, nullptr, TRUE);
    Pump();
    // A full repaint draws each item whole, in order, without the focus state. The item with the
    // caret gets a further ODA_FOCUS request straight after its own drawing, before the next item.
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{0, ODA_DRAWENTIRE, false, false},
                                           {1, ODA_DRAWENTIRE, true, false},
                                           {1, ODA_FOCUS, true, true},
                                           {2, ODA_DRAWENTIRE, false, false}}));
    // Losing the focus leaves the selection alone: item 1 is redrawn still selected, without the
    // focus.
    SetFocus(nullptr);
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{1, ODA_FOCUS, true, false}}));
}

TEST_F(ListBoxTest, OwnerDrawnVariableHeights) {
    s_hook = [](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        if (message != WM_MEASUREITEM)
            return false;
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Heights grow with the index, 10, 20 and 30, so a wrong offset shows up. Item 2 must
        // start at 10 + 20 = 30 and end at 60.
        mis->itemHeight = static_cast<UINT>(10 + 10 * mis->itemID);
        result = TRUE;
        return true;
    };
    HWND list = List(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, {"a", "b", "c"}, 200);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c"}));
    RECT r;
    SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.bottom, 60);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 1, 0), 20);
    // y 25 lies in item 1, which covers 10 to 30. y 150 is below the last item, so the low word
    // names the nearest item, 2, and the high word is 1 to say the point hit none.
    EXPECT_EQ(LOWORD(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 25))), 1);
    EXPECT_EQ(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 150)), MAKELONG(2, 1));
    s_hook = nullptr;
}

TEST_F(ListBoxTest, DirListsFilesAndFolders) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    fs::path folder = fs::temp_directory_path() / ("wd_lbdir_" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub");
    // The stream is a temporary that closes at the end of the statement, so each file is on disk
    // before the list looks for it.
    for (const char* name : {"b.txt", "a.txt", "c.dat", ".hidden.txt"})
        std::ofstream(folder / name) << "x";
    HWND list = List(LBS_SORT);
    std::string files = (folder / "*.txt").string();
    // LB_DIR returns the index of the last name added, 1 for two files, not a count. "c.dat" fails
    // the pattern, and ".hidden.txt" is left out although it matches, as DDL_HIDDEN is not given.
    EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(files.c_str())), 1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a.txt", "b.txt"}));
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    std::string all = (folder / "*").string();
    // DDL_EXCLUSIVE leaves out ordinary files, and folder names come in square brackets. The test
    // looks for single names instead of comparing the whole list, so other folder entries don't
    // matter.
    SendMessageA(list, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>(all.c_str()));
    std::vector<std::string> dirs = Items(list);
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), "[sub]"), dirs.end());
    EXPECT_EQ(std::find(dirs.begin(), dirs.end(), "a.txt"), dirs.end());
    std::string missing = (folder / "none" / "*.txt").string();
    // A pattern inside a folder that doesn't exist gives LB_ERR.
    EXPECT_EQ(SendMessageA(list, LB_DIR, 0, reinterpret_cast<LPARAM>(missing.c_str())), LB_ERR);
    fs::remove_all(folder);
}

} // namespace
} // namespace wd::test
