/*
 * Keeps a vector of type and list pairs sorted by type code, and lets callers walk it forward or
 * backward, object by object, or as an array of lists in drawing order. Finding and adding use the
 * same binary search, which is also what keeps the keys ascending and free of duplicates. The
 * iterator and the array reach the lists through the map's forward walk, so neither depends on how
 * the entries are stored.
 */
#include "documents/drawing/type_map.h"

#include "documents/drawing/drawing_doc.h"
#include "graphics/objects/draw_obj.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTypeListArray, CSortedObArray)

CObList* CTypeMap::Lookup(WORD nType) const {
    // The search stops at the first entry not below nType, so the equality test is what tells a
    // hit from a gap: with types 3 and 7 stored, 5 lands on 7 and gives null.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), nType,
                               [](const Entry& entry, WORD key) { return entry.nType < key; });
    return it != m_entries.end() && it->nType == nType ? it->pList.get() : nullptr;
}

CObList& CTypeMap::GetList(WORD nType) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), nType,
                               [](const Entry& entry, WORD key) { return entry.nType < key; });
    // Inserting at the place found keeps the keys ascending. The lists live on the heap, so a list
    // reference handed out earlier survives the shift, while a position may then mean another
    // entry.
    if (it == m_entries.end() || it->nType != nType)
        it = m_entries.insert(it, Entry{nType, std::make_unique<CObList>(10)});
    return *it->pList;
}

POSITION CTypeMap::GetStartPosition() const {
    // A position is the index plus one, so entry 0 still gives a non-null position and null is
    // free to mean the end.
    return m_entries.empty() ? nullptr : ToPosition(0);
}

void CTypeMap::GetNextAssoc(POSITION& rPosition, WORD& rType, CObList*& rpList) const {
    const size_t nIndex = ToIndex(rPosition);
    rType = m_entries[nIndex].nType;
    rpList = m_entries[nIndex].pList.get();
    rPosition = nIndex + 1 < m_entries.size() ? ToPosition(nIndex + 1) : nullptr;
}

POSITION CTypeMap::GetLastPosition() const {
    return m_entries.empty() ? nullptr : ToPosition(m_entries.size() - 1);
}

void CTypeMap::GetPrevEntry(POSITION& rPosition, WORD& rType, CObList*& rpList) const {
    const size_t nIndex = ToIndex(rPosition);
    rType = m_entries[nIndex].nType;
    rpList = m_entries[nIndex].pList.get();
    rPosition = nIndex > 0 ? ToPosition(nIndex - 1) : nullptr;
}

int CTypeMap::CountObjects() const {
    int nCount = 0;
    for (const Entry& entry : m_entries)
        nCount += static_cast<int>(entry.pList->GetCount());
    return nCount;
}

// ---- CDrawObjIterator -----------------------------------------------------------------------

CDrawObjIterator::CDrawObjIterator(CDrawingDoc* pDoc) : m_pDoc(pDoc) {}

CDrawObj* CDrawObjIterator::Next(BOOL bRestart) {
    const CTypeMap& map = m_pDoc->GetTypeMap();
    if (bRestart || !m_bStarted) {
        m_bStarted = TRUE;
        m_mapPosition = map.GetStartPosition();
        m_pList = nullptr;
        m_listPosition = nullptr;
    }
    // Empty lists are passed over here. Reading a list's last object leaves m_listPosition null,
    // so the next call moves on to the next type; once both positions are null, further calls keep
    // returning null until a restart.
    while (m_listPosition == nullptr) {
        if (m_mapPosition == nullptr)
            return nullptr;
        WORD nType;
        map.GetNextAssoc(m_mapPosition, nType, m_pList);
        m_listPosition = m_pList->GetHeadPosition();
    }
    return static_cast<CDrawObj*>(m_pList->GetNext(m_listPosition));
}

// ---- CTypeListArray -------------------------------------------------------------------------

CTypeListArray::CTypeListArray(const CTypeMap& map) {
    POSITION position = map.GetStartPosition();
    while (position != nullptr) {
        WORD nType;
        CObList* pList;
        map.GetNextAssoc(position, nType, pList);
        Add(pList);
    }
    Sort();
}

int CTypeListArray::Compare(CObject* a, CObject* b) {
    const CObList* pFirst = static_cast<const CObList*>(a);
    const CObList* pSecond = static_cast<const CObList*>(b);
    // An empty first list against a filled one gives 0 - 1 = -1, the reverse gives 1, and two
    // empty ones 0. This also keeps GetHead away from an empty list.
    if (pFirst->IsEmpty() || pSecond->IsEmpty())
        return static_cast<int>(!pFirst->IsEmpty()) - static_cast<int>(!pSecond->IsEmpty());
    const auto typeOf = [](const CObList* pList) {
        return static_cast<WORD>(static_cast<const CDrawObj*>(pList->GetHead())->GetType());
    };
    return static_cast<int>(typeOf(pFirst)) - static_cast<int>(typeOf(pSecond));
}
