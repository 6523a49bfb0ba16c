// The program's button bars: rows and separator rows, the floating palette's caption and close
// box, the checked button of a palette, its drag cursor, and the status bar's panes and progress.
#include "app/bar_base.h"
#include "app/main_tool_bar.h"
#include "app/pane_status_bar.h"
#include "platform/afx/frames/frame_wnd.h"
#include "tests/app/frame_fixture.h"

#include <memory>
#include <vector>

namespace wd::test {
namespace {

constexpr WORD kStripBitmap = 26090; // a strip of four 16 x 15 images

class Bars : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        RegisterTestBitmap(kStripBitmap, 64, 15,
                           [](int x, int) { return x % 16 < 8 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
        m_frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(
            m_frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    }
    void TearDown() override {
        m_frame.reset();
        FrameTest::TearDown();
    }

    std::unique_ptr<CFrameWnd> m_frame;
};

// A palette that records what its clicks selected.
class RecordingBar : public CButtonBar {
public:
    void OnButtonSelected(int nIndex, int nFlag) override {
        m_selected.push_back(nIndex);
        CButtonBar::OnButtonSelected(nIndex, nFlag);
    }
    std::vector<int> m_selected;
};

constexpr UINT B = 100; // a button's command (the row tests number them from it)
constexpr UINT S = ID_SEPARATOR;

struct RowCase {
    const char* name;
    std::vector<UINT> ids;
    int wrap;
    int index;      // the item whose rectangle is checked
    CRect expected; // in the bar's client area (borders 3 each side)
    CSize content;  // the size the buttons take
};

TEST_F(Bars, ButtonsWrapIntoRowsAndARowOfSeparatorsIsAQuarterHigh) {
    // Buttons 23 x 22, separators 8 wide; neighbours overlap by one pixel.
    const RowCase cases[] = {
        {"second row starts under the first", {B, B, B, B}, 2, 2, CRect(3, 25, 26, 47), CSize(45, 44)},
        {"second in a row overlaps the first", {B, B, B, B}, 2, 1, CRect(25, 3, 48, 25), CSize(45, 44)},
        {"separator row is a quarter high", {B, B, S, S, B, B}, 2, 4, CRect(3, 30, 26, 52), CSize(45, 49)},
        {"separator in a row of buttons", {B, S, B}, 3, 1, CRect(25, 3, 33, 25), CSize(52, 22)},
        {"wrap 0 is one row", {B, B, B, S, B}, 0, 4, CRect(76, 3, 99, 25), CSize(96, 22)},
        {"a last row that is not full", {B, B, B}, 2, 2, CRect(3, 25, 26, 47), CSize(45, 44)},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBarBase bar;
        ASSERT_TRUE(bar.Create(m_frame.get(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE800));
        std::vector<UINT> ids = c.ids;
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == B)
                ids[i] = B + static_cast<UINT>(i);
        ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids.data(), static_cast<int>(ids.size()), c.wrap));
        m_frame->RecalcLayout();
        CRect rect;
        bar.GetItemRect(c.index, &rect);
        EXPECT_EQ(rect, c.expected);
        EXPECT_EQ(bar.GetContentSize(), c.content);
        // Docked, the bar is as high as its rows and borders.
        EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cy, c.content.cy + 6);
        CPoint centre = c.expected.CenterPoint();
        EXPECT_EQ(bar.HitTest(centre), c.ids[static_cast<size_t>(c.index)] == S ? -1 : c.index);
        bar.DestroyWindow();
    }
}

