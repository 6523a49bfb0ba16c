// The labels through which a design object shows its properties on the sheet, as the property
// items that edit them carry them: each item may hold the text-settings sub-items of its label
// (params/items/text_settings.h). These are the label part of turning an object's properties into
// items and back: find an item's label, add its settings to the item, and apply the item's
// settings to the label (update it, make it, or remove it).
#pragma once

#include "platform/win/types.h"

#include <vector>

class CModelObject;
class CPropertyItem;
class CPropItem;
class CShapeDocument;

// The object's label whose property name equals the item's name; for an instance (kind 66) its
// master's. Null without one.
CPropertyItem* FindPropertyLabel(const CPropItem* pItem, CModelObject* pObject);
// The labels FindPropertyLabel looks among, for a caller that asks for many items of one object.
std::vector<CPropertyItem*> PropertyLabelsOf(CModelObject* pObject);
CPropertyItem* FindPropertyLabel(const CPropItem* pItem, const std::vector<CPropertyItem*>& labels);
// Adds the settings of the item's label (position, origin, colour entry, font, the document's
// default font for the label's type and whether the label has no font of its own); nothing when
// the object shows no label of that name.
void AddLabelSettingItems(CPropItem* pItem, CModelObject* pObject);
void AddLabelSettingItems(CPropItem* pItem, const std::vector<CPropertyItem*>& labels);
// Applies the item's settings to its label on the object: a shown label is updated (its font,
// origin and colour entry; not its position) or made; a label no longer shown is removed. The
// document, when given, is told of each change and removes a label itself. A failing database
// call throws its status. Answers whether the label is shown.
BOOL ApplyLabelSettingItems(CPropItem* pItem, CModelObject* pObject, CShapeDocument* pNotify);
