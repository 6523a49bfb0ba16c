// Pin positions around a body: the perimeter table of a 4 by 2 body, the text form, stepping with
// wrap-around (also far backwards) and the points the text names.
#include "graphics/objects/line.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics_fixture.h"

#include <vector>

namespace {

// A body of 4 by 2 grid steps of 10: W = 4, H = 2, places 0..15.
const CRect kBody(100, 200, 140, 220);

CPinPosition At(int nSide, CPoint point) {
    return CPinPosition(kBody, 10, nSide, point);
}

} // namespace

TEST(PinPositionTest, TheFourByTwoBodyHasSixteenPlacesClockwiseFromTheTopLeftCorner) {
    const struct {
        int nSide;
        CPoint point;
        int nIndex;
        const char* text;
    } cases[] = {
        {2, {100, 200}, 0, "T0"},  {2, {140, 200}, 4, "T4"},  {0, {140, 200}, 5, "R0"},
        {0, {140, 220}, 7, "R2"},  {3, {140, 220}, 8, "B4"},  {3, {100, 220}, 12, "B0"},
        {1, {100, 200}, 15, "L0"}, {1, {100, 220}, 13, "L2"}, {2, {120, 200}, 2, "T2"},
        {1, {100, 210}, 14, "L1"}, {3, {130, 220}, 9, "B3"},  {0, {140, 210}, 6, "R1"},
    };
    for (const auto& c : cases) {
        const CPinPosition pos = At(c.nSide, c.point);
        EXPECT_EQ(pos.GetIndex(), c.nIndex) << c.text;
        EXPECT_EQ(pos.GetText(), CString(c.text));
        EXPECT_EQ(pos.GetLastIndex(), 15);
    }
    EXPECT_LT(At(2, {110, 200}).Compare(At(0, {140, 210})), 0);
    EXPECT_EQ(At(2, {140, 200}).Compare(At(2, {140, 200})), 0);
}

TEST(PinPositionTest, StepsWrapAroundTheBodyInBothDirectionsHoweverFar) {
    CPinPosition pos = At(1, {100, 200}); // 15, L0
    pos.Step(1);
    EXPECT_EQ(pos.GetIndex(), 0);
    EXPECT_EQ(pos.GetText(), CString("T0"));
    pos.Step(-1);
    EXPECT_EQ(pos.GetIndex(), 15);
    const struct {
        int nStep;
        int nIndex;
    } steps[] = {{-16, 15}, {-17, 14}, {-35, 12}, {-160, 15}, {33, 0}, {-1000001, 14}};
    for (const auto& s : steps) {
        CPinPosition p = At(1, {100, 200});
        p.Step(s.nStep);
        EXPECT_EQ(p.GetIndex(), s.nIndex) << s.nStep;
        EXPECT_GE(p.GetIndex(), 0);
        EXPECT_LE(p.GetIndex(), p.GetLastIndex());
    }
}

TEST(PinPositionTest, TheTextNamesAnEdgePointSnappedToTheGridAndAnyOtherLetterIsTheRightSide) {
    CPinPosition pos = At(2, {100, 200});
    const struct {
        const char* text;
        CPoint edge;
    } cases[] = {
        {"T3", {130, 200}}, {"B1", {110, 220}}, {"L2", {100, 220}},
        {"R1", {140, 210}}, {"X1", {140, 210}}, {"Q", {140, 200}},
    };
    for (const auto& c : cases) {
        pos.SetText(c.text);
        CPoint edge, outer;
        pos.GetEdgePoint(edge);
        EXPECT_EQ(edge, c.edge) << c.text;
        pos.GetOuterPoint(outer);
        EXPECT_EQ(outer, c.edge) << "no pin shape: no label distance";
    }
    // A grid step of 0 or less counts as 1.
    for (int nStep : {0, -10}) {
        CPinPosition unit(CRect(0, 0, 4, 2), nStep, 0, CPoint(4, 1));
        EXPECT_EQ(unit.GetLastIndex(), 15) << nStep;
        EXPECT_EQ(unit.GetText(), CString("R1")) << nStep;
    }
    // A negative coordinate snaps away from zero, as the positions of a body left of the origin do.
    CPinPosition left(CRect(-45, 0, -5, 20), 10, 2, CPoint(-45, 0));
    left.SetText("T1");
    CPoint edge;
    left.GetEdgePoint(edge);
    EXPECT_EQ(edge, CPoint(-40, 0));
}

// ---- Positions of pin shapes ------------------------------------------------------------

