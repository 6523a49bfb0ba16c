// The page's hit test on wires and buses.
#include "elements/connection_item.h"
#include "elements/drawing_page.h"
#include "elements/polyline_element.h"
#include "page_test_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PageHitTest : public ::testing::Test {
protected:
    void SetUp() override { page.GetPointIndex().SetBounds({0, 0, 10000, 8000}); }

    CPolylineElement* Line(POINT a, POINT b, CGraphicItem* pConnection) {
        CStatus status;
        auto* p = static_cast<CPolylineElement*>(page.AddLineElement(status, a, b, 48));
        EXPECT_EQ(status.GetCode(), 0u);
        if (p != nullptr)
            p->SetConnectionItem(pConnection);
        return p;
    }
    CGraphicItem* Net(int32_t nNumber) {
        m_nets.push_back(std::make_unique<CGraphicItemA>(&page, nNumber));
        return m_nets.back().get();
    }
    DWORD Hit(int32_t x, int32_t y, CPolylineElement** ppFound) {
        CStatus status(1);
        *ppFound = page.HitTest(x, y, status);
        return status.GetCode();
    }

    wd_test::CTestOwner owner;
    CDrawingPage page{&owner, "Sheet 1"};
    std::vector<std::unique_ptr<CGraphicItem>> m_nets;
};

} // namespace

TEST_F(PageHitTest, FindsTheWireThroughThePointOnlyOnItsOutline) {
    CGraphicItem* pNet = Net(1);
    CPolylineElement* w = Line({100, 100}, {500, 100}, pNet);
    // A diagonal wire whose bounds hold (300, 100) but whose outline does not pass through it.
    Line({200, 0}, {400, 400}, Net(2));
    CPolylineElement* p = nullptr;
    EXPECT_EQ(Hit(300, 100, &p), 0u);
    EXPECT_EQ(p, w);
    EXPECT_EQ(Hit(100, 100, &p), 0u) << "a vertex is on the outline";
    EXPECT_EQ(p, w);
    EXPECT_EQ(Hit(300, 101, &p), WD_E_NOT_FOUND) << "no tolerance beyond the outline's own";
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(Hit(9000, 7000, &p), WD_E_NOT_FOUND);
}

TEST_F(PageHitTest, HitsOutsideAConnectionArePassedOverOnlyBeforeTheFirstInOne) {
    CGraphicItem* pNet = Net(1);
    // Crossing at (300, 300).
    Line({300, 100}, {300, 500}, nullptr);
    CPolylineElement* w = Line({100, 300}, {500, 300}, pNet);
    CPolylineElement* p = nullptr;
    EXPECT_EQ(Hit(300, 300, &p), 0u);
    EXPECT_EQ(p, w);
    EXPECT_EQ(Hit(300, 200, &p), WD_E_NOT_FOUND) << "a hit without a connection is no candidate";

    // Another piece of the same connection through the point is no ambiguity.
    CPolylineElement* w2 = Line({300, 300}, {300, 700}, pNet);
    EXPECT_EQ(Hit(300, 300, &p), 0u);
    EXPECT_TRUE(p == w || p == w2);
}

TEST_F(PageHitTest, TwoConnectionsThroughThePointAreAmbiguous) {
    Line({100, 300}, {500, 300}, Net(1));
    Line({300, 100}, {300, 500}, Net(2));
    CPolylineElement* p = nullptr;
    EXPECT_EQ(Hit(300, 300, &p), WD_E_SEVERAL_CHILD_ITEMS);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(Hit(300, 200, &p), 0u);
}
