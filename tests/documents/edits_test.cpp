// Edits of the selection: delete (a filled area redraws all), move, duplicate, group, ungroup and
// explode, and a removal that fails; the per-type lists under them.
#include "tests/documents/documents_fixture.h"

#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/objects/group.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/exception.h"
#include "platform/win/dialogs/message_box.h"

#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

using SelectionEdits = DrawingDocTest;

// Records what the status bar is told of the selection.
class CountingDoc : public CDrawingDoc {
public:
    // Keeps each call as a pair, selected first and objects second, so that a test can compare the
    // last one.
    void OnSelectionCounts(int nSelected, int nObjects) override {
        m_counts.emplace_back(nSelected, nObjects);
    }
    std::vector<std::pair<int, int>> m_counts;
};

TEST_F(SelectionEdits, DeleteRepaintsTheSelectionOrEverythingForAFilledArea) {
    // From here doc and m_doc name the same document; doc only gives access to the recorded
    // counts.
    CountingDoc& doc = UseDocument<CountingDoc>();
    for (BOOL bFilled : {FALSE, TRUE}) {
        SCOPED_TRACE(bFilled ? "with a filled area" : "without");
        TestObj* pA = Add(CRect(0, 0, 20, 20));
        TestObj* pB = Add(CRect(30, 0, 40, 10), bFilled ? kTypeFilledArea : kTypeRect);
        TestObj* pKept = Add(CRect(100, 100, 110, 110));
        m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
        m_doc->Select(pB, 2, FALSE, FALSE, TRUE);
        // Drops the hints of adding and selecting, so the single hint expected below belongs to
        // the delete alone.
        Reset();
        doc.m_counts.clear();
        m_doc->DeleteSelection();
        EXPECT_EQ(m_doc->CountObjects(), 1);
        EXPECT_EQ(m_doc->GetSelectionCount(), 0);
        EXPECT_TRUE(m_doc->IsModified());
        ASSERT_FALSE(doc.m_counts.empty()) << "the status bar's counts follow";
        // Nothing is selected and pKept is the one object left. Only the last report is compared,
        // so earlier ones in the same delete are allowed.
        EXPECT_EQ(doc.m_counts.back(), std::make_pair(0, 1));
        ASSERT_EQ(m_view->m_hints.size(), 1u);
        if (bFilled) {
            EXPECT_EQ(m_view->m_hints[0].lHint, kHintRedrawAll);
        } else {
            EXPECT_EQ(m_view->m_hints[0].lHint, kHintRepaintRect);
            // The two rectangles together span (0, 0, 40, 20); the repaint reaches 4 further on
            // each side to cover the selection marks.
            EXPECT_EQ(m_view->m_hints[0].rect, CRect(-4, -4, 44, 24));
        }
        // Both rounds use the same document. If this object stayed, the second round would end
        // with two objects instead of one.
        m_doc->RemoveObject(pKept);
    }
}

TEST_F(SelectionEdits, AnObjectTheListsDoNotHoldStaysAndIsDeselected) {
    // The shape is on the stack and was never added, so the delete may drop it from the selection
    // but must not free it. RemoveObject reports 0 for it.
    TestObj stray(CRect(0, 0, 10, 10));
    m_doc->Select(&stray, 2, FALSE, FALSE, TRUE);
    m_doc->DeleteSelection();
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(m_doc->RemoveObject(&stray), 0);
}

// A removal that fails stops the delete with one box, whichever exception it threw.
class FailingRemovalDoc : public CDrawingDoc {
public:
    // DeleteSelection reaches this override through the virtual call. Both paths throw, so no
    // value is ever returned.
    int RemoveObject(CDrawObj*) override {
        if (m_bAppError)
            ThrowAppErrorId(2395);
        AfxThrowMemoryException();
    }
    bool m_bAppError = true;
};

TEST_F(SelectionEdits, AFailedRemovalIsToldInOneBox) {
    FailingRemovalDoc& doc = UseDocument<FailingRemovalDoc>();
    TestObj* pA = Add(CRect(0, 0, 20, 20));
    // The switch is global, so its value is kept and put back at the end for the tests that
    // follow.
    const BOOL bBoxes = g_messageBoxesOn;
    g_messageBoxesOn = TRUE;
    for (bool bAppError : {true, false}) {
        doc.m_bAppError = bAppError;
        m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
        // Starting the script anew in each round makes the count of shown boxes that round's own.
        // One answer is enough, as one box is expected.
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        m_doc->DeleteSelection();
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << bAppError;
        EXPECT_EQ(m_doc->CountObjects(), 1) << bAppError;
    }
    WdResetMessageBoxScript();
    g_messageBoxesOn = bBoxes;
    // The qualified name bypasses the override, which would throw again, and runs the base class's
    // removal.
    m_doc->CDrawingDoc::RemoveObject(pA);
}

