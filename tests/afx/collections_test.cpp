#include "platform/afx/afx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(const CMapStringToPtr& map) {
    std::vector<std::string> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        keys.emplace_back(key);
    }
    return keys;
}

std::string Join(const CStringList& list) {
    std::string text;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        text += list.GetNext(pos).GetString();
    return text;
}

} // namespace

TEST(CMap, StringKeysWalkBucketsUpwardNewestFirst) {
    // Buckets of 17, worked out by hand from h = h * 33 + c with signed bytes:
    // a 97 -> 12, b 98 -> 13, r 114 -> 12, ab 3299 -> 1, x 120 -> 1,
    // é (C3 A9 = -61, -87) 4294965196 -> 9, Zeta 3348244 -> 9.
    // (Taken unsigned, é would hash to 6604 -> bucket 8 and come before Zeta.)
    CMapStringToPtr map;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    int n = 0;
    for (const char* key : {"a", "b", "r", "ab", "\xC3\xA9", "Zeta", "x"})
        map.SetAt(key, reinterpret_cast<void*>(static_cast<intptr_t>(++n)));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"x", "ab", "Zeta", "\xC3\xA9", "r", "a", "b"}));
    EXPECT_EQ(AfxHashKey("\xC3\xA9"), 4294965196u);

    // Setting an existing key keeps its place.
    map.SetAt("ab", nullptr);
    map["a"] = reinterpret_cast<void*>(42);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"x", "ab", "Zeta", "\xC3\xA9", "r", "a", "b"}));
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup("a", value));
    EXPECT_EQ(value, reinterpret_cast<void*>(42));
    EXPECT_FALSE(map.Lookup("A", value)); // keys are exact

    // Removing from the middle of a bucket chain.
    EXPECT_TRUE(map.RemoveKey("Zeta"));
    EXPECT_FALSE(map.RemoveKey("Zeta"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"x", "ab", "\xC3\xA9", "r", "a", "b"}));
    EXPECT_EQ(map.GetCount(), 6);
}

TEST(CMap, InitHashTableSetsTheBucketCount) {
    // Five buckets: a 2, b 3, r 4, ab 4, é 1, Zeta 4, x 0.
    CMapStringToPtr map;
    map.InitHashTable(5);
    EXPECT_EQ(map.GetHashTableSize(), 5u);
    for (const char* key : {"a", "b", "r", "ab", "\xC3\xA9", "Zeta", "x"})
        map[key] = nullptr;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"x", "\xC3\xA9", "a", "b", "Zeta", "ab", "r"}));

    // Associations present when the table changes are kept (re-bucketed).
    map.InitHashTable(17);
    EXPECT_EQ(map.GetCount(), 7);
    void* value;
    for (const char* key : {"a", "b", "r", "ab", "\xC3\xA9", "Zeta", "x"})
        EXPECT_TRUE(map.Lookup(key, value)) << key;

    // Emptying the map drops the table but keeps its size for the next insertion.
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_FALSE(map.Lookup("a", value));
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    map["q"] = nullptr;
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(CMap, KeysOfTheSameHashAreToldApart) {
    // "Ab" and "BA" hash alike (65 * 33 + 98 = 66 * 33 + 65 = 2243, bucket 16), "v" (118) shares only the
    // bucket.
    ASSERT_EQ(AfxHashKey("Ab"), AfxHashKey("BA"));
    CMapStringToPtr map;
    for (const char* key : {"Ab", "BA", "v"})
        map[key] = const_cast<char*>(key);
    void* value = nullptr;
    for (const char* key : {"Ab", "BA", "v"}) {
        ASSERT_TRUE(map.Lookup(key, value)) << key;
        EXPECT_STREQ(static_cast<const char*>(value), key);
    }
    EXPECT_FALSE(map.Lookup("AB", value));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"v", "BA", "Ab"}));

    // Re-bucketed, removed and walked by value only, each key is still its own.
    map.InitHashTable(5);
    EXPECT_TRUE(map.RemoveKey("BA"));
    EXPECT_FALSE(map.RemoveKey("BA"));
    EXPECT_FALSE(map.Lookup("BA", value));
    ASSERT_TRUE(map.Lookup("Ab", value));
    EXPECT_STREQ(static_cast<const char*>(value), "Ab");
    std::vector<std::string> values;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        values.push_back(static_cast<const char*>(map.GetNextValue(pos)));
    EXPECT_EQ(values, Keys(map));
}

