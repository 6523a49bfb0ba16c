/*
 * Puts a drawing document into a page view inside a real frame, and drives it through the headless
 * display's pointer and clock. Setup and teardown mirror each other, since the view points into
 * the document and the document into its template. The tool's drawing is exclusive-or: a second
 * identical call takes the first off the screen.
 */
#include "tests/views/page_view_fixture.h"

#include "platform/afx/documents/create_context.h"

namespace wd::test {

void RecordingTool::Track(CPoint point) {
    m_tracked.push_back(point);
    CEditToolA::Track(point);
}

void RecordingTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    (void)pCache;
    if (!m_bTracking)
        return;
    ++m_nDraws;
    // A given point wins over the tool's own, so a band drawn at an earlier point can be taken off
    // after the tool has moved on.
    const CPoint at = pPoint ? *pPoint : m_ptCurrent;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    BeginXorDraw(pDC, &pen, nullptr);
    pDC->Rectangle(ScalePercent(m_ptAnchor.x, nZoom), ScalePercent(m_ptAnchor.y, nZoom),
                   ScalePercent(at.x, nZoom), ScalePercent(at.y, nZoom));
    EndXorDraw(pDC);
}

void RecordingTool::DrawExtra(CDC* pDC, CGdiCache* pCache, int nZoom) {
    (void)pCache;
    if (!m_bTracking)
        return;
    ++m_nExtraDraws;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    BeginXorDraw(pDC, &pen, nullptr);
    pDC->MoveTo(ScalePercent(m_ptAnchor.x, nZoom), ScalePercent(m_ptAnchor.y, nZoom));
    pDC->LineTo(ScalePercent(m_ptAnchor.x + 300, nZoom), ScalePercent(m_ptAnchor.y, nZoom));
    EndXorDraw(pDC);
}

void PageViewTest::SetUp() {
    FrameTest::SetUp();
    m_doc = std::make_unique<CDrawingDoc>();
    // The fixture owns the document; otherwise it would delete itself when the frame takes its
    // last view away, and the reset in TearDown would delete it again.
    m_doc->m_bAutoDelete = FALSE;
    m_frame = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(m_frame->Create(nullptr, "Page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 820, 640)));
    CCreateContext context;
    context.m_pCurrentDoc = m_doc.get();
    context.m_pNewViewClass = RUNTIME_CLASS(CPageView);
    m_view = static_cast<CPageView*>(m_frame->CreateView(&context));
    ASSERT_NE(m_view, nullptr);
    m_frame->RecalcLayout();
    m_frame->SetActiveView(m_view);
    m_view->OnInitialUpdate();
    m_view->SetFocus();
    Pump();
}

void PageViewTest::TearDown() {
    // The tool goes while the view still exists, and the frame before the document its view shows.
    m_doc->DropActiveTool();
    m_frame.reset();
    if (m_template)
        m_doc->SetDocTemplate(nullptr);
    m_doc.reset();
    m_template.reset();
    FrameTest::TearDown();
}

void PageViewTest::SetPage(int cx, int cy) {
    if (!m_doc->GetDocSettings())
        m_doc->CreateDocSettings();
    m_doc->SetPageSize(CSize(cx, cy), FALSE);
    // Setting the same zoom again applies the new page's limits: at 100 %, a page 32767 wide
    // brings it down to 99.
    m_view->SetZoom(m_view->GetZoom(), FALSE);
}

CRect PageViewTest::ShowPageAt(int cx, int cy, int nZoom) {
    SetPage(cx, cy);
    m_view->SetZoom(nZoom, FALSE);
    CRect client;
    m_view->GetClientRect(&client);
    return client;
}

POINT PageViewTest::Screen(int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(m_view->m_hWnd, &p);
    return p;
}

CPoint PageViewTest::MoveByArrowKey(int nZoom, UINT key) {
    m_view->SetZoom(nZoom, FALSE);
    m_view->ScrollToPosition(CPoint(0, 0));
    // With the page scrolled home this lies on a grid of 10 at the zooms used: at 200 % it is
    // document (200, 150).
    const CPoint start(400, 300);
    Display().MoveMouse(Screen(start.x, start.y));
    Pump();
    m_view->SendMessage(WM_KEYDOWN, key, 0);
    POINT now;
    ::GetCursorPos(&now);
    ::ScreenToClient(m_view->m_hWnd, &now);
    return CPoint(now.x - start.x, now.y - start.y);
}

RecordingTool* PageViewTest::StartTool(CPoint anchor, BOOL bSnaps) {
    auto* pTool = new RecordingTool(bSnaps);
    pTool->Begin(anchor);
    pTool->m_nMode = kToolModeSelectRect;
    m_doc->SetActiveTool(pTool);
    return pTool;
}

void PageViewTest::Wait(unsigned ms) {
    // One millisecond at a time, because pending timer messages merge: a 10 ms timer fires three
    // times in 30 ms, but a single jump would deliver one.
    for (unsigned i = 0; i < ms; ++i) {
        Display().AdvanceClock(1);
        Pump();
    }
}

void PageViewTest::UseTemplateSettings() {
    m_template =
        std::make_unique<CDocTemplateBase>(4003, RUNTIME_CLASS(CDrawingDoc), nullptr, nullptr, FALSE);
    m_template->CreateSettings();
    m_template->FillSettings();
    m_doc->SetDocTemplate(m_template.get());
}

} // namespace wd::test
