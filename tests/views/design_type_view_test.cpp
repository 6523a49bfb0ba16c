// The design type view: pasting the document's own content reads the block whole before it
// replaces anything; a block that does not read leaves the content and the last command. Its pin
// tools are made only with the palette's pin template and a current shape to put the pins on; the
// pin row tool and Find start a selection of their own, and say so once.
#include "dbcore/drawings/drawing.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/drawing/doc_template_base.h"
#include "documents/drawing/palette_bar.h"
#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "graphics/text/draw_text.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/files/mem_file.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "resources/view_ids.h"
#include "tests/app/frame_fixture.h"
#include "tests/documents/documents_fixture.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/support/when_idle.h"
#include "tests/views/command_state.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/commands/edit_command.h"
#include "views/design_type_view.h"
#include "views/tools/design_move_tools.h"
#include "views/tools/pin_tool.h"
#include "views/tools/placement_tools.h"
#include "views/tools/selection_tools.h"
#include "views/tools/shape_tools.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace wd::test {
namespace {

std::vector<BYTE> RecordsOf(CDrawingPage& page) {
    CMemFile file;
    CStatus status;
    page.SaveElementContainer(status, &file);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(hBlock), bytes.data(), bytes.size());
    ::GlobalUnlock(hBlock);
    return hBlock;
}

class DesignTypeView : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        OpenSheet();
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        context.m_pNewViewClass = RUNTIME_CLASS(CDesignTypeViewBase);
        m_pDesignView =
            static_cast<CDesignTypeViewBase*>(m_frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
        ASSERT_NE(m_pDesignView, nullptr);
    }
    CDesignTypeViewBase* m_pDesignView = nullptr;
};

TEST_F(DesignTypeView, ABlockThatDoesNotReadLeavesTheContentAndItsUndo) {
    const std::vector<BYTE> before = RecordsOf(Page());
    m_doc->SetLastCommand(m_doc->NewAddCommand(nullptr, TRUE, TRUE));
    CEditCommand* pCommand = m_doc->GetLastCommand();
    ASSERT_NE(pCommand, nullptr);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> cut(before.begin(), before.begin() + before.size() / 2);
    std::vector<BYTE> foreign = {0x4d, 0x5a, 0x90, 0x00, 1, 2, 3, 4};
    // The page's own records under the tag of another kind.
    std::vector<BYTE> retagged = before;
    retagged[0] = static_cast<BYTE>(retagged[0] == 13 ? 12 : 13);
    CStatus noBlock;
    EXPECT_FALSE(m_pDesignView->ReplaceContent(nullptr, noBlock));
    EXPECT_TRUE(noBlock.IsFailure());
    for (const Case& c :
         {Case{"cut in half", cut}, Case{"no kind", foreign}, Case{"another kind", retagged}}) {
        HGLOBAL hBlock = BlockOf(c.bytes);
        CStatus status;
        EXPECT_FALSE(m_pDesignView->ReplaceContent(hBlock, status)) << c.what;
        ::GlobalFree(hBlock);
        EXPECT_TRUE(RecordsOf(Page()) == before) << c.what << ": the old content stays";
        EXPECT_EQ(m_doc->GetLastCommand(), pCommand) << c.what << ": Undo stays";
    }
    // A whole block of the same kind replaces the content; the last command goes with the old,
    // and the document has changes to save.
    m_doc->SetModifiedFlag(FALSE);
    HGLOBAL hBlock = BlockOf(before);
    CStatus status;
    EXPECT_TRUE(m_pDesignView->ReplaceContent(hBlock, status));
    ::GlobalFree(hBlock);
    EXPECT_EQ(m_doc->GetLastCommand(), nullptr);
    EXPECT_TRUE(m_doc->IsModified());
}

