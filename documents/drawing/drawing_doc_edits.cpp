// Edits of the whole selection: delete, move, duplicate, resize, rotate, mirror, group, ungroup,
// and the property edit of one object.
#include "documents/drawing/drawing_doc.h"

#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/objects/group.h"
#include "platform/afx/core/cmd_ui.h"

#include <vector>

// The selection rectangle repainted; with bUpdateCounts the counts shown as well.
void CDrawingDoc::InvalidateSelection(BOOL bUpdateCounts) {
    // GetBounds gives the area as it is at the time of the call, so an edit calls this before the
    // change for the old place and after it for the new one.
    CRect bounds;
    GetSelectionSet().GetBounds(bounds);
    InvalidateRect(&bounds, TRUE, bUpdateCounts);
}

// Deletes the selected objects and reports a CException here instead of passing it on.
// DeleteSelectionCommand installs the undo command first; with nothing selected the document stays
// unmodified.
void CDrawingDoc::DeleteSelection() {
    CSelectionSet& selection = GetSelectionSet();
    if (selection.IsEmpty())
        return;
    // Taken before the loop, because afterwards the deleted objects no longer count in the bounds.
    CRect repaint;
    selection.GetBounds(repaint);
    BOOL bRedrawAll = FALSE;
    try {
        POSITION position = selection.GetStartPosition();
        while (position != nullptr) {
            // GetNextEntry moves the position on before the entry is removed and deleted below, so
            // the walk does not stand on a removed entry.
            CSelectionEntry* pEntry = selection.GetNextEntry(position);
            CDrawObj* pObj = pEntry->GetSelectedObject();
            // The type must be read before RemoveObject, which deletes the object.
            if (static_cast<WORD>(pObj->GetType()) == kTypeFilledArea)
                bRedrawAll = TRUE;
            if (RemoveObject(pObj)) {
                // The bounds are recomputed once, after the loop.
                selection.RemoveKeepBounds(pEntry);
                delete pEntry;
            } else {
                // RemoveObject answers 0 for an object missing from its type list; that object
                // lives on and only leaves the selection.
                Deselect(pObj, TRUE, TRUE);
            }
        }
        selection.RecalcBounds();
    } catch (CException* pException) {
        // Entries taken out before the exception left the bounds untouched, so they are recomputed
        // on this path too.
        selection.RecalcBounds();
        if (auto* pAppException = DYNAMIC_DOWNCAST(CAppException, pException))
            pAppException->ReportId(2395, TRUE, nullptr);
        else
            ShowErrorId(2395, TRUE, nullptr);
        pException->Delete();
        // Drops the command set for this deletion, so that Undo is not offered for one that
        // stopped halfway.
        SetLastCommand(nullptr);
    }
    SetModifiedFlag(TRUE);
    InvalidateRect(bRedrawAll ? nullptr : &repaint, TRUE, TRUE);
}

void CDrawingDoc::OnEditDelete() {
    DeleteSelectionCommand();
}

// An active edit tool may do the moving itself; then both the loop and the shift of the bounds are
// skipped.
void CDrawingDoc::MoveSelectionBy(CPoint offset) {
    CSelectionSet& selection = GetSelectionSet();
    if (selection.IsEmpty())
        return;
    InvalidateSelection(FALSE);
    if (!ToolMovesSelection(FALSE)) {
        for (CDrawObj* pObj : GetSelection()) {
            if (pObj->CanMove())
                pObj->MoveBy(offset, TRUE);
        }
        selection.OffsetBounds(offset);
    }
    SetModifiedFlag(TRUE);
    InvalidateSelection(TRUE);
}

// A zero offset does nothing, as each copy would lie exactly on its original.
void CDrawingDoc::DuplicateSelectionBy(CPoint offset) {
    CSelectionSet& selection = GetSelectionSet();
    if ((offset.x == 0 && offset.y == 0) || selection.IsEmpty())
        return;
    if (!ToolMovesSelection(TRUE)) {
        // The copies are selected only after DeselectAll, so the selection ends as exactly the
        // copies. An object that refuses duplication gets no copy and is deselected with the rest.
        std::vector<CDrawObj*> copies;
        for (CDrawObj* pObj : GetSelection()) {
            if (!pObj->CanDuplicate())
                continue;
            CDrawObj* pCopy = pObj->CloneOffset(offset, 1);
            AddObject(pCopy, FALSE, FALSE, TRUE);
            copies.push_back(pCopy);
        }
        DeselectAll(TRUE, FALSE, FALSE);
        for (CDrawObj* pCopy : copies)
            Select(pCopy, kHitFigure, FALSE, FALSE, FALSE);
    }
    SetModifiedFlag(TRUE);
    InvalidateSelection(TRUE);
}

