// The design-type document base: what it takes into its current shape and refuses, the page that
// grows with the current shape, rotations and groups refused when they would mix pins with the rest,
// and the orders of the sorted pin lists.
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "documents/design_type/design_type_doc.h"
#include "foundation/app_exception.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/documents/documents_fixture.h"
#include "views/tools/drop_formats.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

class DesignTypeDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_doc.m_bAutoDelete = FALSE;
        m_doc.SetCurrentShape(new CBoxGroupShape(CPoint(10, 10), CPoint(110, 60)), nullptr);
        m_doc.SetPageSize(CSize(1000, 800), FALSE);
    }

    TestObj* Add(CRect rect, int nType = kTypeRect) {
        auto* pObj = new TestObj(rect, nType);
        EXPECT_TRUE(m_doc.AddObject(pObj, FALSE, FALSE, TRUE));
        return pObj;
    }

    SelectionApp m_app;
    CDesignTypeDocBase m_doc;
};

TEST_F(DesignTypeDocTest, UntakenShapesAreNeitherAddedNorRemoved) {
    TestObj untaken(CRect(0, 0, 5, 5), kListUntaken);
    EXPECT_TRUE(m_doc.AddObject(&untaken, FALSE, FALSE, TRUE));
    EXPECT_EQ(m_doc.CountObjects(), 0);
    EXPECT_EQ(m_doc.RemoveObject(&untaken), 0);
    EXPECT_FALSE(m_doc.IsModified());
    TestObj* pRect = Add(CRect(20, 20, 40, 40));
    EXPECT_EQ(m_doc.CountObjects(), 1);
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(m_doc.RemoveObject(pRect), 1);
    EXPECT_EQ(m_doc.CountObjects(), 0);
    EXPECT_TRUE(m_doc.IsModified()) << "a removal is a change";
}

// A symbol that refuses every shape, as one whose drawing cannot take the shape's element.
class RefusingSymbol : public CSymbolBoxShape {
public:
    void AddChildShape(CDrawObj*, CDrawObjDocument*, BOOL) override { ThrowAppError(); }
};

