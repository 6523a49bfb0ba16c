// The symbol template, the symbol document's opening, title, commit, save and close, and the
// symbol frame.
#include "app/symbol_doc.h"

#include "app/palette_bars.h"
#include "app/wait_cursor_guard.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/named_list_edit_record.h"
#include "dialogs/text_dialogs.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "params/items/list_prop_item.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/message_map.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/symbol_ids.h"

IMPLEMENT_DYNAMIC(CDesignTypeDocTemplate, CExtDocTemplate)
IMPLEMENT_DYNCREATE(CDesignTypeDoc, CDesignTypeDocBase)
IMPLEMENT_DYNCREATE(CDesignTypeFrame, CDesignTypeFrameBase)

BEGIN_MESSAGE_MAP(CDesignTypeDoc, CDesignTypeDocBase)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_COPY_TO_DESIGN, OnUpdateFileSave)
ON_COMMAND(ID_SYMBOL_COPY_TO_DESIGN, OnCopyIntoDesign)
ON_COMMAND(ID_SYMBOL_NEW, OnNewSymbol)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_NEW, OnUpdateAlwaysEnabled)
ON_COMMAND(ID_SYMBOL_NEXT_PART, OnNextPart)
ON_COMMAND(ID_SYMBOL_PREVIOUS_PART, OnPreviousPart)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_NEXT_PART, OnUpdateStepPart)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_PREVIOUS_PART, OnUpdateStepPart)
ON_COMMAND(ID_SYMBOL_FIRST_VIEW, OnShowFirstView)
ON_COMMAND(ID_SYMBOL_SECOND_VIEW, OnShowSecondView)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_FIRST_VIEW, OnUpdateShowFirstView)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_SECOND_VIEW, OnUpdateShowSecondView)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDesignTypeFrame, CDesignTypeFrameBase)
ON_WM_SIZE()
ON_WM_MDIACTIVATE()
ON_COMMAND(ID_SYMBOL_SHOW_GRID, OnShowGrid)
ON_COMMAND(ID_SYMBOL_SHOW_PAGES, OnShowPages)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_SHOW_PAGES, OnUpdateShowPages)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_SHOW_GRID, OnUpdateShowGrid)
END_MESSAGE_MAP()

namespace {

constexpr UINT kSaveFailed = 6503;
constexpr UINT kCheckFailed = 0xE813;

CView* FirstView(CDocument* pDoc) {
    POSITION position = pDoc->GetFirstViewPosition();
    return position != nullptr ? pDoc->GetNextView(position) : nullptr;
}

void ActivateFrameOf(CDocument* pDoc) {
    CView* pView = FirstView(pDoc);
    if (CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr)
        pFrame->ActivateFrame(-1);
}

} // namespace

// ---- CDesignTypeDocTemplate ---------------------------------------------------------------

CDesignTypeDocTemplate::CDesignTypeDocTemplate(CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                               CRuntimeClass* pViewClass, CRuntimeClass* pExtraViewClass)
    : CExtDocTemplate(4006, pDocClass, pFrameClass, pViewClass, pExtraViewClass) {}

CDesignTypeDoc* CDesignTypeDocTemplate::FindSymbolDocument(const CModelObject* pSymbol) const {
    POSITION position = GetFirstDocPosition();
    while (position != nullptr) {
        auto* pDoc = dynamic_cast<CDesignTypeDoc*>(GetNextDoc(position));
        if (pDoc != nullptr && pSymbol != nullptr &&
            static_cast<const CModelObject*>(pDoc->GetSymbol()) == pSymbol)
            return pDoc;
    }
    return nullptr;
}

CDocument* CDesignTypeDocTemplate::OpenDocument(const CDocOpenRequest& request, BOOL bMakeVisible) {
    const auto* pRecord = dynamic_cast<const CDesignCreateRecord*>(request.GetRecord());
    if (pRecord == nullptr)
        return nullptr;
    if (pRecord->m_pObject != nullptr) {
        POSITION position = GetFirstDocPosition();
        while (position != nullptr) {
            auto* pDoc = dynamic_cast<CDesignTypeDoc*>(GetNextDoc(position));
            CListEntry* pPart = pDoc != nullptr ? pDoc->GetCurrentPart() : nullptr;
            if (pPart == nullptr || static_cast<CModelObject*>(pPart->GetList()) != pRecord->m_pObject)
                continue;
            ActivateFrameOf(pDoc);
            pDoc->OnOpenRequest(request);
            return pDoc;
        }
    }
    return CExtDocTemplate::OpenDocument(request, bMakeVisible);
}

CDocument* CDesignTypeDocTemplate::OpenDocumentFile(LPCSTR, BOOL) {
    return nullptr;
}

void CDesignTypeDocTemplate::FillSettings() {
    CNamedCollection* pSettings = GetSettingsCollection();
    if (pSettings == nullptr)
        return;
    pSettings->AddItem(new CListPropItemA(LoadText(6311), 0, 6221), FALSE);
    pSettings->AddItem(new CListPropItemB(LoadText(6328), 0, 6222), FALSE);
    CDocTemplateBase::FillSettings();
}

