// Symbol box shapes over symbol drawings: the grid snapping of the body, children written into
// the drawing as they are added, the body and pins kept in step, reloading, and a refused pin.
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "graphics_fixture.h"
#include "platform/win/dialogs/message_box.h"
#include "shape_stand_ins.h"
#include "tests/generator/design_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class SymbolShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 500;
        m_pDesign = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        m_pDrawing = CDrawing::CreateOfKind(&m_pDesign->Document(), "SYM", 33);
    }
    CDrawing& Drawing() { return *m_pDrawing; }
    // The first generated part's symbol drawing and the entry that numbers its pins.
    void FirstPart(CDrawing** ppDefinition, CListEntry** ppEntry) {
        ASSERT_FALSE(m_pDesign->m_parts.empty());
        CKind13Element* pPart = m_pDesign->m_parts.front();
        *ppDefinition = dynamic_cast<CDrawing*>(pPart->GetDefinition());
        *ppEntry = pPart->GetEntry();
        ASSERT_NE(*ppDefinition, nullptr);
        ASSERT_NE(*ppEntry, nullptr);
    }

    TempConfigHome m_config;
    std::unique_ptr<wd_gen::CGeneratedDesign> m_pDesign;
    std::unique_ptr<CDrawing> m_pDrawing;
};

// Truncation would put -12 on -10 and shrink negative edges: the body grows to the grid both ways.
TEST_F(SymbolShapesTest, BodySnapsOutwardsToTheGrid) {
    struct Case {
        CRect given, snapped;
    } const cases[] = {
        {CRect(-5, -5, 5, 5), CRect(-10, -10, 10, 10)}, {CRect(1, 1, 11, 11), CRect(0, 0, 20, 20)},
        {CRect(0, 0, 10, 10), CRect(0, 0, 10, 10)},     {CRect(-12, -14, -1, 3), CRect(-20, -20, 0, 10)},
        {CRect(20, 30, 41, 59), CRect(20, 30, 50, 60)},
    };
    for (const Case& c : cases) {
        CSymbolObjectShape shape(&Drawing(), FALSE);
        ASSERT_TRUE(shape.GetBody().IsRectEmpty());
        shape.SnapRectToGrid(c.given, FALSE, FALSE);
        EXPECT_EQ(shape.GetBody(), c.snapped);
        POINT centre{};
        shape.GetBodyCentre(&centre);
        EXPECT_EQ(CPoint(centre), c.snapped.CenterPoint());
    }
}

// Texts, pictures and group elements go with the labels of a symbol; a type without a row has no
// group and is not taken.
TEST_F(SymbolShapesTest, ChildrenAreRoutedByType) {
    struct CTyped : public CDrawObj {
        explicit CTyped(int nType) : m_nType(nType) {}
        int GetType() const override { return m_nType; }
        int m_nType;
    };
    struct Case {
        int nType, nGroup;
    } const cases[] = {{2127, -1}, {2128, 1},   {2131, 1},  {2136, 1},  {2137, 0},  {2138, 1},  {2139, -1},
                       {2140, -1}, {2141, 0},   {2145, -1}, {2146, 1},  {2148, 1},  {2149, -1}, {65515, 0},
                       {65523, 0}, {65524, -1}, {65526, 2}, {65532, 2}, {65535, 3}, {65533, -1}};
    CSymbolObjectShape shape(&Drawing(), FALSE);
    for (const Case& c : cases) {
        CTyped child(c.nType);
        EXPECT_EQ(shape.GetChildGroupFor(&child), c.nGroup < 0 ? nullptr : shape.GetGroup(c.nGroup))
            << c.nType;
    }
}

