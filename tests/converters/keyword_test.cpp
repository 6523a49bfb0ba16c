// The keyword converter's reader and name table: tokens, lines and comments, the record grammar
// with its errors and warnings, and the table's chains, limits and growth.
#include "converters/keyword/kw_import.h"
#include "converters/keyword/kw_strings.h"
#include "converters/keyword/kw_table_import.h"

#include "converters/common/converter_utils.h"
#include "tests/converters/converter_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using wd_conv_test::ConverterTest;

// An entry's list of pairs as the texts "first second", in order.
std::vector<std::string> PairTexts(const CKwNameTable& table, CKwPairList<const CKwPair> list) {
    std::vector<std::string> texts;
    // A pair's texts are reached through the table, so the list must come from that same table.
    // Both are copied into strings, which makes the result independent of later additions to the
    // table.
    for (const CKwPair& pair : list)
        texts.push_back(std::string(table.First(pair)) + " " + std::string(table.Second(pair)));
    return texts;
}

std::string KeywordFile(const char* name) {
    return std::string(WD_SOURCE_DIR) + "/tests/converters/keyword/" + name;
}

// Every token of every line the reader gives, a line as one text joined by '|'.
std::vector<std::string> Tokens(const std::string& path, std::vector<int>* pNumbers = nullptr) {
    // The result of fopen is not checked because ReadLine answers false for a null file. A file
    // that can't be opened therefore gives an empty list, and the close below is skipped.
    FILE* pFile = std::fopen(path.c_str(), "r");
    CKwReader reader;
    reader.Reset();
    reader.SetCommentChar(';');
    std::vector<std::string> lines;
    // At the end of the file ReadLine still answers true but leaves the line empty. Blank and
    // comment lines are passed over inside the reader, so an empty line here can only mean the
    // end, and without the second test the loop would not stop.
    while (reader.ReadLine(pFile) && !reader.GetLine().IsEmpty()) {
        std::string line;
        CString token;
        // NextToken fills the token and answers false once the line is used up. The separator is
        // left out before the first token, so "a,b" becomes a|b.
        while (reader.NextToken(token))
            line += (line.empty() ? "" : "|") + std::string(token.GetString());
        lines.push_back(line);
        // The number belongs to the line just read and counts the lines passed over before it.
        if (pNumbers != nullptr)
            pNumbers->push_back(reader.GetLineNumber());
    }
    if (pFile != nullptr)
        std::fclose(pFile);
    return lines;
}

class KeywordReaderTest : public ConverterTest {
protected:
    std::vector<std::string> TokensOf(const std::string& bytes, std::vector<int>* pNumbers = nullptr) {
        wd_conv_test::WriteWhole(PathOf("t.kw"), bytes);
        return Tokens(PathOf("t.kw"), pNumbers);
    }
};

