// The view hints of the drawing document, the active tool's result applied by its mode, and the
// last command with Undo, Redo, Repeat and their menu texts.
#include "tests/documents/documents_fixture.h"

#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/menu.h"
#include "tests/app/frame_fixture.h"
#include "views/commands/edit_command.h"
#include "views/page_view.h"
#include "views/tools/tool_base.h"

#include <algorithm>
#include <memory>

namespace wd::test {
namespace {

// A finished gesture from the anchor to the current point in a mode; its object, when it makes one,
// is a TestObj over the two points.
class TestTool : public CEditToolA {
public:
    TestTool(int nMode, CPoint anchor, CPoint current) {
        m_nMode = nMode;
        SetAnchor(anchor);
        SetPoint(current);
        m_bTracking = TRUE;
    }
    CDrawObj* CreateResult(int) override {
        ++m_nCreates;
        return m_bMakes ? new TestObj(CRect(m_ptAnchor, m_ptCurrent)) : nullptr;
    }
    const CPoint* CreateResult(CPoint) override { return nullptr; }
    // Placement: adds a copy of the object given and selects it.
    BOOL CreateResult(CDrawingDoc* pDoc) override {
        if (m_pPlaced == nullptr)
            return FALSE;
        pDoc->AddObject(m_pPlaced, FALSE, FALSE, TRUE);
        pDoc->Select(m_pPlaced, kHitFigure, FALSE, FALSE, TRUE);
        return TRUE;
    }
    int GetHandle() const override { return kHandleBottomRight; }

