#include "params/pages/sheet_size_page.h"

#include "params/sets/design_settings.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

IMPLEMENT_DYNAMIC(CSheetSizePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPageLayoutPage, CPropertyPage)

namespace {

constexpr double kMillimetresPerInch = 25.4;
// A page's size is the standard size it is within this much of (display units).
constexpr double kStandardTolerance = 0.01;

// Controls of the twelve sizes and their items, in the order of CSheetSizePage's members.
constexpr UINT s_sizeControls[CSheetSizePage::kSizeCount] = {5268, 5320, 5282, 5290, 5275, 5296,
                                                             5318, 5319, 5279, 5286, 5271, 5293};
constexpr int s_sizeItems[CSheetSizePage::kSizeCount] = {6699, 6701, 6703, 6709, 6705, 6707,
                                                         6700, 6702, 6704, 6710, 6706, 6708};
// The defaults of each member, inch and millimetre.
constexpr double s_sizeDefaults[CSheetSizePage::kSizeCount][2] = {
    {7.2, 210}, {9.7, 297},  {15.2, 420}, {7.2, 210}, {20.2, 594}, {32.2, 841},
    {9.7, 297}, {15.2, 420}, {20.2, 594}, {9.7, 297}, {32.2, 841}, {42.2, 1189},
};
constexpr double s_gridDefaults[2] = {0.1, 2.54};
// Members of the height and width of sizes A..E.
constexpr int s_heightOf[5] = {CSheetSizePage::kHeightA, CSheetSizePage::kHeightB, CSheetSizePage::kHeightC,
                               CSheetSizePage::kHeightD, CSheetSizePage::kHeightE};
constexpr int s_widthOf[5] = {CSheetSizePage::kWidthA, CSheetSizePage::kWidthB, CSheetSizePage::kWidthC,
                              CSheetSizePage::kWidthD, CSheetSizePage::kWidthE};

constexpr UINT s_sizeButtons[6] = {5245, 5248, 5252, 5256, 5260, 5264};
constexpr UINT s_heightLabels[5] = {5370, 5372, 5374, 5376, 5378};
constexpr UINT s_widthLabels[5] = {5369, 5371, 5373, 5375, 5377};
constexpr UINT s_gridLabel = 5395;
constexpr UINT s_unitLabels[7] = {5596, 5597, 5598, 5601, 5599, 5600, 5602};
constexpr UINT s_standardControls[] = {5268, 5318, 5320, 5319, 5282, 5279, 5275, 5271, 5296, 5293, 5299};
constexpr UINT s_sizeLabelControls[] = {5370, 5369, 5372, 5371, 5374, 5373, 5376, 5375, 5378, 5377, 5395};

// The size names of each unit system; the custom size has one name in both.
const char* const s_paperNames[5][2] = {{"A", "A4"}, {"B", "A3"}, {"C", "A2"}, {"D", "A1"}, {"E", "A0"}};
const char s_szCustomPaper[] = "Custom";
// The same on the size buttons, each with its key.
const char* const s_buttonTexts[5][2] = {
    {"&A", "A&4"}, {"&B", "A&3"}, {"&C", "A&2"}, {"&D", "A&1"}, {"&E", "A&0"}};

// Range of a grid and of a size, per unit.
struct CLengthRange {
    double dLow;
    double dHigh;
};
constexpr CLengthRange s_gridRange[2] = {{0.001, 10.0}, {0.001, 200.0}};
constexpr CLengthRange s_sizeRange[2] = {{0.12, 65.0}, {3.0, 11430.0}};

// The layout page's items and switches, in the order of its members.
constexpr int s_choiceItems[4] = {5040, 5071, 5042, 5346};
constexpr int s_switchItems[7] = {5726, 5727, 5359, 5360, 5391, 5362, 5735};
using SwitchGetter = int (CDesignSettings::*)() const;
using SwitchSetter = void (CDesignSettings::*)(BYTE);
constexpr SwitchGetter s_switchGetters[7] = {
    &CDesignSettings::GetBoolSetting5726, &CDesignSettings::GetBoolSetting5727,
    &CDesignSettings::GetBoolSetting5359, &CDesignSettings::GetBoolSetting5360,
    &CDesignSettings::GetBoolSetting5391, &CDesignSettings::GetBoolSetting5362,
    &CDesignSettings::GetBoolSetting5735};
constexpr SwitchSetter s_switchSetters[7] = {
    &CDesignSettings::SetBoolSetting5726, &CDesignSettings::SetBoolSetting5727,
    &CDesignSettings::SetBoolSetting5359, &CDesignSettings::SetBoolSetting5360,
    &CDesignSettings::SetBoolSetting5391, &CDesignSettings::SetBoolSetting5362,
    &CDesignSettings::SetBoolSetting5735};

int32_t ToThousandths(double dValue) {
    return static_cast<int32_t>(std::trunc(dValue * 1000 + 0.5));
}

// A length as the labels and messages show it: up to three places, without trailing zeros.
CString FormatLength(double dValue) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", dValue);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
    }
    return CString(s.c_str());
}

