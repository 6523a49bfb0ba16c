/*
 * Turns a palette command, a grabbed handle, a selection or dropped data into the matching tool
 * object for a page, design or sheet view. The makers first fetch the view's document, then read
 * colours, widths and option objects from it or its palette, and construct the tool from them. A
 * null answer means that no tool can start: the document, the option object, the page or the owner
 * shape is missing, or the command is not one the maker handles. The caller receives a newly
 * allocated tool. Dropped data takes one step more, since the tool must accept the data before it
 * is handed out.
 */
#include "views/view_tools.h"

#include <memory>

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dialogs/placement_ref.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_doc.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/objects/bitmap.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/zone_frame.h"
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
#include "views/tools/drop_formats.h"
#include "views/tools/drop_tools.h"
#include "views/tools/instance_tool.h"
#include "views/tools/pin_tool.h"
#include "views/tools/placement_tools.h"
#include "views/tools/selection_tools.h"
#include "views/tools/shape_tools.h"
#include "views/tools/tool_base.h"
#include "views/tools/tool_context.h"

namespace view_tools {

namespace {

// SettingsFor fills this by position, so the order of the fields must match the order of its five
// lookups.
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

// Returns a bitmap the caller takes over, or null. Without an option object it fails silently;
// after a failed load the user has already been told, so callers only need to give up.
CBitmap* LoadPaletteBitmap(CPageView* pView, CDrawingDoc* pDoc) {
    auto* pOption = dynamic_cast<CFontToolOptions*>(PaletteOption(pDoc, ID_TOOL_BITMAP));
    if (!pOption)
        return nullptr;
    auto pBitmap = std::make_unique<CBitmap>();
    {
        // The inner block releases the window's device context before the message box can open.
        CClientDC dc(pView);
        CDrawBitmap::LoadFromFile(&dc, *pBitmap, pOption->m_strText);
    }
    // Success is judged by the handle alone: a CBitmap without one is destroyed by the unique_ptr
    // on the way out.
    if (pBitmap->m_hObject)
        return pBitmap.release();
    // No bitmap: the palette goes back to the pointer and the user hears why.
    if (CPaletteBar* pBar = pDoc->GetPaletteBar())
        pBar->PressCommand(ID_TOOL_POINTER, pDoc);
    // The message box is modal and comes after the palette has switched, so the user already sees
    // the pointer pressed while reading it.
    AfxMessageBox(IDS_BITMAP_NOT_LOADED, MB_ICONEXCLAMATION);
    return nullptr;
}

// Several commands share one tool class, which gets the command id to tell them apart, as with
// rectangle and ellipse.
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
        // The outline commands pass fixed values in the two places where the filled commands
        // further down pass the palette's brush style and hatch.
        return new CPolylineTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, 1, 128, nullptr);
    case ID_TOOL_RECT:
    case ID_TOOL_ELLIPSE:
        return new CRectTool(id, docPoint, d.nColor, d.nWidth, d.nPenStyle, 1, 128, nullptr);
    case ID_TOOL_TEXT: {
        auto* pOption = dynamic_cast<CFontToolOptions*>(PaletteOption(pDoc, nID));
        LOGFONT font{};
        pDoc->GetLogFont(font);
        // A missing option object does not stop the text tool, unlike the bitmap tool below, which
        // cannot start without its bitmap.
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
        // Any other command still gets a tool here, whereas MakeDesignTool and MakeSheetTool
        // answer null for ids they do not list.
        return new CShapeTool(id, docPoint, d.nColor, nullptr, TRUE);
    }
}

