// The incremental rebuild after an edit gives the nets and names a full rebuild of the same
// geometry gives.
#include "connect/net_objects.h"
#include "connect_fixture.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace wd_test {
namespace {

class AgreementTest : public ConnectTest {
protected:
    // Each pin and net element with its net, nets numbered as first met, and each net's name.
    std::string Nets() {
        std::map<const CGraphicItem*, int> numbers;
        std::string text;
        auto add = [&](const std::string& what, CModelObject* pObject) {
            CGraphicItem* pItem = ItemOf(pObject);
            text += what + ":";
            if (pItem == nullptr) {
                text += "- ";
                return;
            }
            auto [it, bNew] = numbers.try_emplace(pItem, static_cast<int>(numbers.size()));
            CStatus status;
            text +=
                std::to_string(it->second) + (bNew ? "=" + std::string(pItem->GetName(status)) : "") + " ";
        };
        const CShortPtrArray& parts = m_page.GetList(CDrawingPage::kInstances);
        for (int i = 0; i < parts.GetSize(); ++i) {
            auto* pPart = static_cast<CElementItem*>(parts.GetAt(i));
            for (int k = 0; k < pPart->GetPinCount(); ++k)
                add(std::string(pPart->GetName(m_status)) + "." + std::to_string(k), pPart->GetPin(k));
        }
        for (CDrawingPage::EList list :
             {CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List})
            for (int i = 0; i < m_page.GetList(list).GetSize(); ++i) {
                auto* pElement = static_cast<CModelObject*>(m_page.GetList(list).GetAt(i));
                add(std::string(pElement->GetName(m_status)), pElement);
            }
        return text;
    }

    // How many nets of each kind the page has, and those that hold nothing or hold a pin that a
    // point list holds.
    std::string Items() {
        std::string text;
        for (const CShortPtrArray* pItems : {&m_page.GetConnectionItems(), &m_page.GetBusItems()}) {
            text += std::to_string(pItems->GetSize()) + " nets; ";
            for (int i = 0; i < pItems->GetSize(); ++i) {
                auto* pItem = static_cast<CGraphicItem*>(pItems->GetAt(i));
                if (pItem->GetWires().IsEmpty() && pItem->GetPins().IsEmpty() &&
                    pItem->GetKind23Members().IsEmpty() && pItem->GetKind37Members().IsEmpty() &&
                    pItem->GetKind38Members().IsEmpty())
                    text += "an empty net; ";
                for (int k = 0; k < pItem->GetPins().GetSize(); ++k)
                    if (static_cast<CPin*>(pItem->GetPins().GetAt(k))->GetLink() != nullptr)
                        text += "a net holding a linked pin; ";
            }
        }
        return text;
    }

    // The nets after the edit's incremental rebuild, which must be those of a full rebuild.
    std::string AfterEdit(const std::function<void()>& edit) {
        Rebuild(TRUE);
        CEditSession::Begin(&m_page, m_status);
        edit();
        Rebuild(FALSE);
        CEditSession::End(&m_page, m_status);
        const std::string incremental = Nets();
        const std::string incrementalItems = Items();
        Rebuild(TRUE);
        EXPECT_EQ(incremental, Nets()) << "incremental, then full";
        EXPECT_EQ(incrementalItems, Items()) << "incremental, then full";
        return incremental;
    }

    static void MoveTo(CModelObject* pObject, int32_t x, int32_t y) {
        CStatus status;
        if (auto* pPart = dynamic_cast<CElementItem*>(pObject))
            pPart->SetPosition(status, x, y);
        else
            static_cast<CNetElement*>(pObject)->SetPosition(status, x, y);
    }

