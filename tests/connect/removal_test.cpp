// What leaves a page leaves its connectivity: once a point list or a net element is off the page
// and deleted (when its capture ends, or at once outside a capture), no connection item, name
// entry, point list, pin or connector still points at it, and the next rebuild reads none.
#include "connect/net_objects.h"
#include "connect_fixture.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_access.h"
#include "elements/wires/connection_names.h"
#include "elements/wires/connector.h"
#include "elements/wires/quad_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace wd_test {
namespace {

class RemovalTest : public ConnectTest {
protected:
    // One edit in its own capture with the incremental rebuild.
    void Edit(const std::function<void()>& edit) {
        CStatus status;
        CEditSession::Begin(&m_page, status);
        edit();
        Rebuild(FALSE);
        CEditSession::End(&m_page, status);
    }

    // Every pointer of the connectivity that names no object of the page, one line each. The
    // pointers are compared, never followed.
    std::string Stale() {
        std::set<const void*> live;
        std::vector<CPolylineElement*> lists;
        for (CDrawingPage::EList list : {CDrawingPage::kPolylines, CDrawingPage::kKind23List,
                                         CDrawingPage::kKind37List, CDrawingPage::kKind38List})
            for (int i = 0; i < m_page.GetList(list).GetSize(); ++i)
                live.insert(m_page.GetList(list).GetAt(i));
        const CShortPtrArray& polylines = m_page.GetList(CDrawingPage::kPolylines);
        for (int i = 0; i < polylines.GetSize(); ++i)
            lists.push_back(static_cast<CPolylineElement*>(polylines.GetAt(i)));
        std::vector<CPin*> pins;
        const CShortPtrArray& parts = m_page.GetList(CDrawingPage::kInstances);
        for (int i = 0; i < parts.GetSize(); ++i) {
            auto* pPart = static_cast<CElementItem*>(parts.GetAt(i));
            for (int k = 0; k < pPart->GetPinCount(); ++k) {
                pins.push_back(pPart->GetPin(k));
                live.insert(pPart->GetPin(k));
            }
        }
        std::string stale;
        auto check = [&](const CShortPtrArray& array, const char* pszWhere) {
            for (int i = 0; i < array.GetSize(); ++i)
                if (live.count(array.GetAt(i)) == 0)
                    stale += std::string(pszWhere) + "; ";
        };
        for (const CShortPtrArray* pItems : {&m_page.GetConnectionItems(), &m_page.GetBusItems()})
            for (int i = 0; i < pItems->GetSize(); ++i) {
                auto* pItem = static_cast<CGraphicItem*>(pItems->GetAt(i));
                check(pItem->GetWires(), "an item's point lists");
                check(pItem->GetPins(), "an item's pins");
                check(pItem->GetKind23Members(), "an item's net elements");
                check(pItem->GetKind37Members(), "an item's net elements");
                check(pItem->GetKind38Members(), "an item's net elements");
            }
        for (const auto& [key, pEntry] : m_page.GetConnectionNames().Entries())
            check(pEntry->members, "a name's members");
        for (CPolylineElement* pList : lists) {
            check(pList->GetPins(), "a point list's pins");
            check(pList->GetKind23Elements(), "a point list's net elements");
        }
        for (CPin* pPin : pins)
            if (pPin->GetLink() != nullptr && live.count(pPin->GetLink()) == 0)
                stale += "a pin's link; ";
        for (CDrawingPage::EList list :
             {CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List})
            for (int i = 0; i < m_page.GetList(list).GetSize(); ++i) {
                auto* pElement = static_cast<CNetElement*>(m_page.GetList(list).GetAt(i));
                if (pElement->GetLink() != nullptr && live.count(pElement->GetLink()) == 0)
                    stale += "a net element's link; ";
            }
        const CShortPtrArray& connectors = m_page.GetList(CDrawingPage::kConnectors);
        for (int i = 0; i < connectors.GetSize(); ++i)
            for (int nEnd = CConnector::kStart; nEnd <= CConnector::kEnd; ++nEnd)
                if (CPolylineElement* pLink = static_cast<CConnector*>(connectors.GetAt(i))->GetLink(nEnd);
                    pLink != nullptr && live.count(pLink) == 0)
                    stale += "a connector's link; ";
        return stale;
    }
};

// A net element where a wire ends on another is linked to one of them: moved off, then deleted,
// neither list keeps it.
TEST_F(RemovalTest, ANetElementAtAJunctionMovedOffAndDeletedIsKeptByNoList) {
    CPolylineElement* pLong = Wire({{0, 0}, {200, 0}});
    CPolylineElement* pStub = Wire({{100, 0}, {100, 100}});
    CNetElement* pElement = NetElement(23, "N", 100, 0);
    Rebuild(TRUE);
    int nHolders = 0;
    for (CPolylineElement* pList : {pLong, pStub})
        nHolders += wd_connect::Holds(pList->GetKind23Elements(), pElement);
    EXPECT_EQ(nHolders, 1) << "in the array of the list it is linked to only";

    Edit([&] {
        CStatus status;
        pElement->SetPosition(status, 500, 500);
    });
    EXPECT_EQ(pElement->GetLink(), nullptr);
    for (CPolylineElement* pList : {pLong, pStub})
        EXPECT_FALSE(wd_connect::Holds(pList->GetKind23Elements(), pElement));
    Edit([&] { m_page.RemoveElement23(pElement); });
    EXPECT_EQ(Stale(), "");
}

// Outside a capture a point list cut away whole is deleted at once: its item and its label's
// name let go of it first.
TEST_F(RemovalTest, AListCutAwayWholeOutsideACaptureIsForgottenBeforeItIsDeleted) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}, {200, 0}});
    Label(pWire, "A", 50, 0);
    Rebuild(TRUE);
    CGraphicItem* pItem = pWire->GetConnectionItem();
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(Nets().CutBetweenVertices(pWire, 0, 2), nullptr);
    EXPECT_EQ(m_page.GetList(CDrawingPage::kPolylines).GetSize(), 0);
    EXPECT_EQ(Stale(), "");
    Rebuild(FALSE);
    EXPECT_EQ(Stale(), "");
}

