// The rebuild of a page's connectivity, full and incremental, and the iterators over its items.
#include "connect/item_iterators.h"
#include "connect_fixture.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/point_node.h"

#include <gtest/gtest.h>

using wd_test::ConnectTest;

TEST_F(ConnectTest, AFullRebuildOfAPageWithoutNetsLeavesNoItemsAndNoNames) {
    CPageNets nets = Nets();
    nets.NewConnectionItemA();
    // Both kinds of item and a name are made by hand with no point list behind them, so a full
    // rebuild has no reason to keep any.
    nets.RegisterConnectionName(nets.NewConnectionItemB(), "X[0:1]", &m_page);
    Rebuild(TRUE);
    EXPECT_EQ(m_page.GetConnectionItems().GetSize(), 0);
    EXPECT_EQ(m_page.GetBusItems().GetSize(), 0);
    EXPECT_TRUE(m_page.GetConnectionNames().IsEmpty());
    // The item map is emptied along with the lists, or it would go on naming items that are gone.
    EXPECT_EQ(m_page.GetItemMap().GetCount(), 0);
}

TEST_F(ConnectTest, AnIncrementalRebuildWithNothingRecordedChangesNothing) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    Rebuild(TRUE);
    CGraphicItem* pItem = pWire->GetConnectionItem();
    // Cleared after the full rebuild, so that a notice found below can come only from the
    // incremental one.
    m_owner.ClearModified();
    CStatus status;
    CEditSession::Begin(&m_page, status);
    Rebuild(FALSE);
    // The same pointer, not merely an equal item: with nothing recorded the item must not be made
    // anew.
    EXPECT_EQ(pWire->GetConnectionItem(), pItem);
    EXPECT_FALSE(m_owner.IsPageModified("sheet")) << "no change notice";
    CEditSession::End(&m_page, status);
}

TEST_F(ConnectTest, MovingAPartRebuildsItsNetsIncrementallyAndARevertRestoresThem) {
    CPolylineElement* pLeft = Wire({{0, 0}, {100, 0}});
    CPolylineElement* pRight = Wire({{300, 0}, {400, 0}});
    CKind13Element* pPart = Part("U1", 100, 0, {{0, 0}, {50, 0}});
    Rebuild(TRUE);
    CPin* pPin = PinOf(pPart, 0);
    // The part's first pin stands on the left wire's last vertex at {100, 0}.
    ASSERT_EQ(pPin->GetLink(), pLeft);
    const int nItems = m_page.GetConnectionItems().GetSize();

    CStatus status;
    CEditSession::Begin(&m_page, status);
    // Moves the first pin from {100, 0} to {300, 0}, the first vertex of the right wire. The
    // capture records the move, and the incremental rebuild below works from what it recorded.
    pPart->SetPosition(status, 300, 0);
    Rebuild(FALSE);
    EXPECT_EQ(pPin->GetLink(), pRight) << "the pin follows its part onto the other wire";
    EXPECT_EQ(pLeft->GetPins().GetSize(), 0);
    (void)pLeft;
    EXPECT_EQ(m_page.GetConnectionItems().GetSize(), nItems);

    // One capture changed a pin and its own instance; the revert gives both back.
    CEditSession::ProcessRecords(&m_page, status);
    Rebuild(FALSE);
    CEditSession::End(&m_page, status);
    Rebuild(TRUE);
    // The revert made the changed elements again: they are found by their places.
    auto* pBack = static_cast<CKind13Element*>(m_page.GetList(CDrawingPage::kInstances).GetAt(0));
    ASSERT_EQ(pBack->GetX(), 100);
    CStatus hit;
    // Each wire is looked for at the middle of its outline, {50, 0} and {350, 0}, away from its
    // ends.
    CPolylineElement* pLeftAgain = m_page.HitTest(50, 0, hit);
    CPolylineElement* pRightAgain = m_page.HitTest(350, 0, hit);
    ASSERT_NE(pLeftAgain, nullptr);
    ASSERT_NE(pRightAgain, nullptr);
    EXPECT_EQ(pBack->GetPin(0)->GetLink(), pLeftAgain);
    EXPECT_EQ(pRightAgain->GetPins().GetSize(), 0);
}

TEST_F(ConnectTest, OnlyAChangedWireWhoseItemIsUnaffectedIsRenamed) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    Rebuild(TRUE);
    CGraphicItem* pItem = pWire->GetConnectionItem();
    CStatus status;
    // Begun after the full rebuild, so the colour change is the only thing the capture has
    // recorded.
    CEditSession::Begin(&m_page, status);
    pWire->SetColor(status, 5); // a change that cannot affect connectivity
    Rebuild(FALSE);
    EXPECT_EQ(pWire->GetConnectionItem(), pItem) << "no item destroyed or made";
    CEditSession::End(&m_page, status);
}

