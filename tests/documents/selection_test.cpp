// The drawing document's selection: what Select, Deselect and DeselectAll change, repaint and
// notify; the bounds of a set; the two layers with their own selections.
#include "tests/documents/documents_fixture.h"

#include <algorithm>

namespace wd::test {
namespace {

using Selection = DrawingDocTest;

// Each row runs on the same document with a new object, and the expected numbers count from the
// Reset after Add. One Select that takes effect gives one entry, one notice and one repaint, so
// two Selects and a Deselect give 1 entry, 3 notices and 3 repaints. Deselect and a DeselectAll
// that is not quiet send their notice even when nothing was selected, but then repaint nothing.
TEST_F(Selection, SelectDeselectAndDeselectAllNoticesAndRepaints) {
    struct Case {
        const char* name;
        // Written to the object's m_bVisible: an invisible object is refused by Select without
        // entry, notice or repaint.
        BOOL bSelectable;
        int nSelects;   // Select calls before the operation
        int nOperation; // 0 Deselect, 1 DeselectAll, 2 DeselectAll quiet, 3 none
        int nEntries;
        int nNotices;
        int nRepaints;
    };
    const Case cases[] = {
        {"unselectable object", FALSE, 1, 3, 0, 0, 0},
        {"selected once", TRUE, 1, 3, 1, 1, 1},
        {"selected twice keeps two entries", TRUE, 2, 3, 2, 2, 2},
        {"twice, then one Deselect", TRUE, 2, 0, 1, 3, 3},
        {"Deselect of an unselected object", TRUE, 0, 0, 0, 1, 0},
        {"DeselectAll of an empty set", TRUE, 0, 1, 0, 1, 0},
        {"DeselectAll quiet of an empty set", TRUE, 0, 2, 0, 0, 0},
        {"DeselectAll of one", TRUE, 1, 1, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestObj* pObj = Add(CRect(10, 10, 30, 20));
        pObj->m_bVisible = c.bSelectable;
        // The expected counts are absolute, so what Add and the previous row recorded has to be
        // cleared first.
        Reset();
        for (int i = 0; i < c.nSelects; ++i)
            m_doc->Select(pObj, kHitFigure, TRUE, FALSE, FALSE);
        if (c.nOperation == 0)
            m_doc->Deselect(pObj, TRUE, FALSE);
        else if (c.nOperation == 1 || c.nOperation == 2)
            m_doc->DeselectAll(TRUE, FALSE, c.nOperation == 2);
        EXPECT_EQ(m_doc->GetSelectionCount(), c.nEntries);
        EXPECT_EQ(m_app.m_nNotices, c.nNotices);
        EXPECT_EQ(static_cast<int>(m_view->m_hints.size()), c.nRepaints);
        // Rows that expect no repaint skip this loop. In the others the rectangle is the same for
        // selecting and deselecting: the repaint after a deselect must still cover the handles, or
        // they would stay on the screen.
        for (const RecordedHint& hint : m_view->m_hints) {
            EXPECT_EQ(hint.lHint, kHintRepaintRect);
            EXPECT_EQ(hint.rect, CRect(6, 6, 34, 24)); // selected: grown by 4 for the handles
        }
        // Some rows leave entries behind, such as the one left after two Selects and one Deselect.
        // They go before their object does, so that the next row starts from a count of 0.
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        m_doc->RemoveObject(pObj);
    }
}

// The code passed to Select is kept by the object in m_nSelect, apart from the entry in the set,
// so the two can go out of step: Deselect removes the entry and leaves 5 in the object, while
// DeselectAll sets the code back to 0.
TEST_F(Selection, SelectTellsTheObjectItsCodeAndDeselectAllClearsIt) {
    TestObj* pObj = Add(CRect(0, 0, 10, 10));
    m_doc->Select(pObj, 5, FALSE, FALSE, FALSE);
    EXPECT_EQ(pObj->m_nSelect, 5);
    // Deselect drops the entry only; the object keeps its code.
    m_doc->Deselect(pObj, FALSE, FALSE);
    EXPECT_EQ(pObj->m_nSelect, 5);
    // The Deselect above emptied the set, so the object is selected again, now with code 2, before
    // DeselectAll has a code to clear.
    m_doc->Select(pObj, 2, FALSE, FALSE, TRUE);
    m_doc->DeselectAll(FALSE, FALSE, FALSE);
    EXPECT_EQ(pObj->m_nSelect, 0);
}

TEST_F(Selection, BoundsAndSingle) {
    CRect bounds;
    m_doc->GetSelectionSet().GetBounds(bounds);
    // With nothing selected the bounds are an empty rectangle at the origin, still grown by 4 on
    // each side. A caller can't recognise an empty set by an empty rectangle.
    EXPECT_EQ(bounds, CRect(-4, -4, 4, 4));
    EXPECT_EQ(m_doc->GetSingle(TRUE), nullptr);

    TestObj* pFirst = Add(CRect(10, 10, 20, 20));
    TestObj* pSecond = Add(CRect(50, 0, 60, 15));
    TestObj* pEmpty = Add(CRect(0, 0, 0, 0));
    m_doc->Select(pFirst, 2, FALSE, FALSE, TRUE);
    // With FALSE, GetSingle answers only for a selection of exactly one; with TRUE it gives the
    // first of several. Both checks follow below once three objects are selected.
    EXPECT_EQ(m_doc->GetSingle(FALSE), pFirst);
    m_doc->Select(pEmpty, 2, FALSE, FALSE, TRUE);
    m_doc->Select(pSecond, 2, FALSE, FALSE, TRUE);
    m_doc->GetSelectionSet().GetBounds(bounds);
    // The union of the first and second objects is (10, 0, 60, 20), grown by 4 to (6, -4, 64, 24).
    // The empty object at the origin is selected too but adds nothing; counted in, it would pull
    // the left edge to -4.
    EXPECT_EQ(bounds, CRect(6, -4, 64, 24));
    EXPECT_EQ(m_doc->GetSingle(FALSE), nullptr);
    EXPECT_EQ(m_doc->GetSingle(TRUE), pFirst);

    m_doc->Deselect(pFirst, FALSE, FALSE);
    m_doc->GetSelectionSet().GetBounds(bounds);
    // Bounds follow the entries that remain: (50, 0, 60, 15) grown by 4.
    EXPECT_EQ(bounds, CRect(46, -4, 64, 19));
}

TEST_F(Selection, APartSelectionCountsThePartAndIsFoundByEither) {
    TestObj* pOwner = Add(CRect(0, 0, 100, 100));
    // The part is a local that is not added to the document, so the test has to take it out of the
    // selection before it returns.
    TestObj part(CRect(40, 40, 50, 50));
    Reset();
    m_doc->SelectPart(pOwner, &part, 7, FALSE, TRUE);
    EXPECT_EQ(part.m_nSelect, 7);
    EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>{kHintRepaintRect}) << "the part's marks are repainted";
    // Raw bounds leave out the 4 units for the handles, and they are those of the part, not the
    // owner's (0, 0, 100, 100).
    EXPECT_EQ(m_doc->GetSelectionSet().GetRawBounds(), CRect(40, 40, 50, 50));
    CSelectionEntry* pEntry = m_doc->GetSelectionSet().FindEntry(&part);
    ASSERT_NE(pEntry, nullptr);
    // One entry stands for both objects: a lookup by owner or by part gives the same entry, whose
    // GetObject is the part.
    EXPECT_EQ(m_doc->GetSelectionSet().FindEntry(pOwner), pEntry);
    EXPECT_EQ(pEntry->GetObject(), &part);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    EXPECT_EQ(part.m_nSelect, 0);
}

// The steps build on each other's selection, while Reset between them restarts the recorded hints
// and notices.
TEST_F(Selection, AreaSelectionsCodeSwitchesAndSelectAll) {
    TestObj* pWhole = Add(CRect(0, 0, 10, 10));
    TestObj* pParts = Add(CRect(20, 0, 30, 10));
    pParts->m_bTakesArea = TRUE;
    const CRect area(0, 0, 40, 40);
    // An object that takes no part of the area is selected whole, with its notice; one that
    // takes a part gets an entry, and its code stays what it set.
    Reset();
    m_doc->AddToSelection(pWhole, area, FALSE, FALSE);
    m_doc->AddToSelection(pParts, area, FALSE, FALSE);
    EXPECT_EQ(pWhole->m_nSelect, kHitFigure);
    EXPECT_EQ(pParts->m_nSelect, TestObj::kPartCode);
    EXPECT_EQ(m_doc->GetSelectionCount(), 2);
    // The one notice belongs to the object selected whole; the entry of the object that takes a
    // part of the area sends none.
    EXPECT_EQ(m_app.m_nNotices, 1);
    EXPECT_TRUE(m_view->m_hints.empty());
    // A repaint for a redraw alone.
    m_doc->AddToSelection(pParts, area, TRUE, FALSE);
    EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>{kHintRepaintRect});
    Reset();
    EXPECT_EQ(m_doc->ApplyAreaSelection(pWhole, area, TRUE, FALSE), 1);
    EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>{kHintRepaintRect});
    // Entries are counted, not objects: from 2, the repeated AddToSelection and ApplyAreaSelection
    // have together added one, for the same two objects.
    EXPECT_EQ(m_doc->GetSelectionCount(), 3);
    Reset();
    EXPECT_EQ(m_doc->SetSelectionCode(pWhole, 5, TRUE, FALSE), 1);
    EXPECT_EQ(pWhole->m_nSelect, 5);
    // The result tells whether the code changed: 5 over 5 answers 0. The two calls together leave
    // one repaint but two notices.
    EXPECT_EQ(m_doc->SetSelectionCode(pWhole, 5, TRUE, FALSE), 0);
    EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>{kHintRepaintRect});
    EXPECT_EQ(m_app.m_nNotices, 2);
    // Select All: one notice per object and one redraw of everything, no repaint of each.
    Reset();
    m_doc->SelectAll();
    // The three old entries are dropped first, so each object ends with a single entry.
    EXPECT_EQ(m_doc->GetSelectionCount(), 2);
    const std::vector<LPARAM> hints = m_view->Hints();
    EXPECT_EQ(hints.back(), kHintRedrawAll);
    EXPECT_EQ(std::count(hints.begin(), hints.end(), kHintRepaintRect), 1); // the old selection
    // Two notices for the two objects and one for dropping the old selection.
    EXPECT_EQ(m_app.m_nNotices, 3);
}

