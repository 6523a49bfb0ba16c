#include "connect/rebuild.h"

#include "connect/net_objects.h"
#include "connect/page_nets.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connector.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"

#include <unordered_set>
#include <vector>

using namespace wd_connect;

namespace {

int g_nRebuilding = 0;

// A set of objects walked in the order they were entered, without a size limit, so that runs
// are reproducible whatever the addresses.
class CObjectSet {
public:
    void Add(CModelObject* pObject) {
        if (pObject != nullptr && m_members.insert(pObject).second)
            m_order.push_back(pObject);
    }
    const std::vector<CModelObject*>& Objects() const { return m_order; }
    void Reserve(size_t n) {
        m_members.reserve(n);
        m_order.reserve(n);
    }

private:
    std::unordered_set<const CModelObject*> m_members;
    std::vector<CModelObject*> m_order;
};

struct CSets {
    CObjectSet wires;
    CObjectSet buses;
    // Only objects of the connectivity's classes take part (a list may hold others of the kind in
    // a test's stand-in page).
    void AddPin(CModelObject* pPin) {
        if (dynamic_cast<CPin*>(pPin) != nullptr)
            (pPin->Kind() == WD_KIND_RANGE_PIN ? buses : wires).Add(pPin);
    }
    void AddList(CModelObject* pList) {
        if (dynamic_cast<CPolylineElement*>(pList) != nullptr)
            (pList->Kind() == WD_KIND_BUS ? buses : wires).Add(pList);
    }
    void AddNetElement(CModelObject* pElement) {
        if (auto* p = dynamic_cast<CNetElement*>(pElement))
            (p->GetRangeFlag() != 0 ? buses : wires).Add(pElement);
    }
    void AddPinsOf(CModelObject* pObject, BOOL bAllPins) {
        auto* pElement = dynamic_cast<CElementItem*>(pObject);
        if (pElement == nullptr)
            return;
        CChildIter pins(pElement, bAllPins);
        CStatus status;
        while (CPin* pPin = pins.NextPin(status))
            AddPin(pPin);
    }
};

// The item a capture entry names while the page still holds it. The entry may name an item
// deleted since, so it is looked up before it is used as an item (a downcast reads it).
CGraphicItem* LiveItem(CDrawingPage* pPage, CModelObject* pObject) {
    auto* pItem = static_cast<CGraphicItem*>(static_cast<void*>(pObject));
    return pPage->GetItemMap().Contains(pItem) ? pItem : nullptr;
}

// What the capture took off the page, with the pins of removed parts: deleted when the capture
// ends, so nothing of the connectivity may keep them.
std::unordered_set<const CModelObject*> RemovedObjects(const CEditCapture& capture) {
    std::unordered_set<const CModelObject*> gone;
    for (const CRecordMap::Entry& entry : capture.removed.Entries()) {
        gone.insert(entry.pElement);
        if (auto* pElement = dynamic_cast<CElementItem*>(entry.pElement))
            for (int i = 0; i < pElement->GetPinCount(); ++i)
                gone.insert(pElement->GetPin(i));
    }
    return gone;
}

void DestroyAllItems(CDrawingPage* pPage) {
    for (CShortPtrArray* pList : {&pPage->GetConnectionItems(), &pPage->GetBusItems()}) {
        for (int i = pList->GetSize() - 1; i >= 0; --i)
            delete static_cast<CModelObject*>(pList->GetAt(i));
        pList->RemoveAll();
    }
    const CShortPtrArray& lists = pPage->GetList(CDrawingPage::kPolylines);
    for (int i = 0; i < lists.GetSize(); ++i)
        if (auto* pList = dynamic_cast<CPolylineElement*>(ObjectAt(lists, i)))
            pList->SetConnectionItem(nullptr);
    pPage->GetItemMap().RemoveAll();
    pPage->GetConnectionNames().RemoveAll();
    CEditSession::ClearAffectedItems(pPage);
}

void CollectFull(CDrawingPage* pPage, CSets& sets) {
    sets.wires.Reserve(static_cast<size_t>(pPage->GetList(CDrawingPage::kPolylines).GetSize()) * 2);
    const CShortPtrArray& lists = pPage->GetList(CDrawingPage::kPolylines);
    for (int i = lists.GetSize() - 1; i >= 0; --i)
        sets.AddList(ObjectAt(lists, i));
    for (CDrawingPage::EList list :
         {CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List}) {
        const CShortPtrArray& elements = pPage->GetList(list);
        for (int i = elements.GetSize() - 1; i >= 0; --i)
            sets.AddNetElement(ObjectAt(elements, i));
    }
    // Excluded pins too, as the incremental rebuild takes them: they join nets by name alone.
    const CShortPtrArray& instances = pPage->GetList(CDrawingPage::kInstances);
    for (int i = instances.GetSize() - 1; i >= 0; --i)
        sets.AddPinsOf(ObjectAt(instances, i), TRUE);
}

void CollectIncremental(CDrawingPage* pPage, CSets& sets) {
    const CEditCapture& capture = CEditSession::GetCapture(pPage);
    for (const CRecordMap::Entry& entry : capture.changed.Entries()) {
        CModelObject* pObject = entry.pElement;
        const int nKind = pObject->Kind();
        if (nKind == 12 || nKind == 13) {
            sets.AddPinsOf(pObject, TRUE);
        } else if (IsPointListKind(nKind)) {
            auto* pList = static_cast<CPolylineElement*>(pObject);
            CGraphicItem* pItem = pList->GetConnectionItem();
            if (pItem != nullptr && !capture.dirtyConnections.Contains(pItem)) {
                CStatus status;
                pItem->GetName(status);
            } else {
                sets.AddList(pList);
            }
        } else if (IsNetElementKind(nKind)) {
            sets.AddNetElement(pObject);
        } else if (nKind == WD_KIND_CONNECTOR) {
            auto* pConnector = static_cast<CConnector*>(pObject);
            for (int nEnd = CConnector::kStart; nEnd <= CConnector::kEnd; ++nEnd)
                if (CPolylineElement* pLink = pConnector->GetLink(nEnd))
                    sets.AddList(pLink);
        }
    }
    // Changed pins of elements that are neither changed nor removed themselves (a pin is reached
    // through its element: a pin record may outlive the pin).
    for (const CRecordMap::Entry& entry : capture.instances.Entries()) {
        CModelObject* pOwner = entry.pElement;
        if (capture.removed.Contains(pOwner) || capture.changed.Contains(pOwner))
            continue;
        auto* pElement = dynamic_cast<CElementItem*>(pOwner);
        for (int i = 0; pElement != nullptr && i < pElement->GetPinCount(); ++i) {
            CPin* pPin = pElement->GetPin(i);
            if (capture.pins.Contains(pPin))
                sets.AddPin(pPin);
        }
    }
    for (const CRecordMap::Entry& entry : capture.dirtyConnections.Entries()) {
        CGraphicItem* pItem = LiveItem(pPage, entry.pElement);
        if (pItem == nullptr)
            continue;
        for (CModelObject* pWire : Snapshot(pItem->GetWires())) {
            if (capture.removed.Contains(pWire))
                continue;
            sets.AddList(pWire);
            auto* pList = static_cast<CPolylineElement*>(pWire);
            if (pList->GetConnectionItem() == pItem)
                pList->SetConnectionItem(nullptr);
        }
        for (const CShortPtrArray* pList :
             {&pItem->GetKind23Members(), &pItem->GetKind37Members(), &pItem->GetKind38Members()})
            for (CModelObject* pElement : Snapshot(*pList))
                if (!capture.removed.Contains(pElement))
                    sets.AddNetElement(pElement);
        for (CModelObject* pPin : Snapshot(pItem->GetPins())) {
            CElementItem* pOwner = static_cast<CPin*>(pPin)->GetOwner();
            if (pOwner == nullptr || !capture.removed.Contains(pOwner))
                sets.AddPin(pPin);
        }
    }
}

// A pin or net element of the incremental set at a point where point lists of several nets
// cross or overlap: it is attached to the first that takes it and the others of that kind meet
// there too, as the point lists' own pass of a full rebuild finds it on each of them.
template <class TAttach>
void JoinListsThrough(CPageNets& nets, POINT at, CPolylineElement* pLink, TAttach attach) {
    if (pLink == nullptr)
        for (CPolylineElement* pList : nets.ListsThrough(at.x, at.y))
            if (attach(pList)) {
                pLink = pList;
                break;
            }
    if (pLink != nullptr)
        nets.MergeAtPoint(pLink, at.x, at.y);
}

// The wire pass (bBus false) or the bus pass over its set. Answers false when a bus label could
// not be bound (it is passed over).
bool RunPass(CDrawingPage* pPage, const CObjectSet& set, bool bBus, bool bFull) {
    CPageNets nets(pPage);
    const int nListKind = bBus ? WD_KIND_BUS : WD_KIND_WIRE;
    bool bAllBound = true;
    for (CModelObject* pObject : set.Objects()) {
        if (pObject->Kind() != nListKind)
            continue;
        auto* pList = static_cast<CPolylineElement*>(pObject);
        CGraphicItem* pItem =
            bBus ? static_cast<CGraphicItem*>(nets.NewConnectionItemB()) : nets.NewConnectionItemA();
        pList->SetConnectionItem(pItem);
        pItem->AddWire(pList);
    }
    for (CModelObject* pObject : set.Objects()) {
        if (pObject->Kind() != nListKind)
            continue;
        auto* pList = static_cast<CPolylineElement*>(pObject);
        std::vector<POINT> vertices;
        vertices.reserve(pList->GetPointCount());
        for (int i = 0; i < pList->GetPointCount(); ++i)
            vertices.push_back(pList->GetPoint(i));
        for (const POINT& p : vertices)
            nets.MergeAtPoint(pList, p.x, p.y);
        for (size_t i = 1; i < vertices.size(); ++i)
            nets.UpdateConnectionsForRect(pList, vertices[i - 1].x, vertices[i - 1].y, vertices[i].x,
                                          vertices[i].y);
    }
    for (CModelObject* pObject : set.Objects()) {
        const int nKind = pObject->Kind();
        if (IsPinKind(nKind)) {
            const bool bJoins = bBus ? nKind == WD_KIND_RANGE_PIN
                                     : nKind == WD_KIND_INSTANCE_PIN || nKind == WD_KIND_RANGE_MEMBER_PIN;
            auto* pPin = static_cast<CPin*>(pObject);
            CElementItem* pOwner = pPin->GetOwner();
            if (!bJoins || pOwner == nullptr)
                continue;
            CStatus status;
            // A pin moved off its point list lets go of it before it connects where it stands.
            const POINT at = pPin->GetConnectionPoint(status);
            if (CPolylineElement* pLink = pPin->GetLink();
                pLink != nullptr && pLink->FindPointOnOutline(at.x, at.y) < 0)
                nets.RemoveMember(pLink, pPin);
            pOwner->ConnectPin(pPin);
            if (!bFull)
                JoinListsThrough(nets, at, pPin->GetLink(),
                                 [&](CPolylineElement* pList) { return nets.AttachPin(pList, pPin); });
        } else if (nKind == nListKind) {
            auto* pList = static_cast<CPolylineElement*>(pObject);
            for (CModelObject* pLabel : Snapshot(pList->GetLabels())) {
                CStatus status;
                CString text = pLabel->GetName(status);
                CGraphicItem* pItem = nets.RegisterConnectionName(pList->GetConnectionItem(), text, pList);
                if (pItem != nullptr)
                    pList->SetConnectionItem(pItem);
                if (!bBus)
                    continue;
                // A label that is no range name cannot bind the bus's members: it is passed over
                // and the pass goes on with the rest.
                auto* pBusItem = dynamic_cast<CGraphicItemB*>(pItem);
                if (!nets.BindRangeName(pList, pBusItem, text))
                    bAllBound = false;
            }
        } else if (IsNetElementKind(nKind)) {
            auto* pElement = static_cast<CNetElement*>(pObject);
            if (!bBus && pElement->GetRangeFlag() != 0)
                continue;
            pElement->ConnectAtAnchor();
            if (!bFull)
                JoinListsThrough(
                    nets, pElement->GetAttachPoint(), pElement->GetLink(),
                    [&](CPolylineElement* pList) { return nets.AttachElement23(pList, pElement); });
        }
    }
    return bAllBound;
}

} // namespace

