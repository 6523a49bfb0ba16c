// The block logic of the channel between running programs over plain bytes: the header, the two
// record kinds with their bounds, and what a reader makes of counters and texts that another
// process left wrong.
#include "app/channel_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A block's bytes, 4-byte aligned as a mapped view is.
struct Bytes {
    explicit Bytes(size_t nSize) : words((nSize + 3) / 4), size(nSize) {}
    unsigned char* data() { return reinterpret_cast<unsigned char*>(words.data()); }
    CChannelBlock Block() { return CChannelBlock(data(), size); }
    void Put32(size_t nOffset, uint32_t nValue) { std::memcpy(data() + nOffset, &nValue, 4); }
    std::vector<uint32_t> words;
    size_t size;
};

TEST(ChannelBlock, NewHeaderHoldsOnlyOurSlotAndReadsBackWhatWasWritten) {
    Bytes bytes(kRecordBlockSize);
    std::memset(bytes.data(), 0xAB, kChannelHeaderSize);
    CChannelBlock block = bytes.Block();
    block.Initialize(1, 0x20042);
    EXPECT_TRUE(block.HasMagic());
    EXPECT_EQ(block.GetWindow(0), 0u);
    EXPECT_EQ(block.GetWindow(1), 0x20042u);
    EXPECT_EQ(block.GetWindow(2), 0u);
    EXPECT_EQ(block.GetRecordCount(), 0u);
    EXPECT_EQ(block.GetUsedBytes(), 0u);
    EXPECT_EQ(static_cast<uint32_t>(block.GetState()), 0xABABABABu) << "the word after the slots is left";
    EXPECT_EQ(bytes.data()[4], 0xE5); // 951013 little-endian
    EXPECT_EQ(bytes.data()[5], 0x82);
    EXPECT_EQ(bytes.data()[6], 0x0E);

    ASSERT_TRUE(block.AddRecord("U1.A", 1));
    ASSERT_TRUE(block.AddRecord("", -2));
    EXPECT_EQ(block.GetRecordCount(), 2u);
    EXPECT_EQ(block.GetUsedBytes(), 7u + 3u);
    std::string problem;
    const auto records = block.ReadRecords(&problem);
    EXPECT_TRUE(problem.empty());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nCode, 1);
    EXPECT_EQ(records[0].text, "U1.A");
    EXPECT_EQ(records[1].nCode, -2);
    EXPECT_EQ(records[1].text, "");

    block.ResetRecords();
    EXPECT_TRUE(block.ReadRecords(&problem).empty());
    EXPECT_TRUE(problem.empty());
}

TEST(ChannelBlock, ObjectRecordsKeepHandlesTypeValueAndNames) {
    Bytes bytes(kObjectBlockSize);
    CChannelBlock block = bytes.Block();
    block.Initialize(0, 7);
    ASSERT_TRUE(block.AddObjectRecord(0x10001, 0x18001, 1, "top.U1", "A", kInitialValueText));
    ASSERT_TRUE(block.AddObjectRecord(3, 4, 0, "", "net", "12345678"));
    EXPECT_EQ(block.GetUsedBytes(), (26u + 6 + 1) + (26u + 0 + 3));
    std::string problem;
    const auto records = block.ReadObjectRecords(&problem);
    EXPECT_TRUE(problem.empty());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nHandle, 0x10001u);
    EXPECT_EQ(records[0].nSecondHandle, 0x18001u);
    EXPECT_EQ(records[0].nType, 1u);
    EXPECT_EQ(records[0].value, kInitialValueText);
    EXPECT_EQ(records[0].first, "top.U1");
    EXPECT_EQ(records[0].second, "A");
    EXPECT_EQ(records[1].value, "1234567"); // 7 characters and the NUL
    EXPECT_EQ(records[1].first, "");

    // The shortest record, both names empty, reads back as well.
    ASSERT_TRUE(block.AddObjectRecord(8, 9, 0, "", "", "v"));
    const auto shortest = block.ReadObjectRecords(&problem);
    EXPECT_TRUE(problem.empty()) << problem;
    ASSERT_EQ(shortest.size(), 3u);
    EXPECT_EQ(shortest[2].nHandle, 8u);
    EXPECT_EQ(shortest[2].value, "v");

    // Names and a value given as views: the value is cut to its field as well, before a character
    // that would not fit.
    ASSERT_TRUE(block.AddObjectRecord(5, 6, 1, std::string_view("U2"), std::string_view("B"),
                                      std::string_view("abcdef\xC3\xA9x")));
    const auto more = block.ReadObjectRecords(&problem);
    ASSERT_EQ(more.size(), 4u);
    EXPECT_EQ(more[3].value, "abcdef");
    EXPECT_EQ(more[3].first, "U2");
    EXPECT_EQ(more[3].second, "B");
}

