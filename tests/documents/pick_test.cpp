// Picking: a click of the selection tool, Tab-clicks cycling through the objects under the point,
// the click selections of the drag tools, and the rectangle selection.
#include "tests/documents/documents_fixture.h"

#include "graphics/objects/group.h"

#include <algorithm>

namespace wd::test {
namespace {

using Picking = DrawingDocTest;

TEST_F(Picking, HitToleranceFollowsTheZoom) {
    const std::pair<int, int> cases[] = {{100, 4}, {50, 8},  {25, 16}, {33, 12}, {10, 40},
                                         {200, 1}, {101, 1}, {0, 400}, {-5, 400}};
    for (auto [nZoom, nTolerance] : cases)
        EXPECT_EQ(CDrawingDoc::HitTolerance(nZoom), nTolerance) << nZoom;
}

// A click beside an object picks it within the zoom's tolerance and no further.
TEST_F(Picking, AClickBesideAnObjectPicksItWithinTheZoomsTolerance) {
    // Its figure answers anywhere, as a thin line's does near it: only the tolerance decides.
    struct Figure : TestObj {
        using TestObj::TestObj;
        int HitTestHandle(CPoint&, int) override { return kHitFigure; }
    };
    m_doc->AddObject(new Figure(CRect(0, 0, 20, 20)), FALSE, FALSE, FALSE);
    const struct {
        int nZoom;
        int x;
        int nPicked;
    } cases[] = {{100, -4, 1}, {100, -5, 0}, {50, -8, 1}, {50, -9, 0}, {25, -16, 1}, {25, -17, 0}};
    for (const auto& c : cases) {
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        int nCode = -1;
        EXPECT_EQ(m_doc->PickAt(CPoint(c.x, 5), c.nZoom, FALSE, 0, nCode), c.nPicked)
            << c.nZoom << " at " << c.x;
    }
}

TEST_F(Picking, PlainAndExtendedClicks) {
    TestObj* pA = Add(CRect(0, 0, 20, 20));
    TestObj* pB = Add(CRect(40, 0, 60, 20));
    int nCode = -1;
    EXPECT_EQ(m_doc->PickAt(CPoint(5, 5), 100, FALSE, 0, nCode), 1);
    EXPECT_EQ(nCode, 2);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pA);

    // Without Ctrl the new object replaces the old; with Ctrl it joins it.
    EXPECT_EQ(m_doc->PickAt(CPoint(45, 5), 100, FALSE, 0, nCode), 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pB);
    EXPECT_EQ(pA->m_nSelect, 0);
    EXPECT_EQ(m_doc->PickAt(CPoint(5, 5), 100, TRUE, 0, nCode), 1);
    EXPECT_EQ(m_doc->GetSelectionCount(), 2);

