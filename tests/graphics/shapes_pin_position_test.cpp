// Pin positions around a body: the perimeter table of a 4 by 2 body, the text form, stepping with
// wrap-around (also far backwards) and the points the text names.
#include "graphics/shapes/pin_position.h"

#include <gtest/gtest.h>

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
    // A negative coordinate snaps away from zero, as the positions of a body left of the origin do.
    CPinPosition left(CRect(-45, 0, -5, 20), 10, 2, CPoint(-45, 0));
    left.SetText("T1");
    CPoint edge;
    left.GetEdgePoint(edge);
    EXPECT_EQ(edge, CPoint(-40, 0));
}
