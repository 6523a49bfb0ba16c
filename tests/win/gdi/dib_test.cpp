// Device-independent bitmaps of every depth: colour tables, bit fields, row padding and order,
// and the headers that are refused.
#include "gdi_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// A packed DIB in aligned storage: the header, then the colour table or bit-field masks, then
// the rows.
class Dib {
public:
    // A colorsUsed of 0 stands for the full table of the depth. The rows are copied as given, so
    // the caller supplies their padding to 4 bytes.
    Dib(int width, int height, int bits, DWORD compression, std::vector<uint32_t> table,
        const std::vector<uint8_t>& rows, DWORD colorsUsed = 0) {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bits);
        h.biCompression = compression;
        h.biClrUsed = colorsUsed;
        // Three table entries put the rows at 40 + 3 * 4 = 52 bytes.
        m_bitsOffset = sizeof h + table.size() * 4;
        // Rounds up to whole 32-bit words: 52 bytes and 8 bytes of rows need 15 words.
        m_storage.resize((m_bitsOffset + rows.size() + 3) / 4);
        auto* bytes = reinterpret_cast<uint8_t*>(m_storage.data());
        std::memcpy(bytes, &h, sizeof h);
        std::copy(table.begin(), table.end(), m_storage.begin() + sizeof h / 4);
        std::memcpy(bytes + m_bitsOffset, rows.data(), rows.size());
    }
    // Points into the storage, so tests can alter the header after construction. The pointer is
    // good only as long as this object lives.
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(m_storage.data()); }
    const uint8_t* Bits() const { return reinterpret_cast<const uint8_t*>(m_storage.data()) + m_bitsOffset; }

private:
    std::vector<uint32_t> m_storage;
    size_t m_bitsOffset;
};

// The pixels of a bitmap, top row first.
std::vector<COLORREF> PixelsOf(HBITMAP bitmap, int width, int height) {
    HDC mem = CreateCompatibleDC(nullptr);
    // GetPixel reads through a device context, so the bitmap is selected into one. It is
    // deselected again before the context goes, which leaves the caller free to delete it.
    HGDIOBJ old = SelectObject(mem, bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteDC(mem);
    return pixels;
}

// COLORREF keeps red in the low byte, while the colour tables here keep it in bits 16 to 23. Red
// is therefore 0x0000ff in these constants and 0xff0000 in a table.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

struct DecodeCase {
    const char* name;
    int bits;
    int height; // negative: top-down
    DWORD compression;
    DWORD colorsUsed;
    std::vector<uint32_t> table;  // colour table (0x00RRGGBB) or the three bit-field masks
    std::vector<uint8_t> rows;    // in storage order, each padded to 4 bytes
    std::vector<COLORREF> pixels; // top row first
};

// Decodes small images and compares the pixels. With a positive height the first stored row is the
// bottom one: the bytes 0, 1, 2 of the first case appear as the lower row, red, green, blue. Each
// fourth byte there is padding, and its 9 lies outside the three-colour table. At 4 bits the high
// half of a byte comes first, so 0x1a, 0xf0 are the indices 1, 10, 15.
TEST(Dib, EveryDepthDecodesItsRows) {
    // Three colours used, so the rows start after three table entries.
    const std::vector<uint32_t> three = {0xff0000, 0x00ff00, 0x0000ff};
    // Unassigned entries are white, so an index that goes astray shows up as an unexpected white
    // pixel.
    std::vector<uint32_t> full(256, 0xffffff);
    full[0] = 0xff0000, full[1] = 0x00ff00, full[2] = 0x0000ff, full[255] = 0;
    std::vector<uint32_t> sixteen(16, 0xffffff);
    sixteen[1] = 0xff0000, sixteen[10] = 0x0000ff, sixteen[15] = 0;
    // The field values are scaled to 255 and cut off: 16 * 255 / 31 gives 131, and in the six-bit
    // green field 32 * 255 / 63 gives 129.
    const DecodeCase cases[] = {
        {"8-bit, 3 colours used",
         8,
         2,
         BI_RGB,
         3,
         three,
         {0, 1, 2, 9, 2, 2, 0, 9},
         {kBlue, kBlue, kRed, kRed, kGreen, kBlue}},
        {"8-bit, whole table",
         8,
         2,
         BI_RGB,
         0,
         full,
         {0, 1, 2, 0, 255, 2, 9, 0},
         {kBlack, kBlue, kWhite, kRed, kGreen, kBlue}},
        {"8-bit, top-down",
         8,
         -2,
         BI_RGB,
         3,
         three,
         {0, 1, 2, 0, 2, 2, 0, 0},
         {kRed, kGreen, kBlue, kBlue, kBlue, kRed}},
        {"4-bit",
         4,
         2,
         BI_RGB,
         0,
         sixteen,
         {0x1a, 0xf0, 0, 0, 0xaf, 0x10, 0, 0},
         {kBlue, kBlack, kRed, kRed, kBlue, kBlack}},
        // 5-5-5: a field's top value is full intensity; 16 of 31 is a little over half.
        {"16-bit, 5-5-5",
         16,
         1,
         BI_RGB,
         0,
         {},
         {0x00, 0x7c, 0xe0, 0x03, 0x10, 0x42, 0, 0},
         {kRed, kGreen, RGB(131, 131, 131)}},
        {"16-bit, 5-6-5 fields",
         16,
         1,
         BI_BITFIELDS,
         0,
         {0xf800, 0x07e0, 0x001f},
         {0x00, 0xf8, 0xe0, 0x07, 0x00, 0x04, 0, 0},
         {kRed, kGreen, RGB(0, 129, 0)}},
        {"32-bit, fields in another order",
         32,
         1,
         BI_BITFIELDS,
         0,
         {0x0000ff, 0x00ff00, 0xff0000},
         {0xff, 0, 0, 0, 0, 0, 0x80, 0},
         {kRed, RGB(0, 0, 128)}},
    };
    MemoryDC screen(1, 1);
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        int height = c.height < 0 ? -c.height : c.height;
        // The width is not listed in the case but follows from it: six pixels in two rows make it
        // 3. The sign of the height matters to the header alone, so the count uses its absolute
        // value.
        int width = static_cast<int>(c.pixels.size()) / height;
        Dib dib(width, c.height, c.bits, c.compression, c.table, c.rows, c.colorsUsed);
        HBITMAP bitmap =
            CreateDIBitmap(screen, &dib.Info()->bmiHeader, CBM_INIT, dib.Bits(), dib.Info(), DIB_RGB_COLORS);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(PixelsOf(bitmap, width, height), c.pixels);
        DeleteObject(bitmap);
    }
}

