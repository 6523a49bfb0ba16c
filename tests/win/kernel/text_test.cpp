/*
 * Checks the UTF-8 text layer by running the same bytes through several entry points and demanding
 * one answer. The Wd functions take a pointer and a length, while the Win32 and runtime names
 * mostly work on NUL-terminated strings. Folding is checked against a table first, and the
 * comparison test then takes folded strings as its yardstick. The remaining tests cover single
 * characters, stepping, bounded copying and conversion to and from UTF-16, including what is
 * returned and left in GetLastError on failure.
 */
#include "platform/win/kernel/crt.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reduces a result to -1, 0 or 1, because std::string::compare and the C runtime comparisons
// promise just a sign, not a size.
int SignOf(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Takes its argument by value and folds that copy in place. The string is not resized, so folding
// has to keep the byte length.
std::string Upper(std::string s) {
    WdUpperCaseUtf8(s.data(), s.size());
    return s;
}

std::string Lower(std::string s) {
    WdLowerCaseUtf8(s.data(), s.size());
    return s;
}

// {text, upper-cased, lower-cased}
struct FoldCase {
    const char* text;
    const char* upper;
    const char* lower;
};

// Some literals are split because a hex escape takes in each hex digit that follows: "\xac"
// directly before "a" would be read as one escape, \xaca.
const FoldCase s_foldCases[] = {
    {"abcXYZ09_[]", "ABCXYZ09_[]", "abcxyz09_[]"},
    {"\xc3\xa0\xc3\xa9\xc3\xbe", "\xc3\x80\xc3\x89\xc3\x9e", "\xc3\xa0\xc3\xa9\xc3\xbe"}, // àéþ
    {"\xc3\x80\xc3\x89\xc3\x9e", "\xc3\x80\xc3\x89\xc3\x9e", "\xc3\xa0\xc3\xa9\xc3\xbe"}, // ÀÉÞ
    {"\xc3\xb7\xc3\x97", "\xc3\xb7\xc3\x97", "\xc3\xb7\xc3\x97"},                         // ÷× stay
    {"\xc3\x9f\xc3\xbf", "\xc3\x9f\xc3\xbf", "\xc3\x9f\xc3\xbf"},                         // ßÿ stay
    {"\xd0\xb0\xd0\x90", "\xd0\xb0\xd0\x90", "\xd0\xb0\xd0\x90"}, // Cyrillic аА untouched
    {"\xe2\x82\xac"
     "a",
     "\xe2\x82\xac"
     "A",
     "\xe2\x82\xac"
     "a"},                                // euro sign
    {"\xa0\xc3", "\xa0\xc3", "\xa0\xc3"}, // stray continuation, lead at end
    {"\xc3"
     "a",
     "\xc3"
     "A",
     "\xc3"
     "a"},                                // lead without continuation: 'a' is ASCII
    {"\xc5\xa0", "\xc5\xa0", "\xc5\xa0"}, // U+0160: continuation A0 after another lead
};

TEST(Text, FoldsAsciiAndLatin1LettersOnly) {
    for (const FoldCase& c : s_foldCases) {
        EXPECT_EQ(Upper(c.text), c.upper) << c.text;
        EXPECT_EQ(Lower(c.text), c.lower) << c.text;
        std::string viaWin32 = c.text;
        CharUpperA(viaWin32.data());
        EXPECT_EQ(viaWin32, c.upper);
        // The previous call folded the buffer in place, so it is filled again from the original
        // text.
        viaWin32 = c.text;
        CharLowerBuffA(viaWin32.data(), static_cast<DWORD>(viaWin32.size()));
        EXPECT_EQ(viaWin32, c.lower);
        std::string viaRuntime = c.text;
        EXPECT_EQ(std::string(_strupr(viaRuntime.data())), c.upper);
        // Runs on the buffer that _strupr has just changed, so this also checks the way back:
        // "abcXYZ09_[]" becomes "ABCXYZ09_[]" and then "abcxyz09_[]".
        EXPECT_EQ(std::string(
                      reinterpret_cast<char*>(_mbslwr(reinterpret_cast<unsigned char*>(viaRuntime.data())))),
                  c.lower);
    }
}

TEST(Text, CaseIgnoringComparisonAgreesWithFoldingAndCodePointOrder) {
    // "_" (0x5F) lies between "Z" (0x5A) and "a" (0x61), so it tells the folding direction:
    // lower-cased it sorts before "z", upper-cased it would sort after "Z".
    std::vector<std::string> texts = {"",
                                      "a",
                                      "A",
                                      "b",
                                      "_",
                                      "Z",
                                      "abc",
                                      "ABD",
                                      "\xc3\xa9",
                                      "\xc3\x89",
                                      "\xc3\xa8",
                                      "E",
                                      "\xc3\x9f",
                                      "\xc3\xbf",
                                      "\xc3\xb7",
                                      "\xc3\x97",
                                      "\xd0\xb0",
                                      "\xd0\x90",
                                      "\xe2\x82\xac",
                                      "ab\xc3\x89z",
                                      "AB\xc3\xa9Z",
                                      "\xc3",
                                      "\x80"};
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            // std::string compares bytes as unsigned values, and for well-formed UTF-8 that order
            // is the code point order. The lone "\xc3" and "\x80" simply sort by their byte value.
            int expected = SignOf(Lower(a).compare(Lower(b)));
            // Compared without SignOf, so this function and lstrcmpiA have to return exactly -1, 0
            // or 1.
            EXPECT_EQ(WdCompareNoCase(a.data(), a.size(), b.data(), b.size()), expected) << a << " / " << b;
            EXPECT_EQ(WdCompareNoCase(a.c_str(), b.c_str()), expected) << a << " / " << b;
            EXPECT_EQ(lstrcmpiA(a.c_str(), b.c_str()), expected) << a << " / " << b;
            EXPECT_EQ(SignOf(_stricmp(a.c_str(), b.c_str())), expected) << a << " / " << b;
            EXPECT_EQ(SignOf(_mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                                      reinterpret_cast<const unsigned char*>(b.c_str()))),
                      expected)
                << a << " / " << b;
            // lstrcmpA respects case, so its yardstick is the unfolded strings: "a" against "A"
            // gives 1 here but 0 above.
            EXPECT_EQ(SignOf(lstrcmpA(a.c_str(), b.c_str())), SignOf(a.compare(b)));
            // Equal ignoring case means equal after upper-casing too.
            EXPECT_EQ(expected == 0, Upper(a) == Upper(b)) << a << " / " << b;
        }
}

