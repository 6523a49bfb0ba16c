#include "dialogs/converter_settings_dialogs.h"

#include "converters/common/converter_host.h"
#include "foundation/window_utils.h"
#include "params/sets/param_set.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/win/controls/button.h"

IMPLEMENT_DYNAMIC(CConverterSettingsDlg, CDialog)
IMPLEMENT_DYNAMIC(CTabExportDlg, CConverterSettingsDlg)
IMPLEMENT_DYNAMIC(CRecordExportDlg, CConverterSettingsDlg)
IMPLEMENT_DYNAMIC(CRecordExport2Dlg, CConverterSettingsDlg)

CConverterSettingsDlg::CConverterSettingsDlg(UINT nTemplate, CWnd* pParentWnd, const CString& designPath,
                                             UINT nFileField)
    : CDialog(nTemplate, pParentWnd), m_strKey(CanonicalDesignKey(designPath)), m_nFileField(nFileField) {}

BOOL CConverterSettingsDlg::OnInitDialog() {
    if (!m_strKey.IsEmpty() && IsSameNameNoCase(KeptKey(), m_strKey))
        TakeKept();
    const BOOL bResult = CDialog::OnInitDialog();
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CConverterSettingsDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_strFile.IsEmpty()) {
        ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(m_nFileField)));
        return;
    }
    if (!m_strKey.IsEmpty())
        Keep();
    EndDialog(IDOK);
}

// --- CTabExportDlg ---

CTabExportDlg::CTabExportDlg(CWnd* pParentWnd, const CString& designPath)
    : CKeptSettingsDlg(kTemplate, pParentWnd, designPath, kFileField) {}

void CTabExportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFileField, m_strFile);
    DDX_Radio(pDX, kPinsGroup, m_nPins);
    DDX_Radio(pDX, kScopeGroup, m_nScope);
}

void CTabExportDlg::TakeKept() {
    if (!m_set.GetText0().IsEmpty())
        m_strFile = m_set.GetText0();
    m_nScope = m_set.GetFlag1();
    m_nPins = m_set.GetFlag2();
}

void CTabExportDlg::Keep() {
    m_set.SetValues({m_strFile, m_nScope, m_nPins, m_strKey});
    m_set.NotifyAllAttach(FALSE);
}

// --- CRecordExportDlg ---

CRecordExportDlg::CRecordExportDlg(CWnd* pParentWnd, const CString& designPath)
    : CKeptSettingsDlg(kTemplate, pParentWnd, designPath, kFileField) {}

BOOL CRecordExportDlg::OnInitDialog() {
    const BOOL bResult = CKeptSettingsDlg::OnInitDialog();
    EnableMergeGroup();
    return bResult;
}

void CRecordExportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFileField, m_strFile);
    DDX_Radio(pDX, kScopeGroup, m_nScope);
    DDX_Text(pDX, kMergeFileField, m_strMergeFile);
    DDX_Text(pDX, kTypeField, m_strType);
    DDX_Check(pDX, kMergeCheck, m_nMerge);
    DDX_Text(pDX, kValueField, m_strValue);
    DDX_Text(pDX, kColumnsField, m_strColumns);
    DDX_Check(pDX, kOnePerLineCheck, m_nOnePerLine);
    DDX_Check(pDX, kOpenCheck, m_nOpen);
}

BOOL CRecordExportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kMergeCheck && HIWORD(wParam) == BN_CLICKED) {
        EnableMergeGroup();
        return TRUE;
    }
    return CKeptSettingsDlg::OnCommand(wParam, lParam);
}

void CRecordExportDlg::EnableMergeGroup() {
    const BOOL bMerge = ::IsDlgButtonChecked(m_hWnd, static_cast<int>(kMergeCheck)) == BST_CHECKED;
    for (UINT nId : {kMergeFileField, kTypeField})
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), bMerge);
}

void CRecordExportDlg::TakeKept() {
    if (!m_set.GetText0().IsEmpty())
        m_strFile = m_set.GetText0();
    m_nScope = m_set.GetFlag3();
    m_strMergeFile = m_set.GetText3();
    m_strType = m_set.GetText4();
    m_nMerge = m_set.GetFlag1();
    m_strValue = m_set.GetText1();
    m_strColumns = m_set.GetText2();
    m_nOnePerLine = m_set.GetFlag2();
    m_nOpen = m_set.GetFlag4();
}

void CRecordExportDlg::Keep() {
    m_set.SetValues({m_strFile, m_nScope, m_strMergeFile, m_strType, m_nMerge, m_strValue, m_strColumns,
                     m_nOnePerLine, m_strKey, m_nOpen});
    m_set.NotifyAllAttach(FALSE);
}

// --- CRecordExport2Dlg ---

CRecordExport2Dlg::CRecordExport2Dlg(CWnd* pParentWnd, const CString& designPath)
    : CKeptSettingsDlg(kTemplate, pParentWnd, designPath, kFileField) {}

void CRecordExport2Dlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kPositionsCheck, m_nPositions);
    DDX_Text(pDX, kFileField, m_strFile);
    DDX_Radio(pDX, kScopeGroup, m_nScope);
    DDX_Radio(pDX, kOrderGroup, m_nOrder);
    DDX_Check(pDX, kMissingCheck, m_nMissing);
    DDX_Check(pDX, kOpenCheck, m_nOpen);
}

void CRecordExport2Dlg::TakeKept() {
    if (!m_set.GetText0().IsEmpty())
        m_strFile = m_set.GetText0();
    m_nOrder = m_set.GetFlag1();
    m_nScope = m_set.GetFlag2();
    m_nPositions = m_set.GetFlag3();
    m_nMissing = m_set.GetFlag4();
    m_nOpen = m_set.GetFlag5();
}

void CRecordExport2Dlg::Keep() {
    m_set.SetValues({m_strFile, m_nOrder, m_nScope, m_nPositions, m_nMissing, m_strKey, m_nOpen});
    m_set.NotifyAllAttach(FALSE);
}
