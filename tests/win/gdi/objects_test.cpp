/*
 * Exercises the life of GDI objects and what is drawn or measured with them: pens, brushes, fonts,
 * text, glyph outlines and bitmaps. Most tests select an object into a MemoryDC, draw or query,
 * then read back pixels or metrics. Objects have to be deselected before they are deleted, which
 * sets the order of the clean-up calls. SmallDib supplies the image for both bitmap tests, and the
 * last tests cover refused arguments and handles used after deletion.
 */
#include "gdi_fixture.h"
#include "platform/win/kernel/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

TEST(Objects, SelectAnswersThePreviousAndDeleteRefusesSelected) {
    MemoryDC dc(4, 4);
    HPEN pen = CreatePen(PS_DASH, 0, RGB(1, 2, 3));
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(pen));
    // Selecting another pen hands back the old one and releases it, which is what lets the next
    // DeleteObject succeed.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    // Stock objects survive deletion.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
    LOGBRUSH lb{};
    // GetObject answers the number of bytes written. With a null buffer, as further down, it
    // answers the size that is needed.
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
    EXPECT_EQ(GetObject(brush, 0, nullptr), static_cast<int>(sizeof lb));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    // A bitmap goes into one DC at a time.
    HDC other = CreateCompatibleDC(dc);
    // The fixture's DC still holds this bitmap, so a second DC cannot take it and it cannot be
    // deleted either.
    EXPECT_EQ(SelectObject(other, dc.m_bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(dc.m_bitmap));
    EXPECT_EQ(GetObjectType(other), static_cast<DWORD>(OBJ_MEMDC));
    DeleteDC(other);
    EXPECT_EQ(CreateHatchBrush(9, 0), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(Objects, FontsFollowTheLogicalFontsHeightRules) {
    MemoryDC dc(4, 4);
    LOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    // A negative height asks for the character height, which leaves out the internal leading; a
    // positive one asks for the whole cell. So -16 is checked against tmHeight -
    // tmInternalLeading, and 20 against tmHeight alone.
    lf.lfHeight = -16; // character height
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH); // the bit says variable pitch
    LOGFONTA back{};
    // 60 is the full LOGFONTA: five 4-byte numbers, eight single bytes and a 32-byte face name.
    EXPECT_EQ(GetObject(font, sizeof back, &back), 60);
    EXPECT_EQ(back.lfHeight, -16);
    lf.lfHeight = 20; // cell height
    HFONT cell = CreateFontIndirectA(&lf);
    SelectObject(dc, cell);
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 20);
    // Extents are the sums of the character widths.
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Wire", 4, &size));
    INT widths[4];
    ASSERT_TRUE(GetCharWidthA(dc, 'W', 'W', &widths[0]));
    GetCharWidthA(dc, 'i', 'i', &widths[1]);
    GetCharWidthA(dc, 'r', 'r', &widths[2]);
    GetCharWidthA(dc, 'e', 'e', &widths[3]);
    EXPECT_EQ(size.cx, widths[0] + widths[1] + widths[2] + widths[3]);
    EXPECT_EQ(size.cy, tm.tmHeight);
    // An unknown face falls back to a face that exists; a fixed pitch picks the mono face.
    std::strcpy(lf.lfFaceName, "No Such Face");
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    HFONT fallback = CreateFontIndirectA(&lf);
    SelectObject(dc, fallback);
    INT i, m;
    GetCharWidthA(dc, 'i', 'i', &i);
    GetCharWidthA(dc, 'm', 'm', &m);
    // A narrow and a wide letter have equal widths only in a fixed-pitch face, so this shows that
    // the pitch request decided the fallback.
    EXPECT_EQ(i, m);
    // Zoomed mapping scales the font with it.
    SelectObject(dc, font);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    GetTextMetricsA(dc, &tm);
    // Metrics are reported in logical units. The font is realised twice as large in pixels, and
    // the height still reads 16.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
    // Only font is still selected here; the other two were released when the next font was
    // selected.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteObject(cell);
    DeleteObject(fallback);
}

