// Instances over definitions with ports and nets: the ports that no pin covers get mirrors of
// their own, every kind-72 net of the definition one net mirror; both carry over by name and are
// stored with the hierarchy.
#include "connect/definition_access.h"
#include "connect/name_value_item.h"
#include "dbcore/properties/property_desc.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/edit_session.h"
#include "hierarchy_fixture.h"
#include "platform/afx/files/mem_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wd_test {
namespace {

// TOP places U1 of MID. MID draws three wires: one with the port A (which U1's pin A covers),
// one with the port P (which no pin covers) and one named N by a local name.
class InstanceNetsTest : public HierarchyTest {
protected:
    InstanceNetsTest() {
        m_pTop = NewDefinition("TOP");
        m_pMid = NewDefinition("MID");
        m_pDocument->m_pTop = m_pTop;
        m_pU1 = Place(m_pTop, "U1", "MID", 100, 100);
        CStatus status;
        CDrawingPage* pPage = Page(m_pMid);
        for (int32_t y : {500, 600, 700})
            pPage->AddLineElement(status, POINT{1000, y}, POINT{1200, y}, 48);
        m_pPortA = pPage->AddKind23Element(status, "A", nullptr, 1000, 500, 0, 0);
        m_pPortP = pPage->AddKind23Element(status, "P", nullptr, 1000, 600, 0, 0);
        pPage->AddKind38Element(status, "N", nullptr, 1000, 700, 0, 0);
        for (CStoredItemContainer* pDefinition : {m_pTop, m_pMid})
            CEditSession::Rebuild(Page(pDefinition), status, TRUE);
    }

    static std::vector<std::string> Names(const CInstanceItem* pInstance) {
        std::vector<std::string> names;
        CStatus status;
        for (int i = 0; i < pInstance->GetPinMirrorCount(); ++i)
            names.emplace_back(pInstance->GetPinMirror(i)->GetMirroredName(status).GetString());
        return names;
    }

