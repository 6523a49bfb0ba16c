// Applying the name table to the design's sheets. A check walk runs first and changes nothing: it
// follows every rename's list name as the real walk would leave it, so an error that stops the
// walk is found before the first change. Each placed item is applied once per sheet, however
// often the sheet lists it.
#include "converters/keyword/kw_import.h"
#include "converters/keyword/kw_strings.h"

#include "connect/instance_item.h"
#include "converters/common/converter_host.h"
#include "converters/common/converter_utils.h"
#include "converters/common/property_text.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/attribute.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/resource_text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// State of one pass over the sheets. The check pass and the applying pass each start with their
// own empty plan, so both follow the renames from the same beginning.
struct CKwImportRun::CPlan {
    bool bApply = false;
    // Each renamed item's list name as the walk leaves it.
    std::map<CModelObject*, CString> pendingLists;
};

namespace {

using CAttributeMap = std::vector<std::pair<CString, CString>>;

// The status is dropped here, so a caller cannot tell a failed read from the text it gets back.
CString PropertyText(CModelObject* pObject, UINT nNameId) {
    CStatus status;
    return GetPropertyTextById(pObject, nNameId, status);
}

// A child of an item as it is read and written (an instance's mirror), and its master's pin.
struct CChild {
    // The object whose texts are read and written: the pin itself, or its mirror when the walk
    // goes through an instance.
    CModelObject* pChild;
    // The master's pin in either case; its index identifies the child when slots are recorded
    // before a unit change and looked up after it.
    CPin* pPin;
};

// The children of an item: the pins of an element, or the mirrors of its master's pins.
std::vector<CChild> ChildPinsOf(CModelObject* pItem, CModelObject* pInstance) {
    std::vector<CChild> children;
    auto* pMirror = dynamic_cast<CInstanceItem*>(pInstance);
    // Pins hang on the master, so a mirrored item is resolved to it first. A null pInstance makes
    // the first cast null and pItem itself is used.
    auto* pOwner = dynamic_cast<CElementItem*>(pMirror != nullptr ? pMirror->GetMaster() : pItem);
    if (pOwner == nullptr)
        return children;
    CChildIter pins(pOwner, FALSE);
    CStatus status;
    while (CPin* pPin = pins.NextPin(status)) {
        if (pMirror == nullptr) {
            // Without an instance the pin plays both parts. With one, a pin that has no mirror
            // there is left out of the list.
            children.push_back({pPin, pPin});
        } else if (CModelObject* pChild = pMirror->FindOwnedByMaster(pPin, status)) {
            children.push_back({pChild, pPin});
        }
    }
    return children;
}

// Keeps the order of ChildPinsOf, on which ApplyReassignRecords relies when it pairs children with
// their texts by index.
std::vector<CModelObject*> ChildrenOf(CModelObject* pItem, CModelObject* pInstance) {
    std::vector<CModelObject*> children;
    for (const CChild& child : ChildPinsOf(pItem, pInstance))
        children.push_back(child.pChild);
    return children;
}

void SetAttribute(CModelObject* pChild, const CString& name, const CString& value) {
    CStatus status;
    if (CAttribute* pAttribute = pChild->FindUserProperty(name, status))
        pAttribute->SetValue(status, value);
    else
        pChild->AddUserProperty(name, value, status);
}

void ApplyAttributeMap(CModelObject* pChild, const CAttributeMap& map) {
    // Entries are written in order, so of two with the same name the later one stays.
    // TakeChildAttributes depends on this.
    for (const auto& [name, value] : map)
        SetAttribute(pChild, name, value);
}

// Moves the child's user properties and its two identifying values into the map. The names are
// collected before any is deleted: the chain must not change under its walk.
void TakeChildAttributes(CModelObject* pChild, CAttributeMap& map) {
    std::vector<CString> names;
    CStatus status;
    for (CAttribute* pAttribute = pChild->GetUserPropertyChain(); pAttribute != nullptr;
         pAttribute = pAttribute->GetNext()) {
        const CString value = pAttribute->GetValue(status);
        // A property without a name or with an unreadable value is neither copied nor deleted; it
        // stays on its child through a swap.
        if (!pAttribute->GetNameText().IsEmpty() && !status.IsFailure()) {
            map.emplace_back(pAttribute->GetNameText(), value);
            names.push_back(pAttribute->GetNameText());
        }
    }
    // Both values are read before the deletion below, because they may themselves be held as user
    // properties of the child and would then be lost or fall back to the definition's.
    const CString signalName = PropertyText(pChild, 3495);
    const CString number = PropertyText(pChild, 3496);
    for (const CString& name : names)
        pChild->DeleteUserProperty(status, name);
    // Appended last so that these two win over entries of the same name collected from the chain
    // above.
    map.emplace_back(LoadText(3495), signalName);
    map.emplace_back(LoadText(3496), number);
    // The number is blanked until the partner's map is written. As both children of a swap are
    // emptied first, they do not carry the same number at any step of the exchange.
    SetAttribute(pChild, LoadText(3496), CString());
}

// The children whose property equals the value (every child for an empty value), and the first.
int CountChildren(const std::vector<CModelObject*>& children, const CString& value, UINT nProperty,
                  CModelObject** ppFirst) {
    // The caller tells three cases apart: 0 with a null first child, 1 with the only match, and
    // more than 1, where the first match alone must not be used.
    int n = 0;
    *ppFirst = nullptr;
    for (CModelObject* pChild : children) {
        if (value.IsEmpty() || PropertyText(pChild, nProperty) == value) {
            if (n++ == 0)
                *ppFirst = pChild;
        }
    }
    return n;
}

// The child's signal name and number in slot i of its definition under the unit's list entry.
struct CSlotText {
    CString name;
    CString value;
};

CSlotText SlotText(CModelObject* pDefinition, CListEntry* pEntry, int nSlot) {
    CStatus status;
    // The name comes from the definition and does not depend on the unit; only the number does.
    // Without a list entry the name is still given and the number stays empty.
    CSlotText text{wd_signal::DisplayName(wd_signal::SignalAt(pDefinition, nSlot, status)), CString()};
    if (pEntry != nullptr) {
        CStatus valueStatus;
        text.value = pEntry->GetValueAt(nSlot, valueStatus);
    }
    return text;
}

CElementItem* OwnerOf(CModelObject* pItem) {
    auto* pInstance = dynamic_cast<CInstanceItem*>(pItem);
    // Null when neither the item nor its master is an element; both slot functions then do
    // nothing.
    return dynamic_cast<CElementItem*>(pInstance != nullptr ? pInstance->GetMaster() : pItem);
}

// Null when the item has no named list or the list has no entry for the unit.
CListEntry* UnitEntry(CModelObject* pItem, const CString& unit) {
    CNamedList* pList = GetElementNamedList(pItem);
    CStatus status;
    return pList != nullptr ? pList->FindByName(unit, status) : nullptr;
}

// Which slot of the definition each moved child stands in, by its master pin's signal slot.
using CSlotMap = std::map<int, int>;

// Before the unit changes: every child whose texts are its own (user properties, as a swap leaves
// them) and name a slot of the definition under the current unit. A child without them follows
// its definition and the unit's list by itself.
CSlotMap RecordChildSlots(CModelObject* pItem, CModelObject* pInstance) {
    CSlotMap slots;
    CElementItem* pOwner = OwnerOf(pItem);
    if (pOwner == nullptr)
        return slots;
    CModelObject* pDefinition = pOwner->GetDefinition();
    // Looked up under the unit the item has now, so this has to run before property 3829 is
    // changed. Without an entry nSlots is 0 and no slot is recorded.
    CListEntry* pEntry = UnitEntry(pItem, PropertyText(pItem, 3829));
    CStatus status;
    const int nSlots = pEntry != nullptr ? pEntry->CountValues(status) : 0;
    const CString nameProperty = LoadText(3495);
    const CString numberProperty = LoadText(3496);
    for (const CChild& child : ChildPinsOf(pItem, pInstance)) {
        // One of the two properties is enough to count the texts as the child's own; only a child
        // with neither is passed over.
        if (child.pChild->FindUserProperty(nameProperty, status) == nullptr &&
            child.pChild->FindUserProperty(numberProperty, status) == nullptr)
            continue;
        const CString name = PropertyText(child.pChild, 3495);
        const CString number = PropertyText(child.pChild, 3496);
        for (int i = 0; i < nSlots; ++i) {
            const CSlotText slot = SlotText(pDefinition, pEntry, i);
            // Name and number must both agree, and the first such slot is taken. A child that
            // matches no slot is not recorded, so RestoreChildSlots does not touch it.
            if (slot.value == number && slot.name == name) {
                // Example: slot 0 is A with number 1, slot 1 is B with number 2. After a swap the
                // pin of index 0 reads B and 2, so slots[0] becomes 1. If the new unit numbers the
                // slots 5 and 6, RestoreChildSlots gives that pin B and 6.
                slots[child.pPin->GetIndex(status)] = i;
                break;
            }
        }
    }
    return slots;
}

// After the unit changed: the child whose master pin has the key's slot takes the name of the
// slot it stood in and that slot's number under the new unit.
void RestoreChildSlots(CModelObject* pItem, CModelObject* pInstance, const CSlotMap& slots) {
    CElementItem* pOwner = OwnerOf(pItem);
    if (pOwner == nullptr)
        return;
    // Property 3829 is read again and now names the new unit; calling this before the change would
    // write the old numbers back.
    CListEntry* pEntry = UnitEntry(pItem, PropertyText(pItem, 3829));
    auto* pMirror = dynamic_cast<CInstanceItem*>(pInstance);
    for (const auto& [nId, nSlot] : slots) {
        CStatus status;
        CModelObject* pChild = FindChildById(pOwner, nId, status);
        // The key belongs to the master's pin, so with an instance the pin found is exchanged for
        // its mirror before anything is written.
        if (pChild != nullptr && pMirror != nullptr)
            pChild = pMirror->FindOwnedByMaster(pChild, status);
        if (pChild == nullptr)
            continue;
        const CSlotText slot = SlotText(pOwner->GetDefinition(), pEntry, nSlot);
        ApplyAttributeMap(pChild, {{LoadText(3495), slot.name}, {LoadText(3496), slot.value}});
    }
}

// What must agree before two children exchange their places.
bool AreCompatible(CModelObject* pFirst, CModelObject* pSecond) {
    CStatus status;
    // Only the kinds are compared. A pair that differs is left as it is, with a warning from
    // ApplySwapRecords.
    return pFirst->GetKind(status) == pSecond->GetKind(status);
}

} // namespace

