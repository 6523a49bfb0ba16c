#include "params/pages/drawing_option_pages.h"

#include "graphics/cache/palette_entry_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "params/sets/general_settings.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

IMPLEMENT_DYNAMIC(CColorOptionsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CTemplateSettingsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CStyleOptionsPage, CPropertyPage)

namespace {

CString StringText(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

} // namespace

// ---- Colours ----------------------------------------------------------------------------------

CColorOptionsPage::CColorOptionsPage(CRegistryItem* pColors)
    : CButtonRowsPage(kTemplate), m_pColors(pColors) {
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = m_pColors != nullptr ? m_pColors->GetStartPosition() : nullptr; pos != nullptr;) {
        m_pColors->GetNext(pos, pMember);
        if (auto* pEntry = DYNAMIC_DOWNCAST(CPaletteEntryItem, pMember))
            m_buttons[static_cast<UINT>(pEntry->GetId())] = std::make_unique<CColorButton>();
    }
}

BOOL CColorOptionsPage::OnInitDialog() {
    for (auto& [nId, pButton] : m_buttons)
        if (pButton->SubclassDlgControl(nId, this))
            pButton->SetWindowText(StringText(nId));
    CPropertyPage::OnInitDialog();
    return TRUE;
}

void CColorOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (m_pColors == nullptr)
        return;
    for (auto& [nId, pButton] : m_buttons) {
        auto* pEntry = DYNAMIC_DOWNCAST(CPaletteEntryItem, m_pColors->LookupById(nId));
        if (pEntry == nullptr || pButton->m_hWnd == nullptr)
            continue;
        if (pDX->m_bSaveAndValidate)
            pEntry->SetValue(pButton->m_color);
        else
            pButton->SetColor(pEntry->GetValue());
    }
}

void CColorOptionsPage::ChooseColor(UINT nId) {
    if (CColorButton* pButton = GetButton(nId))
        pButton->ChooseColor(StringText(nId));
}

COLORREF CColorOptionsPage::GetColor(UINT nId) const {
    const CColorButton* pButton = GetButton(nId);
    return pButton != nullptr ? pButton->m_color : 0;
}

// ---- The templates' view settings -------------------------------------------------------------

namespace {

// Flags page: the grid, its printing and the snap of each template, then the grid style of each.
constexpr CTemplateSettingsPage::CField s_flagsFields[] = {
    {5335, CTemplateSettingsPage::kCheck, false, 2302, 1, 0},
    {5355, CTemplateSettingsPage::kCheck, false, 2316, 1, 0},
    {5357, CTemplateSettingsPage::kCheck, false, 2304, 1, 0},
    {5365, CTemplateSettingsPage::kCheck, true, 2302, 1, 0},
    {5356, CTemplateSettingsPage::kCheck, true, 2316, 1, 0},
    {5358, CTemplateSettingsPage::kCheck, true, 2304, 1, 0},
    {5336, CTemplateSettingsPage::kRadio, false, 2318, 1, 0},
    {5339, CTemplateSettingsPage::kRadio, true, 2318, 1, 0},
};

constexpr CTemplateSettingsPage::CField s_numbersFields[] = {
    {5234, CTemplateSettingsPage::kNumber, false, 2321, 0, 10000},
    {5235, CTemplateSettingsPage::kNumber, true, 2321, 0, 10000},
    {5233, CTemplateSettingsPage::kNumber, true, 2320, 0, 100},
    {5237, CTemplateSettingsPage::kNumber, true, 2305, 2, 10},
    {5232, CTemplateSettingsPage::kNumber, false, 2320, 0, 100},
    {5236, CTemplateSettingsPage::kNumber, false, 2305, 2, 10},
};

constexpr CTemplateSettingsPage::CField s_paletteFields[] = {
    {5338, CTemplateSettingsPage::kNumber, false, 2310, 1, 0},
    {5366, CTemplateSettingsPage::kNumber, true, 2310, 1, 0},
    {5353, CTemplateSettingsPage::kCheck, false, 2307, 1, 0},
    {5354, CTemplateSettingsPage::kCheck, true, 2307, 1, 0},
    {5239, CTemplateSettingsPage::kRadio, false, 2308, 1, 0},
    {5240, CTemplateSettingsPage::kRadio, true, 2308, 1, 0},
};

// A yes/no or choice item moves its byte (signed, so that "none chosen" stays -1); a number item
// its 32-bit value.
int ReadItem(CRegistryItem* pSettings, DWORD nItem) {
    CRegistryItem* pItem = pSettings->LookupById(nItem);
    if (auto* pChoice = dynamic_cast<CChoicePropItem*>(pItem))
        return static_cast<signed char>(pChoice->GetValue());
    if (auto* pNumber = dynamic_cast<CIntegerPropItem*>(pItem))
        return pNumber->GetValue();
    return 0;
}

void WriteItem(CRegistryItem* pSettings, DWORD nItem, int nValue) {
    CRegistryItem* pItem = pSettings->LookupById(nItem);
    if (auto* pChoice = dynamic_cast<CChoicePropItem*>(pItem))
        pChoice->SetValue(static_cast<BYTE>(nValue));
    else if (auto* pNumber = dynamic_cast<CIntegerPropItem*>(pItem))
        pNumber->SetValue(nValue);
}

} // namespace

