// The symbol editor's commands over a real symbol box shape of a generated design: the box given
// back on Undo, pin drags undone and redone with the pins' items in the drawing following, and the
// repeat rules of pins.
#include "views/commands/design_type_commands.h"

#include "dbcore/drawing.h"
#include "dbcore/signal_item.h"
#include "documents/drawing_doc.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "tests/generator/design_generator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A document editing one symbol box.
class CSymbolTestDoc : public CDrawingDoc, public CSymbolBoxOwner {
public:
    CSymbolBoxShape* GetCurrentSymbolBox() override { return m_pBox; }
    void UpdateBounds() override { ++m_nBoundsUpdates; }
    BOOL ResolvePinOverlaps(CDrawGroup*) override { return TRUE; }
    // As the symbol documents do: the box's layout follows a move.
    void MoveSelectionBy(CPoint offset) override {
        CDrawingDoc::MoveSelectionBy(offset);
        m_pBox->GetGraphicsGroup()->RecalcRect();
    }

    CSymbolBoxShape* m_pBox = nullptr;
    int m_nBoundsUpdates = 0;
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
    std::unique_ptr<CSymbolObjectShape> m_pBox;
    CSymbolTestDoc m_doc;
};

TEST_F(DesignTypeCommandsTest, UndoOfAPinDragPutsThePinAndItsItemBack) {
    ASSERT_NE(Pin(), nullptr);
    const CRect before = Pin()->GetGraphicsRect();
    ASSERT_EQ(PinItemPoint(), CPoint(40, 10));
    CMovePinsCommand command(&m_doc, 0, 10, Pin(), TRUE);
    EXPECT_EQ(command.GetPositionCount(), 1);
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

} // namespace
