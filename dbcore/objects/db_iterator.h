// The protocol of every database iterator: a caller gets an iterator over some owner, calls Next
// until it returns null (status 0x80050c93) and deletes the iterator. The kind is a small number
// naming the iterator's class; it filters nothing.
#pragma once

#include "foundation/short_array.h"
#include "foundation/status.h"

class CModelObject;

class CDbIterator {
public:
    CDbIterator(int nKind, void* pOwner) : m_nKind(nKind), m_pOwner(pOwner) {}
    virtual ~CDbIterator() = default;
    CDbIterator(const CDbIterator&) = delete;
    CDbIterator& operator=(const CDbIterator&) = delete;

    // The next object with status 0; null with 0x80050c93 at the end and on every later call.
    virtual CModelObject* Next(CStatus& status) = 0;

    // Makes the iterator start afresh with that kind and owner (iterators built in place).
    void Reset(int nKind, void* pOwner) {
        m_nKind = nKind;
        m_pOwner = pOwner;
        m_nPosition = 0;
    }

    int GetIteratorKind() const { return m_nKind; }
    void* GetOwner() const { return m_pOwner; }

protected:
    // Next over an array of model objects: the one at the position, which moves on, or null with
    // WD_E_END_OF_ITERATION past the end.
    CModelObject* NextInArray(const CShortPtrArray& objects, CStatus& status) {
        if (m_nPosition >= objects.GetSize()) {
            status = WD_E_END_OF_ITERATION;
            return nullptr;
        }
        status = 0;
        return static_cast<CModelObject*>(objects.GetAt(m_nPosition++));
    }

    int m_nKind;
    void* m_pOwner;
    int m_nPosition = 0;
};
