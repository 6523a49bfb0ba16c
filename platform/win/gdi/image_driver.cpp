// The driver of memory DCs and window surfaces: our own pixel code on Cairo image surfaces;
// Cairo draws only the glyphs.
#include "platform/win/gdi/device_driver.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace wd::gdi {
namespace {

// The Cairo surface behind a DC, or null when it is of another kind or its selected bitmap is not
// found. The pointer is borrowed: the DC or bitmap goes on owning it, and callers here neither
// reference nor destroy it.
cairo_surface_t* SurfaceOf(const DC& dc) {
    if (dc.m_kind == DcKind::Surface)
        return dc.m_surface;
    if (dc.m_kind == DcKind::Memory)
        if (BitmapObject* b = FindBitmap(dc.m_state.bitmap))
            return b->m_surface;
    return nullptr;
}

// Direct pixel access between Cairo's own drawing.
class PixelAccess {
public:
    // Cairo may still hold drawing back; the flush brings it into the pixels before our code reads
    // or writes them. Without it, glyphs drawn earlier could be missing or land later on top.
    explicit PixelAccess(DC& dc) : m_surface(SurfaceOf(dc)), m_target(dc.Target()) {
        if (m_surface)
            cairo_surface_flush(m_surface);
    }
    // Tells Cairo that the pixels changed behind its back, so that it drops whatever it had cached
    // of them. It runs on every way out of a drawing method, early returns included.
    ~PixelAccess() {
        if (m_surface)
            cairo_surface_mark_dirty(m_surface);
    }
    PixelAccess(const PixelAccess&) = delete;
    PixelAccess& operator=(const PixelAccess&) = delete;
    // Both are needed: the surface for the flush and the mark, the pixels for the drawing. Every
    // method tests this before it touches Target().
    bool Ok() const { return m_surface != nullptr && m_target.pixels != nullptr; }
    const PixelTarget& Target() const { return m_target; }

private:
    cairo_surface_t* m_surface;
    PixelTarget m_target;
};

// The angle of a point seen from the centre, counter-clockwise in 0 to 2 pi. Device y grows
// downwards, hence cy - y: a point straight above the centre gives pi / 2.
double AngleOf(double x, double y, double cx, double cy) {
    double a = std::atan2(cy - y, x - cx);
    return a < 0 ? a + 2 * M_PI : a;
}

// Measures the angle onwards from start, wrapped into one turn. With start 3 pi / 2, sweep pi and
// a = pi / 4 the difference is -5 pi / 4, wrapped 3 pi / 4, so the angle is inside. The small
// tolerance keeps the end of the arc in spite of rounding.
bool InSweep(double a, double start, double sweep) {
    double d = a - start;
    while (d < 0)
        d += 2 * M_PI;
    while (d >= 2 * M_PI)
        d -= 2 * M_PI;
    return d <= sweep + 1e-9;
}

// Where the radial towards p meets the ellipse of the box.
// The box's centre in pixel centres, in doubles: its coordinates may add up past the int range.
double CentreOf(LONG from, LONG to) {
    // The far edge is exclusive, hence the -1: a box from 0 to 10 covers pixels 0 to 9 and has its
    // centre at 4.5.
    return (static_cast<double>(from) + to - 1) / 2;
}

// Scales the vector from the centre to p by t so that it ends on the ellipse. For a box of 0 to 11
// both ways, centre and radii are 5; p = (5, -20) gives dy = -25, t = 0.2 and the point (5, 0).
POINT RadialEnd(const RECT& box, POINT p) {
    double cx = CentreOf(box.left, box.right), cy = CentreOf(box.top, box.bottom);
    double rx = (static_cast<double>(box.right) - box.left - 1) / 2,
           ry = (static_cast<double>(box.bottom) - box.top - 1) / 2;
    double dx = p.x - cx, dy = p.y - cy;
    // A point on the centre has no direction; it counts as pointing right, which also keeps the
    // division below from meeting zero.
    if (std::fabs(dx) < 1e-12 && std::fabs(dy) < 1e-12)
        dx = 1;
    // A box one pixel wide or high has a radius of zero. The huge factor stands in for the
    // division and makes t so small that the point stays at the centre on that axis.
    double t = 1 / std::sqrt((rx > 0 ? dx * dx / (rx * rx) : 1e12 * dx * dx) +
                             (ry > 0 ? dy * dy / (ry * ry) : 1e12 * dy * dy));
    return POINT{static_cast<LONG>(std::lround(cx + t * dx)), static_cast<LONG>(std::lround(cy + t * dy))};
}

// The drawing methods share one pattern: open a PixelAccess, give up if it is not Ok, turn the
// shape into spans in device coordinates, and let PaintSpans put them through the clip with a
// colour or brush and a raster operation. CopyPixels, DevRop3 and the columns of PaintSolidLines
// go to the pixels without spans.
class ImageDriver : public DeviceDriver {
public:
    // Paints by R2_COPYPEN whatever mode the DC has set. The answer is worked out from the colour
    // and the target alone, so it is the same when the clip hides the pixel.
    COLORREF SetPixel(DC& dc, int x, int y, COLORREF colour) override {
        PixelAccess access(dc);
        if (!access.Ok())
            return CLR_INVALID;
        POINT p = dc.ToDevice(x, y);
        PaintSource source;
        // The mask drops the top byte of the COLORREF. On a monochrome target the colour turns
        // into one that target can hold, and converting it back below answers that one.
        source.colour = PixelFromColour(colour & 0xFFFFFF, access.Target().mono);
        SpanList spans{Span{static_cast<int>(p.y), static_cast<int>(p.x), static_cast<int>(p.x) + 1}};
        PaintSpans(access.Target(), dc.EffectiveClip(), spans, source, R2_COPYPEN);
        return ColourFromPixel(source.colour);
    }