TEST_F(Bars, AButtonWithoutBitmapsOfItsOwnCannotBeAddedOrRemoved) {
    CBarBase bar;
    RecordingBar palette;
    for (CBarBase* pBar : {&bar, static_cast<CBarBase*>(&palette)}) {
        ASSERT_TRUE(pBar->Create(m_frame.get(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE800));
        const UINT ids[] = {101, 102};
        ASSERT_TRUE(pBar->SetButtons(kStripBitmap, ids, 2, 0));
        EXPECT_FALSE(pBar->AddButton(103, kStripBitmap));
        EXPECT_FALSE(pBar->RemoveLastButton());
        EXPECT_EQ(pBar->GetCount(), 2);
        pBar->DestroyWindow();
    }
    // The palette knows no command of a button it refused.
    palette.FindButton(103);
    EXPECT_TRUE(palette.m_selected.empty());
}

// Buttons of one strip take its images in turn, separators none; a bar of bitmaps of its own
// frees them when it goes.
TEST_F(Bars, StripButtonsTakeTheImagesInTurnAndOwnBitmapsGoWithTheBar) {
    CBarBase bar;
    ASSERT_TRUE(bar.Create(m_frame.get(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE800));
    const UINT ids[] = {101, S, 102, 103};
    ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 4, 0));
    const int images[] = {0, -1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        UINT nID = 0, nStyle = 0;
        int iImage = -1;
        bar.GetButtonInfo(i, nID, nStyle, iImage);
        if (images[i] >= 0) {
            EXPECT_EQ(iImage, images[i]) << "button " << i;
        }
    }
    bar.DestroyWindow();

    struct OwnBitmapsBar : RecordingBar {
        using CBarBase::ButtonBitmap;
    };
    HBITMAP hOwn = nullptr;
    {
        OwnBitmapsBar palette;
        ASSERT_TRUE(palette.CreateBar(m_frame.get(), 100, 80, FALSE, FALSE));
        const UINT bitmaps[] = {kStripBitmap, kStripBitmap};
        ASSERT_TRUE(palette.SetButtonsWithBitmaps(bitmaps, ids, 2, 0));
        hOwn = palette.ButtonBitmap(kStripBitmap);
        ASSERT_NE(::GetObjectType(hOwn), 0u);
        palette.DestroyWindow();
    }
    EXPECT_EQ(::GetObjectType(hOwn), 0u);
}

TEST_F(Bars, AFloatingPaletteFitsItsButtonsAndMovesByItsCaption) {
    RecordingBar bar;
    ASSERT_TRUE(bar.CreateBar(m_frame.get(), 100, 80, FALSE, FALSE));
    const UINT ids[] = {101, 102, 103, 104};
    ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 4, 2));
    bar.ShowWindow(SW_SHOWNA);
    CRect client;
    bar.GetClientRect(&client);
    // Two rows of two, the caption strip and the borders.
    EXPECT_EQ(client.Size(), CSize(45 + 6, 44 + 10 + 3));
    EXPECT_TRUE(m_frame->m_listControlBars.IsEmpty()); // the frame's layout leaves a palette alone
    // A raised border: light on the left, dark on the right.
    const int y = client.bottom - 2;
    EXPECT_EQ(PixelAt(bar.m_hWnd, 0, y), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(bar.m_hWnd, client.right - 1, y), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(bar.m_hWnd, client.Width() / 2, client.bottom - 1), ::GetSysColor(COLOR_BTNSHADOW))
        << "the dark bottom edge is the client area's last row";
    EXPECT_EQ(PixelAt(bar.m_hWnd, client.Width() / 2, CBarBase2::kCaptionHeight),
              ::GetSysColor(COLOR_WINDOWFRAME))
        << "a line under the caption strip";
    // Each button shows its image: the black half of the strip's picture.
    bar.Invalidate();
    bar.UpdateWindow();
    for (int i = 0; i < 4; ++i) {
        CRect rect;
        bar.GetItemRect(i, &rect);
        int nBlack = 0;
        for (int py = rect.top; py < rect.bottom; ++py)
            for (int px = rect.left; px < rect.right; ++px)
                nBlack += PixelAt(bar.m_hWnd, px, py) == RGB(0, 0, 0);
        EXPECT_GE(nBlack, 8 * 15) << i;
    }

    CRect before, after;
    bar.GetWindowRect(&before);
    Press(bar.m_hWnd, 30, 3);
    EXPECT_EQ(CWnd::GetCapture(), &bar);
    MoveTo(bar.m_hWnd, 50, 20);
    Release(bar.m_hWnd, 70, 28);
    bar.GetWindowRect(&after);
    // The press point ends one pixel left of and above the release point.
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CSize(40 - 1, 25 - 1));
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(bar.m_selected.empty());
    // The move is over: a click on a disabled button afterwards moves nothing.
    bar.SetButtonStyle(0, bar.GetButtonStyle(0) | TBBS_DISABLED);
    CRect button;
    bar.GetItemRect(0, &button);
    Press(bar.m_hWnd, button.CenterPoint().x, button.CenterPoint().y);
    Release(bar.m_hWnd, button.CenterPoint().x + 5, button.CenterPoint().y);
    CRect still;
    bar.GetWindowRect(&still);
    EXPECT_EQ(still, after);
}

