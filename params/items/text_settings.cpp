#include "params/items/text_settings.h"

#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/point_prop_item.h"

#include <cstring>

namespace {

template <class TItem>
TItem* SubItem(const CPropItem* pHost, int nId) {
    CString name;
    name.LoadString(static_cast<UINT>(nId));
    return dynamic_cast<TItem*>(pHost->LookupByName(name));
}

int SignedByte(BYTE nValue) {
    return static_cast<signed char>(nValue);
}

} // namespace

void AddTextPropItems(CPropItem* pHost, int x, int y, int nOrigin, int nExtra, const LOGFONT* pFont,
                      const LOGFONT* pOptionFont, BOOL bNoOwnFont) {
    pHost->AddItem(new CBoolPropItem("", static_cast<BYTE>(1), WD_TEXT_SHOWN_ITEM), FALSE);
    pHost->AddItem(new CPointPropItem("", x, y, WD_TEXT_POSITION_ITEM), FALSE);
    pHost->AddItem(new CEnum12PropItem("", static_cast<BYTE>(nOrigin), WD_TEXT_ORIGIN_ITEM), FALSE);
    pHost->AddItem(new CComposedPropItem("", pFont, WD_TEXT_FONT_ITEM), FALSE);
    auto* pColor = new CColorPropItem("", static_cast<BYTE>(nExtra), WD_TEXT_COLOR_ITEM);
    pColor->SetColor(pHost->GetItemColor());
    pColor->SetPaletteIndex(-1);
    pHost->AddItem(pColor, FALSE);
    pHost->AddItem(new CBoolPropItem("", static_cast<BYTE>(bNoOwnFont ? 1 : 0), WD_TEXT_NO_OWN_FONT_ITEM),
                   FALSE);
    if (pOptionFont != nullptr)
        pHost->AddItem(new CComposedPropItem("", pOptionFont, WD_TEXT_OPTION_FONT_ITEM), FALSE);
}

void ReplaceTextPropItems(CPropItem* pHost, int x, int y, int nOrigin, int nExtra, const LOGFONT* pFont,
                          const LOGFONT* pOptionFont, BOOL bNoOwnFont) {
    pHost->ClearSubItems();
    AddTextPropItems(pHost, x, y, nOrigin, nExtra, pFont, pOptionFont, bNoOwnFont);
}

BOOL ReadTextPropItems(const CPropItem* pHost, POINT& rPosition, int& rOrigin, int& rExtra, LOGFONT& rFont,
                       LOGFONT& rOptionFont, BOOL& rNoOwnFont) {
    auto* pOrigin = SubItem<CChoicePropItem>(pHost, WD_TEXT_ORIGIN_ITEM);
    auto* pColor = SubItem<CChoicePropItem>(pHost, WD_TEXT_COLOR_ITEM);
    auto* pFont = SubItem<CComposedPropItem>(pHost, WD_TEXT_FONT_ITEM);
    if (pOrigin == nullptr || pColor == nullptr || pFont == nullptr)
        return FALSE;
    if (auto* pPosition = SubItem<CPointPropItem>(pHost, WD_TEXT_POSITION_ITEM))
        rPosition = pPosition->GetPoint();
    rOrigin = SignedByte(pOrigin->GetValue());
    rExtra = SignedByte(pColor->GetValue());
    pFont->GetParts(rFont);
    if (auto* pOptionFont = SubItem<CComposedPropItem>(pHost, WD_TEXT_OPTION_FONT_ITEM)) {
        pOptionFont->GetParts(rOptionFont);
        auto* pFlag = SubItem<CChoicePropItem>(pHost, WD_TEXT_NO_OWN_FONT_ITEM);
        rNoOwnFont = pFlag != nullptr && pFlag->GetValue() != 0;
    } else {
        std::memset(&rOptionFont, 0, sizeof rOptionFont);
        rNoOwnFont = FALSE;
    }
    return TRUE;
}

void AddOptionItems(CPropItem* pHost, const LOGFONT& font, BOOL bNoOwnFont) {
    if (auto* pFont = SubItem<CComposedPropItem>(pHost, WD_TEXT_OPTION_FONT_ITEM))
        pFont->SetParts(font);
    else
        pHost->AddItem(new CComposedPropItem("", &font, WD_TEXT_OPTION_FONT_ITEM), FALSE);
    const BYTE nFlag = bNoOwnFont ? 1 : 0;
    if (auto* pFlag = SubItem<CChoicePropItem>(pHost, WD_TEXT_NO_OWN_FONT_ITEM))
        pFlag->SetValue(nFlag);
    else
        pHost->AddItem(new CBoolPropItem("", nFlag, WD_TEXT_NO_OWN_FONT_ITEM), FALSE);
}

BOOL ReadOptionItems(const CPropItem* pHost, LOGFONT& rFont, BOOL& rNoOwnFont) {
    auto* pFont = SubItem<CComposedPropItem>(pHost, WD_TEXT_OPTION_FONT_ITEM);
    auto* pFlag = SubItem<CChoicePropItem>(pHost, WD_TEXT_NO_OWN_FONT_ITEM);
    if (pFont == nullptr || pFlag == nullptr) {
        rNoOwnFont = FALSE;
        return FALSE;
    }
    pFont->GetParts(rFont);
    rNoOwnFont = pFlag->GetValue() != 0;
    return TRUE;
}

CColorPropItem* FindColorSubItem(const CPropItem* pHost) {
    if (pHost->IsEmpty())
        return nullptr;
    return SubItem<CColorPropItem>(pHost, WD_TEXT_COLOR_ITEM);
}
