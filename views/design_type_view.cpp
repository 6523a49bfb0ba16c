#include "views/design_type_view.h"

#include "dbcore/objects/model_object.h"
#include "dialogs/value_dialog.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_doc_base.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/text/draw_text.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/global_memory.h"
#include "resources/editor_ids.h"
#include "resources/view_ids.h"
#include "views/page_doc.h"
#include "views/tools/tool_base.h"
#include "views/view_tools.h"

#include <memory>

IMPLEMENT_DYNAMIC(CZoomHint, CHint)
IMPLEMENT_DYNCREATE(CDesignTypeViewBase, CSheetViewBase)

BEGIN_MESSAGE_MAP(CDesignTypeViewBase, CSheetViewBase)
ON_WM_LBUTTONDBLCLK()
ON_COMMAND(ID_DESIGN_PROPERTIES, OnDesignProperties)
ON_COMMAND(ID_DESIGN_OPEN, OnOpen)
ON_UPDATE_COMMAND_UI(ID_DESIGN_OPEN, OnUpdateOpen)
ON_COMMAND(ID_DESIGN_STAMP, OnStampTool)
ON_COMMAND(ID_DESIGN_FIND, OnFindText)
ON_COMMAND(ID_EDIT_FIND_LINE, OnFindText)
ON_UPDATE_COMMAND_UI(ID_SHEET_ROTATE, OnUpdateRotate)
ON_UPDATE_COMMAND_UI(ID_SHEET_MIRROR_H, OnUpdateMirror)
ON_UPDATE_COMMAND_UI(ID_SHEET_MIRROR_V, OnUpdateMirror)
ON_UPDATE_COMMAND_UI(ID_SHEET_MIRROR_HV, OnUpdateMirror)
END_MESSAGE_MAP()

CString CDesignTypeViewBase::s_strFindText;
int CDesignTypeViewBase::s_nFindMatchCase = 0;
int CDesignTypeViewBase::s_nFindLayer = 0;

namespace {

constexpr int kTypeRectMarker = 65534;

// Reports a caught exception under a message: an application error itself, any other as the
// message alone.
void ReportCaught(CException* pException, UINT nIDMessage) {
    if (auto* pApp = dynamic_cast<CAppException*>(pException))
        pApp->ReportId(nIDMessage, TRUE, nullptr);
    else
        ShowErrorId(nIDMessage, TRUE, nullptr);
    pException->Delete();
}

} // namespace

CRect CDesignTypeViewBase::GetDesignRect() {
    CRect rect(0, 0, 0, 0);
    if (CDrawingDoc* pDoc = GetDrawingDoc())
        pDoc->GetObjectsBounds(rect);
    return rect;
}

void CDesignTypeViewBase::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    if (lHint == kHintCurrentPart || lHint == kHintValueText) {
        if (auto* pZoom = dynamic_cast<CZoomHint*>(pHint))
            ZoomAround(pZoom->m_nPercent != 0 ? pZoom->m_nPercent : m_nZoom, pZoom->m_point);
        return;
    }
    CSheetViewBase::OnUpdate(pSender, lHint, pHint);
}

void CDesignTypeViewBase::GetPageSize(CSize* pSize) {
    const CRect rect = GetDesignRect();
    *pSize = CSize(rect.Width(), rect.Height());
}

void CDesignTypeViewBase::DrawLayer(CDC* pDC, CDrawingDoc* pDoc, const CRect& clip) {
    if (!pDC->IsPrinting()) {
        CSheetViewBase::DrawLayer(pDC, pDoc, clip);
        return;
    }
    // On paper the design starts at the origin; the objects go back where they were after.
    const CPoint origin = GetDesignRect().TopLeft();
    std::vector<CDrawObj*> objects;
    CTypeListArray lists(pDoc->GetTypeMap());
    for (int i = 0; i < lists.GetSize(); ++i) {
        CObList* pList = lists.GetList(i);
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            objects.push_back(static_cast<CDrawObj*>(pList->GetNext(pos)));
    }
    for (CDrawObj* pObj : objects)
        pObj->MoveBy(-origin, FALSE);
    CRect shifted = clip;
    shifted.OffsetRect(-origin);
    try {
        CSheetViewBase::DrawLayer(pDC, pDoc, shifted);
    } catch (...) {
        for (CDrawObj* pObj : objects)
            pObj->MoveBy(origin, FALSE);
        throw;
    }
    for (CDrawObj* pObj : objects)
        pObj->MoveBy(origin, FALSE);
}

CEditTool* CDesignTypeViewBase::CreateToolForCommand(UINT nID, CPoint docPoint) {
    if (nID == ID_TOOL_STAMP || nID == ID_TOOL_SYMBOL_PIN || nID == ID_TOOL_PIN_ROW)
        return view_tools::MakeDesignTypeTool(this, nID, docPoint);
    return CSheetViewBase::CreateToolForCommand(nID, docPoint);
}