TEST_F(Bars, APaletteOfAWindowClassNobodyRegisteredIsNotMade) {
    CBarBase2 bar;
    EXPECT_FALSE(bar.Create(m_frame.get(), 100, 80, "WdNoSuchBarClass"));
    EXPECT_EQ(bar.m_hWnd, nullptr);
    CBarBase docked;
    EXPECT_FALSE(docked.Create(m_frame.get(), WS_CHILD | CBRS_ALIGN_TOP, 0xE800, "WdNoSuchBarClass"));
    EXPECT_EQ(docked.m_hWnd, nullptr);
}

TEST_F(Bars, TheCloseBoxLooksPressedWhileTheMouseIsInItAndClosesOnlyWhenReleasedThere) {
    auto* bar = new RecordingBar; // a popup that closes is destroyed; the test keeps the object
    std::unique_ptr<RecordingBar> owner(bar);
    ASSERT_TRUE(bar->CreateBar(m_frame.get(), 100, 80, FALSE, FALSE));
    const UINT ids[] = {101, 102};
    ASSERT_TRUE(bar->SetButtons(kStripBitmap, ids, 2, 0));
    bar->ShowWindow(SW_SHOWNA);
    Pump();
    const COLORREF pressed = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF idle = ::GetSysColor(COLOR_INACTIVEBORDER);
    EXPECT_EQ(PixelAt(bar->m_hWnd, 1, 1), idle);
    Press(bar->m_hWnd, 5, 3);
    EXPECT_EQ(PixelAt(bar->m_hWnd, 1, 1), pressed);
    MoveTo(bar->m_hWnd, 30, 3);
    EXPECT_EQ(PixelAt(bar->m_hWnd, 1, 1), idle);
    Release(bar->m_hWnd, 30, 3);
    EXPECT_TRUE(bar->IsWindow()) << "released outside the box";
    MoveTo(bar->m_hWnd, 5, 3);
    EXPECT_EQ(PixelAt(bar->m_hWnd, 1, 1), idle) << "the press ended with the release";
    Press(bar->m_hWnd, 5, 3);
    Release(bar->m_hWnd, 8, 5);
    EXPECT_FALSE(::IsWindow(bar->m_hWnd));
}

struct CheckCase {
    const char* name;
    BOOL toggle;
    int checked;   // before the click
    int press;     // the button pressed
    int releaseOn; // the button the mouse is released over (-1: outside the bar)
    std::vector<int> selected;
    int checkedAfter;
};

TEST_F(Bars, ClickingTheCheckedButtonSelectsTheFirstOnlyWithTheToggleFlag) {
    const CheckCase cases[] = {
        {"toggle: the checked button selects the first", TRUE, 2, 2, 2, {0}, 0},
        {"no toggle: the checked button selects nothing", FALSE, 2, 2, 2, {}, 2},
        {"another button is selected", FALSE, 2, 1, 1, {1}, 1},
        {"another button with toggle", TRUE, 2, 3, 3, {3}, 3},
        {"released over another button", FALSE, 2, 1, 3, {}, 2},
        {"released outside the bar", TRUE, 2, 2, -1, {}, 2},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBar bar;
        ASSERT_TRUE(bar.CreateBar(m_frame.get(), 100, 80, c.toggle, FALSE));
        const UINT ids[] = {101, 102, 103, 104};
        ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 4, 0));
        bar.ShowWindow(SW_SHOWNA);
        bar.SetCheckedButton(c.checked);
        auto centre = [&](int index) {
            CRect rect;
            bar.GetItemRect(index, &rect);
            return rect.CenterPoint();
        };
        CPoint down = centre(c.press);
        CPoint up = c.releaseOn < 0 ? CPoint(-30, -30) : centre(c.releaseOn);
        Press(bar.m_hWnd, down.x, down.y);
        EXPECT_TRUE(bar.GetButtonStyle(c.press) & TBBS_PRESSED);
        Release(bar.m_hWnd, up.x, up.y);
        EXPECT_EQ(bar.m_selected, c.selected);
        EXPECT_EQ(bar.GetCheckedButton(), c.checkedAfter);
        EXPECT_FALSE(bar.GetButtonStyle(c.press) & TBBS_PRESSED);
        EXPECT_EQ(bar.GetPressedButton(), -1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((bar.GetButtonStyle(i) & TBBS_CHECKED) != 0, i == c.checkedAfter) << "button " << i;
        bar.DestroyWindow();
    }
}

