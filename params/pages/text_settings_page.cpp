#include "params/pages/text_settings_page.h"

#include "elements/pages/drawing_page.h"
#include "params/items/group_prop_item.h"
#include "params/pages/sheet_size_page.h"
#include "params/sets/design_settings.h"
#include "platform/afx/dialogs/data_exchange.h"

#include <cstdio>
#include <ctime>

IMPLEMENT_DYNAMIC(CFontsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CTextSettingsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CDocOptionsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CTextEntriesPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CDocInfoPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPageInfoPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CSheetDlg4123, CDialog)

CString FormatStoredTime(uint32_t nTime) {
    if (nTime == 0)
        return CString();
    const time_t when = static_cast<time_t>(nTime);
    char buffer[32] = {};
    if (ctime_r(&when, buffer) == nullptr)
        return CString();
    CString text(buffer);
    text.TrimRight();
    return text;
}

// ---- Fonts ------------------------------------------------------------------------------------

CFontsPage::CFontsPage(CRegistryItem* pFonts) : CButtonRowsPage(kTemplate), m_pFonts(pFonts) {
    for (const CDesignFontRow* pRow = g_designFontTable; pRow->nId != 0; ++pRow)
        m_buttons[static_cast<UINT>(pRow->nId)] = std::make_unique<CFontButton>();
}

BOOL CFontsPage::OnInitDialog() {
    // The first exchange gives each button its font before the button shows it.
    CPropertyPage::OnInitDialog();
    for (auto& [nId, pButton] : m_buttons)
        pButton->SubclassDlgControl(nId, this);
    return TRUE;
}

void CFontsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (m_pFonts == nullptr)
        return;
    for (auto& [nId, pButton] : m_buttons) {
        auto* pItem = dynamic_cast<CComposedPropItem*>(m_pFonts->LookupById(nId));
        if (pItem == nullptr)
            continue;
        if (pDX->m_bSaveAndValidate) {
            pItem->SetParts(pButton->m_font);
        } else {
            pItem->GetParts(pButton->m_font);
            if (pButton->m_hWnd != nullptr)
                pButton->Invalidate();
        }
    }
}

void CFontsPage::EditFont(UINT nId) {
    CFontButton* pButton = GetButton(nId);
    if (pButton == nullptr)
        return;
    for (const CDesignFontRow* pRow = g_designFontTable; pRow->nId != 0; ++pRow)
        if (static_cast<UINT>(pRow->nId) == nId)
            pButton->ChooseFont(pRow->lpszName);
    pButton->Invalidate();
}

// ---- Text settings --------------------------------------------------------------------------

CTextSettingsPage::CTextSettingsPage(CDesignSettings* pSettings)
    : CPropertyPage(kTemplate), m_pSettings(pSettings) {}

void CTextSettingsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (m_pSettings == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate)
        for (int i = 0; i < 11; ++i)
            m_strTexts[i] = m_pSettings->GetTextSetting(g_textSettingIds[i]);
    for (int i = 0; i < 11; ++i)
        DDX_Text(pDX, g_textSettingIds[i], m_strTexts[i]);
    if (pDX->m_bSaveAndValidate)
        for (int i = 0; i < 11; ++i)
            m_pSettings->SetTextSetting(g_textSettingIds[i], m_strTexts[i]);
}

// ---- Document options -----------------------------------------------------------------------

CDocOptionsPage::CDocOptionsPage() : CPropertyPage(kTemplate) {}

void CDocOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, kFirstChoice, m_nFirstChoice);
    DDX_Radio(pDX, kSecondChoice, m_nSecondChoice);
}

// ---- Text entries ---------------------------------------------------------------------------

CTextEntriesPage::CTextEntriesPage(CStringArray* pEntries) : CPropertyPage(kTemplate), m_pEntries(pEntries) {}

void CTextEntriesPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (m_pEntries == nullptr)
        return;
    if (m_pEntries->GetSize() < 8)
        m_pEntries->SetSize(8);
    for (int i = 0; i < 8; ++i)
        DDX_Text(pDX, static_cast<int>(kFirstEntry) + i, m_pEntries->ElementAt(i));
}

// ---- Document information ---------------------------------------------------------------------

CDocInfoPage::CDocInfoPage(CDocInfoRecord* pRecord) : CPropertyPage(kTemplate), m_pRecord(pRecord) {}

void CDocInfoPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (m_pRecord == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        m_strPath = m_pRecord->strPath;
        m_strName = m_pRecord->strName;
        m_strCreated = m_pRecord->strCreated;
        m_strModified = m_pRecord->strModified;
        m_nSwitch = m_pRecord->nSwitch;
    }
    DDX_Text(pDX, 5329, m_strPath);
    DDX_Text(pDX, 5328, m_strName);
    DDX_Text(pDX, 5330, m_strCreated);
    DDX_Text(pDX, 5331, m_strModified);
    DDX_Check(pDX, kSwitch, m_nSwitch);
    if (pDX->m_bSaveAndValidate)
        m_pRecord->nSwitch = m_nSwitch;
}

// ---- Page information -----------------------------------------------------------------------

CPageInfoPage::CPageInfoPage(const CDrawingPage* pPage) : CPropertyPage(kTemplate), m_pPage(pPage) {}

void CPageInfoPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate && m_pPage != nullptr) {
        const PageRecord& record = m_pPage->GetRecord();
        m_strCreated = FormatStoredTime(record.created);
        m_strModified = FormatStoredTime(record.modified);
        const int nUnits = record.metric != 0 ? 1 : 0;
        CString unit;
        unit.LoadString(nUnits == 1 ? CSheetSizePage::kMetricUnitText : CSheetSizePage::kInchUnitText);
        char size[96];
        std::snprintf(size, sizeof size, "%g x %g %s", record.width * 0.001, record.height * 0.001,
                      static_cast<LPCSTR>(unit));
        const CString& name = m_pPage->GetSecondText();
        m_strPaper = name.IsEmpty() ? CString(size) : name + ", " + size;
    }
    // For reading only: what the fields show is never taken back.
    CString created = m_strCreated;
    CString modified = m_strModified;
    CString paper = m_strPaper;
    DDX_Text(pDX, 5381, created);
    DDX_Text(pDX, 5382, modified);
    DDX_Text(pDX, kPaperText, paper);
}
