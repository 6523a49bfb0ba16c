// The drawing document's per-type object lists.
#include "documents/drawing/drawing_doc.h"

#include "graphics/objects/draw_obj.h"

namespace {

// The type map is keyed by WORD, so adding and looking up must narrow the type in the same way.
WORD TypeKey(const CDrawObj* pObj) {
    return static_cast<WORD>(pObj->GetType());
}

} // namespace

// Appends at the tail, which makes the object the last of its type in a forward walk. A filled
// area invalidates the whole drawing even when bRedraw is FALSE. Nothing checks whether the object
// is already listed.
BOOL CDrawingDoc::AddObject(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts, BOOL bMarkModified) {
    GetTypeList(TypeKey(pObj)).AddTail(pObj);
    if (bMarkModified)
        SetModifiedFlag(TRUE);
    if (TypeKey(pObj) == kTypeFilledArea) {
        InvalidateRect(nullptr, TRUE, bUpdateCounts);
    } else if (bRedraw || bUpdateCounts) {
        const CRect rect = InvalidRectOf(pObj);
        InvalidateRect(&rect, bRedraw, bUpdateCounts);
    }
    return 1;
}

// Takes the object out without deleting it; the caller must then keep or delete it. The list is
// found by the object's present type, so the type must not have changed since AddObject.
int CDrawingDoc::UnindexObject(CDrawObj* pObj) {
    CObList* pList = GetTypeMap().Lookup(TypeKey(pObj));
    if (pList == nullptr)
        return 0;
    POSITION position = pList->Find(pObj);
    if (position == nullptr)
        return 0;
    pList->RemoveAt(position);
    return 1;
}

int CDrawingDoc::RemoveObject(CDrawObj* pObj) {
    if (!UnindexObject(pObj))
        return 0;
    delete pObj;
    return 1;
}

// The selection entry goes first, because it refers to the object that RemoveObject deletes.
void CDrawingDoc::DeleteObject(CDrawObj* pObj) {
    if (pObj->m_nSelect != 0) {
        CSelectionSet& selection = GetSelectionSet();
        if (CSelectionEntry* pEntry = selection.FindEntry(pObj))
            selection.RemoveEntry(pEntry, TRUE);
        NotifySelectionChanged();
    }
    RemoveObject(pObj);
}

void CDrawingDoc::DeleteAllObjects() {
    CTypeMap& map = GetTypeMap();
    if (map.CountObjects() == 0)
        return;
    // The selection entries go before the objects they point to.
    GetSelectionSet().DeleteAll();
    POSITION position = map.GetStartPosition();
    while (position != nullptr) {
        WORD nType;
        CObList* pList;
        map.GetNextAssoc(position, nType, pList);
        for (POSITION item = pList->GetHeadPosition(); item != nullptr;)
            delete static_cast<CDrawObj*>(pList->GetNext(item));
        pList->RemoveAll();
    }
    map.RemoveAll();
    SetModifiedFlag(TRUE);
    InvalidateRect(nullptr, TRUE, TRUE);
}

// Starts from an empty rectangle, which is also the answer for a drawing without objects.
void CDrawingDoc::GetObjectsBounds(CRect& rRect) const {
    rRect.SetRectEmpty();
    const CTypeMap& map = GetTypeMap();
    POSITION position = map.GetStartPosition();
    while (position != nullptr) {
        WORD nType;
        CObList* pList;
        map.GetNextAssoc(position, nType, pList);
        for (POSITION item = pList->GetHeadPosition(); item != nullptr;) {
            CRect rect = static_cast<const CDrawObj*>(pList->GetNext(item))->m_rect;
            UnionRectNonEmpty(rRect, rect);
        }
    }
}
