// A dynamic splitter in a frame: it splits down to its panes' least size, a row deleted leaves
// the frame's active view where it was and a column deleted hands it to the other, static columns
// share the width they are not given, only windows in its rows and columns are its panes, a bar
// is dragged only from within its gap, a pane that is no view takes the focus alone, each pane
// scrolls with the splitter's bars of its row and column, and the sizes a static splitter takes.
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/splitter_wnd.h"
#include "platform/afx/views/scroll_view.h"
#include "platform/afx/views/view.h"
#include "tests/afx/window_fixture.h"

#include <utility>

namespace wd::test {

class CSplitPane : public CView {
    DECLARE_DYNCREATE(CSplitPane)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CSplitPane, CView)

class CSplitScrollPane : public CScrollView {
    DECLARE_DYNCREATE(CSplitScrollPane)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CSplitScrollPane, CScrollView)

// A pane whose window refuses to be made.
class CRefusingPane : public CSplitPane {
    DECLARE_DYNCREATE(CRefusingPane)
public:
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};

IMPLEMENT_DYNCREATE(CRefusingPane, CSplitPane)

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

TEST_F(SplitterWndTest, ARowSplitsOffOnceAtItsLeastSizeAndGoingKeepsOrHandsOnTheActiveView) {
    // The first row's bar starts below the split box while a row may still split off.
    const auto barTop = [this] {
        CRect bar;
        ::GetWindowRect(::GetDlgItem(m_splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST), &bar);
        m_splitter.ScreenToClient(&bar);
        return bar.top;
    };
    EXPECT_GT(barTop(), 0);
    EXPECT_FALSE(m_splitter.SplitRow(19));
    ASSERT_TRUE(m_splitter.SplitRow(20));
    EXPECT_EQ(barTop(), 0) << "no box once every row is split off";
    EXPECT_FALSE(m_splitter.SplitRow(20)) << "two rows are all it has";
    EXPECT_EQ(m_splitter.GetRowCount(), 2);
    ASSERT_TRUE(m_splitter.SplitColumn(100));
    ASSERT_EQ(m_splitter.GetRowCount(), 2);
    ASSERT_EQ(m_splitter.GetColumnCount(), 2);
    auto* kept = dynamic_cast<CView*>(m_splitter.GetPane(0, 0));
    ASSERT_NE(kept, nullptr);
    m_pFrame->SetActiveView(kept);
    m_splitter.DeleteRow(1);
    EXPECT_EQ(m_splitter.GetRowCount(), 1);
    EXPECT_EQ(m_pFrame->GetActiveView(), kept);
    // The first row going with the active view hands it to the pane below, which moves up.
    ASSERT_TRUE(m_splitter.SplitRow(100));
    auto* below = dynamic_cast<CView*>(m_splitter.GetPane(1, 0));
    ASSERT_NE(below, nullptr);
    m_splitter.DeleteRow(0);
    EXPECT_EQ(m_pFrame->GetActiveView(), below);
    EXPECT_EQ(m_splitter.GetPane(0, 0), below);
}

TEST_F(SplitterWndTest, AColumnSplitsOffAtItsLeastSizeAndGoingHandsTheActiveViewToTheOther) {
    // Makes the first row's pane of the column active and deletes the second column.
    const auto deleteSecondColumnWithActive = [this](int nColumn) {
        auto* active = dynamic_cast<CView*>(m_splitter.GetPane(0, nColumn));
        EXPECT_NE(active, nullptr);
        m_pFrame->SetActiveView(active);
        m_splitter.DeleteColumn(1);
        return active;
    };
    // The first column's bar starts right of the split box while a column may still split off.
    CRect bar;
    ::GetWindowRect(::GetDlgItem(m_splitter.m_hWnd, AFX_IDW_HSCROLL_FIRST), &bar);
    m_splitter.ScreenToClient(&bar);
    EXPECT_GT(bar.left, 0);
    EXPECT_FALSE(m_splitter.SplitColumn(19));
    ASSERT_TRUE(m_splitter.SplitColumn(20));
    deleteSecondColumnWithActive(1);
    EXPECT_EQ(m_splitter.GetColumnCount(), 1);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_splitter.GetPane(0, 0));
    // A column going that does not hold the active view leaves it where it is.
    ASSERT_TRUE(m_splitter.SplitRow(100));
    ASSERT_TRUE(m_splitter.SplitColumn(100));
    CView* kept = deleteSecondColumnWithActive(0);
    EXPECT_EQ(m_pFrame->GetActiveView(), kept);
    // The last column stays.
    m_splitter.DeleteColumn(0);
    EXPECT_EQ(m_splitter.GetColumnCount(), 1);
    EXPECT_EQ(m_splitter.GetPane(0, 0), kept);
}