TEST_F(KeywordReaderTest, SplitsLinesIntoTokens) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A comment character cuts the line even inside a quote: from "a;b" c only "a is left, its
    // quote still open, and c is lost. The NUL case passes its length of 4 because a string built
    // from the bare literal would end at the NUL.
    const Case cases[] = {
        {"comment ends the line", "abc;def\n", {"abc"}},
        {"quoted keeps its quotes and blanks", "'a b' c\n", {"'a b'|c"}},
        {"open quote at the end", "x 'a b\n", {"x|'a b"}},
        {"quote inside a token", "it's x\n", {"it's|x"}},
        {"comment inside a quote ends it", "\"a;b\" c\n", {"\"a"}},
        {"commas, TABs and CR LF", "a,b\tc  d\r\n", {"a|b|c|d"}},
        {"last line without line feed", "a\nb", {"a", "b"}},
        {"a NUL reads as a blank", std::string("a\0b\n", 4), {"a|b"}},
        {"a line longer than a chunk", std::string(300, 'x') + " y\n", {std::string(300, 'x') + "|y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TokensOf(c.bytes), c.lines) << c.what;

    // Blank, empty and comment lines are passed over but counted.
    std::vector<int> numbers;
    EXPECT_EQ(TokensOf(" \t\n\n  ; note\nA B\n;\nC\n", &numbers), (std::vector<std::string>{"A|B", "C"}));
    EXPECT_EQ(numbers, (std::vector<int>{4, 6}));
    // A null file is the one false answer.
    CKwReader reader;
    EXPECT_FALSE(reader.ReadLine(nullptr));
}

TEST(KeywordNames, SuffixesAndNamesThatHashAlike) {
    struct Case {
        const char* name;
        const char* suffix;
        const char* base;
    };
    // In each row base and suffix together give the name back, as A and -B1 give A-B1. A hyphen
    // starts the suffix even when letters and digits follow it, a name ending in its number has
    // none, and an empty name gives two empty parts.
    const Case cases[] = {{"U12A", "A", "U12"}, {"U1-2", "-2", "U1"}, {"R5", "", "R5"},
                          {"X_", "_", "X"},     {"", "", ""},         {"A-B1", "-B1", "A"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetNameSuffix(c.name), c.suffix) << c.name;
        EXPECT_EQ(StripNameSuffix(c.name), c.base) << c.name;
    }

    // Names that the converters' 8-bit name hash puts together, bytes from 128 among them, are
    // told apart; so are names one of which begins the other.
    CKwNameTable table;
    std::vector<std::string> sameBucket;
    // The length byte and the two characters of a name take three of these four bytes.
    BYTE key[4];
    // Both bytes start at 1, since a NUL would cut the name short in c_str(). The step of 37
    // brings in first bytes above 127, such as 149, and both loops stop once six names are found.
    for (int a = 1; a < 256 && sameBucket.size() < 6; a += 37) {
        for (int b = 1; b < 256 && sameBucket.size() < 6; ++b) {
            const std::string name{static_cast<char>(a), static_cast<char>(b)};
            CopyToPascalString(name.c_str(), key);
            // Names kept here differ in text but share one hash value, so a lookup that trusted
            // the hash alone would return the wrong entry.
            if (HashPascalString(key) == 7)
                sameBucket.push_back(name);
        }
    }
    // With fewer names the loops below would still pass while proving less, so the test stops here
    // instead.
    ASSERT_EQ(sameBucket.size(), 6u);
    for (size_t i = 0; i < sameBucket.size(); ++i)
        EXPECT_EQ(table.Add(sameBucket[i].c_str(), ("N" + std::to_string(i)).c_str(), "", "", WD_KW_RENAME),
                  0u);
    table.Add("AB", "X1", "", "", WD_KW_RENAME);
    table.Add("ABC", "X2", "", "", WD_KW_RENAME);
    for (size_t i = 0; i < sameBucket.size(); ++i) {
        // Find leaves the index of its hit in GetCurrent. The entry has to be read before the next
        // Find, which moves that index.
        ASSERT_TRUE(table.Find(sameBucket[i].c_str())) << i;
        EXPECT_EQ(table.NewName(table.Entry(table.GetCurrent())), ("N" + std::to_string(i)).c_str());
    }
    ASSERT_TRUE(table.Find("AB"));
    EXPECT_EQ(table.NewName(table.Entry(table.GetCurrent())), "X1");
    // A begins both AB and ABC but was never added, so a comparison that stopped at the shorter
    // length would wrongly find it.
    EXPECT_FALSE(table.Find("A"));
    // A miss sets the current index to 0, which therefore never stands for a found name.
    EXPECT_EQ(table.GetCurrent(), 0u);
    EXPECT_FALSE(table.Find("ZZ"));
}

TEST(KeywordNames, TableTakesMoreThan65535EntriesAndLongPairs) {
    CKwNameTable table;
    // 70000 is past the range of a 16-bit index, so an index cut to 16 bits would lead to a wrong
    // entry: 70000 would turn into 4464.
    for (int i = 0; i < 70000; ++i)
        ASSERT_EQ(table.Add(("N" + std::to_string(i)).c_str(), ("M" + std::to_string(i)).c_str(), "", "", 3),
                  0u);
    // The count includes the reserved entry 0, so 70000 names give 70001. Entries are numbered in
    // the order they were added, which puts N69999 at index 70000.
    EXPECT_EQ(table.GetCount(), 70001u);
    ASSERT_TRUE(table.Find("N69999"));
    EXPECT_EQ(table.GetCurrent(), 70000u);
    EXPECT_EQ(table.NewName(table.Entry(table.GetCurrent())), "M69999");
    // Pairs keep the length of each value: a quoted value with a blank stays whole.
    table.Add("U1", CString(), "'a b'", "c", WD_KW_SWAP);
    ASSERT_TRUE(table.Find("U1"));
    ASSERT_FALSE(table.Swaps(table.Entry(table.GetCurrent())).empty());
    // This reference is used up before the loop below adds more pairs, so nothing here depends on
    // it staying valid while the table grows.
    const CKwPair& pair = *table.Swaps(table.Entry(table.GetCurrent())).begin();
    EXPECT_EQ(table.First(pair), "'a b'");
    EXPECT_EQ(table.Second(pair), "c");
    // A pair's list grows without copying earlier pairs.
    for (int i = 0; i < 1000; ++i)
        table.Add("U1", CString(), std::to_string(i).c_str(), "x", WD_KW_SWAP);
    ASSERT_TRUE(table.Find("U1"));
    // as_const selects the overload of Swaps that gives a list of const pairs, the type PairTexts
    // takes.
    const std::vector<std::string> pairs =
        PairTexts(table, std::as_const(table).Swaps(table.Entry(table.GetCurrent())));
    // The first pair plus the 1000 added ones, in the order of adding: index 0 holds 'a b' c, so
    // "0 x" is at 1 and "999 x" at 1000.
    ASSERT_EQ(pairs.size(), 1001u);
    EXPECT_EQ(pairs[1], "0 x");
    EXPECT_EQ(pairs[1000], "999 x");
    // The bound is 1,128,000. Copying the whole list at each of the 1000 additions would store
    // about 500,000 pairs, whose text alone comes to some 1.9 million characters.
    EXPECT_LT(table.GetPoolSize(), 70000u * 16 + 1000u * 8);
}

class KeywordRecordsTest : public ConverterTest {
protected:
    // Writes the bytes to a file and reads it with a new run and an empty log. Table, error count
    // and messages then belong to this call alone, which the loops over cases rely on when they
    // expect exactly one error.
    int Read(const std::string& bytes, const CString& section = CString()) {
        wd_conv_test::WriteWhole(PathOf("r.kw"), bytes);
        wd_conv_test::LoggedLines().clear();
        m_run = std::make_unique<CKwImportRun>(nullptr);
        return m_run->ReadKeywordRecords(PathOf("r.kw").c_str(), section);
    }
    // Find sets the table's current entry and so needs a table that is not const. The text
    // "(none)" tells a missing name from an entry that has no new name, such as one that only
    // holds swaps.
    CString NewName(const char* name) {
        CKwNameTable& table = const_cast<CKwNameTable&>(m_run->GetTable());
        return table.Find(name) ? table.NewName(table.Entry(table.GetCurrent())) : CString("(none)");
    }
    // Made at once so that a test can read a file through the run directly, without calling Read
    // first.
    std::unique_ptr<CKwImportRun> m_run = std::make_unique<CKwImportRun>(nullptr);
};

TEST_F(KeywordRecordsTest, ReadsTheHandWrittenFile) {
    ASSERT_EQ(m_run->ReadKeywordRecords(KeywordFile("records.kw").c_str(), CString()), 0);
    // U1 and U2 take each other's names, so the table holds an entry for each direction. A new
    // name must not be looked up again as an old one, or it would lead back to the start.
    EXPECT_EQ(NewName("U1"), "U2");
    EXPECT_EQ(NewName("U2"), "U1");
    EXPECT_EQ(NewName("R1"), "R101");
    EXPECT_EQ(NewName("R2"), "R102");
    EXPECT_EQ(NewName("C1"), "C7");
    CKwNameTable& table = const_cast<CKwNameTable&>(m_run->GetTable());
    ASSERT_TRUE(table.Find("U3"));
    const CKwEntry& u3 = table.Entry(table.GetCurrent());
    // The values keep their quotes and the blanks inside them, so 'A 0' remains one value of the
    // pair.
    const std::vector<std::string> swaps = PairTexts(table, std::as_const(table).Swaps(u3));
    ASSERT_EQ(swaps.size(), 2u);
    EXPECT_EQ(swaps[0], "'A 0' 'B 0'");
    EXPECT_TRUE(std::as_const(table).Assigns(u3).empty());
    // The entry is found under the full name, unit suffix included.
    ASSERT_TRUE(table.Find("U4A"));
    EXPECT_EQ(PairTexts(table, std::as_const(table).Assigns(table.Entry(table.GetCurrent()))).size(), 1u);
    // The late header and the extra token are warnings, the first header is silent.
    EXPECT_EQ(m_run->GetErrors(), 0);
    EXPECT_EQ(m_run->GetWarnings(), 2);
    EXPECT_TRUE(Logged("line 10 stands after the first record"));
    EXPECT_TRUE(Logged("Line 11 has more than its record takes; passed over: extra"));
}

TEST_F(KeywordRecordsTest, RefusesBrokenRecordsWithTheirLine) {
    // One character over the limit of 131, so the two name cases below fail on length alone.
    const std::string longName(132, 'n');
    const std::string longValue(100, 'v');
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // A line without a keyword is a rename, as R1 R2 shows. A pair's length counts one character
    // between its values: 100 + 1 + 27 is 128 and refused. An exchange also gives its second name
    // a new one, so EXCHANGE R3 R1 collides with the rename of R1 before it.
    const Case cases[] = {
        {"keyword without name", "R1 R2\nRENAME\n", "Line 2 has no name"},
        {"rename without value", "RENAME R1\n", "Line 1 has no name"},
        {"name over 131", "RENAME " + longName + " R1\n", "Line 1 has no name or no new name, or one longer"},
        {"new name over 131", "R1 " + longName + "\n", "Line 1 has no name"},
        {"open quote", "SWAP U1 'a b\n", "Line 1: the quote of 'a b is not closed"},
        {"open second quote", "SWAP U1 'a' \"b\n", "the quote of \"b is not closed"},
        {"one pair value", "\n\nSWAP U1 a\n", "Line 3 needs two values"},
        {"mixed quoting", "SWAP U1 'a' b\n", "Line 1 needs two values"},
        {"pair over 127", "SWAP U1 " + longValue + " " + std::string(27, 'w') + "\n",
         "Line 1 needs two values"},
        {"suffix on one side", "U12A R7\n", "Line 1: only one of the two names has a unit suffix"},
        {"second new name", "R1 R2\nRENAME R1 R2\n", "R1 is given a second new name in line 2"},
        {"exchange gives a second name", "R1 R2\nEXCHANGE R3 R1\n",
         "R1 is given a second new name in line 2"},
        {"only comments", "; nothing\n\n  \n", "holds no records"},
        {"a percent sign stays", "SWAP %s%n 'a\n", "the quote of 'a is not closed"},
    };
    // One broken record makes the whole read answer 1, even when the lines before it were good.
    // The exact count of 1 also shows that a fault is not reported twice.
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.bytes), 1) << c.what;
        EXPECT_EQ(m_run->GetErrors(), 1) << c.what;
        EXPECT_TRUE(Logged(c.logged)) << c.what;
    }
    // A pair of exactly 127 characters fits.
    EXPECT_EQ(Read("SWAP U1 " + longValue + " " + std::string(26, 'w') + "\n"), 0);
    // 130 letters and a digit make 131, the longest name allowed. It ends in a digit as R1 does,
    // so neither side has a unit suffix and the suffix rule stays out of the way.
    EXPECT_EQ(Read("RENAME " + std::string(130, 'n') + "1 R1\n"), 0);
    // The keyword's case does not matter; the line numbers of messages count skipped lines.
    EXPECT_EQ(Read("rEnAmE R1 R2\n"), 0);
    // Had the first word been taken for a name, the line would have renamed rEnAmE to R1 and R1
    // would have no entry.
    EXPECT_EQ(NewName("R1"), "R2");
    EXPECT_EQ(NewName("RENAME"), "(none)");
}

