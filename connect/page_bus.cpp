// Bus members: a bus item keeps one single-net item per member of its range names, and every
// member name of a range-named object on the bus is registered, so that a bus member joins any
// single net of the same name.
#include "connect/net_objects.h"
#include "connect/page_nets.h"
#include "dbcore/objects/range_name.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "foundation/hash_map.h"

#include <cstring>

using namespace wd_connect;

namespace {

CString NameOf(const CModelObject* pObject) {
    CStatus status;
    return pObject->GetName(status);
}

// Compares in the key form of the connection name map, so two names are equal here exactly when
// they would share an entry there.
bool SameIgnoringCase(const CString& a, const CString& b) {
    return CConnectionNameMap::KeyOf(a) == CConnectionNameMap::KeyOf(b);
}

// Every member name of a range name, in order.
std::vector<CString> MemberNames(LPCSTR lpszName) {
    // The position in the result matters: BindMembersByName uses it as the slot number on the bus.
    // If the first step already fails, the list is empty and the callers' loops do nothing.
    std::vector<CString> members;
    CRangeName range(lpszName);
    CStatus status;
    for (;;) {
        const CString& member = range.NextMember(status);
        if (status != 0)
            break;
        members.push_back(member);
    }
    return members;
}

// Both ends count and may come in either order, since a range can run downwards: 3 lies between 7
// and 0.
bool Between(int n, int a, int b) {
    return a <= b ? (a <= n && n <= b) : (b <= n && n <= a);
}

} // namespace

CString CPageNets::BusNameOf(CModelObject* pObject) {
    if (IsPinKind(pObject->Kind())) {
        auto* pPin = static_cast<CPin*>(pObject);
        CStatus status;
        return pPin->HasGlobalName(status) ? pPin->GetPinName(status) : QualifiedPinName(pPin);
    }
    return NameOf(pObject);
}

// Each record holds the object that carries the name, the object to register it for, and the name.
// They differ only for labels, which stand for their wire. The result is a copy, so callers can
// rebind while going through it, and its order decides which candidate BindRangeName meets first.
std::vector<CPageNets::CBusObject> CPageNets::BusObjects(CGraphicItemB* pBus, bool bAllPins) const {
    std::vector<CBusObject> objects;
    const CShortPtrArray& lists = pBus->GetWires();
    for (int w = 0; w < lists.GetSize(); ++w) {
        auto* pList = static_cast<CPolylineElement*>(ObjectAt(lists, w));
        const CShortPtrArray& labels = pList->GetLabels();
        for (int i = 0; i < labels.GetSize(); ++i)
            objects.push_back({ObjectAt(labels, i), pList, NameOf(ObjectAt(labels, i))});
    }
    for (const CShortPtrArray* pList :
         {&pBus->GetKind23Members(), &pBus->GetKind38Members(), &pBus->GetKind37Members()})
        for (int i = 0; i < pList->GetSize(); ++i)
            objects.push_back({ObjectAt(*pList, i), ObjectAt(*pList, i), NameOf(ObjectAt(*pList, i))});
    for (int i = 0; i < pBus->GetPins().GetSize(); ++i) {
        CModelObject* pPin = ObjectAt(pBus->GetPins(), i);
        objects.push_back({pPin, pPin, BusNameOf(pPin)});
    }
    if (bAllPins)
        for (int w = 0; w < lists.GetSize(); ++w) {
            const CShortPtrArray& pins = static_cast<CPolylineElement*>(ObjectAt(lists, w))->GetPins();
            for (int i = 0; i < pins.GetSize(); ++i)
                objects.push_back({ObjectAt(pins, i), ObjectAt(pins, i), BusNameOf(ObjectAt(pins, i))});
        }
    return objects;
}

// Works on the page's names alone and leaves the bus's slots untouched; BindMembersByName is the
// one that fills those.
BOOL CPageNets::RegisterMemberNames(LPCSTR lpszName, CModelObject* pObject) {
    for (const CString& member : MemberNames(lpszName)) {
        CStatus status;
        CGraphicItem* pItem = FindByName(member, status);
        if (pItem == nullptr)
            pItem = NewConnectionItemA();
        AddToItem(pItem, pObject);
        RegisterConnectionName(pItem, member, pObject);
    }
    return TRUE;
}