CEditTool* MakePageHandleTool(CPageView* pView, CDrawObj* pObj, int nHandle, const CPoint* pPoint) {
    CDrawingDoc* pDoc = pView->GetDrawingDoc();
    if (!pDoc || !pObj)
        return nullptr;
    // The start is the given point, else the handle's own position, else the top left corner of
    // the object when it reports no such handle.
    CPoint start;
    if (pPoint)
        start = *pPoint;
    else if (!pObj->GetHandlePoint(nHandle, &start))
        start = pObj->m_rect.TopLeft();
    // Objects carry the id of the palette command as their type code, which is why the types are
    // compared with ID_TOOL values.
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

CEditTool* MakeSelectionTool(CPageView* pView, CPoint exactPoint, CPoint docPoint, int nMoveOption) {
    CDrawingDoc* pDoc = pView->GetDrawingDoc();
    // The tool gets the address of the document's own selection set, not a copy.
    return pDoc ? new CEditToolH(&pDoc->GetSelectionSet(), exactPoint, docPoint, nMoveOption) : nullptr;
}

CEditTool* MakeRectTool(CPageView* pView, CPoint docPoint) {
    (void)pView;
    return new CEditToolG(docPoint, 0, 0);
}

CEditTool* MakeZoomTool(CPageView* pView) {
    (void)pView;
    // No point is passed, unlike in MakeRectTool: the zoom is asked for before a press has given
    // one.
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

// The connections' type codes (wires and buses).
constexpr int kTypeConnectionA = 65528;
constexpr int kTypeConnectionB = 65531;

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
        // Here the outline commands take brush style and hatch from the palette too, where
        // MakePageTool passes fixed values.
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
        // The filled commands of MakePageTool are not listed, so they end here with null.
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
    // A dynamic_cast matches derived classes as well, so the order of the tests decides for a tool
    // that passes both. A null tool passes neither and gets the general menu.
    if (dynamic_cast<CBusTool*>(pTool))
        return ID_MENU_BUS;
    if (dynamic_cast<CWireTool*>(pTool))
        return ID_MENU_WIRE;
    return ID_MENU_TOOL;
}

namespace {

// The drawing a placed object (6216) shows, by the option's text in the sheet's design; null when
// the design has none yet (placing makes it).
CDrawing* PlacedObjectDrawing(CSheetDoc* pDoc, const CString& name) {
    CModelDocument* pDocument = pDoc->GetModelDocument();
    // Without a model document or a name there is nothing to look up; a loaded object that is not
    // a CDrawing also comes back as null.
    if (pDocument == nullptr || name.IsEmpty())
        return nullptr;
    CStatus status;
    return dynamic_cast<CDrawing*>(pDocument->LoadDrawing(name, status));
}

// The symbol placements by the palette's drawing reference; none without one, or when the
// reference names no drawing that opens.
CEditTool* MakeSymbolPlacement(CSheetView* pView, CSheetDoc* pDoc, UINT nID, CPoint docPoint) {
    // The id picks the palette option to read, so the caller can ask for another command's
    // reference, as the pin command of MakeSheetTool does.
    auto* pRef = dynamic_cast<CDrawingReference*>(PaletteOption(pDoc, nID));
    CModelDocument* pDocument = pDoc->GetModelDocument();
    if (pRef == nullptr || pDoc->GetPage() == nullptr)
        return nullptr;
    // A sheet without a model document still gets this far: engine and document are then passed as
    // null, and the reference has to resolve without them.
    CDrawing* pDrawing = ResolveDrawingReference(
        *pRef, pDocument != nullptr ? pDocument->GetModelEngine() : nullptr, pDocument);
    if (pDrawing == nullptr)
        return nullptr;
    return new CSymbolPlacementTool(static_cast<int>(nID), docPoint, pDrawing, pDoc->GetPage(),
                                    pRef->GetPlacedName(), pView);
}

} // namespace

CEditTool* MakeSheetTool(CSheetView* pView, UINT nID, CPoint docPoint) {
    CSheetDoc* pDoc = pView->GetSheetDoc();
    if (!pDoc)
        return nullptr;
    // May be null. Only the cases that hand the page to their tool test it, so a wire or a marker
    // can start without one.
    CDrawingPage* pPage = pDoc->GetPage();
    switch (nID) {
    case ID_TOOL_WIRE:
        return new CWireTool(docPoint, pView);
    case ID_TOOL_BUS:
        return new CBusTool(docPoint, pView);
    case ID_TOOL_CONNECTOR:
        // The second end is worked out from the press point and the shared placement angle, so a
        // click without a drag already has a direction.
        return new CConnectorTool(docPoint, CConnectorTool::DefaultEnd(docPoint, ToolPlacementAngle(pView)),
                                  pView);
    case ID_TOOL_MARKER:
        return new CMarkerTool(docPoint);
    case ID_TOOL_PIN_MARK:
        return pPage ? new CPinMarkTool(docPoint, pPage, pView) : nullptr;
    case ID_TOOL_LABEL:
        return MakeTextTool(pView, pDoc, nID, docPoint, pDoc->GetToolColor(static_cast<int>(nID)));
    case ID_TOOL_PIN: {
        // A pin goes onto the highlighted block; without one the command places a symbol.
        if (!pDoc->HasHighlight())
            return MakeSymbolPlacement(pView, pDoc, ID_TOOL_SYMBOL, docPoint);
        auto* pTemplate = dynamic_cast<CAttrRecordBase*>(PaletteOption(pDoc, nID));
        // The tool is given kBlockPinCommand, not the palette's id; the block, instance and note
        // symbol tools below get codes of their own likewise.
        return pTemplate ? new CPinTool(kBlockPinCommand, docPoint, pTemplate, pDoc->GetHighlight())
                         : nullptr;
    }
    case ID_TOOL_BLOCK: {
        auto* pRecord = dynamic_cast<CNamedRecord*>(PaletteOption(pDoc, nID));
        return pRecord ? new CBlockTool(kBlockCommand, docPoint, pRecord, pView) : nullptr;
    }
    case ID_TOOL_INSTANCE: {
        auto* pRef = dynamic_cast<CPlacementRef*>(PaletteOption(pDoc, nID));
        return pRef && pPage ? new CInstanceTool(kInstanceCommand, docPoint, *pRef, pPage,
                                                 page_doc::GridStep(pDoc), pView)
                             : nullptr;
    }
    case ID_TOOL_NOTE_SYMBOL: {
        auto* pOption = dynamic_cast<CTextToolOptions*>(PaletteOption(pDoc, nID));
        if (!pOption || !pPage)
            return nullptr;
        // The drawing may be null here and the tool is made all the same, with the option's text
        // as the name; MakeSymbolPlacement gives up in that case.
        return new CSymbolPlacementTool(kNoteSymbolCommand, docPoint,
                                        PlacedObjectDrawing(pDoc, pOption->m_strText), pPage,
                                        pOption->m_strText, pView);
    }
    case ID_TOOL_SYMBOL:
    case ID_TOOL_SYMBOL_5:
    case ID_TOOL_SYMBOL_6:
    case ID_TOOL_NET_SYMBOL:
        return MakeSymbolPlacement(pView, pDoc, nID, docPoint);
    default:
        return nullptr;
    }
}

BOOL IsSheetToolCommand(UINT nID) {
    // ID_TOOL_NET_SYMBOL counts wherever it lies. Other ids must fall between ID_TOOL_SYMBOL_5 and
    // ID_TOOL_SYMBOL and not be 6214; of the block from ID_TOOL_STAMP to 6230 only
    // ID_TOOL_PIN_MARK is let through. A new command id in this range is therefore taken for a
    // sheet tool unless it is excluded here.
    return nID == ID_TOOL_NET_SYMBOL || (nID >= ID_TOOL_SYMBOL_5 && nID <= ID_TOOL_SYMBOL && nID != 6214 &&
                                         (nID < ID_TOOL_STAMP || nID > 6230 || nID == ID_TOOL_PIN_MARK));
}

// Returns null for an object that is neither a zone frame nor a connection, which leaves the
// choice of a handle tool to the caller. The object itself must not be null, since its type is
// read without a test.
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
    // Alt or Ctrl held at the press turns the handle drag of a connection into a tool on the whole
    // selection set. Only one point is known, so it serves as both the exact and the document
    // point.
    if ((::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000)) {
        pTool = new CEditToolH(&pDoc->GetSelectionSet(), start, start, pDoc->GetSetting2310());
        pTool->m_nMode = kToolModeHandle;
    } else {
        pTool = new CConnectionHandleTool(pObj, nHandle, start);
        // The comparison with 0 turns the key bit 0x8000 into 1, so that it can be compared with a
        // BOOL.
        const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        pTool->m_nMode =
            bShift == pTool->ConstrainedByDefault() ? kToolModeHandleConstrained : kToolModeHandle;
    }
    return pTool;
}