TEST_F(SelectionEdits, MoveAndDuplicate) {
    TestObj* pMoves = Add(CRect(0, 0, 10, 10));
    TestObj* pStays = Add(CRect(20, 0, 30, 10));
    pStays->m_bCanMove = FALSE;
    pStays->m_bCanDuplicate = FALSE;
    m_doc->Select(pMoves, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pStays, 2, FALSE, FALSE, TRUE);
    Reset();
    m_doc->MoveSelectionBy(CPoint(5, 5));
    // The old place and the new one are repainted.
    ASSERT_EQ(m_view->m_hints.size(), 2u);
    // Both selected shapes count, also the one that cannot move: together they span (0, 0, 30,
    // 10), widened by 4 on each side.
    EXPECT_EQ(m_view->m_hints[0].rect, CRect(-4, -4, 34, 14));
    EXPECT_EQ(m_view->m_hints[1].rect, CRect(1, 1, 39, 19));
    EXPECT_EQ(pMoves->m_rect, CRect(5, 5, 15, 15));
    EXPECT_EQ(pStays->m_rect, CRect(20, 0, 30, 10));
    // The bounds move by the whole offset all the same.
    EXPECT_EQ(m_doc->GetSelectionSet().GetRawBounds(), CRect(5, 5, 35, 15));

    m_doc->SetModifiedFlag(FALSE);
    // A zero offset makes no copy and leaves the document unmodified. The flag is cleared first
    // because the move has set it.
    m_doc->DuplicateSelectionBy(CPoint(0, 0));
    EXPECT_EQ(m_doc->CountObjects(), 2);
    EXPECT_FALSE(m_doc->IsModified());
    Reset();
    m_doc->DuplicateSelectionBy(CPoint(0, 50));
    EXPECT_EQ(m_doc->CountObjects(), 3);
    EXPECT_TRUE(m_doc->IsModified());
    // The old marks and the selected copy are repainted, once each.
    ASSERT_EQ(m_view->m_hints.size(), 2u);
    // This repaint follows the real places of the two shapes, (5, 0, 30, 15), widened by 4, and
    // not the shifted bounds seen after the move.
    EXPECT_EQ(m_view->m_hints[0].rect, CRect(1, -4, 34, 19));
    // The copy lies 50 below pMoves, at (5, 55, 15, 65), and is widened by 4 in the same way.
    EXPECT_EQ(m_view->m_hints[1].rect, CRect(1, 51, 19, 69));
    CDrawObj* pCopy = m_doc->GetSingle(FALSE);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_rect, CRect(5, 55, 15, 65));
    // The shape that refuses to be duplicated also loses its mark, so the copy is the whole
    // selection.
    EXPECT_EQ(pStays->m_nSelect, 0);
    EXPECT_EQ(m_app.m_nLastSelected, 1) << "the application hears of the selected copy";

    // Nothing that duplicates: the selection goes, and the application hears of it.
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pStays, 2, FALSE, FALSE, TRUE);
    Reset();
    m_doc->DuplicateSelectionBy(CPoint(0, 50));
    EXPECT_EQ(m_doc->CountObjects(), 3);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(m_app.m_nLastSelected, 0);
}

// Moving, resizing, turning and mirroring the selection are edits of the drawing.
TEST_F(SelectionEdits, TransformsOfTheSelectionMarkTheDrawingChanged) {
    TestObj* pObj = Add(CRect(0, 0, 10, 10));
    m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
    const std::function<void()> transforms[] = {
        [&] { m_doc->MoveSelectionBy(CPoint(3, 3)); },
        [&] { m_doc->ResizeSelection(1, CPoint(2, 2), nullptr, 0); },
        [&] { m_doc->RotateSelection(90, CPoint(5, 5), 0); },
        [&] { m_doc->MirrorSelection(TRUE, FALSE, CPoint(5, 5), 0); },
    };
    for (size_t i = 0; i < std::size(transforms); ++i) {
        // Cleared before each transform, so that each has to set the flag itself. The object stays
        // selected throughout, as they all act on the selection.
        m_doc->SetModifiedFlag(FALSE);
        transforms[i]();
        EXPECT_TRUE(m_doc->IsModified()) << i;
    }
}

