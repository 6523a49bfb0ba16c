// The page background of a sheet with zones: on screen the rulers name the zones and the view draws
// the frame alone; on paper the zone marks are printed in the margins around the frame.
#include "elements/pages/drawing_page.h"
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
    m_view->SetSheetFrameShown(FALSE);
    EXPECT_EQ(DarkPixels(FALSE), 0);
    EXPECT_EQ(DarkPixels(TRUE), 0);
}

// On paper each zone boundary is a line across the top and the bottom margin band, from the
// paper's edge to the frame.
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
    MemoryCanvas canvas(paper.x * 2 + ScalePercent(g.Area().cx, zoom), bottom + 1);
    canvas.m_dc.m_bPrinting = TRUE;
    m_view->DrawPageBackground(&canvas.m_dc, m_doc.get());
    canvas.m_dc.SetWindowOrg(0, 0);
    // Near the paper's edge, where a centre marker would not reach.
    const auto dark = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            if (canvas.m_dc.GetPixel(x + dx, y) != RGB(255, 255, 255))
                return true;
        return false;
    };
    int nLines = 0;
    for (const auto& mark : CRulerWnd::ComputeMarks(g, 0, zoom, 0, 0)) {
        if (mark.kind != CRulerWnd::Mark::Line)
            continue;
        ++nLines;
        EXPECT_TRUE(dark(paper.x + mark.pos, 1)) << mark.pos;
        EXPECT_TRUE(dark(paper.x + mark.pos, bottom - 1)) << mark.pos;
    }
    EXPECT_EQ(nLines, 3) << "four columns have three inner boundaries";
    // The paper's own edge is framed too, across the corner where the margin bands meet.
    EXPECT_TRUE(dark(paper.x / 2, 0));
    EXPECT_TRUE(dark(1, paper.y / 2));
}

} // namespace
