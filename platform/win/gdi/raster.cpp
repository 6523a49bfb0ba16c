#include "platform/win/gdi/raster.h"

#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace wd::gdi {

// ---- Spans -----------------------------------------------------------------------------

namespace {

bool SpanBefore(const Span& a, const Span& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
}

// Sorts by row and column. Shapes give a few spans a row over a band of rows, so the rows are
// counted into place and each row's few spans sorted on their own; spans scattered over far more
// rows than there are spans take the general sort.
void SortSpans(SpanList& spans) {
    const auto [lowest, highest] = std::minmax_element(
        spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.y < b.y; });
    const long long rows = static_cast<long long>(highest->y) - lowest->y + 1;
    if (rows > 4 * static_cast<long long>(spans.size()) + 64) {
        std::sort(spans.begin(), spans.end(), SpanBefore);
        return;
    }
    const int top = lowest->y;
    std::vector<int> start(static_cast<size_t>(rows) + 1, 0);
    for (const Span& s : spans)
        ++start[static_cast<size_t>(s.y - top) + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    SpanList sorted(spans.size());
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const Span& s : spans)
        sorted[static_cast<size_t>(next[static_cast<size_t>(s.y - top)]++)] = s;
    for (size_t row = 0; row + 1 < start.size(); ++row) {
        auto first = sorted.begin() + start[row], last = sorted.begin() + start[row + 1];
        if (last - first > 1)
            std::sort(first, last, SpanBefore);
    }
    spans.swap(sorted);
}

} // namespace

void NormalizeSpans(SpanList& spans) {
    if (spans.empty())
        return;
    SortSpans(spans);
    size_t out = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        if (s.x1 <= s.x0)
            continue;
        if (out > 0 && spans[out - 1].y == s.y && spans[out - 1].x1 >= s.x0)
            spans[out - 1].x1 = std::max(spans[out - 1].x1, s.x1);
        else
            spans[out++] = s;
    }
    spans.resize(out);
}

SpanList SubtractSpans(const SpanList& a, const SpanList& b) {
    SpanList result;
    size_t j = 0;
    for (const Span& s : a) {
        while (j < b.size() && (b[j].y < s.y || (b[j].y == s.y && b[j].x1 <= s.x0)))
            ++j;
        int x = s.x0;
        for (size_t k = j; k < b.size() && b[k].y == s.y && b[k].x0 < s.x1; ++k) {
            if (b[k].x0 > x)
                result.push_back(Span{s.y, x, b[k].x0});
            x = std::max(x, b[k].x1);
        }
        if (x < s.x1)
            result.push_back(Span{s.y, x, s.x1});
    }
    return result;
}

// ---- Colours and raster operations -----------------------------------------------------

uint32_t PixelFromColour(DWORD colour, bool mono) {
    uint32_t r = colour & 0xff, g = (colour >> 8) & 0xff, b = (colour >> 16) & 0xff;
    if (mono) // nearest of black and white by intensity
        return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0xFFFFFFFFu : kOpaque;
    return kOpaque | (r << 16) | (g << 8) | b;
}

DWORD ColourFromPixel(uint32_t pixel) {
    return ((pixel >> 16) & 0xff) | (pixel & 0xff00) | ((pixel & 0xff) << 16);
}

uint32_t PaintSource::At(int x, int y, bool* paint) const {
    if (!patterned) {
        *paint = true;
        return colour;
    }
    int px = (x - brushOrigin.x) % patternWidth;
    int py = (y - brushOrigin.y) % patternHeight;
    if (px < 0)
        px += patternWidth;
    if (py < 0)
        py += patternHeight;
    size_t i = static_cast<size_t>(py) * patternWidth + px;
    *paint = opaque.empty() || opaque[i] != 0;
    return pattern[i];
}

namespace {

// The binary raster operation r (R2_*) as a truth table over pen P and destination D:
// bit 2p+d of r-1 is the result for those inputs.
inline uint32_t Rop2(int rop2, uint32_t p, uint32_t d) {
    uint32_t table = static_cast<uint32_t>(rop2 - 1);
    uint32_t r = 0;
    if (table & 8)
        r |= p & d;
    if (table & 4)
        r |= p & ~d;
    if (table & 2)
        r |= ~p & d;
    if (table & 1)
        r |= ~p & ~d;
    return (r & 0x00FFFFFFu) | kOpaque;
}

// The ternary raster operation (the middle byte of a ROP code) over pattern P, source S and
// destination D: bit 4p+2s+d is the result.
inline uint32_t Rop3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(rop & (1u << i)))
            continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return (r & 0x00FFFFFFu) | kOpaque;
}

