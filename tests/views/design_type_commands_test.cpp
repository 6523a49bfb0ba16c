// The symbol editor's commands over a real symbol box shape of a generated design: the box given
// back on Undo, pin drags undone and redone with the pins' items in the drawing following, and the
// repeat rules of pins.
#include "views/commands/design_type_commands.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "documents/drawing/drawing_doc.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/documents/documents_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/views/repaint_recorder.h"
#include "views/tools/design_move_tools.h"
#include "views/tools/drop_formats.h"
#include "views/tools/drop_tools.h"
#include "views/tools/pin_tool.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

// A document editing one symbol box.
class CSymbolTestDoc : public CDrawingDoc, public CSymbolBoxOwner {
public:
    CSymbolBoxShape* GetCurrentSymbolBox() override { return m_pBox; }
    void UpdateBounds() override { ++m_nBoundsUpdates; }
    BOOL ResolvePinOverlaps(CDrawGroup*) override { return m_bPlacesClear; }
    void OnSelectionCounts(int nSelected, int) override { m_nShownSelected = nSelected; }
    // As the symbol documents do: an added shape goes into the box (and its drawing).
    BOOL AddObject(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts, BOOL bMarkModified) override {
        if (auto* pPin = dynamic_cast<CSymbolPinShape*>(pObj)) {
            if (m_bRefuseNumbers && pPin->GetRecord()->GetNumberText() != kDefaultPinNumber) {
                m_bBoxesOnWhileAdding = g_messageBoxesOn;
                ThrowStatusException(CStatus(0x80050f0b));
            }
            m_pBox->AddChildShape(pPin, nullptr, FALSE);
        }
        return CDrawingDoc::AddObject(pObj, bRedraw, bUpdateCounts, bMarkModified);
    }
    // As the symbol documents do: the box's layout follows a move.
    void MoveSelectionBy(CPoint offset) override {
        CDrawingDoc::MoveSelectionBy(offset);
        m_pBox->GetGraphicsGroup()->RecalcRect();
    }

    CSymbolBoxShape* m_pBox = nullptr;
    int m_nBoundsUpdates = 0;
    int m_nShownSelected = -1;
    BOOL m_bPlacesClear = TRUE;
    BOOL m_bRefuseNumbers = FALSE;
    BOOL m_bBoxesOnWhileAdding = TRUE;
};

class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

class DesignTypeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 500;
        m_pDesign = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        m_pDrawing = CDrawing::CreateOfKind(&m_pDesign->Document(), "SYM", 33);
        CStatus status;
        m_pDrawing->SetBounds(status, 0, 0, 40, 20);
        ASSERT_NE(m_pDrawing->AddSignal(status, "A", 4, 40, 10, 70, 10, 1, -1), nullptr);
        m_pBox = std::make_unique<CSymbolObjectShape>(m_pDrawing.get(), FALSE);
        ASSERT_EQ(m_pBox->GetPinCount(), 1);
        m_doc.m_pBox = m_pBox.get();
        m_pFirstPin = Pin();
        m_doc.m_bAutoDelete = FALSE;
        m_doc.AddView(&m_view);
    }
    void TearDown() override {
        m_doc.SetLastCommand(nullptr);
        m_doc.RemoveView(&m_view);
        // The pins belong to the box, not to the document's lists.
        m_doc.GetTypeMap().RemoveAll();
        m_doc.DeselectAll(FALSE, FALSE, TRUE);
    }
    CSymbolPinShape* Pin() const { return dynamic_cast<CSymbolPinShape*>(m_pBox->GetPin(0)); }
    CPoint PinItemPoint() const {
        CStatus status;
        CSignalItem* pItem = m_pDrawing->FindSignalByName("A", status);
        return pItem != nullptr ? CPoint(pItem->GetFirstPoint()) : CPoint(-1, -1);
    }
    // What the pin-move tool does: the pin steps along the body and its item follows.
    void DragPin(int nSteps) {
        CPinPosition position(Pin(), m_pBox.get());
        position.Step(nSteps);
        position.Apply();

        Pin()->PlaceItem();
    }

    std::unique_ptr<wd_gen::CGeneratedDesign> m_pDesign;
    std::unique_ptr<CDrawing> m_pDrawing;
    // A pin drop made as the symbol view makes it, over three records of the clipboard.
    std::unique_ptr<CDropTool2> MakePinDrop(CPoint press) {
        CAttrRecord a("P1", "11", 0, 0, 1, 0, 4, 30), b("P2", "12", 0, 0, 1, 0, 4, 20),
            c("P3", "13", 0, 0, 1, 0, 4, 30);
        CObList records;
        records.AddTail(&a);
        records.AddTail(&b);
        records.AddTail(&c);
        BOOL bAccepted = FALSE;
        auto pTool = PinDropOf(records, press, bAccepted);
        EXPECT_TRUE(bAccepted);
        return pTool;
    }
    // A pin drop over the records on the clipboard, and whether it takes them.
    std::unique_ptr<CDropTool2> PinDropOf(CObList& records, CPoint press, BOOL& rAccepted) {
        m_source.Empty();
        m_source.CacheGlobalData(GetPinRecordsFormat(), WriteObjectListBlock(records));
        auto* pData = new COleDataObject;
        pData->Attach(&m_source);
        auto pTool = std::make_unique<CDropTool2>(pData, press, &m_view);
        rAccepted = pTool->AcceptData(pTool->m_pDataObject.get());
        return pTool;
    }
    // Places the tool's pins at the point as the release does.
    void Place(std::unique_ptr<CDropTool2> pTool, CPoint point) {
        pTool->Track(point);
        m_doc.SetActiveTool(pTool.release());
        m_doc.ApplyToolResult(100, 0);
        m_doc.DropActiveTool();
    }
    std::vector<CSymbolPinShape*> NewPins() const {
        std::vector<CSymbolPinShape*> pins;
        for (int i = 0; i < m_pBox->GetPinCount(); ++i) {
            auto* pPin = dynamic_cast<CSymbolPinShape*>(m_pBox->GetPin(i));
            if (pPin != nullptr && pPin != m_pFirstPin)
                pins.push_back(pPin);
        }
        return pins;
    }

    std::unique_ptr<CSymbolObjectShape> m_pBox;
    CSymbolPinShape* m_pFirstPin = nullptr;
    CSymbolTestDoc m_doc;
    CPlainView m_view;
    COleDataSource m_source;
};

TEST_F(DesignTypeCommandsTest, UndoOfAPinDragPutsThePinAndItsItemBack) {
    ASSERT_NE(Pin(), nullptr);
    const CRect before = Pin()->GetGraphicsRect();
    ASSERT_EQ(PinItemPoint(), CPoint(40, 10));
    CMovePinsCommand command(&m_doc, 0, 10, Pin(), TRUE);
    EXPECT_EQ(command.GetPositionCount(), 1);
    EXPECT_FALSE(command.Redo()) << "nothing undone yet";
    EXPECT_EQ(command.GetType(), kCommandTranslate);
    DragPin(1);
    const CRect after = Pin()->GetGraphicsRect();
    ASSERT_EQ(PinItemPoint(), CPoint(40, 20));

    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(Pin()->GetGraphicsRect(), before);
    EXPECT_EQ(PinItemPoint(), CPoint(40, 10)) << "the pin's item in the drawing follows the undo";
    EXPECT_EQ(m_doc.GetSingle(FALSE), Pin()) << "the pin is selected again";

    ASSERT_TRUE(command.Redo());
    EXPECT_EQ(Pin()->GetGraphicsRect(), after);
    EXPECT_EQ(PinItemPoint(), CPoint(40, 20));
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(PinItemPoint(), CPoint(40, 10)) << "a second Undo restores the first places";
    EXPECT_FALSE(command.Undo());
    EXPECT_EQ(PinItemPoint(), CPoint(40, 10));

    EXPECT_FALSE(command.CanRepeat());
    EXPECT_FALSE(command.Repeat());
}

TEST_F(DesignTypeCommandsTest, APinDragOfAGroupCapturesItsChildren) {
    CAttrRecord pinTemplate("CLK", "5", 0, 0, 1, 0, 4, 30);
    CDrawGroup group(CPoint(0, 0), CPoint(10, 10));
    for (int y : {0, 10}) {
        auto* pPin = new CSymbolPinShape(CRect(-30, y, 0, y), pinTemplate);
        pPin->SetOwner(m_pBox.get());
        group.AddChild(pPin);
    }
    CMovePinsCommand command(&m_doc, 0, 10, &group, TRUE);
    EXPECT_EQ(command.GetPositionCount(), 2);
    command.DiscardPositions();
    EXPECT_EQ(command.GetPositionCount(), 0);
}

