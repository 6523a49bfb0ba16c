/*
 * Builds and queries an index of the nets of a whole definition, joining connection items on
 * different pages when they carry the same word. Build first collects the words of the elements on
 * the pages, then gives each connection item a net of its own and merges that net with those
 * already claimed by its words. The results sit in a generation object; a later build starts a new
 * one and keeps the earlier ones until ReleaseOld. Queries answer null with WD_E_NOT_FOUND when
 * there is no match, and the iterators end with null and WD_E_END_OF_ITERATION.
 */
#include "connect/word_index.h"

#include "connect/definition_container.h"
#include "connect/item_iterators.h"
#include "connect/net_objects.h"
#include "connect/page_nets.h"
#include "dbcore/objects/range_name.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"

#include <algorithm>

namespace {

// The small table serves a generation that has not been built. Build sets the larger size while
// the new map is still empty, before the first net is entered.
constexpr UINT kConstructedNetBuckets = 41;
constexpr UINT kBuiltNetBuckets = 809;

// Works on a copy, so the caller's spelling stays as it is. Insertions and look-ups in the word
// maps both form their keys here, so "Clk" and "CLK" meet in one entry.
CString UpperCased(const CString& word) {
    CString key(word);
    key.MakeUpper();
    return key;
}

// Null means the map has no entry for the word. An entry that is found may still have no net,
// which MergeNets accepts as its second argument.
CWordIndexEntry* Lookup(const CNameMap& map, const CString& word) {
    void* pValue = nullptr;
    return map.Lookup(UpperCased(word), pValue) ? static_cast<CWordIndexEntry*>(pValue) : nullptr;
}

CWordIndexEntry* Answer(CWordIndexEntry* pEntry, CStatus& status) {
    status = pEntry != nullptr ? CStatus() : CStatus(WD_E_NOT_FOUND);
    return pEntry;
}

CNameValueItem* Answer(CNameValueItem* pNet, CStatus& status) {
    status = pNet != nullptr ? CStatus() : CStatus(WD_E_NOT_FOUND);
    return pNet;
}

template <class Fn>
void ForEachValue(const CNameMap& map, Fn fn) {
    for (const auto& entry : map.Entries<void>())
        fn(entry.pValue);
}

template <class Fn>
void ForEachNet(const CPtrKeyMap& map, Fn fn) {
    for (const auto& entry : map.Entries<CNameValueItem>())
        fn(entry.pValue);
}

// The member names of a range name in member order.
std::vector<CString> MemberNames(const CString& rangeName) {
    // Reading stops at the first failure or empty member, so a name that yields no member gives an
    // empty list and the callers' loops simply do nothing.
    std::vector<CString> names;
    CRangeName range(rangeName);
    for (;;) {
        CStatus status;
        const CString& member = range.NextMember(status);
        if (status.IsFailure() || member.IsEmpty())
            break;
        names.push_back(member);
    }
    return names;
}

CString NameOf(CModelObject* pElement) {
    CStatus status;
    return pElement->GetName(status);
}

} // namespace

// --- CNetGeneration ---

CNetGeneration::CNetGeneration() {
    nets.InitHashTable(kConstructedNetBuckets);
}

CNetGeneration::~CNetGeneration() {
    // The back pointer is cleared before the delete, so a net being destroyed no longer refers to
    // the generation whose map is being walked.
    ForEachNet(nets, [](CNameValueItem* pNet) {
        pNet->m_pGeneration = nullptr;
        delete pNet;
    });
    ForEachValue(kind23, [](void* pEntry) { delete static_cast<CWordIndexEntry*>(pEntry); });
}

// Files the net under its number, its current name and its current members. Whoever changes the
// name or members afterwards must keep these tables in step through the Note and Forget methods.
void CNetGeneration::Enter(CNameValueItem* pNet) {
    nets.SetAt(static_cast<uint32_t>(pNet->GetNumber()), pNet);
    pNet->m_pGeneration = this;
    NoteName(pNet, pNet->GetNameRef());
    for (int i = 0; i < pNet->GetMembers().GetSize(); ++i)
        NoteMember(pNet, static_cast<const CGraphicItem*>(pNet->GetMembers().GetAt(i)));
}

