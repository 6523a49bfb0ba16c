#include "views/view_tools.h"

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

} // namespace view_tools
