// Small helpers the converters and export jobs share: an object's property text by the string
// number of the property's name, and the iterators over an object's item array (the instances of a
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

// The items of the object's item array a few ahead of the caller: the memory of the next ones is
// asked for while the current one is read, since the elements of a large page lie far apart.
class CElementsAhead {
public:
    explicit CElementsAhead(CModelObject* pObject);
    // The next item, null after the last.
    CModelObject* Next() {
        CModelObject* pObject = m_ahead[m_nNext];
        m_ahead[m_nNext] = Fetch();
        m_nNext = (m_nNext + 1) % kAhead;
        return pObject;
    }

private:
    static constexpr size_t kAhead = 3;

    CModelObject* Fetch();

    std::unique_ptr<CArrayIterator> m_pElements;
    CModelObject* m_ahead[kAhead] = {};
    size_t m_nNext = 0;
};