// Records that end exactly at the block's end are not written; one byte less is.
TEST(ChannelBlock, RecordsMustEndBeforeTheBlocksEnd) {
    struct Case {
        bool bObject;
        size_t nEnd;
        bool bWritten;
    };
    for (const Case& c : {Case{false, kRecordBlockSize - 1, true}, Case{false, kRecordBlockSize, false},
                          Case{true, kObjectBlockSize - 1, true}, Case{true, kObjectBlockSize, false}}) {
        const size_t nSize = c.bObject ? kObjectBlockSize : kRecordBlockSize;
        Bytes bytes(nSize);
        CChannelBlock block = bytes.Block();
        block.Initialize(0, 1);
        const size_t nFixed = c.bObject ? 26 : 3;
        const std::string text(c.nEnd - kChannelHeaderSize - nFixed, 'x');
        const bool bWritten = c.bObject ? block.AddObjectRecord(1, 2, 0, text.c_str(), "", "")
                                        : block.AddRecord(text.c_str(), 0);
        EXPECT_EQ(bWritten, c.bWritten) << "end " << c.nEnd;
        EXPECT_EQ(block.GetRecordCount(), c.bWritten ? 1u : 0u);
        EXPECT_EQ(block.GetUsedBytes(), c.bWritten ? c.nEnd - kChannelHeaderSize : 0u);
        std::string problem;
        EXPECT_EQ(c.bObject ? block.ReadObjectRecords(&problem).size() : block.ReadRecords(&problem).size(),
                  c.bWritten ? 1u : 0u);
        EXPECT_TRUE(problem.empty());
    }
}

// What another process may leave: each case ends the walk with a reason, keeps the records
// before the bad one and never reads outside the block.
TEST(ChannelBlock, CorruptCountersAndTextsEndTheWalk) {
    enum Damage {
        kUsedTooLarge,
        kUsedAtLimit,
        kNoNulInUsed,
        kTruncatedCode,
        kValueWithoutNul,
        kNamesWithoutNul,
        kSecondNameMissing
    };
    struct Case {
        Damage damage;
        bool bObject;
        size_t nKept;
        bool bProblem;
    };
    for (const Case& c : {Case{kUsedTooLarge, false, 0, true}, Case{kUsedTooLarge, true, 0, true},
                          Case{kUsedAtLimit, false, 1, true}, Case{kNoNulInUsed, false, 1, true},
                          Case{kTruncatedCode, false, 1, true}, Case{kValueWithoutNul, true, 1, true},
                          Case{kNamesWithoutNul, true, 1, true}, Case{kSecondNameMissing, true, 1, true}}) {
        const size_t nSize = c.bObject ? kObjectBlockSize : kRecordBlockSize;
        Bytes bytes(nSize);
        CChannelBlock block = bytes.Block();
        block.Initialize(0, 1);
        if (c.bObject) {
            block.AddObjectRecord(1, 2, 1, "a", "b", "v");
            block.AddObjectRecord(1, 2, 1, "c", "d", "w");
        } else {
            block.AddRecord("first", 2);
            block.AddRecord("second", 2);
        }
        const uint32_t nUsed = block.GetUsedBytes();
        const size_t nSecond = kChannelHeaderSize + (c.bObject ? 28 : 8);
        switch (c.damage) {
        case kUsedTooLarge:
            bytes.Put32(kOffsetUsedBytes, static_cast<uint32_t>(nSize - kChannelHeaderSize + 1));
            break;
        case kUsedAtLimit: // all of the block: the second record's NUL is there, the rest is not
            std::memset(bytes.data() + nSecond, 'z', nSize - nSecond);
            bytes.Put32(kOffsetUsedBytes, static_cast<uint32_t>(nSize - kChannelHeaderSize));
            break;
        case kNoNulInUsed: // the used count ends inside the second record's text
            bytes.Put32(kOffsetUsedBytes, nUsed - 1);
            break;
        case kTruncatedCode:
            bytes.Put32(kOffsetUsedBytes, static_cast<uint32_t>(nSecond - kChannelHeaderSize + 1));
            break;
        case kValueWithoutNul:
            std::memset(bytes.data() + nSecond + kObjectRecordValue, 'v', kValueFieldSize);
            break;
        case kNamesWithoutNul:
            std::memset(bytes.data() + nSecond + kObjectRecordNames, 'n',
                        nUsed - (nSecond - kChannelHeaderSize) - 24);
            break;
        case kSecondNameMissing: // the used count ends just after the second record's first name
            bytes.Put32(kOffsetUsedBytes,
                        static_cast<uint32_t>(nSecond - kChannelHeaderSize + kObjectRecordNames + 2));
            break;
        }
        std::string problem;
        const size_t nRead =
            c.bObject ? block.ReadObjectRecords(&problem).size() : block.ReadRecords(&problem).size();
        EXPECT_EQ(nRead, c.nKept) << "damage " << c.damage;
        EXPECT_EQ(!problem.empty(), c.bProblem) << "damage " << c.damage;
        // A writer never appends behind a count that leads outside.
        if (c.damage == kUsedTooLarge) {
            EXPECT_FALSE(c.bObject ? block.AddObjectRecord(1, 2, 0, "a", "b", "") : block.AddRecord("a", 0));
        }
    }
}

