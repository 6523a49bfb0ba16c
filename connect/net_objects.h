// Small shared helpers of the connectivity: kinds, casts and list operations on the objects that
// take part in a page's nets.
#pragma once

#include "dbcore/objects/model_object.h"
#include "foundation/short_array.h"

#include <vector>

namespace wd_connect {

inline bool IsPinKind(int nKind) {
    return (nKind >= 15 && nKind <= 18) || nKind == 84;
}
inline bool IsNetElementKind(int nKind) {
    return nKind == 23 || nKind == 37 || nKind == 38;
}
inline CModelObject* ObjectAt(const CShortPtrArray& list, int i) {
    return static_cast<CModelObject*>(list.GetAt(i));
}
int IndexIn(const CShortPtrArray& list, const void* p);
inline bool Holds(const CShortPtrArray& list, const void* p) {
    return IndexIn(list, p) >= 0;
}
// Appends unless present; false when it was.
bool AddOnce(CShortPtrArray& list, void* p);
// Removes the first occurrence; false when absent.
bool RemoveFirst(CShortPtrArray& list, const void* p);
// The objects of a list as they are now (the list may change while they are handled).
std::vector<CModelObject*> Snapshot(const CShortPtrArray& list);

} // namespace wd_connect
