#include "dbcore/objects/range_name.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

TEST(RangeName, ParseAndWidth) {
    struct Case {
        const char* name;
        int width; // -1: not a range name
        const char* base;
        int first, last;
    };
    const Case cases[] = {
        {"D[0:7]", 8, "D", 0, 7},
        {"D[7:0]", 8, "D", 7, 0},
        {"ADDR[3..5]", 3, "ADDR", 3, 5},
        {"A[3-5]", 3, "A", 3, 5},
        {"A[-3--5]", 3, "A", -3, -5},
        {"A[4:4]", 1, "A", 4, 4},
        {"A[-2147483648:-2147483647]", 2, "A", INT32_MIN, -2147483647},
        {"A[2147483648:-2147483647]", -1, "", 0, 0}, // a number past the 32-bit range does not read
        {"A[0:1023]", 1024, "A", 0, 1023},
        {"A[1023:0]", 1024, "A", 1023, 0},
        {"A[0:1024]", -1, "", 0, 0},
        {"A[1024:0]", -1, "", 0, 0},
        {"A[0:7]x", 8, "A", 0, 7},   // text after the bracket
        {"A[1:2..3]", -1, "", 0, 0}, // the first form read all fields, a later one is not tried
        {"A[0:7", -1, "", 0, 0},     // no rest
        {"A[0:7) ]", -1, "", 0, 0},
        {"[0:7]", -1, "", 0, 0}, // no base
        {"A", -1, "", 0, 0},
        {"", -1, "", 0, 0},
        {"A[x:7]", -1, "", 0, 0},
        {"A[2147483648:0]", -1, "", 0, 0},
        {"A[-2147483648:0]", -1, "", 0, 0}, // the width does not fit; no overflow on the way
        {"A[2147483647:2147483647]", 1, "A", INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetRangeNameWidth(c.name), c.width) << c.name;
        CString base;
        int first = 0, last = 0;
        EXPECT_EQ(ParseRangeName(c.name, base, first, last), c.width > 0) << c.name;
        if (c.width > 0) {
            EXPECT_EQ(base, c.base) << c.name;
            EXPECT_EQ(first, c.first) << c.name;
            EXPECT_EQ(last, c.last) << c.name;
        }
        EXPECT_EQ(GetRangeBaseName(c.name), c.width > 0 ? c.base : "") << c.name;
    }
}

// Each answer is the caller's own: a later call does not change an earlier result.
TEST(RangeName, BaseNamesAreIndependentResults) {
    const CString& first = GetRangeBaseName("DATA[0:7]");
    const CString& second = GetRangeBaseName("ADDR[15:0]");
    EXPECT_EQ(first, "DATA");
    EXPECT_EQ(second, "ADDR");
    const CString& none = GetRangeBaseName("plain");
    EXPECT_EQ(first, "DATA");
    EXPECT_TRUE(none.IsEmpty());
}

TEST(RangeName, LongTextsDoNotOverrunAndLongBasesAreRefused) {
    const CString longBase(static_cast<char>('B'), 300);
    EXPECT_EQ(GetRangeNameWidth(longBase + "[0:3]"), -1);
    const CString base255(static_cast<char>('B'), 255);
    EXPECT_EQ(GetRangeNameWidth(base255 + "[0:3]"), 4);
    EXPECT_EQ(GetRangeNameWidth("A[0:3]" + CString(static_cast<char>('x'), 600)), 4);
}

TEST(RangeName, MemberOffsets) {
    EXPECT_EQ(RangeMemberOffset("D[7:2]", "D5"), 2);
    EXPECT_EQ(RangeMemberOffset("D[2:7]", "D5"), 3);
    EXPECT_EQ(RangeMemberOffset("D[2:7]", "D9"), -1);
    EXPECT_EQ(RangeMemberOffset("D[2:7]", "X5"), -1);
    EXPECT_EQ(RangeMemberOffset("D[2:7]", "D"), -1);
    EXPECT_EQ(RangeMemberOffset("D", "D5"), -1);
    EXPECT_EQ(RangeMemberOffset("%s[0:3]", "%s2"), 2); // the base is text, never a format
}

