// What the page views ask of their document beyond its own members, answered from what each
// document type keeps (a sheet from its drawing page, a drawing from its settings).
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/win/types.h"

class CDrawingDoc;
class COleDataObject;
class CPaletteBar;
class CView;

namespace page_doc {

// The page in document units: a sheet's printable area, a drawing's page setting.
CSize PageSize(CDrawingDoc* pDoc);
// The snap and grid step in document units (at least 1).
int GridStep(CDrawingDoc* pDoc);
// The second layer's drawing scale in percent.
double SecondLayerScale(CDrawingDoc* pDoc);
double UnitsPerInch(CDrawingDoc* pDoc);
// Whether lengths show in metric units: a sheet's page, else the program's setting 6712.
BOOL IsMetric(CDrawingDoc* pDoc);
// The union of the objects' rectangles.
void ContentExtents(CDrawingDoc* pDoc, CRect& rRect);
// The document shows where the cursor is (null: not over the view).
void NotifyCursorPos(CDrawingDoc* pDoc, CView* pView, const CPoint* pDocPoint);
// Whether the document takes the data (its own clipboard formats).
BOOL AcceptsData(CDrawingDoc* pDoc, COleDataObject* pDataObject);
// The tools' cursor: the program's, else the cross.
HCURSOR ToolCursor();
BOOL StartsOnMove(CPaletteBar* pBar);

} // namespace page_doc