// With a solid pattern a ternary operation is a function of source and destination alone, bit by
// bit: mask[sd] holds the result bits for source bit s and destination bit d (sd = 2s + d), taken
// from the operation's minterm with the pattern bit set where the pattern has it, and clear where
// it has not.
struct SolidRop3 {
    uint32_t mask[4];
};

inline SolidRop3 SolidRop3For(uint8_t rop, uint32_t p) {
    SolidRop3 r{};
    for (int sd = 0; sd < 4; ++sd)
        r.mask[sd] = ((rop >> (4 | sd)) & 1u ? p : 0u) | ((rop >> sd) & 1u ? ~p : 0u);
    return r;
}

inline uint32_t Apply(const SolidRop3& r, uint32_t s, uint32_t d) {
    const uint32_t v =
        (~s & ~d & r.mask[0]) | (~s & d & r.mask[1]) | (s & ~d & r.mask[2]) | (s & d & r.mask[3]);
    return (v & 0x00FFFFFFu) | kOpaque;
}

inline uint32_t MonoFix(uint32_t v, bool mono) {
    if (!mono)
        return v;
    return (v & 0x00FFFFFFu) == 0 ? kOpaque : 0xFFFFFFFFu;
}

void PaintRun(const PixelTarget& t, int y, int x0, int x1, const PaintSource& src, int rop2) {
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y + t.origin.y) * t.stride + t.origin.x;
    if (!src.patterned) {
        uint32_t p = src.colour;
        switch (rop2) {
        case R2_COPYPEN:
            std::fill(row + x0, row + x1, p);
            return;
        default:
            for (int x = x0; x < x1; ++x)
                row[x] = MonoFix(Rop2(rop2, p, row[x]), t.mono);
            return;
        }
    }
    for (int x = x0; x < x1; ++x) {
        bool paint;
        uint32_t p = src.At(x, y, &paint);
        if (paint)
            row[x] = rop2 == R2_COPYPEN ? p : MonoFix(Rop2(rop2, p, row[x]), t.mono);
    }
}

} // namespace

void PaintSpans(const PixelTarget& target, const ClipRects& clip, const SpanList& spans,
                const PaintSource& source, int rop2) {
    if (rop2 == R2_NOP || clip.rects.empty())
        return;
    const RECT& box = clip.box;
    bool simple = clip.rects.size() == 1;
    for (const Span& s : spans) {
        if (s.y < box.top || s.y >= box.bottom)
            continue;
        if (simple) {
            int x0 = std::max(s.x0, static_cast<int>(box.left));
            int x1 = std::min(s.x1, static_cast<int>(box.right));
            if (x0 < x1)
                PaintRun(target, s.y, x0, x1, source, rop2);
            continue;
        }
        for (const RECT& r : clip.rects) {
            if (r.top > s.y)
                break;
            if (s.y >= r.bottom)
                continue;
            int x0 = std::max(s.x0, static_cast<int>(r.left));
            int x1 = std::min(s.x1, static_cast<int>(r.right));
            if (x0 < x1)
                PaintRun(target, s.y, x0, x1, source, rop2);
        }
    }
}

void PaintColumn(const PixelTarget& target, const ClipRects& clip, int x, int y0, int y1,
                 const PaintSource& source, int rop2) {
    if (rop2 == R2_NOP || x < clip.box.left || x >= clip.box.right)
        return;
    for (const RECT& r : clip.rects) {
        if (r.top >= y1)
            break;
        if (x < r.left || x >= r.right)
            continue;
        const int top = std::max(y0, static_cast<int>(r.top)),
                  bottom = std::min(y1, static_cast<int>(r.bottom));
        if (!source.patterned && rop2 == R2_COPYPEN) {
            uint32_t* pixel = target.pixels + static_cast<ptrdiff_t>(top + target.origin.y) * target.stride +
                              target.origin.x + x;
            for (int y = top; y < bottom; ++y, pixel += target.stride)
                *pixel = source.colour;
            continue;
        }
        for (int y = top; y < bottom; ++y)
            PaintRun(target, y, x, x + 1, source, rop2);
    }
}

