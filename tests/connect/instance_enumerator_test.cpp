// The project tree's enumerators over real instances: an instance node shows its definition, the
// definition's pages come with the instance as their flag object, and the named walk gives the
// instance's children placed on each page.
#include "design_fixture.h"
#include "elements/instances/instance_element.h"
#include "hierarchy_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace wd_test {
namespace {

// TOP has two sheets, U1 and U2 of MID on the first and U3 of LEAF on the second, and MID places
// X1. This spread lets the tests check the order over pages as well as over definitions. The tree
// is built after the last placement, since it reflects the elements present at that moment.
class InstanceEnumeratorTest : public HierarchyTest {
protected:
    InstanceEnumeratorTest() {
        m_pTopDef = NewDefinition("TOP");
        m_pMid = NewDefinition("MID");
        NewDefinition("LEAF");
        m_pDocument->m_pTop = m_pTopDef;
        CString second("sheet2");
        CStatus status;
        m_pTopDef->InsertItem(status, second, -1);
        m_pU1 = Place(m_pTopDef, "U1", "MID", 100, 100);
        m_pU2 = Place(m_pTopDef, "U2", "MID", 300, 100);
        // U3 on the second sheet.
        m_pU3 = Place(m_pTopDef, "U3", "LEAF", 100, 100, 1);
        Place(m_pMid, "X1", "LEAF");
        m_pTop = BuildTop(status);
        m_design.m_nFormat = 2;
    }

    CStoredItemContainer* m_pTopDef;
    CStoredItemContainer* m_pMid;
    CKind13Element* m_pU1;
    CKind13Element* m_pU2;
    CKind13Element* m_pU3;
    std::unique_ptr<CInstanceItem> m_pTop;
    CTestDesign m_design;
};

TEST_F(InstanceEnumeratorTest, AnInstanceNodeShowsItsDefinitionAndItsPagesComeWithIt) {
    CStatus status;
    CInstanceItem* pU1 = m_pTop->FindChildByMasterName("U1", status);
    m_design.Add(m_pTop.get(), "b");
    // U2 also stands for MID but is not added, so MID's page and X1 turn up once, by way of U1.
    m_design.Add(pU1, "b");
    CTypedEnumeratorB containers(&m_design, 1);
    EXPECT_EQ(All(containers), (std::vector<CModelObject*>{m_pTopDef, m_pMid}));

    CTypedEnumerator pages(&m_design, 1);
    std::vector<CModelObject*> seen, flags;
    CModelObject* pFlag = nullptr;
    while (CModelObject* pPage = pages.Next(&pFlag)) {
        seen.push_back(pPage);
        flags.push_back(pFlag);
    }
    EXPECT_EQ(seen, (std::vector<CModelObject*>{Page(m_pTopDef, 0), Page(m_pTopDef, 1), Page(m_pMid, 0)}));
    // Both sheets of TOP carry the top instance as their flag and MID's sheet carries U1, so the
    // flag tells through which instance a page was reached.
    EXPECT_EQ(flags, (std::vector<CModelObject*>{m_pTop.get(), m_pTop.get(), pU1}));

    CTypedElementEnumerator elements(&m_design, 1);
    // X1 is reached through the tree because the constructor keeps no pointer to it; the master of
    // its instance is the placed element.
    CModelObject* pX1 = pU1->GetChild(0)->GetMaster();
    EXPECT_EQ(All(elements), (std::vector<CModelObject*>{m_pU1, m_pU2, m_pU3, pX1}));
}

TEST_F(InstanceEnumeratorTest, TheNamedWalkGivesTheChildrenPlacedOnEachPage) {
    CStatus status;
    CInstanceItem* pU1 = m_pTop->FindChildByMasterName("U1", status);
    m_design.Add(m_pTop.get(), "b");
    m_design.Add(pU1, "b");
    CNamedEnumerator named(&m_design, 1);
    // The order is that of the element walk, but the results are instance nodes: U1 and U2 from
    // the first sheet, U3 from the second, then X1 below U1.
    EXPECT_EQ(All(named),
              (std::vector<CModelObject*>{pU1, m_pTop->FindChildByMasterName("U2", status),
                                          m_pTop->FindChildByMasterName("U3", status), pU1->GetChild(0)}));
    EXPECT_EQ(named.Next(), nullptr);
}

} // namespace
} // namespace wd_test
