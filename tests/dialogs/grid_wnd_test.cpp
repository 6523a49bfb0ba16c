// The object list's header bar and rows: buttons laid out by column (the last one reaching the
// bar's right edge), a press that moves the pushed state and asks the view to sort, scrolling and
// new widths, a sideways scroll of the list that asks for the bar to follow, and the row record.
#include "dialogs/grid_wnd.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"

#include <cstring>
#include <memory>
#include <vector>

namespace wd::test {
namespace {

// A parent that records what the bar and the list ask of it.
class HostWnd : public CWnd, public CGridHost {
public:
    // These overrides act on nothing and only record. The columns are kept in the order they
    // arrive, so a test can compare the whole sequence and notice an extra request as well as a
    // missing one.
    void SetSortColumn(int nColumn) override { m_sorts.push_back(nColumn); }
    void ResortRows() override { ++m_nResorts; }
    void SetHeaderSync(int nSync) override { m_nSync = nSync; }

    std::vector<int> m_sorts;
    int m_nResorts = 0;
    int m_nSync = 0;
};

class GridWnd : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_host = std::make_unique<HostWnd>();
        ASSERT_TRUE(m_host->CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override {
        // The bar was created on the host's window, so it goes first, and both go before the frame
        // underneath them is torn down.
        m_bar.reset();
        m_host.reset();
        FrameTest::TearDown();
    }
    // The returned pointer is borrowed from m_bar. Another call replaces that bar and destroys the
    // old one, so pointers from an earlier call must not be used afterwards. The buttons and the
    // bar are both 30 high.
    CGridWnd* MakeBar(std::initializer_list<WORD> titles, int nWidth, int nPushed, int nBarWidth = 300) {
        CWordArray ids;
        for (WORD id : titles)
            ids.Add(id);
        m_bar = std::make_unique<CGridWnd>(nWidth, 30, ids, nPushed);
        EXPECT_TRUE(m_bar->CreateBar(m_host.get(), CRect(0, 0, nBarWidth, 30)));
        return m_bar.get();
    }
    static CRect ButtonRect(CGridWnd* pBar, int i) {
        CRect rect;
        // The window rectangle comes in screen coordinates. Converting it to the bar's client area
        // lets the tests write positions relative to the bar, where a button scrolled off to the
        // left has a negative left edge.
        pBar->GetButton(i)->GetWindowRect(&rect);
        pBar->ScreenToClient(&rect);
        return rect;
    }

    std::unique_ptr<HostWnd> m_host;
    std::unique_ptr<CGridWnd> m_bar;
};

TEST_F(GridWnd, ButtonsStandSideBySideAndTheLastReachesTheRightEdge) {
    // Three buttons of 80 need 240 of the bar's 300. The first two keep their 80, and the last
    // starts at 160 and is stretched to 300.
    CGridWnd* pBar = MakeBar({6356, 6355, 6440}, 80, 0);
    ASSERT_EQ(pBar->GetButtonCount(), 3);
    EXPECT_EQ(ButtonRect(pBar, 0), CRect(0, 0, 80, 30));
    EXPECT_EQ(ButtonRect(pBar, 1), CRect(80, 0, 160, 30));
    EXPECT_EQ(ButtonRect(pBar, 2), CRect(160, 0, 300, 30));
    EXPECT_EQ(pBar->GetButton(1)->GetDlgCtrlID(), 6355) << "the title's string is the button's id";
    // An index on either side of the range 0 to 2 answers null.
    EXPECT_EQ(pBar->GetButton(-1), nullptr);
    EXPECT_EQ(pBar->GetButton(3), nullptr);
    EXPECT_EQ(pBar->GetPushedIndex(), 0);

    // This destroys the three-button bar, so pBar is not touched from here on.
    CGridWnd* pSingle = MakeBar({6358}, 80, 0);
    EXPECT_EQ(ButtonRect(pSingle, 0), CRect(0, 0, 300, 30)) << "one column spans the bar";
}

// A title button that cannot be made fails the whole bar: the failure is shown and no window is
// left behind.
TEST_F(GridWnd, ABarWhoseButtonCannotBeMadeIsNotMade) {
    // Static, because a lambda has to be free of captures to convert to a hook procedure and still
    // needs the handle for CallNextHookEx.
    static HHOOK s_hook = nullptr;
    const auto refuseButtons = [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // Windows calls the hook with this code before the window exists, and a nonzero answer
        // makes the creation fail. Other classes pass through, so the bar's own window can still
        // be made.
        if (code == HCBT_CREATEWND) {
            LPCSTR lpszClass = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszClass;
            // A window class may be given as an atom instead of a string, and comparing an atom as
            // text would read an invalid address.
            if (!IS_INTRESOURCE(lpszClass) && std::strcmp(lpszClass, "Button") == 0)
                return 1;
        }
        return ::CallNextHookEx(s_hook, code, wParam, lParam);
    };
    s_hook = ::SetWindowsHookExA(WH_CBT, refuseButtons, nullptr, 0);
    CWordArray ids;
    ids.Add(6356);
    CGridWnd bar(80, 30, ids, 0);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    // The result is stored and checked later, so that the hook is already removed when the
    // expectations run.
    const BOOL bCreated = bar.CreateBar(m_host.get(), CRect(0, 0, 300, 30));
    ::UnhookWindowsHookEx(s_hook);
    EXPECT_FALSE(bCreated);
    EXPECT_EQ(bar.m_hWnd, nullptr);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdResetMessageBoxScript();
}

TEST_F(GridWnd, APressMovesThePushedStateAndSortsOnlyWhenItChanges) {
    CGridWnd* pBar = MakeBar({6356, 6355, 6440, 6441}, 60, 0);
    // Button 0 starts pushed. The press has to release it, push button 2 and make one sort request
    // followed by one resort.
    Click(pBar->GetButton(2)->m_hWnd, 5, 5);
    EXPECT_EQ(pBar->GetPushedIndex(), 2);
    EXPECT_FALSE(pBar->GetButton(0)->GetState() & BST_PUSHED);
    EXPECT_EQ(m_host->m_sorts, std::vector<int>{2});
    EXPECT_EQ(m_host->m_nResorts, 1);

    Click(pBar->GetButton(2)->m_hWnd, 5, 5);
    EXPECT_EQ(m_host->m_nResorts, 1) << "the pushed title again sorts nothing";
    EXPECT_EQ(pBar->GetPushedIndex(), 2) << "and the release leaves it pushed";

    Click(pBar->GetButton(3)->m_hWnd, 5, 5);
    EXPECT_EQ(m_host->m_sorts, (std::vector<int>{2, 3}));
    EXPECT_EQ(pBar->GetPushedIndex(), 3);
}

TEST_F(GridWnd, NewWidthsAndScrollingMoveTheButtons) {
    CGridWnd* pBar = MakeBar({6356, 6355, 6440}, 50, 1);
    // At 70 the third button starts at 140 and is stretched to the bar's edge at 300. At 120 it
    // starts at 240 and would end at 360, already past the edge, so it keeps its plain width.
    pBar->SetButtonWidth(70);
    EXPECT_EQ(ButtonRect(pBar, 1), CRect(70, 0, 140, 30));
    EXPECT_EQ(ButtonRect(pBar, 2), CRect(140, 0, 300, 30)) << "widened to the right edge";
    pBar->SetButtonWidth(120);
    EXPECT_EQ(ButtonRect(pBar, 2), CRect(240, 0, 360, 30)) << "wider than the bar: exactly the width";

    pBar->ScrollTo(40, this);
    EXPECT_EQ(pBar->GetOffset(), 40);
    EXPECT_EQ(ButtonRect(pBar, 0).left, -40);
    pBar->ScrollTo(40, nullptr);
    EXPECT_EQ(ButtonRect(pBar, 0).left, -40) << "the same offset scrolls by nothing";
    // The offset of 40 survives the change of width: button 1 starts at 100 - 40 = 60 and ends at
    // 160.
    pBar->SetButtonWidth(100);
    EXPECT_EQ(ButtonRect(pBar, 1), CRect(60, 0, 160, 30)) << "laid out from the scrolled origin";

    EXPECT_EQ(pBar->Reset(), 0);
    EXPECT_EQ(pBar->GetOffset(), 0);
    EXPECT_EQ(pBar->GetButtonWidth(), 0);
}

TEST_F(GridWnd, ASidewaysScrollOfTheListAsksTheViewToBringTheBarAlong) {
    CObjectListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | LBS_NOTIFY, CRect(0, 30, 300, 200),
                            m_host.get(), 4001));
    // A list box scrolls sideways only when its extent is wider than its window. With 1000 against
    // 300 there is room for the line step below.
    list.SetHorizontalExtent(1000);
    list.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(m_host->m_nSync, 1);
}

