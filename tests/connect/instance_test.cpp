#include "elements/instance_element.h"
#include "hierarchy_fixture.h"

#include <gtest/gtest.h>

namespace wd_test {
namespace {

class InstanceTest : public HierarchyTest {};

TEST_F(InstanceTest, ATreeOfDefinitionsUnfoldsIntoInstancesWithPinMirrors) {
    CStoredItemContainer* pTop = NewDefinition("TOP");
    CStoredItemContainer* pMid = NewDefinition("MID");
    NewDefinition("LEAF");
    m_pDocument->m_pTop = pTop;
    Place(pTop, "U1", "MID", 100, 100);
    Place(pTop, "U2", "MID", 300, 100);
    Place(pMid, "X1", "LEAF");
    CStatus status;
    auto pRoot = BuildTop(status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(pRoot->GetChildCount(), 2);
    CInstanceItem* pU1 = pRoot->FindChildByMasterName("U1", status);
    ASSERT_NE(pU1, nullptr);
    ASSERT_EQ(pU1->GetChildCount(), 1);
    CInstanceItem* pX1 = pU1->GetChild(0);
    // A, B and the two members of D[0:1].
    ASSERT_EQ(pX1->GetPinMirrorCount(), 4);
    EXPECT_EQ(pX1->GetPinMirror(2)->Kind(), WD_KIND_NAMED_MIRROR_CHILD);
    EXPECT_STREQ(pX1->GetPinMirror(0)->GetFullName(status, '/'), "U1/X1/A");
    EXPECT_STREQ(pX1->GetPinMirror(3)->GetFullName(status, '/'), "U1/X1/D1");
    EXPECT_STREQ(pX1->GetMasterPath(status, '.'), "U1.X1");
    EXPECT_EQ(pX1->GetDepth(status), 2);
    // Every node numbered once, from 1.
    EXPECT_EQ(m_pDocument->m_items.size(), static_cast<size_t>(m_pDocument->m_nCounter) + 1);
}

} // namespace
} // namespace wd_test
