// The pages of the drawing options sheet: the drawing colours of the GDI cache (4117), the view
// switches (4118), numbers (4119) and palette settings (4120) of the sheet and symbol templates
// side by side, and the general settings' channel switch and default font (4121). Each works on
// its sheet's working copies; nothing reaches the program before the sheet's OK.
#pragma once

#include "dialogs/color_font_buttons.h"
#include "params/pages/button_rows_page.h"
#include "platform/afx/dialogs/property_sheet.h"

#include <map>
#include <memory>

class CGeneralSettings;
class CNamedCollection;
class CRegistryItem;

class CColorOptionsPage : public CButtonRowsPage<CColorButton> {
    DECLARE_DYNAMIC(CColorOptionsPage)
public:
    static constexpr UINT kTemplate = 4117;
    // One button per colour of the collection, its control id the colour's id.
    explicit CColorOptionsPage(CRegistryItem* pColors);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The colour dialog of the colour's button under the colour's name.
    virtual void ChooseColor(UINT nId);
    // The colour the button of the id shows now; 0 for an id the page has no button for.
    COLORREF GetColor(UINT nId) const;

protected:
    void OnRowButton(UINT nId) override { ChooseColor(nId); }

private:
    CRegistryItem* m_pColors;
};

// A page of view settings for both sheet templates: the first settings are the sheet template's,
// the second the symbol template's.
class CTemplateSettingsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTemplateSettingsPage)
public:
    enum EKind { kCheck, kRadio, kNumber };
    struct CField {
        UINT nControl;
        EKind kind;
        bool bSecond; // of the second settings
        DWORD nItem;
        long nLow, nHigh; // a number's range; nLow > nHigh: none
    };
    CTemplateSettingsPage(UINT nTemplate, const CField* pFields, int nFields, CRegistryItem* pFirst,
                          CRegistryItem* pSecond);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nValues[8] = {};

private:
    const CField* m_pFields;
    int m_nFields;
    CRegistryItem* m_pFirst;
    CRegistryItem* m_pSecond;
};

// The flags page (4118), the numbers page (4119) and the palette page (4120).
std::unique_ptr<CTemplateSettingsPage> MakeSheetFlagsPage(CRegistryItem* pFirst, CRegistryItem* pSecond);
std::unique_ptr<CTemplateSettingsPage> MakeSheetNumbersPage(CRegistryItem* pFirst, CRegistryItem* pSecond);
std::unique_ptr<CTemplateSettingsPage> MakeSheetPalettePage(CRegistryItem* pFirst, CRegistryItem* pSecond);

class CStyleOptionsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CStyleOptionsPage)
public:
    static constexpr UINT kTemplate = 4121;
    static constexpr UINT kSwitch3 = 5737;
    static constexpr UINT kFontButton = 5670;
    explicit CStyleOptionsPage(CGeneralSettings* pGeneral);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFontButton();

    int m_nSwitch3 = 0;
    CFontButton m_fontButton;

    DECLARE_MESSAGE_MAP()

private:
    CGeneralSettings* m_pGeneral;
};
