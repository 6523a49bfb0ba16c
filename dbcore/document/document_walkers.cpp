#include "dbcore/document/document_walkers.h"

#include "dbcore/document/item_directory.h"
#include "dbcore/document/model_document.h"

#include <memory>

namespace {

CString& SharedName() {
    static CString s_name;
    return s_name;
}

} // namespace

// --- Collection walks ---

CCollectionWalk::CCollectionWalk(int nIteratorKind, CModelDocument* pDocument, CNameRegistry* pRegistry,
                                 int nLoadKind)
    : CDbIterator(nIteratorKind, pDocument), m_pRegistry(pRegistry), m_pos(pRegistry->GetStartPosition()),
      m_nLoadKind(nLoadKind) {}

CModelObject* CCollectionWalk::Step(CStatus& status, CNameRegistryEntry** ppEntry) {
    for (;;) {
        CNameRegistryEntry* pEntry = m_pRegistry->IterNext(m_pos, status);
        if (pEntry == nullptr)
            return nullptr;
        if (pEntry->deleted)
            continue;
        if (ppEntry != nullptr)
            *ppEntry = pEntry;
        status.Clear();
        if (pEntry->object != nullptr || m_nLoadKind == 0)
            return pEntry->object;
        return Document()->LoadElement(m_nLoadKind, pEntry->name, status);
    }
}

CNamedListIter::CNamedListIter(CModelDocument* pDocument)
    : CCollectionWalk(WD_ITER_NAMED_LISTS, pDocument, pDocument->GetNamedLists(), WD_KIND_NAMED_LIST) {}

CModelObject* CNamedListIter::Next(CStatus& status) {
    return Step(status);
}

namespace {

// Loads every named list: the walk over the titled drawings sees them in memory afterwards.
CModelDocument* LoadAllNamedLists(CModelDocument* pDocument) {
    CModelDocument::CLoadPass pass(*pDocument);
    CNamedListIter lists(pDocument);
    CStatus status;
    while (lists.Next(status) != nullptr || status != static_cast<LONG>(WD_E_END_OF_ITERATION)) {
    }
    return pDocument;
}

} // namespace

CTitledDrawingIter::CTitledDrawingIter(CModelDocument* pDocument)
    : CCollectionWalk(WD_ITER_TITLED_DRAWINGS, LoadAllNamedLists(pDocument), pDocument->GetTitledDrawings(),
                      0) {}

CModelObject* CTitledDrawingIter::Next(CStatus& status) {
    // A drawing that no named list brought in stays out of memory; the walk goes on past it.
    for (;;) {
        CModelObject* pDrawing = Step(status);
        if (pDrawing != nullptr || status < 0)
            return pDrawing;
    }
}

CStringListItemIter::CStringListItemIter(CModelDocument* pDocument, int nIteratorKind)
    : CCollectionWalk(nIteratorKind, pDocument, pDocument->GetStringListItems(), 0) {}

CModelObject* CStringListItemIter::Next(CStatus& status) {
    CModelObject* pItem = Step(status);
    if (pItem == nullptr && status >= 0)
        status = WD_E_NOT_FOUND;
    return pItem;
}

CItemContainerIter::CItemContainerIter(CModelDocument* pDocument, int nType)
    : CCollectionWalk(WD_ITER_ITEM_CONTAINERS, pDocument, pDocument->GetItemContainers(),
                      WD_KIND_ITEM_CONTAINER),
      m_nType(nType) {}

CModelObject* CItemContainerIter::Next(CStatus& status) {
    for (;;) {
        CModelObject* pContainer = Step(status);
        if (pContainer == nullptr)
            return nullptr;
        const int nKind = pContainer->Kind();
        if (m_nType == 0 || (m_nType == 5 && nKind == WD_KIND_ITEM8) ||
            (m_nType == 6 && nKind == WD_KIND_ITEM_CONTAINER))
            return pContainer;
    }
}

CDrawingCollectionIter::CDrawingCollectionIter(CModelDocument* pDocument, int nType, int nIteratorKind)
    : CCollectionWalk(nIteratorKind, pDocument, pDocument->GetDrawings(), WD_KIND_DRAWING33), m_nType(nType) {
}

CModelObject* CDrawingCollectionIter::Next(CStatus& status) {
    int nWanted = -1;
    switch (m_nType) {
    case 0:
        nWanted = 0;
        break;
    case 7:
        nWanted = WD_KIND_DRAWING35;
        break;
    case 8:
        nWanted = WD_KIND_DRAWING34;
        break;
    case 9:
        nWanted = WD_KIND_DRAWING33;
        break;
    case 28:
        nWanted = WD_KIND_DRAWING75;
        break;
    case 29:
        nWanted = WD_KIND_DRAWING76;
        break;
    default:
        break;
    }
    for (;;) {
        CModelObject* pDrawing = Step(status);
        if (pDrawing == nullptr)
            return nullptr;
        if (nWanted == 0 || pDrawing->Kind() == nWanted)
            return pDrawing;
    }
}

CKind36ElementIter::CKind36ElementIter(CModelDocument* pDocument, int nIteratorKind)
    : CCollectionWalk(nIteratorKind, pDocument, pDocument->GetKind36Elements(), WD_KIND_KIND36) {}

CModelObject* CKind36ElementIter::Next(CStatus& status) {
    return Step(status);
}

