// The page view's keys: the arrow keys at a zoom where a grid step is less than a pixel still move
// the cursor a pixel along the arrow; Shift constrains a dragged tool while it is down.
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

// Shift held down constrains the tool being dragged at once, and letting it go frees it again,
// without the mouse moving.
TEST_F(PageViewTest, ShiftConstrainsTheDraggedToolUntilItIsLetGo) {
    SetPage(2000, 1000);
    m_view->SetZoom(100, FALSE);
    RecordingTool* pTool = StartTool(CPoint(100, 100));
    Display().MoveMouse(Screen(200, 200));
    Pump();
    ASSERT_GE(::GetKeyState(VK_SHIFT), 0) << "no key is down in the tests";
    m_view->SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
    ASSERT_FALSE(pTool->m_constrained.empty());
    EXPECT_TRUE(pTool->m_constrained.back());
    m_view->SendMessage(WM_KEYUP, VK_SHIFT, 0);
    EXPECT_FALSE(pTool->m_constrained.back());
}

} // namespace
} // namespace wd::test