// A graphic dropped beyond the body goes into the drawing, the body grows to the grid over it, the
// pin on the moved edge moves with it, and a shape built again from the drawing is the same.
TEST_F(SymbolShapesTest, AddedChildrenGoIntoTheDrawing) {
    CStatus status;
    Drawing().SetBounds(status, 0, 0, 40, 20);
    ASSERT_NE(Drawing().AddSignal(status, "A", 4, 40, 10, 70, 10, 1, -1), nullptr);
    CSymbolObjectShape shape(&Drawing(), FALSE);
    EXPECT_EQ(shape.GetBody(), CRect(0, 0, 40, 20));
    ASSERT_EQ(shape.GetPinCount(), 1);
    auto* pPin = dynamic_cast<CSymbolPinShape*>(shape.GetPin(0));
    ASSERT_NE(pPin, nullptr);
    EXPECT_EQ(pPin->GetSide(&shape, FALSE), 0);
    EXPECT_EQ(pPin->GetGraphicsRect().left, 40);

    auto* pLine = new CLineShape(CPoint(10, 5), CPoint(57, 15), 48, 0, 0);
    shape.AddChildShape(pLine, nullptr, FALSE);
    EXPECT_EQ(shape.GetBody(), CRect(0, 0, 60, 20));
    EXPECT_EQ(pPin->GetGraphicsRect().left, 60);
    std::unique_ptr<CElementIter> pIter = Drawing().CreateElementIterator(status, 0);
    int nElements = 0;
    while (pIter->Next(status) != nullptr)
        ++nElements;
    EXPECT_EQ(nElements, 1);

    // A pin dropped on the left edge becomes a signal of the drawing, placed on that edge.
    CAttrRecord pinTemplate("CLK", "5", 0, 0, 1, 0, 4, 30);
    shape.AddChildShape(new CSymbolPinShape(CRect(-30, 10, 0, 10), pinTemplate), nullptr, FALSE);
    ASSERT_EQ(shape.GetPinCount(), 2);
    CSignalItem* pClock = Drawing().FindSignalByName("CLK", status);
    ASSERT_NE(pClock, nullptr);
    EXPECT_EQ(CPoint(pClock->GetFirstPoint()), CPoint(0, 10));
    EXPECT_EQ(CPoint(pClock->GetSecondPoint()), CPoint(-30, 10));
    // A pin dropped beside the body past its bottom corner leaves the body as it was.
    CAttrRecord lowTemplate("LOW", "6", 0, 0, 1, 0, 4, 30);
    shape.AddChildShape(new CSymbolPinShape(CRect(60, 30, 90, 30), lowTemplate), nullptr, FALSE);
    ASSERT_EQ(shape.GetPinCount(), 3);
    EXPECT_EQ(shape.GetBody(), CRect(0, 0, 60, 20));
    EXPECT_EQ(shape.GetPin(2)->GetGraphicsRect(), CRect(60, 30, 90, 30));

    pLine->MoveBy(CPoint(0, 2), FALSE);
    shape.WriteBackAll();
    CRect bounds(Drawing().GetBounds(status));
    EXPECT_EQ(bounds, CRect(0, 0, 60, 20));
    ASSERT_NE(pLine->GetElement(), nullptr);
    EXPECT_EQ(pLine->GetElement()->GetValue(1), 7) << "the moved line is written too";
    EXPECT_EQ(pLine->GetElement()->GetValue(3), 17);
    CSignalItem* pA = Drawing().FindSignalByName("A", status);
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(CPoint(pA->GetFirstPoint()), CPoint(60, 10));
    EXPECT_EQ(CPoint(pA->GetSecondPoint()), CPoint(90, 10));
    // Each pin shape is found by its signal; a copy of one takes a record of its own.
    EXPECT_EQ(shape.FindPinShape(static_cast<const CSignalItem*>(pA)), pPin);
    EXPECT_EQ(shape.FindPinShape(static_cast<const CSignalItem*>(pClock)), shape.GetPin(1));
    ASSERT_NE(pPin->GetRecord(), nullptr);
    std::unique_ptr<CDrawObj> pCopy(pPin->CloneOffset(CPoint(0, 0), 0));
    auto* pPinCopy = dynamic_cast<CSymbolPinShape*>(pCopy.get());
    ASSERT_NE(pPinCopy, nullptr);
    ASSERT_NE(pPinCopy->GetRecord(), nullptr);
    EXPECT_NE(pPinCopy->GetRecord(), pPin->GetRecord());
    EXPECT_EQ(pPinCopy->GetRecord()->m_name, pPin->GetRecord()->m_name);
    // A pin shape without a record copies without one.
    CSymbolPinShape bare;
    std::unique_ptr<CDrawObj> pBareCopy(bare.CloneOffset(CPoint(5, 5), 0));
    auto* pBarePin = dynamic_cast<CSymbolPinShape*>(pBareCopy.get());
    ASSERT_NE(pBarePin, nullptr);
    EXPECT_EQ(pBarePin->GetRecord(), nullptr);

    CSymbolObjectShape reloaded(&Drawing(), FALSE);
    EXPECT_EQ(reloaded.GetBody(), shape.GetBody());
    EXPECT_EQ(reloaded.GetPinCount(), shape.GetPinCount());
    EXPECT_EQ(reloaded.GetGraphicsGroup()->GetChildCount(), shape.GetGraphicsGroup()->GetChildCount());
    for (int i = 0; i < reloaded.GetPinCount(); ++i)
        EXPECT_EQ(reloaded.GetPin(i)->GetGraphicsRect(), shape.GetPin(i)->GetGraphicsRect()) << i;
    const CSignalItem* pLate = Drawing().AddSignal(status, "Z", 4, 0, 15, -30, 15, 1, -1);
    ASSERT_NE(pLate, nullptr);
    EXPECT_EQ(shape.FindPinShape(pLate), nullptr) << "a signal the shape does not show";
}

