/*
 * Checks the scroll bar and progress bar controls by sending them messages, clicks and keys and
 * comparing positions, notifications and pixels. The scroll bar tests share a static list which a
 * hook on the parent's messages fills; a test acts on a bar and then compares the codes that
 * arrived, in order. The parent in these tests does not move the bar in reply, so a position
 * changes only where a test sets it. The progress bar sends nothing to its parent here and is
 * judged by its answers and its colours.
 */
#include "tests/win/controls/controls_fixture.h"

namespace wd::test {
namespace {

// Records the WM_VSCROLL and WM_HSCROLL messages the parent gets. The list is static, which lets
// the hook reach it without capturing the fixture, but it also outlives a test and has to be
// cleared in SetUp.
class ScrollBarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        s_scrolls.clear();
        s_hook = [](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (message != WM_VSCROLL && message != WM_HSCROLL)
                return false;
            // The high word carries the thumb position for the thumb codes and is read as a signed
            // 16-bit value; lParam is the handle of the bar that sent the message.
            s_scrolls.push_back({message, LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                                 reinterpret_cast<HWND>(lParam)});
            result = 0;
            return true;
        };
    }
    struct Scroll {
        UINT message;
        WORD code;
        int pos;
        HWND bar;
    };
    std::vector<WORD> Codes() const {
        std::vector<WORD> codes;
        for (const Scroll& s : s_scrolls)
            codes.push_back(s.code);
        return codes;
    }
    static std::vector<Scroll> s_scrolls;
};

std::vector<ScrollBarTest::Scroll> ScrollBarTest::s_scrolls;