// Undoes Enter from the net's present number, name and members, so it must run while these are
// still the ones it was filed under. The net itself is not deleted.
void CNetGeneration::Leave(CNameValueItem* pNet) {
    nets.RemoveKey(static_cast<uint32_t>(pNet->GetNumber()));
    ForgetName(pNet, pNet->GetNameRef());
    for (int i = 0; i < pNet->GetMembers().GetSize(); ++i)
        ForgetMember(pNet, static_cast<const CGraphicItem*>(pNet->GetMembers().GetAt(i)));
    pNet->m_pGeneration = nullptr;
}

void CNetGeneration::NoteMember(CNameValueItem* pNet, const CGraphicItem* pItem) {
    // try_emplace leaves an existing key alone: an item already filed under another net stays
    // there until ForgetMember has released it.
    netOfItem.try_emplace(pItem, pNet);
}

void CNetGeneration::ForgetMember(CNameValueItem* pNet, const CGraphicItem* pItem) {
    auto it = netOfItem.find(pItem);
    // Only the net that holds the item may release it; an item already noted for another net keeps
    // that entry.
    if (it != netOfItem.end() && it->second == pNet)
        netOfItem.erase(it);
}

// Nets without a name are only counted, not listed. The key is the exact spelling, without the
// case folding of the word maps.
void CNetGeneration::NoteName(CNameValueItem* pNet, const CString& name) {
    if (name.IsEmpty())
        ++nUnnamed;
    else
        netsByName[name.GetString()].push_back(pNet);
}

// Needs the name the net was noted under, so after a renaming the caller has to pass the old one.
// The net must be in the list of that name, since the erase below relies on finding it.
void CNetGeneration::ForgetName(CNameValueItem* pNet, const CString& name) {
    if (name.IsEmpty()) {
        --nUnnamed;
        return;
    }
    auto it = netsByName.find(name.GetString());
    if (it == netsByName.end())
        return;
    std::vector<CNameValueItem*>& list = it->second;
    list.erase(std::find(list.begin(), list.end(), pNet));
    // Empty lists are dropped because HasName takes the mere presence of a key to mean that some
    // net has the name.
    if (list.empty())
        netsByName.erase(it);
}

bool CNetGeneration::HasName(const CString& name) const {
    return name.IsEmpty() ? nUnnamed > 0 : netsByName.count(name.GetString()) != 0;
}

// --- CWordIndex ---

CWordIndex::CWordIndex(CDefinitionContainer* pOwner)
    : m_pOwner(pOwner), m_pCurrent(std::make_unique<CNetGeneration>()) {}

// The kind 37 and 38 entries belong to no generation while they are in the index's own maps, so
// they are handed to the current one, which goes away with the index.
CWordIndex::~CWordIndex() {
    RetireWordMaps(*m_pCurrent);
}

// Nets hold pointers to these entries, so the entries have to last as long as the generation of
// those nets. Emptying the maps afterwards leaves them ready for the next build.
void CWordIndex::RetireWordMaps(CNetGeneration& generation) {
    for (CNameMap* pMap : {&m_kind37, &m_kind38}) {
        ForEachValue(*pMap, [&](void* pEntry) {
            generation.retired.emplace_back(static_cast<CWordIndexEntry*>(pEntry));
        });
        pMap->RemoveAll();
    }
}

