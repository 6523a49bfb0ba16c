/*
 * Tests operations that act on a named list together with the items its entries name and the
 * drawings those items name: rename, delete, unload, copy and replacing contents. An item may
 * appear in several entries and a drawing in several items, so each must be handled once while all
 * names that refer to it follow. Trees are built by Tree, the operation runs on the list or its
 * document, and the outcome is read back through stored names and look-ups.
 */
#include "list_fixture.h"

namespace {

class ListTreeTest : public ListFixture {
protected:
    // Entries are appended as e0, e1 and so on, in the order given. Passing the same item twice
    // makes two entries with one target.
    CNamedList* Tree(const char* name, std::initializer_list<CStringListItem*> members) {
        CNamedList* pList = List(name);
        int n = 0;
        for (CStringListItem* pItem : members) {
            CString entry;
            entry.Format("e%d", n++);
            pList->InsertEntry(entry, -1, pItem, m_status);
        }
        return pList;
    }
    CString TargetOf(CNamedList* pList, int n) { return pList->GetItem(n, m_status)->GetTargetName(); }
    // A local status keeps the look-up from overwriting m_status, which the test may still want to
    // check.
    bool Live(int nKind, const char* name) {
        CStatus s;
        return Doc().GetCollection(nKind)->Find(name, s) != nullptr;
    }
};

TEST_F(ListTreeTest, RenameUniformTree) {
    CStringListItem* pItem = Item("old", {"old.sch"});
    // With a single item behind all entries there is nothing to tell apart, so the item takes the
    // list's new name without a tail.
    CNamedList* pList = Tree("L", {pItem, pItem, pItem});
    pList->RenameTree(m_status, "New");
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(pList->GetName(m_status), "New");
    EXPECT_EQ(pItem->GetName(m_status), "New");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TargetOf(pList, i), "New");
    EXPECT_EQ(pItem->GetDrawingNames()[0], "New.sch"); // the extension stays
    EXPECT_TRUE(Live(24, "New.sch"));
}

TEST_F(ListTreeTest, RenameKeepsMemberTails) {
    CStringListItem* pA = Item("Xa", {"D.sch", "Shared.sym"});
    CStringListItem* pB = Item("Xb", {"Shared.sym"});
    CStringListItem* pHyphen = Item("X-12");
    CStringListItem* pDigit = Item("X7");
    // What follows the common X is kept after N: "a", "b" and "-12". X7 gets -M here, although
    // numbers are kept in the numbered case tested next. Drawings take their member's new name
    // plus their own extension, so D.sch becomes Na.sch.
    CNamedList* pList = Tree("L", {pA, pB, pHyphen, pDigit, pA});
    pList->RenameTree(m_status, "N");
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(pA->GetName(m_status), "Na");
    EXPECT_EQ(pB->GetName(m_status), "Nb");
    EXPECT_EQ(pHyphen->GetName(m_status), "N-12");
    EXPECT_EQ(pDigit->GetName(m_status), "N-M");
    // The fifth entry names the first member again and takes its new name.
    EXPECT_EQ(TargetOf(pList, 4), "Na");
    // A drawing named by two members is renamed once, by the first.
    EXPECT_TRUE(Live(24, "Na.sch"));
    EXPECT_TRUE(Live(24, "Na.sym"));
    EXPECT_FALSE(Live(24, "Nb.sym"));
    EXPECT_EQ(pB->GetDrawingNames()[0], "Na.sym"); // the second member follows the rename
}

TEST_F(ListTreeTest, RenameKeepsTheNumbersOfNumberedMembers) {
    // Parts numbered as a symbol numbers them: the fixed suffix would give them all one name.
    CStringListItem* p1 = Item("U1", {"U1.sch", "U1.alt"});
    CStringListItem* p2 = Item("U2", {"U2.sch"});
    CStringListItem* p10 = Item("U10", {"U10.sch"});
    CStringListItem* p9 = Item("9");
    // The full number is kept, so U10 gives V10, and the bare name 9 gives V9. U2 is named by
    // entries 1 and 4; both must end at V2, with the item renamed once.
    CNamedList* pList = Tree("U_0", {p1, p2, p10, p9, p2});
    pList->RenameTree(m_status, "V");
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(p1->GetName(m_status), "V1");
    EXPECT_EQ(p2->GetName(m_status), "V2");
    EXPECT_EQ(p10->GetName(m_status), "V10");
    EXPECT_EQ(p9->GetName(m_status), "V9");
    EXPECT_EQ(TargetOf(pList, 1), "V2");
    EXPECT_EQ(TargetOf(pList, 4), "V2");
    EXPECT_EQ(p1->GetDrawingNames()[1], "V1.alt");
    for (const char* name : {"V1.sch", "V1.alt", "V2.sch", "V10.sch"})
        EXPECT_TRUE(Live(24, name)) << name;
}