TEST(Dib, OutputAtEightAndSixteenBitsUsesTheStandardTableAndFiveBitFields) {
    // A 3 x 1 bitmap: red, mid grey, orange.
    MemoryDC dc(3, 1);
    SetPixel(dc, 0, 0, kRed);
    SetPixel(dc, 1, 0, RGB(128, 128, 128));
    SetPixel(dc, 2, 0, RGB(255, 128, 0));
    // Room for the 40-byte header and all 256 table entries, since GetDIBits writes the table
    // behind the header.
    std::vector<uint32_t> storage((40 + 256 * 4) / 4);
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader.biSize = 40;
    info->bmiHeader.biBitCount = 8;
    info->bmiHeader.biHeight = 1;
    uint8_t eight[4] = {};
    ASSERT_EQ(GetDIBits(dc, dc.m_bitmap, 0, 1, eight, info, DIB_RGB_COLORS), 1);
    // Three one-byte pixels are padded to a 4-byte row.
    EXPECT_EQ(info->bmiHeader.biSizeImage, 4u);
    // The 16 VGA colours come first, then a 6 x 6 x 6 cube (orange is its 255, 153, 0), then greys.
    EXPECT_EQ(eight[0], 9);
    EXPECT_EQ(eight[1], 8);
    // The cube's levels are 51 apart. Red 255 is level 5, and green 128 is nearer to 153 (level 3)
    // than to 102, so the index is 16 + 180 + 18 = 214.
    EXPECT_EQ(eight[2], 16 + 5 * 36 + 3 * 6);
    EXPECT_EQ(info->bmiColors[9].rgbRed, 255);
    EXPECT_EQ(info->bmiColors[16 + 5 * 36 + 3 * 6].rgbGreen, 153);
    EXPECT_EQ(info->bmiColors[255].rgbBlue, 255);
    // The cube starts with black right after the 16 VGA colours.
    EXPECT_EQ(info->bmiColors[16].rgbRed | info->bmiColors[16].rgbGreen | info->bmiColors[16].rgbBlue, 0);
    // Blue varies fastest in the cube, so the entry after black is one blue step of 51.
    EXPECT_EQ(info->bmiColors[17].rgbBlue, 51);

    // Reuses the same header for the second depth; three two-byte pixels take 6 bytes, padded to
    // 8.
    info->bmiHeader.biBitCount = 16;
    uint8_t sixteen[8] = {};
    ASSERT_EQ(GetDIBits(dc, dc.m_bitmap, 0, 1, sixteen, info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(info->bmiHeader.biSizeImage, 8u);
    EXPECT_EQ(sixteen[0] | sixteen[1] << 8, 0x7c00);
    // Each channel has five bits with red on top: 128 of 255 becomes 16 of 31, and 255 becomes 31.
    EXPECT_EQ(sixteen[2] | sixteen[3] << 8, 16 << 10 | 16 << 5 | 16);
    EXPECT_EQ(sixteen[4] | sixteen[5] << 8, 31 << 10 | 16 << 5);

    // Read back, the 16-bit row gives the colours to five bits.
    Dib dib(3, 1, 16, BI_RGB, {}, std::vector<uint8_t>(sixteen, sixteen + 8));
    HBITMAP copy =
        CreateDIBitmap(dc, &dib.Info()->bmiHeader, CBM_INIT, dib.Bits(), dib.Info(), DIB_RGB_COLORS);
    // The round trip is not exact: 128 was stored as 16 and comes back as 131, while 0 and 255
    // survive.
    EXPECT_EQ(PixelsOf(copy, 3, 1), (std::vector<COLORREF>{kRed, RGB(131, 131, 131), RGB(255, 131, 0)}));
    DeleteObject(copy);
}

TEST(Dib, ScanLinesAreCountedFromTheBottomOfABottomUpImage) {
    // Four rows of one pixel each, 8 bits: storage order bottom to top is red, green, blue, black.
    std::vector<uint32_t> table = {0xff0000, 0x00ff00, 0x0000ff, 0};
    Dib dib(1, 4, 8, BI_RGB, table, {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, 4);
    MemoryDC dc(1, 4);
    // The two middle scan lines only (storage lines 1 and 2); the bits start at the first of them.
    Dib middle(1, 4, 8, BI_RGB, table, {1, 0, 0, 0, 2, 0, 0, 0}, 4);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 1, 4, 0, 0, 1, 2, middle.Bits(), middle.Info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(dc.Pixels(), (std::vector<COLORREF>{kWhite, kBlue, kGreen, kWhite}));
    // Flipped source rows through StretchDIBits: a negative source height mirrors vertically.
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 1, 4, 0, 0, 1, -4, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 4);
    // Unflipped, the top row would be black, the last one stored. The mirrored source brings red,
    // the first stored row, to the top.
    EXPECT_EQ(dc.Pixels(), (std::vector<COLORREF>{kRed, kGreen, kBlue, kBlack}));
}

// Tests the limit from both sides for a wide, a top-down and a bottom-up image. At 32767 the draw
// reports one line, and one pixel more makes it report 0.
TEST(Dib, SidesUpTo32767PixelsAreAccepted) {
    MemoryDC screen(1, 1);
    for (int height : {1, -32767, 32767}) {
        int width = height == 1 ? 32767 : 1;
        SCOPED_TRACE(height);
        // Rounds up to a multiple of 4: a width of 32767 takes 32768 bytes per row, a width of 1
        // takes 4.
        size_t rowBytes = (static_cast<size_t>(width) + 3) & ~size_t(3);
        size_t rows = static_cast<size_t>(height < 0 ? -height : height);
        Dib dib(width, height, 8, BI_RGB, std::vector<uint32_t>(256, 0),
                std::vector<uint8_t>(rowBytes * rows, 0));
        EXPECT_EQ(
            StretchDIBits(screen, 0, 0, 1, 1, 0, 0, 1, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
            1);
        // Only the header grows, not the stored rows, so the refusal has to come from the header
        // values. A height moves away from zero: -32767 becomes -32768.
        dib.Info()->bmiHeader.biWidth = width + (height == 1 ? 1 : 0);
        dib.Info()->bmiHeader.biHeight = height == 1 ? 1 : height + (height < 0 ? -1 : 1);
        EXPECT_EQ(
            StretchDIBits(screen, 0, 0, 1, 1, 0, 0, 1, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
            0);
    }
}

// Starts from a header that works and breaks it in one respect per case, so that a refusal can be
// traced to that change.
TEST(Dib, HeadersThatCannotDescribeAnImageAreRefused) {
    struct Bad {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(BITMAPINFOHEADER&);
    };
    const Bad cases[] = {
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 39; }},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"zero height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"width past the side limit", [](BITMAPINFOHEADER& h) { h.biWidth = 32768; }},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"more colours than the depth holds", [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }},
        {"bit fields at 8 bits", [](BITMAPINFOHEADER& h) { h.biCompression = BI_BITFIELDS; }},
        {"bit fields at 24 bits",
         [](BITMAPINFOHEADER& h) { h.biBitCount = 24, h.biCompression = BI_BITFIELDS; }},
        {"run-length compression at 16 bits",
         [](BITMAPINFOHEADER& h) { h.biBitCount = 16, h.biCompression = 1; }},
        {"depth 2", [](BITMAPINFOHEADER& h) { h.biBitCount = 2; }},
    };
    MemoryDC screen(1, 1);
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's damage does not carry over to the next. A 2 x 2
        // image at 8 bits needs two rows of 4 bytes, and the 64 supplied are more than enough.
        Dib dib(2, 2, 8, BI_RGB, std::vector<uint32_t>(256, 0), std::vector<uint8_t>(64, 0));
        HBITMAP good =
            CreateDIBitmap(screen, &dib.Info()->bmiHeader, CBM_INIT, dib.Bits(), dib.Info(), DIB_RGB_COLORS);
        // Shows that the untouched header is accepted; without this, a 0 below could have another
        // cause.
        ASSERT_NE(good, nullptr);
        DeleteObject(good);
        c.spoil(dib.Info()->bmiHeader);
        EXPECT_EQ(
            StretchDIBits(screen, 0, 0, 1, 1, 0, 0, 1, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
            0);
    }
}

} // namespace
