// The scroll view: how far it scrolls, the range its bars show, its position in a metric mapping,
// the origin it gives a DC on screen and on paper, and what it repaints: its own bars and its splitter's.
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/splitter_wnd.h"
#include "platform/afx/views/scroll_view.h"
#include "tests/afx/window_fixture.h"

#include <vector>

namespace wd::test {

class CSplitScrollView : public CScrollView {
    DECLARE_DYNCREATE(CSplitScrollView)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CSplitScrollView, CScrollView)

namespace {

class CPlainScrollView : public CScrollView {
public:
    int m_nErased = 0;
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND)
            ++m_nErased;
        return CScrollView::WindowProc(message, wParam, lParam);
    }
};

class ScrollViewTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        ASSERT_TRUE(m_top.CreateEx(0, AFX_WNDFRAMEORVIEW, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                                   300, nullptr, nullptr));
        m_pView = new CPlainScrollView; // deletes itself with its window
        ASSERT_TRUE(
            m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &m_top, 1));
    }
    CSize Client() const {
        CRect client;
        m_pView->GetClientRect(&client);
        return client.Size();
    }
    CWnd m_top;
    CPlainScrollView* m_pView = nullptr;
};

TEST_F(ScrollViewTest, ItScrollsByWhatItIsAskedWithinItsArea) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    EXPECT_TRUE(m_pView->OnScrollBy(CSize(10, 0)));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(10, 0));
    EXPECT_FALSE(m_pView->OnScrollBy(CSize(0, 0)));
    EXPECT_FALSE(m_pView->OnScrollBy(CSize(0, -5))); // already at the top
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(10, 0));
}

TEST_F(ScrollViewTest, AnAreaNoLargerThanTheWindowHasNothingToScroll) {
    m_pView->SetScrollSizes(MM_TEXT, Client());
    for (int nBar : {SB_HORZ, SB_VERT}) {
        int nMin = -1, nMax = -1;
        m_pView->GetScrollRange(nBar, &nMin, &nMax);
        EXPECT_EQ(nMax, 0) << nBar;
    }
}

// The view is 200 x 100 without its bars; each bar it shows narrows the room the other scrolls.
// Whatever the sizes before, a bar shows exactly when the area is larger than the client it leaves,
// and scrolls by that client, so that the area's last pixels can be brought into view.
TEST_F(ScrollViewTest, EachBarScrollsTheClientTheOtherBarLeaves) {
    for (CSize total : {CSize(1000, 1000), CSize(300, 50), CSize(50, 300), CSize(190, 95), CSize(210, 50),
                        CSize(190, 90), CSize(150, 80)}) {
        SCOPED_TRACE(testing::Message() << total.cx << " x " << total.cy);
        m_pView->SetScrollSizes(MM_TEXT, total);
        const CSize client = Client();
        for (int nBar : {SB_HORZ, SB_VERT}) {
            const int area = nBar == SB_HORZ ? total.cx : total.cy;
            const int room = nBar == SB_HORZ ? client.cx : client.cy;
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            ASSERT_TRUE(m_pView->GetScrollInfo(nBar, &info));
            if (area > room) {
                EXPECT_EQ(info.nMax, area - 1) << nBar;
                EXPECT_EQ(info.nPage, static_cast<UINT>(room)) << nBar;
            } else {
                EXPECT_EQ(info.nMax, 0) << nBar;
            }
        }
    }
}

TEST_F(ScrollViewTest, ItsPositionIsInTheUnitsOfItsMapping) {
    m_pView->SetScrollSizes(MM_LOENGLISH, CSize(1000, 1000));
    m_pView->ScrollToPosition(CPoint(100, -200)); // in hundredths of an inch, y upwards
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(100, -200));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(96, 192));
}

TEST_F(ScrollViewTest, AScreenDCStartsAtThePositionAndAPrinterDCAtThePage) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_pView->ScrollToDevicePosition(CPoint(10, 20));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    m_pView->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(-10, -20));
    dc.SetViewportOrg(0, 0);
    dc.m_bPrinting = TRUE;
    m_pView->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, AScrollBarControlOfItsOwnDoesNotScrollIt) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000), CSize(50, 50), CSize(5, 5));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 60), m_pView, 2));
    m_pView->SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(0, 0));
    m_pView->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(0, 5));
    CScrollBar across;
    ASSERT_TRUE(across.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 70, 60, 86), m_pView, 3));
    m_pView->SendMessage(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(across.m_hWnd));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(0, 5));
}

