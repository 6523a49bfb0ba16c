// The page view: the zoom's limits (a page wider than the scroll range, a window wider than the
// page), points handed to tools at other zooms, the grid's threshold and its last lines, the repaint
// hint, keyboard scrolling, the autoscroll while a tool drags at the edge and its band, the cursor
// over the scroll bars, and the default print tiling.
#include "foundation/hint.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/rect.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "resources/view_ids.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/views/command_state.h"
#include "tests/views/page_view_fixture.h"
#include "views/tools/selection_tools.h"
#include "views/tools/shape_tools.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace wd::test {
namespace {

// Every nStep-th pixel of the window's client area, each row and column, once it has painted.
std::vector<COLORREF> ClientPixels(CWnd* pWnd, int nStep) {
    pWnd->UpdateWindow();
    CRect client;
    pWnd->GetClientRect(&client);
    HDC dc = ::GetDC(pWnd->m_hWnd);
    std::vector<COLORREF> all;
    for (int y = 0; y < client.Height(); y += nStep)
        for (int x = 0; x < client.Width(); x += nStep)
            all.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(pWnd->m_hWnd, dc);
    return all;
}

TEST_F(PageViewTest, TheZoomStaysBetweenTheFitAndTheScrollRangesLimit) {
    struct Case {
        CSize page;
        int requested;
        int zoom; // what the view takes
    } cases[] = {
        {{32766, 100}, 100, 100},  // 32767 units at 100 % is the scroll range
        {{32767, 100}, 100, 99},   // one more unit limits the zoom to 99
        {{1100, 850}, 5000, 3000}, // the maximum of 3276700 / 1101 is 2976 -> 2976
        {{1100, 850}, 1, 0},       // below the fit: the fit (checked below)
        {{2000000, 10}, 100, 1},   // the range allows 1 %, the fit 0 %: at least 1
        {{100000000, 10}, 100, 1}, // and no range at all still zooms at 1 %
    };
    for (const Case& c : cases) {
        SetPage(c.page.cx, c.page.cy);
        m_view->SetZoom(c.requested, FALSE);
        const int expected = c.zoom != 0 ? std::min(c.zoom, m_view->GetMaxZoom()) : m_view->GetFitZoom();
        EXPECT_EQ(m_view->GetZoom(), std::max(expected, m_view->GetFitZoom()))
            << c.page.cx << " x " << c.page.cy;
        EXPECT_GE(m_view->GetZoom(), 1);
        EXPECT_GE(m_view->GetFitZoom(), 1) << "a fit of 0 would be divided by the zoom out";
    }
    SetPage(1100, 850);
    m_view->SetZoom(5000, FALSE);
    EXPECT_EQ(m_view->GetZoom(), 3276700 / 1101);
}

// Zoom in is offered below the limit of the scroll range, zoom out above the fit of the page.
TEST_F(PageViewTest, TheZoomCommandsAreOfferedOnlyWhereTheZoomCanMove) {
    SetPage(1100, 850);
    m_view->SetZoom(1, FALSE); // the fit
    ASSERT_EQ(m_view->GetZoom(), m_view->GetFitZoom());
    EXPECT_TRUE(StateOf(m_view, ID_VIEW_ZOOM_IN).bEnabled);
    EXPECT_FALSE(StateOf(m_view, ID_VIEW_ZOOM_OUT).bEnabled);
    m_view->SetZoom(5000, FALSE); // the limit
    ASSERT_EQ(m_view->GetZoom(), m_view->GetMaxZoom());
    EXPECT_FALSE(StateOf(m_view, ID_VIEW_ZOOM_IN).bEnabled);
    EXPECT_TRUE(StateOf(m_view, ID_VIEW_ZOOM_OUT).bEnabled);
}

// Zoom to the extents is offered while the drawing's objects cover an area: no objects, or objects
// of no width or no height, give the zoom nothing to fit.
TEST_F(PageViewTest, ZoomToTheExtentsIsOfferedOnlyForObjectsThatCoverAnArea) {
    SetPage(1100, 850);
    EXPECT_FALSE(StateOf(m_view, ID_VIEW_ZOOM_EXTENTS).bEnabled) << "no objects";
    auto* pObj = new CDrawRectObj(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
    ASSERT_TRUE(m_doc->AddObject(pObj, FALSE, FALSE, FALSE));
    const struct {
        CRect rect;
        BOOL offered;
    } cases[] = {{{100, 100, 300, 200}, TRUE}, {{100, 100, 100, 200}, FALSE}, {{100, 100, 300, 100}, FALSE}};
    for (const auto& c : cases) {
        pObj->m_rect = c.rect;
        EXPECT_EQ(StateOf(m_view, ID_VIEW_ZOOM_EXTENTS).bEnabled, c.offered)
            << c.rect.Width() << " x " << c.rect.Height();
    }
}

TEST_F(PageViewTest, ZoomingOutOfAPageWiderThanTheRangeNeverReachesZero) {
    SetPage(2000000, 10);
    for (int i = 0; i < 4; ++i) {
        m_view->OnZoomOut();
        ASSERT_GE(m_view->GetZoom(), 1);
    }
    CPoint doc = m_view->ClientToDoc(CPoint(100, 50));
    EXPECT_GE(doc.x, 0);
}

// A command the page has no figure for gets the plain shape tool, on the grid like the figures; a
// text alone is placed at the exact point.
TEST_F(PageViewTest, PageToolsTakeTheGridButATextTakesTheExactPoint) {
    const struct {
        UINT nID;
        CRuntimeClass* pClass;
        bool bSnaps;
    } cases[] = {
        {ID_TOOL_SYMBOL_PIN, RUNTIME_CLASS(CShapeTool), true},
        {ID_TOOL_LINE, RUNTIME_CLASS(CLineTool), true},
        {ID_TOOL_TEXT, RUNTIME_CLASS(CTextTool), false},
    };
    ASSERT_GE(::GetKeyState(VK_SHIFT), 0) << "no key is down in the tests";
    for (const auto& c : cases) {
        std::unique_ptr<CEditTool> pTool(m_view->CreateToolForCommand(c.nID, CPoint(20, 30)));
        ASSERT_NE(pTool, nullptr) << c.nID;
        EXPECT_EQ(pTool->GetRuntimeClass(), c.pClass) << c.nID;
        EXPECT_EQ(pTool->SnapsToGrid() != FALSE, c.bSnaps) << c.nID;
    }
}

TEST_F(PageViewTest, AToolThatPlacesExactlyGetsTheDocumentPointAtAnyZoom) {
    SetPage(4000, 4000);
    m_view->SetZoom(200, FALSE);
    m_view->ScrollToPosition(CPoint(300, 100));
    const CPoint client(401, 303);
    // Logical (701, 403) at 200 %: document (350, 201); the old road handed on (701, 403).
    RecordingTool* pExact = StartTool(CPoint(0, 0), FALSE);
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    ASSERT_FALSE(pExact->m_tracked.empty());
    EXPECT_EQ(pExact->m_tracked.back(), CPoint(350, 201));
    RecordingTool* pSnapped = StartTool(CPoint(0, 0), TRUE);
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    ASSERT_FALSE(pSnapped->m_tracked.empty());
    EXPECT_EQ(pSnapped->m_tracked.back(), CPoint(350, 200)) << "snapped to the grid of 10";
}

TEST_F(PageViewTest, AGridNotTenPixelsApartIsNotDrawn) {
    SetPage(2000, 2000);
    auto dotAt = [&](int zoom, int x, int y) {
        m_view->SetZoom(zoom, TRUE);
        m_view->UpdateWindow();
        return PixelAt(m_view->m_hWnd, x, y) == RGB(255, 0, 0);
    };
    EXPECT_TRUE(dotAt(100, 20, 30));
    EXPECT_FALSE(dotAt(100, 25, 30)) << "between two dots";
    EXPECT_FALSE(dotAt(90, 18, 27)) << "a step of 9 pixels";
    EXPECT_TRUE(dotAt(200, 40, 60));
}

// At 150 % a repaint whose right and bottom edges end a pixel past a grid line covers that line's
// unit only as its last one: the grid of lines still draws it, and so does a grid of dots.
TEST_F(PageViewTest, TheGridDrawsItsLastLineOrRowOfDotsInsideTheRepaintedArea) {
    SetPage(2000, 2000);
    UseTemplateSettings(); // the grid's style is a setting of the document's template
    m_doc->SetSetting2318(1);
    EXPECT_EQ(m_doc->GetSetting2318(), 1);
    m_view->SetZoom(150, FALSE);
    MemoryCanvas canvas(120, 120);
    canvas.m_dc.IntersectClipRect(0, 0, 91, 91); // units 0 to 60; the line of unit 60 is at pixel 90
    m_view->DrawGrid(&canvas.m_dc, m_doc.get(), FALSE);
    const COLORREF grey = RGB(191, 191, 191);
    EXPECT_EQ(canvas.m_dc.GetPixel(75, 5), grey);
    EXPECT_EQ(canvas.m_dc.GetPixel(80, 5), RGB(255, 255, 255)) << "between two lines";
    EXPECT_EQ(canvas.m_dc.GetPixel(90, 5), grey) << "the last vertical line";
    EXPECT_EQ(canvas.m_dc.GetPixel(5, 90), grey) << "the last horizontal line";
    // A grid of dots likewise draws its last row.
    m_doc->SetSetting2318(0);
    canvas.Clear();
    m_view->DrawGrid(&canvas.m_dc, m_doc.get(), FALSE);
    EXPECT_EQ(canvas.m_dc.GetPixel(0, 90), RGB(255, 0, 0)) << "the last row of dots";
}

// A tool given up takes all of its feedback off the screen, its fixed part as well; a press that
// leaves the tool following the mouse leaves no band of its own behind either.
TEST_F(PageViewTest, ADroppedToolLeavesNoFeedbackBehind) {
    SetPage(2000, 2000);
    m_view->SetZoom(100, FALSE);
    m_view->UpdateWindow();
    // Off the grid's dots: the rows the fixed line with the rectangle's top edge, and the first
    // rectangle's bottom edge take.
    auto rows = [&] {
        std::vector<COLORREF> pixels;
        for (const int y : {105, 205})
            for (int x = 0; x < 400; ++x)
                pixels.push_back(PixelAt(m_view->m_hWnd, x, y));
        return pixels;
    };
    const std::vector<COLORREF> before = rows();
    for (const bool bPressed : {false, true}) {
        SCOPED_TRACE(bPressed ? "pressed while following" : "moved only");
        StartTool(CPoint(15, 105));
        m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 205));
        ASSERT_NE(rows(), before) << "the feedback shows";
        if (bPressed) {
            m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 205));
            ASSERT_NE(m_doc->GetActiveTool(), nullptr) << "still following the mouse";
            m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 255));
        }
        m_doc->DropActiveTool();
        EXPECT_EQ(rows(), before);
    }
}

