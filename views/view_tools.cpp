#include "views/view_tools.h"

#include "platform/afx/ole/data_transfer.h"
#include "resources/view_ids.h"
#include "views/page_view.h"
#include "views/tools/tool_base.h"

namespace view_tools {

CEditTool* MakePageTool(CPageView* pView, UINT nID, CPoint docPoint) {
    (void)pView;
    (void)nID;
    (void)docPoint;
    return nullptr;
}

CEditTool* MakePageHandleTool(CPageView* pView, CDrawObj* pObj, int nHandle, const CPoint* pPoint) {
    (void)pView;
    (void)pObj;
    (void)nHandle;
    (void)pPoint;
    return nullptr;
}

CEditTool* MakeSelectionTool(CPageView* pView, CPoint docPoint, int nMoveOption) {
    (void)pView;
    (void)docPoint;
    (void)nMoveOption;
    return nullptr;
}

CEditTool* MakeRectTool(CPageView* pView, CPoint docPoint) {
    (void)pView;
    (void)docPoint;
    return nullptr;
}

CEditTool* MakeZoomTool(CPageView* pView) {
    (void)pView;
    return nullptr;
}

CBitmap* LoadPaletteBitmap(CPageView* pView, CDrawingDoc* pDoc) {
    (void)pView;
    (void)pDoc;
    return nullptr;
}

CEditTool* MakeDesignTool(CSheetViewBase* pView, UINT nID, CPoint docPoint) {
    (void)pView;
    (void)nID;
    (void)docPoint;
    return nullptr;
}

CEditTool* MakeDesignMoveTool(CSheetViewBase* pView, CPoint docPoint, int nMoveOption) {
    (void)pView;
    (void)docPoint;
    (void)nMoveOption;
    return nullptr;
}

CEditTool* MakeDesignHandleTool(CSheetViewBase* pView, CPoint docPoint) {
    (void)pView;
    (void)docPoint;
    return nullptr;
}

UINT ToolMenuTitle(CEditTool* pTool) {
    (void)pTool;
    return ID_MENU_TOOL;
}

CEditTool* MakeSheetTool(CSheetView* pView, UINT nID, CPoint docPoint) {
    (void)pView;
    (void)nID;
    (void)docPoint;
    return nullptr;
}

BOOL IsSheetToolCommand(UINT nID) {
    return nID == ID_TOOL_NET_SYMBOL || (nID >= ID_TOOL_SYMBOL_5 && nID <= ID_TOOL_SYMBOL && nID != 6214 &&
                                         (nID < ID_TOOL_STAMP || nID > 6230 || nID == ID_TOOL_PIN_MARK));
}

CEditTool* MakeSheetHandleTool(CSheetView* pView, CDrawObj* pObj, int nHandle, CPoint start) {
    (void)pView;
    (void)pObj;
    (void)nHandle;
    (void)start;
    return nullptr;
}

CEditTool* MakePinMoveTool(CSheetView* pView, CPoint point, CPoint docPoint) {
    (void)pView;
    (void)point;
    (void)docPoint;
    return nullptr;
}

CEditTool* MakeSheetDropTool(CSheetView* pView, COleDataObject* pDataObject, CPoint docPoint) {
    (void)pView;
    (void)docPoint;
    delete pDataObject;
    return nullptr;
}

CEditTool* MakeStreamDropTool(CSheetView* pView, CFile* pStream, CPoint docPoint) {
    (void)pView;
    (void)pStream;
    (void)docPoint;
    return nullptr;
}

BOOL IsPinTool(CEditTool* pTool) {
    (void)pTool;
    return FALSE;
}

BOOL IsConnectorTool(CEditTool* pTool) {
    (void)pTool;
    return FALSE;
}

CDrawObj* MakeZoneFrame(CSheetView* pView) {
    (void)pView;
    return nullptr;
}

void ResetPlacement(CPaletteBar* pBar) {
    (void)pBar;
}

CEditTool* MakeDesignTypeTool(CSheetViewBase* pView, UINT nID, CPoint docPoint) {
    (void)pView;
    (void)nID;
    (void)docPoint;
    return nullptr;
}

CEditTool* MakeSquareHandleTool(CSheetViewBase* pView, CDrawObj* pObj, int nHandle, CPoint start) {
    (void)pView;
    (void)pObj;
    (void)nHandle;
    (void)start;
    return nullptr;
}

CEditTool* MakeSymbolPinMoveTool(CSheetViewBase* pView, const std::vector<CDrawObj*>& pins, CPoint point,
                                 CPoint docPoint) {
    (void)pView;
    (void)pins;
    (void)point;
    (void)docPoint;
    return nullptr;
}

CEditTool* MakeDesignDropTool(CSheetViewBase* pView, COleDataObject* pDataObject, CPoint docPoint) {
    (void)pView;
    (void)docPoint;
    delete pDataObject;
    return nullptr;
}

} // namespace view_tools
