/*
 * Checks the quad tree's storage of rectangles and points, together with the interval and
 * rectangle helpers. Tests fill a CQuadNode with TestItem rectangles and CPointNode points, then
 * read it back through Region, Probe and Points, which run an iterator to its end in Drain. The
 * answers are compared with hand-worked ones or with a plain scan of the same data. The tests own
 * the items and points and hand the tree bare pointers, so a point leaves the tree before its node
 * is deleted mid-test, and a rectangle is removed under the bounds it was inserted with.
 */
#include "elements/wires/point_node.h"
#include "elements/wires/quad_node.h"
#include "elements/wires/rect_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

// The bounds are read from rect at the moment of the call, so a test can change rect behind the
// tree's back. Before such an item is removed, rect has to be put back to its value at insertion.
struct TestItem final : CQuadItem {
    explicit TestItem(RECT r) : rect(r) {}
    RECT GetQuadBounds() const override { return rect; }
    RECT rect;
};

// Callers name both types, because T appears only in the result and cannot be deduced. The cast
// down to T is unchecked, so T must be the class the test really put into the tree.
template <class Iter, class T>
std::vector<T*> Drain(Iter& it) {
    std::vector<T*> out;
    CStatus status;
    while (auto* p = it.Next(status)) {
        EXPECT_EQ(status.GetCode(), 0u);
        out.push_back(static_cast<T*>(p));
    }
    // The null that ended the loop must come with the end code; any other code would mean that the
    // walk broke off early.
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    // An exhausted iterator stays exhausted.
    EXPECT_EQ(it.Next(status), nullptr);
    return out;
}

std::vector<TestItem*> Region(const CQuadNode& root, RECT r) {
    CQuadRegionIter it(&root, r);
    return Drain<CQuadRegionIter, TestItem>(it);
}

// The result keeps the iterator's order, which the crowded-node test compares as well as the
// contents.
std::vector<TestItem*> Probe(const CQuadNode& root, int32_t x, int32_t y) {
    CQuadProbeIter it(&root, x, y);
    return Drain<CQuadProbeIter, TestItem>(it);
}

std::vector<CPointNode*> Points(const CQuadNode& root, RECT r) {
    CQuadPointIter it(&root, r);
    return Drain<CQuadPointIter, CPointNode>(it);
}

// A missing quadrant counts as 0 and a leaf as 1, so the total grows exactly when a call creates
// nodes. The tests use it to show that lookups and failed removals leave the tree's shape alone.
int CountNodes(const CQuadNode* p) {
    if (p == nullptr)
        return 0;
    int n = 1;
    for (int i = 0; i < 4 && !p->IsLeaf(); ++i)
        n += CountNodes(p->GetChild(i));
    return n;
}

// Takes the vector by value, since sorting would otherwise destroy the caller's order. Equal
// pointers become neighbours after the sort, which is what adjacent_find looks for.
bool Unique(std::vector<TestItem*> v) {
    std::sort(v.begin(), v.end());
    return std::adjacent_find(v.begin(), v.end()) == v.end();
}

// The probe as a walk over every item of each node down the point's path: the order the cells of a
// crowded node must keep.
std::vector<TestItem*> ProbeByScan(const CQuadNode& root, int32_t x, int32_t y) {
    std::vector<TestItem*> out;
    // The path ends at a leaf or at a quadrant that was never created. Items on the inner nodes
    // count too, because a rectangle crossing a centre line is held above the leaves.
    for (const CQuadNode* p = &root; p != nullptr;
         p = p->IsLeaf() ? nullptr : p->GetChild(p->QuadrantOfPoint(x, y)))
        for (int i = 0; i < p->GetItems().GetSize(); ++i) {
            // The entry goes back to CQuadItem* before the step down to TestItem*, matching the
            // pointer type that entries are compared with elsewhere in these tests.
            auto* pItem = static_cast<TestItem*>(static_cast<CQuadItem*>(p->GetItems().GetAt(i)));
            if (PointInRect(pItem->rect.left, pItem->rect.top, pItem->rect.right, pItem->rect.bottom, x, y))
                out.push_back(pItem);
        }
    return out;
}