    CStatus m_status;
};

// A pin whose signal excludes it joins the net of its global name, in either rebuild.
TEST_F(AgreementTest, AnExcludedPinWithAGlobalNameJoinsThatNetByName) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    Label(pWire, "P1");
    CKind13Element* pPart = Part("U1", 2000, 2000, {{0, 0}}, WD_SIGNAL_EXCLUDED | WD_SIGNAL_GLOBAL_NAME);
    Rebuild(TRUE);
    EXPECT_EQ(ItemOf(PinOf(pPart, 0)), pWire->GetConnectionItem()) << "full";
    AfterEdit([&] { MoveTo(pPart, 3000, 2000); });
    EXPECT_EQ(ItemOf(PinOf(pPart, 0)), pWire->GetConnectionItem()) << "incremental";
}

// A pin moved onto the point where two pins already meet joins their net.
TEST_F(AgreementTest, APinMovedOntoPinsThatMeetJoinsTheirNet) {
    CKind13Element* pFirst = Part("U1", 1000, 1000, {{0, 0}});
    CKind13Element* pSecond = Part("U2", 1000, 1000, {{0, 0}});
    CKind13Element* pMoved = Part("U3", 3000, 3000, {{0, 0}});
    AfterEdit([&] { MoveTo(pMoved, 1000, 1000); });
    CGraphicItem* pNet = ItemOf(PinOf(pFirst, 0));
    ASSERT_NE(pNet, nullptr);
    EXPECT_EQ(ItemOf(PinOf(pSecond, 0)), pNet);
    EXPECT_EQ(ItemOf(PinOf(pMoved, 0)), pNet);
}

// A pin or a net element moved onto the point where two wires of two nets cross joins both.
TEST_F(AgreementTest, APinOrNetElementMovedOntoACrossingJoinsBothWires) {
    for (bool bPin : {true, false}) {
        SCOPED_TRACE(bPin ? "pin" : "net element");
        const int32_t x = bPin ? 0 : 1000;
        CPolylineElement* pAcross = Wire({{x, 0}, {x + 200, 0}});
        CPolylineElement* pDown = Wire({{x + 100, -100}, {x + 100, 100}});
        CModelObject* pMoved = bPin ? static_cast<CModelObject*>(PinOf(Part("U1", 3000, 3000, {{0, 0}}), 0))
                                    : NetElement(38, "X", 3000, 3000);
        AfterEdit([&] { MoveTo(bPin ? static_cast<CPin*>(pMoved)->GetOwner() : pMoved, x + 100, 0); });
        EXPECT_EQ(pAcross->GetConnectionItem(), pDown->GetConnectionItem());
        EXPECT_EQ(ItemOf(pMoved), pAcross->GetConnectionItem());
    }
}

// Buses joined by a name they share carry each other's members position by position: the second
// bus's other range name names the same member nets, whichever rebuild joined them.
TEST_F(AgreementTest, BusesJoinedByNameJoinTheirMembersByPosition) {
    // The full rebuild takes the later list first: the bus with DB alone has its members before
    // the other one is joined to it.
    CPolylineElement* pSecond = Bus({{0, 500}, {1000, 500}});
    Label(pSecond, "DA[0:7]");
    CPolylineElement* pFirst = Bus({{0, 0}, {1000, 0}});
    Label(pFirst, "DB[0:7]");
    auto expectMembersJoined = [&](const char* pszRebuild) {
        SCOPED_TRACE(pszRebuild);
        auto* pBus = dynamic_cast<CGraphicItemB*>(pFirst->GetConnectionItem());
        ASSERT_NE(pBus, nullptr);
        EXPECT_EQ(pSecond->GetConnectionItem(), pBus);
        CPageNets nets = ConnectTest::Nets();
        for (int i : {0, 3, 7}) {
            CString a, b;
            a.Format("DA%d", i);
            b.Format("DB%d", i);
            EXPECT_NE(pBus->GetMember(i), nullptr) << i;
            EXPECT_EQ(nets.FindByName(a, m_status), pBus->GetMember(i)) << a;
            EXPECT_EQ(nets.FindByName(b, m_status), pBus->GetMember(i)) << b;
        }
    };
    AfterEdit([&] { Label(pSecond, "DB[0:7]"); });
    expectMembersJoined("after the edit");
    Rebuild(TRUE);
    expectMembersJoined("full again");
}