CGraphicContainerIter::CGraphicContainerIter(CModelDocument* pDocument, int nIteratorKind)
    : CCollectionWalk(nIteratorKind, pDocument, pDocument->GetGraphicContainers(),
                      WD_KIND_GRAPHIC_CONTAINER) {}

CModelObject* CGraphicContainerIter::Next(CStatus& status) {
    return Step(status);
}

// --- Pending elements ---

CPendingElementIter::CPendingElementIter(CModelDocument* pDocument, int nIteratorKind)
    : CDbIterator(nIteratorKind, pDocument), m_registries{pDocument->GetTitledDrawings(),
                                                          pDocument->GetStringListItems(),
                                                          pDocument->GetNamedLists(),
                                                          pDocument->GetItemContainers(),
                                                          pDocument->GetDrawings(),
                                                          pDocument->GetGraphicContainers(),
                                                          pDocument->GetKind36Elements()} {
    for (int i = 0; i < 7; ++i)
        m_positions[i] = m_registries[i]->GetStartPosition();
}

CModelObject* CPendingElementIter::Next(CStatus& status) {
    for (; m_nPosition < 7; ++m_nPosition) {
        while (CNameRegistryEntry* pEntry =
                   m_registries[m_nPosition]->IterNext(m_positions[m_nPosition], status)) {
            if (pEntry->deleted || pEntry->object == nullptr || !pEntry->changed)
                continue;
            if (m_nPosition == 0 && pEntry->touched)
                continue;
            status.Clear();
            return pEntry->object;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// --- Cached copies ---

namespace {

// The cache kinds in walk order, with the type that selects each.
constexpr int s_cacheKinds[5] = {WD_KIND_TITLED_DRAWING, WD_KIND_STRING_LIST_ITEM, WD_KIND_NAMED_LIST,
                                 WD_KIND_DRAWING33, WD_KIND_GRAPHIC_CONTAINER};
constexpr int s_cacheTypes[5] = {23, 22, 24, 25, 26};

} // namespace

CMixedElementIter::CMixedElementIter(CModelDocument* pDocument, int nType)
    : CDbIterator(WD_ITER_CACHED_COPIES, pDocument), m_nType(nType) {
    for (int i = 0; i < 5; ++i)
        m_positions[i] = (nType == 0 || nType == s_cacheTypes[i])
                             ? pDocument->GetCopyCache(s_cacheKinds[i])->GetMap().GetStartPosition()
                             : nullptr;
}

CModelObject* CMixedElementIter::Next(CStatus& status) {
    auto* pDocument = static_cast<CModelDocument*>(m_pOwner);
    for (; m_nPosition < 5; ++m_nPosition) {
        for (;;) {
            const auto* pList = static_cast<const CShortPtrArray*>(m_pList);
            if (pList != nullptr && m_nIndex < pList->GetSize()) {
                status.Clear();
                return static_cast<CItemDirectoryEntry*>((*pList)[m_nIndex++])->object;
            }
            POSITION& pos = m_positions[m_nPosition];
            if (pos == nullptr) {
                m_pList = nullptr;
                break;
            }
            CString name;
            void* pValue = nullptr;
            pDocument->GetCopyCache(s_cacheKinds[m_nPosition])->GetMap().GetNextAssoc(pos, name, pValue);
            m_pList = pValue;
            m_nIndex = 0;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// --- Name cursors ---

CNameCursor::CNameCursor(CModelDocument* pDocument, int nCollectionKind)
    : m_pRegistry(pDocument->GetCollection(nCollectionKind)),
      m_pos(m_pRegistry != nullptr ? m_pRegistry->GetStartPosition() : nullptr) {}

const CString* CNameCursor::Next(CStatus& status, int* pKind, CModelObject** ppObject) {
    status.Clear();
    while (m_pRegistry != nullptr) {
        CNameRegistryEntry* pEntry = m_pRegistry->IterNext(m_pos, status);
        if (pEntry == nullptr)
            return nullptr;
        if (pEntry->deleted)
            continue;
        if (pKind != nullptr)
            *pKind = pEntry->kind;
        if (ppObject != nullptr)
            *ppObject = pEntry->object;
        return &pEntry->name;
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

CNameIter::CNameIter(CModelDocument* pDocument)
    : m_pDocument(pDocument), m_lists(pDocument, WD_KIND_NAMED_LIST),
      m_memberPos(pDocument->GetMemberNames()->GetStartPosition()) {}

const CString* CNameIter::Next(CStatus& status) {
    if (!m_bMembers) {
        if (const CString* pName = m_lists.Next(status)) {
            SharedName() = *pName;
            return &SharedName();
        }
        m_bMembers = true;
    }
    status.Clear();
    if (m_memberPos == nullptr) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    void* pValue = nullptr;
    m_pDocument->GetMemberNames()->GetNextAssoc(m_memberPos, SharedName(), pValue);
    return &SharedName();
}

CMemberNameIter::CMemberNameIter(CModelDocument* pDocument, const CString& listName)
    : m_pDocument(pDocument), m_listName(listName), m_pos(pDocument->GetMemberNames()->GetStartPosition()) {}

const CString* CMemberNameIter::Next(CStatus& status) {
    status.Clear();
    while (m_pos != nullptr) {
        CString key;
        void* pValue = nullptr;
        m_pDocument->GetMemberNames()->GetNextAssoc(m_pos, key, pValue);
        if (static_cast<const CString*>(pValue)->Compare(m_listName) == 0) {
            SharedName() = key;
            return &SharedName();
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}