TEST_F(DesignTypeCommandsTest, UndoOfAMoveThatGrewTheBoxShrinksItBack) {
    auto* pLine = new CLineShape(CPoint(10, 5), CPoint(30, 15), 48, 0, 0);
    m_pBox->AddChildShape(pLine, nullptr, FALSE);
    ASSERT_EQ(m_pBox->GetBody(), CRect(0, 0, 40, 20));
    m_doc.Select(pLine, 2, FALSE, FALSE, TRUE);
    CDesignTypeTranslateCommand command(&m_doc, 25, 0, nullptr, TRUE, TRUE);
    // The move, and the box growing over the moved graphics with the edge pin.
    m_doc.MoveSelectionBy(CPoint(25, 0));
    m_pBox->SnapRectToGrid(m_pBox->GetBody(), TRUE, FALSE);
    ASSERT_EQ(m_pBox->GetBody(), CRect(0, 0, 60, 20));
    ASSERT_EQ(Pin()->GetGraphicsRect().left, 60);

    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(pLine->m_rect.left, 10);
    EXPECT_EQ(m_pBox->GetBody(), CRect(0, 0, 40, 20));
    EXPECT_EQ(Pin()->GetGraphicsRect().left, 40) << "the edge pin moved back with the edge";
    EXPECT_EQ(m_doc.m_nBoundsUpdates, 1);

    // Redo leaves the box as the redone move makes it.
    ASSERT_TRUE(command.Redo());
    EXPECT_EQ(pLine->m_rect.left, 35);
    EXPECT_EQ(m_doc.m_nBoundsUpdates, 1);
    m_doc.DeselectAll(FALSE, FALSE, TRUE);
}

TEST_F(DesignTypeCommandsTest, AddedPinsAreNeverRepeated) {
    CDesignTypeAddCommand withPin(&m_doc, Pin(), TRUE, TRUE);
    EXPECT_FALSE(withPin.CanRepeat());
    CSymbolObjectShape other(m_pDrawing.get(), FALSE);
    CDesignTypeAddCommand withoutPin(&m_doc, &other, TRUE, TRUE);
    EXPECT_TRUE(withoutPin.CanRepeat());
    EXPECT_TRUE(withoutPin.IsKindOf(RUNTIME_CLASS(CAddObjectsCommand)));
    CDesignTypeDeleteCommand remove(&m_doc, nullptr, FALSE);
    EXPECT_EQ(remove.GetCommandId(), kCmdDeleteSelection);
}

// An empty list of pins reads, but there is nothing to place: no drop; nor is data without pins,
// nor the format offered without its data.
TEST_F(DesignTypeCommandsTest, AnEmptyListOfPinsIsNoDrop) {
    CObList none;
    BOOL bAccepted = TRUE;
    const std::unique_ptr<CDropTool2> pTool = PinDropOf(none, CPoint(10, -4), bAccepted);
    EXPECT_FALSE(bAccepted);
    EXPECT_EQ(pTool->GetRecordCount(), 0);
    m_source.Empty();
    auto* pData = new COleDataObject;
    pData->Attach(&m_source);
    CDropTool2 noPins(pData, CPoint(10, -4), &m_view);
    EXPECT_FALSE(noPins.AcceptData(pData));
    m_source.CacheGlobalData(GetPinRecordsFormat(), nullptr);
    auto* pWithout = new COleDataObject;
    pWithout->Attach(&m_source);
    CDropTool2 without(pWithout, CPoint(10, -4), &m_view);
    EXPECT_FALSE(without.AcceptData(pWithout));
    EXPECT_EQ(without.GetRecordCount(), 0);
    // A list that holds something other than pin records is no drop either, and says so.
    CDrawGroup group;
    CObList foreign;
    foreign.AddTail(&group);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    BOOL bForeign = TRUE;
    const std::unique_ptr<CDropTool2> pForeign = PinDropOf(foreign, CPoint(10, -4), bForeign);
    EXPECT_FALSE(bForeign);
    EXPECT_EQ(pForeign->GetRecordCount(), 0);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    WdResetMessageBoxScript();
}

