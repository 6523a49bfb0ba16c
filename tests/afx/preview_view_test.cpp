// Print preview in a frame: paging (by the commands and by the vertical bar) and zooming in the
// preview view (a page is printed again each time it is drawn), the button that switches between
// one page and two, a preview without a main frame or whose view or bar cannot be made leaving the
// frame as it was, the view left active and told so when a preview closes, and the frame's bars
// hidden and shown again around a preview.
#include "platform/afx/bars/control_bar.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/printing/preview_view.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/afx/window_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace wd::test {

// Three pages (or as many as it takes, m_nPages 0), printed on a memory DC; printing the last one
// says it is done. It notes what it is told of its activation, whether it was told that it prepares
// a preview, and whether each page it printed was on a DC that says it prints.
class CThreePagesView : public CView {
public:
    int m_nPrinted = 0;
    UINT m_nPages = 3;
    std::vector<BOOL> m_activations;
    bool m_bAllOnPrintingDCs = true;
    void OnDraw(CDC*) override {}
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        ++m_nPrinted;
        m_bAllOnPrintingDCs = m_bAllOnPrintingDCs && pDC->IsPrinting();
        if (pInfo->m_nCurPage >= pInfo->GetMaxPage())
            pInfo->m_bContinuePrinting = FALSE;
    }
    bool m_bRefusesToPrint = false;
    BOOL m_bPreparedPreview = FALSE;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        m_bPreparedPreview = pInfo->m_bPreview;
        if (m_bRefusesToPrint)
            return FALSE;
        if (m_nPages != 0)
            pInfo->SetMaxPage(m_nPages);
        pInfo->m_pPD->m_pd.hDC = ::CreateCompatibleDC(nullptr);
        return TRUE;
    }
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {
        m_activations.push_back(bActivate);
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
};

// Counts the erasing of its background.
using CCountingPreview = CMessageCounter<CPreviewView, WM_ERASEBKGND>;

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
    CString m_text;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetText(LPCSTR lpszText) override { m_text = lpszText; }
};

class CBar : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class PreviewViewTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        WdResetMessageBoxScript(); // only the boxes of this test are counted
        m_pFrame = new CFrameWnd;  // frame and views delete themselves with their windows
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
        m_pPrintView = new CThreePagesView;
        ASSERT_TRUE(m_pPrintView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 300, 200),
                                         m_pFrame, AFX_IDW_PANE_FIRST));
    }
    // A preview of the print view in the frame, set to print it.
    CCountingPreview* NewPreview() {
        auto* preview = new CCountingPreview;
        EXPECT_TRUE(preview->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 300, 200), m_pFrame,
                                    AFX_IDW_PANE_FIRST + 1));
        EXPECT_TRUE(preview->SetPrintView(m_pPrintView));
        return preview;
    }
    CFrameWnd* m_pFrame = nullptr;
    CThreePagesView* m_pPrintView = nullptr;
};

TEST_F(PreviewViewTest, ThePreviewPagesOnAndZoomsOutOnlyWhenZoomedIn) {
    CCountingPreview* preview = NewPreview();
    EXPECT_TRUE(m_pPrintView->m_bPreparedPreview);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    CEnableLog prev;
    preview->OnUpdatePrevPage(&prev);
    EXPECT_FALSE(prev.m_bEnabled) << "no page before the first";
    preview->OnNextPage();
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    preview->OnUpdatePrevPage(&prev);
    EXPECT_TRUE(prev.m_bEnabled);
    CEnableLog next;
    preview->OnUpdateNextPage(&next);
    EXPECT_TRUE(next.m_bEnabled);
    preview->OnNextPage();
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    preview->OnUpdateNextPage(&next);
    EXPECT_FALSE(next.m_bEnabled) << "no page after the last";
    preview->OnPrevPage();
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    preview->OnNextPage();

    CEnableLog zoomOut;
    preview->OnUpdateZoomOut(&zoomOut);
    EXPECT_FALSE(zoomOut.m_bEnabled);
    // At the smallest already, or the largest: nothing changes, nothing is painted.
    const auto paintsOnZoom = [preview](void (CPreviewView::*zoom)()) {
        preview->UpdateWindow();
        preview->m_nCounted = 0;
        (preview->*zoom)();
        preview->UpdateWindow();
        return preview->m_nCounted != 0;
    };
    EXPECT_FALSE(paintsOnZoom(&CPreviewView::OnZoomOut));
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
    EXPECT_FALSE(paintsOnZoom(&CPreviewView::OnZoomIn));
    preview->OnZoomOut();
    preview->UpdateWindow();
    preview->m_nCounted = 0;
    const int nPrinted = m_pPrintView->m_nPrinted;
    preview->OnZoomOut();
    preview->UpdateWindow();
    EXPECT_EQ(preview->m_nCounted, 1); // the page shrinks: the space around it is painted anew
    EXPECT_EQ(m_pPrintView->m_nPrinted, nPrinted + 1); // and the last page is printed again
    EXPECT_TRUE(m_pPrintView->m_bAllOnPrintingDCs);
}

