// What the page view tests share: a drawing document shown in a page view of a frame, and a
// rubber-band tool that records the points it is given.
#pragma once

#include "documents/drawing/doc_template_base.h"
#include "documents/drawing/drawing_doc.h"
#include "platform/afx/frames/frame_wnd.h"
#include "tests/app/frame_fixture.h"
#include "views/page_view.h"
#include "views/tools/tool_base.h"

#include <memory>
#include <vector>

namespace wd::test {

// Draws its rectangle from the anchor in exclusive-or; remembers every point it tracked.
class RecordingTool : public CEditToolA {
public:
    explicit RecordingTool(BOOL bSnaps = TRUE) : m_bSnaps(bSnaps) {}

    BOOL SnapsToGrid() override { return m_bSnaps; }
    BOOL ConstrainedByDefault() override { return FALSE; }
    void SetConstrained(BOOL bConstrained) override { m_constrained.push_back(bConstrained); }
    void Track(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    // The fixed part: a line from the anchor 300 units to the right.
    void DrawExtra(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    BOOL DrawsIncrementally() override { return m_bIncremental; }

    BOOL m_bSnaps;
    BOOL m_bIncremental = FALSE;
    std::vector<CPoint> m_tracked;
    std::vector<BOOL> m_constrained;
    int m_nDraws = 0;
    int m_nExtraDraws = 0;
};

class PageViewTest : public FrameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The view shows a page of this size (a drawing's own page setting).
    void SetPage(int cx, int cy);
    // The page at the zoom; answers the view's client rectangle.
    CRect ShowPageAt(int cx, int cy, int nZoom);
    // The view's client point on the screen, where the headless pointer goes.
    POINT Screen(int x, int y);
    // Presses the arrow key at the zoom with the page scrolled home and the pointer at client
    // (400, 300); answers how far the pointer moved, in client pixels.
    CPoint MoveByArrowKey(int nZoom, UINT key);
    // Gives the document a tracking tool anchored at a document point.
    RecordingTool* StartTool(CPoint anchor, BOOL bSnaps = TRUE);
    // Runs the posted and timer messages that are due after ms milliseconds.
    void Wait(unsigned ms);
    // Gives the document a template with the switches it keeps in the template's settings (snap,
    // grid style, autoscroll speed, ...) at their defaults.
    void UseTemplateSettings();

    std::unique_ptr<CDrawingDoc> m_doc;
    std::unique_ptr<CFrameWnd> m_frame;
    CPageView* m_view = nullptr;
    std::unique_ptr<CDocTemplateBase> m_template;
};

} // namespace wd::test
