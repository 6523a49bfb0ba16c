/*
 * Pins down the hash maps keyed by text and by number: how a key becomes a bucket, the order in
 * which entries are walked, and what look-up, insertion and removal do to them. Iteration goes
 * through the buckets in rising order and, within one, from the newest entry to the oldest, so
 * expected orders follow from the hash values and the table size. SetAt finds or creates an entry
 * and returns a reference to its value, which the tests then assign. Stored pointers serve mostly
 * as markers to compare.
 */
#include "foundation/app_exception.h"
#include "foundation/hash_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Collects the keys in iteration order. The loop has no step of its own because GetNextAssoc moves
// pos on, to null after the last entry; an empty map starts at null and gives an empty list.
std::vector<std::string> KeysInOrder(const CNameMap& map) {
    std::vector<std::string> keys;
    CString key;
    void* value = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        map.GetNextAssoc(pos, key, value);
        keys.emplace_back(key.GetString());
    }
    return keys;
}

TEST(HashMapTest, TextHashAndBuckets) {
    struct Case {
        std::string key;
        uint32_t hash;
        uint32_t bucket17;
    };
    // The hash multiplies by 33 and adds the next byte as a signed value: "ab" is 97 * 33 + 98 =
    // 3299, and 3299 % 17 = 1. For 0xE4 the sum wraps to 2^32 - 28; as 2^32 % 17 is 1, the bucket
    // is that of -27, which is 7.
    const Case cases[] = {
        {"", 0, 0},
        {"ab", 3299, 1},
        {"A", 65, 14},
        {"\xE4", 0xFFFFFFE4u, 7}, // a byte above 0x7F adds -28
        {"\xE4\x80", 0xFFFFFFE4u * 33u - 128u, (0xFFFFFFE4u * 33u - 128u) % 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wd_hash::HashText(c.key.data(), c.key.size()), c.hash) << c.key;
        EXPECT_EQ(wd_hash::TextKeyTraits::Hash(c.key.c_str(), 17), c.bucket17) << c.key;
    }
    // Numeric keys drop their low four bits first: 0x12345 >> 4 is 4660, and 4660 % 17 = 2.
    EXPECT_EQ((wd_hash::NumericKeyTraits<uint32_t>::Hash(0x12345, 17)), 2u);
}

TEST(HashMapTest, NewMapIsEmpty) {
    CNameMap map(10);
    // Starts at a value other than null to show that a failed look-up leaves the caller's variable
    // alone.
    void* value = reinterpret_cast<void*>(1);
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_FALSE(map.Lookup("a", value));
    EXPECT_EQ(value, reinterpret_cast<void*>(1));
    EXPECT_FALSE(map.RemoveKey("a"));
    // The table has 17 buckets although the constructor was given 10, so that argument does not
    // set the table size.
    EXPECT_EQ(map.GetHashTableSize(), 17u);
}

TEST(HashMapTest, IteratesBucketsInOrderNewestFirstWithinABucket) {
    CNameMap map(2);
    // 'A' (bucket 14) before 'ab' (bucket 1); 'R' and 'c' share bucket 14 with 'A'
    // ('R' = 82 -> 14, 'c' = 99 -> 14).
    map.SetAt("A") = reinterpret_cast<void*>(1);
    map.SetAt("ab") = reinterpret_cast<void*>(2);
    map.SetAt("R") = reinterpret_cast<void*>(3);
    map.SetAt("c") = reinterpret_cast<void*>(4);
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"ab", "c", "R", "A"}));

    // A removed association is reused; the newest key still heads its chain.
    EXPECT_TRUE(map.RemoveKey("R"));
    // Going back in puts "R" at the head of bucket 14, ahead of "c", and not in its former place
    // between "c" and "A".
    map.SetAt("R");
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"ab", "R", "c", "A"}));
    EXPECT_EQ(map.GetCount(), 4);
}