// On paper the design starts at the paper's origin, and the shapes are back in their places after.
TEST_F(DesignTypeView, ThePrintedDesignStartsAtThePapersOriginAndItsShapesStay) {
    const CRect design = m_pDesignView->GetDesignRect();
    ASSERT_GT(design.left, 20);
    ASSERT_GT(design.top, 20);
    const std::vector<BYTE> records = RecordsOf(Page());
    MemoryCanvas paper(design.Width() + 10, design.Height() + 10);
    paper.m_dc.m_bPrinting = TRUE;
    m_pDesignView->DrawLayer(&paper.m_dc, m_doc.get(), design);
    EXPECT_TRUE(RecordsOf(Page()) == records) << "printing moves nothing in the design itself";
    // The leftmost and the topmost shapes reach the paper's first columns and rows.
    const CRect inked = paper.InkedRect();
    EXPECT_TRUE(!inked.IsRectEmpty() && inked.left < 10 && inked.top < 10)
        << "the design is drawn from the origin";
    EXPECT_EQ(m_pDesignView->GetDesignRect(), design);
}

// The document asks its views to zoom with either hint; a percent of 0 keeps the view's own zoom.
TEST_F(DesignTypeView, BothZoomHintsZoomTheViewAroundTheirPoint) {
    const CPoint centre = m_pDesignView->GetDesignRect().CenterPoint();
    struct Case {
        LPARAM lHint;
        int nPercent, nExpected;
    };
    const Case cases[] = {
        {kHintCurrentPart, 200, 200}, {kHintValueText, 300, 300}, {kHintCurrentPart, 0, 300}};
    for (const Case& c : cases) {
        CZoomHint hint(centre, c.nPercent);
        m_pDesignView->OnUpdate(nullptr, c.lHint, &hint);
        EXPECT_EQ(m_pDesignView->GetZoom(), c.nExpected) << c.lHint << " " << c.nPercent;
    }
}

