/*
 * Holds the print choices as numbered items that callers read and write by id, as text or as
 * integers. The set constructed last is the one GetCurrent returns, until it is destroyed.
 */
#include "views/print_settings.h"

#include "params/items/number_prop_item.h"
#include "params/sets/param_set.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CPrintSettings, CNamedCollection)

namespace {

constexpr char kSetName[] = "Print Settings";
CPrintSettings* s_pCurrent = nullptr;

struct ItemDefault {
    UINT id;
    int32_t value;
};
// The percent is in tenths, so 1000 means 100 percent; orientation 2 counts as landscape, since it
// is not 1.
constexpr ItemDefault s_items[] = {
    {CPrintSettings::kScaleMode, 0}, {CPrintSettings::kSizeIndex, 0}, {CPrintSettings::kPercent, 1000},
    {CPrintSettings::kOffsetX, 0},   {CPrintSettings::kOffsetY, 0},   {CPrintSettings::kOrientation, 2},
};

} // namespace

CPrintSettings::CPrintSettings() {
    SetName(kSetName);
    for (const ItemDefault& item : s_items)
        AddItem(new CNumberPropItem("", item.value, nullptr, static_cast<int>(item.id)), FALSE);
    NotifyAllDetach();
    s_pCurrent = this;
}

CPrintSettings::~CPrintSettings() {
    // An older set that dies after a newer one took over must not clear the newer one's pointer.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
    NotifyAllAttach(FALSE);
}

CPrintSettings* CPrintSettings::GetCurrent() {
    return s_pCurrent;
}

// An unknown id gives an empty text, which GetInt turns into 0.
CString CPrintSettings::GetValueText(UINT nID) const {
    const auto* pItem = FindSetItem<CNumberPropItem>(*this, static_cast<DWORD>(nID));
    return pItem ? pItem->GetValueText() : CString();
}

// An unknown id changes nothing and is not reported.
void CPrintSettings::SetValueText(UINT nID, LPCSTR lpszText) {
    if (auto* pItem = FindSetItem<CNumberPropItem>(*this, static_cast<DWORD>(nID)))
        pItem->SetValueText(lpszText);
}

int CPrintSettings::GetInt(UINT nID) const {
    return std::atoi(GetValueText(nID));
}

void CPrintSettings::SetInt(UINT nID, int nValue) {
    if (auto* pItem = FindSetItem<CNumberPropItem>(*this, static_cast<DWORD>(nID)))
        pItem->SetValue(nValue);
}
