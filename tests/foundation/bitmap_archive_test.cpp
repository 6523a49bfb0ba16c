/*
 * Checks the archive records of bitmaps and fonts by storing a value to bytes, inspecting fixed
 * offsets and loading it back. The bitmap tests share a screen DC and a memory DC, and bitmaps are
 * drawn and sampled by selecting them into the memory DC for a moment. Damaged copies of a stored
 * bitmap must raise an archive exception and leave the caller's handle as it was. The font tests
 * need no DC.
 */
#include "archive_fixture.h"
#include "foundation/bitmap_archive.h"
#include "platform/win/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A screen-compatible bitmap with a pattern of colours, drawn through a memory DC.
class BitmapTest : public testing::Test {
protected:
    void SetUp() override {
        m_hScreen = CreateDCA(nullptr, "DISPLAY", nullptr, nullptr);
        m_hMem = CreateCompatibleDC(m_hScreen);
    }
    void TearDown() override {
        DeleteDC(m_hMem);
        DeleteDC(m_hScreen);
    }
    // Red depends on x and green on y, so swapped axes or channels show up as a mismatch: pixel
    // (4, 2) is RGB(160, 60, 0) and (1, 0) is RGB(40, 0, 255). RGB keeps the low byte, so x above
    // 6 or y above 8 would wrap.
    static COLORREF Pattern(int x, int y) { return RGB(x * 40, y * 30, (x + y) % 2 ? 255 : 0); }

    HBITMAP MakePatterned(int cx, int cy) {
        // Made compatible with the screen DC because a new memory DC holds a monochrome bitmap and
        // would yield a monochrome one. The caller deletes the result.
        HBITMAP hBitmap = CreateCompatibleBitmap(m_hScreen, cx, cy);
        HGDIOBJ hOld = SelectObject(m_hMem, hBitmap);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                SetPixel(m_hMem, x, y, Pattern(x, y));
        // A bitmap can be selected into only one DC at a time, so it is let go before other code
        // uses it.
        SelectObject(m_hMem, hOld);
        return hBitmap;
    }
    COLORREF PixelOf(HBITMAP hBitmap, int x, int y) {
        HGDIOBJ hOld = SelectObject(m_hMem, hBitmap);
        COLORREF c = GetPixel(m_hMem, x, y);
        SelectObject(m_hMem, hOld);
        return c;
    }

    HDC m_hScreen = nullptr;
    HDC m_hMem = nullptr;
};

TEST_F(BitmapTest, ColourBitmapRoundTripsWithPixelsAndDimension) {
    HBITMAP hBitmap = MakePatterned(5, 3);
    SetBitmapDimensionEx(hBitmap, 123, -45, nullptr);
    auto bytes = StoreToBytes([&](CArchive& ar) { WriteBitmapToArchive(ar, hBitmap); });

    // Dimension, length, then a 40-byte header of a 24-bit DIB with rows padded to 4 bytes.
    ASSERT_GE(bytes.size(), 12u + 40u);
    // Reads little-endian: -45 is stored as D3 FF FF FF, and the cast to int32_t restores the
    // sign.
    auto dword = [&](size_t at) {
        return static_cast<DWORD>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    EXPECT_EQ(static_cast<int32_t>(dword(0)), 123);
    EXPECT_EQ(static_cast<int32_t>(dword(4)), -45);
    DWORD nLength = dword(8);
    EXPECT_EQ(nLength, 40u + 16u * 3u); // 5 pixels * 3 bytes = 15, padded to 16
    EXPECT_EQ(bytes.size(), 12u + nLength);
    EXPECT_EQ(dword(12), 40u);
    EXPECT_EQ(dword(16), 5u);
    EXPECT_EQ(dword(20), 3u);
    EXPECT_EQ(bytes[12 + 14], 24);

    HBITMAP hRead = nullptr;
    LoadFromBytes(bytes, [&](CArchive& ar) { ReadBitmapFromArchive(ar, hRead); });
    ASSERT_NE(hRead, nullptr);
    BITMAP bm{};
    ASSERT_NE(GetObject(hRead, sizeof(bm), &bm), 0);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    SIZE dimension{};
    GetBitmapDimensionEx(hRead, &dimension);
    EXPECT_EQ(dimension.cx, 123);
    EXPECT_EQ(dimension.cy, -45);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelOf(hRead, x, y), Pattern(x, y)) << x << "," << y;
    DeleteObject(hRead);
    DeleteObject(hBitmap);
}

