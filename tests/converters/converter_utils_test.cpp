/*
 * Checks the converters' shared helpers: length-prefixed strings and their hash, fixed-width
 * decimals, property templates, named lists, backup names and file copying. The pure helpers run
 * over small tables of input and expected output, while templates and lists use a generated design
 * so that expected values can be read from the part itself. The file tests work in a fresh folder
 * per test and judge a call by three things: its result, the files left behind and the lines
 * logged. They hold to one rule above all, that a failed copy or backup must leave the source as
 * it was.
 */
#include "converters/common/converter_utils.h"

#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "tests/converters/converter_fixture.h"
#include "tests/generator/design_generator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using wd_conv_test::ConverterTest;
using wd_conv_test::ReadWhole;
using wd_conv_test::WriteWhole;
namespace fs = std::filesystem;

TEST(PascalStrings, CopyCompareAndHash) {
    BYTE buffer[300] = {0xFF};
    EXPECT_TRUE(CopyToPascalString("", buffer));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(HashPascalString(buffer), 0);

    // 255 is the longest text whose length fits the single leading byte. With that byte it fills
    // 256 of the buffer's 300.
    EXPECT_TRUE(CopyToPascalString(CString('x', 255), buffer));
    EXPECT_EQ(buffer[0], 255);
    // A longer text would store the low byte of its length: refused, nothing written.
    buffer[0] = 7;
    EXPECT_FALSE(CopyToPascalString(CString('x', 256), buffer));
    EXPECT_EQ(buffer[0], 7);

    const BYTE a[] = {3, 'a', 'b', 'c'};
    const BYTE b[] = {3, 'a', 'b', 'd'};
    // The pointers skip the length byte, so the result counts from the first character: "abc" and
    // "abd" differ at 2. Equal or empty ranges give -1, because 0 is a valid position.
    EXPECT_EQ(FindFirstMismatch(a + 1, b + 1, 0), -1);
    EXPECT_EQ(FindFirstMismatch(a + 1, a + 1, 3), -1);
    EXPECT_EQ(FindFirstMismatch(a + 1, b + 1, 3), 2);
    EXPECT_TRUE(PascalStringsEqual(a, a));
    EXPECT_FALSE(PascalStringsEqual(a, b));

    // 256 distinct values mean that no two table entries collide. The two entries checked below
    // fit 13 * i mod 256: index 20 gives 260, which wraps to 4.
    std::set<int> values(g_nameHashTable.begin(), g_nameHashTable.end());
    EXPECT_EQ(values.size(), 256u);
    EXPECT_EQ(g_nameHashTable[1], 13);
    EXPECT_EQ(g_nameHashTable[20], 4);
    // h = c + T[h]: 'a' then 'b' gives 98 + T[97] = 98 + 237 mod 256.
    const BYTE ab[] = {2, 'a', 'b'};
    // 13 * 97 is 1261, which leaves 237 mod 256. Adding 98 gives 335, so the expected hash is 79.
    EXPECT_EQ(HashPascalString(ab), (98 + 13 * 97 % 256) % 256);
}