// A double click without a tool changes nothing; over a tool that no longer follows the mouse it
// drops that tool.
TEST_F(PageViewTest, ADoubleClickWithoutAFollowingToolDropsWhatToolThereIs) {
    SetPage(2000, 2000);
    m_view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    RecordingTool* pTool = StartTool(CPoint(15, 105));
    pTool->m_bTracking = FALSE;
    m_view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
}

TEST_F(PageViewTest, ARectangleHintRepaintsFourUnitsMoreOnEachSide) {
    SetPage(2000, 2000);
    m_view->SetZoom(200, FALSE);
    m_view->UpdateWindow();
    auto pixelAt = [&](int x, int y) {
        HDC dc = ::GetDC(m_view->m_hWnd);
        const COLORREF pixel = ::GetPixel(dc, x, y);
        ::ReleaseDC(m_view->m_hWnd, dc);
        return pixel;
    };
    const COLORREF clean = pixelAt(125, 150);
    // What a tool's exclusive-or left there, which the drawing itself does not paint over.
    HDC dc = ::GetDC(m_view->m_hWnd);
    ::SetPixel(dc, 125, 150, clean ^ 0xFFFFFF);
    ::ReleaseDC(m_view->m_hWnd, dc);
    ASSERT_NE(pixelAt(125, 150), clean);
    CRectHint hint(CRect(50, 60, 70, 80));
    m_view->OnUpdate(nullptr, kHintRepaintRect, &hint);
    CRect update;
    ASSERT_TRUE(m_view->GetUpdateRect(&update, FALSE));
    EXPECT_EQ(update, CRect(92, 112, 148, 168));
    m_view->UpdateWindow();
    EXPECT_EQ(pixelAt(125, 150), clean);
}

