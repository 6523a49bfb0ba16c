/*
 * Answers the page views' questions about a document by testing its class with dynamic_cast and
 * falling back to a default when the class keeps no such value. The functions hold no state of
 * their own. Most of them use the document without a null test, so the caller has to pass a real
 * one.
 */
#include "views/page_doc.h"

#include "app/design_app.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_records.h"
#include "elements/pages/drawing_page.h"
#include "foundation/path_name.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "graphics/text/draw_text.h"
#include "params/sets/design_settings.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/ole/data_transfer.h"
#include "resources/view_ids.h"
#include "views/tools/drop_formats.h"

#include <algorithm>

namespace page_doc {

namespace {

// A drawing without page settings of its own shows the default paper.
constexpr CSize kDefaultPage(1100, 850);
// Also the step for a drawing document that is not a sheet.
constexpr int kDefaultGrid = 10;

} // namespace

// A sheet answers first. Another drawing gives its own page size only if it has document settings,
// otherwise the default of 1100 by 850.
CSize PageSize(CDrawingDoc* pDoc) {
    if (auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc))
        return pSheet->GetPaperSize();
    if (pDoc->GetDocSettings())
        return pDoc->GetPageSize();
    return kDefaultPage;
}

int GridStep(CDrawingDoc* pDoc) {
    // The minimum of 1 matters because the views divide by this step when they snap.
    if (auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc))
        return std::max(pSheet->GetGridDefault(), 1);
    return kDefaultGrid;
}

double SecondLayerScale(CDrawingDoc* pDoc) {
    (void)pDoc;
    // A percentage, so the second layer is neither enlarged nor reduced by it.
    return 100.0;
}

double UnitsPerInch(CDrawingDoc* pDoc) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc);
    const double u = pSheet ? pSheet->GetUnitsPerPixelX() : 100.0;
    // CPageView::BeginDraw divides by this value when printing, so zero or less is replaced by
    // 100.
    return u > 0 ? u : 100.0;
}

BOOL IsMetric(CDrawingDoc* pDoc) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc);
    // A sheet that has no page yet falls through to the program's setting.
    if (CDrawingPage* pPage = pSheet ? pSheet->GetPage() : nullptr)
        return pPage->GetRecord().metric != 0;
    const CDesignApp* pApp = GetDesignApp();
    const CDesignSettings* pSettings = pApp ? pApp->GetDesignSettings() : nullptr;
    return pSettings && pSettings->GetBoolSetting6712() == 1;
}

void ContentExtents(CDrawingDoc* pDoc, CRect& rRect) {
    pDoc->GetObjectsBounds(rRect);
}

void NotifyCursorPos(CDrawingDoc* pDoc, CView* pView, const CPoint* pDocPoint) {
    (void)pDocPoint;
    // A sheet keeps its zoom in the third status pane; no object is reported at a point.
    if (auto* pSheet = dynamic_cast<CSheetDocBase*>(pDoc))
        pSheet->ShowObjectStatus(pView, nullptr);
}

// A sheet takes the elements of sheets; a symbol or drawing document graphic objects and pin
// records; a plain drawing nothing (its view makes no drop tool).
BOOL AcceptsData(CDrawingDoc* pDoc, COleDataObject* pDataObject) {
    if (pDataObject == nullptr)
        return FALSE;
    if (dynamic_cast<CDesignTypeDocBase*>(pDoc) != nullptr)
        return CDesignTypeDocBase::CanPaste(pDataObject) ||
               pDataObject->IsDataAvailable(GetPinRecordsFormat());
    if (dynamic_cast<CSheetDoc*>(pDoc) != nullptr)
        return pDataObject->IsDataAvailable(GetSheetClipboardFormat());
    return FALSE;
}

HCURSOR ToolCursor() {
    if (HCURSOR hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_TOOL_CURSOR)))
        return hCursor;
    // The system's cross belongs to no module, hence the null instance.
    return ::LoadCursor(nullptr, IDC_CROSS);
}

BOOL StartsOnMove(CPaletteBar* pBar) {
    (void)pBar;
    return FALSE;
}

CLIPFORMAT OwnFormat(CDrawingDoc* pDoc) {
    (void)pDoc;
    return 0;
}

void RebuildContent(CDrawingDoc* pDoc) {
    pDoc->SetModifiedFlag(TRUE);
    // A null sender leaves out no view, and hint 0 makes a page view repaint completely.
    pDoc->UpdateAllViews(nullptr, 0, nullptr);
}

BOOL TakeSuppressFlag(CDrawingDoc* pDoc) {
    (void)pDoc;
    return FALSE;
}

CDrawObj* CurrentShape(CDrawingDoc* pDoc) {
    auto* pDesignType = dynamic_cast<CDesignTypeDocBase*>(pDoc);
    return pDesignType != nullptr ? pDesignType->GetCurrentShape() : nullptr;
}

BOOL IsSymbolDocument(CDrawingDoc* pDoc) {
    (void)pDoc;
    return FALSE;
}

BOOL MatchesText(CDrawObj* pObj, LPCSTR lpszPattern, BOOL bMatchCase) {
    // The class alone is not enough for a text object: one with a type other than kTypeText does
    // not match, whatever its text.
    if (auto* pText = dynamic_cast<CDrawText*>(pObj))
        return pObj->GetType() == kTypeText && MatchWildcard(lpszPattern, pText->m_strText, bMatchCase);
    if (auto* pPin = dynamic_cast<CSymbolPinShape*>(pObj))
        return MatchWildcard(lpszPattern, pPin->GetNameQuery(), bMatchCase);
    return FALSE;
}

} // namespace page_doc
