/*
 * Checks how drawing combines with the pixels already there: binary modes for pens and brushes,
 * ternary codes for blits, and the copying, stretching and clipping of bitmaps. The XorWindow
 * tests draw through a DC on a cairo surface and compare the surface's raw bytes, while the
 * RasterOps tests work on memory DCs and read single pixels back. Expected colours for the full
 * sweeps are computed bit by bit from the operation code instead of being listed. Throughout,
 * pens, brushes and bitmaps are selected out of a DC before they are deleted, since GDI objects
 * must not be deleted while selected.
 */
#include "gdi_fixture.h"
#include "platform/win/gdi/surface_dc.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// A window's backing surface with text, hatches and a bitmap on it, drawn through a surface DC
// whose origin is not the surface's.
class XorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 100);
        HRGN visible = CreateRectRgn(0, 0, 160, 100);
        // The DC's point (0,0) lies on surface pixel (4,6). The window handle is a made-up value
        // that is compared and handed back, nothing more.
        m_dc = WdCreateSurfaceDC(m_surface, POINT{4, 6}, visible, reinterpret_cast<HWND>(0x1234));
        DeleteObject(visible);
        ASSERT_NE(m_dc, nullptr);
        EXPECT_EQ(WindowFromDC(m_dc), reinterpret_cast<HWND>(0x1234));
        // Starting at (-4,-6) undoes the origin, so the white covers the surface from its pixel
        // (0,0).
        PatBlt(m_dc, -4, -6, 160, 100, WHITENESS);
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 30, 40));
        RECT r{10, 10, 70, 50};
        FillRect(m_dc, &r, hatch);
        DeleteObject(hatch);
        SetBkMode(m_dc, TRANSPARENT);
        // The last letter takes two bytes in UTF-8, so the length is 9 + 2 = 11 bytes, not 10
        // characters.
        TextOutA(m_dc, 20, 55, "Wiredraw \xC3\xA9", 11);
        MemoryDC bitmap(16, 16);
        HBRUSH blue = CreateSolidBrush(RGB(10, 60, 250));
        SelectObject(bitmap, blue);
        Ellipse(bitmap, 0, 0, 16, 16);
        // Selecting a stock brush frees the blue one for deletion while the bitmap's DC lives on
        // until the end of SetUp.
        SelectObject(bitmap, GetStockObject(WHITE_BRUSH));
        DeleteObject(blue);
        BitBlt(m_dc, 100, 20, 16, 16, bitmap, 0, 0, SRCCOPY);
    }
    void TearDown() override {
        // The DC draws on the surface, so it goes first.
        WdReleaseSurfaceDC(m_dc);
        cairo_surface_destroy(m_surface);
    }
    // Copies the surface's bytes, row padding included. Cairo needs the flush before its image
    // data is read directly, or pending drawing might be missing. The 100 is the surface's height.
    std::vector<uint8_t> Snapshot() {
        cairo_surface_flush(m_surface);
        const uint8_t* data = cairo_image_surface_get_data(m_surface);
        return std::vector<uint8_t>(data, data + cairo_image_surface_get_stride(m_surface) * 100);
    }

    cairo_surface_t* m_surface = nullptr;
    HDC m_dc = nullptr;
};

