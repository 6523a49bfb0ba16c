// Connection items of a page: making, finding, merging and deleting them, the connection names
// that join nets where nothing touches, pins and net elements that meet without a point list, and
// the choice of a net's display name.
#include "connect/net_objects.h"
#include "connect/page_nets.h"
#include "connect/rebuild.h"
#include "dbcore/objects/range_name.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connector.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"

#include <climits>
#include <cstring>

using namespace wd_connect;

namespace {

// The separator of qualified pin names and the forms of generated net names.
constexpr char kPinSeparator[] = ".";
// The three forms are used in this order by ResolveConnectionName: N12 for a net with point lists,
// N7_2 for one with pins only, NET5 for one with neither.
constexpr char kWireNetFormat[] = "N%d";
constexpr char kPinNetFormat[] = "N%d_%d";
constexpr char kItemNetFormat[] = "NET%d";

// Compares byte by byte, not by numeric value and with regard to case: A10 is smaller than A2, and
// B is smaller than a.
bool Smaller(const CString& a, const CString& b) {
    return std::strcmp(a, b) < 0;
}

CString NameOf(const CModelObject* pObject) {
    CStatus status;
    return pObject->GetName(status);
}

bool IsBusItem(const CGraphicItem* pItem) {
    return pItem->Kind() == WD_KIND_BUS_CONNECTION;
}

// The kind test guards the cast, so objects that are not pins answer false.
bool HasGlobalName(CModelObject* pObject) {
    CStatus status;
    return IsPinKind(pObject->Kind()) && static_cast<CPin*>(pObject)->HasGlobalName(status);
}

bool PassesAttachTest(CPin* pPin) {
    CStatus status;
    return pPin->IsAttachable(status) && !pPin->IsExcluded(status);
}

} // namespace

// --- Items ---

namespace {

// An owned page draws from its owner's counter. Otherwise plain and bus items share one series: if
// the largest number in both lists is 7, the next is 8, and an empty page starts at 1.
int32_t NextItemNumber(CDrawingPage* pPage) {
    if (CPageOwner* pOwner = pPage->GetOwner())
        return pOwner->TakeItemNumber();
    // A page of nobody's: past the largest number it has.
    int32_t nLargest = 0;
    for (const CShortPtrArray* pList : {&pPage->GetConnectionItems(), &pPage->GetBusItems()})
        for (int i = 0; i < pList->GetSize(); ++i)
            nLargest = std::max(nLargest, static_cast<CGraphicItem*>(pList->GetAt(i))->GetNumber());
    return nLargest + 1;
}

// Enters the item in the page's list, in the item map and, during a rebuild or an open capture,
// among the affected items. RemoveConnectionItem takes it out of the same three places, so a new
// kind of registration must be added to both.
template <class TItem>
TItem* NewItem(CDrawingPage* pPage, CShortPtrArray& list) {
    auto* pItem = new TItem(pPage, NextItemNumber(pPage));
    list.Add(static_cast<CModelObject*>(pItem));
    pPage->GetItemMap().Add(pItem);
    // The rebuild names every item it makes; an edit capture rebuilds what it made.
    if (wd_connect::IsRebuilding() || CEditSession::IsOpen(pPage))
        CEditSession::AddAffectedItem(pPage, pItem);
    return pItem;
}

} // namespace

CGraphicItemA* CPageNets::NewConnectionItemA() {
    return NewItem<CGraphicItemA>(m_pPage, m_pPage->GetConnectionItems());
}

CGraphicItemB* CPageNets::NewConnectionItemB() {
    return NewItem<CGraphicItemB>(m_pPage, m_pPage->GetBusItems());
}

CGraphicItem* CPageNets::FindConnectionItemById(int32_t nNumber, CStatus& status) const {
    return m_pPage->FindConnectionItemById(nNumber, status);
}

// A name can be registered before it has an item. The result is then null with status 0, so
// callers have to test the pointer and not just the status.
CGraphicItem* CPageNets::FindByName(LPCSTR lpszName, CStatus& status) const {
    CConnectionEntry* pEntry = m_pPage->GetConnectionNames().Lookup(CConnectionNameMap::KeyOf(lpszName));
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status = 0;
    return pEntry->pItem;
}