    // Collects the whole area first and paints it last: painting on the way would change the very
    // colours the search compares. Answers FALSE when the seed itself cannot be filled.
    BOOL FloodFill(DC& dc, int x, int y, COLORREF colour, UINT type) override {
        PixelAccess access(dc);
        if (!access.Ok())
            return FALSE;
        const PixelTarget& t = access.Target();
        const ClipRects& clip = dc.EffectiveClip();
        POINT seed = dc.ToDevice(x, y);
        auto inClip = [&](int px, int py) {
            for (const RECT& r : clip.rects)
                if (px >= r.left && px < r.right && py >= r.top && py < r.bottom)
                    return true;
            return false;
        };
        uint32_t match = PixelFromColour(colour & 0xFFFFFF, t.mono) & 0xFFFFFF;
        // Reads without a bounds test, so fillable asks inClip first and the clip must lie within
        // the pixel store. The origin shifts device coordinates to places in the store, and the
        // mask leaves alpha out of the comparison.
        auto at = [&](int px, int py) {
            return t.pixels[static_cast<ptrdiff_t>(py + t.origin.y) * t.stride + px + t.origin.x] & 0xFFFFFF;
        };
        auto fillable = [&](int px, int py) {
            if (!inClip(px, py))
                return false;
            bool same = at(px, py) == match;
            return type == FLOODFILLSURFACE ? same : !same;
        };
        if (!fillable(seed.x, seed.y))
            return FALSE;
        RECT box = clip.box;
        int w = box.right - box.left, h = box.bottom - box.top;
        // One byte for each pixel of the clip box, not of the surface. The cast makes the product
        // a size_t before it can overflow an int.
        std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
        SpanList spans;
        std::vector<POINT> stack{seed};
        while (!stack.empty()) {
            POINT p = stack.back();
            stack.pop_back();
            auto mark = [&](int px, int py) -> uint8_t& {
                return seen[static_cast<size_t>(py - box.top) * w + px - box.left];
            };
            // Neighbours are pushed without a look at their colour, and one pixel may be pushed
            // several times before its turn; both tests are therefore made when it comes off the
            // stack.
            if (mark(p.x, p.y) || !fillable(p.x, p.y))
                continue;
            // Widens the pixel to the whole run of fillable pixels in its row, so that the stack
            // takes the rows above and below rather than each step sideways.
            int x0 = p.x, x1 = p.x;
            while (x0 - 1 >= box.left && !mark(x0 - 1, p.y) && fillable(x0 - 1, p.y))
                --x0;
            while (x1 + 1 < box.right && !mark(x1 + 1, p.y) && fillable(x1 + 1, p.y))
                ++x1;
            for (int i = x0; i <= x1; ++i) {
                mark(i, p.y) = 1;
                for (int dy : {-1, 1}) {
                    int ny = p.y + dy;
                    // mark indexes the array unchecked, so rows outside the box must be refused
                    // before it is called.
                    if (ny >= box.top && ny < box.bottom && !mark(i, ny))
                        stack.push_back(POINT{i, ny});
                }
            }
            spans.push_back(Span{static_cast<int>(p.y), x0, x1 + 1});
        }
        NormalizeSpans(spans);
        PaintSource brush;
        // A null brush yields no source: nothing is painted, yet the fill counts as done.
        if (dc.BrushSource(dc.m_state.brush, brush))
            PaintSpans(t, clip, spans, brush, dc.m_state.rop2);
        return TRUE;
    }

protected:
    void DevPolyline(DC& dc, const std::vector<POINT>& points, bool closed) override {
        DevicePen pen = PenOf(dc);
        if (pen.null)
            return;
        PixelAccess access(dc);
        if (!access.Ok())
            return;
        // Solid thin lines go segment by segment without gaps; dashed and wide ones take the way
        // through StrokeSpans.
        if (pen.cosmetic && pen.dashes.empty()) {
            PaintSolidLines(dc, access, pen, points, closed);
            return;
        }
        // Only a dashed thin pen fills gaps. In a mode such as R2_XORPEN the strokes of a wide pen
        // have to be merged, or a pixel under two of them would flip back to its old value.
        SpanList on, gaps;
        // A copy paints a pixel alike however often: the strokes of a wide pen need no merging.
        StrokeSpans(pen, points, closed, on, gaps, Limit(dc), dc.m_state.rop2 != R2_COPYPEN);
        PaintPen(dc, access, pen, on, gaps);
    }

