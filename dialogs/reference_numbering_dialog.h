// The reference numbering's settings (4109): the pages (whole design or current part), the mode
// (number the new references, renumber all, take the numbers away), the key template that groups
// the units of a part, each page from 1, and keeping the page order and sheet numbers. Values are
// kept per design through parameter set F; only OK keeps them. Starting each page from 1 counts
// only while the mode numbers.
#pragma once

#include "dialogs/converter_settings_dialogs.h"

class CReferenceNumberingDlg : public CKeptSettingsDlg<CParameterSetF> {
    DECLARE_DYNAMIC(CReferenceNumberingDlg)
public:
    static constexpr UINT kTemplate = 4109;
    static constexpr UINT kScopeGroup = 5133; // index 1: the current part's pages
    static constexpr UINT kModeGroup = 5135;  // 0 new ones, 1 all, 2 take away
    static constexpr UINT kRenumberRadio = 5136;
    static constexpr UINT kUnnumberRadio = 5137;
    static constexpr UINT kResetCheck = 5138;
    static constexpr UINT kPageOrderCheck = 5139;
    static constexpr UINT kKeyField = 5140;

    CReferenceNumberingDlg(CWnd* pParentWnd, const CString& designPath);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CString m_strKeyText;
    int m_nReset = 1;
    int m_nPageOrder = 0;
    int m_nScope = 0;
    int m_nMode = 0;

protected:
    CString KeptKey() const override { return m_set.GetText2(); }
    void TakeKept() override;
    void Keep() override;

private:
    void EnableReset(BOOL bEnable);
};