TEST_F(DesignTypeDocTest, AShapeTheSymbolRefusesStaysTheCallers) {
    m_doc.SetCurrentShape(new RefusingSymbol, nullptr);
    TestObj rect(CRect(20, 20, 40, 40));
    EXPECT_FALSE(m_doc.AddObject(&rect, FALSE, FALSE, TRUE));
    EXPECT_EQ(m_doc.CountObjects(), 0);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(DesignTypeDocTest, RemovingAShapeOfAGroupTakesTheGroupApartAndAGroupGoesWithItsChildren) {
    auto* pGroup = new CDrawGroup(CPoint(0, 0), CPoint(50, 50));
    auto* pA = new TestObj(CRect(20, 20, 30, 30));
    auto* pB = new TestObj(CRect(35, 20, 45, 30));
    pGroup->AddChild(pA);
    pGroup->AddChild(pB);
    m_doc.CDrawingDoc::AddObject(pGroup, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_doc.RemoveObject(pA), 1);
    EXPECT_EQ(m_doc.GetTypeMap().Lookup(kTypeGroup)->GetCount(), 0) << "the group was taken apart";
    EXPECT_EQ(m_doc.CountObjects(), 1);
    // A group leaves with everything in it.
    auto* pOuter = new CDrawGroup(CPoint(0, 0), CPoint(50, 50));
    m_doc.UnindexObject(pB);
    pOuter->AddChild(pB);
    pOuter->AddChild(new TestObj(CRect(5, 5, 8, 8)));
    m_doc.CDrawingDoc::AddObject(pOuter, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_doc.RemoveObject(pOuter), 1);
    EXPECT_EQ(m_doc.CountObjects(), 0);
    TestObj stranger(CRect(0, 0, 1, 1));
    EXPECT_EQ(m_doc.RemoveObject(&stranger), 0);
}

// A removed shape is deleted once: by the current shape when it holds it, else by the document.
TEST_F(DesignTypeDocTest, ARemovedShapeIsDeletedOnceWhoeverHoldsIt) {
    int nDeleted = 0;
    auto* pLoose = new CountedObj(CRect(200, 200, 220, 220), &nDeleted);
    m_doc.CDrawingDoc::AddObject(pLoose, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_doc.RemoveObject(pLoose), 1);
    EXPECT_EQ(nDeleted, 1);
    auto* pHeld = new CountedObj(CRect(20, 20, 40, 40), &nDeleted);
    ASSERT_EQ(m_doc.GetCurrentShape()->AddShape(0, pHeld), 1);
    m_doc.CDrawingDoc::AddObject(pHeld, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_doc.RemoveObject(pHeld), 1);
    EXPECT_EQ(nDeleted, 2);
    EXPECT_FALSE(CDrawGroup::ContainsObject(m_doc.GetCurrentShape(), pHeld));
    EXPECT_EQ(m_doc.CountObjects(), 0);
}

TEST_F(DesignTypeDocTest, ThePageGrowsOnlyWhenTheCurrentShapeReachesBeyondIt) {
    Add(CRect(20, 20, 40, 40));
    EXPECT_EQ(m_doc.GetPageSize(), CSize(1000, 800));
    // Reaching the page's edges is no reaching beyond them.
    m_doc.GetCurrentShape()->m_rect = CRect(10, 10, 1000, 800);
    Add(CRect(30, 20, 40, 40));
    EXPECT_EQ(m_doc.GetPageSize(), CSize(1000, 800));
    HintView view;
    m_doc.AddView(&view);
    m_doc.GetCurrentShape()->m_rect = CRect(10, 10, 1200, 60);
    Add(CRect(50, 20, 70, 40));
    EXPECT_EQ(m_doc.GetPageSize(), CSize(kEnlargedPageSize, kEnlargedPageSize));
    const std::vector<LPARAM> grown = view.Hints();
    EXPECT_EQ(std::count(grown.begin(), grown.end(), LPARAM(kHintPageSize)), 1)
        << "the views hear of the page";
    // The frame follows the current shape's extent, and the views draw everything anew.
    EXPECT_TRUE(m_doc.GetFrameShape()->m_rect == m_doc.GetCurrentShape()->m_rect);
    view.m_hints.clear();
    m_doc.GetCurrentShape()->m_rect = CRect(10, 10, 1300, 60);
    m_doc.UpdateBounds();
    EXPECT_TRUE(m_doc.GetFrameShape()->m_rect == m_doc.GetCurrentShape()->m_rect);
    EXPECT_EQ(view.Hints(), std::vector<LPARAM>{kHintRedrawAll});
    // Unchanged, nothing is drawn.
    view.m_hints.clear();
    m_doc.UpdateBounds();
    EXPECT_TRUE(view.m_hints.empty());
    m_doc.RemoveView(&view);
}

// The layout puts the frame and every shape the current shape holds into the document, the first
// of each group too.
TEST_F(DesignTypeDocTest, LayoutPutsEveryShapeOfTheCurrentShapeIntoTheDocument) {
    CBoxGroupShape* pCurrent = m_doc.GetCurrentShape();
    std::vector<CDrawObj*> held;
    for (int x : {20, 50}) {
        held.push_back(new TestObj(CRect(x, 20, x + 20, 40)));
        ASSERT_EQ(pCurrent->AddShape(0, held.back()), 1);
    }
    EXPECT_EQ(m_doc.CountObjects(), 0);
    HintView view;
    m_doc.AddView(&view);
    EXPECT_EQ(m_doc.Layout(), 100);
    // The views hear of the page; the part shown is drawn whole by its caller, not shape by shape.
    EXPECT_EQ(view.Hints(), std::vector<LPARAM>{kHintPageSize});
    m_doc.RemoveView(&view);
    std::vector<CDrawObj*> indexed;
    CDrawObjIterator objects(&m_doc);
    while (CDrawObj* pObj = objects.Next())
        indexed.push_back(pObj);
    EXPECT_EQ(indexed.size(), held.size() + 1);
    for (CDrawObj* pObj : held)
        EXPECT_NE(std::find(indexed.begin(), indexed.end(), pObj), indexed.end());
    EXPECT_NE(std::find(indexed.begin(), indexed.end(), m_doc.GetFrameShape()), indexed.end());
}

TEST_F(DesignTypeDocTest, RotatingPinsApartFromTheRestIsRefused) {
    TestObj* pRect = Add(CRect(20, 20, 40, 40));
    TestObj* pPin = Add(CRect(0, 30, 10, 31), kListSymbolPin);
    Add(CRect(60, 20, 80, 40));
    m_doc.Select(pPin, 2, FALSE, FALSE, TRUE);
    const CRect pinRect = pPin->m_rect;
    m_doc.RotateSelection(90, CPoint(0, 0), 0);
    m_doc.MirrorSelection(TRUE, FALSE, CPoint(0, 0), 0);
    EXPECT_EQ(pPin->m_rect, pinRect);
    EXPECT_FALSE(m_doc.CanGroupSelection());
    // Without a pin in it, a part of the drawing turns.
    m_doc.DeselectAll(FALSE, FALSE, TRUE);
    m_doc.Select(pRect, 2, FALSE, FALSE, TRUE);
    m_doc.RotateSelection(90, CPoint(30, 30), 0);
    EXPECT_EQ(pRect->m_rect.Width(), 20);
    // It mirrors about the point given, not about the middle of the current shape, and only it
    // is repainted, not the whole drawing.
    const CRect before = pRect->m_rect;
    HintView view;
    m_doc.AddView(&view);
    m_doc.MirrorSelection(TRUE, FALSE, CPoint(100, 0), 0);
    EXPECT_EQ(pRect->m_rect, CRect(200 - before.right, before.top, 200 - before.left, before.bottom));
    const std::vector<LPARAM> hints = view.Hints();
    EXPECT_EQ(std::count(hints.begin(), hints.end(), LPARAM(kHintRedrawAll)), 0);
    m_doc.RemoveView(&view);
}

// Pins group with pins alone; other shapes group with each other.
TEST_F(DesignTypeDocTest, PinsGroupOnlyWithPins) {
    struct Case {
        int nFirst, nSecond;
        BOOL bGroups;
    };
    for (const Case c : {Case{kListSymbolPin, kListSymbolPin, TRUE}, Case{kListSymbolPin, kTypeRect, FALSE},
                         Case{kTypeRect, kListSymbolPin, FALSE}, Case{kTypeRect, kTypeRect, TRUE}}) {
        m_doc.Select(Add(CRect(20, 20, 40, 40), c.nFirst), 2, FALSE, FALSE, TRUE);
        m_doc.Select(Add(CRect(60, 20, 80, 40), c.nSecond), 2, FALSE, FALSE, TRUE);
        EXPECT_EQ(m_doc.CanGroupSelection(), c.bGroups) << c.nFirst << " " << c.nSecond;
        m_doc.DeselectAll(FALSE, FALSE, TRUE);
    }
}

// Everything selected turns about the middle of the current shape, whatever point the tool gives,
// and the whole drawing is drawn anew.
TEST_F(DesignTypeDocTest, TurningEverythingRedrawsTheWholeDrawing) {
    TestObj* pRect = Add(CRect(20, 20, 40, 40));
    Add(CRect(60, 20, 80, 40));
    // The current shape spans its shapes, so that the turn leaves its extent as it was.
    m_doc.GetCurrentShape()->RecalcRect();
    m_doc.UpdateBounds();
    ASSERT_EQ(m_doc.GetCurrentShape()->m_rect, CRect(20, 20, 80, 40));
    const auto redrawsAll = [&](const std::function<void()>& turn) {
        m_doc.SelectAll();
        HintView view;
        m_doc.AddView(&view);
        turn();
        m_doc.RemoveView(&view);
        m_doc.DeselectAll(FALSE, FALSE, TRUE);
        const std::vector<LPARAM> hints = view.Hints();
        return std::count(hints.begin(), hints.end(), LPARAM(kHintRedrawAll)) != 0;
    };
    EXPECT_TRUE(redrawsAll([&] { m_doc.MirrorSelection(TRUE, FALSE, CPoint(500, 0), 0); }));
    EXPECT_EQ(pRect->m_rect, CRect(60, 20, 80, 40));
    EXPECT_TRUE(redrawsAll([&] { m_doc.RotateSelection(90, CPoint(30, 30), 0); }));
}

// Emptied, the document deletes the shapes its page holds apart from the current shape, and the
// current shape deletes its own.
TEST_F(DesignTypeDocTest, EmptyingTheDocumentDeletesEveryShapeOnce) {
    int nDeleted = 0;
    m_doc.CDrawingDoc::AddObject(new CountedObj(CRect(200, 200, 220, 220), &nDeleted), FALSE, FALSE, FALSE);
    auto* pHeld = new CountedObj(CRect(20, 20, 40, 40), &nDeleted);
    ASSERT_EQ(m_doc.GetCurrentShape()->AddShape(0, pHeld), 1);
    m_doc.CDrawingDoc::AddObject(pHeld, FALSE, FALSE, FALSE);
    m_doc.DeleteContents();
    EXPECT_EQ(nDeleted, 2);
    EXPECT_EQ(m_doc.CountObjects(), 0);
    // A group of the page that holds a shape of the current shape too leaves that one to it.
    m_doc.SetCurrentShape(new CBoxGroupShape(CPoint(10, 10), CPoint(110, 60)), nullptr);
    nDeleted = 0;
    auto* pShared = new CountedObj(CRect(20, 20, 40, 40), &nDeleted);
    ASSERT_EQ(m_doc.GetCurrentShape()->AddShape(0, pShared), 1);
    auto* pGroup = new CDrawGroup(CPoint(0, 0), CPoint(250, 250));
    pGroup->AddChild(pShared);
    pGroup->AddChild(new CountedObj(CRect(200, 200, 220, 220), &nDeleted));
    m_doc.CDrawingDoc::AddObject(pGroup, FALSE, FALSE, FALSE);
    m_doc.DeleteContents();
    EXPECT_EQ(nDeleted, 2);
}

// A deleted shape goes to the delete command, whose undo brings it back in its place.
TEST_F(DesignTypeDocTest, DeletingTheSelectionHandsItToItsCommandForUndo) {
    TestObj* pRect = Add(CRect(20, 20, 40, 40));
    Add(CRect(60, 20, 80, 40));
    m_doc.Select(pRect, 2, FALSE, FALSE, TRUE);
    m_doc.DeleteSelectionCommand();
    EXPECT_EQ(m_doc.CountObjects(), 1);
    ASSERT_NE(m_doc.GetLastCommand(), nullptr);
    m_doc.OnEditUndo();
    EXPECT_EQ(m_doc.CountObjects(), 2);
    CDrawObjIterator objects(&m_doc);
    bool bBack = false;
    while (CDrawObj* pObj = objects.Next())
        bBack = bBack || pObj->m_rect == CRect(20, 20, 40, 40);
    EXPECT_TRUE(bBack);
}

// A copy of everything is a copy of the whole current shape; a copy of a part, of the shapes
// selected; a copy of pins alone, of their records in the order of their places.
TEST_F(DesignTypeDocTest, CopyingEverythingCopiesTheCurrentShape) {
    RegisterShapeClasses();
    CGdiCache cache{15}; // the copy's picture draws the shapes
    m_doc.SetGdiCache(&cache);
    auto* pRect = new CDrawRectObj;
    pRect->m_rect = CRect(20, 20, 40, 40);
    ASSERT_TRUE(m_doc.AddObject(pRect, FALSE, FALSE, TRUE));
    auto* pOther = new CDrawRectObj;
    pOther->m_rect = CRect(60, 20, 80, 40);
    ASSERT_TRUE(m_doc.AddObject(pOther, FALSE, FALSE, TRUE));
    const auto copied = [&](CLIPFORMAT cfFormat = GetGraphicObjectsFormat(),
                            const CRuntimeClass* pBase = GetGraphicObjectsBase()) {
        COleDataSource source;
        m_doc.FillClipboard(&source);
        COleDataObject data;
        data.Attach(&source);
        std::vector<std::unique_ptr<CObject>> objects;
        HGLOBAL hBlock = data.GetGlobalData(cfFormat);
        if (hBlock == nullptr)
            return objects;
        std::vector<BYTE> bytes(GlobalSize(hBlock));
        std::memcpy(bytes.data(), GlobalLock(hBlock), bytes.size());
        GlobalUnlock(hBlock);
        GlobalFree(hBlock);
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        EXPECT_TRUE(ReadObjectListBlock(&file, pBase, objects));
        return objects;
    };
    m_doc.SelectAll();
    std::vector<std::unique_ptr<CObject>> objects = copied();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CBoxGroupShape)));
    m_doc.Deselect(pOther, FALSE, FALSE);
    objects = copied();
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CDrawRectObj)));
    EXPECT_EQ(static_cast<CDrawObj*>(objects[0].get())->m_rect, CRect(20, 20, 40, 40));

    m_doc.DeselectAll(FALSE, FALSE, TRUE);
    // Two pins on the left of the body of their symbol, the lower one first.
    CSymbolBoxShape owner;
    owner.SnapRectToGrid(CRect(0, 0, 100, 60), FALSE, FALSE);
    for (const auto& [y, pszName] : {std::pair{40, "LOW"}, std::pair{20, "HIGH"}}) {
        auto* pPin = new CSymbolPinShape(CRect(-20, y, 0, y), CAttrRecord(pszName, "1", 0, 0, 1, 0, 4, 30));
        pPin->SetOwner(&owner);
        m_doc.CDrawingDoc::AddObject(pPin, FALSE, FALSE, FALSE);
        m_doc.Select(pPin, 2, FALSE, FALSE, TRUE);
    }
    objects = copied(GetPinRecordsFormat(), GetPinRecordsBase());
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(static_cast<CAttrRecord*>(objects[0].get())->GetNameText(), "HIGH");
    EXPECT_EQ(static_cast<CAttrRecord*>(objects[1].get())->GetNameText(), "LOW");
    m_doc.SetGdiCache(nullptr);
}

