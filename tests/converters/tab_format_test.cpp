#include "converters/tab_text/tab_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

TEST(TabFields, SplitAsTheWriterQuotes) {
    struct Case {
        std::string line;
        Fields fields;
    };
    const Case cases[] = {
        {"a\t\tb", {"a", "", "b"}},
        {"a\t\"x\ty\"\tb", {"a", "x\ty", "b"}},
        {"  lead\t\"  kept\"  \tz", {"lead", "  kept", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"open\tto the end", {"open\tto the end"}},
        {"last\t", {"last", ""}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTabFields(c.line), c.fields) << c.line;
    EXPECT_EQ(SplitTabFields(std::string(150, 'x'), 100).at(0).size(), 100u);
}

TEST(TabFields, QuotedFieldsSplitBackWhole) {
    const std::string values[] = {"plain", "a\tb", " lead", "trail ", "\"q", "in \"side\"", "", "x\"y"};
    std::string line = "ROW";
    for (const std::string& value : values)
        line += "\t" + QuoteTabField(value);
    const Fields fields = SplitTabFields(line);
    ASSERT_EQ(fields.size(), std::size(values) + 1);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(fields[i + 1], values[i]);
    EXPECT_EQ(QuoteTabField("plain"), "plain");
    EXPECT_TRUE(IsUnwritableTabField("a\nb"));
    EXPECT_TRUE(IsUnwritableTabField("a\rb"));
    EXPECT_FALSE(IsUnwritableTabField("a\tb"));
}

TEST(TabFields, KeysAndUnitSuffixes) {
    EXPECT_EQ(FormatInstanceKey(0x1A), "K0000001A");
    EXPECT_EQ(FormatInstanceKey(-1), "KFFFFFFFF");
    EXPECT_EQ(FormatPinId(3, "CLK", "7"), "3:CLK:7");
    struct Case {
        const char* text;
        const char* stripped;
    };
    const Case cases[] = {{"U1A", "U1"}, {"U1", "U1"},  {"IC-3-B", "IC-3"}, {"", ""},     {"R", ""},
                          {"-A", ""},    {"R1a", "R1"}, {"R1z", "R1"},      {"R1Z", "R1"}};
    for (const Case& c : cases) {
        CString text = c.text;
        StripUnitSuffix(text);
        EXPECT_EQ(text, c.stripped) << c.text;
    }
}

} // namespace
