// The sheet commands over a real sheet document of a generated design: Undo and Redo replay the
// page's edit capture and the shapes are made again from the database; the object list never
// outlives the shapes; a new command ends the old one's records; Repeat works on the selection.
#include "views/commands/doc_edit_command.h"

#include "app/palette_doc_template.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/blocks/table_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/rect_mark_shape.h"
#include "graphics/shapes/shape_types.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/views/view.h"
#include "tests/documents/documents_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/views/routing_frame.h"
#include "views/tools/tool_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Keeps the rectangles the document asks its views to repaint.
class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
        if (auto* pRect = DYNAMIC_DOWNCAST(CRectHint, pHint); pRect != nullptr && lHint == kHintRepaintRect)
            m_repainted.push_back(pRect->m_rect);
    }
    bool Repainted(const CRect& rect) const {
        return std::any_of(m_repainted.begin(), m_repainted.end(), [&](const CRect& repainted) {
            CRect area = repainted, common;
            area.NormalizeRect();
            return common.IntersectRect(&area, &rect) && common == rect;
        });
    }
    std::vector<CRect> m_repainted;
};

void IgnoreLog(const CString&) {}

// An element's transfer record: what the element is, byte for byte.
std::vector<BYTE> RecordOf(CModelObject* pElement) {
    CMemFile file;
    CStatus status;
    pElement->Save2(status, &file);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Every element record of the page, in the order of their bytes: a replay puts the elements it
// restores at the end of their lists.
std::vector<std::vector<BYTE>> PageRecords(CDrawingPage& page) {
    std::vector<std::vector<BYTE>> records;
    for (int nList = 0; nList < CDrawingPage::kListCount; ++nList) {
        const CShortPtrArray& list = page.GetList(static_cast<CDrawingPage::EList>(nList));
        for (int i = 0; i < list.GetSize(); ++i)
            records.push_back(RecordOf(static_cast<CModelObject*>(list[i])));
    }
    std::sort(records.begin(), records.end());
    return records;
}

// Whether two records differ at most in one 32-bit field.
bool DifferInOneField(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
    if (a.size() != b.size())
        return false;
    size_t first = a.size(), last = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            first = std::min(first, i);
            last = i;
        }
    return first == a.size() || last - first <= 3;
}

// Whether the page's records are the same but for the net numbers of wires whose nets a replay
// made anew (each takes the design's next item number): every record that is not in both differs
// from one of the other's in one field.
bool SameButRenumberedNets(const std::vector<std::vector<BYTE>>& a, const std::vector<std::vector<BYTE>>& b) {
    if (a.size() != b.size())
        return false;
    std::vector<std::vector<BYTE>> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    for (const std::vector<BYTE>& record : onlyA) {
        auto match = std::find_if(onlyB.begin(), onlyB.end(), [&](const std::vector<BYTE>& other) {
            return DifferInOneField(record, other);
        });
        if (match == onlyB.end())
            return false;
        onlyB.erase(match);
    }
    return onlyB.empty();
}

// Keeps the selection count of the document's last word to the status bar.
class CCountingSheetDoc : public CSheetDoc {
public:
    void OnSelectionCounts(int nSelected, int nObjects) override {
        CSheetDoc::OnSelectionCounts(nSelected, nObjects);
        m_nCounted = nSelected;
    }
    int m_nCounted = -1;
};

class DocEditCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pOldSink = SetLogSink(&IgnoreLog);
        m_bOldBoxes = g_messageBoxesOn;
        g_messageBoxesOn = FALSE;
        wd_gen::CDesignShape shape;
        shape.nDivisor = 50;
        shape.bGraphics = true;
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        // Connected as a page read from a file is, so that the first edit's rebuild joins nothing
        // the page did not hold already.
        CStatus rebuilt;
        CEditSession::Rebuild(&m_design->Page(), rebuilt, TRUE);
        auto pDoc = std::make_unique<CCountingSheetDoc>();
        m_pCounting = pDoc.get();
        m_doc = std::move(pDoc);
        m_doc->m_bAutoDelete = FALSE;
        m_doc->SetGdiCache(&m_cache);
        m_doc->AddView(&m_view);
        CShapeRef ref(&m_design->Page(), nullptr, nullptr);
        ASSERT_TRUE(m_doc->OnOpenRequest(CDocOpenRequest(&ref)));
        ASSERT_GE(m_design->m_parts.size(), 2u);
    }
    void TearDown() override {
        m_doc->SetLastCommand(nullptr);
        m_doc->RemoveView(&m_view);
        m_doc.reset();
        m_design.reset();
        g_messageBoxesOn = m_bOldBoxes;
        SetLogSink(m_pOldSink);
    }

    // A part as the page holds it now (a replay puts other objects in the lists).
    CModelObject* Part(int i) const {
        return static_cast<CModelObject*>(m_design->Page().GetList(CDrawingPage::kInstances)[i]);
    }
    std::vector<std::vector<BYTE>> Records() const { return PageRecords(m_design->Page()); }
    // The rectangles of the document's shapes, in order.
    std::vector<std::tuple<int, int, int, int>> ShapeRects() const {
        std::vector<std::tuple<int, int, int, int>> rects;
        CDrawObjIterator iterator(m_doc.get());
        while (CDrawObj* pShape = iterator.Next())
            rects.emplace_back(pShape->m_rect.left, pShape->m_rect.top, pShape->m_rect.right,
                               pShape->m_rect.bottom);
        std::sort(rects.begin(), rects.end());
        return rects;
    }
    CDrawObj* ShapeOf(CModelObject* pElement) const { return GetObjectShape(pElement); }
    void SelectOnly(CDrawObj* pShape) {
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        if (pShape != nullptr)
            m_doc->Select(pShape, 2, FALSE, FALSE, TRUE);
    }
    // The command becomes the document's last one, as a factory's caller hands it over.
    template <class T>
    T* Record(std::unique_ptr<T> pCommand) {
        T* p = pCommand.get();
        m_doc->SetLastCommand(pCommand.release());
        return p;
    }

    CGdiCache m_cache{15};
    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    std::unique_ptr<CSheetDoc> m_doc;
    CCountingSheetDoc* m_pCounting = nullptr;
    CPlainView m_view;
    LogSinkProc m_pOldSink = nullptr;
    BOOL m_bOldBoxes = TRUE;
};

TEST_F(DocEditCommandTest, UndoOfAMoveRestoresTheElementAndRedoMovesItAgain) {
    const auto before = Records();
    const auto shapesBefore = ShapeRects();
    SelectOnly(ShapeOf(Part(0)));
    // Made as the drag of the selection makes it, through the sheet's factory.
    CEditCommand* pMade = m_doc->NewTranslateCommand(20, 0, nullptr, TRUE, TRUE);
    ASSERT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CDocTranslateCommand)));
    auto* pCommand = Record(std::unique_ptr<CDocTranslateCommand>(static_cast<CDocTranslateCommand*>(pMade)));
    EXPECT_EQ(pCommand->GetDesignObject(), &m_design->Page());
    EXPECT_TRUE(CEditSession::IsOpen(&m_design->Page())) << "the command's capture is open";
    m_doc->MoveSelectionBy(CPoint(20, 0));
    const auto after = Records();
    ASSERT_NE(after, before);
    const auto shapesAfter = ShapeRects();

    // The part drags the wires at its pins: their nets are made anew by each replay.
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_TRUE(SameButRenumberedNets(Records(), before));
    EXPECT_EQ(ShapeRects(), shapesBefore) << "the shapes made again show the elements as they were";
    EXPECT_FALSE(pCommand->Undo()) << "nothing done is left to undo";
    EXPECT_TRUE(pCommand->GetObjects().IsEmpty());
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);

    // Redo moves the part again and its wires follow as they did.
    ASSERT_TRUE(m_doc->RedoLast());
    EXPECT_EQ(ShapeRects(), shapesAfter);
    EXPECT_FALSE(pCommand->Redo()) << "nothing undone is left to redo";
    EXPECT_EQ(ShapeRects(), shapesAfter);
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_TRUE(SameButRenumberedNets(Records(), before));
}