    BOOL m_bMakes = TRUE;
    CDrawObj* m_pPlaced = nullptr;
    int m_nCreates = 0;
};

// Records the text and state a menu item is given.
class TextCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetText(LPCSTR lpszText) override { m_text = lpszText; }
    BOOL m_bEnabled = FALSE;
    CString m_text;
};

// Whether a repaint hint the view got covers the area.
bool Repainted(const HintView& view, const CRect& area) {
    return std::any_of(view.m_hints.begin(), view.m_hints.end(), [&](const RecordedHint& hint) {
        CRect both;
        return hint.lHint == kHintRepaintRect && both.UnionRect(hint.rect, area) && both == hint.rect;
    });
}

using ViewHints = DrawingDocTest;

TEST_F(ViewHints, InvalidateDropApplyAndLayer) {
    m_doc->InvalidateRect(nullptr, TRUE, FALSE);
    const CRect zero(0, 0, 0, 0);
    m_doc->InvalidateRect(&zero, TRUE, TRUE);
    const CRect rect(1, 2, 3, 4);
    m_doc->InvalidateRect(&rect, TRUE, FALSE);
    m_doc->InvalidateRect(&rect, FALSE, TRUE);
    ASSERT_EQ(m_view->Hints(), (std::vector<LPARAM>{kHintRedrawAll, kHintRepaintRect}));
    EXPECT_EQ(m_view->m_hints[1].rect, rect);

    Reset();
    m_doc->DropActiveTool(); // no tool: nothing
    m_doc->SetActiveTool(new TestTool(kToolModeSelectRect, CPoint(0, 0), CPoint(5, 5)));
    m_doc->DropActiveTool();
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    m_doc->SetActiveTool(new TestTool(kToolModeZoomRect, CPoint(0, 0), CPoint(5, 5)));
    m_doc->ApplyToolResult(100, 1);
    m_doc->SetActiveLayer(kLayerSecond);
    m_doc->SetActiveLayer(kLayerMain);
    EXPECT_EQ(m_view->Hints(), (std::vector<LPARAM>{kHintDropTool, kHintApplyTool, kHintLayer, kHintLayer}));
}

TEST_F(ViewHints, ReleasingTheToolCancelsItsGesture) {
    auto* pTool = new TestTool(kToolModeCreateObject, CPoint(0, 0), CPoint(10, 10));
    m_doc->SetActiveTool(pTool);
    m_doc->ReleaseActiveTool(1);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    EXPECT_EQ(m_doc->CountObjects(), 0);
    EXPECT_EQ(m_view->Hints(), (std::vector<LPARAM>{kHintApplyTool, kHintDropTool}));
}

// Both parts of a tool's rubber band are drawn in exclusive-or: an even count of draws leaves the
// view as it was.
class ExtraTool : public TestTool {
public:
    ExtraTool(int* pExtraDraws, int* pFeedbackDraws)
        : TestTool(kToolModeSelectRect, CPoint(0, 0), CPoint(50, 50)), m_pExtraDraws(pExtraDraws),
          m_pFeedbackDraws(pFeedbackDraws) {}
    void DrawFeedback(CDC*, CGdiCache*, int, const CPoint*) override { ++*m_pFeedbackDraws; }
    void DrawExtra(CDC*, CGdiCache*, int) override { ++*m_pExtraDraws; }
    int* m_pExtraDraws;
    int* m_pFeedbackDraws;
};

using ToolRelease = FrameTest;

TEST_F(ToolRelease, ReleasingTheToolTakesItsRubberBandOffTheView) {
    CDrawingDoc doc;
    doc.m_bAutoDelete = FALSE;
    auto frame = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(frame->Create(nullptr, "Page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CPageView);
    auto* pView = static_cast<CPageView*>(frame->CreateView(&context));
    ASSERT_NE(pView, nullptr);
    frame->RecalcLayout();
    int nExtraDraws = 0;
    int nFeedbackDraws = 0;
    doc.SetActiveTool(new ExtraTool(&nExtraDraws, &nFeedbackDraws));
    pView->UpdateToolFeedback(FALSE, TRUE, FALSE, TRUE);
    ASSERT_EQ(nExtraDraws, 1);
    ASSERT_EQ(nFeedbackDraws, 1);
    doc.ReleaseActiveTool(1);
    EXPECT_EQ(doc.GetActiveTool(), nullptr);
    EXPECT_EQ(nExtraDraws, 2) << "the fixed part drawn once more to take it off";
    EXPECT_EQ(nFeedbackDraws, 2) << "the moving part drawn once more to take it off";
    frame.reset();
}

class ToolResults : public DrawingDocTest {
protected:
    // Applies a tool of the mode from (10, 10) to (30, 25).
    TestTool* Apply(int nMode) {
        auto* pTool = new TestTool(nMode, CPoint(10, 10), CPoint(30, 25));
        m_doc->SetActiveTool(pTool);
        m_doc->ApplyToolResult(100, 1);
        return pTool;
    }
    CString MenuText(void (CDrawingDoc::*pUpdate)(CCmdUI*), BOOL* pEnabled = nullptr) {
        TextCmdUI ui;
        (m_doc.get()->*pUpdate)(&ui);
        if (pEnabled != nullptr)
            *pEnabled = ui.m_bEnabled;
        return ui.m_text;
    }
};

TEST_F(ToolResults, MovesAndCopiesWithUndoAndRedo) {
    TestObj* pObj = Add(CRect(0, 0, 20, 20));
    m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);

    Apply(kToolModeMoveSelection);
    EXPECT_EQ(pObj->m_rect, CRect(20, 15, 40, 35));
    EXPECT_EQ(m_doc->GetLastCommand()->GetType(), kCommandTranslate);
    EXPECT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(pObj->m_rect, CRect(0, 0, 20, 20));
    EXPECT_TRUE(m_doc->RedoLast());
    EXPECT_EQ(pObj->m_rect, CRect(20, 15, 40, 35));

    TestTool* pTool = Apply(kToolModeCopySelection);
    EXPECT_FALSE(pTool->IsTracking());
    EXPECT_EQ(m_doc->CountObjects(), 2);
    CDrawObj* pCopy = m_doc->GetSingle(FALSE);
    ASSERT_NE(pCopy, pObj);
    EXPECT_EQ(pCopy->m_rect, CRect(40, 30, 60, 50));
    EXPECT_EQ(m_doc->GetLastCommand()->GetType(), kCommandDuplicate);
    // The command holds the copy, which it took from the selection after the duplication.
    ASSERT_EQ(m_doc->GetLastCommand()->GetObjects().GetCount(), 1);
    EXPECT_EQ(m_doc->GetLastCommand()->GetObjects().GetHead(), pCopy);
    EXPECT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(m_doc->CountObjects(), 1);
    EXPECT_TRUE(m_doc->RedoLast());
    EXPECT_EQ(m_doc->CountObjects(), 2);
}

// Records what the status bar is told of the selection.
class CountingDoc : public CDrawingDoc {
public:
    void OnSelectionCounts(int nSelected, int nObjects) override {
        m_counts.emplace_back(nSelected, nObjects);
    }
    std::vector<std::pair<int, int>> m_counts;
};

// Undo and Redo from the menu may put objects back or take them away, and Select All, a creation
// and clicks change the selection: the selection and object counts are told anew after each.
TEST_F(ToolResults, UndoRedoAndSelectAllTellTheCountsAnew) {
    m_doc->RemoveView(m_view);
    m_doc = std::make_unique<CountingDoc>();
    m_doc->m_bAutoDelete = FALSE;
    m_doc->AddView(m_view);
    auto& counts = static_cast<CountingDoc&>(*m_doc).m_counts;
    TestObj* pObj = Add(CRect(0, 0, 20, 20));
    m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
    Apply(kToolModeCopySelection);
    ASSERT_EQ(m_doc->CountObjects(), 2);
    const struct {
        void (CDrawingDoc::*pCommand)();
        int nObjects;
    } steps[] = {{&CDrawingDoc::OnEditUndo, 1}, {&CDrawingDoc::OnEditRedo, 2}};
    for (const auto& step : steps) {
        counts.clear();
        (m_doc.get()->*step.pCommand)();
        ASSERT_FALSE(counts.empty());
        EXPECT_EQ(counts.back(), std::make_pair(m_doc->GetSelectionCount(), step.nObjects));
    }
    // A deletion's undo puts the object back, selected, and its redo takes it out again.
    m_doc->DeselectAll(TRUE, FALSE, FALSE);
    m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
    m_doc->OnEditDelete();
    ASSERT_EQ(m_doc->CountObjects(), 1);
    const std::pair<int, int> afterDelete[] = {{1, 2}, {0, 1}};
    for (int i = 0; i < 2; ++i) {
        counts.clear();
        (m_doc.get()->*steps[i].pCommand)();
        ASSERT_FALSE(counts.empty());
        EXPECT_EQ(counts.back(), afterDelete[i]) << i;
    }
    // Select All tells the counts once everything is selected.
    counts.clear();
    m_doc->OnEditSelectAll();
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), std::make_pair(1, 1));
    // So does a creation, with the new object selected alone.
    counts.clear();
    Apply(kToolModeCreateObject);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), std::make_pair(1, 2));
    // And a click on the copy, which takes the selection from the new object.
    counts.clear();
    int nCode = 0;
    m_doc->PickAt(CPoint(35, 32), 100, FALSE, 0, nCode);
    ASSERT_NE(m_doc->GetSingle(FALSE), nullptr);
    EXPECT_EQ(m_doc->GetSingle(FALSE)->m_rect, CRect(20, 15, 40, 35));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), std::make_pair(1, 2));
    // A click on a handle of the copy keeps it selected alone.
    counts.clear();
    m_doc->SelectOnlyAt(CPoint(20, 15), 100);
    ASSERT_NE(m_doc->GetSingle(FALSE), nullptr);
    EXPECT_EQ(m_doc->GetSingle(FALSE)->m_rect, CRect(20, 15, 40, 35));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), std::make_pair(1, 2));
    // A click beside every object leaves nothing selected.
    counts.clear();
    m_doc->SelectOnlyAt(CPoint(300, 300), 100);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), std::make_pair(0, 2));
    // A rectangle around both selects them.
    counts.clear();
    m_doc->SelectInRectangle(CRect(0, 0, 50, 50), FALSE);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), std::make_pair(2, 2));
    // A Ctrl-click on one of them drops it.
    counts.clear();
    m_doc->DeselectAt(CPoint(35, 32), 100);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), std::make_pair(1, 2));
}