void CKwImportRun::ApplyKeywordTable(int nMode) {
    if (m_pHost == nullptr)
        return;
    CPlan check;
    WalkSheets(nMode, check);
    // An error or a cancel in the check pass ends the run here, before any item has been changed.
    if (m_bStop || m_bCancel)
        return;
    CPlan apply;
    apply.bApply = true;
    WalkSheets(nMode, apply);
}

void CKwImportRun::WalkSheets(int nMode, CPlan& plan) {
    // In every converter mode but 1 the sheets are reached through instances, and the changes go
    // to the instance's mirrors instead of the sheet's own objects.
    const bool bMirrored = m_pHost->GetConverterMode() != 1;
    CTypedEnumerator sheets(m_pHost->GetConverterTree(), nMode == 0 ? 3 : 1);
    while (!m_bCancel && !m_bStop) {
        CModelObject* pFlag = nullptr;
        CModelObject* pSheet = sheets.Next(bMirrored ? &pFlag : nullptr);
        if (pSheet == nullptr)
            break;
        auto* pInstance = bMirrored ? dynamic_cast<CInstanceItem*>(pFlag) : nullptr;
        if (bMirrored && pInstance == nullptr)
            continue; // a sheet shown through no instance has nothing of the instances' tree
        // Holds the sheet's own objects, not their mirrors. The items are gathered first and
        // changed in a second loop, so the iterator is finished before any item is altered.
        std::vector<CModelObject*> items;
        CStatus status;
        auto pItems = CreateArrayIterator(pSheet, status);
        while (CModelObject* pObject = pItems != nullptr ? pItems->Next(status) : nullptr) {
            CModelObject* pItem = pObject;
            if (pInstance != nullptr) {
                // An object that has no counterpart in this instance is skipped; its name is
                // otherwise read from the mirror, which is also the object that gets changed.
                pItem = pInstance->FindInMapByMaster(pObject, status);
                if (pItem == nullptr)
                    continue;
            }
            const CString name = PropertyText(pItem, 3600);
            if (name.IsEmpty())
                continue;
            // The full name is tried first and the name without its suffix only if that fails.
            // Find leaves its hit as the current entry, which the next statement marks.
            if (!m_table.Find(name) && !m_table.Find(StripNameSuffix(name)))
                continue;
            m_table.Entry(m_table.GetCurrent()).bMatched = true;
            // A source listed twice would have its swaps applied twice, undoing them.
            if (std::find(items.begin(), items.end(), pObject) == items.end())
                items.push_back(pObject);
        }
        int nCounter = 10;
        for (CModelObject* pObject : items) {
            // Cancelling takes effect between items: an item already begun is carried through, and
            // those changed before it stay changed.
            if (m_bCancel || m_bStop)
                break;
            CModelObject* pItem = pObject;
            if (pInstance != nullptr)
                pItem = pInstance->FindInMapByMaster(pObject, status);
            // With an instance the mirror is passed as both item and instance; a null instance
            // tells the functions below to work on the element itself.
            if (ApplyKeywordEntries(pItem, pInstance != nullptr ? pItem : nullptr, plan) != 0)
                m_bStop = true;
            if (plan.bApply)
                Step(nCounter);
        }
    }
}

