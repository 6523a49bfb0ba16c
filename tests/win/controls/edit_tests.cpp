/*
 * Checks the "Edit" class: typing, caret and selection, lines and wrapping, limits, undo,
 * scrolling, dialog codes and the clipboard. The tests feed keys and mouse input through the
 * fixture or send EM_ messages, then read back the text, the selection as byte offsets, and the
 * EN_ codes logged by the parent. Typed text goes to whichever control has the focus, so with two
 * edits in a test the one created last receives it. The clipboard tests use their own fixture,
 * because clipboard contents outlive a window.
 */
#include "tests/win/controls/controls_fixture.h"

#include <cstring>

namespace wd::test {
namespace {

class EditTest : public ControlsTest {
protected:
    // Gives the new edit the focus, so typing reaches it at once, and then clears the log to drop
    // the focus notifications this caused. Edits made here share the id 5, so tests tell them
    // apart by handle.
    HWND Edit(DWORD style = ES_AUTOHSCROLL, const char* text = "", int cx = 200, int cy = 22) {
        HWND edit = Create("Edit", text, style | WS_TABSTOP, 10, 10, cx, cy, 5, WS_EX_CLIENTEDGE);
        SetFocus(edit);
        Pump();
        s_commands.clear();
        return edit;
    }
    // Reads the selection through the two pointers. The message's return value packs both ends
    // into 16 bits each and could not hold larger offsets.
    std::pair<DWORD, DWORD> Sel(HWND edit) {
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
};

TEST_F(EditTest, TypingNotifiesUpdateThenChange) {
    HWND edit = Edit();
    Type("hi");
    EXPECT_EQ(TextOf(edit), "hi");
    // The pair is sent for each character, with EN_UPDATE ahead of EN_CHANGE.
    EXPECT_EQ(CodesFrom(edit), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{2}, DWORD{2}));
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
}

// Every row starts with the caret at the end. In "shift left selects" it goes from 3 to 1 while
// the anchor stays at 3, giving 1 to 3; typing "X" over that range gives "aX" with the caret at 2.
// Ctrl+Left in "one two" goes from 7 to 4, the start of the last word.
TEST_F(EditTest, KeysEditAndMoveTheSelection) {
    struct Step {
        unsigned vk;
        bool shift;
        bool control;
    };
    struct Case {
        const char* name;
        const char* text;
        std::vector<Step> keys;
        const char* typed; // typed after the keys
        const char* expect;
        DWORD selStart, selEnd;
    } cases[] = {
        {"backspace", "abc", {{VK_BACK, false, false}}, "", "ab", 2, 2},
        {"home then delete", "abc", {{VK_HOME, false, false}, {VK_DELETE, false, false}}, "", "bc", 0, 0},
        {"shift left selects", "abc", {{VK_LEFT, true, false}, {VK_LEFT, true, false}}, "", "abc", 1, 3},
        {"typing replaces selection",
         "abc",
         {{VK_LEFT, true, false}, {VK_LEFT, true, false}},
         "X",
         "aX",
         2,
         2},
        {"left collapses selection",
         "abc",
         {{VK_HOME, true, false}, {VK_LEFT, false, false}},
         "",
         "abc",
         0,
         0},
        {"ctrl left by word", "one two", {{VK_LEFT, false, true}}, "", "one two", 4, 4},
        {"ctrl right by word",
         "one two",
         {{VK_HOME, false, false}, {VK_RIGHT, false, true}},
         "",
         "one two",
         4,
         4},
        {"shift end", "abc", {{VK_HOME, false, false}, {VK_END, true, false}}, "", "abc", 0, 3},
        {"backspace at start", "abc", {{VK_HOME, false, false}, {VK_BACK, false, false}}, "", "abc", 0, 0},
        {"delete at end", "abc", {{VK_DELETE, false, false}}, "", "abc", 3, 3},
    };
    for (const Case& c : cases) {
        HWND edit = Edit(ES_AUTOHSCROLL, c.text);
        // Positions past the end are pulled back to the text length, so this puts the caret last
        // whatever the row's text is.
        SendMessageA(edit, EM_SETSEL, 1000, 1000);
        for (const Step& k : c.keys) {
            if (k.vk == VK_BACK) {
                Display().TypeKey(VK_BACK);
                Pump();
            } else {
                Key(k.vk, k.shift, k.control);
            }
        }
        if (*c.typed)
            Type(c.typed);
        EXPECT_EQ(TextOf(edit), c.expect) << c.name;
        EXPECT_EQ(Sel(edit), std::make_pair(c.selStart, c.selEnd)) << c.name;
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, SetSelFollowsWin32Rules) {
    HWND edit = Edit(ES_AUTOHSCROLL, "abcdef");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{0}, DWORD{6}));
    // A start of -1 removes the selection and leaves the caret at its end, here 6.
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{6}, DWORD{6}));
    SendMessageA(edit, EM_SETSEL, 5, 2); // the caret at 2, the anchor at 5
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{2}, DWORD{5}));
    // Shows which end is the caret: it moves from 2 to 3 while the anchor stays at 5. With the
    // ends swapped the result would be 2 to 6.
    Key(VK_RIGHT, true);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{3}, DWORD{5}));
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELONG(3, 5));
    // The end is cut back to the text length, 6, so the replacement below swaps "cdef" for "XY".
    SendMessageA(edit, EM_SETSEL, 2, 99);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{2}, DWORD{6}));
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(TextOf(edit), "abXY");
    // The replacement notifies like typing does, while the selection changes before it sent
    // nothing.
    EXPECT_EQ(CodesFrom(edit), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditTest, SetTextNotifiesOnlySingleLines) {
    HWND single = Edit(ES_AUTOHSCROLL, "x");
    HWND multi = Edit(ES_MULTILINE, "x", 200, 80);
    // Goes to the multi-line edit, which was created last and has the focus. It also sets the
    // modified flag, so the check below shows that setting the text resets it.
    Type("z");
    SetWindowTextA(single, "one\r\ntwo");
    SetWindowTextA(multi, "one\r\ntwo");
    EXPECT_EQ(CodesFrom(single), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(CodesFrom(multi), (std::vector<int>{EN_UPDATE, EN_CHANGE})); // the typed z only
    EXPECT_EQ(TextOf(single), "one"); // a single line stops at the first line break
    EXPECT_EQ(TextOf(multi), "one\r\ntwo");
    EXPECT_FALSE(SendMessageA(multi, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(Sel(multi), std::make_pair(DWORD{0}, DWORD{0}));
}

TEST_F(EditTest, MultiLineKeepsCrLfLines) {
    HWND edit = Edit(ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, "", 200, 80);
    Type("ab");
    Key(VK_RETURN);
    Type("cd");
    EXPECT_EQ(TextOf(edit), "ab\r\ncd");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 1, 0), 4);
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 4);
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 2, 0), -1);
    // EM_LINELENGTH takes a character position and not a line number: 5 lies inside "cd", whose
    // length is 2.
    EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 5, 0), 2);
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, 5, 0), 1);
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    // The first word of the buffer tells the control how much room there is. The copied line gets
    // no terminator, so the string comparison below relies on the buffer having been zeroed.
    EXPECT_EQ(SendMessageA(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 2);
    EXPECT_STREQ(line, "cd");
    // The line break is one step for the caret and one character for Backspace.
    Key(VK_HOME);
    // Goes from 4 to 2, stepping over both characters of the break.
    Key(VK_LEFT);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{2}, DWORD{2}));
    Key(VK_DOWN);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{6}, DWORD{6}));
    Key(VK_HOME);
    Display().TypeKey(VK_BACK);
    Pump();
    EXPECT_EQ(TextOf(edit), "abcd");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(EditTest, MultiLineWithoutAutoScrollWrapsWords) {
    // Without ES_AUTOHSCROLL the lines wrap at the width, here 80.
    HWND edit = Edit(ES_MULTILINE, "", 80, 200);
    SetWindowTextA(edit, "alpha beta gamma delta epsilon");
    LRESULT lines = SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(lines, 2);
    // Every wrapped line starts on a word.
    for (int i = 1; i < lines; ++i) {
        LRESULT start = SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(i), 0);
        // The character before a wrapped line's start is the space that ended the previous line,
        // so no word was split.
        EXPECT_EQ(TextOf(edit)[static_cast<size_t>(start) - 1], ' ') << i;
    }
}