// Four at a time where the machine can: a blit's rows are most of its cost, and a plain loop of
// this is not vectorized at the build's optimization level.
void CopyOpaque(uint32_t* out, const uint32_t* in, int count) {
    typedef uint32_t Quad __attribute__((vector_size(16)));
    constexpr Quad kOpaqueQuad = {kOpaque, kOpaque, kOpaque, kOpaque};
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Quad quad;
        std::memcpy(&quad, in + x, sizeof quad);
        quad |= kOpaqueQuad;
        std::memcpy(out + x, &quad, sizeof quad);
    }
    for (; x < count; ++x)
        out[x] = in[x] | kOpaque;
}

void PaintRop3(const PixelTarget& t, const ClipRects& clip, const RECT& dest, const uint32_t* source,
               const PaintSource& pattern, uint8_t rop3) {
    int width = dest.right - dest.left;
    const SolidRop3 solid = pattern.patterned ? SolidRop3{} : SolidRop3For(rop3, pattern.colour);
    // Without a source, a solid operation whose result does not depend on the destination (a
    // fill, black, white) writes one value.
    const bool constant = !pattern.patterned && source == nullptr && solid.mask[0] == solid.mask[1];
    const uint32_t fill = MonoFix(Apply(solid, 0, 0), t.mono);
    for (const RECT& r : clip.rects) {
        int top = std::max(r.top, dest.top), bottom = std::min(r.bottom, dest.bottom);
        int left = std::max(r.left, dest.left), right = std::min(r.right, dest.right);
        if (top >= bottom || left >= right)
            continue;
        for (int y = top; y < bottom; ++y) {
            uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y + t.origin.y) * t.stride + t.origin.x;
            const uint32_t* srow = source == nullptr
                                       ? nullptr
                                       : source + static_cast<ptrdiff_t>(y - dest.top) * width - dest.left;
            if (rop3 == 0xCC && srow != nullptr) {
                std::copy(srow + left, srow + right, row + left);
                continue;
            }
            if (constant) {
                std::fill(row + left, row + right, fill);
                continue;
            }
            if (!pattern.patterned) {
                for (int x = left; x < right; ++x)
                    row[x] = MonoFix(Apply(solid, srow == nullptr ? 0 : srow[x], row[x]), t.mono);
                continue;
            }
            for (int x = left; x < right; ++x) {
                bool paint = true;
                uint32_t p = pattern.At(x, y, &paint);
                if (!paint)
                    continue; // a gap of a transparent hatch
                uint32_t s = srow == nullptr ? 0 : srow[x];
                row[x] = MonoFix(Rop3(rop3, p, s, row[x]), t.mono);
            }
        }
    }
}

// ---- Lines -----------------------------------------------------------------------------

namespace {

// Products of two 32-bit device distances need more than 64 bits with their doubling.
using Wide = __int128;

inline long long FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<long long>(q);
}

inline long long CeilDiv(Wide a, Wide b) {
    return -FloorDiv(-a, b);
}

void AddPixel(SpanList& list, int x, int y) {
    if (!list.empty()) {
        Span& last = list.back();
        if (last.y == y && last.x1 == x) {
            ++last.x1;
            return;
        }
        if (last.y == y && last.x0 == x + 1) {
            --last.x0;
            return;
        }
    }
    list.push_back(Span{y, x, x + 1});
}

} // namespace

