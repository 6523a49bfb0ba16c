// Convert > Number References... and Export Sheet Texts...: each converter's settings, then its run
// over the design.
#include "converters/numbering/reference_numbering.h"
#include "converters/sheet_text/sheet_text_export.h"
#include "dbcore/document/model_document.h"
#include "dialogs/reference_numbering_dialog.h"
#include "dialogs/sheet_text_dialog.h"
#include "documents/design/design_doc.h"
#include "foundation/path_name.h"
#include "platform/afx/core/cmd_ui.h"

namespace {

constexpr const char* kSheetTextListExtension = ".txl";

} // namespace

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

void CDesignDoc::OnUpdateSheetTextExport(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetConverterDocument() != nullptr && m_nTreeMode == 1);
}

void CDesignDoc::OnSheetTextExport() {
    CModelDocument* pDocument = GetConverterDocument();
    if (pDocument == nullptr || m_nTreeMode != 1)
        return;
    const CString designPath = pDocument->GetPathName();
    CSheetTextExportDlg dialog(nullptr, designPath);
    CPathName parts(designPath);
    dialog.m_strFile = parts.GetDrive() + parts.GetDirectory() + parts.m_strTitle + kSheetTextListExtension;
    if (dialog.DoModal() != IDOK)
        return;
    BeginChange(WD_CHANGE_SHEET_TEXT, 0);
    RunSheetTextExport(*this, dialog.m_nList, dialog.m_nMode, dialog.m_nSheetType, dialog.m_strSelection,
                       dialog.m_strTemplate1, dialog.m_strTemplate2, dialog.m_strFile);
    EndChange(WD_CHANGE_SHEET_TEXT, 0);
}
