// Sorted lists and arrays, object sets, hints, the counted text set and the string cache.
#include "foundation/hint.h"
#include "foundation/object_set.h"
#include "foundation/sorted_list.h"
#include "foundation/string_cache.h"
#include "foundation/string_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An object with a sort key and a tag that tells equal keys apart; counts its deletions.
class CKeyed : public CObject {
public:
    // The counter, if given, must outlive the object, since the destructor writes to it.
    CKeyed(int nKey, char chTag, int* pDeleted = nullptr)
        : m_nKey(nKey), m_chTag(chTag), m_pDeleted(pDeleted) {}
    ~CKeyed() override {
        if (m_pDeleted != nullptr)
            ++*m_pDeleted;
    }
    int m_nKey;
    char m_chTag;
    int* m_pDeleted;
};

// The cast is unchecked, so the collections sorted here may hold nothing but CKeyed objects.
int KeyOf(CObject* p) {
    return static_cast<CKeyed*>(p)->m_nKey;
}

// Sorts by key and counts its comparisons.
template <class Base>
class CByKey : public Base {
public:
    // Negative when a belongs before b, which gives ascending order. The subtraction cannot
    // overflow with the small keys used here.
    int Compare(CObject* a, CObject* b) override {
        ++m_nCompares;
        return KeyOf(a) - KeyOf(b);
    }
    int m_nCompares = 0;
};
using CKeyedList = CByKey<CSortedObList>;
using CKeyedArray = CByKey<CSortedObArray>;

std::string Tags(const CObList& list) {
    std::string s;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        s += static_cast<CKeyed*>(list.GetNext(pos))->m_chTag;
    return s;
}

std::string Tags(const CObArray& array) {
    std::string s;
    for (int i = 0; i < array.GetSize(); ++i)
        s += static_cast<CKeyed*>(array[i])->m_chTag;
    return s;
}

TEST(SortedListTest, InsertionSortKeepsEqualKeysInOrder) {
    CKeyedList list;
    // Sorting an empty list must simply return.
    list.Sort();
    EXPECT_TRUE(list.IsEmpty());
    // These pointers own the objects; the list only refers to them.
    std::vector<std::unique_ptr<CKeyed>> objects;
    const std::pair<int, char> items[] = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {3, 'f'}};
    for (auto [key, tag] : items) {
        objects.push_back(std::make_unique<CKeyed>(key, tag));
        list.AddTail(objects.back().get());
    }
    list.Sort();
    // Key 1 gives b and e, key 2 gives d, key 3 gives a, c and f, each group in the order it was
    // added.
    EXPECT_EQ(Tags(list), "bedacf");
    // Comparing each pair at most once takes no more than 15 comparisons for six elements.
    EXPECT_LE(list.m_nCompares, 6 * 5 / 2);
}

TEST(SortedArrayTest, ShellSortOrdersByKey) {
    std::vector<std::unique_ptr<CKeyed>> objects;
    CKeyedArray array;
    // Ten elements use the gaps 4, 2 and 1, as (10 - 1) / 2 = 4 is halved. Each tag is the key's
    // digit, so the tags spell the sorted keys.
    const int keys[] = {9, 4, 7, 1, 8, 2, 6, 3, 5, 0};
    for (int key : keys) {
        objects.push_back(std::make_unique<CKeyed>(key, static_cast<char>('0' + key)));
        array.Add(objects.back().get());
    }
    array.Sort();
    EXPECT_EQ(Tags(array), "0123456789");
}

TEST(SortedArrayTest, EqualKeysAreSortedWithoutEndlessSwaps) {
    std::vector<std::unique_ptr<CKeyed>> objects;
    CKeyedArray array;
    // The sort repeats its passes until one swaps nothing, so a swap of equal keys would be undone
    // and redone without end.
    const int keys[] = {2, 1, 2, 0, 1, 2, 0};
    for (int key : keys) {
        objects.push_back(std::make_unique<CKeyed>(key, static_cast<char>('0' + key)));
        array.Add(objects.back().get());
    }
    array.Sort();
    EXPECT_EQ(Tags(array), "0011222");
    // Two equal keys keep their order.
    CKeyed first(5, 'f'), second(5, 's');
    CKeyedArray two;
    two.Add(&first);
    two.Add(&second);
    two.Sort();
    EXPECT_EQ(Tags(two), "fs");
}

