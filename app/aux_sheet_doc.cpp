/*
 * Edits one drawing of a design as a single shape and saves by writing the whole design. An open
 * request supplies the project and model documents, then either selects the given drawing or
 * creates one and selects that; both ways end in SelectDrawing, which sets the current drawing
 * that the other methods work on. Edits go back to the project in CommitCurrentEdit, which runs
 * before a save and also when the user declines to save. Failures while creating, selecting or
 * saving are thrown inside and come out as a reported FALSE.
 */
#include "app/aux_sheet_doc.h"

#include "app/palette_doc_template.h"
#include "app/wait_cursor_guard.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dialogs/new_drawing_dialog.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/symbol_ids.h"

#include <memory>

IMPLEMENT_DYNCREATE(CAuxSheetDoc, CDesignTypeDocBase)

BEGIN_MESSAGE_MAP(CAuxSheetDoc, CDesignTypeDocBase)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
ON_COMMAND(ID_SYMBOL_COPY_TO_DESIGN, OnCopyIntoDesign)
END_MESSAGE_MAP()

namespace {

constexpr UINT kNewDrawingFailed = 6508;
constexpr UINT kPinRefused = 6509;
constexpr UINT kSelectDrawingFailed = 6510;
constexpr UINT kSaveFailed = 6526;
constexpr UINT kSaveQuestion = 6429;
constexpr UINT kNotInDesign = 0xE80F;
constexpr UINT kUntitled = 0xF003;
constexpr WORD kPinShape = 0xfff6;
// The slot every new drawing but a frame starts with, and the value it keeps by kind.
constexpr char kInitialSlotName[] = "1";

} // namespace

CAuxSheetDoc::CAuxSheetDoc() = default;

// The base destructor drops the shapes; nothing of the drawing is the document's.
CAuxSheetDoc::~CAuxSheetDoc() = default;

// ---- Opening, new drawings, the current drawing --------------------------------------------

BOOL CAuxSheetDoc::OnOpenRequest(const CDocOpenRequest& request) {
    // A request carrying another kind of record, or none, is refused before any member changes.
    const auto* pRecord = dynamic_cast<const CDesignCreateRecord*>(request.GetRecord());
    if (pRecord == nullptr)
        return FALSE;
    m_pDesignDoc = pRecord->m_pDesignDoc;
    m_pModelDoc = pRecord->m_pModelDoc;
    // Cleared before the branch, so that the flag CreateNewDrawing sets for a new drawing
    // survives.
    SetModifiedFlag(FALSE);
    if (pRecord->m_pObject == nullptr)
        return CreateNewDrawing(m_pModelDoc);
    return SelectDrawing(pRecord->m_pObject);
}

BOOL CAuxSheetDoc::CreateNewDrawing(CModelDocument* pModelDoc) {
    if (pModelDoc == nullptr)
        return FALSE;
    CNewDrawingDlg4130 dialog(pModelDoc, nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Declared outside the try block so that the handler can tell whether a drawing was already
    // made and has to be removed.
    CDrawing* pDrawing = nullptr;
    try {
        CStatus status;
        const int nKind = dialog.GetKind();
        pDrawing = dynamic_cast<CDrawing*>(pModelDoc->CreateDrawing(status, nKind, dialog.GetName()));
        ThrowIfFailed(status);
        // The call can report success and still give null, or an object that is not a CDrawing;
        // both count as a general failure.
        if (pDrawing == nullptr)
            ThrowStatusException(CStatus(WD_E_GENERAL));
        BuildNewDrawing(pDrawing, nKind);
    } catch (CException* pException) {
        // A drawing the attempt made does not stay half built in the design.
        if (pDrawing != nullptr) {
            // The outcome of the removal is ignored, so that the user hears of the original
            // failure.
            CStatus ignored;
            pModelDoc->RemoveDrawingEntry(ignored, pDrawing);
        }
        ReportCommandException(pException, kNewDrawingFailed);
        return FALSE;
    }
    SetModifiedFlag(TRUE);
    return SelectDrawing(pDrawing);
}

// Kind 64 gets no slot and a page of 100 by 100. The others get slot "1" on a page of 50 by 50,
// with the value 7 for kind 33 and 0 for the rest.
void CAuxSheetDoc::BuildNewDrawing(CDrawing* pDrawing, int nKind) {
    CStatus status;
    if (nKind != 64) {
        const int32_t nValue = nKind == 33 ? 7 : 0;
        // A null result may come without a failure status; the general error then stands in, so
        // that something meaningful is thrown.
        if (pDrawing->AddSignal(status, kInitialSlotName, nValue, 0, 0, 0, 0, 0, -1) == nullptr)
            ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    }
    const int nSide = nKind == 64 ? 100 : 50;
    CStatus ignored; // the page stands as given
    pDrawing->SetBounds(ignored, 0, 0, nSide, nSide);
}

BOOL CAuxSheetDoc::SelectDrawing(CModelObject* pDrawing) {
    auto* pShown = dynamic_cast<CDrawing*>(pDrawing);
    // Checked before DeleteContents, so an object that is not a drawing leaves the present one on
    // show.
    if (pShown == nullptr)
        return FALSE;
    DeleteContents();
    m_pCurrentDrawing = pDrawing;
    return ShowBuiltShape(kSelectDrawingFailed, [&] {
        CStatus status;
        // The model document is taken from the drawing itself, so it stays right when the drawing
        // belongs to another design than the one shown before.
        m_pModelDoc = pDrawing->GetDocument(status);
        if (m_pModelDoc == nullptr)
            ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND));
        // The composed title names the design file and the drawing, so both members have to be set
        // by now.
        UpdateTitle();
        SetCurrentShape(new CSymbolObjectShape(pShown, FALSE), pDrawing);
    });
}

