// The property items of the design objects that labels show, over the classes that hold them
// (table elements, wires and buses, pins, drawings).
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/gdi_types.h"

#include <vector>

class CModelObject;
class CPropertyItem;

// The object's property items in order; none for an object that keeps none.
std::vector<CPropertyItem*> PropertyItemsOf(CModelObject* pObject);
// A new property item of the object at (0, 0) with the font and colour; null with a status
// (0x80050c83 for an object that keeps none).
CPropertyItem* AddPropertyItemTo(CModelObject* pObject, CStatus& status, const CString& name,
                                 const LOGFONT& font, int nColor);
void RemovePropertyItemFrom(CModelObject* pObject, CStatus& result, CPropertyItem* pItem);
// The element that owns a pin (kinds 15 to 18, 84), else null.
CModelObject* PinOwnerOf(CModelObject* pPin);
