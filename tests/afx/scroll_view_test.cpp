// The scroll view: how far it scrolls, the range its bars show, its position in a metric mapping,
// the origin it gives a DC on screen and on paper, and what it repaints.
#include "platform/afx/views/scroll_view.h"
#include "tests/afx/window_fixture.h"

namespace wd::test {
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
}

TEST_F(ScrollViewTest, NewSizesRepaintTheBackgroundToo) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_pView->UpdateWindow();
    m_pView->m_nErased = 0;
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    m_pView->UpdateWindow();
    EXPECT_EQ(m_pView->m_nErased, 1);
}

} // namespace
} // namespace wd::test
