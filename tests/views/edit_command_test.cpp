// The edit commands of plain drawings over a real drawing document: each one's Undo, Redo and
// Repeat, the copies it owns, and the repeat test against the main window's command routing.
#include "views/commands/edit_command.h"

#include "documents/drawing/drawing_doc.h"
#include "foundation/hint.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/objects/line.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "tests/app/frame_fixture.h"
#include "tests/documents/documents_fixture.h"
#include "tests/views/routing_frame.h"
#include "views/tools/selection_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// A box that counts its instances and can refuse to move or to be copied.
class CTestBox : public CDrawObj {
    DECLARE_DYNCREATE(CTestBox)
public:
    CTestBox() { ++s_nLive; }
    CTestBox(const CRect& rect) : CTestBox() { m_rect = rect; }
    ~CTestBox() override { --s_nLive; }

    void CopyFrom(const CDrawObj* pSource) override {
        CDrawObj::CopyFrom(pSource);
        if (const auto* pBox = dynamic_cast<const CTestBox*>(pSource)) {
            m_bMoves = pBox->m_bMoves;
            m_bCopies = pBox->m_bCopies;
        }
    }
    // Figures keep their rectangle normalised: a corner dragged past the opposite edge becomes
    // the other corner.
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles) override {
        CDrawObj::SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, bWriteBack, pHandles);
        m_rect.NormalizeRect();
        return 1;
    }
    BOOL CanMove() const override { return m_bMoves; }
    BOOL CanDuplicate() const override { return m_bCopies; }

    BOOL m_bMoves = TRUE;
    BOOL m_bCopies = TRUE;
    static int s_nLive;
};

IMPLEMENT_DYNCREATE(CTestBox, CDrawObj)
int CTestBox::s_nLive = 0;

// A drawing that keeps what it tells the status bar, as (selected, objects).
class CCountingDrawingDoc : public CDrawingDoc {
public:
    void OnSelectionCounts(int nSelected, int nObjects) override {
        m_counts.emplace_back(nSelected, nObjects);
    }
    std::vector<std::pair<int, int>> m_counts;
};

class EditCommandTest : public wd::test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        CTestBox::s_nLive = 0;
        m_doc = std::make_unique<CCountingDrawingDoc>();
    }
    void TearDown() override {
        m_doc.reset();
        EXPECT_EQ(CTestBox::s_nLive, 0) << "a command leaked or deleted a box twice";
        m_frame.reset();
        FrameTest::TearDown();
    }

    CTestBox* Add(const CRect& rect) {
        auto* pBox = new CTestBox(rect);
        m_doc->AddObject(pBox, FALSE, FALSE, TRUE);
        return pBox;
    }
    void SelectOnly(std::initializer_list<CDrawObj*> objects) {
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        for (CDrawObj* pObject : objects)
            m_doc->Select(pObject, 2, FALSE, FALSE, TRUE);
    }
    std::vector<CDrawObj*> Listed(const CEditCommand& command) const {
        std::vector<CDrawObj*> objects;
        POSITION pos = command.GetObjects().GetHeadPosition();
        while (pos != nullptr)
            objects.push_back(static_cast<CDrawObj*>(command.GetObjects().GetNext(pos)));
        return objects;
    }
    void MakeMainWindow(std::set<UINT> enabled) {
        m_frame = std::make_unique<wd::test::RoutingMainWindow>(std::move(enabled));
    }

    std::unique_ptr<CCountingDrawingDoc> m_doc;
    // The main window whose routing decides which posted commands a repeat may send.
    std::unique_ptr<wd::test::RoutingMainWindow> m_frame;
};

