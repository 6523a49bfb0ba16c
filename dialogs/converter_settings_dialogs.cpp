#include "dialogs/converter_settings_dialogs.h"

#include "converters/common/converter_host.h"
#include "converters/keyword/kw_strings.h"
#include "converters/tab_text/tab_strings.h"
#include "dialogs/text_dialogs.h"
#include "foundation/window_utils.h"
#include "params/sets/param_set.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/win/controls/button.h"

IMPLEMENT_DYNAMIC(CConverterSettingsDlg, CDialog)
IMPLEMENT_DYNAMIC(CTabExportDlg, CConverterSettingsDlg)
IMPLEMENT_DYNAMIC(CRecordExportDlg, CConverterSettingsDlg)
IMPLEMENT_DYNAMIC(CRecordExport2Dlg, CConverterSettingsDlg)
IMPLEMENT_DYNAMIC(CKeywordImportDlg, CConverterSettingsDlg)
IMPLEMENT_DYNAMIC(CFormatSettingsDlg, CConverterSettingsDlg)

namespace {

bool IsClickOf(WPARAM wParam, UINT nButton) {
    return LOWORD(wParam) == nButton && HIWORD(wParam) == BN_CLICKED;
}

} // namespace

CConverterSettingsDlg::CConverterSettingsDlg(UINT nTemplate, CWnd* pParentWnd, const CString& designPath,
                                             UINT nFileField)
    : CCenteredDialog(nTemplate, pParentWnd), m_strKey(CanonicalDesignKey(designPath)),
      m_nFileField(nFileField) {}

BOOL CConverterSettingsDlg::OnInitDialog() {
    if (!m_strKey.IsEmpty() && IsSameNameNoCase(KeptKey(), m_strKey))
        TakeKept();
    const BOOL bResult = CCenteredDialog::OnInitDialog();
    EnableCheckGroup();
    return bResult;
}

BOOL CConverterSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_nGroupCheck != 0 && IsClickOf(wParam, m_nGroupCheck)) {
        EnableCheckGroup();
        return TRUE;
    }
    return CCenteredDialog::OnCommand(wParam, lParam);
}

void CConverterSettingsDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Without a file field to hold it to, an empty file is the caller's to refuse.
    if (m_strFile.IsEmpty() && m_nFileField != 0) {
        ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(m_nFileField)));
        return;
    }
    if (!m_strKey.IsEmpty())
        Keep();
    EndDialog(IDOK);
}

BOOL CConverterSettingsDlg::BrowseFile(UINT nDefaultExtension, UINT nFilter) {
    CString path;
    if (BrowseFileName(nDefaultExtension, nFilter, path)) {
        m_strFile = path;
        UpdateData(FALSE);
    }
    return TRUE;
}

void CConverterSettingsDlg::BrowseInto(UINT nField, UINT nDefaultExtension, UINT nFilter) {
    CString path;
    if (BrowseFileName(nDefaultExtension, nFilter, path))
        ::SetDlgItemTextA(m_hWnd, static_cast<int>(nField), path);
}

void CConverterSettingsDlg::EnableControls(std::initializer_list<UINT> controls, BOOL bEnable) {
    for (UINT nId : controls)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), bEnable);
}

void CConverterSettingsDlg::SetCheckGroup(UINT nCheck, std::initializer_list<UINT> controls) {
    m_nGroupCheck = nCheck;
    m_groupControls.assign(controls);
}

void CConverterSettingsDlg::EnableCheckGroup() {
    if (m_nGroupCheck == 0)
        return;
    const BOOL bChecked = ::IsDlgButtonChecked(m_hWnd, static_cast<int>(m_nGroupCheck)) == BST_CHECKED;
    for (UINT nId : m_groupControls)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), bChecked);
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

BOOL CTabExportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsClickOf(wParam, kBrowseButton))
        return BrowseFile(WD_IDS_TAB_DEFAULT_EXTENSION, WD_IDS_TAB_FILTER);
    return CKeptSettingsDlg::OnCommand(wParam, lParam);
}

void CTabExportDlg::TakeKept() {
    TakeKeptText(m_strFile, m_set.GetText0());
    m_nScope = m_set.GetFlag1();
    m_nPins = m_set.GetFlag2();
}

void CTabExportDlg::Keep() {
    m_set.SetValues({m_strFile, m_nScope, m_nPins, m_strKey});
    m_set.NotifyAllAttach(FALSE);
}

// --- CRecordExportDlg ---