TEST_F(DesignTypeCommandsTest, PinsDroppedNearTheTopEdgeStandOnItOneGridStepApart) {
    std::unique_ptr<CDropTool2> pTool = MakePinDrop(CPoint(10, -4));
    ASSERT_EQ(pTool->GetRecordCount(), 3);
    // The pins are prepared for each side, running out from the press point (the top side's run
    // up), one grid step apart.
    for (int nSide = 0; nSide < 4; ++nSide) {
        SCOPED_TRACE(nSide);
        CDrawGroup* pSide = pTool->GetSideGroup(nSide);
        ASSERT_NE(pSide, nullptr);
        ASSERT_EQ(pSide->GetChildCount(), 3);
        EXPECT_EQ(pTool->GetAttachPoint(nSide), CPoint(10, -4));
        // Down the left and right edges, across the top and bottom ones.
        for (int i = 1; i < 3; ++i) {
            const CRect a = pSide->GetChild(i - 1)->m_rect, b = pSide->GetChild(i)->m_rect;
            EXPECT_EQ(nSide <= 1 ? b.top - a.top : b.left - a.left, 10) << i;
        }
    }
    EXPECT_EQ(pTool->GetSideGroup(4), nullptr);
    wd::test::SelectionApp app;
    wd::test::RepaintRecorder repaints;
    m_doc.AddView(&repaints);
    m_doc.SetModifiedFlag(FALSE);
    Place(std::move(pTool), CPoint(11, -3));
    m_doc.RemoveView(&repaints);

    const std::vector<CSymbolPinShape*> pins = NewPins();
    ASSERT_EQ(pins.size(), 3u);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(app.m_nLastSelected, 3) << "the application hears of the placed pins' selection";
    EXPECT_EQ(m_doc.m_nShownSelected, 3) << "the counts shown take in the placed pins";
    CStatus status;
    const char* const names[] = {"P1", "P2", "P3"};
    const int lengths[] = {30, 20, 30};
    int nLastX = INT_MIN;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(pins[i]->GetSide(m_pBox.get(), FALSE), 2) << "on the top edge";
        CSignalItem* pItem = m_pDrawing->FindSignalByName(names[i], status);
        ASSERT_NE(pItem, nullptr) << "the pin is in the drawing";
        const CPoint pin(pItem->GetFirstPoint()), label(pItem->GetSecondPoint());
        EXPECT_EQ(pin.y, 0);
        EXPECT_EQ(pin.y - label.y, lengths[i]) << "the label distance is the line's length";
        if (i > 0) {
            EXPECT_EQ(pin.x - nLastX, 10) << "one grid step right of the one before";
        }
        nLastX = pin.x;
        // The views repaint where the pin now stands.
        EXPECT_TRUE(repaints.Covers(CRect(pins[i]->GetGraphicsRect().TopLeft(), CSize(1, 1))));
    }
    EXPECT_EQ(m_doc.GetSelectionCount(), 3);
    EXPECT_TRUE(g_messageBoxesOn);
    // The drop is one command over the three pins, for Undo to take away again.
    ASSERT_NE(m_doc.GetLastCommand(), nullptr);
    EXPECT_EQ(m_doc.GetLastCommand()->GetObjects().GetCount(), 3);
}

TEST_F(DesignTypeCommandsTest, ThePinPreviewIsDrawnAgainOnlyWhenThePointMoved) {
    std::unique_ptr<CDropTool2> pTool = MakePinDrop(CPoint(10, -4));
    pTool->Track(CPoint(11, -3));
    EXPECT_FALSE(pTool->NeedsRedraw(11, -3));
    EXPECT_TRUE(pTool->NeedsRedraw(25, -3)) << "moved along the same edge";
    EXPECT_TRUE(pTool->NeedsRedraw(60, 10));
    // Without a document that edits a symbol there is nothing to place.
    CDrawingDoc plain;
    EXPECT_FALSE(pTool->CreateResult(&plain));
}

