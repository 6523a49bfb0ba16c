// The scrolling view bases: keys to scroll codes, row and pixel steps, the ranges of content that
// fits, and a view without a row height.
#include "foundation/named_collection.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/window_dc.h"
#include "tests/app/frame_fixture.h"
#include "tests/graphics/graphics_fixture.h"
#include "views/key_scroll_view.h"

#include <memory>
#include <vector>

namespace wd::test {
namespace {

// Rows of 13 pixels, columns of 7, a page step of 50 pixels.
class CTestKeyView : public CKeyView {
public:
    void OnDraw(CDC*) override {}
    void GetLineSize(CSize* pSize, CDC*) override { *pSize = CSize(7, m_rowHeight); }
    void GetPageSize(CSize* pSize, CDC*) override { *pSize = CSize(50, 0); }
    void GetTotalSize(CSize* pSize, CDC*) override {
        *pSize = m_total;
        ++m_nMeasures;
    }
    // A splitter's shared vertical bar, when the test gives the view one.
    HWND GetScrollBarCtrl(int nBar) const override {
        return nBar == SB_VERT && m_hSharedBar ? m_hSharedBar : CKeyView::GetScrollBarCtrl(nBar);
    }
    CSize m_total{700, 100};
    int m_rowHeight = 13;
    HWND m_hSharedBar = nullptr;
    int m_nMeasures = 0;
    int CurrentX() const { return m_nCurrentX; }
    int CurrentRow() const { return m_nCurrentRow; }
};

class KeyView : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(
            m_frame->Create(nullptr, "Views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        m_view = new CTestKeyView; // deletes itself with its window
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 134),
                                   m_frame.get(), AFX_IDW_PANE_FIRST));
    }
    void TearDown() override {
        m_frame.reset();
        FrameTest::TearDown();
    }
    void Resize(int cx, int cy) { m_view->MoveWindow(0, 0, cx, cy); }
    int RangeEnd(int nBar) const {
        int low = -1, high = -1;
        m_view->GetScrollRange(nBar, &low, &high);
        return high;
    }
    // The pixels down the middle of the vertical bar, as the screen shows them.
    std::vector<COLORREF> VerticalBar() const {
        CRect window;
        m_view->GetWindowRect(&window);
        const int x = window.Width() - ::GetSystemMetrics(SM_CXVSCROLL) / 2 - 1;
        HDC dc = ::GetWindowDC(m_view->m_hWnd);
        std::vector<COLORREF> column;
        for (int y = 0; y < window.Height(); ++y)
            column.push_back(::GetPixel(dc, x, y));
        ::ReleaseDC(m_view->m_hWnd, dc);
        return column;
    }
    std::vector<COLORREF> RedrawnVerticalBar() const {
        m_view->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return VerticalBar();
    }

    std::unique_ptr<CFrameWnd> m_frame;
    CTestKeyView* m_view = nullptr;
};