TEST(Text, SingleCharacterFormOfCharUpper) {
    // A pointer value with nothing above its low word is taken as a character, not an address, and
    // the folded character comes back in the same form.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(CharUpperA(reinterpret_cast<LPSTR>(uintptr_t{'q'}))),
              uintptr_t{'Q'});
    EXPECT_EQ(reinterpret_cast<uintptr_t>(CharLowerA(reinterpret_cast<LPSTR>(uintptr_t{'Q'}))),
              uintptr_t{'q'});
    EXPECT_TRUE(IsCharAlphaA('x'));
    EXPECT_FALSE(IsCharAlphaA('\xc3'));
    EXPECT_TRUE(IsCharAlphaNumericA('7'));
    EXPECT_TRUE(IsCharUpperA('M'));
    EXPECT_FALSE(IsCharLowerA('M'));
    // WdIsLetter takes a code point, not a byte of UTF-8: 0xDF is ß, a letter, and 0xD7 is the
    // multiplication sign.
    EXPECT_TRUE(WdIsLetter(0xDF));
    EXPECT_FALSE(WdIsLetter(0xD7));
}

TEST(Text, CharNextAndPrevStepOverWholeSequences) {
    // Sequences of 1, 2, 3 and 4 bytes, then a stray continuation byte that counts as a step of
    // its own, then "z". They start at 0, 1, 3, 6, 10 and 11, and the NUL is at 12.
    const char* s = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\x80z";
    std::vector<int> offsets;
    for (const char* p = s; *p; p = CharNextA(p))
        offsets.push_back(static_cast<int>(p - s));
    EXPECT_EQ(offsets, (std::vector<int>{0, 1, 3, 6, 10, 11}));
    const char* end = s + 12;
    std::vector<int> back;
    for (const char* p = end; p > s;) {
        p = CharPrevA(s, p);
        back.push_back(static_cast<int>(p - s));
    }
    EXPECT_EQ(back, (std::vector<int>{11, 10, 6, 3, 1, 0}));
    // At the terminating NUL the pointer stays put, so a loop cannot step past the end.
    EXPECT_EQ(CharNextA(end), end);
}