TEST_F(KeywordRecordsTest, ReadsOnlyItsSection) {
    // The section starts after the line that begins with its name and stops at .END, so only R3 R4
    // belongs to .A; the records before and after it are left out.
    const std::string file = "R1 R2\n.A RECORDS\nR3 R4\n.END\nR5 R6\n";
    EXPECT_EQ(Read(file, ".A"), 0);
    EXPECT_EQ(NewName("R3"), "R4");
    EXPECT_EQ(NewName("R1"), "(none)");
    EXPECT_EQ(NewName("R5"), "(none)");
    // An absent section is an empty table and no error.
    EXPECT_EQ(Read(file, ".B"), 0);
    // The one entry counted is the reserved entry 0, so the table holds no names.
    EXPECT_EQ(m_run->GetTable().GetCount(), 1u);
    EXPECT_EQ(m_run->GetErrors(), 0);
}

class KeywordTableTest : public ConverterTest {
protected:
    // The run and its options last for this call only; the rows come out through the caller's
    // table, and what was reported is left in the log.
    int Read(const std::string& bytes, CKwTable& table, bool bUpper = false,
             const CString& section = CString()) {
        wd_conv_test::WriteWhole(PathOf("t.kwt"), bytes);
        wd_conv_test::LoggedLines().clear();
        CKwTableOptions options;
        options.bUpperTable = bUpper;
        CKwTableRun run(nullptr, options);
        return run.ReadKeywordTable(PathOf("t.kwt").c_str(), table, section);
    }
};

