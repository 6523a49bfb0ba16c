// Wires under the selection pointer at zooms other than 100 %, where the view's pixels are not the
// sheet's units: a click on a wire or a few pixels beside it selects it, one farther off selects
// nothing; a selected wire dragged with the mouse moves by the mouse's motion, and Undo puts it
// back.
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/shape_types.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/commands/edit_command.h"

#include <vector>

namespace wd::test {
namespace {

class SheetViewWires : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        m_shape.nDivisor = 1000; // the generator's one part, far from the test's wires
        CStatus status;
        Page().SetPaperSize(status, 11000, 8500);
    }
    CPolylineElement* AddWire(std::vector<POINT> points) {
        CStatus status;
        return static_cast<CPolylineElement*>(
            Page().AddWireFromPoints(status, points.data(), static_cast<int>(points.size()), 48));
    }
    std::vector<CPoint> Points(CPolylineElement* pWire) {
        std::vector<CPoint> points;
        for (int i = 0; i < pWire->GetPointCount(); ++i)
            points.emplace_back(pWire->GetPoint(i));
        return points;
    }
    // The page's wire that starts at the point.
    CPolylineElement* WireAt(CPoint first) {
        const CShortPtrArray& list = Page().GetList(CDrawingPage::kPolylines);
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* pWire = static_cast<CPolylineElement*>(list.GetAt(i));
                pWire->GetPointCount() > 0 && CPoint(pWire->GetPoint(0)) == first)
                return pWire;
        return nullptr;
    }
    CDrawObj* Selected() { return m_doc->GetSelectionCount() == 1 ? m_doc->GetSingle(FALSE) : nullptr; }
};

TEST_F(SheetViewWires, AClickOnAWireOrAFewPixelsBesideItSelectsIt) {
    CPolylineElement* pWire = AddWire({{300, 400}, {600, 400}, {600, 600}});
    ASSERT_NE(pWire, nullptr);
    OpenSheet(1000, 760);
    for (const int nZoom : {75, 150}) {
        m_view->SetZoom(nZoom, TRUE);
        m_view->CenterOn(CPoint(600, 400));
        Pump();
        CDrawObj* pShape = GetObjectShape(pWire);
        // On each segment: on its pixel row or column, and 1 to 3 pixels beside it.
        for (const CPoint on : {CPoint(450, 400), CPoint(600, 500)}) {
            const CSize across = on.y == 400 ? CSize(0, 1) : CSize(1, 0);
            for (const int nPixels : {0, 1, 3, -2}) {
                m_doc->DeselectAll(TRUE, TRUE, FALSE);
                ClickAtClient(ClientOf(on) + CSize(across.cx * nPixels, across.cy * nPixels));
                EXPECT_EQ(Selected(), pShape) << nZoom << "% at " << on.x << "," << on.y << " " << nPixels;
            }
            m_doc->DeselectAll(TRUE, TRUE, FALSE);
            ClickAtClient(ClientOf(on) + CSize(across.cx * 12, across.cy * 12));
            EXPECT_EQ(m_doc->GetSelectionCount(), 0) << nZoom << "% 12 pixels off";
        }
    }
}

TEST_F(SheetViewWires, DraggingASelectedWireMovesItByTheMouseAndUndoPutsItBack) {
    // Each case its own wire, pressed off its segment's middle: one segment selected by a click,
    // two segments selected by a click and by a rubber band.
    struct Case {
        std::vector<POINT> points;
        bool bBand;
    } const cases[] = {
        {{{300, 200}, {600, 200}}, false},
        {{{300, 400}, {600, 400}, {600, 480}}, false},
        {{{300, 600}, {600, 600}, {600, 680}}, true},
    };
    for (const Case& c : cases)
        ASSERT_NE(AddWire(c.points), nullptr);
    OpenSheet(1000, 760);
    m_view->SetZoom(75, TRUE);
    Pump();
    const CSize down(0, 40);
    for (const Case& c : cases) {
        const std::vector<CPoint> before(c.points.begin(), c.points.end());
        CPolylineElement* pWire = WireAt(before.front());
        ASSERT_NE(pWire, nullptr);
        const CPoint press(320, before.front().y);
        m_view->CenterOn(CPoint(450, press.y));
        Pump();
        m_doc->DeselectAll(TRUE, TRUE, FALSE);
        if (c.bBand)
            DragBetween(CPoint(260, press.y - 40), CPoint(640, before.back().y + 20));
        else
            ClickAtClient(ClientOf(press));
        ASSERT_EQ(Selected(), GetObjectShape(pWire)) << press.y;

        DragBetween(press, press + down);
        std::vector<CPoint> moved = before;
        for (CPoint& point : moved)
            point += down;
        EXPECT_EQ(Points(pWire), moved) << press.y;
        // Undo puts the recorded wire back as a new element, where it was.
        ASSERT_TRUE(m_doc->UndoLast()) << press.y;
        pWire = WireAt(before.front());
        ASSERT_NE(pWire, nullptr) << press.y;
        EXPECT_EQ(Points(pWire), before) << press.y;
        EXPECT_EQ(WireAt(moved.front()), nullptr) << press.y;
    }
}

} // namespace
} // namespace wd::test
