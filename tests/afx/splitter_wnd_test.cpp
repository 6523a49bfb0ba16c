// A dynamic splitter in a frame: it splits down to its panes' least size, a row deleted leaves
// the frame's active view where it was, and only windows in its rows and columns are its panes.
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/splitter_wnd.h"
#include "platform/afx/views/view.h"
#include "tests/afx/window_fixture.h"

namespace wd::test {

class CSplitPane : public CView {
    DECLARE_DYNCREATE(CSplitPane)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CSplitPane, CView)

namespace {

class SplitterWndTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        m_pFrame = new CFrameWnd; // frame and panes delete themselves with their windows
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CSplitPane);
        ASSERT_TRUE(m_splitter.Create(m_pFrame, 2, 2, CSize(20, 20), &context));
        m_pFrame->RecalcLayout();
    }
    void TearDown() override {
        m_pFrame->DestroyWindow();
        AfxWindowTest::TearDown();
    }
    CFrameWnd* m_pFrame = nullptr;
    CSplitterWnd m_splitter;
};

TEST_F(SplitterWndTest, ARowSplitsOffAtItsLeastSizeAndGoingLeavesTheActiveViewBe) {
    EXPECT_FALSE(m_splitter.SplitRow(19));
    ASSERT_TRUE(m_splitter.SplitRow(20));
    ASSERT_TRUE(m_splitter.SplitColumn(100));
    ASSERT_EQ(m_splitter.GetRowCount(), 2);
    ASSERT_EQ(m_splitter.GetColumnCount(), 2);
    auto* kept = dynamic_cast<CView*>(m_splitter.GetPane(0, 0));
    ASSERT_NE(kept, nullptr);
    m_pFrame->SetActiveView(kept);
    m_splitter.DeleteRow(1);
    EXPECT_EQ(m_splitter.GetRowCount(), 1);
    EXPECT_EQ(m_pFrame->GetActiveView(), kept);
}

TEST_F(SplitterWndTest, OnlyWindowsInItsRowsAndColumnsAreItsPanes) {
    ASSERT_TRUE(m_splitter.SplitColumn(100));
    int row = -1, col = -1;
    EXPECT_TRUE(m_splitter.IsChildPane(m_splitter.GetPane(0, 1), &row, &col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
    CWnd stray; // a child with the id of a third column's pane
    ASSERT_TRUE(stray.Create("Static", nullptr, WS_CHILD, CRect(0, 0, 5, 5), &m_splitter,
                             CSplitterWnd::IdFromRowCol(0, 2)));
    EXPECT_FALSE(m_splitter.IsChildPane(&stray, nullptr, nullptr));
    stray.DestroyWindow();
}

} // namespace
} // namespace wd::test
