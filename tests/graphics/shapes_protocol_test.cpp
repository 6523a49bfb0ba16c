// The shape protocol's tables: grid snapping, outline projection, sides, rotation codes, trailing
// numbers, the object group shape's build and its archive record.
#include "archive_bytes.h"
#include "dbcore/objects/model_object.h"
#include "graphics/objects/poly.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/trailing_number.h"
#include "graphics/text/draw_text.h"
#include "graphics_fixture.h"
#include "shape_stand_ins.h"

namespace {

// A box whose body and grid step the test sets.
class TestBox : public CBoxGroupShape {
public:
    TestBox(const CRect& body, int nStep)
        : CBoxGroupShape(CPoint(0, 0), CPoint(0, 0)), m_body(body), m_nStep(nStep) {}
    void GetBodyRect(RECT* pRect) const override { *pRect = m_body; }
    int GetGridStep() const override { return m_nStep; }
    CRect m_body;
    int m_nStep;
};

class ShapesTest : public GraphicsTest {
protected:
    ShapesTest() { RegisterShapeClasses(); }
};

} // namespace

TEST(ShapeGrid, SnapsDownFromTheBodyCornerAlsoBelowZero) {
    struct Case {
        CRect body;
        int step;
        CPoint in, out;
    } const cases[] = {
        {{0, 0, 0, 0}, 10, {12, 27}, {10, 20}},
        {{0, 0, 0, 0}, 10, {-12, -5}, {-20, -10}}, // not -14: each coordinate goes down
        {{0, 0, 0, 0}, 10, {-20, 0}, {-20, 0}},
        {{5, 5, 100, 100}, 10, {12, 27}, {5, 25}}, // positive values keep their results
        {{5, 5, 100, 100}, 10, {-12, -1}, {-15, -5}},
        {{0, 0, 0, 0}, 0, {-3, 7}, {-3, 7}}, // a step of 0 counts as 1
        {{0, 0, 0, 0}, -10, {-3, 7}, {-3, 7}},
    };
    for (const Case& c : cases) {
        TestBox box(c.body, c.step);
        CPoint p = c.in;
        box.SnapPointToGrid(p);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y << " step " << c.step;
    }
}

TEST(ShapeGrid, RectanglesGrowToTheGrid) {
    TestBox box(CRect(0, 0, 0, 0), 10);
    CRect r(-5, -5, 5, 5);
    box.SnapRectToGrid(r);
    EXPECT_EQ(r, CRect(-10, -10, 10, 10));
    CRect onGrid(-20, 10, 30, 40);
    box.SnapRectToGrid(onGrid);
    EXPECT_EQ(onGrid, CRect(-20, 10, 30, 40));
    CRect positive(12, 3, 27, 18);
    box.SnapRectToGrid(positive);
    EXPECT_EQ(positive, CRect(10, 0, 30, 20));
}

TEST(ShapeGrid, ProjectionPutsPointsOnTheOutlineAwayFromCorners) {
    TestBox box(CRect(0, 0, 100, 60), 10);
    struct Case {
        CPoint in;
        int side;
        CPoint out;
    } const cases[] = {
        {{150, 30}, 0, {100, 30}}, {{-40, 30}, 1, {0, 30}}, {{50, -30}, 2, {50, 0}}, {{50, 90}, 3, {50, 60}},
        {{140, 2}, 0, {100, 10}},  {{52, 61}, 3, {50, 60}}, {{-20, 58}, 1, {0, 50}},
    };
    for (const Case& c : cases) {
        CPoint p = c.in;
        EXPECT_EQ(box.ProjectToOutline(p), c.side) << c.in.x << "," << c.in.y;
        EXPECT_EQ(p.x % 10, 0);
        EXPECT_EQ(p.y % 10, 0);
        if (c.side <= 1)
            EXPECT_EQ(p.x, c.out.x) << c.in.x << "," << c.in.y;
        else
            EXPECT_EQ(p.y, c.out.y) << c.in.x << "," << c.in.y;
        EXPECT_GE(p.y, c.side <= 1 ? 10 : 0);
        EXPECT_LE(p.y, c.side <= 1 ? 50 : 60);
    }
}