// The vertical bar spans the pages, stays through a resize and shows the page each move names.
TEST_F(PreviewViewTest, TheVerticalBarPagesThroughTheDocument) {
    CCountingPreview* preview = NewPreview();
    preview->MoveWindow(0, 0, 320, 240);
    int nMin = 0;
    int nMax = 0;
    preview->GetScrollRange(SB_VERT, &nMin, &nMax);
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nMax, 3);
    EXPECT_NE(preview->GetStyle() & WS_VSCROLL, 0u) << "shown";
    const struct {
        UINT nCode;
        UINT nPos;
        UINT nPage;
    } moves[] = {
        {SB_LINEDOWN, 0, 2}, {SB_PAGEDOWN, 0, 3},      {SB_LINEDOWN, 0, 3},
        {SB_LINEUP, 0, 2},   {SB_TOP, 0, 1},           {SB_PAGEUP, 0, 1},
        {SB_BOTTOM, 0, 3},   {SB_THUMBPOSITION, 2, 2}, {SB_THUMBTRACK, 1, 1},
    };
    for (const auto& move : moves) {
        preview->SendMessage(WM_VSCROLL, MAKEWPARAM(move.nCode, move.nPos), 0);
        EXPECT_EQ(preview->GetCurrentPage(), move.nPage) << move.nCode;
        EXPECT_EQ(preview->GetScrollPos(SB_VERT), static_cast<int>(move.nPage)) << move.nCode;
    }
    // The thumb is drawn at once where it went.
    const auto barPixels = [preview] {
        return WindowPixels(preview->m_hWnd, true, -::GetSystemMetrics(SM_CXVSCROLL) / 2);
    };
    const std::vector<COLORREF> atFirst = barPixels();
    preview->OnNextPage();
    EXPECT_NE(barPixels(), atFirst);
}

// A document whose last page is not known has no page bar.
TEST_F(PreviewViewTest, ADocumentOfUnknownLengthHasNoVerticalBar) {
    m_pPrintView->m_nPages = 0;
    CCountingPreview* preview = NewPreview();
    EXPECT_EQ(preview->GetStyle() & WS_VSCROLL, 0u);
}

// Each drawing prints the pages shown, one or two, and no more.
TEST_F(PreviewViewTest, DrawingThePreviewPrintsOnlyThePagesShown) {
    CCountingPreview* preview = NewPreview();
    for (const int nShown : {1, 2}) {
        if (nShown == 2)
            preview->OnNumPageChange();
        preview->UpdateWindow();
        const int nPrinted = m_pPrintView->m_nPrinted;
        preview->Invalidate();
        preview->UpdateWindow();
        EXPECT_EQ(m_pPrintView->m_nPrinted, nPrinted + nShown) << nShown;
    }
}

TEST_F(PreviewViewTest, TheButtonOffersTheOtherNumberOfPagesAndSwitchesToIt) {
    CCountingPreview* preview = NewPreview();
    CString one, two;
    ASSERT_TRUE(one.LoadString(AFX_IDS_ONEPAGE));
    ASSERT_TRUE(two.LoadString(AFX_IDS_TWOPAGE));
    for (const CString* offered : {&two, &one, &two}) {
        CEnableLog button;
        preview->OnUpdateNumPageChange(&button);
        EXPECT_STREQ(button.m_text, *offered);
        EXPECT_TRUE(button.m_bEnabled);
        preview->UpdateWindow();
        preview->m_nCounted = 0;
        preview->OnNumPageChange();
        preview->UpdateWindow();
        EXPECT_EQ(preview->m_nCounted, 1) << "a page no longer shown is painted over";
    }
}

