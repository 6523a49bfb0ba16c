// UTF-8 and UTF-16 for paths and element names: each length of encoding at its edges, and the
// sequences either way that are no text and must be refused.
#include "platform/ole/ole_string.h"

#include <gtest/gtest.h>

namespace {

TEST(OleStringTest, EveryEncodingLengthAtItsEdgesRoundTrips) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"\x7F", u"\u007F"},
        {"\xC2\x80", u"\u0080"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xED\x9F\xBF", u"\uD7FF"},
        {"\xEE\x80\x80", u"\uE000"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", u"a\u00E9\u20AC\U0001F600z"},
    };
    for (const Case& c : cases) {
        std::u16string wide;
        ASSERT_TRUE(Utf8ToUtf16(c.utf8, wide)) << c.utf8;
        EXPECT_EQ(wide, c.utf16) << c.utf8;
        std::string narrow;
        ASSERT_TRUE(Utf16ToUtf8(c.utf16, narrow)) << c.utf8;
        EXPECT_EQ(narrow, c.utf8);
    }
}

TEST(OleStringTest, SequencesThatAreNoTextAreRefused) {
    const std::string badUtf8[] = {
        "\x80",             // a continuation byte first
        "\xC0\x80",         // overlong forms, one per length
        "\xC1\xBF",         //
        "\xE0\x9F\xBF",     //
        "\xF0\x8F\xBF\xBF", //
        "\xED\xA0\x80",     // a surrogate
        "\xED\xBF\xBF",     //
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xC3",     // cut short
        "\xE2\x82", //
        "\xC3\x28", // no continuation
        "ok\xE2\x28\xA1",
    };
    for (const std::string& in : badUtf8) {
        std::u16string out = u"x";
        EXPECT_FALSE(Utf8ToUtf16(in, out)) << testing::PrintToString(in);
        EXPECT_TRUE(out.empty());
    }
    const std::u16string badUtf16[] = {
        {char16_t(0xD800)},                   // a high surrogate at the end
        {char16_t(0xDBFF), u'a'},             // followed by no low one
        {char16_t(0xD800), char16_t(0xE000)}, //
        {char16_t(0xD800), char16_t(0xDBFF)}, //
        {char16_t(0xDC00)},                   // a low surrogate alone
        {u'a', char16_t(0xDFFF), u'b'},       //
    };
    for (const std::u16string& in : badUtf16) {
        std::string out = "x";
        EXPECT_FALSE(Utf16ToUtf8(in, out)) << in.size();
        EXPECT_TRUE(out.empty());
    }
    // The highest pair of surrogates is a character.
    std::string top;
    EXPECT_TRUE(Utf16ToUtf8(std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}, top));
    EXPECT_EQ(top, "\xF4\x8F\xBF\xBF");
    std::string low;
    EXPECT_TRUE(Utf16ToUtf8(std::u16string{char16_t(0xDBFF), char16_t(0xDC00)}, low));
    EXPECT_EQ(low, "\xF4\x8F\xB0\x80");
}

} // namespace
