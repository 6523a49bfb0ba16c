// The options of the property-table export (template 4081): the file, a row per pin or none, and
// the pages of the current part or of the whole design. The values last confirmed for a design
// are offered again when the dialog opens for the same design (its canonical path), kept in the
// profile through parameter set E.
#pragma once

#include "params/sets/converter_param_sets.h"
#include "platform/afx/dialogs/dialog.h"

#include <memory>

class CTabExportDlg : public CDialog {
    DECLARE_DYNAMIC(CTabExportDlg)
public:
    static constexpr UINT kTemplate = 4081;
    static constexpr UINT kFileField = 5351;
    static constexpr UINT kPinsGroup = 5141;  // index 1: a row per pin
    static constexpr UINT kScopeGroup = 5133; // index 1: the current part's pages

    // The design's path keys the values kept.
    CTabExportDlg(CWnd* pParentWnd, const CString& designPath);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_strFile;
    int m_nPins = 1;
    int m_nScope = 0;

private:
    CString m_strKey;
    std::unique_ptr<CParameterSetE> m_pSet; // from construction until the dialog closes
};
