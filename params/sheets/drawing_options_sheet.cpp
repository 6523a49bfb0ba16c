/*
 * Edits up to four groups of settings (sheet template, symbol template, palette colours, general)
 * through unnamed working copies. The constructor makes the copies and gives them to the pages;
 * OnOK gathers a target and copy pair for each group that exists, commits them in one call, then
 * has the cache reload its palette and notifies the rest. A missing group is skipped throughout.
 */
#include "params/sheets/drawing_options_sheet.h"

#include "foundation/named_collection.h"
#include "graphics/cache/design_gdi_cache.h"
#include "params/sets/general_settings.h"
#include "params/sheets/settings_commit.h"

IMPLEMENT_DYNAMIC(CDrawingOptionsSheet, CAppPropertySheet)

BEGIN_MESSAGE_MAP(CDrawingOptionsSheet, CAppPropertySheet)
ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

namespace {

// A copy of the collection under no name: it saves nothing of its own.
std::unique_ptr<CNamedCollection> WorkingCopy(const CRegistryItem* pSource) {
    // A null source gives an empty collection, so the working members are never null even when a
    // group is missing.
    auto pCopy = std::make_unique<CNamedCollection>("");
    if (pSource != nullptr)
        pCopy->CopyFrom(*pSource);
    return pCopy;
}

} // namespace

CDrawingOptionsSheet::CDrawingOptionsSheet(CDesignGdiCache* pCache, CNamedCollection* pSheetSettings,
                                           CNamedCollection* pSymbolSettings, CGeneralSettings* pGeneral,
                                           CWnd* pParentWnd)
    : CAppPropertySheet(kCaption, pParentWnd, 0), m_pCache(pCache), m_pSheetSettings(pSheetSettings),
      m_pSymbolSettings(pSymbolSettings), m_pGeneral(pGeneral), m_pWorkingSheet(WorkingCopy(pSheetSettings)),
      m_pWorkingSymbol(WorkingCopy(pSymbolSettings)),
      m_pWorkingColors(WorkingCopy(pCache != nullptr ? pCache->GetPaletteSettings() : nullptr)) {
    // A general settings copy loads itself like every one; without a name it saves nothing.
    m_pWorkingGeneral = std::make_unique<CGeneralSettings>();
    m_pWorkingGeneral->SetName("");
    if (m_pGeneral != nullptr)
        m_pWorkingGeneral->CopyFrom(*m_pGeneral);
    // The pages get null for a missing template and not its empty working copy, so that they are
    // not handed a collection whose edits OnOK would drop.
    CNamedCollection* pFirst = m_pSheetSettings != nullptr ? m_pWorkingSheet.get() : nullptr;
    CNamedCollection* pSecond = m_pSymbolSettings != nullptr ? m_pWorkingSymbol.get() : nullptr;
    m_pColorPage = std::make_unique<CColorOptionsPage>(m_pWorkingColors.get());
    m_pFlagsPage = MakeSheetFlagsPage(pFirst, pSecond);
    m_pNumbersPage = MakeSheetNumbersPage(pFirst, pSecond);
    m_pPalettePage = MakeSheetPalettePage(pFirst, pSecond);
    m_pStylePage = std::make_unique<CStyleOptionsPage>(m_pWorkingGeneral.get());
    AddPage(m_pColorPage.get());
    AddPage(m_pFlagsPage.get());
    AddPage(m_pNumbersPage.get());
    AddPage(m_pPalettePage.get());
    AddPage(m_pStylePage.get());
}

// Defined here because the header only forward-declares the settings classes held by unique_ptr,
// and destroying them needs complete types.
CDrawingOptionsSheet::~CDrawingOptionsSheet() = default;

void CDrawingOptionsSheet::OnOK() {
    if (!ActivePageAccepts())
        return;
    // Each pair is the target followed by its working copy. The tests match those in the
    // constructor, so a group without a target never enters the list, and with no targets the list
    // is empty.
    std::vector<std::pair<CRegistryItem*, const CRegistryItem*>> writes;
    if (m_pSheetSettings != nullptr)
        writes.emplace_back(m_pSheetSettings, m_pWorkingSheet.get());
    if (m_pSymbolSettings != nullptr)
        writes.emplace_back(m_pSymbolSettings, m_pWorkingSymbol.get());
    if (m_pCache != nullptr && m_pCache->GetPaletteSettings() != nullptr)
        writes.emplace_back(m_pCache->GetPaletteSettings(), m_pWorkingColors.get());
    if (m_pGeneral != nullptr)
        writes.emplace_back(m_pGeneral, m_pWorkingGeneral.get());
    // One call for all the pairs: separate commits could leave the first groups changed when a
    // later one fails.
    CommitWorkingCopies(writes);
    if (m_pCache != nullptr) {
        // The cache draws with the new colours from here on.
        m_pCache->ReloadPalette();
        // The palette is saved through the cache, which is why its settings are absent from the
        // loop below.
        m_pCache->SaveSettings();
    }
    // The casts give the list one element type; the three pointers have different classes, from
    // which the loop could not deduce one.
    for (CRegistryItem* pSettings :
         {static_cast<CRegistryItem*>(m_pSheetSettings), static_cast<CRegistryItem*>(m_pSymbolSettings),
          static_cast<CRegistryItem*>(m_pGeneral)})
        if (pSettings != nullptr)
            pSettings->NotifyAllAttach(FALSE);
    CPropertySheet::OnOK();
}
