// Rectangles, ellipses, filled areas, polylines and polygons: hit codes, handles and drawing.
#include "graphics/objects/line.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics_fixture.h"

#include <functional>
#include <memory>

using FiguresTest = GraphicsTest;

// A hit code names the part that was hit: 1 is the inside of a hollow figure, 2 the inside of a
// filled one, 3 to 6 are the corners, 10 to 13 the left, top, right and bottom edges, and 0 is a
// miss. Only the inside depends on the brush; edges and corners answer alike for both rectangles.
TEST_F(FiguresTest, RectangleEdgesCornersAndInside) {
    CDrawRectObj hollow(CPoint(0, 0), CPoint(100, 50), 40, 0, 0, BS_NULL, 0);
    // The corners come in reverse order here, and the constructor has to sort them: m_rect must
    // still run from (0, 0) to (100, 50), or the edge codes below would be swapped.
    CDrawRectObj filled(CPoint(100, 50), CPoint(0, 0), 40, 0, 0, BS_SOLID, 0);
    EXPECT_EQ(filled.m_rect, CRect(0, 0, 100, 50));
    struct Case {
        CPoint point;
        int hollow, filled;
    } cases[] = {{{50, 25}, 1, 2},   {{50, 2}, 11, 11}, {{2, 25}, 10, 10}, {{100, 25}, 12, 12},
                 {{50, 50}, 13, 13}, {{0, 0}, 3, 3},    {{99, 0}, 4, 4},   {{0, 49}, 5, 5},
                 {{99, 49}, 6, 6},   {{50, 60}, 0, 0}};
    for (Case c : cases) {
        CPoint p = c.point;
        EXPECT_EQ(hollow.HitTestHandle(p, 100), c.hollow) << p.x << "," << p.y;
        EXPECT_EQ(filled.HitTestHandle(p, 100), c.filled) << p.x << "," << p.y;
    }
}

// The ring between the outline and an inner ellipse one tolerance smaller answers 2 even when
// hollow. At 100 % the tolerance is 4, so the inner half-width is 50 - 4 = 46 and (96, 25) lies
// exactly on it, which counts as inside. (10, 5) is within the bounding rectangle but outside the
// curve: 0.64 + 0.64 = 1.28 is more than 1.
TEST_F(FiguresTest, EllipseRingAndInside) {
    CDrawEllipse hollow(CPoint(0, 0), CPoint(100, 50), 40, 0, 0, BS_NULL, 0);
    CDrawEllipse filled(CPoint(0, 0), CPoint(100, 50), 40, 0, 0, BS_SOLID, 0);
    struct Case {
        CPoint point;
        int hollow, filled;
    } cases[] = {{{50, 25}, 1, 2}, {{50, 1}, 2, 2},  {{2, 2}, 3, 3},  {{10, 5}, 0, 0},
                 {{99, 25}, 2, 2}, {{50, 60}, 0, 0}, {{96, 25}, 1, 2}}; // on the inner ellipse: inside
    for (Case c : cases) {
        CPoint p = c.point;
        EXPECT_EQ(hollow.HitTestHandle(p, 100), c.hollow) << p.x << "," << p.y;
        EXPECT_EQ(filled.HitTestHandle(p, 100), c.filled) << p.x << "," << p.y;
    }
    EXPECT_TRUE(hollow.HitTest(CPoint(50, 25)));
    // HitTest asks about the ellipse itself and not its handles: (2, 2) gave code 3 above as a
    // corner handle, yet it lies outside the curve.
    EXPECT_FALSE(hollow.HitTest(CPoint(2, 2)));
    EXPECT_FALSE(hollow.HitTest(CPoint(50, 60))) << "outside its rectangle";
    // With a half-height of 2 and a tolerance of 4 the inner ellipse would have a negative height,
    // so no point may count as hollow inside, not even the centre.
    CDrawEllipse flat(CPoint(0, 0), CPoint(100, 4), 40, 0, 0, BS_NULL, 0);
    CPoint middle(50, 2);
    EXPECT_EQ(flat.HitTestHandle(middle, 100), 2) << "thinner than the tolerance: all ring";
    // Half of 8 less the tolerance of 4 leaves an inner half-height of exactly 0. This border case
    // must also answer ring, as must the same case in width below.
    CDrawEllipse twice(CPoint(0, 0), CPoint(100, 8), 40, 0, 0, BS_NULL, 0);
    middle = CPoint(50, 4);
    EXPECT_EQ(twice.HitTestHandle(middle, 100), 2) << "as high as twice the tolerance: all ring";
    CDrawEllipse narrow(CPoint(0, 0), CPoint(8, 100), 40, 0, 0, BS_NULL, 0);
    middle = CPoint(4, 50);
    EXPECT_EQ(narrow.HitTestHandle(middle, 100), 2) << "as wide as twice the tolerance: all ring";
    EXPECT_TRUE(hollow.HitTest(CPoint(0, 25))) << "on the outline";
}

