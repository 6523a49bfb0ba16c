// Print preview in a frame: paging and zooming in the preview view (a page is printed again each
// time it is drawn), a preview whose view cannot be made leaving the frame as it was, and the
// frame's bars hidden and shown again around a preview.
#include "platform/afx/bars/control_bar.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/printing/preview_view.h"
#include "tests/afx/window_fixture.h"

#include <memory>
#include <vector>

namespace wd::test {

// Three pages, printed on a memory DC; printing the last one says it is done.
class CThreePagesView : public CView {
public:
    int m_nPrinted = 0;
    void OnDraw(CDC*) override {}
    void OnPrint(CDC*, CPrintInfo* pInfo) override {
        ++m_nPrinted;
        if (pInfo->m_nCurPage >= pInfo->GetMaxPage())
            pInfo->m_bContinuePrinting = FALSE;
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(3);
        pInfo->m_pPD->m_pd.hDC = ::CreateCompatibleDC(nullptr);
        return TRUE;
    }
};

// Counts the erasing of its background.
class CCountingPreview : public CPreviewView {
public:
    int m_nErased = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND)
            ++m_nErased;
        return CPreviewView::WindowProc(message, wParam, lParam);
    }
};

// A preview view that refuses to be made.
class CRefusingPreview : public CPreviewView {
    DECLARE_DYNCREATE(CRefusingPreview)
public:
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};

IMPLEMENT_DYNCREATE(CRefusingPreview, CPreviewView)

namespace {

// Takes what an update asks of its item.
class CEnableLog : public CCmdUI {
public:
    BOOL m_bEnabled = -1;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
};

class CBar : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class PreviewViewTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        m_pFrame = new CFrameWnd; // frame and views delete themselves with their windows
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
        m_pPrintView = new CThreePagesView;
        ASSERT_TRUE(m_pPrintView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 300, 200),
                                         m_pFrame, AFX_IDW_PANE_FIRST));
    }
    CFrameWnd* m_pFrame = nullptr;
    CThreePagesView* m_pPrintView = nullptr;
};

TEST_F(PreviewViewTest, ThePreviewPagesOnAndZoomsOutOnlyWhenZoomedIn) {
    auto* preview = new CCountingPreview;
    ASSERT_TRUE(preview->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 300, 200), m_pFrame,
                                AFX_IDW_PANE_FIRST + 1));
    ASSERT_TRUE(preview->SetPrintView(m_pPrintView));
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    CEnableLog prev;
    preview->OnUpdatePrevPage(&prev);
    EXPECT_FALSE(prev.m_bEnabled) << "no page before the first";
    preview->OnNextPage();
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    preview->OnUpdatePrevPage(&prev);
    EXPECT_TRUE(prev.m_bEnabled);
    preview->OnNextPage();
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    preview->OnPrevPage();
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    preview->OnNextPage();

    CEnableLog zoomOut;
    preview->OnUpdateZoomOut(&zoomOut);
    EXPECT_FALSE(zoomOut.m_bEnabled);
    preview->OnZoomOut(); // at the smallest already: nothing changes
    preview->OnZoomIn();
    preview->OnUpdateZoomOut(&zoomOut);
    EXPECT_TRUE(zoomOut.m_bEnabled);
    preview->OnZoomOut();
    preview->OnZoomIn();
    preview->OnUpdateZoomOut(&zoomOut);
    EXPECT_TRUE(zoomOut.m_bEnabled);
    CEnableLog zoomIn;
    preview->OnUpdateZoomIn(&zoomIn);
    EXPECT_TRUE(zoomIn.m_bEnabled);
    preview->OnZoomIn(); // the largest
    preview->OnUpdateZoomIn(&zoomIn);
    EXPECT_FALSE(zoomIn.m_bEnabled);
    preview->OnZoomOut();
    preview->UpdateWindow();
    preview->m_nErased = 0;
    const int nPrinted = m_pPrintView->m_nPrinted;
    preview->OnZoomOut();
    preview->UpdateWindow();
    EXPECT_EQ(preview->m_nErased, 1); // the page shrinks: the space around it is painted anew
    EXPECT_EQ(m_pPrintView->m_nPrinted, nPrinted + 1); // and the last page is printed again
}

TEST_F(PreviewViewTest, APreviewWhoseViewCannotBeMadeLeavesTheFrameAsItWas) {
    CWnd* slot = m_pFrame;
    AfxSetMainWndSlot(&slot);
    auto state = std::make_unique<CPrintPreviewState>();
    EXPECT_FALSE(m_pPrintView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, m_pPrintView,
                                              RUNTIME_CLASS(CRefusingPreview), state.get()));
    EXPECT_EQ(::GetDlgItem(m_pFrame->m_hWnd, AFX_IDW_PANE_FIRST), m_pPrintView->m_hWnd);
    EXPECT_TRUE(m_pPrintView->IsWindowVisible());
    // Not in preview any more: the frame takes a preview again.
    m_pFrame->OnSetPreviewMode(TRUE, state.get());
    EXPECT_FALSE(m_pPrintView->IsWindowVisible());
    m_pFrame->OnSetPreviewMode(FALSE, state.get());
    AfxSetMainWndSlot(nullptr);
}

TEST_F(PreviewViewTest, BarsPastTheThirtySecondStayAsTheyWereAroundAPreview) {
    std::vector<std::unique_ptr<CBar>> bars;
    for (int i = 0; i < 33; ++i) {
        bars.push_back(std::make_unique<CBar>());
        const DWORD visible = i == 0 ? WS_VISIBLE : 0; // the first shows, the 33rd does not
        ASSERT_TRUE(bars.back()->Create(AFX_WNDCONTROLBAR, nullptr, WS_CHILD | visible, CRect(0, 0, 10, 10),
                                        m_pFrame, AFX_IDW_CONTROLBAR_FIRST + 1 + static_cast<UINT>(i)));
    }
    CPrintPreviewState state;
    m_pFrame->OnSetPreviewMode(TRUE, &state);
    EXPECT_FALSE(bars[0]->IsWindowVisible());
    m_pFrame->OnSetPreviewMode(FALSE, &state);
    EXPECT_TRUE(bars[0]->IsWindowVisible());
    EXPECT_FALSE(bars[32]->IsWindowVisible());
}

TEST_F(PreviewViewTest, APreviewDcWithoutAPrinterHasNothingToRestore) {
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    CPreviewDC dc;
    dc.SetOutputDC(screen.m_hDC);
    EXPECT_EQ(dc.SaveDC(), 0);
    EXPECT_FALSE(dc.RestoreDC(-1));
    dc.ReleaseOutputDC();
}

} // namespace
} // namespace wd::test
