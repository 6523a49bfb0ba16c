#include "dbcore/doc_enumerator.h"
#include "dbcore/page_list_iter.h"
#include "foundation/app_exception.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CTestNode : public CTreeNode {
public:
    explicit CTestNode(CModelObject* pObject, const char* flags = "") : m_pObject(pObject), m_flags(flags) {}
    CModelObject* GetModelObject() const override { return m_pObject; }
    BOOL IsGroupNode() const override { return Has('g'); }
    BOOL IsBound() const override { return Has('b'); }
    BOOL IsCollected() const override { return Has('c'); }
    BOOL IsCategoryA() const override { return Has('A'); }
    BOOL IsCategoryB() const override { return Has('B'); }

private:
    bool Has(char ch) const { return m_flags.find(ch) != std::string::npos; }
    CModelObject* m_pObject;
    std::string m_flags;
};

// An object with an owner and, for instances, what it shows.
class CTreeObject : public CTestObject {
public:
    explicit CTreeObject(int nKind, CModelObject* pOwner = nullptr, CModelObject* pTarget = nullptr)
        : CTestObject(nKind), m_pOwner(pOwner), m_pTarget(pTarget) {}
    CModelObject* GetOwnerObject(CStatus& status) override {
        status.Clear();
        return m_pOwner;
    }
    CModelObject* GetInstanceTarget(CStatus& status) override {
        status.Clear();
        return m_pTarget;
    }
    CModelObject* m_pOwner;
    CModelObject* m_pTarget;
};

class CTestDesign : public CDesignDoc {
public:
    int GetNodeCount() const override { return static_cast<int>(m_nodes.size()); }
    CTreeNode* GetNodeAt(int nIndex) const override { return m_nodes[static_cast<size_t>(nIndex)]; }
    POSITION GetFirstNodePosition() const override {
        return m_map.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
    }
    int GetNextNodeIndex(POSITION& rPosition) const override {
        const size_t n = reinterpret_cast<uintptr_t>(rPosition) - 1;
        rPosition =
            n + 1 < m_map.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(n + 2)) : nullptr;
        return m_map[n];
    }
    int GetFormatValue() const override { return m_nFormat; }
    CModelDocument* GetModelDocument() const override { return m_pModel; }
    CModelDocument* GetSecondFormatDocument() const override { return nullptr; }
    int GetSheetDocumentCount() const override { return static_cast<int>(m_sheets.size()); }
    CObject* GetSheetDocument(int nIndex) const override { return m_sheets[static_cast<size_t>(nIndex)]; }

    // Adds a node (in the array and the map), optionally under a parent.
    CTestNode* Add(CModelObject* pObject, const char* flags, CTreeNode* pParent = nullptr) {
        m_owned.push_back(std::make_unique<CTestNode>(pObject, flags));
        CTestNode* pNode = m_owned.back().get();
        pNode->m_pParent = pParent;
        if (pParent != nullptr) {
            CTreeNode** pp = &pParent->m_pFirstChild;
            while (*pp != nullptr)
                pp = &(*pp)->m_pNextSibling;
            *pp = pNode;
        }
        m_map.push_back(static_cast<int>(m_nodes.size()));
        m_nodes.push_back(pNode);
        return pNode;
    }

    std::vector<std::unique_ptr<CTestNode>> m_owned;
    std::vector<CTreeNode*> m_nodes;
    std::vector<int> m_map;
    std::vector<CObject*> m_sheets;
    int m_nFormat = 1;
    CModelDocument* m_pModel = nullptr;
};

template <class F>
bool ThrowsAppException(F&& f) {
    try {
        f();
    } catch (CAppException* p) {
        p->Delete();
        return true;
    }
    return false;
}

std::vector<CModelObject*> All(CDocEnumerator& e) {
    std::vector<CModelObject*> v;
    while (CModelObject* p = e.Next())
        v.push_back(p);
    return v;
}

TEST(DocEnumeratorTest, UniqueItemsOnceDesignItemsEveryTime) {
    CTestDesign design;
    CTestObject a(9);
    CTestObject b(9);
    CTestNode* pGroup = design.Add(nullptr, "g");
    design.Add(&a, "AB");
    design.Add(&a, "AB");         // a second node showing the same object
    design.Add(&b, "AB", pGroup); // under a group: not a unique item in map mode
    design.Add(&b, "B");
    CUniqueItemEnumerator unique(&design, 1);
    EXPECT_EQ(All(unique), (std::vector<CModelObject*>{&a}));
    CDesignItemEnumerator items(&design, 1);
    EXPECT_EQ(All(items), (std::vector<CModelObject*>{&a, &a, &b}));
    CUniqueItemEnumerator counted(&design, 1);
    EXPECT_EQ(counted.Count(), 2);
    EXPECT_EQ(counted.Next(), nullptr); // the count consumed the position
}

