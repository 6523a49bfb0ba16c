// The properties of several selected objects at once. CNamedArray holds one source collection per
// object (the object's property items) and one CLinkedPropItem per property name that stands for
// the same-named item of every source: it shows their common value, or the varied text when they
// differ, and an edit goes into its representative (a copy of the first source's item) until the
// collection commits it into every source. Sub-items (text settings, parts) are linked the same way.
//
// Archive form of CLinkedPropItem after the item part: changed (16 bits), then the counted texts.
// The representative is not archived.
#pragma once

#include "foundation/string_map.h"
#include "params/items/prop_item.h"
#include "platform/afx/collections/array.h"

#include <memory>

class CLinkedPropItem : public CPropItem {
    DECLARE_SERIAL(CLinkedPropItem)
public:
    static const char s_szVariedText[];
    static const char s_szEmptyText[];

    CLinkedPropItem() = default;
    CLinkedPropItem(LPCSTR lpszName, int nId);
    // Takes the copy as its representative (its sub-items go); name and id are the copy's.
    explicit CLinkedPropItem(CPropItem* pCopy);
    ~CLinkedPropItem() override;

    void Serialize(CArchive& ar) override;

    // No source value is counted any more.
    BOOL IsUnmerged() const { return m_valueTexts.GetCount() == 0; }
    // Counts the source's value into this item and links its sub-items.
    void Merge(const CPropItem& source);
    // Takes one count of the source's value out, and of its sub-items' from the linked sub-items.
    void Unmerge(const CPropItem& source);
    // Forgets the counted values and the sub-items; the representative and the change stay.
    void Reset();
    // Writes a changed value (and the changed sub-items) into the target, one source's item.
    void ApplyTo(CPropItem& target) const;

    BOOL IsChanged() const { return m_bChanged; }
    // The representative's value becomes the item's, as after an edit.
    void MarkChanged() { m_bChanged = m_pRepresentative != nullptr; }
    const CPropItem* GetRepresentative() const { return m_pRepresentative.get(); }
    const CStringMap& GetValueTexts() const { return m_valueTexts; }
    // The plain type test: another multi-selection item.
    static BOOL IsLinked(const CRegistryItem& item);

    void Assign(const CRegistryItem& other) override;
    const CString& GetValueText() const override;
    void SetValueText(LPCSTR lpszText) override;
    int CheckChar(int ch) const override;
    int CheckText(LPCSTR lpszText) const override;
    int GetChoiceCount() const override;
    BOOL GetChoiceText(int nIndex, CString& rText) const override;
    BOOL AcceptsFreeText() const override;
    LPCSTR GetTypeName() const override;
    LPCSTR GetDisplayTypeName() const override;
    int GetValueType() const override { return WD_ITEM_LINKED; }
    int GetEditValueType() const override;
    BOOL IsSameType(const CPropItem& other) const override;
    UINT GetEditControlId() const override;
    // The flags are the representative's, this item's own without one.
    BOOL IsFixed() const override {
        return m_pRepresentative ? m_pRepresentative->IsFixed() : CPropItem::IsFixed();
    }
    void SetFixed(BOOL bFixed) override {
        m_pRepresentative ? m_pRepresentative->SetFixed(bFixed) : CPropItem::SetFixed(bFixed);
    }
    BOOL IsReadOnly() const override {
        return m_pRepresentative ? m_pRepresentative->IsReadOnly() : CPropItem::IsReadOnly();
    }
    void SetReadOnly(BOOL bReadOnly) override {
        m_pRepresentative ? m_pRepresentative->SetReadOnly(bReadOnly) : CPropItem::SetReadOnly(bReadOnly);
    }

private:
    CStringMap m_valueTexts;
    std::unique_ptr<CPropItem> m_pRepresentative;
    mutable CString m_strText;
    BOOL m_bChanged = FALSE;
};

// The multi-selection collection: the sources are borrowed and must outlive it.
class CNamedArray : public CNamedCollection {
    DECLARE_DYNAMIC(CNamedArray)
public:
    CNamedArray() = default;
    explicit CNamedArray(LPCSTR lpszName) : CNamedCollection(lpszName) {}

    void AddSource(CRegistryItem* pSource);
    void RemoveSource(CRegistryItem* pSource);
    int GetSourceCount() const { return static_cast<int>(m_sources.GetSize()); }
    CRegistryItem* GetSource(int nIndex) const { return static_cast<CRegistryItem*>(m_sources[nIndex]); }

    // An item that is no multi-selection item is wrapped in one (as a change); the item of that
    // name then counts every source's value again.
    void AddItem(CRegistryItem* pMember, BOOL bMerge) override;
    // The name goes from every source as well.
    BOOL RemoveByName(LPCSTR lpszName) override;
    BOOL DeleteByName(LPCSTR lpszName) override;
    // Writes every changed item into each source (a source without the property gets it, with
    // the settings of a property new to the selection), then commits each source.
    void Commit() override;

private:
    // Merges the same-named member of every source into the item.
    void Remerge(CLinkedPropItem& item) const;
    void RemoveFromSources(LPCSTR lpszName);

    CPtrArray m_sources;
    // Copies of the properties new to the selection, with their settings, for the sources.
    CNamedCollection m_added;
};