// Puts two opposite corners into left-top, right-bottom order: Normal(30, 5, 10, 20) gives {10, 5,
// 30, 20}.
RECT Normal(int32_t a, int32_t b, int32_t c, int32_t d) {
    return {std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d)};
}

} // namespace

TEST(IntervalUtils, ClassifyIntervalsTable) {
    // The codes as the rows show them: 1 the same interval with its ends in either order, 2 the
    // first inside the second, 3 the second inside the first, 4 a partial overlap, 5 apart or
    // sharing just an end point. A shared end is not symmetric: 2-10 in 0-10 gives 3, but 0-8 in
    // 0-10 gives 4.
    struct Case {
        int32_t a, b, c, d;
        int expected;
    } cases[] = {
        {0, 10, 10, 0, 1}, {0, 0, 3, 5, 5},   {0, 10, 10, 20, 5}, {0, 10, 0, 10, 1}, {0, 10, -5, 15, 2},
        {0, 10, 2, 8, 3},  {0, 10, 2, 10, 3}, {0, 10, 0, 8, 4},   {0, 10, 5, 15, 4}, {10, 0, 8, 2, 3},
        {5, 10, 0, 5, 5},  {5, 10, 0, 7, 4},  {0, 10, 0, 10, 1},  {3, 4, 0, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyIntervals(c.a, c.b, c.c, c.d), c.expected)
            << c.a << "," << c.b << " " << c.c << "," << c.d;
}

TEST(IntervalUtils, RectanglesAreInclusive) {
    // The two squares share the single corner 10, 10 and still intersect; moving the second to
    // start at x = 11 separates them.
    EXPECT_EQ(RectsIntersect(0, 0, 10, 10, 10, 10, 20, 20), 1);
    EXPECT_EQ(RectsIntersect(0, 0, 10, 10, 11, 0, 20, 20), 0);
    EXPECT_EQ(RectsIntersect(0, 0, 10, 10, 0, -5, 10, -1), 0);
    EXPECT_EQ(PointInRect(0, 0, 10, 10, 10, 0), 1);
    EXPECT_EQ(PointInRect(0, 0, 10, 10, 11, 0), 0);
    char dst[2] = {'a', 'b'};
    // A null source is allowed when the count is 0: the destination comes back with its bytes
    // unchanged.
    EXPECT_EQ(CopyBytesIfAny(dst, nullptr, 0), dst);
    EXPECT_EQ(dst[0], 'a');
}

TEST(QuadNode, SmallRootIsOneLeafHoldingEverything) {
    // At 200 by 200 the root does not split, so items in opposite corners and the point all sit in
    // the same node.
    CQuadNode root(nullptr, {0, 0, 200, 200});
    ASSERT_TRUE(root.IsLeaf());
    TestItem a({0, 0, 5, 5}), b({150, 150, 160, 160});
    root.Insert(a.rect, &a);
    root.Insert(b.rect, &b);
    CPointNode p(190, 190);
    root.AddPoint(190, 190, &p);
    EXPECT_EQ(root.GetItems().GetSize(), 2);
    EXPECT_EQ(root.GetPointMap()->GetCount(), 1);
    EXPECT_EQ(root.FindPoint(190, 190), &p);
    EXPECT_EQ(CountNodes(&root), 1);
}

TEST(QuadNode, CentreLinesKeepItemsInTheParent) {
    CQuadNode root(nullptr, {0, 0, 1000, 1000}); // centre 500, 500
    // The first two rectangles end exactly on 500 and count as crossing the centre; the third ends
    // at 499 and moves down into quadrant 0, the upper left.
    TestItem onMidX({100, 100, 500, 200}), onMidY({100, 100, 200, 500}), inside({100, 100, 499, 499});
    root.Insert(onMidX.rect, &onMidX);
    root.Insert(onMidY.rect, &onMidY);
    root.Insert(inside.rect, &inside);
    ASSERT_EQ(root.GetItems().GetSize(), 2);
    EXPECT_EQ(root.GetItems().GetAt(0), static_cast<CQuadItem*>(&onMidX));
    EXPECT_EQ(root.GetItems().GetAt(1), static_cast<CQuadItem*>(&onMidY));
    ASSERT_NE(root.GetChild(0), nullptr);

    // A point on the centre line belongs to the right and lower quadrants.
    EXPECT_EQ(root.QuadrantOfPoint(500, 100), 1);
    // Quadrants run clockwise from the upper left: 0 upper left, 1 upper right, 2 lower right, 3
    // lower left. For a rectangle, 4 means that it fits none of them and stays in the parent.
    EXPECT_EQ(root.QuadrantOfPoint(500, 500), 2);
    EXPECT_EQ(root.QuadrantOfPoint(499, 500), 3);
    EXPECT_EQ(root.QuadrantOfRect(500, 500, 600, 600), 2);
    EXPECT_EQ(root.QuadrantOfRect(0, 500, 499, 600), 3);
    // Top 499 lies above the centre and bottom 600 below it, so no quadrant holds the whole
    // rectangle. One pixel lower, at top 500, it belonged to quadrant 3.
    EXPECT_EQ(root.QuadrantOfRect(0, 499, 499, 600), 4);
    EXPECT_EQ(root.QuadrantOfRect(600, 100, 700, 500), 4) << "right of the centre, ending on its line";
    EXPECT_EQ(root.QuadrantOfRect(600, 100, 700, 499), 1);
    RECT q = root.QuadrantRectForPoint(700, 100);
    EXPECT_EQ(q.left, 500);
    EXPECT_EQ(q.right, 1000);
    EXPECT_EQ(q.bottom, 500);

    // Removing needs the rectangle of the insertion; an unknown item changes nothing.
    TestItem stranger({100, 100, 499, 499});
    // The stranger has the same rectangle as inside, so the removal reaches the same node; it is
    // the pointer that fails to match, and the count stays at 3.
    root.Remove(stranger.rect, &stranger);
    EXPECT_EQ(Region(root, {0, 0, 1000, 1000}).size(), 3u);
    root.Remove(inside.rect, &inside);
    EXPECT_EQ(Region(root, {0, 0, 1000, 1000}).size(), 2u);

    // Items that start on a centre line live in the right or lower quadrant; a region that ends
    // on that line still finds them.
    TestItem right({500, 20, 600, 50}), below({20, 500, 50, 600});
    root.Insert(right.rect, &right);
    root.Insert(below.rect, &below);
    // The region touches the right quadrant just at x = 500. A walk that took the region's right
    // edge as exclusive would skip that quadrant and lose the item.
    EXPECT_EQ(Region(root, {450, 0, 500, 60}), std::vector<TestItem*>{&right});
    EXPECT_EQ(Region(root, {0, 450, 60, 500}), std::vector<TestItem*>{&below});
}

TEST(QuadNode, PointsReplaceAndMissingPathsCreateNothing) {
    CQuadNode root(nullptr, {0, 0, 1000, 1000});
    EXPECT_EQ(root.FindPoint(10, 10), nullptr);
    // Removing from an empty tree must not build the path down to the point, hence the node count
    // of 1 afterwards.
    root.RemovePoint(10, 10);
    EXPECT_EQ(CountNodes(&root), 1);

    CPointNode first(10, 10), second(10, 10);
    root.AddPoint(10, 10, &first);
    // Counted after the first insertion, which may create the path. The second insertion at the
    // same coordinates must reuse that path and replace the point.
    int nodes = CountNodes(&root);
    root.AddPoint(10, 10, &second);
    EXPECT_EQ(root.FindPoint(10, 10), &second);
    EXPECT_EQ(CountNodes(&root), nodes);
    EXPECT_EQ(root.FindPoint(900, 900), nullptr);
    EXPECT_EQ(CountNodes(&root), nodes);
    root.RemovePoint(10, 10);
    EXPECT_EQ(root.FindPoint(10, 10), nullptr);
}

// An object detached where it is not listed (a pin left out of the nets is detached at every
// reposition) leaves the others at the point alone; the node goes with the last object.
TEST(QuadNode, DetachingAnObjectTheNodeNoLongerListsKeepsTheOthers) {
    CQuadNode root(nullptr, {0, 0, 1000, 1000});
    // The tree's point nodes are handed plain addresses here, so two ints serve as the attached
    // objects.
    int a = 0, b = 0;
    EXPECT_FALSE(DetachAtPoint(root, 10, 10, &a)) << "no node there";
    CPointNode* pNode = AttachAtPoint(root, 10, 10, &a, false);
    AttachAtPoint(root, 10, 10, &b, false);
    // The second pass detaches b when it is no longer listed. The result is still true because a
    // node exists at the point; false was the answer above, where there was none.
    for (int nTimes = 0; nTimes < 2; ++nTimes)
        EXPECT_TRUE(DetachAtPoint(root, 10, 10, &b)) << nTimes;
    ASSERT_EQ(root.FindPoint(10, 10), pNode);
    EXPECT_EQ(pNode->GetCount(), 1);
    EXPECT_EQ(pNode->GetAt(0), &a);
    EXPECT_TRUE(DetachAtPoint(root, 10, 10, &a));
    EXPECT_EQ(root.FindPoint(10, 10), nullptr);
}

TEST(QuadNode, KeysThatWrapDoNotAnswerForAnotherPoint) {
    // Points 65536 units apart share the packed key; a lookup answers only for its own point.
    CQuadNode root(nullptr, {0, 0, 1000, 1000});
    // 65536 + 900 is 66436, whose low 16 bits are 900 again. Being past the right border, it also
    // goes down the same right-hand quadrants as 900, so a lookup that compared just the key would
    // return this point for 900, 900.
    CPointNode far(65536 + 900, 900);
    root.AddPoint(far.GetX(), far.GetY(), &far);
    EXPECT_EQ(root.FindPoint(far.GetX(), far.GetY()), &far);
    EXPECT_EQ(root.FindPoint(900, 900), nullptr);
}

TEST(QuadNode, PointsSharingAKeyStayApart) {
    // Off the 16-bit square, points a multiple of 65536 apart share a key and a border leaf: each
    // keeps its node, and either can leave first.
    CQuadNode root(nullptr, {0, 0, 1000, 1000});
    // The low 16 bits of 70000 are 4464, and adding multiples of 65536 leaves them unchanged. The
    // point named again has b's coordinates but is a different object, for the replacement below.
    CPointNode a(70000, 10), b(70000 + 65536, 10), c(70000 + 2 * 65536, 10), again(70000 + 65536, 10);
    for (CPointNode* p : {&a, &b, &c})
        root.AddPoint(p->GetX(), p->GetY(), p);
    EXPECT_EQ(root.FindPoint(a.GetX(), 10), &a);
    EXPECT_EQ(root.FindPoint(b.GetX(), 10), &b);
    EXPECT_EQ(root.FindPoint(c.GetX(), 10), &c);
    // The widest possible region is needed because these points lie far outside the root's
    // rectangle. The comparison goes through a set since no order is promised, and the size check
    // then rules out duplicates.
    std::vector<CPointNode*> all = Points(root, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    EXPECT_EQ(std::set<CPointNode*>(all.begin(), all.end()), (std::set<CPointNode*>{&a, &b, &c}));
    EXPECT_EQ(all.size(), 3u);
    CPointNode d(70000 + 3 * 65536, 10);
    root.AddPoint(d.GetX(), 10, &d);
    root.RemovePoint(d.GetX(), 10); // a sharer leaves, and it alone
    EXPECT_EQ(root.FindPoint(d.GetX(), 10), nullptr);
    EXPECT_EQ(root.FindPoint(b.GetX(), 10), &b);
    EXPECT_EQ(root.FindPoint(c.GetX(), 10), &c);

    root.AddPoint(b.GetX(), 10, &again); // the same coordinates: replaced
    EXPECT_EQ(root.FindPoint(b.GetX(), 10), &again);
    root.RemovePoint(a.GetX(), 10); // the key's holder leaves; a sharer takes the key
    EXPECT_EQ(root.FindPoint(a.GetX(), 10), nullptr);
    EXPECT_EQ(root.FindPoint(b.GetX(), 10), &again);
    EXPECT_EQ(root.FindPoint(c.GetX(), 10), &c);
    root.RemovePoint(c.GetX(), 10);
    EXPECT_EQ(root.FindPoint(b.GetX(), 10), &again);
    EXPECT_EQ(Points(root, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}).size(), 1u);

    // Puts a back next to the sharer, so that the rebuild has to carry over both points filed
    // under one key.
    root.AddPoint(a.GetX(), 10, &a);
    root.SetBounds({0, 0, 4000, 4000});
    EXPECT_EQ(root.FindPoint(a.GetX(), 10), &a);
    EXPECT_EQ(root.FindPoint(b.GetX(), 10), &again);
}

TEST(QuadNode, PointIteratorGivesWholeTouchedLeaves) {
    CQuadNode root(nullptr, {0, 0, 1000, 1000});
    // The point at 100, 100 lies outside the region asked for but in a leaf it touches, so it is
    // returned too. Callers who want exact containment must filter the result.
    CPointNode in(10, 10), sameLeaf(100, 100), elsewhere(900, 900);
    for (CPointNode* p : {&in, &sameLeaf, &elsewhere})
        root.AddPoint(p->GetX(), p->GetY(), p);
    std::vector<CPointNode*> got = Points(root, {0, 0, 20, 20});
    EXPECT_NE(std::find(got.begin(), got.end(), &in), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), &sameLeaf), got.end());
    EXPECT_EQ(std::find(got.begin(), got.end(), &elsewhere), got.end());
}