TEST_F(BitmapTest, MonochromeBitmapKeepsOneBitAndItsColourTable) {
    // The top four bits are 1010 in the first row and 0101 in the second, so an upside-down image
    // is noticed.
    const BYTE bits[] = {0xA0, 0x00, 0x50, 0x00}; // 4x2, rows of 2 bytes (word-aligned)
    HBITMAP hBitmap = CreateBitmap(4, 2, 1, 1, bits);
    DWORD nSize = GetBitmapBitsSize(m_hScreen, hBitmap, nullptr);
    // Header, two 4-byte colour entries, and two rows that grow from 2 to 4 bytes in a DIB: 56
    // bytes.
    EXPECT_EQ(nSize, 40u + 2u * 4u + 2u * 4u);
    auto bytes = StoreToBytes([&](CArchive& ar) { WriteBitmapToArchive(ar, hBitmap); });
    HBITMAP hRead = nullptr;
    LoadFromBytes(bytes, [&](CArchive& ar) { ReadBitmapFromArchive(ar, hRead); });
    ASSERT_NE(hRead, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelOf(hRead, x, y), PixelOf(hBitmap, x, y)) << x << "," << y;
    DeleteObject(hRead);
    DeleteObject(hBitmap);
}

TEST_F(BitmapTest, DamagedRecordsAreFormatErrorsAndLeaveTheBitmap) {
    HBITMAP hBitmap = MakePatterned(2, 2);
    auto good = StoreToBytes([&](CArchive& ar) { WriteBitmapToArchive(ar, hBitmap); });
    auto expectError = [&](std::vector<BYTE> bytes, int nCause) {
        // The reader gets a copy of the handle. The later cases compare against the original, so a
        // failed read must not replace it.
        HBITMAP hKept = hBitmap;
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) { ReadBitmapFromArchive(ar, hKept); });
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, nCause);
            e->Delete();
        }
        EXPECT_EQ(hKept, hBitmap);
    };
    // Cut inside the DIB block.
    expectError(std::vector<BYTE>(good.begin(), good.end() - 3), CArchiveException::endOfFile);
    // A length past anything a design holds.
    auto huge = good;
    // Sets the top byte of the length, turning 56 into 0x7F000038. The expected cause is badIndex,
    // not endOfFile: the length itself is refused.
    huge[11] = 0x7F;
    expectError(huge, CArchiveException::badIndex);
    // A header that is no DIB header, an unknown bit count, a height the pixels cannot fill.
    auto badHeader = good;
    badHeader[12] = 41;
    expectError(badHeader, CArchiveException::badIndex);
    auto badBits = good;
    badBits[12 + 14] = 7;
    expectError(badBits, CArchiveException::badIndex);
    auto tall = good;
    // 200 rows of 8 bytes need 1600 bytes, but the block holds 16.
    tall[12 + 8] = 200;
    expectError(tall, CArchiveException::badIndex);
    // A 1-bit block of 4 MB whose pixels would decode to over 128 MB: one row past 8192 x 4096.
    const DWORD nRowBytes = 8192 / 8, nRows = 4097, nDib = 40 + 8 + nRowBytes * nRows;
    std::vector<BYTE> wide(12 + nDib, 0);
    auto putDword = [&](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            wide[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    putDword(8, nDib);
    putDword(12, 40);
    putDword(16, 8192);
    putDword(20, nRows);
    wide[12 + 12] = 1; // planes
    wide[12 + 14] = 1; // bits per pixel
    expectError(wide, CArchiveException::badIndex);
    DeleteObject(hBitmap);
}

TEST(FontRecordTest, RoundTripsSixtyBytes) {
    // Zeroed first, so the unused tail of the face name is defined for the memcmp at the end.
    LOGFONTA font{};
    font.lfHeight = -13;
    font.lfWidth = 7;
    font.lfEscapement = 900;
    font.lfOrientation = 900;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfStrikeOut = 0;
    font.lfCharSet = 2;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 4;
    font.lfQuality = 5;
    font.lfPitchAndFamily = 0x22;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    auto bytes = StoreToBytes([&](CArchive& ar) { WriteFontToArchive(ar, font); });
    // Five 4-byte numbers, eight single bytes and a 32-byte name: 20 + 8 + 32 = 60.
    ASSERT_EQ(bytes.size(), kFontRecordSize);
    EXPECT_EQ(bytes[0], 0xF3); // -13, little-endian
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[16], 0xBC); // 700
    EXPECT_EQ(bytes[20], 1);
    EXPECT_EQ(bytes[27], 0x22);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[28])), "DejaVu Sans");

    LOGFONTA read{};
    LoadFromBytes(bytes, [&](CArchive& ar) { ReadFontFromArchive(ar, read); });
    EXPECT_EQ(std::memcmp(&read, &font, sizeof(font)), 0);
}

TEST(FontRecordTest, UnterminatedFaceNameIsCutAndTruncationFails) {
    std::vector<BYTE> bytes(kFontRecordSize, 'A');
    LOGFONTA read{};
    LoadFromBytes(bytes, [&](CArchive& ar) { ReadFontFromArchive(ar, read); });
    EXPECT_EQ(std::strlen(read.lfFaceName), 31u);

    LOGFONTA kept{};
    kept.lfHeight = 99;
    // Cuts inside the name, which spans bytes 28 to 59. The height in bytes 0 to 3 is still
    // complete, yet kept must stay at 99, so the reader may not fill the caller's struct piece by
    // piece.
    bytes.resize(50);
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { ReadFontFromArchive(ar, kept); });
        ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
        e->Delete();
    }
    EXPECT_EQ(kept.lfHeight, 99);
}

} // namespace