// Recalculating the box after a drawing inside it has grown refits the body around the drawing,
// and the pins on the moved edge go with it.
TEST_F(SymbolShapesTest, ARecalculatedBoxGrowsItsBodyOverItsDrawing) {
    CStatus status;
    Drawing().SetBounds(status, 0, 0, 40, 20);
    ASSERT_NE(Drawing().AddSignal(status, "A", 4, 40, 10, 70, 10, 1, -1), nullptr);
    CSymbolObjectShape shape(&Drawing(), FALSE);
    shape.AddChildShape(new CLineShape(CPoint(10, 5), CPoint(30, 15), 48, 0, 0), nullptr, FALSE);
    ASSERT_EQ(shape.GetBody(), CRect(0, 0, 40, 20));
    ASSERT_EQ(shape.GetGraphicsGroup()->GetChildCount(), 1);
    shape.GetGraphicsGroup()->GetChild(0)->m_rect = CRect(10, 5, 57, 15);
    shape.GetGraphicsGroup()->RecalcRect();
    shape.RecalcRect();
    EXPECT_EQ(shape.GetBody(), CRect(0, 0, 60, 20));
    EXPECT_EQ(shape.GetPin(0)->GetGraphicsRect().left, 60);
}

// A pin's dialog changes the pin only when confirmed, and says whether it did.
// The symbol's edit counts when the user confirmed its property editor, not when he cancelled it;
// a confirmed edit repaints the symbol and leaves the selection as it was.
TEST_F(SymbolShapesTest, TheSymbolAnswersWhatItsPropertyEditorDid) {
    CSymbolObjectShape shape(&Drawing(), FALSE);
    for (int nAnswer : {1, 0}) {
        StandInServices services;
        services.m_nPropAnswer = nAnswer;
        ShapeServicesScope scope(&services);
        EXPECT_EQ(shape.EditProperties(0, 0, nullptr), nAnswer != 0) << nAnswer;
        EXPECT_EQ(services.m_propItemObjects, std::vector<CModelObject*>{&Drawing()});
        TestDocument doc;
        EXPECT_EQ(shape.EditProperties(0, 0, &doc), nAnswer != 0) << nAnswer;
        const size_t nRepaints = nAnswer != 0 ? 1 : 0;
        EXPECT_EQ(doc.m_invalidated, std::vector<CRect>(nRepaints, shape.m_rect));
        const std::pair<BOOL, BOOL> repaintOnly(TRUE, FALSE);
        EXPECT_EQ(doc.m_invalidateFlags, (std::vector<std::pair<BOOL, BOOL>>(nRepaints, repaintOnly)));
    }
}

TEST_F(SymbolShapesTest, APinsDialogChangesThePinOnlyWhenConfirmed) {
    CStatus status;
    Drawing().SetBounds(status, 0, 0, 40, 20);
    CSignalItem* pSignal = Drawing().AddSignal(status, "A", 4, 40, 10, 70, 10, 1, -1);
    ASSERT_NE(pSignal, nullptr);
    CSymbolObjectShape shape(&Drawing(), FALSE);
    auto* pPin = dynamic_cast<CSymbolPinShape*>(shape.GetPin(0));
    ASSERT_NE(pPin, nullptr);
    class PinDialog : public CPlacedShapeServices {
    public:
        BOOL EditPinRecord(CAttrRecord* pRecord, CBoxGroupShape*) override {
            pRecord->m_name = "B";
            return m_bOk;
        }
        BOOL m_bOk = FALSE;
    } dialog;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&dialog);
    EXPECT_FALSE(pPin->EditProperties(0, 0, nullptr));
    EXPECT_EQ(pSignal->GetName(status), CString("A")) << "cancelled";
    dialog.m_bOk = TRUE;
    EXPECT_TRUE(pPin->EditProperties(0, 0, nullptr));
    EXPECT_EQ(pSignal->GetName(status), CString("B"));
    ASSERT_NE(pPin->GetNameText(), nullptr);
    EXPECT_EQ(pPin->GetNameText()->m_strText, CString("B")) << "the pin is built again with its new name";
    // A pin shape outside any box asks its dialog too.
    CSymbolPinShape loose(pSignal, nullptr);
    dialog.m_bOk = FALSE;
    EXPECT_FALSE(loose.EditProperties(0, 0, nullptr));
    SetPlacedShapeServices(pOld);
}

