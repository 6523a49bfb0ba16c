#include "platform/afx/collections/map.h"

#include "platform/afx/archive/archive.h"
#include "platform/afx/collections/collection_io.h"

#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

UINT AfxHashKey(LPCSTR key) {
    size_t nLength = 0;
    return WdHashText(key, nLength);
}

UINT WdHashText(LPCSTR key, size_t& rLength) {
    UINT nHash = 0;
    LPCSTR p = key;
    if (p != nullptr)
        for (; *p != '\0'; ++p)
            nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*p)));
    rLength = p != nullptr ? static_cast<size_t>(p - key) : 0;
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

// The values of a map of objects, each as often as the map holds it; none for anything else.
template <class KEY, class MAP>
void AppendValues(const MAP& map, std::vector<CObject*>& values) {
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        KEY key{};
        CObject* pValue = nullptr;
        map.GetNextAssoc(pos, key, pValue);
        values.push_back(pValue);
    }
}

void AppendMapValues(const CObject* pObject, std::vector<CObject*>& values) {
    if (pObject->IsKindOf(RUNTIME_CLASS(CMapStringToOb)))
        AppendValues<CString>(*static_cast<const CMapStringToOb*>(pObject), values);
    else if (pObject->IsKindOf(RUNTIME_CLASS(CMapWordToOb)))
        AppendValues<WORD>(*static_cast<const CMapWordToOb*>(pObject), values);
}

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
        // pPending: the value read last, in no map yet; it holds what it names all the same.
        auto drop = [&map, &made, &ar](CObject* pPending, bool bPendingMade) {
            std::vector<CObject*> values;
            AppendValues<KEY>(map, values);
            map.RemoveAll();
            if (pPending != nullptr) {
                values.push_back(pPending);
                if (bPendingMade)
                    made.push_back(pPending);
            }
            WdDeleteLoadedValues(ar, &map, std::move(values), made);
        };
        for (int n = WdReadCollectionCount(ar); n > 0; --n) {
            KEY key;
            CObject* pValue = nullptr;
            try {
                ar >> key;
                ar >> pValue;
            } catch (...) {
                drop(nullptr, false);
                throw;
            }
            const bool bMade = pValue != nullptr && !ar.IsObjectShared(pValue);
            CObject* pPresent = nullptr;
            if (map.Lookup(key, pPresent)) {
                drop(pValue, bMade);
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

} // namespace

void WdDeleteLoadedValues(CArchive& ar, const CObject* pRoot, std::vector<CObject*> values,
                          const std::vector<CObject*>& made) {
    // Trial deletion. Everything the maps reach is first taken to go, and every hold among it is
    // counted; an object the archive handed out more often than those holds explain is held from
    // outside and stays, with what it holds, until nothing more changes. A map holding itself, or
    // maps holding each other, thus go when nothing outside holds them. Those in made go in any case.
    std::unordered_map<CObject*, DWORD> held;
    std::vector<CObject*> order;
    std::unordered_set<CObject*> listed;
    const auto list = [&](CObject* pObject) {
        if (listed.insert(pObject).second)
            order.push_back(pObject);
    };
    // A hold on the root is no hold: the root goes in any case.
    const auto isHold = [pRoot](const CObject* pValue) { return pValue != nullptr && pValue != pRoot; };
    const auto hold = [&](const std::vector<CObject*>& holds) {
        for (CObject* pValue : holds)
            if (isHold(pValue)) {
                ++held[pValue];
                list(pValue);
            }
    };
    for (CObject* pObject : made)
        list(pObject);
    hold(values);
    for (size_t i = 0; i < order.size(); ++i) {
        values.clear();
        AppendMapValues(order[i], values);
        hold(values);
    }

    const std::unordered_set<CObject*> forced(made.begin(), made.end());
    std::unordered_set<CObject*> stays;
    std::vector<CObject*> pending;
    const auto judge = [&](CObject* pObject) {
        if (forced.count(pObject) == 0 && held[pObject] < ar.GetShareCount(pObject) + 1 &&
            stays.insert(pObject).second)
            pending.push_back(pObject);
    };
    for (CObject* pObject : order)
        judge(pObject);
    while (!pending.empty()) {
        CObject* pStays = pending.back();
        pending.pop_back();
        values.clear();
        AppendMapValues(pStays, values);
        for (CObject* pValue : values)
            if (isHold(pValue)) {
                --held[pValue];
                judge(pValue);
            }
    }
    // What stays has lost the holds that the root and whatever goes had on it: a later failure
    // must not count them as holds from outside.
    for (CObject* pObject : order)
        if (stays.count(pObject) != 0)
            ar.ReleaseShares(pObject, held[pObject]);
    for (CObject* pObject : order)
        if (stays.count(pObject) == 0)
            delete pObject;
}

void WdDeleteLoadedObject(CArchive& ar, CObject* pObject) {
    std::vector<CObject*> values;
    AppendMapValues(pObject, values);
    WdDeleteLoadedValues(ar, pObject, std::move(values), {});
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