BOOL CPageNets::UnregisterMemberNames(LPCSTR lpszName, CModelObject* pObject) {
    CConnectionNameMap& names = m_pPage->GetConnectionNames();
    for (const CString& member : MemberNames(lpszName)) {
        CString key = CConnectionNameMap::KeyOf(member);
        CConnectionEntry* pEntry = names.Lookup(key);
        // UnbindMembers passes every object of the bus for a name, so members without an entry are
        // expected and skipped.
        if (pEntry == nullptr)
            continue;
        // Read out first, because the entry may be removed from the map before the item is needed.
        CGraphicItem* pItem = pEntry->pItem;
        pEntry->RemoveMember(pObject);
        if (pEntry->members.IsEmpty())
            names.Remove(key);
        // The item is touched only if the page still lists it. Once it has lost the object and
        // counts as unused, it is removed as well.
        if (pItem != nullptr && m_pPage->GetItemMap().Contains(pItem)) {
            pItem->RemoveMember(pObject);
            if (pItem->IsUnused())
                RemoveConnectionItem(pItem);
        }
    }
    return TRUE;
}

void CPageNets::BindMembersByName(LPCSTR lpszName, CGraphicItemB* pBus, CModelObject* pObject) {
    std::vector<CString> members = MemberNames(lpszName);
    for (int i = 0; i < static_cast<int>(members.size()); ++i) {
        CGraphicItem* pMember = pBus->GetMember(i);
        // A slot that is filled already keeps its item, and the name is registered on that one.
        // Names with different bases at the same position therefore go through the same slot.
        if (pMember == nullptr) {
            pMember = NewConnectionItemA();
            AddToItem(pMember, pObject);
            pBus->SetMember(pMember, i);
        }
        // The registration may hand back another item than the one passed in, so the slot is set
        // again to the result.
        pBus->SetMember(RegisterConnectionName(pMember, members[i], pObject), i);
    }
}

// Returns 4 when the candidate is no range name or has another base, else the relation of the two
// ranges. For 0 and 1 the member names are registered here, and the caller has nothing left to
// bind.
int CPageNets::BindIfRangeMatches(CGraphicItemB*, LPCSTR lpszName, LPCSTR lpszBase, int nFirst, int nLast,
                                  LPCSTR lpszCandidate, CModelObject* pObject) {
    CString base;
    int nCandidateFirst = 0, nCandidateLast = 0;
    if (!ParseRangeName(lpszCandidate, base, nCandidateFirst, nCandidateLast) ||
        !SameIgnoringCase(base, CString(lpszBase)))
        return 4;
    const int nRelation = RangeRelation(nFirst, nLast, nCandidateFirst, nCandidateLast);
    if (nRelation == 1 || nRelation == 0)
        RegisterMemberNames(lpszName, pObject);
    return nRelation;
}

BOOL CPageNets::BindRangeName(CModelObject* pObject, CGraphicItemB* pBus, LPCSTR lpszName) {
    CString base;
    int nFirst = 0, nLast = 0;
    if (pBus == nullptr || !ParseRangeName(lpszName, base, nFirst, nLast))
        return FALSE;
    if (pBus->GetMemberItems() == nullptr) {
        BindMembersByName(lpszName, pBus, pObject);
        return TRUE;
    }
    const CString name(lpszName);
    bool bNarrower = false;
    for (const CBusObject& candidate : BusObjects(pBus, false)) {
        // The object must not be measured against its own name, as it may already be in the bus's
        // lists. The next test does the same for a wire that appears through its label.
        if (candidate.pObject == pObject)
            continue;
        if (candidate.pObject != candidate.pStandsFor && candidate.pStandsFor == pObject &&
            SameIgnoringCase(candidate.name, name))
            continue;
        int nRelation = BindIfRangeMatches(pBus, lpszName, base, nFirst, nLast, candidate.name, pObject);
        if (nRelation == 1 || nRelation == 0)
            return TRUE;
        if (nRelation == 2)
            bNarrower = true;
    }
    // The slots were laid out for another range, so they are built anew from all names on the bus.
    // RebuildMembers is not given pObject; its name counts only if it is found on the bus by then.
    if (bNarrower) {
        UnbindMembers(lpszName, pBus);
        RebuildMembers(pBus);
    } else {
        BindMembersByName(lpszName, pBus, pObject);
    }
    return TRUE;
}