// The preview of dropped pins is drawn at the point it is given, or at the current one.
TEST_F(DesignTypeCommandsTest, ThePinPreviewIsDrawnAtTheGivenPointOrTheCurrentOne) {
    std::unique_ptr<CDropTool2> pTool = MakePinDrop(CPoint(10, -4));
    pTool->Track(CPoint(30, -3));
    CDesignGdiCache cache(15);
    cache.m_nColorMode = 1;
    const auto drawn = [&](const CPoint* pPoint) {
        MemoryCanvas canvas(200, 200);
        canvas.m_dc.SetViewportOrg(60, 80); // the pins run up from the top edge
        pTool->DrawFeedback(&canvas.m_dc, &cache, 100, pPoint);
        canvas.m_dc.SetViewportOrg(0, 0);
        return canvas.Pixels();
    };
    const CPoint current = pTool->m_ptCurrent, other(70, 10);
    const std::vector<COLORREF> atCurrent = drawn(nullptr);
    EXPECT_EQ(drawn(&current), atCurrent);
    EXPECT_NE(drawn(&other), atCurrent);
}

TEST_F(DesignTypeCommandsTest, KeepingWhatStandsUnderDroppedPinsPlacesNone) {
    m_doc.m_bPlacesClear = FALSE;
    Place(MakePinDrop(CPoint(10, -4)), CPoint(11, -3));
    EXPECT_TRUE(NewPins().empty());
    EXPECT_EQ(m_pBox->GetPinCount(), 1);
}

TEST_F(DesignTypeCommandsTest, ARefusedPinNumberIsRetriedWithTheDefaultAndBoxesComeBackOn) {
    m_doc.m_bRefuseNumbers = TRUE;
    Place(MakePinDrop(CPoint(10, -4)), CPoint(11, -3));
    EXPECT_FALSE(m_doc.m_bBoxesOnWhileAdding) << "the first try ran with message boxes off";
    EXPECT_TRUE(g_messageBoxesOn) << "on again although the document threw";
    const std::vector<CSymbolPinShape*> pins = NewPins();
    ASSERT_FALSE(pins.empty());
    EXPECT_EQ(pins[0]->GetRecord()->GetNumberText(), CString(kDefaultPinNumber));
}