int CKwImportRun::ApplyKeywordEntries(CModelObject* pItem, CModelObject* pInstance, CPlan& plan) {
    if (pItem == nullptr) {
        Error(WD_IDS_KW_NO_ITEM, {});
        return 1;
    }
    const CString full = PropertyText(pItem, 3600);
    const CString base = StripNameSuffix(full);
    // Both entries are looked up before any record is applied. Index 0 stands for no entry.
    const uint32_t nFull = m_table.Find(full) ? m_table.GetCurrent() : 0;
    // A name without a suffix is not looked up again; otherwise the same entry would be applied
    // twice and its swaps would cancel out.
    const uint32_t nBase = base != full && m_table.Find(base) ? m_table.GetCurrent() : 0;
    if (plan.bApply) {
        // With no entry for the full name this reads entry 0, so entry 0 must exist and hold no
        // swaps or reassignments for the test below to work.
        const CKwEntry& f = m_table.Entry(nFull);
        const CKwEntry& b = m_table.Entry(nBase);
        // Swaps and reassignments meeting on one item, within an entry or across the two, give a
        // warning only; both are still applied, swaps first.
        if (f.nSwaps != 0 && f.nAssigns != 0)
            Warning(WD_IDS_KW_CONFLICT, {full});
        else if (nBase != 0 && ((b.nSwaps != 0 && b.nAssigns != 0) || (b.nSwaps != 0 && f.nAssigns != 0) ||
                                (f.nSwaps != 0 && b.nAssigns != 0)))
            Warning(WD_IDS_KW_CONFLICT, {base});
    }
    // The order of the three loops matters. Swap and reassign records name pins by the texts of
    // the current unit, which a rename may replace, so renames come last and carry the moved pins
    // over to the new unit.
    for (uint32_t nEntry : {nFull, nBase}) {
        if (nEntry != 0 && ApplySwapRecords(nEntry, pItem, pInstance, plan) != 0)
            return 1;
    }
    for (uint32_t nEntry : {nFull, nBase}) {
        if (nEntry != 0 && ApplyReassignRecords(nEntry, pItem, pInstance, plan) != 0)
            return 1;
    }
    for (uint32_t nEntry : {nFull, nBase}) {
        if (nEntry != 0 && ApplyRename(nEntry, pItem, pInstance, plan) != 0)
            return 1;
    }
    return 0;
}

