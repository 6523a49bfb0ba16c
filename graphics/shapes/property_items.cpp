/*
 * Reads, adds and removes the property items of a design object by testing its class with
 * dynamic_cast; the first class that matches handles the call. A null object matches none, so
 * reading it gives an empty list, and adding or removing gives WD_E_GENERAL. The owner of a pin is
 * found separately, through the per-kind table first.
 */
#include "graphics/shapes/property_items.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/table_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/page_element_ops.h"
#include "elements/wires/polyline_element.h"

namespace {

// Copies the pointers, not the items, in array order. Later additions to or removals from the
// object leave the returned vector as it was, so a pointer in it can outlive its item.
std::vector<CPropertyItem*> ItemsOfArray(const CShortPtrArray& items) {
    std::vector<CPropertyItem*> result;
    result.reserve(static_cast<size_t>(items.GetSize()));
    for (int i = 0; i < items.GetSize(); ++i)
        result.push_back(static_cast<CPropertyItem*>(items.GetAt(i)));
    return result;
}

} // namespace

std::vector<CPropertyItem*> PropertyItemsOf(CModelObject* pObject) {
    if (auto* pTable = dynamic_cast<CTableElement*>(pObject))
        return ItemsOfArray(pTable->GetPropertyItems());
    if (auto* pPolyline = dynamic_cast<CPolylineElement*>(pObject))
        return ItemsOfArray(pPolyline->GetPropertyItems());
    if (auto* pPin = dynamic_cast<CPin*>(pObject))
        return ItemsOfArray(pPin->GetPropertyItems());
    std::vector<CPropertyItem*> result;
    if (auto* pDrawing = dynamic_cast<CDrawing*>(pObject))
        for (int i = 0; i < pDrawing->GetLabelCount(); ++i)
            result.push_back(pDrawing->GetLabel(i));
    return result;
}

CPropertyItem* AddPropertyItemTo(CModelObject* pObject, CStatus& status, const CString& name,
                                 const LOGFONT& font, int nColor) {
    // Only the low eight bits of the colour are passed on: 225 stays 225, while 256 would arrive
    // as 0.
    const auto nExtra = static_cast<uint8_t>(nColor);
    if (auto* pTable = dynamic_cast<CTableElement*>(pObject))
        return pTable->AddPropertyItem(status, name, 0, 0, 0, font, nExtra);
    if (auto* pPolyline = dynamic_cast<CPolylineElement*>(pObject))
        return pPolyline->AddPropertyItem(status, name, 0, 0, font, 0, nExtra);
    if (auto* pDrawing = dynamic_cast<CDrawing*>(pObject))
        return pDrawing->AddLabel(status, name, 0, 0, 0, font, nExtra);
    status = WD_E_GENERAL;
    return nullptr;
}

void RemovePropertyItemFrom(CModelObject* pObject, CStatus& result, CPropertyItem* pItem) {
    if (auto* pTable = dynamic_cast<CTableElement*>(pObject))
        pTable->RemovePropertyItem(result, pItem);
    else if (auto* pPolyline = dynamic_cast<CPolylineElement*>(pObject))
        pPolyline->RemovePropertyItem(result, pItem);
    else if (auto* pPin = dynamic_cast<CPin*>(pObject))
        pPin->RemovePropertyItem(result, pItem);
    else if (auto* pDrawing = dynamic_cast<CDrawing*>(pObject))
        pDrawing->RemoveLabel(result, pItem);
    else
        result = WD_E_GENERAL;
}

CModelObject* PinOwnerOf(CModelObject* pPin) {
    if (pPin == nullptr)
        return nullptr;
    // A function registered for the kind has the last word, even when it answers null; the class
    // test below serves only kinds without one.
    auto pfnOwner = CPageElementTable::Get(pPin->Kind()).pfnGetOwnerElement;
    if (pfnOwner != nullptr)
        return pfnOwner(pPin);
    if (auto* pElementPin = dynamic_cast<CPin*>(pPin))
        return pElementPin->GetOwner();
    return nullptr;
}
