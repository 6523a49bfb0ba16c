/*
 * Checks how a document keeps its elements, names, fonts and settings. Elements made by name get
 * an entry in a collection with the flags changed, touched, stored and deleted, and the tests
 * follow that entry through creation, renaming, copying, unloading and deletion. A deleted entry
 * stays as a tombstone that a later name can take over. A document-wide modified flag runs beside
 * the entry flags and is looked at first when asking for unsaved changes. The fixture gives each
 * test a fresh document and compares the number of live test objects after destroying it.
 */
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestElementKinds();
        // Taken before the document exists, so the comparison in TearDown covers whatever the test
        // creates through it.
        m_nLiveBefore = CTestObject::s_nLive;
        m_pDocument = std::make_unique<CModelDocument>(&m_engine, "mem:test");
    }
    void TearDown() override {
        // The document must be gone before the count is compared, as it deletes its elements on
        // destruction.
        m_pDocument.reset();
        EXPECT_EQ(CTestObject::s_nLive, m_nLiveBefore); // the document deleted what it owned
        CTestObject::s_bFailCopies = false;
    }
    // A kind-8 item keeps its first text as its name, so it gets the name there too.
    CTestObject* Create(int nKind, const char* name) {
        CString n(name);
        return static_cast<CTestObject*>(m_pDocument->CreateElement(m_status, nKind, n, name));
    }
    // Returns the entry itself, so tests can set flags by hand to stand for states such as
    // "already stored". The lookup goes by exact letter case, although duplicate checks ignore
    // case, and it also returns tombstones.
    CNameRegistryEntry* Entry(int nKind, const char* name) {
        return m_pDocument->GetCollection(nKind)->Lookup(name);
    }

    // Declared before the document, which is built with a pointer to it, so the engine is
    // destroyed last.
    CModelEngine m_engine;
    std::unique_ptr<CModelDocument> m_pDocument;
    CStatus m_status;
    int m_nLiveBefore = 0;
};

LOGFONT Font(const char* face, LONG height = 10) {
    LOGFONT lf = DefaultLogFont();
    // The array is zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
    // stays terminated however long it is.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = height;
    return lf;
}

TEST_F(DocumentTest, NewDocument) {
    CModelDocument& d = *m_pDocument;
    EXPECT_EQ(d.Kind(), 5);
    EXPECT_EQ(d.GetFontCount(), 1);
    EXPECT_EQ(d.GetFont(0)->lfWeight, 400);
    EXPECT_EQ(d.GetFont(0)->lfHeight, 8);
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(d.GetTextSlot(slot, m_status), "");
    for (int slot = 0; slot < 17; ++slot)
        EXPECT_EQ(d.GetFontSlot(slot), 0);
    // One atom exists from the start, so the first name a test interns gets number 1.
    EXPECT_EQ(d.GetAtomCount(), 1);
    EXPECT_FALSE(d.IsModified());
    EXPECT_FALSE(d.HasUnsavedChanges(m_status));
    EXPECT_TRUE(d.TakesUserProperties());
    EXPECT_EQ(d.GetDocument(m_status), &d);
    CAltFormatDocument alt(&m_engine, "mem:alt");
    EXPECT_EQ(alt.Kind(), 4);
    // General switch (B) 0, kind-13 switch (A) 1.
    EXPECT_FALSE(alt.GetOptionB());
    EXPECT_TRUE(alt.GetOptionA());
}