TEST_F(XorWindow, ExclusiveOrDrawingTwiceRestoresEveryPixel) {
    std::vector<uint8_t> before = Snapshot();
    // The window must hold something of each kind for the test to mean anything.
    ASSERT_NE(std::count(before.begin(), before.end(), 0xFF), static_cast<long>(before.size()));
    MemoryDC sprite(24, 12);
    SelectObject(sprite, GetStockObject(BLACK_BRUSH));
    Rectangle(sprite, 2, 2, 20, 10);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 128, 255));
    HPEN dashed = CreatePen(PS_DASHDOT, 1, RGB(255, 0, 0));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 200, 0));
    // A drawing runs twice in the loop below and must put down the same pixels both times. It
    // therefore selects the brush it fills with and leaves the pen as it found it. The wide,
    // dashed and hatch objects live outside so that both runs share them.
    const std::function<void()> draws[] = {
        [&] {
            // Exclusive or undoes itself: (d ^ p) ^ p = d for any pen bit p.
            SetROP2(m_dc, R2_XORPEN);
            SelectObject(m_dc, GetStockObject(NULL_BRUSH));
            Rectangle(m_dc, 5, 5, 90, 70);
            MoveToEx(m_dc, 0, 0, nullptr);
            LineTo(m_dc, 150, 90);
            SelectObject(m_dc, wide);
            Ellipse(m_dc, 30, 20, 120, 80);
            POINT pts[] = {{10, 80}, {40, 10}, {80, 85}, {140, 5}};
            Polyline(m_dc, pts, 4);
            SelectObject(m_dc, dashed);
            SelectObject(m_dc, hatch);
            // With an opaque background the gaps of the dashed pen and of the hatch are drawn in
            // the background colour, so they too must cancel out on the second run.
            SetBkMode(m_dc, OPAQUE);
            Polygon(m_dc, pts, 4);
            Arc(m_dc, 10, 10, 100, 90, 100, 50, 10, 50);
            Pie(m_dc, 60, 10, 140, 90, 140, 50, 100, 10);
            // The Rectangle at the top selects no pen. Without this line its second run would use
            // the dashed pen and fail to undo the first.
            SelectObject(m_dc, GetStockObject(BLACK_PEN));
            SetROP2(m_dc, R2_COPYPEN);
        },
        [&] {
            // The inverse of exclusive or cancels as well: with d = 1 and p = 0 the first run
            // gives 0 and the second 1 again.
            SetROP2(m_dc, R2_NOTXORPEN);
            SelectObject(m_dc, hatch);
            RoundRect(m_dc, 15, 15, 110, 75, 20, 20);
            Chord(m_dc, 0, 0, 80, 60, 80, 30, 0, 30);
            SetROP2(m_dc, R2_COPYPEN);
        },
        [&] {
            // This mode inverts the destination whatever the pen or brush colour is. A pixel hit
            // by both outline and fill would flip twice in one run and still come back.
            SetROP2(m_dc, R2_NOT);
            SelectObject(m_dc, GetStockObject(BLACK_BRUSH));
            Ellipse(m_dc, 40, 30, 100, 90);
            SetROP2(m_dc, R2_COPYPEN);
        },
        [&] { StretchBlt(m_dc, 50, 30, 48, 24, sprite, 0, 0, 24, 12, SRCINVERT); },
        [&] { BitBlt(m_dc, 90, 10, 24, 12, sprite, 0, 0, SRCINVERT); },
        [&] {
            RECT r{12, 8, 96, 64};
            InvertRect(m_dc, &r);
        },
        [&] {
            // A focus rectangle is drawn with exclusive or by definition, so no mode has to be
            // set.
            RECT r{3, 4, 77, 51};
            DrawFocusRect(m_dc, &r);
        },
        [&] {
            SelectObject(m_dc, hatch);
            // The two areas overlap from (20,20) to (30,30). Inversions can be applied in any
            // order, so the overlap is restored too, although the second run doesn't undo them in
            // reverse.
            PatBlt(m_dc, 20, 20, 100, 50, PATINVERT);
            PatBlt(m_dc, 0, 0, 30, 30, DSTINVERT);
        },
    };
    for (size_t i = 0; i < std::size(draws); ++i) {
        draws[i]();
        // Without this check a drawing that did nothing at all would pass the one after it.
        EXPECT_NE(Snapshot(), before) << "drawing " << i << " changed nothing";
        draws[i]();
        EXPECT_EQ(Snapshot(), before) << "drawing " << i << " twice";
    }
    SelectObject(m_dc, GetStockObject(BLACK_PEN));
    SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(wide);
    DeleteObject(dashed);
    DeleteObject(hatch);
}