TEST(RangeName, SteppingAndMembersAt) {
    CString text;
    EXPECT_TRUE(NextRangeMemberName(text, "D", 2, 7, 1));
    EXPECT_EQ(text, "D3");
    EXPECT_FALSE(NextRangeMemberName(text, "D", 7, 7, 1));
    EXPECT_EQ(text, "+");
    EXPECT_TRUE(NextRangeMemberName(text, "D", 7, 0, 2));
    EXPECT_EQ(text, "D5");
    EXPECT_FALSE(NextRangeMemberName(text, "D", 1, 0, 2));
    EXPECT_EQ(text, "-");
    EXPECT_FALSE(NextRangeMemberName(text, "D", INT_MAX - 1, INT_MAX, 5)); // no wrap-around

    EXPECT_EQ(RangeMemberAt("D[0:7]", 3), "D3");
    EXPECT_EQ(RangeMemberAt("D[0:7]", 8), "+");
    EXPECT_EQ(RangeMemberAt("D[7:0]", 3), "D4");
    EXPECT_EQ(RangeMemberAt("D[7:0]", 8), "-");
    EXPECT_EQ(RangeMemberAt("D", 0), "?");
    // The last member of either direction, and one past it.
    const std::pair<const char*, std::vector<const char*>> ends[] = {
        {"D[0:7]", {"D0", "D7", "+"}},   // offsets 0, 7, 8
        {"D[7:0]", {"D7", "D0", "-"}},   // offsets 0, 7, 8
        {"D[-2:5]", {"D-2", "D5", "+"}}, // offsets 0, 7, 8
        {"D[5:-2]", {"D5", "D-2", "-"}}, // offsets 0, 7, 8
    };
    for (const auto& [range, members] : ends) {
        EXPECT_EQ(RangeMemberAt(range, 0), members[0]) << range;
        EXPECT_EQ(RangeMemberAt(range, 7), members[1]) << range;
        EXPECT_EQ(RangeMemberAt(range, 8), members[2]) << range;
    }
    EXPECT_EQ(RangeMemberAt("D[4:4]", 0), "D4");
    EXPECT_EQ(RangeMemberAt("D[4:4]", 1), "+");

    EXPECT_TRUE(FormatRangeName(text, "BUS", 15, 0));
    EXPECT_EQ(text, "BUS[15:0]");
    EXPECT_EQ(GetRangeNameWidth(text), 16);
}

TEST(RangeName, Relations) {
    struct Case {
        int a1, a2, b1, b2, expected;
    };
    const Case cases[] = {
        {0, 7, 2, 5, 2},
        {0, 7, 0, 7, 1},
        {0, 7, 8, 9, 4},
        {0, 7, 5, 9, 3},
        {2, 5, 0, 7, 0},
        {0, 7, 9, 3, 2}, // the within-test of a downward B compares 9 >= 0 and 3 <= 7 only
        {7, 0, 5, 2, 2},
        {7, 0, 9, 8, 4},
        {7, 0, -2, -1, 4},
        {5, 2, 7, 0, 2},
        {5, 2, 0, 7, 0},
        {7, 0, 9, 3, 2},
        {7, 0, -1, 3, 3},
        {5, 2, 1, 6, 0},
        {0, 7, -1, 3, 3},
        // Ranges sharing one end with A: within, overlapping past the other side, covering.
        {0, 7, 0, 3, 2},
        {0, 7, 3, 7, 2},
        {0, 7, -3, 0, 3},
        {0, 7, 7, 9, 3},
        {0, 7, 0, 9, 0},
        {0, 7, -2, 7, 0},
        {7, 0, 0, 3, 2},
        {7, 0, 7, 9, 3},
        {7, 0, -3, 0, 3},
        {7, 0, 0, 9, 0},
        {7, 0, -2, 7, 0},
        {7, 0, 0, 7, 2},
        {4, 4, 4, 4, 1},
        {4, 4, 4, 6, 0},
        {4, 4, 2, 4, 0},
        {4, 4, 5, 6, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeRelation(c.a1, c.a2, c.b1, c.b2), c.expected)
            << c.a1 << ".." << c.a2 << " vs " << c.b1 << ".." << c.b2;
    EXPECT_EQ(CompareRanges("D[0:7]", "D[2:5]"), 2);
    EXPECT_EQ(CompareRanges("D[0:7]", "E[2:5]"), 5);
    EXPECT_EQ(CompareRanges("D[0:7]", "D"), 5);
}

TEST(RangeName, Walker) {
    auto walk = [](const char* name) {
        std::vector<CString> members;
        CRangeName walker(name);
        CStatus status;
        for (;;) {
            const CString member = walker.NextMember(status);
            if (status < 0) {
                EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
                EXPECT_TRUE(member.IsEmpty());
                break;
            }
            members.push_back(member);
        }
        return members;
    };
    EXPECT_EQ(walk("D[3:0]"), (std::vector<CString>{"D3", "D2", "D1", "D0"}));
    EXPECT_EQ(walk("D[1..2]"), (std::vector<CString>{"D1", "D2"}));
    EXPECT_EQ(walk("D[4:4]"), (std::vector<CString>{"D4"}));
    EXPECT_EQ(walk("D"), std::vector<CString>{});
    EXPECT_EQ(walk("A[2147483646:2147483647]"), (std::vector<CString>{"A2147483646", "A2147483647"}));
}

} // namespace
