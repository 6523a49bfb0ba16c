/*
 * Checks CString's text operations against literal expected results, and its case handling against
 * the platform layer's own functions. One table runs the plain operations on small inputs;
 * separate tests cover searching, comparison, formatting, numbered insertions, direct buffer
 * writes and construction. Much of the data mixes ASCII with two- and three-byte UTF-8 characters,
 * because positions and lengths count bytes while searches and trims must match whole characters.
 */
#include "platform/afx/afx.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/kernel/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// "é" and "ü" in UTF-8, and a three-byte character whose last byte is 0x5C's continuation twin.
#define E_ACUTE "\xC3\xA9"
// Being separate literals, the macros also end their last hex escape: written as one literal, \xA9
// followed by cd would be read as a single longer escape.
#define U_UML "\xC3\xBC"
#define E_ACUTE_UPPER "\xC3\x89"
#define KANA "\xE3\x82\xA2" // KATAKANA LETTER A

// One table row. The function takes its text by value, so a row that edits in place changes its
// own copy and hands that back as the result.
struct Op {
    const char* name;
    const char* input;
    std::function<CString(CString)> run;
    const char* expected;
};

// Lets an in-place operation be used as an expression. The parameter's type picks the overload
// without arguments, which matters for TrimLeft and TrimRight, as they can also be called with
// one.
CString Apply(CString s, void (CString::*op)()) {
    (s.*op)();
    return s;
}

} // namespace

TEST(CString, OperationTable) {
    // Out-of-range positions are clamped: Mid(-1, 2) on abc starts at 0 and still takes two
    // characters, ab, and Mid(5, 2) gives an empty text.
    const Op ops[] = {
        {"Mid", "abcdef", [](CString s) { return s.Mid(2); }, "cdef"},
        {"Mid count", "abcdef", [](CString s) { return s.Mid(1, 3); }, "bcd"},
        {"Mid past end", "abc", [](CString s) { return s.Mid(5, 2); }, ""},
        {"Mid negative", "abc", [](CString s) { return s.Mid(-1, 2); }, "ab"},
        {"Left long", "abc", [](CString s) { return s.Left(10); }, "abc"},
        {"Right", "abcdef", [](CString s) { return s.Right(2); }, "ef"},
        {"Right long", "ab", [](CString s) { return s.Right(5); }, "ab"},
        {"SpanIncluding", "112a3", [](CString s) { return s.SpanIncluding("123"); }, "112"},
        {"SpanExcluding", "name;rest", [](CString s) { return s.SpanExcluding(";,"); }, "name"},
        {"SpanExcluding utf8", "ab" E_ACUTE "cd", [](CString s) { return s.SpanExcluding(U_UML E_ACUTE); },
         "ab"},
        // The set's "é" must not match the first byte of "ê" (C3 AA).
        {"SpanExcluding whole chars", "\xC3\xAA" E_ACUTE, [](CString s) { return s.SpanExcluding(E_ACUTE); },
         "\xC3\xAA"},
        {"MakeReverse", "ab" E_ACUTE KANA, [](CString s) { return Apply(s, &CString::MakeReverse); },
         KANA E_ACUTE "ba"},
        {"TrimLeft", " \t\r\nx y ", [](CString s) { return Apply(s, &CString::TrimLeft); }, "x y "},
        {"TrimRight", " x y \n", [](CString s) { return Apply(s, &CString::TrimRight); }, " x y"},
        {"TrimRight keeps non-ASCII", "x\xC2\xA0", [](CString s) { return Apply(s, &CString::TrimRight); },
         "x\xC2\xA0"},
        {"TrimLeft char", "xxaxb",
         [](CString s) {
             s.TrimLeft('x');
             return s;
         },
         "axb"},
        {"TrimRight set", "ab" E_ACUTE ".." E_ACUTE,
         [](CString s) {
             s.TrimRight("." E_ACUTE);
             return s;
         },
         "ab"},
        {"TrimRight set partial char", "a\xC3\xAA",
         [](CString s) {
             s.TrimRight(E_ACUTE);
             return s;
         },
         "a\xC3\xAA"},
        {"Replace char", "a.b.c",
         [](CString s) {
             s.Replace('.', '/');
             return s;
         },
         "a/b/c"},
        {"Replace text", "aXXbXX",
         [](CString s) {
             s.Replace("XX", "-");
             return s;
         },
         "a-b-"},
        {"Replace grows", "ab",
         [](CString s) {
             // The new text contains the old one, so the search must go on after what was
             // inserted; looking at it again would never finish.
             s.Replace("b", "bbb");
             return s;
         },
         "abbb"},
        {"Replace empty old", "ab",
         [](CString s) {
             // An empty search text matches nothing here, although Find does report it.
             s.Replace("", "x");
             return s;
         },
         "ab"},
        {"Remove", "a b c ",
         [](CString s) {
             s.Remove(' ');
             return s;
         },
         "abc"},
        {"Insert", "ac",
         [](CString s) {
             s.Insert(1, 'b');
             return s;
         },
         "abc"},
        {"Insert past end", "ab",
         [](CString s) {
             s.Insert(9, "cd");
             return s;
         },
         "abcd"},
        {"Delete", "abcdef",
         [](CString s) {
             s.Delete(1, 2);
             return s;
         },
         "adef"},
        {"Delete past end", "abc",
         [](CString s) {
             s.Delete(2, 9);
             return s;
         },
         "ab"},
        {"Delete a negative count", "abc",
         [](CString s) {
             s.Delete(1, -1);
             return s;
         },
         "abc"},
        {"MakeUpper", "ab" E_ACUTE KANA, [](CString s) { return Apply(s, &CString::MakeUpper); },
         "AB" E_ACUTE_UPPER KANA},
        {"MakeLower", "AB" E_ACUTE_UPPER, [](CString s) { return Apply(s, &CString::MakeLower); },
         "ab" E_ACUTE},
        {"concat", "a", [](CString s) { return s + "b" + 'c' + CString("d"); }, "abcd"},
        {"concat left", "b", [](CString s) { return "a" + s; }, "ab"},
    };
    for (const Op& op : ops)
        EXPECT_STREQ(op.run(CString(op.input)), op.expected) << op.name;
}

