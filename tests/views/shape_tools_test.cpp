// The shape-creating tools: a click at one point creates nothing, Shift constrains, the created
// figures, the arc's second press and projection, the polyline's closing, the text's layout and
// rotation, and every tool's feedback drawn twice leaving the pixels as they were.
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/objects/bitmap.h"
#include "graphics/objects/line.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/text/draw_text.h"
#include "platform/win/user/input.h"
#include "tests/graphics/graphics_fixture.h"
#include "views/tools/shape_tools.h"

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace {

class ShapeTools : public GraphicsTest {
protected:
    static LOGFONT Font() {
        LOGFONT font{};
        font.lfHeight = -12;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        return font;
    }
    // A 6 x 4 bitmap with a red square.
    static CBitmap* SmallBitmap() {
        auto* pBitmap = new CBitmap;
        pBitmap->CreateCompatibleBitmap(nullptr, 6, 4);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(pBitmap);
        dc.PatBlt(0, 0, 6, 4, WHITENESS);
        dc.FillSolidRect(1, 1, 3, 2, RGB(255, 0, 0));
        dc.SelectObject(pOld);
        return pBitmap;
    }
    // Drags a tool from its press point to the point, then releases; answers the release's answer.
    static BOOL Drag(CEditTool& tool, CPoint to) {
        tool.Track(to);
        return tool.Release(to);
    }
};

TEST_F(ShapeTools, AClickAtOnePointCreatesNothingAndCancelsTheDrag) {
    const CPoint p(20, 30);
    CLineTool line(kTypeLine, p, 40, 0, 0, nullptr);
    CRectTool rect(kTypeRect, p, 40, 0, 0, BS_NULL, 128, nullptr);
    CRectTool ellipse(kTypeEllipse, p, 40, 0, 0, BS_NULL, 128, nullptr);
    CArcTool arc(kTypeArc, p, 40, 0, 0, 10, nullptr);
    for (CShapeTool* pTool : std::initializer_list<CShapeTool*>{&line, &rect, &ellipse, &arc}) {
        SCOPED_TRACE(pTool->GetRuntimeClass()->m_lpszClassName);
        EXPECT_TRUE(pTool->Release(p));
        EXPECT_EQ(pTool->m_nState, kToolStateCancelled);
        EXPECT_FALSE(pTool->HasResult());
        EXPECT_EQ(pTool->GetMovedFlags(), 0);
        EXPECT_EQ(pTool->CreateResult(0), nullptr);
    }
    // A polyline of one vertex: a double click on the press point.
    CPolylineTool poly(kTypePolyline, p, 40, 0, 0, BS_NULL, 128, nullptr);
    EXPECT_TRUE(poly.DoubleClick(p));
    EXPECT_EQ(poly.CreateResult(0), nullptr);
    // Dragged back to its start, a moved line still creates nothing.
    CLineTool back(kTypeLine, p, 40, 0, 0, nullptr);
    back.Track(CPoint(50, 50));
    EXPECT_TRUE(Drag(back, p));
    EXPECT_EQ(back.m_nState, 0);
    EXPECT_EQ(back.CreateResult(0), nullptr);
}

TEST_F(ShapeTools, ShiftConstrainsLinesToAnAxisAndRectanglesToSquares) {
    struct Case {
        int nTool;
        CPoint to;
        CPoint expected;
    };
    const CPoint a(100, 100);
    const Case cases[] = {
        {kTypeLine, {130, 110}, {130, 100}}, // flatter: horizontal
        {kTypeLine, {110, 130}, {100, 130}}, // steeper: vertical
        {kTypeLine, {120, 80}, {100, 80}},   // a tie goes vertical
        {kTypeRect, {130, 110}, {110, 110}}, // the smaller distance, in the drag's quadrant
        {kTypeRect, {70, 120}, {80, 120}},   {kTypeRect, {90, 40}, {90, 90}},
        {kTypeRect, {100, 150}, {100, 150}}, // no side: the point stays
        {kTypeEllipse, {60, 70}, {70, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nTool << " to " << c.to.x << "," << c.to.y);
        std::unique_ptr<CShapeTool> pTool;
        if (c.nTool == kTypeLine)
            pTool = std::make_unique<CLineTool>(c.nTool, a, 40, 0, 0, nullptr);
        else
            pTool = std::make_unique<CRectTool>(c.nTool, a, 40, 0, 0, BS_NULL, 128, nullptr);
        pTool->SetConstrained(TRUE);
        EXPECT_EQ(pTool->m_nMode, kToolModeCreateConstrained);
        pTool->Track(c.to);
        EXPECT_EQ(pTool->m_ptCurrent, c.expected);
        pTool->SetConstrained(FALSE);
        EXPECT_EQ(pTool->m_nMode, kToolModeCreateObject);
        pTool->Track(c.to);
        EXPECT_EQ(pTool->m_ptCurrent, c.to);
    }
    // A polyline constrains relative to its last vertex.
    CPolylineTool poly(kTypePolyline, a, 40, 0, 0, BS_NULL, 128, nullptr);
    poly.PressWhileTracking(CPoint(150, 120));
    poly.SetConstrained(TRUE);
    poly.Track(CPoint(160, 170));
    EXPECT_EQ(poly.m_ptCurrent, CPoint(150, 170));
}

TEST_F(ShapeTools, DraggedFiguresAreCreatedWithTheToolsStyle) {
    const CPoint a(10, 20), b(60, 45);
    CRectTool ellipse(2147, a, 9, 2, 1, BS_SOLID, 3, nullptr);
    Drag(ellipse, b);
    std::unique_ptr<CDrawObj> pObj(ellipse.CreateResult(0));
    auto* pEllipse = dynamic_cast<CDrawEllipse*>(pObj.get());
    ASSERT_NE(pEllipse, nullptr);
    EXPECT_EQ(pEllipse->m_rect, CRect(10, 20, 60, 45));
    EXPECT_EQ(pEllipse->m_nColor, 9);
    EXPECT_EQ(pEllipse->m_nWidth, 2);
    EXPECT_EQ(pEllipse->m_nBrushStyle, BS_SOLID);
    EXPECT_EQ(pEllipse->m_nHatch, 3);

    CRectTool rect(2148, a, 9, 0, 0, BS_SOLID, 3, nullptr);
    Drag(rect, b);
    std::unique_ptr<CDrawObj> pRect(rect.CreateResult(0));
    EXPECT_NE(dynamic_cast<CDrawRectObj*>(pRect.get()), nullptr);

    CShapeTool band(2140, a, 40, nullptr, TRUE); // a tool id without a figure: a plain band
    EXPECT_TRUE(Drag(band, b));
    EXPECT_EQ(band.CreateResult(0), nullptr);

    CLineTool line(kTypeLine, a, 7, 1, 2, nullptr);
    Drag(line, b);
    std::unique_ptr<CDrawObj> pLine(line.CreateResult(0));
    auto* pDrawLine = dynamic_cast<CDrawLine*>(pLine.get());
    ASSERT_NE(pDrawLine, nullptr);
    EXPECT_EQ(pDrawLine->m_ptStart, a);
    EXPECT_EQ(pDrawLine->m_ptEnd, b);

    CFilledAreaTool fill(kTypeFilledArea, a, 12, 5, nullptr);
    Drag(fill, b);
    std::unique_ptr<CDrawObj> pFill(fill.CreateResult(0));
    auto* pArea = dynamic_cast<CDrawFilledArea*>(pFill.get());
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(pArea->m_rect.TopLeft(), b);
    EXPECT_EQ(pArea->m_nBoundaryColor, 12);
    EXPECT_EQ(pArea->m_nBrushStyle, 5);
    EXPECT_EQ(pArea->m_nHatch, 4);
}

TEST_F(ShapeTools, TheArcTakesItsRadiusAtTheSecondPressAndStaysOnItsCircle) {
    const CPoint center(100, 100);
    CArcTool arc(kTypeArc, center, 40, 0, 0, 10, nullptr);
    arc.Track(CPoint(130, 140));
    EXPECT_FALSE(arc.Release(CPoint(130, 140)));  // moved: the first release goes on
    EXPECT_FALSE(arc.PressWhileTracking(center)); // on the centre: no radius
    EXPECT_EQ(arc.m_nRadius, 0);
    EXPECT_FALSE(arc.PressWhileTracking(CPoint(150, 100)));
    EXPECT_EQ(arc.m_nRadius, 50);
    EXPECT_EQ(arc.m_ptAnchor, CPoint(150, 100));
    EXPECT_FALSE(arc.PressWhileTracking(CPoint(100, 20))); // a later press keeps radius and start
    EXPECT_EQ(arc.m_nRadius, 50);
    EXPECT_EQ(arc.m_ptAnchor, CPoint(150, 100));
    arc.Track(CPoint(100, 20)); // projected onto the circle
    EXPECT_EQ(arc.m_ptCurrent, CPoint(100, 50));
    arc.Track(center); // the centre itself: no division, the point stays
    EXPECT_EQ(arc.m_ptCurrent, center);
    arc.Track(CPoint(101, 149)); // (101, 149) is 1 off the grid point (100, 150)
    EXPECT_EQ(arc.m_ptCurrent, CPoint(100, 150));
    EXPECT_FALSE(arc.Release(CPoint(150, 100))); // back on the start: goes on
    EXPECT_EQ(arc.CreateResult(0), nullptr);
    EXPECT_TRUE(arc.Release(CPoint(100, 150)));
    std::unique_ptr<CDrawObj> pObj(arc.CreateResult(0));
    auto* pArc = dynamic_cast<CDrawArc*>(pObj.get());
    ASSERT_NE(pArc, nullptr);
    EXPECT_EQ(pArc->m_rectCircle, CRect(50, 50, 150, 150));
    EXPECT_EQ(pArc->m_ptStart, CPoint(150, 100));
    EXPECT_EQ(pArc->m_ptEnd, CPoint(100, 150));
}

TEST_F(ShapeTools, SnapOffByOneUsesTheNearestMultipleAlsoForNegatives) {
    EXPECT_EQ(SnapOffByOne(CPoint(-9, -11), 10), CPoint(-10, -10));
    EXPECT_EQ(SnapOffByOne(CPoint(-8, 21), 10), CPoint(-8, 20));
    EXPECT_EQ(SnapOffByOne(CPoint(1, 4), 0), CPoint(1, 4)); // a step of 0 counts as 1
}

TEST_F(ShapeTools, APolylineClosedOnItsFirstVertexBecomesAPolygonWithoutTheDuplicate) {
    CPolylineTool poly(kTypePolyline, CPoint(0, 0), 40, 0, 0, BS_NULL, 128, nullptr);
    EXPECT_FALSE(poly.Release(CPoint(5, 5)));
    EXPECT_FALSE(poly.PressWhileTracking(CPoint(0, 0))); // the first vertex again: no figure ends
    EXPECT_FALSE(poly.PressWhileTracking(CPoint(40, 0)));
    EXPECT_FALSE(poly.PressWhileTracking(CPoint(40, 0))); // the last vertex again: nothing
    EXPECT_FALSE(poly.PressWhileTracking(CPoint(40, 30)));
    EXPECT_TRUE(poly.PressWhileTracking(CPoint(0, 0)));
    EXPECT_EQ(poly.m_vertices.size(), 4u);
    std::unique_ptr<CDrawObj> pObj(poly.CreateResult(0));
    auto* pPolygon = dynamic_cast<CDrawPolygon*>(pObj.get());
    ASSERT_NE(pPolygon, nullptr);
    EXPECT_EQ(pPolygon->GetPointCount(), 3);
    // Closed after one other vertex it is a polygon of those two; closed on itself, nothing.
    poly.m_vertices = {CPoint(0, 0), CPoint(40, 0), CPoint(0, 0)};
    std::unique_ptr<CDrawObj> pTwo(poly.CreateResult(0));
    auto* pTwoPoints = dynamic_cast<CDrawPolygon*>(pTwo.get());
    ASSERT_NE(pTwoPoints, nullptr);
    EXPECT_EQ(pTwoPoints->GetPointCount(), 2);
    poly.m_vertices = {CPoint(0, 0), CPoint(0, 0)};
    EXPECT_EQ(poly.CreateResult(0), nullptr);
}

TEST_F(ShapeTools, AnOpenPolylineIsAPolygonOnlyWithABrush) {
    for (int nBrush : {BS_NULL, BS_SOLID}) {
        CPolylineTool poly(2146, CPoint(0, 0), 40, 0, 0, nBrush, 0, nullptr);
        poly.PressWhileTracking(CPoint(40, 0));
        EXPECT_TRUE(poly.DoubleClick(CPoint(40, 30)));
        std::unique_ptr<CDrawObj> pObj(poly.CreateResult(0));
        auto* pLine = dynamic_cast<CDrawPolyline*>(pObj.get());
        ASSERT_NE(pLine, nullptr);
        const BOOL bPolygon = dynamic_cast<CDrawPolygon*>(pObj.get()) != nullptr;
        EXPECT_EQ(bPolygon, nBrush != BS_NULL);
        EXPECT_EQ(pLine->GetPointCount(), nBrush != BS_NULL ? 4 : 3);
    }
    // Two vertices already make a polyline; one makes nothing.
    CPolylineTool two(kTypePolyline, CPoint(0, 0), 40, 0, 0, BS_NULL, 0, nullptr);
    two.m_vertices = {CPoint(0, 0), CPoint(40, 0)};
    std::unique_ptr<CDrawObj> pTwo(two.CreateResult(0));
    auto* pSegment = dynamic_cast<CDrawPolyline*>(pTwo.get());
    ASSERT_NE(pSegment, nullptr);
    EXPECT_EQ(pSegment->GetPointCount(), 2);
    two.m_vertices = {CPoint(0, 0)};
    EXPECT_EQ(two.CreateResult(0), nullptr);
}

TEST_F(ShapeTools, AWideTextIsLaidOutWithinFourHundredUnitsAndTurnsByQuarters) {
    CString wide;
    for (int i = 0; i < 30; ++i)
        wide += "word ";
    CTextTool tool(kTypeText, CPoint(0, 0), 40, wide, Font(), nullptr, FALSE);
    EXPECT_LE(tool.m_extent.cx, kTextToolMaxWidth);
    EXPECT_GT(tool.m_extent.cy,
              CTextTool(kTypeText, CPoint(0, 0), 40, "word", Font(), nullptr, FALSE).m_extent.cy);
    for (int i = 1; i <= 4; ++i) {
        tool.Rotate();
        EXPECT_EQ(tool.m_logFont.lfEscapement, (i * 900) % 3600);
    }
    tool.Track(CPoint(30, 40));
    EXPECT_TRUE(tool.Release(CPoint(30, 40)));
    std::unique_ptr<CDrawObj> pObj(tool.CreateResult(0));
    ASSERT_NE(dynamic_cast<CDrawText*>(pObj.get()), nullptr);
    EXPECT_EQ(pObj->m_rect.TopLeft(), CPoint(30, 40));
}

TEST_F(ShapeTools, TheBitmapIsPlacedAtTheCurrentPointInItsOwnSize) {
    CBitmapTool tool(kTypeBitmap, CPoint(5, 5), SmallBitmap(), nullptr);
    EXPECT_TRUE(Drag(tool, CPoint(20, 30)));
    std::unique_ptr<CDrawObj> pObj(tool.CreateResult(0));
    ASSERT_NE(dynamic_cast<CDrawBitmap*>(pObj.get()), nullptr);
    EXPECT_EQ(pObj->m_rect, CRect(20, 30, 25, 33));
}

// Before its radius is fixed the arc's rubber band is the whole circle through the point; with its
// radius it shows the arc from the start to the point, not only the two radii.
TEST_F(ShapeTools, TheArcsRubberBandShowsTheCircleThenTheArcBetweenItsRadii) {
    const CPoint center(100, 100);
    CArcTool arc(kTypeArc, center, 40, 0, 0, 10, nullptr);
    // Whether the band drawn on a fresh canvas inks a pixel within 3 of the point.
    const auto inkedNear = [&](CPoint point) {
        MemoryCanvas canvas(200, 200);
        arc.DrawFeedback(&canvas.m_dc, m_pCache.get(), 100, nullptr);
        bool bInked = false;
        for (int y = point.y - 3; y <= point.y + 3; ++y)
            for (int x = point.x - 3; x <= point.x + 3; ++x)
                bInked |= canvas.m_dc.GetPixel(x, y) != RGB(255, 255, 255);
        return bInked;
    };
    arc.Track(CPoint(150, 100));
    ASSERT_EQ(arc.m_nRadius, 0);
    EXPECT_TRUE(inkedNear(CPoint(50, 100))) << "the side of the circle opposite the point";
    arc.Track(CPoint(130, 140));
    arc.PressWhileTracking(CPoint(150, 100));
    arc.Track(CPoint(100, 50));
    ASSERT_EQ(arc.m_ptCurrent, CPoint(100, 50));
    // Half way along the quarter circle, 50 / sqrt(2) from the centre on each axis.
    EXPECT_TRUE(inkedNear(CPoint(135, 65)));
}

// A tool's preview is drawn at the offset only while the tool follows the mouse.
TEST_F(ShapeTools, APreviewShowsOnlyWhileTheToolFollowsTheMouse) {
    CShapeTool tool(2140, CPoint(20, 20), 40, nullptr, TRUE);
    CDrawLine preview(CPoint(20, 20), CPoint(80, 20), 40, 0, 0);
    MemoryCanvas canvas(200, 100);
    const std::vector<COLORREF> blank = canvas.Pixels();
    const CPoint point(40, 50);
    tool.m_bTracking = TRUE;
    tool.DrawPreview(&preview, &canvas.m_dc, m_pCache.get(), 100, &point);
    EXPECT_NE(canvas.Pixels(), blank);
    canvas.Clear();
    tool.m_bTracking = FALSE;
    tool.DrawPreview(&preview, &canvas.m_dc, m_pCache.get(), 100, &point);
    EXPECT_EQ(canvas.Pixels(), blank);
}

// The tool's own turn and mirror commands reach Rotate and Mirror with their axes.
TEST_F(ShapeTools, TheToolsTurnAndMirrorCommandsReachItsRotateAndMirror) {
    struct CRecordingShapeTool : CShapeTool {
        using CShapeTool::CShapeTool;
        void Rotate() override { m_calls.emplace_back(-1, -1); }
        void Mirror(BOOL bHorizontal, BOOL bVertical) override {
            m_calls.emplace_back(bHorizontal, bVertical);
        }
        std::vector<std::pair<int, int>> m_calls;
    };
    CRecordingShapeTool tool(2140, CPoint(20, 20), 40, nullptr, TRUE);
    for (const UINT nID : {kToolRotateCommand, kToolMirrorHCommand, kToolMirrorVCommand})
        tool.OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(tool.m_calls, (std::vector<std::pair<int, int>>{{-1, -1}, {TRUE, FALSE}, {FALSE, TRUE}}));
}

// The figure tools take grid points from the view while Shift is up; a text only when asked to.
TEST_F(ShapeTools, TheFigureToolsAskForGridPoints) {
    ASSERT_GE(::GetKeyState(VK_SHIFT), 0);
    const CPoint a(20, 15);
    const std::pair<std::unique_ptr<CShapeTool>, BOOL> tools[] = {
        {std::make_unique<CLineTool>(kTypeLine, a, 40, 0, 0, nullptr), TRUE},
        {std::make_unique<CRectTool>(kTypeRect, a, 40, 0, 0, BS_NULL, 128, nullptr), TRUE},
        {std::make_unique<CArcTool>(kTypeArc, a, 40, 0, 0, 10, nullptr), TRUE},
        {std::make_unique<CPolylineTool>(kTypePolyline, a, 40, 0, 0, BS_NULL, 128, nullptr), TRUE},
        {std::make_unique<CBitmapTool>(kTypeBitmap, a, SmallBitmap(), nullptr), TRUE},
        {std::make_unique<CFilledAreaTool>(kTypeFilledArea, a, 12, 0, nullptr), TRUE},
        {std::make_unique<CTextTool>(kTypeText, a, 40, "Text", Font(), nullptr, FALSE), FALSE},
        {std::make_unique<CTextTool>(kTypeText, a, 40, "Text", Font(), nullptr, TRUE), TRUE},
    };
    for (const auto& [pTool, bSnaps] : tools)
        EXPECT_EQ(pTool->SnapsToGrid(), bSnaps) << pTool->GetRuntimeClass()->m_lpszClassName;
}

// A polyline's fixed part, the vertices placed so far, shows from the second vertex on, and only
// while the tool follows the mouse.
TEST_F(ShapeTools, APolylinesFixedPartShowsFromItsSecondVertexOnWhileItFollowsTheMouse) {
    MemoryCanvas canvas(200, 100);
    const std::vector<COLORREF> blank = canvas.Pixels();
    CPolylineTool poly(kTypePolyline, CPoint(20, 20), 40, 0, 0, BS_NULL, 128, nullptr);
    poly.m_bTracking = TRUE;
    poly.DrawExtra(&canvas.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(canvas.Pixels(), blank) << "one vertex";
    poly.PressWhileTracking(CPoint(120, 20));
    poly.DrawExtra(&canvas.m_dc, m_pCache.get(), 100);
    EXPECT_NE(canvas.Pixels(), blank) << "two vertices";
    canvas.Clear();
    poly.m_bTracking = FALSE;
    poly.DrawExtra(&canvas.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(canvas.Pixels(), blank) << "no longer following the mouse";
}

// A sheet drawn in one colour shows the filled area's marker in that colour too, as it shows the
// rubber bands of the other tools.
TEST_F(ShapeTools, TheFilledAreasMarkerFollowsTheSingleColourMode) {
    MemoryCanvas canvas(40, 40);
    CFilledAreaTool fill(kTypeFilledArea, CPoint(20, 20), 12, 0, nullptr);
    const int nOldMode = m_pCache->m_nColorMode;
    m_pCache->m_nColorMode = kColorModeSingle;
    fill.DrawFeedback(&canvas.m_dc, m_pCache.get(), 100, nullptr);
    m_pCache->m_nColorMode = nOldMode;
    EXPECT_NE(m_pCache->FindPen(kColorSingle, 0, 0), nullptr);
    EXPECT_EQ(m_pCache->FindPen(12, 0, 0), nullptr) << "not the tool's own colour";
    EXPECT_NE(m_pCache->FindBrush(kColorSingle, 0, 0), nullptr);
    EXPECT_EQ(m_pCache->FindBrush(12, 0, 0), nullptr) << "nor for its fill";
}

TEST_F(ShapeTools, EveryToolsFeedbackDrawnTwiceLeavesThePixels) {
    MemoryCanvas canvas(220, 170);
    canvas.m_dc.PatBlt(30, 0, 40, 120, BLACKNESS);
    canvas.m_dc.FillSolidRect(90, 20, 30, 60, RGB(0, 128, 255));
    const std::vector<COLORREF> before = canvas.Pixels();
    const CPoint a(20, 15);
    const CPoint b(110, 90);
    std::vector<std::function<std::unique_ptr<CShapeTool>()>> makers = {
        [&] { return std::make_unique<CShapeTool>(2140, a, 40, nullptr, TRUE); },
        [&] { return std::make_unique<CLineTool>(kTypeLine, a, 40, 2, 0, nullptr); },
        [&] { return std::make_unique<CRectTool>(kTypeRect, a, 40, 0, 0, BS_NULL, 128, nullptr); },
        [&] { return std::make_unique<CRectTool>(kTypeEllipse, a, 40, 0, 0, BS_NULL, 128, nullptr); },
        [&] {
            auto p = std::make_unique<CArcTool>(kTypeArc, CPoint(70, 60), 40, 0, 0, 1, nullptr);
            p->PressWhileTracking(CPoint(110, 60));
            return p;
        },
        [&] { return std::make_unique<CArcTool>(kTypeArc, CPoint(70, 60), 40, 0, 0, 1, nullptr); },
        [&] {
            auto p = std::make_unique<CPolylineTool>(kTypePolyline, a, 40, 0, 0, BS_NULL, 128, nullptr);
            p->PressWhileTracking(CPoint(60, 20));
            p->PressWhileTracking(CPoint(60, 70));
            return p;
        },
        [&] { return std::make_unique<CTextTool>(kTypeText, a, 40, "Text", Font(), nullptr, FALSE); },
        [&] { return std::make_unique<CBitmapTool>(kTypeBitmap, a, SmallBitmap(), nullptr); },
        [&] { return std::make_unique<CFilledAreaTool>(kTypeFilledArea, a, 12, 0, nullptr); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<CShapeTool> pTool = make();
        SCOPED_TRACE(pTool->GetRuntimeClass()->m_lpszClassName);
        pTool->Track(b);
        for (int nZoom : {100, 150}) {
            pTool->DrawFeedback(&canvas.m_dc, m_pCache.get(), nZoom, nullptr);
            pTool->DrawExtra(&canvas.m_dc, m_pCache.get(), nZoom);
            EXPECT_NE(canvas.Pixels(), before);
            pTool->DrawFeedback(&canvas.m_dc, m_pCache.get(), nZoom, nullptr);
            pTool->DrawExtra(&canvas.m_dc, m_pCache.get(), nZoom);
            EXPECT_EQ(canvas.Pixels(), before);
        }
    }
}

} // namespace