namespace {

class PinBody : public CBoxGroupShape {
public:
    explicit PinBody(CRect body = kBody, int nStep = 10)
        : CBoxGroupShape(CPoint(0, 0), CPoint(0, 0)), m_body(body), m_nStep(nStep) {}
    void GetBodyRect(RECT* pRect) const override { *pRect = m_body; }
    int GetGridStep() const override { return m_nStep; }
    CRect m_body;
    int m_nStep;
};

class TestPin : public CObjectGroupShape, public CPinShapeRecord {
public:
    TestPin(CBoxGroupShape* pOwner, CPoint inner, CPoint edge) : m_pOwner(pOwner) {
        Build(inner.x, inner.y, edge.x, edge.y, "CLK", "3", FALSE, FALSE, FALSE, FALSE, FALSE, pOwner);
    }
    CAttrRecordBase* GetPinRecord() override { return &m_record; }
    CBoxGroupShape* GetPinOwner() override { return m_pOwner; }
    CAttrRecord m_record{"CLK", "3", 0, 0, 1, 0, 4, 30};
    CBoxGroupShape* m_pOwner;
};

} // namespace

using PinShapePositionTest = GraphicsTest;

TEST_F(PinShapePositionTest, APinShapeIsPlacedByItsSideAndAppliedAtTheTextsPlace) {
    RegisterShapeClasses();
    PinBody body;
    // A pin on the top edge at x = 120: the stroke runs from the edge up, 30 long.
    TestPin pin(&body, CPoint(120, 170), CPoint(120, 200));
    CPinPosition pos(&pin, nullptr);
    EXPECT_EQ(pos.GetSide(), 2);
    EXPECT_EQ(pos.GetText(), CString("T2"));
    CPoint outer;
    pos.GetOuterPoint(outer);
    EXPECT_EQ(outer, CPoint(120, 170)) << "the record's label distance beyond the edge";

    pin.m_nSelect = 1;
    pos.Step(4); // T2 -> R1
    EXPECT_EQ(pos.GetText(), CString("R1"));
    pos.Apply();
    ASSERT_GT(pin.GetChildCount(), 1);
    EXPECT_NE(pin.GetGraphicsGroup()->m_nSelect, 0) << "a selected pin is selected again, its parts too";
    const CRect r = pin.GetGraphicsRect();
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.right, 170);
    EXPECT_EQ(r.top, 210);
    CPinPosition again(&pin, &body);
    EXPECT_EQ(again.GetText(), CString("R1"));

    // A point far off the body is projected onto its outline first.
    CPinPosition dragged(CPoint(300, 211), &body);
    EXPECT_EQ(dragged.GetSide(), 0);
    EXPECT_EQ(dragged.GetText(), CString("R1"));
    CPinPosition above(CPoint(120, 100), &body);
    EXPECT_EQ(above.GetSide(), 2);
    EXPECT_EQ(above.GetText(), CString("T2"));
}

// An instance placed on a sheet: its body stands where it was placed.
class PlacedInstanceBody : public PinBody {
public:
    using PinBody::PinBody;
    BOOL IsInstanceShape() const override { return TRUE; }
};

TEST_F(PinShapePositionTest, APinOfAPlacedInstanceTakesItsSideFromThePlacedBody) {
    RegisterShapeClasses();
    PlacedInstanceBody body(CRect(1000, 1000, 1100, 1060));
    CObjectGroupShape pin(CRect(0, 0, 0, 0), 1000, 1030, 970, 1030, "", "", FALSE, FALSE, FALSE, FALSE, FALSE,
                          nullptr);
    const CPinPosition pos(&pin, &body);
    EXPECT_EQ(pos.GetSide(), 1) << "left of the body at 1000, not right of one at the origin";
}

// An owner without a grid step is stepped by 1, as a body given without one is.
TEST_F(PinShapePositionTest, AnOwnerWithoutAGridStepCountsItsPositionsOneByOne) {
    RegisterShapeClasses();
    const CPinPosition unit(CRect(0, 0, 40, 20), 1, 0, CPoint(40, 10));
    ASSERT_EQ(unit.GetText(), CString("R10"));
    for (int nStep : {0, -10}) {
        PinBody body(CRect(0, 0, 40, 20), nStep);
        CPinPosition pos(CPoint(40, 10), &body);
        EXPECT_EQ(pos.GetLastIndex(), unit.GetLastIndex()) << nStep;
        EXPECT_EQ(pos.GetText(), unit.GetText()) << nStep;
    }
}

// Moving a pin keeps its kind of stroke: a ranged (bus) pin stays wide, a single pin thin.
TEST_F(PinShapePositionTest, AnAppliedPositionKeepsTheStrokeOfARangedPinWide) {
    RegisterShapeClasses();
    for (int nRanged : {0, 1}) {
        SCOPED_TRACE(nRanged);
        PinBody body;
        TestPin pin(&body, CPoint(120, 170), CPoint(120, 200));
        pin.m_record.m_nRanged = nRanged;
        CPinPosition pos(&pin, nullptr);
        pos.Step(4);
        pos.Apply();
        const CDrawGroup* pGraphics = pin.GetGraphicsGroup();
        ASSERT_NE(pGraphics, nullptr);
        std::vector<int> widths;
        for (int i = 0; i < pGraphics->GetChildCount(); ++i)
            if (const auto* pLine = dynamic_cast<const CDrawLine*>(pGraphics->GetChild(i)))
                widths.push_back(pLine->m_nWidth);
        EXPECT_EQ(widths, std::vector<int>{nRanged}) << "one stroke, wide only for a ranged pin";
    }
}