// Takes the member names away from every wire, connector and pin of the bus, whoever carries the
// name. Labels are not listed, as their names are registered for the wire. The slots stay;
// RebuildMembers frees them.
CStatus CPageNets::UnbindMembers(LPCSTR lpszName, CGraphicItemB* pBus) {
    if (pBus->GetMemberItems() == nullptr)
        return CStatus(0);
    // Snapshots are taken because unregistering can remove connection items while the objects are
    // being handled.
    std::vector<CModelObject*> objects = Snapshot(pBus->GetWires());
    for (const CShortPtrArray* pList :
         {&pBus->GetKind23Members(), &pBus->GetKind38Members(), &pBus->GetKind37Members()})
        for (CModelObject* pObject : Snapshot(*pList))
            objects.push_back(pObject);
    for (CModelObject* pPin : Snapshot(pBus->GetPins()))
        objects.push_back(pPin);
    for (CModelObject* pList : Snapshot(pBus->GetWires()))
        for (CModelObject* pPin : Snapshot(static_cast<CPolylineElement*>(pList)->GetPins()))
            objects.push_back(pPin);
    for (CModelObject* pObject : objects)
        UnregisterMemberNames(lpszName, pObject);
    return CStatus(0);
}

CStatus CPageNets::RebuildMembers(CGraphicItemB* pBus) {
    pBus->FreeMembers();
    std::vector<CBusObject> objects = BusObjects(pBus, false);

    // Group the range names by base: a name whose range holds every range of its group so far
    // replaces them; one that some earlier range already holds is left out.
    struct CRanged {
        CBusObject object;
        int nFirst;
        int nLast;
    };
    std::vector<std::vector<CRanged>> groups;
    CNameMap groupOfBase(10);
    for (const CBusObject& object : objects) {
        CString base;
        int n1 = 0, n2 = 0;
        if (!ParseRangeName(object.name, base, n1, n2))
            continue;
        CString key = CConnectionNameMap::KeyOf(base);
        void* pIndex = nullptr;
        if (!groupOfBase.Lookup(key, pIndex)) {
            groups.push_back({CRanged{object, n1, n2}});
            // Stores the group's index plus one, the size after the push: the first group gets 1,
            // hence the subtraction when it is read back.
            groupOfBase.SetAt(key, reinterpret_cast<void*>(groups.size()));
            continue;
        }
        std::vector<CRanged>& group = groups[reinterpret_cast<size_t>(pIndex) - 1];
        bool bAllWithin = true, bContained = false;
        for (const CRanged& existing : group) {
            // With 0..3 in the group, 0..7 replaces it, 1..2 is left out and 2..5 is kept beside
            // it. An equal range counts as within, so the later name replaces the earlier one.
            const bool bWithin = Between(existing.nFirst, n1, n2) && Between(existing.nLast, n1, n2);
            if (bWithin)
                continue;
            bAllWithin = false;
            if (Between(n1, existing.nFirst, existing.nLast) &&
                Between(n2, existing.nFirst, existing.nLast)) {
                bContained = true;
                break;
            }
        }
        if (bContained)
            continue;
        // Only a name that holds the whole group clears it: 0..7 against 0..3 and 8..11 is added
        // and both others stay.
        if (bAllWithin)
            group.clear();
        group.push_back(CRanged{object, n1, n2});
    }
    POSITION position = groupOfBase.GetStartPosition();
    while (position != nullptr) {
        CString key;
        void* pIndex = nullptr;
        groupOfBase.GetNextAssoc(position, key, pIndex);
        for (const CRanged& ranged : groups[reinterpret_cast<size_t>(pIndex) - 1])
            BindMembersByName(ranged.object.name, pBus, ranged.object.pStandsFor);
    }
    // Names left out of the groups still need their members registered for their own object. This
    // follows the binding, so that the look-up by name finds the slots' items instead of creating
    // separate ones.
    for (const CBusObject& object : objects)
        if (GetRangeNameWidth(object.name) >= 0)
            RegisterMemberNames(object.name, object.pStandsFor);
    return CStatus(0);
}

// Unbinding comes first, because UnbindMembers does nothing on a bus without member items and
// RebuildMembers begins by freeing them. The names of the wires' pins are unbound too, though the
// rebuild does not read them.
CStatus CPageNets::RebindBusItem(CGraphicItemB* pBus) {
    for (const CBusObject& object : BusObjects(pBus, true))
        UnbindMembers(object.name, pBus);
    return RebuildMembers(pBus);
}