void LineSpans(POINT a, POINT b, const std::vector<int>& style, int& phase, SpanList& on, SpanList* gaps,
               const RECT& limit) {
    long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return;
    long long period = 0;
    for (int v : style)
        period += v;
    long long startPhase = phase;
    if (period > 0) // the pattern goes on where this segment ends
        phase = static_cast<int>((startPhase + steps) % period);
    // Only the steps whose pixel can fall inside limit, with a pixel to spare.
    double lo = 0, hi = static_cast<double>(steps - 1);
    auto keep = [&](long long base, long long delta, long long from, long long to) {
        if (delta == 0) {
            if (base < from || base > to)
                hi = -1;
            return;
        }
        double i0 = static_cast<double>(from - base) * steps / delta;
        double i1 = static_cast<double>(to - base) * steps / delta;
        lo = std::max(lo, std::min(i0, i1) - 1);
        hi = std::min(hi, std::max(i0, i1) + 1);
    };
    keep(a.x, dx, limit.left - 1LL, limit.right);
    keep(a.y, dy, limit.top - 1LL, limit.bottom);
    if (lo > hi)
        return;
    long long first = static_cast<long long>(std::ceil(lo)), last = static_cast<long long>(std::floor(hi));
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    if (period == 0 && dy == 0) {
        long long x0 = a.x + (dx > 0 ? first : -last), x1 = a.x + (dx > 0 ? last : -first);
        on.push_back(Span{static_cast<int>(a.y), static_cast<int>(x0), static_cast<int>(x1) + 1});
        return;
    }
    if (period == 0 && dx == 0) {
        // A vertical line: one pixel a row, no minor coordinate to round.
        for (long long i = first; i <= last; ++i)
            AddPixel(on, static_cast<int>(a.x), static_cast<int>(a.y + (dy > 0 ? i : -i)));
        return;
    }
    for (long long i = first; i <= last; ++i) {
        // The minor coordinate rounded to nearest, halves upwards.
        int x, y;
        if (xMajor) {
            x = static_cast<int>(a.x + (dx > 0 ? i : -i));
            y = static_cast<int>(a.y + FloorDiv(Wide(2) * i * dy + steps, Wide(2) * steps));
        } else {
            y = static_cast<int>(a.y + (dy > 0 ? i : -i));
            x = static_cast<int>(a.x + FloorDiv(Wide(2) * i * dx + steps, Wide(2) * steps));
        }
        bool draw = true;
        if (period > 0) {
            long long pos = (startPhase + i) % period;
            size_t k = 0;
            while (pos >= style[k]) {
                pos -= style[k];
                ++k;
            }
            draw = (k % 2) == 0;
        }
        if (draw)
            AddPixel(on, x, y);
        else if (gaps != nullptr)
            AddPixel(*gaps, x, y);
    }
}

namespace {

// The x interval [lo, hi] where a linear function c0 + c1 * x lies in [a, b]; false when empty.
bool Solve(double c0, double c1, double a, double b, double& lo, double& hi) {
    if (std::fabs(c1) < 1e-12) {
        if (c0 < a || c0 > b)
            return false;
        lo = -1e18;
        hi = 1e18;
        return true;
    }
    double x0 = (a - c0) / c1, x1 = (b - c0) / c1;
    lo = std::min(x0, x1);
    hi = std::max(x0, x1);
    return true;
}

void AddInterval(SpanList& out, int y, double lo, double hi, const RECT& limit) {
    lo = std::max(lo, limit.left - 1.0);
    hi = std::min(hi, limit.right + 1.0);
    long x0 = static_cast<long>(std::ceil(lo - 1e-9));
    long x1 = static_cast<long>(std::floor(hi + 1e-9));
    if (x0 <= x1)
        out.push_back(Span{y, static_cast<int>(x0), static_cast<int>(x1) + 1});
}

// The rows [first, last] cut to the rows of limit.
void LimitRows(long long& first, long long& last, const RECT& limit) {
    first = std::max<long long>(first, limit.top);
    last = std::min<long long>(last, limit.bottom - 1LL);
}

Span Clamped(long long y, long long x0, long long x1, const RECT& limit) {
    return Span{static_cast<int>(y), static_cast<int>(std::max<long long>(x0, limit.left - 1LL)),
                static_cast<int>(std::min<long long>(x1, limit.right + 1LL))};
}

// Even widths are centred half a pixel up and left so that they cover exactly width rows.
double WidthShift(int width) {
    return (width % 2 == 0) ? -0.5 : 0.0;
}

} // namespace

void DiscSpans(POINT p, int width, SpanList& out, const RECT& limit) {
    double r = width / 2.0, shift = WidthShift(width);
    double cx = p.x + shift, cy = p.y + shift;
    long long first = static_cast<long long>(std::floor(cy - r)),
              last = static_cast<long long>(std::ceil(cy + r));
    LimitRows(first, last, limit);
    for (long long y = first; y <= last; ++y) {
        double d = y - cy;
        if (d * d > r * r)
            continue;
        double hw = std::sqrt(r * r - d * d);
        AddInterval(out, static_cast<int>(y), cx - hw, cx + hw, limit);
    }
}

