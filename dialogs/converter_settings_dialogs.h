// The settings dialogs in front of the converters: the property-table export (4081), the parts
// list (4153) and its list variant (4154). Each offers the values last confirmed for the same
// design (its canonical path) again, kept in the profile through its parameter set (E, C, A); only
// OK keeps them. An empty output file is refused and the focus goes back to its field. Each output
// file has a browse button.
#pragma once

#include "dialogs/centered_dialog.h"
#include "params/sets/converter_param_sets.h"
#include "platform/afx/dialogs/dialog.h"

#include <initializer_list>
#include <memory>
#include <vector>

class CConverterSettingsDlg : public CCenteredDialog {
    DECLARE_DYNAMIC(CConverterSettingsDlg)
public:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    CConverterSettingsDlg(UINT nTemplate, CWnd* pParentWnd, const CString& designPath, UINT nFileField);

    // The set's key, its values into the members, the members into the set.
    virtual CString KeptKey() const = 0;
    virtual void TakeKept() = 0;
    virtual void Keep() = 0;
    // The browse button of the output file: the chosen path into the file member, then every
    // control shown anew from the members.
    BOOL BrowseFile(UINT nDefaultExtension, UINT nFilter);
    // A browse button beside a field: the chosen path goes into that field alone; what was typed
    // in the others stays.
    void BrowseInto(UINT nField, UINT nDefaultExtension, UINT nFilter);
    void EnableControls(std::initializer_list<UINT> controls, BOOL bEnable);
    // The dialog's group that counts only while its check box is ticked: enabled so when the dialog
    // opens and on every click of the box. Set by the constructor.
    void SetCheckGroup(UINT nCheck, std::initializer_list<UINT> controls);

    // The filter string of any file.
    static constexpr UINT kAnyFileFilter = 6344;

public:
    CString m_strFile; // the output (the input of the keyword imports)

protected:
    CString m_strKey;

private:
    void EnableCheckGroup();

    UINT m_nFileField;
    UINT m_nGroupCheck = 0;
    std::vector<UINT> m_groupControls;
};

// A settings dialog over its parameter set, made for the dialog's design.
template <class TSet>
class CKeptSettingsDlg : public CConverterSettingsDlg {
protected:
    CKeptSettingsDlg(UINT nTemplate, CWnd* pParentWnd, const CString& designPath, UINT nFileField)
        : CConverterSettingsDlg(nTemplate, pParentWnd, designPath, nFileField), m_set(m_strKey) {}

    TSet m_set;
};

class CTabExportDlg : public CKeptSettingsDlg<CParameterSetE> {
    DECLARE_DYNAMIC(CTabExportDlg)
public:
    static constexpr UINT kTemplate = 4081;
    static constexpr UINT kFileField = 5351;
    static constexpr UINT kPinsGroup = 5141;  // index 1: a row per pin
    static constexpr UINT kScopeGroup = 5133; // index 1: the current part's pages
    static constexpr UINT kBrowseButton = 5352;

    // The design's path keys the values kept.
    CTabExportDlg(CWnd* pParentWnd, const CString& designPath);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nPins = 1;
    int m_nScope = 0;

protected:
    CString KeptKey() const override { return m_set.GetText1(); }
    void TakeKept() override;
    void Keep() override;
};

// The parts list: the output, the pages, the merge with an earlier list, the value, type and
// column templates, one part per line, and opening the list afterwards.
class CRecordExportDlg : public CKeptSettingsDlg<CParameterSetC> {
    DECLARE_DYNAMIC(CRecordExportDlg)
public:
    static constexpr UINT kTemplate = 4153;
    static constexpr UINT kFileField = 5207;
    static constexpr UINT kScopeGroup = 5204; // index 1: the current part's pages
    static constexpr UINT kMergeFileField = 5211;
    static constexpr UINT kTypeField = 5209;
    static constexpr UINT kMergeCheck = 5210;
    static constexpr UINT kValueField = 5208;
    static constexpr UINT kColumnsField = 5659;
    static constexpr UINT kOnePerLineCheck = 5720;
    static constexpr UINT kOpenCheck = 5738;
    static constexpr UINT kBrowseButton = 5212;
    static constexpr UINT kMergeBrowseButton = 5368;
    static constexpr UINT kMergeFileLabel = 5214;
    static constexpr UINT kTypeLabel = 5728;

