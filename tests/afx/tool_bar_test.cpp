// Tool bar buttons drawn into a memory DC: a disabled button shows its image's dark pixels in the
// shadow colour and the rest in the face colour, read from the image's place in the well, and only
// its face when the image cannot be read; the image well a bar keeps and frees. A bar in a frame: its
// buttons, their updates, how a pressed button follows the pointer, and the width the bar takes.
#include "platform/afx/bars/tool_bar.h"
#include "platform/afx/frames/frame_wnd.h"
#include "resources/editor_ids.h"
#include "tests/afx/window_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DrawnBar : public CToolBar {
public:
    void Draw(HDC hDC, UINT nStyle, int iImage, const RECT& rect) {
        m_buttons.assign(1, Button{1, nStyle, iImage});
        DrawButton(hDC, 0, rect);
    }
    void SetWell(HBITMAP hWell, CSize image) {
        m_hbmImageWell = hWell;
        m_sizeImage = image;
    }
    ~DrawnBar() override { m_hbmImageWell = nullptr; }
};

} // namespace

TEST(ToolBar, ADisabledButtonShowsItsImagesDarkPixelsInTheShadowColour) {
    constexpr int kImage = 4;
    HDC hScreen = nullptr; // bitmaps compatible with the screen
    HDC hWellDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hWell = ::CreateCompatibleBitmap(hScreen, 3 * kImage, kImage);
    HGDIOBJ oldWell = ::SelectObject(hWellDC, hWell);
    // Image 1 of three: a dark diagonal on light grey, one pixel just below and one at the limit.
    for (int y = 0; y < kImage; ++y)
        for (int x = 0; x < 3 * kImage; ++x)
            ::SetPixel(hWellDC, x, y, x - kImage == y ? RGB(0, 0, 0) : RGB(200, 200, 200));
    ::SetPixel(hWellDC, kImage + 3, 0, RGB(127, 128, 128));
    ::SetPixel(hWellDC, kImage + 2, 0, RGB(128, 128, 128));
    ::SelectObject(hWellDC, oldWell);

    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hTarget = ::CreateCompatibleBitmap(hScreen, 20, 20);
    HGDIOBJ oldTarget = ::SelectObject(hDC, hTarget);
    DrawnBar bar;
    bar.SetWell(hWell, CSize(kImage, kImage));
    const RECT rect{0, 0, 20, 20};
    bar.Draw(hDC, TBBS_DISABLED, 1, rect);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const int left = (20 - kImage) / 2, top = (20 - kImage) / 2;
    for (int y = 0; y < kImage; ++y)
        for (int x = 0; x < kImage; ++x) {
            const bool dark = x == y || (y == 0 && x == 3);
            EXPECT_EQ(::GetPixel(hDC, left + x, top + y), dark ? shadow : face) << x << "," << y;
        }
    // Enabled, the image itself.
    bar.Draw(hDC, 0, 1, rect);
    EXPECT_EQ(::GetPixel(hDC, left + 1, top + 1), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(hDC, left + 2, top), RGB(128, 128, 128));

    ::SelectObject(hDC, oldTarget);
    ::DeleteObject(hTarget);
    ::DeleteDC(hDC);
    ::DeleteObject(hWell);
    ::DeleteDC(hWellDC);
}

TEST(ToolBar, AWellSetAgainStaysTheBarsAndAWellReplacedOrLeftIsFreed) {
    HBITMAP hFirst = ::CreateBitmap(16, 15, 1, 32, nullptr);
    HBITMAP hSecond = ::CreateBitmap(16, 15, 1, 32, nullptr);
    BITMAP info;
    {
        CToolBar bar;
        bar.SetBitmap(hFirst);
        bar.SetBitmap(hFirst);
        EXPECT_NE(::GetObjectA(hFirst, sizeof info, &info), 0);
        bar.SetBitmap(hSecond);
        EXPECT_EQ(::GetObjectA(hFirst, sizeof info, &info), 0);
        EXPECT_NE(::GetObjectA(hSecond, sizeof info, &info), 0);
    }
    EXPECT_EQ(::GetObjectA(hSecond, sizeof info, &info), 0);
}

TEST(ToolBar, ADisabledButtonShowsOnlyItsFaceUnlessItsImageLiesInTheWell) {
    HBITMAP hWell = ::CreateCompatibleBitmap(nullptr, 8, 4); // two black images of 4 x 4
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hTarget = ::CreateCompatibleBitmap(nullptr, 20, 20);
    HGDIOBJ oldTarget = ::SelectObject(hDC, hTarget);
    DrawnBar bar;
    struct Case {
        CSize image;
        int iImage;
    };
    for (const Case& c : {Case{CSize(4, 4), 2}, Case{CSize(4, 0), 0}}) { // past the well; no rows
        SCOPED_TRACE(c.iImage);
        bar.SetWell(hWell, c.image);
        bar.Draw(hDC, TBBS_DISABLED, c.iImage, RECT{0, 0, 20, 20});
        for (int x = 8; x < 12; ++x)
            EXPECT_EQ(::GetPixel(hDC, x, 9), ::GetSysColor(COLOR_BTNFACE)) << x;
    }
    // The well's last image, which ends where the well does, is read: black, it shows all shadow.
    bar.SetWell(hWell, CSize(4, 4));
    bar.Draw(hDC, TBBS_DISABLED, 1, RECT{0, 0, 20, 20});
    for (int x = 8; x < 12; ++x)
        EXPECT_EQ(::GetPixel(hDC, x, 9), ::GetSysColor(COLOR_BTNSHADOW)) << x;
    ::SelectObject(hDC, oldTarget);
    ::DeleteObject(hTarget);
    ::DeleteDC(hDC);
    ::DeleteObject(hWell);
}

