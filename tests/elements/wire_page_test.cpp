// Wires and buses on a real drawing page: made by the page's creators, kept at its point nodes,
// taken off by its remover, and restored exactly by the page's edit capture.
#include "elements/pages/drawing_page.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "page_test_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh page and drives it through its own calls: wires and buses are added,
// edited, removed, saved and loaded, then compared with the page's point index. That index is the
// shared state, since a polyline's points must be the very nodes the index finds at their
// coordinates. The capture test also compares whole page records before and after edits, which
// needs the session begun before the first edit and ended after the last replay.
class WirePageTest : public ::testing::Test {
protected:
    // The bounds are set before any line is added, and they cover every coordinate the tests use.
    void SetUp() override { page.GetPointIndex().SetBounds({0, 0, 10000, 8000}); }

    // A failed status is only an EXPECT, so the test runs on and a caller that needs the wire
    // checks it for null itself.
    CPolylineElement* Line(POINT a, POINT b) {
        CStatus status;
        auto* p = static_cast<CPolylineElement*>(page.AddLineElement(status, a, b, 48));
        EXPECT_EQ(status.GetCode(), 0u);
        return p;
    }

    // Declared before the page, which takes its address: members are destroyed in reverse order,
    // so the owner outlives the page.
    wd_test::CTestOwner owner;
    CDrawingPage page{&owner, "Sheet 1"};
};

} // namespace

TEST_F(WirePageTest, CreatorsMakeWiresAndBusesAtThePagesNodes) {
    CPolylineElement* w = Line({0, 0}, {100, 0});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Kind(), WD_KIND_WIRE);
    EXPECT_EQ(w->GetElementId(), 1);
    EXPECT_EQ(page.GetPointIndex().FindPoint(100, 0), w->GetPointNode(1));

    CStatus status;
    POINT points[4] = {{100, 0}, {100, 100}, {200, 100}, {200, 300}};
    auto* b = static_cast<CPolylineElement*>(page.AddBusFromPoints(status, points, 4, 48));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Kind(), WD_KIND_BUS);
    EXPECT_EQ(b->GetPointCount(), 4);
    // The wire's end and the bus's first point share one node, hence a count of 2.
    EXPECT_EQ(page.GetPointIndex().FindPoint(100, 0)->GetCount(), 2);
    EXPECT_EQ(page.GetPointIndex().FindPoint(200, 300), b->GetPointNode(3));
    CStatus findStatus;
    EXPECT_EQ(page.FindElementById(b->GetElementId(), findStatus), static_cast<CModelObject*>(b));

    auto* empty = static_cast<CPolylineElement*>(page.NewPolylineElement(status));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetPointCount(), 0);
    // Still 1, from the bus's last point alone: a polyline without points adds nothing to the
    // page's nodes.
    EXPECT_EQ(page.CountObjectsAtPoint(200, 300), 1);
}

TEST_F(WirePageTest, RemovalTakesItsPointsOffThePage) {
    CPolylineElement* w = Line({0, 0}, {100, 0});
    ASSERT_EQ(page.RemovePolylineElement(w).GetCode(), 0u);
    EXPECT_EQ(page.GetPointIndex().FindPoint(0, 0), nullptr);
    EXPECT_EQ(page.GetPointIndex().FindPoint(100, 0), nullptr);
    EXPECT_EQ(page.RemovePolylineElement(w).GetCode(), WD_E_NOT_FOUND);
    delete w; // no capture was open: the remover's caller owns it
}

TEST_F(WirePageTest, CaptureRevertsAndRedoesWireEdits) {
    CPolylineElement* a = Line({0, 0}, {100, 0});
    CPolylineElement* b = Line({100, 0}, {100, 200});
    const auto before = wd_test::PageRecords(page);

    CStatus status;
    ASSERT_EQ(CEditSession::Begin(&page, status).GetCode(), 0u);
    // This moves a's end off (100, 0), the node it shares with b, so the revert has to join the
    // two again.
    ASSERT_EQ(a->MovePoint(1, 150, 0).GetCode(), 0u);
    ASSERT_EQ(b->AddPoint(300, 200, -1).GetCode(), 0u);
    ASSERT_EQ(b->SplitAtPoint(100, 100).GetCode(), 0u);
    CPolylineElement* c = Line({500, 500}, {600, 500});
    // Removed while the capture is open, so unlike in the removal test the wire is not deleted
    // here: the revert needs it back.
    ASSERT_EQ(page.RemovePolylineElement(a).GetCode(), 0u);
    ASSERT_NE(c, nullptr);
    const auto after = wd_test::PageRecords(page);
    ASSERT_NE(after, before);

    // Each call swaps the page between its two states: the first goes back to before, the second
    // forward to after, the third back again.
    CEditSession::ProcessRecords(&page, status);
    EXPECT_EQ(wd_test::PageRecords(page), before);
    CEditSession::ProcessRecords(&page, status);
    EXPECT_EQ(wd_test::PageRecords(page), after);
    CEditSession::ProcessRecords(&page, status);
    EXPECT_EQ(wd_test::PageRecords(page), before);
    CEditSession::End(&page, status);

    // What the page holds after the revert sits at the page's nodes again.
    const CShortPtrArray& polylines = page.GetList(CDrawingPage::kPolylines);
    // The removed wire a is back beside b, and c, added during the capture, is gone.
    ASSERT_EQ(polylines.GetSize(), 2);
    for (int i = 0; i < polylines.GetSize(); ++i) {
        auto* p = static_cast<CPolylineElement*>(polylines.GetAt(i));
        for (int k = 0; k < p->GetPointCount(); ++k)
            EXPECT_EQ(page.GetPointIndex().FindPoint(p->GetPoint(k).x, p->GetPoint(k).y), p->GetPointNode(k));
    }
    // Nodes that only the edits created must go with them.
    EXPECT_EQ(page.GetPointIndex().FindPoint(500, 500), nullptr);
    EXPECT_EQ(page.GetPointIndex().FindPoint(300, 200), nullptr);
}

TEST_F(WirePageTest, ConnectionItemsAreFoundByNumber) {
    CPolylineElement* w = Line({0, 0}, {100, 0});
    auto* pItem = new CGraphicItemA(&page, 4);
    // The item is on the page before the load, where the loaded wire has to find this same object
    // again.
    page.GetConnectionItems().Add(pItem);
    w->SetConnectionItem(pItem);
    CMemFile file;
    CStatus status;
    w->Save(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);
    file.SeekToBegin();
    auto* loaded = static_cast<CPolylineElement*>(page.NewPolylineElement(status));
    CModelObject::PeekKindTag(&file, status);
    loaded->Load(status, &file);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(loaded->GetConnectionItem(), pItem);
    // Two wires now refer to the item, yet its own list holds one.
    EXPECT_EQ(pItem->GetWires().GetSize(), 1);
    // The page owns its items and its point nodes, also one that only a stranger holds.
    static int s_nObject;
    // The object is static so that its address stays valid while the fixture destroys the page,
    // after this body has returned.
    AttachAtPoint(page.GetPointIndex(), 700, 700, &s_nObject, false);
}
