/*
 * Arithmetic for a row-major grid of square cells. ShapeFor fixes the rows and columns for a
 * count, and the key and index functions answer with an index into that order or -1. CellRect,
 * FitZoom and CentreOffset place a picture in its cell. The printing functions form a chain: page
 * size, then scale, then tiles, then the origin of each page.
 */
#include "documents/design_type/grid_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace grid_layout {
namespace {

int64_t Divisor(int64_t n) {
    return n != 0 ? n : 1;
}

int Clamp32(int64_t n) {
    return static_cast<int>(std::clamp<int64_t>(n, INT_MIN, INT_MAX));
}

// The row-major index of (row, column), or -1 when no cell stands there.
int IndexAt(int nRow, int nColumn, const CGridShape& shape, int nCount) {
    if (nRow < 0 || nColumn < 0 || nRow >= shape.nRows || nColumn >= shape.nColumns)
        return -1;
    // The last row may be partly filled, so a place inside the shape can still have no cell: with
    // 7 cells in 2 rows of 4, row 1 column 3 is index 7 and gives -1.
    const int64_t index = int64_t{nRow} * shape.nColumns + nColumn;
    return index < nCount ? static_cast<int>(index) : -1;
}

} // namespace

CGridShape ShapeFor(int nCount) {
    CGridShape shape;
    if (nCount <= 0)
        return shape;
    int rows = static_cast<int>(std::sqrt(static_cast<double>(nCount)));
    // The floating root can be one off for large counts.
    while (int64_t{rows} * rows > nCount)
        --rows;
    while (int64_t{rows + 1} * (rows + 1) <= nCount)
        ++rows;
    shape.nRows = rows;
    // Rounds nCount / rows up. The numerator is never negative, because rows * rows <= nCount. For
    // 7, rows is 2, and 2 + (-2 + 7 - 1) / 2 = 4 columns.
    shape.nColumns = static_cast<int>(rows + ((int64_t{1} - rows) * rows + nCount - 1) / rows);
    return shape;
}

int GridUnitFor(int nScreenWidth) {
    return nScreenWidth / 5;
}

CRect CellRect(int nRow, int nColumn, int nScale, int g) {
    const int size = nScale * g;
    const int gap = GapOf(g);
    // The gap stays the same at every zoom; only the cell grows. With g = 384 the gap is 96, so
    // column 1 starts at 576 at zoom 1 and at 960 at zoom 2.
    const int left = nColumn * size + (nColumn + 1) * gap;
    const int top = nRow * size + (nRow + 1) * gap;
    return CRect(left, top, left + size, top + size);
}

CPoint CellCentre(const CRect& rect) {
    const int size = rect.right - rect.left;
    return CPoint(rect.left + (size >> 1), rect.top + ((rect.bottom - rect.top) >> 1));
}

int CellsInRow(int nRow, const CGridShape& shape, int nCount) {
    if (nRow == shape.nRows - 1)
        return nCount + (1 - shape.nRows) * shape.nColumns;
    return shape.nColumns;
}

int KeyTarget(Key key, int k, int nIndex, const CGridShape& shape, int nCount) {
    if (nCount <= 0 || shape.nColumns <= 0 || nIndex < 0 || nIndex >= nCount)
        return -1;
    const int row = nIndex / shape.nColumns;
    const int column = nIndex % shape.nColumns;
    const int lastRow = shape.nRows - 1;
    const int inRow = CellsInRow(row, shape, nCount);
    const int lastRowCells = CellsInRow(lastRow, shape, nCount);
    switch (key) {
    case Key::Tab:
        return static_cast<int>((static_cast<unsigned>(nIndex) + static_cast<unsigned>(k)) %
                                static_cast<unsigned>(nCount));
    case Key::BackTab: {
        int target = nIndex - k;
        if (target < 0)
            target = (nCount + nIndex - k) % nCount;
        return target >= 0 ? target : -1;
    }
    case Key::End:
        return nCount - 1;
    case Key::Home:
        return 0;
    case Key::Left: {
        int c = column - k;
        // One row width is added before the remainder, so column 0 of 4 with k = 1 wraps to 3. A
        // repeat count that reaches further back leaves c negative, and IndexAt answers -1.
        if (c < 0)
            c = (column - k + inRow) % inRow;
        return IndexAt(row, c, shape, nCount);
    }
    case Key::Right:
        return IndexAt(row,
                       static_cast<int>((static_cast<unsigned>(column) + static_cast<unsigned>(k)) %
                                        static_cast<unsigned>(inRow)),
                       shape, nCount);
    case Key::Up: {
        int r = row - k;
        if (r < 0) {
            r = (row - k + shape.nRows) % shape.nRows;
            // The wrap can land beyond the end of a short last row; the row above it is full. With
            // 7 cells, Up from index 3 comes back to index 3.
            if (r == lastRow && column >= lastRowCells)
                r = shape.nRows - 2;
        }
        return IndexAt(r, column, shape, nCount);
    }
    case Key::Down: {
        int r = static_cast<int>((static_cast<unsigned>(row) + static_cast<unsigned>(k)) %
                                 static_cast<unsigned>(shape.nRows));
        // Past the end of a short last row there is no cell, so the move goes on to the top row.
        if (r == lastRow && column >= lastRowCells)
            r = 0;
        return IndexAt(r, column, shape, nCount);
    }
    }
    return -1;
}