void WideSegmentSpans(POINT a, POINT b, int width, SpanList& out, const RECT& limit) {
    double r = width / 2.0, shift = WidthShift(width);
    double ax = a.x + shift, ay = a.y + shift, bx = b.x + shift, by = b.y + shift;
    double len = std::hypot(bx - ax, by - ay);
    if (len < 1e-9) {
        DiscSpans(a, width, out, limit);
        return;
    }
    double ux = (bx - ax) / len, uy = (by - ay) / len;
    long long top = static_cast<long long>(std::floor(std::min(ay, by) - r));
    long long bottom = static_cast<long long>(std::ceil(std::max(ay, by) + r));
    LimitRows(top, bottom, limit);
    // A vertical segment covers the same pixels in every row its body reaches (its ends' discs
    // lie within them): those rows take one interval worked out once.
    const bool vertical = a.x == b.x;
    SpanList body;
    if (vertical)
        AddInterval(body, 0, ax - r, ax + r, limit);
    for (long long yy = top; yy <= bottom; ++yy) {
        int y = static_cast<int>(yy);
        double lo = 1e18, hi = -1e18, l, h;
        // Along the segment t in [0, len] and across it s in [-r, r].
        double dy = y - ay;
        if (vertical && dy * uy >= 0 && dy * uy <= len) {
            if (!body.empty())
                out.push_back(Span{y, body[0].x0, body[0].x1});
            continue;
        }
        double lt, ht, ls, hs;
        if (Solve(-ax * ux + dy * uy, ux, 0, len, lt, ht) && Solve(ax * uy + dy * ux, -uy, -r, r, ls, hs)) {
            l = std::max(lt, ls);
            h = std::min(ht, hs);
            if (l <= h) {
                lo = std::min(lo, l);
                hi = std::max(hi, h);
            }
        }
        for (int end = 0; end < 2; ++end) {
            double cx = end ? bx : ax, cy = end ? by : ay, d = y - cy;
            if (d * d <= r * r) {
                double hw = std::sqrt(r * r - d * d);
                lo = std::min(lo, cx - hw);
                hi = std::max(hi, cx + hw);
            }
        }
        if (lo <= hi)
            AddInterval(out, y, lo, hi, limit);
    }
}

// ---- Polygons --------------------------------------------------------------------------