TEST_F(ListTreeTest, RenameToOwnNameOrTakenName) {
    CNamedList* pList = Tree("List", {Item("m")});
    List("Other");
    // A name differing only in case from the list's own succeeds without changing anything, not
    // even the spelling. The same case-ignoring comparison makes "other" collide with "Other".
    pList->RenameTree(m_status, "LIST");
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pList->GetName(m_status), "List");
    pList->RenameTree(m_status, "other");
    EXPECT_EQ(m_status.GetCode(), 0x80050c97u);
}

TEST_F(ListTreeTest, DeleteTreeDeletesMembersAndDrawingsOnce) {
    CStringListItem* pA = Item("A", {"D1", "D2"});
    CStringListItem* pB = Item("B", {"D2"});
    Doc().DeleteTitledDrawing(m_status, Doc().FindTitledDrawing("D1", m_status)); // passed over
    // A is reached through two entries and D2 through two items. Neither second visit may turn
    // into a not-found error.
    CNamedList* pList = Tree("L", {pA, pB, pA});
    Doc().DeleteNamedListTree(m_status, pList);
    ASSERT_EQ(m_status, 0);
    for (auto [kind, name] : {std::pair{31, "L"}, {6, "A"}, {6, "B"}, {24, "D2"}})
        EXPECT_FALSE(Live(kind, name)) << name;

    CNamedList* pBroken = Tree("M", {Item("C")});
    // The missing item is named after the good one, yet C must survive: the tree has to be
    // resolved completely before anything is deleted.
    pBroken->InsertEntryNamed("x", -1, "missing", m_status);
    Doc().DeleteNamedListTree(m_status, pBroken);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    EXPECT_TRUE(Live(31, "M"));
    EXPECT_TRUE(Live(6, "C"));
}

TEST_F(ListTreeTest, UnloadRefusesUnsavedTrees) {
    CNamedList* pList = Tree("L", {Item("A", {"D"})});
    // Touching reaches down to the drawings, and the touched tree is then refused by unload with
    // everything left in place. The next test unloads the same tree untouched and succeeds.
    Doc().TouchNamedListTree(m_status, pList);
    EXPECT_EQ(m_status, 0);
    EXPECT_TRUE(Doc().GetTitledDrawings()->Lookup("D")->touched);
    Doc().UnloadNamedListTree(m_status, pList);
    EXPECT_EQ(m_status.GetCode(), 0x80050f07u);
    EXPECT_NE(Doc().FindStringListItem("A", m_status), nullptr);
}

TEST_F(ListTreeTest, UnloadNeverStoredTree) {
    CNamedList* pList = Tree("L", {Item("A", {"D"})});
    Doc().UnloadNamedListTree(m_status, pList);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(Doc().GetNamedLists()->Lookup("L"), nullptr);
    EXPECT_EQ(Doc().FindTitledDrawing("D", m_status), nullptr);
}

TEST_F(ListTreeTest, CopyTreeFreshAndNamed) {
    CStringListItem* pA = Item("A", {"D"});
    CNamedList* pList = Tree("L", {pA, Item("B", {"D"}), pA});
    // An empty name asks for a generated one. In the same document the old names are taken, so the
    // copies get _0, and the item used by entries 0 and 2 is copied once.
    auto* pFresh = static_cast<CNamedList*>(Doc().CopyNamedListTree(pList, "", m_status));
    ASSERT_NE(pFresh, nullptr) << std::hex << m_status.GetCode();
    EXPECT_EQ(pFresh->GetName(m_status), "L_0");
    EXPECT_EQ(TargetOf(pFresh, 0), "A_0");
    EXPECT_EQ(TargetOf(pFresh, 1), "B_0");
    EXPECT_EQ(TargetOf(pFresh, 2), "A_0");
    auto* pCopyA = static_cast<CStringListItem*>(Doc().FindStringListItem("A_0", m_status));
    auto* pCopyB = static_cast<CStringListItem*>(Doc().FindStringListItem("B_0", m_status));
    ASSERT_NE(pCopyA, nullptr);
    EXPECT_EQ(pCopyA->GetDrawingNames()[0], "D_0");
    EXPECT_EQ(pCopyB->GetDrawingNames()[0], "D_0"); // one copy of a shared drawing

    // Into another document under a given name: free names are kept.
    CModelDocument target(&m_engine, "mem:target");
    // B is occupied in the target beforehand, so it alone must become B_0 while A and D keep their
    // names.
    CString taken("B");
    target.CreateStringListItem(m_status, taken);
    auto* pNamed = static_cast<CNamedList*>(target.CopyNamedListTree(pList, "Copy", m_status));
    ASSERT_NE(pNamed, nullptr) << std::hex << m_status.GetCode();
    EXPECT_EQ(TargetOf(pNamed, 0), "A");
    EXPECT_EQ(TargetOf(pNamed, 1), "B_0");
    EXPECT_NE(target.FindTitledDrawing("D", m_status), nullptr);
}

