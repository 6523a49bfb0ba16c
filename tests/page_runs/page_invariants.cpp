/*
 * Cross-checks the connectivity a page keeps in several places at once, and reduces its nets to a
 * form that can be compared. CheckPage follows the links between point index, point lists, pins,
 * items, names and connectors and gathers each mismatch as text instead of stopping at the first.
 * TakeSnapshot asks the connectivity for the owner of each pin and net element and replaces the
 * owners by small numbers, so that snapshots compare without addresses. Describe turns two
 * snapshots into a message. The helpers in the unnamed namespace collect the objects that the
 * first two walk over.
 */
#include "page_invariants.h"

#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connection_names.h"
#include "elements/wires/connector.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <unordered_map>

namespace wd_runs {

namespace {

// The cast is unchecked: the caller must name the type that the list really holds.
template <class T>
T* At(const CShortPtrArray& array, int i) {
    return static_cast<T*>(array.GetAt(i));
}

// Compares addresses only, so p is never dereferenced. Callers add the result up as 0 or 1, which
// means that an object listed twice in one array counts once.
bool Holds(const CShortPtrArray& array, const void* p) {
    for (int i = 0; i < array.GetSize(); ++i)
        if (array.GetAt(i) == p)
            return true;
    return false;
}

// Single items come first, then bus items. The pointers are a copy of the lists as they stand, so
// collect them again after an edit or a rebuild.
std::vector<CGraphicItem*> ItemsOf(CDrawingPage& page) {
    std::vector<CGraphicItem*> items;
    for (const CShortPtrArray* pItems : {&page.GetConnectionItems(), &page.GetBusItems()})
        for (int i = 0; i < pItems->GetSize(); ++i)
            items.push_back(At<CGraphicItem>(*pItems, i));
    return items;
}

std::vector<CPin*> PinsOf(CDrawingPage& page) {
    std::vector<CPin*> pins;
    const CShortPtrArray& parts = page.GetList(CDrawingPage::kInstances);
    for (int i = 0; i < parts.GetSize(); ++i) {
        auto* pPart = At<CElementItem>(parts, i);
        for (int k = 0; k < pPart->GetPinCount(); ++k)
            pins.push_back(pPart->GetPin(k));
    }
    return pins;
}

std::vector<CModelObject*> NetElementsOf(CDrawingPage& page) {
    std::vector<CModelObject*> elements;
    for (CDrawingPage::EList list :
         {CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List})
        for (int i = 0; i < page.GetList(list).GetSize(); ++i)
            elements.push_back(At<CModelObject>(page.GetList(list), i));
    return elements;
}

// A name made from an item number ("NET" and digits) depends on the order items were made in.
bool IsNumberName(const CString& name) {
    const std::string text(name);
    // "NET12" passes; "NET" alone, "NETA1" and "net12" do not. The cast to unsigned char is needed
    // because isdigit is undefined for negative values.
    return text.size() > 3 && text.compare(0, 3, "NET") == 0 &&
           std::all_of(text.begin() + 3, text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

std::vector<std::string> CheckPage(CDrawingPage& page) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& text) { faults.push_back(text); };
    CQuadNode& index = page.GetPointIndex();

    // Point nodes.
    {
        // The rectangle spans the whole coordinate range and not the page's bounds, so that the
        // query itself does not leave out a misplaced node.
        CQuadPointIter it(&index, RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
        CStatus status;
        while (CPointNode* pNode = it.Next(status)) {
            if (pNode->GetCount() == 0)
                fault("an empty point node at " + std::to_string(pNode->GetX()) + "," +
                      std::to_string(pNode->GetY()));
            // Also catches two nodes at one point, since the lookup can return only one of them.
            if (index.FindPoint(pNode->GetX(), pNode->GetY()) != pNode)
                fault("a point node the index does not find at its point");
        }
    }

    // Vertices, pins of point lists, item membership of point lists.
    const std::vector<CGraphicItem*> items = ItemsOf(page);
    // Holds the addresses of the page's items, so that a pointer found elsewhere can be tested
    // before anything is read through it.
    const std::set<const CGraphicItem*> live(items.begin(), items.end());
    CPageConnectivity& connectivity = CPageConnectivity::Get();
    const CShortPtrArray& lists = page.GetList(CDrawingPage::kPolylines);
    // Filled by the loop below and used by the pin and connector checks after it, which therefore
    // have to come later.
    std::set<const void*> listed;
    for (int i = 0; i < lists.GetSize(); ++i) {
        auto* pList = At<CPolylineElement>(lists, i);
        listed.insert(pList);
        const std::string which = "point list " + std::to_string(pList->GetElementId());
        for (int k = 0; k < pList->GetPointCount(); ++k) {
            CPointNode* pNode = pList->GetPointNode(k);
            const POINT p = pList->GetPoint(k);
            if (pNode == nullptr || index.FindPoint(p.x, p.y) != pNode)
                fault(which + ": vertex " + std::to_string(k) + " is not the index's node at its point");
            else if (!Holds(pNode->GetObjects(), pList))
                fault(which + ": the node of vertex " + std::to_string(k) + " does not list it");
        }
        // One direction of the link between pins and point lists; the loop over the parts' pins
        // checks the other.
        for (int k = 0; k < pList->GetPins().GetSize(); ++k)
            if (connectivity.GetPinWireLink(At<CModelObject>(pList->GetPins(), k)) != pList)
                fault(which + ": a pin in its pins is linked elsewhere");
        const bool bBus = pList->Kind() == WD_KIND_BUS;
        int nHolders = 0;
        // A bus counts only in items of kind 53 and a wire only in items of other kinds. A wire
        // held by nothing but an item of kind 53 thus has 0 holders and is a fault, just as one
        // with 2 holders is.
        for (CGraphicItem* pItem : items)
            if ((pItem->Kind() == 53) == bBus && Holds(pItem->GetWires(), pList))
                ++nHolders;
        if (nHolders != 1)
            fault(which + ": in " + std::to_string(nHolders) + " items of its kind");
        CGraphicItem* pOwn = pList->GetConnectionItem();
        // The order matters: the item's wires are read only once the pointer is known to be
        // non-null and live.
        if (pOwn == nullptr || live.count(pOwn) == 0 || !Holds(pOwn->GetWires(), pList))
            fault(which + ": its own item is not a live item holding it");
    }

    // Pins and net elements: each linked pin listed by its point list, none in two items.
    for (CPin* pPin : PinsOf(page)) {
        CPolylineElement* pLink = connectivity.GetPinWireLink(pPin);
        // Membership in listed is tested first, so a link to a point list the page has dropped is
        // reported without being followed.
        if (pLink != nullptr && (listed.count(pLink) == 0 || !Holds(pLink->GetPins(), pPin)))
            fault("a pin linked to a point list that does not list it");
        int nHolders = 0;
        for (CGraphicItem* pItem : items)
            nHolders += Holds(pItem->GetPins(), pPin);
        // A linked pin belongs to its net through the point list and must stand in no item
        // directly. An unlinked pin may be in one item, as where pins meet without a wire, or in
        // none.
        if (nHolders > 1 || (pLink != nullptr && nHolders != 0))
            fault("a pin in " + std::to_string(nHolders) + " items" +
                  (pLink != nullptr ? " while linked" : ""));
    }
    for (CModelObject* pElement : NetElementsOf(page)) {
        int nHolders = 0;
        // The three member lists are added up, so an element that stands in two lists of the same
        // item is a fault as well.
        for (CGraphicItem* pItem : items)
            nHolders += Holds(pItem->GetKind23Members(), pElement) +
                        Holds(pItem->GetKind37Members(), pElement) +
                        Holds(pItem->GetKind38Members(), pElement);
        if (nHolders > 1)
            fault("a net element in " + std::to_string(nHolders) + " items");
    }

    // Names and bus members.
    for (const auto& [key, pEntry] : page.GetConnectionNames().Entries())
        if (pEntry->pItem != nullptr && live.count(pEntry->pItem) == 0)
            fault("the name " + std::string(key) + " names an item the page does not hold");
    for (CGraphicItem* pItem : items) {
        auto* pBus = dynamic_cast<CGraphicItemB*>(pItem);
        // Null for items of another class and for a bus item without members; the loop condition
        // below covers both.
        const CShortPtrArray* pMembers = pBus != nullptr ? pBus->GetMemberItems() : nullptr;
        for (int i = 0; pMembers != nullptr && i < pMembers->GetSize(); ++i)
            if (live.count(At<CGraphicItem>(*pMembers, i)) == 0)
                fault("a bus member that is no live item");
    }

    // Connectors.
    const CShortPtrArray& connectors = page.GetList(CDrawingPage::kConnectors);
    for (int i = 0; i < connectors.GetSize(); ++i) {
        auto* pConnector = At<CConnector>(connectors, i);
        // An end without a link is allowed. A linked one is looked up by address only.
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            if (CPolylineElement* pLink = pConnector->GetLink(nEnd);
                pLink != nullptr && listed.count(pLink) == 0)
                fault("a connector end linked to a point list the page does not list");
    }

    // Index bounds.
    const RECT expected = CDrawingPage::PointIndexBounds(page.GetRecord());
    const RECT& bounds = index.GetRect();
    if (bounds.left != expected.left || bounds.top != expected.top || bounds.right != expected.right ||
        bounds.bottom != expected.bottom)
        fault("the point index is not bounded by the page");
    return faults;
}

// Works in two passes: first each object is mapped to its owning item, then the items are numbered
// in the order of the sorted keys. The numbers thus depend on ids and not on list order or
// addresses. If pins (0,7,0), (0,7,1) and (0,9,0) belong to items A, B and A, their numbers are 0,
// 1 and 0, also after a rebuild has replaced A and B by new items.
CNetSnapshot TakeSnapshot(CDrawingPage& page) {
    CPageConnectivity& connectivity = CPageConnectivity::Get();
    std::map<std::tuple<int, int32_t, int>, const CGraphicItem*> objectItems;
    auto ownerOf = [&](CModelObject* pObject) {
        CStatus status;
        return connectivity.ResolveOwner(&page, pObject, status);
    };
    const CShortPtrArray& parts = page.GetList(CDrawingPage::kInstances);
    for (int i = 0; i < parts.GetSize(); ++i) {
        auto* pPart = At<CElementItem>(parts, i);
        // The leading 0 marks a pin, and Describe relies on it; net elements have their kind in
        // that place.
        for (int k = 0; k < pPart->GetPinCount(); ++k)
            objectItems.emplace(std::make_tuple(0, pPart->GetElementId(), k), ownerOf(pPart->GetPin(k)));
    }
    for (CModelObject* pElement : NetElementsOf(page))
        objectItems.emplace(std::make_tuple(pElement->Kind(), wd_elem::GetElementId(pElement), 0),
                            ownerOf(pElement));

    CNetSnapshot snapshot;
    std::unordered_map<const CGraphicItem*, int> numbers;
    auto numberOf = [&](const CGraphicItem* pItem) {
        // Objects without a net share -1 and use up no number.
        if (pItem == nullptr)
            return -1;
        // The size is taken before the insertion, so the first item gets 0, the next 1. An item
        // seen before keeps its number, and its name is not read again.
        auto [it, bNew] = numbers.try_emplace(pItem, static_cast<int>(numbers.size()));
        if (bNew) {
            CStatus status;
            const CString name = pItem->GetName(status);
            if (!IsNumberName(name))
                snapshot.names[it->second] = std::string(name);
        }
        return it->second;
    };
    // Must run over the sorted map, since the order of these calls decides the numbers.
    for (const auto& [pObject, pItem] : objectItems)
        snapshot.objects[pObject] = numberOf(pItem);
    return snapshot;
}

// Reports at most one object and one name, because a single changed net can shift the numbers of
// all that follow it.
std::string Describe(const CNetSnapshot& expected, const CNetSnapshot& actual) {
    std::ostringstream out;
    // The loop below walks only the expected objects; one that is new in actual shows through the
    // sizes.
    if (expected.objects.size() != actual.objects.size())
        out << "objects " << expected.objects.size() << " became " << actual.objects.size() << "; ";
    for (const auto& [key, nNet] : expected.objects) {
        auto it = actual.objects.find(key);
        if (it == actual.objects.end() || it->second != nNet) {
            out << (std::get<0>(key) == 0 ? "pin " : "net element ") << std::get<1>(key) << "."
                << std::get<2>(key) << " was in net " << nNet << ", now ";
            if (it == actual.objects.end())
                out << "gone; ";
            else
                out << it->second << "; ";
            break;
        }
    }
    for (const auto& [nNet, name] : expected.names) {
        auto it = actual.names.find(nNet);
        if (it == actual.names.end() || it->second != name) {
            // TakeSnapshot leaves number names out, so a missing entry is worded as one.
            out << "net " << nNet << " was named " << name << ", now "
                << (it == actual.names.end() ? std::string("(a number name)") : it->second) << "; ";
            break;
        }
    }
    return out.str();
}

} // namespace wd_runs