void CWordIndex::Build(CStatus& status) {
    status = 0;
    RetireWordMaps(*m_pCurrent);
    // A generation with no nets, words or retired entries has nothing a caller could still point
    // to, so it is dropped instead of kept. The pointer left null by the move is filled again at
    // once.
    if (!m_pCurrent->nets.IsEmpty() || !m_pCurrent->kind23.IsEmpty() || !m_pCurrent->retired.empty())
        m_old.push_back(std::move(m_pCurrent));
    m_pCurrent = std::make_unique<CNetGeneration>();
    m_pCurrent->nets.InitHashTable(kBuiltNetBuckets);
    try {
        const int nPages = m_pOwner->GetPageCount();
        // The words of every page that loads are entered before any net is made, because an item
        // may have to meet a word from a later page. A page that does not load is passed over.
        for (int i = 0; i < nPages; ++i) {
            CStatus s;
            if (CDrawingPage* pPage = m_pOwner->LoadPageAt(i, s))
                AddWords(pPage);
        }
        for (int i = 0; i < nPages; ++i) {
            CStatus s;
            if (CDrawingPage* pPage = m_pOwner->LoadPageAt(i, s))
                AddNets(pPage);
        }
        // Names are updated only when merging is over, so each remaining net is named once, from
        // its final contents. An exception in the passes above skips this step.
        ForEachNet(m_pCurrent->nets, [](CNameValueItem* pNet) {
            CStatus s;
            pNet->UpdateName(s);
        });
    } catch (CStatusException* e) {
        // A definition too large for the maps' 16-bit counts: what was built stays.
        status = e->GetStatus();
        // The exception was thrown by pointer and is released through its own Delete, after its
        // status has been read.
        e->Delete();
    }
}

// Pointers to nets and word entries of earlier builds are invalid after this call; the current
// generation is untouched.
void CWordIndex::ReleaseOld(CStatus& status) {
    m_old.clear();
    status = 0;
}

void CWordIndex::AddWords(CDrawingPage* pPage) {
    struct {
        CDrawingPage::EList list;
        CNameMap* pMap;
        int nKind;
    } const lists[] = {{CDrawingPage::kKind23List, &m_pCurrent->kind23, 23},
                       {CDrawingPage::kKind37List, &m_kind37, 37},
                       {CDrawingPage::kKind38List, &m_kind38, 38}};
    for (const auto& list : lists) {
        for (CModelObject* pObject : wd_connect::Snapshot(pPage->GetList(list.list))) {
            auto* pElement = static_cast<CNetElement*>(pObject);
            const CString name = NameOf(pElement);
            // A range element is entered under each member and also under its whole name. With
            // members A0 and A1 that makes three entries, and only the whole name gets state 1, by
            // which CWordMapIter tells them apart.
            if (pElement->GetRangeFlag() != 0) {
                for (const CString& member : MemberNames(name))
                    AddWord(*list.pMap, list.nKind, member, pElement);
                CStatus s;
                AddWord(*list.pMap, list.nKind, name, pElement)->SetState(s, 1);
            } else {
                AddWord(*list.pMap, list.nKind, name, pElement);
            }
        }
    }
}

void CWordIndex::AddNets(CDrawingPage* pPage) {
    CConnectionItemIter items(pPage, 0);
    std::vector<CGraphicItem*> all;
    CStatus s;
    // The items are gathered first, so the iterator has finished before JoinItem starts to work on
    // the page.
    while (CModelObject* pItem = items.Next(s))
        all.push_back(static_cast<CGraphicItem*>(pItem));
    for (CGraphicItem* pItem : all)
        JoinItem(pPage, pItem);
}