TEST_F(EditCommandTest, UndoAndRedoEachWorkOnceAndSwapTheFlags) {
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    // The four transforms, over the box or (without it) over the selection.
    auto transforms = [&](CDrawObj* pFirst, BOOL bUndoable) {
        std::vector<std::unique_ptr<CEditCommand>> made;
        made.push_back(
            std::make_unique<CTranslateObjectsCommand>(m_doc.get(), 5, 0, pFirst, TRUE, bUndoable));
        made.push_back(
            std::make_unique<CRotateObjectsCommand>(m_doc.get(), 90, 5, 5, 0, pFirst, TRUE, bUndoable));
        made.push_back(
            std::make_unique<CMirrorObjectsCommand>(m_doc.get(), TRUE, FALSE, 0, 0, pFirst, TRUE, bUndoable));
        made.push_back(std::make_unique<CResizeByHandleCommand>(m_doc.get(), 6, 4, 4, nullptr, FALSE, pFirst,
                                                                TRUE, bUndoable));
        return made;
    };
    for (auto& command : transforms(pBox, TRUE)) {
        SCOPED_TRACE(command->GetRuntimeClass()->m_lpszClassName);
        EXPECT_FALSE(command->Redo());
        EXPECT_TRUE(command->Undo());
        EXPECT_FALSE(command->CanUndo());
        EXPECT_TRUE(command->CanRedo());
        EXPECT_FALSE(command->Undo());
        EXPECT_TRUE(command->Redo());
        EXPECT_TRUE(command->CanUndo());
        EXPECT_FALSE(command->CanRedo());
        EXPECT_FALSE(command->Redo());
        EXPECT_EQ(pBox->m_rect, CRect(0, 0, 10, 10)) << "Undo and Redo of the same step cancel out";
    }
    // Inert commands (made not undoable) refuse both and change nothing.
    std::vector<std::unique_ptr<CEditCommand>> inert = transforms(pBox, FALSE);
    inert.push_back(std::make_unique<CAddObjectsCommand>(m_doc.get(), pBox, TRUE, FALSE));
    inert.push_back(std::make_unique<CDuplicateObjectsCommand>(m_doc.get(), 5, 0, pBox, TRUE, FALSE));
    inert.push_back(std::make_unique<CDeleteObjectsCommand>(m_doc.get(), pBox, FALSE));
    for (auto& command : inert) {
        SCOPED_TRACE(command->GetRuntimeClass()->m_lpszClassName);
        EXPECT_FALSE(command->Undo());
        EXPECT_FALSE(command->Redo());
        EXPECT_EQ(pBox->m_rect, CRect(0, 0, 10, 10));
        EXPECT_EQ(m_doc->CountObjects(), 1);
    }
    // Commands made while nothing was selected have nothing to undo, and say so.
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    for (auto& command : transforms(nullptr, TRUE)) {
        SCOPED_TRACE(command->GetRuntimeClass()->m_lpszClassName);
        EXPECT_FALSE(command->Undo());
        EXPECT_EQ(pBox->m_rect, CRect(0, 0, 10, 10));
    }
}

// The duplicate's own Undo and Redo refuse a second run as well: a second Redo adds nothing.
TEST_F(EditCommandTest, ADuplicationIsUndoneAndRedoneOnce) {
    CTestBox* pCopy = Add(CRect(5, 0, 15, 10));
    CDuplicateObjectsCommand duplicate(m_doc.get(), 5, 0, pCopy, TRUE, TRUE);
    EXPECT_FALSE(duplicate.Redo());
    EXPECT_TRUE(duplicate.Undo());
    EXPECT_EQ(m_doc->CountObjects(), 0);
    EXPECT_TRUE(duplicate.Redo());
    EXPECT_FALSE(duplicate.Redo());
    EXPECT_EQ(m_doc->CountObjects(), 1);
}

// The copies put back are a change to the drawing: a saved drawing is marked modified again.
TEST_F(EditCommandTest, UndoOfAnAddRemovesTheObjectsAndRedoPutsCopiesBack) {
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    CAddObjectsCommand command(m_doc.get(), pBox, TRUE, TRUE);
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(m_doc->CountObjects(), 0);
    EXPECT_EQ(CTestBox::s_nLive, 1) << "the command keeps one copy";
    CDrawObj* pCopy = Listed(command).at(0);
    EXPECT_NE(pCopy, pBox);

    m_doc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(command.Redo());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_doc->CountObjects(), 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pCopy) << "the copy is back and selected";
    EXPECT_EQ(pCopy->m_rect, CRect(0, 0, 10, 10));

    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(m_doc->CountObjects(), 0) << "a further Undo removes the copy";
}