TEST(SortedArrayTest, TheGapsHalveFromOneBelowTheCount) {
    // Four elements: (4 - 1) / 2 gives gap 1 alone, which leaves the equal keys in this order (a
    // first gap of 2 would exchange b and c).
    CKeyed a(1, 'a'), b(1, 'b'), c(1, 'c'), d(0, 'd');
    CKeyedArray four;
    for (CKeyed* p : {&a, &b, &c, &d})
        four.Add(p);
    // With gap 1 only neighbours are swapped, and only when the left key is greater, so a, b and c
    // cannot pass one another while d moves to the front.
    four.Sort();
    EXPECT_EQ(Tags(four), "dabc");
}

TEST(SortedArrayTest, SmallArrays) {
    CKeyed a(2, 'a'), b(1, 'b'), c(0, 'c');
    CKeyedArray two;
    two.Add(&a);
    two.Add(&b);
    two.Sort();
    EXPECT_EQ(Tags(two), "ba");
    // Halving would give gap (2 - 1) / 2 = 0 here, yet two elements must still be put in order,
    // with a single comparison.
    EXPECT_EQ(two.m_nCompares, 1);

    // Three elements: the one gap 1, passes until none swaps (3 passes of 2 comparisons).
    CKeyedArray three;
    three.Add(&a);
    three.Add(&b);
    three.Add(&c);
    three.Sort();
    EXPECT_EQ(Tags(three), "cba");
    // Two passes reverse the three elements, and a third finds nothing to swap but still costs its
    // 2 comparisons.
    EXPECT_EQ(three.m_nCompares, 6);
}

TEST(ObjectSetTest, ListSetKeepsDuplicatesInInsertionOrder) {
    CKeyed a(0, 'a'), b(0, 'b');
    CListObjectSet set;
    set.Add(&a);
    set.Add(&b);
    set.Add(&a);
    EXPECT_EQ(set.GetCount(), 3);
    // Takes out one entry, the earliest: a, b, a becomes b, a. Removing the last one would leave
    // "ab".
    EXPECT_TRUE(set.Remove(&a));
    std::string tags;
    CObject* p = nullptr;
    for (POSITION pos = set.GetStartPosition(); pos != nullptr;) {
        // GetNext both delivers the member through p and advances pos, which is why the loop has
        // no step of its own.
        set.GetNext(pos, p);
        tags += static_cast<CKeyed*>(p)->m_chTag;
    }
    EXPECT_EQ(tags, "ba");
    CKeyed other(0, 'x');
    EXPECT_FALSE(set.Remove(&other));
    // An object that is no member must not be deleted; this one lives on the stack.
    EXPECT_FALSE(set.DeleteMember(&other));
    set.RemoveAll();
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.GetStartPosition(), nullptr);
}

TEST(ObjectSetTest, OnlyTheOwningSetDeletesItsMembers) {
    int nDeleted = 0;
    {
        CListObjectSet set;
        // Declared after the set, so it is destroyed first and the set still holds its address.
        // The set's destructor must not touch it.
        CKeyed a(0, 'a', &nDeleted);
        set.Add(&a);
    }
    EXPECT_EQ(nDeleted, 1); // only a's own end
    nDeleted = 0;
    {
        COwningObjectSet set;
        set.Add(new CKeyed(0, 'a', &nDeleted));
        set.Add(new CKeyed(0, 'b', &nDeleted));
        auto* pThird = new CKeyed(0, 'c', &nDeleted);
        set.Add(pThird);
        // Deletes the member and also drops it from the set; otherwise the destructor would delete
        // it a second time. The remaining two bring the count to 3.
        EXPECT_TRUE(set.DeleteMember(pThird));
        EXPECT_EQ(nDeleted, 1);
    }
    EXPECT_EQ(nDeleted, 3);
    nDeleted = 0;
    CListObjectSet set;
    set.Add(new CKeyed(0, 'a', &nDeleted));
    // A set that does not own its members still deletes them when asked to explicitly.
    set.DeleteAll();
    EXPECT_EQ(nDeleted, 1);
    EXPECT_TRUE(set.IsEmpty());
}

TEST(HintTest, NamesAndDefaults) {
    CString name("x");
    CIndexHint index(-12);
    // The name starts as "x" to show that GetName replaces the text and does not append to it.
    index.GetName(name);
    EXPECT_EQ(name, CString("-12"));
    EXPECT_EQ(index.GetParent(), nullptr);
    EXPECT_EQ(index.GetObject(), nullptr);
    CPairHint pair(3, 40);
    pair.GetName(name);
    EXPECT_EQ(name, CString("3, 40"));
    EXPECT_TRUE(pair.IsKindOf(RUNTIME_CLASS(CHintRoot)));
    EXPECT_FALSE(pair.IsKindOf(RUNTIME_CLASS(CIndexHint)));
}

