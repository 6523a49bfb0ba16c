// Arrays of owned objects held in a CShortPtrArray (the child lists of containers, drawings and
// signals): deletion of all of them, removal by identity and appending.
#pragma once

#include "foundation/short_array.h"
#include "foundation/status.h"

#include <memory>

// Deletes every object from the last to the first and empties the array (its grow step kept).
template <class T>
void DeleteAllOwned(CShortPtrArray& array) {
    for (int i = array.GetSize() - 1; i >= 0; --i)
        delete static_cast<T*>(array.GetAt(i));
    array.SetSize(0, array.GetGrowBy());
}

// Takes the object out of the array and deletes it; false when the array does not hold it.
// beforeRemove runs once the object is found, while the array still holds it.
template <class T, class Fn>
bool DeleteOwned(CShortPtrArray& array, T* pObject, Fn beforeRemove) {
    for (int i = 0; i < array.GetSize(); ++i) {
        if (array.GetAt(i) == pObject) {
            beforeRemove();
            array.RemoveAt(i);
            delete pObject;
            return true;
        }
    }
    return false;
}

template <class T>
bool DeleteOwned(CShortPtrArray& array, T* pObject) {
    return DeleteOwned(array, pObject, [] {});
}

// The same for a removal that answers with a status: 0, or WD_E_NOT_FOUND when the array does not
// hold the object.
template <class T, class Fn>
void DeleteOwned(CStatus& result, CShortPtrArray& array, T* pObject, Fn beforeRemove) {
    if (DeleteOwned(array, pObject, beforeRemove))
        result = 0;
    else
        result = WD_E_NOT_FOUND;
}

// Appends the object (a full array throws and the object is freed).
template <class T>
T* AppendOwned(CShortPtrArray& array, std::unique_ptr<T> pObject) {
    array.Add(pObject.get());
    return pObject.release();
}