// The common frame of resize, rotate and mirror: repaint the old area, change each object, repaint
// the new area. The bounds are recomputed rather than shifted, because these changes can alter
// their size as well as their place.
template <class Transform>
void CDrawingDoc::TransformSelection(Transform transform) {
    CSelectionSet& selection = GetSelectionSet();
    if (selection.IsEmpty())
        return;
    InvalidateSelection(FALSE);
    for (CDrawObj* pObj : GetSelection())
        transform(pObj);
    selection.RecalcBounds();
    SetModifiedFlag(TRUE);
    InvalidateSelection(TRUE);
}

void CDrawingDoc::ResizeSelection(int nHandle, CPoint offset, const CPoint* pSecondDelta, int nMode) {
    TransformSelection([&](CDrawObj* pObj) {
        pObj->SetRectFromHandle(nHandle, offset, pSecondDelta, nMode, TRUE, nullptr);
    });
}

// Each object gets the same center, so the selection turns as one figure and not each object about
// its own middle.
void CDrawingDoc::RotateSelection(int nAngle, CPoint center, int nFlag) {
    TransformSelection([&](CDrawObj* pObj) { pObj->Rotate(nAngle, center, TRUE, nFlag, TRUE); });
}

void CDrawingDoc::MirrorSelection(BOOL bHorizontal, BOOL bVertical, CPoint center, int nFlag) {
    TransformSelection(
        [&](CDrawObj* pObj) { pObj->Mirror(bHorizontal, bVertical, center, TRUE, nFlag, TRUE); });
}

// Only an empty selection is refused here; the rule of at least two groupable objects is kept by
// OnUpdateGroup.
void CDrawingDoc::GroupSelection() {
    CSelectionSet& selection = GetSelectionSet();
    if (selection.IsEmpty())
        return;
    SetLastCommand(nullptr);
    const CRect& bounds = selection.GetRawBounds();
    auto* pGroup = new CDrawGroup(bounds.TopLeft(), bounds.BottomRight());
    AddObject(pGroup, FALSE, FALSE, TRUE);
    for (CDrawObj* pObj : GetSelection()) {
        // The object passes from its type list to the group. UnindexObject takes it out without
        // deleting it; left in the list, it would be reached both directly and through the group.
        pGroup->AddChild(pObj);
        UnindexObject(pObj);
    }
    DeselectAll(FALSE, FALSE, FALSE);
    Select(pGroup, kHitFigure, TRUE, TRUE, FALSE);
}

void CDrawingDoc::UngroupSelection() {
    CSelectionSet& selection = GetSelectionSet();
    CDrawObj* pObj = selection.GetSingle(FALSE);
    if (pObj == nullptr || pObj->GetType() != kTypeGroup)
        return;
    auto* pGroup = static_cast<CDrawGroup*>(pObj);
    SetLastCommand(nullptr);
    CRect repaint;
    selection.GetBounds(repaint);
    // The selection lets go of the group before the group is deleted below, and the children then
    // become the new selection.
    DeselectAll(FALSE, FALSE, FALSE);
    UnindexObject(pGroup);
    for (int i = 0; i < pGroup->GetChildCount(); ++i) {
        CDrawObj* pChild = pGroup->GetChild(i);
        AddObject(pChild, FALSE, FALSE, TRUE);
        Select(pChild, kHitFigure, FALSE, FALSE, FALSE);
    }
    // The children are back in the document's lists, so the group must give them up before it is
    // deleted.
    pGroup->RemoveAllChildren();
    delete pGroup;
    SetModifiedFlag(TRUE);
    InvalidateRect(&repaint, TRUE, TRUE);
}