int CKwImportRun::ApplySwapRecords(uint32_t nEntry, CModelObject* pItem, CModelObject* pInstance,
                                   CPlan& plan) {
    CKwEntry& entry = m_table.Entry(nEntry);
    // Swaps take no part in the check pass: they report through messages and do not stop the walk
    // by their return value.
    if (entry.nSwaps == 0 || !plan.bApply)
        return 0;
    const CString itemName = PropertyText(pItem, 3600);
    const CString entryName = m_table.Name(entry);
    const std::vector<CModelObject*> children = ChildrenOf(pItem, pInstance);
    // Each pair sees the result of the one before. With pins X, Y, Z numbered 1, 2, 3, the pair
    // 1/2 gives X=2 and Y=1; the pair 2/3 then exchanges X and Z, leaving X=3, Y=1, Z=2.
    for (CKwPair& pair : m_table.Swaps(entry)) {
        const CString first = m_table.First(pair);
        const CString second = m_table.Second(pair);
        const bool bQuoted = CKwReader::IsQuoted(first);
        // The quotes on the first value decide for both: quoted values are compared with property
        // 3495, the signal name, unquoted ones with 3496, the number.
        const UINT nProperty = bQuoted ? 3495 : 3496;
        const CString a = CKwReader::Unquoted(first);
        const CString b = CKwReader::Unquoted(second);
        CModelObject* pFirst = nullptr;
        CModelObject* pSecond = nullptr;
        const int nFirst = CountChildren(children, a, nProperty, &pFirst);
        const int nSecond = CountChildren(children, b, nProperty, &pSecond);
        if (nFirst > 1 || nSecond > 1) {
            const CString& value = nFirst > 1 ? a : b;
            if (bQuoted)
                Warning(WD_IDS_KW_AMBIGUOUS_QUOTED, {value, entryName});
            else
                Error(WD_IDS_KW_AMBIGUOUS, {value, entryName});
            // Marked although nothing was exchanged, so that ReportUnappliedRecords does not
            // report the pair a second time. The same holds for the two warnings further down.
            pair.bApplied = true;
            continue;
        }
        // Left unmarked, because another item may still have these pins; if none does, the pair is
        // reported at the end.
        if (pFirst == nullptr && pSecond == nullptr)
            continue;
        if (pFirst == nullptr || pSecond == nullptr) {
            Warning(WD_IDS_KW_ONE_CHILD, {first, second, itemName});
        } else if (!AreCompatible(pFirst, pSecond)) {
            Warning(WD_IDS_KW_INCOMPATIBLE, {first, second, itemName});
        } else {
            CAttributeMap firstMap;
            CAttributeMap secondMap;
            // Both children are emptied before either is filled, since writing one first would
            // overwrite texts not yet saved. The pins keep their places; only their texts change
            // sides.
            TakeChildAttributes(pFirst, firstMap);
            TakeChildAttributes(pSecond, secondMap);
            ApplyAttributeMap(pFirst, secondMap);
            ApplyAttributeMap(pSecond, firstMap);
        }
        pair.bApplied = true;
    }
    return 0;
}