// Finds the item through the point list an object is linked to if there is one, else through the
// item map for pins and through the name for net elements. Null does not imply a failure status: a
// point list without an item, or a kind not handled here, gives null with status 0.
CGraphicItem* CPageNets::ResolveOwner(CModelObject* pObject, CStatus& status) const {
    status = 0;
    const int nKind = pObject->Kind();
    if (IsPointListKind(nKind))
        return static_cast<CPolylineElement*>(pObject)->GetConnectionItem();
    if (nKind == WD_KIND_RANGE_MEMBER_PIN)
        return static_cast<CPin*>(pObject)->ResolveConnection(status);
    if (nKind >= 16 && nKind <= 18) {
        auto* pPin = static_cast<CPin*>(pObject);
        if (CPolylineElement* pLink = pPin->GetLink())
            return pLink->GetConnectionItem();
        // The index answers the items that hold the pin; the first in list order is the owner.
        std::vector<CGraphicItem*> holding = m_pPage->GetItemMap().ItemsHoldingPin(pPin);
        // Kind 16 belongs to plain items, 17 and 18 to bus items. Even a single holder is accepted
        // only if it is in the matching list, otherwise the pin counts as not found.
        const CShortPtrArray& list = nKind == 16 ? m_pPage->GetConnectionItems() : m_pPage->GetBusItems();
        CGraphicItem* pFound = nullptr;
        if (holding.size() == 1) {
            if (Holds(list, static_cast<CModelObject*>(holding.front())))
                pFound = holding.front();
        } else if (!holding.empty()) {
            for (int i = 0; i < list.GetSize() && pFound == nullptr; ++i)
                if (std::find(holding.begin(), holding.end(), list.GetAt(i)) != holding.end())
                    pFound = static_cast<CGraphicItem*>(list.GetAt(i));
        }
        if (pFound == nullptr)
            status = WD_E_NOT_FOUND;
        return pFound;
    }
    if (IsNetElementKind(nKind)) {
        auto* pElement = static_cast<CNetElement*>(pObject);
        if (CPolylineElement* pLink = pElement->GetLink())
            return pLink->GetConnectionItem();
        // An element without a link has its owner under its name, looked up on its own page where
        // it has one.
        CDrawingPage* pPage = pElement->GetPage() != nullptr ? pElement->GetPage() : m_pPage;
        CConnectionEntry* pEntry =
            pPage->GetConnectionNames().Lookup(CConnectionNameMap::KeyOf(NameOf(pElement)));
        if (pEntry == nullptr) {
            status = WD_E_NOT_FOUND;
            return nullptr;
        }
        return pEntry->pItem;
    }
    return nullptr;
}

void CPageNets::AddToItem(CGraphicItem* pItem, CModelObject* pObject) {
    if (IsPinKind(pObject->Kind())) {
        // A linked pin belongs to its point list's item, and ResolveOwner finds it that way.
        // Listing it here too would give it a second owner.
        if (static_cast<CPin*>(pObject)->GetLink() != nullptr)
            return;
        pItem->AddPin(pObject);
        // ResolveOwner asks the map and not the items, so a pin added without this line would not
        // be found.
        m_pPage->GetItemMap().NotePinAdded(pObject, pItem);
        return;
    }
    pItem->AddMember(pObject);
}

// Ties an object and optionally an item to a name, which is how nets join where nothing touches.
// The returned item replaces the one passed in, since pItem may have been merged away and deleted.
// Null comes back when neither side has an item, or when the two items are of different kinds.
CGraphicItem* CPageNets::RegisterConnectionName(CGraphicItem* pItem, LPCSTR lpszName, CModelObject* pObject) {
    CConnectionNameMap& names = m_pPage->GetConnectionNames();
    CString key = CConnectionNameMap::KeyOf(lpszName);
    CConnectionEntry* pEntry = names.Lookup(key);
    // The entry is made even when pItem is null; the name then waits with its members until a
    // later call brings an item.
    if (pEntry == nullptr) {
        pEntry = names.Add(key, pItem);
        pEntry->AddMember(pObject);
        return pItem;
    }
    pEntry->AddMember(pObject);
    if (CGraphicItem* pOwn = pEntry->pItem) {
        // The item already under the name is kept and the caller's is absorbed.
        if (pItem != nullptr)
            return MergeConnectionItems(pOwn, pItem);
        const int nKind = pObject->Kind();
        if (IsPinKind(nKind) || IsNetElementKind(nKind))
            AddToItem(pOwn, pObject);
        return pOwn;
    }
    if (pItem == nullptr)
        return nullptr;
    // The name had members but no item yet. The new item takes it over together with those that
    // waited; pObject is among them, as it was added above.
    names.SetItem(key, pEntry, pItem);
    for (CModelObject* pMember : Snapshot(pEntry->members)) {
        const int nKind = pMember->Kind();
        if (IsPinKind(nKind) || IsPointListKind(nKind) || IsNetElementKind(nKind))
            AddToItem(pItem, pMember);
    }
    return pItem;
}

