/*
 * Draws lines, shapes, hatches and text on small memory DCs and compares the result pixel by
 * pixel, mostly as pictures in which # is a drawn pixel and . is white. The first test walks a
 * table of drawings with their expected pictures; the later ones cover brush origins, clipping,
 * lines that double back and turned text. Several tests use coordinates near the limits of int,
 * where differences and sums no longer fit, to show that the visible part still comes out right.
 * Reading a pixel outside the clip region fails, so clips are lifted before a picture is taken.
 */
#include "gdi_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

struct ShapeCase {
    const char* name;
    std::function<void(HDC)> draw;
    const char* expected; // 8 x 6 pixels
};

// Turns a table entry into the form Picture returns. The entries are joined string literals
// without line breaks, so the 48 marks are cut into rows of 8 with a newline after each.
std::string Rows(const char* s) {
    std::string out;
    for (const char* p = s; *p; ++p)
        if (*p == '.' || *p == '#')
            out += *p;
    std::string rows;
    for (size_t i = 0; i < out.size(); i += 8)
        rows += out.substr(i, 8) + "\n";
    return rows;
}

HGDIOBJ Stock(int i) {
    return GetStockObject(i);
}

TEST(Shapes, CoverThePixelsGdiCovers) {
    const ShapeCase cases[] = {
        {"line leaves out its last pixel",
         [](HDC dc) {
             MoveToEx(dc, 1, 1, nullptr);
             // Drawn are columns 1 to 5. The end point at 6 stays white, so lines that are joined
             // end to end don't paint the shared pixel twice.
             LineTo(dc, 6, 1);
         },
         "........"
         ".#####.."
         "........"
         "........"
         "........"
         "........"},
        {"diagonal line",
         [](HDC dc) {
             MoveToEx(dc, 0, 0, nullptr);
             LineTo(dc, 4, 4);
         },
         "#......."
         ".#......"
         "..#....."
         "...#...."
         "........"
         "........"},
        {"line drawn backwards leaves out its other end",
         [](HDC dc) {
             MoveToEx(dc, 6, 2, nullptr);
             // Which pixel is left out depends on the direction: going from 6 to 1 it is column 1,
             // and 6 is drawn.
             LineTo(dc, 1, 2);
         },
         "........"
         "........"
         "..#####."
         "........"
         "........"
         "........"},
        {"rectangle outline covers left..right-1, top..bottom-1",
         [](HDC dc) {
             SelectObject(dc, Stock(NULL_BRUSH));
             Rectangle(dc, 1, 1, 6, 5);
         },
         "........"
         ".#####.."
         ".#...#.."
         ".#...#.."
         ".#####.."
         "........"},
        {"rectangle without a pen loses its right and bottom line",
         [](HDC dc) {
             SelectObject(dc, Stock(NULL_PEN));
             SelectObject(dc, Stock(BLACK_BRUSH));
             // The rectangle spans 1 to 6 by 1 to 5. With a pen it would cover columns 1 to 5 and
             // rows 1 to 4; without one the fill ends a pixel earlier, at column 4 and row 3.
             Rectangle(dc, 1, 1, 6, 5);
         },
         "........"
         ".####..."
         ".####..."
         ".####..."
         "........"
         "........"},
        {"a wide vertical line has round ends",
         [](HDC dc) {
             HPEN wide = CreatePen(PS_SOLID, 3, 0);
             HGDIOBJ old = SelectObject(dc, wide);
             MoveToEx(dc, 3, 2, nullptr);
             // The pen is three wide, so it covers columns 2 to 4 and reaches one row beyond
             // either end point: rows 1 to 4.
             LineTo(dc, 3, 3);
             // The pen is selected out before it is deleted, here and in the other cases that
             // create one.
             SelectObject(dc, old);
             DeleteObject(wide);
         },
         "........"
         "..###..."
         "..###..."
         "..###..."
         "..###..."
         "........"},
        {"FillRect excludes right and bottom",
         [](HDC dc) {
             RECT r{2, 1, 5, 3};
             FillRect(dc, &r, static_cast<HBRUSH>(Stock(BLACK_BRUSH)));
         },
         "........"
         "..###..."
         "..###..."
         "........"
         "........"
         "........"},
        {"small ellipse",
         [](HDC dc) {
             SelectObject(dc, Stock(BLACK_BRUSH));
             Ellipse(dc, 0, 0, 4, 4);
         },
         ".##....."
         "####...."
         "####...."
         ".##....."
         "........"
         "........"},
        {"hollow ellipse",
         [](HDC dc) {
             SelectObject(dc, Stock(NULL_BRUSH));
             Ellipse(dc, 0, 0, 7, 6);
         },
         "..###..."
         "##...##."
         "#.....#."
         "#.....#."
         "##...##."
         "..###..."},
        {"polygon fill and outline",
         [](HDC dc) {
             SelectObject(dc, Stock(BLACK_BRUSH));
             POINT p[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
             // The outline passes through the corner points themselves, so column 5 and row 4 are
             // drawn, unlike a rectangle's right and bottom. The next case shows the fill alone,
             // which stops before them.
             Polygon(dc, p, 4);
         },
         "........"
         ".#####.."
         ".#####.."
         ".#####.."
         ".#####.."
         "........"},
        {"polygon fill without a pen keeps to the inside",
         [](HDC dc) {
             SelectObject(dc, Stock(NULL_PEN));
             SelectObject(dc, Stock(BLACK_BRUSH));
             POINT p[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
             Polygon(dc, p, 4);
         },
         "........"
         ".####..."
         ".####..."
         ".####..."
         "........"
         "........"},
        {"wide pen with round ends",
         [](HDC dc) {
             HPEN pen = CreatePen(PS_SOLID, 3, 0);
             HGDIOBJ old = SelectObject(dc, pen);
             MoveToEx(dc, 2, 2, nullptr);
             LineTo(dc, 5, 2);
             SelectObject(dc, old);
             DeleteObject(pen);
         },
         "........"
         ".######."
         ".######."
         ".######."
         "........"
         "........"},
        {"a wide inside-frame pen keeps to the rectangle",
         [](HDC dc) {
             HPEN pen = CreatePen(PS_INSIDEFRAME, 2, 0);
             HGDIOBJ old = SelectObject(dc, pen);
             SelectObject(dc, Stock(NULL_BRUSH));
             // A line of width 2 centred on the edge would stick out of the rectangle. This pen
             // style moves it inwards, so the drawing stays within columns 1 to 6 and rows 0 to 5.
             Rectangle(dc, 1, 0, 7, 6);
             SelectObject(dc, old);
             DeleteObject(pen);
         },
         ".######."
         ".######."
         ".##..##."
         ".##..##."
         ".######."
         ".######."},
        {"dotted pen",
         [](HDC dc) {
             HPEN pen = CreatePen(PS_DOT, 1, 0);
             HGDIOBJ old = SelectObject(dc, pen);
             SetBkMode(dc, TRANSPARENT);
             MoveToEx(dc, 0, 0, nullptr);
             // Three pixels on and three off; the next dash is cut short by the end of the line.
             LineTo(dc, 8, 0);
             SelectObject(dc, old);
             DeleteObject(pen);
         },
         "###...##"
         "........"
         "........"
         "........"
         "........"
         "........"},
        {"arc runs counter-clockwise from start to end", [](HDC dc) { Arc(dc, 0, 0, 7, 6, 7, 3, 0, 3); },
         "..###..."
         "##...##."
         "#.....#."
         "#......."
         "........"
         "........"},
        {"pie fills its sector",
         [](HDC dc) {
             SelectObject(dc, Stock(BLACK_BRUSH));
             // The start direction points right, to (7,3), and the end direction up, to (3,0).
             // Counter-clockwise from one to the other is the upper right quarter.
             Pie(dc, 0, 0, 7, 7, 7, 3, 3, 0);
         },
         "...##..."
         "...###.."
         "...####."
         "...####."
         "........"
         "........"},
        {"pixels and flood fill",
         [](HDC dc) {
             SelectObject(dc, Stock(NULL_BRUSH));
             Rectangle(dc, 0, 0, 5, 5);
             SelectObject(dc, Stock(BLACK_BRUSH));
             // The colour given is the border: filling spreads from (2,2) until it meets the black
             // outline.
             FloodFill(dc, 2, 2, RGB(0, 0, 0));
             SetPixel(dc, 7, 5, RGB(1, 2, 3));
         },
         "#####..."
         "#####..."
         "#####..."
         "#####..."
         "#####..."
         ".......#"},
    };
    for (const ShapeCase& c : cases) {
        // A fresh DC for each case, so what one drawing leaves selected can't affect the next.
        MemoryDC dc(8, 6);
        c.draw(dc);
        EXPECT_EQ(dc.Picture(8, 6), Rows(c.expected)) << c.name;
    }
}

TEST(Shapes, HatchesAreAlignedToTheBrushOrigin) {
    MemoryDC dc(16, 8);
    HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
    RECT all{0, 0, 16, 8};
    FillRect(dc, &all, hatch);
    // The vertical lines repeat every 8 pixels, at 4 and 12. Moving the brush origin by 1 below
    // shifts the first one to 5.
    EXPECT_EQ(GetPixel(dc, 4, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 12, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 0), RGB(255, 255, 255));
    dc.Clear();
    SetBrushOrgEx(dc, 1, 0, nullptr);
    FillRect(dc, &all, hatch);
    EXPECT_EQ(GetPixel(dc, 5, 0), RGB(0, 0, 0));
    // A transparent background leaves the gaps of a hatch alone.
    PatBlt(dc, 0, 0, 16, 8, BLACKNESS);
    SetBkMode(dc, TRANSPARENT);
    HBRUSH white = CreateHatchBrush(HS_HORIZONTAL, RGB(255, 255, 255));
    FillRect(dc, &all, white);
    // Row 3 is a line of the hatch and row 2 a gap. The black underneath shows there only because
    // the background mode is transparent.
    EXPECT_EQ(GetPixel(dc, 0, 3), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 0, 2), RGB(0, 0, 0));
    DeleteObject(hatch);
    DeleteObject(white);
}

TEST(Shapes, ClippingLimitsDrawing) {
    MemoryDC dc(8, 6);
    EXPECT_EQ(IntersectClipRect(dc, 2, 0, 8, 6), SIMPLEREGION);
    // Taking out column 4 leaves two rectangles, 2 to 4 and 5 to 8, while the bounding box still
    // runs from 2 to 8.
    EXPECT_EQ(ExcludeClipRect(dc, 4, 0, 5, 6), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 8);
    PatBlt(dc, 0, 0, 8, 6, BLACKNESS);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID); // outside the clip
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(dc.Picture(8, 1), "..##.###\n");
    HRGN rgn = CreateRectRgn(0, 0, 1, 1);
    SelectClipRgn(dc, rgn);
    DeleteObject(rgn); // the DC keeps its own copy
    PatBlt(dc, 0, 0, 8, 6, BLACKNESS);
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(dc.Picture(2, 1), "#.\n");
    dc.Clear();
    EXPECT_EQ(dc.Picture(8, 1), "........\n");
    // Without a clip region the whole device is the clip: a union keeps it whole, a difference cuts.
    HRGN part = CreateRectRgn(0, 0, 2, 1);
    EXPECT_EQ(ExtSelectClipRgn(dc, part, RGN_OR), SIMPLEREGION);
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 8);
    EXPECT_EQ(ExtSelectClipRgn(dc, part, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtVisible(dc, 1, 0));
    EXPECT_TRUE(PtVisible(dc, 2, 0));
    // The clip is now the device without this part, so intersecting it with the part leaves
    // nothing.
    EXPECT_EQ(ExtSelectClipRgn(dc, part, RGN_AND), NULLREGION);
    DeleteObject(part);
    SelectClipRgn(dc, nullptr);
}