namespace {

// The objects a move concerns: a selected group's children, else the selection.
std::vector<CDrawObj*> MovedObjects(CDrawingDoc* pDoc) {
    std::vector<CDrawObj*> objects;
    CDrawObj* pSingle = pDoc->GetSingle(FALSE); // null unless exactly one is selected
    // Only the direct children are taken: a group inside the group is listed as one object.
    if (pSingle && pSingle->GetType() == kTypeGroup) {
        for (POSITION pos = pSingle->GetFirstChild(); pos;)
            if (CDrawObj* pChild = pSingle->GetNextChild(pos))
                objects.push_back(pChild);
        return objects;
    }
    CSelectionSet& selection = pDoc->GetSelectionSet();
    for (POSITION pos = selection.GetStartPosition(); pos;)
        if (CDrawObj* pObj = selection.GetNextDrawObj(pos))
            objects.push_back(pObj);
    return objects;
}

// Runs a drop tool's read in a guarded block: a tool that reads nothing, or throws, is deleted.
CEditTool* AcceptedDrop(std::unique_ptr<CDropToolBase> pTool, COleDataObject* pDataObject) {
    try {
        // Ownership leaves the unique_ptr only after the tool has accepted the data; on the other
        // ways out it deletes the tool.
        if (pTool->AcceptData(pDataObject))
            return pTool.release();
    } catch (CAppException* pException) {
        pException->ReportId(IDS_TOOL_FAILED, TRUE, nullptr);
        // The exception is caught by pointer, so it has to be deleted here once it has been
        // reported.
        pException->Delete();
    } catch (...) {
        // An exception of any other type gets the same message, and the drop ends with null
        // instead of passing the exception on to the view.
        ShowErrorId(IDS_TOOL_FAILED, TRUE, nullptr);
    }
    return nullptr;
}

} // namespace