// A graphic group of the symbol is resized by square corners; other shapes keep the page's own
// handle tools (a line's handle keeps to eight directions).
TEST_F(DesignTypeView, AGraphicGroupIsResizedBySquareCorners) {
    CGroupShape group;
    group.m_rect = CRect(10, 10, 60, 40);
    std::unique_ptr<CEditTool> pGroupTool(m_pDesignView->CreateHandleTool(&group, 1, nullptr));
    EXPECT_NE(dynamic_cast<CEditToolJ*>(pGroupTool.get()), nullptr);
    CLineShape line(CPoint(10, 10), CPoint(60, 40), 48, 0, 0);
    std::unique_ptr<CEditTool> pLineTool(m_pDesignView->CreateHandleTool(&line, 1, nullptr));
    EXPECT_NE(dynamic_cast<CLineHandleTool*>(pLineTool.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CEditToolJ*>(pLineTool.get()), nullptr);
}

// A pin among the selected shapes keeps its side of the body: while the selection is not the
// whole symbol, the turn and the mirrors are off.
TEST_F(DesignTypeView, APinInThePartOfTheSymbolSelectedTurnsOffTurnsAndMirrors) {
    CLineShape line(CPoint(10, 10), CPoint(60, 40), 48, 0, 0);
    CSymbolPinShape pin(CRect(-30, 10, 0, 10), CAttrRecord("A", "1", 0, 0, 1, 0, 4, 30));
    ASSERT_GT(m_doc->CountObjects(), 2);
    const UINT commands[] = {ID_SHEET_ROTATE, ID_SHEET_MIRROR_H, ID_SHEET_MIRROR_V, ID_SHEET_MIRROR_HV};
    m_doc->Select(&line, 2, FALSE, FALSE, TRUE);
    for (const UINT nID : commands)
        EXPECT_TRUE(StateOf(m_pDesignView, nID).bEnabled) << nID << ": a line alone";
    m_doc->Select(&pin, 2, FALSE, FALSE, TRUE);
    for (const UINT nID : commands)
        EXPECT_FALSE(StateOf(m_pDesignView, nID).bEnabled) << nID << ": with a pin";
    // With the whole symbol selected, a pin of its own among it, the pins turn with the rest.
    auto* pOwnPin = new CSymbolPinShape(CRect(-30, 40, 0, 40), CAttrRecord("B", "2", 0, 0, 1, 0, 4, 30));
    m_doc->CDrawingDoc::AddObject(pOwnPin, FALSE, FALSE, FALSE);
    m_doc->SelectAll();
    ASSERT_TRUE(m_doc->GetSelectionSet().FindEntry(pOwnPin));
    for (const UINT nID : commands)
        EXPECT_TRUE(StateOf(m_pDesignView, nID).bEnabled) << nID << ": the whole symbol";
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->RemoveObject(pOwnPin);
    for (const UINT nID : commands)
        EXPECT_FALSE(StateOf(m_pDesignView, nID).bEnabled) << nID << ": with nothing selected";
}

// Open acts on a single selected shape that opens, or else hands the command to the active tool:
// with neither there is nothing to open.
TEST_F(DesignTypeView, OpenGoesToASingleSelectedShapeOrElseToTheActiveTool) {
    // A tool that counts the commands handed to it.
    struct CCountingTool : CEditTool {
        void ToolCommand(CView*) override { ++m_nCommands; }
        int m_nCommands = 0;
    };
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    EXPECT_FALSE(StateOf(m_pDesignView, ID_DESIGN_OPEN).bEnabled);
    auto* pTool = new CCountingTool;
    m_doc->SetActiveTool(pTool);
    EXPECT_TRUE(StateOf(m_pDesignView, ID_DESIGN_OPEN).bEnabled);
    m_pDesignView->SendMessage(WM_COMMAND, ID_DESIGN_OPEN, 0);
    EXPECT_EQ(pTool->m_nCommands, 1) << "nothing selected: the tool takes the command";
    CLineShape line(CPoint(10, 10), CPoint(60, 40), 48, 0, 0);
    m_doc->Select(&line, 2, FALSE, FALSE, TRUE);
    m_pDesignView->SendMessage(WM_COMMAND, ID_DESIGN_OPEN, 0);
    EXPECT_EQ(pTool->m_nCommands, 1) << "a single selected shape takes it";
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->DropActiveTool();
}

// A symbol template whose palette keeps an option for the pin and the pin row.
class PinPaletteTemplate : public CDocTemplateBase {
public:
    explicit PinPaletteTemplate(CWnd* pParent)
        : CDocTemplateBase(4005, RUNTIME_CLASS(CDesignTypeDocBase), nullptr, nullptr, FALSE),
          m_pParent(pParent) {}
    CWnd* CreatePaletteBar() override {
        auto pBar = std::make_unique<CPaletteBar>(this);
        if (!pBar->CreateBar(m_pParent, 100, 80, FALSE, FALSE))
            return nullptr;
        for (const UINT nID : {ID_TOOL_STAMP, ID_TOOL_SYMBOL_PIN, ID_TOOL_PIN_ROW})
            pBar->AddEntry(static_cast<int>(nID));
        return pBar.release();
    }
    CWnd* m_pParent;
};

class DesignTypePinTools : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(m_frame->Create(nullptr, "Symbol", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        m_template = std::make_unique<PinPaletteTemplate>(m_frame.get());
        m_doc = std::make_unique<CDesignTypeDocBase>();
        m_doc->m_bAutoDelete = FALSE;
        m_doc->SetDocTemplate(m_template.get());
        m_doc->AddView(&m_view);
        m_template->SetExtraObject(m_doc.get());
        ASSERT_NE(m_doc->GetPaletteBar(), nullptr);
    }
    void TearDown() override {
        m_doc->RemoveView(&m_view);
        m_doc.reset();
        m_template.reset();
        m_frame.reset();
        FrameTest::TearDown();
    }
    std::unique_ptr<CEditTool> Make(UINT nID) {
        return std::unique_ptr<CEditTool>(m_view.CreateToolForCommand(nID, CPoint(50, 50)));
    }

    std::unique_ptr<CFrameWnd> m_frame;
    std::unique_ptr<PinPaletteTemplate> m_template;
    std::unique_ptr<CDesignTypeDocBase> m_doc;
    CDesignTypeViewBase m_view;
};

// A pin tool needs both the pin template the palette keeps and the shape being edited: a symbol
// without its shape yet, or a palette without the template, places nothing.
TEST_F(DesignTypePinTools, APinToolIsMadeOnlyWithItsTemplateAndACurrentShape) {
    CPaletteBar* pBar = m_doc->GetPaletteBar();
    pBar->SetTool(static_cast<int>(ID_TOOL_SYMBOL_PIN), new CAttrRecord("A", "1", 0, 0, 1, 0, 4, 10));
    pBar->SetTool(static_cast<int>(ID_TOOL_PIN_ROW),
                  new CPinRowRecord("D", "1", 4, 1, 10, 0, 0, 1, 0, 4, 10));
    for (const UINT nID : {ID_TOOL_SYMBOL_PIN, ID_TOOL_PIN_ROW})
        EXPECT_EQ(Make(nID), nullptr) << nID << ": no current shape";
    m_doc->SetCurrentShape(new CBoxGroupShape(CPoint(10, 10), CPoint(110, 60)), nullptr);
    EXPECT_NE(dynamic_cast<CPinTool*>(Make(ID_TOOL_SYMBOL_PIN).get()), nullptr);
    EXPECT_NE(dynamic_cast<CPinRowTool*>(Make(ID_TOOL_PIN_ROW).get()), nullptr);
    for (const UINT nID : {ID_TOOL_SYMBOL_PIN, ID_TOOL_PIN_ROW}) {
        pBar->ClearToolFor(static_cast<int>(nID));
        EXPECT_EQ(Make(nID), nullptr) << nID << ": no template";
    }
    // The page's own commands keep the page's tools.
    EXPECT_NE(dynamic_cast<CLineTool*>(Make(ID_TOOL_LINE).get()), nullptr);
}

// A stamp needs the shape the palette keeps for it: without one, or with an empty one, there is no
// stamp tool.
TEST_F(DesignTypePinTools, AStampToolIsMadeOnlyWithThePalettesShape) {
    CPaletteBar* pBar = m_doc->GetPaletteBar();
    EXPECT_EQ(Make(ID_TOOL_STAMP), nullptr) << "no shape";
    ASSERT_TRUE(pBar->SetTool(static_cast<int>(ID_TOOL_STAMP), new CObjectToolOptions(nullptr)));
    EXPECT_EQ(Make(ID_TOOL_STAMP), nullptr) << "an empty shape";
    ASSERT_TRUE(pBar->SetTool(
        static_cast<int>(ID_TOOL_STAMP),
        new CObjectToolOptions(new CDrawRectObj(CPoint(0, 0), CPoint(20, 10), 40, 0, 0, BS_NULL, 0))));
    EXPECT_NE(dynamic_cast<CStampTool*>(Make(ID_TOOL_STAMP).get()), nullptr);
}

// The content of a symbol's drawing is replaced only by a block of its kind that reads whole; one
// cut short is refused, and the document keeps its last command and has nothing new to save.
TEST_F(DesignTypePinTools, ADrawingsContentIsReplacedOnlyByABlockThatReadsWhole) {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 500;
    wd_gen::CGeneratedDesign design(shape);
    std::unique_ptr<CDrawing> pDrawing = CDrawing::CreateOfKind(&design.Document(), "SYM", 33);
    ASSERT_NE(pDrawing, nullptr);
    CStatus status;
    ASSERT_NE(pDrawing->AddSignal(status, "A", 4, 40, 10, 70, 10, 1, -1), nullptr);
    CMemFile file;
    pDrawing->Save2(status, &file);
    ASSERT_FALSE(status.IsFailure());
    std::vector<BYTE> whole(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(whole.data(), static_cast<UINT>(whole.size()));
    m_doc->SetCurrentShape(new CBoxGroupShape(CPoint(10, 10), CPoint(110, 60)), pDrawing.get());
    m_doc->SetLastCommand(m_doc->NewAddCommand(nullptr, TRUE, TRUE));
    CEditCommand* pCommand = m_doc->GetLastCommand();
    m_doc->SetModifiedFlag(FALSE);
    HGLOBAL hCut = BlockOf(std::vector<BYTE>(whole.begin(), whole.begin() + whole.size() / 2));
    CStatus cutStatus;
    EXPECT_FALSE(m_view.ReplaceContent(hCut, cutStatus));
    ::GlobalFree(hCut);
    EXPECT_TRUE(cutStatus.IsFailure());
    EXPECT_EQ(m_doc->GetLastCommand(), pCommand);
    EXPECT_FALSE(m_doc->IsModified());
    HGLOBAL hWhole = BlockOf(whole);
    CStatus wholeStatus;
    EXPECT_TRUE(m_view.ReplaceContent(hWhole, wholeStatus));
    ::GlobalFree(hWhole);
    EXPECT_EQ(m_doc->GetLastCommand(), nullptr);
    EXPECT_TRUE(m_doc->IsModified());
    m_doc->SetCurrentShape(nullptr, nullptr);
}

// A double click on nothing takes the view's default open action; one that picks a shape leaves
// the opening to the shape.
TEST_F(DesignTypePinTools, ADoubleClickOnNothingTakesTheViewsDefaultOpen) {
    struct CCountingView : CDesignTypeViewBase {
        void OnOpenDefault() override { ++m_nOpens; }
        int m_nOpens = 0;
    } view;
    m_doc->AddView(&view);
    view.OnLButtonDblClk(0, CPoint(50, 40));
    EXPECT_EQ(view.m_nOpens, 1) << "nothing there";
    auto* pRect = new CDrawRectObj(CPoint(-4000, -4000), CPoint(4000, 4000), 48, 0, 0, BS_SOLID, 0);
    m_doc->AddObject(pRect, FALSE, FALSE, TRUE);
    view.OnLButtonDblClk(0, CPoint(50, 40));
    EXPECT_EQ(m_doc->GetSelection(), std::vector<CDrawObj*>{pRect});
    EXPECT_EQ(view.m_nOpens, 1) << "a shape picked";
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->RemoveView(&view);
}

// A view that keeps the hints its document sends.
class CHintView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
    std::vector<LPARAM> m_hints;
};

// Find selects every text that matches, on a selection dropped first; the application hears of
// the new selection once, not once a text. A search that finds nothing says so, and the views
// repaint the selection it dropped.
TEST_F(DesignTypePinTools, FindSelectsEveryMatchingTextWithOneNotice) {
    SelectionApp app;
    CHintView hints;
    m_doc->AddView(&hints);
    const LOGFONT font{};
    std::vector<CDrawText*> texts;
    for (const char* lpszText : {"A1", "B1", "A2"}) {
        texts.push_back(
            new CDrawText(lpszText, CPoint(10, 10 + 20 * static_cast<int>(texts.size())), font, 0, 0));
        m_doc->AddObject(texts.back(), FALSE, FALSE, TRUE);
    }
    m_doc->Select(texts[1], 2, FALSE, FALSE, TRUE);
    const auto find = [&](const char* lpszPattern) {
        CDesignTypeViewBase::s_strFindText = lpszPattern;
        app.m_nNotices = 0;
        WhenIdle([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
        m_view.OnCmdMsg(ID_DESIGN_FIND, CN_COMMAND, nullptr, nullptr);
    };
    find("A*");
    EXPECT_EQ(m_doc->GetSelection(), (std::vector<CDrawObj*>{texts[0], texts[2]}));
    EXPECT_EQ(app.m_nNotices, 1);
    // Without the match-case box a pattern in small letters finds the capitals too.
    find("a*");
    EXPECT_EQ(m_doc->GetSelection(), (std::vector<CDrawObj*>{texts[0], texts[2]}));
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    hints.m_hints.clear();
    find("C*");
    EXPECT_TRUE(m_doc->GetSelection().empty());
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "nothing found";
    EXPECT_EQ(std::count(hints.m_hints.begin(), hints.m_hints.end(), LPARAM{kHintRepaintRect}), 1);
    CDesignTypeViewBase::s_nFindMatchCase = 1;
    find("a*");
    EXPECT_TRUE(m_doc->GetSelection().empty()) << "with the match-case box, small letters only";
    EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
    CDesignTypeViewBase::s_nFindMatchCase = 0;
    WdResetMessageBoxScript();
    CDesignTypeViewBase::s_strFindText.Empty();
    m_doc->RemoveView(&hints);
}

// A drag of the symbol's pins alone keeps them on the body's edges; a selection that holds any other
// shape moves as the page moves it.
TEST_F(DesignTypePinTools, OnlyASelectionOfPinsAloneIsDraggedAlongTheBody) {
    m_doc->SetCurrentShape(new CBoxGroupShape(CPoint(10, 10), CPoint(110, 60)), nullptr);
    CSymbolPinShape pin(CRect(-20, 20, 10, 20), CAttrRecord("A", "1", 0, 0, 1, 0, 4, 30));
    const LOGFONT font{};
    CDrawText text("A1", CPoint(40, 30), font, 0, 0);
    const auto drag = [&](std::vector<CDrawObj*> objects) {
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        for (CDrawObj* pObj : objects)
            m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
        return std::unique_ptr<CEditTool>(m_view.CreateMoveTool(CPoint(10, 20), CPoint(10, 20), 1));
    };
    EXPECT_NE(dynamic_cast<CPinMoveTool*>(drag({&pin}).get()), nullptr);
    EXPECT_EQ(dynamic_cast<CPinMoveTool*>(drag({&pin, &text}).get()), nullptr);
    EXPECT_EQ(dynamic_cast<CPinMoveTool*>(drag({&text}).get()), nullptr);
    // A group selected alone is its children; selected with another shape it is a shape.
    CDrawGroup group;
    group.AddChild(&pin);
    group.RecalcRect();
    EXPECT_NE(dynamic_cast<CPinMoveTool*>(drag({&group}).get()), nullptr);
    EXPECT_EQ(dynamic_cast<CPinMoveTool*>(drag({&group, &text}).get()), nullptr);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    group.DetachChild(&pin);
}

// A drag of a pin move that holds no pin moves nothing, and a Ctrl drag copies nothing; the
// selection stays as it was.
TEST_F(DesignTypePinTools, APinDragWithoutPinsChangesNothing) {
    auto* pShape = new CBoxGroupShape(CPoint(10, 10), CPoint(110, 60));
    m_doc->SetCurrentShape(pShape, nullptr);
    const LOGFONT font{};
    auto* pText = new CDrawText("A1", CPoint(40, 30), font, 0, 0);
    m_doc->AddObject(pText, FALSE, FALSE, TRUE);
    m_doc->Select(pText, 2, FALSE, FALSE, TRUE);
    const int nObjects = m_doc->CountObjects();
    const CRect before = pText->m_rect;
    auto* pTool =
        new CPinMoveTool(&m_doc->GetSelectionSet(), {pText}, CPoint(40, 30), CPoint(40, 30), pShape);
    m_doc->SetActiveTool(pTool); // the document owns it
    pTool->Track(CPoint(80, 30));
    m_doc->MoveSelectionBy(CPoint(40, 0));
    EXPECT_EQ(pText->m_rect, before);
    m_doc->DuplicateSelectionBy(CPoint(40, 0));
    EXPECT_EQ(m_doc->CountObjects(), nObjects);
    EXPECT_EQ(m_doc->GetSelection(), std::vector<CDrawObj*>{pText});
    m_doc->SetActiveTool(nullptr);
}

// Taking up the pin row tool drops the selection, so that the row's pins start a selection of
// their own, and the application hears of it; the views repaint the selection dropped.
TEST_F(DesignTypePinTools, ThePinRowToolDropsTheSelectionAndSaysSo) {
    SelectionApp app;
    CHintView hints;
    m_doc->AddView(&hints);
    m_doc->GetPaletteBar()->SetTool(static_cast<int>(ID_TOOL_PIN_ROW),
                                    new CPinRowRecord("D", "1", 4, 1, 10, 0, 0, 1, 0, 4, 10));
    auto* pShape = new CBoxGroupShape(CPoint(10, 10), CPoint(110, 60));
    m_doc->SetCurrentShape(pShape, nullptr);
    m_doc->Select(pShape, 2, FALSE, FALSE, TRUE);
    ASSERT_EQ(m_doc->GetSelectionCount(), 1);
    EXPECT_NE(dynamic_cast<CPinRowTool*>(Make(ID_TOOL_PIN_ROW).get()), nullptr);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(app.m_nNotices, 1);
    EXPECT_EQ(std::count(hints.m_hints.begin(), hints.m_hints.end(), LPARAM{kHintRepaintRect}), 1);
    m_doc->RemoveView(&hints);
}

} // namespace
} // namespace wd::test
