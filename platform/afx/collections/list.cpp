#include "platform/afx/collections/list.h"

template class WdList<CObject*, CObject*>;
template class WdList<void*, void*>;
template class WdList<CString, LPCSTR>;

// Serializable run-time classes until the archive code is linked in with them.
#define WD_IMPLEMENT_SERIAL_CLASS(class_name)                                                                \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    WD_IMPLEMENT_RUNTIMECLASS(class_name, CObject, 0, class_name::CreateObject)

WD_IMPLEMENT_SERIAL_CLASS(CObList)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
WD_IMPLEMENT_SERIAL_CLASS(CStringList)