TEST(CString, FindTreatsUtf8SequencesAsCharacters) {
    // KANA's bytes E3 82 A2 and "é" C3 A9: no ASCII search may land inside them.
    const CString s("a" E_ACUTE "\\b" KANA "\\");
    // Positions are byte offsets: a is at 0, é at 1 and 2, the backslash at 3, b at 4, the kana at
    // 5 to 7 and the last backslash at 8.
    EXPECT_EQ(s.Find('\\'), 3);
    EXPECT_EQ(s.Find('\\', 4), 8);
    EXPECT_EQ(s.Find('\\', 9), -1);
    EXPECT_EQ(s.ReverseFind('\\'), 8);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    EXPECT_EQ(s.Find(KANA), 5);
    EXPECT_EQ(s.Find("b", 5), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.Find("", s.GetLength()), s.GetLength()) << "the empty text is found at the end too";
    EXPECT_EQ(s.Find("", s.GetLength() + 1), -1);
    // The earliest place in the text wins, not the order of the set: b at 4 comes before the kana
    // at 5.
    EXPECT_EQ(s.FindOneOf("zb" KANA), 4);
    EXPECT_EQ(s.FindOneOf(KANA), 5);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    // A byte value that is only part of a character is not a character of the text.
    EXPECT_EQ(s.Find('\xA9'), -1);
    EXPECT_EQ(CString("x\xA9").Find('\xA9'), 1); // a lone byte is a character of its own
}

