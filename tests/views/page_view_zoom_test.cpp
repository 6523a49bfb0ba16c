// The page view's zoom to a rectangle (the selection, the extents) and what a view does with the
// tool when another view takes the activation.
#include "graphics/objects/rect.h"
#include "resources/view_ids.h"
#include "tests/views/page_view_fixture.h"

#include <cstdlib>

namespace wd::test {
namespace {

// A selection the view cannot show is zoomed to with a margin; one exactly as wide as the view
// (or smaller) is only centred; a rectangle without height changes nothing.
TEST_F(PageViewTest, ZoomToTheSelectionFitsWhatTheViewCannotShowAndCentresTheRest) {
    SetPage(8000, 8000);
    m_view->SetZoom(100, FALSE);
    CRect visible;
    m_view->GetVisibleDocRect(visible);
    // The selection's bounds take in its handles: as much more as a small rectangle shows.
    auto* pProbe = new CDrawRectObj(CPoint(0, 0), CPoint(100, 100), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pProbe, FALSE, FALSE, FALSE);
    m_doc->Select(pProbe, 2, FALSE, FALSE, TRUE);
    CRect probe;
    m_doc->GetSelectionSet().GetBounds(probe);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    const int nGrowth = probe.Width() - 100;
    struct Case {
        CRect rect;
        bool bZooms;
    } const cases[] = {
        {CRect(1000, 1000, 1000 + 3 * visible.Width(), 1000 + visible.Height() / 2), true},
        {CRect(2000, 3000, 2000 + visible.Width() - nGrowth, 3000 + visible.Height() / 2), false},
        {CRect(4000, 4000, 4100, 4100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.Width());
        m_view->SetZoom(100, FALSE);
        auto* pRect = new CDrawRectObj(c.rect.TopLeft(), c.rect.BottomRight(), 40, 0, 0, BS_NULL, 0);
        m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
        m_doc->Select(pRect, 2, FALSE, FALSE, TRUE);
        CRect bounds;
        m_doc->GetSelectionSet().GetBounds(bounds);
        m_view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_SELECTION, 0);
        if (c.bZooms) {
            EXPECT_LT(m_view->GetZoom(), 100);
        } else {
            EXPECT_EQ(m_view->GetZoom(), 100);
        }
        CRect shown, common;
        m_view->GetVisibleDocRect(shown);
        EXPECT_TRUE(common.IntersectRect(&shown, &bounds) && common == bounds) << "the selection is in view";
        CPoint centre;
        m_view->GetVisibleDocCenter(centre);
        EXPECT_LE(std::abs(centre.x - bounds.CenterPoint().x), 2);
        EXPECT_LE(std::abs(centre.y - bounds.CenterPoint().y), 2);
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
    }
    m_view->SetZoom(100, FALSE);
    m_view->ZoomToRect(CRect(100, 100, 4000, 100));
    EXPECT_EQ(m_view->GetZoom(), 100);
}

// The tool is given up when another view takes the activation, not when the view itself does.
TEST_F(PageViewTest, AnotherViewTakingTheActivationDropsTheTool) {
    StartTool(CPoint(100, 100));
    m_view->OnActivateView(FALSE, m_view, m_view);
    EXPECT_NE(m_doc->GetActiveTool(), nullptr);
    CPageView other;
    m_view->OnActivateView(FALSE, &other, m_view);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
}

} // namespace
} // namespace wd::test