    // A click on empty space without Ctrl, one object selected: its entry goes, nothing new.
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    EXPECT_EQ(m_doc->PickAt(CPoint(200, 200), 100, FALSE, 0, nCode), 0);
    EXPECT_EQ(nCode, 0);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
}

// A click selects an object as the object selects itself: a group's children show the selection.
TEST_F(Picking, AClickOnAGroupSelectsItsChildrenWithIt) {
    auto* pGroup = new CDrawGroup(CPoint(0, 0), CPoint(50, 50));
    auto* pChild = new TestObj(CRect(0, 0, 50, 50));
    pGroup->AddChild(pChild);
    m_doc->AddObject(pGroup, FALSE, FALSE, FALSE);
    int nCode = 0;
    EXPECT_EQ(m_doc->PickAt(CPoint(10, 10), 100, FALSE, 0, nCode), 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pGroup);
    EXPECT_EQ(pChild->m_nSelect, kHitFigure);
}

TEST_F(Picking, AClickRepaintsWhatItSelectsAndDropsAndNeverTheWholeDrawing) {
    TestObj* pA = Add(CRect(0, 0, 20, 20));
    TestObj* pB = Add(CRect(40, 0, 60, 20));
    TestObj* pC = Add(CRect(80, 0, 100, 20));
    // The rectangles repainted, as (left, top, right, bottom).
    using Rects = std::vector<std::vector<LONG>>;
    const auto repaints = [&] {
        Rects rects;
        for (const RecordedHint& hint : m_view->m_hints) {
            EXPECT_NE(hint.lHint, kHintRedrawAll);
            if (hint.lHint == kHintRepaintRect)
                rects.push_back({hint.rect.left, hint.rect.top, hint.rect.right, hint.rect.bottom});
        }
        return rects;
    };
    const auto area = [](std::initializer_list<const CDrawObj*> objects) {
        CRect total(0, 0, 0, 0);
        for (const CDrawObj* pObj : objects) {
            CRect rect;
            pObj->GetInvalidRect(&rect);
            UnionRectNonEmpty(total, rect);
        }
        return std::vector<LONG>{total.left, total.top, total.right, total.bottom};
    };
    int nCode = 0;
    // Two selected, a plain click on C: the handles of both go, C's come.
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pB, 2, FALSE, FALSE, TRUE);
    const auto selectedAB = area({pA, pB});
    Reset();
    m_doc->PickAt(CPoint(85, 5), 100, FALSE, 0, nCode);
    EXPECT_EQ(repaints(), (Rects{selectedAB, area({pC})}));
    // A click beside it drops the only selected object with a repaint.
    const auto selectedC = area({pC});
    Reset();
    m_doc->PickAt(CPoint(200, 200), 100, FALSE, 0, nCode);
    EXPECT_EQ(repaints(), (Rects{selectedC}));
    // A Ctrl-click on a handle of a selected object switches its code.
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    pA->m_handlePoint = CPoint(0, 0);
    pA->m_nHandleCode = kHandleTopLeft;
    Reset();
    EXPECT_EQ(m_doc->PickAt(CPoint(0, 0), 100, TRUE, 0, nCode), 0);
    EXPECT_EQ(pA->m_nSelect, kHandleTopLeft);
    EXPECT_EQ(repaints(), (Rects{area({pA})}));
}

TEST_F(Picking, ATabClickOnAChildOfAGroupGoesOnWithTheChildrenAfterIt) {
    auto* pGroup = new CDrawGroup(CPoint(0, 0), CPoint(50, 50));
    auto* pFirst = new TestObj(CRect(0, 0, 50, 50));
    auto* pSecond = new TestObj(CRect(0, 0, 30, 30));
    pGroup->AddChild(pFirst);
    pGroup->AddChild(pSecond);
    m_doc->AddObject(pGroup, FALSE, FALSE, FALSE);
    m_doc->Select(pFirst, 2, FALSE, FALSE, TRUE);
    int nCode = 0;
    EXPECT_EQ(m_doc->PickAt(CPoint(10, 10), 100, FALSE, 1, nCode), 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pSecond);
    EXPECT_EQ(pFirst->m_nSelect, 0);
}

TEST_F(Picking, ATabClickOnTheLastChildUnderThePointGoesOnPastItsGroup) {
    auto* pGroup = new CDrawGroup(CPoint(0, 0), CPoint(100, 50));
    auto* pFirst = new TestObj(CRect(0, 0, 50, 50));
    auto* pAside = new TestObj(CRect(60, 0, 100, 50));
    pGroup->AddChild(pFirst);
    pGroup->AddChild(pAside);
    m_doc->AddObject(pGroup, FALSE, FALSE, FALSE);
    TestObj* pAfter = Add(CRect(0, 0, 30, 30), kTypeBitmap); // walked after the groups
    m_doc->Select(pFirst, 2, FALSE, FALSE, TRUE);
    int nCode = 0;
    EXPECT_EQ(m_doc->PickAt(CPoint(10, 10), 100, FALSE, 1, nCode), 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pAfter);
    EXPECT_EQ(pFirst->m_nSelect, 0);
}

