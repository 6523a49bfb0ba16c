// The parts grid's arithmetic: the square-ish shape for a part count, the cells' squares, the keys
// of the grid (the short last row included), the picture's fit into its cell, and the printed
// grid's scale, pages and tiles, with every divisor that can be zero counting as one.
#include "documents/design_type/grid_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace wd::test {
namespace {

using grid_layout::CGridShape;
using grid_layout::Key;

// The cells per row of the grid of n parts.
std::vector<int> RowsOf(int n) {
    const CGridShape shape = grid_layout::ShapeFor(n);
    std::vector<int> rows;
    int left = n;
    for (int r = 0; r < shape.nRows && left > 0; ++r) {
        rows.push_back(grid_layout::CellsInRow(r, shape, n));
        left -= rows.back();
    }
    EXPECT_EQ(left, 0) << n;
    return rows;
}

TEST(GridLayout, PartsFillSquareishRowsWithOnlyTheLastShort) {
    EXPECT_EQ(RowsOf(1), std::vector<int>({1}));
    EXPECT_EQ(RowsOf(2), std::vector<int>({2}));
    EXPECT_EQ(RowsOf(3), std::vector<int>({3}));
    EXPECT_EQ(RowsOf(4), std::vector<int>({2, 2}));
    EXPECT_EQ(RowsOf(5), std::vector<int>({3, 2}));
    EXPECT_EQ(RowsOf(7), std::vector<int>({4, 3}));
    EXPECT_EQ(RowsOf(10), std::vector<int>({4, 4, 2}));
    EXPECT_EQ(RowsOf(64), std::vector<int>(8, 8));
    EXPECT_EQ(grid_layout::ShapeFor(0).nRows, 0);
    EXPECT_EQ(grid_layout::ShapeFor(-3).nColumns, 0);
    // A count whose root a float gets wrong by one would leave a row out.
    const CGridShape big = grid_layout::ShapeFor(46340 * 46340 - 1);
    EXPECT_EQ(big.nRows, 46339);
}

TEST(GridLayout, CellsAreSquaresOfTheZoomWithAQuarterUnitBetween) {
    const int g = 384; // a 1920-pixel screen
    EXPECT_EQ(grid_layout::GridUnitFor(1920), g);
    EXPECT_EQ(grid_layout::CellRect(0, 0, 1, g), CRect(96, 96, 480, 480));
    EXPECT_EQ(grid_layout::CellRect(1, 2, 1, g),
              CRect(2 * 384 + 3 * 96, 384 + 2 * 96, 3 * 384 + 3 * 96, 2 * 384 + 2 * 96));
    EXPECT_EQ(grid_layout::CellRect(0, 1, 8, g),
              CRect(8 * 384 + 2 * 96, 96, 16 * 384 + 2 * 96, 96 + 8 * 384));
    EXPECT_EQ(grid_layout::CellCentre(CRect(96, 96, 480, 480)), CPoint(288, 288));
    EXPECT_EQ(grid_layout::CellCentre(CRect(0, 0, 5, 5)), CPoint(2, 2));
}

struct KeyCase {
    int count;
    int from;
    Key key;
    int step;
    int expected; // -1: nothing changes
};

TEST(GridLayout, KeysMoveTheCurrentCellAsTheTableSays) {
    const KeyCase cases[] = {
        // One part: every key stays on it.
        {1, 0, Key::Tab, 1, 0},
        {1, 0, Key::Left, 1, 0},
        {1, 0, Key::Up, 1, 0},
        {1, 0, Key::Down, 3, 0},
        // Three parts in one row.
        {3, 2, Key::Tab, 1, 0},
        {3, 0, Key::BackTab, 1, 2},
        {3, 1, Key::BackTab, 2, 2},
        {3, 0, Key::Left, 1, 2},
        {3, 2, Key::Right, 1, 0},
        {3, 1, Key::Down, 1, 1},
        {3, 1, Key::End, 1, 2},
        {3, 2, Key::Home, 1, 0},
        // Four parts, 2 x 2: columns and rows wrap.
        {4, 0, Key::Down, 1, 2},
        {4, 2, Key::Down, 1, 0},
        {4, 1, Key::Up, 1, 3},
        {4, 3, Key::Left, 3, 2},
        {4, 1, Key::Tab, 6, 3},
        // Five parts, rows of 3 and 2: the short row wraps within its own cells.
        {5, 4, Key::Right, 1, 3},
        {5, 3, Key::Left, 1, 4},
        {5, 2, Key::Down, 1, 2}, // no third column below: back to row 0, the same cell
        {5, 2, Key::Up, 1, 2},
        {5, 1, Key::Down, 1, 4},
        // Seven parts, rows of 4 and 3.
        {7, 3, Key::Up, 1, 3},
        {7, 3, Key::Down, 1, 3},
        {7, 2, Key::Down, 1, 6},
        {7, 6, Key::Down, 1, 2},
        {7, 6, Key::Up, 1, 2},
        {7, 0, Key::End, 1, 6},
        // Ten parts, rows of 4, 4 and 2.
        {10, 3, Key::Up, 1, 7}, // the last row lacks column 3: the row above it
        {10, 7, Key::Down, 1, 3},
        {10, 1, Key::Up, 1, 9},
        {10, 9, Key::Down, 1, 1},
        {10, 8, Key::Left, 1, 9},
        {10, 5, Key::Right, 5, 6},
        {10, 0, Key::BackTab, 3, 7},
        {3, 1, Key::BackTab, 1, 0},
        // A repeat count past the grid leaves a negative place: no cell, nothing changes.
        {3, 0, Key::BackTab, 7, -1},
        {4, 0, Key::Up, 5, -1},
    };
    for (const KeyCase& c : cases) {
        const CGridShape shape = grid_layout::ShapeFor(c.count);
        EXPECT_EQ(grid_layout::KeyTarget(c.key, c.step, c.from, shape, c.count), c.expected)
            << c.count << " parts, from " << c.from << ", key " << static_cast<int>(c.key) << " x" << c.step;
    }
    // No cells, or no current cell: nothing.
    EXPECT_EQ(grid_layout::KeyTarget(Key::Home, 1, 0, grid_layout::ShapeFor(0), 0), -1);
    EXPECT_EQ(grid_layout::KeyTarget(Key::Tab, 1, -1, grid_layout::ShapeFor(3), 3), -1);
    EXPECT_EQ(grid_layout::KeyTarget(Key::Home, 1, 3, grid_layout::ShapeFor(3), 3), -1);
    EXPECT_EQ(grid_layout::KeyTarget(Key::Right, 1, 0, grid_layout::ShapeFor(0), 3), -1) << "no columns";
}

TEST(GridLayout, NextAndPreviousWrapAround) {
    EXPECT_EQ(grid_layout::NextIndex(2, 3), 0);
    EXPECT_EQ(grid_layout::NextIndex(0, 3), 1);
    EXPECT_EQ(grid_layout::PreviousIndex(0, 3), 2);
    EXPECT_EQ(grid_layout::PreviousIndex(2, 3), 1);
    EXPECT_EQ(grid_layout::NextIndex(0, 0), -1);
    EXPECT_EQ(grid_layout::PreviousIndex(0, 0), -1);
}

TEST(GridLayout, APictureFitsEightyFivePercentOfACellAndIsCentred) {
    const int g = 384;
    EXPECT_EQ(grid_layout::FitZoom(1000, 500, g), 85 * 384 / 1000);
    EXPECT_EQ(grid_layout::FitZoom(200, 600, g), 85 * 384 / 600);
    EXPECT_EQ(grid_layout::FitZoom(50, 50, g), 100) << "small pictures are not enlarged";
    // A picture of no width or height divides by one instead of by zero.
    EXPECT_EQ(grid_layout::FitZoom(0, 0, g), 100);
    EXPECT_EQ(grid_layout::FitZoom(0, 1000, g), 85 * 384 / 1000);
    const CRect cell(96, 96, 480, 480);
    const CRect box(-20, -10, 80, 30);
    const CPoint offset = grid_layout::CentreOffset(box, cell);
    CRect moved = box;
    moved.OffsetRect(offset);
    EXPECT_EQ(moved.CenterPoint(), CPoint(288, 288));
}

TEST(GridPrinting, PagesAreWholeInchesAndAZeroDivisorCountsAsOne) {
    const grid_layout::CPrinterCaps a4{2400, 3407, 300, 300};
    EXPECT_EQ(grid_layout::PageHundredths(a4), CSize(800, 1100));
    // A page under an inch is zero hundredths wide; the pages it tiles still count.
    const grid_layout::CPrinterCaps tiny{100, 100, 300, 300};
    const CSize page = grid_layout::PageHundredths(tiny);
    EXPECT_EQ(page, CSize(0, 0));
    EXPECT_EQ(grid_layout::PageTiles(100, CPoint(250, 150), page), CSize(251, 151));
    EXPECT_EQ(grid_layout::PrintScale(0, 0, page, CPoint(250, 150)), 0);
    // No resolution at all.
    EXPECT_EQ(grid_layout::PageHundredths({2400, 3400, 0, 0}), CSize(240100, 340100));
}

TEST(GridPrinting, TheScalingModeDecidesTheScaleAndTheScaleThePages) {
    const CSize page(800, 1100);
    const CPoint extent(192, 96);
    EXPECT_EQ(grid_layout::PrintScale(0, 50.0, page, extent), 416)
        << "fit: the smaller of 800/192 and 1100/96";
    EXPECT_EQ(grid_layout::PrintScale(2, 37.9, page, extent), 37);
    EXPECT_EQ(grid_layout::PrintScale(1, 37.9, page, extent), 100);
    // An empty extent divides by one.
    EXPECT_EQ(grid_layout::PrintScale(0, 0, page, CPoint(0, 0)), 80000);
    EXPECT_EQ(grid_layout::PageTiles(416, extent, page), CSize(1, 1));
    // Across: 1000 x 192 / 100 / 800 + 1 = 3; down: 1000 x 96 / 100 / 1100 + 1 = 1.
    EXPECT_EQ(grid_layout::PageTiles(1000, extent, page), CSize(3, 1));
    EXPECT_EQ(grid_layout::PageTiles(INT_MAX, CPoint(INT_MAX, INT_MAX), CSize(1, 1)), CSize(0x7fff, 0x7fff));
}

TEST(GridPrinting, TilesGoRowByRowAndTheMarginsShiftThem) {
    const grid_layout::CPrinterCaps caps{2400, 3400, 300, 300};
    const CSize tile = grid_layout::TileSize(caps);
    EXPECT_EQ(tile, CSize(2400 - 37, 3400 - 37));
    EXPECT_EQ(grid_layout::TileOrigin(1, 3, tile, 0, 0, caps), CPoint(0, 0));
    EXPECT_EQ(grid_layout::TileOrigin(3, 3, tile, 0, 0, caps), CPoint(2 * tile.cx, 0));
    EXPECT_EQ(grid_layout::TileOrigin(5, 3, tile, 0, 0, caps), CPoint(tile.cx, tile.cy));
    EXPECT_EQ(grid_layout::TileOrigin(1, 3, tile, 0.5, 1.0, caps), CPoint(-150, -300));
    EXPECT_EQ(grid_layout::TileOrigin(2, 0, tile, 0, 0, caps), CPoint(0, tile.cy)) << "no tiles across: one";
    EXPECT_EQ(grid_layout::TileSize({10, 10, 300, 300}), CSize(1, 1));
}

TEST(GridPrinting, ThePrintingZoomFollowsThePrinterAndTheUnitDivisor) {
    EXPECT_EQ(grid_layout::ScaleWhilePrinting(300, 10, 1), 30);
    EXPECT_EQ(grid_layout::ScaleWhilePrinting(300, 10, 4), 120);
    EXPECT_EQ(grid_layout::ScaleWhilePrinting(300, 0, 1), 300) << "a divisor of 0 counts as 1";
    // The paper shows the extent at the print scale whatever the screen's zoom: a view unit at
    // zoom 2 is a thousandth of an inch at 100 %.
    for (int zoom : {1, 2, 4, 8}) {
        const int p = grid_layout::PrintPercent(100, grid_layout::ScaleWhilePrinting(300, 10, zoom), zoom);
        EXPECT_LE(p * zoom, 60) << zoom;
        EXPECT_GT(p * zoom, 60 - zoom) << zoom;
    }
    EXPECT_EQ(grid_layout::PrintPercent(100, 30, 0), 60) << "no zoom counts as 1";
    // The preview of the second layer: the document's scale in percent multiplies the zoom.
    EXPECT_EQ(grid_layout::ScaleInPreviewOfLayer(100.0, 300, 10, 2),
              grid_layout::ScaleWhilePrinting(300, 10, 2));
    EXPECT_EQ(grid_layout::ScaleInPreviewOfLayer(50.0, 300, 10, 2), 30);
    EXPECT_EQ(grid_layout::ScaleInPreviewOfLayer(33.3, 300, 0, 1), 99);
    EXPECT_EQ(grid_layout::PrintPercent(0, 30, 1), 1) << "never nothing";
}

} // namespace
} // namespace wd::test
