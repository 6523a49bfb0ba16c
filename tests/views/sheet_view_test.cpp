// The sheet view: zone rulers (labels past ZZ, the lines and the centre marker, no zones clearing
// the rulers' switch), the sheet's background and frame, a tool that cannot be made, the turn
// and mirror commands, and printing: the tiling by the print scale, a failed start, a selection
// that stays off the paper, and printing to a file the user names.
#include "app/main_frame.h"
#include "connect/connectivity.h"
#include "connect/rebuild.h"
#include "dbcore/model_engine.h"
#include "dialogs/font_style_dialog.h"
#include "dialogs/frame_options_dialog.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/library_browser_dialog.h"
#include "dialogs/library_doc_lists.h"
#include "documents/drawing/selection_properties.h"
#include "documents/sheet/sheet_templates.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/objects/link.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/printing/preview_view.h"
#include "platform/afx/printing/print_info.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/gdi/device_caps.h"
#include "resources/editor_ids.h"
#include "resources/view_ids.h"
#include "tests/generator/library_generator.h"
#include "tests/support/printed_pages.h"
#include "tests/support/when_idle.h"
#include "tests/views/command_state.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/commands/edit_command.h"
#include "views/print_settings.h"
#include "views/sheet_frame.h"
#include "views/tools/connection_tools.h"
#include "views/tools/design_move_tools.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wd::test {
namespace {

ZoneGeometry Zones(int nColumns, int nRows, BOOL bMiddle = FALSE) {
    ZoneGeometry g;
    g.page = CSize(1100, 850);
    g.hMargin = 50;
    g.vMargin = 50;
    g.columns = nColumns;
    g.rows = nRows;
    g.bMiddle = bMiddle;
    return g;
}

std::vector<CRulerWnd::Mark> Of(const std::vector<CRulerWnd::Mark>& marks, CRulerWnd::Mark::Kind kind) {
    std::vector<CRulerWnd::Mark> out;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(out),
                 [kind](const CRulerWnd::Mark& m) { return m.kind == kind; });
    return out;
}

TEST(ZoneRuler, MarksFollowTheZonesOfTheAxis) {
    struct Case {
        int columns;
        BOOL middle;
        size_t lines, markers;
    } cases[] = {
        {1, TRUE, 0, 0}, // one zone: no boundary inside the ruler
        {3, TRUE, 2, 0}, // an odd count has no middle boundary
        {4, FALSE, 3, 0},
        {4, TRUE, 3, 1},
    };
    for (const Case& c : cases) {
        const auto marks =
            CRulerWnd::ComputeMarks(Zones(c.columns, 2, c.middle), 0, 100, 0, CRulerWnd::kThickness);
        EXPECT_EQ(Of(marks, CRulerWnd::Mark::Label).size(), size_t(c.columns)) << c.columns;
        EXPECT_EQ(Of(marks, CRulerWnd::Mark::Line).size(), c.lines) << c.columns;
        EXPECT_EQ(Of(marks, CRulerWnd::Mark::Marker).size(), c.markers)
            << c.columns << " middle " << c.middle;
    }
    // The middle marker sits on the middle boundary, half the area in (1000 units at 100 %).
    const auto marks = CRulerWnd::ComputeMarks(Zones(4, 2, TRUE), 0, 100, 0, CRulerWnd::kThickness);
    EXPECT_EQ(Of(marks, CRulerWnd::Mark::Marker)[0].pos, 500 + CRulerWnd::kThickness);
    // No rows, or no columns: nothing at all on either axis.
    EXPECT_TRUE(CRulerWnd::ComputeMarks(Zones(4, 0), 0, 100, 0, 16).empty());
    EXPECT_TRUE(CRulerWnd::ComputeMarks(Zones(4, 0), 1, 100, 0, 0).empty());
    EXPECT_TRUE(CRulerWnd::ComputeMarks(Zones(0, 3), 1, 100, 0, 0).empty());
    // Scrolled 300 pixels: the boundary at 250 lies under the vertical ruler and is not drawn, the
    // first zone's label neither; the others move left by the scroll.
    const auto scrolled = CRulerWnd::ComputeMarks(Zones(4, 2), 0, 100, 300, CRulerWnd::kThickness);
    const auto lines = Of(scrolled, CRulerWnd::Mark::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pos, 500 + CRulerWnd::kThickness - 300);
    const auto labels = Of(scrolled, CRulerWnd::Mark::Label);
    ASSERT_EQ(labels.size(), 3u) << "zone A's middle (125) is scrolled away";
    EXPECT_EQ(labels[0].text, CString("B"));
    // Scrolled by a zone: the boundary that comes to the ruler's start is not drawn there.
    EXPECT_EQ(
        Of(CRulerWnd::ComputeMarks(Zones(4, 2), 0, 100, 250, CRulerWnd::kThickness), CRulerWnd::Mark::Line)
            .size(),
        2u);
    // Scrolled by half a zone: neither is the label that comes to it.
    EXPECT_EQ(
        Of(CRulerWnd::ComputeMarks(Zones(4, 2), 0, 100, 125, CRulerWnd::kThickness), CRulerWnd::Mark::Label)
            .size(),
        3u);
}

// The rulers' band is the margin in the page's own measure: an inch page's margin is in
// hundredths of an inch, a metric page's in hundredths of a millimetre. The centre marker is the
// page's switch.
TEST_F(SheetViewTest, TheRulersReadTheMarginInThePagesOwnMeasureAndTheCentreMarkerSwitch) {
    CStatus status;
    Page().SetHorizontalMargin(status, 2540);
    Page().GetRecord().unitLength = 100;
    for (const uint32_t nMetric : {0u, 1u}) {
        Page().GetRecord().metric = nMetric;
        const ZoneGeometry g = ZoneGeometryOf(&Page(), CSize(11000, 8500));
        ASSERT_EQ(g.hMargin, 2540);
        EXPECT_EQ(g.Band(g.hMargin, TRUE), nMetric != 0 ? 100 : 2540) << nMetric;
    }
    for (const uint32_t nSwitch : {0u, 1u}) {
        Page().GetRecord().switch96 = nSwitch;
        EXPECT_EQ(ZoneGeometryOf(&Page(), CSize(11000, 8500)).bMiddle, nSwitch != 0) << nSwitch;
    }
}

TEST(ZoneRuler, LettersGoOnPastZZ) {
    ZoneGeometry g = Zones(800, 1);
    g.page = CSize(800 * 10 + 100, 850);
    const auto labels = Of(CRulerWnd::ComputeMarks(g, 0, 100, 0, 0), CRulerWnd::Mark::Label);
    ASSERT_EQ(labels.size(), 800u);
    EXPECT_EQ(labels[25].text, CString("Z"));
    EXPECT_EQ(labels[26].text, CString("AA"));
    EXPECT_EQ(labels[701].text, CString("ZZ"));
    EXPECT_EQ(labels[702].text, CString("AAA")) << "not '[A'";
    for (const auto& label : labels)
        for (int i = 0; i < label.text.GetLength(); ++i)
            ASSERT_TRUE(label.text[i] >= 'A' && label.text[i] <= 'Z') << label.text.GetString();
    // Counted from the far edge, the first zone takes the last label.
    g.bColumnsAscending = FALSE;
    EXPECT_EQ(Of(CRulerWnd::ComputeMarks(g, 0, 100, 0, 0), CRulerWnd::Mark::Label)[0].text, CString("ADT"));
}

TEST_F(SheetViewTest, ASheetWithoutColumnsOrWithoutRowsDropsItsRulers) {
    for (const CSize zones : {CSize(6, 0), CSize(0, 4)}) {
        CStatus status;
        Page().SetZoneColumns(status, zones.cx);
        Page().SetZoneRows(status, zones.cy);
        Page().SetAttr136(1);
        OpenSheet();
        CRulerWnd* pRuler = m_view->GetRuler(0);
        ASSERT_NE(pRuler, nullptr);
        pRuler->Invalidate();
        pRuler->UpdateWindow();
        EXPECT_EQ(Page().GetRecord().display[2], 0)
            << zones.cx << "x" << zones.cy << ": the rulers-shown switch is cleared";
        CloseSheet();
    }
}