TEST_F(KeywordTableTest, ReadsRowsAndRefusesBrokenTables) {
    CKwTable table;
    CKwTableRun run(nullptr, CKwTableOptions());
    ASSERT_EQ(run.ReadKeywordTable(KeywordFile("table.kwt").c_str(), table, CString()), 0);
    EXPECT_EQ(table.keyTemplate, "{Own name}");
    // The first text of the header is the key template and is kept apart, so columns holds only
    // the names after it. Each row's values follow that order.
    EXPECT_EQ(table.columns, (std::vector<CString>{"Value", "Footprint"}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows.at("R2"), (std::vector<CString>{"4k7", "0805"}));
    // A quoted empty text counts as a value. Leaving it out would make the row a value too few,
    // which is an error.
    EXPECT_EQ(table.rows.at("C1"), (std::vector<CString>{"100n", ""}));

    struct Case {
        const char* what;
        std::string bytes;
        const char* logged; // null: refused silently
    };
    // An unquoted {Own name} splits at its blank, so the message names only {Own. A repeated key
    // is refused rather than replacing the first row, and a header without rows counts as no
    // table.
    const Case cases[] = {
        {"template not quoted", "{Own name} \"Value\"\n\"R1\" \"1\"\n", "Line 1: {Own is not in quotes"},
        {"reserved column", "\"{Own name}\" \"Qualified name\"\n",
         "Line 1: the column Qualified name cannot"},
        {"empty column", "\"{Own name}\" \"\"\n", "Line 1 names an empty column"},
        {"no column", "\"{Own name}\"\n\"R1\"\n", "Line 1 names no column"},
        {"value too few", "\"k\" \"A\" \"B\"\n\"R1\" \"1\"\n", "Line 2 has a value too few"},
        {"key twice", "\"k\" \"A\"\n\"R1\" \"1\"\n\"R1\" \"2\"\n", "Line 3 repeats the key R1"},
        {"value not quoted", "\"k\" \"A\"\n\"R1\" 1\n", "Line 2: 1 is not in quotes"},
        {"no rows", "\"k\" \"A\"\n", "holds no table"},
        {"empty file", "", "holds no table"},
        {"end keyword as template", ".END \"A\"\n", nullptr},
    };
    for (const Case& c : cases) {
        // A new table for each case keeps rows of an earlier one from showing up as repeated keys
        // or as content.
        CKwTable broken;
        EXPECT_EQ(Read(c.bytes, broken), 1) << c.what;
        // The silent case must leave the log empty, so the return value is the only sign of its
        // refusal.
        if (c.logged != nullptr)
            EXPECT_TRUE(Logged(c.logged)) << c.what;
        else
            EXPECT_TRUE(wd_conv_test::LoggedLines().empty()) << c.what;
    }
    // One value too many is used and reported; upper-casing takes the values, never the keys.
    CKwTable extra;
    // x becomes X while the key r1 keeps its case, so the row is still found under r1. The surplus
    // y is only a warning and the read answers 0.
    EXPECT_EQ(Read("\"k\" \"A\"\n\"r1\" \"x\" \"y\"\n", extra, true), 0);
    EXPECT_TRUE(Logged("Line 2 has more values than columns; passed over: \"y\""));
    EXPECT_EQ(extra.rows.at("r1"), (std::vector<CString>{"X"}));
    // An absent section reads as an empty table.
    CKwTable none;
    EXPECT_EQ(Read("\"k\" \"A\"\n\"R1\" \"1\"\n", none, false, ".T"), 0);
    EXPECT_TRUE(none.rows.empty());
}

} // namespace
