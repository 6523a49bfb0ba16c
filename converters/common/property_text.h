// Two small helpers the converters and export jobs share: an object's property text by the string
// number of the property's name, and the iterator over an object's item array (the instances of a
// drawing page).
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"

#include <memory>

class CModelObject;

// Iterator kind of the item-array walk: the page-list kind of a page's instances.
constexpr int WD_ITER_ITEM_ARRAY = 29;

// The property value of the object for the name the string id holds, with its status; a name the
// object lacks gives what CModelObject::GetPropertyText gives for it (empty, failed status).
CString GetPropertyTextById(CModelObject* pObject, UINT nNameId, CStatus& status);

// The items of the object's item array in array order, then null with 0x80050c93. An object
// without an item array is walked as an empty one. Other page lists are walked by their kind.
class CArrayIterator : public CDbIterator {
public:
    explicit CArrayIterator(CModelObject* pObject, int nKind = WD_ITER_ITEM_ARRAY);
    CModelObject* Next(CStatus& status) override;

private:
    std::unique_ptr<CDbIterator> m_pInner;
};

// A new iterator positioned before the first item, the status cleared; the caller deletes it.
std::unique_ptr<CArrayIterator> CreateArrayIterator(CModelObject* pObject, CStatus& status);
