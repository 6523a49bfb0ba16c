// The mouse tools the page and sheet views make: by palette command, for a handle, for moving
// the selection, and the rubber bands. Each answers a new tool (the caller hands it to the
// document) or null when the command makes none.
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/win/types.h"

#include <vector>

class CBitmap;
class CDrawingDoc;
class CDrawObj;
class CEditTool;
class CPageView;
class CFile;
class COleDataObject;
class CPaletteBar;
class CSheetView;
class CSheetViewBase;

namespace view_tools {

// The page view's defaults: the figures of the drawing palette.
CEditTool* MakePageTool(CPageView* pView, UINT nID, CPoint docPoint);
CEditTool* MakePageHandleTool(CPageView* pView, CDrawObj* pObj, int nHandle, const CPoint* pPoint);
// The selection drag over the current selection set, from the pressed point and its snapped one.
CEditTool* MakeSelectionTool(CPageView* pView, CPoint exactPoint, CPoint docPoint, int nMoveOption);
// The rubber-band rectangle of a selection from the press point, and of the zoom command
// (waiting for its press).
CEditTool* MakeRectTool(CPageView* pView, CPoint docPoint);
CEditTool* MakeZoomTool(CPageView* pView);
// The bitmap of the palette's bitmap tool, loaded from its file; without one the palette goes
// back to the pointer (message 2309) and null is answered.
CBitmap* LoadPaletteBitmap(CPageView* pView, CDrawingDoc* pDoc);

// The sheet views': the design drawing tools (null for a command they do not make).
CEditTool* MakeDesignTool(CSheetViewBase* pView, UINT nID, CPoint docPoint);
CEditTool* MakeDesignMoveTool(CSheetViewBase* pView, CPoint docPoint, int nMoveOption);
CEditTool* MakeDesignHandleTool(CSheetViewBase* pView, CPoint docPoint);
// The context menu's title item of a tool: 2138 a bus tool, 2139 a wire tool, else 2135.
UINT ToolMenuTitle(CEditTool* pTool);

// The sheet view's: the design commands 6205..6232 and 5177 (null for any other).
CEditTool* MakeSheetTool(CSheetView* pView, UINT nID, CPoint docPoint);
BOOL IsSheetToolCommand(UINT nID);
// The zone frame's and the connections' handle tools (null: the page view's).
CEditTool* MakeSheetHandleTool(CSheetView* pView, CDrawObj* pObj, int nHandle, CPoint start);
// The pin move of a selection made only of pins of one owner (null otherwise).
CEditTool* MakePinMoveTool(CSheetView* pView, CPoint point, CPoint docPoint);
// The drop tools of data and of an element stream, when they read their data.
CEditTool* MakeSheetDropTool(CSheetView* pView, COleDataObject* pDataObject, CPoint docPoint);
CEditTool* MakeStreamDropTool(CSheetView* pView, CFile* pStream, CPoint docPoint);
BOOL IsPinTool(CEditTool* pTool);
BOOL IsConnectorTool(CEditTool* pTool);
// The zone frame the sheet's frame command adds (null without a page).
CDrawObj* MakeZoneFrame(CSheetView* pView);
// The palette's placement angle and second placement value back to 0.
void ResetPlacement(CPaletteBar* pBar);

// The design type view's: the stamp (6217) and symbol pin (6218) tools, the square handle of a
// group element, the move of a selection of symbol pins, and its drop tools.
CEditTool* MakeDesignTypeTool(CSheetViewBase* pView, UINT nID, CPoint docPoint);
CEditTool* MakeSquareHandleTool(CSheetViewBase* pView, CDrawObj* pObj, int nHandle, CPoint start);
CEditTool* MakeSymbolPinMoveTool(CSheetViewBase* pView, const std::vector<CDrawObj*>& pins, CPoint point,
                                 CPoint docPoint);
CEditTool* MakeDesignDropTool(CSheetViewBase* pView, COleDataObject* pDataObject, CPoint docPoint);

} // namespace view_tools