TEST_F(SplitterWndTest, TheBarBetweenColumnsShowsTheSizingCursorAndAPaneItsOwn) {
    ASSERT_TRUE(m_splitter.SplitColumn(150));
    CRect pane;
    ::GetWindowRect(m_splitter.GetPane(0, 0)->m_hWnd, &pane);
    ::SetCursorPos(pane.right + 1, pane.top + 10);
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    ::SetCursor(nullptr);
    EXPECT_EQ(m_splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_splitter.m_hWnd), overClient),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_SIZEWE));
    // Asked for a pane (the pointer over it, not the bar), the splitter leaves the cursor be.
    ::SetCursor(nullptr);
    m_splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_splitter.GetPane(0, 0)->m_hWnd),
                           overClient);
    EXPECT_NE(::GetCursor(), ::LoadCursorA(nullptr, IDC_SIZEWE));
}

// The pointer at a place in the splitter's client area, asks it for its cursor there.
LRESULT SetCursorAt(CSplitterWnd& splitter, CPoint at) {
    CPoint screen = at;
    splitter.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SetCursor(nullptr);
    return splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd),
                                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// The split boxes beside the bars show the sizing cursor up to their first pixel; the corner
// between the bars, past the last column and row, shows none.
TEST_F(SplitterWndTest, EachSplitBoxShowsTheSizingCursorFromItsFirstPixel) {
    CRect client;
    m_splitter.GetClientRect(&client);
    struct Case {
        CPoint at;
        LPCSTR cursor; // none: no sizing cursor
    } cases[] = {
        {CPoint(client.right - ::GetSystemMetrics(SM_CXVSCROLL), 0), IDC_SIZENS},
        {CPoint(0, client.bottom - ::GetSystemMetrics(SM_CYHSCROLL)), IDC_SIZEWE},
        {CPoint(client.right - ::GetSystemMetrics(SM_CXVSCROLL), client.bottom - 1), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        const LRESULT set = SetCursorAt(m_splitter, c.at);
        if (c.cursor) {
            EXPECT_EQ(set, TRUE);
            EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, c.cursor));
        } else {
            for (LPCSTR sizing : {IDC_SIZENS, IDC_SIZEWE})
                EXPECT_NE(::GetCursor(), ::LoadCursorA(nullptr, sizing));
        }
    }
}

// The bar between two rows runs in the button face across the whole splitter, past the last column
// too: no column bar is drawn after the last column.
TEST_F(SplitterWndTest, TheBarBetweenRowsIsAllFaceAlongItsMiddle) {
    ASSERT_TRUE(m_splitter.SplitRow(100));
    m_splitter.UpdateWindow();
    CRect above, below, client;
    ::GetWindowRect(m_splitter.GetPane(0, 0)->m_hWnd, &above);
    ::GetWindowRect(m_splitter.GetPane(1, 0)->m_hWnd, &below);
    m_splitter.GetClientRect(&client);
    m_splitter.ClientToScreen(&client);
    CRect window;
    ::GetWindowRect(m_splitter.m_hWnd, &window);
    ASSERT_LT(above.bottom, below.top);
    const std::vector<COLORREF> middle =
        WindowPixels(m_splitter.m_hWnd, false, (above.bottom + below.top) / 2 - window.top);
    for (int x = client.left; x < client.right; ++x)
        EXPECT_EQ(middle[static_cast<size_t>(x - window.left)], ::GetSysColor(COLOR_BTNFACE)) << x;
}