TEST_F(XorWindow, VisibleRegionAndOriginPlaceTheDrawing) {
    // The fixture's DC is replaced by one with another origin and region. It goes back into m_dc,
    // so TearDown releases it.
    WdReleaseSurfaceDC(m_dc);
    HRGN visible = CreateRectRgn(10, 10, 20, 20); // surface pixels
    m_dc = WdCreateSurfaceDC(m_surface, POINT{10, 10}, visible, nullptr);
    DeleteObject(visible);
    // The blit reaches past the surface on the right and bottom and covers it from pixel (0,0), so
    // the visible region alone decides what turns black.
    PatBlt(m_dc, -10, -10, 200, 200, BLACKNESS);
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface));
    // Cairo gives the stride in bytes. Divided by 4 it counts 32-bit pixels, and a pixel's index
    // is y * stride + x.
    int stride = cairo_image_surface_get_stride(m_surface) / 4;
    cairo_surface_flush(m_surface);
    // The mask drops the alpha byte. Of the four pixels, (10,10) and (19,19) are opposite corners
    // inside the region, while (19,20) is just below it and (10,9) just above.
    EXPECT_EQ(pixels[10 * stride + 10] & 0xFFFFFF, 0u);
    EXPECT_EQ(pixels[19 * stride + 19] & 0xFFFFFF, 0u);
    EXPECT_EQ(pixels[20 * stride + 19] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixels[9 * stride + 10] & 0xFFFFFF, 0xFFFFFFu);
    RECT box;
    EXPECT_EQ(GetClipBox(m_dc, &box), SIMPLEREGION);
    // The box comes back in the DC's coordinates: surface pixels 10 to 20 less the origin of 10.
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 10);
}

struct RopCase {
    DWORD rop;
    COLORREF expected; // dest 0x00F0F0 (blue 0x00, green 0xF0, red 0xF0), source 0x0F0FCC, brush 0x3C3C3C
};

TEST(RasterOps, TernaryOperationsCombinePatternSourceAndDestination) {
    const COLORREF dest = RGB(0xF0, 0xF0, 0x00), source = RGB(0xCC, 0x0F, 0x0F),
                   brush = RGB(0x3C, 0x3C, 0x3C);
    // Inverting a colour also sets its unused high byte, which GetPixel doesn't return, so the
    // expected values are cut to 24 bits.
    auto bits = [](COLORREF c) { return c & 0xFFFFFF; };
    // Worked for the red byte, source 0xCC and destination 0xF0: SRCINVERT gives 0x3C, SRCAND
    // 0xC0, and SRCERASE 0xCC & 0x0F = 0x0C.
    const RopCase cases[] = {
        {SRCCOPY, source},
        {SRCAND, bits(source & dest)},
        {SRCPAINT, bits(source | dest)},
        {SRCINVERT, bits(source ^ dest)},
        {NOTSRCCOPY, bits(~source)},
        {DSTINVERT, bits(~dest)},
        {PATCOPY, brush},
        {PATINVERT, bits(brush ^ dest)},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
        {MERGECOPY, bits(source & brush)},
        {SRCERASE, bits(source & ~dest)},
    };
    MemoryDC src(2, 2), dst(2, 2);
    HBRUSH b = CreateSolidBrush(brush);
    SelectObject(dst, b);
    for (const RopCase& c : cases) {
        SetPixel(src, 0, 0, source);
        // The last operation overwrote this pixel, so the destination is put back before the next
        // one.
        SetPixel(dst, 0, 0, dest);
        BitBlt(dst, 0, 0, 1, 1, src, 0, 0, c.rop);
        EXPECT_EQ(GetPixel(dst, 0, 0), c.expected) << std::hex << c.rop;
    }
    SelectObject(dst, GetStockObject(WHITE_BRUSH));
    DeleteObject(b);
}

