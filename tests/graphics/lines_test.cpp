// Lines and arcs: what they draw on the screen and on printers, their hit tests, handles,
// transformations and fold-back.
#include "graphics/objects/line.h"
#include "graphics_fixture.h"

using LinesTest = GraphicsTest;

// A line is drawn to one pixel past its scaled end because GDI's LineTo leaves the last pixel out.
// At 200 % an end of 100 becomes 200 and is recorded as 201; at 25 % it becomes 25 and is recorded
// as 26. The plotter gets the scaled end itself.
TEST_F(LinesTest, LineEndsOnePixelFurtherExceptOnThePlotter) {
    struct Case {
        LPCSTR device;
        int zoom;
        CPoint end;
        CPoint start = {0, 0};
        CPoint to = {100, 0};
    } cases[] = {{"DISPLAY", 100, {101, 0}},
                 {"DISPLAY", 200, {201, 0}},
                 {"DISPLAY", 25, {26, 0}},
                 {"Mono Printer", 100, {101, 0}},
                 {"Plotter", 100, {100, 0}},
                 {"Plotter", 25, {25, 0}},
                 // Drawn leftwards or upwards, the line goes on one pixel that way.
                 {"DISPLAY", 100, {-1, 0}, {100, 0}, {0, 0}},
                 {"DISPLAY", 100, {0, -1}, {0, 100}, {0, 0}}};
    // One move and one line are expected per draw. The start is compared unscaled, which holds
    // because the cases with a zoom other than 100 start at the origin.
    for (const Case& c : cases) {
        RecordingDC rec(c.device);
        CDrawLine line(c.start, c.to, 9, 0, PS_SOLID);
        line.Draw(&rec.m_dc, m_pCache.get(), c.zoom);
        const auto calls = rec.Calls();
        const auto moves = CallsOf(calls, META_MOVETO);
        const auto lines = CallsOf(calls, META_LINETO);
        ASSERT_EQ(moves.size(), 1u);
        ASSERT_EQ(lines.size(), 1u);
        // A metafile stores a call's parameters in reverse, so y is Param(0) and x is Param(1).
        // Swapping them would compare the point mirrored about the diagonal.
        EXPECT_EQ(CPoint(moves[0].Param(1), moves[0].Param(0)), c.start);
        EXPECT_EQ(CPoint(lines[0].Param(1), lines[0].Param(0)), c.end) << c.device << " " << c.zoom;
    }
}

// Each case gives the line's selection code, width and style, then the pen that must come out. At
// 100 % width 0 gives a pen of 1, width 1 gives 3 and width 2 gives 6; at 200 % width 1 gives 6.
// Selection replaces the line's colour with colour 251, but the monochrome printer still gets
// black.
TEST_F(LinesTest, ColoursAndPensByDeviceAndSelection) {
    struct Case {
        LPCSTR device;
        int select;
        int width;
        int style;
        COLORREF colour;
        int penStyle;
        int penWidth;
        int zoom = 100;
    } cases[] = {
        {"DISPLAY", 0, 0, PS_SOLID, RGB(255, 0, 0), PS_SOLID, 1},
        {"DISPLAY", 2, 0, PS_SOLID, m_pCache->GetColor(251), PS_SOLID, 1},
        {"Mono Printer", 2, 0, PS_SOLID, RGB(0, 0, 0), PS_SOLID, 1},
        {"DISPLAY", 0, 1, PS_DASH, RGB(255, 0, 0), PS_SOLID, 3}, // wide pens are solid
        {"DISPLAY", 0, 0, PS_DASH, RGB(255, 0, 0), PS_DASH, 1},
        {"Colour Printer", 0, 2, PS_SOLID, RGB(255, 0, 0), PS_SOLID, 6},
        // Zoomed in, a wide line grows with the zoom and a thin one stays thin.
        {"DISPLAY", 0, 1, PS_SOLID, RGB(255, 0, 0), PS_SOLID, 6, 200},
        {"DISPLAY", 0, 0, PS_SOLID, RGB(255, 0, 0), PS_SOLID, 1, 200},
    };
    for (const Case& c : cases) {
        RecordingDC rec(c.device);
        CDrawLine line(CPoint(0, 0), CPoint(100, 0), 9, c.width, c.style);
        line.m_nSelect = c.select;
        line.Draw(&rec.m_dc, m_pCache.get(), c.zoom);
        const auto calls = rec.Calls();
        // A pen record holds the style in word 0, the width in words 1 and 2 and the colour in
        // words 3 and 4, hence Dword(3) for the colour. Putting the stock pen back is recorded as
        // one more pen creation.
        const auto pens = CallsOf(calls, META_CREATEPENINDIRECT);
        ASSERT_EQ(pens.size(), 2u) << "the line's pen, then the one the DC had";
        EXPECT_EQ(pens[0].Param(0), c.penStyle) << c.device;
        EXPECT_EQ(pens[0].Param(1), c.penWidth) << c.device;
        EXPECT_EQ(pens[0].Dword(3), c.colour) << c.device;
        EXPECT_EQ(pens[1].Dword(3), RGB(0, 0, 0)) << "the stock black pen comes back";
        // The gaps of a dashed pen are filled with the background colour unless the mode is
        // TRANSPARENT. The second record shows that the mode is put back after the line is drawn.
        const auto modes = CallsOf(calls, META_SETBKMODE);
        ASSERT_EQ(modes.size(), 2u);
        EXPECT_EQ(modes[0].Param(0), TRANSPARENT);
        EXPECT_EQ(modes[1].Param(0), OPAQUE);
    }
}