    void DevPolygons(DC& dc, const std::vector<POINT>& points, const std::vector<int>& counts) override {
        PixelAccess access(dc);
        if (!access.Ok())
            return;
        PaintSource brush;
        // All rings fill in one call, so that the fill mode can cut holes where they overlap. The
        // fill comes before the outlines, which have to lie on top.
        if (dc.BrushSource(dc.m_state.brush, brush)) {
            SpanList fill;
            PolygonSpans(points.data(), counts.data(), static_cast<int>(counts.size()),
                         dc.m_state.polyFillMode == WINDING, fill, dc.EffectiveClip().box);
            PaintSpans(access.Target(), dc.EffectiveClip(), fill, brush, dc.m_state.rop2);
        }
        DevicePen pen = PenOf(dc);
        if (pen.null)
            return;
        size_t offset = 0;
        for (int n : counts) {
            // Each ring is stroked by itself and closed, from its last point to its first; one
            // stroke over all points would join separate rings with lines.
            std::vector<POINT> ring(points.begin() + offset, points.begin() + offset + n);
            offset += n;
            SpanList on, gaps;
            StrokeSpans(pen, ring, true, on, gaps, Limit(dc));
            PaintPen(dc, access, pen, on, gaps);
        }
    }

    // Kind 0 is a rectangle, kind 1 an ellipse whose corners are derived from its box, and any
    // other kind takes the given corner. Each branch splits the shape into interior and outline,
    // and the interior is painted first.
    void DevShape(DC& dc, int kind, const RECT& box, SIZE corner) override {
        PixelAccess access(dc);
        if (!access.Ok())
            return;
        DevicePen pen = PenOf(dc);
        SpanList outline, interior;
        if (pen.null) {
            // Without a pen the shape loses its right and bottom line.
            RECT inner{box.left, box.top, box.right - 1, box.bottom - 1};
            // The ellipse has to fit the smaller box, so its corner is worked out again.
            SIZE c = kind == 1 ? EllipseCorner(inner) : corner;
            RoundRectFill(inner, c, interior, Limit(dc));
        } else if (pen.cosmetic) {
            RoundRectSpans(box, corner, &outline, &interior, Limit(dc));
            // RoundRectSpans gives the outline as bare pixels, without the order along the edge
            // that dashes need. The interior it found is kept, the outline is drawn again as a
            // path.
            if (!pen.dashes.empty() && kind == 0) {
                // A styled frame is four styled lines.
                outline.clear();
                SpanList gaps;
                std::vector<POINT> ring{{box.left, box.top},
                                        {box.right - 1, box.top},
                                        {box.right - 1, box.bottom - 1},
                                        {box.left, box.bottom - 1}};
                StrokeSpans(pen, ring, true, outline, gaps, Limit(dc));
                FillBrush(dc, access, interior);
                PaintPen(dc, access, pen, outline, gaps);
                return;
            }
        } else {
            // Centres the pen on the one-pixel frame. Width 5 goes 2 out on each side; width 4
            // goes 2 out at left and top and 1 at right and bottom, so the outer box grows by
            // width - 1 in all.
            int grow = pen.width / 2, shrink = (pen.width - 1) / 2;
            // Adds in long long and clamps, as a box near the ends of the int range would
            // otherwise overflow.
            auto at = [](LONG v, long long nMove) {
                return static_cast<LONG>(std::clamp<long long>(v + nMove, INT_MIN, INT_MAX));
            };
            RECT outer{at(box.left, -grow), at(box.top, -grow), at(box.right, shrink),
                       at(box.bottom, shrink)};
            if (pen.insideFrame)
                outer = box;
            // May come out empty or reversed when the pen is thick for the shape: an outer box 6
            // wide with a pen of 4 gives 4 to 2. The interior then stays empty and the outline
            // covers everything.
            RECT inner{at(outer.left, pen.width), at(outer.top, pen.width), at(outer.right, -pen.width),
                       at(outer.bottom, -pen.width)};
            // The corners change by as much as the boxes: for a corner of 20 and a pen of 5 the
            // outer one is 24 and the inner one 14.
            SIZE outerCorner = kind == 1   ? EllipseCorner(outer)
                               : kind == 0 ? SIZE{pen.width, pen.width}
                                           : SIZE{corner.cx + pen.width - 1, corner.cy + pen.width - 1};
            SIZE innerCorner = kind == 1   ? EllipseCorner(inner)
                               : kind == 0 ? SIZE{0, 0}
                                           : SIZE{std::max<LONG>(0, corner.cx - pen.width - 1),
                                                  std::max<LONG>(0, corner.cy - pen.width - 1)};
            SpanList whole;
            RoundRectFill(outer, outerCorner, whole, Limit(dc));
            if (inner.right > inner.left && inner.bottom > inner.top)
                RoundRectFill(inner, innerCorner, interior, Limit(dc));
            NormalizeSpans(whole);
            NormalizeSpans(interior);
            // The outline is what is left between both shapes, so no pixel belongs to outline and
            // interior at once. Both lists are normalized before the subtraction.
            outline = SubtractSpans(whole, interior);
        }
        FillBrush(dc, access, interior);
        if (!pen.null) {
            SpanList none;
            PaintPen(dc, access, pen, outline, none);
        }
    }

