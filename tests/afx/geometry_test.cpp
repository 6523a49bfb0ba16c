/*
 * Checks the rectangle, point and size classes by plain arithmetic, without a window or a DC. The
 * first test settles which edges belong to a rectangle and when one is empty or null. The second
 * runs tables of rectangle pairs through intersection, union and subtraction, and the last follows
 * adjustments and operators step by step. The rule that right and bottom edges lie outside carries
 * through, so rectangles that merely touch do not intersect.
 */
#include "platform/afx/afx.h"

#include <gtest/gtest.h>

TEST(CRect, EdgesAndEmptiness) {
    const CRect r(10, 20, 30, 50);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 30);
    EXPECT_EQ(r.Size(), CSize(20, 30));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(30, 50));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 35));

    // Left and top edges are inside, right and bottom are not.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(29, 49)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 50)));
    EXPECT_FALSE(r.PtInRect(CPoint(9, 20)));

    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 9).IsRectEmpty());
    // A width of -1 makes the rectangle empty, but null means that all four edges are zero.
    EXPECT_FALSE(CRect(5, 5, 4, 9).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
    EXPECT_FALSE(CRect(-1, -1, 1, 1).PtInRect(CPoint(1, 0)));
}

TEST(CRect, IntersectUnionSubtract) {
    struct Case {
        CRect a, b, intersection, unionRect;
        BOOL intersects;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE},
        // Touching edges share no pixel.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE},
        // An empty operand adds nothing to a union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},
        {{3, 3, 3, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, FALSE},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE},
        // Touching above and below; an empty rectangle inside the other.
        {{0, 0, 10, 5}, {0, 5, 10, 10}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},
        {{0, 5, 10, 10}, {0, 0, 10, 5}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},
        {{5, 5, 5, 8}, {0, 0, 10, 10}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},
    };
    for (const Case& c : cases) {
        // Starts with other values, so that an empty intersection passes only if the call really
        // writes zeros.
        CRect i(1, 2, 3, 4);
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.intersects);
        EXPECT_EQ(i, c.intersection);
        CRect u;
        // The return value tells whether the union has any area, not whether the operands overlap.
        EXPECT_EQ(u.UnionRect(&c.a, &c.b), !c.unionRect.IsRectEmpty());
        EXPECT_EQ(u, c.unionRect);
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.a | c.b, c.unionRect);
    }

    struct SubtractCase {
        CRect a, b, result;
    };
    const SubtractCase subtract[] = {
        {{0, 0, 10, 10}, {0, 0, 4, 10}, {4, 0, 10, 10}},  // left strip
        {{0, 0, 10, 10}, {6, -5, 20, 20}, {0, 0, 6, 10}}, // right strip, overlapping beyond
        {{0, 0, 10, 10}, {0, 7, 10, 10}, {0, 0, 10, 7}},  // bottom strip
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}},   // a hole cannot be expressed
        {{0, 0, 10, 10}, {-5, -5, 5, 5}, {0, 0, 10, 10}}, // nor a missing corner
        {{0, 0, 10, 10}, {5, -5, 15, 5}, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, {-1, -1, 11, 11}, {0, 0, 0, 0}}, // all covered
    };
    for (const SubtractCase& c : subtract) {
        CRect r;
        // A strip comes off only where b spans a completely in one direction. In the second case b
        // runs from -5 to 20 and covers the full height 0 to 10, so the right edge moves in to 6.
        EXPECT_EQ(r.SubtractRect(&c.a, &c.b), !c.result.IsRectEmpty());
        EXPECT_EQ(r, c.result);
    }
}

TEST(CRect, AdjustmentsAndOperators) {
    CRect r(10, 10, 20, 20);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 7, 22, 23));
    // The four amounts belong to left, top, right and bottom: 8 + 1, 7 + 1, 22 - 2 and 23 - 2.
    r.DeflateRect(1, 1, 2, 2);
    EXPECT_EQ(r, CRect(9, 8, 20, 21));
    r.OffsetRect(-9, -8);
    EXPECT_EQ(r, CRect(0, 0, 11, 13));
    r += CPoint(1, 1);
    EXPECT_EQ(r, CRect(1, 1, 12, 14));
    EXPECT_EQ(r - CSize(1, 1), CRect(0, 0, 11, 13));

    CRect flipped(30, 40, 10, 20);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(10, 20, 30, 40));
    EXPECT_TRUE(flipped.EqualRect(CRect(10, 20, 30, 40)));

    CRect moved(0, 0, 4, 4);
    // TopLeft and BottomRight give references into the rectangle, so assigning to them moves its
    // edges.
    moved.TopLeft() = CPoint(2, 2);
    moved.BottomRight() += CSize(1, 1);
    EXPECT_EQ(moved, CRect(2, 2, 5, 5));
    moved.SetRectEmpty();
    EXPECT_TRUE(moved.IsRectNull());

    EXPECT_EQ(CPoint(5, 7) - CPoint(2, 3), CSize(3, 4));
    EXPECT_EQ(CPoint(5, 7) + CSize(1, 1), CPoint(6, 8));
    EXPECT_EQ(-CPoint(1, -2), CPoint(-1, 2));
    // The low word 0x0002 is x = 2, and the high word 0xFFFF is y = -1.
    EXPECT_EQ(CPoint(static_cast<DWORD>(0xFFFF0002u)), CPoint(2, -1)); // packed words are signed
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));

    // A point or a size offsets a plain rectangle either way.
    const RECT plain{1, 2, 3, 5};
    EXPECT_EQ(CPoint(10, 20) + &plain, CRect(11, 22, 13, 25));
    // Minus moves the rectangle back by the point, though the point is written first: 1 - 1, 2 -
    // 2, 3 - 1 and 5 - 2.
    EXPECT_EQ(CPoint(1, 2) - &plain, CRect(0, 0, 2, 3));
    EXPECT_EQ(CSize(10, 20) + &plain, CRect(11, 22, 13, 25));
    EXPECT_EQ(CSize(1, 2) - &plain, CRect(0, 0, 2, 3));
}
