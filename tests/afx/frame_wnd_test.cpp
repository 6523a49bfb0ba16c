// Frames: a frame whose menu cannot be loaded is not made, the menu a frame shows and the
// submenus it updates, and an MDI child that has no MDI frame to live in.
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "tests/afx/window_fixture.h"

#include <vector>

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

// Notes the submenu each update of command 201 is for.
class CUpdateLogFrame : public CFrameWnd {
public:
    std::vector<HMENU> m_subMenus;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*) override {
        if (nCode != CN_UPDATE_COMMAND_UI || nID != 201)
            return FALSE;
        CMenu* pSub = static_cast<CCmdUI*>(pExtra)->m_pSubMenu;
        m_subMenus.push_back(pSub ? pSub->GetSafeHmenu() : nullptr);
        return TRUE;
    }
};

TEST_F(FrameWndTest, ASubmenuIsUpdatedWithTheCommandOfItsFirstItem) {
    auto* frame = new CUpdateLogFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HMENU hMenu = ::CreatePopupMenu();
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuA(hSub, MF_STRING, 201, "First");
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "Sub");
    frame->OnInitMenuPopup(CMenu::FromHandle(hMenu), 0, FALSE);
    EXPECT_EQ(frame->m_subMenus, std::vector<HMENU>{hSub});
    ::DestroyMenu(hMenu);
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
