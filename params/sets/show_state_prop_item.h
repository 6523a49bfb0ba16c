// The show state of a window (SW_HIDE .. SW_RESTORE) as a choice of ten named states.
#pragma once

#include "params/items/text_prop_item.h"

class CShowStatePropItem : public CChoicePropItem {
    DECLARE_SERIAL(CShowStatePropItem)
public:
    CShowStatePropItem() = default;
    CShowStatePropItem(LPCSTR lpszName, BYTE nShowCmd, int nId);

    LPCSTR GetTypeName() const override;
    // A text that names no state (a hand-edited profile) keeps the state as it was, rather than
    // taking the first entry's, which would start the program hidden.
    void SetValueText(LPCSTR lpszText) override;
};
