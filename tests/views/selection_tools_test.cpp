// The selection pointer's tools on a real drawing document: the handle constraints of each figure
// with Shift, the arc's other end and HandleDistance, the selection drag turning clicks into
// drags (and refusing what may not move), the drag detection on the headless clock, and every
// tool's feedback drawn twice leaving the pixels.
#include "app/design_app.h"
#include "documents/drawing/drawing_doc.h"
#include "graphics/objects/bitmap.h"
#include "graphics/objects/line.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/view.h"
#include "tests/app/frame_fixture.h"
#include "tests/graphics/graphics_fixture.h"
#include "views/tools/design_move_tools.h"
#include "views/tools/selection_tools.h"

#include <memory>
#include <utility>

namespace wd::test {
namespace {

class CBareView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// An object that refuses to move or to be copied.
class CFixedLine : public CDrawLine {
public:
    using CDrawLine::CDrawLine;
    BOOL CanMove() const override { return FALSE; }
    BOOL CanDuplicate() const override { return FALSE; }
};

class SelectionTools : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        RegisterDrawObjClasses();
        m_pCache = std::make_unique<CDesignGdiCache>(15);
        m_pCache->m_nColorMode = 1;
        m_host.m_pCache = m_pCache.get();
        m_pOldHost = SetGraphicsHost(&m_host);
    }
    void TearDown() override {
        m_frame.reset();
        m_doc.DeleteAllObjects();
        SetGraphicsHost(m_pOldHost);
        m_pCache.reset();
        FrameTest::TearDown();
    }
    // Adds the object to the document and selects it.
    template <class T>
    T* AddSelected(T* pObj) {
        m_doc.AddObject(pObj, FALSE, FALSE, FALSE);
        m_doc.Select(pObj, 2, FALSE, FALSE, TRUE);
        return pObj;
    }
    CView* MakeView() {
        m_frame = std::make_unique<CFrameWnd>();
        EXPECT_TRUE(
            m_frame->Create(nullptr, "Tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        auto* pView = new CBareView; // deletes itself with its window
        EXPECT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 300, 200), m_frame.get(),
                                  AFX_IDW_PANE_FIRST));
        return pView;
    }
    POINT Screen(CView* pView, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(pView->GetSafeHwnd(), &p);
        return p;
    }

    TempConfigHome m_config;
    std::unique_ptr<CDesignGdiCache> m_pCache;
    TestHost m_host;
    CGraphicsHost* m_pOldHost = nullptr;
    CDrawingDoc m_doc;
    std::unique_ptr<CFrameWnd> m_frame;
};

