/*
 * Drives the design enumerators, list iterators and property matching against small test objects
 * whose contents are set by hand, so each expected sequence can be worked out on paper. The test
 * containers, pages and tree items override the virtual calls that the walkers make, and the tests
 * drain a walker and compare pointers, order and final status. In the TypedDesign tests the tree
 * is fixed in the constructor, and the design's m_nFormat is set before an enumerator is built on
 * it. PropertyMatch swaps a row of the shared kind table during each test and restores it
 * afterwards.
 */
#include "dbcore/drawings/page_list_iter.h"
#include "dbcore/model_engine.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_enumerator.h"
#include "design_fixture.h"
#include "foundation/path_name.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// A stored item container: item names in order, each name's item (absent: not found).
class CTestContainer : public CTestObject {
public:
    CTestContainer() : CTestObject(WD_KIND_ITEM_CONTAINER) {}
    // Both vectors grow together, so an index means the same item in each. The pointer is stored
    // as given and never deleted here; null is allowed and marks a name that has no item behind
    // it.
    void AddItem(const char* name, CModelObject* pItem) {
        m_names.emplace_back(name);
        m_items.emplace_back(name, pItem);
    }
    // Counts names with a null item too, so a walker that goes by this count meets them and has to
    // cope with the failed lookup.
    int GetStoredItemCount(CStatus& status) const override {
        status.Clear();
        return static_cast<int>(m_names.size());
    }
    // Does no range check: the index must lie between 0 and the stored count minus one.
    CString GetStoredItemName(int nIndex, CStatus& status) const override {
        status.Clear();
        return m_names[static_cast<size_t>(nIndex)];
    }
    // Linear search by name. An entry with a null item never matches, so its name ends in
    // WD_E_NOT_FOUND unless a later entry of the same name has an item.
    CModelObject* FindStoredItem(const CString& name, CStatus& status) override {
        for (const auto& [itemName, pItem] : m_items)
            if (itemName == name && pItem != nullptr) {
                status.Clear();
                return pItem;
            }
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    CModelObject* LoadStoredItem(int nIndex, CStatus& status) override {
        if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size()) || m_items[0].second == nullptr) {
            status = WD_E_NOT_FOUND;
            return nullptr;
        }
        status.Clear();
        return m_items[static_cast<size_t>(nIndex)].second;
    }

    std::vector<CString> m_names;
    std::vector<std::pair<CString, CModelObject*>> m_items;
};

// A page with its instances list (the only list it walks).
class CTestPage : public CTestObject {
public:
    explicit CTestPage(const char* name) : CTestObject(WD_KIND_PAGE, TRUE, nullptr, name) {}
    // Each successful call allocates a new iterator and the page keeps no pointer to it. Another
    // kind than 29 gives null together with an error status.
    CDbIterator* CreatePageListIterator(int nIteratorKind, int32_t nValue, CStatus& status) override {
        if (nIteratorKind != 29) {
            status = WD_E_NOT_FOUND;
            return nullptr;
        }
        status.Clear();
        return new CPageListIter(nIteratorKind, this, m_instances, nValue);
    }
    CShortPtrArray m_instances;
};

// An instance item that shows a container and holds nested instance items.
class CTestInstanceItem : public CTreeObject {
public:
    explicit CTestInstanceItem(CModelObject* pTarget) : CTreeObject(66, nullptr, pTarget) {}
    // Selector 19 yields an iterator that reports kind 67. For other selectors the result is null
    // but the status is still cleared, so a caller has to test the pointer and not the status.
    CDbIterator* CreateTypedIterator(int nSelector, CStatus& status) override {
        status.Clear();
        return nSelector == 19 ? new CPageListIter(67, this, m_nested) : nullptr;
    }
    CShortPtrArray m_nested;
};

// Drains the iterator up to the first null. The status is left as that last Next set it, which
// lets the tests check the end code afterwards.
std::vector<CModelObject*> AllOf(CDbIterator& it, CStatus& status) {
    std::vector<CModelObject*> v;
    while (CModelObject* p = it.Next(status))
        v.push_back(p);
    return v;
}