CEditTool* CDesignTypeViewBase::CreateHandleTool(CDrawObj* pObj, int nHandle, const CPoint* pPoint) {
    (void)pPoint;
    if (!pObj)
        return nullptr;
    CPoint at;
    pObj->GetHandlePoint(nHandle, &at);
    if (pObj->GetType() == kTypeGraphicShape)
        return view_tools::MakeSquareHandleTool(this, pObj, nHandle, at);
    return CSheetViewBase::CreateHandleTool(pObj, nHandle, &at);
}

CEditTool* CDesignTypeViewBase::CreateMoveTool(CPoint logical, CPoint docPoint, int nHit) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc || pDoc->GetSelectionCount() == 0)
        return nullptr;
    // The objects concerned: a selected group's children, else the selection.
    std::vector<CDrawObj*> objects;
    CDrawObj* pSingle = pDoc->GetSingle(FALSE);
    if (pSingle && pSingle->GetType() == kTypeGroup) {
        POSITION pos = pSingle->GetFirstChild();
        while (pos)
            if (CDrawObj* pChild = pSingle->GetNextChild(pos))
                objects.push_back(pChild);
    } else {
        CSelectionSet& selection = pDoc->GetSelectionSet();
        for (POSITION pos = selection.GetStartPosition(); pos;)
            if (CDrawObj* pObj = selection.GetNextDrawObj(pos))
                objects.push_back(pObj);
    }
    const bool bAllPins = !objects.empty() && std::all_of(objects.begin(), objects.end(), [](CDrawObj* pObj) {
        return pObj->GetType() == kTypeSymbolPinShape;
    });
    if (bAllPins)
        if (CEditTool* pTool = view_tools::MakeSymbolPinMoveTool(this, objects, logical, docPoint))
            return pTool;
    return CSheetViewBase::CreateMoveTool(logical, docPoint, nHit);
}

CEditTool* CDesignTypeViewBase::CreateDropTool(COleDataObject* pDataObject, CPoint docPoint) {
    return view_tools::MakeDesignDropTool(this, pDataObject, docPoint);
}

BOOL CDesignTypeViewBase::ReplaceContent(HGLOBAL hBlock, CStatus& status) {
    auto* pDoc = dynamic_cast<CSheetDocBase*>(GetDocument());
    CModelObject* pObject = pDoc ? pDoc->GetDesignObject() : nullptr;
    const SIZE_T size = hBlock ? ::GlobalSize(hBlock) : 0;
    if (!pObject || size == 0 || size > 0x7fffffff) {
        status = WD_E_GENERAL;
        return FALSE;
    }
    const auto* pBytes = static_cast<BYTE*>(::GlobalLock(hBlock));
    std::vector<BYTE> copy(pBytes, pBytes + size);
    ::GlobalUnlock(hBlock);
    CMemFile pasted(copy.data(), static_cast<UINT>(copy.size()));
    // A block of another kind is refused before anything changes.
    CStatus kindStatus;
    const int nKind = CModelObject::PeekKindTag(&pasted, kindStatus);
    if (kindStatus.IsFailure() || nKind != pObject->GetKind(kindStatus)) {
        status = WD_E_GENERAL;
        return FALSE;
    }
    // The block is read whole into a scratch object first: one that does not read leaves the
    // document's content, and its last command, as they were.
    if (auto* pPage = dynamic_cast<CDrawingPage*>(pObject)) {
        CDrawingPage scratch(pPage->GetOwner(), pPage->GetPageName());
        scratch.Load2(status, &pasted);
        if (status.IsFailure())
            return FALSE;
        pasted.SeekToBegin();
    }
    pObject->Load2(status, &pasted);
    if (status.IsFailure())
        return FALSE;
    // The content is new: the last command spoke of the old one.
    pDoc->SetLastCommand(nullptr);
    pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

void CDesignTypeViewBase::PasteData(COleDataObject* pDataObject) {
    std::unique_ptr<COleDataObject> pData(pDataObject);
    CDrawingDoc* pDoc = GetDrawingDoc();
    const CLIPFORMAT format = pDoc ? page_doc::OwnFormat(pDoc) : 0;
    if (!pDoc || !page_doc::AcceptsData(pDoc, pData.get()) || format == 0 ||
        !pData->IsDataAvailable(format)) {
        CSheetViewBase::PasteData(pData.release());
        return;
    }
    if (pDoc->CountObjects() > 0 &&
        AfxMessageBox(IDS_REPLACE_SYMBOL, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        HGLOBAL hBlock = pData->GetGlobalData(format);
        if (!hBlock)
            return;
        CStatus status;
        const BOOL bLoaded = ReplaceContent(hBlock, status);
        ::GlobalFree(hBlock);
        if (!bLoaded)
            ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
        page_doc::RebuildContent(pDoc);
    } catch (CException* pException) {
        ReportCaught(pException, IDS_PASTE_FAILED);
    }
}

void CDesignTypeViewBase::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CSheetViewBase::OnLButtonDblClk(nFlags, point);
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (pDoc && pDoc->GetSelectionCount() == 0 && !page_doc::TakeSuppressFlag(pDoc))
        OnOpenDefault();
}

void CDesignTypeViewBase::OnDesignProperties() {
    auto* pDoc = dynamic_cast<CSheetDocBase*>(GetDocument());
    CDrawObj* pShape = pDoc ? page_doc::CurrentShape(pDoc) : nullptr;
    if (pShape && pShape->EditProperties(0, 0, pDoc))
        pDoc->UpdateAllViews(nullptr, 0, nullptr);
}

void CDesignTypeViewBase::OnUpdateOpen(CCmdUI* pCmdUI) {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pDoc->GetSelectionCount() == 1) {
        CDrawObj* pSingle = pDoc->GetSingle(FALSE);
        pCmdUI->Enable(pSingle && pSingle->WantsSelectionNotice(2, pDoc));
        return;
    }
    pCmdUI->Enable(pDoc->GetActiveTool() != nullptr);
}

