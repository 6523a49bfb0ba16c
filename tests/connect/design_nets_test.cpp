// The nets of a whole design over small hand-built hierarchies: joins through pins (bus pins
// member by member) and by global name, the design net's name, combined properties and their
// enumerator, and the walks over the pin mirrors a net reaches.
#include "connect/design_nets.h"
#include "connect/instance_item.h"
#include "connect/multi_object.h"
#include "connect/name_value_item.h"
#include "dbcore/objects/mirrored_child.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/polyline_element.h"
#include "hierarchy_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace wd_test {
namespace {

// The part of the fixture stands at (x, y) with its pin A at (x, y + 10), B at (x + 40, y + 10)
// and the range pin D[0:1] at (x + 40, y + 30).
class DesignNetsTest : public HierarchyTest {
protected:
    DesignNetsTest() {
        m_pTop = Definition("TOP");
        m_pDocument->m_pTop = m_pTop;
    }

    CStoredItemContainer* Definition(const char* pszName) {
        m_definitions.push_back(NewDefinition(pszName));
        return m_definitions.back();
    }

    static CPolylineElement* Wire(CStoredItemContainer* pDefinition, std::initializer_list<POINT> points) {
        CStatus status;
        std::vector<POINT> v(points);
        CDrawingPage* pPage = pDefinition->LoadItem(0, status);
        return static_cast<CPolylineElement*>(
            pPage->AddWireFromPoints(status, v.data(), static_cast<int>(v.size()), 48));
    }
    static void NetElement(CStoredItemContainer* pDefinition, int nKind, const char* pszName, int32_t x,
                           int32_t y) {
        CStatus status;
        CDrawingPage* pPage = pDefinition->LoadItem(0, status);
        CModelObject* p = nKind == 23   ? pPage->AddKind23Element(status, pszName, nullptr, x, y, 0, 0)
                          : nKind == 37 ? pPage->AddKind37Element(status, pszName, nullptr, x, y, 0, 0)
                                        : pPage->AddKind38Element(status, pszName, nullptr, x, y, 0, 0);
        EXPECT_NE(p, nullptr);
    }
    // A definition with one wire per port name, each wire carrying its port.
    CStoredItemContainer* Ports(const char* pszName, std::initializer_list<const char*> ports) {
        CStoredItemContainer* pDefinition = Definition(pszName);
        int32_t y = 500;
        for (const char* pszPort : ports) {
            Wire(pDefinition, {{1000, y}, {1200, y}});
            NetElement(pDefinition, 23, pszPort, 1000, y);
            y += 100;
        }
        return pDefinition;
    }
    // Rebuilds every page, then the tree and its design nets.
    CStatus Build() {
        CStatus status;
        for (CStoredItemContainer* pDefinition : m_definitions)
            CEditSession::Rebuild(pDefinition->LoadItem(0, status), status, TRUE);
        m_pRoot = BuildTop(status);
        EXPECT_EQ(status.GetCode(), 0u);
        m_nets.Build(status, m_pRoot.get());
        return status;
    }
    // The design net of an instance's mirror of the definition net of that name.
    static CMultiObject* NetOf(const CInstanceItem* pInstance, const char* pszNet) {
        CStatus status;
        CMirroredValue* pMirror = pInstance->FindNetMirrorByName(pszNet, status);
        EXPECT_NE(pMirror, nullptr) << pszNet;
        return pMirror != nullptr ? static_cast<CMultiObject*>(pMirror->GetDesignNet()) : nullptr;
    }
    static CMirroredValue* MirrorOf(const CInstanceItem* pInstance, const char* pszNet) {
        CStatus status;
        return pInstance->FindNetMirrorByName(pszNet, status);
    }
    std::vector<CMultiObject*> AllNets() const {
        std::vector<CMultiObject*> nets;
        size_t nPosition = 0;
        while (CMultiObject* pNet = m_nets.Next(nPosition))
            nets.push_back(pNet);
        return nets;
    }
    CInstanceItem* Top() const { return m_pRoot.get(); }
    CInstanceItem* Child(int i) const { return m_pRoot->GetChild(i); }