    // Kind 0 is an open arc, 1 a pie, 2 a chord. The full ellipse is laid out first, its pixels
    // are kept or dropped by angle, and straight edges are added; only then come the fill and the
    // widening for a thick pen.
    void DevArc(DC& dc, int kind, const RECT& box, POINT start, POINT end) override {
        PixelAccess access(dc);
        if (!access.Ok())
            return;
        DevicePen pen = PenOf(dc);
        double cx = CentreOf(box.left, box.right), cy = CentreOf(box.top, box.bottom);
        double a0 = AngleOf(start.x, start.y, cx, cy), a1 = AngleOf(end.x, end.y, cx, cy);
        double sweep = a1 - a0;
        // Start and end in the same direction mean the whole ellipse, and an end before the start
        // wraps round: from 3 pi / 2 to pi / 2 is -pi, which becomes pi.
        if (sweep <= 1e-12)
            sweep += 2 * M_PI;
        // A wide pen spreads the arc's pixels: take those just outside the clip too.
        RECT limit = Limit(dc);
        int margin = pen.null ? 0 : pen.width;
        RECT grown{limit.left - margin, limit.top - margin, limit.right + margin, limit.bottom + margin};
        SpanList ring, inside;
        RoundRectSpans(box, EllipseCorner(box), &ring, &inside, grown);
        // Tests pixel by pixel and emits spans one pixel wide, which NormalizeSpans then puts in
        // order.
        auto filter = [&](const SpanList& in, auto keep) {
            SpanList out;
            for (const Span& s : in)
                for (int x = s.x0; x < s.x1; ++x)
                    if (keep(x, s.y))
                        out.push_back(Span{s.y, x, x + 1});
            NormalizeSpans(out);
            return out;
        };
        SpanList outline =
            filter(ring, [&](int x, int y) { return InSweep(AngleOf(x, y, cx, cy), a0, sweep); });
        POINT ps = RadialEnd(box, start), pe = RadialEnd(box, end);
        POINT centre{static_cast<LONG>(std::lround(cx)), static_cast<LONG>(std::lround(cy))};
        // An empty dash list draws a solid line.
        std::vector<int> solid;
        int phase = 0;
        auto line = [&](POINT a, POINT b) {
            LineSpans(a, b, solid, phase, outline, nullptr, grown);
            // LineSpans leaves out the end pixel, which would open a hole where the edge meets the
            // arc.
            outline.push_back(Span{static_cast<int>(b.y), static_cast<int>(b.x), static_cast<int>(b.x) + 1});
        };
        if (kind == 1) {
            line(centre, ps);
            line(centre, pe);
        } else if (kind == 2) {
            line(ps, pe);
        }
        // The straight edges share pixels with the arc and, in a pie, with each other at the
        // centre. Unmerged, those would take the pen's operation more than once.
        NormalizeSpans(outline);
        if (kind != 0) {
            PaintSource brush;
            if (dc.BrushSource(dc.m_state.brush, brush)) {
                // Chord: the side of the line from start to end that the arc lies on.
                double ex = pe.x - ps.x, ey = -(pe.y - ps.y);
                SpanList fill = filter(inside, [&](int x, int y) {
                    if (kind == 1)
                        return InSweep(AngleOf(x, y, cx, cy), a0, sweep);
                    double qx = x - ps.x, qy = -(y - ps.y);
                    return ex * qy - ey * qx <= 0;
                });
                // Takes the thin outline out of the fill, so that brush and pen do not both act on
                // its pixels.
                fill = SubtractSpans(fill, outline);
                PaintSpans(access.Target(), dc.EffectiveClip(), fill, brush, dc.m_state.rop2);
            }
        }
        if (pen.null)
            return;
        if (!pen.cosmetic) {
            // Widens the outline by setting a disc of the pen's width on each pixel. The discs
            // overlap heavily, hence the merge; the plain clip box is enough here, as these are
            // the final pixels.
            SpanList wide;
            for (const Span& s : outline)
                for (int x = s.x0; x < s.x1; ++x)
                    DiscSpans(POINT{x, s.y}, pen.width, wide, Limit(dc));
            NormalizeSpans(wide);
            outline.swap(wide);
        }
        SpanList none;
        PaintPen(dc, access, pen, outline, none);
    }

