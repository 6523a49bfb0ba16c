/*
 * Runs the sheet text export dialog: members and controls are matched by the data exchange,
 * members and the parameter set by TakeKept and Keep. The selection field follows the mode buttons
 * through EnableSelection, and the list file's controls are tied to the list check box in the
 * constructor.
 */
#include "dialogs/sheet_text_dialog.h"

#include "params/sets/param_set.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/win/controls/button.h"

IMPLEMENT_DYNAMIC(CSheetTextExportDlg, CConverterSettingsDlg)

CSheetTextExportDlg::CSheetTextExportDlg(CWnd* pParentWnd, const CString& designPath)
    : CKeptSettingsDlg(kTemplate, pParentWnd, designPath, kFileField) {
    // The list file and its browse button count only while the list is wanted.
    SetCheckGroup(kListCheck, {kFileField, kBrowseButton});
}

BOOL CSheetTextExportDlg::OnInitDialog() {
    const BOOL bResult = CKeptSettingsDlg::OnInitDialog();
    // Mode 1 is the selective one; in mode 0 the field and its label start disabled.
    EnableSelection(m_nMode == 1);
    return bResult;
}

void CSheetTextExportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, kModeGroup, m_nMode);
    DDX_Text(pDX, kSelectionField, m_strSelection);
    DDX_Radio(pDX, kSheetGroup, m_nSheetType);
    DDX_Check(pDX, kListCheck, m_nList);
    DDX_Text(pDX, kTemplate1Field, m_strTemplate1);
    DDX_Text(pDX, kTemplate2Field, m_strTemplate2);
    DDX_Text(pDX, kFileField, m_strFile);
}

BOOL CSheetTextExportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        // Both mode buttons lead here: a click on kModeGroup disables the selection and one on
        // kSelectiveRadio enables it.
        if (nId == kModeGroup || nId == kSelectiveRadio)
            EnableSelection(nId == kSelectiveRadio);
        if (nId == kBrowseButton) {
            BrowseInto(kFileField, 0, kAnyFileFilter);
            // The browse click is fully handled, so the base does not get it.
            return TRUE;
        }
    }
    return CKeptSettingsDlg::OnCommand(wParam, lParam);
}

void CSheetTextExportDlg::EnableSelection(BOOL bEnable) {
    EnableControls({kSelectionField, kSelectionLabel}, bEnable);
}

void CSheetTextExportDlg::TakeKept() {
    // The file path goes through TakeKeptText, while the templates and the selection are plain
    // assignments that take over empty texts too.
    TakeKeptText(m_strFile, m_set.GetText0());
    m_nList = m_set.GetFlag1();
    m_nMode = m_set.GetFlag2();
    m_nSheetType = m_set.GetFlag3();
    m_strTemplate1 = m_set.GetText1();
    m_strTemplate2 = m_set.GetText2();
    m_strSelection = m_set.GetText3();
}

void CSheetTextExportDlg::Keep() {
    m_set.SetValues({m_strFile, m_nList, m_nMode, m_nSheetType, m_strTemplate1, m_strTemplate2,
                     m_strSelection, m_strKey});
    m_set.NotifyAllAttach(FALSE);
}