TEST_F(ConnectTest, ABusItemAffectedWithItsMemberItemsGoesFirst) {
    CPolylineElement* pBus = Bus({{0, 0}, {1000, 0}});
    Label(pBus, "D[0:3]");
    CPolylineElement* pWire = Wire({{0, 500}, {100, 500}});
    Label(pWire, "D1");
    // The full rebuild gives the bus item four members from D[0:3] and puts the wire labelled D1
    // at index 1.
    Rebuild(TRUE);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    // Marked by a change: the bus item and, through it, its member items.
    CEditSession::MarkConnections(&m_page, pBus->GetConnectionItem(), 0);
    // Checked before the rebuild uses the marks: only the bus item was passed in, so the wire's
    // item can be here only through its membership.
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).dirtyConnections.Contains(pWire->GetConnectionItem()));
    Rebuild(FALSE);
    // Asked of the bus again, since the rebuild may have replaced the item that was marked.
    auto* pItem = dynamic_cast<CGraphicItemB*>(pBus->GetConnectionItem());
    ASSERT_NE(pItem, nullptr);
    ASSERT_NE(pItem->GetMemberItems(), nullptr);
    EXPECT_EQ(pItem->GetMemberItems()->GetSize(), 4);
    // The bus and the wire have to agree on one item for D1; remaking the two separately would
    // leave the bus holding another.
    EXPECT_EQ(pWire->GetConnectionItem(), pItem->GetMember(1));
    CEditSession::End(&m_page, status);
}

// A changed member wire marks its own item and the bus items that hold it, no other bus item, and
// leaves its item's wires as they are: only a removal takes it off them.
TEST_F(ConnectTest, AChangedMemberWireMarksOnlyTheBusItemsHoldingItsItem) {
    CPolylineElement* pBusD = Bus({{0, 0}, {1000, 0}});
    Label(pBusD, "D[0:3]");
    // A second bus of the same shape whose range has no D1, to show that marking follows
    // membership and does not take in every bus item.
    CPolylineElement* pBusE = Bus({{0, 2000}, {1000, 2000}});
    Label(pBusE, "E[0:3]");
    CPolylineElement* pWire = Wire({{0, 500}, {100, 500}});
    Label(pWire, "D1");
    Rebuild(TRUE);
    CGraphicItem* pItem = pWire->GetConnectionItem();
    ASSERT_NE(pItem, nullptr);
    CStatus status;
    CEditSession::Begin(&m_page, status);
    CEditSession::MarkConnections(&m_page, pWire, 0);
    // A reference into the capture, so it is read before End.
    const auto& dirty = CEditSession::GetCapture(&m_page).dirtyConnections;
    EXPECT_TRUE(dirty.Contains(pItem));
    EXPECT_TRUE(dirty.Contains(pBusD->GetConnectionItem()));
    EXPECT_FALSE(dirty.Contains(pBusE->GetConnectionItem()));
    bool bListed = false;
    for (int i = 0; i < pItem->GetWires().GetSize(); ++i)
        bListed = bListed || pItem->GetWires().GetAt(i) == pWire;
    EXPECT_TRUE(bListed) << "a change is no removal";
    CEditSession::End(&m_page, status);
}

TEST_F(ConnectTest, ConnectionItemIteratorModes) {
    CPageNets nets = Nets();
    CGraphicItemA* pA = nets.NewConnectionItemA();
    CGraphicItemA* pB = nets.NewConnectionItemA();
    CGraphicItemA* pC = nets.NewConnectionItemA();
    CGraphicItemB* pBus = nets.NewConnectionItemB();
    // pA and pC become members while pB stays free, which is what tells the three modes apart.
    pBus->SetMember(pA, 0);
    pBus->SetMember(pC, 1);
    auto walk = [&](int nMode) {
        std::vector<CModelObject*> items;
        CConnectionItemIter iter(&m_page, nMode);
        CStatus status;
        // A null pointer ends the walk, and the status then has to say that it was the end and no
        // other failure.
        while (CModelObject* p = iter.Next(status))
            items.push_back(p);
        EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
        return items;
    };
    // Mode 0 gives bus items first and then the others, mode 1 drops pA and pC as members of the
    // bus, and mode 2 gives the others without the bus item.
    EXPECT_EQ(walk(0), (std::vector<CModelObject*>{pBus, pA, pB, pC}));
    EXPECT_EQ(walk(1), (std::vector<CModelObject*>{pBus, pB})) << "members of a bus item are left out";
    EXPECT_EQ(walk(2), (std::vector<CModelObject*>{pA, pB, pC}));
}

TEST_F(ConnectTest, RectPolylineIteratorYieldsThePointListsTouchingTheRectangle) {
    CPolylineElement* pIn = Wire({{0, 0}, {100, 0}});
    Wire({{0, 500}, {100, 500}});
    CPolylineElement* pCrossing = Wire({{50, 50}, {50, 300}});
    // Only the third wire reaches into the rectangle, with its vertex {50, 50}; the first runs
    // along y = 0 above it.
    CRectPolylineIter iter(&m_page, RECT{40, 40, 60, 60});
    CStatus status;
    EXPECT_EQ(iter.Next(status), pCrossing);
    EXPECT_EQ(iter.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    // Holds just the end {100, 0} of the first wire: touching is enough, and the list need not lie
    // inside.
    CRectPolylineIter corner(&m_page, RECT{90, -10, 110, 10});
    EXPECT_EQ(corner.Next(status), pIn);

    CShortPtrArray array;
    array.Add(pIn);
    EXPECT_EQ(CPtrArrayIter(&array, 0).Current(status), pIn);
    // An index equal to the size is already past the end: it answers null with the end status, and
    // the array is not read there.
    EXPECT_EQ(CPtrArrayIter(&array, 1).Current(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    EXPECT_EQ(CPtrArrayIter(nullptr, 0).Current(status), nullptr);
}