// The definition's drawings take the copy's content in place: what an instance holds (the list,
// its entries and drawings) stays the same objects and shows the edit. A copy of another shape,
// or one whose drawings cannot be copied, changes nothing.
TEST_F(ListTreeTest, ReplaceListContentsKeepsTheDefinitionsObjects) {
    CStringListItem* pA = Item("A", {"A.sch", "S.sym"});
    CNamedList* pDefinition = Tree("Def", {pA, Item("B", {"S.sym"}), pA});
    // The lambda returns a reference into the live drawing, so it serves for writing and for
    // checking. The name must exist, as the result is not tested for null.
    auto payload = [&](const char* name) -> CString& {
        return static_cast<CTestObject*>(Doc().FindTitledDrawing(name, m_status))->m_payload;
    };
    payload("A.sch") = "old";
    payload("S.sym") = "old";
    CModelObject* pDrawingBefore = Doc().FindTitledDrawing("A.sch", m_status);
    CListEntry* pEntryBefore = pDefinition->GetItem(1, m_status);

    auto* pCopy = static_cast<CNamedList*>(Doc().CopyNamedListTree(pDefinition, "", m_status));
    ASSERT_NE(pCopy, nullptr);
    // The suffix goes before the extension: A.sch was copied as A_0.sch.
    payload("A_0.sch") = "new A";
    payload("S_0.sym") = "new S";

    // Another shape (one entry fewer, no list), or drawings that fail to copy.
    auto* pShort = static_cast<CNamedList*>(Doc().CopyNamedListTree(pCopy, "", m_status));
    ASSERT_NE(pShort, nullptr);
    // Dropping the third entry leaves two against the definition's three, which is enough to be
    // refused.
    pShort->RemoveAt(m_status, 2);
    Doc().ReplaceListContents(m_status, pDefinition, pShort, 1);
    EXPECT_EQ(m_status.GetCode(), 0x80050caeu);
    Doc().ReplaceListContents(m_status, pDefinition, pA, 1);
    EXPECT_LT(m_status, 0);
    // The switch is static and affects all test objects, so it is reset right after the call; the
    // successful replacement below needs copying to work.
    CTestObject::s_bFailCopies = true;
    Doc().ReplaceListContents(m_status, pDefinition, pCopy, 1);
    CTestObject::s_bFailCopies = false;
    EXPECT_LT(m_status, 0);
    EXPECT_EQ(payload("A.sch"), "old");
    EXPECT_EQ(payload("S.sym"), "old");

    Doc().ReplaceListContents(m_status, pDefinition, pCopy, 1);
    ASSERT_EQ(m_status, 0) << std::hex << m_status.GetCode();
    EXPECT_EQ(payload("A.sch"), "new A");
    EXPECT_EQ(payload("S.sym"), "new S"); // shared by both members
    // Comparing with the pointers taken at the start shows that content was copied into the
    // existing objects, which keep their names too.
    EXPECT_EQ(Doc().FindTitledDrawing("A.sch", m_status), pDrawingBefore);
    EXPECT_EQ(pDefinition->GetItem(1, m_status), pEntryBefore);
    EXPECT_EQ(pDefinition->GetName(m_status), "Def");
    EXPECT_EQ(TargetOf(pDefinition, 0), "A");
    EXPECT_EQ(TargetOf(pDefinition, 1), "B");
}

} // namespace
