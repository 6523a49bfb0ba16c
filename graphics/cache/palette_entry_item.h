// One named palette colour of the application's cache, kept in the profile under the section
// that its collection names.
#pragma once

#include "foundation/named_collection.h"

class CPaletteEntryItem : public CRegistryItem {
    DECLARE_DYNAMIC(CPaletteEntryItem)
public:
    CPaletteEntryItem(LPCSTR lpszName, COLORREF defaultValue, DWORD nId)
        : CRegistryItem(lpszName), m_value(defaultValue), m_defaultValue(defaultValue), m_nId(nId) {}

    DWORD GetId() const override { return m_nId; }
    COLORREF GetValue() const { return m_value; }
    void SetValue(COLORREF value) { m_value = value; }
    COLORREF GetDefaultValue() const { return m_defaultValue; }

    CRegistryItem* Clone(const CCopyContext& context, BOOL bFlag) const override;
    void Assign(const CRegistryItem& other) override;
    BOOL IsSameKind(const CRegistryItem& other) const override;
    // Stores the value under the section (the collection's name), keyed by the item's name.
    void OnAttach(const CString& collectionName) override;
    // Loads it from there; a missing or unreadable entry leaves the value as it is.
    void OnDetach(const CString& collectionName) override;

private:
    COLORREF m_value;
    COLORREF m_defaultValue;
    DWORD m_nId;
};
