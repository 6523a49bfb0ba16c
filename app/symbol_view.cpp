#include "app/symbol_view.h"

#include "app/palette_doc_template.h"
#include "app/symbol_doc.h"
#include "dbcore/drawings/signal_item.h"
#include "dialogs/item_list_dialog.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_doc_base.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "params/items/design_prop_item.h"
#include "params/items/prop_item.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/symbol_ids.h"
#include "views/tools/pin_tool.h"
#include "views/tools/tool_base.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CDesignTypeView, CDesignTypeViewBase)

BEGIN_MESSAGE_MAP(CDesignTypeView, CDesignTypeViewBase)
ON_COMMAND(ID_TOOL_SYMBOL_PIN_PRESS, OnPlacePin)
ON_COMMAND(ID_TOOL_PIN_ROW_PRESS, OnPlacePinRow)
ON_COMMAND(ID_SYMBOL_EDIT_PINS, OnEditSelection)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_EDIT_PINS, OnUpdateEditSelection)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_RESERVED_OFF, OnUpdateAlwaysDisabled)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_RESERVED_ON, OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

namespace {

constexpr UINT kPinTableFailed = 6535;
// The columns of the pin table, in order.
constexpr UINT kPinTableColumns[] = {3496, 3495, 6335, 3497, 3835, 3499, 3500};

CPaletteBar* PaletteOf(CDocument* pDoc) {
    auto* pBase = dynamic_cast<CDocBase*>(pDoc);
    CPaletteDocTemplate* pTemplate = pBase != nullptr ? pBase->GetPaletteTemplate() : nullptr;
    return pTemplate != nullptr ? dynamic_cast<CPaletteBar*>(pTemplate->GetPaletteBar()) : nullptr;
}

// The value texts of a property set by name.
std::map<std::string, std::string> ValuesOf(CNamedCollection* pSet) {
    std::map<std::string, std::string> values;
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = pSet->GetStartPosition(); pos != nullptr;) {
        pSet->GetNext(pos, pMember);
        if (auto* pItem = dynamic_cast<CPropItem*>(pMember))
            values[pItem->GetName().GetString()] = pItem->GetValueText().GetString();
    }
    return values;
}

} // namespace

CEditTool* CDesignTypeView::CreateToolForCommand(UINT nID, CPoint docPoint) {
    auto* pDoc = dynamic_cast<CDesignTypeDoc*>(GetDrawingDoc());
    if (pDoc == nullptr)
        return nullptr;
    pDoc->DeselectAll(TRUE, TRUE, FALSE);
    if (nID != kPlacePinRowCommand)
        return CDesignTypeViewBase::CreateToolForCommand(nID, docPoint);
    CPaletteBar* pBar = PaletteOf(pDoc);
    auto* pOption =
        pBar != nullptr ? dynamic_cast<CPinRowRecord*>(pBar->FindTool(pBar->GetCurrentCommand())) : nullptr;
    CBoxGroupShape* pOwner = pDoc->GetCurrentShape();
    if (pOption == nullptr || pOwner == nullptr)
        return nullptr;
    auto* pTool = new CPinRowTool(static_cast<int>(nID), docPoint, pOption, pOwner);
    return pTool;
}

void CDesignTypeView::GetPageSize(CSize* pSize) {
    auto* pDoc = dynamic_cast<CDesignTypeDocBase*>(GetDrawingDoc());
    const CRect extent = pDoc != nullptr ? pDoc->GetExtentRect() : CRect(0, 0, 0, 0);
    *pSize = CSize(extent.right - extent.left, extent.bottom - extent.top);
}

void CDesignTypeView::DrawLayer(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip) {
    auto* pDesignDoc = dynamic_cast<CDesignTypeDocBase*>(pDoc);
    if (!pDC->IsPrinting() || pDesignDoc == nullptr) {
        CSheetViewBase::DrawLayer(pDC, pDoc, clip);
        return;
    }
    // The objects stay where they are: the device context's origin moves the extent's corner to
    // the paper's, and the saved state comes back however the drawing ends.
    const CPoint corner = pDesignDoc->GetExtentRect().TopLeft();
    const int nSaved = pDC->SaveDC();
    pDC->OffsetWindowOrg(ScalePercent(corner.x, GetZoom()), ScalePercent(corner.y, GetZoom()));
    CRect shifted = clip;
    shifted.OffsetRect(corner);
    try {
        CSheetViewBase::DrawLayer(pDC, pDoc, shifted);
    } catch (...) {
        pDC->RestoreDC(nSaved);
        throw;
    }
    pDC->RestoreDC(nSaved);
}