CString EditText(double dValue) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", dValue);
    return CString(text);
}

// A length edit: three places on load; on save the typed number (a text that is none fails). A
// field still showing the value it was given keeps the value itself, not its rounded text.
void ExchangeLength(CDataExchange* pDX, UINT nIDC, double& rValue) {
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowTextA(pDX->PrepareEditCtrl(static_cast<int>(nIDC)), EditText(rValue));
        return;
    }
    CString shown;
    pDX->m_pDlgWnd->GetDlgItemText(static_cast<int>(nIDC), shown);
    double dTyped = rValue;
    DDX_Text(pDX, static_cast<int>(nIDC), dTyped);
    if (shown != EditText(rValue))
        rValue = dTyped;
}

CString UnitText(int nUnits) {
    CString text;
    text.LoadString(nUnits == 1 ? CSheetSizePage::kMetricUnitText : CSheetSizePage::kInchUnitText);
    return text;
}

double ConvertLength(double dValue, int nFrom, int nTo) {
    if (nFrom == nTo)
        return dValue;
    return nTo == 1 ? dValue * kMillimetresPerInch : dValue / kMillimetresPerInch;
}

} // namespace

// ---- Sheet size page --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSheetSizePage, CPropertyPage)
ON_BN_CLICKED(IDC_SHEET_UNITS_INCH, OnUnitsInch)
ON_BN_CLICKED(IDC_SHEET_UNITS_METRIC, OnUnitsMetric)
END_MESSAGE_MAP()

CSheetSizePage::CSheetSizePage(CPageLayoutPage* pLayoutPage, CDesignSettings* pSettings,
                               CSheetSizeRecord* pSizeRecord)
    : CPropertyPage(kTemplate), m_pSettings(pSettings), m_pSizeRecord(pSizeRecord),
      m_pLayoutPage(pLayoutPage) {
    if (m_pSizeRecord != nullptr)
        m_accepted = *m_pSizeRecord;
}

double CSheetSizePage::AcceptedLength(int32_t nLength, int nUnits) const {
    double dDivisor = 1000;
    if (m_accepted.nMetric != 0 && nUnits == 0)
        dDivisor = 25400;
    else if (m_accepted.nMetric == 0 && nUnits == 1)
        dDivisor = 1000 / kMillimetresPerInch;
    return nLength / dDivisor;
}

BOOL CSheetSizePage::OnInitDialog() {
    if (m_pSizeRecord != nullptr)
        m_nUnits = m_pSizeRecord->nMetric != 0 ? 1 : 0;
    else if (m_pSettings != nullptr)
        m_nUnits = m_pSettings->GetBoolSetting6712() != 0 ? 1 : 0;
    const BOOL bResult = CPropertyPage::OnInitDialog();
    ShowStandardSizeControls(m_pSizeRecord != nullptr ? SW_HIDE : SW_SHOW);
    ShowSizeLabels(m_pSizeRecord != nullptr ? SW_SHOW : SW_HIDE);
    return bResult;
}

