#include "archive_fixture.h"
#include "foundation/named_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The test item is outside the anonymous namespace: its archive operator is a friend.
static std::vector<std::string> g_events; // attach and detach notices, deletions, in order

// A property item: a named collection with an id, a value kind and a value.
class CTestItem : public CNamedCollection {
    DECLARE_SERIAL(CTestItem)
public:
    CTestItem() = default;
    CTestItem(LPCSTR lpszName, DWORD nId, int nKind, int nValue)
        : CNamedCollection(lpszName), m_nId(nId), m_nKind(nKind), m_nValue(nValue) {}
    ~CTestItem() override {
        g_events.push_back("delete " + std::string(m_strName) + "=" + std::to_string(m_nValue));
    }

    DWORD GetId() const override { return m_nId; }
    CRegistryItem* Clone(const CCopyContext& context, BOOL bFlag) const override {
        EXPECT_EQ(context.m_dwFirst, 0u);
        EXPECT_EQ(context.m_dwSecond, 0u);
        EXPECT_TRUE(bFlag);
        return new CTestItem(m_strName, m_nId, m_nKind, m_nValue);
    }
    void Assign(const CRegistryItem& other) override {
        m_nValue = static_cast<const CTestItem&>(other).m_nValue;
    }
    BOOL IsSameKind(const CRegistryItem& other) const override {
        return m_nKind == static_cast<const CTestItem&>(other).m_nKind;
    }
    void OnAttach(const CString& name) override {
        g_events.push_back("attach " + std::string(m_strName) + " to " + std::string(name));
    }
    void OnDetach(const CString& name) override {
        g_events.push_back("detach " + std::string(m_strName) + " from " + std::string(name));
    }
    void Serialize(CArchive& ar) override {
        CNamedCollection::Serialize(ar);
        if (ar.IsStoring())
            ar << m_nId << static_cast<int32_t>(m_nKind) << static_cast<int32_t>(m_nValue);
        else
            ar >> m_nId >> m_nKind >> m_nValue;
    }

    DWORD m_nId = 0;
    int32_t m_nKind = 0;
    int32_t m_nValue = 0;
};
IMPLEMENT_SERIAL(CTestItem, CNamedCollection, 1)

namespace {

int ValueOf(CRegistryItem* p) {
    return p == nullptr ? -1 : static_cast<CTestItem*>(p)->m_nValue;
}

// A collection's archive in the form Serialize reads: the name, then the map as an object.
std::vector<BYTE> CollectionBytes(const CMapStringToOb& map) {
    return StoreToBytes([&](CArchive& ar) {
        ar << CString("set");
        ar << static_cast<const CObject*>(&map);
    });
}

// Reads the bytes into a new collection: refused with the cause, and the collection left empty.
void ExpectRefused(const std::vector<BYTE>& bytes, int nCause) {
    CNamedCollection loaded;
    try {
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, nCause);
        e->Delete();
    }
    EXPECT_TRUE(loaded.IsEmpty());
}

class NamedCollectionTest : public testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(NamedCollectionTest, NewCollectionArchivesItsNameAndANullMap) {
    CNamedCollection collection("set");
    EXPECT_EQ(collection.GetCount(), 0);
    EXPECT_TRUE(collection.IsEmpty());
    EXPECT_EQ(collection.GetStartPosition(), nullptr);
    CRegistryItem* p = nullptr;
    EXPECT_FALSE(collection.FindByName("a", p));
    EXPECT_FALSE(collection.RemoveByName("a"));
    EXPECT_FALSE(collection.RemoveById(1));