// Undo of a sheet with a highlighted instance ends the mouse tool and drops the highlight (without
// one the tool stays); Redo leaves nothing selected.
TEST_F(DocEditCommandTest, UndoEndsTheToolOverAHighlightAndRedoClearsTheSelection) {
    SelectOnly(ShapeOf(Part(0)));
    Record(std::unique_ptr<CEditCommand>(m_doc->NewTranslateCommand(20, 0, nullptr, TRUE, TRUE)));
    m_doc->MoveSelectionBy(CPoint(20, 0));
    CPlacedShape* pPlaced = nullptr;
    CDrawObjIterator iterator(m_doc.get());
    while (CDrawObj* pShape = iterator.Next())
        if (pPlaced == nullptr)
            pPlaced = dynamic_cast<CPlacedShape*>(pShape);
    ASSERT_NE(pPlaced, nullptr) << "the generated sheet places a block";
    m_doc->SetHighlight(pPlaced);
    m_doc->SetActiveTool(new CEditToolA);
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    EXPECT_FALSE(m_doc->HasHighlight());

    // Every shape selected: those the rebuild keeps would otherwise stay so.
    CDrawObjIterator every(m_doc.get());
    while (CDrawObj* pShape = every.Next())
        m_doc->Select(pShape, kHitFigure, FALSE, FALSE, TRUE);
    ASSERT_GT(m_doc->GetSelectionCount(), 1);
    m_doc->SetActiveTool(new CEditToolA);
    ASSERT_TRUE(m_doc->RedoLast());
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_NE(m_doc->GetActiveTool(), nullptr) << "Redo keeps the tool";
    ASSERT_FALSE(m_doc->HasHighlight());
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_NE(m_doc->GetActiveTool(), nullptr) << "without a highlight Undo keeps the tool";
}

// A shape the replay leaves alone loses its selection too: Undo and Redo repaint where its handles
// were, and after either the application last hears that nothing is selected.
TEST_F(DocEditCommandTest, UndoAndRedoDropTheSelectionOfAShapeTheyLeaveAlone) {
    wd::test::SelectionApp app;
    // A graphic moved (the labels of a moved part are made again, with notices of their own).
    ASSERT_GE(m_design->m_graphics.size(), 2u);
    SelectOnly(ShapeOf(m_design->m_graphics[0]));
    Record(std::unique_ptr<CEditCommand>(m_doc->NewTranslateCommand(20, 0, nullptr, TRUE, TRUE)));
    m_doc->MoveSelectionBy(CPoint(20, 0));
    for (const bool bUndo : {true, false}) {
        SCOPED_TRACE(bUndo ? "Undo" : "Redo");
        CDrawObj* pOther = ShapeOf(m_design->m_graphics[1]);
        ASSERT_NE(pOther, nullptr);
        SelectOnly(pOther);
        CRect shape = pOther->m_rect;
        shape.NormalizeRect();
        m_view.m_repainted.clear();
        app.m_nLastSelected = -1;
        ASSERT_TRUE(bUndo ? m_doc->UndoLast() : m_doc->RedoLast());
        EXPECT_EQ(m_doc->GetSelectionCount(), 0);
        EXPECT_EQ(app.m_nLastSelected, 0);
        EXPECT_TRUE(m_view.Repainted(shape)) << "the handles are gone from the screen";
    }
}

// Undo counts the selection gone for the status bar also when the replay has nothing to make again.
TEST_F(DocEditCommandTest, UndoOfACommandThatChangedNothingCountsTheSelectionGone) {
    SelectOnly(ShapeOf(m_design->m_graphics[0]));
    Record(std::unique_ptr<CEditCommand>(m_doc->NewTranslateCommand(0, 0, nullptr, TRUE, TRUE)));
    m_pCounting->m_nCounted = -1;
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(m_pCounting->m_nCounted, 0);
}