void PolygonSpans(const POINT* points, const int* counts, int polygons, bool winding, SpanList& out,
                  const RECT& limit) {
    struct Edge {
        long long x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    long long top = 0, bottom = 0;
    bool first = true;
    const POINT* p = points;
    for (int k = 0; k < polygons; ++k) {
        int n = counts[k];
        for (int i = 0; i < n; ++i) {
            POINT a = p[i], b = p[(i + 1) % n];
            if (first) {
                top = bottom = a.y;
                first = false;
            }
            top = std::min<long long>(top, a.y);
            bottom = std::max<long long>(bottom, a.y);
            if (a.y == b.y)
                continue;
            if (a.y < b.y)
                edges.push_back(Edge{a.x, a.y, b.x, b.y, 1});
            else
                edges.push_back(Edge{b.x, b.y, a.x, a.y, -1});
        }
        p += n;
    }
    std::vector<std::pair<long long, int>> crossings;
    long long last = bottom - 1;
    LimitRows(top, last, limit);
    for (long long y = top; y <= last; ++y) {
        crossings.clear();
        for (const Edge& e : edges)
            if (e.y0 <= y && y < e.y1)
                crossings.emplace_back(e.x0 + CeilDiv(Wide(y - e.y0) * (e.x1 - e.x0), e.y1 - e.y0), e.dir);
        std::sort(crossings.begin(), crossings.end());
        int count = 0;
        for (size_t i = 0; i + 1 < crossings.size() + 1 && i < crossings.size(); ++i) {
            count = winding ? count + crossings[i].second : count + 1;
            bool inside = winding ? count != 0 : (count % 2) == 1;
            if (inside && i + 1 < crossings.size() && crossings[i].first < crossings[i + 1].first) {
                Span span = Clamped(y, crossings[i].first, crossings[i + 1].first, limit);
                if (span.x0 < span.x1)
                    out.push_back(span);
            }
        }
    }
    NormalizeSpans(out);
}

// ---- Rounded rectangles and ellipses ---------------------------------------------------

namespace {

// The columns [x0, x1] of row y of the shape, false when the row is empty. Pixel centres inside
// the corner ellipse grown by half a pixel count, which keeps the top and bottom rows of even-sized
// ellipses.
// Sizes are taken in 64 bits: a box may span more than the int range.
bool RowOf(const RECT& box, SIZE corner, int y, int& x0, int& x1) {
    const long long X0 = box.left, X1 = box.right - 1LL, Y0 = box.top, Y1 = box.bottom - 1LL;
    if (y < Y0 || y > Y1 || X1 < X0)
        return false;
    auto radius = [](LONG nCorner, long long nSpan) {
        return nCorner == INT_MAX ? nSpan / 2.0 : std::min(std::max(nCorner - 1.0, 0.0) / 2, nSpan / 2.0);
    };
    double rx = radius(corner.cx, X1 - X0);
    double ry = radius(corner.cy, Y1 - Y0);
    double cyTop = Y0 + ry, cyBottom = Y1 - ry;
    if ((y >= cyTop && y <= cyBottom) || rx <= 0 || ry <= 0) {
        x0 = X0;
        x1 = X1;
        return true;
    }
    double d = y < cyTop ? cyTop - y : y - cyBottom;
    double Rx = rx + 0.5, Ry = ry + 0.5;
    double q = d / Ry;
    if (q > 1)
        return false;
    double hw = Rx * std::sqrt(1 - q * q);
    double left = X0 + rx - hw, right = X1 - rx + hw;
    x0 = static_cast<int>(std::max<double>(X0, std::ceil(left - 1e-9)));
    x1 = static_cast<int>(std::min<double>(X1, std::floor(right + 1e-9)));
    return x0 <= x1;
}

} // namespace

SIZE EllipseCorner(const RECT& box) {
    auto span = [](LONG from, LONG to) {
        return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(to) - from, 0, INT_MAX));
    };
    return SIZE{span(box.left, box.right), span(box.top, box.bottom)};
}

void RoundRectFill(const RECT& box, SIZE corner, SpanList& out, const RECT& limit) {
    long long first = box.top, last = box.bottom - 1LL;
    LimitRows(first, last, limit);
    for (int y = static_cast<int>(first); y <= last; ++y) {
        int x0, x1;
        if (RowOf(box, corner, y, x0, x1))
            out.push_back(Clamped(y, x0, x1 + 1LL, limit));
    }
}

void RoundRectSpans(const RECT& box, SIZE corner, SpanList* outline, SpanList* interior, const RECT& limit) {
    // A pixel is interior when it and its four neighbours are in the shape; rows are intervals,
    // so the interior of a row is the overlap of its neighbours shrunk by one.
    long long first = box.top, last = box.bottom - 1LL;
    LimitRows(first, last, limit);
    auto add = [&](SpanList* list, int y, long long x0, long long x1) {
        Span span = Clamped(y, x0, x1, limit);
        if (list != nullptr && span.x0 < span.x1)
            list->push_back(span);
    };
    for (int y = static_cast<int>(first); y <= last; ++y) {
        int x0, x1;
        if (!RowOf(box, corner, y, x0, x1))
            continue;
        int a0, a1, b0, b1;
        bool above = RowOf(box, corner, y - 1, a0, a1), below = RowOf(box, corner, y + 1, b0, b1);
        int i0 = x1 + 1, i1 = x1; // empty
        if (above && below) {
            i0 = std::max({x0 + 1, a0, b0});
            i1 = std::min({x1 - 1, a1, b1});
        }
        if (i0 > i1) {
            add(outline, y, x0, x1 + 1LL);
            continue;
        }
        if (i0 > x0)
            add(outline, y, x0, i0);
        if (i1 < x1)
            add(outline, y, i1 + 1LL, x1 + 1LL);
        add(interior, y, i0, i1 + 1LL);
    }
}

} // namespace wd::gdi
