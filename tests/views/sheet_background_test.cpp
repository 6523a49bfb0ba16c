// The page background of a sheet with zones: on screen the rulers name the zones and the view draws
// the frame alone; on paper the zone marks are printed in the margins around the frame.
#include "elements/pages/drawing_page.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/views/sheet_view_fixture.h"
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

} // namespace