// The codes are 8 for the start handle, 9 for the end handle, 2 for the line itself and 0 for a
// miss. HitTest looks at the bounds, while HitTestHandle tells the ends and the body apart.
TEST_F(LinesTest, HitTestsAndHandles) {
    CDrawLine line(CPoint(0, 0), CPoint(100, 0), 40, 0, 0);
    EXPECT_TRUE(line.HitTest(CPoint(50, 0)));
    // The flat bounds, grown by one each way, run from y = -1 to y = 1. A point at y = 1 misses,
    // so the lower edge does not belong to them.
    EXPECT_FALSE(line.HitTest(CPoint(50, 1)));
    // Bounds under 2 wide grow by one on each side; 2 wide are hit as they are.
    EXPECT_TRUE(CDrawLine(CPoint(0, 0), CPoint(1, 100), 40, 0, 0).HitTest(CPoint(-1, 50)));
    EXPECT_FALSE(CDrawLine(CPoint(0, 0), CPoint(2, 100), 40, 0, 0).HitTest(CPoint(-1, 50)));
    // Points are in unscaled units, but a handle keeps its size in pixels. At 200 % the point (3,
    // 3) is 6 pixels from the start, too far for the handle but still on the line. At 25 % the
    // point (-15, 0) is 3.75 pixels away and hits, while (-17, 0) is 4.25 pixels away and misses.
    struct Case {
        CPoint point;
        int zoom;
        int code;
    } cases[] = {{{3, 3}, 100, 8},  {{97, -4}, 100, 9}, {{-4, 1}, 100, 8}, {{50, 4}, 100, 2},
                 {{50, 5}, 100, 0}, {{3, 3}, 200, 2},   {{-15, 0}, 25, 8}, {{-17, 0}, 25, 0}};
    for (Case c : cases)
        EXPECT_EQ(line.HitTestHandle(c.point, c.zoom), c.code)
            << c.point.x << "," << c.point.y << " " << c.zoom;

    CDrawLine diagonal(CPoint(0, 0), CPoint(100, 50), 40, 0, 0);
    // Dragging the start beyond the end turns the line round. The bounds must still come out with
    // left below right, here 100 to 200.
    diagonal.SetRectFromHandle(8, CPoint(200, 0), nullptr, 0, FALSE);
    EXPECT_EQ(diagonal.m_ptStart, CPoint(200, 0));
    EXPECT_EQ(diagonal.m_rect, CRect(100, 0, 200, 50));
    // The point passed in is an offset, not a new position: (0, 10) takes the end from (100, 50)
    // to (100, 60).
    diagonal.SetRectFromHandle(9, CPoint(0, 10), nullptr, 0, FALSE);
    EXPECT_EQ(diagonal.m_ptEnd, CPoint(100, 60)) << "the end handle moves the end only";
    diagonal.SetRectFromHandle(3, CPoint(5, 5), nullptr, 0, FALSE);
    EXPECT_EQ(diagonal.m_ptStart, CPoint(200, 0)) << "a handle a line has not moves nothing";
    EXPECT_EQ(diagonal.m_ptEnd, CPoint(100, 60));
    // This undoes the earlier 10 units, so the anchor and rectangle checks below work on a line
    // from (200, 0) to (100, 50).
    diagonal.SetRectFromHandle(9, CPoint(0, -10), nullptr, 0, FALSE);
    CPoint anchor;
    // The anchor is the point that stays put while a handle is dragged, so the start's anchor is
    // the end.
    EXPECT_TRUE(diagonal.GetAnchorPoint(8, &anchor));
    EXPECT_EQ(anchor, CPoint(100, 50));
    EXPECT_TRUE(diagonal.GetAnchorPoint(9, &anchor));
    EXPECT_EQ(anchor, CPoint(200, 0)) << "the end's anchor is the start";
    EXPECT_FALSE(diagonal.GetHandlePoint(3, &anchor));
    EXPECT_FALSE(diagonal.GetAnchorPoint(3, &anchor));
    // The line passes through (150, 25), inside the rectangle, though both its ends lie outside.
    // Crossing is enough with FALSE; TRUE asks for the whole line to be inside.
    EXPECT_TRUE(diagonal.IntersectsRect(CRect(140, 10, 160, 40), FALSE));
    EXPECT_FALSE(diagonal.IntersectsRect(CRect(140, 10, 160, 40), TRUE));
    // Wholly inside means both ends: one end alone is not enough.
    EXPECT_TRUE(diagonal.IntersectsRect(CRect(150, -10, 250, 10), FALSE));
    EXPECT_FALSE(diagonal.IntersectsRect(CRect(150, -10, 250, 10), TRUE));
    EXPECT_TRUE(diagonal.IntersectsRect(CRect(90, -10, 250, 60), TRUE));
}