// A press whose mouse was taken away ends at the next move without a selection; the checked
// button stays checked, also when it was the one pressed.
TEST_F(Bars, APressThatLosesTheMouseEndsWithoutASelectionAndKeepsTheCheck) {
    for (const int nPress : {2, 1}) {
        SCOPED_TRACE(nPress);
        RecordingBar bar;
        ASSERT_TRUE(bar.CreateBar(m_frame.get(), 100, 80, FALSE, FALSE));
        const UINT ids[] = {101, 102, 103, 104};
        ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 4, 0));
        bar.ShowWindow(SW_SHOWNA);
        bar.SetCheckedButton(2);
        CRect rect;
        bar.GetItemRect(nPress, &rect);
        const CPoint centre = rect.CenterPoint();
        Press(bar.m_hWnd, centre.x, centre.y);
        ::ReleaseCapture();
        MoveTo(bar.m_hWnd, centre.x + 1, centre.y);
        EXPECT_EQ(bar.GetPressedButton(), -1);
        EXPECT_FALSE(bar.GetButtonStyle(nPress) & TBBS_PRESSED);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((bar.GetButtonStyle(i) & TBBS_CHECKED) != 0, i == 2) << "button " << i;
        Release(bar.m_hWnd, centre.x + 1, centre.y);
        EXPECT_TRUE(bar.m_selected.empty());
        bar.DestroyWindow();
    }
}

TEST_F(Bars, UncheckingLeavesNoButtonCheckedAndFindButtonSelectsByCommand) {
    RecordingBar bar;
    ASSERT_TRUE(bar.CreateBar(m_frame.get(), 100, 80, FALSE, FALSE));
    const UINT ids[] = {101, 0, 103, 103};
    ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 4, 0));
    bar.SetCheckedButton(2);
    EXPECT_EQ(bar.GetCheckedCommand(), 103);
    bar.SetCheckedButton(4);
    EXPECT_EQ(bar.GetCheckedCommand(), -1) << "past the last button";
    bar.SetCheckedButton(-1);
    EXPECT_EQ(bar.GetCheckedCommand(), -1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(bar.GetButtonStyle(i) & TBBS_CHECKED);
    bar.FindButton(103);
    bar.FindButton(999);
    EXPECT_EQ(bar.m_selected, std::vector<int>{2});
    bar.EnableButton(0, FALSE);
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    bar.EnableButton(7, FALSE); // outside the buttons: ignored
    CRect rect;
    bar.GetItemRect(0, &rect);
    Click(bar.m_hWnd, rect.CenterPoint().x, rect.CenterPoint().y);
    EXPECT_EQ(bar.m_selected, std::vector<int>{2}) << "a disabled button does not press";
}

TEST_F(Bars, DraggingAButtonOutOfItsDragRectangleShowsTheDragCursorUntilTheRelease) {
    RecordingBar bar;
    ASSERT_TRUE(bar.CreateBar(m_frame.get(), 100, 80, FALSE, TRUE));
    const UINT ids[] = {101, 102, 103};
    ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 3, 0));
    bar.ShowWindow(SW_SHOWNA);
    bar.SetCheckedButton(0);
    CRect rect;
    bar.GetItemRect(1, &rect);
    CPoint down = rect.CenterPoint();
    Press(bar.m_hWnd, down.x, down.y);
    // Within twice the frame size of the press point nothing is dragged yet.
    MoveTo(bar.m_hWnd, down.x + 1, down.y);
    EXPECT_FALSE(bar.IsDragging());
    MoveTo(bar.m_hWnd, down.x + 60, down.y + 40);
    ASSERT_TRUE(bar.IsDragging());
    EXPECT_NE(bar.GetDragCursor(), nullptr);
    EXPECT_EQ(::GetCursor(), bar.GetDragCursor());
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_CHECKED) << "the checked button looks unchecked";
    EXPECT_TRUE(bar.GetButtonStyle(1) & TBBS_CHECKED) << "the dragged one looks checked";
    EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_PRESSED) << "and no longer pressed";
    Release(bar.m_hWnd, down.x + 60, down.y + 40);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(bar.GetDragCursor(), nullptr);
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_CHECKED);
    EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_CHECKED);
    EXPECT_TRUE(bar.m_selected.empty()) << "released away from the button";
    // A drag that loses the mouse ends there, and the checked button shows checked again.
    Press(bar.m_hWnd, down.x, down.y);
    MoveTo(bar.m_hWnd, down.x + 60, down.y + 40);
    ASSERT_TRUE(bar.IsDragging());
    ::ReleaseCapture();
    MoveTo(bar.m_hWnd, down.x + 1, down.y); // (over the bar, which no longer has the mouse)
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_CHECKED);
}