TEST_F(DocEditCommandTest, TheSheetsFactoriesMakeTheSheetCommands) {
    std::unique_ptr<CEditCommand> made[] = {
        std::unique_ptr<CEditCommand>(m_doc->NewAddCommand(nullptr, TRUE, TRUE)),
        std::unique_ptr<CEditCommand>(m_doc->NewDeleteCommand(nullptr, TRUE)),
        std::unique_ptr<CEditCommand>(m_doc->NewDuplicateCommand(1, 1, nullptr, TRUE, TRUE)),
        std::unique_ptr<CEditCommand>(m_doc->NewResizeCommand(3, 1, 1, nullptr, FALSE, nullptr, TRUE, TRUE)),
        std::unique_ptr<CEditCommand>(m_doc->NewRotateCommand(90, 0, 0, 0, nullptr, TRUE, TRUE)),
        std::unique_ptr<CEditCommand>(m_doc->NewMirrorCommand(TRUE, TRUE, 0, 0, nullptr, TRUE, TRUE)),
        std::unique_ptr<CEditCommand>(m_doc->NewObjectEditCommand(nullptr, FALSE, FALSE)),
    };
    const CRuntimeClass* classes[] = {RUNTIME_CLASS(CDocAddCommand),       RUNTIME_CLASS(CDocDeleteCommand),
                                      RUNTIME_CLASS(CDocDuplicateCommand), RUNTIME_CLASS(CDocResizeCommand),
                                      RUNTIME_CLASS(CDocRotateCommand),    RUNTIME_CLASS(CDocMirrorCommand),
                                      RUNTIME_CLASS(CDocObjectEditCommand)};
    for (size_t i = 0; i < std::size(made); ++i)
        EXPECT_EQ(made[i]->GetRuntimeClass(), classes[i]) << i;
}

TEST_F(DocEditCommandTest, ANewCommandEndsThePreviousOnesRecords) {
    const auto before = Records();
    SelectOnly(ShapeOf(Part(0)));
    Record(std::make_unique<CDocTranslateCommand>(m_doc.get(), 20, 0, nullptr, TRUE, TRUE));
    m_doc->MoveSelectionBy(CPoint(20, 0));
    const auto moved = Records();
    Record(std::make_unique<CDocTranslateCommand>(m_doc.get(), 0, 0, nullptr, TRUE, TRUE));
    m_doc->UndoLast();
    EXPECT_EQ(Records(), moved) << "the first move can no longer be undone";
    EXPECT_NE(Records(), before);
}

TEST_F(DocEditCommandTest, AnObjectEditLeavesNothingToUndo) {
    const auto before = Records();
    Record(std::make_unique<CDocObjectEditCommand>(m_doc.get(), ShapeOf(Part(1)), FALSE, FALSE));
    CStatus status;
    m_design->m_parts[1]->MoveBy(status, 0, 30);
    m_doc->SetLastCommand(nullptr);
    EXPECT_EQ(m_doc->GetLastCommand(), nullptr);
    EXPECT_FALSE(CEditSession::IsOpen(&m_design->Page()));
    EXPECT_NE(Records(), before);
    CDrawObj* pShape = ShapeOf(Part(1));
    ASSERT_NE(pShape, nullptr) << "the shapes were made again from the changed element";
}

TEST_F(DocEditCommandTest, AfterAnUndoAnAddCanNoLongerBeRepeated) {
    SelectOnly(ShapeOf(Part(0)));
    auto* pAdd = Record(std::make_unique<CDocAddCommand>(m_doc.get(), nullptr, TRUE, TRUE));
    EXPECT_TRUE(pAdd->CanRepeat());
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_FALSE(pAdd->CanRepeat());
    EXPECT_FALSE(pAdd->Repeat());
    ASSERT_TRUE(m_doc->RedoLast());
    EXPECT_FALSE(pAdd->CanRepeat());
}

// A refused Undo or Redo ends the repeat as a done one does.
TEST_F(DocEditCommandTest, AnUndoOrRedoTheAddRefusesEndsItsRepeat) {
    for (const bool bUndo : {true, false}) {
        SCOPED_TRACE(bUndo ? "Undo of an add made not undoable" : "Redo of an add not undone");
        SelectOnly(ShapeOf(Part(0)));
        auto* pAdd = Record(std::make_unique<CDocAddCommand>(m_doc.get(), nullptr, TRUE, !bUndo));
        ASSERT_TRUE(pAdd->CanRepeat());
        EXPECT_FALSE(bUndo ? pAdd->Undo() : pAdd->Redo());
        EXPECT_FALSE(pAdd->CanRepeat());
        EXPECT_FALSE(pAdd->Repeat());
    }
}