TEST(StringMapTest, CountsAddsAndReleases) {
    CStringMap map;
    // An index past the last key gives an empty string, here and again after the two keys below.
    EXPECT_EQ(map.GetKeyAt(0), CString());
    map.AddRef("A");
    map.AddRef("A");
    map.Release("A");
    EXPECT_EQ(map.GetRefCount("A"), 1);
    map.Release("A");
    // The entry goes away with its last reference, so the count of keys falls to 0 too. Releasing
    // an absent key changes nothing.
    EXPECT_EQ(map.GetRefCount("A"), 0);
    EXPECT_EQ(map.GetCount(), 0);
    map.Release("absent");

    map.AddRef("ab"); // bucket 1
    // The hash multiplies by 33 and adds each character, modulo 17 buckets: "A" is 65 % 17 = 14,
    // and "ab" is (97 * 33 + 98) % 17 = 1.
    map.AddRef("A");  // bucket 14
    map.AddRef("A");
    EXPECT_EQ(map.GetKeyAt(0), CString("ab"));
    // Indexes count distinct keys in bucket order, so the two references to "A" take up one index.
    EXPECT_EQ(map.GetKeyAt(1), CString("A"));
    EXPECT_EQ(map.GetKeyAt(2), CString());

    CStringMap copy;
    copy.AddRef("old");
    // Replaces the former content, so "old" is gone, and carries the counts over with the keys.
    copy.CopyFrom(map);
    EXPECT_EQ(copy.GetRefCount("old"), 0);
    EXPECT_EQ(copy.GetRefCount("A"), 2);
    EXPECT_EQ(copy.GetRefCount("ab"), 1);
}

TEST(StringCacheTest, LoadsOnceAndKeepsThePointer) {
    const CString* pFirst = GetCachedString(3215);
    ASSERT_NE(pFirst, nullptr);
    CString expected;
    expected.LoadString(3215);
    EXPECT_EQ(*pFirst, expected);
    // The same pointer must come back, so callers may keep it across calls.
    EXPECT_EQ(GetCachedString(3215), pFirst);
    const CString* pMissing = GetCachedString(65000);
    ASSERT_NE(pMissing, nullptr);
    // An id without a string gives an empty cached string, not null, and it too keeps its address.
    EXPECT_TRUE(pMissing->IsEmpty());
    EXPECT_EQ(GetCachedString(65000), pMissing);
}

} // namespace

// Records what it is told, with the set's size at that moment.
class CRecordingObserver : public CCmdTarget {
public:
    // Holds references to the log and the set, so both must exist for as long as the observer is
    // used.
    CRecordingObserver(char chName, std::string& rLog, const CObjectSet& set)
        : m_chName(chName), m_rLog(rLog), m_set(set) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*) override {
        // When the whole set is cleared, the set itself is passed in place of a member, so the
        // address is compared before the cast to CKeyed.
        char chObject = pExtra == &m_set ? 'S' : static_cast<CKeyed*>(pExtra)->m_chTag;
        m_rLog += std::string(1, m_chName) + std::to_string(nID) + chObject + std::to_string(nCode) +
                  std::to_string(m_set.GetCount()) + " ";
        // Returning TRUE does not end the round; the second observer is told as well.
        return TRUE;
    }

private:
    char m_chName;
    std::string& m_rLog;
    const CObjectSet& m_set;
};

TEST(ObjectSetTest, ObserversAreToldInOrderBeforeTheChange) {
    std::string log;
    CObservedSet set;
    CRecordingObserver first('1', log, set), second('2', log, set), third('3', log, set);
    set.AddObserver(&first);
    set.AddObserver(&second);
    set.AddObserver(&third);
    set.RemoveObserver(&third);
    set.RemoveObserver(&third); // absent: nothing

    CKeyed a(0, 'a'), b(0, 'b'), stranger(0, 'x');
    set.Add(&a);
    set.AddEx(&b, &first);               // the sender is not told
    EXPECT_FALSE(set.Remove(&stranger)); // told even though it is no member
    EXPECT_TRUE(set.Remove(&b));
    set.RemoveAll();
    // Each entry is observer, message id, object, code and set size: "12320a00" is observer 1, id
    // 2320, object a, code 0, size 0. The size is the one before the change, so removing b shows
    // 2. RemoveAll sends one message per observer for the whole set, and the third observer does
    // not appear.
    EXPECT_EQ(log, "12320a00 22320a00 22320b01 12321x02 22321x02 12321b02 22321b02 12319S01 22319S01 ");
    EXPECT_TRUE(set.IsEmpty());
}
