/*
 * Builds a list of property items whose order is part of the seed format. The fuzz target takes
 * item n-1 for a first byte n above zero, and the seed writer stores index + 1 in front of each
 * value text. An item inserted in the middle therefore shifts which item the existing text seeds
 * reach, while one added at the end keeps their numbers.
 */
#include "fuzz/params_item_kinds.h"

#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/point_prop_item.h"
#include "params/sets/show_state_prop_item.h"

#include <cstring>

namespace wd_fuzz {

// With the 18 items made here, first byte 3 reaches index 2, the "Number" item, and first byte 19
// wraps round to index 0, "Text".
std::vector<std::unique_ptr<CPropItem>> MakeEveryItemKind() {
    std::vector<std::unique_ptr<CPropItem>> items;
    items.emplace_back(new CTextPropItem("Text", "a, [b]", 100));
    // The value 7 is the number of "B", the second choice added, so the item does not stand on its
    // first choice.
    auto pChoice = std::make_unique<CChoicePropItem>("Choice", 7, 101);
    pChoice->AddChoice("A", 5);
    pChoice->AddChoice("B", 7);
    items.push_back(std::move(pChoice));
    items.emplace_back(new CNumberPropItem("Number", -42, "Size %5d mm", 102));
    items.emplace_back(new CRealPropItem("Real", 2.5e-3, "%.4g", 103));
    items.emplace_back(new CHexPropItem("Hex", 0x1F, "%x", 104));
    items.emplace_back(new CRgbTextPropItem("Rgb", RGB(1, 128, 255), 105));
    items.emplace_back(new CBoolPropItem("Bool", static_cast<BYTE>(1), 106));
    items.emplace_back(new CEnum12PropItem("Origin", static_cast<BYTE>(2), 107));
    auto pColor = std::make_unique<CColorPropItem>("Colour", CColorPropItem::kCustomColor, 108);
    pColor->SetColor(RGB(9, 8, 7));
    items.push_back(std::move(pColor));
    items.emplace_back(new CEnum9ChoicePropItem("Style", 2, 109));
    items.emplace_back(new CListPropItemA("ListA", 3, 110));
    items.emplace_back(new CListPropItemB("ListB", 4, 111));
    items.emplace_back(new CChoice2308PropItem("Choice2308", 1, 112));
    // 70000 is above 65535, so a coordinate cut to 16 bits would not come back the same; the
    // negative ones do the same for a lost sign.
    items.emplace_back(new CPointPropItem("Point", -3, 70000, 113));
    items.emplace_back(new CRectPropItem("Rect", 1, -2, 3, 4000000, 114));
    LOGFONT font{};
    font.lfHeight = -17;
    font.lfWidth = 7;
    std::strcpy(font.lfFaceName, "DejaVu Serif");
    items.emplace_back(new CComposedPropItem("Font", &font, 115));
    auto pGroup = std::make_unique<CGroupPropItem>("Group", 116);
    // A group inside a group, whose two parts share the name "n" and differ only in value, 1 and
    // 2.
    auto* pInner = new CUniformGroupPropItem("Inner", -1);
    pInner->AppendPart(new CNumberPropItem("n", 1, nullptr, -1));
    pInner->AppendPart(new CNumberPropItem("n", 2, nullptr, -1));
    pGroup->AppendPart(pInner);
    pGroup->AppendPart(new CTextPropItem("t", "x", -1));
    // Added through AddItem, not AppendPart, so the group carries a sub-item beside its parts.
    pGroup->AddItem(new CBoolPropItem("Shown", static_cast<BYTE>(1), 2338), FALSE);
    items.push_back(std::move(pGroup));
    items.emplace_back(new CShowStatePropItem("Show", 3, -1));
    return items;
}

} // namespace wd_fuzz
