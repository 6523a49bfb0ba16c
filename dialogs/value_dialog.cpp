/*
 * Two modal dialogs that share one data exchange: the base moves the text, the check and the radio
 * choice between controls and members, and the derived class supplies another template and choice
 * group through the protected constructor. Callers read the public members after the dialog ends.
 */
#include "dialogs/value_dialog.h"

#include "platform/afx/dialogs/data_exchange.h"

IMPLEMENT_DYNAMIC(CValueDlg, CDialog)
IMPLEMENT_DYNAMIC(CNumberDlg, CValueDlg)

CValueDlg::CValueDlg(LPCSTR lpszText, int nCheck, int nIgnored, CWnd* pParentWnd)
    : CValueDlg(kTemplate, kChoiceGroup, lpszText, nCheck, pParentWnd) {
    (void)nIgnored;
}

// The group's first button is kept as a member because the two templates number their radio
// buttons differently, while DoDataExchange serves both.
CValueDlg::CValueDlg(UINT nIDTemplate, UINT nChoiceGroup, LPCSTR lpszText, int nCheck, CWnd* pParentWnd)
    : CCenteredDialog(nIDTemplate, pParentWnd), m_strText(lpszText), m_nCheck(nCheck),
      m_nChoiceGroup(nChoiceGroup) {}

void CValueDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kCheck, m_nCheck);
    DDX_Text(pDX, kTextField, m_strText);
    // The choice is the zero-based index within the group: the second button gives 1, and -1 means
    // that no button is checked.
    DDX_Radio(pDX, m_nChoiceGroup, m_nChoice);
}

CNumberDlg::CNumberDlg(LPCSTR lpszText, int nCheck, int nChoice, BOOL bLockChoice, CWnd* pParentWnd)
    : CValueDlg(kTemplate, kChoiceGroup, lpszText, nCheck, pParentWnd), m_bLockChoice(bLockChoice) {
    // The base starts the choice at -1, and a base member cannot be set in this class's
    // initializer list.
    m_nChoice = nChoice;
}

BOOL CNumberDlg::OnInitDialog() {
    BOOL bResult = CValueDlg::OnInitDialog();
    if (m_bLockChoice) {
        m_nChoice = 1;
        // The base's OnInitDialog has already filled the controls from the members, so the forced
        // choice needs a second transfer to show.
        UpdateData(FALSE);
        for (UINT nID = kChoiceGroup; nID <= kChoiceGroup + 1; ++nID)
            if (CWnd* pButton = GetDlgItem(nID))
                pButton->EnableWindow(FALSE);
    }
    return bResult;
}
