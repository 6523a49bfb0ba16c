/*
 * Checks how a memory DC turns logical points into device pixels, and how SaveDC and RestoreDC
 * treat its state. A table of cases drives the forward conversion, with a new DC for each case.
 * The other tests keep one DC and change it step by step, so each expectation there depends on the
 * calls before it. The metric and English figures hold only for the screen size given beside the
 * table.
 */
#include "gdi_fixture.h"

#include <gtest/gtest.h>

namespace {

struct MappingCase {
    const char* name;
    int mode;
    // Left empty in the cases for fixed modes, whose extents the test does not set.
    SIZE windowExt, viewportExt; // used by the two scalable modes
    POINT windowOrg, viewportOrg;
    POINT logical;
    POINT device;
};

TEST(Mapping, ModesConvertPointsAsGdiDoes) {
    // The screen is 1920 x 1200 at 96 dpi: 508 x 318 mm.
    const MappingCase cases[] = {
        {"text with origins", MM_TEXT, {}, {}, {10, 20}, {5, 7}, {13, 25}, {8, 12}},
        {"low metric", MM_LOMETRIC, {}, {}, {0, 0}, {0, 0}, {100, 100}, {38, -38}},
        {"low metric, negative", MM_LOMETRIC, {}, {}, {0, 0}, {0, 0}, {-254, 254}, {-96, -96}},
        {"high metric", MM_HIMETRIC, {}, {}, {0, 0}, {0, 0}, {2540, 2540}, {96, -96}},
        {"low English", MM_LOENGLISH, {}, {}, {0, 0}, {0, 0}, {100, 100}, {96, -96}},
        {"high English", MM_HIENGLISH, {}, {}, {0, 0}, {0, 0}, {1000, 1000}, {96, -96}},
        {"twips", MM_TWIPS, {}, {}, {0, 0}, {0, 0}, {1440, 1440}, {96, -96}},
        {"anisotropic rounds to nearest",
         MM_ANISOTROPIC,
         {1000, 1000},
         {333, -333},
         {10, 20},
         {5, 7},
         {13, 20},
         {6, 7}},
        {"anisotropic below a half",
         MM_ANISOTROPIC,
         {1000, 1000},
         {333, -333},
         {10, 20},
         {5, 7},
         {11, 21},
         {5, 7}},
        {"anisotropic, negative side",
         MM_ANISOTROPIC,
         {1000, 1000},
         {333, -333},
         {10, 20},
         {5, 7},
         {8, 23},
         {4, 6}},
        {"halves round up", MM_ANISOTROPIC, {2, 2}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 1}},
        {"negative halves round up too", MM_ANISOTROPIC, {2, 2}, {1, 1}, {0, 0}, {0, 0}, {-1, -3}, {0, -1}},
        {"isotropic keeps units square",
         MM_ISOTROPIC,
         {100, 100},
         {400, 200},
         {0, 0},
         {0, 0},
         {50, 50},
         {100, 100}},
    };
    // The formula is (logical - windowOrg) * viewportExt / windowExt + viewportOrg, rounded to
    // nearest. For x = 13 in the first anisotropic case that is 3 * 333 / 1000 + 5 = 5.999, so 6.
    // Low metric gives 100 * 1920 / 5080 = 37.8, so 38. A tie goes towards positive infinity: -0.5
    // becomes 0 and -1.5 becomes -1.
    for (const MappingCase& c : cases) {
        MemoryDC dc(4, 4);
        // The mode comes first because a fixed mode ignores new extents. Window extents precede
        // viewport extents because the isotropic mode trims the viewport to fit the window: 400 x
        // 200 becomes 200 x 200 for a square window.
        SetMapMode(dc, c.mode);
        if (c.mode == MM_ISOTROPIC || c.mode == MM_ANISOTROPIC) {
            EXPECT_TRUE(SetWindowExtEx(dc, c.windowExt.cx, c.windowExt.cy, nullptr));
            EXPECT_TRUE(SetViewportExtEx(dc, c.viewportExt.cx, c.viewportExt.cy, nullptr));
        }
        SetWindowOrgEx(dc, c.windowOrg.x, c.windowOrg.y, nullptr);
        SetViewportOrgEx(dc, c.viewportOrg.x, c.viewportOrg.y, nullptr);
        POINT p = c.logical;
        EXPECT_TRUE(LPtoDP(dc, &p, 1));
        EXPECT_EQ(p.x, c.device.x) << c.name;
        EXPECT_EQ(p.y, c.device.y) << c.name;
    }
}

TEST(Mapping, ExtentsAndTheInverse) {
    MemoryDC dc(4, 4);
    // The fixed modes keep their extents.
    EXPECT_TRUE(SetWindowExtEx(dc, 50, 50, nullptr));
    SIZE ext;
    GetWindowExtEx(dc, &ext);
    EXPECT_EQ(ext.cx, 1);
    SetMapMode(dc, MM_LOMETRIC);
    GetWindowExtEx(dc, &ext);
    EXPECT_EQ(ext.cx, 5080);
    EXPECT_EQ(ext.cy, 3180);
    GetViewportExtEx(dc, &ext);
    EXPECT_EQ(ext.cy, -1200);
    // The way back rounds as well, so a round trip is not exact: 100 maps to 38, but 38 * 5080 /
    // 1920 = 100.5 comes back as 101.
    POINT p{38, -38};
    DPtoLP(dc, &p, 1);
    EXPECT_EQ(p.x, 101);
    EXPECT_EQ(p.y, 101);
    // Anisotropic starts from the extents of the mode before it and refuses a zero extent.
    SetMapMode(dc, MM_ANISOTROPIC);
    GetWindowExtEx(dc, &ext);
    EXPECT_EQ(ext.cx, 5080);
    EXPECT_FALSE(SetViewportExtEx(dc, 0, 10, nullptr));
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 400, 200, nullptr);
    GetViewportExtEx(dc, &ext);
    EXPECT_EQ(ext.cx, 200);
    EXPECT_EQ(ext.cy, 200);
    // Drawing follows the mapping: a rectangle in a zoomed view.
    SetMapMode(dc, MM_TEXT);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    PatBlt(dc, 0, 0, 1, 1, BLACKNESS);
    // GetPixel takes logical coordinates, so Picture needs one unit per pixel. Under the doubled
    // mapping, x = 1 would read device column 2.
    SetMapMode(dc, MM_TEXT);
    EXPECT_EQ(dc.Picture(4, 3), "##..\n##..\n....\n");
}

TEST(Mapping, SaveAndRestoreBringBackTheState) {
    MemoryDC dc(4, 4);
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetMapMode(dc, MM_LOMETRIC);
    SetROP2(dc, R2_XORPEN);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    SelectObject(dc, pen);
    IntersectClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    SetROP2(dc, R2_NOT);
    // A negative level counts back from the newest save, so -1 undoes only R2_NOT. The absolute
    // level below then returns to the defaults.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 4);
    // Restoring level 1 used up that save, so it cannot be restored again.
    EXPECT_FALSE(RestoreDC(dc, 1));
    // Succeeds only because the restore put the stock pen back; a selected pen cannot be deleted.
    EXPECT_TRUE(DeleteObject(pen));
}

} // namespace
