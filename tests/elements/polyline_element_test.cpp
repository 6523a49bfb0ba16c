/*
 * Drives wires and buses through edits, loading, copying and destruction, and checks after each
 * that the vertices are the page's shared point nodes and that the quadtree finds the element
 * under its present bounds. The fixture supplies the page, its root, the connectivity and the
 * NewWire and NewBus makers; ExpectOnNodes is the recurring check on the vertices, and page.noted
 * records which elements an edit reported as changed. Pins and other test elements are locals
 * standing on nodes of a page that outlives them, so a test detaches them before it returns.
 * Helpers for saving and loading records turn an element into bytes that can be compared or
 * damaged.
 */
#include "page_fixture.h"

#include "elements/wires/point_node.h"

#include <map>
#include <random>
#include <set>

namespace {

// Gathers what the probe iterator returns for one point, until it gives null. The set folds
// repeats, so count() answers 0 or 1; the status is left to the caller's expectations about the
// result.
std::set<CQuadItem*> ProbeAt(const CQuadNode& root, int32_t x, int32_t y) {
    std::set<CQuadItem*> out;
    CQuadProbeIter it(&root, x, y);
    CStatus status;
    while (CQuadItem* p = it.Next(status))
        out.insert(p);
    return out;
}

// Compares vertex lists by position as well as content, so a reordered list differs. The size test
// comes first because the loop indexes b by the length of a.
bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

// The default for bSecond stands here, so the definition further down must not repeat it. Both
// unnamed namespace blocks are one namespace within this translation unit, which makes the two the
// same function.
Bytes SaveRecord(CPolylineElement* p, bool bSecond = false);

} // namespace

using PolylineTest = PageTest;

TEST_F(PolylineTest, VerticesAreThePagesPointNodesAndFollowTheQuadtree) {
    CWireElement* a = NewWire({0, 0}, {100, 0});
    CWireElement* b = NewWire({100, 0}, {100, 300}, 2);
    ExpectOnNodes(a);
    ExpectOnNodes(b);
    EXPECT_EQ(a->GetPointNode(1), b->GetPointNode(0));                      // shared where they meet
    EXPECT_EQ(a->GetPointNode(1)->GetAt(0), static_cast<CModelObject*>(b)); // newest point list first

    CStatus status;
    RECT r = b->GetBounds(status);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 300);
    // (100, 200) lies between the two vertices and on neither, so the hit has to come from the
    // element's bounds and not from a point node.
    EXPECT_EQ(ProbeAt(page.root, 100, 200).count(b), 1u);

    // A moved vertex takes the element out of the index under the old bounds.
    ASSERT_EQ(b->MovePoint(1, 100, 50).GetCode(), 0u);
    // The bounds now end at y = 50. A hit at y = 200 would mean the index still held the element
    // under its former rectangle.
    EXPECT_EQ(ProbeAt(page.root, 100, 200).count(b), 0u);
    EXPECT_EQ(ProbeAt(page.root, 100, 50).count(b), 1u);
    EXPECT_EQ(page.root.FindPoint(100, 300), nullptr); // the old node went with its last object
    ExpectOnNodes(b);

    // The last argument is the index the new vertex takes; -1 and the present count both append.
    // From (0, 0), (100, 0) the calls append (0, 500) and (-50, 500), put (0, -40) in front, then
    // place (50, 0) at index 2, between (0, 0) and (100, 0).
    ASSERT_EQ(a->AddPoint(0, 500, -1).GetCode(), 0u);
    ASSERT_EQ(a->AddPoint(-50, 500, a->GetPointCount()).GetCode(), 0u);
    ASSERT_EQ(a->AddPoint(0, -40, 0).GetCode(), 0u);
    ASSERT_EQ(a->AddPoint(50, 0, 2).GetCode(), 0u);
    EXPECT_TRUE(Same(Vertices(a), {{0, -40}, {0, 0}, {50, 0}, {100, 0}, {0, 500}, {-50, 500}}));
    // The new vertices widen the bounds to x -50..100 and y -40..500, which takes in (-20, 300)
    // although no vertex is there.
    EXPECT_EQ(ProbeAt(page.root, -20, 300).count(a), 1u);
    EXPECT_GE(page.NotesOf(a), 2);
    ExpectOnNodes(a);

    // Destruction leaves no node behind, also where consecutive vertices repeat a point.
    ASSERT_EQ(a->AddPoint(-50, 500, -1).GetCode(), 0u);
    // This destroys the wires, so a and b dangle from here on and only the page may be examined.
    wires.clear();
    EXPECT_EQ(page.root.FindPoint(-50, 500), nullptr);
    EXPECT_EQ(page.root.FindPoint(100, 0), nullptr);
    EXPECT_EQ(page.root.FindPoint(0, -40), nullptr);
    EXPECT_TRUE(ProbeAt(page.root, 0, 0).empty());
}

