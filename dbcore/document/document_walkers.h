// The walks over a model document's collections and copy caches. Each follows the order of the
// collection's name map (buckets upwards, within a bucket the newest name first) and never
// returns a deleted entry. Walks load an unloaded element only when they reach it, except the
// titled-drawing walk, which loads every named list (and with them their items and drawings)
// before its first step. Titled drawings and string-list items come in with their named lists and
// are never loaded one by one.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "foundation/hash_map.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

class CModelDocument;
class CModelObject;
class CNameRegistry;
struct CNameRegistryEntry;

constexpr int WD_ITER_TITLED_DRAWINGS = 4;
constexpr int WD_ITER_NAMED_LISTS = 6;
constexpr int WD_ITER_ITEM_CONTAINERS = 13;
constexpr int WD_ITER_CACHED_COPIES = 79;

// One position in a collection's name map.
class CCollectionWalk : public CDbIterator {
public:
    // nLoadKind: the kind through which unloaded elements are loaded; 0: never load.
    CCollectionWalk(int nIteratorKind, CModelDocument* pDocument, CNameRegistry* pRegistry, int nLoadKind);

protected:
    // The next live entry's element (loaded when the walk loads); *ppEntry receives the entry.
    // At the end of the map null and 0x80050c93.
    CModelObject* Step(CStatus& status, CNameRegistryEntry** ppEntry = nullptr);
    CModelDocument* Document() const { return static_cast<CModelDocument*>(m_pOwner); }

    CNameRegistry* m_pRegistry;
    POSITION m_pos;
    int m_nLoadKind;
};

// Kind 6: every live named list, loaded when not in memory.
class CNamedListIter : public CCollectionWalk {
public:
    explicit CNamedListIter(CModelDocument* pDocument);
    CModelObject* Next(CStatus& status) override;
};

// Kind 4: every live titled drawing that is in memory after all named lists are loaded. A drawing
// that is still not in memory (it belongs to no list) is passed over.
class CTitledDrawingIter : public CCollectionWalk {
public:
    explicit CTitledDrawingIter(CModelDocument* pDocument);
    CModelObject* Next(CStatus& status) override;
};

// Every live string-list item that is in memory; an unloaded one gives null with 0x80050c92.
class CStringListItemIter : public CCollectionWalk {
public:
    explicit CStringListItemIter(CModelDocument* pDocument, int nIteratorKind = 0);
    CModelObject* Next(CStatus& status) override;
};

// Kind 13: item containers of a type: 0 all, 5 kind 8 only, 6 kind 9 only.
class CItemContainerIter : public CCollectionWalk {
public:
    CItemContainerIter(CModelDocument* pDocument, int nType);
    CModelObject* Next(CStatus& status) override;

private:
    int m_nType;
};

// Drawings of a type: 0 all; 7, 8, 9, 28, 29 the kinds 35, 34, 33, 75, 76; other types none.
class CDrawingCollectionIter : public CCollectionWalk {
public:
    CDrawingCollectionIter(CModelDocument* pDocument, int nType, int nIteratorKind = 0);
    CModelObject* Next(CStatus& status) override;

private:
    int m_nType;
};

class CKind36ElementIter : public CCollectionWalk {
public:
    explicit CKind36ElementIter(CModelDocument* pDocument, int nIteratorKind = 0);
    CModelObject* Next(CStatus& status) override;
};

class CGraphicContainerIter : public CCollectionWalk {
public:
    explicit CGraphicContainerIter(CModelDocument* pDocument, int nIteratorKind = 0);
    CModelObject* Next(CStatus& status) override;
};

// The pending elements in memory of all seven collections (titled drawings, string-list items,
// named lists, item containers, drawings, graphic containers, kind-36 elements); a titled drawing
// only when its entry is not also touched. Nothing is loaded.
class CPendingElementIter : public CDbIterator {
public:
    explicit CPendingElementIter(CModelDocument* pDocument, int nIteratorKind = 0);
    CModelObject* Next(CStatus& status) override;

private:
    CNameRegistry* m_registries[7];
    POSITION m_positions[7];
};

// Kind 79: the copies in the document's caches: type 0 all, 23 titled drawings, 22 string-list
// items, 24 named lists, 25 drawings, 26 graphic containers; caches in that order (titled
// drawings, string-list items, named lists, drawings, graphic containers), names in map order,
// each name's entries in list order.
class CMixedElementIter : public CDbIterator {
public:
    CMixedElementIter(CModelDocument* pDocument, int nType);
    CModelObject* Next(CStatus& status) override;

private:
    POSITION m_positions[5];
    const void* m_pList = nullptr; // the current name's entry list
    int m_nIndex = 0;
    int m_nType;
};

// Names of a collection's live entries, nothing loaded; with the entry's kind for drawings.
class CNameCursor {
public:
    CNameCursor(CModelDocument* pDocument, int nCollectionKind);
    // Null and 0x80050c93 at the end. *ppObject receives the entry's element, null while it is
    // not in memory.
    const CString* Next(CStatus& status, int* pKind = nullptr, CModelObject** ppObject = nullptr);

private:
    CNameRegistry* m_pRegistry;
    POSITION m_pos;
};

// Every live named list's name, then every member name of the member-name index.
class CNameIter {
public:
    explicit CNameIter(CModelDocument* pDocument);
    // In one text shared by every such cursor; null and 0x80050c93 at the end.
    const CString* Next(CStatus& status);

private:
    CModelDocument* m_pDocument;
    CNameCursor m_lists;
    POSITION m_memberPos;
    bool m_bMembers = false;
};

// The member names of the list of that name (exact), in the order of the member-name index.
class CMemberNameIter {
public:
    CMemberNameIter(CModelDocument* pDocument, const CString& listName);
    const CString* Next(CStatus& status);

private:
    CModelDocument* m_pDocument;
    CString m_listName;
    POSITION m_pos;
};
