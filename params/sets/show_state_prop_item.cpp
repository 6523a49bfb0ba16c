/*
 * Offers the window states as named choices whose values are their SW_ numbers.
 */
#include "params/sets/show_state_prop_item.h"

#include "platform/afx/archive/archive.h"

IMPLEMENT_SERIAL(CShowStatePropItem, CChoicePropItem, 1)

namespace {

// The states in the order of their numbers, SW_HIDE (0) to SW_RESTORE (9).
const char* const s_stateNames[] = {
    "Hidden", "Normal",   "Minimised",           "Maximised",       "Normal, inactive",
    "Shown",  "Minimise", "Minimised, inactive", "Shown, inactive", "Restored",
};

} // namespace

CShowStatePropItem::CShowStatePropItem(LPCSTR lpszName, BYTE nShowCmd, int nId)
    : CChoicePropItem(lpszName, nShowCmd, nId) {
    // The index is both the table place and the stored value, so the bound and the table must
    // change together.
    for (BYTE i = 0; i < 10; ++i)
        AddChoice(s_stateNames[i], i);
}

void CShowStatePropItem::SetValueText(LPCSTR lpszText) {
    CString text;
    // The index found is turned back into its text and compared, so a fallback index for an
    // unknown name is refused; "normal" does not pass for "Normal".
    if (lpszText != nullptr && GetChoiceText(IndexOfText(lpszText), text) && text == lpszText)
        CChoicePropItem::SetValueText(lpszText);
}

LPCSTR CShowStatePropItem::GetTypeName() const {
    return "Show state";
}
