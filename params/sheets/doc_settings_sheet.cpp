/*
 * Runs two property sheets that edit copies and write them back on OK. The design settings sheet
 * gives its fonts, text, size and layout pages one working CDesignSettings, while the two choices
 * and the eight texts stay in page and sheet members until OnOK moves them into that copy and
 * commits it. The page setup sheet loads two records through ReadPageSetup, lets its pages edit
 * them and hands both to ApplyPageSetup. In both sheets ActivePageAccepts has to succeed before
 * anything is written.
 */
#include "params/sheets/doc_settings_sheet.h"

#include "elements/pages/drawing_page.h"
#include "params/sets/design_settings.h"
#include "params/sheets/settings_commit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

IMPLEMENT_DYNAMIC(CDocSettingsSheet, CAppPropertySheet)
IMPLEMENT_DYNAMIC(CPageSetupSheet, CAppPropertySheet)

namespace {

// A working copy of the design defaults: it takes the settings' values and, having no profile
// section, writes nothing when it goes (Cancel leaves the profile as it was).
std::unique_ptr<CDesignSettings> MakeWorkingCopy(const CDesignSettings* pSource) {
    // A null source is allowed: the result then holds whatever a new CDesignSettings starts with.
    auto pWorking = std::make_unique<CDesignSettings>();
    pWorking->SetName("");
    if (pSource != nullptr)
        pWorking->CopyFrom(*pSource);
    return pWorking;
}

// The layout page's display switches are the page record's, one for one.
static_assert(std::extent_v<decltype(PageRecord::display)> ==
              std::extent_v<decltype(CPageLayoutRecord::nSwitches)>);

// Rounds halves up for values from 0: 249.6 becomes 250.1 and then 250, 249.4 becomes 249.9 and
// then 249. Below 0 it leans towards zero (-1.7 gives -1), which the margins never show because
// their caller clamps negatives to 0.
int32_t RoundToInt(double dValue) {
    return static_cast<int32_t>(std::trunc(dValue + 0.5));
}

} // namespace

// ---- Design settings ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDocSettingsSheet, CAppPropertySheet)
ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CDocSettingsSheet::CDocSettingsSheet(CDesignSettings* pSettings, CWnd* pParentWnd)
    : CAppPropertySheet(kCaption, pParentWnd, 0), m_pSource(pSettings),
      m_pWorking(MakeWorkingCopy(pSettings)), m_fontsPage(m_pWorking.get()),
      m_textSettingsPage(m_pWorking.get()),
      m_pageLayoutPage(pSettings != nullptr && pSettings->GetBoolSetting6712() != 0 ? 1 : 0, m_pWorking.get(),
                       nullptr),
      m_sheetSizePage(&m_pageLayoutPage, m_pWorking.get(), nullptr), m_textEntriesPage(&m_textEntries) {
    // Without settings to edit, the choices and texts are read from the working copy, so the pages
    // still have values to show.
    const CDesignSettings& source = pSettings != nullptr ? *pSettings : *m_pWorking;
    // The settings number the slots 1 to 8 and the array counts from 0: slot 1 is entry 0, slot 8
    // is entry 7. OnOK relies on this same shift.
    for (int i = 1; i <= 8; ++i)
        m_textEntries.Add(source.GetTextSlotSetting(i));
    m_docOptionsPage.m_nFirstChoice = source.GetChoice20000();
    m_docOptionsPage.m_nSecondChoice = source.GetChoice20001();
    AddPage(&m_fontsPage);
    AddPage(&m_textSettingsPage);
    AddPage(&m_sheetSizePage);
    AddPage(&m_pageLayoutPage);
    AddPage(&m_docOptionsPage);
    AddPage(&m_textEntriesPage);
}

// Defined here because the header only forward-declares CDesignSettings, and destroying the
// unique_ptr needs the complete type.
CDocSettingsSheet::~CDocSettingsSheet() = default;

void CDocSettingsSheet::OnOK() {
    if (!ActivePageAccepts())
        return;
    // These two pages were not given the working copy, so their values have to enter it before the
    // commit; otherwise the commit would write back the old choices and texts.
    m_pWorking->SetChoice20000(static_cast<BYTE>(m_docOptionsPage.m_nFirstChoice));
    m_pWorking->SetChoice20001(static_cast<BYTE>(m_docOptionsPage.m_nSecondChoice));
    for (int i = 1; i <= 8; ++i)
        m_pWorking->SetTextSlotSetting(i, m_textEntries[i - 1]);
    if (m_pSource != nullptr) {
        CommitWorkingCopies({{m_pSource, m_pWorking.get()}});
        // Comes after the commit so that what is saved is the new values and not those from before
        // OK.
        m_pSource->NotifyAllAttach(FALSE);
    }
    CPropertySheet::OnOK();
}

// ---- Page setup -----------------------------------------------------------------------------

