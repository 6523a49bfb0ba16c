// The sheet's edits: every edit of the selection writes through the shapes into the page and ends
// with the change notice (SyncShapes), which makes, updates and deletes shapes by what the page's
// edit capture recorded. A read-only sheet (shown through an instance context) edits nothing.
#include "documents/sheet/sheet_doc.h"

#include "documents/drawing/palette_bar.h"
#include "elements/blocks/net_element.h"
#include "elements/blocks/table_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/symbol_shape.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/core/win_app.h"
#include "views/page_view.h"
#include "views/tools/pin_tool.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CDrawObj*> SelectedObjects(const CSelectionSet& selection) {
    std::vector<CDrawObj*> objects;
    objects.reserve(static_cast<size_t>(selection.GetCount()));
    POSITION position = selection.GetStartPosition();
    while (position != nullptr)
        objects.push_back(selection.GetNextEntry(position)->GetSelectedObject());
    return objects;
}

bool GroupHoldsPiece(const CDrawObj* pObj) {
    const auto* pGroup = dynamic_cast<const CDrawGroup*>(pObj);
    if (pGroup == nullptr)
        return false;
    for (int i = 0; i < pGroup->GetChildCount(); ++i) {
        const CDrawObj* pChild = pGroup->GetChild(i);
        if (pChild->GetType() == kListPiece || GroupHoldsPiece(pChild))
            return true;
    }
    return false;
}

} // namespace

// ---- Adding and deleting shapes ---------------------------------------------------------

BOOL CSheetDoc::AddObject(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts, BOOL bMarkModified) {
    const WORD nType = static_cast<WORD>(pObj->GetType());
    if (nType == kListPiece) {
        // A piece goes into the highlighted shape, never into a list.
        if (m_pHighlight == nullptr)
            return FALSE;
        try {
            m_pHighlight->AddBlockChild(pObj, m_pInstanceContext);
        } catch (CException* pException) {
            // Reported by the block, which took the piece out again.
            pException->Delete();
            return FALSE;
        }
        InvalidateShape(m_pHighlight, bRedraw, bUpdateCounts);
        return TRUE;
    }
    if (nType == kListObject)
        AddObjectShapes();
    return CDrawingDoc::AddObject(pObj, bRedraw, bUpdateCounts, bMarkModified);
}

void CSheetDoc::DeleteObject(CDrawObj* pObj) {
    DeleteShape(pObj);
}

int CSheetDoc::DeleteShape(CDrawObj* pObj) {
    if (pObj == m_pHighlight)
        SetHighlight(nullptr);
    auto remove = [&]() -> int {
        CSelectionSet& selection = GetSelectionSet();
        if (CSelectionEntry* pEntry = selection.FindEntry(pObj)) {
            selection.RemoveEntry(pEntry, TRUE);
            NotifySelectionChanged();
        }
        return CDrawingDoc::RemoveObject(pObj);
    };
    if (remove())
        return 1;
    // A shape inside a group: the group is taken apart first.
    CObList* pGroups = GetTypeMap().Lookup(kTypeGroup);
    if (pGroups == nullptr)
        return 0;
    for (POSITION position = pGroups->GetHeadPosition(); position != nullptr;) {
        auto* pGroup = static_cast<CDrawGroup*>(pGroups->GetNext(position));
        if (!CDrawGroup::ContainsObject(pGroup, pObj))
            continue;
        if (GetSelectionSet().FindEntry(pGroup) != nullptr)
            Deselect(pGroup, FALSE, FALSE);
        ExplodeGroup(pGroup);
        return remove();
    }
    return 0;
}

int CSheetDoc::RemoveObject(CDrawObj* pObj) {
    // A property label is a child of its owner's shape, which takes it out; the labels are not
    // made anew, which would delete this one under the caller.
    if (pObj->GetType() == kTypeLabelShape)
        return RemoveLabelShape(pObj);
    // The database objects go first; a point list cut in part keeps its shape.
    if (m_pDesignObject != nullptr && !IsReadOnly() && RemoveShapeElements(pObj, FALSE) == 0)
        return 0;
    if (pObj == m_pHighlight)
        SetHighlight(nullptr);
    return CDrawingDoc::RemoveObject(pObj);
}

void CSheetDoc::SetLastCommand(CEditCommand* pCommand) {
    CDrawingDoc::SetLastCommand(pCommand);
    if (pCommand == nullptr || m_pDesignObject == nullptr)
        return;
    CStatus status;
    CEditSession::Begin(m_pDesignObject, status);
    SetModifiedFlag(TRUE);
}

// ---- Edits of the selection -------------------------------------------------------------

void CSheetDoc::DeleteSelection() {
    if (IsReadOnly())
        return;
    CDrawingDoc::DeleteSelection();
    SyncShapes(TRUE);
}

