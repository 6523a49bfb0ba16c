/*
 * Translates between a WINDOWPLACEMENT record and four property items, and insets rectangles for
 * the control bars. Reading goes through the one global record, so each GetPlacement call
 * overwrites what an earlier returned pointer shows; a caller that needs two placements must copy
 * the first.
 */
#include "params/sets/settings_param_set.h"

#include "params/items/point_prop_item.h"
#include "params/sets/param_set.h"
#include "params/sets/show_state_prop_item.h"
#include "platform/afx/windows/wnd.h"

IMPLEMENT_DYNAMIC(CSettingsParamSet, CNamedCollection)

static_assert(sizeof(WINDOWPLACEMENT) == 44, "the placement record is 44 bytes");

WINDOWPLACEMENT g_windowPlacement{};

namespace {

const char s_szShowState[] = "Show state";
const char s_szMinPosition[] = "Minimised position";
const char s_szMaxPosition[] = "Maximised position";
const char s_szNormalPosition[] = "Normal position";

} // namespace

CSettingsParamSet::CSettingsParamSet(LPCSTR lpszName) : CNamedCollection(lpszName) {
    FillItems();
}

void CSettingsParamSet::FillItems() {
    // The items all have the id -1, so reading and writing find them by the name constants.
    AddItem(new CShowStatePropItem(s_szShowState, SW_SHOWNORMAL, -1), FALSE);
    AddItem(new CPointPropItem(s_szMinPosition, 0, 0, -1), FALSE);
    AddItem(new CPointPropItem(s_szMaxPosition, 0, 0, -1), FALSE);
    // The numbers are edges, not sizes: 600 - 100 by 400 - 100 gives the 500 by 300 window.
    AddItem(new CRectPropItem(s_szNormalPosition, 100, 100, 600, 400, -1), FALSE);
}

WINDOWPLACEMENT* CSettingsParamSet::GetPlacement() const {
    // Cleared on each call, so a missing item leaves zeros in its part instead of the previous
    // call's values.
    g_windowPlacement = WINDOWPLACEMENT{};
    // The Windows placement calls expect the record's size here.
    g_windowPlacement.length = sizeof(WINDOWPLACEMENT);
    g_windowPlacement.flags = 0;
    // The value passes through a signed byte: 0 to 9 come out unchanged, but 255 would become
    // 0xFFFFFFFF.
    if (const auto* pShow = FindSetItem<CShowStatePropItem>(*this, s_szShowState))
        g_windowPlacement.showCmd = static_cast<UINT>(static_cast<int8_t>(pShow->GetValue()));
    if (const auto* pMin = FindSetItem<CPointPropItem>(*this, s_szMinPosition))
        g_windowPlacement.ptMinPosition = pMin->GetPoint();
    if (const auto* pMax = FindSetItem<CPointPropItem>(*this, s_szMaxPosition))
        g_windowPlacement.ptMaxPosition = pMax->GetPoint();
    if (const auto* pNormal = FindSetItem<CRectPropItem>(*this, s_szNormalPosition))
        g_windowPlacement.rcNormalPosition = pNormal->GetRect();
    return &g_windowPlacement;
}

void CSettingsParamSet::SetPlacement(const WINDOWPLACEMENT& placement) {
    // Only the low byte of showCmd is kept, which is enough for the states 0 to 9.
    if (auto* pShow = FindSetItem<CShowStatePropItem>(*this, s_szShowState))
        pShow->SetValue(static_cast<BYTE>(placement.showCmd));
    if (auto* pMin = FindSetItem<CPointPropItem>(*this, s_szMinPosition))
        pMin->SetPoint(placement.ptMinPosition);
    if (auto* pMax = FindSetItem<CPointPropItem>(*this, s_szMaxPosition))
        pMax->SetPoint(placement.ptMaxPosition);
    if (auto* pNormal = FindSetItem<CRectPropItem>(*this, s_szNormalPosition))
        pNormal->SetRect(placement.rcNormalPosition);
}

// Each bit moves its own edge: with 0x100 and 0x800 set, (0, 0, 100, 20) becomes (1, 0, 100, 19).
DWORD InsetRectByBarBorders(const CWnd* pWnd, RECT& rect) {
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(pWnd->GetSafeHwnd(), GWL_STYLE));
    if (dwStyle & 0x100)
        ++rect.left;
    if (dwStyle & 0x200)
        ++rect.top;
    if (dwStyle & 0x400)
        --rect.right;
    if (dwStyle & 0x800)
        --rect.bottom;
    return dwStyle;
}

// Borders and margins add up: a left border and a left margin of 3 move the left edge by 4.
DWORD InsetRectByBarBordersAndMargins(const CWnd* pWnd, int nLeft, int nTop, int nRight, int nBottom,
                                      RECT& rect) {
    const DWORD dwStyle = InsetRectByBarBorders(pWnd, rect);
    rect.left += nLeft;
    rect.top += nTop;
    rect.right -= nRight;
    rect.bottom -= nBottom;
    return dwStyle;
}