void ReadPageSetup(const CDrawingPage& page, CSheetSizeRecord& size, CPageLayoutRecord& layout) {
    const PageRecord& record = page.GetRecord();
    size.nWidth = static_cast<int32_t>(record.width);
    size.nHeight = static_cast<int32_t>(record.height);
    size.nGrid = static_cast<int32_t>(record.unitLength);
    // Any nonzero value becomes 1, so a stored 5 would go back into the page as 1 on OK.
    size.nMetric = record.metric != 0 ? 1 : 0;
    size.strPaperName = page.GetSecondText();
    layout.nValue1 = record.zoneColumns;
    layout.nValue2 = record.zoneRows;
    // Stored margins are thousandths of the page's unit.
    layout.dMarginX = record.verticalMargin / CPageLayoutPage::kMarginScale;
    layout.dMarginY = record.horizontalMargin / CPageLayoutPage::kMarginScale;
    layout.nChoices[0] = record.zoneColumnsLettered;
    layout.nChoices[1] = record.zoneColumnsFromOrigin;
    layout.nChoices[2] = record.zoneRowsLettered;
    layout.nChoices[3] = record.zoneRowsFromOrigin;
    // std::copy does not check the target's size; the static_assert on the two extents is what
    // keeps this copy, and the reverse one in ApplyPageSetup, within bounds.
    std::copy(std::begin(record.display), std::end(record.display), std::begin(layout.nSwitches));
}

void ApplyPageSetup(CDrawingPage& page, const CSheetSizeRecord& size, const CPageLayoutRecord& layout) {
    // A record no conversion could use (a grid of 0) is not taken.
    if (size.nGrid <= 0 || size.nWidth <= 0 || size.nHeight <= 0)
        return;
    // Starts from the page's present record so that fields the sheet does not edit keep their
    // values.
    PageRecord record = page.GetRecord();
    // The unsigned casts depend on the check above: a width of -1 would otherwise turn into
    // 4294967295.
    record.width = static_cast<uint32_t>(size.nWidth);
    record.height = static_cast<uint32_t>(size.nHeight);
    record.unitLength = static_cast<uint32_t>(size.nGrid);
    record.metric = size.nMetric;
    record.zoneColumns = static_cast<int16_t>(layout.nValue1);
    record.zoneRows = static_cast<int16_t>(layout.nValue2);
    // Straight into the record's unit: through drawing units a margin would lose what one
    // drawing unit cannot hold, and come back changed.
    record.verticalMargin =
        static_cast<uint32_t>(std::max(0, RoundToInt(layout.dMarginX * CPageLayoutPage::kMarginScale)));
    // With the scale at 1000, a margin stored as 250 is shown as 0.25 and comes back as 250.5 cut
    // to 250, so OK without an edit leaves it unchanged.
    record.horizontalMargin =
        static_cast<uint32_t>(std::max(0, RoundToInt(layout.dMarginY * CPageLayoutPage::kMarginScale)));
    record.zoneColumnsLettered = layout.nChoices[0];
    record.zoneColumnsFromOrigin = layout.nChoices[1];
    record.zoneRowsLettered = layout.nChoices[2];
    record.zoneRowsFromOrigin = layout.nChoices[3];
    std::copy(std::begin(layout.nSwitches), std::end(layout.nSwitches), std::begin(record.display));
    CString name = size.strPaperName;

    // Everything is ready before the page changes; the swap itself cannot fail.
    page.GetRecord() = record;
    CStatus status;
    page.SetPageText(status, name);
    page.SetPaperSize(status, size.nWidth, size.nHeight);
}

BEGIN_MESSAGE_MAP(CPageSetupSheet, CAppPropertySheet)
ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CPageSetupSheet::CPageSetupSheet(CDesignSettings* pSettings, CDrawingPage* pPage, CWnd* pParentWnd)
    : CAppPropertySheet(kCaption, pParentWnd, 0), m_pSettings(pSettings), m_pPage(pPage) {
    // Has to run before the pages are made, since the layout page's first argument is taken from
    // the size record's unit flag. Without a page the records keep their initial values.
    if (m_pPage != nullptr)
        ReadPageSetup(*m_pPage, m_sizeRecord, m_layoutRecord);
    m_pPageLayoutPage =
        std::make_unique<CPageLayoutPage>(m_sizeRecord.nMetric != 0 ? 1 : 0, nullptr, &m_layoutRecord);
    // Made after the layout page because it takes a pointer to it; the order of the tabs is set
    // separately by the AddPage calls.
    m_pSheetSizePage = std::make_unique<CSheetSizePage>(m_pPageLayoutPage.get(), m_pSettings, &m_sizeRecord);
    m_pPageInfoPage = std::make_unique<CPageInfoPage>(m_pPage);
    AddPage(m_pSheetSizePage.get());
    AddPage(m_pPageLayoutPage.get());
    AddPage(m_pPageInfoPage.get());
}

CPageSetupSheet::~CPageSetupSheet() = default;

void CPageSetupSheet::OnOK() {
    if (!ActivePageAccepts())
        return;
    // Without a page there is nothing to write to, and OK just closes the sheet.
    if (m_pPage != nullptr)
        ApplyPageSetup(*m_pPage, m_sizeRecord, m_layoutRecord);
    CPropertySheet::OnOK();
}