// Each figure's handle drag takes grid points, and Shift constrains it.
TEST_F(SelectionTools, ShiftConstrainsEachFiguresHandle) {
    auto* pRect = new CDrawRectObj(CPoint(0, 0), CPoint(40, 20), 40, 0, 0, BS_NULL, 0);
    auto* pLine = new CDrawLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0);
    auto* pPoly = new CDrawPolyline(CPoint(0, 0), 40, 0, 0);
    pPoly->AddPoint(CPoint(40, 0));
    auto* pBitmap = new CDrawBitmap(CPoint(0, 0), CPoint(19, 9), new CBitmap);
    pBitmap->m_pBitmap->CreateCompatibleBitmap(nullptr, 20, 10);
    const std::unique_ptr<CDrawObj> owned[] = {
        std::unique_ptr<CDrawObj>(pRect), std::unique_ptr<CDrawObj>(pLine), std::unique_ptr<CDrawObj>(pPoly),
        std::unique_ptr<CDrawObj>(pBitmap)};
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CEditToolI>()> make;
        CPoint to;
        CPoint expected;
    };
    // The reference of the bottom-right corner is the top-left (0, 0); of the line's end handle
    // its start (0, 0).
    const Case cases[] = {
        {"rect square",
         [&] { return std::make_unique<CEditToolJ>(pRect, kHandleBottomRight, CPoint(40, 20)); },
         {50, 30},
         {30, 30}},
        {"rect quadrant",
         [&] { return std::make_unique<CEditToolJ>(pRect, kHandleBottomRight, CPoint(40, 20)); },
         {-20, 50},
         {-20, 20}},
        {"line steep",
         [&] { return std::make_unique<CLineHandleTool>(pLine, kHandleEnd, CPoint(40, 0)); },
         {10, 21},
         {0, 21}},
        {"line flat",
         [&] { return std::make_unique<CLineHandleTool>(pLine, kHandleEnd, CPoint(40, 0)); },
         {-41, 20},
         {-41, 0}},
        {"line diagonal",
         [&] { return std::make_unique<CLineHandleTool>(pLine, kHandleEnd, CPoint(40, 0)); },
         {30, -21},
         {21, -21}},
        {"line slope 1:2",
         [&] { return std::make_unique<CLineHandleTool>(pLine, kHandleEnd, CPoint(40, 0)); },
         {10, 20},
         {0, 20}},
        {"bitmap aspect",
         [&] { return std::make_unique<CBitmapHandleTool>(pBitmap, kHandleBottomRight, CPoint(19, 9)); },
         {60, 10},
         {20, 10}},
        {"bitmap flipped",
         [&] { return std::make_unique<CBitmapHandleTool>(pBitmap, kHandleBottomRight, CPoint(19, 9)); },
         {-40, 40},
         {-40, 20}},
        {"bitmap on an axis keeps the point",
         [&] { return std::make_unique<CBitmapHandleTool>(pBitmap, kHandleBottomRight, CPoint(19, 9)); },
         {30, 0},
         {30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEditToolI> pTool = c.make();
        EXPECT_TRUE(pTool->m_bSnap) << "a handle drag takes grid points";
        pTool->m_nMode = kToolModeClick;
        pTool->SetConstrained(TRUE);
        EXPECT_EQ(pTool->m_nMode, kToolModeHandleConstrained);
        pTool->Track(c.to);
        EXPECT_EQ(pTool->m_ptCurrent, c.expected);
        pTool->SetConstrained(FALSE);
        EXPECT_EQ(pTool->m_nMode, kToolModeHandle);
        pTool->Track(c.to);
        EXPECT_EQ(pTool->m_ptCurrent, c.to);
        // Shift pressed again in the middle of the drag constrains it again.
        pTool->SetConstrained(TRUE);
        EXPECT_EQ(pTool->m_nMode, kToolModeHandleConstrained);
        pTool->Track(c.to);
        EXPECT_EQ(pTool->m_ptCurrent, c.expected);
    }
}

TEST_F(SelectionTools, AnArcEndStaysOnItsCircleAndTheOtherEndFollowsTheRadius) {
    CDrawArc arc(CPoint(0, 0), 50, CPoint(50, 0), CPoint(0, -50), 40, 0, 0);
    CArcHandleTool tool(&arc, kHandleStart, CPoint(50, 0), 10);
    tool.m_nMode = kToolModeHandleConstrained;
    tool.Track(CPoint(0, 120));
    EXPECT_EQ(tool.m_ptCurrent, CPoint(0, 50));
    tool.Track(CPoint(0, 0)); // the centre: no division
    EXPECT_EQ(tool.m_ptCurrent, CPoint(0, 0));
    tool.m_nMode = kToolModeHandle;
    tool.Track(CPoint(71, 29)); // 1 off the grid point (70, 30)
    EXPECT_EQ(tool.m_ptCurrent, CPoint(70, 30));
    // Dragging the start from (50, 0) out to (100, 0) doubles the radius: the end moves by (0, -50).
    const CPoint* pDelta = tool.CreateResult(CPoint(50, 0));
    ASSERT_NE(pDelta, nullptr);
    EXPECT_EQ(*pDelta, CPoint(0, -50));
    EXPECT_EQ(HandleDistance(&arc, kHandleStart, CPoint(50, 0)), CPoint(0, -50));
    EXPECT_EQ(HandleDistance(&arc, kHandleEnd, CPoint(0, 25)), CPoint(-25, 0));
    // The result is a value: a second call does not change the first answer.
    const CPoint first = HandleDistance(&arc, kHandleStart, CPoint(50, 0));
    const CPoint second = HandleDistance(&arc, kHandleEnd, CPoint(0, 25));
    EXPECT_NE(first, second);
    EXPECT_EQ(first, CPoint(0, -50));
    // An arc of zero width divides by 1.
    CDrawArc flat(CRect(5, 5, 5, 5), CPoint(5, 5), CPoint(5, 5), 40, 0, 0);
    EXPECT_EQ(HandleDistance(&flat, kHandleStart, CPoint(3, 4)), CPoint(0, 0));
    EXPECT_EQ(HandleDistance(&arc, 3, CPoint(3, 4)), CPoint(0, 0));
}

TEST_F(SelectionTools, AHandleToolTurnsAClickIntoAHandleDragOnceItMoves) {
    auto* pLine = AddSelected(new CDrawLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0));
    for (int nMode : {kToolModeClick, kToolModeClickCtrl}) {
        CLineHandleTool tool(pLine, kHandleEnd, CPoint(40, 0));
        tool.m_nMode = nMode;
        EXPECT_TRUE(tool.HasResult()); // the click selection
        tool.Hover(CPoint(40, 0), nullptr);
        EXPECT_FALSE(tool.IsTracking());
        tool.Hover(CPoint(45, 3), nullptr);
        EXPECT_TRUE(tool.IsTracking());
        EXPECT_EQ(tool.m_nMode, nMode == kToolModeClick ? kToolModeHandle : kToolModeHandleConstrained);
        EXPECT_EQ(tool.GetHandle(), kHandleEnd);
        tool.m_nState = kToolStateCancelled;
        EXPECT_FALSE(tool.HasResult());
    }
    // Told whether Shift is down, a click (Ctrl or not) becomes a handle drag of that kind.
    for (int nMode : {kToolModeClick, kToolModeClickCtrl}) {
        CLineHandleTool tool(pLine, kHandleEnd, CPoint(40, 0));
        tool.m_nMode = nMode;
        tool.SetConstrained(FALSE);
        EXPECT_EQ(tool.m_nMode, kToolModeHandle) << nMode;
    }
}