// A row of three pins placed right of the box: named and numbered by the template's row one step
// apart, a grid step times the pitch apart down the edge; the template then goes on by the row.
TEST_F(DesignTypeCommandsTest, ARowOfPinsIsNumberedByItsTemplateAndSpacedByItsPitch) {
    CPinRowRecord row("D1", "1", 3, 1, 2, 0, 0, 1, 0, 4, 20);
    CPinRowTool tool(kPinRowCommand, CPoint(50, 5), &row, m_pBox.get());
    EXPECT_TRUE(tool.m_bSnap) << "pins take snapped points";
    tool.Track(CPoint(50, 5));
    ASSERT_TRUE(tool.Release(CPoint(50, 5)));
    CPoint right(50, 5), left(-10, 5);
    EXPECT_EQ(tool.SideOf(right), 0);
    EXPECT_EQ(tool.SideOf(left), 1);
    EXPECT_NE(tool.CandidateFor(CPoint(50, 5), nullptr), tool.CandidateFor(CPoint(-10, 5), nullptr));
    std::unique_ptr<CDrawObj> pRow(tool.CreateResult(1));
    auto* pGroup = dynamic_cast<CDrawGroup*>(pRow.get());
    ASSERT_NE(pGroup, nullptr);
    std::vector<CSymbolPinShape*> pins;
    for (POSITION pos = pGroup->GetFirstChild(); pos;)
        pins.push_back(dynamic_cast<CSymbolPinShape*>(pGroup->GetNextChild(pos)));
    ASSERT_EQ(pins.size(), 3u);
    const char* const names[] = {"D1", "D2", "D3"};
    const char* const numbers[] = {"1", "2", "3"};
    const int g = m_pBox->GetGridStep();
    for (size_t i = 0; i < pins.size(); ++i) {
        ASSERT_NE(pins[i], nullptr);
        EXPECT_EQ(pins[i]->GetRecord()->GetNameText(), CString(names[i]));
        EXPECT_EQ(pins[i]->GetRecord()->GetNumberText(), CString(numbers[i]));
        if (i > 0) {
            EXPECT_EQ(pins[i]->GetGraphicsRect().top - pins[i - 1]->GetGraphicsRect().top, 2 * g) << i;
            EXPECT_EQ(pins[i]->GetGraphicsRect().left, pins[i - 1]->GetGraphicsRect().left) << i;
        }
    }
    // The row's first pin attaches on the box's right edge.
    EXPECT_EQ(pins[0]->GetGraphicsRect().left, m_pBox->GetBody().right);
    EXPECT_EQ(row.GetNameText(), CString("D4"));
    EXPECT_EQ(row.GetNumberText(), CString("4"));

    // Above the box the row runs along the top edge, spaced across.
    CPinRowRecord top("T1", "1", 2, 1, 2, 0, 0, 1, 0, 4, 20);
    CPoint above(20, -10);
    CPinRowTool topTool(kPinRowCommand, above, &top, m_pBox.get());
    topTool.Track(above);
    EXPECT_EQ(topTool.SideOf(above), 2);
    std::unique_ptr<CDrawObj> pTopRow(topTool.CreateResult(1));
    auto* pTopGroup = dynamic_cast<CDrawGroup*>(pTopRow.get());
    ASSERT_NE(pTopGroup, nullptr);
    POSITION topPos = pTopGroup->GetFirstChild();
    CDrawObj* pTopFirst = pTopGroup->GetNextChild(topPos);
    ASSERT_NE(topPos, nullptr);
    CDrawObj* pTopSecond = pTopGroup->GetNextChild(topPos);
    EXPECT_EQ(pTopSecond->m_rect.left - pTopFirst->m_rect.left, 2 * g);
    EXPECT_EQ(pTopSecond->m_rect.top, pTopFirst->m_rect.top);

    // A row of one pin places that pin.
    CPinRowRecord single("S1", "1", 1, 1, 2, 0, 0, 1, 0, 4, 20);
    CPinRowTool singleTool(kPinRowCommand, CPoint(50, 5), &single, m_pBox.get());
    singleTool.Track(CPoint(50, 5));
    std::unique_ptr<CDrawObj> pSingleRow(singleTool.CreateResult(1));
    auto* pSingleGroup = dynamic_cast<CDrawGroup*>(pSingleRow.get());
    ASSERT_NE(pSingleGroup, nullptr);
    EXPECT_EQ(pSingleGroup->GetChildCount(), 1);

    // A row of pins with an inner wedge reaches 3 units into the box; a row of no pins places
    // nothing.
    CPinRowRecord wedged("W1", "1", 2, 1, 2, 1, 0, 1, 0, 4, 20);
    CPinRowTool wedgeTool(kPinRowCommand, CPoint(50, 5), &wedged, m_pBox.get());
    wedgeTool.Track(CPoint(50, 5));
    std::unique_ptr<CDrawObj> pWedgedRow(wedgeTool.CreateResult(1));
    auto* pWedgedGroup = dynamic_cast<CDrawGroup*>(pWedgedRow.get());
    ASSERT_NE(pWedgedGroup, nullptr);
    POSITION pos = pWedgedGroup->GetFirstChild();
    auto* pFirstWedged = dynamic_cast<CSymbolPinShape*>(pWedgedGroup->GetNextChild(pos));
    ASSERT_NE(pFirstWedged, nullptr);
    EXPECT_EQ(pFirstWedged->GetGraphicsRect().left, m_pBox->GetBody().right - 3);
    CPinRowRecord none("N1", "1", 0, 1, 2, 0, 0, 1, 0, 4, 20);
    CPinRowTool noneTool(kPinRowCommand, CPoint(50, 5), &none, m_pBox.get());
    noneTool.Track(CPoint(50, 5));
    EXPECT_EQ(noneTool.CreateResult(1), nullptr);
}

