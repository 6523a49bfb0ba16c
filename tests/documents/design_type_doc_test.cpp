// The design-type document base: what it takes into its current shape and refuses, the page that
// grows with the current shape, rotations refused when they would turn pins apart from the rest,
// and the orders of the sorted pin lists.
#include "documents/design_type/design_type_doc.h"
#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/box_group_shape.h"
#include "tests/documents/documents_fixture.h"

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
    TestObj* pRect = Add(CRect(20, 20, 40, 40));
    EXPECT_EQ(m_doc.CountObjects(), 1);
    EXPECT_EQ(m_doc.RemoveObject(pRect), 1);
    EXPECT_EQ(m_doc.CountObjects(), 0);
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

TEST_F(DesignTypeDocTest, ThePageGrowsOnlyWhenTheCurrentShapeReachesBeyondIt) {
    Add(CRect(20, 20, 40, 40));
    EXPECT_EQ(m_doc.GetPageSize(), CSize(1000, 800));
    m_doc.GetCurrentShape()->m_rect = CRect(10, 10, 1200, 60);
    Add(CRect(50, 20, 70, 40));
    EXPECT_EQ(m_doc.GetPageSize(), CSize(kEnlargedPageSize, kEnlargedPageSize));
    // The frame follows the current shape's extent.
    EXPECT_TRUE(m_doc.GetFrameShape()->m_rect == m_doc.GetCurrentShape()->m_rect);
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
    const Case cases[] = {
        {"2", "10", -1}, {"10", "2", 1}, {"A2", "A10", 1}, {"CLK", "CLK", 0}, {"7", "A", -1}};
    for (const Case& c : cases) {
        const int n = CPinNameSortedList::CompareNames(c.a, c.b);
        EXPECT_EQ((n > 0) - (n < 0), c.nSign) << c.a << " " << c.b;
    }
}

} // namespace
} // namespace wd::test
