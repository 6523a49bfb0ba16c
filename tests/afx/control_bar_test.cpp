// Control bars in a frame: where their controls' commands and notifications go, the band they take
// in the frame's layout, their background and border lines, and the idle updates of visible bars.
#include "platform/afx/bars/control_bar.h"
#include "platform/afx/frames/frame_wnd.h"
#include "tests/afx/window_fixture.h"

#include <vector>

namespace wd::test {
namespace {

// Takes the commands sent to it.
template <class Base>
class CCommandLog : public Base {
public:
    std::vector<UINT> m_commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM, LRESULT* pResult) override {
        *pResult = 7;
        return TRUE;
    }
};

// A bar of a fixed size when it is not stretched.
class CFixedBar : public CControlBar {
public:
    CSize m_fixed{0, 0};
    int m_nUpdates = 0;
    int m_nIdleMessages = 0; // the idle updates that reach the bar, whether it takes them or not
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++m_nUpdates; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_IDLEUPDATECMDUI)
            ++m_nIdleMessages;
        return CControlBar::WindowProc(message, wParam, lParam);
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return m_fixed; }
};

class ControlBarTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        m_pFrame = new CCommandLog<CFrameWnd>; // deletes itself with its window
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    }
    // A bar of the given bar style in the frame, 200 by 30.
    void CreateBar(CFixedBar& bar, DWORD dwBarStyle) {
        bar.SetBarStyle(dwBarStyle);
        ASSERT_TRUE(bar.Create(AFX_WNDCONTROLBAR, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30),
                               m_pFrame, AFX_IDW_CONTROLBAR_FIRST + 1));
    }
    CCommandLog<CFrameWnd>* m_pFrame = nullptr;
};

TEST_F(ControlBarTest, ItsControlsCommandsGoToItsOwnerOrElseItsFrame) {
    CFixedBar bar;
    CreateBar(bar, CBRS_TOP);
    EXPECT_EQ(bar.SendMessage(WM_COMMAND, 101), 1);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{101});
    CCommandLog<CWnd> owner;
    ASSERT_TRUE(owner.CreateEx(0, AFX_WNDFRAMEORVIEW, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr));
    bar.SetOwner(&owner);
    EXPECT_EQ(bar.SendMessage(WM_COMMAND, 102), 1);
    EXPECT_EQ(owner.m_commands, std::vector<UINT>{102});
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{101});
    // A bar with neither owner nor parent (taken out of the frame's windows) still sends to the
    // frame it was made in.
    bar.SetOwner(nullptr);
    ::SetParent(bar.m_hWnd, nullptr);
    ASSERT_EQ(bar.GetOwner(), nullptr);
    EXPECT_EQ(bar.SendMessage(WM_COMMAND, 103), 1);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{101, 103}));
}

TEST_F(ControlBarTest, ItsControlsNotificationsGetTheFramesAnswer) {
    CFixedBar bar;
    CreateBar(bar, CBRS_TOP);
    NMHDR header{bar.m_hWnd, 5, 0};
    EXPECT_EQ(bar.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 7);
}

TEST_F(ControlBarTest, OnlyAVisibleBarIsUpdatedInIdleTime) {
    CFixedBar bar;
    CreateBar(bar, CBRS_TOP);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.m_nUpdates, 1);
    bar.ShowWindow(SW_HIDE);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.m_nUpdates, 1);
    // The frame does not even send it to a hidden bar.
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.m_nIdleMessages, 2);
}

TEST_F(ControlBarTest, ABarSpansItsFrameOnlyWhenStretched) {
    CFixedBar bar;
    CreateBar(bar, CBRS_TOP);
    CRect client;
    m_pFrame->GetClientRect(&client);
    EXPECT_EQ(bar.CControlBar::CalcFixedLayout(TRUE, TRUE), CSize(client.Width(), 0));
    EXPECT_EQ(bar.CControlBar::CalcFixedLayout(TRUE, FALSE), CSize(0, client.Height()));
    EXPECT_EQ(bar.CControlBar::CalcFixedLayout(FALSE, TRUE), CSize(0, 0));
}

TEST_F(ControlBarTest, AnUprightBarTakesItsHeightOrElseTheWholeBand) {
    struct Case {
        int cy;
        int height;
    } cases[] = {{50, 50}, {0, 300}, {400, 300}};
    for (const Case& c : cases) {
        CFixedBar bar;
        CreateBar(bar, CBRS_LEFT);
        bar.m_fixed = CSize(30, c.cy);
        AFX_SIZEPARENTPARAMS layout{};
        layout.rect = CRect(0, 0, 400, 300);
        bar.SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        CRect rect;
        bar.GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        EXPECT_EQ(rect, CRect(0, 0, 30, c.height)) << c.cy;
        EXPECT_EQ(layout.rect.left, 30) << c.cy;
    }
}

TEST_F(ControlBarTest, ABarErasesItsBackgroundAndDrawsItsBorderLines) {
    CFixedBar bar;
    CreateBar(bar, CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM | CBRS_ALIGN_TOP);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HBITMAP bitmap = ::CreateCompatibleBitmap(nullptr, 200, 30);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
    EXPECT_NE(bar.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC)), 0);
    EXPECT_EQ(::GetPixel(dc.m_hDC, 10, 15), ::GetSysColor(COLOR_BTNFACE));
    bar.DoPaint(&dc);
    EXPECT_EQ(::GetPixel(dc.m_hDC, 10, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(::GetPixel(dc.m_hDC, 10, 29), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(::GetPixel(dc.m_hDC, 10, 15), ::GetSysColor(COLOR_BTNFACE));
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(bitmap);
}

} // namespace
} // namespace wd::test