// Two containers whose pages share a name, an empty container, a node of another kind and a
// collected node under the first container.
struct TypedDesign : ::testing::Test {
    // The order of the Add calls is the order the tests expect back. The page p3 bears the same
    // name as p1 but sits in another container, which makes it the duplicate that one format drops
    // and the other keeps.
    TypedDesign() {
        first.AddItem("S1", &p1);
        first.AddItem("GONE", nullptr); // cannot be found: passed over
        first.AddItem("S2", &p2);
        second.AddItem("S1", &p3);
        CDesignTreeNode* pFirst = design.Add(&first, "b");
        design.Add(&empty, "b");
        design.Add(&other, "b");
        design.Add(&second, "b");
        // Hung under the node of the first container, which is why the second format reports
        // &first as its flag object.
        design.Add(&collected, "c", pFirst);
    }

    CTestDesign design;
    CTestPage p1{"S1"}, p2{"S2"}, p3{"S1"};
    CTestContainer first, second, empty;
    CTestObject other{40};
    // Has kind 40 just like other, yet only this one appears in the expected lists; it is added
    // under "c" where other is added under "b".
    CTestObject collected{40, TRUE, nullptr, "X"};
};

TEST_F(TypedDesign, ContainerItemsThenCollectedObjectsEachNameOnce) {
    struct Case {
        int nType;
        int nFormat;
        std::vector<CModelObject*> expected;
        std::vector<CModelObject*> flags;
    };
    const Case cases[] = {
        {1, 1, {&p1, &p2, &collected}, {nullptr, nullptr, nullptr}},
        {2, 1, {&p1, &p2, &collected}, {nullptr, nullptr, nullptr}},
        // The second format gives every name, with the container walk's flag object.
        {1, 2, {&p1, &p2, &p3, &collected}, {&first, &first, &second, &first}},
    };
    for (const Case& c : cases) {
        design.m_nFormat = c.nFormat;
        CTypedEnumerator e(&design, c.nType);
        std::vector<CModelObject*> got;
        std::vector<CModelObject*> flags;
        // Starts at a non-null object, so a null in the flags list proves that Next wrote the
        // pointer rather than left it alone.
        CModelObject* pFlag = &other;
        while (CModelObject* p = e.Next(&pFlag)) {
            got.push_back(p);
            flags.push_back(pFlag);
        }
        EXPECT_EQ(got, c.expected) << c.nType << "/" << c.nFormat;
        EXPECT_EQ(flags, c.flags) << c.nType << "/" << c.nFormat;
        // The last call, which returned null, must have cleared the flag pointer as well; in the
        // second format it held &first until then.
        EXPECT_EQ(pFlag, nullptr);
        EXPECT_TRUE(e.IsFinished());
        EXPECT_EQ(e.Next(), nullptr);
    }
}

// Type 3 gives only p1 and p2: neither p3 nor the collected object turns up, unlike types 1 and 2.
TEST_F(TypedDesign, ChainTypeWalksTheNodeArrayAndNoMap) {
    CModelEngine engine;
    CModelDocument model(&engine, "mem:typed");
    design.m_pModel = &model;
    CTypedEnumerator e(&design, 3);
    EXPECT_EQ(All(e), (std::vector<CModelObject*>{&p1, &p2}));
    // The model is needed at construction: the constructor itself throws, before any call to Next.
    design.m_pModel = nullptr;
    EXPECT_TRUE(ThrowsAppException([&] { CTypedEnumerator none(&design, 3); }));
}