TEST(CString, ComparisonIsByteOrderAndCaseFoldingFollowsThePlatform) {
    EXPECT_LT(CString("a"), CString("b"));
    EXPECT_LT(CString("z"), CString(E_ACUTE)); // bytes above 0x7F sort after ASCII
    EXPECT_LT(CString(E_ACUTE), CString(KANA));
    EXPECT_EQ(CString("abc"), "abc");
    EXPECT_NE(CString("abc"), "abd");
    EXPECT_TRUE("abc" == CString("abc"));
    // Compare, Collate and CompareNoCase are held to exactly -1, 0 or 1, not just to a sign.
    EXPECT_EQ(CString("b").Compare("a"), 1);
    EXPECT_EQ(CString("").Compare(nullptr), 0);
    EXPECT_EQ(CString("a").Collate("b"), -1);

    // One literal is split after \x9F because the e would otherwise count as another hex digit.
    const char* texts[] = {"abc",
                           "ABC",
                           "abd",
                           "Stra\xC3\x9F"
                           "e",
                           "STRASSE",
                           E_ACUTE "t\xC3\xA9",
                           E_ACUTE_UPPER "T\xC3\x89",
                           KANA,
                           "\xCE\xB1",
                           "\xCE\x91",
                           "",
                           "a\xFF",
                           "A\xC3\xBF"};
    for (const char* a : texts) {
        for (const char* b : texts) {
            // All 169 ordered pairs of the 13 texts are tried, each text with itself too. Only the
            // sign of this result is used, since its size may differ from CompareNoCase's -1, 0 or
            // 1.
            const int expected = WdCompareNoCase(a, b);
            EXPECT_EQ(CString(a).CompareNoCase(b), expected < 0 ? -1 : (expected > 0 ? 1 : 0))
                << a << " / " << b;
        }
        CString upper(a);
        upper.MakeUpper();
        std::string viaPlatform(a);
        // CharUpperBuffA changes the characters in place and cannot lengthen the buffer, so
        // equality also means that MakeUpper keeps the byte count.
        CharUpperBuffA(viaPlatform.data(), static_cast<DWORD>(viaPlatform.size()));
        EXPECT_EQ(upper.View(), viaPlatform) << a;
    }
    EXPECT_EQ(CString(E_ACUTE "t" E_ACUTE).CompareNoCase(E_ACUTE_UPPER "T" E_ACUTE_UPPER), 0);
    EXPECT_NE(CString("\xCE\xB1").CompareNoCase("\xCE\x91"), 0); // Greek is not folded
}

TEST(CString, Format) {
    CString s;
    // 2.25 is exact in binary, so rounding to one decimal is a tie and goes to the even digit:
    // 2.2, then zeros up to width 5.
    s.Format("%d-%05.1f-%s-%c-%x", -3, 2.25, "x" E_ACUTE, 'q', 255u);
    EXPECT_STREQ(s, "-3-002.2-x" E_ACUTE "-q-ff");
    s.AppendFormat("[%3s]", "a");
    EXPECT_STREQ(s, "-3-002.2-x" E_ACUTE "-q-ff[  a]");

    // Longer than any small buffer.
    const std::string longText(1000, 'z');
    s.Format("<%s>", longText.c_str());
    EXPECT_EQ(s.GetLength(), 1002);
    EXPECT_EQ(s.Right(2), "z>");
    // Every length around the small buffer's room keeps its last character.
    for (size_t length : {254u, 255u, 256u, 257u}) {
        // The temporary string lives until the call ends, so its pointer stays valid while it is
        // read.
        s.Format("%s!", std::string(length - 1, 'y').c_str());
        EXPECT_EQ(s.GetLength(), static_cast<int>(length));
        EXPECT_EQ(s.Right(1), "!") << length;
    }

    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FormatOfItsOwnText) {
    CString s = "net";
    // The arguments point into the text being replaced, so the result has to be complete before
    // the old buffer is overwritten or freed.
    s.Format("%s-%s", s.GetString(), s.GetString());
    EXPECT_STREQ(s, "net-net");
    s.AppendFormat("/%s", s.GetString());
    EXPECT_STREQ(s, "net-net/net-net");
    // A result past the small buffer moves the text while the argument is still read.
    CString longText(std::string(400, 'w').c_str());
    longText.Format("<%s>", longText.GetString());
    EXPECT_EQ(longText.GetLength(), 402);
    EXPECT_EQ(longText.Left(3), "<ww");
    CString format = "%d%%";
    format.Format(format.GetString(), 50);
    EXPECT_STREQ(format, "50%");
}