TEST_F(Picking, AClickOnAHandleOfTheOnlySelectedObjectSwitchesItsCode) {
    TestObj* pA = Add(CRect(0, 0, 20, 20));
    Add(CRect(0, 0, 30, 30)); // also under the handle
    pA->m_handlePoint = CPoint(0, 0);
    pA->m_nHandleCode = kHandleTopLeft;
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    Reset();
    int nCode = 0;
    EXPECT_EQ(m_doc->PickAt(CPoint(0, 0), 100, FALSE, 0, nCode), 0);
    EXPECT_EQ(nCode, kHandleTopLeft);
    EXPECT_EQ(pA->m_nSelect, kHandleTopLeft);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pA);
    EXPECT_EQ(m_app.m_nNotices, 1);
    // Its marks are repainted in the new code.
    CRect marks;
    pA->GetInvalidRect(&marks);
    EXPECT_TRUE(std::any_of(m_view->m_hints.begin(), m_view->m_hints.end(), [&](const RecordedHint& hint) {
        return hint.lHint == kHintRepaintRect && hint.rect == marks;
    }));
}

TEST_F(Picking, TabClicksCycleForwardAndWithShiftBack) {
    // Three stacked objects of three types, and one elsewhere; walk order is by type.
    TestObj* pLine = Add(CRect(0, 0, 50, 50), kTypeLine);
    Add(CRect(100, 100, 120, 120), kTypeArc);
    TestObj* pRect = Add(CRect(0, 0, 40, 40), kTypeRect);
    TestObj* pText = Add(CRect(0, 0, 30, 30), kTypeText);
    const CPoint point(10, 10);
    auto click = [&](int nCycle) {
        int nCode = 0;
        m_doc->PickAt(point, 100, FALSE, nCycle, nCode);
        return m_doc->GetSingle(TRUE);
    };
    EXPECT_EQ(click(0), pLine);
    // Past the last one nothing is selected, and the next click starts again from the first.
    const std::vector<CDrawObj*> forward{pRect, pText, nullptr, pLine, pRect, pText};
    for (CDrawObj* pExpected : forward)
        EXPECT_EQ(click(1), pExpected);
    const std::vector<CDrawObj*> backward{pRect, pLine, nullptr, pLine};
    for (CDrawObj* pExpected : backward)
        EXPECT_EQ(click(2), pExpected);
    // Every object passed over shows no handles.
    EXPECT_EQ(pRect->m_nSelect, 0);
    EXPECT_EQ(pText->m_nSelect, 0);
    EXPECT_EQ(m_doc->GetSelectionCount(), 1);
}

// A tab click past the last object under the point selects nothing: the handles of the one it
// leaves are repainted away.
TEST_F(Picking, ATabClickPastTheLastObjectRepaintsTheOneItLeaves) {
    Add(CRect(0, 0, 50, 50), kTypeLine);
    TestObj* pLast = Add(CRect(0, 0, 40, 40), kTypeRect);
    m_doc->Select(pLast, 2, FALSE, FALSE, TRUE);
    CRect marks;
    pLast->GetInvalidRect(&marks);
    Reset();
    int nCode = 0;
    EXPECT_EQ(m_doc->PickAt(CPoint(10, 10), 100, FALSE, 1, nCode), 0);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(pLast->m_nSelect, 0);
    EXPECT_TRUE(std::any_of(m_view->m_hints.begin(), m_view->m_hints.end(), [&](const RecordedHint& hint) {
        return hint.lHint == kHintRepaintRect && hint.rect == marks;
    }));
}

TEST_F(Picking, ATabClickBesideTheSelectedObjectIsAPlainClick) {
    TestObj* pFirst = Add(CRect(0, 0, 10, 10), kTypeLine);
    TestObj* pSelected = Add(CRect(50, 0, 60, 10), kTypeRect);
    m_doc->Select(pSelected, 2, FALSE, FALSE, TRUE);
    int nCode = 0;
    EXPECT_EQ(m_doc->PickAt(CPoint(5, 5), 100, FALSE, 1, nCode), 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pFirst);
}

TEST_F(Picking, ATabClickWithTwoSelectedIsAPlainClick) {
    TestObj* pA = Add(CRect(0, 0, 50, 50), kTypeLine);
    TestObj* pB = Add(CRect(0, 0, 40, 40), kTypeRect);
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pB, 2, FALSE, FALSE, TRUE);
    int nCode = 0;
    EXPECT_EQ(m_doc->PickAt(CPoint(10, 10), 100, FALSE, 1, nCode), 0);
    EXPECT_EQ(m_doc->GetSelectionCount(), 2);
}