void CSheetSizePage::ShowStandardSizeControls(int nCmdShow) {
    for (UINT nId : s_standardControls)
        if (HWND hWnd = ::GetDlgItem(m_hWnd, static_cast<int>(nId)))
            ::ShowWindow(hWnd, nCmdShow);
}

void CSheetSizePage::ShowSizeLabels(int nCmdShow) {
    for (UINT nId : s_sizeLabelControls)
        if (HWND hWnd = ::GetDlgItem(m_hWnd, static_cast<int>(nId)))
            ::ShowWindow(hWnd, nCmdShow);
}

double CSheetSizePage::StandardWidth(int nIndex) const {
    return nIndex >= 0 && nIndex < 5 ? m_dSizes[s_widthOf[nIndex]] : m_dSizes[kCustomWidth];
}

double CSheetSizePage::StandardHeight(int nIndex) const {
    return nIndex >= 0 && nIndex < 5 ? m_dSizes[s_heightOf[nIndex]] : m_dSizes[kCustomHeight];
}

CString CSheetSizePage::PaperName(int nIndex, int nUnits) {
    if (nIndex >= 0 && nIndex < 5)
        return s_paperNames[nIndex][nUnits == 1 ? 1 : 0];
    return s_szCustomPaper;
}

void CSheetSizePage::LoadFromSettings() {
    for (int i = 0; i < kSizeCount; ++i)
        m_dSizes[i] = m_pSettings->GetNumberSetting(s_sizeItems[i]) * 0.001;
    m_dGrid = m_pSettings->GetNumberSetting6751() * 0.001;
    m_nSizeIndex = m_pSettings->GetSheetSizeIndex();
}

void CSheetSizePage::SetDefaults(int nUnits) {
    if (m_pLayoutPage != nullptr)
        m_pLayoutPage->ChangeUnits(nUnits);
    m_dGrid = s_gridDefaults[nUnits];
    for (int i = 0; i < kSizeCount; ++i)
        m_dSizes[i] = s_sizeDefaults[i][nUnits];
    m_nUnits = nUnits;
}

void CSheetSizePage::SetInchDefaults() {
    SetDefaults(0);
}

void CSheetSizePage::SetMetricDefaults() {
    SetDefaults(1);
}

void CSheetSizePage::SwitchUnits(int nUnits) {
    if (m_pLayoutPage != nullptr)
        m_pLayoutPage->ChangeUnits(nUnits);
    m_nUnits = nUnits;
    UpdateData(FALSE);
}

void CSheetSizePage::OnUnitsInch() {
    SwitchUnits(0);
}

void CSheetSizePage::OnUnitsMetric() {
    SwitchUnits(1);
}

void CSheetSizePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        if (m_pSettings != nullptr) {
            const int nStored = m_pSettings->GetBoolSetting6712() != 0 ? 1 : 0;
            if (m_nUnits == nStored)
                LoadFromSettings();
            else if (m_nUnits == 0)
                SetInchDefaults();
            else
                SetMetricDefaults();
        }
        if (m_pSizeRecord != nullptr) {
            // Always from the size as accepted: a shown size is never converted back and forth.
            m_dSizes[kCustomWidth] = AcceptedLength(m_accepted.nWidth, m_nUnits);
            m_dSizes[kCustomHeight] = AcceptedLength(m_accepted.nHeight, m_nUnits);
            m_dGrid = AcceptedLength(m_accepted.nGrid, m_nUnits);
            m_nSizeIndex = 5;
            for (int i = 0; i < 5; ++i)
                if (std::fabs(StandardWidth(i) - m_dSizes[kCustomWidth]) < kStandardTolerance &&
                    std::fabs(StandardHeight(i) - m_dSizes[kCustomHeight]) < kStandardTolerance) {
                    m_nSizeIndex = i;
                    break;
                }
        }
        for (int i = 0; i < 5; ++i) {
            m_strWidthLabels[i] = FormatLength(StandardWidth(i));
            m_strHeightLabels[i] = FormatLength(StandardHeight(i));
        }
        m_strGridLabel = FormatLength(m_dGrid);
        for (int i = 0; i < 5; ++i)
            ::SetDlgItemTextA(m_hWnd, static_cast<int>(s_sizeButtons[i]),
                              s_buttonTexts[i][m_nUnits == 1 ? 1 : 0]);
        const CString unit = UnitText(m_nUnits);
        for (CString& label : m_strUnitLabels)
            label = unit;
    }

    ExchangeLength(pDX, IDC_SHEET_GRID, m_dGrid);
    ValidateSizeValue(pDX, m_dGrid, m_nUnits, TRUE);
    DDX_Radio(pDX, IDC_SHEET_SIZE_FIRST, m_nSizeIndex);
    DDX_Radio(pDX, IDC_SHEET_UNITS_INCH, m_nUnits);
    for (int i = 0; i < kSizeCount; ++i) {
        ExchangeLength(pDX, s_sizeControls[i], m_dSizes[i]);
        // A page only chooses among the standard sizes; the grid check below covers the one chosen.
        if (m_pSizeRecord == nullptr || i == kCustomHeight || i == kCustomWidth)
            ValidateSizeValue(pDX, m_dSizes[i], m_nUnits, FALSE, m_dGrid);
    }
    for (int i = 0; i < 5; ++i) {
        DDX_Text(pDX, static_cast<int>(s_heightLabels[i]), m_strHeightLabels[i]);
        DDX_Text(pDX, static_cast<int>(s_widthLabels[i]), m_strWidthLabels[i]);
    }
    DDX_Text(pDX, static_cast<int>(s_gridLabel), m_strGridLabel);
    for (int i = 0; i < 7; ++i)
        DDX_Text(pDX, static_cast<int>(s_unitLabels[i]), m_strUnitLabels[i]);
    if (!pDX->m_bSaveAndValidate)
        return;

    // The chosen size, read from the members (the standard sizes as the page holds them).
    CSheetSizeRecord scratch;
    CSheetSizeRecord& record = m_pSizeRecord != nullptr ? *m_pSizeRecord : scratch;
    const int nIndex = m_nSizeIndex >= 0 && m_nSizeIndex < 5 ? m_nSizeIndex : 5;
    record.strPaperName = PaperName(nIndex, m_nUnits);
    record.nWidth = ToThousandths(StandardWidth(nIndex));
    record.nHeight = ToThousandths(StandardHeight(nIndex));
    record.nMetric = m_nUnits;
    record.nGrid = ToThousandths(m_dGrid);
    if (m_pSizeRecord != nullptr) {
        const bool bGridShown = m_dGrid == AcceptedLength(m_accepted.nGrid, m_nUnits);
        const bool bSizeShown = m_dSizes[kCustomWidth] == AcceptedLength(m_accepted.nWidth, m_nUnits) &&
                                m_dSizes[kCustomHeight] == AcceptedLength(m_accepted.nHeight, m_nUnits);
        if (m_nUnits == (m_accepted.nMetric != 0 ? 1 : 0)) {
            // Back in the unit it was accepted in: exactly what was accepted.
            if (bGridShown)
                record.nGrid = m_accepted.nGrid;
            if (bSizeShown && nIndex == 5) {
                record.nWidth = m_accepted.nWidth;
                record.nHeight = m_accepted.nHeight;
            }
        }
        if (!bGridShown || (nIndex == 5 && !bSizeShown))
            m_accepted = record;
    }
    ValidateGridForPage(pDX, record);

    if (m_pSizeRecord == nullptr && m_pSettings != nullptr) {
        for (int i = 0; i < kSizeCount; ++i)
            m_pSettings->SetNumberSetting(s_sizeItems[i], ToThousandths(m_dSizes[i]));
        m_pSettings->SetNumberSetting(6751, ToThousandths(m_dGrid));
        m_pSettings->SetBoolSetting6712(static_cast<BYTE>(m_nUnits));
        m_pSettings->SetSheetSizeIndex(static_cast<BYTE>(nIndex));
    }
}

