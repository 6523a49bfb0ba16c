/*
 * Merges the properties of several selected objects into one set, with a linked item per property
 * name. A linked item counts the value texts of its sources and keeps a representative, a copy of
 * one source's property that supplies the type, the checks and the edited value. AddSource and
 * RemoveSource keep the counts in step with the selection. Edited values stay in the linked items
 * until Commit writes them to every source and then commits the sources, whereas deletions reach
 * the sources at once.
 */
#include "params/items/linked_prop_item.h"

#include "platform/afx/archive/archive.h"

#include <cstring>

IMPLEMENT_SERIAL(CLinkedPropItem, CPropItem, 1)
IMPLEMENT_DYNAMIC(CNamedArray, CNamedCollection)

const char CLinkedPropItem::s_szVariedText[] = "(varied)";
// This text and the varied one stand in for a value. SetValueText and CheckText recognise both, so
// neither is ever stored as a property's value through them.
const char CLinkedPropItem::s_szEmptyText[] = "(none)";

namespace {

constexpr char kTypeName[] = "Multiple";

// Null both for a missing name and for a member that is no property item, since the downcast
// passes null on.
CPropItem* SubItemOf(const CRegistryItem& item, LPCSTR lpszName) {
    return DYNAMIC_DOWNCAST(CPropItem, item.LookupByName(lpszName));
}

CLinkedPropItem* LinkedOf(const CRegistryItem& owner, LPCSTR lpszName) {
    return DYNAMIC_DOWNCAST(CLinkedPropItem, owner.LookupByName(lpszName));
}

// Every property item among the collection's members.
template <class Fn>
void ForEachItem(const CRegistryItem& collection, const Fn& fn) {
    for (POSITION pos = collection.GetStartPosition(); pos != nullptr;) {
        CRegistryItem* pMember = nullptr;
        collection.GetNext(pos, pMember);
        if (const auto* pItem = DYNAMIC_DOWNCAST(CPropItem, pMember))
            fn(*pItem);
    }
}

// Merges the item into the owner's linked item of its name, made from a copy of it when missing.
void MergeInto(CNamedCollection& owner, const CPropItem& item) {
    CRegistryItem* pMember = owner.LookupByName(item.GetName());
    if (pMember == nullptr) {
        pMember = new CLinkedPropItem(item.CreateCopy());
        // The base's AddItem is called by name because the override in CNamedArray would merge all
        // sources again. AddSource has already listed the new source by then, so its value would
        // be counted there and once more by the Merge below.
        owner.CNamedCollection::AddItem(pMember, FALSE);
    }
    if (auto* pLinked = DYNAMIC_DOWNCAST(CLinkedPropItem, pMember))
        pLinked->Merge(item);
}

// A copy of a property new to the selection with its settings and the value as last edited.
CPropItem* AddedCopy(const CPropItem& added, const CLinkedPropItem& linked) {
    CPropItem* pCopy = added.CreateCopy();
    // The added copy still has the value it came with; a later edit is only in the representative.
    if (linked.IsChanged() && linked.GetRepresentative() != nullptr)
        pCopy->SetValueText(linked.GetRepresentative()->GetValueText());
    return pCopy;
}

} // namespace

// --- CLinkedPropItem ---

CLinkedPropItem::CLinkedPropItem(LPCSTR lpszName, int nId) : CPropItem(lpszName, nId) {}

CLinkedPropItem::CLinkedPropItem(CPropItem* pCopy)
    : CPropItem(pCopy->GetName(), pCopy->GetItemId()), m_pRepresentative(pCopy) {
    // The linked item takes ownership of the copy, which must not be null. Sub-items are merged as
    // linked items of this collection, so the representative does not keep its own.
    m_pRepresentative->DeleteAllValues();
}

CLinkedPropItem::~CLinkedPropItem() = default;

BOOL CLinkedPropItem::IsLinked(const CRegistryItem& item) {
    const auto* pItem = DYNAMIC_DOWNCAST(CPropItem, &item);
    return pItem != nullptr && pItem->GetValueType() == WD_ITEM_LINKED &&
           std::strcmp(pItem->GetTypeName(), kTypeName) == 0;
}