// Every ternary code with a solid brush, against its definition: bit i of the code is the result
// where the pattern bit, the source bit and the destination bit spell i (pattern highest).
TEST(RasterOps, EveryTernaryCodeFollowsItsMinterms) {
    const COLORREF dest = RGB(0xF0, 0xF0, 0x00), source = RGB(0xCC, 0x0F, 0x0F),
                   brush = RGB(0x3C, 0x3C, 0x3C);
    MemoryDC src(2, 2), dst(2, 2);
    HBRUSH b = CreateSolidBrush(brush);
    SelectObject(dst, b);
    for (DWORD code = 0; code < 256; ++code) {
        COLORREF expected = 0;
        for (int bit = 0; bit < 24; ++bit) {
            // Take bit 2 of the red bytes: brush 0x3C has 1, source 0xCC has 1 and destination
            // 0xF0 has 0, so i = 6. Code 0xCC, the one in SRCCOPY, has bit 6 set and the result is
            // 1, equal to the source bit.
            const int i = (((brush >> bit) & 1) << 2) | (((source >> bit) & 1) << 1) | ((dest >> bit) & 1);
            expected |= ((code >> i) & 1u) << bit;
        }
        SetPixel(src, 0, 0, source);
        SetPixel(dst, 0, 0, dest);
        // The ternary code sits in bits 16 to 23 of a raster operation. The low word is left at
        // zero here, so the blit has to go by the code alone.
        BitBlt(dst, 0, 0, 1, 1, src, 0, 0, code << 16);
        EXPECT_EQ(GetPixel(dst, 0, 0), expected) << std::hex << code;
    }
    SelectObject(dst, GetStockObject(WHITE_BRUSH));
    DeleteObject(b);
}

TEST(RasterOps, AllSixteenBinaryModes) {
    const COLORREF pen = RGB(0xCC, 0xCC, 0xCC), dest = RGB(0xAA, 0xAA, 0xAA);
    MemoryDC dc(4, 1);
    HPEN p = CreatePen(PS_SOLID, 1, pen);
    SelectObject(dc, p);
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        SetPixel(dc, 0, 0, dest);
        SetROP2(dc, mode);
        MoveToEx(dc, 0, 0, nullptr);
        // A line leaves out its end point, so this one paints pixel (0,0) and nothing more.
        LineTo(dc, 1, 0);
        // Each mode is a truth table over pen and destination bits.
        unsigned expected = 0;
        for (int bit = 0; bit < 8; ++bit) {
            int pb = (0xCC >> bit) & 1, db = (0xAA >> bit) & 1;
            // The modes count from 1, so mode - 1 is the table itself, indexed by 2 * pen +
            // destination. R2_COPYPEN is 13: 12 is binary 1100, set at indexes 2 and 3, where the
            // pen bit is 1. The bytes 0xCC and 0xAA between them run through the four
            // combinations, and as the colours are grey one byte serves for the three channels.
            expected |= (((mode - 1) >> (2 * pb + db)) & 1) << bit;
        }
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(expected, expected, expected)) << mode;
    }
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(p);
}

