#include "platform/afx/collections/map.h"

UINT AfxHashKey(LPCSTR key) {
    UINT nHash = 0;
    if (key != nullptr)
        for (; *key != '\0'; ++key)
            nHash =
                (nHash << 5) + nHash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*key)));
    return nHash;
}

template class WdMap<CString, LPCSTR, void*, void*>;
template class WdMap<CString, LPCSTR, CObject*, CObject*>;
template class WdMap<CString, LPCSTR, CString, LPCSTR>;
template class WdMap<void*, void*, void*, void*>;
template class WdMap<void*, void*, WORD, WORD>;
template class WdMap<WORD, WORD, void*, void*>;
template class WdMap<WORD, WORD, CObject*, CObject*>;

#define WD_IMPLEMENT_SERIAL_CLASS(class_name)                                                                \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    WD_IMPLEMENT_RUNTIMECLASS(class_name, CObject, 0, class_name::CreateObject)

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
WD_IMPLEMENT_SERIAL_CLASS(CMapStringToOb)
WD_IMPLEMENT_SERIAL_CLASS(CMapStringToString)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
WD_IMPLEMENT_SERIAL_CLASS(CMapWordToOb)
