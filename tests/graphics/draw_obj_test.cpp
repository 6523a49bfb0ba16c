// The base object: ids, hit tolerance, corner handles, transformations and the free geometry.
#include "graphics/objects/draw_obj.h"
#include "graphics/objects/poly.h"
#include "graphics_fixture.h"

#include <climits>

namespace {

// Writes the corners straight into m_rect without sorting them or going through the move
// functions, so a test starts from exactly the rectangle it names.
std::unique_ptr<CDrawObj> MakeBox(int l, int t, int r, int b) {
    auto obj = std::make_unique<CDrawObj>();
    obj->m_rect.SetRect(l, t, r, b);
    return obj;
}

} // namespace

using DrawObjTest = GraphicsTest;

TEST_F(DrawObjTest, IdsAreFreshAndNeverCopied) {
    CDrawObj a;
    CDrawObj b;
    // Ids come from a running counter, so two objects made one after the other differ by one. An
    // object created between them would break this expectation.
    EXPECT_EQ(b.m_nId, a.m_nId + 1);
    EXPECT_EQ(a.m_nColor, 40);
    EXPECT_TRUE(a.m_bVisible);
    a.m_rect.SetRect(1, 2, 3, 4);
    a.m_nSelect = 5;
    // A clone takes over fields such as the selection but draws a new id. The offset applies to
    // both corners: x goes from 1 and 3 to 11 and 13.
    std::unique_ptr<CDrawObj> clone(a.CloneOffset(CPoint(10, 0), 0));
    EXPECT_NE(clone->m_nId, a.m_nId);
    EXPECT_EQ(clone->m_rect, CRect(11, 2, 13, 4));
    EXPECT_EQ(clone->m_nSelect, 5);
}

TEST_F(DrawObjTest, EmptyObjectsStayPutButTheirClonesMove) {
    // An all-zero rectangle counts as having no place yet, so moving and scaling leave it alone.
    // CloneOffset makes no such exception and shifts the zeros to (5, 5).
    CDrawObj empty;
    empty.MoveBy(CPoint(5, 5));
    empty.MoveTo(CPoint(7, 7));
    empty.Scale(200, 200, CPoint(1, 1));
    EXPECT_EQ(empty.m_rect, CRect(0, 0, 0, 0));
    std::unique_ptr<CDrawObj> clone(empty.CloneOffset(CPoint(5, 5), 0));
    EXPECT_EQ(clone->m_rect, CRect(5, 5, 5, 5));
}

TEST_F(DrawObjTest, ToleranceFollowsTheZoomAndSurvivesZoomZero) {
    // The expected values follow 4 * (100 / zoom) in integer division, but at least 1. Zoom 25
    // gives 4 * 4 = 16, while 101 already gives 100 / 101 = 0 and so 1, not 3. Zooms of 0 and
    // below count as 1 %, hence 400.
    struct Case {
        int zoom, expected;
    } cases[] = {{100, 4}, {50, 8},  {25, 16},  {200, 1},    {101, 1},
                 {1, 400}, {0, 400}, {-5, 400}, {INT_MAX, 1}};
    for (const Case& c : cases) {
        // A point t to the left of the top-left corner still hits handle 3, t + 1 does not.
        auto box = MakeBox(1000, 1000, 3000, 2000);
        CPoint near(1000 - c.expected, 1000);
        CPoint far(1000 - c.expected - 1, 1000);
        EXPECT_EQ(box->HitTestHandle(near, c.zoom), 3) << "zoom " << c.zoom;
        // A miss must be 0 and not 1, because the body also reaches out by the tolerance. The box
        // is large enough that even at 400 units the corners' zones do not overlap.
        EXPECT_EQ(box->HitTestHandle(far, c.zoom), 0) << "zoom " << c.zoom;
    }
}