    auto bytes = StoreToBytes([&](CArchive& ar) { collection.Serialize(ar); });
    // The name (length byte and text), then the null object tag.
    EXPECT_EQ(bytes, (std::vector<BYTE>{3, 's', 'e', 't', 0, 0}));
    CNamedCollection loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetName(), CString("set"));
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST_F(NamedCollectionTest, MergeOfTheSameKindAssignsAndDeletesTheNewMember) {
    CNamedCollection collection("set");
    auto* pOld = new CTestItem("width", 10, 1, 5);
    collection.AddItem(pOld, TRUE);
    collection.AddItem(new CTestItem("width", 10, 1, 7), TRUE);
    EXPECT_EQ(collection.GetCount(), 1);
    EXPECT_EQ(collection.LookupByName("width"), pOld);
    EXPECT_EQ(pOld->m_nValue, 7);
    EXPECT_EQ(g_events, std::vector<std::string>{"delete width=7"});

    // Another kind replaces the old member, which is deleted.
    auto* pNew = new CTestItem("width", 10, 2, 9);
    collection.AddItem(pNew, TRUE);
    EXPECT_EQ(collection.LookupByName("width"), pNew);
    EXPECT_EQ(g_events.back(), "delete width=7");
    EXPECT_EQ(collection.GetCount(), 1);
}

// Without the merge flag the new member takes the key, and the member it replaces, which the
// container owned, is deleted; adding a member again under its own key keeps it.
TEST_F(NamedCollectionTest, AddWithoutMergeDeletesTheMemberItReplaces) {
    CNamedCollection byName("set");
    CNamedObList byId("list");
    for (CRegistryItem* pContainer :
         {static_cast<CRegistryItem*>(&byName), static_cast<CRegistryItem*>(&byId)}) {
        g_events.clear();
        auto* pKept = new CTestItem("width", 10, 1, 5);
        pContainer->AddItem(pKept, FALSE);
        pContainer->AddItem(pKept, FALSE);
        EXPECT_TRUE(g_events.empty());
        auto* pNew = new CTestItem("width", 10, 1, 7);
        pContainer->AddItem(pNew, FALSE);
        EXPECT_EQ(g_events, std::vector<std::string>{"delete width=5"});
        EXPECT_EQ(pContainer->GetCount(), 1);
        EXPECT_EQ(pContainer->LookupByName("width"), pNew);
    }
}

TEST_F(NamedCollectionTest, RemoveHandsBackDeleteDeletes) {
    CNamedCollection collection("set");
    auto* pA = new CTestItem("a", 1, 1, 1);
    collection.AddItem(pA, FALSE);
    collection.AddItem(new CTestItem("b", 2, 1, 2), FALSE);
    collection.AddItem(new CTestItem("c", 2, 1, 3), FALSE); // a second member with id 2

    EXPECT_FALSE(collection.RemoveByName("absent"));
    EXPECT_EQ(collection.GetCount(), 3);
    // FindById reports the last match in iteration order: 'a', 'b', 'c' are buckets 12, 13, 14.
    EXPECT_EQ(ValueOf(collection.LookupById(2)), 3);
    EXPECT_EQ(collection.LookupById(99), nullptr);

    EXPECT_TRUE(collection.RemoveById(1));
    EXPECT_EQ(collection.LookupByName("a"), nullptr);
    EXPECT_TRUE(g_events.empty());
    delete pA;

    EXPECT_TRUE(collection.DeleteByName("b"));
    EXPECT_EQ(g_events.back(), "delete b=2");
    EXPECT_FALSE(collection.DeleteByName("b"));
    EXPECT_TRUE(collection.DeleteById(2));
    EXPECT_EQ(g_events.back(), "delete c=3");
    EXPECT_TRUE(collection.IsEmpty());
}

TEST_F(NamedCollectionTest, DestructorAndDeleteAllValuesDeleteMembers) {
    {
        CNamedCollection collection("set");
        collection.AddItem(new CTestItem("a", 1, 1, 1), FALSE);
        collection.AddItem(new CTestItem("b", 2, 1, 2), FALSE);
        collection.DeleteAllValues();
        EXPECT_EQ(g_events.size(), 2u);
        EXPECT_TRUE(collection.IsEmpty());
        collection.AddItem(new CTestItem("c", 3, 1, 3), FALSE);
    }
    EXPECT_EQ(g_events.back(), "delete c=3");
    EXPECT_EQ(g_events.size(), 3u);
}