TEST_F(Picking, DeselectAtAndSelectOnlyAt) {
    TestObj* pA = Add(CRect(0, 0, 20, 20));
    TestObj* pB = Add(CRect(10, 0, 40, 20));
    TestObj* pC = Add(CRect(100, 0, 120, 20));
    for (TestObj* pObj : {pA, pB, pC})
        m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
    m_doc->DeselectAt(CPoint(15, 5), 100);
    EXPECT_EQ(m_doc->GetSelectionCount(), 2);
    EXPECT_EQ(m_doc->GetSelectionSet().FindEntry(pA), nullptr);

    m_app.m_nNotices = 0;
    m_doc->SelectOnlyAt(CPoint(15, 5), 100);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pB);
    EXPECT_EQ(m_app.m_nNotices, 3); // the deselection, the selection and the end
    m_doc->SelectOnlyAt(CPoint(300, 300), 100);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
}

using RectangleSelection = TemplateDocTest;

TEST_F(RectangleSelection, InsideTouchingAndKept) {
    TestObj* pInside = Add(CRect(10, 10, 20, 20));
    TestObj* pEdge = Add(CRect(0, 0, 32, 32)); // one past the inclusive rectangle
    TestObj* pTouching = Add(CRect(25, 25, 60, 60));
    TestObj* pOutside = Add(CRect(200, 200, 210, 210));
    TestObj* pPartial = Add(CRect(26, 26, 50, 50));
    pPartial->m_bTakesArea = TRUE;
    struct Case {
        const char* name;
        BOOL bTouch;
        BOOL bKeep;
        std::vector<TestObj*> selected;
    };
    const Case cases[] = {
        {"whole objects only", FALSE, FALSE, {pInside}},
        {"touching", TRUE, FALSE, {pInside, pEdge, pTouching, pPartial}},
        {"kept, touching", TRUE, TRUE, {pOutside, pInside, pEdge, pTouching, pPartial}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        pPartial->m_nSelect = 0;
        m_doc->Select(pOutside, 2, FALSE, FALSE, TRUE);
        m_doc->SetSetting2308(c.bTouch);
        pPartial->m_nAreaOffers = 0;
        Reset();
        m_doc->SelectInRectangle(CRect(0, 0, 30, 30), c.bKeep);
        // One repaint covers what the rectangle took, after the one of the selection it ended.
        EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>(c.bKeep ? 1 : 2, kHintRepaintRect));
        std::vector<TestObj*> selected;
        for (CDrawObj* pObj : m_doc->GetSelection())
            selected.push_back(static_cast<TestObj*>(pObj));
        EXPECT_EQ(selected, c.selected);
        // The partial object took the area itself: its entry, with the code it set.
        EXPECT_EQ(pPartial->m_nSelect, c.bTouch ? TestObj::kPartCode : 0);
    }
    // An object already selected gets only the area again.
    pTouching->m_nAreaOffers = 0;
    m_doc->SelectInRectangle(CRect(0, 0, 30, 30), TRUE);
    EXPECT_EQ(pTouching->m_nAreaOffers, 1);
    EXPECT_EQ(m_doc->GetSelectionCount(), 5);
}

// A group the rectangle takes is selected as a click selects it: its children show as selected.
TEST_F(RectangleSelection, AGroupItTakesHasItsChildrenSelected) {
    auto* pGroup = new CDrawGroup(CPoint(10, 10), CPoint(20, 20));
    auto* pChild = new TestObj(CRect(10, 10, 20, 20));
    pGroup->AddChild(pChild);
    m_doc->AddObject(pGroup, FALSE, FALSE, FALSE);
    m_doc->SelectInRectangle(CRect(0, 0, 30, 30), FALSE);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pGroup);
    EXPECT_EQ(pChild->m_nSelect, kHitFigure);
}

} // namespace
} // namespace wd::test