namespace {

// Notes the commands whose state is asked for, and the commands it gets.
class CUpdateLogFrame : public CFrameWnd {
public:
    std::vector<UINT> m_updated;
    std::vector<UINT> m_commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode == CN_UPDATE_COMMAND_UI)
            m_updated.push_back(nID);
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class ToolBarTest : public wd::test::AfxWindowTest {
protected:
    // A frame with the bar along its top, 200 wide, with the given buttons of 23 x 22.
    static CUpdateLogFrame* NewFrameWithBar(CToolBar& bar, const UINT* ids, int count) {
        auto* frame = new CUpdateLogFrame; // deletes itself with its window
        EXPECT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        EXPECT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        bar.SetSizes(CSize(23, 22), CSize(16, 15));
        EXPECT_TRUE(bar.SetButtons(ids, count));
        bar.SetWindowPos(nullptr, 0, 0, 200, 30, SWP_NOZORDER);
        return frame;
    }
};

TEST_F(ToolBarTest, ButtonsSetAnewAreUpdatedAloneAndAMissingBarDoesNotLoad) {
    auto* frame = new CUpdateLogFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    bar.SetButtonStyle(0, TBBS_CHECKED); // a bar without buttons has no first one to set
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
    EXPECT_FALSE(bar.LoadToolBar(0x7FF3));
    EXPECT_FALSE(bar.LoadBitmap(0x7FF3));
    EXPECT_TRUE(bar.LoadBitmap(IDB_BUTTONS));
    const UINT four[] = {101, 102, 103, 104};
    ASSERT_TRUE(bar.SetButtons(four, 4));
    bar.SetButtonStyle(3, TBBS_CHECKED);
    const UINT three[] = {101, ID_SEPARATOR, 103};
    ASSERT_TRUE(bar.SetButtons(three, 3));
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetItemID(2), 103u);
    EXPECT_EQ(bar.CommandToIndex(104), -1);
    bar.SetButtonInfo(0, 105, TBBS_CHECKBOX, 2);
    UINT id = 0, style = 0;
    int image = 0;
    bar.GetButtonInfo(0, id, style, image);
    EXPECT_EQ(id, 105u);
    EXPECT_EQ(style, TBBS_CHECKBOX);
    EXPECT_EQ(image, 2);
    for (int outside : {-1, 3, 1 << 20}) { // the fourth button of before is gone
        SCOPED_TRACE(outside);
        bar.SetButtonStyle(outside, TBBS_CHECKED);
        bar.SetButtonInfo(outside, 105, 0, 0);
        EXPECT_EQ(bar.GetItemID(outside), 0u);
        EXPECT_EQ(bar.GetButtonStyle(outside), 0u);
    }
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(frame->m_updated, (std::vector<UINT>{105, 103}));
}

TEST_F(ToolBarTest, AClickOnAButtonSendsItsCommandToTheFrame) {
    CToolBar bar;
    const UINT ids[] = {101, 102};
    CUpdateLogFrame* frame = NewFrameWithBar(bar, ids, 2);
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    EXPECT_EQ(first.Size(), CSize(23, 22));
    EXPECT_EQ(bar.CommandToIndex(102), 1);
    EXPECT_EQ(bar.CommandToIndex(103), -1);
    EXPECT_EQ(second.left, first.right - 1) << "neighbours share their edge line";
    CRect past;
    bar.GetItemRect(2, &past);
    EXPECT_TRUE(past.IsRectEmpty()) << "no button there";
    Click(bar.m_hWnd, second.CenterPoint().x, second.CenterPoint().y);
    Click(bar.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
    Pump();
    EXPECT_EQ(frame->m_commands, (std::vector<UINT>{102, 101}));
    EXPECT_EQ(::GetCapture(), nullptr);
    // A disabled button takes no click.
    bar.SetButtonStyle(0, TBBS_DISABLED);
    Click(bar.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_PRESSED, 0u);
    Pump();
    EXPECT_EQ(frame->m_commands, (std::vector<UINT>{102, 101}));
}

TEST_F(ToolBarTest, APressedButtonLooksPressedOnlyWhileThePointerIsOverItUntilCancelled) {
    CToolBar bar;
    const UINT ids[] = {101, 102};
    CUpdateLogFrame* frame = NewFrameWithBar(bar, ids, 2);
    CRect first;
    bar.GetItemRect(0, &first);
    const LPARAM over = MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y);
    const LPARAM off = MAKELPARAM(150, first.CenterPoint().y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, over);
    EXPECT_NE(bar.GetButtonStyle(0) & TBBS_PRESSED, 0u);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, off);
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_PRESSED, 0u);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, over);
    EXPECT_NE(bar.GetButtonStyle(0) & TBBS_PRESSED, 0u);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, off);
    bar.SendMessage(WM_LBUTTONUP, 0, off); // let go elsewhere: no command
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_PRESSED, 0u);
    // A cancelled press lets the button and the pointer go; letting go over it then runs nothing.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, over);
    bar.SendMessage(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_PRESSED, 0u);
    EXPECT_EQ(::GetCapture(), nullptr);
    bar.SendMessage(WM_LBUTTONUP, 0, over);
    EXPECT_TRUE(frame->m_commands.empty());
}

