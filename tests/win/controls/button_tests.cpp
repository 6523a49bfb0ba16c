/*
 * Drives the "Button" window class with simulated input and direct messages, then checks two
 * things: the state the control reports back, and the notifications its parent received. The
 * fixture's helpers convert client coordinates, feed the headless display and pump the queue, so
 * results can be read as soon as a helper returns. The parent's log is static and keeps growing
 * through a test, so it has to be emptied before counting codes that earlier steps could have
 * added to.
 */
#include "tests/win/controls/controls_fixture.h"

namespace wd::test {
namespace {

using ButtonTest = ControlsTest;

// The non-automatic styles report clicks but keep their check state at 0, because changing it is
// left to the parent. BS_AUTO3STATE goes 0, 1, 2, 0, so three clicks take it once round its cycle.
// An automatic radio button stays checked however often it is clicked.
TEST_F(ButtonTest, ClicksMoveCheckStatesByKind) {
    struct Case {
        DWORD style;
        std::vector<LRESULT> checks; // after each of three clicks
    } cases[] = {
        {BS_PUSHBUTTON, {0, 0, 0}},
        {BS_CHECKBOX, {0, 0, 0}}, // not automatic: the parent checks it
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_3STATE, {0, 0, 0}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_RADIOBUTTON, {0, 0, 0}},
        {BS_AUTORADIOBUTTON, {BST_CHECKED, BST_CHECKED, BST_CHECKED}},
    };
    for (const Case& c : cases) {
        HWND button = Create("Button", "Go", c.style | WS_TABSTOP, 10, 10, 100, 24, 7);
        Pump();
        // The id check below reads the front of the whole log, so entries from the previous row's
        // button must be gone.
        s_commands.clear();
        for (size_t i = 0; i < c.checks.size(); ++i) {
            // Click advances the clock first, so the three clicks stay single clicks.
            Click(button, 20, 12);
            EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), c.checks[i])
                << "style " << c.style << " click " << i;
        }
        // Without BS_NOTIFY there are no focus or highlight codes, although the first click does
        // move the focus.
        EXPECT_EQ(CodesFrom(button), (std::vector<int>{BN_CLICKED, BN_CLICKED, BN_CLICKED})) << c.style;
        EXPECT_EQ(s_commands.front().id, 7);
        EXPECT_EQ(GetFocus(), button);
        DestroyWindow(button);
    }
}

// The press captures the mouse, so the button still sees the pointer at (200, 200), far outside
// its 100 by 24 area. It drops the pushed look there, and the release neither toggles the box nor
// notifies, but still has to give up the capture.
TEST_F(ButtonTest, ReleaseOutsideDoesNotClick) {
    HWND button = Create("Button", "Go", BS_AUTOCHECKBOX, 10, 10, 100, 24);
    Press(button, 10, 10);
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    MoveTo(button, 200, 200);
    EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Release(button, 200, 200);
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(CodesFrom(button).empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, SpaceKeyClicksOnRelease) {
    HWND button = Create("Button", "Go", BS_AUTOCHECKBOX, 10, 10, 100, 24);
    SetFocus(button);
    Display().Key(VK_SPACE, true);
    Pump();
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(CodesFrom(button).empty());
    Display().Key(VK_SPACE, false);
    Pump();
    EXPECT_EQ(CodesFrom(button), std::vector<int>{BN_CLICKED});
    // This compares the whole state instead of masking a bit, so it also proves that BST_PUSHED is
    // gone after the key comes up.
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);
}