// Moves what pAbsorbed holds into pKept and deletes pAbsorbed, so callers go on with the returned
// pointer. If either is null or the kinds differ, nothing is changed and null is returned; merging
// an item with itself returns it as it is.
CGraphicItem* CPageNets::MergeConnectionItems(CGraphicItem* pKept, CGraphicItem* pAbsorbed) {
    if (pKept == nullptr || pAbsorbed == nullptr)
        return nullptr;
    if (pKept == pAbsorbed)
        return pKept;
    if (pKept->Kind() != pAbsorbed->Kind())
        return nullptr;

    for (CModelObject* pWire : Snapshot(pAbsorbed->GetWires())) {
        pKept->AddWire(pWire);
        auto* pList = static_cast<CPolylineElement*>(pWire);
        // The back pointer moves only if it still names the absorbed item; a list already given to
        // another item keeps that one.
        if (pList->GetConnectionItem() == pAbsorbed)
            pList->SetConnectionItem(pKept);
    }
    for (CModelObject* pPin : Snapshot(pAbsorbed->GetPins()))
        AddToItem(pKept, pPin);
    for (const CShortPtrArray* pList :
         {&pAbsorbed->GetKind37Members(), &pAbsorbed->GetKind23Members(), &pAbsorbed->GetKind38Members()})
        for (CModelObject* pObject : Snapshot(*pList))
            pKept->AddMember(pObject);

    if (const CString* pAbsorbedName = pAbsorbed->GetChosenName()) {
        // Both names are copied first, because GetChosenName hands out pointers to strings the
        // items hold and SetName then changes one of them.
        CString absorbedName = *pAbsorbedName;
        CStatus status;
        if (const CString* pKeptName = pKept->GetChosenName()) {
            CString keptName = *pKeptName;
            m_pPage->GetConnectionNames().Remove(CConnectionNameMap::KeyOf(absorbedName));
            // Of two chosen names the larger in byte order stays: A1 and B1 give B1.
            pKept->SetName(status, Smaller(keptName, absorbedName) ? absorbedName : keptName);
        } else {
            pKept->SetName(status, absorbedName);
        }
    }

    // Two buses that meet carry the same nets position by position, so their members join.
    auto* pKeptBus = dynamic_cast<CGraphicItemB*>(pKept);
    auto* pAbsorbedBus = dynamic_cast<CGraphicItemB*>(pAbsorbed);
    const CShortPtrArray* pTheirs = pAbsorbedBus != nullptr ? pAbsorbedBus->GetMemberItems() : nullptr;
    // Plain items have no bus pointer here, so the loop does not run for them.
    for (int i = 0; pKeptBus != nullptr && pTheirs != nullptr && i < pTheirs->GetSize(); ++i)
        if (CGraphicItem* pTheir = pAbsorbedBus->GetMember(i)) {
            CGraphicItem* pOur = pKeptBus->GetMember(i);
            // An empty position takes their member, a filled one is merged with it. Our members a
            // and none against their b and c give a merged with b, then c. The call is recursive
            // and may delete their member, so the result has to be stored.
            pKeptBus->SetMember(pOur == nullptr ? pTheir : MergeConnectionItems(pOur, pTheir), i);
        }

    // Names and bus positions must be redirected before the removal. RemoveConnectionItem deletes
    // the name entries that still lead to its item and empties the bus positions that hold it, so
    // the kept item would lose both.
    ReplaceNameMapItem(pAbsorbed, pKept);
    ReplaceBusMemberItem(pAbsorbed, pKept);
    RemoveConnectionItem(pAbsorbed);
    return pKept;
}

// Cuts the ties to the item and deletes it; pItem must not be used afterwards. The objects it held
// stay on the page.
BOOL CPageNets::RemoveConnectionItem(CGraphicItem* pItem) {
    CShortPtrArray& list =
        pItem->Kind() == WD_KIND_CONNECTION ? m_pPage->GetConnectionItems() : m_pPage->GetBusItems();
    for (int i = list.GetSize() - 1; i >= 0; --i)
        if (list.GetAt(i) == static_cast<CModelObject*>(pItem)) {
            list.RemoveAt(i);
            break;
        }
    CConnectionNameMap& names = m_pPage->GetConnectionNames();
    for (auto& [key, pEntry] : names.EntriesOf(pItem))
        names.Remove(key);
    // Nothing may keep pointing at the deleted item: its point lists and the bus items that had
    // it as a member let go of it.
    for (CModelObject* pWire : Snapshot(pItem->GetWires())) {
        auto* pList = static_cast<CPolylineElement*>(pWire);
        if (pList->GetConnectionItem() == pItem)
            pList->SetConnectionItem(nullptr);
    }
    // Members of a bus are plain items, so a removed bus needs no such search. The position is set
    // to null and not taken out, which keeps the other members in place.
    if (pItem->Kind() == WD_KIND_CONNECTION)
        ReplaceBusMemberItem(pItem, nullptr);
    // The item map and the edit session hold the pointer as well and have to drop it before the
    // delete.
    m_pPage->GetItemMap().Remove(pItem);
    CEditSession::RemoveAffectedItem(m_pPage, pItem);
    delete pItem;
    return TRUE;
}