// GDI's Rectangle leaves out the right and bottom edges it is given, so one unit is added after
// zooming: at 25 % the height 50 becomes 12.5, is cut to 12 and passed as 13. The ellipse passes
// its zoomed values unchanged.
TEST_F(FiguresTest, FilledRectanglesPassTheExtraUnitEllipsesDoNot) {
    struct Case {
        int zoom;
        CRect rect;
    } cases[] = {{100, {0, 0, 101, 51}}, {200, {0, 0, 201, 101}}, {25, {0, 0, 26, 13}}};
    for (const Case& c : cases) {
        RecordingDC rec;
        CDrawRectObj rect(CPoint(0, 0), CPoint(100, 50), 9, 0, 0, BS_SOLID, 0);
        rect.Draw(&rec.m_dc, m_pCache.get(), c.zoom);
        // Calls closes the metafile and can be used once per recording, so the list is kept and
        // both lookups read from it.
        const auto calls = rec.Calls();
        const auto rects = CallsOf(calls, META_RECTANGLE);
        ASSERT_EQ(rects.size(), 1u);
        // A metafile record stores its parameters last to first: word 0 is the bottom and word 3
        // the left, hence the reversed indices.
        EXPECT_EQ(CRect(rects[0].Param(3), rects[0].Param(2), rects[0].Param(1), rects[0].Param(0)), c.rect);
        const auto brushes = CallsOf(calls, META_CREATEBRUSHINDIRECT);
        ASSERT_EQ(brushes.size(), 2u);
        // In a brush record word 0 is the style and words 1 and 2 are the colour, so the double
        // word starts at 1.
        EXPECT_EQ(brushes[0].Dword(1), RGB(255, 0, 0));
    }
    RecordingDC rec;
    CDrawEllipse ellipse(CPoint(0, 0), CPoint(100, 50), 9, 0, 0, BS_NULL, 0);
    ellipse.Draw(&rec.m_dc, m_pCache.get(), 200);
    const auto calls = rec.Calls();
    const auto ellipses = CallsOf(calls, META_ELLIPSE);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(CRect(ellipses[0].Param(3), ellipses[0].Param(2), ellipses[0].Param(1), ellipses[0].Param(0)),
              CRect(0, 0, 200, 100));
    EXPECT_EQ(CallsOf(calls, META_CREATEBRUSHINDIRECT)[0].Param(0), BS_NULL)
        << "a hollow brush, still selected";
}