namespace wd_connect {

bool IsRebuilding() {
    return g_nRebuilding != 0;
}

CStatus RebuildPage(CDrawingPage* pPage, BOOL bFull) {
    struct CDepth {
        CDepth() { ++g_nRebuilding; }
        ~CDepth() { --g_nRebuilding; }
    } depth;
    CPageNets nets(pPage);
    CStatus cleanUp;
    nets.CleanUpPolylines(cleanUp, bFull);

    const CEditCapture& capture = CEditSession::GetCapture(pPage);
    CSets sets;
    if (bFull) {
        DestroyAllItems(pPage);
        nets.ForgetObjects(RemovedObjects(capture));
        CollectFull(pPage, sets);
    } else {
        nets.ForgetObjects(RemovedObjects(capture));
        CollectIncremental(pPage, sets);
    }

    std::vector<CRecordMap::Entry> affected = capture.dirtyConnections.Entries();
    if (!affected.empty()) {
        if (CPageOwner* pOwner = pPage->GetOwner()) {
            CStatus status;
            pOwner->NotifyPageChanged(status, pPage->GetPageName());
        }
    }
    for (int nPass = 0; nPass < 2; ++nPass)
        for (const CRecordMap::Entry& entry : affected) {
            CGraphicItem* pItem = LiveItem(pPage, entry.pElement);
            if (pItem == nullptr)
                continue;
            if ((pItem->Kind() == WD_KIND_BUS_CONNECTION) == (nPass == 0))
                nets.RemoveConnectionItem(pItem);
        }
    CEditSession::ClearAffectedItems(pPage);

    RunPass(pPage, sets.wires, false, bFull);
    const bool bAllBound = RunPass(pPage, sets.buses, true, bFull);

    for (const CRecordMap::Entry& entry : capture.dirtyConnections.Entries())
        if (CGraphicItem* pItem = LiveItem(pPage, entry.pElement)) {
            CStatus status;
            pItem->GetName(status);
        }
    // Outside a capture nobody asks for them afterwards, and a later capture's rebuild must not
    // take them for its own.
    if (!CEditSession::IsOpen(pPage))
        CEditSession::ClearAffectedItems(pPage);
    return CStatus(bAllBound ? 0 : WD_S_BUS_LABEL_SKIPPED);
}

} // namespace wd_connect