TEST(Shapes, VerticalLinesKeepToTheClipAndPaintOncePerSegment) {
    MemoryDC dc(8, 6);
    ExcludeClipRect(dc, 0, 2, 8, 3); // row 2 is not drawn
    ExcludeClipRect(dc, 4, 0, 5, 6); // nor column 4
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 0, 6);
    // Upwards the line covers rows 5 to 1, and the clip takes row 2 away.
    POINT up[] = {{3, 5}, {3, 0}}; // leaves out row 0, its last pixel
    Polyline(dc, up, 2);
    MoveToEx(dc, 4, 0, nullptr);
    LineTo(dc, 4, 6);
    MoveToEx(dc, 5, -2000000000, nullptr);
    // The ends are four billion apart, more than an int can hold, so the length can't be computed
    // in one.
    LineTo(dc, 5, 2000000000);
    // Inverting: the rows that both segments cover are inverted twice.
    SetROP2(dc, R2_NOT);
    // Down covers rows 0 to 3 and back up rows 4 to 2. Row 3 is inverted twice and stays white,
    // row 2 is clipped, and rows 0, 1 and 4 are left black in column 6.
    POINT back[] = {{6, 0}, {6, 4}, {6, 1}};
    Polyline(dc, back, 3);
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(dc.Picture(8, 6), "#....##.\n"
                                "#..#.##.\n"
                                "........\n"
                                "#..#.#..\n"
                                "#..#.##.\n"
                                "#..#.#..\n");
}