// The elements come page by page in the order of the typed walk. The page p2 has an empty
// instances list and adds nothing, but does not end the walk.
TEST_F(TypedDesign, ElementEnumeratorGivesEachObjectsInstances) {
    CTestObject e1(13), e2(12), e3(13);
    p1.m_instances.Add(&e1);
    p1.m_instances.Add(&e2);
    p3.m_instances.Add(&e3); // its page is passed over as a second S1
    CTypedElementEnumerator elements(&design, 1);
    EXPECT_EQ(All(elements), (std::vector<CModelObject*>{&e1, &e2}));
    EXPECT_TRUE(elements.IsFinished());

    // With every name given, p3 is visited too, so its e3 joins the result after the elements of
    // p1.
    design.m_nFormat = 2;
    CTypedElementEnumerator all(&design, 1);
    EXPECT_EQ(All(all), (std::vector<CModelObject*>{&e1, &e2, &e3}));
}

TEST(NamedEnumeratorTest, NestedItemsOwnedByTheCurrentObject) {
    CTestDesign design;
    design.m_nFormat = 2;
    CTestPage p1("S1"), p2("S2"), elsewhere("S9");
    CTestContainer shown;
    shown.AddItem("S1", &p1);
    shown.AddItem("S2", &p2);
    CTestInstanceItem instance(&shown);
    // The nested items are deliberately out of step with the container: two lead to p2, one to p1,
    // and one to a page the container does not hold.
    CTreeObject n1(66, &p2), n2(66, &elsewhere), n3(66, &p1), n4(66, &p2);
    for (CModelObject* p : {&n1, &n2, &n3, &n4})
        instance.m_nested.Add(p);
    CTestContainer plain; // its flag object is itself, which has no nested items
    CTestPage p4("S4");
    plain.AddItem("S4", &p4);
    design.Add(&instance, "b");
    design.Add(&plain, "b");

    CNamedEnumerator named(&design, 1);
    // The container's order leads and the nested order decides within one page: S1 gives n3, then
    // S2 gives n1 and n4. The item n2 is never given, since S9 is not among the container's items.
    EXPECT_EQ(All(named), (std::vector<CModelObject*>{&n3, &n1, &n4}));
    EXPECT_EQ(named.Next(), nullptr);

    design.m_nFormat = 1; // no flag objects: nothing
    CNamedEnumerator none(&design, 1);
    EXPECT_EQ(none.Next(), nullptr);
}

// An object whose filter test compares its tag with the test value, and that refers to a target.
struct CTagTest : CMatchTest {
    int nCalls = 0;
};
class CTaggedObject : public CTestObject {
public:
    CTaggedObject(int32_t nTag, CModelObject* pTarget = nullptr)
        : CTestObject(40), m_nTag(nTag), m_pTarget(pTarget) {}
    BOOL MatchesFilter(const CMatchTest& test, int32_t nValue, CStatus& status) override {
        status.Clear();
        // The filter interface passes the test as const, so counting needs the const_cast; this is
        // well defined only because the tests declare their CTagTest as a non-const object. A test
        // of another type would make the dynamic_cast throw.
        ++const_cast<CTagTest&>(dynamic_cast<const CTagTest&>(test)).nCalls;
        return m_nTag == nValue;
    }
    CModelObject* GetMatchTarget(CStatus& status) override {
        status.Clear();
        return m_pTarget;
    }
    int32_t m_nTag;
    CModelObject* m_pTarget;
};