// A selection press that never moved has a result only as a click: a move or a copy of nothing
// is none.
TEST_F(SelectionTools, ASelectionPressThatNeverMovedIsAClickOrNothing) {
    AddSelected(new CDrawLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0));
    struct Case {
        int nMode;
        bool bResult;
    };
    for (const Case& c : {Case{kToolModeClick, true}, Case{kToolModeClickCtrl, true},
                          Case{kToolModeMoveSelection, false}, Case{kToolModeCopySelection, false}}) {
        CEditToolH tool(&m_doc.GetSelectionSet(), CPoint(20, 0), CPoint(20, 0), 10);
        tool.m_nMode = c.nMode;
        EXPECT_EQ(tool.HasResult() != FALSE, c.bResult) << c.nMode;
    }
}

TEST_F(SelectionTools, TheSelectionDragSnapsOnlyForGridAlignedObjects) {
    AddSelected(new CDrawLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0));
    CEditToolH exact(&m_doc.GetSelectionSet(), CPoint(13, 17), CPoint(10, 20), 10);
    EXPECT_EQ(exact.m_ptAnchor, CPoint(13, 17));
    EXPECT_FALSE(exact.m_bSnap);
    EXPECT_FALSE(exact.IsTracking());
}

// The selection drag leaves the move and the copy of its result to the document.
TEST_F(SelectionTools, TheDocumentMovesAndCopiesTheSelectionTheDragReleases) {
    CDrawLine* pLine = AddSelected(new CDrawLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0));
    m_doc.SetActiveTool(new CEditToolH(&m_doc.GetSelectionSet(), CPoint(20, 0), CPoint(20, 0), 10));
    m_doc.MoveSelectionBy(CPoint(10, 5));
    EXPECT_EQ(pLine->m_rect.TopLeft(), CPoint(10, 5));
    m_doc.DuplicateSelectionBy(CPoint(0, 20));
    EXPECT_EQ(m_doc.CountObjects(), 2);
    m_doc.DropActiveTool();
}

TEST_F(SelectionTools, ADetectedDragTurnsClicksIntoMovesAndCopiesUnlessTheObjectRefuses) {
    CView* pView = MakeView();
    struct Case {
        bool bFixed;
        int nMode;
        int nExpectedMode;
        int nExpectedState;
    };
    const Case cases[] = {
        {false, kToolModeClick, kToolModeMoveSelection, 0},
        {false, kToolModeClickCtrl, kToolModeCopySelection, 0},
        {true, kToolModeClick, kToolModeMoveSelection, kToolStateCancelled},
        {true, kToolModeClickCtrl, kToolModeClickCtrl, kToolStateCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bFixed << " " << c.nMode);
        m_doc.DeselectAll(FALSE, FALSE, TRUE);
        m_doc.DeleteAllObjects();
        if (c.bFixed)
            AddSelected(new CFixedLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0));
        else
            AddSelected(new CDrawLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0));
        MoveTo(pView->GetSafeHwnd(), 50, 50);
        CEditToolH tool(&m_doc.GetSelectionSet(), CPoint(50, 50), CPoint(50, 50), 10);
        tool.m_nMode = c.nMode;
        // A move out of the drag square around the pointer.
        ::PostMessageA(pView->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(70, 50));
        const uint32_t start = Display().TimeMs();
        tool.Hover(CPoint(70, 50), pView);
        EXPECT_LT(Display().TimeMs() - start, static_cast<uint32_t>(g_dragDelay)); // not by the delay
        EXPECT_TRUE(tool.IsTracking());
        EXPECT_EQ(tool.m_nMode, c.nExpectedMode);
        EXPECT_EQ(tool.m_nState, c.nExpectedState);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