CRecordExportDlg::CRecordExportDlg(CWnd* pParentWnd, const CString& designPath)
    : CKeptSettingsDlg(kTemplate, pParentWnd, designPath, kFileField) {
    // The merge file and the type template (their labels and browse button too) count only while
    // the merge is on.
    SetCheckGroup(kMergeCheck,
                  {kMergeFileField, kMergeBrowseButton, kMergeFileLabel, kTypeLabel, kTypeField});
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
    if (IsClickOf(wParam, kBrowseButton) || IsClickOf(wParam, kMergeBrowseButton)) {
        BrowseInto(LOWORD(wParam) == kBrowseButton ? kFileField : kMergeFileField, 0, kAnyFileFilter);
        return TRUE;
    }
    return CKeptSettingsDlg::OnCommand(wParam, lParam);
}

void CRecordExportDlg::TakeKept() {
    TakeKeptText(m_strFile, m_set.GetText0());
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

BOOL CRecordExport2Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsClickOf(wParam, kBrowseButton))
        return BrowseFile(0, kAnyFileFilter);
    return CKeptSettingsDlg::OnCommand(wParam, lParam);
}

void CRecordExport2Dlg::TakeKept() {
    TakeKeptText(m_strFile, m_set.GetText0());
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

// --- CKeywordImportDlg ---

CKeywordImportDlg::CKeywordImportDlg(CWnd* pParentWnd, const CString& designPath)
    : CKeptSettingsDlg(kTemplate, pParentWnd, designPath, 0) {}

void CKeywordImportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFileField, m_strFile);
    DDX_Radio(pDX, kModeGroup, m_nMode);
}

BOOL CKeywordImportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsClickOf(wParam, kBrowseButton))
        return BrowseFile(WD_IDS_KW_EXTENSION, WD_IDS_KW_FILTER);
    return CKeptSettingsDlg::OnCommand(wParam, lParam);
}

void CKeywordImportDlg::TakeKept() {
    TakeKeptText(m_strFile, m_set.GetText0());
    m_nMode = m_set.GetFlag1();
}

void CKeywordImportDlg::Keep() {
    m_set.SetValues({m_strFile, m_nMode, m_strKey});
    m_set.NotifyAllAttach(FALSE);
}

// --- CFormatSettingsDlg ---

CFormatSettingsDlg::CFormatSettingsDlg(CWnd* pParentWnd, const CString& designPath)
    : CKeptSettingsDlg(kTemplate, pParentWnd, designPath, 0) {
    SetCheckGroup(kReportCheck, {kReportField, kReportBrowseButton});
}

void CFormatSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, kScopeGroup, m_nScope);
    DDX_Check(pDX, kReportCheck, m_nReport);
    DDX_Radio(pDX, kTypeGroup, m_nType);
    DDX_Text(pDX, kReportField, m_strReport);
    DDX_Check(pDX, kOverwriteCheck, m_nOverwrite);
    DDX_Text(pDX, kFileField, m_strFile);
    DDX_Check(pDX, kUpperDesignCheck, m_nUpperDesign);
    DDX_Check(pDX, kUpperTableCheck, m_nUpperTable);
}

BOOL CFormatSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsClickOf(wParam, kBrowseButton) || IsClickOf(wParam, kReportBrowseButton)) {
        BrowseInto(IsClickOf(wParam, kBrowseButton) ? kFileField : kReportField, WD_IDS_KW_TABLE_EXTENSION,
                   WD_IDS_KW_TABLE_FILTER);
        return TRUE;
    }
    return CKeptSettingsDlg::OnCommand(wParam, lParam);
}

void CFormatSettingsDlg::TakeKept() {
    m_nType = m_set.GetFlag5();
    m_nScope = m_set.GetFlag6() == 1 ? 1 : 0;
    m_nUpperDesign = m_set.GetFlag1();
    m_nUpperTable = m_set.GetFlag2();
    m_nOverwrite = m_set.GetFlag3();
    m_nReport = m_set.GetFlag4();
    TakeKeptText(m_strReport, m_set.GetText1());
    TakeKeptText(m_strFile, m_set.GetText2());
}

void CFormatSettingsDlg::Keep() {
    m_set.SetValues({m_nType, m_nScope, m_nUpperDesign, m_nUpperTable, m_nOverwrite, m_nReport, m_strReport,
                     m_strFile, m_strKey});
    m_set.NotifyAllAttach(FALSE);
}
