// Interval and rectangle tests shared by the segment geometry and the quadtree. Plain values in,
// no state.
#pragma once

#include <cstddef>
#include <cstdint>

// How the interval (a, b) relates to (c, d), each given in either order: 1 equal, 2 the second
// covers the first, 3 the second lies strictly inside the first's low end, 4 partial overlap,
// 5 apart, touching at one point, or either interval empty.
int ClassifyIntervals(int32_t a, int32_t b, int32_t c, int32_t d);

// The connectivity's name for the same comparison.
inline int IntervalRelation(int32_t a, int32_t b, int32_t c, int32_t d) {
    return ClassifyIntervals(a, b, c, d);
}

// 1 when the point lies in the rectangle, every edge inclusive.
int PointInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y);

// 1 unless one rectangle lies wholly left of, right of, above or below the other: rectangles that
// only share an edge or a corner intersect.
int RectsIntersect(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2, int32_t top2,
                   int32_t right2, int32_t bottom2);

// Copies only when there is something to copy, so that a null block of length 0 is never touched.
void* CopyBytesIfAny(void* pDestination, const void* pSource, size_t nLength);