// A pin dragged inside a symbol is moved; only a Ctrl drag copies it. In another body a Ctrl drag
// moves it too, and a drag that began as a copy stays one.
TEST_F(SelectionTools, APinDragInASymbolCopiesOnlyWithCtrl) {
    CView* pView = MakeView();
    CSymbolEntryShape symbol;
    CBoxGroupShape body;
    struct Case {
        CBoxGroupShape* pOwner;
        int nMode, nExpectedMode;
    };
    for (const Case& c : {Case{&symbol, kToolModeClick, kToolModeMoveSelection},
                          Case{&symbol, kToolModeClickCtrl, kToolModeCopySelection},
                          Case{&body, kToolModeClickCtrl, kToolModeMoveSelection},
                          Case{&body, kToolModeCopySelection, kToolModeCopySelection}}) {
        SCOPED_TRACE(c.nMode);
        MoveTo(pView->GetSafeHwnd(), 50, 50);
        CPinMoveTool tool(&m_doc.GetSelectionSet(), {}, CPoint(50, 50), CPoint(50, 50), c.pOwner);
        tool.m_nMode = c.nMode;
        ::PostMessageA(pView->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(70, 50));
        tool.Hover(CPoint(70, 50), pView);
        EXPECT_TRUE(tool.IsTracking());
        EXPECT_EQ(tool.m_nMode, c.nExpectedMode);
    }
}

// A drag starts when the pointer leaves the square around the press or the delay passed.
TEST_F(SelectionTools, DragDetectionStartsAfterTheDelayAndStopsAtReleaseOrEscape) {
    CView* pView = MakeView();
    AddSelected(new CDrawLine(CPoint(0, 0), CPoint(40, 0), 40, 0, 0));
    const HWND hwnd = pView->GetSafeHwnd();
    MoveTo(hwnd, 50, 50);
    {
        // Held still: the drag starts once the delay passed on the display's clock.
        CEditToolH tool(&m_doc.GetSelectionSet(), CPoint(50, 50), CPoint(50, 50), 10);
        tool.m_nMode = kToolModeClick;
        Display().MoveMouse(Screen(pView, 51, 52)); // inside the square
        const uint32_t start = Display().TimeMs();
        EXPECT_TRUE(tool.DetectDrag(pView));
        EXPECT_GE(Display().TimeMs() - start, static_cast<uint32_t>(g_dragDelay));
        EXPECT_EQ(tool.m_nState, 0);
    }
    {
        // A key other than Escape (Shift held to constrain the drag) leaves the wait going.
        CEditToolH tool(&m_doc.GetSelectionSet(), CPoint(50, 50), CPoint(50, 50), 10);
        tool.m_nMode = kToolModeClick;
        ::PostMessageA(hwnd, WM_KEYDOWN, VK_SHIFT, 0);
        EXPECT_TRUE(tool.DetectDrag(pView));
        EXPECT_EQ(tool.m_nState, 0);
    }
    {
        CEditToolH tool(&m_doc.GetSelectionSet(), CPoint(50, 50), CPoint(50, 50), 10);
        tool.m_nMode = kToolModeClick;
        Display().ReleaseButton(Screen(pView, 50, 50), display::MouseButton::Left);
        tool.Hover(CPoint(50, 50), pView);
        EXPECT_FALSE(tool.IsTracking());
        EXPECT_EQ(tool.m_nState, kToolStateCancelled);
        EXPECT_EQ(tool.m_nMode, kToolModeClick);
        EXPECT_TRUE(tool.HasResult()); // the plain click is still applied
    }
    {
        CEditToolH tool(&m_doc.GetSelectionSet(), CPoint(50, 50), CPoint(50, 50), 10);
        ::SetFocus(hwnd);
        Display().Key(VK_ESCAPE, true);
        EXPECT_FALSE(tool.DetectDrag(pView));
        EXPECT_EQ(tool.m_nState, kToolStateCancelled);
        Display().Key(VK_ESCAPE, false);
    }
    {
        // The wheel moves no pointer (its point is on the screen, far from the window's corner
        // here): the release after a turn is still a click.
        m_frame->SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        MoveTo(hwnd, 50, 50);
        CEditToolH tool(&m_doc.GetSelectionSet(), CPoint(50, 50), CPoint(50, 50), 10);
        const POINT screen = Screen(pView, 50, 50);
        ::PostMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, 120), MAKELPARAM(screen.x, screen.y));
        ::PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
        EXPECT_FALSE(tool.DetectDrag(pView));
        EXPECT_EQ(tool.m_nState, kToolStateCancelled);
    }
    {
        // A notice posted meanwhile is served and the wait goes on; a quit ends it, and stays
        // queued for the program's own loop.
        MoveTo(hwnd, 50, 50);
        for (const bool bQuit : {false, true}) {
            SCOPED_TRACE(bQuit);
            CEditToolH tool(&m_doc.GetSelectionSet(), CPoint(50, 50), CPoint(50, 50), 10);
            tool.m_nMode = kToolModeClick;
            if (bQuit)
                ::PostQuitMessage(3);
            else
                ::PostMessageA(hwnd, WM_NULL, 0, 0);
            EXPECT_EQ(tool.DetectDrag(pView), !bQuit);
            EXPECT_EQ(tool.m_nState, bQuit ? kToolStateCancelled : 0);
            MSG msg{};
            EXPECT_EQ(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, bQuit);
            EXPECT_EQ(msg.wParam, bQuit ? 3u : 0u);
        }
    }
}

