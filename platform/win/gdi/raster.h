// Inside the GDI: the pixel code. Shapes become lists of spans (rows of pixels, right end
// excluded) in device coordinates; spans are clipped and painted once each with a raster
// operation, so that exclusive-or drawing done twice restores every pixel.
#pragma once

#include "platform/win/types.h"

#include <cstdint>
#include <vector>

namespace wd::gdi {

struct Span {
    int y;
    int x0;
    int x1; // excluded
};

using SpanList = std::vector<Span>;

// Sorts by row and column and merges overlapping or touching spans of a row.
void NormalizeSpans(SpanList& spans);
// a minus b; both normalised, the result normalised.
SpanList SubtractSpans(const SpanList& a, const SpanList& b);

// Pixels of an image surface (0xAARRGGBB words), with device (0, 0) at origin.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int stride = 0; // in words
    int width = 0;
    int height = 0;
    POINT origin{0, 0};
    bool mono = false; // a monochrome bitmap: only black and white are stored
};

// Clip rectangles in device coordinates, banded and inside the target.
struct ClipRects {
    std::vector<RECT> rects;
    RECT box{0, 0, 0, 0};
};

// What fills a pixel: a solid value, or a pattern repeated from the brush origin; pattern pixels
// that are not opaque (the gaps of a transparent hatch) are left alone.
struct PaintSource {
    uint32_t colour = 0;
    bool patterned = false;
    int patternWidth = 0;
    int patternHeight = 0;
    std::vector<uint32_t> pattern;
    std::vector<uint8_t> opaque;
    POINT brushOrigin{0, 0}; // device coordinates
    uint32_t At(int x, int y, bool* paint) const;
};

constexpr uint32_t kOpaque = 0xFF000000u;
uint32_t PixelFromColour(DWORD colour, bool mono);
DWORD ColourFromPixel(uint32_t pixel);

// Paints every pixel of the spans that lies inside the clip with rop2 (R2_*).
void PaintSpans(const PixelTarget& target, const ClipRects& clip, const SpanList& spans,
                const PaintSource& source, int rop2);
// The same for the pixels of column x from row y0 to y1 (excluded): a vertical line without its
// rows as spans.
void PaintColumn(const PixelTarget& target, const ClipRects& clip, int x, int y0, int y1,
                 const PaintSource& source, int rop2);
// The pixels copied and made opaque (a colour blit's rows).
void CopyOpaque(uint32_t* out, const uint32_t* in, int count);
// A ternary raster operation over dest (device coordinates): source holds one pixel per pixel of
// dest (row by row, already in the target's format) or is null when the operation needs none.
void PaintRop3(const PixelTarget& target, const ClipRects& clip, const RECT& dest, const uint32_t* source,
               const PaintSource& pattern, uint8_t rop3);

// ---- Shapes to spans -------------------------------------------------------------------
// Each generator keeps to the rows of limit (the clip box) and cuts its spans a pixel beyond
// limit's sides, so that shapes far larger than the device cost only what shows.

// A cosmetic line from a to b without its last pixel. style is 0 for solid or a dash pattern of
// on/off lengths; phase carries the pattern across the segments of one call. Gap pixels go to gaps
// when it is not null.
void LineSpans(POINT a, POINT b, const std::vector<int>& style, int& phase, SpanList& on, SpanList* gaps,
               const RECT& limit);
// A wide segment with round ends, width in pixels.
void WideSegmentSpans(POINT a, POINT b, int width, SpanList& out, const RECT& limit);
// A disc of the given pen width centred on the pixel p.
void DiscSpans(POINT p, int width, SpanList& out, const RECT& limit);
// Interior of polygons (vertices at pixel centres; right and bottom edges excluded).
void PolygonSpans(const POINT* points, const int* counts, int polygons, bool winding, SpanList& out,
                  const RECT& limit);
// A rectangle with elliptic corners (corner = the corner ellipse's size; the box's size makes an
// ellipse, 0 a plain rectangle), right and bottom excluded: its outline one pixel wide and its
// interior, split so that no pixel is in both.
void RoundRectSpans(const RECT& box, SIZE corner, SpanList* outline, SpanList* interior, const RECT& limit);
// The filled shape only (every pixel of the outline and interior).
void RoundRectFill(const RECT& box, SIZE corner, SpanList& out, const RECT& limit);
// The corner that makes the box's rounded rectangle its ellipse. A box wider or taller than a
// LONG can say gets INT_MAX there, which the shapes above read as the box's whole size.
SIZE EllipseCorner(const RECT& box);

} // namespace wd::gdi
