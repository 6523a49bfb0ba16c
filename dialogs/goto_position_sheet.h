// CGotoPositionSheet: names a point of the sheet in one of three ways, each a page: coordinates
// in user units, absolute or from a reference point (4134); a zone by its column and row labels,
// those of the sheet's zone frame or else of its rulers (4135); a named part of the sheet (4136). The sheet
// view runs it and moves the cursor to the point the active page names.
#pragma once

#include "dialogs/app_property_sheet.h"
#include "platform/afx/dialogs/property_sheet.h"

#include <memory>
#include <vector>

class CDrawingPage;
class CSheetView;
class CZoneFrame;

class CPositionPage : public CPropertyPage {
    DECLARE_DYNAMIC(CPositionPage)
public:
    explicit CPositionPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}
    // The point the page names, in sheet coordinates; FALSE when it names none.
    virtual BOOL GetPosition(CPoint& point) = 0;
    // Tells the go-to sheet that this page is the one shown.
    BOOL OnSetActive() override;
};

class CCoordinatePage : public CPositionPage {
    DECLARE_DYNAMIC(CCoordinatePage)
public:
    static constexpr UINT kTemplate = 4134;
    static constexpr UINT kAbsoluteRadio = 2219;
    static constexpr UINT kRelativeRadio = 2220;
    static constexpr UINT kXField = 2218;
    static constexpr UINT kYField = 2217;

    CCoordinatePage(CDrawingPage* pPage, CPoint reference);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL GetPosition(CPoint& point) override;

    int m_nMode = 0; // 0 absolute, 1 from the reference point
    double m_x = 0;
    double m_y = 0;
    CDrawingPage* m_pPage;
    CPoint m_reference;

private:
    double Factor() const;
};

class CZonePage : public CPositionPage {
    DECLARE_DYNAMIC(CZonePage)
public:
    static constexpr UINT kTemplate = 4135;
    static constexpr UINT kColumnCombo = 5292;
    static constexpr UINT kRowCombo = 5062;

    explicit CZonePage(CSheetView* pView);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL GetPosition(CPoint& point) override;

    CString m_strColumn;
    CString m_strRow;
    CSheetView* m_pView;

private:
    // The sheet's zone frame, whose zones the page names when the sheet has one.
    CZoneFrame* GetZoneFrame() const;
};

class CNamedPointPage : public CPositionPage {
    DECLARE_DYNAMIC(CNamedPointPage)
public:
    static constexpr UINT kTemplate = 4136;
    static constexpr UINT kNameCombo = 5063;

    explicit CNamedPointPage(CDrawingPage* pPage);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL GetPosition(CPoint& point) override;

    CDrawingPage* m_pPage;
    int m_x = 0;
    int m_y = 0;
    BOOL m_bValid = FALSE;

private:
    // The places of the combo's names, by their item data.
    std::vector<CPoint> m_points;
};

class CGotoPositionSheet : public CAppPropertySheet {
    DECLARE_DYNAMIC(CGotoPositionSheet)
public:
    // The reference point is the screen point given, else the cursor's.
    CGotoPositionSheet(CSheetView* pView, const POINT* pScreenPoint);
    ~CGotoPositionSheet() override;
    CGotoPositionSheet(const CGotoPositionSheet&) = delete;
    CGotoPositionSheet& operator=(const CGotoPositionSheet&) = delete;

    // The point of the page shown last (the one OK was pressed on).
    BOOL GetPosition(CPoint& point);

    CSheetView* m_pView;
    std::unique_ptr<CCoordinatePage> m_pCoordinatePage;
    std::unique_ptr<CZonePage> m_pZonePage;
    std::unique_ptr<CNamedPointPage> m_pNamedPointPage;
    // Kept past the sheet's window, which alone knows the active page.
    CPositionPage* m_pShownPage = nullptr;
};