// Drawing at 100 % lets the recorded squares be compared with the objects' own points without
// scaling. The order matters too: the start's square comes first.
TEST_F(LinesTest, LinesAndArcsDrawFilledHandlesAtTheirTwoEnds) {
    CDrawLine line(CPoint(0, 0), CPoint(100, 50), 40, 0, 0);
    CDrawArc arc(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 40, 0, 0);
    const struct {
        CDrawObj* pObj;
        CPoint first, second;
    } cases[] = {{&line, {0, 0}, {100, 50}}, {&arc, {100, 0}, {0, -100}}};
    for (const auto& c : cases) {
        RecordingDC rec;
        c.pObj->DrawHandles(&rec.m_dc, m_pCache.get(), 100);
        const auto calls = rec.Calls();
        const auto squares = CallsOf(calls, META_RECTANGLE);
        ASSERT_EQ(squares.size(), 2u);
        // Reversed: bottom, right, top, left.
        EXPECT_EQ(CPoint(squares[0].Param(3) + 4, squares[0].Param(2) + 4), c.first);
        EXPECT_EQ(CPoint(squares[1].Param(3) + 4, squares[1].Param(2) + 4), c.second);
        const auto brushes = CallsOf(calls, META_CREATEBRUSHINDIRECT);
        // Without a brush record the loop below would check nothing and pass.
        ASSERT_FALSE(brushes.empty());
        for (const auto& brush : brushes)
            EXPECT_EQ(brush.Param(0), BS_SOLID);
    }
}