TEST_F(Bars, TheDragCursorHangsTheButtonsBlackPixelsFromTheArrow) {
    // A 16 x 15 picture with black on its diagonal (in a larger bitmap), and an arrow with a grey
    // tip and a white rest.
    constexpr WORD kImage = 26091, kArrow = 26092;
    RegisterTestBitmap(kImage, 17, 16, [](int x, int y) {
        if (x >= 16 || y >= 15)
            return RGB(0, 0, 0); // outside the 16 x 15 the picture takes
        return x == y ? RGB(0, 0, 0) : RGB(200, 40, 40);
    });
    RegisterTestBitmap(kArrow, 16, 24, [](int x, int y) {
        if (x >= 12 || y >= 20)
            return RGB(0, 0, 0); // outside the 12 x 20 the cursor takes
        return x <= y / 2 ? RGB(128, 128, 128) : RGB(255, 255, 255);
    });
    HBITMAP hImage = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(kImage));
    HBITMAP hArrow = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(kArrow));
    DragCursorMasks masks = BuildDragCursorMasks(hImage, 16, 15, hArrow);
    ASSERT_EQ(masks.cx, ::GetSystemMetrics(SM_CXCURSOR));
    ASSERT_EQ(masks.cy, ::GetSystemMetrics(SM_CYCURSOR));
    for (BYTE b : masks.xorMask)
        ASSERT_EQ(b, 0);
    // The picture's top-left corner sits at (12 - 16 / 3, 20 - 15 / 3) = (7, 15).
    for (int y = 0; y < masks.cy; ++y)
        for (int x = 0; x < masks.cx; ++x) {
            bool arrow = x < 12 && y < 20 && x <= y / 2;
            bool picture = x - 7 >= 0 && x - 7 < 16 && y - 15 >= 0 && y - 15 < 15 && x - 7 == y - 15;
            ASSERT_EQ(masks.IsBlack(x, y), arrow || picture) << "at " << x << ", " << y;
        }
    ::DeleteObject(hImage);
    ::DeleteObject(hArrow);
}

// A frame that keeps the prompts its bars ask it to show.
class CPromptFrame : public CFrameWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETMESSAGESTRING)
            m_prompts.push_back(static_cast<UINT>(wParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> m_prompts;
};

TEST_F(Bars, ButtonsWithBitmapsOfTheirOwnGrowAndShrinkKeepingAFullRowFull) {
    RecordingBar bar;
    ASSERT_TRUE(bar.CreateBar(m_frame.get(), 100, 80, FALSE, FALSE));
    const UINT ids[] = {201, 202, 203};
    const UINT bitmaps[] = {kStripBitmap, 0x10000 | kStripBitmap, 29999};
    ASSERT_TRUE(bar.SetButtonsWithBitmaps(bitmaps, ids, 3, 0));
    EXPECT_TRUE(bar.HasButtonBitmaps());
    EXPECT_EQ(bar.GetWrap(), 3);
    EXPECT_EQ(bar.GetButtonBitmap(1), kStripBitmap) << "the low 16 bits";
    EXPECT_EQ(bar.GetButtonBitmap(3), 0u);
    ASSERT_TRUE(bar.AddButton(204, kStripBitmap));
    EXPECT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetWrap(), 4) << "a bar of one row stays one row";
    bar.FindButton(204);
    EXPECT_EQ(bar.m_selected, std::vector<int>{3});
    ASSERT_TRUE(bar.RemoveLastButton());
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetWrap(), 3);
    EXPECT_EQ(bar.GetCheckedButton(), -1) << "the removed button was the checked one";
    EXPECT_EQ(bar.GetButtonBitmap(1), kStripBitmap) << "the buttons left keep their bitmaps";
    // Two rows of two stay rows of two.
    const UINT four[] = {201, 202, 203, 204};
    const UINT fourBitmaps[] = {kStripBitmap, kStripBitmap, kStripBitmap, kStripBitmap};
    ASSERT_TRUE(bar.SetButtonsWithBitmaps(fourBitmaps, four, 4, 2));
    ASSERT_TRUE(bar.AddButton(205, kStripBitmap));
    EXPECT_EQ(bar.GetWrap(), 2);
    EXPECT_EQ(bar.GetContentSize().cy, 3 * 22);
    // Sizes with wrap 0 put every button in one row.
    bar.SetSizes(30, 20, 16, 15, 0);
    EXPECT_EQ(bar.GetWrap(), 5);
    CRect rect;
    bar.GetItemRect(5, &rect);
    EXPECT_TRUE(rect.IsRectEmpty()) << "past the last button";
    bar.GetItemRect(1, &rect);
    EXPECT_EQ(rect, CRect(3 + 29, 10, 3 + 29 + 30, 30)) << "below the caption strip";
    // Borders: -1 keeps a value, the palette's top border has the caption strip on it.
    bar.SetBorders(-1, 2, -1, -1);
    bar.GetItemRect(0, &rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(3, 9));
    bar.SetBorders(5, -1, -1, -1);
    bar.GetItemRect(0, &rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(5, 9));
}

