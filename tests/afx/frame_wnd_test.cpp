// Frames: a frame whose menu cannot be loaded is not made, the menu a frame shows, and an MDI
// child that has no MDI frame to live in.
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "tests/afx/window_fixture.h"

namespace wd::test {
namespace {

constexpr UINT kNoSuchMenu = 0x7FF3;

using FrameWndTest = AfxWindowTest;

TEST_F(FrameWndTest, AFrameWhoseMenuCannotBeLoadedIsNotMade) {
    CFrameWnd frame;
    EXPECT_FALSE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                              MAKEINTRESOURCEA(kNoSuchMenu)));
    EXPECT_EQ(frame.m_hWnd, nullptr);
}

TEST_F(FrameWndTest, AFrameShowsTheMenuItIsGivenOrElseItsDefault) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HMENU hDefault = ::CreateMenu();
    HMENU hOther = ::CreateMenu();
    frame->m_hMenuDefault = hDefault; // the frame destroys its default menu
    frame->OnUpdateFrameMenu(hOther);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hOther);
    frame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hDefault);
    ::DestroyMenu(hOther);
    frame->DestroyWindow();
}

TEST_F(FrameWndTest, AnMdiChildNeedsAnMdiFrameWithItsClientWindow) {
    CMDIFrameWnd noClient; // never made: it has no MDI client window
    CMDIChildWnd child;
    EXPECT_FALSE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, &noClient));
    EXPECT_EQ(child.m_hWnd, nullptr);
}

} // namespace
} // namespace wd::test