TEST_F(KeyView, KeysMapToScrollCodesCtrlTurningPagesAndEndsToTheHorizontalBar) {
    struct Case {
        UINT key;
        BOOL ctrl;
        int code;
    };
    const Case cases[] = {
        {VK_PRIOR, FALSE, 0x02FF}, {VK_PRIOR, TRUE, 0xFF02}, {VK_NEXT, FALSE, 0x03FF},
        {VK_NEXT, TRUE, 0xFF03},   {VK_END, FALSE, 0x07FF},  {VK_END, TRUE, 0xFF07},
        {VK_HOME, FALSE, 0x06FF},  {VK_HOME, TRUE, 0xFF06},  {VK_LEFT, FALSE, 0xFF00},
        {VK_LEFT, TRUE, 0xFF00},   {VK_UP, FALSE, 0x00FF},   {VK_RIGHT, TRUE, 0xFF01},
        {VK_DOWN, FALSE, 0x01FF},  {VK_DOWN, TRUE, 0x01FF},  {'A', FALSE, -1},
        {VK_RETURN, TRUE, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyScrollCode(c.key, c.ctrl), c.code) << "key " << c.key << " ctrl " << c.ctrl;
}

TEST_F(KeyView, RowsScrollOneAtATimeAndPagesByTheRowsThatFit) {
    Resize(240, 160);
    CRect client;
    m_view->GetClientRect(&client);
    const int rows = client.Height() / 13;
    ASSERT_GT(rows, 3);
    EXPECT_EQ(m_view->GetVisibleRows(), rows);
    EXPECT_EQ(m_view->GetRowsPerPage(), rows - 1);
    EXPECT_EQ(m_view->RowsForHeight(134, TRUE, FALSE), 11) << "10 rows of 13 pixels and a part row";
    EXPECT_EQ(m_view->RowsForHeight(130, TRUE, FALSE), 10);
    EXPECT_FALSE(m_view->OnScroll(0xFF00, 0)) << "line left at position 0";
    EXPECT_TRUE(m_view->OnScroll(0x01FF, 0));
    EXPECT_EQ(m_view->CurrentRow(), 1);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 1);
    EXPECT_TRUE(m_view->OnScroll(0x03FF, 0));
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), rows);
    EXPECT_TRUE(m_view->OnScroll(0x07FF, 0));
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 100) << "the end is the last row";
    // A code whose high byte is 0xFF scrolls only horizontally.
    EXPECT_TRUE(m_view->OnScroll(0xFF01, 0));
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 7);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 100);
    EXPECT_TRUE(m_view->OnScroll(0xFF03, 0));
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 57);
    EXPECT_TRUE(m_view->OnScroll(0xFF06, 0));
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 0);
    // Keys go through the same road.
    m_view->SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 0);
    m_view->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 1);
    // Scrolling to a cell puts it at the top left.
    CClientDC dc(m_view);
    m_view->ScrollToCell(&dc, CPoint(3, 20));
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 20);
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 21);
    m_view->ScrollToCell(&dc, CPoint(-4, -2));
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 0);
}

// A scroll that moves nothing, or one only asked about, leaves the painting for later.
TEST_F(KeyView, AScrollThatMovesNothingOrIsOnlyAskedAboutPaintsNothing) {
    Resize(240, 160);
    auto leavesThePainting = [&](UINT nCode, BOOL bDoScroll) {
        m_view->UpdateWindow();
        m_view->Invalidate(TRUE);
        m_view->OnScroll(nCode, 0, bDoScroll);
        CRect update;
        return m_view->GetUpdateRect(&update) && !update.IsRectEmpty();
    };
    EXPECT_TRUE(leavesThePainting(0xFF00, TRUE)) << "line left at position 0";
    EXPECT_TRUE(leavesThePainting(0x01FF, FALSE)) << "a line down asked about";
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 0);
    EXPECT_FALSE(leavesThePainting(0x01FF, TRUE)) << "a line down scrolled paints at once";
}

TEST_F(KeyView, ContentThatFitsTheClientHasEmptyScrollRanges) {
    m_view->m_total = CSize(150, 5);
    Resize(200, 134);
    m_view->RecalcScrollInfo();
    EXPECT_EQ(RangeEnd(SB_HORZ), 0);
    EXPECT_EQ(RangeEnd(SB_VERT), 0);
    // Content exactly as wide and as high as the client fits too.
    CRect client;
    m_view->GetClientRect(&client);
    m_view->m_total = CSize(client.Width(), 2);
    m_view->m_rowHeight = client.Height() / 2;
    ASSERT_EQ(client.Height() % 2, 0);
    m_view->RecalcScrollInfo();
    EXPECT_EQ(RangeEnd(SB_HORZ), 0);
    EXPECT_EQ(RangeEnd(SB_VERT), 0);
    m_view->m_rowHeight = 13;
    m_view->m_total = CSize(700, 100);
    m_view->RecalcScrollInfo();
    EXPECT_EQ(RangeEnd(SB_HORZ), 700);
    EXPECT_EQ(RangeEnd(SB_VERT), 100);
}