void CWordIndex::JoinItem(CDrawingPage* pPage, CGraphicItem* pItem) {
    const bool bWire = pItem->Kind() == WD_KIND_CONNECTION;
    const CPageNets nets(pPage);
    // Every item starts with a net of its own, and shared words then merge nets. If item 1 has net
    // 10 and item 2 net 11 with the same word, joining item 2 keeps 11 and absorbs 10.
    CNameValueItem* pNet = bWire ? NewWireNet(pItem) : NewBusNet(pItem);
    // The names an element brings to this item: of a range name the members the page resolves to
    // the item, else the name itself.
    auto namesOf = [&](CNetElement* pElement, bool bRange) {
        const CString name = NameOf(pElement);
        if (!bRange)
            return std::vector<CString>{name};
        std::vector<CString> names;
        for (const CString& member : MemberNames(name)) {
            CStatus st;
            // For a range with members A0 and A1, the item that the page finds under A1 receives
            // only A1; without this test it would be joined to the net of A0 too.
            if (nets.FindByName(member, st) == pItem)
                names.push_back(member);
        }
        return names;
    };

    for (CModelObject* pObject : wd_connect::Snapshot(pItem->GetKind23Members())) {
        auto* pElement = static_cast<CNetElement*>(pObject);
        // Only a wire item splits a range name here. A bus looks up the name as a whole and so
        // reaches the entry that AddWords marked with state 1.
        for (const CString& word : namesOf(pElement, bWire && pElement->GetRangeFlag() != 0)) {
            if (CWordIndexEntry* pEntry = Lookup(m_pCurrent->kind23, word)) {
                // An entry without a net leaves pNet as it is; one claimed by an earlier item
                // brings that item's net in. The merge comes before the entry is added, so the
                // entry's former net is folded in first.
                pNet = MergeNets(pNet, pEntry->GetNet());
                pNet->AddKind23Entry(pEntry);
            }
        }
    }

    // Kind 38 words have to be handled before kind 37 words and pins: once one is found, neither
    // the item's kind 37 words nor its global pin names join it to other nets.
    bool bLocalName = false;
    for (CModelObject* pObject : wd_connect::Snapshot(pItem->GetKind38Members())) {
        auto* pElement = static_cast<CNetElement*>(pObject);
        for (const CString& word : namesOf(pElement, pElement->GetRangeFlag() != 0)) {
            CWordIndexEntry* pEntry = Lookup(m_kind38, word);
            if (pEntry == nullptr)
                continue;
            bLocalName = true;
            pNet = MergeNets(pNet, pEntry->GetNet());
            pNet->AddKind38Entry(pEntry);
            // A kind 23 entry of the same word that already has a net brings that net in as well,
            // though the entry itself is not added here.
            if (CWordIndexEntry* pPort = Lookup(m_pCurrent->kind23, word))
                pNet = MergeNets(pNet, pPort->GetNet());
        }
    }

    for (CModelObject* pObject : wd_connect::Snapshot(pItem->GetKind37Members())) {
        auto* pElement = static_cast<CNetElement*>(pObject);
        for (const CString& word : namesOf(pElement, pElement->GetRangeFlag() != 0)) {
            CWordIndexEntry* pEntry = Lookup(m_kind37, word);
            if (bLocalName) {
                RemoveKind37WordUse(pElement);
            } else if (pEntry != nullptr) {
                pNet = MergeNets(pNet, pEntry->GetNet());
                pNet->AddKind37Entry(pEntry);
            }
        }
    }

    // The pins: global names of pins alone at their point, and the members of range pins on a
    // bus whose member this item is.
    bool bGlobalPinSeen = false;
    CLinkIter pins(pItem);
    CStatus s;
    while (CModelObject* pObject = pins.Next(s)) {
        auto* pPin = dynamic_cast<CPin*>(pObject);
        if (pPin == nullptr)
            continue;
        CStatus st;
        if (pPin->HasGlobalName(st) && pPin->GetLink() == nullptr) {
            const POINT point = pPin->GetConnectionPoint(st);
            const CPointNode* pNode = nets.FindPointNode(point.x, point.y);
            // The pin counts as alone when there is no node at its point, when the node's count is
            // at most 1, or when the pin cannot be attached.
            if (pNode == nullptr || pNode->GetCount() <= 1 || !pPin->IsAttachable(st)) {
                bGlobalPinSeen = true;
                if (!bLocalName) {
                    const CString pinName = pPin->GetPinName(st);
                    const std::vector<CString> words = pPin->Kind() == WD_KIND_RANGE_PIN
                                                           ? MemberNames(pinName)
                                                           : std::vector<CString>{pinName};
                    for (const CString& word : words) {
                        // AddWords reads only the lists of net elements, so a word used by pins
                        // alone has no entry yet. The first such pin creates it, and pins of later
                        // items then find it and merge.
                        if (CWordIndexEntry* pEntry = Lookup(m_kind37, word)) {
                            pNet = MergeNets(pNet, pEntry->GetNet());
                            pNet->AddKind37Entry(pEntry);
                        } else {
                            pNet->AddKind37Entry(AddKind37Word(word, pPin));
                        }
                    }
                }
            }
        }
        // Range pins on a bus are considered only until a lone global pin has been seen on this
        // item, so the order of the pins matters.
        if (!bGlobalPinSeen && bWire && pPin->Kind() == WD_KIND_RANGE_PIN && pPin->GetLink() != nullptr) {
            auto* pBus = dynamic_cast<CGraphicItemB*>(pPin->GetLink()->GetConnectionItem());
            if (pBus == nullptr)
                continue;
            const CShortPtrArray* pMembers = pBus->GetMemberItems();
            // The item's place among the bus's members selects the member of the range pin: the
            // third member item has index 2 and takes GetMember(2).
            int nPosition = pMembers != nullptr ? wd_connect::IndexIn(*pMembers, pItem) : -1;
            if (nPosition < 0)
                nPosition = pMembers != nullptr ? pMembers->GetSize() : 0;
            if (CModelObject* pMember = static_cast<CRangePin*>(pPin)->GetMember(nPosition, st))
                pNet->AddExtraObject(pMember);
        }
    }
}

