// Picking and rectangle selection: a click of the selection tool, with cycling through the
// objects under the point, and the tool results that select by point or by rectangle.
#include "documents/drawing/drawing_doc.h"

#include "graphics/objects/draw_obj.h"

int CDrawingDoc::HitTolerance(int nZoom) {
    // A zoom of 0 or below counts as 1 %: no division by zero.
    const int64_t nPercent = nZoom > 0 ? nZoom : 1;
    const int64_t nTolerance = 4 * (100000 / (nPercent * 1000));
    return nTolerance == 0 ? 1 : static_cast<int>(nTolerance);
}

namespace {

// The pick of an object whose rectangle the point hits: 0 for a hit that selects nothing.
int HandleCode(CDrawObj* pObj, CPoint point, int nZoom) {
    const int nCode = pObj->HitTestHandle(point, nZoom);
    return nCode == kHitInside ? 0 : nCode;
}

// The pick of an object: 0 for a miss or a hit that selects nothing.
int PickCode(CDrawObj* pObj, CPoint point, int nZoom, int nTolerance) {
    return pObj->HitTestRect(point, nTolerance) ? HandleCode(pObj, point, nZoom) : 0;
}

// Hands the objects of a layer to visit in walk order, forward (types ascending, each list from
// head to tail) or backward (the exact reverse), until visit answers true.
template <class Visit>
void WalkLayer(const CTypeMap& map, BOOL bBackward, Visit visit) {
    WORD nType;
    CObList* pList;
    if (!bBackward) {
        for (POSITION entry = map.GetStartPosition(); entry != nullptr;) {
            map.GetNextAssoc(entry, nType, pList);
            for (POSITION item = pList->GetHeadPosition(); item != nullptr;)
                if (visit(static_cast<CDrawObj*>(pList->GetNext(item))))
                    return;
        }
        return;
    }
    for (POSITION entry = map.GetLastPosition(); entry != nullptr;) {
        map.GetPrevEntry(entry, nType, pList);
        for (POSITION item = pList->GetTailPosition(); item != nullptr;)
            if (visit(static_cast<CDrawObj*>(pList->GetPrev(item))))
                return;
    }
}

} // namespace

void CDrawingDoc::DropFromSelection(CDrawObj* pObj) {
    // A click that drops an object also clears its code: an object that kept it would show its
    // handles, and no later click could select it again (a click selects only objects without one).
    CSelectionSet& selection = GetSelectionSet();
    if (CSelectionEntry* pEntry = selection.FindEntry(pObj))
        selection.RemoveEntry(pEntry, TRUE);
    pObj->ClearSelection();
}

int CDrawingDoc::PickAt(CPoint point, int nZoom, BOOL bExtend, int nCycle, int& rnCode) {
    const int nTolerance = HitTolerance(nZoom);
    rnCode = 0;
    CSelectionSet& selection = GetSelectionSet();
    BOOL bCycling = (nCycle == 1 || nCycle == 2) && selection.GetCount() <= 1;
    BOOL bBackward = FALSE;
    CDrawObj* pCurrent = nullptr;
    CDrawObj* pDrop = nullptr;

    if (bCycling) {
        pCurrent = selection.GetSingle(FALSE);
        if (pCurrent == nullptr) {
            bCycling = FALSE;
        } else {
            CPoint pickPoint = point;
            const int nPick = pCurrent->HitTestHandle(pickPoint, nZoom);
            if (nPick == kHitNone || nPick == kHitInside) {
                bCycling = FALSE;
            } else {
                bExtend = FALSE;
                bBackward = nCycle == 2;
            }
        }
    } else if (!bExtend && selection.GetCount() == 1) {
        CDrawObj* pOnly = selection.GetSingle(FALSE);
        CPoint pickPoint = point;
        const int nPick = pOnly->HitTestHandle(pickPoint, nZoom);
        if (nPick != kHitNone && nPick != kHitInside) {
            // A click on a handle of the only selected object only switches its code.
            rnCode = nPick;
            if (pOnly->m_nSelect != nPick) {
                pOnly->SetSelection(nPick, this);
                const CRect rect = InvalidRectOf(pOnly);
                InvalidateRect(&rect, TRUE, TRUE);
            }
            NotifySelectionChanged();
            return 0;
        }
        const CRect rect = InvalidRectOf(pOnly);
        DropFromSelection(pOnly);
        InvalidateRect(&rect, TRUE, TRUE);
        NotifySelectionChanged();
    }

    CDrawObj* pFound = nullptr;
    const auto take = [&](CDrawObj* pTested) {
        if (!pTested->HitTestRect(point, nTolerance))
            return false;
        const int nCode = HandleCode(pTested, point, nZoom);
        if (nCode == 0)
            return false;
        CDrawObj* pPart = pTested->FindPart(nCode);
        pFound = pPart != nullptr ? pPart : pTested;
        rnCode = nCode;
        return true;
    };
    if (!bCycling) {
        // The plain click, kept apart from the cycling walk so that the test of each object stays
        // as small as the loop over every object it is.
        WalkLayer(GetTypeMap(), bBackward, take);
    } else {
        WalkLayer(GetTypeMap(), bBackward, [&](CDrawObj* pObj) {
            CDrawObj* pTested = pObj;
            if (bCycling) {
                // Up to the current object nothing is tested; after it, the search goes on.
                pTested = nullptr;
                if (pObj->m_nSelect != 0) {
                    bCycling = FALSE;
                    pDrop = pObj;
                }
                if (POSITION position = pObj->FindChildPosition(pCurrent)) {
                    bCycling = FALSE;
                    pDrop = pCurrent;
                    pObj->GetNextChild(position); // the current object; its followers are tested
                    while (position != nullptr) {
                        CDrawObj* pChild = pObj->GetNextChild(position);
                        if (pChild != nullptr && pChild->HitTestRect(point, nTolerance)) {
                            pTested = pChild;
                            break;
                        }
                    }
                }
                if (pTested == nullptr)
                    return false;
            }
            return take(pTested);
        });
    }

    const BOOL bNew = pFound != nullptr && pFound->m_nSelect == 0;
    if (!bExtend && !selection.IsEmpty() && bNew)
        DeselectAll(TRUE, FALSE, FALSE);
    if (pDrop != nullptr) {
        const CRect rect = InvalidRectOf(pDrop);
        DropFromSelection(pDrop);
        InvalidateRect(&rect, TRUE, FALSE);
        NotifySelectionChanged();
    }
    if (bNew) {
        Select(pFound, rnCode, TRUE, FALSE, FALSE);
    } else if (pFound != nullptr) {
        if (pFound->m_nSelect != rnCode) {
            pFound->SetSelection(rnCode, this);
            const CRect rect = InvalidRectOf(pFound);
            InvalidateRect(&rect, TRUE, FALSE);
        }
        NotifySelectionChanged();
    }
    InvalidateRect(nullptr, FALSE, TRUE);
    NotifySelectionChanged();
    return bNew;
}

