/*
 * Tests two growable arrays, one of pointers and one of DWORDs, whose size cannot pass 32767.
 * Pointer contents are written as strings: P turns a letter into an address, Fill adds a string's
 * letters, and Letters turns the array back into text for comparison. The tests follow the
 * capacity as well as the contents, since growth, shrinking and emptying treat the block
 * differently.
 */
#include "foundation/app_exception.h"
#include "foundation/short_array.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Elements are letters; null shows as '.'.
void* P(char c) {
    // Static storage gives each letter the same address on every call. Only the addresses matter;
    // the argument must lie between 'a' and 'z'.
    static char letters[26];
    return &letters[c - 'a'];
}

std::string Letters(const CShortPtrArray& array) {
    std::string s;
    for (int i = 0; i < array.GetSize(); ++i)
        s += array[i] == nullptr
                 ? '.'
                 : static_cast<char>('a' + (static_cast<char*>(array[i]) - static_cast<char*>(P('a'))));
    return s;
}

void Fill(CShortPtrArray& array, const std::string& letters) {
    for (char c : letters)
        array.Add(P(c));
}

TEST(ShortPtrArrayTest, GrowsExactlyFirstThenByTheStep) {
    CShortPtrArray array;
    EXPECT_EQ(array.GetGrowBy(), 5);
    std::vector<int> capacities;
    for (int i = 0; i < 12; ++i) {
        array.Add(P('a'));
        capacities.push_back(array.GetCapacity());
    }
    // The first Add allocates exactly one slot. After that a full block grows by the step of 5, at
    // the 2nd, 7th and 12th Add: 1, 6, 11, 16.
    EXPECT_EQ(capacities, (std::vector<int>{1, 6, 6, 6, 6, 6, 11, 11, 11, 11, 11, 16}));
    array.SetSize(3);
    EXPECT_EQ(array.GetCapacity(), 16); // shrinking keeps the block
    // Unlike shrinking to 3, size zero gives the block up.
    array.SetSize(0);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(ShortPtrArrayTest, SetAtGrowOnAnEmptyArray) {
    CShortPtrArray array;
    array.SetAtGrow(9, P('z'));
    EXPECT_EQ(array.GetSize(), 10);
    EXPECT_EQ(array.GetCapacity(), 10);
    EXPECT_EQ(Letters(array), ".........z");
}

TEST(ShortPtrArrayTest, GrowingAgainZeroesTheNewSlots) {
    CShortPtrArray array;
    Fill(array, "abcd");
    // The pointers to c and d may still lie in the kept block. Growing again must clear those
    // slots, or removed elements would come back.
    array.SetSize(2);
    array.SetSize(4);
    EXPECT_EQ(Letters(array), "ab..");
}

TEST(ShortPtrArrayTest, InsertAndRemove) {
    CShortPtrArray array;
    Fill(array, "abc");
    array.InsertAt(1, P('x'), 2);
    EXPECT_EQ(Letters(array), "axxbc");
    array.InsertAt(7, P('y')); // beyond the end: null slots in between
    EXPECT_EQ(Letters(array), "axxbc..y");
    array.RemoveAt(1, 2);
    EXPECT_EQ(Letters(array), "abc..y");
    array.RemoveAt(5);
    EXPECT_EQ(Letters(array), "abc..");
}

TEST(ShortPtrArrayTest, InsertArrayMoveRangeAndInsertReversed) {
    CShortPtrArray a, b;
    Fill(a, "xy");
    Fill(b, "abc");
    a.InsertReversed(1, b);
    EXPECT_EQ(Letters(a), "xcbay");

    CShortPtrArray c;
    Fill(c, "pq");
    c.InsertArray(1, b);
    EXPECT_EQ(Letters(c), "pabcq");
    CShortPtrArray empty;
    c.InsertArray(0, empty);
    EXPECT_EQ(Letters(c), "pabcq");

    CShortPtrArray source, target;
    Fill(source, "abcd");
    // Takes two elements from index 1 of the source: "bc" moves over and the source closes up to
    // "ad".
    target.MoveRange(0, source, 1, 2);
    EXPECT_EQ(Letters(target), "bc");
    EXPECT_EQ(Letters(source), "ad");
    target.MoveRange(1, source, 0, 0);
    EXPECT_EQ(Letters(target), "bc");
    CShortPtrArray none; // no storage at all
    target.MoveRange(0, none, 0, 0);
    EXPECT_EQ(Letters(target), "bc");
}

TEST(ShortPtrArrayTest, RangeOperationsFromTheArrayItself) {
    // Each one makes room in the block it reads from, so it must read first.
    CShortPtrArray a;
    Fill(a, "abc");
    // The whole of "abc" goes in after the first a, giving a, abc, bc. Reading after the tail had
    // moved would pick up shifted elements.
    a.InsertArray(1, a);
    EXPECT_EQ(Letters(a), "aabcbc");
    CShortPtrArray r;
    Fill(r, "abc");
    r.InsertReversed(3, r);
    EXPECT_EQ(Letters(r), "abccba");
    CShortPtrArray m;
    Fill(m, "abcde");
    m.MoveRange(0, m, 3, 2); // the range lies after the room
    EXPECT_EQ(Letters(m), "deabc");
    // The target index counts before the removal: 5 is the end of "deabc", so taking "de" from the
    // front leaves "abc" and then "de".
    m.MoveRange(5, m, 0, 2); // before it
    EXPECT_EQ(Letters(m), "abcde");
    m.MoveRange(2, m, 1, 3); // inside it
    EXPECT_EQ(Letters(m), "abcde");
}

TEST(ShortPtrArrayTest, RefusesToGrowPastTheSixteenBitSize) {
    CShortPtrArray array;
    array.SetSize(32767);
    EXPECT_EQ(array.GetSize(), 32767);
    array[32766] = P('z');
    // Runs one growth that must fail. The exception is thrown as a pointer, so the handler has to
    // call Delete on it. Size and last element are checked afterwards, because a refusal must
    // leave the array as it was.
    auto expectRefused = [&](auto&& grow) {
        try {
            grow();
            ADD_FAILURE() << "no exception";
        } catch (CStatusException* e) {
            EXPECT_EQ(e->GetStatus().GetCode(), 0x80050c82u);
            e->Delete();
        }
        EXPECT_EQ(array.GetSize(), 32767);
        EXPECT_EQ(array[32766], P('z'));
    };
    expectRefused([&] { array.Add(P('a')); });
    expectRefused([&] { array.InsertAt(0, P('a')); });
    expectRefused([&] { array.SetAtGrow(40000, P('a')); });
    expectRefused([&] { array.SetSize(32768); });
}

TEST(ShortDWordArrayTest, SameGrowthAndInsertion) {
    CShortDWordArray array;
    array.InsertAt(0, 7, 1);
    EXPECT_EQ(array.GetCapacity(), 1);
    // Three slots are needed, but the full block of one grows by the step of 5, so the capacity
    // becomes 6.
    array.InsertAt(0, 5, 2);
    EXPECT_EQ(array.GetCapacity(), 6);
    // The size is 3, so slots 3 and 4 are filled with zero and the 9 lands at index 5, still
    // within the capacity of 6.
    array.InsertAt(5, 9);
    ASSERT_EQ(array.GetSize(), 6);
    const DWORD expected[] = {5, 5, 7, 0, 0, 9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(array[i], expected[i]) << i;
    EXPECT_TRUE(array.IsKindOf(RUNTIME_CLASS(CObject)));
}

} // namespace