TEST(ChannelBlock, TextIsBoundToItsFieldAndCutBeforeAnIncompleteCharacter) {
    Bytes bytes(kRecordBlockSize);
    CChannelBlock block = bytes.Block();
    block.Initialize(0, 1);
    std::string problem;
    block.SetText("design one");
    EXPECT_EQ(block.GetText(&problem), "design one");
    EXPECT_TRUE(problem.empty());

    block.SetText(std::string(200, 'd').c_str());
    EXPECT_EQ(block.GetText(&problem), std::string(127, 'd'));
    // 126 ASCII bytes and a two-byte character would need 128: the character goes.
    block.SetText((std::string(126, 'a') + "\xC3\xA9").c_str());
    EXPECT_EQ(block.GetText(&problem), std::string(126, 'a'));
    EXPECT_TRUE(problem.empty());

    std::memset(bytes.data() + kOffsetText, 'q', kTextFieldSize);
    EXPECT_EQ(block.GetText(&problem), "");
    EXPECT_FALSE(problem.empty());

    EXPECT_EQ(ChannelValueText("abcdefghij"), "abcdefg");
    EXPECT_EQ(ChannelValueText("abcdef\xC3\xA9"), "abcdef");
    block.SetSeparator('.');
    EXPECT_EQ(block.GetSeparator(), '.');
}

TEST(ChannelBlock, StateChangesOnlyWhileIdle) {
    Bytes bytes(kRecordBlockSize);
    CChannelBlock block = bytes.Block();
    block.Initialize(0, 1);
    for (uint32_t nState : {0u, 1u}) {
        bytes.Put32(kOffsetState, nState);
        EXPECT_EQ(block.SetStateIfIdle(2), static_cast<int>(nState));
        EXPECT_EQ(block.SetStateIfIdle(1 - nState), static_cast<int>(nState));
        EXPECT_EQ(block.GetState(), static_cast<int>(nState));
    }
    bytes.Put32(kOffsetState, 2);
    EXPECT_EQ(block.SetStateIfIdle(1), 1);
    EXPECT_EQ(block.GetState(), 1);
}

TEST(ChannelBlock, SlotIsClaimedWhenFreeOursOrDeadAndReleasedOnlyWhileOurs) {
    Bytes bytes(kRecordBlockSize);
    CChannelBlock block = bytes.Block();
    block.Initialize(1, 0x30000);
    auto alive = [](uint32_t nWindow) { return nWindow == 0x30000 || nWindow == 0x40000; };
    EXPECT_TRUE(block.ClaimSlot(0, 0x50000, alive));  // free
    EXPECT_TRUE(block.ClaimSlot(0, 0x50000, alive));  // ours already
    EXPECT_FALSE(block.ClaimSlot(1, 0x50000, alive)); // a live window
    EXPECT_EQ(block.GetWindow(1), 0x30000u);
    bytes.Put32(kOffsetWindows + 8, 0x60000); // a window that is gone
    EXPECT_TRUE(block.ClaimSlot(2, 0x50000, alive));
    EXPECT_EQ(block.GetWindow(2), 0x50000u);
    EXPECT_FALSE(block.ClaimSlot(3, 0x50000, alive));
    bytes.Put32(kOffsetState, 2);
    EXPECT_EQ(block.GetWindow(3), 0u);  // the state word past the slots
    EXPECT_EQ(block.GetWindow(-1), 0u); // the magic before them

    // Another copy took the slot over meanwhile: our close leaves it.
    bytes.Put32(kOffsetWindows, 0x40000);
    block.ReleaseSlot(0, 0x50000);
    EXPECT_EQ(block.GetWindow(0), 0x40000u);
    block.ReleaseSlot(2, 0x50000);
    EXPECT_EQ(block.GetWindow(2), 0u);
    // A slot past the last names the state word, which a release leaves even when it matches.
    block.ReleaseSlot(3, 2);
    EXPECT_EQ(block.GetState(), 2);
}

} // namespace