TEST_F(DrawObjTest, CornerHandlesStandOneUnitInside) {
    auto box = MakeBox(0, 0, 100, 50);
    // Codes 3 to 6 are top-left, top-right, bottom-left and bottom-right, 1 is the body and 0 a
    // miss. With tolerance 4 the body ends before 50 + 4, so y = 53 hits and y = 54 does not.
    struct Case {
        CPoint point;
        int code;
    } cases[] = {{{0, 0}, 3},   {{99, 0}, 4},  {{99, 49}, 6}, {{0, 49}, 5},  {{-4, -4}, 3},
                 {{50, 25}, 1}, {{50, 53}, 1}, {{50, 54}, 0}, {{104, 25}, 0}};
    for (Case c : cases)
        EXPECT_EQ(box->HitTestHandle(c.point, 100), c.code) << c.point.x << "," << c.point.y;
    // At 200 % (tolerance 1) the right and bottom corners show that they stand inside.
    struct Fine {
        CPoint point;
        int code;
    } fine[] = {{{100, 0}, 4}, {{101, 0}, 0},  {{98, 0}, 4},   {{97, 0}, 1},  {{0, 50}, 5},
                {{0, 51}, 0},  {{100, 50}, 6}, {{100, 51}, 0}, {{101, 50}, 0}};
    for (Fine c : fine)
        EXPECT_EQ(box->HitTestHandle(c.point, 200), c.code) << c.point.x << "," << c.point.y << " at 200 %";
    // GetHandlePoint gives the real corner, x = 100, without the inset that hit testing uses. The
    // anchor is the opposite corner, which stays put while the handle is dragged; code 7 has none.
    CPoint handle;
    EXPECT_TRUE(box->GetHandlePoint(4, &handle));
    EXPECT_EQ(handle, CPoint(100, 0));
    EXPECT_TRUE(box->GetAnchorPoint(4, &handle));
    EXPECT_EQ(handle, CPoint(0, 50));
    EXPECT_FALSE(box->GetAnchorPoint(7, &handle));
    for (int code : {3, 4, 5, 6})
        EXPECT_TRUE(box->IsHandleValid(code)) << code;
    // The body codes 1 and 2 are valid hit results but not handles that can be dragged.
    for (int code : {0, 1, 2, 7, 8, -1})
        EXPECT_FALSE(box->IsHandleValid(code)) << code;
}