TEST_F(SelectionEdits, GroupUngroupAndExplode) {
    TestObj* pA = Add(CRect(0, 0, 10, 10), kTypeLine);
    TestObj* pB = Add(CRect(20, 20, 30, 30), kTypeRect);
    TestObj* pC = Add(CRect(50, 0, 60, 10), kTypeText);
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pB, 2, FALSE, FALSE, TRUE);
    // Neither adding with these arguments nor selecting marks the document, so the flag seen after
    // grouping comes from the grouping.
    ASSERT_FALSE(m_doc->IsModified());
    m_doc->GroupSelection();
    EXPECT_TRUE(m_doc->IsModified());
    // Grouping leaves the new group as the only selected object, which is how the test gets hold
    // of it.
    auto* pInner = static_cast<CDrawGroup*>(m_doc->GetSingle(FALSE));
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(pInner->GetType(), kTypeGroup);
    EXPECT_EQ(pInner->GetChildCount(), 2);
    EXPECT_EQ(pInner->m_rect, CRect(0, 0, 30, 30));
    // The group takes the place of its two children among the document's objects: the group and pC
    // remain.
    EXPECT_EQ(m_doc->CountObjects(), 2);

    // The inner group is still selected, so adding pC makes a selection of two, and the next
    // grouping nests one group in the other.
    m_doc->Select(pC, 2, FALSE, FALSE, TRUE);
    m_doc->GroupSelection();
    auto* pOuter = static_cast<CDrawGroup*>(m_doc->GetSingle(FALSE));
    EXPECT_EQ(m_doc->CountObjects(), 1);

    // Ungroup dissolves one level: the inner group stays one object.
    m_doc->UngroupSelection();
    // The inner group and pC are back as separate objects and both are selected. That gives the
    // next call its case of two selected objects.
    EXPECT_EQ(m_doc->CountObjects(), 2);
    EXPECT_EQ(m_doc->GetSelectionCount(), 2);
    EXPECT_EQ(m_doc->GetTypeList(kTypeGroup).GetCount(), 1);
    (void)pOuter;

    // Two selected, or one that is no group: nothing.
    m_doc->UngroupSelection();
    EXPECT_EQ(m_doc->CountObjects(), 2);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pC, 2, FALSE, FALSE, TRUE);
    m_doc->UngroupSelection();
    EXPECT_EQ(m_doc->CountObjects(), 2);

    // Explode dissolves nested groups too.
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pInner, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pC, 2, FALSE, FALSE, TRUE);
    m_doc->GroupSelection();
    auto* pNested = static_cast<CDrawGroup*>(m_doc->GetSingle(FALSE));
    // ExplodeGroup is given its group as an argument and needs no selection.
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->SetModifiedFlag(FALSE);
    m_doc->ExplodeGroup(pNested);
    // pA and pB come out of the inner group and pC out of the outer one. The line found below is
    // pA itself, so the children are handed back and not copied.
    EXPECT_EQ(m_doc->CountObjects(), 3);
    EXPECT_EQ(m_doc->GetTypeList(kTypeGroup).GetCount(), 0);
    EXPECT_EQ(m_doc->GetTypeList(kTypeLine).GetHead(), pA);
    EXPECT_TRUE(m_doc->IsModified());
}

// Grouping, ungrouping and duplicating change both counts the status bar shows: it is told them
// anew.
TEST_F(SelectionEdits, GroupUngroupAndDuplicateTellTheNewCounts) {
    CountingDoc& doc = UseDocument<CountingDoc>();
    m_doc->Select(Add(CRect(0, 0, 10, 10), kTypeLine), 2, FALSE, FALSE, TRUE);
    m_doc->Select(Add(CRect(20, 20, 30, 30), kTypeRect), 2, FALSE, FALSE, TRUE);
    const struct {
        const char* pszEdit;
        std::function<void()> edit;
        std::pair<int, int> counts;
    } steps[] = {
        {"group", [&] { m_doc->GroupSelection(); }, {1, 1}},
        {"ungroup", [&] { m_doc->UngroupSelection(); }, {2, 2}},
        {"duplicate", [&] { m_doc->DuplicateSelectionBy(CPoint(0, 50)); }, {2, 4}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pszEdit);
        doc.m_counts.clear();
        step.edit();
        ASSERT_FALSE(doc.m_counts.empty());
        EXPECT_EQ(doc.m_counts.back(), step.counts);
    }
}