void CDesignTypeView::PressPaletteCommand(UINT nCommand) {
    if (CPaletteBar* pBar = PaletteOf(GetDocument()))
        pBar->PressCommand(static_cast<int>(nCommand), GetDocument());
}

void CDesignTypeView::OnPlacePin() {
    PressPaletteCommand(kPlacePinCommand);
}

void CDesignTypeView::OnPlacePinRow() {
    PressPaletteCommand(kPlacePinRowCommand);
}

void CDesignTypeView::OnEditSelection() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (pDoc == nullptr)
        return;
    const int nCount = pDoc->GetSelectionCount();
    if (nCount == 1) {
        pDoc->HandleSingleSelection();
        return;
    }
    if (nCount == 0) {
        if (CToolBase* pTool = pDoc->GetActiveTool())
            if (auto* pEdit = dynamic_cast<CEditTool*>(pTool))
                pEdit->ToolCommand(this);
        return;
    }
    EditSelectedPins();
}

void CDesignTypeView::EditSelectedPins() {
    auto* pDoc = dynamic_cast<CDesignTypeDoc*>(GetDrawingDoc());
    if (pDoc == nullptr)
        return;
    // The pins in the order of their places, each with a working copy of its properties.
    CPinPositionSortedList sorted;
    for (CDrawObj* pObj : pDoc->GetSelection())
        sorted.AddTail(pObj);
    sorted.Sort();
    std::vector<CSymbolPinShape*> pins;
    std::vector<std::unique_ptr<CDesignPropItem>> links;
    std::vector<std::map<std::string, std::string>> filled;
    CObArray copies;
    for (POSITION pos = sorted.GetHeadPosition(); pos != nullptr;) {
        auto* pPin = dynamic_cast<CSymbolPinShape*>(sorted.GetNext(pos));
        if (pPin == nullptr || pPin->GetItem() == nullptr)
            continue;
        auto pLink =
            std::make_unique<CDesignPropItem>(pPin->GetItem(), pDoc, pDoc->GetModelDocument(), nullptr, 0);
        if (CEditBufferItem* pCopy = pLink->CreateItem()) {
            copies.Add(pCopy);
            filled.push_back(ValuesOf(pCopy));
            pins.push_back(pPin);
            links.push_back(std::move(pLink));
        }
    }
    if (copies.GetSize() == 0)
        return;
    CStringList columns;
    for (UINT nId : kPinTableColumns) {
        CString name;
        name.LoadString(nId);
        columns.AddTail(name);
    }
    try {
        CItemListDialog dialog(&copies, &columns, this);
        if (dialog.DoModal() == IDOK) {
            // Each pin takes what its row changed; what stayed is in the pin already.
            for (size_t i = links.size(); i-- > 0;) {
                CEditBufferItem* pCopy = links[i]->GetBuffer();
                CRegistryItem* pMember = nullptr;
                for (POSITION pos = pCopy->GetStartPosition(); pos != nullptr;) {
                    pCopy->GetNext(pos, pMember);
                    auto* pItem = dynamic_cast<CPropItem*>(pMember);
                    if (pItem == nullptr)
                        continue;
                    auto before = filled[i].find(pItem->GetName().GetString());
                    if (before == filled[i].end() || before->second != pItem->GetValueText().GetString())
                        links[i]->ApplyMember(pItem);
                }
            }
            for (CSymbolPinShape* pPin : pins) {
                if (CAttrRecord* pRecord = pPin->GetRecord())
                    pRecord->Load();
                pPin->Rebuild();
            }
            pDoc->RebuildPinShapes();
            pDoc->SetModifiedFlag(TRUE);
        }
    } catch (CException* pException) {
        ReportCommandException(pException, kPinTableFailed);
    }
    // The copies go from the last to the first.
    while (!links.empty())
        links.pop_back();
}

void CDesignTypeView::OnUpdateEditSelection(CCmdUI* pCmdUI) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (pDoc == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pDoc->GetActiveTool() != nullptr) {
        pCmdUI->Enable(TRUE);
        return;
    }
    const std::vector<CDrawObj*> selected = pDoc->GetSelection();
    if (selected.size() == 1) {
        pCmdUI->Enable(selected.front()->WantsSelectionNotice(2, pDoc));
        return;
    }
    BOOL bAllPins = selected.size() > 1;
    for (CDrawObj* pObj : selected)
        bAllPins = bAllPins && pObj->GetType() == kListSymbolPin;
    pCmdUI->Enable(bAllPins);
}

void CDesignTypeView::OnUpdateAlwaysDisabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}

void CDesignTypeView::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}
