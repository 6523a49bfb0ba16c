/*
 * Leads from a view to what a tool needs of its document, its sheet or its palette. Each lookup
 * casts the view's document to the wanted class and passes null on when a link of the chain is
 * missing, so tools can ask in a plain drawing as well as in a sheet. The placement angle and
 * mirror flag are the exception: they are shared statics and ignore the view.
 */
#include "views/tools/tool_context.h"

#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/box_group_shape.h"
#include "platform/afx/views/view.h"
#include "views/tools/shape_tools.h"

#include <algorithm>

namespace {

CSheetDoc* SheetOf(CDocument* pDoc) {
    // The cast also gives null for a null document, so the callers need no test of their own.
    return dynamic_cast<CSheetDoc*>(pDoc);
}

CSheetDoc* SheetOf(CView* pView) {
    return pView != nullptr ? SheetOf(pView->GetDocument()) : nullptr;
}

} // namespace

CDrawingDoc* ToolDrawingDoc(CView* pView) {
    return pView != nullptr ? dynamic_cast<CDrawingDoc*>(pView->GetDocument()) : nullptr;
}

CDrawingPage* ToolSheetPage(CView* pView) {
    CSheetDoc* pSheet = SheetOf(pView);
    return pSheet != nullptr ? pSheet->GetPage() : nullptr;
}

CModelDocument* ToolModelDocument(CView* pView) {
    CSheetDoc* pSheet = SheetOf(pView);
    return pSheet != nullptr ? pSheet->GetModelDocument() : nullptr;
}

CString* ToolOptionText(CView* pView, int nCommand) {
    CDrawingDoc* pDoc = ToolDrawingDoc(pView);
    CPaletteBar* pBar = pDoc != nullptr ? pDoc->GetPaletteBar() : nullptr;
    auto* pOptions = pBar != nullptr ? dynamic_cast<CFontToolOptions*>(pBar->FindTool(nCommand)) : nullptr;
    // Points into the option object itself, so writing through it changes the palette's text. An
    // option of another class counts as none.
    return pOptions != nullptr ? &pOptions->m_strText : nullptr;
}

CDrawObj* ToolElementShape(CView* pView, CModelObject* pElement) {
    CSheetDoc* pSheet = SheetOf(pView);
    return pSheet != nullptr ? pSheet->FindElementShape(pElement) : nullptr;
}

void ToolInvalidate(CView* pView, const CRect& rect, BOOL bUpdateSelection) {
    if (CDrawingDoc* pDoc = ToolDrawingDoc(pView))
        pDoc->InvalidateRect(&rect, TRUE, bUpdateSelection);
}

CPointListShape* ToolPointListShape(CDocument* pDoc, CPolylineElement* pElement) {
    CSheetDoc* pSheet = SheetOf(pDoc);
    return pSheet != nullptr ? pSheet->FindPointListShape(pElement) : nullptr;
}

CGroupShapeEx* ToolPinShape(CView* pView, CModelObject* pPin) {
    CSheetDoc* pSheet = SheetOf(pView);
    return pSheet != nullptr ? pSheet->FindPinShape(pPin) : nullptr;
}

// The palette bar keeps no placement angle and mirror flag yet; one of each serves every sheet
// until it does.
int& ToolPlacementAngle(CView*) {
    // Returned by reference, so callers set the angle by assignment; the view is not looked at and
    // may be null.
    static int s_nAngle = 0;
    return s_nAngle;
}

BOOL& ToolPlacementMirror(CView*) {
    static BOOL s_bMirror = FALSE;
    return s_bMirror;
}

int ToolGridStep(CView* pView) {
    CSheetDoc* pSheet = SheetOf(pView);
    if (pSheet == nullptr)
        return 1;
    // The lower limit of 1 keeps a step of 0 or less from reaching the snapping: 0 becomes 1, 10
    // stays 10.
    if (CBoxGroupShape* pRoot = pSheet->GetRootShape())
        return std::max(pRoot->GetGridStep(), 1);
    return std::max(pSheet->GetGridDefault(), 1);
}

void ToolSnapToGrid(CView* pView, CPoint& point) {
    CSheetDoc* pSheet = SheetOf(pView);
    // A root shape snaps by its own rule; the plain step serves only when there is none.
    if (CBoxGroupShape* pRoot = pSheet != nullptr ? pSheet->GetRootShape() : nullptr) {
        pRoot->SnapPointToGrid(point);
        return;
    }
    point = SnapToGridStep(point, ToolGridStep(pView));
}