TEST(RasterOps, BlitsStretchAndMirrorByTheirExtents) {
    MemoryDC src(2, 1), dst(8, 2);
    SetPixel(src, 0, 0, RGB(0, 0, 0));
    // A negative destination width mirrors; a wider one stretches.
    StretchBlt(dst, 4, 0, -4, 1, src, 0, 0, 2, 1, SRCCOPY);
    // The width of -4 from x = 4 covers columns 0 to 3. Two source pixels become two columns
    // apiece, and mirroring puts the black left one on the right.
    EXPECT_EQ(dst.Picture(8, 1), "..##....\n");
    // BitBlt takes the destination's logical extents in the source's mapping: a zoomed
    // destination stretches the source.
    SetMapMode(dst, MM_ANISOTROPIC);
    SetWindowExtEx(dst, 1, 1, nullptr);
    SetViewportExtEx(dst, 3, 1, nullptr);
    // With three device pixels to a logical unit, two units cover six columns, so the one black
    // source pixel becomes three. The second row is used so that the first picture stays as it
    // was.
    BitBlt(dst, 0, 1, 2, 1, src, 0, 0, SRCCOPY);
    SetMapMode(dst, MM_TEXT);
    EXPECT_EQ(dst.Picture(8, 2), "..##....\n###.....\n");
    // As wide as the source but twice as high: each row twice.
    MemoryDC tall(2, 2);
    StretchBlt(tall, 0, 0, 2, 2, src, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(tall.Picture(2, 2), "#.\n#.\n");
}

// One-to-one blits, the common case, cut by the destination's edges on one side at a time, and
// reading past the source's edges (which gives white), from colour and from monochrome sources.
TEST(RasterOps, OneToOneBlitsClipOnEachSideAndReadWhitePastTheSource) {
    // A pixel's colour spells its position, red for x and green for y, so a copy that is off by
    // one column or row shows. Blue is 7 throughout, which keeps source pixels apart from white.
    MemoryDC src(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(src, x, y, RGB(10 * x, 20 * y, 7));
    // Copies 4 by 3 pixels onto a fresh 5 by 4 bitmap and works out for each target pixel where it
    // should have come from. The spare column and row reveal a copy that spills over.
    auto expectCopy = [&](int dx, int dy, int sx, int sy, const char* what) {
        MemoryDC dst(5, 4);
        EXPECT_TRUE(BitBlt(dst, dx, dy, 4, 3, src, sx, sy, SRCCOPY)) << what;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // Cut on the left, dx = -2: target column 0 reads source column 2, and from column
                // 2 on the target is no longer covered.
                const int fx = x - dx + sx, fy = y - dy + sy;
                const bool covered = x >= dx && x < dx + 4 && y >= dy && y < dy + 3;
                const bool inSource = fx >= 0 && fx < 4 && fy >= 0 && fy < 3;
                // Pixels the blit didn't reach and pixels it read from outside the source look
                // alike here: both are white.
                const COLORREF expected =
                    !covered || !inSource ? RGB(255, 255, 255) : RGB(10 * fx, 20 * fy, 7);
                EXPECT_EQ(GetPixel(dst, x, y), expected) << what << " at " << x << "," << y;
            }
    };
    expectCopy(0, 0, 0, 0, "whole");
    expectCopy(-2, 0, 0, 0, "cut on the left");
    expectCopy(3, 0, 0, 0, "cut on the right");
    expectCopy(0, -1, 0, 0, "cut at the top");
    expectCopy(0, 2, 0, 0, "cut at the bottom");
    expectCopy(0, 0, -2, 0, "reading before the source's left");
    expectCopy(0, 0, 2, 1, "reading past its right and bottom");
    // A destination clipped to two rectangles takes the copy inside them alone.
    {
        MemoryDC dst(5, 4);
        HRGN clip = CreateRectRgn(0, 0, 2, 1);
        HRGN second = CreateRectRgn(3, 2, 5, 4);
        CombineRgn(clip, clip, second, RGN_OR);
        SelectClipRgn(dst, clip);
        EXPECT_TRUE(BitBlt(dst, 0, 0, 4, 3, src, 0, 0, SRCCOPY));
        // GetPixel reads inside the clip region only.
        SelectClipRgn(dst, nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // Copied are (0,0), (1,0) and (3,2). The clip also holds column 4 and row 3, but
                // the copy is 4 by 3 and ends before them. The region is asked here after it was
                // selected, so it is deleted only once the loops are done.
                const bool copied = PtInRegion(clip, x, y) && x < 4 && y < 3;
                EXPECT_EQ(GetPixel(dst, x, y), copied ? RGB(10 * x, 20 * y, 7) : RGB(255, 255, 255))
                    << "clipped at " << x << "," << y;
            }
        DeleteObject(second);
        DeleteObject(clip);
    }

    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(4, 3, 1, 1, nullptr);
    // A new memory DC holds a one-pixel bitmap, so the mask must be selected before it can be
    // filled.
    HGDIOBJ old = SelectObject(mono, mask);
    PatBlt(mono, 0, 0, 4, 3, BLACKNESS);
    MemoryDC dst(5, 4);
    SetTextColor(dst, RGB(1, 2, 3));
    SetBkColor(dst, RGB(200, 100, 50));
    // Reading starts at (1,1), so target (2,1) gets the mask's last pixel, (3,2). One column
    // further right, or row 2 of the target, is already outside the mask. Such pixels come out
    // plain white, not in the background colour set above.
    BitBlt(dst, 0, 0, 5, 4, mono, 1, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(dst, 2, 1), RGB(1, 2, 3)) << "black takes the text colour";
    EXPECT_EQ(GetPixel(dst, 3, 1), RGB(255, 255, 255)) << "past the source's right: white";
    EXPECT_EQ(GetPixel(dst, 0, 2), RGB(255, 255, 255)) << "past its bottom: white";
    SelectObject(mono, old);
    DeleteObject(mask);
    DeleteDC(mono);
}

TEST(RasterOps, MonochromeBitmapsFollowTextAndBackgroundColours) {
    // Colour to monochrome: the source's background colour becomes white, the rest black.
    MemoryDC colour(4, 1);
    SetPixel(colour, 0, 0, RGB(255, 0, 255));
    SetPixel(colour, 1, 0, RGB(10, 20, 30));
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mono, mask);
    // For this direction the background colour is taken from the colour DC, the source, not from
    // the monochrome target.
    SetBkColor(colour, RGB(255, 0, 255));
    BitBlt(mono, 0, 0, 4, 1, colour, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
    // Monochrome to colour: black takes the text colour, white the background colour.
    SetTextColor(colour, RGB(1, 2, 3));
    // These colours differ from those in the bitmap already, so pixels left over from the first
    // half can't pass for converted ones.
    SetBkColor(colour, RGB(200, 100, 50));
    BitBlt(colour, 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(colour, 0, 0), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(colour, 1, 0), RGB(1, 2, 3));
    // A bitmap compatible with a monochrome memory DC is monochrome.
    HBITMAP compatible = CreateCompatibleBitmap(mono, 8, 8);
    BITMAP bm{};
    EXPECT_EQ(GetObject(compatible, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Eight one-bit pixels need a single byte, but bitmap rows are padded to 16 bits.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    DeleteObject(compatible);
    SelectObject(mono, old);
    DeleteObject(mask);
    DeleteDC(mono);
}

} // namespace

// The same without a source: every code that does not read one, through PatBlt.
TEST(RasterOps, EveryPatternCodeFollowsItsMinterms) {
    const COLORREF dest = RGB(0xF0, 0xF0, 0x00), brush = RGB(0x3C, 0xC3, 0x0F);
    MemoryDC dst(2, 2);
    HBRUSH b = CreateSolidBrush(brush);
    SelectObject(dst, b);
    for (DWORD code = 0; code < 256; ++code) {
        // A code ignores the source when its results for source bit 1, at indexes 2, 3, 6 and 7,
        // equal those for source bit 0, at 0, 1, 4 and 5. Shifting by 2 lines them up under the
        // mask 0x33. PATCOPY's 0xF0 gives 0x30 on both sides and stays; SRCCOPY's 0xCC gives 0x33
        // against 0 and is skipped.
        if (((code >> 2) & 0x33) != (code & 0x33))
            continue; // reads the source
        COLORREF expected = 0;
        for (int bit = 0; bit < 24; ++bit) {
            // The source bit is left at 0. For the codes that get this far a 1 would pick the same
            // result.
            const int i = (((brush >> bit) & 1) << 2) | ((dest >> bit) & 1);
            expected |= ((code >> i) & 1u) << bit;
        }
        SetPixel(dst, 0, 0, dest);
        // Two opposite corners are checked, so the fill must cover the square and not just its
        // first pixel.
        SetPixel(dst, 1, 1, dest);
        PatBlt(dst, 0, 0, 2, 2, code << 16);
        EXPECT_EQ(GetPixel(dst, 0, 0), expected) << std::hex << code;
        EXPECT_EQ(GetPixel(dst, 1, 1), expected) << std::hex << code;
    }
    SelectObject(dst, GetStockObject(WHITE_BRUSH));
    DeleteObject(b);
}
