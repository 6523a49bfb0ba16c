// What the tools reach through the view they work in: its drawing document, the sheet's drawing
// page when the document is a sheet of the design database, and the palette's option objects.
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/afx/core/string.h"

class CDocument;
class CDrawingDoc;
class CGroupShapeEx;
class CPointListShape;
class CPolylineElement;
class CDrawingPage;
class CDrawObj;
class CModelDocument;
class CModelObject;
class CView;

// The view's drawing document, or null.
CDrawingDoc* ToolDrawingDoc(CView* pView);
// The design object of the view's sheet document (its drawing page), or null for a drawing
// without one.
CDrawingPage* ToolSheetPage(CView* pView);
// The model document of the view's sheet, or null.
CModelDocument* ToolModelDocument(CView* pView);
// The text of the palette's option object for the command, or null when it keeps none.
CString* ToolOptionText(CView* pView, int nCommand);
// The shape the view's sheet shows for an element, or null.
CDrawObj* ToolElementShape(CView* pView, CModelObject* pElement);
// Invalidates a document rectangle in every view of the tool's document.
void ToolInvalidate(CView* pView, const CRect& rect, BOOL bUpdateSelection);
// The shape of a wire or bus in a document's sheet, or null.
CPointListShape* ToolPointListShape(CDocument* pDoc, CPolylineElement* pElement);
// The shape of an instance pin in the view's sheet, or null.
CGroupShapeEx* ToolPinShape(CView* pView, CModelObject* pPin);
// The angle (0, 90, 180 or 270) at which the sheet palette places connectors and symbols.
int& ToolPlacementAngle(CView* pView);
// The mirror flag with which the sheet palette places symbols.
BOOL& ToolPlacementMirror(CView* pView);
// The grid step of the view's sheet (its root shape's, else the sheet's default); 1 without a
// sheet.
int ToolGridStep(CView* pView);
// Snaps a point (an offset) to the nearest point of the view's sheet grid.
void ToolSnapToGrid(CView* pView, CPoint& point);