TEST_F(EditTest, LongParagraphWrapsIntoManyLines) {
    HWND edit = Edit(ES_MULTILINE | WS_VSCROLL, "", 200, 100);
    std::string text;
    // The number is the current length modulo 97, so the words come out as "word0", "word6",
    // "word12" and so on. Their mixed lengths keep the lines from all breaking at the same column.
    while (text.size() < 20000)
        text += "word" + std::to_string(text.size() % 97) + " ";
    SetWindowTextA(edit, text.c_str());
    LRESULT lines = SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(lines, 300);
    // The lines cover the text without gaps.
    LRESULT last = SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
    // The last line's start plus its length must equal the text length, so nothing is lost at the
    // end, including the final space.
    EXPECT_EQ(last + SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(last), 0),
              static_cast<LRESULT>(text.size()));
}

TEST_F(EditTest, ReadOnlyRefusesTypingButNotMessages) {
    std::vector<UINT> colours;
    // Records the colour messages but returns false, so the parent still answers them in its usual
    // way.
    s_hook = [&colours](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC)
            colours.push_back(message);
        return false;
    };
    HWND edit = Edit(ES_AUTOHSCROLL | ES_READONLY, "fixed");
    Pump();
    Type("x");
    Key(VK_DELETE);
    Display().TypeKey(VK_BACK);
    Pump();
    EXPECT_EQ(TextOf(edit), "fixed");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // Read-only blocks the user's input but not the program's, so this replaces the whole text.
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("new"));
    EXPECT_EQ(TextOf(edit), "new");
    ASSERT_FALSE(colours.empty());
    // A read-only edit asks for its colours as a static control does. After EM_SETREADONLY turns
    // it off, the question changes to WM_CTLCOLOREDIT.
    EXPECT_EQ(colours.back(), static_cast<UINT>(WM_CTLCOLORSTATIC));
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    colours.clear();
    UpdateWindow(edit);
    // Forces a full repaint after the log was cleared, so the last colour message reflects the new
    // state.
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), static_cast<UINT>(WM_CTLCOLOREDIT));
    // The hook refers to a local vector and must not outlive the test.
    s_hook = nullptr;
}