int CKwImportRun::ApplyReassignRecords(uint32_t nEntry, CModelObject* pItem, CModelObject* pInstance,
                                       CPlan& plan) {
    CKwEntry& entry = m_table.Entry(nEntry);
    if (entry.nAssigns == 0 || !plan.bApply)
        return 0;
    // A child takes the name and value of another slot of its item's definition: the pin of that
    // slot names them.
    const std::vector<CModelObject*> children = ChildrenOf(pItem, pInstance);
    // A snapshot of all children's texts, taken before the first write and parallel to children.
    // Records 1 to 2 and 2 to 1 therefore exchange the two pins, where reading live values would
    // leave both with the same number.
    std::vector<std::pair<CString, CString>> slots;
    for (CModelObject* pChild : children)
        slots.emplace_back(PropertyText(pChild, 3495), PropertyText(pChild, 3496));
    for (size_t nChild = 0; nChild < children.size(); ++nChild) {
        for (CKwPair& pair : m_table.Assigns(entry)) {
            const CString first = m_table.First(pair);
            const bool bQuoted = CKwReader::IsQuoted(first);
            const CString own = bQuoted ? slots[nChild].first : slots[nChild].second;
            // Compared with the child's text from the snapshot, so a child that has just been
            // changed is not picked up by another record.
            if (CKwReader::Unquoted(first) != own)
                continue;
            const CString target = CKwReader::Unquoted(m_table.Second(pair));
            for (const auto& [name, value] : slots) {
                // The first slot that carries the target supplies both name and number, whichever
                // of them the record was written with. A slot with both texts empty is not used as
                // a source.
                if ((bQuoted ? name : value) == target && (!name.IsEmpty() || !value.IsEmpty())) {
                    ApplyAttributeMap(children[nChild], {{LoadText(3495), name}, {LoadText(3496), value}});
                    pair.bApplied = true;
                    break;
                }
            }
            // Only the first record that names the child counts, even when its target was not
            // found; in that case the pair stays unmarked and can be reported later.
            break;
        }
    }
    return 0;
}