TEST_F(Bars, AnUndockedBarIsAsWideAsItsButtonsAndADockedOneSpansItsFrame) {
    CBarBase bar;
    ASSERT_TRUE(bar.Create(m_frame.get(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE800));
    const UINT ids[] = {101, 102, 103};
    ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 3, 0));
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cx, bar.GetContentSize().cx + 6);
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cx, client.Width());
    // Docked upright, it spans the frame's height and is as wide as its buttons.
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, FALSE).cx, bar.GetContentSize().cx + 6);
    // A border given as -1 stays as it was.
    bar.SetBorders(-1, -1, 10, -1);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), bar.GetContentSize() + CSize(3 + 10, 6));
    bar.SetBorders(1, -1, -1, 2);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), bar.GetContentSize() + CSize(1 + 10, 3 + 2));
}

// Each layout of its frame repaints the bar's rightmost column of pixels, and nothing else.
TEST_F(Bars, ALayoutRepaintsTheRightmostColumnOfADockedBar) {
    CBarBase bar;
    ASSERT_TRUE(bar.Create(m_frame.get(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE800));
    const UINT ids[] = {101, 102, 103};
    ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 3, 0));
    m_frame->RecalcLayout();
    bar.ValidateRect(nullptr);
    m_frame->RecalcLayout();
    CRect client;
    bar.GetClientRect(&client);
    CRect update;
    ASSERT_TRUE(::GetUpdateRect(bar.m_hWnd, &update, FALSE));
    EXPECT_EQ(update, CRect(client.right - 1, client.top, client.right, client.bottom));
}

TEST_F(Bars, APressedButtonLooksPressedOnlyWhileTheMouseIsOverItAndItsPromptShows) {
    auto frame = std::make_unique<CPromptFrame>();
    ASSERT_TRUE(frame->Create(nullptr, "Prompts", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    RecordingBar bar;
    ASSERT_TRUE(bar.CreateBar(frame.get(), 100, 80, FALSE, FALSE));
    const UINT ids[] = {101, 102};
    ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 2, 0));
    bar.ShowWindow(SW_SHOWNA);
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    MoveTo(bar.m_hWnd, second.CenterPoint().x, second.CenterPoint().y);
    EXPECT_EQ(frame->m_prompts, std::vector<UINT>{102}) << "a button under the mouse shows its prompt";
    Press(bar.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_PRESSED);
    MoveTo(bar.m_hWnd, second.CenterPoint().x, second.CenterPoint().y);
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_PRESSED);
    MoveTo(bar.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_PRESSED);
    Release(bar.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
    EXPECT_EQ(bar.m_selected, std::vector<int>{0});
    bar.DestroyWindow();
}