// The single-object action of the one selected object that asks for it.
class ActionObj : public TestObj {
public:
    using TestObj::TestObj;
    BOOL WantsSelectionNotice(int, CDrawObjDocument*) override { return TRUE; }
};

class ActionDoc : public CDrawingDoc {
public:
    // Records the object instead of acting on it, so the test can check who got the action and how
    // often.
    void SingleObjectAction(CDrawObj* pObj) override { m_actions.push_back(pObj); }
    std::vector<CDrawObj*> m_actions;
};

// HandleSingleSelection needs both conditions: exactly one object selected, and that object
// answering TRUE from WantsSelectionNotice. The first three calls each miss one of them, and the
// last meets both.
TEST(SelectionActions, OnlyTheOneSelectedObjectThatAsksGetsTheAction) {
    SelectionApp app;
    ActionDoc doc;
    // The document is a local variable, so the framework must not delete it.
    doc.m_bAutoDelete = FALSE;
    auto* pAsks = new ActionObj(CRect(0, 0, 10, 10));
    auto* pQuiet = new TestObj(CRect(20, 0, 30, 10));
    doc.AddObject(pAsks, FALSE, FALSE, FALSE);
    doc.AddObject(pQuiet, FALSE, FALSE, FALSE);
    doc.HandleSingleSelection(); // nothing selected
    doc.Select(pQuiet, 2, FALSE, FALSE, TRUE);
    doc.HandleSingleSelection();
    doc.Deselect(pQuiet, FALSE, FALSE);
    doc.Select(pAsks, 2, FALSE, FALSE, TRUE);
    doc.Select(pQuiet, 2, FALSE, FALSE, TRUE);
    doc.HandleSingleSelection(); // two selected, the first one asks
    EXPECT_TRUE(doc.m_actions.empty());
    doc.Deselect(pQuiet, FALSE, FALSE);
    doc.HandleSingleSelection();
    EXPECT_EQ(doc.m_actions, std::vector<CDrawObj*>{pAsks});
}

