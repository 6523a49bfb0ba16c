#include "params/sheets/converter_sheet.h"

#include "converters/common/converter_host.h"
#include "params/sheets/converter_pages.h"
#include "params/sheets/external_program_page.h"
#include "platform/afx/windows/wnd_message_map.h"

IMPLEMENT_DYNAMIC(CConverterSheet, CAppPropertySheet)

BEGIN_MESSAGE_MAP(CConverterSheet, CAppPropertySheet)
ON_COMMAND(IDOK, OnOK)
ON_WM_CHAR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CConverterSheet::CConverterSheet(const CString& defaultFile, const CString& designPath, CWnd* pParentWnd)
    : CAppPropertySheet(kCaption, pParentWnd, 0),
      m_strDesignKey(designPath.IsEmpty() ? CString() : CanonicalDesignKey(designPath)) {
    m_pCheckPage = std::make_unique<CCheckOptionsPage>(defaultFile, this);
    m_pTwoFilePage = std::make_unique<CTwoFileOptionsPage>(defaultFile, this);
    m_pTextBlockPage = std::make_unique<CTextBlockOptionsPage>(defaultFile, this);
    m_pFormatPage1 = std::make_unique<CFormatOptionsPage>(defaultFile, this, 6856);
    m_pSimplePage = std::make_unique<CSimpleOptionsPage>(defaultFile, this);
    m_pFormatPage2 = std::make_unique<CFormatOptionsPage>(defaultFile, this, 6855);
    m_pFlagPage = std::make_unique<CFlagOptionsPage>(defaultFile, this);
    m_pFormatPage3 = std::make_unique<CFormatOptionsPage>(defaultFile, this, 6854);
    m_pExternalPage = std::make_unique<CExternalProgramPage>(defaultFile, this);
    AddPage(m_pCheckPage.get());
    AddPage(m_pTwoFilePage.get());
    AddPage(m_pTextBlockPage.get());
    AddPage(m_pFormatPage1.get());
    AddPage(m_pFlagPage.get());
    AddPage(m_pSimplePage.get());
    AddPage(m_pFormatPage2.get());
    AddPage(m_pFormatPage3.get());
    AddPage(m_pExternalPage.get());
    m_pLastPage = std::make_unique<CParameterSetR>();
    // A page index edited by hand that names no page is not used.
    const int32_t nLast = m_pLastPage->GetLastPage();
    if (nLast >= 0 && nLast < GetPageCount())
        SetActivePage(nLast);
}

CConverterSheet::~CConverterSheet() {
    // Kept after Cancel too: the sheet reopens where the user left it.
    const int nActive = m_nClosedOn >= 0 ? m_nClosedOn : GetActiveIndex();
    if (nActive >= 0)
        m_pLastPage->SetLastPage(nActive);
    m_pLastPage->NotifyAllAttach(FALSE);
}

CConverterPage* CConverterSheet::GetConverterPage(int nPage) const {
    return dynamic_cast<CConverterPage*>(GetPage(nPage));
}

CConverterPage* CConverterSheet::GetActiveConverterPage() const {
    if (m_hWnd == nullptr && m_nClosedOn >= 0)
        return GetConverterPage(m_nClosedOn);
    return dynamic_cast<CConverterPage*>(GetActivePage());
}

void CConverterSheet::OnDestroy() {
    m_nClosedOn = GetActiveIndex();
    CAppPropertySheet::OnDestroy();
}

void CConverterSheet::OnOK() {
    m_bOk = 1;
    if (CConverterPage* pActive = GetActiveConverterPage(); pActive != nullptr && pActive->OnKillActive()) {
        // Only the active page is stored; the others' edits are dropped.
        pActive->StoreValues();
        if (!IsModeless())
            EndDialog(IDOK);
    }
    m_bOk = 0;
}

void CConverterSheet::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == 13)
        ::MessageBeep(0);
    CAppPropertySheet::OnChar(nChar, nRepCnt, nFlags);
}
