/*
 * Builds small regions, combines or moves them and checks the kind reported, the bounding box and
 * single points. The tests pin down that right and bottom edges are excluded and that equality
 * goes by the area covered, not by how a region was put together. The Rgn helper owns a handle for
 * the length of a scope, and CombineRgn overwrites a region that already exists, which is why
 * results start out as empty ones.
 */
#include "platform/win/gdi/region.h"

#include <gtest/gtest.h>

namespace {

// Owns its region and deletes it on leaving scope. A copy would delete the same handle twice, so
// pass the handle h around instead.
struct Rgn {
    HRGN h;
    Rgn(int l, int t, int r, int b) : h(CreateRectRgn(l, t, r, b)) {}
    ~Rgn() { DeleteObject(h); }
};

RECT Box(HRGN h) {
    RECT r{};
    GetRgnBox(h, &r);
    return r;
}

TEST(Region, CombineModesGiveGdiKindsAndPoints) {
    Rgn a(0, 0, 10, 10), b(5, 5, 15, 15), out(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out.h, a.h, b.h, RGN_AND), SIMPLEREGION);
    RECT r = Box(out.h);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.bottom, 10);
    EXPECT_EQ(CombineRgn(out.h, a.h, b.h, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(out.h, 14, 14));
    EXPECT_FALSE(PtInRegion(out.h, 15, 14)); // right edge excluded
    EXPECT_FALSE(PtInRegion(out.h, 12, 2));
    EXPECT_EQ(CombineRgn(out.h, a.h, b.h, RGN_XOR), COMPLEXREGION);
    // The point lies in the overlap, 5 to 10 both ways, which exclusive or removes.
    EXPECT_FALSE(PtInRegion(out.h, 7, 7));
    EXPECT_TRUE(PtInRegion(out.h, 2, 7));
    EXPECT_TRUE(PtInRegion(out.h, 12, 12));
    EXPECT_EQ(CombineRgn(out.h, a.h, b.h, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(out.h, 12, 12));
    // Row 4 is just above b, whose top is 5, so the difference keeps the point.
    EXPECT_TRUE(PtInRegion(out.h, 9, 4));
    EXPECT_EQ(CombineRgn(out.h, a.h, a.h, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(out.h, b.h, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(out.h, b.h));
    EXPECT_EQ(CombineRgn(out.h, a.h, b.h, 99), ERROR);
}

TEST(Region, EqualRegionsBuiltDifferentlyCompareEqual) {
    // Two halves joined side by side and top over bottom both make the one rectangle.
    Rgn left(0, 0, 5, 10), right(5, 0, 10, 10), top(0, 0, 10, 4), bottom(0, 4, 10, 10), whole(0, 0, 10, 10);
    Rgn x(0, 0, 0, 0), y(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(x.h, left.h, right.h, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(y.h, top.h, bottom.h, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(x.h, y.h));
    EXPECT_TRUE(EqualRgn(x.h, whole.h));
    // In place: dest is a source.
    EXPECT_EQ(CombineRgn(x.h, x.h, Rgn(2, 2, 4, 4).h, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(EqualRgn(x.h, whole.h));
    // Filling the hole makes a plain rectangle again. The temporary region lives until the end of
    // the full expression, so its handle is valid during the call.
    EXPECT_EQ(CombineRgn(x.h, x.h, Rgn(2, 2, 4, 4).h, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(x.h, whole.h));
}

TEST(Region, OffsetSetAndRectTests) {
    Rgn a(0, 0, 10, 10);
    EXPECT_EQ(OffsetRgn(a.h, 3, -2), SIMPLEREGION);
    RECT r = Box(a.h);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, -2);
    EXPECT_EQ(r.right, 13);
    EXPECT_EQ(r.bottom, 8);
    // The region now covers 3 to 13 by -2 to 8. The first rectangle shares just the pixel (12,7)
    // with it; the second starts at 13, the excluded edge.
    RECT inside{12, 7, 20, 20}, outside{13, 0, 20, 20};
    EXPECT_TRUE(RectInRegion(a.h, &inside));
    EXPECT_FALSE(RectInRegion(a.h, &outside));
    // Left equals right, so the region holds no points despite its height.
    EXPECT_TRUE(SetRectRgn(a.h, 5, 5, 5, 9));
    EXPECT_EQ(GetRgnBox(a.h, &r), NULLREGION);
    // A rectangle given inside out is normalised.
    RECT flipped{10, 10, 0, 0};
    HRGN f = CreateRectRgnIndirect(&flipped);
    EXPECT_TRUE(PtInRegion(f, 0, 0));
    EXPECT_TRUE(DeleteObject(f));
    // A deleted handle is refused the second time, and the region calls treat it as holding no
    // points.
    EXPECT_FALSE(DeleteObject(f));
    EXPECT_FALSE(PtInRegion(f, 0, 0));
    EXPECT_EQ(GetObjectType(a.h), static_cast<DWORD>(OBJ_REGION));
}

} // namespace