TEST_F(NamedCollectionTest, NoticesGoToTheApplicationFirstThenToMembersInOrder) {
    static std::vector<std::string>* s_pEvents = &g_events;
    CollectionAttachedProc pfnOld =
        SetCollectionAttachedHandler([](LPCSTR name) { s_pEvents->push_back("app " + std::string(name)); });
    CNamedCollection unnamed;
    unnamed.AddItem(new CTestItem("a", 1, 1, 1), FALSE);
    unnamed.NotifyAllAttach(TRUE);
    unnamed.NotifyAllDetach();
    EXPECT_TRUE(g_events.empty());

    CNamedCollection collection("pins");
    collection.AddItem(new CTestItem("c", 3, 1, 3), FALSE);
    collection.AddItem(new CTestItem("a", 1, 1, 1), FALSE);
    collection.NotifyAllAttach(TRUE);
    collection.NotifyAllAttach(FALSE);
    collection.NotifyAllDetach();
    EXPECT_EQ(g_events, (std::vector<std::string>{"app pins", "attach a to pins", "attach c to pins",
                                                  "attach a to pins", "attach c to pins",
                                                  "detach a from pins", "detach c from pins"}));
    SetCollectionAttachedHandler(pfnOld);
    g_events.clear();
}

TEST_F(NamedCollectionTest, CopyFromMergesClones) {
    CNamedCollection source("src"), target("dst");
    source.AddItem(new CTestItem("a", 1, 1, 10), FALSE);
    source.AddItem(new CTestItem("b", 2, 1, 20), FALSE);
    auto* pExisting = new CTestItem("a", 1, 1, 0);
    target.AddItem(pExisting, FALSE);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.LookupByName("a"), pExisting);
    EXPECT_EQ(pExisting->m_nValue, 10);
    EXPECT_EQ(ValueOf(target.LookupByName("b")), 20);
    EXPECT_NE(target.LookupByName("b"), source.LookupByName("b"));
}

TEST_F(NamedCollectionTest, MembersRoundTripThroughTheArchive) {
    CNamedCollection collection("set");
    collection.AddItem(new CTestItem("a", 1, 1, 10), FALSE);
    collection.AddItem(new CTestItem("b", 2, 4, 20), FALSE);
    auto bytes = StoreToBytes([&](CArchive& ar) { ar << &collection; });
    CObject* pObject = nullptr;
    LoadFromBytes(bytes, [&](CArchive& ar) { ar >> pObject; });
    ASSERT_NE(pObject, nullptr);
    ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CNamedCollection)));
    auto* pLoaded = static_cast<CNamedCollection*>(pObject);
    EXPECT_EQ(pLoaded->GetName(), CString("set"));
    ASSERT_EQ(pLoaded->GetCount(), 2);
    auto* pB = static_cast<CTestItem*>(pLoaded->LookupByName("b"));
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pB->m_nId, 2u);
    EXPECT_EQ(pB->m_nKind, 4);
    EXPECT_EQ(pB->m_nValue, 20);
    delete pLoaded;
}

// The refused member goes with what it read: a map holds its items without owning them.
TEST_F(NamedCollectionTest, AMemberThatIsNoNamedItemIsAFormatError) {
    CMapStringToOb foreign;
    auto* pStray = new CMapStringToOb;
    auto* pItem = new CTestItem("y", 3, 1, 30);
    pStray->SetAt("y", pItem);
    foreign.SetAt("x", pStray);
    auto bytes = CollectionBytes(foreign);
    delete pItem;
    delete pStray;
    g_events.clear();
    ExpectRefused(bytes, CArchiveException::badClass);
    EXPECT_EQ(g_events, std::vector<std::string>{"delete y=30"});
}

// A map whose member is the map itself, or a map it holds, belongs to nobody once the read fails:
// it goes with what it holds (the sanitizer build sees a leak otherwise).
TEST_F(NamedCollectionTest, AMapThatHoldsItselfIsAFormatError) {
    CMapStringToOb map;
    map.SetAt("m", &map);
    auto bytes = CollectionBytes(map);
    map.RemoveAll();
    ExpectRefused(bytes, CArchiveException::badIndex);

    CMapStringToOb outer;
    CMapStringToOb inner;
    CTestItem item("y", 3, 1, 30);
    inner.SetAt("back", &outer);
    inner.SetAt("y", &item);
    outer.SetAt("m", &inner);
    bytes = CollectionBytes(outer);
    g_events.clear();
    ExpectRefused(bytes, CArchiveException::badIndex);
    EXPECT_EQ(g_events, std::vector<std::string>{"delete y=30"});
    g_events.clear();
}