TEST(Objects, TextIsDrawnWhereAlignmentPutsIt) {
    MemoryDC dc(60, 30);
    SetBkMode(dc, TRANSPARENT);
    // The point given to TextOutA is now the bottom right corner of the text cell, so the ink has
    // to end left of column 50.
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    TextOutA(dc, 50, 25, "H", 1);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SIZE size;
    GetTextExtentPoint32A(dc, "H", 1, &size);
    // Starts as an inside-out box, so the first ink pixel sets all four sides. If nothing was
    // drawn, inkRight stays -1 and the assertion after the loop stops the test.
    int inkLeft = 60, inkRight = -1, inkTop = 30, inkBottom = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
            }
    ASSERT_GE(inkRight, 0);
    EXPECT_LT(inkRight, 50);
    EXPECT_GE(inkLeft, 50 - size.cx);
    // H has no descender, so its ink stays above the descent part of the cell, which ends at row
    // 25. The + 1 leaves one row of slack.
    EXPECT_LT(inkBottom, 25 - tm.tmDescent + 1);
    // An opaque background fills the text's cell.
    dc.Clear();
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    TextOutA(dc, 2, 2, "H", 1);
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 255));
    // The cell spans columns 2 to 2 + cx - 1, so this is its last pixel and the one at 2 + cx is
    // still white. The sizes measured above remain valid because the font has not changed.
    EXPECT_EQ(GetPixel(dc, 2 + size.cx - 1, 2 + tm.tmHeight - 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 2 + size.cx, 2), RGB(255, 255, 255));
}

