#include "foundation/window_utils.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Ten units a character; a UTF-8 sequence is one character.
int MeasureByChars(LPCSTR lpsz, int nBytes) {
    int n = 0;
    for (int i = 0; i < nBytes; ++n)
        i += static_cast<int>(WdCharSizeUtf8(lpsz + i, nBytes - i));
    return n * 10;
}

TEST(FitTextToWidthTest, TableOfCases) {
    struct Case {
        const char* text;
        int width;
        BOOL shortened;
        const char* result;
    };
    const Case cases[] = {
        {"abc", 31, FALSE, "abc"},     // fits
        {"abc", 30, TRUE, "..."},      // exactly the width does not fit; 0 left for text
        {"abcdef", 45, TRUE, "a..."},  // target 15: one character
        {"abcdef", 50, TRUE, "ab..."}, // target 20: two, equal counts as fitting
        {"W", 5, TRUE, "..."},         // one character that does not fit (ends)
        {"WW", 12, TRUE, "..."},       // not even the first character fits
        {"", 0, TRUE, "..."},          // nothing fits a zero width
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC", 50, TRUE,
         "\xC3\xA4\xC3\xB6..."}, // never cut inside a character
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(FitTextToWidthBy(MeasureByChars, text, c.width), c.shortened) << c.text << " " << c.width;
        EXPECT_EQ(text, CString(c.result)) << c.text << " " << c.width;
    }
}

TEST(FitTextToWidthTest, MeasuresWithTheDeviceContext) {
    HDC hScreen = CreateDCA(nullptr, "DISPLAY", nullptr, nullptr);
    HDC hDC = CreateCompatibleDC(hScreen);
    CString text("A long name of a part in the library");
    SIZE full{};
    GetTextExtentPoint32A(hDC, text, text.GetLength(), &full);
    CString same = text;
    EXPECT_FALSE(FitTextToWidth(hDC, same, full.cx + 1));
    EXPECT_EQ(same, text);
    CString cut = text;
    EXPECT_TRUE(FitTextToWidth(hDC, cut, full.cx / 2));
    EXPECT_LT(cut.GetLength(), text.GetLength());
    EXPECT_EQ(cut.Right(3), CString("..."));
    SIZE fitted{};
    GetTextExtentPoint32A(hDC, cut, cut.GetLength(), &fitted);
    EXPECT_LE(fitted.cx, full.cx / 2);
    DeleteDC(hDC);
    DeleteDC(hScreen);
}

TEST(DescribeFontTest, FaceNameAndPointSize) {
    HDC hScreen = CreateDCA(nullptr, "DISPLAY", nullptr, nullptr);
    LOGFONTA font{};
    font.lfHeight = -16; // 16 pixels of em height at 96 dpi: 12 points
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    CString text;
    DescribeFont(hScreen, font, text);
    EXPECT_EQ(text, CString("DejaVu Sans 12 pt"));
    DeleteDC(hScreen);
}

TEST(ChannelMaskTest, DarkChannelsBecomeFull) {
    EXPECT_EQ(ChannelMaskFromColor(RGB(0x40, 0x80, 0xFF)), RGB(0xFF, 0, 0));
    EXPECT_EQ(ChannelMaskFromColor(RGB(0, 0, 0)), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(ChannelMaskFromColor(RGB(0xFF, 0xFF, 0xFF)), RGB(0, 0, 0));
    EXPECT_EQ(ChannelMaskFromColor(RGB(0x7F, 0x80, 0x7F)), RGB(0xFF, 0, 0xFF));
    EXPECT_EQ(ChannelMaskFromColor(0xFF000000u), RGB(0xFF, 0xFF, 0xFF)); // the high byte is ignored
}

} // namespace