// Buttons given a new width are drawn again at it: the bar looks as one made at that width.
TEST_F(GridWnd, NewWidthsRedrawTheButtons) {
    // Samples the line at half the bar's height across its full width of 300, so that button edges
    // and captions left over from the old width would show up as differing pixels.
    const auto row = [this](CGridWnd* pBar) {
        std::vector<COLORREF> pixels;
        for (int x = 0; x < 300; ++x)
            pixels.push_back(PixelAt(pBar->m_hWnd, x, 15));
        return pixels;
    };
    CGridWnd* pWidened = MakeBar({6356, 6355, 6440}, 50, 1);
    row(pWidened); // drawn once at the first width
    pWidened->SetButtonWidth(70);
    // The pixels are copied out before the next MakeBar call destroys this bar.
    const std::vector<COLORREF> widened = row(pWidened);
    EXPECT_EQ(widened, row(MakeBar({6356, 6355, 6440}, 70, 1)));
}

// Below buttons lower than the bar, the bar shows the button face.
TEST_F(GridWnd, TheBarShowsTheButtonFaceWhereNoButtonCovers) {
    CWordArray ids;
    ids.Add(6356);
    // The buttons are 20 high in a bar of 40, so the pixel read at y = 30 lies 10 below the lower
    // edge of the button.
    m_bar = std::make_unique<CGridWnd>(50, 20, ids, 0);
    ASSERT_TRUE(m_bar->CreateBar(m_host.get(), CRect(0, 0, 300, 40)));
    ::UpdateWindow(m_bar->m_hWnd);
    EXPECT_EQ(PixelAt(m_bar->m_hWnd, 10, 30), ::GetSysColor(COLOR_BTNFACE));
}

TEST(GridColumns, ARowCopiesItsCellsAndTheExtraText) {
    CStringArray cells;
    cells.Add("U1");
    cells.Add("74HC00");
    CGridColumns row(cells, 17, nullptr, nullptr, 13, "A1");
    // Changing the source array after the row is built must not reach the row, which shows that it
    // holds its own copy of the texts.
    cells.SetAt(0, "changed");
    EXPECT_EQ(row.m_nCellCount, 2);
    EXPECT_EQ(row.m_cells[0], CString("U1"));
    EXPECT_EQ(row.m_nElementId, 17);
    EXPECT_EQ(row.m_nKind, 13);
    EXPECT_EQ(row.m_extraText, CString("A1"));
}

} // namespace
} // namespace wd::test