// Pins dragged along their box keep their spacing: the steps are counted from the pin the drag
// began on to the point it ends at.
TEST_F(DesignTypeCommandsTest, DraggedPinsStepFromThePinTheDragBeganOn) {
    CPinRowRecord row("D1", "1", 2, 1, 2, 0, 0, 1, 0, 4, 20);
    CPinRowTool rowTool(kPinRowCommand, CPoint(50, 5), &row, m_pBox.get());
    rowTool.Track(CPoint(50, 5));
    std::unique_ptr<CDrawObj> pRow(rowTool.CreateResult(1));
    auto* pGroup = dynamic_cast<CDrawGroup*>(pRow.get());
    ASSERT_NE(pGroup, nullptr);
    std::vector<CDrawObj*> pins;
    for (POSITION pos = pGroup->GetFirstChild(); pos;)
        pins.push_back(pGroup->GetNextChild(pos));
    ASSERT_EQ(pins.size(), 2u);
    const auto place = [&](CDrawObj* pPin) {
        return CPinPosition(dynamic_cast<CObjectGroupShape*>(pPin), m_pBox.get()).GetIndex();
    };
    const int nApart = place(pins[1]) - place(pins[0]);
    ASSERT_NE(nApart, 0);
    const CPoint press = pins[1]->m_rect.CenterPoint();
    const CPoint end = press + CPoint(0, 2 * m_pBox->GetGridStep());
    CPinMoveTool tool(nullptr, pins, press, press, m_pBox.get());
    tool.Track(end);
    EXPECT_TRUE(tool.CreateResult(nullptr));
    EXPECT_EQ(place(pins[1]), CPinPosition(end, m_pBox.get()).GetIndex()) << "the pressed pin";
    EXPECT_EQ(place(pins[1]) - place(pins[0]), nApart) << "the other pin keeps its distance";
    // A drag that began on none of the pins counts from the first.
    const CPoint off(-1000, -1000);
    ASSERT_FALSE(pins[0]->HitTestRect(off, 4) || pins[1]->HitTestRect(off, 4));
    const CPoint further = end + CPoint(0, 2 * m_pBox->GetGridStep());
    CPinMoveTool offPins(nullptr, pins, off, off, m_pBox.get());
    offPins.Track(further);
    EXPECT_TRUE(offPins.CreateResult(nullptr));
    EXPECT_EQ(place(pins[0]), CPinPosition(further, m_pBox.get()).GetIndex()) << "the first pin";
    EXPECT_EQ(place(pins[1]) - place(pins[0]), nApart);
    // Without a box to run round, the pins stay where they are.
    const CRect before = pins[0]->m_rect;
    CPinMoveTool noBox(nullptr, pins, further, further, nullptr);
    noBox.Track(end);
    EXPECT_TRUE(noBox.CreateResult(nullptr));
    EXPECT_EQ(pins[0]->m_rect, before);
}

// A symbol pin lands with its inner end on the box edge; its preview is drawn only away from the
// place it would take, and again only when the point moves.
TEST_F(DesignTypeCommandsTest, ASymbolPinLandsWithItsInnerEndOnTheEdge) {
    CAttrRecord pinTemplate("Q1", "7", 0, 0, 1, 0, 4, 20);
    const CRect body = m_pBox->GetBody();
    const CPoint edge(body.right, body.top + 10);
    CPinTool tool(kSymbolPinCommand, edge, &pinTemplate, m_pBox.get());
    MemoryCanvas canvas(120, 80);
    CGdiCache cache(15);
    const std::vector<COLORREF> blank = canvas.Pixels();
    tool.DrawFeedback(&canvas.m_dc, &cache, 100, &edge);
    EXPECT_EQ(canvas.Pixels(), blank) << "at its own place the preview is not drawn";
    const CPoint above(body.left + 20, body.top - 5); // the top edge: another candidate
    tool.DrawFeedback(&canvas.m_dc, &cache, 100, &above);
    EXPECT_NE(canvas.Pixels(), blank);
    tool.Track(CPoint(body.right + 30, body.top + 10));
    EXPECT_FALSE(tool.NeedsRedraw(tool.m_ptCurrent.x, tool.m_ptCurrent.y));
    EXPECT_TRUE(tool.NeedsRedraw(body.left - 30, body.top + 10));
    std::unique_ptr<CDrawObj> pPin(tool.CreateResult(1));
    auto* pShape = dynamic_cast<CSymbolPinShape*>(pPin.get());
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetGraphicsRect().left, body.right);
    EXPECT_EQ(pShape->GetGraphicsRect().CenterPoint().y, body.top + 10);
    // A pin with an inner wedge reaches 3 units into the box.
    CAttrRecord wedged("Q2", "8", 1, 0, 1, 0, 4, 20);
    CPinTool wedgeTool(kSymbolPinCommand, CPoint(body.right + 30, body.top + 10), &wedged, m_pBox.get());
    std::unique_ptr<CDrawObj> pWedged(wedgeTool.CreateResult(1));
    auto* pWedgedShape = dynamic_cast<CSymbolPinShape*>(pWedged.get());
    ASSERT_NE(pWedgedShape, nullptr);
    EXPECT_EQ(pWedgedShape->GetGraphicsRect().left, body.right - 3);
}

