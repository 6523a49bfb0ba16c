// The show state of a window (SW_HIDE .. SW_RESTORE) as a choice of ten named states.
#pragma once

#include "params/items/text_prop_item.h"

class CShowStatePropItem : public CChoicePropItem {
    DECLARE_SERIAL(CShowStatePropItem)
public:
    CShowStatePropItem() = default;
    CShowStatePropItem(LPCSTR lpszName, BYTE nShowCmd, int nId);

    LPCSTR GetTypeName() const override;
};
