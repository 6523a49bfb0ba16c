// Convert > Number References...: the numbering's settings, then the run over the design.
#include "converters/numbering/reference_numbering.h"
#include "dbcore/model_document.h"
#include "dialogs/reference_numbering_dialog.h"
#include "documents/design_doc.h"
#include "platform/afx/core/cmd_ui.h"

void CDesignDoc::OnUpdateReferenceNumbering(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetConverterDocument() != nullptr && m_nTreeMode != 3);
}

void CDesignDoc::OnReferenceNumbering() {
    // An accelerator reaches the command without its enabler.
    CModelDocument* pDocument = GetConverterDocument();
    if (pDocument == nullptr || m_nTreeMode == 3)
        return;
    CReferenceNumberingDlg dialog(nullptr, pDocument->GetPathName());
    if (dialog.DoModal() != IDOK)
        return;
    // The numbering brackets its own change.
    RunReferenceNumbering(*this, dialog.m_nScope, dialog.m_nMode, dialog.m_strKeyText, dialog.m_nReset,
                          dialog.m_nPageOrder);
    UpdateAllViews(nullptr);
}