using TypeLists = DrawingDocTest;

// The shapes are added as text, line, rectangle, so the order expected below can only come from
// the type codes and not from the order of adding.
TEST_F(TypeLists, ListsWalkInTypeOrderAndStayWhenEmpty) {
    Add(CRect(0, 0, 1, 1), kTypeText);
    TestObj* pLine = Add(CRect(0, 0, 1, 1), kTypeLine);
    Add(CRect(0, 0, 1, 1), kTypeRect);
    std::vector<WORD> forward;
    const CTypeMap& map = m_doc->GetTypeMap();
    for (POSITION position = map.GetStartPosition(); position != nullptr;) {
        WORD nType;
        CObList* pList;
        map.GetNextAssoc(position, nType, pList);
        forward.push_back(nType);
    }
    EXPECT_EQ(forward, (std::vector<WORD>{kTypeLine, kTypeRect, kTypeText}));
    std::vector<WORD> backward;
    for (POSITION position = map.GetLastPosition(); position != nullptr;) {
        WORD nType;
        CObList* pList;
        map.GetPrevEntry(position, nType, pList);
        backward.push_back(nType);
    }
    EXPECT_EQ(backward, (std::vector<WORD>{kTypeText, kTypeRect, kTypeLine}));

    // The first call takes the line out of its list and the second finds nothing. The object
    // itself is not freed, so the test deletes it further down.
    EXPECT_EQ(m_doc->UnindexObject(pLine), 1);
    EXPECT_EQ(m_doc->UnindexObject(pLine), 0);
    EXPECT_EQ(m_doc->CountObjects(), 2);
    // The emptied list of lines stays in the map, so code that walks the lists must expect empty
    // ones, as at index 0 below.
    EXPECT_EQ(map.GetCount(), 3);
    CTypeListArray sorted(map);
    ASSERT_EQ(sorted.GetSize(), 3);
    EXPECT_TRUE(sorted.GetList(0)->IsEmpty());
    EXPECT_EQ(static_cast<CDrawObj*>(sorted.GetList(1)->GetHead())->GetType(), kTypeRect);
    delete pLine;

    CDrawObjIterator objects(m_doc.get());
    int nCount = 0;
    while (objects.Next() != nullptr)
        ++nCount;
    // The iterator steps over the empty list of lines and finds the text and the rectangle.
    // Next(TRUE) gives an object again after the walk has ended.
    EXPECT_EQ(nCount, 2);
    EXPECT_NE(objects.Next(TRUE), nullptr);
}

TEST_F(TypeLists, AddingAFilledAreaRedrawsAllAndDeleteAllMarksModifiedOnlyWithObjects) {
    m_doc->DeleteAllObjects();
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view->m_hints.empty());
    m_doc->AddObject(new TestObj(CRect(0, 0, 5, 5), kTypeFilledArea), FALSE, FALSE, FALSE);
    // The hint is sent although the arguments are the same as those of Add, which sends none for
    // other types.
    EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>{kHintRedrawAll});
    CRect bounds;
    Add(CRect(10, 10, 20, 20));
    Add(CRect(0, 0, 0, 0));
    m_doc->GetObjectsBounds(bounds);
    // The filled area (0, 0, 5, 5) and the rectangle (10, 10, 20, 20) span this between them; the
    // empty shape at the origin adds nothing.
    EXPECT_EQ(bounds, CRect(0, 0, 20, 20));
    m_doc->DeleteAllObjects();
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_doc->CountObjects(), 0);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// Records what a command's menu item is given.
class EnableCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    BOOL m_bEnabled = FALSE;
};

using CommandEnabling = DrawingDocTest;