TEST(Shapes, AWidePenDoublingBackCoversWhatItsLongerStrokeCovers) {
    // The second stroke's spans start left of the first's in the same rows.
    MemoryDC folded(10, 6), straight(10, 6);
    HPEN wide = CreatePen(PS_SOLID, 3, 0);
    for (HDC dc : {HDC(folded), HDC(straight)})
        SelectObject(dc, wide);
    POINT there[] = {{4, 2}, {8, 2}, {1, 2}};
    Polyline(folded, there, 3);
    POINT back[] = {{8, 2}, {1, 2}};
    Polyline(straight, back, 2);
    EXPECT_EQ(folded.Picture(10, 6), straight.Picture(10, 6));
    // Two blank pictures would be equal as well, so this makes sure something was drawn.
    EXPECT_NE(straight.Picture(10, 6).find("###"), std::string::npos);
    // Inverting, every pixel the strokes cover is inverted once.
    folded.Clear();
    SetROP2(folded, R2_NOT);
    Polyline(folded, there, 3);
    // On white, a pixel inverted once is black, just as the plain pen draws it. One inverted by
    // both strokes would be white again and spoil the match.
    EXPECT_EQ(folded.Picture(10, 6), straight.Picture(10, 6));
    for (HDC dc : {HDC(folded), HDC(straight)})
        SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

} // namespace

