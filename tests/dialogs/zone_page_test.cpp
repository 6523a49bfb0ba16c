// The go-to sheet's zone page names no position while its column or its row is blank, nor without a
// sheet to find the zone on; without zones to offer it keeps its first zone's names. Without a page
// the named-part page offers no name and names no position; with one it names the place of the
// part chosen. The coordinate page takes only points of the page. On a sheet the zone page offers
// the rulers' zones and names a zone's centre, and without a view the go-to sheet's reference is
// the screen point it is given.
#include "dbcore/drawings/page_record.h"
#include "dialogs/goto_position_sheet.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/afx/dialogs/property_sheet.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/when_idle.h"
#include "tests/views/sheet_view_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace wd::test {
namespace {

TEST(ZonePage, AZoneWithoutAColumnARowOrASheetNamesNoPosition) {
    struct Case {
        const char* lpszColumn;
        const char* lpszRow;
    };
    for (const Case c : {Case{"", " 1"}, Case{" A", "   "}, Case{"  ", ""}, Case{" A", " 1"}}) {
        SCOPED_TRACE(std::string("[") + c.lpszColumn + "][" + c.lpszRow + "]");
        CZonePage page(nullptr);
        page.m_strColumn = c.lpszColumn;
        page.m_strRow = c.lpszRow;
        CPoint point(7, 9);
        EXPECT_FALSE(page.GetPosition(point));
        EXPECT_EQ(point, CPoint(7, 9));
    }
}

using ZonePageShown = FrameTest;

// The coordinate page takes a point of the page only: absolute values from the page's origin, the
// others from the reference point; OK with a value past the page shows the range message and
// keeps the sheet.
TEST_F(ZonePageShown, TheCoordinateRangeIsThePageSeenFromWhereTheModeCountsFrom) {
    wd_gen::CGeneratedDesign design{wd_gen::CDesignShape{}};
    const SIZE area = design.Page().GetPrintableArea(false);
    const double f = design.Page().GetUnitsFactor();
    const CPoint reference(area.cx / 2, area.cy / 2);
    ASSERT_GT(reference.x, 0);
    ASSERT_GT(reference.y, 0);
    auto text = [](double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return std::string(buffer);
    };
    struct Case {
        int nMode;
        double x, y;
        bool bAccepted;
    };
    const Case cases[] = {{1, -reference.x / f, -reference.y / f, true},
                          {0, -reference.x / f, 0, false},
                          {0, area.cx / f, area.cy / f, true},
                          {1, area.cx / f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " x " << c.x);
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        CPropertySheet sheet("Go To");
        CCoordinatePage page(&design.Page(), reference);
        sheet.AddPage(&page);
        const std::string x = text(c.x), y = text(c.y);
        Steps({[&] {
            HWND hPage = page.m_hWnd;
            ::CheckRadioButton(hPage, CCoordinatePage::kAbsoluteRadio, CCoordinatePage::kRelativeRadio,
                               c.nMode == 1 ? CCoordinatePage::kRelativeRadio
                                            : CCoordinatePage::kAbsoluteRadio);
            ::SetDlgItemTextA(hPage, CCoordinatePage::kXField, x.c_str());
            ::SetDlgItemTextA(hPage, CCoordinatePage::kYField, y.c_str());
            // A refused OK leaves the sheet to the Cancel after it.
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(sheet.DoModal(), c.bAccepted ? IDOK : IDCANCEL);
        EXPECT_EQ(WdShownMessageBoxes().size(), c.bAccepted ? 0u : 1u);
    }
    WdResetMessageBoxScript();
}

TEST_F(ZonePageShown, WithoutZonesToOfferThePageKeepsTheFirstZonesNames) {
    CPropertySheet sheet("Go To");
    CZonePage page(nullptr);
    sheet.AddPage(&page);
    std::string column, row;
    Steps({[&] {
        HWND hPage = page.m_hWnd;
        char text[16] = "";
        ::GetDlgItemTextA(hPage, CZonePage::kColumnCombo, text, sizeof text);
        column = text;
        ::GetDlgItemTextA(hPage, CZonePage::kRowCombo, text, sizeof text);
        row = text;
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(column, " A");
    EXPECT_EQ(row, " 1");
    EXPECT_EQ(page.m_strRow, CString(" 1"));
}

TEST_F(ZonePageShown, WithoutAPageTheNamedPartPageOffersNoNameAndNamesNoPosition) {
    CPropertySheet sheet("Go To");
    CNamedPointPage page(nullptr);
    sheet.AddPage(&page);
    LRESULT nNames = -1;
    Steps({[&] {
        nNames = ::SendDlgItemMessageA(page.m_hWnd, CNamedPointPage::kNameCombo, CB_GETCOUNT, 0, 0);
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(nNames, 0);
    CPoint point(7, 9);
    EXPECT_FALSE(page.GetPosition(point));
    EXPECT_EQ(point, CPoint(7, 9));
}

// The named-part page names the place of the part chosen, whichever of the page's parts it is.
TEST_F(ZonePageShown, TheNamedPartPageNamesThePlaceOfThePartChosen) {
    wd_gen::CGeneratedDesign design{wd_gen::CDesignShape{}};
    const CShortPtrArray& parts = design.Page().GetList(CDrawingPage::kInstances);
    ASSERT_GE(parts.GetSize(), 2);
    auto* pFirst = static_cast<CTableElement*>(parts.GetAt(0));
    auto* pLast = static_cast<CTableElement*>(parts.GetAt(parts.GetSize() - 1));
    CStatus status;
    pFirst->SetPosition(status, 100, 200);
    pLast->SetPosition(status, 700, 900);
    // The first part the page holds and the last one.
    struct Case {
        CTableElement* pPart;
        CPoint at;
    };
    for (const Case& c : {Case{pFirst, CPoint(100, 200)}, Case{pLast, CPoint(700, 900)}}) {
        const CString name = wd_table_rows::Name(c.pPart, status);
        ASSERT_FALSE(name.IsEmpty());
        SCOPED_TRACE(name.GetString());
        CPropertySheet sheet("Go To");
        CNamedPointPage page(&design.Page());
        sheet.AddPage(&page);
        Steps({[&] {
            HWND hCombo = ::GetDlgItem(page.m_hWnd, CNamedPointPage::kNameCombo);
            const LRESULT nItem = ::SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(name.GetString()));
            ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
        CPoint point;
        ASSERT_TRUE(page.GetPosition(point));
        EXPECT_EQ(point, c.at);
    }
    // With no part chosen the page names no position.
    CPropertySheet sheet("Go To");
    CNamedPointPage page(&design.Page());
    sheet.AddPage(&page);
    Steps({[&] {
        ::SendDlgItemMessageA(page.m_hWnd, CNamedPointPage::kNameCombo, CB_SETCURSEL, static_cast<WPARAM>(-1),
                              0);
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    CPoint point(7, 9);
    EXPECT_FALSE(page.GetPosition(point));
    EXPECT_EQ(point, CPoint(7, 9));
}

class ZonePageOnASheet : public SheetViewTest {};

TEST_F(ZonePageOnASheet, TheRulersZonesAreOfferedAndAZoneNamesItsCentre) {
    UseZonedPaper();
    OpenSheet();
    CPropertySheet sheet("Go To");
    CZonePage page(m_view);
    sheet.AddPage(&page);
    LRESULT nColumns = 0, nRows = 0;
    std::string firstColumn, firstRow;
    Steps({[&] {
        nColumns = ::SendDlgItemMessageA(page.m_hWnd, CZonePage::kColumnCombo, CB_GETCOUNT, 0, 0);
        nRows = ::SendDlgItemMessageA(page.m_hWnd, CZonePage::kRowCombo, CB_GETCOUNT, 0, 0);
        char text[16] = "";
        ::SendDlgItemMessageA(page.m_hWnd, CZonePage::kColumnCombo, CB_GETLBTEXT, 0,
                              reinterpret_cast<LPARAM>(text));
        firstColumn = text;
        ::SendDlgItemMessageA(page.m_hWnd, CZonePage::kRowCombo, CB_GETLBTEXT, 0,
                              reinterpret_cast<LPARAM>(text));
        firstRow = text;
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(nColumns, 4);
    EXPECT_EQ(nRows, 3);
    const ZoneGeometry g = m_view->GetZoneGeometry();
    // A label of one character is listed behind a space.
    EXPECT_EQ(
        firstColumn,
        " " + std::string(FormatZoneLabel(0, g.columns, g.bColumnLetters, g.bColumnsAscending).GetString()));
    EXPECT_EQ(firstRow,
              " " + std::string(FormatZoneLabel(0, g.rows, g.bRowLetters, g.bRowsAscending).GetString()));
    CPoint point;
    ASSERT_TRUE(page.GetPosition(point)) << "the first zone";
    EXPECT_EQ(point, CPoint(g.hMargin + g.Area().cx / 8, g.vMargin + g.Area().cy / 6));
    page.m_strColumn = "E";
    EXPECT_FALSE(page.GetPosition(point)) << "a column the page does not have";
}

// A zone frame on the sheet names the zones in place of the rulers.
TEST_F(ZonePageOnASheet, TheSheetsZoneFrameNamesItsZones) {
    OpenSheet();
    LOGFONT font{};
    CZoneFrame* pFrame = CZoneFrame::CreateDefault(m_doc->GetZoneFrameSheet(), font, 0, CZonePen{});
    pFrame->m_nColumns = 3;
    pFrame->m_nRows = 2;
    const int nLayer = m_doc->SetDrawingLayer(kLayerSecond);
    m_doc->AddObject(pFrame, FALSE, FALSE, FALSE);
    m_doc->SetDrawingLayer(nLayer);
    CZonePage page(m_view);
    page.m_strColumn = "C";
    page.m_strRow = "1";
    CPoint point;
    ASSERT_TRUE(page.GetPosition(point));
    const CRect inner = pFrame->GetInnerRect();
    EXPECT_EQ(point, CPoint(inner.left + inner.Width() * 5 / 6, inner.top + inner.Height() * 3 / 4));
    page.m_strColumn = "D";
    EXPECT_FALSE(page.GetPosition(point)) << "a column the frame does not have";
}

TEST(GotoPositionSheetWithoutAView, TheReferenceIsTheScreenPointGiven) {
    ::SetCursorPos(5, 5);
    const POINT screen{123, 45};
    CGotoPositionSheet sheet(nullptr, &screen);
    sheet.m_pCoordinatePage->m_nMode = 1;
    CPoint point;
    ASSERT_TRUE(sheet.m_pCoordinatePage->GetPosition(point));
    EXPECT_EQ(point, CPoint(123, 45));
    // Before any page is shown the sheet names what its first page names.
    CPoint named;
    ASSERT_TRUE(sheet.GetPosition(named));
    EXPECT_EQ(named, CPoint(123, 45));
}

} // namespace
} // namespace wd::test
