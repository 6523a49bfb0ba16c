/*
 * Runs the property editor for a design object and opens the text settings of the selected
 * property. The settings travel as sub-items, filled from the property's label and the document's
 * fonts just before the settings dialog opens.
 */
#include "params/items/item_page_dlg.h"

#include "dbcore/document/model_document.h"
#include "dbcore/properties/property_item.h"
#include "dialogs/item_name_dialog.h"
#include "dialogs/property_labels.h"
#include "foundation/app_exception.h"
#include "params/items/prop_item.h"
#include "params/items/text_settings.h"

IMPLEMENT_DYNAMIC(CItemPageDlg, CItemEditDialog)

namespace {

// The text class whose default font a property's text uses without a label.
constexpr int kDefaultTextClass = 10;

} // namespace

CItemPageDlg::CItemPageDlg(CItemLink* pLink, CModelDocument* pModelDoc, CModelObject* pObject,
                           CRegistryItem* pItem, CWnd* pParent, BOOL bEditSwitch, BOOL bTextSettingsSwitch)
    : CItemEditDialog(pLink, pItem, pParent, bEditSwitch, bTextSettingsSwitch), m_pModelDoc(pModelDoc),
      m_pObject(pObject), m_bTextSettingsSwitch(bTextSettingsSwitch) {}

CItemPageDlg::~CItemPageDlg() = default;

void CItemPageDlg::EditTextSettings() {
    CPropItem* pItem = GetCurrentItem();
    // CommitField comes last because it takes over the text in the value field; the checks before
    // it change nothing.
    if (!m_bTextSettingsSwitch || pItem == nullptr || !pItem->GetOwn() || !CommitField(TRUE))
        return;
    if (m_pModelDoc != nullptr) {
        CPropertyItem* pLabel = FindPropertyLabel(pItem, m_pObject);
        CStatus status;
        const int nClass = pLabel != nullptr ? pLabel->DefaultFontSlot(status) : kDefaultTextClass;
        // Font index 0 on a label counts as having no font of its own; a property without a label
        // does not set this flag.
        const BOOL bNoOwnFont = pLabel != nullptr && pLabel->GetFontIndex() == 0;
        AddOptionItems(pItem, *m_pModelDoc->GetFont(m_pModelDoc->GetFontSlot(nClass)), bNoOwnFont);
    }
    CItemNameDialog dialog(pItem, TRUE, nullptr, TRUE);
    dialog.DoModal();
    // The dialog's result is not looked at, so the display is refreshed after Cancel too.
    ShowSelected();
    ShowNameAndValue();
    UpdateRow();
}

BOOL CItemPageDlg::RunAndCommit() {
    if (!IsValid())
        return FALSE;
    const INT_PTR nResult = DoModal();
    // Any other result, such as the -1 of a dialog that could not be created, ends here without a
    // commit.
    if (nResult != IDOK && nResult != IDCANCEL)
        return FALSE;
    try {
        // Cancel also runs CommitEdit, and the second test keeps its success from being reported
        // as an applied change.
        return CommitEdit(nResult == IDOK, FALSE) && nResult == IDOK;
    } catch (CException* e) {
        // The write-back stops at the first refusal; what was written before it stays.
        if (auto* pApp = dynamic_cast<CAppException*>(e))
            pApp->ReportError(TRUE, nullptr);
        else
            e->ReportError();
        e->Delete();
        return FALSE;
    }
}