TEST_F(DocumentTest, FontTable) {
    CModelDocument& d = *m_pDocument;
    // A font without a face name stands for the default: the answer is entry 0 and the table does
    // not grow.
    EXPECT_EQ(d.AddFont(Font("")), 0);
    EXPECT_EQ(d.GetFontCount(), 1);
    EXPECT_EQ(d.AddFont(DefaultLogFont()), 1); // entry 0 is never matched
    const int16_t n = d.AddFont(Font("Mono"));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(d.AddFont(Font("Mono")), 2);
    EXPECT_EQ(d.AddFont(Font("mono")), 3); // face names compare with case
    // The height takes part in the comparison, so the same face at 11 instead of 10 is a different
    // font. The search adds nothing and answers -1.
    EXPECT_EQ(d.FindFont(Font("Mono", 11)), -1);
    // Indexes outside the table fall back to entry 0 instead of giving null, so a bad index still
    // yields a usable font.
    for (int i : {-1, 0, d.GetFontCount()})
        EXPECT_EQ(d.GetFont(i), d.GetFont(0));
    EXPECT_STREQ(d.GetFont(2)->lfFaceName, "Mono");
    // Stored font indexes have 14 bits: the table stops at 16384 entries.
    for (int i = d.GetFontCount(); i < 16384; ++i)
        ASSERT_EQ(d.AddFont(Font("F", i)), i);
    EXPECT_EQ(d.AddFont(Font("F", 99999)), -1);
    // The full table's -1 must not end up in the slot: the call fails and the slot keeps its old
    // index.
    d.SetFontSlot(m_status, 3, Font("F", 99999));
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(d.GetFontSlot(3), 0);
}

TEST_F(DocumentTest, NameAtoms) {
    CModelDocument& d = *m_pDocument;
    const CString* pA = d.InternName("Net", m_status);
    EXPECT_EQ(d.InternName("Net", m_status), pA);
    // Atoms are told apart by letter case, unlike the names in the collections. "Net" is number 1
    // and "NET" number 2.
    EXPECT_NE(d.InternName("NET", m_status), pA);
    EXPECT_EQ(d.FindNameAtom("Net", m_status), 1);
    EXPECT_EQ(d.GetAtomName(1, m_status), pA);
    EXPECT_EQ(d.FindNameAtom("net", m_status), -1);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
    // Numbers 0 to 2 are in use here, so 3 is the first one past the end.
    EXPECT_EQ(d.GetAtomName(3, m_status), nullptr);
    EXPECT_EQ(d.GetAtomName(-1, m_status), nullptr);
}

TEST_F(DocumentTest, ManyNameAtomsKeepTheirNumbersAsTheIndexGrows) {
    CModelDocument& d = *m_pDocument;
    const int nFirst = d.GetAtomCount();
    std::vector<const CString*> atoms;
    for (int i = 0; i < 20000; ++i)
        atoms.push_back(d.InternName(("R" + std::to_string(i)).c_str(), m_status));
    EXPECT_EQ(d.GetAtomCount(), nFirst + 20000);
    // Samples the first, the last and some names between. Both the numbers and the pointers must
    // have stayed the same while the table grew, since callers hold on to the pointers.
    for (int i : {0, 1, 151, 4999, 19999}) {
        const std::string name = "R" + std::to_string(i);
        EXPECT_EQ(d.InternName(name.c_str(), m_status), atoms[i]) << name;
        EXPECT_EQ(d.FindNameAtom(name.c_str(), m_status), nFirst + i) << name;
        EXPECT_EQ(d.GetAtomName(nFirst + i, m_status), atoms[i]) << name;
    }
    // Interning known names again must not have added atoms.
    EXPECT_EQ(d.GetAtomCount(), nFirst + 20000);
}