TEST_F(PolylineTest, BoundsOfFewVertices) {
    CWireElement empty(page.AsPage(), 7);
    CStatus status;
    // An element without vertices reports not found and hands back a zero rectangle, so a caller
    // has to read the status to tell this from a single vertex at the origin.
    RECT r = empty.GetBounds(status);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // The OR of the four sides is 0 only when each side is 0.
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    // Index 0 equals the count of an empty list, so this is a valid insert. One vertex then gives
    // a rectangle with no width or height, left and right 40, top and bottom 60.
    ASSERT_EQ(empty.AddPoint(40, 60, 0).GetCode(), 0u);
    r = empty.GetBounds(status);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.bottom, 60);
    EXPECT_EQ(empty.RemoveEndPoint(0).GetCode(), 0u);
    // The first removal emptied the list, so index 0 no longer names an end point.
    EXPECT_EQ(empty.RemoveEndPoint(0).GetCode(), WD_E_NOT_FOUND);
}

TEST_F(PolylineTest, SplitAndOutlinePositions) {
    CWireElement* w = NewWire({0, 0}, {100, 0});
    ASSERT_EQ(w->AddPoint(100, 100, -1).GetCode(), 0u);

    // On a vertex the answer is its own index; within a segment it is the index of the segment's
    // later vertex, which is where a new vertex would go. Both (100, 100) and (100, 40) give 2, so
    // the number alone does not tell the two cases apart.
    EXPECT_EQ(w->FindPointOnOutline(0, 0), 0);
    EXPECT_EQ(w->FindPointOnOutline(100, 100), 2);
    EXPECT_EQ(w->FindPointOnOutline(50, 0), 1);
    EXPECT_EQ(w->FindPointOnOutline(100, 40), 2);
    EXPECT_EQ(w->FindPointOnOutline(50, 50), -1);

    EXPECT_EQ(w->SplitAtPoint(100, 0).GetCode(), WD_E_POINT_IS_VERTEX);
    EXPECT_EQ(w->SplitAtPoint(50, 50).GetCode(), WD_E_POINT_ON_NO_SEGMENT);
    // Splitting adds a vertex to the same element and makes no second wire: (100, 40) lands at
    // index 2, between (100, 0) and (100, 100).
    ASSERT_EQ(w->SplitAtPoint(100, 40).GetCode(), 0u);
    EXPECT_TRUE(Same(Vertices(w), {{0, 0}, {100, 0}, {100, 40}, {100, 100}}));
    ExpectOnNodes(w);

    ASSERT_EQ(w->InsertPointOnOutline(30, 0).GetCode(), 0u);
    EXPECT_TRUE(Same(Vertices(w), {{0, 0}, {30, 0}, {100, 0}, {100, 40}, {100, 100}}));
    // SplitAtPoint reports an error for a point off the outline, but this call succeeds without
    // inserting, so only the vertex count shows whether anything happened.
    EXPECT_EQ(w->InsertPointOnOutline(500, 500).GetCode(), 0u); // off the element: nothing
    EXPECT_EQ(w->GetPointCount(), 5);

    // InsertVertex refuses the point of the vertex at, before or after the index.
    EXPECT_EQ(w->InsertVertex(30, 0, 1).GetCode(), WD_E_POINT_IS_VERTEX);
    // Index 1 holds (30, 0), with (0, 0) before it and (100, 0) after it. Accepting any of the
    // three would put two equal vertices next to each other.
    EXPECT_EQ(w->InsertVertex(0, 0, 1).GetCode(), WD_E_POINT_IS_VERTEX);
    EXPECT_EQ(w->InsertVertex(100, 0, 1).GetCode(), WD_E_POINT_IS_VERTEX);
    ASSERT_EQ(w->InsertVertex(10, 0, 1).GetCode(), 0u);
    // Before the last vertex, which has none after it.
    ASSERT_EQ(w->InsertVertex(100, 70, 5).GetCode(), 0u);
    // After (10, 0) went in there were six vertices, so index 5 named (100, 100) and (100, 70) was
    // placed just before it.
    EXPECT_TRUE(Same(Vertices(w), {{0, 0}, {10, 0}, {30, 0}, {100, 0}, {100, 40}, {100, 70}, {100, 100}}));
    ExpectOnNodes(w);

    CStatus status;
    EXPECT_EQ(w->IndexOfPoint(100, 40, status), 4);
    EXPECT_EQ(w->IndexOfPoint(1, 1, status), -1);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    POINT on{};
    // The vertices on x = 100 have y 0, 40, 70 and 100, so only (100, 40) falls between y = 20 and
    // y = 60.
    EXPECT_TRUE(w->FindVertexOnSegment(100, 20, 100, 60, &on));
    EXPECT_EQ(on.y, 40);
    EXPECT_FALSE(w->FindVertexOnSegment(500, 500, 600, 500, &on)) << "no vertex on that segment";
}

