// The sheet's page setup: the page setup sheet on the sheet's page and the application's design
// defaults, then the sheet follows what it changed; and the sheet's notice.
#include "app/design_app.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/pages/drawing_page.h"
#include "params/pages/text_settings_page.h"
#include "params/sheets/doc_settings_sheet.h"
#include "platform/afx/core/cmd_ui.h"

void CSheetDoc::PageSetup() {
    if (m_pDesignObject == nullptr || IsReadOnly())
        return;
    const PageRecord before = m_pDesignObject->GetRecord();
    const CString paperBefore = m_pDesignObject->GetSecondText();
    CDesignApp* pApp = GetDesignApp();
    {
        CPageSetupSheet sheet(pApp != nullptr ? pApp->GetDesignSettings() : nullptr, m_pDesignObject,
                              nullptr);
        sheet.DoModal();
    }
    const PageRecord& after = m_pDesignObject->GetRecord();
    if (after == before && m_pDesignObject->GetSecondText() == paperBefore)
        return;
    PlaceObjectShapes();
    // The kind-65 objects show while the first display switch is on.
    if (before.display[0] != 0 && after.display[0] == 0)
        RemoveObjectShapes();
    else if (before.display[0] == 0 && after.display[0] != 0)
        AddObjectShapes();
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, kHintCurrentPart, nullptr);
    UpdateAllViews(nullptr, kHintPageSize, nullptr);
}

void CSheetDoc::OnUpdatePageSetup(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pDesignObject != nullptr && !IsReadOnly());
}

void CSheetDoc::OnSheetNotice() {
    CSheetDlg4123 dialog(nullptr);
    dialog.DoModal();
    // The views read the unit divisor again, as after every sheet dialog.
    UpdateAllViews(nullptr, kHintUnitDivisor, nullptr);
}