TEST_F(SplitterWndTest, StaticColumnsWithoutAWidthShareItAndAViewMadeWithoutASizeKeepsItsRowAndColumns) {
    auto* frame = new CFrameWnd; // frame and panes delete themselves with their windows
    ASSERT_TRUE(frame->Create(nullptr, "static", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(frame, 2, 3));
    splitter.SetRowInfo(0, 90, 0);
    splitter.SetColumnInfo(1, 150, 0);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            ASSERT_TRUE(splitter.CreateView(row, col, RUNTIME_CLASS(CSplitPane), CSize(0, 0), nullptr));
    frame->RecalcLayout();
    int cy, cyMin;
    splitter.GetRowInfo(0, cy, cyMin);
    EXPECT_EQ(cy, 90);
    int cx[3], cxMin;
    for (int col = 0; col < 3; ++col)
        splitter.GetColumnInfo(col, cx[col], cxMin);
    EXPECT_EQ(cx[1], 150);
    EXPECT_GT(cx[0], 100) << "a third of the width";
    EXPECT_GT(cx[2], 0);
    // The last column takes what the others leave, whatever width it was given.
    splitter.SetColumnInfo(0, 100, 0);
    splitter.SetColumnInfo(2, 20, 0);
    splitter.RecalcLayout();
    for (int col = 0; col < 3; ++col)
        splitter.GetColumnInfo(col, cx[col], cxMin);
    EXPECT_EQ(cx[0], 100);
    EXPECT_EQ(cx[1], 150);
    EXPECT_GT(cx[2], 100) << "the rest of the width";
    frame->DestroyWindow();
}

TEST_F(SplitterWndTest, OnlyWindowsInItsRowsAndColumnsAreItsPanes) {
    ASSERT_TRUE(m_splitter.SplitColumn(100));
    int row = -1, col = -1;
    EXPECT_TRUE(m_splitter.IsChildPane(m_splitter.GetPane(0, 1), &row, &col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
    // A child with the id of a third column's pane, or of a second row's.
    for (const auto& [strayRow, strayCol] : {std::pair{0, 2}, std::pair{1, 0}}) {
        CWnd stray;
        ASSERT_TRUE(stray.Create("Static", nullptr, WS_CHILD, CRect(0, 0, 5, 5), &m_splitter,
                                 CSplitterWnd::IdFromRowCol(strayRow, strayCol)));
        EXPECT_FALSE(m_splitter.IsChildPane(&stray, nullptr, nullptr)) << strayRow << "," << strayCol;
        stray.DestroyWindow();
    }
    // Nor is a window of another parent, whatever its id, nor no window.
    CWnd outside;
    ASSERT_TRUE(outside.Create("Static", nullptr, WS_CHILD, CRect(0, 0, 5, 5), m_pFrame,
                               CSplitterWnd::IdFromRowCol(0, 0)));
    EXPECT_FALSE(m_splitter.IsChildPane(&outside, nullptr, nullptr));
    EXPECT_FALSE(m_splitter.IsChildPane(nullptr, nullptr, nullptr));
    outside.DestroyWindow();
    // The active pane is the frame's active view, found where it lies.
    CView* pView = dynamic_cast<CView*>(m_splitter.GetPane(0, 1));
    m_pFrame->SetActiveView(pView);
    row = col = -1;
    EXPECT_EQ(m_splitter.GetActivePane(&row, &col), pView);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
}

// Past the last row and column (where the scroll bars lie) there is no bar to size.
TEST_F(SplitterWndTest, NoBarFollowsTheLastRowOrTheLastColumn) {
    ASSERT_TRUE(m_splitter.SplitRow(100));
    ASSERT_TRUE(m_splitter.SplitColumn(150));
    CRect client;
    m_splitter.GetClientRect(&client);
    const int right = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    const int bottom = client.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
    for (const CPoint at : {CPoint(60, bottom), CPoint(right, 60)}) {
        SCOPED_TRACE(at.x);
        SetCursorAt(m_splitter, at);
        for (LPCSTR sizing : {IDC_SIZENS, IDC_SIZEWE})
            EXPECT_NE(::GetCursor(), ::LoadCursorA(nullptr, sizing));
    }
}

// The rectangle of a pane in the splitter's client coordinates.
CRect PaneRect(CSplitterWnd& splitter, int row, int col) {
    CRect rect;
    splitter.GetPane(row, col)->GetWindowRect(&rect);
    splitter.ScreenToClient(&rect);
    return rect;
}

TEST_F(SplitterWndTest, ABarIsDraggedOnlyFromWithinItsGapAndKeepsAPaneOfTheLeastSize) {
    for (bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows" : "columns");
        ASSERT_TRUE(rows ? m_splitter.SplitRow(100) : m_splitter.SplitColumn(100));
        // Press at a place along the bars' axis, let go at another.
        auto drag = [&](int from, int to) {
            const int across = 10;
            m_splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                   rows ? MAKELPARAM(across, from) : MAKELPARAM(from, across));
            m_splitter.SendMessage(WM_LBUTTONUP, 0, rows ? MAKELPARAM(across, to) : MAKELPARAM(to, across));
        };
        auto count = [&] { return rows ? m_splitter.GetRowCount() : m_splitter.GetColumnCount(); };
        auto size = [&] {
            CRect first = PaneRect(m_splitter, 0, 0);
            return rows ? first.Height() : first.Width();
        };
        const CRect second = PaneRect(m_splitter, rows ? 1 : 0, rows ? 0 : 1);
        const int gapEnd = rows ? second.top : second.left; // the first place past the gap
        const int before = size();
        drag(gapEnd, 60);
        EXPECT_EQ(size(), before) << "the second pane's edge is no bar";
        drag(gapEnd - 1, 20);
        EXPECT_EQ(count(), 2);
        EXPECT_EQ(size(), 20) << "dragged to its least size, the pane stays";
        drag(20, 19);
        EXPECT_EQ(count(), 1) << "below it, the pane goes";
    }
}

TEST_F(SplitterWndTest, AnActivePaneThatIsNoViewTakesTheFocusButLeavesTheActiveView) {
    auto* view = dynamic_cast<CView*>(m_splitter.GetPane(0, 0));
    m_pFrame->SetActiveView(view);
    CWnd pane;
    ASSERT_TRUE(pane.Create("Static", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &m_splitter,
                            CSplitterWnd::IdFromRowCol(0, 1)));
    m_splitter.SetActivePane(0, 1, &pane);
    EXPECT_EQ(::GetFocus(), pane.m_hWnd);
    EXPECT_EQ(m_pFrame->GetActiveView(), view);
    pane.DestroyWindow();
}

TEST_F(SplitterWndTest, ADynamicSplitterHasOneOrTwoRowsAndColumnsAndAClassForItsViews) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CSplitPane);
    CCreateContext noClass;
    struct Case {
        int rows, cols;
        CCreateContext* pContext;
    } refused[] = {{3, 1, &context}, {1, 3, &context}, {0, 1, &context},
                   {1, 0, &context}, {1, 1, nullptr},  {1, 1, &noClass}};
    for (const Case& c : refused) {
        CSplitterWnd splitter;
        EXPECT_FALSE(splitter.Create(m_pFrame, c.rows, c.cols, CSize(20, 20), c.pContext))
            << c.rows << " x " << c.cols << (c.pContext ? "" : ", no context");
        EXPECT_EQ(splitter.m_hWnd, nullptr);
    }
}

