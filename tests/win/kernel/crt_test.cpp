/*
 * Checks the Microsoft-style runtime calls for paths, multibyte text, formatting and scaled
 * integer division, with char strings read as UTF-8. The path-splitting and division tests run
 * tables of inputs and expected results, while the others call a function directly on small inputs
 * and buffers. The tests share no state, so their order does not matter.
 */
#include "platform/win/kernel/crt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

const unsigned char* U(const char* s) {
    return reinterpret_cast<const unsigned char*>(s);
}

TEST(SplitPath, SplitsWindowsAndPosixPaths) {
    struct Case {
        const char* path;
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
    };
    // The last dot after the last separator starts the extension: board.v2.wdd gives board.v2 and
    // .wdd, while dir.d/file has none. A leading dot counts too, so .hidden is all extension.
    const Case cases[] = {
        {"C:\\designs\\board.wdd", "C:", "\\designs\\", "board", ".wdd"},
        {"/home/user/board.v2.wdd", "", "/home/user/", "board.v2", ".wdd"},
        {"d:relative/sub\\x.txt", "d:", "relative/sub\\", "x", ".txt"},
        {"noext", "", "", "noext", ""},
        {"dir.d/file", "", "dir.d/", "file", ""},
        {"\\\\server\\share\\a.b", "", "\\\\server\\share\\", "a", ".b"},
        {"folder/", "", "folder/", "", ""},
        {".hidden", "", "", "", ".hidden"},
        {"C:", "C:", "", "", ""},
        {"", "", "", "", ""},
        // A UTF-8 name: continuation bytes are never separators or dots.
        {"/d\xc3\xa9j\xc3\xa0/r\xc3\xa9sum\xc3\xa9.t\xc3\xa8xt", "", "/d\xc3\xa9j\xc3\xa0/",
         "r\xc3\xa9sum\xc3\xa9", ".t\xc3\xa8xt"},
    };
    for (const Case& c : cases) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        char joined[_MAX_PATH];
        // The parts keep the drive's colon, the folder's last separator and the extension's dot,
        // so joining them must give back the exact input.
        _makepath(joined, drive, dir, fname, ext);
        EXPECT_STREQ(joined, c.path);
    }
    char fname[_MAX_FNAME];
    _splitpath("a/b/c.d", nullptr, nullptr, fname, nullptr);
    EXPECT_STREQ(fname, "c");
}

TEST(SplitPath, LongPartsAreCutAtCharacterBoundaries) {
    // With room for 255 bytes and the terminator, the two-byte character after 254 x's would fit
    // only by half. It is dropped whole, and the extension is still found beyond the cut.
    std::string name = std::string(254, 'x') + "\xc3\xa9" + "yy.ext";
    char fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(name.c_str(), nullptr, nullptr, fname, ext);
    EXPECT_EQ(std::string(fname), std::string(254, 'x'));
    EXPECT_STREQ(ext, ".ext");
}

TEST(MakePath, AddsSeparatorAndDot) {
    char out[_MAX_PATH];
    // The added separator follows the folder's own style: a backslash after \dir, a slash after
    // /usr/share.
    _makepath(out, "C", "\\dir", "name", "txt");
    EXPECT_STREQ(out, "C:\\dir\\name.txt");
    _makepath(out, nullptr, "/usr/share", "f", nullptr);
    EXPECT_STREQ(out, "/usr/share/f");
    _makepath(out, "", "", "f", ".x");
    EXPECT_STREQ(out, "f.x");
}