TEST_F(SheetViewTest, RulersTakeTheirBandAndShowTheZones) {
    CStatus status;
    Page().SetZoneColumns(status, 4);
    Page().SetZoneRows(status, 3);
    Page().SetAttr136(1);
    OpenSheet();
    CRulerWnd* pH = m_view->GetRuler(0);
    CRulerWnd* pV = m_view->GetRuler(1);
    ASSERT_TRUE(pH && pV);
    EXPECT_TRUE(pH->IsWindowVisible());
    CRect h, v, view;
    pH->GetWindowRect(&h);
    pV->GetWindowRect(&v);
    m_view->GetWindowRect(&view);
    EXPECT_EQ(h.Height(), CRulerWnd::kThickness);
    EXPECT_EQ(v.Width(), CRulerWnd::kThickness);
    EXPECT_EQ(h.bottom, view.top);
    EXPECT_EQ(v.right, view.left);
    Screenshot(m_frame->m_hWnd, "sheet-view-rulers.png");
}

// A view no larger than a ruler's thickness across keeps the whole pane, its rulers hidden; a
// pixel more and the rulers take their band.
TEST_F(SheetViewTest, AViewTooSmallForTheRulersKeepsThemHidden) {
    CStatus status;
    Page().SetZoneColumns(status, 4);
    Page().SetZoneRows(status, 3);
    OpenSheet();
    Page().SetAttr136(1);
    CRulerWnd* pH = m_view->GetRuler(0);
    ASSERT_TRUE(pH && !pH->IsWindowVisible());
    const int t = CRulerWnd::kThickness;
    struct Case {
        CSize size;
        BOOL bShown;
    };
    for (const Case& c :
         {Case{CSize(300, t), FALSE}, Case{CSize(t, 300), FALSE}, Case{CSize(300, t + 1), TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.size.cx << "x" << c.size.cy);
        m_view->SetWindowPos(nullptr, 0, 0, c.size.cx, c.size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect view;
        m_view->GetWindowRect(&view);
        EXPECT_EQ(pH->IsWindowVisible() != FALSE, c.bShown != FALSE);
        EXPECT_EQ(view.Size(), c.bShown ? c.size - CSize(t, t) : c.size);
    }
}

// A hint that the sheet was opened through an instance lays the frame out anew before the rulers
// take their band, so the view and its rulers stay where they stood.
TEST_F(SheetViewTest, AnInstanceSheetHintLeavesTheViewAndItsRulersInTheirPlaces) {
    UseZonedPaper();
    Page().SetAttr136(1);
    OpenSheet();
    CRulerWnd* pH = m_view->GetRuler(0);
    ASSERT_TRUE(pH && pH->IsWindowVisible());
    const auto places = [&] {
        CRect view, ruler;
        m_view->GetWindowRect(&view);
        pH->GetWindowRect(&ruler);
        return std::make_pair(view, ruler);
    };
    const auto before = places();
    m_view->OnUpdate(nullptr, kHintInstanceSheet, nullptr);
    EXPECT_EQ(places(), before);
}

// A sheet view whose window cannot be made says so; one made without a document takes the
// activation and presses, and does nothing with them.
TEST_F(SheetViewTest, AViewWithoutItsWindowOrWithoutADocumentIsLeftAlone) {
    OpenSheet();
    // A view whose window is not made deletes itself, as views do.
    EXPECT_FALSE((new CSheetView)
                     ->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 150), nullptr,
                              AFX_IDW_PANE_FIRST, nullptr))
        << "a child window needs a parent";
    auto* pView = new CSheetView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 200, 150), m_frame.get(),
                              AFX_IDW_PANE_FIRST + 1, nullptr));
    ASSERT_EQ(pView->GetDocument(), nullptr);
    pView->OnActivateView(TRUE, pView, m_view);
    pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    pView->OnActivateView(FALSE, m_view, pView);
    pView->DestroyWindow();
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// The rulers are painted again when the sheet scrolls, not when a scroll is only asked about or
// moves nothing.
TEST_F(SheetViewTest, TheRulersRepaintOnlyForAScrollThatMoves) {
    CStatus status;
    Page().SetZoneColumns(status, 4);
    Page().SetZoneRows(status, 3);
    Page().SetAttr136(1);
    Page().SetPaperSize(status, 11000, 8500);
    OpenSheet();
    m_view->SetZoom(100, TRUE);
    CRulerWnd* pH = m_view->GetRuler(0);
    CRulerWnd* pV = m_view->GetRuler(1);
    ASSERT_TRUE(pH && pV);
    struct Case {
        CSize scroll;
        BOOL bDoScroll, bRepainted;
    };
    for (const Case& c : {Case{CSize(0, 40), FALSE, FALSE}, Case{CSize(0, -400000), TRUE, FALSE},
                          Case{CSize(0, 40), TRUE, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.scroll.cy << " " << c.bDoScroll);
        m_frame->UpdateWindow();
        m_view->ScrollToPosition(CPoint(0, 0));
        pH->UpdateWindow();
        pV->UpdateWindow();
        m_view->OnScrollBy(c.scroll, c.bDoScroll);
        EXPECT_EQ(::GetUpdateRect(pH->m_hWnd, nullptr, FALSE) != FALSE, c.bRepainted != FALSE);
        EXPECT_EQ(::GetUpdateRect(pV->m_hWnd, nullptr, FALSE) != FALSE, c.bRepainted != FALSE);
    }
}

// Areas set aside for the next scroll are repainted with it, without erasing, and only once.
TEST_F(SheetViewTest, AScrollRepaintsTheAreasSetAsideForItOnce) {
    OpenSheet();
    m_frame->UpdateWindow();
    m_view->m_rectPending1 = CRect(10, 10, 30, 20);
    m_view->m_rectPending2 = CRect(40, 50, 60, 70);
    m_view->OnScroll(0x01FF, 0, FALSE); // a line down, asked about only
    CRect update;
    ASSERT_TRUE(m_view->GetUpdateRect(&update, FALSE));
    EXPECT_EQ(update, CRect(10, 10, 60, 70));
    EXPECT_TRUE(m_view->m_rectPending1.IsRectEmpty());
    EXPECT_TRUE(m_view->m_rectPending2.IsRectEmpty());
    m_view->UpdateWindow();
    m_view->OnScroll(0x01FF, 0, FALSE);
    EXPECT_FALSE(m_view->GetUpdateRect(&update, FALSE));
}

// A repaint of the sheet repaints its rulers with it: the left one whole, the top one from the
// end of the margin band on while the sheet's frame shows (its band is left as it is drawn), and
// whole without the frame.
TEST_F(SheetViewTest, TheSheetsRepaintRepaintsTheTopRulerPastTheMarginBandWhileTheFrameShows) {
    UseZonedPaper();
    CStatus status;
    Page().SetHorizontalMargin(status, 60);
    Page().SetAttr136(1);
    OpenSheet();
    CRulerWnd* pH = m_view->GetRuler(0);
    CRulerWnd* pV = m_view->GetRuler(1);
    ASSERT_TRUE(pH && pV);
    const ZoneGeometry g = m_view->GetZoneGeometry();
    const int band = g.Band(g.hMargin, TRUE);
    CRect ruler;
    pH->GetClientRect(&ruler);
    ASSERT_GT(band, 0);
    ASSERT_LT(band, ruler.right);
    for (const BOOL bFrame : {TRUE, FALSE}) {
        SCOPED_TRACE(bFrame ? "frame shown" : "no frame");
        m_view->SetSheetFrameShown(bFrame);
        m_frame->UpdateWindow();
        pH->UpdateWindow();
        pV->UpdateWindow();
        m_view->Invalidate(FALSE);
        m_view->UpdateWindow();
        CRect top, left;
        ASSERT_TRUE(::GetUpdateRect(pH->m_hWnd, &top, FALSE));
        ASSERT_TRUE(::GetUpdateRect(pV->m_hWnd, &left, FALSE));
        EXPECT_EQ(top.left, bFrame ? band : 0);
        EXPECT_EQ(top.right, ruler.right);
        CRect whole;
        pV->GetClientRect(&whole);
        EXPECT_EQ(left, whole);
    }
}

// How many pixels of a window's client rectangle have the colour.
int CountColour(CWnd* pWnd, const CRect& rect, COLORREF colour) {
    ::UpdateWindow(pWnd->m_hWnd);
    HDC dc = ::GetDC(pWnd->m_hWnd);
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            n += ::GetPixel(dc, x, y) == colour ? 1 : 0;
    ::ReleaseDC(pWnd->m_hWnd, dc);
    return n;
}

// The smallest rectangle that holds every pixel of the colour inside the rectangle (empty if none).
CRect InkExtent(CWnd* pWnd, const CRect& rect, COLORREF colour) {
    ::UpdateWindow(pWnd->m_hWnd);
    HDC dc = ::GetDC(pWnd->m_hWnd);
    CRect ink(rect.right, rect.bottom, rect.left, rect.top);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (::GetPixel(dc, x, y) == colour) {
                ink.left = std::min<int>(ink.left, x);
                ink.top = std::min<int>(ink.top, y);
                ink.right = std::max<int>(ink.right, x + 1);
                ink.bottom = std::max<int>(ink.bottom, y + 1);
            }
    ::ReleaseDC(pWnd->m_hWnd, dc);
    return ink;
}

// Each ruler writes its labels along its own axis: the top one a label at the middle of every
// column, the left one at the middle of every row. No margin, or one whose band is wider than the
// ruler, still writes them in the middle of the ruler, at the ruler's size.
TEST_F(SheetViewTest, EachRulerLabelsTheZonesAlongItsOwnAxis) {
    for (const int nMargin : {0, 150}) {
        SCOPED_TRACE(testing::Message() << "margin " << nMargin);
        CStatus status;
        Page().SetPaperSize(status, 11000, 8500);
        Page().SetZoneColumns(status, 4);
        Page().SetZoneRows(status, 3);
        Page().SetHorizontalMargin(status, nMargin);
        Page().SetVerticalMargin(status, nMargin);
        Page().SetAttr136(1);
        OpenSheet();
        const COLORREF ink = m_app->GetGdiCache()->GetColor(kColorSheetFrame);
        const ZoneGeometry geometry = m_view->GetZoneGeometry();
        const CPoint scroll = m_view->GetDeviceScrollPosition();
        for (const int nOrientation : {0, 1}) {
            CRulerWnd* pRuler = m_view->GetRuler(nOrientation);
            ASSERT_NE(pRuler, nullptr);
            CRect client;
            pRuler->GetClientRect(&client);
            const auto marks = CRulerWnd::ComputeMarks(geometry, nOrientation, m_view->GetZoom(),
                                                       nOrientation == 0 ? scroll.x : scroll.y,
                                                       nOrientation == 0 ? CRulerWnd::kThickness : 0);
            int nLabels = 0;
            for (const CRulerWnd::Mark& mark : marks) {
                if (mark.kind != CRulerWnd::Mark::Label)
                    continue;
                // A square about the label's middle, clear of the ruler's edge lines.
                const CRect around = nOrientation == 0
                                         ? CRect(mark.pos - 6, 2, mark.pos + 6, client.bottom - 2)
                                         : CRect(2, mark.pos - 6, client.right - 2, mark.pos + 6);
                if (around.right > client.right || around.bottom > client.bottom)
                    continue;
                ++nLabels;
                EXPECT_GT(CountColour(pRuler, around, ink), 0)
                    << nOrientation << " " << mark.text.GetString();
                // Across the ruler the label sits in the middle (the edge line at the ruler's
                // start left out).
                const CRect across = nOrientation == 0 ? CRect(mark.pos - 6, 1, mark.pos + 6, client.bottom)
                                                       : CRect(1, mark.pos - 6, client.right, mark.pos + 6);
                const CRect extent = InkExtent(pRuler, across, ink);
                const int middle =
                    nOrientation == 0 ? extent.top + extent.bottom : extent.left + extent.right;
                EXPECT_NEAR(middle, CRulerWnd::kThickness, 4) << nOrientation << " " << mark.text.GetString();
            }
            EXPECT_GT(nLabels, 0) << nOrientation;
        }
        CloseSheet();
    }
}

// In single-colour drawing a ruler draws its background, zone lines and centre marker in the single
// colour.
TEST_F(SheetViewTest, InSingleColourDrawingTheRulersBackgroundLinesAndMarkerTakeTheSingleColour) {
    UseZonedPaper();
    Page().SetAttr136(1);
    Page().GetRecord().switch96 = 1; // the marker at the middle of the four columns
    OpenSheet();
    auto* pCache = dynamic_cast<CDesignGdiCache*>(m_app->GetGdiCache());
    ASSERT_NE(pCache, nullptr);
    const COLORREF single = pCache->GetColor(kColorSingle);
    ASSERT_NE(single, pCache->GetColor(kColorSheetFrame));
    CRulerWnd* pRuler = m_view->GetRuler(0);
    ASSERT_NE(pRuler, nullptr);
    CRect client;
    pRuler->GetClientRect(&client);
    const auto marks = CRulerWnd::ComputeMarks(m_view->GetZoneGeometry(), 0, m_view->GetZoom(),
                                               m_view->GetDeviceScrollPosition().x, CRulerWnd::kThickness);
    pCache->m_nColorMode = kColorModeSingle;
    pRuler->Invalidate();
    pRuler->UpdateWindow();
    pCache->m_nColorMode = 0;
    HDC dc = ::GetDC(pRuler->m_hWnd);
    int nLines = 0, nMarkers = 0;
    for (const CRulerWnd::Mark& mark : marks) {
        if (mark.pos + 2 >= client.right)
            continue;
        if (mark.kind == CRulerWnd::Mark::Line) {
            ++nLines;
            EXPECT_EQ(::GetPixel(dc, mark.pos, 2), single) << "the line at " << mark.pos;
        } else if (mark.kind == CRulerWnd::Mark::Marker) {
            ++nMarkers;
            const int base = client.bottom - CRulerWnd::kThickness / 2; // its outline's top edge
            EXPECT_EQ(::GetPixel(dc, mark.pos + 2, base), single) << "the marker's outline at " << mark.pos;
            EXPECT_EQ(::GetPixel(dc, mark.pos + 1, client.bottom - 3), single) << "inside the marker";
        }
    }
    // Before the first zone line the ruler shows only its background, in the single colour too.
    EXPECT_EQ(::GetPixel(dc, 2, client.bottom - 2), single) << "the background";
    ::ReleaseDC(pRuler->m_hWnd, dc);
    EXPECT_EQ(nLines, 3);
    EXPECT_EQ(nMarkers, 1);
}

// A change of value texts elsewhere repaints the sheet once without its contents, over what the
// window shows: nothing of the drawing is wiped by the repaint, and nothing of it is drawn again
// until the next ordinary repaint.
TEST_F(SheetViewTest, AValueTextRepaintLeavesTheDrawingAsTheWindowShowsIt) {
    OpenSheet();
    CDrawObj* pWire = m_doc->FindElementShape(Design().m_wires.front());
    ASSERT_NE(pWire, nullptr);
    const CRect r = pWire->m_rect;
    std::vector<CPoint> inked;
    for (int x = r.left; x <= r.right; ++x)
        for (int y = r.top; y <= r.bottom; ++y)
            if (PixelAt(ClientOf(CPoint(x, y))) != RGB(255, 255, 255))
                inked.push_back(ClientOf(CPoint(x, y)));
    ASSERT_FALSE(inked.empty());
    auto stillInked = [&] {
        size_t n = 0;
        for (const CPoint p : inked)
            n += PixelAt(p) != RGB(255, 255, 255) ? 1 : 0;
        return n;
    };
    m_doc->UpdateAllViews(nullptr, kHintValueText, nullptr);
    EXPECT_EQ(stillInked(), inked.size());

    // The wire wiped from the window stays away through the hint's repaint and comes back with
    // an ordinary one.
    CRect wiped(ClientOf(r.TopLeft()), ClientOf(r.BottomRight()));
    wiped.NormalizeRect();
    wiped.InflateRect(2, 2);
    HDC dc = ::GetDC(m_view->m_hWnd);
    ::FillRect(dc, &wiped, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::ReleaseDC(m_view->m_hWnd, dc);
    m_doc->UpdateAllViews(nullptr, kHintValueText, nullptr);
    EXPECT_EQ(stillInked(), 0u);
    m_view->Invalidate(FALSE);
    EXPECT_EQ(stillInked(), inked.size());
}

// A sheet frame whose context names no view class has no main views to show: its client is
// refused, and the frame with it.
TEST_F(SheetViewTest, ASheetFrameWithoutAViewClassMakesNoClient) {
    CSheetFrame frame;
    CCreateContext context;
    EXPECT_FALSE(frame.OnCreateClient(nullptr, &context));
    EXPECT_EQ(frame.GetMainSplitter().m_hWnd, nullptr);
}

// A sheet frame whose context names no item view class shows the sheet alone: it makes no item
// splitter, and asking for the item views leaves the sheet's own view shown.
TEST_F(SheetViewTest, ASheetFrameWithoutAnItemViewClassShowsTheSheetAlone) {
    OpenSheet();
    CCreateContext plain;
    CExtCreateContext extended;
    for (CCreateContext* pContext : {static_cast<CCreateContext*>(&extended), &plain}) {
        SCOPED_TRACE(pContext == &plain ? "plain context" : "no extra view class");
        pContext->m_pCurrentDoc = m_doc.get();
        pContext->m_pNewViewClass = RUNTIME_CLASS(CSheetView);
        auto* pFrame = new CSheetFrame; // the window deletes it when it goes
        ASSERT_TRUE(pFrame->Create(nullptr, "Sheet", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                                   nullptr, pContext));
        EXPECT_EQ(pFrame->GetItemSplitter().m_hWnd, nullptr);
        CView* pSheetView = pFrame->GetActiveView();
        EXPECT_NE(dynamic_cast<CSheetView*>(pSheetView), nullptr);
        pFrame->ShowExtraView();
        EXPECT_EQ(pFrame->GetActiveView(), pSheetView);
        EXPECT_NE(pFrame->GetMainSplitter().GetStyle() & WS_VISIBLE, 0u);
        pFrame->DestroyWindow();
        Pump();
    }
}

TEST_F(SheetViewTest, TheSheetShowsItsBackgroundInsideTheDrawingArea) {
    // A background of the user's own, not the window's white.
    CGdiCache* pCache = m_app->GetGdiCache();
    const COLORREF old = pCache->GetPaletteValue(kColorSheetBackground);
    pCache->SetPaletteValue(kColorSheetBackground, RGB(255, 255, 192));
    pCache->ReloadPalette();
    OpenSheet();
    const COLORREF background = pCache->GetColor(kColorSheetBackground);
    ASSERT_EQ(background, RGB(255, 255, 192));
    // A point inside the drawing area, off every part and the grid.
    EXPECT_EQ(PixelAt(ClientOf(CPoint(3, 3))), background);
    pCache->SetPaletteValue(kColorSheetBackground, old);
    pCache->ReloadPalette();
    Screenshot(m_frame->m_hWnd, "sheet-view.png");
}

// The background and its grid cover the paper less twice each margin: here 300 by 220 of 400 by 300.
TEST_F(SheetViewTest, TheGridStopsShortOfThePaperByTwiceEachMargin) {
    CStatus status;
    Page().SetPaperSize(status, 4000, 3000);
    Page().SetHorizontalMargin(status, 50);
    Page().SetVerticalMargin(status, 40);
    OpenSheet();
    ASSERT_EQ(Page().GetPrintableArea(true).cx, 300);
    // Whether any pixel of the document rectangle differs from the empty window's white.
    auto drawn = [this](CRect rect) {
        const CPoint from = ClientOf(rect.TopLeft()), to = ClientOf(rect.BottomRight());
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x)
                if (PixelAt(CPoint(x, y)) != RGB(255, 255, 255))
                    return true;
        return false;
    };
    // Bands off the parts: just inside the area's right and bottom edges, and just outside them.
    EXPECT_TRUE(drawn(CRect(270, 10, 295, 90)));
    EXPECT_FALSE(drawn(CRect(305, 10, 395, 90)));
    EXPECT_TRUE(drawn(CRect(10, 190, 90, 215)));
    EXPECT_FALSE(drawn(CRect(10, 225, 90, 295)));
}

// An outer handle of the zone frame stays outside its inner rectangle: a point inside goes to the
// nearer inner edge, one already outside is kept. An inner handle is kept within the outer one.
TEST_F(SheetViewTest, AZoneFramesOuterHandleStaysOutsideItsInnerRectangleAndAnInnerOneInsideItsOuter) {
    UseZonedPaper();
    OpenSheet();
    const LOGFONT font{};
    std::unique_ptr<CZoneFrame> pFrame(
        CZoneFrame::CreateDefault(m_doc->GetZoneFrameSheet(), font, 0, CZonePen{}));
    const CRect inner = pFrame->GetInnerRect();
    ASSERT_GT(inner.Width(), 10);
    CZoneFrameHandleTool tool(pFrame.get(), -kEdgeLeft, inner.TopLeft());
    const int above = inner.top - 5, before = inner.left - 5; // outside: kept
    // Halfway between two edges the point goes to the left or top one.
    const CPoint middle((inner.left + inner.right) / 2, (inner.top + inner.bottom) / 2);
    const struct {
        CPoint point, expected;
    } cases[] = {{{inner.left + 2, above}, {inner.left, above}},
                 {{inner.right - 2, above}, {inner.right, above}},
                 {{inner.left - 5, above}, {inner.left - 5, above}},
                 {{inner.right + 5, above}, {inner.right + 5, above}},
                 {{before, inner.top + 2}, {before, inner.top}},
                 {{before, inner.bottom - 2}, {before, inner.bottom}},
                 {{middle.x, above}, {inner.left, above}},
                 {{before, middle.y}, {before, inner.top}}};
    for (const auto& c : cases) {
        tool.Track(c.point);
        EXPECT_EQ(tool.m_ptCurrent, c.expected) << c.point.x << "," << c.point.y;
    }
    // An inner handle stays inside the outer rectangle and moves freely within it.
    const CRect outer = pFrame->GetOuterRect();
    CZoneFrameHandleTool innerTool(pFrame.get(), kEdgeLeft, inner.TopLeft());
    const struct {
        CPoint point, expected;
    } innerCases[] = {{{outer.left - 7, outer.top - 9}, outer.TopLeft()},
                      {{outer.right + 7, outer.bottom + 9}, outer.BottomRight()},
                      {{inner.left + 2, inner.top + 3}, {inner.left + 2, inner.top + 3}}};
    for (const auto& c : innerCases) {
        innerTool.Track(c.point);
        EXPECT_EQ(innerTool.m_ptCurrent, c.expected) << c.point.x << "," << c.point.y;
    }
}

// The zone frame command: its dialog first, a frame added only on OK, on the border layer whatever
// layer is current, and once there the command edits that same frame.
TEST_F(SheetViewTest, TheZoneFrameCommandAddsTheFrameItsDialogSetsAndThenEditsIt) {
    OpenSheet();
    auto answer = [](const char* lpszColumns, const char* lpszRows, UINT nButton) {
        WhenIdle([=] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, CFrameOptionsDlg::kColumnCount, lpszColumns);
            ::SetDlgItemTextA(hDialog, CFrameOptionsDlg::kRowCount, lpszRows);
            ::PostMessageA(hDialog, WM_COMMAND, nButton, 0);
        });
    };
    auto frames = [this] {
        const int nLayer = m_doc->SetDrawingLayer(kLayerSecond);
        const INT_PTR n = m_doc->GetTypeList(kTypeZoneFrame).GetCount();
        m_doc->SetDrawingLayer(nLayer);
        return n;
    };
    answer("3", "2", IDCANCEL);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_ZONE_FRAME, 0);
    EXPECT_EQ(m_doc->GetPageFrameShape(), nullptr) << "Cancel adds no frame";

    answer("3", "2", IDOK);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_ZONE_FRAME, 0);
    auto* pFrame = dynamic_cast<CZoneFrame*>(m_doc->GetPageFrameShape());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_nColumns, 3);
    EXPECT_EQ(pFrame->m_nRows, 2);
    const CSize paper = m_doc->GetPaperSize();
    EXPECT_EQ(pFrame->GetOuterRect(), CRect(0, 0, paper.cx, paper.cy)) << "the frame fits the paper";
    EXPECT_EQ(m_doc->GetActiveLayer(), kLayerMain);
    EXPECT_EQ(frames(), 1);
    Pump();
    Screenshot(m_frame->m_hWnd, "sheet-view-zone-frame.png");

    m_doc->SetModifiedFlag(FALSE);
    answer("4", "5", IDOK);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_ZONE_FRAME, 0);
    EXPECT_EQ(m_doc->GetPageFrameShape(), pFrame);
    EXPECT_EQ(pFrame->m_nColumns, 4);
    EXPECT_EQ(pFrame->m_nRows, 5);
    EXPECT_EQ(frames(), 1) << "one frame a sheet";
    EXPECT_TRUE(m_doc->IsModified()) << "the edited frame is a change to save";
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// Edit > Find over parts and over net names: the shapes of the elements of that class whose names
// match are selected, and nothing else.
TEST_F(SheetViewTest, FindingPartsOrNetNamesSelectsTheMatchingElementsOfThatClassOnly) {
    m_shape.bExtras = true;
    OpenSheet();
    struct Case {
        int nClass;
        const char* lpszText;
        CDrawingPage::EList list;
        std::set<CString> names;
    } const cases[] = {
        {0, "rp*", CDrawingPage::kInstances, {"RP1"}},
        {2, "*", CDrawingPage::kKind38List, {"PAIR", "clk"}},
    };
    for (const Case& c : cases) {
        CSheetView::s_strFindText = c.lpszText;
        CSheetView::s_nFindMatchCase = 0;
        CSheetView::s_nFindClass = c.nClass;
        WhenIdle([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
        m_view->SendMessage(WM_COMMAND, ID_EDIT_FIND_LINE, 0);
        Pump();
        std::set<CString> found;
        int nShapes = 0;
        const CShortPtrArray& elements = Page().GetList(c.list);
        for (int i = 0; i < elements.GetSize(); ++i) {
            auto* pElement = static_cast<CModelObject*>(elements.GetAt(i));
            CDrawObj* pShape = m_doc->FindElementShape(pElement);
            CStatus status;
            if (pShape && m_doc->GetSelectionSet().FindEntry(pShape)) {
                found.insert(pElement->GetName(status));
                ++nShapes;
            }
        }
        EXPECT_EQ(found, c.names) << c.lpszText;
        EXPECT_EQ(m_doc->GetSelectionCount(), nShapes) << c.lpszText << ": nothing of another class";
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A find that matches nothing leaves nothing selected on screen either: the handles of the old
// selection are wiped before the box says so, and the status bar counts no selected object.
TEST_F(SheetViewTest, AFindThatMatchesNothingWipesTheHandlesOfTheOldSelection) {
    OpenSheet();
    CDrawObj* pWire = m_doc->FindElementShape(Design().m_wires.front());
    ASSERT_NE(pWire, nullptr);
    auto pixels = [&] { return PixelsAround(pWire); };
    const std::vector<COLORREF> plain = pixels();
    m_doc->Select(pWire, 2, TRUE, TRUE, TRUE);
    ASSERT_NE(pixels(), plain) << "the handles show";
    auto* pMain = dynamic_cast<CMainFrameBase*>(MainFrame());
    ASSERT_TRUE(pMain && pMain->GetStatusBar().m_hWnd);
    CString objects, counts;
    objects.Format("%d", m_doc->CountObjects());
    AfxFormatString2(counts, 6301, "0", objects);
    ASSERT_STRNE(pMain->GetStatusBar().GetPaneText(1), counts);
    CSheetView::s_strFindText = "no such name";
    CSheetView::s_nFindMatchCase = 0;
    CSheetView::s_nFindClass = 0;
    WdScriptMessageBoxAnswers({IDOK});
    WhenIdle([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    m_view->SendMessage(WM_COMMAND, ID_SHEET_FIND, 0);
    Pump();
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u) << "the box says nothing was found";
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(pixels(), plain);
    EXPECT_STREQ(pMain->GetStatusBar().GetPaneText(1), counts);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// The Border Layer command is checked while the border layer is the one edited.
TEST_F(SheetViewTest, TheBorderLayerCommandIsCheckedWhileTheBorderLayerIsEdited) {
    OpenSheet();
    for (const int nLayer : {kLayerSecond, kLayerMain}) {
        m_doc->SetActiveLayer(nLayer);
        EXPECT_EQ(StateOf(m_view, ID_SHEET_SECOND_LAYER).bChecked, nLayer == kLayerSecond) << nLayer;
    }
}

// Refresh draws the sheet again from its design: a shape the design does not hold goes, the
// highlight ends, and the sheet keeps whether it has changes to save.
TEST_F(SheetViewTest, RefreshRebuildsTheSheetFromItsDesignAndKeepsItsModifiedState) {
    m_shape.bGraphics = true; // a block to highlight
    OpenSheet();
    for (const BOOL bModified : {TRUE, FALSE}) {
        SCOPED_TRACE(bModified);
        const int nShapes = m_doc->CountObjects();
        ASSERT_GT(nShapes, 0);
        ASSERT_TRUE(m_doc->AddObject(new CDrawLine(CPoint(100, 100), CPoint(200, 100), 0, 0, PS_SOLID), FALSE,
                                     FALSE, FALSE));
        auto* pBlock = dynamic_cast<CPlacedShape*>(m_doc->FindElementShape(Design().m_pBlock));
        ASSERT_NE(pBlock, nullptr);
        m_doc->SetHighlight(pBlock);
        m_doc->SetModifiedFlag(bModified);
        m_view->SendMessage(WM_COMMAND, ID_SHEET_REFRESH, 0);
        EXPECT_EQ(m_doc->CountObjects(), nShapes);
        EXPECT_FALSE(m_doc->HasHighlight());
        EXPECT_EQ(m_doc->IsModified(), bModified);
    }
}

// The object command acts on one selected object only: a part alone opens its dialog, two parts
// together open none (the command is off for them).
TEST_F(SheetViewTest, TheObjectCommandOpensTheDialogOfASingleSelectedPartOnly) {
    OpenSheet();
    const CShortPtrArray& instances = Page().GetList(CDrawingPage::kInstances);
    ASSERT_GE(instances.GetSize(), 2);
    for (const int nSelected : {1, 2}) {
        SCOPED_TRACE(nSelected);
        m_doc->DeselectAll(FALSE, FALSE, FALSE);
        for (int i = 0; i < nSelected; ++i) {
            CDrawObj* pShape = m_doc->FindElementShape(static_cast<CModelObject*>(instances.GetAt(i)));
            ASSERT_NE(pShape, nullptr);
            m_doc->Select(pShape, 2, FALSE, FALSE, FALSE);
        }
        ASSERT_EQ(m_doc->GetSelectionCount(), nSelected);
        const HWND hBefore = ::GetActiveWindow();
        bool bDialog = false;
        WhenIdle([&] {
            const HWND hShown = ::GetActiveWindow();
            bDialog = hShown != hBefore;
            if (bDialog)
                ::PostMessageA(hShown, WM_COMMAND, IDCANCEL, 0);
        });
        m_view->SendMessage(WM_COMMAND, ID_SHEET_OBJECT_COMMAND, 0);
        Pump();
        ResetIdleWork();
        EXPECT_EQ(bDialog, nSelected == 1);
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// Open Selected opens the selected object only while it is the one selected.
TEST_F(SheetViewTest, OpenSelectedOpensASingleSelectedObjectOnly) {
    class COpenable : public CDrawLine {
    public:
        explicit COpenable(int x) : CDrawLine(CPoint(x, 100), CPoint(x + 100, 100), 0, 0, PS_SOLID) {}
        BOOL CanOpen() const override { return TRUE; }
        void Open(CObject*) override { ++m_nOpened; }
        int m_nOpened = 0;
    };
    OpenSheet();
    auto* pFirst = new COpenable(100);
    auto* pSecond = new COpenable(300);
    for (CDrawObj* pObj : {static_cast<CDrawObj*>(pFirst), static_cast<CDrawObj*>(pSecond)})
        ASSERT_TRUE(m_doc->AddObject(pObj, FALSE, FALSE, FALSE));
    m_doc->DeselectAll(FALSE, FALSE, FALSE);
    m_doc->Select(pFirst, 2, FALSE, FALSE, FALSE);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_OPEN_SELECTED, 0);
    EXPECT_EQ(pFirst->m_nOpened, 1);
    m_doc->Select(pSecond, 2, FALSE, FALSE, FALSE);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_OPEN_SELECTED, 0);
    EXPECT_EQ(pFirst->m_nOpened + pSecond->m_nOpened, 1) << "two selected objects open neither";
}

// Rotate while a tool is at work turns the tool, not the selection: the selection and its
// properties window go first.
TEST_F(SheetViewTest, RotateWhileAToolIsAtWorkDropsTheSelectionAndItsPropertiesWindow) {
    OpenSheet();
    const HWND hEditor = OpenFirstPartsProperties();
    ASSERT_NE(hEditor, nullptr);
    struct CTurnCountingTool : CEditTool {
        void Rotate() override { ++m_nTurns; }
        int m_nTurns = 0;
    };
    auto* pTool = new CTurnCountingTool;
    m_doc->SetActiveTool(pTool);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_ROTATE, 0);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_FALSE(::IsWindow(hEditor));
    EXPECT_EQ(pTool->m_nTurns, 1);
    m_doc->DropActiveTool();
}

// Rotate and the three mirrors on one selected part, each through the view's command: each
// places the part its own way, and can be undone and repeated.
TEST_F(SheetViewTest, EachTurnAndMirrorCommandPlacesTheSelectedPartItsOwnWay) {
    OpenSheet();
    struct Case {
        UINT nID;
        int nOrientation;
        int nMirrored;
    } const cases[] = {
        {ID_SHEET_ROTATE, 1, 0},
        {ID_SHEET_MIRROR_H, 0, 1},
        {ID_SHEET_MIRROR_V, 2, 1},
        {ID_SHEET_MIRROR_HV, 2, 0},
    };
    ASSERT_GE(Design().m_parts.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.nID);
        CKind13Element* pPart = Design().m_parts[i];
        CDrawObj* pShape = m_doc->FindElementShape(pPart);
        ASSERT_NE(pShape, nullptr);
        ASSERT_EQ(pPart->GetOrientation(), 0);
        ASSERT_EQ(pPart->IsMirrored(), 0);
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        m_doc->Select(pShape, 2, FALSE, FALSE, TRUE);
        m_view->SendMessage(WM_COMMAND, c.nID, 0);
        Pump();
        EXPECT_EQ(pPart->GetOrientation(), c.nOrientation);
        EXPECT_EQ(pPart->IsMirrored(), c.nMirrored);
        EXPECT_TRUE(StateOf(m_doc.get(), ID_EDIT_UNDO).bEnabled);
        ASSERT_NE(m_doc->GetLastCommand(), nullptr);
        EXPECT_TRUE(m_doc->GetLastCommand()->m_bRepeatable);
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

class SheetPrinting : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        m_printFolder = m_folder + "/printed";
        std::filesystem::create_directories(m_printFolder);
        WdSetPrintFolder(m_printFolder.c_str());
        m_home = m_folder + "/home";
        std::filesystem::create_directories(m_home);
        m_home = std::filesystem::canonical(m_home).string();
        const char* home = std::getenv("HOME");
        m_savedHome = home ? std::optional<std::string>(home) : std::nullopt;
        ::setenv("HOME", m_home.c_str(), 1);
    }
    void TearDown() override {
        if (m_savedHome)
            ::setenv("HOME", m_savedHome->c_str(), 1);
        else
            ::unsetenv("HOME");
        WdSetPrintFolder("");
        SheetViewTest::TearDown();
    }
    // Where the middle of the wire's first segment lands on the first page, in printer pixels.
    POINT WireMiddleOnPaper(const CPolylineElement* pWire) {
        const POINT a = pWire->GetPoint(0), b = pWire->GetPoint(1);
        // The view's own scale prints: three dots a unit at 300 dpi and 100 %, from the printer's
        // unprintable margin on.
        const DeviceDescription* pPrinter = WdFindDevice(WdPrinterNames().front().c_str());
        const double perUnit = pPrinter->dpiX / 100.0 * m_view->GetPrintScale() / 100.0;
        return POINT{pPrinter->offsetX + static_cast<int>((a.x + b.x) / 2 * perUnit),
                     pPrinter->offsetY + static_cast<int>((a.y + b.y) / 2 * perUnit)};
    }
    static std::string ItemText(int nID) {
        char text[512] = "";
        ::GetDlgItemTextA(::GetActiveWindow(), nID, text, sizeof text);
        return text;
    }
    // The print dialog's OK with its print-to-file box ticked.
    static void ConfirmPrintToFile() {
        ::CheckDlgButton(::GetActiveWindow(), chx1, BST_CHECKED);
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }
    std::string m_printFolder;
    std::string m_home;
    std::optional<std::string> m_savedHome;
};

TEST_F(SheetPrinting, WithoutTheDialogTheSheetPrintsAtItsOwnScaleOnOnePageThatShowsItsWire) {
    OpenSheet();
    CPrintSettings* pSettings = m_app->GetPrintSettings();
    ASSERT_NE(pSettings, nullptr);
    pSettings->SetInt(CPrintSettings::kScaleMode, 0); // the dialog's choice, which direct printing ignores
    m_view->PrintSheet(FALSE);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    const auto files = PdfFiles(m_printFolder);
    ASSERT_EQ(files.size(), 1u);
    const std::string info = RunCommand("pdfinfo '" + files[0] + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << "the default printer's paper: " << info;
    // Without the dialog the view's own scale prints (100 %). The raster at the printer's
    // resolution: the first wire's middle is drawn.
    const POINT middle = WireMiddleOnPaper(Design().m_wires[0]);
    const std::string raster = m_printFolder + "/page";
    const CGreyImage image = RasterizePage(files[0], 1, 300, raster);
    ASSERT_GT(image.width, 0);
    EXPECT_TRUE(image.HasDarkAround(middle.x, middle.y, 6))
        << "at " << middle.x << ", " << middle.y << " (scale " << m_view->GetPrintScale() << ")";
}

TEST_F(SheetPrinting, ASelectedWirePrintsInItsOwnColourWithNoSelectionMarks) {
    OpenSheet();
    CPolylineElement* pWire = Design().m_wires[0];
    auto* pShape = dynamic_cast<CDrawLinkObj*>(m_doc->FindElementShape(pWire));
    ASSERT_NE(pShape, nullptr);
    // Selected as a click selects it: the wire and each of its segments.
    m_doc->Select(pShape, 2, FALSE, FALSE, FALSE);
    ASSERT_NE(pShape->GetSegment(0)->m_nSelect, 0);
    m_view->PrintSheet(FALSE);
    const auto files = PdfFiles(m_printFolder);
    ASSERT_EQ(files.size(), 1u);
    const CColourImage image = RasterizePageInColour(files[0], 1, 300, m_printFolder + "/page");
    ASSERT_GT(image.width, 0);
    CGdiCache* pCache = m_app->GetGdiCache();
    const COLORREF own = pCache->GetColor(pShape->GetSegment(0)->m_nColor);
    const COLORREF selection = pCache->GetColor(kColorSelection);
    ASSERT_NE(own, selection);
    const POINT middle = WireMiddleOnPaper(pWire);
    EXPECT_TRUE(image.HasAround(middle.x, middle.y, 6, own)) << "the wire in its colour";
    EXPECT_EQ(image.Count(selection), 0u) << "no selection colour and no handles anywhere on the page";
    EXPECT_NE(pShape->GetSegment(0)->m_nSelect, 0) << "the screen's selection stays";
}

TEST_F(SheetPrinting, PrintToFileAsksForThePdfInTheHomeFolderAndCancelPrintsNothing) {
    OpenSheet();
    const std::string title = m_doc->GetTitle().GetString();
    std::string name, folder, caption;
    Steps({
        ConfirmPrintToFile,
        [&] {
            name = ItemText(edt1);
            folder = ItemText(stc1);
            char text[64] = "";
            ::GetWindowTextA(::GetActiveWindow(), text, sizeof text);
            caption = text;
            // A print dialog that refused its OK is still up instead: it is cancelled.
            if (caption != "Print to File") {
                ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
                return;
            }
            ::SetDlgItemTextA(::GetActiveWindow(), edt1, "chosen");
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        },
    });
    m_view->PrintSheet(TRUE);
    EXPECT_EQ(name, title + ".pdf");
    EXPECT_EQ(folder, m_home);
    EXPECT_EQ(caption, "Print to File");
    EXPECT_TRUE(PdfFiles(m_printFolder).empty()) << "nothing goes to the printer's folder";
    const auto files = PdfFiles(m_home);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], m_home + "/chosen.pdf") << "the default extension completes the name";
    const std::string info = RunCommand("pdfinfo '" + files[0] + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;

    // Cancel in the file dialog: no job at all, and the program goes on as before.
    Steps({ConfirmPrintToFile, [] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); }});
    m_view->PrintSheet(TRUE);
    EXPECT_TRUE(PdfFiles(m_printFolder).empty());
    EXPECT_EQ(PdfFiles(m_home).size(), 1u);
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowEnabled());
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// The Print commands ask first with the print dialog, whose Cancel prints nothing; Print Direct
// prints at once.
TEST_F(SheetPrinting, ThePrintCommandsAskWithTheDialogAndPrintDirectPrintsAtOnce) {
    OpenSheet();
    for (const UINT nID : {static_cast<UINT>(ID_FILE_PRINT), ID_SHEET_PRINT}) {
        SCOPED_TRACE(nID);
        bool bAsked = false;
        WhenIdle([&] {
            // The print dialog, with its print-to-file box.
            bAsked = ::GetDlgItem(::GetActiveWindow(), chx1) != nullptr;
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        });
        m_view->SendMessage(WM_COMMAND, nID, 0);
        ResetIdleWork();
        EXPECT_TRUE(bAsked);
        EXPECT_TRUE(PdfFiles(m_printFolder).empty());
    }
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    EXPECT_EQ(PdfFiles(m_printFolder).size(), 1u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(SheetPrinting, PrintToFileSuggestsTheSheetsTitleWithoutTheDesignFilesExtension) {
    const std::string design = m_folder + "/board.wdp";
    std::ofstream(design) << "";
    Design().Document().SetPathName(design.c_str());
    OpenSheet();
    ASSERT_EQ(m_doc->GetTitle().Left(12), CString("board.wdp - ")) << "the title names the file";
    std::string name;
    Steps({ConfirmPrintToFile, [&] {
               name = ItemText(edt1);
               ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
           }});
    m_view->PrintSheet(TRUE);
    EXPECT_EQ(name, "board - " + std::string(m_doc->GetTitle().Mid(12)) + ".pdf");
}

TEST_F(SheetPrinting, ALargerScaleTilesTheSheetOverAsManyPagesAsItCovers) {
    OpenSheet();
    m_view->SetPrintScale(2000);
    m_view->PrintSheet(FALSE);
    const auto files = PdfFiles(m_printFolder);
    ASSERT_EQ(files.size(), 1u);
    CDC dc;
    ASSERT_TRUE(m_app->CreatePrinterDC(dc));
    const CSize tiles = m_view->PrintTiles(&dc);
    ASSERT_GT(tiles.cx * tiles.cy, 1);
    const std::string info = RunCommand("pdfinfo '" + files[0] + "'");
    char expected[64];
    std::snprintf(expected, sizeof expected, "Pages:           %d\n", int(tiles.cx * tiles.cy));
    EXPECT_NE(info.find(expected), std::string::npos) << "not one page past the last: " << info;
}

// The job goes on after each page before the last and ends with the last.
TEST_F(SheetPrinting, TheLastPageEndsTheJob) {
    OpenSheet();
    m_view->SetPrintScale(2000);
    CDC dc;
    ASSERT_TRUE(m_app->CreatePrinterDC(dc));
    CPrintInfo info;
    m_view->OnBeginPrinting(&dc, &info);
    const UINT nLast = info.GetMaxPage();
    ASSERT_GT(nLast, 1u);
    for (const UINT nPage : {nLast - 1, nLast}) {
        info.m_nCurPage = nPage;
        info.m_bContinuePrinting = TRUE;
        m_view->OnPrint(&dc, &info);
        EXPECT_EQ(info.m_bContinuePrinting != FALSE, nPage < nLast) << "page " << nPage;
    }
    m_view->OnEndPrinting(&dc, &info);
}

TEST_F(SheetPrinting, AJobThatCannotStartSaysSoAndGivesTheMainWindowBack) {
    OpenSheet();
    WdSetPrintFolder("/nonexistent/wiredraw-print");
    WdScriptMessageBoxAnswers({IDOK});
    m_view->PrintSheet(FALSE);
    const auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    CString text;
    text.LoadString(AFX_IDP_FAILED_TO_START_PRINT);
    EXPECT_NE(boxes[0].text.find(text.GetString()), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowEnabled());
}

// The sheet's background colour is the screen's only: the paper stays white where nothing is drawn.
TEST_F(SheetPrinting, TheSheetsBackgroundColourShowsOnScreenButNotOnPaper) {
    CGdiCache* pCache = m_app->GetGdiCache();
    const COLORREF saved = pCache->GetPaletteValue(kColorSheetBackground);
    const COLORREF tint = RGB(200, 230, 255);
    pCache->SetPaletteValue(kColorSheetBackground, tint);
    pCache->ReloadPalette();
    ASSERT_EQ(pCache->GetColor(kColorSheetBackground), tint);
    OpenSheet();
    EXPECT_EQ(PixelAt(ClientOf(CPoint(3, 3))), tint) << "inside the drawing area, off every part";
    m_view->PrintSheet(FALSE);
    const auto files = PdfFiles(m_printFolder);
    ASSERT_EQ(files.size(), 1u);
    const CColourImage image = RasterizePageInColour(files[0], 1, 100, m_printFolder + "/page");
    ASSERT_GT(image.width, 0);
    EXPECT_EQ(image.Count(tint), 0u);
    pCache->SetPaletteValue(kColorSheetBackground, saved);
    pCache->ReloadPalette();
}

// Cancel in the status window while the pages print stops the job: what it printed is dropped.
TEST_F(SheetPrinting, CancelWhileThePagesPrintDropsTheJob) {
    OpenSheet();
    m_view->SetPrintScale(2000);
    std::string status;
    BOOL bMainEnabled = TRUE;
    WhenIdle([&] {
        status = ItemText(201);
        bMainEnabled = m_app->m_pMainWnd->IsWindowEnabled();
        ::SendMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    // Due by the first page's end, when the job looks for input to the status window.
    Display().AdvanceClock(50);
    m_view->PrintSheet(FALSE);
    EXPECT_EQ(status, m_doc->GetTitle().GetString()) << "the status window showed the job";
    EXPECT_FALSE(bMainEnabled) << "the main window takes no input while the pages print";
    EXPECT_TRUE(PdfFiles(m_printFolder).empty());
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowEnabled());
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(SheetPrinting, ThePreviewShowsTheFirstPage) {
    OpenSheet();
    m_view->OnPreview();
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    auto* pPreview = dynamic_cast<CPreviewView*>(pFrame->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_GE(pPreview->GetPreviewInfo()->GetMaxPage(), 1u);
    pPreview->UpdateWindow();
    Screenshot(pFrame->m_hWnd, "sheet-preview.png");
    pPreview->OnPreviewClose();
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// A net name symbol dragged away carries the point of the wire attached to it; the wire's other
// points stay. So does a port symbol.
TEST_F(SheetViewTest, MovingANetSymbolCarriesTheWirePointAttachedToIt) {
    m_shape.bExtras = true;
    struct Moved {
        CNetElement* pNet;
        CPolylineElement* pWire;
        CPoint at;
    };
    std::vector<Moved> moved;
    for (CDrawingPage::EList nList : {CDrawingPage::kKind38List, CDrawingPage::kKind23List}) {
        SCOPED_TRACE(nList);
        const CShortPtrArray& nets = Page().GetList(nList);
        ASSERT_GT(nets.GetSize(), 0);
        auto* pNet = dynamic_cast<CNetElement*>(static_cast<CModelObject*>(nets.GetAt(0)));
        ASSERT_NE(pNet, nullptr);
        const CPoint at(pNet->GetAttachPoint());
        const POINT points[] = {at, {at.x, at.y + 100}};
        CStatus status;
        ASSERT_NE(Page().AddWireFromPoints(status, points, 2, 40), nullptr);
        moved.push_back({pNet, nullptr, at});
    }
    wd_connect::RebuildPage(&Page(), TRUE);
    OpenSheet();
    for (Moved& m : moved) {
        m.pWire = m.pNet->GetLink();
        ASSERT_NE(m.pWire, nullptr) << "a wire is attached to the symbol";
        auto wirePoints = [&m] {
            std::vector<CPoint> all;
            for (int i = 0; i < m.pWire->GetPointCount(); ++i)
                all.emplace_back(m.pWire->GetPoint(i));
            return all;
        };
        std::vector<CPoint> expected = wirePoints();
        const auto end = std::find(expected.begin(), expected.end(), m.at);
        ASSERT_NE(end, expected.end()) << "the wire passes the symbol";
        *end = m.at + CPoint(30, 20);
        CDrawObj* pShape = m_doc->FindElementShape(m.pNet);
        ASSERT_NE(pShape, nullptr);
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        m_doc->Select(pShape, 2, FALSE, FALSE, TRUE);
        CDesignMoveTool tool(&m_doc->GetSelectionSet(), m.at, 10);
        tool.m_bTracking = TRUE;
        tool.Track(m.at + CPoint(30, 20));
        EXPECT_TRUE(tool.CreateResult(m_doc.get()));
        EXPECT_EQ(wirePoints(), expected);
    }
}

// Place > From Library drops the selection before the circuit follows the mouse: the handles of
// what was selected go from the screen at once.
TEST_F(SheetViewTest, PlacingFromTheLibraryWipesTheHandlesOfTheOldSelection) {
    const std::string library = TempPath("parts.wdd");
    {
        CModelEngine engine;
        ASSERT_FALSE(wd_gen::WriteLibraryFile(engine, library.c_str()).IsFailure());
    }
    g_libraryPaths.RemoveAll();
    g_libraryPaths.AddTail(library.c_str());
    g_chosenLibraries.RemoveAll();
    OpenSheet();
    const CShortPtrArray& parts = Page().GetList(CDrawingPage::kInstances);
    ASSERT_GT(parts.GetSize(), 0);
    CDrawObj* pShape = m_doc->FindElementShape(static_cast<CModelObject*>(parts.GetAt(0)));
    ASSERT_NE(pShape, nullptr);
    m_doc->Select(pShape, 2, TRUE, FALSE, TRUE);
    auto pixels = [&] { return PixelsAround(pShape); };
    const std::vector<COLORREF> selected = pixels();
    WhenIdle([] {
        HWND hDialog = ::GetActiveWindow();
        HWND hRows = ::GetDlgItem(hDialog, CLibraryBrowserDlg::kItemList);
        const LRESULT nRow = ::SendMessageA(hRows, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>("PULLUP"));
        ::SendMessageA(hRows, LB_SETCURSEL, static_cast<WPARAM>(nRow), 0);
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(CLibraryBrowserDlg::kItemList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hRows));
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    });
    m_view->SendMessage(WM_COMMAND, ID_SHEET_PLACE_LIBRARY, 0);
    ASSERT_NE(m_doc->GetActiveTool(), nullptr) << "the circuit follows the mouse";
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    const std::vector<COLORREF> shown = pixels();
    EXPECT_NE(shown, selected);
    m_view->Invalidate(TRUE);
    EXPECT_EQ(shown, pixels()) << "what shows is the drawing without the handles";
    m_doc->DropActiveTool();
    g_libraryPaths.RemoveAll();
}

// A new bus is named by the user: a name without a member range is refused with a question over
// the sheet, Yes offers the name dialog again, and the next name is the bus's.
TEST_F(SheetViewTest, ANewBusRefusesANameWithoutARangeAndTakesTheNextOne) {
    OpenSheet();
    const int nLists = Page().GetList(CDrawingPage::kPolylines).GetSize();
    CBusTool tool(CPoint(9000, 7000), m_view);
    tool.PressWhileTracking(CPoint(9400, 7000));
    std::vector<std::string> offered;
    auto answer = [&offered](const char* name) {
        return [&offered, name] {
            HWND hDialog = ::GetActiveWindow();
            char text[64] = "";
            ::GetDlgItemTextA(hDialog, CFontStyleDlg::kTextControl, text, sizeof text);
            offered.emplace_back(text);
            ::SetDlgItemTextA(hDialog, CFontStyleDlg::kTextControl, name);
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        };
    };
    Steps({answer("DATA"), answer("D[0:3]")});
    WdScriptMessageBoxAnswers({IDYES});
    EXPECT_EQ(tool.CreateResult(1), nullptr);
    EXPECT_EQ(offered, (std::vector<std::string>{"BUS[0:7]", "BUS[0:7]"}));
    const auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, m_view->GetSafeHwnd()) << "the question is the sheet's";
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    const CShortPtrArray& lists = Page().GetList(CDrawingPage::kPolylines);
    ASSERT_EQ(lists.GetSize(), nLists + 1);
    auto* pBus = static_cast<CPolylineElement*>(static_cast<CModelObject*>(lists.GetAt(nLists)));
    EXPECT_EQ(pBus->GetLabels().GetSize(), 1) << "the refused name left no label";
    wd_connect::RebuildPage(&Page(), TRUE);
    CStatus status;
    EXPECT_EQ(pBus->GetConnectionName(status), CString("D[0:3]"));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A name refused for another reason than a missing range (the label could not be made) ends the
// naming: no question, no second dialog.
TEST_F(SheetViewTest, ABusNameRefusedForAnotherReasonEndsTheNamingWithoutAQuestion) {
    class CNoLabels : public CConnectivity {
    public:
        CModelObject* NewLabel(const CString&, CPolylineElement*, int32_t, int32_t, const LOGFONT*, int,
                               int) override {
            return nullptr;
        }
    } noLabels;
    OpenSheet();
    const int nLists = Page().GetList(CDrawingPage::kPolylines).GetSize();
    CBusTool tool(CPoint(9000, 7000), m_view);
    tool.PressWhileTracking(CPoint(9400, 7000));
    int nOffered = 0;
    Steps({[&nOffered] {
        ++nOffered;
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextA(hDialog, CFontStyleDlg::kTextControl, "D[0:3]");
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    }});
    CPageConnectivity::Install(&noLabels);
    EXPECT_EQ(tool.CreateResult(1), nullptr);
    CPageConnectivity::Install(nullptr);
    EXPECT_EQ(nOffered, 1);
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    const CShortPtrArray& lists = Page().GetList(CDrawingPage::kPolylines);
    ASSERT_EQ(lists.GetSize(), nLists + 1);
    auto* pBus = static_cast<CPolylineElement*>(static_cast<CModelObject*>(lists.GetAt(nLists)));
    EXPECT_EQ(pBus->GetLabels().GetSize(), 0);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// The font chosen in a new bus's name dialog is its label's; without a choice the label keeps the
// document's label font, and the dialog says so.
TEST_F(SheetViewTest, ANewBusLabelTakesTheFontChosenInItsNameDialog) {
    OpenSheet();
    CModelDocument* pModel = m_doc->GetModelDocument();
    const LOGFONT* pLabelFont = pModel->GetFont(pModel->GetFontSlot(12));
    ASSERT_NE(pLabelFont, nullptr);
    for (const bool bChoose : {false, true}) {
        SCOPED_TRACE(bChoose);
        const int nLists = Page().GetList(CDrawingPage::kPolylines).GetSize();
        CBusTool tool(CPoint(9000, 7000), m_view);
        tool.PressWhileTracking(CPoint(9400, 7000));
        std::vector<std::function<void()>> steps;
        if (bChoose) {
            steps.push_back([] {
                HWND hDialog = ::GetActiveWindow();
                ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(CFontStyleDlg::kFontButton, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, CFontStyleDlg::kFontButton)));
            });
            steps.push_back([] {
                HWND hChooser = ::GetActiveWindow();
                ::SetDlgItemTextA(hChooser, cmb3, "24");
                ::PostMessageA(hChooser, WM_COMMAND, IDOK, 0);
            });
        }
        std::string described;
        steps.push_back([&described] {
            HWND hDialog = ::GetActiveWindow();
            char text[256] = "";
            ::GetDlgItemTextA(hDialog, CFontStyleDlg::kFontDescription, text, sizeof text);
            described = text;
            ::SetDlgItemTextA(hDialog, CFontStyleDlg::kTextControl, "A[0:1]");
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        });
        Steps(steps);
        EXPECT_EQ(tool.CreateResult(1), nullptr);
        const CShortPtrArray& lists = Page().GetList(CDrawingPage::kPolylines);
        ASSERT_EQ(lists.GetSize(), nLists + 1);
        auto* pBus = static_cast<CPolylineElement*>(static_cast<CModelObject*>(lists.GetAt(nLists)));
        ASSERT_EQ(pBus->GetLabels().GetSize(), 1);
        CStatus status;
        const LOGFONT* pFont =
            static_cast<CLabel*>(static_cast<CModelObject*>(pBus->GetLabels().GetAt(0)))->GetFont(status);
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(pFont->lfHeight, bChoose ? -32 : pLabelFont->lfHeight); // 24 points at 96 dpi
        CString note;
        ASSERT_TRUE(note.LoadString(CFontStyleDlg::kDefaultFontNote));
        EXPECT_EQ(described.find(static_cast<const char*>(note)) != std::string::npos, !bChoose)
            << "the dialog says the label keeps the document's font until one is chosen: " << described;
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A sheet without drawing resources yet names a new bus all the same; the name dialog keeps its
// own colour.
TEST_F(SheetViewTest, ABusOnASheetWithoutItsDrawingResourcesIsNamedAllTheSame) {
    OpenSheet();
    m_doc->SetGdiCache(nullptr);
    const int nLists = Page().GetList(CDrawingPage::kPolylines).GetSize();
    CBusTool tool(CPoint(9000, 7000), m_view);
    tool.PressWhileTracking(CPoint(9400, 7000));
    Steps({[] {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextA(hDialog, CFontStyleDlg::kTextControl, "A[0:1]");
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(tool.CreateResult(1), nullptr);
    m_doc->SetGdiCache(m_app->GetGdiCache());
    const CShortPtrArray& lists = Page().GetList(CDrawingPage::kPolylines);
    ASSERT_EQ(lists.GetSize(), nLists + 1);
    auto* pBus = static_cast<CPolylineElement*>(static_cast<CModelObject*>(lists.GetAt(nLists)));
    wd_connect::RebuildPage(&Page(), TRUE);
    CStatus status;
    EXPECT_EQ(pBus->GetConnectionName(status), CString("A[0:1]"));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

} // namespace
} // namespace wd::test