// A docked bar's pressed button stops looking pressed when the mouse leaves it for a place of the
// bar without a button, the first button too.
TEST_F(Bars, ADockedBarsPressedButtonLooksPressedOnlyWhileTheMouseIsOverIt) {
    CBarBase bar;
    ASSERT_TRUE(bar.Create(m_frame.get(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE800));
    const UINT ids[] = {101, 102};
    ASSERT_TRUE(bar.SetButtons(kStripBitmap, ids, 2, 0));
    m_frame->RecalcLayout();
    for (const int nPress : {0, 1}) {
        SCOPED_TRACE(nPress);
        CRect rect;
        bar.GetItemRect(nPress, &rect);
        const CPoint centre = rect.CenterPoint();
        Press(bar.m_hWnd, centre.x, centre.y);
        EXPECT_TRUE(bar.GetButtonStyle(nPress) & TBBS_PRESSED);
        ASSERT_EQ(bar.HitTest(CPoint(300, centre.y)), -1);
        MoveTo(bar.m_hWnd, 300, centre.y);
        EXPECT_FALSE(bar.GetButtonStyle(nPress) & TBBS_PRESSED);
        Release(bar.m_hWnd, 300, centre.y);
    }
    bar.DestroyWindow();
}

// The entry bar lays its field over its inside, less a pixel of margin, in a font of its own, and
// paints a sunken well around it.
TEST_F(Bars, TheEntryBarsFieldSitsInASunkenWellInTheBarsFont) {
    CMainToolBar bar;
    ASSERT_TRUE(
        bar.Create(m_frame.get(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, 0xE810));
    m_frame->RecalcLayout();
    ASSERT_NE(bar.GetEdit().m_hWnd, nullptr);
    EXPECT_NE(bar.GetEdit().SendMessage(WM_GETFONT), 0);

    // The bar's borders: 5 left and right, 3 above and below, and the top line.
    CRect inside;
    bar.GetClientRect(&inside);
    ASSERT_GT(inside.Height(), 10);
    inside.DeflateRect(5, 4, 5, 3);
    CRect field;
    bar.GetEdit().GetWindowRect(&field);
    bar.ScreenToClient(&field);
    EXPECT_EQ(field, CRect(inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1));

    const int y = inside.CenterPoint().y;
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(PixelAt(bar.m_hWnd, inside.left, y), shadow);
    EXPECT_EQ(PixelAt(bar.m_hWnd, inside.right - 1, y), light);
    EXPECT_NE(PixelAt(bar.m_hWnd, inside.right, y), shadow) << "nothing is drawn past the well";
    bar.DestroyWindow();
}

// Shown, the entry bar gives its field the focus; hidden, it leaves the focus where it is.
TEST_F(Bars, TheEntryBarTakesTheFocusWhenShownAndLeavesItWhenHidden) {
    CMainToolBar bar;
    ASSERT_TRUE(bar.Create(m_frame.get(), WS_CHILD | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, 0xE810));
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, "Edit", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), m_frame.get(), 1));
    other.SetFocus();
    m_frame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_EQ(::GetFocus(), bar.GetEdit().m_hWnd);
    other.SetFocus();
    m_frame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_EQ(::GetFocus(), other.m_hWnd);
    other.DestroyWindow();
    bar.DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// The status bar

class StatusBar : public Bars {
protected:
    void SetUp() override {
        Bars::SetUp();
        ASSERT_TRUE(m_bar.Create(m_frame.get(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
                                 AFX_IDW_STATUS_BAR));
    }
    void TearDown() override {
        m_bar.DestroyWindow();
        Bars::TearDown();
    }
    CPaneStatusBar m_bar;
};

TEST_F(StatusBar, StretchPanesShareTheFreeWidthEqually) {
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    const int widths[] = {kPaneStretch, 100, kPaneStretch};
    ASSERT_TRUE(m_bar.SetPanes(ids, widths, 3));
    m_frame->RecalcLayout();
    m_bar.ShareFreeWidth(600);
    int first = m_bar.GetPaneWidth(0), last = m_bar.GetPaneWidth(2);
    EXPECT_GT(first, 200);
    EXPECT_EQ(first, last);
    EXPECT_EQ(m_bar.GetPaneWidth(1), 100);
    EXPECT_TRUE(m_bar.GetPaneStyle(0) & SBPS_STRETCH);
    EXPECT_FALSE(m_bar.GetPaneStyle(1) & SBPS_STRETCH);
    // One stretch pane is left to the library's own sharing.
    const int oneStretch[] = {kPaneStretch, 100, 50};
    ASSERT_TRUE(m_bar.SetPanes(ids, oneStretch, 3));
    m_bar.ShareFreeWidth(600);
    EXPECT_EQ(m_bar.GetPaneWidth(0), 0);
    // An indicator without a text of its own fails the panes.
    constexpr UINT kNoText = 0xFFF0;
    CString text;
    ASSERT_FALSE(text.LoadString(kNoText));
    const UINT untexted[] = {ID_SEPARATOR, kNoText, ID_SEPARATOR};
    EXPECT_FALSE(m_bar.SetPanes(untexted, widths, 3));
}

// Progress goes in any pane of the bar, the first too; outside the panes there is none, and no
// control or width is answered there.
TEST_F(StatusBar, ProgressGoesInAnyPaneAndNoControlIsAnsweredOutsideThem) {
    EXPECT_EQ(m_bar.GetPaneControl(0), nullptr) << "a bar without panes";
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR};
    const int widths[] = {kPaneStretch, 200};
    ASSERT_TRUE(m_bar.SetPanes(ids, widths, 2));
    for (int nIndex : {-1, 0, 1, 2})
        EXPECT_EQ(m_bar.GetPaneControl(nIndex), nullptr) << nIndex;
    for (int nIndex : {-1, 2})
        EXPECT_EQ(m_bar.GetPaneWidth(nIndex), 0) << nIndex;
    m_bar.SetPaneProgress(0, 30, 5);
    m_bar.SetPaneProgress(2, 30, 5);
    auto* pProgress = dynamic_cast<CProgressPane*>(m_bar.GetPaneControl(0));
    ASSERT_NE(pProgress, nullptr);
    EXPECT_EQ(pProgress->m_nValue, 30);
    for (int nIndex : {-1, 1, 2})
        EXPECT_EQ(m_bar.GetPaneControl(nIndex), nullptr) << nIndex;
}