// Damaged data can name one object twice; a collection owns its members, so a member handed out
// again (the collection itself, or another collection's member) would be deleted twice.
TEST_F(NamedCollectionTest, AMemberTheArchiveHandsOutTwiceIsAFormatError) {
    std::vector<std::vector<BYTE>> damaged;
    {
        CNamedCollection self("self");
        self.AddItem(&self, FALSE);
        damaged.push_back(StoreToBytes([&](CArchive& ar) { ar << &self; }));
        self.RemoveAll();
    }
    {
        CNamedCollection top("top");
        auto* pInner = new CTestItem("x", 1, 1, 10); // "x" comes first in the map
        auto* pShared = new CTestItem("a", 2, 1, 20);
        pInner->AddItem(pShared, FALSE);
        top.AddItem(pInner, FALSE);
        top.AddItem(pShared, FALSE);
        damaged.push_back(StoreToBytes([&](CArchive& ar) { ar << &top; }));
        top.RemoveByName("a");
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        g_events.clear();
        CObject* pObject = nullptr;
        try {
            LoadFromBytes(damaged[i], [&](CArchive& ar) { ar >> pObject; });
            ADD_FAILURE() << "no exception";
            delete pObject;
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
            e->Delete();
        }
        EXPECT_EQ(pObject, nullptr);
    }
    // The shared member went with the collection that read it first, once.
    EXPECT_EQ(g_events, (std::vector<std::string>{"delete x=10", "delete a=20"}));
}

// A member made by a failed read goes with it exactly once, however often the damaged data
// names it again: twice in the same map, or inside a later member that is refused for it.
TEST_F(NamedCollectionTest, AFailedReadDeletesEachMemberItMadeOnce) {
    const struct {
        const char* pszShared;
        const char* pszInner; // empty: the shared member stands under both keys
    } cases[] = {{"a", ""}, {"a", "x"}, {"x", "a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszShared) + "/" + c.pszInner);
        CMapStringToOb map;
        auto* pShared = new CTestItem("s", 2, 1, 20);
        auto* pInner = new CTestItem("inner", 1, 1, 10);
        pInner->AddItem(pShared, FALSE);
        map.SetAt(c.pszShared, pShared);
        map.SetAt(*c.pszInner != 0 ? c.pszInner : "b", *c.pszInner != 0 ? pInner : pShared);
        auto bytes = CollectionBytes(map);
        pInner->RemoveAll();
        delete pInner;
        delete pShared;
        g_events.clear();
        ExpectRefused(bytes, CArchiveException::badIndex);
        EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "delete s=20"), 1);
        // A member refused part-way goes before its value is read.
        if (*c.pszInner != 0) {
            EXPECT_EQ(std::count_if(g_events.begin(), g_events.end(),
                                    [](const std::string& e) { return e.rfind("delete inner=", 0) == 0; }),
                      1);
        }
    }
}

TEST_F(NamedCollectionTest, ObListKeysByTheLowSixteenBitsOfTheId) {
    CNamedObList list("ids");
    auto* pItem = new CTestItem("a", 0x10005, 1, 1);
    list.AddItem(pItem, TRUE);
    EXPECT_EQ(list.LookupById(5), pItem);
    EXPECT_EQ(list.LookupById(0x20005), pItem);
    EXPECT_EQ(list.LookupByName("a"), pItem);
    list.AddItem(new CTestItem("b", 5, 1, 2), TRUE); // same key, same kind: merged
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(pItem->m_nValue, 2);
    EXPECT_TRUE(list.RemoveByName("a"));
    EXPECT_TRUE(list.IsEmpty());
    delete pItem;
}

} // namespace