CNameValueItem* CWordIndex::NewNet(CGraphicItem* pItem, bool bBus) {
    const int32_t nNumber = m_pOwner->TakeElementId();
    CNameValueItem* pNet =
        bBus ? new CBusNameValueItem(m_pOwner, nNumber) : new CNameValueItem(m_pOwner, nNumber);
    CStatus s;
    // The text is set before Enter, which files the net under the name it has at that moment. The
    // item is added last, when the net already knows its generation.
    pNet->SetFirstText(UpperCased(pItem->GetText(s)));
    m_pCurrent->Enter(pNet);
    pNet->AddUnique(pItem);
    return pNet;
}

CNameValueItem* CWordIndex::NewWireNet(CGraphicItem* pItem) {
    return NewNet(pItem, false);
}

CNameValueItem* CWordIndex::NewBusNet(CGraphicItem* pItem) {
    return NewNet(pItem, true);
}

// Moves the members and word entries of pAbsorbed to pKept and deletes pAbsorbed. Callers must go
// on with the returned net and drop any pointer to the absorbed one. If either is null the other
// is returned, and merging a net with itself changes nothing.
CNameValueItem* CWordIndex::MergeNets(CNameValueItem* pKept, CNameValueItem* pAbsorbed) {
    if (pKept == nullptr)
        return pAbsorbed;
    if (pAbsorbed == nullptr || pAbsorbed == pKept)
        return pKept;
    CNetGeneration* pGeneration = pAbsorbed->m_pGeneration;
    for (int i = 0; i < pAbsorbed->m_members.GetSize(); ++i) {
        auto* pItem = static_cast<CGraphicItem*>(pAbsorbed->m_members.GetAt(i));
        pKept->m_members.Add(pItem);
        if (pGeneration != nullptr) {
            // The order matters: NoteMember does not overwrite, so without the release first the
            // item would stay filed under the net that is about to be deleted.
            pGeneration->ForgetMember(pAbsorbed, pItem);
            pGeneration->NoteMember(pKept, pItem);
        }
    }
    pAbsorbed->m_members.RemoveAll();
    auto moveEntries = [&](CShortPtrArray& from, CShortPtrArray& to) {
        for (int i = 0; i < from.GetSize(); ++i) {
            auto* pEntry = static_cast<CWordIndexEntry*>(from.GetAt(i));
            to.Add(pEntry);
            CStatus s;
            // Each entry is pointed at the kept net, so that the next item with this word merges
            // with a live net and not with the deleted one.
            pEntry->SetNet(s, pKept);
        }
        from.RemoveAll();
    };
    moveEntries(pAbsorbed->m_kind37, pKept->m_kind37);
    moveEntries(pAbsorbed->m_kind23, pKept->m_kind23);
    moveEntries(pAbsorbed->m_kind38, pKept->m_kind38);
    delete pAbsorbed;
    return pKept;
}