TEST_F(ScrollViewTest, ALineIsTheLineItWasGivenOrElseATenthOfAPage) {
    struct Case {
        CSize line;
        CSize step;
    };
    for (const Case& c : {Case{CSize(7, 3), CSize(7, 3)}, Case{CSize(0, 0), CSize(5, 5)}}) {
        SCOPED_TRACE(c.line.cx);
        m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000), CSize(50, 50), c.line);
        m_pView->ScrollToDevicePosition(CPoint(0, 0));
        m_pView->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(c.step.cx, 0));
        m_pView->SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
        EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(c.step.cx + 50, 0));
        m_pView->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(c.step.cx + 50, c.step.cy));
    }
}

TEST_F(ScrollViewTest, ItsOwnBarShowsEachNewPositionAndRangeAtOnce) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    // The pixels along the middle of the horizontal bar, and of the corner beside it, which stays.
    const auto barPixels = [this] {
        return WindowPixels(m_pView->m_hWnd, false, -::GetSystemMetrics(SM_CYHSCROLL) / 2);
    };
    const std::vector<COLORREF> before = barPixels();
    m_pView->ScrollToDevicePosition(CPoint(800, 0));
    EXPECT_NE(barPixels(), before) << "the thumb is drawn where it went";
    const std::vector<COLORREF> shorter = barPixels();
    m_pView->SetScrollSizes(MM_TEXT, CSize(4000, 1000));
    EXPECT_NE(barPixels(), shorter) << "and drawn anew for a new range";
}

TEST_F(ScrollViewTest, TheWheelScrollsThreeLinesANotch) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000), CSize(100, 100), CSize(10, 10));
    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(0, 30));
}

TEST_F(ScrollViewTest, NewSizesKeepThePositionOfEachBar) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_pView->ScrollToDevicePosition(CPoint(30, 50));
    m_pView->SetScrollSizes(MM_TEXT, CSize(2000, 2000));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(30, 50));
    EXPECT_EQ(m_pView->GetScrollPos(SB_HORZ), 30);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), 50);
}

// Grown until it needs no bars, the view scrolls back to its start once: what lies on it (here a
// child window) is back where it started.
TEST_F(ScrollViewTest, AViewGrownPastItsAreaScrollsBackOnce) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(300, 300));
    CWnd child;
    ASSERT_TRUE(child.Create(AFX_WND, "child", WS_CHILD | WS_VISIBLE, CRect(20, 20, 40, 40), m_pView, 2));
    m_pView->ScrollToDevicePosition(CPoint(100, 100));
    m_pView->SetWindowPos(nullptr, 0, 0, 350, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(0, 0));
    CRect at;
    child.GetWindowRect(&at);
    m_pView->ScreenToClient(&at);
    EXPECT_EQ(at.TopLeft(), CPoint(20, 20));
    child.DestroyWindow();
}

TEST_F(ScrollViewTest, NewSizesRepaintTheBackgroundToo) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_pView->UpdateWindow();
    m_pView->m_nErased = 0;
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_pView->UpdateWindow();
    EXPECT_EQ(m_pView->m_nErased, 1);
}

TEST_F(ScrollViewTest, TheScrollBarsOfItsSplitterShowEachNewPositionAndRange) {
    auto* frame = new CFrameWnd; // frame and panes delete themselves with their windows
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CSplitScrollView);
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.Create(frame, 2, 2, CSize(20, 20), &context));
    frame->RecalcLayout();
    auto* view = dynamic_cast<CScrollView*>(splitter.GetPane(0, 0));
    ASSERT_NE(view, nullptr);
    view->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    HWND across = view->GetScrollBarCtrl(SB_HORZ);
    ASSERT_NE(across, nullptr);
    RECT update;
    ::UpdateWindow(across);
    view->ScrollToDevicePosition(CPoint(100, 0));
    EXPECT_EQ(::GetScrollPos(across, SB_CTL), 100);
    EXPECT_TRUE(::GetUpdateRect(across, &update, FALSE)) << "the thumb is drawn where it went";
    ::UpdateWindow(across);
    view->SetScrollSizes(MM_TEXT, CSize(2000, 1000));
    EXPECT_TRUE(::GetUpdateRect(across, &update, FALSE)) << "and the bar anew for a new range";
    frame->DestroyWindow();
}

} // namespace
} // namespace wd::test