TEST(MatchFilterIterTest, YieldsMatchingObjectsOrTheirTargets) {
    CTestObject t1(9), t3(9);
    CTaggedObject a(1, &t1), b(2), lost(1), c(1, &t3); // lost matches but refers to nothing
    CShortPtrArray list;
    for (CModelObject* p : {&a, &b, &lost, &c})
        list.Add(p);
    // Only its address matters, as the owner pointer handed to the iterators.
    int nOwner = 0;
    CTagTest test;
    CStatus status;
    CMatchFilterIter objects(55, &nOwner, std::make_unique<CPageListIter>(29, &nOwner, list), test, 1);
    // Tags 1, 2, 1, 1 against the value 1 leave out only b. Without the target option an object
    // that refers to nothing is still given.
    EXPECT_EQ(AllOf(objects, status), (std::vector<CModelObject*>{&a, &lost, &c}));
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    // One call for each of the four listed objects, matching or not; checked here because the
    // later iterators share this counter.
    EXPECT_EQ(test.nCalls, 4);
    EXPECT_EQ(objects.GetIteratorKind(), 55);

    // With the last argument TRUE the targets are given instead. The object lost matches but has a
    // null target, which must be skipped and not taken for the end, or t3 would never be reached.
    CMatchFilterIter targets(55, &nOwner, std::make_unique<CPageListIter>(29, &nOwner, list), test, 1, TRUE);
    EXPECT_EQ(AllOf(targets, status), (std::vector<CModelObject*>{&t1, &t3}));
    EXPECT_EQ(targets.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);

    CMatchFilterIter none(55, &nOwner, std::make_unique<CPageListIter>(29, &nOwner, list), test, 7);
    EXPECT_EQ(none.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}

TEST(ContainerIterTest, FirstItemsListOrNothing) {
    CTestObject e1(13), e2(12);
    CTestPage page("S1");
    page.m_instances.Add(&e1);
    page.m_instances.Add(&e2);
    CTestContainer container;
    container.AddItem("S1", &page);
    CTestContainer unloadable;
    unloadable.AddItem("S1", nullptr);

    struct Case {
        int nKind;
        CTestContainer* pContainer;
        std::vector<CModelObject*> expected;
        // The end code when a list was walked, or the starting value when there was no list to
        // walk.
        DWORD nEndStatus;
    };
    const Case cases[] = {
        {68, &container, {&e1, &e2}, WD_E_END_OF_ITERATION},
        {69, &container, {}, 0x12345u},  // the page gives no list of the inner kind
        {68, &unloadable, {}, 0x12345u}, // the first item cannot be loaded: status untouched
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDbIterator> it = CreateContainerIterator(c.nKind, c.pContainer);
        // An iterator is created even when it will give nothing; only a kind that is not
        // supported, such as 67 below, gives a null pointer.
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->GetIteratorKind(), c.nKind);
        // An arbitrary starting value that shows whether Next wrote the status at all.
        CStatus status(0x12345u);
        EXPECT_EQ(AllOf(*it, status), c.expected) << c.nKind;
        EXPECT_EQ(status.GetCode(), c.nEndStatus) << c.nKind;
    }
    EXPECT_EQ(CreateContainerIterator(67, &container), nullptr);
}