// Forgetting a list lets go of the pins and net elements linked to it, and of nothing else.
TEST_F(RemovalTest, ForgettingAListUnlinksWhatItHeldAlone) {
    CPolylineElement* pGone = Wire({{0, 0}, {100, 0}});
    CPolylineElement* pKept = Wire({{0, 500}, {100, 500}});
    CPin* pOnGone = PinOf(Part("U1", 0, 0, {{0, 0}}), 0);
    CPin* pOnKept = PinOf(Part("U2", 0, 500, {{0, 0}}), 0);
    CNetElement* pFlagOnGone = NetElement(38, "X", 100, 0);
    CNetElement* pFlagOnKept = NetElement(38, "Y", 100, 500);
    Rebuild(TRUE);
    ASSERT_EQ(pOnGone->GetLink(), pGone);
    ASSERT_EQ(pFlagOnGone->GetLink(), pGone);
    ASSERT_EQ(pFlagOnKept->GetLink(), pKept);
    Nets().ForgetObjects({pGone});
    EXPECT_EQ(pOnGone->GetLink(), nullptr);
    EXPECT_EQ(pFlagOnGone->GetLink(), nullptr);
    EXPECT_EQ(pOnKept->GetLink(), pKept);
    EXPECT_EQ(pFlagOnKept->GetLink(), pKept);
    m_page.RemovePolylineElement(pGone);
    delete pGone;
    EXPECT_EQ(Stale(), "");
}

// A point list joined away or deleted inside a capture answers no probe of the point index,
// though the capture keeps it until it ends.
TEST_F(RemovalTest, AListOffThePageInACaptureIsNotInThePointIndex) {
    for (bool bJoin : {true, false}) {
        SCOPED_TRACE(bJoin ? "joined" : "deleted");
        CPolylineElement* pWire = Wire({{100, 100}, {200, 100}});
        Rebuild(TRUE);
        CStatus status;
        CEditSession::Begin(&m_page, status);
        if (bJoin)
            Wire({{200, 100}, {300, 100}});
        else
            m_page.RemoveElementOfKind(pWire);
        Rebuild(FALSE);
        for (POINT at : {POINT{0, 0}, POINT{150, 100}}) {
            CQuadProbeIter probe(&wd_page::PointIndex(&m_page), at.x, at.y);
            while (CQuadItem* pItem = probe.Next(status))
                EXPECT_TRUE(
                    wd_connect::Holds(m_page.GetList(CDrawingPage::kPolylines),
                                      static_cast<CModelObject*>(static_cast<CPolylineElement*>(pItem))))
                    << at.x << "," << at.y;
        }
        CEditSession::End(&m_page, status);
        for (int i = m_page.GetList(CDrawingPage::kPolylines).GetSize() - 1; i >= 0; --i)
            Nets().RefreshElement(
                static_cast<CPolylineElement*>(m_page.GetList(CDrawingPage::kPolylines).GetAt(i)));
    }
}

} // namespace
} // namespace wd_test