// A pin shape taken out of the symbol takes its signal out of the drawing.
TEST_F(SymbolShapesTest, ARemovedPinTakesItsSignalOutOfTheDrawing) {
    CStatus status;
    Drawing().SetBounds(status, 0, 0, 40, 20);
    ASSERT_NE(Drawing().AddSignal(status, "A", 4, 40, 10, 70, 10, 1, -1), nullptr);
    CSymbolObjectShape shape(&Drawing(), FALSE);
    ASSERT_EQ(shape.GetPinCount(), 1);
    shape.RemoveChildShape(shape.GetPin(0), 0);
    EXPECT_EQ(shape.GetPinCount(), 0);
    EXPECT_EQ(Drawing().CountSignals(status), 0);
}

// A pin whose number belongs to another pin's slot is refused with message 6538; it leaves no
// signal and no number in the entry behind, and the box keeps only its own pins.
TEST_F(SymbolShapesTest, RefusedPinLeavesNothingBehind) {
    CDrawing* pDefinition = nullptr;
    CListEntry* pEntry = nullptr;
    ASSERT_NO_FATAL_FAILURE(FirstPart(&pDefinition, &pEntry));
    CStatus status;
    CSymbolEntryShape shape(pDefinition, pEntry, TRUE, FALSE, FALSE);
    const int nPins = shape.GetPinCount();
    const int nSignals = pDefinition->CountSignals(status);

    // The definition's first pin has number 1; the entry holds no other numbers.
    int nPosition = 0;
    pEntry->AddValue(status, "1", nPosition, 0);
    ASSERT_FALSE(status.IsFailure());
    const int nValues = pEntry->CountValues(status);
    // "1" names the first pin's slot; "77", new to the entry, would take the next slot, which
    // the second pin holds.
    for (const char* number : {"1", "77"}) {
        SCOPED_TRACE(number);
        CAttrRecord pinTemplate("X", number, 0, 0, 1, 0, 4, 30);
        auto* pPin = new CSymbolPinShape(CRect(-30, 10, 0, 10), pinTemplate);
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK, IDOK, IDOK});
        bool bThrown = false;
        try {
            shape.AddChildShape(pPin, nullptr, FALSE);
        } catch (CException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
        delete pPin;
        CString refused;
        refused.LoadString(6538);
        refused.Replace("%1", number);
        const int nMarker = refused.Find("%1");
        (void)nMarker;
        bool bShown = false;
        for (const WdShownMessageBox& box : WdShownMessageBoxes())
            bShown = bShown || box.text.find(number) != std::string::npos;
        EXPECT_TRUE(bShown);
        EXPECT_EQ(shape.GetPinCount(), nPins);
        EXPECT_EQ(pDefinition->CountSignals(status), nSignals);
        EXPECT_EQ(pEntry->CountValues(status), nValues);
        EXPECT_EQ(pEntry->FindValue("77", status), -1);
    }

    // With a number for every pin, a new number takes the next slot, and enters the entry there
    // once the pin exists.
    for (int nSlot = 1; nSlot < pDefinition->GetSlotCount(); ++nSlot) {
        int nAt = nSlot;
        pEntry->AddValue(status, CString("N") + CString(std::to_string(nSlot).c_str()), nAt, 0);
    }
    const int nFree = pEntry->GetSlotCount();
    CAttrRecord freeTemplate("Y", "88", 0, 0, 1, 0, 4, 30);
    shape.AddChildShape(new CSymbolPinShape(CRect(-30, 10, 0, 10), freeTemplate), nullptr, FALSE);
    EXPECT_EQ(shape.GetPinCount(), nPins + 1);
    shape.AddChildShape(shape.GetPin(0), nullptr, TRUE);
    EXPECT_EQ(shape.GetPinCount(), nPins + 1) << "a pin the box has already is not added again";
    EXPECT_EQ(pEntry->FindValue("88", status), nFree);
    CSignalItem* pNew = pDefinition->GetSignalAt(nFree, status);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetName(status), CString("Y"));
}