// A wire drawn onto pins that meet without one takes them from the net that held them: that net
// goes, and no net keeps a pin the wire holds.
TEST_F(AgreementTest, AWireDrawnOntoPinsThatMeetTakesThemFromTheirNet) {
    CKind13Element* pFirst = Part("U1", 0, 0, {{0, 0}});
    CKind13Element* pSecond = Part("U2", 0, 0, {{0, 0}});
    CPolylineElement* pWire = nullptr;
    AfterEdit([&] { pWire = Wire({{0, 0}, {100, 0}}); });
    EXPECT_EQ(Items(), "1 nets; 0 nets; ");
    EXPECT_EQ(ItemOf(PinOf(pFirst, 0)), pWire->GetConnectionItem());
    EXPECT_EQ(ItemOf(PinOf(pSecond, 0)), pWire->GetConnectionItem());
}

// A pin with a global name where a wire and a bus end is the wire's: no net of its name alone is
// made beside it, in either rebuild.
TEST_F(AgreementTest, AGlobalPinWhereAWireAndABusEndIsTheWiresAlone) {
    CKind13Element* pPart = Part("U1", 500, 500, {{0, 0}}, WD_SIGNAL_GLOBAL_NAME);
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    Bus({{0, 0}, {0, 100}});
    AfterEdit([&] { MoveTo(pPart, 0, 0); });
    EXPECT_EQ(Items(), "1 nets; 1 nets; ");
    EXPECT_EQ(ItemOf(PinOf(pPart, 0)), pWire->GetConnectionItem());
}

// Wire pins that meet on a bus's segment share a net: the bus, which refuses them, does not
// keep them apart, whether or not its net was built before theirs.
TEST_F(AgreementTest, WirePinsMeetingOnABusShareANet) {
    Bus({{0, 0}, {1000, 0}});
    CKind13Element* pFirst = Part("U1", 500, 0, {{0, 0}});
    CKind13Element* pMoved = Part("U2", 500, 500, {{0, 0}});
    AfterEdit([&] { MoveTo(pMoved, 500, 0); });
    ASSERT_NE(ItemOf(PinOf(pFirst, 0)), nullptr);
    EXPECT_EQ(ItemOf(PinOf(pMoved, 0)), ItemOf(PinOf(pFirst, 0)));
}

// A pin or net element moved onto a pin with a global name takes it out of the net of its name
// into a net of their own, as a full rebuild that meets the two first makes it.
TEST_F(AgreementTest, APinOrNetElementMovedOntoAGlobalPinTakesItOutOfItsNamesNet) {
    for (bool bPin : {true, false}) {
        SCOPED_TRACE(bPin ? "pin" : "net element");
        const int32_t y = bPin ? 0 : 5000;
        CKind13Element* pGlobal = Part(bPin ? "U1" : "U3", 1000, y + 1000, {{0, 0}}, WD_SIGNAL_GLOBAL_NAME);
        CPolylineElement* pWire = Wire({{0, y}, {100, y}});
        Label(pWire, "P1");
        CModelObject* pMoved = bPin ? static_cast<CModelObject*>(PinOf(Part("U2", 3000, 3000, {{0, 0}}), 0))
                                    : NetElement(38, "X", 3000, 3000);
        Rebuild(TRUE);
        ASSERT_EQ(ItemOf(PinOf(pGlobal, 0)), pWire->GetConnectionItem()) << "joined by its name";
        AfterEdit([&] { MoveTo(bPin ? static_cast<CPin*>(pMoved)->GetOwner() : pMoved, 1000, y + 1000); });
        CGraphicItem* pNet = ItemOf(pMoved);
        ASSERT_NE(pNet, nullptr);
        EXPECT_EQ(pNet->Kind(), WD_KIND_CONNECTION);
        EXPECT_EQ(ItemOf(PinOf(pGlobal, 0)), pNet);
        EXPECT_NE(pNet, pWire->GetConnectionItem());
    }
}

} // namespace
} // namespace wd_test
