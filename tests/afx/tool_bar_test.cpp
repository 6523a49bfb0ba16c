// Tool bar buttons drawn into a memory DC: a disabled button shows its image's dark pixels in the
// shadow colour and the rest in the face colour, read from the image's place in the well. A bar in
// a frame: its buttons and their updates.
#include "platform/afx/bars/tool_bar.h"
#include "platform/afx/frames/frame_wnd.h"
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

using ToolBarTest = wd::test::AfxWindowTest;

TEST_F(ToolBarTest, ButtonsSetAnewAreUpdatedAloneAndAMissingBarDoesNotLoad) {
    auto* frame = new CUpdateLogFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    EXPECT_FALSE(bar.LoadToolBar(0x7FF3));
    EXPECT_FALSE(bar.LoadBitmap(0x7FF3));
    const UINT four[] = {101, 102, 103, 104};
    ASSERT_TRUE(bar.SetButtons(four, 4));
    const UINT three[] = {101, ID_SEPARATOR, 103};
    ASSERT_TRUE(bar.SetButtons(three, 3));
    EXPECT_EQ(bar.GetCount(), 3);
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(frame->m_updated, (std::vector<UINT>{101, 103}));
}

TEST_F(ToolBarTest, AClickOnAButtonSendsItsCommandToTheFrame) {
    auto* frame = new CUpdateLogFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    bar.SetSizes(CSize(23, 22), CSize(16, 15));
    const UINT ids[] = {101, 102};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    bar.SetWindowPos(nullptr, 0, 0, 200, 30, SWP_NOZORDER);
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    EXPECT_EQ(first.Size(), CSize(23, 22));
    EXPECT_EQ(second.left, first.right - 1) << "neighbours share their edge line";
    Click(bar.m_hWnd, second.CenterPoint().x, second.CenterPoint().y);
    Pump();
    EXPECT_EQ(frame->m_commands, std::vector<UINT>{102});
}

// Checks each command as the table says.
class CCheckingFrame : public CFrameWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode != CN_UPDATE_COMMAND_UI)
            return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        static_cast<CCmdUI*>(pExtra)->SetCheck(static_cast<int>(nID - 100));
        return TRUE;
    }
};

TEST_F(ToolBarTest, AButtonIsCheckedOrHalfCheckedAsItsCommandSays) {
    auto* frame = new CCheckingFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    const UINT ids[] = {100, 101, 102};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    bar.SetButtonStyle(0, TBBS_CHECKBOX | TBBS_CHECKED | TBBS_INDETERMINATE);
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(bar.GetButtonStyle(0), TBBS_CHECKBOX);
    EXPECT_EQ(bar.GetButtonStyle(1), TBBS_CHECKBOX | TBBS_CHECKED);
    EXPECT_EQ(bar.GetButtonStyle(2), TBBS_CHECKBOX | TBBS_INDETERMINATE);
}

} // namespace
