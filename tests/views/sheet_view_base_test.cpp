// The sheet view base: the context menu offers the properties of a selection only and is headed
// by a tool's title that cannot be chosen, a press at the cursor goes to a tool or a palette
// choice and never to the pointer alone, and in single-colour drawing the grid's dots take the
// single colour as its lines do.
#include "documents/drawing/doc_template_base.h"
#include "foundation/hint.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/rect_mark_shape.h"
#include "resources/view_ids.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/views/command_state.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/page_doc.h"
#include "views/tools/design_move_tools.h"
#include "views/tools/shape_tools.h"
#include "views/tools/tool_base.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

CDrawObj* FirstPartShape(CSheetDoc& doc, CDrawingPage& page) {
    const CShortPtrArray& parts = page.GetList(CDrawingPage::kInstances);
    return parts.GetSize() > 0 ? doc.FindElementShape(static_cast<CModelObject*>(parts.GetAt(0))) : nullptr;
}

// What a tool at work was given; the counts outlive the tool, which goes once it is done.
struct ToolCalls {
    int nPresses = 0;
    int nDoubleClicks = 0;
};

// A tool tracking from (100, 100) that counts its presses and double clicks and takes neither as
// its end.
struct CCountingTool : CEditToolA {
    explicit CCountingTool(ToolCalls& rCalls) : m_rCalls(rCalls) {
        SetAnchor(CPoint(100, 100));
        SetTracking(TRUE);
    }
    BOOL PressWhileTracking(CPoint) override {
        ++m_rCalls.nPresses;
        return FALSE;
    }
    BOOL DoubleClick(CPoint) override {
        ++m_rCalls.nDoubleClicks;
        return FALSE;
    }
    ToolCalls& m_rCalls;
};

// A box whose command table offers Copy.
struct CCopyableBox : CDrawRectObj {
    using CDrawRectObj::CDrawRectObj;
    const DrawObjCommand* GetCommandTable() const override {
        static const DrawObjCommand kCommands[] = {{static_cast<int32_t>(ID_EDIT_COPY), 1}, {0, 0}};
        return kCommands;
    }
};

