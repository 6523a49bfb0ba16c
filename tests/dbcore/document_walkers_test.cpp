#include "dbcore/document/document_storage.h"
#include "dbcore/document/document_walkers.h"
#include "dbcore/document/item_directory.h"
#include "list_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Elements that exist only in the design file load as the real class of their kind.
class CLoadingStorage : public CDocumentStorage {
public:
    CStatus Open(CModelDocument&) override { return CStatus(); }
    CStatus Save(CModelDocument&) override { return CStatus(); }
    CStatus SaveAs(CModelDocument&, LPCSTR) override { return CStatus(); }
    CModelObject* LoadElement(CModelDocument& document, int nKind, LPCSTR lpszName,
                              CStatus& status) override {
        status.Clear();
        m_loaded.push_back(lpszName);
        if (nKind == WD_KIND_NAMED_LIST)
            return new CNamedList(&document, lpszName);
        return new CTestObject(nKind, TRUE, &document, lpszName);
    }
    std::vector<std::string> m_loaded;
};

class WalkerTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        m_engine.SetStorage(&m_storage);
    }
    void Stored(int nKind, const char* name) {
        FILETIME ft{};
        Doc().GetCollection(nKind)->AddFromStorage(name, ft, ft, m_status);
    }
    std::vector<std::string> Walk(CDbIterator& iter) {
        std::vector<std::string> names;
        while (CModelObject* p = iter.Next(m_status))
            names.push_back(p->GetName(m_status).GetString());
        return names;
    }
    static std::set<std::string> Set(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

    CLoadingStorage m_storage;
};

TEST_F(WalkerTest, EmptyCollectionsEndAtOnce) {
    CNamedListIter lists(&Doc());
    EXPECT_EQ(lists.Next(m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);
    CTitledDrawingIter drawings(&Doc());
    EXPECT_EQ(drawings.GetIteratorKind(), 4);
    EXPECT_EQ(drawings.Next(m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);
    CMixedElementIter copies(&Doc(), 0);
    EXPECT_EQ(copies.Next(m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);
}

TEST_F(WalkerTest, NamedListsLoadWhenReachedDeletedNeverSeen) {
    List("A");
    Stored(31, "B");
    Doc().DeleteNamedList(m_status, List("C"));
    CNamedListIter lists(&Doc());
    EXPECT_EQ(lists.GetIteratorKind(), 6);
    EXPECT_EQ(Set(Walk(lists)), (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(m_storage.m_loaded, std::vector<std::string>{"B"});
    EXPECT_NE(Doc().GetNamedLists()->Lookup("B")->object, nullptr); // the load stays
}

TEST_F(WalkerTest, TitledDrawingWalkPassesOverUnloadedDrawings) {
    // Stored drawings that no list brings in stay out of memory; the walk goes on past them.
    const char* names[] = {"d1", "d2", "d3", "d4", "d5", "d6"};
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0)
            Drawing(names[i]);
        else
            Stored(24, names[i]);
    }
    Stored(31, "L");
    // The case matters only when an unloaded drawing comes before a loaded one in map order.
    bool bUnloadedFirst = false;
    bool bLoadedAfter = false;
    POSITION pos = Doc().GetTitledDrawings()->GetStartPosition();
    while (CNameRegistryEntry* pEntry = Doc().GetTitledDrawings()->IterNext(pos, m_status)) {
        bUnloadedFirst = bUnloadedFirst || pEntry->object == nullptr;
        bLoadedAfter = bLoadedAfter || (bUnloadedFirst && pEntry->object != nullptr);
    }
    ASSERT_TRUE(bLoadedAfter);
    CTitledDrawingIter drawings(&Doc());
    EXPECT_EQ(m_storage.m_loaded, std::vector<std::string>{"L"}); // every list first
    EXPECT_EQ(Set(Walk(drawings)), (std::set<std::string>{"d1", "d3", "d5"}));
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);
}

TEST_F(WalkerTest, StringListItemWalkStopsAtAnUnloadedItem) {
    Stored(6, "S");
    CStringListItemIter items(&Doc());
    EXPECT_EQ(items.Next(m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
}

TEST_F(WalkerTest, TypedWalks) {
    CString n8("i8");
    CString n9("s9");
    Doc().CreateKind8Item(m_status, "i8", "i8", "");
    Doc().CreateItemContainer(m_status, n9);
    CItemContainerIter only8(&Doc(), 5);
    EXPECT_EQ(Walk(only8), std::vector<std::string>{"i8"});
    CItemContainerIter only9(&Doc(), 6);
    EXPECT_EQ(Walk(only9), std::vector<std::string>{"s9"});
    CItemContainerIter all(&Doc(), 0);
    EXPECT_EQ(Walk(all).size(), 2u);

    for (int nKind : {33, 34, 35, 75})
        Doc().CreateDrawing(m_status, nKind, CString("k") + CString(std::to_string(nKind).c_str()));
    CDrawingCollectionIter kind34(&Doc(), 8);
    EXPECT_EQ(Walk(kind34), std::vector<std::string>{"k34"});
    CDrawingCollectionIter every(&Doc(), 0);
    EXPECT_EQ(Walk(every).size(), 4u);
    CDrawingCollectionIter none(&Doc(), 3);
    EXPECT_TRUE(Walk(none).empty());
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);
}

TEST_F(WalkerTest, PendingElements) {
    Drawing("new");
    CModelObject* pTouched = Drawing("touched");
    Doc().TouchTitledDrawing(m_status, pTouched); // changed titled drawings are not listed
    Item("S");
    Stored(31, "stored");
    CPendingElementIter pending(&Doc());
    EXPECT_EQ(Set(Walk(pending)), (std::set<std::string>{"new", "S"}));
    EXPECT_TRUE(m_storage.m_loaded.empty());
}

TEST_F(WalkerTest, CachedCopiesByType) {
    CItemDirectory* pItems = Doc().GetCopyCache(6);
    pItems->Add(m_status, "P", "/a", new CStringListItem(&Doc(), "P"));
    pItems->Add(m_status, "P", "/b", new CStringListItem(&Doc(), "P"));
    Doc().GetCopyCache(31)->Add(m_status, "L", "/a", new CNamedList(&Doc(), "L"));
    CMixedElementIter onlyItems(&Doc(), 22);
    EXPECT_EQ(onlyItems.GetIteratorKind(), 79);
    EXPECT_EQ(Walk(onlyItems), (std::vector<std::string>{"P", "P"}));
    CMixedElementIter all(&Doc(), 0);
    EXPECT_EQ(Walk(all), (std::vector<std::string>{"P", "P", "L"})); // items before lists
}

TEST_F(WalkerTest, NameCursors) {
    CNamedList* pList = List("L");
    Doc().DeleteNamedList(m_status, List("gone"));
    pList->AddMember(m_status, "m1");
    List("M")->AddMember(m_status, "m2");
    CNameIter names(&Doc());
    std::set<std::string> seen;
    while (const CString* p = names.Next(m_status))
        seen.insert(p->GetString());
    EXPECT_EQ(seen, (std::set<std::string>{"L", "M", "m1", "m2"}));
    EXPECT_EQ(m_status.GetCode(), 0x80050c93u);
    CMemberNameIter members(&Doc(), "L");
    ASSERT_NE(members.Next(m_status), nullptr);
    EXPECT_EQ(members.Next(m_status), nullptr);

    Doc().CreateDrawing(m_status, 34, "D");
    CNameCursor drawings(&Doc(), 33);
    int nKind = 0;
    EXPECT_EQ(*drawings.Next(m_status, &nKind), "D");
    EXPECT_EQ(nKind, 34);
}

} // namespace