TEST_F(SelectionTools, EveryToolsFeedbackDrawnTwiceLeavesThePixels) {
    MemoryCanvas canvas(240, 180);
    canvas.m_dc.PatBlt(30, 0, 40, 180, BLACKNESS);
    const std::vector<COLORREF> before = canvas.Pixels();
    auto* pRect = AddSelected(new CDrawRectObj(CPoint(10, 10), CPoint(60, 40), 40, 0, 0, BS_SOLID, 0));
    auto* pLine = AddSelected(new CDrawLine(CPoint(10, 60), CPoint(90, 80), 40, 1, 0));
    CDrawArc arc(CPoint(100, 100), 30, CPoint(130, 100), CPoint(100, 70), 40, 0, 0);

    std::vector<std::unique_ptr<CEditToolA>> tools;
    tools.push_back(std::make_unique<CEditToolG>(CPoint(5, 5), 0, 0));
    for (int nThreshold : {10, 0}) {
        auto p = std::make_unique<CEditToolH>(&m_doc.GetSelectionSet(), CPoint(20, 20), CPoint(20, 20),
                                              nThreshold);
        p->m_bTracking = TRUE;
        tools.push_back(std::move(p));
    }
    tools.push_back(std::make_unique<CEditToolJ>(pRect, kHandleBottomRight, CPoint(60, 40)));
    tools.push_back(std::make_unique<CLineHandleTool>(pLine, kHandleEnd, CPoint(90, 80)));
    tools.push_back(std::make_unique<CArcHandleTool>(&arc, kHandleStart, CPoint(130, 100), 1));
    for (auto& pTool : tools) {
        SCOPED_TRACE(pTool->GetRuntimeClass()->m_lpszClassName);
        pTool->m_bTracking = TRUE;
        pTool->Track(CPoint(70, 55));
        pTool->DrawFeedback(&canvas.m_dc, m_pCache.get(), 100, nullptr);
        EXPECT_NE(canvas.Pixels(), before);
        pTool->DrawFeedback(&canvas.m_dc, m_pCache.get(), 100, nullptr);
        EXPECT_EQ(canvas.Pixels(), before);
    }
}

TEST_F(SelectionTools, TheDropToolBasePlacesInModeElevenAndOwnsItsData) {
    CDropToolBase tool(new COleDataObject, CPoint(7, 8), nullptr);
    EXPECT_EQ(tool.m_nMode, kToolModePlace);
    EXPECT_TRUE(tool.IsTracking());
    EXPECT_TRUE(tool.m_bSnap);
    EXPECT_EQ(tool.m_ptAnchor, CPoint(7, 8));
    EXPECT_FALSE(tool.AcceptData(tool.m_pDataObject.get()));
}

} // namespace
} // namespace wd::test
