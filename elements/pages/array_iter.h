// The walk over one of an element's object lists, in list order (the iterator protocol of the
// database: the next object with status 0, null with 0x80050c93 at the end).
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "foundation/short_array.h"

class CArrayObjectIter : public CDbIterator {
public:
    // A null list walks nothing.
    CArrayObjectIter(int nKind, void* pOwner, const CShortPtrArray* pList)
        : CDbIterator(nKind, pOwner), m_pList(pList) {}
    CModelObject* Next(CStatus& status) override {
        if (m_pList == nullptr || m_nPosition >= m_pList->GetSize()) {
            status = WD_E_END_OF_ITERATION;
            return nullptr;
        }
        status = 0;
        return static_cast<CModelObject*>(m_pList->GetAt(m_nPosition++));
    }

private:
    const CShortPtrArray* m_pList;
};