TEST(HashMapTest, EntriesWalkInIterationOrderAndLetTheBodyRemoveItsEntry) {
    // 'A' and 'R' share bucket 14, 'B' and 'S' bucket 15.
    CNameMap map(2);
    int values[4] = {1, 2, 3, 4};
    const char* const names[4] = {"A", "R", "B", "S"};
    for (int i = 0; i < 4; ++i)
        map.SetAt(names[i]) = &values[i];
    // Walking an empty map must not enter the body at all, and Entries has to work on a const map.
    const CNameMap empty;
    for (const auto& entry : empty.Entries<int>())
        ADD_FAILURE() << entry.key.GetString();

    std::vector<std::string> keys;
    std::vector<int> seen;
    for (const auto& [key, pValue] : map.Entries<int>()) {
        keys.emplace_back(key.GetString());
        seen.push_back(*pValue);
        EXPECT_TRUE(map.RemoveKey(key)); // the walk has already read the next association
    }
    // Bucket 14 comes before 15, and the later key leads in both: "R" before "A", then "S" before
    // "B". The values follow their keys, giving 2, 1, 4, 3.
    EXPECT_EQ(keys, (std::vector<std::string>{"R", "A", "S", "B"}));
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 4, 3}));
    EXPECT_TRUE(map.IsEmpty());
}

TEST(HashMapTest, SetAtOfAPresentKeyReturnsItsSlot) {
    CNameMap map;
    map.SetAt("net") = reinterpret_cast<void*>(7);
    // This second call adds nothing: it returns the slot of the existing entry with its value
    // intact, so SetAt can be used to read as well as to write.
    void*& slot = map.SetAt("net");
    EXPECT_EQ(slot, reinterpret_cast<void*>(7));
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map.SetAt("other"), nullptr); // new associations start at 0
}

TEST(HashMapTest, KeysAreCaseSensitive) {
    CNameMap map;
    map.SetAt("Net") = reinterpret_cast<void*>(1);
    map.SetAt("NET") = reinterpret_cast<void*>(2);
    void* value = nullptr;
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_FALSE(map.Lookup("net", value));
    ASSERT_TRUE(map.Lookup("NET", value));
    EXPECT_EQ(value, reinterpret_cast<void*>(2));
}

TEST(HashMapTest, RemoveAllKeepsTheTableSize) {
    CNameMap map;
    // The size is chosen before the first key goes in, since a key's bucket depends on it.
    map.InitHashTable(5);
    map.SetAt("a");
    map.SetAt("b");
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetHashTableSize(), 5u);
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt("ab") = reinterpret_cast<void*>(9); // 3299 % 5 = 4
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup("ab", value));
    EXPECT_EQ(KeysInOrder(map), std::vector<std::string>{"ab"});
}

TEST(HashMapTest, NumericMapsOrderByKeyOverSixteen) {
    CPtrKeyMap map(3);
    map.InitHashTable(5);
    // Buckets (key >> 4) % 5: 0x40 -> 4, 0x10 -> 1, 0x60 -> 1, 0x05 -> 0.
    for (uint32_t key : {0x40u, 0x10u, 0x60u, 0x05u})
        map.SetAt(key) = reinterpret_cast<void*>(static_cast<uintptr_t>(key));
    std::vector<uint32_t> keys;
    uint32_t key = 0;
    void* value = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, reinterpret_cast<void*>(static_cast<uintptr_t>(key)));
        keys.push_back(key);
    }
    // 0x60 and 0x10 share bucket 1, and 0x60 was added later, so it comes first. The walk by
    // Entries below must give this same order.
    EXPECT_EQ(keys, (std::vector<uint32_t>{0x05, 0x60, 0x10, 0x40}));
    std::vector<uint32_t> walked;
    for (const auto& [nKey, pValue] : map.Entries<void>()) {
        EXPECT_EQ(pValue, reinterpret_cast<void*>(static_cast<uintptr_t>(nKey)));
        walked.push_back(nKey);
    }
    EXPECT_EQ(walked, keys);

    // This map turns the roles round: the key is an address passed as a number, and the value is a
    // plain number.
    CPtrKeyMap2 byAddress;
    int object = 0;
    byAddress.SetAt(reinterpret_cast<uintptr_t>(&object)) = 42;
    DWORD_PTR found = 0;
    EXPECT_TRUE(byAddress.Lookup(reinterpret_cast<uintptr_t>(&object), found));
    EXPECT_EQ(found, 42u);
    EXPECT_TRUE(byAddress.RemoveKey(reinterpret_cast<uintptr_t>(&object)));
    EXPECT_FALSE(byAddress.Lookup(reinterpret_cast<uintptr_t>(&object), found));
}