// Rows that fit the view until the horizontal bar comes take the room it leaves: the vertical bar
// comes with it, and the resizes the bars make during the update measure the content no more.
TEST_F(KeyView, TheHorizontalBarComingTakesTheRoomTheRowsFitted) {
    m_view->m_total = CSize(150, 10);
    Resize(200, 134);
    m_view->RecalcScrollInfo();
    CRect client;
    m_view->GetClientRect(&client);
    ASSERT_GE(client.Height(), 10 * 13);
    ASSERT_LT(client.Height() - ::GetSystemMetrics(SM_CYHSCROLL), 10 * 13);
    ASSERT_EQ(RangeEnd(SB_VERT), 0);
    m_view->m_total = CSize(700, 10);
    m_view->m_nMeasures = 0;
    m_view->RecalcScrollInfo();
    EXPECT_EQ(RangeEnd(SB_HORZ), 700);
    EXPECT_EQ(RangeEnd(SB_VERT), 10);
    EXPECT_EQ(m_view->m_nMeasures, 1);
}

// More rows than before move the vertical bar's thumb up at once: the bar on the
// screen is the one its new range paints.
TEST_F(KeyView, TheScrollBarShowsANewRangeAtOnce) {
    Resize(200, 134);
    m_view->RecalcScrollInfo();
    {
        CClientDC dc(m_view);
        m_view->ScrollToCell(&dc, CPoint(0, 80));
    }
    ASSERT_EQ(m_view->GetScrollPos(SB_VERT), 80);
    m_view->UpdateWindow();
    const std::vector<COLORREF> before = VerticalBar();
    m_view->m_total = CSize(700, 1000);
    m_view->RecalcScrollInfo();
    const std::vector<COLORREF> shown = VerticalBar();
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, RedrawnVerticalBar());
}

// A range set again unchanged leaves the bar on the screen as it is: nothing is drawn again.
TEST_F(KeyView, ARangeSetAgainUnchangedDrawsNoBar) {
    Resize(200, 134);
    m_view->RecalcScrollInfo();
    m_view->UpdateWindow();
    CRect window;
    m_view->GetWindowRect(&window);
    const int x = window.Width() - ::GetSystemMetrics(SM_CXVSCROLL) / 2 - 1;
    HDC dc = ::GetWindowDC(m_view->m_hWnd);
    for (int y = 0; y < window.Height(); ++y)
        ::SetPixel(dc, x, y, RGB(1, 2, 3));
    ::ReleaseDC(m_view->m_hWnd, dc);
    const std::vector<COLORREF> marked = VerticalBar();
    m_view->RecalcScrollInfo();
    EXPECT_EQ(VerticalBar(), marked);
}

// A scroll moves the thumb on the screen at once.
TEST_F(KeyView, AScrollMovesTheBarsThumbAtOnce) {
    Resize(200, 134);
    m_view->RecalcScrollInfo();
    m_view->UpdateWindow();
    const std::vector<COLORREF> before = VerticalBar();
    ASSERT_TRUE(m_view->OnScroll(0x07FF, 0));
    const std::vector<COLORREF> shown = VerticalBar();
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, RedrawnVerticalBar());
}