TEST(FullPath, ResolvesAgainstTheCurrentFolder) {
    char buf[_MAX_PATH];
    ASSERT_NE(_fullpath(buf, "/a/b/../c/./d", sizeof buf), nullptr);
    EXPECT_STREQ(buf, "/a/c/d");
    // The drive is dropped, a .. at the root stays at the root, and the closing separator survives
    // as a slash.
    ASSERT_NE(_fullpath(buf, "C:\\x\\..\\..\\y\\", sizeof buf), nullptr);
    EXPECT_STREQ(buf, "/y/");
    // Four bytes cannot hold /a/b and its terminator.
    EXPECT_EQ(_fullpath(buf, "/a/b", 4), nullptr);
    char* allocated = _fullpath(nullptr, "rel", 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(allocated[0], '/');
    std::free(allocated);
}

TEST(Multibyte, SearchesByWholeCharacters) {
    // Byte offsets: a 0, é 1-2, slash 3, b 4, é 5-6, backslash 7, c 8, terminator 9. Searches take
    // a code point, so 0xE9 finds the pair C3 A9.
    const char* s = "a\xc3\xa9/b\xc3\xa9\\c";
    EXPECT_EQ(_mbschr(U(s), '/'), U(s) + 3);
    EXPECT_EQ(_mbschr(U(s), 0xE9), U(s) + 1);
    EXPECT_EQ(_mbsrchr(U(s), 0xE9), U(s) + 5);
    EXPECT_EQ(_mbschr(U(s), 0), U(s) + 9);
    EXPECT_EQ(_mbschr(U(s), 'z'), nullptr);
    // 0xA9 alone is a continuation byte, never a character of its own.
    EXPECT_EQ(_mbschr(U("\xc3\xa9"), 0xA9), nullptr);
    EXPECT_EQ(_mbsstr(U(s), U("b\xc3\xa9")), U(s) + 4);
    EXPECT_EQ(_mbsstr(U(s), U("")), U(s));
    EXPECT_EQ(_mbslen(U(s)), 7u);
    EXPECT_EQ(_mbsinc(U(s) + 1), U(s) + 3);
    EXPECT_EQ(_mbsdec(U(s), U(s) + 3), U(s) + 1);
    EXPECT_EQ(_mbsdec(U(s), U(s)), nullptr);
    EXPECT_EQ(_mbscmp(U("a"), U("\xc3\xa9")), -1); // code-point order
    // The limit counts bytes: ABC and the two-byte É make five, so x and y are not compared.
    EXPECT_EQ(_mbsnbicmp(U("ABC\xc3\x89x"), U("abc\xc3\xa9y"), 5), 0);
    EXPECT_EQ(_strnicmp("Hello", "help", 3), 0);
    EXPECT_LT(_strnicmp("Hello", "help", 4), 0);
}

TEST(Format, SnprintfReportsTruncationAndAlwaysTerminates) {
    char buf[6];
    EXPECT_EQ(_snprintf(buf, sizeof buf, "%d-%s", 42, "ab"), 5);
    EXPECT_STREQ(buf, "42-ab");
    // Six characters would fill the buffer and leave no room for the terminator, so this already
    // counts as truncated.
    EXPECT_EQ(_snprintf(buf, sizeof buf, "%s", "abcdef"), -1);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(_snprintf(buf, sizeof buf, "%s", "abcdefghij"), -1);
    EXPECT_STREQ(buf, "abcde");
}

TEST(Format, IntegerToTextIn32BitRadixes) {
    char buf[40];
    EXPECT_STREQ(_itoa(-1234, buf, 10), "-1234");
    EXPECT_STREQ(_itoa(-1, buf, 16), "ffffffff");
    EXPECT_STREQ(_itoa(INT_MIN, buf, 10), "-2147483648");
    EXPECT_STREQ(_itoa(5, buf, 2), "101");
    // In radix 16 a negative number is written as its 32-bit pattern, 2^32 - 255 here, even where
    // long has 64 bits.
    EXPECT_STREQ(_ltoa(-255, buf, 16), "ffffff01");
    EXPECT_STREQ(_ultoa(4294967295ul, buf, 10), "4294967295");
    EXPECT_STREQ(_itoa(35, buf, 36), "z");
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
    struct Case {
        int a, b, c, result;
    };
    // The product may pass 32 bits as long as the quotient fits: 46341 * 46341 is above INT_MAX
    // but divides back. -1 reports a zero divisor or an overflow, and is also a plain result, as
    // for -1 * 1 / 2.
    const Case cases[] = {
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {1, -1, 2, -1},
        {3, 1, 2, 2},
        {5, 1, 3, 2},
        {4, 1, 3, 1},
        {-5, 1, 3, -2},
        {10, 72, 96, 8},
        {7, 1, -2, -4},
        {-7, 1, -2, 4},
        {1, 1, 0, -1},
        {INT_MAX, 2, 1, -1},
        {INT_MAX, 2, 2, INT_MAX},
        {INT_MIN, 1, 1, -1},
        {46341, 46341, 46341, 46341},
        {0, 5, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace
