// Groups (bounds, ownership, transformations, emptying through the document) and link objects
// (handle codes, selection, orthogonalising, fold-back).
#include "graphics/objects/group.h"
#include "graphics/objects/link.h"
#include "graphics/objects/rect.h"
#include "graphics_fixture.h"

#include <memory>
#include <vector>

namespace {

CDrawObj* Box(int l, int t, int r, int b) {
    auto* pObj = new CDrawObj;
    pObj->m_rect.SetRect(l, t, r, b);
    return pObj;
}

// A link object built by AddPoint through the given points.
std::unique_ptr<CDrawLinkObj> Path(std::initializer_list<CPoint> points) {
    auto link = std::make_unique<CDrawLinkObj>();
    for (CPoint p : points)
        link->AddPoint(p);
    link->RecalcRect();
    return link;
}

} // namespace

using GroupTest = GraphicsTest;
using LinkTest = GraphicsTest;

TEST_F(GroupTest, BoundsAreTheUnionOfNonEmptyChildren) {
    CDrawGroup group;
    EXPECT_EQ(group.AddChild(Box(10, 10, 20, 20)), 0) << "the index of the added child";
    EXPECT_EQ(group.AddChild(Box(-5, 30, 0, 40)), 1);
    EXPECT_EQ(group.m_rect, CRect(-5, 10, 20, 40));
    group.AddChild(Box(0, 0, 0, 0));
    EXPECT_EQ(group.m_rect, CRect(-5, 10, 20, 40));
    CDrawObj* pReversed = Box(60, 60, 50, 50);
    group.AddChild(pReversed);
    EXPECT_EQ(pReversed->m_rect, CRect(50, 50, 60, 60)) << "normalised when added";
    EXPECT_EQ(group.AddChild(nullptr), -1);
    EXPECT_EQ(group.GetChildCount(), 4);
}

TEST_F(GroupTest, ChildrenAreOwnedDetachedOrReplaced) {
    CDrawGroup group;
    CDrawObj* pFirst = Box(0, 0, 10, 10);
    CDrawObj* pSecond = Box(20, 20, 30, 30);
    group.AddChild(pFirst);
    group.AddChild(pSecond);
    EXPECT_TRUE(group.DetachChild(pFirst));
    EXPECT_EQ(group.m_rect, CRect(20, 20, 30, 30));
    EXPECT_FALSE(group.DetachChild(pFirst));
    EXPECT_EQ(group.IndexOfChild(pFirst), -1);
    group.AddChildAt(0, pFirst); // replaces (and deletes) the second child
    EXPECT_EQ(group.GetChild(0), pFirst);
    EXPECT_EQ(group.GetChildCount(), 1);
    std::unique_ptr<CDrawObj> refused(Box(40, 40, 50, 50));
    const CRect before = group.m_rect;
    group.AddChildAt(-1, refused.get());
    EXPECT_EQ(group.GetChildCount(), 1) << "no slot before the first";
    EXPECT_EQ(group.m_rect, before);
    group.AddChildAt(3, Box(1, 1, 2, 2));
    EXPECT_EQ(group.GetChildCount(), 4);
    EXPECT_EQ(group.GetChild(2), nullptr);
    RecordingDC rec;
    group.DrawMarks(&rec.m_dc, m_pCache.get(), 100); // passes over the empty slots
    EXPECT_TRUE(group.CanRotate()) << "empty slots and plain objects rotate";
    CDrawObj* pKept = group.GetChild(3);
    group.RemoveAllChildren();
    EXPECT_EQ(group.GetChildCount(), 0);
    EXPECT_EQ(group.m_rect, CRect(0, 0, 0, 0));
    delete pFirst;
    delete pKept;
}

TEST_F(GroupTest, ContainsObjectsAndTypesDeepDown) {
    CDrawGroup outer;
    auto* pInner = new CDrawGroup;
    auto* pDeeper = new CDrawGroup;
    auto* pLine = new CDrawLine(CPoint(0, 0), CPoint(5, 5), 40, 0, 0);
    pDeeper->AddChild(pLine);
    pInner->AddChild(pDeeper);
    outer.AddChild(pInner);
    EXPECT_TRUE(CDrawGroup::ContainsType(&outer, kTypeLine));
    EXPECT_FALSE(CDrawGroup::ContainsType(&outer, kTypeArc));
    EXPECT_TRUE(CDrawGroup::ContainsObject(&outer, pLine));
    EXPECT_FALSE(CDrawGroup::ContainsObject(&outer, &outer));
    EXPECT_EQ(outer.FindChildPosition(pInner), outer.GetFirstChild());
    // A walk by positions visits each child once and ends after the last.
    pInner->AddChild(Box(0, 0, 1, 1));
    std::vector<CDrawObj*> visited;
    for (POSITION position = pInner->GetFirstChild(); position != nullptr;)
        visited.push_back(pInner->GetNextChild(position));
    EXPECT_EQ(visited, (std::vector<CDrawObj*>{pDeeper, pInner->GetChild(1)}));
}