    CStoredItemContainer* m_pTop;
    CStoredItemContainer* m_pMid;
    CKind13Element* m_pU1;
    CModelObject* m_pPortA;
    CModelObject* m_pPortP;
};

TEST_F(InstanceNetsTest, PortsThatNoPinCoversAndEveryNetAreMirrored) {
    CStatus status;
    auto pRoot = BuildTop(status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pU1 = pRoot->GetChild(0);
    EXPECT_EQ(Names(pU1), (std::vector<std::string>{"A", "B", "D0", "D1", "P"}));
    CMirrorChild* pA = pU1->GetPinMirror(0);
    CMirrorChild* pP = pU1->GetPinMirror(4);
    EXPECT_TRUE(pP->IsPortMirror());
    EXPECT_FALSE(pA->IsPortMirror());
    // A pin's connection is the port of its name inside; a port's is the port itself.
    EXPECT_NE(pA->GetConnection(status), nullptr);
    EXPECT_EQ(pA->GetConnection(status)->Kind(), WD_KIND_PORT_WORD_ENTRY);
    EXPECT_EQ(pU1->GetPinMirror(1)->GetConnection(status), nullptr); // no port B
    EXPECT_EQ(status, WD_E_NOT_FOUND);
    EXPECT_EQ(pP->GetConnection(status), pP->GetMaster());
    EXPECT_EQ(pU1->FindMirrorOf(pA->GetConnection(status), status), pA);
    EXPECT_EQ(pP->GetOwnerUnlessKind79(status), nullptr);
    EXPECT_EQ(status, WD_E_NOT_FOUND);
    EXPECT_EQ(pP->GetPlacementContainer(status), m_pMid);
    EXPECT_EQ(pA->GetPlacementContainer(status), m_pTop);
    EXPECT_STREQ(pP->GetFullName(status, '/'), "U1/P");

    const std::vector<CModelObject*> nets = wd_definition::Nets(m_pMid);
    ASSERT_GE(nets.size(), 3u);
    ASSERT_EQ(pU1->GetNetMirrorCount(), static_cast<int>(nets.size()));
    for (int i = 0; i < pU1->GetNetMirrorCount(); ++i)
        EXPECT_EQ(pU1->GetNetMirror(i)->GetMirrored(), nets[static_cast<size_t>(i)]);
    CMirroredValue* pN = pU1->FindNetMirrorByName("n", status);
    ASSERT_NE(pN, nullptr);
    EXPECT_EQ(pU1->FindInArrayByMaster(pN->GetMirrored(), status), pN);
    EXPECT_STREQ(pN->GetName(status, '/'), "U1/N");
}

TEST_F(InstanceNetsTest, NetsAndPortsCarryOverByNameAndANetWhoseNameChangedStartsAfresh) {
    CStatus status;
    auto pOld = BuildTop(status);
    CInstanceItem* pU1 = pOld->GetChild(0);
    pU1->GetPinMirror(4)->AddUserProperty("dir", "in", status);
    pU1->FindNetMirrorByName("N", status)->AddUserProperty("width", "2", status);
    pU1->FindNetMirrorByName("P", status)->AddUserProperty("width", "3", status);
    const int32_t nNet = pU1->FindNetMirrorByName("N", status)->GetNumber();
    const int32_t nBefore = m_pDocument->m_nCounter;

    // The net of P is named by its port; renaming the port renames the net.
    static_cast<CNetElement*>(m_pPortP)->SetName(status, "Q");
    CEditSession::Rebuild(Page(m_pMid), status, TRUE);
    auto pNew = Rebuild(*pOld, status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pNewU1 = pNew->GetChild(0);
    EXPECT_EQ(Names(pNewU1).back(), "Q");
    // The port mirror of Q is a new node.
    EXPECT_GT(pNewU1->GetPinMirror(4)->GetNumber(), nBefore);
    EXPECT_STREQ(pNewU1->GetPinMirror(4)->GetUserPropertyText("dir", status), "");
    CMirroredValue* pN = pNewU1->FindNetMirrorByName("N", status);
    ASSERT_NE(pN, nullptr);
    EXPECT_EQ(pN->GetNumber(), nNet);
    EXPECT_STREQ(pN->GetUserPropertyText("width", status), "2");
    CMirroredValue* pQ = pNewU1->FindNetMirrorByName("Q", status);
    ASSERT_NE(pQ, nullptr);
    EXPECT_GT(pQ->GetNumber(), nBefore);
    EXPECT_STREQ(pQ->GetUserPropertyText("width", status), "");
    // The old tree's nets lived through the rebuild; once the new tree has its mirrors they go.
    EXPECT_GT(m_pMid->GetWordIndex().GetOldGenerationCount(), 0);
    pOld.reset();
    pNew->ReleaseIndexes(status);
    EXPECT_EQ(m_pMid->GetWordIndex().GetOldGenerationCount(), 0);
    EXPECT_STREQ(pN->GetName(status, '/'), "U1/N");
}

TEST_F(InstanceNetsTest, TheStoredHierarchyTellsPortsFromPinsAndFindsNetsByName) {
    CStatus status;
    auto pTop = BuildTop(status);
    CInstanceItem* pU1 = pTop->GetChild(0);
    // A port and a pin mirror whose numbers have the same magnitude.
    pU1->GetPinMirror(0)->SetNumber(status, 77);
    pU1->GetPinMirror(4)->SetNumber(status, 77);
    pU1->GetPinMirror(4)->AddUserProperty("dir", "in", status);
    pU1->FindNetMirrorByName("N", status)->AddUserProperty("width", "2", status);
    CMemFile file;
    pTop->SaveTree(status, &file);
    ASSERT_EQ(status, 0);
    file.SeekToBegin();
    CInstanceItem loaded(m_pDocument.get());
    loaded.LoadTree(status, &file);
    ASSERT_EQ(status, 0);
    CInstanceItem* pLoadedU1 = loaded.GetChild(0);
    ASSERT_EQ(pLoadedU1->GetPinMirrorCount(), 5);
    EXPECT_EQ(pLoadedU1->GetPinMirror(0)->GetMaster(), m_pU1->GetPin(0));
    CMirrorChild* pP = pLoadedU1->GetPinMirror(4);
    EXPECT_TRUE(pP->IsPortMirror());
    EXPECT_EQ(pP->GetNumber(), 77);
    EXPECT_STREQ(pP->GetUserPropertyText("dir", status), "in");
    CMirroredValue* pN = pLoadedU1->FindNetMirrorByName("N", status);
    ASSERT_NE(pN, nullptr);
    EXPECT_STREQ(pN->GetUserPropertyText("width", status), "2");
    EXPECT_EQ(pLoadedU1->GetNetMirrorCount(), pU1->GetNetMirrorCount());

    // Read against a definition whose port went: the port record is dropped.
    Page(m_pMid)->RemoveElement23(m_pPortP);
    CEditSession::Rebuild(Page(m_pMid), status, TRUE);
    file.SeekToBegin();
    CInstanceItem again(m_pDocument.get());
    again.LoadTree(status, &file);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(again.GetChild(0)->GetPinMirrorCount(), 4);
    delete m_pPortP;
}

// The row of the object's own table (a mirror answers its properties by name from its master).
CString Property(CModelObject* pObject, UINT nNameId, CStatus& status) {
    CString name;
    name.LoadString(nNameId);
    const CPropertyDesc* pDesc = pObject->FindBuiltinProperty(name, status);
    return pDesc != nullptr ? pDesc->GetAsText(pObject, status) : CString("(none)");
}

TEST_F(InstanceNetsTest, TheBuiltinPropertiesOfTheNodes) {
    CStatus status;
    auto pRoot = BuildTop(status);
    CInstanceItem* pU1 = pRoot->GetChild(0);
    pU1->SetNameOverride(status, "Alu");
    m_pU1->SetAlternateName(status, "alt");
    CMirrorChild* pA = pU1->GetPinMirror(0);
    CMirrorChild* pD1 = pU1->GetPinMirror(3);
    CWordIndexEntry* pLocal = m_pMid->GetWordIndex().FindKind38Word("n", status);
    ASSERT_NE(pLocal, nullptr);
    struct Case {
        CModelObject* pObject;
        UINT nNameId;
        std::string value;
        DWORD code;
    };
    const std::string u1 = std::to_string(pU1->GetNumber()), a = std::to_string(pA->GetNumber()),
                      d1 = std::to_string(pD1->GetNumber()),
                      net = std::to_string(pLocal->GetNet()->GetNumber());
    const Case cases[] = {
        {pU1, 3402, "U1", 0},   {pU1, 3833, "U1", 0},
        {pU1, 3508, u1, 0},     {pU1, 3401, "Alu", 0},
        {pU1, 3829, "PART", 0}, {pU1, 3600, "AluPART", 0},
        {pU1, 3448, "alt", 0},  {pU1, 3451, "MID", 0},
        {pU1, 3452, "", 0},     {pRoot.get(), 3402, "", WD_E_NOT_FOUND},
        {pA, 3833, "U1/A", 0},  {pA, 3508, a, 0},
        {pD1, 3495, "D1", 0},   {pD1, 3833, "U1/D1", 0},
        {pD1, 3508, d1, 0},     {pLocal, 3402, "N", 0},
        {pLocal, 3509, net, 0},
    };
    for (const Case& c : cases) {
        CStatus s;
        EXPECT_EQ(std::string(Property(c.pObject, c.nNameId, s).GetString()), c.value) << c.nNameId;
        EXPECT_EQ(s.GetCode(), c.code) << c.nNameId;
    }
    CString state;
    state.LoadString(3450);
    EXPECT_FALSE(pU1->GetPropertyText(state, status).IsEmpty());
    // The instance's own name and suffix are written through its table.
    CString ownName;
    ownName.LoadString(3401);
    pU1->SetPropertyText(status, ownName, "Reg");
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(pU1->GetName(status), "Reg");
    // An entry without a net has no number.
    CWordIndexEntry lonely(nullptr, "X");
    EXPECT_STREQ(Property(&lonely, 3509, status), "0");
    EXPECT_EQ(status, WD_E_NOT_FOUND);
}

} // namespace
} // namespace wd_test
