// The per-type object lists of a drawing document's layer: CTypeMap keeps one CObList of graphic
// objects per 16-bit type code, walked in ascending key order (so a walk, and everything decided
// by it, is the same for the same set of types, and the backward walk is the exact reverse of the
// forward one). The map owns its lists; the lists hold the document's objects.
//
// CDrawObjIterator walks every object of the active layer; CTypeListArray holds the lists sorted
// by the type of their first object (empty lists first), the order in which views draw.
#pragma once

#include "foundation/sorted_list.h"
#include "platform/afx/collections/list.h"
#include "platform/afx/collections/position.h"

#include <memory>
#include <vector>

class CDrawingDoc;
class CDrawObj;

class CTypeMap {
public:
    CTypeMap() = default;
    CTypeMap(const CTypeMap&) = delete;
    CTypeMap& operator=(const CTypeMap&) = delete;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    BOOL IsEmpty() const { return m_entries.empty(); }
    // The list of the type, or null.
    CObList* Lookup(WORD nType) const;
    // The list of the type, made empty and stored when missing.
    CObList& GetList(WORD nType);
    // Deletes every list (not the objects in them).
    void RemoveAll() { m_entries.clear(); }

    // Forward: from the smallest key. Backward: GetLastPosition, then GetPrevEntry to the first.
    // A position stays valid until a list is added or the map emptied.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& rPosition, WORD& rType, CObList*& rpList) const;
    POSITION GetLastPosition() const;
    void GetPrevEntry(POSITION& rPosition, WORD& rType, CObList*& rpList) const;

    // The number of objects in all lists.
    int CountObjects() const;

private:
    struct Entry {
        WORD nType;
        std::unique_ptr<CObList> pList;
    };
    static POSITION ToPosition(size_t nIndex) { return reinterpret_cast<POSITION>(nIndex + 1); }
    static size_t ToIndex(POSITION position) { return reinterpret_cast<size_t>(position) - 1; }

    std::vector<Entry> m_entries; // ascending by type
};

// Every object of the document's active layer, type by type, each list from head to tail.
class CDrawObjIterator {
public:
    explicit CDrawObjIterator(CDrawingDoc* pDoc);
    virtual ~CDrawObjIterator() = default;

    // The next object, or null at the end; bRestart starts again from the first.
    CDrawObj* Next(BOOL bRestart = FALSE);

private:
    CDrawingDoc* m_pDoc;
    POSITION m_mapPosition = nullptr;
    POSITION m_listPosition = nullptr;
    CObList* m_pList = nullptr;
    BOOL m_bStarted = FALSE;
};

// The lists of a type map in ascending order of their first object's type (as unsigned 16-bit
// numbers); empty lists sort first. The array holds the map's lists, it does not own them.
class CTypeListArray : public CSortedObArray {
    DECLARE_DYNAMIC(CTypeListArray)
public:
    explicit CTypeListArray(const CTypeMap& map);

    int Compare(CObject* a, CObject* b) override;
    CObList* GetList(int nIndex) const { return static_cast<CObList*>(GetAt(nIndex)); }
};