TEST(Objects, DrawTextMeasuresWrapsAndPlaces) {
    MemoryDC dc(200, 100);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SIZE one;
    GetTextExtentPoint32A(dc, "Net", 3, &one);
    RECT r{0, 0, 1000, 0};
    // DT_CALCRECT draws nothing: it writes the needed size into the rectangle and returns the text
    // height.
    EXPECT_EQ(DrawTextA(dc, "N&et", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
    EXPECT_EQ(r.right, one.cx); // the prefix mark takes no room
    RECT noPrefix{0, 0, 1000, 0};
    DrawTextA(dc, "N&et", -1, &noPrefix, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(noPrefix.right, one.cx);
    RECT lines{0, 0, 1000, 0};
    // A carriage return with its line feed counts as one break, so the text has three lines, not
    // four.
    EXPECT_EQ(DrawTextA(dc, "Net\r\nBus\nPin", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);
    SIZE two;
    GetTextExtentPoint32A(dc, "Net Bus", 7, &two);
    // One pixel too narrow for both words, which forces the break at the space.
    RECT wrap{0, 0, two.cx - 1, 0};
    EXPECT_EQ(DrawTextA(dc, "Net Bus", -1, &wrap, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
    RECT cell{0, 0, 200, 100};
    int offset = DrawTextA(dc, "Net", -1, &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // With DT_VCENTER the result runs from the top of the rectangle to the bottom of the text, not
    // just the text height. A 16-pixel font would give 42 + 16 = 58.
    EXPECT_EQ(offset, (100 - tm.tmHeight) / 2 + tm.tmHeight);
    LONG extent = TabbedTextOutA(dc, 0, 0, "a\tb", 3, 0, nullptr, 0);
    // Without given tab stops they fall every eight average character widths, so b starts at or
    // beyond the first stop. The low word of the result is the width, the high word the height.
    EXPECT_GT(LOWORD(static_cast<DWORD>(extent)), 8 * tm.tmAveCharWidth);
}

TEST(Objects, GlyphOutlinesInTheNativeForm) {
    MemoryDC dc(4, 4);
    LOGFONTA lf{};
    lf.lfHeight = -40;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    // Each FIXED lists its fraction before its whole part, so {0, 1} is 1.0 and the matrix leaves
    // the glyph unscaled.
    MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    // A null buffer only asks for the byte count; the second call has to return the same count
    // when it fills the buffer.
    DWORD size = GetGlyphOutlineA(dc, 'O', GGO_NATIVE, &gm, 0, nullptr, &identity);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, sizeof(TTPOLYGONHEADER));
    std::vector<uint8_t> buffer(size);
    EXPECT_EQ(GetGlyphOutlineA(dc, 'O', GGO_NATIVE, &gm, size, buffer.data(), &identity), size);
    // Two contours for an O, each a header followed by its curves, filling the buffer exactly.
    int contours = 0;
    size_t at = 0;
    while (at < size) {
        TTPOLYGONHEADER header;
        // Copied out because the byte buffer promises no alignment for the structure.
        std::memcpy(&header, buffer.data() + at, sizeof header);
        EXPECT_EQ(header.dwType, static_cast<DWORD>(TT_POLYGON_TYPE));
        size_t curve = at + sizeof header;
        // cb counts the whole contour, header included, so the curves end at at + cb and the next
        // contour starts there.
        while (curve < at + header.cb) {
            WORD type, count;
            std::memcpy(&type, buffer.data() + curve, 2);
            std::memcpy(&count, buffer.data() + curve + 2, 2);
            EXPECT_TRUE(type == TT_PRIM_LINE || type == TT_PRIM_QSPLINE);
            // A curve is two 2-byte fields and then count points of 8 bytes each; with three
            // points that is 4 + 24 = 28 bytes.
            curve += 4 + count * sizeof(POINTFX);
        }
        EXPECT_EQ(curve, at + header.cb);
        at += header.cb;
        ++contours;
    }
    EXPECT_EQ(contours, 2);
    EXPECT_GT(gm.gmBlackBoxY, 20u);
    EXPECT_GT(gm.gmCellIncX, 0);
    // Four bytes cannot hold the outline, and the call fails instead of writing part of it.
    EXPECT_EQ(GetGlyphOutlineA(dc, 'O', GGO_NATIVE, &gm, 4, buffer.data(), &identity), GDI_ERROR);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

int CALLBACK CountFamily(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM lparam) {
    EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    EXPECT_GT(tm->tmHeight, 0);
    // The vector travels through lparam, so the caller has to pass a std::vector<std::string>
    // pointer and keep it alive during the enumeration.
    auto* names = reinterpret_cast<std::vector<std::string>*>(lparam);
    names->push_back(lf->lfFaceName);
    // A zero here would stop the enumeration after the first font.
    return 1;
}

TEST(Objects, FontFamiliesAreEnumerated) {
    MemoryDC dc(4, 4);
    std::vector<std::string> names;
    EnumFontFamiliesA(dc, nullptr, CountFamily, reinterpret_cast<LPARAM>(&names));
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
    std::vector<std::string> styles;
    // With a family name the callback runs for each style of that family, not once per family, so
    // at least two entries are expected.
    EnumFontFamiliesA(dc, "DejaVu Sans", CountFamily, reinterpret_cast<LPARAM>(&styles));
    EXPECT_GE(styles.size(), 2u);
}

// A 3 x 2 DIB, 24 bits, bottom-up: bottom row red green blue, top row white black grey.
std::vector<uint8_t> SmallDib(int bits = 24) {
    // The result is 40 header bytes and 24 pixel bytes, with no colour table. The bits argument
    // changes only the header field; the pixel bytes keep their 24-bit layout.
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 3;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    std::memcpy(dib.data(), &h, sizeof h);
    // Pixels are stored blue, green, red, so 0, 0, 255 is red. Three pixels take 9 bytes, and each
    // row is padded to 12 because DIB rows end on a 4-byte boundary.
    const uint8_t rows[2][12] = {{0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0},
                                 {255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0}};
    for (const auto& row : rows)
        dib.insert(dib.end(), row, row + 12);
    return dib;
}

TEST(Objects, DeviceIndependentBitmapsRoundTrip) {
    MemoryDC dc(4, 4);
    std::vector<uint8_t> dib = SmallDib();
    auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
    // At 24 bits there is no colour table, so the pixels start right behind the 40-byte header.
    HBITMAP bitmap = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, dib.data() + 40, info, DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    // The first stored row is the bottom one, so red is found at y = 1.
    EXPECT_EQ(GetPixel(mem, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 2, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 2, 0), RGB(128, 128, 128));
    // GetDIBits requires a bitmap that is not selected into a DC, so it is released before being
    // read back.
    SelectObject(mem, old);
    DeleteDC(mem);
    // Back out at 24 bits gives the same rows; the header first when no bits are asked for.
    std::vector<uint8_t> out(40 + 256 * 4 + 24);
    auto* outInfo = reinterpret_cast<BITMAPINFO*>(out.data());
    outInfo->bmiHeader.biSize = 40;
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, nullptr, outInfo, DIB_RGB_COLORS), 2);
    EXPECT_EQ(outInfo->bmiHeader.biWidth, 3);
    outInfo->bmiHeader.biBitCount = 24;
    std::vector<uint8_t> bits(24);
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, bits.data(), outInfo, DIB_RGB_COLORS), 2);
    EXPECT_EQ(std::vector<uint8_t>(bits.begin(), bits.end()),
              std::vector<uint8_t>(dib.begin() + 40, dib.end()));
    // At one bit the colour table is black and white.
    outInfo->bmiHeader.biBitCount = 1;
    // Three one-bit pixels still take a 4-byte row, so the top row starts at byte 4. Its first
    // three bits are 1, 0, 1, which is 0xA0 under the mask 0xE0.
    std::vector<uint8_t> mono(8);
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, mono.data(), outInfo, DIB_RGB_COLORS), 2);
    EXPECT_EQ(outInfo->bmiColors[1].rgbRed, 255);
    EXPECT_EQ(mono[4] & 0xE0, 0xA0); // top row: white, black, grey (lighter than half)
    // Drawn straight onto a device, stretched to twice the size.
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 6, 4, 0, 0, 3, 2, dib.data() + 40, info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(GetPixel(dc, 1, 3), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 0, 0));
    dc.Clear();
    // Unstretched at (1, 1), the image's bottom row lands on y = 2, which puts red at (1, 2).
    EXPECT_EQ(SetDIBitsToDevice(dc, 1, 1, 3, 2, 0, 0, 0, 2, dib.data() + 40, info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetPixel(dc, 1, 2), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));
    SIZE dim;
    // This size is a note kept with the bitmap, independent of its 3 x 2 pixels.
    SetBitmapDimensionEx(bitmap, 30, 20, nullptr);
    GetBitmapDimensionEx(bitmap, &dim);
    EXPECT_EQ(dim.cx, 30);
    DeleteObject(bitmap);
    // Headers that cannot be right are refused.
    info->bmiHeader.biBitCount = 7;
    EXPECT_EQ(CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, dib.data() + 40, info, DIB_RGB_COLORS), nullptr);
    info->bmiHeader.biBitCount = 8;
    // An 8-bit image can use at most 256 colours. These edits change dib itself through info, so
    // they have to come after the tests that still need a valid header.
    info->bmiHeader.biClrUsed = 1000;
    EXPECT_EQ(CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, dib.data() + 40, info, DIB_RGB_COLORS), nullptr);
}