// Both end values are painted: x from 1 to 5 gives five columns and y from 1 to 4 gives four rows.
// The filled rectangle must cover the same pixels, which it does only through the extra unit
// passed to GDI.
TEST_F(FiguresTest, HollowRectangleOutlinesAlongItsValues) {
    MemoryCanvas canvas(8, 6);
    CDrawRectObj rect(CPoint(1, 1), CPoint(5, 4), 40, 0, 0, BS_NULL, 0);
    rect.Draw(&canvas.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(canvas.Picture(8, 6), "........\n"
                                    ".#####..\n"
                                    ".#...#..\n"
                                    ".#...#..\n"
                                    ".#####..\n"
                                    "........\n");
    // Without clearing, the outline left by the hollow rectangle would hide a right or bottom edge
    // that the filled one failed to paint.
    canvas.Clear();
    CDrawRectObj filled(CPoint(1, 1), CPoint(5, 4), 40, 0, 0, BS_SOLID, 0);
    filled.Draw(&canvas.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(canvas.Picture(8, 6), "........\n"
                                    ".#####..\n"
                                    ".#####..\n"
                                    ".#####..\n"
                                    ".#####..\n"
                                    "........\n");
}

TEST_F(FiguresTest, FilledAreaSeedsAtItsCorner) {
    CDrawFilledArea origin(CPoint(0, 0), 9, 40, BS_SOLID, 128);
    // The area keeps its seed as a rectangle without size, and one at (0, 0) cannot be told from
    // an empty rectangle, so the move has no effect.
    origin.MoveBy(CPoint(5, 5));
    EXPECT_EQ(origin.m_rect, CRect(0, 0, 0, 0)) << "a seed at (0, 0) counts as empty";
    CDrawFilledArea area(CPoint(10, 10), 9, 40, BS_SOLID, 128);
    EXPECT_TRUE(area.IntersectsRect(CRect(0, 0, 20, 20), TRUE));
    // This rectangle ends exactly at the seed, and a CRect does not contain its right and bottom
    // edges.
    EXPECT_FALSE(area.IntersectsRect(CRect(0, 0, 10, 10), FALSE));
    EXPECT_FALSE(area.IsHandleValid(3));
    // The point is 3 away from the seed in each direction, within the tolerance of 4.
    CPoint near(13, 13);
    EXPECT_EQ(area.HitTestHandle(near, 100), 2);

    MemoryCanvas canvas(12, 8);
    // The frame has to be on the canvas before the fill, which spreads from (3, 3) until it meets
    // the frame. The canvas is wider than the frame so that column 10 can show a leak.
    CDrawRectObj frame(CPoint(1, 1), CPoint(8, 6), 40, 0, 0, BS_NULL, 0);
    frame.Draw(&canvas.m_dc, m_pCache.get(), 100);
    CDrawFilledArea fill(CPoint(3, 3), 9, 40, BS_SOLID, 0);
    EXPECT_TRUE(fill.Draw(&canvas.m_dc, m_pCache.get(), 100));
    EXPECT_EQ(canvas.m_dc.GetPixel(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(canvas.m_dc.GetPixel(10, 3), RGB(255, 255, 255)) << "the fill stops at the black frame";
}

// Polyline codes are negative: with n vertices, -1 to -n are the vertices and the segments follow
// from -(n + 1). The three points here give vertices -1 to -3 and segments -4 and -5. The space
// between the segments, such as (50, 50), is a miss even though it is within the bounds.
TEST_F(FiguresTest, PolylineVerticesAndSegments) {
    CDrawPolyline poly(CPoint(0, 0), 40, 0, 0);
    poly.AddPoint(CPoint(100, 0));
    poly.AddPoint(CPoint(100, 100));
    EXPECT_EQ(poly.m_rect, CRect(0, 0, 100, 100));
    // HitTestHandle takes the point by reference and may move it, so it needs a variable and not a
    // temporary.
    CPoint p(3, 2);
    EXPECT_EQ(poly.HitTestHandle(p, 100), -1);
    EXPECT_EQ(p, CPoint(0, 0)) << "the point snaps to the vertex";
    struct Case {
        CPoint point;
        int code;
    } cases[] = {{{50, 3}, -4}, {{100, 50}, -5}, {{50, 50}, 0}, {{98, 97}, -3}, {{200, 0}, 0}};
    for (Case c : cases) {
        CPoint q = c.point;
        EXPECT_EQ(poly.HitTestHandle(q, 100), c.code) << q.x << "," << q.y;
    }
    // The point is an offset and not a new position: vertex 2 goes from (100, 0) by (0, 50) to
    // (100, 50). The bounds stay as they were because vertices 1 and 3 still span them.
    poly.SetRectFromHandle(-2, CPoint(0, 50), nullptr, 0, FALSE);
    EXPECT_EQ(poly.m_points[1], CPoint(100, 50));
    EXPECT_EQ(poly.m_rect, CRect(0, 0, 100, 100));
    poly.SetRectFromHandle(-4, CPoint(0, 50), nullptr, 0, FALSE);
    EXPECT_EQ(poly.m_points[1], CPoint(100, 50)) << "a segment handle changes nothing";
    CPoint anchor;
    // The last vertex has an anchor point, the middle one has none, although both are valid
    // handles.
    EXPECT_TRUE(poly.GetAnchorPoint(-3, &anchor));
    EXPECT_EQ(anchor, CPoint(100, 100));
    EXPECT_FALSE(poly.GetAnchorPoint(-2, &anchor));
    CPoint handle;
    EXPECT_TRUE(poly.GetHandlePoint(-2, &handle));
    EXPECT_EQ(handle, CPoint(100, 50)) << "every vertex is a handle";
    EXPECT_FALSE(poly.GetHandlePoint(-4, &handle));
    EXPECT_FALSE(poly.IsHandleValid(-4));
    for (const int nVertex : {-1, -2, -3})
        EXPECT_TRUE(poly.IsHandleValid(nVertex)) << nVertex;
    EXPECT_FALSE(poly.IsHandleValid(0));
    CPoint start, end;
    // Segments are numbered from -1 here, unlike the hit codes, where the first segment of this
    // line is -4. Three vertices make two segments, so -3 fails.
    EXPECT_TRUE(poly.GetSegmentPoints(-1, &start, &end));
    EXPECT_EQ(start, CPoint(0, 0));
    EXPECT_EQ(end, CPoint(100, 50));
    EXPECT_TRUE(poly.GetSegmentPoints(-2, &start, &end));
    EXPECT_EQ(start, CPoint(100, 50));
    EXPECT_FALSE(poly.GetSegmentPoints(-3, &start, &end));
}

// Unlike a wide line, the pen of a polyline, a rectangle, an ellipse or an arc grows with the zoom only
// on paper; below 100 % it thins.
TEST_F(FiguresTest, AFiguresPenScalesOnlyWhenPrintedOrZoomedOut) {
    // Width code 2 stands for 6 pixels. At 50 % the pen shrinks to 3 on the screen, at 200 % it
    // stays 6 there but becomes 12 on the printer. RecordingDC marks the DC as printing for any
    // device name other than DISPLAY.
    struct Case {
        LPCSTR device;
        int zoom;
        int penWidth;
    } cases[] = {{"DISPLAY", 100, 6}, {"DISPLAY", 200, 6}, {"DISPLAY", 50, 3}, {"Colour Printer", 200, 12}};
    // Each maker returns the base pointer, so that the five different classes fit one function
    // type in the loop below.
    auto polyline = [] {
        auto pPoly = std::make_unique<CDrawPolyline>(CPoint(0, 0), 9, 2, PS_SOLID);
        pPoly->AddPoint(CPoint(100, 0));
        return std::unique_ptr<CDrawObj>(std::move(pPoly));
    };
    auto rectangle = [] {
        return std::unique_ptr<CDrawObj>(
            std::make_unique<CDrawRectObj>(CPoint(0, 0), CPoint(100, 50), 9, 2, PS_SOLID, BS_NULL, 0));
    };
    auto polygon = [] {
        auto pPoly = std::make_unique<CDrawPolygon>(CPoint(0, 0), 9, 2, PS_SOLID, BS_NULL, 0);
        pPoly->AddPoint(CPoint(100, 0));
        pPoly->AddPoint(CPoint(100, 50));
        return std::unique_ptr<CDrawObj>(std::move(pPoly));
    };
    auto ellipse = [] {
        return std::unique_ptr<CDrawObj>(
            std::make_unique<CDrawEllipse>(CPoint(0, 0), CPoint(100, 50), 9, 2, PS_SOLID, BS_NULL, 0));
    };
    auto arc = [] {
        return std::unique_ptr<CDrawObj>(
            std::make_unique<CDrawArc>(CPoint(0, 0), 100, CPoint(100, 0), CPoint(0, -100), 9, 2, PS_SOLID));
    };
    // Naming the std::function type on the first element fixes the type of the list; the braced
    // lambdas take no part in deducing it and convert to it.
    for (const auto& make :
         {std::function<std::unique_ptr<CDrawObj>()>(polyline), {rectangle}, {polygon}, {ellipse}, {arc}})
        for (const Case& c : cases) {
            // Every combination gets a recording and a figure of its own, since reading the calls
            // ends the recording.
            RecordingDC rec(c.device);
            std::unique_ptr<CDrawObj> pFigure = make();
            pFigure->Draw(&rec.m_dc, m_pCache.get(), c.zoom);
            const auto pens = CallsOf(rec.Calls(), META_CREATEPENINDIRECT);
            ASSERT_FALSE(pens.empty());
            // In a pen record word 0 is the style and word 1 the width.
            EXPECT_EQ(pens[0].Param(1), c.penWidth)
                << pFigure->GetRuntimeClass()->m_lpszClassName << " " << c.device << " " << c.zoom;
        }
}

TEST_F(FiguresTest, PolygonInsideCountsWhenFilled) {
    CDrawPolygon hollow(CPoint(0, 0), 40, 0, 0, BS_NULL, 0);
    CDrawPolygon filled(CPoint(0, 0), 40, 0, 0, BS_SOLID, 0);
    for (CDrawPolygon* poly : {&hollow, &filled}) {
        poly->AddPoint(CPoint(100, 0));
        poly->AddPoint(CPoint(100, 100));
    }
    // The triangle covers the points with x greater than y; this one is 30 from the top and right
    // sides and about 28 from the diagonal, far beyond the tolerance.
    CPoint inside(70, 30);
    EXPECT_EQ(hollow.HitTestHandle(inside, 100), 1);
    EXPECT_EQ(filled.HitTestHandle(inside, 100), 2);
    for (CDrawPolygon* poly : {&hollow, &filled}) {
        CPoint corner(99, 99);
        EXPECT_EQ(poly->HitTestHandle(corner, 100), -3) << "a vertex stays a vertex, filled or not";
        EXPECT_EQ(corner, CPoint(100, 100)) << "and the point moves onto it";
        // The point also lies on the side that closes the polygon from (100, 100) back to (0, 0);
        // the vertex has to win.
        CPoint first(1, 1);
        EXPECT_EQ(poly->HitTestHandle(first, 100), -1) << "also one inside the bounds";
        // The vertex takes points up to the tolerance away in each direction.
        const int t = 4; // at 100 %
        // The reach is a square and not a circle: (96, 96) is about 5.7 from the corner but only 4
        // in each direction, and still hits.
        for (CPoint edge : {CPoint(100 - t, 100 - t), CPoint(100 - t, 100), CPoint(100, 100 - t)}) {
            // A hit moves the point onto the vertex, so the message needs a copy of what was
            // asked.
            const CPoint asked = edge;
            EXPECT_EQ(poly->HitTestHandle(edge, 100), -3) << asked.x << "," << asked.y;
        }
    }

    RecordingDC rec;
    filled.Draw(&rec.m_dc, m_pCache.get(), 50);
    // The recording keeps a polygon as a polygon set of one.
    const auto polygons = CallsOf(rec.Calls(), META_POLYPOLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    // Word 0 counts the polygons, word 1 the points of the first: three, with no closing point
    // added. The coordinates start at word 2, so word 4 is the x of the second point, 100 at 50 %.
    EXPECT_EQ(polygons[0].Param(1), 3);
    EXPECT_EQ(polygons[0].Param(4), 50) << "the points zoomed";
}

TEST_F(FiguresTest, PolylineTransformsRecomputeItsBounds) {
    CDrawPolyline poly(CPoint(0, 0), 40, 0, 0);
    poly.AddPoint(CPoint(100, 50));
    // A quarter turn about the origin takes (x, y) to (y, -x), so (100, 50) becomes (50, -100).
    // The bounds must be rebuilt from the points and stay sorted, with top -100 above bottom 0.
    poly.Rotate(90, CPoint(0, 0), FALSE, 0, FALSE);
    EXPECT_EQ(poly.m_points[1], CPoint(50, -100));
    EXPECT_EQ(poly.m_rect, CRect(0, -100, 50, 0));
    // The first flag mirrors x about the given centre: 50 becomes -50 and y is unchanged.
    poly.Mirror(TRUE, FALSE, CPoint(0, 0), FALSE, 0, FALSE);
    EXPECT_EQ(poly.m_rect, CRect(-50, -100, 0, 0));
    // The caller owns the clone. Its points and its bounds must both carry the offset: (-50, -100)
    // becomes (-40, -90), and the first vertex moves to (10, 10).
    std::unique_ptr<CDrawObj> clone(poly.CloneOffset(CPoint(10, 10), 0));
    auto* pClone = static_cast<CDrawPolyline*>(clone.get());
    ASSERT_EQ(pClone->GetPointCount(), 2);
    EXPECT_EQ(pClone->m_points[1], CPoint(-40, -90));
    EXPECT_EQ(pClone->m_rect, CRect(-40, -90, 10, 10));
}