TEST_F(EditTest, LimitTruncatesAndReportsMaxText) {
    HWND edit = Edit();
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
    Type("abcd");
    EXPECT_EQ(TextOf(edit), "abc");
    // "abc" fills the limit and the fourth character is refused, so EN_MAXTEXT is the last code
    // after the update pairs.
    EXPECT_EQ(CodesFrom(edit).back(), EN_MAXTEXT);
    // An empty selection frees no room, so at the limit none of "XYZ" is inserted.
    SendMessageA(edit, EM_SETSEL, 1, 1);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XYZ"));
    EXPECT_EQ(TextOf(edit), "abc");
    // Text set from outside is not limited.
    SetWindowTextA(edit, "longer");
    EXPECT_EQ(TextOf(edit), "longer");
}

TEST_F(EditTest, WithoutAutoScrollALineStopsAtTheRightEdge) {
    // No ES_AUTOHSCROLL and a width of 40: typing stops when the next character would not fit, and
    // EN_MAXTEXT reports it even though no length limit was set.
    HWND fixed = Edit(0, "", 40);
    Type("wwwwwwwwwwwwwwwwwwww");
    std::string kept = TextOf(fixed);
    EXPECT_LT(kept.size(), 20u);
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(CodesFrom(fixed).back(), EN_MAXTEXT);
    // Creating this edit moves the focus to it, so the same twenty characters now go here, where
    // the text can scroll.
    HWND scrolling = Edit(ES_AUTOHSCROLL, "", 40);
    Type("wwwwwwwwwwwwwwwwwwww");
    EXPECT_EQ(TextOf(scrolling).size(), 20u);
    EXPECT_GT(SendMessageA(scrolling, EM_GETFIRSTVISIBLELINE, 0, 0), 0); // the first character shown
    Key(VK_HOME);
    EXPECT_EQ(SendMessageA(scrolling, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, PasswordKeepsTheTextAndShowsStars) {
    HWND edit = Edit(ES_AUTOHSCROLL | ES_PASSWORD);
    EXPECT_EQ(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0), '*');
    Type("secret");
    EXPECT_EQ(TextOf(edit), "secret");
    // Stars of equal width: each character moves the caret alike.
    LRESULT one = SendMessageA(edit, EM_POSFROMCHAR, 1, 0);
    LRESULT two = SendMessageA(edit, EM_POSFROMCHAR, 2, 0);
    LRESULT three = SendMessageA(edit, EM_POSFROMCHAR, 3, 0);
    // The two gaps belong to "e" and "c", which would usually differ in a proportional font if the
    // real letters were measured.
    EXPECT_EQ(LOWORD(two) - LOWORD(one), LOWORD(three) - LOWORD(two));
    // A mask character of 0 turns masking off, and the style bit goes with it.
    SendMessageA(edit, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD);
}

TEST_F(EditTest, FocusNotifications) {
    HWND a = Edit();
    HWND b = Edit();
    s_commands.clear();
    // The second edit had the focus from its creation, so this one call makes it report the loss
    // and the first one the gain.
    SetFocus(a);
    EXPECT_EQ(CodesFrom(b), std::vector<int>{EN_KILLFOCUS});
    EXPECT_EQ(CodesFrom(a), std::vector<int>{EN_SETFOCUS});
}

TEST_F(EditTest, MouseSetsCaretSelectsAndDoubleClickTakesAWord) {
    HWND edit = Edit(ES_AUTOHSCROLL, "one two three");
    // Takes the focus away so that the click below has to bring it back.
    SetFocus(nullptr);
    // Asks the control where characters 4 and 8, the starts of "two" and "three", are drawn, so
    // the test does not depend on font widths.
    LRESULT atTwo = SendMessageA(edit, EM_POSFROMCHAR, 4, 0);
    LRESULT atThree = SendMessageA(edit, EM_POSFROMCHAR, 8, 0);
    int y = HIWORD(atTwo) + 4;
    Click(edit, LOWORD(atTwo), y);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{4}, DWORD{4}));
    // Press leaves the clock alone, and this one hits the same point as the click before it.
    // Without the gap it would count as a double click and select the word.
    Display().AdvanceClock(1000);
    Press(edit, LOWORD(atTwo), y);
    MoveTo(edit, LOWORD(atThree), y);
    Release(edit, LOWORD(atThree), y);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{4}, DWORD{8}));
    Display().AdvanceClock(1000);
    Click(edit, LOWORD(atThree) + 3, y);
    Click(edit, LOWORD(atThree) + 3, y, true);
    // The double click lands a little inside "three" and selects that word, from 8 to the end at
    // 13.
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{8}, DWORD{13}));
}