TEST(Objects, BitmapsLoadFromTheResources) {
    // The resource entries hold raw pointers into these vectors. Static storage keeps the bytes
    // valid after the test returns.
    static std::vector<uint8_t> dib = SmallDib();
    // 60 of the 64 bytes: the header promises two rows, but the second is 4 bytes short.
    static std::vector<uint8_t> truncated(dib.begin(), dib.end() - 4);
    // A .bmp file as it stands on disk: its own 14-byte header before the DIB.
    static std::vector<uint8_t> file = [] {
        // Only the two mark bytes are filled in. The size and pixel offset fields stay zero, so a
        // load that relied on them would not find the image.
        std::vector<uint8_t> bytes(kBitmapFileHeaderSize + dib.size(), 0);
        bytes[0] = 'B';
        bytes[1] = 'M';
        std::copy(dib.begin(), dib.end(), bytes.begin() + kBitmapFileHeaderSize);
        return bytes;
    }();
    static const WdResourceEntry entries[] = {{2, 30001, dib.data(), dib.size()},
                                              {2, 30002, truncated.data(), truncated.size()},
                                              {2, 30004, file.data(), file.size()}};
    WdRegisterResources(entries);
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(30001));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    // The source has 24 bits per pixel, but the loaded bitmap is expected in the 32-bit form.
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Each load is a bitmap of its own: drawing into one leaves the next load as the resource.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF original = GetPixel(dc, 0, 0);
    // Flipping all 24 colour bits guarantees a different colour, so a bitmap shared between loads
    // would show up in the comparison below.
    SetPixel(dc, 0, 0, original ^ 0xFFFFFF);
    HBITMAP again = LoadBitmapA(nullptr, MAKEINTRESOURCEA(30001));
    SelectObject(dc, again);
    EXPECT_EQ(GetPixel(dc, 0, 0), original);
    // Releases the second bitmap; the first was released when the second was selected. Both can
    // then be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(again);
    DeleteObject(bitmap);
    HBITMAP fromFile = LoadBitmapA(nullptr, MAKEINTRESOURCEA(30004));
    ASSERT_NE(fromFile, nullptr);
    BITMAP fileBm{};
    GetObject(fromFile, sizeof fileBm, &fileBm);
    EXPECT_EQ(fileBm.bmWidth, 3);
    EXPECT_EQ(fileBm.bmHeight, 2);
    DeleteObject(fromFile);
    // The second pass checks that a failed load does not change the answer of the next one. 30002
    // is the truncated image and 30003 was not registered.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(30002)), nullptr);
        EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(30003)), nullptr);
    }
}

} // namespace

