// The project window's Document Information: the design's document properties sheet.
#include "dbcore/document/alt_format_document.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "params/sheets/doc_info_sheet.h"
#include "platform/afx/core/cmd_ui.h"

// Runs the properties sheet modally on the alt document if there is one, otherwise on the model
// document, and compares the document option read before and after it. Open sheets are refreshed
// only when an alt document is present and that option differs, so closing the sheet without
// changing it redraws nothing.
void CDesignDoc::OnDocumentInfo() {
    CModelDocument* pDocument =
        m_pAltDocument != nullptr ? static_cast<CModelDocument*>(m_pAltDocument) : m_pModelDocument;
    if (pDocument == nullptr)
        return;
    const int32_t nBefore = GetDocumentOption(*pDocument);
    {
        CDocInfoSheet sheet(pDocument, nullptr);
        sheet.DoModal();
    }
    // The switch changes how the sheets draw the design.
    if (m_pAltDocument == nullptr || GetDocumentOption(*pDocument) == nBefore)
        return;
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
        if (auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs[i]))
            pSheet->RefreshAll();
}

void CDesignDoc::OnUpdateDocumentInfo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nTreeMode == 1 && m_pAltDocument != nullptr);
}