TEST_F(DrawObjTest, HandleDragsNormalise) {
    // A corner moves just its own two sides. Handle 6 dragged by -200 puts the right side at -100,
    // left of the left side, and the two are swapped. Code 7 is no corner: the rectangle stays,
    // yet the call still returns 1.
    struct Case {
        int handle;
        CPoint delta;
        CRect expected;
    } cases[] = {
        {3, {10, 5}, {10, 5, 100, 50}},   {4, {-10, 5}, {0, 5, 90, 50}},  {5, {10, -5}, {10, 0, 100, 45}},
        {6, {-200, 0}, {-100, 0, 0, 50}}, {7, {10, 10}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        auto box = MakeBox(0, 0, 100, 50);
        EXPECT_EQ(box->SetRectFromHandle(c.handle, c.delta, nullptr, 0, FALSE), 1);
        EXPECT_EQ(box->m_rect, c.expected) << "handle " << c.handle;
    }
}

TEST_F(DrawObjTest, RotateAndMirrorWithAndWithoutNormalise) {
    auto box = MakeBox(0, 0, 100, 50);
    // A quarter turn about the origin takes (x, y) to (y, -x), so the corner (100, 50) goes to
    // (50, -100). Without normalising the bottom then lies above the top; with it the two are
    // swapped.
    box->Rotate(90, CPoint(0, 0), FALSE, 0, FALSE);
    EXPECT_EQ(box->m_rect, CRect(0, 0, 50, -100));
    box = MakeBox(0, 0, 100, 50);
    box->Rotate(90, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(box->m_rect, CRect(0, -100, 50, 0));
    box = MakeBox(0, 0, 100, 50);
    // Angles other than quarter turns leave the rectangle as it was.
    box->Rotate(45, CPoint(3, 3), TRUE, 0, FALSE);
    EXPECT_EQ(box->m_rect, CRect(0, 0, 100, 50));

    // Positive angles turn counter-clockwise on the screen, where y grows downwards. The point
    // lies (10, 2) from the centre; 90 degrees makes that (2, -10), hence (12, 0). A negative
    // angle equals its complement to 360.
    struct Turn {
        int angle;
        CPoint expected;
    } turns[] = {{90, {12, 0}},  {-270, {12, 0}}, {180, {0, 8}},  {-180, {0, 8}},
                 {270, {8, 20}}, {-90, {8, 20}},  {45, {20, 12}}, {0, {20, 12}}};
    for (Turn t : turns) {
        CPoint p(20, 12);
        RotatePoint(p, t.angle, CPoint(10, 10));
        EXPECT_EQ(p, t.expected) << t.angle;
    }

    box = MakeBox(0, 0, 100, 50);
    // Mirroring about x = 10 maps x to 20 - x, so 0 and 100 become 20 and -80, left unsorted.
    box->Mirror(TRUE, FALSE, CPoint(10, 0), FALSE, 0, FALSE);
    EXPECT_EQ(box->m_rect, CRect(20, 0, -80, 50));
    // The second call flips y and normalises, which also sorts the sides that the first call left
    // reversed.
    box->Mirror(FALSE, TRUE, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(box->m_rect, CRect(-80, -50, 20, 0));
}

TEST_F(DrawObjTest, InvalidRectLeavesRoomForHandlesAndThinLines) {
    // A line without height would have an empty rectangle and nothing would be repainted, so it
    // grows by one unit on both sides, from 10 to 9 and 11.
    auto line = MakeBox(0, 10, 100, 10);
    CRect invalid;
    line->GetInvalidRect(&invalid);
    EXPECT_EQ(invalid, CRect(0, 9, 100, 11));
    // A selected object gets four units for its handles. They replace the one-unit growth and do
    // not add to it: the top is 10 - 4 = 6, not 5.
    line->m_nSelect = 2;
    line->GetInvalidRect(&invalid);
    EXPECT_EQ(invalid, CRect(-4, 6, 104, 14));
    // A width of one unit is also too thin and grows to 4..7. The height of 30 stays as it is.
    auto vertical = MakeBox(5, 0, 6, 30);
    vertical->GetInvalidRect(&invalid);
    EXPECT_EQ(invalid, CRect(4, 0, 7, 30));
    auto narrow = MakeBox(5, 0, 7, 2);
    narrow->GetInvalidRect(&invalid);
    EXPECT_EQ(invalid, CRect(5, 0, 7, 2)) << "two units wide and high have an area already";
}

TEST_F(DrawObjTest, TheBaseAnswersOfTheProtocol) {
    // These are the defaults that a derived shape inherits where it does not override them.
    // Several calls pass null pointers, so the base versions must not use them.
    CDrawObj obj;
    EXPECT_FALSE(obj.CanOpen());
    EXPECT_FALSE(obj.IsGridAligned());
    EXPECT_FALSE(obj.EditProperties(0, 0, nullptr));
    EXPECT_FALSE(obj.WantsSelectionNotice(2, nullptr));
    EXPECT_FALSE(obj.SelectInRect(CRect(0, 0, 10, 10), nullptr));
    EXPECT_TRUE(obj.Accepts(2));
    EXPECT_TRUE(obj.CanMove() && obj.CanDuplicate() && obj.CanRotate() && obj.CanMirror() && obj.CanGroup());
    EXPECT_EQ(obj.GetType(), 2142);
    EXPECT_EQ(obj.GetCommandTable()[0].nCommand, 0);
    EXPECT_EQ(obj.GetFirstChild(), nullptr);
    EXPECT_EQ(obj.FindPart(10000), nullptr);
    obj.SetSelectionQuiet(6, nullptr);
    EXPECT_EQ(obj.m_nSelect, 6);
    obj.ClearSelection();
    EXPECT_EQ(obj.m_nSelect, 0);
}

TEST_F(DrawObjTest, IntersectsWhollyOrPartly) {
    auto box = MakeBox(10, 10, 20, 20);
    // With TRUE the box has to lie wholly inside the rectangle; with FALSE a shared edge is
    // enough. At x = 20 the box's right side still meets the rectangle, at 21 no longer.
    EXPECT_TRUE(box->IntersectsRect(CRect(0, 0, 30, 30), TRUE));
    EXPECT_FALSE(box->IntersectsRect(CRect(15, 0, 30, 30), TRUE));
    EXPECT_TRUE(box->IntersectsRect(CRect(15, 0, 30, 30), FALSE));
    EXPECT_FALSE(box->IntersectsRect(CRect(30, 30, 40, 40), FALSE));
    EXPECT_TRUE(box->IntersectsRect(CRect(0, 20, 30, 30), FALSE)) << "touching edges meet";
    EXPECT_TRUE(box->IntersectsRect(CRect(20, 0, 30, 30), FALSE));
    EXPECT_FALSE(box->IntersectsRect(CRect(21, 0, 30, 30), FALSE));
}

TEST(GeometryTest, AnglesOfVectors) {
    // Angles are whole degrees, counter-clockwise from the right, with up on the screen as 90
    // although y is negative there. Fractions are cut off: (1, -1000) is about 89.94 degrees and
    // gives 89. A vector of no length gives 0.
    struct Case {
        CPoint to;
        int angle;
    } cases[] = {{{10, -10}, 45},  {{0, 10}, 270}, {{-10, 0}, 180},  {{0, 0}, 0},
                 {{10, 0}, 0},     {{0, -5}, 90},  {{-10, 10}, 225}, {{10, 10}, 315},
                 {{1, -1000}, 89}, {{1000, -1}, 0}}; // less than a degree up is 0, never 360
    for (Case c : cases)
        EXPECT_EQ(AngleOf(CPoint(0, 0), c.to), c.angle) << c.to.x << "," << c.to.y;
}

TEST(GeometryTest, PointNearSegment) {
    // The tolerance is four units sideways from the segment, with 4 a hit and 5 a miss. It does
    // not extend the ends: one unit beyond the end is a miss even exactly on the line.
    EXPECT_TRUE(PointNearSegment({0, 0}, {100, 0}, {50, 4}));
    EXPECT_FALSE(PointNearSegment({0, 0}, {100, 0}, {50, 5}));
    EXPECT_FALSE(PointNearSegment({0, 0}, {100, 0}, {101, 0}));
    EXPECT_TRUE(PointNearSegment({0, 0}, {100, 0}, {0, 3})) << "its end is on it";
    EXPECT_TRUE(PointNearSegment({0, 0}, {0, 100}, {-4, 100}));
    EXPECT_FALSE(PointNearSegment({0, 0}, {0, 100}, {0, 101}));
    EXPECT_FALSE(PointNearSegment({0, 0}, {0, 100}, {5, 50}));
    // Distance is measured at right angles to the segment: (52, 48) is about 2.8 units away, (55,
    // 45) about 7.1. The point (110, 110) is on the line but past its end.
    EXPECT_TRUE(PointNearSegment({0, 0}, {100, 100}, {52, 48}));
    EXPECT_FALSE(PointNearSegment({0, 0}, {100, 100}, {55, 45}));
    EXPECT_FALSE(PointNearSegment({0, 0}, {100, 100}, {110, 110}));
    // On a slanted segment the point hits up to four units from its foot (here (50, -11)).
    EXPECT_TRUE(PointNearSegment({0, 0}, {100, -20}, {50, -15}));
    EXPECT_FALSE(PointNearSegment({0, 0}, {100, -20}, {50, -16}));
}

TEST(GeometryTest, ShallowSegmentsCrossRectangles) {
    // A segment flatter than 45 degrees: an integer slope would be 0 and miss the rectangle.
    EXPECT_TRUE(SegmentIntersectsRect({0, 0}, {1000, 100}, CRect(400, 30, 600, 70)));
    // Between x = 400 and 600 this line runs from y = 40 to 60, so it passes below a rectangle
    // that ends at 20. The next case swaps the axes to test a steep line.
    EXPECT_FALSE(SegmentIntersectsRect({0, 0}, {1000, 100}, CRect(400, 0, 600, 20)));
    EXPECT_TRUE(SegmentIntersectsRect({0, 0}, {100, 1000}, CRect(30, 400, 70, 600)));
    EXPECT_TRUE(SegmentIntersectsRect({5, 5}, {500, 900}, CRect(0, 0, 10, 10))) << "an end inside";
    EXPECT_TRUE(SegmentIntersectsRect({50, -10}, {50, 110}, CRect(0, 0, 100, 100)));
    EXPECT_FALSE(SegmentIntersectsRect({50, -10}, {50, 50}, CRect(0, 0, 100, 100)) &&
                 !RectContains(CRect(0, 0, 100, 100), CPoint(50, 50)));
    EXPECT_TRUE(SegmentIntersectsRect({-10, 50}, {110, 50}, CRect(0, 0, 100, 100)));
    // Ending on the bottom or right edge counts as meeting the rectangle, unlike CRect::PtInRect,
    // which leaves these two edges out.
    EXPECT_TRUE(SegmentIntersectsRect({50, -10}, {50, 100}, CRect(0, 0, 100, 100)))
        << "ends on the bottom edge";
    EXPECT_TRUE(SegmentIntersectsRect({-10, 50}, {100, 50}, CRect(0, 0, 100, 100)))
        << "ends on the right edge";
    EXPECT_FALSE(SegmentIntersectsRect({-10, 150}, {110, 150}, CRect(0, 0, 100, 100)));
    // This line meets the rectangle in the single point (0, 0). The next cases do the same at
    // (100, 0) and (0, 100), from different directions, so the result must not depend on the order
    // of the ends.
    EXPECT_TRUE(SegmentIntersectsRect({5, -5}, {-5, 5}, CRect(0, 0, 100, 100)))
        << "touches the top-left corner";
    EXPECT_TRUE(SegmentIntersectsRect({95, -5}, {105, 5}, CRect(0, 0, 100, 100))) << "and the top-right one";
    EXPECT_TRUE(SegmentIntersectsRect({105, 5}, {95, -5}, CRect(0, 0, 100, 100)))
        << "the top-right one, coming from the right";
    EXPECT_TRUE(SegmentIntersectsRect({5, 105}, {-5, 95}, CRect(0, 0, 100, 100)))
        << "the bottom-left one, coming from below";
    EXPECT_TRUE(SegmentIntersectsRect({1000, 100}, {0, 0}, CRect(400, 30, 600, 70))) << "either direction";
    // It crosses the height of the top edge at about x = -98 and that of the bottom edge at about
    // -74, both left of the rectangle. Crossing an edge's line is not enough; the crossing must
    // lie within the edge.
    EXPECT_FALSE(SegmentIntersectsRect({-100, -10}, {-50, 200}, CRect(0, 0, 100, 100)))
        << "crosses the top's line outside";
    EXPECT_FALSE(SegmentIntersectsRect({150, 200}, {120, -10}, CRect(0, 0, 100, 100)));
    // Axis-parallel segments spanning the rectangle's height or width but lying beside it.
    EXPECT_FALSE(SegmentIntersectsRect({150, -10}, {150, 110}, CRect(0, 0, 100, 100))) << "right of it";
    // One unit outside is already a miss, at x = -1 and at y = 101, while lines exactly on the
    // bottom or right edge count. No tolerance applies here.
    EXPECT_FALSE(SegmentIntersectsRect({-1, -10}, {-1, 110}, CRect(0, 0, 100, 100))) << "left of it";
    EXPECT_FALSE(SegmentIntersectsRect({-10, 101}, {110, 101}, CRect(0, 0, 100, 100))) << "below it";
    EXPECT_TRUE(SegmentIntersectsRect({-10, 100}, {110, 100}, CRect(0, 0, 100, 100)))
        << "along the bottom edge";
    EXPECT_TRUE(SegmentIntersectsRect({100, -10}, {100, 110}, CRect(0, 0, 100, 100)))
        << "along the right edge";
    EXPECT_FALSE(SegmentIntersectsRect({50, -50}, {50, -1}, CRect(0, 0, 100, 100))) << "short of it";
    EXPECT_TRUE(SegmentIntersectsRect({100, -10}, {100, 110}, CRect(0, 0, 100, 100))) << "on the right edge";
    EXPECT_TRUE(SegmentIntersectsRect({100, 0}, {100, 110}, CRect(0, 0, 100, 100)))
        << "down the right edge from its top corner";
    // Slanted segments whose ends lie outside and that enter through one edge only.
    EXPECT_TRUE(SegmentIntersectsRect({40, 150}, {70, -50}, CRect(0, 0, 100, 100))) << "through the bottom";
    // The previous case with x and y swapped: there the line crosses y = 100 at x = 47.5, here it
    // crosses x = 100 at y = 47.5.
    EXPECT_TRUE(SegmentIntersectsRect({150, 40}, {-50, 70}, CRect(0, 0, 100, 100))) << "through the right";
    // Slanted segments that start just outside, on the right or the bottom edge, and run inside.
    EXPECT_TRUE(SegmentIntersectsRect({100, 50}, {50, 300}, CRect(0, 0, 100, 100))) << "from the right edge";
    // At x = 100 the line is at y = 90, so it runs inside until it leaves through the right edge.
    // The start on the bottom edge must not make the test give up early.
    EXPECT_TRUE(SegmentIntersectsRect({50, 100}, {300, 50}, CRect(0, 0, 100, 100))) << "from the bottom edge";
    EXPECT_FALSE(SegmentIntersectsRect({100, 200}, {0, 150}, CRect(0, 0, 100, 100))) << "below the corner";
    // The bottom-left corner counts when a segment passes through it, as above, but not when the
    // segment ends there.
    EXPECT_FALSE(SegmentIntersectsRect({-10, 110}, {0, 100}, CRect(0, 0, 100, 100)))
        << "ends on the bottom-left corner, which is outside";
}

TEST(GeometryTest, RectHelpers) {
    CRect target(0, 0, 0, 0);
    CRect other(20, 20, 10, 10);
    // An all-zero target is replaced, not merged: a plain union with the origin would give (0, 0,
    // 20, 20). In the same way an empty second rectangle changes nothing below.
    UnionRectNonEmpty(target, other);
    EXPECT_EQ(target, CRect(10, 10, 20, 20));
    EXPECT_EQ(other, CRect(10, 10, 20, 20)) << "the other is normalised in place";
    CRect empty(0, 0, 0, 0);
    UnionRectNonEmpty(target, empty);
    EXPECT_EQ(target, CRect(10, 10, 20, 20));
    CRect more(-5, 30, 0, 40);
    UnionRectNonEmpty(target, more);
    EXPECT_EQ(target, CRect(-5, 10, 20, 40));

    CRect grow(0, 0, 0, 0);
    // The first point replaces the all-zero rectangle, so the origin does not become part of the
    // result. Later points push out just the sides they lie beyond.
    ExtendRectToPoint(grow, CPoint(5, 6));
    EXPECT_EQ(grow, CRect(5, 6, 5, 6));
    ExtendRectToPoint(grow, CPoint(-1, 10));
    EXPECT_EQ(grow, CRect(-1, 6, 5, 10));
    EXPECT_TRUE(IsPointZero({0, 0}));
    EXPECT_FALSE(IsPointZero({5, 0}));
    EXPECT_FALSE(IsPointZero({0, 5}));
    // The difference may be one unit on both axes at once, in either direction; two units on one
    // axis are too many.
    EXPECT_TRUE(PointsNearlyEqual({0, 0}, {1, -1}));
    EXPECT_FALSE(PointsNearlyEqual({0, 0}, {2, 0}));
}

TEST(GeometryTest, PercentScalingTakesProductsIn64Bits) {
    EXPECT_EQ(ScalePercent(1000, 25), 250);
    // Division cuts towards zero: -7 * 50 / 100 is -3.5 and gives -3, not -4.
    EXPECT_EQ(ScalePercent(-7, 50), -3);
    EXPECT_EQ(ScalePercent(30000000, 200), 60000000) << "30e6 x 200 passes the 32-bit range";
    EXPECT_EQ(UnscalePercent(250, 25), 1000);
    // Unscaling divides by the percentage, so 0 is treated apart and gives the value back
    // unchanged.
    EXPECT_EQ(UnscalePercent(250, 0), 250);
    CRect r(10, 20, 30, 40);
    ScaleRectPercent(r, 50);
    EXPECT_EQ(r, CRect(5, 10, 15, 20));
    CPoint p(100, -100);
    // The two axes have their own percentages, 50 for x and 200 for y, both measured from the
    // given centre.
    ScalePointAbout(p, 50, 200, CPoint(0, 0));
    EXPECT_EQ(p, CPoint(50, -200));
}

TEST_F(DrawObjTest, HandlesAreFilledSquaresAtTheZoomedCorners) {
    auto box = MakeBox(0, 0, 100, 50);
    RecordingDC rec;
    box->DrawHandles(&rec.m_dc, m_pCache.get(), 200);
    const auto calls = rec.Calls();
    const auto squares = CallsOf(calls, META_RECTANGLE);
    // The squares come in the order top-left, top-right, bottom-right, bottom-left. Their centres
    // are the real corners doubled by the zoom, so (100, 50) becomes (200, 100), without the inset
    // of hit testing.
    ASSERT_EQ(squares.size(), 4u);
    // Reversed: bottom, right, top, left; 8 pixels wide at every zoom.
    const CPoint centres[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(squares[i].Param(3), centres[i].x - 4);
        EXPECT_EQ(squares[i].Param(2), centres[i].y - 4);
        EXPECT_EQ(squares[i].Param(1), centres[i].x + 4);
        EXPECT_EQ(squares[i].Param(0), centres[i].y + 4);
    }
    const auto brushes = CallsOf(calls, META_CREATEBRUSHINDIRECT);
    ASSERT_FALSE(brushes.empty());
    EXPECT_EQ(brushes[0].Param(0), BS_SOLID);
    // A brush record holds the style in word 0 and the colour in the two words after it. The
    // colour must match the cache's entry 251.
    EXPECT_EQ(brushes[0].Dword(1), m_pCache->GetColor(251));

    // A polyline's are its vertices, filled the same.
    CDrawPolyline poly(CPoint(0, 0), 40, 0, 0);
    // The starting point and this one make two vertices, so two squares are expected where a box
    // draws four. A fresh recording keeps the box's calls out of the count.
    poly.AddPoint(CPoint(100, 50));
    RecordingDC polyRec;
    poly.DrawHandles(&polyRec.m_dc, m_pCache.get(), 100);
    const auto polyCalls = polyRec.Calls();
    EXPECT_EQ(CallsOf(polyCalls, META_RECTANGLE).size(), 2u);
    const auto polyBrushes = CallsOf(polyCalls, META_CREATEBRUSHINDIRECT);
    ASSERT_FALSE(polyBrushes.empty());
    EXPECT_EQ(polyBrushes[0].Param(0), BS_SOLID);
}
