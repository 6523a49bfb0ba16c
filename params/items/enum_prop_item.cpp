#include "params/items/enum_prop_item.h"

#include "dbcore/objects/typed_value.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "params/items/number_prop_item.h"
#include "platform/afx/archive/archive.h"

#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

IMPLEMENT_SERIAL(CEnumPropItem, CChoicePropItem, 1)
IMPLEMENT_SERIAL(CBoolPropItem, CEnumPropItem, 1)
IMPLEMENT_SERIAL(CEnum7PropItem, CEnumPropItem, 1)
IMPLEMENT_SERIAL(CEnum12PropItem, CEnumPropItem, 1)
IMPLEMENT_SERIAL(CEnum13PropItem, CEnumPropItem, 1)
IMPLEMENT_SERIAL(CColorPropItem, CEnumPropItem, 1)
IMPLEMENT_SERIAL(CValueChoicePropItem, CChoicePropItem, 1)
IMPLEMENT_SERIAL(CEnum9ChoicePropItem, CValueChoicePropItem, 1)
IMPLEMENT_SERIAL(CEnum8ChoicePropItem, CValueChoicePropItem, 1)

namespace {

// The text that a yes/no item built from a text reads as no, beside the no name itself.
const char s_szBoolFalseText[] = "0";

// The value names of the type, up to the first empty name, or with bStopAtNegative the first
// negative value. They come from the program's fixed tables, so each list is read once and shared,
// with the first place of each name in it: items of the long lists are made from texts by the
// thousand.
struct CTypeList {
    std::shared_ptr<CChoicePropItem::CChoiceList> pList;
    std::unordered_map<std::string_view, int> firstOfText;
};

const CTypeList& TypeList(int nType, bool bStopAtNegative) {
    static std::map<std::pair<int, bool>, CTypeList> s_lists;
    CTypeList& list = s_lists[{nType, bStopAtNegative}];
    if (list.pList == nullptr) {
        list.pList = std::make_shared<CChoicePropItem::CChoiceList>();
        CEnumNameIter iter(nType);
        CString name;
        CStatus status;
        for (;;) {
            const int nValue = iter.Next(name, status);
            if (bStopAtNegative ? nValue < 0 : name.IsEmpty())
                break;
            list.pList->texts.push_back(name);
            list.pList->values.push_back(static_cast<BYTE>(nValue));
        }
        list.pList->IndexValues();
        // The shared list is never changed (an item copies it before adding a choice), so the
        // views into its texts stay valid.
        for (size_t i = 0; i < list.pList->texts.size(); ++i) {
            const CString& text = list.pList->texts[i];
            list.firstOfText.emplace(
                std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())),
                static_cast<int>(i));
        }
    }
    return list;
}

const std::shared_ptr<CChoicePropItem::CChoiceList>& TypeNames(int nType, bool bStopAtNegative) {
    return TypeList(nType, bStopAtNegative).pList;
}

void AppendTypeNames(CChoicePropItem& item, int nType, bool bStopAtNegative) {
    item.AppendChoices(TypeNames(nType, bStopAtNegative));
}

// The text that a yes/no item built from a text stands for.
CString BoolValueText(LPCSTR lpszText) {
    const std::vector<CString>& names = TypeNames(WD_TYPE_BOOL, false)->texts;
    const LPCSTR pText = lpszText != nullptr ? lpszText : "";
    for (const CString& name : names)
        if (std::strcmp(name, pText) == 0)
            return name;
    if (names.size() < 2)
        return CString();
    return std::strcmp(pText, s_szBoolFalseText) == 0 ? names[0] : names[1];
}

} // namespace

// --- CEnumPropItem ---

CEnumPropItem::CEnumPropItem(int nType, LPCSTR lpszName, BYTE nValue, int nId)
    : CChoicePropItem(lpszName, nValue, nId) {
    FillFromType(nType);
}

CEnumPropItem::CEnumPropItem(int nType, LPCSTR lpszName, LPCSTR lpszValueText, int nId)
    : CChoicePropItem(lpszName, 0, nId) {
    // A new item has no choices of its own, so it takes the type's shared list and the list's
    // index of first places answers for it.
    const CTypeList& list = TypeList(nType, false);
    AppendChoices(list.pList);
    const LPCSTR pText = lpszValueText != nullptr ? lpszValueText : "";
    if (const auto it = list.firstOfText.find(pText); it != list.firstOfText.end())
        m_nValue = ValueAt(it->second);
}

void CEnumPropItem::FillFromType(int nType) {
    AppendTypeNames(*this, nType, false);
}

LPCSTR CEnumPropItem::GetTypeName() const {
    return "Enumeration";
}

