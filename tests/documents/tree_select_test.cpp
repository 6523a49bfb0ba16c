// Selecting tree lines: plain, Ctrl and Shift presses, the release that completes a press on a
// selected line, the arrow keys that move the focus line, Enter, and the focus line following
// inserted and removed lines.
#include "dbcore/model_engine.h"
#include "foundation/app_exception.h"
#include "platform/afx/collections/array.h"
#include "platform/win/dialogs/message_box.h"
#include "storage/stored_item_container.h"
#include "tests/documents/tree_view_fixture.h"

#include <string>
#include <vector>

namespace wd::test {
namespace {

using Lines = std::vector<int>;

class TreeSelectTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        CStatus status;
        CModelDocument* pDesign = m_engine.CreateModelDocument("mem:select", status);
        ASSERT_NE(pDesign, nullptr);
        for (int i = 1; i <= 12; ++i) {
            CString name;
            name.Format("C%02d", i);
            pDesign->CreateItemContainer(status, name);
        }
        m_side.Open(pDesign, 0);
        m_nBase = m_side.Line("C01", WD_KIND_ITEM_CONTAINER);
        ASSERT_GE(m_nBase, 0);
        ASSERT_EQ(m_side.Line("C12", WD_KIND_ITEM_CONTAINER), m_nBase + 11);
    }
    void TearDown() override {
        m_side.pFrame.reset();
        m_side.project.Detach();
        FrameTest::TearDown();
    }
    // Line n of the containers (0 for C01).
    int L(int n) const { return m_nBase + n; }
    Lines Range(int nFirst, int nLast) const {
        Lines lines;
        for (int n = nFirst; n <= nLast; ++n)
            lines.push_back(L(n));
        return lines;
    }
    // A press of the keys on container line n, as the arrow keys make one (its release at once).
    void Press(int n, UINT nKeys = 0) {
        POINT point = LinePoint(m_side, L(n));
        ::ScreenToClient(m_side.pView->m_hWnd, &point);
        m_side.pView->PressCell(nKeys, point, FALSE);
    }
    Lines Selected() const { return SelectedLines(m_side.project); }
    void Key(UINT nKey) { ::SendMessageA(m_side.pView->m_hWnd, WM_KEYDOWN, nKey, 0); }
    // The view's height becomes nWhole lines and nPart pixels of one more.
    void ShowLines(int nWhole, int nPart) {
        const int nWanted = nWhole * kTreeLineHeight + nPart;
        CRect client;
        m_side.pView->GetClientRect(&client);
        CRect frame;
        m_side.pFrame->GetWindowRect(&frame);
        m_side.pFrame->MoveWindow(frame.left, frame.top, frame.Width(),
                                  frame.Height() + nWanted - client.Height());
        m_side.pFrame->RecalcLayout();
        m_side.pView->GetClientRect(&client);
        ASSERT_EQ(client.Height(), nWanted);
    }
    // The first visible line, set as a drag of the scroll box sets it.
    void ScrollTo(int nLine) { m_side.pView->OnVScroll(SB_THUMBTRACK, nLine, nullptr); }
    int Top() const { return m_side.pView->GetScrollPos(SB_VERT); }

    CModelEngine m_engine;
    Side m_side;
    int m_nBase = 0;
};

TEST_F(TreeSelectTest, PlainAndCtrlPressesSelectAloneAddAndRemove) {
    Press(2);
    EXPECT_EQ(Selected(), Lines{L(2)});
    Press(4, MK_CONTROL);
    EXPECT_EQ(Selected(), (Lines{L(2), L(4)}));
    // A Ctrl press and release on a selected line takes it out.
    Press(2, MK_CONTROL);
    EXPECT_EQ(Selected(), Lines{L(4)});
    Press(6);
    EXPECT_EQ(Selected(), Lines{L(6)});
    EXPECT_EQ(m_side.pView->GetFocusCell().y, L(6));
}

TEST_F(TreeSelectTest, ShiftPressesGrowShrinkAndTurnTheSelectionAroundItsAnchor) {
    Press(5);
    Press(8, MK_SHIFT);
    EXPECT_EQ(Selected(), Range(5, 8));
    Press(10, MK_SHIFT);
    EXPECT_EQ(Selected(), Range(5, 10));
    Press(7, MK_SHIFT);
    EXPECT_EQ(Selected(), Range(5, 7));
    // Growing downward, a press on the focus line changes nothing either.
    Press(7, MK_SHIFT);
    EXPECT_EQ(Selected(), Range(5, 7));
    // Past the first selected line the selection turns round its first line.
    Press(3, MK_SHIFT);
    EXPECT_EQ(Selected(), Range(3, 5));
    EXPECT_EQ(m_side.pView->m_bExtendingUp, 1);
    EXPECT_EQ(m_side.pView->m_bExtendingDown, 0);
    // Growing upward, a press inside the selection gives back the lines above it; one on the
    // focus line changes nothing.
    Press(4, MK_SHIFT);
    EXPECT_EQ(Selected(), Range(4, 5));
    Press(4, MK_SHIFT);
    EXPECT_EQ(Selected(), Range(4, 5));
    // Growing upward again adds the lines above.
    Press(1, MK_SHIFT);
    EXPECT_EQ(Selected(), Range(1, 5));
}