TEST_F(DocumentTest, CreationNamesAndDuplicates) {
    struct Case {
        int kind;
        DWORD duplicate;
    };
    // Pairs a kind with the status it gives for a duplicate name; several kinds share a code.
    const Case cases[] = {{24, 0x80050caf}, {6, 0x80050c96},  {31, 0x80050c97}, {9, 0x80050c98},
                          {8, 0x80050c98},  {36, 0x80050c99}, {33, 0x80050c9a}, {76, 0x80050c9a},
                          {64, 0x80050c9b}, {2, 0x80050c9b}};
    for (const Case& c : cases) {
        CString name;
        // The kind number is part of the name, so kinds that might share a collection do not clash
        // here.
        name.Format("Elem%d", c.kind);
        CModelObject* p = Create(c.kind, name);
        ASSERT_NE(p, nullptr) << c.kind;
        EXPECT_EQ(m_status, 0);
        CNameRegistryEntry* pEntry = m_pDocument->GetCollection(c.kind)->Lookup(name);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->object, p);
        EXPECT_EQ(pEntry->changed, 1);
        // A new element is changed and nothing else; the sum is zero only while none of the three
        // flags is set.
        EXPECT_EQ(pEntry->touched + pEntry->stored + pEntry->deleted, 0);
        // "Elem24" becomes "ELEM24", which must still be refused, with the code that belongs to
        // the kind.
        name.MakeUpper();
        EXPECT_EQ(Create(c.kind, name), nullptr) << c.kind;
        EXPECT_EQ(m_status.GetCode(), c.duplicate) << c.kind;
    }
    EXPECT_TRUE(m_pDocument->IsModified());

    // Kind 6 takes names of up to 31 characters. The limit is not general: a kind 24 name of 40
    // characters is accepted below.
    const CString n31(static_cast<char>('n'), 31), n32(static_cast<char>('n'), 32);
    EXPECT_NE(Create(6, n31), nullptr);
    EXPECT_EQ(Create(6, n32), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_NAME_TOO_LONG);
    EXPECT_NE(Create(24, CString(static_cast<char>('t'), 40)), nullptr);
    EXPECT_NE(Create(2, ""), nullptr); // a graphic container may have no name
    // Kind 20 is not among the kinds the document creates by name.
    EXPECT_EQ(Create(20, "wire"), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_KIND_NOT_HANDLED);
}

TEST_F(DocumentTest, GeneratedContainerNames) {
    CString name;
    // An empty name asks the document to choose one, which it writes back into the argument.
    CModelObject* p1 = m_pDocument->CreateItemContainer(m_status, name);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(name, "SHEET1");
    // Without this the second call would ask for "SHEET1", which is taken, instead of a generated
    // name.
    name.Empty();
    m_pDocument->CreateItemContainer(m_status, name);
    EXPECT_EQ(name, "SHEET2");
    // The pattern is lower case but the result is upper case, and the number goes past the two
    // sheets that exist. Nothing is created by asking.
    EXPECT_EQ(m_pDocument->MakeUniqueContainerName("sheet%d"), "SHEET3");
    EXPECT_EQ(m_pDocument->MakeGeneratedName(), "N1");
    // This counter advances with each call, although no element has taken "N1".
    EXPECT_EQ(m_pDocument->MakeGeneratedName(), "N2");
}

TEST_F(DocumentTest, RenameElement) {
    CTestObject* pU1 = Create(24, "u1");
    CTestObject* pU2 = Create(24, "U2");
    Entry(24, "u1")->stored = 1;
    m_pDocument->SetModifiedFlag(FALSE);
    // Renaming to the same name succeeds and still marks the document as modified.
    m_pDocument->RenameElement(m_status, pU1, "u1");
    EXPECT_EQ(m_status, 0);
    EXPECT_TRUE(m_pDocument->IsModified());
    // "u2" clashes with "U2" because case is ignored. A refused rename must leave the element's
    // name as it was.
    m_pDocument->RenameElement(m_status, pU1, "u2");
    EXPECT_EQ(m_status.GetCode(), 0x80050cafu);
    EXPECT_EQ(pU1->m_name, "u1");

    // Only the letter case changes: the element's own entry is no duplicate.
    m_pDocument->RenameElement(m_status, pU1, "U1");
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(pU1->m_name, "U1");
    // The entry moved to the new spelling and left no tombstone, as the name is still the same one
    // apart from case.
    EXPECT_EQ(Entry(24, "u1"), nullptr);
    ASSERT_NE(Entry(24, "U1"), nullptr);
    EXPECT_EQ(Entry(24, "U1")->object, pU1);
    EXPECT_EQ(Entry(24, "U1")->stored, 1);

    // A real rename leaves a deleted tombstone and carries the stored flag over.
    m_pDocument->RenameElement(m_status, pU1, "R1");
    EXPECT_EQ(m_status, 0);
    CNameRegistryEntry* pOld = Entry(24, "U1");
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->deleted, 1);
    EXPECT_EQ(pOld->object, nullptr);
    CNameRegistryEntry* pNew = Entry(24, "R1");
    EXPECT_EQ(pNew->stored, 1);
    EXPECT_EQ(pNew->touched, 1);
    EXPECT_EQ(pNew->changed, 1);
    EXPECT_EQ(pU1->m_secondName, "u1"); // the first name it was given

    // Renaming onto the tombstone reuses it; in other letter case as well.
    m_pDocument->RenameElement(m_status, pU2, "U1");
    EXPECT_EQ(m_status, 0);
    // The tombstone's entry is used again, not replaced by a second one, so the old pointer stays
    // valid and now leads to the other element.
    EXPECT_EQ(Entry(24, "U1"), pOld);
    EXPECT_EQ(pOld->object, pU2);
    // Sets up a tombstone spelled "r2" for an element about to be named "R2". The entry must take
    // the new spelling, so that afterwards "R2" is found and "r2" is not.
    m_pDocument->RenameElement(m_status, pU1, "r2");
    m_pDocument->DeleteTitledDrawing(m_status, pU1); // leaves the tombstone "r2"
    m_pDocument->RenameElement(m_status, pU2, "R2");
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(Entry(24, "R2")->object, pU2);
    EXPECT_EQ(Entry(24, "r2"), nullptr);

    // Kind 20 has no collection and therefore no entry to move; the rename still succeeds and
    // marks the document as modified.
    CTestObject loose(20, TRUE, m_pDocument.get(), "w");
    m_pDocument->SetModifiedFlag(FALSE);
    m_pDocument->RenameElement(m_status, &loose, "x");
    EXPECT_EQ(m_status, 0);
    EXPECT_TRUE(m_pDocument->IsModified());
}