TEST_F(EditCommandTest, RepeatOfAnAddDuplicatesAtThirtyAndUndoRemovesOnlyTheNewest) {
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    CAddObjectsCommand command(m_doc.get(), pBox, TRUE, TRUE);
    ASSERT_TRUE(command.Repeat());
    ASSERT_EQ(m_doc->CountObjects(), 2);
    const std::vector<CDrawObj*> listed = Listed(command);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0], pBox);
    EXPECT_EQ(listed[0]->m_rect, CRect(30, 30, 40, 40));
    EXPECT_TRUE(command.CanUndo());
    EXPECT_FALSE(command.CanRedo());

    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(m_doc->CountObjects(), 1);
    EXPECT_EQ(pBox->m_rect, CRect(0, 0, 10, 10)) << "the first object stays";
}

TEST_F(EditCommandTest, RepeatOfATranslationMovesItsOwnObjectsOrTakesOverTheSelection) {
    CTestBox* pFirst = Add(CRect(0, 0, 10, 10));
    CTestBox* pOther = Add(CRect(100, 0, 110, 10));
    CTranslateObjectsCommand command(m_doc.get(), 5, 7, pFirst, TRUE, TRUE);

    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    ASSERT_TRUE(command.Repeat());
    EXPECT_EQ(pFirst->m_rect, CRect(5, 7, 15, 17)) << "empty selection: its own objects again";

    SelectOnly({pOther});
    ASSERT_TRUE(command.Repeat());
    EXPECT_EQ(pOther->m_rect, CRect(105, 7, 115, 17));
    EXPECT_EQ(pFirst->m_rect, CRect(5, 7, 15, 17));
    EXPECT_EQ(Listed(command), std::vector<CDrawObj*>{pOther}) << "the selection is taken over";
    EXPECT_TRUE(command.CanUndo());
    EXPECT_FALSE(command.CanRedo());

    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(pOther->m_rect, CRect(100, 0, 110, 10)) << "Undo reverses the repetition only";
}

TEST_F(EditCommandTest, RepeatOfAResizeResizesItsOwnObjectsOrTakesOverTheSelection) {
    CTestBox* pFirst = Add(CRect(0, 0, 10, 10));
    CTestBox* pOther = Add(CRect(100, 0, 110, 10));
    CResizeByHandleCommand command(m_doc.get(), 6, 5, 0, nullptr, FALSE, pFirst, TRUE, TRUE);

    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    ASSERT_TRUE(command.Repeat());
    const CRect resized = pFirst->m_rect;
    EXPECT_NE(resized, CRect(0, 0, 10, 10)) << "empty selection: its own objects again";

    SelectOnly({pOther});
    ASSERT_TRUE(command.Repeat());
    EXPECT_NE(pOther->m_rect, CRect(100, 0, 110, 10));
    EXPECT_EQ(pFirst->m_rect, resized);
    EXPECT_EQ(Listed(command), std::vector<CDrawObj*>{pOther}) << "the selection is taken over";
}