CEditTool* MakePinMoveTool(CSheetView* pView, CPoint point, CPoint docPoint) {
    CSheetDoc* pDoc = pView->GetSheetDoc();
    if (!pDoc)
        return nullptr;
    const std::vector<CDrawObj*> objects = MovedObjects(pDoc);
    CPlacedShape* pOwner = nullptr;
    for (CDrawObj* pObj : objects) {
        auto* pPin = pObj->GetType() == kTypeBlockPinShape ? dynamic_cast<CBlockPinShape*>(pObj) : nullptr;
        // One object that is not a block pin, has no owner, or belongs to another owner rejects
        // the whole move. With pins of owners A, A and B, the third one ends the loop with null.
        if (!pPin || !pPin->GetOwner() || (pOwner && pPin->GetOwner() != pOwner))
            return nullptr;
        pOwner = pPin->GetOwner();
    }
    // Still null only when the list was empty, that is, when nothing is selected or the group has
    // no children.
    if (!pOwner)
        return nullptr;
    // Comes after all the tests, so a rejected move leaves the document's highlight as it was.
    pDoc->SetHighlight(pOwner);
    return new CPinMoveTool(&pDoc->GetSelectionSet(), objects, point, docPoint, pOwner);
}

CEditTool* MakeSheetDropTool(CSheetView* pView, COleDataObject* pDataObject, CPoint docPoint) {
    return AcceptedDrop(std::make_unique<CDropTool3>(pDataObject, docPoint, pView), pDataObject);
}

CEditTool* MakeStreamDropTool(CSheetView* pView, CFile* pStream, CPoint docPoint) {
    // The stream reaches the tool through its constructor, so AcceptData is called with a null
    // data object.
    return AcceptedDrop(std::make_unique<CDropTool4>(pStream, docPoint, pView), nullptr);
}

BOOL IsPinTool(CEditTool* pTool) {
    return dynamic_cast<CPinTool*>(pTool) != nullptr;
}

BOOL IsConnectorTool(CEditTool* pTool) {
    return dynamic_cast<CConnectorTool*>(pTool) != nullptr;
}