namespace {

TEST(Objects, ExtTextOutSpacesClipsAndOpaques) {
    MemoryDC dc(60, 20);
    SetBkMode(dc, TRANSPARENT);
    // The array replaces the font's own advances, so the second letter starts at column 20 and the
    // gap between the letters stays empty.
    INT dx[] = {20, 20};
    ExtTextOutA(dc, 0, 0, 0, nullptr, "II", 2, dx);
    // Looks at columns from up to but not including to. Anything not white counts as ink, so a
    // filled background is detected too.
    auto inkInColumns = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 20; ++y)
                if (GetPixel(dc, x, y) != RGB(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInColumns(0, 6));
    EXPECT_FALSE(inkInColumns(7, 19));
    EXPECT_TRUE(inkInColumns(20, 26));
    dc.Clear();
    SetBkColor(dc, RGB(0, 255, 0));
    RECT r{0, 0, 10, 10};
    // ETO_OPAQUE fills the rectangle even though the background mode is still TRANSPARENT.
    // ETO_CLIPPED cuts off the four wide letters at column 10.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWW", 4, nullptr);
    int green = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            green += GetPixel(dc, x, y) == RGB(0, 255, 0);
    // The letters cover part of the 100 pixels, so only a modest share has to remain green.
    EXPECT_GT(green, 10);
    EXPECT_FALSE(inkInColumns(10, 60));
    // Row 10 is outside: the bottom and right edges of the rectangle are exclusive.
    EXPECT_EQ(GetPixel(dc, 5, 10), RGB(255, 255, 255));
}

} // namespace

