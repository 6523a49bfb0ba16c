#include "dbcore/document/doc_enumerator.h"
#include "dbcore/drawings/page_list_iter.h"
#include "design_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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
    CDesignTreeNode* pNode = nullptr;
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