CDrawObj* MakeZoneFrame(CSheetView* pView) {
    CSheetDoc* pDoc = pView->GetSheetDoc();
    if (pDoc == nullptr || pDoc->GetPage() == nullptr)
        return nullptr;
    LOGFONT font{};
    pDoc->GetLogFont(font);
    // The zone frame's type code also serves as the key under which the document keeps its width,
    // pen style and colour.
    const CZonePen pen{pDoc->GetToolWidth(kTypeZoneFrame), pDoc->GetToolPenStyle(kTypeZoneFrame)};
    return CZoneFrame::CreateDefault(pDoc->GetZoneFrameSheet(), font, pDoc->GetDefaultColor(kTypeZoneFrame),
                                     pen);
}

void ResetPlacement(CPaletteBar* pBar) {
    (void)pBar;
    // The view is ignored by both functions, so null will do; the reset applies to every sheet,
    // not just to the one of this palette bar.
    ToolPlacementAngle(nullptr) = 0;
    ToolPlacementMirror(nullptr) = FALSE;
}

CEditTool* MakeDesignTypeTool(CSheetViewBase* pView, UINT nID, CPoint docPoint) {
    auto* pDoc = dynamic_cast<CDesignTypeDocBase*>(pView->GetDrawingDoc());
    if (!pDoc)
        return nullptr;
    CObject* pOption = PaletteOption(pDoc, nID);
    if (nID == ID_TOOL_STAMP) {
        auto* pShape = dynamic_cast<CObjectToolOptions*>(pOption);
        // The tool receives the option by reference, so the option must exist and hold an object
        // before it is dereferenced.
        return pShape && pShape->m_pObject ? new CStampTool(kStampCommand, docPoint, *pShape, pView)
                                           : nullptr;
    }
    if (nID == ID_TOOL_SYMBOL_PIN) {
        auto* pTemplate = dynamic_cast<CAttrRecordBase*>(pOption);
        // Pins belong to the shape being edited; without a current shape there is no owner and no
        // tool.
        CBoxGroupShape* pOwner = pDoc->GetCurrentShape();
        return pTemplate && pOwner ? new CPinTool(kSymbolPinCommand, docPoint, pTemplate, pOwner) : nullptr;
    }
    if (nID == ID_TOOL_PIN_ROW) {
        auto* pTemplate = dynamic_cast<CPinRowRecord*>(pOption);
        CBoxGroupShape* pOwner = pDoc->GetCurrentShape();
        if (!pTemplate || !pOwner)
            return nullptr;
        // The selection is dropped only once the tool is certain to be made, so a refused command
        // leaves it alone.
        pDoc->DeselectAll(TRUE, TRUE, FALSE);
        return new CPinRowTool(kPinRowCommand, docPoint, pTemplate, pOwner);
    }
    return nullptr;
}

CEditTool* MakeSquareHandleTool(CSheetViewBase* pView, CDrawObj* pObj, int nHandle, CPoint start) {
    (void)pView;
    // The same class MakePageHandleTool uses for rectangles and ellipses.
    return new CEditToolJ(pObj, nHandle, start);
}

CEditTool* MakeSymbolPinMoveTool(CSheetViewBase* pView, const std::vector<CDrawObj*>& pins, CPoint point,
                                 CPoint docPoint) {
    auto* pDoc = dynamic_cast<CDesignTypeDocBase*>(pView->GetDrawingDoc());
    CBoxGroupShape* pOwner = pDoc ? pDoc->GetCurrentShape() : nullptr;
    // The owner is the document's current shape and the pins are passed on as given. Unlike
    // MakePinMoveTool, nothing here checks that they belong to it, so the caller must pass pins of
    // that shape.
    return pOwner ? new CPinMoveTool(&pDoc->GetSelectionSet(), pins, point, docPoint, pOwner) : nullptr;
}

CEditTool* MakeDesignDropTool(CSheetViewBase* pView, COleDataObject* pDataObject, CPoint docPoint) {
    // The pin record format is asked for first, so data that also offers other formats is dropped
    // as pins. A null data object goes on to the general drop tool.
    if (pDataObject && pDataObject->IsDataAvailable(GetPinRecordsFormat()))
        return AcceptedDrop(std::make_unique<CDropTool2>(pDataObject, docPoint, pView), pDataObject);
    return AcceptedDrop(std::make_unique<CDropTool>(pDataObject, docPoint, pView), pDataObject);
}

} // namespace view_tools