TEST_F(ToolBarTest, AButtonWhoseStyleChangesIsRepaintedAloneAndOnePastTheLastIsNone) {
    CToolBar bar;
    const UINT ids[] = {101, 102};
    CUpdateLogFrame* frame = NewFrameWithBar(bar, ids, 2);
    CRect second;
    bar.GetItemRect(1, &second);
    bar.UpdateWindow();
    bar.SetButtonStyle(1, TBBS_CHECKED);
    CRect update;
    EXPECT_TRUE(bar.GetUpdateRect(&update));
    EXPECT_EQ(update, second);
    bar.UpdateWindow();
    bar.SetButtonStyle(1, TBBS_CHECKED); // no change: nothing to repaint
    EXPECT_FALSE(bar.GetUpdateRect(&update));
    bar.SetButtonInfo(2, 105, TBBS_CHECKED, 0); // past the last button: no button to change
    EXPECT_FALSE(bar.GetUpdateRect(&update));
    frame->DestroyWindow();
}

TEST_F(ToolBarTest, ABarIsAsWideAsItsButtonsUnlessStretched) {
    CToolBar bar;
    const UINT ids[] = {101, 102, 103};
    CUpdateLogFrame* frame = NewFrameWithBar(bar, ids, 2);
    const int two = bar.CalcFixedLayout(FALSE, TRUE).cx;
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(size.cx, two + 22) << "neighbours share their edge line";
    // At that width the last button's right edge line is still on the bar.
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect inside, last;
    bar.GetClientRect(&inside);
    bar.GetItemRect(2, &last);
    EXPECT_LE(last.right, inside.right);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cx, client.Width());
}

// A paint reads the well once for all its buttons; a button drawn after the paint, outside one,
// shows the well as it is now.
TEST_F(ToolBarTest, AButtonDrawnAfterAPaintShowsTheWellAsItIsNow) {
    DrawnBar bar;
    const UINT ids[] = {101};
    NewFrameWithBar(bar, ids, 1);
    bar.Invalidate();
    bar.UpdateWindow();
    HBITMAP hWell = ::CreateCompatibleBitmap(nullptr, 4, 4); // one black image of 4 x 4
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hTarget = ::CreateCompatibleBitmap(nullptr, 20, 20);
    HGDIOBJ oldTarget = ::SelectObject(hDC, hTarget);
    bar.SetWell(hWell, CSize(4, 4));
    bar.Draw(hDC, TBBS_DISABLED, 0, RECT{0, 0, 20, 20});
    EXPECT_EQ(::GetPixel(hDC, 9, 9), ::GetSysColor(COLOR_BTNSHADOW));
    HDC hWellDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldWell = ::SelectObject(hWellDC, hWell);
    ::PatBlt(hWellDC, 0, 0, 4, 4, WHITENESS);
    ::SelectObject(hWellDC, oldWell);
    ::DeleteDC(hWellDC);
    bar.Draw(hDC, TBBS_DISABLED, 0, RECT{0, 0, 20, 20});
    EXPECT_EQ(::GetPixel(hDC, 9, 9), ::GetSysColor(COLOR_BTNFACE));
    ::SelectObject(hDC, oldTarget);
    ::DeleteObject(hTarget);
    ::DeleteDC(hDC);
    ::DeleteObject(hWell);
}

// Checks each command as the table says, and disables the second.
class CCheckingFrame : public CFrameWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode != CN_UPDATE_COMMAND_UI)
            return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        static_cast<CCmdUI*>(pExtra)->SetCheck(static_cast<int>(nID - 100));
        static_cast<CCmdUI*>(pExtra)->Enable(nID != 101);
        return TRUE;
    }
};

TEST_F(ToolBarTest, AButtonIsCheckedOrHalfCheckedAndEnabledAsItsCommandSays) {
    auto* frame = new CCheckingFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    const UINT ids[] = {100, 101, 102};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    bar.SetButtonStyle(0, TBBS_CHECKBOX | TBBS_CHECKED | TBBS_INDETERMINATE | TBBS_DISABLED);
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(bar.GetButtonStyle(0), TBBS_CHECKBOX);
    EXPECT_EQ(bar.GetButtonStyle(1), TBBS_CHECKBOX | TBBS_CHECKED | TBBS_DISABLED);
    EXPECT_EQ(bar.GetButtonStyle(2), TBBS_CHECKBOX | TBBS_INDETERMINATE);
}

} // namespace
