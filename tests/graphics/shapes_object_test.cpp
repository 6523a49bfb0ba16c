// Placed objects (kind 65): their graphics and colour, the turns written back as quarter turns,
// the fills-page flag, copies made in the database and edits undone byte for byte.
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "elements/blocks/kind65_element.h"
#include "elements/pages/edit_session.h"
#include "graphics/objects/line.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/object_shape.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/text/draw_text.h"
#include "graphics_fixture.h"
#include "platform/afx/files/mem_file.h"
#include "shape_stand_ins.h"
#include "tests/generator/design_generator.h"

namespace {

wd_gen::CDesignShape OnePart() {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 1000;
    return shape;
}

// Saves the element into a memory file and returns what was written, so two states of an element
// can be compared as a whole. Writing leaves the file position at the end, so the file is rewound
// before it is read back.
std::vector<BYTE> RecordOf(CModelObject* pElement) {
    CMemFile file;
    CStatus status;
    pElement->Save(status, &file);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Every test starts with one object standing at (100, 100) whose drawing has a frame of 200 by
// 100. The coordinates expected in the tests follow from these numbers, so changing them here
// means working them out again there.
class ObjectShapeTest : public GraphicsTest {
protected:
    ObjectShapeTest() : m_design(OnePart()) {
        RegisterShapeClasses();
        CStatus status;
        auto* pDrawing = static_cast<CDrawing*>(m_design.Document().CreateDrawing(status, 33, "TITLE"));
        EXPECT_NE(pDrawing, nullptr);
        // The line is added first and the rectangle second. A later test takes child 0 of the
        // graphics group to be this line, so the order matters.
        pDrawing->AddElement41(status, 0, 0, 200, 0, 0, 0);
        pDrawing->AddElement40(status, 0, 0, 200, 100, 0, 0, 0, 0);
        pDrawing->AddElement48(status, 0, 0);         // a group: not shown here
        pDrawing->AddElement83(status, 10, 10, 1, 0); // a fill: not shown here
        pDrawing->SetBounds(status, 0, 0, 200, 100);
        m_pObject = static_cast<CKind65Element*>(m_design.Page().AddKind65Element(status, pDrawing, "INFO"));
        EXPECT_NE(m_pObject, nullptr);
        m_pObject->SetPosition(status, 100, 100);
    }
    // Reads the page's list afresh on each call, in list order. A test that has just made a copy
    // finds it at the back.
    std::vector<CKind65Element*> Objects() {
        std::vector<CKind65Element*> objects;
        const CShortPtrArray& list = m_design.Page().GetList(CDrawingPage::kKind65List);
        for (int i = 0; i < list.GetSize(); ++i)
            objects.push_back(static_cast<CKind65Element*>(static_cast<CModelObject*>(list.GetAt(i))));
        return objects;
    }
    // The records of the object's drawing, element by element.
    std::vector<std::vector<BYTE>> DrawingRecords() {
        CStatus status;
        std::vector<std::vector<BYTE>> records;
        // The definition is read through its container interface. Without an iterator the loop
        // ends at once and the result is empty.
        auto* pDrawing = dynamic_cast<CGraphicContainer*>(m_pObject->GetDefinition());
        std::unique_ptr<CElementIter> pIter = pDrawing->CreateElementIterator(status, 0);
        while (CGraphicElement* pElement = pIter != nullptr ? pIter->Next(status) : nullptr)
            records.push_back(RecordOf(pElement));
        return records;
    }

    wd_gen::CGeneratedDesign m_design;
    // Points to the element that the design's page handed out; the fixture does not delete it.
    CKind65Element* m_pObject = nullptr;
};

} // namespace

TEST_F(ObjectShapeTest, TheObjectShowsTheDrawingsFiguresInTheClassColourAtItsPlace) {
    std::unique_ptr<CDrawObj> pShape(MakeShapeForElement(m_pObject, CShapeMakeContext{}));
    auto* pObjectShape = dynamic_cast<CObjectShape*>(pShape.get());
    ASSERT_NE(pObjectShape, nullptr);
    // The shape can be found from its element while it lives. Once it is destroyed at the end of
    // the test, the lookup answers null again.
    EXPECT_EQ(GetObjectShape(m_pObject), pObjectShape);
    EXPECT_EQ(pObjectShape->m_nColor, 241);
    ASSERT_NE(pObjectShape->GetGraphicsGroup(), nullptr);
    EXPECT_EQ(pObjectShape->GetGraphicsGroup()->GetChildCount(), 2) << "kinds 48 and 83 get no shape";
    const double dScale = m_design.Page().GetRoundedScale();
    // The shape keeps its scale as a whole percentage, rounded to the nearest: a factor of 0.256
    // gives 25.6 + 0.5, cut to 26. The width is then worked out from that percentage, here 200 *
    // 26 / 100 = 52.
    EXPECT_EQ(pObjectShape->m_nScale, static_cast<int>(dScale * 100 + 0.5));
    EXPECT_EQ(pObjectShape->m_rect.TopLeft(), CPoint(100, 100));
    EXPECT_EQ(pObjectShape->m_rect.Width(), 200 * pObjectShape->m_nScale / 100);
    RecordingDC rec;
    pObjectShape->Draw(&rec.m_dc, m_pCache.get(), 100);
    const auto calls = rec.Calls();
    EXPECT_EQ(CallsOf(calls, META_LINETO).size(), 1u);
    EXPECT_EQ(CallsOf(calls, META_RECTANGLE).size(), 1u);
    pShape.reset();
    EXPECT_EQ(GetObjectShape(m_pObject), nullptr);
}

// A text of the drawing is shown with its figures.
TEST_F(ObjectShapeTest, TheDrawingsTextsAreShownToo) {
    // Adds up both groups, so the test holds whichever of the two the text is put into.
    auto children = [](CObjectShape& shape) {
        return shape.GetGraphicsGroup()->GetChildCount() + shape.GetLabelsGroup()->GetChildCount();
    };
    // Built before the text is added, to count what the drawing showed without it. The second
    // shape is built afterwards from the same object.
    CObjectShape before(m_pObject, nullptr);
    CStatus status;
    LOGFONT font{};
    font.lfHeight = 10;
    auto* pDrawing = static_cast<CDrawing*>(m_pObject->GetDefinition());
    ASSERT_NE(pDrawing->AddElement46(status, RECT{10, 10, 60, 30}, 10, 10, font, "REV"), nullptr);
    CObjectShape after(m_pObject, nullptr);
    EXPECT_EQ(children(after), children(before) + 1);
}

TEST_F(ObjectShapeTest, TurnsAreWrittenAsQuarterTurnsFromZeroToThree) {
    // The sum of turns wraps into 0 to 3 also when it is negative or passes a full circle. From 2
    // turns, -270 degrees is three back: 2 - 3 = -1, which becomes 3. From 1 turn, -720 is eight
    // back: -7, which becomes 1.
    const struct {
        int nTurns, nAngle, nResult;
    } cases[] = {{0, -90, 3}, {3, 90, 0}, {1, 180, 3}, {2, -270, 3}, {0, 360, 0}, {1, -720, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(AddQuarterTurns(c.nTurns, c.nAngle), c.nResult) << c.nTurns << " " << c.nAngle;
    CObjectShape shape(m_pObject, nullptr);
    const CSize unturned = shape.m_rect.Size();
    shape.Rotate(-90, CPoint(100, 100), TRUE, 0, TRUE);
    EXPECT_EQ(m_pObject->GetOrientation(), 3);
    EXPECT_EQ(shape.m_rect.Size(), CSize(unturned.cy, unturned.cx)) << "the drawing turns along";
    shape.Rotate(90, CPoint(100, 100), TRUE, 0, TRUE);
    EXPECT_EQ(m_pObject->GetOrientation(), 0);
    shape.Mirror(TRUE, FALSE, CPoint(150, 100), TRUE, 0, TRUE);
    EXPECT_NE(m_pObject->IsMirrored(), 0);
    // The object stores only a left-to-right mirror and a number of quarter turns. The second
    // mirror therefore clears the flag set by the first and adds a half turn, taking the
    // orientation from 0 to 2.
    shape.Mirror(FALSE, TRUE, CPoint(150, 100), TRUE, 0, TRUE);
    EXPECT_EQ(m_pObject->IsMirrored(), 0);
    EXPECT_EQ(m_pObject->GetOrientation(), 2)
        << "a vertical mirror is a horizontal one turned by a half turn";
    // Built again from the object: the same size as the shape that was turned and mirrored.
    CObjectShape again(m_pObject, nullptr);
    EXPECT_EQ(again.m_rect.Size(), shape.m_rect.Size());
    shape.Rotate(90, CPoint(100, 100), TRUE, 0, FALSE);
    EXPECT_EQ(m_pObject->GetOrientation(), 2) << "no write-back asked for";
    shape.Mirror(TRUE, FALSE, CPoint(150, 100), TRUE, 0, FALSE);
    EXPECT_EQ(m_pObject->IsMirrored(), 0) << "no write-back asked for";
}

TEST_F(ObjectShapeTest, TheFillsPageFlagIsSetOnlyWhereTheScaledCornerMeetsThePrintableArea) {
    CObjectShape shape(m_pObject, nullptr);
    EXPECT_EQ(m_pObject->GetWord(), 0);
    const SIZE area = m_design.Page().GetPrintableArea(true);
    const double dScale = m_design.Page().GetRoundedScale();
    // The place where the bottom right corner of the scaled 200 by 100 frame falls exactly on the
    // corner of the printable area. At a scale of 0.5 that is 100 left of and 50 above that
    // corner.
    const CPoint target(area.cx - static_cast<int>(dScale * 200 + 0.5),
                        area.cy - static_cast<int>(dScale * 100 + 0.5));
    // The object starts at (100, 100), so the offset to the target is the target less 100 each
    // way.
    shape.MoveBy(CPoint(target.x - 100, target.y - 100), TRUE);
    EXPECT_EQ(CPoint(m_pObject->GetX(), m_pObject->GetY()), target);
    EXPECT_EQ(m_pObject->GetWord(), 1);
    // A single unit past the corner is enough to clear the flag, so the match is exact and is
    // decided again by a move that is written back.
    shape.MoveBy(CPoint(1, 0), TRUE);
    EXPECT_EQ(m_pObject->GetWord(), 0);
    shape.MoveBy(CPoint(-1, 0), FALSE);
    EXPECT_EQ(CPoint(m_pObject->GetX(), m_pObject->GetY()), target + CPoint(1, 0))
        << "a move without write-back";
}

TEST_F(ObjectShapeTest, ACloneIsMadeInTheDatabaseAndAMoveIsUndoneByteForByte) {
    auto pShape = std::make_unique<CObjectShape>(m_pObject, nullptr);
    EXPECT_FALSE(pShape->EditProperties(0, 0, nullptr)) << "no property editor without the front end";
    // The answer is null even though the copy is made: the new object appears on the page's list,
    // at 100 + 20 and 100 + 30, and not as a returned shape.
    EXPECT_EQ(pShape->CloneOffset(CPoint(20, 30), 0), nullptr);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(CPoint(Objects().back()->GetX(), Objects().back()->GetY()), CPoint(120, 130));
    CObjectShape none;
    EXPECT_EQ(none.CloneOffset(CPoint(20, 30), 0), nullptr) << "a shape of no object";
    EXPECT_EQ(none.MoveBy(CPoint(20, 30), TRUE), 1);
    EXPECT_EQ(Objects().size(), 2u);

    // The object is looked up by its id after the replay, so the test does not depend on the old
    // pointer still being good.
    const int32_t nId = m_pObject->GetElementId();
    const std::vector<BYTE> before = RecordOf(m_pObject);
    CStatus status;
    // The session is opened before the edits, so that the move and the turn are both recorded and
    // can be taken back together.
    CEditSession::Begin(&m_design.Page(), status);
    pShape->MoveBy(CPoint(10, 0), TRUE);
    pShape->Rotate(90, CPoint(0, 0), TRUE, 0, TRUE);
    // Shows that the edits did change the record; otherwise finding the old bytes after the replay
    // would prove nothing.
    ASSERT_NE(RecordOf(m_pObject), before);
    // The sheet lets its shapes go before a replay and builds them again after it.
    pShape.reset();
    CEditSession::ProcessRecords(&m_design.Page(), status);
    for (CKind65Element* p : Objects()) {
        if (p->GetElementId() == nId) {
            EXPECT_EQ(RecordOf(p), before);
            CObjectShape rebuilt(p, nullptr);
            EXPECT_EQ(rebuilt.m_rect.TopLeft(), CPoint(100, 100));
        }
    }
    CEditSession::End(&m_design.Page(), status);
}

// The object's property editor decides: the edit counts only when the editor could be made and the
// user confirmed it.
TEST_F(ObjectShapeTest, TheObjectAnswersWhatItsPropertyEditorDid) {
    CObjectShape shape(m_pObject, nullptr);
    ExpectEditCountsOnlyWhenConfirmed(shape, m_pObject);
    // A shape of no object has nothing to edit.
    StandInServices services;
    // Declared after the services it refers to, so it is destroyed before them.
    ShapeServicesScope scope(&services);
    CObjectShape none;
    EXPECT_FALSE(none.EditProperties(0, 0, nullptr));
    EXPECT_TRUE(services.m_propItemObjects.empty());
}

// A confirmed edit shows the labels of the properties as they are now.
TEST_F(ObjectShapeTest, AConfirmedEditRebuildsTheLabels) {
    // Built before the property item exists, so its label is missing from the first count. The one
    // label more at the end can only come from the rebuild after the edit.
    CObjectShape shape(m_pObject, nullptr);
    const int nBefore = shape.GetLabelsGroup()->GetChildCount();
    CStatus status;
    LOGFONT font{};
    font.lfHeight = 10;
    ASSERT_NE(m_pObject->AddPropertyItem(status, "Value", 20, 30, 0, font, 48), nullptr);
    StandInServices services;
    ShapeServicesScope scope(&services);
    StandInSheetDocument doc;
    EXPECT_TRUE(shape.EditProperties(0, 0, &doc));
    EXPECT_EQ(shape.GetLabelsGroup()->GetChildCount(), nBefore + 1);
}

// Storing the label positions writes where each label stands in the object's frame.
TEST_F(ObjectShapeTest, StoredLabelPositionsAreWhereTheLabelsStandInTheFrame) {
    CStatus status;
    LOGFONT font{};
    font.lfHeight = 10;
    CPropertyItem* pItem = m_pObject->AddPropertyItem(status, "Value", 20, 30, 0, font, 48);
    ASSERT_NE(pItem, nullptr);
    CObjectShape shape(m_pObject, nullptr);
    auto* pLabel = dynamic_cast<CLabelShape*>(shape.GetLabelsGroup()->GetChild(0));
    ASSERT_NE(pLabel, nullptr);
    // Moved without write-back, so the item still holds its old place until the positions are
    // stored.
    pLabel->MoveBy(CPoint(10, 5), FALSE);
    shape.StoreLabelPositions();
    const CPoint corner = shape.GetBody().TopLeft();
    // The stored values are measured from the body's corner, not from the page. The label began 20
    // from the left and moved by 10, which gives the 30 expected below.
    EXPECT_EQ(pItem->GetValue1(), pLabel->m_rect.left - corner.x);
    EXPECT_EQ(pItem->GetValue2(), pLabel->m_rect.top - corner.y);
    EXPECT_EQ(pItem->GetValue1(), 30);
}

// Built from the object, the drawing stands turned by the object's quarter turns and, when the
// object is mirrored, flipped left to right first; its labels turn with it. The drawing's line
// runs along the top of its frame from left to right. Building the shape turns nothing in the
// database.
TEST_F(ObjectShapeTest, TheDrawingStandsAsTheObjectIsTurnedAndMirrored) {
    CStatus status;
    LOGFONT font{};
    font.lfHeight = 10;
    CPropertyItem* pItem = m_pObject->AddPropertyItem(status, "Value", 20, 30, 0, font, 48);
    ASSERT_NE(pItem, nullptr);
    // Coordinates are on the page, with the frame's top left corner kept at (100, 100). For one
    // turn the frame becomes 100 wide and 200 high, and the top line now runs up its left edge,
    // from (100, 300) to (100, 100). Mirrored first, the line starts at the right, so the same
    // turn makes it run down instead. Label angles are in tenths of a degree, 900 for each quarter
    // turn, and mirroring leaves them as they are.
    const struct {
        int nTurns, nMirrored;
        CPoint start, end;
        int nLabelAngle;
    } cases[] = {
        {0, 0, {100, 100}, {300, 100}, 0},    {0, 1, {300, 100}, {100, 100}, 0},
        {1, 0, {100, 300}, {100, 100}, 900},  {1, 1, {100, 100}, {100, 300}, 900},
        {2, 0, {300, 200}, {100, 200}, 1800}, {2, 1, {100, 200}, {300, 200}, 1800},
        {3, 0, {200, 100}, {200, 300}, 2700}, {3, 1, {200, 300}, {200, 100}, 2700},
    };
    // Taken before any shape is built, so each round is compared with the untouched drawing.
    const auto drawing = DrawingRecords();
    for (const auto& c : cases) {
        // Orientation and mirroring are set on the object before the shape is made, because the
        // test is about what the constructor reads from it.
        m_pObject->SetOrientation(status, c.nTurns);
        m_pObject->SetMirrored(status, c.nMirrored);
        const int nOrigin = pItem->GetOrigin();
        CObjectShape shape(m_pObject, nullptr);
        SCOPED_TRACE(testing::Message() << c.nTurns << " turns, mirrored " << c.nMirrored);
        // An odd number of quarter turns swaps width and height.
        const CSize size = c.nTurns % 2 == 0 ? CSize(200, 100) : CSize(100, 200);
        EXPECT_EQ(shape.m_rect, CRect(CPoint(100, 100), size)) << "the labels stay inside the frame";
        const auto* pLine = dynamic_cast<const CDrawLine*>(shape.GetGraphicsGroup()->GetChild(0));
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->m_ptStart, c.start);
        EXPECT_EQ(pLine->m_ptEnd, c.end);
        ASSERT_EQ(shape.GetLabelsGroup()->GetChildCount(), 1);
        const auto* pLabel = dynamic_cast<const CDrawText*>(shape.GetLabelsGroup()->GetChild(0));
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(pLabel->m_nAngle, c.nLabelAngle);
        EXPECT_EQ(pItem->GetOrigin(), nOrigin) << "the label's turn is not written back";
        EXPECT_EQ(DrawingRecords(), drawing) << "nor is the drawing's";
    }
}
