// MDI frames and their children: the active child and whether it is maximized, a click that
// activates a child, the menu the frame shows for its active child or for none, the views told
// when their child comes and goes, and the size a child is made at.
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "tests/afx/window_fixture.h"

#include <vector>

namespace wd::test {
namespace {

// Notes what it is told of its activation.
class CActivationLog : public CView {
public:
    std::vector<BOOL> m_told;
    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {
        m_told.push_back(bActivate);
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
};

class MdiFrameWndTest : public AfxFrameTest<CMDIFrameWnd> {
protected:
    CMDIChildWnd* NewChild(const RECT& rect = CFrameWnd::rectDefault) {
        auto* child = new CMDIChildWnd;
        EXPECT_TRUE(
            child->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, m_pFrame));
        m_pFrame->MDIActivate(child);
        return child;
    }
};

TEST_F(MdiFrameWndTest, TheActiveChildIsReportedMaximizedWhenItIs) {
    NewChild();
    CMDIChildWnd* second = NewChild();
    BOOL maximized = TRUE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&maximized), second);
    EXPECT_FALSE(maximized);
    second->MDIMaximize();
    EXPECT_EQ(m_pFrame->MDIGetActive(), second);
    EXPECT_EQ(m_pFrame->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);
}

TEST_F(MdiFrameWndTest, AClickActivatesAChildThatIsNotActive) {
    CMDIChildWnd* first = NewChild();
    NewChild();
    first->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_pFrame->m_hWnd),
                       MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(m_pFrame->MDIGetActive(), first);
}

TEST_F(MdiFrameWndTest, TheFrameShowsItsActiveChildsMenuOrElseItsOwn) {
    HMENU hDefault = ::CreateMenu();
    m_pFrame->m_hMenuDefault = hDefault; // the frame destroys its default menu
    m_pFrame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hDefault);
    CMDIChildWnd* child = NewChild();
    HMENU hShared = ::CreateMenu();
    child->m_hMenuShared = hShared;
    m_pFrame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hShared);
    child->m_hMenuShared = nullptr;
    m_pFrame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hDefault);
    ::DestroyMenu(hShared);
}

TEST_F(MdiFrameWndTest, AChildsViewIsToldWhenItsChildGoesAndComesBack) {
    CMDIChildWnd* first = NewChild();
    auto* view = new CActivationLog; // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), first,
                             AFX_IDW_PANE_FIRST));
    first->SetActiveView(view, FALSE);
    NewChild();
    ASSERT_FALSE(view->m_told.empty());
    EXPECT_FALSE(view->m_told.back());
    m_pFrame->MDIActivate(first);
    EXPECT_TRUE(view->m_told.back());
}

TEST_F(MdiFrameWndTest, OnlyTheDefaultRectangleGivesAChildTheDefaultSize) {
    CRect made, standard;
    NewChild(CRect(0, 0, 0, 0))->GetWindowRect(&made); // as small as a frame can be
    NewChild()->GetWindowRect(&standard);
    EXPECT_LT(made.Width(), standard.Width());
    EXPECT_LT(made.Height(), standard.Height());
}

} // namespace
} // namespace wd::test