// The line asked is the earlier one and the argument is the one that follows it. The lambda keeps
// each case down to its two points.
TEST_F(LinesTest, FoldsBackOver) {
    auto line = [](CPoint a, CPoint b) { return std::make_unique<CDrawLine>(a, b, 40, 0, 0); };
    auto first = line({0, 0}, {100, 0});
    // From (100, 0) back to (50, 0) retraces half of the first line, while going on to (200, 0)
    // covers new ground.
    EXPECT_TRUE(first->FoldsBackOver(line({100, 0}, {50, 0}).get()));
    EXPECT_FALSE(first->FoldsBackOver(line({100, 0}, {200, 0}).get()));
    EXPECT_TRUE(first->FoldsBackOver(line({100, 0}, {0, 0}).get()));
    // A line of no length at the first one's end also counts as folding back.
    EXPECT_TRUE(first->FoldsBackOver(line({100, 0}, {100, 0}).get()));
    EXPECT_FALSE(first->FoldsBackOver(line({100, 0}, {100, 50}).get()));
    // A line that goes on in the direction of the one before it does not fold back over it, in
    // whichever direction the two run.
    EXPECT_FALSE(line({100, 0}, {200, 0})->FoldsBackOver(first.get()));
    // The same rule with both lines running towards smaller x: 100 to 50, then 50 to 0, has no
    // overlap beyond the shared point.
    EXPECT_FALSE(line({50, 0}, {0, 0})->FoldsBackOver(line({100, 0}, {50, 0}).get()));
    EXPECT_FALSE(line({0, 50}, {0, 0})->FoldsBackOver(line({0, 100}, {0, 50}).get()));
    // Direction alone does not decide. The line from y = 50 to 80 runs the same way as the one
    // from 0 to 100 but lies on top of it, so it folds back.
    EXPECT_TRUE(line({0, 0}, {0, 100})->FoldsBackOver(line({0, 50}, {0, 80}).get()));
    // Only two lines along the same axis can fold back over each other.
    EXPECT_FALSE(line({0, 0}, {0, 100})->FoldsBackOver(line({0, 100}, {30, 50}).get()));
    // The second line goes back in x, from 100 to 50, but also moves 30 in y, so it is not on the
    // first one's axis.
    EXPECT_FALSE(line({0, 0}, {100, 0})->FoldsBackOver(line({100, 0}, {50, 30}).get()));
    EXPECT_TRUE(first->IsAxisParallel());
    // A line at exactly 45 degrees counts as steep; with 10 across and 9 down it is flat.
    EXPECT_TRUE(line({0, 0}, {10, 10})->IsSteep());
    EXPECT_TRUE(line({0, 0}, {10, 9})->IsFlat());
}