namespace {

TEST(Shapes, HugeShapesCostOnlyWhatShows) {
    // Deep zoom puts coordinates far outside the device; only the visible part is drawn.
    MemoryDC dc(8, 6);
    MoveToEx(dc, -2000000000, 1, nullptr);
    LineTo(dc, 2000000000, 1);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Ellipse(dc, -1000000000, 4, 1000000000, 1000000000);
    POINT tri[] = {{-2000000000, 5}, {2000000000, 5}, {0, 2000000000}};
    Polygon(dc, tri, 3);
    HPEN wide = CreatePen(PS_SOLID, 5, 0);
    SelectObject(dc, wide);
    // Start and end lie in the same direction from the centre, which makes the arc a full ellipse.
    // Its top is at row 0, and a pen of width 5 reaches two rows to either side.
    Arc(dc, -100000000, 0, 100000000, 200000000, 0, 0, 0, 0);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 7, 0), RGB(0, 0, 0)); // the wide arc's top
    MemoryDC sprite(2, 2);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 100000, 100000, nullptr);
    // The sprite is white, so the blit must turn pixel (0,0), blackened by the arc, white again.
    EXPECT_TRUE(StretchBlt(dc, 0, 0, 2, 2, sprite, 0, 0, 2, 2, SRCCOPY)); // 200000 pixels square
    // Back to one unit per pixel, so the coordinates below are device pixels.
    SetMapMode(dc, MM_TEXT);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(dc, 100, 100, 0), CLR_INVALID);
}

