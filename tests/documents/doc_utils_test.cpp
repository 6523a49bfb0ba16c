// The shared utilities: tokens, grid snapping, extensions, trailing numbers and separated texts.
#include "documents/doc_utils.h"
#include "graphics/shapes/box_group_shape.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DocUtils, SnapToGrid) {
    struct Case {
        CPoint in;
        int nStep;
        CPoint out;
    };
    // Positive values go to the nearest multiple and a tie goes down, so with step 10 the values
    // 14, 15 and 16 give 10, 10 and 20. Negative values do not mirror this: -16 gives -10, not
    // -20. A step of 0 or below leaves the point alone. At the top of the range 2147483650 would
    // not fit an int, so 2147483640 is expected.
    const Case cases[] = {
        {{14, 16}, 10, {10, 20}},
        {{15, 15}, 10, {10, 10}},
        {{-14, -16}, 10, {-10, -10}},
        {{-6, 6}, 10, {-0, 10}},
        {{7, 8}, 0, {7, 8}},
        {{7, 8}, -5, {7, 8}},
        {{7, 8}, 1, {7, 8}},
        {{3, 4}, 3, {3, 3}},
        {{INT_MAX, INT_MIN}, 10, {INT_MAX - 7, INT_MIN + 8}},
    };
    for (const Case& c : cases) {
        CPoint point = c.in;
        SnapToGrid(point, c.nStep);
        EXPECT_EQ(point, c.out) << c.in.x << "," << c.in.y << " step " << c.nStep;
    }
}

TEST(DocUtils, IncrementTrailingNumber) {
    struct Case {
        const char* in;
        int nDelta;
        const char* out;
        int nResult;
    };
    // The digits keep their width (A009 to A010) and gain a place only when needed (R9 to R10). A
    // result below zero stops at 0, yet the full delta is returned. Without trailing digits the
    // text stays and 0 comes back. Twenty nines exceed 64 bits, so that result is limited and
    // padded to twenty digits.
    const Case cases[] = {
        {"A009", 1, "A010", 1},     {"A001", -5, "A000", -5},
        {"123", 1, "124", 1},       {"R9", 1, "R10", 1},
        {"ABC", 3, "ABC", 0},       {"", 1, "", 0},
        {"X99", -100, "X00", -100}, {"N99999999999999999999", 1, "N00922337203685477571", 1},
    };
    for (const Case& c : cases) {
        CString name = c.in;
        EXPECT_EQ(IncrementTrailingNumber(name, c.nDelta), c.nResult) << c.in;
        EXPECT_STREQ(name, c.out) << c.in;
    }
}

TEST(DocUtils, ExtensionsAndTokens) {
    EXPECT_STREQ(GetExtension("a.tar.gz"), "gz");
    EXPECT_STREQ(GetExtension(".profile"), "");
    EXPECT_STREQ(GetExtension("plain"), "");
    EXPECT_STREQ(GetExtension("name."), "");
    // Each character of the last argument separates, and a run of separators counts once, so the
    // tokens here are a, b and c. An index past the last one gives an empty string.
    EXPECT_STREQ(GetToken(0, ",,a, b,,c", ", "), "a");
    EXPECT_STREQ(GetToken(2, ",,a, b,,c", ", "), "c");
    EXPECT_STREQ(GetToken(3, ",,a, b,,c", ", "), "");
    EXPECT_STREQ(GetToken(0, "", ","), "");
    // '/' and ':' are the direct neighbours of '0' and '9' in ASCII, so both ends of the range are
    // tested.
    EXPECT_TRUE(IsDigit('0') && IsDigit('9') && !IsDigit('a') && !IsDigit('/') && !IsDigit(':'));
    int32_t words[3] = {1, 2, 3};
    ZeroThreeWords(words);
    EXPECT_EQ(words[0] | words[1] | words[2], 0);
}

TEST(DocUtils, LinearMapTakesEqualPointsAsASpanOfOne) {
    CLinearMap map;
    map.Init(0, 10, 100, 210); // 0 at 10, 100 at 210
    EXPECT_EQ(map.Map(10), 0);
    EXPECT_EQ(map.Map(210), 100);
    // 100 values cover 200 positions, so value 50 lies 50 * 2 = 100 past the start at 10.
    EXPECT_EQ(map.Inverse(50), 110);
    // Equal points on either side: no division by zero; the span of 0 divides as 1.
    map.Init(5, 10, 5, 30);
    // The value span 5 - 5 divides as 1 and the position span is 10 - 30 = -20, which puts the
    // offset at 110. Inverse(2) is then 2 * -20 + 110 = 70.
    EXPECT_EQ(map.m_nOffset, 10 - (-20 * 5));
    EXPECT_EQ(map.Map(7), 0);
    EXPECT_EQ(map.Inverse(2), -40 + map.m_nOffset);
    map.Init(5, 10, 8, 10);
    // Here the positions are equal: their span of 0 multiplies as 0 but divides as 1, so Inverse
    // gives 10 for any value.
    EXPECT_EQ(map.m_nOffset, 10);
    EXPECT_EQ(map.Map(12), (12 - 10) * -3);
    EXPECT_EQ(map.Inverse(9), 10);
}

TEST(DocUtils, SeparatedStrings) {
    // A piece counts only when ";;;" follows it: six semicolons enclose an empty piece, and "rest"
    // is dropped. That is why a text without a separator gives no pieces.
    const CSeparatedStringArray pieces("one;;;two;;;;;;rest");
    ASSERT_EQ(pieces.GetSize(), 3);
    EXPECT_STREQ(pieces[0], "one");
    EXPECT_STREQ(pieces[1], "two");
    EXPECT_STREQ(pieces[2], "");
    EXPECT_EQ(CSeparatedStringArray("no separator").GetSize(), 0);
}

} // namespace