// Takes a set of departing objects out of items, name entries and links. Items left empty by this
// are not deleted here. The lists are walked as snapshots, since each removal shortens the list it
// works on.
void CPageNets::ForgetObjects(const std::unordered_set<const CModelObject*>& gone) {
    if (gone.empty())
        return;
    auto isGone = [&](const void* p) { return gone.count(static_cast<const CModelObject*>(p)) != 0; };
    for (const CShortPtrArray* pItems : {&m_pPage->GetConnectionItems(), &m_pPage->GetBusItems()})
        for (int i = 0; i < pItems->GetSize(); ++i) {
            auto* pItem = static_cast<CGraphicItem*>(pItems->GetAt(i));
            for (CModelObject* pWire : Snapshot(pItem->GetWires()))
                if (isGone(pWire))
                    pItem->RemoveWire(pWire);
            for (CModelObject* pPin : Snapshot(pItem->GetPins()))
                if (isGone(pPin))
                    pItem->RemovePin(pPin);
            for (const CShortPtrArray* pList :
                 {&pItem->GetKind23Members(), &pItem->GetKind37Members(), &pItem->GetKind38Members()})
                for (CModelObject* pElement : Snapshot(*pList))
                    if (isGone(pElement))
                        pItem->RemoveMember(pElement);
        }
    CConnectionNameMap& names = m_pPage->GetConnectionNames();
    for (auto& [key, pEntry] : names.Entries()) {
        bool bHeld = false;
        for (CModelObject* pMember : Snapshot(pEntry->members))
            if (isGone(pMember) && pEntry->RemoveMember(pMember))
                bHeld = true;
        // A name goes only if this call took its last member. An entry that was empty before is
        // left alone.
        if (bHeld && pEntry->members.IsEmpty())
            names.Remove(key);
    }
    // Links into what left: the pins, net elements and connectors that stay let go of it.
    const CShortPtrArray& parts = m_pPage->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < parts.GetSize(); ++i) {
        auto* pPart = dynamic_cast<CElementItem*>(ObjectAt(parts, i));
        for (int k = 0; pPart != nullptr && k < pPart->GetPinCount(); ++k)
            if (CPin* pPin = pPart->GetPin(k); pPin->GetLink() != nullptr && isGone(pPin->GetLink())) {
                // The pin is noted before its link is cleared, so that the record comes before the
                // change.
                Note(pPin);
                pPin->SetLink(nullptr);
            }
    }
    for (CDrawingPage::EList list :
         {CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List}) {
        const CShortPtrArray& elements = m_pPage->GetList(list);
        for (int i = 0; i < elements.GetSize(); ++i)
            if (auto* pElement = dynamic_cast<CNetElement*>(ObjectAt(elements, i));
                pElement != nullptr && pElement->GetLink() != nullptr && isGone(pElement->GetLink())) {
                CStatus ignored;
                pElement->SetLink(ignored, nullptr);
            }
    }
    const CShortPtrArray& connectors = m_pPage->GetList(CDrawingPage::kConnectors);
    for (int i = 0; i < connectors.GetSize(); ++i) {
        auto* pConnector = static_cast<CConnector*>(connectors.GetAt(i));
        // Each end has its own link, and either or both may lead into what left.
        for (int nEnd = CConnector::kStart; nEnd <= CConnector::kEnd; ++nEnd)
            if (pConnector->GetLink(nEnd) != nullptr && isGone(pConnector->GetLink(nEnd))) {
                Note(pConnector);
                pConnector->SetLink(nEnd, nullptr);
            }
    }
}

BOOL CPageNets::ReplaceNameMapItem(CGraphicItem* pOld, CGraphicItem* pNew) {
    CConnectionNameMap& names = m_pPage->GetConnectionNames();
    // Goes through SetItem with the key, as RegisterConnectionName does, and does not write the
    // entry's item directly.
    for (auto& [key, pEntry] : names.EntriesOf(pOld))
        names.SetItem(key, pEntry, pNew);
    return TRUE;
}

