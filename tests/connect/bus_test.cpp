// Bus members: one single net per member of a bus's range names, joined by name with any net of
// the member's name.
#include "connect_fixture.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/label.h"

#include <gtest/gtest.h>

using wd_test::ConnectTest;

namespace {

CGraphicItemB* BusItemOf(CPolylineElement* pBus) {
    return dynamic_cast<CGraphicItemB*>(pBus->GetConnectionItem());
}

int MemberCount(CGraphicItemB* pBus) {
    return pBus != nullptr && pBus->GetMemberItems() != nullptr ? pBus->GetMemberItems()->GetSize() : -1;
}

} // namespace

TEST_F(ConnectTest, ALabelledBusMakesOneMemberNetPerMemberNameJoinedByName) {
    CPolylineElement* pBus = Bus({{0, 0}, {1000, 0}});
    Label(pBus, "D[0:7]");
    CPolylineElement* pWire = Wire({{0, 500}, {100, 500}});
    Label(pWire, "D3");
    Rebuild(TRUE);
    CGraphicItemB* pItem = BusItemOf(pBus);
    ASSERT_NE(pItem, nullptr);
    ASSERT_EQ(MemberCount(pItem), 8);
    CStatus status;
    for (int i = 0; i < 8; ++i) {
        CString member;
        member.Format("D%d", i);
        EXPECT_EQ(Nets().FindByName(member, status), pItem->GetMember(i)) << member;
    }
    EXPECT_EQ(pWire->GetConnectionItem(), pItem->GetMember(3)) << "the wire named D3 is member 3";
    EXPECT_EQ(pItem->GetName(status), CString("D[0:7]"));
}

TEST_F(ConnectTest, RangeNamesOnOneBusBindByTheirRelation) {
    struct Case {
        const char* second;
        int nMembers; // of the bus item afterwards
        int nIndex;   // the bus member that is the net of the second name's first member
    } cases[] = {
        {"D[2:3]", 8, 2},   // covered: bound to the nets of members 2 and 3
        {"D[0:15]", 16, 0}, // wider: the members are made from the widest name
        {"D[7:0]", 8, 0},   // reversed, so within: the members are rebuilt from it, D7 first
        {"E[0:7]", 8, 0},   // another base: bound by position, E0 with D0
    };
    for (const Case& c : cases) {
        CPolylineElement* pBus = Bus({{0, 0}, {1000, 0}});
        Label(pBus, "D[0:7]");
        Rebuild(TRUE);
        ASSERT_EQ(MemberCount(BusItemOf(pBus)), 8);
        CStatus status;
        CGraphicItemB* pItem = BusItemOf(pBus);
        CPageNets nets = Nets();
        // The second name arrives on a label of the bus, as a wire pass binds it.
        CModelObject* pLabel = Label(pBus, c.second);
        ASSERT_NE(pLabel, nullptr);
        EXPECT_TRUE(nets.BindRangeName(pBus, pItem, c.second)) << c.second;
        EXPECT_EQ(MemberCount(pItem), c.nMembers) << c.second;
        CString base = CString(c.second).Left(1);
        int nFirst = c.second[2] - '0';
        CString member;
        member.Format("%s%d", static_cast<LPCSTR>(base), nFirst);
        CGraphicItem* pNet = nets.FindByName(member, status);
        EXPECT_NE(pNet, nullptr) << c.second;
        EXPECT_EQ(pItem->GetMember(c.nIndex), pNet) << c.second;

        // The same page again from scratch gives the same partition.
        Rebuild(TRUE);
        EXPECT_EQ(MemberCount(BusItemOf(pBus)), c.nMembers) << c.second << " after a full rebuild";
        m_page.RemovePolylineElement(pBus);
        delete pBus;
        Rebuild(TRUE);
    }
}

TEST_F(ConnectTest, TheLastRegistrationOfAMemberNameTakesItsEntryAndItsUnusedNet) {
    CPolylineElement* pBus = Bus({{0, 0}, {1000, 0}});
    Label(pBus, "A[0:1]");
    Rebuild(TRUE);
    CStatus status;
    CGraphicItem* pMember = Nets().FindByName("A1", status);
    ASSERT_NE(pMember, nullptr);
    EXPECT_TRUE(Nets().UnregisterMemberNames("A[0:1]", pBus));
    EXPECT_EQ(m_page.GetConnectionNames().Lookup("A1"), nullptr);
    EXPECT_EQ(Nets().FindByName("A1", status), nullptr);
}

TEST_F(ConnectTest, ABusLabelThatIsNoRangeNameIsPassedOverAndTheOtherBusesStillBind) {
    CPolylineElement* pBad = Bus({{0, 0}, {1000, 0}});
    CPolylineElement* pGood = Bus({{0, 500}, {1000, 500}});
    Label(pGood, "Q[0:3]");
    // A label a damaged record could bring: not a range name on a bus.
    pBad->GetLabels().Add(new CLabel("PLAIN", pBad, 0, 0, nullptr, 0, 48));
    CStatus status = Rebuild(TRUE);
    EXPECT_EQ(status.GetCode(), 0x00050cadu) << "an informational note, not a failure";
    EXPECT_FALSE(status.IsFailure());
    ASSERT_NE(BusItemOf(pGood), nullptr);
    EXPECT_EQ(MemberCount(BusItemOf(pGood)), 4) << "later buses keep their items and members";
    EXPECT_NE(BusItemOf(pBad), nullptr);
}
