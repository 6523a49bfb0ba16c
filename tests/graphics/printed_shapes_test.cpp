// Shapes on paper: a selected frame marker and a selected zone frame print in their own colours,
// with no selection colour and no handles on the page.
#include "graphics/shapes/rect_mark_shape.h"
#include "graphics/shapes/zone_frame.h"
#include "graphics_fixture.h"
#include "tests/support/printed_pages.h"

#include <cstring>
#include <string>

using namespace wd::test;

namespace {

// A minimal sheet for the zone frame, with a fixed page size and the frame shown whatever the
// argument is.
class PrintedSheet : public CZoneFrameSheet {
public:
    CSize GetPageSize() override { return CSize(1000, 600); }
    BOOL IsZoneFrameShown(BOOL) override { return TRUE; }
};

} // namespace

class PrintedShapes : public GraphicsTest {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so a machine without the tool
        // reports a skip and not a failure.
        if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    }

    // The object drawn on one page of the colour printer, read back in colour.
    CColourImage Print(CDrawObj& obj) {
        const std::string pdf = m_config.Path() + "/page.pdf";
        CDC dc;
        dc.Attach(CreateDCA(nullptr, "Colour Printer", nullptr, nullptr));
        // MFC sets this flag in its own print loop, which this helper does not go through, so it
        // is set by hand.
        dc.m_bPrinting = TRUE;
        DOCINFOA info{sizeof info, "Shapes", pdf.c_str(), nullptr, 0};
        EXPECT_GT(dc.StartDoc(&info), 0);
        dc.StartPage();
        obj.Draw(&dc, m_pCache.get(), 100);
        dc.EndPage();
        // The file is read only after the document has ended and the DC is gone, since the PDF is
        // not complete before that.
        EXPECT_GT(dc.EndDoc(), 0);
        dc.DeleteDC();
        return RasterizePageInColour(pdf, 1, 300, m_config.Path() + "/page");
    }
};

TEST_F(PrintedShapes, SelectedShapesPrintInTheirOwnColoursWithNoSelection) {
    LOGFONT font{};
    font.lfHeight = -40;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    PrintedSheet sheet;
    const int nLabelColor = 242;
    struct Case {
        const char* name;
        std::unique_ptr<CDrawObj> obj;
        int nOwnColor; // what the page must show
    } cases[] = {
        {"frame marker", std::make_unique<CRectMarkShape>(CPoint(100, 100), CPoint(700, 400)),
         kRectMarkDefaultColor},
        {"zone frame labels",
         std::make_unique<CZoneFrame>(&sheet, font, 241, nLabelColor, CPoint(0, 0), FALSE, CPoint(80, 80),
                                      TRUE, CZonePen{}, CZonePen{}, CZonePen{}, TRUE, TRUE, CZonePen{}, 4,
                                      TRUE, TRUE, 3, FALSE, FALSE),
         nLabelColor},
    };
    const COLORREF selection = m_pCache->GetColor(kColorSelection);
    for (Case& c : cases) {
        // Selecting the shape is what gives the test its point: on the screen a selected object
        // takes the selection's colour and shows handles.
        c.obj->SetSelection(2, nullptr);
        // If the selection had not taken, the missing selection colour below would prove nothing.
        ASSERT_NE(c.obj->m_nSelect, 0) << c.name;
        const CColourImage page = Print(*c.obj);
        // An empty image would also hold no pixel in the selection's colour, so the page must have
        // been read first.
        ASSERT_GT(page.width, 0) << c.name;
        // Finding the shape's own colour shows that it was really printed, and printed unchanged.
        EXPECT_GT(page.Count(m_pCache->GetColor(c.nOwnColor)), 0u) << c.name << " in its own colour";
        EXPECT_EQ(page.Count(selection), 0u) << c.name << ": no selection colour and no handles";
    }
}