TEST_F(DocEditCommandTest, RepeatOfAnAddDuplicatesTenUnitsLower) {
    // A free graphic of the sheet (a figure, not a group of parts).
    CDrawObj* pShape = nullptr;
    for (CModelObject* pGraphic : m_design->m_graphics) {
        CDrawObj* pCandidate = ShapeOf(pGraphic);
        if (pCandidate != nullptr && dynamic_cast<CDrawGroup*>(pCandidate) == nullptr &&
            pCandidate->CanDuplicate()) {
            pShape = pCandidate;
            break;
        }
    }
    ASSERT_NE(pShape, nullptr);
    const int nShapes = m_doc->CountObjects();
    const CRect rect = pShape->m_rect;
    SelectOnly(pShape);
    auto* pAdd = Record(std::make_unique<CDocAddCommand>(m_doc.get(), nullptr, TRUE, TRUE));
    ASSERT_TRUE(pAdd->Repeat());
    EXPECT_EQ(m_doc->CountObjects(), nShapes + 1);
    ASSERT_EQ(pAdd->GetObjects().GetCount(), 1);
    auto* pCopy = static_cast<CDrawObj*>(pAdd->GetObjects().GetHead());
    EXPECT_NE(pCopy, pShape);
    EXPECT_EQ(pCopy->m_rect, CRect(rect.left, rect.top + 10, rect.right, rect.bottom + 10));
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(m_doc->CountObjects(), nShapes) << "Undo removes only the repetition";
}

// The repetition copies what is selected when it runs, which need not be what the command copied.
TEST_F(DocEditCommandTest, RepeatOfADuplicationCopiesTheSelectionByItsOffset) {
    std::vector<CDrawObj*> shapes;
    for (CModelObject* pGraphic : m_design->m_graphics) {
        CDrawObj* pCandidate = ShapeOf(pGraphic);
        if (pCandidate != nullptr && dynamic_cast<CDrawGroup*>(pCandidate) == nullptr &&
            pCandidate->CanDuplicate())
            shapes.push_back(pCandidate);
    }
    ASSERT_GE(shapes.size(), 2u);
    CDrawObj* pShape = shapes[1];
    const int nShapes = m_doc->CountObjects();
    const CRect rect = pShape->m_rect;
    SelectOnly(shapes[0]);
    auto* pDuplicate =
        Record(std::make_unique<CDocDuplicateCommand>(m_doc.get(), 40, 0, nullptr, TRUE, TRUE));
    SelectOnly(pShape);
    ASSERT_TRUE(pDuplicate->Repeat());
    EXPECT_EQ(m_doc->CountObjects(), nShapes + 1);
    ASSERT_EQ(pDuplicate->GetObjects().GetCount(), 1);
    EXPECT_EQ(static_cast<CDrawObj*>(pDuplicate->GetObjects().GetHead())->m_rect,
              CRect(rect.left + 40, rect.top, rect.right + 40, rect.bottom));
    EXPECT_TRUE(pDuplicate->CanUndo());
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(m_doc->CountObjects(), nShapes);
}

TEST_F(DocEditCommandTest, RepeatsOnTheSelectionAreRefusedWhileNothingOrAShapeTheyCannotTakeIsSelected) {
    SelectOnly(ShapeOf(Part(0)));
    auto duplicate = std::make_unique<CDocDuplicateCommand>(m_doc.get(), 10, 0, nullptr, TRUE, FALSE);
    auto translate = std::make_unique<CDocTranslateCommand>(m_doc.get(), 10, 0, nullptr, TRUE, FALSE);
    auto resize =
        std::make_unique<CDocResizeCommand>(m_doc.get(), 6, 10, 10, nullptr, FALSE, nullptr, TRUE, FALSE);
    EXPECT_TRUE(duplicate->CanRepeat());
    EXPECT_TRUE(translate->CanRepeat());
    // A frame marker moves but is never copied by itself.
    CRectMarkShape marker(CPoint(0, 0), CPoint(50, 50));
    m_doc->Select(&marker, 2, FALSE, FALSE, TRUE);
    EXPECT_FALSE(duplicate->CanRepeat());
    EXPECT_TRUE(translate->CanRepeat());
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    EXPECT_FALSE(duplicate->Repeat());
    EXPECT_FALSE(translate->Repeat());
    EXPECT_FALSE(resize->Repeat());
    auto remove = std::make_unique<CDocDeleteCommand>(m_doc.get(), nullptr, FALSE);
    EXPECT_EQ(remove->GetCommandId(), kCmdDeleteSelection);
    EXPECT_FALSE(remove->Repeat()) << "no main window enables the delete command";
    {
        wd::test::RoutingMainWindow mainWindow({kCmdDeleteSelection});
        EXPECT_TRUE(remove->CanRepeat()) << "a main window that enables the delete command";
    }
    EXPECT_EQ(CDocMirrorCommand(m_doc.get(), TRUE, FALSE, 0, 0, nullptr, TRUE, FALSE).GetCommandId(),
              kCmdMirrorHorizontal);
    EXPECT_EQ(CDocRotateCommand(m_doc.get(), 90, 0, 0, 0, nullptr, TRUE, FALSE).GetCommandId(),
              kCmdRotateSelection);
}