CWnd* CDesignTypeDocTemplate::CreatePaletteBar() {
    return CreatePaletteOverMainFrame(new CDesignTypePaletteBar);
}

// ---- CDesignTypeDoc: opening and title ------------------------------------------------------

CDesignTypeDoc::CDesignTypeDoc() = default;

CDesignTypeDoc::~CDesignTypeDoc() = default;

CModelObject* CDesignTypeDoc::GetEditedObject() const {
    return m_pSymbol;
}

CSymbolEntryShape* CDesignTypeDoc::GetCurrentSymbolShape() const {
    return dynamic_cast<CSymbolEntryShape*>(GetCurrentShape());
}

CSymbolBoxShape* CDesignTypeDoc::GetCurrentSymbolBox() {
    return dynamic_cast<CSymbolBoxShape*>(GetCurrentShape());
}

BOOL CDesignTypeDoc::OnOpenRequest(const CDocOpenRequest& request) {
    const auto* pRecord = dynamic_cast<const CDesignCreateRecord*>(request.GetRecord());
    if (pRecord == nullptr)
        return FALSE;
    m_pDesignDoc = pRecord->m_pDesignDoc;
    m_pOwningSheet = pRecord->m_pOwnerSheet;
    m_pModelDoc = pRecord->m_pModelDoc;
    SetModifiedFlag(FALSE);
    m_pSymbol = dynamic_cast<CNamedList*>(pRecord->m_pObject);
    if (pRecord->m_pObject == nullptr)
        return CreateNewSymbol(m_pModelDoc);
    if (m_pSymbol == nullptr)
        return FALSE;
    CTitledDrawing* pDrawing = nullptr;
    CListEntry* pEntry = nullptr;
    if (!FindFirstView(m_pSymbol, pDrawing, pEntry))
        return FALSE;
    return SelectSheetObject(pDrawing, pEntry);
}

void CDesignTypeDoc::SetTitle(LPCSTR lpszTitle) {
    SetTitleOf(lpszTitle, m_pSymbol);
}

BOOL CDesignTypeDoc::OnAfterDesignChange(int nKind, CModelObject* pObject) {
    if (nKind == 13 && pObject != nullptr && pObject == m_pSymbol) {
        UpdateTitle();
        return TRUE;
    }
    return CDesignTypeDocBase::OnAfterDesignChange(nKind, pObject);
}

CString CDesignTypeDoc::GetCurrentViewWord() const {
    return ViewWordOf(m_pCurrentDrawing);
}

// ---- Commit, check, save ---------------------------------------------------------------------

BOOL CDesignTypeDoc::CommitCurrentEdit() {
    if (!IsModified() || m_pSymbol == nullptr)
        return TRUE;
    // What the tools changed in place (a pin moved along its edge, a graphic dragged) reaches
    // the drawing only through the shape's write-back; without it a save would keep the old
    // places. As on a step to another part, a failure goes to the log and the hand-back goes on.
    if (CSymbolBoxShape* pShape = GetCurrentSymbolBox())
        WriteBackLogged(pShape);
    auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc);
    if (pProject == nullptr)
        return TRUE;
    // The hand-back must not count as this document letting go: while the symbol is shown its
    // use stays, so the release never unloads what the document still holds.
    pProject->AddUse(m_pSymbol);
    pProject->ReleaseElement(m_pSymbol);
    return TRUE;
}

BOOL CDesignTypeDoc::CheckSymbol(CNamedList* pSymbol) {
    if (pSymbol == nullptr)
        return TRUE;
    CStatus ignored;
    pSymbol->PruneUnusedValues(ignored);
    CStatus status;
    const int nCount = pSymbol->GetCount(status);
    for (int i = 0; i < nCount; ++i) {
        CListEntry* pEntry = pSymbol->GetItem(i, status);
        if (pEntry == nullptr)
            continue;
        CStringListItem* pPart = pEntry->GetTarget(status);
        if (pPart == nullptr)
            continue;
        const int nValues = pEntry->CountValues(status);
        CModelDocument* pModel = pSymbol->GetOwner();
        const CStringArray& views = pPart->GetDrawingNames();
        for (INT_PTR nView = 1; nView < views.GetSize(); ++nView) {
            CStatus viewStatus;
            auto* pView = dynamic_cast<CDrawing*>(
                pModel != nullptr ? pModel->LoadElement(24, views.GetAt(nView), viewStatus) : nullptr);
            if (pView != nullptr && pView->CountSignals(viewStatus, 1) != nValues)
                return FALSE;
        }
    }
    return TRUE;
}