void CAuxSheetDoc::Rebuild() {
    // Kept in a local because the next call passes a null drawing; SelectDrawing then starts
    // afresh from this pointer.
    CModelObject* pDrawing = m_pCurrentDrawing;
    SetCurrentShape(nullptr, nullptr);
    if (pDrawing != nullptr)
        SelectDrawing(pDrawing);
}

// ---- The title ------------------------------------------------------------------------------

void CAuxSheetDoc::SetTitle(LPCSTR lpszTitle) {
    SetTitleOf(lpszTitle, m_pCurrentDrawing);
}

BOOL CAuxSheetDoc::OnAfterDesignChange(int nKind, CModelObject* pObject) {
    // Kind 13 matters only when it concerns the drawing on show; kind 16 renews the title whatever
    // the object. Everything else goes to the base.
    if ((nKind == 13 && pObject != nullptr && pObject == m_pCurrentDrawing) || nKind == 16) {
        UpdateTitle();
        return TRUE;
    }
    return CDesignTypeDocBase::OnAfterDesignChange(nKind, pObject);
}

// ---- Edits, commit, save, close ----------------------------------------------------------

int CAuxSheetDoc::RemoveObject(CDrawObj* pObj) {
    // The cast keeps the low 16 bits, so a type held as the signed value -10 also matches 0xfff6.
    if (pObj != nullptr && static_cast<WORD>(pObj->GetType()) == kPinShape) {
        ShowErrorId(kPinRefused, TRUE, nullptr);
        SetLastCommand(nullptr);
        return 0;
    }
    return CDesignTypeDocBase::RemoveObject(pObj);
}

BOOL CAuxSheetDoc::CommitCurrentEdit() {
    auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc);
    // Having nothing to hand back counts as success, so callers need not check first.
    if (!IsModified() || pProject == nullptr || m_pCurrentDrawing == nullptr)
        return TRUE;
    // The hand-back is not this document letting go: while the drawing is shown its use stays,
    // so the release never unloads what the document still shows.
    pProject->AddUse(m_pCurrentDrawing);
    pProject->ReleaseElement(m_pCurrentDrawing);
    return TRUE;
}

BOOL CAuxSheetDoc::SaveDrawing() {
    // The edits have to be back in the project before the design file is written, or the file
    // would lack them.
    CommitCurrentEdit();
    DeleteKind83Elements();
    CWaitCursorScope wait(this);
    return SaveShown(m_pCurrentDrawing, kSaveFailed, [this] {
        CStatus status;
        m_pModelDoc->TouchDrawing(status, m_pCurrentDrawing);
        ThrowIfFailed(status);
    });
}

void CAuxSheetDoc::OnFileSave() {
    SaveDrawing();
    // Saving may have given the design its first file name, which the title shows.
    UpdateTitle();
}

void CAuxSheetDoc::OnUpdateFileSave(CCmdUI* pCmdUI) {
    // Enabled even without changes, so the design can be written at any time.
    pCmdUI->Enable(TRUE);
}

BOOL CAuxSheetDoc::SaveModified() {
    if (!IsModified())
        return TRUE;
    CStatus status;
    CString name = m_pCurrentDrawing != nullptr ? m_pCurrentDrawing->GetName(status) : CString();
    // Covers a missing drawing as well as one without a readable name.
    if (name.IsEmpty())
        name = LoadText(kUntitled);
    const CString what = LoadText(kDrawingWord);
    CString question;
    AfxFormatString2(question, kSaveQuestion, what, name);
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // The result of the save is passed on, so a failed or cancelled save keeps the document
        // open.
        return SaveDrawing();
    case IDNO: {
        CStatus held;
        // Also false without a model document or a current drawing, so the warning appears then
        // too.
        const BOOL bHeld = m_pModelDoc != nullptr && m_pCurrentDrawing != nullptr &&
                           m_pModelDoc->ContainsElement(m_pCurrentDrawing, held);
        if (!bHeld) {
            CString warning;
            // The inserts are in the opposite order to the question above: the name first, then
            // the word for what it is.
            AfxFormatString2(warning, kNotInDesign, name, what);
            // Cancel is the default button, so pressing Enter keeps the document open.
            if (AfxMessageBox(warning, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDOK)
                return FALSE;
        }
        // Answering No only skips writing the design file; the edited drawing still goes back to
        // the project.
        CommitCurrentEdit();
        return TRUE;
    }
    default:
        return TRUE;
    }
}