TEST_F(EditCommandTest, RepeatTestsEveryObjectItWouldActOn) {
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    CTestBox* pFixed = Add(CRect(20, 0, 30, 10));
    pFixed->m_bMoves = FALSE;
    pFixed->m_bCopies = FALSE;
    CTranslateObjectsCommand translate(m_doc.get(), 5, 0, pBox, TRUE, TRUE);
    CDuplicateObjectsCommand duplicate(m_doc.get(), 5, 0, pBox, TRUE, TRUE);
    CResizeByHandleCommand resize(m_doc.get(), 6, 5, 0, nullptr, FALSE, pBox, TRUE, TRUE);
    SelectOnly({pBox, pFixed});
    EXPECT_FALSE(translate.CanRepeat());
    EXPECT_FALSE(duplicate.CanRepeat());
    EXPECT_TRUE(resize.CanRepeat());
    SelectOnly({pBox});
    EXPECT_TRUE(translate.CanRepeat());
    EXPECT_TRUE(duplicate.CanRepeat());
    CResizeByHandleCommand badHandle(m_doc.get(), 9, 5, 0, nullptr, FALSE, pBox, TRUE, TRUE);
    EXPECT_FALSE(badHandle.CanRepeat()) << "a box has no handle 9";
    CTranslateObjectsCommand notRepeatable(m_doc.get(), 5, 0, pBox, FALSE, TRUE);
    EXPECT_FALSE(notRepeatable.CanRepeat());
    EXPECT_FALSE(notRepeatable.Repeat());
    EXPECT_FALSE(CDuplicateObjectsCommand(m_doc.get(), 5, 0, pBox, FALSE, TRUE).CanRepeat());
    CResizeByHandleCommand resizeOnce(m_doc.get(), 6, 5, 0, nullptr, FALSE, pBox, FALSE, TRUE);
    EXPECT_FALSE(resizeOnce.CanRepeat());
    EXPECT_FALSE(resizeOnce.Repeat());
    EXPECT_EQ(pBox->m_rect, CRect(0, 0, 10, 10));
    // With nothing selected and nothing of its own there is nothing to repeat on.
    SelectOnly({});
    CTranslateObjectsCommand none(m_doc.get(), 5, 0, nullptr, TRUE, TRUE);
    EXPECT_FALSE(none.CanRepeat());
}

// The corner that undoes a drag whose corner passed the opposite edge.
struct FlipCase {
    int nHandle;
    int dx, dy;
    int nUndoHandle;
};

TEST_F(EditCommandTest, AResizePastTheOppositeEdgeIsUndoneWithTheMirroredCorner) {
    const FlipCase cases[] = {
        {3, 5, 5, 3},
        {3, 15, 5, 4},
        {3, 5, 15, 5},
        {3, 15, 15, 6},
        {4, -15, 5, 3},
        {4, -5, 15, 6},
        {5, 15, -5, 6},
        {5, 5, -15, 3},
        {6, -15, -15, 3},
        {6, -5, -5, 6},
        {6, -15, -5, 5},
        {6, -5, -15, 4},
        {10, -50, -50, 10},
        // A corner dragged exactly onto the opposite edge collapses the box: no flip.
        {3, 10, 10, 3},
        {4, -10, 10, 4},
        {5, 10, -10, 5},
        {6, -10, -10, 6},
    };
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.nHandle << " by " << c.dx << ", " << c.dy);
        CResizeByHandleCommand command(m_doc.get(), c.nHandle, c.dx, c.dy, nullptr, FALSE, pBox, TRUE, TRUE);
        EXPECT_EQ(command.GetEffectiveHandle(), c.nUndoHandle);
    }
    // A resize of two objects is undone with its own corner whatever the offset.
    CTestBox* pSecond = Add(CRect(20, 0, 30, 10));
    SelectOnly({pBox, pSecond});
    EXPECT_EQ(CResizeByHandleCommand(m_doc.get(), 3, 15, 15, nullptr, FALSE, nullptr, TRUE, TRUE)
                  .GetEffectiveHandle(),
              3);
    // Done for real: the command is made before the drag, and the mirrored corner brings the
    // normalised rectangle back.
    SelectOnly({pBox});
    CResizeByHandleCommand command(m_doc.get(), 3, 15, 0, nullptr, FALSE, nullptr, TRUE, TRUE);
    m_doc->ResizeSelection(3, CPoint(15, 0), nullptr, 0);
    ASSERT_EQ(pBox->m_rect, CRect(10, 0, 15, 10));
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(pBox->m_rect, CRect(0, 0, 10, 10));
    ASSERT_TRUE(command.Redo());
    EXPECT_EQ(pBox->m_rect, CRect(10, 0, 15, 10));
}