TEST_F(EditTest, UndoSwapsWithTheLastEdit) {
    HWND edit = Edit();
    Type("abc");
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    // Takes back all three characters at once, as they were typed without a break. The EM_UNDO
    // that follows undoes the undo and restores them.
    Type("\x1a"); // Ctrl+Z as the character it types
    EXPECT_EQ(TextOf(edit), "");
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), "abc");
    SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
}

TEST_F(EditTest, MultibyteCharactersAreOneStep) {
    HWND edit = Edit();
    // Offsets count bytes, and the accented letter takes two: the text is 4 bytes long. Two steps
    // left go from 4 to 3 and then to 1, and Delete removes both bytes of the letter.
    Type("a\xC3\xA9z"); // a, e acute, z
    EXPECT_EQ(TextOf(edit), "a\xC3\xA9z");
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{1}, DWORD{1}));
    Key(VK_DELETE);
    EXPECT_EQ(TextOf(edit), "az");
    SendMessageA(edit, EM_SETSEL, 2, 2);
    SetWindowTextA(edit, "\xC3\xA9\xC3\xA9");
    SendMessageA(edit, EM_SETSEL, 1, 3); // inside characters: moved to their starts
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{0}, DWORD{2}));
    char buffer[4];
    // The buffer has room for three bytes and a terminator. A third byte would be half of the
    // second letter, so the copy stops after 2.
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "\xC3\xA9");
}