TEST_F(PolylineTest, EndPointsAndRanges) {
    CWireElement* w = NewWire({0, 0}, {100, 0});
    ASSERT_EQ(w->AddPoint(100, 100, -1).GetCode(), 0u);
    // Index 1 is the middle of three vertices. Only the ends may be removed this way, and an inner
    // index counts as not found.
    EXPECT_EQ(w->RemoveEndPoint(1).GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(w->GetPointCount(), 3);
    // (100, 0) is a vertex, but an inner one, so removal by coordinates refuses it as well; the
    // later calls for (7, 7) and (0, 0) succeed because those are ends.
    EXPECT_EQ(w->RemovePointAt(100, 0).GetCode(), WD_E_NOT_FOUND);
    CWireElement bare(page.AsPage(), 9); // a reader's wire before its points
    EXPECT_EQ(bare.RemovePointAt(0, 0).GetCode(), WD_E_NOT_FOUND);
    // With three vertices the valid indices are 0 to 2, so 3 is already out of range.
    EXPECT_EQ(w->MovePoint(3, 0, 0).GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(w->OffsetPoint(-1, 0, 0).GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(w->OffsetPoint(3, 0, 0).GetCode(), WD_E_INVALID_ARG) << "one past the last";
    POINT offsets[2] = {{1, 1}, {2, 2}};
    // A run of two from index 2 would need a vertex 3. The refusal must come before anything
    // moves, or the last vertex would not read (102, 102) below.
    EXPECT_EQ(w->OffsetPoints(2, offsets, 2).GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(w->OffsetPoints(3, offsets, 0).GetCode(), 0u) << "an empty run moves nothing";
    // Each offset belongs to one vertex of the run: (100, 0) + (1, 1) gives (101, 1), and (100,
    // 100) + (2, 2) gives (102, 102).
    ASSERT_EQ(w->OffsetPoints(1, offsets, 2).GetCode(), 0u);
    EXPECT_TRUE(Same(Vertices(w), {{0, 0}, {101, 1}, {102, 102}}));
    POINT firstBack[2] = {{3, 4}, {-3, -4}};
    ASSERT_EQ(w->OffsetPoints(0, firstBack, 1).GetCode(), 0u) << "a run may start at the first point";
    EXPECT_TRUE(Same(Vertices(w), {{3, 4}, {101, 1}, {102, 102}}));
    // The second entry, (-3, -4), undoes the first and brings the vertex back to (0, 0).
    ASSERT_EQ(w->OffsetPoints(0, firstBack + 1, 1).GetCode(), 0u);
    ASSERT_EQ(w->OffsetPoint(0, 0, 1).GetCode(), 0u) << "the first point moves too";
    ASSERT_EQ(w->OffsetPoint(0, 0, -1).GetCode(), 0u);
    EXPECT_TRUE(Same(Vertices(w), {{0, 0}, {101, 1}, {102, 102}}));
    POINT points[3] = {{5, 5}, {6, 6}, {7, 7}};
    // Starting at 4 with three vertices would leave a gap at index 3. Starting at the count itself
    // would not.
    EXPECT_EQ(w->SetPoints(4, points, 1).GetCode(), WD_E_INVALID_ARG);
    ASSERT_EQ(w->SetPoints(2, points, 3).GetCode(), 0u); // moves one, appends two
    EXPECT_TRUE(Same(Vertices(w), {{0, 0}, {101, 1}, {5, 5}, {6, 6}, {7, 7}}));
    POINT first{0, 1};
    ASSERT_EQ(w->SetPoints(0, &first, 1).GetCode(), 0u) << "from the first point";
    EXPECT_EQ(w->GetPoint(0).y, 1);
    first = {0, 0};
    ASSERT_EQ(w->SetPoints(0, &first, 1).GetCode(), 0u);
    ASSERT_EQ(w->RemovePointAt(7, 7).GetCode(), 0u);
    ASSERT_EQ(w->RemovePointAt(0, 0).GetCode(), 0u);
    EXPECT_TRUE(Same(Vertices(w), {{101, 1}, {5, 5}, {6, 6}}));
    // No other object stood at the origin, so its node had to go when the end vertex was removed.
    EXPECT_EQ(page.root.FindPoint(0, 0), nullptr);
    ExpectOnNodes(w);
}

TEST_F(PolylineTest, MovingAVertexReleasesWhatWasConnectedThere) {
    CWireElement* w = NewWire({0, 0}, {100, 0});
    CWireElement* other = NewWire({100, 0}, {100, 100}, 2);
    // Every pin kind, from the plain pin to a range's member.
    CTestElement pin(16), plainPin(15), memberPin(18), net23(23, "N1");
    for (CTestElement* p : {&pin, &plainPin, &memberPin})
        connectivity.LinkPin(p, w, 100, 0);
    // The kind 23 element is entered in the wire's own list and also put on the node, because a
    // release has to match the two: what stands at the point and what this wire holds.
    w->GetKind23Elements().Add(&net23);
    AttachAtPoint(page.root, 100, 0, &net23, false);
    // Clearing the notes here keeps those made during the setup out of the counts for the move.
    page.noted.clear();

    ASSERT_EQ(w->MovePoint(1, 200, 0).GetCode(), 0u);
    // Release breaks the link between pin and wire but leaves the pins standing on the node at
    // (100, 0), which is why they are detached by hand at the end.
    EXPECT_TRUE(w->GetPins().IsEmpty());
    for (CTestElement* p : {&pin, &plainPin, &memberPin})
        EXPECT_EQ(connectivity.GetPinWireLink(p), nullptr) << p->Kind();
    EXPECT_TRUE(w->GetKind23Elements().IsEmpty());
    EXPECT_GE(page.NotesOf(other), 1);    // recorded as changed ...
    EXPECT_EQ(other->GetPoint(0).x, 100); // ... but keeps its vertex
    EXPECT_GE(page.NotesOf(&pin), 1);
    EXPECT_GE(page.NotesOf(&net23), 1);
    ExpectOnNodes(w);
    ExpectOnNodes(other);

    // A pin that is not in this element's list is left alone.
    CTestElement stranger(16);
    // The stranger stands on the very node the vertex is about to leave, but was never linked to
    // the wire. Sharing a point is not enough to be released or noted.
    AttachAtPoint(page.root, 200, 0, &stranger, false);
    ASSERT_EQ(w->MovePoint(1, 300, 0).GetCode(), 0u);
    EXPECT_EQ(page.NotesOf(&stranger), 0);
    DetachAtPoint(page.root, 200, 0, &stranger);
    for (CTestElement* p : {&pin, &plainPin, &memberPin})
        DetachAtPoint(page.root, 100, 0, p);
    DetachAtPoint(page.root, 100, 0, &net23);
}

// The whole list in one step: the vertices move to their new nodes, what stood at a point the wire
// left is released, one kept in place stays; fewer than two points change nothing.
TEST_F(PolylineTest, ReplacingThePointsIsOneStepAndNeverCutsTheWire) {
    CWireElement* w = NewWire({0, 0}, {100, 0});
    ASSERT_EQ(w->AddPoint(100, 100, -1).GetCode(), 0u);
    CTestElement pin(16), kept(16);
    connectivity.LinkPin(&pin, w, 100, 100);
    connectivity.LinkPin(&kept, w, 0, 0);
    page.noted.clear();

    // Only the last vertex differs, (200, 100) for (100, 100). So the pin at (100, 100) must lose
    // its link while the one at (0, 0) keeps it.
    const POINT moved[] = {{0, 0}, {100, 0}, {200, 100}};
    ASSERT_EQ(w->ReplacePoints(moved, 3).GetCode(), 0u);
    ASSERT_EQ(w->GetPointCount(), 3);
    EXPECT_EQ(w->GetPoint(2).x, 200);
    // The replacement counts as a single change however many vertices are passed.
    EXPECT_EQ(page.NotesOf(w), 1);
    EXPECT_EQ(connectivity.GetPinWireLink(&pin), nullptr);
    EXPECT_EQ(connectivity.GetPinWireLink(&kept), w);
    ExpectOnNodes(w);

    page.noted.clear();
    const POINT one[] = {{5, 5}};
    EXPECT_EQ(w->ReplacePoints(one, 1).GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(w->ReplacePoints(nullptr, 0).GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(w->GetPointCount(), 3);
    // A refused list leaves no note either, so nothing downstream sees a change that did not
    // happen.
    EXPECT_EQ(page.NotesOf(w), 0);
    const POINT two[] = {{0, 0}, {100, 0}};
    ASSERT_EQ(w->ReplacePoints(two, 2).GetCode(), 0u) << "two points make a wire";
    EXPECT_TRUE(Same(Vertices(w), {{0, 0}, {100, 0}}));
    ExpectOnNodes(w);
    // The pin lost its wire but not its place: its point is still (100, 100), where the wire no
    // longer has a vertex.
    DetachAtPoint(page.root, 100, 100, &pin);
    DetachAtPoint(page.root, 0, 0, &kept);
}

TEST_F(PolylineTest, JunctionsAndNeighbours) {
    // A T: the stem ends on the bar's inner vertex.
    CWireElement* bar = NewWire({0, 0}, {100, 0});
    ASSERT_EQ(bar->AddPoint(200, 0, -1).GetCode(), 0u);
    CWireElement* stem = NewWire({100, 0}, {100, 100}, 2);
    CBusElement* bus = NewBus({0, 0}, {0, 100}, 3);

    // (100, 0) is an inner vertex of the bar and an end of the stem. (200, 0) is the bar's free
    // end, where no other element stands.
    EXPECT_TRUE(bar->IsJunctionAt(100, 0));
    EXPECT_FALSE(bar->IsJunctionAt(200, 0));

    // Reported once, by the element attached first at the point (the newest point list); the bus
    // meeting the bar's end is no junction of either.
    std::vector<POINT> junctions;
    for (CPolylineElement* p : {static_cast<CPolylineElement*>(bar), static_cast<CPolylineElement*>(stem),
                                static_cast<CPolylineElement*>(bus)}) {
        COwnedIter it(p);
        POINT pt;
        CStatus status;
        while (it.Next(status, pt))
            junctions.push_back(pt);
        // The end of the iteration is reported through the status, which tells a finished walk
        // from one that broke off.
        EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    }
    // The stem also has a vertex at (100, 0); a second entry would mean that both wires reported
    // the same junction.
    ASSERT_EQ(junctions.size(), 1u);
    EXPECT_EQ(junctions[0].x, 100);

    // Another element on an inner vertex makes a junction there; on an end it does not.
    CWireElement* pinned = NewWire({0, 500}, {100, 500}, 4);
    ASSERT_EQ(pinned->AddPoint(200, 500, -1).GetCode(), 0u);
    CTestElement inner(16), end(16);
    AttachAtPoint(page.root, 100, 500, &inner, false);
    AttachAtPoint(page.root, 200, 500, &end, false);
    std::vector<POINT> pinnedJunctions;
    COwnedIter pinnedIt(pinned);
    CStatus pinnedStatus;
    for (POINT pt; pinnedIt.Next(pinnedStatus, pt);)
        pinnedJunctions.push_back(pt);
    ASSERT_EQ(pinnedJunctions.size(), 1u);
    EXPECT_EQ(pinnedJunctions[0].x, 100);
    DetachAtPoint(page.root, 100, 500, &inner);
    DetachAtPoint(page.root, 200, 500, &end);

    // The point iterator gives the vertices in order, then answers the end.
    CPointArrayIter points(bar);
    std::vector<POINT> walked;
    POINT point{};
    CStatus step;
    // The limit of 10 keeps an iterator that never ends from hanging the test. The bar has three
    // vertices, so the fourth call should return false and leave the end code in step.
    for (int i = 0; i < 10 && points.Next(step, point); ++i)
        walked.push_back(point);
    EXPECT_TRUE(Same(walked, Vertices(bar)));
    EXPECT_EQ(step.GetCode(), WD_E_END_OF_ITERATION);

    CStatus status;
    // The iterator is created for the caller, who owns it; the unique_ptr deletes it. Neighbours
    // come in the order of the bar's vertices, and the bar is not listed among them.
    std::unique_ptr<CDbIterator> neighbours(bar->CreateNeighbourWireIterator(status));
    std::vector<CModelObject*> got;
    while (CModelObject* p = neighbours->Next(status))
        got.push_back(p);
    ASSERT_EQ(got.size(), 2u); // the bus at vertex 0, the stem at vertex 1
    EXPECT_EQ(got[0], static_cast<CModelObject*>(bus));
    EXPECT_EQ(got[1], static_cast<CModelObject*>(stem));

    CTestElement connector(WD_KIND_CONNECTOR);
    AttachAtPoint(page.root, 200, 0, &connector, false);
    std::unique_ptr<CDbIterator> connectors(bar->CreatePointObjectIterator(status));
    // The bus and the stem also stand on the bar's nodes, yet the connector is the only object
    // returned.
    EXPECT_EQ(connectors->Next(status), &connector);
    EXPECT_EQ(connectors->Next(status), nullptr);
    DetachAtPoint(page.root, 200, 0, &connector);
}

TEST_F(PolylineTest, AWireNamesItsConnectionOnlyThroughAPinThatDoes) {
    CWireElement* w = NewWire({0, 0}, {100, 0});
    CTestElement first(16, "A"), second(16, "B");
    connectivity.LinkPin(&first, w, 0, 0);
    connectivity.LinkPin(&second, w, 100, 0);
    CStatus status;
    // Both pins carry a text, but neither has m_bNamesConnection set, so the text by itself names
    // nothing.
    EXPECT_FALSE(w->NamesConnection(status));
    second.m_bNamesConnection = true;
    EXPECT_TRUE(w->NamesConnection(status));
    // The flag is cleared again so that the next positive answer can only come from the kind 37
    // list.
    second.m_bNamesConnection = false;
    // A connection name element on the wire names it whatever its pins say.
    CTestElement name(37, "N");
    w->GetKind37Elements().Add(&name);
    EXPECT_TRUE(w->NamesConnection(status));
    // The wire outlives the local element, so its list must drop the pointer before this function
    // returns.
    w->GetKind37Elements().RemoveAll();
    DetachAtPoint(page.root, 0, 0, &first);
    DetachAtPoint(page.root, 100, 0, &second);
}

TEST_F(PolylineTest, LabelNamesFollowTheClassRule) {
    CWireElement* w = NewWire({0, 0}, {100, 0});
    CBusElement* b = NewBus({0, 50}, {100, 50}, 2);
    CStatus status;
    // A wire refuses a range such as D[0:7] and a bus refuses a plain name such as CLK, each with
    // its own code. The refused call returns null and must leave no label in the list.
    EXPECT_EQ(w->AddLabel(status, "D[0:7]", 0, 0, nullptr, 0, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_RANGE_NAME);
    EXPECT_EQ(b->AddLabel(status, "CLK", 0, 0, nullptr, 0, 0), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_RANGE_NAME);
    EXPECT_TRUE(w->GetLabels().IsEmpty());
    EXPECT_TRUE(b->GetLabels().IsEmpty());

    CModelObject* pLabel = w->AddLabel(status, "CLK", 10, 0, nullptr, 0, 0);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_NE(b->AddLabel(status, "D[0:7]", 10, 50, nullptr, 0, 0), nullptr);
    w->RemoveLabel(status, pLabel);
    EXPECT_EQ(status.GetCode(), 0u);
    // The label has already left the list, so removing it again is an error and not a silent
    // success.
    w->RemoveLabel(status, pLabel);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);

    // The same rule guards the connection name; this call has no result, so the status is the only
    // sign of refusal.
    b->SetConnectionName(status, "CLK");
    EXPECT_EQ(status.GetCode(), WD_E_NOT_RANGE_NAME);
    w->SetConnectionName(status, "A[1:2]");
    EXPECT_EQ(status.GetCode(), WD_E_RANGE_NAME);
}

namespace {

Bytes SaveRecord(CPolylineElement* p, bool bSecond) {
    CMemFile file;
    CStatus status;
    if (bSecond)
        p->Save2(status, &file);
    else
        p->Save(status, &file);
    EXPECT_EQ(status.GetCode(), 0u);
    ULONGLONG n = file.GetLength();
    Bytes bytes(static_cast<size_t>(n));
    // Writing leaves the file position at the end, so reading without this would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(n));
    return bytes;
}

// The bytes come by value because CMemFile works directly on the buffer it is given; the copy
// lives as long as the file and leaves the caller's record alone.
CStatus LoadRecord(CPolylineElement* p, Bytes bytes, bool bSecond = false) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CStatus status;
    // A kind tag of 0 ends the load before the element is touched, and the status from the peek
    // becomes the result.
    if (CModelObject::PeekKindTag(&file, status) == 0)
        return status;
    if (bSecond)
        p->Load2(status, &file);
    else
        p->Load(status, &file);
    return status;
}

// Offset of the point count: kind byte, user-property count, no properties, id, number, colour.
constexpr size_t kPointCountAt = 1 + 2 + 4 + 4 + 4;

} // namespace

TEST_F(PolylineTest, RecordsRoundTrip) {
    CWireElement* w = NewWire({10, 20}, {110, 20}, 42);
    ASSERT_EQ(w->AddPoint(110, 90, -1).GetCode(), 0u);
    CStatus status;
    ASSERT_NE(w->AddLabel(status, "RESET", 20, 20, nullptr, 0, 0), nullptr);
    LOGFONT font{};
    ASSERT_NE(w->AddPropertyItem(status, "Value", 3, 4, font, 1, 0), nullptr);
    ASSERT_NE(w->AddUserProperty("Net class", "power", status), nullptr);

    // Without a connection item the record carries number 0, and reads back without a failure:
    // the page derives the connection again after loading.
    Bytes bytes = SaveRecord(w);
    CWireElement copy(page.AsPage());
    ASSERT_EQ(LoadRecord(&copy, bytes).GetCode(), 0u);
    EXPECT_EQ(copy.GetElementId(), 42);
    EXPECT_EQ(copy.GetConnectionItem(), nullptr);
    EXPECT_TRUE(Same(Vertices(&copy), Vertices(w)));
    EXPECT_EQ(copy.GetLabels().GetSize(), 1);
    EXPECT_EQ(copy.GetPropertyItems().GetSize(), 1);
    EXPECT_NE(copy.FindUserProperty("Net class", status), nullptr);
    ExpectOnNodes(&copy);
    // Saving the copy again and comparing bytes covers every stored field, including those not
    // compared one by one above.
    EXPECT_EQ(SaveRecord(&copy), bytes);

    // With a number, the element joins the page's item of that number.
    page.items.push_back(std::make_unique<CGraphicItemA>(page.AsPage(), 5));
    w->SetConnectionItem(page.items.back().get());
    CWireElement joined(page.AsPage());
    ASSERT_EQ(LoadRecord(&joined, SaveRecord(w)).GetCode(), 0u);
    EXPECT_EQ(joined.GetConnectionItem(), page.items.back().get());
    EXPECT_EQ(page.items.back()->GetWires().GetAt(0), static_cast<CModelObject*>(&joined));
    // The item stays in page.items after this local wire is gone, so the wire must leave the
    // item's list first.
    page.items.back()->RemoveWire(&joined);

    // A number the page does not hold: loaded, without an item, and reported.
    w->SetConnectionItem(nullptr);
    // This item has a number but is not entered in page.items, so looking up 9 while loading finds
    // nothing.
    CGraphicItemA stray(page.AsPage(), 9);
    w->SetConnectionItem(&stray);
    CWireElement orphan(page.AsPage());
    EXPECT_EQ(LoadRecord(&orphan, SaveRecord(w)).GetCode(), WD_E_LINK_UNRESOLVED);
    // This failure differs from that of a damaged record: the element is loaded in full and lacks
    // only its connection.
    EXPECT_EQ(orphan.GetPointCount(), 3);
    EXPECT_EQ(orphan.GetConnectionItem(), nullptr);
    // The wire lives longer than stray, so the link is dropped before stray goes out of scope.
    w->SetConnectionItem(nullptr);

    // The transfer layout adds each point as an edit of its own.
    CWireElement transfer(page.AsPage(), 77);
    page.noted.clear();
    ASSERT_EQ(LoadRecord(&transfer, SaveRecord(w, true), true).GetCode(), 0u);
    // The record was saved from a wire with id 42, but loading the second layout leaves the id the
    // element was built with.
    EXPECT_EQ(transfer.GetElementId(), 77);
    EXPECT_EQ(transfer.GetPointCount(), 3);
    EXPECT_EQ(page.NotesOf(&transfer), 3);
}

TEST_F(PolylineTest, DamagedRecordsAreRefusedAndChangeNothing) {
    CWireElement* w = NewWire({10, 20}, {110, 20}, 42);
    CStatus status;
    ASSERT_NE(w->AddLabel(status, "RESET", 20, 20, nullptr, 0, 0), nullptr);
    const Bytes good = SaveRecord(w);

    // A value of 0 selects cutting, so no case can write a zero count. With two vertices the point
    // count is at offset 15 and 16 bytes of points follow, which puts the label count at 15 + 2 +
    // 16 = 33. The offsets hold only while the saved wire has no user properties.
    struct Case {
        const char* what;
        size_t offset; // where an int16 count is overwritten, or the cut when value is 0
        int16_t value;
    } cases[] = {
        {"negative point count", kPointCountAt, -1},
        {"point count past the record", kPointCountAt, 1000},
        {"negative label count", kPointCountAt + 2 + 16, -3},
        {"label count past the record", kPointCountAt + 2 + 16, 200},
        {"cut in the points", kPointCountAt + 6, 0},
        {"cut before the item count", good.size() - 1, 0},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        if (c.value != 0) {
            // The low byte goes first: 1000 is 0x03E8 and is written as E8 03, while -1 becomes FF
            // FF.
            bytes[c.offset] = static_cast<BYTE>(c.value & 0xFF);
            bytes[c.offset + 1] = static_cast<BYTE>((c.value >> 8) & 0xFF);
        } else {
            bytes.resize(c.offset);
        }
        // The target starts with its own id and vertices, so a load that wrote anything before
        // failing would show in the checks below.
        CWireElement target(page.AsPage(), 5, {1, 1}, {2, 2}, 48);
        CStatus result = LoadRecord(&target, bytes);
        EXPECT_TRUE(result.IsFailure()) << c.what;
        EXPECT_EQ(target.GetElementId(), 5) << c.what;
        EXPECT_TRUE(Same(Vertices(&target), {{1, 1}, {2, 2}})) << c.what;
        EXPECT_TRUE(target.GetLabels().IsEmpty()) << c.what;
        ExpectOnNodes(&target);
    }
    // Each target was destroyed at the end of its round, so a node left at (1, 1) would mean a
    // refused load had upset the attachment.
    EXPECT_EQ(page.root.FindPoint(1, 1), nullptr);

    // Under a connectivity that makes no labels, a record with labels is refused, not misread.
    class CNoLabels : public CPageConnectivity {
        CModelObject* NewLabel(CPolylineElement*) override { return nullptr; }
    } noLabels;
    // Install replaces the connectivity in use with a local object, so the fixture's own has to be
    // put back before this function returns. The checks in between are EXPECT, because a failing
    // ASSERT would return early and skip that.
    CPageConnectivity::Install(&noLabels);
    CWireElement target(page.AsPage());
    EXPECT_EQ(LoadRecord(&target, good).GetCode(), WD_E_NOT_AVAILABLE);
    // The points come before the labels in the record, so they have to be held back until the
    // labels have been accepted.
    EXPECT_EQ(target.GetPointCount(), 0);
    CPageConnectivity::Install(&connectivity);
}

TEST_F(PolylineTest, CopyTakesOverEverythingButTheConnection) {
    CWireElement* w = NewWire({10, 20}, {110, 20}, 42);
    ASSERT_EQ(w->AddPoint(110, 90, -1).GetCode(), 0u);
    CStatus status;
    ASSERT_NE(w->AddLabel(status, "RESET", 20, 20, nullptr, 0, 0), nullptr);
    LOGFONT font{};
    ASSERT_NE(w->AddPropertyItem(status, "Value", 3, 4, font, 1, 0), nullptr);
    ASSERT_NE(w->AddUserProperty("Net class", "power", status), nullptr);
    CGraphicItemA item(page.AsPage(), 3);
    w->SetShapeLink(&item); // any address will do
    const Bytes before = SaveRecord(w);

    CWireElement* copy = NewWire({500, 500}, {600, 500}, 1);
    copy->CopyFrom(status, w);
    ASSERT_EQ(status.GetCode(), 0u);
    // The copy started with id 1 and other vertices. Equal bytes mean that the id was taken over
    // too, since the record holds it.
    EXPECT_EQ(SaveRecord(copy), before);
    EXPECT_EQ(copy->GetShapeLink(), w->GetShapeLink());
    EXPECT_EQ(copy->GetConnectionItem(), nullptr);
    EXPECT_EQ(page.root.FindPoint(500, 500), nullptr);
    ExpectOnNodes(copy);
    // The copy gets label objects of its own; sharing them would tie the two wires' labels
    // together.
    EXPECT_NE(copy->GetLabels().GetAt(0), w->GetLabels().GetAt(0));

    CBusElement* bus = NewBus({0, 0}, {1, 1}, 2);
    bus->CopyFrom(status, w);
    // Wire and bus do not copy from each other, and the refused call leaves the bus with its two
    // vertices.
    EXPECT_EQ(status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(bus->GetPointCount(), 2);
}

// Random vertex edits on a few wires and buses: every vertex stays the page's node at its point,
// every node lists exactly the elements with a vertex there, and the quadtree finds each element
// under its present bounds.
TEST_F(PolylineTest, RandomEditsKeepNodesAndIndexConsistent) {
    std::mt19937 rng(99);
    // Both bounds are included, so pick(0, 12) * 50 gives 13 values from 0 to 600. The fixed seed
    // makes a failing sequence repeatable with the same build.
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // A coarse grid, so that vertices often meet.
    auto coord = [&pick] { return pick(0, 12) * 50; };
    std::vector<CPolylineElement*> elements;
    for (int i = 0; i < 6; ++i) {
        POINT a{coord(), coord()}, b{coord(), coord()};
        // Indices 2 and 5 become buses and the other four wires. The casts give both branches of
        // the conditional one type.
        elements.push_back(i % 3 == 2 ? static_cast<CPolylineElement*>(NewBus(a, b, i + 1))
                                      : static_cast<CPolylineElement*>(NewWire(a, b, i + 1)));
    }
    for (int round = 0; round < 2000; ++round) {
        CPolylineElement* e = elements[pick(0, 5)];
        int n = e->GetPointCount();
        switch (pick(0, 4)) {
        case 0:
            // Results are ignored throughout the loop: an edit may be refused, and the nodes and
            // the index must agree either way. The range -1 to n covers both ways of appending.
            e->AddPoint(coord(), coord(), pick(-1, n));
            break;
        case 1:
            if (n > 0)
                e->MovePoint(pick(0, n - 1), coord(), coord());
            break;
        case 2:
            // Removing only above two vertices keeps each element at two or more, so the later
            // bounds check has something to work on.
            if (n > 2)
                e->RemoveEndPoint(pick(0, 1) ? 0 : n - 1);
            break;
        case 3:
            if (n > 1) {
                // The midpoint can leave the 50 grid, for example 25 between 0 and 50, and
                // rounding may put it beside a slanted segment. If both vertices are equal it is
                // itself a vertex.
                POINT a = e->GetPoint(0), b = e->GetPoint(1);
                e->SplitAtPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
            }
            break;
        default:
            if (n > 0)
                e->OffsetPoint(pick(0, n - 1), 50 * pick(-1, 1), 50 * pick(-1, 1));
            break;
        }
    }
    // Counts vertices per node, so an element with two vertices at one point adds two, and the
    // node's own count is held to the same figure.
    std::map<CPointNode*, int> listed;
    for (CPolylineElement* e : elements) {
        ExpectOnNodes(e);
        CStatus status;
        RECT r = e->GetBounds(status);
        std::set<CQuadItem*> found;
        CQuadRegionIter it(&page.root, r);
        while (CQuadItem* p = it.Next(status))
            found.insert(p);
        EXPECT_EQ(found.count(e), 1u);
        for (int i = 0; i < e->GetPointCount(); ++i)
            ++listed[e->GetPointNode(i)];
    }
    // No node lists more than its vertices: nothing stale is left behind.
    CQuadPointIter points(&page.root, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    CStatus status;
    int nodes = 0;
    while (CPointNode* p = points.Next(status)) {
        ++nodes;
        // For a node that no vertex refers to, operator[] yields 0, so such a node fails here if
        // it still lists an object.
        EXPECT_EQ(p->GetCount(), listed[p]);
    }
    // Fewer nodes than entries would mean that a vertex points at a node the quadtree no longer
    // reaches.
    EXPECT_EQ(nodes, static_cast<int>(listed.size()));
}