// An arc's end dragged along its circle moves the other end as the drag did: Undo and Redo of
// the resize work out that move again and bring back both ends.
TEST_F(EditCommandTest, UndoAndRedoOfAnArcsEndDragMoveBothEnds) {
    auto* pArc = new CDrawArc(CPoint(20, 20), 20, CPoint(40, 20), CPoint(20, 0), 40, 0, 0);
    m_doc->AddObject(pArc, FALSE, FALSE, FALSE);
    SelectOnly({pArc});
    const auto ends = [pArc] { return std::make_pair(pArc->m_ptStart, pArc->m_ptEnd); };
    const auto before = ends();
    const CPoint offset(0, 10);
    CResizeByHandleCommand command(m_doc.get(), kHandleStart, offset.x, offset.y, nullptr, FALSE, nullptr,
                                   TRUE, TRUE);
    const CPoint second = HandleDistance(pArc, kHandleStart, offset);
    m_doc->ResizeSelection(kHandleStart, offset, &second, 0);
    const auto after = ends();
    ASSERT_NE(after.second, before.second) << "the other end moved along";
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(ends(), before);
    ASSERT_TRUE(command.Redo());
    EXPECT_EQ(ends(), after);
}

TEST_F(EditCommandTest, CommandIdsAndDescriptionsByKind) {
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    struct Case {
        std::unique_ptr<CEditCommand> command;
        UINT nId;
        UINT nDescription;
    };
    Case cases[] = {
        {std::make_unique<CAddObjectsCommand>(m_doc.get(), pBox, TRUE, TRUE), 0, 61208},
        {std::make_unique<CDeleteObjectsCommand>(m_doc.get(), pBox, FALSE), 2108, 61206},
        {std::make_unique<CDuplicateObjectsCommand>(m_doc.get(), 1, 1, pBox, TRUE, TRUE), 0, 61211},
        {std::make_unique<CTranslateObjectsCommand>(m_doc.get(), 1, 1, pBox, TRUE, TRUE), 0, 61209},
        {std::make_unique<CResizeByHandleCommand>(m_doc.get(), 3, 1, 1, nullptr, FALSE, pBox, TRUE, TRUE), 0,
         61212},
        {std::make_unique<CRotateObjectsCommand>(m_doc.get(), 90, 0, 0, 0, pBox, TRUE, TRUE), 2399, 61207},
        {std::make_unique<CMirrorObjectsCommand>(m_doc.get(), TRUE, TRUE, 0, 0, pBox, TRUE, TRUE), 2398,
         61210},
        {std::make_unique<CMirrorObjectsCommand>(m_doc.get(), TRUE, FALSE, 0, 0, pBox, TRUE, TRUE), 2396,
         61210},
        {std::make_unique<CMirrorObjectsCommand>(m_doc.get(), FALSE, TRUE, 0, 0, pBox, TRUE, TRUE), 2397,
         61210},
        {std::make_unique<CObjectEditCommand>(m_doc.get(), pBox, FALSE, FALSE), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(c.command->GetCommandId(), c.nId);
        CString expected;
        if (c.nDescription != 0)
            expected.LoadString(c.nDescription);
        EXPECT_EQ(c.command->GetDescription(), expected);
        EXPECT_EQ(c.nDescription != 0, !expected.IsEmpty());
    }
}

TEST_F(EditCommandTest, DeleteCommandsOwnTheirCopiesOnlyWhileDone) {
    {
        // Made over an empty selection, a delete has nothing to put back.
        CDeleteObjectsCommand empty(m_doc.get(), nullptr, TRUE);
        EXPECT_FALSE(empty.Undo());
    }
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    SelectOnly({pBox});
    {
        auto command = std::make_unique<CDeleteObjectsCommand>(m_doc.get(), nullptr, TRUE);
        m_doc->DeleteSelection();
        EXPECT_EQ(CTestBox::s_nLive, 1) << "the command's copy";
        m_doc->SetModifiedFlag(FALSE);
        ASSERT_TRUE(command->Undo());
        EXPECT_TRUE(m_doc->IsModified()) << "the drawing got its object back";
        EXPECT_EQ(m_doc->CountObjects(), 1);
        EXPECT_EQ(CTestBox::s_nLive, 1) << "the copy is the document's now";
        command.reset();
        EXPECT_EQ(m_doc->CountObjects(), 1) << "destroyed after an Undo it deletes nothing";
    }
    CDrawObj* pRestored = m_doc->GetSingle(FALSE);
    ASSERT_NE(pRestored, nullptr);
    {
        auto command = std::make_unique<CDeleteObjectsCommand>(m_doc.get(), nullptr, TRUE);
        m_doc->DeleteSelection();
        ASSERT_TRUE(command->Undo());
        ASSERT_TRUE(command->Redo());
        EXPECT_EQ(m_doc->CountObjects(), 0);
        EXPECT_EQ(CTestBox::s_nLive, 1);
    } // destroyed while done: its copy goes
    EXPECT_EQ(CTestBox::s_nLive, 0);
}

// The status bar hears the counts once every object is back and selected, never a count between.
TEST_F(EditCommandTest, ObjectsPutBackByUndoOrRedoReportTheirCountsOnce) {
    SelectOnly({Add(CRect(0, 0, 10, 10)), Add(CRect(20, 0, 30, 10))});
    m_doc->SetLastCommand(new CDeleteObjectsCommand(m_doc.get(), nullptr, TRUE));
    m_doc->DeleteSelection();
    // Another box selected meanwhile: the undo drops it without a count of its own.
    SelectOnly({Add(CRect(40, 0, 50, 10))});
    m_doc->m_counts.clear();
    m_doc->OnEditUndo();
    EXPECT_EQ(m_doc->m_counts, (std::vector<std::pair<int, int>>{{2, 3}})) << "an undone delete";

    m_doc->SetLastCommand(new CAddObjectsCommand(m_doc.get(), nullptr, TRUE, TRUE));
    m_doc->OnEditUndo();
    ASSERT_EQ(m_doc->CountObjects(), 1);
    m_doc->m_counts.clear();
    m_doc->OnEditRedo();
    EXPECT_EQ(m_doc->m_counts, (std::vector<std::pair<int, int>>{{2, 3}})) << "a redone add";
}

// A delete that keeps the objects takes over each one the document removes, once; one that keeps
// copies takes none, and no other command does: the document deletes what they leave.
TEST_F(EditCommandTest, OnlyAKeepingDeleteTakesOverTheObjectsTheDocumentRemoves) {
    {
        CDeleteObjectsCommand keeping(m_doc.get(), nullptr, TRUE, TRUE);
        auto* pBox = new CTestBox(CRect(0, 0, 10, 10));
        EXPECT_TRUE(keeping.TakeRemoved(pBox));
        EXPECT_FALSE(keeping.TakeRemoved(pBox)) << "already its own";
        EXPECT_EQ(CTestBox::s_nLive, 1);
    } // done, so the taken object goes with it
    EXPECT_EQ(CTestBox::s_nLive, 0);
    CDeleteObjectsCommand copying(m_doc.get(), nullptr, TRUE);
    CTestBox box(CRect(0, 0, 10, 10));
    EXPECT_FALSE(copying.TakeRemoved(&box));
    CTranslateObjectsCommand move(m_doc.get(), 5, 5, &box, TRUE, TRUE);
    EXPECT_FALSE(move.TakeRemoved(&box));
}

// A delete that keeps the objects puts back the very objects it took on Undo, and its Redo takes
// them out of the drawing again.
TEST_F(EditCommandTest, AKeepingDeletePutsBackTheObjectsItTookAndItsRedoRemovesThem) {
    CDeleteObjectsCommand keeping(m_doc.get(), nullptr, TRUE, TRUE);
    auto* pBox = new CTestBox(CRect(0, 0, 10, 10));
    ASSERT_TRUE(keeping.TakeRemoved(pBox));
    ASSERT_TRUE(keeping.Undo());
    EXPECT_EQ(m_doc->CountObjects(), 1);
    EXPECT_NE(m_doc->GetSelectionSet().FindEntry(pBox), nullptr) << "put back selected";
    EXPECT_TRUE(keeping.Redo());
    EXPECT_EQ(m_doc->CountObjects(), 0);
    EXPECT_FALSE(keeping.Redo()) << "already redone";
}

TEST_F(EditCommandTest, AddAndDuplicateCommandsDestroyedAfterAnUndoDeleteTheirCopies) {
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    {
        CAddObjectsCommand add(m_doc.get(), pBox, TRUE, TRUE);
        ASSERT_TRUE(add.Undo());
    }
    EXPECT_EQ(CTestBox::s_nLive, 0);

    CTestBox* pSecond = Add(CRect(0, 0, 10, 10));
    SelectOnly({pSecond});
    {
        CDuplicateObjectsCommand duplicate(m_doc.get(), 20, 0, nullptr, TRUE, TRUE);
        m_doc->DuplicateSelectionBy(CPoint(20, 0));
        duplicate.CollectSelection();
        ASSERT_EQ(m_doc->CountObjects(), 2);
        ASSERT_TRUE(duplicate.Undo());
        EXPECT_EQ(m_doc->CountObjects(), 1);
        // A repeat of the undone duplicate replaces the copies it held.
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        ASSERT_TRUE(duplicate.Repeat());
        EXPECT_EQ(m_doc->CountObjects(), 2);
        EXPECT_EQ(Listed(duplicate).at(0)->m_rect, CRect(40, 0, 50, 10));
        EXPECT_EQ(CTestBox::s_nLive, 2);
    }
    EXPECT_EQ(CTestBox::s_nLive, 2) << "done: the copies belong to the document";
}

// A repeat of an undone duplicate at no offset makes no copies: the copies it held go, and none
// of them stays selected.
TEST_F(EditCommandTest, ARepeatOfAnUndoneDuplicateThatCopiesNothingLeavesNothingSelected) {
    CTestBox* pCopy = Add(CRect(0, 0, 10, 10));
    CDuplicateObjectsCommand duplicate(m_doc.get(), 0, 0, pCopy, TRUE, TRUE);
    ASSERT_TRUE(duplicate.Undo());
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    ASSERT_TRUE(duplicate.Repeat());
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(m_doc->CountObjects(), 0);
    EXPECT_TRUE(Listed(duplicate).empty());
    EXPECT_EQ(CTestBox::s_nLive, 0);
}

TEST_F(EditCommandTest, RepeatIsRefusedWhileUndoneAndForAnEmptyAdd) {
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    MakeMainWindow({2108, 2399, 2396, 2397, 2398});
    CAddObjectsCommand add(m_doc.get(), pBox, TRUE, TRUE);
    CRotateObjectsCommand rotate(m_doc.get(), 90, 0, 0, 0, pBox, TRUE, TRUE);
    CMirrorObjectsCommand mirror(m_doc.get(), FALSE, TRUE, 0, 0, pBox, TRUE, TRUE);
    EXPECT_TRUE(rotate.CanRepeat());
    EXPECT_TRUE(mirror.CanRepeat());
    ASSERT_TRUE(rotate.Undo());
    ASSERT_TRUE(mirror.Undo());
    EXPECT_FALSE(rotate.CanRepeat());
    EXPECT_FALSE(mirror.Repeat());
    ASSERT_TRUE(add.Undo());
    EXPECT_FALSE(add.Repeat());

    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    CAddObjectsCommand empty(m_doc.get(), nullptr, TRUE, TRUE);
    EXPECT_FALSE(empty.CanRepeat()) << "nothing listed, whatever the routing says";
}

TEST_F(EditCommandTest, PostingRepeatsFollowTheMainWindowsRouting) {
    CTestBox* pBox = Add(CRect(0, 0, 10, 10));
    EXPECT_FALSE(IsCommandEnabled(2108)) << "no main window";
    MakeMainWindow({2397});
    CMirrorObjectsCommand vertical(m_doc.get(), FALSE, TRUE, 0, 0, pBox, TRUE, TRUE);
    CMirrorObjectsCommand horizontal(m_doc.get(), TRUE, FALSE, 0, 0, pBox, TRUE, TRUE);
    CDeleteObjectsCommand remove(m_doc.get(), pBox, TRUE);
    CObjectEditCommand edit(m_doc.get(), pBox, TRUE, TRUE);
    EXPECT_FALSE(horizontal.Repeat()) << "2396 is not enabled";
    m_frame->Frame().m_handledOnly = {2396};
    EXPECT_FALSE(horizontal.Repeat()) << "a handler without an update handler enables nothing";
    EXPECT_FALSE(remove.Repeat());
    EXPECT_FALSE(edit.CanRepeat()) << "command 0 is never enabled";
    EXPECT_FALSE(IsCommandEnabled(0));
    ASSERT_TRUE(vertical.Repeat());
    EXPECT_TRUE(m_frame->Frame().m_received.empty()) << "posted, not sent";
    Pump();
    EXPECT_EQ(m_frame->Frame().m_received, std::vector<UINT>{2397});
    EXPECT_EQ(pBox->m_rect, CRect(0, 0, 10, 10)) << "the repeat itself changes nothing";
    m_frame.reset();
    MakeMainWindow({kCmdDeleteSelection});
    EXPECT_TRUE(remove.CanRepeat()) << "the delete command enabled";
}

TEST_F(EditCommandTest, SelectObjectsSelectsExactlyTheListedOnes) {
    CTestBox* pFirst = Add(CRect(0, 0, 10, 10));
    CTestBox* pSecond = Add(CRect(20, 0, 30, 10));
    CTestBox* pThird = Add(CRect(40, 0, 50, 10));
    SelectOnly({pSecond, pThird});
    CTranslateObjectsCommand command(m_doc.get(), 1, 1, nullptr, TRUE, TRUE);
    EXPECT_EQ(Listed(command), (std::vector<CDrawObj*>{pSecond, pThird}));
    CObList objects;
    objects.AddTail(pFirst);
    objects.AddTail(pThird);
    command.SetObjects(objects);
    SelectOnly({pSecond});
    // The views repaint where the dropped selection's marks were.
    struct CRepaintRecorder : CView {
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
            if (auto* pRect = dynamic_cast<CRectHint*>(pHint); pRect != nullptr && lHint == kHintRepaintRect)
                m_rects.push_back(pRect->m_rect);
        }
        std::vector<CRect> m_rects;
    } recorder;
    m_doc->m_bAutoDelete = FALSE; // the document outlives its only view
    m_doc->AddView(&recorder);
    command.SelectObjects();
    m_doc->RemoveView(&recorder);
    EXPECT_EQ(m_doc->GetSelection(), (std::vector<CDrawObj*>{pFirst, pThird}));
    EXPECT_TRUE(std::any_of(recorder.m_rects.begin(), recorder.m_rects.end(), [&](const CRect& rect) {
        CRect common;
        return common.IntersectRect(&rect, &pSecond->m_rect) != FALSE;
    }));
    command.RemoveObject(pFirst);
    command.RemoveObject(pSecond); // not listed: nothing happens
    EXPECT_EQ(Listed(command), std::vector<CDrawObj*>{pThird});
}