    void DevRop3(DC& dc, const RECT& dest, const uint32_t* source, uint8_t rop3) override {
        PixelAccess access(dc);
        if (!access.Ok())
            return;
        PaintSource pattern;
        // The high nibble of the truth table holds the results with the pattern set, the low one
        // those with it clear. Equal halves mean the pattern has no effect: 0xCC (SRCCOPY) ignores
        // it, 0xF0 (PATCOPY) needs it.
        bool usesPattern = ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F);
        if (usesPattern && !dc.BrushSource(dc.m_state.brush, pattern)) {
            // A null brush paints as black where the operation asks for it.
            pattern = PaintSource{};
            pattern.colour = kOpaque;
        }
        PaintRop3(access.Target(), dc.EffectiveClip(), dest, source, pattern, rop3);
    }

    // The short way for plain copies. False means that nothing was written and the caller has to
    // take the general path.
    bool CopyPixels(DC& dc, const RECT& dest, DC& source, POINT from) override {
        const PixelTarget in = source.Target();
        const PixelTarget out = dc.Target();
        const int width = dest.right - dest.left, height = dest.bottom - dest.top;
        // Colour to colour between two pixel stores, the source wholly inside its own; any other
        // blit takes the general path (conversions, white outside the source, overlap).
        if (in.pixels == nullptr || out.pixels == nullptr || in.pixels == out.pixels || in.mono || out.mono ||
            from.x + in.origin.x < 0 || from.y + in.origin.y < 0 ||
            static_cast<long long>(from.x) + in.origin.x + width > in.width ||
            static_cast<long long>(from.y) + in.origin.y + height > in.height)
            return false;
        // The source gets its own flush, since PixelAccess covers only the destination; glyphs
        // still pending in the source would be missing from the copy.
        if (cairo_surface_t* surface = SurfaceOf(source))
            cairo_surface_flush(surface);
        PixelAccess access(dc);
        if (!access.Ok())
            return false;
        const PixelTarget& t = access.Target();
        for (const RECT& r : dc.EffectiveClip().rects) {
            const int top = std::max(r.top, dest.top), bottom = std::min(r.bottom, dest.bottom);
            // Where the clip cuts the left edge, the source moves along: with dest.left 10, a clip
            // from 15 and from.x 3, reading starts at 3 + 5 = 8. The rows move in the same way.
            const int left = std::max(r.left, dest.left), right = std::min(r.right, dest.right);
            for (int y = top; left < right && y < bottom; ++y)
                CopyOpaque(t.pixels + static_cast<ptrdiff_t>(y + t.origin.y) * t.stride + t.origin.x + left,
                           in.pixels +
                               static_cast<ptrdiff_t>(from.y + y - dest.top + in.origin.y) * in.stride +
                               in.origin.x + from.x + (left - dest.left),
                           right - left);
        }
        return true;
    }