// Writes pNew into the same position, because a member's position in a bus has a meaning. Null is
// allowed and leaves the position empty.
BOOL CPageNets::ReplaceBusMemberItem(CGraphicItem* pOld, CGraphicItem* pNew) {
    CShortPtrArray& buses = m_pPage->GetBusItems();
    for (int b = 0; b < buses.GetSize(); ++b) {
        CShortPtrArray* pMembers = static_cast<CGraphicItemB*>(buses.GetAt(b))->GetMemberItems();
        for (int i = 0; pMembers != nullptr && i < pMembers->GetSize(); ++i)
            if (pMembers->GetAt(i) == static_cast<CModelObject*>(pOld))
                pMembers->SetAt(i, static_cast<CModelObject*>(pNew));
    }
    return TRUE;
}

BOOL CPageNets::ReplaceConnectorLink(CPolylineElement* pOld, CPolylineElement* pNew) {
    const CShortPtrArray& connectors = m_pPage->GetList(CDrawingPage::kConnectors);
    for (int i = 0; i < connectors.GetSize(); ++i) {
        auto* pConnector = static_cast<CConnector*>(connectors.GetAt(i));
        for (int nEnd = CConnector::kStart; nEnd <= CConnector::kEnd; ++nEnd)
            if (pConnector->GetLink(nEnd) == pOld)
                pConnector->SetLink(nEnd, pNew);
    }
    return TRUE;
}

// --- Contacts without a point list ---

CString CPageNets::QualifiedPinName(CPin* pPin) {
    CStatus status;
    CString name;
    // An owner U1 with a pin CLK gives U1.CLK; a pin without an owner gives .CLK, as the separator
    // is added in either case.
    if (CElementItem* pOwner = pPin->GetOwner())
        name = pOwner->GetName(status);
    name += kPinSeparator;
    name += pPin->GetPinName(status);
    return name;
}

// Connects a pin to the objects that share its point, starting from the item it may already have.
// Each fitting object brings or gets an item, and these are merged into one. A pin that fails the
// attach test gives null; a point without a node leaves the pin's present item as the answer.
CGraphicItem* CPageNets::ConnectPinAtPoint(CPin* pPin, int32_t x, int32_t y) {
    if (!PassesAttachTest(pPin))
        return nullptr;
    CStatus status;
    CGraphicItem* pCurrent = ResolveOwner(pPin, status);
    CPointNode* pNode = FindPointNode(x, y);
    if (pNode == nullptr)
        return pCurrent;
    const int nPinKind = pPin->Kind();
    for (CModelObject* pOther : Snapshot(pNode->GetObjects())) {
        if (pOther == static_cast<CModelObject*>(pPin))
            continue;
        const int nKind = pOther->Kind();
        // Where a point list or connector is present, contact is not settled by this method, so it
        // stops with null.
        if (IsPointListKind(nKind) || nKind == WD_KIND_CONNECTOR)
            return nullptr;
        CGraphicItem* pOwner = ResolveOwner(pOther, status);
        if (pOwner == nullptr) {
            CGraphicItem* pNew = nullptr;
            CString bindName;
            // An instance pin can only start a plain item, with another attachable instance pin or
            // an element without the range flag. The other pin kinds start a bus item, with a
            // range pin, kind 18 or an element that has the flag.
            if (nPinKind == WD_KIND_INSTANCE_PIN) {
                if ((nKind == WD_KIND_INSTANCE_PIN && PassesAttachTest(static_cast<CPin*>(pOther))) ||
                    (IsNetElementKind(nKind) && static_cast<CNetElement*>(pOther)->GetRangeFlag() == 0))
                    pNew = NewConnectionItemA();
            } else if ((nKind == WD_KIND_RANGE_PIN || nKind == 18) &&
                       PassesAttachTest(static_cast<CPin*>(pOther))) {
                pNew = NewConnectionItemB();
                bindName = QualifiedPinName(static_cast<CPin*>(pOther));
            } else if (IsNetElementKind(nKind) && static_cast<CNetElement*>(pOther)->GetRangeFlag() != 0) {
                pNew = NewConnectionItemB();
                bindName = NameOf(pOther);
            }
            // The two do not fit together, so the object is left as it is and the walk goes on.
            if (pNew == nullptr)
                continue;
            Note(pOther);
            AddToItem(pNew, pOther);
            // Needs the item to exist and hold the object already, hence its place after
            // AddToItem.
            if (!bindName.IsEmpty())
                BindMembersByName(bindName, static_cast<CGraphicItemB*>(pNew), pOther);
            pOwner = pNew;
        } else {
            // Skips an item of the wrong sort: a bus item for an instance pin, or a plain item for
            // the others. MergeConnectionItems would answer null for such a pair.
            if ((nPinKind == WD_KIND_INSTANCE_PIN) == IsBusItem(pOwner))
                continue;
            if (nKind == WD_KIND_INSTANCE_PIN || nKind == WD_KIND_RANGE_PIN) {
                auto* pOtherPin = static_cast<CPin*>(pOther);
                if (!pOtherPin->IsAttachable(status))
                    continue;
                // The other pin is in this item because of its global name. It is moved to an item
                // of its own, or the merge below would pull in everything else that carries the
                // name.
                if (pOtherPin->HasGlobalName(status) &&
                    FindByName(pOtherPin->GetPinName(status), status) == pOwner) {
                    pOwner->RemovePin(pOtherPin);
                    CGraphicItem* pNew = nKind == WD_KIND_INSTANCE_PIN
                                             ? static_cast<CGraphicItem*>(NewConnectionItemA())
                                             : NewConnectionItemB();
                    // Tested after the pin has been taken out; before that the item would still
                    // count as used by it.
                    if (pOwner->IsUnused())
                        RemoveConnectionItem(pOwner);
                    AddToItem(pNew, pOtherPin);
                    pOwner = pNew;
                }
            }
            Note(pOther);
        }
        if (pCurrent == nullptr) {
            pCurrent = pOwner;
            AddToItem(pCurrent, pPin);
        } else {
            // The pin's item is the one kept, and pOwner may be deleted by this call.
            pCurrent = MergeConnectionItems(pCurrent, pOwner);
        }
        // Repeated for each object, since the item can be a different one, or hold more, after
        // each round.
        if (nPinKind == WD_KIND_RANGE_PIN && pCurrent != nullptr && IsBusItem(pCurrent))
            BindMembersByName(QualifiedPinName(pPin), static_cast<CGraphicItemB*>(pCurrent), pPin);
    }
    return pCurrent;
}

