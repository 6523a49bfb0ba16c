#include "platform/afx/collections/map.h"

#include "platform/afx/archive/archive.h"
#include "platform/afx/collections/collection_io.h"

#include <type_traits>
#include <unordered_map>
#include <vector>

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
        // fails, or names one key twice (which no stored map does), those this read made (not
        // handed out by a back-reference when they came) are deleted with the map. A later
        // back-reference to one of them, even in an object that failed since, makes it no less
        // the map's own.
        std::vector<CObject*> made;
        auto drop = [&map, &made, &ar](CObject* pExtra) {
            map.RemoveAll();
            if (pExtra != nullptr)
                made.push_back(pExtra);
            for (CObject* pObject : made)
                WdDeleteLoadedObject(ar, pObject);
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
            const bool bMade = pValue != nullptr && !ar.IsObjectShared(pValue);
            CObject* pPresent = nullptr;
            if (map.Lookup(key, pPresent)) {
                drop(bMade ? pValue : nullptr);
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            map.SetAt(key, pValue);
            if (bMade)
                made.push_back(pValue);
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

template <class KEY, class MAP>
void DeleteLoadedValues(const CArchive& ar, const MAP& map) {
    std::unordered_map<CObject*, DWORD> held;
    std::vector<CObject*> order;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        KEY key{};
        CObject* pValue = nullptr;
        map.GetNextAssoc(pos, key, pValue);
        if (pValue != nullptr && pValue != &map && held[pValue]++ == 0)
            order.push_back(pValue);
    }
    for (CObject* pValue : order)
        if (held[pValue] == ar.GetShareCount(pValue) + 1)
            WdDeleteLoadedObject(ar, pValue);
}

} // namespace

void WdDeleteLoadedObject(const CArchive& ar, CObject* pObject) {
    if (pObject->IsKindOf(RUNTIME_CLASS(CMapStringToOb)))
        DeleteLoadedValues<CString>(ar, *static_cast<CMapStringToOb*>(pObject));
    else if (pObject->IsKindOf(RUNTIME_CLASS(CMapWordToOb)))
        DeleteLoadedValues<WORD>(ar, *static_cast<CMapWordToOb*>(pObject));
    delete pObject;
}

void CMapStringToOb::Serialize(CArchive& ar) {
    SerializeMap<CMapStringToOb, CString, CObject*>(*this, ar);
}

void CMapStringToString::Serialize(CArchive& ar) {
    SerializeMap<CMapStringToString, CString, CString>(*this, ar);
}

void CMapWordToOb::Serialize(CArchive& ar) {
    SerializeMap<CMapWordToOb, WORD, CObject*>(*this, ar);
}