int NextIndex(int nIndex, int nCount) {
    return nCount > 0 ? (nIndex + 1) % nCount : -1;
}

int PreviousIndex(int nIndex, int nCount) {
    if (nCount <= 0)
        return -1;
    const int target = nIndex - 1;
    return target >= 0 ? target : (nCount + nIndex - 1) % nCount;
}

int FitZoom(int w, int h, int g) {
    // Unsigned, as the picture's extent is: a box of no width or height divides by one.
    const auto limit = static_cast<unsigned>(kFitPercent) * static_cast<unsigned>(std::max(g, 0));
    // With g = 384 the limit is 32640, so a picture 400 wide and 200 high gives 81 and 163, and 81
    // wins.
    const unsigned zx = limit / static_cast<unsigned>(w != 0 ? w : 1);
    const unsigned zy = limit / static_cast<unsigned>(h != 0 ? h : 1);
    return static_cast<int>(std::min({zx, zy, 100u}));
}

CPoint CentreOffset(const CRect& box, const CRect& cell) {
    const int size = cell.right - cell.left;
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    // Cells are square, so one size serves both axes. The box's own origin is subtracted because
    // it need not be zero.
    return CPoint(cell.left + (size >> 1) - (w >> 1) - box.left, cell.top + (size >> 1) - (h >> 1) - box.top);
}

// ---- Printing ----

CSize PageHundredths(const CPrinterCaps& caps) {
    return CSize(Clamp32((int64_t{caps.nHorzRes} + 1) / Divisor(caps.nDpiX) * 100),
                 Clamp32((int64_t{caps.nVertRes} + 1) / Divisor(caps.nDpiY) * 100));
}

int PrintScale(int nMode, double dPercent, CSize page, CPoint extent) {
    switch (nMode) {
    case 0:
        return Clamp32(
            std::min(int64_t{page.cx} * 100 / Divisor(extent.x), int64_t{page.cy} * 100 / Divisor(extent.y)));
    case 2:
        return Clamp32(static_cast<int64_t>(std::clamp(dPercent, 0.0, 1e9)));
    default:
        return 100;
    }
}

CSize PageTiles(int nScale, CPoint extent, CSize page) {
    // Pages beyond this make no print job anyone means; the count stays within the print
    // dialog's range.
    constexpr int64_t kMostPages = 0x7fff;
    const int64_t across = int64_t{nScale} * extent.x / 100 / Divisor(page.cx) + 1;
    const int64_t down = int64_t{nScale} * extent.y / 100 / Divisor(page.cy) + 1;
    return CSize(static_cast<int>(std::clamp<int64_t>(across, 1, kMostPages)),
                 static_cast<int>(std::clamp<int64_t>(down, 1, kMostPages)));
}

CSize TileSize(const CPrinterCaps& caps) {
    // TileOrigin steps by this, which is less than the printable area, so neighbouring pages
    // repeat an eighth-inch strip.
    return CSize(std::max(caps.nHorzRes - caps.nDpiX / 8, 1), std::max(caps.nVertRes - caps.nDpiY / 8, 1));
}

CPoint TileOrigin(int nPage, int nAcross, CSize tile, double dMarginX, double dMarginY,
                  const CPrinterCaps& caps) {
    const int64_t n = std::max(nPage, 1) - 1;
    const int64_t across = Divisor(std::max(nAcross, 1));
    // A margin lowers the origin, which moves the picture right and down once OnPrint negates it.
    const int64_t x = n % across * tile.cx - static_cast<int64_t>(dMarginX * caps.nDpiX);
    const int64_t y = n / across * tile.cy - static_cast<int64_t>(dMarginY * caps.nDpiY);
    return CPoint(Clamp32(x), Clamp32(y));
}

int ScaleWhilePrinting(int nDpiX, int nUnitDivisor, int nSavedScale) {
    const int64_t factor = int64_t{nDpiX} * 100 / Divisor(nUnitDivisor);
    return Clamp32(factor * nSavedScale / 100);
}

int ScaleInPreviewOfLayer(double dDocScale, int nDpiX, int nUnitDivisor, int nSavedScale) {
    const double factor = static_cast<double>(int64_t{nDpiX} * 100 / Divisor(nUnitDivisor)) / 10000.0;
    return Clamp32(static_cast<int64_t>(std::clamp(dDocScale * nSavedScale * factor, -1e9, 1e9)));
}

int PrintPercent(int nPrintScale, int nScaleWhilePrinting, int nSavedScale) {
    const int64_t s = Divisor(nSavedScale);
    // Dividing by the zoom twice cancels it: nScaleWhilePrinting holds it once and the cell
    // rectangles hold it again. At 600 dpi, divisor 10 and print scale 100, zoom 1 gives 120 and
    // zoom 2 gives 60, for cells twice as large.
    const int64_t p = 2 * int64_t{nPrintScale} * nScaleWhilePrinting / Divisor(100 * s * s);
    return static_cast<int>(std::clamp<int64_t>(p, 1, INT_MAX));
}

} // namespace grid_layout