TEST_F(ToolResults, HandleDragResizes) {
    TestObj* pObj = Add(CRect(0, 0, 20, 20));
    m_doc->Select(pObj, kHandleBottomRight, FALSE, FALSE, TRUE);
    Apply(kToolModeHandle);
    EXPECT_EQ(pObj->m_rect, CRect(0, 0, 40, 35));
    EXPECT_EQ(m_doc->GetLastCommand()->GetType(), kCommandResize);
    EXPECT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(pObj->m_rect, CRect(0, 0, 20, 20));
}

// Records the constrained flag its resizes get.
class ResizeRecordingDoc : public CDrawingDoc {
public:
    void ResizeSelection(int nHandle, CPoint offset, const CPoint* pSecondDelta, int nMode) override {
        m_modes.push_back(nMode);
        CDrawingDoc::ResizeSelection(nHandle, offset, pSecondDelta, nMode);
    }
    std::vector<int> m_modes;
};

TEST(ToolResultModes, TheConstrainedHandleDragResizesConstrained) {
    SelectionApp app;
    ResizeRecordingDoc doc;
    doc.m_bAutoDelete = FALSE;
    for (int nMode : {kToolModeHandle, kToolModeHandleConstrained}) {
        doc.SetActiveTool(new TestTool(nMode, CPoint(10, 10), CPoint(30, 25)));
        doc.ApplyToolResult(100, 1);
    }
    doc.DropActiveTool();
    EXPECT_EQ(doc.m_modes, (std::vector<int>{FALSE, TRUE}));
}

