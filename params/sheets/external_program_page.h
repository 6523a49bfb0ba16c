// The converter options sheet's page for an outside converter program that the user picks from
// the converters' folder: the folder's programs listed (no link out of it followed), the switches
// the chosen program offers read out of its file (never run) and shown as up to seven check
// boxes, and the option text built from those ticked. Its values are kept in set P.
#pragma once

#include "params/sheets/converter_pages.h"
#include "platform/afx/windows/controls.h"

class CExternalProgramPage : public CConverterPage {
public:
    static constexpr UINT kTemplate = 4189;
    static constexpr UINT kProgramList = 5691;
    static constexpr UINT kNameField = 5690;
    static constexpr UINT kSwitchBoxes[7] = {5692, 5693, 5694, 5695, 5696, 5697, 5698};
    // The programs listed, and the separator after each switch of the option text.
    static constexpr char kPattern[] = "*";
    static constexpr char kOptionSeparator[] = " ";

    CExternalProgramPage(const CString& defaultFile, CConverterSheet* pSheet);
    int GetKind() const override { return 5; }
    CString GetExtraText() const override { return m_strOptions; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnKillActive() override;
    void StoreValues() override;

    void FillProgramList();
    void OnProgramSelected();
    void OnProgramNameChanged();
    void OnBrowseSecond() { Browse(m_strSecondFile); }

    CListBox m_programs;
    CString m_strPattern = "*";
    int m_anSwitches[7] = {};
    CString m_strOptions;
    CStringArray m_switchList;
    // The pattern the list shows the programs of.
    CString m_strListedPattern;

    DECLARE_MESSAGE_MAP()

private:
    CParameterSetP m_set;
};
