// Tests on straight segments in 32-bit page coordinates, built for schematic wiring: vertical and
// horizontal segments are decided by exact integer comparisons, other segments by floating point
// (single precision where the results must match stored designs; the build keeps fused
// multiply-add off so that every machine computes the same). "Within a range" means within the
// closed interval between two values, whichever is smaller.
#pragma once

#include "platform/win/types.h"

#include <cstdint>

// The vertical distance below which a point counts as lying on a slanted segment: half a unit,
// so that a point rounded to the grid from the segment's line still lies on it.
constexpr double kPointOnSegmentTolerance = 0.5;

// 1 when the point lies on the segment (x1, y1)-(x2, y2), ends included.
int PointOnSegment(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Whether segment A = (x1, y1)-(x2, y2) and B = (x3, y3)-(x4, y4) meet, the meeting point written
// to pOut when they do. Axis-parallel segments meet only where an end of one lies in the other's
// range (a T or an end-to-end contact): a plus-shaped crossing is no meeting.
int SegmentIntersection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                        int32_t y4, POINT* pOut);
int SegmentIntersects(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                      int32_t y4);

// 5 unless the two segments lie on one line; otherwise the interval relation of their extents
// (ClassifyIntervals).
int CollinearOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                     int32_t y4);

// Whether the segment touches the rectangle: an end inside it (right and bottom exclusive), or a
// meeting with its left, top or right side. The bottom side is not tested.
int SegmentTouchesRect(const RECT& rect, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
