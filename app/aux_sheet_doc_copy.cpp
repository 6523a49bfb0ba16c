// The drawing saved into a design file. A drawing the target holds under the chosen name moves
// aside under a free name first; the copy comes in under a free name and then takes the chosen
// one, and only when it stands and is shown does the old drawing go. A failure on the way takes
// the copy out and gives the old drawing its name back.
#include "app/aux_sheet_doc.h"

#include "app/copy_into_design.h"
#include "dbcore/document/model_document.h"
#include "documents/design/design_doc.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "resources/symbol_ids.h"

namespace {

constexpr UINT kCopyFailed = 6526;
constexpr UINT kTargetUsesName = 0xE818;
// The base of the free names of the copy and of the drawing it replaces.
constexpr char kCopyName[] = "COPY";
constexpr char kAsideName[] = "REPLACED";

// Any status but plain success throws, a warning as a general failure.
void ThrowUnlessSuccess(const CStatus& status) {
    if (status.GetCode() != 0)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
}

} // namespace

// ---- CDrawingReplacement -----------------------------------------------------------------------

CDrawingReplacement::CDrawingReplacement(CModelDocument* pTarget, CModelObject* pExisting)
    : m_pTarget(pTarget), m_pExisting(pExisting) {
    CStatus status;
    if (pExisting != nullptr)
        m_existingName = pExisting->GetName(status);
}

CModelObject* CDrawingReplacement::BringIn(CModelObject* pSource, const CString& name) {
    try {
        CStatus status;
        if (m_pExisting != nullptr) {
            m_pTarget->RenameElement(status, m_pExisting,
                                     m_pTarget->MakeUniqueName(kAsideName, m_pTarget->GetDrawings()));
            ThrowUnlessSuccess(status);
        }
        m_pCopy = m_pTarget->CopyDrawing(
            pSource, m_pTarget->MakeUniqueName(kCopyName, m_pTarget->GetDrawings()), status);
        ThrowUnlessSuccess(status);
        if (m_pCopy == nullptr)
            ThrowStatusException(CStatus(WD_E_GENERAL));
        m_pTarget->RenameElement(status, m_pCopy, name);
        ThrowUnlessSuccess(status);
    } catch (CException*) {
        Undo();
        throw;
    }
    return m_pCopy;
}

void CDrawingReplacement::Finish() {
    if (m_pExisting == nullptr)
        return;
    CStatus status;
    CModelObject* pExisting = m_pExisting;
    m_pExisting = nullptr;
    m_pTarget->RemoveDrawingEntry(status, pExisting);
    ThrowUnlessSuccess(status);
}

void CDrawingReplacement::Undo() {
    CStatus status;
    // The copy goes by what it is, whatever name a rename left it.
    if (m_pCopy != nullptr) {
        m_pTarget->RemoveDrawingEntry(status, m_pCopy);
        m_pCopy = nullptr;
    }
    if (m_pExisting != nullptr && m_pExisting->GetName(status) != m_existingName)
        m_pTarget->RenameElement(status, m_pExisting, m_existingName);
}

// ---- The command -------------------------------------------------------------------------------

void CAuxSheetDoc::OnCopyIntoDesign() {
    RunCopyIntoDesign(
        m_pCurrentDrawing, kTargetUsesName,
        [](CModelDocument& target, const CString& name) {
            CStatus status;
            return target.LoadDrawing(name, status);
        },
        [this](CDesignDoc* pTarget, CModelObject* pExisting, const CString& name) {
            if (pExisting != m_pCurrentDrawing && CopyDrawingInto(pTarget, pExisting, name))
                OnFileSave();
        });
}

BOOL CAuxSheetDoc::CopyDrawingInto(CDesignDoc* pTargetProject, CModelObject* pExisting, const CString& name) {
    CModelDocument* pTarget = pTargetProject->GetModelDoc();
    CModelObject* pSource = m_pCurrentDrawing;
    if (pTarget == nullptr || pSource == nullptr)
        return FALSE;
    CDrawingReplacement replacement(pTarget, pExisting);
    BOOL bShown = FALSE;
    try {
        CommitCurrentEdit();
        CModelObject* pCopy = replacement.BringIn(pSource, name);
        m_pCurrentDrawing = nullptr;
        {
            // A copy that cannot be shown is reported once, as the copy's failure.
            CMessageBoxesOff boxesOff;
            if (!SelectDrawing(pCopy))
                ThrowAppErrorId(kCopyFailed);
        }
        bShown = TRUE;
        MoveToTargetProject(this, pSource, pTargetProject, pCopy);
        // The copy stands and is shown: an old drawing that does not go is only reported.
        replacement.Finish();
        return TRUE;
    } catch (CException* pException) {
        if (!bShown) {
            replacement.Undo();
            if (m_pCurrentDrawing != pSource) {
                CMessageBoxesOff boxesOff;
                SelectDrawing(pSource);
            }
        }
        ReportCommandException(pException, kCopyFailed);
        return bShown;
    }
}