TEST(DecimalFields, RightAlignedInTheirWidth) {
    struct Case {
        CString field;
        const char* expected;
    };
    // Short numbers are padded on the left with blanks. One that is too long keeps its low digits
    // and not its high ones: 12345678 in seven places becomes 2345678, so the column width never
    // changes.
    const Case cases[] = {
        {FormatDecimal3(7), "  7"},
        {FormatDecimal3(255), "255"},
        {FormatDecimal5(65535), "65535"},
        {FormatDecimal5(40), "   40"},
        {FormatDecimal7(12345678), "2345678"},
        {FormatDecimal7(0), "      0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.field, c.expected);
    // Fields are values: a second call leaves the first's result alone.
    const CString first = FormatDecimal5(1);
    const CString second = FormatDecimal5(2);
    EXPECT_EQ(first, "    1");
    EXPECT_EQ(second, "    2");
}

TEST(NamedValue, ExpandsTemplatesOfAPart) {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 1000;
    wd_gen::CGeneratedDesign design(shape);
    CModelObject* pPart = design.m_parts.at(0);
    CStatus status;
    // Read from the part instead of written out, so the expected text follows whatever position
    // the generator chose.
    const CString x = pPart->GetPropertyText("Position X", status);
    const CString longName(CString('N', 200));
    pPart->AddUserProperty(longName, "long", status);
    ASSERT_EQ(status.GetCode(), 0u);

    struct Case {
        const char* templ;
        CString expected;
        int result;
    };
    // The doubled backslashes reach the function as single ones. It turns \t and \n into control
    // characters and keeps an unknown escape such as \x as it stands. An unclosed brace returns 0
    // and leaves only the unfinished name, so the "ab" before it is gone; a lone backslash at the
    // end also returns 0 but keeps the text before it.
    const Case cases[] = {
        {"a{Position X}\\tb", "a" + x + "\tb", 1},
        {"\\x\\n", "\\x\n", 1},
        {"{}", pPart->GetPropertyText("", status), 1},
        {"ab{Posit", "Posit", 0},
        {"ab\\", "ab", 0},
    };
    for (const Case& c : cases) {
        CString output;
        EXPECT_EQ(ReadNamedValue(pPart, c.templ, output), c.result) << c.templ;
        EXPECT_EQ(output, c.expected) << c.templ;
    }
    // A name past 127 characters is looked up whole.
    CString output;
    EXPECT_EQ(ReadNamedValue(pPart, "{" + longName + "}", output), 1);
    EXPECT_EQ(output, "long");
    // An empty template is not an error and does not give empty text: it stands for the part's
    // Title property.
    EXPECT_EQ(ReadNamedValue(pPart, "", output), 1);
    EXPECT_EQ(output, pPart->GetPropertyText("Title", status));
}

TEST(NamedLists, PartsAnswerForTheirList) {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 1000;
    wd_gen::CGeneratedDesign design(shape);
    auto* pPart = design.m_parts.at(0);
    // Must hold before the comparison below, which would also pass if both sides were null.
    ASSERT_NE(GetElementNamedList(pPart), nullptr);
    EXPECT_EQ(GetElementNamedList(pPart), pPart->GetList());
    CStatus status;
    EXPECT_EQ(ListHasEntryNamed(pPart, pPart->GetEntryName(status)), 1);
    EXPECT_EQ(ListHasEntryNamed(pPart, "no such entry"), 0);
    EXPECT_EQ(HasUniformListNames(pPart), pPart->GetList()->HasUniformNames(status) ? 1 : 0);
    // A page has no named list. The helpers accept it all the same and answer null and 0, so
    // callers need not test the kind of object first.
    EXPECT_EQ(GetElementNamedList(&design.Page()), nullptr);
    EXPECT_EQ(HasUniformListNames(&design.Page()), 0);
}

TEST(BackupNames, LookAtTheLastComponentOnly) {
    struct Case {
        const char* path;
        const char* backup;
    };
    // Short extensions such as .lst and .c are replaced, while the longer .long is kept and .bak
    // added after it. A name already ending in .bak gets a second one, since otherwise the file
    // would be its own backup. Both slash and backslash end a folder name, so the dot in "a.b/c"
    // does not count.
    const Case cases[] = {
        {"out.lst", "out.bak"},         {"a.b.c", "a.b.bak"},
        {"name.long", "name.long.bak"}, {"ends.", "ends.bak"},
        {"a.b/c", "a.b/c.bak"},         {"dir.x\\c", "dir.x\\c.bak"},
        {"x.bak", "x.bak.bak"},         {"/tmp/p.q/r.tab", "/tmp/p.q/r.bak"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeBackupName(c.path), c.backup) << c.path;
}

class FileCopyTest : public ConverterTest {};

TEST_F(FileCopyTest, CopiesAndRemovesTheSourceOnlyWhenWhole) {
    const std::string bytes(3000, 'q');
    WriteWhole(PathOf("src"), bytes);
    // The last argument asks for the source to be removed once the copy is complete, which makes
    // the call a move.
    EXPECT_TRUE(CopyFileContents(PathOf("src").c_str(), PathOf("dst").c_str(), 1));
    EXPECT_EQ(ReadWhole(PathOf("dst")), bytes);
    EXPECT_FALSE(fs::exists(PathOf("src")));
    EXPECT_TRUE(wd_conv_test::LoggedLines().empty()) << "a whole copy reports nothing";

    // A full device takes nothing: the source stays.
    WriteWhole(PathOf("src"), bytes);
    // Writes to this Linux device fail for lack of space, so the copy starts and cannot finish.
    // Removal was requested here too, and must not happen.
    EXPECT_FALSE(CopyFileContents(PathOf("src").c_str(), "/dev/full", 1));
    EXPECT_EQ(ReadWhole(PathOf("src")), bytes);

    EXPECT_FALSE(CopyFileContents(PathOf("missing").c_str(), PathOf("dst2").c_str(), 0));
    EXPECT_TRUE(Logged("missing"));
    // The failed open of the source must not leave an empty destination behind.
    EXPECT_FALSE(fs::exists(PathOf("dst2")));
}

TEST_F(FileCopyTest, BackupMovesTheFileAside) {
    WriteWhole(PathOf("old.bak"), "older");
    WriteWhole(PathOf("old.lst"), "current");
    CString backup;
    // The older backup made above is in the way on purpose: it is replaced, and only the latest
    // content survives under that name.
    EXPECT_TRUE(BackupExistingFile(PathOf("old.lst").c_str(), backup, FALSE));
    EXPECT_EQ(backup, PathOf("old.bak").c_str());
    EXPECT_EQ(ReadWhole(PathOf("old.bak")), "current");
    EXPECT_FALSE(fs::exists(PathOf("old.lst")));
    EXPECT_EQ(wd_conv_test::LoggedLines().size(), 1u) << "only the note naming the backup";
    EXPECT_TRUE(Logged("old.bak"));

    // A file already named like its backup keeps its content under a longer name.
    WriteWhole(PathOf("x.bak"), "mine");
    EXPECT_TRUE(BackupExistingFile(PathOf("x.bak").c_str(), backup, FALSE));
    EXPECT_EQ(ReadWhole(PathOf("x.bak.bak")), "mine");

    // The folder's dot is not the file's extension.
    fs::create_directories(m_dir / "a.b");
    WriteWhole(PathOf("a.b/c"), "inside");
    EXPECT_TRUE(BackupExistingFile(PathOf("a.b/c").c_str(), backup, FALSE));
    EXPECT_EQ(ReadWhole(PathOf("a.b/c.bak")), "inside");
    EXPECT_FALSE(fs::exists(PathOf("a.bak")));
}

TEST_F(FileCopyTest, BackupThatCannotBeMadeIsAFailure) {
    CString backup;
    // Having nothing to back up counts as success. The last argument only decides whether the
    // missing file is mentioned: TRUE keeps silent, FALSE logs its name.
    EXPECT_TRUE(BackupExistingFile(PathOf("none.lst").c_str(), backup, TRUE));
    EXPECT_TRUE(wd_conv_test::LoggedLines().empty());
    EXPECT_TRUE(BackupExistingFile(PathOf("none.lst").c_str(), backup, FALSE));
    EXPECT_TRUE(Logged("none.lst"));

    // A folder in the backup's place takes neither the rename nor the copy.
    fs::create_directories(m_dir / "kept.bak" / "inner");
    WriteWhole(PathOf("kept.lst"), "precious");
    // The caller may go on to overwrite the file after a success, so this has to report failure
    // and leave the content in place.
    EXPECT_FALSE(BackupExistingFile(PathOf("kept.lst").c_str(), backup, FALSE));
    EXPECT_EQ(ReadWhole(PathOf("kept.lst")), "precious");
    EXPECT_TRUE(Logged("could not be backed up"));
}

} // namespace
