// The two pages that edit the geometry of drawing pages: the sheet size, grid and units
// (CSheetSizePage, 4115) and the zones, margins and display switches (CPageLayoutPage, 4116).
// With a size record they edit one page (the page setup); without one, the design defaults of a
// CDesignSettings working copy. The size page owns the unit choice and converts the layout
// page's margins when it changes.
//
// Lengths shown are decimal numbers in the unit (inch or millimetre); stored sizes and grids are
// thousandths of it. A unit switch always converts from the value as it was stored (or last
// accepted), never from what a field shows, so switching back and forth does not drift.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/afx/dialogs/property_sheet.h"

#include <cstdint>

class CDesignSettings;
class CPageLayoutPage;

// The size of one drawing page, in thousandths of its unit.
struct CSheetSizeRecord {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nGrid = 0;
    int32_t nMetric = 0; // 0 inch, 1 millimetre
    CString strPaperName;
};

// The layout of one drawing page; margins in the page's display unit. A choice holds 1 where the
// page shows the group's first button, 0 where it shows the second.
struct CPageLayoutRecord {
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    double dMarginX = 0;
    double dMarginY = 0;
    int32_t nChoices[4] = {};
    int32_t nSwitches[7] = {};
};

// Control ids of both pages (the settings items carry the same numbers).
enum : UINT {
    IDC_SHEET_GRID = 5299,
    IDC_SHEET_SIZE_FIRST = 5245, // radio group: A..E, custom
    IDC_SHEET_UNITS_INCH = 5316, // radio group: inch, millimetre
    IDC_SHEET_UNITS_METRIC = 5317,
    IDC_SHEET_CUSTOM_HEIGHT = 5290,
    IDC_SHEET_CUSTOM_WIDTH = 5286,
    IDC_LAYOUT_VALUE1 = 5082,
    IDC_LAYOUT_VALUE2 = 5327,
    IDC_LAYOUT_MARGIN_X = 5589,
    IDC_LAYOUT_MARGIN_Y = 5590,
};

class CSheetSizePage : public CPropertyPage {
    DECLARE_DYNAMIC(CSheetSizePage)
public:
    static constexpr UINT kTemplate = 4115;
    // Lengths a page refuses: message 6727 with the least and the greatest.
    static constexpr UINT kRangeMessage = 6727;
    static constexpr UINT kGridMessage = 59419;
    static constexpr UINT kInchUnitText = 6778;
    static constexpr UINT kMetricUnitText = 6779;
    // The largest drawing coordinate a page may reach (coordinates are 16-bit).
    static constexpr int kMaxPageExtent = 32767;

    CSheetSizePage(CPageLayoutPage* pLayoutPage, CDesignSettings* pSettings, CSheetSizeRecord* pSizeRecord);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUnitsInch();
    void OnUnitsMetric();
    virtual void SetInchDefaults();
    virtual void SetMetricDefaults();
    virtual void ShowStandardSizeControls(int nCmdShow);
    virtual void ShowSizeLabels(int nCmdShow);

    // Refuses (message 6727, focus on the field) a length outside the unit's range; a size also
    // when the page would reach past the 16-bit coordinates at the grid dGrid. Nothing on load.
    void ValidateSizeValue(CDataExchange* pDX, double dValue, int nUnits, BOOL bIsGrid, double dGrid = 0);
    // Refuses a grid so fine that the page's extent would pass the 16-bit coordinates.
    void ValidateGridForPage(CDataExchange* pDX, const CSheetSizeRecord& record);

    // Heights and widths as the item table orders them: hA, hB, hC, custom h, hD, hE, wA, wB, wC,
    // custom w, wD, wE.
    enum {
        kHeightA,
        kHeightB,
        kHeightC,
        kCustomHeight,
        kHeightD,
        kHeightE,
        kWidthA,
        kWidthB,
        kWidthC,
        kCustomWidth,
        kWidthD,
        kWidthE,
        kSizeCount
    };

    double m_dGrid = 0;
    int m_nSizeIndex = -1;
    int m_nUnits = -1;
    double m_dSizes[kSizeCount] = {};
    CString m_strHeightLabels[5];
    CString m_strWidthLabels[5];
    CString m_strGridLabel;
    CString m_strUnitLabels[7];

    // The standard size's width and height of an index 0..4, and the paper name of an index 0..5.
    double StandardWidth(int nIndex) const;
    double StandardHeight(int nIndex) const;
    static CString PaperName(int nIndex, int nUnits);

    DECLARE_MESSAGE_MAP()

private:
    void SwitchUnits(int nUnits);
    void LoadFromSettings();
    void SetDefaults(int nUnits);
    // The page's size and grid as last accepted, shown in the units nUnits.
    double AcceptedLength(int32_t nLength, int nUnits) const;

    CDesignSettings* m_pSettings;
    CSheetSizeRecord* m_pSizeRecord;
    CPageLayoutPage* m_pLayoutPage;
    // A page's size as stored, or as the user last typed it: every unit switch converts from
    // this, and a size only shown in another unit goes back unchanged.
    CSheetSizeRecord m_accepted;
};

class CPageLayoutPage : public CPropertyPage {
    DECLARE_DYNAMIC(CPageLayoutPage)
public:
    static constexpr UINT kTemplate = 4116;
    // Stored margins are thousandths of the display unit, as a page record holds them.
    static constexpr double kMarginScale = 1000.0;

    CPageLayoutPage(int nUnits, CDesignSettings* pSettings, CPageLayoutRecord* pLayoutRecord);

    void DoDataExchange(CDataExchange* pDX) override;

    // The size page's unit switch: the record's margins are the accepted margins converted to the
    // new unit (settings keep their numbers).
    void ChangeUnits(int nUnits);
    int GetUnits() const { return m_nUnits; }
    CPageLayoutRecord* GetLayoutRecord() const { return m_pLayoutRecord; }

    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nChoices[4] = {-1, -1, -1, -1};
    CString m_strUnitLabels[2];
    double m_dMarginX = 0;
    double m_dMarginY = 0;
    int m_nSwitches[7] = {};

private:
    CDesignSettings* m_pSettings;
    CPageLayoutRecord* m_pLayoutRecord;
    int m_nUnits;
    // The margins as last accepted, in the unit they were accepted in: every unit switch
    // converts from these.
    double m_dAcceptedMargins[2] = {};
    int m_nAcceptedUnits = 0;
};
