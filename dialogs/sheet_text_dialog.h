// The sheet text export's settings (4155): every marked file or only the one the selection names,
// which sheets, the type and value templates of the headers, and the list file (whose folder takes
// the files), written only while its check box is on. Values are kept per design through
// parameter set B; only OK keeps them; an empty output path keeps the dialog open on its field.
#pragma once

#include "dialogs/converter_settings_dialogs.h"

class CSheetTextExportDlg : public CKeptSettingsDlg<CParameterSetB> {
    DECLARE_DYNAMIC(CSheetTextExportDlg)
public:
    static constexpr UINT kTemplate = 4155;
    static constexpr UINT kModeGroup = 5225; // index 1: only the selected file
    static constexpr UINT kSelectiveRadio = 5226;
    static constexpr UINT kSelectionField = 5228;
    static constexpr UINT kSelectionLabel = 5367;
    static constexpr UINT kSheetGroup = 5223;
    static constexpr UINT kListCheck = 5227;
    static constexpr UINT kTemplate1Field = 5229;
    static constexpr UINT kTemplate2Field = 5230;
    static constexpr UINT kFileField = 5632;
    static constexpr UINT kBrowseButton = 5036;

    CSheetTextExportDlg(CWnd* pParentWnd, const CString& designPath);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nMode = 0;
    CString m_strSelection;
    int m_nSheetType = 0;
    int m_nList = 1;
    CString m_strTemplate1;
    CString m_strTemplate2;

protected:
    CString KeptKey() const override { return m_set.GetText4(); }
    void TakeKept() override;
    void Keep() override;

private:
    // The selection counts only in the selective mode.
    void EnableSelection(BOOL bEnable);
};