TEST(DocEnumeratorTest, ChainModeFollowsSiblingsFromTheFirstNode) {
    CTestDesign design;
    CTestObject a(9);
    CTestObject b(9);
    CTestNode* pFirst = design.Add(&a, "A");
    CTestNode* pSecond = design.Add(&b, "");
    CTestNode* pThird = design.Add(&a, "A");
    pFirst->m_pNextSibling = pSecond;
    pSecond->m_pNextSibling = pThird;
    CUniqueItemEnumerator unique(&design, 3);
    EXPECT_EQ(All(unique), (std::vector<CModelObject*>{&a}));

    CTestDesign empty;
    EXPECT_TRUE(ThrowsAppException([&] { CUniqueItemEnumerator e(&empty, 3); }));
}

TEST(DocEnumeratorTest, ObjectCursorWalksTheRootsChildren) {
    CTestDesign design;
    CTestObject a(9);
    CTestObject b(9);
    CTestObject c(9);
    design.Add(&c, "A");
    CTestNode* pRoot = design.Add(nullptr, "g");
    design.Add(&a, "A", pRoot);
    design.Add(&b, "B", pRoot);
    design.Add(&c, "A"); // not a child of the root
    CObjectCursor chainA(&design, 3, 1);
    EXPECT_EQ(All(chainA), (std::vector<CModelObject*>{&a}));
    CObjectCursor mapB(&design, 1, 2);
    EXPECT_EQ(All(mapB), (std::vector<CModelObject*>{&b}));
    CObjectCursor all(&design, 3, 3);
    EXPECT_EQ(all.Count(), 2);
    CObjectCursor mapAll(&design, 1, 3);
    EXPECT_EQ(mapAll.Count(), 2);
    CObjectCursor bad(&design, 3, 7);
    EXPECT_EQ(bad.Count(), -1);

    CTestDesign flat;
    flat.Add(&a, "A");
    CObjectCursor none(&flat, 3, 1);
    EXPECT_EQ(none.Next(), nullptr);
    EXPECT_EQ(none.Count(), 0);
}

TEST(DocEnumeratorTest, TypedEnumeratorGivesContainersInstancesAndOwners) {
    CTestDesign design;
    CTestObject container(9);
    CTestObject master(9);
    CTreeObject instance(66, nullptr, &master);
    CTestObject other(40);
    CTestObject owner(9);
    CTreeObject collected1(40, &owner);
    CTreeObject collected2(40, &owner);
    CTestNode* pParent = design.Add(&container, "b");
    design.Add(&instance, "b");
    design.Add(&other, "b");
    design.Add(&collected1, "c", pParent);
    design.Add(&collected2, "c", pParent);

    CTypedEnumeratorB mode1(&design, 1);
    EXPECT_EQ(mode1.Next(), &container);
    EXPECT_EQ(mode1.Next(), &master);
    EXPECT_EQ(mode1.Next(), nullptr); // another kind: null, the walk goes on
    EXPECT_EQ(mode1.Next(), nullptr);

    design.m_nFormat = 2;
    CTypedEnumeratorB mode2(&design, 2);
    for (int i = 0; i < 3; ++i)
        mode2.Next();
    CModelObject* pFlag = nullptr;
    CTreeNode* pNode = nullptr;
    int nIndex = 0;
    EXPECT_EQ(mode2.NextEx(&pFlag, &pNode, &nIndex), &owner); // once, for two collected nodes
    EXPECT_EQ(pFlag, &container);
    EXPECT_EQ(pNode, pParent);
    EXPECT_EQ(nIndex, -1);
    EXPECT_EQ(mode2.NextEx(&pFlag, &pNode, &nIndex), nullptr);

    EXPECT_TRUE(ThrowsAppException([&] { CTypedEnumeratorB e(&design, 3); })); // no model document
}

TEST(DocEnumeratorTest, SheetDocumentsCountedAtCreation) {
    CTestDesign design;
    struct CSheet : CObject {};
    CSheet first;
    CSheet second;
    design.m_sheets.push_back(&first);
    CObjectEnumerator sheets(&design);
    design.m_sheets.push_back(&second);
    EXPECT_EQ(sheets.NextDocument(), &first);
    EXPECT_EQ(sheets.NextDocument(), nullptr);
}

} // namespace

namespace {

TEST(PageListIterTest, WalksTheListByIndexThenEnds) {
    CShortPtrArray list;
    CTestObject a(12);
    CTestObject b(13);
    int nPage = 0;
    CPageListIter empty(39, &nPage, list);
    CStatus status;
    EXPECT_EQ(empty.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), 0x80050c93u);
    list.Add(&a);
    list.Add(&b);
    CPageListIter blocks(39, &nPage, list);
    EXPECT_EQ(blocks.Next(status), &a);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(blocks.Next(status), &b);
    EXPECT_EQ(blocks.Next(status), nullptr);
    EXPECT_EQ(blocks.Next(status), nullptr); // and on every later call
    EXPECT_EQ(status.GetCode(), 0x80050c93u);

    CContainerIter unloaded(68, &nPage, nullptr);
    status = 0x12345u;
    EXPECT_EQ(unloaded.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), 0x12345u); // left as it was
    CContainerIter loaded(69, &nPage,
                          std::make_unique<CPageListIter>(ContainerInnerKind(69), &nPage, list, 1));
    EXPECT_EQ(loaded.Next(status), &a);
    EXPECT_EQ(ContainerInnerKind(75), 40);
    EXPECT_EQ(ContainerInnerKind(67), 0);
}

} // namespace
