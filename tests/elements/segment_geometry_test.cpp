#include "elements/wires/segment_geometry.h"

#include <gtest/gtest.h>

TEST(SegmentGeometry, PointOnSegment) {
    struct Case {
        int32_t px, py, x1, y1, x2, y2;
        int expected;
    } cases[] = {
        {0, 0, 0, 0, 10, 0, 1},                             // an end point
        {10, 0, 0, 0, 10, 0, 1},                            // the other end
        {11, 0, 0, 0, 10, 0, 0},                            // just beyond an end on the line
        {5, 0, 10, 0, 0, 0, 1},                             // ends in either order
        {0, -1, 0, -5, 0, 5, 1},                            // vertical
        {1, 0, 0, -5, 0, 5, 0},                             // beside a vertical one
        {5, 1, 0, 0, 10, 0, 0},                             // outside the box of a horizontal one
        {3, 3, 3, 3, 3, 3, 1},                              // degenerate: exactly its point
        {3, 4, 3, 3, 3, 3, 0},     {5, 5, 0, 0, 10, 10, 1}, // diagonal
        {5, 7, 0, 0, 10, 10, 0},                            // within the box, off the line
        {-3, 6, 0, 0, -10, 20, 1},                          // negative slope direction
        {1, 0, 0, 0, 3, 1, 1}, // a third of a unit below the line: within the tolerance
        {1, 1, 0, 0, 3, 1, 0}, // two thirds above it: not
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointOnSegment(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.expected)
            << c.px << "," << c.py << " on " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

TEST(SegmentGeometry, SegmentIntersection) {
    struct Case {
        int32_t x1, y1, x2, y2, x3, y3, x4, y4;
        int expected;
        int32_t mx, my;
    } cases[] = {
        {0, 0, 0, 10, -5, 10, 5, 10, 1, 0, 10},   // T at the vertical one's end
        {0, -5, 0, 5, -5, 0, 5, 0, 0, 0, 0},      // a plus-shaped crossing is no meeting
        {0, 0, 10, 0, 5, 0, 20, 0, 1, 5, 0},      // one line: B starts within A
        {5, 0, 20, 0, 0, 0, 10, 0, 1, 5, 0},      // one line: A starts within B
        {0, 0, 10, 0, 11, 0, 20, 0, 0, 0, 0},     // one line, apart
        {0, 0, 10, 0, 0, 1, 10, 1, 0, 0, 0},      // parallel
        {-5, 0, 5, 0, 0, 0, 0, 10, 1, 0, 0},      // B vertical standing on A
        {-5, 0, 5, 0, 0, 1, 0, 10, 0, 0, 0},      // B vertical above A
        {0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},    // two diagonals crossing
        {0, 0, 10, 10, 20, 0, 30, 10, 0, 0, 0},   // diagonals whose lines cross outside
        {0, 0, 3, 1, 0, 1, 3, 0, 1, 1, 0},        // crossing at (1.5, 0.5), truncated
        {0, 0, 10, 10, 10, 10, 20, 0, 1, 10, 10}, // diagonals meeting at A's upper end
        {10, 10, 20, 0, 0, 0, 10, 10, 1, 10, 10}, // the same with B's upper end
    };
    for (const Case& c : cases) {
        POINT p{-99, -99};
        int got = SegmentIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &p);
        EXPECT_EQ(got, c.expected) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " / " << c.x3
                                   << "," << c.y3 << "-" << c.x4 << "," << c.y4;
        EXPECT_EQ(SegmentIntersects(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.expected);
        if (got) {
            EXPECT_EQ(p.x, c.mx);
            EXPECT_EQ(p.y, c.my);
        } else {
            EXPECT_EQ(p.x, -99); // nothing written
        }
    }
}

TEST(SegmentGeometry, CollinearOverlap) {
    struct Case {
        int32_t x1, y1, x2, y2, x3, y3, x4, y4;
        int expected;
    } cases[] = {
        {0, 0, 10, 0, 10, 0, 20, 0, 5},  // only a shared point
        {0, 0, 10, 0, 10, 0, 0, 0, 1},   // the same segment reversed
        {0, 0, 10, 0, 2, 0, 8, 0, 3},    // B inside A
        {2, 0, 8, 0, 0, 0, 10, 0, 2},    // A inside B
        {0, 0, 10, 0, 5, 0, 15, 0, 4},   // partial
        {0, 0, 10, 0, 0, 1, 10, 1, 5},   // parallel lines
        {0, 0, 0, 10, 0, 5, 0, 20, 4},   // vertical, one line
        {0, 0, 0, 10, 1, 0, 1, 10, 5},   // vertical, two lines
        {0, 0, 10, 0, 5, -5, 5, 5, 5},   // B vertical
        {0, 0, 10, 10, 5, 5, 20, 20, 4}, // diagonal, one line
        {0, 0, 10, 10, 0, 1, 10, 11, 5}, // diagonal, parallel
        {0, 0, 10, 0, 2, 0, 8, 5, 5},    // B leaves A's line from a point of it
        {0, 0, 0, 10, 0, 2, 5, 8, 5},    // the same, A vertical
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollinearOverlap(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.expected)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " / " << c.x3 << "," << c.y3 << "-"
            << c.x4 << "," << c.y4;
}

TEST(SegmentGeometry, SegmentTouchesRect) {
    const RECT r{0, 0, 10, 10};
    struct Case {
        int32_t x1, y1, x2, y2;
        int expected;
    } cases[] = {
        {-5, 5, 15, 5, 0},   // crosses with both ends outside, not on the top edge
        {5, 5, 20, 5, 1},    // an end inside
        {0, 0, -5, -5, 1},   // the top-left corner is inside
        {10, 5, 20, 5, 0},   // an end on the right edge: outside the Win32 test, no side end on it
        {11, 5, 20, 5, 0},   // right of the rectangle
        {10, 10, 20, 20, 1}, // the bottom-right corner meets the right side's lower end
        {-5, 0, 15, 0, 1},   // lies on the top side
        {0, -5, 0, -1, 0},   // above, on the left side's line
        {0, -5, 0, 0, 1},    // ends at the top-left corner
        {-5, 10, 5, 10, 1},  // ends inside the bottom side: meets the left side at its end
        {-5, 20, 5, 20, 0},  // below
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentTouchesRect(r, c.x1, c.y1, c.x2, c.y2), c.expected)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}