// Connects a net element to what shares its point. Unlike ConnectPinAtPoint it stops at the first
// object that has or gets an item, and joins that item to the element's name. Null means no node,
// nothing that fits, or a point list or connector met first.
CGraphicItem* CPageNets::ConnectAtPoint(CNetElement* pElement, int32_t x, int32_t y) {
    CPointNode* pNode = FindPointNode(x, y);
    if (pNode == nullptr)
        return nullptr;
    const bool bBus = pElement->GetRangeFlag() != 0;
    CStatus status;
    for (CModelObject* pObject : Snapshot(pNode->GetObjects())) {
        const int nKind = pObject->Kind();
        if (IsPointListKind(nKind) || nKind == WD_KIND_CONNECTOR)
            return nullptr;
        if (pObject == static_cast<CModelObject*>(pElement))
            continue;
        CGraphicItem* pOwner = ResolveOwner(pObject, status);
        if (pOwner == nullptr) {
            CGraphicItem* pNew = nullptr;
            if (nKind == WD_KIND_INSTANCE_PIN && !bBus && PassesAttachTest(static_cast<CPin*>(pObject)))
                pNew = NewConnectionItemA();
            else if (nKind == WD_KIND_RANGE_PIN && bBus && PassesAttachTest(static_cast<CPin*>(pObject)))
                pNew = NewConnectionItemB();
            else if (IsNetElementKind(nKind)) {
                // Two elements start an item only if both have the range flag or both lack it.
                const bool bOtherBus = static_cast<CNetElement*>(pObject)->GetRangeFlag() != 0;
                if (bOtherBus && bBus)
                    pNew = NewConnectionItemB();
                else if (!bOtherBus && !bBus)
                    pNew = NewConnectionItemA();
            }
            if (pNew == nullptr)
                continue;
            Note(pObject);
            AddToItem(pNew, pObject);
            pOwner = pNew;
        } else if ((nKind == WD_KIND_INSTANCE_PIN || nKind == WD_KIND_RANGE_PIN) && HasGlobalName(pObject) &&
                   static_cast<CPin*>(pObject)->IsAttachable(status)) {
            auto* pPin = static_cast<CPin*>(pObject);
            if (FindByName(pPin->GetPinName(status), status) == pOwner) {
                // The new item is made before the pin leaves its old one. If pin and element do
                // not fit, the pin therefore stays where it was.
                CGraphicItem* pNew = nullptr;
                if (nKind == WD_KIND_INSTANCE_PIN && !bBus)
                    pNew = NewConnectionItemA();
                else if (nKind == WD_KIND_RANGE_PIN && bBus)
                    pNew = NewConnectionItemB();
                if (pNew == nullptr)
                    continue;
                pOwner->RemovePin(pPin);
                if (pOwner->IsUnused())
                    RemoveConnectionItem(pOwner);
                AddToItem(pNew, pPin);
                pOwner = pNew;
            }
        }
        // Has to come before the registration: if the name already has an item, pOwner is merged
        // into it and deleted.
        CEditSession::MarkConnections(m_pPage, pOwner, 0);
        return RegisterConnectionName(pOwner, NameOf(pElement), pElement);
    }
    return nullptr;
}

