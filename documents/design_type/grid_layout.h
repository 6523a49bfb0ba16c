// The arithmetic of the parts grid: how many rows and columns a symbol's parts take, where each
// cell lies at a zoom, which cell a key moves to, how a part's picture is fitted into its cell,
// and how a printed grid is scaled and cut into pages. Kept apart from the view so that every
// rule can be checked without a window. A divisor of zero counts as one throughout.
#pragma once

#include "platform/afx/core/geometry.h"

#include <cstdint>

namespace grid_layout {

// The largest zoom of the grid (cells of 8 grid units).
constexpr int kMaxScale = 8;
// A part's picture takes at most this percentage of a cell's side (at zoom 1).
constexpr int kFitPercent = 85;

struct CGridShape {
    int nRows = 0;
    int nColumns = 0; // cells in every row but possibly the last
};

// Square-ish: rows = the integer square root of n, columns = n / rows rounded up. None for n <= 0.
CGridShape ShapeFor(int nCount);

// The grid unit: a fifth of the screen's width.
int GridUnitFor(int nScreenWidth);
inline int GapOf(int g) {
    return g / 4;
}

// The square of the cell at (row, column) for zoom s and grid unit g.
CRect CellRect(int nRow, int nColumn, int nScale, int g);
CPoint CellCentre(const CRect& rect);

// The number of cells in a row: columns, or in the last row what is left.
int CellsInRow(int nRow, const CGridShape& shape, int nCount);

// Where a key moves the current cell. nIndex is the current cell's index (row-major), k the
// key's repeat count. The answer is the index of the cell at the computed place, or -1 when no
// cell is there (nothing changes) or the key is not one of the grid's.
enum class Key { Tab, BackTab, End, Home, Left, Right, Up, Down };
int KeyTarget(Key key, int k, int nIndex, const CGridShape& shape, int nCount);

// The next and previous cell commands.
int NextIndex(int nIndex, int nCount);
int PreviousIndex(int nIndex, int nCount);

// The percentage that fits a picture of w by h into a cell (85 grid units), at most 100.
int FitZoom(int w, int h, int g);
// The offset that centres a picture's box R in the cell.
CPoint CentreOffset(const CRect& box, const CRect& cell);

// ---- Printing ----

struct CPrinterCaps {
    int nHorzRes = 0;
    int nVertRes = 0;
    int nDpiX = 0;
    int nDpiY = 0;
};

// The page in hundredths of an inch, whole inches only: ((HORZRES + 1) / LOGPIXELSX) x 100.
CSize PageHundredths(const CPrinterCaps& caps);
// The print scale of the dialog's scaling mode: 0 fits the extent to the page, 2 takes the
// dialog's percent, every other mode prints at 100.
int PrintScale(int nMode, double dPercent, CSize page, CPoint extent);
// The pages that the extent covers at the scale: across and down.
CSize PageTiles(int nScale, CPoint extent, CSize page);
// The printer pixels of one tile: the printable area less an eighth of an inch.
CSize TileSize(const CPrinterCaps& caps);
// The device origin of page nPage (from 1), the margins (inches) shifting it.
CPoint TileOrigin(int nPage, int nAcross, CSize tile, double dMarginX, double dMarginY,
                  const CPrinterCaps& caps);
// The grid's zoom while printing: LOGPIXELSX x 100 / the unit divisor (truncated) x the zoom / 100.
int ScaleWhilePrinting(int nDpiX, int nUnitDivisor, int nSavedScale);
// The same in the print preview while the document's second layer is active: the document's
// scale (percent) multiplies it, truncated.
int ScaleInPreviewOfLayer(double dDocScale, int nDpiX, int nUnitDivisor, int nSavedScale);
// The percentage at which the cells and their pictures print. The print extent is the grid at
// zoom 2 (the view's total size), so the paper shows the grid at that size whatever the screen's
// zoom: the printing zoom carries the printer's pixels per view unit.
int PrintPercent(int nPrintScale, int nScaleWhilePrinting, int nSavedScale);

} // namespace grid_layout