TEST_F(PageViewTest, KeysScrollWithinTheScrolledPage) {
    const CRect client = ShowPageAt(3000, 3000, 100);
    const CSize total = m_view->GetTotalSize();
    m_view->SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, total.cy - client.Height());
    m_view->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, total.cy - client.Height()) << "no page past the end";
    m_view->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, 0);
    m_view->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, 0) << "no line before the start";
}

TEST_F(PageViewTest, DraggingAtTheEdgeScrollsEveryTenMillisecondsUpToTheEndOfThePage) {
    const CRect client = ShowPageAt(2000, 1000, 100);
    m_doc->SetSetting2320(5);
    RecordingTool* pTool = StartTool(CPoint(100, 100));
    const CSize total = m_view->GetTotalSize();
    const int maxX = total.cx - client.Width();
    // The left edge at position 0 does not scroll.
    Display().MoveMouse(Screen(2, 200));
    Pump();
    EXPECT_EQ(m_view->GetDeviceScrollPosition().x, 0);
    EXPECT_FALSE(m_view->IsAutoscrolling());
    // At the right edge each tick scrolls 5 % of the width, the tool following the mouse.
    Display().MoveMouse(Screen(client.right - 2, 200));
    Pump();
    ASSERT_TRUE(m_view->IsAutoscrolling());
    const int step = static_cast<int>(5 * 0.01 * client.Width());
    EXPECT_EQ(m_view->GetDeviceScrollPosition().x, step);
    const size_t tracked = pTool->m_tracked.size();
    Wait(10);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().x, 2 * step);
    EXPECT_GT(pTool->m_tracked.size(), tracked);
    ASSERT_FALSE(pTool->m_constrained.empty());
    EXPECT_FALSE(pTool->m_constrained.back()) << "Shift is up and the tool does not constrain by default";
    Wait(2000);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().x, maxX) << "never past the end";
    EXPECT_FALSE(m_view->IsAutoscrolling()) << "the timer stops where nothing is left to scroll";
    // Moving away stops it too.
    Display().MoveMouse(Screen(client.Width() / 2, 200));
    Pump();
    EXPECT_FALSE(m_view->IsAutoscrolling());
}

// An autoscroll speed of nought turns the autoscroll off: the page stays and no timer runs.
TEST_F(PageViewTest, DraggingAtTheEdgeWithASpeedOfNoughtScrollsNothing) {
    const CRect client = ShowPageAt(2000, 1000, 100);
    UseTemplateSettings();
    m_doc->SetSetting2320(0);
    ASSERT_EQ(m_doc->GetSetting2320(), 0);
    StartTool(CPoint(100, 100));
    Display().MoveMouse(Screen(client.right - 2, 200));
    Pump();
    EXPECT_FALSE(m_view->IsAutoscrolling());
    Wait(30);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().x, 0);
}

// Upwards and downwards as to the left and the right: nothing scrolls above the page's top, and the
// scrolling stops at its bottom, and the timer with it.
TEST_F(PageViewTest, DraggingAtTheBottomEdgeStopsAtTheEndOfThePage) {
    const CRect client = ShowPageAt(1000, 2000, 100);
    m_doc->SetSetting2320(5);
    StartTool(CPoint(100, 100));
    const int maxY = m_view->GetTotalSize().cy - client.Height();
    ASSERT_GT(maxY, 0);
    // The top edge at position 0 does not scroll.
    Display().MoveMouse(Screen(200, 2));
    Pump();
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, 0);
    EXPECT_FALSE(m_view->IsAutoscrolling());
    Display().MoveMouse(Screen(200, client.bottom - 2));
    Pump();
    ASSERT_TRUE(m_view->IsAutoscrolling());
    Wait(2000);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, maxY) << "never past the end";
    EXPECT_FALSE(m_view->IsAutoscrolling()) << "the timer stops where nothing is left to scroll";
}

// Escape during an autoscroll stops the timer: the page stays where it is.
TEST_F(PageViewTest, EscapeStopsAnAutoscroll) {
    const CRect client = ShowPageAt(1000, 2000, 100);
    m_doc->SetSetting2320(5);
    StartTool(CPoint(100, 100));
    Display().MoveMouse(Screen(200, client.bottom - 2));
    Pump();
    ASSERT_TRUE(m_view->IsAutoscrolling());
    m_view->SendMessage(WM_CHAR, VK_ESCAPE, 1);
    EXPECT_FALSE(m_view->IsAutoscrolling());
    const int y = m_view->GetDeviceScrollPosition().y;
    Wait(200);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().y, y);
}