TEST(QuadNode, SetBoundsRebuildsAndSmallBoundsChangeNothing) {
    CQuadNode root(nullptr, {0, 0, 1000, 1000});
    TestItem a({10, 10, 20, 20}), b({400, 400, 600, 600}), outside({-500, -500, -400, -400});
    for (TestItem* p : {&a, &b, &outside})
        root.Insert(p->rect, p);
    CPointNode p1(5, 5), p2(999, 999);
    root.AddPoint(5, 5, &p1);
    root.AddPoint(999, 999, &p2);

    // A request for 150 by 150 is ignored as a whole: the old rectangle stays.
    root.SetBounds({0, 0, 150, 150});
    EXPECT_EQ(root.GetRect().right, 1000);

    root.SetBounds({0, 0, 4000, 3000});
    EXPECT_EQ(root.GetRect().right, 4000);
    EXPECT_FALSE(root.IsLeaf());
    // After the rebuild the root is an inner node and has no point map; the points live in the
    // leaves, where FindPoint reaches them.
    EXPECT_EQ(root.GetPointMap(), nullptr);
    std::vector<TestItem*> all = Region(root, {-10000, -10000, 10000, 10000});
    EXPECT_EQ(all.size(), 3u);
    EXPECT_TRUE(Unique(all));
    EXPECT_EQ(root.FindPoint(5, 5), &p1);
    EXPECT_EQ(root.FindPoint(999, 999), &p2);
    EXPECT_EQ(Points(root, {-10000, -10000, 10000, 10000}).size(), 2u);
    // Every item, also one outside the old bounds, is still removable under its rectangle.
    for (TestItem* p : {&a, &b, &outside})
        root.Remove(p->rect, p);
    EXPECT_TRUE(Region(root, {-10000, -10000, 10000, 10000}).empty());

    // From a one-leaf tree to a larger one: the points move out of the root.
    CQuadNode small(nullptr, {0, 0, 100, 100});
    CPointNode p3(50, 60);
    small.AddPoint(50, 60, &p3);
    small.SetBounds({0, 0, 800, 800});
    EXPECT_EQ(small.FindPoint(50, 60), &p3);
}