TEST_F(EditTest, DialogCodes) {
    HWND single = Edit();
    HWND multi = Edit(ES_MULTILINE);
    HWND wantReturn = Edit(ES_MULTILINE | ES_WANTRETURN);
    const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    MSG enter{nullptr, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG tab{nullptr, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    MSG letter{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    auto code = [](HWND h, MSG* m) { return SendMessageA(h, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(m)); };
    EXPECT_EQ(code(single, nullptr), base);
    EXPECT_EQ(code(single, &enter), base);
    // Asked without a message, a multi-line edit claims all keys. Asked about Enter or Tab, it
    // leaves them to the dialog, unless ES_WANTRETURN makes it keep Enter.
    EXPECT_EQ(code(multi, nullptr), base | DLGC_WANTALLKEYS);
    EXPECT_EQ(code(multi, &enter), base);
    EXPECT_EQ(code(multi, &tab), base);
    EXPECT_EQ(code(multi, &letter), base | DLGC_WANTALLKEYS);
    EXPECT_EQ(code(wantReturn, &enter), base | DLGC_WANTALLKEYS);
}

TEST_F(EditTest, ScrollBarFollowsTheFirstVisibleLine) {
    HWND edit = Edit(ES_MULTILINE | WS_VSCROLL, "", 150, 60);
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    // Twenty lines that each end in a break make 21, the last one empty, which is far more than a
    // height of 60 can show.
    SetWindowTextA(edit, text.c_str());
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessageA(edit, EM_LINESCROLL, 0, 5);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 5);
    SendMessageA(edit, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
    SendMessageA(edit, EM_SETSEL, text.size(), text.size());
    // Brings the caret, now at the very end, into view, so the first visible line moves well past
    // 10.
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    EXPECT_GT(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

class EditClipboardTest : public ControlsTest {
protected:
    // The clipboard owns what was put on it until it is emptied; leave nothing for the next test.
    void TearDown() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        // The base class runs last, after the clipboard has been released.
        ControlsTest::TearDown();
    }
};

std::string ClipboardText() {
    std::string text;
    // The marker text keeps a failure to open apart from an empty clipboard, which gives an empty
    // string.
    if (!OpenClipboard(nullptr))
        return "<not open>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // The clipboard owns this memory, so the text is copied while locked and the handle is not
        // freed.
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(const char* text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard needs movable memory, and the extra byte is for the terminator.
    // SetClipboardData hands the block to the system, so it is unlocked first and not freed here.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    strcpy(static_cast<char*>(GlobalLock(data)), text);
    GlobalUnlock(data);
    SetClipboardData(CF_TEXT, data);
    CloseClipboard();
}

TEST_F(EditClipboardTest, CutCopyPasteKeys) {
    HWND edit = Create("Edit", "hello world", ES_AUTOHSCROLL, 10, 10, 200, 22);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, 5);
    Key('C', false, true);
    EXPECT_EQ(ClipboardText(), "hello");
    SendMessageA(edit, EM_SETSEL, 5, 11);
    Key('X', false, true);
    EXPECT_EQ(TextOf(edit), "hello");
    EXPECT_EQ(ClipboardText(), " world");
    // The caret goes to the start, so the cut " world" lands in front of "hello".
    SendMessageA(edit, EM_SETSEL, 0, 0);
    Key(VK_INSERT, true); // Shift+Insert pastes
    EXPECT_EQ(TextOf(edit), " worldhello");
    SetClipboardText("one\r\ntwo");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    Key('V', false, true);
    EXPECT_EQ(TextOf(edit), "one"); // a single line takes the first line only
    // One undo brings back the whole text that the paste had replaced.
    Key('Z', false, true);
    EXPECT_EQ(TextOf(edit), " worldhello");
}

TEST_F(EditClipboardTest, PasswordIsNotCopied) {
    // Filled beforehand so that a refused copy shows as unchanged text; a cut must also leave the
    // edit's own text in place.
    SetClipboardText("kept");
    HWND edit = Create("Edit", "secret", ES_AUTOHSCROLL | ES_PASSWORD, 10, 10, 200, 22);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_COPY, 0, 0);
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(), "kept");
    EXPECT_EQ(TextOf(edit), "secret");
}

TEST_F(EditClipboardTest, MultiLinePasteKeepsLinesAndReadOnlyRefuses) {
    SetClipboardText("a\r\nb");
    HWND multi = Create("Edit", "", ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 200, 80, 1);
    HWND fixed = Create("Edit", "x", ES_READONLY, 10, 100, 200, 22, 2);
    // These messages go straight to each control, so neither edit needs the focus.
    SendMessageA(multi, WM_PASTE, 0, 0);
    SendMessageA(fixed, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(multi), "a\r\nb");
    EXPECT_EQ(SendMessageA(multi, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(TextOf(fixed), "x");
}

} // namespace
} // namespace wd::test