// A Ctrl drag of a pin in a symbol copies it: the copy stands at the new place, in the box and
// selected, the pin itself stays, and the symbol has changes to save.
TEST_F(DesignTypeCommandsTest, ACtrlDraggedPinLeavesACopyAtTheNewPlace) {
    CSymbolPinShape* pPin = Pin();
    const CRect before = pPin->GetGraphicsRect();
    m_doc.DeselectAll(FALSE, FALSE, TRUE);
    m_doc.SetModifiedFlag(FALSE);
    const CPoint at = before.CenterPoint();
    CPinMoveTool tool(&m_doc.GetSelectionSet(), {pPin}, at, at, m_pBox.get());
    tool.m_bTracking = TRUE;
    const CRect body = m_pBox->GetBody();
    tool.Track(CPoint(body.left + 20, body.top - 10)); // the top edge
    wd::test::SelectionApp app;
    EXPECT_TRUE(tool.EndsAfterCreate(&m_doc));
    EXPECT_EQ(app.m_nLastSelected, 1) << "the application hears of the copy's selection";
    EXPECT_EQ(m_pBox->GetPinCount(), 2);
    EXPECT_EQ(pPin->GetGraphicsRect(), before) << "the pin itself stays";
    const std::vector<CDrawObj*> selected = m_doc.GetSelection();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(selected[0], static_cast<CDrawObj*>(pPin));
    EXPECT_NE(static_cast<CSymbolPinShape*>(selected[0])->GetGraphicsRect(), before);
    EXPECT_TRUE(m_doc.IsModified());

    // Two pins dragged so leave two copies, both selected; the marks of the copy selected before
    // are repainted away.
    CRect oldMarks;
    selected[0]->GetInvalidRect(&oldMarks);
    CPinMoveTool both(&m_doc.GetSelectionSet(), {pPin, selected[0]}, at, at, m_pBox.get());
    both.m_bTracking = TRUE;
    both.Track(CPoint(body.left - 10, body.top + 10)); // the left edge
    wd::test::RepaintRecorder repaints;
    m_doc.AddView(&repaints);
    EXPECT_TRUE(both.EndsAfterCreate(&m_doc));
    m_doc.RemoveView(&repaints);
    EXPECT_TRUE(repaints.Covers(oldMarks));
    EXPECT_EQ(m_pBox->GetPinCount(), 4);
    EXPECT_EQ(m_doc.GetSelection().size(), 2u);
    EXPECT_EQ(app.m_nLastSelected, 2);
}

// The preview of pins being dragged is drawn where they would go, and drawn again it is gone.
TEST_F(DesignTypeCommandsTest, ThePreviewOfDraggedPinsIsDrawnAndDrawnAgainLeavesNothing) {
    CSymbolPinShape* pPin = Pin();
    const CPoint at = pPin->GetGraphicsRect().CenterPoint();
    CPinMoveTool tool(&m_doc.GetSelectionSet(), {pPin}, at, at, m_pBox.get());
    tool.m_bTracking = TRUE;
    const CRect body = m_pBox->GetBody();
    tool.Track(CPoint(body.left + 20, body.top - 10));
    MemoryCanvas canvas(120, 80);
    CGdiCache cache(15);
    const std::vector<COLORREF> blank = canvas.Pixels();
    tool.DrawFeedback(&canvas.m_dc, &cache, 100, nullptr);
    EXPECT_NE(canvas.Pixels(), blank);
    auto* pShown = dynamic_cast<CObjectGroupShape*>(tool.m_pPreview->GetChild(0));
    ASSERT_NE(pShown, nullptr);
    EXPECT_EQ(CPinPosition(pShown, m_pBox.get()).GetIndex(),
              CPinPosition(tool.m_ptCurrent, m_pBox.get()).GetIndex())
        << "on the top edge, where the pin would go";
    tool.DrawFeedback(&canvas.m_dc, &cache, 100, nullptr);
    EXPECT_EQ(canvas.Pixels(), blank);
}

} // namespace