// Finds or creates the entry and adds the element to it; the result is not null, so callers use it
// directly. The entry keeps the spelling it was first met with: "Clk" followed by "CLK" gives one
// entry made from "Clk".
CWordIndexEntry* CWordIndex::AddWord(CNameMap& map, int nKind, const CString& word, CModelObject* pElement) {
    const CString key = UpperCased(word);
    void*& rSlot = map.SetAt(key);
    // A null slot means that SetAt has just created the key. Words of kind 23 get an entry class
    // of their own.
    if (rSlot == nullptr)
        rSlot = nKind == 23 ? new CPortWordEntry(m_pOwner, word) : new CWordIndexEntry(m_pOwner, word);
    auto* pEntry = static_cast<CWordIndexEntry*>(rSlot);
    CStatus s;
    pEntry->AddElement(s, pElement);
    return pEntry;
}

CWordIndexEntry* CWordIndex::AddKind23Word(const CString& word, CModelObject* pElement) {
    return AddWord(m_pCurrent->kind23, 23, word, pElement);
}

CWordIndexEntry* CWordIndex::AddKind37Word(const CString& word, CModelObject* pElement) {
    return AddWord(m_kind37, 37, word, pElement);
}

CWordIndexEntry* CWordIndex::AddKind38Word(const CString& word, CModelObject* pElement) {
    return AddWord(m_kind38, 38, word, pElement);
}

// Looks up the element's full name, not the members of a range. The answer is TRUE even when there
// is no entry, and this method leaves the entry in the map.
BOOL CWordIndex::RemoveKind37WordUse(CModelObject* pElement) {
    if (CWordIndexEntry* pEntry = Lookup(m_kind37, NameOf(pElement)))
        pEntry->RemoveElement(pElement);
    return TRUE;
}

// --- Queries ---

CWordIndexEntry* CWordIndex::Find(const CString& word, CStatus& status) const {
    return Answer(Lookup(m_pCurrent->kind23, word), status);
}

CWordIndexEntry* CWordIndex::FindKind37Word(const CString& word, CStatus& status) const {
    return Answer(Lookup(m_kind37, word), status);
}

CWordIndexEntry* CWordIndex::FindKind38Word(const CString& word, CStatus& status) const {
    return Answer(Lookup(m_kind38, word), status);
}

CNameValueItem* CWordIndex::FindNetOfConnection(const CGraphicItem* pItem, CStatus& status) const {
    // Every item lies in one net of the build: the look-up beside the map answers it.
    auto it = m_pCurrent->netOfItem.find(pItem);
    return Answer(it != m_pCurrent->netOfItem.end() ? it->second : nullptr, status);
}

// A point list that has no connection item passes null on, which is filed under no net and so is
// answered as not found.
CNameValueItem* CWordIndex::FindNetOfElement(const CPolylineElement* pElement, CStatus& status) const {
    return FindNetOfConnection(pElement->GetConnectionItem(), status);
}