// Past the size where a map indexes its keys, the order stays the buckets' and every look-up,
// removal and reuse agrees with a plain model of the map.
TEST(HashMapTest, ALargeMapFindsEveryKeyAndKeepsItsBucketOrder) {
    // 37 and 400 have no common factor, so i * 37 % 400 yields 400 different numbers in mixed
    // order; i = 11, for example, gives "K7".
    CNameMap small(4), large(4);
    std::vector<std::string> keys;
    for (int i = 0; i < 400; ++i)
        keys.push_back("K" + std::to_string(i * 37 % 400));
    for (const std::string& key : keys)
        large.SetAt(key.c_str()) = &large;
    // The same keys entered one chain at a time give the same order a map too small to index has.
    std::vector<std::string> order = KeysInOrder(large);
    ASSERT_EQ(order.size(), keys.size());
    for (size_t i = 0; i < 40; ++i)
        small.SetAt(keys[i].c_str());
    // Cutting the large map's order down to the first forty keys must leave the small map's order.
    // Bucket and relative age decide the place of a key, and further keys in a chain do not change
    // either.
    std::vector<std::string> smallOrder = KeysInOrder(small), filtered;
    for (const std::string& key : order)
        if (std::find(keys.begin(), keys.begin() + 40, key) != keys.begin() + 40)
            filtered.push_back(key);
    EXPECT_EQ(filtered, smallOrder);

    // Takes out the keys at 0, 3, 6 and so on; of these, 0, 6, 12 and so on return below with
    // &small as their value. Positions such as 3 and 9 stay absent, and the untouched keys still
    // hold &large, so a reused entry that kept an old value would show.
    for (size_t i = 0; i < keys.size(); i += 3)
        EXPECT_TRUE(large.RemoveKey(keys[i].c_str())) << keys[i];
    for (size_t i = 0; i < keys.size(); ++i) {
        void* value = nullptr;
        EXPECT_EQ(large.Lookup(keys[i].c_str(), value), i % 3 != 0) << keys[i];
    }
    for (size_t i = 0; i < keys.size(); i += 6)
        large.SetAt(keys[i].c_str()) = &small; // back, in associations freed above
    for (size_t i = 0; i < keys.size(); ++i) {
        void* value = nullptr;
        const bool bPresent = i % 3 != 0 || i % 6 == 0;
        EXPECT_EQ(large.Lookup(keys[i].c_str(), value), bPresent) << keys[i];
        if (bPresent) {
            EXPECT_EQ(value, i % 6 == 0 ? static_cast<void*>(&small) : static_cast<void*>(&large)) << keys[i];
        }
    }
    large.RemoveAll();
    void* value = nullptr;
    // keys[1] was never removed singly, so it was present until RemoveAll. Finding it now would
    // mean that look-up still reached cleared entries.
    EXPECT_FALSE(large.Lookup(keys[1].c_str(), value));
    large.SetAt("again");
    EXPECT_TRUE(large.Lookup("again", value));
}

TEST(HashMapTest, RefusesTheAssociationPastTheSixteenBitCount) {
    CPtrKeyMap map(20);
    // With 1009 buckets a chain holds about 32 of these keys; with 17 it would be over 1,900.
    map.InitHashTable(1009);
    for (uint32_t key = 0; key < 32767; ++key)
        map.SetAt(key);
    EXPECT_EQ(map.GetCount(), 32767);
    try {
        // 32767 is the largest signed 16-bit number. One more new key must throw before anything
        // changes, so the count stays and the key cannot be found afterwards.
        map.SetAt(40000u);
        ADD_FAILURE() << "no exception";
    } catch (CStatusException* e) {
        EXPECT_EQ(e->GetStatus().GetCode(), 0x80050c82u);
        e->Delete();
    }
    EXPECT_EQ(map.GetCount(), 32767);
    void* value = nullptr;
    EXPECT_FALSE(map.Lookup(40000u, value));
    // Setting a key that is present needs no new entry, so the full map accepts it. Removing it
    // brings the count to 32766, which leaves room for exactly one new key.
    map.SetAt(5u) = reinterpret_cast<void*>(1); // present keys are still found
    EXPECT_TRUE(map.RemoveKey(5u));
    map.SetAt(40000u); // room again
    EXPECT_EQ(map.GetCount(), 32767);
}

} // namespace
