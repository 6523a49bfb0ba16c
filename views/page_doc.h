// What the page views ask of their document beyond its own members, answered from what each
// document type keeps (a sheet from its drawing page, a drawing from its settings).
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/win/types.h"

class CDrawingDoc;
class CDrawObj;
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

// The design-type documents': their own clipboard format (0: none), the rebuild after their
// content was replaced, the one-shot suppress flag of a double click, the shape of the object
// they edit, and whether they edit a kind-64 symbol.
CLIPFORMAT OwnFormat(CDrawingDoc* pDoc);
void RebuildContent(CDrawingDoc* pDoc);
BOOL TakeSuppressFlag(CDrawingDoc* pDoc);
CDrawObj* CurrentShape(CDrawingDoc* pDoc);
BOOL IsSymbolDocument(CDrawingDoc* pDoc);
// A text object whose text, or a symbol pin whose name, matches the pattern.
BOOL MatchesText(CDrawObj* pObj, LPCSTR lpszPattern, BOOL bMatchCase);

} // namespace page_doc