TEST_F(TreeSelectTest, AShiftPressOnTheFocusLineOrWithNothingSelectedSelectsNothing) {
    Press(4);
    Press(4, MK_SHIFT);
    EXPECT_TRUE(Selected().empty());
    Press(6, MK_SHIFT);
    EXPECT_TRUE(Selected().empty());
}

// A press under the last line selects nothing and keeps the selection, and so does a release there.
TEST_F(TreeSelectTest, APressOrAReleaseBelowTheLinesChangesNothing) {
    Press(2);
    for (const int nPast : {0, 2}) { // the row right under the last line, and one further down
        const int nBelow = m_side.project.GetCount() + nPast;
        POINT point{40, nBelow * kTreeLineHeight + kTreeLineHeight / 2};
        CRect client;
        m_side.pView->GetClientRect(&client);
        ASSERT_LT(point.y, client.bottom) << "the view shows space under its lines";
        m_side.pView->PressCell(0, point, FALSE);
        EXPECT_EQ(Selected(), Lines{L(2)}) << nPast;
    }
    // A click on one of several selected lines selects it alone; a release that comes alone to the
    // row under the last line (its press was in another window) keeps that.
    m_side.Select({L(1), L(2), L(3)});
    ClickLine(m_side, L(2));
    ASSERT_EQ(Selected(), Lines{L(2)});
    const int nUnder = m_side.project.GetCount() * kTreeLineHeight + kTreeLineHeight / 2;
    ::SendMessageA(m_side.pView->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(40, nUnder));
    EXPECT_EQ(Selected(), Lines{L(2)});
}

TEST_F(TreeSelectTest, AClickOnOneOfSeveralSelectedLinesSelectsItAloneOnTheRelease) {
    m_side.Select({L(1), L(2), L(3)});
    ClickLine(m_side, L(2));
    EXPECT_EQ(Selected(), Lines{L(2)});
    ClickLine(m_side, L(5));
    EXPECT_EQ(Selected(), Lines{L(5)});
}

TEST_F(TreeSelectTest, ArrowKeysMoveTheFocusLineAndSelectIt) {
    Press(3);
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), Lines{L(4)});
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(Selected(), Lines{L(2)});
    EXPECT_EQ(m_side.pView->GetFocusCell().y, L(2));
    Press(1);
    Key(VK_UP);
    EXPECT_EQ(Selected(), Lines{L(0)});
    // Nothing above the first line, nothing below the last.
    m_side.Select({0});
    m_side.pView->SetFocusCell(CPoint(0, 0));
    Key(VK_UP);
    EXPECT_EQ(Selected(), Lines{0});
    // The first line as the focus line is a focus like any other.
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), Lines{1});
    const int nLast = m_side.project.GetCount() - 1;
    m_side.Select({nLast});
    m_side.pView->SetFocusCell(CPoint(0, nLast));
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), Lines{nLast});
}

// A focus cell set on one axis only is no focus a press or a key can start from: it is refused
// whole.
TEST_F(TreeSelectTest, APressOrAKeyFromAFocusCellSetOnOneAxisOnlyIsRefused) {
    for (CPoint focus : {CPoint(0, -1), CPoint(-1, 0)}) {
        m_side.project.ClearSelection();
        m_side.pView->SetFocusCell(focus);
        bool bRefused = false;
        try {
            Press(2);
        } catch (CException* pException) {
            bRefused = dynamic_cast<CAppException*>(pException) != nullptr;
            pException->Delete();
        }
        EXPECT_TRUE(bRefused) << focus.x << "," << focus.y;
        EXPECT_TRUE(Selected().empty()) << focus.x << "," << focus.y;
        // So is an arrow key's move from it, told in a box, up or down.
        for (UINT nKey : {VK_DOWN, VK_UP}) {
            WdResetMessageBoxScript();
            WdScriptMessageBoxAnswers({IDOK});
            Key(nKey);
            EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << focus.x << "," << focus.y << " key " << nKey;
            EXPECT_TRUE(Selected().empty()) << focus.x << "," << focus.y;
            EXPECT_EQ(m_side.pView->GetFocusCell(), focus);
        }
    }
}

