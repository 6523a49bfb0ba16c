#include "dialogs/converter_settings_dialogs.h"

#include "converters/common/converter_host.h"
#include "foundation/window_utils.h"
#include "params/sets/param_set.h"
#include "platform/afx/dialogs/data_exchange.h"

IMPLEMENT_DYNAMIC(CTabExportDlg, CDialog)

CTabExportDlg::CTabExportDlg(CWnd* pParentWnd, const CString& designPath)
    : CDialog(kTemplate, pParentWnd), m_strKey(CanonicalDesignKey(designPath)),
      m_pSet(std::make_unique<CParameterSetE>(m_strKey)) {}

BOOL CTabExportDlg::OnInitDialog() {
    if (!m_strKey.IsEmpty() && IsSameNameNoCase(m_pSet->GetText1(), m_strKey)) {
        m_strFile = m_pSet->GetText0();
        m_nScope = m_pSet->GetFlag1();
        m_nPins = m_pSet->GetFlag2();
    }
    const BOOL bResult = CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CTabExportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFileField, m_strFile);
    DDX_Radio(pDX, kPinsGroup, m_nPins);
    DDX_Radio(pDX, kScopeGroup, m_nScope);
}

void CTabExportDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_strFile.IsEmpty()) {
        ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(kFileField)));
        return;
    }
    if (!m_strKey.IsEmpty()) {
        m_pSet->SetValues({m_strFile, m_nScope, m_nPins, m_strKey});
        m_pSet->NotifyAllAttach(FALSE);
    }
    EndDialog(IDOK);
}