// Leaving the second layer drops its selection without telling the counts: they would still be
// the left layer's objects.
TEST(LayerSwitch, LeavingTheSecondLayerTellsNoCountsOfIt) {
    SelectionApp app;
    CountingDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetActiveLayer(kLayerSecond);
    auto* pObj = new TestObj(CRect(0, 0, 10, 10));
    doc.AddObject(pObj, FALSE, FALSE, FALSE);
    doc.Select(pObj, 2, FALSE, FALSE, TRUE);
    doc.SetActiveLayer(kLayerMain);
    EXPECT_EQ(doc.GetSelectionCount(), 0);
    EXPECT_TRUE(doc.m_counts.empty());
}

TEST_F(ToolResults, CreationSelectsTheNewObjectAndUndoRemovesIt) {
    TestObj* pOld = Add(CRect(100, 100, 110, 110));
    m_doc->Select(pOld, 2, FALSE, FALSE, TRUE);
    Reset();
    m_doc->SetModifiedFlag(FALSE);
    TestTool* pTool = Apply(kToolModeCreateObject);
    EXPECT_TRUE(m_doc->IsModified()) << "a new object is a change";
    EXPECT_EQ(m_app.m_nNotices, 2); // the old selection dropped, the new object selected
    // The old selection's marks are repainted away.
    CRect oldMarks;
    pOld->GetInvalidRect(&oldMarks);
    EXPECT_TRUE(Repainted(*m_view, oldMarks));
    EXPECT_EQ(pTool->m_nCreates, 1);
    ASSERT_EQ(m_doc->CountObjects(), 2);
    CDrawObj* pNew = m_doc->GetSingle(FALSE);
    ASSERT_NE(pNew, pOld);
    EXPECT_EQ(pNew->m_rect, CRect(10, 10, 30, 25));
    // And the new object is painted with its marks.
    CRect newMarks;
    pNew->GetInvalidRect(&newMarks);
    EXPECT_TRUE(Repainted(*m_view, newMarks));
    EXPECT_EQ(m_doc->GetLastCommand()->GetType(), kCommandAdd);
    EXPECT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(m_doc->CountObjects(), 1);
    EXPECT_TRUE(m_doc->RedoLast());
    EXPECT_EQ(m_doc->CountObjects(), 2);
}

// A placement drops the old selection, telling the application, and repaints its marks away, as
// a creation does.
TEST_F(ToolResults, APlacementRepaintsTheOldSelectionAway) {
    TestObj* pOld = Add(CRect(100, 100, 110, 110));
    m_doc->Select(pOld, 2, FALSE, FALSE, TRUE);
    Reset();
    Apply(kToolModePlace);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(m_app.m_nNotices, 1);
    EXPECT_EQ(m_app.m_nLastSelected, 0);
    CRect oldMarks;
    pOld->GetInvalidRect(&oldMarks);
    EXPECT_TRUE(Repainted(*m_view, oldMarks));
}

TEST_F(ToolResults, RectangleClickAndPlacementModes) {
    TestObj* pA = Add(CRect(12, 12, 20, 20));
    TestObj* pB = Add(CRect(0, 0, 8, 8));
    // Without Ctrl the rectangle's objects replace the selection.
    m_doc->Select(pB, 2, FALSE, FALSE, TRUE);
    Apply(kToolModeSelectRect);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pA);

    m_doc->Select(pB, 2, FALSE, FALSE, TRUE);
    auto* pClick = new TestTool(kToolModeClickCtrl, CPoint(15, 15), CPoint(15, 15));
    m_doc->SetActiveTool(pClick);
    m_doc->ApplyToolResult(100, 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pB);
    m_doc->Select(pA, 2, FALSE, FALSE, TRUE);
    m_doc->SetActiveTool(new TestTool(kToolModeClick, CPoint(15, 15), CPoint(15, 15)));
    m_doc->ApplyToolResult(100, 1);
    EXPECT_EQ(m_doc->GetSingle(FALSE), pA);

    // Placement: the tool places nothing, the add command stays empty.
    Apply(kToolModePlace);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(m_doc->GetLastCommand()->GetType(), kCommandAdd);
    EXPECT_EQ(m_doc->GetLastCommand()->GetObjects().GetCount(), 0);
    // What the tool places and selects is what the command adds.
    auto* pPlace = new TestTool(kToolModePlace, CPoint(0, 0), CPoint(0, 0));
    auto* pPlaced = new TestObj(CRect(70, 70, 80, 80));
    pPlace->m_pPlaced = pPlaced;
    m_doc->SetActiveTool(pPlace);
    m_doc->ApplyToolResult(100, 1);
    ASSERT_EQ(m_doc->GetLastCommand()->GetObjects().GetCount(), 1);
    EXPECT_EQ(m_doc->GetLastCommand()->GetObjects().GetHead(), pPlaced);
    EXPECT_TRUE(m_doc->GetLastCommand()->CanUndo());
}