// A document whose shown object is saved into the model document given.
class SavingDoc : public CDesignTypeDocBase {
public:
    explicit SavingDoc(CModelDocument* pModel) { m_pModelDoc = pModel; }
    using CDesignTypeDocBase::SaveShown;
};

// A model document not on disk yet is written by the design's save; with no design to save it,
// the save fails and the edits stay unsaved.
TEST_F(DesignTypeDocTest, ASaveOfADocumentNotOnDiskWithoutItsDesignFails) {
    CModelEngine engine;
    CStatus status;
    CModelDocument* pModel = engine.CreateModelDocument("", status);
    ASSERT_NE(pModel, nullptr);
    SavingDoc doc(pModel);
    doc.m_bAutoDelete = FALSE;
    doc.SetModifiedFlag(TRUE);
    bool bTouched = false;
    EXPECT_FALSE(doc.SaveShown(pModel, 0, [&] { bTouched = true; }));
    EXPECT_TRUE(bTouched);
    EXPECT_TRUE(doc.IsModified());
}

TEST(SortedPinLists, PositionOrder) {
    struct Case {
        int nSideA;
        const char* a;
        int nSideB;
        const char* b;
        int nSign;
    };
    const Case cases[] = {
        {0, "T3", 0, "T10", -1}, {0, "T10", 0, "T3", 1}, {1, "R2", 1, "R2", 0},
        {0, "T3", 1, "R0", 1},   {2, "B9", 0, "T1", -1},
    };
    for (const Case& c : cases) {
        const int n = CPinPositionSortedList::ComparePositions(c.nSideA, c.a, c.nSideB, c.b);
        EXPECT_EQ((n > 0) - (n < 0), c.nSign) << c.a << " " << c.b;
    }
}

TEST(SortedPinLists, NameOrder) {
    struct Case {
        const char* a;
        const char* b;
        int nSign;
    };
    const Case cases[] = {{"2", "10", -1},  {"10", "2", 1},    {"7", "07", 0},
                          {"A2", "A10", 1}, {"CLK", "CLK", 0}, {"7", "A", -1}};
    for (const Case& c : cases) {
        const int n = CPinNameSortedList::CompareNames(c.a, c.b);
        EXPECT_EQ((n > 0) - (n < 0), c.nSign) << c.a << " " << c.b;
    }
    // Shapes that are no pins have neither a name nor a place: they compare equal.
    TestObj a(CRect(0, 0, 5, 5)), b(CRect(50, 0, 55, 5));
    CPinNameSortedList list;
    EXPECT_EQ(list.Compare(&a, &b), 0);
}

} // namespace
} // namespace wd::test
