/*
 * Holds the selected entries and keeps the union of their rectangles in step with them. The
 * overrides let the base set change first and then adjust m_bounds. Rectangles are read at that
 * moment, so after objects move or change size the caller has to use RecalcBounds or OffsetBounds.
 */
#include "documents/drawing/selection_set.h"

#include "graphics/objects/draw_obj.h"

IMPLEMENT_DYNAMIC(CSelectionEntry, CHint)
IMPLEMENT_DYNAMIC(CPartSelectionEntry, CSelectionEntry)
IMPLEMENT_DYNAMIC(CSelectionSet, CObservedSet)

CObject* CSelectionEntry::GetObject() const {
    // Goes through the virtual call, so a part entry answers with its part, not the owner.
    return GetDrawObj();
}

// The copy names the same object; the caller owns the new entry.
CSelectionEntry* CSelectionEntry::Clone() const {
    return new CSelectionEntry(m_pDocument, m_pObject);
}

void CSelectionEntry::OnDeselect() {
    m_pObject->ClearSelection();
}

CSelectionEntry* CPartSelectionEntry::Clone() const {
    return new CPartSelectionEntry(m_pDocument, m_pObject, m_pPart);
}

void CPartSelectionEntry::OnDeselect() {
    m_pPart->ClearSelection();
    CSelectionEntry::OnDeselect();
}

// ---- CSelectionSet ---------------------------------------------------------------------------

CSelectionSet::~CSelectionSet() {
    // Deletes the owned entries while this class's part of the object still exists.
    DeleteAllEx(nullptr);
}

void CSelectionSet::AddEx(CObject* pEntry, CCmdTarget* pSender) {
    CObservedSet::AddEx(pEntry, pSender);
    CRect rect = static_cast<CSelectionEntry*>(pEntry)->GetDrawObj()->m_rect;
    UnionRectNonEmpty(m_bounds, rect);
}

BOOL CSelectionSet::RemoveEx(CObject* pEntry, CCmdTarget* pSender) {
    const BOOL bFound = CObservedSet::RemoveEx(pEntry, pSender);
    if (IsEmpty())
        m_bounds.SetRectEmpty();
    else if (bFound)
        RecalcBounds();
    return bFound;
}

void CSelectionSet::RemoveAllEx(CCmdTarget* pSender) {
    CObservedSet::RemoveAllEx(pSender);
    m_bounds.SetRectEmpty();
}

void CSelectionSet::DeleteAllEx(CCmdTarget* pSender) {
    CObservedSet::DeleteAllEx(pSender);
    m_bounds.SetRectEmpty();
}

BOOL CSelectionSet::RemoveEntry(CSelectionEntry* pEntry, BOOL bDelete) {
    const BOOL bFound = Remove(pEntry);
    // An entry that was not in the set is left undeleted. Without bDelete, a removed entry passes
    // to the caller.
    if (bFound && bDelete)
        delete pEntry;
    return bFound;
}

void CSelectionSet::RecalcBounds() {
    m_bounds.SetRectEmpty();
    POSITION position = GetStartPosition();
    while (position != nullptr) {
        CRect rect = GetNextEntry(position)->GetDrawObj()->m_rect;
        UnionRectNonEmpty(m_bounds, rect);
    }
}

void CSelectionSet::GetBounds(CRect& rRect) const {
    rRect = m_bounds;
    // An empty selection gives (-4, -4, 4, 4), so test IsEmpty, not this rectangle.
    rRect.InflateRect(4, 4);
}

CDrawObj* CSelectionSet::GetSingle(BOOL bAllowFirst) const {
    const int nCount = GetCount();
    // With three entries the result is null, or the first entry's object if bAllowFirst is set.
    if (nCount == 0 || (nCount > 1 && !bAllowFirst))
        return nullptr;
    POSITION position = GetStartPosition();
    return GetNextEntry(position)->GetSelectedObject();
}

CSelectionEntry* CSelectionSet::FindEntry(const CDrawObj* pObject) const {
    POSITION position = GetStartPosition();
    while (position != nullptr) {
        CSelectionEntry* pEntry = GetNextEntry(position);
        // A part is found by itself or by its owner; with several parts of one owner, the first
        // entry wins.
        if (pEntry->GetSelectedObject() == pObject || pEntry->GetDrawObj() == pObject)
            return pEntry;
    }
    return nullptr;
}

CSelectionEntry* CSelectionSet::GetNextEntry(POSITION& rPosition) const {
    CObject* pEntry = nullptr;
    GetNext(rPosition, pEntry);
    return static_cast<CSelectionEntry*>(pEntry);
}

CDrawObj* CSelectionSet::GetNextDrawObj(POSITION& rPosition) const {
    CSelectionEntry* pEntry = GetNextEntry(rPosition);
    return pEntry != nullptr ? pEntry->GetDrawObj() : nullptr;
}
