// The drawing options sheet (6728): the drawing colours of the GDI cache, the view settings of
// the sheet and symbol templates, and the general settings' channel switch and default font. It
// edits working copies and writes them back in its OK, all of them or none, and saves them to the
// profile then; Cancel writes nothing anywhere, the profile included.
#pragma once

#include "dialogs/app_property_sheet.h"
#include "params/pages/drawing_option_pages.h"

#include <memory>

class CDesignGdiCache;
class CGeneralSettings;
class CNamedCollection;

class CDrawingOptionsSheet : public CAppPropertySheet {
    DECLARE_DYNAMIC(CDrawingOptionsSheet)
public:
    static constexpr UINT kCaption = 6728;
    // The templates' settings are those of the sheet (4003) and symbol (4006) templates; any of
    // them may be missing.
    CDrawingOptionsSheet(CDesignGdiCache* pCache, CNamedCollection* pSheetSettings,
                         CNamedCollection* pSymbolSettings, CGeneralSettings* pGeneral, CWnd* pParentWnd);
    ~CDrawingOptionsSheet() override;

    void OnOK();

    CColorOptionsPage& GetColorPage() { return *m_pColorPage; }
    CStyleOptionsPage& GetStylePage() { return *m_pStylePage; }

    DECLARE_MESSAGE_MAP()

private:
    CDesignGdiCache* m_pCache;
    CNamedCollection* m_pSheetSettings;
    CNamedCollection* m_pSymbolSettings;
    CGeneralSettings* m_pGeneral;
    std::unique_ptr<CNamedCollection> m_pWorkingSheet;
    std::unique_ptr<CNamedCollection> m_pWorkingSymbol;
    std::unique_ptr<CNamedCollection> m_pWorkingColors;
    std::unique_ptr<CGeneralSettings> m_pWorkingGeneral;
    std::unique_ptr<CColorOptionsPage> m_pColorPage;
    std::unique_ptr<CTemplateSettingsPage> m_pFlagsPage;
    std::unique_ptr<CTemplateSettingsPage> m_pNumbersPage;
    std::unique_ptr<CTemplateSettingsPage> m_pPalettePage;
    std::unique_ptr<CStyleOptionsPage> m_pStylePage;
};