int CKwImportRun::ApplyRename(uint32_t nEntry, CModelObject* pItem, CModelObject* pInstance, CPlan& plan) {
    CKwEntry& entry = m_table.Entry(nEntry);
    if (entry.nValue == 0)
        return 0;
    const CString newName = m_table.NewName(entry);
    const CString suffix = GetNameSuffix(newName);
    const CString base = StripNameSuffix(newName);
    // The entries for the full and the base name may both rename this item. The check pass does
    // not write property 3829, so the second rename must be judged by the list name the first
    // would have left.
    auto pending = plan.pendingLists.find(pItem);
    const CString list = pending != plan.pendingLists.end() ? pending->second : PropertyText(pItem, 3829);
    // A new name without a suffix, or with the suffix already in force, leaves the unit and the
    // pins alone; only the base name is written below.
    if (!suffix.IsEmpty() && suffix != list) {
        const CString itemName = PropertyText(pItem, 3600);
        if (!HasUniformListNames(pItem)) {
            Error(WD_IDS_KW_NOT_UNIFORM, {itemName});
            // The failure has just been reported, so the mark keeps the rename out of the final
            // list. Returning 1 makes WalkSheets stop.
            entry.bApplied = true;
            return 1;
        }
        if (!ListHasEntryNamed(pItem, suffix)) {
            Error(WD_IDS_KW_NO_LIST_ENTRY, {itemName, newName, PropertyText(pItem, 3401), suffix});
            entry.bApplied = true;
            return 1;
        }
        // Recorded in both passes. If the full name's entry moves the item from list A to B and
        // the base name's entry also asks for B, the second finds nothing to change.
        plan.pendingLists[pItem] = suffix;
        if (plan.bApply) {
            // The part may still refuse the unit (an entry without its drawing): the name and the
            // pins stay as they are.
            const CSlotMap slots = RecordChildSlots(pItem, pInstance);
            CStatus status;
            pItem->SetPropertyTextById(status, 3829, suffix);
            // The check pass cannot foresee this refusal, so the walk may stop here with earlier
            // items, and this item's own swaps and reassignments, already applied.
            if (status.IsFailure()) {
                Error(WD_IDS_KW_NO_LIST_ENTRY, {itemName, newName, PropertyText(pItem, 3401), suffix});
                entry.bApplied = true;
                return 1;
            }
            if (pInstance != nullptr) {
                // The mirrors' own texts belong to the old unit and would hide the new one's. They
                // may go only after RecordChildSlots has read them and before RestoreChildSlots
                // writes the moved pins anew.
                for (CModelObject* pChild : ChildrenOf(pItem, pInstance)) {
                    pChild->DeleteUserProperty(status, LoadText(3495));
                    pChild->DeleteUserProperty(status, LoadText(3496));
                }
            }
            RestoreChildSlots(pItem, pInstance, slots);
        }
    }
    if (plan.bApply) {
        CStatus status;
        // The name is stored without its suffix, as the suffix is held separately in property
        // 3829.
        pItem->SetPropertyTextById(status, 3401, base);
        entry.bApplied = true;
    }
    return 0;
}

int CKwImportRun::ReportUnappliedRecords() {
    int nReported = 0;
    int nCounter = 10;
    // Starts at 1 because index 0 means no entry. Cancelling ends the report early, and the result
    // then counts only what was shown so far.
    for (uint32_t i = 1; i < m_table.GetCount() && !m_bCancel; ++i) {
        Step(nCounter);
        const CKwEntry& entry = m_table.Entry(i);
        const CString name = m_table.Name(entry);
        if (entry.nValue != 0 && !entry.bApplied) {
            ShowError(KwFormat(WD_IDS_KW_NOT_RENAMED, {name, m_table.NewName(entry)}), FALSE, nullptr);
            ++m_nWarnings;
            ++nReported;
        }
        // Each list is paired with its message: one text for an entry whose name was met on a
        // sheet but whose record had no effect, another for a name that was not met.
        const std::pair<CKwPairList<CKwPair>, UINT> lists[] = {
            {m_table.Swaps(entry), entry.bMatched ? WD_IDS_KW_SWAP_UNAPPLIED : WD_IDS_KW_SWAP_UNMATCHED},
            {m_table.Assigns(entry),
             entry.bMatched ? WD_IDS_KW_ASSIGN_UNAPPLIED : WD_IDS_KW_ASSIGN_UNMATCHED}};
        for (const auto& [list, nMessage] : lists) {
            for (const CKwPair& pair : list) {
                // The mark belongs to the pair, not to an item, so a pair handled on a single item
                // is left out even if it failed to match on others.
                if (pair.bApplied)
                    continue;
                ShowError(KwFormat(nMessage, {m_table.First(pair), m_table.Second(pair), name}), FALSE,
                          nullptr);
                ++m_nWarnings;
                ++nReported;
            }
        }
    }
    return nReported;
}
