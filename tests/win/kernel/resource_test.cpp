/*
 * Registers small tables of strings and raw bytes, then reads them back through the Win32 resource
 * calls. Lookups go by number, and for raw data by type as well, and return the registered bytes
 * themselves, not a copy. Registrations last beyond a single test, so the tests share them and the
 * refused ones must leave them as they were.
 */
#include "platform/win/kernel/resource.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Numbers far from the program's own.
const WdStringEntry s_testStrings[] = {
    {60001, "Hello"},
    {60002, "caf\xc3\xa9"},
};

// Static storage matters: LockResource is expected to return this very address, so the array must
// outlive every lookup.
const BYTE s_testBytes[] = {1, 2, 3, 4, 5};
const WdResourceEntry s_testResources[] = {
    {10, 60001, s_testBytes, sizeof s_testBytes},
};

// Registration runs once before the suite's first test; later tests rely on these entries still
// being there.
class ResourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WdRegisterStrings(s_testStrings);
        WdRegisterResources(s_testResources);
    }
};

TEST_F(ResourceTest, LoadStringTruncatesAtCharacterBoundaries) {
    char buf[16];
    EXPECT_EQ(LoadStringA(nullptr, 60001, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Hello");
    EXPECT_EQ(LoadStringA(nullptr, 60001, buf, 3), 2);
    EXPECT_STREQ(buf, "He");
    EXPECT_EQ(LoadStringA(nullptr, 60001, buf, 1), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(LoadStringA(nullptr, 60001, buf, 0), 0);
    // "café" is five bytes; four bytes of room must not split the é.
    EXPECT_EQ(LoadStringA(nullptr, 60002, buf, 5), 3);
    EXPECT_STREQ(buf, "caf");
    EXPECT_EQ(LoadStringA(nullptr, 60002, buf, 6), 5);
    // The planted character shows that a missing number still empties the buffer instead of
    // leaving old text in it.
    buf[0] = 'x';
    EXPECT_EQ(LoadStringA(nullptr, 60099, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
}

TEST_F(ResourceTest, RawResourcesByTypeAndNumber) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCE(60001), RT_RCDATA);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, found), 5u);
    EXPECT_EQ(LockResource(LoadResource(nullptr, found)), s_testBytes);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(60001), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "NAMED", RT_RCDATA), nullptr);
}

TEST_F(ResourceTest, AnEntryRegistersAgainButAnotherUnderItsNumberIsRefused) {
    // What a second run of the suite (--gtest_repeat) does: the same tables once more.
    EXPECT_NO_THROW(WdRegisterStrings(s_testStrings));
    EXPECT_NO_THROW(WdRegisterResources(s_testResources));
    const WdStringEntry sameText[] = {{60001, "Hello"}};
    EXPECT_NO_THROW(WdRegisterStrings(sameText));
    // Entries are compared by content: sameBytes lies at another address and passes, while
    // otherBytes differs in its last byte and is refused.
    const BYTE sameBytes[] = {1, 2, 3, 4, 5}, otherBytes[] = {1, 2, 3, 4, 6};
    const WdResourceEntry copy[] = {{10, 60001, sameBytes, sizeof sameBytes}};
    EXPECT_NO_THROW(WdRegisterResources(copy));

    const WdStringEntry other[] = {{60001, "Again"}};
    EXPECT_THROW(WdRegisterStrings(other), std::logic_error);
    const WdResourceEntry otherData[] = {{10, 60001, otherBytes, sizeof otherBytes}};
    EXPECT_THROW(WdRegisterResources(otherData), std::logic_error);
    // Same pointer but 4 bytes instead of 5: the size is part of the comparison.
    const WdResourceEntry otherSize[] = {{10, 60001, s_testBytes, 4}};
    EXPECT_THROW(WdRegisterResources(otherSize), std::logic_error);
    char buf[16];
    LoadStringA(nullptr, 60001, buf, sizeof buf);
    EXPECT_STREQ(buf, "Hello");
    // Still the first array: neither the accepted copy nor a refused entry has replaced the
    // pointer, which matters because those arrays are local to this test.
    EXPECT_EQ(LockResource(LoadResource(nullptr, FindResourceA(nullptr, MAKEINTRESOURCE(60001), RT_RCDATA))),
              s_testBytes);
}

// Uses no fixture: string 801 is not in the test tables and must come from the program's own.
TEST(Resources, ProgramTablesArriveThroughTheWholeArchive) {
    char buf[8];
    EXPECT_EQ(LoadStringA(nullptr, 801, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "Cancel");
}

} // namespace
