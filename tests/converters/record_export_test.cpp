/*
 * Checks the natural ordering and time format of the record export, then the reader of merge
 * files. For the latter, bytes are written to a file, read record by record until the reader
 * answers false, and compared with the expected keys and data. A broken line costs only its own
 * record, so the error count and the log are checked beside the records.
 */
#include "converters/record_export/record_export.h"
#include "converters/record_export/record_strings.h"

#include "tests/converters/converter_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using wd_conv_test::ConverterTest;

TEST(RecordOrder, NaturalOrderOfValuesAndReferences) {
    struct Case {
        const char* a;
        const char* b;
        int bBeforeA;
    };
    // The answer is 1 only when b sorts before a, so equal texts give 0. Runs of digits compare as
    // numbers: 10 is above 2, and 007 equals 7. Digits come before letters, and a text before its
    // own extension.
    const Case cases[] = {
        {"R10", "R2", 1}, {"R2", "R10", 0}, {"R2", "R2", 0},   {"C1", "1K", 1}, {"10K", "4K7", 1},
        {"AB", "A", 1},   {"A", "AB", 0},   {"R007", "R7", 0}, {"b", "a", 1},   {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareNatural(c.a, c.b), c.bBeforeA) << c.a << " / " << c.b;
    EXPECT_EQ(FormatTimeOfDay(9, 5, 7), "9:05:07");
    EXPECT_EQ(FormatTimeOfDay(23, 59, 0), "23:59:00");
}

class MergeFileTest : public ConverterTest {
protected:
    struct Record {
        std::string key;
        std::string data;
        bool operator==(const Record&) const = default;
    };
    std::vector<Record> Read(const std::string& bytes, int* pErrors = nullptr) {
        wd_conv_test::WriteWhole(PathOf("m.mrg"), bytes);
        FILE* pFile = std::fopen(PathOf("m.mrg").c_str(), "rb");
        CMergeFileReader reader(pFile);
        std::vector<Record> records;
        std::string key;
        std::string data;
        // A broken line does not end this loop; it is passed over and counted, and the next good
        // record is returned.
        while (reader.ReadMergeRecord(key, data))
            records.push_back({key, data});
        std::fclose(pFile);
        if (pErrors != nullptr)
            *pErrors = reader.GetErrors();
        return records;
    }
};

TEST_F(MergeFileTest, ReadsRecordsAndPassesOverBrokenLines) {
    int nErrors = 0;
    // Quotes, the blanks around the data and the CR are dropped, while blanks inside the data
    // stay.
    EXPECT_EQ(Read("'Type'\tData\n'10K' \t Resistor 1%\r\n'C1'  100n 50V\n", &nErrors),
              (std::vector<Record>{{"Type", "Data"}, {"10K", "Resistor 1%"}, {"C1", "100n 50V"}}));
    EXPECT_EQ(nErrors, 0);

    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Record> records;
        const char* message; // part of the logged text
    };
    // An open key followed by a line feed is a fault of that line, and reading goes on with B. The
    // same key cut off by the end of the file gets its own message.
    const Case cases[] = {
        {"no quote", "no key here\n'A' a\n", {{"A", "a"}}, "Line 1 has no key"},
        {"open key", "'A a\n'B' b\n", {{"B", "b"}}, "key of line 1 has no closing"},
        {"long key", "'" + std::string(300, 'k') + "' x\n'B' b\n", {{"B", "b"}}, "longer than 255"},
        {"no data", "'A'  \n'B' b\n", {{"B", "b"}}, "Line 1 has a key but no data"},
        {"long data", "'A' " + std::string(300, 'd') + "\n'B' b\n", {{"B", "b"}}, "data of line 1"},
        {"end inside", "'B' b\n'A", {{"B", "b"}}, "ends inside the record of line 2"},
        {"end after key", "'B' b\n'A' ", {{"B", "b"}}, "ends inside the record of line 2"},
    };
    for (const Case& c : cases) {
        wd_conv_test::LoggedLines().clear();
        EXPECT_EQ(Read(c.bytes, &nErrors), c.records) << c.what;
        EXPECT_EQ(nErrors, 1) << c.what;
        EXPECT_TRUE(Logged(c.message)) << c.what;
    }
}

} // namespace