// --- The enumerations of fixed types ---

CBoolPropItem::CBoolPropItem(LPCSTR lpszName, BYTE nValue, int nId)
    : CEnumPropItem(WD_TYPE_BOOL, lpszName, nValue, nId) {}

CBoolPropItem::CBoolPropItem(LPCSTR lpszName, LPCSTR lpszValueText, int nId)
    : CEnumPropItem(WD_TYPE_BOOL, lpszName, BoolValueText(lpszValueText), nId) {}

LPCSTR CBoolPropItem::GetTypeName() const {
    return "Yes/no";
}

LPCSTR CEnum7PropItem::GetTypeName() const {
    return "Signal type";
}

LPCSTR CEnum12PropItem::GetTypeName() const {
    return "Orientation";
}

LPCSTR CEnum13PropItem::GetTypeName() const {
    return "Instance state";
}

// --- CColorPropItem ---

void CColorPropItem::Serialize(CArchive& ar) {
    CChoicePropItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_color) << static_cast<WORD>(m_nPaletteIndex);
        return;
    }
    DWORD color = 0;
    WORD nIndex = 0;
    ar >> color >> nIndex;
    m_color = color;
    m_nPaletteIndex = nIndex == 0xFFFF ? -1 : nIndex;
}

void CColorPropItem::Assign(const CRegistryItem& other) {
    CChoicePropItem::Assign(other);
    if (const auto* pSource = DYNAMIC_DOWNCAST(CColorPropItem, &other);
        pSource != nullptr && pSource != this) {
        m_color = pSource->GetColor();
        m_nPaletteIndex = pSource->m_nPaletteIndex;
    }
}

LPCSTR CColorPropItem::GetTypeName() const {
    return "Palette colour";
}

CString CColorPropItem::GetCustomEntryText() const {
    // The first entry of the custom value, or the first entry when there is none.
    return GetChoiceCount() != 0 ? TextAt(IndexOfValue(kCustomColor)) : CString();
}

COLORREF CColorPropItem::GetColor() const {
    if (m_nPaletteIndex == -1)
        return m_color;
    const CGdiCache* pCache = GetAppGdiCache();
    return pCache != nullptr ? pCache->GetPaletteColor(m_nPaletteIndex) : m_color;
}

void CColorPropItem::SetColor(COLORREF color) {
    m_color = color;
    m_nPaletteIndex = -1;
}

COLORREF CColorPropItem::ColorFromText(LPCSTR lpszText) const {
    COLORREF color = 0;
    ParseColor(lpszText != nullptr ? lpszText : static_cast<LPCSTR>(GetValueText()), color);
    return color;
}

BOOL CColorPropItem::ParseColor(LPCSTR lpszText, COLORREF& rColor) const {
    if (std::strcmp(lpszText != nullptr ? lpszText : "", GetCustomEntryText()) == 0) {
        rColor = m_color;
        return TRUE;
    }
    if (ParseRgbText(lpszText, rColor))
        return TRUE;
    // A palette entry's name: the application palette's colour of its value.
    const CGdiCache* pCache = GetAppGdiCache();
    CString choice;
    for (int i = 0; pCache != nullptr && lpszText != nullptr && i < GetChoiceCount(); ++i) {
        BYTE nValue = 0;
        if (GetChoiceText(i, choice) && choice == lpszText && GetValueAt(i, nValue)) {
            rColor = pCache->GetPaletteColor(nValue);
            return TRUE;
        }
    }
    return FALSE;
}

// --- CValueChoicePropItem ---

LPCSTR CValueChoicePropItem::GetTypeName() const {
    return "Value choice";
}

int CValueChoicePropItem::GetValueForText(LPCSTR lpszText) const {
    if (lpszText == nullptr)
        return m_nValue;
    if (GetChoiceCount() == 0)
        return 0;
    return ValueAt(IndexOfText(lpszText));
}

CEnum9ChoicePropItem::CEnum9ChoicePropItem(LPCSTR lpszName, BYTE nValue, int nId)
    : CValueChoicePropItem(lpszName, nValue, nId) {
    AppendTypeNames(*this, WD_TYPE_ENUM9, true);
}

LPCSTR CEnum9ChoicePropItem::GetTypeName() const {
    return "Line style";
}

CEnum8ChoicePropItem::CEnum8ChoicePropItem(LPCSTR lpszName, BYTE nValue, int nId)
    : CValueChoicePropItem(lpszName, nValue, nId) {
    AppendTypeNames(*this, WD_TYPE_ENUM8, true);
}

LPCSTR CEnum8ChoicePropItem::GetTypeName() const {
    return "Line width";
}