    // Fills with a plain colour by R2_COPYPEN; neither the brush nor the raster mode of the DC
    // plays a part.
    void DevFillSolid(DC& dc, const RECT& rect, DWORD colour) override {
        PixelAccess access(dc);
        if (!access.Ok())
            return;
        PaintSource source;
        source.colour = PixelFromColour(colour, access.Target().mono);
        RECT box = dc.EffectiveClip().box;
        SpanList spans;
        // Cuts the rectangle to the clip box first, so that a huge one makes only as many spans as
        // there are visible rows.
        for (int y = std::max(rect.top, box.top); y < std::min(rect.bottom, box.bottom); ++y)
            spans.push_back(Span{y, static_cast<int>(std::max(rect.left, box.left)),
                                 static_cast<int>(std::min(rect.right, box.right))});
        PaintSpans(access.Target(), dc.EffectiveClip(), spans, source, R2_COPYPEN);
    }

    // Answers a context that works in device coordinates within the clip, or null when there is no
    // surface or nothing is visible. A context that is not null has to go back through EndCairo.
    cairo_t* BeginCairo(DC& dc) override {
        cairo_surface_t* surface = SurfaceOf(dc);
        if (surface == nullptr)
            return nullptr;
        const ClipRects& clip = dc.EffectiveClip();
        if (clip.rects.empty())
            return nullptr;
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, dc.Target().origin.x, dc.Target().origin.y);
        // All rectangles join one path before the single cairo_clip, which admits their union.
        // Clipping once per rectangle would leave their intersection.
        for (const RECT& r : clip.rects)
            cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        return cr;
    }

    void EndCairo(DC&, cairo_t* cr) override { cairo_destroy(cr); }