// Properties are offered for a selection only; a selection of several objects offers the
// commands for several objects that their tables hold.
TEST_F(SheetViewTest, TheContextMenuOffersPropertiesOnlyForASelection) {
    OpenSheet();
    CDrawObj* pShape = FirstPartShape(*m_doc, Page());
    ASSERT_NE(pShape, nullptr);
    const auto offers = [this](UINT nID) {
        std::vector<std::pair<UINT, UINT>> items;
        m_view->GetContextMenuItems(items);
        return std::any_of(items.begin(), items.end(), [nID](const auto& item) { return item.first == nID; });
    };
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    EXPECT_FALSE(offers(ID_OBJECT_PROPERTIES));
    m_doc->Select(pShape, 2, FALSE, FALSE, TRUE);
    EXPECT_TRUE(offers(ID_OBJECT_PROPERTIES));
    // Two boxes whose table offers Copy, with the part, whose table offers none of them.
    for (int i = 0; i < 2; ++i) {
        auto* pBox =
            new CCopyableBox(CPoint(100 + 50 * i, 100), CPoint(140 + 50 * i, 140), 40, 0, 0, BS_NULL, 0);
        m_doc->AddObject(pBox, FALSE, FALSE, FALSE);
        m_doc->Select(pBox, 2, TRUE, FALSE, TRUE);
    }
    ASSERT_EQ(m_doc->GetSelectionCount(), 3);
    EXPECT_TRUE(offers(ID_EDIT_COPY));
    EXPECT_FALSE(offers(ID_EDIT_CUT));
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// With a tool at work the context menu is headed by the tool's title, which is no command: it
// shows grayed and cannot be chosen, while the view's commands below it can.
TEST_F(SheetViewTest, TheToolsTitleHeadsTheContextMenuAndCannotBeChosen) {
    OpenSheet();
    ToolCalls calls;
    m_doc->SetActiveTool(new CCountingTool(calls));
    const auto chosen = [this](std::initializer_list<unsigned> keys) {
        for (const unsigned vk : keys)
            Key(vk);
        m_view->ShowContextMenu(CPoint(50, 50));
        MSG msg;
        return ::PeekMessageA(&msg, m_view->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE) ? LOWORD(msg.wParam)
                                                                                       : 0u;
    };
    EXPECT_EQ(chosen({VK_DOWN, VK_RETURN, VK_ESCAPE}), 0u) << "the title";
    EXPECT_EQ(chosen({VK_DOWN, VK_DOWN, VK_RETURN}), ID_VIEW_ZOOM_IN_CURSOR);
    m_doc->DropActiveTool();
}

// With the pointer chosen and no tool, the press key over a part neither selects it nor starts a
// selection rectangle.
TEST_F(SheetViewTest, APressAtTheCursorWithThePointerAloneDoesNothing) {
    OpenSheet();
    CDrawObj* pShape = FirstPartShape(*m_doc, Page());
    ASSERT_NE(pShape, nullptr);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    Display().MoveMouse(Screen(ClientOf(pShape->m_rect.CenterPoint())));
    Pump();
    m_view->SendMessage(WM_COMMAND, ID_SHEET_PRESS_AT_CURSOR, 0);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
}

// With a tool at work, acting at the cursor is that tool's double click there, which ends it, and
// the press command is its press there.
TEST_F(SheetViewTest, ActingAtTheCursorWithAToolAtWorkIsItsDoubleClickAndPressingItsPress) {
    OpenSheet();
    struct Case {
        UINT nCommand;
        int nPresses, nDoubleClicks;
        bool bDone;
    };
    for (const Case& c :
         {Case{ID_SHEET_ACT_AT_CURSOR, 0, 1, true}, Case{ID_SHEET_PRESS_AT_CURSOR, 1, 0, false}}) {
        SCOPED_TRACE(c.nCommand);
        ToolCalls calls;
        m_doc->SetActiveTool(new CCountingTool(calls));
        m_view->SendMessage(WM_COMMAND, c.nCommand, 0);
        EXPECT_EQ(calls.nPresses, c.nPresses);
        EXPECT_EQ(calls.nDoubleClicks, c.nDoubleClicks);
        EXPECT_EQ(m_doc->GetActiveTool() == nullptr, c.bDone) << "the tool is done";
        m_doc->DropActiveTool();
    }
}

// A command the tool at work handles stops there: the turn command turns the tool's figure once,
// and the view's own turn of the selection does not run after it.
TEST_F(SheetViewTest, ACommandTheToolHandlesDoesNotReachTheView) {
    OpenSheet();
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    struct CTurnCountingTool : CShapeTool {
        CTurnCountingTool(int& rTurns)
            : CShapeTool(2140, CPoint(20, 20), 40, nullptr, TRUE), m_rTurns(rTurns) {}
        void Rotate() override { ++m_rTurns; }
        int& m_rTurns;
    };
    int nTurns = 0;
    m_doc->SetActiveTool(new CTurnCountingTool(nTurns));
    EXPECT_TRUE(m_view->OnCmdMsg(ID_SHEET_ROTATE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(nTurns, 1);
    m_doc->DropActiveTool();
}

// The press key held down repeats: only its first key-down presses at the cursor.
TEST_F(SheetViewTest, AHeldPressKeyPressesOnceAtTheCursor) {
    OpenSheet();
    ToolCalls calls;
    m_doc->SetActiveTool(new CCountingTool(calls));
    m_view->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(calls.nPresses, 1);
    m_view->SendMessage(WM_KEYDOWN, VK_SPACE, 0x40000001); // the repeat of the key held down
    EXPECT_EQ(calls.nPresses, 1);
    // Another key let go releases nothing; the press key let go is the button's release.
    m_view->SendMessage(WM_KEYUP, 'A', 0);
    EXPECT_NE(m_doc->GetActiveTool(), nullptr);
    m_view->SendMessage(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    m_doc->DropActiveTool();
}

// A drag with Ctrl down copies: a selection that can be copied gets its tool, one that holds a
// frame marker, which is never copied, gets none, and is dragged all the same while Ctrl is up.
TEST_F(SheetViewTest, ACtrlDragCopiesOnlyASelectionThatCanBeCopied) {
    OpenSheet();
    CDrawObj* pShape = FirstPartShape(*m_doc, Page());
    ASSERT_NE(pShape, nullptr);
    auto* pMarker = new CRectMarkShape(CPoint(100, 100), CPoint(300, 200));
    m_doc->AddObject(pMarker, FALSE, FALSE, FALSE);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pShape, kHitFigure, FALSE, FALSE, TRUE);
    const auto moveTool = [&] {
        return std::unique_ptr<CEditTool>(
            m_view->CreateDesignMoveTool(CPoint(0, 0), pShape->m_rect.CenterPoint()));
    };
    Display().Key(VK_CONTROL, true);
    Pump();
    EXPECT_TRUE(m_view->SelectionCanDuplicate());
    EXPECT_NE(moveTool(), nullptr);
    m_doc->Select(pMarker, kHitFigure, FALSE, FALSE, TRUE);
    ASSERT_FALSE(m_view->SelectionCanDuplicate());
    EXPECT_EQ(moveTool(), nullptr) << "no copy";
    Display().Key(VK_CONTROL, false);
    Pump();
    ASSERT_GE(::GetKeyState(VK_CONTROL), 0);
    EXPECT_NE(moveTool(), nullptr) << "a move";
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// A double click on a shape opens that shape alone, whatever was selected before.
TEST_F(SheetViewTest, ADoubleClickOpensTheShapeUnderItAlone) {
    struct COpenableBox : CDrawRectObj {
        COpenableBox(int x) : CDrawRectObj(CPoint(x, 100), CPoint(x + 200, 200), 40, 0, 0, BS_SOLID, 0) {}
        BOOL WantsSelectionNotice(int, CDrawObjDocument*) override { return TRUE; }
        BOOL EditProperties(int, int, CDrawObjDocument*) override {
            ++m_nOpened;
            return FALSE;
        }
        int m_nOpened = 0;
    };
    OpenSheet();
    auto* pFirst = new COpenableBox(100);
    auto* pSecond = new COpenableBox(500);
    m_doc->AddObject(pFirst, FALSE, FALSE, FALSE);
    m_doc->AddObject(pSecond, FALSE, FALSE, FALSE);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pFirst, kHitFigure, FALSE, FALSE, TRUE);
    m_view->OnLButtonDblClk(0, ClientOf(pSecond->m_rect.CenterPoint()));
    EXPECT_EQ(pFirst->m_nOpened, 0);
    EXPECT_EQ(pSecond->m_nOpened, 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pSecond);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// The tool shortcuts choose from the palette: a sheet without one takes them as nothing.
TEST_F(SheetViewTest, ToolShortcutsOnASheetWithoutAPaletteDoNothing) {
    OpenSheet();
    ASSERT_EQ(m_doc->GetPaletteBar(), nullptr);
    for (UINT nID = ID_SHEET_SHORTCUT_FIRST; nID <= ID_SHEET_SHORTCUT_LAST; ++nID)
        m_view->SendMessage(WM_COMMAND, nID, 0);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
}

// A press on a handle of one of several selected shapes drags the whole selection: only a shape
// selected alone is reshaped by its handles.
TEST_F(SheetViewTest, APressOnAHandleOfOneOfSeveralSelectedShapesMovesThemAll) {
    OpenSheet();
    auto* pFirst = new CDrawRectObj(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
    auto* pSecond = new CDrawRectObj(CPoint(500, 100), CPoint(700, 200), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pFirst, FALSE, FALSE, FALSE);
    m_doc->AddObject(pSecond, FALSE, FALSE, FALSE);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pFirst, kHitFigure, FALSE, FALSE, TRUE);
    m_doc->Select(pSecond, kHitFigure, TRUE, FALSE, TRUE);
    ASSERT_EQ(m_doc->GetSelectionCount(), 2);
    m_view->OnLButtonDown(MK_LBUTTON, ClientOf(pFirst->m_rect.BottomRight()));
    CEditTool* pTool = m_view->GetActiveEditTool();
    ASSERT_NE(pTool, nullptr);
    EXPECT_NE(dynamic_cast<CDesignMoveTool*>(pTool), nullptr) << pTool->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(m_doc->GetSelectionCount(), 2);
    ::ReleaseCapture();
    m_doc->DropActiveTool();
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// A press on the corner of a shape it newly selects drags that handle: a box's corner drag is
// constrained unless Shift is held.
TEST_F(SheetViewTest, APressOnTheCornerOfANewlySelectedShapeDragsThatHandle) {
    OpenSheet();
    auto* pRect = new CDrawRectObj(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
    for (const auto& [nFlags, nMode] : {std::pair{UINT{MK_LBUTTON}, kToolModeHandleConstrained},
                                        std::pair{UINT{MK_LBUTTON | MK_SHIFT}, kToolModeHandle}}) {
        SCOPED_TRACE(nFlags);
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        m_view->OnLButtonDown(nFlags, ClientOf(pRect->m_rect.BottomRight()));
        CEditTool* pTool = m_view->GetActiveEditTool();
        ASSERT_NE(pTool, nullptr);
        EXPECT_EQ(pTool->m_nMode, nMode);
        ::ReleaseCapture();
        m_doc->DropActiveTool();
    }
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// Turn and mirror are offered while every selected object can take them.
TEST_F(SheetViewTest, TurnAndMirrorAreOfferedOnlyWhenEverySelectedObjectTakesThem) {
    OpenSheet();
    struct CFixedBox : CDrawRectObj {
        using CDrawRectObj::CDrawRectObj;
        BOOL CanRotate() const override { return FALSE; }
        BOOL CanMirror() const override { return FALSE; }
    };
    CDrawRectObj box(CPoint(100, 100), CPoint(300, 200), 40, 0, 0, BS_NULL, 0);
    CFixedBox fixed(CPoint(500, 100), CPoint(700, 200), 40, 0, 0, BS_NULL, 0);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(&box, kHitFigure, FALSE, FALSE, TRUE);
    for (const BOOL bWithFixed : {FALSE, TRUE}) {
        SCOPED_TRACE(bWithFixed);
        if (bWithFixed)
            m_doc->Select(&fixed, kHitFigure, TRUE, FALSE, TRUE);
        for (const UINT nID : {ID_SHEET_ROTATE, ID_SHEET_MIRROR_H})
            EXPECT_EQ(StateOf(m_view, nID).bEnabled, !bWithFixed) << nID;
    }
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// One selected shape turns about its own centre, even off the grid; only several turn about a
// grid point.
TEST_F(SheetViewTest, OneSelectedShapeTurnsAboutItsOwnCentre) {
    OpenSheet();
    ASSERT_TRUE(m_doc->GetSetting2304()) << "snapping to the grid";
    const int g = page_doc::GridStep(m_doc.get());
    ASSERT_GT(g, 2);
    auto* pRect = new CDrawRectObj(CPoint(g + 1, g + 1), CPoint(5 * g + 1, 3 * g + 1), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pRect, kHitFigure, FALSE, FALSE, TRUE);
    const CPoint centre = pRect->m_rect.CenterPoint();
    m_view->SendMessage(WM_COMMAND, ID_SHEET_ROTATE, 0);
    Pump();
    EXPECT_EQ(std::abs(pRect->m_rect.Width()), 2 * g) << "turned";
    EXPECT_EQ(pRect->m_rect.CenterPoint(), centre);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// A turn asked for while a tool is at work turns the tool: the selection is dropped, and the views
// are asked to repaint where its marks were.
TEST_F(SheetViewTest, ATurnWithAToolAtWorkDropsTheSelectionAndRepaintsItsMarks) {
    struct CRepaintCounter : CView {
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_nRepaints += lHint == kHintRepaintRect; }
        int m_nRepaints = 0;
    } counter;
    OpenSheet();
    auto* pRect = new CDrawRectObj(CPoint(20, 20), CPoint(80, 60), 40, 0, 0, BS_NULL, 0);
    m_doc->AddObject(pRect, FALSE, FALSE, FALSE);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pRect, kHitFigure, FALSE, FALSE, TRUE);
    ToolCalls calls;
    m_doc->SetActiveTool(new CCountingTool(calls));
    m_doc->AddView(&counter);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_ROTATE, 0);
    m_doc->RemoveView(&counter);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_GE(counter.m_nRepaints, 1);
    EXPECT_EQ(pRect->m_rect, CRect(20, 20, 80, 60)) << "not turned";
    m_doc->DropActiveTool();
}

// Bringing the sheet's window to the front keeps it as it was: a normal window stays normal, a
// maximized one maximized.
TEST_F(SheetViewTest, BringingTheSheetToTheFrontKeepsItsWindowsState) {
    OpenSheet();
    CFrameWnd* pFrame = m_view->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    for (const BOOL bMaximized : {FALSE, TRUE}) {
        pFrame->ShowWindow(bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ASSERT_EQ(pFrame->IsZoomed(), bMaximized);
        m_view->OnOwnerToFront();
        EXPECT_EQ(pFrame->IsZoomed(), bMaximized);
        EXPECT_TRUE(pFrame->IsWindowVisible());
    }
}

// In single-colour drawing the grid takes the single colour, dots or lines, and in either colour
// mode the ground between the dots of a row is the sheet's fill around it.
TEST_F(SheetViewTest, InSingleColourDrawingTheGridDotsAndLinesTakeTheSingleColour) {
    OpenSheet();
    auto* pCache = dynamic_cast<CDesignGdiCache*>(m_app->GetGdiCache());
    ASSERT_NE(pCache, nullptr);
    CDocTemplateBase settings(4003, RUNTIME_CLASS(CSheetDoc), nullptr, nullptr, FALSE);
    settings.CreateSettings();
    settings.FillSettings(); // the grid's style among them
    CDocTemplate* pOldTemplate = m_doc->GetDocTemplate();
    m_doc->SetDocTemplate(&settings);
    const COLORREF single = pCache->GetColor(kColorSingle);
    ASSERT_NE(single, pCache->GetColor(kColorGrid));
    for (const int nStyle : {0, 1}) {
        m_doc->SetSetting2318(nStyle);
        ASSERT_EQ(m_doc->GetSetting2318(), nStyle);
        for (const int nMode : {0, kColorModeSingle}) {
            SCOPED_TRACE(testing::Message() << (nStyle == 0 ? "dots" : "lines") << ", colour mode " << nMode);
            MemoryCanvas canvas(200, 200);
            pCache->m_nColorMode = nMode;
            m_view->DrawGrid(&canvas.m_dc, m_doc.get(), FALSE);
            pCache->m_nColorMode = 0;
            const std::vector<COLORREF> pixels = canvas.Pixels();
            const auto count = [&](COLORREF colour) {
                return std::count(pixels.begin(), pixels.end(), colour);
            };
            EXPECT_GT(count(nMode == 0 ? pCache->GetColor(kColorGrid) : single), 0);
            if (nMode != 0) {
                EXPECT_EQ(count(pCache->GetColor(kColorGrid)), 0);
            }
            if (nStyle == 0) {
                EXPECT_EQ(canvas.m_dc.GetPixel(1, 0), canvas.m_dc.GetPixel(1, 1))
                    << "the first row of dots, between its first two dots, and just below it";
            }
        }
    }
    m_doc->SetDocTemplate(pOldTemplate);
}

// The grid of an editable sheet leaves the colour mode as it found it for the objects drawn after
// it (only a sheet that is only shown draws those in the single colour).
TEST_F(SheetViewTest, AnEditableSheetsGridLeavesTheColourModeToTheObjects) {
    OpenSheet();
    ASSERT_TRUE(m_doc->IsEditable());
    auto* pCache = dynamic_cast<CDesignGdiCache*>(m_app->GetGdiCache());
    ASSERT_NE(pCache, nullptr);
    MemoryCanvas canvas(200, 200);
    pCache->m_nColorMode = 1;
    m_view->DrawGrid(&canvas.m_dc, m_doc.get(), FALSE);
    EXPECT_EQ(pCache->m_nColorMode, 1);
}

// The grid's dots reach the last pixel row of the area drawn: zoomed in, a grid row that falls
// on it is inside the area.
TEST_F(SheetViewTest, TheGridDotsReachTheLastPixelRowOfTheAreaDrawn) {
    OpenSheet();
    ASSERT_EQ(m_doc->GetSetting2318(), 0) << "a grid of dots";
    m_view->SetZoom(200, FALSE);
    const int g = page_doc::GridStep(m_doc.get());
    const int last = 2 * 2 * g; // the pixel row of the third grid row
    MemoryCanvas canvas(last + 1, last + 1);
    m_view->DrawGrid(&canvas.m_dc, m_doc.get(), FALSE);
    const COLORREF dot = m_app->GetGdiCache()->GetColor(kColorGrid);
    int nDots = 0;
    for (int x = 0; x <= last; ++x)
        nDots += canvas.m_dc.GetPixel(x, last) == dot;
    EXPECT_EQ(nDots, 3);
    m_view->SetZoom(100, FALSE);
}

// On a printer the dots, drawn one by one, reach the last pixel column and row of the area too.
TEST_F(SheetViewTest, PrintedGridDotsReachTheLastPixelColumnAndRow) {
    OpenSheet();
    ASSERT_EQ(m_doc->GetSetting2318(), 0) << "a grid of dots";
    m_view->SetZoom(200, FALSE);
    const int g = page_doc::GridStep(m_doc.get());
    const int last = 2 * 2 * g;
    MemoryCanvas canvas(last + 1, last + 1);
    canvas.m_dc.m_bPrinting = TRUE;
    m_view->DrawGrid(&canvas.m_dc, m_doc.get(), FALSE);
    int nColumn = 0, nRow = 0;
    for (int i = 0; i <= last; ++i) {
        nColumn += canvas.m_dc.GetPixel(last, i) == RGB(0, 0, 0);
        nRow += canvas.m_dc.GetPixel(i, last) == RGB(0, 0, 0);
    }
    EXPECT_EQ(nColumn, 3);
    EXPECT_EQ(nRow, 3);
    m_view->SetZoom(100, FALSE);
}

// An area that starts between grid points has its first dots at the next grid point, not at its
// edge.
TEST_F(SheetViewTest, PrintedGridDotsStartAtTheFirstGridPointInsideTheArea) {
    OpenSheet();
    ASSERT_EQ(m_doc->GetSetting2318(), 0) << "a grid of dots";
    m_view->SetZoom(200, FALSE);
    const int g = page_doc::GridStep(m_doc.get());
    ASSERT_GT(g, 3);
    MemoryCanvas canvas(4 * g, 4 * g);
    canvas.m_dc.m_bPrinting = TRUE;
    canvas.m_dc.SetViewportOrg(-6, -6); // the area starts 3 units in
    m_view->DrawGrid(&canvas.m_dc, m_doc.get(), FALSE);
    canvas.m_dc.SetViewportOrg(0, 0);
    EXPECT_NE(canvas.m_dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.m_dc.GetPixel(2 * g - 6, 2 * g - 6), RGB(0, 0, 0));
    m_view->SetZoom(100, FALSE);
}

} // namespace
} // namespace wd::test
