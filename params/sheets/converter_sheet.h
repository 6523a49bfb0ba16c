// The converter options sheet (caption 6857): one page per export conversion; the page active
// at OK is the conversion that runs, and only it saves its values. The sheet reopens on the page
// it last closed on (set R), after OK and Cancel alike. Until the export command comes, nothing
// in the program opens it.
#pragma once

#include "dialogs/app_property_sheet.h"
#include "params/sets/converter_option_sets.h"

#include <memory>

class CConverterPage;
class CCheckOptionsPage;
class CTwoFileOptionsPage;
class CTextBlockOptionsPage;
class CFormatOptionsPage;
class CSimpleOptionsPage;
class CFlagOptionsPage;
class CExternalProgramPage;

class CConverterSheet : public CAppPropertySheet {
    DECLARE_DYNAMIC(CConverterSheet)
public:
    static constexpr UINT kCaption = 6857;
    static constexpr int kPageCount = 9;

    // The design's path keys every page's values: each design has its sets' sections of its own.
    CConverterSheet(const CString& defaultFile, const CString& designPath, CWnd* pParentWnd);
    ~CConverterSheet() override;

    CConverterPage* GetActiveConverterPage() const;
    CConverterPage* GetConverterPage(int nPage) const;

    void OnOK();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDestroy();

    // 1 only while OK runs (the external program page reads it).
    int32_t m_bOk = 0;
    CString m_strDesignKey;

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CCheckOptionsPage> m_pCheckPage;
    std::unique_ptr<CTwoFileOptionsPage> m_pTwoFilePage;
    std::unique_ptr<CTextBlockOptionsPage> m_pTextBlockPage;
    std::unique_ptr<CFormatOptionsPage> m_pFormatPage1;
    std::unique_ptr<CSimpleOptionsPage> m_pSimplePage;
    std::unique_ptr<CFormatOptionsPage> m_pFormatPage2;
    std::unique_ptr<CFlagOptionsPage> m_pFlagPage;
    std::unique_ptr<CFormatOptionsPage> m_pFormatPage3;
    std::unique_ptr<CExternalProgramPage> m_pExternalPage;
    std::unique_ptr<CParameterSetR> m_pLastPage;
    // The page active when the window went (-1 before), which the caller reads after the run.
    int m_nClosedOn = -1;
};