private:
    // Just the bounding box of the clip, to keep span lists short; the exact clipping is left to
    // PaintSpans.
    static RECT Limit(DC& dc) { return dc.EffectiveClip().box; }

    static void StrokeSpans(const DevicePen& pen, const std::vector<POINT>& points, bool closed, SpanList& on,
                            SpanList& gaps, const RECT& limit, bool bMerge = true) {
        size_t n = points.size();
        // A closed line has one segment more, from the last point to the first, which the modulo
        // below provides. An open one needs at least one point, because n - 1 is unsigned.
        size_t segments = closed ? n : n - 1;
        if (pen.cosmetic) {
            // One phase serves all segments, so the dashes run on round the corners instead of
            // starting afresh at each point.
            int phase = 0;
            for (size_t i = 0; i < segments; ++i)
                LineSpans(points[i], points[(i + 1) % n], pen.dashes, phase, on, &gaps, limit);
            return;
        }
        for (size_t i = 0; i < segments; ++i)
            WideSegmentSpans(points[i], points[(i + 1) % n], pen.width, on, limit);
        if (bMerge)
            NormalizeSpans(on);
    }

    // A solid one-pixel polyline: each segment paints its own pixels (where segments cross, a pixel
    // takes the operation once per segment), vertical ones straight down their column, which
    // frames and grids are full of.
    void PaintSolidLines(DC& dc, PixelAccess& access, const DevicePen& pen, const std::vector<POINT>& points,
                         bool closed) {
        const size_t n = points.size();
        const size_t segments = closed ? n : n - 1;
        const ClipRects& clip = dc.EffectiveClip();
        const RECT& limit = clip.box;
        PaintSource source;
        source.colour = PixelFromColour(pen.colour, access.Target().mono);
        SpanList on;
        int phase = 0;
        for (size_t i = 0; i < segments; ++i) {
            const POINT a = points[i], b = points[(i + 1) % n];
            // Sloping and level segments, and those of no length, gather in one list. It stays
            // unmerged, so a crossing takes the operation once per segment.
            if (a.x != b.x || a.y == b.y) {
                LineSpans(a, b, pen.dashes, phase, on, nullptr, limit);
                continue;
            }
            // The rows from a towards b, b's own excluded.
            long long top = a.y < b.y ? a.y : static_cast<long long>(b.y) + 1;
            // From y 10 up to y 4 this gives rows 5 to 10, from y 2 down to y 6 rows 2 to 5. The
            // sums are in long long because the +1 could overflow at the end of the int range.
            long long bottom = a.y < b.y ? b.y : static_cast<long long>(a.y) + 1;
            top = std::max<long long>(top, limit.top);
            bottom = std::min<long long>(bottom, limit.bottom);
            if (top < bottom)
                PaintColumn(access.Target(), clip, static_cast<int>(a.x), static_cast<int>(top),
                            static_cast<int>(bottom), source, dc.m_state.rop2);
        }
        // Painting these after the columns changes nothing: every hit applies the same operation
        // with the same colour, in whatever order.
        PaintSpans(access.Target(), clip, on, source, dc.m_state.rop2);
    }

    void PaintPen(DC& dc, PixelAccess& access, const DevicePen& pen, const SpanList& on,
                  const SpanList& gaps) {
        PaintSource source;
        source.colour = PixelFromColour(pen.colour, access.Target().mono);
        PaintSpans(access.Target(), dc.EffectiveClip(), on, source, dc.m_state.rop2);
        // In OPAQUE mode the gaps of a dashed line take the background colour, by the same raster
        // operation as the dashes; in TRANSPARENT mode what lies beneath shows through.
        if (!gaps.empty() && dc.m_state.bkMode == OPAQUE) {
            source.colour = PixelFromColour(dc.m_state.bkColour, access.Target().mono);
            PaintSpans(access.Target(), dc.EffectiveClip(), gaps, source, dc.m_state.rop2);
        }
    }

    void FillBrush(DC& dc, PixelAccess& access, const SpanList& spans) {
        PaintSource brush;
        // With a null brush there is no source, and the interior stays as it was.
        if (dc.BrushSource(dc.m_state.brush, brush))
            PaintSpans(access.Target(), dc.EffectiveClip(), spans, brush, dc.m_state.rop2);
    }
};

} // namespace

// The class adds no fields of its own; what its methods need comes in with the DC on each call.
std::unique_ptr<GdiDriver> MakeImageDriver() {
    return std::make_unique<ImageDriver>();
}

} // namespace wd::gdi
