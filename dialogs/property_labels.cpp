/*
 * Carries the settings of an object's property labels into property items and back again. Label
 * and item are matched by property name. One overload of the search and of AddLabelSettingItems
 * collects the object's labels on each call, the other works on a list collected beforehand.
 * ApplyLabelSettingItems compares what the item asks for with what the object has, and updates,
 * makes or removes the label accordingly.
 */
#include "dialogs/property_labels.h"

#include "connect/instance_item.h"
#include "dbcore/document/model_document.h"
#include "dbcore/properties/property_item.h"
#include "elements/instances/instance_element.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/property_items.h"
#include "graphics/shapes/shape_services.h"
#include "params/items/prop_item.h"
#include "params/items/text_settings.h"

#include <cstring>

namespace {

// The document's font for the label's text class, or null without a document.
const LOGFONT* DefaultFontOf(CPropertyItem* pLabel) {
    CStatus status;
    CModelDocument* pDocument = pLabel->GetDocument(status);
    if (pDocument == nullptr)
        return nullptr;
    // Two steps lead to the font: the label's class gives a default slot, and the document maps
    // that slot to the one its font is fetched from.
    return pDocument->GetFont(pDocument->GetFontSlot(pLabel->DefaultFontSlot(status)));
}

} // namespace

std::vector<CPropertyItem*> PropertyLabelsOf(CModelObject* pObject) {
    if (pObject != nullptr && pObject->Kind() == 66)
        if (auto* pInstance = dynamic_cast<CInstanceItem*>(pObject))
            pObject = pInstance->GetMaster();
    // Catches both a null object and an instance without a master; neither has labels.
    if (pObject == nullptr)
        return {};
    return PropertyItemsOf(pObject);
}

CPropertyItem* FindPropertyLabel(const CPropItem* pItem, const std::vector<CPropertyItem*>& labels) {
    // With two labels of one name the first in the list wins.
    for (CPropertyItem* pLabel : labels) {
        CStatus status;
        if (pLabel->GetName(status) == pItem->GetName())
            return pLabel;
    }
    return nullptr;
}

CPropertyItem* FindPropertyLabel(const CPropItem* pItem, CModelObject* pObject) {
    return FindPropertyLabel(pItem, PropertyLabelsOf(pObject));
}

void AddLabelSettingItems(CPropItem* pItem, CModelObject* pObject) {
    AddLabelSettingItems(pItem, PropertyLabelsOf(pObject));
}

void AddLabelSettingItems(CPropItem* pItem, const std::vector<CPropertyItem*>& labels) {
    CPropertyItem* pLabel = FindPropertyLabel(pItem, labels);
    if (pLabel == nullptr)
        return;
    CStatus status;
    const LOGFONT* pFont = pLabel->GetFont(pLabel->DefaultFontSlot(status), status);
    // A font index of 0 means that the label has no font of its own, so the last argument is true
    // then.
    AddTextPropItems(pItem, pLabel->GetValue1(), pLabel->GetValue2(), pLabel->GetOrigin(),
                     pLabel->GetColour(), pFont, DefaultFontOf(pLabel), pLabel->GetFontIndex() == 0);
}

BOOL ApplyLabelSettingItems(CPropItem* pItem, CModelObject* pObject, CShapeDocument* pNotify) {
    POINT position{0, 0};
    int nOrigin = 0;
    int nExtra = kDefaultTextExtra;
    LOGFONT font{};
    LOGFONT optionFont{};
    BOOL bNoOwnFont = FALSE;
    const BOOL bShown = ReadTextPropItems(pItem, position, nOrigin, nExtra, font, optionFont, bNoOwnFont);
    CPropertyItem* pLabel = FindPropertyLabel(pItem, pObject);
    CStatus status;
    // Four cases follow from the two tests: shown and found updates, shown but not found makes,
    // not shown but found removes, and neither does nothing.
    if (bShown && pLabel != nullptr) {
        if (bNoOwnFont)
            font.lfFaceName[0] = '\0';
        pLabel->SetFont(status, font);
        pLabel->SetOrigin(status, nOrigin);
        pLabel->SetExtraValue(status, static_cast<uint8_t>(nExtra));
        if (pNotify != nullptr)
            pNotify->OnLabelChange(pLabel, pObject);
    } else if (bShown) {
        const LOGFONT defaultFont{};
        pLabel = AddPropertyItemTo(pObject, status, pItem->GetName(), defaultFont, nExtra);
        // A null label means failure with the reason in status; the throw keeps the calls below
        // off a null pointer.
        if (pLabel == nullptr)
            ThrowStatusException(status);
        pLabel->SetPosition(status, static_cast<int16_t>(position.x), static_cast<int16_t>(position.y));
        pLabel->SetOrigin(status, nOrigin);
        if (pNotify != nullptr)
            pNotify->OnLabelAdded(pLabel, pObject);
    } else if (pLabel != nullptr) {
        // With a document the removal is left to its OnLabelRemoved, so the label must not be
        // removed here as well.
        if (pNotify != nullptr) {
            pNotify->OnLabelRemoved(pLabel, pObject);
        } else {
            RemovePropertyItemFrom(pObject, status, pLabel);
            if (status.IsFailure())
                ThrowStatusException(status);
        }
    }
    return bShown;
}