// The visible part of the page: the whole of a page smaller than the window, the shown part of a
// larger one.
TEST_F(PageViewTest, TheVisiblePageIsThePartOfThePageInTheWindow) {
    m_view->SetZoom(100, FALSE);
    SetPage(100, 80);
    CRect rect;
    m_view->GetVisiblePageRect(rect);
    EXPECT_EQ(rect, CRect(0, 0, 99, 79));
    SetPage(100000, 100000);
    CRect visible;
    m_view->GetVisibleDocRect(visible);
    m_view->GetVisiblePageRect(rect);
    EXPECT_FALSE(rect.IsRectEmpty());
    EXPECT_EQ(rect, visible);
}

// The view's window class has no class cursor or background of its own: the view sets the cursor
// and paints every pixel itself.
TEST_F(PageViewTest, TheViewsWindowClassHasNoCursorOrBackground) {
    char name[64] = "";
    ASSERT_GT(::GetClassNameA(m_view->GetSafeHwnd(), name, sizeof name), 0);
    WNDCLASSA wc{};
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), name, &wc));
    EXPECT_EQ(wc.hCursor, nullptr);
    EXPECT_EQ(wc.hbrBackground, nullptr);
}

// The autoscroll band is the setting's share of the client at each edge: a pointer on the edge of
// the inner rectangle leaves the page where it is, a pixel further out scrolls it.
TEST_F(PageViewTest, TheAutoscrollBandBeginsAPixelOutsideTheInnerRectangle) {
    const CRect client = ShowPageAt(4000, 4000, 100);
    m_doc->SetSetting2320(5);
    StartTool(CPoint(100, 100));
    CRect inner = client;
    const int band = m_doc->GetSetting2321();
    inner.DeflateRect(client.Width() * band / 100, client.Height() * band / 100);
    const CPoint middle(1000, 1000), centre = client.CenterPoint();
    const struct {
        CPoint at;
        CPoint direction;
    } cases[] = {
        {{inner.left, centre.y}, {0, 0}},   {{inner.left - 1, centre.y}, {-1, 0}},
        {{inner.right, centre.y}, {0, 0}},  {{inner.right + 1, centre.y}, {1, 0}},
        {{centre.x, inner.top}, {0, 0}},    {{centre.x, inner.top - 1}, {0, -1}},
        {{centre.x, inner.bottom}, {0, 0}}, {{centre.x, inner.bottom + 1}, {0, 1}},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        Display().MoveMouse(Screen(centre.x, centre.y));
        Pump();
        ASSERT_FALSE(m_view->IsAutoscrolling());
        m_view->ScrollToPosition(middle);
        Display().MoveMouse(Screen(c.at.x, c.at.y));
        Pump();
        const CPoint now = m_view->GetDeviceScrollPosition();
        const CPoint moved(now.x - middle.x, now.y - middle.y);
        EXPECT_EQ(CPoint(sign(moved.x), sign(moved.y)), c.direction) << "at " << c.at.x << ", " << c.at.y;
        EXPECT_EQ(m_view->IsAutoscrolling(), c.direction != CPoint(0, 0))
            << "at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(PageViewTest, TheDefaultTilingCountsEveryPageInThirtyTwoBits) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", "Colour Printer", nullptr, nullptr));
    const int tileW = (dc.GetDeviceCaps(HORZRES) / dc.GetDeviceCaps(LOGPIXELSX) + 1) * 100;
    const int tileH = (dc.GetDeviceCaps(VERTRES) / dc.GetDeviceCaps(LOGPIXELSY) + 1) * 100;
    struct Case {
        CSize page;
        UINT pages;
    } cases[] = {
        {{0, 0}, 1},
        {{tileW - 1, tileH - 1}, 1},
        {{tileW, 0}, 2},
        {{tileW * 300, tileH * 299}, 301u * 300u}, // 90300 pages: more than 16 bits hold
    };
    for (const Case& c : cases) {
        SetPage(c.page.cx, c.page.cy);
        CPrintInfo info;
        m_view->OnBeginPrinting(&dc, &info);
        EXPECT_EQ(info.GetMaxPage(), std::min<UINT>(c.pages, 0xFFFE)) << c.page.cx << " x " << c.page.cy;
        EXPECT_EQ(info.m_nCurPage, 1u);
        // The last page ends the job.
        info.m_nCurPage = info.GetMaxPage();
        m_view->OnPrint(&dc, &info);
        EXPECT_FALSE(info.m_bContinuePrinting);
        m_view->OnEndPrinting(&dc, &info);
    }
}