void CLinkedPropItem::Serialize(CArchive& ar) {
    // Reading and writing must keep the same order: the base's fields, the changed flag as a WORD,
    // then the value texts.
    CPropItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bChanged);
    } else {
        WORD nChanged = 0;
        ar >> nChanged;
        m_bChanged = nChanged;
    }
    m_valueTexts.Serialize(ar);
}

void CLinkedPropItem::Merge(const CPropItem& source) {
    // The type can change only while no value text is counted, as after Reset. An edit made for
    // the old type is dropped with its representative; once a text is counted, the first type
    // stays.
    if (m_valueTexts.GetCount() == 0 && m_pRepresentative && !m_pRepresentative->IsSameType(source)) {
        m_pRepresentative.reset();
        m_bChanged = FALSE;
    }
    if (!m_pRepresentative) {
        m_pRepresentative.reset(source.CreateCopy());
        m_pRepresentative->DeleteAllValues();
    }
    // Equal texts share one counted entry: sources with 5, 5 and 7 give two entries, and the value
    // shows as varied.
    m_valueTexts.AddRef(source.GetValueText());
    ForEachItem(source, [this](const CPropItem& sub) { MergeInto(*this, sub); });
}

void CLinkedPropItem::Unmerge(const CPropItem& source) {
    // The release goes by text, so the source must still have the value it was merged with.
    m_valueTexts.Release(source.GetValueText());
    ForEachItem(source, [this](const CPropItem& sub) {
        if (CLinkedPropItem* pLinked = LinkedOf(*this, sub.GetName()))
            pLinked->Unmerge(sub);
    });
}

// The representative and the changed flag stay, so an edit survives when the sources are merged
// again with the same type.
void CLinkedPropItem::Reset() {
    m_valueTexts.CopyFrom(CStringMap());
    DeleteAllValues();
}

void CLinkedPropItem::ApplyTo(CPropItem& target) const {
    // Without an edit each target keeps its own value. With values 1 and 2 and an edit to 3, both
    // targets become 3; unedited, they stay 1 and 2.
    if (m_bChanged && m_pRepresentative)
        target.SetValueText(m_pRepresentative->GetValueText());
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        CRegistryItem* pMember = nullptr;
        GetNext(pos, pMember);
        const auto* pLinked = DYNAMIC_DOWNCAST(CLinkedPropItem, pMember);
        CPropItem* pTargetSub = pLinked != nullptr ? SubItemOf(target, pLinked->GetName()) : nullptr;
        // Sub-items carry their own changed flags and are applied one by one. One that the target
        // lacks is passed over, not added.
        if (pTargetSub != nullptr)
            pLinked->ApplyTo(*pTargetSub);
    }
}

void CLinkedPropItem::Assign(const CRegistryItem& other) {
    CPropItem::Assign(other);
    const auto* pOther = DYNAMIC_DOWNCAST(CLinkedPropItem, &other);
    if (pOther == nullptr || pOther == this)
        return;
    const CPropItem* pTheirs = pOther->m_pRepresentative.get();
    if (pTheirs == nullptr)
        m_pRepresentative.reset();
    else if (m_pRepresentative && m_pRepresentative->IsSameType(*pTheirs))
        m_pRepresentative->Assign(*pTheirs);
    else
        m_pRepresentative.reset(pTheirs->CreateCopy());
    m_valueTexts.CopyFrom(pOther->m_valueTexts);
    m_bChanged = pOther->m_bChanged;
}

const CString& CLinkedPropItem::GetValueText() const {
    // An edit comes before the sources' texts. Without one, a single entry shows as itself, none
    // as the empty text, and two or more as varied.
    if (m_bChanged && m_pRepresentative)
        m_strText = m_pRepresentative->GetValueText();
    else if (m_valueTexts.GetCount() == 1)
        m_strText = m_valueTexts.GetKeyAt(0);
    else
        m_strText = m_valueTexts.GetCount() == 0 ? s_szEmptyText : s_szVariedText;
    return m_strText;
}

void CLinkedPropItem::SetValueText(LPCSTR lpszText) {
    if (std::strcmp(lpszText, s_szVariedText) == 0 || std::strcmp(lpszText, s_szEmptyText) == 0) {
        m_bChanged = FALSE;
        return;
    }
    // A text equal to the one shown is no new edit: leaving a common value of 5 as it is does not
    // mark the item changed.
    if (GetValueText() == lpszText || !m_pRepresentative)
        return;
    m_pRepresentative->SetValueText(lpszText);
    m_bChanged = TRUE;
}