BOOL CDesignTypeDoc::SaveSymbol() {
    if (!CommitCurrentEdit())
        return FALSE;
    DeleteKind83Elements();
    CWaitCursorScope wait(this);
    if (!CheckSymbol(m_pSymbol) && AfxMessageBox(kCheckFailed, MB_OKCANCEL | MB_ICONSTOP) == IDCANCEL)
        return FALSE;
    return SaveShown(m_pSymbol, kSaveFailed, [this] {
        CStatus status;
        m_pModelDoc->TouchNamedListTree(status, m_pSymbol);
        ThrowIfFailed(status);
        // The design's instances of the symbol show copies of its views: they take the views as
        // saved (a view placed nowhere has no copy, so the status tells nothing).
        if (auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc))
            pProject->RefreshPlacedViews(m_pSymbol);
    });
}

void CDesignTypeDoc::OnFileSave() {
    if (m_pOwningSheet != nullptr) {
        CommitCurrentEdit();
        return;
    }
    SaveSymbol();
    UpdateTitle();
}

void CDesignTypeDoc::OnUpdateFileSave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pOwningSheet == nullptr);
}

void CDesignTypeDoc::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

void CDesignTypeDoc::OnNewSymbol() {
    if (auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc))
        pProject->CreateDesignTypeDocument(TRUE);
}

// ---- Closing ---------------------------------------------------------------------------------

BOOL CDesignTypeDoc::SaveModified() {
    // An in-place edit ends through its sheet; a symbol of the design saves the design file.
    if (m_pOwningSheet != nullptr || !IsModified())
        return TRUE;
    CString prompt;
    CString name = m_pSymbol != nullptr ? m_pSymbol->GetName(g_ignoredStatus) : GetTitle();
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return SaveSymbol();
    default:
        return TRUE;
    }
}

BOOL CDesignTypeDoc::CanCloseFrame(CFrameWnd* pFrame) {
    if (m_pOwningSheet != nullptr) {
        CommitCurrentEdit();
        if (!CheckSymbol(m_pSymbol) && AfxMessageBox(kCheckFailed, MB_OKCANCEL | MB_ICONSTOP) == IDCANCEL)
            return FALSE;
        // The sheet asks what becomes of the edit (a new definition, nothing, or the definition
        // updated); without a choice made and carried out the document stays open, edits and all.
        if (auto* pSheet = dynamic_cast<CSheetDoc*>(m_pOwningSheet)) {
            CChoiceDlg4104 question(nullptr);
            if (!pSheet->AskEndInPlaceEdit(static_cast<UINT>(question.DoModal())))
                return FALSE;
        }
    }
    return CDesignTypeDocBase::CanCloseFrame(pFrame);
}

void CDesignTypeDoc::OnCloseDocument() {
    if (auto* pSheet = dynamic_cast<CSheetDoc*>(m_pOwningSheet)) {
        m_pOwningSheet = nullptr;
        try {
            pSheet->EndInPlaceEdit();
        } catch (CException* pException) {
            ReportCommandException(pException, kSaveFailed);
        }
    }
    CDesignTypeDocBase::OnCloseDocument();
}

// ---- CDesignTypeFrame -------------------------------------------------------------------------

CDesignTypeDoc* CDesignTypeFrame::GetSymbolDocument() {
    return dynamic_cast<CDesignTypeDoc*>(GetActiveDocument());
}

void CDesignTypeFrame::OnShowGrid() {
    if (m_nMode == 1)
        return;
    if (CDesignTypeDoc* pDoc = GetSymbolDocument()) {
        CMessageBoxesOff boxesOff;
        pDoc->CommitCurrentEdit();
    }
    ShowExtraView();
}

void CDesignTypeFrame::ShowPagesFromGrid() {
    if (m_nMode == 1)
        ShowPanes();
}

void CDesignTypeFrame::OnUpdateShowPages(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetRadio(m_nMode == 0);
}

void CDesignTypeFrame::OnUpdateShowGrid(CCmdUI* pCmdUI) {
    CDesignTypeDoc* pDoc = GetSymbolDocument();
    pCmdUI->Enable(pDoc != nullptr && pDoc->GetCurrentDrawing() != nullptr && m_pExtraView != nullptr);
    pCmdUI->SetRadio(m_nMode == 1);
}

void CDesignTypeFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    if (m_nMode == 1 && bActivate) {
        CChildFrameBase6::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        if (CDesignTypeDoc* pDoc = GetSymbolDocument())
            if (CPaletteDocTemplate* pTemplate = pDoc->GetPaletteTemplate())
                pTemplate->HidePaletteBar(FALSE);
        return;
    }
    CChildFrameBase::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

void CDesignTypeFrame::OnSize(UINT nType, int cx, int cy) {
    // Both modes keep the panes and the grid over the client area; the grid keeps the palette
    // hidden.
    CDesignTypeFrameBase::OnSize(nType, cx, cy);
    if (m_nMode == 0)
        return;
    if (CDesignTypeDoc* pDoc = GetSymbolDocument())
        if (CPaletteDocTemplate* pTemplate = pDoc->GetPaletteTemplate())
            pTemplate->HidePaletteBar(FALSE);
}