CNameValueItem* CWordIndex::FindNetOfPin(CModelObject* pPin, CStatus& status) const {
    auto* p = dynamic_cast<CPin*>(pPin);
    CDrawingPage* pPage = p != nullptr ? p->GetPage() : nullptr;
    if (pPage == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    CStatus s;
    // The item is asked of the pin's page at the time of the call, whereas its net comes from the
    // last build; an item made since then is not found.
    const CGraphicItem* pItem = CPageNets(pPage).ResolveOwner(pPin, s);
    if (pItem == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return FindNetOfConnection(pItem, status);
}

// The name must match in exact spelling, unlike the word queries, which ignore case.
CNameValueItem* CWordIndex::FindNetByName(const CString& name, CStatus& status) const {
    const CNetGeneration& generation = *m_pCurrent;
    if (!generation.HasName(name))
        return Answer(static_cast<CNameValueItem*>(nullptr), status);
    if (!name.IsEmpty()) {
        // The at call cannot throw, because HasName has just confirmed the key. An empty name has
        // no list and goes to the search below.
        const std::vector<CNameValueItem*>& nets = generation.netsByName.at(name.GetString());
        if (nets.size() == 1)
            return Answer(nets.front(), status);
    }
    // Several nets of the name: the first in map order.
    CNameValueItem* pFirst = nullptr;
    for (const auto& entry : generation.nets.Entries<CNameValueItem>())
        if (entry.pValue->GetNameRef().Compare(name) == 0) {
            pFirst = entry.pValue;
            break;
        }
    return Answer(pFirst, status);
}

// The cast matches the one in Enter, so negative numbers would also give the same key. When the
// look-up finds nothing, pValue is still null and becomes the not-found answer.
CNameValueItem* CWordIndex::FindNetByNumber(int32_t nNumber, CStatus& status) const {
    void* pValue = nullptr;
    m_pCurrent->nets.Lookup(static_cast<uint32_t>(nNumber), pValue);
    return Answer(static_cast<CNameValueItem*>(pValue), status);
}

// --- Iterators ---

CWordMapIter::CWordMapIter(int nKind, const CWordIndex* pIndex, const CNameMap* pMap, int nMode,
                           bool bPortMap)
    : CDbIterator(nKind, const_cast<CWordIndex*>(pIndex)), m_pMap(pMap), m_position(pMap->GetStartPosition()),
      m_nMode(nMode), m_bPortMap(bPortMap) {}

CModelObject* CWordMapIter::Next(CStatus& status) {
    // Only modes 0, 2 and 4 walk the map; with another mode the iteration ends at once.
    const bool bKnownMode = m_nMode == 0 || m_nMode == 2 || m_nMode == 4;
    while (bKnownMode && m_position != nullptr) {
        CString key;
        void* pValue = nullptr;
        m_pMap->GetNextAssoc(m_position, key, pValue);
        auto* pEntry = static_cast<CWordIndexEntry*>(pValue);
        const bool bWhole = pEntry->GetState() != 0;
        // Mode 0 takes every entry. In the port map, mode 2 takes the entries with state 0 and
        // mode 4 those marked as whole range names.
        const bool bTaken = m_nMode == 0 || (m_bPortMap && m_nMode == 2 ? !bWhole : bWhole);
        if (bTaken) {
            status = 0;
            return pEntry;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// The iterator keeps a pointer to the net map and a position in it, so the map must outlive the
// iterator.
CIndexIter3::CIndexIter3(const CWordIndex* pIndex, int nMode)
    : CDbIterator(WD_ITER_NETS, const_cast<CWordIndex*>(pIndex)), m_pMap(&pIndex->GetNetMap()),
      m_position(m_pMap->GetStartPosition()), m_nMode(nMode) {}

CModelObject* CIndexIter3::Next(CStatus& status) {
    // Mode 2 selects ordinary nets and mode 4 bus nets. Another mode apart from 0 gives kind 0,
    // which keeps the loop from running.
    const int nKind = m_nMode == 2 ? WD_KIND_NAME_VALUE : m_nMode == 4 ? WD_KIND_BUS_NAME_VALUE : 0;
    while ((m_nMode == 0 || nKind != 0) && m_position != nullptr) {
        uint32_t nKey = 0;
        void* pValue = nullptr;
        // The position moves on before the kind is tested, so a net that is passed over cannot
        // hold up the walk.
        m_pMap->GetNextAssoc(m_position, nKey, pValue);
        auto* pNet = static_cast<CNameValueItem*>(pValue);
        if (m_nMode == 0 || pNet->Kind() == nKind) {
            status = 0;
            return pNet;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}