TEST(Text, LettersAreKnownUpToLatin1Only) {
    for (char32_t cp : {U'a', U'\u00e9'})
        EXPECT_TRUE(WdIsLower(cp)) << uint32_t(cp);
    for (char32_t cp : {U'A', U'\u00c9'})
        EXPECT_TRUE(WdIsUpper(cp)) << uint32_t(cp);
    // The two Latin-1 letters without a partner are neither, yet letters.
    EXPECT_FALSE(WdIsLower(U'\u00ff'));
    EXPECT_TRUE(WdIsLetter(U'\u00ff'));
    // Past Latin-1 nothing is folded, whatever Unicode says of it.
    for (char32_t cp : {U'\u0100', U'\u0101', U'\u0430'}) {
        EXPECT_FALSE(WdIsLower(cp)) << uint32_t(cp);
        EXPECT_FALSE(WdIsUpper(cp)) << uint32_t(cp);
        EXPECT_EQ(WdFoldLower(cp), cp);
    }
}

TEST(Text, LstrcpynTruncatesAndTerminates) {
    char copy[8] = {};
    EXPECT_EQ(lstrcpyA(copy, "abc"), copy);
    EXPECT_STREQ(copy, "abc");
    EXPECT_EQ(lstrcpyA(copy, nullptr), nullptr);
    char buf[4] = {'x', 'x', 'x', 'x'};
    // The count includes the NUL: with 4, three characters are copied and the fourth place, an 'x'
    // before, becomes the terminator.
    lstrcpynA(buf, "abcdef", 4);
    EXPECT_STREQ(buf, "abc");
    lstrcpynA(buf, "ab", 4);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(lstrlenA(nullptr), 0);
}

TEST(Text, Utf16RoundTripAndSizes) {
    const char* text = "R\xc3\xa9sum\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80";
    // A length of -1 means up to and including the NUL, and an output size of 0 asks for the
    // needed size without writing.
    int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    ASSERT_EQ(needed, 12); // 9 BMP units, one surrogate pair, the NUL
    std::u16string wide(static_cast<size_t>(needed), u'\0');
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), needed), needed);
    EXPECT_EQ(wide[1], u'\u00e9');
    // High half of U+1F600: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits are 0x3D, and 0xD800
    // + 0x3D = 0xD83D.
    EXPECT_EQ(wide[9], 0xD83D);
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    std::string back(static_cast<size_t>(bytes), '\0');
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, back.data(), bytes, nullptr, nullptr), bytes);
    EXPECT_STREQ(back.c_str(), text);

    EXPECT_EQ(MultiByteToWideChar(1252, 0, text, -1, wide.data(), needed), 0); // not UTF-8: refused
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Clears the code left by the call above, so the next check can be met just by the call under
    // test.
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(1252, 0, wide.data(), -1, back.data(), bytes, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, nullptr, -1, back.data(), bytes, nullptr, nullptr), 0);
    // The last pair of surrogates, U+10FFFF.
    const char16_t last[] = {0xDBFF, 0xDFFF};
    char four[4] = {};
    // 0x3FF from each half gives 0xFFFFF, plus 0x10000 is 0x10FFFF. The explicit length of 2 means
    // no NUL is converted, so four bytes are enough.
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, last, 2, four, 4, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(four, 4), "\xF4\x8F\xBF\xBF");
    char16_t small[3];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, small, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(Text, MalformedInputIsReplacedOrRefused) {
    char16_t out[8];
    // The byte 0xFF cannot occur in UTF-8. Without flags it becomes one U+FFFD, so three bytes
    // give three units.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0,
                                  "a\xff"
                                  "b",
                                  3, out, 8),
              3);
    EXPECT_EQ(out[1], 0xFFFD);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "a\xff", 2, out, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    // Decoded leniently these bytes would give one unit, 0x2F. The count of 2 shows that each byte
    // is replaced separately.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xc0\xaf", 2, out, 8), 2); // overlong '/'
    const char16_t lone[] = {u'x', 0xD800, u'y'};
    char bytes[8];
    BOOL usedDefault = FALSE;
    // The unpaired surrogate becomes U+FFFD, three bytes in UTF-8, so the total is 1 + 3 + 1 = 5.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, lone, 3, bytes, 8, nullptr, &usedDefault), 5);
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(std::string(bytes, 5), "x\xef\xbf\xbdy");
}

} // namespace