TEST(CString, PercentInsertion) {
    CString s;
    LPCSTR args[] = {"one", "two", nullptr};
    // %3 is within the count but null and inserts nothing, %4 is past the count of 3 and becomes a
    // question mark, and %% and %0 are copied as they stand.
    AfxFormatStrings(s, "%2 then %1, %3%4 and 100%% %0", args, 3);
    EXPECT_STREQ(s, "two then one, ? and 100%% %0");
    AfxFormatStrings(s, "trailing %", args, 3);
    EXPECT_STREQ(s, "trailing %");
    AfxFormatStrings(s, "%A, %: and %1%9", args, 3); // only %1 to %9 are insertions
    EXPECT_STREQ(s, "%A, %: and one?");

    // Static, so that the table and its registrar last until the program ends.
    static const WdStringEntry kStrings[] = {{0xFE01, "Cannot open %1."}, {0xFE02, "%2 is not in %1."}};
    static const WdResourceRegistrar s_registrar(kStrings);
    AfxFormatString1(s, 0xFE01, "a.wdd");
    EXPECT_STREQ(s, "Cannot open a.wdd.");
    AfxFormatString2(s, 0xFE02, "lib", "R1");
    EXPECT_STREQ(s, "R1 is not in lib.");

    CString loaded("old");
    EXPECT_TRUE(loaded.LoadString(0xFE01));
    EXPECT_STREQ(loaded, "Cannot open %1.");
    // A failed load empties the string instead of leaving the text of the load before.
    EXPECT_FALSE(loaded.LoadString(0xFE7F));
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST(CString, BufferAccess) {
    CString s("abc");
    // Room for 11 characters must include a further byte, as strcpy also writes the closing zero.
    char* p = s.GetBuffer(11);
    std::strcpy(p, "longer text");
    // Without a length, the text is measured up to its first zero byte; the string cannot know of
    // writes through the pointer until then.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "longer text");
    EXPECT_EQ(s.GetLength(), 11);

    // Asking for 0 does not shorten the text: all 11 characters are still there, and the zero at
    // index 3 cuts it to lon.
    p = s.GetBuffer(0);
    p[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);

    p = s.GetBufferSetLength(5);
    std::memcpy(p, "a\0b", 3);
    s.ReleaseBuffer(3); // an explicit length keeps the embedded zero
    EXPECT_EQ(s.GetLength(), 3);
    // View carries its length, whereas EXPECT_STREQ would stop at the embedded zero.
    EXPECT_EQ(s.View(), std::string_view("a\0b", 3));

    // The text has 3 characters, so the final length of 4 comes from the size asked for here.
    s.GetBuffer(4);
    s.ReleaseBuffer(99); // never beyond the buffer
    EXPECT_EQ(s.GetLength(), 4);

    s.ReleaseBuffer(0); // a length of zero empties the text, whatever the buffer holds
    EXPECT_TRUE(s.IsEmpty());

    CString empty;
    EXPECT_STREQ(empty.GetBuffer(0), "");
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, ConstructionAndAccess) {
    // The cast selects the constructor that takes a text; null gives an empty string.
    EXPECT_STREQ(CString(static_cast<LPCSTR>(nullptr)), "");
    EXPECT_STREQ(CString('x', 3), "xxx");
    EXPECT_STREQ(CString('x', -1), "");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    EXPECT_STREQ(CString("abc", 0), "");
    CString s("abc");
    s.SetAt(1, 'X');
    EXPECT_EQ(s[1], 'X');
    EXPECT_EQ(s.GetAt(2), 'c');
    s += 'd';
    s += "e";
    s += CString("f");
    EXPECT_STREQ(s, "aXcdef");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}
