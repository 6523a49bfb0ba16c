#include "dialogs/converter_settings_dialogs.h"

#include "converters/common/converter_host.h"
#include "foundation/window_utils.h"
#include "platform/afx/dialogs/data_exchange.h"

#include <map>
#include <string>

IMPLEMENT_DYNAMIC(CTabExportDlg, CDialog)

namespace {

struct CTabExportValues {
    CString file;
    int nPins;
    int nScope;
};

// By canonical design path: two designs whose paths differ in case keep values of their own.
std::map<std::string, CTabExportValues>& KeptValues() {
    static std::map<std::string, CTabExportValues> s_values;
    return s_values;
}

} // namespace

CTabExportDlg::CTabExportDlg(CWnd* pParentWnd, const CString& designPath)
    : CDialog(kTemplate, pParentWnd), m_strKey(CanonicalDesignKey(designPath)) {}

BOOL CTabExportDlg::OnInitDialog() {
    auto kept = KeptValues().find(m_strKey.GetString());
    if (!m_strKey.IsEmpty() && kept != KeptValues().end()) {
        m_strFile = kept->second.file;
        m_nPins = kept->second.nPins;
        m_nScope = kept->second.nScope;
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
    if (!m_strKey.IsEmpty())
        KeptValues()[m_strKey.GetString()] = {m_strFile, m_nPins, m_nScope};
    EndDialog(IDOK);
}