// A look-up measures a text key while it hashes it: the key is matched by its length and bytes,
// so a key never answers for one that merely begins like it, and a null text is the empty key.
TEST(CMap, TextKeysMatchWholeAndANullTextIsTheEmptyKey) {
    CMapStringToString map;
    map[""] = "empty";
    map["ab"] = "two";
    map["abc"] = "three";
    CString value;
    ASSERT_TRUE(map.Lookup(nullptr, value));
    EXPECT_EQ(value, CString("empty"));
    EXPECT_FALSE(map.Lookup("a", value));
    ASSERT_TRUE(map.Lookup("abc", value));
    EXPECT_EQ(value, CString("three"));
    map[nullptr] = "null";
    EXPECT_EQ(map.GetCount(), 3);
    ASSERT_TRUE(map.Lookup("", value));
    EXPECT_EQ(value, CString("null"));
    EXPECT_TRUE(map.RemoveKey(nullptr));
    EXPECT_FALSE(map.Lookup("", value));
    EXPECT_EQ(map.GetCount(), 2);
}

// Associations come from blocks and a removed one's place takes a later key: whatever the block
// size, every key keeps its value and the walk is the buckets' (newest first in each), as a map
// that allocated each association apart would give.
TEST(CMap, ReusedPlacesKeepValuesAndTheWalkOrder) {
    // The expected walk, modelled by bucket.
    struct CModel {
        std::vector<std::vector<std::string>> buckets = std::vector<std::vector<std::string>>(17);
        std::vector<std::string>& Bucket(const std::string& key) {
            return buckets[AfxHashKey(key.c_str()) % 17];
        }
        void Add(const std::string& key) { Bucket(key).insert(Bucket(key).begin(), key); }
        void Remove(const std::string& key) { std::erase(Bucket(key), key); }
        std::vector<std::string> Walk() const {
            std::vector<std::string> keys;
            for (const auto& bucket : buckets)
                keys.insert(keys.end(), bucket.begin(), bucket.end());
            return keys;
        }
    };
    // Values too long for a string's own room, so that a place reused while in use shows.
    auto valueOf = [](const std::string& key) { return "the value that belongs to key " + key; };
    for (int nBlockSize : {1, 2, 3, 10}) {
        SCOPED_TRACE(nBlockSize);
        CMapStringToString map(nBlockSize);
        CModel model;
        auto add = [&](const std::string& key) {
            map[key.c_str()] = valueOf(key).c_str();
            model.Add(key);
        };
        auto walk = [&map]() {
            std::vector<std::string> keys;
            for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
                CString key, value;
                map.GetNextAssoc(pos, key, value);
                keys.emplace_back(key);
                EXPECT_EQ(std::string(value), "the value that belongs to key " + std::string(key));
            }
            return keys;
        };
        for (const char* key : {"a", "b", "r", "ab", "Zeta", "x", "q", "\xC3\xA9"})
            add(key);
        for (const char* key : {"b", "x", "Zeta"}) {
            EXPECT_TRUE(map.RemoveKey(key)) << key;
            model.Remove(key);
        }
        for (const char* key : {"new1", "b", "second new key", "k"})
            add(key);
        EXPECT_EQ(walk(), model.Walk());
        EXPECT_EQ(map.GetCount(), 9);
        // Emptied key by key, the map lets its blocks go and starts again.
        for (const std::string& key : model.Walk())
            EXPECT_TRUE(map.RemoveKey(key.c_str())) << key;
        EXPECT_EQ(map.GetStartPosition(), nullptr);
        model = CModel();
        for (const char* key : {"again", "a"})
            add(key);
        EXPECT_EQ(walk(), model.Walk());
    }
}

TEST(CMap, WordAndPointerKeysHashShiftedByFour) {
    // 0x10 -> 1, 0x21 -> 2, 0x110 -> 17 % 17 = 0, 0x0F -> 0.
    CMapWordToOb map;
    for (WORD key : {0x10, 0x21, 0x110, 0x0F})
        map.SetAt(key, nullptr);
    std::vector<WORD> order;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        WORD key;
        CObject* value;
        map.GetNextAssoc(pos, key, value);
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<WORD>{0x0F, 0x110, 0x10, 0x21}));

    CMapPtrToWord ptrs;
    int cells[3];
    for (WORD i = 0; i < 3; ++i)
        ptrs[&cells[i]] = i;
    WORD w = 99;
    ASSERT_TRUE(ptrs.Lookup(&cells[2], w));
    EXPECT_EQ(w, 2);
    EXPECT_TRUE(ptrs.RemoveKey(&cells[0]));
    EXPECT_FALSE(ptrs.Lookup(&cells[0], w));
    EXPECT_EQ(AfxHashKey(reinterpret_cast<void*>(0x1234)), 0x123u);

    CMapStringToString names;
    names["k"] = "v";
    names.SetAt("k2", "v2");
    CString v;
    ASSERT_TRUE(names.Lookup("k2", v));
    EXPECT_EQ(v, "v2");
}