    CRecordExportDlg(CWnd* pParentWnd, const CString& designPath);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nScope = 0;
    CString m_strMergeFile;
    CString m_strType;
    int m_nMerge = 0;
    CString m_strValue;
    CString m_strColumns;
    int m_nOnePerLine = 0;
    int m_nOpen = 0;

protected:
    CString KeptKey() const override { return m_set.GetText5(); }
    void TakeKept() override;
    void Keep() override;
};

// The parts list variant: the output, the pages, sorted by value or reference, the positions, the
// parts with units missing, and opening the list afterwards.
class CRecordExport2Dlg : public CKeptSettingsDlg<CParameterSetA> {
    DECLARE_DYNAMIC(CRecordExport2Dlg)
public:
    static constexpr UINT kTemplate = 4154;
    static constexpr UINT kPositionsCheck = 5634;
    static constexpr UINT kFileField = 5218;
    static constexpr UINT kScopeGroup = 5215; // index 1: the current part's pages
    static constexpr UINT kOrderGroup = 5219; // index 1: by reference
    static constexpr UINT kMissingCheck = 5633;
    static constexpr UINT kOpenCheck = 5740;
    static constexpr UINT kBrowseButton = 5217;

    CRecordExport2Dlg(CWnd* pParentWnd, const CString& designPath);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nPositions = 1;
    int m_nScope = 0;
    int m_nOrder = 0;
    int m_nMissing = 1;
    int m_nOpen = 0;

protected:
    CString KeptKey() const override { return m_set.GetText1(); }
    void TakeKept() override;
    void Keep() override;
};

// The keyword import: the keyword file and the sheets it applies to. An empty file is the
// command's to refuse (the dialog ends with OK).
class CKeywordImportDlg : public CKeptSettingsDlg<CParameterSetD> {
    DECLARE_DYNAMIC(CKeywordImportDlg)
public:
    static constexpr UINT kTemplate = 4166;
    static constexpr UINT kFileField = 5649;
    static constexpr UINT kModeGroup = 5647; // index 1: the sheets of the design's tree
    static constexpr UINT kBrowseButton = 5650;

    CKeywordImportDlg(CWnd* pParentWnd, const CString& designPath);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nMode = 0;

protected:
    CString KeptKey() const override { return m_set.GetText1(); }
    void TakeKept() override;
    void Keep() override;
};

// The keyword table import: the table file, what its keys are matched against, the report file
// (enabled while the report is asked for), and whether values are overwritten and upper-cased.
// An empty table file is the command's to refuse.
class CFormatSettingsDlg : public CKeptSettingsDlg<CParameterSetG> {
    DECLARE_DYNAMIC(CFormatSettingsDlg)
public:
    static constexpr UINT kTemplate = 4191;
    static constexpr UINT kScopeGroup = 5709; // index 1: every stored item
    static constexpr UINT kReportCheck = 5714;
    static constexpr UINT kTypeGroup = 5707; // index 1: the sheets of the design's tree
    static constexpr UINT kReportField = 5716;
    static constexpr UINT kOverwriteCheck = 5713;
    static constexpr UINT kFileField = 5717;
    static constexpr UINT kUpperDesignCheck = 5711;
    static constexpr UINT kUpperTableCheck = 5712;
    static constexpr UINT kBrowseButton = 5721;
    static constexpr UINT kReportBrowseButton = 5722;

    CFormatSettingsDlg(CWnd* pParentWnd, const CString& designPath);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nScope = 0;
    int m_nReport = 0;
    int m_nType = 0;
    CString m_strReport;
    int m_nOverwrite = 1;
    int m_nUpperDesign = 0;
    int m_nUpperTable = 0;

protected:
    CString KeptKey() const override { return m_set.GetText3(); }
    void TakeKept() override;
    void Keep() override;
};