struct ProgressCase {
    int percent;
    int shown;
};

TEST_F(StatusBar, ProgressIsClampedAndAnEmptyBarShowsTheThreePixelBlock) {
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR};
    const int widths[] = {kPaneStretch, 200};
    ASSERT_TRUE(m_bar.SetPanes(ids, widths, 2));
    m_frame->RecalcLayout();
    m_bar.SetPaneText(1, "path");
    UINT styleBefore = m_bar.GetPaneStyle(1);
    for (ProgressCase c : {ProgressCase{150, 100}, ProgressCase{100, 100}, ProgressCase{99, 99},
                           ProgressCase{50, 50}, ProgressCase{0, 0}, ProgressCase{-5, 0}}) {
        SCOPED_TRACE(c.percent);
        m_bar.SetPaneProgress(1, c.percent, 5);
        auto* pProgress = dynamic_cast<CProgressPane*>(m_bar.GetPaneControl(1));
        ASSERT_NE(pProgress, nullptr);
        EXPECT_EQ(pProgress->m_nValue, c.shown);
    }
    CRect pane;
    m_bar.GetItemRect(1, &pane);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    int y = pane.CenterPoint().y;
    // Value 0: one block three pixels wide inside the pane's one-pixel inset.
    EXPECT_EQ(PixelAt(m_bar.m_hWnd, pane.left + 1, y), highlight);
    EXPECT_EQ(PixelAt(m_bar.m_hWnd, pane.left + 3, y), highlight);
    EXPECT_NE(PixelAt(m_bar.m_hWnd, pane.left + 4, y), highlight);
    // Half: blocks of five pixels every seven.
    m_bar.SetPaneProgress(1, 50, 5);
    EXPECT_EQ(PixelAt(m_bar.m_hWnd, pane.left + 5, y), highlight);
    EXPECT_NE(PixelAt(m_bar.m_hWnd, pane.left + 7, y), highlight);
    EXPECT_EQ(PixelAt(m_bar.m_hWnd, pane.left + 8, y), highlight);
    EXPECT_NE(PixelAt(m_bar.m_hWnd, pane.right - 10, y), highlight);
    // A share of whole seven-pixel steps ends with the last block: none starts where it ends.
    const int inner = pane.Width() - 2;
    int percent = 1;
    while (percent < 100 && (inner * percent / 100 == 0 || inner * percent / 100 % 7 != 0))
        ++percent;
    ASSERT_LT(percent, 100);
    m_bar.SetPaneProgress(1, percent, 5);
    const int end = pane.left + 1 + inner * percent / 100;
    EXPECT_EQ(PixelAt(m_bar.m_hWnd, end - 7, y), highlight);
    EXPECT_NE(PixelAt(m_bar.m_hWnd, end, y), highlight);
    // Mode 0 gives the pane its style and text back.
    m_bar.SetPaneProgress(1, 0, 0);
    EXPECT_EQ(m_bar.GetPaneControl(1), nullptr);
    EXPECT_EQ(m_bar.GetPaneStyle(1), styleBefore);
    EXPECT_EQ(m_bar.GetPaneText(1), CString("path"));
    // Without a control, a percentage with mode 1 makes none; panes outside the bar are ignored.
    m_bar.SetPaneProgress(1, 40, 1);
    EXPECT_EQ(m_bar.GetPaneControl(1), nullptr);
    m_bar.SetPaneProgress(2, 40, 5);
    m_bar.SetPaneProgress(-1, 40, 5);
    EXPECT_EQ(m_bar.GetPaneControl(2), nullptr);
    EXPECT_EQ(m_bar.GetPaneControl(-1), nullptr);
}

} // namespace
} // namespace wd::test
