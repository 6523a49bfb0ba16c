/*
 * Stores each count directly in the pointer-sized value of a string map, so an entry owns nothing
 * but its key. The values are numbers and must not be dereferenced.
 */
#include "foundation/string_map.h"

IMPLEMENT_DYNAMIC(CStringMap, CObject)

namespace {

int CountOf(void* p) {
    return static_cast<int>(reinterpret_cast<intptr_t>(p));
}

void* AsValue(int n) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(n));
}

} // namespace

void CStringMap::AddRef(LPCSTR lpszText) {
    // The index operator inserts a missing text with a null value, which reads as 0, so the first
    // add gives 1.
    void*& rCount = m_map[lpszText];
    rCount = AsValue(CountOf(rCount) + 1);
}

void CStringMap::Release(LPCSTR lpszText) {
    void* pCount = nullptr;
    if (!m_map.Lookup(lpszText, pCount))
        return;
    // The last count removes the entry instead of storing 0, so GetCount does not include released
    // texts.
    if (CountOf(pCount) <= 1)
        m_map.RemoveKey(lpszText);
    else
        m_map.SetAt(lpszText, AsValue(CountOf(pCount) - 1));
}

void CStringMap::CopyFrom(const CStringMap& other) {
    m_map.RemoveAll();
    CString text;
    void* pCount = nullptr;
    for (POSITION pos = other.m_map.GetStartPosition(); pos != nullptr;) {
        other.m_map.GetNextAssoc(pos, text, pCount);
        m_map.SetAt(text, pCount);
    }
}

// Walks from the start for each call; an index holds only while the map is unchanged.
CString CStringMap::GetKeyAt(int nIndex) const {
    CString text;
    void* pCount = nullptr;
    int i = 0;
    for (POSITION pos = m_map.GetStartPosition(); pos != nullptr; ++i) {
        m_map.GetNextAssoc(pos, text, pCount);
        if (i == nIndex)
            return text;
    }
    return CString();
}

int CStringMap::GetRefCount(LPCSTR lpszText) const {
    void* pCount = nullptr;
    return m_map.Lookup(lpszText, pCount) ? CountOf(pCount) : 0;
}

void CStringMap::Serialize(CArchive& ar) {
    m_map.Serialize(ar);
}