// A pin added below the body makes the body reach it; a label under the body moves down with the
// body's bottom edge.
TEST_F(SymbolShapesTest, APinBelowTheBodyGrowsItAndTakesTheLabelsUnderItAlong) {
    CDrawing* pDefinition = nullptr;
    CListEntry* pEntry = nullptr;
    ASSERT_NO_FATAL_FAILURE(FirstPart(&pDefinition, &pEntry));
    CStatus status;
    for (int nSlot = 0; nSlot < pDefinition->GetSlotCount(); ++nSlot) {
        int nAt = nSlot;
        pEntry->AddValue(status, CString("N") + CString(std::to_string(nSlot).c_str()), nAt, 0);
    }
    const RECT bounds = pDefinition->GetBounds(status);
    LOGFONT font{};
    font.lfHeight = 10;
    ASSERT_NE(pDefinition->AddLabel(status, "Ref", 0, static_cast<int16_t>(bounds.bottom - bounds.top + 5), 0,
                                    font, 48),
              nullptr);
    CSymbolEntryShape shape(pDefinition, pEntry, TRUE, FALSE, FALSE);
    const CRect body = shape.GetBody();
    ASSERT_EQ(shape.GetLabelsGroup()->GetChildCount(), 1);
    const CRect label = shape.GetLabelsGroup()->GetChild(0)->m_rect;
    ASSERT_GE(label.bottom, body.bottom);
    const int y = body.bottom + 25;
    CAttrRecord pinTemplate("Y", "88", 0, 0, 1, 0, 4, 30);
    shape.AddChildShape(new CSymbolPinShape(CRect(body.left - 30, y, body.left, y), pinTemplate), nullptr,
                        FALSE);
    const CRect grown = shape.GetBody();
    EXPECT_GE(grown.bottom, y);
    EXPECT_EQ(grown.top, body.top);
    EXPECT_EQ(shape.GetLabelsGroup()->GetChild(0)->m_rect, label + CPoint(0, grown.bottom - body.bottom));
}

// A part's symbol shows the pins whose names show, or all of them when asked; an empty slot
// between pins is passed over.
TEST_F(SymbolShapesTest, AnEntrysSymbolShowsThePinsWhoseNamesShowUnlessAllAreAsked) {
    CDrawing* pDefinition = nullptr;
    CListEntry* pEntry = nullptr;
    ASSERT_NO_FATAL_FAILURE(FirstPart(&pDefinition, &pEntry));
    CStatus status;
    const int nSlots = pDefinition->GetSlotCount();
    CSignalItem* pShown = pDefinition->AddSignal(status, "SHOWN", 4, -30, 50, 0, 50, 1, nSlots + 1);
    CSignalItem* pQuiet = pDefinition->AddSignal(status, "QUIET", 4, -30, 60, 0, 60, 0, nSlots + 2);
    ASSERT_NE(pShown, nullptr);
    ASSERT_NE(pQuiet, nullptr);
    ASSERT_EQ(pDefinition->GetSignalAt(nSlots, status), nullptr) << "a gap";
    const CSymbolEntryShape all(pDefinition, pEntry, TRUE, TRUE, FALSE);
    EXPECT_NE(all.FindPinShape(pShown), nullptr);
    EXPECT_NE(all.FindPinShape(pQuiet), nullptr);
    const CSymbolEntryShape some(pDefinition, pEntry, FALSE, TRUE, FALSE);
    EXPECT_NE(some.FindPinShape(pShown), nullptr);
    EXPECT_EQ(some.FindPinShape(pQuiet), nullptr);
    // The symbol being edited shows every pin.
    const CSymbolObjectShape edited(pDefinition, FALSE);
    EXPECT_NE(edited.FindPinShape(pShown), nullptr);
    EXPECT_NE(edited.FindPinShape(pQuiet), nullptr);
}