// Taking up its objects drops the old selection even when none of them can be selected again (all
// hidden, or none left): the application hears of the change, as it does when some are, and then
// last hears of those.
TEST_F(EditCommandTest, SelectObjectsAnnouncesTheDroppedSelectionAndThenTheNewOne) {
    wd::test::SelectionApp app;
    CTestBox* pSelected = Add(CRect(0, 0, 10, 10));
    CTestBox* pHidden = Add(CRect(20, 0, 30, 10));
    pHidden->m_bVisible = FALSE;
    CTranslateObjectsCommand command(m_doc.get(), 1, 1, nullptr, TRUE, TRUE);
    for (const bool bEmpty : {false, true}) {
        SCOPED_TRACE(bEmpty ? "no objects" : "hidden objects");
        CObList objects;
        if (!bEmpty)
            objects.AddTail(pHidden);
        command.SetObjects(objects);
        SelectOnly({pSelected});
        app.m_nNotices = 0;
        command.SelectObjects();
        EXPECT_TRUE(m_doc->GetSelection().empty());
        EXPECT_EQ(app.m_nNotices, 1);
    }
    CTestBox* pShown = Add(CRect(40, 0, 50, 10));
    CObList objects;
    objects.AddTail(pShown);
    command.SetObjects(objects);
    SelectOnly({pSelected});
    command.SelectObjects();
    EXPECT_EQ(m_doc->GetSelection(), std::vector<CDrawObj*>{pShown});
    EXPECT_EQ(app.m_nLastSelected, 1);
}

} // namespace