TEST_F(GroupTest, TransformsReachTheChildren) {
    CDrawGroup group;
    auto* pLine = new CDrawLine(CPoint(0, 0), CPoint(100, 0), 40, 0, 0);
    group.AddChild(pLine);
    group.Rotate(90, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(pLine->m_ptEnd, CPoint(0, -100));
    EXPECT_EQ(group.m_rect, CRect(0, -100, 0, 0));
    group.MoveBy(CPoint(10, 10));
    EXPECT_EQ(pLine->m_ptStart, CPoint(10, 10));
    EXPECT_EQ(group.m_rect, CRect(10, -90, 10, 10));

    CDrawGroup empty;
    auto* pChild = Box(5, 5, 10, 10);
    empty.AddChild(pChild);
    empty.m_rect.SetRectEmpty();
    empty.MoveBy(CPoint(1, 1));
    EXPECT_EQ(pChild->m_rect, CRect(6, 6, 11, 11));
    EXPECT_EQ(empty.m_rect, CRect(0, 0, 0, 0));

    EXPECT_FALSE(group.IsHandleValid(3));
    CPoint inside(10, 12);
    EXPECT_EQ(group.HitTestHandle(inside, 100), 2);
    group.SetColor(9);
    EXPECT_EQ(pLine->m_nColor, 9);
    group.SetSelection(6, nullptr);
    EXPECT_EQ(pLine->m_nSelect, 2);
    EXPECT_EQ(group.m_nSelect, 6);

    group.Scale(50, 50, CPoint(10, 10));
    EXPECT_EQ(pLine->m_ptEnd, CPoint(10, -40));
    EXPECT_EQ(group.m_rect, CRect(10, -40, 10, 10)) << "the bounds scale with the children";
}

// The dashed frame of a selected group leaves the brush it found selected.
TEST_F(GroupTest, ASelectedGroupsFrameKeepsTheBrushOfTheDevice) {
    CDrawGroup group;
    group.AddChild(Box(0, 0, 10, 10));
    group.m_nSelect = 1;
    MemoryCanvas canvas(4, 4);
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 2, 3)));
    CBrush* pOld = canvas.m_dc.SelectObject(&brush);
    group.DrawHandles(&canvas.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(canvas.m_dc.GetCurrentBrush(), &brush);
    canvas.m_dc.SelectObject(pOld);
}

// In single-colour mode a group's moving frame is drawn in the single colour too.
TEST_F(GroupTest, TheMovingFrameOfAGroupFollowsTheColourMode) {
    CDrawGroup group;
    group.AddChild(Box(0, 0, 10, 10));
    m_pCache->m_nColorMode = kColorModeSingle;
    MemoryCanvas canvas(20, 20);
    group.DrawMoveFeedback(&canvas.m_dc, m_pCache.get(), 100, nullptr);
    EXPECT_NE(m_pCache->FindPen(kColorSingle, 0, PS_SOLID), nullptr);
    EXPECT_EQ(m_pCache->FindPen(kColorXor, 0, PS_SOLID), nullptr);
}

TEST_F(GroupTest, DeleteChildrenTellsTheDocument) {
    TestDocument doc;
    CDrawGroup group;
    CDrawObj* pChild = Box(0, 0, 10, 10);
    group.AddChild(pChild);
    group.DeleteChildren(&doc);
    ASSERT_EQ(doc.m_deselected.size(), 1u);
    EXPECT_EQ(doc.m_deselected[0], pChild);
    // Each child leaves the selection without a redraw of its own; the group's old bounds are
    // redrawn once, with the selection.
    EXPECT_EQ(doc.m_deselectFlags[0], std::make_pair(FALSE, FALSE));
    ASSERT_EQ(doc.m_invalidated.size(), 1u);
    EXPECT_EQ(doc.m_invalidated[0], CRect(0, 0, 10, 10));
    EXPECT_EQ(doc.m_invalidateFlags[0], std::make_pair(TRUE, TRUE));
    EXPECT_EQ(group.GetChildCount(), 0);
}