// Beyond the body, a point is first scaled about the body's centre by how much wider its sector's
// wedge between the diagonals is than the body there: at x = 150 the wedge of the right side runs
// from y = -30 to 90, twice the body's 60, so y moves half way to the centre's 30.
TEST(ShapeGrid, ProjectionScalesAlongTheEdgeByTheWidthOfTheSectorsWedge) {
    TestBox box(CRect(0, 0, 100, 60), 10);
    struct Case {
        CPoint in, out;
    } const cases[] = {
        {{150, 50}, {100, 40}},
        {{150, 10}, {100, 20}},
        {{90, -30}, {70, 0}}, // above: the wedge at y = -30 runs from x = -50 to 150
    };
    for (const Case& c : cases) {
        CPoint p = c.in;
        box.ProjectToOutline(p);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(ShapeGrid, SectorsFollowTheDiagonals) {
    TestBox box(CRect(0, 0, 100, 100), 10);
    EXPECT_EQ(box.GetSector(CPoint(90, 50)), 0);
    EXPECT_EQ(box.GetSector(CPoint(10, 50)), 1);
    EXPECT_EQ(box.GetSector(CPoint(50, 10)), 2);
    EXPECT_EQ(box.GetSector(CPoint(50, 90)), 3);
    // A point on a diagonal: top-left belongs to the top, both right ones to the right side,
    // bottom-left to the bottom.
    const std::pair<CPoint, int> onDiagonals[] = {{{20, 20}, 2}, {{80, 20}, 0}, {{80, 80}, 0}, {{20, 80}, 3}};
    for (const auto& [point, nSector] : onDiagonals)
        EXPECT_EQ(box.GetSector(point), nSector) << point.x << "," << point.y;
    CLinearMap map;
    map.Init(0, 0, 100, 100);
    EXPECT_EQ(map.Map(0), 0);
    EXPECT_EQ(map.Map(100), 100);
    EXPECT_EQ(map.Inverse(40), 40);
}

TEST(ShapeProtocol, RotationCodes) {
    struct Case {
        int tenths, code;
    } const cases[] = {{0, 0},     {3600, 0}, {-3600, 0}, {900, 1},  {-2700, 1}, {1800, 2},
                       {-1800, 2}, {2700, 3}, {-900, 3},  {450, -1}, {905, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(RotationCodeOf(c.tenths), c.code) << c.tenths;
}

TEST(ShapeProtocol, TrailingNumbers) {
    struct Case {
        const char* in;
        int answer;
        const char* out;
    } const cases[] = {{"D7", 1, "D8"},     {"D09", 1, "D10"},     {"D99", 1, "D100"},
                       {"7", 0, "7"},       {"NET", 0, "NET"},     {"", 0, ""},
                       {"A1B2", 1, "A1B3"}, {"X0099", 1, "X0100"}, {"77", 1, "78"}};
    for (const Case& c : cases) {
        CString name = c.in;
        EXPECT_EQ(IncrementTrailingNumber(name), c.answer) << c.in;
        EXPECT_EQ(name, c.out) << c.in;
    }
}

using ObjectGroupShapeTest = ShapesTest;

TEST_F(ObjectGroupShapeTest, BuildsDecorationsBySide) {
    // A wedge and a dot on a right-going segment: two wedge lines, the circle, then the stroke
    // from past the dot.
    CObjectGroupShape pin(CRect(0, 0, 0, 0), 10, 20, 40, 20, "A", "1", TRUE, TRUE, FALSE, FALSE, FALSE,
                          nullptr);
    CDrawGroup* pGraphics = pin.GetGraphicsGroup();
    ASSERT_NE(pGraphics, nullptr);
    ASSERT_EQ(pGraphics->GetChildCount(), 4);
    auto* pWedge = dynamic_cast<CDrawLine*>(pGraphics->GetChild(0));
    ASSERT_NE(pWedge, nullptr);
    EXPECT_EQ(pWedge->m_ptStart, CPoint(7, 20));
    EXPECT_EQ(pWedge->m_ptEnd, CPoint(10, 17));
    EXPECT_EQ(pGraphics->GetChild(2)->m_rect, CRect(10, 17, 16, 23));
    auto* pStroke = dynamic_cast<CDrawLine*>(pGraphics->GetChild(3));
    ASSERT_NE(pStroke, nullptr);
    EXPECT_EQ(pStroke->m_ptStart, CPoint(16, 20));
    EXPECT_EQ(pStroke->m_ptEnd, CPoint(40, 20));
    EXPECT_EQ(pin.m_nSegmentLength, 30);
    EXPECT_TRUE(pin.m_bBuilt);
    // Without an owner both texts are empty.
    EXPECT_EQ(pin.GetNameText()->m_strText, "");
    EXPECT_EQ(pin.GetNumberText()->m_strText, "");

    // A point-like shape: circle and cross, whatever the flags.
    CObjectGroupShape point(CRect(0, 0, 0, 0), 50, 50, 50, 50, "", "", TRUE, TRUE, FALSE, FALSE, FALSE,
                            nullptr);
    ASSERT_EQ(point.GetGraphicsGroup()->GetChildCount(), 3);
    EXPECT_FALSE(point.m_bInnerWedge);
    EXPECT_EQ(point.GetGraphicsGroup()->GetChild(0)->m_rect, CRect(47, 46, 53, 54)); // vertical: side 2
    // On a box, a point-like pin's circle is wide on the left and right sides and tall above.
    TestBox box(CRect(0, 0, 100, 60), 10);
    struct Circle {
        CPoint at;
        CRect circle;
    } const circles[] = {
        {{120, 30}, {116, 27, 124, 33}}, {{-5, 30}, {-9, 27, -1, 33}}, {{40, -8}, {37, -12, 43, -4}}};
    for (const Circle& c : circles) {
        CObjectGroupShape onBox(CRect(0, 0, 0, 0), c.at.x, c.at.y, c.at.x, c.at.y, "", "", FALSE, FALSE,
                                FALSE, FALSE, FALSE, &box);
        EXPECT_EQ(onBox.GetGraphicsGroup()->GetChild(0)->m_rect, c.circle) << c.at.x << "," << c.at.y;
    }

    // Diamond mode: the diamond alone, outside the start.
    CObjectGroupShape diamond(CRect(0, 0, 0, 0), 100, 0, 130, 0, "", "", FALSE, FALSE, TRUE, TRUE, FALSE,
                              nullptr);
    ASSERT_EQ(diamond.GetGraphicsGroup()->GetChildCount(), 1);
    auto* pDiamond = dynamic_cast<CDrawPolygon*>(diamond.GetGraphicsGroup()->GetChild(0));
    ASSERT_NE(pDiamond, nullptr);
    EXPECT_EQ(pDiamond->m_nColor, 245);
    EXPECT_EQ(pDiamond->m_points.front(), CPoint(90, 0));
    EXPECT_EQ(pDiamond->m_points[2], CPoint(100, 0));
    // One of the two diamond flags alone is no diamond: the plain stroke.
    for (const bool bFirst : {true, false}) {
        CObjectGroupShape half(CRect(0, 0, 0, 0), 100, 0, 130, 0, "", "", FALSE, FALSE, bFirst, !bFirst,
                               FALSE, nullptr);
        ASSERT_EQ(half.GetGraphicsGroup()->GetChildCount(), 1) << bFirst;
        EXPECT_NE(dynamic_cast<CDrawLine*>(half.GetGraphicsGroup()->GetChild(0)), nullptr) << bFirst;
    }

    // A dot that fills the segment leaves no stroke. Without an owner, a drawing as tall as it is
    // wide counts as upright: its texts turn.
    CObjectGroupShape full(CRect(0, 0, 0, 0), 0, 0, 6, 0, "", "", FALSE, TRUE, FALSE, FALSE, FALSE, nullptr);
    EXPECT_EQ(full.GetGraphicsGroup()->GetChildCount(), 1);
    ASSERT_EQ(full.GetGraphicsRect(), CRect(0, -3, 6, 3));
    EXPECT_EQ(full.GetNameText()->m_nAngle, 2700);
}

TEST_F(ObjectGroupShapeTest, SidesAgainstAnOwner) {
    TestBox box(CRect(0, 0, 100, 60), 10);
    struct Case {
        CPoint a, b;
        int side;
    } const cases[] = {
        {{100, 30}, {130, 30}, 0}, {{0, 30}, {-30, 30}, 1}, {{50, 0}, {50, -30}, 2}, {{50, 60}, {50, 90}, 3},
        {{120, 30}, {120, 30}, 0}, {{-5, 30}, {-5, 30}, 1}, {{40, -8}, {40, -8}, 2},
    };
    for (const Case& c : cases) {
        CObjectGroupShape pin(CRect(0, 0, 0, 0), c.a.x, c.a.y, c.b.x, c.b.y, "N", "1", FALSE, FALSE, FALSE,
                              FALSE, FALSE, &box);
        EXPECT_EQ(pin.GetSide(&box, FALSE), c.side) << c.a.x << "," << c.a.y;
        EXPECT_EQ(CObjectGroupShape::GeometricSide(c.a.x, c.a.y, c.b.x, c.b.y) == c.side || c.a == c.b, true);
    }
    // A pin as short as its dot is drawn as a square: above or below the body it stays there.
    for (const Case& c : {Case{{50, 0}, {50, -6}, 2}, Case{{50, 60}, {50, 66}, 3}}) {
        CObjectGroupShape pin(CRect(0, 0, 0, 0), c.a.x, c.a.y, c.b.x, c.b.y, "N", "1", FALSE, TRUE, FALSE,
                              FALSE, FALSE, &box);
        const CRect r = pin.GetGraphicsRect();
        ASSERT_EQ(r.Width(), r.Height()) << c.a.y;
        EXPECT_EQ(pin.GetSide(&box, FALSE), c.side) << c.a.y;
    }
    // A level stroke whose middle is the body's middle, either way round, counts as the left side's.
    for (const int nFrom : {40, 60}) {
        CObjectGroupShape pin(CRect(0, 0, 0, 0), nFrom, 30, 100 - nFrom, 30, "N", "1", FALSE, FALSE, FALSE,
                              FALSE, FALSE, &box);
        EXPECT_EQ(pin.GetSide(&box, FALSE), 1) << nFrom;
    }
}

TEST_F(ObjectGroupShapeTest, TextsStandBesideTheStroke) {
    TestBox box(CRect(0, 0, 100, 60), 10);
    CObjectGroupShape right(CRect(0, 0, 0, 0), 100, 30, 130, 30, "CLK", "7", FALSE, FALSE, FALSE, FALSE,
                            FALSE, &box);
    CDrawText* pName = right.GetNameText();
    CDrawText* pNumber = right.GetNumberText();
    EXPECT_EQ(pName->m_strText, "CLK");
    EXPECT_EQ(pNumber->m_rect.left, 107); // number beside the stroke, above it
    EXPECT_LE(pNumber->m_rect.bottom, 30);
    EXPECT_EQ(pName->m_rect.right, 95); // name inside the body, its right edge 5 before the start
    // A name turned for a pin above the body is laid out upright on one line again once the pin
    // is placed on a side, though the turned rectangle is narrower than the name.
    CObjectGroupShape spaced(CRect(0, 0, 0, 0), 100, 30, 130, 30, "CLK EN", "7", FALSE, FALSE, FALSE, FALSE,
                             FALSE, &box);
    CDrawText* pSpaced = spaced.GetNameText();
    const int nUpright = pSpaced->m_rect.Height();
    pSpaced->Rotate(-90, pSpaced->m_rect.TopLeft(), TRUE, 0, FALSE);
    ASSERT_LT(pSpaced->m_rect.Width(), pSpaced->m_rect.Height());
    spaced.PlaceTexts(&box, FALSE);
    EXPECT_EQ(pSpaced->m_nAngle, 0);
    EXPECT_EQ(pSpaced->m_strText, CString("CLK EN"));
    EXPECT_EQ(pSpaced->m_rect.Height(), nUpright);
    // On either side the number ends one unit above the stroke.
    CObjectGroupShape left(CRect(0, 0, 0, 0), 0, 30, -30, 30, "CLK", "7", FALSE, FALSE, FALSE, FALSE, FALSE,
                           &box);
    for (const CObjectGroupShape* pPin : {&right, &left})
        EXPECT_EQ(pPin->GetNumberText()->m_rect.bottom, 29) << pPin->GetNumberText()->m_rect.left;
    EXPECT_EQ(left.GetNumberText()->m_rect.right, -7) << "7 off the body, as the right side's is";
    CObjectGroupShape top(CRect(0, 0, 0, 0), 50, 0, 50, -30, "EN", "2", FALSE, FALSE, FALSE, FALSE, FALSE,
                          &box);
    EXPECT_EQ(top.GetNameText()->m_nAngle, 2700); // a vertical stroke turns its texts
    // A pin left with its name text only (as a damaged record reads back) places nothing.
    CDrawGroup* pTexts = top.GetTextGroup();
    ASSERT_NE(pTexts, nullptr);
    ASSERT_TRUE(pTexts->RemoveChild(top.GetNumberText()));
    const CRect nameRect = top.GetNameText()->m_rect;
    top.PlaceTexts(&box, FALSE);
    EXPECT_EQ(top.GetNameText()->m_rect, nameRect);
}

TEST_F(ObjectGroupShapeTest, ArchiveRecordAndTruncation) {
    CObjectGroupShape pin(CRect(0, 0, 0, 0), 0, 0, 300, 0, "", "", TRUE, FALSE, FALSE, FALSE, FALSE, nullptr);
    const std::vector<BYTE> bytes = StoreObject(&pin);
    // The record ends with the length and the wedge flag as 16-bit words.
    ASSERT_GE(bytes.size(), 4u);
    const size_t n = bytes.size();
    EXPECT_EQ(bytes[n - 4], 300 & 0xff);
    EXPECT_EQ(bytes[n - 3], 300 >> 8);
    EXPECT_EQ(bytes[n - 2], 1);
    EXPECT_EQ(bytes[n - 1], 0);
    auto pLoaded = LoadObject(bytes, RUNTIME_CLASS(CObjectGroupShape));
    auto* pShape = dynamic_cast<CObjectGroupShape*>(pLoaded.get());
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->m_nSegmentLength, 300);
    EXPECT_TRUE(pShape->m_bInnerWedge);
    EXPECT_EQ(pShape->GetChildCount(), 2);
    for (size_t cut : {n - 1, n - 3, n / 2}) {
        int nCause = 0;
        EXPECT_EQ(LoadObject(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(cut)),
                             RUNTIME_CLASS(CObjectGroupShape), &nCause),
                  nullptr)
            << cut;
        EXPECT_NE(nCause, 0);
    }
}

TEST_F(ObjectGroupShapeTest, MarkerIsAHollowCircle) {
    CMarkerShape marker(CPoint(10, 20));
    EXPECT_EQ(marker.m_rect, CRect(8, 18, 12, 22));
    EXPECT_EQ(marker.m_nColor, 229);
    EXPECT_EQ(marker.m_nBrushStyle, BS_NULL);
    EXPECT_EQ(marker.GetType(), 65530);
    EXPECT_FALSE(marker.EditProperties(0, 0, nullptr)); // no property editor installed
    auto pCopy = LoadObject(StoreObject(&marker), RUNTIME_CLASS(CMarkerShape));
    ASSERT_NE(dynamic_cast<CMarkerShape*>(pCopy.get()), nullptr);
    EXPECT_EQ(static_cast<CMarkerShape*>(pCopy.get())->m_rect, marker.m_rect);
}

namespace {

// An instance's box: its body stands where the instance is placed, or is measured from the
// origin while the instance is not placed.
class InstanceBox : public TestBox {
public:
    InstanceBox(const CRect& body, CModelObject* pObject, BOOL bPlaced)
        : TestBox(body, 10), m_pObject(pObject), m_bPlaced(bPlaced) {}
    CModelObject* GetDesignObject() const override { return m_pObject; }
    BOOL IsInstanceShape() const override { return TRUE; }
    BOOL IsPlacedOnSheet() const override { return m_bPlaced; }
    CModelObject* m_pObject;
    BOOL m_bPlaced;
};

} // namespace

TEST_F(ObjectGroupShapeTest, SidesAgainstInstancesAndOnTheBodyEdge) {
    KindStub part(13), block(12);
    // A vertical stroke at the right of a block's body still counts as left or right.
    InstanceBox blockBox(CRect(0, 0, 100, 60), &block, TRUE);
    CObjectGroupShape vertical(CRect(0, 0, 0, 0), 80, 0, 80, -30, "", "", FALSE, FALSE, FALSE, FALSE, FALSE,
                               &blockBox);
    EXPECT_EQ(vertical.GetSide(&blockBox, FALSE), 0);
    CObjectGroupShape atCentre(CRect(0, 0, 0, 0), 50, 0, 50, -30, "", "", FALSE, FALSE, FALSE, FALSE, FALSE,
                               &blockBox);
    EXPECT_EQ(atCentre.GetSide(&blockBox, FALSE), 1) << "the centre counts as left";
    InstanceBox partBox(CRect(0, 0, 100, 60), &part, TRUE);
    EXPECT_EQ(vertical.GetSide(&partBox, FALSE), 2);

    // Unplaced, or while building, the body is measured from the origin.
    InstanceBox moved(CRect(1000, 1000, 1100, 1060), &part, FALSE);
    CObjectGroupShape right(CRect(0, 0, 0, 0), 100, 30, 130, 30, "", "", FALSE, FALSE, FALSE, FALSE, FALSE,
                            nullptr);
    EXPECT_EQ(right.GetSide(&moved, FALSE), 0);
    moved.m_bPlaced = TRUE;
    EXPECT_EQ(right.GetSide(&moved, FALSE), 1) << "placed, the body stands at 1000";
    EXPECT_EQ(right.GetSide(&moved, TRUE), 0) << "the build's flag measures from the origin";

    // A point whose circle ends on the body's left or right edge is within it horizontally.
    TestBox box(CRect(0, 0, 100, 60), 10);
    for (const int x : {3, 97}) {
        CObjectGroupShape edge(CRect(0, 0, 0, 0), x, -10, x, -10, "", "", FALSE, FALSE, FALSE, FALSE, FALSE,
                               nullptr);
        const CRect r = edge.GetGraphicsRect();
        EXPECT_TRUE(r.left == 0 || r.right == 100) << x;
        EXPECT_EQ(edge.GetSide(&box, FALSE), 2) << x;
    }
}

TEST_F(ObjectGroupShapeTest, VerticalNumbersStandRightOfTheStrokeAndHandlesNeedSelection) {
    TestBox box(CRect(0, 0, 100, 60), 10);
    CObjectGroupShape bottom(CRect(0, 0, 0, 0), 50, 60, 50, 90, "A", "12", FALSE, FALSE, FALSE, FALSE, FALSE,
                             &box);
    CObjectGroupShape top(CRect(0, 0, 0, 0), 50, 0, 50, -30, "A", "12", FALSE, FALSE, FALSE, FALSE, FALSE,
                          &box);
    // Above the body or below it, the number starts one unit right of the stroke's middle.
    for (const CObjectGroupShape* pPin : {&bottom, &top}) {
        const CRect stroke = pPin->GetGraphicsRect();
        EXPECT_EQ(pPin->GetNumberText()->m_rect.left, stroke.left + (stroke.Width() >> 1) + 1) << stroke.top;
    }
    const CRect g = bottom.GetGraphicsRect();
    EXPECT_EQ(bottom.GetNumberText()->m_rect.top, g.top + 14);
    // The turned name below it is centred on the column the number starts in.
    const CRect name = bottom.GetNameText()->m_rect;
    EXPECT_GT(name.Width(), 1);
    EXPECT_EQ((name.left + name.right) / 2, bottom.GetNumberText()->m_rect.left);
    EXPECT_LT(name.bottom, g.top);

    RecordingDC rec;
    EXPECT_EQ(bottom.DrawHandles(&rec.m_dc, m_pCache.get(), 100), 0);
    EXPECT_TRUE(rec.Calls().empty()) << "no handles while not selected";
}