TEST(CList, InsertionAndRemovalAtTheEnds) {
    CStringList list;
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    POSITION b = list.AddTail("b");
    list.AddHead("a");
    POSITION d = list.AddTail("d");
    list.InsertBefore(d, "c");
    list.InsertAfter(d, "e");
    list.InsertBefore(nullptr, "^"); // null: at the head
    list.InsertAfter(nullptr, "$");  // null: at the tail
    EXPECT_EQ(Join(list), "^abcde$");
    EXPECT_EQ(list.GetCount(), 7);

    EXPECT_EQ(list.Find("c"), list.FindIndex(3));
    EXPECT_EQ(list.Find("b", b), nullptr); // the search starts after b
    EXPECT_EQ(list.Find("zz"), nullptr);
    EXPECT_EQ(list.FindIndex(7), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.RemoveAt(b);
    EXPECT_EQ(list.RemoveHead(), "^");
    EXPECT_EQ(list.RemoveTail(), "$");
    EXPECT_EQ(Join(list), "acde");
    list.SetAt(list.GetTailPosition(), "E");
    EXPECT_EQ(list.GetTail(), "E");
    EXPECT_EQ(list.GetHead(), "a");

    // Walking backwards.
    std::string backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards += list.GetPrev(pos).GetString();
    EXPECT_EQ(backwards, "Edca");

    // Removing the only element leaves a proper empty list.
    CPtrList one;
    int x = 0;
    one.AddTail(&x);
    one.RemoveAt(one.GetHeadPosition());
    EXPECT_TRUE(one.IsEmpty());
    EXPECT_EQ(one.GetHeadPosition(), nullptr);
    EXPECT_EQ(one.GetTailPosition(), nullptr);
    one.AddHead(&x);
    EXPECT_EQ(one.GetTail(), &x);
}

TEST(CList, AppendsOtherListsInOrder) {
    struct CItem : CObject {};
    CObList list;
    CObList other;
    CItem a, b, c, d;
    list.AddTail(&a);
    other.AddTail(&b);
    other.AddTail(&c);
    list.AddTail(&other);
    list.AddHead(&other);
    list.AddTail(&d);
    std::vector<CObject*> order;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        order.push_back(list.GetNext(pos));
    EXPECT_EQ(order, (std::vector<CObject*>{&b, &c, &a, &b, &c, &d}));
}

TEST(CArray, GrowInsertRemove) {
    CWordArray a;
    a.SetSize(3, 5);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[2], 0);
    EXPECT_EQ(a.Add(7), 3);
    a.SetAtGrow(6, 9);
    EXPECT_EQ(a.GetUpperBound(), 6);
    EXPECT_EQ(a[5], 0);
    EXPECT_EQ(a[6], 9);

    CStringArray s;
    s.InsertAt(2, "c"); // past the end: grows with empty strings first
    EXPECT_EQ(s.GetSize(), 3);
    EXPECT_TRUE(s[0].IsEmpty());
    s.InsertAt(0, "x", 2);
    s.SetAt(2, "a");
    s.ElementAt(3) = "b";
    EXPECT_EQ(s.GetSize(), 5);
    EXPECT_EQ(s[0] + s[1] + s[2] + s[3] + s[4], "xxabc");
    s.InsertAt(1, s[4]); // an element of the array itself
    EXPECT_EQ(s[1], "c");
    s.RemoveAt(0, 2);
    EXPECT_EQ(s[0], "x");
    s.RemoveAt(2, 99); // as far as the array goes
    EXPECT_EQ(s.GetSize(), 2);
    s.RemoveAt(5);
    EXPECT_EQ(s.GetSize(), 2);

    CStringArray copy;
    copy.Copy(s);
    EXPECT_EQ(copy.Append(copy), 2);
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy[3], "a");
    copy.InsertAt(1, &copy);
    EXPECT_EQ(copy.GetSize(), 8);
    CString all;
    for (int i = 0; i < copy.GetSize(); ++i)
        all += copy[i];
    EXPECT_EQ(all, "xxaxaaxa");

    CObArray obs;
    obs.SetSize(2);
    EXPECT_EQ(obs[0], nullptr);
    obs.RemoveAll();
    EXPECT_TRUE(obs.IsEmpty());
    EXPECT_EQ(obs.GetUpperBound(), -1);
}