// Two pages side by side: paging onto the last leaves the second place empty, painted over.
TEST_F(PreviewViewTest, PagingToTheLastOfTwoPagesClearsTheSecondPlace) {
    CCountingPreview* preview = NewPreview();
    preview->OnNumPageChange();
    preview->OnNextPage();
    preview->UpdateWindow();
    preview->m_nCounted = 0;
    preview->OnNextPage();
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    preview->UpdateWindow();
    EXPECT_EQ(preview->m_nCounted, 1);
}

TEST_F(PreviewViewTest, ADocumentOfOnePageIsNotOfferedTwo) {
    m_pPrintView->m_nPages = 1;
    CCountingPreview* preview = NewPreview();
    CEnableLog button;
    preview->OnUpdateNumPageChange(&button);
    EXPECT_FALSE(button.m_bEnabled);
}

TEST_F(PreviewViewTest, AClosedPreviewLeavesTheViewActiveAndToldSo) {
    CWnd* slot = m_pFrame;
    AfxSetMainWndSlot(&slot);
    m_pFrame->SetActiveView(m_pPrintView);
    auto* state = new CPrintPreviewState; // the preview owns it from here on
    m_pPrintView->m_activations.clear();
    ASSERT_TRUE(m_pPrintView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, m_pPrintView,
                                             RUNTIME_CLASS(CPreviewView), state));
    ASSERT_FALSE(m_pPrintView->m_activations.empty());
    EXPECT_EQ(std::count(m_pPrintView->m_activations.begin(), m_pPrintView->m_activations.end(), TRUE), 0)
        << "told only that it is no longer active";
    auto* preview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    m_pPrintView->m_activations.clear();
    preview->OnPreviewClose();
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pPrintView);
    EXPECT_TRUE(m_pPrintView->IsWindowVisible()) << "the frame is out of preview";
    ASSERT_FALSE(m_pPrintView->m_activations.empty());
    EXPECT_TRUE(m_pPrintView->m_activations.back());
    AfxSetMainWndSlot(nullptr);
}

TEST_F(PreviewViewTest, APreviewOfAViewThatRefusesToPrintEndsAtOnce) {
    CWnd* slot = m_pFrame;
    AfxSetMainWndSlot(&slot);
    m_pFrame->SetActiveView(m_pPrintView);
    m_pPrintView->m_bRefusesToPrint = true;
    auto* state = new CPrintPreviewState; // the preview owns it from here on
    EXPECT_TRUE(m_pPrintView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, m_pPrintView,
                                             RUNTIME_CLASS(CPreviewView), state));
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pPrintView);
    EXPECT_TRUE(m_pPrintView->IsWindowVisible()) << "the frame is out of preview";
    AfxSetMainWndSlot(nullptr);
}

TEST_F(PreviewViewTest, PrintPreviewShowsThePreviewAndSaysNothing) {
    CWnd* slot = m_pFrame;
    AfxSetMainWndSlot(&slot);
    m_pFrame->SetActiveView(m_pPrintView);
    m_pPrintView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    // The preview takes the pane's place and number; the view it shows steps aside.
    EXPECT_EQ(::GetDlgItem(m_pFrame->m_hWnd, AFX_IDW_PANE_FIRST), preview->m_hWnd);
    EXPECT_FALSE(m_pPrintView->IsWindowVisible());
    // The preview's bar is freed with its window when the preview closes.
    CControlBar* bar = m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->m_bAutoDelete);
    // Its buttons show what the preview offers before any idle time: all but the page before.
    for (int id : {AFX_ID_PREVIEW_CLOSE, AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_PREV})
        EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(bar->m_hWnd, id)), id != AFX_ID_PREVIEW_PREV) << id;
    preview->OnPreviewClose();
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pPrintView);
    AfxSetMainWndSlot(nullptr);
}