// WS_GROUP starts a group that runs up to the next control with that style: A, B and C form one
// group and D begins another.
TEST_F(ButtonTest, AutoRadioButtonsClearTheirGroupOnly) {
    HWND a = Create("Button", "A", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 10, 80, 20, 1);
    HWND b = Create("Button", "B", BS_AUTORADIOBUTTON, 10, 30, 80, 20, 2);
    HWND c = Create("Button", "C", BS_AUTORADIOBUTTON, 10, 50, 80, 20, 3);
    HWND d = Create("Button", "D", BS_AUTORADIOBUTTON | WS_GROUP, 10, 70, 80, 20, 4);
    // BM_SETCHECK is used to set up both groups because it sends no BN_CLICKED. D's check is there
    // to show that a click in the first group does not reach it.
    SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(d, BM_SETCHECK, BST_CHECKED, 0);
    Click(c, 5, 5);
    EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(d, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The checked radio button is the group's tab stop.
    EXPECT_FALSE(GetWindowLongA(a, GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP);
    SendMessageA(b, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // One code, from BM_CLICK: B also took part in the click on C as a group member, but that sent
    // no notification in its name.
    EXPECT_EQ(CodesFrom(b), std::vector<int>{BN_CLICKED});
}

TEST_F(ButtonTest, DialogCodesAndDefaultStyle) {
    struct Case {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const Case& c : cases) {
        HWND button = Create("Button", "x", c.style, 0, 0, 50, 20);
        EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(button);
    }
    HWND button = Create("Button", "OK", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 50, 20);
    // BM_SETSTYLE replaces the type bits and must leave the window style bits alone, so the mask
    // below includes WS_TABSTOP and WS_CHILD as well as BS_TYPEMASK.
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & (BS_TYPEMASK | WS_TABSTOP | WS_CHILD),
              BS_DEFPUSHBUTTON | WS_TABSTOP | WS_CHILD);
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

// The stored value depends on the kind: BST_INDETERMINATE (2) becomes BST_CHECKED (1) on a
// two-state box, stays 2 on a three-state one, and a push button ignores BM_SETCHECK and keeps 0.
TEST_F(ButtonTest, CheckValuesAreKeptInRange) {
    HWND two = Create("Button", "x", BS_CHECKBOX, 0, 0, 50, 20, 1);
    HWND three = Create("Button", "y", BS_3STATE, 0, 20, 50, 20, 2);
    HWND push = Create("Button", "z", BS_PUSHBUTTON, 0, 40, 50, 20, 3);
    SendMessageA(two, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(two, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(three, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), 0);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentToDraw) {
    HWND button = Create("Button", "", BS_OWNERDRAW, 10, 10, 60, 20, 9);
    Pump();
    ASSERT_FALSE(s_drawn.empty());
    EXPECT_EQ(s_drawn.back().CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(s_drawn.back().CtlID, 9u);
    EXPECT_EQ(s_drawn.back().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(s_drawn.back().hwndItem, button);
    // The rectangle is in the button's client coordinates, so its right edge is the width, 60, and
    // not 70 as it would be in the parent.
    EXPECT_EQ(s_drawn.back().rcItem.right, 60);
    s_drawn.clear();
    Press(button, 5, 5);
    ASSERT_FALSE(s_drawn.empty());
    EXPECT_TRUE(s_drawn.back().itemState & ODS_SELECTED);
    Release(button, 5, 5);
    // The log is not cleared after the press, so a release that failed to redraw would leave the
    // selected entry at the back and fail here.
    EXPECT_FALSE(s_drawn.back().itemState & ODS_SELECTED);
    EXPECT_EQ(CodesFrom(button), std::vector<int>{BN_CLICKED});
}

TEST_F(ButtonTest, NotifyStyleReportsFocusAndHighlight) {
    HWND button = Create("Button", "Go", BS_PUSHBUTTON | BS_NOTIFY, 10, 10, 60, 20);
    Click(button, 5, 5);
    // BS_NOTIFY adds the focus and highlight codes. The highlight ends before BN_CLICKED is sent,
    // so a parent handling the click sees the button already up.
    EXPECT_EQ(CodesFrom(button), (std::vector<int>{BN_SETFOCUS, BN_HILITE, BN_UNHILITE, BN_CLICKED}));
}

TEST_F(ButtonTest, ParentChoosesTheFaceBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // ParentProc asks the hook first. Returning true makes the brush the message's result, and
    // returning false lets other messages take their normal path.
    s_hook = [red](UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != WM_CTLCOLORBTN && message != WM_CTLCOLORSTATIC)
            return false;
        result = reinterpret_cast<LRESULT>(red);
        return true;
    };
    HWND push = Create("Button", "", BS_PUSHBUTTON, 10, 10, 60, 24, 1);
    HWND check = Create("Button", "", BS_CHECKBOX, 10, 40, 60, 24, 2);
    Pump();
    // The captions are empty, so the sampled points show the brush and not a glyph.
    EXPECT_EQ(Pixel(push, 30, 12), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(check, 55, 12), RGB(255, 0, 0));
    // The check box itself stays the window colour.
    EXPECT_EQ(Pixel(check, 6, 12), GetSysColor(COLOR_WINDOW));
    // The hook and both windows go before the brush is deleted, as a later paint would otherwise
    // use a dead handle.
    s_hook = nullptr;
    DestroyWindow(push);
    DestroyWindow(check);
    DeleteObject(red);
}

} // namespace
} // namespace wd::test
