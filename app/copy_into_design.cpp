/*
 * Runs the sequence shared by the copy commands: ask, open the target, look the name up, refuse or
 * copy, then reactivate the earlier window. Lookup and copying come in as functions, so the
 * sequence does not depend on the kind of object. The move between projects is a separate step
 * that takes a copy already made.
 */
#include "app/copy_into_design.h"

#include "app/palette_doc_template.h"
#include "documents/design/copy_target_dialog.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc_base.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"

namespace {

void ActivateFrameOf(HWND hWnd) {
    // FromHandlePermanent finds just windows that already have a lasting CWnd object, so another
    // program's window or a null handle activates nothing.
    auto* pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(hWnd));
    if (CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr)
        pFrame->ActivateFrame(-1);
}

} // namespace

void RunCopyIntoDesign(CModelObject* pSource, UINT nTargetUsesName,
                       const std::function<CModelObject*(CModelDocument&, const CString&)>& findByName,
                       const std::function<void(CDesignDoc*, CModelObject*, const CString&)>& copyInto) {
    if (pSource == nullptr)
        return;
    CCopyTargetDlg dialog(pSource, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // Read after the dialog has closed and before opening the target can move the focus to its
    // frame.
    const HWND hFocus = ::GetFocus();
    CPaletteDocTemplate* pProjects = LookupTemplateById(4010);
    auto* pTarget = dynamic_cast<CDesignDoc*>(
        pProjects != nullptr ? pProjects->OpenDocumentFile(dialog.m_strPath, TRUE) : nullptr);
    if (pTarget != nullptr && pTarget->GetModelDoc() != nullptr) {
        CModelObject* pExisting = findByName(*pTarget->GetModelDoc(), dialog.m_strName);
        if (pExisting != nullptr && pExisting != pSource && pTarget->IsObjectInUse(pExisting)) {
            CString message;
            AfxFormatString1(message, nTargetUsesName, dialog.m_strName);
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        } else {
            copyInto(pTarget, pExisting, dialog.m_strName);
        }
    }
    // Reached after a refusal or a failed opening as well.
    ActivateFrameOf(hFocus);
}

void MoveToTargetProject(CSheetDocBase* pDoc, CModelObject* pSource, CDesignDoc* pTarget,
                         CModelObject* pCopy) {
    // The old project is read from the document, so this must come before SetDesignDocument
    // replaces it.
    if (auto* pOldProject = dynamic_cast<CDesignDoc*>(pDoc->GetDesignDocument())) {
        pOldProject->RemoveSheetDocument(pDoc);
        pOldProject->ReleaseElement(pSource);
    }
    pTarget->AddSheetDocument(pDoc, pCopy);
    pDoc->SetDesignDocument(pTarget);
    // The line selection is put aside around the rebuild, which follows the adoption so that the
    // tree can include the new sheet.
    pTarget->RememberLineSelection();
    pTarget->RebuildTree(FALSE);
    pTarget->RestoreLineSelection();
}