TEST(SelectionActions, TheDocumentsFontOrTheDefault) {
    CDrawingDoc doc;
    doc.m_bAutoDelete = FALSE;
    LOGFONT font{};
    doc.GetLogFont(font);
    // The structure went in zeroed, so a height other than 0 was filled in by GetLogFont as the
    // default.
    EXPECT_NE(font.lfHeight, 0);
    LOGFONT own{};
    own.lfHeight = -33;
    doc.SetLogFont(own);
    doc.GetLogFont(font);
    EXPECT_EQ(font.lfHeight, -33);
}

// Each layer has its own objects and selection, and the document's calls work on the active one.
// Setting the layer that is already active sends no hint.
TEST_F(Selection, LayerSwitches) {
    TestObj* pMain = Add(CRect(0, 0, 10, 10));
    m_doc->Select(pMain, 2, FALSE, FALSE, TRUE);
    Reset();

    m_doc->SetActiveLayer(kLayerMain);
    EXPECT_TRUE(m_view->m_hints.empty());

    m_doc->SetActiveLayer(kLayerSecond);
    EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>{kHintLayer});
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_EQ(m_doc->CountObjects(), 0);
    TestObj* pSecond = Add(CRect(0, 0, 5, 5));
    m_doc->Select(pSecond, 2, FALSE, FALSE, TRUE);
    EXPECT_EQ(m_doc->GetEffectiveScale(), 100.0);

    // Leaving layer -2 drops its selection (told, not repainted); layer 0's survived.
    Reset();
    m_doc->SetActiveLayer(kLayerMain);
    EXPECT_EQ(m_view->Hints(), std::vector<LPARAM>{kHintLayer});
    EXPECT_EQ(m_app.m_nNotices, 1);
    EXPECT_EQ(pSecond->m_nSelect, 0);
    // This is the entry of pMain, made before the first switch.
    EXPECT_EQ(m_doc->GetSelectionCount(), 1);
    m_doc->SetActiveLayer(kLayerSecond);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    m_doc->DeleteAllObjects();
    m_doc->SetActiveLayer(kLayerMain);
}

// A document that goes deletes the shapes of both layers, whichever is active.
TEST_F(Selection, AClosedDocumentDeletesTheShapesOfBothLayers) {
    for (int nActive : {kLayerMain, kLayerSecond}) {
        SCOPED_TRACE(nActive);
        int nDeleted = 0;
        auto pDoc = std::make_unique<CDrawingDoc>();
        pDoc->m_bAutoDelete = FALSE;
        // The first shape goes to the main layer, where a new document starts, and the second to
        // the other layer after the switch. Each adds to nDeleted when it is destroyed, so the
        // counter must outlive the document.
        pDoc->AddObject(new CountedObj(CRect(0, 0, 10, 10), &nDeleted), FALSE, FALSE, FALSE);
        pDoc->SetActiveLayer(kLayerSecond);
        pDoc->AddObject(new CountedObj(CRect(0, 0, 5, 5), &nDeleted), FALSE, FALSE, FALSE);
        pDoc->SetActiveLayer(nActive);
        pDoc.reset();
        // Two for either active layer; a destructor that cleared the active layer alone would give
        // 1.
        EXPECT_EQ(nDeleted, 2);
    }
}

} // namespace
} // namespace wd::test
