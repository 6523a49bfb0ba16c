/*
 * Answers contact questions about segments through functions that keep no state.
 * SegmentIntersection does the main work: SegmentIntersects calls it without an output point, and
 * SegmentTouchesRect calls that for one rectangle side after another. Vertical segments are
 * settled before a slope is taken, so the slope helpers do not divide by zero. CollinearOverlap
 * leaves the comparison of extents to ClassifyIntervals once both segments prove to lie on one
 * line.
 */
#include "elements/wires/segment_geometry.h"

#include "elements/wires/rect_utils.h"

#include <cmath>

namespace {

bool Within(int32_t v, int32_t a, int32_t b) {
    return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}

bool WithinF(float v, int32_t a, int32_t b) {
    float fa = static_cast<float>(a), fb = static_cast<float>(b);
    return fa <= fb ? (fa <= v && v <= fb) : (fb <= v && v <= fa);
}

// The quotient of two coordinate differences, the differences taken without overflow.
float SlopeF(int32_t y1, int32_t y2, int32_t x1, int32_t x2) {
    return static_cast<float>(static_cast<int64_t>(y2) - y1) /
           static_cast<float>(static_cast<int64_t>(x2) - x1);
}

double Slope(int32_t y1, int32_t y2, int32_t x1, int32_t x2) {
    return static_cast<double>(static_cast<int64_t>(y2) - y1) /
           static_cast<double>(static_cast<int64_t>(x2) - x1);
}

int Meet(POINT* pOut, int32_t x, int32_t y) {
    if (pOut != nullptr)
        *pOut = {x, y};
    return 1;
}

} // namespace

int PointOnSegment(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!Within(px, x1, x2) || !Within(py, y1, y2))
        return 0;
    if ((x1 == x2 && px == x1) || (y1 == y2 && py == y1))
        return 1;
    // x1 and x2 differ here, because for a vertical segment the range test already forces px ==
    // x1. On (0, 0)-(10, 4) the point (3, 1) is 0.2 away from lineY 1.2 and counts; (3, 2) is 0.8
    // away and does not.
    double lineY = y1 + Slope(y1, y2, x1, x2) * (static_cast<double>(px) - x1);
    return std::fabs(lineY - py) < kPointOnSegmentTolerance ? 1 : 0;
}

int SegmentIntersection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                        int32_t y4, POINT* pOut) {
    if (x1 == x2) {
        // With A vertical, its ends are tried in turn against B's ranges. A = (5, 0)-(5, 10) meets
        // (0, 10)-(9, 10) at (5, 10), but gives 0 for (0, 4)-(9, 4), as neither 0 nor 10 equals 4.
        if (!Within(x1, x3, x4))
            return 0;
        if (Within(y1, y3, y4))
            return Meet(pOut, x1, y1);
        if (Within(y2, y3, y4))
            return Meet(pOut, x2, y2);
        return 0;
    }
    if (x3 == x4) {
        if (!Within(x3, x1, x2))
            return 0;
        if (Within(y3, y1, y2))
            return Meet(pOut, x3, y3);
        if (Within(y4, y1, y2))
            return Meet(pOut, x4, y4);
        return 0;
    }
    float mA = SlopeF(y1, y2, x1, x2);
    float mB = SlopeF(y3, y4, x3, x4);
    float kA = static_cast<float>(y1) - mA * static_cast<float>(x1);
    float kB = static_cast<float>(y3) - mB * static_cast<float>(x3);
    // Equal slopes must leave here, since the division below needs mA - mB to be nonzero.
    if (mA == mB) {
        if (kA != kB)
            return 0;
        if (Within(x1, x3, x4))
            return Meet(pOut, x1, y1);
        if (Within(x3, x1, x2))
            return Meet(pOut, x3, y3);
        return 0;
    }
    // For (0, 0)-(10, 10) and (0, 5)-(10, 0) this is 5 / 1.5, so x and y are about 3.33 and the
    // point written is (3, 3).
    float x = (kB - kA) / (mA - mB);
    float y = kA + mA * x;
    if (!WithinF(x, x1, x2) || !WithinF(x, x3, x4) || !WithinF(y, y1, y2) || !WithinF(y, y3, y4))
        return 0;
    // Within the ranges of both segments, so the truncation stays in 32 bits.
    return Meet(pOut, static_cast<int32_t>(std::trunc(x)), static_cast<int32_t>(std::trunc(y)));
}

int SegmentIntersects(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                      int32_t y4) {
    return SegmentIntersection(x1, y1, x2, y2, x3, y3, x4, y4, nullptr);
}

int CollinearOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                     int32_t y4) {
    if (x1 == x2)
        return x3 == x1 && x4 == x1 ? ClassifyIntervals(y1, y2, y3, y4) : 5;
    if (x3 == x4)
        return 5;
    if (y1 == y2)
        return y3 == y1 && y4 == y1 ? ClassifyIntervals(x1, x2, x3, x4) : 5;
    // Neither segment is vertical from here on, so the slopes exist and x extents alone can
    // describe the overlap. The intercepts are narrowed to float, which lets values that differ
    // just by double rounding compare equal.
    double mA = Slope(y1, y2, x1, x2);
    double mB = Slope(y3, y4, x3, x4);
    float kA = static_cast<float>(y1 - mA * x1);
    float kB = static_cast<float>(y3 - mB * x3);
    return mA == mB && kA == kB ? ClassifyIntervals(x1, x2, x3, x4) : 5;
}

int SegmentTouchesRect(const RECT& rect, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto inside = [&rect](int32_t x, int32_t y) {
        return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
    };
    if (inside(x1, y1) || inside(x2, y2))
        return 1;
    // Both ends lie outside by now, so what remains is a segment that meets a side on its way.
    if (SegmentIntersects(x1, y1, x2, y2, rect.left, rect.top, rect.left, rect.bottom))
        return 1;
    if (SegmentIntersects(x1, y1, x2, y2, rect.left, rect.top, rect.right, rect.top))
        return 1;
    if (SegmentIntersects(x1, y1, x2, y2, rect.right, rect.bottom, rect.right, rect.top))
        return 1;
    return 0;
}