// A job on the plotter has the sheets drawn at full size while it runs, and only then: the flag
// goes with the job.
TEST_F(PageViewTest, APlottersJobEndsWithThePlottersFlag) {
    struct PlotterFlag : CPageView {
        static BOOL IsSet() { return s_bPlotter; }
    };
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", "Plotter", nullptr, nullptr));
    CPrintInfo info;
    m_view->OnBeginPrinting(&dc, &info);
    EXPECT_TRUE(PlotterFlag::IsSet());
    m_view->OnEndPrinting(&dc, &info);
    EXPECT_FALSE(PlotterFlag::IsSet());
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

TEST_F(PageViewTest, ArrowKeysMoveTheCursorByAGridStepAndPastTheEdgeScrollThePage) {
    SetPage(3000, 3000);
    // The drawing snaps to its grid of 10 (the default without a template's settings).
    ASSERT_TRUE(m_doc->GetSetting2304());
    struct Case {
        int zoom;
        UINT key;
        CPoint moved; // client pixels
    } cases[] = {
        {100, VK_RIGHT, {10, 0}},
        {100, VK_UP, {0, -10}},
        {50, VK_LEFT, {-5, 0}},
        {200, VK_DOWN, {0, 20}},
    };
    // The pointer starts on a grid point at each of these zooms.
    for (const Case& c : cases)
        EXPECT_EQ(MoveByArrowKey(c.zoom, c.key), c.moved) << c.key << " at " << c.zoom << " %";
    // Past the window's edge the arrow scrolls the page by a step of the autoscroll instead, with
    // no tool to follow it.
    m_doc->SetSetting2320(5);
    m_view->SetZoom(100, FALSE);
    m_view->ScrollToPosition(CPoint(0, 0));
    CRect client;
    m_view->GetClientRect(&client);
    Display().MoveMouse(Screen(client.right - 1, 300));
    Pump();
    m_view->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition().x, static_cast<int>(5 * 0.01 * client.Width()));
}

} // namespace
// The client point as a snapping tool gets it: unscaled, then onto the nearest grid point (the
// document snaps unless its template's setting says otherwise).
TEST_F(PageViewTest, ClientPointsSnapToTheNearestGridPoint) {
    SetPage(4000, 4000);
    m_view->SetZoom(200, FALSE);
    ASSERT_TRUE(m_doc->GetSetting2304());
    EXPECT_EQ(m_view->ClientToDoc(CPoint(47, 33)), CPoint(20, 20)) << "(24, 17) on a grid of 10";
    EXPECT_EQ(m_view->ClientToDoc(CPoint(29, 28)), CPoint(20, 10)) << "(15, 14): halves go up";
    m_view->ScrollToPosition(CPoint(100, 60));
    EXPECT_EQ(m_view->ClientToDoc(CPoint(0, 0)), CPoint(50, 30)) << "the scroll position counts";
}

// The snap command turns the template's snap setting off and on again, and the menu shows it.
TEST_F(PageViewTest, TheSnapCommandTogglesSnappingToTheGrid) {
    SetPage(4000, 4000);
    UseTemplateSettings();
    m_view->SetZoom(200, FALSE);
    ASSERT_TRUE(m_doc->GetSetting2304());
    m_view->SendMessage(WM_COMMAND, ID_VIEW_SNAP, 0);
    EXPECT_FALSE(m_doc->GetSetting2304());
    EXPECT_FALSE(StateOf(m_view, ID_VIEW_SNAP).bChecked);
    EXPECT_EQ(m_view->ClientToDoc(CPoint(47, 33)), CPoint(24, 17)) << "the exact point";
    m_view->SendMessage(WM_COMMAND, ID_VIEW_SNAP, 0);
    EXPECT_TRUE(m_doc->GetSetting2304());
    EXPECT_TRUE(StateOf(m_view, ID_VIEW_SNAP).bChecked);
    EXPECT_EQ(m_view->ClientToDoc(CPoint(47, 33)), CPoint(20, 20));
}

TEST_F(PageViewTest, OnlyPointsInTheClientAreaAreInTheView) {
    CRect client;
    m_view->GetClientRect(&client);
    EXPECT_TRUE(m_view->IsPointInView(CPoint(client.Width() / 2, client.Height() / 2)));
    EXPECT_FALSE(m_view->IsPointInView(CPoint(-3, 10)));
    EXPECT_FALSE(m_view->IsPointInView(CPoint(client.right + 3, 10)));
}

// The view sets its own cursor over its client area (the arrow while no tool runs and the palette
// points); over its scroll bars the window's default sets the arrow.
TEST_F(PageViewTest, TheViewSetsItsOwnCursorAndLeavesTheScrollBarsToTheDefault) {
    HCURSOR cross = ::LoadCursorA(nullptr, IDC_CROSS), arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(cross, arrow);
    const WPARAM view = reinterpret_cast<WPARAM>(m_view->m_hWnd);
    ::SetCursor(cross);
    EXPECT_TRUE(m_view->SendMessage(WM_SETCURSOR, view, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), cross);
    EXPECT_TRUE(m_view->SendMessage(WM_SETCURSOR, view, MAKELPARAM(HTVSCROLL, WM_MOUSEMOVE)))
        << "the default's answer: set";
    EXPECT_EQ(::GetCursor(), arrow);
    // Without a tool, a move over the page shows the arrow while the palette's pointer is chosen.
    ::SetCursor(cross);
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    EXPECT_EQ(::GetCursor(), arrow);
}

