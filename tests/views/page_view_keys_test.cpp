// The page view's arrow keys at a zoom where a grid step is less than a pixel: the cursor still
// moves a pixel along the arrow.
#include "tests/views/page_view_fixture.h"

namespace wd::test {
namespace {

TEST_F(PageViewTest, BelowAPixelAGridStepStillMovesTheCursorAPixel) {
    SetPage(100000, 100000);
    ASSERT_TRUE(m_doc->GetSetting2304()) << "a grid of 10";
    struct Case {
        int zoom;
        UINT key;
        CPoint moved; // client pixels
    } const cases[] = {
        {5, VK_RIGHT, {1, 0}},
        {5, VK_LEFT, {-1, 0}},
        {5, VK_UP, {0, -1}},
        {5, VK_DOWN, {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveByArrowKey(c.zoom, c.key), c.moved) << c.key << " at " << c.zoom << " %";
        EXPECT_EQ(m_view->GetZoom(), c.zoom);
    }
}

} // namespace
} // namespace wd::test