int CLinkedPropItem::CheckChar(int ch) const {
    return m_pRepresentative ? m_pRepresentative->CheckChar(ch) : 1;
}

int CLinkedPropItem::CheckText(LPCSTR lpszText) const {
    // The value field may show these texts itself, so they have to pass although the
    // representative's type might refuse them.
    if (std::strcmp(lpszText, s_szVariedText) == 0 || std::strcmp(lpszText, s_szEmptyText) == 0)
        return 0;
    return m_pRepresentative ? m_pRepresentative->CheckText(lpszText) : 1;
}

int CLinkedPropItem::GetChoiceCount() const {
    const int nTexts = m_valueTexts.GetCount();
    const int nExtra = nTexts > 1 ? 1 : 0;
    if (!m_pRepresentative)
        return nExtra;
    const int nOwn = m_pRepresentative->GetChoiceCount();
    // The varied entry comes on top when the values differ. Two different texts give 4 entries if
    // the type has 3 choices of its own, and 3 if it has none; a single text without own choices
    // gives 0.
    return nExtra + (nOwn != 0 ? nOwn : (nTexts > 1 ? nTexts : 0));
}

BOOL CLinkedPropItem::GetChoiceText(int nIndex, CString& rText) const {
    const int nExtra = m_valueTexts.GetCount() > 1 ? 1 : 0;
    if (nIndex == 0 && nExtra != 0) {
        rText = s_szVariedText;
        return TRUE;
    }
    if (nIndex < 0 || nIndex >= GetChoiceCount())
        return FALSE;
    // With the varied entry at index 0 the others move up by one, so index 1 is the type's choice
    // 0 or, without own choices, the first value text.
    if (m_pRepresentative && m_pRepresentative->GetChoiceCount() != 0)
        return m_pRepresentative->GetChoiceText(nIndex - nExtra, rText);
    rText = m_valueTexts.GetKeyAt(nIndex - nExtra);
    return TRUE;
}

BOOL CLinkedPropItem::AcceptsFreeText() const {
    return m_pRepresentative ? m_pRepresentative->AcceptsFreeText() : TRUE;
}

LPCSTR CLinkedPropItem::GetTypeName() const {
    return kTypeName;
}

// Editors see the representative's type here, while GetTypeName keeps the fixed name by which
// IsLinked knows a linked item.
LPCSTR CLinkedPropItem::GetDisplayTypeName() const {
    return m_pRepresentative ? m_pRepresentative->GetTypeName() : kTypeName;
}

int CLinkedPropItem::GetEditValueType() const {
    return m_pRepresentative ? m_pRepresentative->GetValueType() : WD_ITEM_LINKED;
}

BOOL CLinkedPropItem::IsSameType(const CPropItem& other) const {
    if (!IsLinked(other))
        return FALSE;
    const auto& linked = static_cast<const CLinkedPropItem&>(other);
    // Two linked items compare by their representatives; if only one of them has a representative,
    // they differ.
    if (m_pRepresentative && linked.m_pRepresentative)
        return m_pRepresentative->IsSameType(*linked.m_pRepresentative);
    return !m_pRepresentative && !linked.m_pRepresentative;
}

UINT CLinkedPropItem::GetEditControlId() const {
    return m_pRepresentative ? m_pRepresentative->GetEditControlId() : WD_EDIT_BOX;
}

// --- CNamedArray ---

void CNamedArray::AddSource(CRegistryItem* pSource) {
    m_sources.Add(pSource);
    ForEachItem(*pSource, [this](const CPropItem& item) { MergeInto(*this, item); });
}

void CNamedArray::RemoveSource(CRegistryItem* pSource) {
    // Only the first entry is taken out, so a source added twice stays listed once, matching the
    // single Unmerge below.
    for (INT_PTR i = 0; i < m_sources.GetSize(); ++i)
        if (m_sources[i] == pSource) {
            m_sources.RemoveAt(i);
            break;
        }
    ForEachItem(*pSource, [this](const CPropItem& item) {
        CLinkedPropItem* pLinked = LinkedOf(*this, item.GetName());
        if (pLinked == nullptr)
            return;
        pLinked->Unmerge(item);
        // The base's delete is called by name, as the override would also delete the property from
        // the remaining sources. The name is copied because it belongs to the item being deleted.
        if (pLinked->IsUnmerged())
            CNamedCollection::DeleteByName(CString(pLinked->GetName()));
    });
}

