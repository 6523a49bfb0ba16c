#include "views/view_tools.h"

#include <memory>

#include "documents/drawing_doc.h"
#include "documents/palette_bar.h"
#include "documents/sheet_doc.h"
#include "graphics/objects/bitmap.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/windows/window_dc.h"
#include "resources/view_ids.h"
#include "views/page_doc.h"
#include "views/page_view.h"
#include "views/sheet_view.h"
#include "views/tools/connection_tools.h"
#include "views/tools/design_move_tools.h"
#include "views/tools/design_tools.h"
#include "views/tools/selection_tools.h"
#include "views/tools/shape_tools.h"
#include "views/tools/tool_base.h"

namespace view_tools {

namespace {

struct DrawingSettings {
    int nColor, nWidth, nPenStyle, nBrushStyle, nHatch;
};

DrawingSettings SettingsFor(CDrawingDoc* pDoc, UINT nID) {
    const int id = static_cast<int>(nID);
    return {pDoc->GetToolColor(id), pDoc->GetToolWidth(id), pDoc->GetToolPenStyle(id),
            pDoc->GetToolBrushStyle(id), pDoc->GetToolHatch(id)};
}

// The option object the palette keeps for a command, or null.
CObject* PaletteOption(CDrawingDoc* pDoc, UINT nID) {
    CPaletteBar* pBar = pDoc->GetPaletteBar();
    return pBar ? pBar->FindTool(static_cast<int>(nID)) : nullptr;
}

// The arc tools step by the grid while snapping is on.
int ArcStep(CDrawingDoc* pDoc) {
    return pDoc->GetSetting2304() ? page_doc::GridStep(pDoc) : 1;
}

} // namespace

CBitmap* LoadPaletteBitmap(CPageView* pView, CDrawingDoc* pDoc) {
    auto* pOption = dynamic_cast<CFontToolOptions*>(PaletteOption(pDoc, ID_TOOL_BITMAP));
    if (!pOption)
        return nullptr;
    auto pBitmap = std::make_unique<CBitmap>();
    {
        CClientDC dc(pView);
        CDrawBitmap::LoadFromFile(&dc, *pBitmap, pOption->m_strText);
    }
    if (pBitmap->m_hObject)
        return pBitmap.release();
    // No bitmap: the palette goes back to the pointer and the user hears why.
    if (CPaletteBar* pBar = pDoc->GetPaletteBar())
        pBar->PressCommand(ID_TOOL_POINTER, pDoc);
    AfxMessageBox(IDS_BITMAP_NOT_LOADED, MB_ICONEXCLAMATION);
    return nullptr;
}

CEditTool* MakePageTool(CPageView* pView, UINT nID, CPoint docPoint) {
    CDrawingDoc* pDoc = pView->GetDrawingDoc();
    if (!pDoc)
        return nullptr;
    const DrawingSettings d = SettingsFor(pDoc, nID);
    const int id = static_cast<int>(nID);
    switch (nID) {
    case ID_TOOL_LINE:
        return new CLineTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, nullptr);
    case ID_TOOL_ARC:
        return new CArcTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, ArcStep(pDoc), nullptr);
    case ID_TOOL_POLYLINE:
    case ID_TOOL_POLYGON:
        return new CPolylineTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, 1, 128, nullptr);
    case ID_TOOL_RECT:
    case ID_TOOL_ELLIPSE:
        return new CRectTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, 1, 128, nullptr);
    case ID_TOOL_TEXT: {
        auto* pOption = dynamic_cast<CFontToolOptions*>(PaletteOption(pDoc, nID));
        LOGFONT font{};
        pDoc->GetLogFont(font);
        return new CTextTool(id, docPoint, d.nColor, pOption ? pOption->m_strText.GetString() : "", font,
                             nullptr, FALSE);
    }
    case ID_TOOL_BITMAP: {
        CBitmap* pBitmap = LoadPaletteBitmap(pView, pDoc);
        return pBitmap ? new CBitmapTool(id, docPoint, pBitmap, nullptr) : nullptr;
    }
    case ID_TOOL_FILLED_POLYLINE:
        return new CPolylineTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, d.nBrushStyle, d.nHatch,
                                 nullptr);
    case ID_TOOL_FILLED_RECT:
    case ID_TOOL_FILLED_ELLIPSE:
        return new CRectTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, d.nBrushStyle, d.nHatch, nullptr);
    case ID_TOOL_FILLED_AREA:
        return new CFilledAreaTool(id, docPoint, d.nColor, d.nBrushStyle, nullptr);
    default:
        return new CShapeTool(id, docPoint, d.nColor, nullptr, TRUE);
    }
}

