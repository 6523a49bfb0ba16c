// The property-item module's start-up: the private clipboard format of items, and the run-time
// classes of every item class. The table keeps each class's unit in the program (a unit that
// nothing refers to would leave its class unregistered, and an archived item of it unreadable);
// this unit itself is held by CPropItem, whose clipboard transfer asks for the format.
#include "params/items/group_prop_item.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/point_prop_item.h"
#include "platform/win/clipboard/clipboard.h"

// External, so that it stays in the unit with its references to every class.
extern const CRuntimeClass* const g_propItemClasses[];
const CRuntimeClass* const g_propItemClasses[] = {
    RUNTIME_CLASS(CTextPropItem),        RUNTIME_CLASS(CChoicePropItem),
    RUNTIME_CLASS(CNumberPropItem),      RUNTIME_CLASS(CRealPropItem),
    RUNTIME_CLASS(CHexPropItem),         RUNTIME_CLASS(CRgbTextPropItem),
    RUNTIME_CLASS(CGroupPropItem),       RUNTIME_CLASS(CUniformGroupPropItem),
    RUNTIME_CLASS(CComposedPropItem),    RUNTIME_CLASS(CEnumPropItem),
    RUNTIME_CLASS(CBoolPropItem),        RUNTIME_CLASS(CEnum7PropItem),
    RUNTIME_CLASS(CEnum12PropItem),      RUNTIME_CLASS(CEnum13PropItem),
    RUNTIME_CLASS(CColorPropItem),       RUNTIME_CLASS(CValueChoicePropItem),
    RUNTIME_CLASS(CEnum9ChoicePropItem), RUNTIME_CLASS(CEnum8ChoicePropItem),
    RUNTIME_CLASS(CListPropItemA),       RUNTIME_CLASS(CListPropItemB),
    RUNTIME_CLASS(CChoice2308PropItem),  RUNTIME_CLASS(CChoice2318PropItem),
    RUNTIME_CLASS(CPointPropItem),       RUNTIME_CLASS(CRectPropItem),
};

UINT CPropItem::GetClipboardFormat() {
    // Registered on first use: the clipboard's own tables may not be built yet while statics of
    // other units are.
    static const UINT s_nFormat = RegisterClipboardFormatA("Wiredraw property item");
    return s_nFormat;
}
