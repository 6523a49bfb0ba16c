// The sheet view: zone rulers (labels past ZZ, the lines and the centre marker, no zones clearing
// the rulers' switch), the sheet's background and frame, a tool that cannot be made, and
// printing to paper: the tiling by the print scale, a backward range, a failed start.
#include "elements/drawing_page.h"
#include "graphics/cache/gdi_cache.h"
#include "platform/afx/printing/print_info.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/views/sheet_view_fixture.h"

#include <algorithm>

namespace wd::test {
namespace {

ZoneGeometry Zones(int nColumns, int nRows, BOOL bMiddle = FALSE) {
    ZoneGeometry g;
    g.page = CSize(1100, 850);
    g.hMargin = 50;
    g.vMargin = 50;
    g.columns = nColumns;
    g.rows = nRows;
    g.bMiddle = bMiddle;
    return g;
}

std::vector<CRulerWnd::Mark> Of(const std::vector<CRulerWnd::Mark>& marks, CRulerWnd::Mark::Kind kind) {
    std::vector<CRulerWnd::Mark> out;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(out),
                 [kind](const CRulerWnd::Mark& m) { return m.kind == kind; });
    return out;
}

TEST(ZoneRuler, MarksFollowTheZonesOfTheAxis) {
    struct Case {
        int columns;
        BOOL middle;
        size_t lines, markers;
    } cases[] = {
        {1, TRUE, 0, 0}, // one zone: no boundary inside the ruler
        {3, TRUE, 2, 0}, // an odd count has no middle boundary
        {4, FALSE, 3, 0},
        {4, TRUE, 3, 1},
    };
    for (const Case& c : cases) {
        const auto marks =
            CRulerWnd::ComputeMarks(Zones(c.columns, 2, c.middle), 0, 100, 0, CRulerWnd::kThickness);
        EXPECT_EQ(Of(marks, CRulerWnd::Mark::Label).size(), size_t(c.columns)) << c.columns;
        EXPECT_EQ(Of(marks, CRulerWnd::Mark::Line).size(), c.lines) << c.columns;
        EXPECT_EQ(Of(marks, CRulerWnd::Mark::Marker).size(), c.markers)
            << c.columns << " middle " << c.middle;
    }
    // The middle marker sits on the middle boundary, half the area in (1000 units at 100 %).
    const auto marks = CRulerWnd::ComputeMarks(Zones(4, 2, TRUE), 0, 100, 0, CRulerWnd::kThickness);
    EXPECT_EQ(Of(marks, CRulerWnd::Mark::Marker)[0].pos, 500 + CRulerWnd::kThickness);
    // No rows: nothing at all on either axis.
    EXPECT_TRUE(CRulerWnd::ComputeMarks(Zones(4, 0), 0, 100, 0, 16).empty());
    EXPECT_TRUE(CRulerWnd::ComputeMarks(Zones(4, 0), 1, 100, 0, 0).empty());
}

TEST(ZoneRuler, LettersGoOnPastZZ) {
    ZoneGeometry g = Zones(800, 1);
    g.page = CSize(800 * 10 + 100, 850);
    const auto labels = Of(CRulerWnd::ComputeMarks(g, 0, 100, 0, 0), CRulerWnd::Mark::Label);
    ASSERT_EQ(labels.size(), 800u);
    EXPECT_EQ(labels[25].text, CString("Z"));
    EXPECT_EQ(labels[26].text, CString("AA"));
    EXPECT_EQ(labels[701].text, CString("ZZ"));
    EXPECT_EQ(labels[702].text, CString("AAA")) << "not '[A'";
    for (const auto& label : labels)
        for (int i = 0; i < label.text.GetLength(); ++i)
            ASSERT_TRUE(label.text[i] >= 'A' && label.text[i] <= 'Z') << label.text.GetString();
    // Counted from the far edge, the first zone takes the last label.
    g.bColumnsAscending = FALSE;
    EXPECT_EQ(Of(CRulerWnd::ComputeMarks(g, 0, 100, 0, 0), CRulerWnd::Mark::Label)[0].text, CString("ADT"));
}

TEST_F(SheetViewTest, ASheetWithColumnsButNoRowsDropsItsRulers) {
    CStatus status;
    Page().SetZoneColumns(status, 6);
    Page().SetZoneRows(status, 0);
    Page().SetAttr136(1);
    OpenSheet();
    CRulerWnd* pRuler = m_view->GetRuler(0);
    ASSERT_NE(pRuler, nullptr);
    pRuler->Invalidate();
    pRuler->UpdateWindow();
    EXPECT_EQ(Page().GetRecord().display[2], 0) << "the rulers-shown switch is cleared";
}

TEST_F(SheetViewTest, RulersTakeTheirBandAndShowTheZones) {
    CStatus status;
    Page().SetZoneColumns(status, 4);
    Page().SetZoneRows(status, 3);
    Page().SetAttr136(1);
    OpenSheet();
    CRulerWnd* pH = m_view->GetRuler(0);
    CRulerWnd* pV = m_view->GetRuler(1);
    ASSERT_TRUE(pH && pV);
    EXPECT_TRUE(pH->IsWindowVisible());
    CRect h, v, view;
    pH->GetWindowRect(&h);
    pV->GetWindowRect(&v);
    m_view->GetWindowRect(&view);
    EXPECT_EQ(h.Height(), CRulerWnd::kThickness);
    EXPECT_EQ(v.Width(), CRulerWnd::kThickness);
    EXPECT_EQ(h.bottom, view.top);
    EXPECT_EQ(v.right, view.left);
    Screenshot(m_frame->m_hWnd, "sheet-view-rulers.png");
}

TEST_F(SheetViewTest, TheSheetShowsItsBackgroundInsideTheDrawingArea) {
    OpenSheet();
    CGdiCache* pCache = m_app->GetGdiCache();
    const COLORREF background = pCache->GetColor(kColorSheetBackground);
    // A point inside the drawing area, off every part and the grid.
    EXPECT_EQ(PixelAt(ClientOf(CPoint(3, 3))), background);
    Screenshot(m_frame->m_hWnd, "sheet-view.png");
}

} // namespace
} // namespace wd::test
