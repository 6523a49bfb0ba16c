/*
 * Checks the helpers for paths and names: splitting a path into parts, matching wildcards,
 * splitting off and comparing trailing numbers, skipping blanks and testing whether a file can be
 * opened. The splitting and matching rules are tables of cases, and a failing row reports its
 * input. Only the last test touches the disk.
 */
#include "foundation/path_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(PathNameTest, SplitsIntoFourParts) {
    struct Case {
        const char* path;
        const char* drive;
        const char* dir;
        const char* title;
        const char* ext;
    };
    // The parts keep their punctuation, so joining all four gives the input back. The directory
    // ends with its separator and the extension starts with its dot. The last dot decides:
    // "lib/a.b.c" gives "a.b" and ".c", while ".hidden" is all extension with an empty title.
    const Case cases[] = {
        {"C:\\work\\lib\\parts.lib", "C:", "\\work\\lib\\", "parts", ".lib"},
        {"parts", "", "", "parts", ""},
        {"/home/u/design.wdd", "", "/home/u/", "design", ".wdd"},
        {"lib/a.b.c", "", "lib/", "a.b", ".c"},
        {"D:name", "D:", "", "name", ""},
        {"dir\\", "", "dir\\", "", ""},
        {".hidden", "", "", "", ".hidden"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CPathName path(c.path);
        EXPECT_EQ(path.GetDrive(), CString(c.drive));
        EXPECT_EQ(path.GetDirectory(), CString(c.dir));
        EXPECT_EQ(path.m_strTitle, CString(c.title));
        EXPECT_EQ(path.m_strExtension, CString(c.ext));
        EXPECT_EQ(path.GetFullPath(), CString(c.path));
        EXPECT_EQ(path.GetFileName(), CString(c.title) + c.ext);
    }
}

TEST(MatchWildcardTest, TableOfCases) {
    struct Case {
        const char* pattern;
        const char* text;
        BOOL bCaseSensitive;
        bool match;
    };
    // A star matches any run, even an empty one, and a question mark exactly one character. "*b"
    // against "abab" needs a second try: ending the star at the first b leaves "ab" over, so it
    // must stretch to the last b.
    const Case cases[] = {
        {"", "", TRUE, true},
        {"", "a", TRUE, false},
        {"*", "", TRUE, true},
        {"**", "anything", TRUE, true},
        {"?", "", TRUE, false},
        {"?", "a", TRUE, true},
        {"ab*", "a", TRUE, false},
        {"A?c", "abc", FALSE, true},
        {"A?c", "abc", TRUE, false},
        {"*.txt", "top.txt", TRUE, true},
        {"*.txt", "top.txt1", TRUE, false},
        {"*.txt", ".txt", TRUE, true},
        {"R?", "R1", TRUE, true},
        {"R?", "R10", TRUE, false},
        {"a*b*c", "axxbyyc", TRUE, true},
        {"a*b*c", "axxbyy", TRUE, false},
        {"net*", "NET5", FALSE, true},
        {"net*", "NET5", TRUE, false},
        {"*x", "x", TRUE, true},
        {"*b", "abab", TRUE, true},
        {"a*", "a", TRUE, true},
        {"abc", "ab", TRUE, false},
        {"ab", "abc", TRUE, false},
        // A UTF-8 sequence is one character, and Latin-1 letters fold too.
        {"?", "\xC3\xA4", TRUE, true},
        {"??", "\xC3\xA4", TRUE, false},
        {"M\xC3\x84*", "m\xC3\xA4rz", FALSE, true},
        {"M\xC3\x84*", "m\xC3\xA4rz", TRUE, false},
        {"*\xC3\xA4", "x\xC3\xA4", TRUE, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(c.pattern, c.text, c.bCaseSensitive) != FALSE, c.match)
            << "'" << c.pattern << "' vs '" << c.text << "' case " << c.bCaseSensitive;
}

TEST(TrailingNumberTest, Splits) {
    struct Case {
        const char* name;
        const char* base;
        int number;
    };
    // The number -1 marks a name without trailing digits, which keeps it apart from one ending in
    // 0. Leading zeros are lost ("C007" gives 7), digits in the middle stay in the base, and a
    // number too large for an int becomes INT_MAX instead of wrapping.
    const Case cases[] = {
        {"R10", "R", 10},
        {"123", "", 123},
        {"U", "U", -1},
        {"", "", -1},
        {"A1B", "A1B", -1},
        {"C007", "C", 7},
        {"X99999999999", "X", INT_MAX},
    };
    for (const Case& c : cases) {
        // Starting from junk proves that the base is overwritten even when the result is empty.
        CString base("junk");
        int number = 0;
        SplitTrailingNumber(c.name, base, number);
        EXPECT_EQ(base, CString(c.base)) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST(TrailingNumberTest, ANameOfDigitsOnlyStopsAtItsStart) {
    // Digits right before the name are not part of it.
    const char buffer[] = "45123";
    CString base("junk");
    int number = 0;
    // The pointer starts at "123" with "45" right before it in memory. A backward scan without a
    // stop at the start would return 45123.
    SplitTrailingNumber(buffer + 2, base, number);
    EXPECT_EQ(base, CString(""));
    EXPECT_EQ(number, 123);
}

TEST(TrailingNumberTest, NaturalOrder) {
    EXPECT_LT(CompareByTrailingNumber("U2", "U10"), 0);
    EXPECT_GT(CompareByTrailingNumber("R10", "R9"), 0);
    // Leading zeros do not count, so two different names can compare equal; a result of 0 does not
    // mean the same name.
    EXPECT_EQ(CompareByTrailingNumber("C7", "C007"), 0);
    EXPECT_LT(CompareByTrailingNumber("U2", "V"), 0); // plain text when one has no number
    // The bases differ, so the numbers play no part: "U" sorts before "V" although 10 is greater
    // than 1.
    EXPECT_LT(CompareByTrailingNumber("U10", "V1"), 0);
    EXPECT_GT(CompareByTrailingNumber("U", "T5"), 0);
}

TEST(SkipSpacesTest, OnlyBlanks) {
    EXPECT_STREQ(SkipSpaces("   x y"), "x y");
    // Only the space character is skipped. A leading tab stops the scan at once, even with a space
    // after it.
    EXPECT_STREQ(SkipSpaces("\t x"), "\t x");
    EXPECT_STREQ(SkipSpaces(""), "");
}

TEST(CanOpenFileTest, RegularFilesOnly) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("wd_canopen_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream((dir / "a.lib").string()) << "x";
    EXPECT_TRUE(CanOpenFile((dir / "a.lib").string().c_str(), 0));
    EXPECT_TRUE(CanOpenFile((dir / "a.lib").string().c_str(), 1));
    // The program's own separators reach the system as '/'.
    std::string backslashed = (dir / "a.lib").string();
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    EXPECT_TRUE(CanOpenFile(backslashed.c_str(), 0));
    EXPECT_FALSE(CanOpenFile((dir / "missing.lib").string().c_str(), 0));
    EXPECT_FALSE(CanOpenFile(dir.string().c_str(), 0)); // a folder is no file
    EXPECT_FALSE(CanOpenFile("", 0));
    fs::remove_all(dir);
}

} // namespace
