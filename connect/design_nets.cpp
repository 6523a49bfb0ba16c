/*
 * Builds the nets of the whole design by walking down the instance tree. Each net mirror it meets
 * starts a net of its own; nets of a parent and a child are then merged where a pin of the child
 * leads to a port, and where both carry the same global name. m_nets owns the nets by slot,
 * m_byNumber finds them by first member number, and the mirrors point back to their nets, so a
 * change to one has to keep the others in step. The mirrors and the definitions' word indexes must
 * be there before Build.
 */
#include "connect/design_nets.h"

#include "connect/definition_container.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "connect/page_nets.h"
#include "connect/word_index.h"
#include "dbcore/objects/mirrored_child.h"
#include "dbcore/objects/range_name.h"
#include "elements/instances/instance_pin.h"
#include "elements/wires/connection_item.h"

namespace {

CMultiObject* DesignNetOf(const CMirroredValue* pMirror) {
    return pMirror != nullptr ? static_cast<CMultiObject*>(pMirror->GetDesignNet()) : nullptr;
}

CDefinitionContainer* DefinitionOf(const CInstanceItem* pInstance) {
    CStatus status;
    return CDefinitionContainer::From(pInstance->GetDefinition(status));
}

// Keys for global names are folded here, so that Vcc in one definition and VCC in another join.
CString UpperCased(const CString& text) {
    CString key(text);
    key.MakeUpper();
    return key;
}

} // namespace

// --- CGlobalNameMap ---

bool CGlobalNameMap::Lookup(const CString& name, CMirroredValue*& rMirror) const {
    auto it = m_index.find(name.GetString());
    if (it == m_index.end())
        return false;
    // A hit can still hand back null, since CollectGlobalNames also stores names without a mirror;
    // test both the result and rMirror.
    rMirror = m_entries[it->second].second;
    return true;
}

void CGlobalNameMap::Set(const CString& name, CMirroredValue* pMirror) {
    // The size offered to try_emplace is the position a new entry gets. A known name keeps its
    // place and changes its mirror: after A, B and A again the order is still A, B.
    auto [it, bNew] = m_index.try_emplace(name.GetString(), m_entries.size());
    if (bNew)
        m_entries.emplace_back(name, pMirror);
    else
        m_entries[it->second].second = pMirror;
}

// --- The net map ---

CMultiObject* CDesignNets::Enter(std::unique_ptr<CMultiObject> pNet) {
    CMultiObject* p = pNet.get();
    p->m_nSlot = m_nets.size();
    m_nets.push_back(std::move(pNet));
    // A later net of the same first number takes the key; the earlier one stays owned.
    m_byNumber[p->GetFirstMemberNumber()] = p->m_nSlot;
    return p;
}

void CDesignNets::Remove(CMultiObject* pNet) {
    auto it = m_byNumber.find(pNet->GetFirstMemberNumber());
    // The key may meanwhile belong to a later net with the same first number, and must then stay.
    if (it != m_byNumber.end() && it->second == pNet->m_nSlot)
        m_byNumber.erase(it);
    // The slot is emptied, not erased: erasing slot 3 would move the net in slot 4 and make its
    // m_nSlot and its key wrong.
    m_nets[pNet->m_nSlot].reset();
}

// No mirror is left pointing at a net that is gone.
void CDesignNets::Free() {
    // Reads the members of the nets, so the mirrors must still be alive when this runs. Slots
    // emptied by Remove are null.
    for (const auto& pNet : m_nets)
        if (pNet != nullptr)
            for (CMirroredValue* pMember : pNet->m_members)
                if (pMember->GetDesignNet() == pNet.get())
                    pMember->SetDesignNet(nullptr);
    m_byNumber.clear();
    m_nets.clear();
    m_globalNames = CGlobalNameMap();
}

CMultiObject* CDesignNets::Find(int32_t nFirstMember, CStatus& status) const {
    auto it = m_byNumber.find(nFirstMember);
    if (it == m_byNumber.end()) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status = 0;
    return m_nets[it->second].get();
}

// Start with rPosition 0 and hand it back unchanged. Emptied slots are passed over, and so is a
// net whose key went to a later one: with slots 0 and 2 both numbered 7, m_byNumber holds 2 and
// slot 0 is skipped.
CMultiObject* CDesignNets::Next(size_t& rPosition) const {
    while (rPosition < m_nets.size()) {
        CMultiObject* pNet = m_nets[rPosition++].get();
        if (pNet != nullptr && m_byNumber.count(pNet->GetFirstMemberNumber()) != 0 &&
            m_byNumber.at(pNet->GetFirstMemberNumber()) == pNet->m_nSlot)
            return pNet;
    }
    return nullptr;
}