// A bar of the caller's own with a button whose command nothing handles: that button shows disabled
// from the start, the preview's own enabled.
TEST_F(PreviewViewTest, AButtonOfTheBarWhoseCommandHasNoHandlerShowsDisabledFromTheStart) {
    enum : WORD { kBar = 0x7FE0, kUnhandled = 0x7FE1 };
    static const WdDialogItemTemplate items[] = {
        {"Button", "&Close", AFX_ID_PREVIEW_CLOSE, WS_VISIBLE | BS_PUSHBUTTON, 2, 2, 44, 12},
        {"Button", "Other", kUnhandled, WS_VISIBLE | BS_PUSHBUTTON, 48, 2, 44, 12},
    };
    static const WdDialogTemplate bar = {WS_CHILD, 0, 0, 100, 16, "", items, std::size(items)};
    static const WdResourceEntry resources[] = {{5 /* RT_DIALOG */, kBar, &bar, sizeof bar}};
    static const bool s_registered = (WdRegisterResources(resources), true);
    (void)s_registered;
    CWnd* slot = m_pFrame;
    AfxSetMainWndSlot(&slot);
    m_pFrame->SetActiveView(m_pPrintView);
    auto* state = new CPrintPreviewState; // the preview owns it from here on
    ASSERT_TRUE(m_pPrintView->DoPrintPreview(kBar, m_pPrintView, RUNTIME_CLASS(CPreviewView), state));
    auto* preview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    CControlBar* pBar = m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(pBar->m_hWnd, AFX_ID_PREVIEW_CLOSE)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pBar->m_hWnd, kUnhandled)));
    preview->OnPreviewClose();
    AfxSetMainWndSlot(nullptr);
}

TEST_F(PreviewViewTest, APreviewWithoutItsBarLeavesTheFrameAsItWas) {
    CWnd* slot = m_pFrame;
    AfxSetMainWndSlot(&slot);
    auto state = std::make_unique<CPrintPreviewState>();
    EXPECT_FALSE(
        m_pPrintView->DoPrintPreview(0x7FF3, m_pPrintView, RUNTIME_CLASS(CPreviewView), state.get()));
    EXPECT_EQ(::GetDlgItem(m_pFrame->m_hWnd, AFX_IDW_PANE_FIRST), m_pPrintView->m_hWnd);
    EXPECT_TRUE(m_pPrintView->IsWindowVisible());
    AfxSetMainWndSlot(nullptr);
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
    for (const BOOL bLastShows : {FALSE, TRUE}) {
        SCOPED_TRACE(bLastShows);
        std::vector<std::unique_ptr<CBar>> bars;
        for (int i = 0; i < 33; ++i) {
            bars.push_back(std::make_unique<CBar>());
            const DWORD visible = i == 0 || (i == 32 && bLastShows) ? WS_VISIBLE : 0;
            ASSERT_TRUE(bars.back()->Create(AFX_WNDCONTROLBAR, nullptr, WS_CHILD | visible,
                                            CRect(0, 0, 10, 10), m_pFrame,
                                            AFX_IDW_CONTROLBAR_FIRST + 1 + static_cast<UINT>(i)));
        }
        CPrintPreviewState state;
        m_pFrame->OnSetPreviewMode(TRUE, &state);
        EXPECT_FALSE(bars[0]->IsWindowVisible());
        m_pFrame->OnSetPreviewMode(FALSE, &state);
        EXPECT_TRUE(bars[0]->IsWindowVisible());
        EXPECT_EQ(bars[32]->IsWindowVisible(), bLastShows);
    }
}

TEST_F(PreviewViewTest, APreviewNeedsAMainFrameAndAViewClassThatMakesOne) {
    CPrintPreviewState state;
    EXPECT_FALSE(m_pPrintView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, m_pPrintView,
                                              RUNTIME_CLASS(CPreviewView),
                                              &state)); // no main window
    CWnd* slot = m_pFrame;
    AfxSetMainWndSlot(&slot);
    for (CRuntimeClass* pClass : {static_cast<CRuntimeClass*>(nullptr), RUNTIME_CLASS(CView)}) // none made
        EXPECT_FALSE(m_pPrintView->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, m_pPrintView, pClass, &state));
    EXPECT_TRUE(m_pPrintView->IsWindowVisible());
    AfxSetMainWndSlot(nullptr);
}

TEST_F(PreviewViewTest, WithoutAnApplicationThereIsNoPrinterToPreviewOrPrintOn) {
    ASSERT_EQ(AfxGetApp(), nullptr);
    for (const bool bPreview : {true, false}) {
        CPrintInfo info;
        (bPreview ? info.m_bPreview : info.m_bDirect) = TRUE;
        EXPECT_FALSE(m_pPrintView->DoPreparePrinting(&info)) << bPreview;
        EXPECT_EQ(info.m_pPD->m_pd.hDC, nullptr) << bPreview;
    }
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
