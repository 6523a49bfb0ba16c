// The page background of a sheet with zones: on screen the rulers name the zones and the view draws
// the frame alone; on paper the zone marks are printed in the margins around the frame.
#include "elements/pages/drawing_page.h"
#include "platform/afx/printing/print_info.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/ruler_wnd.h"
#include "views/sheet_view.h"

#include <gtest/gtest.h>

namespace {

using wd::test::SheetViewTest;

class SheetBackground : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        UseZonedPaper();
        OpenSheet();
        m_view->SetSheetFrameShown(TRUE);
    }
    // The dark pixels of the background drawn on a canvas that shows the whole paper.
    int DarkPixels(BOOL bPrinting) {
        MemoryCanvas canvas(600, 500);
        canvas.m_dc.m_bPrinting = bPrinting;
        canvas.m_dc.SetMapMode(MM_ANISOTROPIC);
        canvas.m_dc.SetWindowOrg(-2000, -2000);
        canvas.m_dc.SetWindowExt(24000, 20000);
        canvas.m_dc.SetViewportExt(600, 500);
        m_view->DrawPageBackground(&canvas.m_dc, m_doc.get());
        canvas.m_dc.SetMapMode(MM_TEXT);
        canvas.m_dc.SetWindowOrg(0, 0);
        int nDark = 0;
        for (COLORREF pixel : canvas.Pixels())
            nDark += pixel != RGB(255, 255, 255);
        return nDark;
    }
};

TEST_F(SheetBackground, PaperGetsTheZoneMarksTheScreenLeavesToTheRulers) {
    const int nScreen = DarkPixels(FALSE);
    const int nPaper = DarkPixels(TRUE);
    EXPECT_GT(nScreen, 0) << "the frame is drawn on screen";
    EXPECT_GT(nPaper, nScreen);
    // Without zones the paper gets the frame alone, not the paper's edge a margin out.
    CStatus status;
    Page().SetZoneColumns(status, 0);
    Page().SetHorizontalMargin(status, 60);
    Page().SetVerticalMargin(status, 60);
    EXPECT_EQ(DarkPixels(TRUE), DarkPixels(FALSE));
    m_view->SetSheetFrameShown(FALSE);
    EXPECT_EQ(DarkPixels(FALSE), 0);
    EXPECT_EQ(DarkPixels(TRUE), 0);
}

// On paper each zone boundary is a line across the margin bands at its two ends (a column's across
// the top and the bottom band, a row's across the left and the right one), from the paper's edge
// to the frame.
TEST_F(SheetBackground, OnPaperTheZoneBoundariesCrossTheMarginBands) {
    CStatus status;
    Page().SetHorizontalMargin(status, 60);
    Page().SetVerticalMargin(status, 60);
    const ZoneGeometry g = m_view->GetZoneGeometry();
    const int zoom = m_view->GetZoom();
    const int vm = ScalePercent(g.vMargin, zoom);
    ASSERT_EQ(vm, 60);
    // The paper starts at the canvas origin, a margin up and left of the drawing area's origin.
    const CPoint paper(ScalePercent(g.hMargin, zoom), vm);
    const int bottom = paper.y + ScalePercent(g.Area().cy, zoom) + vm - 1;
    const int right = paper.x * 2 + ScalePercent(g.Area().cx, zoom) - 1;
    MemoryCanvas canvas(right + 1, bottom + 1);
    canvas.m_dc.m_bPrinting = TRUE;
    m_view->DrawPageBackground(&canvas.m_dc, m_doc.get());
    canvas.m_dc.SetWindowOrg(0, 0);
    // Near the paper's edge, where a centre marker would not reach; a pixel off along the axis.
    const auto darkNear = [&](int x, int y, CSize step) {
        for (int d = -1; d <= 1; ++d)
            if (canvas.m_dc.GetPixel(x + d * step.cx, y + d * step.cy) != RGB(255, 255, 255))
                return true;
        return false;
    };
    const auto dark = [&](int x, int y) { return darkNear(x, y, CSize(1, 0)); };
    for (const int nOrientation : {0, 1}) {
        SCOPED_TRACE(nOrientation);
        int nLines = 0;
        for (const auto& mark : CRulerWnd::ComputeMarks(g, nOrientation, zoom, 0, 0)) {
            if (mark.kind != CRulerWnd::Mark::Line)
                continue;
            ++nLines;
            if (nOrientation == 0) {
                EXPECT_TRUE(dark(paper.x + mark.pos, 1)) << mark.pos;
                EXPECT_TRUE(dark(paper.x + mark.pos, bottom - 1)) << mark.pos;
            } else {
                EXPECT_TRUE(darkNear(1, paper.y + mark.pos, CSize(0, 1))) << mark.pos;
                EXPECT_TRUE(darkNear(right - 1, paper.y + mark.pos, CSize(0, 1))) << mark.pos;
            }
        }
        EXPECT_EQ(nLines, nOrientation == 0 ? 3 : 2)
            << "four columns and three rows: one boundary fewer each";
    }
    // The paper's own edge is framed too, across the corner where the margin bands meet.
    EXPECT_TRUE(dark(paper.x / 2, 0));
    EXPECT_TRUE(dark(1, paper.y / 2));
}

// A printer prints the paper at the print scale, margins and all: at twice the size the paper's
// edge is still framed, twice a margin out from the drawing area. (Only a plotter draws them at
// their own size.)
TEST_F(SheetBackground, AtTwiceTheScaleOnAPrinterThePapersEdgeIsStillFramed) {
    CStatus status;
    Page().SetHorizontalMargin(status, 60);
    Page().SetVerticalMargin(status, 60);
    MemoryCanvas canvas(600, 500);
    ASSERT_NE(canvas.m_dc.GetDeviceCaps(TECHNOLOGY), DT_PLOTTER);
    CPrintInfo info;
    m_view->OnBeginPrinting(&canvas.m_dc, &info);
    m_view->SetZoom(200, FALSE); // the print scale, as each page prints at it
    ASSERT_EQ(m_view->GetZoom(), 200);
    canvas.m_dc.m_bPrinting = TRUE;
    m_view->DrawPageBackground(&canvas.m_dc, m_doc.get());
    m_view->OnEndPrinting(&canvas.m_dc, &info);
    canvas.m_dc.SetWindowOrg(0, 0);
    const int margin = ScalePercent(60, 200);
    EXPECT_NE(canvas.m_dc.GetPixel(margin / 2, 0), RGB(255, 255, 255));
    EXPECT_NE(canvas.m_dc.GetPixel(0, margin / 2), RGB(255, 255, 255));
    // The drawing area's frame is a margin in, at the scale.
    EXPECT_NE(canvas.m_dc.GetPixel(margin + 20, margin), RGB(255, 255, 255));
}

} // namespace