// The view shows four whole lines and three quarters or a half of a fifth, or four lines exactly;
// the focus line was scrolled away. The arrow key selects the next line and brings it in: at the
// top or the bottom when it lies far off, by a line when it is next to the window or shown half.
TEST_F(TreeSelectTest, ArrowKeysSelectTheNextLineOfAFocusLineScrolledAwayAndShowIt) {
    const int kQuarters = kTreeLineHeight * 3 / 4;
    struct Case {
        const char* what;
        UINT nKey;
        int nPart;
        int nTop;
        int nFocus;
        int nNewTop;
    };
    for (const Case& c : {
             Case{"down, far above", VK_DOWN, kQuarters, 6, 2, 3},
             Case{"down, into the part line", VK_DOWN, kQuarters, 2, 5, 2},
             Case{"down, just below", VK_DOWN, kQuarters, 2, 7, 5},
             Case{"down, into a line shown half", VK_DOWN, kTreeLineHeight / 2, 2, 5, 3},
             Case{"up, far below", VK_UP, kQuarters, 0, 10, 5},
             Case{"up, two below", VK_UP, kQuarters, 2, 8, 4},
             Case{"up, just above", VK_UP, kQuarters, 5, 4, 3},
             Case{"up, far below, whole lines", VK_UP, 0, 0, 10, 6},
         }) {
        ShowLines(4, c.nPart);
        ScrollTo(L(c.nTop));
        ASSERT_EQ(Top(), L(c.nTop)) << c.what;
        m_side.Select({L(c.nFocus)});
        m_side.pView->SetFocusCell(CPoint(0, L(c.nFocus)));
        Key(c.nKey);
        const int nNew = c.nFocus + (c.nKey == VK_DOWN ? 1 : -1);
        EXPECT_EQ(Selected(), Lines{L(nNew)}) << c.what;
        EXPECT_EQ(m_side.pView->GetFocusCell().y, L(nNew)) << c.what;
        EXPECT_EQ(Top(), L(c.nNewTop)) << c.what;
    }
}

// Page Down and Page Up scroll by a page of lines, End and Home jump to the end and the top; the
// selection stays where it was.
TEST_F(TreeSelectTest, PageKeysScrollByAPageAndEndAndHomeJump) {
    ShowLines(4, 0);
    m_side.Select({L(1)});
    m_side.pView->SetFocusCell(CPoint(0, L(1)));
    ScrollTo(0);
    Key(VK_NEXT);
    const int nPage = Top();
    EXPECT_GT(nPage, 0);
    EXPECT_LT(nPage, 4);
    Key(VK_END);
    const int nEnd = Top();
    EXPECT_GT(nEnd, 2 * nPage);
    Key(VK_PRIOR);
    EXPECT_EQ(Top(), nEnd - nPage);
    Key(VK_HOME);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(Selected(), Lines{L(1)});
}

// Enter opens the first selected line (a container with a sheet, which unfolds and shows the
// sheet's line); a typed letter opens nothing.
TEST_F(TreeSelectTest, EnterOpensTheSelectedLineAndALetterDoesNot) {
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(m_side.project.GetNode(L(2))->GetObject());
    ASSERT_NE(pContainer, nullptr);
    CStatus status;
    CString sheet("S1");
    pContainer->CommitItem(status, pContainer->InsertItem(status, sheet, -1));
    const int nCount = m_side.project.GetCount();
    m_side.Select({L(2)});
    ::SendMessageA(m_side.pView->m_hWnd, WM_CHAR, 'a', 0);
    EXPECT_EQ(m_side.project.GetCount(), nCount);
    ::SendMessageA(m_side.pView->m_hWnd, WM_CHAR, VK_RETURN, 0);
    ASSERT_EQ(m_side.project.GetCount(), nCount + 1) << "the sheet's line";
    // The sheet's line takes a press like any other.
    Press(3);
    EXPECT_EQ(Selected(), Lines{L(3)});
}

TEST_F(TreeSelectTest, TheFocusLineFollowsInsertedAndRemovedLinesAndARebuild) {
    struct Case {
        LPARAM lHint;
        int nLine;
        int nFocus;
    };
    for (const Case& c :
         {Case{0x20, 4, 5}, Case{0x20, 6, 4}, Case{0x40, 2, 3}, Case{0x40, 5, 4}, Case{0x20, 100000, 4}}) {
        m_side.pView->SetFocusCell(CPoint(0, 4));
        CDWordArray lines;
        lines.Add(static_cast<DWORD>(c.nLine));
        m_side.pView->OnUpdate(nullptr, c.lHint, &lines);
        EXPECT_EQ(m_side.pView->GetFocusCell().y, c.nFocus) << c.lHint << " " << c.nLine;
    }
    // Beyond 65535 lines the indexes stay whole.
    m_side.pView->SetFocusCell(CPoint(0, 70000));
    CDWordArray far;
    far.Add(69000);
    m_side.pView->OnUpdate(nullptr, 0x40, &far);
    EXPECT_EQ(m_side.pView->GetFocusCell().y, 69999);
    // A hint that names no line leaves the focus line where it is.
    CDWordArray none;
    for (CObject* pHint : {static_cast<CObject*>(nullptr), static_cast<CObject*>(&none)})
        for (LPARAM lHint : {0x20, 0x40}) {
            m_side.pView->OnUpdate(nullptr, lHint, pHint);
            EXPECT_EQ(m_side.pView->GetFocusCell().y, 69999) << lHint;
        }
    m_side.pView->OnUpdate(nullptr, 0x200, nullptr);
    EXPECT_EQ(m_side.pView->GetFocusCell(), CPoint(0, 0));
}

} // namespace
} // namespace wd::test