CEditTool* MakePageHandleTool(CPageView* pView, CDrawObj* pObj, int nHandle, const CPoint* pPoint) {
    CDrawingDoc* pDoc = pView->GetDrawingDoc();
    if (!pDoc || !pObj)
        return nullptr;
    CPoint start;
    if (pPoint)
        start = *pPoint;
    else if (!pObj->GetHandlePoint(nHandle, &start))
        start = pObj->m_rect.TopLeft();
    switch (pObj->GetType()) {
    case ID_TOOL_LINE:
        return new CLineHandleTool(pObj, nHandle, start);
    case ID_TOOL_ARC:
        return new CArcHandleTool(pObj, nHandle, start, ArcStep(pDoc));
    case ID_TOOL_POLYLINE:
        return new CPolylineHandleTool(pObj, nHandle, start);
    case ID_TOOL_RECT:
    case ID_TOOL_ELLIPSE:
        return new CEditToolJ(pObj, nHandle, start);
    case ID_TOOL_BITMAP:
        return new CBitmapHandleTool(pObj, nHandle, start);
    default:
        return new CEditToolI(pObj, nHandle, start);
    }
}

CEditTool* MakeSelectionTool(CPageView* pView, CPoint docPoint, int nMoveOption) {
    CDrawingDoc* pDoc = pView->GetDrawingDoc();
    return pDoc ? new CEditToolH(&pDoc->GetSelectionSet(), docPoint, docPoint, nMoveOption) : nullptr;
}

CEditTool* MakeRectTool(CPageView* pView, CPoint docPoint) {
    (void)pView;
    return new CEditToolG(docPoint, 0, 0);
}

CEditTool* MakeZoomTool(CPageView* pView) {
    (void)pView;
    return new CEditToolG(0, 0);
}

namespace {

// The text tools take the text of the palette's option object for their command.
CEditTool* MakeTextTool(CPageView* pView, CDrawingDoc* pDoc, UINT nID, CPoint docPoint, int nColor) {
    auto* pOption = dynamic_cast<CFontToolOptions*>(PaletteOption(pDoc, nID));
    LOGFONT font{};
    pDoc->GetLogFont(font);
    return new CDesignTextTool(static_cast<int>(nID), docPoint, nColor,
                               pOption ? pOption->m_strText.GetString() : "", font, 0, "", pView);
}

// The connections' type codes (wires and buses), and the zone frame's.
constexpr int kTypeConnectionA = 65528;
constexpr int kTypeConnectionB = 65531;
constexpr int kTypeZoneFrame = 4675;

} // namespace

CEditTool* MakeDesignTool(CSheetViewBase* pView, UINT nID, CPoint docPoint) {
    CDrawingDoc* pDoc = pView->GetDrawingDoc();
    if (!pDoc)
        return nullptr;
    const DrawingSettings d = SettingsFor(pDoc, nID);
    const int id = static_cast<int>(nID);
    switch (nID) {
    case ID_TOOL_LINE:
        return new CDesignLineTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, pView);
    case ID_TOOL_ARC:
        return new CDesignArcTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, ArcStep(pDoc), pView);
    case ID_TOOL_POLYLINE:
    case ID_TOOL_POLYGON:
        return new CDesignPolylineTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, d.nBrushStyle, d.nHatch,
                                       pView);
    case ID_TOOL_RECT:
    case ID_TOOL_ELLIPSE:
        return new CDesignRectTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, d.nBrushStyle, d.nHatch,
                                   pView);
    case ID_TOOL_TEXT:
        return MakeTextTool(pView, pDoc, nID, docPoint, d.nColor);
    case ID_TOOL_BITMAP: {
        CBitmap* pBitmap = LoadPaletteBitmap(pView, pDoc);
        return pBitmap ? new CDesignBitmapTool(id, docPoint, pBitmap, pView) : nullptr;
    }
    default:
        return nullptr;
    }
}

