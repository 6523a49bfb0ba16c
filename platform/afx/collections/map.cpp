#include "platform/afx/collections/map.h"

#include "platform/afx/archive/archive.h"
#include "platform/afx/collections/collection_io.h"

#include <type_traits>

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

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

namespace {

// A count, then key and value of each association in walk order; loading adds them with SetAt
// (so within a bucket a loaded map walks in the opposite order, as the class library's does).
template <class MAP, class KEY, class VALUE>
void SerializeMap(MAP& map, CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(map.GetCount()));
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            KEY key;
            VALUE value;
            map.GetNextAssoc(pos, key, value);
            ar << key;
            ar << value;
        }
    } else if constexpr (std::is_same_v<VALUE, CObject*>) {
        // The objects read so far belong to nobody while the map is being read: when the data
        // fails, or names one key twice (which no stored map does), those that no back-reference
        // handed out are deleted with the map.
        auto drop = [&map, &ar](CObject* pExtra) {
            KEY key;
            CObject* pObject = nullptr;
            for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
                map.GetNextAssoc(pos, key, pObject);
                if (!ar.IsObjectShared(pObject))
                    delete pObject;
            }
            map.RemoveAll();
            if (pExtra != nullptr && !ar.IsObjectShared(pExtra))
                delete pExtra;
        };
        for (int n = WdReadCollectionCount(ar); n > 0; --n) {
            KEY key;
            CObject* pValue = nullptr;
            try {
                ar >> key;
                ar >> pValue;
            } catch (...) {
                drop(nullptr);
                throw;
            }
            CObject* pPresent = nullptr;
            if (map.Lookup(key, pPresent)) {
                drop(pValue);
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            map.SetAt(key, pValue);
        }
    } else {
        for (int n = WdReadCollectionCount(ar); n > 0; --n) {
            KEY key;
            VALUE value;
            ar >> key;
            ar >> value;
            map.SetAt(key, value);
        }
    }
}

} // namespace

void CMapStringToOb::Serialize(CArchive& ar) {
    SerializeMap<CMapStringToOb, CString, CObject*>(*this, ar);
}

void CMapStringToString::Serialize(CArchive& ar) {
    SerializeMap<CMapStringToString, CString, CString>(*this, ar);
}

void CMapWordToOb::Serialize(CArchive& ar) {
    SerializeMap<CMapWordToOb, WORD, CObject*>(*this, ar);
}
