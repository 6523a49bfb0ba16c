/*
 * Instantiates the list templates and stores or loads object and string lists through one shared
 * routine, as a count followed by the elements.
 */
#include "platform/afx/collections/list.h"

#include "platform/afx/archive/archive.h"
#include "platform/afx/collections/collection_io.h"

template class WdList<CObject*, CObject*>;
template class WdList<void*, void*>;
template class WdList<CString, LPCSTR>;

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

namespace {

// A count, then the elements from the head; loading appends them at the tail.
template <class LIST, class TYPE>
void SerializeList(LIST& list, CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(list.GetCount()));
        // GetNext moves pos on, so the loop has no step of its own.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            ar << list.GetNext(pos);
    } else {
        // The list is not emptied first: loading three elements into a list of two leaves five.
        for (int n = WdReadCollectionCount(ar); n > 0; --n) {
            TYPE newData;
            ar >> newData;
            list.AddTail(newData);
        }
    }
}

} // namespace

void CObList::Serialize(CArchive& ar) {
    SerializeList<CObList, CObject*>(*this, ar);
}

void CStringList::Serialize(CArchive& ar) {
    SerializeList<CStringList, CString>(*this, ar);
}