TEST_F(GroupTest, CopiesCloneEveryChild) {
    CDrawGroup group;
    group.AddChild(new CDrawLine(CPoint(0, 0), CPoint(10, 0), 40, 0, 0));
    std::unique_ptr<CDrawObj> copy(group.CloneOffset(CPoint(5, 0), 0));
    auto* pCopy = static_cast<CDrawGroup*>(copy.get());
    ASSERT_EQ(pCopy->GetChildCount(), 1);
    EXPECT_NE(pCopy->GetChild(0), group.GetChild(0));
    EXPECT_EQ(pCopy->m_rect, CRect(5, 0, 15, 0));
}

TEST_F(LinkTest, HandleCodesOfAPath) {
    auto link = Path({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(link->GetSegmentCount(), 2);
    EXPECT_EQ(link->m_rect, CRect(-7, -7, 107, 107));
    struct Case {
        CPoint point;
        int code;
    } cases[] = {// A vertex takes points less than 2 away along each axis, its segments the rest near it.
                 {{0, 0}, -1},    {{101, 1}, -3}, {{100, 100}, -5}, {{50, 2}, -2},
                 {{102, 50}, -4}, {{50, 50}, 0},  {{101, 2}, -4},   {{102, 1}, -4}};
    for (Case c : cases) {
        CPoint p = c.point;
        EXPECT_EQ(link->HitTestHandle(p, 100), c.code) << p.x << "," << p.y;
    }
    auto single = Path({{0, 0}, {100, 0}});
    CPoint middle(50, 0);
    EXPECT_EQ(single->HitTestHandle(middle, 100), 9999);
    for (int code : {-1, -2, -3, -4, -5})
        EXPECT_TRUE(link->IsHandleValid(code)) << code;
    EXPECT_FALSE(link->IsHandleValid(-6));
    EXPECT_FALSE(link->IsHandleValid(3));
}

TEST_F(LinkTest, FindSegmentAnswersNoneForAnEmptyPath) {
    CDrawLinkObj empty;
    EXPECT_EQ(empty.FindSegment(-2), -1);
    auto link = Path({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(link->FindSegment(-4), 1);
    EXPECT_EQ(link->FindSegment(-20), 1) << "past the end: the last segment";
    for (int code : {0, 1, 2, kLinkWhole})
        EXPECT_EQ(link->FindSegment(code), -1) << code << " is not a handle code";
    CPoint p(5, 5);
    EXPECT_EQ(empty.HitTestHandle(p, 100), 0);
    // A path just started has its first point and no segment yet: a press on that point hits none.
    CDrawLinkObj started(CPoint(5, 5), 0, 0, PS_SOLID);
    EXPECT_EQ(started.HitTestHandle(p, 100), 0);
}

TEST_F(LinkTest, DraggingASegmentKeepsThePathConnected) {
    auto link = Path({{0, 0}, {100, 0}, {100, 100}});
    link->SetRectFromHandle(-2, CPoint(0, 10), nullptr, 0, TRUE);
    EXPECT_EQ(link->GetSegment(0)->m_ptStart, CPoint(0, 10));
    EXPECT_EQ(link->GetSegment(0)->m_ptEnd, CPoint(100, 10));
    EXPECT_EQ(link->GetSegment(1)->m_ptStart, CPoint(100, 10));
    link->SetRectFromHandle(-3, CPoint(5, 0), nullptr, 0, TRUE);
    EXPECT_EQ(link->GetSegment(0)->m_ptEnd, CPoint(105, 10));
    EXPECT_EQ(link->GetSegment(1)->m_ptStart, CPoint(105, 10));
    EXPECT_EQ(link->m_rect, CRect(-7, 3, 112, 107));
}

// A code that names no vertex or segment (none picked, the figure, the whole path) moves every
// segment; the orthogonal mode leaves a moved path as it was.
TEST_F(LinkTest, AHandleOfNoVertexOrSegmentMovesTheWholePath) {
    for (int code : {0, 2, kLinkWhole}) {
        auto link = Path({{0, 0}, {100, 50}, {100, 100}});
        link->SetRectFromHandle(code, CPoint(10, 20), nullptr, 1, TRUE);
        ASSERT_EQ(link->GetSegmentCount(), 2) << code;
        EXPECT_EQ(link->GetSegment(0)->m_ptStart, CPoint(10, 20)) << code;
        EXPECT_EQ(link->GetSegment(0)->m_ptEnd, CPoint(110, 70)) << code;
        EXPECT_EQ(link->GetSegment(1)->m_ptEnd, CPoint(110, 120)) << code;
        EXPECT_EQ(link->m_rect, CRect(3, 13, 117, 127)) << code;
    }
}

TEST_F(LinkTest, OrthogonalSplitsAndDrags) {
    auto link = Path({{0, 0}, {100, 50}});
    CDrawLine* pNew = link->SplitIntoOrthogonal(link->GetSegment(0), TRUE);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(link->GetSegment(0)->m_ptEnd, CPoint(100, 0));
    EXPECT_EQ(pNew->m_ptStart, CPoint(100, 0));
    EXPECT_EQ(pNew->m_ptEnd, CPoint(100, 50));
    EXPECT_EQ(link->SplitIntoOrthogonal(pNew, TRUE), nullptr) << "already axis-parallel";
    auto other = Path({{0, 0}, {100, 50}});
    other->SplitIntoOrthogonal(other->GetSegment(0), FALSE);
    EXPECT_EQ(other->GetSegment(0)->m_ptEnd, CPoint(0, 50));
    EXPECT_EQ(other->GetSegment(1)->m_ptEnd, CPoint(100, 50));

    // Dragging the middle vertex with the orthogonal mode bends both neighbours.
    auto path = Path({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_TRUE(path->IsOrthogonalAt(-3));
    EXPECT_FALSE(path->IsOrthogonalAt(-7)) << "a vertex past the end";
    path->SetRectFromHandle(-3, CPoint(20, 30), nullptr, 1, TRUE);
    EXPECT_EQ(path->GetSegmentCount(), 4);
    for (int k = 0; k < path->GetSegmentCount(); ++k)
        EXPECT_TRUE(path->GetSegment(k)->IsAxisParallel()) << k;
    EXPECT_EQ(path->GetSegment(0)->m_ptStart, CPoint(0, 0));
    EXPECT_EQ(path->GetSegment(3)->m_ptEnd, CPoint(100, 100));
}

// Making a link orthogonal at a handle splits the slanted neighbours so that every vertex stays a
// corner: the segment before a vertex along its own flatter direction, the one after it across the
// one before; after a segment handle, the next one across that segment. A handle the link does
// not have leaves it alone.
TEST_F(LinkTest, TheSplitsAtAHandleKeepEveryVertexACorner) {
    struct Case {
        std::initializer_list<CPoint> points;
        int nHandle;
        int nAnswer;
        std::vector<CPoint> after;
    } cases[] = {
        {{{0, 0}, {100, 20}, {120, 100}}, -3, -5, {{0, 0}, {100, 0}, {100, 20}, {120, 20}, {120, 100}}},
        {{{0, 0}, {20, 100}}, -1, -1, {{0, 0}, {0, 100}, {20, 100}}},
        {{{0, 0}, {0, 50}, {20, 150}}, -3, -3, {{0, 0}, {0, 50}, {20, 50}, {20, 150}}},
        {{{0, 0}, {100, 20}, {100, 60}, {140, 200}},
         -4,
         -6,
         {{0, 0}, {100, 0}, {100, 20}, {100, 60}, {140, 60}, {140, 200}}},
        // A handle past the last segment, or of a vertex past the end, changes nothing.
        {{{0, 0}, {100, 50}}, -4, -4, {{0, 0}, {100, 50}}},
        {{{0, 0}, {100, 50}}, -5, -5, {{0, 0}, {100, 50}}},
    };
    for (const Case& c : cases) {
        auto link = Path(c.points);
        EXPECT_EQ(link->MakeOrthogonalAt(c.nHandle, FALSE), c.nAnswer) << c.nHandle;
        std::vector<CPoint> points;
        for (int k = 0; k < link->GetSegmentCount(); ++k)
            points.push_back(link->GetSegment(k)->m_ptStart);
        points.push_back(link->GetSegment(link->GetSegmentCount() - 1)->m_ptEnd);
        EXPECT_EQ(points, c.after) << c.nHandle;
    }
}

TEST_F(LinkTest, SelectionBySegmentAndRectangle) {
    auto link = Path({{0, 0}, {100, 0}, {100, 100}});
    link->SetSelection(-2, nullptr);
    EXPECT_EQ(link->m_nSelect, 9998);
    EXPECT_GE(link->m_selectedHandles.FindHandle(-1), 0);
    EXPECT_GE(link->m_selectedHandles.FindHandle(-3), 0);
    EXPECT_EQ(link->m_selectedHandles.FindHandle(-5), -1);
    for (int code : {-3, -1})
        link->AddSelectedHandle(code);
    EXPECT_EQ(link->m_selectedHandles.GetCount(), 2) << "a handle is listed once, first or last";
    link->SetSelection(2, nullptr);
    EXPECT_EQ(link->m_nSelect, 9998) << "a partial selection stays until all is selected";
    link->SetSelection(9999, nullptr);
    EXPECT_EQ(link->m_nSelect, 9999);
    link->ClearSelection();
    EXPECT_EQ(link->m_nSelect, 0);
    EXPECT_TRUE(link->SelectInRect(CRect(-10, -10, 200, 200), nullptr));
    EXPECT_EQ(link->m_nSelect, 9999);
    link->ClearSelection();
    link->SelectInRect(CRect(-10, -10, 50, 50), nullptr);
    EXPECT_EQ(link->m_nSelect, 9998);
    EXPECT_EQ(link->m_selectedHandles.GetCount(), 1);

    // A path of one segment selected by its segment is that segment alone, without vertices.
    auto single = Path({{0, 0}, {100, 0}});
    single->SetSelection(-2, nullptr);
    EXPECT_EQ(single->m_nSelect, -2);
    EXPECT_EQ(single->m_selectedHandles.GetCount(), 0);
    // A segment past the last selects nothing.
    single->ClearSelection();
    single->SetSelection(-4, nullptr);
    EXPECT_EQ(single->GetSegment(0)->m_nSelect, 0);
    EXPECT_EQ(single->m_selectedHandles.GetCount(), 0);

    // Moving the selected vertices together.
    auto moved = Path({{0, 0}, {100, 0}, {100, 100}});
    moved->SelectInRect(CRect(50, -10, 200, 200), nullptr);
    moved->SetRectFromHandle(0, CPoint(10, 0), nullptr, 0, TRUE, &moved->m_selectedHandles);
    EXPECT_EQ(moved->GetSegment(0)->m_ptStart, CPoint(0, 0));
    EXPECT_EQ(moved->GetSegment(0)->m_ptEnd, CPoint(110, 0));
    EXPECT_EQ(moved->GetSegment(1)->m_ptEnd, CPoint(110, 100));
}

// A selected vertex, alone or among a partial selection's, is marked by a square 12 pixels wide
// at its zoomed place.
TEST_F(LinkTest, SelectedVerticesAreMarkedBySquares) {
    struct Case {
        int nSelect;
        std::vector<int> handles;
        std::vector<CPoint> marks;
    } cases[] = {{-3, {}, {{200, 0}}}, {kLinkPartial, {-1, -5}, {{0, 0}, {200, 200}}}};
    for (const Case& c : cases) {
        auto link = Path({{0, 0}, {100, 0}, {100, 100}});
        for (int nHandle : c.handles)
            link->AddSelectedHandle(nHandle);
        link->m_nSelect = c.nSelect;
        RecordingDC rec;
        link->Draw(&rec.m_dc, m_pCache.get(), 200);
        const auto squares = CallsOf(rec.Calls(), META_RECTANGLE);
        ASSERT_EQ(squares.size(), c.marks.size()) << c.nSelect;
        for (size_t i = 0; i < squares.size(); ++i) {
            EXPECT_EQ(squares[i].Param(3), c.marks[i].x - 6) << c.nSelect;
            EXPECT_EQ(squares[i].Param(2), c.marks[i].y - 6) << c.nSelect;
            EXPECT_EQ(squares[i].Param(1), c.marks[i].x + 6) << c.nSelect;
            EXPECT_EQ(squares[i].Param(0), c.marks[i].y + 6) << c.nSelect;
        }
    }
}

// Each segment is drawn in the selection colour by its own state: the segments keep the link's
// state through a cancelled handle drag's feedback and a quiet selection.
TEST_F(LinkTest, SegmentsKeepTheLinksSelectionThroughFeedbackAndAQuietSelection) {
    const auto segmentStates = [](const CDrawLinkObj& link) {
        std::vector<int> states;
        for (int i = 0; i < link.GetSegmentCount(); ++i)
            states.push_back(link.GetSegment(i)->m_nSelect);
        return states;
    };
    MemoryCanvas canvas(200, 200);
    for (int nSelect : {2, 9999, -2}) {
        auto link = Path({{0, 0}, {100, 0}, {100, 100}});
        link->SetSelection(nSelect, nullptr);
        const std::vector<int> selected = segmentStates(*link);
        link->DrawResizeFeedback(&canvas.m_dc, m_pCache.get(), 100, -3, CPoint(10, 10), nullptr, 0);
        EXPECT_EQ(segmentStates(*link), selected) << "after the feedback, state " << nSelect;
        EXPECT_EQ(link->m_nSelect, nSelect == -2 ? 9998 : nSelect);
    }
    auto quiet = Path({{0, 0}, {100, 0}, {100, 100}});
    quiet->SetSelectionQuiet(2, nullptr);
    EXPECT_EQ(quiet->m_nSelect, 2);
    EXPECT_EQ(segmentStates(*quiet), (std::vector<int>{2, 2})) << "selected quietly";
    quiet->SetSelectionQuiet(-2, nullptr);
    EXPECT_EQ(quiet->m_nSelect, 2) << "a whole selection stays, as with a selection that tells";
}

// A path rebuilt while selected as a whole (or as a figure) gives its state to every segment; a
// partial selection leaves the segments as they are.
TEST_F(LinkTest, SegmentsTakeAWholeSelectionOnly) {
    for (const int nSelect : {kLinkWhole, kHitFigure, kLinkPartial}) {
        auto link = Path({{0, 0}, {100, 0}, {100, 100}});
        link->m_nSelect = nSelect;
        link->SelectSegmentsAsLink(nullptr);
        const int nExpected = nSelect == kLinkPartial ? 0 : nSelect;
        for (int i = 0; i < link->GetSegmentCount(); ++i)
            EXPECT_EQ(link->GetSegment(i)->m_nSelect, nExpected) << nSelect << " segment " << i;
    }
}

// A segment is taken out by its index; an index past the last takes nothing out.
TEST_F(LinkTest, RemovingASegmentPastTheLastTakesNothing) {
    auto link = Path({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(link->RemoveSegmentAt(2), nullptr);
    EXPECT_EQ(link->RemoveSegmentAt(-1), nullptr);
    ASSERT_EQ(link->GetSegmentCount(), 2);
    std::unique_ptr<CDrawLine> pLast(link->RemoveSegmentAt(1));
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->m_ptEnd, CPoint(100, 100));
    EXPECT_EQ(link->GetSegmentCount(), 1);
    // Removed by itself, a segment leaves its neighbours; a line of no segment takes nothing.
    auto path = Path({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    CDrawLine* pMiddle = path->GetSegment(1);
    std::unique_ptr<CDrawLine> pRemoved(path->RemoveSegment(pMiddle));
    EXPECT_EQ(pRemoved.get(), pMiddle);
    ASSERT_EQ(path->GetSegmentCount(), 2);
    EXPECT_EQ(path->GetSegment(0)->m_ptEnd, CPoint(100, 0));
    EXPECT_EQ(path->GetSegment(1)->m_ptStart, CPoint(100, 100));
    CDrawLine foreign;
    EXPECT_EQ(path->RemoveSegment(&foreign), nullptr);
    EXPECT_EQ(path->GetSegmentCount(), 2);
}

TEST_F(LinkTest, HandlePointsAndFoldBack) {
    auto link = Path({{0, 0}, {106, 20}});
    CPoint p;
    EXPECT_TRUE(link->GetHandlePoint(-2, &p));
    EXPECT_EQ(p, CPoint(58, 10));
    // Only the two ends anchor a drag; a segment or a corner between them does not.
    EXPECT_TRUE(link->GetAnchorPoint(-1, &p));
    EXPECT_EQ(p, CPoint(0, 0));
    EXPECT_TRUE(link->GetAnchorPoint(-3, &p));
    EXPECT_EQ(p, CPoint(106, 20));
    EXPECT_FALSE(link->GetAnchorPoint(-2, &p));
    EXPECT_FALSE(Path({{0, 0}, {100, 0}, {100, 100}})->GetAnchorPoint(-3, &p)) << "a corner";
    for (const int nHandle : {1, 0, -6})
        EXPECT_FALSE(link->GetHandlePoint(nHandle, &p)) << nHandle << " is no handle of one segment";
    // Scaled, its segments and its bounds grow about the centre.
    const CRect before = link->m_rect;
    link->Scale(200, 200, CPoint(0, 0));
    EXPECT_EQ(link->GetSegment(0)->m_ptEnd, CPoint(212, 40));
    EXPECT_EQ(link->m_rect, CRect(before.left * 2, before.top * 2, before.right * 2, before.bottom * 2));
    // Moved, its bounds go along.
    const CRect scaled = link->m_rect;
    link->MoveBy(CPoint(5, -5), TRUE);
    EXPECT_EQ(link->m_rect, CRect(scaled.left + 5, scaled.top - 5, scaled.right + 5, scaled.bottom - 5));
    // A vertex has a point; a segment or anything else has none.
    EXPECT_TRUE(link->GetVertexPoint(-3, &p));
    EXPECT_EQ(p, CPoint(217, 35));
    for (const int nHandle : {-2, 0, 1, -6})
        EXPECT_FALSE(link->GetVertexPoint(nHandle, &p)) << nHandle;

    auto fold = Path({{0, 0}, {100, 0}, {50, 0}, {50, 50}});
    EXPECT_TRUE(fold->MergeFoldBack());
    EXPECT_EQ(fold->GetSegmentCount(), 2);
    EXPECT_EQ(fold->GetSegment(0)->m_ptEnd, CPoint(50, 0));
    EXPECT_FALSE(fold->MergeFoldBack());
    // A segment of no length goes into the one after it.
    auto stub = Path({{0, 0}, {0, 0}, {50, 0}});
    EXPECT_TRUE(stub->MergeFoldBack());
    ASSERT_EQ(stub->GetSegmentCount(), 1);
    EXPECT_EQ(stub->GetSegment(0)->m_ptEnd, CPoint(50, 0));

    std::unique_ptr<CDrawObj> copy(fold->CloneOffset(CPoint(0, 0), 0));
    auto* pCopy = static_cast<CDrawLinkObj*>(copy.get());
    EXPECT_EQ(pCopy->GetSegmentCount(), 2);
    EXPECT_EQ(pCopy->GetSegment(1)->m_ptEnd, CPoint(50, 50));
}

namespace {

// Notes its own deletion.
class CountedObj : public CDrawObj {
public:
    explicit CountedObj(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~CountedObj() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

// An object that may be neither turned nor mirrored.
class FixedObj : public CDrawObj {
public:
    BOOL CanRotate() const override { return FALSE; }
    BOOL CanMirror() const override { return FALSE; }
};

} // namespace

// A plain group turns and mirrors only if every child does; a group of another kind (a shape built
// on a group) answers for itself.
TEST_F(GroupTest, AChildThatMayNotTurnOrMirrorHoldsAPlainGroupBack) {
    CDrawGroup group;
    group.AddChild(Box(0, 0, 10, 10));
    EXPECT_TRUE(group.CanRotate());
    EXPECT_TRUE(group.CanMirror());
    group.AddChild(new FixedObj);
    EXPECT_FALSE(group.CanRotate());
    EXPECT_FALSE(group.CanMirror());
    class OtherKind : public CDrawGroup {
    public:
        int GetType() const override { return kTypeLine; }
    } other;
    other.AddChild(new FixedObj);
    EXPECT_TRUE(other.CanRotate());
    EXPECT_TRUE(other.CanMirror());
}

TEST_F(GroupTest, AChildReplacedInItsSlotIsDeleted) {
    int nDeleted = 0;
    {
        CDrawGroup group;
        group.AddChild(new CountedObj(&nDeleted));
        group.AddChildAt(0, new CountedObj(&nDeleted));
        EXPECT_EQ(nDeleted, 1) << "the slot's old child is not lost";
        EXPECT_TRUE(group.RemoveChild(group.GetChild(0)));
        EXPECT_EQ(nDeleted, 2);
        int nStrangerDeleted = 0;
        CountedObj stranger(&nStrangerDeleted);
        EXPECT_FALSE(group.RemoveChild(&stranger)) << "not a child";
        EXPECT_EQ(nStrangerDeleted, 0) << "not deleted";
        group.AddChild(new CountedObj(&nDeleted));
    }
    EXPECT_EQ(nDeleted, 3) << "the group deletes its children";
}