TEST(StoredItemIterTest, ItemsByNamePassingOverMissingOnes) {
    CTestPage a("A"), c("C");
    CTestContainer container;
    container.AddItem("A", &a);
    container.AddItem("B", nullptr);
    container.AddItem("C", &c);
    CStoredItemIter items(&container);
    CStatus status;
    EXPECT_EQ(AllOf(items, status), (std::vector<CModelObject*>{&a, &c}));
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    EXPECT_EQ(items.Next(status), nullptr);
    CTestObject plain(9);
    // An object that is not an item container behaves as an empty one: the first Next already
    // reports the end.
    CStoredItemIter none(&plain);
    EXPECT_EQ(none.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}

// --- Property value matches ---

constexpr int kMatchKind = 80;

CString ListedValue(CModelObject*, CStatus& status) {
    status.Clear();
    return "R12";
}
CString HiddenValue(CModelObject*, CStatus& status) {
    status.Clear();
    return "HIDDEN";
}
// The second argument separates the two rows: 1 for the value that matching sees, 0 for the one it
// must not. The closing row ends the table.
const CPropertyDesc s_matchTable[] = {
    WdTextProperty(3402, 1, ListedValue),
    WdTextProperty(3829, 0, HiddenValue), // reachable by name only
    WdEndOfProperties(),
};

// A connection whose carried names are given.
class CNamedMember : public CTestObject {
public:
    explicit CNamedMember(std::vector<CString> names) : CTestObject(52), m_names(std::move(names)) {}
    BOOL AnyConnectionNameMatches(LPCSTR lpszPattern, BOOL bCaseSensitive) override {
        for (const CString& name : m_names)
            if (MatchWildcard(lpszPattern, name, bCaseSensitive))
                return TRUE;
        return FALSE;
    }
    std::vector<CString> m_names;
};

struct PropertyMatch : ::testing::Test {
    void SetUp() override {
        // The kind table is shared by the whole program, so the old pointer is kept before the
        // swap and put back in TearDown; otherwise later tests would see this table.
        m_pSaved = CKindTable::Get(kMatchKind).pProperties;
        CKindTable::SetProperties(kMatchKind, s_matchTable);
    }
    void TearDown() override { CKindTable::SetProperties(kMatchKind, m_pSaved); }
    const CPropertyDesc* m_pSaved = nullptr;
    CModelEngine m_engine; // the user properties' name atoms
};

TEST_F(PropertyMatch, BuiltinAndUserValuesMatchListedOnly) {
    CTestObject object(kMatchKind);
    CStatus status;
    object.AddUserProperty("Value", "10k", status);
    object.AddUserProperty("Tolerance", "", status);
    struct Case {
        const char* pattern;
        BOOL bCaseSensitive;
        bool match;
    };
    const Case cases[] = {
        {"R1?", TRUE, true},                        // a built-in value
        {"10k", TRUE, true},                        // a user value
        {"10K", FALSE, true},                       // case folded
        {"10K", TRUE, false},     {"", TRUE, true}, // the empty user value
        {"HIDDEN", FALSE, false},                   // an unlisted row is not listed, so not matched
        {"Value", TRUE, false},                     // names are not values
    };
    for (const Case& c : cases)
        EXPECT_EQ(object.AnyPropertyValueMatches(c.pattern, c.bCaseSensitive) != FALSE, c.match) << c.pattern;

    // Without user properties the empty pattern has nothing to match, which shows that the match
    // above came from the empty Tolerance value. The built-in R12 is still found.
    CTestObject bare(kMatchKind, FALSE);
    EXPECT_TRUE(bare.AnyPropertyValueMatches("R*", TRUE));
    EXPECT_FALSE(bare.AnyPropertyValueMatches("", TRUE));
}

TEST_F(PropertyMatch, ObjectWithMembersTriesItsOwnValuesThenTheMembersNames) {
    CTestObject item(kMatchKind);
    CNamedMember m1({"CLK"}), m2({"DATA0", "D0"});
    CShortPtrArray members;
    members.Add(&m1);
    members.Add(&m2);
    EXPECT_TRUE(AnyMergedPropertyValueMatches(&item, members, "R12", TRUE));
    // Folded, "d?" matches D0 but not DATA0, as the question mark stands for exactly one
    // character. By the same rule "CLK?" below fails on CLK.
    EXPECT_TRUE(AnyMergedPropertyValueMatches(&item, members, "d?", FALSE));
    EXPECT_FALSE(AnyMergedPropertyValueMatches(&item, members, "d?", TRUE));
    EXPECT_FALSE(AnyMergedPropertyValueMatches(&item, members, "CLK?", TRUE));
    EXPECT_FALSE(item.AnyConnectionNameMatches("*", TRUE)); // the base carries no names
}

// --- Kind names ---

TEST(KindNames, EveryKindsDisplayNameResolvesToItsOwnText) {
    std::set<UINT> ids;
    for (int nKind = 0; nKind <= WD_MAX_KIND; ++nKind) {
        const UINT nId = CKindTable::Get(nKind).nNameId;
        ASSERT_NE(nId, 0u) << nKind;
        // The insertion fails if an earlier kind already used the id, so two kinds sharing one
        // display name are caught with the number of the second.
        EXPECT_TRUE(ids.insert(nId).second) << "kind " << nKind << " shares name " << nId;
        CTestObject object(nKind);
        EXPECT_FALSE(object.GetKindName().IsEmpty()) << nKind;
    }
    EXPECT_EQ(CTestObject(WD_KIND_PAGE).GetKindName(), "Sheet");
}

} // namespace