void CDrawingDoc::DeselectAt(CPoint point, int nZoom) {
    const int nTolerance = HitTolerance(nZoom);
    CSelectionSet& selection = GetSelectionSet();
    POSITION position = selection.GetStartPosition();
    while (position != nullptr) {
        CSelectionEntry* pEntry = selection.GetNextEntry(position);
        CDrawObj* pObj = pEntry->GetSelectedObject();
        if (PickCode(pObj, point, nZoom, nTolerance) != 0) {
            const CRect rect = InvalidRectOf(pObj);
            DropFromSelection(pObj);
            InvalidateRect(&rect, TRUE, TRUE);
            NotifySelectionChanged();
            break;
        }
    }
    NotifySelectionChanged();
}

void CDrawingDoc::SelectOnlyAt(CPoint point, int nZoom) {
    const int nTolerance = HitTolerance(nZoom);
    CSelectionSet& selection = GetSelectionSet();
    CDrawObj* pKept = nullptr;
    int nKeptCode = 0;
    POSITION position = selection.GetStartPosition();
    while (position != nullptr) {
        CDrawObj* pObj = selection.GetNextEntry(position)->GetSelectedObject();
        if (!pObj->HitTestRect(point, nTolerance))
            continue;
        CPoint pickPoint = point;
        const int nCode = pObj->HitTestHandle(pickPoint, nZoom);
        if (nCode != kHitInside) {
            pKept = pObj;
            nKeptCode = nCode;
            break;
        }
    }
    // The counts are told here too: a click beside every object leaves nothing selected.
    DeselectAll(TRUE, TRUE, FALSE);
    if (pKept != nullptr)
        Select(pKept, nKeptCode, TRUE, TRUE, FALSE);
    NotifySelectionChanged();
}

void CDrawingDoc::SelectInRectangle(const CRect& rect, BOOL bKeep) {
    CRect area = rect;
    ++area.right;
    ++area.bottom;
    if (!bKeep)
        DeselectAll(TRUE, FALSE, FALSE);
    const BOOL bTouch = GetSetting2308() == 1;
    CRect total(0, 0, 0, 0);
    WalkLayer(GetTypeMap(), FALSE, [&](CDrawObj* pObj) {
        if (!pObj->IntersectsRect(area, !bTouch))
            return false;
        if (pObj->m_nSelect != 0)
            pObj->SelectInRect(area, this);
        else if (pObj->SelectInRect(area, this))
            GetSelectionSet().Add(new CSelectionEntry(this, pObj));
        else
            Select(pObj, kHitFigure, FALSE, FALSE, FALSE);
        CRect repaint = InvalidRectOf(pObj);
        UnionRectNonEmpty(total, repaint);
        return false;
    });
    InvalidateRect(&total, TRUE, TRUE);
    NotifySelectionChanged();
}