// A handle drag starts at the handle itself, or at the point the caller gives; without an object
// there is no handle tool.
TEST_F(PageViewTest, AHandleToolStartsAtItsHandle) {
    CDrawRectObj rect(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
    CPoint corner;
    ASSERT_TRUE(rect.GetHandlePoint(kHandleBottomRight, &corner));
    ASSERT_NE(corner, rect.m_rect.TopLeft());
    std::unique_ptr<CEditTool> pTool(m_view->CreateHandleTool(&rect, kHandleBottomRight, nullptr));
    ASSERT_NE(pTool, nullptr);
    EXPECT_EQ(pTool->m_ptAnchor, corner);
    const CPoint given(250, 150);
    pTool.reset(m_view->CreateHandleTool(&rect, kHandleBottomRight, &given));
    EXPECT_EQ(pTool->m_ptAnchor, given);
    EXPECT_EQ(m_view->CreateHandleTool(nullptr, kHandleBottomRight, &given), nullptr);
}

// Over the selection means on a corner handle or on the figure of a selected object, not inside
// it off the figure, nor beside it.
TEST_F(PageViewTest, APointIsOverTheSelectionOnACornerOrItsFigure) {
    SetPage(2000, 2000);
    m_view->SetZoom(100, FALSE);
    auto* pRect = new CDrawRectObj(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
    EXPECT_FALSE(m_view->IsOverSelection(CPoint(100, 100))) << "nothing selected";
    m_doc->Select(pRect, 2, FALSE, FALSE, TRUE);
    EXPECT_TRUE(m_view->IsOverSelection(CPoint(100, 100))) << "a corner";
    EXPECT_TRUE(m_view->IsOverSelection(CPoint(300, 200))) << "the other corner";
    EXPECT_FALSE(m_view->IsOverSelection(CPoint(600, 600))) << "beside it";
    EXPECT_FALSE(m_view->IsOverSelection(CPoint(200, 150))) << "inside, off its outline";
    pRect->m_nBrushStyle = BS_SOLID;
    EXPECT_TRUE(m_view->IsOverSelection(CPoint(200, 150))) << "inside a filled one, on its figure";
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// A drag of objects that keep off the grid starts where the mouse was pressed; one of a grid-aligned
// object starts on the grid point.
TEST_F(PageViewTest, ADragOfTheSelectionStartsAtThePressedPointUnlessItSnaps) {
    struct AlignedRect : CDrawRectObj {
        using CDrawRectObj::CDrawRectObj;
        BOOL IsGridAligned() const override { return TRUE; }
    };
    SetPage(2000, 2000);
    m_view->SetZoom(100, FALSE);
    ASSERT_TRUE(m_doc->GetSetting2304());
    struct Case {
        bool bAligned;
        CPoint anchor;
    } cases[] = {{false, CPoint(153, 100)}, {true, CPoint(150, 100)}};
    for (const Case& c : cases) {
        CDrawRectObj* pRect =
            c.bAligned ? new AlignedRect(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0)
                       : new CDrawRectObj(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
        m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
        m_doc->Select(pRect, 2, FALSE, FALSE, TRUE);
        // (153, 100) on the rectangle's top edge, 3 units right of a grid point.
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(153, 100));
        auto* pTool = dynamic_cast<CEditTool*>(m_doc->GetActiveTool());
        ASSERT_NE(pTool, nullptr) << c.bAligned;
        EXPECT_EQ(pTool->m_ptAnchor, c.anchor) << c.bAligned;
        m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(153, 100));
        m_doc->DropActiveTool();
        m_doc->DeleteObject(pRect);
    }
}

// A press of the pointer tool: on an object it newly selects, a move, with Ctrl a copy; on its
// corner, a drag of that handle, with Ctrl constrained; on one already selected, a click; beside
// every object, a selection rectangle.
TEST_F(PageViewTest, APressChoosesTheToolsModeFromWhatItPicks) {
    SetPage(2000, 2000);
    m_view->SetZoom(100, FALSE);
    struct Case {
        bool bSelected;
        UINT nFlags;
        CPoint point;
        int nMode;
    } cases[] = {{false, MK_LBUTTON, CPoint(153, 100), kToolModeMoveSelection},
                 {false, MK_LBUTTON | MK_CONTROL, CPoint(153, 100), kToolModeCopySelection},
                 {true, MK_LBUTTON, CPoint(153, 100), kToolModeClick},
                 {false, MK_LBUTTON, CPoint(600, 600), kToolModeSelectRect},
                 {false, MK_LBUTTON, CPoint(100, 100), kToolModeHandle},
                 {false, MK_LBUTTON | MK_CONTROL, CPoint(100, 100), kToolModeHandleConstrained}};
    for (const Case& c : cases) {
        auto* pRect = new CDrawRectObj(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
        m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
        if (c.bSelected)
            m_doc->Select(pRect, kHitFigure, FALSE, FALSE, TRUE);
        m_view->SendMessage(WM_LBUTTONDOWN, c.nFlags, MAKELPARAM(c.point.x, c.point.y));
        auto* pTool = dynamic_cast<CEditTool*>(m_doc->GetActiveTool());
        ASSERT_NE(pTool, nullptr) << c.nMode;
        EXPECT_EQ(pTool->m_nMode, c.nMode);
        m_doc->DropActiveTool();
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        m_doc->DeleteObject(pRect);
    }
}

// With several objects selected, a press on a corner of one of them moves the whole selection
// instead of dragging that corner.
TEST_F(PageViewTest, APressOnACornerOfASelectionOfSeveralMovesThemAll) {
    SetPage(2000, 2000);
    m_view->SetZoom(100, FALSE);
    auto* pFirst = new CDrawRectObj(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
    auto* pSecond = new CDrawRectObj(CPoint(500, 400), CPoint(700, 500), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pFirst, FALSE, FALSE, FALSE);
    m_doc->AddObject(pSecond, FALSE, FALSE, FALSE);
    m_doc->Select(pFirst, kHitFigure, FALSE, FALSE, TRUE);
    m_doc->Select(pSecond, kHitFigure, TRUE, FALSE, TRUE);
    ASSERT_EQ(m_doc->GetSelectionSet().GetCount(), 2);
    for (const CPoint corner : {CPoint(100, 100), CPoint(500, 400)}) {
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
        EXPECT_NE(dynamic_cast<CEditToolH*>(m_doc->GetActiveTool()), nullptr) << corner.x;
        m_doc->DropActiveTool();
    }
}

// Zooming in without the cursor (the Zoom In command) centres on the selection, also with the
// pointer over the view.
TEST_F(PageViewTest, ZoomingInWithoutTheCursorCentresOnTheSelection) {
    SetPage(8000, 8000);
    m_view->SetZoom(100, FALSE);
    auto* pRect = new CDrawRectObj(CPoint(3000, 3000), CPoint(3100, 3100), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
    m_doc->Select(pRect, 2, FALSE, FALSE, TRUE);
    Display().MoveMouse(Screen(20, 20));
    Pump();
    m_view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN, 0);
    EXPECT_EQ(m_view->GetZoom(), 200);
    CPoint centre;
    m_view->GetVisibleDocCenter(centre);
    EXPECT_LE(std::abs(centre.x - 3050), 2);
    EXPECT_LE(std::abs(centre.y - 3050), 2);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// Zooming in at the cursor (the context menu's Zoom In) takes the pointer along: it stays over the
// point of the page it was over.
TEST_F(PageViewTest, ZoomingInAtTheCursorKeepsThePointerOverItsPoint) {
    SetPage(8000, 8000);
    m_view->SetZoom(100, FALSE);
    Display().MoveMouse(Screen(120, 90));
    Pump();
    CPoint before(120, 90);
    m_view->ClientToDocExact(before);
    m_view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN_CURSOR, 0);
    ASSERT_EQ(m_view->GetZoom(), 200);
    CPoint pointer;
    ::GetCursorPos(&pointer);
    m_view->ScreenToClient(&pointer);
    m_view->ClientToDocExact(pointer);
    EXPECT_LE(std::abs(pointer.x - before.x), 1);
    EXPECT_LE(std::abs(pointer.y - before.y), 1);
}

// Centring on the cursor takes the cursor's place only while it is over the view.
TEST_F(PageViewTest, CentringOnTheCursorNeedsTheCursorOverTheView) {
    const CRect client = ShowPageAt(8000, 8000, 100);
    const CPoint start = m_view->GetDeviceScrollPosition();
    Display().MoveMouse(Screen(client.right + 40, client.bottom / 2));
    Pump();
    m_view->SendMessage(WM_COMMAND, ID_VIEW_CENTER_CURSOR, 0);
    EXPECT_EQ(m_view->GetDeviceScrollPosition(), start) << "off the view nothing moves";
    Display().MoveMouse(Screen(client.right - 10, client.bottom - 10));
    Pump();
    m_view->SendMessage(WM_COMMAND, ID_VIEW_CENTER_CURSOR, 0);
    const CPoint moved = m_view->GetDeviceScrollPosition();
    EXPECT_GT(moved.x, start.x);
    EXPECT_GT(moved.y, start.y);
}

// The rubber band of a tool dragged at the edge scrolls with the view and is drawn once at the
// new place: when the tool ends, nothing of it is left on the screen.
TEST_F(PageViewTest, TheFeedbackOfAnAutoscrollLeavesNoPixelBehind) {
    SetPage(2000, 1000);
    m_view->SetZoom(100, FALSE);
    m_doc->SetSetting2320(5);
    CRect client;
    m_view->GetClientRect(&client);
    StartTool(CPoint(100, 100));
    Display().MoveMouse(Screen(client.Width() / 2, 200));
    Pump();
    Display().MoveMouse(Screen(client.right - 2, 200));
    Pump();
    ASSERT_GT(m_view->GetDeviceScrollPosition().x, 0);
    Wait(30);
    EXPECT_NE(m_view->GetFeedbackPoint(), CPoint(-1, -1)) << "drawn again after the step";
    m_view->SendMessage(WM_CHAR, 27, 1);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    const std::vector<COLORREF> left = ClientPixels(m_view, 3);
    m_view->Invalidate();
    const std::vector<COLORREF> fresh = ClientPixels(m_view, 3);
    EXPECT_EQ(left, fresh);
}

// A rectangle dragged with the zoom tool fills the view with what it framed, and the band it drew
// is gone from the screen with the tool.
TEST_F(PageViewTest, AZoomRectangleZoomsToWhatItFramedAndLeavesNoBandBehind) {
    SetPage(2000, 1000);
    m_view->SetZoom(100, FALSE);
    CGdiCache cache(15); // the band's pen
    m_doc->SetGdiCache(&cache);
    m_view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_RECT, 0);
    ASSERT_NE(m_doc->GetActiveTool(), nullptr);
    const POINT from = Screen(60, 60), to = Screen(260, 160);
    Display().MoveMouse(from);
    Display().PressButton(from, display::MouseButton::Left);
    Pump();
    for (int i = 1; i <= 4; ++i) {
        Display().MoveMouse(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        Pump();
    }
    Display().ReleaseButton(to, display::MouseButton::Left);
    Pump();
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    EXPECT_GT(m_view->GetZoom(), 100);
    const std::vector<COLORREF> left = ClientPixels(m_view, 1);
    m_view->Invalidate();
    EXPECT_EQ(left, ClientPixels(m_view, 1));
    m_doc->SetGdiCache(nullptr);
}

// While a tool drags, only its rubber band follows the pointer: the fixed part it shows beside it
// (a polyline's placed segments) stays on the screen, whether the band is redrawn by the view
// itself or through the document's hint.
TEST_F(PageViewTest, ADragRedrawsTheRubberBandAndKeepsTheFixedPartShown) {
    SetPage(2000, 1000);
    m_view->SetZoom(100, FALSE);
    for (const BOOL bIncremental : {TRUE, FALSE}) {
        SCOPED_TRACE(bIncremental ? "incremental" : "through the hint");
        RecordingTool* pTool = StartTool(CPoint(100, 100), FALSE);
        pTool->m_bIncremental = bIncremental;
        m_view->UpdateWindow();
        m_doc->UpdateAllViews(nullptr, -8, nullptr);
        ASSERT_EQ(pTool->m_nExtraDraws, 1);
        const int draws = pTool->m_nDraws;
        Display().MoveMouse(Screen(250, 300));
        Pump();
        EXPECT_GT(pTool->m_nDraws, draws);
        EXPECT_EQ(pTool->m_nExtraDraws, 1);
        // The band at the last point is taken off before it is drawn at the next one.
        Display().MoveMouse(Screen(350, 200));
        Pump();
        const std::vector<COLORREF> shown = ClientPixels(m_view, 2);
        m_view->Invalidate(TRUE);
        EXPECT_EQ(shown, ClientPixels(m_view, 2)) << "one band and the fixed part, as a repaint shows them";
        m_doc->DropActiveTool();
    }
}

// A repaint while a tool drags paints the band and the fixed part once over the fresh drawing:
// both show where they were shown before.
TEST_F(PageViewTest, ARepaintDuringADragShowsTheBandAndTheFixedPartAgain) {
    SetPage(2000, 1000);
    m_view->SetZoom(100, FALSE);
    m_view->UpdateWindow();
    auto pixelAt = [&](int x, int y) { return PixelAt(m_view->m_hWnd, x, y); };
    const CPoint onFixedPart(300, 100), onBand(100, 200);
    const COLORREF fixedClean = pixelAt(onFixedPart.x, onFixedPart.y),
                   bandClean = pixelAt(onBand.x, onBand.y);
    StartTool(CPoint(100, 100), FALSE);
    m_doc->UpdateAllViews(nullptr, -8, nullptr);
    Display().MoveMouse(Screen(250, 300));
    Pump();
    ASSERT_NE(pixelAt(onFixedPart.x, onFixedPart.y), fixedClean);
    ASSERT_NE(pixelAt(onBand.x, onBand.y), bandClean);
    m_view->Invalidate(TRUE);
    m_view->UpdateWindow();
    EXPECT_NE(pixelAt(onFixedPart.x, onFixedPart.y), fixedClean);
    EXPECT_NE(pixelAt(onBand.x, onBand.y), bandClean);
    m_doc->DropActiveTool();
}

// The document's hints about the active tool: before its result is applied both the band and the
// fixed part come off the screen; a redraw hint puts the band back, and a move hint keeps it shown.
TEST_F(PageViewTest, TheToolHintsTakeTheFeedbackOffAndPutTheBandBack) {
    SetPage(2000, 1000);
    m_view->SetZoom(100, FALSE);
    m_view->UpdateWindow();
    const std::vector<COLORREF> clean = ClientPixels(m_view, 2);
    StartTool(CPoint(100, 100), FALSE)->Track(CPoint(250, 300));
    m_doc->UpdateAllViews(nullptr, -8, nullptr);
    ASSERT_NE(ClientPixels(m_view, 2), clean);
    m_doc->UpdateAllViews(nullptr, kHintApplyTool, nullptr);
    EXPECT_EQ(ClientPixels(m_view, 2), clean) << "nothing of the tool is left";
    m_doc->UpdateAllViews(nullptr, -4, nullptr);
    const std::vector<COLORREF> band = ClientPixels(m_view, 2);
    EXPECT_NE(band, clean) << "the band is shown again";
    m_doc->UpdateAllViews(nullptr, -5, nullptr);
    EXPECT_EQ(ClientPixels(m_view, 2), band);
    m_doc->DropActiveTool();
}

// A move over a view follows the tool only while the focus is in a view of the same document (or
// nowhere): with another document's view or another window focused, the tool tracks nothing.
TEST_F(PageViewTest, AMoveTracksTheToolOnlyWithTheFocusInAViewOfTheSameDocument) {
    SetPage(2000, 1000);
    CDrawingDoc otherDoc;
    otherDoc.m_bAutoDelete = FALSE;
    CFrameWnd other;
    ASSERT_TRUE(other.Create(nullptr, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(850, 0, 1250, 300)));
    CCreateContext context;
    context.m_pCurrentDoc = &otherDoc;
    context.m_pNewViewClass = RUNTIME_CLASS(CPageView);
    CWnd* pOtherView = other.CreateView(&context);
    ASSERT_NE(pOtherView, nullptr);
    other.RecalcLayout();
    struct Case {
        const char* where;
        CWnd* pFocus;
        bool bTracks;
    } cases[] = {{"this view", m_view, true},
                 {"another document's view", pOtherView, false},
                 {"another window", &other, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RecordingTool* pTool = StartTool(CPoint(100, 100), FALSE);
        c.pFocus->SetFocus();
        Pump();
        pTool->m_tracked.clear();
        m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(250, 300));
        EXPECT_EQ(!pTool->m_tracked.empty(), c.bTracks);
        m_doc->DropActiveTool();
    }
}

// A tool that keeps the default redraw draws its rubber band anew in every view of the document,
// not only in the view the pointer drags in.
TEST_F(PageViewTest, ADragRedrawsTheRubberBandInEveryViewOfTheDocument) {
    class CBandTool : public CEditToolA {
    public:
        void DrawFeedback(CDC*, CGdiCache*, int, const CPoint* pPoint) override {
            m_nDraws += pPoint == nullptr;
        }
        int m_nDraws = 0; // at the tool's own point, not to take the band off
    };
    SetPage(2000, 1000);
    CFrameWnd other;
    ASSERT_TRUE(other.Create(nullptr, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(850, 0, 1250, 300)));
    CCreateContext context;
    context.m_pCurrentDoc = m_doc.get();
    context.m_pNewViewClass = RUNTIME_CLASS(CPageView);
    ASSERT_NE(other.CreateView(&context), nullptr);
    other.RecalcLayout();
    m_view->SetFocus();
    Pump();
    auto* pTool = new CBandTool;
    pTool->Begin(CPoint(100, 100));
    m_doc->SetActiveTool(pTool);
    m_doc->UpdateAllViews(nullptr, -8, nullptr);
    const int nShown = pTool->m_nDraws;
    ASSERT_EQ(nShown, 2) << "shown in both views";
    Display().MoveMouse(Screen(250, 300));
    Pump();
    EXPECT_EQ(pTool->m_nDraws - nShown, 2) << "each view draws the band at the pointer";
    m_doc->DropActiveTool();
}

} // namespace wd::test