// A rotation is repeated by the main window's command: the repeat posts it there and restarts the
// page's tracking, so that Undo afterwards reverses only what the posted command does.
TEST_F(DocEditCommandTest, RepeatOfARotationPostsItsCommandAndUndoThenKeepsTheRotation) {
    const auto before = Records();
    CDrawObj* pShape = ShapeOf(Part(0));
    ASSERT_NE(pShape, nullptr);
    const CPoint center = pShape->m_rect.CenterPoint();
    SelectOnly(pShape);
    auto* pRotate = Record(
        std::make_unique<CDocRotateCommand>(m_doc.get(), 90, center.x, center.y, 0, nullptr, TRUE, TRUE));
    m_doc->RotateSelection(90, center, 0);
    const auto rotated = Records();
    ASSERT_NE(rotated, before);
    wd::test::RoutingMainWindow mainWindow({kCmdRotateSelection});
    ASSERT_TRUE(pRotate->Repeat());
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(mainWindow.Frame().m_received, std::vector<UINT>{kCmdRotateSelection});
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(Records(), rotated) << "the rotation before the repeat stays";
}

TEST_F(DocEditCommandTest, TheListForgetsShapesThatARebuildReplaced) {
    SelectOnly(ShapeOf(Part(0)));
    auto* pAdd = Record(std::make_unique<CDocAddCommand>(m_doc.get(), nullptr, TRUE, FALSE));
    ASSERT_TRUE(pAdd->CanRepeat());
    m_doc->RefreshAll(); // every shape made anew: the listed one is gone
    EXPECT_TRUE(pAdd->GetObjects().IsEmpty());
    EXPECT_FALSE(pAdd->CanRepeat());

    SelectOnly(ShapeOf(Part(0)));
    auto* pTranslate =
        Record(std::make_unique<CDocTranslateCommand>(m_doc.get(), 10, 0, nullptr, TRUE, FALSE));
    const auto before = Records();
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->RefreshAll();
    pTranslate->ApplyOffset(CPoint(10, 0));
    EXPECT_EQ(Records(), before) << "nothing listed is left to move";
}

// Repeat of a move takes over what is selected now: the other part moves by the same offset, and
// Undo puts back only the repetition.
TEST_F(DocEditCommandTest, RepeatOfAMoveMovesTheSelectionByItsOffset) {
    auto positions = [&] {
        std::vector<std::pair<int, int>> all;
        const CShortPtrArray& list = m_design->Page().GetList(CDrawingPage::kInstances);
        for (int i = 0; i < list.GetSize(); ++i) {
            auto* pPart = static_cast<CTableElement*>(static_cast<CModelObject*>(list[i]));
            all.emplace_back(pPart->GetX(), pPart->GetY());
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    SelectOnly(ShapeOf(Part(0)));
    auto* pMove = Record(std::make_unique<CDocTranslateCommand>(m_doc.get(), 20, 10, nullptr, TRUE, TRUE));
    m_doc->MoveSelectionBy(CPoint(20, 10));
    auto* pOther = static_cast<CTableElement*>(Part(1));
    const int x = pOther->GetX(), y = pOther->GetY();
    const auto before = positions();
    SelectOnly(ShapeOf(pOther));
    ASSERT_TRUE(pMove->Repeat());
    EXPECT_EQ(pOther->GetX(), x + 20);
    EXPECT_EQ(pOther->GetY(), y + 10);
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(positions(), before);
}

} // namespace
