#include "platform/afx/collections/array.h"

template class WdArray<CObject*, CObject*>;
template class WdArray<void*, void*>;
template class WdArray<BYTE, BYTE>;
template class WdArray<WORD, WORD>;
template class WdArray<DWORD, DWORD>;
template class WdArray<CString, LPCSTR>;

#define WD_IMPLEMENT_SERIAL_CLASS(class_name)                                                                \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    WD_IMPLEMENT_RUNTIMECLASS(class_name, CObject, 0, class_name::CreateObject)

WD_IMPLEMENT_SERIAL_CLASS(CObArray)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
WD_IMPLEMENT_SERIAL_CLASS(CByteArray)
WD_IMPLEMENT_SERIAL_CLASS(CWordArray)
WD_IMPLEMENT_SERIAL_CLASS(CDWordArray)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
WD_IMPLEMENT_SERIAL_CLASS(CStringArray)