void CSheetDoc::RotateSelection(int nAngle, CPoint center, int nFlag) {
    if (IsReadOnly())
        return;
    CDrawingDoc::RotateSelection(nAngle, center, nFlag);
    SyncShapes(TRUE);
}

void CSheetDoc::MirrorSelection(BOOL bHorizontal, BOOL bVertical, CPoint center, int nFlag) {
    if (IsReadOnly())
        return;
    CDrawingDoc::MirrorSelection(bHorizontal, bVertical, center, nFlag);
    SyncShapes(TRUE);
}

void CSheetDoc::MoveSelectionBy(CPoint offset) {
    if (IsReadOnly() || GetSelectionSet().IsEmpty())
        return;
    CDrawingDoc::MoveSelectionBy(offset);
    SyncShapes(TRUE);
}

void CSheetDoc::DuplicateSelectionBy(CPoint offset) {
    CSelectionSet& selection = GetSelectionSet();
    if (IsReadOnly() || (offset.x == 0 && offset.y == 0) || selection.IsEmpty())
        return;
    const std::vector<CDrawObj*> objects = SelectedObjects(selection);
    const int nCount = static_cast<int>(objects.size());
    // The shapes copy their elements on the page; what they answer is not kept: the change
    // notice makes the copies' shapes from the page.
    for (CDrawObj* pObj : objects) {
        if (auto* pGroup = dynamic_cast<CDrawGroup*>(pObj)) {
            for (int i = 0; i < pGroup->GetChildCount(); ++i)
                delete pGroup->GetChild(i)->CloneOffset(offset, 1);
        } else {
            delete pObj->CloneOffset(offset, nCount);
        }
    }
    DeselectAll(TRUE, FALSE, FALSE);
    SetModifiedFlag(TRUE);
    CRect bounds;
    selection.GetBounds(bounds);
    InvalidateRect(&bounds, TRUE, TRUE);
    SyncShapes(TRUE);
}

void CSheetDoc::ResizeSelection(int nHandle, CPoint offset, const CPoint* pSecondDelta, int nMode) {
    if (IsReadOnly() || GetSelectionSet().IsEmpty())
        return;
    CDrawingDoc::ResizeSelection(nHandle, offset, pSecondDelta, nMode);
    SyncShapes(TRUE);
}

BOOL CSheetDoc::CanGroupSelection() const {
    const std::vector<CDrawObj*> objects = SelectedObjects(GetSelectionSet());
    if (objects.size() < 2)
        return FALSE;
    bool bPiece = false, bMixed = false;
    for (CDrawObj* pObj : objects) {
        if (pObj->GetType() == kListPiece)
            bPiece = true;
        if (pObj->GetType() != objects.front()->GetType())
            bMixed = true;
        if (GroupHoldsPiece(pObj))
            return FALSE;
    }
    if (bPiece && bMixed)
        return FALSE;
    return std::all_of(objects.begin(), objects.end(), [](CDrawObj* pObj) { return pObj->CanGroup(); });
}

void CSheetDoc::GroupSelection() {
    if (IsReadOnly() || !CanGroupSelection())
        return;
    CDrawingDoc::GroupSelection();
}

void CSheetDoc::UngroupSelection() {
    if (IsReadOnly())
        return;
    CDrawingDoc::UngroupSelection();
}

void CSheetDoc::InvalidateDocRect(const CRect& rect) {
    CRect copy = rect;
    copy.InflateRect(1, 1);
    InvalidateRect(&copy, TRUE, FALSE);
}

BOOL CSheetDoc::SelectionHasElements() const {
    return !SelectedElements().empty();
}