void CDesignNets::MergeNets(CStatus& status, CMultiObject* pSurvivor, CMultiObject* pAbsorbed) {
    status = 0;
    if (pSurvivor == nullptr || pAbsorbed == nullptr || pSurvivor == pAbsorbed)
        return;
    // The absorbed members go behind the survivor's, whose first member thus stays the same. The
    // test above also keeps a net from being merged with itself, which would grow the vector
    // during its own loop.
    for (CMirroredValue* pMember : pAbsorbed->m_members) {
        pSurvivor->m_members.push_back(pMember);
        pMember->SetDesignNet(pSurvivor);
    }
    pAbsorbed->m_members.clear();
    // pAbsorbed is destroyed here, so callers fetch a net again through its mirror instead of
    // keeping the pointer.
    Remove(pAbsorbed);
}

// --- The build ---

void CDesignNets::Build(CStatus& status, CInstanceItem* pTop) {
    Free();
    status = 0;
    if (pTop != nullptr)
        BuildInstanceNets(status, pTop, m_globalNames);
}

CDesignNets::MirrorsByNet CDesignNets::MirrorsOf(const CInstanceItem* pInstance) {
    MirrorsByNet mirrors;
    for (int i = 0; i < pInstance->GetNetMirrorCount(); ++i) {
        CMirroredValue* pMirror = pInstance->GetNetMirror(i);
        // Of several mirrors of one net item the first is kept, because try_emplace does not
        // overwrite.
        if (const CNameValueItem* pNet = CMultiObject::NetItemOf(pMirror))
            mirrors.try_emplace(pNet, pMirror);
    }
    return mirrors;
}

void CDesignNets::CollectGlobalNames(CStatus& status, CInstanceItem* pInstance, CGlobalNameMap& names) {
    status = 0;
    CDefinitionContainer* pDefinition = DefinitionOf(pInstance);
    if (pDefinition == nullptr)
        return;
    const MirrorsByNet mirrors = MirrorsOf(pInstance);
    CIndexIter2 globals(&pDefinition->GetWordIndex(), 0);
    CStatus s;
    while (auto* pEntry = static_cast<CWordIndexEntry*>(globals.Next(s))) {
        const CNameValueItem* pNet = pEntry->GetNet();
        // A net that carries a port is joined through the hierarchy, not by its name.
        if (pNet == nullptr || !pNet->GetKind23Entries().IsEmpty())
            continue;
        auto it = mirrors.find(pNet);
        // A net without a mirror enters its name with null: nothing merges with it until a child's
        // mirror takes the place.
        names.Set(UpperCased(pEntry->GetNameRef()), it != mirrors.end() ? it->second : nullptr);
    }
}

void CDesignNets::BuildInstanceNets(CStatus& status, CInstanceItem* pInstance, CGlobalNameMap& names) {
    status = 0;
    CStatus s;
    CollectGlobalNames(s, pInstance, names);
    // The instance's own nets must exist before its children are visited, because the children's
    // nets are merged with them.
    for (int i = 0; i < pInstance->GetNetMirrorCount(); ++i) {
        CMirroredValue* pMirror = pInstance->GetNetMirror(i);
        pMirror->SetDesignNet(Enter(std::make_unique<CMultiObject>(m_pDocument, pMirror)));
    }
    if (!pInstance->IsExpanded())
        return;

    const MirrorsByNet mirrors = MirrorsOf(pInstance);
    // The joins whose child net is no first member any more, in the order they were met; a later
    // pair of the same parent mirror takes the earlier one's place.
    std::vector<std::pair<CMirroredValue*, CMirroredValue*>> pairs;
    std::unordered_map<const CMirroredValue*, size_t> pairIndex;
    for (int i = 0; i < pInstance->GetChildCount(); ++i) {
        CInstanceItem* pChild = pInstance->GetChild(i);
        if (DefinitionOf(pChild) == nullptr)
            continue;
        CGlobalNameMap childNames;
        CStatus childStatus;
        BuildInstanceNets(childStatus, pChild, childNames);
        if (childStatus.IsFailure() && !status.IsFailure())
            status = childStatus;
        // Pins go before names. JoinThroughPins absorbs a child net at once only while the child's
        // mirror is its first member, and a merge by name can end that.
        JoinThroughPins(mirrors, pChild, pairs, pairIndex);
        // One net per global name: the net that came first survives.
        for (const auto& [name, pChildMirror] : childNames.GetEntries()) {
            CMirroredValue* pMirror = nullptr;
            if (names.Lookup(name, pMirror) && pMirror != nullptr && pChildMirror != nullptr)
                MergeNets(s, DesignNetOf(pMirror), DesignNetOf(pChildMirror));
            // The name now leads to the child's mirror, whose net is the merged one. With VCC in
            // the parent and in children A and B, A's net goes into the parent's, and B's then
            // reaches the same net through A's mirror.
            names.Set(name, pChildMirror);
        }
    }
    for (auto [pParentMirror, pChildMirror] : pairs) {
        // The nets are looked up through the mirrors only now, as merges since the pair was noted
        // may have replaced them. For a pair already in one net MergeNets does nothing.
        CMultiObject* pKept = DesignNetOf(pParentMirror);
        CMultiObject* pAbsorbed = DesignNetOf(pChildMirror);
        if (pKept == nullptr || pAbsorbed == nullptr) {
            if (!status.IsFailure())
                status = WD_E_GENERAL;
            return;
        }
        // The net whose definition net has the smaller name survives (the parent's on a tie).
        const CNameValueItem* pParentNet = CMultiObject::NetItemOf(pParentMirror);
        const CNameValueItem* pChildNet = CMultiObject::NetItemOf(pChildMirror);
        // With CLK in the parent and ADDR in the child Compare is above 0, so the child's net
        // survives.
        if (pParentNet != nullptr && pChildNet != nullptr &&
            pParentNet->GetNameRef().Compare(pChildNet->GetNameRef()) > 0)
            std::swap(pKept, pAbsorbed);
        MergeNets(s, pKept, pAbsorbed);
    }
}