CTemplateSettingsPage::CTemplateSettingsPage(UINT nTemplate, const CField* pFields, int nFields,
                                             CRegistryItem* pFirst, CRegistryItem* pSecond)
    : CPropertyPage(nTemplate), m_pFields(pFields), m_nFields(nFields), m_pFirst(pFirst), m_pSecond(pSecond) {
    for (int i = 0; i < m_nFields; ++i)
        m_nValues[i] = m_pFields[i].kind == kRadio ? -1 : 0;
}

void CTemplateSettingsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    const bool bBoth = m_pFirst != nullptr && m_pSecond != nullptr;
    if (!pDX->m_bSaveAndValidate && bBoth)
        for (int i = 0; i < m_nFields; ++i)
            m_nValues[i] = ReadItem(m_pFields[i].bSecond ? m_pSecond : m_pFirst, m_pFields[i].nItem);
    for (int i = 0; i < m_nFields; ++i) {
        const CField& field = m_pFields[i];
        const int nControl = static_cast<int>(field.nControl);
        if (field.kind == kCheck) {
            DDX_Check(pDX, nControl, m_nValues[i]);
        } else if (field.kind == kRadio) {
            DDX_Radio(pDX, nControl, m_nValues[i]);
        } else {
            long nValue = m_nValues[i];
            DDX_Text(pDX, nControl, nValue);
            if (field.nLow <= field.nHigh)
                DDV_MinMaxLong(pDX, nValue, field.nLow, field.nHigh);
            m_nValues[i] = static_cast<int>(nValue);
        }
    }
    if (pDX->m_bSaveAndValidate && bBoth)
        for (int i = 0; i < m_nFields; ++i)
            WriteItem(m_pFields[i].bSecond ? m_pSecond : m_pFirst, m_pFields[i].nItem, m_nValues[i]);
}

std::unique_ptr<CTemplateSettingsPage> MakeSheetFlagsPage(CRegistryItem* pFirst, CRegistryItem* pSecond) {
    return std::make_unique<CTemplateSettingsPage>(
        4118, s_flagsFields, static_cast<int>(std::size(s_flagsFields)), pFirst, pSecond);
}

std::unique_ptr<CTemplateSettingsPage> MakeSheetNumbersPage(CRegistryItem* pFirst, CRegistryItem* pSecond) {
    return std::make_unique<CTemplateSettingsPage>(
        4119, s_numbersFields, static_cast<int>(std::size(s_numbersFields)), pFirst, pSecond);
}

std::unique_ptr<CTemplateSettingsPage> MakeSheetPalettePage(CRegistryItem* pFirst, CRegistryItem* pSecond) {
    return std::make_unique<CTemplateSettingsPage>(
        4120, s_paletteFields, static_cast<int>(std::size(s_paletteFields)), pFirst, pSecond);
}

// ---- Style: the channel switch and the default font -------------------------------------------

BEGIN_MESSAGE_MAP(CStyleOptionsPage, CPropertyPage)
ON_BN_CLICKED(CStyleOptionsPage::kFontButton, OnFontButton)
END_MESSAGE_MAP()

CStyleOptionsPage::CStyleOptionsPage(CGeneralSettings* pGeneral)
    : CPropertyPage(kTemplate), m_pGeneral(pGeneral) {}

BOOL CStyleOptionsPage::OnInitDialog() {
    m_fontButton.SubclassDlgControl(kFontButton, this);
    return CPropertyPage::OnInitDialog();
}

void CStyleOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate && m_pGeneral != nullptr) {
        m_nSwitch3 = m_pGeneral->GetBoolSetting3();
        m_pGeneral->GetDefaultFont(m_fontButton.m_font);
        if (m_fontButton.m_hWnd != nullptr)
            m_fontButton.Invalidate();
    }
    DDX_Check(pDX, kSwitch3, m_nSwitch3);
    if (pDX->m_bSaveAndValidate && m_pGeneral != nullptr) {
        m_pGeneral->SetBoolSetting3(static_cast<BYTE>(m_nSwitch3));
        m_pGeneral->SetDefaultFont(m_fontButton.m_font);
    }
}

void CStyleOptionsPage::OnFontButton() {
    const CString title = StringText(6756);
    m_fontButton.ChooseFont(title);
}
