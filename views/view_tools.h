// The mouse tools the page and sheet views make: by palette command, for a handle, for moving
// the selection, and the rubber bands. Each answers a new tool (the caller hands it to the
// document) or null when the command makes none.
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/win/types.h"

class CDrawObj;
class CEditTool;
class CPageView;
class CSheetViewBase;

namespace view_tools {

// The page view's defaults: the figures of the drawing palette.
CEditTool* MakePageTool(CPageView* pView, UINT nID, CPoint docPoint);
CEditTool* MakePageHandleTool(CPageView* pView, CDrawObj* pObj, int nHandle, const CPoint* pPoint);
// The selection drag over the current selection set.
CEditTool* MakeSelectionTool(CPageView* pView, CPoint docPoint, int nMoveOption);
// A rubber-band rectangle (selection or zoom).
CEditTool* MakeRectTool(CPageView* pView, CPoint docPoint);

// The sheet views': the design drawing tools (null for a command they do not make).
CEditTool* MakeDesignTool(CSheetViewBase* pView, UINT nID, CPoint docPoint);
CEditTool* MakeDesignMoveTool(CSheetViewBase* pView, CPoint docPoint, int nMoveOption);
CEditTool* MakeDesignHandleTool(CSheetViewBase* pView, CPoint docPoint);
// The context menu's title item of a tool: 2138 a bus tool, 2139 a wire tool, else 2135.
UINT ToolMenuTitle(CEditTool* pTool);

} // namespace view_tools