// A pin of the child gives both ends of a join: the parent net it sits on, and by its name the
// port whose net is the child's. If the net, port or mirror is missing, that one join is dropped.
void CDesignNets::JoinThroughPins(const MirrorsByNet& parentMirrors, CInstanceItem* pChild,
                                  std::vector<std::pair<CMirroredValue*, CMirroredValue*>>& pairs,
                                  std::unordered_map<const CMirroredValue*, size_t>& pairIndex) {
    CStatus s;
    CDefinitionContainer* pPlacement = CDefinitionContainer::From(pChild->GetPlacementContainer(s));
    CDefinitionContainer* pChildDefinition = DefinitionOf(pChild);
    if (pPlacement == nullptr || pChildDefinition == nullptr)
        return;
    const CWordIndex& parentIndex = pPlacement->GetWordIndex();
    const CWordIndex& childIndex = pChildDefinition->GetWordIndex();
    const MirrorsByNet childMirrors = MirrorsOf(pChild);

    // The parent's net of a definition net joined with the child's net of the port of that name.
    auto join = [&](const CNameValueItem* pParentNet, const CString& portName) {
        auto itParent = parentMirrors.find(pParentNet);
        if (itParent == parentMirrors.end())
            return;
        CMirroredValue* pParentMirror = itParent->second;
        CStatus st;
        const CWordIndexEntry* pPort = childIndex.Find(portName, st);
        if (pPort == nullptr || pPort->GetNet() == nullptr)
            return;
        auto itChild = childMirrors.find(pPort->GetNet());
        if (itChild == childMirrors.end())
            return;
        CMirroredValue* pChildMirror = itChild->second;
        // A child net still led by its own mirror is absorbed now. If a second parent net reaches
        // it, that mirror no longer comes first, so the pair waits and later merges the two parent
        // nets.
        if (CMultiObject* pChildNet = Find(pChildMirror->GetNumber(), st);
            pChildNet != nullptr && pChildNet->GetFirstMember() == pChildMirror) {
            MergeNets(st, DesignNetOf(pParentMirror), pChildNet);
            return;
        }
        auto [it, bNew] = pairIndex.try_emplace(pParentMirror, pairs.size());
        if (bNew)
            pairs.emplace_back(pParentMirror, pChildMirror);
        else
            pairs[it->second].second = pChildMirror;
    };

    for (int i = 0; i < pChild->GetPinMirrorCount(); ++i) {
        CStatus st;
        auto* pPin = dynamic_cast<CPin*>(pChild->GetPinMirror(i)->GetOwnerUnlessKind79(st));
        if (pPin == nullptr)
            continue;
        const int nKind = pPin->Kind();
        if (nKind == WD_KIND_INSTANCE_PIN || nKind == WD_KIND_RANGE_MEMBER_PIN) {
            if (const CNameValueItem* pNet = parentIndex.FindNetOfPin(pPin, st))
                join(pNet, pPin->GetPinName(st));
            continue;
        }
        // Another pin on a bus: the bus's member connections against the members of the pin's
        // range. (A range pin of kind 17 is mirrored member by member, kind 84, above.)
        CDrawingPage* pPage = pPin->GetPage();
        auto* pBus = pPage != nullptr ? dynamic_cast<CGraphicItemB*>(CPageNets(pPage).ResolveOwner(pPin, st))
                                      : nullptr;
        const CShortPtrArray* pMembers = pBus != nullptr ? pBus->GetMemberItems() : nullptr;
        if (pMembers == nullptr)
            continue;
        CRangeName range(pPin->GetPinName(st));
        bool bExhausted = false;
        for (int m = 0; m < pMembers->GetSize() && !bExhausted; ++m) {
            const auto* pItem = static_cast<const CGraphicItem*>(pMembers->GetAt(m));
            const CNameValueItem* pNet =
                pItem != nullptr ? parentIndex.FindNetOfConnection(pItem, st) : nullptr;
            // A bus member without a usable net is skipped before NextMember and uses up no range
            // member: if the second of three has none, the third is joined under the range's
            // second name.
            if (pNet == nullptr || parentMirrors.count(pNet) == 0)
                continue;
            CStatus rangeStatus;
            const CString member = range.NextMember(rangeStatus);
            // A failing NextMember ends the loop, and the bus members left over stay unjoined.
            if (rangeStatus.IsFailure()) {
                bExhausted = true;
                continue;
            }
            join(pNet, member);
        }
    }
}