TEST_F(DocumentTest, RenamedNamedListTakesItsMembers) {
    CTestObject* pList = Create(31, "L");
    CTestObject* pOther = Create(31, "M");
    m_pDocument->AddNamedString(m_status, pList, "a");
    m_pDocument->AddNamedString(m_status, pList, "b");
    m_pDocument->AddNamedString(m_status, pOther, "c");
    // Member strings record their owner by name, so the rename has to rewrite the owner of "a" and
    // "b" and leave the members of "M" alone.
    m_pDocument->RenameElement(m_status, pList, "K");
    EXPECT_EQ(*m_pDocument->FindMemberOwner("a"), "K");
    EXPECT_EQ(*m_pDocument->FindMemberOwner("b"), "K");
    EXPECT_EQ(*m_pDocument->FindMemberOwner("c"), "M");
}

TEST_F(DocumentTest, CreateOverDeletedEntries) {
    CTestObject* p = Create(6, "Item");
    m_pDocument->DeleteStringListItem(m_status, p);
    // Deleting removes the element but keeps its entry, marked deleted and changed, so that the
    // deletion is still pending.
    CNameRegistryEntry* pTomb = Entry(6, "Item");
    ASSERT_NE(pTomb, nullptr);
    EXPECT_EQ(pTomb->deleted, 1);
    EXPECT_EQ(pTomb->changed, 1);
    EXPECT_EQ(pTomb->object, nullptr);
    EXPECT_NE(Create(6, "Item"), nullptr);
    // Creating the same name again revives the entry instead of adding another one.
    EXPECT_EQ(Entry(6, "Item"), pTomb);
    // A deleted entry in other letter case is taken over before the element is built, so nothing
    // is refused, lost or leaked.
    m_pDocument->DeleteStringListItem(m_status, Entry(6, "Item")->object);
    CTestObject* pNew = Create(6, "ITEM");
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(Entry(6, "ITEM"), pTomb);
    EXPECT_EQ(pTomb->object, pNew);
}