TEST_F(ScrollBarTest, RangeAndPositionAreKeptInBounds) {
    HWND bar = Create("ScrollBar", "", SBS_VERT, 10, 10, 17, 200);
    int low = -1, high = -1;
    SendMessageA(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    SendMessageA(bar, SBM_SETRANGE, 10, 50);
    // SBM_SETPOS answers the previous position. The new range of 10 to 50 has already pulled it
    // from 0 up to 10, and the 99 asked for now is cut to 50.
    EXPECT_EQ(SendMessageA(bar, SBM_SETPOS, 99, TRUE), 10);
    EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 50);
    // Without SIF_RANGE the two zeros for the range are ignored and 10 to 50 stays. With a page of
    // 11 the highest position is 50 - 11 + 1 = 40, so the 50 asked for becomes 40.
    SCROLLINFO si{sizeof si, SIF_PAGE | SIF_POS, 0, 0, 11, 50, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 40); // the last page starts at max - page + 1
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
    SetScrollPos(bar, SB_CTL, 5, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_TRUE(GetScrollInfo(bar, SB_CTL, &out));
    EXPECT_EQ(out.nMin, 10);
    EXPECT_EQ(out.nMax, 50);
    EXPECT_EQ(out.nPage, 11u);
}

TEST_F(ScrollBarTest, ClicksTellTheParentWhatWasHit) {
    HWND bar = Create("ScrollBar", "", SBS_VERT, 10, 10, 17, 200);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    SetScrollPos(bar, SB_CTL, 5, TRUE);
    // The bar is 200 pixels high with an arrow at each end, so 5 and 195 hit the arrows. Position
    // 5 of 0 to 10 puts the thumb in the middle, which leaves 25 in the track above it and 175 in
    // the track below.
    struct Case {
        int y;
        WORD code;
    } cases[] = {{5, SB_LINEUP}, {195, SB_LINEDOWN}, {25, SB_PAGEUP}, {175, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        s_scrolls.clear();
        Click(bar, 8, c.y);
        // One click makes two notifications: the action when the button goes down and SB_ENDSCROLL
        // when it is let go.
        EXPECT_EQ(Codes(), (std::vector<WORD>{c.code, SB_ENDSCROLL})) << c.y;
        EXPECT_EQ(s_scrolls.front().message, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(s_scrolls.front().bar, bar);
    }
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5) << "the parent moves the bar, not the click";
    HWND horizontal = Create("ScrollBar", "", SBS_HORZ, 10, 250, 200, 17, 2);
    s_scrolls.clear();
    Click(horizontal, 195, 8);
    ASSERT_FALSE(s_scrolls.empty());
    EXPECT_EQ(s_scrolls.front().message, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(s_scrolls.front().code, SB_LINERIGHT);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeats) {
    HWND bar = Create("ScrollBar", "", SBS_VERT, 10, 10, 17, 200);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    Display().AdvanceClock(1000);
    MoveTo(bar, 8, 195);
    Press(bar, 8, 195);
    // The first line is scrolled by the press itself, before the clock moves on.
    EXPECT_EQ(Codes(), std::vector<WORD>{SB_LINEDOWN});
    // The repeat runs on the display's clock, which is moved by hand, so nothing waits in real
    // time. The queue is pumped after each move to let the repeat arrive.
    for (int i = 0; i < 4; ++i) {
        Display().AdvanceClock(400);
        Pump();
    }
    Release(bar, 8, 195);
    std::vector<WORD> codes = Codes();
    ASSERT_GE(codes.size(), 4u);
    // Each code but the last must be SB_LINEDOWN. The exact number of repeats is left open, so the
    // test does not depend on the delay and rate.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), SB_LINEDOWN), static_cast<long>(codes.size()) - 1);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracks) {
    HWND bar = Create("ScrollBar", "", SBS_HORZ, 10, 10, 217, 17);
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    // Arrows of 17 pixels leave a track of 183; the thumb starts at the left of it.
    Display().AdvanceClock(1000);
    // x = 20 lies just past the 17-pixel arrow and so on the thumb. The move to 120 drags it 100
    // pixels along a track of 183, a little over half; the bounds of 40 and 70 leave room for the
    // thumb's own length. The move to 400 is beyond the 217-pixel bar: it still arrives because
    // the bar holds the capture, and the position stops at 100.
    Press(bar, 20, 8);
    MoveTo(bar, 120, 8);
    MoveTo(bar, 400, 8);
    Release(bar, 400, 8);
    ASSERT_GE(s_scrolls.size(), 4u);
    EXPECT_EQ(s_scrolls[0].code, SB_THUMBTRACK);
    EXPECT_GT(s_scrolls[0].pos, 40);
    EXPECT_LT(s_scrolls[0].pos, 70);
    EXPECT_EQ(s_scrolls[1].code, SB_THUMBTRACK);
    EXPECT_EQ(s_scrolls[1].pos, 100);
    EXPECT_EQ(s_scrolls[2].code, SB_THUMBPOSITION);
    EXPECT_EQ(s_scrolls[2].pos, 100);
    EXPECT_EQ(s_scrolls[3].code, SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, KeysScrollAFocusedBar) {
    HWND bar = Create("ScrollBar", "", SBS_VERT | WS_TABSTOP, 10, 10, 17, 200);
    // With DLGC_WANTARROWS a dialog leaves the arrow keys to the bar instead of moving the focus
    // with them.
    EXPECT_EQ(SendMessageA(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    SetFocus(bar);
    s_scrolls.clear();
    for (unsigned vk : {VK_DOWN, VK_PRIOR, VK_HOME})
        Key(vk);
    EXPECT_EQ(Codes(),
              (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL}));
}

using ProgressTest = ControlsTest;

TEST_F(ProgressTest, MessagesAnswerThePreviousValues) {
    HWND bar = Create(PROGRESS_CLASSA, "", PBS_SMOOTH, 10, 10, 202, 20);
    // The rows run on one bar and each starts from the position the row before left, so their
    // order matters. 30 + 15 gives 45; 500 is cut to 100; the range of 0 to 50 pulls 100 down to
    // 50. A step of 20 from there would be 70, past the end, and comes out at 20. The last row
    // asks for 0 and gets the new minimum of 10.
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        int pos; // afterwards
    } steps[] = {
        {PBM_SETPOS, 30, 0, 0, 30},    {PBM_DELTAPOS, 15, 0, 30, 45},
        {PBM_SETPOS, 500, 0, 45, 100}, {PBM_SETRANGE, 0, MAKELPARAM(0, 50), MAKELONG(0, 100), 50},
        {PBM_SETSTEP, 20, 0, 10, 50},  {PBM_STEPIT, 0, 0, 50, 20}, // past the end it starts over
        {PBM_STEPIT, 0, 0, 20, 40},    {PBM_SETRANGE32, 10, 1000, MAKELONG(0, 50), 40},
        {PBM_SETPOS, 0, 0, 40, 10},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(SendMessageA(bar, s.message, s.wParam, s.lParam), s.answer) << s.message;
        EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), s.pos) << s.message;
    }
    PBRANGE range{};
    // wParam chooses the answer, TRUE for the low end and FALSE for the high one; the structure
    // receives both.
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 10);
    EXPECT_EQ(range.iHigh, 1000);
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 1000);
}

TEST_F(ProgressTest, FillsUpToThePosition) {
    HWND bar = Create(PROGRESS_CLASSA, "", PBS_SMOOTH, 10, 10, 202, 20);
    SendMessageA(bar, PBM_SETPOS, 50, 0);
    Pump();
    // Half of a bar 202 pixels wide ends near x = 101, so 50 is well inside the filled part and
    // 150 well outside it.
    EXPECT_EQ(Pixel(bar, 50, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(bar, 150, 10), GetSysColor(COLOR_3DFACE));
    SendMessageA(bar, PBM_SETBARCOLOR, 0, RGB(0, 128, 0));
    Pump();
    EXPECT_EQ(Pixel(bar, 50, 10), RGB(0, 128, 0));
}

} // namespace
} // namespace wd::test