    std::vector<CStoredItemContainer*> m_definitions;
    CStoredItemContainer* m_pTop;
    std::unique_ptr<CInstanceItem> m_pRoot;
    CDesignNets m_nets{m_pDocument.get()};
};

TEST_F(DesignNetsTest, TwoPinsOnOneParentNetMakeTheirTwoPortNetsOne) {
    Ports("CHILD", {"A", "B"});
    Place(m_pTop, "U1", "CHILD", 100, 100);
    Wire(m_pTop, {{100, 110}, {140, 110}});
    ASSERT_EQ(Build().GetCode(), 0u);
    ASSERT_EQ(Top()->GetNetMirrorCount(), 1);
    CMultiObject* pNet = static_cast<CMultiObject*>(Top()->GetNetMirror(0)->GetDesignNet());
    ASSERT_NE(pNet, nullptr);
    EXPECT_EQ(NetOf(Child(0), "A"), pNet);
    EXPECT_EQ(NetOf(Child(0), "B"), pNet);
    EXPECT_EQ(pNet->GetMemberCount(), 3);
    EXPECT_EQ(pNet->GetFirstMember(), Top()->GetNetMirror(0)) << "the parent's net survives";
    EXPECT_EQ(AllNets(), std::vector<CMultiObject*>{pNet});
    CStatus status;
    EXPECT_EQ(m_nets.Find(Top()->GetNetMirror(0)->GetNumber(), status), pNet);
    EXPECT_EQ(m_nets.Find(MirrorOf(Child(0), "A")->GetNumber(), status), nullptr) << "absorbed nets leave";
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(DesignNetsTest, ASecondJoinOfNetsThatAreOneChangesNothing) {
    // One child net carries both ports: pin A joins it, pin B finds it joined already.
    CStoredItemContainer* pChild = Definition("CHILD");
    Wire(pChild, {{1000, 500}, {1200, 500}});
    NetElement(pChild, 23, "A", 1000, 500);
    NetElement(pChild, 23, "B", 1200, 500);
    Place(m_pTop, "U1", "CHILD", 100, 100);
    Wire(m_pTop, {{100, 110}, {140, 110}});
    ASSERT_EQ(Build().GetCode(), 0u);
    std::vector<CMultiObject*> nets = AllNets();
    ASSERT_EQ(nets.size(), 1u);
    EXPECT_EQ(nets[0]->GetMemberCount(), 2) << "each mirror once";
}

// Pins A and B of U1 on two parent wires, and one CHILD net behind both ports: pin A joins the
// child net into the first wire's net, pin B finds it joined and the pair is left for the end,
// where the net whose definition net has the smaller name survives.
struct DeferredCase {
    const char* pszSecondWire;
    bool bSecondSurvives;
};

class DeferredJoinTest : public DesignNetsTest, public ::testing::WithParamInterface<DeferredCase> {};

TEST_P(DeferredJoinTest, KeepsTheNetOfTheSmallerName) {
    const DeferredCase& c = GetParam();
    CStoredItemContainer* pChild = Definition("CHILD");
    Wire(pChild, {{1000, 500}, {1200, 500}});
    NetElement(pChild, 23, "A", 1000, 500);
    NetElement(pChild, 23, "B", 1200, 500);
    Place(m_pTop, "U1", "CHILD", 100, 100);
    Wire(m_pTop, {{100, 110}, {100, 300}});
    NetElement(m_pTop, 38, "W1", 100, 300);
    Wire(m_pTop, {{140, 110}, {140, 300}});
    NetElement(m_pTop, 38, c.pszSecondWire, 140, 300);
    ASSERT_EQ(Build().GetCode(), 0u);
    const std::vector<CMultiObject*> nets = AllNets();
    ASSERT_EQ(nets.size(), 1u);
    EXPECT_EQ(nets[0]->GetMemberCount(), 3);
    EXPECT_EQ(nets[0]->GetFirstMember(), MirrorOf(Top(), c.bSecondSurvives ? c.pszSecondWire : "W1"));
    CStatus status;
    m_nets.MergeNets(status, nullptr, nets[0]);
    m_nets.MergeNets(status, nets[0], nullptr);
    m_nets.MergeNets(status, nets[0], nets[0]);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(AllNets().size(), 1u) << "nothing to join";
    EXPECT_EQ(nets[0]->GetMemberCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeferredJoinTest,
                         ::testing::Values(DeferredCase{"B2", false}, DeferredCase{"0X", true},
                                           DeferredCase{"A", true})); // a tie keeps the parent's

TEST_F(DesignNetsTest, ABusPinJoinsItsMembersOneByOneUntilItsRangeEnds) {
    Ports("CHILD", {"D0", "D1"});
    Place(m_pTop, "U1", "CHILD", 100, 100);
    CPolylineElement* pBus = nullptr;
    {
        CStatus status;
        POINT points[] = {{140, 130}, {400, 130}};
        pBus = static_cast<CPolylineElement*>(
            m_pTop->LoadItem(0, status)->AddBusFromPoints(status, points, 2, 48));
        pBus->AddLabel(status, "D[0:2]", 400, 130, nullptr, 0, 48);
    }
    // The bus's members D0 .. D2 on wires of their own; the pin's range stops at D1.
    int32_t y = 1000;
    for (const char* pszName : {"D0", "D1", "D2"}) {
        CStatus status;
        Wire(m_pTop, {{2000, y}, {2200, y}})->AddLabel(status, pszName, 2000, y, nullptr, 0, 48);
        y += 100;
    }
    ASSERT_EQ(Build().GetCode(), 0u);
    CMultiObject* pD0 = NetOf(Top(), "D0");
    CMultiObject* pD1 = NetOf(Top(), "D1");
    ASSERT_NE(pD0, nullptr);
    ASSERT_NE(pD1, nullptr);
    EXPECT_NE(pD0, pD1);
    EXPECT_EQ(NetOf(Child(0), "D0"), pD0);
    EXPECT_EQ(NetOf(Child(0), "D1"), pD1);
    EXPECT_EQ(NetOf(Top(), "D2")->GetMemberCount(), 1) << "past the pin's range";
}

// Global names join nets anywhere in the tree, unless the net also carries a port.
struct GlobalCase {
    const char* pszSecondName;
    const char* pszSecondPort;
    bool bJoined;
};

class GlobalNamesTest : public DesignNetsTest, public ::testing::WithParamInterface<GlobalCase> {};

TEST_P(GlobalNamesTest, JoinNetsOfOneNameThatCarryNoPort) {
    const GlobalCase& c = GetParam();
    CStoredItemContainer* pFirst = Definition("C1");
    Wire(pFirst, {{1000, 500}, {1200, 500}});
    NetElement(pFirst, 37, "VCC", 1000, 500);
    CStoredItemContainer* pSecond = Definition("C2");
    Wire(pSecond, {{1000, 500}, {1200, 500}});
    NetElement(pSecond, 37, c.pszSecondName, 1000, 500);
    if (c.pszSecondPort != nullptr)
        NetElement(pSecond, 23, c.pszSecondPort, 1200, 500);
    Place(m_pTop, "U1", "C1", 100, 100);
    Place(m_pTop, "U2", "C2", 500, 100);
    ASSERT_EQ(Build().GetCode(), 0u);
    ASSERT_EQ(Child(0)->GetNetMirrorCount(), 1);
    ASSERT_EQ(Child(1)->GetNetMirrorCount(), 1);
    auto* pA = static_cast<CMultiObject*>(Child(0)->GetNetMirror(0)->GetDesignNet());
    auto* pB = static_cast<CMultiObject*>(Child(1)->GetNetMirror(0)->GetDesignNet());
    EXPECT_EQ(pA == pB, c.bJoined);
    EXPECT_EQ(AllNets().size(), c.bJoined ? 1u : 2u);
    CMirroredValue* pEntered = nullptr;
    ASSERT_TRUE(m_nets.GetGlobalNames().Lookup("VCC", pEntered));
    EXPECT_EQ(pEntered, c.bJoined ? Child(1)->GetNetMirror(0) : Child(0)->GetNetMirror(0))
        << "the mirror entered last";
}

INSTANTIATE_TEST_SUITE_P(Cases, GlobalNamesTest,
                         ::testing::Values(GlobalCase{"VCC", nullptr, true}, GlobalCase{"vcc", nullptr, true},
                                           GlobalCase{"VDD", nullptr, false}, GlobalCase{"VCC", "P", false}));

// TOP: one wire joins U1's pins A and B (U1 places CHILD, which unfolds) with pin A of U2, whose
// definition does not resolve (a leaf), and carries the port X; a second wire on its own. CHILD
// has the ports A and B and a third net N of its own.
class DesignNetWalkTest : public DesignNetsTest {
protected:
    DesignNetWalkTest() {
        CStoredItemContainer* pChild = Ports("CHILD", {"A", "B", "P"});
        Wire(pChild, {{1000, 900}, {1200, 900}});
        NetElement(pChild, 38, "N", 1000, 900);
        m_pU1 = Place(m_pTop, "U1", "CHILD", 100, 100);
        m_pU2 = Place(m_pTop, "U2", "NOSUCH", 300, 100);
        m_pWire = Wire(m_pTop, {{100, 110}, {140, 110}, {140, 200}, {300, 200}, {300, 110}});
        NetElement(m_pTop, 23, "X", 140, 200);
        Wire(m_pTop, {{2000, 2000}, {2200, 2000}});
        NetElement(m_pTop, 38, "OTHER", 2000, 2000);
        EXPECT_EQ(Build().GetCode(), 0u);
        m_pNet = NetOf(Top(), "X");
    }

    std::vector<CModelObject*> Walk(CMultiObject* pNet, int nMode) {
        std::vector<CModelObject*> seen;
        CInstanceWalkIter walk(pNet, nMode);
        CStatus status;
        while (CModelObject* p = walk.Next(status))
            seen.push_back(p);
        EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
        return seen;
    }
    CModelObject* PinMirror(CInstanceItem* pInstance, const char* pszName) {
        CStatus status;
        CModelObject* p = pInstance->FindMirrorByName(pszName, status);
        EXPECT_NE(p, nullptr) << pszName;
        return p;
    }
    CInstanceItem* ChildOf(CKind13Element* pMaster) {
        CStatus status;
        return Top()->FindInMapByMaster(pMaster, status);
    }

    CKind13Element* m_pU1;
    CKind13Element* m_pU2;
    CPolylineElement* m_pWire;
    CMultiObject* m_pNet;
};

TEST_F(DesignNetWalkTest, ANetOfTheTopInstanceWalksItsPortsThenTheConnectedPins) {
    ASSERT_NE(m_pNet, nullptr);
    CModelObject* pPort = PinMirror(Top(), "X");
    EXPECT_EQ(Walk(m_pNet, 1), std::vector<CModelObject*>{pPort}) << "mode 1: the ports only";

    const std::vector<CModelObject*> all = Walk(m_pNet, 0);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), pPort);
    EXPECT_EQ(std::set<CModelObject*>(all.begin() + 1, all.end()),
              (std::set<CModelObject*>{PinMirror(ChildOf(m_pU1), "A"), PinMirror(ChildOf(m_pU1), "B"),
                                       PinMirror(ChildOf(m_pU2), "A")}));
    EXPECT_EQ(all.size(), 4u);

    // Mode 21 passes over the pins of U1, whose level is walked through its own members.
    EXPECT_EQ(Walk(m_pNet, 21), std::vector<CModelObject*>{PinMirror(ChildOf(m_pU2), "A")});
}

TEST_F(DesignNetWalkTest, ANetOfADeeperLevelHasNoPortsToWalk) {
    CMultiObject* pDeep = NetOf(ChildOf(m_pU1), "N");
    ASSERT_NE(pDeep, nullptr);
    CStatus status;
    EXPECT_EQ(pDeep->GetFirstMember()->GetDepth(status), 2);
    EXPECT_TRUE(Walk(pDeep, 1).empty());
    // A port no pin reaches keeps a net of its own below the top: mode 1 gives nothing for it.
    CMultiObject* pPortNet = NetOf(ChildOf(m_pU1), "P");
    ASSERT_NE(pPortNet, nullptr);
    EXPECT_EQ(pPortNet->GetFirstMember()->GetDepth(status), 2);
    EXPECT_TRUE(Walk(pPortNet, 1).empty());
    EXPECT_TRUE(Walk(pDeep, 0).empty()) << "its definition net connects no pins";
    CMultiObjectIter members(pDeep);
    EXPECT_EQ(members.Next(status), pDeep->GetFirstMember());
    EXPECT_EQ(members.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}

TEST_F(DesignNetWalkTest, TheDisplayNameCarriesTheFirstNumberOnlyForARepeatedName) {
    ASSERT_NE(m_pNet, nullptr);
    CStatus status;
    EXPECT_EQ(m_pNet->GetDisplayName(status), CString("X"));
    EXPECT_EQ(m_pNet->GetName(status), CString("X"));
    m_pNet->SetState(m_pNet->GetState() & ~CMultiObject::STATE_PLAIN_NAME);
    CString expected;
    expected.Format("X_%d", m_pNet->GetFirstMember()->GetNumber());
    EXPECT_EQ(m_pNet->GetDisplayName(status), expected);
    EXPECT_EQ(m_pNet->Kind(), WD_KIND_DESIGN_NET);
    EXPECT_FALSE(CMultiObject(m_pDocument.get()).TakesUserProperties());
    EXPECT_FALSE(m_pNet->TakesUserProperties());
}

// A design net made by hand of a net mirror of the second top net (first member), the top net X
// (depth 1) and CHILD's net N (depth 2).
TEST_F(DesignNetWalkTest, ACombinedValueComesFromTheFirstMemberThenTheNearestToTheTop) {
    struct Case {
        const char* pszFirst;
        const char* pszTop;
        const char* pszDeep;
        const char* pszExpected;
    } const cases[] = {
        {"F", "B", "A", "F"}, // the first member's own value
        {"", "B", "A", "B"},  // else the smaller depth wins
        {"", "", "A", "A"},
        {"", "", "", ""}, // no member has one
    };
    CMirroredValue* pFirst = MirrorOf(Top(), "OTHER");
    CMirroredValue* pTop = MirrorOf(Top(), "X");
    CMirroredValue* pDeep = MirrorOf(ChildOf(m_pU1), "N");
    ASSERT_NE(pFirst, nullptr);
    CMultiObject net(m_pDocument.get(), pFirst);
    net.AddMember(pDeep);
    net.AddMember(pTop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszExpected);
        CStatus status;
        for (auto [pMirror, pszValue] :
             {std::pair{pFirst, c.pszFirst}, {pTop, c.pszTop}, {pDeep, c.pszDeep}}) {
            pMirror->DeleteUserProperty(status, "ROLE");
            if (*pszValue != '\0')
                pMirror->AddUserProperty("ROLE", pszValue, status);
        }
        EXPECT_EQ(net.GetPropertyText("ROLE", status), CString(c.pszExpected));
        EXPECT_EQ(status.GetCode(), *c.pszExpected != '\0' ? 0u : WD_E_NOT_FOUND);
    }
    // Between members at one depth the smaller value.
    CStatus status;
    CMultiObject pair(m_pDocument.get(), pFirst);
    pair.AddMember(pTop);
    pFirst->DeleteUserProperty(status, "ROLE");
    pFirst->AddUserProperty("KEY", "", status);
    pTop->AddUserProperty("NOTE", "B", status);
    pDeep->AddUserProperty("NOTE", "A", status);
    pair.AddMember(pDeep);
    EXPECT_EQ(pair.GetPropertyText("NOTE", status), CString("B"));
    pFirst->AddUserProperty("NOTE", "", status);
    CMultiObject level(m_pDocument.get(), MirrorOf(ChildOf(m_pU1), "A"));
    level.AddMember(pDeep);
    MirrorOf(ChildOf(m_pU1), "A")->AddUserProperty("LEVEL", "Z", status);
    pDeep->AddUserProperty("LEVEL", "Y", status);
    EXPECT_EQ(level.GetPropertyText("LEVEL", status), CString("Z")) << "the first member's own";
    MirrorOf(ChildOf(m_pU1), "B")->AddUserProperty("LEVEL", "X", status);
    CMultiObject same(m_pDocument.get(), pFirst);
    same.AddMember(MirrorOf(ChildOf(m_pU1), "B"));
    same.AddMember(pDeep);
    EXPECT_EQ(same.GetPropertyText("LEVEL", status), CString("X")) << "equal depths: the smaller";
}

TEST_F(DesignNetWalkTest, BuiltInPropertiesAndSettingTheValueTheNetShows) {
    ASSERT_NE(m_pNet, nullptr);
    CStatus status;
    CString name3402, name3509;
    name3402.LoadString(3402);
    name3509.LoadString(3509);
    EXPECT_EQ(m_pNet->GetPropertyText(name3402, status), CString("X"));
    CString number;
    number.Format("%d", m_pNet->GetFirstMember()->GetNumber());
    EXPECT_EQ(m_pNet->GetPropertyText(name3509, status), number);

    CMirroredValue* pDeep = nullptr;
    for (CMirroredValue* pMember : m_pNet->GetMembers())
        if (pMember != m_pNet->GetFirstMember())
            pDeep = pMember;
    ASSERT_NE(pDeep, nullptr);
    pDeep->AddUserProperty("ROLE", "clock", status);
    m_pNet->SetPropertyText(status, "ROLE", "clock");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(m_pNet->GetFirstMember()->FindUserProperty("ROLE", status), nullptr) << "shown already";
    m_pNet->SetPropertyText(status, "ROLE", "reset");
    EXPECT_EQ(m_pNet->GetFirstMember()->GetUserPropertyText("ROLE", status), CString("reset"));
    EXPECT_EQ(m_pNet->GetPropertyText("ROLE", status), CString("reset"));
}

TEST_F(DesignNetWalkTest, TheEnumeratorGivesTheBuiltInsThenEachMemberNameOnce) {
    ASSERT_NE(m_pNet, nullptr);
    CStatus status;
    for (CMirroredValue* pMember : m_pNet->GetMembers()) {
        pMember->AddUserProperty("ROLE", "x", status);
        pMember->AddUserProperty("NOTE", "y", status);
    }
    m_pWire->AddUserProperty("WIDTH", "2", status);
    std::unique_ptr<CPropertyEnumerator> pEnum(m_pNet->CreatePropertyEnumerator(status));
    std::vector<std::string> builtins;
    std::vector<std::string> names;
    CString name, value;
    int nType = 0;
    BOOL bSettable = TRUE, bUser = FALSE;
    while (pEnum->Next(name, value, nType, bSettable, bUser) == 0) {
        if (bUser) {
            EXPECT_FALSE(bSettable);
            names.emplace_back(name.GetString());
        } else {
            EXPECT_TRUE(names.empty()) << "built-ins come first";
            builtins.emplace_back(name.GetString());
        }
    }
    EXPECT_EQ(builtins.size(), 3u);
    EXPECT_EQ(names.size(), 3u) << "each name once";
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"ROLE", "NOTE", "WIDTH"}));
}

} // namespace
} // namespace wd_test