CEditTool* MakeDesignMoveTool(CSheetViewBase* pView, CPoint docPoint, int nMoveOption) {
    CDrawingDoc* pDoc = pView->GetDrawingDoc();
    return pDoc ? new CDesignMoveTool(&pDoc->GetSelectionSet(), docPoint, nMoveOption) : nullptr;
}

CEditTool* MakeDesignHandleTool(CSheetViewBase* pView, CPoint docPoint) {
    CDrawingDoc* pDoc = pView->GetDrawingDoc();
    return pDoc ? new CDesignHandleTool(&pDoc->GetSelectionSet(), docPoint) : nullptr;
}

UINT ToolMenuTitle(CEditTool* pTool) {
    if (dynamic_cast<CBusTool*>(pTool))
        return ID_MENU_BUS;
    if (dynamic_cast<CWireTool*>(pTool))
        return ID_MENU_WIRE;
    return ID_MENU_TOOL;
}

CEditTool* MakeSheetTool(CSheetView* pView, UINT nID, CPoint docPoint) {
    CSheetDoc* pDoc = pView->GetSheetDoc();
    if (!pDoc)
        return nullptr;
    switch (nID) {
    case ID_TOOL_WIRE:
        return new CWireTool(docPoint, pView);
    case ID_TOOL_BUS:
        return new CBusTool(docPoint, pView);
    case ID_TOOL_CONNECTOR:
        // The other end 10 units left and 10 below the press (above, turned by 90 or 270).
        return new CConnectorTool(docPoint, CPoint(docPoint.x - 10, docPoint.y + 10), pView);
    case ID_TOOL_MARKER:
        return new CMarkerTool(docPoint);
    case ID_TOOL_PIN_MARK:
        return pDoc->GetPage() ? new CPinMarkTool(docPoint, pDoc->GetPage(), pView) : nullptr;
    case ID_TOOL_LABEL:
        return MakeTextTool(pView, pDoc, nID, docPoint, pDoc->GetToolColor(static_cast<int>(nID)));
    default:
        // The placement commands (pins, blocks, instances, symbols) have no tool yet.
        return nullptr;
    }
}

BOOL IsSheetToolCommand(UINT nID) {
    return nID == ID_TOOL_NET_SYMBOL || (nID >= ID_TOOL_SYMBOL_5 && nID <= ID_TOOL_SYMBOL && nID != 6214 &&
                                         (nID < ID_TOOL_STAMP || nID > 6230 || nID == ID_TOOL_PIN_MARK));
}

CEditTool* MakeSheetHandleTool(CSheetView* pView, CDrawObj* pObj, int nHandle, CPoint start) {
    CSheetDoc* pDoc = pView->GetSheetDoc();
    if (!pDoc)
        return nullptr;
    const int type = pObj->GetType();
    if (type == kTypeZoneFrame)
        return new CZoneFrameHandleTool(pObj, nHandle, start);
    if (type != kTypeConnectionA && type != kTypeConnectionB)
        return nullptr;
    CEditTool* pTool = nullptr;
    if ((::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000)) {
        pTool = new CEditToolH(&pDoc->GetSelectionSet(), start, start, pDoc->GetSetting2310());
        pTool->m_nMode = kToolModeHandle;
    } else {
        pTool = new CConnectionHandleTool(pObj, nHandle, start);
        const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        pTool->m_nMode =
            bShift == pTool->ConstrainedByDefault() ? kToolModeHandleConstrained : kToolModeHandle;
    }
    return pTool;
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
    return dynamic_cast<CConnectorTool*>(pTool) != nullptr;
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
    return new CEditToolJ(pObj, nHandle, start);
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
