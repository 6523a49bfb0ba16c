/*
 * Looks a text up by the low 16 bits of its number and loads it on a miss. Each text is a heap
 * object of its own, so adding entries does not move those already handed out.
 */
#include "foundation/string_cache.h"

#include "platform/afx/collections/map.h"

namespace {

// String-table numbers to loaded texts; owns the texts.
class CStringCache : public CMapWordToPtr {
public:
    CStringCache() : CMapWordToPtr(10) { InitHashTable(257); }
    // The map stores bare pointers and would not delete the texts itself.
    ~CStringCache() override {
        POSITION pos = GetStartPosition();
        while (pos != nullptr) {
            WORD nID = 0;
            void* pText = nullptr;
            GetNextAssoc(pos, nID, pText);
            delete static_cast<CString*>(pText);
        }
        RemoveAll();
    }
};

CStringCache& TheCache() {
    static CStringCache s_cache;
    return s_cache;
}

} // namespace

const CString* GetCachedString(UINT nID) {
    CStringCache& cache = TheCache();
    void* pText = nullptr;
    if (cache.Lookup(static_cast<WORD>(nID), pText))
        return static_cast<const CString*>(pText);
    auto* pNew = new CString;
    pNew->LoadString(nID);
    cache.SetAt(static_cast<WORD>(nID), pNew);
    return pNew;
}