// Items that cross the root's centre lines all stay in the root; past a few dozen the root files
// them in cells, and a probe still gives the items holding the point in their insertion order,
// through removals, a rebuild and the drop back below the threshold.
TEST(QuadNode, ACrowdedNodeProbesInInsertionOrder) {
    CQuadNode root(nullptr, {0, 0, 8000, 8000});
    std::vector<std::unique_ptr<TestItem>> items;
    std::mt19937 rng(7);
    for (int i = 0; i < 120; ++i) {
        int32_t y = std::uniform_int_distribution<int32_t>(-500, 8500)(rng);
        // With a length of 4200, a start of -200 or more reaches the centre line at 4000, while
        // -500 ends at 3700 and goes to a child. The root is crowded, yet the probes also pass
        // through lower nodes.
        int32_t x = std::uniform_int_distribution<int32_t>(-500, 3900)(rng);
        // Wide ones cross the vertical centre line, tall ones the horizontal; some reach past the root.
        RECT r = i % 2 ? RECT{x, y, x + 4200, y + 40} : RECT{y, x, y + 40, x + 4200};
        items.push_back(std::make_unique<TestItem>(r));
        root.Insert(r, items.back().get());
    }
    // Shows that the root really uses cells now; without them the order checks below would
    // exercise just the plain list.
    ASSERT_NE(root.CellAt(4000, 4000), nullptr);

    auto expectScanOrder = [&](const char* stage) {
        // Seeded anew for each stage, so the same 400 points are probed before and after each
        // change. Comparing vectors checks the order along with the contents.
        std::mt19937 probes(11);
        for (int k = 0; k < 400; ++k) {
            int32_t x = std::uniform_int_distribution<int32_t>(-600, 8600)(probes);
            int32_t y = std::uniform_int_distribution<int32_t>(-600, 8600)(probes);
            ASSERT_EQ(Probe(root, x, y), ProbeByScan(root, x, y)) << stage << " at " << x << "," << y;
        }
    };
    expectScanOrder("filled");
    // A probe answers by an item's present bounds: one that shrank inside the rectangle it was
    // inserted with no longer holds the points it gave up.
    std::vector<RECT> inserted;
    for (auto& pItem : items) {
        inserted.push_back(pItem->rect);
        // Cuts the width to a quarter, 4200 to 1050 and 40 to 10, without telling the tree. The
        // cells still file the item under its old rectangle.
        pItem->rect.right = pItem->rect.left + (pItem->rect.right - pItem->rect.left) / 4;
    }
    expectScanOrder("shrunk in place");
    // The insertion rectangles come back first, because Remove finds an item by them.
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->rect = inserted[i];
    for (size_t i = 0; i < items.size(); i += 3)
        root.Remove(items[i]->rect, items[i].get());
    expectScanOrder("after removals");
    root.SetBounds({0, 0, 9000, 9000});
    expectScanOrder("after a rebuild");
    // The earlier pass took each third item, 40 of 120. This one keeps the indexes up to 20 that
    // are not multiples of 3, which leaves 14 items, few enough for the cells to go.
    for (size_t i = 0; i < items.size(); ++i)
        if (i % 3 != 0 && i > 20)
            root.Remove(items[i]->rect, items[i].get());
    EXPECT_EQ(root.CellAt(4000, 4000), nullptr);
    expectScanOrder("below the threshold");
}