CDrawObj* CSheetDoc::ResolvePinCollision(CDrawObj* pPiece) {
    auto* pPin = dynamic_cast<CObjectGroupShape*>(pPiece);
    if (pPin == nullptr)
        return nullptr;
    std::vector<CObjectGroupShape*> colliding;
    m_pHighlight->CollectPinsAtPositions({pPin}, colliding);
    if (colliding.empty())
        return nullptr;
    if (AfxMessageBox(4715, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return colliding.front();
    // The pins that stood there go, with their pins in the block; the new one takes their place.
    // None of them is selected: the placing emptied the selection first.
    for (CObjectGroupShape* pOld : colliding) {
        m_pHighlight->RemoveBlockChild(pOld, m_pInstanceContext);
        delete pOld;
    }
    return nullptr;
}

int CSheetDoc::PlaceInHighlight(CShapeTool* pTool) {
    UpdateAllViews(nullptr, kHintApplyTool, nullptr);
    const BOOL bResult = pTool->HasResult();
    pTool->SetTracking(FALSE);
    if (!bResult)
        return 0;
    DeselectAll(TRUE, FALSE, FALSE);
    CDrawObj* pPiece = pTool->CreateResult(1);
    if (pPiece == nullptr)
        return 0;
    if (CDrawObj* pExisting = ResolvePinCollision(pPiece)) {
        // Kept: the pin that stands there is selected in place of the new one.
        delete pPiece;
        Select(pExisting, kHitFigure, TRUE, TRUE, FALSE);
        return 1;
    }
    SetLastCommand(NewAddCommand(pPiece, FALSE, TRUE));
    if (!AddObject(pPiece, FALSE, FALSE, TRUE)) {
        delete pPiece;
        if (CPaletteBar* pBar = GetPaletteBar())
            pBar->PressCommand(kSelectToolCommand, this);
        return 0;
    }
    SyncShapes(TRUE);
    // The update may have made the block's pin shapes anew.
    if (CDrawGroup::ContainsObject(m_pHighlight, pPiece))
        Select(pPiece, kHitFigure, TRUE, TRUE, FALSE);
    return 1;
}

int CSheetDoc::ApplyToolResult(int nZoom, int nFlags) {
    CToolBase* pTool = GetActiveTool();
    const int nMode = pTool != nullptr ? pTool->m_nMode : 0;
    // A block pin placed into the highlighted block: a pin already at its place is asked about.
    if (auto* pShapeTool = dynamic_cast<CShapeTool*>(pTool);
        pShapeTool != nullptr && pShapeTool->m_nToolId == kBlockPinCommand && m_pHighlight != nullptr &&
        (nMode == kToolModeCreateObject || nMode == kToolModeCreateConstrained))
        return PlaceInHighlight(pShapeTool);
    const int nResult = CDrawingDoc::ApplyToolResult(nZoom, nFlags);
    // A creating tool's element reaches the shapes through the change notice.
    if (nMode == kToolModeCreateObject || nMode == kToolModeCreateConstrained || nMode == kToolModePlace)
        SyncShapes(TRUE);
    return nResult;
}

// ---- Lookups and highlight --------------------------------------------------------------

CInstanceShape* CSheetDoc::FindInstanceShape(const CModelObject* pElement) {
    for (WORD nType : {kListInstance, kListPlaced}) {
        CObList* pList = GetTypeMap().Lookup(nType);
        if (pList == nullptr)
            continue;
        for (POSITION position = pList->GetHeadPosition(); position != nullptr;) {
            auto* pShape = static_cast<CInstanceShape*>(pList->GetNext(position));
            if (static_cast<const CModelObject*>(pShape->GetElement()) == pElement)
                return pShape;
        }
    }
    return nullptr;
}

void CSheetDoc::ShowShape(CDrawObj* pShape) {
    if (pShape == nullptr)
        return;
    CRect bounds = pShape->m_rect;
    bounds.NormalizeRect();
    POSITION position = GetFirstViewPosition();
    while (position != nullptr) {
        auto* pView = dynamic_cast<CPageView*>(GetNextView(position));
        if (pView == nullptr)
            continue;
        CRect visible;
        pView->GetVisibleDocRect(visible);
        visible.NormalizeRect();
        if (bounds.left < visible.left || bounds.top < visible.top || bounds.right > visible.right ||
            bounds.bottom > visible.bottom)
            pView->CenterOn(bounds.CenterPoint());
    }
}

CDrawObj* CSheetDoc::FindSymbolShape(const CModelObject* pElement) {
    CObList* pList = GetTypeMap().Lookup(kListSymbol23);
    if (pList == nullptr)
        return nullptr;
    for (POSITION position = pList->GetHeadPosition(); position != nullptr;) {
        auto* pShape = static_cast<CSymbolShape*>(pList->GetNext(position));
        if (static_cast<const CModelObject*>(pShape->GetElement()) == pElement)
            return pShape;
    }
    return nullptr;
}

CDrawObj* CSheetDoc::FindPropertyLabel(const CPropertyItem* pProperty) {
    CDrawObjIterator iterator(this);
    while (CDrawObj* pShape = iterator.Next()) {
        if (pShape->GetType() != kListPropertyLabel)
            continue;
        if (auto* pLabel = dynamic_cast<CLabelShape*>(pShape);
            pLabel != nullptr && pLabel->m_pItem == pProperty)
            return pLabel;
    }
    return nullptr;
}

void CSheetDoc::SetHighlight(CPlacedShape* pShape) {
    if (m_pHighlight != nullptr) {
        m_pHighlight->SetBodyHighlight(0);
        InvalidateShape(m_pHighlight, TRUE, FALSE);
    }
    if (pShape != nullptr) {
        pShape->SetBodyHighlight(1);
        InvalidateShape(pShape, TRUE, FALSE);
    }
    m_pHighlight = pShape;
}
