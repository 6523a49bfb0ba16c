// The run-time classes of the mouse tools, in their registration order (the list links every
// tool's unit).
#include "platform/afx/core/object.h"
#include "views/tools/connection_tools.h"
#include "views/tools/design_move_tools.h"
#include "views/tools/design_tools.h"
#include "views/tools/instance_tool.h"
#include "views/tools/pin_tool.h"
#include "views/tools/placement_tools.h"
#include "views/tools/selection_tools.h"
#include "views/tools/shape_tools.h"
#include "views/tools/tool_classes.h"

void RegisterMouseToolClasses() {
    CRuntimeClass* const classes[] = {
        // The shape-creating tools.
        RUNTIME_CLASS(CShapeTool),
        RUNTIME_CLASS(CLineTool),
        RUNTIME_CLASS(CRectTool),
        RUNTIME_CLASS(CArcTool),
        RUNTIME_CLASS(CPolylineTool),
        RUNTIME_CLASS(CTextTool),
        RUNTIME_CLASS(CBitmapTool),
        RUNTIME_CLASS(CFilledAreaTool),
        // The selection, handle and drop-base tools.
        RUNTIME_CLASS(CEditToolG),
        RUNTIME_CLASS(CEditToolH),
        RUNTIME_CLASS(CEditToolI),
        RUNTIME_CLASS(CEditToolJ),
        RUNTIME_CLASS(CLineHandleTool),
        RUNTIME_CLASS(CPolylineHandleTool),
        RUNTIME_CLASS(CBitmapHandleTool),
        RUNTIME_CLASS(CArcHandleTool),
        RUNTIME_CLASS(CDropToolBase),
        // The design drawing tools.
        RUNTIME_CLASS(CDesignLineTool),
        RUNTIME_CLASS(CDesignRectTool),
        RUNTIME_CLASS(CDesignArcTool),
        RUNTIME_CLASS(CDesignPolylineTool),
        RUNTIME_CLASS(CDesignBitmapTool),
        RUNTIME_CLASS(CDesignTextTool),
        // The connection tools.
        RUNTIME_CLASS(CWireTool),
        RUNTIME_CLASS(CBusTool),
        RUNTIME_CLASS(CConnectorTool),
        RUNTIME_CLASS(CMarkerTool),
        RUNTIME_CLASS(CPinMarkTool),
        // The placement tools.
        RUNTIME_CLASS(CStampTool),
        RUNTIME_CLASS(CSymbolPlacementTool),
        RUNTIME_CLASS(CBlockTool),
        RUNTIME_CLASS(CInstanceTool),
        RUNTIME_CLASS(CPinTool),
        RUNTIME_CLASS(CPinRowTool),
        // The design move and handle tools.
        RUNTIME_CLASS(CDesignHandleTool),
        RUNTIME_CLASS(CDesignMoveTool),
        RUNTIME_CLASS(CPinMoveTool),
        RUNTIME_CLASS(CConnectionHandleTool),
        RUNTIME_CLASS(CZoneFrameHandleTool),
    };
    for (CRuntimeClass* pClass : classes)
        AfxClassInit(pClass);
}