// The tree against a brute-force scan, through inserts, removes, rebuilds and point edits.
TEST(QuadNode, AnswersLikeABruteForceScan) {
    std::mt19937 rng(12345);
    auto coord = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    CQuadNode root(nullptr, {0, 0, 3000, 2000});
    std::vector<std::unique_ptr<TestItem>> items;
    std::set<TestItem*> live;
    std::map<std::pair<int32_t, int32_t>, std::unique_ptr<CPointNode>> points;

    for (int round = 0; round < 3000; ++round) {
        // Four draws in ten insert a rectangle. The later branches catch what earlier ones
        // decline: a 4 with nothing live adds a point, while a 7 without points, and an 8 outside
        // rounds 0, 500, 1000 and so on, become queries.
        int op = coord(0, 9);
        if (op <= 3) {
            int32_t x = coord(-300, 3300), y = coord(-300, 2300);
            // Half the sizes are at most 30 and half range up to 1500, so items end up both deep
            // in the tree and across centre lines.
            int32_t w = coord(0, 1) ? coord(0, 30) : coord(0, 1500);
            int32_t h = coord(0, 1) ? coord(0, 30) : coord(0, 1500);
            items.push_back(std::make_unique<TestItem>(Normal(x, y, x + w, y + h)));
            root.Insert(items.back()->rect, items.back().get());
            live.insert(items.back().get());
        } else if (op == 4 && !live.empty()) {
            // The set is ordered by address, so the fixed seed repeats the position drawn but not
            // necessarily the item found there.
            auto it = live.begin();
            std::advance(it, coord(0, static_cast<int>(live.size()) - 1));
            root.Remove((*it)->rect, *it);
            live.erase(it);
        } else if (op <= 6) {
            int32_t x = coord(-100, 3100), y = coord(-100, 2100);
            auto& slot = points[{x, y}];
            if (!slot)
                slot = std::make_unique<CPointNode>(x, y);
            root.AddPoint(x, y, slot.get());
        } else if (op == 7 && !points.empty()) {
            auto it = points.begin();
            std::advance(it, coord(0, static_cast<int>(points.size()) - 1));
            // The tree lets go of the point first: erasing the map entry deletes the node it
            // points to.
            root.RemovePoint(it->first.first, it->first.second);
            points.erase(it);
        } else if (op == 8 && round % 500 == 0) {
            // Sides start at 201, just above the 200 by 200 root that stays a single leaf. Small
            // bounds leave many items outside the root, and they must still be found.
            root.SetBounds({0, 0, coord(201, 6000), coord(201, 6000)});
        } else {
            RECT q = Normal(coord(-400, 3400), coord(-400, 2400), coord(-400, 3400), coord(-400, 2400));
            std::vector<TestItem*> got = Region(root, q);
            std::set<TestItem*> expected;
            for (TestItem* p : live)
                if (RectsIntersect(p->rect.left, p->rect.top, p->rect.right, p->rect.bottom, q.left, q.top,
                                   q.right, q.bottom))
                    expected.insert(p);
            ASSERT_TRUE(Unique(got));
            ASSERT_EQ(std::set<TestItem*>(got.begin(), got.end()), expected) << "round " << round;

            int32_t px = coord(-400, 3400), py = coord(-400, 2400);
            std::vector<TestItem*> probed = Probe(root, px, py);
            std::set<TestItem*> containing;
            for (TestItem* p : live)
                if (PointInRect(p->rect.left, p->rect.top, p->rect.right, p->rect.bottom, px, py))
                    containing.insert(p);
            ASSERT_TRUE(Unique(probed));
            ASSERT_EQ(std::set<TestItem*>(probed.begin(), probed.end()), containing) << "round " << round;

            // Points may return more than the region holds, so the check runs both ways: each
            // point inside must be present, and each one returned must still be in the map.
            std::vector<CPointNode*> near = Points(root, q);
            std::set<CPointNode*> nearSet(near.begin(), near.end());
            ASSERT_EQ(nearSet.size(), near.size());
            for (auto& [xy, node] : points) {
                if (PointInRect(q.left, q.top, q.right, q.bottom, xy.first, xy.second)) {
                    ASSERT_TRUE(nearSet.count(node.get())) << xy.first << "," << xy.second;
                }
                ASSERT_EQ(root.FindPoint(xy.first, xy.second), node.get());
            }
            for (CPointNode* p : near)
                ASSERT_TRUE(points.count({p->GetX(), p->GetY()}));
        }
    }
    EXPECT_EQ(Points(root, {-100000, -100000, 100000, 100000}).size(), points.size());
}