// Dissolves nested groups at every depth. If G holds A and H, and H holds B and C, then A, B and C
// go to the type lists and H is deleted before G. A nested group stands in no type list, so
// UnindexObject simply answers 0 for it. The selection is left to the caller.
void CDrawingDoc::ExplodeGroup(CDrawGroup* pGroup) {
    UnindexObject(pGroup);
    for (int i = 0; i < pGroup->GetChildCount(); ++i) {
        CDrawObj* pChild = pGroup->GetChild(i);
        if (pChild->GetType() == kTypeGroup)
            ExplodeGroup(static_cast<CDrawGroup*>(pChild));
        else
            AddObject(pChild, FALSE, FALSE, TRUE);
    }
    pGroup->RemoveAllChildren();
    delete pGroup;
}

void CDrawingDoc::EditObjectProperties(CDrawObj* pObj) {
    // Taken before the edit, which may move or resize the object; the old and the new rectangle
    // are both repainted.
    const CRect before = InvalidRectOf(pObj);
    // SetLastCommand deletes this command if the edit installs another, so afterwards the pointer
    // may only be compared, not followed.
    CEditCommand* pCommand = NewObjectEditCommand(pObj, FALSE, FALSE);
    SetLastCommand(pCommand);
    if (pObj->EditProperties(pObj->m_nSelect, 0, this)) {
        SetModifiedFlag(TRUE);
        InvalidateRect(&before, TRUE, TRUE);
        const CRect after = InvalidRectOf(pObj);
        InvalidateRect(&after, TRUE, TRUE);
    }
    // An edit that made a step of its own (an instance bound to another drawing) keeps it.
    if (GetLastCommand() == pCommand)
        SetLastCommand(nullptr);
}

int CDrawingDoc::MoveOrCopyObjects(CObList& objects, CPoint offset, int nValue, BOOL bCopy) {
    (void)objects;
    (void)offset;
    (void)nValue;
    (void)bCopy;
    return 0;
}

// ---- Command enabling ------------------------------------------------------------------------

template <class Test>
BOOL CDrawingDoc::AllSelected(Test test) const {
    // An empty selection passes every test, so the callers check the count first.
    const CSelectionSet& selection = GetSelectionSet();
    POSITION position = selection.GetStartPosition();
    while (position != nullptr) {
        if (!test(selection.GetNextEntry(position)->GetSelectedObject()))
            return FALSE;
    }
    return TRUE;
}

void CDrawingDoc::OnUpdateGroup(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetSelectionCount() > 1 && AllSelected([](CDrawObj* pObj) { return pObj->CanGroup(); }));
}

void CDrawingDoc::OnUpdateUngroup(CCmdUI* pCmdUI) {
    CDrawObj* pObj = GetSingle(FALSE);
    pCmdUI->Enable(pObj != nullptr && pObj->GetType() == kTypeGroup);
}

void CDrawingDoc::OnUpdateSingleAction(CCmdUI* pCmdUI) {
    CDrawObj* pObj = GetSingle(FALSE);
    pCmdUI->Enable(pObj != nullptr && pObj->WantsSelectionNotice(pObj->m_nSelect, this));
}

BOOL CDrawingDoc::SelectionAccepts() const {
    return GetSelectionCount() > 0 && AllSelected([](CDrawObj* pObj) { return pObj->Accepts(kHitFigure); });
}

void CDrawingDoc::OnUpdateEditableSelection(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsEditable() && SelectionAccepts() && CanRemoveSelection());
}

void CDrawingDoc::OnUpdateEditable(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsEditable());
}

void CDrawingDoc::OnUpdateSelectionAccepts(CCmdUI* pCmdUI) {
    pCmdUI->Enable(SelectionAccepts());
}

// Offered only while something is left to select: with 5 objects it is enabled at 3 selected and
// disabled at 5.
void CDrawingDoc::OnUpdateSelectAll(CCmdUI* pCmdUI) {
    const int nObjects = CountObjects();
    pCmdUI->Enable(!GetTypeMap().IsEmpty() && nObjects > 0 && GetSelectionCount() != nObjects);
}

void CDrawingDoc::OnEditGroup() {
    GroupSelection();
}

void CDrawingDoc::OnEditUngroup() {
    UngroupSelection();
}