namespace {

TEST(Objects, StaleHandlesAndMissingArgumentsAreRefused) {
    HDC stale = CreateCompatibleDC(nullptr);
    DeleteDC(stale);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    DeleteObject(pen);
    RECT r{0, 0, 4, 4};
    POINT p{0, 0};
    SIZE s;
    TEXTMETRICA tm;
    EXPECT_FALSE(DeleteDC(stale));
    EXPECT_EQ(SelectObject(stale, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(LineTo(stale, 1, 1));
    EXPECT_FALSE(Rectangle(stale, 0, 0, 1, 1));
    EXPECT_FALSE(Polygon(stale, &p, 1));
    EXPECT_FALSE(TextOutA(stale, 0, 0, "a", 1));
    EXPECT_FALSE(GetTextMetricsA(stale, &tm));
    EXPECT_FALSE(GetTextExtentPoint32A(stale, "a", 1, &s));
    EXPECT_FALSE(BitBlt(stale, 0, 0, 1, 1, stale, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(stale, 0, 0), CLR_INVALID);
    EXPECT_EQ(FillRect(stale, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(SaveDC(stale), 0);
    EXPECT_EQ(GetDeviceCaps(stale, HORZRES), 0);
    EXPECT_EQ(StartDocA(stale, nullptr), SP_ERROR);
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(GetObject(pen, 0, nullptr), 0);

    // Made only after the stale handles have been checked, because a new object may be given the
    // same handle value as a deleted one.
    MemoryDC dc(4, 4);
    EXPECT_FALSE(Polyline(dc, nullptr, 3));
    EXPECT_FALSE(PolyPolygon(dc, &p, nullptr, 1));
    INT one = 1;
    // The counts array is valid here, but a polygon of one point is refused.
    EXPECT_FALSE(PolyPolygon(dc, &p, &one, 1));
    EXPECT_EQ(FillRect(dc, &r, nullptr), 0);
    EXPECT_FALSE(ExtTextOutA(dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));
    EXPECT_EQ(DrawTextA(dc, "a", 1, nullptr, 0), 0);
    EXPECT_FALSE(LPtoDP(dc, nullptr, 2));
    EXPECT_EQ(GetClipBox(dc, nullptr), ERROR);
    EXPECT_EQ(SetROP2(dc, 99), 0);
    EXPECT_EQ(SetMapMode(dc, 42), 0);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), nullptr);
    EXPECT_EQ(CreateDIBitmap(dc, nullptr, 0, nullptr, nullptr, DIB_RGB_COLORS), nullptr);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 1, 1, nullptr, nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(GetGlyphOutlineA(dc, 'a', GGO_NATIVE, nullptr, 0, nullptr, nullptr), GDI_ERROR);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, SRCCOPY)); // needs a source
}

} // namespace

// A handle looked up just before it is deleted is gone after, also when the next object made
// takes its place in memory.
TEST(Objects, ADeletedHandleIsGoneRightAfterItsLastLookUp) {
    // Several rounds give the allocator repeated chances to put the pen where the brush was.
    for (int round = 0; round < 8; ++round) {
        HBRUSH brush = CreateSolidBrush(RGB(round, 0, 0));
        LOGBRUSH lb{};
        // These look-ups come right before the deletion so that a remembered result, if there is
        // one, would be at its most recent when the handle goes stale.
        ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
        ASSERT_NE(GetObjectA(brush, sizeof lb, &lb), 0);
        ASSERT_TRUE(DeleteObject(brush));
        EXPECT_EQ(GetObjectType(brush), 0u);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, round, 0));
        // If the pen got the same address, the old value now names a pen and has to answer
        // OBJ_PEN; otherwise it names nothing and answers 0. OBJ_BRUSH would be wrong in both
        // cases.
        EXPECT_EQ(GetObjectType(brush),
                  pen == reinterpret_cast<HPEN>(brush) ? static_cast<DWORD>(OBJ_PEN) : 0u);
        EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
        DeleteObject(pen);
    }
}