// A splitter's shared bar shows its thumb moved by the next paint.
TEST_F(KeyView, AScrollMovesASharedBarsThumbByTheNextPaint) {
    HWND hBar = ::CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 300, 0, 16, 200,
                                  m_frame->m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(hBar, nullptr);
    ::SetScrollRange(hBar, SB_CTL, 0, 100, TRUE);
    m_view->m_hSharedBar = hBar;
    auto pixels = [hBar] {
        HDC dc = ::GetDC(hBar);
        std::vector<COLORREF> column;
        for (int y = 0; y < 200; ++y)
            column.push_back(::GetPixel(dc, 8, y));
        ::ReleaseDC(hBar, dc);
        return column;
    };
    ::UpdateWindow(hBar);
    const std::vector<COLORREF> before = pixels();
    ASSERT_TRUE(m_view->OnScroll(0x07FF, 0));
    EXPECT_EQ(::GetScrollPos(hBar, SB_CTL), 100);
    ::UpdateWindow(hBar);
    const std::vector<COLORREF> shown = pixels();
    EXPECT_NE(shown, before);
    ::RedrawWindow(hBar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(shown, pixels());
    m_view->m_hSharedBar = nullptr;
    ::DestroyWindow(hBar);
}

TEST_F(KeyView, AViewWithoutARowHeightOrRoomForTwoRowsStillPagesByOneRow) {
    m_view->m_rowHeight = 0;
    Resize(200, 120);
    EXPECT_EQ(m_view->GetVisibleRows(), 0);
    EXPECT_EQ(m_view->GetRowsPerPage(), 1);
    m_view->m_rowHeight = 13;
    Resize(200, 10); // less than a row
    EXPECT_EQ(m_view->GetRowsPerPage(), 1);
    EXPECT_TRUE(m_view->OnScroll(0x03FF, 0));
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 1);
}

TEST_F(KeyView, ScrollBarMessagesOfTheViewsOwnBarsScrollIt) {
    Resize(240, 160);
    m_view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 1);
    m_view->SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 7);
    m_view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 300);
}

// Rows narrower than the view but more than it shows have a vertical bar alone, and scroll
// along it.
TEST_F(KeyView, RowsNarrowerThanTheViewScrollAlongTheirOnlyBar) {
    m_view->m_total = CSize(100, 100);
    Resize(240, 160);
    m_view->OnUpdate(nullptr, 0, nullptr);
    ASSERT_EQ(m_view->GetStyle() & (WS_HSCROLL | WS_VSCROLL), static_cast<DWORD>(WS_VSCROLL));
    m_view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 1);
    EXPECT_EQ(m_view->CurrentRow(), 1);
}

// A scroll bar that is not the view's moves nothing of it.
TEST_F(KeyView, ScrollBarMessagesOfAnotherBarAreIgnored) {
    Resize(240, 160);
    HWND hOther = ::CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 300, 0, 16, 100,
                                    m_frame->m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(hOther, nullptr);
    m_view->SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(hOther));
    m_view->SendMessage(WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(hOther));
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 0);
    ::DestroyWindow(hOther);
}

class CTestKeyScrollView : public CKeyScrollView {
public:
    void OnDraw(CDC*) override {}
};

TEST_F(KeyView, ThePageViewBaseTurnsKeysIntoItsScrollBarsSteps) {
    auto* pView = new CTestKeyScrollView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 150), m_frame.get(),
                              AFX_IDW_PANE_FIRST + 1));
    pView->SetScrollSizes(MM_TEXT, CSize(2000, 3000), CSize(100, 120), CSize(10, 12));
    pView->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(0, 12));
    pView->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(0, 132));
    pView->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(10, 132));
    pView->SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(10, 0));
    pView->SendMessage(WM_KEYDOWN, 'A');
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(10, 0));
    EXPECT_EQ(pView->GetPaletteTemplate(), nullptr);
    EXPECT_EQ(pView->GetTemplateSettings(), nullptr);
    pView->SendMessage(WM_COMMAND, 0x8144); // no selected item: nothing to edit
}

// A view with an item selected: the item properties command edits that item through the host.
class CItemKeyView : public CTestKeyView {
public:
    CNamedCollection* GetSelectedItem() override { return &m_item; }
    CNamedCollection m_item{"Item"};
};

TEST_F(KeyView, TheItemPropertiesCommandEditsTheSelectedItem) {
    auto* pView = new CItemKeyView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 150), m_frame.get(),
                              AFX_IDW_PANE_FIRST + 1));
    TestHost host;
    CGraphicsHost* pOldHost = SetGraphicsHost(&host);
    pView->SendMessage(WM_COMMAND, 0x8144);
    EXPECT_EQ(host.m_pEdited, &pView->m_item);
    SetGraphicsHost(pOldHost);
}

} // namespace
} // namespace wd::test