void CDesignTypeViewBase::OnOpen() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    if (pDoc->GetSelectionCount() == 1)
        pDoc->HandleSingleSelection();
    else if (CEditTool* pTool = GetActiveEditTool())
        pTool->ToolCommand(this);
}

void CDesignTypeViewBase::OnStampTool() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (CPaletteBar* pBar = pDoc ? pDoc->GetPaletteBar() : nullptr)
        pBar->PressCommand(ID_TOOL_STAMP, pDoc);
}

void CDesignTypeViewBase::OnFindText() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc)
        return;
    CNumberDlg dialog(s_strFindText, s_nFindMatchCase, s_nFindLayer, page_doc::IsSymbolDocument(pDoc),
                      nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    s_strFindText = dialog.m_strText;
    s_nFindMatchCase = dialog.m_nCheck;
    s_nFindLayer = dialog.m_nChoice;
    pDoc->DeselectAll(TRUE, TRUE, FALSE);
    const int layer = pDoc->SetDrawingLayer(s_nFindLayer == 1 ? kLayerSecond : kLayerMain);
    std::vector<CDrawObj*> matches;
    CTypeListArray lists(pDoc->GetTypeMap());
    for (int i = 0; i < lists.GetSize(); ++i) {
        CObList* pList = lists.GetList(i);
        for (POSITION pos = pList->GetHeadPosition(); pos;) {
            auto* pObj = static_cast<CDrawObj*>(pList->GetNext(pos));
            if (page_doc::MatchesText(pObj, s_strFindText, s_nFindMatchCase != 0))
                matches.push_back(pObj);
        }
    }
    for (CDrawObj* pObj : matches)
        pDoc->Select(pObj, 2, FALSE, FALSE, TRUE);
    pDoc->SetDrawingLayer(layer);
    if (matches.empty()) {
        AfxMessageBox(IDS_NOTHING_FOUND, MB_ICONEXCLAMATION);
        return;
    }
    pDoc->UpdateAllViews(nullptr, 0, nullptr);
}

BOOL CDesignTypeViewBase::SelectionBlocksTurns() {
    CDrawingDoc* pDoc = GetDrawingDoc();
    if (!pDoc || pDoc->GetSelectionCount() >= pDoc->CountObjects())
        return FALSE;
    BOOL bBlocks = FALSE;
    CSelectionSet& selection = pDoc->GetSelectionSet();
    for (POSITION pos = selection.GetStartPosition(); pos;)
        if (CDrawObj* pObj = selection.GetNextDrawObj(pos))
            bBlocks |= pObj->GetType() == kTypeSymbolPinShape || pObj->GetType() == kTypeRectMarker;
    return bBlocks;
}

void CDesignTypeViewBase::OnUpdateRotate(CCmdUI* pCmdUI) {
    if (SelectionBlocksTurns())
        pCmdUI->Enable(FALSE);
    else
        CSheetViewBase::OnUpdateRotate(pCmdUI);
}

void CDesignTypeViewBase::OnUpdateMirror(CCmdUI* pCmdUI) {
    if (SelectionBlocksTurns())
        pCmdUI->Enable(FALSE);
    else
        CSheetViewBase::OnUpdateMirror(pCmdUI);
}