void CNamedArray::Remerge(CLinkedPropItem& item) const {
    for (INT_PTR i = 0; i < m_sources.GetSize(); ++i)
        if (const CPropItem* pMember = SubItemOf(*GetSource(static_cast<int>(i)), item.GetName()))
            item.Merge(*pMember);
}

void CNamedArray::AddItem(CRegistryItem* pMember, BOOL bMerge) {
    if (!CLinkedPropItem::IsLinked(*pMember)) {
        auto* pItem = DYNAMIC_DOWNCAST(CPropItem, pMember);
        if (pItem == nullptr) {
            // The array takes over what it is given, so a member it cannot use is freed here.
            delete pMember;
            return;
        }
        // A property new to the selection: its value is an edit of every object.
        m_added.AddItem(pItem->CreateCopy(), FALSE);
        auto* pLinked = new CLinkedPropItem(pItem->CreateCopy());
        pLinked->Merge(*pItem);
        // The mark makes Commit write the value also to sources that already have a property of
        // this name and type.
        pLinked->MarkChanged();
        delete pItem;
        pMember = pLinked;
    }
    const CString name = pMember->GetName();
    CNamedCollection::AddItem(pMember, bMerge);
    // The item is looked up by the copied name, so nothing here depends on pMember after the base
    // has taken it.
    if (CLinkedPropItem* pLinked = LinkedOf(*this, name)) {
        // The counts are rebuilt from nothing; merging on top of the old ones would count each
        // source twice.
        pLinked->Reset();
        Remerge(*pLinked);
    }
}

void CNamedArray::RemoveFromSources(LPCSTR lpszName) {
    const CString name = lpszName; // the text may belong to the member
    if (CLinkedPropItem* pLinked = LinkedOf(*this, name))
        pLinked->Reset();
    // The sources lose the property now, not at Commit. A source that is an edit buffer notes the
    // name for its own commit.
    for (INT_PTR i = 0; i < m_sources.GetSize(); ++i)
        GetSource(static_cast<int>(i))->DeleteByName(name);
    // Otherwise a later item of this name could be added to the sources from the old copy.
    m_added.DeleteByName(name);
}

BOOL CNamedArray::RemoveByName(LPCSTR lpszName) {
    const CString name = lpszName;
    RemoveFromSources(name);
    return CNamedCollection::RemoveByName(name);
}

BOOL CNamedArray::DeleteByName(LPCSTR lpszName) {
    const CString name = lpszName;
    RemoveFromSources(name);
    return CNamedCollection::DeleteByName(name);
}

void CNamedArray::Commit() {
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        CRegistryItem* pMember = nullptr;
        GetNext(pos, pMember);
        const auto* pLinked = DYNAMIC_DOWNCAST(CLinkedPropItem, pMember);
        if (pLinked == nullptr)
            continue;
        for (INT_PTR i = 0; i < m_sources.GetSize(); ++i) {
            CRegistryItem* pSource = GetSource(static_cast<int>(i));
            // A source that has the property gets the edited value. One that lacks it gets the
            // added copy, with its settings, if the property was new to the selection, or else a
            // copy of the representative, but only after an edit. So an unedited property that one
            // of two objects has is not spread to the other.
            if (auto* pTarget = SubItemOf(*pSource, pLinked->GetName()))
                pLinked->ApplyTo(*pTarget);
            else if (const CPropItem* pAdded = SubItemOf(m_added, pLinked->GetName()))
                pSource->AddItem(AddedCopy(*pAdded, *pLinked), FALSE);
            else if (pLinked->IsChanged() && pLinked->GetRepresentative() != nullptr)
                pSource->AddItem(pLinked->GetRepresentative()->CreateCopy(), FALSE);
        }
    }
    // The sources commit only after all properties are written, so each passes its complete set on
    // once.
    for (INT_PTR i = 0; i < m_sources.GetSize(); ++i)
        GetSource(static_cast<int>(i))->Commit();
}