// An entry's symbol shows its pins' names when asked to, else when its definition says so; a
// titled definition's second flag says whether it shows their numbers.
TEST_F(SymbolShapesTest, AnEntrysSymbolShowsPinNamesWhenAskedOrWhenItsDefinitionSays) {
    CDrawing* pDefinition = nullptr;
    CListEntry* pEntry = nullptr;
    ASSERT_NO_FATAL_FAILURE(FirstPart(&pDefinition, &pEntry));
    auto* pTitled = dynamic_cast<CTitledDrawing*>(pDefinition);
    ASSERT_NE(pTitled, nullptr);
    CStatus status;
    CSignalItem* pSignal =
        pDefinition->AddSignal(status, "SHOWN", 4, -30, 50, 0, 50, 1, pDefinition->GetSlotCount() + 1);
    ASSERT_NE(pSignal, nullptr);
    struct Case {
        BOOL bShowNames;
        int nDefinitionBit;
        const char* name;
    } const cases[] = {{FALSE, 1, "SHOWN"}, {FALSE, 0, ""}, {TRUE, 0, "SHOWN"}};
    for (const Case& c : cases) {
        pTitled->SetDrawingFlagBit0(status, c.nDefinitionBit);
        CSymbolEntryShape shape(pDefinition, pEntry, TRUE, c.bShowNames, FALSE);
        CSymbolPinShape* pPin = shape.FindPinShape(pSignal);
        ASSERT_NE(pPin, nullptr);
        ASSERT_NE(pPin->GetNameText(), nullptr);
        EXPECT_EQ(pPin->GetNameText()->m_strText, c.name) << c.bShowNames << c.nDefinitionBit;
        // A pin not in the box yet, as the pin tool draws it, follows the box its texts are built for.
        CSymbolPinShape drawn(CRect(-30, 70, 0, 70), CAttrRecord("SHOWN", "9", 0, 0, 1, 0, 4, 30));
        drawn.BuildTexts("SHOWN", "9", &shape);
        ASSERT_NE(drawn.GetNameText(), nullptr);
        EXPECT_EQ(drawn.GetNameText()->m_strText, c.name) << "drawn " << c.bShowNames << c.nDefinitionBit;
    }
    for (int nBit : {1, 0}) {
        pTitled->SetDrawingFlagBit1(status, nBit);
        EXPECT_EQ(CSymbolEntryShape(pDefinition, pEntry, TRUE, FALSE, FALSE).ShowPinNumbers() != 0, nBit != 0)
            << nBit;
    }
}

// Asked to skip what it holds already, a symbol takes a new child and passes over one it has.
TEST_F(SymbolShapesTest, AChildTheSymbolHoldsIsSkippedWhenAsked) {
    CStatus status;
    Drawing().SetBounds(status, 0, 0, 40, 20);
    CSymbolObjectShape shape(&Drawing(), FALSE);
    auto* pLine = new CLineShape(CPoint(10, 5), CPoint(30, 15), 48, 0, 0);
    for (int nTry = 0; nTry < 2; ++nTry) {
        shape.AddChildShape(pLine, nullptr, TRUE);
        EXPECT_EQ(shape.GetGraphicsGroup()->GetChildCount(), 1) << nTry;
        EXPECT_EQ(Drawing().GetElementCount(), 1) << nTry;
    }
}

// A pin whose record hides its name shows no name; its number still shows.
TEST_F(SymbolShapesTest, APinWhoseRecordHidesItsNameShowsNone) {
    CStatus status;
    Drawing().SetBounds(status, 0, 0, 40, 20);
    CSymbolObjectShape shape(&Drawing(), FALSE);
    for (int nVisible : {1, 0}) {
        CAttrRecord pinTemplate(nVisible != 0 ? "CLK" : "CLR", "5", 0, 0, nVisible, 0, 4, 30);
        shape.AddChildShape(
            new CSymbolPinShape(CRect(-30, 5 + 10 * nVisible, 0, 5 + 10 * nVisible), pinTemplate), nullptr,
            FALSE);
        CObjectGroupShape* pPin = shape.GetPin(shape.GetPinCount() - 1);
        ASSERT_NE(pPin, nullptr);
        ASSERT_NE(pPin->GetNameText(), nullptr);
        EXPECT_EQ(pPin->GetNameText()->m_strText, nVisible != 0 ? "CLK" : "") << nVisible;
        ASSERT_NE(pPin->GetNumberText(), nullptr);
        EXPECT_EQ(pPin->GetNumberText()->m_strText, "5") << nVisible;
    }
}

