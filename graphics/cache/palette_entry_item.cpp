/*
 * Keeps a colour in memory as a COLORREF and in the profile as decimal text, with the item's name
 * as the key and the collection's name as the section. Clone carries over both the current and the
 * default value, while Assign takes the current value alone, and from nothing but another item of
 * this class.
 */
#include "graphics/cache/palette_entry_item.h"

#include "platform/win/kernel/crt.h"
#include "platform/win/profile/profile.h"

#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPaletteEntryItem, CRegistryItem)

CRegistryItem* CPaletteEntryItem::Clone(const CCopyContext&, BOOL) const {
    auto* pCopy = new CPaletteEntryItem(m_strName, m_defaultValue, m_nId);
    pCopy->m_value = m_value;
    return pCopy;
}

void CPaletteEntryItem::Assign(const CRegistryItem& other) {
    if (const auto* pOther = DYNAMIC_DOWNCAST(CPaletteEntryItem, &other))
        m_value = pOther->m_value;
}

BOOL CPaletteEntryItem::IsSameKind(const CRegistryItem& other) const {
    return other.IsKindOf(RUNTIME_CLASS(CPaletteEntryItem));
}

// The profile holds the colour as red, green and blue, "255,128,0".
void CPaletteEntryItem::OnAttach(const CString& collectionName) {
    char text[32];
    std::snprintf(text, sizeof(text), "%u,%u,%u", GetRValue(m_value), GetGValue(m_value), GetBValue(m_value));
    WriteProfileStringA(collectionName, m_strName, text);
}

void CPaletteEntryItem::OnDetach(const CString& collectionName) {
    char text[32] = {};
    GetProfileStringA(collectionName, m_strName, "", text, sizeof(text));
    unsigned r = 0, g = 0, b = 0;
    char extra = 0;
    // The %c catches trailing text: "255,128,0" converts three fields, "255,128,0x" four, which is
    // refused. The range test keeps each part within one byte of the COLORREF.
    if (std::sscanf(text, "%u,%u,%u%c", &r, &g, &b, &extra) == 3 && r < 256 && g < 256 && b < 256)
        m_value = RGB(r, g, b);
}