// --- Display names ---

CString CPageNets::ResolveConnectionName(CGraphicItem* pItem, CStatus& status) {
    // Goes through the sources in falling rank and stops at the first that yields a name: the
    // chosen name, net elements, global pin names, labels, and at last a generated name.
    status = 0;
    if (const CString* pChosen = pItem->GetChosenName()) {
        // A chosen name counts only while the item still has it. Otherwise it is cleared and the
        // choice made afresh.
        if (pItem->HasName(*pChosen))
            return *pChosen;
        CStatus ignored;
        pItem->SetName(ignored, CString());
    }
    const bool bBus = IsBusItem(pItem);
    CString name;
    int nKind = 0;
    // Keeps the smallest candidate, so the result does not depend on list order. The kind is kept
    // with it because SelectNameByPrecedence ranks by kind.
    auto offer = [&](const CString& candidate, int nCandidateKind) {
        if (name.IsEmpty() || Smaller(candidate, name)) {
            name = candidate;
            nKind = nCandidateKind;
        }
    };

    // Net elements, kind 23 first; a group of 23 or 38 that gives a name decides.
    for (auto [pList, nGroupKind] :
         {std::pair{&pItem->GetKind23Members(), 23}, std::pair{&pItem->GetKind38Members(), 38},
          std::pair{&pItem->GetKind37Members(), 37}}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            auto* pElement = static_cast<CNetElement*>(ObjectAt(*pList, i));
            // An element with the range flag in a plain item does not offer its own name. The
            // names registered for the item decide instead, and the rest of the group is passed
            // over.
            if (!bBus && pElement->GetRangeFlag() != 0) {
                name = SelectNameByPrecedence(status, pItem, name, nKind != 0 ? nKind : nGroupKind);
                break;
            }
            offer(NameOf(pElement), nGroupKind);
        }
        // A name from kind 37 is not final yet: a smaller global pin name can still replace it.
        // Labels cannot, because the return after the pins comes first.
        if (!name.IsEmpty() && nGroupKind != 37)
            return name;
    }

    // Pins with a global name that stand alone or do not attach.
    for (int i = 0; i < pItem->GetPins().GetSize(); ++i) {
        auto* pPin = static_cast<CPin*>(ObjectAt(pItem->GetPins(), i));
        CStatus pinStatus;
        if (!pPin->HasGlobalName(pinStatus))
            continue;
        POINT point = pPin->GetConnectionPoint(pinStatus);
        CPointNode* pNode = FindPointNode(point.x, point.y);
        // Fewer than two objects at the node means that nothing touches the pin. A pin that does
        // touch something gives its name only if it cannot attach.
        if (pNode == nullptr || pNode->GetCount() < 2 || !pPin->IsAttachable(pinStatus))
            offer(pPin->GetPinName(pinStatus), pPin->Kind());
    }
    if (!name.IsEmpty())
        return name;

    // Labels of the point lists.
    for (int w = 0; w < pItem->GetWires().GetSize(); ++w) {
        auto* pList = static_cast<CPolylineElement*>(ObjectAt(pItem->GetWires(), w));
        // A bus list in a plain item covers more than this net, so its labels are skipped and the
        // registered names are asked.
        if (!bBus && pList->Kind() == WD_KIND_BUS) {
            name = SelectNameByPrecedence(status, pItem, name, nKind);
            continue;
        }
        const CShortPtrArray& labels = pList->GetLabels();
        for (int i = 0; i < labels.GetSize(); ++i) {
            CString text = NameOf(ObjectAt(labels, i));
            bool bTake = name.IsEmpty();
            if (!bTake && bBus) {
                // For buses the wider label wins: width 8 beats width 4 whatever the spelling.
                // Only equal widths are decided by byte order.
                int nWidth = GetRangeNameWidth(text), nOwn = GetRangeNameWidth(name);
                bTake = nWidth > nOwn || (nWidth == nOwn && Smaller(text, name));
            } else if (!bTake) {
                bTake = Smaller(text, name);
            }
            if (bTake) {
                name = text;
                nKind = pList->Kind();
            }
        }
    }
    if (!name.IsEmpty())
        return name;

    if (!pItem->GetWires().IsEmpty()) {
        // The lowest id is independent of the order in the list: lists 12 and 9 give N9.
        int32_t nLowest = INT32_MAX;
        for (int w = 0; w < pItem->GetWires().GetSize(); ++w)
            nLowest = std::min(
                nLowest, static_cast<CPolylineElement*>(ObjectAt(pItem->GetWires(), w))->GetElementId());
        name.Format(kWireNetFormat, nLowest);
    } else if (!pItem->GetPins().IsEmpty()) {
        const CShortPtrArray& pins = pItem->GetPins();
        auto ownerId = [&](int i) {
            CElementItem* pOwner = static_cast<CPin*>(ObjectAt(pins, i))->GetOwner();
            // A pin without an owner counts as owner 0 and so comes before owners with positive
            // ids.
            return pOwner != nullptr ? pOwner->GetElementId() : 0;
        };
        int32_t nLowest = INT32_MAX;
        for (int i = 0; i < pins.GetSize(); ++i)
            nLowest = std::min(nLowest, ownerId(i));
        int nIndex = 0;
        // The first pin of the lowest owner gives the index. Owners 7, 4, 4 with pin indexes 1, 3,
        // 2 give N4_3.
        for (int i = 0; i < pins.GetSize(); ++i)
            if (ownerId(i) == nLowest) {
                CStatus pinStatus;
                nIndex = static_cast<CPin*>(ObjectAt(pins, i))->GetIndex(pinStatus);
                break;
            }
        name.Format(kPinNetFormat, nLowest, nIndex);
    } else {
        name.Format(kItemNetFormat, pItem->GetNumber());
    }
    return name;
}

