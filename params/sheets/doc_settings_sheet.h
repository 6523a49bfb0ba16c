// The design settings sheet (6729), which edits the application's design defaults, and the page
// setup sheet (6749), which edits one drawing page. Each works on a copy of what it edits and
// writes the copy back only in its OK, all of it or, when a write fails, none: the edited object
// is then as it was. Cancel writes nothing anywhere, the profile included.
#pragma once

#include "dialogs/app_property_sheet.h"
#include "params/pages/sheet_size_page.h"
#include "params/pages/text_settings_page.h"
#include "platform/afx/collections/array.h"

#include <memory>

class CDesignSettings;
class CDrawingPage;

class CDocSettingsSheet : public CAppPropertySheet {
    DECLARE_DYNAMIC(CDocSettingsSheet)
public:
    static constexpr UINT kCaption = 6729;
    CDocSettingsSheet(CDesignSettings* pSettings, CWnd* pParentWnd);
    ~CDocSettingsSheet() override;

    // The active page accepts its values, then the copy replaces the settings and the settings
    // are saved to the profile; the sheet closes.
    void OnOK();

    CDesignSettings* GetWorkingSettings() const { return m_pWorking.get(); }
    CFontsPage& GetFontsPage() { return m_fontsPage; }
    CTextSettingsPage& GetTextSettingsPage() { return m_textSettingsPage; }
    CSheetSizePage& GetSheetSizePage() { return m_sheetSizePage; }
    CPageLayoutPage& GetPageLayoutPage() { return m_pageLayoutPage; }
    CDocOptionsPage& GetDocOptionsPage() { return m_docOptionsPage; }

    DECLARE_MESSAGE_MAP()

private:
    CDesignSettings* m_pSource;
    // Saves nothing of its own: it has no profile section.
    std::unique_ptr<CDesignSettings> m_pWorking;
    CStringArray m_textEntries;
    CFontsPage m_fontsPage;
    CTextSettingsPage m_textSettingsPage;
    CPageLayoutPage m_pageLayoutPage;
    CSheetSizePage m_sheetSizePage;
    CDocOptionsPage m_docOptionsPage;
    CTextEntriesPage m_textEntriesPage;
};

class CPageSetupSheet : public CAppPropertySheet {
    DECLARE_DYNAMIC(CPageSetupSheet)
public:
    static constexpr UINT kCaption = 6749;
    CPageSetupSheet(CDesignSettings* pSettings, CDrawingPage* pPage, CWnd* pParentWnd);
    ~CPageSetupSheet() override;

    // The active page accepts its values, then the records go into the page in one step.
    void OnOK();

    CSheetSizeRecord& GetSizeRecord() { return m_sizeRecord; }
    CPageLayoutRecord& GetLayoutRecord() { return m_layoutRecord; }
    CSheetSizePage& GetSheetSizePage() { return *m_pSheetSizePage; }
    CPageLayoutPage& GetPageLayoutPage() { return *m_pPageLayoutPage; }

    DECLARE_MESSAGE_MAP()

private:
    CDesignSettings* m_pSettings;
    CDrawingPage* m_pPage;
    CSheetSizeRecord m_sizeRecord;
    CPageLayoutRecord m_layoutRecord;
    std::unique_ptr<CPageLayoutPage> m_pPageLayoutPage;
    std::unique_ptr<CSheetSizePage> m_pSheetSizePage;
    std::unique_ptr<CPageInfoPage> m_pPageInfoPage;
};

// The page's record written from the two records, as the page setup's OK does: the size, grid
// and units, the paper name, the zones, the margins, the choices and the switches, then the
// page's bounds and its change notice. A failure part-way puts the page back as it was.
void ApplyPageSetup(CDrawingPage& page, const CSheetSizeRecord& size, const CPageLayoutRecord& layout);
// The two records as a page holds them.
void ReadPageSetup(const CDrawingPage& page, CSheetSizeRecord& size, CPageLayoutRecord& layout);
