// Connection items, connection names and the display names of nets.
#include "connect_fixture.h"
#include "dbcore/drawings/signal_item.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"

#include <gtest/gtest.h>

#include <string>

using wd_test::ConnectTest;

TEST_F(ConnectTest, RegisteringNamesListsEachObjectOnceAndJoinsItemsOfOneKind) {
    CPageNets nets = Nets();
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    CPolylineElement* pOther = Wire({{0, 500}, {100, 500}});
    CGraphicItemA* pA = nets.NewConnectionItemA();
    CGraphicItemA* pB = nets.NewConnectionItemA();
    CGraphicItemB* pBus = nets.NewConnectionItemB();
    EXPECT_EQ(pB->GetNumber(), pA->GetNumber() + 1);
    EXPECT_EQ(pBus->GetNumber(), pB->GetNumber() + 1) << "one counter for both kinds";

    EXPECT_EQ(nets.RegisterConnectionName(pA, "clk", pWire), pA);
    EXPECT_EQ(nets.RegisterConnectionName(pA, "CLK", pWire), pA);
    CConnectionEntry* pEntry = m_page.GetConnectionNames().Lookup("CLK");
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->members.GetSize(), 1) << "registered twice, listed once";

    pOther->SetConnectionItem(pB);
    pB->AddWire(pOther);
    EXPECT_EQ(nets.RegisterConnectionName(pB, "Clk", pOther), pA) << "the entry's item survives";
    EXPECT_FALSE(m_page.GetItemMap().Contains(pB));
    EXPECT_EQ(pOther->GetConnectionItem(), pA);
    EXPECT_EQ(nets.RegisterConnectionName(pBus, "CLK", pOther), nullptr) << "the other kind merges nothing";
    EXPECT_TRUE(m_page.GetItemMap().Contains(pBus));
    EXPECT_EQ(nets.MergeConnectionItems(pA, pA), pA);

    CStatus status;
    EXPECT_EQ(nets.FindByName("clk", status), pA);
    EXPECT_EQ(status.GetCode(), 0u);
    nets.RegisterConnectionName(nullptr, "FREE", pWire);
    EXPECT_EQ(nets.FindByName("free", status), nullptr);
    EXPECT_EQ(status.GetCode(), 0u) << "an entry without an item";
    EXPECT_EQ(nets.FindByName("none", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(ConnectTest, AfterAMergeNothingRefersToTheAbsorbedItem) {
    CPageNets nets = Nets();
    CPolylineElement* pBusList = Bus({{0, 900}, {100, 900}});
    CGraphicItemA* pKept = nets.NewConnectionItemA();
    CGraphicItemA* pAbsorbed = nets.NewConnectionItemA();
    CGraphicItemB* pBus = nets.NewConnectionItemB();
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    pWire->SetConnectionItem(pAbsorbed);
    pAbsorbed->AddWire(pWire);
    nets.RegisterConnectionName(pAbsorbed, "A", pWire);
    nets.RegisterConnectionName(pAbsorbed, "B", pWire);
    pBus->SetMember(pAbsorbed, 1);
    (void)pBusList;

    EXPECT_EQ(nets.MergeConnectionItems(pKept, pAbsorbed), pKept);
    EXPECT_EQ(pWire->GetConnectionItem(), pKept);
    EXPECT_EQ(m_page.GetConnectionNames().Lookup("A")->pItem, pKept);
    EXPECT_EQ(m_page.GetConnectionNames().Lookup("B")->pItem, pKept);
    EXPECT_EQ(pBus->GetMember(1), pKept);
    EXPECT_FALSE(m_page.GetItemMap().Contains(pAbsorbed));
    for (int i = 0; i < m_page.GetConnectionItems().GetSize(); ++i)
        EXPECT_NE(m_page.GetConnectionItems().GetAt(i), static_cast<CModelObject*>(pAbsorbed));
}

TEST_F(ConnectTest, TwoPinsMeetingWithoutAWireShareANetNamedFromTheLowestOwner) {
    CKind13Element* pFirst = Part("U1", 1000, 1000, {{0, 0}, {0, 50}});
    CKind13Element* pSecond = Part("U2", 1000, 1050, {{0, 0}});
    Rebuild(TRUE);
    CPin* pA = PinOf(pFirst, 1);
    CPin* pB = PinOf(pSecond, 0);
    ASSERT_EQ(pA->GetX(), pB->GetX());
    ASSERT_EQ(pA->GetY(), pB->GetY());
    CGraphicItem* pItem = ItemOf(pA);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(ItemOf(pB), pItem);
    CStatus status;
    CString expected;
    expected.Format("N%d_%d", std::min(pFirst->GetElementId(), pSecond->GetElementId()),
                    pFirst->GetElementId() < pSecond->GetElementId() ? 1 : 0);
    EXPECT_EQ(pItem->GetName(status), expected);
    EXPECT_EQ(ItemOf(PinOf(pFirst, 0)), nullptr) << "a pin touching nothing belongs to no net";
}

TEST_F(ConnectTest, NetNamesFollowTheirPrecedence) {
    // A kind-37 name and a smaller global pin name: the pin's. A kind-23 name wins over both.
    CPolylineElement* pWire = Wire({{0, 0}, {400, 0}});
    NetElement(37, "ZETA", 400, 0);
    CKind13Element* pPart = Part("U1", 2000, 2000, {{0, 0}}, WD_SIGNAL_GLOBAL_NAME);
    Rebuild(TRUE);
    CStatus status;
    CGraphicItem* pWireNet = pWire->GetConnectionItem();
    ASSERT_NE(pWireNet, nullptr);
    EXPECT_EQ(pWireNet->GetName(status), CString("ZETA"));

    // The part's pin joins the net of its global name "P1" when a wire is labelled so.
    Label(pWire, "P1");
    Rebuild(TRUE);
    pWireNet = pWire->GetConnectionItem();
    EXPECT_EQ(ItemOf(PinOf(pPart, 0)), pWireNet);
    EXPECT_EQ(pWireNet->GetName(status), CString("P1")) << "the smaller global pin name";

    NetElement(23, "ZZ", 0, 0);
    Rebuild(TRUE);
    EXPECT_EQ(pWire->GetConnectionItem()->GetName(status), CString("ZZ")) << "kind 23 decides";
}

// A pin leaves its element's published children when its signal says so, or when its name alone
// names its net and its owner has the state flag; the signal's visible bit excludes nothing.
TEST_F(ConnectTest, APinIsExcludedByItsSignalOrByAGlobalNameOnAFlaggedOwner) {
    struct Case {
        uint16_t nFlags;
        BOOL bOwnerFlag;
        BOOL bExcluded;
    };
    int nPart = 0;
    for (const Case& c :
         {Case{0, FALSE, FALSE}, Case{0, TRUE, FALSE}, Case{WD_SIGNAL_EXCLUDED, FALSE, TRUE},
          Case{WD_SIGNAL_VISIBLE, FALSE, FALSE}, Case{WD_SIGNAL_NEW_FLAGS, TRUE, FALSE},
          Case{WD_SIGNAL_GLOBAL_NAME, FALSE, FALSE}, Case{WD_SIGNAL_GLOBAL_NAME, TRUE, TRUE}}) {
        ++nPart;
        CString name;
        name.Format("U%d", nPart);
        CKind13Element* pPart = Part(name, 2000 * nPart, 2000, {{0, 0}}, c.nFlags);
        CStatus status;
        pPart->SetStateFlag(status, c.bOwnerFlag);
        EXPECT_EQ(PinOf(pPart, 0)->IsExcluded(status), c.bExcluded) << c.nFlags << " " << c.bOwnerFlag;
        EXPECT_EQ(status, 0u);
        // The child walk that hands out each pin's signal passes over the same pins.
        CChildIter pins(pPart, FALSE);
        CModelObject* pSignal = nullptr;
        CPin* pPin = pins.NextPin(status, pSignal);
        EXPECT_EQ(pPin, c.bExcluded ? nullptr : PinOf(pPart, 0)) << c.nFlags << " " << c.bOwnerFlag;
        if (pPin != nullptr) {
            EXPECT_EQ(pSignal, pPin->GetSignal(status));
        }
    }
}

TEST_F(ConnectTest, APinAtAPointThatHoldsAWireIsLeftToTheWire) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    CKind13Element* pPart = Part("U1", 100, 0, {{0, 0}});
    CPin* pPin = PinOf(pPart, 0);
    EXPECT_EQ(Nets().ConnectPinAtPoint(pPin, 100, 0), nullptr);
    Rebuild(TRUE);
    EXPECT_EQ(pPin->GetLink(), pWire) << "a wire and a pin meeting at one point";
    EXPECT_EQ(ItemOf(pPin), pWire->GetConnectionItem());
    EXPECT_EQ(pWire->GetConnectionItem()->GetPins().GetSize(), 0) << "a linked pin is not listed by the item";
}

TEST_F(ConnectTest, AWireNetWithoutNamesIsNamedFromItsLowestWire) {
    CPolylineElement* pFirst = Wire({{0, 0}, {100, 0}});
    CPolylineElement* pSecond = Wire({{100, 0}, {100, 100}, {200, 100}});
    Rebuild(TRUE);
    ASSERT_EQ(m_page.GetList(CDrawingPage::kPolylines).GetSize(), 1) << "joined at their common end";
    (void)pSecond;
    CStatus status;
    CString expected;
    expected.Format("N%d", pFirst->GetElementId());
    EXPECT_EQ(pFirst->GetConnectionItem()->GetName(status), expected);
}

// Range pins that meet without a bus make a bus net of their own.
TEST_F(ConnectTest, RangePinsThatMeetMakeABusNet) {
    std::vector<CKind13Element*> parts;
    for (const char* pszName : {"U1", "U2"}) {
        wd_test::CTestDefinition* pDefinition = NewDefinition(CString("def") + pszName);
        pDefinition->AddSignal(27, "D[0:1]", {0, 0});
        parts.push_back(Place(m_page, pszName, 1000, 1000, pDefinition));
    }
    Rebuild(TRUE);
    CGraphicItem* pNet = ItemOf(PinOf(parts[0], 0));
    ASSERT_NE(pNet, nullptr);
    EXPECT_EQ(pNet->Kind(), WD_KIND_BUS_CONNECTION);
    EXPECT_EQ(ItemOf(PinOf(parts[1], 0)), pNet);
}

// Net elements that meet with nothing else there make a net when both or neither carry a range
// name: a single net for plain ones, a bus net for range-named ones, none for a mixed pair. A
// plain one meeting a lone wire pin makes a single net with it; a range-named one does not.
TEST_F(ConnectTest, NetElementsThatMeetMakeANetOfTheirKind) {
    struct Case {
        const char* first; // null: a part's pin
        const char* second;
        int nKind; // of the net they share; 0: none
    } cases[] = {
        {"A", "B", WD_KIND_CONNECTION},
        {"D[0:1]", "E[0:1]", WD_KIND_BUS_CONNECTION},
        {"A", "D[0:1]", 0},
        {nullptr, "B", WD_KIND_CONNECTION},
        {nullptr, "D[0:1]", 0},
    };
    int32_t y = 0;
    for (const Case& c : cases) {
        CString part;
        part.Format("U%d", y / 1000 + 1);
        CModelObject* pFirst = c.first != nullptr ? static_cast<CModelObject*>(NetElement(38, c.first, 0, y))
                                                  : PinOf(Part(part, 0, y, {{0, 0}}), 0);
        CNetElement* pSecond = NetElement(38, c.second, 0, y);
        y += 1000;
        Rebuild(TRUE);
        CGraphicItem* pNet = ItemOf(pSecond);
        const std::string what = std::string(c.first != nullptr ? c.first : "a pin") + " and " + c.second;
        if (c.nKind == 0) {
            EXPECT_TRUE(pNet == nullptr || pNet != ItemOf(pFirst)) << what;
            continue;
        }
        ASSERT_NE(pNet, nullptr) << what;
        EXPECT_EQ(pNet->Kind(), c.nKind) << what;
        EXPECT_EQ(ItemOf(pFirst), pNet) << what;
    }
}

// Of two names of one net, the greater replaces the smaller when its object's kind comes first by
// precedence over the other's: a pin with a global name over a point list, a point list over a
// pin, kind 23 over a list, kind 37 and kind 38; kind 37 over a list; kind 38 over a list and
// kind 37. Otherwise the smaller stays.
TEST_F(ConnectTest, NetNamesByPrecedenceOfTheirObjectsKinds) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    CPin* pPlain = PinOf(Part("U1", 5000, 0, {{0, 0}}), 0);
    CPin* pGlobal = PinOf(Part("U2", 6000, 0, {{0, 0}}, WD_SIGNAL_GLOBAL_NAME), 0);
    CModelObject* p23 = NetElement(23, "E23", 7000, 0);
    CModelObject* p37 = NetElement(37, "E37", 8000, 0);
    CModelObject* p38 = NetElement(38, "E38", 9000, 0);
    struct Case {
        CModelObject* pSmaller; // registers "A"
        CModelObject* pGreater; // registers "Z"
        bool bGreaterWins;
    } cases[] = {
        {pWire, pGlobal, true},  {pWire, pPlain, false}, {pPlain, pWire, true}, {pWire, pWire, false},
        {pPlain, pPlain, false}, {pWire, p23, true},     {pPlain, p23, false},  {p37, p23, true},
        {p38, p23, true},        {p37, pGlobal, false},  {p37, pWire, false},   {pWire, p37, true},
        {p37, p37, false},       {pWire, p38, true},     {p37, p38, true},      {p38, p38, false},
        {p23, p38, false},       {pGlobal, p37, false},
    };
    CPageNets nets = Nets();
    int n = 0;
    for (const Case& c : cases) {
        CGraphicItem* pItem = nets.NewConnectionItemA();
        // Names of their own per case, so that no case meets another's entries.
        CString a, z;
        a.Format("A_%d", ++n);
        z.Format("Z_%d", n);
        nets.RegisterConnectionName(pItem, a, c.pSmaller);
        nets.RegisterConnectionName(pItem, z, c.pGreater);
        CStatus status;
        EXPECT_EQ(nets.SelectNameByPrecedence(status, pItem, CString(), 0), c.bGreaterWins ? z : a)
            << "case " << n;
    }
}