// The highest pin number comes with the name of the first pin that has it; pins without a number
// give neither.
TEST_F(SymbolShapesTest, TheHighestPinNumberNamesTheFirstPinWithIt) {
    CStatus status;
    Drawing().SetBounds(status, 0, 0, 40, 20);
    ASSERT_NE(Drawing().AddSignal(status, "A", 4, 40, 10, 70, 10, 1, -1), nullptr);
    CSymbolObjectShape shape(&Drawing(), FALSE);
    CString name = "old", number = "old";
    shape.HighestPinNumber(name, number);
    EXPECT_EQ(name, CString(""));
    EXPECT_EQ(number, CString(""));
    struct Pin {
        const char* lpszName;
        const char* lpszNumber;
        int y;
    } const pins[] = {{"CLK", "5", 4}, {"LOW", "6", 8}, {"HIGH", "6", 12}, {"RST", "2", 16}};
    for (const Pin& pin : pins) {
        CAttrRecord pinTemplate(pin.lpszName, pin.lpszNumber, 0, 0, 1, 0, 4, 30);
        shape.AddChildShape(new CSymbolPinShape(CRect(-30, pin.y, 0, pin.y), pinTemplate), nullptr, FALSE);
    }
    ASSERT_EQ(shape.GetPinCount(), 5);
    shape.HighestPinNumber(name, number);
    EXPECT_EQ(name, CString("LOW"));
    EXPECT_EQ(number, CString("6"));
}

// A pin's dialog that gives the pin a number another pin holds is refused in a message box: the
// edit answers FALSE to its caller, throws nothing on, and the pin keeps its name.
TEST_F(SymbolShapesTest, APinEditTakingAnotherPinsNumberIsReportedAndGoesNoFurther) {
    CDrawing* pDefinition = nullptr;
    CListEntry* pEntry = nullptr;
    ASSERT_NO_FATAL_FAILURE(FirstPart(&pDefinition, &pEntry));
    CStatus status;
    int nPosition = 0;
    pEntry->AddValue(status, "1", nPosition, 0);
    CSymbolEntryShape shape(pDefinition, pEntry, TRUE, FALSE, FALSE);
    CSignalItem* pFirst = pDefinition->GetSignalAt(0, status);
    CSymbolPinShape* pOther = nullptr;
    for (int i = 0; i < shape.GetPinCount() && pOther == nullptr; ++i) {
        auto* pPin = dynamic_cast<CSymbolPinShape*>(shape.GetPin(i));
        if (pPin != nullptr && pPin->GetItem() != nullptr && pPin->GetItem() != pFirst)
            pOther = pPin;
    }
    ASSERT_NE(pOther, nullptr);
    const CString name = pOther->GetItem()->GetName(status);
    class PinDialog : public CPlacedShapeServices {
    public:
        BOOL EditPinRecord(CAttrRecord* pRecord, CBoxGroupShape*) override {
            pRecord->m_name = "Z";
            pRecord->m_number = "1";
            return TRUE;
        }
    } dialog;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&dialog);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK, IDOK, IDOK});
    BOOL bEdited = TRUE;
    EXPECT_NO_THROW(bEdited = pOther->EditProperties(0, 0, nullptr));
    SetPlacedShapeServices(pOld);
    EXPECT_FALSE(bEdited);
    EXPECT_FALSE(WdShownMessageBoxes().empty());
    EXPECT_EQ(pOther->GetItem()->GetName(status), name);
    WdResetMessageBoxScript();
}

} // namespace

TEST(SymbolClipboardFormats, EachSymbolKindAndTheEntryShapeHaveAFormatOfTheirOwn) {
    RegisterSymbolShapeClasses();
    std::vector<WORD> formats{GetEntryShapeClipboardFormat()};
    for (int nKind : {33, 34, 35, 64, 76})
        formats.push_back(GetSymbolClipboardFormat(nKind));
    for (size_t i = 0; i < formats.size(); ++i) {
        EXPECT_NE(formats[i], 0) << i;
        for (size_t k = 0; k < i; ++k)
            EXPECT_NE(formats[i], formats[k]) << i << " " << k;
    }
    EXPECT_EQ(GetSymbolClipboardFormat(24), 0) << "a kind without a format of its own";
    RegisterSymbolShapeClasses();
    EXPECT_EQ(GetSymbolClipboardFormat(64), formats[4]) << "registering again gives the same formats";
}
