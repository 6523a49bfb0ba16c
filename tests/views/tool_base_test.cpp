// The tool base: the moved bit and the result of a cancelled gesture, exclusive-or drawing that
// erases itself and restores the device context, and the command table lookup.
#include "documents/drawing/drawing_doc.h"
#include "platform/afx/core/afx_res.h"
#include "platform/win/user/input.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/views/command_state.h"
#include "views/tools/tool_base.h"
#include "views/tools/tool_classes.h"

namespace {

constexpr ToolCommandEntry kTable[] = {{2129, 2129}, {2137, 1}, {0, 0}, {2140, 2140}};

class CBoxTool : public CEditToolA {
public:
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override {
        CPoint anchor = m_ptAnchor;
        CPoint point = pPoint != nullptr ? *pPoint : m_ptCurrent;
        ScalePointPercent(anchor, nZoom);
        ScalePointPercent(point, nZoom);
        BeginXorDraw(pDC, GetRubberBandPen(pCache, 0, 0), nullptr);
        pDC->Rectangle(anchor.x, anchor.y, point.x, point.y);
        EndXorDraw(pDC);
    }
    const ToolCommandEntry* GetCommandTable() override { return m_pTable; }
    const ToolCommandEntry* m_pTable = kTable;
};

class ToolBase : public GraphicsTest {};

TEST_F(ToolBase, TrackSetsTheMovedBitOnlyAwayFromTheAnchorAndACancelHasNoResult) {
    CBoxTool tool;
    EXPECT_EQ(tool.m_ptAnchor, CPoint(-1, -1));
    tool.Begin(CPoint(10, 20));
    EXPECT_TRUE(tool.IsTracking());
    tool.Track(CPoint(10, 20));
    EXPECT_EQ(tool.GetMovedFlags(), 0);
    EXPECT_TRUE(tool.HasResult());
    EXPECT_TRUE(tool.NeedsRedraw(11, 20));
    EXPECT_FALSE(tool.NeedsRedraw(10, 20));
    tool.Track(CPoint(12, 20));
    tool.Track(CPoint(10, 20));
    EXPECT_EQ(tool.GetMovedFlags(), 1);
    tool.m_nState = kToolStateCancelled;
    EXPECT_FALSE(tool.HasResult());
}

TEST_F(ToolBase, HoverStartsTrackingOnceThePointLeavesTheAnchor) {
    CBoxTool tool;
    tool.SetAnchor(CPoint(5, 5));
    tool.Hover(CPoint(5, 5), nullptr);
    EXPECT_FALSE(tool.IsTracking());
    tool.Hover(CPoint(6, 5), nullptr);
    EXPECT_TRUE(tool.IsTracking());
    EXPECT_EQ(tool.m_ptCurrent, CPoint(6, 5));
}

TEST_F(ToolBase, FeedbackDrawnTwiceRestoresThePixelsAndTheDeviceContext) {
    MemoryCanvas canvas(80, 60);
    canvas.m_dc.PatBlt(20, 0, 30, 60, BLACKNESS);
    const std::vector<COLORREF> before = canvas.Pixels();
    const HGDIOBJ hPen = ::GetCurrentObject(canvas.m_dc.m_hDC, OBJ_PEN);
    const HGDIOBJ hBrush = ::GetCurrentObject(canvas.m_dc.m_hDC, OBJ_BRUSH);
    CBoxTool tool;
    tool.Begin(CPoint(5, 5));
    tool.Track(CPoint(30, 25));
    tool.DrawFeedback(&canvas.m_dc, m_pCache.get(), 200, nullptr);
    EXPECT_NE(canvas.Pixels(), before);
    tool.DrawFeedback(&canvas.m_dc, m_pCache.get(), 200, nullptr);
    EXPECT_EQ(canvas.Pixels(), before);
    EXPECT_EQ(canvas.m_dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(::GetCurrentObject(canvas.m_dc.m_hDC, OBJ_PEN), hPen);
    EXPECT_EQ(::GetCurrentObject(canvas.m_dc.m_hDC, OBJ_BRUSH), hBrush);
    EXPECT_EQ(tool.m_hSavedPen, nullptr);
    EXPECT_EQ(tool.m_hSavedBrush, nullptr);
}

// A sheet drawn in one colour draws the rubber band in that colour too.
TEST_F(ToolBase, TheRubberBandFollowsTheSingleColourMode) {
    m_pCache->m_nColorMode = kColorModeSingle;
    CPen* pPen = CEditToolA::GetRubberBandPen(m_pCache.get(), 0, PS_SOLID);
    ASSERT_NE(pPen, nullptr);
    EXPECT_EQ(pPen, m_pCache->FindPen(kColorSingle, 0, PS_SOLID));
}

TEST_F(ToolBase, TheCommandTableIsSearchedUpToItsEnd) {
    CBoxTool tool;
    EXPECT_TRUE(tool.IsCommandInTable(2129));
    EXPECT_TRUE(tool.IsCommandInTable(2137));
    EXPECT_FALSE(tool.IsCommandInTable(2140)); // behind the end
    EXPECT_FALSE(tool.IsCommandInTable(2130));
    tool.m_pTable = nullptr;
    EXPECT_FALSE(tool.IsCommandInTable(2129));
}

// A tool that says nothing of itself is not tracking, and neither snaps, nor watches for a drag,
// nor puts a result of its own into the document, nor asks for its feedback drawn anew.
TEST_F(ToolBase, AToolOfTheBaseAloneAsksForNothing) {
    class CBareTool : public CEditTool {
    } tool;
    CDrawingDoc doc;
    EXPECT_FALSE(tool.IsTracking());
    EXPECT_FALSE(tool.SnapsToGrid());
    EXPECT_FALSE(tool.DetectDrag(nullptr));
    EXPECT_FALSE(tool.CreateResult(&doc));
    EXPECT_FALSE(tool.EndsAfterCreate(&doc)) << "the document copies the selection itself";
    EXPECT_FALSE(tool.HasResult());
    EXPECT_FALSE(tool.NeedsRedraw(5, 6)) << "it has no feedback to draw anew";
}

// The base tool follows the mouse to each point it is handed; only the release ends the gesture.
TEST_F(ToolBase, TheBaseToolIsFinishedByTheReleaseAlone) {
    class CBareTool : public CEditTool {
    } tool;
    tool.Begin(CPoint(3, 4));
    EXPECT_EQ(tool.m_ptAnchor, CPoint(3, 4));
    EXPECT_FALSE(tool.PressWhileTracking(CPoint(5, 6)));
    EXPECT_EQ(tool.m_ptCurrent, CPoint(5, 6));
    EXPECT_FALSE(tool.DoubleClick(CPoint(7, 8)));
    EXPECT_EQ(tool.m_ptCurrent, CPoint(7, 8));
    EXPECT_TRUE(tool.Release(CPoint(9, 10)));
    EXPECT_EQ(tool.m_ptCurrent, CPoint(9, 10));
}

// A tool set to snap asks for grid points whether or not Shift is down; one that is not asks for
// the exact point while Shift is up.
TEST_F(ToolBase, AToolSetToSnapAsksForGridPointsWithoutShift) {
    ASSERT_GE(::GetKeyState(VK_SHIFT), 0) << "no key is down in the tests";
    CBoxTool tool;
    EXPECT_FALSE(tool.SnapsToGrid());
    tool.m_bSnap = TRUE;
    EXPECT_TRUE(tool.SnapsToGrid());
}

// While a tool is active the clipboard commands and Delete are off.
TEST_F(ToolBase, TheClipboardCommandsAreOffWhileAToolIsActive) {
    CBoxTool tool;
    for (const UINT nID : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_CLEAR}) {
        wd::test::CommandState state;
        state.m_nID = nID;
        state.bEnabled = TRUE;
        EXPECT_TRUE(state.DoUpdate(&tool, FALSE)) << nID << ": the tool answers";
        EXPECT_FALSE(state.bEnabled) << nID;
    }
}

TEST_F(ToolBase, TheToolClassesAreRegisteredByTheStartUpCall) {
    RegisterToolAndCommandClasses();
    RegisterToolAndCommandClasses();
    int nFound = 0;
    for (CRuntimeClass* p = CRuntimeClass::GetFirstClass(); p != nullptr; p = p->m_pNextClass)
        nFound += p == RUNTIME_CLASS(CEditToolA);
    EXPECT_EQ(nFound, 1);
    EXPECT_TRUE(RUNTIME_CLASS(CEditToolA)->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
}

} // namespace
