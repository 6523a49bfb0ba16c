/*
 * Checks string list items, which hold drawing names, and named lists, whose entries each point by
 * name to such an item and carry numbered value slots. Because the links are names, a target can
 * vanish while the name stays, and the tests pin down which walks stop there and which pass over
 * it. Record tests compare exact bytes, load them back and cut them short. Most calls report
 * through the fixture's m_status, where 0 is success, 0x80050c92 answers a thing not found and
 * 0x80050c93 ends several of the walks.
 */
#include "dbcore/objects/attribute.h"
#include "dbcore/record_io.h"
#include "list_fixture.h"

#include <memory>

namespace {

class StringListItemTest : public ListFixture {};

TEST_F(StringListItemTest, RecordBytesOfBothLayouts) {
    CStringListItem item(&Doc(), "a");
    CModelObject* pB = Drawing("b");
    CModelObject* pCd = Drawing("cd");
    item.AddDrawing(m_status, pB);
    item.AddDrawing(m_status, pCd);
    // Strings are stored as a 16-bit length, the characters and a zero byte, so an empty one takes
    // three zero bytes. The drawing count 2 follows, then "b" with length 1 and "cd" with length
    // 2. For an item both layouts give these same 21 bytes.
    const Bytes expected = {6, 0, 0, 1, 0, 'a', 0, 0, 0, 0, 2, 0, 1, 0, 'b', 0, 2, 0, 'c', 'd', 0};
    EXPECT_EQ(WriteToBytes([&](CFile* f) { item.Save(m_status, f); }), expected);
    EXPECT_EQ(WriteToBytes([&](CFile* f) { item.Save2(m_status, f); }), expected);

    for (bool bSecond : {false, true}) {
        CStringListItem back(&Doc());
        CBytesFile file(expected);
        if (bSecond)
            back.Load2(m_status, &file);
        else
            back.Load(m_status, &file);
        ASSERT_EQ(m_status, 0);
        EXPECT_EQ(back.GetName(m_status), "a");
        ASSERT_EQ(back.GetDrawingNames().GetSize(), 2);
        EXPECT_EQ(back.GetDrawingNames()[1], "cd");
    }
}

TEST_F(StringListItemTest, CutRecordChangesNothing) {
    CStringListItem item(&Doc(), "abc");
    item.SetSourceDocument("lib.dsn");
    item.AddUserProperty("p", "v", m_status);
    item.AddDrawing(m_status, Drawing("d1"));
    const Bytes record = WriteToBytes([&](CFile* f) { item.Save(m_status, f); });
    // One target serves all the cuts, so anything a failed Load left behind would still be there
    // when the next cut is checked.
    CStringListItem target(&Doc(), "keep");
    ExpectEveryCutFails(
        record, [&](CStatus& s, CFile* f) { target.Load(s, f); },
        [&] {
            EXPECT_EQ(target.GetName(m_status), "keep");
            EXPECT_EQ(target.GetDrawingNames().GetSize(), 0);
            EXPECT_EQ(target.GetUserPropertyChain(), nullptr);
        });
}

TEST_F(StringListItemTest, NegativeCountIsDamaged) {
    // The layout is the one above up to the drawing count, which is 0xFFFF, or -1 as a signed
    // 16-bit number.
    const Bytes record = {6, 0, 0, 1, 0, 'a', 0, 0, 0, 0, 0xFF, 0xFF};
    CStringListItem item(&Doc());
    CBytesFile file(record);
    item.Load(m_status, &file);
    EXPECT_EQ(m_status.GetCode(), WD_E_BAD_RECORD);
}

TEST_F(StringListItemTest, AddRemoveReplaceCompareExactly) {
    CStringListItem* pItem = Item("I");
    CModelObject* pA = Drawing("A");
    pItem->AddDrawing(m_status, pA);
    EXPECT_EQ(m_status, 0);
    // Adding a name twice is an error and leaves the list at one name, so the names in an item
    // stay unique.
    pItem->AddDrawing(m_status, pA);
    EXPECT_EQ(m_status.GetCode(), 0x80050cafu);
    EXPECT_EQ(pItem->GetDrawingNames().GetSize(), 1);
    CTestObject lower(24, TRUE, &Doc(), "a");
    pItem->AddDrawing(m_status, &lower); // letter case differs: another name
    EXPECT_EQ(m_status, 0);
    CTestObject third(24, TRUE, &Doc(), "B");
    pItem->AddDrawing(m_status, &third);
    // The names are now A, a, B. Removal compares exactly, so A survives and B moves down to index
    // 1.
    pItem->RemoveDrawing(m_status, &lower);
    EXPECT_EQ(m_status, 0);
    ASSERT_EQ(pItem->GetDrawingNames().GetSize(), 2);
    EXPECT_EQ(pItem->GetDrawingNames()[1], "B");
    pItem->RemoveDrawing(m_status, &lower);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    // The new name takes the position of the old one. A second call fails because "B" is no longer
    // in the list.
    pItem->ReplaceDrawingName(m_status, "B", "C");
    EXPECT_EQ(pItem->GetDrawingNames()[1], "C");
    pItem->ReplaceDrawingName(m_status, "B", "C");
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    // Every change flagged the item's entry.
    EXPECT_TRUE(Doc().GetStringListItems()->Lookup("I")->changed);
}

TEST_F(StringListItemTest, WalkStopsAtMissingDrawingNamesGoOn) {
    CStringListItem* pItem = Item("I", {"D1", "D2", "D3"});
    CModelObject* pD1 = Doc().FindTitledDrawing("D1", m_status);
    // Only the drawing goes; the item still lists the name D2. Next has to look the drawing up and
    // returns null with a not-found code there, while NextName reads the stored names and reaches
    // D3.
    Doc().DeleteTitledDrawing(m_status, Doc().FindTitledDrawing("D2", m_status));
    std::unique_ptr<CStringListIter> pIter(pItem->CreateIterator(m_status));
    EXPECT_EQ(pIter->GetIteratorKind(), 18);
    EXPECT_EQ(pIter->Next(m_status), pD1);
    EXPECT_EQ(pIter->Next(m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);

    std::unique_ptr<CStringListIter> pNames(pItem->CreateIterator(m_status));
    for (const char* name : {"D1", "D2", "D3"})
        EXPECT_EQ(pNames->NextName(m_status), name);
    pNames->NextName(m_status);
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);
    EXPECT_EQ(pItem->FindDrawing("nope", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
}

class NamedListTest : public ListFixture {};

TEST_F(NamedListTest, EntryRecordBytes) {
    CNamedList* pList = List("L");
    CListEntry* pEntry = pList->InsertEntry("e", -1, Item("t"), m_status);
    int nPos = 0;
    pEntry->AddValue(m_status, "x", nPos, 1);
    nPos = 2;
    pEntry->AddValue(m_status, "y", nPos, 3);
    // Slots 0 and 2 are filled, so the slot count is 3. A filled slot is its string followed by
    // one code byte; the empty slot 1 is just the length -1, written 0xFF 0xFF, with no code after
    // it.
    const Bytes expected = {32, 0, 0,   1, 0, 'e',  0,    1, 0, 't', 0, 3, 0,
                            1,  0, 'x', 0, 1, 0xFF, 0xFF, 1, 0, 'y', 0, 3};
    EXPECT_EQ(WriteToBytes([&](CFile* f) { pEntry->Save(m_status, f); }), expected);
    CListEntry back(pList);
    CBytesFile file(expected);
    back.Load(m_status, &file);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(back.GetSlotCount(), 3);
    EXPECT_EQ(back.GetValueAt(0, m_status), "x");
    EXPECT_EQ(back.GetValueCodeAt(2, m_status), 3);
    back.GetValueAt(1, m_status);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    EXPECT_EQ(back.GetTargetName(), "t");
    EXPECT_EQ(back.GetEntryName(), "e");
}

TEST_F(NamedListTest, ListRecordRoundTripsAndCutsChangeNothing) {
    CNamedList* pList = List("L");
    pList->SetSourceDocument("");
    pList->SetTexts("two", "three", "four");
    pList->AddUserProperty("k", "v", m_status);
    CListEntry* pEntry = pList->InsertEntry("e1", -1, Item("t1"), m_status);
    // Position -1 leaves the choice of slot to AddValue. The code 200 is chosen because it does
    // not fit a signed byte: it comes back as 200 - 256 = -56, and saving that again yields the
    // same byte.
    int nPos = -1;
    pEntry->AddValue(m_status, "v", nPos, 200);
    pList->InsertEntry("e2", -1, Item("t2"), m_status);
    const Bytes record = WriteToBytes([&](CFile* f) { pList->Save(m_status, f); });
    ASSERT_EQ(m_status, 0);

    CNamedList back(&Doc());
    CBytesFile file(record);
    back.Load(m_status, &file);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(back.GetName(m_status), "L");
    EXPECT_EQ(back.GetFourthText(), "four");
    ASSERT_EQ(back.GetCount(m_status), 2);
    // Only the low byte is stored, read back as a signed number.
    EXPECT_EQ(back.GetItem(0, m_status)->GetValueCodeAt(0, m_status), -56);
    EXPECT_EQ(WriteToBytes([&](CFile* f) { back.Save(m_status, f); }), record);

    CNamedList target(&Doc(), "keep");
    ExpectEveryCutFails(
        record, [&](CStatus& s, CFile* f) { target.Load(s, f); },
        [&] {
            EXPECT_EQ(target.GetName(m_status), "keep");
            EXPECT_EQ(target.GetCount(m_status), 0);
            EXPECT_EQ(target.GetUserPropertyChain(), nullptr);
        });
}

TEST_F(NamedListTest, SecondLayoutWritesItemsAndDrawingsFirst) {
    CNamedList* pList = List("L");
    CStringListItem* pItem = Item("t", {"D"});
    pList->InsertEntry("a", -1, pItem, m_status);
    pList->InsertEntry("b", -1, pItem, m_status); // the item is written once
    const Bytes bytes = WriteToBytes([&](CFile* f) { pList->Save2(m_status, f); });
    ASSERT_EQ(m_status, 0);
    // The reads must follow the order of writing: the drawing, the item that names it, then the
    // list. Ending exactly at the file's length shows that the item shared by both entries was not
    // written a second time.
    CBytesFile file(bytes);
    CTestObject drawing(24);
    drawing.Load2(m_status, &file);
    EXPECT_EQ(m_status, 0);
    CStringListItem item(&Doc());
    item.Load2(m_status, &file);
    EXPECT_EQ(item.GetName(m_status), "t");
    CNamedList back(&Doc());
    back.Load2(m_status, &file);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(back.GetCount(m_status), 2);
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

TEST_F(NamedListTest, EntriesByIndexAndName) {
    CNamedList* pList = List("L");
    CStringListItem* pItem = Item("t");
    CListEntry* pA = pList->InsertEntry("a", -5, pItem, m_status);
    // An index past the end appends and 0 inserts at the front, so the order becomes c, a, b and a
    // ends up at index 1.
    CListEntry* pB = pList->InsertEntry("b", 99, pItem, m_status);
    CListEntry* pC = pList->InsertEntry("c", 0, pItem, m_status);
    EXPECT_EQ(pList->GetItem(0, m_status), pC);
    EXPECT_EQ(pList->GetItem(2, m_status), pB);
    EXPECT_EQ(pA->GetIndex(m_status), 1);
    EXPECT_EQ(pList->FindByName("B", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    // Index 3 equals the count, the first one past the end. Unlike insertion, removal does not
    // adjust an index that is out of range.
    for (int nBad : {3, -1}) {
        pList->RemoveAt(m_status, nBad);
        EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
        EXPECT_EQ(pList->GetCount(m_status), 3);
    }
    pList->RemoveAt(m_status, 0);
    EXPECT_EQ(pList->GetCount(m_status), 2);
    EXPECT_EQ(pList->GetItem(0, m_status), pA);
    // Being constructed for a list does not make an entry part of it; without an insertion it has
    // no index.
    CListEntry stray(pList);
    EXPECT_EQ(stray.GetIndex(m_status), -1);
    EXPECT_EQ(m_status.GetCode(), 0x80050c83u);
    // The entries left are named a and b, but both point to "t": what has to be uniform is the
    // target, not the entry name.
    EXPECT_TRUE(pList->HasUniformNames(m_status));
    EXPECT_EQ(pA->GetTarget(m_status), pItem);
}

TEST_F(NamedListTest, ValueSlots) {
    CNamedList* pList = List("L");
    CListEntry* pEntry = pList->InsertEntry("e", -1, Item("t"), m_status);
    for (const char* text : {"a", "b", "c"}) {
        int nPos = -1;
        pEntry->AddValue(m_status, text, nPos, 0);
    }
    // Clearing leaves a gap, so c keeps slot 2 and the number of values drops to 2. RemoveValueAt
    // below closes the gap instead, moving c to slot 1.
    pEntry->ClearValueAt(m_status, 1);
    EXPECT_EQ(pEntry->GetValueAt(2, m_status), "c");
    EXPECT_EQ(pEntry->CountValues(m_status), 2);
    int nPos = -1;
    pEntry->AddValue(m_status, "d", nPos, 0); // fills the gap first
    EXPECT_EQ(nPos, 1);
    pEntry->RemoveValueAt(m_status, 1);
    EXPECT_EQ(pEntry->GetValueAt(1, m_status), "c");
    EXPECT_EQ(pEntry->FindValue("c", m_status), 1);
    pEntry->SetValueCodeAt(m_status, 1, 200);
    EXPECT_EQ(pEntry->GetValueCodeAt(1, m_status), -56);
    // Two slots remain, so 2 is the first bad position. SetValueAt does not grow the entry, and
    // reading a code out of range gives 0.
    for (int nBad : {-1, 2, 5}) {
        pEntry->SetValueAt(m_status, nBad, "x");
        EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
        EXPECT_EQ(pEntry->GetValueCodeAt(nBad, m_status), 0);
    }
    nPos = 40000; // beyond what the 16-bit count can store
    pEntry->AddValue(m_status, "x", nPos, 0);
    EXPECT_EQ(m_status.GetCode(), 0x80050c82u);

    // The walker reports its end through the status, so the text returned by the last call is not
    // looked at.
    CListValueWalker walker(pEntry);
    EXPECT_EQ(walker.Next(m_status), "a");
    EXPECT_EQ(walker.Next(m_status), "c");
    walker.Next(m_status);
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);

    // Slot 0 holds "a", which becomes the stem of the new text; slot 7 has no value, so a generic
    // text with the slot number is made.
    EXPECT_EQ(pEntry->MakeUniqueValueText(0, m_status), "a (0)");
    EXPECT_EQ(pEntry->MakeUniqueValueText(7, m_status), "Value 7");
}

TEST_F(NamedListTest, EntryIteratorWalksUniformItemOnce) {
    CNamedList* pList = List("L");
    CStringListItem* pItem = Item("t", {"D1", "D2"});
    // Three entries share one item with two drawings. The walk must yield 2 drawings, not 6, and
    // it ends with null and status 0 instead of an end code.
    for (const char* name : {"a", "b", "c"})
        pList->InsertEntry(name, -1, pItem, m_status);
    CListEntryIter iter(pList);
    EXPECT_EQ(iter.GetIteratorKind(), 45);
    EXPECT_EQ(iter.Next(m_status)->GetName(m_status), "D1");
    EXPECT_EQ(iter.Next(m_status)->GetName(m_status), "D2");
    EXPECT_EQ(iter.Next(m_status), nullptr);
    EXPECT_EQ(m_status, 0);
}

TEST_F(NamedListTest, EntryIteratorPassesOverMissingItemsAndDrawings) {
    CNamedList* pList = List("L");
    pList->InsertEntry("a", -1, Item("t1", {"D1", "gone", "D2"}), m_status);
    // InsertEntryNamed accepts a name for which no item exists. Together with the deleted drawing
    // "gone" this gives two kinds of dangling name, and neither may end the walk before D3.
    pList->InsertEntryNamed("b", -1, "missing", m_status);
    pList->InsertEntry("c", -1, Item("t2", {"D3"}), m_status);
    Doc().DeleteTitledDrawing(m_status, Doc().FindTitledDrawing("gone", m_status));
    CListEntryIter iter(pList);
    CString seen;
    while (CModelObject* p = iter.Next(m_status))
        seen += p->GetName(m_status) + " ";
    EXPECT_EQ(seen, "D1 D2 D3 ");
    CNamedList empty(&Doc(), "E");
    CListEntryIter none(&empty);
    EXPECT_EQ(none.Next(m_status), nullptr);
}

TEST_F(NamedListTest, MembersAndListRef) {
    CNamedList* pList = List("L");
    CNamedList* pOther = List("M");
    pList->AddMember(m_status, "m1");
    pList->AddMember(m_status, "m2");
    pOther->AddMember(m_status, "o1");
    // A member has one owner in the document. The refusal does not show in the status, so
    // ownership has to be checked through FindMemberOwner.
    pOther->AddMember(m_status, "m1"); // refused by the document, still 0
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(*Doc().FindMemberOwner("m1"), "L");
    CListRef ref(pList);
    int n = 0;
    // Every GetName call moves on to the next member, so the loop calls it once per pass and stops
    // on the status; the third call is the one that fails.
    for (CString name = ref.GetName(m_status); m_status == 0; name = ref.GetName(m_status)) {
        EXPECT_EQ(*Doc().FindMemberOwner(name), "L");
        ++n;
    }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);
    pList->RemoveMember(m_status, "nope");
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
}

TEST_F(NamedListTest, CopyKeepsEntriesAndValues) {
    CNamedList* pSource = List("S");
    pSource->SetTexts("2", "3", "4");
    CListEntry* pEntry = pSource->InsertEntry("e", -1, Item("t"), m_status);
    // The value sits in slot 2 behind two gaps. CopyFrom does not keep slot positions, so it lands
    // in slot 0 of the copy with its code 5.
    int nPos = 2;
    pEntry->AddValue(m_status, "v", nPos, 5);
    CNamedList copy(&Doc(), "C");
    copy.CopyFrom(m_status, pSource);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(copy.GetThirdText(), "3");
    ASSERT_EQ(copy.GetCount(m_status), 1);
    CListEntry* pCopied = copy.GetItem(0, m_status);
    EXPECT_EQ(pCopied->GetTargetName(), "t");
    EXPECT_EQ(pCopied->GetValueAt(0, m_status), "v"); // the first empty slot
    EXPECT_EQ(pCopied->GetValueCodeAt(0, m_status), 5);
}

} // namespace