TEST(Shapes, EllipsesWiderThanTheIntRangeStayEllipses) {
    // Three billion pixels wide: seen a third of the way along, the ellipse keeps off its box's
    // top and bottom rows, which a rectangle would fill.
    const RECT box{-1000000000, 0, 2000000000, 41};
    for (int nShape = 0; nShape < 3; ++nShape) {
        SCOPED_TRACE(nShape);
        MemoryDC dc(100, 41);
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        // Three variants: an ellipse with a pen, one without, and a chord. The chord's start and
        // end coincide, which makes it a whole ellipse.
        SelectObject(dc, GetStockObject(nShape == 1 ? NULL_PEN : BLACK_PEN));
        if (nShape == 2) {
            Chord(dc, box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        } else {
            Ellipse(dc, box.left, box.top, box.right, box.bottom);
        }
        SelectObject(dc, GetStockObject(BLACK_PEN));
        // The centre is at 500000000 and the half width 1500000000, so column 50 is a third of the
        // way out. The half height there is 20.5 * 0.943 = 19.3, which leaves roughly rows 1 to 39
        // and keeps rows 0 and 40 white.
        EXPECT_EQ(GetPixel(dc, 50, 20), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(dc, 50, 0), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(dc, 50, 40), RGB(255, 255, 255));
    }
}

TEST(Shapes, SizesThatPassTheLargestCoordinateDrawNothingWrong) {
    // A rectangle past the right edge whose far side passes INT_MAX once wrapped round to cover
    // the whole bitmap.
    MemoryDC dc(8, 6);
    PatBlt(dc, INT_MAX - 10, 0, 100, 6, BLACKNESS);
    MemoryDC sprite(2, 2);
    PatBlt(sprite, 0, 0, 2, 2, BLACKNESS);
    // The sprite is black and the blit reads from far to its right, which gives white. A wrapped
    // source position would show as black.
    StretchBlt(dc, 0, 0, 8, 6, sprite, INT_MAX - 1, 0, 100, 2, SRCCOPY); // source off its right edge
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 7, 5), RGB(255, 255, 255));
    // Far origins and extents convert without overflow, held to what an int holds.
    SetWindowOrgEx(dc, INT_MIN, 0, nullptr);
    POINT p{INT_MAX, 0};
    ASSERT_TRUE(LPtoDP(dc, &p, 1));
    // The distance is INT_MAX - INT_MIN, about 4.29 billion, so the result is held at the largest
    // int.
    EXPECT_EQ(p.x, INT_MAX);
    // The window origin goes back to 0 so that the next conversion tests the viewport origin
    // alone.
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, INT_MAX, 0, nullptr);
    p = POINT{INT_MIN, 0};
    ASSERT_TRUE(DPtoLP(dc, &p, 1));
    EXPECT_EQ(p.x, INT_MIN);
    // A region moved past the largest coordinate keeps its shape at the edge of the space.
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    OffsetRgn(region, INT_MAX, 0);
    RECT box;
    GetRgnBox(region, &box);
    // The right edge would land at INT_MAX + 10. Stopping there while the width stays 10 means the
    // left edge ends at INT_MAX - 10.
    EXPECT_EQ(box.right, INT_MAX);
    EXPECT_EQ(box.right - box.left, 10);
    DeleteObject(region);
}

TEST(Shapes, EscapementTurnsTextCounterClockwise) {
    MemoryDC dc(80, 80);
    LOGFONTA lf{};
    lf.lfHeight = -14;
    // The angle is in tenths of a degree, so 900 is a quarter turn.
    lf.lfEscapement = 900;
    HFONT up = CreateFontIndirectA(&lf);
    SelectObject(dc, up);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 40, 70, "WWWW", 4);
    // Upwards from the reference point, the top of the letters towards the left.
    int minY = 80, maxY = -1, minX = 80, maxX = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
    // The limits start out crossed, so if no pixel were drawn minY would stay 80 and the next
    // check would fail. The text starts at y = 70 and runs upwards; its letters lie to the right
    // of x = 40, in a strip much narrower than the word is long.
    EXPECT_LE(maxY, 70);
    EXPECT_LT(minY, 50);
    EXPECT_GE(minX, 40);
    EXPECT_LT(maxX - minX, 20);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(up);
}

} // namespace