// Starts from the caller's name and kind and lets each member of each name registered for the item
// challenge them. The kinds of the two decide whether the challenger replaces the name, wins only
// if smaller, or is ignored. A name taken here is the map's key. With no registered names the
// start name comes back unchanged.
CString CPageNets::SelectNameByPrecedence(CStatus& status, CGraphicItem* pItem, const CString& startName,
                                          int nStartKind) {
    status = 0;
    CString name = startName;
    int nCurrent = nStartKind;
    // Null while the caller's start name stands. A kind 37 element therefore cannot displace a
    // start name that came from a pin, as there is no object to ask for a global name.
    CModelObject* pCurrent = nullptr;
    auto isPin = [](int n) { return IsPinKind(n) && n != 15; };
    for (auto& [key, pEntry] : m_pPage->GetConnectionNames().EntriesOf(pItem)) {
        for (CModelObject* pObject : Snapshot(pEntry->members)) {
            const int n = pObject->Kind();
            if (name.IsEmpty()) {
                name = key;
                nCurrent = n;
                pCurrent = pObject;
                continue;
            }
            const bool bNewPin = isPin(n), bOldPin = isPin(nCurrent);
            const bool bNewList = IsPointListKind(n), bOldList = IsPointListKind(nCurrent);
            // Pairs not covered below keep the current name. Kind 23 replaces point lists, 37 and
            // 38 but not a pin; 38 replaces point lists and 37. A point list replaces a pin, while
            // a pin replaces a point list only with a global name. Equal kinds go by the smaller
            // name.
            enum { kNone, kReplace, kSmaller } outcome = kNone;
            if (bNewPin && bOldPin)
                outcome = kSmaller;
            else if (bNewPin && bOldList)
                outcome = HasGlobalName(pObject) ? kReplace : kNone;
            else if (bNewPin && nCurrent == 37)
                outcome = HasGlobalName(pObject) ? kSmaller : kNone;
            else if (bNewList && bOldPin)
                outcome = kReplace;
            else if (bNewList && bOldList)
                outcome = kSmaller;
            else if (n == 23 && (bOldList || nCurrent == 37 || nCurrent == 38))
                outcome = kReplace;
            else if (n == 23 && nCurrent == 23)
                outcome = kSmaller;
            else if (n == 37 && bOldPin)
                outcome = pCurrent != nullptr && HasGlobalName(pCurrent) ? kSmaller : kNone;
            else if (n == 37 && bOldList)
                outcome = kReplace;
            else if (n == 37 && nCurrent == 37)
                outcome = kSmaller;
            else if (n == 38 && (bOldList || nCurrent == 37))
                outcome = kReplace;
            else if (n == 38 && nCurrent == 38)
                outcome = kSmaller;
            if (outcome == kReplace) {
                name = key;
                nCurrent = n;
                pCurrent = pObject;
            } else if (outcome == kSmaller && Smaller(key, name)) {
                // Only the name changes; kind and object stay those of the holder before, and
                // later members are ranked against them.
                name = key;
            }
        }
    }
    return name;
}