// The transformations are applied one after another to the same line, so each expected value
// builds on the one before.
TEST_F(LinesTest, LineTransformsKeepItsBounds) {
    CDrawLine line(CPoint(0, 0), CPoint(100, 0), 40, 0, 0);
    // With y growing downwards, a turn of 90 takes (100, 0) to (0, -100), which is anticlockwise
    // on the screen. The bounds then have to be put in order again, since the end is now above the
    // start.
    line.Rotate(90, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(line.m_ptEnd, CPoint(0, -100));
    EXPECT_EQ(line.m_rect, CRect(0, -100, 0, 0));
    // With FALSE, TRUE only y changes sign, so the end goes from (0, -100) to (0, 100).
    line.Mirror(FALSE, TRUE, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(line.m_ptEnd, CPoint(0, 100));
    line.Scale(50, 50, CPoint(0, 0));
    EXPECT_EQ(line.m_ptEnd, CPoint(0, 50));
    line.MoveBy(CPoint(5, 5), FALSE);
    EXPECT_EQ(line.m_ptEnd, CPoint(5, 55));
    EXPECT_EQ(line.m_rect, CRect(5, 5, 5, 55));
    // Back at the origin, the line lets the clone's position show the clone's own offset and
    // nothing left over from the move.
    line.MoveBy(CPoint(-5, -5), FALSE);
    // The caller owns the clone, so it goes straight into a unique_ptr.
    std::unique_ptr<CDrawObj> clone(line.CloneOffset(CPoint(5, 5), 0));
    auto* pLine = static_cast<CDrawLine*>(clone.get());
    EXPECT_EQ(pLine->m_ptStart, CPoint(5, 5));
    EXPECT_EQ(pLine->m_ptEnd, CPoint(5, 55));
}

// An arc runs anticlockwise on the screen from its start to its end. Its bounds hold both ends and
// each of the circle's four extreme points that it passes, while m_rectCircle keeps the bounds of
// the full circle.
TEST_F(LinesTest, ArcBoundsFollowTheQuartersItPasses) {
    CDrawArc quarter(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 40, 0, 0);
    EXPECT_EQ(quarter.m_rect, CRect(0, -100, 100, 0));
    CDrawArc moved(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 40, 0, 0);
    moved.MoveBy(CPoint(10, 20), FALSE);
    EXPECT_EQ(moved.m_rect, CRect(10, -80, 110, 20));
    EXPECT_EQ(moved.m_rectCircle, CRect(-90, -80, 110, 120));
    CDrawArc scaled(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 40, 0, 0);
    scaled.Scale(50, 50, CPoint(0, 0));
    EXPECT_EQ(scaled.m_rect, CRect(0, -50, 50, 0));
    EXPECT_EQ(scaled.m_rectCircle, CRect(-50, -50, 50, 50));
    // Swapping the quarter's ends gives the rest of the circle. From the top it passes the left
    // and the bottom before it reaches the right, so the bounds are those of the full circle.
    CDrawArc threeQuarters(CPoint(0, 0), 100, CPoint(0, -100), CPoint(100, 0), 40, 0, 0);
    EXPECT_EQ(threeQuarters.m_rect, CRect(-100, -100, 100, 100));
    CDrawArc half(CPoint(0, 0), 100, CPoint(0, -100), CPoint(0, 100), 40, 0, 0);
    EXPECT_EQ(half.m_rect, CRect(-100, -100, 0, 100));
    // An end a fraction of a degree past the top still takes the top of the circle in.
    CDrawArc pastTop(CPoint(0, 0), 10000, CPoint(10000, 0), CPoint(-157, -9999), 40, 0, 0);
    // The left edge is the end's own x, -157, but the top is the circle's -10000 and not the end's
    // -9999.
    EXPECT_EQ(pastTop.m_rect, CRect(-157, -10000, 10000, 0));
}

// A hit on the arc needs the right distance from the centre and an angle within the sweep. (71,
// -71) lies about 100.4 out and hits; (60, -60), at about 85, and (76, -76), at about 107.5, miss.
TEST_F(LinesTest, ArcHitTestsOnTheRingAndWithinItsSweep) {
    CDrawArc arc(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 40, 0, 0);
    // (40, -96) lies 104 from the centre: the tolerance's full width off the ring still hits.
    struct Case {
        CPoint point;
        int code;
    } cases[] = {{{100, 2}, 8},  {{2, -100}, 9}, {{71, -71}, 2}, {{60, -60}, 0},
                 {{76, -76}, 0}, {{50, 50}, 0},  {{40, -96}, 2}};
    // On a larger arc, a point on the ring within the start's degree but past its handle hits.
    CDrawArc large(CPoint(0, 0), 1000, CPoint(1000, 0), CPoint(0, -1000), 40, 0, 0);
    // The point is about 0.86 degrees past the start and 15 units from it, out of the handle's
    // reach, so the code is 2 and not 8.
    CPoint nearStart(1000, -15);
    EXPECT_EQ(large.HitTestHandle(nearStart, 100), 2);
    for (Case c : cases)
        EXPECT_EQ(arc.HitTestHandle(c.point, 100), c.code) << c.point.x << "," << c.point.y;
    // The sweep is measured in whole degrees: a point on the ring within the end's degree still
    // hits, one a degree further does not. The arc runs from 100 degrees round to 90.
    CDrawArc nearlyFull(CPoint(0, 0), 1000, CPoint(-174, -985), CPoint(0, -1000), 40, 0, 0);
    // (-8, -1000) is at about 90.5 degrees, which counts as 90 and hits. (-30, -1000) is at about
    // 91.7, which counts as 91 and falls in the gap before 100.
    for (Case c : {Case{{-8, -1000}, 2}, Case{{-30, -1000}, 0}})
        EXPECT_EQ(nearlyFull.HitTestHandle(c.point, 100), c.code) << c.point.x;
    // Ends that meet draw no arc, so nothing but the ends is hit on the ring.
    CDrawArc closed(CPoint(0, 0), 100, CPoint(100, 0), CPoint(100, 0), 40, 0, 0);
    // Both ends lie at (100, 0), and the start's code is the one given.
    for (Case c : {Case{{-100, 0}, 0}, Case{{0, 100}, 0}, Case{{100, 0}, 8}}) {
        EXPECT_EQ(closed.HitTestHandle(c.point, 100), c.code) << c.point.x << "," << c.point.y;
    }
}

// GDI's Arc leaves out the right and bottom edges of its rectangle, so these are recorded as 201
// where the scaled circle ends at 200.
TEST_F(LinesTest, ArcDrawsWithTheCircleOneUnitLargerAndNothingWhenItsEndsMeet) {
    {
        RecordingDC rec;
        CDrawArc arc(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 40, 0, 0);
        arc.Draw(&rec.m_dc, m_pCache.get(), 200);
        const auto arcs = CallsOf(rec.Calls(), META_ARC);
        ASSERT_EQ(arcs.size(), 1u);
        // Reversed: ye, xe, ys, xs, bottom, right, top, left.
        EXPECT_EQ(arcs[0].Param(7), -200);
        EXPECT_EQ(arcs[0].Param(6), -200);
        EXPECT_EQ(arcs[0].Param(5), 201);
        EXPECT_EQ(arcs[0].Param(4), 201);
        EXPECT_EQ(arcs[0].Param(3), 200);
        EXPECT_EQ(arcs[0].Param(0), -200);
    }
    RecordingDC rec;
    // At 25 % the ends (100, 0) and (101, 1) both come to (25, 0). GDI takes equal ends as a full
    // ellipse, so the arc must not be drawn at all.
    CDrawArc tiny(CPoint(0, 0), 100, CPoint(100, 0), CPoint(101, 1), 40, 0, 0);
    tiny.Draw(&rec.m_dc, m_pCache.get(), 25);
    EXPECT_TRUE(CallsOf(rec.Calls(), META_ARC).empty()) << "zoomed ends that meet would draw a circle";
}

TEST_F(LinesTest, ArcMirrorKeepsItsSenseAndHandleDragsKeepTheCentre) {
    CDrawArc arc(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 40, 0, 0);
    // Mirroring one axis reverses the direction of travel, so the ends are swapped to keep the arc
    // anticlockwise. The old end (0, -100) becomes the start, and the old start, now at (-100, 0),
    // becomes the end.
    arc.Mirror(TRUE, FALSE, CPoint(0, 0), FALSE, 0, TRUE);
    EXPECT_EQ(arc.m_ptStart, CPoint(0, -100));
    EXPECT_EQ(arc.m_ptEnd, CPoint(-100, 0));
    EXPECT_EQ(arc.m_rect, CRect(-100, -100, 0, 0));
    // Mirroring both axes is a half turn, which keeps the direction, so here the ends are not
    // swapped.
    arc.Mirror(TRUE, TRUE, CPoint(0, 0), FALSE, 0, TRUE);
    EXPECT_EQ(arc.m_ptStart, CPoint(0, 100));
    EXPECT_EQ(arc.m_ptEnd, CPoint(100, 0));

    CDrawArc drag(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 40, 0, 0);
    const CPoint second(0, -100);
    // The first offset moves the dragged start to (200, 0) and the second moves the other end to
    // (0, -200). Both are then 200 from the centre, so the circle doubles while its centre stays.
    drag.SetRectFromHandle(8, CPoint(100, 0), &second, 0, FALSE);
    EXPECT_EQ(drag.m_rectCircle, CRect(-200, -200, 200, 200));
    EXPECT_EQ(drag.m_ptEnd, CPoint(0, -200));
    CPoint centre;
    drag.GetCenter(&centre);
    EXPECT_EQ(centre, CPoint(0, 0));

    // Its handles are its two ends, no others.
    CPoint point;
    EXPECT_TRUE(drag.GetHandlePoint(kHandleStart, &point));
    EXPECT_EQ(point, CPoint(200, 0));
    EXPECT_TRUE(drag.GetHandlePoint(kHandleEnd, &point));
    EXPECT_EQ(point, CPoint(0, -200));
    EXPECT_FALSE(drag.GetHandlePoint(3, &point));
    EXPECT_FALSE(drag.GetAnchorPoint(3, &point));
    // Each end is dragged about the other.
    EXPECT_TRUE(drag.GetAnchorPoint(kHandleStart, &point));
    EXPECT_EQ(point, CPoint(0, -200));
    EXPECT_TRUE(drag.GetAnchorPoint(kHandleEnd, &point));
    EXPECT_EQ(point, CPoint(200, 0));
}