TEST_F(DocumentTest, TouchUnloadAndDelete) {
    CTestObject* pA = Create(31, "A");
    m_pDocument->TouchNamedList(m_status, pA);
    EXPECT_EQ(Entry(31, "A")->touched, 1);
    // A touched list is refused and stays in memory, so unloading cannot lose its edits.
    m_pDocument->UnloadNamedList(m_status, pA);
    EXPECT_EQ(m_status.GetCode(), WD_E_UNSAVED_CHANGES);
    EXPECT_EQ(Entry(31, "A")->object, pA);

    CTestObject* pB = Create(31, "B");
    m_pDocument->AddNamedString(m_status, pB, "b1");
    m_pDocument->UnloadNamedList(m_status, pB); // never stored: the entry goes
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(Entry(31, "B"), nullptr);
    // The members go with the list. With neither entry nor members left, the name "B" can be
    // created again.
    EXPECT_EQ(m_pDocument->FindMemberOwner("b1"), nullptr);
    EXPECT_NE(Create(31, "B"), nullptr);

    CTestObject* pC = Create(24, "C");
    // Set by hand, as no storage is involved: the entry now stands for an element that could be
    // loaded again.
    Entry(24, "C")->stored = 1;
    m_pDocument->UnloadTitledDrawing(m_status, pC); // stored: known by its entry
    ASSERT_NE(Entry(24, "C"), nullptr);
    EXPECT_EQ(Entry(24, "C")->object, nullptr);
    EXPECT_EQ(Entry(24, "C")->changed, 0);

    CTestObject* pD = Create(31, "D");
    m_pDocument->AddNamedString(m_status, pD, "d1");
    m_pDocument->DeleteNamedList(m_status, pD);
    // Deleting drops the member names at once, while the list's own entry stays as a tombstone.
    EXPECT_EQ(m_pDocument->FindMemberOwner("d1"), nullptr);
    EXPECT_EQ(Entry(31, "D")->deleted, 1);
}

TEST_F(DocumentTest, MemberNames) {
    CTestObject* pList = Create(31, "Bus");
    m_pDocument->AddNamedString(m_status, pList, "D0");
    EXPECT_EQ(m_status, 0);
    // Cleared by hand to show that the next call sets it again even though it fails.
    Entry(31, "Bus")->changed = 0;
    m_pDocument->AddNamedString(m_status, pList, "D0");
    EXPECT_EQ(m_status.GetCode(), 0x80050c97u);
    EXPECT_EQ(Entry(31, "Bus")->changed, 1);
    Entry(31, "Bus")->changed = 0;
    m_pDocument->SetModifiedFlag(FALSE);
    // A failed removal behaves like a failed addition: it reports the error and still marks both
    // the list and the document.
    m_pDocument->RemoveNamedString(m_status, pList, "D9");
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(Entry(31, "Bus")->changed, 1);
    EXPECT_TRUE(m_pDocument->IsModified());
    EXPECT_TRUE(m_pDocument->NameInUse("D0", m_status));
    // The list is called "Bus"; names of elements are compared without regard to case.
    EXPECT_TRUE(m_pDocument->NameInUse("bus", m_status));
    EXPECT_FALSE(m_pDocument->NameInUse("d0", m_status)); // member names are exact
}

TEST_F(DocumentTest, UniqueNames) {
    CNameRegistry* pRegistry = m_pDocument->GetTitledDrawings();
    Create(24, "sym_0.sch");
    Create(24, "net_7");
    Create(24, "a_b_0");
    // The number goes before the extension: "sym_0.sch" is taken, so the next one is "sym_1.sch".
    EXPECT_EQ(m_pDocument->MakeUniqueName("sym.sch", pRegistry), "sym_1.sch");
    EXPECT_EQ(m_pDocument->MakeUniqueName("SYM_0.sch", pRegistry), "SYM_1.sch");
    // A number at the end is counted up rather than given a second suffix. In "a_b" the last part
    // is no number, so a new suffix is added, and "a_b_0" is already taken.
    EXPECT_EQ(m_pDocument->MakeUniqueName("net_7", pRegistry), "net_8");
    EXPECT_EQ(m_pDocument->MakeUniqueName("a_b", pRegistry), "a_b_1");
    EXPECT_EQ(m_pDocument->MakeUniqueName("_5", pRegistry), "_5_0"); // an underscore at 0 is text
    EXPECT_EQ(m_pDocument->MakeUniqueName("x_-2", pRegistry), "");
    // The number does not fit a 32-bit integer. As with the negative one above, the answer is an
    // empty name, which callers have to check for.
    EXPECT_EQ(m_pDocument->MakeUniqueName("x_99999999999", pRegistry), "");
}