TEST_F(SplitterWndTest, AStaticSplitterHasOneToSixteenRowsAndColumnsAndPanesItsClassesMake) {
    struct Case {
        int rows, cols;
        bool made;
    } cases[] = {{1, 16, true}, {16, 1, true}, {1, 17, false}, {17, 1, false}, {0, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        CSplitterWnd splitter;
        EXPECT_EQ(splitter.CreateStatic(m_pFrame, c.rows, c.cols, WS_CHILD | WS_VISIBLE,
                                        AFX_IDW_PANE_FIRST + 7) != FALSE,
                  c.made)
            << c.rows << " x " << c.cols;
        if (splitter.m_hWnd)
            splitter.DestroyWindow();
    }
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(m_pFrame, 1, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST + 7));
    CCreateContext context;
    EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(CView), CSize(50, 50), &context))
        << "no object made";
    EXPECT_EQ(splitter.GetPane(0, 0), nullptr);
    EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(CRefusingPane), CSize(50, 50), nullptr))
        << "no window made";
    EXPECT_EQ(splitter.GetPane(0, 0), nullptr);
    EXPECT_FALSE(splitter.CreateView(1, 0, RUNTIME_CLASS(CSplitPane), CSize(0, 0), nullptr)) << "no such row";
    EXPECT_FALSE(splitter.CreateView(0, 1, RUNTIME_CLASS(CSplitPane), CSize(0, 0), nullptr))
        << "no such column";
    splitter.DestroyWindow();
}

