/*
 * Runs the reference numbering dialog: the data exchange moves values between members and
 * controls, while TakeKept and Keep move them between members and the parameter set. The reset
 * check box follows the mode, once at start-up from m_nMode and afterwards from each click on a
 * mode button.
 */
#include "dialogs/reference_numbering_dialog.h"

#include "platform/afx/dialogs/data_exchange.h"
#include "platform/win/controls/button.h"

IMPLEMENT_DYNAMIC(CReferenceNumberingDlg, CConverterSettingsDlg)

// No output file to insist on, so the base's OK holds no field to one.
CReferenceNumberingDlg::CReferenceNumberingDlg(CWnd* pParentWnd, const CString& designPath)
    : CKeptSettingsDlg(kTemplate, pParentWnd, designPath, 0), m_strKeyText(m_set.GetText1()) {}

BOOL CReferenceNumberingDlg::OnInitDialog() {
    const BOOL bResult = CKeptSettingsDlg::OnInitDialog();
    EnableReset(m_nMode != 2);
    return bResult;
}

void CReferenceNumberingDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kKeyField, m_strKeyText);
    DDX_Check(pDX, kResetCheck, m_nReset);
    DDX_Check(pDX, kPageOrderCheck, m_nPageOrder);
    DDX_Radio(pDX, kScopeGroup, m_nScope);
    // The radio index counts from the group's first button, so kUnnumberRadio, the third, gives 2.
    DDX_Radio(pDX, kModeGroup, m_nMode);
}

BOOL CReferenceNumberingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nId = LOWORD(wParam);
    // The clicked button's id decides, because m_nMode changes only when data is exchanged and
    // still holds the earlier mode here.
    if (HIWORD(wParam) == BN_CLICKED && (nId == kModeGroup || nId == kRenumberRadio || nId == kUnnumberRadio))
        EnableReset(nId != kUnnumberRadio);
    return CKeptSettingsDlg::OnCommand(wParam, lParam);
}

void CReferenceNumberingDlg::EnableReset(BOOL bEnable) {
    EnableControls({kResetCheck}, bEnable);
}

void CReferenceNumberingDlg::TakeKept() {
    // The key template is taken over even when it was kept empty.
    m_strKeyText = m_set.GetText1();
    m_nReset = m_set.GetFlag1();
    m_nPageOrder = m_set.GetFlag2();
    m_nScope = m_set.GetFlag3();
    m_nMode = m_set.GetFlag4();
}

void CReferenceNumberingDlg::Keep() {
    m_set.SetValues({m_nScope, m_nMode, m_nReset, m_nPageOrder, m_strKeyText, m_strKey});
    m_set.NotifyAllAttach(FALSE);
}