// What a tool adds, by drawing, copying or placing, Repeat adds once more.
TEST_F(ToolResults, WhatAToolAddsRepeatAddsAgain) {
    for (int nMode : {kToolModeCreateObject, kToolModeCopySelection, kToolModePlace}) {
        m_doc->DeselectAll(TRUE, FALSE, FALSE);
        m_doc->Select(Add(CRect(0, 0, 20, 20)), 2, FALSE, FALSE, TRUE);
        auto* pTool = new TestTool(nMode, CPoint(10, 10), CPoint(30, 25));
        if (nMode == kToolModePlace)
            pTool->m_pPlaced = new TestObj(CRect(70, 70, 80, 80));
        m_doc->SetActiveTool(pTool);
        m_doc->ApplyToolResult(100, 1);
        const int nAdded = m_doc->CountObjects();
        BOOL bEnabled = FALSE;
        MenuText(&CDrawingDoc::OnUpdateEditRepeat, &bEnabled);
        EXPECT_TRUE(bEnabled) << nMode;
        EXPECT_TRUE(m_doc->RepeatLast()) << nMode;
        EXPECT_EQ(m_doc->CountObjects(), nAdded + 1) << nMode;
    }
}

TEST_F(ToolResults, ACancelledToolAppliesNothing) {
    TestObj* pObj = Add(CRect(0, 0, 20, 20));
    m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
    auto* pTool = new TestTool(kToolModeMoveSelection, CPoint(0, 0), CPoint(50, 50));
    pTool->m_nState = kToolStateCancelled;
    m_doc->SetActiveTool(pTool);
    EXPECT_EQ(m_doc->ApplyToolResult(100, 1), 0);
    EXPECT_EQ(pObj->m_rect, CRect(0, 0, 20, 20));
    EXPECT_EQ(m_doc->GetLastCommand(), nullptr);
}

TEST_F(ToolResults, MenuTextsOfUndoRedoRepeat) {
    BOOL bEnabled = TRUE;
    EXPECT_STREQ(MenuText(&CDrawingDoc::OnUpdateEditUndo, &bEnabled), "&Undo ");
    EXPECT_FALSE(bEnabled);
    EXPECT_STREQ(MenuText(&CDrawingDoc::OnUpdateEditRepeat, &bEnabled), "&Repeat ");
    EXPECT_FALSE(bEnabled);
    EXPECT_FALSE(m_doc->UndoLast());
    EXPECT_FALSE(m_doc->RedoLast());
    EXPECT_FALSE(m_doc->RepeatLast());

    TestObj* pObj = Add(CRect(0, 0, 20, 20));
    m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
    Apply(kToolModeMoveSelection);
    EXPECT_STREQ(MenuText(&CDrawingDoc::OnUpdateEditUndo, &bEnabled), "&Undo Move");
    EXPECT_TRUE(bEnabled);
    // In a menu the item keeps its accelerator after the step's name.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, "&Undo\tCtrl+Z");
    TextCmdUI item;
    item.m_pMenu = &menu;
    item.m_nIndex = 0;
    m_doc->OnUpdateEditUndo(&item);
    EXPECT_STREQ(item.m_text, "&Undo Move\tCtrl+Z");
    menu.DestroyMenu();
    EXPECT_STREQ(MenuText(&CDrawingDoc::OnUpdateEditRedo, &bEnabled), "&Redo ");
    EXPECT_FALSE(bEnabled);
    m_doc->UndoLast();
    EXPECT_STREQ(MenuText(&CDrawingDoc::OnUpdateEditRedo, &bEnabled), "&Redo Move");
    EXPECT_TRUE(bEnabled);

    // A repeat of the move takes the current selection by the same offset.
    m_doc->RedoLast();
    EXPECT_TRUE(m_doc->RepeatLast());
    EXPECT_EQ(pObj->m_rect, CRect(40, 30, 60, 50));
}

} // namespace
} // namespace wd::test