TEST_F(SplitterWndTest, EachPaneScrollsWithTheSplittersBarOfItsColumnAndRow) {
    CWnd* pPane = m_splitter.GetPane(0, 0);
    EXPECT_EQ(::GetDlgCtrlID(m_splitter.GetScrollBarCtrlOf(pPane, SB_HORZ)), AFX_IDW_HSCROLL_FIRST);
    EXPECT_EQ(::GetDlgCtrlID(m_splitter.GetScrollBarCtrlOf(pPane, SB_VERT)), AFX_IDW_VSCROLL_FIRST);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CSplitPane);
    CSplitterWnd across; // a bar across only
    ASSERT_TRUE(across.Create(m_pFrame, 2, 2, CSize(20, 20), &context,
                              WS_CHILD | WS_VISIBLE | WS_HSCROLL | SPLS_DYNAMIC_SPLIT,
                              AFX_IDW_PANE_FIRST + 5));
    pPane = across.GetPane(0, 0);
    EXPECT_NE(across.GetScrollBarCtrlOf(pPane, SB_HORZ), nullptr);
    EXPECT_EQ(across.GetScrollBarCtrlOf(pPane, SB_VERT), nullptr);
    across.DestroyWindow();
}

// The bar of a column scrolls its panes across, the bar of a row up and down.
TEST_F(SplitterWndTest, ASplittersBarsScrollItsPanesTheirWay) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CSplitScrollPane);
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.Create(m_pFrame, 2, 2, CSize(20, 20), &context,
                                WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                                AFX_IDW_PANE_FIRST + 5));
    splitter.MoveWindow(0, 0, 300, 200);
    auto* pane = dynamic_cast<CScrollView*>(splitter.GetPane(0, 0));
    ASSERT_NE(pane, nullptr);
    pane->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    const CPoint start = pane->GetDeviceScrollPosition();
    splitter.SendMessage(WM_HSCROLL, SB_LINEDOWN,
                         reinterpret_cast<LPARAM>(splitter.GetScrollBarCtrlOf(pane, SB_HORZ)));
    const CPoint across = pane->GetDeviceScrollPosition();
    EXPECT_GT(across.x, start.x);
    EXPECT_EQ(across.y, start.y);
    splitter.SendMessage(WM_VSCROLL, SB_LINEDOWN,
                         reinterpret_cast<LPARAM>(splitter.GetScrollBarCtrlOf(pane, SB_VERT)));
    EXPECT_EQ(pane->GetDeviceScrollPosition().x, across.x);
    EXPECT_GT(pane->GetDeviceScrollPosition().y, across.y);
    splitter.DestroyWindow();
}

// With sixteen columns the next row's first pane is numbered right after a row's last: a row's bar
// still scrolls only its own row.
TEST_F(SplitterWndTest, ARowsBarScrollsNoPaneOfTheNextRow) {
    CSplitterWnd splitter;
    ASSERT_TRUE(
        splitter.CreateStatic(m_pFrame, 2, 16, WS_CHILD | WS_VISIBLE | WS_VSCROLL, AFX_IDW_PANE_FIRST + 7));
    for (int row = 0; row < 2; ++row)
        ASSERT_TRUE(splitter.CreateView(row, 0, RUNTIME_CLASS(CSplitScrollPane), CSize(0, 0), nullptr));
    splitter.MoveWindow(0, 0, 800, 200);
    CScrollView* panes[2];
    for (int row = 0; row < 2; ++row) {
        panes[row] = dynamic_cast<CScrollView*>(splitter.GetPane(row, 0));
        ASSERT_NE(panes[row], nullptr);
        panes[row]->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    }
    splitter.SendMessage(WM_VSCROLL, SB_LINEDOWN,
                         reinterpret_cast<LPARAM>(splitter.GetScrollBarCtrlOf(panes[0], SB_VERT)));
    EXPECT_GT(panes[0]->GetDeviceScrollPosition().y, 0);
    EXPECT_EQ(panes[1]->GetDeviceScrollPosition().y, 0);
    splitter.DestroyWindow();
}

} // namespace
} // namespace wd::test