TEST_F(CommandEnabling, GroupUngroupAndTheSelectionCommands) {
    TestObj* pA = Add(CRect(0, 0, 10, 10));
    TestObj* pB = Add(CRect(20, 0, 30, 10));
    // Calls the update handler directly, without command routing, and with a new item each time so
    // that no earlier answer remains.
    auto enabled = [&](void (CDrawingDoc::*pUpdate)(CCmdUI*)) {
        EnableCmdUI ui;
        (m_doc.get()->*pUpdate)(&ui);
        return ui.m_bEnabled;
    };
    struct Case {
        const char* name;
        std::vector<TestObj*> selected;
        BOOL bRefusesGroup;
        BOOL bRefusesCommand;
        BOOL bGroup, bUngroup, bAccepts, bSelectAll;
    };
    // Grouping needs two objects that both allow it. One refusal of the command disables the
    // accepting handlers but not grouping. Selecting all is enabled only while something is
    // unselected, so it is off once pA and pB are both selected.
    const Case cases[] = {
        {"nothing", {}, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE},
        {"one", {pA}, FALSE, FALSE, FALSE, FALSE, TRUE, TRUE},
        {"two", {pA, pB}, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE},
        {"two, one refuses grouping", {pA, pB}, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE},
        {"two, one refuses the command", {pA, pB}, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        for (TestObj* pObj : c.selected)
            m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
        // Set for each row, because both shapes are shared by all of them and would keep the
        // refusal of the row before.
        pB->m_bCanGroup = !c.bRefusesGroup;
        pB->m_bAccepts = !c.bRefusesCommand;
        EXPECT_EQ(enabled(&CDrawingDoc::OnUpdateGroup), c.bGroup);
        EXPECT_EQ(enabled(&CDrawingDoc::OnUpdateUngroup), c.bUngroup);
        EXPECT_EQ(enabled(&CDrawingDoc::OnUpdateSelectionAccepts), c.bAccepts);
        EXPECT_EQ(enabled(&CDrawingDoc::OnUpdateEditableSelection), c.bAccepts);
        EXPECT_EQ(enabled(&CDrawingDoc::OnUpdateSelectAll), c.bSelectAll);
    }
    // The action of a single object: for one selected object that wants it, never for two.
    pA->m_bWantsNotice = pB->m_bWantsNotice = TRUE;
    // The last row left pB refusing the command.
    pB->m_bAccepts = TRUE;
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    EXPECT_TRUE(enabled(&CDrawingDoc::OnUpdateSingleAction));
    m_doc->Select(pB, 2, FALSE, FALSE, TRUE);
    EXPECT_FALSE(enabled(&CDrawingDoc::OnUpdateSingleAction));
    pB->m_bCanGroup = TRUE;
    m_doc->GroupSelection();
    EXPECT_TRUE(enabled(&CDrawingDoc::OnUpdateUngroup));
    EXPECT_TRUE(enabled(&CDrawingDoc::OnUpdateEditable));
    // A group with another object selected beside it is not ungrouped.
    TestObj* pC = Add(CRect(50, 0, 60, 10));
    m_doc->Select(pC, 2, FALSE, FALSE, TRUE);
    EXPECT_FALSE(enabled(&CDrawingDoc::OnUpdateUngroup));
    m_doc->DeleteAllObjects();
    EXPECT_FALSE(enabled(&CDrawingDoc::OnUpdateSelectAll));
}

TEST_F(CommandEnabling, GroupingRepaintsTheGroupAndAPropertyEditBothPlaces) {
    TestObj* pA = Add(CRect(0, 0, 10, 10));
    TestObj* pB = Add(CRect(20, 0, 30, 10));
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pB, 2, FALSE, FALSE, TRUE);
    m_doc->GroupSelection();
    // Nothing was reset before, so this also shows that adding and selecting with these arguments
    // send no hint.
    ASSERT_EQ(m_view->m_hints.size(), 1u);
    EXPECT_EQ(m_view->m_hints[0].rect, CRect(-4, -4, 34, 14));
    EXPECT_EQ(m_doc->GetSelectionCount(), 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE)->m_nSelect, 2);

    Reset();
    m_doc->UngroupSelection();
    ASSERT_EQ(m_view->m_hints.size(), 1u);
    EXPECT_EQ(m_view->m_hints[0].rect, CRect(-4, -4, 34, 14));
    EXPECT_EQ(pA->m_nSelect, 2);
    EXPECT_EQ(m_app.m_nNotices, 3); // the ungroup's deselection, then one per child

    Reset();
    pA->m_nEditGrowth = 10;
    // With pA no longer selected there are no marks to cover, so the rectangles below are the bare
    // shape without the 4 added for a selection.
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->EditObjectProperties(pA);
    ASSERT_EQ(m_view->m_hints.size(), 2u);
    EXPECT_EQ(m_view->m_hints[0].rect, CRect(0, 0, 10, 10));
    // The edit moved the right side from 10 to 20. The first hint covers the place before the edit
    // and this one the place after it.
    EXPECT_EQ(m_view->m_hints[1].rect, CRect(0, 0, 20, 10));
    EXPECT_EQ(m_doc->GetLastCommand(), nullptr);
    EXPECT_TRUE(m_doc->IsModified());
}

} // namespace
} // namespace wd::test