void CSheetSizePage::ValidateSizeValue(CDataExchange* pDX, double dValue, int nUnits, BOOL bIsGrid,
                                       double dGrid) {
    if (!pDX->m_bSaveAndValidate)
        return;
    const int nUnit = nUnits == 1 ? 1 : 0;
    CLengthRange range = bIsGrid ? s_gridRange[nUnit] : s_sizeRange[nUnit];
    // A page reaches size * 10 / grid in its coordinates.
    if (!bIsGrid && dGrid > 0)
        range.dHigh = std::min(range.dHigh, std::floor(kMaxPageExtent * dGrid / 10 * 1000) / 1000);
    if (dValue >= range.dLow && dValue <= range.dHigh)
        return;
    CString message;
    AfxFormatString2(message, kRangeMessage, FormatLength(range.dLow), FormatLength(range.dHigh));
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

void CSheetSizePage::ValidateGridForPage(CDataExchange* pDX, const CSheetSizeRecord& record) {
    if (!pDX->m_bSaveAndValidate)
        return;
    const double dLongest = std::max(record.nWidth, record.nHeight);
    const auto nLimit = static_cast<int32_t>(std::trunc(dLongest * 10 / kMaxPageExtent + 0.5));
    if (record.nGrid >= nLimit)
        return;
    pDX->PrepareEditCtrl(IDC_SHEET_GRID);
    CString message;
    AfxFormatString1(message, kGridMessage, FormatLength(nLimit * 0.001));
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// ---- Page layout page -------------------------------------------------------------------------

CPageLayoutPage::CPageLayoutPage(int nUnits, CDesignSettings* pSettings, CPageLayoutRecord* pLayoutRecord)
    : CPropertyPage(kTemplate), m_pSettings(pSettings), m_pLayoutRecord(pLayoutRecord), m_nUnits(nUnits) {
    if (m_pLayoutRecord != nullptr) {
        m_dAcceptedMargins[0] = m_pLayoutRecord->dMarginX;
        m_dAcceptedMargins[1] = m_pLayoutRecord->dMarginY;
    }
    m_nAcceptedUnits = nUnits;
}

void CPageLayoutPage::ChangeUnits(int nUnits) {
    if (nUnits == m_nUnits)
        return;
    m_nUnits = nUnits;
    if (m_pLayoutRecord != nullptr) {
        m_pLayoutRecord->dMarginX = ConvertLength(m_dAcceptedMargins[0], m_nAcceptedUnits, nUnits);
        m_pLayoutRecord->dMarginY = ConvertLength(m_dAcceptedMargins[1], m_nAcceptedUnits, nUnits);
    }
}

void CPageLayoutPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        if (m_pSettings != nullptr) {
            m_nValue1 = m_pSettings->GetNumberSetting(IDC_LAYOUT_VALUE1);
            m_nValue2 = m_pSettings->GetNumberSetting(IDC_LAYOUT_VALUE2);
            m_dMarginX = m_pSettings->GetNumberSetting(IDC_LAYOUT_MARGIN_X) / kMarginScale;
            m_dMarginY = m_pSettings->GetNumberSetting(IDC_LAYOUT_MARGIN_Y) / kMarginScale;
            for (int i = 0; i < 4; ++i)
                m_nChoices[i] = m_pSettings->GetNumberSetting(s_choiceItems[i]);
            for (int i = 0; i < 7; ++i)
                m_nSwitches[i] = (m_pSettings->*s_switchGetters[i])();
        } else if (m_pLayoutRecord != nullptr) {
            m_nValue1 = m_pLayoutRecord->nValue1;
            m_nValue2 = m_pLayoutRecord->nValue2;
            m_dMarginX = m_pLayoutRecord->dMarginX;
            m_dMarginY = m_pLayoutRecord->dMarginY;
            for (int i = 0; i < 4; ++i)
                m_nChoices[i] = m_pLayoutRecord->nChoices[i] == 0 ? 1 : 0;
            for (int i = 0; i < 7; ++i)
                m_nSwitches[i] = m_pLayoutRecord->nSwitches[i];
        }
    }
    m_strUnitLabels[0] = m_strUnitLabels[1] = UnitText(m_nUnits);

    long nValue1 = m_nValue1;
    long nValue2 = m_nValue2;
    DDX_Text(pDX, IDC_LAYOUT_VALUE1, nValue1);
    DDV_MinMaxLong(pDX, nValue1, 1, 600);
    DDX_Text(pDX, IDC_LAYOUT_VALUE2, nValue2);
    DDV_MinMaxLong(pDX, nValue2, 1, 600);
    m_nValue1 = static_cast<int>(nValue1);
    m_nValue2 = static_cast<int>(nValue2);
    for (int i = 0; i < 4; ++i)
        DDX_Radio(pDX, s_choiceItems[i], m_nChoices[i]);
    DDX_Text(pDX, 5591, m_strUnitLabels[0]);
    DDX_Text(pDX, 5592, m_strUnitLabels[1]);
    ExchangeLength(pDX, IDC_LAYOUT_MARGIN_X, m_dMarginX);
    ExchangeLength(pDX, IDC_LAYOUT_MARGIN_Y, m_dMarginY);
    for (int i = 0; i < 7; ++i)
        DDX_Check(pDX, s_switchItems[i], m_nSwitches[i]);
    if (!pDX->m_bSaveAndValidate)
        return;

    if (m_pSettings != nullptr) {
        m_pSettings->SetNumberSetting(IDC_LAYOUT_VALUE1, m_nValue1);
        m_pSettings->SetNumberSetting(IDC_LAYOUT_VALUE2, m_nValue2);
        m_pSettings->SetNumberSetting(IDC_LAYOUT_MARGIN_X,
                                      static_cast<int32_t>(std::trunc(m_dMarginX * kMarginScale)));
        m_pSettings->SetNumberSetting(IDC_LAYOUT_MARGIN_Y,
                                      static_cast<int32_t>(std::trunc(m_dMarginY * kMarginScale)));
        for (int i = 0; i < 4; ++i)
            m_pSettings->SetNumberSetting(s_choiceItems[i], m_nChoices[i]);
        for (int i = 0; i < 7; ++i)
            (m_pSettings->*s_switchSetters[i])(static_cast<BYTE>(m_nSwitches[i]));
    } else if (m_pLayoutRecord != nullptr) {
        m_pLayoutRecord->nValue1 = m_nValue1;
        m_pLayoutRecord->nValue2 = m_nValue2;
        m_pLayoutRecord->dMarginX = m_dMarginX;
        m_pLayoutRecord->dMarginY = m_dMarginY;
        for (int i = 0; i < 4; ++i)
            m_pLayoutRecord->nChoices[i] = m_nChoices[i] == 0 ? 1 : 0;
        for (int i = 0; i < 7; ++i)
            m_pLayoutRecord->nSwitches[i] = m_nSwitches[i];
    }
    // Margins the user typed are what the next unit switch converts from; margins only shown in
    // another unit keep converting from the ones they were shown from.
    if (m_dMarginX != ConvertLength(m_dAcceptedMargins[0], m_nAcceptedUnits, m_nUnits) ||
        m_dMarginY != ConvertLength(m_dAcceptedMargins[1], m_nAcceptedUnits, m_nUnits)) {
        m_dAcceptedMargins[0] = m_dMarginX;
        m_dAcceptedMargins[1] = m_dMarginY;
        m_nAcceptedUnits = m_nUnits;
    }
}