TEST_F(DocumentTest, Copies) {
    CTestObject* pList = Create(31, "L");
    pList->m_payload = "content";
    pList->AddUserProperty("Owner", "me", m_status);
    // An empty name lets the document derive one from the source, here "L_0".
    auto* pCopy = static_cast<CTestObject*>(m_pDocument->CopyNamedList(m_status, pList, ""));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_name, "L_0");
    EXPECT_EQ(pCopy->m_payload, "content");
    EXPECT_EQ(pCopy->GetUserPropertyText("Owner", m_status), "me");

    // The source is a kind 31 list. A copy call for another kind of element must refuse it instead
    // of copying across kinds.
    EXPECT_EQ(m_pDocument->CopyGraphicContainer(m_status, pList, "G"), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(m_pDocument->CopyDrawing(pList, "D", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_GENERAL);
    CTestObject* pDrawing = Create(75, "D75");
    CModelObject* pDrawingCopy = m_pDocument->CopyDrawing(pDrawing, "D75b", m_status);
    ASSERT_NE(pDrawingCopy, nullptr);
    EXPECT_EQ(pDrawingCopy->Kind(), 75);

    // The element's name comes from the first text, not from the name argument, so "I8" is not
    // what the copy below starts from.
    CTestObject* pItem =
        static_cast<CTestObject*>(m_pDocument->CreateKind8Item(m_status, "I8", "first", "second"));
    EXPECT_EQ(pItem->m_name, "first");
    auto* pItemCopy = static_cast<CTestObject*>(m_pDocument->CopyItemContainer(m_status, pItem, "I8b"));
    ASSERT_NE(pItemCopy, nullptr);
    EXPECT_EQ(pItemCopy->m_secondText, "second");

    // A failed container copy leaves nothing behind; other copies stay in their collection.
    CString name;
    CModelObject* pSheet = m_pDocument->CreateItemContainer(m_status, name);
    CTestObject::s_bFailCopies = true;
    EXPECT_EQ(m_pDocument->CopyItemContainer(m_status, pSheet, "S2"), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_GENERAL);
    EXPECT_EQ(Entry(9, "S2"), nullptr);
    EXPECT_EQ(m_pDocument->CopyNamedList(m_status, pList, "L2"), nullptr);
    ASSERT_NE(Entry(31, "L2"), nullptr);
}

TEST_F(DocumentTest, ChangeState) {
    CTestObject* pList = Create(31, "L");
    EXPECT_TRUE(m_pDocument->IsPending(pList, m_status));
    EXPECT_FALSE(m_pDocument->IsStored(pList, m_status));
    CTestObject loose(20, TRUE, m_pDocument.get(), "w");
    EXPECT_FALSE(m_pDocument->IsStored(&loose, m_status));
    // IsStored reports a kind without a collection as an error, whereas IsPending just answers no
    // with a clear status.
    EXPECT_EQ(m_status.GetCode(), WD_E_KIND_NOT_HANDLED);
    EXPECT_FALSE(m_pDocument->IsPending(&loose, m_status));
    EXPECT_EQ(m_status, 0);
    EXPECT_TRUE(m_pDocument->HasUnsavedChanges(m_status));
    m_pDocument->SetModifiedFlag(FALSE);
    EXPECT_FALSE(m_pDocument->HasUnsavedChanges(m_status)); // whatever the entries say

    m_pDocument->MarkElementModified(m_status, pList);
    EXPECT_EQ(Entry(31, "L")->touched, 1);
    EXPECT_NE(m_pDocument->GetNamedListCreated(pList, m_status).GetTime(), 0);
    EXPECT_EQ(m_status, 0);
    // Its kind has a collection but its name has no entry there, so this gives a different error
    // than the loose object above.
    CTestObject unnamed(31, TRUE, m_pDocument.get(), "nothing");
    m_pDocument->GetNamedListModified(&unnamed, m_status);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(DocumentTest, UnsavedChangesLookPastUnloadedContainers) {
    CString name = "A";
    m_pDocument->CreateItemContainer(m_status, name);
    name = "B";
    auto* pB = static_cast<CTestObject*>(m_pDocument->CreateItemContainer(m_status, name));
    Entry(9, "A")->changed = 1;
    // Deleted by hand to leave an entry without an object; the pointer has to be cleared too, or
    // the document would delete the object again.
    delete Entry(9, "A")->object; // not in memory, pending
    Entry(9, "A")->object = nullptr;
    // With A not in memory, the search has to go on to B, whose own pending items decide the
    // answer.
    pB->m_bPendingItems = TRUE;
    EXPECT_TRUE(m_pDocument->HasUnsavedChanges(m_status));
    pB->m_bPendingItems = FALSE;
    // A's entry is still marked as changed, but without a loaded object it does not count as
    // unsaved.
    EXPECT_FALSE(m_pDocument->HasUnsavedChanges(m_status));
    // A deleted entry counts by itself, even though B has no pending items.
    Entry(9, "B")->deleted = 1;
    EXPECT_TRUE(m_pDocument->HasUnsavedChanges(m_status));
}

TEST_F(DocumentTest, Settings) {
    CModelDocument& d = *m_pDocument;
    d.SetTextSlot(m_status, 3, "Title");
    EXPECT_EQ(d.GetTextSlot(3, m_status), "Title");
    // Setting a text slot leaves the modified flag alone, unlike the font slots and the two
    // options below.
    EXPECT_FALSE(d.IsModified());
    // The empty face resolves to font 0, the value the slot already had, and the document still
    // counts as modified.
    d.SetFontSlot(m_status, 16, Font(""));
    EXPECT_EQ(d.GetFontSlot(16), 0);
    EXPECT_TRUE(d.IsModified());
    d.SetFontSlot(m_status, 1, Font("Mono"));
    d.SetFontSlot(m_status, 2, Font("Mono"));
    // Both slots use the same font, so the table grows by one entry and both hold index 1.
    EXPECT_EQ(d.GetFontCount(), 2);
    EXPECT_EQ(d.GetFontSlot(1), 1);
    EXPECT_EQ(d.GetFontSlot(2), 1);
    d.SetModifiedFlag(FALSE);
    d.SetOptionA(m_status, TRUE);
    EXPECT_TRUE(d.IsModified() && d.GetOptionA());
    d.SetModifiedFlag(FALSE);
    d.SetOptionB(m_status, TRUE);
    EXPECT_TRUE(d.IsModified() && d.GetOptionB());
    // Slot numbers outside their range are refused instead of written past the slots.
    for (int slot : {0, 9, -1}) {
        d.SetTextSlot(m_status, slot, "x");
        EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND) << slot;
        d.GetTextSlot(slot, m_status);
        EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND) << slot;
    }
    // Font slots run from 0 to 16 and text slots from 1 to 8, so slot 0 is valid here but refused
    // above.
    for (int slot : {17, -1}) {
        d.SetFontSlot(m_status, slot, Font("Mono"));
        EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND) << slot;
    }
}

} // namespace

namespace {

TEST_F(DocumentTest, FindNeverLoads) {
    CTestObject* pT = Create(24, "Sym");
    EXPECT_EQ(m_pDocument->FindTitledDrawing("SYM", m_status), pT);
    // Adds an entry as if it had been read from storage, without an element in memory. Finding it
    // must fail instead of triggering a load.
    m_pDocument->GetStringListItems()->AddFromStorage("Stored", {}, {}, m_status);
    EXPECT_EQ(m_pDocument->FindStringListItem("Stored", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
    // This document's engine has no storage to load from.
    EXPECT_EQ(m_pDocument->LoadElement(6, "Stored", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_AVAILABLE);
    // No entry has this name, so the answer is "not found" even though storage is missing as well:
    // the name is checked first.
    EXPECT_EQ(m_pDocument->LoadNamedList("none", m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(m_pDocument->Open().GetCode(), WD_E_NOT_AVAILABLE);
}

} // namespace
